#include "reports/UReports.h"

#include "reports/accounting/URepLedgers.h"
#include "reports/accounting/URepSoratHesabGuys.h"

void RegisterReportsScreens()
{
    RegisterLedgerScreens();
    RegisterPartyStatement();
}
