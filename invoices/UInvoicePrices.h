#pragma once
// The default unit price of a new invoice line, for the line dialog's new row, the quick
// line of a code with a quantity ("12345#3") and the retail screens' quick lines: the
// party's price-group price on a sale, else the company's default-price options, and the
// party's last price on a return.
//
//   sale             the party price when the party has a price group (not in simple
//                    accounting) and it is above 0; else Fo_DefKindKalaPrice: "LA" the last
//                    sale price to the party, "LI" the list price Fo_DefValueKalaPrice names
//                    ("RE", "FO", "02" … "05"), "ZE" and anything else 0
//   purchase         Kh_DefKindKalaPrice: "LA" the last purchase price from the party, "LI"
//                    the purchase list price, otherwise 0
//   sale return,     with a party: its last price of the kind; without: the goods' last sale
//   purchase return  (sale return) or purchase (purchase return) price

#include "invoices/UInvoiceKind.h"
#include "platform/db/Currency.h"

#include <QString>

namespace db {
class DataSet;
}

// What the rule reads of the goods row (the shared goods-with-stock list's columns).
struct TDefaultPriceGoods {
    QString K_Code;
    Currency List_PrKh, List_PrFo, List_PrRe, P_Fo2, P_Fo3, P_Fo4, P_Fo5;
    Currency L_P_Kharid, L_P_Forosh;
};
// The current row of a goods list with those columns (a missing column reads 0).
TDefaultPriceGoods DefaultPriceGoodsOf(db::DataSet& goods);

// The invoice's party: its code, its account, its price group (0 none).
struct TDefaultPriceParty {
    QString Code;
    QString AccCode;
    int GroupId = 0;
};

Currency DefaultKalaPrice(TInvoiceKind kind, const TDefaultPriceGoods& goods, const TDefaultPriceParty& party);
