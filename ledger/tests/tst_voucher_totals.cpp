// The totals the articles keep, against a recomputation over the articles
// (dbo._CheckLedgerTotals): bulk inserts, updates that change amounts, sides, accounts and
// vouchers, and deletes, in the full form and in the light form followed by the switch back;
// and the guard that keeps a final voucher's articles as they are.

#include "ledger/tests/LedgerFixture.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

using namespace qxtest;

class TstVoucherTotals : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }

    // Twenty open vouchers, and forty detail accounts under the banks' heading (10010002)
    // and forty under the payables' (30010001).
    void fixture()
    {
        EmptyVoucherStore(co());
        co().ExecSQL(QStringLiteral(
            "INSERT INTO dbo.HeadS (M_Num, User_Date) SELECT n, '2024-04-01'::timestamp + n * interval '1 day' "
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
        // The headings carry their children's turnover.
        QCOMPARE(text(QStringLiteral("SELECT (SELECT Bedeh FROM dbo.Accounting_Code WHERE Acc_Code = '1') = "
                                     "(SELECT sum(BEDEH) FROM dbo.Sanad WHERE Acc_Code LIKE '1%')")),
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
        QCOMPARE(offKinds(), QStringLiteral("Accounting_Code"));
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

    // No article of a final voucher comes, goes, moves or changes account, side or amount,
    // whoever writes it; its description may change.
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
        // The light form guards them too.
        co().ExecSQL(QStringLiteral("UPDATE dbo.VoucherTriggerForm SET Light = true"));
        QCOMPARE(Raised([&] { co().ExecSQL(cases[1].sql); }), refused);
        co().ExecSQL(QStringLiteral("UPDATE dbo.VoucherTriggerForm SET Light = false"));
        QCOMPARE(LedgerTotalsOff(co()), QString());
    }
};

QX_TEST_CLASS(TstVoucherTotals)
#include "tst_voucher_totals.moc"
