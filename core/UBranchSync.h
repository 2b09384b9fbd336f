#pragma once
// The branch exchange's calls that the shift screens make in branch mode (the closing
// screen, the settlement): sending one closed station and cashier of a shift to the centre,
// and every closed one of a shift not sent yet. The branch link builds the exchange and
// registers it here (BranchSyncPeer); while none is registered a call fails, is written to
// the error log and sends nothing. Tests put a stand-in in its place that records the calls
// and answers as they ask (tests/support/BranchSyncStandIn.h).
//
//   if (BranchMode && !SendClosedShiftDataToCenter(shift, "S1", "C1", day)) ShowMsg(…);

#include <QString>
#include <functional>

struct TBranchSyncPeer {
    // The sales, returns and money rows of one closed station and cashier; true when sent
    // (the exchange marks the closing row sent). The day is not used.
    std::function<bool(int shiftId, const QString& chCode, const QString& chrCode, const QString& shiftDate)>
        sendClosedShift;
    // Every closed and unsent station of the shift, one after the other, stopping at the
    // first failure; sendShift tells whether there was anything to send.
    std::function<bool(int shiftId, bool& sendShift)> sendCloseOneShift;
};
TBranchSyncPeer& BranchSyncPeer();

bool SendClosedShiftDataToCenter(int shiftId, const QString& chCode, const QString& chrCode, const QString& shiftDate);
bool SendCloseOneShiftDataToCenter(int shiftId, bool& sendShift);
