/*
 * Registers the warehouse's menu actions as a table of rows, tying an action name to its category,
 * caption, right and form, and registers the warehouse's screens along with them.
 */
#include "warehouse/UWarehouseActions.h"

#include "core/UActionRows.h"
#include "core/UDM1.h"
#include "warehouse/UAnbarId.h"

void RegisterWarehouseActions()
{
    using namespace steps;
    // Receipt and dispatch share a form class, TFGhabzAnbar for a new note and TFEditGhabzAnbar
    // for a stored one, so within such a pair only the name, the caption and the right differ.
    // Fields a row leaves out, such as msg, refusal or open, take the defaults of the row's
    // struct.
    RegisterActionRows(QStringLiteral("warehouse"), {
    {.name = "New_ResidAnbar", .category = "Amaliat", .caption = "ثبت رسيد کالا به انبار",
     .right = "F_ResidAnbar.FA_New", .form = "TFGhabzAnbar", .msg = TMsg::T4},
    {.name = "New_HavalehAnbar", .category = "Amaliat", .caption = "ثبت حواله کالا از انبار",
     .right = "F_HavalehAnbar.FA_New", .form = "TFGhabzAnbar", .msg = TMsg::T4},
    {.name = "Edit_ResidAnbar", .category = "Amaliat", .caption = "مشاهده و اصلاح رسيد کالا به انبار",
     .right = "F_ResidAnbar.FA_View", .form = "TFEditGhabzAnbar", .msg = TMsg::T5},
    {.name = "Edit_HavalehAnbar", .category = "Amaliat", .caption = "مشاهده و اصلاح حواله کالا از انبار",
     .right = "F_HavalehAnbar.FA_View", .form = "TFEditGhabzAnbar", .msg = TMsg::T5},
    {.name = "TransKala", .category = "Amaliat", .caption = "انتقال کالا از يک انبار به انبار ديگر",
     .right = "F_TransKala", .form = "TFTransKala"},
    {.name = "ConvertUnit", .category = "Amaliat", .caption = "تبديل واحد كالا", .right = "F_ConvertKala.FA_New",
     .refusal = TRefusal::Operation, .form = "TFConvertUnit", .open = TOpen::ModalCentredFreed},
    {.name = "NewAnbar", .category = "NewItems", .caption = "تعريف انبار ها", .right = "F_Anbar", .form = "TFAnbarId",
     .open = TOpen::Modal},
    {.name = "AssignKalaAnbar", .category = "NewItems", .caption = "ارتباط کالا و انبار", .right = "F_KalaAnbar",
     .form = "TFKala_Anbar", .open = TOpen::ModalCentredFreed},
    {.name = "MojodiInOneAnbar", .category = "Reports", .caption = "موجودي کالاهاي يک انبار", .right = "FR_Kala",
     .form = "TFRepAnbar"},
    });
}

void RegisterWarehouse()
{
    RegisterWarehouseScreens();
    RegisterWarehouseActions();
}
