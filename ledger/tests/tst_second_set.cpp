// The second voucher set's procedures as its window calls them, through a user's own login:
// every voucher keyed by its number, lines, finalising and unfinalising with their codes,
// the totals its triggers keep (and the first set's turnovers they leave alone), the bank
// operations of its lines, and the server refusing a user without the right.

#include "ledger/tests/LedgerFixture.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

using namespace qxtest;

class TstSecondSet : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    std::unique_ptr<db::Connection> clerk;   // changes second-set vouchers and unfinalises
    std::unique_ptr<db::Connection> viewer;  // may only look at them

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    int number(const QString& sql) { return co().ExecScalar(sql).toInt(); }
    QString totals(int m)
    {
        return text(QStringLiteral("SELECT T_BEDEH || '/' || T_BESTAN || ' ' || Balance FROM dbo.HeadS2 WHERE M_Num = %1").arg(m));
    }
    int newVoucher(int wanted = 0) { return Call(*clerk, QStringLiteral("New_Heads2;1"), {{"Sg_NuSanad2", wanted}}).toInt(); }
    qint64 line(int m, const QString& acc, int side, const char* amount)
    {
        return Call(*clerk, QStringLiteral("N_Sanad_Record2;1"),
                    {{"S_HID", m}, {"Acc_Code", acc}, {"Type", side}, {"price", QString::fromLatin1(amount)},
                     {"Comment", QVariant()}, {"NOTE", QStringLiteral("بابت")}, {"message", 0}})
            .toLongLong();
    }
    int finalise(int m)
    {
        return Call(*clerk, QStringLiteral("Sodore_Sanad2;1"), {{"M_Num", m}, {"S_Date", QDateTime(QDate(2024, 4, 3), QTime())}},
                    "Mes")
            .toInt();
    }
    int unfinalise(db::Connection& c, int m) { return Call(c, QStringLiteral("De_Sodore_Sanad2;1"), {{"M_Num", m}}, "Msg").toInt(); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("vset2"));
        clerk = w->UserSession(QStringLiteral("5411"), {QStringLiteral("40020902"), QStringLiteral("40020106")});
        viewer = w->UserSession(QStringLiteral("5412"), {QStringLiteral("40020901"), QStringLiteral("40020102")});
    }
    void cleanupTestCase()
    {
        clerk.reset();
        viewer.reset();
        w.reset();
    }
    void init()
    {
        EmptyVoucherStore(co());
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS2 SET Fiexd = false; DELETE FROM dbo.Sanad2; DELETE FROM dbo.HeadS2;"));
    }

    // Every new voucher's key is its number, whatever number it takes; the check refuses a
    // row written otherwise.
    void keyIsTheNumber()
    {
        const struct {
            int wanted;
            int result;
        } cases[] = {{0, 1}, {0, 2}, {10, 10}, {10, -2}, {0, 11}, {-4, -3}, {2147483601, -3}};
        for (const auto& c : cases)
            QCOMPARE(newVoucher(c.wanted), c.result);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(A_Num || '=' || M_Num || ' ' || Fiexd || ' ' || (User_Date::date = current_date), "
                                     "', ' ORDER BY M_Num) FROM dbo.HeadS2")),
                 QStringLiteral("1=1 false true, 2=2 false true, 10=10 false true, 11=11 false true"));
        QCOMPARE(Raised([&] { co().ExecSQL(QStringLiteral("INSERT INTO dbo.HeadS2 (A_Num, M_Num) VALUES (40, 41)")); }),
                 QStringLiteral("23514 ck_heads2_a_num"));
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS2 SET A_Num = 2147483600, M_Num = 2147483600 WHERE M_Num = 11"));
        QCOMPARE(newVoucher(), -1);
        // Without the right to change second-set vouchers: refused by the server.
        QCOMPARE(Raised([&] { Call(*viewer, QStringLiteral("New_Heads2;1"), {{"Sg_NuSanad2", 0}}); }), QStringLiteral("42501"));
    }

    // Lines keep the voucher's totals and balance through inserts, the window's direct
    // edits (amount, side, moving to another voucher) and deletes; the first set's
    // turnovers never move.
    void totalsFollowTheLines()
    {
        const int a = newVoucher();
        const int b = newVoucher();
        const qint64 debit = line(a, kCash, 0, "100");
        QVERIFY(debit > 0);
        QCOMPARE(totals(a), QStringLiteral("100.0000/0.0000 false"));
        line(a, kPayable, 1, "100");
        QCOMPARE(totals(a), QStringLiteral("100.0000/100.0000 true"));
        QCOMPARE(text(QStringLiteral("SELECT Num || ' ' || Type || ' ' || BEDEH || ' ' || BESTAN || ' ' || NOTE FROM dbo.Sanad2 "
                                     "WHERE Acc_Code = '%1'").arg(kPayable)),
                 QStringLiteral("%1 true 0.0000 100.0000 بابت").arg(a));
        co().ExecSQL(QStringLiteral("UPDATE dbo.Sanad2 SET BEDEH = 150 WHERE ID = %1").arg(debit));
        QCOMPARE(totals(a), QStringLiteral("150.0000/100.0000 false"));
        co().ExecSQL(QStringLiteral("UPDATE dbo.Sanad2 SET Type = true, BEDEH = 0, BESTAN = 150 WHERE ID = %1").arg(debit));
        QCOMPARE(totals(a), QStringLiteral("0.0000/250.0000 false"));
        co().ExecSQL(QStringLiteral("UPDATE dbo.Sanad2 SET Num = %1 WHERE ID = %2").arg(b).arg(debit));
        QCOMPARE(totals(a), QStringLiteral("0.0000/100.0000 false"));
        QCOMPARE(totals(b), QStringLiteral("0.0000/150.0000 false"));
        co().ExecSQL(QStringLiteral("UPDATE dbo.Sanad2 SET NOTE = 'شرح' WHERE Num = %1").arg(b));
        QCOMPARE(totals(b), QStringLiteral("0.0000/150.0000 false"));
        QCOMPARE(Call(*clerk, QStringLiteral("D_Sanad_Record2;1"), {{"ID", double(debit)}}).toInt(), 1);
        QCOMPARE(totals(b), QStringLiteral("0.0000/0.0000 true"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo._CheckVoucherTotals2()")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Bedeh <> 0 OR Bestan <> 0")), QStringLiteral("0"));
        QCOMPARE(LedgerTotalsOff(co()), QString());

        // Refused with the database's own text, as the first set refuses: an account that
        // takes no articles, no amount, no side, a final voucher; and a missing voucher.
        const struct {
            const char* what;
            QString account;
            int side;
            const char* amount;
            bool final;
        } refusals[] = {
            {"heading", QStringLiteral("10010001"), 0, "5", false},
            {"no amount", kCash, 0, "0", false},
            {"no side", kCash, 2, "5", false},
            {"final voucher", kCash, 0, "5", true},
        };
        for (const auto& r : refusals) {
            co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS2 SET Fiexd = %1 WHERE A_Num = %2").arg(r.final ? "true" : "false").arg(a));
            QVERIFY2(Raised([&] { line(a, r.account, r.side, r.amount); }).startsWith(QStringLiteral("23514")), r.what);
        }
        QCOMPARE(Raised([&] { line(99, kCash, 0, "5"); }), QStringLiteral("23503"));
        QCOMPARE(Raised([&] { line(b, kCash, 0, "5"); }), QString());
        // A final voucher's lines take no change but their texts.
        QCOMPARE(Raised([&] { co().ExecSQL(QStringLiteral("UPDATE dbo.Sanad2 SET BESTAN = 1 WHERE Num = %1").arg(a)); }),
                 QStringLiteral("23514 tg_sanad2_fixed"));
        QCOMPARE(Raised([&] { co().ExecSQL(QStringLiteral("UPDATE dbo.Sanad2 SET NOTE = 'x' WHERE Num = %1").arg(a)); }), QString());
        QCOMPARE(Raised([&] { Call(*viewer, QStringLiteral("N_Sanad_Record2;1"), {{"S_HID", b}, {"Acc_Code", kCash}, {"Type", 0},
                                                                                  {"price", QStringLiteral("1")}}); }),
                 QStringLiteral("42501"));
    }

    void deletingALine()
    {
        const int open = newVoucher();
        const int closed = newVoucher();
        const qint64 plain = line(open, kCash, 0, "10");
        const qint64 kept = line(open, kCash, 0, "10");
        const qint64 reconciled = line(open, kCash, 0, "10");
        const qint64 pending = line(open, kCash, 0, "10");
        const qint64 inFinal = line(closed, kCash, 0, "10");
        line(closed, kPayable, 1, "10");
        QCOMPARE(finalise(closed), 1);
        co().ExecSQL(QStringLiteral("UPDATE dbo.Sanad2 SET Edit_FLag = true WHERE ID = %1;"
                                    "INSERT INTO dbo.D_VB (Nu_Sanad2, Sanad2_RowID, Verified) VALUES (%2, %3, true), (%2, %4, false)")
                         .arg(kept)
                         .arg(open)
                         .arg(reconciled)
                         .arg(pending));
        const struct {
            const char* what;
            qint64 id;
            int result;
        } cases[] = {
            {"missing", 999999, -1},  {"in a final voucher", inFinal, -2}, {"protected", kept, -3},
            {"reconciled", reconciled, -4}, {"plain", plain, 1},          {"deleted meanwhile", plain, -1},
            {"with a bank row not reconciled", pending, 1},
        };
        for (const auto& c : cases)
            QVERIFY2(Call(*clerk, QStringLiteral("D_Sanad_Record2;1"), {{"ID", double(c.id)}}).toInt() == c.result, c.what);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.D_VB")), 1);
        QCOMPARE(totals(open), QStringLiteral("20.0000/0.0000 false"));
        // A bank operation names one line of one set.
        QCOMPARE(Raised([&] {
                     co().ExecSQL(QStringLiteral("INSERT INTO dbo.D_VB (Nu_Sanad2, Verified) VALUES (%1, false)").arg(open));
                 }),
                 QStringLiteral("23514 ck_d_vb_line"));
    }

    // Empty, unbalanced, missing, then final; who finalised it and the date sent; back to
    // open without and with reconciled lines, and without the flag.
    void finalisingAndBack()
    {
        const int empty = newVoucher();
        const int v = newVoucher();
        const qint64 cashLine = line(v, kCash, 0, "70");
        line(v, kPayable, 1, "60");
        QCOMPARE(finalise(empty), -1);
        QCOMPARE(finalise(v), -2);
        QCOMPARE(finalise(99), -5);
        line(v, kBounced, 1, "10");
        QCOMPARE(finalise(v), 1);
        QCOMPARE(finalise(v), -5);
        QCOMPARE(text(QStringLiteral("SELECT Fiexd || ' ' || Balance || ' ' || User_FDate || ' ' || (Locked_User IS NOT NULL) "
                                     "|| ' ' || (Locked_Date::date = current_date) FROM dbo.HeadS2 WHERE M_Num = %1").arg(v)),
                 QStringLiteral("true true 1403/01/15 true true"));
        // The flag to unfinalise is asked by the server.
        QCOMPARE(Raised([&] { unfinalise(*viewer, v); }), QStringLiteral("42501"));
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.D_VB (Nu_Sanad2, Sanad2_RowID, Verified) VALUES (%1, %2, true)").arg(v).arg(cashLine));
        QCOMPARE(unfinalise(*clerk, v), -4);
        co().ExecSQL(QStringLiteral("UPDATE dbo.D_VB SET Verified = false"));
        QCOMPARE(unfinalise(*clerk, v), 1);
        QCOMPARE(unfinalise(*clerk, v), -3);
        QCOMPARE(unfinalise(*clerk, 99), -3);
        QCOMPARE(text(QStringLiteral("SELECT Fiexd || ' ' || (Locked_User IS NULL) || ' ' || T_BEDEH FROM dbo.HeadS2 WHERE M_Num = %1").arg(v)),
                 QStringLiteral("false true 70.0000"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo._CheckVoucherTotals2()")), QStringLiteral("0"));
    }
    // The voucher window's transfer of ticked first-set articles: into a voucher made for
    // it (both lines in one voucher, in the order given, dated as the articles were
    // entered), then one more into the same voucher; each refusal writes nothing, and a
    // line the set refuses undoes the whole transfer, the new voucher with it.
    void transferFromTheFirstSet()
    {
        const int src = Voucher(co(), 1);
        const qint64 a = Article(co(), src, kCash, false, QStringLiteral("40"), QStringLiteral("NOTE, Comment, tarikh"),
                                 QStringLiteral("'نقد', 'توضيح', '2024-04-07 15:30'"));
        const qint64 b = Article(co(), src, kPayable, true, QStringLiteral("40"), QStringLiteral("NOTE, tarikh"),
                                 QStringLiteral("'بابت', '2024-04-08 09:00'"));
        const qint64 c = Article(co(), src, kCheques, false, QStringLiteral("5"));
        const qint64 zero = Article(co(), src, kCheques, false, QStringLiteral("0"));
        const int other = Voucher(co(), 2);
        const qint64 foreign = Article(co(), other, kCash, false, QStringLiteral("3"));
        auto ids = [](std::initializer_list<qint64> list) {
            QStringList t;
            for (qint64 id : list)
                t << QString::number(id);
            return QStringLiteral("{%1}").arg(t.join(u','));
        };
        auto transfer = [&](db::Connection& c, int from, const QString& list, int to, bool build) {
            return Call(c, QStringLiteral("TransferToSanad2;1"),
                        {{"SurcNum", from}, {"ArticleIds", list}, {"DestNum", to}, {"BuildDestIfNotExists", build}})
                .toInt();
        };
        auto lines = [&](int m) {
            return text(QStringLiteral("SELECT coalesce(string_agg(Acc_Code || ':' || Type || ':' || BEDEH || ':' || BESTAN || ':' "
                                       "|| coalesce(NOTE, '-') || ':' || coalesce(Comment, '-') || ':' || Edit_FLag || ':' "
                                       "|| tarikh::text, ' ' ORDER BY ID), '') FROM dbo.Sanad2 WHERE Num = %1").arg(m));
        };
        const QString firstSet = text(QStringLiteral("SELECT string_agg(ID || ':' || Num, ',' ORDER BY ID) FROM dbo.Sanad"));
        QCOMPARE(transfer(*clerk, 1, ids({b, a}), 7, true), 7);
        QCOMPARE(lines(7), QStringLiteral("%1:true:0.0000:40.0000:بابت:-:false:2024-04-08 00:00:00 "
                                          "%2:false:40.0000:0.0000:نقد:-:false:2024-04-07 00:00:00").arg(kPayable, kCash));
        QCOMPARE(totals(7), QStringLiteral("40.0000/40.0000 true"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.HeadS2")), 1);
        // Into the voucher that is there now ("a new one when there is none").
        QCOMPARE(transfer(*clerk, 1, ids({c}), 7, true), 7);
        QCOMPARE(totals(7), QStringLiteral("45.0000/40.0000 false"));
        // The articles stay in the first set, and its turnovers do not move.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(ID || ':' || Num, ',' ORDER BY ID) FROM dbo.Sanad")), firstSet);
        QCOMPARE(LedgerTotalsOff(co()), QString());

        QCOMPARE(newVoucher(20), 20);
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.Sanad2 (Num, Acc_Code, BEDEH) VALUES (20, '%1', 1);"
                                    "UPDATE dbo.HeadS2 SET Fiexd = true WHERE M_Num = 20").arg(kCash));
        const struct {
            const char* what;
            int from;
            QString list;
            int to;
            bool build;
            int result;
        } refusals[] = {
            {"nothing ticked", 1, QStringLiteral("{}"), 8, true, -6},
            {"no list", 1, QString(), 8, true, -6},
            {"no such source", 99, ids({a}), 8, true, -2},
            {"picked voucher gone", 1, ids({a}), 8, false, -2},
            {"final destination", 1, ids({a}), 20, false, -1},
            {"number out of range", 1, ids({a}), 2147483601, true, -3},
            {"another voucher's article", 1, ids({a, foreign}), 8, true, -5},
        };
        const QString before = text(QStringLiteral("SELECT count(*) || '/' || (SELECT count(*) FROM dbo.Sanad2) FROM dbo.HeadS2"));
        for (const auto& r : refusals) {
            QVariant list = r.list.isNull() ? QVariant() : QVariant(r.list);
            QCOMPARE(Call(*clerk, QStringLiteral("TransferToSanad2;1"),
                          {{"SurcNum", r.from}, {"ArticleIds", list}, {"DestNum", r.to}, {"BuildDestIfNotExists", r.build}})
                         .toInt(),
                     r.result);
            QVERIFY2(text(QStringLiteral("SELECT count(*) || '/' || (SELECT count(*) FROM dbo.Sanad2) FROM dbo.HeadS2")) == before,
                     r.what);
        }
        // A line the second set refuses (an amount of 0) after one it takes: nothing stays,
        // not even the voucher made for them.
        QCOMPARE(Raised([&] { transfer(*clerk, 1, ids({a, zero}), 8, true); }), QStringLiteral("23514"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) || '/' || (SELECT count(*) FROM dbo.Sanad2) FROM dbo.HeadS2")), before);
        // Without the right to change second-set vouchers.
        QCOMPARE(Raised([&] { transfer(*viewer, 1, ids({a}), 8, true); }), QStringLiteral("42501"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo._CheckVoucherTotals2()")), QStringLiteral("0"));
    }
};

QX_TEST_CLASS(TstSecondSet)
#include "tst_second_set.moc"
