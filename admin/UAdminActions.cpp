#include "admin/UAdminActions.h"

#include "admin/UCo_NE.h"
#include "admin/UOption_Accounting.h"
#include "admin/UTelPhone_NE.h"
#include "admin/UViewReminder.h"
#include "core/UActionRows.h"

void RegisterAdminActions()
{
    using namespace steps;
    RegisterActionRows(QStringLiteral("admin"), {
    {.name = "Options_Acc", .category = "AmalVijeh", .caption = "تنظيمات حسابداري", .form = "TFOption_Accounting",
     .open = TOpen::Modal},
    });
}

void RegisterAdmin()
{
    RegisterCompanyCreationForm();
    RegisterReminderScreens();
    RegisterAccountingOptionScreens();
    RegisterPhoneBookScreens();
    RegisterAdminActions();
}
