// The company data module: the connect steps and their refusals, the temporary-document
// clean-up, the lost-connection retry, the server-error handling, the option loaders, the
// automatic backup, the card reader and the daily voucher.

#include "core/ErrorLog.h"
#include "core/UCard.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UServerIni.h"
#include "core/USession.h"
#include "platform/db/Scripts.h"
#include "platform/grid/GridStyle.h"
#include "platform/system/Clock.h"
#include "platform/system/Paths.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/LinkCutter.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace qxtest;

// Each test builds its own PostgreSQL company with CompanyWorld, a master and a year database,
// seeds it with SQL, then runs DataModuleCreate on a local TFDM1 and compares the globals, tables
// and log with the seed. Dialogs go through a DialogScript: answers are queued before the step
// that asks, and the texts shown are compared afterwards. Session, installation, company options
// and the clock are process-wide, so what one test leaves in them can reach the next; cleanup
// resets part of them. Seeding has to come before DataModuleCreate, because connecting is what
// reads it.
class TstDM1 : public QObject {
    Q_OBJECT
    QTemporaryDir tmp;
    // Built from tmp, so it must stay declared after it: members are initialised in this order and
    // destroyed in reverse, which ends the redirect before the directory is removed.
    ErrorLogRedirect log{tmp.filePath(QStringLiteral("dm1.log"))};
    // Built by the first letterOptions row that runs and kept for the later ones, so that the
    // table of rows does not create a company per row.
    std::unique_ptr<qxtest::CompanyWorld> options;

private slots:
    void initTestCase()
    {
    }
    // Drops the shared company while the test run is still going on, not when the test object
    // itself is destroyed.
    void cleanupTestCase() { options.reset(); }
    // Qt Test calls this after every test function and after every data row, also when a check
    // failed, so the resets belong here and not at the end of a test.
    void cleanup()
    {
        TSession s = Session();
        s.UserCode.clear();
        // These lists filter the lookup tables. A leftover such as the "2" that
        // connectsAndLoadsTheCompany puts in VisAnbar would hide rows from the next test.
        s.VisBank = s.VisSandogh = s.VisAnbar = s.VisGuys = s.VisHazineh = s.VisDaramad = s.VisKala = QString();
        SetSession(s);
        SetInstallationValue(&TInstallation::BusinessKind, 8);
        sys::Clock::SetReal();
    }

    void connectsAndLoadsTheCompany()
    {
        CompanyWorld w(QStringLiteral("dm1a"), SignedIn);
        // The end date is moved first and the company read again after it, so that the connect
        // works with a year that ended yesterday.
        w.master("UPDATE Years SET Year_LastDate = date_trunc('day', localtimestamp) - interval '1 day'");
        FDM0->ReadActiveCoProp(-1, -1);
        w.master("UPDATE Co_Options SET P_PrinterOutPut = 'S', KindOfSearchKala = 'C', TimeToLock = 7, AutoFixSanad = 'NO', "
                 "DefaultGridStyleName = 'cxGridTableViewStyleSheet8', DB_Ver = '4.0.4.6', TaxIsActive = true");
        // Level 1 has length 1 and level 2 has length 3 with a parent length of 1. The checks
        // below expect LvlLen2 as the full 3, but the Len field of TSath as 2, which is 3 less the
        // parent's 1.
        w.year("DELETE FROM Accounting_Lvl; INSERT INTO Accounting_Lvl (Acc_Lvl, Lvl_Name, Lvl_Len, Parent_len) VALUES (1, 'گروه', 1, 0), (2, 'کل', 3, 1);"
               "INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) VALUES ('3101', 'سرمایه', 2, '3');"
               "UPDATE AutoHesab SET AccCode_Sarmayeh = '3101';"
               "UPDATE Options SET VDefTax = 9, FirstSanadNum = 4;"
               "UPDATE Options_WebStore SET ws_KalaHeight = 500, ws_KalaWidth = 200;"
               "INSERT INTO AnbarID (A_Code, A_Name) VALUES ('1', 'مرکزی'), ('2', 'فروشگاه'), ('901', 'سیستم');"
               "INSERT INTO Bank (B_Code, B_Name) VALUES ('1', 'ملی'), ('2', 'ملت');");
        // The folder is named after this company's database. With the folder there, ReportPath is
        // expected to point into it.
        QDir().mkpath(sys::JoinPath(sys::DataDir(), QStringLiteral("Report/t_test_core_dm1a")));
        SetCompanyOption(&TCompanyOptions::LvlLen3, 99);  // no level-3 row: kept
        // The two forms of a visibility list: a code lets through only that store, so of 1, 2 and
        // 901 just 2 is left, while "all" lets both banks through.
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("2"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("all"));

        // No answer is queued, as a clean connect asks nothing. A dialog that does appear is
        // reported by Unexpected() with its text.
        qxtest::DialogScript script;
        TFDM1 d;
        // The global points at this local module only while it is being created. It is cleared
        // before the first check, since a failing check returns from the function and would leave
        // the pointer to a destroyed object.
        FDM1 = &d;
        d.DataModuleCreate();
        FDM1 = nullptr;
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'\n')));
        QVERIFY(d.MSConnection1.Connected());
        // The year stays editable although its last date has passed.
        QVERIFY(YearEditable);
        // The year ended yesterday: thirty days from now.
        QVERIFY(qAbs(YearEndDate.secsTo(sys::Clock::Now().addDays(30))) < 60);
        QCOMPARE(AppPaths().ReportPath, sys::JoinPath(sys::DataDir(), QStringLiteral("Report/t_test_core_dm1a/")));
        // The stored options are letters and the loaded ones are numbers: 'S' becomes 1 here and
        // 'C' becomes 2 on the next line. letterOptions goes through the other letters.
        QCOMPARE(CompanyOptions().P_PrinterOutPut, quint8(1));
        QCOMPARE(CompanyOptions().KindOfSearchKala, quint8(2));
        QCOMPARE(CompanyOptions().TimeToLock, 7);
        QVERIFY(DefaultGridStyleSheet);
        QCOMPARE(DefaultGridStyleSheet->name, QStringLiteral("cxGridTableViewStyleSheet8"));
        // No Co_POptions row: letterhead on, product caption on, band 120.
        QVERIFY(CompanyOptions().Co_HeaderV);
        QVERIFY(CompanyOptions().Co_VoskLogoV);
        QCOMPARE(CompanyOptions().Co_HBandHeight, qint16(120));
        QCOMPARE(CompanyOptions().ReportEngineKind, qint16(1));
        QCOMPARE(CompanyOptions().DbVersionText, QStringLiteral("4.0.4.6"));
        QVERIFY(CompanyOptions().TaxIsActive);
        QCOMPARE(CompanyOptions().AccCode_Sarmayeh, QStringLiteral("3101"));
        QCOMPARE(CompanyOptions().VDefTax, 9.0);
        QCOMPARE(CompanyOptions().FirstSanadNum, 4);
        QCOMPARE(CompanyOptions().LvlLen1, 1);
        QCOMPARE(CompanyOptions().LvlLen2, 3);
        QCOMPARE(CompanyOptions().LvlLen3, 99);
        // The stored height of 500 comes back as 320, while the width of 200 is kept. otherOptions
        // shows that a height of 0 gives 320 as well.
        QCOMPARE(CompanyOptions().ws_KalaHeight, 320.0);
        QCOMPARE(CompanyOptions().ws_KalaWidth, 200.0);
        // Nothing in this test sets a reader port or kind, so these two are what the module fills
        // in by itself.
        QCOMPARE(CompanyOptions().MifarePort, QStringLiteral("USB"));
        QCOMPARE(CompanyOptions().MifareDKind, QStringLiteral("RFT-200"));
        // Shared tables and lookups.
        QVERIFY(d.TOptions.Active() && d.TShortCut.Active() && d.TOptionStore.Active());
        // Locate moves the table to the level 2 row, and the next line reads Len from that row;
        // the order matters.
        QVERIFY(d.TSath.Locate(u"Acc_Lvl", 2));
        QCOMPARE(d.TSath.FieldByName(u"Len").AsInteger(), 2);
        QCOMPARE(Column(d.TAnbarID, u"A_Code"), QStringList{"2"});
        QCOMPARE(Column(d.Tbank, u"B_Code"), (QStringList{"1", "2"}));
        QVERIFY(d.MsRepGroup.Active() && d.MsRepItems.Active());
    }

    void connectRefusals_data()
    {
        // SQL run on the year database before the connect. An empty text means that the database
        // name itself is replaced by one that does not exist.
        QTest::addColumn<QString>("spoil");
        QTest::addColumn<QString>("message");
        QTest::newRow("no database") << "" << kDM1MsgConnect;
        QTest::newRow("no version rows") << "DELETE FROM VerUpdD" << kDM1MsgNoVersion;
        QTest::newRow("other patch") << "UPDATE VerUpdD SET PatchNu = '314'" << kDM1MsgVersion;
    }
    // Whatever the cause, a refused connect has to end the same way: one dialog and no open
    // connection. An exit that left the connection open or showed a second message would fail
    // here.
    void connectRefusals()
    {
        QFETCH(QString, spoil);
        QFETCH(QString, message);
        CompanyWorld w(QStringLiteral("dm1b"), Registered);
        if (spoil.isEmpty())
            FDM0->AcitveDbName = QStringLiteral("t_test_core_gone_1403");
        else
            w.year(spoil);
        // Only one answer is queued, for the single refusal that each row expects.
        qxtest::DialogScript script;
        script.Answer(mrClose);
        TFDM1 d;
        d.DataModuleCreate();
        QVERIFY(!d.MSConnection1.Connected());
        QCOMPARE(script.Texts().size(), 1);
        // Only the start is compared, so a message may go on with details after its fixed text.
        QVERIFY2(script.Texts().first().startsWith(message), qPrintable(script.Texts().first()));
    }

    // The rows pin down when the clean-up may run. On a network server another session blocks it,
    // because that user may be working on a temporary document; a stand-alone installation does
    // not look at other sessions; the retail edition skips it.
    void temporaryDocumentsClearedWhenAlone_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<bool>("secondSession");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("alone") << "NetworkServer" << "corvantisen" << false << true << true;
        QTest::newRow("another session") << "NetworkServer" << "corvantisen" << true << true << false;
        QTest::newRow("stand-alone, another session") << "Standalone" << "corvantisen" << true << true << true;
        QTest::newRow("retail edition") << "Standalone" << "RAVUDU" << false << true << false;
        // Before a login the installation login checks the level and opens nothing.
        QTest::newRow("before a login") << "Standalone" << "corvantisen" << false << false << false;
    }
    void temporaryDocumentsClearedWhenAlone()
    {
        QFETCH(QString, role);
        QFETCH(QString, edition);
        QFETCH(bool, secondSession);
        QFETCH(bool, signedIn);
        QFETCH(bool, cleared);
        CompanyWorld w(QStringLiteral("dm1c"), signedIn ? SignedIn : Registered, role);
        // Two tables get an old and a recent row, two get a single row. After a clean-up the first
        // two are down from 2 rows to 1 and the others are empty; without it the counts stay 2, 1,
        // 1 and 2.
        w.year("INSERT INTO TmpHFactor (Tarikh_faktor) VALUES (localtimestamp - interval '2 days'), (localtimestamp);"
               "INSERT INTO TmpHVajh (Type_Vajh) VALUES (0);"
               "INSERT INTO TmpH_FS (FS_Kind) VALUES ('1');"
               "INSERT INTO ReceiptHeader (Receipt_time) VALUES (localtimestamp - interval '5 days'), (localtimestamp - interval '1 day');"
               "INSERT INTO Bank (B_Code, B_Name) VALUES ('1', 'ملی');");
        // Holds the second session open for the rest of the test. It has to exist before
        // DataModuleCreate, which counts the sessions, and being declared after w it is destroyed
        // before it.
        std::unique_ptr<db::Connection> other;
        if (secondSession)
            other = w.yearConnection();
        SetInstallationValue(&TInstallation::AppExeName, edition);
        qxtest::DialogScript script;
        TFDM1 d;
        d.DataModuleCreate();
        QVERIFY(script.Unexpected().isEmpty());
        QVERIFY(d.MSConnection1.Connected());
        QCOMPARE(d.BeforeLogin(), !signedIn);
        // Shows which login the connection was really made with: the user's own after signing in,
        // the installation's from the environment before that.
        QCOMPARE(d.MSConnection1.ExecScalar(QStringLiteral("SELECT session_user")).toString(),
                 signedIn ? Session().UserLoginName : ServerEnv::FromEnvironment().user);
        QCOMPARE(d.TOptions.Active(), signedIn);
        QCOMPARE(d.MsRepItems.Active(), signedIn);
        // Before a login the tables stay closed, so the checks further down do not apply. The
        // single TmpHVajh row still being there proves that no clean-up ran.
        if (!signedIn) {
            QCOMPARE(w.yearValue("SELECT count(*) FROM TmpHVajh").toInt(), 1);
            return;
        }
        // The module's own connection is part of the count, so being alone means 1 and not 0.
        QCOMPARE(d.DbConnectedUserCount(), secondSession ? 2 : 1);
        QCOMPARE(w.yearValue("SELECT count(*) FROM TmpHFactor").toInt(), cleared ? 1 : 2);
        QCOMPARE(w.yearValue("SELECT count(*) FROM TmpHVajh").toInt(), cleared ? 0 : 1);
        QCOMPARE(w.yearValue("SELECT count(*) FROM TmpH_FS").toInt(), cleared ? 0 : 1);
        QCOMPARE(w.yearValue("SELECT count(*) FROM ReceiptHeader").toInt(), cleared ? 1 : 2);
        // The retail edition sees every bank whatever the user's list says.
        QCOMPARE(d.Tbank.RecordCount(), edition == u"RAVUDU" ? 1 : 0);
    }

    void processLookup()
    {
        // The name is passed in upper case to show that the lookup ignores case. The running test
        // program is the one process sure to exist.
        QVERIFY(TFDM1::IsProcessRunning(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper()));
        QVERIFY(!TFDM1::IsProcessRunning(QStringLiteral("no_such_program_here")));
        // An empty name has to find nothing instead of matching some process.
        QVERIFY(!TFDM1::IsProcessRunning(QString()));
    }

    void lostConnectionIsOfferedAgain()
    {
        CompanyWorld w(QStringLiteral("dm1d"), SignedIn);
        qxtest::DialogScript script;
        TFDM1 d;
        d.DataModuleCreate();
        QVERIFY(d.MSConnection1.Connected());
        // Ends the module's session from the administrator's connection. The process number is
        // read at each call, so after a reconnect it hits the new session and not the old one. The
        // module notices only when it sends its next statement.
        auto kill = [&] { w.dbs.Admin().Execute(QStringLiteral("SELECT pg_terminate_backend($1)"), {d.MSConnection1.ServerPid()}); };
        // Closes the query first so that Open really sends the statement; that statement is what
        // runs into the broken link.
        auto query = [&] {
            d.TmpQuery.Close();
            d.TmpQuery.SetSQL(QStringLiteral("SELECT 7 AS x"));
            d.TmpQuery.Open();
            return d.TmpQuery.FieldByName(u"x").AsInteger();
        };

        // Yes: connected again and the statement runs.
        const int pid = d.MSConnection1.ServerPid();
        kill();
        script.Answer(mrYes);
        QCOMPARE(query(), 7);
        QVERIFY(d.MSConnection1.ServerPid() != pid);
        QVERIFY(d.TOptions.Active());
        QCOMPARE(script.Texts(), QStringList{kDM1AskReconnect});
        // A reconnect that works leaves the number of attempts at 3; only a failed one is taken
        // off, as the last part of this test shows.
        QCOMPARE(d.FRetriesConnectDB, 3);

        // No: the refusal, and the failure reaches the caller.
        script.Clear();
        kill();
        // Two dialogs come in this order: "no" to the offer to reconnect, then closing the message
        // that work cannot go on.
        script.Answer(mrNo).Answer(mrClose);
        QVERIFY_THROWS_EXCEPTION(db::Error, query());
        QCOMPARE(script.Texts(), (QStringList{kDM1AskReconnect, kDM1MsgCannotWork}));

        // A reconnect that fails costs an attempt; with none left nothing is offered.
        script.Clear();
        // The refusal above left the module without a connection, so it is connected by hand
        // before the next break.
        d.MSConnection1.Connect();
        const QString database = d.MSConnection1.Database();
        // The name is changed while the session is still up, and the session is ended only after
        // that. The reconnect then goes to a database that does not exist and fails, which brings
        // the attempts from 3 to 2.
        d.MSConnection1.SetDatabase(QStringLiteral("t_test_core_gone_1403"));
        kill();
        script.Answer(mrYes);
        QVERIFY_THROWS_EXCEPTION(db::Error, query());
        QCOMPARE(d.FRetriesConnectDB, 2);
        // The real name has to be back before Connect, or this connect would fail too.
        d.MSConnection1.SetDatabase(database);
        d.MSConnection1.Connect();
        // Set directly instead of failing two more times. With 0 attempts left the offer is left
        // out and only the final message appears.
        d.FRetriesConnectDB = 0;
        script.Clear();
        kill();
        script.Answer(mrClose);
        QVERIFY_THROWS_EXCEPTION(db::Error, query());
        QCOMPARE(script.Texts(), QStringList{kDM1MsgCannotWork});
        QVERIFY(script.Unexpected().isEmpty());

        QFile log(ErrorLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // The whole class writes to one log, so the test looks for the entry inside the text.
        // Spelling, spaces and line ends are part of what is compared; a change to the logged
        // wording has to be made here too.
        QVERIFY(text.contains(QStringLiteral("your connectin lost.\r\nReason is :  On OPen;  \r\n On Component is : db::QueryTmpQuery")));
    }

    // A write whose link breaks: after the reconnect the module tells the user when nobody
    // can say whether it was saved; a write it can read back, or that never arrived, is not
    // reported so. Never is a write run twice.
    void writesAfterALostLink_data()
    {
        QTest::addColumn<QString>("write");   // post, exec, exec+readback
        QTest::addColumn<bool>("cutBefore");  // the statement lost on the way, or its reply
        QTest::addColumn<QString>("told");    // saved, not saved, unknown
        QTest::addColumn<int>("rows");
        // Post can find out what happened, so it ends as saved or not saved. A plain ExecSQL
        // cannot: both of its rows expect "unknown", though the server holds 1 row in one case and
        // 0 in the other. Giving the query a read-back statement turns the last case into "not
        // saved".
        QTest::newRow("post, reply lost") << "post" << false << "saved" << 1;
        QTest::newRow("post, statement lost") << "post" << true << "not saved" << 0;
        // The module's own table, opened again by the reconnect while its row was written.
        QTest::newRow("module table post, reply lost") << "module post" << false << "saved" << 1;
        QTest::newRow("ExecSQL, reply lost") << "exec" << false << "unknown" << 1;
        QTest::newRow("ExecSQL, statement lost") << "exec" << true << "unknown" << 0;
        QTest::newRow("ExecSQL read back, statement lost") << "exec+readback" << true << "not saved" << 0;
    }
    void writesAfterALostLink()
    {
        QFETCH(QString, write);
        QFETCH(bool, cutBefore);
        QFETCH(QString, told);
        QFETCH(int, rows);
        CompanyWorld w(QStringLiteral("dm1w"), SignedIn);
        // Code is the primary key, so the table can hold the tested row only once. The grant lets
        // the module's signed-in user work with a table made outside the module.
        w.year("CREATE TABLE dbo.LinkTest (Code text PRIMARY KEY, Name text NOT NULL);"
               "SELECT dbo.QX_GrantTable('dbo.LinkTest', 'screens')");
        qxtest::LinkCutter cutter(qxtest::LinkCutter::Via::Socket);  // the program takes TCP only with TLS
        // Host and port have to point at the cutter before DataModuleCreate, so that all traffic
        // of the module passes through it.
        FDM0->ServerHost = cutter.Host();
        FDM0->MDB_Port = QString::number(cutter.Port());
        qxtest::DialogScript script;
        TFDM1 d;
        d.DataModuleCreate();
        QVERIFY(d.MSConnection1.Connected());
        // Uses the module's connection, so a break during its Post goes through the module's own
        // reconnect handling.
        db::Table t(&d.MSConnection1);
        t.SetTableName(QStringLiteral("LinkTest"));
        t.Open();
        d.TmpQuery.SetSQL(QStringLiteral("INSERT INTO dbo.LinkTest (Code, Name) VALUES (:Code, 'x')"));
        d.TmpQuery.ParamByName(u"Code").SetAsString(QStringLiteral("1"));
        // The read-back uses the same :Code parameter as the INSERT, so it asks for exactly the
        // row that was to be written.
        if (write == u"exec+readback")
            d.TmpQuery.SetReadBack(db::SqlText("SELECT 1 FROM dbo.LinkTest WHERE Code = :Code"));

        // Armed only after the connect and the opening of the table, so that the cut falls on the
        // tested write and not on an INSERT made while connecting. Before loses the statement
        // itself, which leaves no row; AfterReply lets the server finish it and loses only the
        // answer.
        cutter.Arm(write == u"module post" ? QByteArray("INSERT INTO dbo.Defined_Value") : QByteArray("INSERT INTO"), cutBefore ? qxtest::LinkCutter::When::Before : qxtest::LinkCutter::When::AfterReply);
        script.Answer(mrYes);  // connect again
        if (told == u"unknown")
            script.Answer(mrClose);
        // Stays "saved" unless the write throws, so a write that returns normally counts as saved.
        QString got = QStringLiteral("saved");
        // A table of the module that the screens write (the defined values).
        d.Tdefined.Open();
        // Counted before the append, as the table may already hold defined values of its own.
        const int units = d.Tdefined.RecordCount();
        try {
            if (write == u"post") {
                t.Append();
                t.FieldByName(u"Code").SetAsString(QStringLiteral("1"));
                t.FieldByName(u"Name").SetAsString(QStringLiteral("x"));
                t.Post();
            } else if (write == u"module post") {
                d.Tdefined.Append();
                d.Tdefined.FieldByName(u"ID").SetAsInteger(900);
                d.Tdefined.FieldByName(u"Num").SetAsInteger(900);
                d.Tdefined.FieldByName(u"Note").SetAsString(QStringLiteral("کارتن"));
                d.Tdefined.FieldByName(u"Kind").SetAsInteger(1);
                d.Tdefined.Post();
                // Carries the result over into LinkTest: the SELECT yields a row only if the
                // server holds ID 900. That way the common row count at the end fits this case
                // too.
                w.year("INSERT INTO dbo.LinkTest (Code, Name) SELECT '1', 'x' FROM dbo.Defined_Value WHERE ID = 900");
                QCOMPARE(d.Tdefined.RecordCount(), units + 1);  // the row once, as the server has it
                // The reconnect opened this table again in the middle of the append. It has to end
                // in browsing, not with the insert still pending.
                QCOMPARE(d.Tdefined.GetState(), db::DataSet::State::Browse);
                QVERIFY(d.Tdefined.Locate(u"ID", 900));
            } else {
                d.TmpQuery.ExecSQL();
            }
        } catch (const db::Error& e) {
            // An unknown outcome is asked about first. An error of any other kind is kept as its
            // text, so a failing comparison shows the reason.
            got = e.IsOutcomeUnknown() ? QStringLiteral("unknown") : e.IsWriteNotDone() ? QStringLiteral("not saved") : e.Message();
        }
        QCOMPARE(got, told);
        // Without this check a write that never met the cut would pass as "saved". One cut also
        // shows that the write was not sent a second time through an armed link.
        QCOMPARE(cutter.Cuts(), 1);
        // Counted through the company's own access, so this is what the server holds, whatever the
        // module reported.
        QCOMPARE(w.yearValue("SELECT count(*) FROM dbo.LinkTest").toInt(), rows);
        QStringList texts{kDM1AskReconnect};
        if (told == u"unknown")
            texts << kDM1MsgWriteUnknown;
        QCOMPARE(script.Texts(), texts);
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(d.FRetriesConnectDB, 3);
        // The handlers are taken off first, so that closing down cannot start another reconnect or
        // dialog. Then the table closes, the module is destroyed and the connection goes last, as
        // the others depend on it.
        d.MSConnection1.OnError = nullptr;
        d.MSConnection1.OnConnectionLost = nullptr;
        t.Close();
        d.DataModuleDestroy();
        d.MSConnection1.Disconnect();
    }

    void syntaxErrorsAreExplained()
    {
        CompanyWorld w(QStringLiteral("dm1e"), SignedIn);
        qxtest::DialogScript script;
        TFDM1 d;
        d.DataModuleCreate();
        script.Answer(mrClose);
        d.TmpQuery.SetSQL(QStringLiteral("SELEC 1"));
        // PostgreSQL answers this with code 42601, a syntax error, the one kind shown to the user
        // here. The unknown table further down gives 42P01, which must reach the log and the
        // caller but open no dialog.
        QVERIFY_THROWS_EXCEPTION(db::Error, d.TmpQuery.Open());
        QCOMPARE(script.Texts(), QStringList{kDM1MsgSyntax});
        // Other server errors are logged only.
        script.Clear();
        d.TmpQuery.SetSQL(QStringLiteral("SELECT * FROM NoSuchTable"));
        QVERIFY_THROWS_EXCEPTION(db::Error, d.TmpQuery.Open());
        QVERIFY(script.Texts().isEmpty());
        QFile log(ErrorLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY(text.contains(QStringLiteral("Server Error Code : 42601 ")));
        QVERIFY(text.contains(QStringLiteral("Server Error Code : 42P01 ")));
    }

    void letterOptions_data()
    {
        QTest::addColumn<QString>("column");
        // Put into the UPDATE as it stands, so texts carry their own quotes and NULL can be given
        // too.
        QTest::addColumn<QString>("value");  // SQL literal
        QTest::addColumn<int>("expected");   // -1: the earlier value stays
        QTest::newRow("printer S upper case") << "P_PrinterOutPut" << "'S'" << 1;
        // Case counts for some columns only: the printer accepts a small letter, while
        // SysActionOnRepeatKala ignores 'a' and keeps its earlier value.
        QTest::newRow("printer d") << "P_PrinterOutPut" << "'d'" << 2;
        QTest::newRow("printer empty") << "P_PrinterOutPut" << "NULL" << 0;
        QTest::newRow("printer unknown") << "P_PrinterOutPut" << "'x'" << -1;
        QTest::newRow("discount PD") << "KindOfKalaTakhfif" << "'PD'" << 2;
        QTest::newRow("discount default P") << "KindOfKalaTakhfif" << "''" << 0;
        QTest::newRow("first discount D") << "DefaultKalaTakhfif" << "'D'" << 1;
        QTest::newRow("search X kept") << "KindOfSearchKala" << "'X'" << -1;
        QTest::newRow("search default N") << "KindOfSearchKala" << "NULL" << 1;
        QTest::newRow("search F") << "KindOfSearchKala" << "'F'" << 3;
        QTest::newRow("repeat Q") << "SysActionOnRepeatKala" << "'Q'" << 2;
        QTest::newRow("repeat lower case kept") << "SysActionOnRepeatKala" << "'a'" << -1;
        QTest::newRow("picker N") << "SearchKalaForm" << "'N'" << 1;
        QTest::newRow("picker default O") << "SearchKalaForm" << "NULL" << 0;
    }
    void letterOptions()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(int, expected);
        if (!options)
            options = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("dm1f"), qxtest::SignedIn);  // shared by the rows
        CompanyWorld* w = options.get();
        // Maps a column name to the option field it is loaded into, so one test body serves all
        // columns. A new column needs an entry here as well as its data rows.
        const QHash<QString, quint8 TCompanyOptions::*> fields = {
            {"P_PrinterOutPut", &TCompanyOptions::P_PrinterOutPut},
            {"KindOfKalaTakhfif", &TCompanyOptions::KindOfKalaTakhfif},
            {"DefaultKalaTakhfif", &TCompanyOptions::DefaultKalaTakhfif},
            {"KindOfSearchKala", &TCompanyOptions::KindOfSearchKala},
            {"SysActionOnRepeatKala", &TCompanyOptions::SysActionOnRepeatKala},
            {"SearchKalaForm", &TCompanyOptions::SearchKalaForm}};
        w->master(QStringLiteral("UPDATE Co_Options SET %1 = %2").arg(column, value));
        // The field starts at 9, a number that no letter in the table gives. A value that should
        // be kept is then told apart from one that was set to 0: with 'x' for the printer, 9 must
        // still be there.
        SetCompanyOption(fields[column], quint8(9));
        TFDM1 d;
        // Both loaders work on a module that never connected to the year database, since these
        // options are in the master database.
        d.GetPrinterOption();
        d.GetDesktopOption();
        QCOMPARE(int(CompanyOptions().*fields[column]), expected < 0 ? 9 : expected);
        // The company is shared by the rows, so the column is emptied again and does not carry
        // this row's letter into the next.
        w->master(QStringLiteral("UPDATE Co_Options SET %1 = NULL").arg(column));
    }

    void otherOptions()
    {
        CompanyWorld w(QStringLiteral("dm1g"), SignedIn);
        TFDM1 d;
        // Grid style sheets: none for empty, "Null" and unknown names.
        for (const char* name : {"''", "'Null'", "'cxGridTableViewStyleSheet99'", "NULL"}) {
            w.master(QStringLiteral("UPDATE Co_Options SET DefaultGridStyleName = %1").arg(QLatin1String(name)));
            d.GetDesktopOption();
            QVERIFY2(!DefaultGridStyleSheet, name);
        }
        w.master("UPDATE Co_Options SET DefaultGridStyleName = 'GridTableViewStyleSheetDevExpress', PriceStatusOfP2toP1 = '-P'");
        d.GetDesktopOption();
        QVERIFY(DefaultGridStyleSheet);
        QCOMPARE(DefaultGridStyleSheet->caption, QStringLiteral("DevExpress"));
        // The '-P' stored above is not taken over; the loaded option reads EQ.
        QCOMPARE(CompanyOptions().PriceStatusOfP2toP1, QStringLiteral("EQ"));

        // Letterhead of a company that has its print options.
        w.master("INSERT INTO Co_POptions (Co_Id, Co_HeaderV, Co_VoskLogoV, Co_HBandHeight) VALUES (1, false, NULL, 90)");
        d.GetPrinterOption();
        QVERIFY(!CompanyOptions().Co_HeaderV);
        // The stored NULL counts as on, while the stored false of Co_HeaderV is respected: a
        // default fills only what is unset.
        QVERIFY(CompanyOptions().Co_VoskLogoV);
        QCOMPARE(CompanyOptions().Co_HBandHeight, qint16(90));

        // Backup options: an empty last date makes a backup due at once; a network client
        // never backs up.
        w.master("UPDATE Co_Options SET AutoBackUp = true, AutoBackDay = 3, LastAutoBackDate = NULL");
        d.GetBackupOption();
        QVERIFY(d.AutoBackUp);
        QCOMPARE(d.AutoBackDay, qint16(3));
        // With an interval of 3 days an empty date is read as today less 4, one day more than the
        // interval, so the backup is overdue at once.
        QCOMPARE(CompanyOptions().LastAutoBackDate.date(), QDate::currentDate().addDays(-4));
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::NetworkClient);
        d.GetBackupOption();
        QVERIFY(!d.AutoBackUp);
        // Set back by hand, as cleanup does not restore the role and the module connected below
        // must not run as a client.
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::NetworkServer);

        // Company-database options.
        w.year("UPDATE Options_SMS SET SendKind = 'GetWay', G_UserName = '  sms-user ', GetWayName = 'panel';"
               "UPDATE Options_SMS_AutoSend SET F_Fo_AutoSend = true;"
               "UPDATE Options_WebStore SET ws_KalaHeight = 0, ws_KalaWidth = 120");
        // A second module, because these options are in the year database and d was never
        // connected to it.
        TFDM1 c;
        qxtest::DialogScript script;
        c.DataModuleCreate();
        QVERIFY(c.MSConnection1.Connected());
        // The blanks around the stored '  sms-user ' are cut off.
        QCOMPARE(CompanyOptions().G_UserName, QStringLiteral("sms-user"));
        QCOMPARE(CompanyOptions().GetWayName, QStringLiteral("panel"));
        QVERIFY(CompanyOptions().F_Fo_AutoSend);
        QVERIFY(!CompanyOptions().F_Bkh_AutoSend);
        QCOMPARE(CompanyOptions().ws_KalaHeight, 320.0);
        QCOMPARE(CompanyOptions().ws_KalaWidth, 120.0);
        // Loading again after the sending kind has changed must clear the user name, not leave the
        // one from before.
        w.year("UPDATE Options_SMS SET SendKind = 'Comport'");
        c.GetSmsOptions();
        QVERIFY(CompanyOptions().G_UserName.isEmpty());
    }

    void automaticBackup_data()
    {
        QTest::addColumn<QString>("lastDate");  // SQL literal
        QTest::addColumn<bool>("dumpWorks");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("recorded");     // pg_dump through a stand-in that records its arguments
        QTest::addColumn<bool>("onServer");     // this computer reaches the server's superuser
        QTest::newRow("never taken") << "NULL" << true << true << false << true;
        // The interval is 2 days: a backup 3 days old is due and one from yesterday is not.
        QTest::newRow("due") << "current_date - 3" << true << true << true << true;
        QTest::newRow("not due") << "current_date - 1" << true << false << false << true;
        QTest::newRow("dump fails") << "NULL" << false << false << false << true;
        // A backup reads every table: only the server computer takes it.
        QTest::newRow("not the server computer") << "NULL" << true << false << false << false;
    }
    void automaticBackup()
    {
        QFETCH(QString, lastDate);
        QFETCH(bool, dumpWorks);
        QFETCH(bool, written);
        QFETCH(bool, recorded);
        QFETCH(bool, onServer);
        CompanyWorld w(QStringLiteral("dm1h"), SignedIn);
        Kept<std::function<bool(db::Connection&, const QString&)>> path(TFDM0::ServerAdminForTests());
        // Without this hook the computer cannot reach the server's superuser, so the due backup is
        // refused with a message and a log line.
        if (!onServer)
            TFDM0::ServerAdminForTests() = nullptr;
        // Files of an earlier row would spoil the count, so the folder starts out gone.
        QDir(AppPaths().AutoBackPath).removeRecursively();
        w.master(QStringLiteral("UPDATE Co_Options SET AutoBackUp = true, AutoBackDay = 2, LastAutoBackDate = %1").arg(lastDate));
        const QString before = w.masterValue("SELECT LastAutoBackDate::text FROM Co_Options").toString();
        const QString program = TFDM1::PgDumpProgram();
        const QString argsFile = tmp.filePath(QStringLiteral("pg_dump.args"));
        if (recorded) {
            QFile stand(tmp.filePath(QStringLiteral("recording-pg_dump")));
            QVERIFY(stand.open(QIODevice::WriteOnly));
            // The script writes each argument on its own line and then replaces itself with the
            // real program, given the same arguments. The dump is therefore a real one, and its
            // exit code reaches the module unchanged.
            stand.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + QFile::encodeName(argsFile) + "'\nexec '"
                        + QFile::encodeName(program) + "' \"$@\"\n");
            stand.close();
            stand.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            TFDM1::PgDumpProgram() = stand.fileName();
        }
        // Names a program that does not exist, so the dump fails at its start.
        if (!dumpWorks)
            TFDM1::PgDumpProgram() = tmp.filePath(QStringLiteral("no-pg_dump"));
        qxtest::DialogScript script;
        if (!dumpWorks || !onServer)
            script.Answer(mrClose);
        TFDM1 d;
        d.DataModuleCreate();
        // Put back before the first check, because a failing check returns from the function and
        // would leave the changed program to later tests.
        TFDM1::PgDumpProgram() = program;
        QVERIFY(d.MSConnection1.Connected());
        const QStringList files = QDir(AppPaths().AutoBackPath).entryList(QDir::Files);
        QCOMPARE(files.size(), written ? 1 : 0);
        const QString after = w.masterValue("SELECT LastAutoBackDate::text FROM Co_Options").toString();
        if (written) {
            QVERIFY(files.first().startsWith(Installation().AppExeName + QStringLiteral("_Backup_")));
            const QFileInfo dump(QDir(AppPaths().AutoBackPath).filePath(files.first()));
            // An empty or broken-off file would also count as one file; the size shows that the
            // dump has content.
            QVERIFY(dump.size() > 1000);
            // The company's books are the owner's alone.
            const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
            QCOMPARE(dump.permissions() & modeBits, QFile::ReadOwner | QFile::WriteOwner);
            // The date is stored as midnight of today, not as the time of the backup.
            QCOMPARE(after, QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
        } else {
            QCOMPARE(after, before);  // a failed backup is not recorded as done
        }
        QCOMPARE(script.Texts(), dumpWorks && onServer ? QStringList() : QStringList{kDM1MsgBackup});
        if (!onServer)
            QVERIFY(w.log().contains(kDM1MsgBackupOnServer));
        if (recorded) {
            // The options end before the database's name, which comes last.
            QFile args(argsFile);
            QVERIFY(args.open(QIODevice::ReadOnly));
            const QStringList got = QString::fromUtf8(args.readAll()).split(u'\n', Qt::SkipEmptyParts);
            // After "--" nothing is read as an option any more, so a database name that begins
            // with a dash is still taken as a name.
            QCOMPARE(got.mid(got.size() - 2), (QStringList{QStringLiteral("--"), w.yearDb}));
        }
    }

    void cardReaderAtConnect_data()
    {
        // The address the simulated reader answers to. The settings always ask for 3, so a reader
        // at 5 stays silent.
        QTest::addColumn<int>("readerAddress");
        QTest::addColumn<int>("ok");
        QTest::addColumn<QString>("message");
        QTest::newRow("answers") << 3 << 1 << QString();
        QTest::newRow("other address") << 5 << 0 << kCardMsgNoAnswer;
    }
    void cardReaderAtConnect()
    {
        QFETCH(int, readerAddress);
        QFETCH(int, ok);
        QFETCH(QString, message);
        CompanyWorld w(QStringLiteral("dm1i"), SignedIn);
        w.master("UPDATE Co_Options SET DoCheckMifareDevice = true");
        {
            // The block ends the life of the settings object before the module is created and
            // reads the same settings.
            auto ini = OpenServerIni();
            ini->setValue(QStringLiteral("Mifare/DPort"), QStringLiteral("COM2"));
            ini->setValue(QStringLiteral("Mifare/DAddr"), 3);
            ini->setValue(QStringLiteral("Mifare/BRate"), 9600);
        }
        // Shared by the test and the reader the module creates, so the beeps can still be read
        // here after the connect.
        auto st = std::make_shared<dev::SimulatedMifareReader::State>();
        st->port = QStringLiteral("COM2");
        st->address = readerAddress;
        dev::SetMifareReaderFactory([st] { return std::make_unique<dev::SimulatedMifareReader>(st); });
        qxtest::DialogScript script;
        if (!message.isEmpty())
            script.Answer(mrClose);
        // Neither 0 nor 1, so the check below shows that connecting really set the result.
        SetCompanyOption(&TCompanyOptions::MifareReaderOk, 7);
        TFDM1 d;
        d.DataModuleCreate();
        dev::SetMifareReaderFactory(nullptr);
        // A silent reader costs a message but not the connection.
        QVERIFY(d.MSConnection1.Connected());
        QVERIFY(d.MyCreditCard);
        QCOMPARE(CompanyOptions().MifareReaderOk, ok);
        QCOMPARE(CompanyOptions().MifareBaudRate, 9600);
        // One beep when the reader answers and none when it does not, so the count equals the
        // result flag.
        QCOMPARE(st->beeps, ok);
        QCOMPARE(script.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    }

    void dailyVoucher()
    {
        CompanyWorld w(QStringLiteral("dm1j"), SignedIn);
        qxtest::DialogScript script;
        TFDM1 d;
        d.DataModuleCreate();
        // Gives each voucher as number:dated today:fixed, so "1:true:false" is voucher 1, of today
        // and still open. An unset flag is shown as true. With no voucher the text is empty.
        auto vouchers = [&] {
            return w.yearValue("SELECT string_agg(M_Num || ':' || (User_Date::date = current_date) || ':' || coalesce(Fiexd, true), ',' "
                               "ORDER BY M_Num) FROM HeadS").toString();
        };
        d.CallSetFixLastSanad(QStringLiteral("NO"));
        QCOMPARE(vouchers(), QString());
        d.CallSetFixLastSanad(QStringLiteral("NS"));
        QCOMPARE(vouchers(), QStringLiteral("1:true:false"));
        d.CallSetFixLastSanad(QStringLiteral("FL"));  // the day has its voucher
        QCOMPARE(vouchers(), QStringLiteral("1:true:false"));
        // Moves the voucher to yesterday and gives it equal amounts on both sides, so it is no
        // longer empty. The next call then fixes it and opens number 2 for today.
        w.year("UPDATE HeadS SET User_Date = current_date - 1, T_BEDEH = 100, T_BESTAN = 100");
        d.CallSetFixLastSanad(QStringLiteral("FL"));
        QCOMPARE(vouchers(), QStringLiteral("1:false:true,2:true:false"));
        w.year("UPDATE HeadS SET User_Date = current_date - 1, User_FDate = dbo.pdate(current_date - 1) "
               "WHERE M_Num = 2");  // still empty: dated anew, its Solar text too
        d.CallSetFixLastSanad(QStringLiteral("NS"));
        QCOMPARE(vouchers(), QStringLiteral("1:false:true,2:true:false"));
        QVERIFY(w.yearValue("SELECT User_FDate = dbo.pdate(current_date) FROM HeadS WHERE M_Num = 2").toBool());

        // A server error is logged and the call cancelled, without a message.
        w.year("DROP FUNCTION dbo.SetFixLastSanad(text)");
        d.CallSetFixLastSanad(QStringLiteral("NS"));
        QVERIFY(script.Texts().isEmpty());
        QFile log(ErrorLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QStringLiteral("Occure an error in Form :(FDM1)")));

        // At connect the company's own-voucher option is mirrored into the year database.
        QVERIFY(w.yearValue("SELECT SaveEachActionAtSelfSanad IS NOT NULL FROM Options").toBool());
        w.master("UPDATE Co_Options SET SaveEachActionAtSelfSanad = true");
        {
            // The options are copied while connecting, so each change of the master needs a new
            // module. The block ends it before the result is read.
            TFDM1 mirrored;
            mirrored.DataModuleCreate();
        }
        QCOMPARE(w.yearValue("SELECT SaveEachActionAtSelfSanad FROM Options").toBool(), true);

        // And so are the balance options that refuse payments overdrawing a cash box or bank.
        w.master("UPDATE Co_Options SET AlertOnNegativeChash = true, AlertOnNegativeBank = false");
        {
            TFDM1 mirrored;
            mirrored.DataModuleCreate();
        }
        QCOMPARE(w.yearValue("SELECT AlertOnNegativeChash::text || '/' || AlertOnNegativeBank::text FROM Options").toString(),
                 QStringLiteral("true/false"));

        // And so are the costing options, the method read upper-cased, unset ones as unset.
        w.master("UPDATE Co_Options SET Arzesh_Kind = 'f', BaseOfCalcKalaArzesh = 'LZ', CalcCostOnZeroKala = 'PL'");
        {
            TFDM1 mirrored;
            mirrored.DataModuleCreate();
        }
        QCOMPARE(w.yearValue("SELECT concat_ws('/', Arzesh_Kind, BaseOfCalcKalaArzesh, CalcCostOnZeroKala) FROM Options").toString(),
                 QStringLiteral("F/LZ/PL"));
        w.master("UPDATE Co_Options SET Arzesh_Kind = 'L', BaseOfCalcKalaArzesh = NULL, CalcCostOnZeroKala = NULL");
        {
            TFDM1 mirrored;
            mirrored.DataModuleCreate();
        }
        // concat_ws leaves out NULL but not empty texts. A plain "L" therefore proves that the two
        // unset options arrived as NULL; empty texts would give "L//".
        QCOMPARE(w.yearValue("SELECT concat_ws('/', Arzesh_Kind, BaseOfCalcKalaArzesh, CalcCostOnZeroKala) FROM Options").toString(),
                 QStringLiteral("L"));

        // At connect the company's choice runs it.
        // (as the owner, as the real one runs: the vouchers are written by procedures only)
        w.year("CREATE FUNCTION dbo.SetFixLastSanad(ActionType text) RETURNS integer LANGUAGE sql SECURITY DEFINER "
               "SET search_path = dbo, pg_catalog AS "
               "$$ INSERT INTO HeadS (M_Num, User_Date) VALUES (50, localtimestamp) RETURNING 1 $$");
        w.master("UPDATE Co_Options SET AutoFixSanad = 'NS'");
        TFDM1 again;
        again.DataModuleCreate();
        QCOMPARE(w.yearValue("SELECT count(*) FROM HeadS WHERE M_Num = 50").toInt(), 1);
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included here, after the class.
QX_TEST_CLASS(TstDM1)
#include "tst_dm1.moc"
#include "core/UCompanyOptions.h"
#include "core/UGlobals.h"
