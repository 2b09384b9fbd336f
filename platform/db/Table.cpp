/*
 * Builds the SQL that reads one table into a dataset and writes its rows back one at a time. The
 * setters for table, filter and order close the dataset first; DoOpen then joins column list,
 * filter and order into one SELECT. DoPost and DoDelete find their row through whereKey, and where
 * the outcome can be told they give Run a readBack, which asks rowOnServer whether a write with a
 * lost reply is there. Key columns are kept until the table or key fields are set again, the
 * column list per login, database and table.
 */
#include "platform/db/Table.h"

#include "platform/db/SqlParse.h"

namespace db {

Table::Table(Connection* c, QObject* parent) : DataSet(parent), conn_(c) {}

void Table::SetTableName(const QString& name)
{
    Close();
    const QString n = SqlText::Identifier(name).Text();
    // The last dot splits the name: a.b.c gives schema a.b and table c.
    const qsizetype dot = n.lastIndexOf(u'.');
    schema_ = dot >= 0 ? n.left(dot) : QStringLiteral("dbo");
    table_ = dot >= 0 ? n.mid(dot + 1) : n;
    // Keys of the former table must not reach a statement on the new one. select_ needs no reset,
    // as selectFor_ holds the table's name.
    keysLoaded_ = false;
}

void Table::SetFilterSQL(const SqlText& where)
{
    Close();
    filter_ = where;
    QStringList names;
    // Only the parameter names are wanted here; the converted text is dropped, because DoOpen
    // hands the :Name form to RunNamed.
    sqlparse::ToPositional(where.Text(), &names);
    params_.Reshape(names);
}

void Table::SetOrderFields(const QString& fields)
{
    Close();
    order_.clear();
    for (const QString& f : fields.split(u';', Qt::SkipEmptyParts))
        order_ << SqlText::Identifier(f.trimmed()).Text();
}

// Leaves an open dataset open; the new key counts from the next call of keyColumns. An empty text
// brings back the server's primary key.
void Table::SetKeyFields(const QString& fields)
{
    keyOverride_.clear();
    for (const QString& f : fields.split(u';', Qt::SkipEmptyParts))
        keyOverride_ << SqlText::Identifier(f.trimmed()).Text();
    keysLoaded_ = false;
}

QString Table::qualified() const { return schema_ + u'.' + table_; }

QString Table::selectList()
{
    // A login may be refused some columns (a hash): the table shows the others.
    const QString key = conn_->Username() + u'\n' + conn_->Database() + u'\n' + qualified();
    if (selectFor_ == key && !select_.isEmpty())
        return select_;
    const Result r = conn_->Execute(QStringLiteral(
        "SELECT bool_and(has_column_privilege(a.attrelid, a.attnum, 'SELECT')),\n"
        "       string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum)\n"
        "         FILTER (WHERE has_column_privilege(a.attrelid, a.attnum, 'SELECT'))\n"
        "FROM pg_attribute a WHERE a.attrelid = to_regclass($1) AND a.attnum > 0 AND NOT a.attisdropped"),
        {qualified()});
    const QVariantList row = r.rows.isEmpty() ? QVariantList() : r.rows.first();
    // The star stands when every column is readable, but also when the table is unknown (first
    // value null) or no column is readable (second value null), so that the SELECT itself meets
    // the server's error. With columns id, name and hash and no right to hash, the list is "id,
    // name".
    select_ = row.isEmpty() || row.at(0).isNull() || row.at(0).toBool() || row.at(1).isNull() ? QStringLiteral("*")
                                                                                                : row.at(1).toString();
    selectFor_ = key;
    return select_;
}

void Table::DoOpen(RowStore& rows)
{
    if (!conn_)
        throw Error(QStringLiteral("%1: no connection").arg(table_));
    QString sql = QStringLiteral("SELECT ") + selectList() + QStringLiteral(" FROM ") + qualified();
    if (!filter_.IsEmpty())
        sql += QStringLiteral(" WHERE ") + filter_.Text();
    // Without order fields, by the key: a row changed on the server keeps its place (the
    // server's own order puts the newest version of a row last).
    QStringList order = order_;
    if (order.isEmpty()) {
        const QStringList keys = keyColumns();
        // Names from the catalog are raw and need quoting; those from SetKeyFields have already
        // passed through SqlText::Identifier.
        for (const QString& k : keys)
            order << (keyOverride_.isEmpty() ? Connection::QuoteIdentifier(k) : k);
    }
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    conn_->RunNamed(sql, params_, RunOptions{LostCause::Open, this, &rows, {}});
}

QStringList Table::keyColumns()
{
    if (keysLoaded_)
        return keys_;
    keys_ = keyOverride_;
    if (keys_.isEmpty()) {
        // The cast to regclass raises for an unknown table; keysLoaded_ then stays false and the
        // next call asks again. array_position keeps the key's own column order, which can differ
        // from the table's.
        const Result r = conn_->Execute(QStringLiteral(R"(
            SELECT a.attname FROM pg_index i
            JOIN pg_attribute a ON a.attrelid = i.indrelid AND a.attnum = ANY(i.indkey)
            WHERE i.indrelid = (quote_ident(lower($1)) || '.' || quote_ident(lower($2)))::regclass AND i.indisprimary
            ORDER BY array_position(i.indkey, a.attnum))"),
                                        {schema_, table_}, LostCause::ServiceQuery);
        for (const auto& row : r.rows)
            keys_ << row.value(0).toString();
    }
    // Set for an empty list too, so a table without a primary key is not looked up again on each
    // write.
    keysLoaded_ = true;
    return keys_;
}

// Appends to the values already in the list and numbers its placeholders by the list's size, so a
// caller must add its own values first. After two SET values, a one-column key becomes $3.
QString Table::whereKey(const Row& row, QVariantList& values, const QStringList& keys)
{
    // By the key; a table without one is matched on every column's old value.
    QList<int> cols;
    for (const QString& k : keys)
        cols << FieldByName(k).Index();
    // A float may not compare equal after its trip to the client and back, so it is no help in
    // finding the row; byte values are left out too.
    if (cols.isEmpty())
        for (int i = 0; i < FieldCount(); ++i)
            if (!Fields(i).Calculated() && Fields(i).Kind() != FieldKind::Bytes && Fields(i).Kind() != FieldKind::Float)
                cols << i;
    QStringList conds;
    for (int i : cols) {
        values << row.value(i);
        // IS NOT DISTINCT FROM lets a null match a null, where = would match nothing.
        conds << QStringLiteral("%1 IS NOT DISTINCT FROM $%2").arg(Connection::QuoteIdentifier(Fields(i).FieldName())).arg(values.size());
    }
    return conds.join(QStringLiteral(" AND "));
}

std::optional<DataSet::Row> Table::rowOnServer(Connection& c, const Row& row, const QStringList& keys)
{
    QVariantList values;
    const QString where = whereKey(row, values, keys);
    const Result r = c.Execute(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(qualified(), where), values,
                               LostCause::ServiceQuery, this);
    if (r.rows.isEmpty())
        return std::nullopt;
    // In the dataset's field order.
    Row out(FieldCount());
    // Values are placed by column name; a field with no column in the reply stays null.
    for (int col = 0; col < r.columns.size(); ++col)
        if (Field* f = FindField(r.columns[col].name))
            out[f->Index()] = r.rows.first().value(col);
    return out;
}

// Nullness is compared before the values, so a null never passes for an empty text or a zero.
bool Table::holds(const Row& server, const Row& row, const QList<int>& cols) const
{
    for (int i : cols)
        if (server.value(i).isNull() != row.value(i).isNull()
            || (!row.value(i).isNull() && CompareValues(server.value(i), row.value(i), Fields(i).Kind(), false) != 0))
            return false;
    return true;
}

// Without old the row is inserted, otherwise updated. Only changed columns are written, so another
// user's change to a different column survives when the row is found by key.
void Table::DoPost(Row& row, const Row* old)
{
    QVariantList values;
    QStringList cols, placeholders, sets;
    QList<int> written;
    for (int i = 0; i < FieldCount(); ++i) {
        const Field& f = Fields(i);
        if (f.Calculated())
            continue;
        if (old) {
            if (row.value(i) == old->value(i) && row.value(i).isNull() == old->value(i).isNull())
                continue;
            values << row.value(i);
            sets << QStringLiteral("%1 = $%2").arg(Connection::QuoteIdentifier(f.FieldName())).arg(values.size());
        } else {
            if (row.value(i).isNull())
                continue;  // the server's default applies
            values << row.value(i);
            cols << Connection::QuoteIdentifier(f.FieldName());
            placeholders << QStringLiteral("$%1").arg(values.size());
        }
        written << i;
    }
    QString sql;
    const QStringList keys = keyColumns();
    if (old) {
        if (sets.isEmpty())
            return;
        // The condition takes the key from the old row, so a key column can itself be changed.
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING *")
                  .arg(qualified(), sets.join(QStringLiteral(", ")), whereKey(*old, values, keys));
    } else if (cols.isEmpty()) {
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING *").arg(qualified());
    } else {
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING *")
                  .arg(qualified(), cols.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
    }
    // After a lost reply: the row by its key tells whether the write is there. An insert
    // whose key the server makes cannot be told.
    bool keyKnown = !keys.isEmpty();
    for (const QString& k : keys)
        keyKnown = keyKnown && !row.value(FieldByName(k).Index()).isNull();
    RunOptions o{LostCause::Apply, this, nullptr, {}};
    if (keyKnown) {
        const Row posted = row;
        const std::optional<Row> before = old ? std::optional<Row>(*old) : std::nullopt;
        // Three answers: a Result when the row holds what was written, nothing when the write is
        // not there, an error when neither can be said. The row is looked up by its posted key, so
        // an update that changed the key and was not saved ends in the error.
        o.readBack = [this, posted, before, written, keys](Connection& c) -> std::optional<Result> {
            const std::optional<Row> now = rowOnServer(c, posted, keys);
            if (now && holds(*now, posted, written)) {
                // Shaped like the reply of RETURNING *, so the code after Run fills the row the
                // same way in both cases.
                Result r;
                for (int i = 0; i < FieldCount(); ++i)
                    if (!Fields(i).Calculated())
                        r.columns.append({Fields(i).FieldName(), Fields(i).Kind()});
                Row back;
                for (int i = 0; i < FieldCount(); ++i)
                    if (!Fields(i).Calculated())
                        back << now->value(i);
                r.rows.append(back);
                r.rowsAffected = 1;
                return r;
            }
            // Say a name went from 'one' to 'uno': 'uno' on the server was caught above, 'one'
            // means not saved, and 'eins' is someone else's change and raises below.
            if ((!now && !before) || (now && before && holds(*now, *before, written)))
                return std::nullopt;  // not inserted, or still as it was
            throw Error(QStringLiteral("The row is not as it was, nor as it was written"));
        };
    }
    const Result r = conn_->Run(sql, values, o);
    if (r.swallowed)
        return;
    // An UPDATE whose condition matches no row is no error to the server; the empty RETURNING set
    // is the only sign of it.
    if (old && r.rows.isEmpty())
        throw Error(QStringLiteral("Record not found or changed by another user"));
    if (r.rows.isEmpty())
        return;
    const Row& back = r.rows.first();
    for (int c = 0; c < r.columns.size(); ++c)
        if (Field* f = FindField(r.columns[c].name))
            row[f->Index()] = back.value(c);
}

void Table::DoDelete(const Row& row)
{
    QVariantList values;
    const QStringList keys = keyColumns();
    const QString sql = QStringLiteral("DELETE FROM %1 WHERE %2").arg(qualified(), whereKey(row, values, keys));
    RunOptions o{LostCause::Apply, this, nullptr, {}};
    // Needs no check for a known key, unlike DoPost: the row's old values are at hand. A row that
    // is gone counts as deleted, whoever deleted it.
    o.readBack = [this, row, keys](Connection& c) -> std::optional<Result> {
        if (rowOnServer(c, row, keys))
            return std::nullopt;  // still there: not deleted
        Result r;
        // One row, or the check after Run would raise for a delete that was done.
        r.rowsAffected = 1;
        return r;
    };
    const Result r = conn_->Run(sql, values, o);
    if (!r.swallowed && r.rowsAffected == 0)
        throw Error(QStringLiteral("Record not found or changed by another user"));
}

} // namespace db
