#pragma once
// The embedded database server of a server-side installation: a PostgreSQL cluster that
// the program keeps in its own folder, made with initdb on first use, reached through a
// private Unix socket (and, for a network server, a TCP port), started before the master
// connection and stopped at exit. The server never runs as root: under root it runs as
// the postgres account.
//
// TCP clients speak TLS: the cluster has a self-signed certificate of its own, made with
// the cluster. A network server admits from the network only the program's databases,
// only the program's logins (members of kLoginGroup), only over TLS and only from the
// client networks (this computer's own subnets unless the installation names others).

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace db {
class Connection;
}

namespace localsrv {

// The group role every login of the program belongs to; a network server admits no
// other role from the network.
inline const QString kLoginGroup = QStringLiteral("qx_logins");
// The group role that holds the users' rights on the objects of every database
// (db/common/layer/010_grants.sql); each company's group role is a member of it.
inline const QString kUsersGroup = QStringLiteral("qx_users");
// The group of the installation logins (the login every workstation keeps): what a login
// dialog needs before a user is known, and nothing more.
inline const QString kEntryGroup = QStringLiteral("qx_entry");
// The role that owns the functions that make or change logins and end sessions
// (CREATEROLE, pg_signal_backend); nobody logs in as it.
inline const QString kSecurityRole = QStringLiteral("qx_security");

struct Options {
    QString dir;                      // the cluster's folder (sys::ServerDir()), an absolute path
    int port = 5432;                  // TCP port, and the name of the socket file
    // Empty: socket only. Otherwise what the server listens on: "*" (every address) or
    // addresses and host names joined by "," without blanks.
    QString listenAddresses;
    // A network server: TCP clients from the network, on the terms above. Otherwise TCP
    // (when listened on at all) is for this computer's own programs.
    bool networkServer = false;
    // Where a network server's clients may come from (addresses with a prefix length,
    // "192.168.1.0/24"); empty: this computer's own subnets.
    QStringList clientNetworks;
    QString superuser = QStringLiteral("postgres");
    int toolTimeoutMs = 120000;       // initdb and each pg_ctl run
};

class ServerError : public std::runtime_error {
public:
    explicit ServerError(const QString& m) : std::runtime_error(m.toStdString()), message(m) {}
    QString message;   // the reason, whole: the server's own words where it gave them
};

class LocalServer {
public:
    explicit LocalServer(Options o);
    // Stops the server when this object started or adopted it and no other program of
    // the installation uses it any more.
    ~LocalServer();

    // Makes the cluster when there is none and starts it; returns once it takes
    // connections. A server already running on the folder is adopted: every program that
    // uses the server holds a shared lock on the folder's "users.lock" while it runs (the
    // system drops it when a program dies), and the last one to end stops the server. A
    // start and that last check are one at a time ("start.lock"). Raises ServerError:
    // a setting that cannot go to the server (it never reaches pg_ctl), a tool that
    // failed or did not finish in time (a cluster initdb did not finish is removed), or a
    // server that did not start (the reason from its log).
    void Start();
    // Stops the server now, whoever else uses it (the tools' own stop).
    void Stop();
    bool Running() const;
    bool Initialized() const;
    // Leaves the server running when this object is destroyed, and ends this object's use
    // of it: the last program still using it stops it.
    void Detach();

    const Options& Settings() const { return opt_; }
    QString DataDir() const;
    QString SocketDir() const;
    QString CertificateFile() const;   // the server's certificate (PEM)
    QString KeyFile() const;           // its private key, readable by the server's account only

    // A superuser connection over the private socket (database "postgres", or the one
    // named): the server computer's own path for building, upgrading, creating companies
    // and backups. ConfigureSuperuser sets the connection up without connecting.
    void ConnectSuperuser(db::Connection& c) const;
    void ConfigureSuperuser(db::Connection& c, const QString& database = QStringLiteral("postgres")) const;
    // Creates or updates the installation login and prepares template1 (see Bootstrap).
    void EnsureInstallLogin(const QString& login, const QString& password) const;

    static QString PgBinDir();
    // A random password of letters and digits.
    static QString GeneratePassword(int length = 24);

    // The checks of the settings before anything reaches pg_ctl: empty when the value
    // may go, else the reason (Persian, for the person).
    static QString CheckListenAddresses(const QString& list);
    static QString CheckFolder(const QString& path);
    // Networks as pg_hba.conf takes them ("192.168.1.0/24"); a bare address is one host.
    static QString CheckClientNetworks(const QStringList& networks, QStringList* normalized = nullptr);
    // This computer's own subnets (IPv4 and IPv6, loopback among them).
    static QStringList OwnSubnets();
    // A self-signed certificate and its key (the key file owner-only).
    static void MakeCertificate(const QString& certFile, const QString& keyFile, const QString& commonName);

private:
    int runTool(const QString& tool, const QStringList& args, QString* output) const;
    void makeCluster() const;
    void ensureCertificate() const;
    void writeHba() const;
    QString startFailure(qint64 logOffset, const QString& pgCtlOutput) const;
    int lockFile(const QString& name) const;
    Options opt_;
    bool owned_ = false;
    int usersFd_ = -1;   // this object's shared hold on "users.lock" while it uses the server
};

// As a superuser: the program's roles (EnsureProgramRoles); the installation login with
// this password, given to the server only as a SCRAM verifier made here: LOGIN and nothing
// else (it creates no database or role and ends no session), a member of the program's
// logins and of the installation logins' group, and connecting to no database of the
// server's own; and the extensions every database of the program uses, put in template1 so
// that each new database has them.
void Bootstrap(db::Connection& superuser, const QString& login, const QString& password);
// As a superuser, the roles every database of the program names, made when missing and
// given their attributes: the objects' owner (db::kOwnerRole) and qx_security, both
// NOLOGIN (qx_security with CREATEROLE and pg_signal_backend), and the groups qx_logins,
// qx_users and qx_entry.
void EnsureProgramRoles(db::Connection& superuser);

} // namespace localsrv
