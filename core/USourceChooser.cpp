/*
 * Keeps one process-wide chooser callback and forwards requests to it, answering nullopt while it
 * is empty.
 */
#include "core/USourceChooser.h"

TSourceChooserPeer& SourceChooserPeer()
{
    static TSourceChooserPeer peer;
    return peer;
}

std::optional<TSourceChoice> ChooseSourceDocument(QWidget* owner, const TSourceChooserOpen& open)
{
    if (!SourceChooserPeer())
        return std::nullopt;
    return SourceChooserPeer()(owner, open);
}
