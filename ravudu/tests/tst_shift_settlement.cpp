// The end of a shift at a station on the server: the closing of a station and cashier, the
// system's side of its money per account, the amounts counted with the cashier, the state
// of a station, and the close of the whole shift.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "core/UDocumentIssue.h"
#include "core/UMessages.h"
#include "ravudu/UDetailVajh.h"
#include "ravudu/UPosReps.h"
#include "platform/widgets/Boxes.h"
#include "ravudu/UPos_ShiftVajh.h"
#include "ravudu/UTasvie.h"
#include "ravudu/tests/ShiftPrint.h"
#include "treasury/UCheqeDaryaftee.h"
#include "tests/company/CompanyWorld.h"
#include "tests/company/RetailWorld.h"
#include "tests/support/BranchSyncStandIn.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Drives the end of a shift on a company database: invoices, returns and manual movements go in
// through the retail world, then the server's procedures close a station, take the counted
// amounts, post the settlement and close the shift. The results are read back as one-line texts
// built in SQL and compared whole, and the dialogs over the same procedures are driven by scripted
// answers. The tests share one database and run in the order they are declared. closeStation()
// makes the shift that the next three tests find again by its date, and settlementRefusals() takes
// away cashier C2's accounts for the tests after it.
class TstShiftSettlement : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Built on *w and therefore declared after it: members are destroyed in reverse order, so this
    // one goes before the world it works on even when cleanupTestCase() has not run.
    std::unique_ptr<qxtest::RetailWorld> r;
    // The id of the 08:00 to 16:00 slot, set once in initTestCase(). The shifts of this class are
    // all made from it and differ by their day, which is why the tests keep to days of their own.
    int slot = 0;

    // A NULL answer reads as 0, so a check against 0 fits a count, which is not NULL, better than
    // a column. The procedures' codes compared through it are all non-zero.
    int number(const QString& sql) { return w->yearValue(sql).toInt(); }
    // A NULL answer reads as an empty string. Several checks count on this: string_agg over no
    // rows is NULL, so an empty text means that nothing was found, and a column not yet filled
    // reads as empty too.
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // The station's money rows: account, system got, paid back, manual in/out, expected.
    QString money(int shift, const QString& station)
    {
        // A row reads 10100003:1/600:0:0/5000:5600:5590:-10, that is one receipt of 600, nothing
        // paid back, 5,000 handed to the cashier, 5,600 expected, 5,590 counted, 10 short. In
        // PostgreSQL a NULL joined with || makes the whole row's text NULL and string_agg skips
        // it, so a row with an unfilled column would drop out of the text instead of showing a
        // gap. The cashier is not part of the filter, only the shift and the station.
        return text(QStringLiteral(
                        "SELECT string_agg(Cs_AccCode || ':' || SysNumberGetVajh || '/' || SysAmountGetVajh::int || ':' || "
                        "SysAmountPayVajh::int || ':' || HandyGetAzChr::int || '/' || HandyPayToChr::int || ':' || "
                        "SysFinalValue::int || ':' || ChrRealVajh::int || ':' || DiffValue::int, ' ' ORDER BY Cs_AccCode) "
                        "FROM dbo.Pos_ShiftVajh WHERE PSh_HID = %1 AND Ch_Code = '%2'")
                        .arg(shift)
                        .arg(station));
    }
    // The answers met here follow the station's way through the settlement: NotClose before its
    // closing row exists, NotSanad once it is closed but not posted, Ghatee once it is posted.
    QString state(int shift, const QString& station, const QString& cashier)
    {
        return text(QStringLiteral("SELECT dbo.PosStationState(%1, '%2', '%3')").arg(shift).arg(station, cashier));
    }
    // Lays the posting accounts at most once, since the tests share one database. Each test that
    // posts calls it first, so such a test finds the accounts when it is run by itself too, while
    // closeStation() runs before any of them exist.
    void postingAccounts()
    {
        if (!posting_)
            r->Postings();
        posting_ = true;
    }
    // The articles the settlement of the shift's station S1 wrote, by link kind: the goods
    // items' accounts by their heading and name, debits +, credits -.
    QString articles(int shift)
    {
        // The three link kinds point at their documents differently: RAV by the invoice's R_ID,
        // BFO by the return's NuBFO and not its Id_BFO, SHIFT by the row id of the closing.
        // Sorting by the text makes the result independent of the order of posting. The filter is
        // the shift alone, so a caller needs a shift with one station, or the articles of several
        // would mix.
        return text(QStringLiteral(
                        "SELECT string_agg(x, ' ' ORDER BY x) FROM ("
                        "SELECT l.DocKind || ' ' || CASE WHEN a.P_Code IN ('6020', '6030', '6040') THEN a.P_Code || ':' || "
                        "  btrim(a.Acc_Name) ELSE s.Acc_Code END || ' ' || (s.BEDEH - s.BESTAN)::bigint AS x "
                        "FROM dbo.Sanad s JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code "
                        "JOIN dbo.Accounting_Code a ON a.Acc_Code = s.Acc_Code "
                        "WHERE (l.DocKind = 'RAV' AND l.DocId IN (SELECT R_ID FROM dbo.H_Ravudu WHERE PSh_ID = %1)) "
                        "   OR (l.DocKind = 'BFO' AND l.DocId IN (SELECT h.NuBFO FROM dbo.H_BFO h JOIN dbo.Pos_BVajh b "
                        "       ON b.HBFO_Id = h.Id_BFO WHERE b.PSh_ID = %1)) "
                        "   OR (l.DocKind = 'SHIFT' AND l.DocId IN (SELECT Psh_RowID FROM dbo.Pos_ShiftD WHERE PSh_HID = %1))) y")
                        .arg(shift));
    }
    // Posts the closing of station S1 and packs the answer into one text: "1/true/" is posted with
    // a voucher number, "-10/false/" a refusal without one, and "-12/false/" is followed by the
    // numbers of the documents that stopped it. Calling it is not a mere query: a success marks
    // the invoices and the closing. A voucher of 0 leaves the choice to the server; another value
    // is the M_Num of the voucher to post into.
    QString settle(int shift, const QString& cashier = QStringLiteral("C1"), int voucher = 0)
    {
        return text(QStringLiteral("SELECT return_value || '/' || (Sg_Nu_Sanad > 0) || '/' || array_to_string(BadDocs, ',') "
                                   "FROM dbo.GetPosVajh('S1', '%2', %1, %3)")
                        .arg(shift)
                        .arg(cashier)
                        .arg(voucher));
    }
    bool posting_ = false;

private slots:
    // The order matters: the retail data is laid over the company's world, and the slot can be
    // made only through the retail world. No posting accounts are made here; see
    // postingAccounts().
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("shiftsettle"));
        r = std::make_unique<qxtest::RetailWorld>(*w);
        r->Money();
        slot = r->Slot(QStringLiteral("08:00:00"), QStringLiteral("16:00:00"));
    }
    // The reverse of the setup: the retail world works on *w and has to be gone before it.
    void cleanupTestCase()
    {
        r.reset();
        w.reset();
    }

    // The closing: the total by the invoice formula, all of it unpaid; the money rows made
    // for every account that took money (cash, a return paid out, a manual movement), the
    // declared ones kept; issued once; the states as it goes.
    void closeStation()
    {
        // Three invoices, a return and a manual movement, chosen so that each column of the money
        // rows but HandyGetAzChr gets a figure. countedAmounts(), stationMoneyView() and
        // cashRowDetail() go on with this shift and its amounts, so a change of a figure here
        // changes theirs.
        const int shift = r->Shift(slot, QDate(2024, 6, 1));
        const QString box2 = qxtest::RetailWorld::kCashAccount2;
        // Two at 1,000 plus 100 tax less the 100 of unTakhfif is 2,000, all paid in cash. Tax and
        // discount cancel out, so the cash equals the price of the goods.
        r->Issue({.shift = shift, .lines = {{"R1", 2, 1000}}, .cash = 2000, .tax = 100, .unTakhfif = 100});
        r->Issue({.shift = shift, .lines = {{"R2", 2, 500}}, .cash = 600, .cheque = 400, .cashAccount = box2});
        r->Issue({.shift = shift, .lines = {{"R3", 1, 2000}}});   // on credit
        // The 700 goes out of the first cash account. It lowers what is expected there but not the
        // invoices' total of 5,000.
        r->PayReturn(shift, QStringLiteral("R1"), 1, 700);
        // A payment of 5,000 to the cashier, booked on the second account; 100 is the answer for a
        // movement that was written. It has to come before the closing, after which the same call
        // gives -12.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Sabte_CashierPayment(%1, 'S1', 'C1', 'P', 'پول خرد', 5000, '%2', 0)")
                            .arg(shift)
                            .arg(box2)),
                 100);
        QCOMPARE(state(shift, QStringLiteral("S1"), QStringLiteral("C1")), QStringLiteral("NotClose"));
        // Two cash lines, 2,000 and 600. The credit sale has no money line, and neither the return
        // nor the manual movement changes these figures.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(_Count || '/' || Tot_Naghd::int, ',') FROM dbo.Pos_VNaghd(%1)").arg(shift)),
                 QStringLiteral("2/2600"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(_Count || '/' || Tot_Cheqe::int, ',') FROM dbo.Pos_VCheqe(%1)").arg(shift)),
                 QStringLiteral("1/400"));
        // 123 is the answer for a station that has been closed. The closing also builds the money
        // rows that are compared below.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1', NULL)").arg(shift)), 123);
        // 2,000 + 1,000 + 2,000 = 5,000. The whole sum stands as unpaid although 3,000 came in as
        // cash and cheque: until the settlement nothing is taken off it. settlementArticles()
        // shows the later figure, where only the credit part is left.
        QCOMPARE(text(QStringLiteral("SELECT Tot_FO::int || '/' || P_Bedehkar::int || '/' || (CloseTime IS NOT NULL) "
                                     "FROM dbo.Pos_ShiftD WHERE PSh_HID = %1").arg(shift)),
                 QStringLiteral("5000/5000/true"));
        // 10100001: 2,000 in, 700 paid back: 1,300; 10100003: 600 in, 5,000 handed over: 5,600.
        QCOMPARE(money(shift, QStringLiteral("S1")),
                 QStringLiteral("10100001:1/2000:700:0/0:1300:0:-1300 10100003:1/600:0:0/5000:5600:0:-5600"));
        // The closing alone moves the state one step; the voucher is still to come.
        QCOMPARE(state(shift, QStringLiteral("S1"), QStringLiteral("C1")), QStringLiteral("NotSanad"));
        // A second closing answers -1 and, as the count below shows, adds no second row.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1', NULL)").arg(shift)), -1);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Pos_ShiftD WHERE PSh_HID = %1").arg(shift)), 1);
        // A shift that does not exist has an answer of its own, different from the -1 of a station
        // already closed.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(-5, 'C1', 'S1', NULL)")), -123);
        // No articles, no links.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.LinkNumber WHERE DocKind IN ('RAV', 'SHIFT')")), 0);
        // A movement after the closing is refused.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Sabte_CashierPayment(%1, 'S1', 'C1', 'P', 'x', 5, '%2', 0)").arg(shift).arg(box2)),
                 -12);
        // Declared amounts stay when the system's side is recomputed.
        r->Declare(shift, 1200, qxtest::RetailWorld::kCashAccount, QStringLiteral("S2"), QStringLiteral("C2"));
        // The sale comes after the declaration, so the closing meets a money row that already
        // holds 1,200. It has to fill in its own 1,300 beside that amount and not replace the row.
        r->Issue({.shift = shift, .station = QStringLiteral("S2"), .cashier = QStringLiteral("C2"), .lines = {{"R1", 1, 1300}},
                  .cash = 1300});
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C2', 'S2', NULL)").arg(shift)), 123);
        QCOMPARE(text(QStringLiteral("SELECT SayByChrAmount::int || '/' || SysFinalValue::int FROM dbo.Pos_ShiftVajh "
                                     "WHERE PSh_HID = %1 AND Ch_Code = 'S2'").arg(shift)),
                 QStringLiteral("1200/1300"));
    }

    // The counted amounts in one unit: all or nothing; posted stations keep theirs.
    void countedAmounts()
    {
        // The shift that closeStation() left closed, found by its day. Without that test before it
        // the query has no row, number() gives 0 and the calls below would go to shift 0.
        const int shift = number(QStringLiteral("SELECT PSh_ID FROM dbo.Pos_ShiftH WHERE ShiftDate = '2024-06-01'"));
        const QString call = QStringLiteral("SELECT dbo.Set_PosShiftCounted(%1, 'S1', 'C1', ARRAY[%2]::text[], ARRAY[%3]::numeric[])");
        // 1,300 is what the first account expects, so its difference becomes 0; 5,590 against
        // 5,600 leaves -10. The two arrays are matched by position.
        QCOMPARE(number(call.arg(shift).arg(QStringLiteral("'10100001', '10100003'"), QStringLiteral("1300, 5590"))), 1);
        QCOMPARE(money(shift, QStringLiteral("S1")),
                 QStringLiteral("10100001:1/2000:700:0/0:1300:1300:0 10100003:1/600:0:0/5000:5600:5590:-10"));
        // The second of three accounts has no row: nothing is written.
        for (const auto& [accounts, amounts] :
             {std::pair{QStringLiteral("'10100001', '10100002', '10100003'"), QStringLiteral("1, 2, 3")},
              std::pair{QStringLiteral("'10100001', '10100003'"), QStringLiteral("1, -3")},
              std::pair{QStringLiteral("'10100001', '10100001'"), QStringLiteral("1, 3")},
              std::pair{QStringLiteral("'10100001'"), QStringLiteral("1, 3")}})
            QCOMPARE(number(call.arg(shift).arg(accounts, amounts)), -1);
        // Unchanged from the first call. The four lists refused above were an account without a
        // row, a negative amount, an account given twice and arrays of unequal length. Each began
        // with a valid pair of 1 for 10100001, so a procedure that wrote as it went would show 1
        // here instead of 1,300.
        QCOMPARE(money(shift, QStringLiteral("S1")),
                 QStringLiteral("10100001:1/2000:700:0/0:1300:1300:0 10100003:1/600:0:0/5000:5600:5590:-10"));
        // Only the account given keeps an amount.
        QCOMPARE(number(call.arg(shift).arg(QStringLiteral("'10100003'"), QStringLiteral("5600"))), 1);
        // An account left out of the list does not keep its earlier count: 10100001 falls from
        // 1,300 back to 0 and is short by the whole 1,300. A caller therefore has to send all
        // accounts of the station at once.
        QCOMPARE(money(shift, QStringLiteral("S1")),
                 QStringLiteral("10100001:1/2000:700:0/0:1300:0:-1300 10100003:1/600:0:0/5000:5600:5600:0"));
        // The closing is marked as posted by hand, which is enough for the state and for the
        // refusal; no articles are needed. The mark is taken off again at the end.
        w->year(QStringLiteral("UPDATE dbo.Pos_ShiftD SET Fo_NuGetVajh = 1 WHERE PSh_HID = %1 AND Ch_Code = 'S1'").arg(shift));
        QCOMPARE(state(shift, QStringLiteral("S1"), QStringLiteral("C1")), QStringLiteral("Ghatee"));
        // -2 is kept for a posted station, apart from the -1 of a bad list. The account and the
        // amount given here would otherwise be accepted.
        QCOMPARE(number(call.arg(shift).arg(QStringLiteral("'10100003'"), QStringLiteral("1"))), -2);
        w->year(QStringLiteral("UPDATE dbo.Pos_ShiftD SET Fo_NuGetVajh = NULL WHERE PSh_HID = %1 AND Ch_Code = 'S1'").arg(shift));
    }

    // The read-only view of a station's money: its rows with the sums, printed on its
    // template with the shift, codes and names; Esc closes it with OK.
    void stationMoneyView()
    {
        // Works on the rows that closeStation() made and countedAmounts() left.
        const int shift = number(QStringLiteral("SELECT PSh_ID FROM dbo.Pos_ShiftH WHERE ShiftDate = '2024-06-01'"));
        TFPos_ShiftVajh f;
        // The form is given its shift, codes and names from outside, and this is done before
        // FormInit(). The names appear in the printout, so they are set as well as the codes.
        f.ShiftId = shift;
        f.E_ChCode->setText(QStringLiteral("S1"));
        f.E_ChName->setText(QStringLiteral("صندوق يک"));
        f.E_ChrCode->setText(QStringLiteral("C1"));
        f.E_ChrName->setText(QStringLiteral("کريمي"));
        f.E_Shift->setText(QStringLiteral("نوبت کد : 1"));
        f.FormInit();
        f.show();
        // The two accounts of S1. The shift has a third money row, that of S2, which must not
        // appear.
        QCOMPARE(f.MsVajh.RecordCount(), 2);
        // 1,300 + 5,600, the expected amounts of the two accounts; the counted ones do not enter
        // into this sum.
        QCOMPARE(f.Grid->SummaryText(QStringLiteral("SysFinalValue")), QStringLiteral("6,900"));
        qxtest::SaveScreenshot(f, QStringLiteral("pos-shift-vajh"));
        QString unexpected;
        // The click runs inside the helper, which hands back the text of the printed PDF. What it
        // reports in unexpected is checked first, so such a report fails the test before a figure
        // is looked for.
        const QString printed = shifttest::PrintToPdf([&] { QTest::mouseClick(f.B_Print, Qt::LeftButton); },
                                                      QStringLiteral("pos-shift-vajh.pdf"), unexpected);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
        QVERIFY2(printed.contains(QStringLiteral("5,600")) && printed.contains(QStringLiteral("6,900")) &&
                     printed.contains(rtk::Squeeze(QStringLiteral("کريمي"))),
                 qPrintable(printed));
        // A plain QDialog answers Esc with Rejected. This form has to end with Accepted, which is
        // why the result is checked and not just that it closed.
        QTest::keyClick(&f, Qt::Key_Escape);
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    // The cash lines behind one account of a station, printed; without lines nothing prints.
    void cashRowDetail()
    {
        // The same shift again, this time for the lines behind one of its accounts.
        const int shift = number(QStringLiteral("SELECT PSh_ID FROM dbo.Pos_ShiftH WHERE ShiftDate = '2024-06-01'"));
        TFDetailVajh f;
        f.ChCode = QStringLiteral("S1");
        f.ChrCode = QStringLiteral("C1");
        f.ChrName = QStringLiteral("کريمي");
        f.ShiftID = shift;
        // The account narrows the lines to the second cash box. All the fields are set before
        // show(), and this form has no separate call to load its rows.
        f.DtAcc = qxtest::RetailWorld::kCashAccount2;
        f.DtAccName = QStringLiteral("صندوق دوم");
        f.show();
        // Only the 600 of the second invoice. The 5,000 handed to the cashier is booked on the
        // same account but is no cash line of an invoice, so it is not listed.
        QCOMPARE(f.MsLines.RecordCount(), 1);
        QCOMPARE(f.MsLines.FieldByName(u"Price").AsCurrency(), Currency(600));
        QCOMPARE(f.L_Acc->text(), qxtest::RetailWorld::kCashAccount2);
        QString unexpected;
        const QString printed = shifttest::PrintToPdf([&] { QTest::mouseClick(f.B_Print, Qt::LeftButton); },
                                                      QStringLiteral("detail-vajh.pdf"), unexpected);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
        QVERIFY2(printed.contains(QStringLiteral("600")) &&
                     printed.contains(rtk::Squeeze(QStringLiteral("جزئيات وجوه دريافتي صندوقدار"))),
                 qPrintable(printed));
        // Station S9 has sold nothing in this shift, so the form opens with no lines.
        TFDetailVajh none;
        none.ShiftID = shift;
        none.ChCode = QStringLiteral("S9");
        none.show();
        // The script has to stand before the key is pressed, as the message comes up during the
        // key press and needs its answer there.
        qxtest::DialogScript script;
        script.Accept();
        // A shortcut reaches only the active window, and the first form is still alive, so the
        // empty one is made active before Ctrl+P.
        QApplication::setActiveWindow(&none);
        QTest::keyClick(&none, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("اطلاعاتي براي چاپ وجود ندارد")});
    }

    // The settlement's articles, a case at a time on a shift of its own: the sales under one
    // RAV link each (the debit split between the cashier and the party), the returns paid
    // out under their BFO link, the money counted under the SHIFT link with the difference
    // on the cashier's surpluses and shortages; then the documents and the closing marked.
    void settlementArticles()
    {
        postingAccounts();
        using Invoice = qxtest::RetailWorld::Invoice;
        const QString box = qxtest::RetailWorld::kCashAccount, box2 = qxtest::RetailWorld::kCashAccount2;
        struct Case {
            const char* name;
            // The shift and the date are left out of the table; the loop fills them in for each
            // case.
            QList<Invoice> invoices;
            double returned = 0;     // a return of R1 paid out from the store cash box
            double handed = 0;       // a manual payment to the cashier from the second box
            // Both are pasted into ARRAY[...] as they stand, so the accounts carry their SQL
            // quotes and the amounts follow in the same order. Empty accounts mean that no count
            // is sent at all.
            QString accounts, amounts;
            // Compared as a whole with the text of articles(), so the entries have to stand in its
            // sort order. Debits are positive and credits negative, and a full list sums to 0.
            QString expected;
        };
        // In "part on credit" a sale of 1,000 with 600 in cash debits the cashier 600 and the
        // party 400 against the goods; the counted 600 then moves from the cashier to the cash
        // box. In the shortage 50,000 was expected and 40,000 counted: the cashier is still
        // cleared of 50,000 and the missing 10,000 goes to 10400001. A surplus goes to the same
        // account as a credit. With discounts, items and tax the cashier owes 2,000 - 200 + 300 -
        // 50 + 90 - 100 = 2,040.
        const QList<Case> cases = {
            {"all cash", {{.lines = {{"R1", 2, 1000}}, .cash = 2000}}, 0, 0, "'10100001'", "2000",
             "RAV 10300001 2000 RAV 6020:شير -2000 SHIFT 10100001 2000 SHIFT 10300001 -2000"},
            {"part on credit", {{.lines = {{"R2", 2, 500}}, .cash = 600}}, 0, 0, "'10100001'", "600",
             "RAV 10200001 400 RAV 10300001 600 RAV 6020:نان -1000 SHIFT 10100001 600 SHIFT 10300001 -600"},
            {"a cheque line", {{.lines = {{"R3", 1, 2000}}, .cheque = 2000}}, 0, 0, "", "",
             "RAV 10300001 2000 RAV 6020:پنير -2000 SHIFT 10300001 -2000 SHIFT 10500001 2000"},
            {"a card line", {{.lines = {{"R1", 1, 1000}}, .card = 1000}}, 0, 0, "", "",
             "RAV 10300001 1000 RAV 6020:شير -1000 SHIFT 10100001 1000 SHIFT 10300001 -1000"},
            {"a return paid out", {{.lines = {{"R1", 1, 1000}}, .cash = 1000}}, 700, 0, "'10100001'", "300",
             "BFO 10300001 -700 BFO 6040:شير 700 RAV 10300001 1000 RAV 6020:شير -1000 SHIFT 10100001 300 "
             "SHIFT 10300001 -300"},
            {"a manual payment to the cashier", {{.lines = {{"R1", 1, 1000}}, .cash = 1000}}, 0, 5000,
             "'10100001', '10100003'", "1000, 5000",
             "RAV 10300001 1000 RAV 6020:شير -1000 SHIFT 10100001 1000 SHIFT 10100003 5000 SHIFT 10300001 -6000"},
            {"a shortage of 10,000", {{.lines = {{"R3", 5, 10000}}, .cash = 50000}}, 0, 0, "'10100001'", "40000",
             "RAV 10300001 50000 RAV 6020:پنير -50000 SHIFT 10100001 40000 SHIFT 10300001 -50000 SHIFT 10400001 10000"},
            {"a surplus of 5,000", {{.lines = {{"R3", 5, 10000}}, .cash = 50000}}, 0, 0, "'10100001'", "55000",
             "RAV 10300001 50000 RAV 6020:پنير -50000 SHIFT 10100001 55000 SHIFT 10300001 -50000 SHIFT 10400001 -5000"},
            {"discounts, items and tax",
             {{.lines = {{"R1", 2, 1000, 200}}, .cash = 2040, .addition = 300, .deduction = 50, .tax = 90, .unTakhfif = 100}},
             0, 0, "'10100001'", "2040",
             "RAV 10300001 2040 RAV 20100002 -90 RAV 60100001 -300 RAV 60100002 100 RAV 6020:شير -2000 RAV 6030:شير 200 "
             "RAV 80100001 50 SHIFT 10100001 2040 SHIFT 10300001 -2040"},
            {"no money: the party owes it", {{.lines = {{"R2", 1, 500}}}}, 0, 0, "", "",
             "RAV 10200001 500 RAV 6020:نان -500"},
        };
        // Raised before it is used, so the first case falls on the day after this one and the
        // second case two days after. The credit sale is looked up by its date below, so a case
        // put in front of it would move it off that day.
        QDate day(2024, 7, 1);
        for (const Case& c : cases) {
            const int shift = r->Shift(slot, day = day.addDays(1));
            // A copy is taken because the cases are const and the shift and the day have to be
            // filled in.
            for (Invoice inv : c.invoices) {
                inv.shift = shift;
                inv.date = day;
                const int id = r->Issue(inv);
                // The party's account is set on every invoice, but an article reaches it only for
                // the part not covered by money. The second statement gives cheque lines, PV_kind
                // 1, the account 10500001, where the settlement debits them.
                w->year(QStringLiteral("UPDATE dbo.H_Ravudu SET Debit_AccCode = '10200001' WHERE R_ID = %1;"
                                       "UPDATE dbo.Pos_Vajh SET PV_DtAcc = '10500001' WHERE R_Id = %1 AND PV_kind = 1")
                            .arg(id));
            }
            if (c.returned > 0)
                r->PayReturn(shift, QStringLiteral("R1"), 1, c.returned);
            // Booked while the station is still open, since a movement after the closing is
            // refused. The 5,000 adds to what the cashier must hand in, so the case counts 1,000
            // and 5,000 and clears him of 6,000.
            if (c.handed > 0)
                QCOMPARE(number(QStringLiteral("SELECT dbo.Sabte_CashierPayment(%1, 'S1', 'C1', 'P', 'پول خرد', %2, '%3', 0)")
                                    .arg(shift)
                                    .arg(c.handed)
                                    .arg(box2)),
                         100);
            // Called without the fourth argument, which closeStation() passes as NULL.
            QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')").arg(shift)), 123);
            // The cheque, card and credit cases skip this. They have no cash to count, and the
            // card's 1,000 still reaches 10100001 in the settlement.
            if (!c.accounts.isEmpty())
                QCOMPARE(number(QStringLiteral("SELECT dbo.Set_PosShiftCounted(%1, 'S1', 'C1', ARRAY[%2]::text[], "
                                               "ARRAY[%3]::numeric[])")
                                    .arg(shift)
                                    .arg(c.accounts, c.amounts)),
                         1);
            // The last part has to be empty: no document may be named as a bad one. The case's
            // name is the failure message, as the loop would not show which case it was.
            QVERIFY2(settle(shift) == QStringLiteral("1/true/"), c.name);
            QVERIFY2(articles(shift) == c.expected, qPrintable(QStringLiteral("%1: %2").arg(c.name, articles(shift))));
            // Every invoice posted once, under its own link, in the voucher of the closing.
            QVERIFY2(text(QStringLiteral(
                              "SELECT bool_and(r.WithSaveSanadForosh AND r.Is_Paid AND r.S_A_Num = s.Num "
                              "  AND l.DocKind = 'RAV' AND l.DocId = r.R_ID) || '/' || "
                              "  (SELECT count(DISTINCT Num) FROM dbo.Sanad WHERE Act_Code IN (SELECT IdLinkNumber FROM dbo.H_Ravudu "
                              "   WHERE PSh_ID = %1)) "
                              "FROM dbo.H_Ravudu r JOIN dbo.LinkNumber l ON l.LinkId = r.IdLinkNumber "
                              "JOIN LATERAL (SELECT DISTINCT Num FROM dbo.Sanad WHERE Act_Code = r.IdLinkNumber) s ON true "
                              "WHERE r.PSh_ID = %1")
                              .arg(shift)) == QStringLiteral("true/1"),
                     c.name);
            // The state and a second call together show that posting happens once: the station is
            // done, and settling it again finds nothing to post and gives no voucher.
            QCOMPARE(state(shift, QStringLiteral("S1"), QStringLiteral("C1")), QStringLiteral("Ghatee"));
            QCOMPARE(settle(shift), QStringLiteral("-10/false/"));   // once
        }
        // The unpaid part on the closing row: 400 of the credit sale.
        QCOMPARE(number(QStringLiteral("SELECT P_Bedehkar::int FROM dbo.Pos_ShiftD d JOIN dbo.Pos_ShiftH h ON h.PSh_ID = d.PSh_HID "
                                       "WHERE h.ShiftDate = '2024-07-03'")),
                 400);
        // The cheque line became a received cheque on hand, drawn from the invoice's party,
        // written under the SHIFT link.
        QCOMPARE(text(QStringLiteral("SELECT c.Ch_Status || '/' || c.Ch_Type || '/' || c.Ch_DtAcc || '/' || c.Ch_SeAcc || '/' || "
                                     "c.Ch_No || '/' || c.Ch_Price::int || '/' || l.DocKind || '/' || c.Ch_IsLastStatus "
                                     "FROM dbo.Cheqe c JOIN dbo.LinkNumber l ON l.LinkId = c.IdLinkNumber")),
                 QStringLiteral("0/0/10500001/10200001/123456/2000/SHIFT/true"));
        // Listed on the received-cheques screen, on hand, the party as its payer.
        {
            // The cheque written by the settlement has to be visible to the treasury's screen as
            // well, not just present in its table.
            TFCheqeDaryaftee cheques;
            cheques.show();
            QVERIFY(QTest::qWaitForWindowExposed(&cheques));
            // Locate() also moves to the row it finds, and the two fields below are read from
            // there. Its result is checked first, or they would be compared on some other row.
            QVERIFY(cheques.MsList.Locate(QStringLiteral("Ch_No"), QStringLiteral("123456")));
            QCOMPARE(cheques.MsList.FieldByName(u"TName").AsString(), QStringLiteral("مشتري"));
            QCOMPARE(cheques.MsList.FieldByName(u"Ch_Price").AsCurrency(), Currency(2000));
        }
        // The checks run once after all the cases, so they cover the articles and the cheque
        // together. Each gives a row for what it objects to; no rows make string_agg NULL, which
        // text() reads as empty.
        for (const char* check : {"_CheckVoucherBalance", "_CheckAutoArticles", "_CheckChequeHolders"})
            QVERIFY2(text(QStringLiteral("SELECT string_agg(x::text, ' ') FROM dbo.%1() x").arg(check)).isEmpty(),
                     qPrintable(text(QStringLiteral("SELECT string_agg(x::text, ' ') FROM dbo.%1() x").arg(check))));
        // The card's deduction was left as the invoice committed it.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.GCard_TAction WHERE Pos_RID IS NOT NULL")), 1);
    }

    // The refusals leave nothing posted and the counted amounts as written: -11 a cashier
    // without his account (and, for a difference, without his surpluses' account), -10
    // nothing to post or no closing, -12 an invoice whose additions have no items, named.
    void settlementRefusals()
    {
        // Makes the test independent of settlementArticles(): a refusal must come from the case
        // under test and not from accounts that were not laid.
        postingAccounts();
        QDate day(2024, 8, 1);
        // No order is asked for, so this serves shifts with a single money row, as those below
        // are.
        auto counted = [&](int shift) {
            return text(QStringLiteral("SELECT string_agg(ChrRealVajh::int::text, ',') FROM dbo.Pos_ShiftVajh WHERE PSh_HID = %1")
                            .arg(shift));
        };
        // Counts links that no article uses, which a refusal must not leave behind. The IS NOT
        // NULL is essential: in SQL, NOT IN over a list with a NULL in it is never true, so the
        // count would be 0 whatever was left and the check would prove nothing.
        const QString noLinks = QStringLiteral("SELECT count(*) FROM dbo.LinkNumber WHERE DocKind IN ('RAV', 'SHIFT', 'BFO') "
                                               "AND LinkId NOT IN (SELECT Act_Code FROM dbo.Sanad WHERE Act_Code IS NOT NULL)");
        // Cashier C2 has his account under 1030 only.
        int shift = r->Shift(slot, day = day.addDays(1));
        // Cashier C2 works at S1 here, because settle() has that station fixed.
        r->Issue({.shift = shift, .cashier = QStringLiteral("C2"), .lines = {{"R1", 1, 1000}}, .cash = 1000, .date = day});
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C2', 'S1')").arg(shift)), 123);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Set_PosShiftCounted(%1, 'S1', 'C2', ARRAY['10100001'], ARRAY[990])").arg(shift)), 1);
        // The cashier's own account is there, but the missing 10 has no account to go to, so the
        // whole settlement is refused and not just its last article.
        QCOMPARE(settle(shift, QStringLiteral("C2")), QStringLiteral("-11/false/"));   // a shortage of 10
        // The count was written by a call of its own before the settlement, and the refusal must
        // not undo it.
        QCOMPARE(counted(shift), QStringLiteral("990"));
        // His account is held in two places and both are emptied. They are not restored, so C2 has
        // no account in the later tests either.
        w->year(QStringLiteral("DELETE FROM dbo.Cashier_Acc WHERE Chr_Code = 'C2'; UPDATE dbo.Cashier SET Chr_AccCode = NULL "
                               "WHERE Chr_Code = 'C2'"));
        // Now the count equals the expected 1,000. With no difference left, the -11 that follows
        // can come only from the cashier's own account.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Set_PosShiftCounted(%1, 'S1', 'C2', ARRAY['10100001'], ARRAY[1000])").arg(shift)), 1);
        QCOMPARE(settle(shift, QStringLiteral("C2")), QStringLiteral("-11/false/"));
        // A refused station stays closed and unposted, so it can be settled again once the cause
        // is gone.
        QCOMPARE(state(shift, QStringLiteral("S1"), QStringLiteral("C2")), QStringLiteral("NotSanad"));
        // Nothing to post: no closing row; a closed station with nothing in it.
        shift = r->Shift(slot, day = day.addDays(1));
        // Settled before any closing exists; the same answer comes further down for a station that
        // is closed but has no documents.
        QCOMPARE(settle(shift), QStringLiteral("-10/false/"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')").arg(shift)), 123);
        QCOMPARE(settle(shift), QStringLiteral("-10/false/"));
        // An addition without its item; a good invoice beside it is not posted either.
        shift = r->Shift(slot, day = day.addDays(1));
        // The good invoice stands beside the bad one on purpose: it could be posted alone, and the
        // checks below make sure that it is not.
        r->Issue({.shift = shift, .lines = {{"R1", 1, 1000}}, .cash = 1000, .date = day});
        const int bad = r->Issue({.shift = shift, .lines = {{"R2", 1, 500}}, .cash = 500, .date = day});
        // The total of additions is raised without a matching item row, so the sum could not be
        // spread over accounts.
        w->year(QStringLiteral("UPDATE dbo.H_Ravudu SET Tot_Af = 100 WHERE R_ID = %1").arg(bad));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')").arg(shift)), 123);
        // 1,000 + 500, the cash of both invoices. The amounts agree, so no difference can hide the
        // reason for the refusal.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Set_PosShiftCounted(%1, 'S1', 'C1', ARRAY['10100001'], ARRAY[1500])").arg(shift)), 1);
        // The answer names the invoice by its number R_Nu, the one the user knows, and not by the
        // R_ID that was updated.
        QCOMPARE(settle(shift), QStringLiteral("-12/false/") +
                                    text(QStringLiteral("SELECT R_Nu FROM dbo.H_Ravudu WHERE R_ID = %1").arg(bad)));
        QCOMPARE(counted(shift), QStringLiteral("1500"));
        // Neither invoice is marked as posted: one bad document stops the whole station.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.H_Ravudu WHERE PSh_ID = %1 AND WithSaveSanadForosh").arg(shift)), 0);
        QCOMPARE(number(noLinks), 0);
        // Into a chosen voucher: the one of the earlier case.
        const int voucher = number(QStringLiteral("SELECT max(M_Num) FROM dbo.HeadS"));
        // With the total back at 0 the same closing settles, and the count of 1,500 need not be
        // sent again.
        w->year(QStringLiteral("UPDATE dbo.H_Ravudu SET Tot_Af = 0 WHERE R_ID = %1").arg(bad));
        QCOMPARE(settle(shift, QStringLiteral("C1"), voucher), QStringLiteral("1/true/"));
        // The voucher is chosen by M_Num, while the invoices keep its A_Num, so the comparison has
        // to go through HeadS.
        QCOMPARE(number(QStringLiteral("SELECT DISTINCT h.M_Num FROM dbo.H_Ravudu r JOIN dbo.HeadS h ON h.A_Num = r.S_A_Num "
                                       "WHERE r.PSh_ID = %1").arg(shift)),
                 voucher);
    }

    // The settlement dialog: counted amounts equal to the expected ones save without the
    // reconciliation question, post, tell the voucher and disable the save; a station
    // without money answered No changes nothing.
    void settlementDialog()
    {
        // Laid here as well, so that the dialog can post when this test runs alone.
        postingAccounts();
        const int shift = r->Shift(slot, QDate(2024, 9, 2));
        r->Issue({.shift = shift, .lines = {{"R2", 1, 800}}, .cash = 800, .date = QDate(2024, 9, 2)});
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')").arg(shift)), 123);
        // The cashier comes before the station, the other way round than in GetPosVajh and
        // Set_PosShiftCounted. Both are strings, so a swap would compile.
        TF_Tasvie f(nullptr, shift, QStringLiteral("C1"), QStringLiteral("S1"));
        f.InitForm();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.FChName, QStringLiteral("صندوق يک"));
        QCOMPARE(f.VajhNaghd.RecordCount(), 1);
        QCOMPARE(f.E_Received->Value(), Currency(800));
        // 1 while a row's count differs from what is expected, here 0 against 800, and 0 once they
        // agree. The save asks its reconciliation question by the same difference.
        QCOMPARE(f.CheckDeclaredAmounts(), 1);
        // This changes the dialog's own rows. The database gets the amount at the save, as
        // settlementDialogPaths() shows with a save that is broken off.
        f.VajhNaghd.Edit();
        f.VajhNaghd.FieldByName(u"ChrRealVajh").SetAsCurrency(Currency(800));
        f.VajhNaghd.Post();
        QCOMPARE(f.CheckDeclaredAmounts(), 0);
        {
            // The script has to be there before the click, since the dialogs open inside it. It
            // answers Yes to closing the shift and accepts the result message; a reconciliation
            // question in between would change the second text.
            qxtest::DialogScript script;
            script.Answer(mrYes).Accept();
            // The click falls 8 pixels from the right edge, while settlementDialogPaths() clicks a
            // quarter of the way in from the left. Both points have to start the save.
            QTest::mouseClick(f.B_Save, Qt::LeftButton, {}, QPoint(f.B_Save->width() - 8, f.B_Save->height() / 2));
            const QStringList texts = script.Texts();
            QVERIFY2(texts.size() >= 2 && texts[0] == QStringLiteral("آيا مطمئن به بستن شيفت هستيد ؟") &&
                         texts[1].startsWith(QStringLiteral("شيفت مورد نظر تسويه شد\rشماره سند  = ")),
                     qPrintable(texts.join(u'|')));
        }
        // After a posting the button stays off, so the dialog cannot be used to settle the same
        // station twice.
        QVERIFY(!f.B_Save->isEnabled());
        QCOMPARE(text(QStringLiteral("SELECT bool_and(WithSaveSanadForosh)::text FROM dbo.H_Ravudu WHERE PSh_ID = %1").arg(shift)),
                 QStringLiteral("true"));
        qxtest::SaveScreenshot(f, QStringLiteral("tasvie"));

        // Nothing at all, answered No.
        const int empty = r->Shift(slot, QDate(2024, 9, 3));
        // A sale wholly on credit: the station has an invoice to post but no money row to count.
        r->Issue({.shift = empty, .lines = {{"R2", 1, 300}}, .date = QDate(2024, 9, 3)});
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')").arg(empty)), 123);
        TF_Tasvie g(nullptr, empty, QStringLiteral("C1"), QStringLiteral("S1"));
        g.InitForm();
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // The first dialog is still open, so the second has to be made active for Ctrl+S to reach
        // it.
        QApplication::setActiveWindow(&g);
        qxtest::DialogScript script;
        // Yes to closing the shift, then No to the question that a station without money brings
        // up.
        script.Answer(mrYes).Answer(mrNo);
        QTest::keyClick(&g, Qt::Key_S, Qt::ControlModifier);
        // Two dialogs and no more: after the No there is neither a result nor an error message.
        QCOMPARE(script.Texts().size(), 2);
        QVERIFY(g.B_Save->isEnabled());
        QCOMPARE(state(empty, QStringLiteral("S1"), QStringLiteral("C1")), QStringLiteral("NotSanad"));
        // Answered Yes: its credit invoice is posted to its party.
        script.Clear();
        // The earlier refusal has used nothing up, so the same dialog is saved again and both
        // questions return from the start.
        script.Answer(mrYes).Answer(mrYes).Accept();
        QApplication::setActiveWindow(&g);
        QTest::keyClick(&g, Qt::Key_S, Qt::ControlModifier);
        QVERIFY2(script.Texts().contains(QStringLiteral("اختتام صندوق این صندوقدار بدرستی انجام شد.")),
                 qPrintable(script.Texts().join(u'|')));
        QCOMPARE(state(empty, QStringLiteral("S1"), QStringLiteral("C1")), QStringLiteral("Ghatee"));
    }

    // The settlement dialog's other paths: a difference answered Yes opens the cash page in
    // details mode and writes nothing, answered No posts the shortage; a refusal (-11)
    // leaves the counted amounts and the save; a write refused for one account of three
    // writes none and posts nothing; Ctrl+Shift+S with the picker cancelled keeps the
    // amounts; a station of deferred lines only is posted and, in branch mode, sent.
    void settlementDialogPaths()
    {
        postingAccounts();
        // A third cash box for the case of three accounts below. ON CONFLICT DO NOTHING lets the
        // statement pass if the account or the box is there already.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('10100004', 'صندوق سوم') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.CashSandogh (Cs_AccCode, Cs_Alias) VALUES ('10100004', 'صندوق سوم') ON CONFLICT DO NOTHING;"));
        // Ordered by account, since one shift below has three money rows and their places in the
        // text have to be fixed.
        const auto counted = [&](int shift) {
            return text(QStringLiteral("SELECT string_agg(ChrRealVajh::int::text, ',' ORDER BY Cs_AccCode) FROM dbo.Pos_ShiftVajh "
                                       "WHERE PSh_HID = %1").arg(shift));
        };
        // Issues one invoice of the same amount for each box and then closes the station, so each
        // box ends with one money row. The invoices carry one fixed date whatever the day of the
        // shift; they belong to the shift by its id. A failed QCOMPARE inside returns from the
        // lambda alone, and the test itself goes on.
        const auto open = [&](int shift, const QString& cashier, double cash, const QStringList& boxes) {
            for (const QString& box : boxes)
                r->Issue({.shift = shift, .cashier = cashier, .lines = {{"R2", 1, cash}}, .cash = cash,
                          .date = QDate(2024, 10, 1), .cashAccount = box});
            QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, '%2', 'S1')").arg(shift).arg(cashier)), 123);
        };
        // Rows are chosen by position, counted from the first. The amount stays in the dialog's
        // rows until a save.
        const auto count = [](TF_Tasvie& f, int row, double amount) {
            f.VajhNaghd.First();
            for (int i = 0; i < row; ++i)
                f.VajhNaghd.Next();
            f.VajhNaghd.Edit();
            f.VajhNaghd.FieldByName(u"ChrRealVajh").SetAsCurrency(Currency(amount));
            f.VajhNaghd.Post();
        };
        const QString box = qxtest::RetailWorld::kCashAccount;

        // A difference: Yes reconciles (the cash page, details mode), No posts it.
        int shift = r->Shift(slot, QDate(2024, 10, 1));
        open(shift, QStringLiteral("C1"), 800, {box});
        {
            TF_Tasvie f(nullptr, shift, QStringLiteral("C1"), QStringLiteral("S1"));
            f.InitForm();
            f.show();
            // 700 against 800 is 100 short, which makes the save ask whether to reconcile.
            count(f, 0, 700);
            QString seen;
            qxtest::DialogScript script;
            // Two Yes answers lead to the cash page, which opens as a dialog of its own. The
            // callback notes its title, page and mode and then rejects it, so that the save can
            // return. Were some other dialog to open, the cast would fail, seen would stay empty
            // and the comparison below would report it.
            script.Answer(mrYes).Answer(mrYes).Do([&](QDialog& d) {
                if (auto* p = qobject_cast<TFPosReps*>(&d))
                    seen = p->windowTitle() + QStringLiteral("/") + QString::number(p->Pages->currentIndex()) +
                           QStringLiteral("/") + QString::number(p->Rg_CashMode->ItemIndex());
                d.reject();
            });
            QApplication::setActiveWindow(&f);
            QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(seen, QStringLiteral("جزئيات دريافت نقدي/2/1"));
            // Choosing to reconcile ends the save before anything is written: the 700 typed in did
            // not reach the table.
            QCOMPARE(counted(shift), QStringLiteral("0"));
            QCOMPARE(state(shift, QStringLiteral("S1"), QStringLiteral("C1")), QStringLiteral("NotSanad"));
            count(f, 0, 700);
            script.Clear();
            // This time No to reconciling, so the difference is posted. The result message is the
            // third text, after the two questions; value(2) gives an empty string if fewer came
            // up.
            script.Answer(mrYes).Answer(mrNo).Accept().Accept();
            QApplication::setActiveWindow(&f);
            QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
            QVERIFY2(script.Texts().value(2).startsWith(QStringLiteral("شيفت مورد نظر تسويه شد")), qPrintable(script.Texts().join(u'|')));
            QVERIFY(!f.B_Save->isEnabled());
        }
        // 800 expected less 700 counted: the missing 100 is debited to the account for surpluses
        // and shortages.
        QVERIFY2(articles(shift).contains(QStringLiteral("SHIFT 10400001 100")), qPrintable(articles(shift)));

        // -11: C2 has no account for his surpluses and shortages.
        shift = r->Shift(slot, QDate(2024, 10, 2));
        // The count of 990 below leaves a difference of 10. After settlementRefusals() C2 has lost
        // his own account too, and the answer is -11 in either case.
        open(shift, QStringLiteral("C2"), 1000, {box});
        {
            TF_Tasvie f(nullptr, shift, QStringLiteral("C2"), QStringLiteral("S1"));
            f.InitForm();
            f.show();
            count(f, 0, 990);
            qxtest::DialogScript script;
            script.Answer(mrYes).Answer(mrNo).Accept();
            QTest::mouseClick(f.B_Save, Qt::LeftButton, {}, QPoint(f.B_Save->width() / 4, f.B_Save->height() / 2));
            // The refusal takes the place of the result message as the third text, and the save
            // stays enabled for another try.
            QCOMPARE(script.Texts().value(2), QStringLiteral("كد حسابداري صندوقدار صحيح نمي باشد"));
            QVERIFY(f.B_Save->isEnabled());
        }
        // The save writes the counts before it asks for the settlement, so a refusal by the latter
        // leaves them in the table.
        QCOMPARE(counted(shift), QStringLiteral("990"));

        // -12: an invoice whose additions have no items, named; the amounts stay written.
        shift = r->Shift(slot, QDate(2024, 10, 5));
        open(shift, QStringLiteral("C1"), 600, {box});
        // The total is changed after the closing here, while settlementRefusals() does it before.
        // The refusal comes from the settlement in both cases.
        w->year(QStringLiteral("UPDATE dbo.H_Ravudu SET Tot_Af = 100 WHERE PSh_ID = %1").arg(shift));
        {
            TF_Tasvie f(nullptr, shift, QStringLiteral("C1"), QStringLiteral("S1"));
            f.InitForm();
            f.show();
            // Equal to the expected 600, so no reconciliation question comes and the error is the
            // second text.
            count(f, 0, 600);
            qxtest::DialogScript script;
            script.Answer(mrYes).Accept().Accept();
            QApplication::setActiveWindow(&f);
            QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
            const QString bad = text(QStringLiteral("SELECT R_Nu FROM dbo.H_Ravudu WHERE PSh_ID = %1").arg(shift));
            QCOMPARE(script.Texts().size(), 2);
            // The general insert error, with the number of the invoice on a line of its own, so
            // the user can find the document to correct.
            QCOMPARE(script.Texts()[1], QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي\r\n") + bad);
            QVERIFY(f.B_Save->isEnabled());
        }
        QCOMPARE(counted(shift), QStringLiteral("600"));
        QCOMPARE(state(shift, QStringLiteral("S1"), QStringLiteral("C1")), QStringLiteral("NotSanad"));

        // One account of three refused by the write: nothing written, nothing posted.
        shift = r->Shift(slot, QDate(2024, 10, 3));
        // Three boxes with 500 each, so that a write refused for the middle one has a good row on
        // either side of it.
        open(shift, QStringLiteral("C1"), 500, {box, qxtest::RetailWorld::kCashAccount2, QStringLiteral("10100004")});
        {
            TF_Tasvie f(nullptr, shift, QStringLiteral("C1"), QStringLiteral("S1"));
            f.InitForm();
            f.show();
            QCOMPARE(f.VajhNaghd.RecordCount(), 3);
            for (int i = 0; i < 3; ++i)
                count(f, i, 500);
            f.VajhNaghd.First();
            f.VajhNaghd.Next();
            f.VajhNaghd.Edit();
            // The list then names an account for which the station has no money row, the case that
            // countedAmounts() shows refused as a whole with -1.
            f.VajhNaghd.FieldByName(u"Cs_AccCode").SetAsString(QStringLiteral("10100002"));   // no row of the station
            f.VajhNaghd.Post();
            qxtest::DialogScript script;
            script.Answer(mrYes).Accept();
            QApplication::setActiveWindow(&f);
            QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
            // The closing question and one message. The counts agree with the expected amounts, so
            // nothing is asked in between, and no settlement follows the refused write.
            QCOMPARE(script.Texts().size(), 2);
            QVERIFY(f.B_Save->isEnabled());
        }
        // Not 500,0,500: the good rows were not written either. The shift is still unposted and
        // serves the next case as well.
        QCOMPARE(counted(shift), QStringLiteral("0,0,0"));
        QCOMPARE(state(shift, QStringLiteral("S1"), QStringLiteral("C1")), QStringLiteral("NotSanad"));

        // Ctrl+Shift+S, the picker cancelled: the amounts stay, nothing is posted.
        {
            int picked = 0;
            // The picker is global and its replacement refers to the local counter, so the old one
            // has to be back before this block ends.
            const TVoucherNumberPeer saved = VoucherNumberPeer();
            VoucherNumberPeer() = [&](QWidget*) -> std::optional<int> {
                ++picked;
                return std::nullopt;
            };
            TF_Tasvie f(nullptr, shift, QStringLiteral("C1"), QStringLiteral("S1"));
            f.InitForm();
            f.show();
            for (int i = 0; i < 3; ++i)
                count(f, i, 500);
            qxtest::DialogScript script;
            script.Answer(mrYes);
            QApplication::setActiveWindow(&f);
            QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
            // Restored before the checks, because a failing QCOMPARE leaves the function at once
            // and would otherwise leave the replacement in place.
            VoucherNumberPeer() = saved;
            // Only the closing question: a cancelled picker ends the save without a message.
            QCOMPARE(script.Texts().size(), 1);
            QCOMPARE(picked, 1);
            QVERIFY(f.B_Save->isEnabled());
        }
        // The counts are in the table although nothing was posted, so the save writes them even
        // when no voucher is chosen in the end.
        QCOMPARE(counted(shift), QStringLiteral("500,500,500"));
        QCOMPARE(state(shift, QStringLiteral("S1"), QStringLiteral("C1")), QStringLiteral("NotSanad"));

        // Deferred lines only: posted; in branch mode sent to the centre.
        shift = r->Shift(slot, QDate(2024, 10, 4));
        const int rId = r->Issue({.shift = shift, .lines = {{"R3", 1, 2000}}, .cheque = 2000, .date = QDate(2024, 10, 4)});
        // The invoice has one money line, its cheque, so no filter by kind is needed here.
        w->year(QStringLiteral("UPDATE dbo.Pos_Vajh SET PV_DtAcc = '10500001' WHERE R_Id = %1").arg(rId));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')").arg(shift)), 123);
        // Needed for the sending: the dialog passes the closed station on to the centre in branch
        // mode.
        SetInstallationValue(&TInstallation::BranchMode, true);
        {
            // Stands in for the centre and notes the calls made to it. It lives in this block
            // alone; branchExchange() expects that none is registered when it starts.
            qxtest::BranchSyncStandIn centre;
            TF_Tasvie f(nullptr, shift, QStringLiteral("C1"), QStringLiteral("S1"));
            f.InitForm();
            f.show();
            // No cash to count, yet there is a cheque, so the station has something to settle. The
            // dialog keeps the two kinds of line in separate rows.
            QCOMPARE(f.VajhNaghd.RecordCount(), 0);
            QCOMPARE(f.MsCheqe.RecordCount(), 1);
            qxtest::DialogScript script;
            script.Answer(mrYes).Accept().Accept();
            QApplication::setActiveWindow(&f);
            QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
            // One call, with the shift, the station and the cashier in this order, unlike the
            // order of the dialog's constructor.
            QCOMPARE(centre.calls, QStringList{QStringLiteral("closed %1 S1 C1").arg(shift)});
            QVERIFY2(script.Texts().contains(QStringLiteral("اطلاعات شیفت کاری به درستی برای مرکز ارسال شد.")),
                     qPrintable(script.Texts().join(u'|')));
        }
        SetInstallationValue(&TInstallation::BranchMode, false);
        QCOMPARE(state(shift, QStringLiteral("S1"), QStringLiteral("C1")), QStringLiteral("Ghatee"));
    }

    // The whole shift closes once every station that sold or took returns is closed, with
    // the server's date and time; the station left open is named.
    void closeShift()
    {
        const int shift = r->Shift(slot, QDate(2024, 6, 2));
        r->Issue({.shift = shift, .lines = {{"R1", 1, 1000}}, .cash = 1000});
        // S2 has sold nothing and only paid out a return, which is enough to make the shift wait
        // for its closing.
        r->PayReturn(shift, QStringLiteral("R2"), 1, 300, QStringLiteral("S2"), QStringLiteral("C2"));
        // This is the text of the statement and not its result: each text(close) below runs the
        // closing again. The coalesce is needed because a NULL station would make the whole answer
        // NULL, and text() would then give an empty string.
        const QString close = QStringLiteral("SELECT return_value || '/' || coalesce(Ch_Code, '') || '/' || coalesce(Chr_Code, '') "
                                             "FROM dbo.Close_PosShift(%1)").arg(shift);
        QCOMPARE(text(close), QStringLiteral("-2/S1/C1"));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')").arg(shift)), 123);
        QCOMPARE(text(close), QStringLiteral("-2/S2/C2"));   // the station with a return only
        QCOMPARE(number(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C2', 'S2')").arg(shift)), 123);
        // The two refusals before this have left no closing date on the shift.
        QVERIFY(text(QStringLiteral("SELECT CloseAtDate FROM dbo.Pos_ShiftH WHERE PSh_ID = %1").arg(shift)).isEmpty());
        QCOMPARE(text(close), QStringLiteral("1//"));
        // The date is compared with the server's own, so the clock of the machine running the test
        // plays no part.
        QCOMPARE(text(QStringLiteral("SELECT (CloseAtDate = current_date) || '/' || (CloseAtTime ~ '^[0-9]{2}:[0-9]{2}:[0-9]{2}$') "
                                     "FROM dbo.Pos_ShiftH WHERE PSh_ID = %1").arg(shift)),
                 QStringLiteral("true/true"));
        // A shift already closed answers -1, apart from the -2 that names an open station.
        QCOMPARE(text(close), QStringLiteral("-1//"));
        // An empty shift closes at once.
        QCOMPARE(text(QStringLiteral("SELECT return_value FROM dbo.Close_PosShift(%1)").arg(r->Shift(slot, QDate(2024, 6, 3)))),
                 QStringLiteral("1"));
    }

    // The branch exchange's calls: nothing is sent while no exchange is registered; the
    // stand-in records the calls and answers as asked.
    void branchExchange()
    {
        // Starts as true so that the check below proves the call has set it to false, and not
        // merely left it alone.
        bool sent = true;
        QVERIFY(!SendClosedShiftDataToCenter(7, QStringLiteral("S1"), QStringLiteral("C1"), QString()));
        QVERIFY(!SendCloseOneShiftDataToCenter(7, sent));
        QVERIFY(!sent);
        {
            qxtest::BranchSyncStandIn centre;
            QVERIFY(SendClosedShiftDataToCenter(7, QStringLiteral("S1"), QStringLiteral("C1"), QString()));
            centre.answer = false;
            centre.sendShift = false;
            QVERIFY(!SendCloseOneShiftDataToCenter(7, sent));
            QVERIFY(!sent);
            // The call that was answered with false is noted as well: a record shows that the
            // centre was asked, not that it agreed.
            QCOMPARE(centre.calls, (QStringList{QStringLiteral("closed 7 S1 C1"), QStringLiteral("shift 7")}));
        }
        QVERIFY(!BranchSyncPeer().sendClosedShift);
    }

    // Every writer asks for the shift-closing right on the server; nobody writes the tables.
    void rights()
    {
        const int shift = r->Shift(slot, QDate(2024, 6, 4));
        // This user holds another right, so the refusals below are about the missing shift-closing
        // right and not about a user with none at all.
        auto without = w->UserSession(QStringLiteral("5201"), {QStringLiteral("800801")});
        // 42501 is PostgreSQL's code for insufficient privilege. It has to come before the
        // arguments are looked at: the shift has no closing row, and the two lists are empty.
        for (const QString& sql : {QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')"),
                                   QStringLiteral("SELECT dbo.UpdatePos_ShiftVajh('S1', 'C1', %1)"),
                                   QStringLiteral("SELECT dbo.Set_PosShiftCounted(%1, 'S1', 'C1', '{}', '{}')"),
                                   QStringLiteral("SELECT * FROM dbo.Close_PosShift(%1)"),
                                   QStringLiteral("SELECT * FROM dbo.GetPosVajh('S1', 'C1', %1, 0)")})
            QCOMPARE(qxtest::SqlStateOf(*without, sql.arg(shift)), QStringLiteral("42501"));
        auto with = w->UserSession(QStringLiteral("5202"), {QStringLiteral("8005")});
        // Even with the right, a direct insert is refused; a closing row can come into being
        // through the procedure alone.
        QCOMPARE(qxtest::SqlStateOf(*with, QStringLiteral("INSERT INTO dbo.Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code) "
                                                          "VALUES (%1, 'S1', 'C1')").arg(shift)),
                 QStringLiteral("42501"));
        // The same user on the same shift succeeds through the procedures, which shows that the
        // refusals above came from the rights and not from the data.
        QCOMPARE(with->ExecScalar(QStringLiteral("SELECT dbo.Close_Cash(%1, 'C1', 'S1')").arg(shift)).toInt(), 123);
        QCOMPARE(with->ExecScalar(QStringLiteral("SELECT return_value FROM dbo.Close_PosShift(%1)").arg(shift)).toInt(), 1);
    }
};

QX_TEST_CLASS(TstShiftSettlement)
#include "tst_shift_settlement.moc"
