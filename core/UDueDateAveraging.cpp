/*
 * Holds one replaceable callback that opens the averaging form, and reports false while none is
 * set.
 */
#include "core/UDueDateAveraging.h"

TDueDateAveragingFn& DueDateAveragingPeer()
{
    static TDueDateAveragingFn peer;
    return peer;
}

bool OpenDueDateAveraging(QWidget* owner, const TDueDateAveraging& call)
{
    const TDueDateAveragingFn& peer = DueDateAveragingPeer();
    if (!peer)
        return false;
    peer(owner, call);
    return true;
}
