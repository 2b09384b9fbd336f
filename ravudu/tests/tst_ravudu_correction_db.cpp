// The server side of a retail invoice's correction: whether it may be corrected, its copy,
// its temporary receipt and its write, against invoices of qxtest::RetailWorld, called by
// an ordinary user's login that holds the correction right.

#include "tests/company/CompanyWorld.h"
#include "tests/company/RetailWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>

// Issues real retail invoices, puts them through the database's correction functions and compares
// the resulting rows with expected values. A typical test copies the invoice into temporary
// documents, opens a receipt on that copy, edits both with SQL, and then writes the correction or
// discards it. The correction functions run on the clerk's connection, so rights and session
// ownership apply, while fixtures and checks go through the year database helpers of the company
// world. Invoices are made fresh in each test, but stock, the card CARD-1 and the account settings
// are shared, so tests measure differences or put back what they changed.
class TstRavuduCorrectionDb : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Built on *w, so it is declared after it: members are destroyed in reverse order, which takes
    // the clerk's connection and this object down before the company world.
    std::unique_ptr<qxtest::RetailWorld> r;
    std::unique_ptr<db::Connection> clerk;   // holds 920102
    // Shared by the tests that leave the shift open; settledAfterCorrection makes one of its own
    // because it closes it.
    int shift = 0;

    int number(const QString& sql) { return w->yearValue(sql).toInt(); }
    double amount(const QString& sql) { return w->yearValue(sql).toDouble(); }
    // An aggregate over no rows is NULL and reads here as an empty string, which spentPoints
    // relies on.
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // Issue returns the R_ID that the detail tables refer to, while the correction functions take
    // the invoice number R_Nu, so most tests carry both.
    int nuOf(int rId) { return number(QStringLiteral("SELECT R_Nu FROM dbo.H_Ravudu WHERE R_ID = %1").arg(rId)); }
    // Runs as the clerk and binds its values to $1, $2 and so on. The year helpers above put
    // theirs into the SQL text through %1 instead.
    int call(const QString& sql, const QVariantList& args = {}) { return clerk->ExecuteValue(sql, args).toInt(); }
    // Gives the positive Id of the new TmpHFactor row, or a negative refusal code: -1, -2 and -3
    // are provoked in copyAndReceipt.
    int copy(int nu) { return call(QStringLiteral("SELECT dbo.Create_View_Ravudu($1, 'S1', 'C1', 0)"), {nu}); }
    // Takes the Id of the copy, not the invoice number, so copy() has to succeed first; the result
    // is the Id_Vajh of the temporary receipt.
    int receipt(int tmp) { return call(QStringLiteral("SELECT dbo.New_TmpH_Daryaft_VajhPOS($1, 'S1', 'C1')"), {tmp}); }
    // Here 0 means the correction was written and a negative number is a refusal, unlike the
    // record functions called below, whose return_value is 1 on success.
    int correct(int nu, int tmp, int vajh)
    {
        return call(QStringLiteral("SELECT dbo.Correction_F_Store($1, $2, $3)"), {nu, tmp, vajh});
    }
    double balance() { return amount(QStringLiteral("SELECT LastValue FROM dbo.GCard WHERE CardSn = 'CARD-1'")); }
    // One string per invoice, such as R1:5.0@1000-0,R3:1.0@800-0, meaning code, quantity, price
    // and discount in RowID order. The numeric casts fix the decimals so that the text can be
    // compared exactly. A NULL in one of the fields would make that line vanish from the string,
    // since || yields NULL and string_agg skips it.
    QString lines(int rId)
    {
        return text(QStringLiteral("SELECT string_agg(K_Code || ':' || K_Qty1::numeric(19,1) || '@' || Price_Ravudu::numeric(19,0) "
                                   "|| '-' || Sum_Takhfif::numeric(19,0), ',' ORDER BY RowID) FROM dbo.D_Ravudu WHERE Id_R = %1")
                        .arg(rId));
    }
    // Opening stock plus receipts less issues for store 101. The order by K_Code matters:
    // correctionDone picks items out of this string by position.
    QString stock()
    {
        return text(QStringLiteral("SELECT string_agg(K_Code || ':' || (BYearMojodi + Receive_Fa - Exit_Fa)::numeric(19,2), ',' "
                                   "ORDER BY K_Code) FROM dbo.Inventory WHERE A_Code = '101'"));
    }

private slots:
    // The company world comes first because the retail world, the shift and the clerk's session
    // are all made from it. The shift's date, 2024-05-10, is the one correctionDone later expects
    // on the dispatch note.
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("ravuducorrection"));
        r = std::make_unique<qxtest::RetailWorld>(*w);
        r->Money();
        r->Postings();
        shift = r->Shift(r->Slot(QStringLiteral("08:00:00"), QStringLiteral("16:00:00")), QDate(2024, 5, 10));
        clerk = w->UserSession(QStringLiteral("6401"), {QStringLiteral("920102")});
    }
    // Reverse order of creation: the clerk's session and the retail world both came from w, so w
    // goes last.
    void cleanupTestCase()
    {
        clerk.reset();
        r.reset();
        w.reset();
    }

    // CanED_Factor answers a retail invoice (kind 4): -1 none, -3 once its sales voucher is
    // issued, 1 otherwise.
    void canEdit()
    {
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 1, 1000}}, .cash = 1000});
        // Joins the flag and the code into one text, so a single comparison checks both: true1
        // means allowed with code 1, false-3 means refused with code -3.
        const QString sql = QStringLiteral("SELECT CanED::text || return_value FROM dbo.CanED_Factor(4, $1)");
        QCOMPARE(clerk->ExecuteValue(sql, {nuOf(rId)}).toString(), QStringLiteral("true1"));
        QCOMPARE(clerk->ExecuteValue(sql, {99999}).toString(), QStringLiteral("false-1"));
        // Sets the voucher mark directly instead of running a settlement; the same invoice that
        // answered true1 must now be refused.
        w->year(QStringLiteral("UPDATE dbo.H_Ravudu SET WithSaveSanadForosh = true WHERE R_ID = %1").arg(rId));
        QCOMPARE(clerk->ExecuteValue(sql, {nuOf(rId)}).toString(), QStringLiteral("false-3"));
    }

    // The copy: its refusals, then the lines with the invoice's own prices, discounts and
    // tax, the additions and deductions and the header; the temporary receipt holds the
    // money lines with the card's committed deduction.
    void copyAndReceipt()
    {
        const int rId = r->Issue({.shift = shift,
                                  .lines = {{QStringLiteral("R1"), 3, 1000, 100}, {QStringLiteral("R2"), 2, 500}},
                                  .cash = 2000, .card = 1000, .addition = 300, .tax = 90});
        const int nu = nuOf(rId);
        // Puts the tax on the R1 line itself, so the copy can be checked line by line: t90 on R1
        // and t0 on R2.
        w->year(QStringLiteral("UPDATE dbo.D_Ravudu SET Tax = 90 WHERE Id_R = %1 AND K_Code = 'R1'").arg(rId));
        QCOMPARE(copy(99999), -1);
        const int tmp = copy(nu);
        QVERIFY(tmp > 0);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(K_Code || ':' || K_Qty1::numeric(19,1) || '@' || Price::numeric(19,0) || '-' "
                                     "|| Takhfif::numeric(19,0) || 't' || K_Tax::numeric(19,0), ',' ORDER BY RowID) "
                                     "FROM dbo.TmpDFactor WHERE Id = %1").arg(tmp)),
                 QStringLiteral("R1:3.0@1000-100t90,R2:2.0@500-0t0"));
        // The total follows from the other figures: 3 x 1000 + 2 x 500 = 4000, less 100 discount,
        // plus 90 tax, plus 300 addition, gives 4290. NuFactor ties the copy back to the invoice
        // number.
        QCOMPARE(text(QStringLiteral("SELECT Sum_Price::numeric(19,0) || '/' || Sum_Takhfif::numeric(19,0) || '/' || "
                                     "Sum_Tax::numeric(19,0) || '/' || Sum_Afzayandeh::numeric(19,0) || '/' || "
                                     "Tot_Price::numeric(19,0) || '/' || NuFactor FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)),
                 QStringLiteral("4000/100/90/300/4290/%1").arg(nu));
        const int vajh = receipt(tmp);
        QVERIFY(vajh > 0);
        // The cash line is kind 0 with neither number nor user code; the card line is kind 4 and
        // carries the deduction's TA_NU in Ch_UserCode. The coalesce calls keep the cash line in
        // the result, because a NULL there would turn its whole text into NULL.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(d.V_kind || ':' || d.V_Price::numeric(19,0) || ':' || coalesce(d.V_No, '') "
                                     "|| ':' || coalesce(d.Ch_UserCode, ''), ',' ORDER BY d.V_SysNo) FROM dbo.TmpDVajh d "
                                     "WHERE d.V_Id = %1").arg(vajh)),
                 QStringLiteral("0:2000::,4:1000:CARD-1:%1")
                     .arg(number(QStringLiteral("SELECT TA_NU FROM dbo.GCard_TAction WHERE Pos_RID = %1").arg(rId))));
        QCOMPARE(text(QStringLiteral("SELECT Acc_TarafHesab FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(vajh)),
                 QStringLiteral("10100001"));
        QCOMPARE(receipt(999999), -1);

        // -3 a paid invoice, -2 an invoice without lines.
        w->year(QStringLiteral("UPDATE dbo.H_Ravudu SET Is_Paid = true WHERE R_ID = %1").arg(rId));
        QCOMPARE(copy(nu), -3);
        // The paid mark comes off before the lines are deleted, so that the missing lines are what
        // the next call refuses.
        w->year(QStringLiteral("UPDATE dbo.H_Ravudu SET Is_Paid = false WHERE R_ID = %1; DELETE FROM dbo.D_Ravudu WHERE Id_R = %1")
                    .arg(rId));
        QCOMPARE(copy(nu), -2);
        // No correction was written here to consume the temporary documents, so they are deleted
        // by hand.
        w->year(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1; DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = %2").arg(tmp).arg(vajh));
    }

    // A correction written: a line from 3 to 5, the cash changed, the old card deduction
    // dropped for a new one; the lines, additions, money lines and dispatch note replaced,
    // the stock two lower, the new deduction committed and the old one given back.
    void correctionDone()
    {
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 3, 1000}, {QStringLiteral("R3"), 1, 800}},
                                  .cash = 2800, .card = 1000, .addition = 200});
        const int nu = nuOf(rId);
        // Read before the correction, because afterwards the invoice's Pos_RID stands on the new
        // deduction as well.
        const int oldCard = number(QStringLiteral("SELECT TA_NU FROM dbo.GCard_TAction WHERE Pos_RID = %1").arg(rId));
        const QString before = stock();
        // Both snapshots are taken after the issue, so the stock already lacks the 3 of R1 and the
        // card its 1000. Later differences therefore measure the correction alone.
        const double cardBefore = balance();
        const int tmp = copy(nu);
        const int vajh = receipt(tmp);
        QVERIFY(tmp > 0 && vajh > 0);
        // Edits the two temporary documents as a user would: R1 to 5, no additions, no money
        // lines. The receipt's header stays, so new money lines can be recorded under the same
        // vajh.
        w->year(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 5 WHERE Id = %1 AND K_Code = 'R1';"
                               "DELETE FROM dbo.TmpFOU WHERE H_Id = %1;"
                               "DELETE FROM dbo.TmpDVajh WHERE V_Id = %2;")
                    .arg(tmp)
                    .arg(vajh));
        // Takes the deduction first, uncommitted. Its number goes into Ch_UserCode of the card
        // line below, which is how the correction finds the deduction to commit.
        const int newCard = number(QStringLiteral("SELECT TA_NU FROM dbo.GCard_NewAction(CardSN => 'CARD-1', TA_Value => 1500)"));
        QVERIFY(newCard > 0);
        // The new money matches the new goods: 5 x 1000 + 800 = 5800, paid as 4300 in cash and
        // 1500 from the card.
        QCOMPARE(call(QStringLiteral("SELECT return_value FROM dbo.N_TmpVajh_Record(V_Id => $1, V_kind => '0', V_Price => 4300, "
                                     "V_Date => '2024-05-10', Se_Acc => '10100001', Dt_Acc => '10100003')"),
                      {vajh}),
                 1);
        QCOMPARE(call(QStringLiteral("SELECT return_value FROM dbo.N_TmpVajh_Record(V_Id => $1, V_kind => '4', V_No => 'CARD-1', "
                                     "V_Price => 1500, V_Date => '2024-05-10', Ch_UserCode => $2, Se_Acc => '10100001', "
                                     "Dt_Acc => '10100001')"),
                      {vajh, QString::number(newCard)}),
                 1);
        QCOMPARE(correct(nu, tmp, vajh), 0);
        QCOMPARE(lines(rId), QStringLiteral("R1:5.0@1000-0,R3:1.0@800-0"));
        // Tot_Af falls from 200 to 0 because the addition was deleted from the copy before the
        // write.
        QCOMPARE(text(QStringLiteral("SELECT SumPrice::numeric(19,0) || '/' || Tot_Af::numeric(19,0) FROM dbo.H_Ravudu WHERE R_ID = %1")
                          .arg(rId)),
                 QStringLiteral("5800/0"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.D_OU_Ravudu WHERE R_ID = %1").arg(rId)), 0);
        // The card line was kind 4 in the temporary receipt and is kind 2 in Pos_Vajh, so the two
        // tables' kinds can't be compared directly. A leftover of the old money lines would show
        // up as extra entries in this string.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(PV_kind || ':' || PV_DtAcc || ':' || PV_Price::numeric(19,0) || ':' || "
                                     "coalesce(PV_Barcode, '') || ':' || PV_Date::date, ',' ORDER BY PV_RowID) FROM dbo.Pos_Vajh "
                                     "WHERE R_Id = %1").arg(rId)),
                 QStringLiteral("0:10100003:4300::2024-05-10,2:10100001:1500:CARD-1:2024-05-10"));
        // The dispatch note: R1 two lower, the note's date kept, nothing out of step.
        const QStringList was = before.split(u','), now = stock().split(u',');
        // Takes the figure after the colon and formats it with two decimals, as stock() does. The
        // drop is 2 and not 5 because 3 had left the stock with the original invoice; R3, third in
        // the list, kept its quantity and must not move.
        QCOMPARE(now.at(0), QStringLiteral("R1:%1").arg(was.at(0).section(u':', 1).toDouble() - 2, 0, 'f', 2));
        QCOMPARE(now.at(2), was.at(2));
        // 5 of R1 and 1 of R3 make 6. Had the original moves of 3 + 1 stayed beside the new ones,
        // the sum would be 10.
        QCOMPARE(number(QStringLiteral("SELECT sum(K_Qty1)::int FROM dbo.Stock_Move WHERE Doc_Kind = 'RAV' AND Doc_Id = %1 "
                                       "AND Move_Kind = 'RAV'").arg(rId)),
                 6);
        QCOMPARE(text(QStringLiteral("SELECT GH_Date::date FROM dbo.H_Ghabz g JOIN dbo.H_Ravudu r ON r.Nu_Havaleh = g.NuGhabz "
                                     "AND g.Type_ghabz = 1 WHERE r.R_ID = %1").arg(rId)),
                 QStringLiteral("2024-05-10"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo._CheckStock()")), 0);
        // The cards: the new deduction the invoice's, the old one given back.
        QCOMPARE(number(QStringLiteral("SELECT Pos_RID FROM dbo.GCard_TAction WHERE TA_NU = %1").arg(newCard)), rId);
        // A give-back is a row of kind R whose TA_ParentNU points at the deduction it reverses.
        // Exactly one is expected, so returning the money twice would fail here.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.GCard_TAction WHERE TA_ParentNU = %1 AND TA_ActionKind = 'R'")
                            .arg(oldCard)),
                 1);
        // The old 1000 was already out of cardBefore, so it comes back while 1500 goes out: the
        // card ends 500 lower.
        QCOMPARE(balance(), cardBefore - 1500 + 1000);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.GCardNotCommitRec('CARD-1')")), 0);
        // Both temporary documents consumed.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(vajh)), 0);
        // A second correction of the same invoice keeps the card line and its deduction.
        const int tmp2 = copy(nu);
        const int vajh2 = receipt(tmp2);
        QCOMPARE(correct(nu, tmp2, vajh2), 0);
        QCOMPARE(number(QStringLiteral("SELECT Pos_RID FROM dbo.GCard_TAction WHERE TA_NU = %1").arg(newCard)), rId);
        // The unchanged receipt brings newCard back on its card line. No child row may exist for
        // it, which shows the deduction was neither reversed nor taken again.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.GCard_TAction WHERE TA_ParentNU = %1").arg(newCard)), 0);
        QCOMPARE(lines(rId), QStringLiteral("R1:5.0@1000-0,R3:1.0@800-0"));
    }

    // The points a correction's points discount used: one spent row of the invoice's
    // number, replaced by the next correction, the party's score changed by the
    // difference; the deletion gives them back.
    void spentPoints()
    {
        // G1 is linked to 10100001, the account the receipts name as the party, so spent points
        // fall on G1's score of 100. Plan 7001 asks for 10 points, which both corrections below
        // reach, and its dates cover the shift's.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, LoyaltyScore) VALUES ('G1', 'مشتري باشگاه', 100);"
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('G1', '10100001', '1010');"
            "INSERT INTO dbo.Lu_NPointH (NP_ID, NP_Kind, RequirePoint, GainedCredit, NP_AzDate, NP_TaDate) "
            "  VALUES (7001, 'DI', 10, 1000, '2024-01-01', '2025-12-31')"));
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R2"), 1, 300}}, .cash = 300});
        const int nu = nuOf(rId);
        // Each call makes a new copy and receipt, since a written correction consumes the ones it
        // used.
        auto correctWith = [&](int points) {
            const int tmp = copy(nu);
            const int vajh = receipt(tmp);
            // Clears the copied additions and deductions first: the second copy would otherwise
            // bring along the discount written by the first correction, and both would count. The
            // new row is a discount of 100 that names the plan and the points used.
            w->year(QStringLiteral("DELETE FROM dbo.TmpFOU WHERE H_Id = %1;"
                                   "INSERT INTO dbo.TmpFOU (H_Id, OU_Id, OU_Price, NPointID, SUsedPoint) "
                                   "SELECT %1, OU_Id, 100, 7001, %2 FROM dbo.OU WHERE NOT OU_Kind LIMIT 1")
                        .arg(tmp)
                        .arg(points));
            return correct(nu, tmp, vajh);
        };
        // The spent points are filed under the invoice number, hence nu and not rId.
        const QString spent = QStringLiteral("SELECT string_agg(Guy_Code || ':' || SUsedPoint || ':' || NPointID, ',') "
                                             "FROM dbo.LuSpendPoint WHERE SPointNuRe = %1").arg(nu);
        const QString score = QStringLiteral("SELECT LoyaltyScore::int FROM dbo.Guys WHERE Guy_Code = 'G1'");
        QCOMPARE(correctWith(30), 0);
        QCOMPARE(text(spent), QStringLiteral("G1:30:7001"));
        // 100 - 30 = 70.
        QCOMPARE(number(score), 70);
        QCOMPARE(correctWith(10), 0);
        QCOMPARE(text(spent), QStringLiteral("G1:10:7001"));
        // The earlier 30 points return before the new 10 are taken: 70 + 30 - 10 = 90. Charging
        // the 10 without the return would give 60.
        QCOMPARE(number(score), 90);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_F_Store(%1)").arg(nu)), 1);
        QCOMPARE(text(spent), QString());
        // Deleting the invoice returns the last 10 points as well: 90 + 10 = 100.
        QCOMPARE(number(score), 100);
        // Later receipts use account 10100001 too, so the link to G1 is removed.
        w->year(QStringLiteral("DELETE FROM dbo.Guys_Acc WHERE G_Code = 'G1'"));
    }

    // The station's settlement after a correction posts the corrected amounts.
    void settledAfterCorrection()
    {
        // A shift of its own, because Close_Cash below closes it while the later tests still issue
        // invoices on the shared one. The invoice is given the same date.
        const int own = r->Shift(r->Slot(QStringLiteral("08:00:00"), QStringLiteral("16:00:00")), QDate(2024, 6, 2));
        const int rId = r->Issue({.shift = own, .lines = {{QStringLiteral("R1"), 3, 1000}}, .cash = 3000,
                                  .date = QDate(2024, 6, 2)});
        // Gives the invoice a debit account that the last check can follow by itself.
        w->year(QStringLiteral("UPDATE dbo.H_Ravudu SET Debit_AccCode = '10200001' WHERE R_ID = %1").arg(rId));
        const int nu = nuOf(rId);
        const int tmp = copy(nu);
        const int vajh = receipt(tmp);
        // Quantity and cash are raised together, 5 x 1000 = 5000, so the corrected invoice is
        // still paid in full.
        w->year(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 5 WHERE Id = %1; UPDATE dbo.TmpDVajh SET V_Price = 5000 "
                               "WHERE V_Id = %2").arg(tmp).arg(vajh));
        QCOMPARE(correct(nu, tmp, vajh), 0);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')").arg(own)), 123);
        // The expected 1/ is return_value 1 followed by an empty BadDocs list, meaning that no
        // document was reported as bad.
        QCOMPARE(text(QStringLiteral("SELECT return_value || '/' || array_to_string(BadDocs, ',') "
                                     "FROM dbo.GetPosVajh('S1', 'C1', %1, 0)").arg(own)),
                 QStringLiteral("1/"));
        // The entries are found through the invoice's IdLinkNumber. Credit less debit on the
        // accounts under 6020 must be the corrected 5000, not the 3000 first issued.
        QCOMPARE(number(QStringLiteral("SELECT sum(s.BESTAN - s.BEDEH)::int FROM dbo.Sanad s JOIN dbo.H_Ravudu r "
                                       "ON r.IdLinkNumber = s.Act_Code JOIN dbo.Accounting_Code a ON a.Acc_Code = s.Acc_Code "
                                       "WHERE r.R_ID = %1 AND a.P_Code = '6020'").arg(rId)),
                 5000);
        // What the entries debit to 10200001 they also credit, so the account nets to zero at the
        // corrected amount.
        QCOMPARE(number(QStringLiteral("SELECT sum(s.BEDEH - s.BESTAN)::int FROM dbo.Sanad s JOIN dbo.H_Ravudu r "
                                       "ON r.IdLinkNumber = s.Act_Code WHERE r.R_ID = %1 AND s.Acc_Code = '10200001'").arg(rId)),
                 0);
    }

    // Every refusal from a fixture that provokes it, the invoice unchanged after each. The
    // change runs on the year database (%1 the copy, %2 the receipt, %3 the invoice's R_ID)
    // before the call and `undo` after it.
    void refusals_data()
    {
        QTest::addColumn<QString>("change");
        // Empty where the change touches rows belonging to the case's own invoice, copy or
        // receipt. It is filled where shared settings are altered, which would otherwise spoil the
        // cases that follow.
        QTest::addColumn<QString>("undo");
        QTest::addColumn<int>("code");
        // NUMBER is a marker and not SQL: refusals() changes nothing and passes an invoice number
        // that does not exist.
        QTest::newRow("-1 gone") << "NUMBER" << "" << -1;
        QTest::newRow("-2 voucher") << "UPDATE dbo.H_Ravudu SET WithSaveSanadForosh = true WHERE R_ID = %3" << "" << -2;
        QTest::newRow("-2 paid") << "UPDATE dbo.H_Ravudu SET Is_Paid = true WHERE R_ID = %3" << "" << -2;
        QTest::newRow("-3 no line") << "DELETE FROM dbo.TmpDFactor WHERE Id = %1" << "" << -3;
        QTest::newRow("-4 heading") << "UPDATE dbo.AutoCode SET Acc_FO = NULL" << "UPDATE dbo.AutoCode SET Acc_FO = '6020'" << -4;
        QTest::newRow("-15 no quantity") << "UPDATE dbo.TmpDFactor SET K_Qty1 = 0 WHERE Id = %1" << "" << -15;
        QTest::newRow("-15 no price") << "UPDATE dbo.TmpDFactor SET Price = 0 WHERE Id = %1" << "" << -15;
        // Needs both statements: the header discount of 100 makes a discount account necessary,
        // and the second statement takes that account away.
        QTest::newRow("-20 discount account")
            << "UPDATE dbo.TmpHFactor SET Un_Takhfif = 100 WHERE Id = %1; UPDATE dbo.AutoHesab SET Acc_Fo_T_Kolly = NULL"
            << "UPDATE dbo.AutoHesab SET Acc_Fo_T_Kolly = '60100002'" << -20;
        QTest::newRow("-40 outside source") << "UPDATE dbo.KalaId SET K_ProviderKind = 'E' WHERE K_Code = 'R2'"
                                            << "UPDATE dbo.KalaId SET K_ProviderKind = 'I' WHERE K_Code = 'R2'" << -40;
        // The plan lists R2, the one item on the test's invoice. The undo deletes the plan's line
        // before its header.
        QTest::newRow("-26 plan")
            << "INSERT INTO dbo.SaleCondition_H (SCH_ID, SCH_Name, SCH_AzDate) VALUES (9001, 'طرح', '2024-01-01');"
               "INSERT INTO dbo.SaleCondition_D (HID, K_Code, Cs_Qty) VALUES (9001, 'R2', 1)"
            << "DELETE FROM dbo.SaleCondition_D WHERE HID = 9001; DELETE FROM dbo.SaleCondition_H WHERE SCH_ID = 9001" << -26;
        QTest::newRow("-23 no receipt") << "DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = %2" << "" << -23;
        QTest::newRow("-25 no party") << "UPDATE dbo.TmpHVajh SET Acc_TarafHesab = NULL WHERE Id_Vajh = %2" << "" << -25;
        // 1010 is the parent code of 10100001, so the money line points at a heading instead of an
        // account that can be posted to.
        QTest::newRow("-24 heading account") << "UPDATE dbo.TmpDVajh SET Dt_Acc = '1010' WHERE V_Id = %2" << "" << -24;
        // The card line is well formed but names a deduction number that this test did not take.
        QTest::newRow("-10 card line without deduction")
            << "INSERT INTO dbo.TmpDVajh (V_Id, V_kind, V_No, V_Price, Dt_Acc, Ch_UserCode) "
               "VALUES (%2, '4', 'CARD-1', 50, '10100001', '987654321')"
            << "" << -10;
        QTest::newRow("-12 goods short") << "UPDATE dbo.TmpDFactor SET K_Qty1 = 100000 WHERE Id = %1" << "" << -12;
    }
    void refusals()
    {
        QFETCH(QString, change);
        QFETCH(QString, undo);
        QFETCH(int, code);
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R2"), 2, 300}}, .cash = 600});
        const int nu = nuOf(rId);
        const int tmp = copy(nu);
        const int vajh = receipt(tmp);
        QVERIFY(tmp > 0 && vajh > 0);
        // Gives the copy a real difference, 3 against 2, so a refusal that had still written
        // something would show in lines() or stock(). It runs before the case's change, so a case
        // that sets its own quantity wins.
        w->year(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 3 WHERE Id = %1").arg(tmp));
        const QString before = stock();
        // Uses replace() and not arg(): arg() fills the lowest-numbered marker present, so a
        // change holding just %3 would receive the copy's Id in place of the R_ID.
        if (change != u"NUMBER" && !change.isEmpty())
            w->year(QString(change)
                        .replace(QStringLiteral("%1"), QString::number(tmp))
                        .replace(QStringLiteral("%2"), QString::number(vajh))
                        .replace(QStringLiteral("%3"), QString::number(rId)));
        const int got = correct(change == u"NUMBER" ? 999999 : nu, tmp, vajh);
        // Runs before the comparisons, because a failing QCOMPARE returns from the function at
        // once and would leave the shared settings altered for the next case.
        if (!undo.isEmpty())
            w->year(undo);
        QCOMPARE(got, code);
        QCOMPARE(lines(rId), QStringLiteral("R2:2.0@300-0"));
        QCOMPARE(stock(), before);
        // The invoice was issued with a single cash line, so one row means the money was neither
        // replaced nor doubled.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Pos_Vajh WHERE R_Id = %1").arg(rId)), 1);
        // A refused correction leaves its temporary documents in place, so they are removed here.
        // The voucher mark then closes the invoice to further correction.
        w->year(QStringLiteral("DELETE FROM dbo.TmpHFactor WHERE Id = %1; DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = %2;"
                               "UPDATE dbo.H_Ravudu SET WithSaveSanadForosh = true WHERE R_ID = %3")
                    .arg(tmp)
                    .arg(vajh)
                    .arg(rId));
    }

    // A settlement landing between the start and the issue is seen: -2 and nothing written.
    void settledMeanwhile()
    {
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R3"), 1, 800}}, .cash = 800});
        const int nu = nuOf(rId);
        const int tmp = copy(nu);
        const int vajh = receipt(tmp);
        // The mark is set from a second connection after the copy and the receipt exist, so the
        // write has to look at the invoice again and can't rely on what the copy found.
        std::unique_ptr<db::Connection> second = w->yearConnection();
        second->Execute(QStringLiteral("UPDATE dbo.H_Ravudu SET WithSaveSanadForosh = true WHERE R_ID = %1").arg(rId));
        second.reset();
        QCOMPARE(correct(nu, tmp, vajh), -2);
        // The refusal consumes nothing: the copy is still there.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)), 1);
    }

    // An abandoned correction: both temporary documents deleted, the deduction taken in it
    // given back (the balance restored, the card taking a new deduction), the invoice's own
    // committed deduction kept; a receipt of another session is not read.
    void abandoned()
    {
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 1, 1000}}, .cash = 500, .card = 500});
        const int nu = nuOf(rId);
        const int own = number(QStringLiteral("SELECT TA_NU FROM dbo.GCard_TAction WHERE Pos_RID = %1").arg(rId));
        // Read after the issue, so the invoice's own 500 is already out; giving back the abandoned
        // 200 must lead to exactly this figure.
        const double before = balance();
        const int tmp = copy(nu);
        const int vajh = receipt(tmp);
        const int taken = number(QStringLiteral("SELECT TA_NU FROM dbo.GCard_NewAction(CardSN => 'CARD-1', TA_Value => 200)"));
        // Recording the deduction's number on the receipt is what lets the drop find it and give
        // it back.
        QCOMPARE(call(QStringLiteral("SELECT return_value FROM dbo.N_TmpVajh_Record(V_Id => $1, V_kind => '4', V_No => 'CARD-1', "
                                     "V_Price => 200, Ch_UserCode => $2, Se_Acc => '10100001', Dt_Acc => '10100001')"),
                      {vajh, QString::number(taken)}),
                 1);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.GCardNotCommitRec('CARD-1')")), 1);
        // Another session's call reads and deletes nothing of this session's documents.
        auto other = w->UserSession(QStringLiteral("6403"), {QStringLiteral("920102")});
        // The other login holds the same right 920102, so it is the session and not the right that
        // keeps it from this receipt; the result is 0.
        QCOMPARE(other->ExecuteValue(QStringLiteral("SELECT dbo.Drop_RavuduCorrection(0, $1)"), {vajh}).toInt(), 0);
        other.reset();
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.GCardNotCommitRec('CARD-1')")), 1);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(vajh)), 1);

        // Returns 1 here, where one deduction is given back; the last call of clerkWritesTheCopy
        // returns 0 because its money was already cleared.
        QCOMPARE(call(QStringLiteral("SELECT dbo.Drop_RavuduCorrection($1, $2)"), {tmp, vajh}), 1);
        QCOMPARE(balance(), before);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.GCardNotCommitRec('CARD-1')")), 0);
        // The receipt also carried the invoice's own 500 on a card line. No child row means that
        // the drop told the committed deduction from the pending one.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.GCard_TAction WHERE TA_ParentNU = %1").arg(own)), 0);
        QCOMPARE(number(QStringLiteral("SELECT Pos_RID FROM dbo.GCard_TAction WHERE TA_NU = %1").arg(own)), rId);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(vajh)), 0);
        QCOMPARE(number(QStringLiteral("SELECT return_value FROM dbo.GCard_NewAction(CardSN => 'CARD-1', TA_Value => 10)")), 1);
        // The trial deduction of 10 was left uncommitted. It has to go, since clerkWritesTheCopy
        // expects CARD-1 to have nothing pending.
        w->year(QStringLiteral("DELETE FROM dbo.GCard_TAction WHERE TA_Value = 10 AND TA_ActionKind = 'F' AND Pos_RID IS NULL"));
    }

    // The correction's screen writes the copy as the clerk (920102 alone): a line's quantity,
    // a new line, the header; the cash save empties the receipt's lines, giving back a card
    // deduction taken on one of them and not committed, only on the calling session's receipt.
    void clerkWritesTheCopy()
    {
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 2, 1000}}, .cash = 2000});
        const int nu = nuOf(rId);
        const double before = balance();
        const int tmp = copy(nu);
        const int vajh = receipt(tmp);
        // Sent on the clerk's own connection, so it also checks that this login may write the
        // table directly.
        clerk->Execute(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Qty1 = 3 WHERE Id = $1"), {tmp});
        QCOMPARE(call(QStringLiteral("SELECT return_value FROM dbo.N_TmpBill_Record(Tmp_Id => $1, A_Code => '101', K_Code => 'R2', "
                                     "K_Qty => 1, K_Qty2 => 0, Price => 500, Takhfif => 0, K_Profit => 0, K_Tax => 0, K_Duty => 0, "
                                     "Hazineh => 0, Id_NIR => 0)"),
                      {tmp}),
                 1);
        clerk->Execute(QStringLiteral("UPDATE dbo.TmpHFactor SET Un_Takhfif = 100 WHERE Id = $1"), {tmp});
        // The header total follows the edits: 3 x 1000 + 1 x 500 - 100 = 3400.
        QCOMPARE(text(QStringLiteral("SELECT Tot_Price::numeric(19,0) FROM dbo.TmpHFactor WHERE Id = %1").arg(tmp)),
                 QStringLiteral("3400"));
        const int taken = number(QStringLiteral("SELECT TA_NU FROM dbo.GCard_NewAction(CardSN => 'CARD-1', TA_Value => 300)"));
        QCOMPARE(call(QStringLiteral("SELECT return_value FROM dbo.N_TmpVajh_Record(V_Id => $1, V_kind => '4', V_No => 'CARD-1', "
                                     "V_Price => 300, Ch_UserCode => $2, Se_Acc => '10100001', Dt_Acc => '10100001')"),
                      {vajh, QString::number(taken)}),
                 1);
        auto other = w->UserSession(QStringLiteral("6404"), {QStringLiteral("920102")});
        QCOMPARE(other->ExecuteValue(QStringLiteral("SELECT dbo.Clear_RavuduCorrectionMoney($1)"), {vajh}).toInt(), 0);
        other.reset();
        // Two lines remain, the cash line copied from the invoice and the card line just added, so
        // the other session's call removed neither.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpDVajh WHERE V_Id = %1").arg(vajh)), 2);
        QCOMPARE(call(QStringLiteral("SELECT dbo.Clear_RavuduCorrectionMoney($1)"), {vajh}), 1);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TmpDVajh WHERE V_Id = %1").arg(vajh)), 0);
        QCOMPARE(balance(), before);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.GCardNotCommitRec('CARD-1')")), 0);
        // The clearing above already gave the deduction back, so dropping the documents has none
        // left to return and answers 0.
        QCOMPARE(call(QStringLiteral("SELECT dbo.Drop_RavuduCorrection($1, $2)"), {tmp, vajh}), 0);
    }

    // Without the correction right the server refuses the copy, the receipt and the write.
    void needsRight()
    {
        const int rId = r->Issue({.shift = shift, .lines = {{QStringLiteral("R1"), 1, 1000}}, .cash = 1000});
        // Holds two neighbouring rights but not 920102, so the refusals below can't come from a
        // login without any rights.
        auto other = w->UserSession(QStringLiteral("6402"), {QStringLiteral("920103"), QStringLiteral("920104")});
        const int nu = nuOf(rId);
        // 42501 is PostgreSQL's insufficient_privilege: the call fails with an error and does not
        // return one of the negative codes.
        QCOMPARE(qxtest::SqlStateOf(*other, QStringLiteral("SELECT dbo.Create_View_Ravudu(%1, 'S1', 'C1', 0)").arg(nu)),
                 QStringLiteral("42501"));
        // The clerk makes the real copy, and further down the real receipt, so that the other
        // login is refused for its missing right and not for a missing document.
        const int tmp = copy(nu);
        QCOMPARE(qxtest::SqlStateOf(*other, QStringLiteral("SELECT dbo.New_TmpH_Daryaft_VajhPOS(%1, 'S1', 'C1')").arg(tmp)),
                 QStringLiteral("42501"));
        const int vajh = receipt(tmp);
        QCOMPARE(qxtest::SqlStateOf(*other, QStringLiteral("SELECT dbo.Correction_F_Store(%1, %2, %3)").arg(nu).arg(tmp).arg(vajh)),
                 QStringLiteral("42501"));
        other.reset();
    }
};

QX_TEST_CLASS(TstRavuduCorrectionDb)
#include "tst_ravudu_correction_db.moc"
