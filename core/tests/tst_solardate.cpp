// Solar Hijri dates: the conversion over four centuries, validity, the calendar routines,
// the formatter, and the server's functions against the program's.

#include "core/USolarDate.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

namespace {

// Both ends count as part of the range, here and in the server query further down. It spans 401
// Solar years, or 146462 days, and 1600 is a common year, so its last day is the 29th.
const QDate kFirst = QDate(1821, 3, 21);   // 1200/01/01
const QDate kLast = QDate(2222, 3, 20);    // 1600/12/29

// Pads to the width that DateToFarsiStr gives, so 1402, 1, 5 becomes 1402/01/05 and texts can be
// compared as they are. The text is built from bare numbers, without the calendar routines under
// test.
QString solarText(int y, int m, int d)
{
    return QStringLiteral("%1/%2/%3").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

// The fixed-offset conversion that earlier versions used, right from 1962 to 2028 only:
// the Gregorian day of the year shifted by 286 or 287 days (and 79 or 80 back).
struct OldRule {
    static bool gLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
    // A cycle of 33 years with 8 leap years. 1403 gives 11253 % 33 = 0 and is leap, 1404 gives 8
    // and is just outside, and the next leap year is 1408 with 7, five years on instead of four.
    static bool sLeap(int y) { return (y * 8 + 29) % 33 < 8; }
    // Counts from 1, so 1 January is day 1; the offsets added by the callers rely on that.
    static int gDoy(int y, int m, int d) { return QDate(y, 1, 1).daysTo(QDate(y, m, d)) + 1; }
    // Six months of 31 days make 186, and the months after them have 30. Day 186 gives month 6,
    // day 31; day 187 gives month 7, day 1; day 366 gives month 12, day 30. The caller must first
    // bring n into 1 to the length of the year.
    static void solarFromDoy(int n, int& m, int& d)
    {
        m = n <= 186 ? (n - 1) / 31 + 1 : (n - 187) / 30 + 7;
        d = n <= 186 ? n - (m - 1) * 31 : n - 186 - (m - 7) * 30;
    }
    static QString ToSolar(const QDate& g)
    {
        const bool p = gLeap(g.year() - 1);
        int n = gDoy(g.year(), g.month(), g.day());
        // The Solar year in which this Gregorian year's 1 January falls; dates from about 20 March
        // on move to the next one below.
        int y = g.year() - 622;
        const bool s = sLeap(y);
        // 1 January is day 287 of the running Solar year, or day 288 when that year is leap and
        // the Gregorian year before was leap too. 1 January 2025 follows leap 2024 inside leap
        // 1403, so n = 1 + 287 = 288, which is 1403/10/12.
        n += (p && s) ? 287 : 286;
        const int len = s ? 366 : 365;
        // Past the end of the Solar year the rest counts into the next. 20 March 2024 is day 80,
        // and 80 + 286 = 366 exceeds the 365 days of 1402, so it becomes day 1 of 1403.
        if (n > len) {
            ++y;
            n -= len;
        }
        int m, d;
        solarFromDoy(n, m, d);
        return solarText(y, m, d);
    }
    static QDate ToGregorian(int y, int m, int d)
    {
        const bool p = sLeap(y - 1);
        // Month 7 gives 186 by either branch, since six months of 31 days come before it.
        int n = (m <= 7 ? (m - 1) * 31 : 186 + (m - 7) * 30) + d;
        const int gy = y + 621;
        const bool g = gLeap(gy);
        // The extra day applies when a leap Solar year has just ended and the Gregorian year is
        // leap. 1371/01/01 follows leap 1370 and falls in leap 1992: 1 + 80 = 81, which is 21
        // March 1992.
        n += (p && g) ? 80 : 79;
        const int len = g ? 366 : 365;
        // Late Solar months run into the next Gregorian year. 1402/12/29 is day 365, plus 79 makes
        // 444; less the 365 days of 2023 that leaves day 79 of 2024, which is 19 March.
        return n > len ? QDate(gy + 1, 1, 1).addDays(n - len - 1) : QDate(gy, 1, 1).addDays(n - 1);
    }
};

} // namespace

// Checks the program's own calendar code without a database. Two tests walk long ranges day by
// day, one against a plain count and one against OldRule; the others compare chosen dates, texts
// and formats with results written out by hand. Each slot builds its own values, so none depends
// on another having run first.
class TstSolarDate : public QObject {
    Q_OBJECT
private slots:
    // Every Solar day from 1200/01/01 to 1600/12/29, walked in the Solar calendar side by
    // side with the Gregorian days: each converts to the other and back, and no day is
    // skipped or met twice.
    void everyDayConvertsBothWays()
    {
        QCOMPARE(EncodeFarsiDate(1200, 1, 1), kFirst);
        QDate g = kFirst;
        int days = 0;
        for (int y = 1200; y <= 1600; ++y) {
            for (int m = 1; m <= 12; ++m) {
                // The month length under test also bounds the walk. One wrong length would put the
                // Solar count out of step with g, and the comparison of the next day would fail.
                const int len = DaysInMonthCal(ckSolar, quint16(y), quint16(m));
                for (int d = 1; d <= len; ++d, g = g.addDays(1), ++days) {
                    const QString text = solarText(y, m, d);
                    if (DateToFarsiStr(g) != text || FarsiStrToDate(text) != g)
                        QFAIL(qPrintable(QStringLiteral("%1 / %2: %3, %4")
                                             .arg(text, g.toString(Qt::ISODate), DateToFarsiStr(g),
                                                  FarsiStrToDate(text).toString(Qt::ISODate))));
                    // These two routines overwrite their arguments with the result, so each
                    // direction gets its own copies. After the calls gy, gm, gd hold the Solar
                    // date and sy, sm, sd the Gregorian one.
                    quint16 gy = quint16(g.year()), gm = quint16(g.month()), gd = quint16(g.day());
                    quint16 sy = quint16(y), sm = quint16(m), sd = quint16(d);
                    if (!MiladiToFarsi(gy, gm, gd) || gy != y || gm != m || gd != d || !FarsiToMiladi(sy, sm, sd) ||
                        QDate(sy, sm, sd) != g)
                        QFAIL(qPrintable(QStringLiteral("in place: %1").arg(text)));
                }
            }
        }
        // The loop step has already moved g one day past the last date compared.
        QCOMPARE(g.addDays(-1), kLast);
        // daysTo counts the steps between the two dates, so the first day has to be added.
        QCOMPARE(days, int(kFirst.daysTo(kLast)) + 1);
    }

    // Where the old fixed-offset rule was right (1962 to 2028) nothing changes.
    void keepsTheOldResultsFrom1962To2028()
    {
        for (QDate g(1962, 1, 1); g <= QDate(2028, 12, 31); g = g.addDays(1)) {
            const QString old = OldRule::ToSolar(g);
            if (DateToFarsiStr(g) != old)
                QFAIL(qPrintable(g.toString(Qt::ISODate) + u' ' + old + u' ' + DateToFarsiStr(g)));
            // Takes the old rule's text back through its own reverse conversion. This checks the
            // yardstick itself, as a mistake in OldRule would otherwise look like one in the
            // program.
            quint16 y, m, d;
            SplitDateStr(old, y, m, d);
            if (OldRule::ToGregorian(y, m, d) != g)
                QFAIL(qPrintable(QStringLiteral("old rule back: ") + old));
        }
    }

    void anchors_data()
    {
        QTest::addColumn<QString>("solar");
        QTest::addColumn<QDate>("gregorian");
        QTest::newRow("1403 new year") << "1403/01/01" << QDate(2024, 3, 20);
        QTest::newRow("leap day of 1403") << "1403/12/30" << QDate(2025, 3, 20);
        QTest::newRow("last day of 1402") << "1402/12/29" << QDate(2024, 3, 19);
        QTest::newRow("day 0 of the date-time count") << "1278/10/09" << QDate(1899, 12, 30);
        // This row and the next lie beyond the range of OldRule, which would give 1408/12/30 for
        // 21 March 2030. They pin the turn of the year after a five-year leap gap.
        QTest::newRow("1408 leap day") << "1408/12/30" << QDate(2030, 3, 20);
        QTest::newRow("1409 new year") << "1409/01/01" << QDate(2030, 3, 21);
    }
    void anchors()
    {
        QFETCH(QString, solar);
        QFETCH(QDate, gregorian);
        QCOMPARE(FarsiStrToDate(solar), gregorian);
        QCOMPARE(DateToFarsiStr(gregorian), solar);
        // The last second of the day must still give the same date, so the time of day may not
        // round it up.
        QCOMPARE(DateToFarsiStr(QDateTime(gregorian, QTime(23, 59, 59))), solar);
    }

    void leapYearsAndMonthLengths_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("leap");
        QTest::addColumn<int>("lastMonthDays");   // Solar month 12, Gregorian month 2
        // 1408 follows 1403 after five years. 1407, in the common years below, catches a rule that
        // simply adds four.
        for (int y : {1391, 1395, 1399, 1403, 1408})
            QTest::addRow("solar %d", y) << 0 << y << true << 30;
        for (int y : {1402, 1404, 1405, 1407})
            QTest::addRow("solar %d", y) << 0 << y << false << 29;
        QTest::newRow("gregorian 2000") << 1 << 2000 << true << 29;
        QTest::newRow("gregorian 1900") << 1 << 1900 << false << 28;
        QTest::newRow("gregorian 2024") << 1 << 2024 << true << 29;
    }
    void leapYearsAndMonthLengths()
    {
        QFETCH(int, kind);
        QFETCH(int, year);
        QFETCH(bool, leap);
        QFETCH(int, lastMonthDays);
        QCOMPARE(IsLeapYearCal(quint8(kind), quint16(year)), leap);
        QCOMPARE(int(DaysInMonthCal(quint8(kind), quint16(year), kind == 0 ? 12 : 2)), lastMonthDays);
        // The length of the year is read from the last day of month 12. For the Gregorian calendar
        // that is 31 December, because lastMonthDays holds the length of February there.
        const quint16 lastDay = kind == 0 ? quint16(lastMonthDays) : quint16(31);
        QCOMPARE(int(DayOfYearCal(quint8(kind), quint16(year), 12, lastDay)), leap ? 366 : 365);
        // Day of the year and back, for every day of the year.
        for (int n = 1; n <= (leap ? 366 : 365); ++n) {
            quint16 m = 0, d = 0;
            QVERIFY(DayOfYearToDateCal(quint8(kind), quint16(n), quint16(year), m, d));
            QCOMPARE(int(DayOfYearCal(quint8(kind), quint16(year), m, d)), n);
        }
        // One day past the end of the year must be refused and not carried into the next year.
        quint16 m = 0, d = 0;
        QVERIFY(!DayOfYearToDateCal(quint8(kind), quint16(leap ? 367 : 366), quint16(year), m, d));
    }

    void invalidDates()
    {
        // A year or month out of range gives a length of 0, and a day that does not exist gives
        // day of the year 0. Callers can test for 0, as real results start at 1.
        QCOMPARE(int(DaysInMonthCal(ckSolar, 0, 1)), 0);
        QCOMPARE(int(DaysInMonthCal(ckSolar, 1402, 13)), 0);
        QCOMPARE(int(DayOfYearCal(ckSolar, 1402, 12, 30)), 0);
        quint16 y = 2023, m = 2, d = 29;
        QVERIFY(!MiladiToFarsi(y, m, d));
        QCOMPARE(d, quint16(29));   // nothing changed
        y = 1402, m = 12, d = 30;
        QVERIFY(!FarsiToMiladi(y, m, d));
        QCOMPARE(y, quint16(1402));
        // The same impossible date is reported in two ways: EncodeFarsiDate returns a null date,
        // while CalEncodeDate below throws. A caller has to handle the one it uses.
        QVERIFY(EncodeFarsiDate(1402, 12, 30).isNull());
        QVERIFY(!CalIsValidDate(ckSolar, 10000, 1, 1));
        QVERIFY(CalIsValidDate(ckSolar, 9999, 1, 1));
        QVERIFY_THROWS_EXCEPTION(EConvertError, CalEncodeDate(ckSolar, 1402, 12, 30));
        QVERIFY(DateToFarsiStr(QDate()).isEmpty());
    }

    void validTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("whole");   // as it is sent to the database
        QTest::newRow("padded") << "1402/05/23" << true << "1402/05/23";
        QTest::newRow("no leading zeros") << "1402/1/5" << true << "1402/01/05";
        // The parts are judged by their value, not by their number of digits, and are written back
        // at the usual width.
        QTest::newRow("extra zeros") << "01402/001/0005" << true << "1402/01/05";
        QTest::newRow("leap day of a leap year") << "1403/12/30" << true << "1403/12/30";
        QTest::newRow("leap day of a common year") << "1402/12/30" << false << "";
        QTest::newRow("month 13") << "1402/13/01" << false << "";
        QTest::newRow("31 Mehr") << "1402/07/31" << false << "";
        QTest::newRow("day 0") << "1402/07/00" << false << "";
        QTest::newRow("year 0") << "0000/01/01" << false << "";
        QTest::newRow("hyphens") << "1402-01-05" << false << "";
        QTest::newRow("empty") << "" << false << "";
        QTest::newRow("one slash") << "1402/01" << false << "";
        QTest::newRow("letters") << "14x2/01/01" << false << "";
        QTest::newRow("blank at the end") << "1402/01/05 " << false << "";
        // 65537 is 65536 + 1. Cut to 16 bits before the range check it would become month 1 and
        // the text would pass as 1402/01/01.
        QTest::newRow("month beyond 16 bits") << "1402/65537/01" << false << "";
        QTest::newRow("sign") << "1402/+1/01" << false << "";
        // The two functions part here: the text counts as valid, yet it has no whole form, so
        // WholeFarsiDate gives an empty text. A valid answer alone does not promise a text for the
        // database.
        QTest::newRow("a five-digit year") << "10000/01/01" << true << "";
    }
    void validTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QString, whole);
        QCOMPARE(IsValidFarsiDate(text), valid);
        QCOMPARE(WholeFarsiDate(text), whole);
    }

    void textToDate()
    {
        QCOMPARE(FarsiStrToDate(QStringLiteral("1402/1/5")), QDate(2023, 3, 25));
        // Numbers that form no date give a null date, while a text that cannot be split into
        // numbers throws. Callers that pass unchecked text must expect both.
        QVERIFY(FarsiStrToDate(QStringLiteral("1402/13/01")).isNull());
        QVERIFY_THROWS_EXCEPTION(EConvertError, FarsiStrToDate(QStringLiteral("14x2/01/01")));
        QVERIFY_THROWS_EXCEPTION(EConvertError, FarsiStrToDate(QStringLiteral("1402-01-01")));
        // Starting all three at 7 shows which parts were written. The year is read before the bad
        // month stops the split, so a failed call can leave a mixture of new and old values.
        quint16 y = 7, m = 7, d = 7;
        QVERIFY(!SplitDateStr(QStringLiteral("1402/ab/01"), y, m, d));
        QCOMPARE(y, quint16(1402));   // what was read stays
        QCOMPARE(m, quint16(7));
    }

    void formatOrder_data()
    {
        // 2 stands for year first, 1 for day first and 0 for month first. A format with no date
        // letters also gives 0, so that result does not prove that a month was found.
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("order");
        QTest::newRow("program") << "YYYY/MM/DD" << 2;
        QTest::newRow("day first") << "dd/mm/yyyy" << 1;
        QTest::newRow("month first") << "m/d/yy" << 0;
        QTest::newRow("era") << "ee/mm/dd" << 2;
        QTest::newRow("none") << "hh:nn" << 0;
    }
    void formatOrder()
    {
        QFETCH(QString, format);
        QFETCH(int, order);
        QCOMPARE(DateFormatOrder(format), order);
    }

    void incMonth_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDateTime>("to");
        // A time with milliseconds shows that moving by months leaves the time of day alone.
        const QTime t(10, 30, 15, 250);
        auto s = [&](int y, int m, int d) { return QDateTime(EncodeFarsiDate(quint16(y), quint16(m), quint16(d)), t); };
        // Month 7 has no day 31, so the day is cut to the last one of the target month instead of
        // running over into month 8.
        QTest::newRow("31 Shahrivar + 1") << 0 << s(1402, 6, 31) << 1 << s(1402, 7, 30);
        QTest::newRow("15 Farvardin - 1") << 0 << s(1402, 1, 15) << -1 << s(1401, 12, 15);
        QTest::newRow("30 Bahman + 1, common year") << 0 << s(1402, 11, 30) << 1 << s(1402, 12, 29);
        QTest::newRow("30 Bahman + 1, leap year") << 0 << s(1403, 11, 30) << 1 << s(1403, 12, 30);
        QTest::newRow("+12") << 0 << s(1402, 5, 10) << 12 << s(1403, 5, 10);
        QTest::newRow("-13") << 0 << s(1402, 5, 10) << -13 << s(1401, 4, 10);
        // 11 + 25 = 36 months from the start of 1402, which is month 12 of 1404. A plain remainder
        // by 12 would give month 0 of 1405.
        QTest::newRow("+25 over the year end") << 0 << s(1402, 11, 1) << 25 << s(1404, 12, 1);
        QTest::newRow("gregorian 31 Jan + 1") << 1 << QDateTime(QDate(2024, 1, 31), t) << 1 << QDateTime(QDate(2024, 2, 29), t);
        QTest::newRow("gregorian Jan - 1") << 1 << QDateTime(QDate(2024, 1, 5), t) << -1 << QDateTime(QDate(2023, 12, 5), t);
    }
    void incMonth()
    {
        QFETCH(int, kind);
        QFETCH(QDateTime, from);
        QFETCH(int, months);
        QFETCH(QDateTime, to);
        QCOMPARE(CalIncMonth(quint8(kind), months, from), to);
    }

    void monthAndYearBounds()
    {
        const QDateTime inEsfand1403(EncodeFarsiDate(1403, 12, 5), QTime(10, 0));
        // An end is the last millisecond of the day, not the midnight after it; a start is
        // midnight itself.
        QCOMPARE(CalEndOfMonth(ckSolar, inEsfand1403), QDateTime(EncodeFarsiDate(1403, 12, 30), QTime(23, 59, 59, 999)));
        QCOMPARE(CalEndOfYear(ckSolar, inEsfand1403), CalEndOfMonth(ckSolar, inEsfand1403));
        QCOMPARE(CalStartOfMonth(ckSolar, inEsfand1403), QDateTime(EncodeFarsiDate(1403, 12, 1), QTime(0, 0)));
        QCOMPARE(CalStartOfYear(ckSolar, inEsfand1403), QDateTime(QDate(2024, 3, 20), QTime(0, 0)));
        const QDateTime inEsfand1402(EncodeFarsiDate(1402, 12, 29), QTime(0, 0));
        QCOMPARE(CalEndOfMonth(ckSolar, inEsfand1402).date(), EncodeFarsiDate(1402, 12, 29));
        QCOMPARE(CalEndOfMonth(ckGregorian, QDateTime(QDate(2024, 2, 3), QTime())),
                 QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)));
        quint16 y, m, d;
        CalDecodeDate(ckSolar, QDateTime(QDate(2024, 3, 20), QTime(8, 0)), y, m, d);
        QCOMPARE(solarText(y, m, d), QStringLiteral("1403/01/01"));
    }

    void formatter_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // 1403/01/01 = Wednesday 20 March 2024, 14:05:09.007
        QTest::newRow("solar date") << 0 << "yyyy/mm/dd" << "1403/01/01";
        // yy keeps the last two digits of 1403, hence 03, while single letters are not padded.
        QTest::newRow("short runs") << 0 << "yy/m/d" << "03/1/1";
        QTest::newRow("month name") << 0 << "d mmmm yyyy" << QStringLiteral("1 فـررودين 1403");
        QTest::newRow("short month name is the same") << 0 << "mmm" << QStringLiteral("فـررودين");
        QTest::newRow("day name") << 0 << "dddd" << QStringLiteral("چهارشنبه");
        QTest::newRow("day name, aaaa") << 0 << "aaaa" << QStringLiteral("چهارشنبه");
        QTest::newRow("time") << 0 << "hh:nn:ss.zzz" << "14:05:09.007";
        // The value has minute 5 and month 1, so reading mm as the month would give 14:01.
        QTest::newRow("m after h is minutes") << 0 << "h:mm" << "14:05";
        QTest::newRow("12-hour am/pm") << 0 << "hh:nn am/pm" << "02:05 pm";
        QTest::newRow("12-hour A/P") << 0 << "h A/P" << "2 P";
        QTest::newRow("quoted text") << 0 << "'yyyy' \"mm\" yyyy" << "yyyy mm 1403";
        QTest::newRow("other characters") << 0 << "yyyy-mm-dd#" << "1403-01-01#";
        QTest::newRow("gregorian") << 1 << "yyyy/mm/dd" << "2024/03/20";
        QTest::newRow("gregorian month name") << 1 << "mmmm" << QStringLiteral("مارس");
        QTest::newRow("c with a time") << 0 << "c" << "1403/1/1 14:05:09";
        QTest::newRow("empty means c") << 0 << "" << "1403/1/1 14:05:09";
    }
    void formatter()
    {
        QFETCH(int, kind);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        // Hour 14 tells the 12-hour formats from the 24-hour ones, and the single-digit minute,
        // second and millisecond show the padding.
        const QDateTime v(QDate(2024, 3, 20), QTime(14, 5, 9, 7));
        QCOMPARE(CalFormatDateTime(quint8(kind), format, v), expected);
    }

    void formatterSettingsAndLimits()
    {
        const QDateTime v(QDate(2024, 3, 20), QTime(9, 0));
        // A local copy, so the changes below do not reach the other tests.
        TFormatSettings s = SolarFormatSettings();
        s.DateSeparator = u'-';
        s.TimeAMString = QStringLiteral("AM!");
        s.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
        // The long time format names c, which itself includes the long time. Without a limit on
        // nesting, formatting c would never end.
        s.LongTimeFormat = QStringLiteral("c");   // nests no deeper than two levels
        QCOMPARE(CalDateTimeToString(ckSolar, QStringLiteral("ddddd ampm"), v, s), QStringLiteral("1403-01-01 AM!"));
        QCOMPARE(CalDateTimeToString(ckSolar, QStringLiteral("c"), v, s), QStringLiteral("1403-01-01  "));  // the nested c is not expanded
        // The 300 letters are quoted and so copied as plain text, which shows that the result is
        // cut at 256 characters.
        QCOMPARE(CalDateTimeToString(ckSolar, QString(300, u'd').prepend(u'"') + u'"', v, s).size(), 256);
        QCOMPARE(CalDateToStr(ckSolar, QDateTime(QDate(2024, 3, 20), QTime())), QStringLiteral("1403/1/1"));
        QCOMPARE(FormatDateTime(QStringLiteral("yyyy/mm/dd hh:nn"), v), QStringLiteral("2024/03/20 09:00"));
        QCOMPARE(SolarMonthName(12), QStringLiteral("اسفـــند"));
    }
};

// The server's functions give what the program gives, for every day of the range.
class TstSolarDateDb : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::TestDatabases> dbs;

private slots:
    // One set of databases serves both tests. They only run SELECT statements, so nothing has to
    // be restored between them.
    void initTestCase() { dbs = std::make_unique<qxtest::TestDatabases>(QStringLiteral("dates")); }
    void cleanupTestCase() { dbs.reset(); }

    void serverAgreesOnEveryDay()
    {
        // One query covers the whole range, with both end dates included. The LATERAL part
        // computes the Solar text once per day as s, and the other functions take it from there.
        // GDate(s) turns it back, so column 2 tells whether the server's own round trip holds.
        const db::Result r = dbs->Company().Execute(QStringLiteral(R"SQL(
            SELECT g::date, s, dbo.GDate(s) = g::date, dbo.IsValidFarsiDate(s),
                   dbo.SolarStartOfMonth(s), dbo.SolarEndOfMonth(s), dbo.SolarStartOfYear(s), dbo.SolarEndOfYear(s)
            FROM generate_series($1::date, $2::date, interval '1 day') g,
                 LATERAL (SELECT dbo.pdate(g::date) AS s) p
            ORDER BY 1)SQL"),
                                                    {kFirst, kLast});
        QCOMPARE(r.rows.size(), qsizetype(kFirst.daysTo(kLast) + 1));
        auto text = [](const QDateTime& t) { return DateToFarsiStr(t.date()); };
        for (const db::DataSet::Row& row : r.rows) {
            const QDate g = row.at(0).toDate();
            // Noon, so that the program's start and end routines have to replace a real time of
            // day. Only their dates are compared, because the server's functions return Solar
            // texts.
            const QDateTime v(g, QTime(12, 0));
            const QString s = row.at(1).toString();
            const QStringList mine{DateToFarsiStr(g), text(CalStartOfMonth(ckSolar, v)), text(CalEndOfMonth(ckSolar, v)),
                                   text(CalStartOfYear(ckSolar, v)), text(CalEndOfYear(ckSolar, v))};
            const QStringList theirs{s, row.at(4).toString(), row.at(5).toString(), row.at(6).toString(),
                                     row.at(7).toString()};
            // A NULL in either boolean column reads as false, so a missing answer fails the day as
            // well.
            if (mine != theirs || !row.at(2).toBool() || !row.at(3).toBool())
                QFAIL(qPrintable(g.toString(Qt::ISODate) + u' ' + mine.join(u',') + QStringLiteral(" / ") + theirs.join(u',')));
        }
    }

    void serverValidityAndMonths()
    {
        const QStringList texts{QStringLiteral("1402/05/23"), QStringLiteral("1402/1/5"),   QStringLiteral("1403/12/30"),
                                QStringLiteral("1402/12/30"), QStringLiteral("1402/13/01"), QStringLiteral("0000/01/01"),
                                QStringLiteral("1402-01-05"), QString(),                   QStringLiteral("1402/01"),
                                QStringLiteral("14x2/01/01"), QStringLiteral("1402/01/05 "), QStringLiteral("1402/65537/01")};
        for (const QString& t : texts) {
            const QVariant v = dbs->Master().Execute(QStringLiteral("SELECT dbo.IsValidFarsiDate($1::text)"), {t}).rows.at(0).at(0);
            QVERIFY2(v.toBool() == IsValidFarsiDate(t), qPrintable(t));
            const QVariant g = dbs->Company().Execute(QStringLiteral("SELECT dbo.GDate($1::text)"), {t}).rows.at(0).at(0);
            // For an invalid text the server must give NULL, which reads as a null date.
            // FarsiStrToDate is called only for valid texts, since it throws on ones such as
            // 14x2/01/01.
            QCOMPARE(g.toDate(), IsValidFarsiDate(t) ? FarsiStrToDate(t) : QDate());
        }
        struct Inc {
            const char* from;
            int months;
        };
        // The expected value is what CalIncMonth gives, so this shows agreement only; the first
        // six moves have their results written out in incMonth_data. The last case moves by 0
        // months and must return the same date.
        for (const Inc& c : {Inc{"1402/06/31", 1}, Inc{"1402/01/15", -1}, Inc{"1402/11/30", 1}, Inc{"1403/11/30", 1},
                             Inc{"1402/05/10", -13}, Inc{"1402/11/01", 25}, Inc{"1402/05/10", 0}}) {
            const QString from = QString::fromLatin1(c.from);
            const QString sql = dbs->Company()
                                    .Execute(QStringLiteral("SELECT dbo.SolarIncMonth($1::text, $2::int)"), {from, c.months})
                                    .rows.at(0).at(0).toString();
            QCOMPARE(sql, DateToFarsiStr(CalIncMonth(ckSolar, c.months, QDateTime(FarsiStrToDate(from), QTime()))));
        }
        // pdate takes a date as text or a timestamp, and 18:00 must not move the day. An
        // impossible date, a text that is no date and a Solar month 13 must each give NULL, not an
        // error that would end the whole query.
        const db::Result r = dbs->Company().Execute(QStringLiteral(
            "SELECT dbo.pdate('2024/03/20'), dbo.pdate('2024-03-20 18:00'::timestamp), dbo.pdate('2025/02/30'), "
            "dbo.pdate('x'), dbo.SolarEndOfMonth('1402/13/01')"));
        QCOMPARE(r.rows.at(0).at(0).toString(), QStringLiteral("1403/01/01"));
        QCOMPARE(r.rows.at(0).at(1).toString(), QStringLiteral("1403/01/01"));
        QVERIFY(r.rows.at(0).at(2).isNull());
        QVERIFY(r.rows.at(0).at(3).isNull());
        QVERIFY(r.rows.at(0).at(4).isNull());
    }
};

QX_TEST_CLASS(TstSolarDate)
QX_TEST_CLASS(TstSolarDateDb)
#include "tst_solardate.moc"
