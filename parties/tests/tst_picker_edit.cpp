// The counter-party picker's own maintenance, with stand-ins for the party editor and the
// personnel dialog under their class names: the rights of each action, a party created
// with the phone-book question before the visibility question, a party changed with its
// nature locked while its accounts carry lines (the party list likewise), a party deleted,
// a member of the personnel created (the last row), changed and deleted, and the tree's
// new accounts, a detail account refused with -2 closing the editor.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UPersonnelPeer.h"
#include "core/USession.h"
#include "ledger/UAccCode_NE.h"
#include "ledger/UChart.h"
#include "parties/UGuys.h"
#include "parties/UselectTarafHesab.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "ledger/tests/ChartWorld.h"
#include "parties/tests/PartyEntries.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

struct Calls {
    QStringList log;
    QList<TPartyEditFill> fills;
    PartyEntry entry;
    TOpResult personnelResult{TOpResult::Done, 1};
};
// Lives at namespace scope so that the hooks, which are lambdas without captures, can reach it for
// as long as they stay registered.
Calls calls;

// An empty dialog without controls: a script accepts or rejects it, and what was "typed" comes
// from calls.entry. It keeps these tests independent of the real editors' layout.
class TStandIn : public QDialog {
public:
    explicit TStandIn(QWidget* owner) : QDialog(owner) {}
};

// Registers the two dialogs by class name and then replaces both peers whole, so the picker's own
// path of open, prepare, read and save runs unchanged against the recording hooks. The entry hook
// writes nothing to the log, so an empty log does not show that it was not called.
void registerStandIns()
{
    RegisterForm(kPartyEditorClass, [](QWidget* owner) -> QWidget* { return new TStandIn(owner); });
    RegisterForm(kPersonnelDialogClass, [](QWidget* owner) -> QWidget* { return new TStandIn(owner); });
    PartyEditorPeer() = TPartyEditorPeer{
        .prepare = [](QDialog&, TPartyEditorMode m) { calls.log << QStringLiteral("prepare %1").arg(int(m)); },
        .fillForEdit = [](QDialog&, const QString& code, const TPartyEditFill& f) {
            calls.log << QStringLiteral("fill ") + code;
            calls.fills << f;
        },
        .entry = [](const QDialog&) { return calls.entry; },
    };
    PersonnelPeer() = TPersonnelPeer{
        .prepareNew = [](QDialog&) { calls.log << QStringLiteral("new member"); },
        .prepareEdit = [](QDialog&, const TRecord& row) { calls.log << QStringLiteral("edit member ") + row.Text(u"P_Code"); },
        .saveNew = [](QDialog&, const QString&) {
            calls.log << QStringLiteral("save new");
            // The hook writes the row itself because the picker looks for the new member in the
            // table afterwards. The code 100009 comes after the 100001 that the test inserts,
            // which makes the new member the last row.
            FDM1->MSConnection1.ExecSQL(QStringLiteral("INSERT INTO dbo.Personnel (P_Code, P_Name, P_IsActice) VALUES ('100009', 'یی', true)"));
            return calls.personnelResult;
        },
        .saveEdited = [](QDialog&, const QString&) {
            calls.log << QStringLiteral("save edited");
            return calls.personnelResult;
        },
        .remove = [](const QString& code, const QString&) {
            calls.log << QStringLiteral("remove ") + code;
            return calls.personnelResult;
        },
    };
}

using qxtest::party;

// Compared character by character, and written with the Arabic yeh (ي) like the message it must
// equal. Retyped with the Persian ی it would look almost the same and the comparison would fail.
const QString kAskPhoneBook = QStringLiteral("آيا مي خواهيد اطلاعات شخص فوق به دفتر تلفن اضافه شود");

} // namespace

class TstPickerEdit : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<QString> bedeh{&TCompanyOptions::Acc_Bedeh}, bestan{&TCompanyOptions::Acc_Bestan}, visGuys{&TSession::VisGuys}, visAcc{&TSession::VisAcc}, vGuys{&TCompanyOptions::VGuysDef};
    qxtest::Kept<bool> branch{&TInstallation::BranchMode}, visActive{&TCompanyOptions::VisUserIsActive};
    qxtest::LevelLengths levels;   // the chart's code lengths, which a connected world leaves unread

    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // Creates a party through CreateParty itself, so its accounts exist as they would in use. The
    // one box it shows is closed by a script local to this method, which is gone before the test
    // queues its own answers. A failing QCOMPARE leaves make but not the test that called it.
    void make(const char* code, const char* name, int kind = 0)
    {
        qxtest::DialogScript script;
        script.Answer(mrClose);
        QCOMPARE(CreateParty(party(code, name, kind)), 1);
    }
    // Opens the picker on page 0 (parties), 1 (account tree) or 2 (personnel). Page 1 has no view
    // kind of its own here: picker(1) prepares with THVK_Guys and reaches the tree through
    // ShowPage. Prepare comes before show, and the pending events are handled before the page is
    // changed.
    std::unique_ptr<TFSelectTarafHesab> picker(int page)
    {
        auto p = std::make_unique<TFSelectTarafHesab>();
        TSelectTarafHesabOpen o;
        o.viewKind = page == 2 ? THVK_Personnel : THVK_Guys;
        o.kindIndex = 2;
        p->Prepare(o);
        p->show();
        QCoreApplication::processEvents();
        p->ShowPage(page);
        return p;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("pickeredit"));
        // These three rights cover the actions of the three pages; eachActionNeedsItsRight takes
        // them away again for its own run.
        w->LoggedIn(QStringLiteral("5001"), {"F_Guys", "F_Account", "F_Personnel"});
        w->dm0.ThisYearIsActive = true;
        // The same two subsidiary accounts are written to dbo.AutoCode in init, so the options in
        // memory and the table name the same parents for new party accounts.
        SetCompanyOption(&TCompanyOptions::Acc_Bedeh, QStringLiteral("10020001"));
        SetCompanyOption(&TCompanyOptions::Acc_Bestan, QStringLiteral("30010001"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        registerStandIns();
    }
    void cleanupTestCase() { w.reset(); }
    // Qt Test calls this before each test function. Lines go before their headers and party
    // accounts before the parties they refer to. Of the chart, the detail accounts under the two
    // parents go: 1002000100050 has 13 characters and starts with 10020001, so it is deleted,
    // while 10020001 itself has 8 and stays.
    void init()
    {
        w->year(QStringLiteral(
            "DELETE FROM dbo.Sanad; DELETE FROM dbo.HeadS; DELETE FROM dbo.LinkNumber; DELETE FROM dbo.Telephone;"
            "DELETE FROM dbo.Guy_Group_Member; DELETE FROM dbo.Guys_Acc; DELETE FROM dbo.Guys; DELETE FROM dbo.Personnel_Acc;"
            "DELETE FROM dbo.Personnel;"
            "DELETE FROM dbo.Accounting_Code WHERE length(Acc_Code) = 13 AND left(Acc_Code, 8) IN ('10020001', '30010001');"
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"));
        // Assigning a fresh value also brings personnelResult back to Done with 1 and empties
        // entry, so no test inherits the party of the one before.
        calls = {};
        // aNewPartyAsksThePhoneBookFirst changes these options; putting them back here keeps the
        // visibility question out of the other tests whatever their order.
        SetCompanyOption(&TCompanyOptions::VGuysDef, QString());
        SetCompanyOption(&TCompanyOptions::VisUserIsActive, false);
        SetInstallationValue(&TInstallation::BranchMode, false);
    }

    // Without its right an action shows the refusal and opens nothing.
    void eachActionNeedsItsRight()
    {
        make("1", "یک");
        w->year(QStringLiteral("INSERT INTO dbo.Personnel (P_Code, P_Name, P_IsActice) VALUES ('100001', 'پرسنل', true)"));
        // The party and the member are made first, while the rights are still there, so a refusal
        // cannot come from a missing row. The rights are handed to this object before UserAccess
        // is emptied in the next statement.
        qxtest::Kept<TAccess> rights{UserAccess};
        UserAccess = {};
        for (int page : {0, 2}) {
            auto p = picker(page);
            qxtest::DialogScript script;
            script.Answer(mrClose).Answer(mrClose).Answer(mrClose);
            // One of the three actions goes through the grid's key and two through the strip's
            // methods, so both ways in are checked against the right. Three actions give three
            // boxes, hence three answers and three equal texts.
            QTest::keyClick(static_cast<QWidget*>(page == 0 ? p->GridGuys : p->GridPersonnel), Qt::Key_F2);
            p->StripEdit();
            p->StripDelete();
            QCOMPARE(script.Texts(), QStringList(3, kOperationRefusal));
        }
        auto p = picker(1);
        qxtest::DialogScript script;
        script.Answer(mrClose);
        p->NewTreeAccount(4);
        QCOMPARE(script.Texts(), QStringList{kOperationRefusal});
        QVERIFY(calls.log.isEmpty());
    }

    // The phone-book question comes before the visibility question; no producer question.
    void aNewPartyAsksThePhoneBookFirst()
    {
        // Both options are set before the picker opens and the party is made, so that the
        // visibility question is asked at all; without it there would be nothing to compare the
        // order with.
        SetCompanyOption(&TCompanyOptions::VisUserIsActive, true);
        SetCompanyOption(&TCompanyOptions::VGuysDef, QStringLiteral("Q"));
        auto p = picker(0);
        calls.entry = party("7", "فروشنده تازه", 1);
        calls.entry.mobile = QStringLiteral("0912000");
        qxtest::DialogScript script;
        // The answers follow the order of the dialogs: accept the editor, close the "created"
        // message, yes to the phone book, yes to the visibility question. A question more or less,
        // or another order, shows in Unexpected, in the texts or in the count of dialogs.
        script.Accept().Answer(mrClose).Answer(mrYes).Answer(mrYes);
        p->StripNew();
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(script.Texts().mid(1, 2), (QStringList{kMsgPartyCreated, kAskPhoneBook}));
        QCOMPARE(script.ShownDialogs().size(), 4);   // the editor, created, phone book, visibility
        QCOMPARE(text(QStringLiteral("SELECT Guys_Code || ':' || Mobile FROM dbo.Telephone")), QStringLiteral("7:0912000"));
        QCOMPARE(p->MsGuys.FieldByName(u"Guy_Code").AsString().trimmed(), QStringLiteral("7"));
        // The new party becomes the current row but is not thereby chosen: the user still has to
        // confirm it.
        QCOMPARE(p->Selected_TH.TH_SelectedKind, SK_NonSelected);
    }

    // The fill of a change locks the nature while the party's accounts carry lines, in the
    // picker and in the party list.
    void aChangeLocksTheNatureOfAPartyWithLines()
    {
        make("8", "بی سند");
        make("9", "با سند");
        // The header's new A_Num is returned by the first INSERT and joined to the accounts of
        // party 9, so each of them gets a line with a debit of 10. Party 8 gets none and serves as
        // the counter-example.
        w->year(QStringLiteral("WITH h AS (INSERT INTO dbo.HeadS (M_Num, User_Date, Fiexd) VALUES (1, localtimestamp, false) RETURNING A_Num) "
                               "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH) SELECT h.A_Num, a.Acc_Code, false, 10 "
                               "FROM h, dbo.Guys_Acc a WHERE a.G_Code = '9'"));
        auto p = picker(0);
        for (const char* code : {"8", "9"}) {
            QVERIFY(p->MsGuys.Locate(u"Guy_Code", QString::fromLatin1(code)));
            calls.entry = party(code, code[0] == '8' ? "بی سند" : "با سند");
            qxtest::DialogScript script;
            script.Accept().Answer(mrClose);
            p->StripEdit();
            QCOMPARE(script.Texts().last(), kMsgPartyChanged);
        }
        QCOMPARE(calls.fills.size(), 2);
        QVERIFY(!calls.fills[0].natureLocked);
        QVERIFY(calls.fills[1].natureLocked);
        // The other flags tell the two openers apart: the picker hides the opening balance and the
        // party list, checked below for the same party, does not.
        QVERIFY(calls.fills[1].hideOpening && calls.fills[1].activeLockedByAnyBalance && !calls.fills[1].reloadLookup);
        TFGuys list;
        QVERIFY(list.MsGuys.Locate(u"Guy_Code", QStringLiteral("9")));
        qxtest::DialogScript script;
        // The fill is recorded before the editor is answered, so rejecting it is enough here and
        // changes nothing in the table.
        script.Reject();
        list.RunCommand(TListForm::CmdEdit);
        QCOMPARE(calls.fills.size(), 3);
        QVERIFY(calls.fills[2].natureLocked && !calls.fills[2].hideOpening);
    }

    // F3 on the grid asks first and reports afterwards. The last check looks in the picker's own
    // dataset, so it also shows that the list was read again after the deletion.
    void aPartyDeleted()
    {
        make("11", "حذفی");
        auto p = picker(0);
        QVERIFY(p->MsGuys.Locate(u"Guy_Code", QStringLiteral("11")));
        qxtest::DialogScript script;
        script.Answer(mrYes).Answer(mrClose);
        QTest::keyClick(static_cast<QWidget*>(p->GridGuys), Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("آيا مطمئن هستيد؟"), kMsgPartyDeleted}));
        QVERIFY(!p->MsGuys.Locate(u"Guy_Code", QStringLiteral("11")));
    }

    // One script serves the whole test and its texts add up, while calls.log is cleared between
    // the steps so that each comparison sees one action.
    void personnelCreatedChangedDeleted()
    {
        w->year(QStringLiteral("INSERT INTO dbo.Personnel (P_Code, P_Name, P_IsActice) VALUES ('100001', 'الف', true)"));
        auto p = picker(2);
        qxtest::DialogScript script;
        script.Accept();
        p->StripNew();
        QCOMPARE(calls.log, (QStringList{"new member", "save new"}));
        QCOMPARE(p->MsPersonnel.FieldByName(u"P_Code").AsString().trimmed(), QStringLiteral("100009"));
        // A cancel saves nothing.
        calls.log.clear();
        script.Reject();
        p->StripNew();
        QCOMPARE(calls.log, QStringList{"new member"});

        calls.log.clear();
        // After the creation the current row is 100009, so the member to change has to be located
        // first. The logged code proves that the dialog was given the row under the cursor.
        QVERIFY(p->MsPersonnel.Locate(u"P_Code", QStringLiteral("100001")));
        script.Accept();
        QTest::keyClick(static_cast<QWidget*>(p->GridPersonnel), Qt::Key_F4);
        QCOMPARE(calls.log, (QStringList{"edit member 100001", "save edited"}));

        calls.log.clear();
        // The first StripDelete is answered no and the second yes, yet the log holds a single
        // remove: the no stopped before the hook. The last text is still the question, so a
        // successful removal shows no message of its own.
        script.Answer(mrNo).Answer(mrYes);
        p->StripDelete();
        p->StripDelete();
        QCOMPARE(calls.log, QStringList{"remove 100001"});
        QCOMPARE(script.Texts().last(), QStringLiteral("مطمئن به حذف اين پرسنل هستيد؟"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A detail account under a subsidiary account with lines: its message, and the editor
    // closes; a detail account elsewhere is made and its code shown after its label.
    void treeAccounts()
    {
        // The line is posted on the subsidiary account 10020001 itself; that is what bars it from
        // taking detail accounts.
        w->year(QStringLiteral("WITH h AS (INSERT INTO dbo.HeadS (M_Num, User_Date, Fiexd) VALUES (1, localtimestamp, false) RETURNING A_Num) "
                               "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH) SELECT h.A_Num, '10020001', false, 10 FROM h"));
        auto p = picker(1);
        // Builds the step that fills in the account editor and confirms it when the script reaches
        // that dialog. The pointers are captured by value and point to string literals, so they
        // are still valid when the step runs later.
        auto confirm = [](const char* code, const char* name) {
            return [code, name](QDialog& d) {
                auto& dlg = static_cast<TFAccCode_NE&>(d);
                dlg.CodeBox()->setText(QString::fromLatin1(code));
                dlg.NameBox()->setText(QString::fromUtf8(name));
                dlg.Confirm();
            };
        };
        // TreeParent is reached through the class and not through this picker, so a value left in
        // it would be seen by later pickers too.
        qxtest::Kept<QString> walked{TFSelectTarafHesab::TreeParent()};
        TFSelectTarafHesab::TreeParent() = QStringLiteral("10020001");
        qxtest::DialogScript script;
        script.Do(confirm("1002000100050", "رد شده")).Answer(mrClose);
        p->NewTreeAccount(4);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|') + script.Texts().join(u'|')));
        // Two dialogs, the editor and the message: the editor did not come up again after the
        // refusal.
        QCOMPARE(script.ShownDialogs().size(), 2);
        QCOMPARE(script.Texts().last(), OutcomeText(kNewAccCode, kNewAccParentHasLines));
        QVERIFY(p->L_Tafzil->text().isEmpty());

        // Forgets the refused attempt, so that the last text below can come from the second
        // account alone.
        script.Clear();
        TFSelectTarafHesab::TreeParent() = QStringLiteral("30010001");
        script.Do(confirm("3001000100050", "تفضیل تازه")).Answer(mrClose);
        p->NewTreeAccount(4);
        QCOMPARE(script.Texts().last(), OutcomeText(kNewAccCode, kNewAccCreated));
        QCOMPARE(p->L_Tafzil->text(), QStringLiteral("3001000100050"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = '3001000100050'")), QStringLiteral("1"));
        // init would clear this account only before a further test, and none follows this one.
        w->year(QStringLiteral("DELETE FROM dbo.Accounting_Code WHERE Acc_Code = '3001000100050'"));
    }
};

QX_TEST_CLASS(TstPickerEdit)
#include "tst_picker_edit.moc"
