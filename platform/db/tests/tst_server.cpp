// The data-access layer against the real server: parameters, procedures, money, errors,
// macros, tables, transactions and a session ended by the server.

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Table.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

// The tests share one company database and one connection to it, with the table and procedures
// created once in initTestCase() and the table emptied before each test. Most of them send values
// through a Query, StoredProc or Table and read them back, often with a separate ExecScalar so
// that the stored state is checked and not the object's own copy. Tests that break a session or a
// login use connections of their own, which keeps the shared one usable for the rest.
class TstServer : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::TestDatabases> dbs;
    // One shared session: whatever a test sets on it, such as an error hook or an open
    // transaction, is still there for the next test unless undone.
    db::Connection& c() { return dbs->Company(); }

private slots:
    void initTestCase()
    {
        dbs = std::make_unique<qxtest::TestDatabases>();
        // The functions cover the result shapes StoredProc has to handle: out parameters with a
        // status, a plain scalar, a set of rows and void. In New_TestItem the parameters are
        // written with the function's name in front because they share their names with the
        // table's columns, and a bare K_Code would be ambiguous. An existing code returns early
        // with -1, before the insert and before Counter is raised.
        c().ExecSQL(QStringLiteral(R"SQL(
            CREATE TABLE dbo.Kala (
                K_Code   text PRIMARY KEY,
                K_Name   text NOT NULL,
                Price    dbo.money4 NOT NULL DEFAULT 0,
                Active   boolean NOT NULL DEFAULT true,
                Created  timestamp NOT NULL DEFAULT now(),
                Pic      bytea,
                RowNo    serial,
                CONSTRAINT UQ_Kala_Name UNIQUE (K_Name)
            );
            -- A procedure in the shape the screens call (named apart from the company
            -- database's own procedures): named in, out and in-out
            -- parameters, a status in return_value.
            CREATE FUNCTION dbo.New_TestItem(K_Code text, K_Name text, Price dbo.money4 DEFAULT 0,
                                         INOUT Counter integer DEFAULT 0, OUT NewRowNo integer,
                                         OUT return_value integer)
            LANGUAGE plpgsql AS $$
            BEGIN
                IF EXISTS (SELECT 1 FROM dbo.Kala k WHERE k.K_Code = New_TestItem.K_Code) THEN
                    return_value := -1;
                    RETURN;
                END IF;
                INSERT INTO dbo.Kala (K_Code, K_Name, Price) VALUES (New_TestItem.K_Code, New_TestItem.K_Name, New_TestItem.Price)
                RETURNING RowNo INTO NewRowNo;
                Counter := Counter + 1;
                return_value := 1;
            END $$;
            CREATE FUNCTION dbo.KalaCount() RETURNS integer LANGUAGE sql AS $$ SELECT count(*)::int FROM dbo.Kala $$;
            CREATE FUNCTION dbo.usp_RepKala(MinPrice dbo.money4) RETURNS TABLE (K_Code text, Price dbo.money4)
            LANGUAGE sql AS $$ SELECT k.K_Code, k.Price FROM dbo.Kala k WHERE k.Price >= MinPrice ORDER BY k.K_Code $$;
            CREATE FUNCTION dbo.Touch() RETURNS void LANGUAGE sql AS $$ SELECT 1 $$;
        )SQL"));
    }
    void cleanupTestCase() { dbs.reset(); }
    // Qt Test calls this before every test and data row. RESTART IDENTITY sets the RowNo sequence
    // back as well; the tests that expect RowNo 1 for their first row depend on it.
    void init() { c().ExecSQL(QStringLiteral("TRUNCATE dbo.Kala RESTART IDENTITY")); }

    void storedProcNamedOutAndReturnValue()
    {
        db::StoredProc sp(&c());
        // The name is given without a schema and with a ";1" suffix, and still has to find
        // dbo.New_TestItem. Further down the same function is named with brackets and schema.
        sp.SetStoredProcName(QStringLiteral("New_TestItem;1"));
        // Parameter names match with or without the leading "@" and in any letter case, as the
        // next lines show.
        sp.ParamByName(u"@K_Code").SetAsString(QStringLiteral("101"));
        sp.ParamByName(u"k_name").SetAsString(QStringLiteral("شیر پاستوریزه"));
        sp.ParamByName(u"Price").SetAsCurrency(Currency::FromString(u"12500.75"));
        sp.ParamByName(u"Counter").SetAsInteger(41);
        sp.ExecProc();
        QCOMPARE(sp.ReturnValue().toInt(), 1);
        // Counter goes in as 41 and the procedure adds 1, so one parameter object carries the
        // value both ways.
        QCOMPARE(sp.ParamByName(u"Counter").AsInteger(), 42);
        QCOMPARE(sp.ParamByName(u"NewRowNo").AsInteger(), 1);
        // The same code again: the procedure's own status, no server error.
        sp.ExecProc();
        // The parameters keep their values between calls, so this run sends code 101 again and
        // takes the procedure's early return. The status arrives as a value; nothing is thrown.
        QCOMPARE(sp.ParamByName(u"RETURN_VALUE").AsInteger(), -1);
        // Price left out takes the function's default.
        db::StoredProc sp2(&c());
        sp2.SetStoredProcName(QStringLiteral("[dbo].[New_TestItem]"));
        sp2.ParamByName(u"K_Code").SetAsString(QStringLiteral("102"));
        sp2.ParamByName(u"K_Name").SetAsString(QStringLiteral("Bread"));
        sp2.ExecProc();
        QCOMPARE(sp2.ReturnValue().toInt(), 1);
        // The default 0 comes back with four decimals, the scale of the money4 column.
        QCOMPARE(c().ExecScalar(QStringLiteral("SELECT Price FROM dbo.Kala WHERE K_Code = '102'")).toString(),
                 QStringLiteral("0.0000"));
        QVERIFY_THROWS_EXCEPTION(db::Error, sp2.ParamByName(u"NoSuchParam"));
    }

    void storedProcScalarVoidAndSet()
    {
        c().ExecSQL(QStringLiteral("INSERT INTO dbo.Kala (K_Code, K_Name, Price) VALUES ('1','a',10),('2','b',20),('3','c',30)"));
        db::StoredProc count(&c());
        count.SetStoredProcName(QStringLiteral("KalaCount"));
        count.ExecProc();
        // KalaCount has no out parameters, so its single result is delivered as the return value:
        // the three rows inserted above.
        QCOMPARE(count.ReturnValue().toInt(), 3);
        db::StoredProc touch(&c());
        touch.SetStoredProcName(QStringLiteral("Touch"));
        touch.ExecProc();
        // A void function has no result to hand over; the return value then reads as 0.
        QCOMPARE(touch.ReturnValue().toInt(), 0);
        db::StoredProc rep(&c());
        rep.SetStoredProcName(QStringLiteral("usp_RepKala"));
        rep.ParamByName(u"MinPrice").SetAsCurrency(Currency(20));
        rep.Open();
        // Prices 20 and 30 pass the minimum of 20, since the function compares with >=. Ordered by
        // code, the first row is "2".
        QCOMPARE(rep.RecordCount(), 2);
        QCOMPARE(rep.FieldByName(u"k_code").AsString(), QStringLiteral("2"));
        QCOMPARE(rep.FieldByName(u"PRICE").AsCurrency(), Currency(20));
        db::StoredProc missing(&c());
        missing.SetStoredProcName(QStringLiteral("NoSuchProc"));
        // Setting an unknown name is accepted without an error; the failure comes when the
        // procedure is executed.
        QVERIFY_THROWS_EXCEPTION(db::Error, missing.ExecProc());
    }

    void moneyRoundTripsExactly_data()
    {
        QTest::addColumn<QString>("amount");
        // The largest 64-bit integer, 9223372036854775807, divided by 10000. The "min" row is the
        // other end, whose last digit is one higher because negative 64-bit integers reach one
        // further.
        QTest::newRow("max") << "922337203685477.5807";
        QTest::newRow("min") << "-922337203685477.5808";
        QTest::newRow("cents") << "0.0001";
        // Nineteen significant digits, more than a double can hold, so any step through floating
        // point would change the last decimals.
        QTest::newRow("large odd") << "123456789012345.6789";
    }
    void moneyRoundTripsExactly()
    {
        QFETCH(QString, amount);
        const Currency a = Currency::FromString(amount);
        db::Query q(&c());
        // RETURNING sends back the stored value, so one statement tests the way in and the way
        // out. Because it returns rows, it is run with Open() and not ExecSQL().
        q.SetSQL(QStringLiteral("INSERT INTO dbo.Kala (K_Code, K_Name, Price) VALUES ('m', 'm', :P) RETURNING Price"));
        q.ParamByName(u"P").SetAsCurrency(a);
        q.Open();
        // The column's type is the domain money4, yet the field must be seen as numeric, or the
        // exact reading as Currency would not apply.
        QCOMPARE(q.FieldByName(u"Price").Kind(), db::FieldKind::Numeric);
        QCOMPARE(q.FieldByName(u"Price").AsCurrency(), a);
    }

    void moneyOutsideTheRangeIsRefused()
    {
        db::Query q(&c());
        q.SetSQL(QStringLiteral("INSERT INTO dbo.Kala (K_Code, K_Name, Price) VALUES ('m', 'm', :P)"));
        // One step of 0.0001 above the "max" row. It is sent as text so that the amount reaches
        // the server as written and the domain is what refuses it.
        q.ParamByName(u"P").SetAsString(QStringLiteral("922337203685477.5808"));
        try {
            q.ExecSQL();
            QFAIL("no error");
        } catch (const db::Error& e) {
            QCOMPARE(e.SqlState(), QStringLiteral("23514"));  // the domain's check
        }
    }

    void keyViolationCarriesItsConstraint()
    {
        c().ExecSQL(QStringLiteral("INSERT INTO dbo.Kala (K_Code, K_Name) VALUES ('1', 'Tea')"));
        db::Query q(&c());
        q.SetSQL(QStringLiteral("INSERT INTO dbo.Kala (K_Code, K_Name) VALUES (:C, :N)"));
        // The code is new and only the name repeats, so exactly one constraint can be broken and
        // the error has to name that one.
        q.ParamByName(u"C").SetAsString(QStringLiteral("2"));
        q.ParamByName(u"N").SetAsString(QStringLiteral("Tea"));
        try {
            q.ExecSQL();
            QFAIL("no error");
        } catch (const db::Error& e) {
            QVERIFY(e.IsServerError());
            QVERIFY(e.IsUniqueViolation());
            // Created as UQ_Kala_Name without quotes, the constraint is stored in lower case.
            // kala_pkey below is the name PostgreSQL gives the primary key by itself; a unique
            // violation of another constraint must not match it.
            QVERIFY(e.IsKeyViolation(u"uq_kala_name"));
            QVERIFY(!e.IsKeyViolation(u"kala_pkey"));
            QVERIFY(!e.IsConnectionFailure());
        }
        try {
            c().ExecSQL(QStringLiteral("SELEC 1"));
            QFAIL("no error");
        } catch (const db::Error& e) {
            QVERIFY(e.IsSyntaxError());
        }
    }

    void valuesAreBoundNeverSpliced()
    {
        const QString nasty = QStringLiteral("x'); DROP TABLE dbo.Kala; --");
        db::Query q(&c());
        // :C stands twice in the statement but is set once; both places take the same value.
        q.SetSQL(QStringLiteral("INSERT INTO dbo.Kala (K_Code, K_Name) VALUES (:C, :C) RETURNING K_Name"));
        q.ParamByName(u"C").SetAsString(nasty);
        q.Open();
        QCOMPARE(q.FieldByName(u"K_Name").AsString(), nasty);
        // Had the text been run as SQL, the table would be gone and this count would fail. One row
        // means it was stored as plain data.
        QCOMPARE(c().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Kala")).toInt(), 1);
    }

    void typesComeBackAsTheyWent()
    {
        db::Query q(&c());
        // Each parameter is followed directly by a "::" cast, so the name has to end at the colons
        // and the cast must not be taken for another parameter. The casts also fix the type the
        // server gives each value.
        q.SetSQL(QStringLiteral("SELECT :B::boolean AS b, :D::date AS d, :T::timestamp AS t, :X::bytea AS x, "
                                ":I::bigint AS i, :F::float8 AS f, :S::text AS s, NULL::text AS n"));
        const QDateTime t(QDate(2024, 3, 20), QTime(13, 45, 7, 250));
        q.ParamByName(u"B").SetAsBoolean(true);
        q.ParamByName(u"D").SetAsDate(QDate(2025, 3, 20));
        q.ParamByName(u"T").SetAsDateTime(t);
        // The length is passed because the data begins with a zero byte, where a C string would
        // end.
        q.ParamByName(u"X").SetAsBytes(QByteArray("\x00\x01\xff", 3));
        // Too large for 32 bits, so a narrowing anywhere on the way would show.
        q.ParamByName(u"I").SetAsInteger(9000000000LL);
        q.ParamByName(u"F").SetAsFloat(0.1);
        q.ParamByName(u"S").SetAsString(QStringLiteral("سلام"));
        q.Open();
        QCOMPARE(q.FieldByName(u"b").AsBoolean(), true);
        QCOMPARE(q.FieldByName(u"d").AsDateTime().date(), QDate(2025, 3, 20));
        QCOMPARE(q.FieldByName(u"t").AsDateTime(), t);
        QCOMPARE(q.FieldByName(u"x").AsBytes(), QByteArray("\x00\x01\xff", 3));
        QCOMPARE(q.FieldByName(u"i").AsLargeInt(), 9000000000LL);
        QCOMPARE(q.FieldByName(u"f").AsFloat(), 0.1);
        QCOMPARE(q.FieldByName(u"s").AsString(), QStringLiteral("سلام"));
        QVERIFY(q.FieldByName(u"n").IsNull());
        // A NULL read as text gives an empty string and no error. QCOMPARE treats a null and an
        // empty QString as equal, so IsNull() is what tells NULL from an empty text.
        QCOMPARE(q.FieldByName(u"n").AsString(), QString());
    }

    // A date or time that is none (Qt's invalid values) goes as NULL, not as an empty text
    // the server refuses.
    void noDateGoesAsNull()
    {
        db::Query q(&c());
        // The server itself is asked whether it received NULL, so the check does not depend on how
        // the fields would read a missing date.
        q.SetSQL(QStringLiteral("SELECT :D::date IS NULL AS d, :T::timestamp IS NULL AS t"));
        q.ParamByName(u"D").SetAsDate(QDate());
        q.ParamByName(u"T").SetAsDateTime(QDateTime());
        q.Open();
        QVERIFY(q.FieldByName(u"d").AsBoolean());
        QVERIFY(q.FieldByName(u"t").AsBoolean());
    }

    void macrosTakeProgramText()
    {
        c().ExecSQL(QStringLiteral("INSERT INTO dbo.Kala (K_Code, K_Name, Price) VALUES ('1','a',10),('2','b',20),('3','c',30)"));
        db::Query q(&c());
        // Extra has no value at the first Open(), and the statement must still be valid, so an
        // unset macro adds nothing to the text.
        q.SetSQL(QStringLiteral("SELECT K_Code FROM dbo.Kala WHERE Price >= :Min &Extra ORDER BY &OrderBy"));
        q.SetMacro(u"OrderBy", db::SqlText("K_Code DESC"));
        q.ParamByName(u"Min").SetAsInteger(15);
        q.Open();
        // Min is 15, which leaves prices 20 and 30; in descending order code 3 comes first.
        QCOMPARE(q.RecordCount(), 2);
        QCOMPARE(q.FieldByName(u"K_Code").AsString(), QStringLiteral("3"));
        // A macro may bring parameters of its own.
        q.SetMacro(u"Extra", db::SqlText("AND K_Code <> :Skip"));
        // Skip exists as a parameter only once the macro that mentions it is set, so the order of
        // these two calls matters. Min keeps its 15 from before, and with code 3 skipped just code
        // 2 is left.
        q.ParamByName(u"Skip").SetAsString(QStringLiteral("3"));
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
        // A macro the statement does not contain is an error, so a misspelt name cannot pass
        // unnoticed.
        QVERIFY_THROWS_EXCEPTION(db::Error, q.SetMacro(u"Nope", db::SqlText("x")));
    }

    void tableInsertEditDelete()
    {
        db::Table t(&c());
        t.SetTableName(QStringLiteral("Kala"));
        t.SetOrderFields(QStringLiteral("K_Code"));
        t.Open();
        QVERIFY(t.IsEmpty());
        t.Append();
        t.FieldByName(u"K_Code").SetAsString(QStringLiteral("5"));
        t.FieldByName(u"K_Name").SetAsString(QStringLiteral("Rice"));
        t.Post();
        // Server defaults come back at once.
        QCOMPARE(t.FieldByName(u"RowNo").AsInteger(), 1);
        // Active was never set here either; true is the column's default, read back after the
        // post.
        QVERIFY(t.FieldByName(u"Active").AsBoolean());
        t.Edit();
        t.FieldByName(u"Price").SetAsCurrency(Currency::FromString(u"99.5"));
        t.Post();
        QCOMPARE(c().ExecScalar(QStringLiteral("SELECT Price FROM dbo.Kala")).toString(), QStringLiteral("99.5000"));
        // A failed post keeps the row in edit state with its values.
        t.Append();
        t.FieldByName(u"K_Code").SetAsString(QStringLiteral("6"));
        // "Rice" is already the name of row 5, so the post breaks the unique constraint on the
        // name.
        t.FieldByName(u"K_Name").SetAsString(QStringLiteral("Rice"));
        QVERIFY_THROWS_EXCEPTION(db::Error, t.Post());
        QCOMPARE(t.GetState(), db::DataSet::State::Insert);
        // Leaves the insert state, giving up the refused row, before the table is opened again
        // with a filter.
        t.Cancel();
        // The filter is program text with a parameter of its own, which can be set once the filter
        // is in place. The next Open() applies both.
        t.SetFilterSQL(db::SqlText("K_Code = :Code"));
        t.ParamByName(u"Code").SetAsString(QStringLiteral("5"));
        t.Open();
        QCOMPARE(t.RecordCount(), 1);
        t.Delete();
        QCOMPARE(c().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Kala")).toInt(), 0);
    }

    void transactionsAndSavepoints()
    {
        {
            db::Transaction outer(c());
            c().ExecSQL(QStringLiteral("INSERT INTO dbo.Kala (K_Code, K_Name) VALUES ('1', 'kept')"));
            {
                // A Transaction begun inside another one works on a savepoint, so undoing it takes
                // back row 2 and leaves row 1 of the outer one pending.
                db::Transaction inner(c());
                c().ExecSQL(QStringLiteral("INSERT INTO dbo.Kala (K_Code, K_Name) VALUES ('2', 'undone')"));
            }  // left without Commit: back to the savepoint
            // The duplicate code throws before inner.Commit(), and leaving the block rolls back to
            // the savepoint. Without that, PostgreSQL would refuse every further statement of the
            // outer transaction and its commit could not keep row 1.
            try {
                db::Transaction inner(c());
                c().ExecSQL(QStringLiteral("INSERT INTO dbo.Kala (K_Code, K_Name) VALUES ('1', 'dup')"));
                inner.Commit();
            } catch (const db::Error&) {
            }
            outer.Commit();  // the outer work survives the failed inner step
        }
        QCOMPARE(c().ExecScalar(QStringLiteral("SELECT string_agg(K_Name, ',') FROM dbo.Kala")).toString(), QStringLiteral("kept"));
        try {
            db::Transaction t(c());
            c().ExecSQL(QStringLiteral("INSERT INTO dbo.Kala (K_Code, K_Name) VALUES ('3', 'x')"));
            // An exception that has nothing to do with the database must undo the work as well:
            // the rollback comes from t's destructor while the stack unwinds, not from handling
            // db::Error.
            throw std::runtime_error("user action failed");
        } catch (const std::runtime_error&) {
        }
        QVERIFY(!c().InTransaction());
        QCOMPARE(c().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Kala")).toInt(), 1);
    }

    void errorHookMaySwallow()
    {
        QStringList seen;
        // The hook holds references to this test's local seen and sits on the shared connection,
        // so it has to be cleared before the test returns.
        c().OnError = [&](db::Connection&, db::Error& e, bool& fail) {
            seen << e.SqlState();
            // Clearing fail swallows the error: Open() then returns normally, with the query
            // active but without rows.
            fail = false;
        };
        db::Query q(&c());
        q.SetSQL(QStringLiteral("SELECT * FROM dbo.NoSuchTable"));
        q.Open();
        QVERIFY(q.Active());
        QVERIFY(q.IsEmpty());
        c().OnError = nullptr;
        QCOMPARE(seen, QStringList{"42P01"});
    }

    void sessionEndedByServerIsReconnected()
    {
        // A connection of its own, so ending its session does not disturb the one the other tests
        // share.
        db::Connection victim;
        qxtest::Configure(victim, dbs->CompanyName());
        victim.Connect();
        const int oldPid = victim.ServerPid();
        int lostCalls = 0;
        db::LostCause cause = db::LostCause::Unknown;
        // The hook does the reconnecting itself and then asks through mode for the interrupted
        // statement to be run again. Leaving the dead session with Disconnect() comes before
        // Connect().
        victim.OnConnectionLost = [&](db::Connection& conn, db::LostCause why, QObject*, db::RetryMode& mode) {
            ++lostCalls;
            cause = why;
            conn.Disconnect();
            conn.Connect();
            mode = db::RetryMode::ReconnectExecute;
        };
        // The session is ended from the admin connection, by its process number. The victim does
        // not act on this until its next statement, which is the Open() below.
        dbs->Admin().Execute(QStringLiteral("SELECT pg_terminate_backend($1)"), {oldPid});
        db::Query q(&victim);
        q.SetSQL(QStringLiteral("SELECT 7 AS x"));
        q.Open();
        QCOMPARE(q.FieldByName(u"x").AsInteger(), 7);
        // One loss gives one call, although the statement was sent twice: once into the ended
        // session and once after the reconnect.
        QCOMPARE(lostCalls, 1);
        QCOMPARE(cause, db::LostCause::Open);
        // A new server process proves that the answer came from a new session.
        QVERIFY(victim.ServerPid() != oldPid);

        // Without a hook the failure surfaces as a connection failure.
        victim.OnConnectionLost = nullptr;
        dbs->Admin().Execute(QStringLiteral("SELECT pg_terminate_backend($1)"), {victim.ServerPid()});
        try {
            victim.ExecSQL(QStringLiteral("SELECT 1"));
            QFAIL("no error");
        } catch (const db::Error& e) {
            QVERIFY(e.IsConnectionFailure());
        }
        // After the failure the connection reports itself closed, so a caller can tell that it
        // must connect again.
        QVERIFY(!victim.Connected());
    }

    void refusedConnection()
    {
        db::Connection bad;
        qxtest::ConfigureInstallation(bad, dbs->CompanyName());
        // Set after the configuration, so it replaces whatever password that put in. The test
        // needs a server that asks for one: under PostgreSQL's trust method a wrong password is
        // not checked and the connection would succeed.
        bad.SetPassword(QStringLiteral("wrong"));
        try {
            bad.Connect();
            QFAIL("connected with a wrong password");
        } catch (const db::Error& e) {
            QVERIFY(e.IsConnectionFailure());
            // The text is the server's own, so the reason for a refused login has to reach the
            // caller inside the message.
            QVERIFY(e.Message().contains(u"password authentication failed"));
        }
    }
};

QX_TEST_CLASS(TstServer)
#include "tst_server.moc"
