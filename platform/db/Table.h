#pragma once
// One table of the server edited row by row: open with a server-side filter and order,
// insert, edit, post and delete. Rows are written by their primary key (or by every
// column's old value when the table has none) and read back after each write, so
// defaults and generated keys show at once. When the link breaks after a write was sent,
// the row is looked up by its key once the link is back: a write found there counts as
// done; one not there raises with nothing saved; one that cannot be told (a key the
// server makes, a row someone else changed) raises with its outcome unknown.

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/SqlText.h"

namespace db {

class Table : public DataSet {
    Q_OBJECT
public:
    explicit Table(Connection* c = nullptr, QObject* parent = nullptr);

    void SetConnection(Connection* c) { conn_ = c; }
    Connection* GetConnection() const { return conn_; }
    // "Users", "dbo.Users"; the schema defaults to dbo.
    void SetTableName(const QString& name);
    const QString& TableName() const { return table_; }
    // A WHERE condition written by the program; values in it are :Name parameters.
    void SetFilterSQL(const SqlText& where);
    ParamList& Params() { return params_; }
    Param& ParamByName(QStringView name) { return params_.ByName(name); }
    // "A_Code;A_Name": order of the rows.
    void SetOrderFields(const QString& fields);
    // Overrides the primary key found on the server.
    void SetKeyFields(const QString& fields);
    void SetReadOnly(bool r) { readOnly_ = r; }
    bool CanModify() const override { return !readOnly_; }

protected:
    void DoOpen(RowStore& rows) override;
    void DoPost(Row& row, const Row* old) override;
    void DoDelete(const Row& row) override;

private:
    QString qualified() const;
    QString selectList();
    QStringList keyColumns();
    QString whereKey(const Row& row, QVariantList& values, const QStringList& keys);
    // The row by the key it has in `row`: what the server holds now, or nothing.
    std::optional<Row> rowOnServer(Connection& c, const Row& row, const QStringList& keys);
    // Whether the server's row holds `row`'s values in the columns `cols`.
    bool holds(const Row& server, const Row& row, const QList<int>& cols) const;
    Connection* conn_;
    QString schema_ = QStringLiteral("dbo"), table_;
    SqlText filter_;
    ParamList params_;
    QStringList order_, keyOverride_, keys_;
    bool keysLoaded_ = false;
    bool readOnly_ = false;
    // The columns the connection's login may read ("*" when all), for the login and
    // database they were read for.
    QString select_, selectFor_;
};

} // namespace db
