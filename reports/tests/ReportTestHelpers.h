#pragma once
// What the stock report tests share: the texts a prepared print shows, and the main
// window's action of a name run as its menu item would.

#include "platform/report/Report.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"

#include <QStringList>

namespace qxtest {

inline QStringList PrintedTexts(report::Report& r)
{
    QStringList out;
    for (const report::PreparedPage& p : r.Prepared().pages)
        for (const report::PreparedItem& i : p.items)
            out << i.text;
    return out;
}

inline void RunMainAction(TActionDispatcher& d, const char* name)
{
    for (const TMainActionRow& row : MainActionRows())
        if (QLatin1String(row.name) == QLatin1String(name))
            d.Run(MainActionDef(row));
}

} // namespace qxtest
