#pragma once
// The rows of a dataset, kept by column. A column read from the server keeps its values in
// their own type (a 32-bit integer, a money amount as its 64-bit count, a date, UTF-8 text
// in a shared block, …) rather than one QVariant a cell; columns the program makes itself
// (memory tables, calculated fields) keep QVariants. Every cell reads back as the QVariant
// it was given or that the server's text converts to, so the layer above sees no
// difference; a value a typed column cannot hold as it is (a number written into a text
// column, say) is kept beside the column under its row.
//
// Server rows are converted one at a time as they arrive, and the server's text is freed
// at once. A store told to keep value rows (a statement's Result, whose rows are QVariants
// anyway) turns each server row straight into its values instead, the same values the
// typed columns would read back, and holds no cell in its columns.

#include "platform/db/Field.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

struct pg_result;

namespace db {

class RowStore {
public:
    RowStore();
    ~RowStore();
    RowStore(RowStore&&) noexcept;
    RowStore& operator=(RowStore&&) noexcept;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;

    // Columns
    void Clear();                                          // no columns, no rows
    void AddColumn(const QString& name, FieldKind kind);   // a column of QVariants
    void BeginWire(const pg_result* r);                    // the columns of a server result, no rows
    int ColumnCount() const { return int(cols_.size()); }
    const QString& ColumnName(int c) const;
    FieldKind ColumnKind(int c) const;
    // Keeps the first `count` columns, or adds columns of QVariants up to it.
    void ConformColumns(int count);
    // A column of QVariants at `at` (its cells null), and a column taken out, with the rows
    // kept: for a caller that reshapes a server result in place of copying its rows.
    void InsertColumn(int at, const QString& name, FieldKind kind);
    void RemoveColumn(int c);

    // Rows
    qsizetype RowCount() const { return rows_; }
    void AppendWire(const pg_result* r, int row);
    // Server rows kept as rows of values rather than in the columns (the columns are still
    // described); Take hands them over. Without the mode Take builds them from the cells.
    void KeepValueRows(bool keep) { keepValues_ = keep; }
    QList<QVector<QVariant>> TakeValueRows();
    void AppendRow(const QVector<QVariant>& values);       // missing values are null
    void ClearRows();
    QVariant Value(qsizetype row, int col) const;
    void SetValue(qsizetype row, int col, const QVariant& v);
    QVector<QVariant> RowValues(qsizetype row) const;
    void SetRow(qsizetype row, const QVector<QVariant>& values);
    void ClearRow(qsizetype row);                          // every cell null

    // Typed reads without a QVariant: true when the cell is a number held as such.
    bool IsNull(qsizetype row, int col) const;
    bool CurrencyAt(qsizetype row, int col, Currency* out) const;
    bool IntegerAt(qsizetype row, int col, qint64* out) const;
    // Text, truth values and dates and times held as such (a text column's text, a date
    // column's day at its start); false for anything else.
    bool TextAt(qsizetype row, int col, QString* out) const;
    bool BooleanAt(qsizetype row, int col, bool* out) const;
    bool DateTimeAt(qsizetype row, int col, QDateTime* out) const;

private:
    struct Column;
    std::vector<std::unique_ptr<Column>> cols_;
    qsizetype rows_ = 0;
    bool keepValues_ = false;
    QList<QVector<QVariant>> values_;   // the rows, in the value rows' mode
};

} // namespace db
