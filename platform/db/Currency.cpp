/*
 * Does exact money arithmetic on a signed 64-bit count of ten-thousandths. Sums, products and
 * quotients are worked out in 128 bits, scaled back by divRoundEven where a division is due, and
 * passed through checked, which narrows the result or throws. Text is read by Parse, and
 * FromString and FromDouble both end there, so they share one set of rounding and range rules.
 */
#include "platform/db/Currency.h"

#include <cmath>
#include <limits>
#include <stdexcept>

const Currency Currency::Max = Currency::FromRaw(std::numeric_limits<qint64>::max());
const Currency Currency::Min = Currency::FromRaw(std::numeric_limits<qint64>::min());

CurrencyOverflow::CurrencyOverflow()
    : std::overflow_error("مبلغ از اندازه مجاز بیرون است (بیشترین مبلغ 922,337,203,685,477.5807)")
{
}

namespace {

using i128 = __int128;

bool fits(i128 v) { return v >= std::numeric_limits<qint64>::min() && v <= std::numeric_limits<qint64>::max(); }

qint64 checked(i128 v)
{
    if (!fits(v))
        throw CurrencyOverflow();
    return qint64(v);
}

// n / d rounded half to even, d > 0.
i128 divRoundEven(i128 n, i128 d)
{
    // The sign moves to n, so the doubled remainder below is compared with a positive d.
    if (d < 0) { n = -n; d = -d; }
    i128 q = n / d;
    i128 r = n % d;
    if (r == 0)
        return q;
    i128 twice = (r < 0 ? -r : r) * 2;
    // Taken from n, because q may be 0 and carry no sign: -7 / 10 gives q 0 and r -7, and must
    // become -1.
    bool neg = n < 0;
    // A tie moves only an odd quotient: 25 / 10 stays 2, while 35 / 10 goes from 3 to 4.
    if (twice > d || (twice == d && (q % 2 != 0)))
        q += neg ? -1 : 1;
    return q;
}

} // namespace

// Commas are skipped anywhere before the point and refused after it. ".5" and "5." are accepted; a
// sign or a point with no digit is not.
std::optional<Currency> Currency::Parse(QStringView text, bool* outOfRange)
{
    if (outOfRange)
        *outOfRange = false;
    bool tooLong = false;
    QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool neg = false;
    qsizetype i = 0;
    if (t[0] == u'-' || t[0] == u'+') {
        neg = t[0] == u'-';
        ++i;
    }
    i128 intPart = 0;
    int intDigits = 0;
    for (; i < t.size() && t[i] != u'.'; ++i) {
        QChar c = t[i];
        if (c == u',')
            continue;
        // isDigit also accepts the digits of other scripts, so the second test keeps to '0'..'9',
        // on which the subtraction below relies.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        if (intDigits >= 20)
            tooLong = true;  // the text is read to its end: bad text is told apart from a long number
        else
            intPart = intPart * 10 + (c.unicode() - '0');
        ++intDigits;
    }
    i128 frac = 0;
    int fracDigits = 0;
    int roundDigit = -1;
    bool stickyNonZero = false;
    if (i < t.size() && t[i] == u'.') {
        for (++i; i < t.size(); ++i) {
            QChar c = t[i];
            if (!c.isDigit() || c.unicode() > '9')
                return std::nullopt;
            int d = c.unicode() - '0';
            if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (roundDigit < 0) {
                roundDigit = d;
            } else if (d != 0) {
                stickyNonZero = true;
            }
        }
    }
    if (intDigits == 0 && fracDigits == 0)
        return std::nullopt;
    // Pads to four decimals: "1.5" has frac 5, which becomes 5000.
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    i128 raw = intPart * Scale + frac;
    // Rounds the magnitude: "0.00015" is a tie on the odd count 1 and gives 2, "0.00005" gives 0,
    // and "0.000051" gives 1 because of the digit after the 5.
    if (roundDigit > 5 || (roundDigit == 5 && (stickyNonZero || (raw % 2) != 0)))
        raw += 1;
    // The sign comes before the range check, since the range reaches one count further below zero
    // than above.
    if (neg)
        raw = -raw;
    if (tooLong || !fits(raw)) {
        if (outOfRange)
            *outOfRange = true;
        return std::nullopt;
    }
    return FromRaw(qint64(raw));
}

Currency Currency::FromString(QStringView text)
{
    bool outOfRange = false;
    auto c = Parse(text, &outOfRange);
    // Tested first, because Parse returns nullopt for an overflow too.
    if (outOfRange)
        throw CurrencyOverflow();
    if (!c)
        throw std::invalid_argument("not an amount: " + text.toString().toStdString());
    return *c;
}

Currency Currency::FromDouble(double v)
{
    if (std::isnan(v))
        throw std::invalid_argument("not an amount: NaN");
    // Also stops infinity. The limit lies a little above the real range; FromString refuses what
    // falls between.
    if (!(std::fabs(v) < 1e15))
        throw CurrencyOverflow();
    // Go through the shortest decimal text of the double so that 0.1 stays 0.1.
    return FromString(QString::number(v, 'f', 8));
}

Currency Currency::operator-() const
{
    if (raw_ == std::numeric_limits<qint64>::min())
        throw CurrencyOverflow();
    return FromRaw(-raw_);
}

QString Currency::ToString() const
{
    // Widened before the sign is dropped, as the lowest qint64 cannot be negated in 64 bits.
    i128 v = raw_;
    bool neg = v < 0;
    if (neg)
        v = -v;
    const int frac = int(v % Scale);
    // The most negative count has no positive counterpart in qint64: print via unsigned.
    QString s = QString::number(quint64(v / Scale)) + u'.' + QString::number(frac).rightJustified(4, u'0');
    return neg ? u'-' + s : s;
}

QString Currency::ToPlainString() const
{
    QString s = ToString();
    // Stops at the point, which ToString always writes, so "100.0000" becomes "100." and then
    // "100".
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(u'.'))
        s.chop(1);
    return s;
}

Currency Currency::RoundedToRial() const
{
    // Rounding up can leave the range, as it does for Max, and then throws.
    return FromRaw(checked(divRoundEven(raw_, Scale) * Scale));
}

Currency Currency::operator+(Currency o) const { return FromRaw(checked(i128(raw_) + o.raw_)); }
Currency Currency::operator-(Currency o) const { return FromRaw(checked(i128(raw_) - o.raw_)); }
// Both factors carry Scale, so one is divided out: 1.5 * 2 is 15000 * 20000 / 10000 = 30000.
Currency Currency::operator*(Currency o) const { return FromRaw(checked(divRoundEven(i128(raw_) * o.raw_, Scale))); }
Currency Currency::operator*(qint64 n) const { return FromRaw(checked(i128(raw_) * n)); }

Currency Currency::operator/(Currency o) const
{
    if (o.raw_ == 0)
        throw std::domain_error("currency division by zero");
    // Scaled up before dividing to keep four decimals: 1 / 3 is 100000000 / 30000, rounded to
    // 3333.
    return FromRaw(checked(divRoundEven(i128(raw_) * Scale, o.raw_)));
}

Currency Currency::operator/(qint64 n) const
{
    if (n == 0)
        throw std::domain_error("currency division by zero");
    // The check matters even here: Min / -1 is one count above Max.
    return FromRaw(checked(divRoundEven(raw_, n)));
}

Currency Currency::MulDouble(double rate) const
{
    // rate to 8 decimals exactly as text, then an exact integer product.
    const QString t = QString::number(rate, 'f', 8);
    const qsizetype dot = t.indexOf(u'.');
    QString digits = t;
    digits.remove(dot, 1);
    bool ok = false;
    // A rate of 0.09 is "0.09000000", read as 9000000 once the point is gone. Rates beyond about
    // 9.2e10 do not fit and raise below.
    const qint64 scaled = digits.toLongLong(&ok); // rate * 1e8
    if (!ok)
        throw std::overflow_error("rate out of range");
    return FromRaw(checked(divRoundEven(i128(raw_) * scaled, i128(100000000))));
}

Currency CurrencyTotal::Total() const { return Currency::FromRaw(checked(sum_)); }

Currency CurrencyTotal::Average() const
{
    if (count_ == 0)
        throw std::domain_error("average of nothing");
    return Currency::FromRaw(checked(divRoundEven(sum_, count_)));
}
