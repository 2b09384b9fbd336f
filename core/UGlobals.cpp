/*
 * Holds the paths, the installation record and the end request as state of the whole process. The
 * setters assign over the same object, so a reference from AppPaths() or Installation() shows
 * later changes.
 */
#include "core/UGlobals.h"

namespace {
TAppPaths& paths()
{
    static TAppPaths p;
    return p;
}
TInstallation& installation()
{
    static TInstallation i;
    return i;
}
} // namespace

const TAppPaths& AppPaths() { return paths(); }
void SetAppPaths(const TAppPaths& p) { paths() = p; }
const TInstallation& Installation() { return installation(); }
void SetInstallation(const TInstallation& i) { installation() = i; }

quint8 YearStateFlags = 0;

int BranchRoleCode(TBranchRole role)
{
    switch (role) {
    case TBranchRole::None: return 0;
    case TBranchRole::CentralOffice: return 1;
    case TBranchRole::Branch: return 2;
    case TBranchRole::IndependentBranch: return 3;
    }
    // Reached only by a value outside the enum, which then counts as no branch role.
    return 0;
}

// A standalone installation counts as server side too.
bool IsServerSideRole() { return Installation().InstallRole != TInstallRole::NetworkClient; }
QString Edition() { return Installation().AppExeName.toUpper(); }

namespace {
bool g_terminate = false;
}
void RequestTerminate() { g_terminate = true; }
bool TerminateRequested() { return g_terminate; }
void ClearTerminateRequest() { g_terminate = false; }
