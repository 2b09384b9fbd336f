/*
 * Works out the quantities, sums and discounts of one invoice line in functions that keep no state
 * between calls. MainUnitQty turns the typed quantity into main units and LineSum builds the money
 * on top of it, so both share one reading of the packing. The two Try forms wrap them and turn a
 * CurrencyOverflow into an empty result; the other functions let such an exception through to the
 * caller.
 */
#include "invoices/ULineRules.h"

#include <cmath>

namespace line_rules {

Quantity MainUnitQty(TKalaPacking packing, Quantity qty, Quantity inBox)
{
    switch (packing) {
    case TKalaPacking::SP_Kala: return qty;
    case TKalaPacking::SP_Pack: return qty * inBox;
    case TKalaPacking::SP_None: break;
    }
    return {};
}

Quantity PackageQty(TKalaPacking packing, Quantity qty, Quantity inBox)
{
    if (inBox.IsZero())
        return {};
    switch (packing) {
    case TKalaPacking::SP_Kala: return (qty / inBox).Rounded(3);
    case TKalaPacking::SP_Pack: return qty;
    case TKalaPacking::SP_None: break;
    }
    return {};
}

Currency LineSum(TKalaPacking packing, Quantity qty, Currency price, Quantity inBox, Currency discount)
{
    if (packing == TKalaPacking::SP_None)
        return {};
    // Two packages of 12 at 1,000 with a discount of 500 give 24 × 1,000 − 500 = 23,500. The
    // discount comes off before the cut, so its fraction counts too.
    return (price * MainUnitQty(packing, qty, inBox) - discount).Truncated();
}

std::optional<Quantity> TryMainUnitQty(TKalaPacking packing, Quantity qty, Quantity inBox)
{
    try {
        return MainUnitQty(packing, qty, inBox);
    } catch (const CurrencyOverflow&) {
        return std::nullopt;
    }
}

std::optional<Currency> TryLineSum(TKalaPacking packing, Quantity qty, Currency price, Quantity inBox, Currency discount)
{
    try {
        return LineSum(packing, qty, price, inBox, discount);
    } catch (const CurrencyOverflow&) {
        return std::nullopt;
    }
}

Currency DiscountOfPercent(double percent, Currency price, Quantity qty)
{
    return (price * qty).MulDouble(percent / 100.0).RoundedToRial();
}

double PercentOfDiscount(Currency discount, Quantity qty, Currency price)
{
    const Currency gross = price * qty;
    if (gross.IsZero())
        return 0;
    const double p = discount.ToDouble() * 100.0 / gross.ToDouble();
    return std::nearbyint(p * 100.0) / 100.0;   // the default rounding mode: half to even
}

TTotalEntry UnitPriceForTotal(Currency total, Quantity qty)
{
    TTotalEntry t;
    if (qty <= Quantity())
        return t;
    const Currency exact = total / qty;
    // Cutting and then adding one rial whenever something was cut rounds up. A total of 1,000 for
    // 3 gives 333, then 334, and the excess becomes 334 × 3 − 1,000 = 2.
    t.unitPrice = exact.Truncated();
    if (t.unitPrice < exact)
        t.unitPrice += Currency(1);
    t.excess = t.unitPrice * qty - total;
    return t;
}

Quantity DimensionQty(Quantity length, Quantity width, Quantity count, Quantity thickness, bool fractions)
{
    const Quantity t = thickness.IsZero() ? Quantity::FromRaw(Quantity::Scale) : thickness;
    const Quantity q = length * width * count * t;
    return fractions ? q : q.Rounded(0);
}

Currency PriceAfterLastDiscount(Currency price, Currency lastDiscount, Quantity lastQty)
{
    if (lastQty <= Quantity())
        return price;
    return price - lastDiscount / lastQty;
}

bool StockRefuses(SF_kind mode, Quantity mainQty, Quantity stock, bool controlled)
{
    return controlled && (mode == SF_kind::SF_FO || mode == SF_kind::SF_BKH) && mainQty > stock;
}

} // namespace line_rules
