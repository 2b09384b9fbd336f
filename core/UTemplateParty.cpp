/*
 * Passes the request to the picker kept in one function-local slot, answering nothing while it is
 * empty.
 */
#include "core/UTemplateParty.h"

TPickTemplatePartyFn& PickTemplatePartyPeer()
{
    static TPickTemplatePartyFn peer;
    return peer;
}

std::optional<TTemplateParty> PickTemplateParty(QWidget* owner, int levels)
{
    const TPickTemplatePartyFn& peer = PickTemplatePartyPeer();
    if (!peer)
        return std::nullopt;
    return peer(owner, levels);
}
