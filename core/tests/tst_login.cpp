// The login: every refusal of the failure table, the lock-out counters, the user's own
// server login and his database rights, the one-session rule, the group's date window, the
// session state it fills, the key filters of the boxes, the first-run fill and the company
// switch.

#include "core/ErrorLog.h"
#include "core/UAdminAccount.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/ULogin.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USysUtils.h"
#include "tests/company/CompanyWorld.h"
#include "platform/db/Scripts.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A company world with the three data modules created on it, as at start-up.
struct Modules {
    // Declared first, so the databases exist before the two modules connect to them and are still
    // there when the modules are destroyed.
    qxtest::CompanyWorld w;
    TFDM1 dm1;
    TFDM2 dm2;
    explicit Modules(const QString& tag) : w(tag, qxtest::Registered)
    {
        qxtest::DialogScript quiet;
        // The program reaches its modules through these global pointers. FDM1 is set before its
        // own creation step and before FDM2's, so code run by either step finds it. The destructor
        // clears both before the members go, so that nothing is left pointing at a destroyed
        // module.
        FDM1 = &dm1;
        dm1.DataModuleCreate();
        FDM2 = &dm2;
        dm2.DataModuleCreate();
    }
    ~Modules()
    {
        FDM2 = nullptr;
        FDM1 = nullptr;
    }
};

// What the login asked of the main window and the rights record.
struct HookLog {
    // Lists and a counter instead of flags, so a test can tell a hook that was called twice, or in
    // another order, from one called once.
    QStringList groups, panels;
    QList<bool> backgrounds;
    int companies = 0;
    // The lambdas hold this, so the object has to stay where it is while they are installed.
    // Assigning hooks = {} in init() empties the same object and leaves its address alone. The
    // test classes empty LoginHooks() in cleanupTestCase(), before their HookLog goes.
    void install()
    {
        LoginHooks().SetGroupAccess = [this](const QString& g) { groups << g; };
        LoginHooks().ShowUserPanel = [this](const QString& t) { panels << t; };
        LoginHooks().ShowBackground = [this](bool v) { backgrounds << v; };
        LoginHooks().ShowCompany = [this](const QImage&) { ++companies; };
    }
};

// The Users table keeps login names in this form, so SQL that writes or looks up a name needs it,
// while the dialog's boxes take the plain name.
QString hex(const QString& name) { return ScrambledLoginName(name); }
// QCOMPARE wants the same type on both sides, and focusWidget() gives a QWidget*, so the line
// edits and buttons are turned into one here.
QWidget* as(QWidget* w) { return w; }

// A user row; the password is hashed by the server.
QString userRow(const QString& code, const QString& name, const QString& pass, const QString& group, bool active = true,
                bool deleted = false)
{
    // The cost 4 is the lowest that bcrypt takes, which keeps the many hashed rows quick to make.
    // The group brings its own quotes so that an empty one can become a real NULL. The visibility
    // lists are chosen to differ: 'ALL', plain lists and one NULL, which
    // succeedsAndFillsTheSession() finds again in the session. The arg() call with several values
    // replaces them in one pass, so a % inside a value is not taken for a place holder.
    return QStringLiteral("INSERT INTO Users (User_code, User_famil, User_Name, User_Pass, Gw_Code, User_Active, User_IsDelete, "
                          "CU_MaxValueToConfirm, Vi_Anbar, Vi_Guys, Vi_Kala, Vi_Acc, Vi_Bank, Vi_Sandogh, Vi_Hazineh, Vi_Daramad) "
                          "VALUES ('%1', 'کاربر %1', '%2', crypt('%3', gen_salt('bf', 4)), %4, %5, %6, 2500000.5, "
                          "'1,2', 'ALL', 'ALL', 'ALL', 'ALL', '3', NULL, '4,5');")
        .arg(code, hex(name), pass, group.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + group + QLatin1Char('\''),
             active ? QStringLiteral("true") : QStringLiteral("false"), deleted ? QStringLiteral("true") : QStringLiteral("false"));
}

// Fills both boxes each time, because a refusal may have emptied them, and runs the click handler
// directly, so the whole login is over when this returns. setText() does not pass through the key
// filters, which keyFilters() tries with real key events. Dialogs the attempt will raise need
// their answers in the script beforehand.
void attempt(TFLogin& f, const QString& name, const QString& pass)
{
    f.E_Name_Karbar->setText(name);
    f.E_Pass_Karbar->setText(pass);
    f.B_VorodClick();
}

} // namespace

// One company world serves all the tests, and init() brings it back to the same start: nobody
// logged in, the company connection closed, ali (5002) as an active user of group 100 and old
// (5003) as a deleted one. A login asks the server's QX_Login over the installation login and then
// connects as the user's own server role. The tests compare the dialog's counters and messages,
// the session record, the hooks and the server's list of sessions. admin() and m->w.year() change
// or read the data outside the dialog.
class TstLogin : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Uses tmp in its initialiser, so it has to stay below tmp in the class. It sends the log of
    // failures caused here on purpose into the temporary folder.
    ErrorLogRedirect log{tmp.filePath(QStringLiteral("login.log"))};
    std::unique_ptr<Modules> m;
    HookLog hooks;

    db::Connection& admin() { return m->w.dbs.Admin(); }
    // Counts sessions in the year database only; a session of the same role in the master database
    // is left out. So a logged-in user counts as 1 although the master connection runs under his
    // login too.
    int sessionsOf(const QString& code)
    {
        return admin()
            .Execute(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE usename = $1 AND datname = $2"),
                     {code, m->w.yearDb})
            .rows.first().first().toInt();
    }
    QVariant year(const QString& sql) { return m->w.yearValue(sql); }
    void endUserSessions()
    {
        // The backslash makes the underscore literal in LIKE, so the pattern takes the users'
        // logins and leaves the installation's and the administrator's sessions running. The
        // second argument lets the server wait up to 5000 ms for each session to be gone, so that
        // a session still ending is not counted by the next test.
        admin().Execute(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                                       "WHERE datname = $1 AND usename LIKE 'qxu\\_%'"),
                        {m->w.yearDb});
    }
    // The server login of a user code of the test's company.
    QString roleOf(const QString& code) { return year(QStringLiteral("SELECT dbo.QX_UserRole('%1')").arg(code)).toString(); }
    // Logs the user in on the server as the login does, with a server password of the
    // test's own, and returns a connection of his own login to database `db`.
    std::unique_ptr<db::Connection> userConnection(const QString& name, const QString& pass, const QString& db)
    {
        db::Connection y;  // the installation login, as the login dialog uses it
        FDM0->ConfigureConnection(y, m->w.yearDb);
        y.Connect();
        // Built from the name alone, so several calls for one user set the same password, and
        // details kept from an earlier call still connect after a later one. The server receives
        // only a verifier of it.
        const QString serverPass = QStringLiteral("Test-%1-pass").arg(name);
        const db::Result r = y.Execute(QStringLiteral("SELECT Result, LoginRole FROM dbo.QX_Login($1, $2, $3)"),
                                       {hex(name), pass, y.PasswordVerifier(QString(), serverPass)});
        // 1 is the result of a successful login. An exception is used because QVERIFY returns
        // without a value, which a function with a result cannot do; the test stops at the call.
        if (r.rows.first().at(0).toInt() != 1)
            throw std::runtime_error("the test user could not log in");
        auto c = std::make_unique<db::Connection>();
        qxtest::ConfigureInstallation(*c, db);
        // The role name comes from the server's answer, so the helper follows the server's naming
        // without building the name itself.
        c->SetUsername(r.rows.first().at(1).toString());
        c->SetPassword(serverPass);
        c->Connect();
        return c;
    }

private slots:
    void initTestCase()
    {
        m = std::make_unique<Modules>(QStringLiteral("login"));
        QVERIFY(FDM1->MSConnection1.Connected());
    }
    void cleanupTestCase()
    {
        // PostgreSQL does not drop a database while somebody is connected to it, so the users'
        // sessions are ended before the world is taken down.
        endUserSessions();
        m.reset();
        LoginHooks() = {};
    }
    void init()
    {
        // As after a lock: nobody logged in, the company connection closed.
        ClearSession();
        // The request is kept for the whole program, so a lock-out in one test would otherwise
        // look like one in the next.
        ClearTerminateRequest();
        SetInstallationValue(&TInstallation::BusinessKind, 8);
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("test_core"));
        hooks = {};
        hooks.install();
        // The module closes its own connection first, and only then are the remaining sessions
        // ended. In the other order the module would be left holding a connection that the server
        // had already cut.
        FDM1->MSConnection1.Disconnect();
        endUserSessions();
        // The accounts 4999, 5000 and 5001 and the group 70000 stay, everything else is made anew.
        // Group 100 gets a window from 30 days ago to 30 days ahead, so ali may log in on any day
        // the tests run. Because the group row is new, it also starts without the extra rights
        // that some tests give it.
        m->w.year(QStringLiteral("DELETE FROM Users WHERE User_code NOT IN ('4999', '5000', '5001');"
                                 "DELETE FROM GroupWorks WHERE GW_Code <> '70000';"
                                 "UPDATE GroupWorks SET GW_STARTDATE = NULL, GW_ENDDATE = NULL;"
                                 "INSERT INTO GroupWorks (GW_Code, GW_Name, GW_STARTDATE, GW_ENDDATE) "
                                 "  VALUES ('100', 'فروش', localtimestamp - interval '30 days', localtimestamp + interval '30 days');")
                  + userRow(QStringLiteral("5002"), QStringLiteral("ali"), QStringLiteral("Ali.123"), QStringLiteral("100"))
                  + userRow(QStringLiteral("5003"), QStringLiteral("old"), QStringLiteral("Old.1"), QStringLiteral("100"), true, true));
    }
    void cleanup()
    {
        // QTest calls this after a failed test too, so a fixed clock or a changed edition never
        // reaches the next one.
        sys::Clock::SetReal();
        ClearSession();
        SetInstallationValue(&TInstallation::AppExeName, {});
        SetInstallationValue(&TInstallation::BusinessKind, 8);
    }

    void emptyBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("nameFocused");
        QTest::newRow("no name") << "" << "x" << kLoginMsgNoName << true;
        QTest::newRow("no password") << "ali" << "" << kLoginMsgNoPassword << false;
    }
    void emptyBoxes()
    {
        QFETCH(QString, name);
        QFETCH(QString, pass);
        QFETCH(QString, message);
        QFETCH(bool, nameFocused);
        qxtest::DialogScript script;
        TFLogin f;
        script.Answer(mrClose);
        attempt(f, name, pass);
        QCOMPARE(script.Texts(), QStringList{message});
        // The dialog is never shown here. focusWidget() of a window names the child that would
        // take the focus, so it works without an active window.
        QCOMPARE(f.focusWidget(), as(nameFocused ? f.E_Name_Karbar : f.E_Pass_Karbar));
        // An empty box is answered by its message alone: it is not counted as a wrong name, and
        // the program goes on.
        QCOMPARE(f.ErrName, qint16(0));
        QVERIFY(!f.Terminated());
    }

    void succeedsAndFillsTheSession()
    {
        // The date has to be the real one, since the server holds the group's window against its
        // own day. Only the time is fixed, so that the stored date of the last run can be compared
        // exactly further down.
        sys::Clock::SetFixed(QDateTime(QDate::currentDate(), QTime(9, 30)));
        // Roles belong to the whole server, not to one database, so this one may remain from an
        // earlier test or run. Dropping it makes the login create it, which is part of what is
        // checked.
        admin().Execute(QStringLiteral("DROP ROLE IF EXISTS %1").arg(roleOf(QStringLiteral("5002"))));
        qxtest::DialogScript script;
        TFLogin f;
        f.FormShow();
        QVERIFY(f.G_Company->isHidden());  // one company
        attempt(f, QStringLiteral("ali"), QStringLiteral("Ali.123"));
        QVERIFY2(script.ShownDialogs().isEmpty(), qPrintable(script.Texts().join(u'\n')));
        QCOMPARE(f.result(), int(mrOk));
        QVERIFY(!f.Terminated() && !TerminateRequested());

        // The user's own server login, made for him, is the company connection's login.
        db::Connection& c = FDM1->MSConnection1;
        QVERIFY(c.Connected());
        // The user's own server login of his company, made for him with a password of this
        // login, is the company connection's login.
        QCOMPARE(roleOf(QStringLiteral("5002")), QStringLiteral("qxu_t_test_core_login_5002"));
        // session_user is the login the connection was opened with; unlike current_user it does
        // not change inside functions that run with their owner's rights. The next line asks the
        // company's own function for the same fact as a user code.
        QCOMPARE(c.ExecScalar(QStringLiteral("SELECT session_user")).toString(), roleOf(QStringLiteral("5002")));
        QCOMPARE(c.ExecScalar(QStringLiteral("SELECT dbo.QX_SessionUserCode()")).toString(), QStringLiteral("5002"));
        QCOMPARE(Session().UserLoginName, roleOf(QStringLiteral("5002")));
        // The password is made for this login, so its length is all that can be compared.
        QCOMPARE(Session().UserLoginPassword.size(), 32);
        // So is the master connection's: it works with his rights now.
        QVERIFY(!FDM0->BeforeLogin() && !FDM1->BeforeLogin());
        QCOMPARE(FDM0->MDB_Connection.ExecScalar(QStringLiteral("SELECT session_user")).toString(), roleOf(QStringLiteral("5002")));
        QCOMPARE(FDM0->MDB_Connection.Database(), m->w.dbs.MasterName());
        QVERIFY(FDM1->MsRepItems.Active());
        // What the screens write, with a right of a screen that writes it (none without),
        // and the shared tables.
        const QString defined = QStringLiteral("INSERT INTO dbo.Defined_Value (Num, Note, Kind) VALUES (77, 'آزمایش', 1);"
                                               "DELETE FROM dbo.Defined_Value WHERE Num = 77 AND Kind = 1");
        // 42501 is PostgreSQL's code for a missing privilege. The same statement passes over the
        // same open connection once group 100 holds the right, so the server looks at the rights
        // when the write happens, not when the user logs in. The statement removes the row it
        // inserts.
        QCOMPARE(qxtest::SqlStateOf(c, defined), QStringLiteral("42501"));
        m->w.year(QStringLiteral("INSERT INTO Group_Access (GW_Code, AC_Code) VALUES ('100', '201002')"));
        c.ExecSQL(defined);
        QVERIFY(FDM1->TOptions.Active() && FDM2->TUsers.Active());

        QCOMPARE(Session().UserCode, QStringLiteral("5002"));
        QCOMPARE(Session().CurrentUserCode, QStringLiteral("5002"));
        QCOMPARE(Session().UserSpid, c.ServerPid());
        QVERIFY(Session().UserSpid != 0);
        QCOMPARE(Session().UserFamily, QStringLiteral("کاربر 5002"));
        QCOMPARE(Session().MaxValueToConfirm, Currency::FromString(QStringLiteral("2500000.5")));
        // His row has 'ALL' in these three lists, and the session holds his user code instead.
        // Warehouses, cash desks and income keep the stored list as it is, and the NULL list of
        // Vi_Hazineh comes out as an empty string.
        QCOMPARE(Session().VisGuys, QStringLiteral("5002"));
        QCOMPARE(Session().VisKala, QStringLiteral("5002"));
        QCOMPARE(Session().VisAcc, QStringLiteral("5002"));
        QCOMPARE(Session().VisAnbar, QStringLiteral("1,2"));
        QCOMPARE(Session().VisSandogh, QStringLiteral("3"));
        QCOMPARE(Session().VisHazineh, QString());
        QCOMPARE(Session().VisDaramad, QStringLiteral("4,5"));
        QCOMPARE(hooks.groups, QStringList{QStringLiteral("100")});
        QCOMPARE(hooks.panels, QStringList{kLoginUserPanel + QStringLiteral("کاربر 5002")});
        QVERIFY(hooks.backgrounds.isEmpty());  // not the full edition
        QVariant last;
        ReadAppRegValue(rkDate, QStringLiteral("LastDateOfRunApp"), last);
        QCOMPARE(last.toDateTime(), sys::Clock::Now());
        // Nothing was switched: the master's active company stays.
        QCOMPARE(m->w.masterValue(QStringLiteral("SELECT count(*) FROM Active_Co WHERE Co_Id = 1")).toInt(), 1);

        // Locked and logged in again: the old session is not a second one; a trading
        // business sees everything; the full edition shows its background; the open
        // screens' temporary documents stay (the session's start does not run again).
        m->w.year(QStringLiteral("INSERT INTO TmpHVajh (Type_Vajh) VALUES (0)"));
        // Stands for the lock: the connection is closed but the session record stays filled, and
        // this is how the second login tells a return from a first start. The row put into
        // TmpHVajh shows whether the clean-up ran again, for it would be gone.
        c.Disconnect();
        SetInstallationValue(&TInstallation::BusinessKind, 1);
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("corvantisen"));
        TFLogin again;
        attempt(again, QStringLiteral("ali"), QStringLiteral("Ali.123"));
        QVERIFY2(script.ShownDialogs().isEmpty(), qPrintable(script.Texts().join(u'\n')));
        QCOMPARE(again.result(), int(mrOk));
        QCOMPARE(sessionsOf(roleOf(QStringLiteral("5002"))), 1);
        QCOMPARE(year(QStringLiteral("SELECT count(*) FROM TmpHVajh")).toInt(), 1);
        m->w.year(QStringLiteral("DELETE FROM TmpHVajh"));
        const TSession& s = Session();
        // His row has '1,2' for the warehouses and NULL for Vi_Hazineh, yet both read ALL now, so
        // the business kind outweighs the stored lists.
        for (const QString* v : {&s.VisGuys, &s.VisKala, &s.VisAcc, &s.VisAnbar, &s.VisBank, &s.VisSandogh, &s.VisHazineh,
                                 &s.VisDaramad})
            QCOMPARE(*v, QStringLiteral("ALL"));
        QCOMPARE(hooks.backgrounds, QList<bool>{true});
    }

    void unknownNamesLockOut()
    {
        qxtest::DialogScript script;
        TFLogin f;
        // Two answers for the two attempts that follow, one message each. The third attempt shows
        // two messages, the refusal and the lock-out, and gets its own pair of answers before it
        // runs.
        script.Answer(mrClose).Answer(mrClose);
        attempt(f, QStringLiteral("nobody"), QStringLiteral("x"));
        QCOMPARE(f.ErrName, qint16(1));
        QVERIFY(f.E_Name_Karbar->text().isEmpty() && f.E_Pass_Karbar->text().isEmpty());
        QCOMPARE(f.focusWidget(), as(f.E_Name_Karbar));
        // A deleted user's name is unknown, even with his password.
        attempt(f, QStringLiteral("old"), QStringLiteral("Old.1"));
        QVERIFY(!f.Terminated());
        script.Answer(mrClose).Answer(mrOk);
        // The third failure in this dialog. The counter went nobody, old, Ali, so the three kinds
        // of unknown name count alike, and at 3 the dialog asks for the program's end.
        attempt(f, QStringLiteral("Ali"), QStringLiteral("Ali.123"));  // names keep their case
        QCOMPARE(script.Texts(), (QStringList{kLoginMsgWrongName, kLoginMsgWrongName, kLoginMsgWrongName, kLoginMsgNameLockout}));
        QVERIFY(f.Terminated() && TerminateRequested());
        QVERIFY(f.result() != mrOk);
        QVERIFY(Session().UserCode.isEmpty());
        // The deleted user's password was right, but no session was opened for him.
        QCOMPARE(sessionsOf(roleOf(QStringLiteral("5003"))), 0);
    }

    void wrongPasswordsEndTheSessionAndLockOut()
    {
        qxtest::DialogScript script;
        TFLogin f;
        const QString wrong = kLoginMsgWrongPassword;
        for (int i = 1; i <= 4; ++i) {
            // Empties the script, so that Texts() holds this attempt's messages only. The first
            // two attempts show one message, the third adds a warning that names the user, and the
            // fourth says that he was made inactive.
            script.Clear();
            script.Answer(mrClose);
            if (i >= 3)
                script.Answer(mrOk);
            attempt(f, QStringLiteral("ali"), QStringLiteral("wrong%1").arg(i));
            QCOMPARE(f.ErrPass, qint16(i));
            // Names and passwords are counted apart: a known name with a wrong password leaves
            // ErrName at 0.
            QCOMPARE(f.ErrName, qint16(0));
            QCOMPARE(sessionsOf(roleOf(QStringLiteral("5002"))), 0);  // no session was opened
            QCOMPARE(f.E_Name_Karbar->text(), QStringLiteral("ali"));
            QVERIFY(f.E_Pass_Karbar->text().isEmpty());
            QStringList expected{wrong};
            if (i == 3)
                expected << kLoginMsgPassWarn1 + QStringLiteral("ali !!! \n\r") + kLoginMsgPassWarn2 + QStringLiteral("\r\n")
                                + kLoginMsgPassWarn3;
            if (i == 4)
                expected << kLoginMsgDeactivated;
            QCOMPARE(script.Texts(), expected);
            QCOMPARE(f.Terminated(), i == 4);
            // The row changes with the fourth failure and not before: attempts 1 to 3 leave the
            // user active, and at 4 his row reads false and the dialog ends the program.
            QCOMPARE(year(QStringLiteral("SELECT User_Active FROM Users WHERE User_code = '5002'")).toBool(), i < 4);
        }
        QVERIFY(TerminateRequested());
        QVERIFY(Session().UserCode.isEmpty());
    }

    void thePasswordCountSurvivesANewNameAndARestart()
    {
        // The server counts wrong passwords in a row per user: typing the name again, or
        // a new dialog of a restarted program, goes on with the count; a right password
        // clears it.
        qxtest::DialogScript script;
        {
            TFLogin f;
            for (int i = 0; i < 2; ++i) {
                // Changes the name between the two attempts, and attempt() then types ali again. A
                // count that started over with the name would show 1 below and not 2.
                if (i == 1)
                    f.E_Name_Karbar->setText(QStringLiteral("al"));  // typed again
                script.Answer(mrClose);
                attempt(f, QStringLiteral("ali"), QStringLiteral("nope"));
            }
            QCOMPARE(f.ErrPass, qint16(2));
        }
        QCOMPARE(year(QStringLiteral("SELECT Failures FROM LoginFailures WHERE User_code = '5002'")).toInt(), 2);
        TFLogin restarted;
        script.Answer(mrClose).Answer(mrOk);
        attempt(restarted, QStringLiteral("ali"), QStringLiteral("nope"));
        // The new dialog's first attempt already reports 3, because the dialog shows the count the
        // server keeps in LoginFailures, which stood at 2.
        QCOMPARE(restarted.ErrPass, qint16(3));
        // The script outlives both dialogs, so mid(2) steps over the messages of the first two
        // attempts.
        QCOMPARE(script.Texts().mid(2), (QStringList{kLoginMsgWrongPassword, kLoginMsgPassWarn1 + QStringLiteral("ali !!! \n\r")
                                                         + kLoginMsgPassWarn2 + QStringLiteral("\r\n") + kLoginMsgPassWarn3}));
        QVERIFY(!restarted.Terminated());
        attempt(restarted, QStringLiteral("ali"), QStringLiteral("Ali.123"));
        QCOMPARE(restarted.result(), int(mrOk));
        QCOMPARE(year(QStringLiteral("SELECT count(*) FROM LoginFailures")).toInt(), 0);
    }

    void refusedConnectionIsANameFailure()
    {
        // Logs ali in once and closes the connection again, only so that his server role exists
        // and can be altered.
        userConnection(QStringLiteral("ali"), QStringLiteral("Ali.123"), m->w.yearDb).reset();
        // The login gives the login a new password, so the server is made to refuse the
        // connection another way.
        admin().Execute(QStringLiteral("ALTER ROLE %1 CONNECTION LIMIT 0").arg(roleOf(QStringLiteral("5002"))));
        qxtest::DialogScript script;
        TFLogin f;
        script.Answer(mrClose);
        attempt(f, QStringLiteral("ali"), QStringLiteral("Ali.123"));
        QCOMPARE(script.Texts(), QStringList{kLoginMsgConnectRefused});
        // Name and password were right, yet the refusal by the server counts as a name failure and
        // empties the name box. One such failure does not end the program.
        QCOMPARE(f.ErrName, qint16(1));
        QVERIFY(f.E_Name_Karbar->text().isEmpty());
        QVERIFY(!f.Terminated());
        QVERIFY(!FDM1->MSConnection1.Connected());
        // The limit sits on the role, which outlasts this test, so the role is dropped and the
        // next login makes one without the limit.
        admin().Execute(QStringLiteral("DROP ROLE %1").arg(roleOf(QStringLiteral("5002"))));  // made again at the next login
    }

    void secondSessionEndsTheProgram()
    {
        // Kept in a variable to the end of the test: its open session is what the login finds, and
        // it is counted again in the last line.
        const auto elsewhere = userConnection(QStringLiteral("ali"), QStringLiteral("Ali.123"), m->w.yearDb);
        qxtest::DialogScript script;
        TFLogin f;
        script.Answer(mrOk);
        attempt(f, QStringLiteral("ali"), QStringLiteral("Ali.123"));
        QCOMPARE(script.Texts(), QStringList{kLoginMsgSecondSession});
        // Unlike a wrong name or password, a second session ends the program at the first attempt,
        // and the session record stays empty.
        QVERIFY(f.Terminated() && TerminateRequested());
        QVERIFY(Session().UserCode.isEmpty());
        QCOMPARE(sessionsOf(roleOf(QStringLiteral("5002"))), 1);  // the other one is left alone
    }

    void accessWindow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");  // empty: logged in
        QTest::newRow("inactive user") << "UPDATE Users SET User_Active = false WHERE User_code = '5002'" << kLoginMsgInactive;
        // A group code without a row in GroupWorks and a group of NULL lead to the same message.
        QTest::newRow("missing group") << "UPDATE Users SET Gw_Code = '999' WHERE User_code = '5002'" << kLoginMsgNoGroup;
        QTest::newRow("no group") << "UPDATE Users SET Gw_Code = NULL WHERE User_code = '5002'" << kLoginMsgNoGroup;
        // The server holds the window against its own day (as the dialog against today).
        QTest::newRow("window not begun")
            << "UPDATE GroupWorks SET GW_STARTDATE = current_date + 1, GW_ENDDATE = current_date + 16 WHERE GW_Code = '100'"
            << kLoginMsgOutsideWindow;
        // The window starts today but at 23:59, so the date alone would admit him. He is refused
        // because the start counts with its time.
        QTest::newRow("window begins later today")
            << "UPDATE GroupWorks SET GW_STARTDATE = current_date + time '23:59', GW_ENDDATE = current_date + 16 "
               "WHERE GW_Code = '100'"
            << kLoginMsgOutsideWindow;
        QTest::newRow("window over")
            << "UPDATE GroupWorks SET GW_STARTDATE = current_date - 45, GW_ENDDATE = current_date - 1 WHERE GW_Code = '100'"
            << kLoginMsgOutsideWindow;
        // Only the start is NULL while the end still lies 30 days ahead. Half a window counts as
        // none, and none refuses.
        QTest::newRow("no window") << "UPDATE GroupWorks SET GW_STARTDATE = NULL WHERE GW_Code = '100'" << kLoginMsgOutsideWindow;
        // The end is today at 00:00, a moment already past, and he is still admitted. The end
        // counts as a whole day, where the start counts to the minute.
        QTest::newRow("window ends today")
            << "UPDATE GroupWorks SET GW_STARTDATE = current_date - 45, GW_ENDDATE = current_date WHERE GW_Code = '100'" << "";
        // Both the group and its long past window are changed, so the login shows that the window
        // is not applied to group 70000.
        QTest::newRow("managers outside any window")
            << "UPDATE GroupWorks SET GW_STARTDATE = '2020-01-01', GW_ENDDATE = '2020-02-01' WHERE GW_Code = '70000';"
               "UPDATE Users SET Gw_Code = '70000' WHERE User_code = '5002'"
            << "";
    }
    void accessWindow()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        m->w.year(change);
        qxtest::DialogScript script;
        TFLogin f;
        if (!message.isEmpty())
            script.Answer(mrClose);
        attempt(f, QStringLiteral("ali"), QStringLiteral("Ali.123"));
        if (message.isEmpty()) {
            QVERIFY2(script.ShownDialogs().isEmpty(), qPrintable(script.Texts().join(u'\n')));
            QCOMPARE(f.result(), int(mrOk));
            return;
        }
        QCOMPARE(script.Texts(), QStringList{message});
        QVERIFY(f.result() != mrOk && !f.Terminated());
        QVERIFY(f.E_Name_Karbar->text().isEmpty() && f.E_Pass_Karbar->text().isEmpty());
        QCOMPARE(f.focusWidget(), as(f.E_Name_Karbar));
        // These refusals are not counted as failures, so a user may meet them repeatedly without
        // reaching the lock-out. No session was filled and no group rights were asked for.
        QCOMPARE(f.ErrName, qint16(0));
        QVERIFY(Session().UserCode.isEmpty() && hooks.groups.isEmpty());
    }

    void aRefusedUserMayTryAgain()
    {
        // The server refuses him before his login gets a password; once active he logs in.
        m->w.year(QStringLiteral("UPDATE Users SET User_Active = false WHERE User_code = '5002'"));
        qxtest::DialogScript script;
        TFLogin f;
        script.Answer(mrClose);
        attempt(f, QStringLiteral("ali"), QStringLiteral("Ali.123"));
        QCOMPARE(script.Texts(), QStringList{kLoginMsgInactive});
        QCOMPARE(sessionsOf(roleOf(QStringLiteral("5002"))), 0);  // the server refused him
        m->w.year(QStringLiteral("UPDATE Users SET User_Active = true WHERE User_code = '5002'"));
        attempt(f, QStringLiteral("ali"), QStringLiteral("Ali.123"));
        // Still the one message of the first attempt, so the second one passed without a dialog.
        // It used the same dialog object, which a refusal leaves ready for use.
        QCOMPARE(script.Texts().size(), 1);
        QCOMPARE(f.result(), int(mrOk));
        QCOMPARE(sessionsOf(roleOf(QStringLiteral("5002"))), 1);
    }

    // A user made inactive, by the users screen or by four wrong passwords, loses his server
    // login at once: his old server password no longer connects; what his login set for
    // itself is gone at his next login.
    void aDeactivatedUserCannotConnect_data()
    {
        QTest::addColumn<bool>("byScreen");
        QTest::newRow("by the users screen") << true;
        QTest::newRow("by four wrong passwords") << false;
    }
    void aDeactivatedUserCannotConnect()
    {
        QFETCH(bool, byScreen);
        auto c = userConnection(QStringLiteral("ali"), QStringLiteral("Ali.123"), m->w.yearDb);
        // A setting stored with the role itself, which takes effect in its later sessions. It
        // serves as a mark: if it is still there after the next login, the login did not reset the
        // role.
        c->ExecSQL(QStringLiteral("ALTER ROLE CURRENT_USER SET statement_timeout = '1ms'"));
        // Copied before the connection goes, so that the old login can be tried again after the
        // user was made inactive.
        const QString role = c->Username(), pass = c->Password();
        c.reset();
        endUserSessions();
        db::Connection entry;
        FDM0->ConfigureConnection(entry, m->w.yearDb);
        entry.Connect();
        if (byScreen) {
            m->w.year(QStringLiteral("UPDATE GroupWorks SET GW_SeeUserOption = true WHERE GW_Code = '70000'"));
            // The manager's session is opened first and his group changed afterwards, so Edit_User
            // has to look up his group at the call. The right itself is GW_SeeUserOption, set on
            // group 70000 just before.
            auto manager = m->w.UserSession(QStringLiteral("6200"));
            m->w.year(QStringLiteral("UPDATE Users SET Gw_Code = '70000' WHERE User_code = '6200'"));
            QCOMPARE(manager->ExecScalar(QStringLiteral("SELECT dbo.Edit_User('5002', 'علی', '%1', 'Ali.123', '100', NULL, false)")
                                             .arg(hex(QStringLiteral("ali"))))
                         .toInt(),
                     1);
        } else {
            // Asks the server function directly, without the dialog, so the fourth failure alone
            // must switch the user and his role off.
            for (int i = 1; i <= 4; ++i)
                entry.Execute(QStringLiteral("SELECT * FROM dbo.QX_Login($1, 'wrong', $2)"),
                              {hex(QStringLiteral("ali")), entry.PasswordVerifier(QString(), QStringLiteral("x"))});
        }
        QVERIFY(!year(QStringLiteral("SELECT User_Active FROM Users WHERE User_code = '5002'")).toBool());
        // rolcanlogin is the server's own switch for a role. With it off the server refuses the
        // connection whatever the password, which the attempt with the kept password then shows.
        QVERIFY(!year(QStringLiteral("SELECT rolcanlogin FROM pg_roles WHERE rolname = '%1'").arg(role)).toBool());
        db::Connection old;
        qxtest::ConfigureInstallation(old, m->w.yearDb);
        old.SetUsername(role);
        old.SetPassword(pass);
        QVERIFY_THROWS_EXCEPTION(db::Error, old.Connect());
        // Nor may he log in; active again, he logs in and his own setting is gone.
        QCOMPARE(entry.Execute(QStringLiteral("SELECT Result FROM dbo.QX_Login($1, 'Ali.123', $2)"),
                               {hex(QStringLiteral("ali")), entry.PasswordVerifier(QString(), QStringLiteral("y"))})
                     .rows.first().first().toInt(),
                 -4);
        m->w.year(QStringLiteral("UPDATE Users SET User_Active = true WHERE User_code = '5002'"));
        auto again = userConnection(QStringLiteral("ali"), QStringLiteral("Ali.123"), m->w.yearDb);
        QVERIFY(again->ExecScalar(QStringLiteral("SHOW statement_timeout")).toString() != QStringLiteral("1ms"));
        // Looks for any setting kept for the role, in any database, so the reset has to remove
        // them all and not only the timeout.
        QCOMPARE(year(QStringLiteral("SELECT count(*) FROM pg_db_role_setting s JOIN pg_roles r ON r.oid = s.setrole "
                                     "WHERE r.rolname = '%1'").arg(role)).toInt(),
                 0);
    }

    // Wrong passwords never make the built-in administrator inactive: after the fourth he
    // waits a little longer at each, and logs in once the wait is over. The first-run check
    // counts its wrong passwords as the login does.
    void theAdministratorWaitsInsteadOfBeingLockedOut()
    {
        m->w.year(QStringLiteral("UPDATE Users SET User_Name = '%1', User_Pass = crypt('Admin.1', gen_salt('bf', 4)), "
                                 "User_Active = true WHERE User_code = '5000'; DELETE FROM LoginFailures")
                      .arg(hex(QStringLiteral("admin"))));
        db::Connection entry;
        FDM0->ConfigureConnection(entry, m->w.yearDb);
        entry.Connect();
        // Returns the bare result code of QX_Login. The codes met in this test are 1 for a login,
        // -2 for a wrong password and -7 for an attempt made while the wait still runs.
        const auto login = [&](const QString& pass) {
            return entry.Execute(QStringLiteral("SELECT Result FROM dbo.QX_Login($1, $2, $3)"),
                                 {hex(QStringLiteral("admin")), pass, entry.PasswordVerifier(QString(), QStringLiteral("Srv.5000.x"))})
                .rows.first().first().toInt();
        };
        QList<int> results;
        for (int i = 1; i <= 10; ++i) {
            results << login(QStringLiteral("wrong"));
            // Each wait over at once, as if the time had passed.
            m->w.year(QStringLiteral("UPDATE LoginFailures SET Last_Failure = Last_Failure - interval '2 minutes'"));
        }
        // Ten times -2 and never -7, because each wait was moved into the past before the next
        // attempt. An ordinary user would have been inactive after the fourth; here the account
        // stays active and the count goes on to 10.
        QCOMPARE(results, QList<int>(10, -2));
        QVERIFY(year(QStringLiteral("SELECT User_Active FROM Users WHERE User_code = '5000'")).toBool());
        QCOMPARE(year(QStringLiteral("SELECT Failures FROM LoginFailures WHERE User_code = '5000'")).toInt(), 10);
        // Right after a wrong one, even the right password waits.
        QCOMPARE(login(QStringLiteral("wrong")), -2);
        // The password is right and the answer is -7, so the wait is looked at before the password
        // can let him in. Two minutes later, by moving the time of the last failure, the same call
        // gives 1.
        QCOMPARE(login(QStringLiteral("Admin.1")), -7);
        m->w.year(QStringLiteral("UPDATE LoginFailures SET Last_Failure = Last_Failure - interval '2 minutes'"));
        QCOMPARE(login(QStringLiteral("Admin.1")), 1);
        // The first-run check: a wrong password is counted, and then waits too.
        m->w.year(QStringLiteral("DELETE FROM Users WHERE User_code NOT IN ('4999', '5000', '5001')"));
        // The login just above cleared the count, so it starts from 0. Four failures in a row need
        // no moved time between them, since the wait begins after the fourth, and the count of 4
        // shows that none was skipped.
        for (int i = 1; i <= 4; ++i)
            QVERIFY(!entry.ExecScalar(QStringLiteral("SELECT dbo.QX_FirstRunAccount('%1', 'wrong')").arg(hex(QStringLiteral("admin"))))
                         .toBool());
        QCOMPARE(year(QStringLiteral("SELECT Failures FROM LoginFailures WHERE User_code = '5000'")).toInt(), 4);
        // The right password, refused for the wait alone: the same call is true once the last
        // failure has been moved back two minutes.
        QVERIFY(!entry.ExecScalar(QStringLiteral("SELECT dbo.QX_FirstRunAccount('%1', 'Admin.1')").arg(hex(QStringLiteral("admin"))))
                     .toBool());
        m->w.year(QStringLiteral("UPDATE LoginFailures SET Last_Failure = Last_Failure - interval '2 minutes'"));
        QVERIFY(entry.ExecScalar(QStringLiteral("SELECT dbo.QX_FirstRunAccount('%1', 'Admin.1')").arg(hex(QStringLiteral("admin"))))
                    .toBool());
        m->w.year(QStringLiteral("DELETE FROM LoginFailures"));
    }

    void keyFilters()
    {
        qxtest::DialogScript script;
        TFLogin f;
        // Sends key presses that carry a text and no key code, so letters that no key of the
        // current keyboard gives can be typed as well. The filter sees them as it sees real
        // typing.
        auto type = [](QWidget* w, const QString& text) {
            for (QChar ch : text) {
                QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
                QApplication::sendEvent(w, &press);
            }
        };
        type(f.E_Name_Karbar, QStringLiteral("a b-c_D.9@#%*üسلام,Z"));
        // Dropped were the blank, the hyphen, the ü, the Persian word and the comma. Latin letters
        // of both cases, the digit and _ . @ # % * passed.
        QCOMPARE(f.E_Name_Karbar->text(), QStringLiteral("abc_D.9@#%*Z"));
        // A key that edits has to get past the filter too, or a typing mistake could not be taken
        // back.
        QTest::keyClick(f.E_Name_Karbar, Qt::Key_Backspace);
        QCOMPARE(f.E_Name_Karbar->text(), QStringLiteral("abc_D.9@#%*"));
        type(f.E_Pass_Karbar, QStringLiteral("x y+1"));
        QCOMPARE(f.E_Pass_Karbar->text(), QStringLiteral("xy1"));
        QCOMPARE(f.E_Name_Karbar->maxLength(), 50);
        QCOMPARE(f.E_Pass_Karbar->maxLength(), 50);

        // Enter: from the name to the password, and from the password the login itself.
        f.E_Name_Karbar->setFocus();
        QTest::keyClick(f.E_Name_Karbar, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), as(f.E_Pass_Karbar));
        // With the name empty, Enter in the password box ends in the message for a missing name.
        // That shows the login was started without a real one taking place.
        f.E_Name_Karbar->clear();
        script.Answer(mrClose);
        QTest::keyClick(f.E_Pass_Karbar, Qt::Key_Enter);
        QCOMPARE(script.Texts(), QStringList{kLoginMsgNoName});
    }

    void firstRunFill_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("filled");
        // The one row where the boxes get filled. Each of the others breaks a single condition:
        // another user exists, the first account's password was changed, or its name was.
        QTest::newRow("untouched first account") << "" << true;
        QTest::newRow("an ordinary user") << "INSERT INTO Users (User_code, User_Name) VALUES ('5007', 'x')" << false;
        QTest::newRow("password changed")
            << "UPDATE Users SET User_Pass = crypt('other', gen_salt('bf', 4)) WHERE User_code = '5000'" << false;
        QTest::newRow("name changed") << "UPDATE Users SET User_Name = '00' WHERE User_code = '5000'" << false;
    }
    void firstRunFill()
    {
        QFETCH(QString, change);
        QFETCH(bool, filled);
        // init() has added two users, and one ordinary user is enough to stop the filling, so they
        // are removed first. The first account then gets its default name and password, and the
        // row's change comes after that.
        m->w.year(QStringLiteral("DELETE FROM Users WHERE User_code NOT IN ('4999', '5000', '5001');"
                                 "SELECT dbo.SetFirstUserLogin('%1', '%2');")
                      .arg(hex(DefaultAdminUser()), DefaultAdminPassword()));
        if (!change.isEmpty())
            m->w.year(change);
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("corvantisen"));
        qxtest::DialogScript script;
        TFLogin f;
        // Text from before, so the rows that are not filled show that FormShow() empties the
        // boxes.
        f.E_Name_Karbar->setText(QStringLiteral("left over"));
        f.FormShow();
        QVERIFY(script.ShownDialogs().isEmpty());
        // The dialog asks the server on a connection of its own, which has to be closed again by
        // the time the boxes stand ready.
        QVERIFY(!f.YearConnection.Connected());
        if (!filled) {
            QVERIFY(f.E_Name_Karbar->text().isEmpty() && f.E_Pass_Karbar->text().isEmpty());
            QCOMPARE(f.focusWidget(), as(f.E_Name_Karbar));
            return;
        }
        QCOMPARE(f.E_Name_Karbar->text(), DefaultAdminUser());
        QCOMPARE(f.E_Pass_Karbar->text(), DefaultAdminPassword());
        // With both boxes filled the focus goes to the login button, otherwise to the empty name
        // box.
        QCOMPARE(f.focusWidget(), as(f.B_Vorod));
        // The filled boxes log the administrator in; the full edition hides its background.
        f.B_VorodClick();
        QVERIFY2(script.ShownDialogs().isEmpty(), qPrintable(script.Texts().join(u'\n')));
        QCOMPARE(f.result(), int(mrOk));
        QCOMPARE(Session().UserCode, QStringLiteral("5000"));
        QCOMPARE(hooks.groups, QStringList{QStringLiteral("70000")});
        QCOMPARE(hooks.backgrounds, QList<bool>{false});
    }

    void loginsAreConfined_data()
    {
        // What a person tries with only what a workstation holds (the installation login of
        // the server INI, as the program uses it), and what an ordinary user (group "100")
        // tries with his own server login: each refused by the server.
        QTest::addColumn<QString>("who");    // "installation" or "user"
        QTest::addColumn<QString>("where");  // "year" or "master"
        QTest::addColumn<QString>("sql");
        // Puts the login's kind before the name of an installation row, so that both kinds can
        // have a row of the same name, such as "make a role". The statement is read as UTF-8
        // because some hold Persian text.
        const auto row = [](const char* who, const char* name, const char* where, const char* sql) {
            const QByteArray tag = (qstrcmp(who, "user") == 0 ? QByteArray() : QByteArray(who) + ": ") + name;
            QTest::newRow(tag.constData()) << QString::fromLatin1(who) << QString::fromLatin1(where) << QString::fromUtf8(sql);
        };
        row("user", "function in dbo", "year", "CREATE FUNCTION dbo.evil() RETURNS integer LANGUAGE sql AS 'SELECT 1'");
        row("user", "table in dbo", "year", "CREATE TABLE dbo.evil (a integer)");
        row("user", "temporary table", "year", "CREATE TEMP TABLE evil (a integer)");
        row("user", "trigger on Users", "year",
            "CREATE TRIGGER evil BEFORE UPDATE ON dbo.Users FOR EACH ROW EXECUTE FUNCTION suppress_redundant_updates_trigger()");
        row("user", "own group", "year", "UPDATE dbo.Users SET Gw_Code = '70000' WHERE User_code = '5002'");
        row("user", "group rights", "year", "INSERT INTO dbo.Group_Access (GW_Code, AC_Code) VALUES ('100', '1')");
        row("user", "groups", "year", "UPDATE dbo.GroupWorks SET GW_ENDDATE = NULL");
        row("user", "truncate", "year", "TRUNCATE dbo.AnbarID");
        row("user", "references", "year",
            "CREATE TABLE public.evil (a varchar(10) REFERENCES dbo.AnbarID (A_Code))");
        // One statement names the hash column and the next reaches it through the star. Both are
        // refused for that column: counting rows by User_code is allowed, as
        // userReachesWhatHisScreensDo() shows.
        row("user", "another's hash", "year", "SELECT User_Pass FROM dbo.Users WHERE User_code = '5000'");
        row("user", "all of Users", "year", "SELECT * FROM dbo.Users");
        row("user", "lock-out counts", "year", "DELETE FROM dbo.LoginFailures");
        row("user", "first user's password", "year", "SELECT dbo.SetFirstUserLogin('41', 'x')");
        row("user", "grant", "year", "GRANT ALL ON dbo.LoginFailures TO PUBLIC");
        row("user", "grant a server role", "year", "GRANT pg_execute_server_program TO CURRENT_USER");
        row("user", "alter role", "year", "ALTER ROLE CURRENT_USER CREATEROLE");
        row("user", "make a role", "year", "CREATE ROLE evil LOGIN");
        row("user", "copy from program", "year", "COPY dbo.AnbarID (A_Code) FROM PROGRAM 'id'");
        row("user", "disable a login", "year", "SELECT dbo.QX_DisableUserLogin('5000')");
        row("user", "master: companies", "master", "UPDATE dbo.Company SET Co_Name = 'x'");
        row("user", "master: years", "master", "DELETE FROM dbo.Years");
        row("user", "master: options", "master", "UPDATE dbo.Options SET AppVer = 'x'");
        row("user", "master: update records", "master", "DELETE FROM dbo.UpdD");
        row("user", "master: end sessions", "master", "SELECT dbo.usp_KillUsers('postgres', NULL)");
        row("user", "master: register a company", "master", "SELECT dbo.RegisterNewCompany('a', 'a_1', 'a', '1', false, 'f')");
        row("user", "master: function", "master", "CREATE FUNCTION dbo.evil() RETURNS integer LANGUAGE sql AS 'SELECT 1'");
        row("installation", "make a role", "year", "CREATE ROLE evil LOGIN");
        row("installation", "alter its own role", "year", "ALTER ROLE CURRENT_USER CREATEDB");
        // The role exists when this runs, because loginsAreConfined() logs ali in before each
        // statement. So the refusal is about the right and not about a missing role.
        row("installation", "alter a user's login", "year", "ALTER ROLE qxu_t_test_core_login_5002 PASSWORD 'known'");
        row("installation", "grant a server role", "year", "GRANT pg_execute_server_program TO CURRENT_USER");
        row("installation", "grant a company's group", "year", "GRANT qxc_t_test_core_login TO CURRENT_USER");
        row("installation", "grant on a table", "year", "GRANT SELECT ON dbo.Users TO PUBLIC");
        row("installation", "a business table", "year", "SELECT * FROM dbo.AnbarID");
        row("installation", "the parties", "year", "SELECT Guy_Code FROM dbo.Guys");
        row("installation", "a user's hash", "year", "SELECT User_Pass FROM dbo.Users WHERE User_code = '5000'");
        row("installation", "the users", "year", "SELECT User_Name FROM dbo.Users");
        row("installation", "lock-out counts", "year", "SELECT * FROM dbo.LoginFailures");
        row("installation", "write a business table", "year", "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('66', 'x')");
        row("installation", "the options", "year", "SELECT * FROM dbo.Options");
        row("installation", "a procedure", "year", "SELECT dbo.Del_User('5002')");
        row("installation", "a report function", "year", "SELECT * FROM dbo.SpilitString('a,b')");
        row("installation", "the first user's password", "year", "SELECT dbo.SetFirstUserLogin('41', 'x')");
        // The verifier has the proper form, so the call cannot fail with 22023 for a bad value;
        // what is left is the missing right.
        row("installation", "make a user's login", "year",
            "SELECT dbo.QX_SetUserLogin('5002', 'SCRAM-SHA-256$4096:c2FsdA==$a2V5:a2V5')");
        row("installation", "the temporary documents", "year", "SELECT dbo.QX_ClearTemporaryDocuments()");
        // Without a session of that role the query would find no row, end nothing and raise no
        // error. The connection called elsewhere in loginsAreConfined() provides the session.
        row("installation", "end a user's session", "year",
            "SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE usename = 'qxu_t_test_core_login_5002'");
        row("installation", "copy from program", "year", "COPY dbo.AnbarID (A_Code) FROM PROGRAM 'id'");
        row("installation", "function in dbo", "year", "CREATE FUNCTION dbo.evil() RETURNS integer LANGUAGE sql AS 'SELECT 1'");
        row("installation", "temporary table", "year", "CREATE TEMP TABLE evil (a integer)");
        row("installation", "create a database", "year", "CREATE DATABASE evil");
        row("installation", "master: companies", "master", "UPDATE dbo.Company SET Co_Name = 'x'");
        row("installation", "master: a company's details", "master", "SELECT Co_NCode, Co_TaxCode FROM dbo.Company");
        row("installation", "master: years", "master", "DELETE FROM dbo.Years");
        row("installation", "master: options", "master", "UPDATE dbo.Options SET AppVer = 'x'");
        row("installation", "master: the active company", "master", "DELETE FROM dbo.Active_Co");
        row("installation", "master: company options", "master", "SELECT * FROM dbo.Co_Options");
        row("installation", "master: report catalogue", "master", "SELECT * FROM dbo.RepItem");
        row("installation", "master: end sessions", "master", "SELECT dbo.usp_KillUsers('t_test_core_login_1403', NULL)");
        row("installation", "master: register a company", "master", "SELECT dbo.RegisterNewCompany('a', 'a_1', 'a', '1', false, 'f')");
        row("installation", "master: create a database", "master", "CREATE DATABASE evil");
        row("installation", "master: copy from program", "master", "COPY dbo.UpdD (PatchNu) FROM PROGRAM 'id'");
        row("user", "make a user's login", "year",
            "SELECT dbo.QX_SetUserLogin('5000', 'SCRAM-SHA-256$4096:c2FsdA==$a2V5:a2V5')");
        row("user", "create a database", "year", "CREATE DATABASE evil");
        row("user", "master: end another company's sessions", "master", "SELECT dbo.usp_KillUsers('t_test_core_loginother_1403', NULL)");
        row("user", "own visibility lists", "year", "UPDATE dbo.Users SET Vi_Bank = 'ALL' WHERE User_code = '5002'");
        // Group 100 comes new from init() without GW_SeeUserOption. userReachesWhatHisScreensDo()
        // sets it, and then calls to Set_User_Visibility, Set_Group_Access and New_Group like
        // these succeed.
        row("user", "visibility without the right", "year", "SELECT dbo.Set_User_Visibility('5002', 'Vi_Bank', 'ALL')");
        row("user", "group rights without the right", "year", "SELECT dbo.Set_Group_Access('100', '1')");
        row("user", "delete a user without the right", "year", "SELECT dbo.Del_User('5003')");
        row("user", "a group without the right", "year", "SELECT dbo.New_Group('81', 'گروه آزمایشی')");
        row("user", "the login's function", "year", "SELECT * FROM dbo.QX_Login('x', 'y', 'z')");
        row("user", "the first-run check", "year", "SELECT dbo.QX_FirstRunAccount('x', 'y')");
        row("user", "the start-up clean-up's own user", "year", "SELECT dbo.SetFixLastSanad('NS')");
        row("user", "end the colleagues' sessions", "year", "SELECT dbo.usp_KillUsers(NULL)");
        row("user", "master: another company's options", "master", "INSERT INTO dbo.Co_Options (Co_Id) VALUES (2)");
        // Company 2 is not his. With his own company's number the same function works for him.
        row("user", "master: another company made active", "master", "SELECT dbo.Set_ActiveCompany(2)");
        row("user", "master: the active company directly", "master", "DELETE FROM dbo.Active_Co");
    }
    void loginsAreConfined()
    {
        QFETCH(QString, who);
        QFETCH(QString, where);
        QFETCH(QString, sql);
        const QString db = where == u"year" ? m->w.yearDb : m->w.dbs.MasterName();
        // A session of the user's own, for the attempts that reach one.
        const auto elsewhere = userConnection(QStringLiteral("ali"), QStringLiteral("Ali.123"), m->w.yearDb);
        std::unique_ptr<db::Connection> c;
        if (who == u"installation") {
            c = std::make_unique<db::Connection>();
            FDM0->ConfigureConnection(*c, db);
            c->Connect();
            // Makes sure that the rows for the installation really run under the INI's login and
            // not under one left over from an earlier step.
            QCOMPARE(c->Username(), qxtest::ServerEnv::FromEnvironment().user);
        } else {
            c = userConnection(QStringLiteral("ali"), QStringLiteral("Ali.123"), db);
        }
        try {
            c->Execute(sql);
            // QFAIL records the failure and returns; it throws nothing that the catch below would
            // take for a refusal.
            QFAIL("not refused");
        } catch (const db::Error& e) {
            // Only the code for a missing privilege counts. A misspelt table or a wrong argument
            // raises another code and fails the row, so a statement cannot pass for the wrong
            // reason.
            QVERIFY2(e.SqlState() == QStringLiteral("42501"), qPrintable(e.FullText()));
        }
        // The other session still answers, so no statement has ended it.
        QCOMPARE(elsewhere->ExecScalar(QStringLiteral("SELECT 1")).toInt(), 1);
    }

    void theInstallationLoginDoesWhatTheLoginNeeds()
    {
        // With the INI's login: the companies and years the dialog lists and the start-up
        // loads, the update levels, and the login's own functions.
        db::Connection mdb, year;
        FDM0->ConfigureConnection(mdb, m->w.dbs.MasterName());
        FDM0->ConfigureConnection(year, m->w.yearDb);
        mdb.Connect();
        year.Connect();
        // Takes the company's columns by name, because the installation login may read some of
        // them and not others: the tax columns are refused in loginsAreConfined(). The joins leave
        // the active company with its active year, so one row is expected.
        QCOMPARE(mdb.ExecScalar(QStringLiteral("SELECT count(*) FROM (SELECT c.Co_Id, c.Co_Name, c.Co_ModirMali, c.Co_Logo, "
                                               "c.Co_DbName, c.Co_Tel1, y.* FROM dbo.Company c JOIN dbo.Years y ON y.Co_Id = c.Co_Id "
                                               "JOIN dbo.Active_Year a ON a.Co_Id = c.Co_Id JOIN dbo.Active_Co ac ON ac.Co_Id = c.Co_Id) x"))
                     .toInt(),
                 1);
        QCOMPARE(mdb.ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.UpdH h JOIN dbo.UpdD d ON d.UpdHID = h.UpdID "
                                               "JOIN dbo.Options o ON o.CurVerID = h.UpdID WHERE o.AppVer IS NOT NULL")).toInt() > 0,
                 true);
        QVERIFY(year.ExecScalar(QStringLiteral("SELECT max(LastPatchID) FROM dbo.VerUpdD")).toInt() > 0);
        QCOMPARE(year.Execute(QStringLiteral("SELECT Result FROM dbo.QX_Login($1, $2, $3)"),
                              {hex(QStringLiteral("ali")), QStringLiteral("Ali.123"),
                               year.PasswordVerifier(QString(), QStringLiteral("Check-ali-pass"))})
                     .rows.first().first().toInt(),
                 1);
        // The answer is a plain false and no error: the login may call the function, and the name
        // and password given do not fit the first account.
        QCOMPARE(year.ExecScalar(QStringLiteral("SELECT dbo.QX_FirstRunAccount('x', 'y')")).toBool(), false);
    }

    void userReachesWhatHisScreensDo()
    {
        m->w.dbs.Master().ExecSQL(QStringLiteral("SELECT dbo.QX_SecureMasterDatabase()"));
        const auto y = userConnection(QStringLiteral("ali"), QStringLiteral("Ali.123"), m->w.yearDb);
        QCOMPARE(y->ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Users WHERE User_code = '5002'")).toInt(), 1);
        // A table screens write, with the right of a screen that writes it.
        m->w.year(QStringLiteral("INSERT INTO Group_Access (GW_Code, AC_Code) VALUES ('100', '201002')"));
        y->ExecSQL(QStringLiteral("INSERT INTO dbo.Defined_Value (Num, Note, Kind) VALUES (78, 'آزمایش', 1);"
                                  "DELETE FROM dbo.Defined_Value WHERE Num = 78 AND Kind = 1"));
        // Procedures write what screens may not, for a user whose group holds the right.
        m->w.year(QStringLiteral("UPDATE GroupWorks SET GW_SeeUserOption = true WHERE GW_Code = '100'"));
        // The three calls that loginsAreConfined() sees refused, now with GW_SeeUserOption on the
        // group. The connection was opened before the change and is not renewed. New_Group comes
        // before Edit_Group, which needs the group 81 it makes.
        QCOMPARE(y->ExecScalar(QStringLiteral("SELECT dbo.Set_User_Visibility('5002', 'Vi_Bank', 'ALL')")).toInt(), 1);
        QCOMPARE(y->ExecScalar(QStringLiteral("SELECT dbo.Set_Group_Access('100', '1')")).toInt() > 0, true);
        QCOMPARE(y->ExecScalar(QStringLiteral("SELECT dbo.New_Group('81', 'گروه آزمایشی')")).toInt(), 1);
        QCOMPARE(y->ExecScalar(QStringLiteral("SELECT dbo.Edit_Group('81', 'گروه آزمایشی دو')")).toInt(), 1);
        const auto mdb = userConnection(QStringLiteral("ali"), QStringLiteral("Ali.123"), m->w.dbs.MasterName());
        QCOMPARE(mdb->ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Company")).toInt(), 1);
        // Sets the company he belongs to, found by the server from his own session. Any other
        // number is refused.
        mdb->ExecSQL(QStringLiteral("SELECT dbo.Set_ActiveCompany(dbo.QX_SessionCompanyId())"));
    }

    // In the master database a company's user reads and writes his own company's rows of
    // the company-scoped tables; another company's rows are not there for him.
    void companiesAreKeptApartInTheMaster()
    {
        // Taken from the database so that the row for own.fr3 belongs to the company ali logs in
        // to. 900 stands for the other company.
        const int own = m->w.masterValue(QStringLiteral("SELECT Co_Id FROM dbo.Active_Year LIMIT 1")).toInt();
        m->w.master(QStringLiteral(
            "INSERT INTO dbo.Company (Co_Id, Co_Name, Co_DbName) VALUES (900, 'دیگری', 'another_co');"
            "INSERT INTO dbo.Co_Options (Co_Id) VALUES (900);"
            "INSERT INTO dbo.PHeader (Co_Id, T_Code) VALUES (900, 1);"
            "INSERT INTO dbo.RepItem (Co_ID, RepFileName, RepFileData) VALUES (900, 'x.fr3', 'a'::bytea);"
            "INSERT INTO dbo.RepItem (Co_ID, RepFileName, RepFileData) VALUES (%1, 'own.fr3', 'a'::bytea)").arg(own));
        // Puts what company 900 has in three tables into one string: file name and contents in
        // hex, the T_Code and the number of option rows, here x.fr361, 1 and 1. A changed value or
        // a missing row alters the string, so one comparison covers updates and deletions.
        const auto others = [&] {
            return m->w.masterValue(QStringLiteral(
                        "SELECT (SELECT string_agg(RepFileName || encode(RepFileData, 'hex'), ',') FROM dbo.RepItem WHERE Co_ID = 900) "
                        "|| (SELECT coalesce(T_Code::text, '-') FROM dbo.PHeader WHERE Co_Id = 900) "
                        "|| (SELECT count(*)::text FROM dbo.Co_Options WHERE Co_Id = 900)"))
                .toString();
        };
        const QString before = others();
        auto mdb = userConnection(QStringLiteral("ali"), QStringLiteral("Ali.123"), m->w.dbs.MasterName());
        QCOMPARE(mdb->ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.RepItem WHERE Co_ID = 900")).toInt(), 0);
        // The updates name no company and still raise no error: rows of another company are simply
        // not found, so nothing of 900 changes. His own file does change, from 'a' to 'b', which
        // is 62 in hex. An insert for 900 has no such quiet way out and is refused with 42501.
        mdb->ExecSQL(QStringLiteral("UPDATE dbo.RepItem SET RepFileData = 'b'::bytea; UPDATE dbo.PHeader SET T_Code = 2; "
                                    "DELETE FROM dbo.Co_Options WHERE Co_Id = 900; DELETE FROM dbo.RepItem WHERE Co_ID = 900"));
        QCOMPARE(others(), before);
        QCOMPARE(qxtest::SqlStateOf(*mdb, QStringLiteral("INSERT INTO dbo.RepItem (Co_ID, RepFileName) VALUES (900, 'y.fr3')")),
                 QStringLiteral("42501"));
        // His own rows: written.
        QCOMPARE(m->w.masterValue(QStringLiteral("SELECT encode(RepFileData, 'hex') FROM dbo.RepItem WHERE RepFileName = 'own.fr3'"))
                     .toString(),
                 QStringLiteral("62"));
        // Closes his connection before the rows it worked on are deleted.
        mdb.reset();
        m->w.master(QStringLiteral("DELETE FROM dbo.RepItem WHERE RepFileName IN ('x.fr3', 'own.fr3'); DELETE FROM dbo.Company WHERE Co_Id = 900"));
    }

    void roleFunctionsNameOnlyTheirOwnRoles_data()
    {
        // The functions that make or change roles (qx_security's), called as the owner's
        // functions call them: each refuses a name that is not its own kind of role, and a
        // role of its kind that someone else prepared with more than it would give.
        QTest::addColumn<QString>("prepare");  // made first, as the superuser
        QTest::addColumn<QString>("call");
        // Two codes are expected. 22023 answers a name or value that is not of the function's
        // kind, and 42501 answers a role with a fitting name that already has more than the
        // function would give it.
        QTest::addColumn<QString>("state");
        const QString verifier = QStringLiteral("'SCRAM-SHA-256$4096:c2FsdA==$a2V5:a2V5'");
        QTest::newRow("a server role as a group") << "" << "SELECT dbo.QX_EnsureGroup('pg_execute_server_program', NULL)"
                                                  << "22023";
        QTest::newRow("the role functions' own role") << "" << "SELECT dbo.QX_EnsureGroup('qx_security', NULL)" << "22023";
        QTest::newRow("a user's login as a group") << "" << "SELECT dbo.QX_EnsureGroup('qxu_x_1', NULL)" << "22023";
        QTest::newRow("a prepared company group") << "CREATE ROLE qxc_t_test_core_prep LOGIN"
                                                  << "SELECT dbo.QX_EnsureGroup('qxc_t_test_core_prep', 'qx_users')" << "42501";
        QTest::newRow("a group joined elsewhere") << "CREATE ROLE qxr_9901; GRANT pg_signal_backend TO qxr_9901"
                                                  << "SELECT dbo.QX_EnsureSecretRole('9901')" << "42501";
        QTest::newRow("not a user code") << "" << "SELECT dbo.QX_SetUserLogin('5002; DROP', " + verifier + ")" << "22023";
        QTest::newRow("not a verifier") << "" << "SELECT dbo.QX_SetUserLogin('5002', 'plain')" << "22023";
        // The roles 5099 and 5098 carry the very names the function would build for these user
        // codes, so it meets them as existing ones and has to look at what they may do.
        QTest::newRow("a prepared login that creates databases")
            << "CREATE ROLE qxu_t_test_core_login_5099 LOGIN CREATEDB"
            << "SELECT dbo.QX_SetUserLogin('5099', " + verifier + ")" << "42501";
        QTest::newRow("a prepared login with a server role")
            << "CREATE ROLE qxu_t_test_core_login_5098 LOGIN; GRANT pg_signal_backend TO qxu_t_test_core_login_5098"
            << "SELECT dbo.QX_SetUserLogin('5098', " + verifier + ")" << "42501";
        QTest::newRow("not an access code") << "" << "SELECT dbo.QX_SetSecretRoles('5002', '{x}')" << "22023";
    }
    void roleFunctionsNameOnlyTheirOwnRoles()
    {
        QFETCH(QString, prepare);
        QFETCH(QString, call);
        QFETCH(QString, state);
        auto y = m->w.yearConnection();
        // The roles a call could touch (the ones named here, this company's, the secret
        // rights'), with their attributes and groups: the other test programs make and drop
        // roles of their own while this runs.
        const QString roles = QStringLiteral(
            "SELECT string_agg(r.rolname || ':' || r.rolcanlogin || r.rolcreatedb || r.rolcreaterole || r.rolsuper || ':' || "
            "  coalesce((SELECT string_agg(g.rolname, ',' ORDER BY g.rolname) FROM pg_auth_members m "
            "            JOIN pg_roles g ON g.oid = m.roleid WHERE m.member = r.oid), ''), ';' ORDER BY r.rolname) "
            "FROM pg_roles r WHERE r.rolname IN ('qx_security', 'pg_execute_server_program', 'qxu_x_1', 'qxr_9901', "
            "  'qxc_t_test_core_prep', 'qxu_t_test_core_login_5099', 'qxu_t_test_core_login_5098') "
            "  OR r.rolname = dbo.QX_CompanyGroup() OR r.rolname LIKE 'qxu\\_' || dbo.QX_CompanyKey() || '\\_%' "
            "  OR r.rolname LIKE 'qxr\\_%'");
        if (!prepare.isEmpty())
            y->ExecSQL(prepare);
        // Taken after the preparation, so the later comparison shows the effect of the call alone.
        const QString before = y->ExecScalar(roles).toString();
        QString got;
        try {
            y->Execute(call);
        } catch (const db::Error& e) {
            // Stays empty when the call goes through, so the comparison then fails and shows the
            // code that was expected.
            got = e.SqlState();
        }
        QCOMPARE(got, state);
        QCOMPARE(y->ExecScalar(roles).toString(), before);
        // Roles stay on the server when the databases go, and a role left behind would make the
        // CREATE ROLE of a later run fail.
        for (const char* r : {"qxc_t_test_core_prep", "qxr_9901", "qxu_t_test_core_login_5099", "qxu_t_test_core_login_5098"})
            y->ExecSQL(QStringLiteral("DROP ROLE IF EXISTS %1").arg(QLatin1String(r)));
    }

    void loginsConnectOnlyWhereTheyMay()
    {
        // Another company's year database, with its rights given as at its creation.
        const QString other = QStringLiteral("t_test_core_loginother_1403");
        // A run that broke off may have left this database behind, and it could not be created a
        // second time.
        db::DropDatabase(admin(), other);
        db::CreateDatabase(admin(), other, qxtest::kCompanyTemplate);
        {
            // Lives in a block of its own, so it is closed before the logins are tried and no
            // session of it remains on the database.
            db::Connection o;
            qxtest::Configure(o, other);
            o.Connect();
            o.ExecSQL(QStringLiteral("SELECT dbo.QX_SecureCompanyDatabase()"));
        }
        // Gives ali's role its password, which the attempts below use again, and tells the role's
        // name.
        const auto y = userConnection(QStringLiteral("ali"), QStringLiteral("Ali.123"), m->w.yearDb);
        const QString role = y->ExecScalar(QStringLiteral("SELECT session_user")).toString();
        // A user: his company's databases and the master database. The installation login:
        // every company's (for the login) and the master database. Neither: the templates
        // and the server's own databases.
        struct Attempt {
            // True for the user's own server login, false for the installation login, which
            // ConfigureConnection() sets.
            bool user;
            QString database;
            bool admitted;
        };
        const QString mdb = m->w.dbs.MasterName();
        const Attempt attempts[] = {
            {true, other, false}, {true, qxtest::kCompanyTemplate, false}, {true, qxtest::kMasterTemplate, false},
            {true, QStringLiteral("template1"), false}, {true, QStringLiteral("postgres"), false}, {true, mdb, true},
            {false, other, true}, {false, m->w.yearDb, true}, {false, mdb, true}, {false, qxtest::kCompanyTemplate, false},
            {false, qxtest::kMasterTemplate, false}, {false, QStringLiteral("template1"), false},
            {false, QStringLiteral("postgres"), false}};
        for (const Attempt& a : attempts) {
            db::Connection c;
            FDM0->ConfigureConnection(c, a.database);
            if (a.user) {
                // Replaces the installation login set just above. The password is the one
                // userConnection() builds from the name.
                c.SetUsername(role);
                c.SetPassword(QStringLiteral("Test-ali-pass"));
            }
            const QString who = (a.user ? role : c.Username()) + QStringLiteral(" to ") + a.database;
            try {
                c.Connect();
                // A failed QVERIFY2 returns and does not throw, so a connection that should have
                // been refused is not caught below as a server error.
                QVERIFY2(a.admitted, qPrintable(who));
            } catch (const db::Error& e) {
                QVERIFY2(!a.admitted, qPrintable(who + u' ' + e.FullText()));
                // The server has to refuse for the database right. A wrong password or a missing
                // database would also end in an error, but proves nothing about who may connect
                // where.
                QVERIFY2(e.FullText().contains(QStringLiteral("permission denied for database")), qPrintable(e.FullText()));
            }
        }
        db::DropDatabase(admin(), other);
    }

    void everydayWritesLeaveUserRolesAlone()
    {
        // Logins of two users and a manager; then what happens every day: the installation
        // login's lock-out of a third user, the clean-up of the temporary tables at a user's
        // login, and the deletion of a fourth user, which only the manager may do. The users'
        // roles of this program's companies are compared: the other test programs make and
        // drop their own meanwhile.
        m->w.year(userRow(QStringLiteral("5004"), QStringLiteral("sara"), QStringLiteral("Sara.1"), QStringLiteral("100"))
                  + userRow(QStringLiteral("5005"), QStringLiteral("reza"), QStringLiteral("Reza.1"), QStringLiteral("100"))
                  + userRow(QStringLiteral("5006"), QStringLiteral("boss"), QStringLiteral("Boss.1"), QStringLiteral("70000")));
        // Opened and closed again, only so that the roles of 5002 and 5005 exist before the first
        // picture is taken. The boss keeps his connection, since he deletes a user with it.
        userConnection(QStringLiteral("ali"), QStringLiteral("Ali.123"), m->w.yearDb).reset();
        userConnection(QStringLiteral("reza"), QStringLiteral("Reza.1"), m->w.yearDb).reset();
        const auto boss = userConnection(QStringLiteral("boss"), QStringLiteral("Boss.1"), m->w.yearDb);
        // Gives one line for each role: its name, seven flags and its groups in order. The role of
        // 5005 is left out, because deleting that user is meant to change it, and it is looked at
        // by itself at the end.
        const QString rolesSql = QStringLiteral(
            "SELECT string_agg(format('%s %s%s%s%s%s%s%s [%s]', r.rolname, r.rolsuper, r.rolinherit, r.rolcreaterole, "
            "  r.rolcreatedb, r.rolcanlogin, r.rolreplication, r.rolbypassrls, "
            "  (SELECT string_agg(g.rolname, ',' ORDER BY g.rolname) FROM pg_auth_members a JOIN pg_roles g ON g.oid = a.roleid "
            "   WHERE a.member = r.oid)), E'\\n' ORDER BY r.rolname) "
            "FROM pg_roles r WHERE r.rolname LIKE 'qxu\\_t\\_test\\_core\\_%' AND r.rolname NOT LIKE '%\\_5005'");
        const QString before = admin().ExecScalar(rolesSql).toString();
        // The flags stand for superuser, inherit, create role, create database, login, replication
        // and bypass of row rules. So ftfftff means that inheriting and logging in are all he has,
        // besides his two groups. This also makes sure that the picture is not empty.
        QVERIFY(before.contains(QStringLiteral("qxu_t_test_core_login_5002 ftfftff [qx_logins,qxc_t_test_core_login]")));
        {
            db::Connection y;
            FDM0->ConfigureConnection(y, m->w.yearDb);
            y.Connect();
            // Sara has never logged in, so she has no server role yet. Her lock-out has to work on
            // the Users row alone and must not create one.
            for (int i = 0; i < 4; ++i)
                y.Execute(QStringLiteral("SELECT * FROM dbo.QX_Login($1, 'wrong', NULL)"), {hex(QStringLiteral("sara"))});
            QCOMPARE(year(QStringLiteral("SELECT User_Active FROM dbo.Users WHERE User_code = '5004'")).toBool(), false);
            try {
                y.ExecScalar(QStringLiteral("SELECT dbo.Del_User('5005')"));
                QFAIL("the installation login deleted a user");
            } catch (const db::Error& e) {
                QCOMPARE(e.SqlState(), QStringLiteral("42501"));
            }
            // The very deletion that was just refused to the installation login, done over the
            // manager's connection; 0 is the answer when it succeeds.
            QCOMPARE(boss->ExecScalar(QStringLiteral("SELECT dbo.Del_User('5005')")).toInt(), 0);
        }
        qxtest::DialogScript quiet;
        FDM1->DataModuleCreate();  // as at a start: nothing open before the login
        TFLogin f;
        attempt(f, QStringLiteral("ali"), QStringLiteral("Ali.123"));  // the clean-up of the temporary tables
        QCOMPARE(f.result(), int(mrOk));
        // (compared line by line, so that a difference names the role that changed)
        QCOMPARE(admin().ExecScalar(rolesSql).toString().split(u'\n'), before.split(u'\n'));
        // The deleted user's login can no longer log in nor connect.
        QCOMPARE(admin().ExecScalar(QStringLiteral(
                     "SELECT rolcanlogin OR pg_has_role(r.oid, 'qxc_t_test_core_login', 'MEMBER') "
                     "FROM pg_roles r WHERE rolname = 'qxu_t_test_core_login_5005'")).toBool(), false);
    }

    void storedNameForm()
    {
        // Any scrambled byte survives a text column: two upper-case hex digits a byte.
        for (const QString& name : {QStringLiteral("ali"), QStringLiteral("A.b_c@9#%*"), QString(50, u'z')}) {
            // Each character gives two digits, so ali takes 6 and a name of fifty letters 100. The
            // way back has to return the name exactly, signs and letter case included.
            const QString stored = ScrambledLoginName(name);
            QCOMPARE(stored.size(), name.size() * 2);
            QCOMPARE(stored, stored.toUpper());
            QCOMPARE(LoginNameFromScrambled(stored), name);
        }
        m->w.year(QStringLiteral("UPDATE Users SET User_Name = '%1' WHERE User_code = '5002'").arg(ScrambledLoginName(QString(50, u'z'))));
        // Fifty characters are the most the name box takes, so 100 is the longest value the column
        // ever has to hold; reading it back shows that nothing was cut.
        QCOMPARE(year(QStringLiteral("SELECT length(User_Name) FROM Users WHERE User_code = '5002'")).toInt(), 100);
    }

    void worksWithoutTheSharedModule()
    {
        TFDM2* shared = FDM2;
        FDM2 = nullptr;
        qxtest::DialogScript script;
        TFLogin f;
        attempt(f, QStringLiteral("ali"), QStringLiteral("Ali.123"));
        // Put back before the first check, because a failed check returns at once and would leave
        // the pointer null for the tests that follow.
        FDM2 = shared;
        QVERIFY2(script.ShownDialogs().isEmpty(), qPrintable(script.Texts().join(u'\n')));
        QCOMPARE(f.result(), int(mrOk));
        QCOMPARE(Session().CurrentUserCode, QStringLiteral("5002"));
        QCOMPARE(Session().UserFamily, QStringLiteral("کاربر 5002"));
        QCOMPARE(hooks.groups, QStringList{QStringLiteral("100")});
    }

    void runLoginEndsWithOk()
    {
        qxtest::DialogScript script;
        // Runs while the dialog is open inside RunLogin(), which does not return until it closes.
        // The cast holds because RunLogin() shows a TFLogin.
        script.Do([](QDialog& d) { attempt(static_cast<TFLogin&>(d), QStringLiteral("ali"), QStringLiteral("Ali.123")); });
        QVERIFY(RunLogin(nullptr));
        QCOMPARE(script.ShownDialogs().size(), 1);
        QCOMPARE(script.ShownDialogs().first().title, kLoginCaption);
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(Session().UserCode, QStringLiteral("5002"));
    }

    void exitEndsTheProgram()
    {
        TFLogin f;
        f.B_KHorojClick();
        QVERIFY(f.Terminated() && TerminateRequested());
        // Cleared between the two dialogs, so that the last check sees the request made by Esc and
        // not the one made by the exit button.
        ClearTerminateRequest();
        TFLogin g;
        QTest::keyClick(&g, Qt::Key_Escape);  // closed with the cancel result
        QVERIFY(g.Terminated() && TerminateRequested());
    }
};
QX_TEST_CLASS(TstLogin)

// The company grid and the switch of company in the dialog.
class TstLoginCompanies : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Has its own file name beside tmp, and like the log of the first class it must be declared
    // after tmp.
    ErrorLogRedirect log{tmp.filePath(QStringLiteral("login2.log"))};
    std::unique_ptr<Modules> m;
    HookLog hooks;
    QString otherDb;

private slots:
    void initTestCase()
    {
        m = std::make_unique<Modules>(QStringLiteral("logco"));
        otherDb = qxtest::YearDbName(QStringLiteral("logco2"));
        // The second company's year database is not part of the world, so this class drops a
        // leftover, creates it from the template and gives it its rights itself.
        db::DropDatabase(m->w.dbs.Admin(), otherDb);
        db::CreateDatabase(m->w.dbs.Admin(), otherDb, qxtest::kCompanyTemplate);
        db::Connection other;  // its rights, as the creation of a company gives them
        qxtest::Configure(other, otherDb);
        other.Connect();
        other.ExecSQL(QStringLiteral("SELECT dbo.QX_SecureCompanyDatabase()"));
        hooks.install();
    }
    void cleanupTestCase()
    {
        // Ends whatever sessions are left on the second database, under any login, before the
        // world is taken down.
        m->w.dbs.Admin().Execute(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity WHERE datname = $1"),
                                 {otherDb});
        m.reset();
        LoginHooks() = {};
        ClearSession();
    }
    // Clears the end request and nothing else. The second company that the grid test adds to the
    // master database stays, and the test of the switch needs it, so the order of the two tests
    // matters.
    void init() { ClearTerminateRequest(); }

    void gridShowsEachCompanyWithItsLatestYear()
    {
        qxtest::DialogScript script;
        {
            TFLogin f;
            f.FormShow();
            // With a single company there is nothing to choose and the grid is hidden. The block
            // ends this dialog before the second company is added.
            QVERIFY(f.G_Company->isHidden());
        }
        // A second company: its two years, the latest with the same year number as the
        // first company's.
        m->w.master(QStringLiteral("UPDATE Company SET Co_ModirMali = 'احمدی' WHERE Co_Id = 1;"
                                   "UPDATE Years SET Year_Sall = 1403 WHERE Year_Id = 11;"
                                   "INSERT INTO Company (Co_Id, Co_Name) VALUES (2, 'شرکت دوم');"
                                   "INSERT INTO Years (Year_Id, Co_Id, Year_Name, Year_Sall, Year_DbNAme, Year_BeginDate, Year_LastDate) "
                                   "  VALUES (21, 2, '1402', 1402, 'old_year_db', localtimestamp - interval '700 days', localtimestamp - interval '400 days'),"
                                   "         (22, 2, '1403', 1403, '%1', localtimestamp - interval '300 days', localtimestamp + interval '60 days');"
                                   "INSERT INTO Active_Year (Co_Id, A_Year, L_Year) VALUES (2, 22, 22);"
                                   "INSERT INTO Co_Options (Co_Id) VALUES (2);")
                     .arg(otherDb));
        TFLogin f;
        f.FormShow();
        QVERIFY(!f.G_Company->isHidden());
        QCOMPARE(qxtest::Column(f.MSCompany, u"Co_Id"), (QStringList{"1", "2"}));
        QCOMPARE(qxtest::Column(f.MSCompany, u"sal"), (QStringList{"1403", "1403"}));
        // Company 2 has the years 21 and 22 and shows with 22 only. Both companies have the year
        // number 1403, so a lookup by the number alone could mix them up; the ids show that each
        // has its own.
        QCOMPARE(qxtest::Column(f.MSCompany, u"Year_Id"), (QStringList{"11", "22"}));
        QCOMPARE(qxtest::Column(f.MSCompany, u"Co_ModirMali"), (QStringList{"احمدی", ""}));
        QVERIFY(f.MSCompany.Locate(u"Co_Id", FDM0->Active_Co_Id));
        QCOMPARE(f.G_Company->ColumnCaption(QStringLiteral("Co_ModirMali")), QStringLiteral("مدير مالي"));
        QVERIFY(script.ShownDialogs().isEmpty());
    }

    void switchesCompanyAndWritesItOnlyAfterTheLogin()
    {
        // The other company's user.
        db::Connection other;
        qxtest::Configure(other, otherDb);
        other.Connect();
        // Group 70000 has no date window to satisfy, so the new user can log in without further
        // rows. The user exists in this database only, so his login succeeds only after the
        // switch.
        other.ExecSQL(QStringLiteral("INSERT INTO Users (User_code, User_famil, User_Name, User_Pass, Gw_Code) "
                                     "VALUES ('5010', 'مدیر دوم', '%1', crypt('Second.2', gen_salt('bf', 4)), '70000')")
                          .arg(hex(QStringLiteral("reza"))));
        other.Disconnect();

        qxtest::DialogScript script;
        TFLogin f;
        f.FormShow();
        QVERIFY(!f.G_Company->isHidden());
        // Moving the list to company 2 is the choice of a company: the login reads the current
        // row.
        QVERIFY(f.MSCompany.Locate(u"Co_Id", 2));
        // A wrong password: the program works on the other company already, the master's
        // active company is still the first.
        script.Answer(mrClose);
        attempt(f, QStringLiteral("reza"), QStringLiteral("wrong"));
        QCOMPARE(script.Texts(), QStringList{kLoginMsgWrongPassword});
        QCOMPARE(FDM0->Active_Co_Id, 2);
        QCOMPARE(FDM0->AcitveDbName, otherDb);
        QCOMPARE(hooks.companies, 1);
        // The choice is written to the master only with a successful login, so a failed attempt
        // does not change which company the next start opens.
        QCOMPARE(m->w.masterValue(QStringLiteral("SELECT Co_Id FROM Active_Co")).toInt(), 1);

        attempt(f, QStringLiteral("reza"), QStringLiteral("Second.2"));
        QCOMPARE(script.Texts().size(), 1);
        QCOMPARE(f.result(), int(mrOk));
        // The program already works on company 2 after the first attempt, so the second one does
        // not switch or show the company again.
        QCOMPARE(hooks.companies, 1);  // switched once
        QCOMPARE(Session().UserCode, QStringLiteral("5010"));
        QCOMPARE(FDM1->MSConnection1.Database(), otherDb);
        QCOMPARE(FDM1->MSConnection1.ExecScalar(QStringLiteral("SELECT dbo.QX_SessionUserCode()")).toString(), QStringLiteral("5010"));
        QCOMPARE(m->w.masterValue(QStringLiteral("SELECT Co_Id FROM Active_Co")).toInt(), 2);
        // One row, so the new active company has replaced the former one and was not added beside
        // it.
        QCOMPARE(m->w.masterValue(QStringLiteral("SELECT count(*) FROM Active_Co")).toInt(), 1);
        FDM1->MSConnection1.Disconnect();
    }
};
QX_TEST_CLASS(TstLoginCompanies)

#include "tst_login.moc"
