#include "warehouse/documents/UGhabzLineDraft.h"

#include "core/UDM1.h"
#include "warehouse/documents/UGoodsLineEntry.h"
#include "warehouse/documents/USelectKalaToGhabz.h"

bool ShowGhabzDraftDialog(QWidget* owner, TLineDraft& d, const TGhabzDraftFrame& f)
{
    TGhabzLine line;
    line.Kind = f.receipt ? ToResid : ToHavaleh;
    line.LineKind = f.receipt ? SF_kind::SF_KH : SF_kind::SF_FO;
    line.TmpGhabzId = f.tmpId;
    line.RecordId = qint64(d.RecordId);
    line.Anbar_Code = d.goods.A_Code;
    line.SourceAnbarName = line.DestAnbarName = f.warehouseName;
    line.K_Code = d.goods.K_Code;
    line.K_Name = d.goods.K_Name1;
    line.Qty = d.qty;
    line.Length = d.width;
    line.Width = d.height;
    line.Count = d.num;
    line.Correcting = f.correcting;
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
