// A whole day of the users' screens: the manager logs in, makes a group with one right
// ticked, a user in it and gives her a visibility list; the login as that user sees what
// the right and the list allow; deleting her takes her login's rights on the database
// away.

#include "core/ErrorLog.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/ULogin.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "core/USysUtils.h"
#include "tests/company/CompanyWorld.h"
#include "shell/UAccess.h"
#include "shell/UGroupUser.h"
#include "shell/UUsers.h"
#include "shell/UVisibility.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

// Runs one long scenario in a single slot, where each stage uses what the previous one left in the
// database. All logins go through dm1's connection, so the server-side identity changes from the
// manager to the new user halfway through. A DialogScript answers the modal dialogs, and its
// replies have to be queued before the call that opens them. Results are checked on two levels:
// what the client session holds, and which PostgreSQL roles the user's login belongs to.
class TstUserLogin : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Declared after tmp because its initializer needs the directory's path. Destruction runs in
    // reverse, so the redirect ends before the directory is removed.
    ErrorLogRedirect log{tmp.filePath(QStringLiteral("users.log"))};

private slots:
    void aNewUserSeesWhatHisGroupAndListsAllow()
    {
        // Comes before the data modules so that it is destroyed after them.
        qxtest::CompanyWorld w(QStringLiteral("userlogin"), qxtest::SignedIn);  // the administrator at the screens
        TFDM1 dm1;
        TFDM2 dm2;
        {
            // The inner scope ends this script once both modules are created, before the
            // scenario's own script starts.
            qxtest::DialogScript quiet;
            FDM1 = &dm1;
            dm1.DataModuleCreate();
            FDM2 = &dm2;
            dm2.DataModuleCreate();
        }
        // A failing QVERIFY or QCOMPARE returns from the slot at once, so the clean-up sits in a
        // guard. Being declared after w, dm1 and dm2, it runs while they still exist.
        auto cleanup = qScopeGuard([&] {
            ClearSession();
            ResetAccess();
            LoginHooks() = {};
            SetSessionValue(&TSession::UserLoginPassword, {});
            dm1.MSConnection1.Disconnect();
            // Ends sessions of per-user logins still open on this database, waiting up to 5000 ms
            // for each. The backslash makes the underscore literal; unescaped, LIKE would match
            // any character there.
            w.dbs.Admin().Execute(QStringLiteral("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
                                                 "WHERE datname = $1 AND usename LIKE 'qxu\\_%'"),
                                  {w.yearDb});
            FDM2 = nullptr;
            FDM1 = nullptr;
        });
        QVERIFY(dm1.MSConnection1.Connected());
        SetInstallationValue(&TInstallation::BusinessKind, 8);
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("test_shell"));
        // The deleted user still occupies 5370, which is why the user created below is expected to
        // get 5371.
        w.year(QStringLiteral("INSERT INTO Bank (B_Code, B_Name) VALUES ('901', 'ملت'), ('902', 'ملی');"
                                                 "UPDATE Options SET VisUserIsActive = true;"
                                                 // Server logins are shared by the cluster's tests: a code of its own.
                                                 "INSERT INTO Users (User_code, User_famil, User_IsDelete) "
                                                 "VALUES ('5370', 'رفته', true)"));
        qxtest::DialogScript script;

        // The manager logs in: what the screens write, the server holds to his rights.
        LoginHooks().SetGroupAccess = [](const QString& g) { SetGroupAccess(g); };
        w.year(QStringLiteral("SELECT dbo.SetFirstUserLogin('%1', 'Boss.1')").arg(ScrambledLoginName(QStringLiteral("boss"))));
        {
            TFLogin login;
            login.E_Name_Karbar->setText(QStringLiteral("boss"));
            login.E_Pass_Karbar->setText(QStringLiteral("Boss.1"));
            login.B_VorodClick();
            QVERIFY2(script.ShownDialogs().isEmpty(), qPrintable(script.Texts().join(u'\n')));
            QCOMPARE(login.result(), int(mrOk));
        }
        // Asks the server, not the client, who is logged in, which shows that the login changed
        // the connection's identity.
        QCOMPARE(dm1.MSConnection1.ExecScalar(QStringLiteral("SELECT dbo.QX_SessionUserCode()")).toString(),
                 QStringLiteral("5000"));

        // The group: bank definitions, create and view only.
        TFGroup_User groups;
        // Queued first because NewRecord runs the dialog before it returns. The step fills in and
        // confirms the form, and the mrOk answers the message that follows.
        script.Do([](QDialog& d) {
                  auto& dlg = dynamic_cast<TFGroupUser_NE&>(d);
                  dlg.E_Name->setText(QStringLiteral("صندوقداران"));
                  // The period runs from ten days ago to ten days ahead, so today falls well
                  // inside it.
                  dlg.E_SDate->setText(DateToFarsiStr(QDate::currentDate().addDays(-10)));
                  dlg.E_EDate->setText(DateToFarsiStr(QDate::currentDate().addDays(10)));
                  FindActionNode(dlg.Tree, 201101)->setCheckState(0, Qt::Checked);
                  FindActionNode(dlg.Tree, 201104)->setCheckState(0, Qt::Checked);
                  dlg.Confirm();
              })
            .Answer(mrOk);
        groups.NewRecord();
        const QString group = groups.CurrentCode();
        QCOMPARE(group, QStringLiteral("70001"));

        // The user, in that group.
        TFUsers users;
        script.Clear();
        script.Do([&](QDialog& d) {
                  auto& dlg = dynamic_cast<TFUsers_NE&>(d);
                  dlg.E_Famil->setText(QStringLiteral("سارا نیکو"));
                  dlg.E_UserName->setText(QStringLiteral("sara"));
                  dlg.E_Pass->setText(QStringLiteral("Sara.1"));
                  dlg.E_Pass2->setText(QStringLiteral("Sara.1"));
                  dlg.SetGroupCode(group);
                  dlg.Confirm();
              })
            .Answer(mrOk);
        users.NewRecord();
        QCOMPARE(script.LastText(), QStringLiteral("کاربر جديد به درستي ايجاد شد"));
        const QString code = users.CurrentCode();
        QCOMPARE(code, QStringLiteral("5371"));

        // Her banks: only 902.
        TFUser_Access vis;
        vis.SelectUser(code);
        vis.SelectPage(4);
        QVERIFY(vis.Offered[4].Locate(u"Code", QStringLiteral("902")));
        // The tick has to be posted to the row before AddTicked, which moves the ticked rows to
        // the chosen list that SaveList stores.
        vis.Offered[4].Edit();
        vis.Offered[4].FieldByName(u"Sel").SetAsBoolean(true);
        vis.Offered[4].Post();
        vis.AddTicked();
        script.Clear();
        script.Answer(mrOk);
        QVERIFY(vis.SaveList());

        // She logs in.
        script.Clear();
        TFLogin login;
        login.E_Name_Karbar->setText(QStringLiteral("sara"));
        login.E_Pass_Karbar->setText(QStringLiteral("Sara.1"));
        login.B_VorodClick();
        // The script was cleared just before, so any dialog found here came from this login.
        QVERIFY2(script.ShownDialogs().isEmpty(), qPrintable(script.Texts().join(u'\n')));
        QCOMPARE(login.result(), int(mrOk));
        QCOMPARE(dm1.MSConnection1.ExecScalar(QStringLiteral("SELECT dbo.QX_SessionUserCode()")).toString(), code);
        QVERIFY(UserAccess.F_Bank.Has(TI_Create));
        QVERIFY(UserAccess.F_Bank.Has(TI_View));
        QVERIFY(!UserAccess.F_Bank.Has(TI_Edit));
        // Nothing was ticked for parties, so that right must be empty.
        QVERIFY(UserAccess.F_Guys.IsEmpty());
        QCOMPARE(Session().VisBank, QStringLiteral("902"));
        QStringList banks;
        // Two banks exist, 901 and 902; finding just 902 shows that the saved list filters the
        // rows.
        for (dm1.Tbank.First(); !dm1.Tbank.Eof(); dm1.Tbank.Next())
            banks << dm1.Tbank.FieldByName(u"B_Code").AsString();
        QCOMPARE(banks, QStringList{QStringLiteral("902")});

        // Deleted by the manager, her login keeps no rights on the database.
        auto own = w.yearConnection();
        // True needs both the right to log in and membership of the company's group, so losing
        // either one turns it false.
        const QString member = QStringLiteral(
            "SELECT r.rolcanlogin AND pg_has_role(r.oid, dbo.QX_CompanyGroup(), 'MEMBER') FROM pg_roles r "
            "WHERE r.rolname = dbo.QX_UserRole('5371')");
        // Her group's right to make bank accounts uses the stored gateway passwords.
        const QString secretRight = QStringLiteral(
            "SELECT pg_has_role(r.oid, 'qxr_201101', 'MEMBER') FROM pg_roles r WHERE r.rolname = dbo.QX_UserRole('5371')");
        // Both queries must be true before the deletion, otherwise the false results afterwards
        // would prove nothing.
        QCOMPARE(own->ExecScalar(member).toBool(), true);
        QCOMPARE(own->ExecScalar(secretRight).toBool(), true);
        // Runs on a separate connection as the manager, because dm1's connection now belongs to
        // the user being deleted.
        QCOMPARE(w.UserConnection(QStringLiteral("5000"))->ExecScalar(QStringLiteral("SELECT dbo.Del_User('5371')")).toInt(), 0);
        QCOMPARE(own->ExecScalar(member).toBool(), false);
        QCOMPARE(own->ExecScalar(secretRight).toBool(), false);
    }
};

QX_TEST_CLASS(TstUserLogin)
#include "tst_users_login.moc"
