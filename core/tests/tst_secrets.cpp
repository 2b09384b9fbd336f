// The server INI's mode on every write, and the passwords stored for peers: enciphered and
// opened by the server with the installation's key, which no session is handed, one right
// its own columns; the older forms are still read where they can be.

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

    // The passwords the screens type: the server makes their stored form for a right that
    // writes the column and opens one for a right that opens it, each right its own columns
    // and no other; no session is handed the installation's key, and a workstation holds
    // nothing that opens them.
    void typedPasswordsAreSealedAndOpenedOneRightAtATime()
    {
        qxtest::KeptSession keep;
        world()->year(QStringLiteral(
            "INSERT INTO GroupWorks (GW_Code, GW_Name) VALUES ('100', 'فروش'), ('101', 'خزانه') ON CONFLICT DO NOTHING;"
            "DELETE FROM Group_Access WHERE GW_Code IN ('100', '101');"
            "INSERT INTO Group_Access (GW_Code, AC_Code) VALUES ('100', '201002'), ('101', '201102'), ('101', '301301');"
            "INSERT INTO Users (User_code, User_famil, Gw_Code, User_Active) VALUES ('6000', 'فروشنده', '100', true), "
            "('6001', 'خزانه دار', '101', true) ON CONFLICT (User_code) DO UPDATE SET Gw_Code = EXCLUDED.Gw_Code, User_Active = true;"
            "INSERT INTO dbo.Bank (B_Code, B_Name) VALUES ('9901', 'بانک آزمون') ON CONFLICT DO NOTHING;"
            "DELETE FROM dbo.Bank_EPayment WHERE B_Code = '9901'; DELETE FROM dbo.Bank_Terminal WHERE B_Code = '9901';"
            "INSERT INTO dbo.Bank_EPayment (RowID, B_Code, PayLinkID, Pass) OVERRIDING SYSTEM VALUE VALUES (9901, '9901', 'g1', 'gw-pass');"
            "INSERT INTO dbo.Bank_Terminal (RowID, B_Code, TID, TPass) OVERRIDING SYSTEM VALUE VALUES (9901, '9901', 't1', 'pos-pass');"
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, G_RFIDPass, LoyaltySitePass) VALUES ('99001', 'مشتري', 'card-pass', 'site-pass') "
            "ON CONFLICT (Guy_Code) DO UPDATE SET G_RFIDPass = 'card-pass', LoyaltySitePass = 'site-pass'"));
        // Whatever writes them, they are stored in the server's form.
        for (const char* sql : {"SELECT Pass FROM dbo.Bank_EPayment WHERE RowID = 9901",
                                "SELECT TPass FROM dbo.Bank_Terminal WHERE RowID = 9901",
                                "SELECT G_RFIDPass FROM dbo.Guys WHERE Guy_Code = '99001'",
                                "SELECT LoyaltySitePass FROM dbo.Guys WHERE Guy_Code = '99001'"}) {
            const QString stored = world()->yearValue(QString::fromLatin1(sql)).toString();
            QVERIFY2(stored.startsWith(QStringLiteral("SK3:")) && !stored.contains(QStringLiteral("pass")), sql);
        }
        const auto seller = world()->UserConnection(QStringLiteral("6000"));
        const auto cashier = world()->UserConnection(QStringLiteral("6001"));
        const auto answer = [](const std::function<QString()>& work) -> QString {
            try {
                return work();
            } catch (const ESecretUnavailable& e) {
                return e.Text() == kMsgSecretRefused ? QStringLiteral("refused") : QStringLiteral("unreadable");
            }
        };
        struct Case {
            db::Connection* who;
            const char *right, *table, *column, *row;
            bool seal;
            const char* expected;   // the clear text opened, "sealed", "refused"
        };
        const Case cases[] = {
            // The change party right writes and opens the party's card and site passwords.
            {seller.get(), "201002", "dbo.Guys", "G_RFIDPass", "99001", false, "card-pass"},
            {seller.get(), "201002", "dbo.Guys", "LoyaltySitePass", "99001", false, "site-pass"},
            {seller.get(), "201002", "dbo.Guys", "G_RFIDPass", "99001", true, "sealed"},
            // ... and nothing of the bank's, nor a right he lacks.
            {seller.get(), "201002", "dbo.Bank_EPayment", "Pass", "9901", false, "refused"},
            {seller.get(), "201002", "dbo.Bank_EPayment", "Pass", "9901", true, "refused"},
            {seller.get(), "301301", "dbo.Bank_EPayment", "Pass", "9901", false, "refused"},
            {seller.get(), "201102", "dbo.Bank_Terminal", "TPass", "9901", true, "refused"},
            // The change bank right writes the gateway and terminal passwords, never opens
            // them (the dialog never shows them); the debtors' list opens the gateway's only.
            {cashier.get(), "201102", "dbo.Bank_EPayment", "Pass", "9901", true, "sealed"},
            {cashier.get(), "201102", "dbo.Bank_Terminal", "TPass", "9901", true, "sealed"},
            {cashier.get(), "201102", "dbo.Bank_EPayment", "Pass", "9901", false, "refused"},
            {cashier.get(), "301301", "dbo.Bank_EPayment", "Pass", "9901", false, "gw-pass"},
            {cashier.get(), "301301", "dbo.Bank_EPayment", "Pass", "9901", true, "refused"},
            {cashier.get(), "301301", "dbo.Bank_Terminal", "TPass", "9901", false, "refused"},
            {cashier.get(), "201102", "dbo.Guys", "G_RFIDPass", "99001", true, "refused"},
            {cashier.get(), "201102", "dbo.Options_SMS", "G_Pass", "1", true, "refused"},
            {cashier.get(), "201002", "dbo.Guys", "G_RFIDPass", "99001", false, "refused"},
        };
        for (const Case& k : cases) {
            const QString right = QString::fromLatin1(k.right), table = QString::fromLatin1(k.table),
                          column = QString::fromLatin1(k.column), row = QString::fromLatin1(k.row);
            const QString got = answer([&] {
                if (!k.seal)
                    return OpenPeerSecret(*k.who, right, table, column, row);
                const QString stored = SealPeerSecret(*k.who, right, table, column, row, QStringLiteral("typed €-رمز "));
                return stored.startsWith(QStringLiteral("SK3:")) && !stored.contains(QStringLiteral("typed"))
                           ? QStringLiteral("sealed")
                           : stored;
            });
            QVERIFY2(got == QString::fromUtf8(k.expected),
                     qPrintable(QStringLiteral("%1 %2.%3 seal %4: %5").arg(right, table, column).arg(k.seal).arg(got)));
        }
        // What the server made is what the procedures store and what the senders open.
        const QString typed = QStringLiteral("new gw-pass €");
        const QString stored = SealPeerSecret(*cashier, kRightBankEdit, QStringLiteral("dbo.Bank_EPayment"), QStringLiteral("Pass"),
                                              QStringLiteral("9901"), typed);
        QVERIFY(stored != SealPeerSecret(*cashier, kRightBankEdit, QStringLiteral("dbo.Bank_EPayment"), QStringLiteral("Pass"),
                                         QStringLiteral("9901"), typed));   // another each time
        world()->year(QStringLiteral("UPDATE dbo.Bank_EPayment SET Pass = '%1' WHERE RowID = 9901").arg(stored));
        QCOMPARE(world()->yearValue(QStringLiteral("SELECT Pass FROM dbo.Bank_EPayment WHERE RowID = 9901")).toString(), stored);
        QCOMPARE(OpenPeerSecret(*cashier, QStringLiteral("301301"), QStringLiteral("dbo.Bank_EPayment"), QStringLiteral("Pass"),
                                QStringLiteral("9901")),
                 typed);
        // A stored text made for one column opens in no other.
        world()->year(QStringLiteral("UPDATE dbo.Guys SET G_RFIDPass = '%1' WHERE Guy_Code = '99001'").arg(stored));
        QCOMPARE(OpenPeerSecret(*seller, QStringLiteral("201002"), QStringLiteral("dbo.Guys"), QStringLiteral("G_RFIDPass"),
                                QStringLiteral("99001")),
                 stored);
        // Nothing typed: the row's stored text as it is; an empty password stays empty.
        QCOMPARE(cashier->ExecScalar(QStringLiteral("SELECT dbo.SealSecret('201102', 'dbo.Bank_EPayment', 'Pass', '9901', NULL)")).toString(),
                 stored);
        QCOMPARE(SealPeerSecret(*cashier, kRightBankEdit, QStringLiteral("dbo.Bank_EPayment"), QStringLiteral("Pass"), {}, {}), QString());
        // A user deactivated meanwhile seals and opens nothing on the connection he holds.
        world()->year(QStringLiteral("UPDATE Users SET User_Active = false WHERE User_code = '6001'"));
        QCOMPARE(answer([&] {
                     return OpenPeerSecret(*cashier, QStringLiteral("301301"), QStringLiteral("dbo.Bank_EPayment"),
                                           QStringLiteral("Pass"), QStringLiteral("9901"));
                 }),
                 QStringLiteral("refused"));
        QCOMPARE(answer([&] {
                     return SealPeerSecret(*cashier, kRightBankEdit, QStringLiteral("dbo.Bank_EPayment"), QStringLiteral("Pass"),
                                           QStringLiteral("9901"), typed);
                 }),
                 QStringLiteral("refused"));
        world()->year(QStringLiteral("UPDATE Users SET User_Active = true WHERE User_code = '6001'"));

        // No session receives the installation's key: the master database hands it to nobody
        // (no function there reads it), and no user reads it in either database.
        QCOMPARE(world()->dbs.Master()
                     .ExecScalar(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                                "WHERE n.nspname = 'dbo' AND p.prosrc ILIKE '%installationkey%'"))
                     .toInt(),
                 0);
        const auto ownMaster = world()->UserConnection(QStringLiteral("6001"), world()->dbs.MasterName());
        for (const auto& [c, sql] : {std::pair{ownMaster.get(), "SELECT Key_Bytes FROM dbo.InstallationKey"},
                                     std::pair{&world()->dbs.Master(), "SELECT dbo.QX_SecretKey('201102')"},
                                     std::pair{cashier.get(), "SELECT Key_Bytes FROM dbo.SecretKey"},
                                     std::pair{cashier.get(), "SELECT dbo._SealSecret('dbo.bank_epayment', 'pass', 'x')"}}) {
            try {
                c->ExecScalar(QString::fromLatin1(sql));
                QFAIL(sql);
            } catch (const db::Error& e) {
                QVERIFY2(e.SqlState() == u"42501" || e.SqlState() == u"42883", sql);
            }
        }
        world()->year(QStringLiteral("DELETE FROM dbo.Bank_EPayment WHERE B_Code = '9901'; DELETE FROM dbo.Bank_Terminal WHERE B_Code = '9901';"
                                     "DELETE FROM dbo.Guys WHERE Guy_Code = '99001'"));
    }

    // Texts enciphered with a computer's own former key open on that computer only; the
    // next save has the server store them in its form, which every workstation's user with
    // the right opens. Texts stored before they were protected (the shipped AES format, or
    // the password in clear, hexadecimal digits too) are read as such; a text of the former
    // installation-key form no longer opens on a workstation.
    void olderTextsAreStoredAgainByTheServer()
    {
        qxtest::KeptSession keep;
        world()->year(QStringLiteral(
            "INSERT INTO dbo.Bank (B_Code, B_Name) VALUES ('9901', 'بانک آزمون') ON CONFLICT DO NOTHING;"
            "DELETE FROM dbo.Bank_EPayment WHERE B_Code = '9901';"
            "INSERT INTO dbo.Bank_EPayment (RowID, B_Code, PayLinkID) OVERRIDING SYSTEM VALUE VALUES (9901, '9901', 'g1')"));
        const auto admin = world()->UserConnection(QStringLiteral("5000"));
        const auto storeAgain = [&](const QString& stored) {
            return SecretForStorage(*admin, kRightBankEdit, QStringLiteral("dbo.Bank_EPayment"), QStringLiteral("Pass"),
                                    QStringLiteral("9901"), QString(), stored);
        };
        const auto opened = [&](const QString& stored) {
            world()->year(QStringLiteral("UPDATE dbo.Bank_EPayment SET Pass = '%1' WHERE RowID = 9901").arg(stored));
            return OpenPeerSecret(*admin, QStringLiteral("301301"), QStringLiteral("dbo.Bank_EPayment"), QStringLiteral("Pass"),
                                  QStringLiteral("9901"));
        };
        const auto unreadable = [](const std::function<void()>& work) {
            try {
                work();
                return false;
            } catch (const ESecretUnavailable& e) {
                return e.Text() == kMsgSecretUnreadable;
            }
        };
        QByteArray former(32, '\x5a');
        former[0] = 1;
        const QString sk1 = QStringLiteral("SK1:") + SealSecret(QStringLiteral("old-pass"), former);
        Workstation a;
        {
            auto ini = OpenServerIniForWriting();
            ini->setValue(QStringLiteral("Security/InstallationKey"), QString::fromLatin1(former.toHex().toUpper()));
        }
        QCOMPARE(FormerInstallationKey(), former);
        QCOMPARE(OpenWorkstationSecret(sk1), QStringLiteral("old-pass"));
        const QString resealed = storeAgain(sk1);
        QVERIFY(resealed.startsWith(QStringLiteral("SK3:")));
        QCOMPARE(storeAgain(resealed), resealed);   // kept as it is
        QCOMPARE(opened(resealed), QStringLiteral("old-pass"));

        Workstation b;   // no former key
        QVERIFY(unreadable([&] { OpenWorkstationSecret(sk1); }));
        QVERIFY(unreadable([&] { storeAgain(sk1); }));
        // The server cannot open a workstation's former text either: it says so, never ''.
        QVERIFY(unreadable([&] { opened(sk1); }));
        // A typed password replaces it.
        QCOMPARE(opened(SecretForStorage(*admin, kRightBankEdit, QStringLiteral("dbo.Bank_EPayment"), QStringLiteral("Pass"),
                                         QStringLiteral("9901"), QStringLiteral("new-pass"), sk1)),
                 QStringLiteral("new-pass"));

        QCOMPARE(OpenWorkstationSecret(EncryptTextAes(QStringLiteral("old-pass"))), QStringLiteral("old-pass"));
        QCOMPARE(OpenWorkstationSecret(QStringLiteral("plain pass")), QStringLiteral("plain pass"));
        QCOMPARE(OpenWorkstationSecret(QStringLiteral("abcdef")), QStringLiteral("abcdef"));
        QCOMPARE(OpenWorkstationSecret(QString()), QString());
        QCOMPARE(opened(storeAgain(QStringLiteral("plain pass"))), QStringLiteral("plain pass"));
        QCOMPARE(opened(storeAgain(EncryptTextAes(QStringLiteral("aes-pass")))), QStringLiteral("aes-pass"));
        const QString sk2 = QStringLiteral("SK2:") + SealSecret(QStringLiteral("x"), QByteArray(32, '\x11'));
        QVERIFY(unreadable([&] { OpenWorkstationSecret(sk2); }));
        QVERIFY(unreadable([&] { opened(sk2); }));
        world()->year(QStringLiteral("DELETE FROM dbo.Bank_EPayment WHERE B_Code = '9901'"));
    }

    // The passwords the workstations enciphered with the installation's key before the
    // server kept them ("SK2:") are opened at the upgrade that keeps the key in the database
    // and stored in the server's form; one of another key stays, and does not open.
    void formerInstallationKeyTextsAreConvertedAtTheUpgrade()
    {
        qxtest::KeptSession keep;
        const QByteArray key =
            world()->dbs.Master().Execute(QStringLiteral("SELECT Key_Bytes FROM dbo.InstallationKey")).rows.first().first().toByteArray();
        QCOMPARE(key.size(), 32);
        const QString mine = QStringLiteral("SK2:") + SealSecret(QStringLiteral("gw €-رمز"), key);
        const QString other = QStringLiteral("SK2:") + SealSecret(QStringLiteral("lost"), QByteArray(32, '\x22'));
        world()->year(QStringLiteral(
            "INSERT INTO dbo.Bank (B_Code, B_Name) VALUES ('9901', 'بانک آزمون') ON CONFLICT DO NOTHING;"
            "DELETE FROM dbo.Bank_EPayment WHERE B_Code = '9901'; DELETE FROM dbo.Bank_Terminal WHERE B_Code = '9901';"
            "INSERT INTO dbo.Bank_EPayment (RowID, B_Code, PayLinkID, Pass) OVERRIDING SYSTEM VALUE VALUES (9901, '9901', 'g1', '%1'),"
            " (9902, '9901', 'g2', '%2');"
            "INSERT INTO dbo.Bank_Terminal (RowID, B_Code, TID, TPass) OVERRIDING SYSTEM VALUE VALUES (9901, '9901', 't1', '%1');"
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, G_RFIDPass) VALUES ('99001', 'مشتري', '%1') "
            "ON CONFLICT (Guy_Code) DO UPDATE SET G_RFIDPass = EXCLUDED.G_RFIDPass")
                          .arg(mine, other));
        QCOMPARE(world()->yearValue(QStringLiteral("SELECT Pass FROM dbo.Bank_EPayment WHERE RowID = 9901")).toString(), mine);
        db::Connection co;
        qxtest::Configure(co, world()->yearDb);
        co.Connect();
        db::KeepInstallationKey(world()->dbs.Master(), co);
        for (const char* sql : {"SELECT Pass FROM dbo.Bank_EPayment WHERE RowID = 9901", "SELECT TPass FROM dbo.Bank_Terminal WHERE RowID = 9901",
                                "SELECT G_RFIDPass FROM dbo.Guys WHERE Guy_Code = '99001'"})
            QVERIFY2(world()->yearValue(QString::fromLatin1(sql)).toString().startsWith(QStringLiteral("SK3:")), sql);
        QCOMPARE(world()->yearValue(QStringLiteral("SELECT Pass FROM dbo.Bank_EPayment WHERE RowID = 9902")).toString(), other);
        const auto admin = world()->UserConnection(QStringLiteral("5000"));
        QCOMPARE(OpenPeerSecret(*admin, QStringLiteral("301301"), QStringLiteral("dbo.Bank_EPayment"), QStringLiteral("Pass"),
                                QStringLiteral("9901")),
                 QStringLiteral("gw €-رمز"));
        QCOMPARE(OpenPeerSecret(*admin, QStringLiteral("201002"), QStringLiteral("dbo.Guys"), QStringLiteral("G_RFIDPass"),
                                QStringLiteral("99001")),
                 QStringLiteral("gw €-رمز"));
        try {
            OpenPeerSecret(*admin, QStringLiteral("301301"), QStringLiteral("dbo.Bank_EPayment"), QStringLiteral("Pass"), QStringLiteral("9902"));
            QFAIL("a text of another key opened");
        } catch (const ESecretUnavailable& e) {
            QCOMPARE(e.Text(), kMsgSecretUnreadable);
        }
        world()->year(QStringLiteral("DELETE FROM dbo.Bank_EPayment WHERE B_Code = '9901'; DELETE FROM dbo.Bank_Terminal WHERE B_Code = '9901';"
                                     "DELETE FROM dbo.Guys WHERE Guy_Code = '99001'"));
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
