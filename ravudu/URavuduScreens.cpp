#include "ravudu/URavuduScreens.h"

void RegisterRavuduScreens()
{
    // The retail screens register here as they are built.
}
