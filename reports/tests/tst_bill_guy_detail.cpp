// The detailed party statement on a party with an account under each party heading and one
// under another heading, a sale invoice with two goods lines, a purchase invoice, a receipt,
// a payment and a cheque before and in the period, and a closing voucher: the
// brought-forward, the rows (goods lines after their invoice's line, carrying no amounts),
// the running balance ending on the totals up to the end day, each checked against the
// lines' own sums; the nature label when even; the selected rows' sums; the chooser's kind
// and buyer-kind choices and its filters; the messages for no party and for each bad date.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "parties/UPickPanel.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/accounting/UBillGuy_Detail.h"
#include "reports/accounting/URepSoratHesabGuys.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The rows as "kind:number:name:qty:debit:credit:side:balance".
QStringList rowsOf(const TFBillGuy_Detail& f)
{
    // Each view row is flattened to one string, so a single list comparison checks row count,
    // order and all eight fields, and a failure prints readable rows. Amounts go through Currency
    // to double to text, so 640.0000 reads "640". QString::number keeps six significant digits, so
    // a fixture amount of a million or more could come out rounded or in exponent form.
    QStringList out;
    const db::MemTable& r = f.RepBillGuyDetail;
    auto v = [&](int i, const char16_t* n) { return r.ViewValue(i, r.FieldByName(QStringView(n)).Index()); };
    auto m = [&](int i, const char16_t* n) { return QString::number(db::ValueConv::AsCurrency(v(i, n)).ToDouble()); };
    for (int i = 0; i < r.ViewRowCount(); ++i)
        out << QStringList{v(i, u"ArticleKind").toString(), v(i, u"ArticleNu").toString(), v(i, u"ArticleName").toString(),
                           QString::number(v(i, u"Qty").toDouble()), m(i, u"Bedeh"), m(i, u"Bestan"),
                           v(i, u"Tashkis").toString(), m(i, u"Mandeh")}
                   .join(u':');
    return out;
}

// Expected amounts pass through CurrToGroupedStr, so the label checks depend on the figures and
// not on a separator written into the test.
QString grouped(double v) { return CurrToGroupedStr(Currency::FromDouble(v)); }

// Reads the view's rows, that is, what is left after the chooser's filters. Codes are trimmed and
// sorted, so comparisons test which parties pass and not the list's own order.
QStringList codesOf(db::DataSet& ds)
{
    QStringList out;
    const int f = ds.FieldByName(u"Guy_Code").Index();
    for (int i = 0; i < ds.ViewRowCount(); ++i)
        out << ds.ViewValue(i, f).toString().trimmed();
    out.sort();
    return out;
}

} // namespace

// Qt Test runs the private slots in declaration order on one object, with initTestCase first and
// cleanupTestCase last. The tests share one company database and one dm2, and nothing here resets
// them in between, so data changed by one test is seen by those after it. Each screen test builds
// its own form.
class TstBillGuyDetail : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<TFDM2> dm2;   // the buyer kind's default option

    // The party's debit and credit from its voucher lines under the two headings, before
    // `before` or up to the end of `upTo`, the closing vouchers left out.
    std::pair<double, double> lineSums(const QString& when)
    {
        // The argument is SQL text placed at %1, so it must be a condition on the aliases s, h, a
        // or v's outer query, in practice on h.User_Date. The heading filter drops account
        // 1001000190001 (voucher 305), and NOT EXISTS drops voucher 306, whose 999 would otherwise
        // raise the credit up to the end day from 340 to 1339. coalesce gives 0 when no line
        // matches, where a bare sum would give null.
        const auto r = w->co()
                           .Execute(QStringLiteral(
                                        "SELECT coalesce(sum(s.BEDEH), 0)::float8, coalesce(sum(s.BESTAN), 0)::float8 FROM dbo.Sanad s "
                                        "JOIN dbo.HeadS h ON h.A_Num = s.Num JOIN dbo.Guys_Acc a ON a.Acc_Code = s.Acc_Code "
                                        "AND a.G_Code = '2001' AND a.P_Code IN ('10020001', '30010001') "
                                        "WHERE NOT EXISTS (SELECT 1 FROM dbo.Special_Voucher v WHERE v.A_Num = h.A_Num "
                                        "AND v.S_Type = 'CloseAcc') AND %1")
                                        .arg(when))
                           .rows;
        return {r.first().at(0).toDouble(), r.first().at(1).toDouble()};
    }

    // Picks a party as a user would: place the dataset on the code, bring the grid's selection to
    // it, then press Return. Return also closes the chooser and runs the statement, so callers can
    // read the figures straight afterwards. Set the dates before calling it, or press BitBtn3 to
    // run again.
    void choose(TFBillGuy_Detail& f, const QString& code)
    {
        // A failed QVERIFY normally returns from this helper only; the calling test goes on and
        // may report further failures that follow from this one.
        QVERIFY(f.P_Guys->isVisible());
        QVERIFY(f.TGuys.Locate(u"Guy_Code", code));
        // Locate moves the dataset; the grid has to follow before the key press, because Return
        // acts on the grid's row.
        f.P_Guys->Grid->SyncSelection();
        QTest::keyClick(f.P_Guys->Grid, Qt::Key_Return);
        QVERIFY(!f.P_Guys->isVisible());
    }

private slots:
    // Builds the world in dependency order: database and login first, then the screen's
    // registration and the data module, and the fixture rows last. Every expected figure in the
    // tests below comes from these rows, so changing one amount here means recalculating them.
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("billdetail"));
        w->LoggedIn(QStringLiteral("5001"), {"FR_BillDetail"});
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        RegisterBillGuyDetail();
        dm2 = std::make_unique<TFDM2>();
        // The global only borrows the pointer; dm2 keeps ownership. It has to be set before a form
        // is built, as the chooser takes its first buyer-kind choice from FDM2.
        FDM2 = dm2.get();
        FDM2->BuyerKind_DefShow = QStringLiteral("A");
        // 2001 a wholesale buyer with a note, 2002 a seller, 2003 a retail colleague.
        w->year(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000190001', 'فرشید بدهکار'), "
            "  ('3001000190001', 'فرشید بستانکار'), ('1001000190001', 'فرشید ديگر');"
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, G_Kind, BuyerKind, Tel, Addr, Note) VALUES "
            "  ('2001', 'فرشید', 0, 'M', '021-555', repeat('آ', 80), 'بدقول'), ('2002', 'بهمن', 1, NULL, NULL, NULL, NULL), "
            "  ('2003', 'سارا', 2, 'S', NULL, NULL, NULL);"
            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('2001', '1002000190001', '10020001'), "
            "  ('2001', '3001000190001', '30010001'), ('2001', '1001000190001', '10010001');"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1) VALUES ('K1', 'پیچ'), ('K2', 'مهره');"
            "INSERT INTO dbo.H_FO (NuFO, Id_FO, FO_Date, Usance) VALUES (11, 11, '2026-04-25', '1405/03/01');"
            "INSERT INTO dbo.D_FO (Id_FO, K_Code, K_Qty1, Price_FO, Price_Takhfif) VALUES (11, 'K1', 2, 100, 10), (11, 'K2', 3, 50, 0);"
            "INSERT INTO dbo.H_KH (NuKH, Id_KH, KH_Date) VALUES (12, 12, '2026-04-01');"
            "INSERT INTO dbo.D_KH (Id_KH, K_Code, K_Qty1, Price_KH) VALUES (12, 'K1', 1, 200);"
            "INSERT INTO dbo.LinkNumber (LinkId, NuFO, NuKH, NuMoney, NuCsc) OVERRIDING SYSTEM VALUE VALUES "
            "  (9001, 11, NULL, NULL, NULL), (9002, NULL, 12, NULL, NULL), (9003, NULL, NULL, 13, NULL), (9004, NULL, NULL, NULL, 14);"
            // 301 the purchase before the period (1405/02/01 = 2026-04-21), 302 a receipt
            // before, 303 the sale in it, 304 a cheque, 305 the other heading's account, 306
            // the closing voucher, 307 a plain voucher line, 309 after the period.
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date) VALUES (301, 301, '2026-04-01'), (302, 302, '2026-04-05'), "
            "  (303, 303, '2026-04-25'), (304, 304, '2026-05-01'), (305, 305, '2026-05-05'), (306, 306, '2026-05-10'), "
            "  (307, 307, '2026-05-15'), (309, 309, '2026-06-25');"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, NOTE, Act_Code) VALUES "
            "  (301, '3001000190001', true, 0, 200, 'خريد', 9002), (301, '10010002', false, 200, 0, 'x', NULL), "
            "  (302, '1002000190001', false, 500, 0, 'پرداخت', 9003), (302, '10010002', true, 0, 500, 'x', NULL), "
            "  (303, '1002000190001', false, 340, 0, 'فروش', 9001), (303, '10010002', true, 0, 340, 'x', NULL), "
            "  (304, '1002000190001', true, 0, 120, 'چک', 9004), (304, '10010002', false, 120, 0, 'x', NULL), "
            "  (305, '1001000190001', false, 1000, 0, 'حساب ديگر', NULL), (305, '10010002', true, 0, 1000, 'x', NULL), "
            "  (306, '1002000190001', true, 0, 999, 'بستن حساب', NULL), (306, '10010002', false, 999, 0, 'x', NULL), "
            "  (307, '3001000190001', true, 0, 20, 'اصلاح', NULL), (307, '10010002', false, 20, 0, 'x', NULL), "
            "  (309, '1002000190001', false, 50, 0, 'بعد', NULL), (309, '10010002', true, 0, 50, 'x', NULL);"
            "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (306, 306, 'CloseAcc');"));
    }

    void cleanupTestCase()
    {
        // The global is cleared before the module is destroyed, so it never points at a deleted
        // object.
        FDM2 = nullptr;
        dm2.reset();
    }

    // Brought-forward, rows, running balance and totals, against the lines' own sums.
    void statementFigures()
    {
        qxtest::DialogScript script;
        TFBillGuy_Detail f;
        // 1405/02/01 is 2026-04-21, which puts vouchers 301 and 302 before the period. 1405/03/31
        // is 2026-06-21, which leaves 309 after it.
        f.AzEdit->SetDate(QStringLiteral("1405/02/01"));
        f.TaEdit->SetDate(QStringLiteral("1405/03/31"));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        qxtest::SaveScreenshot(f, QStringLiteral("BillGuy_Detail-chooser"));
        choose(f, QStringLiteral("2001"));
        qxtest::SaveScreenshot(f, QStringLiteral("BillGuy_Detail"));
        QCOMPARE(f.LbCode->text(), QStringLiteral("2001"));
        // The fixture's address is 80 letters long, so 70 shows that the label cuts it.
        QCOMPARE(f.LbAddr->text().size(), 70);
        QVERIFY(f.LbName->styleSheet().contains(QStringLiteral("ffcbe4")));

        // Before the period the lines give debit 500 (voucher 302) and credit 200 (voucher 301),
        // hence the 300 on the debit side checked below.
        const auto [bBed, bBes] = lineSums(QStringLiteral("h.User_Date < '2026-04-21'"));
        QCOMPARE(f.EdBedehAzGhabl->text(), grouped(bBed));
        QCOMPARE(f.EdBestanAzGHabl->text(), grouped(bBes));
        QCOMPARE(f.EdMandeAzGhabl->text(), grouped(300));
        QCOMPARE(f.LbTashAzGhabl->text(), QStringLiteral("بد"));
        // From 300 brought forward: +340 gives 640, -120 gives 520, -20 gives 500. The two goods
        // rows repeat 640 because they carry no amounts; the 340 is already on the invoice's row
        // (2 x 100 - 10 + 3 x 50). Kind and number follow the line's Act_Code through LinkNumber:
        // 9001 leads to invoice 11 and 9004 to cheque 14, while 307 has no Act_Code and shows its
        // own voucher number.
        QCOMPARE(rowsOf(f), (QStringList{
                                QStringLiteral("فاکتور فروش:11:فروش:0:340:0:بد:640"),
                                QStringLiteral("فاکتور فروش:11:پیچ:2:0:0:بد:640"),
                                QStringLiteral("فاکتور فروش:11:مهره:3:0:0:بد:640"),
                                QStringLiteral("چک:14:چک:0:0:120:بد:520"),
                                QStringLiteral("سند:307:اصلاح:0:0:20:بد:500"),
                            }));
        // "Before 2026-06-22" takes in the whole end day. The totals include what was brought
        // forward: debit 500 + 340 = 840, credit 200 + 120 + 20 = 340, difference 500.
        const auto [eBed, eBes] = lineSums(QStringLiteral("h.User_Date < '2026-06-22'"));
        QCOMPARE(f.LbSumBedeh->text(), grouped(eBed));
        QCOMPARE(f.LbSumBestan->text(), grouped(eBes));
        QCOMPARE(f.LbSumMandeh->text(), grouped(500));   // the last row's balance

        // The selected rows' sums.
        const int name = f.cxGrid1->ModelColumn(QStringLiteral("ArticleName"));
        // visualRect gives viewport coordinates, so the clicks below go to the viewport and not to
        // the grid itself.
        auto at = [&](int row) { return f.cxGrid1->visualRect(f.cxGrid1->model()->index(row, name)).center(); };
        QTest::mouseClick(f.cxGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, at(0));
        // Ctrl adds row 3, the cheque, while keeping row 0, the invoice; the goods rows between
        // them stay unselected. The balance of the selection is 340 - 120 = 220.
        QTest::mouseClick(f.cxGrid1->viewport(), Qt::LeftButton, Qt::ControlModifier, at(3));
        QCOMPARE(f.LbSelBedeh->text(), grouped(340));
        QCOMPARE(f.LbSelBestan->text(), grouped(120));
        QCOMPARE(f.LbSelMandeh->text(), grouped(220));

        // Even before the start: no nature; the running balance starts at 0.
        f.AzEdit->SetDate(QStringLiteral("1405/01/01"));
        // Changing the date alone is not enough here; the button runs the statement again for the
        // party already chosen.
        QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
        QCOMPARE(f.EdMandeAzGhabl->text(), grouped(0));
        QCOMPARE(f.LbTashAzGhabl->text(), QString());
        // With nothing brought forward, the purchase's credit of 200 makes the balance -200, shown
        // as 200 with the creditor label instead of a sign. The receipt's 500 then turns it to 300
        // on the debit side, and the last row ends on the same 500 as the shorter period.
        QCOMPARE(rowsOf(f).first(), QStringLiteral("فاکتور خريد:12:خريد:0:0:200:بس:200"));
        QCOMPARE(rowsOf(f).at(1), QStringLiteral("فاکتور خريد:12:پیچ:1:0:0:بس:200"));
        QCOMPARE(rowsOf(f).last(), QStringLiteral("سند:307:اصلاح:0:0:20:بد:500"));
    }

    // The run's messages: no party (the chooser opens again), each bad date.
    void messages()
    {
        qxtest::DialogScript script;
        TFBillGuy_Detail f;
        f.show();
        QVERIFY(f.P_Guys->isVisible());
        // Leaving the chooser without a party is what brings up the first message.
        QTest::mouseClick(f.P_Guys->B_Back, Qt::LeftButton);
        // value(0) yields an empty string when no message was recorded, so a missing message fails
        // the comparison instead of reading past the list's end.
        QCOMPARE(script.Texts().value(0), kMsgBillGuyNoGuy);
        QVERIFY(f.P_Guys->isVisible());
        choose(f, QStringLiteral("2001"));
        // There is no thirteenth month, so the start date cannot be read.
        f.AzEdit->SetDate(QStringLiteral("1405/13/01"));
        QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
        QCOMPARE(script.LastText(), kMsgBillDetailBadStart);
        // The start is made valid again first, so that day 40 in the end date is the only error
        // left to report.
        f.AzEdit->SetDate(QStringLiteral("1405/01/01"));
        f.TaEdit->SetDate(QStringLiteral("1405/02/40"));
        QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
        QCOMPARE(script.LastText(), kMsgBillDetailBadEnd);
    }

    // The kind and buyer-kind choices and the boxes filter the list.
    void chooser()
    {
        qxtest::DialogScript script;
        FDM2->BuyerKind_DefShow = QStringLiteral("A");   // the list opens with every buyer
        TFBillGuy_Detail f;
        f.show();
        // A party of G_Kind 2 counts as a buyer as well as a seller, so 2003 appears here beside
        // 2001 and again in the sellers' list below.
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2001", "2003"}));
        // Button 1 keeps BuyerKind 'M' (2001) and button 2 keeps 'S' (2003).
        QTest::mouseClick(f.RG_BuyerKind->Button(1), Qt::LeftButton);
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2001"}));
        QTest::mouseClick(f.RG_BuyerKind->Button(2), Qt::LeftButton);
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2003"}));
        // For sellers the buyer kind no longer narrows the list: 2002 has a null BuyerKind and is
        // still listed, although 'S' was chosen just before.
        QTest::mouseClick(f.RG_Kind->Button(1), Qt::LeftButton);
        QVERIFY(!f.RG_BuyerKind->isEnabled());
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2002", "2003"}));
        // Button 3 leaves only G_Kind 2, and button 2 after it lifts the kind filter altogether.
        QTest::mouseClick(f.RG_Kind->Button(3), Qt::LeftButton);
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2003"}));
        QTest::mouseClick(f.RG_Kind->Button(2), Qt::LeftButton);
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2001", "2002", "2003"}));
        f.E_Name->setText(QStringLiteral("بهم"));   // typed
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2002"}));
        // The name text must stop filtering before the code is typed: 2003's name does not contain
        // it, so the two filters together would leave an empty list.
        QTest::keyClick(f.E_Name, Qt::Key_Delete);
        QTest::keyClicks(f.E_Code, QStringLiteral("2003"));
        QCOMPARE(codesOf(f.TGuys), (QStringList{"2003"}));
    }
    // Print: the template's three queries with the party and the dates, its memos; nothing
    // to print before a run.
    void print()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        // The templates are read from a RepSource folder beside the test executable, which must be
        // there for this test to pass.
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        qxtest::DialogScript script;
        report::Report& r = FDM1->frxReport1;
        // A modal preview holds the key press below until the scripted step has closed the dialog,
        // so the collected texts are complete when that call returns.
        r.PreviewSettings().modal = true;
        // Loading and checking the template up front makes a missing or faulty one fail with its
        // own error text, not as a print with nothing in it.
        QVERIFY2(r.LoadFromFolder(AppPaths().ReportPath, QStringLiteral("Rep_BillGuyDetail.fr3")), qPrintable(r.LastError()));
        QVERIFY2(r.Check().isEmpty(), qPrintable(r.Check().join(u'|')));
        TFBillGuy_Detail f;
        f.AzEdit->SetDate(QStringLiteral("1405/02/01"));
        f.TaEdit->SetDate(QStringLiteral("1405/03/31"));
        f.show();
        choose(f, QStringLiteral("2001"));
        QStringList texts;
        QString base;
        // Queued before the key press, since the step runs while the preview is open. It captures
        // locals by reference, which holds because it runs inside this function's keyClick call.
        script.Do([&](QDialog& d) {
            for (const report::PreparedPage& p : r.Prepared().pages)
                for (const report::PreparedItem& i : p.items)
                    texts << i.text;
            base = FDM1->BaseRepFileName;
            // The printed page, to look at (its dates whole in their column).
            r.ExportPdf(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("bill-guy-detail.pdf")));
            d.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(base, QStringLiteral("Rep_BillGuyDetail"));
        const QString joined = texts.join(u'|');
        // The goods name proves that the invoice's detail rows are printed, and the note of 307
        // that the last line is; the closing voucher's note must be absent. Recorded dialog texts
        // are added to the failure output, so a message shown in place of the preview can be seen.
        QVERIFY2(joined.contains(QStringLiteral("1405/02/01")) && joined.contains(QStringLiteral("1405/03/31"))
                     && joined.contains(QStringLiteral("مهره")) && joined.contains(QStringLiteral("اصلاح"))
                     && !joined.contains(QStringLiteral("بستن حساب")),
                 qPrintable(joined + script.Texts().join(u'#')));
    }
    // The party account reports' readings over every account of the party, the closing
    // voucher left out: the lines in date order (or by account), the sums per account from
    // the month totals equal to the lines' own, Mande by the account's nature.
    void accountReadings()
    {
        // The heading names get stray spaces on purpose: the expected lines below hold them
        // trimmed. ON CONFLICT covers a heading that may already exist in the year. These changes
        // stay in the shared database, so a test added after this one would see them.
        w->year(QStringLiteral("UPDATE dbo.Accounting_Code SET Status = '1' WHERE Acc_Code = '3001000190001';"
                               "UPDATE dbo.Accounting_Code SET Status = '2' WHERE Acc_Code = '1001000190001';"
                               "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('10020001', ' بدهکاران ') "
                               "ON CONFLICT (Acc_Code) DO UPDATE SET Acc_Name = EXCLUDED.Acc_Name;"
                               "UPDATE dbo.Accounting_Code SET Acc_Name = 'صندوق' WHERE Acc_Code = '10010001';"
                               "UPDATE dbo.Accounting_Code SET Acc_Name = 'بستانکاران ' WHERE Acc_Code = '30010001';"));
        QStringList lines;
        for (const auto& r : w->co()
                                 .Execute(QStringLiteral("SELECT M_Num, S_Date, Acc_Code, note, BEDEH::float8, BESTAN::float8, "
                                                         "P_Code, Acc_Name FROM dbo.RepGuyTafzilLines('2001', $1, $2)"),
                                          {QDateTime(QDate(2026, 4, 21), QTime()), QDateTime(QDate(2026, 5, 15), QTime())})
                                 .rows)
            lines << QStringList{r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                                 r.value(4).toString(), r.value(5).toString(), r.value(6).toString(), r.value(7).toString()}
                         .join(u':');
        // The readings end each note with a right-to-left mark, which is invisible in source text,
        // so it is kept as a named piece and joined in.
        const QString e = QString(QChar(0x200F));
        // The end day counts, as 307 is dated 2026-05-15 itself. Unlike the statement screen,
        // these readings include 305, on the account under the other heading; 306 falls within the
        // dates but is left out as the closing voucher.
        QCOMPARE(lines, (QStringList{
                            QStringLiteral("303:1405/02/05:1002000190001:فروش") + e + QStringLiteral(":340:0:10020001:بدهکاران"),
                            QStringLiteral("304:1405/02/11:1002000190001:چک") + e + QStringLiteral(":0:120:10020001:بدهکاران"),
                            QStringLiteral("305:1405/02/15:1001000190001:حساب ديگر") + e + QStringLiteral(":1000:0:10010001:صندوق"),
                            QStringLiteral("307:1405/02/25:3001000190001:اصلاح") + e + QStringLiteral(":0:20:30010001:بستانکاران"),
                        }));
        const auto byAcc = w->co()
                               .Execute(QStringLiteral("SELECT Acc_Code FROM dbo.RepGuyTafzilLines('2001', $1, $2, true)"),
                                        {QDateTime(QDate(2026, 4, 21), QTime()), QDateTime(QDate(2026, 5, 15), QTime())})
                               .rows;
        // The fourth argument switches the order to the account code: 1001000190001 comes first,
        // though its voucher 305 is only third by date.
        QCOMPARE(byAcc.first().value(0).toString(), QStringLiteral("1001000190001"));

        // The sums over the whole year against the lines' own.
        const auto sums = w->co()
                              .Execute(QStringLiteral("SELECT s.Acc_Code, s.S_Bedeh::float8, s.S_Bestan::float8, s.Mande::float8, "
                                                      "l.b, l.c FROM dbo.RepGuyTafzilSums('2001', '2026-03-21', '2027-03-20') s "
                                                      "JOIN (SELECT x.Acc_Code, sum(x.BEDEH)::float8 AS b, sum(x.BESTAN)::float8 AS c "
                                                      "FROM dbo.Sanad x JOIN dbo.HeadS h ON h.A_Num = x.Num WHERE h.A_Num <> 306 "
                                                      "GROUP BY x.Acc_Code) l ON l.Acc_Code = s.Acc_Code ORDER BY s.Acc_Code"))
                              .rows;
        // The join is an inner one, so an account missing from either side would just vanish from
        // the result. The count catches that, and keeps the loop below from passing on no rows.
        QCOMPARE(sums.size(), 3);
        QStringList mande;
        for (const auto& r : sums) {
            QCOMPARE(r.value(1).toDouble(), r.value(4).toDouble());
            QCOMPARE(r.value(2).toDouble(), r.value(5).toDouble());
            mande << r.value(0).toString() + u'=' + QString::number(r.value(3).toDouble());
        }
        // The whole year brings in 301, 302 and 309 as well. 1002000190001 has debit 500 + 340 +
        // 50 = 890 less credit 120, so 770. 3001000190001, given Status '1' above, reads credit
        // less debit, 200 + 20 = 220, where debit less credit would give -220.
        QCOMPARE(mande, (QStringList{"1001000190001=1000", "1002000190001=770", "3001000190001=220"}));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code has to be included
// here, after the class.
QX_TEST_CLASS(TstBillGuyDetail)
#include "tst_bill_guy_detail.moc"
