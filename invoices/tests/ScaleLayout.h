#pragma once
// The label scale's barcode layout the invoice tests scan with, set for one test and put
// back after it: prefix "21", 13 characters, the scale key from 3 (5 long); by weight the
// integer (from 8, 2 long) and decimal (from 10, 3 long) parts, by count the price from 8
// (5 long); the price in tomans.

#include "core/UDM2.h"
#include "tests/company/CompanyWorld.h"

#include <QString>

namespace invoicetest {

class ScaleLayout {
public:
    explicit ScaleLayout(bool weight = true)
    {
        BAB_IsActive = true;
        BAB_KPriceIsRial = false;
        BAB_ScalePerfix = QStringLiteral("21");
        BAB_BarLen = 13;
        BAB_KCodeSP = 3;
        BAB_KCodeLen = 5;
        BAB_WeightLen = weight ? 5 : 0;
        BAB_IntSP = 8;
        BAB_IntLen = weight ? 2 : 0;
        BAB_DecSP = 10;
        BAB_DecLen = weight ? 3 : 0;
        BAB_KPriceSP = 8;
        BAB_KPriceLen = weight ? 0 : 5;
    }

private:
    qxtest::Kept<bool> active_{BAB_IsActive}, rial_{BAB_KPriceIsRial};
    qxtest::Kept<QString> prefix_{BAB_ScalePerfix};
    qxtest::Kept<qint16> len_{BAB_BarLen}, codeSP_{BAB_KCodeSP}, codeLen_{BAB_KCodeLen}, weightLen_{BAB_WeightLen},
        intSP_{BAB_IntSP}, intLen_{BAB_IntLen}, decSP_{BAB_DecSP}, decLen_{BAB_DecLen}, priceSP_{BAB_KPriceSP},
        priceLen_{BAB_KPriceLen};
};

} // namespace invoicetest
