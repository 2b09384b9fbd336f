#pragma once
// The arithmetic of an invoice line, as the line dialog, the goods lines and the totals
// entry compute it: the quantity in main units and in packages, the line sum, the discount
// from a percent and back, the unit price from a typed total, the quantity of goods sold by
// dimensions, the price after a previous sale's discount and the stock refusal.

#include "core/UDM1.h"
#include "platform/db/Currency.h"
#include "platform/db/Quantity.h"

#include <optional>

// The unit of the line dialog's quantity: none chosen, the goods' main unit, its packages.
enum class TKalaPacking : quint8 { SP_None, SP_Kala, SP_Pack };

namespace line_rules {

// The quantity in main units: the typed one, or packages × main units per package.
Quantity MainUnitQty(TKalaPacking packing, Quantity qty, Quantity inBox);
// The quantity in packages (K_Qty2): main units ÷ per package to three decimals, or the
// typed packages; 0 without a package size or a unit.
Quantity PackageQty(TKalaPacking packing, Quantity qty, Quantity inBox);
// The line sum: main-unit quantity × unit price − discount, cut to a whole rial (toward
// zero); 0 without a unit.
Currency LineSum(TKalaPacking packing, Quantity qty, Currency price, Quantity inBox, Currency discount);
// The same two, or nothing when a product leaves the range of amounts (typed numbers that
// cannot be multiplied).
std::optional<Quantity> TryMainUnitQty(TKalaPacking packing, Quantity qty, Quantity inBox);
std::optional<Currency> TryLineSum(TKalaPacking packing, Quantity qty, Currency price, Quantity inBox, Currency discount);
// The discount of a percent of the quantity field × the unit price, in whole rials (half to
// even).
Currency DiscountOfPercent(double percent, Currency price, Quantity qty);
// The percent a discount is of quantity × unit price, to two decimals (half to even); 0
// when that product is 0.
double PercentOfDiscount(Currency discount, Quantity qty, Currency price);

// A typed total for a quantity: the unit price, the next whole rial at or above
// total ÷ quantity, and what that price makes above the total (the discount it needs).
struct TTotalEntry {
    Currency unitPrice, excess;
};
TTotalEntry UnitPriceForTotal(Currency total, Quantity qty);

// The quantity of goods sold by dimensions: length × width × count × thickness (a
// thickness of 0 counts as 1); whole units (half to even) unless the goods take fractions.
Quantity DimensionQty(Quantity length, Quantity width, Quantity count, Quantity thickness, bool fractions);

// A sale return's unit price after the party's last sale discount: price − discount ÷
// quantity of that sale.
Currency PriceAfterLastDiscount(Currency price, Currency lastDiscount, Quantity lastQty);

// A line that takes goods out (a sale, a purchase return) above the stock of a warehouse
// that controls it is refused; the proforma and purchase modes are not.
bool StockRefuses(SF_kind mode, Quantity mainQty, Quantity stock, bool controlled);

} // namespace line_rules
