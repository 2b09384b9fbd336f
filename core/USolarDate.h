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
#include "platform/system/SolarCalendar.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>



// ---------------------------------------------------------------------------------------
// Date core

// Gregorian to Solar in place; false, and nothing changed, for an invalid Gregorian date
// (or one before Solar year 1).
bool MiladiToFarsi(quint16& year, quint16& month, quint16& day);
// Solar to Gregorian in place; false, and nothing changed, for an invalid Solar date.
bool FarsiToMiladi(quint16& year, quint16& month, quint16& day);

// The date of a Solar date; a null QDate for an invalid one.
QDate EncodeFarsiDate(quint16 year, quint16 month, quint16 day);
bool DecodeFarsiDate(const QDate& date, quint16& year, quint16& month, quint16& day);
bool DecodeFarsiDate(const QDateTime& value, quint16& year, quint16& month, quint16& day);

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
