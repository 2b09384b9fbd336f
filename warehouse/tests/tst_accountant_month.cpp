// A month of a small company's books kept as an accountant keeps them, through the store's
// own procedures: three parties with opening balances, two warehouses, five goods (plain,
// models with and without colours, expiry batches, serials, a goods item with a component),
// opening stock with colours, a receipt, a dispatch note, a transfer, a conversion, a manual
// voucher, a fixed asset already owned and its depreciation, a receipt corrected and a
// dispatch note cancelled, the vouchers finalised. At the end every check routine is empty,
// every voucher balances, stock and values are the figures worked out by hand, and no
// number names two warehouse documents.

#include "warehouse/tests/OpeningFixture.h"
#include "tests/support/TestMain.h"

#include <QTest>

using namespace qxtest;

namespace {

// Each goods item stands for one way of tracking stock: P and Q by plain quantity, M by model, E
// by expiry batch, S by serial. Model 3 alone has colours. The KalaSector row ties P to Q at a
// rate of 10, which the conversion below relies on when 2 cartons become 20 packs. The names are
// Persian, so the text has to be read as UTF-8.
const char* kGoods = R"(
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Model_Flag, Exp_Flag, Serial_flag, K_PrKH) VALUES
        ('P', 'کارتن پيچ', false, 'I', false, false, false, 1000),
        ('Q', 'بسته پيچ', false, 'I', false, false, false, 100),
        ('M', 'پارچه طرح دار', false, 'I', true, false, false, 2000),
        ('E', 'داروی انقضا دار', false, 'I', false, true, false, 500),
        ('S', 'گوشی سريال دار', false, 'I', false, false, true, 7000);
    INSERT INTO dbo.Model (M_Code, M_Name, M_Desc, Has_Color) VALUES (1, 'ساده', 'a', false), (3, 'چهارخانه', 'c', true);
    INSERT INTO dbo.Color (C_Code, C_Name, C_Desc) VALUES (1, 'قرمز', 'r'), (2, 'آبی', 'b');
    INSERT INTO dbo.KalaSector (MasterCode, SectorCode, SectorRate) VALUES ('P', 'Q', 10);)";

} // namespace

// The helpers mirror how a document is built: document() opens a temporary header, line() adds a
// goods line, model() and color() hang variant rows under it, and a server procedure such as the
// one in note() then issues the whole from the header's id. Each level needs the id returned by
// the level above, so the calls cannot be reordered.
class TstAccountantMonth : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    // Filled in by aMonth from the codes the server hands out, so the helpers take the warehouse
    // as an argument.
    QString w1, w2;                      // the two warehouses' codes

    // Valid just between initTestCase and cleanupTestCase, because w is null outside them.
    db::Connection& co() { return w->co(); }
    QVariant value(const QString& sql) { return co().ExecScalar(sql); }
    // A null result turns into an empty string, which is why aMonth tests the party accounts with
    // isEmpty().
    QString text(const QString& sql) { return value(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }

    // Returns the id of a header that has no lines yet; the date given here is the one piece of
    // header data the test sets.
    int document(const QString& date)
    {
        return value(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('%1') RETURNING Id").arg(date)).toInt();
    }
    // Quantity and price are strings placed unquoted into the SQL, so they must be plain numeric
    // literals. The four-string arg() call fills its places in one pass, so a percent sign inside
    // one value is not taken for the next placeholder. The price is left at 0 for the receipt,
    // dispatch and transfer lines.
    qint64 line(int doc, const QString& a, const QString& k, const QString& qty, const QString& price = QStringLiteral("0"))
    {
        return value(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) "
                                    "VALUES (%1, '%2', '%3', %4, %5) RETURNING RowID")
                         .arg(doc)
                         .arg(a, k, qty, price))
            .toLongLong();
    }
    // The goods code is fixed to M, the one item kept by model. The returned AutoId is what
    // color() needs as its parent row.
    qint64 model(int doc, qint64 row, const QString& a, int m, const QString& qty)
    {
        return value(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty) "
                                    "VALUES (%1, %2, '%3', 'M', '%4', %5) RETURNING AutoId")
                         .arg(doc)
                         .arg(row)
                         .arg(a)
                         .arg(m)
                         .arg(qty))
            .toLongLong();
    }
    // Model 3 is written into the SQL because it is the one with colours, so modelRow must come
    // from a model() call made with m = 3. The colour quantities under one model row are meant to
    // add up to that row's quantity, as in 2 red + 1 blue = 3.
    void color(int doc, qint64 modelRow, const QString& a, int c, const QString& qty)
    {
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty) "
                            "VALUES (%1, %2, '%3', 'M', '3', '%4', %5)")
                 .arg(doc)
                 .arg(modelRow)
                 .arg(a)
                 .arg(c)
                 .arg(qty));
    }
    // The opening balance is passed without a sign and creditor gives its side. The largest one
    // used, 1,235,000,000, still fits a 32-bit int, whose limit is 2,147,483,647.
    int party(const QString& code, const QString& name, int kind, int opening, bool creditor)
    {
        return value(QStringLiteral("SELECT dbo.New_Guy(G_Code => '%1', G_Name => '%2', G_Kind => %3, BYPrice => %4, "
                                    "BYKind => %5)")
                         .arg(code, name)
                         .arg(kind)
                         .arg(opening)
                         .arg(creditor ? QStringLiteral("true") : QStringLiteral("false")))
            .toInt();
    }
    // The kind has to be the one the party was created with, as the account is looked up by code
    // and kind together.
    QString partyAccount(const QString& code, int kind)
    {
        return text(QStringLiteral("SELECT dbo.Guy_AccCode('%1', %2)").arg(code).arg(kind));
    }
    // The caller chooses the number, and the later steps count on it: the correction names receipt
    // 1 and the cancellation names note 2.
    int note(int number, int doc, bool dispatch, const QString& acc)
    {
        return value(QStringLiteral("SELECT return_value FROM dbo.Sodore_GhabzKala(%1, %2, '%3', Ghabz_Type => %4)")
                         .arg(number)
                         .arg(doc)
                         .arg(acc, dispatch ? QStringLiteral("true") : QStringLiteral("false")))
            .toInt();
    }
    // Compares the joined result of five check routines with an empty string, so a failure shows
    // what was reported. QCOMPARE returns from this helper alone: the test is marked as failed,
    // but aMonth goes on with its next step.
    void checksHold()
    {
        QCOMPARE(qxtest::FailedChecks([this](const QString& sql) { return text(sql); },
                                      {"_CheckStock", "_CheckNegativeStock", "_CheckVoucherBalance", "_CheckAutoArticles", "_CheckLedgerTotals"}),
                 QString());
    }

private slots:
    // Clears what the company starts with, so that the codes, numbers and totals expected later
    // depend on this test alone. The 13-character party accounts go before Has_Child is reset,
    // because the NOT EXISTS condition would otherwise still find them as children. AutoCode is
    // then pointed at the two emptied parent accounts.
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("accountantmonth"));
        EmptyStockAndVouchers(co());
        exec(QStringLiteral(
            "DELETE FROM dbo.Guy_Group_Member; DELETE FROM dbo.Guys_Acc; DELETE FROM dbo.Guys;"
            "DELETE FROM dbo.Accounting_Code WHERE length(Acc_Code) = 13 AND left(Acc_Code, 8) IN ('10020001', '30010001');"
            "UPDATE dbo.Accounting_Code SET Has_Child = false WHERE Acc_Code IN ('10020001', '30010001') "
            "  AND NOT EXISTS (SELECT 1 FROM dbo.Accounting_Code c WHERE c.P_Code = Accounting_Code.Acc_Code);"
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"
            "DELETE FROM dbo.Assets_Detail; DELETE FROM dbo.Assets_Action; DELETE FROM dbo.Asset_Acc; DELETE FROM dbo.Assets;"));
        exec(QString::fromUtf8(kGoods));
    }
    void cleanupTestCase() { w.reset(); }

    // One long test on purpose of its data: each step works on the stock, document numbers and
    // vouchers left by the steps before it. Inserting, removing or moving a step changes the
    // numbers and the closing figures expected further down.
    void aMonth()
    {
        // Parties: a buyer owing 20,000,000, a seller owed 1,235,000,000, a colleague; the
        // opening voucher is made by the first of them.
        QCOMPARE(party(QStringLiteral("101"), QStringLiteral("فروشگاه البرز"), 0, 20000000, false), 1);
        QCOMPARE(party(QStringLiteral("102"), QStringLiteral("بازرگاني پارس"), 1, 1235000000, true), 1);
        QCOMPARE(party(QStringLiteral("103"), QStringLiteral("همکار تهران"), 2, 0, false), 1);
        // An empty account would otherwise be passed on into the receipt and the dispatch note, so
        // it is caught here.
        const QString buyer = partyAccount(QStringLiteral("101"), 0), seller = partyAccount(QStringLiteral("102"), 1);
        QVERIFY(!buyer.isEmpty() && !seller.isEmpty());

        // Two warehouses, stock controlled in both, every goods item kept in each.
        w1 = text(QStringLiteral("SELECT A_Code FROM dbo.Create_Anbar('انبار مرکزی', NULL, true)"));
        w2 = text(QStringLiteral("SELECT A_Code FROM dbo.Create_Anbar('انبار شعبه', NULL, true)"));
        // The closing stock strings have 100 and 101 written into them, so the codes are pinned
        // here; creating the warehouses in the other order would swap them.
        QCOMPARE(QStringList({w1, w2}), QStringList({QStringLiteral("100"), QStringLiteral("101")}));
        for (const QString& a : {w1, w2})
            for (const char* k : {"P", "Q", "M", "E", "S"})
                QCOMPARE(value(QStringLiteral("SELECT dbo.AssignKalaToAnbar('%1', '%2')").arg(a, QString::fromLatin1(k))).toInt(), 1);
        // Crosses both warehouses with the variants: 2 x 2 = 4 model rows, and 2 x 2 = 4 colour
        // rows, all for model 3. The numbered places %1 and %2 each occur twice and arg() fills
        // both occurrences.
        exec(QStringLiteral("INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code) SELECT a, 'M', m "
                            "FROM unnest(ARRAY['%1', '%2']) a, unnest(ARRAY[1, 3]) m;"
                            "INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code) SELECT a, 'M', 3, c "
                            "FROM unnest(ARRAY['%1', '%2']) a, unnest(ARRAY[1, 2]) c")
                 .arg(w1, w2));

        // Opening stock on the year's first day, in the central warehouse.
        auto open = [&](const std::function<void(int)>& lines) {
            const int doc = document(QStringLiteral("2024-03-20"));
            lines(doc);
            // Each call posts its own temporary document, yet the list of issued documents below
            // expects a single 21:-1, so the four openings have to end up in one warehouse
            // document.
            return value(QStringLiteral("SELECT dbo.Sodore_BY_Mojodi(%1, true)").arg(doc)).toInt();
        };
        // 100 x 1,000 = 100,000. With the fabric's 10,000, the batches' 3,000 and the serials'
        // 21,000 this makes the 134,000 of stock in the opening voucher.
        QCOMPARE(open([&](int d) { line(d, w1, QStringLiteral("P"), QStringLiteral("100"), QStringLiteral("1000")); }), 1);
        QCOMPARE(open([&](int d) {
                     // The variant rows split the line's 5 pieces: 2 of model 1, which has no
                     // colours and so gets no colour rows, and 3 of model 3, split again into 2
                     // red and 1 blue.
                     const qint64 r = line(d, w1, QStringLiteral("M"), QStringLiteral("5"), QStringLiteral("2000"));
                     model(d, r, w1, 1, QStringLiteral("2"));
                     const qint64 m3 = model(d, r, w1, 3, QStringLiteral("3"));
                     color(d, m3, w1, 1, QStringLiteral("2"));
                     color(d, m3, w1, 2, QStringLiteral("1"));
                 }),
                 1);
        QCOMPARE(open([&](int d) {
                     // The two batches, 4 and 2, add up to the line's 6.
                     const qint64 r = line(d, w1, QStringLiteral("E"), QStringLiteral("6"), QStringLiteral("500"));
                     for (const auto& [no, q] : {std::pair{"B1", "4"}, {"B2", "2"}})
                         exec(QStringLiteral("INSERT INTO dbo.Tmp_Exp (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, BatchNo, "
                                             "Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate, Qty) VALUES (%1, %2, '%3', 'E', '%4', "
                                             "'2024-01-01', '1402/10/11', '2026-01-01', '1404/10/11', %5)")
                                  .arg(d)
                                  .arg(r)
                                  .arg(w1, QString::fromLatin1(no), QString::fromLatin1(q)));
                 }),
                 1);
        QCOMPARE(open([&](int d) {
                     // Serials carry no quantity: one row stands for one piece, so a line of 3
                     // needs three rows.
                     const qint64 r = line(d, w1, QStringLiteral("S"), QStringLiteral("3"), QStringLiteral("7000"));
                     for (const char* s : {"S-1", "S-2", "S-3"})
                         exec(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu) "
                                             "VALUES (%1, %2, '%3', 'S', '%4')")
                                  .arg(d)
                                  .arg(r)
                                  .arg(w1, QString::fromLatin1(s)));
                 }),
                 1);
        checksHold();

        // A receipt of 50 cartons from the seller (number 1), a dispatch note of one red
        // chequered fabric and serial S-1 to the buyer (number 2).
        int doc = document(QStringLiteral("2024-04-01"));
        // Brings the cartons in the central warehouse from 100 to 150.
        line(doc, w1, QStringLiteral("P"), QStringLiteral("50"));
        QCOMPARE(note(1, doc, false, seller), 1);
        doc = document(QStringLiteral("2024-04-02"));
        qint64 row = line(doc, w1, QStringLiteral("M"), QStringLiteral("1"));
        // The inner model() call runs first, since its row id is the parent of the colour row.
        // Line, model and colour all say 1, leaving red at 2 - 1 = 1 until the note is cancelled.
        color(doc, model(doc, row, w1, 3, QStringLiteral("1")), w1, 1, QStringLiteral("1"));
        row = line(doc, w1, QStringLiteral("S"), QStringLiteral("1"));
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu) "
                            "VALUES (%1, %2, '%3', 'S', 'S-1')").arg(doc).arg(row).arg(w1));
        QCOMPARE(note(2, doc, true, buyer), 1);
        checksHold();

        // A transfer of 30 cartons to the branch: dispatch 3, receipt 4.
        doc = document(QStringLiteral("2024-04-05"));
        line(doc, w1, QStringLiteral("P"), QStringLiteral("30"));
        // One temporary document yields both notes. The central warehouse falls from 150 to 120
        // cartons and the branch gets 30.
        QCOMPARE(value(QStringLiteral("SELECT dbo.Sodore_TransKala(3, 4, '%1', '%2', %3)").arg(w1, w2).arg(doc)).toInt(), 1);
        // A conversion of 2 cartons into 20 packs: its dispatch and receipt take 5 and 6.
        const int h = document(QStringLiteral("2024-04-08")), r = document(QStringLiteral("2024-04-08"));
        // The conversion takes two temporary documents, one for what is used up and one for what
        // is made. The packs' 20 x 100 = 2,000 equals the 2 cartons at their opening price of
        // 1,000; the price of 1 given here for the cartons does not appear in the closing values.
        line(h, w1, QStringLiteral("P"), QStringLiteral("2"), QStringLiteral("1"));
        line(r, w1, QStringLiteral("Q"), QStringLiteral("20"), QStringLiteral("100"));
        // The note numbers go in as 0 and the procedure picks them itself, which the next check
        // confirms as 5 and 6.
        QCOMPARE(Call(co(), QStringLiteral("Sabte_TabdilKala;1"),
                      {{"Sg_NuManf_H", 0}, {"Sg_NuManf_R", 0}, {"Sg_NuSanad", 0}, {"TmpId_Manf_H", h}, {"TmpId_Manf_R", r},
                       {"Sg_Nu_ManF", 0}, {"Manf_Kind", "Tb"}, {"Manf_ShDate", "1403/01/20"}, {"Order_Note", "کارتن به بسته"}})
                     .toInt(),
                 1);
        // Kind and number of each document so far, in number order: the opening stock at -1,
        // receipt 1, dispatch 2, the transfer pair 3 and 4, the conversion pair 5 and 6. It also
        // shows that no step issued an extra document.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(GH_Kind || ':' || NuGhabz, ' ' ORDER BY NuGhabz) FROM dbo.H_Ghabz")),
                 QStringLiteral("21:-1 8:1 7:2 9:3 9:4 31:5 32:6"));
        checksHold();

        // A manual voucher: the owner puts 5,000,000 of cash in; finalised.
        const int manual = value(QStringLiteral("SELECT dbo.New_Heads(0, '2024-04-10')")).toInt();
        QVERIFY(manual > 0);
        // A voucher has two numbers: articles are attached by A_Num, while New_Heads returns M_Num
        // and Sodore_Sanad takes it. Mixing them up would address another voucher.
        const int manualKey = value(QStringLiteral("SELECT A_Num FROM dbo.HeadS WHERE M_Num = %1").arg(manual)).toInt();
        // One article on each side for the same amount, so the voucher balances before it is
        // finalised.
        for (const auto& [acc, side] : {std::pair{kCash, 0}, {QStringLiteral("50010002"), 1}})
            QVERIFY(value(QStringLiteral("SELECT return_value FROM dbo.N_Sanad_Record(%1, '%2', %3, 5000000, 'آورده نقدی')")
                              .arg(manualKey)
                              .arg(acc)
                              .arg(side))
                        .toLongLong()
                    > 0);
        QCOMPARE(value(QStringLiteral("SELECT Mes FROM dbo.Sodore_Sanad(%1)").arg(manual)).toInt(), 1);

        // A machine already owned (bought for 1,000,000, worth 800,000), depreciated on the 20th.
        QCOMPARE(Call(co(), QStringLiteral("New_Asset;1"),
                      {{"A_Code", "50000"}, {"A_Name", "دستگاه بسته بندی"}, {"A_Note", QVariant()},
                       {"A_KH_date", QDate(2023, 3, 21)}, {"A_Sabte_date", QDate(2024, 3, 20)}, {"A_PriceKH", 1000000},
                       {"A_Arzesh_Now", 800000}, {"A_Ravesh_Estehlak", false}, {"A_Kind", false}, {"A_Darsad", QVariant()},
                       {"A_Arzesh_Esghat", 0}, {"A_Modat_Karkerd", 4}, {"A_BeginWork_Date", QDate(2024, 3, 20)},
                       {"Acc_Code_Taraf_Arzesh", QVariant()}, {"A_Teded", 1}, {"A_visibility", true}, {"Sg_NuSanad", 0}})
                     .toInt(),
                 1);
        // Takes the number following the manual voucher, so this step has to come after it. The
        // returned key is handed to the depreciation procedure, which writes into this voucher,
        // and both use the same date.
        const int depreciation = Voucher(co(), manual + 1, QStringLiteral("2024-04-20"));
        QVERIFY(Call(co(), QStringLiteral("Sabte_Assets_Estehlak;1"),
                     {{"S_A_Num", depreciation}, {"Act_Code", QVariant()}, {"Assets_Code", "50000"},
                      {"DateOfCalc", QDate(2024, 4, 20)}})
                    .toInt()
                > 0);
        checksHold();

        // The receipt corrected to 40 cartons; the dispatch note cancelled (its colour and
        // serial come back).
        const int view = value(QStringLiteral("SELECT dbo.Create_View_Resid_Kala(1)")).toInt();
        QVERIFY(view > 0);
        // The filter is the document alone, which is enough because receipt 1 has a single line.
        // Going from 50 to 40 takes the central cartons from 118 to 108.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 40 WHERE Id = %1").arg(view));
        QVERIFY(value(QStringLiteral("SELECT dbo.Correction_ResidAnbar(%1, 1, '%2')").arg(view).arg(seller)).toInt() > 0);
        QCOMPARE(value(QStringLiteral("SELECT dbo.Del_HavalehAnbar(2)")).toInt(), 1);

        // The opening voucher finalised.
        const int opening = value(QStringLiteral("SELECT M_Num FROM dbo.HeadS WHERE A_Num = -1")).toInt();
        QCOMPARE(value(QStringLiteral("SELECT Mes FROM dbo.Sodore_Sanad(%1)").arg(opening)).toInt(), 1);

        // The books: every check empty, every voucher balanced, no number twice.
        checksHold();
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.HeadS WHERE T_BEDEH <> T_BESTAN")).toInt(), 0);
        // The difference is 0 when the numbers are all distinct; a document with a null number
        // would also show up, as count(DISTINCT) skips nulls.
        QCOMPARE(value(QStringLiteral("SELECT count(*) - count(DISTINCT NuGhabz) FROM dbo.H_Ghabz")).toInt(), 0);
        // Central cartons: 100 + 50 - 30 - 2 - 10 = 108. The fabric is 5 - 1 + 1 = 5 and the
        // serial goods 3 - 1 + 1 = 3 after the cancellation. Goods assigned to a warehouse but
        // without stock there are filtered out, and trim_scale drops trailing zeros so that the
        // text compares exactly.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(A_Code || ':' || K_Code || '=' || trim_scale(Mojodi)::text, ' ' "
                                     "ORDER BY A_Code, K_Code) FROM dbo.Inventory WHERE Mojodi <> 0")),
                 QStringLiteral("100:E=6 100:M=5 100:P=108 100:Q=20 100:S=3 101:P=30"));
        // Red is 2 - 1 + 1 = 2 and blue was never moved, so both are back at their opening
        // figures.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(A_Code || ':' || M_Code || '/' || C_Code || '=' || trim_scale(Mojodi)::text, "
                                     "' ' ORDER BY A_Code, M_Code, C_Code) FROM dbo.Color_Model_Inventory WHERE Mojodi <> 0")),
                 QStringLiteral("100:3/1=2 100:3/2=1"));
        // S-1 left with dispatch note 2 and is listed again because the note was cancelled.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(SerialNu, ' ' ORDER BY SerialNu) FROM dbo.S_Inventory WHERE Mojodi = 1")),
                 QStringLiteral("S-1 S-2 S-3"));
        // Values: the cartons' opening 100 at 1,000 less the two converted (2,000), the packs
        // their 2,000; the opening voucher holds the parties (20,000,000 and 1,235,000,000), the
        // stock (134,000) and the asset (1,000,000).
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || '=' || trim_scale(round(v.K_Arzesh, 0))::text, ' ' ORDER BY K_Code) "
                                     "FROM (VALUES ('P', 98), ('Q', 20), ('M', 5), ('E', 6), ('S', 3)) g(K_Code, q), "
                                     "LATERAL dbo.usp_SK_Arzesh(g.K_Code, g.q, '2024-04-30') v")),
                 QStringLiteral("E=3000 M=10000 P=98000 Q=2000 S=21000"));
        // 20,000,000 + 1,235,000,000 + 134,000 + 1,000,000 = 1,256,134,000. The amounts add up
        // instead of offsetting each other, although the seller's balance lies on the other side,
        // and the same total must stand on both sides.
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(T_BEDEH)::text || '/' || trim_scale(T_BESTAN)::text FROM dbo.HeadS "
                                     "WHERE A_Num = -1")),
                 QStringLiteral("1256134000/1256134000"));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output is included below, after the
// definition it refers to.
QX_TEST_CLASS(TstAccountantMonth)
#include "tst_accountant_month.moc"
