/*
 * Forwards the call to the one registered function, or answers Unavailable without touching the
 * record.
 */
#include "core/UGetVajh.h"

TGetVajhFn& GetVajhPeer()
{
    static TGetVajhFn peer;
    return peer;
}

TGetVajhAnswer GetVajh(QWidget* owner, TGetVajhCall& call)
{
    const TGetVajhFn& peer = GetVajhPeer();
    return peer ? peer(owner, call) : TGetVajhAnswer::Unavailable;
}
