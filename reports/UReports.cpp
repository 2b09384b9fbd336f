#include "reports/UReports.h"

#include "reports/accounting/URepDaftarHesab.h"
#include "reports/accounting/URepDaftarRozname.h"
#include "reports/accounting/URepLedgers.h"
#include "reports/accounting/URepRozname.h"

void RegisterReportsScreens()
{
    RegisterLedgerScreens();
    RegisterJournalScreens();
    RegisterAccountBookScreen();
    RegisterComprehensiveJournalScreen();
}
