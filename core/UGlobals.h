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
// Whether this installation works as a branch of a central office (its branch kind is
// dependent or independent): read once at start-up with the installation's settings
// (TFDM0), fixed for the session. In branch mode the voucher windows are read only and the
// party and price-group screens restrict themselves.
extern bool BranchMode;
extern int BusinessKind;  // 0..12, default 8
bool IsServerSideRole();

// The edition, compared upper-cased: "CORVANTISEN", "RAVUDU", "QXPOS", "BRANCH", "VURORURID".
QString Edition();

// A data module may ask the program to end (the way start-up ends when the active year's
// database is missing): the message loop is then not entered.
void RequestTerminate();
bool TerminateRequested();
void ClearTerminateRequest();  // tests
