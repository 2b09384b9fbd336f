#include "ledger/UAccStatement.h"

#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemTable.h"
#include "platform/widgets/Boxes.h"

#include <QLabel>

namespace {

Currency money(const QVariant& v)
{
    if (v.canConvert<Currency>() && v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::Parse(v.toString()).value_or(Currency());
}

} // namespace

QString BalanceSide(Currency balance)
{
    return balance > Currency() ? QStringLiteral("بد") : balance < Currency() ? QStringLiteral("بس") : QStringLiteral("-");
}

bool AgainstNature(const QString& side, int accStatus)
{
    return (side == u"بس" && accStatus == 0) || (side == u"بد" && accStatus == 1);
}

void CreateAccStatementTable(db::MemTable& rep)
{
    rep.ClearFields();
    for (auto [name, kind] : std::initializer_list<std::pair<const char*, db::FieldKind>>{
             {"RID", db::FieldKind::Integer}, {"M_Num", db::FieldKind::Integer}, {"NuMoney", db::FieldKind::String},
             {"ShDate", db::FieldKind::String}, {"Acc_Code", db::FieldKind::String}, {"Type", db::FieldKind::Boolean},
             {"S_Bedeh", db::FieldKind::Numeric}, {"S_Bestan", db::FieldKind::Numeric}, {"NOTE", db::FieldKind::String},
             {"Tash", db::FieldKind::String}, {"Mandeh", db::FieldKind::Numeric}, {"RecVerify", db::FieldKind::Boolean},
             {"SRecID", db::FieldKind::String}})
        rep.AddField(QString::fromLatin1(name), kind);
    rep.CreateTable();
}

TAccStatement FillAccStatement(db::Connection& conn, db::MemTable& rep, const QString& acc, const QDate& from,
                               const QDate& to, TVerifyFilter filter, bool byEntryDate)
{
    CreateAccStatementTable(rep);
    TAccStatement s;
    const QDate f = from.isValid() ? from : QDate(1970, 1, 1);
    const QDate t = to.isValid() ? to : QDate(2050, 1, 1);
    const QString code = acc.trimmed();
    const QString verify = filter == TVerifyFilter::Ticked ? QStringLiteral("1")
                           : filter == TVerifyFilter::Unticked ? QStringLiteral("0") : QStringLiteral("2");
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
    // The server's rows become the table's as they were read (the texts, numbers and ticks
    // in their own columns): only the amounts, the row number and the running balance are
    // made here, in columns of their own put in the table's order.
    db::RowStore rows;
    db::RunOptions into;
    into.into = &rows;
    conn.Run(QStringLiteral("SELECT M_Num AS \"M_Num\", CASE WHEN NuMoney = '' THEN '0' ELSE NuMoney END AS \"NuMoney\", "
                            "ShDate AS \"ShDate\", Acc_Code AS \"Acc_Code\", Type AS \"Type\", Bedeh, Bestan, Note AS \"NOTE\", "
                            "RecVerify AS \"RecVerify\", SRecID AS \"SRecID\" "
                            "FROM dbo.usp_RepSpecialAccCode($1, $2, $3, $4, $5)"),
             {code, f, t, verify, byEntryDate}, into);
    enum { wBedeh = 5, wBestan = 6, wColumns = 10 };
    if (rows.ColumnCount() != wColumns)
        return s;   // no result came (an error hook let it pass): the table stays empty
    const qsizetype n = rows.RowCount();
    std::vector<Currency> bed(static_cast<size_t>(n)), bes(static_cast<size_t>(n));
    for (qsizetype r = 0; r < n; ++r) {
        if (!rows.CurrencyAt(r, wBedeh, &bed[size_t(r)]))
            bed[size_t(r)] = money(rows.Value(r, wBedeh));
        if (!rows.CurrencyAt(r, wBestan, &bes[size_t(r)]))
            bes[size_t(r)] = money(rows.Value(r, wBestan));
    }
    rows.RemoveColumn(wBestan);
    rows.RemoveColumn(wBedeh);
    // RID, M_Num, NuMoney, ShDate, Acc_Code, Type, S_Bedeh, S_Bestan, NOTE, Tash, Mandeh,
    // RecVerify, SRecID.
    rows.InsertColumn(0, QStringLiteral("RID"), db::FieldKind::Integer);
    rows.InsertColumn(6, QStringLiteral("S_Bedeh"), db::FieldKind::Numeric);
    rows.InsertColumn(7, QStringLiteral("S_Bestan"), db::FieldKind::Numeric);
    rows.InsertColumn(9, QStringLiteral("Tash"), db::FieldKind::String);
    rows.InsertColumn(10, QStringLiteral("Mandeh"), db::FieldKind::Numeric);
    // The running balance, debit positive, from the brought forward rounded to the rial.
    Currency balance = (s.broughtBedeh - s.broughtBestan).RoundedToRial();
    for (qsizetype r = 0; r < n; ++r) {
        balance = balance + bed[size_t(r)] - bes[size_t(r)];
        rows.SetValue(r, 0, int(r + 1));
        rows.SetValue(r, 6, QVariant::fromValue(bed[size_t(r)]));
        rows.SetValue(r, 7, QVariant::fromValue(bes[size_t(r)]));
        rows.SetValue(r, 9, BalanceSide(balance));
        rows.SetValue(r, 10, QVariant::fromValue(balance < Currency() ? Currency() - balance : balance));
    }
    rep.LoadRows(std::move(rows));
    if (!rep.IsEmpty())
        rep.Last();
    return s;
}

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

void ShowSums(Currency bedeh, Currency bestan, QLabel* lBedeh, QLabel* lBestan, QLabel* lBalance)
{
    lBedeh->setText(CurrToGroupedStr(bedeh));
    lBestan->setText(CurrToGroupedStr(bestan));
    lBalance->setText(CurrToGroupedStr(bedeh > bestan ? bedeh - bestan : bestan - bedeh));
}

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

void FillRepBill(db::MemTable& rep, db::DataSet& rows, Currency start)
{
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
