// The server INI's mode on every write, and the secrets stored for peers: enciphered with
// the installation's key that the server keeps and hands only for a right that uses them,
// so every workstation reads them; the older forms are still read where they can be.

#include "core/UMessages.h"
#include "core/UPropertis.h"
#include "core/UScramble.h"
#include "core/USecrets.h"
#include "core/UServerIni.h"
#include "core/USession.h"
#include "platform/db/Error.h"
#include "platform/db/Scripts.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestDb.h"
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

// A workstation of its own: its server INI (the settings of the installation it holds)
// is <dir>/wini.ini.
class Workstation {
    QByteArray oldDir_;
    bool hadDir_;

public:
    QTemporaryDir dir;
    Workstation() : oldDir_(qgetenv("QX_SYSCONF_DIR")), hadDir_(qEnvironmentVariableIsSet("QX_SYSCONF_DIR"))
    {
        QFile f(ini());
        if (f.open(QIODevice::WriteOnly))   // made with the umask: readable by all
            f.write("[Server]\nServerName=ACC-SRV\n");
        enter();
    }
    ~Workstation()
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
    std::unique_ptr<qxtest::CompanyWorld> world_;

    // The company world, made for the tests of the secrets (the settings dialog's test runs
    // without data modules).
    qxtest::CompanyWorld* world()
    {
        if (!world_)
            world_ = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("secrets"));
        return world_.get();
    }

private slots:
    void cleanupTestCase() { world_.reset(); }
    void cleanup()
    {
        QFile::remove(ServerIniPath());
        if (world_)
            world_->SignedOut();
    }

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

    // Two workstations of one installation, each with a server INI and settings of its own:
    // each reads what the other stored, and neither keeps a key.
    void twoWorkstationsReadEachOthersSecrets()
    {
        UsualUmask umask;
        qxtest::KeptSession keep;
        world()->SignedIn(QStringLiteral("5000"));
        const QString secret = QStringLiteral("pass word €-رمز ");
        Workstation a;
        const QString fromA = EncryptSecretForStorage(secret, kRightBankNew);
        QVERIFY(fromA.startsWith(QStringLiteral("SK2:")));
        QVERIFY(!fromA.contains(QStringLiteral("pass")));
        QCOMPARE(DecryptStoredSecret(fromA, kRightBankEdit), secret);   // blanks kept, any character
        const QString again = EncryptSecretForStorage(secret, kRightBankNew);
        QVERIFY(again != fromA);                                       // a nonce of its own
        QVERIFY(!OpenServerIni()->contains(QStringLiteral("Security/InstallationKey")));
        QCOMPARE(EncryptSecretForStorage(QString(), kRightBankNew), QString());
        QCOMPARE(DecryptStoredSecret(QString(), kRightBankNew), QString());

        Workstation b;
        QCOMPARE(DecryptStoredSecret(fromA, kRightBankNew), secret);
        const QString fromB = EncryptSecretForStorage(QStringLiteral("pin-77"), kRightBankEdit);
        a.enter();
        QCOMPARE(DecryptStoredSecret(fromB, kRightBankNew), QStringLiteral("pin-77"));
        QVERIFY(!OpenServerIni()->contains(QStringLiteral("Security/InstallationKey")));

        // An altered or malformed text is said to be unreadable, never read as empty.
        QString altered = fromA;
        altered[10] = altered[10] == u'0' ? u'1' : u'0';
        for (const QString& bad : {altered, fromA.left(fromA.size() - 1), QStringLiteral("SK2:00")}) {
            try {
                DecryptStoredSecret(bad, kRightBankNew);
                QFAIL(qPrintable(bad));
            } catch (const ESecretUnavailable& e) {
                QCOMPARE(e.Text(), kMsgSecretUnreadable);
            }
        }
    }

    // Texts enciphered with a computer's own former key open on that computer only; the
    // next save stores them with the installation's key, which every workstation reads.
    void formerTextsOpenOnTheirOwnComputer()
    {
        qxtest::KeptSession keep;
        world()->SignedIn(QStringLiteral("5000"));
        QByteArray former(32, '\x5a');
        former[0] = 1;
        const QString sk1 = QStringLiteral("SK1:") + SealSecret(QStringLiteral("old-pass"), former);
        Workstation a;
        {
            auto ini = OpenServerIniForWriting();
            ini->setValue(QStringLiteral("Security/InstallationKey"), QString::fromLatin1(former.toHex().toUpper()));
        }
        QCOMPARE(FormerInstallationKey(), former);
        QCOMPARE(DecryptStoredSecret(sk1, kRightBankNew), QStringLiteral("old-pass"));
        const QString resealed = SecretForStorage(QString(), sk1, kRightBankEdit);
        QVERIFY(resealed.startsWith(QStringLiteral("SK2:")));
        QCOMPARE(SecretForStorage(QString(), resealed, kRightBankEdit), resealed);   // kept as it is

        Workstation b;   // no former key
        QCOMPARE(DecryptStoredSecret(resealed, kRightBankNew), QStringLiteral("old-pass"));
        for (const auto& work : {std::function<void()>([&] { DecryptStoredSecret(sk1, kRightBankNew); }),
                                 std::function<void()>([&] { SecretForStorage(QString(), sk1, kRightBankEdit); })}) {
            try {
                work();
                QFAIL("a former text opened without its key");
            } catch (const ESecretUnavailable& e) {
                QCOMPARE(e.Text(), kMsgSecretUnreadable);
            }
        }
        // A typed password replaces it.
        QCOMPARE(DecryptStoredSecret(SecretForStorage(QStringLiteral("new-pass"), sk1, kRightBankEdit), kRightBankNew),
                 QStringLiteral("new-pass"));
    }

    // Texts stored before they were protected: the shipped AES format, or the password in
    // clear (a text of hexadecimal digits too, never read as an empty password).
    void olderTexts()
    {
        qxtest::KeptSession keep;
        world()->SignedIn(QStringLiteral("5000"));
        Workstation c;
        QCOMPARE(DecryptStoredSecret(EncryptTextAes(QStringLiteral("old-pass")), kRightBankNew), QStringLiteral("old-pass"));
        QCOMPARE(DecryptStoredSecret(QStringLiteral("plain pass"), kRightBankNew), QStringLiteral("plain pass"));
        QCOMPARE(DecryptStoredSecret(QStringLiteral("abcdef"), kRightBankNew), QStringLiteral("abcdef"));
        QVERIFY(SecretForStorage(QString(), QStringLiteral("plain pass"), kRightBankNew).startsWith(QStringLiteral("SK2:")));
    }

    // The server hands the key to a user's own login whose group holds a right that uses a
    // stored secret, and to nobody else.
    void theKeyIsHandedOnlyForARightThatUsesIt()
    {
        qxtest::KeptSession keep;
        world()->year(QStringLiteral("INSERT INTO GroupWorks (GW_Code, GW_Name) VALUES ('100', 'فروش') ON CONFLICT DO NOTHING;"
                               "DELETE FROM Group_Access WHERE GW_Code = '100';"
                               "INSERT INTO Group_Access (GW_Code, AC_Code) VALUES ('100', '201104');"
                               "INSERT INTO Users (User_code, User_famil, Gw_Code, User_Active) VALUES ('6000', 'فروشنده', '100', true) "
                               "ON CONFLICT (User_code) DO NOTHING"));
        const auto refused = [](const QString& right) {
            try {
                InstallationSecretKey(right);
                return false;
            } catch (const ESecretUnavailable& e) {
                return e.Text() == kMsgSecretRefused;
            }
        };
        // Nobody logged in: the installation login asks.
        QVERIFY(refused(kRightBankNew));
        try {
            world()->dbs.Master().ExecScalar(QStringLiteral("SELECT dbo.QX_SecretKey('201101')"));
            QFAIL("the installation login got the key");
        } catch (const db::Error& e) {
            QCOMPARE(e.SqlState(), QStringLiteral("42501"));
        }
        // A user without the right: nothing, neither through the function nor the table; a
        // right of his that uses no secret is no key either.
        world()->SignedIn(QStringLiteral("6000"));
        QVERIFY(refused(kRightBankNew));
        QVERIFY(refused(QStringLiteral("201104")));
        const auto own = world()->UserConnection(QStringLiteral("6000"), world()->dbs.MasterName());
        try {
            own->ExecScalar(QStringLiteral("SELECT Key_Bytes FROM dbo.InstallationKey"));
            QFAIL("a user read the key");
        } catch (const db::Error& e) {
            QCOMPARE(e.SqlState(), QStringLiteral("42501"));
        }
        // His group given the right: at his next login he has the key, and loses it at the
        // login after it is taken away.
        world()->year(QStringLiteral("INSERT INTO Group_Access (GW_Code, AC_Code) VALUES ('100', '201101')"));
        QVERIFY(refused(kRightBankNew));
        world()->SignedIn(QStringLiteral("6000"));
        const QByteArray key = InstallationSecretKey(kRightBankNew);
        QCOMPARE(key.size(), 32);
        QVERIFY(refused(kRightBankEdit));
        world()->SignedIn(QStringLiteral("5000"));
        QCOMPARE(InstallationSecretKey(kRightBankEdit), key);   // one key for the installation
        world()->year(QStringLiteral("DELETE FROM Group_Access WHERE GW_Code = '100' AND AC_Code = '201101'"));
        world()->SignedIn(QStringLiteral("6000"));
        QVERIFY(refused(kRightBankNew));
        world()->SignedOut();
    }

    // The passwords for peers the server keeps: whatever writes one stores its enciphered
    // form; the user whose group holds a right that sends it opens that one password, and
    // no other user, right or way of reading gets it.
    void peerPasswordsAreKeptAndOpenedByTheServer()
    {
        qxtest::KeptSession keep;
        world()->year(QStringLiteral(
            "INSERT INTO dbo.Options_SMS (R_ID, G_Pass) VALUES (1, 'gw-pass 1') ON CONFLICT (R_ID) DO UPDATE SET G_Pass = EXCLUDED.G_Pass;"
            "DELETE FROM branch.Br_Option; INSERT INTO branch.Br_Option (RID, BrCode, BrUser, BrPass) VALUES (1, 3, 'br', 'br-pass');"
            "DELETE FROM dbo.Guy_Draft;"
            "INSERT INTO dbo.Guy_Draft (GD_RID, G_Name, G_SugPass, RefKind) VALUES (71, 'درخواست', 'app-pass', 'APK');"
            "INSERT INTO GroupWorks (GW_Code, GW_Name) VALUES ('100', 'فروش'), ('101', 'انبار') ON CONFLICT DO NOTHING;"
            "DELETE FROM Group_Access WHERE GW_Code IN ('100', '101');"
            "INSERT INTO Group_Access (GW_Code, AC_Code) VALUES ('100', '6302'), ('101', '201104');"
            "INSERT INTO Users (User_code, User_famil, Gw_Code, User_Active) VALUES ('6000', 'پیامک', '100', true), "
            "('6001', 'انباردار', '101', true) ON CONFLICT (User_code) DO NOTHING"));
        // Stored enciphered, each in its own column's form: a stored text copied into another
        // column is not that column's, and is enciphered again there.
        for (const auto& [sql, clear] : {std::pair{"SELECT G_Pass FROM dbo.Options_SMS WHERE R_ID = 1", "gw-pass 1"},
                                         std::pair{"SELECT BrPass FROM branch.Br_Option WHERE RID = 1", "br-pass"},
                                         std::pair{"SELECT G_SugPass FROM dbo.Guy_Draft WHERE GD_RID = 71", "app-pass"}}) {
            const QString stored = world()->yearValue(QString::fromLatin1(sql)).toString();
            QVERIFY2(stored.startsWith(QStringLiteral("SK3:")) && !stored.contains(QString::fromLatin1(clear)), qPrintable(stored));
        }
        world()->year(QStringLiteral("UPDATE dbo.Guy_Draft SET G_SugPass = (SELECT G_Pass FROM dbo.Options_SMS WHERE R_ID = 1)"));
        const QString moved = world()->yearValue(QStringLiteral("SELECT G_SugPass FROM dbo.Guy_Draft WHERE GD_RID = 71")).toString();
        QVERIFY(moved != world()->yearValue(QStringLiteral("SELECT G_Pass FROM dbo.Options_SMS")).toString());
        world()->year(QStringLiteral("UPDATE dbo.Guy_Draft SET G_SugPass = 'app-pass'"));

        const auto open = [](db::Connection& c, const QString& right, const char* table, const char* column,
                             const QString& row) -> QString {
            try {
                return OpenPeerSecret(c, right, QString::fromLatin1(table), QString::fromLatin1(column), row);
            } catch (const ESecretUnavailable& e) {
                return e.Text() == kMsgSecretRefused ? QStringLiteral("refused") : QStringLiteral("unreadable");
            }
        };
        const auto sms = world()->UserConnection(QStringLiteral("6000"));
        QCOMPARE(open(*sms, kRightSendSms, "dbo.Options_SMS", "G_Pass", QStringLiteral("1")), QStringLiteral("gw-pass 1"));
        // His right opens that column and no other; a right he lacks opens nothing.
        QCOMPARE(open(*sms, kRightSendSms, "dbo.Guy_Draft", "G_SugPass", QStringLiteral("71")), QStringLiteral("refused"));
        QCOMPARE(open(*sms, kRightSendSms, "dbo.Users", "User_Pass", QStringLiteral("5000")), QStringLiteral("refused"));
        QCOMPARE(open(*sms, QStringLiteral("970401"), "dbo.Guy_Draft", "G_SugPass", QStringLiteral("71")), QStringLiteral("refused"));
        const auto keeper = world()->UserConnection(QStringLiteral("6001"));
        QCOMPARE(open(*keeper, kRightSendSms, "dbo.Options_SMS", "G_Pass", QStringLiteral("1")), QStringLiteral("refused"));
        QCOMPARE(open(*keeper, QStringLiteral("201104"), "dbo.Options_SMS", "G_Pass", QStringLiteral("1")), QStringLiteral("refused"));
        // The administrator's group holds every right: the branch's and the request's open.
        const auto admin = world()->UserConnection(QStringLiteral("5000"));
        QCOMPARE(open(*admin, QStringLiteral("1302"), "branch.Br_Option", "BrPass", QStringLiteral("1")), QStringLiteral("br-pass"));
        QCOMPARE(open(*admin, QStringLiteral("970401"), "dbo.Guy_Draft", "G_SugPass", QStringLiteral("71")), QStringLiteral("app-pass"));
        QCOMPARE(open(*admin, QStringLiteral("970401"), "dbo.Guy_Draft", "G_SugPass", QStringLiteral("72")), QString());
        // No user's login reads a stored text, the key or the inner routines, not even his
        // who may open it; nor may he write one for another to open.
        for (const char* sql : {"SELECT G_Pass FROM dbo.Options_SMS", "SELECT * FROM dbo.Options_SMS",
                                "SELECT BrPass FROM branch.Br_Option", "SELECT G_SugPass FROM dbo.Guy_Draft",
                                "SELECT Key_Bytes FROM dbo.SecretKey", "SELECT dbo._SecretPassphrase('dbo.options_sms', 'g_pass')",
                                "SELECT dbo._OpenSealed('dbo.options_sms', 'g_pass', 'SK3:00')",
                                "SELECT dbo.QX_KeepInstallationKey(public.gen_random_bytes(32))",
                                "UPDATE dbo.Options_SMS SET G_Pass = 'mine'"}) {
            for (db::Connection* c : {sms.get(), keeper.get()}) {
                try {
                    c->ExecScalar(QString::fromLatin1(sql));
                    QFAIL(sql);
                } catch (const db::Error& e) {
                    QVERIFY2(e.SqlState() == u"42501", sql);
                }
            }
        }
        // A text of another installation (another key) is refused, never given back empty.
        world()->year(QStringLiteral("UPDATE dbo.SecretKey SET Key_Bytes = public.gen_random_bytes(32)"));
        QCOMPARE(open(*sms, kRightSendSms, "dbo.Options_SMS", "G_Pass", QStringLiteral("1")), QStringLiteral("unreadable"));
        // A database without the key writes no password: it refuses rather than keep it in
        // clear. The installation's key put back (as an upgrade does), what was kept in clear
        // before is enciphered, and every password opens again.
        world()->year(QStringLiteral("DELETE FROM dbo.SecretKey"));
        try {
            world()->year(QStringLiteral("UPDATE dbo.Options_SMS SET G_Pass = 'gw-pass 2'"));
            QFAIL("a password was written without the key");
        } catch (const db::Error& e) {
            QCOMPARE(e.SqlState(), QStringLiteral("55000"));
        }
        world()->year(QStringLiteral("ALTER TABLE dbo.Options_SMS DISABLE TRIGGER USER; UPDATE dbo.Options_SMS SET G_Pass = 'gw-old';"
                                     "ALTER TABLE dbo.Options_SMS ENABLE TRIGGER USER"));
        QCOMPARE(open(*sms, kRightSendSms, "dbo.Options_SMS", "G_Pass", QStringLiteral("1")), QStringLiteral("gw-old"));
        db::Connection co;
        qxtest::Configure(co, world()->yearDb);
        co.Connect();
        db::KeepInstallationKey(world()->dbs.Master(), co);
        QCOMPARE(world()->yearValue(QStringLiteral("SELECT encode(Key_Bytes, 'hex') FROM dbo.SecretKey")).toString(),
                 world()->dbs.Master().ExecScalar(QStringLiteral("SELECT encode(Key_Bytes, 'hex') FROM dbo.InstallationKey")).toString());
        QVERIFY(world()->yearValue(QStringLiteral("SELECT G_Pass FROM dbo.Options_SMS")).toString().startsWith(u"SK3:"));
        QCOMPARE(open(*sms, kRightSendSms, "dbo.Options_SMS", "G_Pass", QStringLiteral("1")), QStringLiteral("gw-old"));
        QCOMPARE(open(*admin, QStringLiteral("202001"), "dbo.Guy_Draft", "G_SugPass", QStringLiteral("71")), QStringLiteral("app-pass"));
        // A database that kept another key (the master database made anew): what that key
        // opens is enciphered again under the installation's.
        world()->year(QStringLiteral("UPDATE dbo.SecretKey SET Key_Bytes = public.gen_random_bytes(32);"
                                     "UPDATE dbo.Options_SMS SET G_Pass = 'gw-pass 3'"));
        db::KeepInstallationKey(world()->dbs.Master(), co);
        QCOMPARE(open(*sms, kRightSendSms, "dbo.Options_SMS", "G_Pass", QStringLiteral("1")), QStringLiteral("gw-pass 3"));
        QCOMPARE(open(*admin, QStringLiteral("202001"), "dbo.Guy_Draft", "G_SugPass", QStringLiteral("71")), QStringLiteral("app-pass"));
    }
};

QX_TEST_CLASS(TstSecrets)
#include "tst_secrets.moc"
