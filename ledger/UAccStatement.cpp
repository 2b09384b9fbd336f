/*
 * Fills in-memory tables with account and party statements, where the rows run in order and carry
 * a running balance, and provides the labels and checks that go with them. FillAccStatement builds
 * its table, reads the brought forward and period sums, then hands its query to LoadRunningRows;
 * FillPartyStatement sends another query down the same path into a table laid out beforehand.
 * LoadRunningRows matches server columns to table fields by position, so each SELECT list must
 * keep the order of the table it fills. FillRepBill computes the same balance row by row from a
 * dataset. Throughout, a balance is debit minus credit, stored as an unsigned amount with its side
 * in a separate text field.
 */
#include "ledger/UAccStatement.h"

#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemTable.h"
#include "platform/widgets/Boxes.h"

#include <QLabel>
#include <vector>

namespace {

// Accepts both forms an amount arrives in: a Currency held in the variant, or anything else by way
// of its text. Text that does not parse counts as zero, so one unreadable amount does not stop a
// sum.
Currency money(const QVariant& v)
{
    // The exact type is tested as well, because canConvert alone also accepts types that merely
    // have a conversion to Currency.
    if (v.canConvert<Currency>() && v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::Parse(v.toString()).value_or(Currency());
}

} // namespace

// The sign picks the side: above zero is debit, below zero is credit, and exactly zero gives "-".
// AgainstNature compares with these same two words, so they must change together.
QString BalanceSide(Currency balance)
{
    return balance > Currency() ? QStringLiteral("بد") : balance < Currency() ? QStringLiteral("بس") : QStringLiteral("-");
}

// True for a credit balance on status 0 or a debit balance on status 1. Every other status, and
// the "-" of a zero balance, gives false.
bool AgainstNature(const QString& side, int accStatus)
{
    return (side == u"بس" && accStatus == 0) || (side == u"بد" && accStatus == 1);
}

// Clearing the fields first lets the same table object be laid out again for another statement.
void CreateAccStatementTable(db::MemTable& rep)
{
    rep.ClearFields();
    // The order is binding: without RID, Tash and Mandeh, which are computed here, these fields
    // must follow the SELECT list in FillAccStatement one for one.
    for (auto [name, kind] : std::initializer_list<std::pair<const char*, db::FieldKind>>{
             {"RID", db::FieldKind::Integer}, {"M_Num", db::FieldKind::Integer}, {"NuMoney", db::FieldKind::String},
             {"ShDate", db::FieldKind::String}, {"Acc_Code", db::FieldKind::String}, {"Type", db::FieldKind::Boolean},
             {"S_Bedeh", db::FieldKind::Numeric}, {"S_Bestan", db::FieldKind::Numeric}, {"NOTE", db::FieldKind::String},
             {"Tash", db::FieldKind::String}, {"Mandeh", db::FieldKind::Numeric}, {"RecVerify", db::FieldKind::Boolean},
             {"SRecID", db::FieldKind::String}})
        rep.AddField(QString::fromLatin1(name), kind);
    rep.CreateTable();
}

// Starts the table afresh on each call and returns the sums beside it. The running balance
// continues from the brought forward, so the sums have to be read before the rows are loaded.
TAccStatement FillAccStatement(db::Connection& conn, db::MemTable& rep, const QString& acc, const QDate& from,
                               const QDate& to, TVerifyFilter filter, bool byEntryDate)
{
    CreateAccStatementTable(rep);
    TAccStatement s;
    // An invalid date leaves that end open, replaced by a wide fixed bound, so both server calls
    // always receive two real dates.
    const QDate f = from.isValid() ? from : QDate(1970, 1, 1);
    const QDate t = to.isValid() ? to : QDate(2050, 1, 1);
    const QString code = acc.trimmed();
    // Passed to the server as text: "1" for ticked, "0" for unticked, "2" for any other filter
    // value. The sums query does not take it, so the brought forward and period sums are the same
    // whichever filter is chosen.
    const QString verify = filter == TVerifyFilter::Ticked ? QStringLiteral("1")
                           : filter == TVerifyFilter::Unticked ? QStringLiteral("0") : QStringLiteral("2");
    // The sums are cast to text so that money() parses their decimal digits, whatever type the
    // driver would give a numeric.
    const auto sums = conn.Execute(QStringLiteral("SELECT Before_Bedeh::text, Before_Bestan::text, Bedeh::text, Bestan::text "
                                                  "FROM dbo.AccStatementSums($1, $2, $3, $4)"),
                                   {code, f, t, byEntryDate})
                          .rows;
    if (!sums.isEmpty()) {
        s.broughtBedeh = money(sums.first().at(0));
        s.broughtBestan = money(sums.first().at(1));
        s.periodBedeh = money(sums.first().at(2));
        s.periodBestan = money(sums.first().at(3));
    }
    // The server's rows become the table's as they were read; the running balance from
    // the brought forward rounded to the rial.
    LoadRunningRows(conn, rep,
                    QStringLiteral("SELECT M_Num AS \"M_Num\", CASE WHEN NuMoney = '' THEN '0' ELSE NuMoney END AS \"NuMoney\", "
                                   "ShDate AS \"ShDate\", Acc_Code AS \"Acc_Code\", Type AS \"Type\", Bedeh AS \"S_Bedeh\", "
                                   "Bestan AS \"S_Bestan\", Note AS \"NOTE\", RecVerify AS \"RecVerify\", SRecID AS \"SRecID\" "
                                   "FROM dbo.usp_RepSpecialAccCode($1, $2, $3, $4, $5)"),
                    {code, f, t, verify, byEntryDate}, (s.broughtBedeh - s.broughtBestan).RoundedToRial(),
                    {QStringLiteral("RID"), QStringLiteral("Tash"), QStringLiteral("Mandeh"), QStringLiteral("S_Bedeh"),
                     QStringLiteral("S_Bestan")});
    // Leaves the cursor on the last row, whose balance is the closing one.
    if (!rep.IsEmpty())
        rep.Last();
    return s;
}

// Shows the difference without a sign and names its side: debit 500 against credit 800 shows 300
// with "بس". Equal sums show 0 and a word for "none", unlike the "-" of BalanceSide.
void ShowBroughtForward(const TAccStatement& s, QLabel* bedeh, QLabel* bestan, QLabel* balance, QLabel* side)
{
    bedeh->setText(CurrToGroupedStr(s.broughtBedeh));
    bestan->setText(CurrToGroupedStr(s.broughtBestan));
    if (s.broughtBedeh > s.broughtBestan) {
        balance->setText(CurrToGroupedStr(s.broughtBedeh - s.broughtBestan));
        side->setText(QStringLiteral("بد"));
    } else if (s.broughtBestan > s.broughtBedeh) {
        balance->setText(CurrToGroupedStr(s.broughtBestan - s.broughtBedeh));
        side->setText(QStringLiteral("بس"));
    } else {
        balance->setText(QStringLiteral("0"));
        side->setText(QStringLiteral("ندارد"));
    }
}

// The balance is the plain distance between the two sums; no label here tells which side is
// larger.
void ShowSums(Currency bedeh, Currency bestan, QLabel* lBedeh, QLabel* lBestan, QLabel* lBalance)
{
    lBedeh->setText(CurrToGroupedStr(bedeh));
    lBestan->setText(CurrToGroupedStr(bestan));
    lBalance->setText(CurrToGroupedStr(bedeh > bestan ? bedeh - bestan : bestan - bedeh));
}

// Adds up the given rows by their position in the view, not by record number. Positions outside
// the view are skipped, a position listed twice is counted twice, and an empty list gives two
// zeros.
std::pair<Currency, Currency> SumStatementRows(const db::DataSet& rep, const QList<int>& viewRows, const QString& bedeh,
                                             const QString& bestan)
{
    const int bi = rep.FieldByName(bedeh).Index();
    const int ci = rep.FieldByName(bestan).Index();
    Currency bed, bes;
    for (int r : viewRows) {
        if (r < 0 || r >= rep.ViewRowCount())
            continue;
        bed = bed + money(rep.ViewValue(r, bi));
        bes = bes + money(rep.ViewValue(r, ci));
    }
    return {bed, bes};
}

// Expects ten values in args, in the order of the casts, and a table that already has the
// CreateRepBill layout. ORDER BY RowID matters because each balance builds on the row before it.
void FillPartyStatement(db::Connection& conn, db::MemTable& rep, const QVariantList& args, Currency start)
{
    LoadRunningRows(conn, rep,
                    QStringLiteral("SELECT M_Num AS \"M_Num\", S_Date AS \"ShDate\", Type AS \"Type\", Bedeh AS \"Bedeh\", "
                                   "Bestan AS \"Bestan\", Note AS \"NOTE\", NuBFO AS \"NuBFO\", NuBKH AS \"NuBKH\", "
                                   "NuFO AS \"NuFO\", NuKH AS \"NuKH\", Nucsc AS \"Nucsc\", NuMoney AS \"NuMoney\", "
                                   "NuFoS AS \"NuFoS\", NuKhS AS \"NuKhS\", NuRavudu AS \"NuRavudu\", RefNu AS \"RefNu\", "
                                   "RefNote AS \"RefNote\", RefShDate AS \"RefShDate\", SRecID AS \"SRecID\", "
                                   "RecVerify AS \"RecVerify\" "
                                   "FROM dbo.rep_bill_Guy(CAST($1 AS text), CAST($2 AS timestamp), CAST($3 AS timestamp), "
                                   "CAST($4 AS integer), CAST($5 AS text), CAST($6 AS numeric), CAST($7 AS integer), "
                                   "CAST($8 AS integer), CAST($9 AS text), CAST($10 AS text)) ORDER BY RowID"),
                    args, start, kRepBillRunning);
}

const TRunningFields kRepBillRunning{QStringLiteral("RID"), QStringLiteral("Tashkis"), QStringLiteral("Mandeh"),
                                     QStringLiteral("Bedeh"), QStringLiteral("Bestan")};

// Runs the query into a column store, inserts the computed columns, turns amounts into Currency
// and loads the whole store at once. False means that the column count did not fit, and rep is
// then left as it was.
bool LoadRunningRows(db::Connection& conn, db::MemTable& rep, const QString& sql, const QVariantList& values, Currency start,
                     const TRunningFields& made)
{
    db::RowStore rows;
    db::RunOptions into;
    into.into = &rows;
    conn.Run(sql, values, into);
    // The table's fields, by position: the server's columns and the made ones.
    struct Slot {
        QString name;
        db::FieldKind kind;
        bool made;
    };
    std::vector<Slot> cols;
    int served = 0;
    for (int i = 0; i < rep.FieldCount(); ++i) {
        const db::Field& f = rep.Fields(i);
        const bool m = f.FieldName() == made.rid || f.FieldName() == made.side || f.FieldName() == made.balance;
        cols.push_back({f.FieldName(), f.Kind(), m});
        served += m ? 0 : 1;
    }
    if (rows.ColumnCount() != served)
        return false;   // no result came (an error hook let it pass)
    const qsizetype n = rows.RowCount();
    // Both start as zeros, one per row, so a table lacking one of the two named money fields still
    // gets a balance, with that side counted as nothing.
    std::vector<Currency> bed(static_cast<size_t>(n)), bes(static_cast<size_t>(n));
    int ri = -1, si = -1, bi = -1;
    // Goes left to right because each made column is inserted at its final index: once position i
    // is reached, everything before it is in place and server column i belongs to field i.
    for (int i = 0; i < int(cols.size()); ++i) {
        const Slot& f = cols[size_t(i)];
        if (f.made) {
            rows.InsertColumn(i, f.name, f.kind);
            (f.name == made.rid ? ri : f.name == made.side ? si : bi) = i;
            continue;
        }
        Q_ASSERT(rows.ColumnName(i) == f.name);
        if (f.kind != db::FieldKind::Numeric)
            continue;
        // A money column: its amounts as money values, in a column of their own.
        std::vector<Currency> v(static_cast<size_t>(n));
        // Takes the amount directly where the store can give it, otherwise through money(), which
        // makes an unreadable one zero.
        for (qsizetype r = 0; r < n; ++r)
            if (!rows.CurrencyAt(r, i, &v[size_t(r)]))
                v[size_t(r)] = money(rows.Value(r, i));
        // Removed and inserted at the same index, so the positions of the columns after it stay
        // valid.
        rows.RemoveColumn(i);
        rows.InsertColumn(i, f.name, db::FieldKind::Numeric);
        for (qsizetype r = 0; r < n; ++r)
            rows.SetValue(r, i, QVariant::fromValue(v[size_t(r)]));
        // Moved out only after the amounts are written to the column above, since v is empty
        // afterwards.
        if (f.name == made.bedeh)
            bed = std::move(v);
        else if (f.name == made.bestan)
            bes = std::move(v);
    }
    // With a start of 100, a debit of 50 gives 150 "بد"; a credit of 200 next gives -50, stored as
    // 50 "بس". The signed value is carried on to the next row, the unsigned one is only what the
    // table keeps.
    Currency balance = start;
    for (qsizetype r = 0; r < n; ++r) {
        balance = balance + bed[size_t(r)] - bes[size_t(r)];
        if (ri >= 0)
            rows.SetValue(r, ri, int(r + 1));
        if (si >= 0)
            rows.SetValue(r, si, BalanceSide(balance));
        if (bi >= 0)
            rows.SetValue(r, bi, QVariant::fromValue(balance < Currency() ? Currency() - balance : balance));
    }
    rep.LoadRows(std::move(rows));
    return true;
}

// Checks the start date, then the end date, then their order, and stops at the first failure with
// a message and the focus in the box to correct. Equal dates pass, giving a one-day statement.
bool StatementDatesOk(ui::SolarDateEdit* from, ui::SolarDateEdit* to)
{
    const QString f = from->Date().trimmed(), t = to->Date().trimmed();
    if (!IsValidFarsiDate(f)) {
        ShowMsg(QStringLiteral("تاريخ شروع را درست وارد کنيد"));
        from->setFocus();
        return false;
    }
    if (!IsValidFarsiDate(t)) {
        ShowMsg(QStringLiteral("تاريخ نهايي را درست وارد کنيد"));
        to->setFocus();
        return false;
    }
    if (WholeFarsiDate(t) < WholeFarsiDate(f)) {
        ShowMsg(QStringLiteral("تاريخ انتهاي گزارش از تاريخ ابتداي گزارش بيشتر است و اين باعث گزارش اشتباه مي گردد"));
        from->setFocus();
        return false;
    }
    return true;
}

// Field order serves two users: FillPartyStatement's SELECT list, without RID, Tashkis and Mandeh,
// and the positional values FillRepBill appends. A field added or moved here must be moved in
// both.
void CreateRepBill(db::MemTable& rep)
{
    rep.ClearFields();
    for (auto [name, k] : std::initializer_list<std::pair<const char*, db::FieldKind>>{
             {"RID", db::FieldKind::Integer},       {"M_Num", db::FieldKind::Integer},   {"ShDate", db::FieldKind::String},
             {"Type", db::FieldKind::Boolean},      {"Bedeh", db::FieldKind::Numeric},   {"Bestan", db::FieldKind::Numeric},
             {"NOTE", db::FieldKind::String},       {"Tashkis", db::FieldKind::String},  {"NuBFO", db::FieldKind::Integer},
             {"NuBKH", db::FieldKind::Integer},     {"NuFO", db::FieldKind::Integer},    {"NuKH", db::FieldKind::Integer},
             {"Nucsc", db::FieldKind::Integer},     {"NuMoney", db::FieldKind::Integer}, {"NuFoS", db::FieldKind::Integer},
             {"NuKhS", db::FieldKind::Integer},     {"NuRavudu", db::FieldKind::Integer}, {"Mandeh", db::FieldKind::Numeric},
             {"RefNu", db::FieldKind::String},      {"RefNote", db::FieldKind::String},  {"RefShDate", db::FieldKind::String},
             {"SRecID", db::FieldKind::String},     {"RecVerify", db::FieldKind::Boolean}})
        rep.AddField(QString::fromLatin1(name), k);
    rep.CreateTable();
}

// Appends to what rep already holds: row numbers go on from its record count, but the balance
// begins at start, so a caller adding to a filled table must pass the balance reached so far.
void FillRepBill(db::MemTable& rep, db::DataSet& rows, Currency start)
{
    // The f[...] indexes below are positions in this list, for example 3 and 4 for the debit and
    // credit amounts. Inserting a name in the middle shifts all those after it.
    static const char* const copied[] = {"M_Num", "S_Date", "Type", "Bedeh", "Bestan", "Note", "NuBFO", "NuBKH",
                                         "NuFO", "NuKH", "Nucsc", "NuMoney", "NuFoS", "NuKhS", "NuRavudu",
                                         "RefNu", "RefNote", "RefShDate", "SRecID", "RecVerify"};
    QList<const db::Field*> f;
    for (const char* n : copied)
        f << &rows.FieldByName(QString::fromLatin1(n));
    Currency b = start;
    int rid = rep.RecordCount();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const Currency bed = f[3]->AsCurrency(), bes = f[4]->AsCurrency();
        b = b + bed - bes;
        rep.AppendRecord({++rid, f[0]->AsInteger(), f[1]->AsString(), f[2]->AsBoolean(), QVariant::fromValue(bed),
                          QVariant::fromValue(bes), f[5]->AsString(), BalanceSide(b), f[6]->AsInteger(), f[7]->AsInteger(),
                          f[8]->AsInteger(), f[9]->AsInteger(), f[10]->AsInteger(), f[11]->AsInteger(), f[12]->AsInteger(),
                          f[13]->AsInteger(), f[14]->AsInteger(), QVariant::fromValue(b < Currency() ? -b : b),
                          f[15]->AsString(), f[16]->AsString(), f[17]->AsString(), f[18]->AsString(), f[19]->AsBoolean()});
    }
}
