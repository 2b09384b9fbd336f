// The correction of an issued invoice on the server: the copy of a sale (its lines with
// their prices, tax, award line, serial and model rows, its additions, overall discount,
// freight and commission row), a changed line that takes stock below zero (-12 and its
// shortage list), then the correction written: the same link and voucher whatever voucher
// the screen names, the articles, lines, ledger rows and settlement row replaced. A
// purchase and both returns corrected once each, the opening voucher's number, and a table
// of refusals, each leaving the invoice as it was. The stock and voucher checks stay empty.

#include "ledger/tests/LedgerFixture.h"
#include "tests/support/TestMain.h"

#include <QTest>

using namespace qxtest;

namespace {

// Takes invoices through issue, copy and correction on a real server and compares the tables
// before and after. document(), line() and sub() fill the temporary tables, issue() makes the
// invoice from them, copy() brings an issued invoice back into temporary tables, plain SQL edits
// that copy, and correct() writes it over the invoice. The kinds are FO for a sale, KH for a
// purchase, and BFO and BKH for their returns. The tests share one company database, which init()
// empties and refills, so invoice numbers start at 1 in each.
const QString kBuyer = QStringLiteral("1002000100001");   // under Acc_Bedeh
// The party of purchases and of their returns. kBuyer and kSeller pass as the debit or credit
// account according to partyParam().
const QString kSeller = QStringLiteral("3001000100001");  // under Acc_Bestan

// The base rows init() inserts before each test: plain goods P and G, M kept by model and S kept
// by serial. The accounts and the addition use ON CONFLICT DO NOTHING because init() has no delete
// of its own for them; the goods, warehouse and models are deleted first and go in plainly.
const char* kRows = R"(
    INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش'), ('3001000100001', 'بهرام')
        ON CONFLICT DO NOTHING;
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', true);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Exp_Flag, Serial_flag) VALUES
        ('P', 'ساده', false, 'I', false, false, false), ('M', 'طرح دار', false, 'I', true, false, false),
        ('S', 'سريال دار', false, 'I', false, false, true), ('G', 'هديه', false, 'I', false, false, false);
    INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT '101', k FROM unnest(ARRAY['P', 'M', 'S', 'G']) k;
    INSERT INTO dbo.Model (M_Code, M_Name, M_Desc, Has_Color) VALUES (1, 'A', 'a', false), (2, 'B', 'b', false);
    INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code) VALUES ('101', 'M', 1), ('101', 'M', 2);
    INSERT INTO dbo.OU (OU_Id, OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc) VALUES (1, 1, true, '60020004', 'بسته بندي')
        ON CONFLICT DO NOTHING;)";

} // namespace

// The helpers work on the one connection co() unless copy() or correct() is handed another
// session, as theEditRight() does. Checks made inside a helper end that helper and mark the test
// failed, but the calling test runs on.
class TstInvoiceCorrection : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    QVariant value(const QString& sql) { return co().ExecScalar(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }

    // Asks the server for each named check and expects no failing one. Tests call it last, after
    // the invoice tables have settled.
    void checksHold()
    {
        QCOMPARE(qxtest::FailedChecks([this](const QString& sql) { return text(sql); },
                                      {"_CheckStock", "_CheckNegativeStock", "_CheckVoucherBalance", "_CheckAutoArticles", "_CheckDocumentArticles", "_CheckLedgerTotals"}),
                 QString());
    }
    // Everything a correction writes, as it stands: a refusal leaves it all as it was.
    QString invoices()
    {
        // Each table is folded into one string, so two snapshots compare as plain text. RowID is
        // included for lines and stock movements: had a refused correction rewritten them with the
        // same goods and quantities under new row numbers, the strings would still differ.
        return text(QStringLiteral(
            "SELECT concat_ws(' | ', "
            "(SELECT string_agg(concat_ws(',', NuFO, Tot_Price, UnTakhfif, S_A_Num, IdLinkNumber, Note), ';') FROM dbo.H_FO), "
            "(SELECT string_agg(concat_ws(',', NuKH, Tot_Price), ';') FROM dbo.H_KH), "
            "(SELECT string_agg(concat_ws(',', K_Code, K_Qty1, Price_FO, K_Kind, RowID), ';' ORDER BY RowID) FROM dbo.D_FO), "
            "(SELECT string_agg(concat_ws(',', Id_Ghabz, K_Code, K_Qty1, RowID), ';' ORDER BY Move_ID) FROM dbo.Stock_Move), "
            "(SELECT string_agg(concat_ws(',', Acc_Code, BEDEH, BESTAN, Act_Code), ';' ORDER BY ID) FROM dbo.Sanad), "
            "(SELECT string_agg(concat_ws(',', Nu_Fo, Fo_Pure), ';') FROM dbo.H_Fo_Liqui), "
            "(SELECT string_agg(concat_ws(',', LinkNumber, OU_Price), ';') FROM dbo.D_OU_F), "
            "(SELECT string_agg(concat_ws(',', F_LinkID, V_Code, K_Price), ';') FROM dbo.D_Wage))"));
    }

    // Makes an empty temporary header and gives its Id. The default date is the day after the one
    // purchase() uses, so the goods are in stock before they are sold.
    int document(const QString& date = QStringLiteral("2024-04-02"))
    {
        return value(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('%1') RETURNING Id").arg(date)).toInt();
    }
    // Adds a goods line in warehouse 101 and gives its RowID, which model, serial, shipment and
    // award rows need to name their line. Discount and tax are amounts for the whole line, not per
    // unit: in sale() a P line of 3 with discount 100 lowers the payable by 100, not 300.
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
    // Adds a model or serial row under a line. columns and values go into the statement as they
    // are, so text values must bring their own quotes, as in "'1', 3" for "M_Code, Qty". The
    // chained arg() calls fill the lowest places left: table and columns take %1 and %2, then come
    // doc, row, and last k with values.
    void sub(const QString& table, int doc, qint64 row, const QString& k, const QString& columns, const QString& values)
    {
        exec(QStringLiteral("INSERT INTO dbo.%1 (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, %2) VALUES (%3, %4, '101', '%5', %6)")
                 .arg(table, columns)
                 .arg(doc)
                 .arg(row)
                 .arg(k, values));
    }

    // Issues a temporary document as invoice number of the given kind. The kind makes up the
    // procedure name and the number's parameter, so FO calls Sodore_F_FO with NuFO. The result is
    // "1" for an ordinary issue; with voucher -1, the opening voucher, it is that voucher's
    // number.
    QString issue(const QString& kind, int doc, int number, const QString& party, int voucher = 0)
    {
        db::StoredProc sp(&co());
        sp.SetStoredProcName(QStringLiteral("Sodore_F_%1;1").arg(kind));
        sp.ParamByName(QStringLiteral("TmpId")).SetValue(doc);
        sp.ParamByName(QStringLiteral("Nu") + kind).SetValue(number);
        sp.ParamByName(partyParam(kind)).SetValue(party);
        sp.ParamByName(QStringLiteral("NuSanad")).SetValue(voucher);
        sp.ExecProc();
        return sp.ReturnValue().toString();
    }
    // A sale and the return of a purchase debit the party; a purchase and the return of a sale
    // credit it. The articles checked in correctSale() and otherKinds() show the same sides.
    static QString partyParam(const QString& kind)
    {
        return kind == QLatin1String("FO") || kind == QLatin1String("BKH") ? QStringLiteral("Debit_Acc")
                                                                           : QStringLiteral("Credit_Acc");
    }
    // Copies an issued invoice into the temporary tables and gives the new header's Id, or -1 when
    // there is no invoice of that number. Without c the company connection is used.
    int copy(const QString& kind, int number, db::Connection* c = nullptr)
    {
        return (c ? c : &co())->ExecScalar(QStringLiteral("SELECT dbo.Create_View_%1(%2)").arg(kind).arg(number)).toInt();
    }
    // The kind's correction procedure as the screen calls it, with a voucher number of its
    // own that the server does not read.
    int correct(const QString& kind, int tmp, int number, const QString& party, db::Connection* c = nullptr)
    {
        db::StoredProc sp(c ? c : &co());
        sp.SetStoredProcName(QStringLiteral("Correction_F_%1;1").arg(kind));
        sp.ParamByName(QStringLiteral("TmpId")).SetValue(tmp);
        sp.ParamByName(QStringLiteral("Nu") + kind).SetValue(number);
        sp.ParamByName(partyParam(kind)).SetValue(party);
        sp.ParamByName(QStringLiteral("Nu_Sanad")).SetValue(QStringLiteral("99"));
        sp.ExecProc();
        // 1 when written, a negative code when refused, and the voucher's number for an invoice in
        // the opening voucher.
        return sp.ReturnValue().toInt();
    }

    // The stock: P 10 at 1000, M 5 at 2000 (model 1: 3, model 2: 2), S 2 at 5000 (S1, S2),
    // G 10 at 300; purchase 1.
    void purchase()
    {
        const int doc = document(QStringLiteral("2024-04-01"));
        line(doc, QStringLiteral("P"), 10, 1000);
        qint64 row = line(doc, QStringLiteral("M"), 5, 2000);
        // The model rows must add up to the line: 3 of model 1 and 2 of model 2 make the 5. The
        // serial line below likewise has two serials for its 2.
        sub(QStringLiteral("Tmp_Model"), doc, row, QStringLiteral("M"), QStringLiteral("M_Code, Qty"), QStringLiteral("'1', 3"));
        sub(QStringLiteral("Tmp_Model"), doc, row, QStringLiteral("M"), QStringLiteral("M_Code, Qty"), QStringLiteral("'2', 2"));
        row = line(doc, QStringLiteral("S"), 2, 5000);
        sub(QStringLiteral("Tmp_Serial"), doc, row, QStringLiteral("S"), QStringLiteral("SerialNu"), QStringLiteral("'S1'"));
        sub(QStringLiteral("Tmp_Serial"), doc, row, QStringLiteral("S"), QStringLiteral("SerialNu"), QStringLiteral("'S2'"));
        line(doc, QStringLiteral("G"), 10, 300);
        // The purchase comes to 10000 + 10000 + 10000 + 3000 = 33000. Tests that sell goods call
        // purchase() first, since the stock comes from here.
        QCOMPARE(issue(QStringLiteral("KH"), doc, 1, kSeller), QStringLiteral("1"));
    }

    // Sale 1: P 3 at 2000 less 100 with tax 50 and its award line of G 1 at 300, S 1 at 9000
    // (serial S1), M 2 at 3000 (model 1); an overall discount of 200, an addition of 500,
    // freight 1000 by price, a visitor's commission of 150. Payable 21000 - 100 - 200 + 500 + 50.
    void sale()
    {
        const int doc = document();
        const qint64 p = line(doc, QStringLiteral("P"), 3, 2000, 100, 50);
        // The award line has kind 'A' and names the P line by its RowID, so P must be inserted
        // first. Its 300 stays out of the payable: 6000 + 9000 + 6000 gives the 21000 without it.
        exec(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price, K_Kind, KAward_PId) "
                            "VALUES (%1, '101', 'G', 1, 300, 'A', %2)")
                 .arg(doc)
                 .arg(p));
        qint64 row = line(doc, QStringLiteral("S"), 1, 9000);
        sub(QStringLiteral("Tmp_Serial"), doc, row, QStringLiteral("S"), QStringLiteral("SerialNu"), QStringLiteral("'S1'"));
        row = line(doc, QStringLiteral("M"), 2, 3000);
        sub(QStringLiteral("Tmp_Model"), doc, row, QStringLiteral("M"), QStringLiteral("M_Code, Qty"), QStringLiteral("'1', 2"));
        // The addition, commission, overall discount and freight hang on the header, not on a
        // line. The freight of 1000 and the commission of 150 do not change what the buyer pays;
        // they appear in the voucher as pairs of their own.
        exec(QStringLiteral("INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_Price) VALUES (%1, 1, 500);"
                            "INSERT INTO dbo.Visitor (V_Code, V_Name) VALUES ('V1', 'ويزيتور') ON CONFLICT DO NOTHING;"
                            "INSERT INTO dbo.TmpFKarmozd (H_Id, V_Code, K_Price, ShapeOfSabt) VALUES (%1, 'V1', 150, 'F');"
                            "UPDATE dbo.TmpHFactor SET Un_Takhfif = 200, Pr_Haz_Haml = 1000, Divided_Kind_Haz_Haml = true, "
                            "Note = 'يادداشت' WHERE Id = %1")
                 .arg(doc));
        QCOMPARE(issue(QStringLiteral("FO"), doc, 1, kBuyer), QStringLiteral("1"));
    }

    // The voucher articles of one invoice in the order written, such as "1002000100001 Dr 26150".
    // The voucher rows are found through the invoice's link. An account listed in Kala_Acc prints
    // as goods@P_Code instead of its number, and BEDEH + BESTAN gives the amount whichever side
    // holds it.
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
    void initTestCase() { w = std::make_unique<CompanyWorld>(QStringLiteral("invoicecorrection")); }
    void cleanupTestCase() { w.reset(); }

    // Empties the store before each test, not after, so a failed test leaves nothing for the next.
    // Invoices and stock movements go before the goods, models and warehouses whose codes they
    // carry; a new table needs its place in that order. AutoHesab is not reset here, so a test
    // that changes it must put it back.
    void init()
    {
        EmptyVoucherStore(co());
        exec(QStringLiteral(
            "DELETE FROM dbo.H_FO; DELETE FROM dbo.H_KH; DELETE FROM dbo.H_BFO; DELETE FROM dbo.H_BKH;"
            "DELETE FROM dbo.Stock_Move_Serial; DELETE FROM dbo.Stock_Move_Exp;"
            "DELETE FROM dbo.Stock_Move_MC WHERE MRowID IS NOT NULL; DELETE FROM dbo.Stock_Move_MC;"
            "DELETE FROM dbo.D_Havaleh_Ersal; DELETE FROM dbo.H_Ghabz_Ersal;"
            "DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz; DELETE FROM dbo.TmpHFactor;"
            "DELETE FROM dbo.S_Inventory; DELETE FROM dbo.Exp_Inventory; DELETE FROM dbo.Kala_Batch;"
            "DELETE FROM dbo.Kala_Serial; DELETE FROM dbo.Model_Inventory; DELETE FROM dbo.Inventory;"
            "DELETE FROM dbo.Kala_Acc; DELETE FROM dbo.KalaId; DELETE FROM dbo.Model;"
            "DELETE FROM dbo.AnbarID; UPDATE dbo.Options SET Collaps = true;"));
        // The rows hold Persian text in a plain char literal, hence the explicit UTF-8 conversion.
        exec(QString::fromUtf8(kRows));
    }

    // The copy holds the invoice whole; a line that takes stock below zero is refused with
    // its shortage list and nothing written; the fixed copy is written back into the same
    // link and voucher, with the lines, ledger rows, articles and settlement row replaced.
    void correctSale()
    {
        purchase();
        sale();
        // The link and voucher number before the correction, compared again after it: the
        // correction must keep both.
        const QString link = text(QStringLiteral("SELECT IdLinkNumber || '/' || S_A_Num FROM dbo.H_FO"));
        const int tmp = copy(QStringLiteral("FO"), 1);
        QVERIFY(tmp > 0);
        // The copied header must carry the payable of 21250. Items is 3 although the copy has four
        // lines, because the award line is not counted.
        QCOMPARE(text(QStringLiteral("SELECT concat_ws(' ', NuFactor, NuGhabz, S_A_Num = (SELECT S_A_Num FROM dbo.H_FO), "
                                     "trim_scale(Un_Takhfif), trim_scale(Pr_Haz_Haml), Divided_Kind_Haz_Haml, Note, "
                                     "trim_scale(Sum_Afzayandeh), trim_scale(Tot_Price), Items) FROM dbo.TmpHFactor WHERE Id = %1")
                          .arg(tmp)),
                 QStringLiteral("1 2 t 200 1000 t يادداشت 500 21250 3"));
        // One group per line, in RowID order. concat_ws leaves out nulls, so the P line ends after
        // its tax, the award line ends with its parent's code P, the S line with serial S1 and the
        // M line with "1=2", model 1 and quantity 2.
        QCOMPARE(text(QStringLiteral(
                     "SELECT string_agg(concat_ws(':', d.K_Kind, d.K_Code, trim_scale(d.K_Qty1), trim_scale(d.Price), "
                     "trim_scale(d.Takhfif), trim_scale(d.K_Tax), (SELECT p.K_Code FROM dbo.TmpDFactor p WHERE p.RowID = d.KAward_PId), "
                     "(SELECT string_agg(s.SerialNu, ',') FROM dbo.Tmp_Serial s WHERE s.TmpDetail_RowId = d.RowID), "
                     "(SELECT string_agg(m.M_Code || '=' || trim_scale(m.Qty), ',') FROM dbo.Tmp_Model m WHERE m.TmpDetail_RowId = d.RowID)), "
                     "' ' ORDER BY d.RowID) FROM dbo.TmpDFactor d WHERE d.Id = %1")
                          .arg(tmp)),
                 QStringLiteral("F:P:3:2000:100:50 A:G:1:300:0:0:P F:S:1:9000:0:0:S1 F:M:2:3000:0:0:1=2"));
        QCOMPARE(text(QStringLiteral("SELECT (SELECT count(*) FROM dbo.TmpFOU WHERE H_Id = %1) || ' ' || "
                                     "(SELECT string_agg(V_Code || '=' || trim_scale(K_Price), ',') FROM dbo.TmpFKarmozd WHERE H_Id = %1)")
                          .arg(tmp)),
                 QStringLiteral("1 V1=150"));

        // P 20: 10 bought, 3 of them this invoice's own; 10 short.
        const QString before = invoices();
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 20 WHERE Id = %1 AND K_Code = 'P'").arg(tmp));
        // The invoice's own 3 count as returned before the new quantity is taken: 7 in stock + 3 -
        // 20 = -10. LessK_OC_FO lists the same figures as shortage 10, new 20 and old 3.
        QCOMPARE(correct(QStringLiteral("FO"), tmp, 1, kBuyer), -12);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(concat_ws(':', K_Code, trim_scale(Kasry), trim_scale(New_Factor), "
                                     "trim_scale(Del_Factor)), ' ') FROM dbo.LessK_OC_FO(%1, 1)")
                          .arg(tmp)),
                 QStringLiteral("P:10:20:3"));
        QCOMPARE(invoices(), before);
        // The refused copy keeps its four lines, award included, so it can be changed and written
        // again, as happens next.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = %1").arg(tmp)).toInt(), 4);

        // P 4 and a new line of M 1 (model 2), the overall discount 300: payable
        // 26000 - 100 - 300 + 500 + 50.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 4 WHERE Id = %1 AND K_Code = 'P';"
                            "UPDATE dbo.TmpHFactor SET Un_Takhfif = 300 WHERE Id = %1")
                 .arg(tmp));
        // Two of model 2 were bought and none sold, so the new line of 1 fits.
        const qint64 m = line(tmp, QStringLiteral("M"), 1, 3000);
        sub(QStringLiteral("Tmp_Model"), tmp, m, QStringLiteral("M"), QStringLiteral("M_Code, Qty"), QStringLiteral("'2', 1"));
        QCOMPARE(correct(QStringLiteral("FO"), tmp, 1, kBuyer), 1);
        QCOMPARE(text(QStringLiteral("SELECT IdLinkNumber || '/' || S_A_Num FROM dbo.H_FO")), link);
        // Payable and settlement row both follow the new lines: 8000 + 9000 + 6000 + 3000 = 26000,
        // and with -100 - 300 + 500 + 50 that is 26150. Items is 4, the award line again left out.
        QCOMPARE(text(QStringLiteral("SELECT concat_ws(' ', trim_scale(h.Tot_Price), trim_scale(h.UnTakhfif), h.Items, "
                                     "trim_scale(q.Fo_Pure), h.Note) FROM dbo.H_FO h JOIN dbo.H_Fo_Liqui q ON q.Nu_Fo = h.NuFO")),
                 QStringLiteral("26150 300 4 26150 يادداشت"));
        // Both sides come to 28000. The buyer's 26150 and the two discounts of 100 and 300 stand
        // against goods 26000, addition 500 and tax 50. Freight 1000, commission 150 and the award
        // goods at 300 follow, each as a balanced pair.
        QCOMPARE(articles(QStringLiteral("FO"), 1),
                 QStringLiteral("1002000100001 Dr 26150; 60010004 Cr 26000; 60010006 Dr 100; 60010006 Dr 300; "
                                "60020004 Cr 500; 30020005 Cr 50; 70010013 Dr 1000; 30020009 Cr 1000; "
                                "80010005 Dr 150; 3002000600001 Cr 150; 80020008 Dr 300; 70010018 Cr 300"));
        // The lines are the dispatch note's new rows; the award line still under P.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(concat_ws(':', d.K_Kind, d.K_Code, trim_scale(d.K_Qty1), "
                                     "(SELECT p.K_Code FROM dbo.D_FO p WHERE p.RowID = d.KAward_PId), "
                                     "m.Doc_Kind = 'FO' AND m.Doc_No = 1 AND m.Move_Kind = 'FO' AND m.Pool = 'V'), ' ' ORDER BY d.RowID) "
                                     "FROM dbo.D_FO d JOIN dbo.Stock_Move m ON m.RowID = d.RowID")),
                 QStringLiteral("F:P:4:t A:G:1:P:t F:S:1:t F:M:2:t F:M:1:t"));
        // Bought less the corrected sale: G 10 - 1, M 5 - 2 - 1, P 10 - 4, S 2 - 1. Were the old
        // lines not taken back, P would stand at 3 instead of 6.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || '=' || trim_scale(Mojodi), ' ' ORDER BY K_Code) FROM dbo.Inventory")),
                 QStringLiteral("G=9 M=2 P=6 S=1"));
        // Model 1 has 3 - 2 left and model 2 has 2 - 1; together they match the M=2 above.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Code || '=' || trim_scale(Mojodi), ' ' ORDER BY M_Code) "
                                     "FROM dbo.Model_Inventory")),
                 QStringLiteral("1=1 2=1"));
        // A written correction removes its temporary copy, so a further correction needs a new
        // one.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor")).toInt(), 0);
        checksHold();
    }

    // A purchase and both returns, each corrected once; a purchase whose goods were sold
    // meanwhile cannot shrink below what left (-12, its receipt's list).
    void otherKinds()
    {
        purchase();
        int doc = document();
        line(doc, QStringLiteral("P"), 6, 2000);
        QCOMPARE(issue(QStringLiteral("FO"), doc, 1, kBuyer), QStringLiteral("1"));
        doc = document();
        line(doc, QStringLiteral("P"), 2, 2000);
        QCOMPARE(issue(QStringLiteral("BFO"), doc, 1, kBuyer), QStringLiteral("1"));
        doc = document();
        line(doc, QStringLiteral("P"), 1, 1000);
        QCOMPARE(issue(QStringLiteral("BKH"), doc, 1, kSeller), QStringLiteral("1"));
        // P: 10 + 2 - 6 - 1 = 5 in stock.
        int tmp = copy(QStringLiteral("KH"), 1);
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 2 WHERE Id = %1 AND K_Code = 'P'").arg(tmp));
        const QString before = invoices();
        // Cutting the purchase of P from 10 to 2 takes 8 out of the 5 in stock, which leaves 3
        // short. The copy stays and is raised to 12 below.
        QCOMPARE(correct(QStringLiteral("KH"), tmp, 1, kSeller), -12);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || trim_scale(Kasry), ' ') FROM dbo.LessK_OC_KH(%1, 1)").arg(tmp)),
                 QStringLiteral("P:3"));
        QCOMPARE(invoices(), before);
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 12, Price = 900 WHERE Id = %1 AND K_Code = 'P'").arg(tmp));
        QCOMPARE(correct(QStringLiteral("KH"), tmp, 1, kSeller), 1);
        // P is now 12 x 900 = 10800; with the unchanged 10000 + 10000 + 3000 the purchase comes to
        // 33800.
        QCOMPARE(articles(QStringLiteral("KH"), 1), QStringLiteral("3001000100001 Cr 33800; 70010009 Dr 33800"));

        tmp = copy(QStringLiteral("BFO"), 1);
        // The copies of both returns have a single line, so the Id alone picks it. 3 x 2000 gives
        // the 6000 credited to the buyer.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 3 WHERE Id = %1").arg(tmp));
        QCOMPARE(correct(QStringLiteral("BFO"), tmp, 1, kBuyer), 1);
        QCOMPARE(articles(QStringLiteral("BFO"), 1), QStringLiteral("1002000100001 Cr 6000; 60010005 Dr 6000"));

        tmp = copy(QStringLiteral("BKH"), 1);
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 2 WHERE Id = %1").arg(tmp));
        QCOMPARE(correct(QStringLiteral("BKH"), tmp, 1, kSeller), 1);
        QCOMPARE(articles(QStringLiteral("BKH"), 1), QStringLiteral("3001000100001 Dr 2000; 70010010 Cr 2000"));
        // The four corrected or issued quantities of P together: 12 bought, 3 returned by the
        // buyer, 6 sold, 2 sent back, which leaves 7.
        QCOMPARE(value(QStringLiteral("SELECT Mojodi FROM dbo.Inventory WHERE K_Code = 'P'")).toDouble(), 12.0 + 3 - 6 - 2);
        checksHold();
    }

    // A sale shipped in full at its issue: its shipment stays with the dispatch note through
    // the corrections (it is not copied), and whether the note is sent in full follows its
    // lines: a line added leaves something to send, taken off again it is sent in full.
    void shipments()
    {
        purchase();
        const int doc = document();
        const qint64 p = line(doc, QStringLiteral("P"), 3, 2000);
        // The part of 3 covers the whole P line and names it by the RowID in p, so the invoice has
        // nothing left to send at its issue.
        exec(QStringLiteral("INSERT INTO dbo.TmpGhabzErsal (TmpHeader_ID, TmpDetail_RowID, A_Code, K_Code, K_Qty1, HDate, "
                            "DriverName, CarNu, Extra2) VALUES (%1, %2, '101', 'P', 3, '2024-04-02', 'راننده', '12ب345', '77')")
                 .arg(doc)
                 .arg(p));
        QCOMPARE(issue(QStringLiteral("FO"), doc, 1, kBuyer), QStringLiteral("1"));
        // Gives the note's sent-in-full mark and the goods shipped under it, such as "Y P=3". The
        // join to H_FO leaves out the purchase's receipt; with one sale in the test no number is
        // needed.
        const QString sent = QStringLiteral(
            "SELECT g.ErsalKamel || ' ' || (SELECT string_agg(d.K_Code || '=' || trim_scale(d.K_Qty1), ',') "
            "FROM dbo.H_Ghabz_Ersal e JOIN dbo.D_Havaleh_Ersal d ON d.Ersal_ID = e.Id_Ersal WHERE e.Id_Havaleh = g.Id_Ghabz) "
            "FROM dbo.H_Ghabz g JOIN dbo.H_FO h ON h.Id_Ghabz = g.Id_Ghabz");
        QCOMPARE(text(sent), QStringLiteral("Y P=3"));
        int tmp = copy(QStringLiteral("FO"), 1);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpGhabzErsal WHERE TmpHeader_ID = %1").arg(tmp)).toInt(), 0);
        // One G is added and not shipped, so the mark turns to N while the shipped P=3 stays the
        // same.
        line(tmp, QStringLiteral("G"), 1, 300);
        QCOMPARE(correct(QStringLiteral("FO"), tmp, 1, kBuyer), 1);
        QCOMPARE(text(sent), QStringLiteral("N P=3"));
        // A fresh copy is taken because the last correction used up the one before.
        tmp = copy(QStringLiteral("FO"), 1);
        exec(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE Id = %1 AND K_Code = 'G'").arg(tmp));
        QCOMPARE(correct(QStringLiteral("FO"), tmp, 1, kBuyer), 1);
        QCOMPARE(text(sent), QStringLiteral("Y P=3"));
        checksHold();
    }

    // An invoice in the opening voucher stays there and answers that voucher's number.
    void openingVoucher()
    {
        // purchase() is not called here, because it issues purchase 1 outside the opening voucher
        // and this test needs that number for its own.
        const int doc = document(QStringLiteral("2024-04-01"));
        line(doc, QStringLiteral("P"), 5, 1000);
        // Voucher -1 asks for the opening voucher, and the answer is its number. The test keeps
        // that number rather than expecting a fixed one.
        const QString opening = issue(QStringLiteral("KH"), doc, 1, kSeller, -1);
        QVERIFY(opening.toInt() >= 1);
        const int tmp = copy(QStringLiteral("KH"), 1);
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 6 WHERE Id = %1").arg(tmp));
        // For such an invoice success is the voucher's number, not a plain 1. S_A_Num stays -1,
        // the mark of the opening voucher.
        QCOMPARE(correct(QStringLiteral("KH"), tmp, 1, kSeller), opening.toInt());
        QCOMPARE(value(QStringLiteral("SELECT S_A_Num FROM dbo.H_KH")).toInt(), -1);
        checksHold();
    }

    // Refusals of the copy and of the correction leave the invoice as it was (and the copy).
    void refusals_data()
    {
        QTest::addColumn<QString>("setup");   // statements on :tmp
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("code");
        // The copy of invoice 1 is good here; the refusal comes from asking to write it over
        // number 9.
        QTest::newRow("no such invoice") << "SELECT 1" << 9 << -1;
        QTest::newRow("its voucher final") << "UPDATE dbo.HeadS SET Fiexd = true" << 1 << -2;
        QTest::newRow("no goods line") << "DELETE FROM dbo.TmpDFactor WHERE Id = :tmp" << 1 << -3;
        // A missing copy gives the same -3 as a copy without lines.
        QTest::newRow("the copy gone") << "DELETE FROM dbo.TmpHFactor WHERE Id = :tmp" << 1 << -3;
        QTest::newRow("the sale heading not set") << "UPDATE dbo.AutoHesab SET Acc_Fo_Kolly = NULL" << 1 << -4;
        // The model row falls to 1 while its M line stays at 2.
        QTest::newRow("models that do not sum") << "UPDATE dbo.Tmp_Model SET Qty = 1 WHERE TmpHeader_id = :tmp" << 1 << -7;
        QTest::newRow("a payable that differs") << "UPDATE dbo.TmpHFactor SET Tot_Price = Tot_Price + 1 WHERE Id = :tmp" << 1 << -10;
        // Model 1 had 3 bought, so 4 of it is one too many even with this invoice's own 2 taken
        // back. M as a whole has 5, so the shortage is the model's (-13) and not the goods' (-12).
        QTest::newRow("a model short") << "UPDATE dbo.TmpDFactor SET K_Qty1 = 4 WHERE Id = :tmp AND K_Code = 'M'; "
                                         "UPDATE dbo.Tmp_Model SET Qty = 4 WHERE TmpHeader_id = :tmp" << 1 << -13;
        QTest::newRow("a line of no price") << "UPDATE dbo.TmpDFactor SET Price = 0 WHERE Id = :tmp AND K_Code = 'P'" << 1 << -15;
        QTest::newRow("freight that cannot be spread") << "UPDATE dbo.TmpHFactor SET Pr_Haz_Haml = 2 WHERE Id = :tmp" << 1 << -16;
        QTest::newRow("a commission without its accounts") << "UPDATE dbo.AutoHesab SET Acc_KarmozdVisitor = NULL" << 1 << -19;
        QTest::newRow("the overall-discount account not set") << "UPDATE dbo.AutoHesab SET Acc_Fo_T_Kolly = NULL" << 1 << -20;
        // Two of S with the single serial S1 do not match in number. In the next row the number
        // matches, but S9 was not among the serials bought.
        QTest::newRow("serials that do not match") << "UPDATE dbo.TmpDFactor SET K_Qty1 = 2 WHERE Id = :tmp AND K_Code = 'S'" << 1 << -22;
        QTest::newRow("a serial not in stock") << "UPDATE dbo.Tmp_Serial SET SerialNu = 'S9' WHERE TmpHeader_id = :tmp" << 1 << -21;
    }
    void refusals()
    {
        QFETCH(QString, setup);
        QFETCH(int, number);
        QFETCH(int, code);
        purchase();
        sale();
        QCOMPARE(copy(QStringLiteral("FO"), 9), -1);
        const int tmp = copy(QStringLiteral("FO"), 1);
        // Read before the setup runs, since some rows set these accounts to null. format's %L
        // quotes each value and writes NULL for a null one, so the text can be run as it is.
        const QString restore = text(QStringLiteral(
            "SELECT format('UPDATE dbo.HeadS SET Fiexd = false; UPDATE dbo.AutoHesab SET Acc_Fo_Kolly = %L, "
            "Acc_KarmozdVisitor = %L, Acc_Fo_T_Kolly = %L', Acc_Fo_Kolly, Acc_KarmozdVisitor, Acc_Fo_T_Kolly) FROM dbo.AutoHesab"));
        // Replaces each :tmp in the setup; "a model short" has two statements and needs both
        // filled.
        exec(QString(setup).replace(QStringLiteral(":tmp"), QString::number(tmp)));
        // Taken after the setup, so the comparison shows what the correction did and not what the
        // setup did.
        const QString before = invoices();
        QCOMPARE(correct(QStringLiteral("FO"), tmp, number, kBuyer), code);
        QCOMPARE(invoices(), before);
        // Puts back the accounts and the voucher's state before the checks run, and for the next
        // row, since init() leaves AutoHesab as it finds it.
        exec(restore);
        checksHold();
    }

    // The server asks for the kind's edit right, for the copy and for the correction.
    void theEditRight()
    {
        purchase();
        sale();
        // This copy is made with full rights, so the viewer's correction below has a real copy to
        // work on and is refused for the missing right alone.
        const int tmp = copy(QStringLiteral("FO"), 1);
        const QString before = invoices();
        {
            // The viewer holds two rights but not 101003, the one the editor gets below. 42501 is
            // PostgreSQL's code for insufficient privilege.
            auto viewer = w->UserSession(QStringLiteral("6601"), {QStringLiteral("101002"), QStringLiteral("101001")});
            QCOMPARE(SqlStateOf(*viewer, QStringLiteral("SELECT dbo.Create_View_FO(1)")), QStringLiteral("42501"));
            QCOMPARE(SqlStateOf(*viewer, QStringLiteral("SELECT dbo.Correction_F_FO(%1, 1, '%2')").arg(tmp).arg(kBuyer)),
                     QStringLiteral("42501"));
        }
        QCOMPARE(invoices(), before);
        auto editor = w->UserSession(QStringLiteral("6602"), {QStringLiteral("101003")});
        // The editor makes a copy in its own session and corrects from it, so right 101003 alone
        // must be enough for both steps.
        const int own = copy(QStringLiteral("FO"), 1, editor.get());
        QVERIFY(own > 0);
        QCOMPARE(correct(QStringLiteral("FO"), own, 1, kBuyer, editor.get()), 1);
        // The editor's session ends before the checks run on the company connection.
        editor.reset();
        checksHold();
    }
};

QX_TEST_CLASS(TstInvoiceCorrection)
#include "tst_invoice_correction.moc"
