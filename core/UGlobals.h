#pragma once
// Program-wide values: the version levels, the program's folders and screen classes, the
// installation's role and business kind, and flags of the active fiscal year. Set at
// start-up (TFDM0::DoInitial) and by the company connection.

#include <QDateTime>
#include <QString>

#include <utility>

// The program's version and the update levels of its databases that it expects: the
// levels of the last migrations under db/master and db/company (a test holds them equal).
// Their values live in UVersion.cpp alone, so that a database patch recompiles one file.
extern const QString AppVersion;
extern const int AppPatchNumber;
extern const int AppDbPatchNumber;
extern const QString BuildDateText;

// Folders, one object: AppPaths(). AppPath is the executable's folder (shipped files); the
// others lie in the data folder (see platform/system/README.md) and end with "/". Start-up
// (TFDM0::DoInitial) and the company connection (the report folder) set them; tests with
// SetAppPath.
struct TAppPaths {
    QString AppPath;
    QString AutoBackPath;
    QString TmpPath;
    QString TifPath;
    QString RepositoryPath;
    QString TransferPath;
    QString ReportPath;
};
const TAppPaths& AppPaths();
void SetAppPaths(const TAppPaths& paths);
template <class V, class A = V>
void SetAppPath(V TAppPaths::*field, A&& value)
{
    TAppPaths paths = AppPaths();
    paths.*field = std::forward<A>(value);
    SetAppPaths(paths);
}

enum class TInstallRole { Standalone, NetworkServer, NetworkClient };
// The installation's part in branch operation, one value read once at start-up with the
// installation's settings (TFDM0) and fixed for the session: none; the central office of a
// branch network (it makes goods groups below 95 only); a branch whose master data come
// from its centre (branch mode); an independent branch, which keeps goods groups of its
// own with the codes 95 to 99 beside the centre's.
enum class TBranchRole { None, CentralOffice, Branch, IndependentBranch };

// The installation, the edition and what the master database says, one object:
// Installation(). Start-up (TFDM0) sets it; tests with SetInstallationValue.
struct TInstallation {
    QString AppExeName;  // the edition: the name the program was started under
    int ScreenWidth = 0, ScreenHeight = 0;
    int StdFormWidth = 0, StdFormHeight = 0;
    // The application's title once the master database is connected (empty before). It is
    // the program's own name for itself, not added to the windows' titles.
    QString ApplicationTitle;
    QDateTime LastRunDate;
    QDateTime LastManualBackupDate;
    bool ShowTutorialOnStart = false;
    int SqlServerVersion = 0;
    QString KalaPropCaption1, KalaPropCaption2, KalaPropCaption3, KalaPropCaption4, KalaPropCaption5;
    TInstallRole InstallRole = TInstallRole::NetworkServer;
    TBranchRole BranchRole = TBranchRole::None;
    // Branch mode: the installation is a branch dependent on its centre's data (BranchRole is
    // Branch). The voucher windows are read only, the party and price-group screens and the
    // goods classification, units, producers and property lists restrict themselves.
    bool BranchMode = false;
    int BusinessKind = 8;  // 0..12
};
const TInstallation& Installation();
void SetInstallation(const TInstallation& installation);
template <class V, class A = V>
void SetInstallationValue(V TInstallation::*field, A&& value)
{
    TInstallation installation = Installation();
    installation.*field = std::forward<A>(value);
    SetInstallation(installation);
}

// The active fiscal year's state flags (the company connection sets them).
extern quint8 YearStateFlags;

// The value of the role that the server's procedures take (New_Kala_Group's BranchRole):
// 0 none, 1 central office, 2 branch, 3 independent branch.
int BranchRoleCode(TBranchRole role);
bool IsServerSideRole();

// The edition, compared upper-cased: "CORVANTISEN", "RAVUDU", "QXPOS", "BRANCH", "VURORURID".
QString Edition();

// A data module may ask the program to end (the way start-up ends when the active year's
// database is missing): the message loop is then not entered.
void RequestTerminate();
bool TerminateRequested();
void ClearTerminateRequest();  // tests
