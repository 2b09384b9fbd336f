/*
 * Passes requests for a counter-party to a picker registered at run time, and fills a name box
 * from the answer.
 */
#include "core/UTarafHesab.h"
#include "core/UMessages.h"

#include <QLineEdit>

TSelectTarafHesabFn& SelectTarafHesabPeer()
{
    // Being local to the function, the slot exists before the first registration, whatever the
    // static initialisation order.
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

void PickPartyNameInto(QWidget* owner, QLineEdit* box, const QString& noneText)
{
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_Guys;
    o.kindIndex = 2;
    const std::optional<TTarafHesabValue> th = SelectTarafHesab(owner, o);
    // Cancelling leaves the box's present text untouched.
    if (!th)
        return;
    if (th->TH_SelectedKind == SK_NonSelected) {
        ShowMsg(noneText);
        box->clear();
        return;
    }
    box->setText(th->TH_Name);
}
