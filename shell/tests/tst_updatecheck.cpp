// The main window's update check against the stand-in update service on loopback: the
// versions it offers go into the local update table, an empty offer leaves the table as it
// was, a fault is shown; and the first activation's checks (local file, internet, service)
// with their status texts.

#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/USysUtils.h"
#include "platform/net/UpdateServiceStandIn.h"
#include "shell/UMainForm.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QDialog>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Counts the update screens made through the factory registered in initTestCase. It is zeroed
// before each test and each data row, so a row can compare it with its own expected number.
int g_updateScreens = 0;

} // namespace

// The modules, the update file and the service are made once and shared by the tests. The code
// under test reaches the modules through the globals FDM0, FDM1 and FDM2, which point at the
// objects owned here. init() empties the table and the service's records before each test, so the
// tests do not depend on their order.
class TstUpdateCheck : public QObject {
    Q_OBJECT
    // Bare modules: the update check needs only their settings and the local update file.
    std::unique_ptr<TFDM0> dm0;
    std::unique_ptr<TFDM1> dm1;
    std::unique_ptr<TFDM2> dm2;
    // Holds upd.db. The directory is removed with this object, which comes after cleanupTestCase
    // has given up the connection to the file.
    QTemporaryDir dir;
    std::unique_ptr<net::UpdateServiceStandIn> svc;

    // Gives -1 when the count returns no row, so a failed query cannot pass for an empty table.
    int localRows()
    {
        QSqlQuery q(FDM2->FDConnection1);
        q.exec(QStringLiteral("SELECT count(*) FROM UpdateVer"));
        return q.next() ? q.value(0).toInt() : -1;
    }

private slots:
    void initTestCase()
    {
        // The main form finds its update screen by class name in the form registry. A bare dialog
        // takes its place here, with the object name that activationChecks looks for among the
        // dialogs shown.
        RegisterForm(QStringLiteral("TFGetUpdateData"), [](QWidget* o) {
            ++g_updateScreens;
            auto* d = new QDialog(o);
            d->setObjectName(QStringLiteral("FGetUpdateData"));
            return static_cast<QWidget*>(d);
        });
        dm0 = std::make_unique<TFDM0>();
        // The database level sent with the check; offeredVersionsGoIntoTheLocalTable expects it
        // back as the text "315" in the fourth member of the request.
        dm0->LastPatchDBForGetUpdate = 315;
        FDM0 = dm0.get();
        dm1 = std::make_unique<TFDM1>();
        FDM1 = dm1.get();
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        // A local update file of the test's own.
        dm2->FDConnection1 = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst_updatecheck"));
        dm2->FDConnection1.setDatabaseName(dir.filePath(QStringLiteral("upd.db")));
        QVERIFY(dm2->FDConnection1.open());
        QFile schema(QCoreApplication::applicationDirPath() + QStringLiteral("/db/upd.sql"));
        QVERIFY(schema.open(QIODevice::ReadOnly));
        // The SQLite driver runs one statement per exec, so the schema is cut at each semicolon. A
        // schema with a semicolon inside a literal or a trigger body would be cut in the wrong
        // place.
        for (const QString& st : QString::fromUtf8(schema.readAll()).split(u';', Qt::SkipEmptyParts))
            if (!st.trimmed().isEmpty())
                QSqlQuery(dm2->FDConnection1).exec(st);
        dm2->tblUpdate = std::make_unique<QSqlTableModel>(nullptr, dm2->FDConnection1);
        dm2->tblUpdate->setTable(QStringLiteral("UpdateVer"));
        // With manual submit, rows added to the model stay in memory until they are submitted. The
        // tests read the table through separate queries, so they see only rows that really reached
        // the file.
        dm2->tblUpdate->setEditStrategy(QSqlTableModel::OnManualSubmit);
        dm2->tblUpdate->select();
        svc = std::make_unique<net::UpdateServiceStandIn>();
        QVERIFY(svc->Start());
        dm1->URLVl7reg = svc->ServiceAddress();
        dm1->URLVl7Wsdl = svc->DescriptionAddress();
    }
    void cleanupTestCase()
    {
        ResetInternetProbe();
        // The globals are cleared before the modules are destroyed, so none of them is left
        // pointing at a deleted object.
        FDM2 = nullptr;
        FDM1 = nullptr;
        FDM0 = nullptr;
        // The module holds the connection and a model that uses it. Both must be gone before
        // removeDatabase, since Qt warns about a connection still in use and leaves its queries
        // broken.
        dm2.reset();
        dm1.reset();
        dm0.reset();
        QSqlDatabase::removeDatabase(QStringLiteral("tst_updatecheck"));
    }
    void init()
    {
        // This delete bypasses the model, so the model has to be selected again or it would still
        // hold the rows of the test before.
        QSqlQuery(FDM2->FDConnection1).exec(QStringLiteral("DELETE FROM UpdateVer"));
        FDM2->tblUpdate->select();
        svc->versions.clear();
        svc->faultText.clear();
        svc->calls.clear();
        g_updateScreens = 0;
    }

    void offeredVersionsGoIntoTheLocalTable()
    {
        net::updsvc::CorvaNewVer a;
        a.VerName = QStringLiteral("4.0.4.7");
        a.VerID = QStringLiteral("40407");
        a.Description = QStringLiteral("گزارشات جدید");
        a.DescUrl = QStringLiteral("https://example.org/4.0.4.7");
        a.HaveNewExe = true;
        a.Priority = 1;
        a.ParentID = 3;
        a.rDate = QDateTime(QDate(2025, 3, 21), QTime(8, 0));
        a.rID = 70;
        // The copy differs only in its name and rID. With 70 and 71, the ORDER BY rID below
        // returns the two rows in a known order.
        net::updsvc::CorvaNewVer b = a;
        b.VerName = QStringLiteral("4.0.4.8");
        b.rID = 71;
        svc->versions = {a, b};
        TMainForm f;
        qxtest::DialogScript script;
        QVERIFY(f.CheckForUpdates());
        // Storing an offer is silent: CheckForUpdates returns true and opens no dialog of its own.
        QVERIFY(script.ShownDialogs().isEmpty());

        // What was asked: this build's version, its release date and database level.
        QCOMPARE(svc->calls.size(), 1);
        const auto& m = svc->calls.first().members;
        TEXEVersionData v;
        // The expected release date is read from the running test program itself, so the
        // comparison holds for whichever build is run.
        ReadFileRDate(QCoreApplication::applicationFilePath(), v);
        QCOMPARE(m.value(0).value, AppVersion);
        QCOMPARE(m.value(1).value, QString());
        QCOMPARE(m.value(2).value, v.rDate);
        QCOMPARE(m.value(3).value, QStringLiteral("315"));

        QSqlQuery q(FDM2->FDConnection1);
        QVERIFY(q.exec(QStringLiteral("SELECT VerName, VerID, Description, DescUrl, HaveNewExe, HaveNewDll, Priority, ParentID, "
                                      "rDate, rID FROM UpdateVer ORDER BY rID")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("4.0.4.7"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("40407"));
        QCOMPARE(q.value(2).toString(), a.Description);
        QCOMPARE(q.value(3).toString(), a.DescUrl);
        // HaveNewExe was set on the offer and HaveNewDll was not, so a swap of the two columns
        // would show here.
        QVERIFY(q.value(4).toBool() && !q.value(5).toBool());
        QCOMPARE(q.value(6).toInt(), 1);
        QCOMPARE(q.value(7).toInt(), 3);
        // The date is stored as Persian calendar text without the time: 21 March 2025 is the first
        // day of 1404.
        QCOMPARE(q.value(8).toString(), DateToFarsiStr(a.rDate.date()));
        QCOMPARE(q.value(9).toInt(), 70);
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("4.0.4.8"));
        QVERIFY(!q.next());
    }

    void emptyOfferLeavesTheTableAndFaultsAreShown()
    {
        // One row is already there, so "left as it was" can be told apart from "emptied": the
        // count must stay 1 after the empty offer and after the fault.
        QSqlQuery(FDM2->FDConnection1).exec(QStringLiteral("INSERT INTO UpdateVer (VerName) VALUES ('4.0.4.7')"));
        TMainForm f;
        {
            // This script ends with the block, before the one for the fault is made, so each sees
            // only the dialogs of its own check.
            qxtest::DialogScript script;
            QVERIFY(!f.CheckForUpdates());
            QVERIFY(script.ShownDialogs().isEmpty());
            QCOMPARE(localRows(), 1);
        }
        svc->faultText = QStringLiteral("Service is down");
        qxtest::DialogScript script;
        script.Answer(mrClose);
        QVERIFY(!f.CheckForUpdates());
        // The service's fault text follows the fixed message directly, with no separator between
        // them.
        QCOMPARE(script.LastText(), QStringLiteral("ارتباط با سرور برقرار نمي باشد") + svc->faultText);
        QCOMPARE(localRows(), 1);
    }

    // The first activation's checks, first that holds: the local file, the internet, the
    // service (advertisements, then the update offer when the company asks for it).
    void activationChecks_data()
    {
        // The state column picks what is broken; the last three columns are the status text, the
        // number of advertisement loads and the number of update screens expected.
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("autoUpdate");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("ads");
        QTest::addColumn<int>("screens");
        QTest::newRow("no local file") << "nofile" << true << " پايگاه داده داخلي بروز رساني يافت نشد " << 0 << 0;
        QTest::newRow("no internet") << "offline" << true << "اينترنت سيستم شما قطع است " << 0 << 0;
        QTest::newRow("service down") << "down" << true << "سرويس بروز رساني نرم افزار در دسترس نمي باشد" << 0 << 0;
        QTest::newRow("service up, offer") << "up" << true << "" << 1 << 1;
        // The service answers and has an offer, but the company option is off: advertisements load
        // and no update screen opens.
        QTest::newRow("service up, no auto update") << "up" << false << "" << 1 << 0;
        QTest::newRow("service up, nothing new") << "none" << true << "" << 1 << 0;
    }
    void activationChecks()
    {
        QFETCH(QString, state);
        QFETCH(bool, autoUpdate);
        QFETCH(QString, status);
        QFETCH(int, ads);
        QFETCH(int, screens);
        net::updsvc::CorvaNewVer v;
        v.VerName = QStringLiteral("4.0.4.9");
        // An offer also waits in the failing states, so their zero screens come from the failed
        // check and not from a lack of news.
        if (state != u"none")
            svc->versions = {v};
        // The internet probe: the stand-in's own port, or a port where nothing listens.
        quint16 closed = 0;
        {
            // Port 0 lets the system choose a free port. The server closes at the end of the
            // block, so a connection to the remembered number finds no listener.
            QTcpServer s;
            QVERIFY(s.listen(QHostAddress::LocalHost, 0));
            closed = s.serverPort();
        }
        SetInternetProbe({.host = QStringLiteral("127.0.0.1"), .port = state == u"offline" ? closed : svc->Http().serverPort(),
                          .timeoutMs = 2000, .askDesktop = false});
        const QString reg = FDM1->URLVl7reg;
        if (state == u"down")
            FDM1->URLVl7reg = svc->Endpoint() + QStringLiteral("/Missing.svc");
        // QSqlDatabase copies share one connection, so this copy keeps the file open while the
        // module holds an invalid, default-made one for "nofile".
        QSqlDatabase kept = FDM2->FDConnection1;
        if (state == u"nofile")
            FDM2->FDConnection1 = QSqlDatabase();
        SetCompanyOption(&TCompanyOptions::ShowAutoUpdateOnStart, autoUpdate);

        TMainForm f;
        int adsLoaded = 0;
        // Replaces the loading of advertisements with a counter.
        f.LoadAdvertisements = [&] { ++adsLoaded; };
        qxtest::DialogScript script;
        script.Accept();  // the update screen, when it comes
        f.UpdateCheckOnActivation();
        // The shared settings go back before the first QCOMPARE, because a failed comparison
        // returns at once and would leave the next row with a broken address or no database.
        FDM2->FDConnection1 = kept;
        FDM1->URLVl7reg = reg;
        SetCompanyOption(&TCompanyOptions::ShowAutoUpdateOnStart, false);
        ResetInternetProbe();

        QCOMPARE(f.StatusPanel[0]->text(), status);
        QCOMPARE(adsLoaded, ads);
        QCOMPARE(g_updateScreens, screens);
        // The script also counts message boxes, so this shows that a failed check reports through
        // the status panel alone.
        QCOMPARE(script.ShownDialogs().size(), screens);
        if (screens)
            QCOMPARE(script.ShownDialogs().first().objectName, QStringLiteral("FGetUpdateData"));
    }
};

QX_TEST_CLASS(TstUpdateCheck)
#include "tst_updatecheck.moc"
