/*
 * Declares the main window's actions for the goods screens as one table and hands it to
 * RegisterActionRows. Each row ties an action name to a screen by the text in .form, while the
 * screens themselves are registered separately by RegisterGoodsScreens. RegisterGoods runs both,
 * screens first.
 */
#include "goods/UGoodsActions.h"

#include "core/UActionRows.h"
#include "goods/UGoodsScreens.h"

void RegisterGoodsActions()
{
    using namespace steps;
    // The .form text must equal a registered screen name; the compiler cannot check it. Two
    // screens appear twice: TFKalaMinMax under FRavuduPrice and FStorelPrice, with the same right
    // but different opening and steps, and TFPriceList under Action1 and Rep_PriceList, where only
    // the second names a right and the F11 shortcut. A change to such a screen's access or opening
    // therefore concerns both rows.
    RegisterActionRows(QStringLiteral("goods"), {
    {.name = "FRavuduPrice", .category = "Amaliat", .caption = "قيمت گذاري کالاهاي خرده فروشي",
     .right = "F_EditPosPrice", .refusal = TRefusal::Operation, .form = "TFKalaMinMax", .open = TOpen::ModalPlacedFreed,
     .steps = {MainCentre()}},
    {.name = "NewKala", .category = "NewItems", .caption = "تعريف کالاها", .right = "F_Kala", .form = "TFKala"},
    {.name = "NewGroupItem", .category = "NewItems", .caption = "تعريف گروه و بخش کالا", .right = "F_GroupItem",
     .form = "TFGroupItem", .open = TOpen::Modal},
    {.name = "NewUnitKala", .category = "NewItems", .caption = "تعريف واحد کالا", .right = "F_Unit", .form = "TFunit",
     .open = TOpen::Modal},
    {.name = "Sazandeh", .category = "NewItems", .caption = "تعريف توليد کنندگان کالا", .right = "F_Sazandeh",
     .form = "TFSazandeh", .open = TOpen::Modal},
    {.name = "NewModel", .category = "NewItems", .caption = "تعريف طرح هاي کالا", .right = "F_Model", .form = "TFModel",
     .open = TOpen::Modal},
    {.name = "AssigenModel", .category = "NewItems", .caption = "تخصيص طرح به کالا", .right = "F_KalaModel",
     .form = "TFKala_Model", .open = TOpen::ModalCentredFreed},
    {.name = "NewColor", .category = "NewItems", .caption = "تعريف رنگ هاي کالا", .right = "F_Color", .form = "TFColor",
     .open = TOpen::Modal},
    {.name = "AssignColor", .category = "NewItems", .caption = "تخصيص رنگ به طرح", .right = "F_ModelColor",
     .form = "TFModel_Color", .open = TOpen::ModalCentredFreed},
    {.name = "BarCodePrint", .category = "NewItems", .caption = "چاپ بارکد", .right = "B_ChapBarcode",
     .form = "TF_Label"},
    {.name = "Action1", .caption = "Action1", .form = "TFPriceList", .open = TOpen::MdiUnplaced},
    {.name = "Rep_PriceList", .category = "Reports", .caption = "ليست قيمت كالاهاي موجود", .right = "FR_PriceList",
     .form = "TFPriceList", .shortcut = "F11"},
    {.name = "FStorelPrice", .category = "AmalVijeh", .caption = "قيمت گذاري کالاهاي خرده فروشي",
     .right = "F_EditPosPrice", .refusal = TRefusal::Operation, .form = "TFKalaMinMax", .open = TOpen::ModalFreed,
     .steps = {StdSize(), MainCentre()}},
    });
}

void RegisterGoods()
{
    RegisterGoodsScreens();
    RegisterGoodsActions();
}
