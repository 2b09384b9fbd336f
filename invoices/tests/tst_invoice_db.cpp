// The invoices' database objects: the additions and deductions in the temporary header's
// totals, the shipment parts attached to their line and gone with it, the visitor's
// commission row, the temporary invoice kept as a draft (every refusal, the number, what
// is copied, the temporary document consumed), the rights a user's login needs for each
// write, the temporary rows' commit, the party's other-side accounts and the sales and
// purchase reports.

#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QRegularExpression>
#include <QTest>

namespace {

// Party 1201 has an account under both prefixes, 1010 and 2010, while 1202 has only one under
// 1010; the employee has both through Personnel_Acc. Some names are stored with leading blanks,
// which the expected texts below lack. G1 has 12 in K_NuInBox and no serials, and G2 has
// Serial_flag set. Headings 1 and 2 are inserted with explicit ids, so the setval moves the
// sequence past them; without it the next generated id could collide with a seeded one.
const char* kRows = R"(
    UPDATE dbo.AutoCode SET Acc_Bedeh = '1010', Acc_Bestan = '2010';
    INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES
        ('10100010', '   آرش'), ('20100010', '  آرش'), ('10100011', 'بهرام'), ('10100020', ' کارمند'), ('20100020', 'کارمند');
    INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('1201', 'آرش'), ('1202', 'بهرام');
    INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES
        ('1201', '10100010', '1010'), ('1201', '20100010', '2010'), ('1202', '10100011', '1010');
    INSERT INTO dbo.Personnel (P_Code, P_Name) VALUES ('100001', 'کارمند');
    INSERT INTO dbo.Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES ('100001', '1010', '10100020'),
        ('100001', '2010', '20100020');
    INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', false);
    INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_NuInBox, Model_Flag, Serial_flag, Exp_Flag, Point_Flag)
        VALUES ('G1', 'پيچ', false, 'I', 12, false, false, false, false),
               ('G2', 'گوشي', false, 'I', 0, false, true, false, false);
    INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'G1'), ('101', 'G2');
    INSERT INTO dbo.OU (OU_Id, OU_Use_Type, OU_Kind, OU_AccCode, OU_Def_Desc) VALUES
        (1, 1, true, '60100001', 'حمل'), (2, 1, false, '80100001', 'تخفيف نقدي');
    SELECT setval(pg_get_serial_sequence('dbo.OU', 'ou_id'), 2);)";

} // namespace

// All slots share one database through w, and Qt Test runs them in the order they are declared.
// What a slot leaves behind is therefore seen by the later ones: draftRefusals, for one, expects
// H_Draft to be empty, which holds because headingsAndItemsByTheirProcedures clears the draft
// tables at its end. A new slot should remove the drafts and temporary headers it makes, or delete
// what it depends on before it starts.
class TstInvoiceDb : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    QVariant value(const QString& sql) { return w->yearValue(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }
    // The id returned here is the document number that the other helpers and procedures take. A
    // NULL answer would come back as 0.
    int newDoc() { return value(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt(); }
    // Adds one goods line in store 101 and returns its Id_NIR, or 0 if the answer is NULL. The
    // doubles go through QString::arg with its default format, which keeps six significant digits,
    // so a quantity or price with more digits would reach the SQL rounded.
    qint64 line(int doc, const QString& goods, double qty, double price, double discount = 0)
    {
        return value(QStringLiteral("SELECT Id_NIR FROM dbo.N_TmpBill_Record(%1, '101', '%2', K_Qty => %3, Price => %4, "
                                    "Takhfif => %5)")
                         .arg(doc)
                         .arg(goods)
                         .arg(qty)
                         .arg(price)
                         .arg(discount))
            .toLongLong();
    }
    // Sabte_Draft's result and number, "result/number".
    QString keep(int doc, const QString& kind = QStringLiteral("0"), const QString& type = QStringLiteral("1"), int number = 0)
    {
        // A number of 0 asks for the next free one, and any other value asks for that very number.
        // Since || yields NULL when either side is NULL, an expected text such as "-5/0" also
        // checks that a refusal gives the number as 0 and not as NULL.
        return text(QStringLiteral("SELECT return_value || '/' || NuDraft FROM dbo.Sabte_Draft(%1, %2, '%3', '%4')")
                        .arg(number)
                        .arg(doc)
                        .arg(kind, type));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("invoicedb"));
        w->Chart();
        w->year(QString::fromUtf8(kRows));
    }
    // Lets go of the database at the end of the run instead of waiting for the test object's own
    // destruction. The user sessions are locals of their slots, so they are gone by then.
    void cleanupTestCase() { w.reset(); }

    void otherSideAccounts_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("bedeh");
        QTest::addColumn<QString>("bestan");
        QTest::newRow("a party's debtor account") << "10100010" << "10100010 آرش" << "20100010 آرش";
        // The leading blank is deliberate input: the lookup has to find the account in spite of
        // it, and starting from the 2010 side must give the same pair as starting from the 1010
        // side.
        QTest::newRow("a party's creditor account") << " 20100010" << "10100010 آرش" << "20100010 آرش";
        QTest::newRow("a party with no creditor account") << "10100011" << "10100011 بهرام" << "-";
        // This pair can only be joined through Personnel_Acc, as the employee has no row in
        // Guys_Acc.
        QTest::newRow("an employee") << "20100020" << "10100020 کارمند" << "20100020 کارمند";
        QTest::newRow("a plain account") << "80100001" << "-" << "-";
        QTest::newRow("no account") << "99999999" << "-" << "-";
    }
    void otherSideAccounts()
    {
        QFETCH(QString, account);
        QFETCH(QString, bedeh);
        QFETCH(QString, bestan);
        // The inner select is a scalar subquery: no row becomes "-" through coalesce, and more
        // than one row would raise an error, so each case also checks that at most one account is
        // returned.
        const QString sql = QStringLiteral("SELECT coalesce((SELECT Acc_Code || ' ' || Acc_Name FROM dbo.%1('%2')), '-')");
        QCOMPARE(text(sql.arg(QStringLiteral("AccBedehOneHesab"), account)), bedeh);
        QCOMPARE(text(sql.arg(QStringLiteral("AccBestanOneHesab"), account)), bestan);
    }

    void additionsAndDeductionsInTheTotals()
    {
        const int doc = newDoc();
        // 3 x 1000 less the discount of 100 leaves 2900, the base of each total below.
        line(doc, QStringLiteral("G1"), 3, 1000, 100);
        // Heading 1 appears twice but with different descriptions, so both rows are accepted and
        // add up to 500 + 200 = 700. Heading 2 is seeded with OU_Kind false and counts as a
        // deduction.
        w->year(QStringLiteral("INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_Price, OU_SanadDesc) VALUES "
                               "(%1, 1, 500, 'حمل'), (%1, 1, 200, 'بيمه'), (%1, 2, 300, NULL)")
                    .arg(doc));
        // The header is read again after each change to TmpFOU, with no recalculating call in
        // between, so the totals have to follow inserts, updates and deletes by themselves. The
        // first reading is 2900 + 700 - 300 = 3300.
        const QString totals = QStringLiteral("SELECT Sum_Afzayandeh::int || '/' || Sum_Kahandeh::int || '/' || Tot_Price::int "
                                              "FROM dbo.TmpHFactor WHERE Id = %1")
                                   .arg(doc);
        QCOMPARE(text(totals), QStringLiteral("700/300/3300"));
        // Lowering the deduction from 300 to 50 must raise the total by 250, to 2900 + 700 - 50 =
        // 3550.
        w->year(QStringLiteral("UPDATE dbo.TmpFOU SET OU_Price = 50 WHERE H_Id = %1 AND OU_Id = 2").arg(doc));
        QCOMPARE(text(totals), QStringLiteral("700/50/3550"));
        // Both rows of heading 1 go in one statement, so the totals must come out right for a
        // delete of several rows: 2900 - 50 = 2850.
        w->year(QStringLiteral("DELETE FROM dbo.TmpFOU WHERE H_Id = %1 AND OU_Id = 1").arg(doc));
        QCOMPARE(text(totals), QStringLiteral("0/50/2850"));
        // The same heading twice with the same description is refused.
        QCOMPARE(qxtest::SqlStateOf(w->co(), QStringLiteral("INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_Price) VALUES (%1, 2, 10)")
                                                 .arg(doc)),
                 QStringLiteral("23505"));
        // Deleting the header alone has to take its remaining TmpFOU row along.
        w->year(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(doc));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpFOU WHERE H_Id = %1").arg(doc)).toInt(), 0);
    }

    // The headings' writers and the item writer, each code, as a user's own login calls them.
    void headingsAndItemsByTheirProcedures()
    {
        auto clerk = w->UserSession(QStringLiteral("5711"), {});
        // A procedure's answer as the clerk's login gets it (-999: refused or failed).
        const auto asClerk = [&](const QString& call) {
            // Only db::Error is turned into -999, a value outside the codes expected here, so a
            // call that raises an error can't be mistaken for one that answers with a refusal
            // code.
            try {
                return clerk->ExecScalar(QStringLiteral("SELECT ") + call).toInt();
            } catch (const db::Error&) {
                return -999;
            }
        };
        // Takes an account of level 3 or deeper that has no children; min() makes the choice
        // repeatable. If there is none the text is empty, and the next check stops the slot before
        // the heading calls fail for a misleading reason.
        const QString acc = text(QStringLiteral("SELECT min(Acc_Code) FROM dbo.Accounting_Code WHERE Acc_Level >= 3 "
                                                "AND NOT coalesce(Has_Child, false)"));
        QVERIFY(!acc.isEmpty());
        // This arg() fills %1 only, leaving %2 as the lowest marker for the description that each
        // later call supplies.
        const QString heading = QStringLiteral("dbo.New_OU(3, true, '%1', '%2', true, 0, 0, 0)").arg(acc);
        QCOMPARE(asClerk(heading.arg(QStringLiteral("برگشتِ بيمه"))), 1);
        QCOMPARE(asClerk(heading.arg(QStringLiteral("برگشتِ  بيمه "))), 1);   // another text
        QCOMPARE(asClerk(heading.arg(QStringLiteral("برگشتِ بيمه"))), -1);
        QCOMPARE(asClerk(QStringLiteral("dbo.New_OU(3, true, '9999999', 'x', true, 0, 0, 0)")), -2);
        // An automatic amount is a sale heading's only.
        QCOMPARE(asClerk(QStringLiteral("dbo.New_OU(0, true, '%1', 'خريد خودکار', true, 5, 0, 1)").arg(acc)), 1);
        // The call asked for an automatic amount with 5 and was still answered with 1: the heading
        // is made, but the flag and the percentage are stored as false and 0. The same values with
        // a first argument of 1 are kept as true/5.
        QCOMPARE(text(QStringLiteral("SELECT OU_AutoCalc::text || '/' || OU_DefPercent::int FROM dbo.OU WHERE OU_Def_Desc = 'خريد خودکار'")),
                 QStringLiteral("false/0"));
        QCOMPARE(asClerk(QStringLiteral("dbo.New_OU(1, true, '%1', 'فروش خودکار', true, 5, 0, 1)").arg(acc)), 1);
        QCOMPARE(text(QStringLiteral("SELECT OU_AutoCalc::text || '/' || OU_DefPercent::int FROM dbo.OU WHERE OU_Def_Desc = 'فروش خودکار'")),
                 QStringLiteral("true/5"));

        // The exact text picks the first of the two similar headings; the one with the double
        // blank is a different row.
        const int ou = value(QStringLiteral("SELECT OU_Id FROM dbo.OU WHERE OU_Def_Desc = 'برگشتِ بيمه'")).toInt();
        const int doc = newDoc();
        // The markers are the document, the heading, the amount and the description, in that
        // order.
        const QString item = QStringLiteral("dbo.N_TmpBill_OU(%1, %2, %3, '%4')");
        QCOMPARE(asClerk(item.arg(doc).arg(ou).arg(250).arg(QStringLiteral("بيمه"))), 1);
        // An amount of zero and a header that doesn't exist share the answer -1.
        QCOMPARE(asClerk(item.arg(doc).arg(ou).arg(0).arg(QStringLiteral("صفر"))), -1);
        QCOMPARE(asClerk(item.arg(doc + 1000).arg(ou).arg(10).arg(QStringLiteral("x"))), -1);
        // A repeated heading and description is not a return code but a unique violation raised to
        // the caller. It is read with SqlStateOf because asClerk would flatten it to -999.
        QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("SELECT ") + item.arg(doc).arg(ou).arg(10).arg(QStringLiteral("بيمه"))),
                 QStringLiteral("23505"));
        // Only the accepted 250 is counted, so none of the three refused calls left an amount
        // behind.
        QCOMPARE(text(QStringLiteral("SELECT Sum_Afzayandeh::int FROM dbo.TmpHFactor WHERE Id = %1").arg(doc)), QStringLiteral("250"));

        const QString del = QStringLiteral("dbo.Del_OU(%1)");
        // The heading is still used by a temporary invoice, which gives -2. Once that item is
        // deleted the same call answers 1, and a repeat finds no heading and answers -5.
        QCOMPARE(asClerk(del.arg(ou)), -2);
        w->year(QStringLiteral("DELETE FROM dbo.TmpFOU WHERE H_Id = %1").arg(doc));
        QCOMPARE(asClerk(del.arg(ou)), 1);
        QCOMPARE(asClerk(del.arg(ou)), -5);
        // A heading a kept draft carries has postings.
        const int kept = newDoc();
        // A document without lines can't be kept as a draft (Sabte_Draft answers -2), so the item
        // alone would not be enough.
        line(kept, QStringLiteral("G1"), 1, 10);
        w->year(QStringLiteral("INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_Price) VALUES (%1, 2, 5)").arg(kept));
        // Only the result is compared, since the number given to the draft doesn't matter here.
        // Keeping it moves the item from the temporary tables into D_Draft_OU, so the delete below
        // is answered with -1 and not with the -2 of a temporary item.
        QCOMPARE(keep(kept).section(QLatin1Char('/'), 0, 0), QStringLiteral("1"));
        QCOMPARE(asClerk(del.arg(2)), -1);
        // A login that is no active user of the company calls none of them.
        auto stranger = w->UserSession(QStringLiteral("5712"), {});
        // The user is made inactive after the session was opened, so the refusal must come from a
        // check made at the call and not at login.
        w->year(QStringLiteral("UPDATE dbo.Users SET User_Active = false WHERE User_code = '5712'"));
        QCOMPARE(qxtest::SqlStateOf(*stranger, QStringLiteral("SELECT ") + del.arg(1)), QStringLiteral("42501"));
        // Later slots count H_Draft or read it without a filter, so the draft kept here must not
        // remain.
        w->year(QStringLiteral("DELETE FROM dbo.D_Draft_OU; DELETE FROM dbo.D_Draft; DELETE FROM dbo.H_Draft"));
    }

    void shipmentPartsGoWithTheirLine()
    {
        const int doc = newDoc();
        // The parts are written before any line exists. The two of G1, 60 + 40, make up the 100 of
        // the line added next, and the G2 part never gets a line of its own.
        w->year(QStringLiteral("INSERT INTO dbo.TmpGhabzErsal (TmpHeader_ID, A_Code, K_Code, K_Qty1, DriverName) VALUES "
                               "(%1, '101', 'G1', 60, 'رضا'), (%1, '101', 'G1', 40, 'علي'), (%1, '101', 'G2', 1, 'حسن')")
                    .arg(doc));
        const qint64 row = line(doc, QStringLiteral("G1"), 100, 10);
        // Another goods item's line takes nothing; the line of the goods takes its two parts.
        w->year(QStringLiteral("SELECT dbo.Set_TmpGhabzErsalRowId_ToParent(%1, '101', 'G2', %2)").arg(doc).arg(row));
        w->year(QStringLiteral("SELECT dbo.Set_TmpGhabzErsalRowId_ToParent(%1, '101', 'G1', %2)").arg(doc).arg(row));
        // A NULL TmpDetail_RowID would make the whole concatenation NULL and string_agg would drop
        // that row. The expected "G2:false" thus also shows that an unattached part holds a value
        // that is not NULL.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || (TmpDetail_RowID = %2), ' ' ORDER BY AutoID) "
                                     "FROM dbo.TmpGhabzErsal WHERE TmpHeader_ID = %1")
                          .arg(doc)
                          .arg(row)),
                 QStringLiteral("G1:true G1:true G2:false"));
        // Deleting the line removes just the parts attached to it; the unattached G2 part stays
        // with the header.
        w->year(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE RowID = %1").arg(row));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code, ' ') FROM dbo.TmpGhabzErsal WHERE TmpHeader_ID = %1").arg(doc)),
                 QStringLiteral("G2"));
        w->year(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(doc));
    }

    void visitorCommission()
    {
        const int doc = newDoc();
        // Only the document and the visitor vary, so whatever differs between the answers below
        // comes from these two. An unknown document and a blank visitor code both give -1.
        const QString call = QStringLiteral("SELECT dbo.N_TmpBill_Karmozd(%1, '%2', 3, 1500, 'پورسانت', 'F')");
        QCOMPARE(value(call.arg(doc).arg(QStringLiteral("V1"))).toInt(), 1);
        QCOMPARE(value(call.arg(doc + 1000).arg(QStringLiteral("V1"))).toInt(), -1);
        QCOMPARE(value(call.arg(doc).arg(QStringLiteral(" "))).toInt(), -1);
        // The message is examined here and not just the SQL state, so that the refusal is tied to
        // this particular index and not to some other unique rule. The comparison ignores case
        // because PostgreSQL folds unquoted names to lower case.
        try {
            w->co().ExecSQL(call.arg(doc).arg(QStringLiteral("V1")));
            QFAIL("a second row of the visitor was written");
        } catch (const db::Error& e) {
            QVERIFY(e.Message().contains(QLatin1String("ix_tmpfkarmozd_unique"), Qt::CaseInsensitive));
        }
        QCOMPARE(text(QStringLiteral("SELECT V_Code || ':' || K_Price::int || ':' || V_AgreeID FROM dbo.TmpFKarmozd "
                                     "WHERE H_Id = %1")
                          .arg(doc)),
                 QStringLiteral("V1:1500:3"));
        // A user's own login replaces the row through the two procedures; one who is no
        // active user calls neither.
        auto clerk = w->UserSession(QStringLiteral("5721"), {});
        // The old row has to go first, as writing a row doesn't replace one that exists. Reading
        // back just "V2" shows that V1 was removed.
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT dbo.Del_TmpBill_Karmozd(%1)").arg(doc)).toInt(), 1);
        QCOMPARE(clerk->ExecScalar(call.arg(doc).arg(QStringLiteral("V2"))).toInt(), 1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(V_Code, ',') FROM dbo.TmpFKarmozd WHERE H_Id = %1").arg(doc)),
                 QStringLiteral("V2"));
        // The session stays open while its user is made inactive, so both procedures must look at
        // the user's state on each call.
        w->year(QStringLiteral("UPDATE dbo.Users SET User_Active = false WHERE User_code = '5721'"));
        QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("SELECT dbo.Del_TmpBill_Karmozd(%1)").arg(doc)), QStringLiteral("42501"));
        // V3 has no row in this document, so a duplicate can't be the cause of the refusal.
        QCOMPARE(qxtest::SqlStateOf(*clerk, call.arg(doc).arg(QStringLiteral("V3"))), QStringLiteral("42501"));
        w->year(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(doc));
    }

    // One document is brought from refusal to refusal, each step mending only the cause of the one
    // before. That also pins down the order of the checks: a wrong kind or type is reported while
    // the document has no lines yet, so it is tested before the lines are.
    void draftRefusals()
    {
        const int doc = newDoc();
        QCOMPARE(keep(doc, QStringLiteral("3")), QStringLiteral("-5/0"));   // purchase inquiries: not this procedure's yet
        QCOMPARE(keep(doc, QStringLiteral("0"), QStringLiteral("7")), QStringLiteral("-5/0"));
        QCOMPARE(keep(doc + 1000), QStringLiteral("-1/0"));
        // The header exists but has no lines.
        QCOMPARE(keep(doc), QStringLiteral("-2/0"));
        // A line with price 0 is accepted in the temporary invoice but blocks the draft with -4
        // until the price is set below.
        const qint64 free = line(doc, QStringLiteral("G1"), 2, 0);
        QCOMPARE(keep(doc), QStringLiteral("-4/0"));
        w->year(QStringLiteral("UPDATE dbo.TmpDFactor SET Price = 10 WHERE RowID = %1").arg(free));
        // G2 needs serials: the quantity is 2 but only S1 is entered, which gives -3.
        const qint64 serials = line(doc, QStringLiteral("G2"), 2, 10);
        w->year(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu) "
                               "VALUES (%1, %2, '101', 'G2', 'S1')")
                    .arg(doc)
                    .arg(serials));
        QCOMPARE(keep(doc), QStringLiteral("-3/0"));
        // After all these refusals the document still has its two lines and no draft header
        // exists, so a refused call neither consumes the document nor leaves part of a draft.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpDFactor WHERE Id = %1").arg(doc)).toInt(), 2);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.H_Draft")).toInt(), 0);
        w->year(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(doc));
    }

    void draftKept()
    {
        // The expected number 1 and the unfiltered reads of the draft tables below need a start
        // without drafts.
        w->year(QStringLiteral("DELETE FROM dbo.H_Draft"));
        const int doc = newDoc();
        // 2024-03-20 is the first day of the Persian year 1403, so the draft's date is expected as
        // 1403/01/01.
        w->year(QStringLiteral("UPDATE dbo.TmpHFactor SET Tarikh_faktor = '2024-03-20', Note = 'براي فردا', RefNu = 'R7' "
                               "WHERE Id = %1")
                    .arg(doc));
        // The goods come to 24 x 1000 + 1 x 5000 = 29000. Less the discount of 2000 and plus the
        // addition of 700 entered below, the total is 27700.
        line(doc, QStringLiteral("G1"), 24, 1000, 2000);
        const qint64 phone = line(doc, QStringLiteral("G2"), 1, 5000);
        w->year(QStringLiteral("INSERT INTO dbo.Tmp_Serial (TmpHeader_id, TmpDetail_RowId, A_Code, K_Code, SerialNu) "
                               "VALUES (%1, %2, '101', 'G2', 'S9');"
                               "INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_Price, OU_SanadDesc) VALUES (%1, 1, 700, 'حمل');")
                    .arg(doc)
                    .arg(phone));
        QCOMPARE(keep(doc), QStringLiteral("1/1"));
        // Exporter is APP because keep() runs in the application's own session; a draft kept from
        // a user's login carries that user's code, as rightsOfAUsersLogin checks.
        QCOMPARE(text(QStringLiteral("SELECT D_Kind || '/' || D_Type || '/' || Items || '/' || Sum_Price::int || '/' "
                                     "|| Sum_Takhfif::int || '/' || Sum_Afzayandeh::int || '/' || Tot_Price::int || '/' "
                                     "|| Draft_ShDate || '/' || Note || '/' || RefNu || '/' || Exporter FROM dbo.H_Draft")),
                 QStringLiteral("0/1/2/29000/2000/700/27700/1403/01/01/براي فردا/R7/APP"));
        // The 12 of G1 comes from its seeded K_NuInBox, and the quantity stays 24 in the first
        // unit with 0 in the second; it is not turned into 2 boxes. Only G2 has SubRows: its
        // serial was entered without warranty dates, which are stored as 0000/00/00.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || K_Qty1::int || ':' || K_Qty2 || ':' || R_Unit1_2::int "
                                     "|| ':' || Price::int || ':' || Takhfif::int || ':' || coalesce(SubRows::text, '-'), ' ' "
                                     "ORDER BY RowID) FROM dbo.D_Draft")),
                 QStringLiteral("G1:24:0.0000:12:1000:2000:- "
                                "G2:1:0.0000:0:5000:0:{\"serials\": [{\"BWar\": \"0000/00/00\", \"EWar\": \"0000/00/00\", "
                                "\"SerialNu\": \"S9\"}]}"));
        QCOMPARE(text(QStringLiteral("SELECT OU_Id || ':' || OU_Price::int || ':' || OU_SanadDesc FROM dbo.D_Draft_OU")),
                 QStringLiteral("1:700:حمل"));
        // The temporary invoice is consumed with everything under it.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(doc)).toInt(), 0);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Tmp_Serial WHERE TmpHeader_id = %1").arg(doc)).toInt(), 0);

        // The next draft takes the next number of the series, whatever its type; a number
        // asked for that is taken is refused.
        const int second = newDoc();
        line(second, QStringLiteral("G1"), 1, 10);
        // Number 1 belongs to the draft just kept. The refusal leaves this document in place, so
        // the next call can keep it, and type 3 gets 2 because the types share one series.
        QCOMPARE(keep(second, QStringLiteral("0"), QStringLiteral("1"), 1), QStringLiteral("-7/0"));
        QCOMPARE(keep(second, QStringLiteral("0"), QStringLiteral("3")), QStringLiteral("1/2"));
    }

    void rightsOfAUsersLogin()
    {
        // The User_id query below has no filter, so only the draft kept in this slot may exist.
        w->year(QStringLiteral("DELETE FROM dbo.H_Draft"));
        // Each user holds a single right: 101001 is enough for the sale operations below, and
        // 101101 is not.
        auto clerk = w->UserSession(QStringLiteral("5701"), {QStringLiteral("101001")});
        auto other = w->UserSession(QStringLiteral("5702"), {QStringLiteral("101101")});
        const int doc = newDoc();
        line(doc, QStringLiteral("G1"), 1, 10);
        const QString keepSale = QStringLiteral("SELECT dbo.Sabte_Draft(0, %1, '0', '1')").arg(doc);
        // The refused user must try first, because a successful call consumes the document and
        // leaves nothing to test the refusal on.
        QCOMPARE(qxtest::SqlStateOf(*other, keepSale), QStringLiteral("42501"));
        // SqlStateOf gives an empty text when the statement succeeds.
        QCOMPARE(qxtest::SqlStateOf(*clerk, keepSale), QString());
        QCOMPARE(value(QStringLiteral("SELECT User_id FROM dbo.H_Draft")).toString(), QStringLiteral("5701"));
        // The drafts are the procedure's: a user's login writes none of them.
        QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("UPDATE dbo.H_Draft SET Note = 'x'")), QStringLiteral("42501"));
        QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("DELETE FROM dbo.D_Draft")), QStringLiteral("42501"));

        // Shipment parts: written with a sale's right, attached by their writer only.
        const int sale = newDoc();
        const QString part = QStringLiteral("INSERT INTO dbo.TmpGhabzErsal (TmpHeader_ID, A_Code, K_Code, K_Qty1, HDate) "
                                            "VALUES (%1, '101', 'G1', 5, now())")
                                 .arg(sale);
        QCOMPARE(qxtest::SqlStateOf(*other, part), QStringLiteral("42501"));
        QCOMPARE(qxtest::SqlStateOf(*clerk, part), QString());
        // The clerk wrote this row and still can't change it: a login may insert parts, but their
        // line is set only through the procedure called below.
        QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("UPDATE dbo.TmpGhabzErsal SET K_Qty1 = 9")), QStringLiteral("42501"));
        const qint64 row = line(sale, QStringLiteral("G1"), 5, 10);
        QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("SELECT dbo.Set_TmpGhabzErsalRowId_ToParent(%1, '101', 'G1', %2)")
                                                .arg(sale)
                                                .arg(row)),
                 QString());
        QCOMPARE(value(QStringLiteral("SELECT TmpDetail_RowID FROM dbo.TmpGhabzErsal WHERE TmpHeader_ID = %1").arg(sale))
                     .toLongLong(),
                 row);
        // The right that was missing for inserting is missing for deleting too. The header delete
        // that follows succeeds all the same, so removing the parts with it must not depend on the
        // caller's right to them.
        QCOMPARE(qxtest::SqlStateOf(*other, QStringLiteral("DELETE FROM dbo.TmpGhabzErsal WHERE TmpHeader_ID = %1").arg(sale)),
                 QStringLiteral("42501"));
        // A header deleted by a user of another kind still takes its parts along.
        QCOMPARE(qxtest::SqlStateOf(*other, QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(sale)), QString());
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpGhabzErsal WHERE TmpHeader_ID = %1").arg(sale)).toInt(), 0);

        // Items: their amount and description changed and deleted with an invoice's right,
        // never written from a login otherwise.
        const int items = newDoc();
        // Inserted through the owner's session, as a user's login can't add the item directly.
        w->year(QStringLiteral("INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_Price) VALUES (%1, 1, 100)").arg(items));
        QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("UPDATE dbo.TmpFOU SET OU_Price = 150, OU_SanadDesc = 'بار' "
                                                           "WHERE H_Id = %1")
                                                .arg(items)),
                 QString());
        // Only the amount and the description are open to a login. Moving the item to another
        // heading is refused even to a user who may change its amount.
        QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("UPDATE dbo.TmpFOU SET OU_Id = 2 WHERE H_Id = %1").arg(items)),
                 QStringLiteral("42501"));
        QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_Price) VALUES (%1, 2, 1)")
                                                .arg(items)),
                 QStringLiteral("42501"));
        // 150 is the clerk's new amount, so the header's total follows a change made from a user's
        // login, and the refused insert added nothing.
        QCOMPARE(value(QStringLiteral("SELECT Sum_Afzayandeh::int FROM dbo.TmpHFactor WHERE Id = %1").arg(items)).toInt(), 150);
        QCOMPARE(qxtest::SqlStateOf(*clerk, QStringLiteral("DELETE FROM dbo.TmpFOU WHERE H_Id = %1").arg(items)), QString());

        // Headings: any active user changes a description; nobody's login makes one.
        QCOMPARE(qxtest::SqlStateOf(*other, QStringLiteral("UPDATE dbo.OU SET OU_Def_Desc = 'حمل و نقل' WHERE OU_Id = 1")),
                 QString());
        QCOMPARE(qxtest::SqlStateOf(*other, QStringLiteral("UPDATE dbo.OU SET OU_AccCode = '80100001' WHERE OU_Id = 1")),
                 QStringLiteral("42501"));
        // The same kind of description change succeeded a moment ago in this very session, so the
        // user's inactive state is the only thing that can cause the refusal. Heading 1 therefore
        // keeps the description written first.
        w->year(QStringLiteral("UPDATE dbo.Users SET User_Active = false WHERE User_code = '5702'"));
        QCOMPARE(qxtest::SqlStateOf(*other, QStringLiteral("UPDATE dbo.OU SET OU_Def_Desc = 'حمل' WHERE OU_Id = 1")),
                 QStringLiteral("42501"));
        clerk.reset();
        other.reset();
        w->year(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(items));
    }

    // The temporary invoice's writers and the screens' statements on its tables commit
    // without waiting for the disk when they write alone; what writes after them in the same
    // transaction (keeping the draft here) gives the session's setting back, and the owner's
    // session keeps it (016_core_temporary_commit.sql; the cases in full: tst_vajh_db).
    void temporaryRowsCommit()
    {
        auto clerk = w->UserSession(QStringLiteral("5731"), {QStringLiteral("101001")});
        const int doc = newDoc();
        // Runs the statements in one transaction and notes the value of synchronous_commit after
        // each, so "off on" means that the first write switched it off and the second gave it
        // back. The rollback keeps the document as it was, so each list starts from the same
        // state, even after the one that keeps the draft.
        const auto steps = [&](db::Connection& c, const QStringList& statements) {
            QStringList seen;
            c.StartTransaction();
            for (const QString& sql : statements) {
                c.ExecSQL(sql.arg(doc));
                seen << c.ExecScalar(QStringLiteral("SHOW synchronous_commit")).toString();
            }
            c.Rollback();
            return seen.join(u' ');
        };
        // "+ 0 * %1" changes nothing in the result; it gives this statement a marker, since
        // steps() passes the document to each one with arg().
        const QString header = QStringLiteral("SELECT dbo.New_TmpHFactor() + 0 * %1");
        const QString lineCall = QStringLiteral("SELECT dbo.N_TmpBill_Record(%1, '101', 'G1', K_Qty => 1, Price => 10)");
        const QString direct = QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES (%1, '101', 'G1', 2, 5)");
        const QString draft = QStringLiteral("SELECT dbo.Sabte_Draft(0, %1, '0', '1')");
        QCOMPARE(steps(*clerk, {header, lineCall}), QStringLiteral("off on"));
        // The line call also supplies what the draft needs: the document itself is empty, and
        // without a line in the same transaction Sabte_Draft would refuse it.
        QCOMPARE(steps(*clerk, {lineCall, draft}), QStringLiteral("off on"));
        QCOMPARE(steps(*clerk, {direct, lineCall}), QStringLiteral("off on"));
        QCOMPARE(steps(w->co(), {header, lineCall}), QStringLiteral("on on"));
        QCOMPARE(line(doc, QStringLiteral("G1"), 3, 10) > 0, true);
        // A count of 1 shows that the lines written by the rolled-back runs are gone and only the
        // one just added is left.
        QCOMPARE(value(QStringLiteral("SELECT Items FROM dbo.TmpHFactor WHERE Id = %1").arg(doc)).toInt(), 1);
        clerk.reset();
        w->year(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(doc));
    }

    // The planner takes one document's rows for about ten lines whatever the table held at
    // its last analysis (two documents of 500 lines here), so that the writers' generic
    // plans look a document's lines up by its id instead of reading the goods table whole.
    void oneDocumentsRowsEstimated()
    {
        // g % 2 alternates between 0 and 1, so the 1000 rows split into 500 for -71 and 500 for
        // -72. ANALYZE then records a table with very few documents of many lines each, from which
        // a plain estimate for one document would be hundreds of rows.
        w->year(QStringLiteral("INSERT INTO dbo.TmpHFactor (Id) VALUES (-71), (-72); "
                               "INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) "
                               "SELECT -71 - g % 2, '101', 'G1', 1, 1 FROM generate_series(1, 1000) g; ANALYZE dbo.TmpDFactor"));
        db::Connection& c = w->co();
        // With a generic plan the estimate can't use the value -71, which is how a cached plan
        // inside a procedure sees its parameter. The setting and the prepared statement belong to
        // this connection, so both are undone on it below.
        c.ExecSQL(QStringLiteral("SET plan_cache_mode = force_generic_plan"));
        c.ExecSQL(QStringLiteral("PREPARE one_document(integer) AS SELECT 1 FROM dbo.TmpDFactor d WHERE d.Id = $1"));
        const QString plan = c.ExecScalar(QStringLiteral("EXPLAIN (FORMAT JSON) EXECUTE one_document(-71)")).toString();
        c.ExecSQL(QStringLiteral("DEALLOCATE one_document; RESET plan_cache_mode"));
        // Cleaning up and analyzing again come before the check, because a failed QVERIFY2 leaves
        // the slot at once and would otherwise leave these rows and statistics behind.
        w->year(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id IN (-71, -72); ANALYZE dbo.TmpDFactor"));
        // match() finds the first "Plan Rows", which is the top node of the JSON plan. The limit
        // of 20 leaves room around the expected ten and is still far below 500.
        const QRegularExpressionMatch rows = QRegularExpression(QStringLiteral("\"Plan Rows\": ([0-9]+)")).match(plan);
        QVERIFY2(rows.hasMatch() && rows.captured(1).toInt() <= 20, qPrintable(plan));
    }

    void salesAndPurchaseReports()
    {
        // Invoice n has quantity n x 10 at 1000 and a discount of n x 100, so each row of the
        // report shows which invoice it came from. Invoice 3 also has a row of kind 'A' with
        // quantity 1 and price 0. The detail rows are selected from the header tables without a
        // filter on the number, so these tables must hold nothing else.
        w->year(QStringLiteral(
            "INSERT INTO dbo.H_FO (NuFO, FO_Date, Debit_AccCode) VALUES (1, '2024-03-21 10:00', '10100010'), "
            "  (2, '2024-03-22 10:00', '10100011'), (3, '2024-03-23 10:00', '10100010');"
            "INSERT INTO dbo.D_FO (Id_FO, A_Code, K_Code, K_Qty1, Price_FO, Price_Takhfif, K_Kind) "
            "  SELECT Id_FO, '101', 'G1', NuFO * 10, 1000, NuFO * 100, 'F' FROM dbo.H_FO;"
            "INSERT INTO dbo.D_FO (Id_FO, A_Code, K_Code, K_Qty1, Price_FO, K_Kind) SELECT Id_FO, '101', 'G1', 1, 0, 'A' "
            "  FROM dbo.H_FO WHERE NuFO = 3;"
            "INSERT INTO dbo.H_KH (NuKH, KH_Date, Credit_AccCode) VALUES (5, '2024-03-21', '20100010');"
            "INSERT INTO dbo.D_KH (Id_KH, A_Code, K_Code, K_Qty1, Price_KH) SELECT Id_KH, '101', 'G1', 4, 700 FROM dbo.H_KH;"));
        // The shortage list's call: 0, the party, the goods, two NULL dates, then NULLs.
        const QString sale = QStringLiteral("SELECT string_agg(NuFactor || ':' || Qty::int || ':' || Takhfif::int || ':' || "
                                            "PriceKoll::int || ':' || T_Name || ':' || shdate, ' ' ORDER BY NuFactor DESC) "
                                            "FROM dbo.Rep_Forosh(0, %1, 'G1', NULL, NULL%2)");
        const QString twelveNulls = QStringLiteral(", NULL").repeated(12);
        // The party's code finds its invoices 3 and 1. Invoice 3 shows 30 and not 31, so the 'A'
        // row isn't counted, and PriceKoll is 30 x 1000 = 30000 with the discount of 300 not taken
        // off.
        QCOMPARE(text(sale.arg(QStringLiteral("'1201'"), twelveNulls)),
                 QStringLiteral("3:30:300:30000:آرش:1403/01/04 1:10:100:10000:آرش:1403/01/02"));
        // The same argument also accepts an account code in place of a party code.
        QCOMPARE(text(sale.arg(QStringLiteral("'10100011'"), twelveNulls)), QStringLiteral("2:20:200:20000:بهرام:1403/01/03"));
        // Rows are joined by one blank and no name or date here contains one, so two blanks mean
        // three rows: a NULL party selects all the sales.
        QCOMPARE(text(sale.arg(QStringLiteral("NULL"), twelveNulls)).count(QLatin1Char(' ')), 2);
        // The invoice is dated 10:00 on the day given as both ends of the range, so the upper end
        // must cover the whole day and not stop at midnight.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(NuFactor::text, ' ') FROM dbo.Rep_Forosh(0, NULL, 'G1', '2024-03-22', "
                                     "'2024-03-22')")),
                 QStringLiteral("2"));
        // With a first argument of 1 the party's invoices are summed into one row: 10 + 30 = 40
        // and 10000 + 30000 = 40000, which gives a price of 1000.
        QCOMPARE(text(QStringLiteral("SELECT T_Name || ':' || Qty::int || ':' || PriceKoll::int || ':' || Price::int "
                                     "FROM dbo.Rep_Forosh(1, '1201', 'G1')")),
                 QStringLiteral("آرش:40:40000:1000"));
        const QString tenNulls = QStringLiteral(", NULL").repeated(10);
        QCOMPARE(text(QStringLiteral("SELECT NuFactor || ':' || Qty::int || ':' || Price::int || ':' || T_Name "
                                     "FROM dbo.Rep_KHarid(0, '20100010', 'G1', NULL, NULL%1)")
                          .arg(tenNulls)),
                 QStringLiteral("5:4:700:آرش"));
        // Party 1202 has a sale of G1 but no purchase, so the purchase report must not pick it up
        // from the sales tables.
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Rep_KHarid(0, '1202', 'G1')")).toInt(), 0);
    }
};

// The .moc file has to be included after the class because a Q_OBJECT class defined in a source
// file gets its meta-object code that way.
QX_TEST_CLASS(TstInvoiceDb)
#include "tst_invoice_db.moc"
