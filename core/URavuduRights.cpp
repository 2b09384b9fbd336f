/*
 * Keeps one replaceable hook and asks it anew on every call, caching nothing.
 */
#include "core/URavuduRights.h"

namespace {
TRavuduRightsHook& hook()
{
    static TRavuduRightsHook h;
    return h;
}
} // namespace

void SetRavuduUserRightsHook(TRavuduRightsHook h) { hook() = std::move(h); }

TRavuduUserRights RavuduUserRights() { return hook() ? hook()() : TRavuduUserRights{}; }
