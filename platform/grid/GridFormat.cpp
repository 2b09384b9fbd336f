/*
 * Turns dataset values into the texts a grid shows and computes its footer's summaries. Summarize
 * scans one field over the view's rows and gives a QVariant: null for no result, a value, or the
 * overflow mark. SummaryText makes the text of it, grouped by default or, for a column with a
 * format, through plainNumber and FormatNumber. FormatNumber rounds decimal text rather than a
 * double, so long amounts keep their digits. The message handler at the end is the only state kept
 * between calls.
 */
#include "platform/grid/GridFormat.h"

#include "platform/widgets/NumberText.h"

#include "platform/db/DataSet.h"

#include <QDebug>
#include <QRegularExpression>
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

QString PlainText(db::FieldKind kind, const QVariant& value)
{
    return kind == db::FieldKind::Bytes ? QString() : db::ValueConv::AsString(value, kind);
}

// Booleans and bytes have no cell text; a caller that wants a boolean's text takes it from
// PlainText, as the exports do.
QString CellText(db::FieldKind kind, const QVariant& value)
{
    if (kind == db::FieldKind::Boolean || kind == db::FieldKind::Bytes)
        return {};
    const QString s = PlainText(kind, value);
    if (kind == db::FieldKind::Numeric)
        return ui::GroupDigits(ui::DropZeroFraction(s));
    return IsNumberKind(kind) ? ui::GroupDigits(s) : s;
}

namespace {

// How a field is added up: Int and Money exactly, Real as a double, None not at all.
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

// Gives a null QVariant when there is nothing to show: a closed dataset, an index out of range, no
// summary chosen, a Sum or Average of a field that is not a number, or no value besides nulls.
// Count gives 0 there instead.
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
    // Works for kinds other than numbers too, since CompareValues orders by the field's kind. Of
    // equal values the first one found stays.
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
    // Counts the values that are not null and is the divisor for doubles, so nulls do not pull an
    // average down: 10, null and 20 average to 15.
    qint64 count = 0;
    CurrencyTotal exact;
    // Cannot overflow: 64-bit values over at most 2^31 rows stay far below 2^127. Whole numbers
    // are added to exact as well, because their average is taken from there.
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
                // Tested before narrowing, as the cast would wrap: two values of
                // 9223372036854775807 add up to more than a qint64 holds and give the mark.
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

// The mark has a type of its own, so it cannot be confused with a real result, however large.
QVariant SummaryOverflow() { return QVariant::fromValue(SummaryOverflowMark{}); }
bool IsSummaryOverflow(const QVariant& summary) { return summary.typeId() == qMetaTypeId<SummaryOverflowMark>(); }

// The summary's own type decides before the field's kind, because the two can differ: the Count of
// a text field is a qint64 and is grouped as a number.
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
    // 15 digits hide the noise of binary addition: 0.1 + 0.2 shows as 0.3.
    if (summary.typeId() == QMetaType::Double)
        return ui::GroupDigits(QString::number(summary.toDouble(), 'g', 15));
    return CellText(kind, summary);
}

namespace {

// The plain text of a summary's number ("-1234.5"); empty for none.
QString plainNumber(const QVariant& summary, db::FieldKind kind)
{
    if (summary.typeId() == qMetaTypeId<Currency>())
        return summary.value<Currency>().ToPlainString();
    if (summary.typeId() == QMetaType::LongLong)
        return QString::number(summary.toLongLong());
    // Fixed notation, because FormatNumber splits at the point and cannot read an exponent. The
    // surplus zeros, as in "2.5000000000", go when the pattern is applied.
    if (summary.typeId() == QMetaType::Double)
        return QString::number(summary.toDouble(), 'f', 10);
    return IsNumberKind(kind) ? PlainText(kind, summary) : QString();
}

bool isPatternChar(QChar c) { return c == u'#' || c == u'0' || c == u',' || c == u'.'; }

} // namespace

// Splits the format into a prefix, the first run of pattern characters and a suffix, then rounds
// and rebuilds the number as text. "0.00" with "-1234.565" keeps "56", sees the dropped 5, rounds
// up to "57" and gives -1234.57.
QString FormatNumber(const QString& format, const QString& plainNumber)
{
    int start = 0;
    while (start < format.size() && !isPatternChar(format.at(start)))
        ++start;
    int end = start;
    while (end < format.size() && isPatternChar(format.at(end)))
        ++end;
    const QString pattern = format.mid(start, end - start);
    const QString prefix = pattern.isEmpty() ? QString() : format.left(start);
    const QString suffix = pattern.isEmpty() ? format : format.mid(end);
    // A format without pattern characters is taken as a suffix alone, after the grouped number.
    const bool grouped = pattern.isEmpty() || pattern.contains(u',');
    int required = 0, optional = 0;
    if (const int dot = pattern.indexOf(u'.'); dot >= 0) {
        for (QChar c : QStringView(pattern).mid(dot + 1)) {
            // A 0 makes the places before it required as well: ".#0" needs two decimals, while
            // ".0#" needs one and allows a second.
            if (c == u'0')
                required = required + optional + 1, optional = 0;
            else if (c == u'#')
                ++optional;
        }
    } else if (pattern.isEmpty()) {
        optional = 10;   // the number as it is
    }
    const int decimals = required + optional;

    QString digits = plainNumber.trimmed();
    const bool negative = digits.startsWith(u'-');
    if (negative || digits.startsWith(u'+'))
        digits.remove(0, 1);
    QString whole = digits.section(u'.', 0, 0), frac = digits.section(u'.', 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    if (frac.size() > decimals) {
        // The first dropped digit decides. The sign was taken off before, so halves round away
        // from zero: -2.5 without decimals becomes -3.
        const bool up = frac.at(decimals) >= u'5';
        frac.truncate(decimals);
        if (up) {
            // Carry through the kept digits, then the whole part.
            QString all = whole + frac;
            // For "9.996" with two decimals, "999" turns into "000" and gets a 1 in front.
            // Splitting "1000" from the right then gives whole "10" and frac "00".
            int i = all.size() - 1;
            while (i >= 0 && all.at(i) == u'9')
                all[i--] = u'0';
            if (i < 0)
                all.prepend(u'1');
            else
                all[i] = QChar(all.at(i).unicode() + 1);
            whole = all.left(all.size() - frac.size());
            frac = all.right(frac.size());
        }
    }
    // Optional zeros go first, then the required places are filled: ".0#" turns 5.10 into 5.1 and
    // 5 into 5.0.
    while (frac.size() > required && frac.endsWith(u'0'))
        frac.chop(1);
    while (frac.size() < required)
        frac.append(u'0');
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (grouped)
        whole = ui::GroupDigits(whole);
    // Tested after rounding, so that -0.004 with two decimals shows as 0.00 without a minus.
    const bool zero = !whole.contains(QRegularExpression(QStringLiteral("[1-9]"))) && !frac.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString number = frac.isEmpty() ? whole : whole + u'.' + frac;
    if (negative && !zero)
        number.prepend(u'-');
    // A word written against the number ("###,###.ريال") is shown a space apart from it.
    const QString before = !prefix.isEmpty() && prefix.back().isLetter() ? prefix + u' ' : prefix;
    const QString after = !suffix.isEmpty() && suffix.front().isLetter() ? u' ' + suffix : suffix;
    return before + number + after;
}

QString SummaryText(const QVariant& summary, db::FieldKind kind, const QString& format)
{
    if (format.isEmpty() || IsSummaryOverflow(summary) || summary.isNull())
        return SummaryText(summary, kind);
    const QString plain = plainNumber(summary, kind);
    // A summary that is not a number, such as the Min of a text field, has no plain number and
    // keeps its default text.
    return plain.isEmpty() ? SummaryText(summary, kind) : FormatNumber(format, plain);
}

namespace {
MessageHandler& handler()
{
    static MessageHandler h;
    return h;
}
} // namespace

void SetGridMessageHandler(MessageHandler h) { handler() = std::move(h); }

// Without a handler the text goes to the log, so a message is not lost when no window can show it.
void GridMessage(const QString& text)
{
    if (handler())
        handler()(text);
    else
        qWarning().noquote() << text;
}

} // namespace grid
