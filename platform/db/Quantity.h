#pragma once
// Exact quantities: a 64-bit count of 1/10000 of a unit, the server's numeric(19,4) within
// the 64-bit range, as Currency is for money. Never passes through floating point unless
// asked to (FromDouble / ToDouble). Products with money are rounded half to even to four
// decimals, as money itself is.

#include "platform/db/Currency.h"

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <initializer_list>
#include <optional>

class Quantity {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Quantity() = default;
    // Whole units.
    constexpr Quantity(int units) : raw_(qint64(units) * Scale) {}
    static constexpr Quantity FromRaw(qint64 raw) { Quantity q; q.raw_ = raw; return q; }
    // Exact parse of a decimal text ("-12.5", "1,234.5678"); digits beyond the fourth decimal
    // are rounded half to even; nullopt on bad text or overflow.
    static std::optional<Quantity> Parse(QStringView text);
    // Like Parse, but raises std::invalid_argument on bad text.
    static Quantity FromString(QStringView text);
    // Rounded half to even to four decimals.
    static Quantity FromDouble(double v);
    // A field's or parameter's value: null is 0, numeric text is read exactly, integers as
    // whole units, a double rounded to four decimals. Other text raises db::Error.
    static Quantity FromValue(const QVariant& v);

    constexpr qint64 Raw() const { return raw_; }
    double ToDouble() const { return double(raw_) / Scale; }
    // "-12.5000": four decimals, "." as the decimal point (wire and file format).
    QString ToString() const;
    // Shortest exact text: "12.5", "3".
    QString ToPlainString() const;
    // The value a parameter is bound to (exact text).
    QVariant ToValue() const { return ToString(); }
    // Rounded half to even to the given number of decimals (0 to 4).
    Quantity Rounded(int decimals) const;

    constexpr Quantity operator-() const { return FromRaw(-raw_); }
    Quantity operator+(Quantity o) const;
    Quantity operator-(Quantity o) const;
    Quantity& operator+=(Quantity o) { return *this = *this + o; }
    Quantity& operator-=(Quantity o) { return *this = *this - o; }
    Quantity operator*(qint64 n) const;
    // Product and quotient of two quantities (a count of boxes times the items per box),
    // rounded half to even; division by zero raises.
    Quantity operator*(Quantity o) const;
    Quantity operator/(Quantity o) const;
    // The product of the factors in order, each step rounded as operator* rounds, then
    // rounded to `decimals` (0 to 4); nothing when a step or the rounding leaves the range.
    static std::optional<Quantity> Product(std::initializer_list<Quantity> factors, int decimals);

    constexpr auto operator<=>(const Quantity&) const = default;
    constexpr bool IsZero() const { return raw_ == 0; }

private:
    // The same count read as money: the two types share their scale.
    Currency asFactor() const { return Currency::FromRaw(raw_); }
    friend Currency operator*(Currency price, Quantity q);
    friend Currency operator/(Currency amount, Quantity q);
    qint64 raw_ = 0;
};

// An amount for a quantity at a unit price, and a unit price from an amount, rounded half
// to even to four decimals; overflow and division by zero raise.
inline Currency operator*(Currency price, Quantity q) { return price * q.asFactor(); }
inline Currency operator*(Quantity q, Currency price) { return price * q; }
inline Currency operator/(Currency amount, Quantity q) { return amount / q.asFactor(); }

Q_DECLARE_METATYPE(Quantity)
