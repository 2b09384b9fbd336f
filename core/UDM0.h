#pragma once
// TFDM0: the master data module. Its creation reads the server settings, starts the
// embedded server of a server-side installation, connects to QX_MDB as the installation
// login (the server's superuser creating it first on a fresh installation), checks the
// update level, and loads the active company and year. After a login the master
// connection is the user's own login.

#include "core/UGlobals.h"
#include "core/UServerIni.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QImage>
#include <QObject>
#include <functional>
#include <memory>

namespace localsrv {
class LocalServer;
}

class TFDM0 : public QObject {
    Q_OBJECT
public:
    explicit TFDM0(QObject* parent = nullptr);
    ~TFDM0() override;

    db::Connection MDB_Connection;
    db::Query MSQuery1;
    db::StoredProc MsSp1;

    int CurrecntQXUpdateID = 0;
    QString MDB_ServerName;
    QString Authenticate_Type;
    QString MDB_UserName;
    QString MDb_Password;
    QString MDB_ServerKind;
    QString MDB_Port;
    QString MDB_Provider;
    QString Co_Name;
    QString Co_A_Year;
    QString AcitveDbName;
    QString Co_Tel;
    int Active_Co_Id = 0;
    int Active_Year_Id = 0;
    bool ThisYearIsActive = false;
    bool ThisYearIsFirst = false;
    QDateTime BeginYearDate, EndYearDate;
    QImage MainLogo;
    int LastPatchDBForGetUpdate = 0;
    QString VoskTaxServiceURL, VoskTaxServicePort;
    // The payment-link service's base address (net::SendPayLinkRequest).
    QString PayLinkServiceURL;

    InstallSettings Install;
    // Where MDB_ServerName leads: the socket folder of the embedded server or a host.
    QString ServerHost;
    bool UsesEmbeddedServer = false;

    // The creation handler. On return MDB_Connection is connected to QX_MDB exactly when
    // everything succeeded.
    void DataModuleCreate();
    void DoInitial();
    void ConnectToQX();
    bool find_and_attach_QX();
    bool Attach_If_find_DB(const QString& ActiveDB_Name);
    bool Attach_DB(const QString& DB_Name, const QString& MDF_PAth, const QString& LDF_Path);
    bool Is_DB_InDbCatalog(const QString& DB_Name);
    void ReadActiveCoProp(int Co_ID, int Year_ID);
    // Ends the sessions of a year database's users (one, or all but the caller's), asked on
    // the user's own connection to it (the managers' group alone may).
    bool KillActiveDbUser(db::Connection& year, int UserSPID);
    void SetAppKitt();

    // Points another connection at the same server with the installation login (over TLS,
    // the server's certificate checked, for a server reached by TCP).
    void ConfigureConnection(db::Connection& c, const QString& database) const;
    // The master connection is the installation login's until a user has logged in: that
    // login reads only what the login dialog lists and the start-up checks. The login then
    // connects it as the user's own login (ConnectMasterAs), and it works with his rights;
    // an empty login connects it as the installation login again.
    bool BeforeLogin() const { return beforeLogin_; }
    void ConnectMasterAs(const QString& login, const QString& password);
    // The server computer's own path to its database server: the embedded cluster's
    // superuser over its private socket. Building the master database, creating companies
    // and backups go through it. False when this computer has none (a network client, or a
    // server reached by TCP): that work is done on the server computer.
    bool ConfigureServerAdmin(db::Connection& c, const QString& database) const;
    // The administrator's change of the installation's business kind (0..12): on the server
    // computer only, through the superuser's path, into QX_MDB and every company database;
    // this program takes it at once (what it chose at its start stays until the next one).
    // False, nothing changed, where there is no such path; raises db::Error when the
    // server refuses.
    bool ChangeBusinessKind(int kind);
    // Tests: their own cluster's superuser path, in place of an embedded server's.
    static std::function<bool(db::Connection&, const QString&)>& ServerAdminForTests();
    // Where the certificate of a server reached by TCP is kept: it is taken at the first
    // connection and every later connection checks the server against it.
    static QString ServerCertificateFile(const QString& host, int port);
    // The embedded server, when this installation runs one.
    localsrv::LocalServer* EmbeddedServer() const { return server_.get(); }

    // The master database's name ("QX_MDB"; tests give their own).
    static QString MasterDbName;

    static QString ExeVersionText();
    // Tests: the version the executable reports.
    static void SetExeVersionForTest(const QString& v);

    static int StdWidthFor(int screenWidth);
    static int StdHeightFor(int screenHeight);

private:
    bool readServerSettings();
    bool startEmbeddedServer();
    bool checkMaster();
    // Takes the server's business kind (held: QX_MDB's, -1 none yet).
    void readBusinessKind(int held);
    void offerServerSettings(const QString& question);
    void keepServerCertificate();
    std::unique_ptr<localsrv::LocalServer> server_;
    bool beforeLogin_ = false;
};

extern TFDM0* FDM0;
