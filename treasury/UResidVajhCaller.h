#pragma once
// What a screen that opens the receipt and payment voucher form for its own purpose hears
// back from it. The form collects the money lines; on its confirm page (a caller that does
// not let it issue) it hands the temporary document over: the bounced-cheques form issues
// it itself, the card-charging form reads its total. Whatever way the form closes, its
// caller is enabled again and told, so that it reads again what it shows (the branch
// money list). The callers implement it on their screen; the form finds it on the caller
// named in its opening.

#include "core/UDM2.h"

class TResidVajhCaller {
public:
    virtual ~TResidVajhCaller() = default;
    // The confirm page's hand-back: the checked temporary document `tmpVajhId`, kept.
    virtual void TakeResidVajh(CalledResidVajhFormKind kind, qint32 tmpVajhId) = 0;
    // The form closed (issued, confirmed or cancelled); the caller is enabled already.
    virtual void ResidVajhClosed(CalledResidVajhFormKind kind) { (void)kind; }
};
