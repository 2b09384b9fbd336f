// The kardex engine on a small ledger: one goods item with an opening row, purchases, a
// sale, a back-dated receipt, a transfer out and in, a sales return and three rows of
// 0.0004, in warehouses 101 and 102, a warehouse the user does not see and "900". The
// rows, their order and running balance are checked against a recomputation from the
// rows as written; the balance brought forward, the period totals, every warehouse the
// user sees, the model and batch kardexes against the goods kardex, and the valued mode's
// values against the costing engine's under every method.

#include "platform/db/Connection.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>

namespace {

struct Move {
    int day;
    const char* a;
    int dir;
    const char* qty;
    const char* kind;
    int ord0;
    const char* doc;   // the invoice kind ("" none)
    int docNo;
};

// Written in this order (the back-dated receipt after the sale it precedes; the transfer's
// dispatch before its receipt).
const QList<Move> kMoves = {
    {0, "101", 1, "10", "BYM", 0, "", 0},     {5, "101", 1, "20", "KH", 1, "KH", 7},
    {10, "101", -1, "8", "FO", 1, "FO", 12},  {8, "101", 1, "5", "KH", 1, "KH", 8},
    {12, "101", -1, "4", "TRH", 1, "", 0},    {12, "102", 1, "4", "TRR", 1, "", 0},
    {15, "101", 1, "2", "BFO", 1, "BFO", 3},  {20, "101", 1, "0.0004", "KH", 1, "KH", 9},
    {20, "101", 1, "0.0004", "KH", 1, "KH", 9}, {20, "101", 1, "0.0004", "KH", 1, "KH", 9},
    {3, "103", 1, "50", "KH", 1, "KH", 10},   {4, "900", 1, "30", "KH", 1, "KH", 11},
    {6, "102", -1, "1", "FO", 1, "FO", 13},
};

QString day(int d) { return QStringLiteral("'2024-03-20'::timestamp + interval '%1 day'").arg(d); }

} // namespace

class TstKardexEngine : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    QList<QVariantList> rows(db::Connection& c, const QString& sql) { return c.Execute(sql).rows; }

    // The expected rows of warehouses `as` from day `from` to day `to`: "signed qty|balance"
    // in the ledger's order (date, opening first, then the order of writing), and the
    // balance before.
    QStringList expected(const QStringList& as, int from, int to, double& before)
    {
        QList<std::pair<int, int>> order;   // (index, position)
        before = 0;
        QList<int> idx;
        for (int i = 0; i < kMoves.size(); ++i)
            if (as.contains(QString::fromLatin1(kMoves[i].a)) && kMoves[i].day <= to)
                idx << i;
        std::stable_sort(idx.begin(), idx.end(), [](int x, int y) {
            return std::pair(kMoves[x].day, kMoves[x].ord0) < std::pair(kMoves[y].day, kMoves[y].ord0);
        });
        QStringList out;
        for (int i : idx) {
            const double q = kMoves[i].dir * QString::fromLatin1(kMoves[i].qty).toDouble();
            if (kMoves[i].day < from || kMoves[i].ord0 == 0) {
                before += q;
                continue;
            }
            out << QString::number(q, 'f', 4) + u'|';
        }
        double run = before;
        for (QString& r : out) {
            run += r.chopped(1).toDouble();
            r += QString::number(run, 'f', 4);
        }
        return out;
    }
    QStringList actual(db::Connection& c, const QString& a, int from, int to)
    {
        QStringList out;
        int n = 0;
        for (const auto& r : rows(c, QStringLiteral("SELECT RowID, Vorodi - Khoroji, Mandeh FROM dbo.Kardex_Kala(%1, 'KX', %2, %3, false)")
                                         .arg(a, day(from), day(to)))) {
            if (r.at(0).toInt() != ++n)
                out << QStringLiteral("RowID %1 at %2").arg(r.at(0).toInt()).arg(n);
            out << QString::number(r.at(1).toDouble(), 'f', 4) + u'|' + QString::number(r.at(2).toDouble(), 'f', 4);
        }
        return out;
    }
    QList<double> balance(db::Connection& c, const QString& a, int from, int to)
    {
        const auto r = rows(c, QStringLiteral("SELECT MandehAzGhabl, Sum_Enter, Sum_Exit FROM dbo.MandehKala(%1, 'KX', NULL, NULL, NULL, %2, %3)")
                                   .arg(a, day(from), day(to)))
                           .first();
        return {r.at(0).toDouble(), r.at(1).toDouble(), r.at(2).toDouble()};
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("kardexengine"));
        exec(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'انبار یک'), ('102', 'انبار دو'), ('103', 'انبار پنهان'),
                ('900', 'انبار امانی');
            INSERT INTO dbo.KalaId (K_Code, K_Name1, Model_Flag, Exp_Flag) VALUES ('KX', 'کالای کاردکس', false, false),
                ('KV', 'کالای مدل دار', true, true);
            INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT a, k FROM unnest(ARRAY['101', '102', '103', '900']) a,
                unnest(ARRAY['KX', 'KV']) k;
            INSERT INTO dbo.Model (M_Code, M_Name) VALUES (9101, 'مدل یک'), (9102, 'مدل دو');
            CREATE FUNCTION pg_temp.move(k text, a text, dir integer, q numeric, d timestamp, kind text, o integer,
                                         dk text, dn integer)
            RETURNS bigint LANGUAGE sql AS $$
                WITH h AS (INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Note)
                           SELECT coalesce(max(NuGhabz), 0) + 1, CASE WHEN dir = 1 THEN 0 ELSE 1 END, 8, d, dbo.pdate(d),
                                  'سند ' || kind
                           FROM dbo.H_Ghabz RETURNING Id_Ghabz)
                INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Value_Date, Move_Kind,
                                            Ord0, Doc_Kind, Doc_No, Ctrl)
                SELECT h.Id_Ghabz, nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid')), k, a, dir, q, d, 'U', NULL, kind,
                       o, nullif(dk, ''), nullif(dn, 0), false
                FROM h RETURNING Move_ID $$;)"));
        for (const Move& m : kMoves)
            exec(QStringLiteral("SELECT pg_temp.move('KX', '%1', %2, %3, %4, '%5', %6, '%7', %8)")
                     .arg(QLatin1String(m.a))
                     .arg(m.dir)
                     .arg(QLatin1String(m.qty), day(m.day), QLatin1String(m.kind))
                     .arg(m.ord0)
                     .arg(QLatin1String(m.doc))
                     .arg(m.docNo));
        // The variant goods: each row split over two models and two batches.
        for (const Move& m : kMoves) {
            const double q = QString::fromLatin1(m.qty).toDouble();
            const QString half = QString::number(q / 2, 'f', 4), rest = QString::number(q - (q / 2), 'f', 4);
            exec(QStringLiteral(R"(
                WITH l AS (SELECT pg_temp.move('KV', '%1', %2, %3, %4, '%5', %6, '%7', %8) AS id),
                     mc AS (INSERT INTO dbo.Stock_Move_MC (Move_ID, K_Code, A_Code, M_Code, Qty, Move_Date, Dir)
                            SELECT l.id, 'KV', '%1', x.m, x.q, %4, %2 FROM l,
                                   (VALUES (9101, %9::numeric), (9102, %10::numeric)) x (m, q) WHERE x.q > 0)
                INSERT INTO dbo.Stock_Move_Exp (Move_ID, K_Code, A_Code, BatchNo, Qty, Move_Date, Dir)
                SELECT l.id, 'KV', '%1', x.b, x.q, %4, %2 FROM l, (VALUES ('B1', %9::numeric), ('B2', %10::numeric)) x (b, q)
                WHERE x.q > 0)")
                     .arg(QLatin1String(m.a))
                     .arg(m.dir)
                     .arg(QLatin1String(m.qty), day(m.day), QLatin1String(m.kind))
                     .arg(m.ord0)
                     .arg(QLatin1String(m.doc))
                     .arg(m.docNo)
                     .arg(half, rest));
        }
    }
    void cleanupTestCase() { w.reset(); }

    // One warehouse: the rows and balances against the recomputation, for periods from
    // the year's first day (the opening row brought forward, not listed), from inside the
    // year, around one row, and without movements.
    void oneWarehouse_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("whole year") << 0 << 40;
        QTest::newRow("from day 1") << 1 << 40;
        QTest::newRow("one sale") << 9 << 11;
        QTest::newRow("back-dated receipt and sale") << 6 << 10;
        QTest::newRow("no movements") << 25 << 26;
    }
    void oneWarehouse()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        double before = 0;
        const QStringList want = expected({QStringLiteral("101")}, from, to, before);
        QCOMPARE(actual(w->co(), QStringLiteral("'101'"), from, to), want);
        const QList<double> b = balance(w->co(), QStringLiteral("'101'"), from, to);
        QCOMPARE(b.at(0), before);
        double in = 0, out = 0;
        for (const QString& r : want)
            (r.section(u'|', 0, 0).toDouble() > 0 ? in : out) += std::abs(r.section(u'|', 0, 0).toDouble());
        QCOMPARE(QString::number(b.at(1), 'f', 4), QString::number(in, 'f', 4));
        QCOMPARE(QString::number(b.at(2), 'f', 4), QString::number(out, 'f', 4));
        if (!want.isEmpty())
            QCOMPARE(want.last().section(u'|', 1), QString::number(b.at(0) + b.at(1) - b.at(2), 'f', 4));
    }

    // A period that starts inside a day: the rows of that day before the start are brought
    // forward, so (every row being written at midnight) the kardex from noon of day d is
    // the kardex from day d + 1, rows and balances, in one warehouse and in all.
    void periodStartInsideADay_data()
    {
        QTest::addColumn<int>("from");
        QTest::newRow("the opening's day") << 0;
        QTest::newRow("the back-dated receipt's day") << 8;
        QTest::newRow("the transfer's day") << 12;
        QTest::newRow("the last rows' day") << 20;
    }
    void periodStartInsideADay()
    {
        QFETCH(int, from);
        const QString noon = QStringLiteral("(%1) + interval '12 hours'").arg(day(from));
        for (const QString& a : {QStringLiteral("'101'"), QStringLiteral("NULL")}) {
            const QString sql = QStringLiteral("SELECT RowID, Move_ID, Vorodi - Khoroji, Mandeh FROM dbo.Kardex_Kala(%1, 'KX', %2, %3, false) "
                                               "ORDER BY RowID");
            QCOMPARE(rows(w->co(), sql.arg(a, noon, day(40))), rows(w->co(), sql.arg(a, day(from + 1), day(40))));
            const QString sums = QStringLiteral("SELECT * FROM dbo.MandehKala(%1, 'KX', NULL, NULL, NULL, %2, %3)");
            QCOMPARE(rows(w->co(), sums.arg(a, noon, day(40))), rows(w->co(), sums.arg(a, day(from + 1), day(40))));
        }
    }

    // An opening row is never listed: dated up to the period's end it belongs to the
    // balance brought forward, and every listed row's balance carries it, in one warehouse
    // and in all; dated after the end it counts for nothing. Rolled back.
    void openingInsideThePeriod_data()
    {
        QTest::addColumn<int>("opening");
        QTest::addColumn<int>("to");
        QTest::addColumn<double>("carried");
        QTest::newRow("inside the period") << 11 << 40 << 7.5;
        QTest::newRow("on the period's last day") << 11 << 11 << 7.5;
        QTest::newRow("after the period's end") << 11 << 10 << 0.0;
    }
    void openingInsideThePeriod()
    {
        QFETCH(int, opening);
        QFETCH(int, to);
        QFETCH(double, carried);
        const QString sql = QStringLiteral("SELECT RowID, Move_ID, Vorodi - Khoroji, Mandeh - %1 FROM dbo.Kardex_Kala(%2, 'KX', %3, %4, false) "
                                           "ORDER BY RowID");
        for (const QString& a : {QStringLiteral("'101'"), QStringLiteral("NULL")}) {
            const auto before = rows(w->co(), sql.arg(QStringLiteral("0"), a, day(1), day(to)));
            const QList<double> b = balance(w->co(), a, 1, to);
            db::Transaction t(w->co());
            exec(QStringLiteral("SELECT pg_temp.move('KX', '101', 1, 7.5, %1, 'BYM', 0, '', 0)").arg(day(opening)));
            QCOMPARE(rows(w->co(), sql.arg(QString::number(carried), a, day(1), day(to))), before);
            const QList<double> after = balance(w->co(), a, 1, to);
            QCOMPARE(after, (QList<double>{b.at(0) + carried, b.at(1), b.at(2)}));
        }
    }

    // The document columns of the rows, and the three small rows at the ledger's precision.
    void documentColumns()
    {
        const auto r = rows(w->co(), QStringLiteral("SELECT NuKH, NuFO, NubFO, NuGhabz > 0, Type, NOTE, ShDate, Mandeh "
                                                    "FROM dbo.Kardex_Kala('101', 'KX', %1, %2, false)")
                                         .arg(day(0), day(40)));
        QCOMPARE(r.size(), 8);
        QCOMPARE(r.at(0).at(0).toInt(), 7);       // the purchase of day 5
        QCOMPARE(r.at(1).at(0).toInt(), 8);       // the back-dated purchase before the sale
        QCOMPARE(r.at(2).at(1).toInt(), 12);
        QCOMPARE(r.at(2).at(4).toBool(), true);
        QCOMPARE(r.at(3).at(0).toInt(), 0);       // the transfer: no invoice
        QCOMPARE(r.at(4).at(2).toInt(), 3);
        QCOMPARE(r.at(1).at(5).toString(), QStringLiteral("سند KH"));
        QVERIFY(r.at(0).at(3).toBool());
        QCOMPARE(r.at(0).at(6).toString().size(), 10);
        QStringList small;
        for (int i = 5; i < 8; ++i)
            small << r.at(i).at(7).toString();
        QCOMPARE(small, QStringList({QStringLiteral("25.0004"), QStringLiteral("25.0008"), QStringLiteral("25.0012")}));

        // A document whose note is too long for the documents' index is read from the
        // table: the same rows, its note, number and date whole. Rolled back.
        const QString sql = QStringLiteral("SELECT Move_ID, NuGhabz, NOTE, ShDate FROM dbo.Kardex_Kala('101', 'KX', %1, %2, false) "
                                           "ORDER BY RowID")
                                .arg(day(0), day(40));
        const auto before = rows(w->co(), sql);
        db::Transaction t(w->co());
        const QString note = QString(QStringLiteral("یادداشت بلند ")).repeated(200);
        w->co().Execute(QStringLiteral("UPDATE dbo.H_Ghabz SET Note = $1 WHERE Id_Ghabz = (SELECT m.Id_Ghabz FROM dbo.Stock_Move m "
                                       "WHERE m.Move_ID = $2)"),
                        {note, before.at(1).at(0)});
        QVERIFY(note.toUtf8().size() > 2000);
        auto after = rows(w->co(), sql);
        QCOMPARE(after.size(), before.size());
        QCOMPARE(after.at(1).at(2).toString(), note);
        after[1][2] = before.at(1).at(2);
        QCOMPARE(after, before);
    }

    // No warehouse: every warehouse the session's user sees below "900"; a user code the
    // client might send plays no part. The owner's session sees every warehouse below "900".
    void everyWarehouseSeen()
    {
        auto clerk = w->UserSession(QStringLiteral("5791"));
        exec(QStringLiteral("UPDATE dbo.Users SET Vi_Anbar = '101,102,900' WHERE User_code = '5791'"));
        double before = 0;
        QCOMPARE(actual(*clerk, QStringLiteral("NULL"), 1, 40), expected({QStringLiteral("101"), QStringLiteral("102")}, 1, 40, before));
        QCOMPARE(balance(*clerk, QStringLiteral("NULL"), 1, 40).at(0), before);
        QCOMPARE(actual(w->co(), QStringLiteral("NULL"), 1, 40),
                 expected({QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")}, 1, 40, before));
        exec(QStringLiteral("UPDATE dbo.Users SET Vi_Anbar = '' WHERE User_code = '5791'"));
        QCOMPARE(actual(*clerk, QStringLiteral("NULL"), 1, 40), QStringList());
        clerk.reset();
    }

    // The model and batch kardexes of a goods item split over two of each add up to its
    // goods kardex, row by row and in their totals.
    void variantsAddUp_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("models") << QStringLiteral("SELECT Move_ID, Vorodi - Khoroji FROM dbo.Kardex_Model_Color(%1, 'KV', %2, NULL, %3, %4)");
        QTest::newRow("batches") << QStringLiteral("SELECT Move_ID, Vorodi - Khoroji FROM dbo.Kardex_Exp(%1, 'KV', %2, %3, %4)");
    }
    void variantsAddUp()
    {
        QFETCH(QString, sql);
        const bool models = sql.contains(QLatin1String("Model"));
        for (const QString& a : {QStringLiteral("'101'"), QStringLiteral("NULL")}) {
            QMap<qlonglong, double> goods, parts;
            for (const auto& r : rows(w->co(), QStringLiteral("SELECT Move_ID, Vorodi - Khoroji FROM dbo.Kardex_Kala(%1, 'KV', %2, %3, false)")
                                                   .arg(a, day(1), day(40))))
                goods[r.at(0).toLongLong()] += r.at(1).toDouble();
            double before = 0, in = 0, out = 0;
            for (const QString& v : models ? QStringList{QStringLiteral("9101"), QStringLiteral("9102")}
                                           : QStringList{QStringLiteral("'B1'"), QStringLiteral("'B2'")}) {
                for (const auto& r : rows(w->co(), sql.arg(a, v, day(1), day(40))))
                    parts[r.at(0).toLongLong()] += r.at(1).toDouble();
                const auto b = rows(w->co(), QStringLiteral("SELECT * FROM dbo.MandehKala(%1, 'KV', %2, NULL, %3, %4, %5)")
                                                 .arg(a, models ? v : QStringLiteral("NULL"), models ? QStringLiteral("NULL") : v,
                                                      day(1), day(40)))
                                   .first();
                before += b.at(0).toDouble();
                in += b.at(1).toDouble();
                out += b.at(2).toDouble();
            }
            QCOMPARE(parts.keys(), goods.keys());
            for (auto it = goods.cbegin(); it != goods.cend(); ++it)
                QCOMPARE(QString::number(parts.value(it.key()), 'f', 4), QString::number(it.value(), 'f', 4));
            const auto g = rows(w->co(), QStringLiteral("SELECT * FROM dbo.MandehKala(%1, 'KV', NULL, NULL, NULL, %2, %3)")
                                             .arg(a, day(1), day(40)))
                               .first();
            QCOMPARE(QString::number(before, 'f', 4), QString::number(g.at(0).toDouble(), 'f', 4));
            QCOMPARE(QString::number(in - out, 'f', 4), QString::number(g.at(1).toDouble() - g.at(2).toDouble(), 'f', 4));
            // Without a model the model/colour kardex is the goods item's own, as MandehKala
            // without a variant reads it.
            if (models) {
                QMap<qlonglong, double> whole;
                for (const auto& r : rows(w->co(), sql.arg(a, QStringLiteral("NULL"), day(1), day(40))))
                    whole[r.at(0).toLongLong()] += r.at(1).toDouble();
                QCOMPARE(whole, goods);
            }
        }
    }

    // The valued goods item KC, every valued row on a day of its own: the example buy 10 @ 1
    // (101), buy 10 @ 2 (102), sell 15, buy 10 @ 3, then a transfer (pool N), a note not
    // invoiced (pool U), a sale return at its frozen cost, a consumption, a production
    // receipt and its material, a stock-take surplus, a purchase return at its landed unit,
    // a sale beyond the stock and the purchase that fills it.
    void valuedFixture(bool backDated)
    {
        exec(QStringLiteral(R"(
            DELETE FROM dbo.Stock_Move WHERE K_Code = 'KC';
            INSERT INTO dbo.KalaId (K_Code, K_Name1, Model_Flag, Exp_Flag) VALUES ('KC', 'کالای ریالی', false, false)
                ON CONFLICT DO NOTHING;
            INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'KC'), ('102', 'KC') ON CONFLICT DO NOTHING;
            CREATE OR REPLACE FUNCTION pg_temp.vmove(a text, dir integer, q numeric, d integer, kind text, pool text,
                                                     uc numeric, org text DEFAULT NULL)
            RETURNS bigint LANGUAGE sql AS $$
                WITH h AS (INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Note)
                           SELECT coalesce(max(NuGhabz), 0) + 1, CASE WHEN dir = 1 THEN 0 ELSE 1 END, 8,
                                  '2024-03-20'::timestamp + d * interval '1 day', '', kind
                           FROM dbo.H_Ghabz RETURNING Id_Ghabz)
                INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Value_Date, Move_Kind,
                                            Ord0, Origin, Unit_Cost, Ctrl)
                SELECT h.Id_Ghabz, nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid')), 'KC', a, dir, q,
                       '2024-03-20'::timestamp + d * interval '1 day', pool,
                       CASE WHEN pool = 'V' THEN '2024-03-20'::timestamp + d * interval '1 day' END, kind, 1, org, uc, false
                FROM h RETURNING Move_ID $$;
            SELECT pg_temp.vmove('101', 1, 10, 1, 'KH', 'V', 1), pg_temp.vmove('102', 1, 10, 2, 'KH', 'V', 2),
                   pg_temp.vmove('101', -1, 15, 3, 'FO', 'V', NULL), pg_temp.vmove('101', 1, 10, 5, 'KH', 'V', 3),
                   pg_temp.vmove('102', -1, 4, 6, 'TRH', 'N', NULL), pg_temp.vmove('101', 1, 4, 6, 'TRR', 'N', NULL),
                   pg_temp.vmove('101', 1, 2, 7, 'KH', 'U', NULL), pg_temp.vmove('101', 1, 1, 8, 'BFO', 'V', 2.5),
                   pg_temp.vmove('101', -1, 3, 9, 'FZ1', 'V', NULL), pg_temp.vmove('101', -1, 1, 10, 'MFH', 'V', NULL),
                   pg_temp.vmove('101', 1, 2, 11, 'MFR', 'V', 4), pg_temp.vmove('101', 1, 1, 12, 'KH', 'V', 5, 'ST'),
                   pg_temp.vmove('102', -1, 2, 13, 'BKH', 'V', 3), pg_temp.vmove('101', -1, 40, 14, 'FO', 'V', NULL),
                   pg_temp.vmove('101', 1, 10, 15, 'KH', 'V', 6);)"));
        if (backDated)
            exec(QStringLiteral("SELECT pg_temp.vmove('102', 1, 5, 0, 'KH', 'V', 1.5)"));
    }
    void setMethod(const QString& kind, const QString& base)
    {
        exec(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = '%1', BaseOfCalcKalaArzesh = '%2', CalcCostOnZeroKala = 'ZE'")
                 .arg(kind, base));
    }

    // The example by hand: the sale of 15 costs 10 @ 1 + 5 @ 2 under FIFO, 10 @ 2 + 5 @ 1 under
    // LIFO, 15 at the year's average 1.5 and at the last purchase 2; after the purchase at 3
    // the 15 left are worth 40, 35, 15 × 2 and 15 × 3.
    void valuedByHand_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sale");
        QTest::addColumn<QString>("value");
        QTest::newRow("FIFO") << "F" << "20.0000" << "40.0000";
        QTest::newRow("LIFO") << "L" << "25.0000" << "35.0000";
        QTest::newRow("average") << "A" << "22.5000" << "30.0000";
        QTest::newRow("last purchase") << "P" << "30.0000" << "45.0000";
    }
    void valuedByHand()
    {
        QFETCH(QString, kind);
        QFETCH(QString, sale);
        QFETCH(QString, value);
        valuedFixture(false);
        setMethod(kind, QStringLiteral("FY"));
        const auto r = rows(w->co(), QStringLiteral("SELECT P_Khoroji, P_Vorodi FROM dbo.Kardex_Kala(NULL, 'KC', %1, %2) ORDER BY RowID")
                                         .arg(day(0), day(5)));
        QCOMPARE(r.size(), 4);
        QCOMPARE(QString::number(r.at(2).at(0).toDouble(), 'f', 4), sale);
        QCOMPARE(r.at(3).at(1).toDouble(), 30.0);
        QCOMPARE(QString::number(w->co().ExecScalar(QStringLiteral("SELECT Arzesh FROM dbo._CostValueAt((%1)::date, '%2', ARRAY['KC'])")
                                                        .arg(day(5), kind))
                                     .toDouble(),
                                 'f', 4),
                 value);
    }

    // Every row's value against the engine's own figures, under each method and window,
    // before and after the back-dated purchase: an outgoing row of F or L the pool's value
    // before its day less the value after it; of A and P its quantity at the unit before
    // its day (a purchase return in A at its own landed unit); an incoming row its frozen
    // cost; a transfer at the unit at the end of its day; a note not invoiced 0. The one
    // warehouse's rows are the same rows with the same values, and the FIFO and LIFO passes
    // end with the engine's layers at every day.
    void valuedAgainstEngine_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("base");
        QTest::addColumn<bool>("backDated");
        for (bool b : {false, true}) {
            const char* t = b ? " back-dated" : "";
            QTest::newRow(qPrintable(QStringLiteral("A FY%1").arg(QLatin1String(t)))) << "A" << "FY" << b;
            QTest::newRow(qPrintable(QStringLiteral("A LZ%1").arg(QLatin1String(t)))) << "A" << "LZ" << b;
            QTest::newRow(qPrintable(QStringLiteral("F%1").arg(QLatin1String(t)))) << "F" << "FY" << b;
            QTest::newRow(qPrintable(QStringLiteral("L%1").arg(QLatin1String(t)))) << "L" << "FY" << b;
            QTest::newRow(qPrintable(QStringLiteral("P%1").arg(QLatin1String(t)))) << "P" << "FY" << b;
        }
    }
    void valuedAgainstEngine()
    {
        QFETCH(QString, kind);
        QFETCH(QString, base);
        QFETCH(bool, backDated);
        valuedFixture(backDated);
        setMethod(kind, base);
        db::Connection& c = w->co();
        const auto unitAt = [&](int d) {   // the pool's unit and value before day d
            const auto r = rows(c, QStringLiteral("SELECT Unit, Arzesh FROM dbo._CostValue(%1, '%2', '%3', 'ZE', ARRAY['KC'])")
                                       .arg(day(d), kind, base))
                               .first();
            return std::pair(r.at(0).toDouble(), r.at(1).toDouble());
        };
        QMap<qlonglong, QString> all;
        const auto list = rows(c, QStringLiteral("SELECT k.Move_ID, k.Khoroji, k.Vorodi, k.P_Khoroji, k.P_Vorodi, m.Pool, m.Move_Kind, "
                                                 "m.Unit_Cost, (m.Move_Date::date - '2024-03-20'::date) "
                                                 "FROM dbo.Kardex_Kala(NULL, 'KC', %1, %2) k JOIN dbo.Stock_Move m USING (Move_ID) "
                                                 "ORDER BY k.RowID")
                                      .arg(day(0), day(40)));
        QCOMPARE(list.size(), backDated ? 16 : 15);
        for (const auto& r : list) {
            const double out = r.at(1).toDouble(), in = r.at(2).toDouble();
            const double value = out > 0 ? r.at(3).toDouble() : r.at(4).toDouble();
            QCOMPARE(out > 0 ? r.at(4).toDouble() : r.at(3).toDouble(), 0.0);
            const QString pool = r.at(5).toString(), mk = r.at(6).toString();
            const int d = r.at(8).toInt();
            double want = 0;
            if (pool == u"U")
                want = 0;
            else if (pool == u"N")
                want = (in + out) * unitAt(d + 1).first;
            else if (in > 0)
                want = in * r.at(7).toDouble();
            else if (kind == u"A" && mk == u"BKH")
                want = out * r.at(7).toDouble();
            else if (kind == u"F" || kind == u"L")
                want = unitAt(d).second - unitAt(d + 1).second;
            else
                want = out * unitAt(d).first;
            QVERIFY2(qAbs(value - want) < 0.00051,
                     qPrintable(QStringLiteral("%1 on day %2: %3, the engine %4").arg(mk).arg(d).arg(value).arg(want)));
            all[r.at(0).toLongLong()] = QString::number(value, 'f', 4);
        }
        // The same in each warehouse, over the year and over periods with and without a
        // transfer listed (the transfers are of day 6).
        for (const QString& a : {QStringLiteral("101"), QStringLiteral("102")})
            for (const auto& [from, to] : {std::pair(0, 40), std::pair(0, 5), std::pair(6, 6), std::pair(7, 15), std::pair(3, 9)})
                for (const auto& r : rows(c, QStringLiteral("SELECT Move_ID, P_Khoroji + P_Vorodi FROM dbo.Kardex_Kala('%1', 'KC', %2, %3)")
                                                 .arg(a, day(from), day(to))))
                    QCOMPARE(QString::number(r.at(1).toDouble(), 'f', 4), all.value(r.at(0).toLongLong()));
        if (kind == u"F" || kind == u"L")
            for (int d = 0; d <= 17; ++d)
                c.Execute(QStringLiteral("SELECT count(*) FROM dbo._CostOfRows('KC', %1, '%2', 'FY', 'ZE', SelfCheck => true)").arg(day(d), kind));
    }

    // The edges of a period: one holding only a note not invoiced lists it at 0 (nothing is
    // costed), and a dispatch note of the period invoiced after its end carries the engine's
    // cost at its invoice date, the goods item being costed up to that date; a receipt note
    // invoiced at the first moment after the period, the item's only valued row from there
    // on, its own cost. Under each method.
    void valuedPeriodEdges_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("A") << "A";
        QTest::newRow("F") << "F";
        QTest::newRow("L") << "L";
        QTest::newRow("P") << "P";
    }
    void valuedPeriodEdges()
    {
        QFETCH(QString, kind);
        valuedFixture(false);
        setMethod(kind, QStringLiteral("FY"));
        db::Connection& c = w->co();
        const auto note = rows(c, QStringLiteral("SELECT Vorodi, P_Vorodi, P_Khoroji FROM dbo.Kardex_Kala('101', 'KC', %1, %1)").arg(day(7)));
        QCOMPARE(note.size(), 1);
        QCOMPARE(note.at(0).at(0).toDouble(), 2.0);
        QCOMPARE(note.at(0).at(1).toDouble() + note.at(0).at(2).toDouble(), 0.0);
        // A dispatch note of day 4 invoiced on day 12, after the period of days 0 to 5.
        const qlonglong id = rows(c, QStringLiteral("SELECT pg_temp.vmove('101', -1, 3, 4, 'FO', 'V', NULL)")).value(0).value(0).toLongLong();
        c.Execute(QStringLiteral("UPDATE dbo.Stock_Move SET Value_Date = %1 WHERE Move_ID = $1").arg(day(12)), {id});
        const double want = c.Execute(QStringLiteral("SELECT Cost FROM dbo._CostOfRows('KC', %1, '%2', 'FY', 'ZE') WHERE Move_ID = $1")
                                          .arg(day(40), kind),
                                      {id})
                                .rows.value(0)
                                .value(0)
                                .toDouble();
        QVERIFY(want > 0);
        const auto late = c.Execute(QStringLiteral("SELECT P_Khoroji FROM dbo.Kardex_Kala('101', 'KC', %1, %2) WHERE Move_ID = $1")
                                        .arg(day(0), day(5)),
                                    {id})
                              .rows;
        QCOMPARE(late.size(), 1);
        QCOMPARE(QString::number(late.at(0).at(0).toDouble(), 'f', 4), QString::number(want, 'f', 4));
        // A receipt note of the last valued day invoiced at the first moment after the period
        // (days 0 to 15), the goods item's only valued row from there on: still costed, at
        // its own unit.
        const qlonglong edge = rows(c, QStringLiteral("SELECT pg_temp.vmove('101', 1, 3, 15, 'KH', 'V', 7)")).value(0).value(0).toLongLong();
        c.Execute(QStringLiteral("UPDATE dbo.Stock_Move SET Value_Date = %1 WHERE Move_ID = $1").arg(day(16)), {edge});
        const auto last = c.Execute(QStringLiteral("SELECT P_Vorodi FROM dbo.Kardex_Kala('101', 'KC', %1, %2) WHERE Move_ID = $1")
                                        .arg(day(0), day(15)),
                                    {edge})
                              .rows;
        QCOMPARE(last.size(), 1);
        QCOMPARE(QString::number(last.at(0).at(0).toDouble(), 'f', 4), QStringLiteral("21.0000"));
    }

    // A transfer is priced at the unit at the end of its day: on a day with valued rows that
    // day's own last unit, on a day without them the unit of the last day before with
    // valued rows (carried over days without rows), before any valued row the fallback of
    // its day (here PL, the list purchase price). Under each method, against the engine.
    void transferDaysCarryTheUnit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("base");
        QTest::newRow("A FY") << "A" << "FY";
        QTest::newRow("A LZ") << "A" << "LZ";
        QTest::newRow("F") << "F" << "FY";
        QTest::newRow("L") << "L" << "FY";
        QTest::newRow("P") << "P" << "FY";
    }
    void transferDaysCarryTheUnit()
    {
        QFETCH(QString, kind);
        QFETCH(QString, base);
        valuedFixture(false);
        // Day 0 before every valued row, day 15 with a purchase, days 17 and 19 after the
        // last valued row (day 18 has none either).
        exec(QStringLiteral("UPDATE dbo.KalaId SET K_PrKH = 7 WHERE K_Code = 'KC';"
                            "SELECT pg_temp.vmove('102', -1, 3, 0, 'TRH', 'N', NULL), pg_temp.vmove('101', 1, 3, 0, 'TRR', 'N', NULL),"
                            "       pg_temp.vmove('101', -1, 2, 15, 'TRH', 'N', NULL), pg_temp.vmove('102', 1, 2, 15, 'TRR', 'N', NULL),"
                            "       pg_temp.vmove('102', -1, 1, 17, 'TRH', 'N', NULL), pg_temp.vmove('101', 1, 1, 17, 'TRR', 'N', NULL),"
                            "       pg_temp.vmove('101', -1, 5, 19, 'TRH', 'N', NULL), pg_temp.vmove('102', 1, 5, 19, 'TRR', 'N', NULL)"));
        exec(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = '%1', BaseOfCalcKalaArzesh = '%2', CalcCostOnZeroKala = 'PL'")
                 .arg(kind, base));
        db::Connection& c = w->co();
        const auto list = rows(c, QStringLiteral("SELECT k.Khoroji + k.Vorodi, k.P_Khoroji + k.P_Vorodi, "
                                                 "(m.Move_Date::date - '2024-03-20'::date) "
                                                 "FROM dbo.Kardex_Kala(NULL, 'KC', %1, %2) k JOIN dbo.Stock_Move m USING (Move_ID) "
                                                 "WHERE m.Pool = 'N' ORDER BY k.RowID")
                                      .arg(day(0), day(40)));
        QCOMPARE(list.size(), 10);
        for (const auto& r : list) {
            const int d = r.at(2).toInt();
            const double unit = c.ExecScalar(QStringLiteral("SELECT Unit FROM dbo._CostValue(%1, '%2', '%3', 'PL', ARRAY['KC'])")
                                                 .arg(day(d + 1), kind, base))
                                    .toDouble();
            if (d == 0)
                QCOMPARE(unit, 7.0);
            QVERIFY2(qAbs(r.at(1).toDouble() - r.at(0).toDouble() * unit) < 0.00051,
                     qPrintable(QStringLiteral("transfer on day %1: %2, the engine %3 × %4")
                                    .arg(d).arg(r.at(1).toDouble()).arg(r.at(0).toDouble()).arg(unit)));
        }
        exec(QStringLiteral("UPDATE dbo.KalaId SET K_PrKH = 0 WHERE K_Code = 'KC'"));
    }

    // The quantity kardexes read no values.
    void quantityReadsNoValues()
    {
        valuedFixture(false);
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Kardex_Kala(NULL, 'KC', %1, %2, Valued => false) "
                                                   "WHERE P_Khoroji IS NOT NULL OR P_Vorodi IS NOT NULL").arg(day(0), day(40))).toInt(),
                 0);
    }
};

QX_TEST_CLASS(TstKardexEngine)
#include "tst_kardex_engine.moc"
