/*
 * Converts dates between the Solar and Gregorian calendars, parses and prints them, and does month
 * and year arithmetic in either. A kind argument picks the calendar: ckSolar is Solar, and any
 * other value is treated as Gregorian. Conversions pass through the Julian day number, which QDate
 * also reads and gives, so both calendars meet in one integer. The Cal functions decode a
 * QDateTime to year, month and day, compute, and encode again, while the formatter walks a format
 * string and decodes the date when a token first needs it.
 */
#include "core/USolarDate.h"

#include <QTime>

using solarcal::Ymd;

namespace {

constexpr quint16 kSolarLengths[12] = {31, 31, 31, 31, 31, 31, 30, 30, 30, 30, 30, 29};
constexpr quint16 kGregorianLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Days of a common year before each month, with the whole year's length as the last entry. Each
// entry must stay the running sum of kSolarLengths: six months of 31 give 186 before the seventh.
// The leap day is not in the table; readers add it themselves.
constexpr quint16 kSolarBefore[13] = {0, 31, 62, 93, 124, 155, 186, 216, 246, 276, 306, 336, 365};
constexpr quint16 kGregorianBefore[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

// Several names contain the stretching character (tatweel), so they do not compare equal to the
// plain spelling of the month.
const char16_t* const kSolarMonthNames[12] = {u"فـررودين", u"اردييهشت", u"خـــرداد", u"تــــــير", u"مـــرداد", u"شهــريور", u"مـــــهر", u"آبــــان", u"آذر", u"دي", u"بــــهمن", u"اسفـــند"};

bool solar(quint8 kind) { return kind == ckSolar; }
// The Solar leap day ends the last month, so no month follows it and only Gregorian month offsets
// ever shift in a leap year.
int leapMonth(quint8 kind) { return solar(kind) ? 12 : 2; }
const quint16* before(quint8 kind) { return solar(kind) ? kSolarBefore : kGregorianBefore; }

QDateTime atMidnight(const QDate& d) { return QDateTime(d, QTime(0, 0)); }
QDateTime lastMoment(const QDate& d) { return QDateTime(d, QTime(23, 59, 59, 999)); }

} // namespace

// ---------------------------------------------------------------------------------------
// Date core

bool IsLeapYearCal(quint8 kind, quint16 year)
{
    return solar(kind) ? solarcal::IsSolarLeap(year) : solarcal::IsGregorianLeap(year);
}

quint16 DaysInMonthCal(quint8 kind, quint16 year, quint16 month)
{
    // This test must precede the lookup, which would read outside the twelve entries for month 0
    // or 13. The answer 0 makes every day of such a month invalid in IsValidDateCal.
    if (year == 0 || month < 1 || month > 12)
        return 0;
    const quint16 len = solar(kind) ? kSolarLengths[month - 1] : kGregorianLengths[month - 1];
    return len + ((month == leapMonth(kind) && IsLeapYearCal(kind, year)) ? 1 : 0);
}

bool IsValidDateCal(quint8 kind, quint16 year, quint16 month, quint16 day)
{
    return year != 0 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonthCal(kind, year, month);
}

quint16 DayOfYearCal(quint8 kind, quint16 year, quint16 month, quint16 day)
{
    if (!IsValidDateCal(kind, year, month, day))
        return 0;
    // 1 March is 59 + 1 = 60 in a common Gregorian year and 61 in a leap year. 29 February needs
    // no extra day, since its own day number already counts it.
    return before(kind)[month - 1] + day + ((month > leapMonth(kind) && IsLeapYearCal(kind, year)) ? 1 : 0);
}

// Finds the first month whose end is not before dayOfYear; entry i - 1 of the table is the end of
// month i - 1. Day 60 of a Gregorian leap year passes January (31), meets 59 + 1 in the next round
// and becomes 29 February. Day 0 gives day 0, and a day past the year's end leaves both outputs 0;
// either way the final check answers false.
bool DayOfYearToDateCal(quint8 kind, quint16 dayOfYear, quint16 year, quint16& month, quint16& day)
{
    month = 0;
    day = 0;
    int flag = 0;
    const bool leap = IsLeapYearCal(kind, year);
    for (int i = 2; i <= 13; ++i) {
        if (i > leapMonth(kind) && leap)
            flag = 1;
        if (dayOfYear <= before(kind)[i - 1] + flag) {
            month = quint16(i - 1);
            // The flag was raised to lengthen the leap month's end. Its start, and that of earlier
            // months, is not shifted, so the flag is cleared before the subtraction; from the next
            // month on it stays: day 61 gives 61 - 59 - 1 = 1 March.
            if (month <= leapMonth(kind))
                flag = 0;
            day = quint16(dayOfYear - before(kind)[month - 1] - flag);
            break;
        }
    }
    return IsValidDateCal(kind, year, month, day);
}

namespace {

qint64 toJdn(quint8 kind, quint16 y, quint16 m, quint16 d)
{
    return solar(kind) ? solarcal::SolarToJdn(y, m, d) : solarcal::GregorianToJdn(y, m, d);
}

Ymd fromJdn(quint8 kind, qint64 jdn) { return solar(kind) ? solarcal::JdnToSolar(jdn) : solarcal::JdnToGregorian(jdn); }

// A date of one calendar as a date of the other, in place.
bool convertInPlace(quint8 from, quint16& year, quint16& month, quint16& day)
{
    if (!IsValidDateCal(from, year, month, day))
        return false;
    const Ymd r = fromJdn(solar(from) ? ckGregorian : ckSolar, toJdn(from, year, month, day));
    // Solar years run about 621 behind, so an early Gregorian date falls before Solar year 1, and
    // a very late Solar year exceeds 16 bits in Gregorian. Checking before the assignments leaves
    // the caller's values unchanged on failure.
    if (r.year < 1 || r.year > 65535)
        return false;
    year = quint16(r.year);
    month = quint16(r.month);
    day = quint16(r.day);
    return true;
}

} // namespace

bool MiladiToFarsi(quint16& year, quint16& month, quint16& day) { return convertInPlace(ckGregorian, year, month, day); }

bool FarsiToMiladi(quint16& year, quint16& month, quint16& day) { return convertInPlace(ckSolar, year, month, day); }

QDate EncodeFarsiDate(quint16 year, quint16 month, quint16 day)
{
    // Numbers that form no Solar date give a null QDate here, whereas CalEncodeDate throws for
    // them. 1402/1/1 gives 2023-03-21.
    if (!IsValidDateCal(ckSolar, year, month, day))
        return {};
    return QDate::fromJulianDay(toJdn(ckSolar, year, month, day));
}

bool DecodeFarsiDate(const QDate& date, quint16& year, quint16& month, quint16& day)
{
    // QDate can hold negative years and years above 65535, which would wrap in the 16-bit casts
    // below. The conversion then works on copies, so the outputs are written only on success.
    if (!date.isValid() || date.year() < 1 || date.year() > 65535)
        return false;
    quint16 y = quint16(date.year()), m = quint16(date.month()), d = quint16(date.day());
    if (!MiladiToFarsi(y, m, d))
        return false;
    year = y;
    month = m;
    day = d;
    return true;
}

bool DecodeFarsiDate(const QDateTime& value, quint16& year, quint16& month, quint16& day)
{
    return DecodeFarsiDate(value.date(), year, month, day);
}

namespace {

// A whole number of decimal digits that fits 16 bits; nothing when the text is not one.
std::optional<quint16> word16(QStringView s)
{
    if (s.isEmpty())
        return std::nullopt;
    quint32 v = 0;
    for (QChar c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
        // Checked after each digit, so v is at most 65535 before the next multiplication and
        // cannot overflow 32 bits however long the text is. Leading zeros are harmless: "007" is
        // 7.
        if (v > 0xFFFFu)
            return std::nullopt;
    }
    return quint16(v);
}

// The views point into the text given to splitParts, so they must not outlive that string.
struct DateParts {
    QStringView year, month, day;
    bool ok = false;
};

DateParts splitParts(const QString& text)
{
    DateParts p;
    const qsizetype a = text.indexOf(u'/');
    if (a < 0)
        return p;
    const qsizetype b = text.indexOf(u'/', a + 1);
    if (b < 0)
        return p;
    const QStringView t(text);
    p.year = t.left(a);
    p.month = t.mid(a + 1, b - a - 1);
    // The day is everything after the second slash, so a third slash ends up in it: "1402/1/2/3"
    // gives "2/3", which word16 then refuses.
    p.day = t.mid(b + 1);
    p.ok = true;
    return p;
}

} // namespace

// Only the form is checked, not whether the date exists: "1402/13/40" succeeds. Each output is
// written as soon as its part is read, so "1402/x/5" answers false with year already set to 1402.
bool SplitDateStr(const QString& text, quint16& year, quint16& month, quint16& day)
{
    const DateParts p = splitParts(text);
    if (!p.ok)
        return false;
    const auto y = word16(p.year);
    if (!y)
        return false;
    year = *y;
    const auto m = word16(p.month);
    if (!m)
        return false;
    month = *m;
    const auto d = word16(p.day);
    if (!d)
        return false;
    day = *d;
    return true;
}

bool IsValidFarsiDate(const QString& text)
{
    quint16 y = 0, m = 0, d = 0;
    return SplitDateStr(text, y, m, d) && IsValidDateCal(ckSolar, y, m, d);
}

QString WholeFarsiDate(const QString& text)
{
    quint16 y = 0, m = 0, d = 0;
    // The year limit keeps the result at ten characters, four for the year: "1402/1/5" becomes
    // "1402/01/05".
    if (!SplitDateStr(text, y, m, d) || !IsValidDateCal(ckSolar, y, m, d) || y > 9999)
        return {};
    return QStringLiteral("%1/%2/%3").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

QString DateToFarsiStr(const QDate& date)
{
    // A null date prints as empty text; 2023-03-21 prints as "1402/01/01".
    if (!date.isValid())
        return {};
    quint16 y = quint16(date.year()), m = quint16(date.month()), d = quint16(date.day());
    MiladiToFarsi(y, m, d);
    return QString::number(y).left(4) + u'/' + QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')) + u'/' +
           QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
}

QString DateToFarsiStr(const QDateTime& value) { return DateToFarsiStr(value.date()); }

// Two kinds of bad input end differently: missing slashes or a part that is no 16-bit number throw
// EConvertError, while readable numbers that form no Solar date, such as "1402/13/1", return a
// null QDate. Callers must handle both.
QDate FarsiStrToDate(const QString& text)
{
    const DateParts p = splitParts(text);
    if (!p.ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text).toStdString());
    quint16 v[3] = {0, 0, 0};
    const QStringView parts[3] = {p.year, p.month, p.day};
    for (int i = 0; i < 3; ++i) {
        const auto n = word16(parts[i]);
        if (!n)
            throw EConvertError(
                QStringLiteral("'%1' is not a valid integer value").arg(parts[i].toString()).toStdString());
        v[i] = *n;
    }
    return EncodeFarsiDate(v[0], v[1], v[2]);
}

// The first date letter in the format decides: 0 month first, 1 day first, 2 year first.
// "yyyy/mm/dd" gives 2, and a format without such a letter gives 0.
int DateFormatOrder(const QString& format)
{
    for (QChar c : format) {
        switch (c.toUpper().unicode()) {
        case u'D':
            return 1;
        case u'E':
        case u'Y':
            return 2;
        case u'M':
            return 0;
        default:
            break;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// Calendar routines

bool CalIsValidDate(quint8 kind, quint16 year, quint16 month, quint16 day)
{
    // Narrower than IsValidDateCal, which accepts years up to 65535.
    return year <= 9999 && IsValidDateCal(kind, year, month, day);
}

quint16 CalDaysInMonth(quint8 kind, quint16 year, quint16 month) { return DaysInMonthCal(kind, year, month); }

void CalDecodeDate(quint8 kind, const QDateTime& value, quint16& year, quint16& month, quint16& day)
{
    const QDate d = value.date();
    if (!d.isValid()) {
        // Zeros stand for no date. The functions below that decode and encode again rely on it:
        // CalEncodeDate refuses year 0, so a null value makes the start and end functions throw
        // EConvertError.
        year = month = day = 0;
        return;
    }
    const Ymd r = fromJdn(kind, d.toJulianDay());
    year = quint16(r.year);
    month = quint16(r.month);
    day = quint16(r.day);
}

// The result is at 00:00, so a caller that wants to keep a time of day must put it back, as
// CalIncMonth does.
QDateTime CalEncodeDate(quint8 kind, quint16 year, quint16 month, quint16 day)
{
    if (!IsValidDateCal(kind, year, month, day))
        throw EConvertError(QStringLiteral("Invalid argument to date encode").toStdString());
    return atMidnight(QDate::fromJulianDay(toJdn(kind, year, month, day)));
}

QDateTime CalStartOfMonth(quint8 kind, const QDateTime& value)
{
    quint16 y, m, d;
    CalDecodeDate(kind, value, y, m, d);
    return CalEncodeDate(kind, y, m, 1);
}

QDateTime CalEndOfMonth(quint8 kind, const QDateTime& value)
{
    quint16 y, m, d;
    CalDecodeDate(kind, value, y, m, d);
    // The end is the last millisecond of the day, 23:59:59.999, so a range test that includes both
    // ends covers the whole last day.
    return lastMoment(CalEncodeDate(kind, y, m, DaysInMonthCal(kind, y, m)).date());
}

QDateTime CalStartOfYear(quint8 kind, const QDateTime& value)
{
    quint16 y, m, d;
    CalDecodeDate(kind, value, y, m, d);
    return CalEncodeDate(kind, y, 1, 1);
}

QDateTime CalEndOfYear(quint8 kind, const QDateTime& value)
{
    quint16 y, m, d;
    CalDecodeDate(kind, value, y, m, d);
    return lastMoment(CalEncodeDate(kind, y, 12, DaysInMonthCal(kind, y, 12)).date());
}

// Moves by whole months in the given calendar and keeps the time of day. Years and the remainder
// are split off first: -14 months is -1 year and -2 months.
QDateTime CalIncMonth(quint8 kind, int months, const QDateTime& value)
{
    quint16 y0, m0, d0;
    CalDecodeDate(kind, value, y0, m0, d0);
    int year = y0 + months / 12;   // both truncate toward zero
    int month = m0 + months % 12;
    // The sum of month and remainder lies between -10 and 23, so one correction is enough. Three
    // months after month 11 is 14, which becomes month 2 of the next year; three months before
    // month 2 is -1, which becomes month 11 of the year before.
    if (month < 1 || month > 12) {
        if (months < 0) {
            year -= 1;
            month += 12;
        } else {
            year += 1;
            month -= 12;
        }
    }
    if (year < 1 || year > 65535)
        throw EConvertError(QStringLiteral("Invalid argument to date encode").toStdString());
    const quint16 len = DaysInMonthCal(kind, quint16(year), quint16(month));
    // The day is cut to the target month's length: 1402/6/31 plus one month is 1402/7/30. Going
    // back a month then gives 1402/6/30, so the step is not always reversible.
    const quint16 day = d0 < len ? d0 : len;
    const QDateTime r = CalEncodeDate(kind, quint16(year), quint16(month), day);
    return QDateTime(r.date(), value.time());
}

// ---------------------------------------------------------------------------------------
// The formatter

namespace {

// Interprets a format string for one value, token by token, into out_. Formats from the settings
// are expanded by calling append again, and those nested runs share the output, the decoded date
// and the length limit. It is built for a single Run, since out_ is never cleared.
class DateFormatter {
public:
    DateFormatter(quint8 kind, const QDateTime& value, const TFormatSettings& s) : kind_(kind), value_(value), s_(s)
    {
        const QTime t = value.time();
        hour_ = t.hour();
        min_ = t.minute();
        sec_ = t.second();
        msec_ = t.msec();
    }

    QString Run(const QString& format)
    {
        append(format.isEmpty() ? QStringLiteral("C") : format);
        // The loop in append tests the length only between tokens, so the last one can pass the
        // limit and is cut here.
        return out_.left(kMaxLength);
    }

private:
    static constexpr int kMaxLength = 256;

    // Decodes at the first token that needs year, month or day, so formats with only a time skip
    // the conversion.
    void getDate()
    {
        if (!dateDecoded_) {
            CalDecodeDate(kind_, value_, year_, month_, day_);
            dateDecoded_ = true;
        }
    }
    // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday into 0 and leaves the others, as
    // an index into the day names. A null date also gives 0.
    int dayOfWeekIndex() const { return value_.date().isValid() ? value_.date().dayOfWeek() % 7 : 0; }  // Sunday 0
    void number(int n, int digits) { out_ += QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0')); }
    void text(const QString& t) { out_ += t; }
    static bool startsWithCi(QStringView s, qsizetype at, QStringView what)
    {
        return s.mid(at).startsWith(what, Qt::CaseInsensitive);
    }

    void append(const QString& format)
    {
        // Allows the caller's format and one nested format. This stops endless recursion if a
        // settings format contains a token, such as "ddddd" or "c", that leads back to itself.
        if (level_ >= 2)
            return;
        ++level_;
        const QStringView f(format);
        QChar lastToken = u' ';
        bool use12Hour = false;
        qsizetype i = 0;
        const qsizetype n = f.size();
        while (i < n && out_.size() < kMaxLength) {
            const QChar starter = f[i];
            ++i;
            QChar token = starter.toUpper();
            if (token >= u'A' && token <= u'Z') {
                // An M whose previous letter token was H means minutes, so "hh:mm" prints the
                // minutes. Separators do not change lastToken, but the renamed N does, so a
                // further "mm" is the month again.
                if (token == u'M' && lastToken == u'H')
                    token = u'N';
                lastToken = token;
            }
            // Measures the run of the starting character and moves i past it; i already stands
            // after the first one, hence the + 1. Case matters: "Mm" is two tokens of one letter
            // each.
            auto count = [&] {
                qsizetype j = i;
                while (j < n && f[j] == starter)
                    ++j;
                const int c = int(j - i) + 1;
                i = j;
                return c;
            };
            switch (token.unicode()) {
            case u'Y': {
                const int c = count();
                getDate();
                if (c <= 2)
                    number(year_ % 100, 2);
                else
                    number(year_, 4);
                break;
            }
            case u'M': {
                const int c = count();
                getDate();
                if (c <= 2)
                    number(month_, c);
                else if (month_ >= 1 && month_ <= 12)
                    text(c == 3 ? s_.ShortMonthNames[month_ - 1] : s_.LongMonthNames[month_ - 1]);
                break;
            }
            // One or two letters print the day number, three and four the short and long day name,
            // five the short date format, and six or more the long one.
            case u'D': {
                const int c = count();
                if (c <= 2) {
                    getDate();
                    number(day_, c);
                } else if (c == 3) {
                    text(s_.ShortDayNames[dayOfWeekIndex()]);
                } else if (c == 4) {
                    text(s_.LongDayNames[dayOfWeekIndex()]);
                } else if (c == 5) {
                    append(s_.ShortDateFormat);
                } else {
                    append(s_.LongDateFormat);
                }
                break;
            }
            case u'H': {
                int c = count();
                bool quoted = false;
                // The marker for a 12-hour clock comes after the hour, so the rest of the format
                // is searched before the hour is printed. The search stops at the next hour token
                // or the first unquoted A. With "h:nn am/pm", 15:00 prints hour 3 and midnight
                // prints 12.
                for (qsizetype p = i; p < n; ++p) {
                    const QChar ch = f[p];
                    if ((ch == u'A' || ch == u'a') && !quoted) {
                        if (startsWithCi(f, p, u"AM/PM") || startsWithCi(f, p, u"A/P") || startsWithCi(f, p, u"AMPM"))
                            use12Hour = true;
                        break;
                    }
                    if (ch == u'H' || ch == u'h')
                        break;
                    if (ch == u'\'' || ch == u'"')
                        quoted = !quoted;
                }
                int h = hour_;
                if (use12Hour) {
                    if (h == 0)
                        h = 12;
                    else if (h > 12)
                        h -= 12;
                }
                // The digit count is a minimum width, so a single "h" still prints 13 in full, and
                // longer runs count as two.
                number(h, c > 2 ? 2 : c);
                break;
            }
            case u'N': {
                const int c = count();
                number(min_, c > 2 ? 2 : c);
                break;
            }
            case u'S': {
                const int c = count();
                number(sec_, c > 2 ? 2 : c);
                break;
            }
            case u'T': {
                const int c = count();
                append(c == 1 ? s_.ShortTimeFormat : s_.LongTimeFormat);
                break;
            }
            case u'Z': {
                const int c = count();
                number(msec_, c > 3 ? 3 : c);
                break;
            }
            case u'A': {
                // Back to the A itself, which i has already passed; the steps added to i below are
                // therefore one less than each marker's length.
                const qsizetype p = i - 1;
                if (startsWithCi(f, p, u"AM/PM")) {
                    // The text is taken from the format, keeping its case: at 15:00 "am/pm" prints
                    // "pm". Only the AMPM form uses the strings of the settings.
                    out_ += f.mid(hour_ >= 12 ? p + 3 : p, 2);
                    i += 4;
                    use12Hour = true;
                } else if (startsWithCi(f, p, u"A/P")) {
                    out_ += f.mid(hour_ >= 12 ? p + 2 : p, 1);
                    i += 2;
                    use12Hour = true;
                } else if (startsWithCi(f, p, u"AMPM")) {
                    text(hour_ < 12 ? s_.TimeAMString : s_.TimePMString);
                    i += 3;
                    use12Hour = true;
                } else if (startsWithCi(f, p, u"AAAA")) {
                    text(s_.LongDayNames[dayOfWeekIndex()]);
                    i += 3;
                } else if (startsWithCi(f, p, u"AAA")) {
                    text(s_.ShortDayNames[dayOfWeekIndex()]);
                    i += 2;
                } else {
                    out_ += starter;
                }
                break;
            }
            case u'C': {
                // Only moves past repeated letters; "ccc" acts like "c".
                count();
                append(s_.ShortDateFormat);
                // At exactly midnight the time is left out and only the date is printed.
                if (hour_ != 0 || min_ != 0 || sec_ != 0 || msec_ != 0) {
                    out_ += u' ';
                    append(s_.LongTimeFormat);
                }
                break;
            }
            case u'/':
                // The slash stands for the settings' date separator, and a null separator prints
                // nothing. A literal slash has to be quoted in the format.
                if (!s_.DateSeparator.isNull())
                    out_ += s_.DateSeparator;
                break;
            case u':':
                if (!s_.TimeSeparator.isNull())
                    out_ += s_.TimeSeparator;
                break;
            case u'\'':
            case u'"': {
                const qsizetype start = i;
                // Quoted text is copied without interpreting it and ends at the same kind of
                // quote, so each kind can hold the other. Without a closing quote, the rest of the
                // format is copied.
                while (i < n && f[i] != starter)
                    ++i;
                out_ += f.mid(start, i - start);
                if (i < n)
                    ++i;
                break;
            }
            default:
                out_ += starter;
                break;
            }
        }
        --level_;
    }

    quint8 kind_;
    QDateTime value_;
    // Held by reference, so the settings must outlive the formatter; CalDateTimeToString uses it
    // as a temporary within one expression.
    const TFormatSettings& s_;
    QString out_;
    int level_ = 0;
    bool dateDecoded_ = false;
    quint16 year_ = 0, month_ = 0, day_ = 0;
    int hour_ = 0, min_ = 0, sec_ = 0, msec_ = 0;
};

// Both settings are function-local statics, so the returned reference stays valid.
const TFormatSettings& kindSettings(quint8 kind) { return solar(kind) ? SolarFormatSettings() : PersianFormatSettings(); }

} // namespace

QString CalDateTimeToString(quint8 kind, const QString& format, const QDateTime& value, const TFormatSettings& settings)
{
    return DateFormatter(kind, value, settings).Run(format);
}

QString CalFormatDateTime(quint8 kind, const QString& format, const QDateTime& value)
{
    return CalDateTimeToString(kind, format, value, kindSettings(kind));
}

QString CalDateToStr(quint8 kind, const QDateTime& value)
{
    return CalDateTimeToString(kind, kindSettings(kind).ShortDateFormat, value, kindSettings(kind));
}

QString FormatDateTime(const QString& format, const QDateTime& value)
{
    // Always Gregorian and with the general FormatSettings, unlike CalFormatDateTime, which takes
    // the settings that belong to the calendar.
    return CalDateTimeToString(ckGregorian, format, value, FormatSettings());
}

// ---------------------------------------------------------------------------------------
// Settings and names

const TFormatSettings& PersianFormatSettings()
{
    static const TFormatSettings s = LocaleFormatSettings(QLocale(QLocale::Persian, QLocale::Iran));
    return s;
}

const TFormatSettings& SolarFormatSettings()
{
    // Starts from a copy of the Persian settings, so separators, day names and formats are shared
    // and only the month names differ. Short and long names are the same here, so "mmm" and "mmmm"
    // print alike. The copy is made once, on first use.
    static const TFormatSettings s = [] {
        TFormatSettings x = PersianFormatSettings();
        for (int m = 1; m <= 12; ++m)
            x.ShortMonthNames[m - 1] = x.LongMonthNames[m - 1] = SolarMonthName(m);
        return x;
    }();
    return s;
}

QString SolarMonthName(int month)
{
    // Months count from 1; anything outside 1 to 12 gives empty text instead of reading beyond the
    // table.
    if (month < 1 || month > 12)
        return {};
    return QString::fromUtf16(kSolarMonthNames[month - 1]);
}
