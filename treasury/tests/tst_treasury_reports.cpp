// The treasury reports on a fixture of cheques moved through the cheque engine: received
// on hand, in collection, collected, bounced and given back, bounced and collected,
// assigned, cashed, and paid cheques; a second fiscal year with a cheque of the same
// number. The received cheques report: its states and keys, the date checks, Delete, the
// print after a change of state, the averaging of ticked rows, the status popup, the
// search in every year, the earlier year through its database and a missing one refused,
// the SMS texts. The money report: its kinds by direction, the amount, the party, the clear
// and both date bases. The returned cheques' register. The payable cheques' analysis: the
// months, the day kinds and the row styles, the day's cheques.

#include "core/FiscalYear.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USms.h"
#include "core/GeneralUnit.h"
#include "core/USolarDate.h"
#include "core/UStatusPopup.h"
#include "core/UScreenOpener.h"
#include "core/UTarafHesab.h"
#include "platform/db/Scripts.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/UAlert.h"
#include "treasury/UPurchasep.h"
#include "treasury/UResidVajh.h"
#include "treasury/URepCHaqePardakhty.h"
#include "treasury/URepAnalyzePCheqe.h"
#include "treasury/URepCheqeReturn.h"
#include "treasury/URepDaryaftee.h"
#include "treasury/URep_Vajh.h"
#include "treasury/tests/ChequeStatusFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace qxtest;
using namespace chequefixture;

namespace {

const QString kNotesPayable = QStringLiteral("3001000200001");

QDateTime dayIn(int days) { return QDateTime(sys::Clock::Today().addDays(days), QTime(0, 0)); }
QString solarIn(int days) { return DateToFarsiStr(sys::Clock::Today().addDays(days)); }

} // namespace

class TstTreasuryReports : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    Kept<bool> ownVoucher_{&TCompanyOptions::SaveEachActionAtSelfSanad};
    Kept<TSelectTarafHesabFn> picker_{SelectTarafHesabPeer()};
    QString box, bank, inflow, secondYear;
    int friday = 0;
    int vajh = 0;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    static void click(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }

    // A receipt from the payer with one cheque due in `days`.
    void receive(const QString& no, double price, int days)
    {
        db::Connection& co = w->co();
        const int doc = Call(co, QStringLiteral("New_TmpH_Daryaft_Vajh;1"), {}).toInt();
        QCOMPARE(Call(co, QStringLiteral("N_TmpVajh_Record;1"),
                      {{"V_Id", doc}, {"V_kind", QStringLiteral("1")}, {"V_No", no}, {"V_Price", price}, {"V_Date", dayIn(days)},
                       {"Se_Acc", kParty}, {"Dt_Acc", kNotesLeaf}, {"Ch_Jary", QStringLiteral("4455")},
                       {"Ch_Place", QStringLiteral("ملت")}, {"Ch_UserCode", QStringLiteral("B") + no}})
                     .toInt(),
                 1);
        co.ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kParty).arg(doc));
        QCOMPARE(Call(co, QStringLiteral("Sodore_vajh_Daryaftee;1"), {{"TmpId", doc}, {"Nu_Vajh", ++vajh}, {"Sg_Nu_Sanad", 0}}).toInt(), 1);
    }
    // A payment to the seller with one cheque on our bank due in `days`.
    void pay(const QString& no, double price, int days)
    {
        db::Connection& co = w->co();
        const int doc = Call(co, QStringLiteral("New_TmpH_Pardakhte_Vajh;1"), {}).toInt();
        QCOMPARE(Call(co, QStringLiteral("N_TmpVajh_Record;1"),
                      {{"V_Id", doc}, {"V_kind", QStringLiteral("1")}, {"V_No", no}, {"V_Price", price}, {"V_Date", dayIn(days)},
                       {"Se_Acc", kNotesPayable}, {"Dt_Acc", kPayee}, {"Ch_P_AccBank", bank}})
                     .toInt(),
                 1);
        co.ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kPayee).arg(doc));
        QCOMPARE(Call(co, QStringLiteral("Sodore_vajh_Pardakhtee;1"), {{"TmpId", doc}, {"Nu_Vajh", ++vajh}, {"Sg_Nu_Sanad", 0}}).toInt(), 1);
    }
    // Money received in cash from the payer into the cash box.
    void cash(double price)
    {
        db::Connection& co = w->co();
        const int doc = Call(co, QStringLiteral("New_TmpH_Daryaft_Vajh;1"), {}).toInt();
        QCOMPARE(Call(co, QStringLiteral("N_TmpVajh_Record;1"),
                      {{"V_Id", doc}, {"V_kind", QStringLiteral("0")}, {"V_Price", price}, {"Se_Acc", kParty}, {"Dt_Acc", box}})
                     .toInt(),
                 1);
        co.ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kParty).arg(doc));
        QCOMPARE(Call(co, QStringLiteral("Sodore_vajh_Daryaftee;1"), {{"TmpId", doc}, {"Nu_Vajh", ++vajh}, {"Sg_Nu_Sanad", 0}}).toInt(), 1);
    }
    // One move of one received cheque issued from the list of `kind` (0 on hand, 1 assigned, 2 bounced).
    void move(const QString& no, int status, const QString& target, int kind = 0)
    {
        db::Connection& co = w->co();
        const int tmp = Call(co, QStringLiteral("NewHeadTemp;1"), {{"KindofTmp", 4}, {"TypeTemp", 1}}).toInt();
        QCOMPARE(Call(co, QStringLiteral("N_TmpCsc_Record;1"),
                      {{"CscID", tmp}, {"ch_AutoId", current(no)}, {"New_Status", status}, {"Ch_DtAccCode", target}})
                     .toInt(),
                 1);
        QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.Sodore_Csc_Daryaftee(%1, 0, 0, %2)").arg(tmp).arg(kind)),
                 QStringLiteral("1"));
    }
    QString current(const QString& no)
    {
        return text(QStringLiteral("SELECT Ch_AutoId FROM dbo.Cheqe WHERE Ch_No = '%1' AND Ch_IsLastStatus").arg(no));
    }
    // The numbers the list shows, in order.
    static QString numbers(const db::DataSet& ds)
    {
        QStringList out;
        for (int r = 0; r < ds.ViewRowCount(); ++r)
            out << ds.ViewValue(r, ds.FieldByName(u"Ch_No").Index()).toString().trimmed();
        return out.join(u' ');
    }
    static void tick(TFRepCHaqeDaryaftee& f, const QString& no)
    {
        const int row = ChequeRow(f.RepDCheqe, no);
        QVERIFY2(row >= 0, qPrintable(no));
        const QModelIndex cell = f.Grid->model()->index(row, f.Grid->ModelColumn(QStringLiteral("Chk")));
        f.Grid->setCurrentIndex(cell);
        QTest::keyClick(f.Grid, Qt::Key_Space);
    }
    std::unique_ptr<TFRepCHaqeDaryaftee> report()
    {
        auto f = std::make_unique<TFRepCHaqeDaryaftee>();
        f->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(f.get())); }();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    static void press(QWidget& f, QWidget* at, const QKeySequence& keys)
    {
        QApplication::setActiveWindow(&f);
        at->setFocus();
        QTest::keySequence(at, keys);
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("treasuryreports"));
        w->LoggedIn(QStringLiteral("5001"), {"F_D_Cheqe", "F_P_Cheqe", "F_Sandogh", "F_Bank", "FR_D_Cheqe"});
        w->dm0.ThisYearIsActive = true;
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        const TAccounts a = SetUp(*w);
        box = a.box;
        bank = a.bank;
        inflow = a.inflow;
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, true);
        SetCompanyOption(&TCompanyOptions::Acc_Bestan, QStringLiteral("30010001"));
        SetCompanyOption(&TCompanyOptions::Acc_Bedeh, QStringLiteral("10020001"));
        exec(QStringLiteral("UPDATE dbo.Guys SET mobile = '09121234567' WHERE Guy_Code = '00001'"));
        // The received cheques: R1 on hand (due in 5 days), R2 in collection, R3 collected, R4
        // bounced and given back to its payer, R5 bounced and collected, R6 assigned to the
        // seller, R7 cashed; R8 on hand due in 40 days.
        receive(QStringLiteral("R1"), 100000, 5);
        receive(QStringLiteral("R2"), 200000, 6);
        receive(QStringLiteral("R3"), 300000, 7);
        receive(QStringLiteral("R4"), 400000, 8);
        receive(QStringLiteral("R5"), 500000, 9);
        receive(QStringLiteral("R6"), 600000, 10);
        receive(QStringLiteral("R7"), 700000, 11);
        receive(QStringLiteral("R8"), 800000, 40);
        move(QStringLiteral("R2"), 1, inflow);
        move(QStringLiteral("R3"), 3, bank);
        move(QStringLiteral("R4"), 2, kBouncedLeaf);
        move(QStringLiteral("R4"), 4, kParty, 2);
        move(QStringLiteral("R5"), 2, kBouncedLeaf);
        move(QStringLiteral("R5"), 3, bank, 2);
        move(QStringLiteral("R6"), 6, kPayee);
        move(QStringLiteral("R7"), 5, box);
        pay(QStringLiteral("P1"), 120000, 3);
        pay(QStringLiteral("P2"), 130000, 3);
        pay(QStringLiteral("P3"), 140000, 12);
        friday = 14 + (Qt::Friday - sys::Clock::Today().dayOfWeek() + 7) % 7;
        pay(QStringLiteral("PF"), 150000, friday);
        cash(50000);
        exec(QStringLiteral("DELETE FROM dbo.TmpHCsc"));
    }
    void cleanupTestCase() { w.reset(); }

    // dbo.Rep_DCHeqe: each state, the payer and the receiver, the due dates, the amount's
    // comparisons (an equal amount without a value filters nothing), the columns the
    // screen relies on.
    void receivedFunction_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all") << QString() << "R1 R2 R3 R4 R5 R6 R7 R8";
        QTest::newRow("on hand") << "Ch_Status => 0" << "R1 R8";
        QTest::newRow("in collection") << "Ch_Status => 1" << "R2";
        QTest::newRow("bounced") << "Ch_Status => 2" << "";
        QTest::newRow("collected") << "Ch_Status => 3" << "R3 R5";
        QTest::newRow("given back") << "Ch_Status => 4" << "R4";
        QTest::newRow("cashed") << "Ch_Status => 5" << "R7";
        QTest::newRow("assigned") << "Ch_Status => 6" << "R6";
        QTest::newRow("payer") << "DahandehAcc => '" + kParty + "', Ch_Status => 0" << "R1 R8";
        QTest::newRow("other payer") << "DahandehAcc => '" + kPayee + "'" << "";
        QTest::newRow("receiver") << "GirandehAcc => '" + kPayee + "'" << "R6";
        QTest::newRow("due range") << "AzDAte => '" + dayIn(6).toString(Qt::ISODate) + "', TaDate => '" + dayIn(8).toString(Qt::ISODate) + "'"
                                   << "R2 R3 R4";
        QTest::newRow("equal") << "Ch_Price => 300000, Ch_Price_Status => 5" << "R3";
        QTest::newRow("greater") << "Ch_Price => 600000, Ch_Price_Status => 6" << "R7 R8";
        QTest::newRow("less") << "Ch_Price => 300000, Ch_Price_Status => 4" << "R1 R2";
        QTest::newRow("equal, no amount") << "Ch_Price_Status => 5" << "R1 R2 R3 R4 R5 R6 R7 R8";
    }
    void receivedFunction()
    {
        QFETCH(QString, args);
        QFETCH(QString, expected);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Ch_No, ' ' ORDER BY Ch_Date, Ch_No) FROM dbo.Rep_DCHeqe(%1)").arg(args)), expected);
    }
    void receivedColumns()
    {
        QCOMPARE(text(QStringLiteral("SELECT F_status || '|' || Daryaft_Az || '|' || TarafMob || '|' || HV_Date || '|' || shdate || '|' || "
                                     "Ch_Place || '|' || Ch_UserCode FROM dbo.Rep_DCHeqe() WHERE Ch_No = 'R1'")),
                 QStringLiteral("وصـــول نشـده|آرش|09121234567|%1|%2|ملت|BR1").arg(DateToFarsiStr(sys::Clock::Today()), solarIn(5)));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Ch_No || ':' || F_status || ':' || coalesce(Pardakht_Be, '-'), ' ' ORDER BY Ch_No) "
                                     "FROM dbo.Rep_DCHeqe() WHERE Ch_No IN ('R4', 'R6', 'R7')")),
                 QStringLiteral("R4:عــودت شـــده:- R6:خــــرج شــده:بهرام R7:نـــقد شـــده:-"));
    }

    // dbo.CheqeByNumber: the payer's party and the state of a received cheque.
    void chequeByNumber()
    {
        QCOMPARE(text(QStringLiteral("SELECT GName || '|' || GMobile || '|' || GCode || '|' || Chstatus || '|' || ChPlace || '|' || "
                                     "ChPrice::numeric(19,0) || '|' || ChDate FROM dbo.CheqeByNumber('R4')")),
                 QStringLiteral("آرش|09121234567|00001|4|ملت|400000|%1").arg(solarIn(8)));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.CheqeByNumber('P1')")), QStringLiteral("0"));
    }

    // The report opens on the on-hand cheques of the active year; each state through its
    // Ctrl key; the footer.
    void openingAndStates()
    {
        auto f = report();
        QCOMPARE(numbers(f->RepDCheqe), QStringLiteral("R1 R8"));
        QCOMPARE(f->RgState->ItemIndex(), 1);
        QVERIFY(!f->CX_Years->isEnabled());   // one fiscal year
        QVERIFY(f->BSms->isVisible());
        QCOMPARE(f->Grid->SummaryText(QStringLiteral("Ch_Price")), QStringLiteral("900,000 ريال"));
        const QStringList expected = {"R1 R2 R3 R4 R5 R6 R7 R8", "R1 R8", "R2", "", "R3 R5", "R4", "R7", "R6"};
        for (int k = 0; k < 8; ++k) {
            press(*f, f->Grid, QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_1 + k)));
            QCOMPARE(numbers(f->RepDCheqe), expected.at(k));
            QCOMPARE(f->BSms->isVisible(), k == 1);
        }
        SaveScreenshot(*f, QStringLiteral("rep_daryaftee_assigned"));
    }

    // The date checks stop before the query; Delete resets every filter and keeps the rows
    // until F5.
    void datesAndReset()
    {
        auto f = report();
        DialogScript script;
        const struct {
            QString from, to, message;
        } cases[] = {
            {QStringLiteral("1403/13/01"), QStringLiteral("0000/00/00"), kMsgRpcBadFrom},
            {QStringLiteral("0000/00/00"), QStringLiteral("1403/02/32"), kMsgRpcBadTo},
            {QStringLiteral("1403/05/01"), QStringLiteral("1403/04/01"), kMsgRpcToBeforeFrom},
        };
        press(*f, f->Grid, QKeySequence(Qt::CTRL | Qt::Key_1));
        for (const auto& c : cases) {
            script.Clear();
            script.Answer(mrOk);
            f->EdFrom->SetDate(c.from);
            f->EdTo->SetDate(c.to);
            press(*f, f->Grid, QKeySequence(Qt::CTRL | Qt::Key_2));
            QCOMPARE(script.Texts(), QStringList{c.message});
            QCOMPARE(f->RepDCheqe.RecordCount(), 8);   // the list of before
        }
        f->EdFrom->SetDate(solarIn(6));
        f->EdTo->SetDate(solarIn(8));
        press(*f, f->Grid, QKeySequence(Qt::CTRL | Qt::Key_1));
        QCOMPARE(numbers(f->RepDCheqe), QStringLiteral("R2 R3 R4"));
        f->EdPrice->setText(QStringLiteral("300000"));
        QTest::keyClick(f->EdPrice, Qt::Key_F5);
        QCOMPARE(numbers(f->RepDCheqe), QStringLiteral("R3"));
        QTest::keyClick(f->EdPrice, Qt::Key_Delete);
        QCOMPARE(numbers(f->RepDCheqe), QStringLiteral("R3"));   // kept until F5
        QCOMPARE(f->EdFrom->Date(), QStringLiteral("0000/00/00"));
        QVERIFY(f->EdPrice->text().isEmpty());
        QCOMPARE(f->RgState->ItemIndex(), 0);
        QVERIFY(f->TEST_MOD);
        QTest::keyClick(f->Grid, Qt::Key_F5);
        QCOMPARE(f->RepDCheqe.RecordCount(), 8);
    }

    // The payer and the receiver through the picker: OK keeps the code, nothing chosen
    // tells and clears, Cancel changes nothing; the report is not re-run.
    void pickers()
    {
        auto f = report();
        TSelectTarafHesabOpen asked;
        SelectTarafHesabPeer() = [&](QWidget*, const TSelectTarafHesabOpen& o) -> std::optional<TTarafHesabValue> {
            asked = o;
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_GuyCode;
            v.TH_Name = QStringLiteral("بهرام");
            v.TH_Dem_AccCode = kPayee;
            return v;
        };
        press(*f, f->Grid, QKeySequence(Qt::Key_F3));
        QCOMPARE(asked.demandCode, CompanyOptions().Acc_Bedeh);
        QCOMPARE(asked.kindIndex, 2);
        QCOMPARE(f->LReceiver->text(), QStringLiteral("بهرام"));
        QCOMPARE(numbers(f->RepDCheqe), QStringLiteral("R1 R8"));   // not re-run
        press(*f, f->Grid, QKeySequence(Qt::CTRL | Qt::Key_1));
        QCOMPARE(numbers(f->RepDCheqe), QStringLiteral("R6"));
        SelectTarafHesabPeer() = [](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> { return std::nullopt; };
        click(f->BReceiver);
        QCOMPARE(f->ReceiverCode, kPayee);   // Cancel: unchanged
        SelectTarafHesabPeer() = [](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> {
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_NonSelected;
            return v;
        };
        DialogScript script;
        script.Answer(mrOk);
        click(f->BReceiver);
        QCOMPARE(script.Texts(), QStringList{kMsgVajhNoSuitableParty});
        QVERIFY(f->ReceiverCode.isEmpty() && f->LReceiver->text().isEmpty());
    }

    // A print right after a change of state prints the new state's rows.
    void printAfterChange()
    {
        auto f = report();
        f->RgState->SetItemIndex(5);   // given back
        QVERIFY(f->TEST_MOD);
        TPrintCatch print;
        DialogScript script;
        script.Do(print.Preview(QStringLiteral("rep_daryaftee_print.pdf")));
        press(*f, f->Grid, QKeySequence(Qt::CTRL | Qt::Key_P));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(numbers(f->RepDCheqe), QStringLiteral("R4"));
        QVERIFY2(print.printed.contains(QStringLiteral("R4")) && !print.printed.contains(QStringLiteral("R1")), qPrintable(print.printed));
    }

    // Averaging: the ticked rows handed to the averaging form and computed; none ticked
    // opens it empty. The status popup on its received-cheque page.
    void averagingAndStatus()
    {
        RegisterPurchasepScreen();
        auto f = report();
        int rows = -1;
        QString due;
        DialogScript script;
        auto catchForm = [&](QDialog& d) {
            auto& p = static_cast<TFPurchasep&>(d);
            rows = p.TPurchasep.RecordCount();
            due = p.M_DATE_RAS->text();
            d.reject();
        };
        script.Do(catchForm);
        press(*f, f->Grid, QKeySequence(Qt::Key_F7));
        QCOMPARE(rows, 0);
        tick(*f, QStringLiteral("R1"));
        tick(*f, QStringLiteral("R8"));
        script.Clear();
        script.Do(catchForm);
        click(f->BAverage);
        QCOMPARE(rows, 2);
        QVERIFY2(!due.trimmed().isEmpty(), qPrintable(due));

        QString status, payer;
        script.Clear();
        script.Do([&](QDialog& d) {
            auto& a = static_cast<TFAlert&>(d);
            QVERIFY(a.Page_Asly->currentWidget() == a.TAB_CHECK && a.Page_Asly->isEnabled());
            status = a.L_C_No->text() + u'|' + a.L_C_Status->text() + u'|' + a.L_C_NuVajh->text();
            payer = a.L_C_Payer->text();
            SaveScreenshot(d, QStringLiteral("alert_received_cheque"));
            d.reject();
        });
        f->RepDCheqe.SetRecNo(ChequeRow(f->RepDCheqe, QStringLiteral("R8")) + 1);
        press(*f, f->Grid, QKeySequence(Qt::Key_F6));
        QCOMPARE(status, QStringLiteral("R8|موجود|%1").arg(text(QStringLiteral(
                             "SELECT h.Nu_Vajh FROM dbo.Cheqe c JOIN dbo.H_Vajh h ON h.Id_Vajh = c.Vajh_Id WHERE c.Ch_No = 'R8'"))));
        QCOMPARE(payer, QStringLiteral("آرش"));
    }

    // The SMS texts as a table of templates; the send of the ticked rows with a valid
    // mobile only.
    void smsTexts_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("expected");
        QTest::newRow("keys") << "{GName} {Price} {Bank}" << "آرش 100000 ملت";
        QTest::newRow("date and number") << "{ NuCheqe }/{tarikh}" << "R1/" + solarIn(5);
        QTest::newRow("unknown key") << "a{X}b" << "ab";
        QTest::newRow("unclosed") << "a{GName}b{Price" << "aآرشbPrice";
        QTest::newRow("company") << "{CoName}" << "\r\nشرکت";
    }
    void smsTexts()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, expected);
        TChequeSmsValues v{.payer = QStringLiteral("آرش"), .due = solarIn(5), .number = QStringLiteral("R1"),
                           .bank = QStringLiteral("ملت"), .company = QStringLiteral("شرکت"), .telephone = QString(),
                           .amount = QStringLiteral("100000")};
        QCOMPARE(ExpandChequeSmsText(pattern, v), expected);
    }
    void smsSend()
    {
        Kept<TSendSmsToAllFn> peer(SendSmsToAllPeer());
        QStringList sentTo, sentText;
        SendSmsToAllPeer() = [&](const QStringList& n, const QStringList& t) {
            sentTo = n;
            sentText = t;
            return true;
        };
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Options_SMS_AutoSend SET Rpt_DCheqe_SmsText = '{GName}:{Price}:{Bank}'"));
        // R8's payer without a valid mobile: a second payer for it.
        auto f = report();
        QVERIFY(f->BSms->isEnabled());
        DialogScript script;
        script.Answer(mrOk);
        click(f->BSms);
        QCOMPARE(script.Texts(), QStringList{kMsgRdcNoRecipient});   // nothing ticked
        tick(*f, QStringLiteral("R1"));
        tick(*f, QStringLiteral("R8"));
        f->RepDCheqe.SetRecNo(ChequeRow(f->RepDCheqe, QStringLiteral("R8")) + 1);
        f->RepDCheqe.Edit();
        f->RepDCheqe.FieldByName(u"TarafMob").SetValue(QStringLiteral("0912"));
        f->RepDCheqe.Post();
        script.Clear();
        script.Answer(mrOk);
        click(f->BSms);
        QCOMPARE(script.Texts(), QStringList{kMsgRdcSmsSent});
        QCOMPARE(sentTo, QStringList{QStringLiteral("09121234567")});
        QCOMPARE(sentText, QStringList{QStringLiteral("آرش:100000:ملت")});
    }

    // dbo.Rep_Vajh: the kinds of the receipts and the payments, the amount (0 no condition),
    // the party, both date bases.
    void moneyFunction_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QString>("expected");
        const QString today = dayIn(0).toString(Qt::ISODate), in6 = dayIn(6).toString(Qt::ISODate), in8 = dayIn(8).toString(Qt::ISODate);
        QTest::newRow("received, all") << "0" << "0:50000 1:R1 1:R2 1:R3 1:R4 1:R5 1:R6 1:R7 1:R8";
        QTest::newRow("received cash") << "0, V_kind => 0" << "0:50000";
        QTest::newRow("received term") << "0, V_kind => 1, V_Price => 700000, V_Price_Status => 6" << "1:R7 1:R8";
        QTest::newRow("received credit") << "0, V_kind => 4" << "";
        QTest::newRow("paid, all") << "1" << "1:P1 1:P2 1:P3 1:PF";
        QTest::newRow("paid cash") << "1, V_kind => 0" << "";
        QTest::newRow("paid term at most") << "1, V_kind => 1, V_Price => 130000, V_Price_Status => 4" << "1:P1 1:P2";
        QTest::newRow("zero amount, equal") << "1, V_Price => 0, V_Price_Status => 5" << "1:P1 1:P2 1:P3 1:PF";
        QTest::newRow("equal") << "0, V_Price => 300000, V_Price_Status => 5" << "1:R3";
        QTest::newRow("party") << "0, TCode => '" + kPayee + "'" << "";
        QTest::newRow("party's lines") << "1, TCode => '" + kPayee + "', V_kind => 1" << "1:P1 1:P2 1:P3 1:PF";
        QTest::newRow("due dates") << "0, AzDAte => '" + in6 + "', TaDate => '" + in8 + "'" << "1:R2 1:R3 1:R4";
        QTest::newRow("document dates") << "0, AzDAte => '" + today + "', TaDate => '" + today + "', DateType => 1"
                                        << "0:50000 1:R1 1:R2 1:R3 1:R4 1:R5 1:R6 1:R7 1:R8";
        QTest::newRow("document dates, none") << "0, AzDAte => '" + in6 + "', DateType => 1" << "";
    }
    void moneyFunction()
    {
        QFETCH(QString, args);
        QFETCH(QString, expected);
        QCOMPARE(text(QStringLiteral("SELECT coalesce(string_agg(Vajh_kind || ':' || CASE WHEN Vajh_kind = 0 THEN V_Price::numeric(19,0)::text "
                                     "ELSE Ch_No END, ' ' ORDER BY Vajh_kind, Ch_No), '') FROM dbo.Rep_Vajh(%1)")
                          .arg(args)),
                 expected);
    }

    // The money report's screen: the kinds each direction offers, the captions, the kinds
    // hiding the cheque columns, the amount, the party picker's outcomes, the clear.
    void moneyScreen()
    {
        Kept<QString> kind(&TCompanyOptions::RepFinance_BdateKind);
        Kept<QDateTime> begin(YearBeginDate), end(YearEndDate);
        SetCompanyOption(&TCompanyOptions::RepFinance_BdateKind, QStringLiteral("BY"));
        YearBeginDate = dayIn(-30);
        YearEndDate = dayIn(60);
        auto f = std::make_unique<TFRep_Vajh>();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QCOMPARE(f->EdFrom->Date(), solarIn(-30));
        QCOMPARE(f->EdTo->Date(), solarIn(60));
        QCOMPARE(f->MsList.RecordCount(), 9);
        QVERIFY(!f->RgKind->Button(4)->isEnabled() && f->RgKind->Button(5)->isEnabled());
        QCOMPARE(f->Grid->Columns().at(6).caption, QStringLiteral("حساب دریافت کننده"));
        click(f->RgType->Button(1));
        QVERIFY(f->RgKind->Button(4)->isEnabled() && !f->RgKind->Button(5)->isEnabled());
        QCOMPARE(f->Grid->Columns().at(6).caption, QStringLiteral("حساب پرداخت کننده"));
        QCOMPARE(f->MsList.RecordCount(), 4);
        click(f->RgType->Button(0));
        click(f->RgKind->Button(1));   // cash: no cheque columns, no details
        QCOMPARE(f->MsList.RecordCount(), 1);
        QVERIFY(!f->Grid->IsColumnShown(QStringLiteral("Ch_No")) && !f->LBrName->isVisible() && !f->Grid->IsColumnShown(QStringLiteral("Kind_Name")));
        click(f->RgKind->Button(2));
        QCOMPARE(f->MsList.RecordCount(), 8);
        QVERIFY(f->Grid->IsColumnShown(QStringLiteral("Ch_No")) && f->LBrName->isVisible());
        f->EdPrice->setText(QStringLiteral("0"));
        QTest::keyClick(f->EdPrice, Qt::Key_Return);
        QCOMPARE(f->MsList.RecordCount(), 8);   // 0 with "equal": no amount condition
        SaveScreenshot(*f, QStringLiteral("rep_vajh"));
        // The party: chosen, then Cancel removes it; nothing chosen tells and removes it.
        SelectTarafHesabPeer() = [](QWidget*, const TSelectTarafHesabOpen& o) -> std::optional<TTarafHesabValue> {
            TTarafHesabValue v;
            v.TH_SelectedKind = o.accountsEnabled ? SK_NonSelected : SK_GuyCode;
            v.TH_Name = QStringLiteral("بهرام");
            v.TH_Dem_AccCode = kPayee;
            return v;
        };
        press(*f, f->Grid, QKeySequence(Qt::Key_F2));
        QCOMPARE(f->GCode, kPayee);
        QCOMPARE(f->MsList.RecordCount(), 0);
        SelectTarafHesabPeer() = [](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> { return std::nullopt; };
        click(f->BParty);
        QVERIFY(f->GCode.isEmpty() && f->LParty->text().isEmpty());
        // The clear: every date and party; the next run covers them all.
        f->EdFrom->SetDate(solarIn(6));
        f->EdTo->SetDate(solarIn(8));
        QTest::keyClick(f->EdTo, Qt::Key_Return);
        QCOMPARE(f->MsList.RecordCount(), 3);
        click(f->BClear);
        QCOMPARE(f->EdFrom->Date(), QStringLiteral("0000/00/00"));
        QCOMPARE(f->RgKind->ItemIndex(), 0);
        QVERIFY(f->Compute());
        QCOMPARE(f->MsList.RecordCount(), 9);
        // The document date basis.
        f->EdFrom->SetDate(solarIn(6));
        click(f->RgDateType->Button(1));
        QCOMPARE(f->MsList.RecordCount(), 0);
        click(f->RgDateType->Button(0));
        QCOMPARE(f->MsList.RecordCount(), 7);
        // A reversed range is refused before the query.
        DialogScript script;
        script.Answer(mrOk);
        f->EdTo->SetDate(solarIn(1));
        QVERIFY(!f->Compute());
        QCOMPARE(script.Texts(), QStringList{kMsgRvToBeforeFrom});
    }

    // The returned cheques: every one on opening; collected since ticked; the place of one
    // given back; an amount of 0 adds nothing; a reversed range lists nothing.
    void returnedCheques()
    {
        auto f = std::make_unique<TFRepCheqeReturn>();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        QCOMPARE(numbers(f->MsList), QStringLiteral("R4 R5"));
        auto cell = [&](const QString& no, const char16_t* field) {
            return f->MsList.ViewValue(ChequeRow(f->MsList, no), f->MsList.FieldByName(field).Index()).toString();
        };
        QCOMPARE(cell(QStringLiteral("R5"), u"RCheqeState"), QStringLiteral("true"));
        QCOMPARE(cell(QStringLiteral("R4"), u"RCheqeState"), QStringLiteral("false"));
        QCOMPARE(cell(QStringLiteral("R4"), u"Place"), QStringLiteral("نزد صاحب چک"));
        QCOMPARE(cell(QStringLiteral("R5"), u"Place"), QStringLiteral("نزد ما"));
        f->EdPrice->setText(QStringLiteral("0"));
        QTest::keyClick(f->EdPrice, Qt::Key_Return);
        QCOMPARE(f->MsList.RecordCount(), 2);
        f->EdPrice->setText(QStringLiteral("500000"));
        QTest::keyClick(f->EdPrice, Qt::Key_Return);
        QCOMPARE(numbers(f->MsList), QStringLiteral("R5"));
        f->EdPrice->clear();
        f->EdBack->setText(QStringLiteral("BR4"));
        QTest::keyClick(f->EdPrice, Qt::Key_F5);
        QCOMPARE(numbers(f->MsList), QStringLiteral("R4"));
        click(f->BRemoveFilter);
        QCOMPARE(f->EdFrom->Date(), QStringLiteral("1300/00/00"));
        QCOMPARE(f->MsList.RecordCount(), 2);
        f->EdFrom->SetDate(solarIn(9));
        f->EdTo->SetDate(solarIn(8));
        QTest::keyClick(f->EdPrice, Qt::Key_Return);
        QCOMPARE(f->MsList.RecordCount(), 0);
        f->EdFrom->SetDate(solarIn(8));
        QTest::keyClick(f->EdPrice, Qt::Key_Return);
        QCOMPARE(numbers(f->MsList), QStringLiteral("R4"));
        SaveScreenshot(*f, QStringLiteral("rep_cheqe_return"));
    }

    // The analysis: the last month of a leap and a common year; the opening period; the
    // day kinds and row styles; per bank; the day's cheques of every bank.
    void analysis()
    {
        QCOMPARE(SolarMonthPeriod(1399, 11), (QPair<QString, QString>{QStringLiteral("1399/12/01"), QStringLiteral("1399/12/30")}));
        QCOMPARE(SolarMonthPeriod(1400, 11), (QPair<QString, QString>{QStringLiteral("1400/12/01"), QStringLiteral("1400/12/29")}));
        QCOMPARE(SolarMonthPeriod(1403, 0).second, QStringLiteral("1403/01/31"));
        QCOMPARE(SolarMonthPeriod(1403, 6).second, QStringLiteral("1403/07/30"));
        QCOMPARE(PersianDayName(QStringLiteral("Friday")), QStringLiteral("جمعه"));
        auto f = std::make_unique<TFRepAnalyzePCheqe>();
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        const QString today = solarIn(0);
        QCOMPARE(f->EdFrom->Date(), today.left(8) + QStringLiteral("01"));
        QCOMPARE(f->CbMonth->currentIndex(), today.mid(5, 2).toInt() - 1);
        // A period of our own over the fixture's cheques.
        f->EdFrom->SetDate(solarIn(0));
        f->EdTo->SetDate(solarIn(friday));
        f->Compute();
        QCOMPARE(f->MsDays.RecordCount(), friday + 1);
        QCOMPARE(f->GridDays->SummaryText(QStringLiteral("chCount")), QStringLiteral("4"));
        auto colours = [&](int row) {
            const QVariant v = f->GridDays->model()->index(row, 1).data(Qt::BackgroundRole);
            if (!v.isValid())
                return QStringLiteral("plain");
            return v.typeId() == QMetaType::QColor ? v.value<QColor>().name() : v.value<QBrush>().color().name();
        };
        int empty = -1, fridayRow = -1, withCheques = -1;
        for (int r = 0; r < f->MsDays.RecordCount(); ++r) {
            const QString day = f->MsDays.ViewValue(r, f->MsDays.FieldByName(u"shDate").Index()).toString();
            const int n = f->MsDays.ViewValue(r, f->MsDays.FieldByName(u"chCount").Index()).toInt();
            const bool isFriday = f->MsDays.ViewValue(r, f->MsDays.FieldByName(u"DName").Index()).toString() == u"Friday";
            if (day == solarIn(friday))
                fridayRow = r;
            else if (day == solarIn(3))
                withCheques = r;
            else if (n == 0 && !isFriday && empty < 0)
                empty = r;
        }
        QVERIFY(empty >= 0 && fridayRow >= 0 && withCheques >= 0);
        QCOMPARE(colours(empty), QStringLiteral("plain"));
        QCOMPARE(colours(fridayRow), kAnalyzeHoliday.name());
        QCOMPARE(f->MsDays.ViewValue(fridayRow, f->MsDays.FieldByName(u"DayName").Index()).toString(), QStringLiteral("جمعه"));
        if (sys::Clock::Today().addDays(3).dayOfWeek() != Qt::Friday)
            QCOMPARE(colours(withCheques), kAnalyzeHighlight.name());
        QCOMPARE(f->MsDays.ViewValue(withCheques, f->MsDays.FieldByName(u"chCount").Index()).toInt(), 2);
        // The lower grid follows the current day: that day's two cheques.
        f->MsDays.SetRecNo(withCheques + 1);
        QCOMPARE(f->MsCheqe.RecordCount(), 2);
        SaveScreenshot(*f, QStringLiteral("rep_analyze_pcheqe"));
        // Only the days with cheques; per bank shows the bank's column.
        click(f->RgDays->Button(1));
        QCOMPARE(f->MsDays.RecordCount(), 3);
        QVERIFY(!f->GridDays->IsColumnShown(QStringLiteral("BName")));
        click(f->RgBank->Button(1));
        QCOMPARE(f->MsDays.RecordCount(), 3);
        QVERIFY(f->GridDays->IsColumnShown(QStringLiteral("BName")));
        QCOMPARE(f->MsDays.ViewValue(0, f->MsDays.FieldByName(u"BName").Index()).toString(), QStringLiteral("ملت"));
    }

    // Another fiscal year: the search in every year finds a number in both with the years'
    // names; the earlier year reported through its database; a missing one refused with
    // the box set back.
    void fiscalYears()
    {
        secondYear = w->dbs.CompanyName() + QStringLiteral("_y2");
        TFDM2 dm2;
        Kept<TFDM2*> keptDm2(FDM2);
        FDM2 = &dm2;
        db::DropDatabase(w->dbs.Admin(), secondYear);
        w->dbs.Admin().ExecSQL(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(secondYear, kCompanyTemplate));
        {
            db::Connection y2;
            Configure(y2, secondYear);
            y2.Connect();
            y2.ExecSQL(QStringLiteral(
                "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('%1', 'آرش قديم') ON CONFLICT DO NOTHING;"
                "INSERT INTO dbo.Cheqe (Ch_Type, Ch_Status, Ch_IsLastStatus, Ch_No, Ch_Date, Ch_ShDate, Ch_Price, Ch_SeAcc, Ch_DtAcc, Ch_Place) "
                "VALUES ('0', 3, true, 'R1', '2025-05-01', '1404/02/11', 99000, '%1', '%1', 'صادرات'), "
                "       ('0', 0, true, 'Q9', '2025-06-01', '1404/03/11', 11000, '%1', '%1', 'ملي');")
                          .arg(kParty));
        }
        w->master(QStringLiteral("DELETE FROM Years;"
                                 "INSERT INTO Years (Year_Id, Co_Id, Year_Name, Year_Sall, Year_DbNAme) VALUES "
                                 "(11, 1, 'سال 1405', 1405, '%1'), (10, 1, 'سال 1404', 1404, '%2'), "
                                 "(9, 1, 'سال 1403', 1403, 't_missing_year_db')")
                      .arg(w->yearDb, secondYear));
        Kept<int> year(FDM0->Active_Year_Id), co(FDM0->Active_Co_Id);
        Kept<QString> host(FDM0->ServerHost), port(FDM0->MDB_Port), auth(FDM0->Authenticate_Type);
        FDM0->Active_Year_Id = 11;
        FDM0->Active_Co_Id = 1;
        FDM0->ServerHost = w->co().Server();
        FDM0->MDB_Port = QString::number(w->co().Port());
        FDM0->Authenticate_Type = QStringLiteral("auServer");

        auto f = report();
        QCOMPARE(f->CX_Years->count(), 3);
        QVERIFY(f->CX_Years->isEnabled());
        QCOMPARE(f->CX_Years->itemText(0), QStringLiteral("      سال 1405"));
        auto pickYear = [&](int id) {
            const int i = f->CX_Years->findData(id);
            f->CX_Years->setCurrentIndex(i);
            emit f->CX_Years->activated(i);
        };
        // The search in every year (F8): R1 in both years, with their names and states.
        press(*f, f->Grid, QKeySequence(Qt::Key_F8));
        QVERIFY(f->PnlYears->isVisible() && !f->Grid->isEnabled());
        QTest::keyClicks(f->EdYearsNo, QStringLiteral("R1"));
        QTest::keyClick(f->EdYearsNo, Qt::Key_Return);
        QStringList found;
        for (int r = 0; r < f->MsYearsCheqe.RecordCount(); ++r)
            found << f->MsYearsCheqe.ViewValue(r, f->MsYearsCheqe.FieldByName(u"dbyear").Index()).toString() + u':' +
                         f->MsYearsCheqe.ViewValue(r, f->MsYearsCheqe.FieldByName(u"Chstatus").Index()).toString() + u':' +
                         f->MsYearsCheqe.ViewValue(r, f->MsYearsCheqe.FieldByName(u"GName").Index()).toString();
        QCOMPARE(found, (QStringList{QStringLiteral("سال 1405:وصـــول نشـده:آرش"), QStringLiteral("سال 1404:وصــــول شـده:آرش قديم")}));
        SaveScreenshot(*f, QStringLiteral("rep_daryaftee_all_years"));
        QTest::keyClick(f->EdYearsNo, Qt::Key_Escape);
        QVERIFY(!f->PnlYears->isVisible() && f->Grid->isEnabled() && f->isVisible());

        // A missing database: the message, the box back on the active year.
        DialogScript script;
        script.Answer(mrOk);
        pickYear(9);
        QCOMPARE(script.Texts(), QStringList{kMsgRdcNoYearDb});
        QCOMPARE(f->CX_Years->currentData().toInt(), 11);
        QCOMPARE(f->ActiveYearsConnection(), &w->co());
        // The earlier year through its database; the status popup's pages disabled there.
        pickYear(10);
        QCOMPARE(f->ActiveYearsConnection(), &FDM2->TmpConnection);
        QCOMPARE(FDM2->TmpConnection.Database(), secondYear);
        press(*f, f->Grid, QKeySequence(Qt::CTRL | Qt::Key_1));
        QCOMPARE(numbers(f->RepDCheqe), QStringLiteral("R1 Q9"));
        script.Clear();
        bool disabled = false;
        QString no;
        script.Do([&](QDialog& d) {
            auto& a = static_cast<TFAlert&>(d);
            disabled = !a.Page_Asly->isEnabled();
            no = a.L_C_No->text();
            d.reject();
        });
        press(*f, f->Grid, QKeySequence(Qt::Key_F6));
        QVERIFY(disabled);
        QCOMPARE(no, QStringLiteral("R1"));
        // The search while another year is shown leaves the report on it.
        press(*f, f->Grid, QKeySequence(Qt::Key_F8));
        f->EdYearsNo->setText(QStringLiteral("Q9"));
        click(f->BYearsSearch);
        QCOMPARE(f->MsYearsCheqe.RecordCount(), 1);
        QCOMPARE(FDM2->TmpConnection.Database(), secondYear);
        click(f->BYearsBack);
        pickYear(11);
        QCOMPARE(f->ActiveYearsConnection(), &w->co());
        press(*f, f->Grid, QKeySequence(Qt::CTRL | Qt::Key_2));
        QCOMPARE(numbers(f->RepDCheqe), QStringLiteral("R1 R8"));
        f.reset();
        w->master(QStringLiteral("DELETE FROM Years WHERE Year_Id <> 11"));
    }

    // The status popup's party page through the contract of core/UStatusPopup.h: the
    // payer's cheque sums and balance side, the payee's unpaid cheques, a party with equal
    // totals, an unknown code; a bounced cheque's amount and count; a database error shown
    // and logged with the form's name.
    void statusPopupParty()
    {
        RegisterAlertScreen();
        struct Seen {
            QString dar, par, r, qty, mande, side, name;
            bool shown = false;
        };
        auto party = [&](const QString& code, QStringList* texts = nullptr) {
            Seen seen;
            DialogScript script;
            if (texts)
                script.Answer(mrOk);   // the message comes before the popup is shown
            script.Do([&](QDialog& d) {
                auto& a = static_cast<TFAlert&>(d);
                QVERIFY(a.Page_Asly->currentWidget() == a.TAB_SHAKHS);
                QCOMPARE(a.Page_Asly->currentIndex(), 0);
                seen = {a.L_SH_CH_DAR->text(), a.L_SH_CH_PAR->text(), a.L_SH_CH_R->text(), a.L_SH_Ch_RQty->text(),
                        a.L_SH_MANDE->text(),  a.L_SH_CHY->text(),    a.L_SH_NAME->text()};
                if (code == QStringLiteral("00001") && !texts)
                    SaveScreenshot(d, QStringLiteral("alert_party"));
                QTest::mouseClick(a.B_Ok, Qt::LeftButton);
            });
            const bool shown = ShowPartyStatus(nullptr, {.code = code, .name = QStringLiteral("نام"), .account = kParty, .credit = {}});
            seen.shown = shown;
            if (texts)
                *texts = script.Texts();
            return seen;
        };
        Seen payer = party(QStringLiteral("00001"));
        QVERIFY(payer.shown);
        QCOMPARE(payer.dar, QStringLiteral("1,100,000"));   // R1, R2 in collection, R8
        QCOMPARE(payer.r, QStringLiteral("0"));
        QCOMPARE(payer.qty, QStringLiteral("0"));
        QCOMPARE(payer.side, QStringLiteral("بستانکار"));
        QCOMPARE(payer.name, QStringLiteral("نام"));
        const Seen payee = party(QStringLiteral("00002"));
        QCOMPARE(payee.par, QStringLiteral("540,000"));     // P1, P2, P3, PF not cleared
        QCOMPARE(payee.dar, QStringLiteral("0"));
        const Seen none = party(QStringLiteral("00003"));
        QCOMPARE(none.mande, QStringLiteral("0"));
        QCOMPARE(none.side, QStringLiteral("بدون مانده حساب"));
        QStringList texts;
        party(QStringLiteral("99999"), &texts);
        QVERIFY2(texts.contains(QStringLiteral("کد شخص يا شرکت مورد نظر صحيح نمي باشد")), qPrintable(texts.join(u'|')));

        receive(QStringLiteral("R9"), 90000, 20);
        move(QStringLiteral("R9"), 2, kBouncedLeaf);
        payer = party(QStringLiteral("00001"));
        QCOMPARE(payer.r, QStringLiteral("90,000"));
        QCOMPARE(payer.qty, QStringLiteral("1"));
        QCOMPARE(payer.dar, QStringLiteral("1,100,000"));

        exec(QStringLiteral("ALTER FUNCTION dbo.usp_Guy_ReView(text) RENAME TO usp_Guy_ReView_away"));
        const auto restore = qScopeGuard(
            [this] { exec(QStringLiteral("ALTER FUNCTION dbo.usp_Guy_ReView_away(text) RENAME TO usp_Guy_ReView")); });
        const QString before = w->log();
        party(QStringLiteral("00001"), &texts);
        QVERIFY2(texts.contains(kMsgDbError), qPrintable(texts.join(u'|')));
        const QString logged = w->log().mid(before.size());
        QVERIFY2(logged.contains(QStringLiteral("FAlert")) && logged.contains(QStringLiteral("usp_guy_review")),
                 qPrintable(logged));
    }

    // The bank page: opened on today over every bank, a later date with the bank chosen,
    // yesterday and an invalid date refused; a code that is no bank account refused by the
    // server.
    void statusPopupBank()
    {
        RegisterAlertScreen();
        QString all, chosen, shownCode;
        QStringList refusals;
        DialogScript script;
        script.Do([&](QDialog& d) {
            auto& a = static_cast<TFAlert&>(d);
            QCOMPARE(a.Page_Asly->currentIndex(), 2);
            QCOMPARE(a.Date_Sar_Resid->Date(), DateToFarsiStr(sys::Clock::Today()));
            QVERIFY(!a.L_SelectedBank->HasChoice());
            a.Date_Sar_Resid->SetDate(solarIn(10));
            QTest::mouseClick(a.B_Recalc, Qt::LeftButton);
            all = a.L_B_Bank->text() + u'|' + a.L_B_InFlow->text() + u'|' + a.L_B_Sandogh->text() + u'|' + a.L_B_Dar->text() +
                  u'|' + a.L_B_Par->text() + u'|' + a.L_B_Estimate->text();
            a.L_SelectedBank->SetKeyValue(bank);
            emit a.L_SelectedBank->Chosen();
            shownCode = a.L_BankCode->text();
            chosen = a.L_B_Bank->text() + u'|' + a.L_B_Par->text();
            SaveScreenshot(d, QStringLiteral("alert_bank"));
            const QString kept = a.L_B_Estimate->text();
            a.Date_Sar_Resid->SetDate(solarIn(-1));
            QTest::mouseClick(a.B_Recalc, Qt::LeftButton);
            a.Date_Sar_Resid->SetDate(QStringLiteral("1403/13/40"));
            QTest::mouseClick(a.B_Recalc, Qt::LeftButton);
            QCOMPARE(a.L_B_Estimate->text(), kept);
            QTest::keyClick(&a, Qt::Key_Escape);
        });
        script.Answer(mrOk).Answer(mrOk);
        QVERIFY(ShowBankStatus(nullptr));
        // Collected R3 and R5 in the bank, R2 in collection at it, the cash box's 50,000 and
        // cashed R7, R1 on hand by then, P1 and P2 due by then.
        QCOMPARE(all, QStringLiteral("800,000|200,000|750,000|100,000|250,000|1,600,000"));
        QCOMPARE(shownCode, bank);
        QCOMPARE(chosen, QStringLiteral("800,000|250,000"));
        QCOMPARE(script.Texts().mid(1), (QStringList{QStringLiteral("تاريخ مورد نظر نمي توان از تاريخ امروز کوچکتر باشد!"),
                                                     QStringLiteral("يک تاريخ معتبر وارد نماييد")}));
        QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.usp_VajhNaghd_ReView(localtimestamp, '%1')").arg(kParty)),
                 QStringLiteral("-1"));
    }

    // The cheque pages: an assigned received cheque shows its first payer and receipt and
    // the document that assigned it; a paid cheque drawn on an account that is no bank's
    // shows the account's name and no account number; the numbers open their documents
    // (the receipt replacing an open editor, the voucher, the status-change document).
    void statusPopupCheques()
    {
        RegisterAlertScreen();
        struct Opener : TScreenOpener {
            QList<TActionDef> runs, opened;
            void Run(const TActionDef& def) override { runs << def; }
            QWidget* OpenScreen(const TActionDef& def) override
            {
                opened << def;
                return nullptr;
            }
            QWidget* FindScreen(const QString&) const override { return nullptr; }
            void BringToFront(QWidget*) override {}
        } opener;
        TScreenOpener* before = ScreenOpener();
        SetScreenOpener(&opener);
        const auto restore = qScopeGuard([before] { SetScreenOpener(before); });

        QString seen;
        DialogScript script;
        script.Do([&](QDialog& d) {
            auto& a = static_cast<TFAlert&>(d);
            QCOMPARE(a.Page_Asly->currentIndex(), 1);
            seen = a.L_C_Payer->text() + u'|' + a.L_C_Holder->text() + u'|' + a.L_C_NuVajh->text() + u'|' +
                   a.L_C_LastCsc->text() + u'|' + a.L_C_PrevState->text() + u'|' + a.L_C_Status->text();
            QTest::mouseDClick(a.L_C_LastCsc, Qt::LeftButton);
        });
        QVERIFY(ShowChequeStatus(nullptr, {.id = current(QStringLiteral("R6")).toLongLong(), .received = true}));
        const QString firstReceipt = text(QStringLiteral(
            "SELECT h.Nu_Vajh FROM dbo.Cheqe c JOIN dbo.H_Vajh h ON h.Id_Vajh = c.Vajh_Id WHERE c.Ch_No = 'R6' AND c.FS_AutoId = 0"));
        const QString doc = text(QStringLiteral("SELECT h.Nu_Csc FROM dbo.D_Csc d JOIN dbo.H_Csc h ON h.Id_Csc = d.CscId "
                                                "WHERE d.Ch_NewAutoId = %1").arg(current(QStringLiteral("R6"))));
        QVERIFY(!doc.isEmpty());
        // The document's kind is the list it was issued from: the cheques on hand.
        QCOMPARE(text(QStringLiteral("SELECT h.CscKind FROM dbo.H_Csc h WHERE h.Nu_Csc = %1").arg(doc)), QStringLiteral("3"));
        QCOMPARE(seen, QStringLiteral("آرش|بهرام|%1|%2|دريافتي موجود|واگذار شده").arg(firstReceipt, doc));
        QCOMPARE(opener.runs.size(), 1);
        QCOMPARE(opener.runs.value(0).formClass, QStringLiteral("TFViewCheqe"));

        // The receipt number: the editor replaced, not brought forward.
        script.Clear();
        script.Do([&](QDialog& d) { QTest::mouseDClick(static_cast<TFAlert&>(d).L_C_NuVajh, Qt::LeftButton); });
        ShowChequeStatus(nullptr, {.id = current(QStringLiteral("R6")).toLongLong(), .received = true});
        QCOMPARE(opener.runs.size(), 2);
        QCOMPARE(opener.runs.value(1).formClass, QStringLiteral("TFEditResidVajh"));
        QVERIFY(opener.runs.value(1).find == TFindKind::Replace);
        // The voucher number: the voucher window in its view opening, not without its right.
        qxtest::Kept<TAccessForms> voucherRight(UserAccess.FSanad);
        for (const TAccessForms right : {TAccessForms::NoAccess, TAccessForms::ReadOnly}) {
            UserAccess.FSanad = right;
            script.Clear();
            script.Do([&](QDialog& d) {
                QVERIFY(!static_cast<TFAlert&>(d).L_C_Sanad->text().isEmpty());
                QTest::mouseDClick(static_cast<TFAlert&>(d).L_C_Sanad, Qt::LeftButton);
                if (d.isVisible())
                    d.reject();
            });
            ShowChequeStatus(nullptr, {.id = current(QStringLiteral("R6")).toLongLong(), .received = true});
            QVERIFY(script.Unexpected().isEmpty());
        }
        QCOMPARE(opener.opened.size(), 1);
        QCOMPARE(opener.opened.value(0).formClass, QStringLiteral("TFSanad"));
        // Another year's cheque: nothing opens.
        script.Clear();
        script.Do([&](QDialog& d) {
            QTest::mouseDClick(static_cast<TFAlert&>(d).L_C_NuVajh, Qt::LeftButton);
            d.reject();
        });
        ShowChequeStatus(nullptr, {.id = current(QStringLiteral("R6")).toLongLong(), .received = true, .drillDowns = false});
        QCOMPARE(opener.runs.size(), 2);

        // A paid cheque drawn on the cash box's account.
        const QString p3 = current(QStringLiteral("P3"));
        exec(QStringLiteral("UPDATE dbo.Cheqe SET Ch_P_AccBank = '%1' WHERE Ch_AutoId = %2").arg(box, p3));
        const auto back = qScopeGuard(
            [&] { exec(QStringLiteral("UPDATE dbo.Cheqe SET Ch_P_AccBank = '%1' WHERE Ch_AutoId = %2").arg(bank, p3)); });
        script.Clear();
        script.Do([&](QDialog& d) {
            auto& a = static_cast<TFAlert&>(d);
            QCOMPARE(a.Page_Asly->currentIndex(), 5);
            seen = a.L_H_Bank->text() + u'|' + a.L_H_Jary->text() + u'|' + a.L_H_Receiver->text() + u'|' + a.L_H_Status->text();
            d.accept();
        });
        ShowChequeStatus(nullptr, {.id = p3.toLongLong(), .received = false});
        QCOMPARE(seen, QStringLiteral("%1||بهرام|پاس نشده")
                           .arg(text(QStringLiteral("SELECT ltrim(Acc_Name) FROM dbo.Accounting_Code WHERE Acc_Code = '%1'").arg(box))));
    }

    // The phone-book page: Enter moves through the fields to the search button; the typed
    // texts are bound (a quote is found as text); "توقف" gives nothing; the birthday window
    // across the turn of the year.
    void statusPopupPhoneBook()
    {
        RegisterAlertScreen();
        exec(QStringLiteral("INSERT INTO dbo.Telephone (Name, Tel_1, BierthDate) VALUES "
                            "('O''Brien', '021', '1990-01-03'), ('Obama', '022', '1990-12-20'), ('کاوه', '023', '1990-12-30')"));
        auto find = [&](const TPhoneBookFilter& f) {
            db::Query q(&w->co());
            q.SetSQL(QStringLiteral("SELECT string_agg(t.Name, ',' ORDER BY t.Name) AS n FROM dbo.Telephone t WHERE ") +
                     f.Condition(QStringLiteral("t")));
            f.Bind(q);
            q.Open();
            return q.FieldByName(u"n").AsString();
        };
        DialogScript script;
        script.Do([&](QDialog& d) {
            auto& a = static_cast<TFAlert&>(d);
            QCOMPARE(a.Page_Asly->currentIndex(), 3);
            QTRY_VERIFY(a.E_Name->hasFocus());
            QTest::keyClicks(a.E_Name, QStringLiteral("o'b"));
            QTest::keyClick(a.E_Name, Qt::Key_Return);
            QVERIFY(a.E_Mail->hasFocus());
            for (int i = 0; i < 4; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(a.B_Search->hasFocus());
            SaveScreenshot(d, QStringLiteral("alert_phone_book"));
            QTest::mouseClick(a.B_Search, Qt::LeftButton);
        });
        const std::optional<TPhoneBookFilter> f = AskPhoneBookFilter(nullptr);
        QVERIFY(f.has_value());
        QCOMPARE(find(*f), QStringLiteral("O'Brien"));
        script.Clear();
        script.Do([](QDialog& d) { QTest::mouseClick(static_cast<TFAlert&>(d).B_Stop, Qt::LeftButton); });
        QVERIFY(!AskPhoneBookFilter(nullptr).has_value());

        TPhoneBookFilter birthdays{.birthdayDays = 10, .today = QDate(2026, 12, 28)};
        QCOMPARE(find(birthdays), QStringLiteral("O'Brien,کاوه"));
        birthdays.today = QDate(2026, 12, 15);
        QCOMPARE(find(birthdays), QStringLiteral("Obama"));
        exec(QStringLiteral("DELETE FROM dbo.Telephone"));
    }
};

QX_TEST_CLASS(TstTreasuryReports)
#include "tst_treasury_reports.moc"
