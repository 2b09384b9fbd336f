// The sound player on a sound output of our own: a PulseAudio server with a null sink,
// started on a private socket before anything in this binary touches Qt Multimedia. A
// sound plays to its end there; files that cannot be played are refused or reported.
// (Without any sound output the player is never made: the shell's reminder test runs so.)

#include "platform/media/SoundPlayer.h"
#include "tests/support/TestMain.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// A short 440 Hz tone as 16-bit mono PCM at 8 kHz in a RIFF/WAVE file.
bool writeTone(const QString& path, int msecs)
{
    const quint32 rate = 8000, samples = rate * quint32(msecs) / 1000, data = samples * 2;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream s(&f);
    s.setByteOrder(QDataStream::LittleEndian);
    s.writeRawData("RIFF", 4);
    s << quint32(36 + data);
    s.writeRawData("WAVEfmt ", 8);
    s << quint32(16) << quint16(1) << quint16(1) << rate << rate * 2 << quint16(2) << quint16(16);
    s.writeRawData("data", 4);
    s << data;
    for (quint32 i = 0; i < samples; ++i)
        s << qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
    return s.status() == QDataStream::Ok;
}

} // namespace

class TstSoundPlayer : public QObject {
    Q_OBJECT
    // A name without blanks: it goes into the server's module arguments.
    QTemporaryDir dir{QDir::tempPath() + QStringLiteral("/qx-sound-XXXXXX")};
    QProcess pulse;

    QString file(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        const QString exe = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        QVERIFY2(!exe.isEmpty(), "pulseaudio is not installed (scripts/setup installs it)");
        const QString runtime = file("run"), socket = file("run/native");
        QVERIFY(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), file("config"));
        pulse.setProcessEnvironment(env);
        pulse.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        pulse.start(exe, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                          QStringLiteral("--use-pid-file=no"), QStringLiteral("--log-level=error"),
                          QStringLiteral("--disable-shm=yes"),
                          QStringLiteral("--load=module-null-sink sink_name=qx_null"),
                          QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
        QVERIFY(pulse.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 10000);
        qputenv("PULSE_SERVER", ("unix:" + socket).toLocal8Bit());
        QVERIFY2(media::SoundPlayer::HasOutput(), "the null sink is not offered as a sound output");
    }
    void cleanupTestCase()
    {
        pulse.terminate();
        if (!pulse.waitForFinished(5000))
            pulse.kill();
    }

    void playsToTheEnd()
    {
        QVERIFY(writeTone(file("tone.wav"), 300));
        media::SoundPlayer p;
        QSignalSpy finished(&p, &media::SoundPlayer::Finished);
        QVERIFY(p.Play(file("tone.wav")));
        QVERIFY(finished.wait(10000));
        QCOMPARE(p.LastError(), QString());
        QVERIFY(!p.Playing());
        // A second sound on the same player, cut short by a third.
        QVERIFY(writeTone(file("long.wav"), 5000));
        QVERIFY(p.Play(file("long.wav")));
        QTRY_VERIFY_WITH_TIMEOUT(p.Playing(), 5000);
        QVERIFY(p.Play(file("tone.wav")));
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.count(), 2);
        QCOMPARE(p.FileName(), file("tone.wav"));
    }

    void refusedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no name") << QString();
        QTest::newRow("missing") << "missing.wav";
        QTest::newRow("a folder") << "run";
    }
    void refusedFiles()
    {
        QFETCH(QString, name);
        media::SoundPlayer p;
        QVERIFY(!p.Play(name.isEmpty() ? name : dir.filePath(name)));
        QVERIFY(!p.Playing());
    }

    void notASoundIsReported()
    {
        QFile f(file("text.wav"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is not a sound\n");
        f.close();
        media::SoundPlayer p;
        QSignalSpy finished(&p, &media::SoundPlayer::Finished);
        QVERIFY(!p.Play(f.fileName()));
        QVERIFY(!p.LastError().isEmpty());
        QVERIFY(!p.Playing());
        QCOMPARE(finished.count(), 0);
        // The same player still plays a sound afterwards.
        QVERIFY(writeTone(file("after.wav"), 200));
        QVERIFY(p.Play(file("after.wav")));
        QVERIFY(finished.wait(10000));
        QCOMPARE(p.LastError(), QString());
    }
};

QX_TEST_CLASS(TstSoundPlayer)
#include "tst_soundplayer.moc"
