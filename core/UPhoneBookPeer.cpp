/*
 * Holds the single peer instance, built empty on first call.
 */
#include "core/UPhoneBookPeer.h"

TPhoneBookPeer& PhoneBookPeer()
{
    static TPhoneBookPeer peer;
    return peer;
}
