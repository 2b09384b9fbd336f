// The server INI's mode on every write, and the installation key: made once per
// installation, kept owner-only, and the secrets stored with it.

#include "core/UMessages.h"
#include "core/UPropertis.h"
#include "core/UScramble.h"
#include "core/UServerIni.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// The file's permission bits, -1 when it is missing.
int modeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// A usual umask for the whole test: a file made without care would be readable by all.
class UsualUmask {
    mode_t old_;

public:
    UsualUmask() : old_(::umask(0022)) {}
    ~UsualUmask() { ::umask(old_); }
};

// An installation of its own: its server INI is <dir>/wini.ini.
class Installation {
    QByteArray oldDir_;
    bool hadDir_;

public:
    QTemporaryDir dir;
    Installation() : oldDir_(qgetenv("QX_SYSCONF_DIR")), hadDir_(qEnvironmentVariableIsSet("QX_SYSCONF_DIR"))
    {
        QFile f(ini());
        if (f.open(QIODevice::WriteOnly))   // made with the umask: readable by all
            f.write("[Server]\nServerName=ACC-SRV\n");
        enter();
    }
    ~Installation()
    {
        if (hadDir_)
            qputenv("QX_SYSCONF_DIR", oldDir_);
        else
            qunsetenv("QX_SYSCONF_DIR");
    }
    void enter() const { qputenv("QX_SYSCONF_DIR", QFile::encodeName(dir.path())); }
    QString ini() const { return dir.filePath(QStringLiteral("wini.ini")); }
};

} // namespace

class TstSecrets : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { QFile::remove(ServerIniPath()); }

    // The first write makes the file owner-only, and every later write, the settings
    // dialog's among them, leaves it so (a file widened meanwhile is narrowed again).
    void serverIniIsOwnerOnlyOnEveryWrite()
    {
        UsualUmask umask;
        const QString path = ServerIniPath();
        QFile::remove(path);
        {
            auto ini = OpenServerIniForWriting();
            ini->setValue(QStringLiteral("Server/Password"), QStringLiteral("p-1"));
            ini->sync();
            QCOMPARE(ini->status(), QSettings::NoError);
        }
        QCOMPARE(modeOf(path), 0600);

        qxtest::DialogScript script;
        TFPropertis f;
        f.Cx_ServerName->setText(QStringLiteral("ACC-SRV\\VOSK_PG"));
        script.Answer(mrClose);
        f.Save();
        QCOMPARE(script.LastText(), QStringLiteral("عملیات بدرستی انجام شد."));
        QCOMPARE(modeOf(path), 0600);

        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        f.Cx_ServerName->setText(QStringLiteral("ACC-SRV2\\VOSK_PG"));
        script.Answer(mrClose);
        f.Save();
        QCOMPARE(modeOf(path), 0600);
        auto ini = OpenServerIni();
        QCOMPARE(ini->value(QStringLiteral("Server/ServerName")).toString(), QStringLiteral("ACC-SRV2\\VOSK_PG"));
        QCOMPARE(ini->value(QStringLiteral("Server/Password")).toString(), QStringLiteral("p-1"));

        // The dialog's first write, on no file at all.
        QFile::remove(path);
        script.Answer(mrClose);
        f.Save();
        QCOMPARE(modeOf(path), 0600);
    }

    // Each installation makes a key of its own on first use and keeps it; a secret stored
    // by one is read back there and refused by the other.
    void secretsAreStoredWithTheInstallationsOwnKey()
    {
        UsualUmask umask;
        const QString secret = QStringLiteral("pass word €-رمز ");
        Installation a;
        QVERIFY(InstallationKey(false).isEmpty());
        const QString fromA = EncryptSecretForStorage(secret);
        const QByteArray keyA = InstallationKey(false);
        QCOMPARE(keyA.size(), 32);
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{64}$"))
                    .match(OpenServerIni()->value(QStringLiteral("Security/InstallationKey")).toString())
                    .hasMatch());
        QCOMPARE(modeOf(a.ini()), 0600);   // the file was readable by all before
        QCOMPARE(OpenServerIni()->value(QStringLiteral("Server/ServerName")).toString(), QStringLiteral("ACC-SRV"));
        QVERIFY(fromA.startsWith(QStringLiteral("SK1:")));
        QVERIFY(!fromA.contains(QStringLiteral("pass")));
        QCOMPARE(DecryptStoredSecret(fromA), secret);   // blanks kept, any character
        const QString again = EncryptSecretForStorage(secret);
        QVERIFY(again != fromA);                        // a nonce of its own
        QCOMPARE(DecryptStoredSecret(again), secret);
        QCOMPARE(InstallationKey(true), keyA);          // made once
        QCOMPARE(EncryptSecretForStorage(QString()), QString());
        QCOMPARE(DecryptStoredSecret(QString()), QString());

        Installation b;
        const QString fromB = EncryptSecretForStorage(secret);
        QVERIFY(InstallationKey(false) != keyA);
        QVERIFY(fromB != fromA);
        QCOMPARE(DecryptStoredSecret(fromB), secret);
        QVERIFY_THROWS_EXCEPTION(EAesError, DecryptStoredSecret(fromA));

        // Back in the first installation: its own texts only, and none altered.
        a.enter();
        QCOMPARE(DecryptStoredSecret(fromA), secret);
        QVERIFY_THROWS_EXCEPTION(EAesError, DecryptStoredSecret(fromB));
        QString altered = fromA;
        altered[10] = altered[10] == u'0' ? u'1' : u'0';
        QVERIFY_THROWS_EXCEPTION(EAesError, DecryptStoredSecret(altered));
        QVERIFY_THROWS_EXCEPTION(EAesError, DecryptStoredSecret(fromA.left(fromA.size() - 1)));
        QVERIFY_THROWS_EXCEPTION(EAesError, DecryptStoredSecret(QStringLiteral("SK1:00")));
    }

    // Texts stored before the installation had a key are read with the built-in text
    // password; reading makes no key, and a key's text without a key is refused.
    void olderTextsAndMissingKeys()
    {
        Installation c;
        QCOMPARE(DecryptStoredSecret(EncryptTextAes(QStringLiteral("old-pass"))), QStringLiteral("old-pass"));
        QVERIFY_THROWS_EXCEPTION(EAesError, DecryptStoredSecret(QStringLiteral("SK1:") + QString(64, u'A')));
        QVERIFY(InstallationKey(false).isEmpty());
        QVERIFY(!OpenServerIni()->contains(QStringLiteral("Security/InstallationKey")));

        // A key that cannot be kept is refused rather than used for secrets nobody could read.
        QVERIFY(QFile::remove(c.ini()));
        QVERIFY(QDir(c.dir.path()).mkdir(QStringLiteral("wini.ini")));
        QVERIFY_THROWS_EXCEPTION(EAesError, EncryptSecretForStorage(QStringLiteral("x")));
    }
};

QX_TEST_CLASS(TstSecrets)
#include "tst_secrets.moc"
