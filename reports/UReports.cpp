#include "reports/UReports.h"

#include "reports/accounting/URepLedgers.h"
#include "reports/accounting/URepTarazDovree.h"
#include "reports/accounting/URepTarazJari.h"
#include "reports/accounting/URepTarazLevel.h"

void RegisterReportsScreens()
{
    RegisterLedgerScreens();
    RegisterTarazDovreeScreens();
    RegisterTarazJariScreens();
    RegisterTarazLevelScreens();
}
