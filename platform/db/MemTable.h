#pragma once
// Rows held in memory only: report and selection results, pick lists.

#include "platform/db/DataSet.h"

namespace db {

class MemTable : public DataSet {
    Q_OBJECT
public:
    explicit MemTable(QObject* parent = nullptr) : DataSet(parent) {}

    // Field definitions, then CreateTable() opens the empty table.
    void AddField(const QString& name, FieldKind kind) { defs_.append({name, kind}); }
    void ClearFields() { Close(); defs_.clear(); }
    void CreateTable();
    // Empties the table, keeping its fields.
    void EmptyTable();
    // Takes the fields and the visible rows of another dataset.
    void CopyFrom(const DataSet& source, bool structureOnly = false);
    // Appends a whole row at once (values in field order).
    void AppendRecord(const QVariantList& values);
    // Opens the table anew holding `rows` as they are (their columns, in the table's field
    // order, become its fields; a server result reshaped, say) in place of its own rows: the
    // views reload once, where AppendRecord tells them of every row. The next CreateTable or
    // EmptyTable makes the declared fields again.
    void LoadRows(RowStore&& rows);

    bool CanModify() const override { return true; }

protected:
    void DoOpen(RowStore& rows) override;

private:
    QList<Column> defs_;
    QList<Row> pending_;
    std::unique_ptr<RowStore> adopted_;
};

} // namespace db
