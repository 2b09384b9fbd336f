/*
 * Gathers the registration of the report screens into a single call, RegisterReportsScreens, which
 * runs a flat list of free functions declared in the accounting and inventory headers included
 * here. It takes no arguments, returns nothing and keeps no state, so a new report joins by its
 * header and one more line in the list.
 */
#include "reports/UReports.h"

#include "reports/accounting/UBillGuy_Detail.h"
#include "reports/accounting/URepAccNotInGuysACc.h"
#include "reports/accounting/URepBillList.h"
#include "reports/accounting/URepMandeAllKol.h"
#include "reports/accounting/URepBillList_Personel.h"
#include "reports/accounting/URepSoratHesabSahamdar.h"
#include "reports/accounting/UCreateReport.h"
#include "reports/accounting/ULap.h"
#include "reports/accounting/ULap_business.h"
#include "reports/accounting/URepDaftarHesab.h"
#include "reports/accounting/UCompareMonthForAcc.h"
#include "reports/accounting/UMonthRep.h"
#include "reports/accounting/URepDaftarRozname.h"
#include "reports/accounting/URepFreeTafzil.h"
#include "reports/accounting/URepLedgers.h"
#include "reports/accounting/URepRozname.h"
#include "reports/accounting/URepSoratHesabGuys.h"
#include "reports/accounting/UFutureCommiment.h"
#include "reports/accounting/URepTarazDovree.h"
#include "reports/accounting/URepTarazJari.h"
#include "reports/accounting/URepGuyTafzil.h"
#include "reports/accounting/URepTarazLevel.h"
#include "reports/accounting/URepTarazName.h"
#include "reports/accounting/UTafzilAllinCenter.h"
#include "reports/inventory/URepArzeshAnbar.h"
#include "reports/inventory/URepArzeshKala.h"
#include "reports/inventory/URepKardexKala.h"
#include "reports/inventory/URepMojodiInAnbars.h"
#include "reports/inventory/URepPartKala.h"
#include "reports/inventory/URepUseKala.h"
#include "reports/inventory/UStockTaking.h"

// The calls sit under no condition and none passes a result to the next, so one pass through the
// function runs the whole list. An exception leaving one of them would skip the ones below it.
void RegisterReportsScreens()
{
    RegisterLedgerScreens();
    RegisterCostCentreReportScreens();
    RegisterCostCentreListScreens();
    RegisterPartyStatement();
    RegisterFutureCommimentScreen();
    // Defined at the end of UBillGuy_Detail.cpp, where it registers the class TFBillGuy_Detail
    // under the string of the same spelling.
    RegisterBillGuyDetail();
    RegisterPartyAccountReports();
    RegisterTarazDovreeScreens();
    RegisterInventoryReportScreens();
    RegisterValueReportScreens();
    RegisterJournalScreens();
    RegisterAccountBookScreen();
    RegisterCompareMonthForAccScreen();
    RegisterMonthRepScreen();
    RegisterComprehensiveJournalScreen();
    RegisterTarazJariScreens();
    RegisterTarazLevelScreens();
    RegisterTarazNameScreen();
    RegisterCreateReportScreen();
    RegisterLapBusinessScreen();
    RegisterLapServicesScreen();
    RegisterStockTakingScreens();
    RegisterStockAcrossWarehousesScreens();
    RegisterWarehouseValueScreen();
    RegisterPartKalaScreen();
    RegisterUseKalaScreen();
    RegisterBillListScreen();
    RegisterBillListPersonelScreen();
    RegisterShareholderStatement();
    RegisterAccNotInGuysScreen();
    RegisterPartyTotalsScreens();
}
