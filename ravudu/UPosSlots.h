#pragma once
// The rule of the work schedules' dates and slots, as the server holds it too
// (dbo.SlotsCollide, dbo.ScheduleDatesCollide in 095_ravudu_schedules.sql).
//
// Two date ranges collide when they share a day, both ends counting. A slot's times are
// "hh:nn:ss" texts; a slot whose end is earlier than its start runs past midnight into the
// next day. Two slots collide when they share a moment, both ends counting, on a line of
// 48 hours: each slot's end moved on a day when it is before its start, and the other slot
// tried also a day earlier and a day later.

#include <QDate>
#include <QString>

namespace pos_slots {

// "hh:nn:ss", 24 hours, two digits each.
bool IsSlotTime(const QString& t);
// The seconds since midnight of a slot time (well formed).
int Seconds(const QString& t);
// Whether the slot [azTime, taTime] collides with the slot [a, t].
bool SlotsCollide(const QString& azTime, const QString& taTime, const QString& a, const QString& t);
// Whether the days [from, to] collide with the days [a, t].
bool DatesCollide(const QDate& from, const QDate& to, const QDate& a, const QDate& t);

}  // namespace pos_slots
