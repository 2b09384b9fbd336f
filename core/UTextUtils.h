#pragma once
// Text, number and word utilities: the program's number and date formats, numeric texts,
// thousands grouping, amounts and dates in Persian words, the incremental search filter of
// list screens, the single-byte code page of stored texts, and the keyboard layout switch.

#include "platform/db/Currency.h"
#include "platform/system/Keyboard.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <stdexcept>

namespace db {
class DataSet;
}

// A text that does not convert to the number or date asked of it.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------------------
// Number and date formats. Qt has no process-wide format record, so the program keeps its
// own; the formatting routines of this unit and of USolarDate read it. Format texts use
// the letters of the date-time formatter (USolarDate: y, m, d, h, n, s, z, t, am/pm ...).

struct TFormatSettings {
    QString CurrencyString;
    quint8 CurrencyFormat = 3;    // amount, blank, symbol
    quint8 CurrencyDecimals = 0;
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QString ShortDateFormat = QStringLiteral("YYYY/MM/DD");
    QString LongDateFormat = QStringLiteral("dddd d mmmm yyyy");
    QString ShortTimeFormat = QStringLiteral("h:nn");
    QString LongTimeFormat = QStringLiteral("h:nn:ss");
    QString TimeAMString, TimePMString;
    std::array<QString, 12> ShortMonthNames, LongMonthNames;   // [0] = month 1
    std::array<QString, 7> ShortDayNames, LongDayNames;        // [0] = Sunday
};

// The settings of a locale: its day and month names, date and time formats and
// morning/afternoon texts (digits stay Latin).
TFormatSettings LocaleFormatSettings(const QLocale& locale);
// The program-wide record (the Persian locale's names with the program's values below).
TFormatSettings& FormatSettings();
// Puts the program's values into the program-wide record: currency symbol empty,
// "." decimal, "," thousands, short date "YYYY/MM/DD", currency format 3, 0 currency
// decimals, "/" date separator, the Persian morning and afternoon texts.
void SetProgramFormatSettings();

// The display format of sums in rials in the grids' footers (grid::FormatNumber):
// "1,234,567ريال".
inline const QString kRialSumFormat = QStringLiteral("###,###,###,###,###.ريال");
// The same for sums that may run to 21 digits.
inline const QString kRialLongSumFormat = QStringLiteral("###,###,###,###,###,###,###.ريال");

// ---------------------------------------------------------------------------------------
// Keyboard layout.

// Eight upper-case hexadecimal digits of language + sub-language × 1024.
QString MakeKeyboardLayoutId(quint16 language, quint16 subLanguage);
QString PersianLayoutId();   // "00000429"
QString EnglishLayoutId();   // "00000409"

// Activates the Persian layout; a layout that cannot be loaded is reported with
// "ErrMsgfarsiKeyboard". Then always sets the program's format settings.
void SetFarsiKeyboard();
// Activates the English layout; no message, format settings untouched.
void SetEnglishKeyboard();

namespace kbd {

// The layout of that identifier made active (platform/system/Keyboard).
SwitchResult ActivateLayout(const QString& layoutId);
// The X keyboard layout name of a layout identifier ("ir", "us"); empty when unknown.
QString XkbLayoutName(const QString& layoutId);

} // namespace kbd

// ---------------------------------------------------------------------------------------
// Texts and numbers.

// Not empty; only digits, "-" and "."; at most one ".". ("-" may stand anywhere.)
bool IsNumericText(const QString& text);
// The text with Persian and Arabic-Indic digits as Latin ones and the Arabic decimal
// separator "٫" as "." (what a typed number is read from).
QString LatinDigits(const QString& text);
// Reads the groups at positions 1, 5, 9 and 13 of a masked address ("192.168.001.010"):
// numeric groups in 0..255 are written without leading zeros and joined by "."; a numeric
// group outside 0..255 is left out and makes the result false; a group that is not
// numeric (blanks) is left out silently.
bool NormalizeIpAddress(QString& text);
QString ReplaceChar(const QString& text, QChar c, QChar replacement);
// "," between groups of three characters counted from the right.
QString GroupThousands(const QString& digits);
// The amount's plain text with its whole part grouped by thousands ("-1,234,567.5").
QString CurrToGroupedStr(Currency amount);

// Persian words. ThreeDigitWords takes 1..999.
QString ThreeDigitWords(int n);
// A text of digits (at most fifteen significant) in words; a character that is not a
// digit raises EConvertError. Ends in a blank when the lowest group is not zero.
QString AmountToPersianWords(const QString& digits);
QString CurrToPersianWords(Currency amount);
// "1403/01/03" → "سوم فروردين يک هزار و چهارصد و سه": day (ordinal), month, year.
QString FarsiDateToWords(const QString& date);
// The plain month names used in words: 1 "فروردين" … 12 "اسفند".
QString FarsiMonthName(int month);

// The incremental search of list screens: every word of the text (split at blanks, "+"
// and "-") must occur in the field; blanks only remove the filter. A null dataset is
// left alone.
void ApplySearchFilter(const QString& searchText, db::DataSet* dataSet, const QString& fieldName);
// The dataset filter ApplySearchFilter sets ("Field LIKE '*w1*' AND Field LIKE '*w2*'"),
// empty for blanks; screens that filter on two boxes at once join two with AND.
QString SearchFilterExpression(const QString& searchText, const QString& fieldName);
// The pattern search of the party screens: the trimmed text as a MakeSearchPattern pattern
// that the field must hold, without regard to case; an empty text removes the filter.
void ApplyPatternFilter(const QString& text, db::DataSet* dataSet, const QString& fieldName);

// The single-byte code page of stored and scrambled texts (Windows-1256, Arabic):
// characters it lacks are written by their nearest letter (Persian ye as Arabic yeh,
// Persian digits as Latin digits) or "?".
QByteArray UnicodeToAnsi(const QString& text);
QString AnsiToUnicode(const QByteArray& bytes);
