// The rights are held by the server: what the procedures of the users, groups, rights and
// visibility screens require of the calling session, read as the rights record reads a
// group's rows; a session without the right is refused with insufficient_privilege and
// nothing changes, with the right each procedure does its work.

#include "core/USession.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>

#include <functional>

class TstServerRights : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<db::Connection> clerk, userAdmin;

    // What the procedures may change: users (less the hashes), groups and their rights.
    QString everything()
    {
        return w->yearValue(QStringLiteral(
                                "SELECT md5(coalesce((SELECT string_agg(format('%s|%s|%s|%s|%s|%s|%s', User_code, User_famil, "
                                "User_Name, Gw_Code, User_Active, User_IsDelete, Vi_Bank), ';' ORDER BY User_code) FROM Users), '') "
                                "|| coalesce((SELECT string_agg(GW_Code || GW_Name, ';' ORDER BY GW_Code) FROM GroupWorks), '') "
                                "|| coalesce((SELECT string_agg(GW_Code || AC_Code, ';' ORDER BY GW_Code, AC_Code) FROM Group_Access), ''))"))
            .toString();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("rights"));
        // A clerk's group without the users-settings switch, the users' administrators' group
        // with it (and one code), a clerk and an administrator of users.
        w->year(QStringLiteral(
            "INSERT INTO GroupWorks (GW_Code, GW_Name) VALUES ('100', 'فروش');"
            "INSERT INTO GroupWorks (GW_Code, GW_Name, GW_SeeUserOption) VALUES ('101', 'کاربران', true);"
            "INSERT INTO Group_Access (GW_Code, AC_Code) VALUES ('101', '201104');"
            "INSERT INTO Users (User_code, User_famil, Gw_Code, User_Active, Vi_Bank) VALUES "
            "('6000', 'فروشنده', '100', true, 'B1'), ('6001', 'مدیر کاربران', '101', true, 'ALL')"));
        clerk = w->UserConnection(QStringLiteral("6000"));
        userAdmin = w->UserConnection(QStringLiteral("6001"));
    }
    void cleanupTestCase()
    {
        clerk.reset();
        userAdmin.reset();
        w.reset();
    }
    void init()
    {
        w->year(QStringLiteral(
            "DELETE FROM Users WHERE User_code NOT IN ('4999', '5000', '5001', '6000', '6001');"
            "UPDATE Users SET Vi_Bank = 'B1', User_Active = true, User_IsDelete = false WHERE User_code = '6000';"
            "DELETE FROM GroupWorks WHERE GW_Code NOT IN ('70000', '100', '101');"
            "DELETE FROM Group_Access WHERE GW_Code = '100';"
            "INSERT INTO GroupWorks (GW_Code, GW_Name) VALUES ('102', 'انبار');"
            "INSERT INTO Users (User_code, User_famil, User_Name, Gw_Code, User_Active) VALUES ('6002', 'انباردار', '4142', '100', true)"));
    }

    // The right as the rights record reads it: an access code of the group, a switch of the
    // group, the managers' group; only for an active user who is not deleted.
    void theRightIsReadAsTheRightsRecordReadsIt_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("right");
        QTest::addColumn<bool>("held");
        QTest::newRow("a switch of his group") << "6001" << "GW_SeeUserOption" << true;
        QTest::newRow("a switch in any case") << "6001" << "gw_seeuseroption" << true;
        QTest::newRow("a switch his group has off") << "6001" << "GW_SeeAccReport" << false;
        QTest::newRow("a switch of another group") << "6000" << "GW_SeeUserOption" << false;
        QTest::newRow("a code of his group") << "6001" << "201104" << true;
        QTest::newRow("a code it lacks") << "6001" << "201101" << false;
        QTest::newRow("the managers' group") << "5000" << "IsAdminGroup" << true;
        QTest::newRow("the first user, any code") << "5000" << "101001" << true;
        QTest::newRow("not the managers' group") << "6001" << "IsAdminGroup" << false;
        QTest::newRow("no such switch") << "6001" << "GW_Anything" << false;
        QTest::newRow("no right named") << "6001" << QString() << false;
        QTest::newRow("no such user") << "6999" << "GW_SeeUserOption" << false;
        QTest::newRow("no user") << QString() << "GW_SeeUserOption" << false;
    }
    void theRightIsReadAsTheRightsRecordReadsIt()
    {
        QFETCH(QString, user);
        QFETCH(QString, right);
        QFETCH(bool, held);
        const auto has = [&] {
            return w->dbs.Company()
                .Execute(QStringLiteral("SELECT dbo.QX_HasRight($1, $2)"), {user.isEmpty() ? QVariant() : user,
                                                                            right.isEmpty() ? QVariant() : right})
                .rows.first().first().toBool();
        };
        QCOMPARE(has(), held);
        if (held && user == u"6001") {
            // An inactive or deleted user holds nothing.
            w->year(QStringLiteral("UPDATE Users SET User_Active = false WHERE User_code = '6001'"));
            QVERIFY(!has());
            w->year(QStringLiteral("UPDATE Users SET User_Active = true, User_IsDelete = true WHERE User_code = '6001'"));
            QVERIFY(!has());
            w->year(QStringLiteral("UPDATE Users SET User_IsDelete = false WHERE User_code = '6001'"));
        }
    }

    // The checks the procedures and the screens' tables make of the session's own user: any
    // one of the rights named, be it an access code or a switch, wherever it stands in the
    // list; a user made inactive or deleted holds none of them from his next statement on.
    void theSessionsChecksFollowItsUser_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("passes");
        QTest::newRow("his code") << "SELECT dbo.RequireRight('201104')" << true;
        QTest::newRow("a code he lacks") << "SELECT dbo.RequireRight('201101')" << false;
        QTest::newRow("his switch") << "SELECT dbo.RequireRight('GW_SeeUserOption')" << true;
        QTest::newRow("an active user") << "SELECT dbo.RequireActiveUser()" << true;
        QTest::newRow("any, his code last") << "SELECT dbo.RequireAnyRight(ARRAY['201101', '120101', '201104'])" << true;
        QTest::newRow("any, his switch after codes he lacks")
            << "SELECT dbo.RequireAnyRight(ARRAY['201101', 'GW_SeeUserOption'])" << true;
        QTest::newRow("any, none of them") << "SELECT dbo.RequireAnyRight(ARRAY['201101', 'GW_SeeAccReport'])" << false;
        QTest::newRow("any, the managers' group") << "SELECT dbo.RequireAnyRight(ARRAY['IsAdminGroup'])" << false;
    }
    void theSessionsChecksFollowItsUser()
    {
        QFETCH(QString, call);
        QFETCH(bool, passes);
        QCOMPARE(qxtest::SqlStateOf(*userAdmin, call), passes ? QString() : QStringLiteral("42501"));
        if (!passes)
            return;
        for (const char* change : {"User_Active = false", "User_IsDelete = true"}) {
            w->year(QStringLiteral("UPDATE Users SET %1 WHERE User_code = '6001'").arg(QLatin1String(change)));
            const QString state = qxtest::SqlStateOf(*userAdmin, call);
            w->year(QStringLiteral("UPDATE Users SET User_Active = true, User_IsDelete = false WHERE User_code = '6001'"));
            QCOMPARE(state, QStringLiteral("42501"));
        }
        // The group's access row taken away takes the code with it.
        if (call.contains(u"201104")) {
            w->year(QStringLiteral("DELETE FROM Group_Access WHERE GW_Code = '101' AND AC_Code = '201104'"));
            const QString state = qxtest::SqlStateOf(*userAdmin, call);
            w->year(QStringLiteral("INSERT INTO Group_Access (GW_Code, AC_Code) VALUES ('101', '201104')"));
            QCOMPARE(state, QStringLiteral("42501"));
        }
        // The managers' group holds every code and switch.
        QCOMPARE(qxtest::SqlStateOf(*w->UserConnection(QStringLiteral("5000")), call), QString());
    }

    // Every check looks the user up again: a change of the user or of his group, made by
    // another session and committed, refuses the very next statement of his session, also
    // inside a transaction whose checks passed before the change, whatever the session had
    // written into its own settings (a record of rights found, for the transaction or the
    // whole session, in the form the checks once kept one); with the change undone the
    // next statement passes again.
    void aChangeRefusesTheNextStatement_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("undo");
        QTest::newRow("made inactive") << "UPDATE Users SET User_Active = false WHERE User_code = '6001'"
                                       << "UPDATE Users SET User_Active = true WHERE User_code = '6001'";
        QTest::newRow("deleted") << "UPDATE Users SET User_IsDelete = true WHERE User_code = '6001'"
                                 << "UPDATE Users SET User_IsDelete = false WHERE User_code = '6001'";
        QTest::newRow("moved to a group without the code") << "UPDATE Users SET Gw_Code = '100' WHERE User_code = '6001'"
                                                           << "UPDATE Users SET Gw_Code = '101' WHERE User_code = '6001'";
        QTest::newRow("the code taken from his group") << "DELETE FROM Group_Access WHERE GW_Code = '101' AND AC_Code = '201104'"
                                                       << "INSERT INTO Group_Access (GW_Code, AC_Code) VALUES ('101', '201104')";
    }
    void aChangeRefusesTheNextStatement()
    {
        QFETCH(QString, change);
        QFETCH(QString, undo);
        db::Connection& u = *userAdmin;
        const QString check = QStringLiteral("SELECT dbo.RequireRight('201104')");
        const auto xid = [&] { return u.ExecScalar(QStringLiteral("SELECT pg_current_xact_id()::text")).toString(); };
        QString refused;
        {
            db::Transaction t(u);
            xid();
            QCOMPARE(qxtest::SqlStateOf(u, QStringLiteral("SELECT dbo.RequireAnyRight(ARRAY['201101', '201104'])")), QString());
            QCOMPARE(qxtest::SqlStateOf(u, check), QString());
            w->year(change);
            refused = qxtest::SqlStateOf(u, check);
        }
        QStringList forged;
        for (const bool session : {false, true}) {
            db::Transaction t(u);
            u.Execute(QStringLiteral("SELECT set_config('qx.rights', $1, $2)"),
                      {xid() + QStringLiteral(":201104:0"), !session});
            forged << qxtest::SqlStateOf(u, check);
        }
        u.ExecSQL(QStringLiteral("RESET qx.rights"));
        w->year(undo);
        QCOMPARE(refused, QStringLiteral("42501"));
        QCOMPARE(forged, QStringList({QStringLiteral("42501"), QStringLiteral("42501")}));
        QCOMPARE(qxtest::SqlStateOf(u, check), QString());
        db::Transaction t(u);
        xid();
        QCOMPARE(qxtest::SqlStateOf(u, check), QString());
    }

    // Each procedure, by a clerk without the right, by the installation login, then by the
    // administrator of users.
    void eachProcedureRequiresTheUsersRight_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<int>("done");
        QTest::newRow("New_User") << "SELECT dbo.New_User('6100', 'تازه', '4143', 'pw12', '100')" << 1;
        QTest::newRow("Edit_User") << "SELECT dbo.Edit_User('6002', 'نام تازه', '4144', 'pw12', '101')" << 1;
        QTest::newRow("Del_User") << "SELECT dbo.Del_User('6002')" << 0;
        QTest::newRow("New_Group") << "SELECT dbo.New_Group('103', 'گروه تازه', AC_Codes => '201001')" << 1;
        QTest::newRow("Edit_Group") << "SELECT dbo.Edit_Group('102', 'نام تازه', AC_Codes => '201001')" << 1;
        QTest::newRow("Set_Group_Access") << "SELECT dbo.Set_Group_Access('100', '201001')" << 3;
        QTest::newRow("Del_GroupWorks") << "SELECT dbo.Del_GroupWorks('102')" << 1;
        QTest::newRow("Set_User_Visibility") << "SELECT dbo.Set_User_Visibility('6000', 'Vi_Bank', 'ALL')" << 1;
    }
    void eachProcedureRequiresTheUsersRight()
    {
        QFETCH(QString, call);
        QFETCH(int, done);
        const QString before = everything();
        db::Connection installation;  // the workstation's login
        qxtest::ConfigureInstallation(installation, w->yearDb);
        installation.Connect();
        for (db::Connection* c : {clerk.get(), &installation}) {
            try {
                c->ExecScalar(call);
                QFAIL("not refused");
            } catch (const db::Error& e) {
                QCOMPARE(e.SqlState(), QStringLiteral("42501"));
                // The clerk is told by the rights check; the workstation's login may not even
                // call the procedure.
                if (c == clerk.get())
                    QVERIFY(e.Message().startsWith(QStringLiteral("کاربر محترم ، شما اختيار انجام اين عمل را نداريد")));
            }
            QCOMPARE(everything(), before);
        }
        QCOMPARE(userAdmin->ExecScalar(call).toInt(), done);
        QVERIFY(everything() != before);
    }
};

QX_TEST_CLASS(TstServerRights)
#include "tst_server_rights.moc"
