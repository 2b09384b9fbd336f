/*
 * Does fixed-point arithmetic by handing the raw count to Currency and wrapping the resulting
 * count again, with no rescaling in between. Parsing and conversion take the same route, while
 * Rounded works on the integer count itself. Product chains the multiplication and turns overflow
 * into an empty result.
 */
#include "platform/db/Quantity.h"

#include "platform/db/Field.h"

#include <stdexcept>

// The arithmetic is Currency's: the same 1/10000 count, the same overflow checks and the
// same rounding.

std::optional<Quantity> Quantity::Parse(QStringView text)
{
    if (const auto c = Currency::Parse(text))
        return FromRaw(c->Raw());
    return std::nullopt;
}

Quantity Quantity::FromString(QStringView text)
{
    const auto q = Parse(text);
    if (!q)
        throw std::invalid_argument("not a quantity: " + text.toString().toStdString());
    return *q;
}

Quantity Quantity::FromDouble(double v) { return FromRaw(Currency::FromDouble(v).Raw()); }

Quantity Quantity::FromValue(const QVariant& v)
{
    if (v.typeId() == qMetaTypeId<Quantity>())
        return v.value<Quantity>();
    // Read as an amount is read: the two share their scale and their rules.
    return FromRaw(db::ValueConv::AsCurrency(v).Raw());
}

QString Quantity::ToString() const { return asFactor().ToString(); }
QString Quantity::ToPlainString() const { return asFactor().ToPlainString(); }

Quantity Quantity::Rounded(int decimals) const
{
    if (decimals < 0 || decimals > 4)
        throw std::invalid_argument("decimals out of range");
    qint64 unit = 1;
    for (int i = decimals; i < 4; ++i)
        unit *= 10;
    qint64 q = raw_ / unit;
    const qint64 r = raw_ % unit;
    const qint64 twice = (r < 0 ? -r : r) * 2;
    // With 1 decimal, 1.25 is raw 12500: unit 1000, q 12, r 500, an exact half on an even q, so
    // 1.2. For 1.35 q is 13, odd, so 1.4. The sign comes from raw_ because q may be 0, as for -0.6
    // at 0 decimals.
    if (twice > unit || (twice == unit && q % 2 != 0))
        q += raw_ < 0 ? -1 : 1;
    return FromRaw((Currency::FromRaw(q) * unit).Raw());  // raises on overflow
}

Quantity Quantity::operator+(Quantity o) const { return FromRaw((asFactor() + o.asFactor()).Raw()); }
Quantity Quantity::operator-(Quantity o) const { return FromRaw((asFactor() - o.asFactor()).Raw()); }
Quantity Quantity::operator*(qint64 n) const { return FromRaw((asFactor() * n).Raw()); }
Quantity Quantity::operator*(Quantity o) const { return FromRaw((asFactor() * o.asFactor()).Raw()); }
Quantity Quantity::operator/(Quantity o) const { return FromRaw((asFactor() / o.asFactor()).Raw()); }

std::optional<Quantity> Quantity::Product(std::initializer_list<Quantity> factors, int decimals)
{
    if (factors.size() == 0)
        return std::nullopt;
    try {
        Quantity p = *factors.begin();
        // Order matters, as each step rounds: 0.0001 * 0.5 * 2 gives 0, but 0.0001 * 2 * 0.5 gives
        // 0.0001.
        for (auto f = factors.begin() + 1; f != factors.end(); ++f)
            p = p * *f;
        return p.Rounded(decimals);
    } catch (const std::overflow_error&) {
        // Decimals out of range are not caught here: the std::invalid_argument from Rounded
        // reaches the caller.
        return std::nullopt;
    }
}
