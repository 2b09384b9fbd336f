#include "core/UTarafHesab.h"

TSelectTarafHesabFn& SelectTarafHesabPeer()
{
    static TSelectTarafHesabFn peer;
    return peer;
}

std::optional<TTarafHesabValue> SelectTarafHesab(QWidget* owner, const TSelectTarafHesabOpen& open)
{
    const TSelectTarafHesabFn& peer = SelectTarafHesabPeer();
    if (!peer)
        return std::nullopt;
    return peer(owner, open);
}
