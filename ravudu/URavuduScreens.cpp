#include "ravudu/URavuduScreens.h"

#include "ravudu/UMarket.h"
#include "ravudu/UOption_Ravudu.h"

void RegisterRavuduScreens()
{
    // The retail screens register here as they are built.
    RegisterRavuduOptionScreens();
    RegisterMarketScreens();
}
