// The totals the articles keep, against a recomputation over the articles
// (dbo._CheckLedgerTotals): bulk inserts, updates that change amounts, sides, accounts and
// vouchers, and deletes, in the full form and in the light form followed by the switch back;
// the month totals and the period reader over them against the lines; postings from several
// sessions at once; and the guard that keeps a final voucher's articles as they are.

#include "ledger/tests/LedgerFixture.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <iterator>
#include <memory>
#include <thread>

using namespace qxtest;

class TstVoucherTotals : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }

    // Twenty open vouchers nine days apart (six Solar months), and forty detail accounts
    // under the banks' heading (10010002) and forty under the payables' (30010001).
    void fixture()
    {
        EmptyVoucherStore(co());
        co().ExecSQL(QStringLiteral(
            "INSERT INTO dbo.HeadS (M_Num, User_Date) SELECT n, '2024-04-01'::timestamp + n * interval '9 days' "
            "  FROM generate_series(1, 20) n;"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) SELECT '10010002' || lpad(n::text, 5, '0'), 'بانک ' || n "
            "  FROM generate_series(1, 40) n ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) SELECT '30010001' || lpad(n::text, 5, '0'), 'بستانکار ' || n "
            "  FROM generate_series(1, 40) n ON CONFLICT DO NOTHING;"));
    }
    // Five thousand articles in one statement, debit and credit in turn, over the vouchers
    // and accounts of the fixture.
    void bulkInsert()
    {
        co().ExecSQL(QStringLiteral(
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) "
            "SELECT h.A_Num, CASE WHEN n % 2 = 0 THEN '10010002' ELSE '30010001' END || lpad((n % 40 + 1)::text, 5, '0'), "
            "       n % 2 = 1, CASE WHEN n % 2 = 0 THEN n % 97 + 1 ELSE 0 END, CASE WHEN n % 2 = 1 THEN n % 89 + 1 ELSE 0 END, "
            "       'ردیف ' || n "
            "FROM generate_series(1, 5000) n JOIN dbo.HeadS h ON h.M_Num = n % 20 + 1"));
    }
    // The statements a change of the articles is made of, each on many rows at once.
    const QStringList changes = {
        // amounts
        QStringLiteral("UPDATE dbo.Sanad SET BEDEH = BEDEH + 7.5 WHERE NOT Type AND ID % 3 = 0"),
        // an article to another account (a leaf of another heading)
        QStringLiteral("UPDATE dbo.Sanad SET Acc_Code = '30010001' || right(Acc_Code, 5) WHERE NOT Type AND ID % 5 = 0"),
        // an article to another voucher
        QStringLiteral("UPDATE dbo.Sanad s SET Num = (SELECT h.A_Num FROM dbo.HeadS h WHERE h.M_Num = 1) WHERE s.ID % 7 = 0"),
        // account, voucher, side and amount together
        QStringLiteral("UPDATE dbo.Sanad s SET Acc_Code = '10010002' || right(Acc_Code, 5), Type = NOT Type, BEDEH = BESTAN, "
                       "BESTAN = BEDEH, Num = (SELECT h.A_Num FROM dbo.HeadS h WHERE h.M_Num = 20) WHERE s.ID % 11 = 0"),
        // a description only
        QStringLiteral("UPDATE dbo.Sanad SET NOTE = 'شرح تازه' WHERE ID % 2 = 0"),
        QStringLiteral("DELETE FROM dbo.Sanad WHERE ID % 4 = 1"),
    };
    // The kept totals that differ, by kind.
    QString offKinds()
    {
        return text(QStringLiteral("SELECT coalesce(string_agg(DISTINCT Kind, ','), '') FROM dbo._CheckLedgerTotals()"));
    }

private slots:
    void initTestCase() { w = std::make_unique<CompanyWorld>(QStringLiteral("vtotals")); }
    void cleanupTestCase() { w.reset(); }

    void fullFormKeepsEveryTotal()
    {
        fixture();
        bulkInsert();
        QCOMPARE(LedgerTotalsOff(co()), QString());
        // The headings keep none of their own; their turnover is rolled up when read.
        QCOMPARE(text(QStringLiteral("SELECT (SELECT Bedeh FROM dbo._AccTurnover(ARRAY['1'])) = "
                                     "(SELECT sum(BEDEH) FROM dbo.Sanad WHERE Acc_Code LIKE '1%')")),
                 QStringLiteral("true"));
        QCOMPARE(text(QStringLiteral("SELECT Bedeh || '/' || Bestan FROM dbo.Accounting_Code WHERE Acc_Code = '1'")),
                 QStringLiteral("0.0000/0.0000"));
        QCOMPARE(text(QStringLiteral("SELECT (SELECT Bestan FROM dbo.V_Koll WHERE Acc_Code = '3001') = "
                                     "(SELECT sum(BESTAN) FROM dbo.Sanad WHERE Acc_Code LIKE '3001%')")),
                 QStringLiteral("true"));
        for (const QString& sql : changes) {
            co().ExecSQL(sql);
            QVERIFY2(LedgerTotalsOff(co()).isEmpty(), qPrintable(sql + QStringLiteral(": ") + LedgerTotalsOff(co()).left(300)));
        }
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.Sanad"));
        QCOMPARE(LedgerTotalsOff(co()), QString());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Bedeh <> 0 OR Bestan <> 0")), QStringLiteral("0"));
    }

    // The light form keeps the vouchers' totals only; going back to the full form rebuilds
    // the turnovers, in the same transaction, whatever happened meanwhile.
    void lightFormThenBackToFull()
    {
        fixture();
        co().ExecSQL(QStringLiteral("SELECT dbo._SetVoucherTriggers(false)"));
        bulkInsert();
        for (const QString& sql : changes)
            co().ExecSQL(sql);
        QCOMPARE(offKinds(), QStringLiteral("Acc_DayTotals,Acc_JournalRows,Acc_MonthTotals,Acc_YearMonths,Accounting_Code"));
        {
            db::Transaction t(co());
            co().ExecSQL(QStringLiteral("SELECT dbo._SetVoucherTriggers(true)"));
            QCOMPARE(LedgerTotalsOff(co()), QString());
            t.Commit();
        }
        QCOMPARE(text(QStringLiteral("SELECT Light FROM dbo.VoucherTriggerForm")), QStringLiteral("false"));
        for (const QString& sql : changes) {
            co().ExecSQL(sql);
            QVERIFY2(LedgerTotalsOff(co()).isEmpty(), qPrintable(sql));
        }
        // A rebuild of right totals changes nothing; of wrong ones, puts them right.
        QCOMPARE(co().ExecScalar(QStringLiteral("SELECT dbo._RebuildLedgerTotals()")).toInt(), 0);
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET T_BEDEH = 1 WHERE M_Num = 3;"
                                    "UPDATE dbo.Accounting_Code SET Bestan = 2 WHERE Acc_Code IN ('3', '3001')"));
        QCOMPARE(co().ExecScalar(QStringLiteral("SELECT dbo._RebuildLedgerTotals()")).toInt(), 3);
        QCOMPARE(LedgerTotalsOff(co()), QString());
    }

    // The check finds a total forged on a heading (which keeps none of its own) and a
    // month row that differs from its lines; the rebuild puts both right.
    void checksFindForgedTotals()
    {
        fixture();
        bulkInsert();
        QCOMPARE(LedgerTotalsOff(co()), QString());
        co().ExecSQL(QStringLiteral("UPDATE dbo.Accounting_Code SET Bedeh = 5 WHERE Acc_Code = '1001'"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Kind || ' ' || Code, ',') FROM dbo._CheckLedgerTotals()")),
                 QStringLiteral("Accounting_Code 1001"));
        co().ExecSQL(QStringLiteral("UPDATE dbo.Accounting_Code SET Bedeh = 0 WHERE Acc_Code = '1001';"
                                    "UPDATE dbo.Acc_MonthTotals SET Bestan = Bestan + 1 "
                                    "WHERE ctid = (SELECT ctid FROM dbo.Acc_MonthTotals WHERE Bestan > 0 LIMIT 1)"));
        QCOMPARE(offKinds(), QStringLiteral("Acc_MonthTotals"));
        QCOMPARE(co().ExecScalar(QStringLiteral("SELECT dbo._RebuildLedgerTotals()")).toInt(), 1);
        QCOMPARE(LedgerTotalsOff(co()), QString());
        // A day row forged, one taken away and one that no line gives: the month rows stay
        // right, the rebuild puts the three day rows right (and no month row from them).
        co().ExecSQL(QStringLiteral(
            "UPDATE dbo.Acc_DayTotals SET Bedeh = Bedeh + 1 WHERE ctid = (SELECT ctid FROM dbo.Acc_DayTotals WHERE Bedeh > 0 LIMIT 1);"
            "DELETE FROM dbo.Acc_DayTotals WHERE ctid = (SELECT ctid FROM dbo.Acc_DayTotals WHERE Bestan > 0 LIMIT 1 OFFSET 1);"
            "INSERT INTO dbo.Acc_DayTotals (S_Type, Day, Acc_Code, State, Bedeh) VALUES (1, '2024-06-01', '1001000200001', 'N', 9)"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) || ' ' || string_agg(DISTINCT Kind, ',') FROM dbo._CheckLedgerTotals()")),
                 QStringLiteral("3 Acc_DayTotals"));
        QCOMPARE(co().ExecScalar(QStringLiteral("SELECT dbo._RebuildLedgerTotals()")).toInt(), 3);
        QCOMPARE(LedgerTotalsOff(co()), QString());
        // The general level's journal rows: a forged amount, a forged description, a row
        // taken away and one that no line gives; the rebuild puts the four right.
        co().ExecSQL(QStringLiteral(
            // three rows by their keys' order (a row changed moves in the table: picked by
            // its place, the delete could take the row whose description was forged)
            "UPDATE dbo.Acc_JournalRows SET Bedeh = Bedeh + 1 WHERE ctid = (SELECT ctid FROM dbo.Acc_JournalRows "
            "  ORDER BY S_Type, Num, Type, Acc_Code LIMIT 1 OFFSET 1);"
            "UPDATE dbo.Acc_JournalRows SET Note = 'جعلی' WHERE ctid = (SELECT ctid FROM dbo.Acc_JournalRows "
            "  ORDER BY S_Type, Num, Type, Acc_Code LIMIT 1 OFFSET 2);"
            "DELETE FROM dbo.Acc_JournalRows WHERE ctid = (SELECT ctid FROM dbo.Acc_JournalRows "
            "  ORDER BY S_Type, Num, Type, Acc_Code LIMIT 1 OFFSET 3);"
            "INSERT INTO dbo.Acc_JournalRows (S_Type, Num, Type, Acc_Code, Bedeh) "
            "SELECT 1, min(A_Num), true, '9999', 0 FROM dbo.HeadS"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) || ' ' || count(*) FILTER (WHERE Code LIKE '% note') "
                                     "FROM dbo._CheckLedgerTotals() WHERE Kind = 'Acc_JournalRows'")),
                 QStringLiteral("4 1"));
        QCOMPARE(co().ExecScalar(QStringLiteral("SELECT dbo._RebuildLedgerTotals()")).toInt(), 4);
        QCOMPARE(LedgerTotalsOff(co()), QString());
        // The year rows beside the month rows: a month forged on one (its running totals
        // follow it by the table's trigger) and a running total forged on another with the
        // trigger off; the check names the month and the row, the rebuild puts both right.
        QVERIFY(co().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Acc_YearMonths")).toInt() >= 2);
        co().ExecSQL(QStringLiteral(
            "UPDATE dbo.Acc_YearMonths SET D05 = D05 + 7 WHERE ctid = (SELECT ctid FROM dbo.Acc_YearMonths "
            "  ORDER BY Acc_Code, Year_Start LIMIT 1);"
            "ALTER TABLE dbo.Acc_YearMonths DISABLE TRIGGER TB_AccYearMonths;"
            "UPDATE dbo.Acc_YearMonths SET CT07 = CT07 + 1 WHERE ctid = (SELECT ctid FROM dbo.Acc_YearMonths "
            "  ORDER BY Acc_Code, Year_Start LIMIT 1 OFFSET 1);"
            "ALTER TABLE dbo.Acc_YearMonths ENABLE TRIGGER TB_AccYearMonths"));
        QCOMPARE(text(QStringLiteral(
                     "SELECT string_agg(Kind || ' ' || coalesce(nullif(split_part(Code, ' ', 3), ''), '-') || ' ' "
                     "                  || (Kept_Bedeh - Real_Bedeh)::integer || ' ' || (Kept_Bestan - Real_Bestan)::integer, "
                     "                  ',' ORDER BY Kind) FROM dbo._CheckLedgerTotals()")),
                 QStringLiteral("Acc_YearMonths 5 7 0,Acc_YearMonths running - 0 0"));
        QCOMPARE(co().ExecScalar(QStringLiteral("SELECT dbo._RebuildLedgerTotals()")).toInt(), 2);
        QCOMPARE(LedgerTotalsOff(co()), QString());
        QCOMPARE(co().ExecScalar(QStringLiteral("SELECT dbo._RebuildLedgerTotals()")).toInt(), 0);
    }

    // The period reader (dbo._AccPeriodTotals: whole months from the month totals, the
    // part-months from the day totals, a selection of vouchers from their lines; every one from
    // the lines in the light form) equals the sums of
    // the lines, in both voucher sets, for every report mode, with and without the closing
    // vouchers (which always count before the period), over whole months and part-months,
    // for every voucher and for a selection: after a bulk load in the light form and the
    // switch back, after vouchers move to another month, are made final or unbalanced and
    // after one is deleted; and the current trial balance with and without the closing
    // vouchers equals its lines.
    void periodTotalsEqualTheirLines()
    {
        fixture();
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS2 SET Fiexd = false; DELETE FROM dbo.Sanad2; DELETE FROM dbo.HeadS2;"
                                    "DELETE FROM dbo.Acc_MonthTotals;"
                                    "SELECT dbo._SetVoucherTriggers(false)"));
        bulkInsert();
        co().ExecSQL(QStringLiteral(
            // the second set: the same vouchers and lines, loaded in the light form too
            "INSERT INTO dbo.HeadS2 (A_Num, M_Num, User_Date) SELECT M_Num, M_Num, User_Date FROM dbo.HeadS;"
            "INSERT INTO dbo.Sanad2 (Num, Acc_Code, Type, BEDEH, BESTAN) "
            "SELECT h.M_Num, s.Acc_Code, s.Type, s.BEDEH, s.BESTAN FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num;"));
        const QString accounts = QStringLiteral("ARRAY['1', '1001', '10010002', '3001', '30010001', '1001000200001', '3001000100007']");
        // The sums of the lines, rolled up by prefix, against the reader's, as one text each.
        auto compare = [&](int set, const QString& from, const QString& to, int mode, bool close, const QString& nums) {
            const QString f = from.isEmpty() ? QStringLiteral("NULL") : u'\'' + from + u'\'';
            const QString t = to.isEmpty() ? QStringLiteral("NULL") : u'\'' + to + u'\'';
            const QString two = set == 2 ? QStringLiteral("2") : QString();
            const QString cond = QStringLiteral(
                "dbo._VoucherState(h.Fiexd, h.Balance) = ANY (CASE %1 WHEN 1 THEN '{F}' WHEN 2 THEN '{F,B}' ELSE '{F,B,N}' END::text[]) "
                "AND (%2::integer[] IS NULL OR h.A_Num = ANY (%2::integer[]))")
                                     .arg(mode)
                                     .arg(nums);
            const QString open = QStringLiteral("(%1 OR %2 = 2 OR NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher v "
                                                "WHERE v.A_Num = h.A_Num AND v.S_Type = 'CloseAcc'))")
                                     .arg(close ? u"true" : u"false")
                                     .arg(set);
            const QString within = QStringLiteral("(%1::timestamp IS NULL OR h.User_Date >= %1::date) "
                                                  "AND (%2::timestamp IS NULL OR h.User_Date < %2::date + 1) AND %3")
                                       .arg(f, t, open);
            const QString lines = QStringLiteral(
                "SELECT a.code, "
                "  coalesce(sum(s.BEDEH) FILTER (WHERE %1::timestamp IS NOT NULL AND h.User_Date < %1::date), 0) AS bd, "
                "  coalesce(sum(s.BESTAN) FILTER (WHERE %1::timestamp IS NOT NULL AND h.User_Date < %1::date), 0) AS bc, "
                "  coalesce(sum(s.BEDEH) FILTER (WHERE %2), 0) AS d, coalesce(sum(s.BESTAN) FILTER (WHERE %2), 0) AS c "
                "FROM unnest(%3) a(code) JOIN dbo.Sanad%5 s ON s.Acc_Code LIKE a.code || '%' JOIN dbo.HeadS%5 h ON h.A_Num = s.Num "
                "WHERE %4 GROUP BY a.code")
                                      .arg(f, within, accounts, cond, two);
            const QString want = text(QStringLiteral("SELECT string_agg(code || ' ' || bd::numeric(19,4) || '/' || bc::numeric(19,4) || ' ' "
                                                     "|| d::numeric(19,4) || '/' || c::numeric(19,4), '; ' "
                                                     "ORDER BY code) FROM (%1) x WHERE bd <> 0 OR bc <> 0 OR d <> 0 OR c <> 0")
                                          .arg(lines));
            const QString got = text(QStringLiteral("SELECT string_agg(Acc_Code || ' ' || Before_Bedeh::numeric(19,4) || '/' || Before_Bestan::numeric(19,4) "
                                                    "|| ' ' || Bedeh::numeric(19,4) || '/' || Bestan::numeric(19,4), '; ' ORDER BY Acc_Code) "
                                                    "FROM dbo._AccPeriodTotals(%6, %1, %2, %3, %4, %5, %7::integer[]) "
                                                    "WHERE Before_Bedeh <> 0 OR Before_Bestan <> 0 OR Bedeh <> 0 OR Bestan <> 0")
                                         .arg(accounts, f, t)
                                         .arg(mode)
                                         .arg(close ? u"true" : u"false")
                                         .arg(set)
                                         .arg(nums));
            return got == want ? QString()
                               : QStringLiteral("set %1 %2..%3 mode %4 close %5 nums %6: %7 <> %8")
                                     .arg(set)
                                     .arg(from, to)
                                     .arg(mode)
                                     .arg(close)
                                     .arg(nums, got, want);
        };
        const QStringList periods[] = {
            {QString(), QString()}, {QStringLiteral("2024-05-21"), QStringLiteral("2024-07-22")},   // whole months 1403/03..04
            {QStringLiteral("2024-05-03"), QStringLiteral("2024-08-10")}, {QStringLiteral("2024-06-01"), QStringLiteral("2024-06-15")},
            {QString(), QStringLiteral("2024-06-10")}, {QStringLiteral("2024-06-10"), QString()},
            {QStringLiteral("2024-04-10"), QStringLiteral("2024-04-10")}, {QStringLiteral("2024-08-01"), QStringLiteral("2024-07-01")},
            // across the Solar year's start, at either end
            {QStringLiteral("2024-03-01"), QStringLiteral("2024-05-25")}, {QStringLiteral("2025-02-25"), QStringLiteral("2025-04-15")},
            // from the day a voucher is moved to within its month (1403/02/27), the rest of
            // that month shorter (its days read), and one ending a day before it
            {QStringLiteral("2024-05-17"), QStringLiteral("2024-06-30")}, {QStringLiteral("2024-04-22"), QStringLiteral("2024-05-16")},
            // the closing voucher (1403/04/28) on a day read off the period (the end's rest
            // shorter) and on one read within it (a period inside its month)
            {QStringLiteral("2024-06-15"), QStringLiteral("2024-07-15")}, {QStringLiteral("2024-07-10"), QStringLiteral("2024-07-19")},
        };
        // A selection of vouchers (the closing and a final one among them), none, and every one.
        const QString chosenOf = QStringLiteral("(SELECT array_agg(A_Num) FROM dbo.HeadS%1 WHERE M_Num IN (2, 3, 7, 12, 19))");
        const QString chosen = chosenOf.arg(QString());
        // (the selections under every voucher state only; the second set has no closing
        // vouchers; after the first two states the periods of whole months, of part-months
        // at both ends, open at either end and across a year's start)
        auto compareAll = [&](const char* state, bool everyPeriod) {
            for (int set : {1, 2})
                for (int i = 0; i < int(std::size(periods)); ++i) {
                    if (!everyPeriod && (i == 0 || i == 3 || i == 6 || i == 7))
                        continue;
                    const QStringList& p = periods[i];
                    for (int mode = 0; mode < 3; ++mode)
                        for (bool close : {true, false})
                            for (const QString& nums :
                                 {QStringLiteral("NULL"), chosenOf.arg(set == 2 ? QStringLiteral("2") : QString()), QStringLiteral("'{}'")}) {
                                if ((nums != QStringLiteral("NULL") && mode != 0) || (set == 2 && !close))
                                    continue;
                                const QString off = compare(set, p[0], p[1], mode, close, nums);
                                QVERIFY2(off.isEmpty(), qPrintable(QLatin1String(state) + QStringLiteral(": ") + off));
                            }
                }
        };
        co().ExecSQL(QStringLiteral(
            // balance a few vouchers, make some final, one a closing and one the opening voucher
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) "
            "SELECT h.A_Num, '1001000200001', h.T_BEDEH > h.T_BESTAN, greatest(h.T_BESTAN - h.T_BEDEH, 0), "
            "       greatest(h.T_BEDEH - h.T_BESTAN, 0) FROM dbo.HeadS h WHERE h.M_Num % 3 = 0;"
            "UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num IN (3, 6);"
            "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) SELECT A_Num, M_Num, 'CloseAcc' FROM dbo.HeadS WHERE M_Num = 12;"
            "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) SELECT A_Num, M_Num, 'OpenAcc' FROM dbo.HeadS WHERE M_Num = 1;"
            "INSERT INTO dbo.Sanad2 (Num, Acc_Code, Type, BEDEH, BESTAN) "
            "SELECT h.A_Num, '1001000200001', h.T_BEDEH > h.T_BESTAN, greatest(h.T_BESTAN - h.T_BEDEH, 0), "
            "       greatest(h.T_BEDEH - h.T_BESTAN, 0) FROM dbo.HeadS2 h WHERE h.M_Num % 4 = 0;"
            "UPDATE dbo.HeadS2 SET Fiexd = true WHERE M_Num IN (4, 8);"));
        compareAll("light form", true);
        co().ExecSQL(QStringLiteral("SELECT dbo._SetVoucherTriggers(true)"));
        QCOMPARE(LedgerTotalsOff(co()), QString());
        compareAll("back to the full form", true);
        co().ExecSQL(QStringLiteral(
            // a voucher moved to another month, one within its month, in both sets
            "UPDATE dbo.HeadS SET User_Date = '2024-09-01' WHERE M_Num = 4;"
            "UPDATE dbo.HeadS SET User_Date = User_Date + interval '1 day' WHERE M_Num = 5;"
            "UPDATE dbo.HeadS2 SET User_Date = '2024-04-20' WHERE M_Num = 9;"
            // and into the Solar years before and after
            "UPDATE dbo.HeadS SET User_Date = '2024-03-05' WHERE M_Num = 10;"
            "UPDATE dbo.HeadS SET User_Date = '2025-03-25' WHERE M_Num = 11;"
            "UPDATE dbo.HeadS2 SET User_Date = '2024-03-05' WHERE M_Num = 10;"));
        QCOMPARE(LedgerTotalsOff(co()), QString());
        compareAll("dates moved", false);
        co().ExecSQL(QStringLiteral(
            // a balanced voucher made final, open balanced ones unbalanced, a voucher deleted
            "UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num = 9;"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) SELECT A_Num, '1001000200001', false, 13, 0 "
            "  FROM dbo.HeadS WHERE M_Num IN (15, 18);"
            "UPDATE dbo.HeadS2 SET Fiexd = true WHERE M_Num = 12;"
            "INSERT INTO dbo.Sanad2 (Num, Acc_Code, Type, BEDEH, BESTAN) SELECT A_Num, '1001000200001', false, 13, 0 "
            "  FROM dbo.HeadS2 WHERE M_Num = 16;"
            "DELETE FROM dbo.Sanad WHERE Num = (SELECT A_Num FROM dbo.HeadS WHERE M_Num = 7);"
            "DELETE FROM dbo.HeadS WHERE M_Num = 7;"
            "DELETE FROM dbo.Sanad2 WHERE Num = (SELECT A_Num FROM dbo.HeadS2 WHERE M_Num = 7);"
            "DELETE FROM dbo.HeadS2 WHERE M_Num = 7;"));
        QCOMPARE(LedgerTotalsOff(co()), QString());
        compareAll("states changed, a voucher deleted", false);
        // The trial balance of the whole year, from the kept totals and from the month totals.
        for (const char* heading : {"0", "1", "1001", "10010002", "3001"})
            for (bool close : {true, false}) {
                const QString got = text(QStringLiteral("SELECT string_agg(Acc_Code || ' ' || Bedeh || '/' || Bestan, '; ' ORDER BY Acc_Code) "
                                                        "FROM dbo.usp_TarazJari('%1', 0, 1, %2) WHERE Bedeh <> 0 OR Bestan <> 0")
                                             .arg(QLatin1String(heading))
                                             .arg(close ? u"true" : u"false"));
                const QString want = text(QStringLiteral(
                    "SELECT string_agg(a.Acc_Code || ' ' || t.d::dbo.money4 || '/' || t.c::dbo.money4, '; ' ORDER BY a.Acc_Code) "
                    "FROM dbo.Accounting_Code a CROSS JOIN LATERAL (SELECT sum(s.BEDEH) AS d, sum(s.BESTAN) AS c FROM dbo.Sanad s "
                    "  WHERE s.Acc_Code LIKE a.Acc_Code || '%' AND (%2 OR NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher v "
                    "  WHERE v.A_Num = s.Num AND v.S_Type = 'CloseAcc'))) t WHERE a.P_Code = '%1' AND (t.d <> 0 OR t.c <> 0)")
                                              .arg(QLatin1String(heading))
                                              .arg(close ? u"true" : u"false"));
                QVERIFY2(got == want, qPrintable(QLatin1String(heading) + QStringLiteral(": ") + got + QStringLiteral(" <> ") + want));
            }
        // The current trial balance of chosen vouchers: exactly those; of none, nothing.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.usp_TarazJari('1001', 0, 1, true, '{}') WHERE Bedeh <> 0 OR Bestan <> 0")),
                 QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT sum(Bedeh) FROM dbo.usp_TarazJari('1', 0, 1, true, %1)").arg(chosen)),
                 text(QStringLiteral("SELECT sum(BEDEH)::dbo.money4 FROM dbo.Sanad WHERE Num = ANY (%1::integer[]) AND Acc_Code LIKE '1%'").arg(chosen)));
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS2 SET Fiexd = false; DELETE FROM dbo.Sanad2; DELETE FROM dbo.HeadS2"));
    }

    // Sessions posting at once, each into its own voucher and all into one shared voucher,
    // on the same accounts in opposite orders, some moving a voucher's date meanwhile: no
    // deadlock, and every total equals its lines.
    void sessionsPostAtOnce()
    {
        fixture();
        constexpr int sessions = 4, rounds = 25;
        const int shared = co().ExecScalar(QStringLiteral("SELECT A_Num FROM dbo.HeadS WHERE M_Num = 1")).toInt();
        QString errors[sessions];
        auto run = [&](int side) {
            try {
                std::unique_ptr<db::Connection> c = w->yearConnection();
                const int own = c->ExecScalar(QStringLiteral("SELECT A_Num FROM dbo.HeadS WHERE M_Num = %1").arg(side + 2)).toInt();
                for (int i = 0; i < rounds; ++i) {
                    const QString a = QStringLiteral("10010002%1").arg(i % 5 + 1, 5, 10, QLatin1Char('0'));
                    const QString b = QStringLiteral("30010001%1").arg(i % 5 + 1, 5, 10, QLatin1Char('0'));
                    const QString first = side % 2 ? a : b, second = side % 2 ? b : a;
                    // One operation's articles are one statement, as the posting layer writes them.
                    c->StartTransaction();
                    c->ExecSQL(QStringLiteral("INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) "
                                              "SELECT v, x.* FROM unnest(ARRAY[%1, %8]) v, "
                                              "(VALUES ('%2', %4, %5, %6), ('%3', %7, %6, %5)) x(a, t, d, c)")
                                   .arg(own)
                                   .arg(first, second)
                                   .arg(side % 2 ? u"false" : u"true")
                                   .arg(side % 2 ? u"10" : u"0", side % 2 ? u"0" : u"10")
                                   .arg(side % 2 ? u"true" : u"false")
                                   .arg(shared));
                    if (i % 5 == side)
                        c->ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET User_Date = User_Date + interval '31 days' WHERE A_Num = %1").arg(own));
                    c->Commit();
                }
            } catch (const db::Error& e) {
                errors[side] = e.SqlState() + u' ' + e.Message();
            }
        };
        std::vector<std::thread> threads;
        for (int i = 0; i < sessions; ++i)
            threads.emplace_back(run, i);
        for (std::thread& t : threads)
            t.join();
        for (const QString& e : errors)
            QCOMPARE(e, QString());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Sanad")), QString::number(sessions * rounds * 4));
        QCOMPARE(LedgerTotalsOff(co()), QString());
    }

    // No article of a final voucher comes, goes, moves or changes account, side or amount,
    // whoever writes it; its description may change.
    // The month a line's totals go to: the first day of the Solar month of every day of
    // twelve years (leap years among them, their last month too) equals the one its Solar
    // text gives, and no date or an endless one has none.
    void monthStartOfEveryDay()
    {
        QCOMPARE(text(QStringLiteral(
                     "SELECT count(*) || ' ' || count(*) FILTER (WHERE dbo._SolarMonthStart(d) IS DISTINCT FROM "
                     "  dbo.GDate(dbo.SolarStartOfMonth(dbo.pdate(d)))) "
                     "FROM generate_series(timestamp '2020-03-01 10:30', timestamp '2032-03-31', interval '1 day') d")),
                 QStringLiteral("4413 0"));
        QCOMPARE(text(QStringLiteral("SELECT dbo._SolarMonthStart('2025-03-20') || ' ' || dbo._SolarMonthStart('2025-03-21') || ' ' "
                                     "|| dbo._SolarMonthStart('2025-03-20 23:59') || ' ' || dbo._SolarMonthStart('2024-09-22')")),
                 QStringLiteral("2025-02-19 2025-03-21 2025-02-19 2024-09-22"));
        QCOMPARE(text(QStringLiteral("SELECT dbo._SolarMonthStart(NULL) || ' ' || dbo._SolarMonthStart('infinity') || ' ' "
                                     "|| dbo._SolarMonthStart('0600-01-01')")),
                 QStringLiteral("-infinity -infinity -infinity"));
    }

    // The year and month number of a month start in the year rows: for every month start of
    // the Solar years 1000 to 1599 (leap years among them), those its Solar text gives; no
    // date or an endless one has none.
    void yearAndMonthOfEveryMonthStart()
    {
        const QString differ = QStringLiteral(
            "SELECT count(*) || ' ' || count(*) FILTER (WHERE (k.y, k.m) IS DISTINCT FROM "
            "  (dbo.GDate(left(dbo.pdate(s.ms), 4) || '/01/01'), substr(dbo.pdate(s.ms), 6, 2)::integer)) "
            "FROM (SELECT DISTINCT dbo._SolarMonthStart(d) AS ms FROM generate_series(timestamp '%1', timestamp '%2', interval '10 days') d) s, "
            "     dbo._SolarYearMonths(ARRAY[s.ms]) k");
        QCOMPARE(text(differ.arg(QStringLiteral("1621-03-22"), QStringLiteral("2221-03-20"))), QStringLiteral("7200 0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo._SolarYearMonths(ARRAY[NULL, '-infinity', 'infinity']::date[])")),
                 QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT y || ' ' || m FROM dbo._SolarYearMonths(ARRAY['2025-02-19', '2025-03-21']::date[]) "
                                     "ORDER BY ms LIMIT 1")),
                 QStringLiteral("2024-03-20 12"));
    }

    void finalVoucherTakesNoChange()
    {
        EmptyVoucherStore(co());
        const int open = Voucher(co(), 1);
        const int closed = Voucher(co(), 2);
        const qint64 a = Article(co(), closed, kCash, false, QStringLiteral("5"));
        Article(co(), closed, kPayable, true, QStringLiteral("5"));
        const qint64 b = Article(co(), open, kCash, false, QStringLiteral("9"));
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = %1").arg(closed));
        const QString refused = QStringLiteral("23514 tg_sanad_fixed");
        const struct {
            const char* what;
            QString sql;
            bool passes;
        } cases[] = {
            {"insert", QStringLiteral("INSERT INTO dbo.Sanad (Num, Acc_Code, BEDEH) VALUES (%1, '%2', 1)").arg(closed).arg(kCash), false},
            {"amount", QStringLiteral("UPDATE dbo.Sanad SET BEDEH = 6 WHERE ID = %1").arg(a), false},
            {"side", QStringLiteral("UPDATE dbo.Sanad SET Type = true WHERE ID = %1").arg(a), false},
            {"account", QStringLiteral("UPDATE dbo.Sanad SET Acc_Code = '%2' WHERE ID = %1").arg(a).arg(kCheques), false},
            {"moved out", QStringLiteral("UPDATE dbo.Sanad SET Num = %2 WHERE ID = %1").arg(a).arg(open), false},
            {"moved in", QStringLiteral("UPDATE dbo.Sanad SET Num = %2 WHERE ID = %1").arg(b).arg(closed), false},
            {"delete", QStringLiteral("DELETE FROM dbo.Sanad WHERE ID = %1").arg(a), false},
            {"description", QStringLiteral("UPDATE dbo.Sanad SET NOTE = 'شرح', Comment = 'توضیح' WHERE ID = %1").arg(a), true},
            {"every column as it was", QStringLiteral("UPDATE dbo.Sanad SET BEDEH = BEDEH, Num = Num, Acc_Code = Acc_Code WHERE ID = %1").arg(a), true},
        };
        for (const auto& c : cases)
            QVERIFY2(Raised([&] { co().ExecSQL(c.sql); }) == (c.passes ? QString() : refused), c.what);
        // So does a transaction that leaves its totals to the commit (a posting's into the
        // shared voucher), whose articles' vouchers are only shared: each case taken back.
        for (const auto& c : cases) {
            co().StartTransaction();
            co().ExecSQL(QStringLiteral("SELECT dbo._DeferLedgerTotals()"));
            const QString e = Raised([&] { co().ExecSQL(c.sql); });
            co().Rollback();
            QVERIFY2(e == (c.passes ? QString() : refused), c.what);
        }
        // The light form guards them too.
        co().ExecSQL(QStringLiteral("UPDATE dbo.VoucherTriggerForm SET Light = true"));
        QCOMPARE(Raised([&] { co().ExecSQL(cases[1].sql); }), refused);
        co().ExecSQL(QStringLiteral("UPDATE dbo.VoucherTriggerForm SET Light = false"));
        QCOMPARE(LedgerTotalsOff(co()), QString());
    }
};

QX_TEST_CLASS(TstVoucherTotals)
#include "tst_voucher_totals.moc"
