/*
 * Holds the single peer instance, built empty on first call.
 */
#include "core/UPersonnelPeer.h"

TPersonnelPeer& PersonnelPeer()
{
    static TPersonnelPeer peer;
    return peer;
}
