/*
 * Takes the program from its start to an open connection to the master database. DataModuleCreate
 * runs the whole path: folders and screen sizes, server settings, the embedded server where this
 * installation runs one, the connection, the active company and year, then the version checks. The
 * order matters, as starting the embedded server fills in the login, password and socket that
 * ConfigureConnection then uses. The outcome is not returned: MDB_Connection is left connected or
 * disconnected. ReadActiveCoProp and checkMaster share MSQuery1, so each closes it before giving
 * it new SQL.
 */
#include "core/UDM0.h"

#include "core/ErrorLog.h"
#include "core/USolarDate.h"
#include "core/USysUtils.h"
#include "core/UTextUtils.h"
#include "core/UMessages.h"
#include "core/UPropertis.h"
#include "platform/db/Scripts.h"
#include "platform/localserver/LocalServer.h"
#include "platform/report/ReportTypes.h"
#include "platform/system/Clock.h"
#include "platform/system/Paths.h"
#include "platform/widgets/Modal.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QSysInfo>

TFDM0* FDM0 = nullptr;
QString TFDM0::MasterDbName = QStringLiteral("QX_MDB");

namespace {

// Set only by SetExeVersionForTest; while it is empty, ExeVersionText() answers with
// QX_EXE_VERSION.
QString g_exeVersion;

const QString kMsgServerName = QStringLiteral("ناتوانی در یافتن نام سرور از فایل تنظیمات نرم افزار\r\nError in Reading ServerName from Wini");
const QString kMsgConnect1 = QStringLiteral(
    "1)خطا در برقراري ارتباط با سرور.\r\nلطفاً از روشن بودن و دسترسي به سرور مطمئن شويد. ارتباط بين سيستم هاي شبکه را چک نموده \r\n"
    "و صحت داده هاي فايل ارتباط با سرور را بررسي کنيد.\r\nآیا مایل به انجام تنظیمات اتصال به سرور هستید؟");
const QString kMsgConnect2 = QStringLiteral(
    "2)خطا در برقراري ارتباط با پایگاه داده مرکزی.\r\nلطفاً از روشن بودن و دسترسي به سرور مطمئن شويد. ارتباط بين سيستم هاي شبکه را چک نموده \r\n"
    "و صحت داده هاي فايل ارتباط با سرور را بررسي کنيد.\r\nآیا مایل به انجام تنظیمات اتصال به سرور هستید؟");

const QString kMsgServerStart = QStringLiteral(
    "سرور پایگاه داده این رایانه راه اندازی نشد.\r\nعلت:\r\n%1\r\nآیا مایل به انجام تنظیمات اتصال به سرور هستید؟");
const QString kMsgCertificateChanged = QStringLiteral(
    "گواهی امنیتی سرور پایگاه داده با گواهی ثبت شده در این رایانه یکسان نیست؛ برای امنیت اطلاعات، ارتباط برقرار نشد.\r\n"
    "اگر سرور به تازگی دوباره نصب شده است، با حذف فایل زیر گواهی تازه در اتصال بعدی پذیرفته می شود:\r\n%1");

QString computerName() { return GetPcName(); }

// A host that begins with a slash is the directory of a Unix socket, as PostgreSQL clients write
// it. Such a connection gets no TLS demand and keeps no certificate file.
bool isSocket(const QString& host) { return host.startsWith(u'/'); }

// The server's own words, each line kept left to right inside a right-to-left message.
QString leftToRightLines(const QString& text)
{
    // Splitting at \n leaves a \r at the end of each line of CRLF text, which trimmed() removes.
    // The mark U+200E on both sides keeps punctuation at the ends of a line from moving to the
    // other side.
    QStringList lines = text.split(u'\n');
    for (QString& l : lines)
        l = QChar(0x200E) + l.trimmed() + QChar(0x200E);
    return lines.join(QStringLiteral("\r\n"));
}

QString withSlash(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

} // namespace

TFDM0::TFDM0(QObject* parent) : QObject(parent), MSQuery1(&MDB_Connection), MsSp1(&MDB_Connection)
{
    setObjectName(QStringLiteral("FDM0"));
    MSQuery1.setObjectName(QStringLiteral("MSQuery1"));
    MsSp1.setObjectName(QStringLiteral("MsSp1"));
}

TFDM0::~TFDM0()
{
    // The connection may run through the embedded server's socket, so it closes before that server
    // stops.
    MDB_Connection.Disconnect();
    server_.reset();  // stops the embedded server
}

QString TFDM0::ExeVersionText() { return g_exeVersion.isEmpty() ? QString::fromLatin1(QX_EXE_VERSION) : g_exeVersion; }
void TFDM0::SetExeVersionForTest(const QString& v) { g_exeVersion = v; }

// Gives the standard form width for a screen width. The upper bounds are inclusive: 1366 gives 900
// and 1367 gives 1000. Below 800 the answer is 0, which DoInitial takes as leaving the present
// width.
int TFDM0::StdWidthFor(int w)
{
    if (w < 800)
        return 0;
    if (w <= 1024)
        return 800;
    if (w <= 1366)
        return 900;
    if (w <= 1600)
        return 1000;
    if (w <= 2048)
        return 1200;
    return 1400;
}

// The same steps for the height: 768 gives 600, 1080 gives 800 and 1081 gives 900. Below 600 it is
// 0, and the present height stays.
int TFDM0::StdHeightFor(int h)
{
    if (h < 600)
        return 0;
    if (h <= 768)
        return 600;
    if (h <= 900)
        return 700;
    if (h <= 1080)
        return 800;
    return 900;
}

void TFDM0::DoInitial()
{
    // When the two versions differ the rest of the setup is skipped, folders and stored settings
    // included.
    if (ExeVersionText() != AppVersion) {
        ShowMsg(QStringLiteral("Error in Set Build Number at Compile Time"));
        return;
    }
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        SetInstallationValue(&TInstallation::ScreenWidth, s->size().width());
        SetInstallationValue(&TInstallation::ScreenHeight, s->size().height());
    }
    // Each condition is false for 0, so a small screen keeps the size already held. A screen of
    // 1280 by 720 gives a form of 900 by 600.
    if (const int w = StdWidthFor(Installation().ScreenWidth))
        SetInstallationValue(&TInstallation::StdFormWidth, w);
    if (const int h = StdHeightFor(Installation().ScreenHeight))
        SetInstallationValue(&TInstallation::StdFormHeight, h);

    SetInstallationValue(&TInstallation::AppExeName, sys::ExeName());
    TAppPaths paths = AppPaths();
    paths.AppPath = withSlash(sys::AppDir());
    // The folders the program writes to lie under the data folder, not beside the executable.
    // withSlash() lets the names below be appended directly.
    const QString data = withSlash(sys::DataDir());
    paths.AutoBackPath = data + QStringLiteral("AutoBackup/");
    paths.TmpPath = data + QStringLiteral("Tmp/");
    paths.TifPath = paths.TmpPath + QStringLiteral("Tif/");
    paths.RepositoryPath = data + QStringLiteral("RepositoryPath/");
    paths.TransferPath = data + QStringLiteral("TransferFile/");
    SetAppPaths(paths);
    // AppPath is not in this list, since it is the program's own folder and exists already.
    for (const QString& f : {paths.AutoBackPath, paths.TmpPath, paths.TifPath, paths.RepositoryPath, paths.TransferPath})
        sys::ForceDirectories(f);
    LastPatchDBForGetUpdate = 315;

    if (!ClearTmpFiles())
        ShowMsg(QStringLiteral("برنامه قادر به حذف فايلهاي موقت مربوط به گزارشات نمي باشد\r\nلطفا تمامي فايلهاي موقت برنامه را پاک کنيد"));
    SetFarsiKeyboard();

    // Per-user values of the program's settings key.
    QSettings reg;
    // Taken before anything is written, so it tells a first run from a later one; the defaults
    // below must not overwrite values stored earlier.
    const bool keyExists = !reg.allKeys().isEmpty();
    if (IsServerSideRole()) {
        if (!keyExists) {
            const QDateTime now = sys::Clock::Now();
            reg.setValue(QStringLiteral("LastDateOfRunApp"), now);
            reg.setValue(QStringLiteral("LastManBakupDate"), now);
            reg.setValue(QStringLiteral("LastDataBackupName"), QString());
            reg.setValue(QStringLiteral("LastDataBackupPath"), QString());
            reg.setValue(QStringLiteral("LastDataBackupFileName"), QString());
            reg.setValue(QStringLiteral("Version"), QString());
            reg.setValue(QStringLiteral("AssistanceIsEnable"), true);
            reg.setValue(QStringLiteral("AssWork_Sanad"), true);
            reg.setValue(QStringLiteral("ShowTutorail"), true);
            reg.sync();
            // For this first run the date in memory is null, while the stored one is the present
            // time, which the next run reads in the branch below.
            SetInstallationValue(&TInstallation::LastManualBackupDate, QDateTime());
        } else if (reg.contains(QStringLiteral("LastManBakupDate"))) {
            SetInstallationValue(&TInstallation::LastManualBackupDate, reg.value(QStringLiteral("LastManBakupDate")).toDateTime());
        }
    }
    // The keys are counted again because the block above may just have written them. An
    // installation that is not server-side and has no keys yet leaves both values as they are.
    if (!reg.allKeys().isEmpty()) {
        SetInstallationValue(&TInstallation::LastRunDate, reg.value(QStringLiteral("LastDateOfRunApp"), sys::Clock::Now()).toDateTime());
        SetInstallationValue(&TInstallation::ShowTutorialOnStart, reg.value(QStringLiteral("ShowTutorail"), true).toBool());
    }
}

// Names the certificate file of one server by host and port: "srv1" with 5432 gives srv1_5432.pem.
// Other characters become underscores, so "fe80::1" gives fe80__1_5432.pem and a slash in the host
// cannot lead to another folder.
QString TFDM0::ServerCertificateFile(const QString& host, int port)
{
    QString name = host + u'_' + QString::number(port);
    for (QChar& ch : name)
        if (!ch.isLetterOrNumber() && ch != u'.' && ch != u'-' && ch != u'_')
            ch = u'_';
    return sys::JoinPath(sys::JoinPath(sys::DataDir(), QStringLiteral("ServerCertificates")), name + QStringLiteral(".pem"));
}

// Only fills in the connection's settings; the methods here disconnect before calling it and
// connect afterwards. It depends on ServerHost, MDB_Port and the login fields, so
// readServerSettings() must have run, and startEmbeddedServer() too where it applies.
void TFDM0::ConfigureConnection(db::Connection& c, const QString& database) const
{
    c.SetServer(ServerHost);
    c.SetPort(MDB_Port.toInt());
    if (isSocket(ServerHost)) {
        // PostgreSQL does not use TLS over a Unix socket, so demanding it here would be out of
        // place.
        c.SetTls(db::TlsMode::Default);
    } else {
        // TCP: TLS always; the certificate kept at the first connection must be the one
        // the server shows.
        const QString kept = ServerCertificateFile(ServerHost, MDB_Port.toInt());
        // Without a kept file, Require encrypts but has nothing to compare the certificate with.
        // keepServerCertificate() looks for this mode to recognise a first connection.
        if (QFileInfo::exists(kept))
            c.SetTls(db::TlsMode::VerifyCa, kept);
        else
            c.SetTls(db::TlsMode::Require);
    }
    // With another kind of authentication the connection's user name and password are not touched.
    if (Authenticate_Type == u"auServer") {
        c.SetUsername(MDB_UserName);
        c.SetPassword(MDb_Password);
    }
    c.SetDatabase(database);
}

// Copies the installation and server settings into the fields the later steps use, and settles
// which host to connect to. It returns false only when the server name is blank, after telling the
// user.
bool TFDM0::readServerSettings()
{
    Install = InstallSettings::Read();
    SetInstallationValue(&TInstallation::InstallRole, Install.role);
    SetInstallationValue(&TInstallation::BusinessKind, Install.businessKind);
    switch (Install.branchKind) {
    case TBranchInstallationKind::None: SetInstallationValue(&TInstallation::BranchRole, TBranchRole::None); break;
    case TBranchInstallationKind::Central: SetInstallationValue(&TInstallation::BranchRole, TBranchRole::CentralOffice); break;
    case TBranchInstallationKind::Dependent: SetInstallationValue(&TInstallation::BranchRole, TBranchRole::Branch); break;
    case TBranchInstallationKind::Independent: SetInstallationValue(&TInstallation::BranchRole, TBranchRole::IndependentBranch); break;
    }
    // True only for a dependent branch: Dependent becomes Branch above and gives true, while
    // Central and Independent give false.
    SetInstallationValue(&TInstallation::BranchMode, Installation().BranchRole == TBranchRole::Branch);
    report::SetDataTimeLimit(Install.reportTimeLimit);
    const ServerSettings s = ServerSettings::Read(Install, computerName());
    MDB_ServerKind = s.serverKind;
    MDB_ServerName = s.serverName;
    Authenticate_Type = s.authentication;
    MDB_Port = s.serverPort;
    MDB_Provider = s.provider;
    MDB_UserName = s.userName;
    MDb_Password = s.password;
    if (MDB_ServerName.trimmed().isEmpty()) {
        ShowMsg(kMsgServerName);
        return false;
    }
    const ServerAddress a = ResolveServerName(MDB_ServerName, computerName());
    // Both conditions must hold. An installation that is not server-side starts no server even if
    // the name resolves to an embedded one; it connects to the resolved host.
    UsesEmbeddedServer = a.embedded && IsServerSideRole();
    ServerHost = a.host;
    return true;
}

bool TFDM0::startEmbeddedServer()
{
    // A server-side installation runs its database server itself. Its installation login
    // and password are made on first use and kept in the server INI.
    localsrv::Options o;
    o.dir = sys::ServerDir();
    o.port = MDB_Port.toInt();
    o.networkServer = Installation().InstallRole == TInstallRole::NetworkServer;
    // Only a network server is given addresses to listen on; for another role the ones in the
    // settings are not passed on.
    o.listenAddresses = o.networkServer ? Install.listenAddresses : QString();
    o.clientNetworks = Install.clientNetworks;
    try {
        server_ = std::make_unique<localsrv::LocalServer>(o);
        server_->Start();
        if (MDB_UserName.trimmed().isEmpty())
            MDB_UserName = Install.defaultLogin;
        // A password is made only when the settings hold none. It is written and synced before
        // EnsureInstallLogin() applies it, so that after a failure between the two steps the next
        // start reads the same password and applies it again.
        if (MDb_Password.isEmpty()) {
            MDb_Password = localsrv::LocalServer::GeneratePassword();
            auto ini = OpenServerIniForWriting();
            ini->setValue(QStringLiteral("Server/UserName"), MDB_UserName);
            ini->setValue(QStringLiteral("Server/Password"), MDb_Password);
            ini->sync();
        }
        server_->EnsureInstallLogin(MDB_UserName, MDb_Password);
        // PostgreSQL folds unquoted names to lower case, so the connections made from here on use
        // the login in that form.
        MDB_UserName = MDB_UserName.trimmed().toLower();
        // Replaces the address taken from the settings, so that later calls of
        // ConfigureConnection() go to the server just started.
        ServerHost = server_->SocketDir();
        return true;
    } catch (const localsrv::ServerError& e) {
        // Why it did not start, whole, and the settings to choose another port or address.
        LogText(objectName(), e.message);
        // The server is dropped before the dialog opens. ConfigureServerAdmin() takes a non-null
        // server_ as one it can use, so a failed one must not remain.
        server_.reset();
        offerServerSettings(kMsgServerStart.arg(leftToRightLines(e.message)));
        return false;
    } catch (const db::Error& e) {
        // A database error is logged and shown without offering the server settings; the server is
        // then dropped below, as in the other branch.
        LogFormError(objectName(), e);
        ShowMsg(e.FullText());
    }
    server_.reset();
    return false;
}

// Stores the certificate of a first TCP connection so that later ones can be compared with it. It
// must be called while the connection is open, as the certificate comes from the session. In
// VerifyCa mode a file is already kept and nothing is done.
void TFDM0::keepServerCertificate()
{
    if (isSocket(ServerHost) || MDB_Connection.Tls() != db::TlsMode::Require)
        return;
    const QString file = ServerCertificateFile(ServerHost, MDB_Port.toInt());
    const QByteArray pem = MDB_Connection.PeerCertificatePem();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile f(file);
    // QSaveFile writes beside the target and replaces it only on commit, so a failed write leaves
    // no half certificate to compare with. On failure the mode stays Require and no file is made,
    // and the next connection tries again.
    if (pem.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(pem) != pem.size() || !f.commit()) {
        LogText(objectName(), QStringLiteral("The server's certificate could not be kept in %1: %2").arg(file, f.errorString()));
        return;
    }
    // Matches what ConfigureConnection() will choose from now on, since the file exists.
    MDB_Connection.SetTls(db::TlsMode::VerifyCa, file);
}

// Only asks and opens the dialog. The callers give up the start afterwards, so new settings are
// not tried within the same run of DataModuleCreate.
void TFDM0::offerServerSettings(const QString& question)
{
    if (AskMsg(question, mtWarning, {mbYes, mbNo}) == mrYes) {
        TFPropertis dlg;
        dlg.ShowServer(MDB_ServerName, MDB_ServerKind, MDB_Port);
        ui::ExecModal(dlg);
    }
}

void TFDM0::DataModuleCreate()
{
    try {
        DoInitial();
    } catch (const std::exception&) {
        ShowMsg(QStringLiteral("Error In Initiliaze Application"));
    }

    // The program's own formats must hold (they do after a complete DoInitial).
    const TFormatSettings fmt = FormatSettings();
    if (DateFormatOrder(fmt.ShortDateFormat) != 2) {
        ShowMsg(QStringLiteral("خطا! ، قالب تاریخ در سیستم شما بصورت صحیح مقدار دهی نشده است\r\nلطفاً در ابتدا قالب تاریخ ویندوز خود را به شکل YYYY/MM/DD اصلاح نمایید."));
        return;
    }
    if (fmt.DecimalSeparator != u'.') {
        ShowMsg(QStringLiteral("خطا! ، قالب نمایش اعداد در سیستم شما بصورت صحیح مقدار دهی نشده است\r\nلطفا برای جداکننده بین ارقام صحیح و اعشار از . اسفاده شود."));
        return;
    }

    if (!readServerSettings())
        return;
    bool portOk = false;
    // Only the flag matters here. The later toInt() calls on MDB_Port do not check it, and a text
    // such as "abc" would reach them as port 0.
    MDB_Port.toInt(&portOk);
    if (!portOk) {
        offerServerSettings(kMsgConnect2);
        return;
    }
    // Must come before the connection is configured, because it changes ServerHost and may supply
    // the login and password.
    if (UsesEmbeddedServer && !startEmbeddedServer())
        return;
    // The installation login may connect to the program's databases only: every role goes
    // to the master database at once.
    bool missing = false;
    // This attempt has four outcomes: connected, a certificate that differs from the kept one, a
    // server without the master database, or some other failure. Only the first and third go on to
    // the next step.
    try {
        MDB_Connection.Disconnect();
        ConfigureConnection(MDB_Connection, MasterDbName);
        MDB_Connection.Connect();
        keepServerCertificate();
    } catch (const std::exception& e) {
        MDB_Connection.Disconnect();
        const auto* dbError = dynamic_cast<const db::Error*>(&e);
        // The cases below are told apart by the wording of this text, so FullText() has to carry
        // the server's and the TLS library's messages unchanged.
        const QString why = dbError ? dbError->FullText() : QString::fromLocal8Bit(e.what());
        // The server was reached but shows another certificate, so the settings dialog would not
        // help. The message names the kept file, and removing it is left to the user.
        if (why.contains(QStringLiteral("certificate verify failed"))) {
            LogText(objectName(), why);
            ShowMsg(kMsgCertificateChanged.arg(ServerCertificateFile(ServerHost, MDB_Port.toInt())));
            return;
        }
        // The name is compared in lower case: for QX_MDB the text looked for is database "qx_mdb"
        // does not exist.
        missing = why.contains(QStringLiteral("database \"%1\" does not exist").arg(MasterDbName.toLower()));
        if (!missing) {
            offerServerSettings(kMsgConnect1);
            return;
        }
    }
    try {
        if (!missing) {
            // Marks that the connection runs under the installation login and not yet under a
            // user's; ConnectMasterAs() clears it when it is given a login.
            beforeLogin_ = true;
            ReadActiveCoProp(-1, -1);
        } else if (find_and_attach_QX()) {
            ConnectToQX();
            // The first attempt ended in an error, so the certificate could not be kept then; this
            // is the first open connection.
            keepServerCertificate();
        } else {
            MDB_Connection.Disconnect();
            return;
        }
    } catch (const std::exception&) {
        offerServerSettings(kMsgConnect2);
        MDB_Connection.Disconnect();
        return;
    }
    // The connection was good but the database does not suit this program, so it is closed again.
    if (!checkMaster())
        MDB_Connection.Disconnect();
}

// Checks edition, version and patch in that order, stopping with a message at the first that
// fails, and only then reads the service addresses and business kind. A database error also counts
// as failure.
bool TFDM0::checkMaster()
{
    try {
        MSQuery1.Close();
        MSQuery1.SetSQL(QStringLiteral("SELECT IsBranchInApp From Co_Component"));
        MSQuery1.Open();
        // A branch's database is accepted by the BRANCH and QXPOS editions alone.
        if (MSQuery1.FieldByName(u"IsBranchInApp").AsBoolean() && Edition() != u"BRANCH" && Edition() != u"QXPOS") {
            ShowMsg(QStringLiteral("بانک اطلاعاتی نصب شده در سیستم شما مربوط به شعبه می باشد.\rامکان اجرای این نوع برنامه وجود ندارد"));
            return false;
        }
        MSQuery1.Close();
        // The join gives no row when Options holds another AppVer, or when its CurVerID has no row
        // in UpdH. Both cases end in the same message.
        MSQuery1.SetSQL(QStringLiteral("SELECT Options.CurrPatchID, UpdH.UpdID FROM UpdH JOIN Options ON UpdH.UpdID = Options.CurVerID "
                                       "WHERE Options.AppVer = :AppVer"));
        MSQuery1.ParamByName(u"AppVer").SetAsString(AppVersion);
        MSQuery1.Open();
        if (MSQuery1.IsEmpty() || MSQuery1.FieldByName(u"UpdID").IsNull()) {
            ShowMsg(QStringLiteral("جدول مربوط به ویرایش ها خالی می باشد. - Qx Error In Options"));
            return false;
        }
        CurrecntQXUpdateID = MSQuery1.FieldByName(u"UpdID").AsInteger();
        MSQuery1.Close();
        // Newest first, so the first row is the current patch: with PatchID 7, 8 and 9 the PatchNu
        // of 9 is compared.
        MSQuery1.SetSQL(QStringLiteral("SELECT UpdHID, PatchID, PatchNu FROM dbo.UpdD WHERE UpdHID = :Id ORDER BY PatchID DESC"));
        MSQuery1.ParamByName(u"Id").SetAsInteger(CurrecntQXUpdateID);
        MSQuery1.Open();
        const QString patch = MSQuery1.IsEmpty() ? QString() : MSQuery1.FieldByName(u"PatchNu").AsString().trimmed();
        if (patch.isEmpty()) {
            ShowMsg(QStringLiteral("جدول مربوط به Script در بانک QX خالی می باشد."));
            return false;
        }
        // The numbers must be equal, so a database newer than the program is refused just like an
        // older one.
        if (patch.toInt() != AppPatchNumber) {
            ShowMsg(QStringLiteral("ورژن فایل  اجرایی برنامه با ورژن پایگاه داده (QX_MDB) یکسان نمی باشد\r\nاین رخداد باعث بروز خطای غیر قابل جبران در نرم افزار میگردد. لذا برای \r\nبررسی و رفع مشکل با شرکت verozizi تماس بگیرید."));
            return false;
        }
        MSQuery1.Close();
        MSQuery1.SetSQL(QStringLiteral("SELECT VoskTaxServiceURL, VoskTaxServicePort, PayLinkServiceURL, BusinessKind From Options"));
        MSQuery1.Open();
        VoskTaxServiceURL = MSQuery1.FieldByName(u"VoskTaxServiceURL").AsString();
        VoskTaxServicePort = MSQuery1.FieldByName(u"VoskTaxServicePort").AsString();
        PayLinkServiceURL = MSQuery1.FieldByName(u"PayLinkServiceURL").AsString().trimmed();
        // Whether the value is null is asked separately, because 0 counts as a held kind; -1 tells
        // readBusinessKind() that the server holds none.
        const bool heldKind = !MSQuery1.FieldByName(u"BusinessKind").IsNull();
        const int kind = MSQuery1.FieldByName(u"BusinessKind").AsInteger();
        MSQuery1.Close();
        readBusinessKind(heldKind ? kind : -1);
        return true;
    } catch (const db::Error& e) {
        LogFormError(objectName(), e);
        ShowMsg(e.FullText());
        return false;
    }
}

void TFDM0::readBusinessKind(int held)
{
    // The installation's business kind is the server's (QX_MDB). One the server does not
    // hold yet is this workstation's, given to the server when this is the server computer
    // (the superuser's path), which copies it into every company database.
    if (held < 0) {
        db::Connection admin;
        if (!IsServerSideRole() || !ConfigureServerAdmin(admin, QStringLiteral("postgres")))
            return;
        try {
            // A failure is only logged and the start goes on with this workstation's kind. The
            // server still holds none, so the next start tries again.
            db::SetInstallationBusinessKind(admin, MDB_Connection.Database(), Install.businessKind);
        } catch (const db::Error& e) {
            LogFormError(objectName(), e);
        }
        return;
    }
    Install.businessKind = held;
    SetInstallationValue(&TInstallation::BusinessKind, held);
}

// Returns false where there is no superuser path. A database error goes on to the caller, and as
// the fields are set after the server has accepted the kind, they then keep the old one.
bool TFDM0::ChangeBusinessKind(int kind)
{
    db::Connection admin;
    if (!IsServerSideRole() || !ConfigureServerAdmin(admin, QStringLiteral("postgres")))
        return false;
    db::SetInstallationBusinessKind(admin, MDB_Connection.Database().isEmpty() ? MasterDbName : MDB_Connection.Database(),
                                    kind);
    Install.businessKind = kind;
    SetInstallationValue(&TInstallation::BusinessKind, kind);
    return true;
}

// Opens the master database under the installation login and reads the active company and year.
// Errors are not caught here; DataModuleCreate handles them.
void TFDM0::ConnectToQX()
{
    MDB_Connection.Disconnect();
    ConfigureConnection(MDB_Connection, MasterDbName);
    MDB_Connection.Connect();
    beforeLogin_ = true;
    ReadActiveCoProp(-1, -1);
}

// Reconnects to the same master database as a user, or as the installation login again when the
// login is empty. If connecting throws, beforeLogin_ keeps its earlier value and the connection is
// not restored.
void TFDM0::ConnectMasterAs(const QString& login, const QString& password)
{
    // Read before the connection is configured anew, so that a master database other than the
    // default one is kept.
    const QString master = MDB_Connection.Database().isEmpty() ? MasterDbName : MDB_Connection.Database();
    MDB_Connection.Disconnect();
    ConfigureConnection(MDB_Connection, master);
    // Has to follow ConfigureConnection(), which has just set the installation login that these
    // lines replace.
    if (!login.isEmpty() && Authenticate_Type == u"auServer") {
        MDB_Connection.SetUsername(login);
        MDB_Connection.SetPassword(password);
    }
    MDB_Connection.Connect();
    beforeLogin_ = login.isEmpty();
}

// Hands out the stored function itself, so a test can assign to it. It starts empty, and
// ConfigureServerAdmin() then finds no path.
std::function<bool(db::Connection&, const QString&)>& TFDM0::ServerAdminForTests()
{
    static std::function<bool(db::Connection&, const QString&)> path;
    return path;
}

// Prepares a superuser connection without opening it. That is possible where this process runs the
// server itself, or through the function a test has set; otherwise it returns false and leaves the
// connection alone.
bool TFDM0::ConfigureServerAdmin(db::Connection& c, const QString& database) const
{
    if (server_) {
        server_->ConfigureSuperuser(c, database);
        return true;
    }
    const auto& path = ServerAdminForTests();
    // An empty std::function is false here; calling it would throw.
    return path && path(c, database);
}

// True when the database exists and the present login may connect to it, so one that exists but is
// closed to this login gives false. The name is trimmed and lowered first: " QX_MDB " is looked up
// as qx_mdb.
bool TFDM0::Is_DB_InDbCatalog(const QString& DB_Name)
{
    const db::Result r = MDB_Connection.Execute(
        QStringLiteral("SELECT 1 FROM pg_database WHERE datname = lower($1) AND has_database_privilege(datname, 'CONNECT')"),
        {DB_Name.trimmed()});
    return !r.rows.isEmpty();
}

bool TFDM0::find_and_attach_QX()
{
    // There are no database files to attach here. A server-side installation makes its
    // master database from the program's own scripts (a fresh installation begins so), as
    // the server's superuser on the server computer (the installation login creates no
    // database); a network client has nothing to make it from.
    db::Connection admin;
    // The administration connection goes to postgres, the server's standard maintenance database,
    // since the master database does not exist yet.
    if (!IsServerSideRole() || !ConfigureServerAdmin(admin, QStringLiteral("postgres"))) {
        ShowMsg(QStringLiteral("فایلهای سیستمی QX_MDB  در مسیر مورد نظر یافت نشد\r\nلطفاً نرم افزار را مجددا نصب نمایید."));
        return false;
    }
    try {
        admin.Connect();
        db::Scripts(sys::JoinPath(sys::AppDir(), QStringLiteral("db")), QStringLiteral("master"))
            .Build(admin, MasterDbName, AppVersion);
        return true;
    } catch (const db::Error& e) {
        LogFormError(objectName(), e);
        ShowMsg(QStringLiteral("خطا در اتصال فايل هاي سيستمي QX_MDB"));
        return false;
    }
}

bool TFDM0::Attach_DB(const QString& DB_Name, const QString& MDF_PAth, const QString& LDF_Path)
{
    // A PostgreSQL database cannot be attached from its files.
    Q_UNUSED(MDF_PAth);
    Q_UNUSED(LDF_Path);
    ShowMsg(QStringLiteral("Error In Attach Base DB To DatBAse\r\n") + DB_Name);
    return false;
}

// Since the answer is always false, ReadActiveCoProp() ends the program whenever the year's
// database is not in the server's catalog.
bool TFDM0::Attach_If_find_DB(const QString& ActiveDB_Name)
{
    // The year's database is not on the server and cannot be attached from files.
    Q_UNUSED(ActiveDB_Name);
    ShowMsg(QStringLiteral("Cant Find Databse Files, Data Or Log\r\nاطلاعات مربوط به سال مالي شرکت مورد نظر در سيستم وجود ندارد\r\nلطفاً با مسئول پشتيباني سيستم تماس بگيريد!!!"));
    return false;
}

// Loads the company and year into the fields: -1 for both takes the ones marked active, other
// values take exactly that pair. It then checks that the year's database exists and reads how far
// the year's closing has gone.
void TFDM0::ReadActiveCoProp(int Co_ID, int Year_ID)
{
    // Cleared first, so that a company without a logo does not show the previous one's.
    MainLogo = QImage();
    SetInstallationValue(&TInstallation::SqlServerVersion, 0);  // not a server of the kinds the version numbers name
    db::Query& q = MSQuery1;
    q.Close();
    if (Co_ID == -1 && Year_ID == -1) {
        // Editable_DB is 1 when the active year is also L_Year. For another year it is 0 only if
        // Trans_Hesab is true: with L_Year 5 and A_Year 4, a true Trans_Hesab gives 0, a false or
        // null one gives 1.
        q.SetSQL(QStringLiteral(
            "SELECT c.Co_Id, y.Year_Id, y.Year_Name, y.Year_DbNAme, c.Co_Name, c.Co_DbName, c.Co_Logo, y.Year_BeginDate, "
            "       y.Year_LastDate, c.Co_Tel1, "
            "       CASE WHEN ay.L_Year = ay.A_Year THEN 1 WHEN y.Trans_Hesab THEN 0 ELSE 1 END AS Editable_DB "
            "FROM Active_Co ac "
            "JOIN Active_Year ay ON ay.Co_Id = ac.Co_Id "
            "JOIN Years y ON y.Year_Id = ay.A_Year AND y.Co_Id = ac.Co_Id "
            "JOIN Company c ON c.Co_Id = ac.Co_Id"));
    } else {
        // Returns the same columns as the other query, so the code below serves both. Here L_Year
        // is compared with the requested year, not with A_Year. A year that belongs to another
        // company gives no row.
        q.SetSQL(QStringLiteral(
            "SELECT c.Co_Id, y.Year_Id, y.Year_Name, y.Year_DbNAme, c.Co_Name, c.Co_DbName, c.Co_Logo, y.Year_BeginDate, "
            "       y.Year_LastDate, c.Co_Tel1, "
            "       CASE WHEN ay.L_Year = y.Year_Id THEN 1 WHEN y.Trans_Hesab THEN 0 ELSE 1 END AS Editable_DB "
            "FROM Company c "
            "JOIN Years y ON y.Co_Id = c.Co_Id AND y.Year_Id = :Year_Id "
            "JOIN Active_Year ay ON ay.Co_Id = c.Co_Id "
            "WHERE c.Co_Id = :Co_Id"));
        q.ParamByName(u"Co_Id").SetAsInteger(Co_ID);
        q.ParamByName(u"Year_Id").SetAsInteger(Year_ID);
    }
    q.Open();
    if (!q.IsEmpty()) {
        Active_Co_Id = q.FieldByName(u"Co_Id").AsInteger();
        Active_Year_Id = q.FieldByName(u"Year_Id").AsInteger();
        AcitveDbName = q.FieldByName(u"Year_DbNAme").AsString();
        Co_Name = q.FieldByName(u"Co_Name").AsString();
        Co_Tel = q.FieldByName(u"Co_Tel1").AsString();
        Co_A_Year = q.FieldByName(u"Year_Name").AsString();
        if (!q.FieldByName(u"Co_Logo").IsNull())
            MainLogo.loadFromData(q.FieldByName(u"Co_Logo").AsBytes());
        BeginYearDate = q.FieldByName(u"Year_BeginDate").AsDateTime();
        EndYearDate = q.FieldByName(u"Year_LastDate").AsDateTime();
        ThisYearIsActive = q.FieldByName(u"Editable_DB").AsInteger() == 1;
    } else {
        // An empty name stands for no year database and skips the catalog check below.
        AcitveDbName.clear();
    }
    q.Close();

    if (!AcitveDbName.isEmpty()) {
        const db::Result r = MDB_Connection.Execute(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = lower($1)"), {AcitveDbName});
        if (r.rows.isEmpty() && !Attach_If_find_DB(AcitveDbName)) {
            // The name is cleared because the request to end does not stop this method, and code
            // that still runs must not find the name of a missing database.
            AcitveDbName.clear();
            RequestTerminate();
        }
    }
    if (Active_Year_Id > 0) {
        // IsFirst is true when no other year names this one as its Next_Year_Id.
        q.SetSQL(QStringLiteral("SELECT y.Create_Next_Year, y.Trans_Kala, y.Trans_Cheqe, y.Close_TmpAcc, y.Close_PerAcc, y.Trans_Hesab, "
                                "       NOT EXISTS (SELECT 1 FROM Years p WHERE p.Next_Year_Id = y.Year_Id) AS IsFirst "
                                "FROM Years y WHERE y.Year_Id = :Year_Id"));
        q.ParamByName(u"Year_Id").SetAsInteger(Active_Year_Id);
        q.Open();
        YearStateFlags = 0;
        if (!q.IsEmpty()) {
            // The position in this list is the bit number, so the order must not change:
            // Create_Next_Year is 1, Trans_Kala 2, Trans_Cheqe 4, up to Trans_Hesab 32. A year
            // with only Create_Next_Year and Trans_Cheqe set gives 5.
            const char* names[] = {"Create_Next_Year", "Trans_Kala", "Trans_Cheqe", "Close_TmpAcc", "Close_PerAcc", "Trans_Hesab"};
            for (int bit = 0; bit < 6; ++bit)
                if (q.FieldByName(QString::fromLatin1(names[bit])).AsBoolean())
                    YearStateFlags |= quint8(1u << bit);
            ThisYearIsFirst = q.FieldByName(u"IsFirst").AsBoolean();
        }
        q.Close();
    }
}

// Runs the procedure on the year's connection, not on the master's. Success means the return value
// 1; another value gives false.
bool TFDM0::KillActiveDbUser(db::Connection& year, int UserSPID)
{
    // The year database ends its own users' sessions (dbo.usp_KillUsers there).
    try {
        db::StoredProc sp(&year);
        sp.SetStoredProcName(QStringLiteral("usp_KillUsers;1"));
        // A standalone installation passes null whatever number it is given, as does -1 elsewhere;
        // otherwise the one session's number goes through.
        if (UserSPID == -1 || Installation().InstallRole == TInstallRole::Standalone)
            sp.ParamByName(u"SelectedSpId").Clear();
        else
            sp.ParamByName(u"SelectedSpId").SetAsInteger(UserSPID);
        sp.ExecProc();
        return sp.ReturnValue().toInt() == 1;
    } catch (const db::Error& e) {
        // An error reported by the server is logged and becomes false; others, which did not come
        // from the server, go on to the caller.
        if (!e.IsServerError())
            throw;
        LogFormError(objectName(), e);
        return false;
    }
}

void TFDM0::SetAppKitt()
{
    TInstallation installation = Installation();
    // The pointers lead into the local copy, so set() can fill captions by position and nothing
    // takes effect until SetInstallation() at the end. A list may hold at most five entries, as
    // set() does not check the index.
    QString* c[5] = {&installation.KalaPropCaption1, &installation.KalaPropCaption2, &installation.KalaPropCaption3,
                     &installation.KalaPropCaption4, &installation.KalaPropCaption5};
    // nullptr keeps a caption, "" clears it.
    auto set = [&](std::initializer_list<const char16_t*> v) {
        int i = 0;
        for (const char16_t* t : v) {
            if (t)
                *c[i] = QString::fromUtf16(t);
            ++i;
        }
    };
    switch (Installation().BusinessKind) {
    case 2: set({u"درجــه", u"اندازه", u"شانــه ", u"تراكـم", u"کیفیت"}); break;
    // Kind 3 sets the first two captions, empties the third and fourth, and keeps the fifth as it
    // was.
    case 3: set({u"درجــه", u"اندازه", u"", u"", nullptr}); break;
    case 4: set({u"درجه", u"نوع", u"", u"", nullptr}); break;
    case 5: set({u"درجه", u"", u"", u"", nullptr}); break;
    case 6: set({u"نـــاشر", u"مـوضـوع", u"مــولـف", u"نوع جلد", u"گروه سنی"}); break;
    case 7: set({u"CPU ", u"RAM", u"VGA", u"HDD", u"OS "}); break;
    case 12: set({u"جنس", u"طرح", u"رنگ", u"نام رنگ", u"سایز"}); break;
    // Kinds without a case keep all five captions.
    default: break;
    }
    SetInstallation(installation);
}
