/*
 * Fills the shared chooser with four caption and action-name pairs for correcting treasury work;
 * the digit that ends each caption follows the pair's place in the list, so reordering the pairs
 * means renumbering the captions.
 */
#include "treasury/USelect_NEVajh.h"

TFSelect_NEVajh::TFSelect_NEVajh(QWidget* parent)
    : TActionChooser(parent, QStringLiteral("مديريت اصلاح وجــــــــــوه"), QStringLiteral("FSelect_NEVajh"),
                     {{QStringLiteral("پرداخت وجه = 1"), QStringLiteral("Edit_PardakhteVajh")},
                      {QStringLiteral("دريافت وجه = 2"), QStringLiteral("Edit_DaryafteVajh")},
                      {QStringLiteral("مشاهده و حذف تغييرات        چک = 3"), QStringLiteral("Edit_ChangeInCheqe")},
                      {QStringLiteral("مشاهده و حذف  اسناد خودکار = 4"), QStringLiteral("ViewDiretInSanad")}})
{
}
