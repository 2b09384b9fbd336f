#pragma once
// Program-wide values: the version levels, the program's folders and screen classes, the
// installation's role and business kind, and flags of the active fiscal year. Set at
// start-up (TFDM0::DoInitial) and by the company connection.

#include <QDateTime>
#include <QString>

// The program's version and the update levels of its databases that it expects: the
// levels of the last migrations under db/master and db/company (a test holds them equal).
// Their values live in UVersion.cpp alone, so that a database patch recompiles one file.
extern const QString AppVersion;
extern const int AppPatchNumber;
extern const int AppDbPatchNumber;
extern const QString BuildDateText;

// Folders. AppPath is the executable's folder (shipped files); the others lie in the
// data folder (see docs/architecture.md) and end with "/".
extern QString AppExeName;      // the edition: the name the program was started under
extern QString AppPath;
extern QString AutoBackPath;
extern QString TmpPath;
extern QString TifPath;
extern QString RepositoryPath;
extern QString TransferPath;
extern QString ReportPath;

extern int ScreenWidth, ScreenHeight;
extern int StdFormWidth, StdFormHeight;

// The application's title once the master database is connected (empty before). It is
// the program's own name for itself, not added to the windows' titles.
extern QString ApplicationTitle;

extern QDateTime LastRunDate;
extern QDateTime LastManualBackupDate;
extern bool ShowTutorialOnStart;
extern int SqlServerVersion;
extern quint8 YearStateFlags;
extern QString KalaPropCaption1, KalaPropCaption2, KalaPropCaption3, KalaPropCaption4, KalaPropCaption5;

enum class TInstallRole { Standalone, NetworkServer, NetworkClient };
extern TInstallRole InstallRole;
// The installation's part in branch operation, one value read once at start-up with the
// installation's settings (TFDM0) and fixed for the session: none; the central office of a
// branch network (it makes goods groups below 95 only); a branch whose master data come
// from its centre (branch mode); an independent branch, which keeps goods groups of its
// own with the codes 95 to 99 beside the centre's.
enum class TBranchRole { None, CentralOffice, Branch, IndependentBranch };
extern TBranchRole BranchRole;
// Branch mode: the installation is a branch dependent on its centre's data (BranchRole is
// Branch). The voucher windows are read only, the party and price-group screens and the
// goods classification, units, producers and property lists restrict themselves.
extern bool BranchMode;
// The value of the role that the server's procedures take (New_Kala_Group's BranchRole):
// 0 none, 1 central office, 2 branch, 3 independent branch.
int BranchRoleCode(TBranchRole role);
extern int BusinessKind;  // 0..12, default 8
bool IsServerSideRole();

// The edition, compared upper-cased: "CORVANTISEN", "RAVUDU", "QXPOS", "BRANCH", "VURORURID".
QString Edition();

// A data module may ask the program to end (the way start-up ends when the active year's
// database is missing): the message loop is then not entered.
void RequestTerminate();
bool TerminateRequested();
void ClearTerminateRequest();  // tests
