// Every table of the company and master databases is granted by a kind its grants file
// names; a user without the right of the screen that writes a table cannot write it
// around the screen, whatever statement he sends over his own login, and with the right
// the screen's writes still pass.

#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>

class TstTableKinds : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<db::Connection> rightless, keeper;

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("kinds"));
        w->year(QStringLiteral(
            "INSERT INTO Unit1 (U_Code1, Name) VALUES (901, 'عدد آزمایشی');"
            "INSERT INTO Defined_Value (Num, Note, Kind, Typ) VALUES (1, 'شهر آزمایشی', 1, 0);"
            "INSERT INTO ShortCut (ShortID, KeyChar) VALUES (901, 'A');"
            "INSERT INTO UsersActivity (Db_UserID, Ac_Kind, Ac_Desc, Ref_Nu) VALUES ('5000', 1, 'آزمایش', '1');"
            "INSERT INTO Personnel (P_Code, P_Name, P_SalaryRate) VALUES ('100001', 'کارمند', 45000000)"));
        // A user whose group holds only the reports' right, and one who keeps units, defined
        // cities and the activity log.
        rightless = w->UserSession(QStringLiteral("6100"), {QStringLiteral("3014")});
        keeper = w->UserSession(QStringLiteral("6101"), {QStringLiteral("211302"), QStringLiteral("201002"),
                                                         QStringLiteral("7003")});
    }
    void cleanupTestCase()
    {
        rightless.reset();
        keeper.reset();
        w.reset();
    }

    // Every table and view is named by its grants file (none took the default kind), and
    // every table screens write names the rights its trigger asks for.
    void everyTableNamesItsKind_data()
    {
        QTest::addColumn<bool>("master");
        QTest::newRow("company") << false;
        QTest::newRow("master") << true;
    }
    void everyTableNamesItsKind()
    {
        QFETCH(bool, master);
        const auto value = [&](const QString& sql) { return master ? w->masterValue(sql) : w->yearValue(sql); };
        QCOMPARE(value(QStringLiteral("SELECT coalesce(string_agg(Tbl, ', ' ORDER BY Tbl), '') FROM dbo.QX_TableKind "
                                      "WHERE NOT Named")).toString(),
                 QString());
        QCOMPARE(value(QStringLiteral(
                           "SELECT coalesce(string_agg(c.oid::regclass::text, ', '), '') FROM pg_class c "
                           "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname IN ('dbo', 'branch') "
                           "AND c.relkind IN ('r', 'p', 'v') AND lower(format('%I.%I', n.nspname, c.relname)) "
                           "NOT IN (SELECT Tbl FROM dbo.QX_TableKind)"))
                     .toString(),
                 QString());
        const QString noRight = value(QStringLiteral("SELECT coalesce(string_agg(Tbl, ',' ORDER BY Tbl), '') FROM dbo.QX_TableKind "
                                                     "WHERE Kind = 'screens' AND cardinality(Rights) = 0"))
                                    .toString();
        // The master's company-scoped tables are kept apart by row-level security instead.
        const QStringList expected = master ? QStringList{QStringLiteral("dbo.active_year"), QStringLiteral("dbo.co_options"),
                                                          QStringLiteral("dbo.co_poptions"), QStringLiteral("dbo.pheader"),
                                                          QStringLiteral("dbo.repgroup"), QStringLiteral("dbo.repitem")}
                                            : QStringList();
        QCOMPARE(noRight.split(u',', Qt::SkipEmptyParts), expected);
    }

    // Every function a user's session may call that writes a table checks a right first
    // (dbo.RequireRight, RequireAnyRight, RequireActiveUser for the few every user's
    // session runs, or a helper of theirs named Require…), unless it runs as the caller and
    // writes only tables whose own trigger asks for the right, or that the users' role may
    // not write at all. There are no exceptions.
    void everyWriterChecksARight()
    {
        const QStringList exceptions;
        const QString found = w->yearValue(QStringLiteral(R"SQL(
            WITH f AS (
                SELECT p.oid, p.oid::regprocedure::text AS fn, p.prosecdef, p.prosrc
                FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace
                WHERE n.nspname IN ('dbo', 'branch') AND p.prokind IN ('f', 'p')
                  AND p.prorettype <> 'trigger'::regtype
                  AND has_function_privilege('qx_users', p.oid, 'EXECUTE')
                  AND p.prosrc ~* '(insert\s+into|update|delete\s+from|truncate)\s+(dbo\.|branch\.)?\w+'
                  AND p.prosrc !~* '_?Require\w*\s*\('),
            w AS (
                SELECT f.fn, f.prosecdef, c.oid AS tbl
                FROM f CROSS JOIN LATERAL regexp_matches(f.prosrc,
                         '(insert\s+into|update|delete\s+from|truncate)\s+((dbo|branch)\.)?(\w+)', 'gi') m
                JOIN pg_class c ON lower(c.relname) = lower(m[4]) AND c.relkind IN ('r', 'p')
                JOIN pg_namespace n ON n.oid = c.relnamespace AND n.nspname = coalesce(lower(m[3]), 'dbo'))
            SELECT coalesce(string_agg(DISTINCT fn, ';' ORDER BY fn), '') FROM w
            WHERE prosecdef
               OR ((has_table_privilege('qx_users', tbl, 'INSERT') OR has_table_privilege('qx_users', tbl, 'DELETE')
                    OR has_any_column_privilege('qx_users', tbl, 'UPDATE'))
                   AND NOT EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgrelid = tbl AND t.tgname = 'ts_qx_screenright')))SQL"))
                                  .toString();
        const QStringList writers = found.split(u';', Qt::SkipEmptyParts);
        if (writers != exceptions)
            qInfo().noquote() << "writers without a right check:\n" + writers.join(u'\n');
        QCOMPARE(writers, exceptions);
    }

    // What a rightless user tries over his own login: each refused (42501) and nothing changed.
    void aRightlessUsersDirectWritesAreRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("check");  // a value that stays as it was
        const auto row = [](const char* name, const char* sql, const char* check) {
            QTest::newRow(name) << QString::fromUtf8(sql) << QString::fromUtf8(check);
        };
        row("the year's options", "UPDATE dbo.Options SET Collaps = NOT coalesce(Collaps, false)",
            "SELECT coalesce(Collaps::text, '') FROM dbo.Options");
        row("an option no screen writes", "UPDATE dbo.Options SET FirstSanadNum = 77", "SELECT FirstSanadNum FROM dbo.Options");
        row("the activity log erased", "DELETE FROM dbo.UsersActivity", "SELECT count(*) FROM dbo.UsersActivity");
        row("the activity log forged", "INSERT INTO dbo.UsersActivity (Db_UserID, Ac_Kind, Ac_Desc) VALUES ('5000', 3, 'x')",
            "SELECT count(*) FROM dbo.UsersActivity");
        row("another's activity", "SELECT dbo.N_UserActivity(5000, 3, 'x', '1')", "SELECT count(*) FROM dbo.UsersActivity");
        row("the activity purge", "SELECT dbo.Del_UsersActivity('1300/01/01', '1500/01/01')",
            "SELECT count(*) FROM dbo.UsersActivity");
        row("a unit renamed", "UPDATE dbo.Unit1 SET Name = 'x' WHERE U_Code1 = 901", "SELECT Name FROM dbo.Unit1 WHERE U_Code1 = 901");
        row("a unit made", "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (902, 'x')", "SELECT count(*) FROM dbo.Unit1");
        row("a goods item's price", "UPDATE dbo.KalaId SET K_PrFo = 1", "SELECT count(*) FROM dbo.KalaId WHERE K_PrFo = 1");
        row("a goods item deactivated", "UPDATE dbo.KalaId SET Active = false", "SELECT count(*) FROM dbo.KalaId WHERE NOT Active");
        row("a defined value", "UPDATE dbo.Defined_Value SET Note = 'x'", "SELECT string_agg(Note, ',' ORDER BY ID) FROM dbo.Defined_Value");
        row("a defined value made", "SELECT dbo.New_Defined_Value(1, 0, 'شهر دیگر')", "SELECT count(*) FROM dbo.Defined_Value");
        row("a shortcut key", "UPDATE dbo.ShortCut SET KeyChar = 'B'", "SELECT KeyChar FROM dbo.ShortCut WHERE ShortID = 901");
        row("a party's accounts", "DELETE FROM dbo.Guys_Acc", "SELECT count(*) FROM dbo.Guys_Acc");
        row("a temporary document", "INSERT INTO dbo.TmpHFactor (TmpH_Time) VALUES (now())", "SELECT count(*) FROM dbo.TmpHFactor");
        row("the goods prices' table", "DELETE FROM dbo.KalaPrices", "SELECT count(*) FROM dbo.KalaPrices");
        row("the price history", "DELETE FROM dbo.PHistory_H", "SELECT count(*) FROM dbo.PHistory_H");
        row("goods groups", "DELETE FROM dbo.GI_Kala", "SELECT count(*) FROM dbo.GI_Kala");
        row("the makers", "DELETE FROM dbo.Sazandeh", "SELECT count(*) FROM dbo.Sazandeh");
        row("the bank operations", "DELETE FROM dbo.D_VB", "SELECT count(*) FROM dbo.D_VB");
        row("the banks", "UPDATE dbo.Bank SET B_Name = 'x'", "SELECT count(*) FROM dbo.Bank WHERE B_Name = 'x'");
        row("the cash boxes", "DELETE FROM dbo.Sandogh", "SELECT count(*) FROM dbo.Sandogh");
        row("the table of kinds", "DELETE FROM dbo.QX_TableKind", "SELECT count(*) FROM dbo.QX_TableKind");
        row("a salary read", "SELECT P_SalaryRate FROM dbo.Personnel", "SELECT P_SalaryRate FROM dbo.Personnel");
        row("every personnel column", "SELECT * FROM dbo.Personnel", "SELECT P_SalaryRate FROM dbo.Personnel");
        row("another user's lists", "SELECT Vi_Kala FROM dbo.Users", "SELECT count(*) FROM dbo.Users");
        row("a user's note", "SELECT User_Note FROM dbo.Users", "SELECT count(*) FROM dbo.Users");
        row("every user column", "SELECT * FROM dbo.Users", "SELECT count(*) FROM dbo.Users");
        row("the SMS gateway's password", "SELECT G_Pass FROM dbo.Options_SMS", "SELECT count(*) FROM dbo.Options_SMS");
        row("a request's password", "SELECT G_SugPass FROM dbo.Guy_Draft", "SELECT count(*) FROM dbo.Guy_Draft");
    }
    void aRightlessUsersDirectWritesAreRefused()
    {
        QFETCH(QString, sql);
        QFETCH(QString, check);
        const QString before = w->yearValue(check).toString();
        QCOMPARE(qxtest::SqlStateOf(*rightless, sql), QStringLiteral("42501"));
        QCOMPARE(w->yearValue(check).toString(), before);
    }

    // The personnel as a session reads them: the salary for the pay rights alone.
    void aSalaryIsReadByThePayRightsAlone()
    {
        const QString sql = QStringLiteral("SELECT coalesce(P_SalaryRate::text, '-') || ' ' || P_Name FROM dbo.V_Personnel "
                                           "WHERE P_Code = '100001'");
        QCOMPARE(rightless->ExecScalar(sql).toString(), QStringLiteral("- کارمند"));
        auto payroll = w->UserSession(QStringLiteral("6102"), {QStringLiteral("600201")});
        QCOMPARE(payroll->ExecScalar(sql).toString(), QStringLiteral("45000000.0000 کارمند"));
    }

    // The users as a session reads them: every user's code, names, group and state (the
    // login and the lists of who registered a document); a user's note and visibility lists
    // his own alone, every user's for the users-settings right.
    void aUsersListsAreHisOwn()
    {
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Kala = CASE User_code WHEN '6100' THEN '101,102' ELSE 'ALL' END, "
                               "User_Note = 'یادداشت ' || User_code WHERE User_code IN ('5000', '6100')"));
        const QString sql = QStringLiteral(
            "SELECT string_agg(concat_ws('|', User_code, User_Active, coalesce(Vi_Kala, '-'), coalesce(User_Note, '-')), ' ' "
            "ORDER BY User_code) FROM dbo.V_Users WHERE User_code IN ('5000', '6100')");
        QCOMPARE(rightless->ExecScalar(sql).toString(), QStringLiteral("5000|t|-|- 6100|t|101,102|یادداشت 6100"));
        QVERIFY(!rightless->ExecScalar(QStringLiteral("SELECT User_famil FROM dbo.Users WHERE User_code = '5000'")).isNull());
        auto usersKeeper = w->UserSession(QStringLiteral("6103"), {});
        w->year(QStringLiteral("UPDATE dbo.GroupWorks SET GW_SeeUserOption = true "
                               "WHERE GW_Code = (SELECT Gw_Code FROM dbo.Users WHERE User_code = '6103')"));
        QCOMPARE(usersKeeper->ExecScalar(sql).toString(),
                 QStringLiteral("5000|t|ALL|یادداشت 5000 6100|t|101,102|یادداشت 6100"));
    }

    // With the screen's right the same writes pass: the unit window's rename (and the goods'
    // decimal point with it), a defined city, the user's own activity and its purge.
    void theScreensWritesPassWithTheirRight()
    {
        keeper->ExecSQL(QStringLiteral(
            "WITH u AS (UPDATE dbo.Unit1 SET Name = 'عدد' WHERE U_Code1 = 901 RETURNING U_Code1) "
            "UPDATE dbo.KalaId k SET Point_Flag = true FROM u WHERE k.U_Code1 = u.U_Code1"));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT Name FROM dbo.Unit1 WHERE U_Code1 = 901")).toString(), QStringLiteral("عدد"));
        QVERIFY(keeper->ExecScalar(QStringLiteral("SELECT dbo.New_Defined_Value(1, 0, 'شهر تازه')")).toInt() > 0);
        keeper->ExecSQL(QStringLiteral("UPDATE dbo.Defined_Value SET Note = 'شهر دوم' WHERE Note = 'شهر تازه'"));
        // A list none of his screens offers stays closed to him.
        QCOMPARE(qxtest::SqlStateOf(*keeper, QStringLiteral("SELECT dbo.New_Defined_Value(6, 2, 'شرح')")), QStringLiteral("42501"));
        const int n = w->yearValue(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity")).toInt();
        keeper->ExecSQL(QStringLiteral("SELECT dbo.N_UserActivity(6101, 1, 'آزمایش', NULL)"));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity WHERE Db_UserID = '6101'")).toInt(), 1);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity")).toInt(), n + 1);
        QVERIFY(keeper->ExecScalar(QStringLiteral("SELECT dbo.Del_UsersActivity('1300/01/01', '1500/12/29')")).toInt() >= n + 1);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity")).toInt(), 0);
        // The copies of the company's options are written for any active user.
        rightless->ExecSQL(QStringLiteral("SELECT dbo.Set_CostingOptions('F', '', 'LK')"));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT Arzesh_Kind || coalesce(BaseOfCalcKalaArzesh, '-') || CalcCostOnZeroKala "
                                             "FROM dbo.Options")).toString(),
                 QStringLiteral("F-LK"));
    }
};

QX_TEST_CLASS(TstTableKinds)
#include "tst_table_kinds.moc"
