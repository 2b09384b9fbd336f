#pragma once
// What a screen opened on one goods item of the goods list is given (the opening stock from
// the goods screen's operations menu, and after a goods item is made): the screens of later
// folders register a factory for it (RegisterScreenWith, core/UFormRegistry.h).

#include <QString>

struct TGoodsItemOpen {
    QString code;  // K_Code
    QString name;  // K_Name1
};
