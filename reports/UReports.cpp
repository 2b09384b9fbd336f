#include "reports/UReports.h"

#include "reports/accounting/URepLedgers.h"

void RegisterReportsScreens() { RegisterLedgerScreens(); }
