// Consumption, waste and shortage documents on the server: the issue of a document of two
// warehouses with a chosen account and a cost centre (its dispatch note, its frozen unit
// costs, its voucher), the number series over the three kinds, every refusal leaving
// nothing written, the server's own right check, the copy and the correction (the
// shortage with its list, the link and voucher kept, a final voucher refused), the date
// change and the void. The stock checks stay empty after every change.

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "tests/support/TestMain.h"
#include "warehouse/tests/StockTests.h"

#include <QTest>

// Drives the server's issue, correction, date change and void functions with SQL and compares the
// table rows they leave with exact text. One company database is filled once with a purchase of P
// and Q, and the tests share it, so init() voids what the test before left and the stock starts
// from the same figures. A test builds a temporary document with temporary(), hands its id to
// issue(), then reads headers, lines, stock and voucher articles back through rows(), ordered()
// and written(). Many queries have no WHERE on the document, which holds only while H_FZ has just
// the test's own rows.
class TstFzProcs : public stocktests::StockTest {
    Q_OBJECT

    // The default expense account of consumption, the contra, and another expense account.
    static constexpr const char* kDefault = "80020006";
    static constexpr const char* kContra = "70010016";
    // Waste documents also fall back to this code when no account is given, as the end of
    // issueTwoWarehouses() checks.
    static constexpr const char* kChosen = "80020005";

    // The rows as rows() gives them, in the order given.
    QString ordered(const QString& fields, const QString& from, const QString& order)
    {
        // concat_ws leaves NULL fields out together with their colon, so callers wrap a nullable
        // column in coalesce(x, '-') to keep the positions. string_agg over no rows is NULL, which
        // the outer coalesce turns into an empty string. The table text ends the statement, so it
        // may carry its own JOIN and WHERE.
        return text(QStringLiteral("SELECT coalesce(string_agg(concat_ws(':', %1), ' | ' ORDER BY %3), '') FROM %2")
                        .arg(fields, from, order));
    }

    // Each check function returns one row for each finding, so an empty string means that stock
    // and moves agree. A failing QCOMPARE returns from this helper only: the test is marked
    // failed, but the caller's next lines still run.
    void checkStock()
    {
        QCOMPARE(rows(QStringLiteral("Check_Name, A_Code, K_Code"), QStringLiteral("dbo._CheckStock()")), QString());
        QCOMPARE(rows(QStringLiteral("Check_Name, A_Code, K_Code"), QStringLiteral("dbo._CheckNegativeStock()")), QString());
    }

    // A temporary document of the lines ("101:P:3"), dated.
    int temporary(const QStringList& lines, const QString& date = QStringLiteral("2024-05-01"))
    {
        // Functions in pg_temp belong to the database session that created them, so this has to
        // run on the same connection as the setup.
        const int t = number(QStringLiteral("SELECT pg_temp.tmp('%1')").arg(date));
        // Both texts are looked for later: the note on the issued header and the name as
        // SenderName of the dispatch note. The note also lets init() find and delete temporary
        // documents that a refusal left behind.
        exec(QStringLiteral("UPDATE dbo.TmpHFactor SET Note = 'یادداشت', Trans_Name = 'علی' WHERE Id = %1").arg(t));
        for (const QString& l : lines) {
            // "101:P:3" gives warehouse 101, goods P and quantity 3; the quantity goes into the
            // SQL unquoted, as a number.
            const QStringList p = l.split(u':');
            exec(QStringLiteral("SELECT pg_temp.tline(%1, '%2', '%3', %4, 1)").arg(t).arg(p[0], p[1], p[2]));
        }
        return t;
    }

    // Issues a consumption document; "return_value:NuGhabz".
    QString issue(int tmp, int nu, const QString& acc = QStringLiteral("NULL"), const QString& centre = QStringLiteral("NULL"),
                  int sanad = 0, int kind = 1)
    {
        // Indexed by Fz_Kind, 1 to 3; the empty first entry keeps the index equal to the kind, so
        // 0 is not a valid argument.
        static const char* const procs[] = {"", "Sodore_Fz_Masraf", "Sodore_Fz_Zayeat", "Sodore_Fz_Mafghod"};
        // The account and the centre are pasted in as SQL, so callers pass NULL or a literal with
        // its own quotes, such as '11'. Callers that need only the result code take the part
        // before the first colon.
        return text(QStringLiteral("SELECT concat_ws(':', return_value, NuGhabz) FROM dbo.%1(%2, %3, %4, %5, %6)")
                        .arg(QString::fromLatin1(procs[kind]), acc, centre)
                        .arg(tmp)
                        .arg(nu)
                        .arg(sanad));
    }

    // Counts headers, lines, dispatch notes, voucher articles and links, in that order. A document
    // of three lines with a debit and a credit reads 1/3/1/2/1, and 0/0/0/0/0 means that no
    // document is left.
    QString written()
    {
        return text(QStringLiteral("SELECT concat_ws('/', (SELECT count(*) FROM dbo.H_FZ), (SELECT count(*) FROM dbo.D_FZ), "
                                   "(SELECT count(*) FROM dbo.H_Ghabz WHERE GH_Kind = 41), (SELECT count(*) FROM dbo.Sanad), "
                                   "(SELECT count(*) FROM dbo.LinkNumber))"));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("fzprocs"));
        // Has to come before the first temporary() call below.
        exec(QString::fromUtf8(stocktests::kTemporaryDocument));
        // P in both warehouses at 1000 and 1300 (average 1150), Q in 101 only at 500; R
        // uncontrolled and without value.
        exec(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار اصلی', true), ('102', 'انبار دوم', true);
            INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind) VALUES
                ('P', 'پیچ', true, 'I'), ('Q', 'مهره', true, 'I'), ('R', 'واشر', false, 'I');
            INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('103', 'انبار آزاد', false);
            INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'P'), ('102', 'P'), ('101', 'Q'), ('102', 'Q'), ('103', 'R');
            INSERT INTO dbo.ExpenseCenter (ExC_Code, ExC_Name) VALUES ('11', 'تولید');)"));
        // The purchase date matters: it lies before the default 2024-05-01, so issues find stock,
        // and after 2024-03-01, the date to which dateChange() tries in vain to move a document.
        const int t = temporary({QStringLiteral("101:P:10"), QStringLiteral("102:P:10"), QStringLiteral("101:Q:4")},
                                QStringLiteral("2024-04-01"));
        // Q is tested first because it also lies in warehouse 101 and would otherwise get 1000
        // instead of 500.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET Price = CASE WHEN K_Code = 'Q' THEN 500 WHEN A_Code = '101' THEN 1000 "
                            "ELSE 1300 END WHERE Id = %1")
                 .arg(t));
        // Every refusal in the list is mapped to -1, so whichever one occurs, the result is not
        // above 0 and the setup stops here.
        QVERIFY(number(QStringLiteral("SELECT dbo._StockIssue(%1, 0::smallint, 5::smallint, 500, 'V', 'KH', '%2'::jsonb)")
                           .arg(t)
                           .arg(QStringLiteral(R"({"count_M":-1,"count_C":-1,"count_E":-1,"count_S":-1,"serial_known":-1,
                                "serial_out":-1,"short_K":-1,"short_M":-1,"short_C":-1,"short_E":-1,"short_S":-1,
                                "no_inventory":-1})")))
                > 0);
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        // The order counts: Del_F_Fz answers -2 while a voucher is final, so the flag is cleared
        // before the documents are voided. The last statement removes correction copies, which
        // carry NuFactor, and temporary() documents, which carry a note. QtTest calls this before
        // each data row too, so number 7 is free again for every row of refusals().
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false; SELECT dbo.Del_F_Fz(NuFZ, Fz_Kind) FROM dbo.H_FZ; "
                            "DELETE FROM dbo.TmpHFactor WHERE NuFactor IS NOT NULL OR Note IS NOT NULL"));
    }

    // Two lines in two warehouses, another account and a cost centre: the dispatch note moves
    // the stock, the lines hold the engine's cost, the voucher debits the chosen account with
    // the centre against the contra; a waste document takes the number after it.
    void issueTwoWarehouses()
    {
        // Read before the issue, which uses this number up.
        const int next = number(QStringLiteral("SELECT dbo._NextGhabzNumber()"));
        const int t = temporary({QStringLiteral("101:P:3"), QStringLiteral("102:P:2")});
        const QString got = issue(t, 5, QStringLiteral("'%1'").arg(QLatin1String(kChosen)), QStringLiteral("'11'"));
        // The header points to the voucher by A_Num, while the issue returns its M_Num, hence the
        // join.
        const QString voucher = text(QStringLiteral("SELECT v.M_Num FROM dbo.H_FZ h JOIN dbo.HeadS v ON v.A_Num = h.S_A_Num"));
        QCOMPARE(got, QStringLiteral("%1:%2").arg(voucher).arg(next));
        QVERIFY(voucher.toInt() > 0);
        // A successful issue consumes the temporary document; a refused one leaves it, as
        // refusals() checks.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(t)), 0);
        // The value of 5 pieces divided by 5: (10 × 1000 + 10 × 1300) / 20 = 1150. The average
        // spans both warehouses, so the lines of 101 and 102 get the same unit cost although they
        // were bought at different prices.
        const QString unit = text(QStringLiteral("SELECT round(dbo.usp_SK_Arzesh('P', 5, '2024-05-01') / 5, 0)::numeric(19,4)::text"));
        QCOMPARE(unit, QStringLiteral("1150.0000"));
        QCOMPARE(ordered(QStringLiteral("A_Code, K_Code, K_Qty1, Price_Vahed, Sum_Price"), QStringLiteral("dbo.D_FZ"), QStringLiteral("RowID")),
                 QStringLiteral("101:P:3.0000:1150.0000:3450.0000 | 102:P:2.0000:1150.0000:2300.0000"));
        QCOMPARE(rows(QStringLiteral("NuFZ, Fz_Kind, Nu_Havaleh, Acc_Hazineh, ExC_Code, SumPrice, Note"), QStringLiteral("dbo.H_FZ")),
                 QStringLiteral("5:1:%1:%2:11:5750.0000:یادداشت").arg(next).arg(QLatin1String(kChosen)));
        // One dispatch note covers both warehouses; the filter on 101 leaves one of its two moves
        // to compare.
        QCOMPARE(rows(QStringLiteral("g.Type_ghabz, g.SenderName, m.Move_Kind, m.Doc_Kind, m.Doc_No, m.Pool"),
                      QStringLiteral("dbo.H_Ghabz g JOIN dbo.Stock_Move m USING (Id_Ghabz) WHERE g.GH_Kind = 41 AND m.A_Code = '101'")),
                 QStringLiteral("1:علی:FZ1:FZ:5:V"));
        // Ten pieces were bought into each warehouse: 10 - 3 = 7 and 10 - 2 = 8.
        QCOMPARE(ordered(QStringLiteral("A_Code, Mojodi"), QStringLiteral("dbo.Inventory WHERE K_Code = 'P'"), QStringLiteral("A_Code")),
                 QStringLiteral("101:7.0000 | 102:8.0000"));
        // Sorting by the debit puts the expense article before the contra. Only the expense
        // article holds the centre. 3 × 1150 + 2 × 1150 = 5750 on both sides.
        QCOMPARE(ordered(QStringLiteral("s.Acc_Code, s.Bedeh, s.Bestan, coalesce(s.ExpenseCenter, '-')"), QStringLiteral("dbo.Sanad s JOIN dbo.H_FZ h ON h.IdLinkNumber = s.Act_Code"), QStringLiteral("s.Bedeh DESC")),
                 QStringLiteral("%1:5750.0000:0.0000:11 | %2:0.0000:5750.0000:-").arg(QLatin1String(kChosen), QLatin1String(kContra)));
        QCOMPARE(text(QStringLiteral("SELECT l.DocKind FROM dbo.LinkNumber l JOIN dbo.H_FZ h ON h.IdLinkNumber = l.LinkId")),
                 QStringLiteral("FZ"));
        checkStock();
        // The next number runs over the kinds; the default account when none is chosen.
        QCOMPARE(number(QStringLiteral("SELECT coalesce(max(NuFZ), 0) + 1 FROM dbo.H_FZ")), 6);
        const int waste = temporary({QStringLiteral("101:Q:1")});
        QVERIFY(issue(waste, 6, QStringLiteral("NULL"), QStringLiteral("NULL"), 0, 2).section(u':', 0, 0).toInt() > 0);
        // No account and no centre were passed, so the account is the default of the waste kind
        // and the centre stays NULL, shown as a dash.
        QCOMPARE(rows(QStringLiteral("Acc_Hazineh, coalesce(ExC_Code, '-')"), QStringLiteral("dbo.H_FZ WHERE NuFZ = 6")),
                 QStringLiteral("80020005:-"));
        checkStock();
    }

    // Each refusal answers its code and writes nothing; the temporary document stays.
    void refusals_data()
    {
        // "before" is empty, one of the words "taken" and "final", or an UPDATE statement to run
        // first; "nu" is the document number asked for, "sanad" the voucher number passed to the
        // issue, 0 for none.
        QTest::addColumn<QString>("lines");
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("nu");
        QTest::addColumn<int>("sanad");
        QTest::addColumn<int>("code");
        QTest::newRow("taken number") << "101:P:1" << "taken" << 7 << 0 << -1;
        QTest::newRow("no line") << "" << "" << 8 << 0 << -3;
        // The first line alone could be issued. Warehouse 102 has an inventory row for Q but no
        // pieces, and this one short line refuses the whole document.
        QTest::newRow("shortage") << "101:P:1,102:Q:1" << "" << 8 << 0 << -4;
        QTest::newRow("no expense account") << "101:P:1" << "UPDATE dbo.AutoHesab SET Acc_KMasraf_Hazineh = NULL" << 8 << 0 << -5;
        QTest::newRow("no contra") << "101:P:1" << "UPDATE dbo.AutoHesab SET Acc_Hesabe_Masraf = NULL" << 8 << 0 << -11;
        // Neither warehouse 103 nor R has stock control, so the line is not refused as a shortage
        // and gets as far as the valuation, where R has no cost.
        QTest::newRow("no value") << "103:R:1" << "" << 8 << 0 << -12;
        QTest::newRow("no such voucher") << "101:P:1" << "" << 8 << 9999 << -17;
        QTest::newRow("final voucher") << "101:P:1" << "final" << 8 << 1 << -17;
        QTest::newRow("number not above 0") << "101:P:1" << "" << 0 << 0 << -10;
    }
    void refusals()
    {
        QFETCH(QString, lines);
        QFETCH(QString, before);
        QFETCH(int, nu);
        QFETCH(int, sanad);
        QFETCH(int, code);
        // Both cases first issue document 7. The "taken" row then asks for 7 again, while the
        // "final" row asks for 8, so that its number is not the reason for the refusal.
        if (before == u"taken" || before == u"final")
            QVERIFY(issue(temporary({QStringLiteral("101:P:1")}), 7).section(u':', 0, 0).toInt() > 0);
        // The flag can be set only after the issue above has made a voucher. An UPDATE of the
        // account settings runs in a transaction left open, so that the ROLLBACK at the end
        // restores them for the other tests.
        if (before == u"final")
            exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true"));
        else if (before.startsWith(u"UPDATE"))
            exec(QStringLiteral("BEGIN; ") + before);
        const int t = temporary(lines.split(u',', Qt::SkipEmptyParts));
        // Counted after the preparation, so the document issued there is part of the expected
        // figures.
        const QString was = written();
        // A refusal is a returned code and not an SQL error, so an open transaction stays usable
        // for the reads that follow.
        QCOMPARE(issue(t, nu, QStringLiteral("NULL"), QStringLiteral("NULL"), sanad).section(u':', 0, 0), QString::number(code));
        QCOMPARE(written(), was);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(t)), 1);
        if (before.startsWith(u"UPDATE"))
            exec(QStringLiteral("ROLLBACK"));
        checkStock();
    }

    // The server refuses a user without the kind's right, whatever the screen did.
    void rightOnTheServer()
    {
        const int t = temporary({QStringLiteral("101:P:1")});
        // A second session with its own rights; the temporary document was made by the main
        // session and is only named by its id.
        auto clerk = w->UserSession(QStringLiteral("5701"), {QStringLiteral("110901")});
        QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("SELECT * FROM dbo.Sodore_Fz_Masraf(NULL, NULL, %1, 9, 0)").arg(t)),
                 QStringLiteral("42501"));
        // H_FZ is empty here, so the update touches no row and raises nothing. The same statement
        // is refused further down, once a document exists.
        QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("UPDATE dbo.H_FZ SET Note = 'x'")), QString());
        QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("INSERT INTO dbo.D_FZ (RowID, Id_FZ, A_Code, K_Code, K_Qty1, "
                                                           "Price_Vahed, Sum_Price) VALUES (1, 1, '101', 'P', 1, 1, 1)")),
                 QStringLiteral("42501"));
        clerk.reset();
        QCOMPARE(written(), QStringLiteral("0/0/0/0/0"));
        // The refused call left the temporary document in place, so the main session can issue the
        // very same one.
        QVERIFY(issue(t, 9).section(u':', 0, 0).toInt() > 0);
        clerk = w->UserSession(QStringLiteral("5702"), {QStringLiteral("110901")});
        QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("UPDATE dbo.H_FZ SET Note = 'x'")), QStringLiteral("42501"));
        clerk.reset();
        QCOMPARE(text(QStringLiteral("SELECT Note FROM dbo.H_FZ")), QStringLiteral("یادداشت"));
    }

    // The copy, a correction that would take stock below zero, a valid one keeping link and
    // voucher, and a final voucher refusing correction and void.
    void correction()
    {
        QVERIFY(issue(temporary({QStringLiteral("101:P:3"), QStringLiteral("102:P:2")}), 10).section(u':', 0, 0).toInt() > 0);
        const QString link = text(QStringLiteral("SELECT IdLinkNumber FROM dbo.H_FZ"));
        const QString voucher = text(QStringLiteral("SELECT S_A_Num FROM dbo.H_FZ"));
        // The number alone does not find a document: 10 is of kind 1, so asking for kind 2 gives
        // -1.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Create_View_FZ(10, 2)")), -1);
        const int c = number(QStringLiteral("SELECT dbo.Create_View_FZ(10, 1)"));
        QVERIFY(c > 0);
        QCOMPARE(ordered(QStringLiteral("A_Code, K_Qty1, Price"), QStringLiteral("dbo.TmpDFactor WHERE Id = %1").arg(c), QStringLiteral("RowID")),
                 QStringLiteral("101:3.0000:1150.0000 | 102:2.0000:1150.0000"));
        // NuFactor ties the copy to document 10.
        QCOMPARE(rows(QStringLiteral("Note, Trans_Name, NuFactor"), QStringLiteral("dbo.TmpHFactor WHERE Id = %1").arg(c)),
                 QStringLiteral("یادداشت:علی:10"));
        // Warehouse 101 holds 7 after the issue and the correction gives back the old 3, so up to
        // 10 can be taken; 11 is one too many.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 11 WHERE Id = %1 AND A_Code = '101'").arg(c));
        const QString was = ordered(QStringLiteral("RowID, K_Qty1"), QStringLiteral("dbo.D_FZ"), QStringLiteral("RowID"));
        // For a correction -12 means a shortage, while the issue functions use -4 for that and -12
        // for goods without value.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Correction_F_FZ(%1, 10, 0, 0, NULL, NULL, 1)").arg(c)), -12);
        // The shortage list for the same copy: short by 1, with 11 on the new document and 3 on
        // the old one.
        QCOMPARE(rows(QStringLiteral("A_Code, K_Code, Kasry, New_Factor, Del_Factor"), QStringLiteral("dbo.LessK_OC_FZ(%1, 10)").arg(c)),
                 QStringLiteral("101:P:1.0000:11.0000:3.0000"));
        QCOMPARE(ordered(QStringLiteral("RowID, K_Qty1"), QStringLiteral("dbo.D_FZ"), QStringLiteral("RowID")), was);
        // 9 is within the 10 available, and the added line takes 2 of the 4 pieces of Q.
        exec(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 9 WHERE Id = %1 AND A_Code = '101'; "
                            "SELECT pg_temp.tline(%1, '101', 'Q', 2, 1)")
                 .arg(c));
        const QString m = text(QStringLiteral("SELECT M_Num FROM dbo.HeadS WHERE A_Num = %1").arg(voucher));
        // On success the correction returns the voucher's M_Num, which has to be the number it had
        // before.
        QCOMPARE(text(QStringLiteral("SELECT dbo.Correction_F_FZ(%1, 10, 0, 0, '%2', '11', 1)").arg(c).arg(QLatin1String(kChosen))), m);
        // 9 × 1150 + 2 × 1150 + 2 × 500 = 13650. The account and the centre, not given at the
        // issue, are now those passed to the correction.
        QCOMPARE(rows(QStringLiteral("IdLinkNumber, S_A_Num, Acc_Hazineh, ExC_Code, SumPrice"), QStringLiteral("dbo.H_FZ")),
                 QStringLiteral("%1:%2:%3:11:13650.0000").arg(link, voucher, QLatin1String(kChosen)));
        QCOMPARE(ordered(QStringLiteral("A_Code, K_Code, K_Qty1, Price_Vahed"), QStringLiteral("dbo.D_FZ"), QStringLiteral("RowID")),
                 QStringLiteral("101:P:9.0000:1150.0000 | 102:P:2.0000:1150.0000 | 101:Q:2.0000:500.0000"));
        QCOMPARE(ordered(QStringLiteral("s.Acc_Code, s.Bedeh, s.Bestan"), QStringLiteral("dbo.Sanad s WHERE s.Act_Code = %1").arg(link), QStringLiteral("s.Bedeh DESC")),
                 QStringLiteral("%1:13650.0000:0.0000 | %2:0.0000:13650.0000").arg(QLatin1String(kChosen), QLatin1String(kContra)));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(c)), 0);
        checkStock();
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true"));
        const int again = number(QStringLiteral("SELECT dbo.Create_View_FZ(10, 1)"));
        // -2 stands for a final voucher, in the correction as in the void below.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Correction_F_FZ(%1, 10, 0, 0, NULL, NULL, 1)").arg(again)), -2);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_F_Fz(10, 1)")), -2);
        QCOMPARE(written(), QStringLiteral("1/3/1/2/1"));
    }

    // The date change: refused where stock would go below zero (before the purchase),
    // done elsewhere with the prices and the voucher kept.
    void dateChange()
    {
        QVERIFY(issue(temporary({QStringLiteral("101:P:3")}), 11).section(u':', 0, 0).toInt() > 0);
        const QString voucherDate = text(QStringLiteral("SELECT v.User_Date FROM dbo.HeadS v JOIN dbo.H_FZ h ON v.A_Num = h.S_A_Num"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Change_FZ_Date(11, 2, '2024-06-01')")), -1);
        // The purchase is dated 2024-04-01, so on 2024-03-01 there is nothing to take the 3 pieces
        // from.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Change_FZ_Date(11, 1, '2024-03-01')")), -12);
        // 1403/02/12 is 2024-05-01 in the Persian calendar: the refused change left the date
        // alone.
        QCOMPARE(text(QStringLiteral("SELECT FZ_ShDate FROM dbo.H_FZ")), QStringLiteral("1403/02/12"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Change_FZ_Date(11, 1, '2024-06-01')")), 1);
        // The header, the dispatch note and the stock move have to change date together, while the
        // unit cost stays at 1150.
        QCOMPARE(rows(QStringLiteral("h.FZ_ShDate, g.HG_ShDate, d.Price_Vahed, m.Value_Date::date"),
                      QStringLiteral("dbo.H_FZ h JOIN dbo.H_Ghabz g USING (Id_Ghabz) JOIN dbo.D_FZ d USING (Id_FZ) "
                                     "JOIN dbo.Stock_Move m ON m.RowID = d.RowID")),
                 QStringLiteral("1403/03/12:1403/03/12:1150.0000:2024-06-01"));
        QCOMPARE(text(QStringLiteral("SELECT v.User_Date FROM dbo.HeadS v JOIN dbo.H_FZ h ON v.A_Num = h.S_A_Num")), voucherDate);
        checkStock();
    }

    // A void takes the document, its dispatch note, its articles and its link away.
    void voiding()
    {
        QVERIFY(issue(temporary({QStringLiteral("101:P:3")}), 12, QStringLiteral("NULL"), QStringLiteral("NULL"), 0, 3).section(u':', 0, 0).toInt() > 0);
        // Issued as kind 3, so a void that names kind 1 finds nothing and the document stays for
        // the next call.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_F_Fz(12, 1)")), -1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_F_Fz(12, 3)")), 1);
        QCOMPARE(written(), QStringLiteral("0/0/0/0/0"));
        // The 3 pieces are back, so warehouse 101 holds the 10 purchased again.
        QCOMPARE(ordered(QStringLiteral("A_Code, Mojodi"), QStringLiteral("dbo.Inventory WHERE K_Code = 'P'"), QStringLiteral("A_Code")),
                 QStringLiteral("101:10.0000 | 102:10.0000"));
        checkStock();
    }
};

// A Q_OBJECT class defined in a .cpp file needs its moc output included after the class.
QX_TEST_CLASS(TstFzProcs)
#include "tst_fz_procs.moc"
