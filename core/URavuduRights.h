#pragma once
// The retail user's two display rights (stock, purchase prices), which the retail screens
// own: core asks through a hook that the retail subsystem fills at start-up. Until it is
// filled both read false, so what they guard stays hidden.

#include <functional>

struct TRavuduUserRights {
    bool CanSeeMojodi = false;    // the stock columns
    bool CanSeePriceKH = false;   // the last purchase price
};

using TRavuduRightsHook = std::function<TRavuduUserRights()>;
void SetRavuduUserRightsHook(TRavuduRightsHook hook);   // an empty hook clears it
TRavuduUserRights RavuduUserRights();
