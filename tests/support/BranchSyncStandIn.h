#pragma once
// The branch exchange's stand-in while a test lives: it takes BranchSyncPeer's place,
// records each call ("closed <shift> <station> <cashier>", "shift <shift>") and answers with
// `answer` (and `sendShift` for the whole shift); the registered exchange comes back after.

#include "core/UBranchSync.h"

#include <QStringList>

namespace qxtest {

class BranchSyncStandIn {
public:
    BranchSyncStandIn() : saved_(BranchSyncPeer())
    {
        BranchSyncPeer().sendClosedShift = [this](int shift, const QString& ch, const QString& chr, const QString&) {
            calls << QStringLiteral("closed %1 %2 %3").arg(shift).arg(ch, chr);
            return answer;
        };
        BranchSyncPeer().sendCloseOneShift = [this](int shift, bool& sent) {
            calls << QStringLiteral("shift %1").arg(shift);
            sent = sendShift;
            return answer;
        };
    }
    ~BranchSyncStandIn() { BranchSyncPeer() = saved_; }
    BranchSyncStandIn(const BranchSyncStandIn&) = delete;
    BranchSyncStandIn& operator=(const BranchSyncStandIn&) = delete;

    QStringList calls;
    bool answer = true;
    bool sendShift = true;

private:
    TBranchSyncPeer saved_;
};

}  // namespace qxtest
