// A shift's detail views (TFPosReps) and the cashiers' money movements (TFPayCashier,
// TFPayCashier_NE) on a shift the retail world makes: two stations and cashiers, ten
// invoices with cash on two store cash boxes, a cheque line, one invoice paid in part, one
// return paid out.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "ravudu/UPayCashier.h"
#include "ravudu/UPayCashier_NE.h"
#include "ravudu/UPosReps.h"
#include "ravudu/UShiftTexts.h"
#include "ravudu/tests/ShiftPrint.h"
#include "shell/UShareForm.h"
#include "tests/company/CompanyWorld.h"
#include "tests/company/RetailWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QRadioButton>
#include <QAction>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace shiftviews {

using Inv = qxtest::RetailWorld::Invoice;
// Fixture invoices that name no cashAccount pay into kBox1, and the cash checks count on that
// default: for S1 they expect 6,080 in kBox1 and 2,450 in kBox2.
const QString kBox1 = qxtest::RetailWorld::kCashAccount;
const QString kBox2 = qxtest::RetailWorld::kCashAccount2;

// Works out an invoice's total apart from the screens: goods at full price, less the invoice's own
// discount and the lines' discounts, plus tax and additions, less deductions. Three pieces at 500
// with a line discount of 100 give 1,400; four at 500 with a deduction of 100 give 1,900. The
// money received plays no part, so an invoice paid in part still counts in full.
double invoiceTotal(const Inv& i)
{
    double sum = 0, discount = 0;
    for (const auto& l : i.lines) {
        sum += l.qty * l.price;
        discount += l.discount;
    }
    return sum - (i.unTakhfif + discount) + i.tax + i.addition - i.deduction;
}

// Expected amounts go through the same RialText that the product has, so the label checks compare
// amounts without spelling out the digit grouping here.
QString rialsText(double v) { return RialText(Currency::FromDouble(v)); }

// Under a real display (QT_QPA_PLATFORM=xcb with a window manager) the whole screen as a
// person sees it, beside the window's own picture.
void look(QWidget& w, const QString& name)
{
    qxtest::SaveScreenshot(w, name);
    if (QGuiApplication::platformName() != u"xcb")
        return;
    w.raise();
    w.activateWindow();
    // Raising and activating are requests to the window manager. The wait keeps the event loop
    // running, so that they can take effect and the window can repaint before the grab; window id
    // 0 means the whole screen.
    QTest::qWait(300);
    QGuiApplication::primaryScreen()->grabWindow(0).save(QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("screen-") + name + QStringLiteral(".png")));
}

void tapOn(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// A click on the cell of the grid's current dataset row in the column of field.
void tapCell(grid::GridView* g, int row, const QString& field)
{
    // The column is found by its field name, ignoring case, because the lower cash grid shows
    // different columns in its two modes. The field has to be shown when this is called, as a
    // hidden column has no rectangle to click; tests therefore switch to the details mode before
    // they tap Islah.
    for (int c = 0; c < g->model()->columnCount(); ++c)
        if (g->Model()->ColumnField(c).compare(field, Qt::CaseInsensitive) == 0) {
            const QRect r = g->visualRect(g->model()->index(row, c));
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
            return;
        }
    // QFAIL marks the test as failed but returns from this helper alone, so the caller carries on
    // with its next statement.
    QFAIL(qPrintable(QStringLiteral("no column ") + field));
}

}  // namespace shiftviews

using namespace shiftviews;

// The slots share one database and one shift, and Qt Test runs them in the order they are
// declared. That order matters: printPages() expects the line that moveCashLine() moved, and
// payments() books on the shift that paymentChecks() made for 2024-05-11. A slot that changes
// shared rows must undo the change, or the later slots must count with it.
class TstShiftViews : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<qxtest::RetailWorld> r;
    // The slot id is used again to make shifts on other days, which keeps the later invoice and
    // the cashier payments out of the totals of the main shift.
    int slot = 0, shift = 0;
    QList<Inv> invoices;
    int unpaid = 0;   // the invoice paid in part (R_ID)

    // toInt() gives 0 for a value that is no number, so a caller that needs a real id has to check
    // it, as payments() does with its day.
    int number(const QString& sql) { return w->yearValue(sql).toInt(); }
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // Gathers what the three named database checks report into one text. Empty text means that
    // nothing failed, which is what payments() compares with after its saves and deletes.
    QString checks()
    {
        // The world's return paid out is a retail one, posted only at the settlement.
        return qxtest::FailedChecks([this](const QString& sql) { return text(sql); },
                                    {"_CheckVoucherBalance", "_CheckAutoArticles", "_CheckDocumentArticles"},
                                    QStringLiteral("Code NOT LIKE 'BFO %'"));
    }
    // Opens the form on one page, for one station and cashier or, with both empty, for the whole
    // shift. The box caption stays empty for the whole shift, and printPages() tells the two kinds
    // of printout apart by that caption.
    std::unique_ptr<TFPosReps> open(const QString& station, const QString& cashier, TFPosReps::Page page)
    {
        auto f = std::make_unique<TFPosReps>();
        f->Open({.ShiftId = shift, .ChCode = station, .ChrCode = cashier, .Cash = station.isEmpty() ? QString() : QStringLiteral("صندوق ") + station,
                 .Cashier = cashier, .Shift = QStringLiteral("شيفت صبح"), .Caption = QStringLiteral("جزئيات شيفت"), .Page = page});
        f->show();
        return f;
    }
    // The sums of the fixture's invoices of a station (all when empty).
    double sales(const QString& station, int* count = nullptr)
    {
        // Adds up the list that initTestCase() filled, not the database, so the expected figure
        // doesn't depend on the queries under test. S1 gives 7 invoices and 12,530, S2 gives 3 and
        // 4,900, an empty station gives 10 and 17,430.
        double s = 0;
        int n = 0;
        for (const Inv& i : invoices)
            if (station.isEmpty() || i.station == station) {
                s += invoiceTotal(i);
                ++n;
            }
        if (count)
            *count = n;
        return s;
    }
    // The active page printed (Ctrl+P) into a PDF with the shipped template.
    QString printed(QWidget& screen, const QString& keepAs, QString& unexpected)
    {
        return shifttest::PrintToPdf(
            [&] {
                // Qt delivers a shortcut to the active window, so the screen is activated first;
                // otherwise Ctrl+P could miss its action.
                QApplication::setActiveWindow(&screen);
                QTest::keyClick(&screen, Qt::Key_P, Qt::ControlModifier);
            },
            keepAs, unexpected);
    }

private slots:
    // Builds what the slots share, from the ground up: the company and its logged-in user, the
    // retail world on top of it, then the slot, the shift in that slot, and the invoices that
    // carry the shift's id.
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("shiftviews"));
        w->LoggedIn(QStringLiteral("5000"), {"FP_PayCashier.FA_View", "FP_PayCashier.FA_New", "FP_PayCashier.FA_Del", "F_CloseShift"});
        // exportSwitch() shows that this bit decides whether export is allowed. It sits in a
        // global, which is why cleanupTestCase() sets it back to 0.
        GroupWorkFlags = GW_CanExporteport;
        r = std::make_unique<qxtest::RetailWorld>(*w);
        r->Money();
        RegisterShareScreens();
        slot = r->Slot(QStringLiteral("08:00:00"), QStringLiteral("16:00:00"));
        shift = r->Shift(slot, QDate(2024, 5, 10));
        const QString s2 = QStringLiteral("S2"), c2 = QStringLiteral("C2");
        // The first seven entries take the default station and cashier, which the checks read as
        // S1 and C1. Cash equals the total except in the sixth, paid by a cheque of 2,000, and the
        // seventh, 3,000 of goods with 1,000 paid. The literals in cashDeferredUnpaid(),
        // moveCashLine() and printPages() come from these amounts, so a change here has to be
        // carried over to them.
        invoices = {
            {.shift = shift, .lines = {{"R1", 2, 1000}}, .cash = 2000},
            {.shift = shift, .lines = {{"R2", 3, 500, 100}}, .cash = 1400, .cashAccount = kBox2},
            {.shift = shift, .lines = {{"R3", 1, 2000}}, .cash = 2180, .tax = 180},
            {.shift = shift, .lines = {{"R1", 1, 1000}}, .cash = 1050, .addition = 50, .cashAccount = kBox2},
            {.shift = shift, .lines = {{"R2", 2, 500}}, .cash = 900, .unTakhfif = 100},
            {.shift = shift, .lines = {{"R3", 1, 2000}}, .cheque = 2000},
            {.shift = shift, .lines = {{"R1", 3, 1000}}, .cash = 1000},
            {.shift = shift, .station = s2, .cashier = c2, .lines = {{"R1", 1, 1000}}, .cash = 1000},
            {.shift = shift, .station = s2, .cashier = c2, .lines = {{"R2", 4, 500}}, .cash = 1900, .deduction = 100,
             .cashAccount = kBox2},
            {.shift = shift, .station = s2, .cashier = c2, .lines = {{"R3", 1, 2000}}, .cash = 2000},
        };
        for (int i = 0; i < invoices.size(); ++i) {
            const int id = r->Issue(invoices[i]);
            // Index 6 is the seventh entry, the one that leaves a debt of 2,000. An entry inserted
            // before it shifts this index.
            if (i == 6)
                unpaid = id;
        }
        // One piece of R1 is returned for 1,000. salesAndReturns() expects it at S1 and in the
        // whole shift, with nothing at S2, and S1's cash sums don't include it.
        r->PayReturn(shift, QStringLiteral("R1"), 1, 1000);
    }
    void cleanupTestCase()
    {
        GroupWorkFlags = 0;
        // The retail world was made from *w, so it is released first, while the company world
        // still exists.
        r.reset();
        w.reset();
    }

    // The sales and returns of one station and cashier, and of the whole shift: the totals
    // by the invoice formula, the lines, the returns' count and total.
    void salesAndReturns_data()
    {
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("cashier");
        // Each row pairs a station with its own cashier; the last row leaves both empty, which
        // asks for the whole shift.
        QTest::newRow("S1") << QStringLiteral("S1") << QStringLiteral("C1");
        QTest::newRow("S2") << QStringLiteral("S2") << QStringLiteral("C2");
        QTest::newRow("shift") << QString() << QString();
    }
    void salesAndReturns()
    {
        QFETCH(QString, station);
        QFETCH(QString, cashier);
        int count = 0;
        // The count and the total come from the fixture list and are then compared with the
        // labels, the dataset's record count and the grid's own summary, so a label that is right
        // over wrong rows still fails.
        const double expected = sales(station, &count);
        auto f = open(station, cashier, TFPosReps::PSales);
        QCOMPARE(f->L_Count->text(), QString::number(count));
        QCOMPARE(f->L_TotFo->text(), rialsText(expected));
        QCOMPARE(f->MsSalesFactor.RecordCount(), count);
        QCOMPARE(db::ValueConv::AsCurrency(f->G_SalesFactor->SummaryValue(QStringLiteral("Tot_price"))), Currency::FromDouble(expected));
        QVERIFY(!f->MsReturnsTot.Active());   // only the active page is read
        // The cash box field is shown for one station and hidden for the whole shift.
        QCOMPARE(f->E_Cash->isVisible(), !station.isEmpty());
        // The tab changes first, because FormInit() reads the page in front; called before the
        // change it would read the sales again and leave the returns empty.
        f->Pages->setCurrentIndex(TFPosReps::PReturns);
        f->FormInit();
        // The one return in the fixture belongs to S1, so S1 and the whole shift show 1 and 1,000
        // while S2 shows 0 for both.
        const bool s1 = station.isEmpty() || station == u"S1";
        QCOMPARE(f->L_BCount->text(), s1 ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(f->L_BTot->text(), rialsText(s1 ? 1000 : 0));
        QCOMPARE(f->MsReturnsKala.RecordCount(), s1 ? 1 : 0);
    }

    // The cash grouped by account with its counts; the two modes of the lower grid; the
    // search boxes; the deferred cheque line; the unpaid invoice with its debt.
    void cashDeferredUnpaid()
    {
        auto f = open(QStringLiteral("S1"), QStringLiteral("C1"), TFPosReps::PCash);
        // S1's six cash lines fall into two accounts. The first box has 2,000 + 2,180 + 900 +
        // 1,000 = 6,080 in four lines, the second 1,400 + 1,050 = 2,450 in two. The invoice paid
        // by cheque adds no cash line.
        QCOMPARE(f->MsCashGroup.RecordCount(), 2);
        QCOMPARE(db::ValueConv::AsCurrency(f->MsCashGroup.Lookup(u"PV_DtAcc", {kBox1}, u"Price")), Currency(6080));
        QCOMPARE(f->MsCashGroup.Lookup(u"PV_DtAcc", {kBox1}, u"Cnt").toInt(), 4);
        QCOMPARE(db::ValueConv::AsCurrency(f->MsCashGroup.Lookup(u"PV_DtAcc", {kBox2}, u"Price")), Currency(2450));
        // In the first mode the lower grid holds the lines of both accounts, 4 + 2 = 6, and has no
        // Islah column, so a line can't be moved from here.
        QCOMPARE(f->MsCashLines.RecordCount(), 6);
        QVERIFY(!f->G_CashLines->IsColumnShown(QStringLiteral("Islah")));
        // Details: the chosen account's lines, without the account column.
        tapOn(f->Rg_CashMode->Button(1));
        QVERIFY(f->G_CashLines->IsColumnShown(QStringLiteral("Islah")));
        QVERIFY(!f->G_CashLines->IsColumnShown(QStringLiteral("Acc_Name")));
        QCOMPARE(f->MsCashLines.RecordCount(), 4);
        // In the details mode the lower grid follows the account chosen above: moving the group
        // dataset to the second box takes it from four lines to two without any reload in the
        // test.
        f->MsCashGroup.Locate(u"PV_DtAcc", kBox2);
        QCOMPARE(f->MsCashLines.RecordCount(), 2);
        // Searches: each replaces the last, an empty box shows the mode's lines again.
        tapOn(f->Rg_CashMode->Button(0));
        // Of the amounts 2,000, 1,400, 2,180, 1,050, 900 and 1,000, "14" fits the 1,400 alone, so
        // one line is left.
        QTest::keyClicks(f->E_SearchPrice, QStringLiteral("14"));
        QCOMPARE(f->MsCashLines.RecordCount(), 1);
        f->E_SearchDesc->insert(QStringLiteral("نقد"));   // typed (the test keyboard sends Latin keys only)
        // Typing in one box empties the other. The six lines that follow also show that the price
        // search is no longer applied, since together the two would leave one line.
        QVERIFY(f->E_SearchPrice->text().isEmpty());
        QCOMPARE(f->MsCashLines.RecordCount(), 6);
        QTest::keyClicks(f->E_SearchNu, QStringLiteral("3"));
        QCOMPARE(f->MsCashLines.RecordCount(), 1);
        f->E_SearchNu->clear();
        QCOMPARE(f->MsCashLines.RecordCount(), 6);
        look(*f, QStringLiteral("pos-reps-cash"));

        // As with the returns, the tab is set first and FormInit() then reads it. The single row
        // is the sixth invoice, paid wholly by a cheque of 2,000.
        f->Pages->setCurrentIndex(TFPosReps::PDeferred);
        f->FormInit();
        QCOMPARE(f->MsDeferred.RecordCount(), 1);
        QCOMPARE(f->MsDeferred.FieldByName(u"PV_Serial").AsString(), QStringLiteral("123456"));
        QCOMPARE(f->MsDeferred.FieldByName(u"PV_Price").AsCurrency(), Currency(2000));

        // Both the station's view and the whole shift's must find the same single invoice: 3,000
        // of goods less 1,000 in cash leaves 2,000. The station and cashier columns are expected
        // in the first view and not in the second.
        for (const QString& station : {QStringLiteral("S1"), QString()}) {
            auto u = open(station, station.isEmpty() ? QString() : QStringLiteral("C1"), TFPosReps::PUnpaid);
            QCOMPARE(u->MsUnpaid.RecordCount(), 1);
            QCOMPARE(u->MsUnpaid.FieldByName(u"R_ID").AsInteger(), unpaid);
            QCOMPARE(u->MsUnpaid.FieldByName(u"Mande").AsCurrency(), Currency(2000));
            QCOMPARE(u->G_Unpaid->FieldOrder().contains(QStringLiteral("Cash_Code"), Qt::CaseInsensitive), !station.isEmpty());
            QCOMPARE(u->G_Unpaid->FieldOrder().contains(QStringLiteral("Cashier_Code"), Qt::CaseInsensitive), !station.isEmpty());
        }
        // A negative debt (more money than the invoice) stands out.
        const int over = r->Issue({.shift = r->Shift(slot, QDate(2024, 5, 20)), .lines = {{"R1", 1, 100}}, .cash = 150});
        // The overpaid invoice sits on a shift of its own, 2024-05-20, so the single unpaid row
        // and the sums of the main shift stay as they are. The shift id is read back through the
        // invoice. Its debt is 100 - 150 = -50, and the first cell must then have the red
        // background.
        auto u = std::make_unique<TFPosReps>();
        u->Open({.ShiftId = number(QStringLiteral("SELECT PSh_ID FROM dbo.H_Ravudu WHERE R_ID = %1").arg(over)), .Page = TFPosReps::PUnpaid});
        u->show();
        QCOMPARE(u->MsUnpaid.FieldByName(u"Mande").AsCurrency(), Currency(-50));
        QCOMPARE(u->G_Unpaid->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 79, 79));
    }

    // The tick of a cash line goes through the server, which asks for the closing right.
    void tick()
    {
        auto f = open(QStringLiteral("S1"), QStringLiteral("C1"), TFPosReps::PCash);
        // The row id is taken before the click, so the SQL that follows looks at the very line
        // that was ticked, whatever the grid does with its position afterwards.
        const qint64 row = f->MsCashLines.FieldByName(u"PV_RowID").AsLargeInt();
        tapCell(f->G_CashLines, 0, QStringLiteral("PV_Check"));
        QCOMPARE(text(QStringLiteral("SELECT PV_Check FROM dbo.Pos_Vajh WHERE PV_RowID = %1").arg(row)), QStringLiteral("true"));
        // The dataset must agree with the table after the click, with no reload asked for in the
        // test.
        QCOMPARE(f->MsCashLines.FieldByName(u"PV_Check").Value().toBool(), true);
        QTest::keyClick(f->G_CashLines, Qt::Key_Space);
        QCOMPARE(text(QStringLiteral("SELECT PV_Check FROM dbo.Pos_Vajh WHERE PV_RowID = %1").arg(row)), QStringLiteral("false"));
        // Direct writes are refused; the procedure only with 8005.
        auto without = w->UserSession(QStringLiteral("5101"), {QStringLiteral("800801")});
        // 42501 is PostgreSQL's code for insufficient privilege. The user of this session holds
        // another right than 8005, and both procedures, the tick and the move, have to turn it
        // away.
        QCOMPARE(qxtest::SqlStateOf(*without, QStringLiteral("SELECT dbo.Set_PosVajhCheck(%1, true)").arg(row)), QStringLiteral("42501"));
        QCOMPARE(qxtest::SqlStateOf(*without, QStringLiteral("SELECT dbo.Move_PosVajhLine(%1, '%2', 'x')").arg(row).arg(kBox2)),
                 QStringLiteral("42501"));
        auto with = w->UserSession(QStringLiteral("5102"), {QStringLiteral("8005")});
        // Holding 8005 doesn't open the table itself: the plain UPDATE is refused for the same
        // user who can then set the tick through Set_PosVajhCheck, which returns 1.
        QCOMPARE(qxtest::SqlStateOf(*with, QStringLiteral("UPDATE dbo.Pos_Vajh SET PV_Check = true WHERE PV_RowID = %1").arg(row)),
                 QStringLiteral("42501"));
        QCOMPARE(with->ExecScalar(QStringLiteral("SELECT dbo.Set_PosVajhCheck(%1, true)").arg(row)).toInt(), 1);
        QCOMPARE(text(QStringLiteral("SELECT PV_Check FROM dbo.Pos_Vajh WHERE PV_RowID = %1").arg(row)), QStringLiteral("true"));
    }

    // A cash line moved to the other store cash box; refused once the station's closing has
    // its voucher numbers or the invoice's sales voucher is issued, also when a second
    // connection marks them so while the panel is open.
    void moveCashLine()
    {
        auto f = open(QStringLiteral("S2"), QStringLiteral("C2"), TFPosReps::PCash);
        // The Islah column that starts a move is shown in the details mode, so the mode is
        // switched before any cell is tapped.
        tapOn(f->Rg_CashMode->Button(1));
        QVERIFY(f->MsCashGroup.Locate(u"PV_DtAcc", kBox1));
        // S2 put 1,000 and 2,000 in the first box and 1,900 in the second, so two lines can be
        // moved from here.
        QCOMPARE(f->MsCashLines.RecordCount(), 2);
        const qint64 row = f->MsCashLines.FieldByName(u"PV_RowID").AsLargeInt();
        const QString day = f->MsCashLines.FieldByName(u"ShDate").AsString();
        qxtest::DialogScript script;
        // The answer is queued before the click that leads to the message, because a modal box
        // would otherwise hold up the test with nobody to close it.
        script.Accept();
        tapCell(f->G_CashLines, 0, QStringLiteral("Islah"));
        QVERIFY(f->Pn_Move->isVisible());
        // While the panel is open the pages are disabled, so the chosen line can't change under
        // it; closing the panel has to enable them again, which the cancel at the end checks.
        QVERIFY(!f->Pages->isEnabled());
        QCOMPARE(f->L_MoveTitle->text(), QStringLiteral("انتخاب حساب جهت انتقال وجه از حساب صندوق"));
        // Of the two store cash boxes the line's present one is left out, so one target remains
        // and no choice has to be made before B_MoveOk.
        QCOMPARE(f->MsTargets.RecordCount(), 1);
        // The proposed description names both boxes and ends with the line's own day. The same
        // text must come back from the table after the move, along with the new account.
        const QString desc = QStringLiteral("انتقال وجه نقدي از صندوق به صندوق دوم در تاريخ") + day;
        QCOMPARE(f->E_MoveDesc->text(), desc);
        look(*f, QStringLiteral("pos-reps-move"));
        tapOn(f->B_MoveOk);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("انتقال وجه بدرستي انجام شد.")});
        QVERIFY(!f->Pn_Move->isVisible());
        QCOMPARE(text(QStringLiteral("SELECT PV_DtAcc || '|' || PV_Desc FROM dbo.Pos_Vajh WHERE PV_RowID = %1").arg(row)), kBox2 + u'|' + desc);
        // The second box had one line of S2 and now has two, so the upper grid has to be read
        // again after a move.
        QCOMPARE(f->MsCashGroup.Lookup(u"PV_DtAcc", {kBox2}, u"Cnt").toInt(), 2);

        // Marked meanwhile by another session: the server's refusal, the line unchanged.
        const auto moveRefused = [&](const QString& mark, const QString& undo, const QString& message) {
            // Each case goes through two refusals. The panel opens while the line is still free,
            // another session then marks it, and the server has to refuse the move; with the mark
            // in place, a second tap must give the same message before the panel opens. The undo
            // at the end lets the next case start from an unmarked line.
            f->MsCashGroup.Locate(u"PV_DtAcc", kBox2);
            const qint64 line = f->MsCashLines.FieldByName(u"PV_RowID").AsLargeInt();
            const QString before = text(QStringLiteral("SELECT PV_DtAcc FROM dbo.Pos_Vajh WHERE PV_RowID = %1").arg(line));
            script.Clear();
            script.Accept().Accept();
            tapCell(f->G_CashLines, 0, QStringLiteral("Islah"));
            QVERIFY(f->Pn_Move->isVisible());
            {
                // The mark is made through a second session. Finish() and the error check come
                // before B_MoveOk, so that the move really meets the mark.
                qxtest::SecondSession other(*w, mark);
                other.Finish();
                QCOMPARE(other.Error(), QString());
            }
            tapOn(f->B_MoveOk);
            QCOMPARE(script.Texts(), QStringList{message});
            QVERIFY(!f->Pn_Move->isVisible());
            // A message alone doesn't prove the refusal; the account in the table has to be the
            // one read before the attempt.
            QCOMPARE(text(QStringLiteral("SELECT PV_DtAcc FROM dbo.Pos_Vajh WHERE PV_RowID = %1").arg(line)), before);
            // Now refused before the panel opens.
            script.Clear();
            script.Accept();
            tapCell(f->G_CashLines, 0, QStringLiteral("Islah"));
            QCOMPARE(script.Texts(), QStringList{message});
            QVERIFY(!f->Pn_Move->isVisible());
            w->year(undo);
        };
        // First case: a Pos_ShiftD row with a voucher number for S2 and C2 in this shift stands
        // for the issued closing. The second case marks the invoices of S2 as having their sales
        // voucher instead.
        moveRefused(QStringLiteral("INSERT INTO dbo.Pos_ShiftD (PSh_HID, Ch_Code, Chr_Code, Fo_NuDInSanad) VALUES (%1, 'S2', 'C2', 7) "
                                   "RETURNING 1").arg(shift),
                    QStringLiteral("DELETE FROM dbo.Pos_ShiftD WHERE Ch_Code = 'S2'"),
                    QStringLiteral("براي اين صندوق و صندوقدار در شيفت مورد نظر تاريخ اختتاميه صادر شده است."));
        moveRefused(QStringLiteral("UPDATE dbo.H_Ravudu SET WithSaveSanadForosh = true, S_A_Num = 1 WHERE Cash_Code = 'S2' RETURNING 1"),
                    QStringLiteral("UPDATE dbo.H_Ravudu SET WithSaveSanadForosh = false, S_A_Num = NULL WHERE Cash_Code = 'S2'"),
                    QStringLiteral("براي اين فاکتور سند صادر شده است امکان اصلاح وجود ندارد."));
        // The panel's own checks: an empty description; cancel leaves everything.
        script.Clear();
        script.Accept();
        tapCell(f->G_CashLines, 0, QStringLiteral("Islah"));
        f->E_MoveDesc->clear();
        tapOn(f->B_MoveOk);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("شرح را وارد نماييد")});
        // The check for an empty description leaves the panel open, so the text can be filled in;
        // a refusal by the server, as above, closes it.
        QVERIFY(f->Pn_Move->isVisible());
        tapOn(f->B_MoveCancel);
        QVERIFY(!f->Pn_Move->isVisible());
        QVERIFY(f->Pages->isEnabled());
        // The two lines are S2's own 1,900 and the 1,000 moved at the start. None of the refused
        // or cancelled attempts may have added to them.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Pos_Vajh WHERE PV_DtAcc = '%1' AND R_Id IN "
                                       "(SELECT R_ID FROM dbo.H_Ravudu WHERE Cash_Code = 'S2')").arg(kBox2)),
                 2);
        // The server refuses a target that is no active store cash box.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Move_PosVajhLine(%1, '10100002', 'x')").arg(row)), -3);
    }

    // Each page printed on its template, for one station and for the whole shift.
    void printPages_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("sub");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("expect");
        // The amounts follow from the fixture: 12,530 and 17,430 are the sales of S1 and of the
        // whole shift. For the cash of the whole shift, the first box had 6,080 + 3,000 = 9,080,
        // and the line of 1,000 moved by moveCashLine() leaves 8,080. That row therefore fails
        // when it is run without moveCashLine() before it.
        const QString s1 = QStringLiteral("S1");
        QTest::newRow("sales goods") << int(TFPosReps::PSales) << 0 << s1 << QStringLiteral("پنير");
        QTest::newRow("sales invoices") << int(TFPosReps::PSales) << 1 << s1 << QStringLiteral("12,530");
        QTest::newRow("sales shift") << int(TFPosReps::PSales) << 1 << QString() << QStringLiteral("17,430");
        QTest::newRow("returns goods") << int(TFPosReps::PReturns) << 0 << s1 << QStringLiteral("شير");
        QTest::newRow("returns invoices") << int(TFPosReps::PReturns) << 1 << QString() << QStringLiteral("1,000");
        QTest::newRow("cash") << int(TFPosReps::PCash) << 0 << s1 << QStringLiteral("6,080");
        // One line of S2 went to the second box in moveCashLine.
        QTest::newRow("cash shift") << int(TFPosReps::PCash) << 0 << QString() << QStringLiteral("8,080");
        QTest::newRow("deferred") << int(TFPosReps::PDeferred) << 0 << s1 << QStringLiteral("123456");
        QTest::newRow("unpaid shift") << int(TFPosReps::PUnpaid) << 0 << QString() << QStringLiteral("2,000");
    }
    void printPages()
    {
        QFETCH(int, page);
        QFETCH(int, sub);
        QFETCH(QString, station);
        QFETCH(QString, expect);
        // Cashier C1 goes with any station given, which fits as the rows name S1 or nothing. A row
        // for S2 would need its own cashier.
        auto f = open(station, station.isEmpty() ? QString() : QStringLiteral("C1"), TFPosReps::Page(page));
        // Both inner tab sets get the index, though at most one of them belongs to the printed
        // page; for the cash, deferred and unpaid pages the index is 0 and has no bearing.
        f->SalesPages->setCurrentIndex(sub);
        f->ReturnsPages->setCurrentIndex(sub);
        QString unexpected;
        const QString text = printed(*f, QStringLiteral("pos-reps-%1-%2-%3.pdf").arg(page).arg(sub).arg(station), unexpected);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected));
        QVERIFY2(text.contains(rtk::Squeeze(expect)), qPrintable(text));
        // The station caption has to be in the print for one station and absent for the whole
        // shift, so a filter caption left in by mistake fails as well.
        QCOMPARE(text.contains(rtk::Squeeze(QStringLiteral("صندوق S1"))), !station.isEmpty());
    }

    // Export needs the group's switch.
    void exportSwitch()
    {
        auto f = open(QStringLiteral("S1"), QStringLiteral("C1"), TFPosReps::PDeferred);
        // Kept puts the flags back when the function ends, also when a check fails and returns
        // early.
        qxtest::Kept<quint8> flags(GroupWorkFlags);
        GroupWorkFlags = 0;
        qxtest::DialogScript script;
        script.Accept();
        f->B_Print->menu()->actions().first()->trigger();
        QCOMPARE(script.Texts(), QStringList{kOperationRefusal});
        GroupWorkFlags = GW_CanExporteport;
        script.Clear();
        QString proposed;
        // The file dialog is turned down after its proposed name has been read, so the test writes
        // no export file.
        script.Do([&](QDialog& d) {
            proposed = d.findChild<QLineEdit*>() ? d.findChild<QLineEdit*>()->text() : QString();
            d.reject();
        });
        f->B_Print->menu()->actions().first()->trigger();
        QVERIFY2(proposed.contains(QStringLiteral(" گزارش  Excel استخراج به فايل").trimmed()), qPrintable(proposed));
    }

    // The dialog's checks in their order; each refusal saves nothing.
    void paymentChecks()
    {
        // Two days are prepared: 1403/02/22 with an open shift, and 1403/02/23 whose shift has
        // CloseAtDate set and so mustn't be offered.
        const int day = r->Shift(slot, QDate(2024, 5, 11));   // 1403/02/22
        w->year(QStringLiteral("UPDATE dbo.Pos_ShiftH SET CloseAtDate = '2024-05-12' WHERE PSh_ID = %1")
                    .arg(r->Shift(slot, QDate(2024, 5, 12))));
        const int before = number(QStringLiteral("SELECT count(*) FROM dbo.CashierPeymant"));
        qxtest::DialogScript script;
        QStringList seen;
        // The whole conversation is queued before F2 opens the dialog. This step drives the
        // dialog, and each refused save inside it opens a message that takes one of the eight
        // Accepts queued below. A check added to the dialog needs another Accept and another
        // expected text.
        script.Do([&](QDialog& d) {
            auto& g = dynamic_cast<TFPayCashier_NE&>(d);
            QCOMPARE(g.L_Side->text(), QStringLiteral("بستانکار"));
            g.E_Date->setText(QStringLiteral("1403/02/23"));   // its shift is closed
            QCOMPARE(g.MsShift.RecordCount(), 0);
            tapOn(g.B_Save);
            seen << g.focusWidget()->objectName();
            g.E_Date->setText(QStringLiteral("1403/02/22"));
            QCOMPARE(g.MsShift.RecordCount(), 1);
            // With the shift cleared, each save stops at the first field still missing, and
            // filling that field brings up the next message: shift, station, cashier, account,
            // amount, description. The sequence proves the order of the checks as well as their
            // texts.
            g.Cb_Shift->setCurrentIndex(-1);
            tapOn(g.B_Save);
            g.Cb_Shift->SetKeyValue(day);
            tapOn(g.B_Save);
            g.Cb_Cash->SetKeyValue(QStringLiteral("S1"));
            tapOn(g.B_Save);
            g.Cb_Cashier->SetKeyValue(QStringLiteral("C1"));
            tapOn(g.B_Save);
            g.Cb_Acc->SetKeyValue(kBox1);
            tapOn(g.B_Save);
            seen << g.focusWidget()->objectName();
            g.E_Price->SetValue(Currency(500000));
            g.E_Desc->clear();
            g.Cb_Kind->setFocus();
            tapOn(g.B_Save);
            // The cash is declared after the other checks have been met, so this last refusal can
            // come from the declaration alone; it sends the focus back to the date.
            r->Declare(day, 1000);
            g.E_Desc->setText(QStringLiteral("تنخواه"));
            tapOn(g.B_Save);
            seen << g.focusWidget()->objectName();
            g.reject();
        });
        script.Accept().Accept().Accept().Accept().Accept().Accept().Accept().Accept();
        TFPayCashier list;
        list.show();
        QApplication::setActiveWindow(&list);
        QApplication::setActiveWindow(&list);
        QTest::keyClick(list.Grid, Qt::Key_F2);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        // The first text belongs to the payment dialog itself, so mid(1) leaves the eight
        // messages.
        QCOMPARE(script.Texts().mid(1), (QStringList{kMsgNoOpenShiftOnDay, QStringLiteral("شیفت مورد نظر را انتخاب نمائید"),
                                                     QStringLiteral("صندوق مورد نظر را انتخاب نمائید"),
                                                     QStringLiteral("صندوقدار مورد نظر را انتخاب نمائید"),
                                                     QStringLiteral("حساب مورد نظر را انتخاب نمائید"),
                                                     QStringLiteral("مقدار وجه را تعیین نمائید"),
                                                     QStringLiteral("شرح وجه را وارد نمائید"), kMsgPayCashierShiftDeclared}));
        QCOMPARE(seen, (QStringList{QStringLiteral("E_Date"), QStringLiteral("E_Price"), QStringLiteral("E_Date")}));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.CashierPeymant")), before);
        // The declaration is taken back because payments() books on this same shift and would be
        // refused otherwise.
        w->year(QStringLiteral("DELETE FROM dbo.Pos_ShiftVajh WHERE PSh_HID = %1").arg(day));
    }

    // The dialog by the keyboard: the day's buttons reload the open shifts, Enter walks the
    // station, kind, account (opened), amount and description, the side caption follows
    // the kind.
    void paymentDialogKeys()
    {
        TFPayCashier_NE g;
        g.show();
        QApplication::setActiveWindow(&g);
        QVERIFY(QTest::qWaitForWindowActive(&g));
        // 1403/02/21 is 2024-05-10, the day of the main shift, so one open shift is found and
        // chosen without a click.
        g.E_Date->setText(QStringLiteral("1403/02/21"));
        QCOMPARE(g.MsShift.RecordCount(), 1);
        QCOMPARE(g.Cb_Shift->KeyValue().toInt(), shift);
        tapOn(g.B_NextDay);
        QCOMPARE(g.E_Date->Date(), QStringLiteral("1403/02/22"));
        tapOn(g.B_PrevDay);
        QCOMPARE(g.E_Date->Date(), QStringLiteral("1403/02/21"));
        QCOMPARE(g.MsShift.RecordCount(), 1);
        g.Cb_Cash->setFocus();
        QStringList walk;
        for (int i = 0; i < 3; ++i) {
            // Each key goes to whichever widget has the focus by then, so the loop follows the
            // dialog's own order. The plus sign records that the account list had dropped down; it
            // is closed at once, or the next Enter would go to the list and not to the field.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // The account's list drops down: its choice is closed as it stands.
            const bool dropped = g.Cb_Acc->view()->isVisible();
            if (dropped)
                g.Cb_Acc->hidePopup();
            walk << QApplication::focusWidget()->objectName() + (dropped ? QStringLiteral("+") : QString());
        }
        QCOMPARE(walk, (QStringList{QStringLiteral("Cb_Kind"), QStringLiteral("Cb_Acc+"), QStringLiteral("E_Price")}));
        g.Cb_Kind->setCurrentIndex(1);
        // The caption names the side of the cash account: credit for a payment, debit for a
        // receipt. The articles in payments() agree, with the box credited 500,000 by the first
        // and debited 200,000 by the second.
        QCOMPARE(g.L_Side->text(), QStringLiteral("بدهکار"));
        g.Cb_Kind->setCurrentIndex(0);
        QCOMPARE(g.L_Side->text(), QStringLiteral("بستانکار"));
        QTest::keyClick(g.E_Price, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g.E_Desc));
        QVERIFY(g.E_Desc->text().contains(QStringLiteral("1403/02/21")));
        g.reject();
    }

    // A payment "P" of 500,000 from a cash box, a receipt "D", one into a chosen voucher with
    // its printout; the server's -12 and -11; the deletes.
    void payments()
    {
        // The shift comes from paymentChecks(). The check for a positive id stops the test here
        // when that slot hasn't run.
        const int day = number(QStringLiteral("SELECT PSh_ID FROM dbo.Pos_ShiftH WHERE ShiftDate = '2024-05-11'"));
        QVERIFY(day > 0);
        // The date is set first because it reloads the open shifts, and the shift key can be
        // chosen only from that list. Enter on the amount comes last, as it proposes the
        // description from the kind, cashier and date already filled in.
        const auto fill = [&](TFPayCashier_NE& g, const QString& cashier, int kind, int amount) {
            g.E_Date->setText(QStringLiteral("1403/02/22"));
            g.Cb_Shift->SetKeyValue(day);
            g.Cb_Cash->SetKeyValue(QStringLiteral("S1"));
            g.Cb_Cashier->SetKeyValue(cashier);
            g.Cb_Kind->setCurrentIndex(kind);
            g.Cb_Acc->SetKeyValue(kBox1);
            g.E_Price->SetValue(Currency(amount));
            QApplication::setActiveWindow(&g);
            g.E_Price->setFocus();
            QTest::keyClick(g.E_Price, Qt::Key_Return);   // on to the description, which is proposed
        };
        TFPayCashier list;
        list.show();
        QApplication::setActiveWindow(&list);
        qxtest::DialogScript script;
        QString desc;
        script.Do([&](QDialog& d) {
            auto& g = dynamic_cast<TFPayCashier_NE&>(d);
            fill(g, QStringLiteral("C1"), 0, 500000);
            desc = g.E_Desc->text();
            look(g, QStringLiteral("pay-cashier-dialog"));
            // Enter on the description saves, so this first payment goes through by the keyboard
            // without a click on the save button.
            QTest::keyClick(g.E_Desc, Qt::Key_Return);
        });
        script.Accept();
        QApplication::setActiveWindow(&list);
        QTest::keyClick(list.Grid, Qt::Key_F2);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|') + script.Texts().join(u'|')));
        QCOMPARE(script.LastText(), QStringLiteral("ثبت وجه با موفقیت انجام شد."));
        QCOMPARE(desc, QStringLiteral(" پرداخت وجه دستی از  صندوق به صندوقدار  کريمي در تاريخ (1403/02/22)"));
        QCOMPARE(list.MsPay.RecordCount(), 1);
        const int id = list.MsPay.FieldByName(u"ChP_rId").AsInteger();
        QVERIFY(list.MsPay.FieldByName(u"Pay_NuSanad").AsInteger() > 0);
        QCOMPARE(list.MsPay.FieldByName(u"PayKindName").AsString(), QStringLiteral("پرداخت"));
        // Gives the articles as account:debit:credit, joined by commas. The joins also prove the
        // links: the articles must hang on the payment's own link number and lie in the voucher
        // whose number the payment carries. For the first payment the cashier is debited and the
        // cash box credited, 500,000 each.
        const auto articles = [&](int row) {
            return text(QStringLiteral("SELECT string_agg(s.Acc_Code || ':' || s.BEDEH::int || ':' || s.BESTAN::int, ',' ORDER BY s.Type) "
                                       "FROM dbo.CashierPeymant p JOIN dbo.LinkNumber l ON l.LinkId = p.IdLinkNumber "
                                       "JOIN dbo.Sanad s ON s.Act_Code = l.LinkId WHERE p.ChP_rId = %1 AND l.DocKind = 'CASHIER' "
                                       "AND s.Num = p.Pay_NuSanad").arg(row));
        };
        QCOMPARE(articles(id), QStringLiteral("10300001:500000:0,10100001:0:500000"));
        // One such row goes with each payment: 1 after the first, and 2 later on when one of three
        // has been deleted.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.DirectInSanad WHERE D_Kind = 'PV'")), 1);
        QCOMPARE(checks(), QString());

        // A receipt, printed (Ctrl+P).
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        // The templates are read from RepSource beside the test program. The path and both print
        // options are under Kept and come back when the function ends; the report's outputFile
        // isn't, so it is cleared by hand after each print.
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        qxtest::Kept<quint8> output(&TCompanyOptions::P_PrinterOutPut);
        qxtest::Kept<bool> options(&TCompanyOptions::P_ShowPrintOption);
        SetCompanyOption(&TCompanyOptions::P_PrinterOutPut, 0);
        SetCompanyOption(&TCompanyOptions::P_ShowPrintOption, false);
        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("pay.pdf"));
        FDM1->frxReport1.PrintSettings().outputFile = pdf;
        script.Clear();
        script.Do([&](QDialog& d) {
            auto& g = dynamic_cast<TFPayCashier_NE&>(d);
            fill(g, QStringLiteral("C1"), 1, 200000);
            desc = g.E_Desc->text();
            QTest::keyClick(&g, Qt::Key_P, Qt::ControlModifier);
        });
        script.Accept();
        QApplication::setActiveWindow(&list);
        QTest::keyClick(list.Grid, Qt::Key_F2);
        FDM1->frxReport1.PrintSettings().outputFile.clear();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(desc, QStringLiteral("دریافت وجه دستی از صندوقدار کريمي به  صندوق در تاريخ (1403/02/22)"));
        const QString printedText = rtk::Squeeze(rtk::PdfText(pdf));
        // The temporary folder goes away at the end of the test, so the PDF is copied to the test
        // output for a person to look at.
        QFile::copy(pdf, QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("pay-cashier.pdf")));
        QVERIFY2(printedText.contains(rtk::Squeeze(QStringLiteral("دریافت وجه از صندوقدار"))) &&
                     printedText.contains(QStringLiteral("200,000")) && printedText.contains(rtk::Squeeze(QStringLiteral("کريمي"))),
                 qPrintable(printedText));
        const int receipt = number(QStringLiteral("SELECT max(ChP_rId) FROM dbo.CashierPeymant"));
        QCOMPARE(articles(receipt), QStringLiteral("10100001:200000:0,10300001:0:200000"));

        // Into a chosen voucher (Shift+S): the picker first; its Cancel saves nothing.
        const int voucher = number(QStringLiteral("SELECT h.M_Num FROM dbo.HeadS h JOIN dbo.CashierPeymant p ON p.Pay_NuSanad = h.A_Num "
                                                  "WHERE p.ChP_rId = %1").arg(id));
        // This option is switched on before the third payment, which must still land in the
        // voucher picked by hand, the one that holds the first payment.
        w->year(QStringLiteral("UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true"));
        script.Clear();
        script.Do([&](QDialog& d) {
            auto& g = dynamic_cast<TFPayCashier_NE&>(d);
            // The save is triggered twice: the first picker is cancelled, the second gets the
            // voucher number. The answers below are queued in that same order. The total of three
            // payments afterwards shows that the cancelled try saved nothing.
            fill(g, QStringLiteral("C1"), 0, 30000);
            g.A_SaveInto->trigger();   // cancelled
            g.A_SaveInto->trigger();
        });
        script.Answer(mrCancel);
        script.Do([&](QDialog& d) {
            auto& s = dynamic_cast<TFShareForm&>(d);
            QCOMPARE(s.windowTitle(), QStringLiteral("انتخاب شماره سند"));
            s.CxNuSanad->setText(QString::number(voucher));
            s.B_GetSanadOkClick();
        });
        script.Answer(mrYes).Accept();
        FDM1->frxReport1.PrintSettings().outputFile = pdf;
        QApplication::setActiveWindow(&list);
        QTest::keyClick(list.Grid, Qt::Key_F2);
        FDM1->frxReport1.PrintSettings().outputFile.clear();
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.CashierPeymant")), 3);
        QCOMPARE(number(QStringLiteral("SELECT h.M_Num FROM dbo.HeadS h JOIN dbo.CashierPeymant p ON p.Pay_NuSanad = h.A_Num "
                                       "WHERE p.ChP_rId = (SELECT max(ChP_rId) FROM dbo.CashierPeymant)")),
                 voucher);
        QCOMPARE(checks(), QString());

        // The other side must be a cash account under the cash-box heading: not the heading,
        // not another account (-10); a zero amount, a kind other than "P"/"D" likewise.
        for (const QString& bad : {QStringLiteral("'P', 'x', 100, '1010'"), QStringLiteral("'P', 'x', 100, '10300001'"),
                                   QStringLiteral("'P', 'x', 0, '10100001'"), QStringLiteral("'X', 'x', 100, '10100001'")})
            QCOMPARE(number(QStringLiteral("SELECT dbo.Sabte_CashierPayment(%1, 'S1', 'C1', %2, 0)").arg(day).arg(bad)), -10);
        // The four refused calls, among them the heading 1010 and the cashier's account 10300001,
        // must leave the three payments as they were.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.CashierPeymant")), 3);
        // The server's refusals: the closing issued (-12), the cashier's account gone (-11).
        const auto refused = [&](const QString& cashier, const QString& message) {
            // A refused save leaves the dialog open, so the step closes it with reject(); without
            // that F2 would not return. The rows are counted before and after, as the message
            // alone doesn't show that nothing was written.
            script.Clear();
            script.Do([&](QDialog& d) {
                auto& g = dynamic_cast<TFPayCashier_NE&>(d);
                fill(g, cashier, 0, 1000);
                tapOn(g.B_Save);
                g.reject();
            });
            script.Accept();
            const int rows = number(QStringLiteral("SELECT count(*) FROM dbo.CashierPeymant"));
            QApplication::setActiveWindow(&list);
        QTest::keyClick(list.Grid, Qt::Key_F2);
            QCOMPARE(script.Texts().mid(1), QStringList{message});
            QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.CashierPeymant")), rows);
        };
        // The cashier's links to the account are removed before the account itself. C1 keeps its
        // account, so the closing is the one reason left for the refusal that follows.
        w->year(QStringLiteral("DELETE FROM dbo.Cashier_Acc WHERE Chr_Code = 'C2'; UPDATE dbo.Cashier SET Chr_AccCode = NULL "
                               "WHERE Chr_Code = 'C2'; DELETE FROM dbo.Accounting_Code WHERE Acc_Code = '%1'")
                    .arg(qxtest::RetailWorld::kCashierAccount2));
        refused(QStringLiteral("C2"), QStringLiteral("کد حسابداری صندوقدار صحیح نمی باشد."));
        r->Close(day);
        refused(QStringLiteral("C1"), QStringLiteral("برای شیفت مورد نظر اختتامیه صادر شده است."));

        // Delete: done, the articles gone; refused with a final voucher; a row deleted meanwhile.
        list.RefreshList();
        // F3 acts on the list's current row, so the row is located first. The shift is closed by
        // now, which stops new payments but not this delete.
        QVERIFY(list.MsPay.Locate(u"ChP_rId", receipt));
        script.Clear();
        script.Answer(mrYes).Accept();
        QApplication::setActiveWindow(&list);
        QTest::keyClick(list.Grid, Qt::Key_F3);
        QCOMPARE(script.LastText(), QStringLiteral("حذف انتقال وجه با موفقیت انجام شد."));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.CashierPeymant WHERE ChP_rId = %1").arg(receipt)), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Sanad WHERE Acc_Code = '%1' AND BEDEH = 200000").arg(kBox1)), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.DirectInSanad WHERE D_Kind = 'PV'")), 2);
        QCOMPARE(checks(), QString());
        // The first payment lies in this voucher, so marking the voucher final blocks its delete.
        // The mark is taken off again so that the next case fails for its own reason.
        w->year(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num = %1").arg(voucher));
        QVERIFY(list.MsPay.Locate(u"ChP_rId", id));
        script.Clear();
        script.Answer(mrYes).Accept();
        QApplication::setActiveWindow(&list);
        QTest::keyClick(list.Grid, Qt::Key_F3);
        QCOMPARE(script.LastText(), QStringLiteral("سند حاوی ثبت این انتقال وجه قطعی شده است. امکان حذف وجود ندارد"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.CashierPeymant WHERE ChP_rId = %1").arg(id)), 1);
        w->year(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE M_Num = %1").arg(voucher));
        script.Clear();
        script.Do([&](QDialog& d) {
            // The row is deleted by SQL while the question is on the screen, and only then is it
            // answered with yes. The dialog's delete thus meets a row that is gone and has to
            // report it without harm to the books.
            w->year(QStringLiteral("SELECT dbo.Del_CashierPayment(%1)").arg(id));
            static_cast<QDialog&>(d).done(mrYes);
        });
        script.Accept();
        QApplication::setActiveWindow(&list);
        QTest::keyClick(list.Grid, Qt::Key_F3);
        QCOMPARE(script.LastText(), QStringLiteral("شماره ی مورد نظر صحیح نمی باشد"));
        QCOMPARE(checks(), QString());
        // The kind filter and the days.
        list.RefreshList();
        // One payment is left, the one saved into the chosen voucher. It is of the paying kind, so
        // the receipts show 0 rows and the payments 1.
        tapOn(list.Rg_Kind->Button(2));
        QCOMPARE(list.MsPay.RecordCount(), 0);
        tapOn(list.Rg_Kind->Button(1));
        QCOMPARE(list.MsPay.RecordCount(), 1);
        tapOn(list.Rg_Kind->Button(0));
        // A range in 1390 holds no payment, so the filter gives 0 rows, and taking it off brings
        // the one row back.
        list.E_AzDate->setText(QStringLiteral("1390/01/01"));
        list.E_TaDate->setText(QStringLiteral("1390/01/02"));
        tapOn(list.B_Filter);
        QCOMPARE(list.MsPay.RecordCount(), 0);
        tapOn(list.B_NoFilter);
        QCOMPARE(list.MsPay.RecordCount(), 1);
        look(list, QStringLiteral("pay-cashier-list"));
    }
};

QX_TEST_CLASS(TstShiftViews)
#include "tst_shift_views.moc"
