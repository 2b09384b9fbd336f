/*
 * Tests slot times for form and compares slots and date ranges by plain arithmetic. A text has to
 * pass IsSlotTime before Seconds or SlotsCollide gets it, as neither checks it.
 */
#include "ravudu/UPosSlots.h"

#include <QRegularExpression>

namespace pos_slots {

bool IsSlotTime(const QString& t)
{
    static const QRegularExpression re(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$"));
    return re.match(t).hasMatch();
}

int Seconds(const QString& t) { return t.mid(0, 2).toInt() * 3600 + t.mid(3, 2).toInt() * 60 + t.mid(6, 2).toInt(); }

bool SlotsCollide(const QString& azTime, const QString& taTime, const QString& a, const QString& t)
{
    constexpr int kDay = 86400;
    const int s = Seconds(azTime);
    const int e = Seconds(taTime) + (Seconds(taTime) < s ? kDay : 0);
    const int a0 = Seconds(a);
    const int t0 = Seconds(t) + (Seconds(t) < a0 ? kDay : 0);
    // 22:00:00 to 02:00:00 is 79200 to 93600; 01:00:00 to 03:00:00 meets it only when moved a day
    // on, as 90000 to 97200.
    for (const int d : {-kDay, 0, kDay}) {
        const int A = a0 + d, T = t0 + d;
        if ((A <= s && s <= T) || (A <= e && e <= T) || (s <= A && T <= e && T > A))
            return true;
    }
    return false;
}

bool DatesCollide(const QDate& from, const QDate& to, const QDate& a, const QDate& t)
{
    return (a <= from && from <= t) || (a <= to && to <= t) || (from <= a && to >= t);
}

}  // namespace pos_slots
