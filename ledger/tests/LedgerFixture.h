#pragma once
// What the voucher store's tests share: a company world with its standard chart, a way to
// call a procedure by its name as the screens call it, the store emptied between cases,
// and a few accounts that take articles.

#include "platform/db/DataSet.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "tests/company/CompanyWorld.h"

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

namespace qxtest {

// Accounts of the standard chart that take articles: detail accounts (level 4) under a
// cash, a cheques and a payables heading, and a subsidiary account without children.
inline const QString kCash = QStringLiteral("1001000100001");        // under 10010001, 1001, 1
inline const QString kCheques = QStringLiteral("1002000200001");     // under 10020002, 1002, 1
inline const QString kPayable = QStringLiteral("3001000200001");     // under 30010002, 3001, 3
inline const QString kBounced = QStringLiteral("10020003");          // level 3, no children

using Args = std::initializer_list<std::pair<const char*, QVariant>>;

// Calls the procedure (a name as the screens give it, "New_Heads;1") on the connection with
// the arguments named; the value of `out` ("RETURN_VALUE" or an out parameter).
inline QVariant Call(db::Connection& c, const QString& name, Args args, const char* out = "RETURN_VALUE")
{
    db::StoredProc sp(&c);
    sp.SetStoredProcName(name);
    for (const auto& [param, value] : args)
        sp.ParamByName(QString::fromLatin1(param)).SetValue(value);
    sp.ExecProc();
    if (QStringView(QString::fromLatin1(out)) == u"RETURN_VALUE")
        return sp.ReturnValue();
    return sp.ParamByName(QString::fromLatin1(out)).Value();
}

// Empties the voucher store (and the turnovers it keeps) and puts the triggers' form back
// to full.
inline void EmptyVoucherStore(db::Connection& c)
{
    c.ExecSQL(QStringLiteral(
        "UPDATE dbo.VoucherTriggerForm SET Light = false;"
        "DELETE FROM dbo.D_VB; DELETE FROM dbo.EsSanad; DELETE FROM dbo.Special_Voucher;"
        "UPDATE dbo.HeadS SET Fiexd = false; DELETE FROM dbo.Sanad; DELETE FROM dbo.HeadS;"
        "DELETE FROM dbo.DirectInSanad; DELETE FROM dbo.LinkNumber; UPDATE dbo.Options SET SaveEachActionAtSelfSanad = NULL, FirstSanadNum = NULL;"
        "UPDATE dbo.Accounting_Code SET Bedeh = 0, Bestan = 0 WHERE Bedeh <> 0 OR Bestan <> 0;"
        "DELETE FROM dbo.Acc_MonthTotals WHERE S_Type = 1; DELETE FROM dbo.Acc_DayTotals WHERE S_Type = 1;"
        "DELETE FROM dbo.Acc_YearMonths; DELETE FROM dbo.Acc_JournalRows WHERE S_Type = 1;"));
}

// A voucher made as a screen would, numbered `number`, dated `date` ('2024-04-01'); its key.
inline int Voucher(db::Connection& c, int number, const QString& date = QStringLiteral("2024-04-01"))
{
    return c.ExecScalar(QStringLiteral("INSERT INTO dbo.HeadS (M_Num, User_Date) VALUES (%1, '%2') RETURNING A_Num")
                            .arg(number)
                            .arg(date))
        .toInt();
}

// An article written straight into the table (as the voucher windows write); its ID.
inline qint64 Article(db::Connection& c, int key, const QString& account, bool credit, const QString& amount,
                      const QString& extra = {}, const QString& extraValues = {})
{
    return c
        .ExecScalar(QStringLiteral("INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN%5) "
                                   "VALUES (%1, '%2', %3, %4%6) RETURNING ID")
                        .arg(key)
                        .arg(account, credit ? QStringLiteral("true") : QStringLiteral("false"),
                             credit ? QStringLiteral("0, ") + amount : amount + QStringLiteral(", 0"),
                             extra.isEmpty() ? QString() : QStringLiteral(", ") + extra,
                             extraValues.isEmpty() ? QString() : QStringLiteral(", ") + extraValues))
        .toLongLong();
}

// One field of every row of a dataset, in its order, joined by blanks ("6 5 4").
inline QString FieldValues(db::DataSet& ds, QStringView field)
{
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next())
        out << ds.FieldByName(field).AsString();
    return out.join(u' ');
}

// The totals kept that differ from a recomputation over the articles, one text per row
// ("HeadS 12 100/0 150/0"); empty when they hold.
inline QString LedgerTotalsOff(db::Connection& c)
{
    return c
        .ExecScalar(QStringLiteral("SELECT coalesce(string_agg(Kind || ' ' || Code || ' ' || Kept_Bedeh || '/' || Kept_Bestan "
                                   "  || ' ' || Real_Bedeh || '/' || Real_Bestan, '; ' ORDER BY Kind, Code), '') "
                                   "FROM dbo._CheckLedgerTotals()"))
        .toString();
}

// The error a statement raises ("" when it raises none): its SQLSTATE and constraint.
template <class F>
QString Raised(F&& f)
{
    try {
        f();
    } catch (const db::Error& e) {
        return e.SqlState() + (e.Constraint().isEmpty() ? QString() : u' ' + e.Constraint());
    }
    return {};
}

} // namespace qxtest
