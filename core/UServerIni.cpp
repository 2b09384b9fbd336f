/*
 * Finds the settings file, reads its Install and Server groups into structs with defaults for
 * missing values, and tells from a server name whether the embedded server is meant. The reading
 * and writing openers both take their path from ServerIniPath, and the writing one first narrows
 * the file's permissions. InstallSettings::Read has to run before ServerSettings::Read, which
 * takes the role and the default login from its result.
 */
#include "core/UServerIni.h"

#include "platform/system/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString SystemSettingsDir()
{
    // A variable that is set but empty counts as unset and gives /etc.
    const QString env = qEnvironmentVariable("QX_SYSCONF_DIR");
    return env.isEmpty() ? QStringLiteral("/etc") : env;
}

// The first existing file wins: wini.ini in the system folder, then one beside the program, ".INI"
// before ".ini", as these are two files where names are case-sensitive. The last path is returned
// without a check, so it may name a file still to be created.
QString ServerIniPath()
{
    const QString wini = sys::JoinPath(SystemSettingsDir(), QStringLiteral("wini.ini"));
    if (QFileInfo::exists(wini))
        return wini;
    const QString exe = sys::ExeName();
    for (const QString& ext : {QStringLiteral(".INI"), QStringLiteral(".ini")}) {
        const QString beside = sys::JoinPath(sys::AppDir(), exe + ext);
        if (QFileInfo::exists(beside))
            return beside;
    }
    return sys::JoinPath(sys::DataDir(), exe + QStringLiteral(".ini"));
}

std::unique_ptr<QSettings> OpenServerIni()
{
    return std::make_unique<QSettings>(ServerIniPath(), QSettings::IniFormat);
}

namespace {

// Creates the file owner-only when it is missing and narrows it when others may read it.
// A file this process may not write (a system file of another owner) is left as it is:
// QSettings cannot change it either.
void secureIniFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    // There is no O_TRUNC, so an existing file keeps its content. The mode 0600 applies only when
    // this call creates the file; an older file is handled by the fchmod below.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0)
        return;
    struct stat st {};
    // The mask 07077 covers group, others and the set-id and sticky bits. Mode 0644 leaves 0044
    // under it, so the file is changed to 0644 & 0700 = 0600; a file already at 0600 is not
    // touched. Working on the descriptor keeps the check and the change on the same file.
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 07077) != 0)
        ::fchmod(fd, st.st_mode & 0700);
    ::close(fd);
}

} // namespace

std::unique_ptr<QSettings> OpenServerIniForWriting()
{
    const QString path = ServerIniPath();
    secureIniFile(path);
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}

// Empty and unknown texts part ways: an empty one means NetworkServer, while an unrecognised word
// means Standalone. Case and outer spaces do not matter.
TInstallRole InstallSettings::ParseRole(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t.isEmpty() || t == u"networkserver")
        return TInstallRole::NetworkServer;
    if (t == u"networkclient")
        return TInstallRole::NetworkClient;
    return TInstallRole::Standalone;
}

// Gives texts that ParseRole reads back to the same role; Read relies on this when it passes the
// struct's own default through as text.
QString InstallSettings::RoleText(TInstallRole r)
{
    switch (r) {
    case TInstallRole::Standalone:
        return QStringLiteral("Standalone");
    case TInstallRole::NetworkClient:
        return QStringLiteral("NetworkClient");
    default:
        return QStringLiteral("NetworkServer");
    }
}

InstallSettings InstallSettings::Read()
{
    InstallSettings s;
    auto ini = OpenServerIni();
    ini->beginGroup(QStringLiteral("Install"));
    s.role = ParseRole(ini->value(QStringLiteral("Role"), RoleText(s.role)).toString());
    s.branchKind = ParseBranchKind(ini->value(QStringLiteral("BranchKind")).toString());
    bool ok = false;
    // A text that is no number, or one outside 0 to 12, keeps the struct's default. The upper
    // limit matches the last index in BusinessKindText, so the two change together.
    const int bk = ini->value(QStringLiteral("BusinessKind"), s.businessKind).toInt(&ok);
    if (ok && bk >= 0 && bk <= 12)
        s.businessKind = bk;
    s.defaultLogin = ini->value(QStringLiteral("DefaultLogin"), s.defaultLogin).toString();
    s.defaultPassword = ini->value(QStringLiteral("DefaultPassword"), s.defaultPassword).toString();
    s.backupSetPassword = ini->value(QStringLiteral("BackupSetPassword"), s.backupSetPassword).toString();
    s.internetTestHost = ini->value(QStringLiteral("InternetTestHost"), s.internetTestHost).toString();
    s.internetTestPort = ini->value(QStringLiteral("InternetTestPort"), s.internetTestPort).toInt();
    s.listenAddresses = ini->value(QStringLiteral("ListenAddresses"), s.listenAddresses).toString();
    // A list may come as one text ("a,b") or as QSettings' own list.
    for (const QString& part : ini->value(QStringLiteral("ClientNetworks")).toStringList())
        s.clientNetworks += part.split(u',', Qt::SkipEmptyParts);
    // Reuses ok, which toInt sets afresh. Zero is accepted; a negative or non-numeric limit keeps
    // the default.
    const int limit = ini->value(QStringLiteral("ReportTimeLimit"), s.reportTimeLimit).toInt(&ok);
    if (ok && limit >= 0)
        s.reportTimeLimit = limit;
    // Only "Store", in any case, changes the kind; other texts leave the default without an error.
    if (ini->value(QStringLiteral("RavuduKind")).toString().trimmed().compare(u"Store", Qt::CaseInsensitive) == 0)
        s.ravuduKind = QStringLiteral("Store");
    return s;
}

QString BusinessKindText(int kind)
{
    static const QString texts[13] = {
        QStringLiteral("حسابداري ساده "),
        QStringLiteral("بازرگاني "),
        QStringLiteral("فروشگاه فرش  "),
        QStringLiteral("فروشگاه کاشي و سراميک "),
        QStringLiteral("فروشگاه سنگ "),
        QStringLiteral("فروشگاه شيشه "),
        QStringLiteral("فروشگاه کتاب "),
        QStringLiteral("فروشگاه رايانه "),
        QStringLiteral("فروشگاه  بزرگ "),
        QStringLiteral("پخش مويرگي "),
        QStringLiteral("شرکتي "),
        QStringLiteral("توليدي "),
        QStringLiteral("فروشگاه پوشاک"),
    };
    // A kind outside the table gives a null text instead of reading past the array.
    return kind >= 0 && kind <= 12 ? texts[kind] : QString();
}

// Unlike ParseRole, an empty and an unknown text end alike here, as None.
TBranchInstallationKind InstallSettings::ParseBranchKind(const QString& text)
{
    const QString k = text.trimmed().toLower();
    if (k == u"dependent")
        return TBranchInstallationKind::Dependent;
    if (k == u"independent")
        return TBranchInstallationKind::Independent;
    if (k == u"central")
        return TBranchInstallationKind::Central;
    return TBranchInstallationKind::None;
}

// The kind is upper-cased before the comparison, so PgServerKind must hold no lower-case letters
// to match here and in DefaultPort. Kind "2012" gives "VOSK_2012", "2000" has a name of its own,
// and an unlisted kind gives an empty text, which leaves Read without a default server name.
QString ServerSettings::DefaultInstance(const QString& kind)
{
    const QString k = kind.trimmed().toUpper();
    if (k == u"2000")
        return QStringLiteral("VOSK_TECH");
    if (k == u"2008" || k == u"2012" || k == u"2014" || k == u"2016")
        return QStringLiteral("VOSK_") + k;
    if (k == PgServerKind)
        return EmbeddedInstanceName;
    return {};
}

QString ServerSettings::DefaultPort(const QString& kind)
{
    return kind.trimmed().toUpper() == PgServerKind ? QStringLiteral("15432") : QStringLiteral("1433");
}

ServerSettings ServerSettings::Read(const InstallSettings& install, const QString& computerName)
{
    ServerSettings s;
    auto ini = OpenServerIni();
    ini->beginGroup(QStringLiteral("Server"));
    // Read first, because the default instance and the default port both depend on it.
    s.serverKind = ini->value(QStringLiteral("ServerKind"), PgServerKind).toString();
    QString defaultName;
    // The default name points at this computer, so a network client gets none and its ServerName
    // stays empty until one is stored. Elsewhere, computer PC1 with kind "2014" defaults to
    // PC1\VOSK_2014.
    if (install.role != TInstallRole::NetworkClient) {
        const QString inst = DefaultInstance(s.serverKind);
        if (!inst.isEmpty())
            defaultName = computerName + u'\\' + inst;
    }
    s.serverName = ini->value(QStringLiteral("ServerName"), defaultName).toString();
    s.authentication = ini->value(QStringLiteral("Authentication"), QStringLiteral("auServer")).toString();
    s.serverPort = ini->value(QStringLiteral("ServerPort"), DefaultPort(s.serverKind)).toString();
    s.provider = ini->value(QStringLiteral("Provider"), QStringLiteral("0")).toString();
    // Other authentication modes leave the user name and password as the struct initialises them,
    // even if the file holds some.
    if (s.authentication == u"auServer") {
        s.userName = ini->value(QStringLiteral("UserName"), install.defaultLogin).toString();
        s.password = ini->value(QStringLiteral("Password"), QString()).toString();
        // An empty stored password counts as missing and takes the installation's default. A
        // stored empty UserName does not: value() falls back only when the key is absent.
        if (s.password.isEmpty())
            s.password = install.defaultPassword;
    }
    return s;
}

// Splits at the first backslash: "PC1\ABC" gives host PC1 and instance ABC, and a name without one
// is all host. The server is embedded only if the host means this computer and the instance
// matches, so the same instance name on another host is not. The host is filled in either way.
ServerAddress ResolveServerName(const QString& serverName, const QString& computerName)
{
    const QString name = serverName.trimmed();
    const qsizetype slash = name.indexOf(u'\\');
    const QString host = slash >= 0 ? name.left(slash) : name;
    const QString instance = slash >= 0 ? name.mid(slash + 1) : QString();
    const bool local = host.compare(computerName, Qt::CaseInsensitive) == 0 || host == u"." || host == u"(local)"
        || host.compare(u"localhost", Qt::CaseInsensitive) == 0;
    ServerAddress a;
    a.embedded = local && instance.compare(EmbeddedInstanceName, Qt::CaseInsensitive) == 0;
    a.host = host;
    return a;
}
