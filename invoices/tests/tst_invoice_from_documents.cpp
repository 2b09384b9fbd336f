// Temporary invoices filled from other documents on the server, and invoices issued on a
// stored note not yet invoiced: a dispatch note copied into a sale at the party's last
// price, changed and issued on the note (one note, now the sale's, the stock moved once),
// with its shortage refusal and list; a receipt into a purchase, with the reduction
// refusal; a note no longer offered once invoiced; the opening voucher and the taken
// number; drafts of each kind (a kept temporary invoice, a cancelled invoice, a proforma
// twice, a sales order once); an issued invoice copied into another kind; the rights.

#include "ledger/tests/LedgerFixture.h"
#include "tests/support/TestMain.h"

#include <QTest>

using namespace qxtest;

namespace {

// Both codes are repeated as literals in kFromDocRows, so a change here has to be made there too.
const QString kBuyer = QStringLiteral("1002000100001");   // under Acc_Bedeh
const QString kSeller = QStringLiteral("3001000100001");  // under Acc_Bestan

// P is a plain item and M one with models, 1 and 2. Stock control is on for the warehouse and off
// for both items, and the tests still expect shortages to be refused. The accounts are inserted
// with ON CONFLICT because init() does not delete them, while the other rows are entered anew
// before every test.
const char* kFromDocRows = R"(
    INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش'), ('3001000100001', 'بهرام')
        ON CONFLICT DO NOTHING;
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', true);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Exp_Flag, Serial_flag) VALUES
        ('P', 'ساده', false, 'I', false, false, false), ('M', 'طرح دار', false, 'I', true, false, false);
    INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT '101', k FROM unnest(ARRAY['P', 'M']) k;
    INSERT INTO dbo.Model (M_Code, M_Name, M_Desc, Has_Color) VALUES (1, 'A', 'a', false), (2, 'B', 'b', false);
    INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code) VALUES ('101', 'M', 1), ('101', 'M', 2);)";

} // namespace

// Calls the server functions directly over the company's connection, with no form in between. A
// temporary invoice is filled by hand with document() and line(), or from a stored document with
// copyNote() or fromDraft(), and then becomes an invoice through issue() or onNote(). The results
// are read from the tables as short texts. Since init() empties the stores, the tests can use
// fixed numbers such as note 50 or invoice 1.
class TstInvoiceFromDocuments : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    QVariant value(const QString& sql) { return co().ExecScalar(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }
    int number(const QString& sql) { return value(sql).toInt(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }
    // trim_scale drops trailing zeros, so the comparison does not depend on the column's number of
    // decimals.
    QString stock() { return text(QStringLiteral("SELECT trim_scale(Mojodi)::text FROM dbo.Inventory WHERE K_Code = 'P'")); }

    // FailedChecks gives an empty text when the four checks pass. A failed QCOMPARE leaves only
    // this helper: the failure is recorded, but the calling test runs on.
    void checksHold()
    {
        QCOMPARE(qxtest::FailedChecks([this](const QString& sql) { return text(sql); },
                                      {"_CheckStock", "_CheckNegativeStock", "_CheckVoucherBalance", "_CheckDocumentArticles"}),
                 QString());
    }
    // A fingerprint of what an issue writes, compared before and after a refusal:
    // invoices/notes/note kinds/stock moves/voucher lines. Take it only when a note and a stock
    // move exist, for string_agg over no rows is null and makes the whole text null. Return
    // invoices are not counted themselves; they would show through the note's kind, the moves and
    // the voucher lines.
    QString written()
    {
        return text(QStringLiteral(
            "SELECT (SELECT count(*) FROM dbo.H_FO) + (SELECT count(*) FROM dbo.H_KH) || '/' || "
            "(SELECT count(*) FROM dbo.H_Ghabz) || '/' || (SELECT string_agg(Id_Ghabz || ':' || GH_Kind, ',' ORDER BY Id_Ghabz) "
            "FROM dbo.H_Ghabz) || '/' || (SELECT string_agg(Move_ID || Pool || trim_scale(K_Qty1)::text, ',' ORDER BY Move_ID) "
            "FROM dbo.Stock_Move) || '/' || (SELECT count(*) FROM dbo.Sanad)"));
    }
    int document()
    {
        return number(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('2024-04-02') RETURNING Id"));
    }
    // Writes straight to the table, past any entry routine. The returned row id is what model()
    // needs to hang models on the line, and what an award line refers to.
    qint64 line(int doc, const QString& k, double qty, double price)
    {
        return value(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES (%1, '101', '%2', %3, %4) "
                                    "RETURNING RowID")
                         .arg(doc)
                         .arg(k)
                         .arg(qty)
                         .arg(price))
            .toLongLong();
    }
    // For lines of item M only, whose code is fixed in the statement. Callers split the whole line
    // among its models, as 3 + 2 for a line of 5.
    void model(int doc, qint64 row, int m, double qty)
    {
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty) "
                            "VALUES (%1, %2, '101', 'M', '%3', %4)")
                 .arg(doc)
                 .arg(row)
                 .arg(m)
                 .arg(qty));
    }
    // A plain issue of the kind ("FO", "KH"): its result.
    int issue(const QString& kind, int doc, int nu, const QString& party)
    {
        // The kind fills both places marked %1, the function's name and its number parameter: FO
        // gives Sodore_F_FO and NuFO. The party is the debit account of a sale and the credit
        // account of a purchase. Callers take a result above 0 as success.
        return number(QStringLiteral("SELECT return_value FROM dbo.Sodore_F_%1(TmpId => %2, Nu%1 => %3, %4 => '%5')")
                          .arg(kind)
                          .arg(doc)
                          .arg(nu)
                          .arg(kind == QLatin1String("FO") ? QStringLiteral("Debit_Acc") : QStringLiteral("Credit_Acc"), party));
    }
    // A note without invoice of one line of P: a dispatch (7) or a receipt (8).
    void note(bool dispatch, int nu, double qty, const QString& party)
    {
        // The note is made from a temporary document of its own, with price 0. An empty party is
        // sent as an unquoted NULL, which stores a note without a party.
        const int doc = document();
        line(doc, QStringLiteral("P"), qty, 0);
        QCOMPARE(number(QStringLiteral("SELECT return_value FROM dbo.Sodore_GhabzKala(%1, %2, %3, 'انباردار', 'رضا', %4)")
                            .arg(nu)
                            .arg(doc)
                            .arg(party.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + party + QLatin1Char('\''))
                            .arg(dispatch ? QStringLiteral("true") : QStringLiteral("false"))),
                 1);
    }
    // Fills a temporary invoice from a note. The tests expect 1 for success, -1 when no open note
    // of that number and party is found, -3 for an unknown temporary invoice, -4 when it has lines
    // already, and -5 for an invoice kind that does not fit the note.
    int copyNote(const QString& proc, int doc, int nu, const QString& party, const QString& kind)
    {
        return number(QStringLiteral("SELECT return_value FROM dbo.%1(%2, %3, %4, '%5')")
                          .arg(proc)
                          .arg(doc)
                          .arg(nu)
                          .arg(party.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + party + QLatin1Char('\''), kind));
    }
    // Issues the temporary invoice on an existing note. The SQL function takes the voucher before
    // the note number, the reverse of the order here, so take care when changing the arguments.
    // Above 0 means issued.
    int onNote(const QString& proc, int doc, int nu, const QString& party, int noteNu, int voucher = 0)
    {
        return number(QStringLiteral("SELECT return_value FROM dbo.%1(%2, %3, '%4', %5, %6)")
                          .arg(proc)
                          .arg(doc)
                          .arg(nu)
                          .arg(party)
                          .arg(voucher)
                          .arg(noteNu));
    }
    // Gives the lines as code, quantity, price and, where there are any, models: M 5 2000
    // m1:3,2:2. Lines are sorted by item code alone, so two lines of one item have no fixed order.
    // A document without lines gives an empty text.
    QString lines(int doc)
    {
        return text(QStringLiteral("SELECT string_agg(K_Code || ' ' || trim_scale(K_Qty1)::text || ' ' || trim_scale(Price)::text "
                                   "|| coalesce((SELECT ' m' || string_agg(m.M_Code || ':' || trim_scale(m.Qty)::text, ',' "
                                   "ORDER BY m.M_Code) FROM dbo.Tmp_Model m WHERE m.TmpHeader_id = d.Id AND m.TmpDetail_RowId = "
                                   "d.RowID), ''), '; ' ORDER BY K_Code) FROM dbo.TmpDFactor d WHERE Id = %1")
                        .arg(doc));
    }
    // The purchase that brings the stock: P 20 at 1000, M 5 at 2000 (model 1: 3, 2: 2).
    void purchase()
    {
        const int doc = document();
        line(doc, QStringLiteral("P"), 20, 1000);
        const qint64 row = line(doc, QStringLiteral("M"), 5, 2000);
        model(doc, row, 1, 3);
        model(doc, row, 2, 2);
        // Takes purchase number 1, so a test that calls this must number its further purchases
        // from 2.
        QVERIFY(issue(QStringLiteral("KH"), doc, 1, kSeller) > 0);
    }
    // Returns the draft's number and not the return value; a refused draft has number 0.
    int draft(const QString& kind, const QString& type, int doc, const QString& party = {})
    {
        return number(QStringLiteral("SELECT NuDraft FROM dbo.Sabte_Draft(0, %1, '%2', '%3', D_TarafAccCode => %4)")
                          .arg(doc)
                          .arg(kind, type,
                               party.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + party + QLatin1Char('\'')));
    }
    // fKind goes into the statement as it is, so that it can be NULL. A caller who names a kind
    // must bring the SQL quotes along, as in 'fo'.
    int fromDraft(int doc, int nu, const QString& kind, const QString& type, const QString& fKind = QStringLiteral("NULL"))
    {
        return number(QStringLiteral("SELECT return_value FROM dbo.CDF_Draft(%1, %2, '%3', '%4', %5)")
                          .arg(doc)
                          .arg(nu)
                          .arg(kind, type, fKind));
    }

private slots:
    void initTestCase() { w = std::make_unique<CompanyWorld>(QStringLiteral("invoicefromdocs")); }
    void cleanupTestCase() { w.reset(); }

    void init()
    {
        EmptyVoucherStore(co());
        // Rows go before the rows they refer to: invoices and stock moves carry a note's id and
        // are deleted before the notes, and items and warehouses come after everything that names
        // them. Within Stock_Move_MC, the rows with an MRowID go first.
        exec(QStringLiteral(
            "DELETE FROM dbo.H_FO; DELETE FROM dbo.H_KH; DELETE FROM dbo.H_BFO; DELETE FROM dbo.H_BKH;"
            "DELETE FROM dbo.Stock_Move_MC WHERE MRowID IS NOT NULL; DELETE FROM dbo.Stock_Move_MC;"
            "DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz; DELETE FROM dbo.TmpHFactor;"
            "DELETE FROM dbo.D_Draft_OU; DELETE FROM dbo.D_Draft; DELETE FROM dbo.H_Draft;"
            "DELETE FROM dbo.Model_Inventory; DELETE FROM dbo.Inventory; DELETE FROM dbo.Kala_Acc; DELETE FROM dbo.BoKala;"
            "DELETE FROM dbo.KalaId; DELETE FROM dbo.Model; DELETE FROM dbo.AnbarID; UPDATE dbo.Options SET Collaps = NULL;"));
        // Issuing opens accounts for the items below these eight parents, linked through Kala_Acc,
        // which is already empty at this point. They are removed and the parents marked childless
        // again, so the next test opens its own. The buyer's and seller's accounts lie elsewhere
        // and stay.
        exec(QStringLiteral("DELETE FROM dbo.Accounting_Code a WHERE a.Acc_Level = 4 AND a.P_Code IN "
                            "('60010001', '60010002', '60010003', '70010002', '70010003', '70010004', '70010005', '70010006');"
                            "UPDATE dbo.Accounting_Code SET Has_Child = false WHERE Acc_Code IN "
                            "('60010001', '60010002', '60010003', '70010002', '70010003', '70010004', '70010005', '70010006')"));
        // Has to come last: the same codes are inserted again, which needs the tables emptied
        // first.
        exec(QString::fromUtf8(kFromDocRows));
    }

    // A dispatch note of 10 into a sale at the party's last price (2500), changed to 8 and
    // issued on the note: one note, now the sale's, with 8 valued units; the stock moved
    // once; the voucher as a plain sale's. The invoiced note is offered no more, and an
    // issue on it from a stale choice is refused with nothing written.
    void dispatchNoteIntoSale()
    {
        purchase();
        int doc = document();
        // This one unit, sold at 2500, sets the buyer's last price that the copy is expected to
        // pick up.
        line(doc, QStringLiteral("P"), 1, 2500);
        QVERIFY(issue(QStringLiteral("FO"), doc, 1, kBuyer) > 0);
        note(true, 50, 10, kBuyer);
        // 20 bought, 1 sold and 10 sent out on the note leave 9: a note moves the stock before it
        // is invoiced.
        QCOMPARE(stock(), QStringLiteral("9"));

        doc = document();
        // A dispatch note cannot fill a purchase.
        QCOMPARE(copyNote(QStringLiteral("CDF_HavalehAnbar"), doc, 50, {}, QStringLiteral("kh")), -5);
        QCOMPARE(copyNote(QStringLiteral("CDF_HavalehAnbar"), doc, 51, kBuyer, QStringLiteral("fo")), -1);
        QCOMPARE(copyNote(QStringLiteral("CDF_HavalehAnbar"), doc, 50, kSeller, QStringLiteral("fo")), -1);  // another party's
        // No temporary invoice has a negative number.
        QCOMPARE(copyNote(QStringLiteral("CDF_HavalehAnbar"), -7, 50, kBuyer, QStringLiteral("fo")), -3);
        // The quantity comes from the note, which carries price 0, and the price from sale 1. The
        // four refusals before it left the document empty, or this would be -4.
        QCOMPARE(copyNote(QStringLiteral("CDF_HavalehAnbar"), doc, 50, kBuyer, QStringLiteral("fo")), 1);
        QCOMPARE(lines(doc), QStringLiteral("P 10 2500"));
        // A filled document is not filled twice; the line must still read 10 and not 20.
        QCOMPARE(copyNote(QStringLiteral("CDF_HavalehAnbar"), doc, 50, kBuyer, QStringLiteral("fo")), -4);
        QCOMPARE(lines(doc), QStringLiteral("P 10 2500"));
        // Without a party the lines come unpriced.
        const int bare = document();
        // A null party does not mean a note without a party: note 50 belongs to the buyer and is
        // found all the same. This copy is left aside as the stale choice tried further down.
        QCOMPARE(copyNote(QStringLiteral("CDF_HavalehAnbar"), bare, 50, {}, QStringLiteral("fo")), 1);
        QCOMPARE(lines(bare), QStringLiteral("P 10 0"));

        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 8 WHERE Id = %1").arg(doc));
        // The line's shipment parts become shipments of the note the sale sits on; parts
        // above the line (5 and 4 of 8) refuse the issue with nothing written.
        const QString parts = QStringLiteral(
            "INSERT INTO dbo.TmpGhabzErsal (TmpHeader_ID, TmpDetail_RowID, A_Code, K_Code, K_Qty1, HDate, DriverName) "
            "SELECT Id, RowID, A_Code, K_Code, q, '2024-04-03', d FROM dbo.TmpDFactor, (VALUES %2) v(q, d) WHERE Id = %1");
        // 5 + 4 = 9 is more than the line's 8.
        exec(parts.arg(doc).arg(QStringLiteral("(5, 'رضا'), (4, 'علی')")));
        const QString unissued = written();
        QCOMPARE(onNote(QStringLiteral("Sodore_F_FO_OnHavaleh"), doc, 2, kBuyer, 50), -41);
        QCOMPARE(written(), unissued);
        // Shipments are not part of written(), so they are counted separately.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.H_Ghabz_Ersal")), 0);
        // Leaves the part of 5, which is within the 8.
        exec(QStringLiteral("DELETE FROM dbo.TmpGhabzErsal WHERE TmpHeader_ID = %1 AND K_Qty1 = 4").arg(doc));
        QVERIFY(onNote(QStringLiteral("Sodore_F_FO_OnHavaleh"), doc, 2, kBuyer, 50) > 0);
        // 5 of the 8 units are shipped, so the note's ErsalKamel stays N.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(e.DriverName || ' ' || d.K_Code || ':' || trim_scale(d.K_Qty1)::text || ' ' "
                                     "|| g.ErsalKamel, '; ') FROM dbo.H_Ghabz_Ersal e JOIN dbo.D_Havaleh_Ersal d ON "
                                     "d.Ersal_ID = e.Id_Ersal JOIN dbo.H_Ghabz g ON g.Id_Ghabz = e.Id_Havaleh WHERE g.NuGhabz = 50")),
                 QStringLiteral("رضا P:5 N"));
        // The receiver is the one given when the note was made, so the issue kept it. A second
        // note under this number would add a second entry to the text.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(g.Type_ghabz || ' ' || g.GH_Kind || ' ' || g.Taraf_AccCode || ' ' || "
                                     "g.ReceiverName, '; ') FROM dbo.H_Ghabz g WHERE g.NuGhabz = 50")),
                 QStringLiteral("1 1 ") + kBuyer + QStringLiteral(" رضا"));
        // One entry means that the move of 10 was replaced and not joined by another. The left
        // join lets a move without an invoice line show as false instead of dropping out of the
        // list.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(m.K_Code || ' ' || trim_scale(m.K_Qty1)::text || ' ' || m.Pool || ' ' || "
                                     "m.Move_Kind || ' ' || m.Doc_No || ' ' || trim_scale(m.Unit_Price)::text || ' ' || "
                                     "(d.RowID IS NOT NULL)::text, '; ') FROM dbo.Stock_Move m JOIN dbo.H_Ghabz g ON "
                                     "g.Id_Ghabz = m.Id_Ghabz LEFT JOIN dbo.D_FO d ON d.RowID = m.RowID WHERE g.NuGhabz = 50")),
                 QStringLiteral("P 8 V FO 2 2500 true"));
        // 8 x 2500 = 20000, and the invoice remembers the note it sits on.
        QCOMPARE(text(QStringLiteral("SELECT Nu_Havaleh || ' ' || trim_scale(Tot_Price)::text FROM dbo.H_FO WHERE NuFO = 2")),
                 QStringLiteral("50 20000"));
        // 20 - 1 - 8 = 11. Had the note's 10 and the invoice's 8 both been taken, 1 would be left.
        QCOMPARE(stock(), QStringLiteral("11"));
        // An item account is shown as item@parent, because its own code is made during the test;
        // the buyer has no Kala_Acc row and falls back to the plain code.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(coalesce(k.K_Code || '@' || k.P_Code, s.Acc_Code) || ' ' || "
                                     "CASE WHEN s.Type THEN 'Cr' ELSE 'Dr' END || ' ' || trim_scale(s.BEDEH + s.BESTAN)::text, "
                                     "'; ' ORDER BY s.ID) FROM dbo.Sanad s JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code "
                                     "LEFT JOIN dbo.Kala_Acc k ON k.Acc_Code = s.Acc_Code WHERE l.DocKind = 'FO' AND l.DocId = 2")),
                 QStringLiteral("1002000100001 Dr 20000; P@60010001 Cr 20000"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(doc)), 0);
        checksHold();

        // Invoiced: no longer copied, and the stale copy is refused.
        QCOMPARE(copyNote(QStringLiteral("CDF_HavalehAnbar"), document(), 50, kBuyer, QStringLiteral("fo")), -1);
        // The stale copy came without a price; it gets one here so that the missing price is not
        // what stops the issue.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET Price = 100 WHERE Id = %1").arg(bare));
        const QString before = written();
        // The refusal hangs on the note and not on the kind: the sale and the purchase return
        // below both give -10.
        QCOMPARE(onNote(QStringLiteral("Sodore_F_FO_OnHavaleh"), bare, 3, kBuyer, 50), -10);
        QCOMPARE(onNote(QStringLiteral("Sodore_F_BKH_On_Havaleh"), bare, 1, kSeller, 50), -10);
        QCOMPARE(written(), before);
        // After a refusal the temporary invoice keeps its lines, as entered.
        QCOMPARE(lines(bare), QStringLiteral("P 10 100"));
    }

    // A note that holds all the stock: the sale on it may take what the note held, not
    // more (-18, with the correction's shortage list); a purchase return sits on a
    // dispatch note too.
    void shortageOnNote()
    {
        purchase();
        // All 20 units leave on a note without a party, so the stock stands at 0 before the sale
        // is tried.
        note(true, 50, 20, {});
        const int doc = document();
        QCOMPARE(copyNote(QStringLiteral("CDF_HavalehAnbar"), doc, 50, {}, QStringLiteral("fo")), 1);
        // The stock of 0 plus the 20 held by the note covers 20 of the 22, which leaves 2 short.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 22, Price = 1500 WHERE Id = %1").arg(doc));
        const QString before = written();
        QCOMPARE(onNote(QStringLiteral("Sodore_F_FO_OnHavaleh"), doc, 1, kBuyer, 50), -18);
        QCOMPARE(written(), before);
        // The list takes the note's number too, so that the note's own units count as available.
        // Without them the shortage would read 22.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ' ' || trim_scale(Kasry)::text, '; ') FROM dbo.LessK_OC_H(%1, 50)")
                          .arg(doc)),
                 QStringLiteral("P 2"));
        // Exactly what the note held. The document was copied as a sale, but may still be issued
        // as a purchase return.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 20 WHERE Id = %1").arg(doc));
        QVERIFY(onNote(QStringLiteral("Sodore_F_BKH_On_Havaleh"), doc, 1, kSeller, 50) > 0);
        // The note had no party until now; it takes the seller from the invoice, and the kind of a
        // purchase return.
        QCOMPARE(text(QStringLiteral("SELECT GH_Kind || ' ' || Taraf_AccCode FROM dbo.H_Ghabz WHERE NuGhabz = 50")),
                 QStringLiteral("4 ") + kSeller);
        // The 20 units went out with the note, and the issue must not take them again.
        QCOMPARE(stock(), QStringLiteral("0"));
        checksHold();
    }

    // A receipt of 10 into a purchase and issued on it; reducing a receipt whose goods have
    // partly gone out is refused with the receipt side's list.
    void receiptIntoPurchase()
    {
        // purchase() is not called here: the stock comes from the receipts alone, and purchase
        // number 1 stays free.
        note(false, 50, 10, kSeller);
        int doc = document();
        // The mirror of the dispatch note: a receipt fills a purchase, not a sale.
        QCOMPARE(copyNote(QStringLiteral("CDF_ResidAnbar"), doc, 50, kSeller, QStringLiteral("fo")), -5);
        QCOMPARE(copyNote(QStringLiteral("CDF_ResidAnbar"), doc, 50, kSeller, QStringLiteral("kh")), 1);
        // Nothing has been bought from this party yet, so there is no last price to copy.
        QCOMPARE(lines(doc), QStringLiteral("P 10 0"));
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET Price = 1000 WHERE Id = %1").arg(doc));
        QVERIFY(onNote(QStringLiteral("Sodore_F_KH_OnResid"), doc, 1, kSeller, 50) > 0);
        // The receipt came in without a price; once invoiced, its move carries the purchase's 1000
        // as unit cost.
        QCOMPARE(text(QStringLiteral("SELECT g.GH_Kind || ' ' || m.Pool || ' ' || m.Move_Kind || ' ' || trim_scale(m.Unit_Cost)::text "
                                     "|| ' ' || h.Nu_Resid FROM dbo.H_Ghabz g JOIN dbo.Stock_Move m ON m.Id_Ghabz = g.Id_Ghabz "
                                     "JOIN dbo.H_KH h ON h.Id_Ghabz = g.Id_Ghabz WHERE g.NuGhabz = 50")),
                 QStringLiteral("2 V KH 1000 50"));
        // 10 and not 20: the purchase did not bring in the goods a second time.
        QCOMPARE(stock(), QStringLiteral("10"));
        checksHold();

        // A second receipt, of which 9 are sold: the purchase on it may not bring only 8.
        note(false, 51, 10, kSeller);
        doc = document();
        // The two receipts hold 10 + 10 = 20, and 19 of them leave here.
        line(doc, QStringLiteral("P"), 19, 2000);
        QVERIFY(issue(QStringLiteral("FO"), doc, 1, kBuyer) > 0);
        doc = document();
        QCOMPARE(copyNote(QStringLiteral("CDF_ResidAnbar"), doc, 51, kSeller, QStringLiteral("kh")), 1);
        QCOMPARE(lines(doc), QStringLiteral("P 10 1000"));  // the last purchase price from the party
        // With 8 instead of 10 only 18 units would have come in against the 19 sold, so 1 is
        // missing.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 8 WHERE Id = %1").arg(doc));
        const QString before = written();
        QCOMPARE(onNote(QStringLiteral("Sodore_F_KH_OnResid"), doc, 2, kSeller, 51), -18);
        QCOMPARE(written(), before);
        // The receipt side has a list function of its own, LessK_OC_R, where the dispatch side
        // uses LessK_OC_H.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ' ' || trim_scale(Kasry)::text, '; ') FROM dbo.LessK_OC_R(%1, 51)")
                          .arg(doc)),
                 QStringLiteral("P 1"));
        // A receipt is no dispatch note.
        QCOMPARE(onNote(QStringLiteral("Sodore_F_FO_OnHavaleh"), doc, 2, kBuyer, 51), -10);
    }

    // Into the opening voucher: that voucher's number; a taken number is -1.
    void openingVoucherAndTakenNumber()
    {
        purchase();
        note(true, 50, 2, kBuyer);
        const int doc = document();
        QCOMPARE(copyNote(QStringLiteral("CDF_HavalehAnbar"), doc, 50, kBuyer, QStringLiteral("fo")), 1);
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET Price = 700 WHERE Id = %1").arg(doc));
        // A second sale, issued first, occupies invoice number 1.
        const int taken = document();
        line(taken, QStringLiteral("P"), 1, 900);
        QVERIFY(issue(QStringLiteral("FO"), taken, 1, kBuyer) > 0);
        // The two -1 here are different things: the argument asks for the opening voucher, and the
        // expected result says that the number is taken. The document survives the refusal and is
        // issued as number 2 next.
        QCOMPARE(onNote(QStringLiteral("Sodore_F_FO_OnHavaleh"), doc, 1, kBuyer, 50, -1), -1);
        const int voucher = onNote(QStringLiteral("Sodore_F_FO_OnHavaleh"), doc, 2, kBuyer, 50, -1);
        // The result of a successful issue is the voucher's number, here the one of the voucher
        // whose A_Num is -1.
        QCOMPARE(voucher, number(QStringLiteral("SELECT M_Num FROM dbo.HeadS WHERE A_Num = -1")));
        // A voucher that does not exist would read as 0 through number(), so equality alone would
        // not be enough.
        QVERIFY(voucher >= 1);
        checksHold();
    }

    // A split sale on a dispatch note: the first invoice takes the note, the others their own.
    void splitSaleOnNote()
    {
        purchase();
        // Only M gets a sale period, so the two lines of the sale differ in it and are split into
        // two invoices.
        exec(QStringLiteral("UPDATE dbo.KalaId SET K_SalePeriod = 30 WHERE K_Code = 'M'"));
        note(true, 50, 4, kBuyer);
        const int doc = document();
        QCOMPARE(copyNote(QStringLiteral("CDF_HavalehAnbar"), doc, 50, kBuyer, QStringLiteral("fo")), 1);
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET Price = 700 WHERE Id = %1").arg(doc));
        // This line is not on the note, which holds P alone; it ends up on the second invoice.
        const qint64 row = line(doc, QStringLiteral("M"), 1, 3000);
        model(doc, row, 1, 1);
        // The numbers of all the invoices made come back as one list, 1,2, along with the note
        // given to the call.
        QCOMPARE(text(QStringLiteral("SELECT Nu_Havaleh || ' ' || OutPutNUFO || ' ' || (return_value > 0)::text FROM "
                                     "dbo.SodoreMultipleFactor(50, NULL, %1, 1, '%2')")
                          .arg(doc)
                          .arg(kBuyer)),
                 QStringLiteral("50 1,2 true"));
        // The invoice of P sits on note 50, and that of M gets note 51, the next number.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(h.NuFO || ':' || h.Nu_Havaleh || ':' || g.GH_Kind, ' ' ORDER BY h.NuFO) "
                                     "FROM dbo.H_FO h JOIN dbo.H_Ghabz g ON g.Id_Ghabz = h.Id_Ghabz")),
                 QStringLiteral("1:50:1 2:51:1"));
        checksHold();
    }

    // Drafts: a kept temporary invoice with its models and description, a cancelled
    // invoice, a proforma taken twice, a sales order once (then -6, nothing written).
    void drafts()
    {
        // Nothing has been bought yet in this test: keeping a draft and copying it back do not
        // need stock.
        int doc = document();
        line(doc, QStringLiteral("P"), 2, 3000);
        const qint64 row = line(doc, QStringLiteral("M"), 2, 5000);
        model(doc, row, 1, 2);
        // Both texts are set on the original only, so they can reach the new document through the
        // draft alone.
        exec(QStringLiteral("UPDATE dbo.TmpHFactor SET Note = 'يادداشت', TDesc = 'شرح' WHERE Id = %1").arg(doc));
        const int kept = draft(QStringLiteral("0"), QStringLiteral("1"), doc);
        QVERIFY(kept > 0);
        doc = document();
        QCOMPARE(fromDraft(doc, kept, QStringLiteral("0"), QStringLiteral("0")), -1);  // not a purchase draft
        // The codes mean the same as in copyNote(): -1 nothing found, -3 no temporary invoice, -4
        // already filled, -5 an unknown kind.
        QCOMPARE(fromDraft(doc, kept, QStringLiteral("7"), QStringLiteral("1")), -5);
        QCOMPARE(fromDraft(-7, kept, QStringLiteral("0"), QStringLiteral("1")), -3);
        QCOMPARE(fromDraft(doc, kept, QStringLiteral("0"), QStringLiteral("1")), 1);
        QCOMPARE(lines(doc), QStringLiteral("M 2 5000 m1:2; P 2 3000"));
        // 2 x 3000 + 2 x 5000 = 16000: the copy also fills the header's total.
        QCOMPARE(text(QStringLiteral("SELECT Note || '/' || TDesc || '/' || trim_scale(Tot_Price)::text FROM dbo.TmpHFactor WHERE Id = %1")
                          .arg(doc)),
                 QStringLiteral("يادداشت/شرح/16000"));
        QCOMPARE(fromDraft(doc, kept, QStringLiteral("0"), QStringLiteral("1")), -4);

        // A cancelled invoice's draft (kind 4).
        exec(QStringLiteral("WITH h AS (INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft) VALUES (4, 1, 9) RETURNING Id) "
                            "INSERT INTO dbo.D_Draft (Id, A_Code, K_Code, K_Qty1, Price) SELECT Id, '101', 'P', 3, 400 FROM h"));
        doc = document();
        // The draft was written straight into the tables as number 9; no invoice had to be issued
        // and cancelled for it.
        QCOMPARE(fromDraft(doc, 9, QStringLiteral("4"), QStringLiteral("1")), 1);
        QCOMPARE(lines(doc), QStringLiteral("P 3 400"));

        // A proforma stays reusable; a sales return takes a sale proforma's lines.
        doc = document();
        line(doc, QStringLiteral("P"), 1, 800);
        const int proforma = draft(QStringLiteral("1"), QStringLiteral("1"), doc, kBuyer);
        // The same proforma three times, into a new document each time, because a filled one would
        // answer -4. The quotes are part of the values, as fromDraft() needs.
        for (const char* kind : {"'fo'", "'fo'", "'bfo'"}) {
            doc = document();
            QCOMPARE(fromDraft(doc, proforma, QStringLiteral("1"), QStringLiteral("1"), QString::fromLatin1(kind)), 1);
            QCOMPARE(lines(doc), QStringLiteral("P 1 800"));
        }

        // A sales order, converted once, is not taken again.
        purchase();
        doc = document();
        line(doc, QStringLiteral("P"), 4, 600);
        const int order = draft(QStringLiteral("2"), QStringLiteral("0"), doc, kBuyer);
        doc = document();
        QCOMPARE(fromDraft(doc, order, QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("'fo'")), 1);
        QVERIFY(issue(QStringLiteral("FO"), doc, 1, kBuyer) > 0);
        // The conversion is recorded by a call of its own after the issue; it names the order by
        // number, kind and type, and the invoice as FO number 1. From then on the order counts as
        // used.
        QCOMPARE(number(QStringLiteral("SELECT return_value FROM dbo.Set_Draft_Converted(%1, 2, 0, 'FO', 1)").arg(order)), 1);
        doc = document();
        QCOMPARE(fromDraft(doc, order, QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("'fo'")), -6);
        // The refused copy has written no line into the new document.
        QCOMPARE(lines(doc), QString());
    }

    // An issued sale copied into a purchase: a new temporary invoice with the sale's goods
    // lines and models, without its award line.
    void copyInvoice()
    {
        purchase();
        const int doc = document();
        const qint64 p = line(doc, QStringLiteral("P"), 3, 2000);
        // The first line's row id is used twice: for the discount of 100 on that line, and as the
        // parent of an award line of 1 unit at 1000.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET Takhfif = 100 WHERE RowID = %1;"
                            "INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price, K_Kind, KAward_PId) "
                            "VALUES (%2, '101', 'P', 1, 1000, 'A', %1)")
                 .arg(p)
                 .arg(doc));
        // Both units are of model 2, of which the purchase brought exactly 2.
        const qint64 m = line(doc, QStringLiteral("M"), 2, 3000);
        model(doc, m, 2, 2);
        QVERIFY(issue(QStringLiteral("FO"), doc, 1, kBuyer) > 0);

        // A refusal gives no document number; coalesce makes it 0, since a null would blank out
        // the return value as well.
        const auto copy = [&](int nu, int source, int dest) {
            return text(QStringLiteral("SELECT return_value || '/' || coalesce(TmpFactorID, 0) FROM dbo.createtmpFromFactor(%1, %2, %3)")
                            .arg(nu)
                            .arg(source)
                            .arg(dest));
        };
        QCOMPARE(copy(2, 1, 0), QStringLiteral("-1/0"));
        QCOMPARE(copy(1, 7, 0), QStringLiteral("-5/0"));
        const QString done = copy(1, 1, 0);
        // Success is 10 here, not 1 as with the note and draft copies.
        QCOMPARE(done.section(QLatin1Char('/'), 0, 0), QStringLiteral("10"));
        const int tmp = done.section(QLatin1Char('/'), 1).toInt();
        QVERIFY(tmp > 0);
        // The award line would show up as P 1 1000.
        QCOMPARE(lines(tmp), QStringLiteral("M 2 3000 m2:2; P 3 2000"));
        // The discount travels with its line and is summed up in the new header.
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(Sum_Takhfif)::text FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)),
                 QStringLiteral("100"));
    }

    // Each copy asks for the "new" right of the kind it fills.
    void rights()
    {
        purchase();
        // The purchase and the note really exist, so the refusals below cannot come from a missing
        // source.
        note(true, 50, 1, {});
        auto clerk = w->UserSession(QStringLiteral("5731"), {QStringLiteral("101101")});
        const int doc = document();
        // 42501 is PostgreSQL's code for insufficient privilege: the call fails with an error and
        // gives no return value.
        QCOMPARE(SqlStateOf(*clerk, QStringLiteral("SELECT dbo.CDF_HavalehAnbar(%1, 50, NULL, 'fo')").arg(doc)),
                 QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*clerk, QStringLiteral("SELECT dbo.createtmpFromFactor(1, 0, 1)")), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*clerk, QStringLiteral("SELECT dbo.Sodore_F_FO_OnHavaleh(%1, 1, '%2', 0, 50)").arg(doc).arg(kBuyer)),
                 QStringLiteral("42501"));
        // The source is the same purchase as in the refused call; only the kind to be filled
        // differs. So the right asked for is that of the target, not of the source.
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT return_value FROM dbo.createtmpFromFactor(1, 0, 0)")).toInt(), 10);
        clerk.reset();

        // A sales order converted by a clerk with the sale's right alone: the copy locks the
        // order, which his own login may not.
        int from = document();
        line(from, QStringLiteral("P"), 1, 700);
        // The order is made by the main session; the clerk below only converts it.
        const int order = draft(QStringLiteral("2"), QStringLiteral("0"), from, kBuyer);
        // This session holds a single right, 101001, which must be enough for the whole copy.
        auto seller = w->UserSession(QStringLiteral("5732"), {QStringLiteral("101001")});
        from = document();
        QCOMPARE(seller->ExecScalar(QStringLiteral("SELECT return_value FROM dbo.CDF_Draft(%1, %2, '2', '0', 'fo')").arg(from).arg(order))
                     .toInt(),
                 1);
        QCOMPARE(lines(from), QStringLiteral("P 1 700"));
        seller.reset();
    }
};

QX_TEST_CLASS(TstInvoiceFromDocuments)
#include "tst_invoice_from_documents.moc"
