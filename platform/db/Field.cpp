/*
 * Turns the loosely typed values of rows and parameters into the types the program reads, and
 * parameters into what is sent to the server. Field reads of text, whole numbers, truth values,
 * dates and money ask the dataset's row store first and fall back on Value() with a ValueConv
 * conversion, so both ways have to give the same answer. ValueConv reads null as the empty or zero
 * value of the target type, and its conversions from text raise Error for text they cannot read.
 * ParamList rests on one linear search, Find, for lookup, adding and reshaping.
 */
#include "platform/db/Field.h"

#include "platform/db/DataSet.h"
#include "platform/db/Error.h"

namespace db {

namespace {

// Tests only that the variant holds a string; the characters are not looked at. The caller pairs
// it with FieldKind::Numeric.
bool isNumericText(const QVariant& v) { return v.typeId() == QMetaType::QString; }

} // namespace

QString ValueConv::AsString(const QVariant& v, FieldKind kind)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        // A time of exactly midnight is taken as "date only", so a real 00:00:00 is shown without
        // its time as well.
        return dt.time() == QTime(0, 0) ? dt.toString(u"yyyy/MM/dd") : dt.toString(u"yyyy/MM/dd HH:mm:ss");
    }
    case QMetaType::QDate:
        return v.toDate().toString(u"yyyy/MM/dd");
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3. Values
        // from 1e15 up come out in exponent form.
        return QString::number(v.toDouble(), 'g', 15);
    default:
        break;
    }
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>().ToPlainString();
    if (kind == FieldKind::Numeric && isNumericText(v)) {
        // numeric comes as exact text: show it without trailing zeros.
        QString s = v.toString();
        // Zeros are cut only behind a decimal point, or "100" would become "1". "12.500" gives
        // "12.5"; "12.00" loses its zeros and then the bare point, giving "12".
        if (s.contains(u'.')) {
            while (s.endsWith(u'0'))
                s.chop(1);
            if (s.endsWith(u'.'))
                s.chop(1);
        }
        return s;
    }
    return v.toString();
}

qint64 ValueConv::AsLargeInt(const QVariant& v)
{
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1 : 0;
    case QMetaType::Double:
        // The cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
        return qint64(v.toDouble());
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        bool ok = false;
        const qint64 n = s.toLongLong(&ok);
        if (ok)
            return n;
        // Text that is no plain integer, such as "12.75", gets a second chance as an amount, whose
        // Trunc() is the result. Error is raised only when that fails too.
        if (auto c = Currency::Parse(s))
            return c->Trunc();
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(s));
    }
    default:
        break;
    }
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>().Trunc();
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(v.toString()));
    return n;
}

double ValueConv::AsFloat(const QVariant& v)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>().ToDouble();
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
    return d;
}

Currency ValueConv::AsCurrency(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == qMetaTypeId<Currency>())
        return v.value<Currency>();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
        // Integers skip the double conversion below, which could not hold every 64-bit value
        // exactly.
        return Currency::FromRials(v.toLongLong());
    case QMetaType::Double:
        return Currency::FromDouble(v.toDouble());
    case QMetaType::Bool:
        return Currency(v.toBool() ? 1 : 0);
    default:
        break;
    }
    const QString s = v.toString();
    if (auto c = Currency::Parse(s))
        return *c;
    throw Error(QStringLiteral("'%1' is not a valid amount").arg(s));
}

bool ValueConv::AsBoolean(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        // The usual spellings are settled first. Other text, such as "2", is parsed as an amount
        // and is true when that is not zero; empty or blank text is false.
        if (s.compare(u"true", Qt::CaseInsensitive) == 0 || s == u"t" || s == u"1")
            return true;
        if (s.compare(u"false", Qt::CaseInsensitive) == 0 || s == u"f" || s == u"0" || s.isEmpty())
            return false;
        if (auto c = Currency::Parse(s))
            return !c->IsZero();
        throw Error(QStringLiteral("'%1' is not a valid boolean value").arg(s));
    }
    if (v.typeId() == qMetaTypeId<Currency>())
        return !v.value<Currency>().IsZero();
    return v.toBool();
}

QDateTime ValueConv::AsDateTime(const QVariant& v)
{
    if (v.isNull())
        return {};
    // startOfDay() gives the first moment that exists on that day, which is not 00:00 where a
    // clock change skips midnight.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        // Each format has to match the whole text, so a date with a time is not taken by a
        // date-only format. Forms with a "T" or a zone, such as 2024-03-05T08:30:00Z, are left to
        // the ISO parse after the loop.
        for (const auto* f : {u"yyyy-MM-dd HH:mm:ss.zzz", u"yyyy-MM-dd HH:mm:ss", u"yyyy-MM-dd", u"yyyy/MM/dd HH:mm:ss", u"yyyy/MM/dd"}) {
            QDateTime dt = QDateTime::fromString(s, QString::fromUtf16(f));
            if (dt.isValid())
                return dt;
        }
        QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (dt.isValid())
            return dt;
        throw Error(QStringLiteral("'%1' is not a valid date and time").arg(s));
    }
    return v.toDateTime();
}

QVariant Field::Value() const { return owner_->fieldValue(index_); }

// Numbers, texts, truth values and dates read from the server are read as such, without a
// QVariant on the way.
bool Field::IsNull() const
{
    // A negative row means there is no stored row to ask, so the null test goes through Value().
    const qsizetype row = owner_->fieldRow();
    return row >= 0 ? owner_->store_.IsNull(row, index_) : Value().isNull();
}

// The stored cell through the row store's typed read `at` when it holds one, else the
// value converted by `slow`.
template <class T, class Slow>
T Field::typedRead(bool (RowStore::*at)(qsizetype, int, T*) const, Slow slow) const
{
    const qsizetype row = owner_->fieldRow();
    T v{};
    // `at` answers false when it has no value of type T to give; only then is a QVariant built and
    // converted. Any error for an unreadable value comes from `slow`.
    if (row >= 0 && (owner_->store_.*at)(row, index_, &v))
        return v;
    return slow(Value());
}

qint64 Field::AsLargeInt() const { return typedRead(&RowStore::IntegerAt, ValueConv::AsLargeInt); }

QString Field::AsString() const
{
    // Other kinds need the formatting of ValueConv, which depends on the kind: a Numeric "12.50"
    // has to read "12.5", not its stored text.
    if (kind_ != FieldKind::String)
        return ValueConv::AsString(Value(), kind_);
    return typedRead(&RowStore::TextAt, [this](const QVariant& v) { return ValueConv::AsString(v, kind_); });
}

bool Field::AsBoolean() const { return typedRead(&RowStore::BooleanAt, ValueConv::AsBoolean); }

QDateTime Field::AsDateTime() const { return typedRead(&RowStore::DateTimeAt, ValueConv::AsDateTime); }

Currency Field::AsCurrency() const { return typedRead(&RowStore::CurrencyAt, ValueConv::AsCurrency); }

void Field::SetValue(const QVariant& v) { owner_->setFieldValue(index_, v); }

QVariant Param::BindValue() const
{
    // Leaves before the switch, so that a null is bound as it is.
    if (value_.isNull())
        return value_;
    // A date or time that is none goes as NULL (Qt 6 does not count it as null).
    switch (value_.typeId()) {
    case QMetaType::QDate:
        return value_.toDate().isValid() ? QVariant(value_.toDate().toString(Qt::ISODate)) : QVariant();
    case QMetaType::QDateTime:
        return value_.toDateTime().isValid() ? QVariant(value_.toDateTime().toString(u"yyyy-MM-dd HH:mm:ss.zzz"))
                                             : QVariant();
    case QMetaType::QTime:
        return value_.toTime().isValid() ? QVariant(value_.toTime().toString(u"HH:mm:ss.zzz")) : QVariant();
    default:
        break;
    }
    if (value_.typeId() == qMetaTypeId<Currency>())
        return value_.value<Currency>().ToString();
    return value_;
}

Param* ParamList::Find(QStringView name)
{
    // One leading mark is dropped from the name asked for, not from the stored names: "@Id" and
    // ":id" both find "Id".
    if (name.startsWith(u'@') || name.startsWith(u':'))
        name = name.mid(1);
    for (Param& p : items_)
        if (p.Name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const Param* ParamList::Find(QStringView name) const { return const_cast<ParamList*>(this)->Find(name); }

Param& ParamList::ByName(QStringView name)
{
    if (Param* p = Find(name))
        return *p;
    throw Error(QStringLiteral("Parameter '%1' not found").arg(name));
}

Param& ParamList::Add(const Param& p)
{
    // A parameter of the same name is replaced whole, with its direction, type, value and assigned
    // flag, and keeps its position. The returned reference points into the list and may dangle
    // once another parameter is added or the list is reshaped.
    if (Param* existing = Find(p.Name())) {
        *existing = p;
        return *existing;
    }
    items_.append(p);
    return items_.last();
}

void ParamList::Reshape(const QStringList& names)
{
    // Built aside because Find still searches the old items_. The result follows the order of
    // `names`: a=1, b=2 reshaped to b, c gives b=2 and an unassigned c. A kept parameter also
    // keeps its direction, server type and old spelling.
    QList<Param> next;
    for (const QString& n : names) {
        if (const Param* p = Find(n))
            next.append(*p);
        else
            next.append(Param(n));
    }
    items_ = std::move(next);
}

} // namespace db
