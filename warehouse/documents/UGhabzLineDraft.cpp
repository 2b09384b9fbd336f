/*
 * Carries a goods-line draft into the warehouse line dialog and back, and turns the party picker's
 * answer into a TGhabzParty. Both work on a local record and hand results over after the user has
 * answered, so a cancel changes nothing for the caller.
 */
#include "warehouse/documents/UGhabzLineDraft.h"

#include "core/DocumentKinds.h"
#include "core/GeneralUnit.h"
#include "core/UMessages.h"
#include "core/UTarafHesab.h"
#include "warehouse/documents/UGhabzAnbar.h"
#include "documents/UGoodsLineEntry.h"
#include "warehouse/documents/USelectKalaToGhabz.h"

bool ShowGhabzDraftDialog(QWidget* owner, TLineDraft& d, const TGhabzDraftFrame& f)
{
    TGhabzLine line;
    const bool fz = f.fzKind >= 0;
    line.Kind = fz ? ToFZ : f.receipt ? ToResid : ToHavaleh;
    // A consumption kind outranks `receipt`: with fzKind 0 and receipt true the line is still ToFZ
    // and SF_FO.
    if (fz)
        line.FzKind = TSelectedFzKind(f.fzKind);
    line.LineKind = f.receipt && !fz ? SF_kind::SF_KH : SF_kind::SF_FO;
    line.TmpGhabzId = f.tmpId;
    line.RecordId = qint64(d.RecordId);
    line.Anbar_Code = d.goods.A_Code;
    line.SourceAnbarName = line.DestAnbarName = f.warehouseName;
    line.K_Code = d.goods.K_Code;
    line.K_Name = d.goods.K_Name1;
    if (fz)
        line.Arzesh = GetKalaArzesh(d.goods.K_Code, Quantity::FromValue(1));
    line.Qty = d.qty;
    // The draft's width is the dialog's Length and its height the dialog's Width; the copy back
    // below crosses them the same way, so change both together.
    line.Length = d.width;
    line.Width = d.height;
    line.Count = d.num;
    line.Correcting = f.correcting;
    line.DocDate = f.docDate;
    if (f.correcting && d.existing)
        line.EditQty = d.qty;
    if (!EditGhabzLine(owner, line))
        return false;
    d.qty = line.Qty;
    d.width = line.Length;
    d.height = line.Width;
    d.num = line.Count;
    d.goods.K_NuInBox = line.K_NuInBox;
    return true;
}

TGhabzParty PickGhabzParty(QWidget* owner, bool receipt, const QString& demandCode)
{
    TSelectTarafHesabOpen o;
    o.viewKind = THVK_Guys;
    o.demandCode = demandCode;
    o.kindIndex = receipt ? 1 : 0;
    const std::optional<TTarafHesabValue> th = SelectTarafHesab(owner, o);
    TGhabzParty p;
    if (!th)
        return p;
    // The picker can answer without a party being selected, which is different from a cancel.
    if (th->TH_SelectedKind == SK_NonSelected) {
        ShowMsg(kMsgGhabzNoSuitableParty);
        p.unsuitable = true;
        return p;
    }
    p.chosen = true;
    p.code = th->TH_Dem_AccCode;
    p.name = th->TH_Name;
    p.note = th->Th_Desc.trimmed().isEmpty() ? QString() : th->Th_Desc;
    return p;
}
