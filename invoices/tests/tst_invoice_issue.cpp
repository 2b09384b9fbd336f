// The issue of an invoice on the server: a purchase that brings the stock, a sale of three
// lines (a line discount, serial goods, goods by model) with tax, an overall discount, an
// addition and freight by price, in detail and in summary mode, with its exact articles,
// its dispatch note's rows, its settlement row, additions and link; a sales return and a
// purchase return with the party on its side; the opening voucher; and a table of
// refusals, each leaving nothing written; the printed invoices and their print counter.
// The stock and voucher checks stay empty.

#include "ledger/tests/LedgerFixture.h"
#include "platform/report/Report.h"
#include "tests/support/TestMain.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QTest>

using namespace qxtest;

namespace {

const QString kBuyer = QStringLiteral("1002000100001");   // under Acc_Bedeh
const QString kSeller = QStringLiteral("3001000100001");  // under Acc_Bestan

const char* kRows = R"(
    INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش'), ('3001000100001', 'بهرام')
        ON CONFLICT DO NOTHING;
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', true);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Exp_Flag, Serial_flag) VALUES
        ('P', 'ساده', false, 'I', false, false, false), ('M', 'طرح دار', false, 'I', true, false, false),
        ('E', 'انقضا دار', false, 'I', false, true, false), ('S', 'سريال دار', false, 'I', false, false, true),
        ('X', 'امانی', false, 'E', false, false, false);
    INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT '101', k FROM unnest(ARRAY['P', 'M', 'E', 'S', 'X']) k;
    INSERT INTO dbo.Model (M_Code, M_Name, M_Desc, Has_Color) VALUES (1, 'A', 'a', false), (2, 'B', 'b', false);
    INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code) VALUES ('101', 'M', 1), ('101', 'M', 2);
    INSERT INTO dbo.OU (OU_Id, OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc) VALUES (1, 1, true, '60020004', 'بسته بندي')
        ON CONFLICT DO NOTHING;)";

} // namespace

class TstInvoiceIssue : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    QVariant value(const QString& sql) { return co().ExecScalar(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }

    void checksHold()
    {
        QCOMPARE(qxtest::FailedChecks([this](const QString& sql) { return text(sql); },
                                      {"_CheckStock", "_CheckNegativeStock", "_CheckVoucherBalance", "_CheckAutoArticles", "_CheckDocumentArticles", "_CheckLedgerTotals"}),
                 QString());
    }
    // What an issue writes, counted: a refusal leaves every count as it was.
    QString written()
    {
        return text(QStringLiteral(
            "SELECT (SELECT count(*) FROM dbo.H_FO) + (SELECT count(*) FROM dbo.H_KH) + (SELECT count(*) FROM dbo.H_BFO) "
            "+ (SELECT count(*) FROM dbo.H_BKH) || '/' || (SELECT count(*) FROM dbo.D_FO) || '/' || "
            "(SELECT count(*) FROM dbo.H_Ghabz) || '/' || (SELECT count(*) FROM dbo.Stock_Move) || '/' || "
            "(SELECT count(*) FROM dbo.Sanad) || '/' || (SELECT count(*) FROM dbo.LinkNumber) || '/' || "
            "(SELECT count(*) FROM dbo.H_Fo_Liqui) || '/' || (SELECT count(*) FROM dbo.D_OU_F) || '/' || "
            "(SELECT count(*) FROM dbo.Kala_Acc) || '/' || (SELECT count(*) FROM dbo.H_Ghabz_Ersal)"));
    }

    int document(const QString& date = QStringLiteral("2024-04-02"))
    {
        return value(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('%1') RETURNING Id").arg(date)).toInt();
    }
    // A temporary sale of qty of the goods P at 2,000.
    int saleDoc(double qty)
    {
        const int doc = document();
        line(doc, QStringLiteral("P"), qty, 2000);
        return doc;
    }
    qint64 line(int doc, const QString& k, double qty, double price, double discount = 0, double tax = 0)
    {
        return value(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price, Takhfif, K_Tax) "
                                    "VALUES (%1, '101', '%2', %3, %4, %5, %6) RETURNING RowID")
                         .arg(doc)
                         .arg(k)
                         .arg(qty)
                         .arg(price)
                         .arg(discount)
                         .arg(tax))
            .toLongLong();
    }
    void sub(const QString& table, int doc, qint64 row, const QString& k, const QString& columns, const QString& values)
    {
        exec(QStringLiteral("INSERT INTO dbo.%1 (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, %2) VALUES (%3, %4, '101', '%5', %6)")
                 .arg(table, columns)
                 .arg(doc)
                 .arg(row)
                 .arg(k, values));
    }
    void model(int doc, qint64 row, int m, double qty)
    {
        sub(QStringLiteral("Tmp_Model"), doc, row, QStringLiteral("M"), QStringLiteral("M_Code, Qty"),
            QStringLiteral("'%1', %2").arg(m).arg(qty));
    }
    void serial(int doc, qint64 row, const QString& s)
    {
        sub(QStringLiteral("Tmp_Serial"), doc, row, QStringLiteral("S"), QStringLiteral("SerialNu"), QLatin1Char('\'') + s + QLatin1Char('\''));
    }
    void batch(int doc, qint64 row, const QString& b, double qty)
    {
        sub(QStringLiteral("Tmp_Exp"), doc, row, QStringLiteral("E"), QStringLiteral("BatchNo, Exp_Date, Exp_ShDate, Qty"),
            QStringLiteral("'%1', '2026-01-01', '1404/10/11', %2").arg(b).arg(qty));
    }

    // The kind's issue procedure as the form calls it: its result and NuGhabz, "result/NuGhabz".
    QString issue(const QString& kind, int doc, int number, const QString& party, int voucher = 0)
    {
        db::StoredProc sp(&co());
        sp.SetStoredProcName(QStringLiteral("Sodore_F_%1;1").arg(kind));
        sp.ParamByName(QStringLiteral("TmpId")).SetValue(doc);
        sp.ParamByName(QStringLiteral("Nu") + kind).SetValue(number);
        sp.ParamByName(kind == QLatin1String("FO") || kind == QLatin1String("BKH") ? QStringLiteral("Debit_Acc")
                                                                                   : QStringLiteral("Credit_Acc"))
            .SetValue(party);
        sp.ParamByName(QStringLiteral("NuSanad")).SetValue(voucher);
        sp.ExecProc();
        return sp.ReturnValue().toString() + QLatin1Char('/') + sp.ParamByName(QStringLiteral("NuGhabz")).Value().toString();
    }

    // The purchase that brings the stock: P 10 at 1000, M 5 at 2000 (model 1: 3, model 2:
    // 2), S 2 at 5000 (serials S1, S2), E 5 at 500 (batch B1); invoice 1, receipt 1.
    void purchase()
    {
        const int doc = document(QStringLiteral("2024-04-01"));
        line(doc, QStringLiteral("P"), 10, 1000);
        qint64 row = line(doc, QStringLiteral("M"), 5, 2000);
        model(doc, row, 1, 3);
        model(doc, row, 2, 2);
        row = line(doc, QStringLiteral("S"), 2, 5000);
        serial(doc, row, QStringLiteral("S1"));
        serial(doc, row, QStringLiteral("S2"));
        row = line(doc, QStringLiteral("E"), 5, 500);
        batch(doc, row, QStringLiteral("B1"), 5);
        QCOMPARE(issue(QStringLiteral("KH"), doc, 1, kSeller), QStringLiteral("1/1"));
    }

    // The sale of the worked example (invoice 1): P 3 at 2000 less 100 with tax 50, S 1 at
    // 9000 with tax 90 (serial S1), M 2 at 3000 (model 1); an overall discount of 200, an
    // addition of 500, freight 1000 shared by price. Payable 21000 - 100 - 200 + 500 + 140.
    int sale()
    {
        const int doc = document();
        line(doc, QStringLiteral("P"), 3, 2000, 100, 50);
        qint64 row = line(doc, QStringLiteral("S"), 1, 9000, 0, 90);
        serial(doc, row, QStringLiteral("S1"));
        row = line(doc, QStringLiteral("M"), 2, 3000);
        model(doc, row, 1, 2);
        exec(QStringLiteral("INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_Price) VALUES (%1, 1, 500);"
                            "UPDATE dbo.TmpHFactor SET Un_Takhfif = 200, Pr_Haz_Haml = 1000, Divided_Kind_Haz_Haml = true, "
                            "Usance = '1403/02/12', Recive_Name = 'رضا' WHERE Id = %1")
                 .arg(doc));
        return doc;
    }

    // The articles of an invoice's link, one per row: the goods item and heading of a goods
    // account ("P@60010001"), else the account, its side and amount, in the order written.
    QString articles(const QString& kind, int number)
    {
        return text(QStringLiteral(
                        "SELECT string_agg(coalesce(k.K_Code || '@' || k.P_Code, s.Acc_Code) || ' ' || "
                        "CASE WHEN s.Type THEN 'Cr' ELSE 'Dr' END || ' ' || trim_scale(s.BEDEH + s.BESTAN)::text, '; ' "
                        "ORDER BY s.ID) FROM dbo.Sanad s JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code "
                        "LEFT JOIN dbo.Kala_Acc k ON k.Acc_Code = s.Acc_Code WHERE l.DocKind = '%1' AND l.DocId = %2")
                        .arg(kind)
                        .arg(number));
    }

private slots:
    void initTestCase() { w = std::make_unique<CompanyWorld>(QStringLiteral("invoiceissue")); }
    void cleanupTestCase() { w.reset(); }

    void init()
    {
        EmptyVoucherStore(co());
        exec(QStringLiteral(
            "DELETE FROM dbo.H_FO; DELETE FROM dbo.H_KH; DELETE FROM dbo.H_BFO; DELETE FROM dbo.H_BKH;"
            "DELETE FROM dbo.Stock_Move_Serial; DELETE FROM dbo.Stock_Move_Exp;"
            "DELETE FROM dbo.Stock_Move_MC WHERE MRowID IS NOT NULL; DELETE FROM dbo.Stock_Move_MC;"
            "DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz; DELETE FROM dbo.TmpHFactor;"
            "DELETE FROM dbo.S_Inventory; DELETE FROM dbo.Exp_Inventory; DELETE FROM dbo.Kala_Batch;"
            "DELETE FROM dbo.Kala_Serial; DELETE FROM dbo.Model_Inventory; DELETE FROM dbo.Inventory;"
            "DELETE FROM dbo.Kala_Acc; DELETE FROM dbo.BoKala; DELETE FROM dbo.KalaId; DELETE FROM dbo.Model;"
            "DELETE FROM dbo.AnbarID; UPDATE dbo.Options SET Collaps = NULL, SaveEachActionAtSelfSanad = NULL;"));
        exec(QStringLiteral("DELETE FROM dbo.Accounting_Code a WHERE a.Acc_Level = 4 AND a.P_Code IN "
                            "('60010001', '60010002', '60010003', '70010002', '70010003', '70010004', '70010005', '70010006');"
                            "UPDATE dbo.Accounting_Code SET Has_Child = false WHERE Acc_Code IN "
                            "('60010001', '60010002', '60010003', '70010002', '70010003', '70010004', '70010005', '70010006')"));
        exec(QString::fromUtf8(kRows));
    }

    // The worked example in detail mode: each goods item's sale, discount and freight on its
    // own account (made under the heading), the rest on the map's accounts; the dispatch
    // note's rows keep the invoice lines' ids; the settlement row, the addition and the link.
    void saleInDetail()
    {
        purchase();
        QCOMPARE(articles(QStringLiteral("KH"), 1),
                 QStringLiteral("3001000100001 Cr 32500; E@70010002 Dr 2500; M@70010002 Dr 10000; P@70010002 Dr 10000; "
                                "S@70010002 Dr 10000"));
        const int doc = sale();
        QCOMPARE(value(QStringLiteral("SELECT Tot_Price FROM dbo.TmpHFactor WHERE Id = %1").arg(doc)).toDouble(), 21340.0);
        // Two shipment parts of the line of P (3): they become shipments of the dispatch note.
        exec(QStringLiteral("INSERT INTO dbo.TmpGhabzErsal (TmpHeader_ID, TmpDetail_RowID, A_Code, K_Code, K_Qty1, HDate, "
                            "DriverName, CarNu, Extra2) SELECT Id, RowID, A_Code, K_Code, q, '2024-04-03', d, '12ب345', 'W' || q "
                            "FROM dbo.TmpDFactor, (VALUES (2, 'رضا'), (1, 'علی')) v(q, d) WHERE Id = %1 AND K_Code = 'P'")
                 .arg(doc));
        QCOMPARE(issue(QStringLiteral("FO"), doc, 1, kBuyer), QStringLiteral("1/2"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(e.Ersal_ShDate || ' ' || e.DriverName || ' ' || e.Extra2 || ' ' || "
                                     "d.K_Code || ':' || trim_scale(d.K_Qty1)::text, '; ' ORDER BY e.Id_Ersal) "
                                     "FROM dbo.H_Ghabz_Ersal e JOIN dbo.D_Havaleh_Ersal d ON d.Ersal_ID = e.Id_Ersal "
                                     "JOIN dbo.H_Ghabz g ON g.Id_Ghabz = e.Id_Havaleh WHERE g.NuGhabz = 2 AND g.Type_ghabz = 1")),
                 QStringLiteral("1403/01/15 رضا W2 P:2; 1403/01/15 علی W1 P:1"));
        QCOMPARE(text(QStringLiteral("SELECT ErsalKamel FROM dbo.H_Ghabz WHERE NuGhabz = 2 AND Type_ghabz = 1")), QStringLiteral("N"));
        QCOMPARE(articles(QStringLiteral("FO"), 1),
                 QStringLiteral("1002000100001 Dr 21340; M@60010001 Cr 6000; P@60010001 Cr 6000; S@60010001 Cr 9000; "
                                "P@60010003 Dr 100; 60010006 Dr 200; 60020004 Cr 500; 30020005 Cr 140; "
                                "M@70010006 Dr 287; P@70010006 Dr 285; S@70010006 Dr 428; 30020009 Cr 1000"));
        // The invoice's lines are the dispatch note's rows (same ids), with their freight share.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(d.K_Code || ':' || trim_scale(d.Hazineh)::text || ':' || "
                                     "(m.Doc_Kind = 'FO' AND m.Doc_No = 1 AND m.Move_Kind = 'FO' AND m.Pool = 'V')::text, ' ' "
                                     "ORDER BY d.RowID) FROM dbo.D_FO d JOIN dbo.Stock_Move m ON m.RowID = d.RowID")),
                 QStringLiteral("P:285:true S:428:true M:287:true"));
        QCOMPARE(text(QStringLiteral("SELECT NuGhabz || ' ' || Type_ghabz || ' ' || GH_Kind || ' ' || ReceiverName "
                                     "FROM dbo.H_Ghabz WHERE NuGhabz = 2")),
                 QStringLiteral("2 1 1 رضا"));
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(Fo_Pure)::text || ' ' || Fo_Usance FROM dbo.H_Fo_Liqui WHERE Nu_Fo = 1")),
                 QStringLiteral("21340 1403/02/12"));
        QCOMPARE(text(QStringLiteral("SELECT h.Nu_Havaleh || ' ' || trim_scale(h.Tot_Price)::text || ' ' || l.NuFO || ' ' || "
                                     "(SELECT string_agg(trim_scale(o.OU_Price)::text, ' ') FROM dbo.D_OU_F o "
                                     "WHERE o.LinkNumber = l.LinkId) FROM dbo.H_FO h JOIN dbo.LinkNumber l ON "
                                     "l.LinkId = h.IdLinkNumber")),
                 QStringLiteral("2 21340 1 500"));
        // Serial S1 has gone out; the temporary document is consumed.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(SerialNu, ' ') FROM dbo.S_Inventory WHERE Mojodi = 1")), QStringLiteral("S2"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor")).toInt(), 0);
        checksHold();
        // A second sale of P and of M beside a goods item sold for the first time: P's and
        // M's sale accounts are the ones the first sale made, the new one's is made now.
        const int accounts = value(QStringLiteral("SELECT count(*) FROM dbo.Kala_Acc")).toInt();
        const int doc2 = saleDoc(1);
        batch(doc2, line(doc2, QStringLiteral("E"), 1, 1000), QStringLiteral("B1"), 1);
        model(doc2, line(doc2, QStringLiteral("M"), 1, 3000), 1, 1);
        QCOMPARE(issue(QStringLiteral("FO"), doc2, 2, kBuyer).section(u'/', 0, 0), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(k.K_Code || '@' || k.P_Code || ' ' || trim_scale(s.BESTAN)::text, '; ' "
                                     "ORDER BY k.K_Code) FROM dbo.Sanad s JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code "
                                     "JOIN dbo.Kala_Acc k ON k.Acc_Code = s.Acc_Code WHERE l.DocKind = 'FO' AND l.DocId = 2")),
                 QStringLiteral("E@60010001 1000; M@60010001 3000; P@60010001 2000"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Kala_Acc")).toInt(), accounts + 1);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Kala_Acc WHERE P_Code = '60010001'")).toInt(), 4);
        checksHold();
    }

    // In summary mode the goods' amounts are totalled on the kind's accounts.
    void saleInSummary()
    {
        exec(QStringLiteral("UPDATE dbo.Options SET Collaps = true"));
        purchase();
        QCOMPARE(articles(QStringLiteral("KH"), 1), QStringLiteral("3001000100001 Cr 32500; 70010009 Dr 32500"));
        QCOMPARE(issue(QStringLiteral("FO"), sale(), 1, kBuyer), QStringLiteral("1/2"));
        QCOMPARE(articles(QStringLiteral("FO"), 1),
                 QStringLiteral("1002000100001 Dr 21340; 60010004 Cr 21000; 60010006 Dr 100; 60010006 Dr 200; "
                                "60020004 Cr 500; 30020005 Cr 140; 70010013 Dr 1000; 30020009 Cr 1000"));
        checksHold();
    }

    // A sale with an award line: the award goods leave the stock at cost under the line that
    // earned it, are not sold (the payable is the goods line's), and the voucher carries
    // their cost on the award accounts.
    void saleWithAnAwardLine()
    {
        purchase();
        const int doc = document();
        const qint64 row = line(doc, QStringLiteral("P"), 3, 2000);
        exec(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price, K_Kind, KAward_PId, K_Desc) "
                            "VALUES (%1, '101', 'E', 2, 500, 'A', %2, 'کالاي جايزه')")
                 .arg(doc)
                 .arg(row));
        batch(doc, value(QStringLiteral("SELECT RowID FROM dbo.TmpDFactor WHERE Id = %1 AND K_Kind = 'A'").arg(doc)).toLongLong(),
              QStringLiteral("B1"), 2);
        QCOMPARE(value(QStringLiteral("SELECT Tot_Price FROM dbo.TmpHFactor WHERE Id = %1").arg(doc)).toDouble(), 6000.0);
        QCOMPARE(issue(QStringLiteral("FO"), doc, 1, kBuyer), QStringLiteral("1/2"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(d.K_Code || ':' || trim_scale(d.K_Qty1)::text || '@' || "
                                     "trim_scale(d.Price_FO)::text || ':' || d.K_Kind || coalesce('<' || p.K_Code, ''), ' ' "
                                     "ORDER BY d.RowID) FROM dbo.D_FO d LEFT JOIN dbo.D_FO p ON p.RowID = d.KAward_PId")),
                 QStringLiteral("P:3@2000:F E:2@500:A<P"));
        QCOMPARE(articles(QStringLiteral("FO"), 1),
                 QStringLiteral("1002000100001 Dr 6000; P@60010001 Cr 6000; 80020008 Dr 1000; 70010018 Cr 1000"));
        QCOMPARE(value(QStringLiteral("SELECT Mojodi FROM dbo.Inventory WHERE K_Code = 'E'")).toDouble(), 3.0);
        checksHold();
    }

    // A sales return and a purchase return: the party on its side, each goods line back.
    void returns()
    {
        purchase();
        int doc = document();
        line(doc, QStringLiteral("P"), 2, 1000, 0, 20);
        QCOMPARE(issue(QStringLiteral("BKH"), doc, 1, kSeller), QStringLiteral("1/2"));
        QCOMPARE(articles(QStringLiteral("BKH"), 1), QStringLiteral("3001000100001 Dr 2020; P@70010003 Cr 2000; 10030005 Cr 20"));
        doc = document();
        line(doc, QStringLiteral("P"), 1, 2000, 100);
        QCOMPARE(issue(QStringLiteral("BFO"), doc, 1, kBuyer), QStringLiteral("1/3"));
        QCOMPARE(articles(QStringLiteral("BFO"), 1),
                 QStringLiteral("1002000100001 Cr 1900; P@60010002 Dr 2000; 60010007 Cr 100"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(GH_Kind || ':' || Type_ghabz, ' ' ORDER BY NuGhabz) FROM dbo.H_Ghabz")),
                 QStringLiteral("2:0 4:1 3:0"));
        QCOMPARE(value(QStringLiteral("SELECT Mojodi FROM dbo.Inventory WHERE K_Code = 'P'")).toDouble(), 9.0);
        checksHold();
        // A sale and its return with a marketer's commission under a cost centre: the centre
        // goes with the commission expense on either side, never on the payable.
        exec(QStringLiteral("INSERT INTO dbo.Personnel (P_Code, P_Name) VALUES ('M1', 'بازارياب') ON CONFLICT DO NOTHING; "
                            "INSERT INTO dbo.ExpenseCenter (ExC_Code, ExC_Name) VALUES ('11', 'فروش') ON CONFLICT DO NOTHING; "
                            "UPDATE dbo.AutoCode SET Acc_KarmozdPersonnel = '80010002', Acc_HoghooghPardakti = '30020001'; "
                            "SELECT dbo._DetailAccount('80010002', 'Personnel', 'M1', 'بازارياب', true), "
                            "dbo._DetailAccount('30020001', 'Personnel', 'M1', 'بازارياب', true)"));
        const auto commission = [this](const QString& kind, int number) {
            return text(QStringLiteral("SELECT string_agg(left(s.Acc_Code, 8) || ' ' || CASE WHEN s.Type THEN 'Cr' ELSE 'Dr' END || ' ' "
                                       "|| coalesce(s.ExpenseCenter, '-'), '; ' ORDER BY s.ID) FROM dbo.Sanad s "
                                       "JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code WHERE l.DocKind = '%1' AND l.DocId = %2 "
                                       "AND s.BEDEH + s.BESTAN = 300")
                            .arg(kind)
                            .arg(number));
        };
        for (const QString& kind : {QStringLiteral("FO"), QStringLiteral("BFO")}) {
            doc = document();
            line(doc, QStringLiteral("P"), 1, 2000);
            exec(QStringLiteral("UPDATE dbo.TmpHFactor SET PCode_MarketMan = 'M1', MarketManPrice = 300, ExC_Code = '11' "
                                "WHERE Id = %1").arg(doc));
            QCOMPARE(issue(kind, doc, 2, kBuyer).section(u'/', 0, 0), QStringLiteral("1"));
        }
        QCOMPARE(commission(QStringLiteral("FO"), 2), QStringLiteral("80010002 Dr 11; 30020001 Cr -"));
        QCOMPARE(commission(QStringLiteral("BFO"), 2), QStringLiteral("30020001 Dr -; 80010002 Cr 11"));
        checksHold();
    }

    // A sale split by settlement date: the cash goods (periods 0 and 1) in the first
    // invoice with the due date typed, each credit period in an invoice of its own due that
    // many days after the invoice date, numbered on from the number given, each with its
    // dispatch note, link and settlement row, all in one voucher. A refusal of any of them
    // leaves nothing written; the header's overall amounts are refused.
    QString splitIssue(int doc, int number, int voucher = 0)
    {
        db::StoredProc sp(&co());
        sp.SetStoredProcName(QStringLiteral("SodoreMultipleFactor;1"));
        sp.ParamByName(QStringLiteral("TmpId")).SetValue(doc);
        sp.ParamByName(QStringLiteral("NuFO")).SetValue(number);
        sp.ParamByName(QStringLiteral("Debit_Acc")).SetValue(kBuyer);
        sp.ParamByName(QStringLiteral("NuSanad")).SetValue(voucher);
        sp.ExecProc();
        return sp.ReturnValue().toString() + QLatin1Char('/') + sp.ParamByName(QStringLiteral("OutPutNUFO")).Value().toString()
            + QLatin1Char('/') + sp.ParamByName(QStringLiteral("Nu_Havaleh")).Value().toString();
    }
    void splitBySettlementDate()
    {
        purchase();
        exec(QStringLiteral("UPDATE dbo.KalaId SET K_SalePeriod = CASE K_Code WHEN 'S' THEN 1 WHEN 'M' THEN 30 "
                            "WHEN 'E' THEN 60 ELSE 0 END"));
        const auto split = [this] {
            const int doc = document();
            line(doc, QStringLiteral("P"), 2, 2000, 0, 40);
            qint64 row = line(doc, QStringLiteral("M"), 2, 3000);
            model(doc, row, 1, 2);
            row = line(doc, QStringLiteral("S"), 1, 9000);
            serial(doc, row, QStringLiteral("S1"));
            row = line(doc, QStringLiteral("E"), 1, 1000);
            batch(doc, row, QStringLiteral("B1"), 1);
            exec(QStringLiteral("UPDATE dbo.TmpHFactor SET Usance = '1403/01/20' WHERE Id = %1").arg(doc));
            return doc;
        };
        // Refused: the overall amounts of the header; a later invoice's number taken; a
        // later group short of stock.
        for (const QString& setup : {QStringLiteral("UPDATE dbo.TmpHFactor SET Un_Takhfif = 10 WHERE Id = :doc"),
                                     QStringLiteral("INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_Price) VALUES (:doc, 1, 500)"),
                                     QStringLiteral("UPDATE dbo.TmpHFactor SET Pr_Haz_Haml = 100 WHERE Id = :doc"),
                                     QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 9 WHERE Id = :doc AND K_Code = 'E'; "
                                                    "UPDATE dbo.Tmp_Exp SET Qty = 9 WHERE TmpHeader_id = :doc"),
                                     QStringLiteral("INSERT INTO dbo.H_FO (NuFO, FO_Date) VALUES (6, '2024-04-02')")}) {
            const int doc = split();
            exec(QString(setup).replace(QStringLiteral(":doc"), QString::number(doc)));
            const QString before = written();
            const QString lines = text(QStringLiteral("SELECT string_agg(RowID::text, ',' ORDER BY RowID) FROM dbo.TmpDFactor "
                                                      "WHERE Id = %1").arg(doc));
            const QString r = splitIssue(doc, 5);
            QVERIFY2(r.section(QLatin1Char('/'), 0, 0).toInt() < 0, qPrintable(setup + u' ' + r));
            QCOMPARE(written(), before);
            QCOMPARE(text(QStringLiteral("SELECT string_agg(RowID::text, ',' ORDER BY RowID) FROM dbo.TmpDFactor "
                                         "WHERE Id = %1").arg(doc)), lines);
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor")).toInt(), 1);
            exec(QStringLiteral("DELETE FROM dbo.TmpHFactor; DELETE FROM dbo.H_FO WHERE NuFO = 6"));
        }
        const QString r = splitIssue(split(), 5);
        const QString voucher = r.section(QLatin1Char('/'), 0, 0);
        QVERIFY2(voucher.toInt() > 0, qPrintable(r));
        QCOMPARE(r.section(QLatin1Char('/'), 1), QStringLiteral("5,6,7/") + text(QStringLiteral(
                     "SELECT Nu_Havaleh FROM dbo.H_FO WHERE NuFO = 5")));
        QCOMPARE(text(QStringLiteral(
                     "SELECT string_agg(h.NuFO || ':' || (SELECT string_agg(d.K_Code, '' ORDER BY d.RowID) FROM dbo.D_FO d "
                     "WHERE d.Id_FO = h.Id_FO) || ':' || trim_scale(h.Tot_Price)::text || ':' || h.Usance || ':' || "
                     "q.Fo_Usance || ':' || (g.NuGhabz = h.Nu_Havaleh)::text || ':' || (l.NuFO = h.NuFO)::text, ' ' "
                     "ORDER BY h.NuFO) FROM dbo.H_FO h JOIN dbo.H_Ghabz g ON g.Id_Ghabz = h.Id_Ghabz "
                     "JOIN dbo.LinkNumber l ON l.LinkId = h.IdLinkNumber JOIN dbo.H_Fo_Liqui q ON q.Nu_Fo = h.NuFO")),
                 QStringLiteral("5:PS:13040:1403/01/20:1403/01/20:true:true 6:M:6000:1403/02/13:1403/02/13:true:true "
                                "7:E:1000:1403/03/12:1403/03/12:true:true"));
        QCOMPARE(text(QStringLiteral("SELECT count(DISTINCT h.S_A_Num) || ' ' || min(v.M_Num) FROM dbo.H_FO h "
                                     "JOIN dbo.HeadS v ON v.A_Num = h.S_A_Num")),
                 QStringLiteral("1 ") + voucher);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor")).toInt(), 0);
        checksHold();
    }

    // The split sale takes the goods of all its invoices before the first invoice's voucher
    // and note: held up by another session's hold on a later invoice's goods, it waits
    // holding no number another sale would wait for (no exclusive advisory lock: the note
    // numbers' claims and the voucher-making lock are such), then issues both invoices. In
    // detail mode it has made the goods' sale accounts by then (it holds their heading), as
    // a single sale makes them before its goods.
    void splitTakesAllItsGoodsFirst()
    {
        exec(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Exp_Flag, "
                            "Serial_flag, K_SalePeriod) VALUES ('Q', 'مهره', false, 'I', false, false, false, 30); "
                            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'Q')"));
        purchase();
        const int received = document();
        line(received, QStringLiteral("Q"), 5, 100);
        QCOMPARE(value(QStringLiteral("SELECT dbo.Sodore_GhabzKala(2, %1)").arg(received)).toInt(), 1);
        const int doc = document();
        line(doc, QStringLiteral("P"), 1, 2000);
        line(doc, QStringLiteral("Q"), 1, 500);
        std::unique_ptr<db::Connection> a = w->yearConnection();
        a->StartTransaction();
        a->ExecSQL(QStringLiteral("SELECT 1 FROM dbo.Inventory WHERE K_Code = 'Q' FOR NO KEY UPDATE"));
        const QString call = QStringLiteral("SELECT return_value || '/' || coalesce(OutPutNUFO, '') FROM dbo.SodoreMultipleFactor(TmpId => %1, "
                                            "NuFO => 5, Debit_Acc => '%2')")
                                 .arg(doc)
                                 .arg(kBuyer);
        qxtest::SecondSession other(*w, call);
        // (Taken back when a check below fails, so that the waiting session ends.)
        const auto endA = qScopeGuard([&a] {
            if (a)
                a->Rollback();
        });
        QVERIFY(other.WaitsForLock(co()));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM pg_locks l JOIN pg_stat_activity s ON s.pid = l.pid "
                                      "WHERE s.query LIKE '%SodoreMultipleFactor%' AND s.pid <> pg_backend_pid() "
                                      "AND l.locktype = 'advisory' AND l.mode = 'ExclusiveLock' AND l.granted"))
                     .toInt(),
                 0);
        QCOMPARE(SqlStateOf(co(), QStringLiteral("SELECT 1 FROM dbo.Accounting_Code WHERE Acc_Code = '60010001' FOR UPDATE NOWAIT")),
                 QStringLiteral("55P03"));
        a->Rollback();
        a.reset();
        other.Finish();
        QCOMPARE(other.Error(), QString());
        QVERIFY2(other.Result().toString().endsWith(QStringLiteral("/5,6")), qPrintable(other.Result().toString()));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code, ' ' ORDER BY K_Code) FROM dbo.Kala_Acc WHERE P_Code = '60010001'")),
                 QStringLiteral("P Q"));
        checksHold();
    }

    // Under the own-voucher option each issue makes its voucher and takes the voucher's
    // number after its articles: the numbers follow on without a gap, none stays below 0,
    // and the answer is the voucher's number. While another session holds the voucher
    // numbers, a sale waits for them holding none of the accounts its articles lie on (the
    // holder takes the buyer's and the sales account's at once), then numbers after it.
    void aVoucherEach()
    {
        exec(QStringLiteral("UPDATE dbo.Options SET Collaps = true, SaveEachActionAtSelfSanad = true"));
        purchase();
        QCOMPARE(issue(QStringLiteral("FO"), sale(), 1, kBuyer), QStringLiteral("2/2"));
        const int doc = document();
        line(doc, QStringLiteral("P"), 1, 2000);
        std::unique_ptr<db::Connection> a = w->yearConnection();
        a->StartTransaction();
        const int made = a->ExecScalar(QStringLiteral("SELECT dbo._NewVoucher(0, '2024-04-02')")).toInt();
        QCOMPARE(a->ExecScalar(QStringLiteral("SELECT M_Num FROM dbo.HeadS WHERE A_Num = %1").arg(made)).toInt(), 3);
        qxtest::SecondSession other(
            *w, QStringLiteral("SELECT return_value FROM dbo.Sodore_F_FO(TmpId => %1, NuFO => 2, Debit_Acc => '%2')").arg(doc).arg(kBuyer));
        const bool waiting = other.WaitsForLock(co());
        const QString taken = SqlStateOf(*a, QStringLiteral("SELECT 1 FROM dbo.Accounting_Code WHERE Acc_Code IN ('%1', '60010004') "
                                                            "FOR NO KEY UPDATE NOWAIT")
                                                 .arg(kBuyer));
        a->Commit();
        other.Finish();
        a.reset();
        QVERIFY(waiting);
        QCOMPARE(taken, QString());
        QCOMPARE(other.Error(), QString());
        QCOMPARE(other.Result().toInt(), 4);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Num::text, ' ' ORDER BY M_Num) FROM dbo.HeadS")), QStringLiteral("1 2 3 4"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(DISTINCT h.M_Num || ':' || l.DocKind || l.DocId, ' ' ORDER BY h.M_Num || ':' || l.DocKind || l.DocId) "
                                     "FROM dbo.Sanad s "
                                     "JOIN dbo.HeadS h ON h.A_Num = s.Num JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code")),
                 QStringLiteral("1:KH1 2:FO1 4:FO2"));
        checksHold();
    }

    // A sale writes the totals every sale shares (the voucher's, its accounts' and their
    // month, year and day rows) at its commit: until then another session takes those rows
    // at once. Two
    // sales in one transaction, a third taken back to a savepoint, and hand articles that
    // unbalance the open voucher and balance it again (its lines moved to the other state
    // and back) come out at the commit as the lines give them, and nothing is left behind.
    void theSharedTotalsAtTheCommit()
    {
        exec(QStringLiteral("UPDATE dbo.Options SET Collaps = true"));
        purchase();
        // A warehouse without control: no check can refuse these sales for stock, so their
        // goods are taken in the issue after the note's rows, header and lines.
        exec(QStringLiteral("UPDATE dbo.AnbarID SET CtrlMojodi = false WHERE A_Code = '101'"));
        const QString totals = QStringLiteral(
            "SELECT string_agg(a.Acc_Code || ' ' || trim_scale(a.Bedeh)::text || '/' || trim_scale(a.Bestan)::text, '; ' "
            "ORDER BY a.Acc_Code) FROM dbo.Accounting_Code a WHERE a.Acc_Code IN ('%1', '60010004')")
                                   .arg(kBuyer);
        const QString before = text(totals);
        const int first = saleDoc(1), second = saleDoc(2), third = saleDoc(4);
        const QString call = QStringLiteral("SELECT return_value FROM dbo.Sodore_F_FO(TmpId => %1, NuFO => %2, Debit_Acc => '%3')");
        std::unique_ptr<db::Connection> a = w->yearConnection();
        a->StartTransaction();
        QCOMPARE(a->ExecScalar(call.arg(first).arg(1).arg(kBuyer)).toInt(), 1);
        a->ExecSQL(QStringLiteral("SAVEPOINT s"));
        QCOMPARE(a->ExecScalar(call.arg(second).arg(2).arg(kBuyer)).toInt(), 1);
        a->ExecSQL(QStringLiteral("ROLLBACK TO SAVEPOINT s"));
        QCOMPARE(a->ExecScalar(call.arg(third).arg(3).arg(kBuyer)).toInt(), 1);
        const int voucher = a->ExecScalar(QStringLiteral("SELECT S_A_Num FROM dbo.H_FO WHERE NuFO = 3")).toInt();
        for (const QString& side : {QStringLiteral("'%1', false, 7, 0").arg(kBuyer), QStringLiteral("'%1', true, 0, 7").arg(kSeller)})
            a->ExecSQL(QStringLiteral("INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE) VALUES (%1, %2, 'x')")
                           .arg(voucher)
                           .arg(side));
        // Held by the open transaction: the voucher against finalising, dating and deleting
        // (FOR UPDATE refused) but not against other postings (its row's update free); the
        // accounts and their rows free.
        QCOMPARE(SqlStateOf(co(), QStringLiteral("SELECT 1 FROM dbo.Accounting_Code WHERE Acc_Code IN ('%1', '60010004') "
                                                 "FOR NO KEY UPDATE NOWAIT; SELECT 1 FROM dbo.Acc_MonthTotals "
                                                 "WHERE Acc_Code IN ('%1', '60010004') FOR NO KEY UPDATE NOWAIT; "
                                                 "SELECT 1 FROM dbo.Acc_DayTotals WHERE Acc_Code IN ('%1', '60010004') "
                                                 "FOR NO KEY UPDATE NOWAIT; SELECT 1 FROM dbo.Acc_YearMonths "
                                                 "WHERE Acc_Code IN ('%1', '60010004') FOR NO KEY UPDATE NOWAIT")
                                      .arg(kBuyer)),
                 QString());
        QCOMPARE(SqlStateOf(co(), QStringLiteral("SELECT 1 FROM dbo.HeadS WHERE A_Num = %1 FOR NO KEY UPDATE NOWAIT").arg(voucher)),
                 QString());
        QCOMPARE(SqlStateOf(co(), QStringLiteral("SELECT 1 FROM dbo.HeadS WHERE A_Num = %1 FOR UPDATE NOWAIT").arg(voucher)),
                 QStringLiteral("55P03"));
        QCOMPARE(text(totals), before);
        // The goods, though, are taken inside the issue (before the voucher's and the note
        // series' locks, as every writer takes them) and held to the commit: the stock row
        // and the goods item held, the stock already less the two sales kept, nothing left
        // for the commit to apply.
        QCOMPARE(SqlStateOf(co(), QStringLiteral("SELECT 1 FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'P' "
                                                 "FOR NO KEY UPDATE NOWAIT")),
                 QStringLiteral("55P03"));
        QCOMPARE(SqlStateOf(co(), QStringLiteral("SELECT 1 FROM dbo.KalaId WHERE K_Code = 'P' FOR NO KEY UPDATE NOWAIT")),
                 QStringLiteral("55P03"));
        QCOMPARE(a->ExecScalar(QStringLiteral("SELECT trim_scale(Mojodi)::text || ' ' || "
                                              "coalesce(current_setting('qx.stock_pending', true), '') || '.' "
                                              "FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'P'"))
                     .toString(),
                 QStringLiteral("5 ."));
        a->Commit();
        a.reset();
        QCOMPARE(text(totals), QStringLiteral("%1 10007/0; 60010004 0/10000").arg(kBuyer));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Ledger_PendingTotals")).toInt(), 0);
        checksHold();
        // A rolled-back sale leaves neither totals nor rows of its own behind.
        a = w->yearConnection();
        a->StartTransaction();
        QCOMPARE(a->ExecScalar(call.arg(second).arg(2).arg(kBuyer)).toInt(), 1);
        a->Rollback();
        a.reset();
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Ledger_PendingTotals")).toInt(), 0);
        checksHold();
        // A note's rows left by the writer to a caller that never applies them: the ledger's
        // commit applies them before its totals.
        const int left = saleDoc(1);
        co().StartTransaction();
        exec(QStringLiteral("SELECT dbo._DeferLedgerTotals(), dbo._StockIssue(%1, 1::smallint, 1::smallint, 77, 'V', 'FO', "
                            "dbo._InvoiceStockCodes(true), Apply_Later => true)")
                 .arg(left));
        QCOMPARE(text(QStringLiteral("SELECT current_setting('qx.stock_pending', true) <> ''")), QStringLiteral("true"));
        co().Commit();
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(Mojodi)::text FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = 'P'")),
                 QStringLiteral("4"));
        checksHold();
    }

    // Sales into the one open voucher hold it only against what would change its key or take
    // it away until their commit, when its totals are written: a sale goes through while
    // another transaction's articles wait in the voucher; finalising it waits for those
    // articles, and a sale that comes after the finalise waits behind it (then takes a new
    // voucher) rather than passing it. A date set meanwhile by a path that does not wait
    // (a direct update) leaves the waiting articles under the voucher's new date: the
    // month and day rows are the lines' at the end.
    void theOpenVoucherHeldToTheCommit()
    {
        exec(QStringLiteral("UPDATE dbo.Options SET Collaps = true"));
        purchase();
        const int later = saleDoc(1), last = saleDoc(2);
        const int voucher = value(QStringLiteral("SELECT A_Num FROM dbo.HeadS WHERE M_Num = 1")).toInt();
        const QString call = QStringLiteral("SELECT return_value FROM dbo.Sodore_F_FO(TmpId => %1, NuFO => %2, Debit_Acc => '%3')");
        // The articles of an issue on their way to the commit, as the sale writes them.
        std::unique_ptr<db::Connection> a = w->yearConnection();
        a->StartTransaction();
        a->ExecSQL(QStringLiteral("SELECT dbo._DeferLedgerTotals()"));
        QCOMPARE(a->ExecScalar(QStringLiteral(
                                   "SELECT p.M_Num || '/' || p.Status FROM dbo._PostArticles(dbo._NewLink('DS', 9001), 0, "
                                   "'2024-04-02', ARRAY[ROW('%1', 0, 700, 'x', NULL, 'party')::dbo.PostLine, "
                                   "ROW('60010004', 1, 700, 'x', NULL, 'line')::dbo.PostLine]) p")
                                   .arg(kBuyer))
                     .toString(),
                 QStringLiteral("1/1"));
        // Neither waits (a session that would wait gives up rather than hang the test).
        std::unique_ptr<db::Connection> b = w->yearConnection();
        QCOMPARE(SqlStateOf(*b, QStringLiteral("SET lock_timeout = '30s'; UPDATE dbo.HeadS SET User_Date = '2024-05-20', "
                                               "User_FDate = dbo.pdate('2024-05-20') WHERE A_Num = %1; ")
                                    .arg(voucher) +
                                    call.arg(later).arg(1).arg(kBuyer)),
                 QString());
        b.reset();
        QCOMPARE(value(QStringLiteral("SELECT S_A_Num FROM dbo.H_FO WHERE NuFO = 1")).toInt(), voucher);
        qxtest::SecondSession finalise(*w, QStringLiteral("SELECT Mes FROM dbo.Sodore_Sanad(1)"));
        // (Taken back when a check below fails, so that the waiting sessions end.)
        const auto endA = qScopeGuard([&a] {
            if (a)
                a->Rollback();
        });
        QVERIFY(finalise.WaitsForLock(co()));
        qxtest::SecondSession after(*w, call.arg(last).arg(2).arg(kBuyer));
        QVERIFY(after.WaitsForLock(co()));
        a->Commit();
        a.reset();
        finalise.Finish();
        after.Finish();
        QCOMPARE(finalise.Error(), QString());
        QCOMPARE(finalise.Result().toInt(), 1);
        QCOMPARE(after.Error(), QString());
        QCOMPARE(after.Result().toInt(), 2);
        // The first voucher final with the waiting articles and the first sale in it; the
        // sale after the finalise alone in the next (the totals the lines': the checks).
        QCOMPARE(text(QStringLiteral(
                     "SELECT string_agg(h.M_Num || ':' || h.Fiexd || ':' || h.User_Date::date || ':' || "
                     "(SELECT string_agg(DISTINCT l.DocKind || l.DocId, ',') FROM dbo.Sanad s JOIN dbo.LinkNumber l "
                     "ON l.LinkId = s.Act_Code WHERE s.Num = h.A_Num), ' ' ORDER BY h.M_Num) FROM dbo.HeadS h")),
                 QStringLiteral("1:true:2024-05-20:DS9001,FO1,KH1 2:false:2024-04-02:FO2"));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Ledger_PendingTotals")).toInt(), 0);
        checksHold();
    }

    // The dispatch note's number: a sale takes the next number that no other transaction
    // holds, so it does not wait for a note numbered and not yet committed; a writer naming
    // that number waits for its holder and has it when the holder rolls back.
    void theNoteNumberPassesTheHeldOnes()
    {
        exec(QStringLiteral("UPDATE dbo.Options SET Collaps = true; "
                            "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Exp_Flag, "
                            "Serial_flag) VALUES ('Q', 'مهره', false, 'I', false, false, false); "
                            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'Q')"));
        purchase();
        const int held = document(), sold = saleDoc(1), named = document();
        line(held, QStringLiteral("Q"), 5, 100);
        line(named, QStringLiteral("P"), 1, 100);
        std::unique_ptr<db::Connection> a = w->yearConnection();
        a->StartTransaction();
        QCOMPARE(a->ExecScalar(QStringLiteral("SELECT dbo.Sodore_GhabzKala(2, %1)").arg(held)).toInt(), 1);
        // (A sale that waited would give up rather than hang the test.)
        std::unique_ptr<db::Connection> b = w->yearConnection();
        b->ExecSQL(QStringLiteral("SET lock_timeout = '30s'"));
        QString answer, error;
        try {
            answer = b->ExecScalar(QStringLiteral("SELECT return_value || '/' || NuGhabz FROM dbo.Sodore_F_FO(TmpId => %1, "
                                                  "NuFO => 1, Debit_Acc => '%2')")
                                       .arg(sold)
                                       .arg(kBuyer))
                         .toString();
        } catch (const db::Error& e) {
            error = e.SqlState() + u' ' + e.Message();
        }
        b.reset();
        QCOMPARE(error, QString());
        QCOMPARE(answer, QStringLiteral("1/3"));
        qxtest::SecondSession other(*w, QStringLiteral("SELECT dbo.Sodore_GhabzKala(2, %1)").arg(named));
        // (Taken back when a check below fails, so that the waiting session ends.)
        const auto endA = qScopeGuard([&a] {
            if (a)
                a->Rollback();
        });
        QVERIFY(other.WaitsForLock(co()));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(wait_event, ',') FROM pg_stat_activity WHERE wait_event_type = 'Lock' "
                                     "AND query LIKE 'SELECT dbo.Sodore_GhabzKala(2, %1)'")
                          .arg(named)),
                 QStringLiteral("advisory"));
        a->Rollback();
        a.reset();
        other.Finish();
        QCOMPARE(other.Error(), QString());
        QCOMPARE(other.Result().toInt(), 1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(NuGhabz || ':' || Type_ghabz, ' ' ORDER BY NuGhabz) FROM dbo.H_Ghabz")),
                 QStringLiteral("1:0 2:0 3:1"));
        checksHold();
    }

    // Into the opening voucher: its number (at least 1), never -1; a duplicate number there
    // is still the duplicate refusal, with the next free number proposed.
    void openingVoucher()
    {
        purchase();
        const int doc = document();
        line(doc, QStringLiteral("P"), 1, 2000);
        const QString before = written();
        QCOMPARE(issue(QStringLiteral("KH"), doc, 1, kSeller, -1), QStringLiteral("-1/"));
        QCOMPARE(written(), before);
        QCOMPARE(value(QStringLiteral("SELECT dbo.NextInvoiceNumber('KH')")).toInt(), 2);
        const QString done = issue(QStringLiteral("KH"), doc, 2, kSeller, -1);
        QCOMPARE(done, value(QStringLiteral("SELECT M_Num FROM dbo.HeadS WHERE A_Num = -1")).toString() + QStringLiteral("/2"));
        QVERIFY(done.section(QLatin1Char('/'), 0, 0).toInt() >= 1);
        checksHold();
    }

    // Every refusal leaves nothing written and the temporary document as it was.
    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("setup");  // statements on :doc (and the line ids :p, :s, :m, :e)
        QTest::addColumn<int>("code");
        QTest::newRow("a duplicate number") << "FO" << "UPDATE dbo.TmpHFactor SET Id = Id WHERE Id = :doc; SELECT 'dup'" << -1;
        QTest::newRow("no such document") << "FO" << "DELETE FROM dbo.TmpHFactor WHERE Id = :doc" << -2;
        QTest::newRow("no goods line") << "FO" << "DELETE FROM dbo.TmpDFactor WHERE Id = :doc" << -3;
        QTest::newRow("goods short") << "FO" << "UPDATE dbo.TmpDFactor SET K_Qty1 = 100 WHERE RowID = :p" << -4;
        QTest::newRow("the sale heading not set") << "FO" << "UPDATE dbo.AutoCode SET Acc_FO = NULL" << -5;
        QTest::newRow("a model short") << "FO" << "UPDATE dbo.TmpDFactor SET K_Qty1 = 3 WHERE RowID = :m; "
                                                  "UPDATE dbo.Tmp_Model SET M_Code = '2', Qty = 3 WHERE TmpDetail_RowId = :m" << -6;
        QTest::newRow("models that do not sum") << "FO" << "UPDATE dbo.Tmp_Model SET Qty = 2 WHERE TmpDetail_RowId = :m" << -7;
        QTest::newRow("freight without its heading") << "FO" << "UPDATE dbo.AutoCode SET Acc_FO_Hazine = NULL" << -9;
        QTest::newRow("a payable that differs") << "FO" << "UPDATE dbo.TmpHFactor SET Tot_Price = Tot_Price + 1 WHERE Id = :doc" << -10;
        QTest::newRow("freight on a return") << "BFO" << "SELECT 1" << -10;
        QTest::newRow("freight without its payer") << "FO" << "UPDATE dbo.AutoHesab SET Acc_Tarafe_H_FO = NULL" << -11;
        QTest::newRow("a line of no price") << "FO" << "UPDATE dbo.TmpDFactor SET Price = 0 WHERE RowID = :p" << -12;
        QTest::newRow("freight that cannot be spread") << "FO" << "UPDATE dbo.TmpHFactor SET Pr_Haz_Haml = 2 WHERE Id = :doc" << -13;
        QTest::newRow("batches that do not sum") << "FO" << "UPDATE dbo.Tmp_Exp SET Qty = 2 WHERE TmpDetail_RowId = :e" << -14;
        QTest::newRow("a batch short") << "FO" << "UPDATE dbo.Tmp_Exp SET BatchNo = 'B9' WHERE TmpDetail_RowId = :e" << -15;
        QTest::newRow("the overall-discount account not set") << "FO" << "UPDATE dbo.AutoHesab SET Acc_Fo_T_Kolly = NULL" << -17;
        // Refused by the posting itself, after the note is numbered and the temporary
        // document consumed: both come back.
        QTest::newRow("the overall-discount account not postable")
            << "FO" << "UPDATE dbo.AutoHesab SET Acc_Fo_T_Kolly = (SELECT min(Acc_Code) FROM dbo.Accounting_Code "
                       "WHERE Acc_Level = 1)" << -17;
        QTest::newRow("serials that do not match") << "FO" << "UPDATE dbo.TmpDFactor SET K_Qty1 = 2 WHERE RowID = :s" << -18;
        QTest::newRow("a serial not in stock") << "FO" << "UPDATE dbo.Tmp_Serial SET SerialNu = 'S9' WHERE TmpDetail_RowId = :s" << -19;
        QTest::newRow("a serial already in stock") << "KH" << "UPDATE dbo.Tmp_Serial SET SerialNu = 'S2' WHERE TmpDetail_RowId = :s" << -31;
        QTest::newRow("an outside supplier's goods") << "FO" << "INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) "
                                                                "VALUES (:doc, '101', 'X', 1, 100); "
                                                                "UPDATE dbo.TmpHFactor SET Tot_Price = Tot_Price WHERE Id = :doc" << -40;
        // Under an agreement in force it is no longer -40, but its exhibitor has no accounts yet.
        QTest::newRow("an outside supplier's goods under an agreement")
            << "FO" << "INSERT INTO dbo.BoExhibitors (ExhCode, ExhName) VALUES (1, 'غرفه‌دار'); "
                       "INSERT INTO dbo.Booth (BoNu, BoName) VALUES (1, 'غرفه'); "
                       "INSERT INTO dbo.BoAgree (BoAg_Num, ExhID, Bo_ID, AgAzDate, AgTaDate) "
                       "SELECT 1, e.ExhRID, b.Bo_ID, '2000-01-01', '2100-01-01' FROM dbo.BoExhibitors e, dbo.Booth b; "
                       "INSERT INTO dbo.BoKala (ExhId, BoAg_Id, K_Code) SELECT g.ExhID, g.BoAg_Id, 'X' FROM dbo.BoAgree g; "
                       "INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES (:doc, '101', 'X', 1, 100); "
                       "UPDATE dbo.TmpHFactor SET Tot_Price = Tot_Price WHERE Id = :doc" << -10;
        QTest::newRow("shipment parts above their line")
            << "FO" << "INSERT INTO dbo.TmpGhabzErsal (TmpHeader_ID, TmpDetail_RowID, A_Code, K_Code, K_Qty1) "
                       "VALUES (:doc, :p, '101', 'P', 1), (:doc, :p, '101', 'P', 0.5)" << -41;
    }
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, setup);
        QFETCH(int, code);
        purchase();
        QCOMPARE(issue(QStringLiteral("FO"), sale(), 1, kBuyer), QStringLiteral("1/2"));
        // A second sale (number 2) of every variant kind, with an overall discount and freight.
        const int doc = document();
        const qint64 p = line(doc, QStringLiteral("P"), 1, 2000);
        const qint64 s = line(doc, QStringLiteral("S"), 1, 9000);
        serial(doc, s, QStringLiteral("S2"));
        const qint64 m = line(doc, QStringLiteral("M"), 1, 3000);
        model(doc, m, 1, 1);
        const qint64 e = line(doc, QStringLiteral("E"), 1, 800);
        batch(doc, e, QStringLiteral("B1"), 1);
        exec(QStringLiteral("UPDATE dbo.TmpHFactor SET Un_Takhfif = 100, Pr_Haz_Haml = %2 WHERE Id = %1")
                 .arg(doc)
                 .arg(kind == QLatin1String("BFO") ? 10 : 1000));
        if (kind == QLatin1String("KH"))
            exec(QStringLiteral("UPDATE dbo.TmpHFactor SET Pr_Haz_Haml = 0 WHERE Id = %1").arg(doc));
        exec(QString(setup)
                 .replace(QStringLiteral(":doc"), QString::number(doc))
                 .replace(QStringLiteral(":p"), QString::number(p))
                 .replace(QStringLiteral(":s"), QString::number(s))
                 .replace(QStringLiteral(":m"), QString::number(m))
                 .replace(QStringLiteral(":e"), QString::number(e)));
        const QString before = written();
        const QString temporary = text(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = %1").arg(doc));
        const int number = setup.contains(QLatin1String("'dup'")) ? 1 : 2;
        const QString party = kind == QLatin1String("FO") ? kBuyer : kind == QLatin1String("BFO") ? kBuyer : kSeller;
        QCOMPARE(issue(kind, doc, number, party), QString::number(code) + QLatin1Char('/'));
        QCOMPARE(written(), before);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = %1").arg(doc)), temporary);
        exec(QStringLiteral("UPDATE dbo.AutoCode SET Acc_FO = '60010001', Acc_FO_Hazine = '70010006';"
                            "UPDATE dbo.AutoHesab SET Acc_Tarafe_H_FO = '30020009', Acc_Fo_T_Kolly = '60010006'"));
        checksHold();
    }

    // The draft an invoice was made from: marked converted with the invoice's own tag and
    // link (a sales return's its own), never deleted then; another deleted, then gone.
    void sourceDraft()
    {
        purchase();
        const auto keep = [this](const QString& type) {
            const int doc = document();
            line(doc, QStringLiteral("P"), 1, 2000);
            return text(QStringLiteral("SELECT NuDraft FROM dbo.Sabte_Draft(0, %1, '0', '%2')").arg(doc).arg(type)).toInt();
        };
        const int saleDraft = keep(QStringLiteral("1"));
        const int returnDraft = keep(QStringLiteral("2"));
        int doc = document();
        line(doc, QStringLiteral("P"), 1, 2000);
        QCOMPARE(issue(QStringLiteral("FO"), doc, 1, kBuyer), QStringLiteral("1/2"));
        doc = document();
        line(doc, QStringLiteral("P"), 1, 2000);
        QCOMPARE(issue(QStringLiteral("BFO"), doc, 1, kBuyer), QStringLiteral("1/3"));
        const QString mark = QStringLiteral("SELECT return_value FROM dbo.Set_Draft_Converted(%1, 0, %2, '%3', 1, 'V1')");
        QCOMPARE(value(mark.arg(saleDraft).arg(1).arg(QStringLiteral("FO"))).toInt(), 1);
        QCOMPARE(value(mark.arg(returnDraft).arg(2).arg(QStringLiteral("BFO"))).toInt(), 1);
        QCOMPARE(value(mark.arg(99).arg(1).arg(QStringLiteral("FO"))).toInt(), -1);
        QCOMPARE(text(QStringLiteral(
                     "SELECT string_agg(d.NextStatusKind || ':' || d.NuLastStatus || ':' || "
                     "(d.NextStatusLinkId = coalesce(f.IdLinkNumber, b.IdLinkNumber))::text || ':' || d.V_Code, ' ' "
                     "ORDER BY d.NuDraft) FROM dbo.H_Draft d LEFT JOIN dbo.H_FO f ON d.D_Type = 1 AND f.NuFO = d.NuLastStatus "
                     "LEFT JOIN dbo.H_BFO b ON d.D_Type = 2 AND b.NuBFO = d.NuLastStatus")),
                 QStringLiteral("FO:1:true:V1 BFO:1:true:V1"));
        const QString del = QStringLiteral("SELECT return_value FROM dbo.Del_Draft(%1, 0, %2)");
        QCOMPARE(value(del.arg(saleDraft).arg(1)).toInt(), -2);
        const int other = keep(QStringLiteral("1"));
        QCOMPARE(value(del.arg(other).arg(1)).toInt(), 1);
        QCOMPARE(value(del.arg(other).arg(1)).toInt(), -1);
        QCOMPARE(value(del.arg(other).arg(7)).toInt(), -10);
        exec(QStringLiteral("DELETE FROM dbo.H_Draft"));
    }

    // The server refuses a user without the kind's right to make an invoice; with it, he issues.
    void theKindsRight()
    {
        purchase();
        const int doc = document();
        line(doc, QStringLiteral("P"), 1, 2000);
        const QString before = written();
        {
            auto clerk = w->UserSession(QStringLiteral("5801"), {QStringLiteral("101101")});
            QCOMPARE(SqlStateOf(*clerk, QStringLiteral("SELECT * FROM dbo.Sodore_F_FO(TmpId => %1, NuFO => 1, Debit_Acc => '%2')")
                                            .arg(doc)
                                            .arg(kBuyer)),
                     QStringLiteral("42501"));
            // Nor may he write an issued invoice around the procedure.
            QCOMPARE(SqlStateOf(*clerk, QStringLiteral("INSERT INTO dbo.H_FO (NuFO) VALUES (9)")), QStringLiteral("42501"));
        }
        QCOMPARE(written(), before);
        auto seller = w->UserSession(QStringLiteral("5802"), {QStringLiteral("101001")});
        QCOMPARE(seller->ExecScalar(QStringLiteral("SELECT return_value FROM dbo.Sodore_F_FO(TmpId => %1, NuFO => 1, "
                                                   "Debit_Acc => '%2')")
                                        .arg(doc)
                                        .arg(kBuyer))
                     .toInt(),
                 1);
        seller.reset();
        checksHold();
    }
    // The printed invoice of each kind on our template, with its number, party, goods and
    // payable; the print counter rises for a user with any of the kind's rights and is
    // refused to one without.
    void printedInvoices()
    {
        purchase();
        QCOMPARE(issue(QStringLiteral("FO"), sale(), 1, kBuyer), QStringLiteral("1/2"));
        int doc = document();
        line(doc, QStringLiteral("P"), 2, 1000, 0, 20);
        QCOMPARE(issue(QStringLiteral("BKH"), doc, 1, kSeller), QStringLiteral("1/3"));
        doc = document();
        line(doc, QStringLiteral("P"), 1, 2000, 100);
        QCOMPARE(issue(QStringLiteral("BFO"), doc, 1, kBuyer), QStringLiteral("1/4"));
        const struct {
            const char* kind;
            QString title, party, goods, payable;
        } cases[] = {
            {"FO", QStringLiteral("فاکتور فروش"), kBuyer, QStringLiteral("سريال دار"), QStringLiteral("21,340")},
            {"KH", QStringLiteral("فاکتور خريد"), kSeller, QStringLiteral("انقضا دار"), QStringLiteral("32,500")},
            {"BFO", QStringLiteral("فاکتور برگشت از فروش"), kBuyer, QStringLiteral("ساده"), QStringLiteral("1,900")},
            {"BKH", QStringLiteral("فاکتور برگشت از خريد"), kSeller, QStringLiteral("ساده"), QStringLiteral("2,020")},
        };
        for (const auto& c : cases) {
            report::Report r;
            QVERIFY(r.LoadFromFile(QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/F_%1_S.fr3")
                                                                                .arg(QLatin1String(c.kind))));
            r.SetConnection(&co());
            r.Params(QStringLiteral("Header")).ByName(u"NuFactor").SetAsString(QStringLiteral("1"));
            r.SetVariable(QStringLiteral("azghablvisible"), QStringLiteral("True"));
            QVERIFY2(r.Prepare(), qPrintable(r.LastError()));
            QStringList texts;
            for (const auto& pg : r.Prepared().pages)
                for (const auto& i : pg.items)
                    texts << i.text;
            const QString all = texts.join(u'|');
            for (const QString& part : {c.title, QStringLiteral("شماره : 1"), c.party, c.goods, c.payable,
                                        QStringLiteral("مانده حساب : ")})
                QVERIFY2(all.contains(part), qPrintable(QLatin1String(c.kind) + u' ' + part + u'\n' + all));
        }
        {
            auto viewer = w->UserSession(QStringLiteral("5803"), {QStringLiteral("101002")});
            const QString inc = QStringLiteral("SELECT dbo.IncInvoicePrintNu('FO', %1)");
            QCOMPARE(viewer->ExecScalar(inc.arg(1)).toInt(), 1);
            QCOMPARE(viewer->ExecScalar(inc.arg(1)).toInt(), 2);
            QCOMPARE(viewer->ExecScalar(inc.arg(99)).toInt(), 0);
            QCOMPARE(SqlStateOf(*viewer, QStringLiteral("SELECT dbo.IncInvoicePrintNu('KH', 1)")), QStringLiteral("42501"));
        }
        QCOMPARE(value(QStringLiteral("SELECT Fo_PrintNU || ' ' || (SELECT Kh_PrintNU FROM dbo.H_KH) FROM dbo.H_FO")).toString(),
                 QStringLiteral("2 0"));
        checksHold();
    }

    // A cancellation: the invoice, its dispatch note, articles, link, additions and
    // settlement row are gone, the stock is back, the cancelled copy is kept with its lines.
    void cancelSale()
    {
        purchase();
        QCOMPARE(issue(QStringLiteral("FO"), sale(), 1, kBuyer), QStringLiteral("1/2"));
        exec(QStringLiteral("INSERT INTO dbo.LinkNumberTax (LinkId, InVoiceKind) SELECT IdLinkNumber, 'P' FROM dbo.H_FO"));
        QCOMPARE(text(QStringLiteral("SELECT CanED || ' ' || return_value FROM dbo.CanED_Factor(1, 1)")), QStringLiteral("true 1"));
        const QString done = text(QStringLiteral("SELECT return_value || ' ' || (DraftID_DeletedFactor > 0) FROM dbo.Del_F_FO(1)"));
        QCOMPARE(done, QStringLiteral("1 true"));
        QCOMPARE(articles(QStringLiteral("FO"), 1), QString());
        QCOMPARE(text(QStringLiteral("SELECT (SELECT count(*) FROM dbo.H_FO) || '/' || (SELECT count(*) FROM dbo.D_FO) || '/' || "
                                     "(SELECT count(*) FROM dbo.H_Ghabz WHERE NuGhabz = 2) || '/' || "
                                     "(SELECT count(*) FROM dbo.H_Fo_Liqui) || '/' || (SELECT count(*) FROM dbo.D_OU_F) || '/' || "
                                     "(SELECT count(*) FROM dbo.LinkNumber WHERE DocKind = 'FO')")),
                 QStringLiteral("0/0/0/0/0/0"));
        QCOMPARE(value(QStringLiteral("SELECT Mojodi FROM dbo.Inventory WHERE K_Code = 'P'")).toDouble(), 10.0);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(SerialNu, ' ' ORDER BY SerialNu) FROM dbo.S_Inventory WHERE Mojodi = 1")),
                 QStringLiteral("S1 S2"));
        QCOMPARE(text(QStringLiteral("SELECT h.D_Type || ' ' || h.NuDelFactor || ' ' || trim_scale(h.Tot_Price)::text || ' ' || "
                                     "(h.ID_LinkNumberTax IS NOT NULL) || ' ' || (SELECT count(*) FROM dbo.D_Draft d WHERE d.Id = h.Id) "
                                     "|| ' ' || (SELECT count(*) FROM dbo.D_Draft_OU o WHERE o.HDraft_ID = h.Id) "
                                     "FROM dbo.H_Draft h WHERE h.D_Kind = 4")),
                 QStringLiteral("1 1 21340 true 3 1"));
        QCOMPARE(value(QStringLiteral("SELECT return_value FROM dbo.Del_F_FO(1)")).toInt(), -1);
        checksHold();
        exec(QStringLiteral("DELETE FROM dbo.H_Draft; DELETE FROM dbo.LinkNumberTax"));
    }

    // Refusals change nothing: a purchase whose goods were sold meanwhile (its shortage
    // list names them), a final voucher, a user without the kind's right.
    void cancelRefusals()
    {
        purchase();
        QCOMPARE(issue(QStringLiteral("FO"), sale(), 1, kBuyer), QStringLiteral("1/2"));
        const QString before = written();
        QCOMPARE(value(QStringLiteral("SELECT return_value FROM dbo.Del_F_KH(1)")).toInt(), -3);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || trim_scale(Kasry)::text, ' ' ORDER BY K_Code) "
                                     "FROM dbo.LessK_OD_KH(1)")),
                 QStringLiteral("M:2 P:3 S:1"));
        QCOMPARE(written(), before);
        {
            auto clerk = w->UserSession(QStringLiteral("6501"), {QStringLiteral("101002")});
            QCOMPARE(SqlStateOf(*clerk, QStringLiteral("SELECT * FROM dbo.Del_F_FO(1)")), QStringLiteral("42501"));
            QCOMPARE(SqlStateOf(*clerk, QStringLiteral("SELECT dbo.Change_Invoice_Date('FO', 1, '2024-04-03')")),
                     QStringLiteral("42501"));
        }
        QCOMPARE(written(), before);
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = (SELECT S_A_Num FROM dbo.H_FO)"));
        QCOMPARE(text(QStringLiteral("SELECT CanED || ' ' || return_value FROM dbo.CanED_Factor(1, 1)")), QStringLiteral("false -3"));
        QCOMPARE(value(QStringLiteral("SELECT return_value FROM dbo.Del_F_FO(1)")).toInt(), -2);
        QCOMPARE(written(), before);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft WHERE D_Kind = 4")).toInt(), 0);
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false"));
        exec(QStringLiteral("INSERT INTO branch.Br_HHavaleh (Br_NuH, Br_HKind, BrCode, CntNum, CntKind) VALUES (1, 'S', 1, 1, 'FO')"));
        QCOMPARE(text(QStringLiteral("SELECT CanED || ' ' || return_value FROM dbo.CanED_Factor(1, 1)")), QStringLiteral("false -4"));
        exec(QStringLiteral("DELETE FROM branch.Br_HHavaleh"));
        checksHold();
    }

    // The date change moves the dispatch note and its ledger rows, not the voucher; the lines
    // still match their rows; a date before the goods came is refused. The reference and a
    // cleared due date: NULL, so the sale still counts as unsettled.
    void dateAndReference()
    {
        purchase();
        QCOMPARE(issue(QStringLiteral("FO"), sale(), 1, kBuyer), QStringLiteral("1/2"));
        const QString voucherDate = text(QStringLiteral("SELECT min(tarikh)::text FROM dbo.Sanad"));
        const QString before = written();
        QCOMPARE(value(QStringLiteral("SELECT dbo.Change_Invoice_Date('FO', 1, '2024-03-30')")).toInt(), -12);
        QCOMPARE(written(), before);
        QCOMPARE(value(QStringLiteral("SELECT dbo.Change_Invoice_Date('FO', 1, '2024-04-05')")).toInt(), 1);
        QCOMPARE(text(QStringLiteral("SELECT FO_Date::date || ' ' || FO_ShDate FROM dbo.H_FO")), QStringLiteral("2024-04-05 1403/01/17"));
        QCOMPARE(text(QStringLiteral("SELECT GH_Date::date || ' ' || (SELECT string_agg(DISTINCT m.Move_Date::date::text, ' ') "
                                     "FROM dbo.Stock_Move m WHERE m.Id_Ghabz = g.Id_Ghabz) FROM dbo.H_Ghabz g WHERE NuGhabz = 2")),
                 QStringLiteral("2024-04-05 2024-04-05"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.D_FO d JOIN dbo.Stock_Move m ON m.RowID = d.RowID "
                                     "AND m.Doc_Kind = 'FO' AND m.K_Code = d.K_Code")),
                 QStringLiteral("3"));
        QCOMPARE(text(QStringLiteral("SELECT min(tarikh)::text FROM dbo.Sanad")), voucherDate);
        QCOMPARE(value(QStringLiteral("SELECT dbo.Set_Invoice_Reference('FO', 1, 'R1', '1403/01/02', 'note', '  ')")).toInt(), 1);
        QCOMPARE(text(QStringLiteral("SELECT coalesce(h.Usance, 'null') || ' ' || coalesce(q.Fo_Usance, 'null') || ' ' || l.RefNu || "
                                     "' ' || l.RefShDate FROM dbo.H_FO h JOIN dbo.H_Fo_Liqui q ON q.Nu_Fo = h.NuFO "
                                     "JOIN dbo.LinkNumber l ON l.LinkId = h.IdLinkNumber")),
                 QStringLiteral("null null R1 1403/01/02"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.Set_Invoice_Reference('FO', 9, 'R1', '', '', '')")).toInt(), -1);
        QCOMPARE(value(QStringLiteral("SELECT return_value FROM dbo.Del_F_FO(1)")).toInt(), 1);
        checksHold();
    }
};

QX_TEST_CLASS(TstInvoiceIssue)
#include "tst_invoice_issue.moc"
