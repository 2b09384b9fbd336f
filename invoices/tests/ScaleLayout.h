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
        SetCompanyOption(&TCompanyOptions::BAB_IsActive, true);
        SetCompanyOption(&TCompanyOptions::BAB_KPriceIsRial, false);
        SetCompanyOption(&TCompanyOptions::BAB_ScalePerfix, QStringLiteral("21"));
        SetCompanyOption(&TCompanyOptions::BAB_BarLen, 13);
        SetCompanyOption(&TCompanyOptions::BAB_KCodeSP, 3);
        SetCompanyOption(&TCompanyOptions::BAB_KCodeLen, 5);
        SetCompanyOption(&TCompanyOptions::BAB_WeightLen, weight ? 5 : 0);
        SetCompanyOption(&TCompanyOptions::BAB_IntSP, 8);
        SetCompanyOption(&TCompanyOptions::BAB_IntLen, weight ? 2 : 0);
        SetCompanyOption(&TCompanyOptions::BAB_DecSP, 10);
        SetCompanyOption(&TCompanyOptions::BAB_DecLen, weight ? 3 : 0);
        SetCompanyOption(&TCompanyOptions::BAB_KPriceSP, 8);
        SetCompanyOption(&TCompanyOptions::BAB_KPriceLen, weight ? 0 : 5);
    }

private:
    qxtest::Kept<bool> active_{&TCompanyOptions::BAB_IsActive}, rial_{&TCompanyOptions::BAB_KPriceIsRial};
    qxtest::Kept<QString> prefix_{&TCompanyOptions::BAB_ScalePerfix};
    qxtest::Kept<qint16> len_{&TCompanyOptions::BAB_BarLen}, codeSP_{&TCompanyOptions::BAB_KCodeSP}, codeLen_{&TCompanyOptions::BAB_KCodeLen}, weightLen_{&TCompanyOptions::BAB_WeightLen},
        intSP_{&TCompanyOptions::BAB_IntSP}, intLen_{&TCompanyOptions::BAB_IntLen}, decSP_{&TCompanyOptions::BAB_DecSP}, decLen_{&TCompanyOptions::BAB_DecLen}, priceSP_{&TCompanyOptions::BAB_KPriceSP},
        priceLen_{&TCompanyOptions::BAB_KPriceLen};
};

} // namespace invoicetest
