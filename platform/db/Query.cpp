/*
 * Holds SQL text with the macros and parameters found in it, and runs it on the connection. A
 * change of text or macro closes the query and rebuilds the parameter list from the filled text,
 * so the text has to be set before its macros. DoOpen and ExecSQL both fill the text afresh and
 * send it with the current parameters.
 */
#include "platform/db/Query.h"

#include "platform/db/SqlParse.h"

namespace db {

Query::Query(Connection* c, QObject* parent) : DataSet(parent), conn_(c) {}

void Query::SetSQL(const QString& sql)
{
    if (sql == sql_)
        return;
    Close();
    sql_ = sql;
    reparse();
}

void Query::AddSQL(const QString& line)
{
    SetSQL(sql_.isEmpty() ? line : sql_ + u'\n' + line);
}

void Query::reparse()
{
    // Macros found in the text keep their values; the parameters are those of the text
    // with the macros filled.
    QList<std::pair<QString, SqlText>> macros;
    for (const auto& t : sqlparse::Scan(sql_)) {
        if (t.kind != sqlparse::Token::Macro)
            continue;
        bool known = false;
        for (const auto& m : macros)
            known = known || m.first.compare(t.name, Qt::CaseInsensitive) == 0;
        // Macro still looks in the old macros_, so a name that stays keeps its value and a new one
        // starts empty. &A and &a share one entry.
        if (!known)
            macros.append({t.name, Macro(t.name)});
    }
    // Must come before FinalSQL, which fills the text from macros_.
    macros_ = macros;
    QStringList names;
    sqlparse::ToPositional(FinalSQL(), &names);
    params_.Reshape(names);
}

void Query::SetMacro(QStringView name, const SqlText& value)
{
    for (auto& m : macros_)
        if (m.first.compare(name, Qt::CaseInsensitive) == 0) {
            Close();
            m.second = value;
            // The fragment may itself hold :Name parameters, so the list is derived again.
            QStringList names;
            sqlparse::ToPositional(FinalSQL(), &names);
            params_.Reshape(names);
            return;
        }
    throw Error(QStringLiteral("Macro '%1' not found").arg(name));
}

SqlText Query::Macro(QStringView name) const
{
    for (const auto& m : macros_)
        if (m.first.compare(name, Qt::CaseInsensitive) == 0)
            return m.second;
    return {};
}

QString Query::FinalSQL() const
{
    if (macros_.isEmpty())
        return sql_;
    return sqlparse::ExpandMacros(sql_, [this](const QString& n) { return Macro(n).Text(); });
}

void Query::DoOpen(RowStore& rows)
{
    if (!conn_)
        throw Error(QStringLiteral("%1: no connection").arg(objectName()));
    // wholeRead_ counts only on the RunNamed path, the time limit only on the read-only one.
    rowsAffected_ = readOnly_ ? conn_->ExecuteReadOnly(FinalSQL(), params_, timeLimitMs_, this, &rows).rowsAffected
                              : conn_->RunNamed(FinalSQL(), params_, RunOptions{LostCause::Open, this, &rows, {}, wholeRead_}).rowsAffected;
}

void Query::ExecSQL()
{
    if (!conn_)
        throw Error(QStringLiteral("%1: no connection").arg(objectName()));
    if (readOnly_)
        throw Error(QStringLiteral("%1: a read-only query cannot be executed").arg(objectName()));
    // Closed only after both checks, so a refused call leaves an open query as it was.
    Close();
    RunOptions o{LostCause::Execute, this, nullptr, {}};
    if (!readBack_.IsEmpty())
        o.readBack = Connection::ReadBackQuery(readBack_.Text(), params_);
    rowsAffected_ = conn_->RunNamed(FinalSQL(), params_, o).rowsAffected;
}

} // namespace db
