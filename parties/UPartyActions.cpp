/*
 * Hands over the action rows of the party area and gathers the area's registrations in one call. A
 * row ties an action name to its category, caption, right and form, and may add a refusal kind or
 * steps. RegisterParties runs the screen registrations first and the rows last.
 */
#include "parties/UPartyActions.h"

#include "core/UActionRows.h"
#include "parties/UGuys.h"
#include "parties/USaham.h"
#include "parties/UselectTarafHesab.h"

void RegisterPartyActions()
{
    using namespace steps;
    // Forms are named by text, so the compiler does not notice when one is renamed. Designated
    // initialisers must keep the struct's declaration order, which is why .refusal stands between
    // .right and .form. DraftGuy and ConverGuyDraft name the same form under different rights.
    RegisterActionRows(QStringLiteral("parties"), {
    {.name = "NewGuys", .category = "NewItems", .caption = "تعريف اشخاص و شرکتها", .right = "F_Guys", .form = "TFGuys",
     .steps = {GridStyle("Grid2")}},
    {.name = "NewSahamdar", .category = "NewItems", .caption = "تعريف سهامدار ", .right = "F_Sahamdar.TI_View",
     .refusal = TRefusal::Operation, .form = "TFSaham"},
    {.name = "NewGuyGroup", .category = "NewItems", .caption = "تعريف گروه بندي اشخاص جهت اعمال قيمت",
     .right = "F_Guy_Group", .form = "TF_GuyGroup"},
    {.name = "NewGuyRegion", .category = "NewItems", .caption = "تعريف منطقه بندي مشتريها", .right = "F_Region.TI_View",
     .refusal = TRefusal::Operation, .form = "TFRegion"},
    {.name = "NewGuyTGroup", .category = "NewItems", .caption = "گروه بندي مخاطبين جهت ارسال پيام كوتاه",
     .right = "FTGuyGroup.FA_New", .refusal = TRefusal::Operation, .form = "TF_TGuyGroup"},
    {.name = "DraftGuy", .category = "NewItems", .caption = "DraftGuy", .right = "F_ApkDraftGuy.TI_View",
     .form = "TFConvertDraftGuy"},
    {.name = "ConverGuyDraft", .category = "NewItems", .caption = "ConverGuyDraft", .right = "Br_ViewNewGuys",
     .refusal = TRefusal::Operation, .form = "TFConvertDraftGuy"},
    {.name = "RepLastBill", .category = "Reports", .caption = "نمايش آخرين مانده اشخاص", .right = "F_LastBill",
     .form = "TFRepLastBillGuy"},
    {.name = "RepGuyCredit", .category = "Reports", .caption = "گزارش مقايسه مانده حساب با اعتبار اشخاص",
     .right = "F_GuyCredit", .form = "TFRepGuyCredit"},
    });
}

void RegisterParties()
{
    RegisterPartyScreens();
    RegisterShareholderScreens();
    RegisterPartyListScreens();
    RegisterPartyActions();
}
