/*
 * Picks the default unit price of an invoice line from the goods row, the party and the company's
 * options. DefaultPriceGoodsOf copies the current row into a plain struct, and DefaultKalaPrice
 * then decides from that copy without touching the data set. Returns and purchases are settled
 * inside its switch, while a sale goes on to the party's own price and then the options. A price
 * of 0 means that no default was found.
 */
#include "invoices/UInvoicePrices.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UGlobals.h"
#include "platform/db/DataSet.h"

namespace {

Currency column(db::DataSet& d, const char16_t* name)
{
    db::Field* f = d.FindField(QStringView(name));
    return f ? f->AsCurrency() : Currency();
}

Currency lastRate(TInvoiceKind kind, const TDefaultPriceGoods& goods, const TDefaultPriceParty& party)
{
    // The last rate is looked up by the party's account code, whereas the group price below goes
    // by the party's code, so both must be filled in.
    return GetKalaRate(goods.K_Code, party.AccCode, invoice_kind::ToTypeFactors(kind));
}

} // namespace

TDefaultPriceGoods DefaultPriceGoodsOf(db::DataSet& goods)
{
    TDefaultPriceGoods g;
    if (db::Field* f = goods.FindField(u"K_Code"))
        g.K_Code = f->AsString();
    g.List_PrKh = column(goods, u"List_PrKh");
    g.List_PrFo = column(goods, u"List_PrFo");
    g.List_PrRe = column(goods, u"List_PrRe");
    g.P_Fo2 = column(goods, u"P_Fo2");
    g.P_Fo3 = column(goods, u"P_Fo3");
    g.P_Fo4 = column(goods, u"P_Fo4");
    g.P_Fo5 = column(goods, u"P_Fo5");
    g.L_P_Kharid = column(goods, u"L_P_Kharid");
    g.L_P_Forosh = column(goods, u"L_P_Forosh");
    return g;
}

Currency DefaultKalaPrice(TInvoiceKind kind, const TDefaultPriceGoods& goods, const TDefaultPriceParty& party)
{
    switch (kind) {
    case TInvoiceKind::SaleReturn:
    case TInvoiceKind::PurchaseReturn:
        // With an account given, the last rate is returned even when it is 0; the goods' own last
        // price is no fallback for it.
        if (!party.AccCode.trimmed().isEmpty())
            return lastRate(kind, goods, party);
        return kind == TInvoiceKind::SaleReturn ? goods.L_P_Forosh : goods.L_P_Kharid;
    case TInvoiceKind::Purchase:
        if (CompanyOptions().Kh_DefKindKalaPrice == u"LA")
            return lastRate(kind, goods, party);
        if (CompanyOptions().Kh_DefKindKalaPrice == u"LI")
            return goods.List_PrKh;
        return {};
    // Only a sale leaves the switch; the other listed kinds have returned by here.
    case TInvoiceKind::Sale: break;
    }
    if (Installation().BusinessKind != 0 && party.GroupId != 0 && !party.Code.trimmed().isEmpty()) {
        const Currency own = GetPriceForGuy(party.Code, goods.K_Code);
        // A price of 0 from the group does not end the search: the options below still get their
        // turn.
        if (own > Currency())
            return own;
    }
    if (CompanyOptions().Fo_DefKindKalaPrice == u"LA")
        return lastRate(kind, goods, party);
    if (CompanyOptions().Fo_DefKindKalaPrice != u"LI")
        return {};
    const std::pair<const char16_t*, Currency> lists[] = {{u"RE", goods.List_PrRe}, {u"FO", goods.List_PrFo},
                                                          {u"02", goods.P_Fo2},     {u"03", goods.P_Fo3},
                                                          {u"04", goods.P_Fo4},     {u"05", goods.P_Fo5}};
    // With "LI" and "03" the result is P_Fo3, even if that price is 0. A value outside the table
    // falls through to 0.
    for (const auto& [value, price] : lists)
        if (CompanyOptions().Fo_DefValueKalaPrice == QStringView(value))
            return price;
    return {};
}
