// Cheques in collection as a clerk works on them: three cheques handed to the bank with one
// form number (the city centre and a provincial town) and issued as one document of kind 1
// with their collection rows and articles; then on the in-collection screen one collected
// with a charge, one bounced by the bank onto its first payer, one taken back to the single
// received-notes account, refused with -6 while the bank-services heading is missing and
// issued once it is set; the documents cancelled in the browser's order; two clerks acting
// on one cheque; a collection line the server refuses; and the collection status dialog's
// cases as a table.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "treasury/UChequeList.h"
#include "treasury/UInFlowAction.h"
#include "treasury/UInFlow_CSC.h"
#include "treasury/USetInFlowCheqe.h"
#include "treasury/tests/ChequeStatusFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace qxtest;
using namespace chequefixture;

namespace {

// The message continues with the issued document's number, which differs from run to run, so the
// tests match this part with startsWith and not the whole text.
const QString kSuccessHead = QStringLiteral("تغييرات مورد نظر اعمال شد\rشماره رسيد تغيير وضعيت چکهاي دريافتي  = ");
QString today() { return DateToFarsiStr(sys::Clock::Today()); }

// The collection status dialog's answer: the action runs once the dialog has come up.
DialogScript::Action onDialog(std::function<void(TFInFlow_CSC&)> act)
{
    // The action is copied into the step and runs later, inside the dialog, so whatever a test
    // captures by reference must live until the pick has returned. Pending events are handled
    // first so that the action finds the dialog settled. The cast is unchecked: a step made here
    // must meet a TFInFlow_CSC and no other dialog.
    return [act](QDialog& d) {
        QApplication::processEvents();
        act(static_cast<TFInFlow_CSC&>(d));
    };
}
void chooseBank(TFInFlow_CSC& d, const QString& code = QStringLiteral("1001"))
{
    // The key is set before the signal goes out, so whatever listens to Chosen reads the new bank.
    // Emitting it by hand takes the place of a clerk's click in the popup.
    d.LkBank->SetKeyValue(code);
    emit d.LkBank->Chosen();
}
void ok(TFInFlow_CSC& d) { QTest::mouseClick(d.BOk, Qt::LeftButton); }

} // namespace

// One company database serves the whole class, and Qt Test runs the slots in the order they are
// declared. collection has to stay first: it expects receipt number 701 and compares the whole
// InFlow table, so a cheque received or put in before it would break its expected texts. Later
// tests count relative to what earlier ones left behind.
class TstInFlow : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    Kept<bool> ownVoucher_{&TCompanyOptions::SaveEachActionAtSelfSanad};
    Kept<QString> visBank_{&TSession::VisBank};
    // Account codes made by SetUp, read once in initTestCase and used to build the expected
    // articles and statuses.
    QString bank, inflow;
    // Running counter behind the receipt numbers, not reset between tests. dialogCases also draws
    // cheque numbers from it, so no number comes up twice, though the sequence has gaps.
    int vajh = 0;

    // A null result becomes an empty string, which the tests rely on where an aggregate runs over
    // no rows.
    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    // The messages shown, the collection status dialog left out.
    static QStringList said(const DialogScript& s)
    {
        // Messages are listed in the order they appeared since the script was last cleared, so
        // comparing the whole list checks their order and that no extra one came up.
        QStringList t;
        for (const DialogScript::Shown& d : s.ShownDialogs())
            if (d.className != QLatin1String("TFInFlow_CSC") && !d.text.isEmpty())
                t << d.text;
        return t;
    }
    // A receipt from the payer with one cheque due in ten days.
    void receive(const QString& no, double price)
    {
        // Works in the server's own steps: a temporary receipt, one cheque line in it, the payer
        // on its head, then the issue. Both checked calls answer 1 on success. A failed QCOMPARE
        // returns from this helper alone; it is recorded as a failure, but the calling test goes
        // on.
        db::Connection& co = w->co();
        const int doc = Call(co, QStringLiteral("New_TmpH_Daryaft_Vajh;1"), {}).toInt();
        QCOMPARE(Call(co, QStringLiteral("N_TmpVajh_Record;1"),
                      {{"V_Id", doc}, {"V_kind", QStringLiteral("1")}, {"V_No", no}, {"V_Price", price},
                       {"V_Date", QDateTime(sys::Clock::Today().addDays(10), QTime(0, 0))}, {"Se_Acc", kParty},
                       {"Dt_Acc", kNotesLeaf}, {"Ch_Jary", QStringLiteral("4455")}, {"Ch_Place", QStringLiteral("ملت")}})
                     .toInt(),
                 1);
        co.ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' WHERE Id_Vajh = %2").arg(kParty).arg(doc));
        // The counter is raised before 700 is added, so the first receipt of the run is 1 + 700 =
        // 701, the number collection looks for in the list.
        QCOMPARE(Call(co, QStringLiteral("Sodore_vajh_Daryaftee;1"), {{"TmpId", doc}, {"Nu_Vajh", ++vajh + 700}, {"Sg_Nu_Sanad", 0}})
                     .toInt(),
                 1);
    }
    template <class F>
    std::unique_ptr<F> open()
    {
        auto f = std::make_unique<F>();
        f->resize(1100, 660);
        f->show();
        // QVERIFY expands to a bare return, which does not compile in a function that returns a
        // value, so the check sits in a void lambda. The same holds for the checks in putIn.
        [&] { QVERIFY(QTest::qWaitForWindowExposed(f.get())); }();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    static void press(QWidget& f, QWidget* at, const QKeySequence& keys)
    {
        // Activation and focus come first because shortcuts are matched against the active window
        // and the focused widget; without them the keys could have no effect.
        QApplication::setActiveWindow(&f);
        at->setFocus();
        QTest::keySequence(at, keys);
    }
    // Puts the cheques in collection at bank 1001 with form number 55, the first in the
    // city centre and the others in a provincial town, and issues them: the document number.
    QString putIn(const QStringList& nos, const QString& bankCode = QStringLiteral("1001"))
    {
        // Each cheque gets its dialog step queued before the pick that opens the dialog, since the
        // pick returns after the dialog has been answered. The batch is then issued with Ctrl+S.
        auto f = open<TFSetInFlowCheqe>();
        DialogScript script;
        for (int k = 0; k < nos.size(); ++k) {
            script.Do(onDialog([k, bankCode](TFInFlow_CSC& d) {
                chooseBank(d, bankCode);
                d.EdFormNo->setText(QStringLiteral("55"));
                // Index 0 is stored as Ch_Place false and index 1 as true, so three cheques read
                // false, true, true in inflowRows.
                d.RgPlace->SetItemIndex(k == 0 ? 0 : 1);
                ok(d);
            }));
            PickChequeState(f->Grid, f->MsList, nos[k], 1, 1);
        }
        [&] { QCOMPARE(f->Batch.LCount->text(), QString::number(nos.size())); }();
        // Clearing drops the dialogs recorded while picking, so said() below starts with the
        // message of the issue.
        script.Clear();
        script.Answer(mrOk);
        press(*f, f->Grid, QKeySequence(Qt::CTRL | Qt::Key_S));
        [&] { QVERIFY2(said(script).value(0).startsWith(kSuccessHead), qPrintable(said(script).join(u'|'))); }();
        // Takes the highest number as the document just issued, which holds while document numbers
        // rise and nothing else issues in between.
        return text(QStringLiteral("SELECT max(Nu_Csc) FROM dbo.H_Csc"));
    }
    QString inflowRows()
    {
        // One word for each collection row, ordered by cheque number: number, action type, form
        // number, place, charge, and whether an action article is linked. C1:3/55/false/50000/true
        // is C1 with type 3, form 55, place false, a charge of 50000 and a link. The query has no
        // filter, so it covers the rows of all tests so far.
        return text(QStringLiteral("SELECT string_agg(c.Ch_No || ':' || i.ActionType || '/' || coalesce(i.IF_NuResid, '-') || '/' || "
                                   "i.Ch_Place || '/' || coalesce(i.ActionExpense, 0)::numeric(19,0) || '/' || (i.Action_S_A_Num IS NOT NULL), "
                                   "' ' ORDER BY c.Ch_No) FROM dbo.InFlow i JOIN dbo.Cheqe c ON c.Ch_AutoId = i.Ch_AutoId"));
    }
    QString articles(const QString& nu)
    {
        // One word for each article in ID order, as account:BEDEH:BESTAN, so 100000 moved between
        // two accounts reads as A:100000:0 B:0:100000. The document reaches its articles through
        // IdLinkNumber, not through its number.
        return text(QStringLiteral("SELECT coalesce(string_agg(s.Acc_Code || ':' || s.BEDEH::numeric(19,0) || ':' || "
                                   "s.BESTAN::numeric(19,0), ' ' ORDER BY s.ID), '') "
                                   "FROM dbo.H_Csc h JOIN dbo.Sanad s ON s.Act_Code = h.IdLinkNumber WHERE h.Nu_Csc = %1").arg(nu));
    }
    // Number of rows the server's check function returns; the tests expect 0 after putting in,
    // after the actions and after the cancellations.
    QString holders() { return text(QStringLiteral("SELECT count(*) FROM dbo._CheckChequeHolders()")); }

private slots:
    void initTestCase()
    {
        // The world must exist before the login, the session values and SetUp, which all work on
        // it. The account codes are copied out of SetUp's result because the later slots need
        // them.
        w = std::make_unique<CompanyWorld>(QStringLiteral("inflow"));
        w->LoggedIn(QStringLiteral("5001"), {"F_SetInFlowCheqe", "F_InFlowCsc", "F_D_Cheqe", "F_Bank"});
        w->dm0.ThisYearIsActive = true;
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        const TAccounts a = SetUp(*w);
        bank = a.bank;
        inflow = a.inflow;
        SetCompanyOption(&TCompanyOptions::SaveEachActionAtSelfSanad, true);
        SetCompanyOption(&TCompanyOptions::Acc_Bestan, QStringLiteral("30010001"));
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        // Runs before each test function and each data row. It puts back the two headings and the
        // bank visibility that single cases change, so a case that fails halfway does not disturb
        // the next, and it empties TmpHCsc of what earlier screens staged.
        exec(QStringLiteral("DELETE FROM dbo.TmpHCsc; UPDATE dbo.AutoCode SET Acc_Bank_InFlow = '10010003', Acc_Bank_Hazineh = '80020003'"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
    }

    // Put in, then collected with a charge, bounced and taken back; the documents cancelled.
    void collection()
    {
        // The second character of the number picks the amount. Three different amounts let each
        // article be traced to its cheque, and their sum is the 600,000 expected on the
        // in-collection screen.
        for (const char* no : {"C1", "C2", "C3"})
            receive(QString::fromLatin1(no), no[1] == '1' ? 100000 : no[1] == '2' ? 200000 : 300000);
        // Read while C1 still lies where its receipt put it; after the put-in its account is
        // another one, and the later queries need Ch_IsLastStatus to find the current row.
        const QString notes = text(QStringLiteral("SELECT Ch_DtAcc FROM dbo.Cheqe WHERE Ch_No = 'C1'"));
        const QString putDoc = putIn({QStringLiteral("C1"), QStringLiteral("C2"), QStringLiteral("C3")});
        QCOMPARE(text(QStringLiteral("SELECT CscKind FROM dbo.H_Csc WHERE Nu_Csc = %1").arg(putDoc)), QStringLiteral("1"));
        QCOMPARE(inflowRows(), QStringLiteral("C1:1/55/false/0/false C2:1/55/true/0/false C3:1/55/true/0/false"));
        // Each cheque gives its own pair, the in-collection account against the notes account it
        // leaves, and equal accounts are not summed into one article.
        QCOMPARE(articles(putDoc), QStringLiteral("%1:100000:0 %2:0:100000 %1:200000:0 %2:0:200000 %1:300000:0 %2:0:300000")
                                       .arg(inflow, notes));
        QCOMPARE(holders(), QStringLiteral("0"));

        // The bank's count in the put-in dialog now.
        receive(QStringLiteral("C4"), 400000);
        {
            auto f = open<TFSetInFlowCheqe>();
            DialogScript script;
            QString count;
            script.Do(onDialog([&](TFInFlow_CSC& d) {
                chooseBank(d);
                count = d.LBankCount->text();
                QCOMPARE(d.LBankInFlow->text(), inflow);
                QCOMPARE(d.LBankJary->text(), bank);
                d.reject();
            }));
            PickChequeState(f->Grid, f->MsList, QStringLiteral("C4"), 1, 1);
            // The three cheques just put in are counted. C4 is not, because its dialog is still
            // open, and rejecting it leaves neither a batch line nor a new state on the row.
            QCOMPARE(count, QStringLiteral("3"));
            QCOMPARE(f->Batch.LCount->text(), QStringLiteral("0"));
            QCOMPARE(f->MsList.FieldByName(u"NewState").AsInteger(), 0);
        }

        auto f = open<TFInFlowAction>();
        QCOMPARE(f->MsList.RecordCount(), 3);
        QCOMPARE(f->LCountIn->text(), QStringLiteral("3"));
        QCOMPARE(f->LSumIn->text(), QStringLiteral("600,000"));
        // The receipt's number, not its row id.
        QCOMPARE(f->MsList.ViewValue(ChequeRow(f->MsList, QStringLiteral("C1")), f->MsList.FieldByName(u"Nu_Vajh").Index()).toString(),
                 QStringLiteral("701"));
        DialogScript script;
        script.Do(onDialog([](TFInFlow_CSC& d) {
            QCOMPARE(d.Pages->currentIndex(), 1);
            QCOMPARE(d.Collect.code->text(), d.findChild<QLabel*>(QStringLiteral("VosoleCheqeCode"))->text());
            // The charge box is ticked before the amount is entered, as a clerk would do it;
            // dialogCases checks on the bounce page that the tick enables the amount.
            QTest::mouseClick(d.Collect.cost, Qt::LeftButton);
            d.Collect.amount->SetValue(Currency::FromRials(50000));
            ok(d);
        }));
        PickChequeState(f->Grid, f->MsList, QStringLiteral("C1"), 1, 1);
        // Checked before C2 and C3 are staged, so the scalar can come from C1 alone. The inner
        // join demands both staged lines: were either missing, the text would be empty. CscCostAcc
        // is still null here, although the issued document does carry an article on a charge
        // account.
        QCOMPARE(text(QStringLiteral("SELECT d.New_Status || '/' || d.Ch_DtAccCode || '/' || d.CscCostPrice::numeric(19,0) || '/' || "
                                     "(d.CscCostAcc IS NULL) || '/' || t.ActionType || '/' || t.ActionExpense::numeric(19,0) "
                                     "FROM dbo.TmpDCsc d JOIN dbo.TmpDInFlow t ON t.Tmp_Id = d.CscID AND t.Ch_AutoId = d.ch_AutoId")),
                 QStringLiteral("3/%1/50000/true/3/50000").arg(bank));
        QString owner;
        script.Do(onDialog([&](TFInFlow_CSC& d) {
            // The code is copied out and compared after the pick, because a failed check inside
            // the step would return before OK is clicked.
            owner = d.Bounce.code->text();
            ok(d);
        }));
        PickChequeState(f->Grid, f->MsList, QStringLiteral("C2"), 1, 2);
        QCOMPARE(owner, kParty);
        // The single received-notes account is chosen without a question.
        script.Do(onDialog([](TFInFlow_CSC& d) {
            QCOMPARE(d.LNotesCode->text(), kNotesLeaf);
            ok(d);
        }));
        PickChequeState(f->Grid, f->MsList, QStringLiteral("C3"), 1, 3);
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("3"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        SaveScreenshot(*f, QStringLiteral("inflow_action_staged"));

        // Without the bank-services heading the charge is refused and the batch stays.
        exec(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bank_Hazineh = NULL"));
        script.Clear();
        script.Answer(mrOk);
        press(*f, f->Grid, QKeySequence(Qt::CTRL | Qt::Key_S));
        // A refusal must give exactly one message, with no success text after it.
        QCOMPARE(said(script).size(), 1);
        QVERIFY(said(script).first().startsWith(QStringLiteral("براي برخي از وصولي يا برگشتي ها هزينه ثبت شده")));
        // The refused batch keeps its three lines, so the second Ctrl+S below issues the same work
        // without picking anything again.
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("3"));
        QCOMPARE(f->MsList.RecordCount(), 3);
        exec(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bank_Hazineh = '80020003'"));
        script.Clear();
        script.Answer(mrOk);
        press(*f, f->Grid, QKeySequence(Qt::CTRL | Qt::Key_S));
        QVERIFY2(said(script).value(0).startsWith(kSuccessHead), qPrintable(said(script).join(u'|')));
        const QString actDoc = text(QStringLiteral("SELECT max(Nu_Csc) FROM dbo.H_Csc"));
        QCOMPARE(text(QStringLiteral("SELECT CscKind FROM dbo.H_Csc WHERE Nu_Csc = %1").arg(actDoc)), QStringLiteral("2"));
        QCOMPARE(f->MsList.RecordCount(), 0);
        QCOMPARE(f->LCountIn->text(), QStringLiteral("0"));
        // The actions update the rows made by the put-in: form number and place stay, while type,
        // charge and article link change. Just C1 carries the 50000.
        QCOMPARE(inflowRows(), QStringLiteral("C1:3/55/false/50000/true C2:2/55/true/0/true C3:4/55/true/0/true"));
        const QString charge = text(QStringLiteral("SELECT Acc_Code FROM dbo.Bank_Acc WHERE B_Code = '1001' AND P_Code = '80020003'"));
        // Guards the next check: with an empty code the pattern would begin with a bare colon and
        // could match an article of some other account.
        QVERIFY(!charge.isEmpty());
        QVERIFY2(articles(actDoc).contains(QStringLiteral("%1:50000:0 %2:0:50000").arg(charge, bank)), qPrintable(articles(actDoc)));
        // The cheque's status is not the action type in each case: C3 was taken back with type 4,
        // yet its status returns to 0 and its account to the received-notes leaf.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(c.Ch_No || ':' || c.Ch_Status || ':' || c.Ch_DtAcc, ' ' ORDER BY c.Ch_No) "
                                     "FROM dbo.Cheqe c WHERE c.Ch_IsLastStatus AND c.Ch_No IN ('C1', 'C2', 'C3')")),
                 QStringLiteral("C1:3:%1 C2:2:%2 C3:0:%3").arg(bank, kParty, kNotesLeaf));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.CheqeReturns r JOIN dbo.Cheqe c ON c.Ch_AutoId = r.Ch_AutoId "
                                     "WHERE c.Ch_No = 'C2'")),
                 QStringLiteral("1"));
        QCOMPARE(holders(), QStringLiteral("0"));

        // Cancelled as the browser does it, the later document first.
        QCOMPARE(Call(w->co(), QStringLiteral("Del_Csc;1"), {{"NuCSC", actDoc}}).toInt(), 1);
        // Cancelling the action document restores the rows exactly as the put-in left them, with
        // type 1, no charge and no article link. Cancelling the put-in document then removes them.
        QCOMPARE(inflowRows(), QStringLiteral("C1:1/55/false/0/false C2:1/55/true/0/false C3:1/55/true/0/false"));
        QCOMPARE(Call(w->co(), QStringLiteral("Del_Csc;1"), {{"NuCSC", putDoc}}).toInt(), 1);
        QCOMPARE(inflowRows(), QString());
        // DISTINCT folds equal values together, so the result is a single 0 just when all three
        // cheques are back at status 0.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(DISTINCT c.Ch_Status::text, ',') FROM dbo.Cheqe c "
                                     "WHERE c.Ch_IsLastStatus AND c.Ch_No IN ('C1', 'C2', 'C3')")),
                 QStringLiteral("0"));
        QCOMPARE(holders(), QStringLiteral("0"));
    }

    // Two clerks act on the same cheque: the second issue is refused and changes nothing.
    void twoClerks()
    {
        receive(QStringLiteral("T1"), 70000);
        putIn({QStringLiteral("T1")});
        // Both screens load their lists before either issues, so the second still shows T1 as in
        // collection after the first has moved it on.
        auto a = open<TFInFlowAction>();
        auto b = open<TFInFlowAction>();
        DialogScript script;
        for (TFInFlowAction* f : {a.get(), b.get()}) {
            script.Do(onDialog([](TFInFlow_CSC& d) { ok(d); }));
            PickChequeState(f->Grid, f->MsList, QStringLiteral("T1"), 1, 1);
        }
        script.Clear();
        script.Answer(mrOk);
        QTest::mouseClick(a->BIssue, Qt::LeftButton);
        QVERIFY(said(script).value(0).startsWith(kSuccessHead));
        // Documents and cheque rows are counted together, as in 5/12, so a refused issue that left
        // either kind of row behind would change the text.
        const QString before = text(QStringLiteral("SELECT count(*) || '/' || (SELECT count(*) FROM dbo.Cheqe) FROM dbo.H_Csc"));
        script.Clear();
        script.Answer(mrOk);
        QTest::mouseClick(b->BIssue, Qt::LeftButton);
        QCOMPARE(said(script), QStringList{kMsgCscChanged});
        // The refused line stays staged on the second clerk's screen.
        QCOMPARE(b->Batch.LCount->text(), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) || '/' || (SELECT count(*) FROM dbo.Cheqe) FROM dbo.H_Csc")), before);
    }

    // The bank lookup (Ctrl+F2) narrows the totals and the list at once, no bank gives
    // every bank's; a cheque handed in today is found by its due date.
    void bankAndDueDates()
    {
        QCOMPARE(text(QStringLiteral("SELECT dbo.New_Bank('1003', 'تجارت', 'بازار', '777')")), QStringLiteral("1"));
        receive(QStringLiteral("B1"), 110000);
        receive(QStringLiteral("B2"), 220000);
        putIn({QStringLiteral("B1")});
        putIn({QStringLiteral("B2")}, QStringLiteral("1003"));
        auto f = open<TFInFlowAction>();
        // Cheques of earlier tests may still be in collection, so the total is remembered as found
        // and compared again at the end; a fixed number would depend on the other tests.
        const QString all = f->LCountIn->text();
        QVERIFY(all.toInt() >= 2);
        QVERIFY(f->LBankCode->text().isEmpty());
        press(*f, f->EdSearch, QKeySequence(Qt::CTRL | Qt::Key_F2));
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->LkBank));
        // The popup is closed before the key is set from code, so that it does not keep hold of
        // the keyboard and focus.
        f->LkBank->hidePopup();
        f->LkBank->SetKeyValue(QStringLiteral("1003"));
        emit f->LkBank->Chosen();
        QCOMPARE(f->LBankCode->text(), QStringLiteral("1003"));
        QCOMPARE(f->LCountIn->text(), QStringLiteral("1"));
        QCOMPARE(f->LSumIn->text(), QStringLiteral("220,000"));
        QCOMPARE(f->MsList.RecordCount(), 1);
        QCOMPARE(f->focusWidget(), static_cast<QWidget*>(f->EdSearch));
        // Due in ten days: a range over the next weeks lists it, one that ended yesterday not.
        f->EdFrom->SetDate(DateToFarsiStr(sys::Clock::Today().addDays(5)));
        // B2 was handed in today and is due on day 10. A range from day 5 to day 40 contains the
        // due date but not today, so finding the row proves which date is filtered.
        f->EdTo->SetDate(DateToFarsiStr(sys::Clock::Today().addDays(40)));
        QTest::mouseClick(f->BRange, Qt::LeftButton);
        QCOMPARE(f->MsList.RecordCount(), 1);
        f->EdFrom->SetDate(DateToFarsiStr(sys::Clock::Today().addDays(-40)));
        f->EdTo->SetDate(DateToFarsiStr(sys::Clock::Today().addDays(-1)));
        QTest::mouseClick(f->BRange, Qt::LeftButton);
        QCOMPARE(f->MsList.RecordCount(), 0);
        // The lookup left empty: every bank's totals again.
        f->LkBank->setCurrentIndex(-1);
        emit f->LkBank->Chosen();
        QCOMPARE(f->LCountIn->text(), all);
        QVERIFY(f->LBankCode->text().isEmpty());
    }

    // A collection line the server refuses: its message, no staged line, the row unchanged;
    // a refused line: its message alone (its collection line never sent).
    void refusedCollectionLine()
    {
        receive(QStringLiteral("R1"), 90000);
        auto f = open<TFSetInFlowCheqe>();
        // A Do step answers one dialog, so this makes a fresh one for each of the two picks.
        const auto answer = [] {
            return onDialog([](TFInFlow_CSC& d) {
                chooseBank(d);
                ok(d);
            });
        };
        // The real function is set aside under another name, and one that answers -1 takes its
        // place. Its parameter names and types are kept so that the same call still finds it, and
        // the grant covers whatever role the screen connects as.
        w->year(QStringLiteral("ALTER FUNCTION dbo.N_TmpCsc_Record RENAME TO N_TmpCsc_Record_kept; "
                               "CREATE FUNCTION dbo.N_TmpCsc_Record(CscID integer DEFAULT NULL, ch_AutoId bigint DEFAULT NULL, "
                               "New_Status integer DEFAULT NULL, Ch_DtAccCode text DEFAULT NULL, ch_CSC_Note text DEFAULT NULL, "
                               "CscCostPrice numeric DEFAULT NULL, CscCostDesc text DEFAULT NULL, CscCostAcc text DEFAULT NULL) "
                               "RETURNS integer LANGUAGE sql AS 'SELECT -1'; GRANT EXECUTE ON FUNCTION dbo.N_TmpCsc_Record TO PUBLIC"));
        {
            DialogScript script;
            script.Do(answer());
            script.Answer(mrOk);
            PickChequeState(f->Grid, f->MsList, QStringLiteral("R1"), 1, 1);
            // The real function goes back before any check, since a failed check returns at once
            // and would leave the refusing one to later tests. The drop must come first: two
            // functions with the same name and argument types cannot coexist.
            w->year(QStringLiteral("DROP FUNCTION dbo.N_TmpCsc_Record; ALTER FUNCTION dbo.N_TmpCsc_Record_kept RENAME TO N_TmpCsc_Record"));
            QCOMPARE(said(script), QStringList{kMsgCscStageFailed});
            QVERIFY(script.Unexpected().isEmpty());
            QCOMPARE(f->MsList.ViewValue(ChequeRow(f->MsList, QStringLiteral("R1")), f->MsList.FieldByName(u"NewState").Index()).toInt(), 0);
        }
        // This time the cheque line itself is accepted and the collection line after it is
        // refused, so the test can see that no half of the pair stays staged.
        w->year(QStringLiteral("ALTER FUNCTION dbo.N_TmpInFlow_Record RENAME TO N_TmpInFlow_Record_kept; "
                               "CREATE FUNCTION dbo.N_TmpInFlow_Record(CscID integer DEFAULT NULL, ch_AutoId bigint DEFAULT NULL, "
                               "IF_NuResid text DEFAULT NULL, IF_Date timestamp DEFAULT NULL, BankCode text DEFAULT NULL, "
                               "Ch_Place boolean DEFAULT NULL, ActionType text DEFAULT NULL, ActionExpense numeric DEFAULT NULL, "
                               "ExpenseDesc text DEFAULT NULL, ActionDate timestamp DEFAULT NULL) RETURNS integer "
                               "LANGUAGE sql AS 'SELECT -1'; GRANT EXECUTE ON FUNCTION dbo.N_TmpInFlow_Record TO PUBLIC"));
        DialogScript script;
        script.Do(answer());
        script.Answer(mrOk);
        PickChequeState(f->Grid, f->MsList, QStringLiteral("R1"), 1, 1);
        w->year(QStringLiteral("DROP FUNCTION dbo.N_TmpInFlow_Record; "
                               "ALTER FUNCTION dbo.N_TmpInFlow_Record_kept RENAME TO N_TmpInFlow_Record"));
        QCOMPARE(said(script), QStringList{kMsgCscInFlowStageFailed});
        // Counts within this screen's own batch: the cheque line accepted a moment earlier must be
        // gone as well.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpDCsc WHERE CscID = %1").arg(f->Batch.TempId())), QStringLiteral("0"));
        QCOMPARE(f->Batch.LCount->text(), QStringLiteral("0"));
        QCOMPARE(f->MsList.ViewValue(ChequeRow(f->MsList, QStringLiteral("R1")), f->MsList.FieldByName(u"NewState").Index()).toInt(), 0);
    }

    // The dialog's cases, each on a cheque on hand or one in collection.
    void dialogCases_data()
    {
        QTest::addColumn<QString>("name");
        // The name is both the row's tag and its data. A new name also needs a branch in
        // dialogCases; without one it would fall through to the refusals on the in-collection
        // screen.
        for (const char* n : {"noHeading", "noVisibleBank", "inactiveBank", "dateRewritesNote", "costUnticked", "refusalsInOrder"})
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void dialogCases()
    {
        QFETCH(QString, name);
        // receive raises the counter once more, so cheque and receipt numbers run apart: with the
        // counter at 8, the cheque is D9 and its receipt 710.
        const QString no = QStringLiteral("D") + QString::number(++vajh);
        receive(no, 50000);
        DialogScript script;
        if (name == QLatin1String("noHeading") || name == QLatin1String("noVisibleBank")) {
            // Heading and visibility are changed before the screen is opened, so both the screen
            // and its dialog work under the changed values.
            if (name == QLatin1String("noHeading"))
                exec(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bank_InFlow = NULL"));
            else
                SetSessionValue(&TSession::VisBank, QStringLiteral("9999"));
            auto f = open<TFSetInFlowCheqe>();
            bool disabled = false, cancelFocused = false;
            script.Do(onDialog([&](TFInFlow_CSC& d) {
                // State is recorded inside the step and checked after the pick, so the dialog is
                // cancelled whatever the values are.
                disabled = !d.BOk->isEnabled();
                cancelFocused = d.focusWidget() == d.BCancel;
                QTest::mouseClick(d.BCancel, Qt::LeftButton);
            }));
            script.Answer(mrOk);
            PickChequeState(f->Grid, f->MsList, no, 1, 1);
            QVERIFY(disabled);
            QVERIFY(cancelFocused);
            QCOMPARE(said(script).value(0), name == QLatin1String("noHeading")
                                                ? CscHeadingMessage(QStringLiteral("درجريان وصول"), QStringLiteral("در جريان وصول"))
                                                : kMsgCscNoInFlowBanks);
            QCOMPARE(f->Batch.LCount->text(), QStringLiteral("0"));
            return;
        }
        if (name == QLatin1String("inactiveBank")) {
            QCOMPARE(text(QStringLiteral("SELECT dbo.New_Bank('1002', 'صادرات', 'بازار', '456')")), QStringLiteral("1"));
            exec(QStringLiteral("UPDATE dbo.Bank SET b_Active = false WHERE B_Code = '1002'"));
            auto f = open<TFInFlowAction>();
            QVERIFY(f->LkBank->findText(QStringLiteral("ملت"), Qt::MatchStartsWith) >= 0);
            QCOMPARE(f->LkBank->findText(QStringLiteral("صادرات"), Qt::MatchStartsWith), -1);
            // The entry closes with a bracket followed by U+200F, the right-to-left mark, which is
            // invisible but counts when texts are compared.
            QVERIFY(f->LkBank->itemText(0).endsWith(QStringLiteral(" ]") + QChar(0x200F)));
            return;
        }
        auto f = open<TFSetInFlowCheqe>();
        if (name == QLatin1String("dateRewritesNote")) {
            QString first, rewritten, kept;
            script.Do(onDialog([&](TFInFlow_CSC& d) {
                chooseBank(d);
                first = d.EdNote->text();
                d.EdInFlowDate->setFocus();
                d.EdInFlowDate->SetDate(QStringLiteral("1403/01/05"));
                // Moving the focus away ends the editing of the date, and the events are processed
                // so that the note is read after the dialog has reacted.
                d.EdFormNo->setFocus();
                QApplication::processEvents();
                rewritten = d.EdNote->text();
                // Once the clerk has typed a note, a later change of date must leave it alone.
                d.EdNote->setText(QStringLiteral("برات به بانک"));
                d.EdInFlowDate->setFocus();
                d.EdInFlowDate->SetDate(QStringLiteral("1403/01/06"));
                d.EdFormNo->setFocus();
                QApplication::processEvents();
                kept = d.EdNote->text();
                d.EdInFlowDate->setFocus();
                // Month 13 does not exist, so leaving the field brings the one message that the
                // script answers.
                d.EdInFlowDate->SetDate(QStringLiteral("1403/13/40"));
                d.EdFormNo->setFocus();
                QApplication::processEvents();
                d.reject();
            }));
            script.Answer(mrOk);
            PickChequeState(f->Grid, f->MsList, no, 1, 1);
            QVERIFY2(first.startsWith(QStringLiteral("برات چک [ %1 ] نزد بانک ملت").arg(no)) && first.endsWith(QStringLiteral(" در (%1)").arg(today())),
                     qPrintable(first));
            // The tail cut off is the ten-character date and its closing bracket, 10 + 1 = 11; the
            // new date and bracket take its place, and the rest of the note must be unchanged.
            QCOMPARE(rewritten, first.left(first.size() - 11) + QStringLiteral("1403/01/05)"));
            QCOMPARE(kept, QStringLiteral("برات به بانک"));
            QCOMPARE(said(script), QStringList{kMsgIfBadDate});
            return;
        }
        if (name == QLatin1String("refusalsInOrder")) {
            script.Do(onDialog([](TFInFlow_CSC& d) {
                d.EdNote->setText(QStringLiteral("برات"));
                ok(d);
                chooseBank(d);
                // The note is cleared after the bank is chosen, because choosing a bank writes
                // one; in the other order the missing description would not be met.
                d.EdNote->clear();
                ok(d);
                d.EdNote->setText(QStringLiteral("برات"));
                d.EdInFlowDate->SetDate(QStringLiteral("1403/13/40"));
                ok(d);
                QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.EdInFlowDate));
                d.reject();
            }));
            for (int k = 0; k < 3; ++k)
                script.Answer(mrOk);
            PickChequeState(f->Grid, f->MsList, no, 1, 1);
            QCOMPARE(said(script), (QStringList{kMsgIfNoBank, kMsgCscNoDescription, kMsgIfBadPutDate}));
            QCOMPARE(f->Batch.LCount->text(), QStringLiteral("0"));
            // This case goes on to the in-collection screen, so the three messages already checked
            // are dropped to let the next list start empty.
            script.Clear();
        }
        // On the in-collection screen.
        f.reset();
        putIn({no});
        auto a = open<TFInFlowAction>();
        if (name == QLatin1String("costUnticked")) {
            TCSCFormValue v;
            script.Do(onDialog([&](TFInFlow_CSC& d) {
                QTest::mouseClick(d.Bounce.cost, Qt::LeftButton);
                QVERIFY(d.Bounce.amount->isEnabled());
                QVERIFY(d.Bounce.costNote->text().startsWith(QStringLiteral("برداشت هزينه برگشت چک [ %1 ] در تاريخ (").arg(no)));
                d.Bounce.amount->SetValue(Currency::FromRials(1000));
                // The amount is entered and the box then unticked, so the dialog still holds 1000
                // when OK is clicked; the value it returns must carry neither amount nor
                // description.
                QTest::mouseClick(d.Bounce.cost, Qt::LeftButton);
                ok(d);
                // Read after OK but inside the step, while the dialog still exists.
                v = d.CSC_Value();
            }));
            PickChequeState(a->Grid, a->MsList, no, 1, 2);
            QCOMPARE(v.NewCheqeStatus, qint16(2));
            QVERIFY(v.ActionExpense.IsZero());
            QCOMPARE(v.ExpenseDesc, QString());
            QCOMPARE(v.DestAccCode, kParty);
            QCOMPARE(a->Batch.LCount->text(), QStringLiteral("1"));
            return;
        }
        // Each refusal of OK in its order, the dialog kept open.
        script.Do(onDialog([](TFInFlow_CSC& d) {
            // Four clicks on OK, each after mending one thing: an empty note, a charge without an
            // amount, and a charge without a description are refused in turn, and the fourth is
            // accepted. That gives three messages and one staged line.
            QTest::mouseClick(d.Collect.cost, Qt::LeftButton);
            d.EdNote->clear();
            ok(d);
            d.EdNote->setText(QStringLiteral("وصول"));
            ok(d);
            d.Collect.amount->SetValue(Currency::FromRials(2000));
            d.Collect.costNote->clear();
            ok(d);
            d.Collect.costNote->setText(QStringLiteral("هزينه"));
            ok(d);
        }));
        for (int k = 0; k < 3; ++k)
            script.Answer(mrOk);
        PickChequeState(a->Grid, a->MsList, no, 1, 1);
        QCOMPARE(said(script), (QStringList{kMsgCscNoDescription, kMsgIfNoCollectCost, kMsgIfNoCollectCostNote}));
        QCOMPARE(a->Batch.LCount->text(), QStringLiteral("1"));
    }
};

QX_TEST_CLASS(TstInFlow)
#include "tst_inflow.moc"
