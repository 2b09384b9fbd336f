// Users: the code proposed for a new user, the login-name rules on creation and on edit,
// passwords stored only as the server's hash, deletion; the Android access procedures and
// page; the list base's Ctrl+S on the details page.

#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "tests/company/CompanyWorld.h"
#include "platform/grid/GridView.h"
#include "shell/UApkAppUser.h"
#include "shell/UUsers.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// Fills the user page of the dialog the script meets, then confirms it.
qxtest::DialogScript::Action fillUser(QString famil, QString login, QString pass, QString group = QStringLiteral("70000"))
{
    // The values are captured by copy because the script runs the action later, when fillUser has
    // already returned. The cast is to a reference, so a dialog of another class throws instead of
    // being filled. Both password boxes get the same text.
    return [=](QDialog& d) {
        auto& dlg = dynamic_cast<TFUsers_NE&>(d);
        dlg.E_Famil->setText(famil);
        dlg.E_UserName->setText(login);
        dlg.E_Pass->setText(pass);
        dlg.E_Pass2->setText(pass);
        dlg.SetGroupCode(group);
        dlg.Confirm();
    };
}

} // namespace

// The tests share one company database and come at it from two sides: straight through the dbo
// procedures, whose number codes are compared, and through TFUsers, where a DialogScript queued
// beforehand answers the dialogs that a command opens. init() brings the users back to "4999",
// "5000" and "5001" before each test and data row.
class TstUsers : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    // Reads one value of the year's database as text; a boolean column therefore compares as
    // "true" or "false".
    QString value(const QString& sql) { return w->yearValue(sql).toString(); }
    int call(const QString& sql) { return w->yearValue(sql).toInt(); }
    // Login names are stored scrambled, so SQL that inserts or looks up a User_Name has to use
    // this form of it.
    QString hex(const QString& login) { return ScrambledLoginName(login); }

private slots:
    void initTestCase() { w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("users")); }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        // "5001" can have been marked deleted by a test, so its flag is cleared as well; the
        // grants go too, since the Android tests count the rows of the whole table.
        w->year(QStringLiteral("DELETE FROM Apk_AppUser; DELETE FROM Users WHERE User_code NOT IN ('4999', '5000', '5001');"
                               "UPDATE Users SET User_IsDelete = false WHERE User_code = '5001'"));
        // The screens and procedures work as the manager's own login: the server holds his
        // rights.
        w->SignedIn(QStringLiteral("5000"));
    }

    void theNextCodeIsAlwaysFree()
    {
        // The codes are tried inside one transaction of the installation login, rolled back.
        w->SignedOut();
        // The codes in use are "4999", "5000" and "5001", so the proposal is one past the highest.
        QCOMPARE(NextUserCode(), QStringLiteral("5002"));
        db::Transaction work(w->co());  // rolled back at the end
        // Only the built-in "4999" and "5000" left: "5000" is taken, so "5001".
        w->year(QStringLiteral("DELETE FROM Users WHERE User_code = '5001'"));
        QCOMPARE(NextUserCode(), QStringLiteral("5001"));
        // Past "9999": the lowest free code.
        w->year(QStringLiteral("INSERT INTO Users (User_code, User_famil, User_Name) VALUES ('9999', 'x', 'AA'), "
                               "('5001', 'y', 'AB')"));
        // One past "9999" would have five digits. The codes in use are now "4999", "5000", "5001"
        // and "9999", and the first gap after "5001" is "5002".
        QCOMPARE(NextUserCode(), QStringLiteral("5002"));
    }

    // The result codes of New_User: 1 created, -1 for a code that is taken or is not a number, -2
    // for a login name in use, -3 for an empty login name, -10 for a missing or too short
    // password.
    void newUserResults_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<int>("result");
        QTest::newRow("created") << "5002" << "ali" << "pw12" << 1;
        QTest::newRow("code used") << "5000" << "ali" << "pw12" << -1;
        QTest::newRow("not a code") << "50x2" << "ali" << "pw12" << -1;
        QTest::newRow("name used") << "5003" << "reza" << "pw12" << -2;
        // Deleting a user only marks the row, and its login name stays taken: "old" belongs to the
        // deleted "6001".
        QTest::newRow("name of a deleted user") << "5003" << "old" << "pw12" << -2;
        QTest::newRow("name not acceptable") << "5003" << "" << "pw12" << -3;
        QTest::newRow("no password") << "5003" << "new" << "" << -10;
        // Three characters are refused, while the four of "pw12" are accepted in the first row.
        QTest::newRow("a password under four characters") << "5003" << "new" << "pw1" << -10;
    }
    void newUserResults()
    {
        QFETCH(QString, code);
        QFETCH(QString, login);
        QFETCH(QString, pass);
        QFETCH(int, result);
        // Adds the holders of the two taken names: "reza" for an active user, "old" for a deleted
        // one. Both are stored scrambled, as the procedure receives them.
        w->year(QStringLiteral("INSERT INTO Users (User_code, User_famil, User_Name, Gw_Code) VALUES ('6000', 'رضا', '%1', "
                               "'70000'); INSERT INTO Users (User_code, User_famil, User_Name, Gw_Code, User_IsDelete) "
                               "VALUES ('6001', 'قدیمی', '%2', '70000', true)")
                    .arg(hex(QStringLiteral("reza")), hex(QStringLiteral("old"))));
        db::Connection& c = w->co();
        // The login name goes to the server already scrambled, but the password goes as typed,
        // because the hash is made there. An empty login is passed as a null string and not as the
        // scrambled form of an empty text.
        const db::Result r = c.Execute(QStringLiteral("SELECT dbo.New_User($1, 'علی', $2, $3, '70000', NULL, true)"),
                                       {code, login.isEmpty() ? QString() : hex(login), pass});
        QCOMPARE(r.rows.first().first().toInt(), result);
        if (result == 1) {
            // Only the server's hash is stored, and it checks the password typed.
            const QString stored = value(QStringLiteral("SELECT User_Pass FROM Users WHERE User_code = '5002'"));
            QVERIFY(!stored.contains(pass));
            // crypt() takes the salt from the stored hash given as its second argument, so hashing
            // the right password again yields the same text. The comparison is done on the server.
            QVERIFY(w->dbs.Company()
                        .Execute(QStringLiteral("SELECT crypt($1, User_Pass) = User_Pass FROM Users WHERE User_code = '5002'"), {pass})
                        .rows.first().first().toBool());
        } else {
            // A refusal must leave nothing behind; after init() no other user has this family
            // name.
            QCOMPARE(call(QStringLiteral("SELECT count(*) FROM Users WHERE User_famil = 'علی'")), 0);
        }
    }

    void editRefusesAnotherUsersName()
    {
        w->year(QStringLiteral("INSERT INTO Users (User_code, User_famil, User_Name, Gw_Code) VALUES ('6000', 'رضا', '%1', "
                               "'70000'), ('6002', 'مینا', '%2', '70000')")
                    .arg(hex(QStringLiteral("reza")), hex(QStringLiteral("mina"))));
        db::Connection& c = w->co();
        // Returns the result code of Edit_User. The last argument, false, is the same in each
        // call, which matters for the first user below.
        auto edit = [&](const QString& code, const QString& login) {
            return c.Execute(QStringLiteral("SELECT dbo.Edit_User($1, 'نام', $2, 'pw12', '70000', NULL, false)"), {code, hex(login)})
                .rows.first().first().toInt();
        };
        // "reza" belongs to "6000", so "6002" may not take it, and the next line checks that the
        // refused edit did not change the family name either.
        QCOMPARE(edit(QStringLiteral("6002"), QStringLiteral("reza")), -2);
        QCOMPARE(value(QStringLiteral("SELECT User_famil FROM Users WHERE User_code = '6002'")), QStringLiteral("مینا"));
        // A user's own current name is no clash, so an edit that keeps it goes through.
        QCOMPARE(edit(QStringLiteral("6002"), QStringLiteral("mina")), 1);
        // No user has the code "7777", and the edit answers -1 instead of creating one.
        QCOMPARE(edit(QStringLiteral("7777"), QStringLiteral("x")), -1);
        // The first user stays active.
        QCOMPARE(edit(QStringLiteral("5000"), QStringLiteral("boss")), 1);
        QCOMPARE(value(QStringLiteral("SELECT User_Active FROM Users WHERE User_code = '5000'")), QStringLiteral("true"));
    }

    // Covers the whole path of a new user: two refused entries, a good one, the stored row and the
    // list afterwards.
    void createThroughTheScreen()
    {
        TFUsers f;
        f.resize(700, 460);
        f.show();
        qxtest::DialogScript script;
        // "admin" in any case is refused, then a good entry goes through.
        script
            .Do([](QDialog& d) {
                auto& dlg = dynamic_cast<TFUsers_NE&>(d);
                // Fills the page once for the screenshot, with a note that fillUser leaves alone.
                // fillUser then runs on the same dialog, replaces the login name with "AdMin" and
                // confirms.
                dlg.E_Famil->setText(QStringLiteral("علی رضایی"));
                dlg.E_UserName->setText(QStringLiteral("ali"));
                dlg.E_Note->setText(QStringLiteral("کاربر فروشگاه"));
                dlg.SetGroupCode(QStringLiteral("70000"));
                qxtest::SaveScreenshot(dlg, QStringLiteral("users-dialog"));
                fillUser(QStringLiteral("علی رضایی"), QStringLiteral("AdMin"), QStringLiteral("pw12"))(d);
            })
            .Answer(mrOk)
            .Do(fillUser(QStringLiteral("علی رضایی"), QStringLiteral("ali"), QStringLiteral("pw1")))
            .Answer(mrOk)
            .Do(fillUser(QStringLiteral("علی رضایی"), QStringLiteral("ali"), QStringLiteral("pw12")))
            .Answer(mrOk);
        // The six scripted steps must be queued before this call, which works through the dialogs
        // and comes back when the last message is answered.
        f.NewRecord();
        qxtest::SaveScreenshot(f, QStringLiteral("users-list"));
        f.ShowDetailPage();
        qxtest::SaveScreenshot(f, QStringLiteral("users-details"));
        // The user dialog has an empty text and is listed once: these two refusals leave it open,
        // so the next step fills the same dialog. A name that the server refuses behaves
        // differently, as takenNamesAreRefusedOnCreateAndOnEdit shows.
        QCOMPARE(script.Texts(), (QStringList{QString(), QStringLiteral("Cant use this user name. Please select another!"),
                                              QStringLiteral("رمز ورود دست کم ۴ کاراکتر است"),
                                              QStringLiteral("کاربر جديد به درستي ايجاد شد")}));
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(value(QStringLiteral("SELECT User_code FROM Users WHERE User_Name = '%1'").arg(hex(QStringLiteral("ali")))),
                 QStringLiteral("5002"));
        // After the creation the list stands on the new user.
        QCOMPARE(f.CurrentCode(), QStringLiteral("5002"));
        // The built-in users are never listed.
        QStringList codes;
        // Walks the screen's own data set, which moves its current row; nothing after this relies
        // on where it stood.
        for (f.MsUsers.First(); !f.MsUsers.Eof(); f.MsUsers.Next())
            codes << f.MsUsers.FieldByName(u"User_code").AsString();
        QCOMPARE(codes, (QStringList{QStringLiteral("5001"), QStringLiteral("5002")}));
    }

    void takenNamesAreRefusedOnCreateAndOnEdit()
    {
        w->year(QStringLiteral("INSERT INTO Users (User_code, User_famil, User_Name, Gw_Code) VALUES ('6000', 'رضا', '%1', "
                               "'70000'), ('6002', 'مینا', '%2', '70000'); INSERT INTO Users (User_code, User_famil, "
                               "User_Name, Gw_Code, User_IsDelete) VALUES ('6001', 'قدیمی', '%3', '70000', true)")
                    .arg(hex(QStringLiteral("reza")), hex(QStringLiteral("mina")), hex(QStringLiteral("old"))));
        const QString deletedMsg = QStringLiteral(
            "قبلاً كاربري با اين نام در سيستم شما وجود داشته كه براي آن فعاليت ثبت شده است\r\n"
            "شما نمي توانيد از اين نام كاربري براي ايجاد كاربر جديد استفاده نماييد.");
        const QString takenMsg = QStringLiteral("نام كاربر پيشنهادي شما تكراري است.");
        TFUsers f;
        // EditRecord works on the current row, so the user to edit has to be located first.
        QVERIFY(f.MsUsers.Locate(u"User_code", QStringLiteral("6002")));
        qxtest::DialogScript script;
        // Edit: a deleted user's name, then a living user's name, each refused with the create
        // message and the dialog shown again; then cancelled.
        script.Do(fillUser(QStringLiteral("مینا"), QStringLiteral("old"), QStringLiteral("pw12")))
            .Answer(mrOk)
            .Do(fillUser(QStringLiteral("مینا"), QStringLiteral("reza"), QStringLiteral("pw12")))
            .Answer(mrOk)
            .Reject();
        f.EditRecord();
        // An empty text stands before each message and once more at the end: the dialog is shown
        // again after a refusal, and the last showing is the one cancelled.
        QCOMPARE(script.Texts(), (QStringList{QString(), deletedMsg, QString(), takenMsg, QString()}));
        QCOMPARE(value(QStringLiteral("SELECT User_Name FROM Users WHERE User_code = '6002'")), hex(QStringLiteral("mina")));
        // Create with a taken name: the same message, the dialog again.
        script.Clear();
        script.Do(fillUser(QStringLiteral("تازه"), QStringLiteral("reza"), QStringLiteral("pw12"))).Answer(mrOk).Reject();
        f.NewRecord();
        QCOMPARE(script.Texts(), (QStringList{QString(), takenMsg, QString()}));
        QCOMPARE(call(QStringLiteral("SELECT count(*) FROM Users WHERE User_famil = 'تازه'")), 0);
        // A good edit stores a new hash and keeps the name unique.
        script.Clear();
        script.Do(fillUser(QStringLiteral("مینا احمدی"), QStringLiteral("mina2"), QStringLiteral("secret"))).Answer(mrOk);
        // The row is located again because commands on the list can move or reload it, and the
        // edit must hit "6002".
        QVERIFY(f.MsUsers.Locate(u"User_code", QStringLiteral("6002")));
        f.EditRecord();
        QCOMPARE(script.LastText(), QStringLiteral("اطلاعات به درستي اصلاح گرديد"));
        QCOMPARE(value(QStringLiteral("SELECT User_famil FROM Users WHERE User_code = '6002'")), QStringLiteral("مینا احمدی"));
        // The new password is proved by hashing it with the stored hash as salt, the same check as
        // for a created user.
        QVERIFY(w->yearValue(QStringLiteral("SELECT crypt('secret', User_Pass) = User_Pass FROM Users WHERE User_code = '6002'"))
                    .toBool());
    }

    // Deletion is refused in two places: the server protects the first user, and the user working
    // in the program cannot remove himself. Any other user is marked deleted and stays in the
    // table.
    void deleteGuardsTheFirstAndTheCurrentUser()
    {
        qxtest::KeptSession keep;
        w->year(QStringLiteral("INSERT INTO Users (User_code, User_famil, User_Name, Gw_Code) VALUES ('6000', 'رضا', 'AA', "
                               "'70000'), ('6002', 'مینا', 'AB', '70000')"));
        // The procedure is called directly because "5000" is not listed on the screen and could
        // not be picked there.
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT dbo.Del_User('5000')")).toInt(), -1);
        TFUsers f;
        qxtest::DialogScript script;
        // Makes "6000" the current user of the program, so that locating the same code next means
        // an attempt to delete oneself.
        w->LoggedIn(QStringLiteral("6000"));
        QVERIFY(f.MsUsers.Locate(u"User_code", QStringLiteral("6000")));
        // The first answer confirms the question, the second closes the refusal.
        script.Answer(mrYes).Answer(mrOk);
        f.DeleteRecord();
        QCOMPARE(script.LastText(), QStringLiteral("شما در حال حاضر در حال استفاده از برنامه هستيد و قابل حذف نمي باشيد"));
        QVERIFY(f.MsUsers.Locate(u"User_code", QStringLiteral("6002")));
        script.Clear();
        // Here two messages follow the question: one for the user's rights, one for the user.
        script.Answer(mrYes).Answer(mrOk).Answer(mrOk);
        f.DeleteRecord();
        // mid(1) leaves out the confirmation question, which comes first in the list.
        QCOMPARE(script.Texts().mid(1), (QStringList{QStringLiteral("دسترسي هاي كاربر به درستي از بانك اطلاعاتي حذف گرديد"),
                                                     QStringLiteral(" کاربر مورد نظر به درستي حذف شد")}));
        // The row stays, deleted; edit and delete do nothing on it.
        QCOMPARE(value(QStringLiteral("SELECT User_IsDelete FROM Users WHERE User_code = '6002'")), QStringLiteral("true"));
        QAbstractItemModel* m = f.Grid->model();
        // The built-in users are not listed, so the rows are "5001", "6000" and "6002". Row 2 is
        // the deleted user and has the deleted background; row 1 is "6000" and must have none.
        QCOMPARE(m->data(m->index(2, 0), Qt::BackgroundRole).value<QColor>(), TListForm::DeletedBackground());
        QVERIFY(!m->data(m->index(1, 0), Qt::BackgroundRole).isValid());
        QVERIFY(f.MsUsers.Locate(u"User_code", QStringLiteral("6002")));
        script.Clear();
        f.EditRecord();
        f.DeleteRecord();
        QVERIFY(script.ShownDialogs().isEmpty());
        // A second deletion is refused by the server as well, with the same -1 as for the first
        // user.
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT dbo.Del_User('6002')")).toInt(), -1);

        // A user whose group lacks the users-settings right: the server refuses, the screen
        // shows the database error once with the server's reason, and the user stays.
        w->year(QStringLiteral("INSERT INTO GroupWorks (GW_Code, GW_Name) VALUES ('100', 'فروش') ON CONFLICT DO NOTHING;"
                               "INSERT INTO Users (User_code, User_famil, User_Name, Gw_Code) VALUES ('6003', 'سارا', 'AC', '100')"));
        // From here the server judges the calls by the rights of "6003", whose group "100" lacks
        // the one needed.
        w->SignedIn(QStringLiteral("6003"));
        f.MsUsers.Refresh();
        QVERIFY(f.MsUsers.Locate(u"User_code", QStringLiteral("6000")));
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        f.DeleteRecord();
        // The question and a single error message: the refusal must not be reported twice.
        QCOMPARE(script.Texts().size(), 2);
        QVERIFY(script.LastText().startsWith(QStringLiteral("خطا در حذف اطلاعات از بانک اطلاعاتي")));
        QVERIFY(script.LastText().contains(QStringLiteral("شما اختيار انجام اين عمل را نداريد")));
        // The reason also has to reach the log, not only the message box.
        QVERIFY(w->log().contains(QStringLiteral("شما اختيار انجام اين عمل را نداريد")));
        QCOMPARE(value(QStringLiteral("SELECT User_IsDelete FROM Users WHERE User_code = '6000'")), QStringLiteral("false"));
    }

    void androidProcedureResults()
    {
        db::Connection& c = w->co();
        // Runs either procedure with the same argument list and returns its result code. The name
        // is put into the SQL text because a bound parameter cannot stand for a procedure name;
        // the other values are bound.
        auto run = [&](const char* proc, const QString& code, const QString& b, const QString& e, const QString& mobile,
                       const QString& ime) {
            return c.Execute(QStringLiteral("SELECT dbo.%1($1, 'A', $2::timestamp, $3::timestamp, true, $4, $5, 'D')")
                                 .arg(QLatin1String(proc)),
                             {code, b, e, mobile, ime})
                .rows.first().first().toInt();
        };
        const QString b = QStringLiteral("2024-03-20"), e = QStringLiteral("2025-03-20");
        // Grants "5001" the mobile and device that the next calls collide with.
        QCOMPARE(run("New_APKAppUser", QStringLiteral("5001"), b, e, QStringLiteral("09121111111"), QStringLiteral("IME0000001")), 1);
        // -2 from New_APKAppUser: the user already has a grant, even though this mobile and device
        // are both free.
        QCOMPARE(run("New_APKAppUser", QStringLiteral("5001"), b, e, QStringLiteral("09122222222"), QStringLiteral("IME0000002")), -2);
        // Only the device is taken, which gives -3; the next call swaps the roles, and a taken
        // mobile gives -4.
        QCOMPARE(run("New_APKAppUser", QStringLiteral("5002"), b, e, QStringLiteral("09122222222"), QStringLiteral("IME0000001")), -3);
        QCOMPARE(run("New_APKAppUser", QStringLiteral("5002"), b, e, QStringLiteral("09121111111"), QStringLiteral("IME0000002")), -4);
        // The start and end are swapped, so the period runs backwards and is refused with -10.
        QCOMPARE(run("New_APKAppUser", QStringLiteral("5002"), e, b, QStringLiteral("09122222222"), QStringLiteral("IME0000002")), -10);
        // A device code of eight characters gets the same -10; the accepted ones have ten.
        QCOMPARE(run("New_APKAppUser", QStringLiteral("5002"), b, e, QStringLiteral("09122222222"), QStringLiteral("IME00002")), -10);
        // Five refusals in a row have added nothing to the one grant made first.
        QCOMPARE(call(QStringLiteral("SELECT count(*) FROM Apk_AppUser")), 1);
        // A change may keep the holder's own mobile and device, not take another's.
        QCOMPARE(run("New_APKAppUser", QStringLiteral("5002"), b, e, QStringLiteral("09122222222"), QStringLiteral("IME0000002")), 1);
        QCOMPARE(run("Edit_APKAppUser", QStringLiteral("5001"), b, e, QStringLiteral("09121111111"), QStringLiteral("IME0000001")), 1);
        QCOMPARE(run("Edit_APKAppUser", QStringLiteral("5001"), b, e, QStringLiteral("09122222222"), QStringLiteral("IME0000001")), -4);
        QCOMPARE(run("Edit_APKAppUser", QStringLiteral("5001"), b, e, QStringLiteral("09121111111"), QStringLiteral("IME0000002")), -3);
        // For Edit_APKAppUser -2 means the opposite of what it means for New_APKAppUser: the user
        // has no grant to change.
        QCOMPARE(run("Edit_APKAppUser", QStringLiteral("6666"), b, e, QStringLiteral("09123333333"), QStringLiteral("IME0000003")), -2);
        // A result of 0 is worded like -10, so both reach the user as the same message.
        QCOMPARE(ApkAppUserResultText(0), ApkAppUserResultText(-10));
    }

    void androidPageChecks_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("ime");
        QTest::addColumn<QString>("message");
        // Each later row spoils one thing in this accepted entry, so the message expected can only
        // come from that field.
        QTest::newRow("ok") << "1403/01/01" << "1403/12/29" << "09121111111" << "ABCDE12345" << QString();
        QTest::newRow("bad start") << "1403/13/01" << "1403/12/29" << "09121111111" << "ABCDE12345"
                                   << "تاریخ شروع دسترسی را صحیح وارد نمایید";
        // The start has to be earlier than the end; a period that starts and ends on the same day
        // is refused.
        QTest::newRow("equal dates") << "1403/05/05" << "1403/05/05" << "09121111111" << "ABCDE12345"
                                     << "تاریخ شروع نمی توان از تاریخ پاان کوچکتر باشد.";
        // This number has the full eleven digits and is still refused as not filled in.
        QTest::newRow("mobile left") << "1403/01/01" << "1403/12/29" << "09000000000" << "ABCDE12345"
                                     << "شماره همراه مورد نظر را وارد نمایید";
        // Nine characters are one too few; the ten of "ABCDE12345" pass.
        QTest::newRow("device of 9") << "1403/01/01" << "1403/12/29" << "09121111111" << "ABCDE1234"
                                     << "کد IME دستگاه را وارد نمایید";
        QTest::newRow("device 0") << "1403/01/01" << "1403/12/29" << "09121111111" << "0" << "کد IME دستگاه را وارد نمایید";
    }
    void androidPageChecks()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, mobile);
        QFETCH(QString, ime);
        QFETCH(QString, message);
        TFUsers_NE dlg;
        // Selects the Android page first, since this test is about the checks of that page and not
        // of the user page.
        dlg.SetPage(TFUsers_NE::ApkPage);
        dlg.E_BDate->setText(from);
        dlg.E_EDate->setText(to);
        dlg.E_Mobile->setText(mobile);
        dlg.E_ImeCode->setText(ime);
        dlg.L_ActionKind->setCurrentIndex(1);
        qxtest::DialogScript script;
        // An answer is queued only where a message is expected. In the accepted case no dialog
        // appears, and LastText must be empty like the message column.
        if (!message.isEmpty())
            script.Answer(mrOk);
        QCOMPARE(dlg.Validate(), message.isEmpty());
        QCOMPARE(script.LastText(), message);
    }

    // Grants access to "5001" through the dialog, then opens it again to see the saved values and
    // to remove the grant.
    void androidCommandGrantsAndRemoves()
    {
        TFUsers f;
        // Forminit is what brings out the Android button; a TFUsers that is only constructed keeps
        // it hidden, as theUsersActionShowsTheAndroidCommand checks.
        f.Forminit();
        QVERIFY(!f.B_Android->isHidden());
        QVERIFY(f.MsUsers.Locate(u"User_code", QStringLiteral("5001")));
        qxtest::DialogScript script;
        script
            .Do([](QDialog& d) {
                auto& dlg = dynamic_cast<TFUsers_NE&>(d);
                // A failed check inside this action returns from the lambda only, so Confirm is
                // then not reached and the dialog is left unanswered.
                QCOMPARE(dlg.CurrentPage(), TFUsers_NE::ApkPage);
                // There is no grant yet, so there is nothing to delete; on the second showing the
                // button must be enabled.
                QVERIFY(!dlg.B_DelApk->isEnabled());
                dlg.E_BDate->setText(QStringLiteral("1403/01/01"));
                dlg.E_EDate->setText(QStringLiteral("1403/12/29"));
                dlg.E_Mobile->setText(QStringLiteral("09121111111"));
                dlg.E_ImeCode->setText(QStringLiteral("ABCDE12345"));
                dlg.L_ActionKind->setCurrentIndex(1);
                dlg.Confirm();
            })
            .Answer(mrOk);
        f.B_AndroidClick();
        QCOMPARE(script.LastText(), QStringLiteral("عملیات با موفقیت انجام شد"));
        // Joins three columns into one text: "F" for the action kind chosen by index 1, "A" for
        // the host kind, then the mobile. A NULL in any of them would make the whole text NULL and
        // fail the comparison.
        QCOMPARE(value(QStringLiteral("SELECT AU_ActionKind || AU_HostKind || AU_Mobile FROM Apk_AppUser WHERE AU_UCode = '5001'")),
                 QStringLiteral("FA09121111111"));
        // Shown again filled; the delete button removes the grant and closes without a call.
        script.Clear();
        script
            .Do([](QDialog& d) {
                auto& dlg = dynamic_cast<TFUsers_NE&>(d);
                QCOMPARE(dlg.E_BDate->text(), QStringLiteral("1403/01/01"));
                QCOMPARE(dlg.L_ActionKind->currentIndex(), 1);
                QVERIFY(dlg.B_DelApk->isEnabled());
                dlg.B_DelApk->click();
            })
            .Answer(mrYes)
            .Answer(mrOk);
        // The list still stands on "5001", so the second call opens the grant just saved.
        f.B_AndroidClick();
        QCOMPARE(script.Texts().mid(1), (QStringList{QStringLiteral("آیا مطمئن به حذف دسترسی هستید؟"),
                                                     QStringLiteral("دسترسی کاربر مورد نظر حذف شد")}));
        QCOMPARE(call(QStringLiteral("SELECT count(*) FROM Apk_AppUser")), 0);
    }

    void theUsersActionShowsTheAndroidCommand()
    {
        // The screens must be registered before FindOpening can return one; it gives a null
        // pointer when there is no match.
        RegisterUserScreens();
        const TFormFactory* open = FindOpening(QStringLiteral("User"), QStringLiteral("TFUsers"));
        QVERIFY(open);
        // Made without a parent, so the unique_ptr is the sole owner and destroys the screen at
        // the end of the test.
        std::unique_ptr<QWidget> screen((*open)(nullptr));
        auto* f = qobject_cast<TFUsers*>(screen.get());
        QVERIFY(f);
        // isHidden is asked, not isVisible: the screen is not shown here, and a child of an
        // unshown window is not visible in either case.
        QVERIFY(!f->B_Android->isHidden());
        TFUsers plain;
        QVERIFY(plain.B_Android->isHidden());
    }

    void ctrlSConfirmsOnTheDetailsPageOnly()
    {
        // Overrides the confirmation with a counter. A local class cannot have Q_OBJECT, and a
        // plain virtual override does not need it.
        struct Screen : TListForm {
            int confirmed = 0;
            void ConfirmDetails() override { ++confirmed; }
        } s;
        s.show();
        s.activateWindow();
        // Qt shortcuts work only in the active window, so without this wait the first check could
        // pass for the wrong reason.
        QVERIFY(QTest::qWaitForWindowActive(&s));
        QTest::keyClick(&s, Qt::Key_S, Qt::ControlModifier);
        // The list page is in front, so the key must do nothing; after ShowDetailPage the same key
        // confirms exactly once.
        QCOMPARE(s.confirmed, 0);
        s.ShowDetailPage();
        QTest::keyClick(&s, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(s.confirmed, 1);
    }
};

QX_TEST_CLASS(TstUsers)
#include "tst_users.moc"
