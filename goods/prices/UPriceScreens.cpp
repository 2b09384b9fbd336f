/*
 * Fills the form registry, so that the price windows can be opened by class name. TFKalaMinMax is
 * entered twice under one name: once with openings keyed by action, and once for callers that pass
 * a TGoodsItemOpen. Both routes build the same window and differ in how SelectPage gets its page.
 */
#include "goods/prices/UPriceScreens.h"

#include "core/UFormRegistry.h"
#include "goods/UGoodsItemOpen.h"
#include "goods/prices/UChangePrice.h"
#include "goods/prices/UEditPrice.h"
#include "goods/prices/UGroupPricePanel.h"
#include "goods/prices/UKalaMinMax.h"
#include "goods/prices/UKalaPrices.h"
#include "goods/prices/UPriceList.h"

#include <QLabel>

namespace {

// Shared by the actions FRavuduPrice and FStorelPrice, which therefore land on the same page under
// the same caption.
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
    // From the goods screen: on the page it names.
    RegisterScreenWith<TGoodsItemOpen>(QStringLiteral("TFKalaMinMax"), [](QWidget* owner, const TGoodsItemOpen& item) -> QWidget* {
        auto* f = new TFKalaMinMax(owner);
        // An empty page name leaves the window on the page it starts with by itself.
        if (!item.page.isEmpty())
            f->SelectPage(item.page);
        return f;
    });
    RegisterScreen<TFPriceList>(QStringLiteral("TFPriceList"));
    RegisterScreen<TFKalaPrices>(QStringLiteral("TFKalaPrices"));
}
