#pragma once
// Registers the price screens under their class names: the price dialog TFEditPrice, the
// group price panel TFGroupPricePanel, the change of the chosen goods TFChangePrice, the
// minimum and maximum, retail price and commission window TFKalaMinMax (with the openings
// of its three actions), the price list TFPriceList and the price pairs TFKalaPrices.
void RegisterPriceScreens();
