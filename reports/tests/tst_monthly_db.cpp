// The monthly comparisons on the server: dbo.Acc_Rep (each account of levels 2 to 4 with
// its debit and credit per Solar month of the fiscal year) against a recomputation from
// the lines by Solar month, the closing voucher left out, again after a voucher moved into
// another month and after a bulk load in the light form and the switch back; dbo.MonthLy_AccCode (the balance at each month's end over a period that
// starts and ends inside months) for a detail account and for a subsidiary's accounts,
// against the lines up to each month's end, with the report mode's final vouchers only; and
// its window TFCompareMonthForAcc as a person works it; the window of Acc_Rep, TFMonthRep.

#include "core/UMessages.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/db/MemTable.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "reports/accounting/UCompareMonthForAcc.h"
#include "reports/accounting/UMonthRep.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTableView>
#include <QToolButton>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace qxtest;

namespace {

const QString kCash2 = QStringLiteral("1001000100002");   // a second detail account under 10010001

} // namespace

class TstMonthlyDb : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    // The non-zero months of a reading (Acc_Rep, or a level's Acc_RepOfLevel), "code:month:
    // debit/credit" by code and month.
    QString kept(const QString& from = QStringLiteral("dbo.Acc_Rep"))
    {
        return text(QStringLiteral(
            "SELECT coalesce(string_agg(x, ' ' ORDER BY x), '') FROM ("
            "  SELECT r.Acc_Code || ':' || m.k || ':' || (j ->> (m.k || 'Deb'))::numeric(19,0) || '/' || "
            "         (j ->> (m.k || 'Cre'))::numeric(19,0) AS x "
            "  FROM %1 r CROSS JOIN LATERAL (SELECT to_jsonb(r) AS j) v "
            "  CROSS JOIN (SELECT lpad(g::text, 2, '0') AS k FROM generate_series(1, 12) g) m "
            "  WHERE (j ->> (m.k || 'Deb'))::numeric <> 0 OR (j ->> (m.k || 'Cre'))::numeric <> 0) s").arg(from));
    }
    // The same from the lines: every account of levels 2 to 4 (or of one level) with the
    // lines of the accounts under it (by code), by the Solar month of the voucher's date
    // counted from the fiscal year's first month (Solar month `first`, on `from`), the
    // closing voucher left out.
    QString recomputed(int level = 0, int first = 1, const QString& from = QStringLiteral("2024-03-20"))
    {
        return text(QStringLiteral(
            "SELECT coalesce(string_agg(x, ' ' ORDER BY x), '') FROM ("
            "  SELECT a.Acc_Code || ':' || k.m || ':' || sum(s.BEDEH)::numeric(19,0) || '/' || sum(s.BESTAN)::numeric(19,0) AS x "
            "  FROM dbo.Accounting_Code a JOIN dbo.Sanad s ON s.Acc_Code LIKE a.Acc_Code || '%' "
            "  JOIN dbo.HeadS h ON h.A_Num = s.Num "
            "  CROSS JOIN LATERAL (SELECT lpad(((substr(dbo.pdate(h.User_Date), 6, 2)::integer - %2 + 12) % 12 + 1)::text, 2, '0') AS m) k "
            "  WHERE a.Acc_Level BETWEEN 2 AND 4 AND (%1 = 0 OR a.Acc_Level = %1) AND h.User_Date >= '%3' "
            "    AND NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher v WHERE v.A_Num = h.A_Num AND v.S_Type = 'CloseAcc') "
            "  GROUP BY a.Acc_Code, k.m "
            "  HAVING sum(s.BEDEH) <> 0 OR sum(s.BESTAN) <> 0) s").arg(level).arg(first).arg(from));
    }
    // Each level's reader against the lines, its rows those of the level, the view their union.
    void everyLevelAsTheLines()
    {
        for (int level = 2; level <= 4; ++level) {
            QCOMPARE(kept(QStringLiteral("dbo.Acc_RepOfLevel(%1)").arg(level)), recomputed(level));
            QCOMPARE(text(QStringLiteral("SELECT string_agg(r.Acc_Code, ',' ORDER BY r.Acc_Code) FROM dbo.Acc_RepOfLevel(%1) r").arg(level)),
                     text(QStringLiteral("SELECT string_agg(Acc_Code, ',' ORDER BY Acc_Code) FROM dbo.Accounting_Code "
                                         "WHERE Acc_Level = %1").arg(level)));
        }
        QCOMPARE(kept(), recomputed());
    }
    QString monthly(const QString& special, const QString& parent, const QString& from, const QString& to, int kind)
    {
        return text(QStringLiteral("SELECT coalesce(string_agg(Acc_Code || ':' || Month_Key || ':' || Balance::numeric(19,0), ' ' "
                                   "ORDER BY Acc_Code, Month_Key), '') FROM dbo.MonthLy_AccCode(%1, %2, '%3', '%4', %5)")
                        .arg(special.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + special + QLatin1Char('\''),
                             parent.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + parent + QLatin1Char('\''), from, to)
                        .arg(kind));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("monthly"));
        EmptyVoucherStore(w->co());
        // The fiscal year 1403 (2024-03-20 …). 601 and 602 final, 603 neither final nor
        // balanced, 604 the closing voucher.
        exec(QStringLiteral(
            "UPDATE dbo.Options SET Year_BeginDate = '2024-03-20', Year_LastDate = '2025-03-20'; "
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('%1', ' صندوق دوم') ON CONFLICT DO NOTHING; "
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd, Balance) VALUES (601, 601, '2024-04-01', false, true), "
            "  (602, 602, '2024-05-10', false, true), (603, 603, '2024-06-25', false, false), (604, 604, '2025-03-19', false, true); "
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
            "  (601, '%2', false, 1000, 0, 'x'), (601, '%3', true, 0, 1000, 'x'), "
            "  (602, '%1', false, 300, 0, 'x'), (602, '%2', true, 0, 200, 'x'), (602, '%3', true, 0, 100, 'x'), "
            "  (603, '%2', false, 50, 0, 'x'), (603, '%3', true, 0, 50, 'x'), "
            "  (604, '%2', true, 0, 850, 'x'), (604, '%1', true, 0, 300, 'x'), (604, '%3', false, 1150, 0, 'x'); "
            "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (604, 604, 'CloseAcc'); "
            "UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num IN (601, 602, 604);")
                 .arg(kCash2, kCash, kCheques));
    }
    void cleanupTestCase() { w.reset(); }

    void accRep()
    {
        const QString r = recomputed();
        QVERIFY(r.contains(QStringLiteral("%1:01:1000/0").arg(kCash)));
        QVERIFY(r.contains(QStringLiteral("10010001:02:300/200")));   // a subsidiary's accounts rolled up
        QCOMPARE(kept(), r);
        everyLevelAsTheLines();
        // One account of the level: its row alone, as in the level's rows; another level's
        // code: nothing.
        QCOMPARE(kept(QStringLiteral("dbo.Acc_RepOfLevel(4, '%1')").arg(kCash)),
                 QStringList(recomputed(4).split(u' ').filter(kCash + QLatin1Char(':'))).join(u' '));
        QCOMPARE(kept(QStringLiteral("dbo.Acc_RepOfLevel(3, '10010001')")),
                 QStringList(recomputed(3).split(u' ').filter(QStringLiteral("10010001:"))).join(u' '));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Acc_RepOfLevel(4, '10010001')")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT ltrim(AccName) = AccName FROM dbo.Acc_RepOfLevel(4, '%1')").arg(kCash2)),
                 QStringLiteral("true"));
        // The closing voucher (604, the year's last month) counts in no level.
        for (int level = 2; level <= 4; ++level)
            QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Acc_RepOfLevel(%1) WHERE \"12Deb\" <> 0 OR \"12Cre\" <> 0")
                              .arg(level)),
                     QStringLiteral("0"));
        // No closing month: the last month holds nothing.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Acc_Rep WHERE \"12Deb\" <> 0 OR \"12Cre\" <> 0")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Acc_Rep r JOIN dbo.Accounting_Code a ON a.Acc_Code = r.Acc_Code "
                                     "WHERE a.Acc_Level NOT BETWEEN 2 AND 4")),
                 QStringLiteral("0"));
        // A voucher moved into another month.
        exec(QStringLiteral("UPDATE dbo.HeadS SET User_Date = '2024-08-01' WHERE A_Num = 603"));
        QVERIFY(recomputed() != r);
        QCOMPARE(kept(), recomputed());
        everyLevelAsTheLines();
        exec(QStringLiteral("UPDATE dbo.HeadS SET User_Date = '2024-06-25' WHERE A_Num = 603"));
        QCOMPARE(kept(), r);
        // A bulk load in the light form (the lines read while it is on), then the full form
        // with its rebuild.
        exec(QStringLiteral("SELECT dbo._SetVoucherTriggers(false); "
                            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd, Balance) VALUES (605, 605, '2024-10-10', false, true); "
                            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
                            "  (605, '%1', false, 70, 0, 'x'), (605, '%2', true, 0, 70, 'x');")
                 .arg(kCash2, kCheques));
        const QString loaded = recomputed();
        QVERIFY(loaded.contains(QStringLiteral("%1:07:70/0").arg(kCash2)));
        QCOMPARE(kept(), loaded);
        everyLevelAsTheLines();
        QCOMPARE(kept(QStringLiteral("dbo.Acc_RepOfLevel(4, '%1')").arg(kCash2)),
                 QStringList(loaded.split(u' ').filter(kCash2 + QLatin1Char(':'))).join(u' '));
        exec(QStringLiteral("SELECT dbo._SetVoucherTriggers(true)"));
        QCOMPARE(kept(), loaded);
        everyLevelAsTheLines();
        exec(QStringLiteral("DELETE FROM dbo.Sanad WHERE Num = 605; DELETE FROM dbo.HeadS WHERE A_Num = 605"));
        QCOMPARE(kept(), r);
        everyLevelAsTheLines();
        // The year rows are those a rebuild makes.
        const QString yearRows = QStringLiteral(
            "SELECT string_agg(y.Acc_Code || ':' || y.Year_Start || ':' || e.key || ':' || e.value::numeric(19,2), ' ' "
            "                  ORDER BY y.Acc_Code, y.Year_Start, e.key) "
            "FROM dbo.Acc_YearMonths y, jsonb_each_text(to_jsonb(y) - 'acc_code' - 'year_start') e WHERE e.value::numeric <> 0");
        const QString before = text(yearRows);
        QVERIFY(before.contains(kCash));
        // A rebuild writes only the rows that differ: over rows that hold it leaves every
        // row version where it lies; a forged, a missing and a stray row are mended and the
        // other rows are left as they were.
        const QString versions = QStringLiteral(
            "SELECT string_agg(y.Acc_Code || ':' || y.ctid::text || ':' || y.xmin::text, ' ' ORDER BY y.Acc_Code, y.Year_Start) "
            "FROM dbo.Acc_YearMonths y WHERE y.Acc_Code NOT IN ('%1', '%2')").arg(kCash, kCash2);
        const QString lying = text(versions);
        exec(QStringLiteral("SELECT dbo._RebuildAccYearMonths()"));
        QCOMPARE(text(yearRows), before);
        QCOMPARE(text(versions), lying);
        exec(QStringLiteral("UPDATE dbo.Acc_YearMonths SET D05 = D05 + 1 WHERE Acc_Code = '%1'; "
                            "DELETE FROM dbo.Acc_YearMonths WHERE Acc_Code = '%2'; "
                            "INSERT INTO dbo.Acc_YearMonths (Acc_Code, Year_Start) VALUES ('%1', '2020-03-20'), ('%2', '2021-03-21')")
                 .arg(kCash, kCash2));
        QVERIFY(text(yearRows) != before);
        // Each row's running totals are its months' sums from the first, whoever wrote it:
        // the postings, the hand change and the rows inserted above, one inserted with
        // running totals of its own, and the rebuild's.
        const QString runningOff = QStringLiteral(
            "SELECT coalesce(string_agg(DISTINCT y.Acc_Code || ':' || y.Year_Start, ' '), '') "
            "FROM dbo.Acc_YearMonths y, LATERAL (SELECT to_jsonb(y) AS j) r, generate_series(1, 12) k "
            "WHERE (r.j ->> ('dt' || to_char(k, 'FM00')))::numeric IS DISTINCT FROM "
            "        (SELECT sum((r.j ->> ('d' || to_char(i, 'FM00')))::numeric) FROM generate_series(1, k) i) "
            "   OR (r.j ->> ('ct' || to_char(k, 'FM00')))::numeric IS DISTINCT FROM "
            "        (SELECT sum((r.j ->> ('c' || to_char(i, 'FM00')))::numeric) FROM generate_series(1, k) i)");
        QCOMPARE(text(runningOff), QString());
        exec(QStringLiteral("INSERT INTO dbo.Acc_YearMonths (Acc_Code, Year_Start, D02, C12, DT02, CT12) "
                            "VALUES ('%1', '2019-03-21', 5, 7, 99, 99)").arg(kCash));
        QCOMPARE(text(QStringLiteral("SELECT DT01 || ' ' || DT02 || ' ' || DT12 || ' ' || CT11 || ' ' || CT12 FROM dbo.Acc_YearMonths "
                                     "WHERE Acc_Code = '%1' AND Year_Start = '2019-03-21'").arg(kCash)),
                 QStringLiteral("0 5 5 0 7"));
        QCOMPARE(text(runningOff), QString());
        exec(QStringLiteral("SELECT dbo._RebuildAccYearMonths()"));
        QCOMPARE(text(yearRows), before);
        QCOMPARE(text(versions), lying);
        QCOMPARE(text(runningOff), QString());
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Acc_YearMonths WHERE Year_Start < '2024-01-01'")), QStringLiteral("0"));
        // They hold every state: vouchers made final and open again leave their rows as they
        // were (no row written); the closing voucher no longer one counts in its month, and
        // once one again no longer.
        const QString everyVersion = QStringLiteral("SELECT string_agg(y.ctid::text, ' ' ORDER BY y.Acc_Code, y.Year_Start) "
                                                "FROM dbo.Acc_YearMonths y");
        const QString written = text(everyVersion);
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = NOT Fiexd WHERE A_Num IN (601, 603)"));
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = NOT Fiexd WHERE A_Num IN (601, 603)"));
        QCOMPARE(text(everyVersion), written);
        exec(QStringLiteral("DELETE FROM dbo.Special_Voucher WHERE A_Num = 604"));
        QVERIFY(text(yearRows) != before);
        QCOMPARE(kept(), recomputed());
        const QString opened = text(yearRows);
        exec(QStringLiteral("SELECT dbo._RebuildAccYearMonths()"));
        QCOMPARE(text(yearRows), opened);
        exec(QStringLiteral("INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (604, 604, 'CloseAcc')"));
        QCOMPARE(text(yearRows), before);
        // One statement of lines into an open closing voucher and into an ordinary one: the
        // ordinary voucher's lines reach the year rows with their running totals (603's month,
        // Tir, the fourth), the closing voucher's do not; taken away, the rows are as they were.
        exec(QStringLiteral("INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd, Balance) VALUES (606, 606, '2025-03-18', false, true); "
                            "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (606, 606, 'CloseAcc'); "
                            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
                            "  (606, '%1', false, 25, 0, 'x'), (606, '%2', true, 0, 25, 'x'), "
                            "  (603, '%1', false, 7, 0, 'x'), (603, '%2', true, 0, 7, 'x')")
                 .arg(kCash, kCheques));
        QVERIFY(text(yearRows) != before);
        QCOMPARE(kept(), recomputed());
        everyLevelAsTheLines();
        QCOMPARE(text(runningOff), QString());
        QCOMPARE(text(QStringLiteral("SELECT (DT04 - DT03)::numeric(19,2) || '/' || (CT04 - CT03)::numeric(19,2) FROM dbo.Acc_YearMonths "
                                     "WHERE Acc_Code = '%1' AND Year_Start = '2024-03-20'").arg(kCash)),
                 text(QStringLiteral("SELECT sum(BEDEH)::numeric(19,2) || '/' || sum(BESTAN)::numeric(19,2) FROM dbo.Sanad WHERE Num = 603 AND Acc_Code = '%1'")
                          .arg(kCash)));
        exec(QStringLiteral("DELETE FROM dbo.Sanad WHERE (Num = 603 AND (BEDEH = 7 OR BESTAN = 7)) OR Num = 606; "
                            "DELETE FROM dbo.Special_Voucher WHERE A_Num = 606; DELETE FROM dbo.HeadS WHERE A_Num = 606"));
        QCOMPARE(text(yearRows), before);
        QCOMPARE(text(runningOff), QString());

        // A fiscal year that begins inside a Solar year (1403/02/01): its twelve months from
        // Ordibehesht, the month totals summed for them (Farvardin's voucher before it).
        exec(QStringLiteral("UPDATE dbo.Options SET Year_BeginDate = '2024-04-20'"));
        for (int level = 2; level <= 4; ++level)
            QCOMPARE(kept(QStringLiteral("dbo.Acc_RepOfLevel(%1)").arg(level)), recomputed(level, 2, QStringLiteral("2024-04-20")));
        QVERIFY(recomputed(4, 2, QStringLiteral("2024-04-20")).contains(QStringLiteral("%1:01:300/0").arg(kCash2)));
        exec(QStringLiteral("UPDATE dbo.Options SET Year_BeginDate = '2024-03-20'"));
        QCOMPARE(kept(), r);
    }

    // 2024-04-05 … 2024-06-28 is 1403/01/17 … 1403/04/08: four months, the first and the
    // last cut; each balance counts from the year's start.
    void monthlyBalances()
    {
        QCOMPARE(monthly(kCash, {}, QStringLiteral("2024/04/05"), QStringLiteral("2024/06/28"), 0),
                 QStringLiteral("%1:1403/01:1000 %1:1403/02:800 %1:1403/03:800 %1:1403/04:850").arg(kCash));
        // Final vouchers only: 603 left out.
        QCOMPARE(monthly(kCash, {}, QStringLiteral("2024/04/05"), QStringLiteral("2024/06/28"), 1),
                 QStringLiteral("%1:1403/01:1000 %1:1403/02:800 %1:1403/03:800 %1:1403/04:800").arg(kCash));
        // The last month ends at TaDate: 603 (06-25) after a period ending on 06-20 is not counted.
        QVERIFY(monthly(kCash, {}, QStringLiteral("2024/04/05"), QStringLiteral("2024/06/20"), 0).endsWith(u":1403/03:800"));
        // A subsidiary: one row per account under it, each month, zero where nothing moved.
        const QString children = text(QStringLiteral("SELECT string_agg(Acc_Code, ',' ORDER BY Acc_Code) FROM dbo.Accounting_Code "
                                                     "WHERE P_Code = '10010001'"));
        const QString all = monthly({}, QStringLiteral("10010001"), QStringLiteral("2024/04/05"), QStringLiteral("2024/05/25"), 0);
        QStringList codes;
        for (const QString& x : all.split(u' '))
            if (!codes.contains(x.section(u':', 0, 0)))
                codes << x.section(u':', 0, 0);
        QCOMPARE(codes.join(u','), children);
        QVERIFY(all.contains(QStringLiteral("%1:1403/01:0 %1:1403/02:300 %1:1403/03:300").arg(kCash2)));
        // Against the lines up to each month's end, for the detail account.
        for (const char* end : {"2024-04-19", "2024-05-20", "2024-06-20"}) {
            const QString want = text(QStringLiteral("SELECT coalesce(sum(s.BEDEH - s.BESTAN), 0)::numeric(19,0) FROM dbo.Sanad s "
                                                     "JOIN dbo.HeadS h ON h.A_Num = s.Num WHERE s.Acc_Code = '%1' AND h.User_Date <= '%2' "
                                                     "AND h.A_Num <> 604").arg(kCash, QLatin1String(end)));
            const QString key = text(QStringLiteral("SELECT left(dbo.pdate('%1'::timestamp), 7)").arg(QLatin1String(end)));
            QVERIFY2(monthly(kCash, {}, QStringLiteral("2024/04/05"), QStringLiteral("2024/06/28"), 0)
                         .contains(QStringLiteral("%1:%2:%3").arg(kCash, key, want)),
                     end);
        }
        // Neither account given, or a period ending before it begins: nothing.
        QCOMPARE(monthly({}, {}, QStringLiteral("2024/04/05"), QStringLiteral("2024/06/28"), 0), QString());
        QCOMPARE(monthly(kCash, {}, QStringLiteral("2024/06/05"), QStringLiteral("2024/04/28"), 0), QString());
    }

    // Every report mode over periods that start or end inside a month, on a month's bounds,
    // within one month and over the whole year (the closing voucher in its last month), for
    // a detail account, a subsidiary's accounts and a general account's subsidiaries (the
    // accounts under each rolled up), against the lines up to each month's end (at TaDate
    // for the last); again in the light form of the totals triggers (a voucher loaded
    // meanwhile) and after the switch back.
    void monthlyAsTheLines()
    {
        const auto lines = [&](const QString& special, const QString& parent, const QString& from, const QString& to, int kind) {
            return text(QStringLiteral(
                "WITH RECURSIVE m (s) AS (SELECT dbo._SolarMonthStart('%3'::timestamp) UNION ALL "
                "  SELECT dbo._SolarNextMonth(m.s) FROM m WHERE dbo._SolarNextMonth(m.s) <= '%4'::date) "
                "SELECT coalesce(string_agg(a.Acc_Code || ':' || left(dbo.pdate(m.s), 7) || ':' || coalesce(b.bal, 0)::numeric(19,0), "
                "                           ' ' ORDER BY a.Acc_Code, m.s), '') "
                "FROM dbo.Accounting_Code a CROSS JOIN m "
                "LEFT JOIN LATERAL (SELECT sum(s.BEDEH - s.BESTAN) AS bal FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num "
                "  WHERE s.Acc_Code LIKE a.Acc_Code || '%' AND h.User_Date < least(dbo._SolarNextMonth(m.s), '%4'::date + 1) "
                "    AND dbo._VoucherState(h.Fiexd, h.Balance) = ANY (CASE %5 WHEN 1 THEN '{F}'::text[] WHEN 2 THEN '{F,B}' ELSE '{F,B,N}' END) "
                "    AND NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher v WHERE v.A_Num = h.A_Num AND v.S_Type = 'CloseAcc')) b ON true "
                "WHERE '%3'::date <= '%4'::date AND (a.Acc_Code = '%1' OR a.P_Code = '%2')")
                            .arg(special, parent, from, to)
                            .arg(kind));
        };
        const QList<std::pair<QString, QString>> periods{
            {QStringLiteral("2024/04/05"), QStringLiteral("2024/06/28")},   // both ends inside months
            {QStringLiteral("2024/04/20"), QStringLiteral("2024/06/20")},   // whole months
            {QStringLiteral("2024/05/01"), QStringLiteral("2024/05/15")},   // inside one month
            {QStringLiteral("2024/05/21"), QStringLiteral("2024/06/24")},   // from a month's first day into the next
            {QStringLiteral("2024/03/20"), QStringLiteral("2025/03/20")}};  // the year, the closing voucher in its last month
        const QList<std::pair<QString, QString>> accounts{
            {kCash, {}}, {{}, QStringLiteral("10010001")}, {{}, QStringLiteral("1001")}};
        const auto compare = [&](const char* where) {
            for (const auto& [from, to] : periods)
                for (const auto& [special, parent] : accounts)
                    for (int kind = 0; kind <= 2; ++kind) {
                        const QString got = monthly(special, parent, from, to, kind);
                        QVERIFY2(!got.isEmpty(), where);
                        QString f = from, t = to;
                        QCOMPARE(got, lines(special, parent, f.replace(u'/', u'-'), t.replace(u'/', u'-'), kind));
                    }
        };
        QVERIFY(monthly({}, QStringLiteral("1001"), QStringLiteral("2024/04/05"), QStringLiteral("2024/06/28"), 0)
                    .contains(QStringLiteral("10010001:1403/04:")));
        compare("full form");
        exec(QStringLiteral("SELECT dbo._SetVoucherTriggers(false); "
                            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd, Balance) VALUES (606, 606, '2024-05-12', false, true); "
                            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES "
                            "  (606, '%1', false, 40, 0, 'x'), (606, '%2', true, 0, 40, 'x');")
                 .arg(kCash, kCheques));
        compare("light form");
        exec(QStringLiteral("SELECT dbo._SetVoucherTriggers(true)"));
        compare("back in the full form");
        exec(QStringLiteral("DELETE FROM dbo.Sanad WHERE Num = 606; DELETE FROM dbo.HeadS WHERE A_Num = 606"));
        compare("after the voucher's removal");
    }

    // The window: the picker refuses a general account; a subsidiary's accounts, then the
    // final vouchers only, then a detail account, each month a column (the code at the right
    // edge, the months after the name in order); F5 without an account; the grid's print
    // preview.
    void compareMonthForAcc()
    {
        QCOMPARE(MonthlyPeriodText(QStringLiteral("1401/01/01")), QStringLiteral("2022/03/21"));
        DialogScript script;
        const auto said = [&] {
            QStringList t;
            for (const DialogScript::Shown& d : script.ShownDialogs())
                if (!d.text.isEmpty())
                    t << d.text;
            return t;
        };
        const auto pick = [](TFCompareMonthForAcc& f, const QString& code) {
            QVERIFY(f.P_code->isVisible());
            f.SEdit3->setText(code);
            f.DbGrid1->setFocus();
            QTest::keyClick(f.DbGrid1, Qt::Key_Return);
        };
        const auto cell = [](TFCompareMonthForAcc& f, const QString& code, const QString& key) {
            for (int r = 0; r < f.Result.RecordCount(); ++r)
                if (f.Result.ViewValue(r, f.Result.FieldByName(u"Acc_Code").Index()).toString() == code)
                    return f.Result.ViewValue(r, f.Result.FieldByName(key).Index()).value<Currency>().ToPlainString();
            return QString();
        };
        {
            TFCompareMonthForAcc f;
            f.resize(1000, 650);
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QApplication::setActiveWindow(&f);
            script.Answer(mrOk);
            pick(f, QStringLiteral("1001"));
            QCOMPARE(said(), QStringList{kMsgMonthlyLevel});
            QVERIFY(f.P_code->isVisible());
            script.Clear();
            pick(f, QStringLiteral("10010001"));
            QVERIFY(f.SelectedAccHasChild);
            QVERIFY(f.PSearchOption->isVisible());
            f.AzEdit->SetDate(QStringLiteral("1403/01/17"));
            f.TaEdit->SetDate(QStringLiteral("1403/04/08"));
            QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
            QVERIFY(said().isEmpty());
            QStringList fields;
            for (int c = 0; c < f.Result.FieldCount(); ++c)
                fields << f.Result.Fields(c).FieldName();
            QCOMPARE(fields, (QStringList{"Acc_Code", "Acc_Name", "1403/01", "1403/02", "1403/03", "1403/04"}));
            const grid::ShownGrid shown = f.Grid1->Shown();
            QCOMPARE(shown.fields, (QStringList{"Acc_Code", "Acc_Name", "1403/01", "1403/02", "1403/03", "1403/04"}));
            QCOMPARE(cell(f, kCash, QStringLiteral("1403/04")), QStringLiteral("850"));
            QCOMPARE(cell(f, kCash2, QStringLiteral("1403/02")), QStringLiteral("300"));
            SaveScreenshot(f, QStringLiteral("compare_month_for_acc"));
            // The report mode: final vouchers only.
            QTest::keyClick(&f, Qt::Key_F3);
            QVERIFY(f.PSearchOption->isVisible());
            f.RadioGroup1->SetItemIndex(1);
            QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
            QCOMPARE(cell(f, kCash, QStringLiteral("1403/04")), QStringLiteral("800"));
            // A detail account: its row alone.
            QTest::keyClick(&f, Qt::Key_F2);
            pick(f, kCash);
            QVERIFY(!f.SelectedAccHasChild);
            QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
            QCOMPARE(f.Result.RecordCount(), 1);
            QCOMPARE(cell(f, kCash, QStringLiteral("1403/01")), QStringLiteral("1000"));
            // The print: the grid's own preview.
            script.Clear();
            script.Do([](QDialog& d) { d.reject(); });
            f.Print();
            QCOMPARE(script.ShownDialogs().size(), 1);
            QVERIFY(script.Unexpected().isEmpty());
        }
        // F5 before any account: the message, the picker again.
        TFCompareMonthForAcc f;
        f.resize(1000, 650);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QApplication::setActiveWindow(&f);
        QTest::keyClick(f.SEdit2, Qt::Key_Escape);
        QVERIFY(!f.P_code->isVisible());
        f.AzEdit->SetDate(QStringLiteral("1403/01/01"));
        f.TaEdit->SetDate(QStringLiteral("1403/12/30"));
        script.Clear();
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(said(), QStringList{kMsgMonthlyNoAccount});
        QVERIFY(f.P_code->isVisible());
    }

    // TFMonthRep as a person works it: empty until computed; the code and name alone with no
    // month ticked, a tick counting at the next computation; every level's figures (all
    // months) together equal to the lines' recomputation; the level list emptying the grid
    // on opening and computing on closing; one account, a blank box, another level's code;
    // the name column; the bands and captions; the export's name; Esc.
    void monthRep()
    {
        auto* f = new TFMonthRep;
        QPointer<TFMonthRep> alive(f);
        f->resize(1100, 650);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QApplication::setActiveWindow(f);
        QVERIFY(!f->MsRep.Active());
        QCOMPARE(f->Level(), 2);
        const auto rows = [&] {
            QStringList codes;
            if (f->MsRep.Active())
                for (int r = 0; r < f->MsRep.ViewRowCount(); ++r)
                    codes << f->MsRep.ViewValue(r, f->MsRep.FieldByName(u"Acc_Code").Index()).toString();
            codes.sort();
            return codes.join(u',');
        };
        const auto ofLevel = [&](int level) {
            return text(QStringLiteral("SELECT string_agg(r.Acc_Code, ',' ORDER BY r.Acc_Code) FROM dbo.Acc_Rep r "
                                       "JOIN dbo.Accounting_Code a ON a.Acc_Code = r.Acc_Code WHERE a.Acc_Level = %1")
                            .arg(level));
        };
        QTest::mouseClick(f->B_Compute, Qt::LeftButton);
        QCOMPARE(rows(), ofLevel(2));
        QCOMPARE(f->Grid->ShownFields(), (QStringList{"Acc_Code", "AccName"}));
        QVERIFY(f->Grid->BandShown(0));
        QVERIFY(!f->Grid->BandShown(1));
        QTest::mouseClick(f->CbMonths[0], Qt::LeftButton);
        QTest::mouseClick(f->CbMonths[2], Qt::LeftButton);
        QCOMPARE(f->Grid->ShownFields(), (QStringList{"Acc_Code", "AccName"}));
        QTest::keyClick(f, Qt::Key_F5);
        QCOMPARE(f->Grid->ShownFields(), (QStringList{"Acc_Code", "AccName", "01Deb", "01Cre", "03Deb", "03Cre"}));
        QVERIFY(f->Grid->BandShown(1));
        QVERIFY(f->Grid->BandRect(0).left() > f->Grid->BandRect(1).left());   // the account's band at the right
        const std::pair<const char*, const char*> captions[] = {
            {"Acc_Code", "کد حساب"}, {"AccName", "نام حساب"}, {"01Deb", "برج1 بده"}, {"01Cre", "برج1 بس"},
            {"11Cre", "برج11 بس"},   {"12Deb", "برج12 بده"},  {"12Cre", "برج 12 بس"}};
        for (const auto& [field, caption] : captions)
            QCOMPARE(f->Grid->ColumnCaption(QLatin1String(field)), QString::fromUtf8(caption));
        QCOMPARE(f->Grid->FieldOrder().mid(0, 5), (QStringList{"Acc_Code", "AccName", "01Deb", "01Cre", "02Deb"}));
        QCOMPARE(f->Grid->FieldOrder().last(), QStringLiteral("12Cre"));

        // Each level through the list's drop-down: opening it empties the grid, picking an
        // item closes it and computes; the three levels' months are the lines'.
        QStringList got;
        for (int level = 2; level <= 4; ++level) {
            f->CbLevel->showPopup();
            QVERIFY(!f->MsRep.Active());
            QAbstractItemView* list = f->CbLevel->view();
            QTRY_VERIFY(list->isVisible());
            const QRect item = list->visualRect(list->model()->index(level - 2, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item.center());
            QTRY_VERIFY(f->MsRep.Active());
            QCOMPARE(f->Level(), level);
            QCOMPARE(rows(), ofLevel(level));
            for (f->MsRep.First(); !f->MsRep.Eof(); f->MsRep.Next())
                for (int m = 1; m <= 12; ++m) {
                    const QString k = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
                    const Currency d = f->MsRep.FieldByName(k + QStringLiteral("Deb")).AsCurrency();
                    const Currency c = f->MsRep.FieldByName(k + QStringLiteral("Cre")).AsCurrency();
                    if (d != Currency() || c != Currency())
                        got << QStringLiteral("%1:%2:%3/%4").arg(f->MsRep.FieldByName(u"Acc_Code").AsString(), k, d.ToPlainString(),
                                                                 c.ToPlainString());
                }
        }
        QStringList want = recomputed().split(u' ', Qt::SkipEmptyParts);
        QVERIFY(want.size() > 3);
        got.sort();
        want.sort();
        QCOMPARE(got, want);

        // One account (level 4 now): its row alone, its name without the leading blank.
        QTest::mouseClick(f->RbOne, Qt::LeftButton);
        f->EdCode->setText(kCash2);
        QTest::keyClick(f, Qt::Key_F5);
        QCOMPARE(rows(), kCash2);
        QCOMPARE(f->MsRep.FieldByName(u"AccName").AsString(), QStringLiteral("صندوق دوم"));
        // A blank box: every account of the level; another level's code: nothing.
        f->EdCode->setText(QStringLiteral("   "));
        QTest::keyClick(f, Qt::Key_F5);
        QCOMPARE(rows(), ofLevel(4));
        f->EdCode->setText(QStringLiteral("10010001"));
        QTest::keyClick(f, Qt::Key_F5);
        QCOMPARE(f->MsRep.ViewRowCount(), 0);
        f->EdCode->setText(kCash);
        QTest::mouseClick(f->RbAll, Qt::LeftButton);
        QTest::keyClick(f, Qt::Key_F5);
        QCOMPARE(rows(), ofLevel(4));

        // The name column at once.
        QTest::mouseClick(f->CbName, Qt::LeftButton);
        QVERIFY(!f->Grid->IsColumnShown(QStringLiteral("AccName")));
        QVERIFY(f->Grid->BandShown(0));
        QTest::mouseClick(f->CbName, Qt::LeftButton);
        QVERIFY(f->Grid->IsColumnShown(QStringLiteral("AccName")));
        QCOMPARE(f->Grid->ExportName(), QStringLiteral("مقايسه ماهيانه حساب ها"));
        QCOMPARE(f->B_Export->menu()->actions().size(), 4);

        // The account band fixed at the right edge: every month ticked, the grid scrolled to
        // the last month by End, the band stays over the code and name; the name hidden; the
        // rows sorted by name.
        for (QCheckBox* b : f->CbMonths)
            if (!b->isChecked()) {
                QStyleOptionButton box;
                box.initFrom(b);
                QTest::mouseClick(b, Qt::LeftButton, {}, b->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &box, b).center());
                QVERIFY(b->isChecked());
            }
        QTest::keyClick(f, Qt::Key_F5);
        QTableView* band = f->Grid->FrozenView();
        QVERIFY(band && band->isVisible());
        const auto bandRect = [&] { return static_cast<grid::GridHeader*>(band->horizontalHeader())->CaptionRect(0); };
        const int codeWidth = f->Grid->ColumnWidth(QStringLiteral("Acc_Code"));
        QCOMPARE(band->width(), codeWidth + f->Grid->ColumnWidth(QStringLiteral("AccName")));
        QCOMPARE(band->geometry().right(), f->Grid->viewport()->geometry().right());
        QCOMPARE(bandRect().width(), band->width());
        f->Grid->setFocus();
        QTRY_VERIFY(f->Grid->horizontalScrollBar()->maximum() > 0);   // laid out for the months shown
        QTest::keyClick(f->Grid, Qt::Key_End);
        QCOMPARE(f->Grid->currentIndex().column(), f->Grid->ModelColumn(QStringLiteral("12Cre")));
        QVERIFY(f->Grid->horizontalScrollBar()->value() > 0);
        QVERIFY(f->Grid->visualRect(f->Grid->currentIndex()).left() >= 0);
        QCOMPARE(band->geometry().right(), f->Grid->viewport()->geometry().right());
        QCOMPARE(bandRect().width(), band->width());
        QCOMPARE(band->model()->index(0, f->Grid->ModelColumn(QStringLiteral("Acc_Code"))).data().toString(),
                 f->MsRep.ViewValue(0, f->MsRep.FieldByName(u"Acc_Code").Index()).toString());
        SaveScreenshot(*f, QStringLiteral("month_rep"));
        QTest::mouseClick(f->CbName, Qt::LeftButton);
        QCOMPARE(band->width(), codeWidth);
        QTest::mouseClick(f->CbName, Qt::LeftButton);
        f->MsRep.SetSortFields(QStringLiteral("AccName"));
        const int last = f->MsRep.ViewRowCount() - 1;
        QCOMPARE(band->model()->index(last, f->Grid->ModelColumn(QStringLiteral("AccName"))).data().toString(),
                 f->MsRep.ViewValue(last, f->MsRep.FieldByName(u"AccName").Index()).toString());
        QVERIFY(band->horizontalHeader()->isSectionHidden(f->Grid->ModelColumn(QStringLiteral("01Deb"))));
        QVERIFY(!band->horizontalHeader()->isSectionHidden(f->Grid->ModelColumn(QStringLiteral("AccName"))));
        QTest::keyClick(f, Qt::Key_Escape);
        QTRY_VERIFY(!alive);
    }
};

QX_TEST_CLASS(TstMonthlyDb)
#include "tst_monthly_db.moc"
