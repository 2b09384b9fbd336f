/*
 * Fills the shared chooser with six caption and action-name pairs for new treasury work, numbered
 * in list order, and registers both treasury choosers as screens.
 */
#include "treasury/USelect_Vajh.h"

#include "core/UFormRegistry.h"
#include "treasury/USelect_NEVajh.h"

TFSelect_Vajh::TFSelect_Vajh(QWidget* parent)
    : TActionChooser(parent, QStringLiteral("مديـــــــريت وجـــــــوه"), QStringLiteral("FSelect_Vajh"),
                     {{QStringLiteral("پرداخت وجه = 1"), QStringLiteral("NewPardakhteVajh")},
                      {QStringLiteral("دريافت وجه = 2"), QStringLiteral("New_DaryafteVajh")},
                      {QStringLiteral("عمليات برروي اسناد پرداختي = 3"), QStringLiteral("P_Cheqe")},
                      {QStringLiteral("عمليات برروي اسناد دريافتي = 4"), QStringLiteral("D_Cheqe")},
                      {QStringLiteral("در جريان وصول گذاشتن چک  = 5"), QStringLiteral("SetInFlow")},
                      {QStringLiteral("عمليات حسابداري خودکار = 6"), QStringLiteral("AutoAmaliat")}})
{
}

// RegisterTreasuryScreens calls this once for the two choosers, which is why TFSelect_NEVajh has
// no registration function of its own.
void RegisterTreasuryChoosers()
{
    RegisterScreen<TFSelect_Vajh>(QStringLiteral("TFSelect_Vajh"));
    RegisterScreen<TFSelect_NEVajh>(QStringLiteral("TFSelect_NEVajh"));
}
