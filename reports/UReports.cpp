#include "reports/UReports.h"

#include "reports/accounting/URepLedgers.h"
#include "reports/accounting/URepRozname.h"

void RegisterReportsScreens()
{
    RegisterLedgerScreens();
    RegisterJournalScreens();
}
