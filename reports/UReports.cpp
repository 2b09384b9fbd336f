#include "reports/UReports.h"

#include "reports/accounting/URepLedgers.h"
#include "reports/inventory/URepKardexKala.h"

void RegisterReportsScreens()
{
    RegisterLedgerScreens();
    RegisterInventoryReportScreens();
}
