// The paid cheques as a clerk works on them: the pass dialog against the bank's balance
// (one rial over refused, the balance itself accepted), a cheque without its bank, the
// proposed note with the screen's entry date; a pass and a take-back issued from the
// screen with their articles and the cheque-book leaf following the cheque; two passes the
// bank cannot cover together refused by the server (-6) with the banks' shortage list and
// the batch kept; the leaf put back by the document's cancellation and freed by the
// payment's; then the paid cheques report: its kinds and filters as a table of cases, the
// reset by Delete, the search, the status popup, the exports under the group's switch,
// the cheque-book leaves' opening, and the bank visibility applied by the server.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/UAlert.h"
#include "treasury/UCheqePardakhty.h"
#include "treasury/UCheqePardakhty_CSC.h"
#include "treasury/UChequeList.h"
#include "treasury/URepCHaqePardakhty.h"
#include "treasury/tests/ChequeStatusFixture.h"
#include "warehouse/documents/ULessMojodi.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace qxtest;
using namespace chequefixture;

namespace {

const QString kNotesPayable = QStringLiteral("3001000200001");
const QString kSuccessHead = QStringLiteral("تغييرات مورد نظر اعمال شد\rشماره رسيد تغيير وضعيت چکهاي دريافتي  = ");

QString solarIn(int days) { return DateToFarsiStr(sys::Clock::Today().addDays(days)); }

} // namespace

class TstCheqePardakhty : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    Kept<bool> ownVoucher_{&TCompanyOptions::SaveEachActionAtSelfSanad};
    Kept<TSelectTarafHesabFn> picker_{SelectTarafHesabPeer()};
    QString box, bank;
    int vajh = 0;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    static void click(QWidget* b) { QTest::mouseClick(b, Qt::LeftButton); }
    // The messages shown (the status dialog itself has no text).
    static QStringList said(const DialogScript& s)
    {
        QStringList t = s.Texts();
        t.removeAll(QString());
        return t;
    }

    // A payment to the party with one cheque per line on our bank, due in `days`: the
    // cheques' current rows.
    QStringList pay(const QList<QPair<QString, double>>& list, int days = 10, const QString& onBank = {})
    {
        db::Connection& co = w->co();
        const int doc = Call(co, QStringLiteral("New_TmpH_Pardakhte_Vajh;1"), {}).toInt();
        for (const auto& c : list)
            [&] {
                QCOMPARE(Call(co, QStringLiteral("N_TmpVajh_Record;1"),
                              {{"V_Id", doc}, {"V_kind", QStringLiteral("1")}, {"V_No", c.first}, {"V_Price", c.second},
                               {"V_Date", QDateTime(sys::Clock::Today().addDays(days), QTime(0, 0))}, {"Se_Acc", kNotesPayable},
                               {"Dt_Acc", kParty}, {"Ch_P_AccBank", onBank.isEmpty() ? bank : onBank}})
                             .toInt(),
                         1);
            }();
        co.ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kParty).arg(doc));
        const int issued = Call(co, QStringLiteral("Sodore_vajh_Pardakhtee;1"), {{"TmpId", doc}, {"Nu_Vajh", ++vajh}, {"Sg_Nu_Sanad", 0}}).toInt();
        [&] { QCOMPARE(issued, 1); }();
        QStringList ids;
        for (const auto& c : list)
            ids << current(c.first);
        return ids;
    }
    // Money into an account by a cash receipt.
    void fill(const QString& acc, double price)
    {
        db::Connection& co = w->co();
        const int doc = Call(co, QStringLiteral("New_TmpH_Daryaft_Vajh;1"), {}).toInt();
        QCOMPARE(Call(co, QStringLiteral("N_TmpVajh_Record;1"),
                      {{"V_Id", doc}, {"V_kind", QStringLiteral("0")}, {"V_Price", price}, {"Se_Acc", kParty}, {"Dt_Acc", acc}})
                     .toInt(),
                 1);
        co.ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kParty).arg(doc));
        QCOMPARE(Call(co, QStringLiteral("Sodore_vajh_Daryaftee;1"), {{"TmpId", doc}, {"Nu_Vajh", ++vajh}, {"Sg_Nu_Sanad", 0}}).toInt(), 1);
    }
    // Money out of an account by a cash payment.
    void drain(const QString& acc, double price)
    {
        db::Connection& co = w->co();
        const int doc = Call(co, QStringLiteral("New_TmpH_Pardakhte_Vajh;1"), {}).toInt();
        QCOMPARE(Call(co, QStringLiteral("N_TmpVajh_Record;1"),
                      {{"V_Id", doc}, {"V_kind", QStringLiteral("0")}, {"V_Price", price}, {"Se_Acc", acc}, {"Dt_Acc", kParty}})
                     .toInt(),
                 1);
        co.ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kParty).arg(doc));
        QCOMPARE(Call(co, QStringLiteral("Sodore_vajh_Pardakhtee;1"), {{"TmpId", doc}, {"Nu_Vajh", ++vajh}, {"Sg_Nu_Sanad", 0}}).toInt(), 1);
    }
    QString balance(const QString& acc)
    {
        return text(QStringLiteral("SELECT (Bedeh - Bestan)::numeric(19,0) FROM dbo.Accounting_Code WHERE Acc_Code = '%1'").arg(acc));
    }
    // Brings the bank's balance to exactly `amount`.
    void bankHolds(double amount)
    {
        const double now = balance(bank).toDouble();
        if (amount > now)
            fill(bank, amount - now);
        else if (amount < now)
            drain(bank, now - amount);
        QCOMPARE(balance(bank).toDouble(), amount);
    }
    QString current(const QString& no)
    {
        return text(QStringLiteral("SELECT Ch_AutoId FROM dbo.Cheqe WHERE Ch_No = '%1' AND Ch_IsLastStatus").arg(no));
    }
    // The leaf of the number: "UseStatuse/LastStatuse/its row is the cheque's current one".
    QString leaf(const QString& no)
    {
        return text(QStringLiteral("SELECT l.UseStatuse || '/' || l.LastStatuse || '/' || coalesce((l.CheqeLastAutoId = "
                                   "(SELECT c.Ch_AutoId FROM dbo.Cheqe c WHERE c.Ch_No = l.SerialForm AND c.Ch_IsLastStatus))::text, 'none') "
                                   "FROM dbo.D_DCheqe l WHERE l.SerialForm = '%1'").arg(no));
    }
    void book(const QString& serials)
    {
        QCOMPARE(Call(w->co(), QStringLiteral("New_DasteCheqe;1"),
                      {{"Bank_ID", QStringLiteral("1001")}, {"DCheqeSerial_ID", serials.section(u'&', 1, 1)},
                       {"PageNum", serials.count(u'&')}, {"StrSerial", serials}})
                     .toInt(),
                 1);
    }
    int rowOf(const db::DataSet& ds, const QString& field, const QString& no)
    {
        for (int r = 0; r < ds.RecordCount(); ++r)
            if (ds.ViewValue(r, ds.FieldByName(field).Index()).toString().trimmed() == no)
                return r;
        return -1;
    }
    // The new state on the cheque's row, "حالت جديد" being the grid's second column.
    static void pick(TFCheqePardakhty& f, const QString& no, int item) { PickChequeState(f.Grid, f.MsList, no, 1, item); }
    // The dialog's answer: its note and proposal looked at, then OK clicked.
    static DialogScript::Action confirm(QString* note = nullptr)
    {
        return [note](QDialog& d0) {
            QApplication::processEvents();
            auto& d = static_cast<TFCheqePardakhty_CSC&>(d0);
            if (note)
                *note = d.EdDesc->text();
            QTest::mouseClick(d.BOk, Qt::LeftButton);
            if (d.isVisible())
                QTest::mouseClick(d.BCancel, Qt::LeftButton);
        };
    }
    std::unique_ptr<TFCheqePardakhty> open()
    {
        auto f = std::make_unique<TFCheqePardakhty>();
        f->resize(1100, 640);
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
    std::unique_ptr<TFRepCHaqePardakhty> report()
    {
        auto f = std::make_unique<TFRepCHaqePardakhty>();
        f->show();
        [&] { QVERIFY(QTest::qWaitForWindowExposed(f.get())); }();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    static QStringList numbers(const db::DataSet& ds)
    {
        QStringList out;
        for (int r = 0; r < ds.RecordCount(); ++r)
            out << ds.ViewValue(r, ds.FieldByName(u"CH_NO").Index()).toString().trimmed();
        out.sort();
        return out;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("cheqepardakhty"));
        w->LoggedIn(QStringLiteral("5001"), {"F_P_Cheqe", "FR_P_Cheqe"});
        w->dm0.ThisYearIsActive = true;
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        const TAccounts a = SetUp(*w);
        box = a.box;
        bank = a.bank;
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, true);
        SetCompanyOption(&TCompanyOptions::Acc_Bedeh, QStringLiteral("10020001"));
        RegisterIssueShortageList();
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpHCsc"));
    }

    // The pass against the balance read when the dialog opens: one rial over refused with
    // its text, the balance itself accepted; the note proposed with the screen's entry
    // date and the bank's name; a take-back proposes the account the payment credited.
    void passDialog()
    {
        const QStringList ids = pay({{QStringLiteral("D1"), 1000001}, {QStringLiteral("D2"), 1000000}});
        bankHolds(1000000);
        auto f = open();
        f->EdDate->SetDate(solarIn(-1));
        const struct {
            const char* no;
            int item;
            QString refusal;
        } cases[] = {{"D1", 1, kMsgCscBankShort}, {"D2", 1, QString()}, {"D1", 2, QString()}};
        for (const auto& c : cases) {
            DialogScript script;
            QString note;
            script.Do(confirm(&note));
            if (!c.refusal.isEmpty())
                script.Answer(mrOk);
            pick(*f, QString::fromLatin1(c.no), c.item);
            QVERIFY2(said(script) == (c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal}), qPrintable(script.Texts().join(u'|')));
            QVERIFY2(note.endsWith(QStringLiteral(" در (") + solarIn(-1) + QStringLiteral(")")), qPrintable(note));
            QVERIFY2(note.contains(c.item == 1 ? QStringLiteral("از بانک ملت") : QStringLiteral("از طرف آرش")), qPrintable(note));
            const QString staged = text(QStringLiteral("SELECT coalesce(max(New_Status || ':' || Ch_DtAccCode), '-') FROM dbo.TmpDCsc "
                                                       "WHERE CscID = %1 AND ch_AutoId = %2")
                                            .arg(f->Batch.TempId())
                                            .arg(current(QString::fromLatin1(c.no))));
            QCOMPARE(staged, !c.refusal.isEmpty() ? QStringLiteral("-")
                             : c.item == 1         ? QStringLiteral("8:") + bank
                                                   : QStringLiteral("9:") + kParty);
        }
        QCOMPARE(f->Grid->ChoiceTexts(QStringLiteral("NewState")), (QStringList{"بدون تغيير", "پاس کردن چک", "عودت کردن چک به ما"}));
        SaveScreenshot(*f, QStringLiteral("cheqe_pardakhty_staged"));
    }

    // A paid cheque without its bank: the pass dialog opens with an empty note, and OK
    // after a note is typed names the missing target.
    void passWithoutBank()
    {
        pay({{QStringLiteral("NB1"), 5000}});
        exec(QStringLiteral("UPDATE dbo.Cheqe SET Ch_P_AccBank = NULL WHERE Ch_No = 'NB1'"));
        auto f = open();
        DialogScript script;
        QString note = QStringLiteral("x");
        script.Do([&](QDialog& d0) {
            QApplication::processEvents();
            auto& d = static_cast<TFCheqePardakhty_CSC&>(d0);
            note = d.EdDesc->text();
            d.EdDesc->insert(QStringLiteral("پاس"));
            QTest::keyClick(d.EdDesc, Qt::Key_Return);
            QVERIFY(d.isVisible());
            QTest::mouseClick(d.BCancel, Qt::LeftButton);
        });
        script.Answer(mrOk);
        pick(*f, QStringLiteral("NB1"), 1);
        QCOMPARE(note, QString());
        QCOMPARE(said(script), QStringList{kMsgCscNoTarget});
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("0"));
        exec(QStringLiteral("DELETE FROM dbo.Cheqe WHERE Ch_No = 'NB1'"));
    }

    // A pass and a take-back issued from the screen with Ctrl+S: the pass Dr the notes-
    // payable leaf / Cr the bank, its leaf following the new row ('8'); the take-back of a
    // cheque paid on the party's debtor account credits that account; the leaf of a cheque
    // still paid shows '7' with its row. Cancelling the document puts the leaf back.
    void passAndTakeBack()
    {
        book(QStringLiteral("&L1&L2&L3"));
        pay({{QStringLiteral("L1"), 300000}, {QStringLiteral("L2"), 200000}});
        pay({{QStringLiteral("L3"), 100000}});
        QCOMPARE(leaf(QStringLiteral("L1")), QStringLiteral("1/7/true"));
        bankHolds(1500000);
        auto f = open();
        DialogScript script;
        script.Do(confirm());
        pick(*f, QStringLiteral("L1"), 1);
        script.Do(confirm());
        pick(*f, QStringLiteral("L2"), 2);
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("2"));
        script.Clear();
        script.Answer(mrOk);
        press(*f, f->Grid, QKeySequence(Qt::CTRL | Qt::Key_S));
        QVERIFY2(script.Texts().size() == 1 && script.Texts().first().startsWith(kSuccessHead), qPrintable(script.Texts().join(u'|')));
        const QString nu = text(QStringLiteral("SELECT max(Nu_Csc) FROM dbo.H_Csc"));
        QCOMPARE(text(QStringLiteral("SELECT CscKind FROM dbo.H_Csc WHERE Nu_Csc = %1").arg(nu)), QStringLiteral("5"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(s.Acc_Code || ':' || s.BEDEH::numeric(19,0) || ':' || s.BESTAN::numeric(19,0), ' ' "
                                     "ORDER BY s.ID) FROM dbo.H_Csc h JOIN dbo.Sanad s ON s.Act_Code = h.IdLinkNumber WHERE h.Nu_Csc = %1")
                          .arg(nu)),
                 QStringLiteral("%1:300000:0 %2:0:300000 %1:200000:0 %3:0:200000").arg(kNotesPayable, bank, kParty));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Ch_No || ':' || Ch_Status, ' ' ORDER BY Ch_No) FROM dbo.Cheqe "
                                     "WHERE Ch_IsLastStatus AND Ch_No LIKE 'L_'")),
                 QStringLiteral("L1:8 L2:9 L3:7"));
        QCOMPARE(leaf(QStringLiteral("L1")), QStringLiteral("1/8/true"));
        QCOMPARE(leaf(QStringLiteral("L2")), QStringLiteral("1/9/true"));
        QCOMPARE(leaf(QStringLiteral("L3")), QStringLiteral("1/7/true"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo._CheckChequeHolders()")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo._CheckDocumentArticles()")), QStringLiteral("0"));
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("0"));
        QCOMPARE(rowOf(f->MsList, QStringLiteral("Ch_No"), QStringLiteral("L1")), -1);

        // The document cancelled: both cheques back in state 7 on their earlier rows, the
        // leaves with them, the articles gone.
        QCOMPARE(Call(w->co(), QStringLiteral("Del_Csc;1"), {{"NuCSC", nu.toInt()}}).toInt(), 1);
        QCOMPARE(leaf(QStringLiteral("L1")), QStringLiteral("1/7/true"));
        QCOMPARE(leaf(QStringLiteral("L2")), QStringLiteral("1/7/true"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Sanad s JOIN dbo.H_Csc h ON h.IdLinkNumber = s.Act_Code WHERE h.Nu_Csc = %1")
                          .arg(nu)),
                 QStringLiteral("0"));
        // The payment cancelled: its leaves free again.
        const QString payment = text(QStringLiteral("SELECT v.Nu_Vajh FROM dbo.H_Vajh v JOIN dbo.Cheqe c ON c.Vajh_Id = v.Id_Vajh "
                                                    "WHERE c.Ch_No = 'L3'"));
        QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.Del_P_Vajh(%1)").arg(payment)), QStringLiteral("1"));
        QCOMPARE(leaf(QStringLiteral("L3")), QStringLiteral("0/0/none"));
    }

    // Two passes of 600,000 on a bank holding 1,000,000, each accepted by the dialog, are
    // refused together by the server: its text, the question, the shortage list of the one
    // bank short by 200,000 under its caption; the batch stays staged.
    void bankShortage()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpDCsc"));
        pay({{QStringLiteral("S1"), 600000}, {QStringLiteral("S2"), 600000}});
        bankHolds(1000000);
        auto f = open();
        DialogScript script;
        script.Do(confirm());
        pick(*f, QStringLiteral("S1"), 1);
        script.Do(confirm());
        pick(*f, QStringLiteral("S2"), 1);
        const int documents = text(QStringLiteral("SELECT count(*) FROM dbo.H_Csc")).toInt();
        QString title, shortage;
        int rows = -1;
        script.Clear();
        script.Answer(mrOk).Answer(mrYes).Do([&](QDialog& d) {
            auto& l = static_cast<TFLessMojodi&>(d);
            title = l.windowTitle();
            rows = l.Ms_LessBank_Mojodi.RecordCount();
            shortage = l.Ms_LessBank_Mojodi.FieldByName(u"B_Kasry").AsString();
            d.done(mrOk);
        });
        press(*f, f->Grid, QKeySequence(Qt::CTRL | Qt::Key_S));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(said(script).mid(0, 2), (QStringList{QStringLiteral("جمع وجه چکهاي انتخاب شده براي صدور بيشتر از موجودي بانک ميباشد"),
                                                          kMsgCscAskBankShortage}));
        QCOMPARE(title, kMsgCscShortCaption);
        QCOMPARE(rows, 1);
        QCOMPARE(shortage.toDouble(), 200000.0);
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("2"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Csc")).toInt(), documents);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->Grid));
    }

    // The receiver filter through the picker on the debtors heading (sellers), the amount
    // and the due dates as bound conditions; the notice's opening by TaTarikh and the
    // range routine.
    void filters()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpDCsc"));
        pay({{QStringLiteral("F1"), 11000}}, 3);
        pay({{QStringLiteral("F2"), 12000}}, 40);
        auto f = open();
        TSelectTarafHesabOpen asked;
        SelectTarafHesabPeer() = [&](QWidget*, const TSelectTarafHesabOpen& o) -> std::optional<TTarafHesabValue> {
            asked = o;
            TTarafHesabValue v;
            v.TH_SelectedKind = SK_GuyCode;
            v.TH_Name = QStringLiteral("آرش");
            v.TH_Dem_AccCode = kPayee;
            return v;
        };
        press(*f, f->Grid, QKeySequence(Qt::CTRL | Qt::Key_F3));
        QCOMPARE(asked.demandCode, QStringLiteral("10020001"));
        QCOMPARE(asked.kindIndex, 1);
        QCOMPARE(f->MsList.RecordCount(), 0);   // nothing paid to the seller
        SelectTarafHesabPeer() = [](QWidget*, const TSelectTarafHesabOpen&) -> std::optional<TTarafHesabValue> { return std::nullopt; };
        click(f->BReceiver);
        QVERIFY(f->LReceiver->text().isEmpty());
        f->EdPrice->setText(QStringLiteral("12000"));
        QTest::keyClick(f->EdPrice, Qt::Key_Return);
        QCOMPARE(f->MsList.RecordCount(), 1);
        f->EdPrice->clear();
        QVERIFY(f->setProperty("TaTarikh", solarIn(5)));
        QVERIFY(QMetaObject::invokeMethod(f.get(), "dxButton6Click"));
        QVERIFY(rowOf(f->MsList, QStringLiteral("Ch_No"), QStringLiteral("F1")) >= 0);
        QCOMPARE(rowOf(f->MsList, QStringLiteral("Ch_No"), QStringLiteral("F2")), -1);
        DialogScript script;
        script.Answer(mrOk);
        f->EdSearch->setText(QStringLiteral("F9"));
        QTest::keyClick(f->EdSearch, Qt::Key_Return);
        QCOMPARE(script.Texts(), QStringList{kMsgCscNotFound});
        f->EdSearch->setText(QStringLiteral("F1"));
        QTest::keyClick(f->EdSearch, Qt::Key_Return);
        QCOMPARE(f->MsList.FieldByName(u"Ch_No").AsString(), QStringLiteral("F1"));
        QVERIFY(f->EdSearch->text().isEmpty());
    }

    // The report over the paid cheques of the screens above: each kind by its key, the
    // filters as a table of cases, the date checks, the reset by Delete in a text box.
    void reportFilters()
    {
        auto f = report();
        const QStringList all = numbers(f->MsList);
        QVERIFY2(all.contains(QStringLiteral("L1")) && all.contains(QStringLiteral("D2")), qPrintable(all.join(u',')));
        const struct {
            int key;
            int state;
        } kinds[] = {{Qt::Key_2, 7}, {Qt::Key_3, 8}, {Qt::Key_4, 9}, {Qt::Key_1, -1}};
        for (const auto& k : kinds) {
            press(*f, f->cxTextEdit1, QKeySequence(Qt::CTRL | k.key));
            const QString expected = text(QStringLiteral("SELECT count(*) FROM dbo.Cheqe WHERE Ch_Type = '1' AND Ch_IsLastStatus AND %1")
                                              .arg(k.state < 0 ? QStringLiteral("Ch_Status IN (7, 8, 9)")
                                                               : QStringLiteral("Ch_Status = %1").arg(k.state)));
            QCOMPARE(QString::number(f->MsList.RecordCount()), expected);
        }
        QCOMPARE(f->Grid->SummaryValue(QStringLiteral("CH_NO")).toLongLong(), qint64(all.size()));

        const struct {
            const char* name;
            QString from, to, price;
            int compare;   // RgCompare: 0 equal, 1 greater, 2 less
            QString refusal;
            QString sql;   // the rows expected (empty: the earlier rows kept)
        } cases[] = {
            {"no dates", kRpcNoDate, kRpcNoDate, {}, 0, {}, QStringLiteral("true")},
            {"due up to 5 days", kRpcNoDate, solarIn(5), {}, 0, {}, QStringLiteral("Ch_Date <= current_date + 5")},
            {"equal dates", solarIn(3), solarIn(3), {}, 0, {}, QStringLiteral("Ch_Date::date = current_date + 3")},
            {"to before from", solarIn(5), solarIn(3), {}, 0, kMsgRpcToBeforeFrom, {}},
            {"bad from", QStringLiteral("1403/13/01"), kRpcNoDate, {}, 0, kMsgRpcBadFrom, {}},
            {"amount equal", kRpcNoDate, kRpcNoDate, QStringLiteral("600000"), 0, {}, QStringLiteral("Ch_Price = 600000")},
            {"amount greater", kRpcNoDate, kRpcNoDate, QStringLiteral("600000"), 1, {}, QStringLiteral("Ch_Price > 600000")},
            {"amount less", kRpcNoDate, kRpcNoDate, QStringLiteral("600000"), 2, {}, QStringLiteral("Ch_Price < 600000")},
        };
        for (const auto& c : cases) {
            f->EdFrom->SetDate(c.from);
            f->EdTo->SetDate(c.to);
            f->EdPrice->setText(c.price);
            f->RgCompare->SetItemIndex(c.compare);
            const QStringList before = numbers(f->MsList);
            DialogScript script;
            if (!c.refusal.isEmpty())
                script.Answer(mrOk);
            click(f->BCompute);
            QCOMPARE(script.Texts(), c.refusal.isEmpty() ? QStringList() : QStringList{c.refusal});
            if (c.sql.isEmpty()) {
                QCOMPARE(numbers(f->MsList), before);
                continue;
            }
            QStringList expected = text(QStringLiteral("SELECT string_agg(btrim(Ch_No), ',') FROM dbo.Cheqe WHERE Ch_Type = '1' "
                                                       "AND Ch_IsLastStatus AND Ch_Status IN (7, 8, 9) AND %1").arg(c.sql))
                                       .split(u',', Qt::SkipEmptyParts);
            expected.sort();
            QVERIFY2(numbers(f->MsList) == expected, c.name);
        }
        // The bank drop-down offers our bank; its filter and the payee's.
        QVERIFY(f->LkBank->SetKeyValue(bank));
        f->EdPrice->clear();
        click(f->BCompute);
        QCOMPARE(numbers(f->MsList), all);
        const QVariantMap args = f->Arguments();
        QCOMPARE(args.value(QStringLiteral("BankCode")).toString(), bank);
        QVERIFY(args.value(QStringLiteral("AzDAte")).isNull() && args.value(QStringLiteral("Ch_Price_Money")).isNull());

        // Delete while typing resets every filter; the rows stay until the next computation.
        f->cxTextEdit1->setFocus();
        QTest::keyClicks(f->cxTextEdit1, QStringLiteral("L"));
        f->RgKind->SetItemIndex(2);
        click(f->BCompute);
        const QStringList passed = numbers(f->MsList);
        QTest::keyClick(f->EdPrice, Qt::Key_Delete);
        QCOMPARE(f->RgKind->ItemIndex(), 0);
        QVERIFY(!f->LkBank->HasChoice() && f->cxTextEdit1->text().isEmpty() && f->EdFrom->text() == kRpcNoDate);
        QVERIFY(f->TEST_MOD);
        QCOMPARE(numbers(f->MsList), passed);
        SaveScreenshot(*f, QStringLiteral("rep_cheqe_pardakhty"));
        // The print after the reset computes first and prints every paid cheque through
        // group "P_CHeqe" (the template reads an amount of 0 as none).
        TPrintCatch print;
        DialogScript script;
        script.Do(print.Preview(QStringLiteral("rep_cheqe_pardakhty.pdf")));
        press(*f, f->cxTextEdit1, QKeySequence(Qt::CTRL | Qt::Key_P));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(numbers(f->MsList), all);
        QVERIFY(!f->TEST_MOD);
        for (const QString& no : all)
            QVERIFY2(print.printed.contains(no), qPrintable(no + u' ' + print.printed));
        // With a kind and an amount the print shows the rows the list shows.
        f->RgKind->SetItemIndex(1);
        f->EdPrice->setText(QStringLiteral("600000"));
        click(f->BCompute);
        const QStringList passed300 = numbers(f->MsList);
        QCOMPARE(passed300, (QStringList{"S1", "S2"}));
        TPrintCatch second;
        DialogScript script2;
        script2.Do(second.Preview(QStringLiteral("rep_cheqe_pardakhty_filtered.pdf")));
        f->Print();
        for (const QString& no : all)
            QVERIFY2(second.printed.contains(no) == passed300.contains(no), qPrintable(no + u' ' + second.printed));
    }

    // The search by number from the first row, then onward to the "other" text; F6 shows
    // the status popup's paid page; the leaves' opening for a number not listed; the
    // exports refused without the switch and writing no file.
    void reportSearchStatusExport()
    {
        auto f = report();
        DialogScript script;
        f->cxTextEdit1->setText(QStringLiteral("L"));
        QTest::keyClick(f->cxTextEdit1, Qt::Key_Return);
        QVERIFY(f->MsList.FieldByName(u"CH_NO").AsString().startsWith(u'L'));
        int found = 1;
        while (script.Texts().isEmpty() && found < 10) {
            script.Answer(mrOk);
            click(f->BSearch);
            if (script.Texts().isEmpty())
                ++found;
        }
        QCOMPARE(QString::number(found), text(QStringLiteral("SELECT count(*) FROM dbo.Cheqe WHERE Ch_Type = '1' AND Ch_IsLastStatus "
                                                             "AND Ch_No LIKE 'L%'")));
        QCOMPARE(script.Texts(), QStringList{kMsgRpcNotFoundAgain});

        script.Clear();
        const QString no = f->MsList.FieldByName(u"CH_NO").AsString();
        QString shown, state;
        script.Do([&](QDialog& d) {
            auto& a = static_cast<TFAlert&>(d);
            shown = a.Page_Asly->currentWidget()->objectName() + u'/' + a.L_H_No->text() + u'/' + a.L_H_Bank->text();
            state = a.L_H_Status->text();
            d.done(mrOk);
        });
        press(*f, f->Grid, QKeySequence(Qt::Key_F6));
        QCOMPARE(shown, QStringLiteral("TAB_Havale/%1/ملت").arg(no));
        QVERIFY(!state.isEmpty());

        // The leaves' contract: the serial, the compute, the search.
        script.Clear();
        script.Answer(mrOk);
        f->cxTextEdit1->setText(QStringLiteral("ZZ404"));
        QVERIFY(QMetaObject::invokeMethod(f.get(), "dxButton3Click"));
        QVERIFY(QMetaObject::invokeMethod(f.get(), "SpeedButton1Click"));
        QCOMPARE(script.Texts(), QStringList{kMsgRpcNotFound});

        // Without the export switch every export is refused and nothing is written.
        Kept<quint8> flags(GroupWorkFlags);
        GroupWorkFlags = 0;
        QTemporaryDir dir;
        for (const grid::ExportFormat fmt : {grid::ExportFormat::Excel, grid::ExportFormat::Html, grid::ExportFormat::Text,
                                             grid::ExportFormat::Xml}) {
            script.Clear();
            script.Answer(mrOk);
            f->Export(fmt);
            QCOMPARE(script.Texts().size(), 1);
            QVERIFY(script.Texts().first().startsWith(QStringLiteral("کاربر محترم")));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 0);
    }

    // The server applies the user's bank visibility: a bank outside the user's list is not
    // listed (nor offered by the drop-down's query).
    void reportBankVisibility()
    {
        const QString other = text(QStringLiteral("SELECT dbo.New_Bank('1002', 'صادرات', 'شعبه', '456')"));
        QCOMPARE(other, QStringLiteral("1"));
        const QString otherAcc = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1002'"));
        pay({{QStringLiteral("V2"), 7000}}, 10, otherAcc);
        auto clerk = w->UserSession(QStringLiteral("5301"), {QStringLiteral("301304")});
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Users SET Vi_Bank = '1001' WHERE User_code = '5301'"));
        const auto listed = [&](db::Connection& c) {
            return c.ExecScalar(QStringLiteral("SELECT coalesce(string_agg(btrim(CH_NO), ',' ORDER BY CH_NO), '') FROM dbo.Rep_PCHeqe() "
                                               "WHERE CH_NO IN ('V2', 'L1')"))
                .toString();
        };
        QCOMPARE(listed(*clerk), QStringLiteral("L1"));
        QCOMPARE(listed(w->co()), QStringLiteral("L1,V2"));
        Kept<QString> vis(&TSession::VisBank);
        SetSessionValue(&TSession::VisBank, QStringLiteral("1001"));
        auto f = report();
        QVERIFY(!f->LkBank->SetKeyValue(otherAcc));
        QVERIFY(f->LkBank->SetKeyValue(bank));
    }
};

QX_TEST_CLASS(TstCheqePardakhty)
#include "tst_cheqe_pardakhty.moc"
