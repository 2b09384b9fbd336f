#pragma once
// The party entries the party tests store: a code, a name and a nature.

#include "parties/UParties.h"

namespace qxtest {

inline PartyEntry party(const char* code, const char* name, int kind = 0)
{
    PartyEntry e;
    e.Guy_Code = QString::fromLatin1(code);
    e.G_Name = QString::fromUtf8(name);
    e.G_Kind = kind;
    return e;
}

} // namespace qxtest
