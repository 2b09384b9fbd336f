#pragma once
// A query: SQL text with :Name parameters and &Name macros, opened into memory or
// executed. Macros take only SqlText, fragments the program wrote; every value goes as a
// parameter.

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/SqlText.h"

namespace db {

class Query : public DataSet {
    Q_OBJECT
public:
    explicit Query(Connection* c = nullptr, QObject* parent = nullptr);

    void SetConnection(Connection* c) { conn_ = c; }
    Connection* GetConnection() const { return conn_; }

    // SQL.Text; closes the query when it changes. Parameters keep the values of the names
    // that stay.
    void SetSQL(const QString& sql);
    const QString& SQL() const { return sql_; }
    void AddSQL(const QString& line);   // SQL.Add
    void ClearSQL() { SetSQL(QString()); }

    ParamList& Params() { return params_; }
    Param& ParamByName(QStringView name) { return params_.ByName(name); }
    void SetMacro(QStringView name, const SqlText& value);
    SqlText Macro(QStringView name) const;
    // The text sent to the server, macros filled (parameters still written :Name).
    QString FinalSQL() const;

    // Runs the statement without keeping rows; RowsAffected() tells how many rows it
    // touched.
    void ExecSQL();
    // How ExecSQL finds out whether its write was saved when the link breaks after the
    // statement was sent: a query with the same :Name parameters that returns a row
    // exactly when the write is there (RowsAffected() is then its number of rows).
    // Without one such a failure raises an error whose outcome is unknown.
    void SetReadBack(const SqlText& sql) { readBack_ = sql; }
    qint64 RowsAffected() const { return rowsAffected_; }
    // Opens only as a query that reads, under a time limit in milliseconds (0 for none):
    // for SQL the program did not write (Connection::ExecuteReadOnly). Such a query
    // cannot be executed.
    void SetReadOnly(bool on, int timeLimitMs = 0)
    {
        readOnly_ = on;
        timeLimitMs_ = timeLimitMs;
    }
    bool ReadOnly() const { return readOnly_; }
    // Opens by reading the result in one piece once the server has sent it all
    // (RunOptions::whole): for a report of hundreds of thousands of rows.
    void SetWholeRead(bool on) { wholeRead_ = on; }
    void Prepare() {}

protected:
    void DoOpen(RowStore& rows) override;

private:
    void reparse();
    Connection* conn_;
    SqlText readBack_;
    QString sql_;
    ParamList params_;
    QList<std::pair<QString, SqlText>> macros_;
    qint64 rowsAffected_ = 0;
    bool readOnly_ = false;
    bool wholeRead_ = false;
    int timeLimitMs_ = 0;
};

} // namespace db
