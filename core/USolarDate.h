#pragma once
// Solar Hijri dates. Dates are shown, typed and stored as ten-character texts
// "YYYY/MM/DD"; arithmetic and "today" work on QDate and QDateTime.
//
// The Solar calendar here is arithmetic: months of 31 (1-6), 30 (7-11) and 29 days (12),
// 30 in a leap year, which is one with (year × 8 + 29) mod 33 < 8; 1403/01/01 is
// 20 March 2024. Both conversions are exact inverses of each other for every day (tested
// from 1200/01/01 to 1600/12/29), and the database functions of db/common/layer/005_dates.sql
// give the same results.
//
// Calendar kinds: 0 Solar Hijri, 1 Gregorian. Year, month and day are 16-bit numbers, as
// the texts are split into.

#include "core/UTextUtils.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>

constexpr quint8 ckSolar = 0;
constexpr quint8 ckGregorian = 1;

// The day counts behind the conversions, usable at compile time. Days are Julian day
// numbers (QDate::toJulianDay).
namespace solarcal {

constexpr qint64 FloorDiv(qint64 a, qint64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

constexpr bool IsSolarLeap(qint64 year)
{
    qint64 r = (year * 8 + 29) % 33;
    if (r < 0)
        r += 33;
    return r < 8;
}
constexpr bool IsGregorianLeap(qint64 year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Leap years among the years 0 .. year-1 (of the 33-year cycle's rule).
constexpr qint64 SolarLeapsBefore(qint64 year)
{
    constexpr std::array<int, 34> prefix = [] {
        std::array<int, 34> p{};
        for (int k = 0; k < 33; ++k)
            p[k + 1] = p[k] + (IsSolarLeap(k) ? 1 : 0);
        return p;
    }();
    const qint64 q = FloorDiv(year, 33);
    return q * 8 + prefix[std::size_t(year - q * 33)];
}
constexpr qint64 SolarDaysBeforeYear(qint64 year) { return 365 * year + SolarLeapsBefore(year); }

constexpr qint64 SolarDaysBeforeMonth(int month) { return month <= 7 ? 31 * (month - 1) : 186 + 30 * (month - 7); }

constexpr qint64 GregorianToJdn(qint64 y, qint64 m, qint64 d)
{
    const qint64 a = FloorDiv(14 - m, 12);
    const qint64 yy = y + 4800 - a, mm = m + 12 * a - 3;
    return d + FloorDiv(153 * mm + 2, 5) + 365 * yy + FloorDiv(yy, 4) - FloorDiv(yy, 100) + FloorDiv(yy, 400) - 32045;
}

struct Ymd {
    qint64 year;
    int month, day;
};

constexpr Ymd JdnToGregorian(qint64 jdn)
{
    const qint64 a = jdn + 32044;
    const qint64 b = FloorDiv(4 * a + 3, 146097);
    const qint64 c = a - FloorDiv(146097 * b, 4);
    const qint64 d = FloorDiv(4 * c + 3, 1461);
    const qint64 e = c - FloorDiv(1461 * d, 4);
    const qint64 m = FloorDiv(5 * e + 2, 153);
    return {100 * b + d - 4800 + FloorDiv(m, 10), int(m + 3 - 12 * FloorDiv(m, 10)), int(e - FloorDiv(153 * m + 2, 5) + 1)};
}

// Julian day of Solar 0000/01/01, so that 1403/01/01 is 20 March 2024.
constexpr qint64 kSolarEpoch = GregorianToJdn(2024, 3, 20) - SolarDaysBeforeYear(1403);

constexpr qint64 SolarToJdn(qint64 y, int m, int d) { return kSolarEpoch + SolarDaysBeforeYear(y) + SolarDaysBeforeMonth(m) + d - 1; }

constexpr Ymd JdnToSolar(qint64 jdn)
{
    const qint64 n = jdn - kSolarEpoch;
    qint64 y = FloorDiv(n * 33, 12053);  // 12053 days in 33 years
    while (SolarDaysBeforeYear(y) > n)
        --y;
    while (SolarDaysBeforeYear(y + 1) <= n)
        ++y;
    const qint64 doy = n - SolarDaysBeforeYear(y);  // 0-based
    const int m = doy < 186 ? int(doy / 31) + 1 : int((doy - 186) / 30) + 7;
    const int mm = m > 12 ? 12 : m;
    return {y, mm, int(doy - SolarDaysBeforeMonth(mm)) + 1};
}

} // namespace solarcal

// ---------------------------------------------------------------------------------------
// Date core

bool IsLeapYearCal(quint8 kind, quint16 year);
// Month length (+1 for the leap month of a leap year); 0 for year 0 or a month outside 1..12.
quint16 DaysInMonthCal(quint8 kind, quint16 year, quint16 month);
bool IsValidDateCal(quint8 kind, quint16 year, quint16 month, quint16 day);
// 1-based day of the year; 0 for an invalid date.
quint16 DayOfYearCal(quint8 kind, quint16 year, quint16 month, quint16 day);
// Month and day of a day of the year; true when they make a valid date.
bool DayOfYearToDateCal(quint8 kind, quint16 dayOfYear, quint16 year, quint16& month, quint16& day);

// Gregorian to Solar in place; false, and nothing changed, for an invalid Gregorian date
// (or one before Solar year 1).
bool MiladiToFarsi(quint16& year, quint16& month, quint16& day);
// Solar to Gregorian in place; false, and nothing changed, for an invalid Solar date.
bool FarsiToMiladi(quint16& year, quint16& month, quint16& day);

// The date of a Solar date; a null QDate for an invalid one.
QDate EncodeFarsiDate(quint16 year, quint16 month, quint16 day);
bool DecodeFarsiDate(const QDate& date, quint16& year, quint16& month, quint16& day);
bool DecodeFarsiDate(const QDateTime& value, quint16& year, quint16& month, quint16& day);

// Splits "1402/1/5" at the first two "/": false when a "/" is missing or a part is not a
// whole number of at most 65535 (parts already read stay read).
bool SplitDateStr(const QString& text, quint16& year, quint16& month, quint16& day);
// SplitDateStr succeeds and the date is a valid Solar date.
bool IsValidFarsiDate(const QString& text);
// The whole form of a valid Solar date text, as dates are sent to the database: four-digit
// year, zero-padded month and day ("1403/2/1" gives "1403/02/01"); empty for a text that
// is not a valid Solar date of years 1 to 9999.
QString WholeFarsiDate(const QString& text);
// "YYYY/MM/DD" of the date (month and day zero-padded); empty for a null date.
QString DateToFarsiStr(const QDate& date);
QString DateToFarsiStr(const QDateTime& value);
// The date of a Solar text. Parts are read as SplitDateStr reads them, so 1402/1/5 is
// read too; a part that is not a whole number raises EConvertError; a text that is not a
// valid Solar date gives a null QDate.
QDate FarsiStrToDate(const QString& text);
// Order of a date format by its first D, E, Y or M (any case): 1 day first, 2 year first,
// 0 month first (also when none).
int DateFormatOrder(const QString& format);

// ---------------------------------------------------------------------------------------
// Calendar routines (kind first)

bool CalIsValidDate(quint8 kind, quint16 year, quint16 month, quint16 day);  // and year <= 9999
quint16 CalDaysInMonth(quint8 kind, quint16 year, quint16 month);
void CalDecodeDate(quint8 kind, const QDateTime& value, quint16& year, quint16& month, quint16& day);
// Midnight of the date; an invalid date raises EConvertError.
QDateTime CalEncodeDate(quint8 kind, quint16 year, quint16 month, quint16 day);
QDateTime CalStartOfMonth(quint8 kind, const QDateTime& value);
QDateTime CalEndOfMonth(quint8 kind, const QDateTime& value);   // last day, 23:59:59.999
QDateTime CalStartOfYear(quint8 kind, const QDateTime& value);
QDateTime CalEndOfYear(quint8 kind, const QDateTime& value);    // last day, 23:59:59.999
// Moved by a signed number of months, the day cut to the new month's length, time kept.
QDateTime CalIncMonth(quint8 kind, int months, const QDateTime& value);
// The short date format of the kind's settings (Solar for 0, Persian for 1).
QString CalDateToStr(quint8 kind, const QDateTime& value);
QString CalFormatDateTime(quint8 kind, const QString& format, const QDateTime& value);
// The formatter. Letters (any case): "…" '…' literal; / and : separators; c; d dd ddd dddd
// ddddd dddddd; m mm mmm mmmm (minutes after an h); yy yyyy; h hh; n nn; s ss; z zzz; t tt;
// am/pm a/p ampm; aaa aaaa. Year, month, day and month names follow the kind's calendar.
QString CalDateTimeToString(quint8 kind, const QString& format, const QDateTime& value, const TFormatSettings& settings);
// Gregorian formatting with the program-wide settings.
QString FormatDateTime(const QString& format, const QDateTime& value);

// The Persian locale's settings (Gregorian month names) and the Solar settings: the same
// with the Solar month names below.
const TFormatSettings& PersianFormatSettings();
const TFormatSettings& SolarFormatSettings();
// Month names of the Solar settings, as stored: 1 "فـررودين" … 12 "اسفـــند".
QString SolarMonthName(int month);
