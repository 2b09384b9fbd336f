// System utilities: per-user settings in a private folder, files and folders, address and
// internet checks against a loopback stand-in server, the release date, EAN-13 and the
// grid texts.

#include "core/ErrorLog.h"
#include "core/UGlobals.h"
#include "core/USolarDate.h"
#include "core/USysUtils.h"
#include "platform/grid/GridTexts.h"
#include "platform/system/Clock.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QHostInfo>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <memory>

namespace {

// A small HTTP server on loopback: the path names the status it answers with
// ("/status/404"); "/redirect" sends to "/status/200".
class StandInWebServer : public QTcpServer {
public:
    // Listening with no port given lets the system pick a free one, so runs side by side don't
    // clash. Url reads the chosen port back, which is why it is usable only after construction.
    StandInWebServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is drained until
            // it returns null.
            while (QTcpSocket* s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [s] {
                    const QByteArray req = s->readAll();
                    // The offset of 4 skips "GET ". For "GET /status/404 HTTP/1.1" the next space
                    // is at 15, so 15 - 4 = 11 characters give "/status/404". A method of another
                    // length would shift the path and end in the 404 branch.
                    const QByteArray path = req.mid(4, req.indexOf(' ', 4) - 4);
                    QByteArray head;
                    if (path == "/redirect") {
                        // The Location carries no host, so a client that follows it comes back to
                        // this same port, on a new connection because each answer closes its own.
                        head = "HTTP/1.1 302 Found\r\nLocation: /status/200\r\n";
                    } else {
                        // "/status/" is 8 characters long, so the rest is the code, sent back
                        // unchecked. Other paths get 404.
                        const QByteArray code = path.startsWith("/status/") ? path.mid(8) : QByteArray("404");
                        head = "HTTP/1.1 " + code + " X\r\n";
                        // HTTP requires a 401 answer to carry a challenge, and client libraries
                        // look for it.
                        if (code == "401")
                            head += "WWW-Authenticate: Basic realm=\"x\"\r\n";
                    }
                    // The length of 2 matches the body "ok" and must change with it.
                    // disconnectFromHost lets the pending bytes go out before it closes.
                    s->write(head + "Content-Length: 2\r\nConnection: close\r\n\r\nok");
                    s->disconnectFromHost();
                });
                // The socket is a child of the server and would otherwise stay until the server is
                // destroyed. deleteLater is needed because the socket is still emitting the
                // signal.
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    // The path has to begin with a slash, since it follows the port directly.
    QString Url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(QLatin1String(path)); }
};

// Receives what QDesktopServices would otherwise hand to the desktop, so that no real program
// starts during the test.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler, so the slot has to stay
    // named "open" and take one QUrl.
    void open(const QUrl& u) { urls << u; }
};

// Creates the missing parent folders and replaces what the file held. The file is closed on
// return, so the data is on disk before the caller reads it. A failed QVERIFY leaves only this
// helper: the failure is recorded, but the calling test goes on.
void writeFile(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

// The tests share one temporary folder, deleted with the object, and keep apart by using different
// names inside it. Some also change program-wide state, such as paths, address handlers and the
// internet probe, and put it back before they end.
class TstSysUtils : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // Qt Test runs this once before the other tests. The path applies only to QSettings objects
    // created afterwards, so it must be set before the first settings call.
    void initTestCase()
    {
        // Never the real user's settings.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.filePath(QStringLiteral("config")));
    }

    void settingsValuesByKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QVariant>("written");
        QTest::addColumn<QVariant>("read");
        // The odd seconds and the 250 milliseconds would show a loss of precision in the stored
        // form.
        const QDateTime when(QDate(2024, 3, 20), QTime(14, 5, 9, 250));
        QTest::newRow("text") << int(rkText) << QVariant(QStringLiteral("/home/a/پشتیبان")) << QVariant(QStringLiteral("/home/a/پشتیبان"));
        QTest::newRow("date") << int(rkDate) << QVariant(when) << QVariant(when);
        // A day without a time reads back as midnight of that day.
        QTest::newRow("date from a day") << int(rkDate) << QVariant(QDate(2024, 3, 20)) << QVariant(QDateTime(QDate(2024, 3, 20), QTime(0, 0)));
        QTest::newRow("integer") << int(rkInteger) << QVariant(-42) << QVariant(-42);
        QTest::newRow("integer from text") << int(rkInteger) << QVariant(QStringLiteral("7")) << QVariant(7);
        QTest::newRow("boolean") << int(rkBoolean) << QVariant(true) << QVariant(true);
        QTest::newRow("float") << int(rkFloat) << QVariant(2.5) << QVariant(2.5);
    }
    // Writes the same value under the same name in the main settings and under the subkey
    // "Factor", then reads both back.
    void settingsValuesByKind()
    {
        QFETCH(int, kind);
        QFETCH(QVariant, written);
        QFETCH(QVariant, read);
        // Each row gets its own name, with the blanks taken out: "date from a day" gives
        // "Value_datefromaday". A value left by an earlier row can't satisfy a later one.
        const QString name = QStringLiteral("Value_%1").arg(QTest::currentDataTag()).remove(u' ');
        WriteAppRegValue(quint8(kind), name, written);
        WriteAppRegSubValue(QStringLiteral("Factor"), quint8(kind), name, written);
        // Both start out invalid, so a read that found nothing would leave them so and fail the
        // comparisons.
        QVariant v, sub;
        ReadAppRegValue(quint8(kind), name, v);
        ReadAppRegSubValue(QStringLiteral("Factor"), quint8(kind), name, sub);
        QCOMPARE(v, read);
        QCOMPARE(sub, read);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("config/Voskarin/Accounting system.conf"))));
    }

    // Tells two cases apart: a value that is missing leaves the caller's default silently, while
    // one that exists but doesn't fit the kind shows a message and gives null.
    void settingsMissingAndUnreadable()
    {
        qxtest::DialogScript script;
        QVariant v(QStringLiteral("default"));
        ReadAppRegValue(rkText, QStringLiteral("NeverWritten"), v);
        ReadAppRegSubValue(QStringLiteral("NoSuchKey"), rkInteger, QStringLiteral("Print_PNu"), v);
        QCOMPARE(v, QVariant(QStringLiteral("default")));   // left as it was
        QVERIFY(script.ShownDialogs().isEmpty());

        WriteAppRegSubValue(QStringLiteral("Both"), rkText, QStringLiteral("Print_PNu"), QStringLiteral("two"));
        // The answer is queued before the read that brings up the message.
        script.Answer(8);
        // A value other than null beforehand, so that the check below proves the read cleared it.
        v = 5;
        ReadAppRegSubValue(QStringLiteral("Both"), rkInteger, QStringLiteral("Print_PNu"), v);
        QVERIFY(v.isNull());
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("اشکال در خواندن اطلاعات از رجيستري")});

        // Unlike reading, writing a value that can't be converted to its kind throws and shows no
        // message here.
        QVERIFY_THROWS_EXCEPTION(ERegistryException, WriteAppRegValue(rkInteger, QStringLiteral("X"), QStringLiteral("abc")));
        QVERIFY_THROWS_EXCEPTION(ERegistryException, WriteAppRegValue(rkDate, QStringLiteral("X"), QStringLiteral("not a date")));
    }

    void computer()
    {
        QCOMPARE(GetPcName(), QHostInfo::localHostName());
        QVERIFY(!GetWinDir().isEmpty());
        QVERIFY(QFileInfo(GetWinDir()).isDir());
    }

    void freeSpace()
    {
        const QString here = dir.path();
        QVERIFY(HasFreeDiskSpace(here, 1));
        // No disk has 2^63 - 1 bytes free, so this is false on every machine.
        QVERIFY(!HasFreeDiskSpace(here, std::numeric_limits<qint64>::max()));
        QVERIFY(HasFreeDiskSpace(here + QStringLiteral("/not/made/yet"), 1));   // its nearest folder
        // An empty path with nothing required still counts as enough space.
        QVERIFY(HasFreeDiskSpace(QString(), 0));
    }

    void folders()
    {
        const QString empty = dir.filePath(QStringLiteral("empty"));
        QDir().mkpath(empty);
        QVERIFY(IsFolderEmpty(empty));
        const QString hidden = dir.filePath(QStringLiteral("hidden"));
        writeFile(hidden + QStringLiteral("/.secret"), "x");
        // Hidden files count as content, so a folder that looks empty in a plain listing is not
        // reported as empty.
        QVERIFY(!IsFolderEmpty(hidden));
        // A missing folder gives false as well, so false does not prove that the folder holds
        // something.
        QVERIFY(!IsFolderEmpty(dir.filePath(QStringLiteral("missing"))));
        QVERIFY(!IsFolderEmpty(QStringLiteral("/")));
    }

    void filesInTree()
    {
        const QString root = dir.filePath(QStringLiteral("tree"));
        for (const char* f : {"b.txt", "a.TXT", "c.dat", "sub/d.txt", "sub/deeper/e.txt", ".git/f.txt", "sub/.g.txt"})
            writeFile(root + u'/' + QLatin1String(f), "x");
        // An entry already in the list must survive: the search appends and doesn't clear.
        QStringList found{QStringLiteral("kept")};
        FindFilesInTree(found, root, QStringLiteral("*.txt"));
        const QString r = root + u'/';
        // The pattern ignores case, so a.TXT matches. Hidden files are found (sub/.g.txt), but
        // hidden folders are not entered, so .git/f.txt is absent. The order is part of the check:
        // a.TXT comes before b.txt although it was written later.
        QCOMPARE(found, (QStringList{QStringLiteral("kept"), r + "a.TXT", r + "b.txt", r + "sub/.g.txt", r + "sub/d.txt",
                                     r + "sub/deeper/e.txt"}));
    }

    void copyByBlocks()
    {
        // 7 and 256 have no common factor, so the pattern runs through all 256 byte values, zero
        // included, before it repeats. 5000 is not a multiple of any power of two above 8, so
        // blocks of such a size end with a partial one.
        QByteArray data;
        for (int i = 0; i < 5000; ++i)
            data.append(char(i * 7));
        const QString src = dir.filePath(QStringLiteral("src.bin")), dst = dir.filePath(QStringLiteral("dst.bin"));
        writeFile(src, data);
        // Longer than the source on purpose: without truncation, 4000 bytes of 'z' would remain at
        // the end.
        writeFile(dst, QByteArray(9000, 'z'));   // overwritten, not appended to
        CopyFileByBlocks(src, dst);
        QFile f(dst);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), data);
        QVERIFY_THROWS_EXCEPTION(EInOutError, CopyFileByBlocks(dir.filePath(QStringLiteral("none")), dst));
        // The copy does not create the target's folder; it throws as it does for a missing source.
        QVERIFY_THROWS_EXCEPTION(EInOutError, CopyFileByBlocks(src, dir.filePath(QStringLiteral("no/folder/x"))));
    }

    void clearTemporaryFiles()
    {
        // The path is program-wide, so it is kept here and put back at the end for the tests that
        // follow.
        const QString saved = AppPaths().TmpPath;
        // The closing slash matters, because file names are joined straight onto TmpPath.
        SetAppPath(&TAppPaths::TmpPath, dir.filePath(QStringLiteral("Tmp/")));
        writeFile(AppPaths().TmpPath + QStringLiteral("a.tmp"), "1");
        writeFile(AppPaths().TmpPath + QStringLiteral(".b"), "2");
        writeFile(AppPaths().TmpPath + QStringLiteral("Tif/c.tif"), "3");
        QVERIFY(ClearTmpFiles());
        // The listing includes hidden entries, so a surviving ".b" would show. Files directly in
        // the folder go, while a subfolder stays with its content.
        QCOMPARE(QDir(AppPaths().TmpPath).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{"Tif"});
        QVERIFY(QFile::exists(AppPaths().TmpPath + QStringLiteral("Tif/c.tif")));
        SetAppPath(&TAppPaths::TmpPath, saved);
    }

    void shellOpen()
    {
        UrlCatcher c;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &c, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &c, "open");
        const QString f = dir.filePath(QStringLiteral("report.pdf"));
        writeFile(f, "%PDF");
        // A plain path has to arrive as a file address, whereas the https address below arrives
        // unchanged.
        QVERIFY(ShellOpenMaximized(f));
        QVERIFY(ShellOpenMaximized(QStringLiteral("https://example.org/help")));
        // The handlers are program-wide and point to a local object, so they are removed before it
        // goes out of scope.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(c.urls, (QList<QUrl>{QUrl::fromLocalFile(f), QUrl(QStringLiteral("https://example.org/help"))}));
    }

    void urlStatus_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("available");
        QTest::newRow("200") << "/status/200" << true;
        // A 401 counts as available: something answered at the address, even though it asks for a
        // login.
        QTest::newRow("401") << "/status/401" << true;
        QTest::newRow("404") << "/status/404" << false;
        QTest::newRow("500") << "/status/500" << false;
        QTest::newRow("redirect to 200") << "/redirect" << true;
    }
    void urlStatus()
    {
        QFETCH(QString, path);
        QFETCH(bool, available);
        // The server lives in the test's own thread, so it can answer only while IsUrlAvailable
        // lets events run.
        StandInWebServer server;
        QCOMPARE(IsUrlAvailable(server.Url(path.toLatin1().constData()), 5000), available);
    }

    void nothingAnswers()
    {
        quint16 closed;
        {
            // Borrows a free port and gives it up at the end of the block, which leaves a port
            // number where nothing listens.
            QTcpServer s;
            s.listen(QHostAddress::LocalHost);
            closed = s.serverPort();
        }
        QVERIFY(!IsUrlAvailable(QStringLiteral("http://127.0.0.1:%1/").arg(closed), 2000));
        QVERIFY(!IsUrlAvailable(QStringLiteral("not an address"), 2000));

        StandInWebServer server;
        SetInternetProbe({QStringLiteral("127.0.0.1"), server.serverPort(), 1000, false});
        QVERIFY(IsInternetConnected());
        SetInternetProbe({QStringLiteral("127.0.0.1"), closed, 1000, false});
        QVERIFY(!IsInternetConnected());
        ResetInternetProbe();
        QVERIFY(!CurrentInternetProbe().host.isEmpty());
    }

    void releaseDate()
    {
        TEXEVersionData v;
        // Reads this test program's own file, so the build has to put a release date into it.
        ReadFileRDate(QCoreApplication::applicationFilePath(), v);
        QVERIFY2(IsValidFarsiDate(v.rDate), qPrintable(v.rDate));
        QVERIFY(FarsiStrToDate(v.rDate) <= QDate::currentDate());

        const QString noDate = dir.filePath(QStringLiteral("nodate.bin"));
        // The marker in pieces, so that this program's own file does not hold it whole.
        writeFile(noDate, QByteArray("junk\x01QXVERSION") + QByteArray("DATA\x01Other=1\x01") + QByteArray(1, '\0'));
        // Three outcomes are told apart: a date found is stored, version data without a date
        // leaves the old value, and a file with no version data, or no file, throws EOSError.
        TEXEVersionData kept{QStringLiteral("1400/01/01")};
        ReadFileRDate(noDate, kept);
        QCOMPARE(kept.rDate, QStringLiteral("1400/01/01"));

        const QString plain = dir.filePath(QStringLiteral("plain.txt"));
        writeFile(plain, "no version data here");
        QVERIFY_THROWS_EXCEPTION(EOSError, ReadFileRDate(plain, kept));
        QVERIFY_THROWS_EXCEPTION(EOSError, ReadFileRDate(dir.filePath(QStringLiteral("missing.exe")), kept));
    }

    void eanCheckDigit_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("withCheck");
        // Odd places sum to 20, even places to 23: weighted sum 89, check digit 1.
        QTest::newRow("weighted 89") << "5555555503000" << "5555555503001";
        // Odd places sum to 27 and even places to 22, so 27 + 3 × 22 = 93 and the check digit is
        // 7.
        QTest::newRow("book number") << "9780306406150" << "9780306406157";
        // The first twelve digits weigh 20 + 3 × 23 = 89, which gives the 1 already in the
        // thirteenth place. The four digits after it are kept.
        QTest::newRow("longer code") << "40063813339310000" << "40063813339310000";
        // A sum of 0 must give 0 and not 10 - 0 = 10. The wrong 9 is overwritten.
        QTest::newRow("sum a multiple of ten") << "0000000000009" << "0000000000000";
    }
    // The code is changed in place: its thirteenth character is only a placeholder for the check
    // digit.
    void eanCheckDigit()
    {
        QFETCH(QString, code);
        QFETCH(QString, withCheck);
        QVERIFY(EanCheckDigit(code));
        QCOMPARE(code, withCheck);
    }

    void eanRefusals()
    {
        // Twelve digits leave no thirteenth place to write to, so the answer is false and the text
        // stays as it was.
        QString shortCode = QStringLiteral("123456789012");
        QVERIFY(!EanCheckDigit(shortCode));
        QCOMPARE(shortCode, QStringLiteral("123456789012"));
        // The letter stands in the twelfth place, the last that enters the sum. Bad characters
        // throw, while a short code only returns false.
        QString bad = QStringLiteral("12345678901X3");
        QVERIFY_THROWS_EXCEPTION(EConvertError, EanCheckDigit(bad));
    }

    void beep()
    {
        // Passes when both calls return; the sound itself is not checked.
        PlayBeep(0, 0);
        PlayBeep(440, 1);
    }

    void gridTexts()
    {
        // Grid texts are program-wide, so the defaults are set first to make the later change
        // visible whatever ran before.
        grid::SetDefaultGridTexts();
        QCOMPARE(grid::GridText(grid::GridTextId::OK), QStringLiteral("OK"));
        SetFarsiGridTexts();
        QCOMPARE(grid::GridText(grid::GridTextId::OK), QStringLiteral("تاييد"));
        QCOMPARE(grid::GridText(grid::GridTextId::NoData), QStringLiteral(".داده اي براي نمايش وجود ندارد"));
        // The trailing blank belongs to the text.
        QCOMPARE(grid::GridText(grid::GridTextId::Use), QStringLiteral("استفاده از "));
    }
};

QX_TEST_CLASS(TstSysUtils)
#include "tst_sysutils.moc"
