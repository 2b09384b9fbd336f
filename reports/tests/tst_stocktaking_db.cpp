// The stock-taking tags on the server: a tag made with its lines (active goods with a stock
// row, their stock) and refused while another is open or for a taken number, deleted while
// open and refused when confirmed or with its surplus invoice; the counting writers (a
// count set or added, refused negative or fractional for whole goods, the refresh that adds
// late goods and leaves counts and other tags alone, the filling of the listed uncounted
// lines only) and the variant rows (a model row taking its colours, the colours of other
// tags kept, the batch checks and merges), each refused once the tag is not counting; and
// the right asked of a user's own login.

#include "platform/db/Connection.h"
#include "reports/tests/StockTakingRows.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>

class TstStockTakingDb : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    int value(const QString& sql) { return w->yearValue(sql).toInt(); }
    int newTag(int num, const char* a = "101")
    {
        return value(QStringLiteral("SELECT dbo.New_StockTacking(%1, '2024-05-01', '%2', 'علی', NULL, '5000')").arg(num).arg(a));
    }
    int tagId(int num) { return value(QStringLiteral("SELECT ST_Id FROM dbo.H_StockTaking WHERE ST_Num = %1").arg(num)); }
    qint64 line(int tag, const char* k)
    {
        return w->yearValue(QStringLiteral("SELECT RowID FROM dbo.D_StockTaking WHERE St_ID = %1 AND K_Code = '%2'").arg(tag).arg(k))
            .toLongLong();
    }
    // "K_Code=RealMojodi/Count1" of the tag's lines, by goods code.
    QString lines(int tag)
    {
        return w->yearValue(QStringLiteral("SELECT string_agg(K_Code || '=' || RealMojodi::float8 || '/' || coalesce(Count1::float8::text, '-'), ' ' "
                                           "ORDER BY K_Code) FROM dbo.D_StockTaking WHERE St_ID = %1")
                                .arg(tag))
            .toString();
    }
    int setCount(int tag, const char* k, const char* count, bool add)
    {
        return value(QStringLiteral("SELECT return_value FROM dbo.StockTaking_SetCount(%1, '%2', %3, %4)")
                         .arg(tag)
                         .arg(k, count, add ? "true" : "false"));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("stocktakingdb"));
        w->year(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی'), ('102', 'فروشگاه');
            INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('11', 'ابزار', 1), ('11001', 'پیچ و مهره', 2), ('12', 'خوراک', 1);
            INSERT INTO dbo.KalaId (K_Code, K_Name1, Point_Flag, K_GI) VALUES
                ('K1', 'پیچ', false, '11001'), ('K2', 'شکر', true, '12'), ('K3', 'کهنه', false, '11'), ('K4', 'بی انبار', false, '11'),
                ('K5', 'مهره', false, '11001');
            UPDATE dbo.KalaId SET Active = false WHERE K_Code = 'K3';
            INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES
                ('101', 'K1', 10), ('101', 'K2', 2.5), ('101', 'K3', 1), ('102', 'K1', 4), ('101', 'K5', 0);
            INSERT INTO dbo.Model (M_Code, M_Name, Has_Color) VALUES (1, 'طرح یک', true), (2, 'طرح دو', false);
            INSERT INTO dbo.Color (C_Code, C_Name) VALUES (1, 'قرمز'), (2, 'آبی');
            INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code) VALUES ('101', 'K1', 1), ('101', 'K1', 2);
            INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code) VALUES ('101', 'K1', 1, 1), ('101', 'K1', 1, 2);
            INSERT INTO dbo.Exp_Inventory (A_Code, K_Code, BatchNo, Manu_Date, Exp_Date) VALUES
                ('102', 'K1', 'B9', '2024-01-01', '2025-01-01');)"));
    }
    void cleanupTestCase() { w.reset(); }
    void cleanup() { w->year(QStringLiteral("DELETE FROM dbo.H_StockTaking")); }

    void tagsMadeAndDeleted()
    {
        QCOMPARE(newTag(1000), 1);
        const int tag = tagId(1000);
        // The active goods with a stock row in the warehouse, with their stock.
        QCOMPARE(lines(tag), QStringLiteral("K1=10/- K2=2.5/- K5=0/-"));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT Stock_ACode || WareHouseman1 || coalesce(WareHouseman2, '-') || Finished::text "
                                             "FROM dbo.H_StockTaking WHERE ST_Id = %1").arg(tag)).toString(),
                 QStringLiteral("101علی-false"));
        // One open tag at a time, in any warehouse, whatever its number.
        QCOMPARE(newTag(1001, "102"), -2);
        // Ended but not confirmed still holds the next one back; confirmed releases it.
        w->year(QStringLiteral("UPDATE dbo.H_StockTaking SET Finished = true WHERE ST_Id = %1").arg(tag));
        QCOMPARE(newTag(1001, "102"), -2);
        w->year(QStringLiteral("UPDATE dbo.H_StockTaking SET FinishDate = now() WHERE ST_Id = %1").arg(tag));
        QCOMPARE(newTag(1000, "102"), -1);
        QCOMPARE(newTag(0, "102"), -1);
        QCOMPARE(newTag(1001, "999"), -3);
        QCOMPARE(newTag(1001, "102"), 1);
        QCOMPARE(lines(tagId(1001)), QStringLiteral("K1=4/-"));

        QCOMPARE(value(QStringLiteral("SELECT dbo.Del_StockTaking(1000)")), -2);
        QCOMPARE(value(QStringLiteral("SELECT dbo.Del_StockTaking(1005)")), -1);
        w->year(QStringLiteral("UPDATE dbo.H_StockTaking SET Finished = true, NuFactorAdd = 4 WHERE ST_Num = 1001"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Del_StockTaking(1001)")), -3);
        w->year(QStringLiteral("UPDATE dbo.H_StockTaking SET Finished = false, NuFactorAdd = NULL WHERE ST_Num = 1001"));
        const qint64 k1 = line(tagId(1001), "K1");
        w->year(QStringLiteral("INSERT INTO dbo.Exp_StockTaking (ST_Id, D_ST_RowID, A_Code, K_Code, BatchNo, Qty) "
                               "VALUES (%1, %2, '102', 'K1', 'B9', 1)").arg(tagId(1001)).arg(k1));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Del_StockTaking(1001)")), 1);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Exp_StockTaking")), 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.D_StockTaking WHERE St_ID <> %1").arg(tagId(1000))), 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_StockTaking")), 1);
    }

    void counting()
    {
        QCOMPARE(newTag(1000), 1);
        const int tag = tagId(1000);
        QCOMPARE(setCount(tag, "K1", "3", true), 1);    // the first add stores the count
        QCOMPARE(setCount(tag, "K1", "4", true), 1);
        QCOMPARE(setCount(tag, "K2", "1.25", false), 1);
        QCOMPARE(setCount(tag, "K2", "1.5", false), 1);  // replace
        QCOMPARE(setCount(tag, "K1", "-1", false), -3);
        QCOMPARE(setCount(tag, "K1", "1.5", true), -3);  // whole units only
        QCOMPARE(setCount(tag, "K4", "1", true), -1);    // no line
        QCOMPARE(lines(tag), QStringLiteral("K1=10/7 K2=2.5/1.5 K5=0/-"));

        // Refreshing: a late goods item gets its line, every line the stock now, the counts
        // stay, a confirmed tag's lines keep theirs.
        w->year(QStringLiteral("UPDATE dbo.H_StockTaking SET Finished = true, FinishDate = now() WHERE ST_Id = %1; "
                               "SELECT dbo.New_StockTacking(1001, '2024-05-02', '101')").arg(tag));
        const int next = tagId(1001);
        QCOMPARE(setCount(next, "K1", "9", false), 1);
        w->year(QStringLiteral("INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'K4', 6);"
                               "UPDATE dbo.Inventory SET Mojodi = 12 WHERE A_Code = '101' AND K_Code = 'K1'"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.StockTaking_Refresh(%1)").arg(next)), 1);
        QCOMPARE(lines(next), QStringLiteral("K1=12/9 K2=2.5/- K4=6/- K5=0/-"));
        QCOMPARE(lines(tag), QStringLiteral("K1=10/7 K2=2.5/1.5 K5=0/-"));

        // Filling the uncounted lines listed under the group "11": K4 and K5 only.
        QCOMPARE(value(QStringLiteral("SELECT dbo.StockTaking_FillUncounted(%1, true, '11')").arg(next)), 1);
        QCOMPARE(lines(next), QStringLiteral("K1=12/9 K2=2.5/- K4=6/6 K5=0/0"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.StockTaking_FillUncounted(%1, false, NULL, NULL, NULL, 'شک')").arg(next)), 1);
        QCOMPARE(lines(next), QStringLiteral("K1=12/9 K2=2.5/0 K4=6/6 K5=0/0"));
        w->year(QStringLiteral("UPDATE dbo.Inventory SET Mojodi = 10 WHERE A_Code = '101' AND K_Code = 'K1';"
                               "DELETE FROM dbo.Inventory WHERE K_Code = 'K4'"));

        // An ended tag takes nothing, whichever writer is called.
        w->year(QStringLiteral("UPDATE dbo.H_StockTaking SET Finished = true WHERE ST_Id = %1").arg(next));
        const qint64 k1 = line(next, "K1");
        for (const QString& sql : {QStringLiteral("SELECT return_value FROM dbo.StockTaking_SetCount(%1, 'K1', 1, false)").arg(next),
                                   QStringLiteral("SELECT dbo.StockTaking_Refresh(%1)").arg(next),
                                   QStringLiteral("SELECT dbo.StockTaking_FillUncounted(%1, true)").arg(next),
                                   CountRowDelete(k1, 'M'),
                                   CountRowSave(k1, 'M', QStringLiteral("M_Code => '2', Qty => 1")),
                                   CountRowSave(k1, 'C', QStringLiteral("Model_RowId => 0, M_Code => '1', C_Code => '1', Qty => 1")),
                                   CountRowSave(k1, 'E', QStringLiteral("BatchNo => 'B1', Manu_Date => '2024-01-01', Manu_Shdate => "
                                                                        "'1402/10/11', Exp_Date => '2025-01-01', Exp_ShDate => "
                                                                        "'1403/10/12', Qty => 1"))})
            QVERIFY2(value(sql) == -2, qPrintable(sql));
        QCOMPARE(lines(next), QStringLiteral("K1=12/9 K2=2.5/0 K4=6/6 K5=0/0"));
    }

    void modelsAndColours()
    {
        QCOMPARE(newTag(1000), 1);
        const int tag = tagId(1000);
        const qint64 k1 = line(tag, "K1");
        // A colour chosen before its model row is saved waits with no model row, and is
        // attached when the row is made; the same colour again replaces its quantity.
        const auto colour = [](qint64 line, int m, int c, int qty) {
            return CountRowSave(line, 'C', QStringLiteral("Model_RowId => 0, M_Code => '%1', C_Code => '%2', Qty => %3").arg(m).arg(c).arg(qty));
        };
        const auto model = [](qint64 line, int m, int qty, const char* out = "return_value") {
            return CountRowSave(line, 'M', QStringLiteral("M_Code => '%1', Qty => %2").arg(m).arg(qty), QString::fromLatin1(out));
        };
        QCOMPARE(value(colour(k1, 1, 1, 2)), 1);
        QCOMPARE(value(colour(k1, 1, 1, 3)), 1);
        QCOMPARE(value(colour(k1, 2, 1, 3)), -1);   // model 2 has none
        const qint64 modelRow = w->yearValue(model(k1, 1, 3, "Saved_RowId")).toLongLong();
        QVERIFY(modelRow > 0);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT string_agg(M_ST_RowID || ':' || C_Code || ':' || Qty::float8, ',') FROM dbo.C_StockTaking"))
                     .toString(),
                 QStringLiteral("%1:1:3").arg(modelRow));
        QCOMPARE(w->yearValue(model(k1, 1, 4, "Saved_RowId")).toLongLong(), modelRow);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.M_StockTaking")), 1);
        QCOMPARE(value(model(k1, 1, 0)), -1);
        // A new model's colours given up go; the others stay.
        QCOMPARE(value(colour(k1, 1, 2, 1)), 1);
        QCOMPARE(value(CountRowDelete(k1, 'C', QStringLiteral("Row_Id => NULL, M_Code => '1'"))), 1);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.C_StockTaking")), 1);

        // Clearing the line's models before its dialog takes this tag's colour rows of the
        // goods, not another tag's.
        w->year(QStringLiteral("UPDATE dbo.H_StockTaking SET Finished = true, FinishDate = now() WHERE ST_Id = %1; "
                               "SELECT dbo.New_StockTacking(1001, '2024-05-02', '101')").arg(tag));
        const qint64 n1 = line(tagId(1001), "K1");
        QCOMPARE(value(colour(n1, 1, 2, 1)), 1);
        QCOMPARE(value(CountRowDelete(n1, 'M')), 1);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.C_StockTaking WHERE ST_Id = %1").arg(tag)), 1);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.C_StockTaking WHERE ST_Id = %1").arg(tagId(1001))), 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.M_StockTaking")), 1);
    }

    void batches()
    {
        QCOMPARE(newTag(1000), 1);
        const qint64 k1 = line(tagId(1000), "K1");
        const auto save = [&](qint64 edit, const char* batch, const char* manu, const char* exp, const char* qty,
                              const char* same = "NULL") {
            return value(CountRowSave(k1, 'E', QStringLiteral("Row_Id => %1, BatchNo => '%2', Manu_Date => '%3', Manu_Shdate => 'x', "
                                                              "Exp_Date => '%4', Exp_ShDate => 'y', Qty => %5, Exp_Note => 'یادداشت', "
                                                              "OnSame => %6")
                                                   .arg(edit)
                                                   .arg(batch, manu, exp, qty, same)));
        };
        const auto rows = [&] {
            return w->yearValue(QStringLiteral("SELECT string_agg(BatchNo || '=' || Qty::float8, ' ' ORDER BY BatchNo) FROM dbo.Exp_StockTaking"))
                .toString();
        };
        QCOMPARE(save(0, "B9", "2024-01-02", "2025-01-01", "1"), -4);   // known in warehouse 102 with other dates
        QCOMPARE(save(0, "B1", "2024-01-01", "2024-01-01", "1"), -1);   // equal dates
        QCOMPARE(save(0, " ", "2024-01-01", "2024-06-01", "1"), -1);
        QCOMPARE(save(0, "B9", "2024-01-01", "2025-01-01", "4"), 1);
        QCOMPARE(save(0, "B1", "2024-01-01", "2024-06-01", "6"), 1);
        QCOMPARE(save(0, "B1", "2024-01-01", "2024-06-01", "2"), -5);   // asks
        QCOMPARE(save(0, "B1", "2024-01-01", "2024-06-01", "2", "'A'"), 1);
        QCOMPARE(save(0, "B1", "2024-01-01", "2024-06-01", "2", "'K'"), 1);
        QCOMPARE(rows(), QStringLiteral("B1=8 B9=4"));
        // Editing B9 to B1: Yes leaves B1 with its quantity plus the typed one; No leaves B1
        // as it was; the edited row goes either way.
        const auto rowOf = [&](const char* b) {
            return w->yearValue(QStringLiteral("SELECT RowId FROM dbo.Exp_StockTaking WHERE BatchNo = '%1'").arg(b)).toLongLong();
        };
        QCOMPARE(save(rowOf("B9"), "B1", "2024-01-01", "2024-06-01", "3", "'A'"), 1);
        QCOMPARE(rows(), QStringLiteral("B1=11"));
        QCOMPARE(save(0, "B2", "2024-01-01", "2024-06-01", "5"), 1);
        QCOMPARE(save(rowOf("B2"), "B1", "2024-01-01", "2024-06-01", "3", "'K'"), 1);
        QCOMPARE(rows(), QStringLiteral("B1=11"));
        // An edit to a batch of its own changes the quantity, keeps the manufacture date.
        QCOMPARE(save(rowOf("B1"), "B3", "2023-01-01", "2024-07-01", "10"), 1);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT BatchNo || Qty::float8 || to_char(Manu_Date, 'YYYY-MM-DD') FROM dbo.Exp_StockTaking")).toString(),
                 QStringLiteral("B3102024-01-01"));
        QCOMPARE(value(CountRowDelete(k1, 'E', QStringLiteral("Row_Id => %1").arg(rowOf("B3")))), 1);
        QCOMPARE(rows(), QString());
    }

    // Over a user's own login: without the stock-taking right every writer is refused.
    void rightOnTheServer()
    {
        QCOMPARE(newTag(1000), 1);
        const int tag = tagId(1000);
        auto none = w->UserSession(QStringLiteral("5002"), {QStringLiteral("2117")});
        auto with = w->UserSession(QStringLiteral("5003"), {QStringLiteral("1114")});
        for (const QString& sql : {QStringLiteral("SELECT dbo.Del_StockTaking(1000)"),
                                   QStringLiteral("SELECT * FROM dbo.StockTaking_SetCount(%1, 'K1', 1, false)").arg(tag),
                                   QStringLiteral("SELECT dbo.StockTaking_Refresh(%1)").arg(tag),
                                   QStringLiteral("UPDATE dbo.D_StockTaking SET Count1 = 1"),
                                   QStringLiteral("DELETE FROM dbo.H_StockTaking")})
            QVERIFY2(qxtest::SqlStateOf(*none, sql) == QStringLiteral("42501"), qPrintable(sql));
        QCOMPARE(with->ExecScalar(QStringLiteral("SELECT return_value FROM dbo.StockTaking_SetCount(%1, 'K1', 5, false)").arg(tag)).toInt(), 1);
        QCOMPARE(qxtest::SqlStateOf(*with, QStringLiteral("UPDATE dbo.D_StockTaking SET Count1 = 1")), QStringLiteral("42501"));
        QCOMPARE(with->ExecScalar(QStringLiteral("SELECT dbo.Del_StockTaking(1000)")).toInt(), 1);
        none.reset();
        with.reset();
    }
};

QX_TEST_CLASS(TstStockTakingDb)
#include "tst_stocktaking_db.moc"
