// The server settings dialog: the connection test's lines and the settings it writes.

#include "core/UMessages.h"
#include "core/UPropertis.h"
#include "core/UServerIni.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QFile>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QTcpServer>
#include <QTest>

namespace {
QStringList lines(QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}
} // namespace

// Each test starts without a server settings file: the form, the Save path and the assertions all
// work on the one at ServerIniPath(), so what one test writes must not reach the next.
class TstPropertis : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this after each test function, a failed one included. If the file was never
    // written, remove() just returns false, which is ignored.
    void cleanup() { QFile::remove(ServerIniPath()); }

    void connectionTest()
    {
        // With no port given, the system picks a free one. Both servers listen at the same time,
        // so their ports differ.
        QTcpServer listening;
        QVERIFY(listening.listen(QHostAddress::LocalHost));
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        // The port has to be read before close(), because serverPort() is 0 once the server stops
        // listening.
        const int closedPort = closed.serverPort();
        closed.close();

        qxtest::DialogScript script;
        TFPropertis f;
        // The address is zero-padded on purpose. The open port further down is only found if this
        // form reaches the loopback listener at 127.0.0.1.
        f.Cx_IP->setText(QStringLiteral("127.000.000.001"));
        // A reachable address whose port is closed: no question.
        f.Cx_Port->setText(QString::number(closedPort));
        f.B_TestClick();
        QStringList got = lines(f.CxResualt);
        // The port's result is the bottom line whether or not a ping line stands above it, so
        // last() holds on machines with and without ICMP.
        QCOMPARE(got.last(), QStringLiteral("TelNet Is Not Ok"));
        // ICMP is tried where the machine allows it; then its line comes first.
        QVERIFY(got.size() == 1 || got.first() == u"Ping IS Ok");
        QVERIFY(script.ShownDialogs().isEmpty());

        // An open port: the question, answered No, writes nothing.
        f.Cx_Port->setText(QString::number(listening.serverPort()));
        // The answer is queued before the click, because the question comes up while B_TestClick()
        // is still running.
        script.Answer(mrNo);
        f.B_TestClick();
        QCOMPARE(lines(f.CxResualt).last(), QStringLiteral("Telnet Is Ok"));
        // Comparing the whole list also proves that the question was asked once and that nothing
        // else was shown.
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("اتصال بدرستی برقرار شد. آیا مایل به ذخیره اطلاعات سرور در فایل Wini هستید؟")});
        QVERIFY(!QFile::exists(ServerIniPath()));
    }

    void savingNeedsAServerName()
    {
        qxtest::DialogScript script;
        TFPropertis f;
        // Blanks alone have to count as no name.
        f.Cx_ServerName->setText(QStringLiteral("   "));
        script.Answer(mrClose);
        f.Save();
        QCOMPARE(script.LastText(), QStringLiteral("نام سرور را وارد نماييد"));
        QVERIFY(!QFile::exists(ServerIniPath()));

        // A port that is not one is refused too.
        f.Cx_ServerName->setText(QStringLiteral(" ACC-SRV\\VOSK_PG "));
        // Port numbers end at 65535, so 70000 is a readable number and still has to be refused,
        // with nothing written.
        f.Cx_Port->setText(QStringLiteral("70000"));
        script.Answer(mrClose);
        f.Save();
        QCOMPARE(script.LastText(), QStringLiteral("'70000' is not a valid integer value"));
        QVERIFY(!QFile::exists(ServerIniPath()));

        // The save button writes without a connection test.
        f.Cx_Port->setText(QStringLiteral(" 15433"));
        // The name set above and this port carry outer blanks. Both are stored trimmed: " 15433"
        // becomes "15433".
        script.Answer(mrClose);
        f.B_Save->click();
        QCOMPARE(script.LastText(), QStringLiteral("عملیات بدرستی انجام شد."));
        auto ini = OpenServerIni();
        QCOMPARE(ini->value(QStringLiteral("Server/ServerName")).toString(), QStringLiteral("ACC-SRV\\VOSK_PG"));
        QCOMPARE(ini->value(QStringLiteral("Server/ServerKind")).toString(), PgServerKind);
        QCOMPARE(ini->value(QStringLiteral("Server/Authentication")).toString(), QStringLiteral("auServer"));
        QCOMPARE(ini->value(QStringLiteral("Server/ServerPort")).toString(), QStringLiteral("15433"));
    }

    void showsTheServerInUse()
    {
        {
            // The inner scope drops the writer before the form is built, so the form starts from
            // finished settings.
            auto ini = OpenServerIniForWriting();
            ini->setValue(QStringLiteral("Server/ServerName"), QStringLiteral("DB-HOST"));
            ini->setValue(QStringLiteral("Server/ServerPort"), QStringLiteral("25432"));
        }
        TFPropertis f;
        QCOMPARE(f.Cx_ServerName->text(), QStringLiteral("DB-HOST"));
        QCOMPARE(f.Cx_Port->text(), QStringLiteral("25432"));
        // No ServerKind was written above, so this is what the form shows when the key is absent.
        QCOMPARE(f.Cx_SqlVer->currentText(), PgServerKind);
        // Values handed to ShowServer() replace those read at construction: port 25432 gives way
        // to 15432.
        f.ShowServer(QStringLiteral("ACC\\VOSK_PG"), QStringLiteral("PG15"), QStringLiteral("15432"));
        QCOMPARE(f.Cx_Port->text(), QStringLiteral("15432"));
    }

    void internetProbeFailsQuickly()
    {
        // A local port that was just released gives a refused connection without depending on the
        // machine's network.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const int port = closed.serverPort();
        closed.close();
        QVERIFY(!TFPropertis::InternetReachable(QStringLiteral("127.0.0.1"), port, 2000));
        // The name differs from machine to machine, so it is only checked for not being empty.
        QVERIFY(!TFPropertis::WindowsVersionName().isEmpty());
    }
};

QX_TEST_CLASS(TstPropertis)
#include "tst_propertis.moc"
