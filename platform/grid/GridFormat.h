#pragma once
// How grids show values, and the footer's summaries.

#include "platform/db/Field.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class DataSet;
}

namespace grid {

bool IsNumberKind(db::FieldKind kind);
// The text a grid cell shows: numbers grouped (a decimal number whose fraction is only
// zeros without it: "50.000" shows "50"), everything else as the field reads it.
// Booleans show as check boxes and bytes (pictures) as pictures, so their text is empty.
QString CellText(db::FieldKind kind, const QVariant& value);
// The value as plain text, without grouping (exports, searches); bytes have none.
QString PlainText(db::FieldKind kind, const QVariant& value);

enum class SummaryKind { None, Sum, Count, Min, Max, Average };

// The summary of one field over the dataset's visible rows (the filter applies); nulls are
// left out. Count gives a qint64; Sum and Average of numeric fields give an exact Currency,
// of integer fields a qint64 (sum) or Currency (average), of floating fields a double; Min
// and Max give the field's own value. Null when there is nothing to summarise;
// SummaryOverflow() when the result leaves what it is held in (the money range, 64-bit
// integers, finite doubles).
QVariant Summarize(const db::DataSet& ds, int fieldIndex, SummaryKind kind);
struct SummaryOverflowMark {};
QVariant SummaryOverflow();
bool IsSummaryOverflow(const QVariant& summary);
// A summary as the footer shows it (numbers grouped; "####" for an overflow).
QString SummaryText(const QVariant& summary, db::FieldKind kind);

// A display format of numbers: the first run of '#', '0', ',' and '.' is the number, the
// text before and after it is shown as written. ',' in the run groups the thousands; the
// '0's after '.' are decimals always shown, the '#'s after them decimals shown when not
// zero (rounded half away from zero); the whole part shows at least one digit.
// "###,###,###.ريال" shows 1234567.5 as "1,234,568 ريال" (a word written against the run
// is shown a space apart), "#,##0.00" as "1,234,567.50".
// A format without such a run shows the number grouped, followed by the format's text.
QString FormatNumber(const QString& format, const QString& plainNumber);
// A summary shown in a display format; empty format: as SummaryText. Overflow stays "####"
// and nothing to summarise stays empty.
QString SummaryText(const QVariant& summary, db::FieldKind kind, const QString& format);

// Where grids report what went wrong in an action the user started (an export that could
// not be written, a row that could not be left). The program sends it to its message box;
// without a handler the text goes to the debug log.
using MessageHandler = std::function<void(const QString& text)>;
void SetGridMessageHandler(MessageHandler handler);
void GridMessage(const QString& text);

} // namespace grid

Q_DECLARE_METATYPE(grid::SummaryOverflowMark)
