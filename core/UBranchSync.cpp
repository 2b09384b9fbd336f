/*
 * Forwards the shift screens' two sends to the functions registered in one shared peer. Each send
 * tests its own function first, so an unset one is logged and answered with false.
 */
#include "core/UBranchSync.h"

#include "core/ErrorLog.h"

TBranchSyncPeer& BranchSyncPeer()
{
    static TBranchSyncPeer peer;
    return peer;
}

bool SendClosedShiftDataToCenter(int shiftId, const QString& chCode, const QString& chrCode, const QString& shiftDate)
{
    if (!BranchSyncPeer().sendClosedShift) {
        LogText(QStringLiteral("BranchSync"), QStringLiteral("no branch exchange: shift %1, station %2, cashier %3 not sent")
                                                  .arg(shiftId)
                                                  .arg(chCode, chrCode));
        return false;
    }
    return BranchSyncPeer().sendClosedShift(shiftId, chCode, chrCode, shiftDate);
}

bool SendCloseOneShiftDataToCenter(int shiftId, bool& sendShift)
{
    // Cleared before the check, so the caller reads false and no stale value when nothing is
    // registered.
    sendShift = false;
    if (!BranchSyncPeer().sendCloseOneShift) {
        LogText(QStringLiteral("BranchSync"), QStringLiteral("no branch exchange: shift %1 not sent").arg(shiftId));
        return false;
    }
    return BranchSyncPeer().sendCloseOneShift(shiftId, sendShift);
}
