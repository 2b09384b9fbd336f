#pragma once
// The reports folder: accounting/ (the ledgers of the four account levels, the journal) and
// inventory/.

// Registers the folder's screens (app/UStartup.cpp's RegisterScreens calls it).
void RegisterReportsScreens();
