#pragma once
// Fixed-point money: a 64-bit count of 1/10000 rial, the range of the server's money
// domain (domain dbo.money4). Never passes through floating point unless asked to
// explicitly (FromDouble / ToDouble). Nothing wraps: an amount that would leave the range,
// whether made from rials, text or a double or by arithmetic, raises CurrencyOverflow.

#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <compare>
#include <optional>
#include <stdexcept>

// An amount beyond ±922,337,203,685,477.5807. Its text is the message a person reads.
class CurrencyOverflow : public std::overflow_error {
public:
    CurrencyOverflow();
};

class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    // Whole rials.
    constexpr Currency(int rials) : raw_(qint64(rials) * Scale) {}
    static constexpr Currency FromRials(qint64 rials)
    {
        qint64 raw = 0;
        if (__builtin_mul_overflow(rials, Scale, &raw))
            throw CurrencyOverflow();
        return FromRaw(raw);
    }
    static constexpr Currency FromRaw(qint64 raw) { Currency c; c.raw_ = raw; return c; }
    // Exact parse of a decimal text such as "-1234.5", "1,234.5678" or "12e3" is refused.
    // Digits beyond the fourth decimal are rounded half to even. Returns nullopt on bad
    // text or overflow; `outOfRange`, when given, tells the second from the first.
    static std::optional<Currency> Parse(QStringView text, bool* outOfRange = nullptr);
    // Like Parse, but raises CurrencyOverflow beyond the range and std::invalid_argument on
    // bad text.
    static Currency FromString(QStringView text);
    // Rounded half to even to four decimals; CurrencyOverflow beyond the range,
    // std::invalid_argument for NaN.
    static Currency FromDouble(double v);

    constexpr qint64 Raw() const { return raw_; }
    double ToDouble() const { return double(raw_) / Scale; }
    // "-1234.5000": always four decimals, "." as the decimal point (wire and file format).
    QString ToString() const;
    // Shortest exact text: "1234.5", "12".
    QString ToPlainString() const;

    // Whole rials, truncated toward zero / rounded half to even / rounded half away from zero.
    qint64 Trunc() const { return raw_ / Scale; }
    Currency Truncated() const { return FromRaw(raw_ - raw_ % Scale); }
    Currency RoundedToRial() const;   // half to even
    qint64 RoundHalfEven() const { return RoundedToRial().raw_ / Scale; }

    Currency operator-() const;
    Currency operator+(Currency o) const;
    Currency operator-(Currency o) const;
    Currency& operator+=(Currency o) { return *this = *this + o; }
    Currency& operator-=(Currency o) { return *this = *this - o; }
    // Product of two amounts (or an amount and a rate held as Currency), rounded half to
    // even to four decimals.
    Currency operator*(Currency o) const;
    Currency operator*(qint64 n) const;
    // Quotient rounded half to even to four decimals; division by zero raises.
    Currency operator/(Currency o) const;
    Currency operator/(qint64 n) const;
    // Amount times a floating rate (tax percent, discount): the rate is taken as it is
    // and the product rounded half to even to four decimals.
    Currency MulDouble(double rate) const;

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool IsZero() const { return raw_ == 0; }

    static const Currency Max;
    static const Currency Min;

private:
    qint64 raw_ = 0;
};

Q_DECLARE_METATYPE(Currency)

// Adds amounts exactly however many there are (128 bits inside); the total and the
// average are checked against the range only when asked for, so an average can be had of
// amounts whose sum leaves it.
class CurrencyTotal {
public:
    void Add(Currency c) { sum_ += c.Raw(); ++count_; }
    void AddRials(qint64 rials) { sum_ += __int128(rials) * Currency::Scale; ++count_; }
    qint64 Count() const { return count_; }
    // CurrencyOverflow beyond the range.
    Currency Total() const;
    // Rounded half to even; CurrencyOverflow beyond the range, std::domain_error when empty.
    Currency Average() const;

private:
    __int128 sum_ = 0;
    qint64 count_ = 0;
};
