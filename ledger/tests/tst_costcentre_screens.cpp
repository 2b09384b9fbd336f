// The cost-centre screens as a user drives them: creating, editing and deleting cost
// centres through the shared dialog with their messages; the statement page's balances and
// totals; a free detail account with a blank code; an assignment pass whose middle row
// fails; a removal refused while the account has postings; the picker's two steps.

#include "core/UAccess.h"
#include "core/UFast.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "ledger/UAssignFreeTafzil.h"
#include "ledger/UExpCenter.h"
#include "ledger/UFreeTafzil.h"
#include "ledger/UFreeTafzil_NE.h"
#include "ledger/USearchFreeTafzil.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/report/Prepared.h"
#include "platform/report/Report.h"
#include "platform/system/Paths.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <thread>

namespace {

// Fills the cost centre's dialog and confirms it; what it showed goes to `seen`.
qxtest::DialogScript::Action fillCentre(QString name, QString desc, QStringList* seen = nullptr)
{
    // The action runs later, when the dialog opens, so the strings are captured by value; `seen`
    // is copied as a pointer and its list must outlive the script. The cast to a reference throws
    // if some other dialog has opened.
    return [=](QDialog& d) {
        auto& f = dynamic_cast<TFExpCenter_NE&>(d);
        // Read before anything is typed, so the list holds what the dialog showed on opening,
        // including the proposed code.
        if (seen)
            *seen = {f.windowTitle(), f.GroupBox5->title(), f.GroupBox6->title(), f.Label9->text(), f.Label11->text(),
                     f.CODE_HAZINEH->text(), f.NAME_HAZINEH->text()};
        f.NAME_HAZINEH->setText(name);
        f.NOTE_HAZINEH->setText(desc);
        f.B_Ok->click();
    };
}

} // namespace

// A command opens a modal dialog and does not return until it closes, so each test first queues
// its answers in a DialogScript and then runs the command. The script plays them as dialogs appear
// and keeps their texts: a cost centre's form counts as an empty string, a message as its wording,
// which is why the expected lists alternate. Results are then checked three ways, by those texts,
// by the form's own datasets and labels, and by reading the database. The login is shared between
// tests; the rows are cleared before each one.
class TstCostCentreScreens : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void post(const QString& acc, int debit, int credit)
    {
        // Every line goes to voucher 1, which is enough here because the statement is checked per
        // account. ON CONFLICT keeps the head made by the first call, and Type is true for a
        // credit line.
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.HeadS (M_Num) VALUES (1) ON CONFLICT DO NOTHING;"
                                       "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) "
                                       "SELECT A_Num, '%1', %3 > 0, %2, %3 FROM dbo.HeadS WHERE M_Num = 1")
                            .arg(acc)
                            .arg(debit)
                            .arg(credit));
    }
    // A cost centre with its free detail accounts assigned, made by the procedures.
    void centre(const QString& code, const QString& name, const QStringList& tafzil = {})
    {
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT dbo.New_ExpenseCenter('%1', '%2', NULL)").arg(code, name)).toInt(), 1);
        for (const QString& ft : tafzil) {
            // The status is left unchecked; the assignment on the next line fails if the free
            // detail account is not there.
            w->co().ExecScalar(QStringLiteral("SELECT dbo.New_FreeTafzil('%1', 'تفصیل %1')").arg(ft));
            QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT dbo.AssignTafzilToExpense('%1', '%2')").arg(ft, code)).toInt(), 1);
        }
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("costcentrescreens"));
        // createEditDelete takes one of these rights away and logs in again with the same list, so
        // the two lists must stay alike.
        w->LoggedIn(QStringLiteral("5001"), {"F_ExpenseCenter", "F_FreeTafzil", "F_AssignFreeTafzil"});
        w->dm0.ThisYearIsActive = true;
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        // Lines before heads, assignments before centres, and the 13-digit accounts before the
        // 8-digit ones above them. The heading 8004 does not match '8004_%' and survives.
        w->co().ExecSQL(QStringLiteral(
            "DELETE FROM dbo.Sanad; DELETE FROM dbo.HeadS; DELETE FROM dbo.Expense_AccCode; DELETE FROM dbo.FreeTafzil;"
            "DELETE FROM dbo.ExpenseCenter; DELETE FROM dbo.Accounting_Code WHERE Acc_Code LIKE '8004_%' AND length(Acc_Code) = 13;"
            "DELETE FROM dbo.Accounting_Code WHERE Acc_Code LIKE '8004_%'"));
    }

    // One form lives through the whole test, and each command acts on the row the previous step
    // left current, so the blocks cannot be reordered.
    void createEditDelete()
    {
        TFExpCenter f;
        qxtest::DialogScript script;
        QStringList seen;
        // Two steps for one command: the first fills and confirms the dialog, the second closes
        // the message that follows.
        script.Do(fillCentre(QStringLiteral("اداری"), QStringLiteral(" دفتر مرکزی "), &seen)).Answer(mrClose);
        f.RunCommand(TListForm::CmdNew);
        // The dialog opens with the first code, 7500, already proposed and the name empty.
        QCOMPARE(seen, (QStringList{"ايجاد مرکز هزينه", "   مشخصات مرکز هزينه    ", "   شرح مرکز هزينه    ", "کد مرکز هزينه:",
                                    "نام مرکز هزينه:", "7500", ""}));
        // The same name in its comparison form, and a second cost centre.
        script.Do(fillCentre(QStringLiteral("اداري"), QString())).Answer(mrClose);
        f.RunCommand(TListForm::CmdNew);
        // The refused attempt used up no code, so this centre gets 7501.
        script.Do(fillCentre(QStringLiteral("کارگاه"), QString())).Answer(mrClose);
        f.RunCommand(TListForm::CmdNew);
        QCOMPARE(script.Texts(), (QStringList{"", "مرکز هزينه جديد به درستي ايجاد شد", "", "نام مرکز هزينه نمي توان تکراري باشد", "",
                                              "مرکز هزينه جديد به درستي ايجاد شد"}));
        // The description is stored without its outer spaces, and an empty one as NULL, shown here
        // as '-'.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(ExC_Code || ':' || ExC_Name || ':' || coalesce(ExC_Desc, '-') || ':' "
                                     "  || ExC_AccCode, ' ' ORDER BY ExC_Code) FROM dbo.ExpenseCenter")),
                 QStringLiteral("7500:اداری:دفتر مرکزی:80040001 7501:کارگاه:-:80040002"));
        // The list stands on the centre made last. The edits below rely on it, since CmdEdit opens
        // the current row.
        QCOMPARE(f.CurrentKey(), QStringLiteral("7501"));

        // Edit: the row's values shown, the name to an existing one refused with the error
        // number, then a rename that reaches the account.
        script.Clear();
        // Clearing the script first makes Texts() below start with this edit. Capturing by
        // reference is fine because the action runs inside RunCommand, while `seen` is still in
        // scope.
        script.Do([&](QDialog& d) {
                  auto& s = dynamic_cast<TFExpCenter_NE&>(d);
                  seen = {s.windowTitle(), s.GroupBox5->title(), s.CODE_HAZINEH->text(), s.NAME_HAZINEH->text(), s.NOTE_HAZINEH->text()};
                  s.NAME_HAZINEH->setText(QStringLiteral("اداری"));
                  s.B_Ok->click();
              })
            .Answer(mrClose);
        f.RunCommand(TListForm::CmdEdit);
        QCOMPARE(seen, (QStringList{"اصلاح مرکز هزينه", "مشخصات مرکز هزينه", "7501", "کارگاه", ""}));
        script.Do(fillCentre(QStringLiteral("تولید"), QString())).Answer(mrClose);
        f.RunCommand(TListForm::CmdEdit);
        // An edit reaches the table's unique key instead of a procedure's status, so the message
        // carries PostgreSQL's unique_violation number, 23505; the same mistake on creation showed
        // the sentence alone. Confirming did not keep the refused dialog open for another try: the
        // second edit is a new command with its own empty entry.
        QCOMPARE(script.Texts(), (QStringList{"", "نام مرکز هزينه نمي توان تکراري باشد\n23505", "",
                                              "اطلاعات مرکز هزينه مورد نظر اصلاح گرديد "}));
        // btrim removes the indentation that account names are stored with.
        QCOMPARE(text(QStringLiteral("SELECT btrim(Acc_Name) FROM dbo.Accounting_Code WHERE Acc_Code = '80040002'")), QStringLiteral("تولید"));
        // A row gone meanwhile.
        script.Clear();
        // The row is deleted from inside the action, after the dialog has loaded it and before OK
        // is clicked. Deleted any earlier, the command would have had no row to open.
        script.Do([&](QDialog& d) {
                  w->co().ExecSQL(QStringLiteral("DELETE FROM dbo.ExpenseCenter WHERE ExC_Code = '7501'"));
                  fillCentre(QStringLiteral("دیگر"), QString())(d);
              })
            .Answer(mrClose);
        f.RunCommand(TListForm::CmdEdit);
        QCOMPARE(script.LastText(), QStringLiteral("اطلاعات مرکز هزينه مورد نظر حذف شده است"));

        // Delete: refused while free detail accounts are assigned, then deleted.
        w->co().ExecScalar(QStringLiteral("SELECT dbo.New_FreeTafzil('10001', 'پروژه')"));
        w->co().ExecScalar(QStringLiteral("SELECT dbo.AssignTafzilToExpense('10001', '7500')"));
        // The centre 7501 was deleted behind the form's back and 7500 is the sole one left, so
        // after refreshing it is the row the delete commands act on.
        f.RefreshList();
        script.Clear();
        // Three rounds follow. Yes meets the refusal (two texts), No ends the command at the
        // question (one text), and Yes after the assignment is removed deletes the centre (two
        // texts), which makes the five texts compared below.
        script.Answer(mrYes).Answer(mrClose);
        f.RunCommand(TListForm::CmdDelete);
        w->co().ExecScalar(QStringLiteral("SELECT dbo.RemoveAssignFreeTafzil('10001', '7500')"));
        script.Answer(mrNo);
        f.RunCommand(TListForm::CmdDelete);
        script.Answer(mrYes).Answer(mrClose);
        f.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.Texts(),
                 (QStringList{"مطمئن به حذف اين مرکز هزينه هستيد؟",
                              "براي اين مرکز هزينه تفصيل يگانه تعريف شده است . و نمي توان آن را حذف نمود.!",
                              "مطمئن به حذف اين مرکز هزينه هستيد؟", "مطمئن به حذف اين مرکز هزينه هستيد؟",
                              "مرکز هزينه مورد نظر به درستي حذف شد!"}));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.ExpenseCenter")), QStringLiteral("0"));
        QVERIFY(script.Unexpected().isEmpty());

        // Without the right the command is refused.
        UserAccess.F_ExpenseCenter = {};
        // Emptying the right in UserAccess does not by itself change a form that is already open;
        // this call applies it to the buttons.
        f.ApplyRights();
        QVERIFY(!f.B_New->isEnabled());
        // UserAccess is shared by the whole program, so the rights are put back for the tests that
        // follow.
        w->LoggedIn(QStringLiteral("5001"), {"F_ExpenseCenter", "F_FreeTafzil", "F_AssignFreeTafzil"});
    }

    // A code taken by another session while the procedure runs breaks the key: its message.
    void codeTakenMeanwhile()
    {
        // Two more connections are needed: one holds the open transaction, the other watches from
        // the second thread while the main thread is stuck inside the screen's own call.
        auto rival = w->yearConnection();
        auto watch = w->yearConnection();
        // Begun before the insert, so the row stays uncommitted: the screen cannot see it and
        // still proposes 7500, but the key is already claimed and a second insert of it has to
        // wait.
        auto work = std::make_unique<db::Transaction>(*rival);
        rival->ExecSQL(QStringLiteral("INSERT INTO dbo.ExpenseCenter (ExC_Code, ExC_Name) VALUES ('7500', 'رقیب')"));
        // The rival commits once the screen's insert waits for it.
        std::thread commit([&] {
            // The loop ends when some session of this database waits for a lock, which is the
            // screen's insert waiting on the rival. Committing sooner would let the screen see
            // 7500 as taken, and the test would no longer exercise the broken key.
            while (watch->ExecScalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                                                    "AND wait_event_type = 'Lock'"))
                       .toInt() == 0)
                std::this_thread::yield();
            work->Commit();
        });
        TFExpCenter f;
        qxtest::DialogScript script;
        script.Do(fillCentre(QStringLiteral("اداری"), QString())).Answer(mrClose);
        // This blocks on the main thread until the other thread commits; then the waiting insert
        // fails on the duplicate key.
        f.RunCommand(TListForm::CmdNew);
        // Joined before the checks, since the thread uses locals of this function by reference and
        // a std::thread destroyed while joinable ends the program.
        commit.join();
        QCOMPARE(script.Texts(), (QStringList{"", "کد مرکز هزينه نمي توان تکراري باشد"}));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(ExC_Name, ',') FROM dbo.ExpenseCenter")), QStringLiteral("رقیب"));
        // Nothing of the refused creation is left: no account under the heading.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE P_Code = '8004'")), QStringLiteral("0"));
    }

    void statement()
    {
        centre(QStringLiteral("7500"), QStringLiteral("اداری"), {"10001", "10002", "10003"});
        // The accounts come to 500 - 200 = 300 debit, 300 - 300 = 0, and 1,000 credit, one case
        // for each way a balance can fall.
        post(QStringLiteral("8004000100001"), 500, 0);
        post(QStringLiteral("8004000100001"), 0, 200);
        post(QStringLiteral("8004000100002"), 300, 0);
        post(QStringLiteral("8004000100002"), 0, 300);
        post(QStringLiteral("8004000100003"), 0, 1000);
        TFExpCenter f;
        qxtest::DialogScript script;
        // There is one cost centre, so the page opened is that of 7500.
        f.ShowDetailPage();
        QCOMPARE(f.L_AccCode->text(), QStringLiteral("80040001"));
        QCOMPARE(f.L_AccName->text(), QStringLiteral("هزینه‌ها - مراکز هزینه - اداری"));
        QCOMPARE(qxtest::Column(f.MSTaraz, u"Acc_Code"), (QStringList{"8004000100001", "8004000100002", "8004000100003"}));
        // These two columns hold the balance on one side and zero on the other, not the turnover:
        // 500 against 200 shows as 300 and 0.
        QCOMPARE(qxtest::Column(f.MSTaraz, u"M_Bedeh"), (QStringList{"300", "0", "0"}));
        QCOMPARE(qxtest::Column(f.MSTaraz, u"M_Bestan"), (QStringList{"0", "0", "1000"}));
        // The totals are of turnover: 500 + 300 = 800 debit and 200 + 300 + 1,000 = 1,500 credit.
        // The difference is shown without a sign, 700, and the label says which side it is on,
        // here credit.
        QCOMPARE((QStringList{f.L_SumBedeh->text(), f.L_SumBestan->text(), f.L_Mandeh->text(), f.L_MandehKind->text()}),
                 (QStringList{"800", "1,500", "700", "بستانکار"}));
        // Editing and deleting belong to the list page; they are off here and must be on again
        // after ShowListPage() below.
        QVERIFY(!f.B_Edit->isEnabled() && !f.B_Delete->isEnabled());
        // Only accounts with a balance; the totals stay those of every account.
        f.R_Balance->setChecked(true);
        // The second account drops out at 300 against 300.
        f.RefreshList();
        QCOMPARE(qxtest::Column(f.MSTaraz, u"Acc_Code"), (QStringList{"8004000100001", "8004000100003"}));
        QCOMPARE(f.L_Mandeh->text(), QStringLiteral("700"));
        // The filter by name, and Del on the grid removing it.
        f.E_SearchDesc->setText(QStringLiteral("10003"));
        // The text matches the account's name, "تفصیل 10003"; the code 8004000100003 has one more
        // zero and does not contain it.
        f.ApplyStatementFilter();
        QCOMPARE(f.MSTaraz.RecordCount(), 1);
        // Two rows come back and not three, because Del clears the search but leaves the balance
        // choice in force.
        QTest::keyClick(f.G_Taraz, Qt::Key_Delete);
        QCOMPARE(f.MSTaraz.RecordCount(), 2);
        // Equal totals: a zero balance and no label.
        post(QStringLiteral("8004000100002"), 700, 0);
        // The extra 700 brings the debits to 800 + 700 = 1,500, equal to the credits. The second
        // account now has a balance as well, which the report further down counts on.
        f.RefreshList();
        QCOMPARE((QStringList{f.L_SumBedeh->text(), f.L_SumBestan->text(), f.L_Mandeh->text(), f.L_MandehKind->text()}),
                 (QStringList{"1,500", "1,500", "0", ""}));
        // The statement's export proposes its own file name.
        qxtest::KeptSession kept;
        GroupWorkFlags = GW_CanExporteport;
        QString file;
        // The name is read while the dialog is open, without its folder, which may differ between
        // machines. Rejecting the dialog ends the export at the proposal. value(0) gives an empty
        // string if nothing is selected, so the comparison fails instead of the program stopping.
        script.Do([&](QDialog& d) {
            file = QFileInfo(dynamic_cast<QFileDialog&>(d).selectedFiles().value(0)).fileName();
            d.reject();
        });
        grid::ExportGridWithDialog(*f.G_Taraz, grid::ExportFormat::Excel);
        QCOMPARE(file, QStringLiteral("صورت حساب مرکز هزينه هزینه‌ها - مراکز هزینه - اداری.xlsx"));
        f.ShowListPage();
        QVERIFY(f.B_Edit->isEnabled());
        QVERIFY(script.Unexpected().isEmpty());

        // The shipped print template of the statement, with the parameters the print sets.
        SetupReportEngine();
        report::Report r;
        // The template is looked for under the program's own directory, so RepSource has to be
        // present next to the test program.
        QVERIFY2(r.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/RepTarazJ.fr3"))), qPrintable(r.LastError()));
        r.SetConnection(&w->co());
        // The parameters belong to the template's dataset FrxTaraz and must be set before
        // Prepare(), which runs its query.
        r.Params(QStringLiteral("FrxTaraz")).ByName(QStringLiteral("AccCode")).SetAsString(QStringLiteral("80040001"));
        r.Params(QStringLiteral("FrxTaraz")).ByName(QStringLiteral("S_Type")).SetAsInteger(1);
        r.Params(QStringLiteral("FrxTaraz")).ByName(QStringLiteral("RepKind")).SetAsInteger(0);
        QVERIFY(r.SetObjectText(QStringLiteral("Accname"), f.L_AccName->text()));
        QVERIFY2(r.Prepare(), qPrintable(r.Errors().join(u'\n')));
        QStringList printed;
        // Items are picked by object name from the first page, so renaming these objects in the
        // template changes the result even when the printed figures stay right.
        for (const report::PreparedItem& i : r.Prepared().pages.first().items)
            if (i.name == u"Accname" || i.name == u"MCode" || i.name.startsWith(u"SB") || i.name.startsWith(u"SMB"))
                printed << i.name + u'=' + i.text;
        // Two kinds of total are printed. SBedeh and SBestan add the turnover, 500 + 300 + 700 and
        // 200 + 300 + 1,000, both 1,500. SMBedeh and SMBestan add the balances, 300 + 700 on the
        // debit side and 1,000 on the credit side.
        QCOMPARE(printed, (QStringList{"Accname=هزینه‌ها - مراکز هزینه - اداری", "MCode=8004000100001", "MCode=8004000100002",
                                       "MCode=8004000100003", "SBedeh=1,500", "SBestan=1,500", "SMBedeh=1,000", "SMBestan=1,000"}));
    }

    // Printing with nothing to print says so.
    void printWithoutRows()
    {
        // A centre without assigned accounts has nothing under it, so its statement is empty.
        centre(QStringLiteral("7500"), QStringLiteral("اداری"));
        TFExpCenter f;
        f.ShowDetailPage();
        qxtest::DialogScript script;
        script.Answer(mrClose);
        f.RunCommand(TListForm::CmdPrint);
        QCOMPARE(script.Texts(), QStringList{"اطلاعاتي براي چاپ وجود ندارد"});
        QCOMPARE(f.TEST_MOD, 0);
    }

    // Three forms share the data: `list` keeps the free detail accounts, `pick` is the same class
    // opened on its selection page, and `assigned` shows what centre 7500 holds. Each reads its
    // rows when initialised or refreshed, and the steps use that gap to change the database
    // underneath them.
    void freeDetailAccountsAndAssignments()
    {
        centre(QStringLiteral("7500"), QStringLiteral("اداری"));
        // A new free detail account with its code left blank: the procedure chooses it.
        TFFreeTafzil list;
        list.PageControl->setCurrentWidget(list.Tb_New);
        list.Init();
        qxtest::DialogScript script;
        QString proposed;
        // The first Confirm() must leave the dialog open, because the same dialog is then given a
        // name and confirmed again.
        script.Do([&](QDialog& d) {
                  auto& dlg = dynamic_cast<TFFreeTafzil_NE&>(d);
                  proposed = dlg.Ed_Code->text();
                  dlg.Ed_Code->clear();
                  dlg.Confirm();   // no name
                  dlg.Ed_Name->setText(QStringLiteral("پروژه یک"));
                  dlg.Confirm();
              })
            .Answer(mrClose);
        list.RunCommand(TListForm::CmdNew);
        QCOMPARE(proposed, QStringLiteral("10001"));
        QCOMPARE(script.Texts(), (QStringList{"", "نام تفصيل يگانه را وارد کنيد.", "تفصيل مورد نظر بدرستي ايجاد شد."}));
        // The code box was cleared, yet the account still got 10001: the procedure chose the same
        // number the dialog had proposed.
        QCOMPARE(qxtest::Column(list.MSFreeTafzil, u"FT_Code"), QStringList{"10001"});
        // Editing: the code fixed, the name stored trimmed.
        script.Clear();
        script.Do([&](QDialog& d) {
                  auto& dlg = dynamic_cast<TFFreeTafzil_NE&>(d);
                  // The enabled state is appended as 1 or 0, so "10001|0" means the code is shown
                  // but cannot be edited.
                  proposed = dlg.Ed_Code->text() + u'|' + QString::number(dlg.Ed_Code->isEnabled());
                  dlg.Ed_Name->setText(QStringLiteral(" پروژه اول "));
                  dlg.Confirm();
              })
            .Answer(mrClose);
        list.RunCommand(TListForm::CmdEdit);
        QCOMPARE(proposed, QStringLiteral("10001|0"));
        QCOMPARE(script.LastText(), QStringLiteral("اطلاعات تفصيل يگانه مورد نظر اصلاح گرديد "));
        QCOMPARE(text(QStringLiteral("SELECT FT_Name FROM dbo.FreeTafzil WHERE FT_Code = '10001'")), QStringLiteral("پروژه اول"));
        // Added straight to the database, so `list` does not show them until its RefreshList()
        // near the end.
        for (const char* sql : {"SELECT dbo.New_FreeTafzil('10002', 'پروژه دو')", "SELECT dbo.New_FreeTafzil('10003', 'پروژه سه')"})
            w->co().ExecScalar(QString::fromUtf8(sql));

        // Three ticked rows, the middle one gone meanwhile: its message, the others assigned.
        TFAssignFreeTafzil assigned;
        // The centre is set before Init(), which loads the rows for it; `pick` below gets its own
        // centre in the same order.
        assigned.Exp_Code = QStringLiteral("7500");
        assigned.Init();
        TFFreeTafzil pick;
        pick.PageControl->setCurrentWidget(pick.Tb_Select);
        pick.Exc_Code = QStringLiteral("7500");
        int refreshed = 0;
        // The callback lets the open assignment list follow the picker. It holds references to
        // `refreshed` and `assigned`, both declared before it and alive until the test ends.
        pick.OnAssigned = [&] {
            ++refreshed;
            assigned.RefreshList();
        };
        pick.Init();
        pick.show();   // shown, it stays on the page its opener chose
        QCOMPARE(pick.PageControl->currentWidget(), pick.Tb_Select);
        // Asked relative to the form, this tells whether the button itself is hidden, whatever the
        // state of the form's window.
        QVERIFY(!pick.B_New->isVisibleTo(&pick));
        QCOMPARE(qxtest::Column(pick.MTSelect, u"FT_Code"), (QStringList{"10001", "10002", "10003"}));
        // Ticking goes through Edit and Post on the picker's own dataset; nothing is assigned
        // until AssignTicked().
        for (pick.MTSelect.First(); !pick.MTSelect.Eof(); pick.MTSelect.Next()) {
            pick.MTSelect.Edit();
            pick.MTSelect.FieldByName(u"Sel").SetAsBoolean(true);
            pick.MTSelect.Post();
        }
        // Deleted after the picker has loaded and ticked it, so the row is still sent to the
        // procedure, which answers that the code is unknown.
        w->co().ExecSQL(QStringLiteral("DELETE FROM dbo.FreeTafzil WHERE FT_Code = '10002'"));
        script.Clear();
        // One message per ticked row, whether it succeeded or not, so three answers are needed.
        script.Answer(mrClose).Answer(mrClose).Answer(mrClose);
        pick.AssignTicked();
        QCOMPARE(script.Texts(), (QStringList{"تفصيل يگانه با کد10001بدرستي اختصاص داده شد.", "کد تفصيل اشتباه مي باشد",
                                              "تفصيل يگانه با کد10003بدرستي اختصاص داده شد."}));
        // One failure among the rows does not take back the others or the flag that something was
        // assigned.
        QVERIFY(pick.Assigned);
        // The callback ran for the two successes and not for the failed row.
        QCOMPARE(refreshed, 2);
        QCOMPARE(qxtest::Column(assigned.MSAssigned, u"FT_Code"), (QStringList{"10001", "10003"}));

        // The removal refused while the assignment's account has postings.
        post(QStringLiteral("8004000100001"), 100, 0);
        // This is the account of 10001 under 7500. The deletion asks first, then reports the
        // refusal, hence Yes and Close.
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        assigned.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.LastText(), QStringLiteral("تفصيل مورد نظر داراي کارکرد مي باشد .امکان حذف از مرکز نمي باشد."));
        // An assigned free detail account is not deleted.
        list.RefreshList();
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        list.RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.LastText(),
                 QStringLiteral("تفصيل يگانه مورد نظر به يک مرکز هزينه اختصاص داده شده است . ابتدا بايد اين اختصاص برداشته شود. "));
        QVERIFY(script.Unexpected().isEmpty());
    }

    void picker()
    {
        // One centre with two accounts and one with none, so that both outcomes of the second step
        // can be reached in a single opening of the picker.
        centre(QStringLiteral("7500"), QStringLiteral("اداری"), {"10001", "10002"});
        centre(QStringLiteral("7501"), QStringLiteral("کارگاه"));
        // The posting account named apart from its free detail account.
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Accounting_Code SET Acc_Name = '             حساب آبدارخانه' "
                                       "WHERE Acc_Code = '8004000100002'"));
        qxtest::DialogScript script;
        QStringList steps;
        // The whole visit is one action. What the picker shows is collected in `steps` and
        // compared after it closes, so a mismatch shows the full path at once.
        script.Do([&](QDialog& d) {
            auto& p = dynamic_cast<TFSearchFreeTafzil&>(d);
            QCOMPARE(p.Page1->currentWidget(), p.Tb_Center);
            // A cost centre without assignments: its page says so on confirming.
            p.Edit2->setText(QStringLiteral("کار"));
            // "کار" fits the name کارگاه alone, so one centre is left and Confirm() moves on with
            // it.
            steps << QString::number(p.MSCenter.RecordCount());
            p.Confirm();
            steps << p.Label2->text();
            // The centre 7501 has no accounts, so this confirmation raises a message and the
            // picker stays open.
            p.Confirm();
            p.BackToCenters();  // F2
            // Going back also empties the name box; otherwise "کار" would still narrow the search
            // by account code that follows.
            steps << p.Page1->currentWidget()->objectName() << p.Edit2->text();
            // This box searches centres by account code: 80040001 is the account of 7500.
            p.Edit1->setText(QStringLiteral("80040001"));
            steps << QString::number(p.MSCenter.RecordCount());
            p.Confirm();
            steps << p.Label2->text() << QString::number(p.MSTafzil.RecordCount());
            // The name box looks at the account's name, not the free detail account's.
            p.Edit2->setText(QStringLiteral("تفصیل 10002"));
            // No row fits, although the free detail account 10002 bears exactly this name, because
            // its posting account was renamed above.
            steps << QString::number(p.MSTafzil.RecordCount());
            // Part of the account's name is enough to leave one row, which the last Confirm()
            // takes as the choice and which closes the picker.
            p.Edit2->setText(QStringLiteral("آبدار"));
            steps << QString::number(p.MSTafzil.RecordCount());
            p.Confirm();
        });
        // This answers the message raised in the middle of the action above, while that action is
        // still running, so it has to be queued before the picker is opened.
        script.Answer(mrClose);
        const auto choice = ChooseFreeTafzil(nullptr);
        QVERIFY(choice);
        QCOMPARE(steps, (QStringList{"1", "کارگاه", "Tb_Center", "", "1", "اداری", "2", "0", "1"}));
        QCOMPARE(script.Texts().mid(1), QStringList{"هيچ تفصيل يگانه اي براي انتخاب وجود ندارد."});
        // The account's name comes back without the thirteen spaces it is stored with, and the
        // centre and free detail codes come along with the account.
        QCOMPARE((QStringList{choice->Acc_Code, choice->Acc_Name, choice->ExC_Code, choice->FT_Code}),
                 (QStringList{"8004000100002", "حساب آبدارخانه", "7500", "10002"}));
        // Esc: nothing chosen.
        script.Key(Qt::Key_Escape);
        // A cancelled picker returns an empty result, so callers must test it before reading its
        // fields.
        QVERIFY(!ChooseFreeTafzil(nullptr));
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstCostCentreScreens)
#include "tst_costcentre_screens.moc"
