#include "invoices/UInvoiceLines.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "warehouse/documents/UGoodsLineEntry.h"

namespace {

// The package quantity (K_Qty2) of the dialog's line.
Quantity packages(const TSelectKalaLine& line, Quantity inBox)
{
    return line_rules::PackageQty(line.Packing, line.Qty, inBox);
}

} // namespace

void FillDraftFromLine(TLineDraft& d, const TInvoiceLineContext& c, const TSelectKalaLine& line)
{
    d.goods.A_Code = line.A_Code;
    if (line.K_Code != d.goods.K_Code) {
        d.goods.K_Code = line.K_Code;
        d.goods.K_Name1 = line.K_Name;
        d.goods.K_NuInBox = line.SKala_InBox;
        d.goods.Model_Flag = line.Models;
        d.goods.Exp_Flag = line.Batches;
        d.goods.Serial_flag = line.Serials;
        d.goods.Point_Flag = line.Fractions;
        d.goods.K_HasDimension = line.KalaHasDimension;
        d.goods.K_Thickness = line.Thickness.ToValue();
    }
    d.qty = line.MainQty;
    d.width = line.Length;
    d.height = line.Width;
    d.num = line.Count;
    d.amounts = InvoiceLineAmounts(c, line);
}

TLineAmounts InvoiceLineAmounts(const TInvoiceLineContext& c, const TSelectKalaLine& line)
{
    TLineAmounts a;
    a.Price = line.UnitPrice;
    a.Takhfif = line.Takhfif;
    a.K_Desc = line.KalaDesc;
    if (c.Kind == TInvoiceKind::Sale && CalcProfitOnFO)
        a.K_Profit = CalcKalaProfit(line.K_Code, line.MainQty, line.UnitPrice, c.Date, line.Takhfif);
    if (c.Tax)
        CalcKalaTaxDuty(line.K_Code, line.MainQty, line.UnitPrice, line.Takhfif, a.K_Tax, a.K_Duty);
    return a;
}

double AddTempInvoiceRow(const TInvoiceLineContext& c, const TLineGoods& goods, const TSelectKalaLine& line)
{
    TLineGoods g = goods;
    g.A_Code = line.A_Code;
    g.K_Code = line.K_Code;
    return tmpdoc::WriteLine(c.TmpId, g, line.MainQty, packages(line, goods.K_NuInBox), line.Length, line.Width,
                             line.Count, InvoiceLineAmounts(c, line));
}

bool UpdateExistingLine(const TInvoiceLineContext& c, const TLineGoods& goods, const TSelectKalaLine& line)
{
    const std::optional<TTmpLine> existing = tmpdoc::FindLine(c.TmpId, line.A_Code, line.K_Code);
    if (!existing)
        return false;
    const TLineAmounts a = InvoiceLineAmounts(c, line);
    tmpdoc::UpdateLine(c.TmpId, existing->RowID, line.MainQty, packages(line, goods.K_NuInBox), line.Length, line.Width,
                       line.Count, &a);
    return true;
}
