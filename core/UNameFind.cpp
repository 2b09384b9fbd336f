/*
 * Searches a grid's rows downwards for one whose folded field contains the folded text, keeping
 * its place between calls in TNameFind and the dataset's current record. AskNameFind stores the
 * text, marks the find fresh and hands over to NextNameFind, which picks the start row, calls
 * findFrom and reports a miss.
 */
#include "core/UNameFind.h"

#include "core/UMessages.h"
#include "platform/db/DataSet.h"
#include "platform/db/FarsiFold.h"
#include "platform/grid/GridView.h"

namespace {

bool findFrom(db::DataSet& rows, grid::GridView& grid, const QString& field, const QString& text, int row)
{
    const int f = rows.FieldByName(field).Index();
    const QString wanted = db::FarsiFold(text);
    for (int r = row; r < rows.RecordCount(); ++r)
        if (db::FarsiFold(rows.ViewValue(r, f).toString()).contains(wanted, Qt::CaseInsensitive)) {
            // Rows count from 0 and record numbers from 1: a hit in row 4 makes record 5 current,
            // and the next F6 passes 5 as its start row, one past the hit.
            rows.SetRecNo(r + 1);
            grid.SyncSelection();
            grid.setFocus();
            return true;
        }
    return false;
}

} // namespace

void AskNameFind(TNameFind& f, db::DataSet& rows, grid::GridView& grid, const QString& field, const QFont& font)
{
    QString text;
    if (!InputQueryText(font, QStringLiteral("جستجوي کالا"),
                        QStringLiteral("نام کالاي مورد نظر را وارد نمائيد. \rپس از انتخاب کالا، براي ادامه جستجو از کليد F6 استفاده نمائيد."),
                        f.text, text))
        return;
    f.text = text;
    f.fresh = true;
    NextNameFind(f, rows, grid, field);
}

void NextNameFind(TNameFind& f, db::DataSet& rows, grid::GridView& grid, const QString& field)
{
    if (!rows.Active() || rows.IsEmpty()) {
        ShowMsg(kMsgNameFindNoRows);
        return;
    }
    if (f.text.trimmed().isEmpty())
        return;
    const bool fresh = f.fresh;
    f.fresh = false;
    if (findFrom(rows, grid, field, f.text, fresh ? 0 : rows.RecNo()))
        return;
    ShowMsg(fresh ? kMsgNameFindNone : kMsgNameFindNoMore);
    f.fresh = true;
}
