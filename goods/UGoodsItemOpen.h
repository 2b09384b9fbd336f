#pragma once
// What a screen opened on one goods item of the goods list is given (the goods screen's
// operations menu, and the opening stock after a goods item is made): the screens register a
// factory for it (RegisterScreenWith, core/UFormRegistry.h).

#include <QString>

struct TGoodsItemOpen {
    QString code;        // K_Code
    QString name;        // K_Name1
    QString producer{};  // M_Code
    int unit = 0;        // U_Code1
    QString page{};      // the page the screen opens on, for a screen with pages
};
