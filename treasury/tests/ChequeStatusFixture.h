#pragma once
// The accounts the cheque status screens' tests stand on: a payer (a buyer), a seller and a
// second seller with no buyer's account, the posting-account map's treasury headings, the
// bounced cheques' account, a cash box and a bank account with its in-collection account.

#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "platform/widgets/Boxes.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestOutput.h"
#include "treasury/UCheqeDaryaftee_CSC.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace chequefixture {

inline const QString kParty = QStringLiteral("1002000100001");   // the payer (a buyer)
inline const QString kPayee = QStringLiteral("3001000100001");   // a seller
inline const QString kNotesLeaf = QStringLiteral("1002000200001");
inline const QString kBouncedLeaf = QStringLiteral("10020003");

struct TAccounts {
    QString box, bank, inflow;   // the cash box's, the bank's and its in-collection account
};

inline TAccounts SetUp(qxtest::CompanyWorld& w)
{
    db::Connection& co = w.co();
    co.ExecSQL(QStringLiteral(
        "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('%1', 'آرش'), ('%2', 'بهرام'), "
        "  ('3001000100002', 'کاوه') ON CONFLICT DO NOTHING; "
        "INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Kind) VALUES ('00001', 'آرش', 0), ('00002', 'بهرام', 1), ('00003', 'کاوه', 0); "
        "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('00001', '%1', '10020001'), ('00002', '%2', '30010001'), "
        "  ('00003', '3001000100002', '30010001'); "
        "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true; "
        "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001', Acc_Sandogh = '10010001', "
        "  Acc_Bank_Jary = '10010002', Acc_Bank_InFlow = '10010003', Acc_AsnadDaryafty = '10020002', "
        "  Acc_AsnadPardakhty = '30010002'; "
        "UPDATE dbo.AutoHesab SET Acc_Cheqe_Bargashty = '%3';")
                   .arg(kParty, kPayee, kBouncedLeaf));
    const int box = qxtest::Call(co, QStringLiteral("New_Sandogh"),
                                 {{"S_CODE", QStringLiteral("2001")}, {"S_NAME", QStringLiteral("صندوق يک")}})
                        .toInt();
    const QString bank = co.ExecScalar(QStringLiteral("SELECT dbo.New_Bank('1001', 'ملت', 'مرکزي', '123')")).toString();
    if (box != 1 || bank != QStringLiteral("1"))
        qFatal("the cheque fixture's cash box or bank was refused");
    return {co.ExecScalar(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'")).toString(),
            co.ExecScalar(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'")).toString(),
            co.ExecScalar(QStringLiteral("SELECT Acc_Code FROM dbo.Bank_Acc WHERE B_Code = '1001' AND P_Code = '10010003'"))
                .toString()};
}

// Chooses the status dialog's target as a person does for the operations that ask for one:
// the seller among the parties (1) or by its account code (2), the bank (4, 7), the cash
// box (6).
inline void ChooseStatusTarget(TFCheqeDaryaftee_CSC& d, int kind)
{
    if (kind == 1) {
        d.EdGuySearch->insert(QStringLiteral("بهر"));
        QTest::keyClick(d.EdGuySearch, Qt::Key_Return);
        QTest::keyClick(d.GridGuys, Qt::Key_Return);
    } else if (kind == 2) {
        QTest::keyClick(d.EdAccName, Qt::Key_Down);
        QTest::keyClicks(d.EdAccCode, kPayee);
        QTest::keyClick(d.EdAccCode, Qt::Key_Return);
        QTest::keyClick(d.GridAccounts, Qt::Key_Return);
    } else if (kind == 4 || kind == 7) {
        d.LkBank->SetKeyValue(QStringLiteral("1001"));
        emit d.LkBank->Chosen();
    } else if (kind == 6) {
        d.LkBox->SetKeyValue(QStringLiteral("2001"));
        emit d.LkBox->Chosen();
    }
}

// The row of a cheque number in a cheque list (-1: none).
inline int ChequeRow(const db::DataSet& ds, const QString& no)
{
    for (int r = 0; r < ds.RecordCount(); ++r)
        if (ds.ViewValue(r, ds.FieldByName(u"Ch_No").Index()).toString().trimmed() == no)
            return r;
    return -1;
}

// Picks the new state (the item's place in the choices) on the cheque's row as a person
// does: a click and a double click on the cell of `column`, the item chosen in the
// drop-down by the keyboard.
inline void PickChequeState(grid::GridView* grid, const db::DataSet& ds, const QString& no, int column, int item)
{
    const int row = ChequeRow(ds, no);
    QVERIFY2(row >= 0, qPrintable(no));
    const QModelIndex cell = grid->model()->index(row, column);
    grid->scrollTo(cell);
    const QPoint at = grid->visualRect(cell).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    QComboBox* box = nullptr;
    QTRY_VERIFY((box = grid->findChild<QComboBox*>(QStringLiteral("ChoiceEditor"))) && box->view()->isVisible());
    for (int i = box->currentIndex(); i < item; ++i)
        QTest::keyClick(box->view(), Qt::Key_Down);
    QTest::keyClick(box->view(), Qt::Key_Return);
    QTRY_VERIFY(!grid->findChild<QComboBox*>(QStringLiteral("ChoiceEditor")));
    QApplication::processEvents();
    QApplication::processEvents();
}

// The print of a status-change document caught: the templates from the build's report
// folder, the preview modal; the preview's step writes the PDF (kept in the test output
// as `name`) and its text into `printed`.
class TPrintCatch {
public:
    TPrintCatch() : reports_(&TAppPaths::ReportPath), modal_(FDM1->frxReport1.PreviewSettings().modal)
    {
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        FDM1->frxReport1.PreviewSettings().modal = true;
    }
    qxtest::DialogScript::Action Preview(const QString& name)
    {
        return [this, name](QDialog& d) {
            const QString pdf = out_.filePath(QStringLiteral("csc.pdf"));
            if (FDM1->frxReport1.ExportPdf(pdf)) {
                printed = rtk::Squeeze(rtk::PdfText(pdf));
                QFile::copy(pdf, QDir(qxtest::TestOutputDir()).filePath(name));
            }
            d.done(mrCancel);
        };
    }
    QString printed;

private:
    qxtest::Kept<QString> reports_;
    qxtest::Kept<bool> modal_;
    QTemporaryDir out_;
};

} // namespace chequefixture
