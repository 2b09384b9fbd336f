/*
 * Keeps field definitions and waiting rows apart from the open store, which is built from them on
 * opening. Methods that replace the contents close the table, change that saved state and call
 * Open, where DoOpen fills the store. Rows given to LoadRows bypass the definitions for one
 * opening.
 */
#include "platform/db/MemTable.h"

namespace db {

void MemTable::CreateTable()
{
    Close();
    pending_.clear();
    Open();
}

void MemTable::EmptyTable()
{
    // Read before Close, so that a table that was closed stays closed.
    const bool wasActive = Active();
    Close();
    pending_.clear();
    if (wasActive)
        Open();
}

void MemTable::CopyFrom(const DataSet& source, bool structureOnly)
{
    Close();
    defs_.clear();
    pending_.clear();
    for (int i = 0; i < source.FieldCount(); ++i)
        if (!source.Fields(i).Calculated())
            defs_.append({source.Fields(i).FieldName(), source.Fields(i).Kind()});
    if (!structureOnly)
        for (int r = 0; r < source.ViewRowCount(); ++r) {
            Row row;
            // The same filter as for the definitions keeps each value under its field.
            for (int i = 0; i < source.FieldCount(); ++i)
                if (!source.Fields(i).Calculated())
                    row << source.ViewValue(r, i);
            pending_.append(row);
        }
    Open();
}

void MemTable::AppendRecord(const QVariantList& values)
{
    Append();
    for (int i = 0; i < values.size() && i < FieldCount(); ++i)
        Fields(i).SetValue(values[i]);
    Post();
}

void MemTable::LoadRows(RowStore&& rows)
{
    Close();
    pending_.clear();
    adopted_ = std::make_unique<RowStore>(std::move(rows));
    Open();
}

void MemTable::DoOpen(RowStore& rows)
{
    if (adopted_) {
        rows = std::move(*adopted_);
        adopted_.reset();
        return;
    }
    rows.Clear();
    for (const Column& c : defs_)
        rows.AddColumn(c.name, c.kind);
    for (const Row& r : pending_)
        rows.AppendRow(r);
    pending_.clear();
}

} // namespace db
