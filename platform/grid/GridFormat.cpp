#include "platform/grid/GridFormat.h"

#include "platform/widgets/NumberText.h"

#include "platform/db/DataSet.h"

#include <QDebug>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace grid {

bool IsNumberKind(db::FieldKind kind)
{
    switch (kind) {
    case db::FieldKind::Integer:
    case db::FieldKind::LargeInt:
    case db::FieldKind::Float:
    case db::FieldKind::Numeric:
        return true;
    default:
        return false;
    }
}

QString PlainText(db::FieldKind kind, const QVariant& value) { return db::ValueConv::AsString(value, kind); }

QString CellText(db::FieldKind kind, const QVariant& value)
{
    if (kind == db::FieldKind::Boolean)
        return {};
    const QString s = PlainText(kind, value);
    return IsNumberKind(kind) ? ui::GroupDigits(s) : s;
}

namespace {

enum class Arith { Int, Money, Real, None };

Arith arithOf(db::FieldKind kind)
{
    switch (kind) {
    case db::FieldKind::Integer:
    case db::FieldKind::LargeInt:
        return Arith::Int;
    case db::FieldKind::Numeric:
        return Arith::Money;
    case db::FieldKind::Float:
        return Arith::Real;
    default:
        return Arith::None;
    }
}

} // namespace

QVariant Summarize(const db::DataSet& ds, int fieldIndex, SummaryKind kind)
{
    if (!ds.Active() || fieldIndex < 0 || fieldIndex >= ds.FieldCount() || kind == SummaryKind::None)
        return {};
    const db::FieldKind fk = ds.Fields(fieldIndex).Kind();
    const int n = ds.ViewRowCount();
    if (kind == SummaryKind::Count) {
        qint64 c = 0;
        for (int r = 0; r < n; ++r)
            c += ds.ViewValue(r, fieldIndex).isNull() ? 0 : 1;
        return QVariant::fromValue(c);
    }
    if (kind == SummaryKind::Min || kind == SummaryKind::Max) {
        QVariant best;
        for (int r = 0; r < n; ++r) {
            const QVariant v = ds.ViewValue(r, fieldIndex);
            if (v.isNull())
                continue;
            const int c = best.isNull() ? 0 : db::CompareValues(v, best, fk, true);
            if (best.isNull() || (kind == SummaryKind::Min ? c < 0 : c > 0))
                best = v;
        }
        return best;
    }
    // Sum and Average, exact for whole numbers and amounts however many rows there are;
    // a result beyond what the footer can hold is the overflow mark, never a wrapped number.
    const Arith a = arithOf(fk);
    if (a == Arith::None)
        return {};
    qint64 count = 0;
    CurrencyTotal exact;
    __int128 isum = 0;
    double rsum = 0;
    try {
        for (int r = 0; r < n; ++r) {
            const QVariant v = ds.ViewValue(r, fieldIndex);
            if (v.isNull())
                continue;
            ++count;
            switch (a) {
            case Arith::Int: {
                const qint64 i = db::ValueConv::AsLargeInt(v);
                isum += i;
                exact.AddRials(i);
                break;
            }
            case Arith::Money:
                exact.Add(db::ValueConv::AsCurrency(v));
                break;
            default:
                rsum += db::ValueConv::AsFloat(v);
                break;
            }
        }
        if (count == 0)
            return {};
        if (kind == SummaryKind::Sum) {
            if (a == Arith::Int) {
                if (isum < std::numeric_limits<qint64>::min() || isum > std::numeric_limits<qint64>::max())
                    return SummaryOverflow();
                return QVariant::fromValue(qint64(isum));
            }
            if (a == Arith::Money)
                return QVariant::fromValue(exact.Total());
            return std::isfinite(rsum) ? QVariant(rsum) : SummaryOverflow();
        }
        if (a == Arith::Real)
            return std::isfinite(rsum) ? QVariant(rsum / double(count)) : SummaryOverflow();
        return QVariant::fromValue(exact.Average());
    } catch (const std::overflow_error&) {
        return SummaryOverflow();  // beyond the money range
    }
}

QVariant SummaryOverflow() { return QVariant::fromValue(SummaryOverflowMark{}); }
bool IsSummaryOverflow(const QVariant& summary) { return summary.typeId() == qMetaTypeId<SummaryOverflowMark>(); }

QString SummaryText(const QVariant& summary, db::FieldKind kind)
{
    if (IsSummaryOverflow(summary))
        return QStringLiteral("####");
    if (summary.isNull())
        return {};
    if (summary.typeId() == qMetaTypeId<Currency>())
        return ui::GroupDigits(summary.value<Currency>().ToPlainString());
    if (summary.typeId() == QMetaType::LongLong)
        return ui::GroupDigits(QString::number(summary.toLongLong()));
    if (summary.typeId() == QMetaType::Double)
        return ui::GroupDigits(QString::number(summary.toDouble(), 'g', 15));
    return CellText(kind, summary);
}

namespace {
MessageHandler& handler()
{
    static MessageHandler h;
    return h;
}
} // namespace

void SetGridMessageHandler(MessageHandler h) { handler() = std::move(h); }

void GridMessage(const QString& text)
{
    if (handler())
        handler()(text);
    else
        qWarning().noquote() << text;
}

} // namespace grid
