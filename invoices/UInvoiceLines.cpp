/*
 * Turns goods chosen in the line dialog, or a whole basket, into rows of a temporary invoice.
 * Dialog lines share InvoiceLineAmounts for their price, discount, profit, tax and duty, whether
 * they fill a draft, add a row or change an existing one, and tmpdoc does the writing. Baskets
 * take another path: AddBasketLines resolves each stored code to goods, prices it under one
 * discount rule and hands it to a stored procedure. Two helpers serve the screens around the
 * lines, one describing how the stock report opens and one attaching the grid's layout menu.
 */
#include "invoices/UInvoiceLines.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UScreenOpener.h"
#include "platform/system/Clock.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/grid/GridView.h"
#include "platform/db/Field.h"
#include "platform/db/StoredProc.h"
#include "documents/UGoodsLineEntry.h"

#include <QMenu>
#include <cmath>

namespace {

// The package quantity (K_Qty2) of the dialog's line.
Quantity packages(const TSelectKalaLine& line, Quantity inBox)
{
    return line_rules::PackageQty(line.Packing, line.Qty, inBox);
}

} // namespace

TActiveRavuduDiscount GetActiveRavuduDiscount(const QDate& day)
{
    TActiveRavuduDiscount rule;
    const QDateTime now = sys::Clock::Now();
    // Date and time come from a single clock reading. A valid day is combined with the present
    // time, so a call at 14:30 for an earlier day asks for the rule in force at 14:30 of that day;
    // an invalid day means today.
    rule.at = QDateTime(day.isValid() ? day : now.date(), now.time());
    const db::Result r = FDM1->MSConnection1.Execute(
        QStringLiteral("SELECT RD_ID, Dis_KindOfKala, Dis_FreeKind, Dis_FreeQty FROM dbo.RavuduDiscountInForce($1::timestamp)"),
        {rule.at});
    // No rule still returns the moment compared, with rdId left at 0. Callers must test rdId
    // before they use the other fields.
    if (r.rows.isEmpty())
        return rule;
    // Values are read by position, so these indexes must follow the column order of the SELECT
    // above.
    rule.rdId = r.rows.first().at(0).toInt();
    rule.kindOfKala = r.rows.first().at(1).toString().trimmed();
    rule.freeKind = r.rows.first().at(2).toInt();
    rule.freeQty = db::ValueConv::AsCurrency(r.rows.first().at(3));
    return rule;
}

bool AddBasketLines(const TBasketInto& into, QChar key, int basketId, int multiplier)
{
    bool missing = false;
    // The goods lines' discount is the goods rule's of the invoice's day.
    const TActiveRavuduDiscount rule = GetActiveRavuduDiscount(into.Date);
    // Only a rule of kind "L" gives the lines a discount here. An invoice rule in force leaves
    // each line's discount at its default.
    const bool goodsRule = rule.rdId != 0 && rule.kindOfKala == u"L";
    // The key takes precedence when both are given. The basket id selects the rows only when the
    // key is null and the id is not 0.
    const bool byKey = !key.isNull() || basketId == 0;
    const db::Result lines = FDM1->MSConnection1.Execute(
        QStringLiteral("SELECT b.K_Code, b.K_Qty, b.K_Price, r.B_Takhfifable FROM dbo.Pos_Basket b "
                       "JOIN dbo.Pos_Key_Redifinition r ON r.Row_Id = b.Pr_Row_Id "
                       "WHERE CASE WHEN $1 THEN r.Pos_KeyTitle = $2 ELSE b.Pr_Row_Id = $3 END ORDER BY b.RowID"),
        {byKey, key.isNull() ? QString() : QString(key).toLower(), basketId});
    for (const auto& l : lines.rows) {
        const QString code = l.at(0).toString().trimmed();
        QString goods;
        double perBox = 0;
        if (into.Goods) {
            // The screen's list by barcode, then the user code, the shown code and the code.
            for (QStringView field : {u"Barcode", u"K_CodeUser", u"K_UserCode", u"K_Code"}) {
                // The list need not have all four fields, so each is checked before it is
                // searched. The first field that yields a K_Code ends the search, which makes the
                // order of the names the order of precedence.
                if (!into.Goods->FindField(field))
                    continue;
                const QVariant k = into.Goods->Lookup(field, {code}, u"K_Code");
                if (!k.isNull()) {
                    goods = k.toString();
                    // The box size is looked up by the K_Code just found, not by the basket's
                    // code, which may have been a barcode or a user code.
                    perBox = into.Goods->Lookup(u"K_Code", {goods}, u"K_NuInBox").toDouble();
                    break;
                }
            }
        } else {
            // The warehouse's goods by barcode, then the user code, then the code.
            const db::Result found = FDM1->MSConnection1.Execute(
                QStringLiteral("SELECT k.K_Code, k.K_NuInBox FROM dbo.KalaId k JOIN dbo.Inventory i ON i.K_Code = k.K_Code "
                               "AND i.A_Code = $1 WHERE k.Barcode = $2 OR k.K_CodeUser = $2 OR k.K_Code = $2 "
                               "ORDER BY k.Barcode = $2 DESC, k.K_CodeUser = $2 DESC LIMIT 1"),
                {into.Warehouse, code});
            if (!found.rows.isEmpty()) {
                goods = found.rows.first().at(0).toString();
                perBox = found.rows.first().at(1).toDouble();
            }
        }
        if (goods.isEmpty()) {
            // One unknown item does not stop the basket: the rest is still written, so a true
            // result does not mean that nothing was added.
            missing = true;
            continue;
        }
        const double qty = l.at(1).toDouble();
        const Quantity q = Quantity::FromDouble(qty);
        Currency price = db::ValueConv::AsCurrency(l.at(2));
        // A party's own price is asked for only when the business kind and the group are not 0 and
        // the party code is not blank. It replaces the basket's price only when above zero, so a
        // zero answer keeps the basket's price.
        if (Installation().BusinessKind != 0 && into.GroupId != 0 && !into.PartyCode.trimmed().isEmpty()) {
            const Currency own = GetPriceForGuy(into.PartyCode, goods);
            if (own > Currency())
                price = own;
        }
        Currency discount;
        // The line needs both a goods rule in force and a key marked B_Takhfifable. The function
        // gets rule.at, the same moment at which the rule was chosen, so the two cannot fall on
        // different sides of a rule's time limit.
        if (goodsRule && l.at(3).toBool())
            discount = db::ValueConv::AsCurrency(
                FDM1->MSConnection1
                    .Execute(QStringLiteral("SELECT dbo.CalcRavuduTakhfifAt($1, $2::numeric, $3::numeric, $4::timestamp)"),
                             {goods, price.ToPlainString(), q.ToValue(), rule.at})
                    .rows.first()
                    .at(0));
        Currency tax, duty;
        if (into.Tax)
            CalcKalaTaxDuty(goods, q, price, discount, tax, duty);
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(QStringLiteral("N_TmpBill_Record;1"));
        sp.Prepare();
        sp.ParamByName(u"Tmp_Id").SetAsInteger(into.TmpId);
        sp.ParamByName(u"A_Code").SetAsString(into.Warehouse);
        sp.ParamByName(u"K_Code").SetAsString(goods);
        sp.ParamByName(u"K_Qty").SetValue(qty * multiplier);
        sp.ParamByName(u"K_Qty2").SetValue(perBox > 0 ? std::round(qty / perBox * 100) / 100 : 0.0);
        // The discount covers the line's whole quantity, so it is spread over the units: 4 units
        // at 100 with a discount of 20 are written at 100 - 20 / 4 = 95. A quantity of zero or
        // less keeps the price and avoids the division.
        sp.ParamByName(u"Price").SetAsCurrency(qty > 0 ? price - Currency::FromDouble(discount.ToDouble() / qty) : price);
        sp.ParamByName(u"K_Tax").SetAsCurrency(tax);
        sp.ParamByName(u"K_Duty").SetAsCurrency(duty);
        sp.ParamByName(u"Id_NIR").SetAsInteger(0);
        sp.ExecProc();
        // Any return value but 1 shows the message, and the loop goes on with the next item. The
        // function's result does not reflect it, since that reports only goods not found.
        if (sp.ReturnValue().toInt() != 1)
            ShowMsg(QStringLiteral("Error In Insert Record To Temp Factor"));
    }
    return missing;
}

void FillDraftFromLine(TLineDraft& d, const TInvoiceLineContext& c, const TSelectKalaLine& line)
{
    d.goods.A_Code = line.A_Code;
    // Goods details are replaced only when the code changes, so what the draft already holds for
    // the same goods stays. Warehouse, measures and amounts are taken from the dialog each time.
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
    // Profit is worked out for a sale only, and only with the company option on; in other cases
    // K_Profit keeps its default. Tax and duty depend on the form's switch alone, whatever the
    // kind.
    if (c.Kind == TInvoiceKind::Sale && CompanyOptions().CalcProfitOnFO)
        a.K_Profit = CalcKalaProfit(line.K_Code, line.MainQty, line.UnitPrice, c.Date, line.Takhfif);
    if (c.Tax)
        CalcKalaTaxDuty(line.K_Code, line.MainQty, line.UnitPrice, line.Takhfif, a.K_Tax, a.K_Duty);
    return a;
}

double AddTempInvoiceRow(const TInvoiceLineContext& c, const TLineGoods& goods, const TSelectKalaLine& line)
{
    // Works on a copy, so the caller's goods stay unchanged. Warehouse and code come from the
    // dialog because the user may have chosen other goods there than the ones passed in.
    TLineGoods g = goods;
    g.A_Code = line.A_Code;
    g.K_Code = line.K_Code;
    return tmpdoc::WriteLine(c.TmpId, g, line.MainQty, packages(line, goods.K_NuInBox), line.Length, line.Width,
                             line.Count, InvoiceLineAmounts(c, line));
}

bool UpdateExistingLine(const TInvoiceLineContext& c, const TLineGoods& goods, const TSelectKalaLine& line)
{
    // The search goes by warehouse and goods code within this temporary invoice. With no match
    // nothing is written, and false lets the caller add a new row instead.
    const std::optional<TTmpLine> existing = tmpdoc::FindLine(c.TmpId, line.A_Code, line.K_Code);
    if (!existing)
        return false;
    const TLineAmounts a = InvoiceLineAmounts(c, line);
    tmpdoc::UpdateLine(c.TmpId, existing->RowID, line.MainQty, packages(line, goods.K_NuInBox), line.Length, line.Width,
                       line.Count, &a);
    return true;
}

TActionDef GoodsStockOpening(const QString& kCode, const QString& kName)
{
    TActionDef def;
    def.formClass = QStringLiteral("TFRepKala");
    def.findName = QStringLiteral("FRepKala");
    // The right is read when the function is called, not when the definition is built, so a later
    // change of the user's rights counts.
    def.right = [] { return UserAccess.FR_Anbar; };
    def.refusal = TRefusal::Screen;
    def.find = TFindKind::Find;
    def.steps = {{.kind = TScreenStep::Text, .target = QStringLiteral("Label2"), .value = kCode.trimmed()},
                 {.kind = TScreenStep::Text, .target = QStringLiteral("Label4"), .value = kName.trimmed()},
                 {.kind = TScreenStep::Call, .target = QStringLiteral("CreateReport")}};
    return def;
}

void SetGoodsLayoutMenu(QWidget* owner, grid::GridView* g)
{
    // With this policy Qt emits the signal used below instead of handling the menu itself. Call
    // this once for a grid: each call adds another connection, and with it another menu.
    g->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(g, &QWidget::customContextMenuRequested, owner, [owner, g](const QPoint& at) {
        QMenu menu(owner);
        menu.addAction(QStringLiteral("ذخيره تنظيمات نمايش اطلاعات"), owner, [g] { g->SaveLayout(); })
            ->setObjectName(QStringLiteral("MenuItem1"));
        // The request's position is relative to the viewport, as Qt gives it for scroll areas, so
        // it is mapped from there. exec() waits until the menu closes, which lets the menu live on
        // the stack.
        menu.exec(g->viewport()->mapToGlobal(at));
    });
}
