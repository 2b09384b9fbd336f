#include "goods/prices/UPriceScreens.h"

#include "core/UFormRegistry.h"
#include "goods/prices/UChangePrice.h"
#include "goods/prices/UEditPrice.h"
#include "goods/prices/UGroupPricePanel.h"
#include "goods/prices/UKalaMinMax.h"
#include "goods/prices/UKalaPrices.h"
#include "goods/prices/UPriceList.h"

#include <QLabel>

namespace {

void retailPage(TFKalaMinMax& f)
{
    f.SelectPage(QStringLiteral("Tb_RavuduPrice"));
    f.Panel3->setText(QStringLiteral("قيمت گذاري کالاهاي سطح فروش"));
}

} // namespace

void RegisterPriceScreens()
{
    RegisterScreen<TFEditPrice>(QStringLiteral("TFEditPrice"));
    RegisterScreen<TFGroupPricePanel>(QStringLiteral("TFGroupPricePanel"));
    RegisterScreen<TFChangePrice>(QStringLiteral("TFChangePrice"));
    RegisterScreen<TFKalaMinMax>(QStringLiteral("TFKalaMinMax"),
                                 {{"FRavuduPrice", retailPage},
                                  {"FStorelPrice", retailPage},
                                  {"mnuPorsantKala", [](TFKalaMinMax& f) { f.SelectPage(QStringLiteral("Tb_PKala")); }}});
    RegisterScreen<TFPriceList>(QStringLiteral("TFPriceList"));
    RegisterScreen<TFKalaPrices>(QStringLiteral("TFKalaPrices"));
}
