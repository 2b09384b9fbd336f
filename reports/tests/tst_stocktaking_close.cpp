// Closing a stock take on the server, over a warehouse bought in by real purchase invoices
// (plain goods in two layers, goods by model and colour, by expiry batch and by serial,
// goods without any value): the valuation under the average and FIFO, each shortage equal
// to what usp_SK_Arzesh gives it; the end of counting refused for a valued difference
// without a value, for an uncounted line, for a valuation that is not the counts' and for
// stock another user sold meanwhile; the temporary documents built with their serial,
// model, colour and batch rows, and refused (leaving nothing) when the counted sub-rows do
// not make up the difference; the issue of the shortage document and of the surplus
// invoice with their stock, articles, the 'ST' receipt rows and the last purchase prices
// kept, the tag holding both numbers; the issue refused a second time; going back to
// counting after a shortage refused for stock, all or nothing; the final confirmation; the
// deletion refused with an issued shortage; and the stock-taking right asked by the server
// at every step. The ledger and voucher checks stay empty.

#include "core/UAccess.h"
#include "core/UMessages.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "reports/inventory/UStockTaking.h"
#include "reports/inventory/UStockTakingSerial.h"
#include "reports/tests/StockTakingRows.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "warehouse/documents/UFzKinds.h"
#include "warehouse/tests/StockTests.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

const char* kSeller = "3001000100001";
const char* kBuyer = "1002000100001";

} // namespace

class TstStockTakingClose : public stocktests::StockTest {
    Q_OBJECT

    int tag = 0;

    void checksHold()
    {
        QCOMPARE(qxtest::FailedChecks([this](const QString& sql) { return text(sql); },
                                      {"_CheckStock", "_CheckNegativeStock", "_CheckVoucherBalance", "_CheckAutoArticles",
                                       "_CheckDocumentArticles", "_CheckLedgerTotals"}),
                 QString());
    }
    // A date `days` before today.
    static QString ago(int days) { return QStringLiteral("(current_date - %1)").arg(days); }

    qint64 line(const char* k)
    {
        return w->co().ExecScalar(QStringLiteral("SELECT RowID FROM dbo.D_StockTaking WHERE St_ID = %1 AND K_Code = '%2'").arg(tag).arg(k))
            .toLongLong();
    }
    void count(const char* k, int n)
    {
        QCOMPARE(number(QStringLiteral("SELECT return_value FROM dbo.StockTaking_SetCount(%1, '%2', %3, false)").arg(tag).arg(k).arg(n)), 1);
    }
    // "K_Code:DifKind:Difrrence:K_Arzesh:DiffPrice" of the lines with a difference.
    QString valued()
    {
        return rows(QStringLiteral("K_Code, DifKind, trim_scale(Difrrence), trim_scale(K_Arzesh), trim_scale(DiffPrice)"),
                    QStringLiteral("(SELECT * FROM dbo.D_StockTaking WHERE St_ID = %1 AND DifKind IS NOT NULL ORDER BY K_Code) d").arg(tag));
    }
    int value(const QString& proc) { return number(QStringLiteral("SELECT dbo.%1").arg(proc)); }
    // Builds the shortage or surplus document: "code:K_Code", TmpId into `tmp`.
    QString build(bool shortage, int* tmp = nullptr)
    {
        const auto r = w->co().ExecScalar(QStringLiteral("SELECT concat_ws(':', return_value, coalesce(TmpId, 0), K_Code) "
                                                         "FROM dbo.StockTaking_Build(%1, %2)")
                                              .arg(tag)
                                              .arg(shortage ? "true" : "false"))
                           .toString()
                           .split(u':');
        if (tmp)
            *tmp = r.value(1).toInt();
        return r.value(0) + QLatin1Char(':') + r.value(2);
    }
    // Builds and issues; the issue's return_value.
    int issue(bool shortage)
    {
        int tmp = 0;
        if (build(shortage, &tmp) != QStringLiteral("1:"))
            return -1000;
        const QString next = shortage ? QStringLiteral("(SELECT coalesce(max(NuFZ), 0) + 1 FROM dbo.H_FZ)")
                                      : QStringLiteral("dbo.NextInvoiceNumber('KH')");
        return number(QStringLiteral("SELECT return_value FROM dbo.StockTaking_Issue(%1, %2, %3, %4)")
                          .arg(tag)
                          .arg(shortage ? "true" : "false")
                          .arg(tmp)
                          .arg(next));
    }
    QString tagState()
    {
        return rows(QStringLiteral("Finished::text, coalesce(NuFactorMiss, 0), coalesce(NuFactorAdd, 0), coalesce(NuSanad, 0), "
                                   "trim_scale(SumOfMissing), trim_scale(SumOfAdd), (FinishDate IS NOT NULL)::text"),
                    QStringLiteral("dbo.H_StockTaking WHERE ST_Id = %1").arg(tag));
    }
    QString stock()
    {
        return text(QStringLiteral(
            "SELECT concat_ws(' ', (SELECT string_agg(K_Code || '=' || trim_scale(Mojodi), ',' ORDER BY K_Code) FROM dbo.Inventory WHERE A_Code = '101'), "
            "(SELECT string_agg(M_Code || '=' || trim_scale(Mojodi), ',' ORDER BY M_Code) FROM dbo.Model_Inventory WHERE A_Code = '101'), "
            "(SELECT string_agg(M_Code || '/' || C_Code || '=' || trim_scale(Mojodi), ',' ORDER BY M_Code, C_Code) FROM dbo.Color_Model_Inventory WHERE A_Code = '101'), "
            "(SELECT string_agg(BatchNo || '=' || trim_scale(Mojodi), ',' ORDER BY BatchNo) FROM dbo.Exp_Inventory WHERE A_Code = '101'), "
            "(SELECT string_agg(SerialNu || '=' || trim_scale(Mojodi), ',' ORDER BY SerialNu) FROM dbo.S_Inventory WHERE A_Code = '101'))"));
    }
    // The articles of a link ("Acc Dr|Cr amount"), in the order written.
    QString articles(const QString& kind, const QString& docId)
    {
        return text(QStringLiteral("SELECT string_agg(s.Acc_Code || ' ' || CASE WHEN s.Type THEN 'Cr' ELSE 'Dr' END || ' ' || "
                                   "trim_scale(s.BEDEH + s.BESTAN), '; ' ORDER BY s.ID) FROM dbo.Sanad s "
                                   "JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code WHERE l.DocKind = '%1' AND l.DocId = %2")
                        .arg(kind, docId));
    }
    // The line's model row of model m, and a colour row of it (the line's row of the model);
    // a batch row (made `made`, an SQL date); a new serial.
    static QString modelRow(qint64 l, int m, int qty)
    {
        return CountRowSave(l, 'M', QStringLiteral("M_Code => '%1', Qty => %2").arg(m).arg(qty));
    }
    static QString colourRow(qint64 l, int m, int c, int qty)
    {
        return CountRowSave(l, 'C', QStringLiteral("Model_RowId => (SELECT RowID FROM dbo.M_StockTaking WHERE D_ST_RowID = %1), "
                                                   "M_Code => '%2', C_Code => '%3', Qty => %4")
                                        .arg(l)
                                        .arg(m)
                                        .arg(c)
                                        .arg(qty));
    }
    static QString batchRow(qint64 l, const char* batch, const QString& made, const char* expires, int qty)
    {
        return CountRowSave(l, 'E', QStringLiteral("BatchNo => '%1', Manu_Date => to_char(%2, 'YYYY/MM/DD'), Manu_Shdate => 'x', "
                                                   "Exp_Date => '%3', Exp_ShDate => 'y', Qty => %4")
                                        .arg(QString::fromLatin1(batch), made, QString::fromLatin1(expires))
                                        .arg(qty));
    }
    static QString serialRow(qint64 l, const char* serial)
    {
        return CountRowSave(l, 'S', QStringLiteral("SerialNu => '%1', BWar => '0000/00/00', EWar => '0000/00/00'")
                                        .arg(QString::fromLatin1(serial)));
    }
    // The counts and variant rows of the worked tag: P 17 of 20, M 4 of 5 (model 1 short 1,
    // red), E 3 of 5 (batch B1 counted 3), S 3 of 2 (S3 new), Q 6 of 4, Z 1 of 0.
    void countAll()
    {
        count("P", 17);
        count("M", 4);
        count("E", 3);
        count("S", 3);
        count("Q", 6);
        count("Z", 1);
        const qint64 m = line("M");
        QVERIFY(number(modelRow(m, 1, 1)) == 1);
        QCOMPARE(number(colourRow(m, 1, 1, 1)), 1);
        QCOMPARE(number(batchRow(line("E"), "B1", ago(40), "2030-01-01", 3)), 1);
        QCOMPARE(number(serialRow(line("S"), "S3")), 1);
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("stocktakingclose"));
        RegisterStockTakingScreens();
        UserAccess.F_StockTacking = true;
        exec(QString::fromUtf8(stocktests::kTemporaryDocument));
        exec(QStringLiteral(R"(
            INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش'), ('3001000100001', 'بهرام')
                ON CONFLICT DO NOTHING;
            INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', true);
            INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Color_Flag, Exp_Flag, Serial_flag) VALUES
                ('P', 'پیچ', true, 'I', false, false, false, false), ('M', 'پیراهن', true, 'I', true, true, false, false),
                ('E', 'دارو', true, 'I', false, false, true, false), ('S', 'گوشی', true, 'I', false, false, false, true),
                ('Q', 'مهره', true, 'I', false, false, false, false), ('Z', 'نمونه', true, 'I', false, false, false, false);
            INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT '101', k FROM unnest(ARRAY['P', 'M', 'E', 'S', 'Q', 'Z']) k;
            INSERT INTO dbo.Model (M_Code, M_Name, Has_Color) VALUES (1, 'طرح یک', true), (2, 'طرح دو', true);
            INSERT INTO dbo.Color (C_Code, C_Name) VALUES (1, 'قرمز'), (2, 'آبی');
            INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code) VALUES ('101', 'M', 1), ('101', 'M', 2);
            INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code) VALUES
                ('101', 'M', 1, 1), ('101', 'M', 1, 2), ('101', 'M', 2, 1);)"));
        // Two purchases: P 10 at 1000 then 10 at 1300; M 5 at 2000 (model 1 red 2 blue 1,
        // model 2 red 2), E 5 at 500 (batch B1), S 2 at 5000 (S1, S2), Q 4 at 800.
        int t = number(QStringLiteral("SELECT pg_temp.tmp(%1)").arg(ago(30)));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'P', 10, 1000)").arg(t));
        const qint64 m = w->co().ExecScalar(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'M', 5, 2000)").arg(t)).toLongLong();
        exec(QStringLiteral("SELECT pg_temp.tcolour(pg_temp.tmodel(%1, 1, 3), 1, 2); SELECT pg_temp.tcolour(AutoId, 2, 1) FROM dbo.Tmp_Model WHERE M_Code = '1';"
                            "SELECT pg_temp.tcolour(pg_temp.tmodel(%1, 2, 2), 1, 2);")
                 .arg(m));
        exec(QStringLiteral("SELECT pg_temp.tbatch(pg_temp.tline(%1, '101', 'E', 5, 500), 'B1', 5, %2, '2030-01-01')").arg(t).arg(ago(40)));
        exec(QStringLiteral("SELECT pg_temp.tserial(r, 'S1'), pg_temp.tserial(r, 'S2') FROM pg_temp.tline(%1, '101', 'S', 2, 5000) r").arg(t));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'Q', 4, 800)").arg(t));
        exec(QStringLiteral("UPDATE dbo.TmpHFactor SET Tot_Price = (SELECT sum(Sum_Price) FROM dbo.TmpDFactor WHERE Id = %1) WHERE Id = %1").arg(t));
        QVERIFY2(number(QStringLiteral("SELECT return_value FROM dbo.Sodore_F_KH(%1, 1, '%2', 0, NULL)").arg(t).arg(QLatin1String(kSeller))) > 0,
                 "the first purchase");
        t = number(QStringLiteral("SELECT pg_temp.tmp(%1)").arg(ago(20)));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'P', 10, 1300)").arg(t));
        exec(QStringLiteral("UPDATE dbo.TmpHFactor SET Tot_Price = 13000 WHERE Id = %1").arg(t));
        QVERIFY(number(QStringLiteral("SELECT return_value FROM dbo.Sodore_F_KH(%1, 2, '%2', 0, NULL)").arg(t).arg(QLatin1String(kSeller))) > 0);
        QCOMPARE(stock(), QStringLiteral("E=5,M=5,P=20,Q=4,S=2,Z=0 1=3,2=2 1/1=2,1/2=1,2/1=2 B1=5 S1=1,S2=1"));
        checksHold();
    }
    void cleanupTestCase() { w.reset(); }
    // A test that stopped half way leaves no open tag to the next.
    void cleanup() { exec(QStringLiteral("UPDATE dbo.H_StockTaking SET FinishDate = localtimestamp WHERE FinishDate IS NULL")); }

    // The worked tag from counting to final.
    void closeTag()
    {
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_StockTacking(1000, current_date, '101')")), 1);
        tag = number(QStringLiteral("SELECT ST_Id FROM dbo.H_StockTaking WHERE ST_Num = 1000"));
        QCOMPARE(value(QStringLiteral("CalcArzesh_DStocking(%1, localtimestamp)").arg(tag)), -3);   // uncounted
        countAll();

        // The average: P short 3 at 1150; a surplus at the pool's unit; Z has no value.
        QCOMPARE(value(QStringLiteral("CalcArzesh_DStocking(%1, localtimestamp)").arg(tag)), 1);
        QCOMPARE(valued(), QStringLiteral("E:K:2:500:1000 | M:K:1:2000:2000 | P:K:3:1150:3450 | Q:E:2:800:1600 | S:E:1:5000:5000 | Z:E:1:0:0"));
        // FIFO: the oldest layer; every shortage as usp_SK_Arzesh values it.
        exec(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = 'F'"));
        QCOMPARE(value(QStringLiteral("CalcArzesh_DStocking(%1, localtimestamp)").arg(tag)), 1);
        QCOMPARE(valued(), QStringLiteral("E:K:2:500:1000 | M:K:1:2000:2000 | P:K:3:1000:3000 | Q:E:2:800:1600 | S:E:1:5000:5000 | Z:E:1:0:0"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.D_StockTaking WHERE St_ID = %1 AND DifKind = 'K' "
                                       "AND DiffPrice <> dbo.usp_SK_Arzesh(K_Code, Difrrence, localtimestamp)").arg(tag)),
                 0);
        exec(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = 'A'"));
        QCOMPARE(value(QStringLiteral("CalcArzesh_DStocking(%1, localtimestamp)").arg(tag)), 1);

        // The end: Z has no value; counted at its stock, the valuation no longer the counts'
        // until valued again; another user's sale of Q makes the stock drift.
        QCOMPARE(value(QStringLiteral("StockTaking_End(%1)").arg(tag)), -4);
        count("Z", 0);
        QCOMPARE(value(QStringLiteral("StockTaking_End(%1)").arg(tag)), -6);
        QCOMPARE(value(QStringLiteral("CalcArzesh_DStocking(%1, localtimestamp)").arg(tag)), 1);
        int sale = number(QStringLiteral("SELECT pg_temp.tmp(current_date)"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'Q', 1, 1500); UPDATE dbo.TmpHFactor SET Tot_Price = 1500 WHERE Id = %1").arg(sale));
        QVERIFY(number(QStringLiteral("SELECT return_value FROM dbo.Sodore_F_FO(TmpId => %1, NuFO => 1, Debit_Acc => '%2')").arg(sale).arg(QLatin1String(kBuyer))) > 0);
        QCOMPARE(value(QStringLiteral("StockTaking_End(%1)").arg(tag)), -5);
        QCOMPARE(value(QStringLiteral("StockTaking_Refresh(%1)").arg(tag)), 1);
        QCOMPARE(value(QStringLiteral("CalcArzesh_DStocking(%1, localtimestamp)").arg(tag)), 1);
        QCOMPARE(valued(), QStringLiteral("E:K:2:500:1000 | M:K:1:2000:2000 | P:K:3:1150:3450 | Q:E:3:800:2400 | S:E:1:5000:5000"));
        QCOMPARE(value(QStringLiteral("StockTaking_End(%1)").arg(tag)), 1);
        QCOMPARE(number(QStringLiteral("SELECT return_value FROM dbo.StockTaking_SetCount(%1, 'P', 1, false)").arg(tag)), -2);

        // The shortage document and the surplus invoice.
        const QString lastQ = text(QStringLiteral("SELECT concat_ws('/', trim_scale(dbo.LastPr_Kh('Q')), trim_scale(L_P_Kharid)) "
                                                  "FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'Q'"));
        QCOMPARE(lastQ, QStringLiteral("800/800"));
        const int shortVoucher = issue(true);
        QVERIFY2(shortVoucher > 0, qPrintable(QString::number(shortVoucher)));
        const int surplusVoucher = issue(false);
        QVERIFY2(surplusVoucher > 0, qPrintable(QString::number(surplusVoucher)));
        QCOMPARE(stock(), QStringLiteral("E=3,M=4,P=17,Q=6,S=3,Z=0 1=2,2=2 1/1=1,1/2=1,2/1=2 B1=3 S1=1,S2=1,S3=1"));
        checksHold();
        const QString fz = text(QStringLiteral("SELECT Id_FZ FROM dbo.H_FZ WHERE NuFZ = 1 AND Fz_Kind = 3"));
        QCOMPARE(articles(QStringLiteral("FZ"), fz), QStringLiteral("80020007 Dr 6450; %1 Cr 6450")
                                                         .arg(text(QStringLiteral("SELECT Acc_Hesabe_Mafghod FROM dbo.AutoHesab"))));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || '=' || trim_scale(Price_Vahed), ',' ORDER BY K_Code) FROM dbo.D_FZ")),
                 QStringLiteral("E=500,M=2000,P=1150"));
        const QString kh = text(QStringLiteral("SELECT NuKH FROM dbo.H_KH WHERE Credit_AccCode = '80020007'"));
        QCOMPARE(kh, QStringLiteral("3"));
        QVERIFY(articles(QStringLiteral("KH"), kh).startsWith(QStringLiteral("80020007 Cr 7400")));
        QCOMPARE(rows(QStringLiteral("m.K_Code, m.Origin, trim_scale(m.Unit_Cost)"),
                      QStringLiteral("dbo.Stock_Move m JOIN dbo.H_KH h ON h.Id_Ghabz = m.Id_Ghabz WHERE h.NuKH = 3")),
                 QStringLiteral("Q:ST:800 | S:ST:5000"));
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('/', trim_scale(dbo.LastPr_Kh('Q')), trim_scale(L_P_Kharid)) "
                                     "FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'Q'")),
                 lastQ);
        QCOMPARE(tagState(), QStringLiteral("true:1:3:%1:6450:7400:false").arg(surplusVoucher));
        // Issued once only; and the tag with its shortage is not deleted.
        const int tmp = number(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor, StockTaking_Id) VALUES (current_date, %1) RETURNING Id").arg(tag));
        QCOMPARE(number(QStringLiteral("SELECT return_value FROM dbo.StockTaking_Issue(%1, true, %2, 9)").arg(tag).arg(tmp)), -5);
        exec(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp));
        QCOMPARE(value(QStringLiteral("Del_StockTaking(1000)")), -3);
        exec(QStringLiteral("UPDATE dbo.H_StockTaking SET NuFactorAdd = NULL WHERE ST_Id = %1").arg(tag));
        QCOMPARE(value(QStringLiteral("Del_StockTaking(1000)")), -4);
        exec(QStringLiteral("UPDATE dbo.H_StockTaking SET NuFactorAdd = 3 WHERE ST_Id = %1").arg(tag));

        // Final; a new tag may be opened.
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_StockTacking(1001, current_date, '101')")), -2);
        QCOMPARE(value(QStringLiteral("StockTaking_Confirm(%1)").arg(tag)), 1);
        QCOMPARE(value(QStringLiteral("StockTaking_Confirm(%1)").arg(tag)), -2);
        QCOMPARE(number(QStringLiteral("SELECT return_value FROM dbo.StockTaking_Back(%1)").arg(tag)), -2);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_StockTacking(1001, current_date, '101')")), 1);
        tag = number(QStringLiteral("SELECT ST_Id FROM dbo.H_StockTaking WHERE ST_Num = 1001"));
        QCOMPARE(value(QStringLiteral("Del_StockTaking(1001)")), 1);
    }

    // A surplus issued, then the shortage refused for stock another user took after the
    // end: back to counting cancels the invoice and clears both numbers at once; counted
    // again, ended, both documents are issued.
    void backToCounting()
    {
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_StockTacking(1002, current_date, '101')")), 1);
        tag = number(QStringLiteral("SELECT ST_Id FROM dbo.H_StockTaking WHERE ST_Num = 1002"));
        // P short 2, Q over 1; the others as they stand.
        count("P", 15);
        count("M", 4);
        count("E", 3);
        count("S", 3);
        count("Q", 7);
        count("Z", 0);
        QCOMPARE(value(QStringLiteral("CalcArzesh_DStocking(%1, localtimestamp)").arg(tag)), 1);
        QCOMPARE(value(QStringLiteral("StockTaking_End(%1)").arg(tag)), 1);
        const QString before = stock();
        QVERIFY(issue(false) > 0);
        // Another user sells 15 of P: the shortage of 2 is short.
        const int sale = number(QStringLiteral("SELECT pg_temp.tmp(current_date)"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'P', 16, 1500); UPDATE dbo.TmpHFactor SET Tot_Price = 24000 WHERE Id = %1").arg(sale));
        QVERIFY(number(QStringLiteral("SELECT return_value FROM dbo.Sodore_F_FO(TmpId => %1, NuFO => 2, Debit_Acc => '%2')").arg(sale).arg(QLatin1String(kBuyer))) > 0);
        QCOMPARE(issue(true), -4);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE StockTaking_Id IS NOT NULL")), 0);
        QCOMPARE(number(QStringLiteral("SELECT return_value FROM dbo.StockTaking_Back(%1)").arg(tag)), 1);
        QCOMPARE(tagState(), QStringLiteral("false:0:0:0:0:0:false"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.H_KH WHERE NuKH = 4")), 0);
        QCOMPARE(stock().section(u' ', 1), before.section(u' ', 1));
        checksHold();

        QCOMPARE(value(QStringLiteral("StockTaking_Refresh(%1)").arg(tag)), 1);
        count("P", 0);
        QCOMPARE(value(QStringLiteral("CalcArzesh_DStocking(%1, localtimestamp)").arg(tag)), 1);
        QCOMPARE(value(QStringLiteral("StockTaking_End(%1)").arg(tag)), 1);
        QVERIFY(issue(true) > 0);
        QVERIFY(issue(false) > 0);
        QCOMPARE(stock(), QStringLiteral("E=3,M=4,P=0,Q=7,S=3,Z=0 1=2,2=2 1/1=1,1/2=1,2/1=2 B1=3 S1=1,S2=1,S3=1"));
        checksHold();
        QCOMPARE(value(QStringLiteral("StockTaking_Confirm(%1)").arg(tag)), 1);
    }

    // The build stops at a line whose counted serials, models or colours do not make up
    // its difference, and leaves no temporary document; a tag of surplus lines only has
    // nothing to issue for its shortage.
    void buildRefusals()
    {
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_StockTacking(1003, current_date, '101')")), 1);
        tag = number(QStringLiteral("SELECT ST_Id FROM dbo.H_StockTaking WHERE ST_Num = 1003"));
        exec(QStringLiteral("UPDATE dbo.D_StockTaking SET Count1 = RealMojodi WHERE St_ID = %1").arg(tag));
        count("S", 5);   // one serial for a surplus of one
        count("M", 5);   // model rows of 2 for a surplus of one
        QCOMPARE(number(serialRow(line("S"), "S9")), 1);
        QCOMPARE(number(modelRow(line("M"), 2, 2)), 1);
        QCOMPARE(value(QStringLiteral("CalcArzesh_DStocking(%1, localtimestamp)").arg(tag)), 1);
        QCOMPARE(value(QStringLiteral("StockTaking_End(%1)").arg(tag)), 1);
        const int tmps = number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor"));
        QCOMPARE(build(false), QStringLiteral("-2:M"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor")), tmps);
        QCOMPARE(number(QStringLiteral("SELECT return_value FROM dbo.StockTaking_Back(%1)").arg(tag)), 1);
        QCOMPARE(number(modelRow(line("M"), 2, 1)), 1);
        QCOMPARE(number(colourRow(line("M"), 2, 1, 1)), 1);
        count("S", 6);
        QCOMPARE(value(QStringLiteral("CalcArzesh_DStocking(%1, localtimestamp)").arg(tag)), 1);
        QCOMPARE(value(QStringLiteral("StockTaking_End(%1)").arg(tag)), 1);
        QCOMPARE(build(false), QStringLiteral("-1:S"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor")), tmps);
        // Only surplus lines: the shortage document has nothing to issue (-3), its
        // temporary document goes and the number stays free.
        QCOMPARE(issue(true), -3);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor")), tmps);
        QCOMPARE(tagState(), QStringLiteral("true:0:0:0:0:0:false"));
        QCOMPARE(number(QStringLiteral("SELECT return_value FROM dbo.StockTaking_Back(%1)").arg(tag)), 1);
        QCOMPARE(value(QStringLiteral("Del_StockTaking(1003)")), 1);
    }

    // Goods kept by batch, short in one batch and over in another with its count equal to
    // its stock: the line reaches both documents, each side valued, and the batches' stock
    // ends as counted.
    void batchesBothWays()
    {
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_StockTacking(1005, current_date, '101')")), 1);
        tag = number(QStringLiteral("SELECT ST_Id FROM dbo.H_StockTaking WHERE ST_Num = 1005"));
        exec(QStringLiteral("UPDATE dbo.D_StockTaking SET Count1 = RealMojodi WHERE St_ID = %1").arg(tag));
        QCOMPARE(stock().section(u' ', 3, 3), QStringLiteral("B1=3"));
        QCOMPARE(number(batchRow(line("E"), "B1", ago(40), "2030-01-01", 1)), 1);
        QCOMPARE(number(batchRow(line("E"), "B2", ago(10), "2031-01-01", 2)), 1);
        QCOMPARE(value(QStringLiteral("CalcArzesh_DStocking(%1, localtimestamp)").arg(tag)), 1);
        QCOMPARE(rows(QStringLiteral("K_Code, coalesce(DifKind, '-'), trim_scale(Qty_Short), trim_scale(Unit_Short), trim_scale(Qty_Over), "
                                     "trim_scale(Unit_Over)"),
                      QStringLiteral("dbo.D_StockTaking WHERE St_ID = %1 AND (Qty_Short > 0 OR Qty_Over > 0)").arg(tag)),
                 QStringLiteral("E:-:2:500:2:500"));
        QCOMPARE(value(QStringLiteral("StockTaking_End(%1)").arg(tag)), 1);
        QVERIFY(issue(true) > 0);
        QVERIFY(issue(false) > 0);
        QCOMPARE(stock().section(u' ', 3, 3), QStringLiteral("B1=1,B2=2"));
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(Mojodi) FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'E'")),
                 QStringLiteral("3"));
        checksHold();
        QCOMPARE(value(QStringLiteral("StockTaking_Confirm(%1)").arg(tag)), 1);
    }

    // Over a user's own login: without the stock-taking right each closing step is refused.
    void rightOnTheServer()
    {
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_StockTacking(1004, current_date, '101')")), 1);
        tag = number(QStringLiteral("SELECT ST_Id FROM dbo.H_StockTaking WHERE ST_Num = 1004"));
        auto none = w->UserSession(QStringLiteral("5002"), {QStringLiteral("2117")});
        for (const QString& sql : {QStringLiteral("SELECT dbo.CalcArzesh_DStocking(%1, localtimestamp)").arg(tag),
                                   QStringLiteral("SELECT dbo.StockTaking_End(%1)").arg(tag),
                                   QStringLiteral("SELECT * FROM dbo.StockTaking_Build(%1, true)").arg(tag),
                                   QStringLiteral("SELECT * FROM dbo.StockTaking_Issue(%1, true, 1, 1)").arg(tag),
                                   QStringLiteral("SELECT * FROM dbo.StockTaking_Back(%1)").arg(tag),
                                   QStringLiteral("SELECT dbo.StockTaking_AcceptCounts(%1, ARRAY['P'])").arg(tag),
                                   QStringLiteral("SELECT dbo.StockTaking_Confirm(%1)").arg(tag),
                                   serialRow(line("S"), "X1"),
                                   CountRowDelete(line("S"), 'S', QStringLiteral("Row_Id => 1"))})
            QVERIFY2(qxtest::SqlStateOf(*none, sql) == QStringLiteral("42501"), qPrintable(sql));
        none.reset();
        QCOMPARE(value(QStringLiteral("Del_StockTaking(1004)")), 1);
    }

    // The window, by keys and clicks: a surplus serial typed in the serial dialog that a
    // count opens; on the closing page F2 before F5 does nothing, F5 values, F2 offers the
    // refresh after another user's sale and values again, ends the counting, Ctrl+S issues
    // both documents, a later visit offers F3 alone, and F3 makes the tag final.
    // A surplus whose pool unit carries half a rial (one bought at 1,000 and one at 1,001 in
    // a warehouse of its own): the surplus invoice is priced in whole rials, half to even
    // (1,000), its lines, total and articles with it, and its receipt rows take that landed
    // cost into the stock's value; the checks stay empty.
    void surplusInWholeRials()
    {
        exec(QStringLiteral("INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('102', 'انبار دو', true);"
                            "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind) VALUES ('R', 'رول', true, 'I');"
                            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('102', 'R')"));
        for (const int price : {1000, 1001}) {
            const int t = number(QStringLiteral("SELECT pg_temp.tmp(%1)").arg(ago(10)));
            exec(QStringLiteral("SELECT pg_temp.tline(%1, '102', 'R', 1, %2); UPDATE dbo.TmpHFactor SET Tot_Price = %2 WHERE Id = %1")
                     .arg(t)
                     .arg(price));
            QVERIFY(number(QStringLiteral("SELECT return_value FROM dbo.Sodore_F_KH(%1, dbo.NextInvoiceNumber('KH'), '%2', 0, NULL)")
                               .arg(t)
                               .arg(QLatin1String(kSeller))) > 0);
        }
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_StockTacking(1020, current_date, '102')")), 1);
        tag = number(QStringLiteral("SELECT ST_Id FROM dbo.H_StockTaking WHERE ST_Num = 1020"));
        count("R", 5);   // 3 over the 2 in stock
        QCOMPARE(value(QStringLiteral("CalcArzesh_DStocking(%1, localtimestamp)").arg(tag)), 1);
        QCOMPARE(valued(), QStringLiteral("R:E:3:1000.5:3001.5"));
        QCOMPARE(value(QStringLiteral("StockTaking_End(%1)").arg(tag)), 1);
        QVERIFY(issue(false) > 0);
        const QString kh = text(QStringLiteral("SELECT NuFactorAdd FROM dbo.H_StockTaking WHERE ST_Id = %1").arg(tag));
        QCOMPARE(rows(QStringLiteral("trim_scale(d.Price_KH), trim_scale(d.Sum_Price), trim_scale(h.Tot_Price)"),
                      QStringLiteral("dbo.H_KH h JOIN dbo.D_KH d ON d.Id_KH = h.Id_KH WHERE h.NuKH = %1").arg(kh)),
                 QStringLiteral("1000:3000:3000"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(DISTINCT trim_scale(s.BEDEH + s.BESTAN)::text, ',') FROM dbo.Sanad s "
                                     "JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code WHERE l.DocKind = 'KH' AND l.DocId = %1").arg(kh)),
                 QStringLiteral("3000"));
        QCOMPARE(rows(QStringLiteral("m.Origin, trim_scale(m.Unit_Cost)"),
                      QStringLiteral("dbo.Stock_Move m JOIN dbo.H_KH h ON h.Id_Ghabz = m.Id_Ghabz WHERE h.NuKH = %1").arg(kh)),
                 QStringLiteral("ST:1000"));
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(SumOfAdd) FROM dbo.H_StockTaking WHERE ST_Id = %1").arg(tag)),
                 QStringLiteral("3000"));
        checksHold();
        QCOMPARE(value(QStringLiteral("StockTaking_Confirm(%1)").arg(tag)), 1);
    }

    // The shortage document answers with its own codes: the stock-taking closing shows its
    // texts (a missing shortage account, -11, is not the invoice's freight payer, and a
    // missing expense account, -5, not the invoice's "you cannot issue").
    void shortageDocumentTexts_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no shortage account") << "UPDATE dbo.AutoHesab SET Acc_Hesabe_Mafghod = NULL"
                                             << "UPDATE dbo.AutoHesab SET Acc_Hesabe_Mafghod = '70010017'"
                                             << FzIssueText(FzKind(3), -11);
        QTest::newRow("no shortage expense account") << "UPDATE dbo.AutoHesab SET Acc_KMafghod_Hazineh = NULL"
                                                     << "UPDATE dbo.AutoHesab SET Acc_KMafghod_Hazineh = '80020007'"
                                                     << FzIssueText(FzKind(3), -5);
    }
    void shortageDocumentTexts()
    {
        QFETCH(QString, fault);
        QFETCH(QString, undo);
        QFETCH(QString, shown);
        const int num = number(QStringLiteral("SELECT coalesce(max(ST_Num), 0) + 1 FROM dbo.H_StockTaking"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_StockTacking(%1, current_date, '101')").arg(num)), 1);
        tag = number(QStringLiteral("SELECT ST_Id FROM dbo.H_StockTaking WHERE ST_Num = %1").arg(num));
        exec(QStringLiteral("UPDATE dbo.D_StockTaking SET Count1 = RealMojodi WHERE St_ID = %1").arg(tag));
        exec(QStringLiteral("UPDATE dbo.D_StockTaking SET Count1 = RealMojodi - 1 WHERE St_ID = %1 AND K_Code = 'Q'").arg(tag));
        QCOMPARE(value(QStringLiteral("CalcArzesh_DStocking(%1, localtimestamp)").arg(tag)), 1);
        QCOMPARE(value(QStringLiteral("StockTaking_End(%1)").arg(tag)), 1);
        exec(fault);
        qxtest::DialogScript script;
        TF_StockTaking f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.MsTags.Locate(u"ST_Id", tag));
        QTest::mouseClick(f.RzGroup1Items3, Qt::LeftButton);
        script.Answer(mrOk).Answer(mrOk);
        QTest::keyClick(f.G_Rep, Qt::Key_S, Qt::ControlModifier);
        exec(undo);
        QVERIFY2(script.Texts().value(0) == shown, qPrintable(script.Texts().join(u'|')));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.H_FZ WHERE NuFZ = (SELECT NuFactorMiss FROM dbo.H_StockTaking "
                                       "WHERE ST_Id = %1)").arg(tag)),
                 0);
        exec(QStringLiteral("UPDATE dbo.H_StockTaking SET FinishDate = localtimestamp WHERE ST_Id = %1").arg(tag));
    }

    void closingByKeys()
    {
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_StockTacking(1010, current_date, '101')")), 1);
        tag = number(QStringLiteral("SELECT ST_Id FROM dbo.H_StockTaking WHERE ST_Num = 1010"));
        exec(QStringLiteral("UPDATE dbo.D_StockTaking SET Count1 = RealMojodi WHERE St_ID = %1").arg(tag));
        count("Q", 5);   // 7 in stock: short 2
        qxtest::DialogScript script;
        TF_StockTaking f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.MsTags.Locate(u"ST_Id", tag));

        // S counted 4 of 3: the serial dialog asks for one new serial and closes with it.
        QTest::mouseClick(f.Act_SaveTacking, Qt::LeftButton);
        QVERIFY(f.MsLines.Locate(u"K_Code", QStringLiteral("S")));
        QString page;
        script.Do([](QDialog& d) {
            auto* e = d.findChild<ui::CurrencyEdit*>();
            e->selectAll();
            e->insert(QStringLiteral("4"));
            QTest::keyClick(e, Qt::Key_Return);
        });
        script.Answer(mrOk);
        script.Do([&](QDialog& d) {
            auto& x = dynamic_cast<TFStockTaking_Serial&>(d);
            page = x.OnCreatePage() ? QStringLiteral("new") : QStringLiteral("select");
            // A serial the stock knows is refused; a new one closes the dialog.
            x.EdSerial->setText(QStringLiteral("S1"));
            QTest::keyClick(x.EdSerial, Qt::Key_Return);
            x.EdSerial->setText(QStringLiteral("S7"));
            QTest::keyClick(x.EdSerial, Qt::Key_Return);
        });
        script.Answer(mrOk);
        QTest::keyClick(f.G2, Qt::Key_F4);
        QCOMPARE(page, QStringLiteral("new"));
        QVERIFY2(script.Texts().contains(QStringLiteral("اين شماره سريال قبلا در سيستم وارد شده است و تکراري مي باشد.")),
                 qPrintable(script.Texts().join(u'|')));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(SerialNu, ',') FROM dbo.S_StockTaking WHERE ST_Id = %1").arg(tag)),
                 QStringLiteral("S7"));

        // The closing page.
        QTest::mouseClick(f.RzGroup1Items3, Qt::LeftButton);
        QCOMPARE(f.Pages->currentWidget(), f.Tb_Rep);
        const auto enabled = [&] {
            QString s;
            for (QPushButton* b : {f.btnCalcArzeshKala, f.btnFixStockTacking, f.btnSabteResidHavaleh, f.btnSetFinishStockTacking})
                s += b->isEnabled() ? u'1' : u'0';
            return s;
        };
        QCOMPARE(enabled(), QStringLiteral("1000"));
        script.Clear();
        QTest::keyClick(f.G_Rep, Qt::Key_F2);   // disabled: nothing
        QCOMPARE(script.ShownDialogs().size(), 0);
        QTest::keyClick(f.G_Rep, Qt::Key_F5);
        QCOMPARE(enabled(), QStringLiteral("0100"));
        QCOMPARE(valued(), QStringLiteral("Q:K:2:800:1600 | S:E:1:5000:5000"));
        QCOMPARE(f.MsValues.Lookup(u"K_Code", {QStringLiteral("Q")}, u"DifKindChar").toString(), QStringLiteral("کسری"));

        // Another user sells one Q: F2 offers the refresh, and the values are worked out again.
        const int sale = number(QStringLiteral("SELECT pg_temp.tmp(current_date)"));
        exec(QStringLiteral("SELECT pg_temp.tline(%1, '101', 'Q', 1, 1500); UPDATE dbo.TmpHFactor SET Tot_Price = 1500 WHERE Id = %1").arg(sale));
        QVERIFY(number(QStringLiteral("SELECT return_value FROM dbo.Sodore_F_FO(TmpId => %1, NuFO => 3, Debit_Acc => '%2')").arg(sale).arg(QLatin1String(kBuyer))) > 0);
        script.Answer(mrYes).Answer(mrOk);
        QTest::keyClick(f.G_Rep, Qt::Key_F2);
        QCOMPARE(script.ShownDialogs().value(0).text, kMsgStockDrift);
        QCOMPARE(enabled(), QStringLiteral("1000"));
        QTest::keyClick(f.G_Rep, Qt::Key_F5);
        QCOMPARE(valued(), QStringLiteral("Q:K:1:800:800 | S:E:1:5000:5000"));
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        QTest::keyClick(f.G_Rep, Qt::Key_F2);
        QCOMPARE(script.LastText(), kMsgStockEnded);
        QCOMPARE(enabled(), QStringLiteral("0010"));
        QCOMPARE(number(QStringLiteral("SELECT return_value FROM dbo.StockTaking_SetCount(%1, 'Q', 1, false)").arg(tag)), -2);

        // A later visit of the page: Ctrl+S alone.
        QTest::mouseClick(f.Act_SetInventoryNumber, Qt::LeftButton);
        QTest::mouseClick(f.RzGroup1Items3, Qt::LeftButton);
        QCOMPARE(enabled(), QStringLiteral("0010"));
        script.Clear();
        script.Answer(mrOk).Answer(mrOk);
        QTest::keyClick(f.G_Rep, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(script.ShownDialogs().size(), 2);
        for (const auto& d : script.ShownDialogs())
            QVERIFY2(d.text.startsWith(QStringLiteral("فاکتور مورد نظر صادر شد")), qPrintable(d.text));
        QCOMPARE(enabled(), QStringLiteral("0001"));
        const QString numbers = text(QStringLiteral("SELECT NuFactorMiss || '/' || NuFactorAdd FROM dbo.H_StockTaking WHERE ST_Id = %1").arg(tag));
        QCOMPARE(numbers, text(QStringLiteral("SELECT max(NuFZ) || '/' || (SELECT max(NuKH) FROM dbo.H_KH) FROM dbo.H_FZ")));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(SerialNu || '=' || trim_scale(Mojodi), ',' ORDER BY SerialNu) FROM dbo.S_Inventory")),
                 QStringLiteral("S1=1,S2=1,S3=1,S7=1"));
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(Mojodi) FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'Q'")),
                 QStringLiteral("5"));
        checksHold();
        // A second Ctrl+S would only report the numbers: the button is off until F3.
        script.Clear();
        script.Answer(mrOk);
        QTest::keyClick(f.G_Rep, Qt::Key_F3);
        QCOMPARE(script.LastText(), kMsgStockEnded);
        QCOMPARE(enabled(), QStringLiteral("0000"));
        QVERIFY(!f.MsTags.FieldByName(u"FinishDate").IsNull());
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));

        // A new tag: S counted 2 of 4 opens the choice of the serials not found; Esc is
        // refused short of two, and the second serial chosen closes the dialog.
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_StockTacking(1011, current_date, '101')")), 1);
        f.ReadTags();
        QVERIFY(f.MsTags.Locate(u"ST_Num", 1011));
        tag = f.Core.Active_StockID;
        QTest::mouseClick(f.Act_SaveTacking, Qt::LeftButton);
        QVERIFY(f.MsLines.Locate(u"K_Code", QStringLiteral("S")));
        script.Clear();
        script.Do([](QDialog& d) {
            auto* e = d.findChild<ui::CurrencyEdit*>();
            e->selectAll();
            e->insert(QStringLiteral("2"));
            QTest::keyClick(e, Qt::Key_Return);
        });
        script.Answer(mrOk);
        int offered = 0;
        script.Do([&](QDialog& d) {
            auto& x = dynamic_cast<TFStockTaking_Serial&>(d);
            QTest::qWait(10);   // opened
            page = x.OnCreatePage() ? QStringLiteral("new") : QStringLiteral("select");
            offered = x.MsOffer.RecordCount();
            QTest::keyClick(&x, Qt::Key_Escape);
            QTest::keyClick(x.G_Offer, Qt::Key_Return);
            QTest::keyClick(x.G_Offer, Qt::Key_Return);
        });
        script.Answer(mrOk);   // Esc refused
        QTest::keyClick(f.G2, Qt::Key_F4);
        QCOMPARE(page, QStringLiteral("select"));
        QCOMPARE(offered, 4);
        QVERIFY(script.Texts().contains(QStringLiteral("تعداد سریال ها با تعداد کالا برابر نیست. امکان خروج وجود ندارد.")));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(SerialNu, ',' ORDER BY SerialNu) FROM dbo.S_StockTaking WHERE ST_Id = %1").arg(tag)),
                 QStringLiteral("S1,S2"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }
};

QX_TEST_CLASS(TstStockTakingClose)
#include "tst_stocktaking_close.moc"
