/*
 * Turns a scanned scale barcode into a line of a temporary invoice. EnterScaleBarcode decodes the
 * text and moves the goods list to the matching row; addScaleLine then relies on that position to
 * read the goods and the wholesale price. It settles a price, works out the amounts and either
 * grows an existing line or writes a new one. Codes without a matching scale key go back through
 * the entry's ordinary search.
 */
#include "invoices/UInvoiceScale.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UScaleBarcode.h"
#include "invoices/UFactor.h"
#include "platform/db/DataSet.h"
#include "documents/UGoodsLineEntry.h"

#include <QLineEdit>

namespace {

void addScaleLine(const TScaleLineContext& c, const TScaleBarcode& b)
{
    std::optional<TLineGoods> g;
    Currency listPrice;
    if (!TryDatabase(c.who, {}, [&] {
            listPrice = c.goods->FieldByName(u"L_P_Omdeh").AsCurrency();
            g = c.entry->CurrentGoods();
        })
        || !g)
        return;
    // The barcode's price; without one the party's group price, else the wholesale price.
    Currency price = b.UnitPrice;
    if (!b.HasUnitPrice) {
        price = Currency();
        if (Installation().BusinessKind != 0 && c.groupId != 0 && !c.partyCode.trimmed().isEmpty())
            price = GetPriceForGuy(c.partyCode, g->K_Code);
        // With a group price of 0 and a wholesale price of 120, the line gets 120. A price carried
        // by the barcode skips this whole block, including the message below.
        if (!(price > Currency()))
            price = listPrice;
        if (price == Currency()) {
            ShowMsg(kMsgFactorScaleNoPrice);
            return;
        }
    }
    // A weight of 1.25 adds 1.25; a barcode without a weight adds one unit, which is the raw value
    // Quantity::Scale.
    const Quantity step = b.HasWeight ? Quantity::FromString(b.Weight.ToPlainString()) : Quantity::FromRaw(Quantity::Scale);
    const QDateTime date = c.date.startOfDay();
    const auto amountsFor = [&](Quantity qty, Currency linePrice, const QString& desc) {
        TLineAmounts a;
        a.Price = linePrice;
        a.Takhfif = b.Discount;
        a.K_Desc = desc;
        if (c.autoTax) {
            if (b.Tax != Currency())
                a.K_Tax = b.Tax;
            else
                CalcKalaTaxDuty(g->K_Code, qty, price, b.Discount, a.K_Tax, a.K_Duty);
        }
        // A quantity that is not above zero is replaced by one unit for the profit calculation
        // only.
        if (CompanyOptions().CalcProfitOnFO)
            a.K_Profit = CalcKalaProfit(g->K_Code, qty > Quantity() ? qty : Quantity::FromRaw(Quantity::Scale), price, date,
                                        b.Discount);
        return a;
    };
    double row = 0;
    TryDatabase(c.who, kMsgInsertFailed, [&] {
        // The match needs both warehouse and goods code, so the same goods from another warehouse
        // get their own line. A line of 2.5 scanned again with 1.25 becomes 3.75.
        if (const std::optional<TTmpLine> line = tmpdoc::FindLine(c.tmpId, g->A_Code, g->K_Code)) {
            // The same goods of the warehouse again: its quantity grows, its unit price stays.
            const Quantity qty = line->K_Qty1 + step;
            const TLineAmounts a = amountsFor(qty, line->amounts.Price, line->amounts.K_Desc);
            tmpdoc::UpdateLine(c.tmpId, line->RowID, qty, Quantity(), line->K_Width, line->K_Height, line->K_Num, &a);
            row = line->RowID;
            return;
        }
        row = tmpdoc::WriteLine(c.tmpId, *g, step, Quantity(), Quantity(), Quantity(), Quantity(), amountsFor(step, price, {}));
    });
    // A negative row is the refused write, zero means a database error that TryDatabase has dealt
    // with, and a positive one is the line's RowID. The entry is notified in each case, with 0
    // when there is no line to point at.
    if (row < 0)
        ShowMsg(kMsgLineEntryInsertError);
    if (c.entry->linesChanged)
        c.entry->linesChanged(row > 0 ? row : 0);
}

} // namespace

bool EnterScaleBarcode(const TScaleLineContext& c, const QString& text)
{
    const std::optional<TScaleBarcode> b = DecodeScaleBarcode(text, SessionScaleBarcodeLayout());
    if (!b)
        return false;
    bool scaleKey = false;
    TryDatabase(c.who, {}, [&] {
        if (c.entry->reopenList)
            c.entry->reopenList();
        // The list is reopened first so that the search runs on its fresh rows. An empty code is
        // not searched, as it could match goods whose scale key is empty. A database error leaves
        // scaleKey false and leads to the ordinary search.
        scaleKey = !b->KCode.isEmpty() && c.goods->Active() && c.goods->Locate(u"K_CodeFani", b->KCode);
    });
    if (!scaleKey) {
        // No goods has this scale key: the code part is an ordinary code.
        c.box->setText(b->KCode.trimmed());
        // SearchEnter takes no text, so the code part must already be in the box. The true
        // returned below tells the caller that the scan has been dealt with.
        c.entry->SearchEnter();
        return true;
    }
    addScaleLine(c, *b);
    return true;
}
