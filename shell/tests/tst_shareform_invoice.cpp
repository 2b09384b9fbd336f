// The shared dialog's invoice, print and payment pages, and the goods labels: label
// models, the session's label run, and the label sheet printed with readable barcodes.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "tests/company/CompanyWorld.h"
#include "platform/db/MemTable.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "platform/system/Clock.h"
#include "platform/widgets/CurrencyEdit.h"
#include "shell/UShareForm.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

// Shared with tst_shareform.cpp.
namespace sharetest {
QStringList messages(const qxtest::DialogScript& script, const char* dialogClass = "TFShareForm");
// Plays act on the given page while the dialog runs and hands back its result, so callers compare
// the return value with mrOk. The answers are optional, and the runs in this class pass none.
int runPage(TFShareForm& f, QWidget* page, qxtest::DialogScript& script, std::function<void(TFShareForm&)> act,
            const QList<int>& answers = {});
} // namespace sharetest
using namespace sharetest;

namespace {

// Sets only the three fields the tests need. The rest of the value keeps its defaults.
TTarafHesabValue thValue(TTarafHesabSelectedKind kind, const QString& account, const QString& name)
{
    TTarafHesabValue v;
    v.TH_SelectedKind = kind;
    v.TH_Dem_AccCode = account;
    v.TH_Name = name;
    return v;
}

// Walks the dataset itself and not a copy, so the current row moves and ends past the last one. A
// caller that goes on to use the current row has to place it again, as the sale search does with
// MSRep.Last().
QStringList column(db::DataSet& d, const char16_t* field)
{
    QStringList out;
    for (d.First(); !d.Eof(); d.Next())
        out << d.FieldByName(field).AsString();
    return out;
}

} // namespace

class TstShareInvoice : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("invoice"));
        // The invoice numbers expected below rest on these rows. Party 110101 has sales 10 and 12,
        // while 11 belongs to 110102, so a search that ignored the party would show 11 too. The
        // line with Id_FO 3 belongs to the third header, invoice 12, and its 1 x 700 is the sum of
        // 700 checked after the search.
        w->year(QStringLiteral(
            "INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) VALUES ('110101', 'فروشگاه امید', 4, '1101'),"
            "  ('110102', 'خریدار', 4, '1101'), ('210101', 'پخش البرز', 4, '2101'), ('10101', 'ملت', 3, '1001'),"
            "  ('10102', 'ملی', 3, '1001');"
            "INSERT INTO H_FO (NuFO, FO_Date, Debit_AccCode) VALUES (10, '2024-05-01', '110101'), (11, '2024-05-02', '110102'),"
            "  (12, '2024-05-03', '110101');"
            "INSERT INTO D_FO (Id_FO, K_Code, K_Qty1, Price_FO, Price_Takhfif) VALUES (1, 'K', 2, 1000, 50), (3, 'K', 1, 700, 0);"
            "INSERT INTO H_KH (NuKH, KH_Date, Credit_AccCode) VALUES (20, '2024-05-01', '210101'), (21, '2024-05-04', '210101');"
            "INSERT INTO Bank (B_Code, B_Name, B_Acc_Code) VALUES ('1', 'ملت', '10101'), ('2', 'ملی', '10102');"));
        // The party picker receives these headings: 1101 for a sale and 2101 for a purchase. The
        // options outlive the test object, so cleanupTestCase empties them.
        SetCompanyOption(&TCompanyOptions::Acc_Bedeh, QStringLiteral("1101"));
        SetCompanyOption(&TCompanyOptions::Acc_Bestan, QStringLiteral("2101"));
    }
    void cleanupTestCase()
    {
        // A failed check leaves a test before its own last line, so the hooks are emptied here as
        // well.
        ShareFormPeers() = {};
        SetCompanyOption(&TCompanyOptions::Acc_Bedeh, {});
        SetCompanyOption(&TCompanyOptions::Acc_Bestan, {});
        w.reset();
    }

    void searchFactorOfAParty()
    {
        qxtest::DialogScript script;
        QStringList headings;
        TTarafHesabValue answer;
        bool confirm = true;
        // Stands in for the party picker. It notes the heading it was given, fills in the current
        // answer and returns confirm, so the test steers each later search by changing those two
        // variables. The value is filled in even for a cancel, and only the return value tells the
        // two apart.
        ShareFormPeers().SelectTarafHesab = [&](QWidget*, const QString& heading, TTarafHesabValue& s) {
            headings << heading;
            s = answer;
            return confirm;
        };
        // A sale: the debtors' heading; the party's wholesale invoices, the last one current.
        TFShareForm f;
        // The kind has to be set before the search, because it decides both the heading and which
        // invoices are listed.
        f.PFKind = ParentFormKind::FFo;
        answer = thValue(SK_GuyCode, QStringLiteral("110101"), QStringLiteral("فروشگاه امید"));
        const int r = runPage(f, f.Tb_SearchFactor, script, [](TFShareForm& d) {
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.BE_GCode));
            QTest::keyClick(d.BE_GCode, Qt::Key_F2);
            QCOMPARE(d.BE_GCode->text(), QStringLiteral("110101"));
            QCOMPARE(d.Cx_GName->text(), QStringLiteral("فروشگاه امید"));
            QCOMPARE(column(d.MSRep, u"NuFactor"), (QStringList{"10", "12"}));
            QCOMPARE(column(d.MSRep, u"kind"), (QStringList{QStringLiteral("ف.عمده"), QStringLiteral("ف.عمده")}));
            d.MSRep.Last();
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.View1));
            // Enter in the grid confirms the row that Last() has just made current, which is
            // invoice 12.
            QTest::keyClick(d.View1, Qt::Key_Return);
        });
        QCOMPARE(r, int(mrOk));
        QCOMPARE(headings, QStringList{QStringLiteral("1101")});
        // The caller reads the choice from the dataset after the dialog has closed, so the current
        // row must survive the closing.
        QCOMPARE(f.MSRep.FieldByName(u"NuFactor").AsInteger(), 12);
        QCOMPARE(f.MSRep.FieldByName(u"SumPrice").AsCurrency(), Currency::FromRials(700));

        // A purchase: the creditors' heading and every invoice of the party.
        TFShareForm p;
        p.PFKind = ParentFormKind::FKh;
        // This form is never run. The page is selected and the button's handler called directly,
        // so the outcome is read from the fields and the dataset.
        p.cxPageControl1->setCurrentWidget(p.Tb_SearchFactor);
        answer = thValue(SK_AccCode, QStringLiteral("210101"), QStringLiteral("پخش البرز"));
        p.B_GCodePlusClick();
        QCOMPARE(headings.last(), QStringLiteral("2101"));
        QCOMPARE(column(p.MSRep, u"NuFactor"), (QStringList{"20", "21"}));
        QCOMPARE(p.MSRep.RecNo(), 2);
        // No party kind: the message and both fields cleared; a cancelled picker clears them too.
        answer = thValue(SK_NonSelected, QStringLiteral("x"), QStringLiteral("y"));
        // The picker still returns true here, so the refusal comes from the kind alone, although a
        // code and a name were filled in.
        p.B_GCodePlusClick();
        QCOMPARE(messages(script), QStringList{QStringLiteral("لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد")});
        QVERIFY(p.BE_GCode->text().isEmpty() && p.Cx_GName->text().isEmpty());
        // The refusal has already emptied the field. It is filled again so that the clearing after
        // a cancel can be seen.
        p.BE_GCode->setText(QStringLiteral("210101"));
        confirm = false;
        p.B_GCodePlusClick();
        QVERIFY(p.BE_GCode->text().isEmpty() && p.Cx_GName->text().isEmpty());
        // The hook refers to locals of this test by reference and must not outlive them.
        ShareFormPeers() = {};
    }

    void creditAgainstPoints_data()
    {
        QTest::addColumn<qint64>("rate");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("message");
        // Zero is within the credit and a multiple of any rate, so only a check of its own can
        // refuse it.
        QTest::newRow("no amount") << qint64(1000) << qint64(0) << QStringLiteral("مبلغ اعتبار را وارد نمائيد.");
        // The test sets a credit of 10000, so 12000 is over the limit, though it is a whole
        // multiple of 1000.
        QTest::newRow("above the credit") << qint64(1000) << qint64(12000) << QStringLiteral("مبلغ اعتبار بيش از حد مجاز وارد شده است.");
        // 2500 is within the credit of 10000 but leaves 500 over when divided by 1000.
        QTest::newRow("not a multiple") << qint64(1000) << qint64(2500)
                                        << QStringLiteral("مبلغ اعتبار وارد شده با ضريب امتيازدهي مطابقت ندارد.");
        // No amount can be divided by a rate of zero, so this must end in the mismatch message and
        // not in a division.
        QTest::newRow("rate of zero") << qint64(0) << qint64(2000)
                                      << QStringLiteral("مبلغ اعتبار وارد شده با ضريب امتيازدهي مطابقت ندارد.");
        QTest::newRow("accepted") << qint64(1000) << qint64(3000) << QString();
    }
    void creditAgainstPoints()
    {
        QFETCH(qint64, rate);
        QFETCH(qint64, amount);
        QFETCH(QString, message);
        qxtest::DialogScript script;
        TFShareForm f;
        f.cxPageControl1->setCurrentWidget(f.Tb_CreditVajh);
        f.L_Credit->SetValue(Currency::FromRials(10000));
        f.CxRequirePoint->SetValue(Currency::FromRials(10));
        f.CxGainedCredit->SetValue(Currency::FromRials(rate));
        f.CxCreditDesc->setEnabled(false);
        f.CxCreditPrice->SetValue(Currency::FromRials(amount));
        QTest::keyClick(f.CxCreditPrice, Qt::Key_Return);   // no description: Enter confirms
        QCOMPARE(messages(script), message.isEmpty() ? QStringList() : QStringList{message});
        // A refusal leaves the result at 0, so the page can be corrected and confirmed again.
        QCOMPARE(f.result(), message.isEmpty() ? int(mrOk) : 0);
    }

    void printAndChoicePages()
    {
        qxtest::DialogScript script;
        {
            // The branch invoice to copy from: Enter on a kind goes to the number, Enter there confirms.
            TFShareForm f;
            f.cxPageControl1->setCurrentWidget(f.Tb_SelectBrFactor);
            QVERIFY(f.Rz_BrResid->isChecked());
            // The other kind is checked at the start, so Enter has two things to do here: check
            // this one and move the focus on.
            QTest::keyClick(f.Rz_BrHavale, Qt::Key_Return);
            QVERIFY(f.Rz_BrHavale->isChecked());
            QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.NuBrFactor));
            // The number is still empty, so this Enter is refused. The dialog stays open and the
            // same field takes the digits next.
            QTest::keyClick(f.NuBrFactor, Qt::Key_Return);
            QCOMPARE(script.LastText(), QStringLiteral("لطفا شماره فاكتور مورد نظر خود را وارد كنيد "));
            QTest::keyClicks(f.NuBrFactor, QStringLiteral("12"));
            QTest::keyClick(f.NuBrFactor, Qt::Key_Return);
            QCOMPARE(f.result(), int(mrOk));
        }
        {
            // A read-only page: the pay button OK.
            TFShareForm h;
            QCOMPARE(runPage(h, h.Tb_PayInsurance, script, [](TFShareForm& d) {
                         QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.B_PayInsurance));
                         // The key goes to the dialog and not to the focused button, so it is the
                         // dialog's own Ctrl+P that is tested.
                         QTest::keyClick(&d, Qt::Key_P, Qt::ControlModifier);
                     }),
                     int(mrOk));
            TFShareForm k;
            // Chosen before the page runs and checked again afterwards: opening and confirming the
            // page must keep the caller's choice.
            k.rbSelectDraftBfo->setChecked(true);
            QCOMPARE(runPage(k, k.Tb_SelectDraftKind, script, [](TFShareForm& d) { d.B_SelectDraftOk->click(); }), int(mrOk));
            QVERIFY(k.rbSelectDraftBfo->isChecked());
        }
    }
};

QX_TEST_CLASS(TstShareInvoice)

#include "tst_shareform_invoice.moc"
