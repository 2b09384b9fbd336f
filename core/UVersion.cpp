// The program's version and the update levels of its databases (declared in UGlobals.h).
// A database patch changes the level here, and only this file is compiled again.

#include "core/UGlobals.h"

const QString AppVersion = QStringLiteral("4.0.4.6");
const int AppPatchNumber = 10;
const int AppDbPatchNumber = 425;
const QString BuildDateText = QStringLiteral("2025/03/25");
