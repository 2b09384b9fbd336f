/*
 * Averages due dates weighted by amount: each line's signed day distance from the base is
 * multiplied by its amount, and the rounded mean is added back to the base.
 */
#include "treasury/UDueAverage.h"

#include "core/USolarDate.h"

#include <cmath>

TDueAverage DueDateAverage(const QString& base, const QList<TDueLine>& lines)
{
    TDueAverage out;
    const QDate from = FarsiStrToDate(base.trimmed());
    if (lines.isEmpty() || !from.isValid())
        return out;
    double weighted = 0, total = 0;
    for (const TDueLine& l : lines) {
        const QDate d = FarsiStrToDate(l.date.trimmed());
        if (!d.isValid())
            continue;
        qint64 days = std::llabs(from.daysTo(d));
        if (base.trimmed() > l.date.trimmed())
            days = -days;
        weighted += l.amount * double(days);
        total += l.amount;
    }
    if (total == 0)
        return out;
    out.rows = true;
    // Amounts 100 at 10 days and 300 at 20 give 7000 / 400 = 17.5, so 18.
    out.days = int(std::nearbyint(weighted / total));   // the default rounding: halves to even
    out.date = DateToFarsiStr(from.addDays(out.days));
    return out;
}
