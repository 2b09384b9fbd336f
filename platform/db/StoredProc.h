#pragma once
// A stored procedure: a function in schema dbo (or the schema its name gives), called
// with named arguments. An integer result, or an out column named return_value, is
// RETURN_VALUE; other out columns fill the out parameters by name; a set-returning
// function is opened like a query.

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/SqlText.h"

namespace db {

class StoredProc : public DataSet {
    Q_OBJECT
public:
    explicit StoredProc(Connection* c = nullptr, QObject* parent = nullptr);

    void SetConnection(Connection* c);
    Connection* GetConnection() const { return conn_; }
    // "usp_KillUsers;1", "dbo.New_User", "[dbo].[Del_User]": brackets and a trailing ";1"
    // are dropped; the schema defaults to dbo.
    void SetStoredProcName(const QString& name);
    QString StoredProcName() const { return name_; }

    // Reads the procedure's parameters from the server (done on first use).
    void Prepare();
    ParamList& Params();
    Param& ParamByName(QStringView name);
    // RETURN_VALUE, 0 for a procedure that returns nothing.
    QVariant ReturnValue() const;

    void ExecProc();
    // How a call finds out whether its work was saved when the link breaks after it was
    // sent: a query with the procedure's parameters as :Name that returns a row exactly when
    // the work is there, its columns named as the procedure's out values (return_value, …)
    // so that it stands for the call's own result. Without one such a failure raises an
    // error whose outcome is unknown (unless the function is not volatile: then it is a
    // read and runs again).
    void SetReadBack(const SqlText& sql) { readBack_ = sql; }

protected:
    void DoOpen(RowStore& rows) override;

private:
    void call(RowStore& rows);
    Connection* conn_;
    SqlText readBack_;
    QString schema_ = QStringLiteral("dbo"), name_;
    bool prepared_ = false;
    ParamList params_;
};

} // namespace db
