// Opening stock and goods conversion on the server: Sodore_BY_Mojodi;1 growing the year's one
// opening receipt (number -1) by a line per goods item and warehouse, with models and
// colours, batches and serials, its voucher articles against the capital or, with several
// shareholders, the opening balance, and every code; Del_BY_M;1 taking lines out again and
// each of its refusals; Sabte_TabdilKala;1 by the worked example (carton, pack, piece) with
// its stock rows, costs and voucher, the shares' rounding, and every code it can give here.
// The stock checks (_CheckStock, _CheckNegativeStock) and the voucher checks must stay empty.

#include "warehouse/tests/OpeningFixture.h"
#include "tests/support/TestMain.h"
#include "warehouse/UConvertUnit.h"

#include <QTest>

using namespace qxtest;

namespace {

// Account codes the expected articles are built from. The stock, sent and received codes are
// headings: goodsAccount looks up a goods item's own account below them. The opening balance
// account is posted to directly, and the work in process code is the parent of an account made for
// the conversion run. They must agree with the accounts the test company is set up with, since the
// tests compare the codes literally.
const QString kStockHead = QStringLiteral("70010001");
const QString kCapital = QStringLiteral("50010002");
const QString kBalance = QStringLiteral("90020001");
const QString kWip = QStringLiteral("10040001");
const QString kSentHead = QStringLiteral("70010007");
const QString kRecvHead = QStringLiteral("70010008");

const char* kGoods = R"(
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'w101', false), ('102', 'w102', true);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Exp_Flag, Serial_flag, K_PrKH) VALUES
        ('P', 'ساده', false, 'I', false, false, false, 1000), ('M', 'طرح دار', false, 'I', true, false, false, 1000),
        ('E', 'انقضا دار', false, 'I', false, true, false, 1000), ('S', 'سريال دار', false, 'I', false, false, true, 1000),
        ('C', 'کارتن', false, 'I', false, false, false, 140000), ('K', 'بسته', false, 'I', false, false, false, 14000),
        ('I', 'عدد', false, 'I', false, false, false, 1400);
    INSERT INTO dbo.Inventory (A_Code, K_Code)
        SELECT a, k FROM unnest(ARRAY['101', '102']) a, unnest(ARRAY['P', 'M', 'E', 'S', 'C', 'K', 'I']) k;
    INSERT INTO dbo.Model (M_Code, M_Name, M_Desc, Has_Color) VALUES (1, 'A', 'a', false), (3, 'C', 'c', true);
    INSERT INTO dbo.Color (C_Code, C_Name, C_Desc) VALUES (1, 'red', 'r'), (2, 'blue', 'b');
    INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code) VALUES ('101', 'M', 1), ('101', 'M', 3);
    INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code) VALUES ('101', 'M', 3, 1), ('101', 'M', 3, 2);
    INSERT INTO dbo.KalaSector (MasterCode, SectorCode, SectorRate) VALUES ('C', 'K', 10), ('C', 'I', 100);)";

} // namespace

// The company is made once for the class, while init puts stock, vouchers and goods back to the
// same start before each test. The helpers build temporary documents row by row, hand them to the
// server procedures and read the tables back as text. A document has to be built from the top:
// header first, then lines, then models, batches or serials, then colours, because each level
// carries the id of the one above.
class TstOpeningConversion : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    // Usable between initTestCase and cleanupTestCase, as w is null outside that span.
    db::Connection& co() { return w->co(); }
    // Also serves INSERT ... RETURNING, which is how the builders below get their new ids.
    QVariant value(const QString& sql) { return co().ExecScalar(sql); }
    // An aggregate over no rows gives NULL, which arrives here as an empty string; conversionCodes
    // relies on that where the receipt has no line.
    QString text(const QString& sql) { return value(sql).toString(); }
    // The text may hold several statements separated by semicolons, as kGoods and one setup in
    // sodoreCodes_data do.
    void exec(const QString& sql) { co().ExecSQL(sql); }
    int count(const QString& table) { return value(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }

    // The stock and voucher invariants: every check empty.
    void checksHold()
    {
        // The text must be empty, so on a failure QCOMPARE prints what was found. A failing
        // QCOMPARE returns from this helper alone: the test is marked failed, but its caller
        // carries on with the next statement.
        QCOMPARE(qxtest::FailedChecks([this](const QString& sql) { return text(sql); },
                                      {"_CheckStock", "_CheckNegativeStock", "_CheckVoucherBalance", "_CheckAutoArticles", "_CheckLedgerTotals"}),
                 QString());
    }

    // A temporary document dated the year's first day; its id.
    int document() { return value(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('2024-03-20') RETURNING Id")).toInt(); }
    // A line of it; its row id.
    qint64 line(int doc, const QString& a, const QString& k, const QString& qty, const QString& price)
    {
        // Quantity and price are passed as text so that the digits reach SQL as written. The four
        // strings go in through one arg call, which replaces them in a single pass, so a percent
        // sign inside one of them is not taken for another place marker. The returned row id is
        // what model, batch and serial rows are tied to.
        return value(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) "
                                    "VALUES (%1, '%2', '%3', %4, %5) RETURNING RowID")
                         .arg(doc)
                         .arg(a, k, qty, price))
            .toLongLong();
    }
    // The quantities of a line's models have to add up to the line's quantity: the badmodels case
    // gives 2 of 5 and is refused with -5. The returned id belongs to the model row and is the one
    // color needs.
    qint64 model(int doc, qint64 row, const QString& a, const QString& k, int m, const QString& qty)
    {
        return value(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty) "
                                    "VALUES (%1, %2, '%3', '%4', '%5', %6) RETURNING AutoId")
                         .arg(doc)
                         .arg(row)
                         .arg(a, k)
                         .arg(m)
                         .arg(qty))
            .toLongLong();
    }
    // Takes the id that model returned, not the line's row id. The colours of a model should add
    // up to its quantity, as in openEveryKind, where 2 red and 1 blue make the 3 of model 3.
    void color(int doc, qint64 modelRow, const QString& a, const QString& k, int m, int c, const QString& qty)
    {
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty) "
                            "VALUES (%1, %2, '%3', '%4', '%5', '%6', %7)")
                 .arg(doc)
                 .arg(modelRow)
                 .arg(a, k)
                 .arg(m)
                 .arg(c)
                 .arg(qty));
    }
    // Each date is stored in both calendars and the two must name the same day: 2024-01-01 is
    // 1402/10/11 and 2026-01-01 is 1404/10/11. The dates are fixed, so batches made here differ in
    // number and quantity alone.
    void batch(int doc, qint64 row, const QString& a, const QString& k, const QString& no, const QString& qty)
    {
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Manu_Date, "
                            "Manu_Shdate, Exp_Date, Exp_ShDate, Qty) VALUES (%1, %2, '%3', '%4', '%5', '2024-01-01', "
                            "'1402/10/11', '2026-01-01', '1404/10/11', %6)")
                 .arg(doc)
                 .arg(row)
                 .arg(a, k, no, qty));
    }
    // A serial row has no quantity and stands for one unit, so a line of 3 needs three calls.
    void serial(int doc, qint64 row, const QString& a, const QString& k, const QString& no)
    {
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu) "
                            "VALUES (%1, %2, '%3', '%4', '%5')")
                 .arg(doc)
                 .arg(row)
                 .arg(a, k, no));
    }
    // Answers the procedure's own code: 1 when issued, 2 when issued against the opening balance,
    // negative when refused. An issue uses up the temporary document, while a refusal leaves it in
    // place, so a doc id must not be passed again after a success.
    int sodore(int doc) { return Call(co(), QStringLiteral("Sodore_BY_Mojodi;1"), {{"TmpId", doc}, {"SBYM_Kind", true}}).toInt(); }
    // Names the entry by warehouse and goods item instead of a row id. That is enough because a
    // second opening for the same pair is refused with -7, and row ids would not do, since the
    // receipt is written anew when a line is added.
    int delBym(const QString& a, const QString& k)
    {
        return Call(co(), QStringLiteral("Del_BY_M;1"), {{"A_Code", a}, {"K_Code", k}}).toInt();
    }
    // The opening stock of a plain goods item: quantity and unit value.
    int opening(const QString& a, const QString& k, const QString& qty, const QString& price)
    {
        // Each call makes its own document, as an issued one is gone afterwards. No sub-rows are
        // added, so M, E and S have to be opened through document, line and the sub-row helpers,
        // as openEveryKind does.
        const int doc = document();
        line(doc, a, k, qty, price);
        return sodore(doc);
    }
    // Each variant kind in warehouse 101: P 10 at 1000; M 5 at 2000 (model 1: 2, model 3: 3 as
    // red 2 and blue 1); E 6 at 500 (batches B1 4, B2 2); S 3 at 7000 (serials).
    void openEveryKind()
    {
        // Four separate issues rather than one document of four lines, so that the receipt has to
        // grow three times. The values are 10 × 1000 = 10000 for P, 5 × 2000 = 10000 for M, 6 ×
        // 500 = 3000 for E and 3 × 7000 = 21000 for S; other tests count on these figures and on
        // the split into variants.
        QCOMPARE(opening(QStringLiteral("101"), QStringLiteral("P"), QStringLiteral("10"), QStringLiteral("1000")), 1);
        int doc = document();
        qint64 row = line(doc, QStringLiteral("101"), QStringLiteral("M"), QStringLiteral("5"), QStringLiteral("2000"));
        model(doc, row, QStringLiteral("101"), QStringLiteral("M"), 1, QStringLiteral("2"));
        // This id is kept because the two colour rows below hang on it; model 1 has no colours, so
        // its id is dropped.
        const qint64 m3 = model(doc, row, QStringLiteral("101"), QStringLiteral("M"), 3, QStringLiteral("3"));
        color(doc, m3, QStringLiteral("101"), QStringLiteral("M"), 3, 1, QStringLiteral("2"));
        color(doc, m3, QStringLiteral("101"), QStringLiteral("M"), 3, 2, QStringLiteral("1"));
        QCOMPARE(sodore(doc), 1);
        doc = document();
        row = line(doc, QStringLiteral("101"), QStringLiteral("E"), QStringLiteral("6"), QStringLiteral("500"));
        batch(doc, row, QStringLiteral("101"), QStringLiteral("E"), QStringLiteral("B1"), QStringLiteral("4"));
        batch(doc, row, QStringLiteral("101"), QStringLiteral("E"), QStringLiteral("B2"), QStringLiteral("2"));
        QCOMPARE(sodore(doc), 1);
        doc = document();
        row = line(doc, QStringLiteral("101"), QStringLiteral("S"), QStringLiteral("3"), QStringLiteral("7000"));
        // Three serials for the line's quantity of 3.
        for (const char* s : {"S-1", "S-2", "S-3"})
            serial(doc, row, QStringLiteral("101"), QStringLiteral("S"), QString::fromLatin1(s));
        QCOMPARE(sodore(doc), 1);
    }
    // A dispatch note without invoice of one line from a warehouse, issued by the writer;
    // extra: statements adding the line's sub-rows (with :doc and :row).
    int dispatch(const QString& a, const QString& k, const QString& qty, const QString& extra = {})
    {
        // The price is 0 because what leaves stock is valued from the stock's own cost, not from
        // the line.
        const int doc = document();
        const qint64 row = line(doc, a, k, qty, QStringLiteral("0"));
        // The ids exist only once the line is inserted, so the extra SQL carries the marks :doc
        // and :row, which are replaced as plain text wherever they occur in it.
        if (!extra.isEmpty())
            exec(QString(extra).replace(QStringLiteral(":doc"), QString::number(doc)).replace(QStringLiteral(":row"), QString::number(row)));
        // The number is 100 plus the headers present: with the opening receipt alone the first
        // dispatch is 101, and each one issued raises the next. The JSON gives each kind of
        // refusal its own negative code, so a test can tell which rule answered, such as -2 for
        // colours that do not fit their model. Success is a positive value. The casts are needed
        // because PostgreSQL does not turn an integer literal into a smallint argument by itself.
        return value(QStringLiteral("SELECT dbo._StockIssue(%1, 1::smallint, 7::smallint, %2, 'U', 'GH7', '%3'::jsonb)")
                         .arg(doc)
                         .arg(100 + count(QStringLiteral("dbo.H_Ghabz")))
                         .arg(QStringLiteral(R"({"count_M": -1, "count_C": -2, "count_E": -3, "count_S": -4, )"
                                             R"("serial_known": -5, "serial_out": -6, "short_K": -7, "short_M": -8, )"
                                             R"("short_C": -9, "short_E": -10, "short_S": -11, "no_inventory": -12})")))
            .toInt();
    }
    // The articles of the opening voucher: "account side amount" rows in account order.
    QString openingArticles()
    {
        // An article has its amount on one side and 0 on the other, so the sum of both columns is
        // the amount and Type tells the side. For 4 of P at 2500 with two shareholders the text
        // ends in "90020001 Cr 10000". With no opening voucher it is empty. delCodes compares this
        // text before and after a refusal.
        return text(QStringLiteral(
            "SELECT string_agg(Acc_Code || ' ' || CASE WHEN Type THEN 'Cr' ELSE 'Dr' END || ' ' || "
            "trim_scale(BEDEH + BESTAN)::text, '; ' ORDER BY Acc_Code, Type) FROM dbo.Sanad WHERE Num = -1"));
    }
    QString goodsAccount(const QString& head, const QString& k)
    {
        // Empty when the goods item has no account under that heading yet. The code is read back
        // instead of assumed, because these accounts are made while documents are issued.
        return text(QStringLiteral("SELECT Acc_Code FROM dbo.Kala_Acc WHERE K_Code = '%1' AND P_Code = '%2'").arg(k, head));
    }

private slots:
    void initTestCase() { w = std::make_unique<CompanyWorld>(QStringLiteral("openingconversion")); }
    // Released here and not left to the destructor, so that the company is taken down while the
    // test run is still going.
    void cleanupTestCase() { w.reset(); }

    void init()
    {
        // Qt Test runs init before each test function and also before each row of a data table, so
        // rows cannot see each other's stock. The emptying has to come first, because kGoods
        // inserts the same keys every time.
        EmptyStockAndVouchers(co());
        exec(QString::fromUtf8(kGoods));
    }

    // Each variant kind joins the one receipt -1 as a line of its own, keeping the lines
    // before it with their rows; the stock rows take the opening quantity and value; each
    // line posts its value on the goods item's own account (made under the heading) against
    // the capital, under a link that names the line. Deleting them one by one takes
    // everything back and leaves the checks empty at every step.
    void everyKindAndBack()
    {
        openEveryKind();
        checksHold();
        // Four issues, but still one header: later lines join the receipt that is already there.
        QCOMPARE(count(QStringLiteral("dbo.H_Ghabz")), 1);
        QCOMPARE(value(QStringLiteral("SELECT NuGhabz FROM dbo.H_Ghabz")).toInt(), -1);
        // trim_scale drops the trailing zeros of a numeric, so 6.0000 reads as 6, and the ORDER BY
        // inside string_agg is needed because the order of an aggregate is otherwise not fixed.
        // The other table comparisons in this class work the same way.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || trim_scale(K_Qty1)::text || '@' || "
                                     "trim_scale(Unit_Cost)::text, ' ' ORDER BY K_Code) FROM dbo.Stock_Move WHERE Ord0 = 0")),
                 QStringLiteral("E:6@500 M:5@2000 P:10@1000 S:3@7000"));
        // (the stock row keeps the opening unit value: BYearArzesh)
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || trim_scale(BYearMojodi)::text || '@' || "
                                     "trim_scale(BYearArzesh)::text || '=' || trim_scale(Mojodi)::text, ' ' ORDER BY K_Code) "
                                     "FROM dbo.Inventory WHERE A_Code = '101' AND BYearMojodi <> 0")),
                 QStringLiteral("E:6@500=6 M:5@2000=5 P:10@1000=10 S:3@7000=3"));
        // The goods item holds its opening quantity a second time, apart from the warehouse rows,
        // so a deletion must bring this figure back to 0 too; the end of the test checks that.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || trim_scale(Q_BYM)::text, ' ' ORDER BY K_Code) "
                                     "FROM dbo.KalaId WHERE Q_BYM <> 0")),
                 QStringLiteral("E:6 M:5 P:10 S:3"));
        // The table holds model rows and colour rows together. A model row has a null C_Code and
        // the model's whole quantity, and its colours repeat that quantity in parts: 3:3 is 3/1:2
        // plus 3/2:1. Adding up the table without a filter would therefore count coloured models
        // twice. NULLS FIRST puts the model before its colours.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(m.M_Code || coalesce('/' || m.C_Code, '') || ':' || trim_scale(m.Qty)::text, ' ' "
                                     "ORDER BY m.M_Code, m.C_Code NULLS FIRST) FROM dbo.Stock_Move_MC m")),
                 QStringLiteral("1:2 3:3 3/1:2 3/2:1"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(BatchNo || ':' || trim_scale(Qty)::text, ' ' ORDER BY BatchNo) FROM dbo.Stock_Move_Exp")),
                 QStringLiteral("B1:4 B2:2"));
        QCOMPARE(count(QStringLiteral("dbo.Stock_Move_Serial")), 3);
        // The voucher: a debit per goods item on its own account, the capital credited.
        QStringList expected;
        // Quantity times unit value: E 6 × 500, M 5 × 2000, P 10 × 1000, S 3 × 7000. Only the
        // first pair needs its type written; the others take it from there.
        for (const auto& [k, amount] : {std::pair{"E", "3000"}, {"M", "10000"}, {"P", "10000"}, {"S", "21000"}}) {
            const QString acc = goodsAccount(kStockHead, QString::fromLatin1(k));
            // An empty or foreign code would otherwise just be built into the expected text; here
            // it fails with the code shown.
            QVERIFY2(acc.startsWith(kStockHead), qPrintable(acc));
            expected << acc + QStringLiteral(" Dr ") + QString::fromLatin1(amount);
        }
        // The accounts need not come in the order of the goods letters. Each text begins with its
        // account code, so sorting the texts gives the same order as ORDER BY Acc_Code in the
        // query.
        expected.sort();
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Acc_Code || ' Dr ' || trim_scale(BEDEH)::text, '; ' ORDER BY Acc_Code) "
                                     "FROM dbo.Sanad WHERE Num = -1 AND NOT Type")),
                 expected.join(QStringLiteral("; ")));
        // The capital gets one credit per line and not a single credit of 44000, so that a line
        // can later be taken out with its own pair of articles. The two rows of 10000 read alike,
        // so their order does not matter.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Acc_Code || ' ' || trim_scale(BESTAN)::text, '; ' ORDER BY BESTAN) "
                                     "FROM dbo.Sanad WHERE Num = -1 AND Type")),
                 QStringLiteral("50010002 3000; 50010002 10000; 50010002 10000; 50010002 21000"));
        // One link a line, naming the line as the receipt now holds it.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.LinkNumber l JOIN dbo.Stock_Move m ON m.RowID = l.DocId "
                                      "WHERE l.DocKind = 'OPEN_STOCK'")).toInt(),
                 4);
        QCOMPARE(count(QStringLiteral("dbo.TmpHFactor")), 0);

        // Deliberately not the order of entry, which was P, M, E, S: taking M first removes a line
        // with others before and after it, so the rest of the receipt has to survive the change.
        for (const char* k : {"M", "P", "S", "E"}) {
            QCOMPARE(delBym(QStringLiteral("101"), QString::fromLatin1(k)), 1);
            checksHold();
            QCOMPARE(value(QStringLiteral("SELECT BYearMojodi FROM dbo.Inventory WHERE A_Code = '101' AND K_Code = '%1'")
                               .arg(QString::fromLatin1(k))).toInt(), 0);
            // The join drops a link whose DocId names no present line. The count equals the number
            // of lines left only if the links of the remaining lines still point at them after
            // each deletion.
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.LinkNumber l JOIN dbo.Stock_Move m ON m.RowID = l.DocId "
                                          "WHERE l.DocKind = 'OPEN_STOCK'")).toInt(),
                     count(QStringLiteral("dbo.Stock_Move")));
        }
        // The header and the voucher go with their last line; no empty receipt -1 stays behind.
        QCOMPARE(count(QStringLiteral("dbo.H_Ghabz")), 0);
        QCOMPARE(count(QStringLiteral("dbo.Sanad")), 0);
        QCOMPARE(count(QStringLiteral("dbo.LinkNumber")), 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE Q_BYM <> 0")).toInt(), 0);
    }

    // Colours of a model with colours are kept whatever the goods item's own colour column
    // says (no screen writes it): the opening's colours are stock, a dispatch note takes
    // one of them, and colour rows under a model without colours are refused.
    void coloursOfTheModel()
    {
        // Guards the premise: were this flag set, the test would pass without showing that the
        // model's own Has_Color is what counts.
        QCOMPARE(value(QStringLiteral("SELECT Color_Flag FROM dbo.KalaId WHERE K_Code = 'M'")).toBool(), false);
        openEveryKind();
        checksHold();
        QCOMPARE(text(QStringLiteral("SELECT string_agg(C_Code || ':' || trim_scale(Mojodi)::text, ' ' ORDER BY C_Code) "
                                     "FROM dbo.Color_Model_Inventory WHERE K_Code = 'M' AND A_Code = '101' AND M_Code = 3")),
                 QStringLiteral("1:2 2:1"));
        // The model row and its colour are inserted by one statement, the colour taking the new
        // AutoId from the WITH part. The model and color helpers cannot be used here, because the
        // document is made inside dispatch.
        QVERIFY(dispatch(QStringLiteral("101"), QStringLiteral("M"), QStringLiteral("1"),
                         QStringLiteral("WITH m AS (INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, "
                                        "M_Code, Qty) VALUES (:doc, :row, '101', 'M', '3', 1) RETURNING AutoId) "
                                        "INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty) "
                                        "SELECT :doc, m.AutoId, '101', 'M', '3', '1', 1 FROM m"))
                > 0);
        checksHold();
        // Red had 2 from the opening and 1 was dispatched, so 1 is left.
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(Mojodi)::text FROM dbo.Color_Model_Inventory "
                                     "WHERE K_Code = 'M' AND A_Code = '101' AND M_Code = 3 AND C_Code = 1")),
                 QStringLiteral("1"));
        // The same rows under model 1, whose Has_Color is false. -2 is the value given to count_C
        // in dispatch's table of codes.
        QCOMPARE(dispatch(QStringLiteral("101"), QStringLiteral("M"), QStringLiteral("1"),
                          QStringLiteral("WITH m AS (INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, "
                                         "M_Code, Qty) VALUES (:doc, :row, '101', 'M', '1', 1) RETURNING AutoId) "
                                         "INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty) "
                                         "SELECT :doc, m.AutoId, '101', 'M', '1', '1', 1 FROM m")),
                 -2);
        checksHold();
    }

    // The receipt written anew for a new line keeps each line's own origin: a carried line
    // stays carried (and cannot be deleted), the new one is entered (and can be). In a year
    // that is not the company's first, neither the issue nor the deletion writes anything.
    void rewriteKeepsEachLine()
    {
        QCOMPARE(opening(QStringLiteral("101"), QStringLiteral("P"), QStringLiteral("10"), QStringLiteral("1000")), 1);
        // Marks the line as brought in by the year carry without running one; the rewrite caused
        // by the next opening must keep the mark.
        exec(QStringLiteral("UPDATE dbo.Stock_Move SET Origin = 'YC' WHERE K_Code = 'P'"));
        QCOMPARE(opening(QStringLiteral("101"), QStringLiteral("K"), QStringLiteral("3"), QStringLiteral("14000")), 1);
        // A null Origin is shown as a dash: K was entered by hand, P was carried. Both have the
        // same Doc_Kind, so Origin alone tells them apart.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || coalesce(Origin, '-') || ':' || coalesce(Doc_Kind, '-'), ' ' "
                                     "ORDER BY K_Code) FROM dbo.Stock_Move")),
                 QStringLiteral("K:-:BYM P:YC:BYM"));
        QCOMPARE(delBym(QStringLiteral("101"), QStringLiteral("P")), -3);
        QCOMPARE(delBym(QStringLiteral("101"), QStringLiteral("K")), 1);
        checksHold();

        exec(QStringLiteral("UPDATE dbo.Options SET First_Year = false"));
        const int moves = count(QStringLiteral("dbo.Stock_Move"));
        const int articles = count(QStringLiteral("dbo.Sanad"));
        // K has no opening in 102, so the answer cannot be the -7 of an entry that is already
        // there.
        QCOMPARE(opening(QStringLiteral("102"), QStringLiteral("K"), QStringLiteral("3"), QStringLiteral("14000")), -10);
        // The carried mark is taken off first, otherwise -3 could answer and the rule about the
        // first year would not be reached.
        exec(QStringLiteral("UPDATE dbo.Stock_Move SET Origin = NULL"));
        QCOMPARE(delBym(QStringLiteral("101"), QStringLiteral("P")), -5);
        QCOMPARE(count(QStringLiteral("dbo.Stock_Move")), moves);
        QCOMPARE(count(QStringLiteral("dbo.Sanad")), articles);
        exec(QStringLiteral("UPDATE dbo.Options SET First_Year = true"));
        checksHold();
    }

    // Opening entries of one day keep the order they were entered in when the receipt is
    // written anew (the stored lines first, then the new one), so that FIFO takes the first
    // entered layer first: 4 of P at 1000 in 101, then another goods item, then 4 of P at
    // 3000 in 102; issuing 4 of P costs 4000 and leaves the 3000 layer.
    void sameDayLayersInEntryOrder()
    {
        // Switches the costing to FIFO, since under an average the order of the layers would not
        // show in the cost.
        exec(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = 'F'"));
        QCOMPARE(opening(QStringLiteral("101"), QStringLiteral("P"), QStringLiteral("4"), QStringLiteral("1000")), 1);
        QCOMPARE(opening(QStringLiteral("101"), QStringLiteral("K"), QStringLiteral("1"), QStringLiteral("14000")), 1);
        QCOMPARE(opening(QStringLiteral("102"), QStringLiteral("P"), QStringLiteral("4"), QStringLiteral("3000")), 1);
        // Move_ID has to follow the order of entry, with K between the two P lines. Were the
        // receipt rewritten sorted by goods item or with the new line first, this would differ.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || A_Code, ' ' ORDER BY Move_ID) FROM dbo.Stock_Move")),
                 QStringLiteral("P101 K101 P102"));
        // The query names no warehouse: the layers belong to the goods item as a whole. The first
        // layer covers the 4 wanted, 4 × 1000 = 4000; with the order reversed it would be 4 × 3000
        // = 12000.
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(K_Arzesh) FROM dbo.usp_SK_Arzesh('P', 4, '2024-04-01')")),
                 QStringLiteral("4000"));
        const int doc = document();
        line(doc, QStringLiteral("101"), QStringLiteral("P"), QStringLiteral("4"), QStringLiteral("0"));
        // No refusal is expected, so the table of codes is empty.
        QVERIFY(value(QStringLiteral("SELECT dbo._StockIssue(%1, 1::smallint, 7::smallint, 100, 'V', 'GH7', '{}'::jsonb)")
                          .arg(doc))
                    .toInt() > 0);
        // What remains is the second layer, 4 × 3000 = 12000, although the goods were issued from
        // 101 and the layer was entered in 102.
        QCOMPARE(text(QStringLiteral("SELECT concat_ws(':', trim_scale(Mojodi), trim_scale(Arzesh)) "
                                     "FROM dbo._CostValueAt('2024-04-30', 'F', ARRAY['P'])")),
                 QStringLiteral("4:12000"));
        checksHold();
        // Goes back to the average method, so that the tests after this one are not costed by
        // FIFO.
        exec(QStringLiteral("UPDATE dbo.Options SET Arzesh_Kind = 'A'"));
    }

    // A conversion numbers its dispatch and receipt from the one series of receipts and
    // dispatch notes: after a transfer's dispatch 6 and receipt 7 it takes 8 and 9, and a
    // number any warehouse document holds is refused whatever that document's type.
    void conversionNumbers()
    {
        QCOMPARE(opening(QStringLiteral("101"), QStringLiteral("K"), QStringLiteral("5"), QStringLiteral("14000")), 1);
        // Bare headers without lines are enough to occupy the numbers 6 and 7.
        exec(QStringLiteral("INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate) VALUES "
                            "(6, 1, 9, '2024-03-25', '1403/01/06'), (7, 0, 9, '2024-03-25', '1403/01/06')"));
        // Turns 1 pack into 10 pieces with fresh documents on each call. A number of 0 asks the
        // server for the next free one; any other value is taken as the wanted number of the
        // dispatch (nuH) or the receipt (nuR).
        auto convert = [this](int nuH, int nuR) {
            const int h = document(), r = document();
            line(h, QStringLiteral("101"), QStringLiteral("K"), QStringLiteral("1"), QStringLiteral("1"));
            line(r, QStringLiteral("101"), QStringLiteral("I"), QStringLiteral("10"), QStringLiteral("1"));
            return Call(co(), QStringLiteral("Sabte_TabdilKala;1"),
                        {{"Sg_NuManf_H", nuH}, {"Sg_NuManf_R", nuR}, {"Sg_NuSanad", 0}, {"TmpId_Manf_H", h},
                         {"TmpId_Manf_R", r}, {"Sg_Nu_ManF", 0}, {"Manf_Kind", "Tb"}, {"Order_Note", "n"}})
                .toInt();
        };
        QCOMPARE(convert(0, 0), 1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(GH_Kind || ':' || NuGhabz, ' ' ORDER BY NuGhabz) FROM dbo.H_Ghabz "
                                     "WHERE GH_Kind IN (31, 32)")),
                 QStringLiteral("31:8 32:9"));
        QCOMPARE(convert(7, 0), -4);   // the transfer's receipt number
        QCOMPARE(convert(0, 6), -5);   // the transfer's dispatch number
        // 12 is free, but the dispatch and the receipt of one conversion cannot share it. The
        // receipt is the one refused.
        QCOMPARE(convert(12, 12), -5);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM (SELECT NuGhabz FROM dbo.H_Ghabz GROUP BY NuGhabz "
                                      "HAVING count(*) > 1) d")).toInt(), 0);
        // The rule is also held by the table itself: 23505 is PostgreSQL's code for a unique
        // violation. Number 9 belongs to the conversion's receipt and is tried here for a document
        // of another type and kind.
        QCOMPARE(SqlStateOf(co(), QStringLiteral("INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate) "
                                                 "VALUES (9, 1, 7, '2024-03-25', '1403/01/06')")),
                 QStringLiteral("23505"));
        checksHold();
    }

    // With more than one shareholder the value goes against the opening balance account and
    // the issue answers 2.
    void severalInvestors()
    {
        exec(QStringLiteral("INSERT INTO dbo.SahamDaran (Sh_Code, Sh_Name) VALUES ('1', 'يک'), ('2', 'دو')"));
        // 4 × 2500 = 10000, the amount expected on both sides below.
        QCOMPARE(opening(QStringLiteral("101"), QStringLiteral("P"), QStringLiteral("4"), QStringLiteral("2500")), 2);
        QCOMPARE(openingArticles(), goodsAccount(kStockHead, QStringLiteral("P")) + QStringLiteral(" Dr 10000; ")
                                        + kBalance + QStringLiteral(" Cr 10000"));
        checksHold();
    }

    // Every refusal of the issue writes nothing: no stock row, no article, no account.
    void sodoreCodes_data()
    {
        // The setup is either a keyword that sodoreCodes knows or SQL that it runs as it stands. A
        // new keyword must also be added to the list of exceptions there, or it would be sent to
        // the server as a statement.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("code");
        QTest::newRow("no document") << "nodoc" << -4;
        QTest::newRow("no line") << "noline" << -5;
        QTest::newRow("no value") << "novalue" << -5;
        QTest::newRow("no capital") << "UPDATE dbo.AutoHesab SET AccCode_Sarmayeh = NULL" << -1;
        // Two shareholders are needed, because with fewer the value goes against the capital and
        // the missing balance account is not looked for.
        QTest::newRow("no opening balance, two shareholders")
            << "INSERT INTO dbo.SahamDaran (Sh_Code, Sh_Name) VALUES ('1', 'يک'), ('2', 'دو');"
               "UPDATE dbo.AutoCode SET TarazeEftetahi = NULL"
            << -2;
        QTest::newRow("no stock heading") << "UPDATE dbo.AutoCode SET Acc_Mojodi_begin_year = NULL" << -3;
        QTest::newRow("opening voucher final") << "final" << -6;
        QTest::newRow("already there") << "twice" << -7;
        QTest::newRow("models that do not sum") << "badmodels" << -5;
    }
    void sodoreCodes()
    {
        QFETCH(QString, setup);
        QFETCH(int, code);
        int doc = document();
        if (setup == u"twice") {
            QCOMPARE(opening(QStringLiteral("101"), QStringLiteral("P"), QStringLiteral("1"), QStringLiteral("10")), 1);
        } else if (setup == u"final") {
            // Opened in 102, so that the later try in 101 meets the final voucher and not the -7
            // of an existing entry. The opening is also what creates voucher -1 for the next
            // statement to mark.
            QCOMPARE(opening(QStringLiteral("102"), QStringLiteral("P"), QStringLiteral("1"), QStringLiteral("10")), 1);
            exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = -1"));
        } else if (setup != u"nodoc" && setup != u"noline" && setup != u"novalue" && setup != u"badmodels") {
            exec(setup);
        }
        // Counted after the setup, whose own opening may have added rows, and before the issue
        // under test. The accounts are counted as well because an issue makes accounts for goods
        // items, and a refusal must not leave one behind.
        const int moves = count(QStringLiteral("dbo.Stock_Move"));
        const int articles = count(QStringLiteral("dbo.Sanad"));
        const int accounts = count(QStringLiteral("dbo.Accounting_Code"));
        if (setup == u"badmodels") {
            const qint64 row = line(doc, QStringLiteral("101"), QStringLiteral("M"), QStringLiteral("5"), QStringLiteral("10"));
            // Model 1 accounts for 2 of the line's 5 and nothing covers the other 3.
            model(doc, row, QStringLiteral("101"), QStringLiteral("M"), 1, QStringLiteral("2"));
        } else if (setup == u"novalue") {
            // There is a quantity but the value is 5 × 0 = 0, which gets the same code as a
            // document without lines.
            line(doc, QStringLiteral("101"), QStringLiteral("P"), QStringLiteral("5"), QStringLiteral("0"));
        } else if (setup != u"noline") {
            line(doc, QStringLiteral("101"), QStringLiteral("P"), QStringLiteral("5"), QStringLiteral("10"));
        }
        // No header has the id doc + 1000, so the procedure finds nothing, although doc itself
        // exists and has a line.
        QCOMPARE(sodore(setup == u"nodoc" ? doc + 1000 : doc), code);
        QCOMPARE(count(QStringLiteral("dbo.Stock_Move")), moves);
        QCOMPARE(count(QStringLiteral("dbo.Sanad")), articles);
        QCOMPARE(count(QStringLiteral("dbo.Accounting_Code")), accounts);
        // A refused document stays, so the user can correct it and try again. In the nodoc case
        // doc was not the one asked for, so there is nothing to check.
        if (setup != u"nodoc")
            QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(doc)).toInt(), 1);
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false"));
        checksHold();
    }

    // Each refusal of the deletion, provoked; nothing changes.
    void delCodes_data()
    {
        // k is the goods item whose opening is to be deleted. C has none in any warehouse. The
        // negative case uses K because openEveryKind leaves it without an opening, and delCodes
        // opens it in 102.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("k");
        QTest::addColumn<int>("code");
        QTest::newRow("none recorded") << "" << "C" << -1;
        QTest::newRow("voucher final") << "final" << "P" << -2;
        QTest::newRow("carried") << "carried" << "P" << -3;
        QTest::newRow("stock would go negative") << "negative" << "K" << -4;
        QTest::newRow("model dispatched") << "model" << "M" << -7;
        QTest::newRow("colour dispatched") << "colour" << "M" << -8;
        QTest::newRow("batch dispatched") << "batch" << "E" << -9;
        QTest::newRow("serial dispatched") << "serial" << "S" << -10;
    }
    void delCodes()
    {
        QFETCH(QString, setup);
        QFETCH(QString, k);
        QFETCH(int, code);
        QString a = QStringLiteral("101");
        if (setup == u"carried") {
            // The year carry's receipt -1, as a new year's database is given it.
            const int doc = document();
            line(doc, a, QStringLiteral("P"), QStringLiteral("4"), QStringLiteral("900"));
            // Writes receipt -1 straight through the stock writer with Origin YC, which is what
            // marks the line as carried. It stands in for openEveryKind, since both would make the
            // same receipt number.
            QVERIFY(value(QStringLiteral("SELECT dbo._StockIssue(%1, 0::smallint, 21::smallint, -1, 'V', 'BYM', '%2'::jsonb, "
                                         "Ord0 => 0::smallint, Origin => 'YC')")
                              .arg(doc)
                              .arg(QStringLiteral(R"({"count_M": -1, "count_C": -2, "count_E": -3, "count_S": -4, )"
                                                  R"("serial_known": -5, "serial_out": -6, "short_K": -7, "short_M": -8, )"
                                                  R"("short_C": -9, "short_E": -10, "short_S": -11, "no_inventory": -12})")))
                        .toInt() > 0);
            k = QStringLiteral("P");
        } else {
            openEveryKind();
        }
        if (setup == u"final") {
            exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = -1"));
        } else if (setup == u"negative") {
            // Warehouse 102 has CtrlMojodi set. Of 5 opened 3 leave, so without the opening the
            // stock would stand at -3.
            a = QStringLiteral("102");
            QCOMPARE(opening(a, k, QStringLiteral("5"), QStringLiteral("14000")), 1);
            QVERIFY(dispatch(a, k, QStringLiteral("3")) > 0);
        } else if (setup == u"model") {
            // Model 1 opened with 2 and 1 is gone, so the deletion would leave it at -1. The total
            // of M would fall to -1 as well, but this is 101, where CtrlMojodi is off, and the
            // code expected is the model's and not -4.
            QVERIFY(dispatch(a, k, QStringLiteral("1"),
                             QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty) "
                                            "VALUES (:doc, :row, '101', 'M', '1', 1)")) > 0);
        } else if (setup == u"colour") {
            // Takes the one blue piece. Without the opening both model 3 and its blue would be at
            // -1; the expected code is the colour's, the finer of the two.
            QVERIFY(dispatch(a, k, QStringLiteral("1"),
                             QStringLiteral("WITH m AS (INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, "
                                            "M_Code, Qty) VALUES (:doc, :row, '101', 'M', '3', 1) RETURNING AutoId) "
                                            "INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty) "
                                            "SELECT :doc, AutoId, '101', 'M', '3', '2', 1 FROM m")) > 0);
        } else if (setup == u"batch") {
            // The batch is named by its number alone; the dates need not be repeated on the way
            // out.
            QVERIFY(dispatch(a, k, QStringLiteral("1"),
                             QStringLiteral("INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, Qty) "
                                            "VALUES (:doc, :row, '101', 'E', 'B2', 1)")) > 0);
        } else if (setup == u"serial") {
            QVERIFY(dispatch(a, k, QStringLiteral("1"),
                             QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu) "
                                            "VALUES (:doc, :row, '101', 'S', 'S-2')")) > 0);
        }
        // Taken after the setup, because its dispatch adds a stock row of its own.
        const int moves = count(QStringLiteral("dbo.Stock_Move"));
        const QString articles = openingArticles();
        QCOMPARE(delBym(a, k), code);
        QCOMPARE(count(QStringLiteral("dbo.Stock_Move")), moves);
        // Compares accounts, sides and amounts, so an article that was changed and not removed
        // would be noticed too.
        QCOMPARE(openingArticles(), articles);
        checksHold();
    }

    // Conversion by the worked example: 2 packs (rate 10) of a carton (components pack 10,
    // piece 100) are 20 finest units, met by 20 pieces entered at 1,500 (30,000, a multiple
    // of 2). The packs leave at their cost (2 × 14,000 = 28,000 from their opening stock);
    // the pieces come in worth the same 28,000 (1,400 each); the voucher: work in process
    // against the pack's materials-sent account, the piece's products-received account
    // against work in process. The first conversion is number 1001.
    void workedExample()
    {
        // 5 packs are opened so that 3 remain after the conversion, which shows that only the
        // issued 2 are taken.
        QCOMPARE(opening(QStringLiteral("101"), QStringLiteral("K"), QStringLiteral("5"), QStringLiteral("14000")), 1);
        QCOMPARE(value(QStringLiteral("SELECT dbo.Next_Nu_ManF()")).toInt(), 1001);
        // 2024-04-01 is 1403/01/13, the date the conversion is given below, so this is the cost it
        // should find. It has to be read before the conversion changes the stock.
        const QString cost = text(QStringLiteral("SELECT trim_scale(K_Arzesh) FROM dbo.usp_SK_Arzesh('K', 2, '2024-04-01')"));
        QCOMPARE(cost, QStringLiteral("28000"));
        const int h = document();
        // Both sides are entered at 30000 (2 × 15000 and 20 × 1500), while the cost is 28000. The
        // difference is wanted: it shows that stock and voucher follow the cost and not the
        // entered prices.
        line(h, QStringLiteral("101"), QStringLiteral("K"), QStringLiteral("2"), QStringLiteral("15000"));
        const int r = document();
        line(r, QStringLiteral("101"), QStringLiteral("I"), QStringLiteral("20"), QStringLiteral("1500"));
        // The numbers given as 0 are chosen by the server, while the conversion number is passed
        // as the 1001 just read. An empty QVariant stands for a field left null.
        QCOMPARE(Call(co(), QStringLiteral("Sabte_TabdilKala;1"),
                      {{"Sg_NuManf_H", 0}, {"Sg_NuManf_R", 0}, {"Sg_NuSanad", 0}, {"TmpId_Manf_H", h}, {"TmpId_Manf_R", r},
                       {"Sg_Nu_ManF", 1001}, {"Manf_Kind", "Tb"}, {"ManF_Desc", QVariant()}, {"Manf_ShDate", "1403/01/13"},
                       {"Order_Note", "بسته به عدد"}, {"Order_Num", QVariant()}, {"Order_Client", QVariant()},
                       {"Order_FDate", QVariant()}})
                     .toInt(),
                 1);
        checksHold();
        QCOMPARE(text(QStringLiteral("SELECT Nu_ManF || ' ' || Manf_Kind FROM dbo.ManFKala")), QStringLiteral("1001 Tb"));
        // The dispatch row has no Unit_Cost: joining text to NULL gives NULL, which coalesce turns
        // into nothing, so no @ follows it. The receipt row shows 28000 / 20 = 1400.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(g.GH_Kind || ':' || m.K_Code || ':' || m.Dir || ':' || trim_scale(m.K_Qty1)::text "
                                     "|| coalesce('@' || trim_scale(m.Unit_Cost)::text, ''), ' ' ORDER BY g.GH_Kind) "
                                     "FROM dbo.Stock_Move m JOIN dbo.H_Ghabz g ON g.Id_Ghabz = m.Id_Ghabz "
                                     "WHERE m.Doc_Kind = 'MANF'")),
                 QStringLiteral("31:K:-1:2 32:I:1:20@1400"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || '=' || trim_scale(Mojodi)::text, ' ' ORDER BY K_Code) "
                                     "FROM dbo.Inventory WHERE A_Code = '101' AND Mojodi <> 0")),
                 QStringLiteral("I=20 K=3"));
        const QString sent = goodsAccount(kSentHead, QStringLiteral("K"));
        const QString received = goodsAccount(kRecvHead, QStringLiteral("I"));
        // An empty code would sort and compare like any text, so its presence is checked by
        // itself.
        QVERIFY(!sent.isEmpty() && !received.isEmpty());
        // Work in process on the run's own account under the heading.
        const QString run = text(QStringLiteral("SELECT a.Acc_Code || ' ' || a.P_Code || ' ' || btrim(a.Acc_Name) FROM dbo.ManF_Acc x "
                                                "JOIN dbo.ManFKala f ON f.Id_ManF = x.Id_ManF "
                                                "JOIN dbo.Accounting_Code a ON a.Acc_Code = x.Acc_Code"));
        const QString wip = run.section(QLatin1Char(' '), 0, 0);
        // From the first space on comes the heading and then the name. Reading all sections from 1
        // keeps the name whole although it contains spaces; it ends in the conversion's number.
        QCOMPARE(run.section(QLatin1Char(' '), 1), kWip + QStringLiteral(" تبديل کالا شماره 1001"));
        // The run's account is debited for the packs and credited for the pieces with the same
        // amount, so it ends at 0 and the cost passes from one goods item to the other.
        QStringList articles{wip + QStringLiteral(" Dr 28000"), wip + QStringLiteral(" Cr 28000"),
                             sent + QStringLiteral(" Cr 28000"), received + QStringLiteral(" Dr 28000")};
        // The run's account appears twice with the same code, so code order alone would leave
        // those two undecided. The query therefore sorts by code and side together, as this sort
        // of whole texts does, with Cr before Dr.
        articles.sort();
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Acc_Code || ' ' || CASE WHEN Type THEN 'Cr' ELSE 'Dr' END || ' ' || "
                                     "trim_scale(BEDEH + BESTAN)::text, '; ' ORDER BY Acc_Code || ' ' || "
                                     "CASE WHEN Type THEN 'Cr' ELSE 'Dr' END) FROM dbo.Sanad s JOIN dbo.ManFKala f "
                                     "ON f.IdLinkNumber = s.Act_Code AND f.S_A_Num = s.Num")),
                 articles.join(QStringLiteral("; ")));
        QCOMPARE(count(QStringLiteral("dbo.TmpHFactor")), 0);
        QCOMPARE(value(QStringLiteral("SELECT dbo.Next_Nu_ManF()")).toInt(), 1002);
    }

    // Three components of equal weight share a cost of 100: 33.3333 each, the residue on the
    // first, so that what comes in is exactly what went out.
    void sharesResidue()
    {
        // Brings K_PrKH into line with the opening price of 50 used next, so the 2 packs cost 100.
        exec(QStringLiteral("UPDATE dbo.KalaId SET K_PrKH = 50 WHERE K_Code = 'K'"));
        QCOMPARE(opening(QStringLiteral("101"), QStringLiteral("K"), QStringLiteral("2"), QStringLiteral("50")), 1);
        const int h = document();
        line(h, QStringLiteral("101"), QStringLiteral("K"), QStringLiteral("2"), QStringLiteral("1"));
        const int r = document();
        // The weights are quantity times entered price: 5 × 2, 10 × 1 and 1 × 10, each 10. A third
        // of 100 is 33.3333, three of them make 99.9999, and the missing 0.0001 goes to the first
        // line, which gets 33.3334.
        line(r, QStringLiteral("101"), QStringLiteral("I"), QStringLiteral("5"), QStringLiteral("2"));
        line(r, QStringLiteral("102"), QStringLiteral("I"), QStringLiteral("10"), QStringLiteral("1"));
        line(r, QStringLiteral("101"), QStringLiteral("C"), QStringLiteral("1"), QStringLiteral("10"));
        // Read before the conversion, which issues all the stock of K.
        const QVariant cost = value(QStringLiteral("SELECT K_Arzesh FROM dbo.usp_SK_Arzesh('K', 2, '2024-04-01')"));
        QCOMPARE(Call(co(), QStringLiteral("Sabte_TabdilKala;1"),
                      {{"Sg_NuManf_H", 0}, {"Sg_NuManf_R", 0}, {"Sg_NuSanad", 0}, {"TmpId_Manf_H", h}, {"TmpId_Manf_R", r},
                       {"Sg_Nu_ManF", 0}, {"Manf_Kind", "Tb"}, {"ManF_Desc", QVariant()}, {"Manf_ShDate", "1403/01/13"},
                       {"Order_Note", "سه جزء"}, {"Order_Num", QVariant()}, {"Order_Client", QVariant()},
                       {"Order_FDate", QVariant()}})
                     .toInt(),
                 1);
        checksHold();
        QCOMPARE(value(QStringLiteral("SELECT sum(BEDEH) FROM dbo.Sanad WHERE Acc_Code LIKE '70010008%'")).toString(),
                 cost.toString());
        // The conversion number was passed as 0, so the server took the first of the series.
        QCOMPARE(value(QStringLiteral("SELECT Nu_ManF FROM dbo.ManFKala")).toInt(), 1001);
    }

    // The conversion's codes; a refusal writes nothing and keeps the temporary documents.
    void conversionCodes_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("code");
        QTest::newRow("no document") << "nodoc" << -1;
        QTest::newRow("no receipt line") << "noline" << -2;
        QTest::newRow("short in the source") << "short" << -3;
        QTest::newRow("dispatch number taken") << "nuh" << -4;
        QTest::newRow("receipt number taken") << "nur" << -5;
        QTest::newRow("conversion number taken") << "number" << -6;
        QTest::newRow("no work in process") << "UPDATE dbo.AutoCode SET Acc_InManuf_Mojodi = NULL" << -7;
        QTest::newRow("no materials sent") << "UPDATE dbo.AutoCode SET Acc_ManuF_H = NULL" << -8;
        QTest::newRow("no products received") << "UPDATE dbo.AutoCode SET Acc_ManuF_R = NULL" << -9;
        QTest::newRow("another kind") << "kind" << -10;
        QTest::newRow("no cost") << "nocost" << -21;
    }
    void conversionCodes()
    {
        QFETCH(QString, setup);
        QFETCH(int, code);
        // The source lies in 102, where CtrlMojodi is set, and the next statement sets K's own
        // CtrMojodi, so that the short case is refused.
        QCOMPARE(opening(QStringLiteral("102"), QStringLiteral("K"), QStringLiteral("5"), QStringLiteral("14000")), 1);
        exec(QStringLiteral("UPDATE dbo.KalaId SET CtrMojodi = true WHERE K_Code = 'K'"));
        int number = 0, nuH = 0, nuR = 0;
        QString kind = QStringLiteral("Tb");
        // A first conversion takes the numbers, and the one under test then asks for one of them;
        // the other two stay 0, so a single clash is possible. It uses 1 of the 5 packs, which
        // leaves enough for the 2 asked for below.
        if (setup == u"number" || setup == u"nuh" || setup == u"nur") {
            const int h = document(), r = document();
            line(h, QStringLiteral("102"), QStringLiteral("K"), QStringLiteral("1"), QStringLiteral("1"));
            line(r, QStringLiteral("101"), QStringLiteral("I"), QStringLiteral("10"), QStringLiteral("1"));
            QCOMPARE(Call(co(), QStringLiteral("Sabte_TabdilKala;1"),
                          {{"Sg_NuManf_H", 0}, {"Sg_NuManf_R", 0}, {"Sg_NuSanad", 0}, {"TmpId_Manf_H", h},
                           {"TmpId_Manf_R", r}, {"Sg_Nu_ManF", 0}, {"Manf_Kind", "Tb"}, {"Order_Note", "n"}})
                         .toInt(),
                     1);
            number = setup == u"number" ? 1001 : 0;
            nuH = setup == u"nuh" ? value(QStringLiteral("SELECT NuGhabz FROM dbo.H_Ghabz WHERE GH_Kind = 31")).toInt() : 0;
            nuR = setup == u"nur" ? value(QStringLiteral("SELECT NuGhabz FROM dbo.H_Ghabz WHERE GH_Kind = 32")).toInt() : 0;
        } else if (setup == u"kind") {
            kind = QStringLiteral("TO");
        } else if (setup == u"nocost") {
            // C has no stock to take a cost from, so with K_PrKH at 0 nothing is left to value it
            // by. Its CtrMojodi is off, so the missing stock does not answer before the missing
            // cost.
            exec(QStringLiteral("UPDATE dbo.KalaId SET K_PrKH = 0 WHERE K_Code = 'C'"));
        } else if (setup.startsWith(u"UPDATE")) {
            // The keywords not handled above (nodoc, noline, short) take effect further down, so
            // only a setup that begins with UPDATE is run as SQL.
            exec(setup);
        }
        const int h = document(), r = document();
        const QString source = setup == u"nocost" ? QStringLiteral("C") : QStringLiteral("K");
        // 6 is one more than the 5 packs opened in 102.
        line(h, QStringLiteral("102"), source, setup == u"short" ? QStringLiteral("6") : QStringLiteral("2"), QStringLiteral("1"));
        if (setup != u"noline")
            line(r, QStringLiteral("101"), QStringLiteral("I"), QStringLiteral("20"), QStringLiteral("1500"));
        const int moves = count(QStringLiteral("dbo.Stock_Move"));
        const int articles = count(QStringLiteral("dbo.Sanad"));
        const int documents = count(QStringLiteral("dbo.ManFKala"));
        // For nodoc the dispatch id names no header, while the receipt document is real.
        QCOMPARE(Call(co(), QStringLiteral("Sabte_TabdilKala;1"),
                      {{"Sg_NuManf_H", nuH}, {"Sg_NuManf_R", nuR}, {"Sg_NuSanad", 0},
                       {"TmpId_Manf_H", setup == u"nodoc" ? h + 1000 : h}, {"TmpId_Manf_R", r}, {"Sg_Nu_ManF", number},
                       {"Manf_Kind", kind}, {"Order_Note", "n"}})
                     .toInt(),
                 code);
        QCOMPARE(count(QStringLiteral("dbo.Stock_Move")), moves);
        QCOMPARE(count(QStringLiteral("dbo.Sanad")), articles);
        QCOMPARE(count(QStringLiteral("dbo.ManFKala")), documents);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id IN (%1, %2)").arg(h).arg(r)).toInt(), 2);
        // A conversion values the pieces at their share of the cost, 1400 in the worked example
        // and not the 1500 entered. The entered price must therefore still be here after a
        // refusal, even one that comes late. Without a line the aggregate is NULL and the text
        // empty.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(trim_scale(Price)::text, ' ' ORDER BY RowID) FROM dbo.TmpDFactor WHERE Id = %1").arg(r)),
                 setup == u"noline" ? QString() : QStringLiteral("1500"));
        checksHold();
    }

    // The screen's value check: the components' value rounded to rials must be a whole
    // multiple of the issued quantity rounded to a whole number (halves to even); a quantity
    // that rounds to 0 is refused rather than divided by.
    void valueCheck_data()
    {
        // With 2.5 counted as 2, 3000 passes and the odd 3001 does not. 0.4 and 0.5 both round to
        // 0 and are refused. A value of 0.5 rounds to 0, and 0 is a whole multiple of 1, so it is
        // accepted.
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<bool>("ok");
        QTest::newRow("the example") << "30000" << "2" << true;
        QTest::newRow("one rial over") << "30001" << "2" << false;
        QTest::newRow("a half rounds down to even") << "3001" << "2.5" << false;
        QTest::newRow("2.5 counts as 2") << "3000" << "2.5" << true;
        QTest::newRow("1.5 counts as 2") << "3000" << "1.5" << true;
        QTest::newRow("below a half") << "1000" << "0.4" << false;
        QTest::newRow("a half rounds to 0") << "1000" << "0.5" << false;
        QTest::newRow("a value of half a rial rounds to 0") << "0.5" << "1" << true;
    }
    void valueCheck()
    {
        QFETCH(QString, total);
        QFETCH(QString, qty);
        QFETCH(bool, ok);
        // A plain function of the client with no server call; the database plays no part in this
        // test beyond what init does.
        QCOMPARE(ConversionValueMatches(Currency::FromString(total), Quantity::FromString(qty)), ok);
    }
};

QX_TEST_CLASS(TstOpeningConversion)
#include "tst_opening_conversion.moc"
