// Company creation: the dialog's checks, key filters and keys, the template file's name,
// the result codes of _CreateOfficeAccDB and what the dialog does after each, what a
// creation leaves in the master database and in the new fiscal-year database, and the
// main window showing the new company after a creation at the first start.

#include "admin/UCo_NE.h"
#include "admin/UCreateOfficeAccDB.h"
#include "core/GeneralUnit.h"
#include "core/UAdminAccount.h"
#include "tests/company/CompanyWorld.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/ULogin.h"
#include "core/UMessages.h"
#include "core/UServerIni.h"
#include "core/USession.h"
#include "platform/db/Scripts.h"
#include "platform/db/StoredProc.h"
#include "platform/system/Paths.h"
#include "shell/UAccess.h"
#include "shell/UMainForm.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The databases the tests create: their names are letters only, as the dialog takes.
const QString kCoDb = QStringLiteral("qxadmtsta");
const QString kCoDb2 = QStringLiteral("qxadmtstb");
// The company an installation already has, in the tests that start with one.
const QString kPrevCompany = QStringLiteral("شرکت قبلی");

// Every code that grants an entry of the rights record.
QSet<QString> accessCodes()
{
    // A set, because several entries may share a code; the empty slots of an entry's code array
    // are skipped.
    QSet<QString> codes;
    for (const TAccessEntryInfo& e : AccessEntries())
        for (int i = 0; i < e.CodeCount; ++i)
            if (*e.Codes[size_t(i)])
                codes.insert(QString::fromLatin1(e.Codes[size_t(i)]));
    return codes;
}

// QSet has no fixed order, so the codes are sorted to make a failed comparison readable and the
// same from run to run.
QStringList sorted(const QSet<QString>& set)
{
    QStringList l(set.begin(), set.end());
    l.sort();
    return l;
}

} // namespace

// The tests share one set of databases and modules. A test that needs a known state calls
// freshInstallation, which closes the modules, recreates the databases and opens the modules
// again; keysOfTheDialog and inputChecks reuse open modules between their rows and build them only
// when needed. The dialog's methods are mostly called directly, with a DialogScript prepared
// beforehand to answer the message boxes they raise.
class TstCoNE : public QObject {
    Q_OBJECT
    qxtest::ServerAdminPath onTheServer;  // company creation is the server computer's work
    QTemporaryDir app;
    // Declared before the modules, so it is destroyed after them: members are destroyed in the
    // reverse of their declaration order.
    std::unique_ptr<qxtest::TestDatabases> dbs;
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;

    // Frees the modules and drops the databases the creations made.
    void closeModules()
    {
        // The modules go in the reverse order of their creation, and the global pointers, which
        // own nothing, are cleared so they do not dangle. The databases come last, because
        // PostgreSQL refuses a plain DROP DATABASE while a session is connected to it.
        dm2.reset();
        dm1.reset();
        dm0.reset();
        FDM0 = nullptr;
        FDM1 = nullptr;
        FDM2 = nullptr;
        dropCompanyDatabases();
    }
    void dropCompanyDatabases()
    {
        // A creation makes two databases, one under the company's own name and one for its year,
        // so two names give four drops. This also runs before anything was created, so
        // DropDatabase has to accept names that do not exist.
        for (const QString& n : {kCoDb, kCoDb2})
            for (const QString& d : {n, TCreateOfficeAccDB::YearDatabaseName(n, 1403)})
                db::DropDatabase(dbs->Admin(), d);
    }

    // A master database without any company (or with one, whose year database is the
    // test's copy of the company template), and the three modules on it.
    void freshInstallation(const QString& branchKind = {}, bool withCompany = false)
    {
        // The order matters: the modules let go of the old databases before Recreate, and the
        // company rows, the master's name and the ini are in place before TFDM0 connects and looks
        // for the active company.
        closeModules();
        dbs->Recreate();
        if (withCompany)
            dbs->Master().ExecSQL(QStringLiteral(
                "WITH c AS (INSERT INTO Company (Co_Name, Co_DbName) VALUES ('%2', 'qxadmprev') RETURNING Co_Id), "
                "y AS (INSERT INTO Years (Co_Id, Year_Name, Year_DbNAme, Year_BeginDate, Year_LastDate) "
                "      SELECT Co_Id, '1402', '%1', date_trunc('day', localtimestamp) - interval '300 days', "
                "             date_trunc('day', localtimestamp) + interval '60 days' FROM c RETURNING Co_Id, Year_Id), "
                "a AS (INSERT INTO Active_Year (Co_Id, A_Year, L_Year) SELECT Co_Id, Year_Id, Year_Id FROM y), "
                "o AS (INSERT INTO Co_Options (Co_Id) SELECT Co_Id FROM c) "
                "INSERT INTO Active_Co (Co_Id) SELECT Co_Id FROM c").arg(dbs->CompanyName(), kPrevCompany));
        // Static, so it outlasts the module objects; cleanupTestCase sets the name back.
        TFDM0::MasterDbName = dbs->MasterName();
        qxtest::PointIniAtTestServer(QStringLiteral("Standalone"), branchKind);
        qxtest::DialogScript quiet;
        dm0 = std::make_unique<TFDM0>();
        dm0->DataModuleCreate();
        FDM0 = dm0.get();
        QVERIFY(dm0->MDB_Connection.Connected());
        // Without a company there is no active year, so the active database name must be empty;
        // with one it is the test's company database, which the insert above entered as the year
        // 1402.
        QCOMPARE(dm0->AcitveDbName, withCompany ? dbs->CompanyName() : QString());
        SetAppPath(&TAppPaths::AppPath, app.path() + u'/');  // the template file and RepSource of the tests
        dm1 = std::make_unique<TFDM1>();
        FDM1 = dm1.get();
        dm1->DataModuleCreate();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        dm2->DataModuleCreate();
    }

    // Fills the dialog with input that passes the checks, so a test can spoil one box and know
    // which check answers. 1403 is a leap year of the solar calendar, which is why its last day is
    // 1403/12/30.
    void fill(TFCo_NE& d, const QString& name, const QString& dbName)
    {
        d.Ed_CoName->setText(name);
        d.Ed_CoDB->setText(dbName);
        d.Ed_YearSal->setValue(1403);
        d.Ed_YearName->setText(QStringLiteral("سال مالي 1403"));
        d.Ed_YearBDate->setText(QStringLiteral("1403/01/01"));
        d.Ed_YearEDate->setText(QStringLiteral("1403/12/30"));
    }

    // Opens a connection of its own for one statement and closes it on return, so the answer does
    // not depend on the modules' session and no connection is left to block a later drop. It
    // serves the company database as well as the year's, and also runs statements that change
    // data.
    QVariant year(const QString& database, const QString& sql)
    {
        db::Connection c;
        qxtest::Configure(c, database);
        c.Connect();
        return c.ExecScalar(sql);
    }

private slots:
    void initTestCase()
    {
        // The program folder of the tests: the template file naming the real script
        // folders, and the shipped report templates.
        const QString bin = sys::JoinPath(sys::AppDir(), QStringLiteral("db"));
        // The db folder is a real directory holding links to the script folders, so template files
        // that tests add or rename here leave the program's own folder untouched.
        QDir().mkpath(app.filePath(QStringLiteral("db")));
        QVERIFY(QFile::link(sys::JoinPath(bin, QStringLiteral("common")), app.filePath(QStringLiteral("db/common"))));
        QVERIFY(QFile::link(sys::JoinPath(bin, QStringLiteral("company")), app.filePath(QStringLiteral("db/company"))));
        QVERIFY(QFile::copy(sys::JoinPath(bin, QStringLiteral("D_QX_EDB15_14")), app.filePath(QStringLiteral("db/D_QX_EDB15_14"))));
        QDir().mkpath(app.filePath(QStringLiteral("RepSource")));
        // The content hardly matters: the tests look only for a file of this name in the company's
        // report folder.
        QFile rep(app.filePath(QStringLiteral("RepSource/Factor.fr3")));
        QVERIFY(rep.open(QIODevice::WriteOnly));
        rep.write("<report/>");
        rep.close();
        // Set before the first creation, because TemplateDatabaseName builds on it;
        // cleanupTestCase finds the database to drop through the same function.
        TCreateOfficeAccDB::TemplateDbPrefix() = QStringLiteral("t_test_admin_");
        dbs = std::make_unique<qxtest::TestDatabases>(QStringLiteral("co"));
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("corvantisen"));
    }
    void cleanupTestCase()
    {
        // Has to come before dbs.reset(), since dropping the companies' databases goes through the
        // admin connection of dbs. The template database is not among those closeModules drops, so
        // it lasts from test to test and is dropped here once.
        closeModules();
        db::DropDatabase(dbs->Admin(), TCreateOfficeAccDB::TemplateDatabaseName(QStringLiteral("D_QX_EDB15_14")));
        TFDM0::MasterDbName = QStringLiteral("QX_MDB");
        dbs.reset();
        QFile::remove(ServerIniPath());
    }

    void registeredForTheMainWindow()
    {
        RegisterCompanyCreationForm();
        // The main window's company-creation action opens it on its page, with its help.
        const TFormFactory* open = FindOpening(QStringLiteral("CreateNewCompany"), QStringLiteral("TFCo_NE"));
        QVERIFY(open);
        // Created without an owner, so the unique_ptr is what deletes the dialog.
        std::unique_ptr<QWidget> w((*open)(nullptr));
        auto* d = qobject_cast<TFCo_NE*>(w.get());
        QVERIFY(d);
        QCOMPARE(d->objectName(), QStringLiteral("FCo_NE"));
        QCOMPARE(d->cxPageControl1->currentWidget(), d->NewCo_DB);
        QCOMPARE(d->property("HelpContext").toInt(), 201510);
    }

    // The first letter follows the store flag, and the two digits after EDB are the end of the
    // server kind: PG15 gives 15, 2012 gives 12 and 2000 gives 00. The version passed is the same
    // in each row, and so is the ending 14.
    void templateFileName_data()
    {
        QTest::addColumn<bool>("store");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("this server") << false << "PG15" << "D_QX_EDB15_14";
        QTest::newRow("2012") << false << "2012" << "D_QX_EDB12_14";
        QTest::newRow("2000") << false << "2000" << "D_QX_EDB00_14";
        QTest::newRow("store coding") << true << "PG15" << "A_QX_EDB15_14";
    }
    void templateFileName()
    {
        QFETCH(bool, store);
        QFETCH(QString, kind);
        QFETCH(QString, name);
        QCOMPARE(TFCo_NE::TemplateFileName(store, kind, QStringLiteral("4.0.4.6")), name);
    }

    // A positive result is the new company's id and means success, so 3 stands for any such id.
    // Zero and codes without a text of their own, such as -2, fall back to the general failure
    // message.
    void resultMessages_data()
    {
        QTest::addColumn<int>("rv");
        QTest::addColumn<QString>("message");
        QTest::newRow("created") << 3 << cone::kMsgCreated;
        QTest::newRow("-7") << -7 << cone::kMsgReadMaster;
        QTest::newRow("-15") << -15 << cone::kMsgRegister;
        QTest::newRow("-30") << -30 << cone::kMsgDbFiles;
        QTest::newRow("-60") << -60 << cone::kMsgBaseFile;
        QTest::newRow("-120") << -120 << cone::kMsgNoSpace;
        QTest::newRow("0 is a failure") << 0 << cone::kMsgCreateFailed;
        QTest::newRow("unlisted") << -2 << cone::kMsgCreateFailed;
    }
    void resultMessages()
    {
        QFETCH(int, rv);
        QFETCH(QString, message);
        QCOMPARE(TFCo_NE::ResultMessage(rv), message);
    }

    // Works on a dialog that is never shown: the keys and the focus event are sent straight to the
    // widgets, and visibility is read through isHidden().
    void defaultsAndKeyFilters()
    {
        freshInstallation();
        TFCo_NE d;
        QCOMPARE(d.cxPageControl1->currentWidget(), d.NewCo_DB);
        // The password box comes pre-filled although its panel is disabled until the check box is
        // ticked. The "pre-filled password" row of inputChecks relies on the repetition holding
        // the same text.
        QCOMPARE(d.ED_Pass->text(), TFCo_NE::DefaultPasswordBoxText());
        QCOMPARE(d.ED_Pass->text().size(), 10);
        QVERIFY(!d.PassPanel->isEnabled());
        QVERIFY(!d.RzRadioGroup2->isEnabled());
        QCOMPARE(d.ValuationChoice->checkedId(), 0);
        QCOMPARE(d.Ed_YearName->text(), QStringLiteral("سال مالي ") + QString::number(d.Ed_YearSal->value()));
        QCOMPARE(d.Ed_CoDB->layoutDirection(), Qt::LeftToRight);

        // Sends the text one character at a time as key events, so it passes the key filters that
        // setText would bypass. The key code is unknown on purpose: the character alone has to
        // decide.
        auto type = [](QLineEdit* e, const QString& text) {
            e->clear();
            for (QChar c : text)
                QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
            return e->text();
        };
        // Traced: "1", the blank and the Persian letter are dropped, leaving a b c d X e f g h i,
        // which is ten letters, so j and k no longer fit.
        QCOMPARE(type(d.Ed_CoDB, QStringLiteral("ab1 cdXیefghijk")), QStringLiteral("abcdXefghi"));  // letters, 10 at most
        d.Ed_CoDB->clear();
        // insert() puts text in without key events, so this check reaches the box's own rule, not
        // the key filter.
        d.Ed_CoDB->insert(QStringLiteral("../x"));  // pasted text is held to letters too
        QVERIFY(!d.Ed_CoDB->text().contains(u'/'));
        QCOMPARE(type(d.Ed_CoTel1, QStringLiteral("021-88a 77")), QStringLiteral("021-8877"));
        QCOMPARE(type(d.Ed_CoMail, QStringLiteral("a.b_c@x-y.ir ش!")), QStringLiteral("a.b_c@x-y.ir"));
        QCOMPARE(type(d.Ed_CoName, QStringLiteral("شرکت 1")), QStringLiteral("شرکت 1"));

        // Leaving the year box names the year; the logo is chosen through the picture dialog.
        d.Ed_YearSal->setValue(1404);
        // Sent directly because a dialog that is not on screen would not lose the focus by itself.
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(d.Ed_YearSal, &out);
        QCOMPARE(d.Ed_YearName->text(), QStringLiteral("سال مالي 1404"));
        QImage logo(8, 8, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        const QString file = app.filePath(QStringLiteral("logo.bmp"));
        QVERIFY(logo.save(file, "BMP"));
        qxtest::DialogScript script;
        // The step is queued before the click, since SpeedButton1Click does not return until the
        // picture dialog has closed. The cast relies on the picture dialog being the next one
        // shown.
        script.Do([&](QDialog& dlg) {
            static_cast<QFileDialog&>(dlg).selectFile(file);
            dlg.accept();
        });
        d.SpeedButton1Click();
        // The size equals that of the BMP file: the logo is kept as the file's bytes, not as the
        // decoded picture.
        QCOMPARE(d.LogoBytes.size(), QFileInfo(file).size());
        // isHidden() and not isVisible(): inside a dialog that was never shown isVisible() is
        // false for every widget, so it would tell nothing.
        QVERIFY(!d.Image2->isHidden());
        d.RemoveLogo();
        QVERIFY(d.LogoBytes.isEmpty());
        QVERIFY(!d.SpeedButton1->isHidden());
    }

    // Ctrl+S is tried from boxes, the spin box, the multi-line description and a button, because a
    // focused widget gets the key first and could keep it from the dialog.
    void keysOfTheDialog_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("texts");  // shown by the key; the dialog is then left with Esc
        QTest::newRow("Esc cancels") << "Ed_CoMail" << int(Qt::Key_Escape) << 0 << QStringList();
        QTest::newRow("Ctrl+S in a box") << "Ed_CoAdd" << int(Qt::Key_S) << int(Qt::ControlModifier) << QStringList{cone::kMsgNoName};
        QTest::newRow("Ctrl+S in the year number") << "Ed_YearSal" << int(Qt::Key_S) << int(Qt::ControlModifier)
                                                  << QStringList{cone::kMsgNoName};
        QTest::newRow("Ctrl+S in the description") << "Ed_YearDesc" << int(Qt::Key_S) << int(Qt::ControlModifier)
                                                  << QStringList{cone::kMsgNoName};
        QTest::newRow("Ctrl+S on the button") << "dxButton3" << int(Qt::Key_S) << int(Qt::ControlModifier)
                                             << QStringList{cone::kMsgNoName};
    }
    void keysOfTheDialog()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, texts);
        // Confirming stops at the first check and creates nothing, so the rows can share one
        // installation; a row run alone builds its own.
        if (!dm0)
            freshInstallation();
        TFCo_NE d;  // no company name: confirming stops at the first check
        qxtest::DialogScript script;
        // Runs once the dialog is open. For Ctrl+S the message is then answered, and a further Esc
        // closes the dialog, which the refused confirmation left open; in the Esc row this first
        // key already closes it.
        script.Do([&](QDialog&) {
            QWidget* w = d.findChild<QWidget*>(focus);
            QVERIFY(w);
            w->setFocus();
            QTest::keyClick(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        });
        for (qsizetype i = 0; i < texts.size(); ++i)
            script.Answer(mrClose);
        if (!texts.isEmpty())
            script.Key(Qt::Key_Escape);
        QCOMPARE(ui::ExecModal(d), int(QDialog::Rejected));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(script.Texts().mid(1), texts);  // after the dialog itself
    }

    // The change column holds parts divided by ";": "name=x" sets a box and "tick" turns on the
    // password of one's own. Parts are applied on top of the valid input from fill(), so a row
    // names only what differs.
    void inputChecks_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");   // empty: the checks pass
        QTest::addColumn<QString>("focus");
        QTest::newRow("no name") << "name=" << cone::kMsgNoName << "Ed_CoName";
        QTest::newRow("blank name") << "name=   " << cone::kMsgNoName << "Ed_CoName";
        QTest::newRow("no database name") << "db=" << cone::kMsgNoDb << "Ed_CoDB";
        QTest::newRow("password empty") << "tick;pass=;rpass=" << cone::kMsgNoPass << "ED_Pass";
        QTest::newRow("repetition empty") << "tick;rpass=" << cone::kMsgNoRPass << "ED_RPass";
        QTest::newRow("31 characters") << "tick;pass=" + QString(31, u'x') + ";rpass=" + QString(31, u'x') << cone::kMsgPassLong << "ED_Pass";
        // Together with the row above this fixes the limit: 30 characters pass and 31 are refused.
        QTest::newRow("30 characters") << "tick;pass=" + QString(30, u'x') + ";rpass=" + QString(30, u'x') << "" << "";
        QTest::newRow("repetition differs") << "tick;pass=abc;rpass=abd" << cone::kMsgPassDiffer << "ED_RPass";
        QTest::newRow("pre-filled password") << "tick" << "" << "";
        QTest::newRow("no year name") << "yname= " << cone::kMsgNoYearName << "Ed_YearName";
        // 1402 is not a leap year, so its twelfth month ends on the 29th and the 30th is no date.
        QTest::newRow("bad start") << "bdate=1402/12/30" << cone::kMsgBDate << "Ed_YearBDate";
        QTest::newRow("bad end") << "edate=1403/13/01" << cone::kMsgEDate << "Ed_YearEDate";
        // Both dates are valid here, only their order is wrong; the start date's message is
        // expected and its box gets the focus.
        QTest::newRow("end before start") << "bdate=1403/06/01;edate=1403/05/31" << cone::kMsgBDate << "Ed_YearBDate";
        // This database exists on the server but belongs to no company row, so the server check
        // answers and not the one on companies.
        QTest::newRow("database on the server") << "db=qxadmexst" << cone::kMsgDbOnServer << "Ed_CoDB";
        QTest::newRow("company name exists, with blanks") << "name=  شرکت موجود " << cone::kMsgCoExists << "Ed_CoName";
        // The stored name is "oldco", so the row also shows that case is ignored. The test creates
        // no database of that name, which leaves the company table to refuse it, and the focus
        // goes to the name box.
        QTest::newRow("database of a company") << "db=OldCo" << cone::kMsgDbOfCompany << "Ed_CoName";
    }
    void inputChecks()
    {
        QFETCH(QString, change);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        // The first row sets up for the rows after it, and a row run on its own does so because
        // dm0 is still null. The drop before the create clears a database left by an interrupted
        // run.
        if (!dm0 || QTest::currentDataTag() == QByteArrayLiteral("no name")) {
            freshInstallation();
            dbs->Master().ExecSQL(QStringLiteral("INSERT INTO Company (Co_Name, Co_DbName) VALUES ('شرکت موجود', 'oldco')"));
            db::DropDatabase(dbs->Admin(), QStringLiteral("qxadmexst"));
            db::CreateDatabase(dbs->Admin(), QStringLiteral("qxadmexst"));
        }
        TFCo_NE d;
        fill(d, QStringLiteral("شرکت تازه"), kCoDb);
        for (const QString& part : change.split(u';', Qt::SkipEmptyParts)) {
            // The value is whatever follows the first "=", so "pass=" gives an empty text that is
            // still set, while "tick" matches no box and leaves e null.
            const QString key = part.section(u'=', 0, 0), value = part.section(u'=', 1);
            if (key == u"tick")
                d.RzCheckBox1->setChecked(true);
            QLineEdit* e = key == u"name" ? d.Ed_CoName : key == u"db" ? d.Ed_CoDB : key == u"pass" ? d.ED_Pass
                         : key == u"rpass" ? d.ED_RPass : key == u"yname" ? d.Ed_YearName : key == u"bdate" ? d.Ed_YearBDate
                         : key == u"edate" ? d.Ed_YearEDate : nullptr;
            if (e)
                e->setText(value);
        }
        qxtest::DialogScript script;
        if (!message.isEmpty())
            script.Answer(mrClose);
        QCOMPARE(d.CheckNewCompanyInput(), message.isEmpty());
        QCOMPARE(script.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!focus.isEmpty()) {
            // focusWidget() gives the child that last took setFocus(), even while the dialog is
            // not on screen, so the test needs no active window.
            QVERIFY(d.focusWidget());
            QCOMPARE(d.focusWidget()->objectName(), focus);
        }
        // The last row cleans up: closeModules does not know this database and would leave it on
        // the server.
        if (QTest::currentDataTag() == QByteArrayLiteral("database of a company"))
            db::DropDatabase(dbs->Admin(), QStringLiteral("qxadmexst"));
    }

    void missingTemplateFile()
    {
        freshInstallation();
        TFCo_NE d;
        // Pretending another server kind makes the dialog look for a file with 08 in its name,
        // which the test's db folder does not have.
        FDM0->MDB_ServerKind = QStringLiteral("2008");
        qxtest::DialogScript script;
        script.Answer(mrClose);
        QVERIFY(!d.FindEmptyDbTemplate());
        // Put back before the comparisons, because a failed one leaves the function at once and
        // the second search below needs the real kind.
        FDM0->MDB_ServerKind = PgServerKind;
        QCOMPARE(script.Texts(), QStringList{cone::kMsgNoTemplate + app.filePath(QStringLiteral("db/D_QX_EDB08_14"))});
        QVERIFY(d.EmptyDB_File.isEmpty());
        QVERIFY(d.FindEmptyDbTemplate());
        QCOMPARE(d.EmptyDB_File, app.filePath(QStringLiteral("db/D_QX_EDB15_14")));
    }

    // Follows one successful creation from end to end: the parameters sent, the master's rows, the
    // session, the first login, the seeded year database and the copied reports. The parts build
    // on each other, so the first failure ends the test.
    void creationLeavesTheCompanyAndItsRows()
    {
        freshInstallation();
        TFCo_NE d;
        // The leading blanks are intended: the parameter is expected to carry the name exactly as
        // typed.
        fill(d, QStringLiteral("  فروشگاه نمونه"), kCoDb);
        d.Ed_CoTel1->setText(QStringLiteral("021-1"));
        // Button 3 is the valuation sent as "P"; the same letter has to turn up in Co_Options
        // below.
        d.ValuationChoice->button(3)->setChecked(true);
        qxtest::DialogScript script;
        script.Answer(mrClose);
        d.dxButton3Click();
        QCOMPARE(script.Texts(), QStringList{cone::kMsgCreated});
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // On success the return value is the company's id, compared below with the row in
        // Active_Co.
        const int coId = d.CreateProc.ReturnValue();
        QVERIFY(coId >= 1);

        // What was sent.
        db::ParamList& p = d.CreateProc.Params();
        QCOMPARE(p.ByName(u"Arzesh_Kind").AsString(), QStringLiteral("P"));
        // Boxes left empty go out as NULL and not as empty strings.
        QVERIFY(p.ByName(u"Co_NCode").IsNull());
        QVERIFY(p.ByName(u"Co_Email").IsNull());
        QVERIFY(p.ByName(u"Co_Logo").IsNull());
        QCOMPARE(p.ByName(u"Co_Tel1").AsString(), QStringLiteral("021-1"));
        QCOMPARE(p.ByName(u"Co_Name").AsString(), QStringLiteral("  فروشگاه نمونه"));
        QCOMPARE(p.ByName(u"AdminUPass").AsString(), DefaultAdminPassword());
        // The user name is sent scrambled, the password as it is; the year database must hold the
        // password as a hash, which is checked further down.
        QCOMPARE(p.ByName(u"AdminUName").AsString(), ScrambledLoginName(DefaultAdminUser()));
        QCOMPARE(p.ByName(u"NewDb_Ver").AsString(), QStringLiteral("4.0.4.6"));
        QCOMPARE(p.ByName(u"lastDBPatch").AsInteger(), AppDbPatchNumber);

        // The master rows.
        db::Connection& m = dbs->Master();
        const QString yearDb = TCreateOfficeAccDB::YearDatabaseName(kCoDb, 1403);
        QCOMPARE(m.ExecScalar(QStringLiteral("SELECT Co_DbName || '|' || Co_Tel1 FROM Company")).toString(), kCoDb + QStringLiteral("|021-1"));
        QCOMPARE(m.ExecScalar(QStringLiteral("SELECT Arzesh_Kind || DB_Ver || AutoFixSanad FROM Co_Options")).toString(), QStringLiteral("P4.0.4.6NO"));
        QCOMPARE(m.ExecScalar(QStringLiteral("SELECT count(*) FROM Co_POptions WHERE Co_HeaderV")).toInt(), 1);
        // The dialog's 1403/01/01 is stored as the Gregorian 2024-03-20.
        QCOMPARE(m.ExecScalar(QStringLiteral("SELECT Year_DbNAme || '|' || Year_Sall || '|' || Year_BeginDate::date FROM Years")).toString(),
                 yearDb + QStringLiteral("|1403|2024-03-20"));
        QCOMPARE(m.ExecScalar(QStringLiteral("SELECT Co_Id FROM Active_Co")).toInt(), coId);
        QCOMPARE(m.ExecScalar(QStringLiteral("SELECT count(*) FROM Active_Year WHERE A_Year = L_Year")).toInt(), 1);

        // The session runs on the new year database, before a login: the installation login
        // connects and opens nothing of the company.
        QVERIFY(dm1->MSConnection1.Connected());
        QCOMPARE(dm1->MSConnection1.Database(), yearDb);
        QCOMPARE(dm0->AcitveDbName, yearDb);
        QVERIFY(dm1->BeforeLogin() && !dm2->TUsers.Active());
        // The template the databases were copied from is nobody's: the installation login
        // may not connect to it.
        {
            // A connection set up as the module sets up its own, but aimed at the template
            // database, so the refusal concerns the installation login and not the test's
            // administrator.
            db::Connection t;
            dm0->ConfigureConnection(t, TCreateOfficeAccDB::TemplateDatabaseName(QStringLiteral("D_QX_EDB15_14")));
            QVERIFY_THROWS_EXCEPTION(db::Error, t.Connect());
        }
        // The first-run account of the new company: the login fills its boxes, the
        // administrator logs in as his own login of the new company, and the modules open
        // as him.
        {
            qxtest::KeptSession session;
            qxtest::DialogScript login;
            TFLogin f;
            // FormShow and the button's method are called without running the dialog, so a message
            // raised on the way is recorded by the script and fails the check after the click.
            f.FormShow();
            QCOMPARE(f.E_Name_Karbar->text(), DefaultAdminUser());
            f.B_VorodClick();
            QVERIFY2(login.ShownDialogs().isEmpty(), qPrintable(login.Texts().join(u'\n')));
            QCOMPARE(f.result(), int(mrOk));
            QCOMPARE(Session().UserCode, QStringLiteral("5000"));
            // session_user names the role that authenticated, so it proves that the connection was
            // reopened under a login of the user's own. For this company it is qxu_qxadmtsta_5000,
            // expected on the company's and the master's connection alike.
            QCOMPARE(dm1->MSConnection1.ExecScalar(QStringLiteral("SELECT session_user")).toString(),
                     QStringLiteral("qxu_%1_5000").arg(kCoDb));
            QCOMPARE(dm0->MDB_Connection.ExecScalar(QStringLiteral("SELECT session_user")).toString(),
                     QStringLiteral("qxu_%1_5000").arg(kCoDb));
            QVERIFY(!dm1->BeforeLogin() && dm2->TUsers.Active());
            // The new company posts at once: its map passes every readiness check.
            for (bool (*check)() : {CheckFactorAccounts, CheckVajhAccounts, CheckPersonnelAccounts, CheckKalaSAccounts,
                                    CheckKMasrafAccount, CheckZayeatAccount, CheckKMafghodAccount})
                QVERIFY(check());
            QVERIFY(CheckVajhAccountsByKind(0) && CheckVajhAccountsByKind(1));
            QVERIFY2(login.ShownDialogs().isEmpty(), qPrintable(login.Texts().join(u'\n')));
            ClearSession();
        }

        // The year database's rows.
        auto y = [&](const char* sql) { return year(yearDb, QString::fromUtf8(sql)); };
        // crypt() given the stored hash as salt returns that same hash when the password is right,
        // so the password can be tested without being stored.
        QVERIFY(y("SELECT crypt('Vedidev', User_Pass) = User_Pass FROM Users WHERE User_code = '5000'").toBool());
        QCOMPARE(y("SELECT User_Name FROM Users WHERE User_code = '5000'").toString(), ScrambledLoginName(DefaultAdminUser()));
        QCOMPARE(y("SELECT Gw_Code FROM Users WHERE User_code = '5000'").toString(), QStringLiteral("70000"));
        QCOMPARE(y("SELECT count(*) FROM Users WHERE User_Pass IS NULL").toInt(), 2);  // 4999 and 5001
        // Both databases keep the installation's key for the peers' passwords.
        const QString key = m.ExecScalar(QStringLiteral("SELECT encode(Key_Bytes, 'hex') FROM dbo.InstallationKey")).toString();
        for (const QString& n : {kCoDb, yearDb})
            QCOMPARE(year(n, QStringLiteral("SELECT encode(Key_Bytes, 'hex') FROM dbo.SecretKey")).toString(), key);
        // The managers' group holds every code of the rights record, and no other.
        const QStringList rows = y("SELECT string_agg(AC_Code, ',') FROM Group_Access WHERE GW_Code = '70000'")
                                     .toString().split(u',', Qt::SkipEmptyParts);
        // The two sets are subtracted in both directions, so a failure lists the codes that are
        // missing or unknown and not merely a differing count. A new entry in the rights record
        // therefore needs its codes seeded too.
        const QSet<QString> seeded(rows.begin(), rows.end());
        QCOMPARE(sorted(accessCodes() - seeded), QStringList());  // missing
        QCOMPARE(sorted(seeded - accessCodes()), QStringList());  // unknown
        QCOMPARE(y("SELECT count(*) FROM ShortCut").toInt(), 64);
        QCOMPARE(y("SELECT string_agg(A_Code || ':' || A_Name || ':' || CtrlMojodi, ',' ORDER BY A_Code) FROM AnbarID").toString(),
                 QStringLiteral("100:انبار فروشگاه:false,999:انبار مجازی شعبه:false"));
        QCOMPARE(y("SELECT VirtualACode || ConnectionStatus || BrCanConnect FROM branch.Cr_Option").toString(), QStringLiteral("999Ntrue"));
        QCOMPARE(y("SELECT string_agg(GI_Code, ',' ORDER BY GI_Code) FROM GI_Kala").toString(), QStringLiteral("01,01001"));
        QCOMPARE(y("SELECT M_Code FROM Sazandeh").toString(), TFCo_NE::DefaultProducerCode());
        QCOMPARE(y("SELECT Guy_Code || G_Name || G_Kind || Tax_GKind || Tax_Skind FROM Guys").toString(), QStringLiteral("1001خریداران محترم020"));
        // With the shipped map the first party has its account under the debtors heading.
        QCOMPARE(y("SELECT P_Code FROM Guys_Acc WHERE G_Code = '1001'").toString(), QStringLiteral("10020001"));
        // CH_DefCode alone may be NULL here and shows as "-"; without coalesce it would turn the
        // whole joined text into NULL.
        QCOMPARE(y("SELECT SC_DefCode || A_DefCode || S_DefCode || PrinterOutput || Fp1_FileName || Fp1_NuOfPrint || Top_Motto "
                   "|| coalesce(CH_DefCode, '-') FROM Options_Ravudu").toString(),
                 QStringLiteral("10011001001000100001PP_Fo_Ravudu.fr31از خريد شما متشکريم1002000200001"));
        QCOMPARE(y("SELECT count(*) FROM Accounting_Lvl").toInt(), 4);
        // The standard chart came with it: its nine groups, and the retail options' cash box
        // is its first cash box, a detail account under the cash boxes' heading.
        QCOMPARE(y("SELECT string_agg(Acc_Code, ',' ORDER BY A_ID) FROM Accounting_Code WHERE Acc_Level = 1").toString(),
                 QStringLiteral("1,2,3,4,5,6,7,8,9"));
        // The join shows that the cash box code in the options is a real account, and a level 4
        // account without children.
        QCOMPARE(y("SELECT P_Code || ':' || Acc_Level || ':' || Has_Child FROM Accounting_Code a "
                   "JOIN Options_Ravudu o ON o.S_DefCode = a.Acc_Code").toString(),
                 QStringLiteral("10010001:4:false"));
        QCOMPARE(y("SELECT ChrG_Kind FROM CashierGroup WHERE ChrG_Id = 2").toString(), QStringLiteral("P"));

        // The report templates were copied for the company.
        QVERIFY(QFile::exists(sys::JoinPath(sys::DataDir(), QStringLiteral("Report/") + kCoDb + QStringLiteral("/Factor.fr3"))));

        // A failed step of the virtual warehouse ends the seeding after its message.
        year(yearDb, QStringLiteral("DELETE FROM Guys_Acc; DELETE FROM Guys; DELETE FROM AnbarID WHERE A_Code = '999'; "
                                    "INSERT INTO AnbarID (A_Code, A_Name) VALUES ('998', 'انبار مجازی شعبه')"));
        // Code 999 was deleted above and its name given to 998, so the virtual warehouse cannot be
        // added again. Clear() drops the earlier texts, so that only this message is compared.
        script.Clear();
        script.Answer(mrClose);
        d.SeedNewCompanyData();
        QCOMPARE(script.Texts(), QStringList{cone::kMsgAnbarName});
        // The parties are seeded after the warehouses, so an empty Guys shows that the seeding
        // stopped and did not go on after the message.
        QCOMPARE(y("SELECT count(*) FROM Guys").toInt(), 0);
    }

    // The warehouse code Create_Anbar proposes when none is given.
    void warehouseCodeProposed_data()
    {
        // The next code is the highest three-digit one below 900 plus one. In the third row 7 and
        // 95 are too short, 0120 and 5000 too long, A1 is no number, and 900 and 999 lie outside,
        // so 150 leads to 151. After 899 no code is left: the result is -1 and nothing is added.
        QTest::addColumn<QString>("codes");  // the warehouses there, joined by ","
        QTest::addColumn<int>("rv");
        QTest::addColumn<QString>("code");   // the code used
        QTest::newRow("none yet") << "" << 1 << "100";
        QTest::newRow("beside company creation's 100 and 999") << "100,999" << 1 << "101";
        QTest::newRow("three digits below 900 compared as text") << "7,95,0120,150,900,999,5000,A1" << 1 << "151";
        QTest::newRow("none left after 899") << "899" << -1 << "";
    }
    void warehouseCodeProposed()
    {
        QFETCH(QString, codes);
        QFETCH(int, rv);
        QFETCH(QString, code);
        db::Connection& c = dbs->Company();
        // Works in the shared company database, so the deletion below has to be undone; leaving
        // the scope without a commit does that, even when a check fails halfway.
        db::Transaction t(c);  // left without a commit: nothing stays
        c.Execute(QStringLiteral("DELETE FROM AnbarID"));
        // An empty text splits into an empty array, so the "none yet" row inserts no warehouse,
        // not one with an empty code.
        c.Execute(QStringLiteral("INSERT INTO AnbarID (A_Code, A_Name) SELECT s, 'w' || s FROM unnest(string_to_array($1, ',')) s"),
                  {codes});
        db::StoredProc sp(&c);
        sp.SetStoredProcName(QStringLiteral("Create_Anbar;1"));
        sp.ParamByName(u"A_Name").SetAsString(QStringLiteral("انبار تازه"));
        // NULL is what asks the procedure to propose a code.
        sp.ParamByName(u"A_Code").Clear();
        sp.ExecProc();
        QCOMPARE(sp.ReturnValue().toInt(), rv);
        // string_agg over no rows is NULL; coalesce turns it into the empty text that the refused
        // case expects.
        QCOMPARE(c.ExecScalar(QStringLiteral("SELECT coalesce(string_agg(A_Code, ','), '') FROM AnbarID "
                                             "WHERE A_Name = 'انبار تازه'")).toString(), code);
    }

    // The same creation on a branch's installation, where the seeding differs: warehouse 100 has
    // another name and controls its stock, the single party is the centre's account 1000, and no
    // producer or unit is added. It also covers a password of one's own and missing report
    // templates.
    void branchInstallation()
    {
        freshInstallation(QStringLiteral("dependent"));
        const QString rep = app.filePath(QStringLiteral("RepSource"));
        QVERIFY(QDir().rename(rep, rep + QStringLiteral(".off")));  // no templates shipped
        TFCo_NE d;
        fill(d, QStringLiteral("شعبه یک"), kCoDb2);
        d.RzCheckBox1->setChecked(true);
        d.ED_Pass->setText(QStringLiteral("s3cret"));
        d.ED_RPass->setText(QStringLiteral("s3cret"));
        qxtest::DialogScript script;
        // Two messages are expected: the creation's success, then the absent report templates,
        // which do not undo it.
        script.Answer(mrClose).Answer(mrClose);
        d.dxButton3Click();
        // Put back straight after the creation and before the comparisons, so a failed one does
        // not leave later tests without templates.
        QVERIFY(QDir().rename(rep + QStringLiteral(".off"), rep));
        QCOMPARE(script.Texts(), (QStringList{cone::kMsgCreated, cone::kMsgNoRepSource}));  // the creation completes
        const QString yearDb = TCreateOfficeAccDB::YearDatabaseName(kCoDb2, 1403);
        auto y = [&](const char* sql) { return year(yearDb, QString::fromUtf8(sql)); };
        QVERIFY(y("SELECT crypt('s3cret', User_Pass) = User_Pass FROM Users WHERE User_code = '5000'").toBool());
        QCOMPARE(y("SELECT A_Name || ':' || CtrlMojodi FROM AnbarID WHERE A_Code = '100'").toString(), QStringLiteral("انبار شعبه:true"));
        QCOMPARE(y("SELECT Guy_Code || G_Name || G_Kind FROM Guys").toString(), QStringLiteral("1000حساب مرکز 1"));
        QCOMPARE(y("SELECT count(*) FROM Sazandeh").toInt() + y("SELECT count(*) FROM Unit1").toInt(), 0);
        QCOMPARE(y("SELECT ChrG_Capability FROM CashierGroup WHERE ChrG_Id = 2").toString(),
                 QStringLiteral("110111111111111111110000000000"));
        QCOMPARE(y("SELECT SC_DefCode FROM Options_Ravudu").toString(), QStringLiteral("1001"));
        QVERIFY(dbs->Master().ExecScalar(QStringLiteral("SELECT IsBranchInApp FROM Co_Options")).toBool());
        // Writes the ini without the branch kind again for whatever runs next.
        qxtest::PointIniAtTestServer(QStringLiteral("Standalone"));
    }

    // Calls the procedure without the dialog, whose checks would stop most of these inputs
    // earlier. Whatever the fault, no company row and no company database may remain.
    void resultCodesOfTheProcedure_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("rv");
        QTest::newRow("template names a missing folder") << "template" << -60;
        QTest::newRow("no template file") << "nofile" << -60;
        QTest::newRow("database exists") << "exists" << -30;
        QTest::newRow("company not registered") << "register" << -15;
    }
    void resultCodesOfTheProcedure()
    {
        QFETCH(QString, fault);
        QFETCH(int, rv);
        freshInstallation();
        TCreateOfficeAccDB sp;
        QString file = app.filePath(QStringLiteral("db/D_QX_EDB15_14"));
        if (fault == u"template") {
            file = app.filePath(QStringLiteral("db/D_QX_EDB15_99"));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The template file lists script folders, one to a line; the first exists and the
            // second does not, so the failure comes from the missing folder and not from an
            // unreadable file.
            f.write("common\nno_such_folder\n");
        } else if (fault == u"nofile") {
            file = app.filePath(QStringLiteral("db/none"));
        } else if (fault == u"exists") {
            // Only the year's name is taken beforehand. The company's own name is free, so the
            // check below that it does not exist also covers a half-done creation.
            db::CreateDatabase(dbs->Admin(), TCreateOfficeAccDB::YearDatabaseName(kCoDb, 1403));
        }
        sp.ParamByName(u"Base_Db_Path").SetAsString(file);
        sp.ParamByName(u"NewDb_Name").SetAsString(kCoDb);
        if (fault == u"register")
            sp.ParamByName(u"Co_Name").Clear();  // Company.Co_Name may not be NULL
        else
            sp.ParamByName(u"Co_Name").SetAsString(QStringLiteral("x"));
        sp.ParamByName(u"NewDb_Ver").SetAsString(AppVersion);
        sp.ParamByName(u"AccountingKind").SetAsBoolean(false);
        sp.ParamByName(u"Arzesh_Kind").SetAsString(QStringLiteral("f"));
        sp.ParamByName(u"Co_Sal").SetAsInteger(1403);
        sp.ParamByName(u"Sal_BDate").SetAsDate(QDate(2024, 3, 20));
        sp.ParamByName(u"AdminUName").SetAsString(QStringLiteral("a"));
        sp.ParamByName(u"AdminUPass").SetAsString(QStringLiteral("b"));
        sp.ExecProc(dbs->Master());
        QCOMPARE(sp.ReturnValue(), rv);
        // Nothing is left behind.
        QCOMPARE(dbs->Master().ExecScalar(QStringLiteral("SELECT count(*) FROM Company")).toInt(), 0);
        QVERIFY(!db::DatabaseExists(dbs->Admin(), kCoDb));
        // This one was made by the test and not by the procedure, so the test drops it.
        if (fault == u"exists")
            db::DropDatabase(dbs->Admin(), TCreateOfficeAccDB::YearDatabaseName(kCoDb, 1403));
    }

    // Failures after the procedure ran close the dialog with Accepted and copy the reports all the
    // same; a template file that has vanished stops before the call and leaves the dialog open.
    void failedCreation_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("called");  // the procedure ran: reports copied, session reopened, dialog closed
        QTest::newRow("0 from the procedure") << "zero" << cone::kMsgCreateFailed << true;
        QTest::newRow("-15 from the procedure") << "register" << cone::kMsgRegister << true;
        QTest::newRow("template file gone") << "gone" << cone::kMsgTemplateGone << false;
    }
    void failedCreation()
    {
        QFETCH(QString, fault);
        QFETCH(QString, message);
        QFETCH(bool, called);
        // Starts with a company already present, so there is a previous session to return to and a
        // place where wrongly seeded rows would show.
        freshInstallation({}, true);
        const QString previous = dm0->AcitveDbName;
        QVERIFY(dm1->MSConnection1.Connected());
        const QString reports = sys::JoinPath(sys::DataDir(), QStringLiteral("Report/") + kCoDb);
        // The reports lie outside the databases, so a copy left by an earlier creation would
        // otherwise pass for one made here.
        QVERIFY(QDir(reports).removeRecursively());
        db::Connection& m = dbs->Master();
        // For "zero" the argument list is read from pg_proc, so the replacement has the same
        // signature and takes the function's place; with other arguments PostgreSQL would add an
        // overload. For "register" a CHECK refuses this one name, which the existing company's row
        // satisfies, so the constraint can be added. Recreating the databases removes both again.
        if (fault == u"zero")  // the registration answers 0
            m.ExecSQL(QStringLiteral(
                "DO $$ BEGIN EXECUTE format('CREATE OR REPLACE FUNCTION dbo.RegisterNewCompany(%s) RETURNS integer "
                "LANGUAGE sql AS ''SELECT 0''', (SELECT pg_get_function_arguments(p.oid) FROM pg_proc p "
                "JOIN pg_namespace n ON n.oid = p.pronamespace WHERE n.nspname = 'dbo' AND p.proname = 'registernewcompany')); END $$"));
        else if (fault == u"register")  // the company row cannot be written
            m.ExecSQL(QStringLiteral("ALTER TABLE dbo.Company ADD CONSTRAINT tst_refused CHECK (Co_Name <> 'شرکت ناتمام')"));
        TFCo_NE d;
        fill(d, QStringLiteral("شرکت ناتمام"), kCoDb);
        qxtest::DialogScript script;
        script.Answer(mrClose);
        if (fault == u"gone") {
            // Found, then gone before the creation.
            QVERIFY(d.CheckNewCompanyInput() && d.FindEmptyDbTemplate());
            QVERIFY(QFile::rename(d.EmptyDB_File, d.EmptyDB_File + QStringLiteral(".off")));
            d.CreateCompany();
            QVERIFY(QFile::rename(d.EmptyDB_File + QStringLiteral(".off"), d.EmptyDB_File));
        } else {
            d.dxButton3Click();
        }
        QCOMPARE(script.Texts(), QStringList{message});
        QVERIFY(script.Unexpected().isEmpty());
        // 0 is the result of a dialog that was neither accepted nor rejected.
        QCOMPARE(d.result(), called ? int(QDialog::Accepted) : 0);
        QCOMPARE(QFile::exists(reports + QStringLiteral("/Factor.fr3")), called);
        // The session runs on the previous company (again, or still).
        QCOMPARE(dm0->AcitveDbName, previous);
        QVERIFY(dm1->MSConnection1.Connected());
        QCOMPARE(dm1->MSConnection1.Database(), previous);
        QVERIFY(dm1->BeforeLogin());
        // Nothing of the new company is left, and nothing was seeded into the previous one.
        QCOMPARE(m.ExecScalar(QStringLiteral("SELECT string_agg(Co_Name, ',') FROM Company")).toString(), kPrevCompany);
        QCOMPARE(m.ExecScalar(QStringLiteral("SELECT count(*) FROM Years")).toInt(), 1);
        QVERIFY(!db::DatabaseExists(dbs->Admin(), kCoDb));
        QVERIFY(!db::DatabaseExists(dbs->Admin(), TCreateOfficeAccDB::YearDatabaseName(kCoDb, 1403)));
        // The three counts are summed, so 0 means that none of these tables was touched in the
        // previous company's database.
        QCOMPARE(year(previous, QStringLiteral("SELECT (SELECT count(*) FROM AnbarID) + (SELECT count(*) FROM Guys) "
                                               "+ (SELECT count(*) FROM Sazandeh)")).toInt(), 0);
    }

    void firstStartShowsTheNewCompanyInTheMainWindow()
    {
        freshInstallation();
        RegisterCompanyCreationForm();
        TMainForm f;
        QVERIFY(f.RzLabel1->text().isEmpty());
        // FormActivate returns only after the whole chain of dialogs, so the answers are queued
        // beforehand and in the order in which the dialogs appear.
        qxtest::DialogScript script;
        script.Answer(mrClose)  // no company yet
            .Do([&](QDialog& dlg) {  // the creation dialog, confirmed with Ctrl+S
                auto& d = static_cast<TFCo_NE&>(dlg);
                fill(d, QStringLiteral("فروشگاه اول"), kCoDb);
                QTest::keyClick(d.Ed_YearEDate, Qt::Key_S, Qt::ControlModifier);
            })
            .Answer(mrClose)  // created
            .Answer(mrNo);    // no restart now
        f.FormActivate();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(script.ShownDialogs().size(), 4);
        // Also confirms the static_cast in the step above, which took the second dialog to be the
        // creation dialog.
        QCOMPARE(script.ShownDialogs().at(1).className, QStringLiteral("TFCo_NE"));
        QCOMPARE(script.Texts().at(2), cone::kMsgCreated);
        QCOMPARE(f.RzLabel1->text(), QStringLiteral("فروشگاه اول"));
        QCOMPARE(f.RzLabel2->text(), QStringLiteral("سال مالي 1403"));
        // Still set, so the next activation counts as the first one again.
        QVERIFY(f.FirstActivation);  // the login comes at the next activation
    }

    void lostServerConnectionKeepsTheDialogOpen()
    {
        freshInstallation();
        TFCo_NE d;
        fill(d, QStringLiteral("شرکت دیگر"), kCoDb);
        // Done while the server's own path still works; from here on only the creation itself
        // meets the broken one.
        QVERIFY(d.CheckNewCompanyInput() && d.FindEmptyDbTemplate());
        // The server's superuser cannot be reached (the path leads to no server).
        qxtest::Kept<std::function<bool(db::Connection&, const QString&)>> path(TFDM0::ServerAdminForTests());
        TFDM0::ServerAdminForTests() = [](db::Connection& c, const QString& database) {
            qxtest::Configure(c, database);
            // A host that begins with "/" is taken by libpq as a socket directory, so the
            // connection fails at once, without a name lookup or a network timeout.
            c.SetServer(QStringLiteral("/nonexistent"));
            return true;
        };
        qxtest::DialogScript script;
        // One answer more than the two messages expected, so a surplus message would show in the
        // count below.
        script.Answer(mrClose).Answer(mrClose).Answer(mrClose);
        d.CreateCompany();
        // The server's text, then the creation's failure.
        QCOMPARE(script.Texts().size(), 2);
        QCOMPARE(script.Texts().last(), cone::kMsgCreateFailed);
        QCOMPARE(d.result(), 0);                     // still open
        // The session was closed for the creation and could not be brought back, unlike in
        // failedCreation, where the previous company is open again.
        QVERIFY(!dm1->MSConnection1.Connected());    // the session stays closed
        QVERIFY(dm1->MSConnection1.Database().isEmpty());
    }

    void onlyTheServerComputerCreatesCompanies()
    {
        // A computer without the server's own path (a network client): told so, nothing is
        // sent, nothing made, and the session stays as it was.
        freshInstallation({}, true);
        // Keeps the current function and puts it back at the end of the scope, so the tests that
        // follow have the server's path again.
        qxtest::Kept<std::function<bool(db::Connection&, const QString&)>> path(TFDM0::ServerAdminForTests());
        TFDM0::ServerAdminForTests() = nullptr;
        TFCo_NE d;
        fill(d, QStringLiteral("شرکت سوم"), kCoDb);
        qxtest::DialogScript script;
        script.Answer(mrClose);
        d.dxButton3Click();
        QCOMPARE(script.Texts(), QStringList{cone::kMsgCreateOnServer});
        // The refusal comes before the session is closed, so the dialog stays open and the
        // connection is still on the previous company's database.
        QCOMPARE(d.result(), 0);
        QVERIFY(!db::DatabaseExists(dbs->Admin(), kCoDb));
        QCOMPARE(dbs->Master().ExecScalar(QStringLiteral("SELECT count(*) FROM Company")).toInt(), 1);
        QVERIFY(dm1->MSConnection1.Connected());
        QCOMPARE(dm1->MSConnection1.Database(), dbs->CompanyName());
    }
};

// A Q_OBJECT class defined in a .cpp needs its moc output included in that same file, after the
// class definition.
QX_TEST_CLASS(TstCoNE)
#include "tst_co_ne.moc"
