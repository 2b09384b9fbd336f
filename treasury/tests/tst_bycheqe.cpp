// Opening-balance cheques: the number proposed below the issued ones, the issue of a
// temporary document of received or paid cheques into the opening voucher against the one
// opening counter-account (the opening capital with one shareholder, the opening balance
// with two) under one OPEN_CHEQUE link, its refusals (no counter-account, a final opening
// voucher, no right of the opening voucher on the server, a used number), and the form as
// a person uses it: opened by its typed opening, cheques added through the cheque dialog
// in its opening mode, issued with Ctrl+S.

#include "core/DocumentKinds.h"
#include "core/UCompanyOptions.h"
#include "core/FiscalYear.h"
#include "core/UGlobals.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/UBYearCheqe.h"
#include "treasury/UTreasury.h"
#include "treasury/UVajhChecks.h"
#include "treasury/UVajhModati.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace qxtest;

namespace {

const QString kReceivable = QStringLiteral("1002000200001");
const QString kCapital = QStringLiteral("50010002");
const QString kOpeningBalance = QStringLiteral("90020001");

} // namespace

class TstBYearCheqe : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    std::unique_ptr<db::Connection> clerk;      // the opening voucher's right only
    std::unique_ptr<db::Connection> stranger;   // the receipts' rights, not the opening voucher's
    QString bank;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }

    // A temporary document of the side with cheques of the amounts, written by `c`.
    int document(bool paid, const QList<int>& amounts, db::Connection& c)
    {
        const int doc = Call(c, paid ? QStringLiteral("New_TmpH_Pardakhte_Vajh;1") : QStringLiteral("New_TmpH_Daryaft_Vajh;1"), {}).toInt();
        const QString counter = text(QStringLiteral("SELECT x.Acc FROM dbo._OpeningCounterAccount() x"));
        int no = 100;
        for (int a : amounts)
            [&] { QCOMPARE(Call(c, QStringLiteral("N_TmpVajh_Record;1"),
                          {{"V_Id", doc}, {"V_kind", QStringLiteral("1")}, {"V_No", QString::number(++no)}, {"V_Price", a},
                           {"V_Date", QDateTime(QDate(2024, 7, 1), QTime(0, 0))},
                           {"Se_Acc", paid ? kPayable : counter}, {"Dt_Acc", paid ? counter : kReceivable},
                           {"Ch_Jary", paid ? QVariant() : QVariant(QStringLiteral("4455"))},
                           {"Ch_P_AccBank", paid ? QVariant(bank) : QVariant()}})
                         .toInt(),
                     1); }();
        c.ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = nullif('%1', '') WHERE Id_Vajh = %2").arg(counter).arg(doc));
        return doc;
    }
    QString issue(bool paid, int doc, int number, db::Connection& c)
    {
        return c.ExecScalar(QStringLiteral("SELECT return_value || '/' || Nu_Vajh FROM dbo.%1(TmpId => %2, Nu_Vajh => %3, SBYCheqe => true)")
                                .arg(paid ? QStringLiteral("Sabte_BYCheqe_Pardakhti") : QStringLiteral("Sabte_BYCheqe_Daryaftee"))
                                .arg(doc)
                                .arg(number))
            .toString();
    }
    QString articles(int number)
    {
        return text(QStringLiteral("SELECT string_agg(s.Acc_Code || ':' || s.BEDEH::numeric(19,0) || ':' || s.BESTAN::numeric(19,0) "
                                   "|| ':' || s.Num, ' ' ORDER BY s.ID) FROM dbo.Sanad s JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code "
                                   "WHERE l.DocKind = 'OPEN_CHEQUE' AND l.DocId = %1").arg(number));
    }
    void checksHold()
    {
        QCOMPARE(qxtest::FailedChecks([this](const QString& sql) { return text(sql); },
                                      {"_CheckVoucherBalance", "_CheckAutoArticles", "_CheckDocumentArticles", "_CheckChequeHolders"}),
                 QString());
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("bycheqe"));
        clerk = w->UserSession(QStringLiteral("5201"), {QStringLiteral("40020502")});
        stranger = w->UserSession(QStringLiteral("5202"), {QStringLiteral("120101"), QStringLiteral("120201")});
        RegisterTreasuryScreens();
    }
    void cleanupTestCase()
    {
        clerk.reset();
        stranger.reset();
        w.reset();
    }
    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh; DELETE FROM dbo.Cheqe; DELETE FROM dbo.H_Vajh; DELETE FROM dbo.SahamDaran;"));
        EmptyVoucherStore(co());
        exec(QStringLiteral(
            "DELETE FROM dbo.H_DCheqe; DELETE FROM dbo.Bank_Acc; DELETE FROM dbo.Bank; "
            "UPDATE dbo.AutoCode SET Acc_Bank_Jary = '10010002', Acc_AsnadDaryafty = '10020002', Acc_AsnadPardakhty = '30010002', "
            "  TarazeEftetahi = '90020001'; "
            "UPDATE dbo.AutoHesab SET AccCode_Sarmayeh = '50010002';"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Bank('1001', 'ملت', 'مرکزي', '123')")), QStringLiteral("1"));
        bank = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'"));
    }

    // The number proposed: -12 with nothing issued, -11 with only positive numbers, one
    // below the smallest (-16 for -15), and -11 while a number from -10 to -1 exists.
    void proposal_data()
    {
        QTest::addColumn<QString>("issued");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("none") << "" << "-12";
        QTest::newRow("positive") << "3, 7" << "-11";
        QTest::newRow("-15") << "4, -15, -12" << "-16";
        QTest::newRow("-5") << "2, -5" << "-11";
    }
    void proposal()
    {
        QFETCH(QString, issued);
        QFETCH(QString, proposed);
        if (!issued.isEmpty())
            exec(QStringLiteral("INSERT INTO dbo.H_Vajh (Nu_Vajh, Type_Vajh) SELECT n, 0 FROM unnest(ARRAY[%1]) n").arg(issued));
        QCOMPARE(text(QStringLiteral("SELECT dbo.ProposeOpeningVajhNumber()")), proposed);
    }

    // Received cheques against the opening capital (one shareholder), paid cheques against
    // the opening balance (two): the voucher, the cheque rows, the articles in the opening
    // voucher under the document's OPEN_CHEQUE link; the paid cheque's leaf used.
    void issue()
    {
        const int received = document(false, {1000000, 2000000}, *clerk);
        exec(QStringLiteral("UPDATE dbo.TmpHVajh SET Tarikh_Vajh = '2024-03-21', Note_Vajh = 'ثبت چک افتتاحيه دريافتي' WHERE Id_Vajh = %1")
                 .arg(received));
        QCOMPARE(issue(false, received, -12, *clerk), QStringLiteral("1/-12"));
        QCOMPARE(text(QStringLiteral("SELECT Type_Vajh || '/' || Tot_Vajh::numeric(19,0) || '/' || Sum_Cheqe::numeric(19,0) || '/' || "
                                     "Items_Vajh || '/' || Acc_TarafHesab || '/' || (SELECT DocKind FROM dbo.LinkNumber l WHERE l.LinkId = IdLinkNumber) "
                                     "FROM dbo.H_Vajh WHERE Nu_Vajh = -12")),
                 QStringLiteral("0/3000000/3000000/2/%1/OPEN_CHEQUE").arg(kCapital));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(c.Ch_Type || '/' || c.Ch_Status || '/' || c.Ch_IsLastStatus || '/' || c.Ch_DtAcc "
                                     "|| '/' || c.Ch_SeAcc || '/' || (c.Vajh_Id = h.Id_Vajh) || '/' || (c.IdLinkNumber = h.IdLinkNumber), ' ' "
                                     "ORDER BY c.Ch_No) FROM dbo.Cheqe c JOIN dbo.H_Vajh h ON h.Nu_Vajh = -12")),
                 QStringLiteral("0/0/true/%1/%2/true/true 0/0/true/%1/%2/true/true").arg(kReceivable, kCapital));
        QCOMPARE(articles(-12), QStringLiteral("%1:1000000:0:-1 %2:0:1000000:-1 %1:2000000:0:-1 %2:0:2000000:-1").arg(kReceivable, kCapital));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh")), QStringLiteral("0"));
        checksHold();

        exec(QStringLiteral("INSERT INTO dbo.SahamDaran (Sh_Code, Sh_Name) VALUES ('1', 'يک'), ('2', 'دو'); "
                            "INSERT INTO dbo.H_DCheqe (Bank_ID, DCheqeSerial_ID, PageNum) VALUES ('1001', '1', 1); "
                            "INSERT INTO dbo.D_DCheqe (H_DCheqeID, Bank_ID, SerialForm) SELECT Row_ID, '1001', '101' FROM dbo.H_DCheqe;"));
        const int paid = document(true, {700000}, *clerk);
        QCOMPARE(issue(true, paid, -13, *clerk), QStringLiteral("1/-13"));
        QCOMPARE(text(QStringLiteral("SELECT Ch_Type || '/' || Ch_Status || '/' || Ch_DtAcc || '/' || Ch_SeAcc || '/' || Ch_P_AccBank "
                                     "FROM dbo.Cheqe WHERE Ch_Type = '1'")),
                 QStringLiteral("1/7/%1/%2/%3").arg(kOpeningBalance, kPayable, bank));
        QCOMPARE(articles(-13), QStringLiteral("%1:700000:0:-1 %2:0:700000:-1").arg(kOpeningBalance, kPayable));
        QCOMPARE(text(QStringLiteral("SELECT UseStatuse FROM dbo.D_DCheqe")), QStringLiteral("1"));
        checksHold();
    }

    // The refusals, each writing nothing: no counter-account (-1), the document's
    // counter-party not the counter-account (-6), a final opening voucher (-7), a used
    // number (-2 with the next proposal), a number of 0 or more (-10), and the server's
    // refusal of a user without the opening voucher's right.
    void refusals()
    {
        const int doc = document(false, {500000}, *clerk);
        const auto written = [&] {
            return text(QStringLiteral("SELECT (SELECT count(*) FROM dbo.H_Vajh) || '/' || (SELECT count(*) FROM dbo.Cheqe) || '/' || "
                                       "(SELECT count(*) FROM dbo.Sanad) || '/' || (SELECT count(*) FROM dbo.TmpDVajh)"));
        };
        const QString before = written();
        exec(QStringLiteral("UPDATE dbo.AutoHesab SET AccCode_Sarmayeh = NULL"));
        QCOMPARE(issue(false, doc, -12, *clerk), QStringLiteral("-1/-12"));
        exec(QStringLiteral("UPDATE dbo.AutoHesab SET AccCode_Sarmayeh = '50010002'"));
        exec(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kOpeningBalance).arg(doc));
        QCOMPARE(issue(false, doc, -12, *clerk), QStringLiteral("-6/-12"));
        exec(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kCapital).arg(doc));
        QCOMPARE(issue(false, doc, 0, *clerk), QStringLiteral("-10/0"));
        exec(QStringLiteral("INSERT INTO dbo.H_Vajh (Nu_Vajh, Type_Vajh) VALUES (-12, 0)"));
        QCOMPARE(issue(false, doc, -12, *clerk), QStringLiteral("-2/-13"));
        exec(QStringLiteral("DELETE FROM dbo.H_Vajh"));
        QCOMPARE(written(), before);
        QCOMPARE(SqlStateOf(*stranger, QStringLiteral("SELECT dbo.Sabte_BYCheqe_Daryaftee(%1, -12, true)").arg(doc)),
                 QStringLiteral("42501"));
        // The opening voucher made final.
        const int other = document(false, {100000}, *clerk);
        QCOMPARE(issue(false, other, -12, *clerk), QStringLiteral("1/-12"));
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = -1"));
        QCOMPARE(issue(false, doc, -13, *clerk), QStringLiteral("-7/-13"));
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE A_Num = -1"));
        QCOMPARE(issue(false, doc, -13, *clerk), QStringLiteral("1/-13"));
    }

    // The form, as the opening-voucher form opens it for received cheques: two cheques typed
    // in the cheque dialog (its opening mode: the series moves on), then Ctrl+S issues the
    // receipt with the proposed number; the form starts the next one. A final opening
    // voucher refuses new cheques; without a counter-account issuing is disabled.
    void form()
    {
        w->LoggedIn(QStringLiteral("5001"), {"FSEftetahieh"});
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        qxtest::Kept<QDateTime> begin(YearBeginDate), end(YearEndDate);
        YearBeginDate = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        YearEndDate = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
        std::unique_ptr<QWidget> made(CreateRegisteredForm(QStringLiteral("TFBYearCheqe"), nullptr, Type_BYCheqe::BYCheqe_DV));
        auto* f = qobject_cast<TFBYearCheqe*>(made.get());
        QVERIFY(f);
        DialogScript script;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QApplication::setActiveWindow(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("ثبت چکهاي دريافتي افتتاحيه"));
        QCOMPARE(f->L_Banner->text(), QStringLiteral("ايجاد چکهاي دريافتي افتتاحيه"));
        QCOMPARE(f->cxTextEdit2->text(), QStringLiteral("-12"));
        QCOMPARE(f->SarmayehCodeTarafeBYearCheqe, kCapital);
        QVERIFY(f->B_Sodor->isEnabled());
        const QString tmp = QString::number(f->TmpVajhID);
        QCOMPARE(text(QStringLiteral("SELECT Acc_TarafHesab FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(tmp)), kCapital);

        // F2: the cheque dialog in its opening mode; two cheques of a series saved in it.
        script.Do([&](QDialog& d) {
            auto* c = qobject_cast<TFVajhModati*>(&d);
            QVERIFY(c);
            QApplication::setActiveWindow(c);
            QVERIFY(c->BtnSaveInBYearCheqe->isVisible() && !c->BtnSaveInResidVajh->isVisible());
            QCOMPARE(c->Label4->text(), kReceivable);
            qxtest::SaveScreenshot(*c, QStringLiteral("cheque-dialog-opening"));
            c->CxBankName->setEditText(QStringLiteral("ملت"));
            c->CxJary->setText(QStringLiteral("4455"));
            c->CxCheqeNo->setText(QStringLiteral("201"));
            c->EdTarikh->SetDate(QStringLiteral("1403/05/01"));
            for (int price : {1000000, 2000000}) {
                c->CxPrice->SetValue(Currency(price));
                c->cxCheqeDesk->setFocus();
                QTest::mouseClick(c->BtnSaveInBYearCheqe, Qt::LeftButton);
            }
            QCOMPARE(c->CxCheqeNo->text(), QStringLiteral("203"));
            QCOMPARE(c->EdTarikh->text(), QStringLiteral("1403/07/01"));
            d.done(QDialog::Rejected);
        });
        QTest::keyClick(f, Qt::Key_F2);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(f->MsDetail.RecordCount(), 2);
        QCOMPARE(f->L_Items->text(), QStringLiteral("2"));
        qxtest::SaveScreenshot(*f, QStringLiteral("opening-cheques"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(V_No || ':' || Se_Acc || ':' || Dt_Acc || ':' || dbo.pdate(V_Date), ' ' ORDER BY V_SysNo) "
                                     "FROM dbo.TmpDVajh WHERE V_Id = %1").arg(tmp)),
                 QStringLiteral("201:%1:%2:1403/05/01 202:%1:%2:1403/06/01").arg(kCapital, kReceivable));

        // Ctrl+S: the receipt -12 issued into the opening voucher, the next one started.
        script.Clear();
        script.Answer(mrOk);
        f->EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
        f->cxTextEdit1->setText(QStringLiteral("از دفاتر قبلي"));
        QApplication::setActiveWindow(f);
        QTest::keySequence(f, QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(script.Texts(), QStringList{kMsgVajhIssued + QStringLiteral("-12")});
        QCOMPARE(text(QStringLiteral("SELECT Note_Vajh || '/' || Items_Vajh FROM dbo.H_Vajh WHERE Nu_Vajh = -12")),
                 QStringLiteral("ثبت چک افتتاحيه دريافتي از دفاتر قبلي/2"));
        QCOMPARE(articles(-12).count(QStringLiteral(":-1")), 4);
        QCOMPARE(f->cxTextEdit2->text(), QStringLiteral("-13"));
        QVERIFY(QString::number(f->TmpVajhID) != tmp);
        checksHold();

        // A final opening voucher refuses new cheques and the issue.
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = -1"));
        qxtest::Kept<int> first(&TCompanyOptions::FirstSanadNum);
        SetCompanyOption(&TCompanyOptions::FirstSanadNum, text(QStringLiteral("SELECT M_Num FROM dbo.HeadS WHERE A_Num = -1")).toInt());
        script.Clear();
        script.Answer(mrOk).Answer(mrOk);
        QApplication::setActiveWindow(f);
        QTest::keyClick(f, Qt::Key_F2);
        QApplication::setActiveWindow(f);
        QTest::keySequence(f, QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(script.Texts(), (QStringList{kMsgBYCheqeFixedNew, kMsgBYCheqeFixedIssue}));
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE A_Num = -1"));
        // Closing deletes the temporary document.
        const QString next = QString::number(f->TmpVajhID);
        QApplication::setActiveWindow(f);
        QTest::keyClick(f, Qt::Key_Escape);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(next)), QStringLiteral("0"));

        // Without the counter-account the issue is disabled and new cheques are refused.
        exec(QStringLiteral("UPDATE dbo.AutoHesab SET AccCode_Sarmayeh = NULL"));
        script.Clear();
        script.Answer(mrOk).Answer(mrOk);
        made.reset(CreateRegisteredForm(QStringLiteral("TFBYearCheqe"), nullptr, Type_BYCheqe::BYCheqe_PV));
        f = qobject_cast<TFBYearCheqe*>(made.get());
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QApplication::setActiveWindow(f);
        QVERIFY(!f->B_Sodor->isEnabled());
        QTest::keyClick(f, Qt::Key_F2);
        QCOMPARE(script.Texts(), (QStringList{kMsgBYCheqeNoCapital, kMsgBYCheqeNoCapital}));
        QCOMPARE(f->windowTitle(), QStringLiteral("ثبت چکهاي پرداختي افتتاحيه"));
        made.reset();
    }
};

QX_TEST_CLASS(TstBYearCheqe)
#include "tst_bycheqe.moc"
