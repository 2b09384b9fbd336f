#include "core/UGlobals.h"

QString AppExeName, AppPath, AutoBackPath, TmpPath, TifPath, RepositoryPath, TransferPath, ReportPath;
int ScreenWidth = 0, ScreenHeight = 0;
int StdFormWidth = 0, StdFormHeight = 0;
QString ApplicationTitle;
QDateTime LastRunDate;
QDateTime LastManualBackupDate;
bool ShowTutorialOnStart = false;
int SqlServerVersion = 0;
quint8 YearStateFlags = 0;
QString KalaPropCaption1, KalaPropCaption2, KalaPropCaption3, KalaPropCaption4, KalaPropCaption5;
TInstallRole InstallRole = TInstallRole::NetworkServer;
int BusinessKind = 8;
bool BranchMode = false;
TBranchRole BranchRole = TBranchRole::None;

int BranchRoleCode(TBranchRole role)
{
    switch (role) {
    case TBranchRole::None: return 0;
    case TBranchRole::CentralOffice: return 1;
    case TBranchRole::Branch: return 2;
    case TBranchRole::IndependentBranch: return 3;
    }
    return 0;
}

bool IsServerSideRole() { return InstallRole != TInstallRole::NetworkClient; }
QString Edition() { return AppExeName.toUpper(); }

namespace {
bool g_terminate = false;
}
void RequestTerminate() { g_terminate = true; }
bool TerminateRequested() { return g_terminate; }
void ClearTerminateRequest() { g_terminate = false; }
