#pragma once
// The statement of one account, as the cash boxes', headings', banks', cashiers' and
// shareholders' statements show it: the brought-forward debit and credit before the From
// date, the account's lines of the range (dbo.usp_RepSpecialAccCode, filtered by the
// reconciliation tick) with the running balance and its side, and the period totals over
// every line of the range whatever the filter (dbo.AccPeriodSums; both sums read together
// through dbo.AccStatementSums, by voucher date in one pass over the month totals). The brought forward,
// the rows and the totals count by the same date: the voucher's, or the line's entry date
// (the company option ViewRep_Date_Kind).
//
//   TAccStatement s = FillAccStatement(company(), RepSandogh, acc, from, to, TVerifyFilter::All, ViewRep_Date_Kind != 0);
//   ShowBroughtForward(s, BF_Bedeh, BF_Bestan, BF_Mandeh, BF_Tash);

#include "platform/db/Currency.h"
#include "platform/widgets/Forward.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

namespace db {
class Connection;
class MemTable;
class DataSet;
}

// Which lines the statement shows: every one, the ticked ones, the others.
enum class TVerifyFilter { All, Ticked, Unticked };

struct TAccStatement {
    Currency broughtBedeh, broughtBestan;   // before the From date
    Currency periodBedeh, periodBestan;     // within the range, every line
    Currency TotalBedeh() const { return broughtBedeh + periodBedeh; }
    Currency TotalBestan() const { return broughtBestan + periodBestan; }
};

// The side of a running balance, debit positive: "بد", "بس", or "-" at 0.
QString BalanceSide(Currency balance);
// Whether a row's side lies against the account's nature (Accounting_Code.Status: 0
// debit, 1 credit): the rows the statement draws in its warning style.
bool AgainstNature(const QString& side, int accStatus);

// Makes the statement table's fields: RID, M_Num, NuMoney, ShDate, Acc_Code, Type,
// S_Bedeh, S_Bestan, NOTE, Tash, Mandeh, RecVerify, SRecID.
void CreateAccStatementTable(db::MemTable& rep);
// Fills the table (made anew) with the account's lines from `from` to `to` (invalid dates:
// 1970/01/01 and 2050/01/01), the running balance starting from the brought forward.
// Database errors are raised (db::Error).
TAccStatement FillAccStatement(db::Connection& conn, db::MemTable& rep, const QString& acc, const QDate& from,
                               const QDate& to, TVerifyFilter filter, bool byEntryDate);

// The statement table RepBill (RID, M_Num, ShDate, Type, Bedeh, Bestan, NOTE, Tashkis, the
// document numbers NuBFO … NuRavudu, Mandeh, RefNu, RefNote, RefShDate, SRecID, RecVerify),
// made anew and empty.
void CreateRepBill(db::MemTable& rep);
// Appends the rows of dbo.rep_bill_Guy (an open dataset) with the running balance from
// start (the brought-forward, debit positive): Tashkis "بد", "بس" or "-", Mandeh positive.
void FillRepBill(db::MemTable& rep, db::DataSet& rows, Currency start);
// Fills RepBill (made by CreateRepBill) with the rows of dbo.rep_bill_Guy called with
// `args` in its order (party, from, to, mode, search text, search amount, document kind,
// instalments, tick filter, account choice), read as they arrive, the running balance as
// FillRepBill's. Database errors are raised (db::Error).
void FillPartyStatement(db::Connection& conn, db::MemTable& rep, const QVariantList& args, Currency start);

// The made columns of a statement's or ledger's table: the row number, the running
// balance's side and its size, and the debit and credit it moves by.
struct TRunningFields {
    QString rid, side, balance, bedeh, bestan;
};
// Reads the server's result of `sql` (its `values` bound) into `rep` (its fields made) as
// the rows arrive, without copying them: the result's columns are rep's fields in rep's
// order, named exactly as they, less the made ones rid, side and balance, which are put in
// here; rep's money fields (Numeric) become money values; the running balance starts at
// `start` (debit positive), its side as BalanceSide, its size positive. The views reload
// once. False when no result came (an error hook let it pass): the table stays empty.
// Database errors are raised (db::Error).
bool LoadRunningRows(db::Connection& conn, db::MemTable& rep, const QString& sql, const QVariantList& values, Currency start,
                     const TRunningFields& made);
// RepBill's made columns.
extern const TRunningFields kRepBillRunning;

// The statement's From and To dates checked before a run: each a real date, To not before
// From; a refusal shows its message and puts the focus on the date it is about.
bool StatementDatesOk(ui::SolarDateEdit* from, ui::SolarDateEdit* to);

// The brought forward into its four labels: debit, credit, the balance and its side ("بد",
// "بس", or 0 and "ندارد").
void ShowBroughtForward(const TAccStatement& s, QLabel* bedeh, QLabel* bestan, QLabel* balance, QLabel* side);
// Debit, credit and the absolute difference into three labels.
void ShowSums(Currency bedeh, Currency bestan, QLabel* lBedeh, QLabel* lBestan, QLabel* lBalance);
// The debit and credit of the rows given (their indexes in the table's view).
// (the fields named, by default the statement table's S_Bedeh and S_Bestan).
std::pair<Currency, Currency> SumStatementRows(const db::DataSet& rep, const QList<int>& viewRows,
                                             const QString& bedeh = QStringLiteral("S_Bedeh"),
                                             const QString& bestan = QStringLiteral("S_Bestan"));
