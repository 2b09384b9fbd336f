#pragma once
// The server settings file and the installation's own settings.
//
// The file: "wini.ini" in the system settings folder (/etc, or $QX_SYSCONF_DIR) when it
// exists; otherwise the INI named after the executable beside it ("<name>.INI", then
// "<name>.ini") when one exists; otherwise "<name>.ini" in the data folder, made when
// something is first written. The file holds passwords and the installation key: it is
// readable and writable by its owner only, from before its first byte is written.

#include "core/UGlobals.h"

#include <QSettings>
#include <memory>

QString SystemSettingsDir();
QString ServerIniPath();
// For reading; a change goes through OpenServerIniForWriting.
std::unique_ptr<QSettings> OpenServerIni();
// For changing the file. The file (and the folders to it) is made first, empty and readable
// and writable by its owner only, and an existing file is narrowed to that mode. QSettings
// rewrites an existing file through a temporary file that is made owner-only and takes the
// file's mode, so what is written is never readable by others, not even for a moment.
std::unique_ptr<QSettings> OpenServerIniForWriting();

// The server kind of this system's database server, used wherever a server kind is.
inline const QString PgServerKind = QStringLiteral("PG15");
// The instance name that stands for the embedded server in a server name "<computer>\<instance>".
inline const QString EmbeddedInstanceName = QStringLiteral("VOSK_PG");

// The installation's kind of branch ([Install] BranchKind): none, the central office of a
// branch network ("Central"), or a branch dependent on its centre's data ("Dependent") or
// independent of it ("Independent").
enum class TBranchInstallationKind { None, Dependent, Independent, Central };

// Section [Install]: what the installer decided for this computer.
struct InstallSettings {
    TInstallRole role = TInstallRole::NetworkServer;
    TBranchInstallationKind branchKind = TBranchInstallationKind::None;
    int businessKind = 8;
    QString defaultLogin = QStringLiteral("qx_admin");   // the installation's default server login
    QString defaultPassword;                              // empty: made on first use of the embedded server
    QString backupSetPassword;                            // protects backup archives
    QString internetTestHost = QStringLiteral("www.google.com");
    int internetTestPort = 80;
    QString listenAddresses = QStringLiteral("*");       // a network server's embedded server listens here
    // Where a network server's clients may come from ("192.168.1.0/24,10.0.0.0/8"); empty:
    // this computer's own subnets.
    QStringList clientNetworks;
    int reportTimeLimit = 300;                            // seconds a report's data set may run; 0: no limit
    // Which retail layout the full edition's back office follows: "Ravudu" (the retail
    // program's user groups, kind "R") or "Store" (the sale stations' groups, kind "P").
    QString ravuduKind = QStringLiteral("Ravudu");

    static InstallSettings Read();
    // "Standalone", "NetworkServer" or "NetworkClient" in any case; empty: the default
    // (NetworkServer); any other text, a misspelt role, is taken as Standalone, which
    // opens nothing to the network.
    static TInstallRole ParseRole(const QString& text);
    // "Dependent" or "Independent" in any case; anything else: no branch.
    static TBranchInstallationKind ParseBranchKind(const QString& text);
    static QString RoleText(TInstallRole r);
};

// The name of a business kind (0..12) as the about box shows it; empty for another number.
QString BusinessKindText(int kind);

// Section [Server], read in the order ServerKind, ServerName, Authentication, ServerPort,
// Provider, then (for "auServer") UserName and Password, with the defaults of the role.
struct ServerSettings {
    QString serverKind, serverName, authentication, serverPort, provider, userName, password;

    static ServerSettings Read(const InstallSettings& install, const QString& computerName);
    // The default instance name of a server kind ("" for a kind that has none).
    static QString DefaultInstance(const QString& serverKind);
    static QString DefaultPort(const QString& serverKind);
};

// Where a server name leads: the embedded server of this computer (through its socket),
// or a host on the network.
struct ServerAddress {
    bool embedded = false;
    QString host;  // the host name for TCP
};
ServerAddress ResolveServerName(const QString& serverName, const QString& computerName);
