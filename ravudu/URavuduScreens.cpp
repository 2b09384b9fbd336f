/*
 * Calls the registration function of one retail unit after another, so start-up code needs a
 * single entry point for the whole retail part.
 */
#include "ravudu/URavuduScreens.h"

#include "ravudu/UBasket.h"
#include "ravudu/UCloseShift.h"
#include "ravudu/UCreateShift.h"
#include "ravudu/UMarket.h"
#include "ravudu/UOption_Ravudu.h"
#include "ravudu/URavuduDiscount.h"
#include "ravudu/UPayCashier.h"
#include "ravudu/URavuduGroup.h"
#include "ravudu/UR_SelectKala.h"
#include "ravudu/URepSoratHesabCashier.h"
#include "ravudu/URavudu_NE.h"
#include "ravudu/UReviewRavudu.h"
#include "ravudu/USCale.h"
#include "ravudu/UTouchKey.h"
#include "ravudu/U_RepWork.h"

// A unit whose call is absent here does not get its screens registered by this function. A new
// retail screen needs its header included above and its call added to this list.
void RegisterRavuduScreens()
{
    // The retail screens register here as they are built.
    RegisterRavuduOptionScreens();
    RegisterMarketScreens();
    RegisterRavuduGroupScreens();
    RegisterBasketScreens();
    RegisterCreateShiftScreens();
    RegisterScaleScreens();
    RegisterRavuduDiscountScreens();
    RegisterPayCashierScreens();
    RegisterWorkReportScreens();
    RegisterCashierStatement();
    RegisterTouchKeyScreens();
    RegisterRavuduViewerScreens();
    RegisterReviewRavuduScreens();
    RegisterCloseShiftScreens();
    RegisterRSelectKala();
}
