// The goods kardex window on a small ledger: the warehouse and goods choice by keys, the
// rows with their balances rounded per row, the totals, the three checks of a computation,
// a changed date marking the report stale (a print then computes first), the empty
// period's print message, the openers' steps (a preset warehouse report row, the price
// list's default goods item), the drill-down to a row's warehouse document and the grid's
// layout kept.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UInvoiceView.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UScreenSteps.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/URepKardexKala.h"
#include "reports/inventory/UTreeListOfKala.h"
#include "shell/UActionDispatch.h"
#include "warehouse/documents/UEditGhabzAnbar.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "reports/tests/KardexFixture.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// Flattens the report's rows to text so that one QCOMPARE covers them all. Each row becomes "in
// minus out|balance|NuFO": a sale of 8 that leaves 22 under number 12 reads "-8.0000|22.000|12".
// The quantity keeps four decimals and the balance three, so a movement of 0.0004 stays visible
// even where its balance shows 0.000.
QStringList rowsOf(TFRepKardexKala& f)
{
    QStringList out;
    // Positions are looked up by field name, so the expected strings don't depend on the column
    // order of the result.
    const int v = f.Result.FieldByName(u"Vorodi").Index(), k = f.Result.FieldByName(u"Khoroji").Index(),
              m = f.Result.FieldByName(u"Mandeh").Index(), n = f.Result.FieldByName(u"NuFO").Index();
    // The loop goes through the view accessors, so the rows come in the order and selection that
    // the result's view gives.
    for (int i = 0; i < f.Result.ViewRowCount(); ++i)
        out << QString::number(f.Result.ViewValue(i, v).toDouble() - f.Result.ViewValue(i, k).toDouble(), 'f', 4) + u'|'
                   + QString::number(f.Result.ViewValue(i, m).toDouble(), 'f', 3) + u'|' + f.Result.ViewValue(i, n).toString();
    return out;
}

// Joins the four total boxes as brought forward/in/out/closing. It takes the text of the boxes,
// not numbers, so their three-decimal format is tested too. The parts must agree: first plus
// second minus third gives the fourth, as in 10 + 20 - 8 = 22.
QString totalsOf(TFRepKardexKala& f)
{
    return f.E_MandeAzGhabl_K->text() + u'/' + f.EdInput->text() + u'/' + f.EdOutPut->text() + u'/' + f.EdMandeh->text();
}


} // namespace

// The tests share one company, filled once in initTestCase, and none of them adds or changes a
// stock movement, so the expected quantities hold for each. Every test builds its own window and
// its own dialog script. A new movement of K1 or K2 in the seed would shift the balances expected
// in several tests.
class TstKardex : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

private slots:
    void initTestCase()
    {
        // The company comes first because the seed script below runs through its connection.
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("kardex"));
        RegisterInventoryReportScreens();
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        // With this option left empty and the day count at 90, the default period starts 90 days
        // before today. The clock is fixed further down at 1403/03/31, which gives the start noted
        // on the next line.
        SetCompanyOption(&TCompanyOptions::RepInventory_BdateKind, {});
        SetCompanyOption(&TCompanyOptions::RepInventory_DayAgo, 90);   // from 1403/01/03
        // pg_temp.move writes a document header and one movement that points to it, in a single
        // statement. The header number is max + 1, starting at 1 on an empty table, and dir
        // decides its type: 0 for goods in, 1 for goods out. An empty dk and a zero dn are stored
        // as null. The function is temporary, so it exists only in the database session that
        // created it; the calls have to run on that same connection. K1 in 101 ends at 10 + 20 - 8
        // = 22, K1 in 102 at -1, K2 in 101 at 0.0012.
        w->co().ExecSQL(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی'), ('102', 'فروشگاه');
            INSERT INTO dbo.KalaId (K_Code, K_Name1) VALUES ('K1', 'پیچ سر تخت'), ('K2', 'مهره ریز');
            INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT a, k FROM unnest(ARRAY['101', '102']) a, unnest(ARRAY['K1', 'K2']) k;
            CREATE FUNCTION pg_temp.move(k text, a text, dir integer, q numeric, d timestamp, kind text, o integer, dk text, dn integer)
            RETURNS bigint LANGUAGE sql AS $$
                WITH h AS (INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Note)
                           SELECT coalesce(max(NuGhabz), 0) + 1, CASE WHEN dir = 1 THEN 0 ELSE 1 END, 8, d, dbo.pdate(d), 'سند ' || kind
                           FROM dbo.H_Ghabz RETURNING Id_Ghabz)
                INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Move_Kind, Ord0,
                                            Doc_Kind, Doc_No, Ctrl)
                SELECT h.Id_Ghabz, nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid')), k, a, dir, q, d, 'U', kind, o,
                       nullif(dk, ''), nullif(dn, 0), false
                FROM h RETURNING Move_ID $$;
            SELECT pg_temp.move('K1', '101', 1, 10, '2024-03-20', 'BYM', 0, '', 0);
            SELECT pg_temp.move('K1', '101', 1, 20, '2024-04-05', 'KH', 1, 'KH', 7);
            SELECT pg_temp.move('K1', '101', -1, 8, '2024-05-10', 'FO', 1, 'FO', 12);
            SELECT pg_temp.move('K1', '102', -1, 1, '2024-05-11', 'FO', 1, 'FO', 13);
            SELECT pg_temp.move('K2', '101', 1, 0.0004, '2024-05-01', 'KH', 1, 'KH', 9);
            SELECT pg_temp.move('K2', '101', 1, 0.0004, '2024-05-02', 'KH', 1, 'KH', 9);
            SELECT pg_temp.move('K2', '101', 1, 0.0004, '2024-05-03', 'KH', 1, 'KH', 9);)"));
        // The expected periods are written out as dates, so today must not move. A running clock
        // would shift both the default start and the default end.
        sys::Clock::SetFixed(QDateTime(QDate(2024, 6, 20), QTime(10, 0)));   // 1403/03/31
    }
    void cleanupTestCase()
    {
        // The fixed time is set through static functions and so outlives this class unless it is
        // put back.
        sys::Clock::SetReal();
        w.reset();
    }

    // The main window's opening: F3 the warehouse, then the goods item; computed at once,
    // the period from the inventory default to today.
    void chooseByKeys()
    {
        // The answers are queued before the step that opens a dialog, since a modal dialog holds
        // the test's own code until it is closed.
        qxtest::DialogScript script;
        TFRepKardexKala f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        script.Do(KardexTreePick(QStringLiteral("101"), QStringLiteral("K1")));
        ApplyScreenStep(&f, steps::Call("Select_Anbar"));
        // One dialog served both choices: the warehouse and the goods item were picked in it
        // without a second one opening.
        QCOMPARE(script.ShownDialogs().size(), 1);
        QCOMPARE(f.L_CODE_ANBAR_K->text() + u'/' + f.L_NAME_ANBAR_K->text() + u'/' + f.L_CODE_KALA_K->text() + u'/'
                     + f.L_NAME_KALA_K->text(),
                 QStringLiteral("101/مرکزی/K1/پیچ سر تخت"));
        QCOMPARE(f.AzEdit_K->text() + u'-' + f.TaEdit_K->text(), QStringLiteral("1403/01/03-1403/03/31"));
        // The 10 of 2024-03-20 lie before the period and come in as the balance brought forward,
        // so the first row already shows 10 + 20 = 30 and the second 30 - 8 = 22. The sale of 1
        // from warehouse 102 must not appear.
        QCOMPARE(rowsOf(f), (QStringList{"20.0000|30.000|0", "-8.0000|22.000|12"}));
        QCOMPARE(totalsOf(f), QStringLiteral("10.000/20.000/8.000/22.000"));
        // TEST_MOD is the stale mark: true once a date has been changed by typing, false again
        // after a computation.
        QVERIFY(!f.TEST_MOD);
        qxtest::SaveScreenshot(f, QStringLiteral("kardex_goods"));
        QCOMPARE(kardexMessages(script), QStringList());

        // F2 goes to the goods of the shown warehouse.
        script.Do(KardexTreePick(QString(), QStringLiteral("K2")));
        QTest::keyClick(&f, Qt::Key_F2);
        // Three rows of 0.0004 after nothing: each balance rounded, none added up rounded.
        QCOMPARE(rowsOf(f), (QStringList{"0.0004|0.000|0", "0.0004|0.001|0", "0.0004|0.001|0"}));
        // The exact balances are 0.0004, 0.0008 and 0.0012, shown as 0.000, 0.001 and 0.001.
        // Adding up rounded balances would stay at 0.000 for ever, as each step would lose its
        // 0.0004. The total in is likewise the rounded 0.0012.
        QCOMPARE(totalsOf(f), QStringLiteral("0.000/0.001/0.000/0.001"));
    }

    // The checks in order; a change of either date marks the report stale and a print
    // then computes the period shown in the boxes; a period without movements.
    void checksAndStale()
    {
        qxtest::DialogScript script;
        TFRepKardexKala f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        // Two answers for one click, in the order the dialogs come: the message that no warehouse
        // is chosen, then the choice dialog, which is left without picking anything.
        script.Answer(mrOk).Do(KardexTreePick(QString(), QString()));
        QTest::mouseClick(f.B_PISH_K, Qt::LeftButton);
        QCOMPARE(kardexMessages(script), QStringList{kMsgKardexNoWarehouse});
        QCOMPARE(script.ShownDialogs().size(), 2);
        // Leaving the choice dialog without a pick must not fill in a warehouse.
        QVERIFY(f.L_CODE_ANBAR_K->text().isEmpty());

        // Warehouse and goods are now given, so those checks pass and only the date can stop the
        // computation. Just one date is wrong at a time, first month 13 in the from-date and later
        // day 40 in the to-date, so the message tells which check fired.
        for (const auto& s : {steps::Field("L_CODE_ANBAR_K", QStringLiteral("101")), steps::Field("L_NAME_ANBAR_K", QStringLiteral("مرکزی")),
                              steps::Field("L_CODE_KALA_K", QStringLiteral("K1")), steps::Field("AzEdit_K", QStringLiteral("1403/13/01")),
                              steps::Field("TaEdit_K", QStringLiteral("1403/03/31"))})
            ApplyScreenStep(&f, s);
        // Drops what the script recorded for the missing warehouse before the date checks begin.
        script.Clear();
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(script.LastText(), kMsgKardexBadFrom);
        ApplyScreenStep(&f, steps::Field("AzEdit_K", QStringLiteral("1403/01/01")));
        ApplyScreenStep(&f, steps::Field("TaEdit_K", QStringLiteral("1403/02/40")));
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(script.LastText(), kMsgKardexBadTo);

        // 1403/01/01 .. 1403/02/01 (2024-04-20): the purchase only.
        ApplyScreenStep(&f, steps::Field("TaEdit_K", QStringLiteral("1403/02/01")));
        // The opening 10 are dated 2024-03-20, the first day of this period, yet they are not a
        // row: they are part of the balance brought forward, which is why the purchase of 20 shows
        // 30. The sale of 2024-05-10 falls after the end.
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(rowsOf(f), QStringList{"20.0000|30.000|0"});
        // Only the to-date changed, by typing: stale; the print computes first.
        f.TaEdit_K->setFocus();
        // The typed keys must replace the old date. Without the selection they would be mixed into
        // the text already in the box.
        f.TaEdit_K->selectAll();
        QTest::keyClicks(f.TaEdit_K, QStringLiteral("1403/03/31"));
        // Checked before the print, because the print computes and clears the mark; afterwards
        // nothing would show that typing had set it.
        QVERIFY(f.TEST_MOD);
        script.Clear();
        // Cancel is queued for the dialog the print brings up. This test looks only at what the
        // print did to the rows.
        script.Answer(mrCancel);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(!f.TEST_MOD);
        // The sale of 8 on 2024-05-10 is in the result now, so the rows were computed again up to
        // the typed end date and not taken from the earlier run.
        QCOMPARE(rowsOf(f), (QStringList{"20.0000|30.000|0", "-8.0000|22.000|12"}));

        // No movements: no rows, the balance brought forward is the closing one, nothing to print.
        ApplyScreenStep(&f, steps::Field("AzEdit_K", QStringLiteral("1403/03/20")));
        // The period starts at 1403/03/20 (2024-06-09), after the last K1 movement, so everything
        // before it gathers in the 22 brought forward.
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(rowsOf(f), QStringList());
        QCOMPARE(totalsOf(f), QStringLiteral("22.000/0.000/0.000/22.000"));
        // Texts() is compared as a whole list, so the script is emptied first. The comparison then
        // also shows that the print gave this one message and no other.
        script.Clear();
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgKardexNothingToPrint});
    }

    // The openers' steps: a stock report's row (labels, three months back, computed) and
    // the price list's default goods item, picked at once in the chosen warehouse.
    void openers()
    {
        // One script serves both windows below, so the check at the end covers the messages of
        // both.
        qxtest::DialogScript script;
        {
            // This window is never shown: the steps have to work on a form that is only
            // constructed. The call stands last because it computes from the fields set before it.
            TFRepKardexKala f;
            for (const auto& s : {steps::Field("AzEdit_K", QStringLiteral("1403/01/01")), steps::Field("TaEdit_K", QStringLiteral("1403/03/31")),
                                  steps::Field("L_CODE_ANBAR_K", QStringLiteral("102")), steps::Field("L_NAME_ANBAR_K", QStringLiteral("فروشگاه")),
                                  steps::Field("L_CODE_KALA_K", QStringLiteral("K1")), steps::Field("L_NAME_KALA_K", QStringLiteral("پیچ سر تخت")),
                                  steps::Field("L_Anbar_Part", QStringLiteral("راهرو ۳")), steps::Call("B_PISH_KClick")})
                ApplyScreenStep(&f, s);
            // Warehouse 102 has only the sale of 1 and nothing before it, so the balance goes
            // below zero and is shown that way. The 22 of warehouse 101 must not leak in.
            QCOMPARE(rowsOf(f), QStringList{"-1.0000|-1.000|13"});
            QCOMPARE(f.L_Anbar_Part->text(), QStringLiteral("راهرو ۳"));
        }
        {
            TFRepKardexKala f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            // The default item has to be set before Select_Anbar, which uses it. The dialog script
            // then picks a warehouse only, and the goods code must come from this field.
            ApplyScreenStep(&f, steps::Field("DefKalaCode", QStringLiteral("K1")));
            script.Do(KardexTreePick(QStringLiteral("101"), QString()));
            ApplyScreenStep(&f, steps::Call("Select_Anbar"));
            QCOMPARE(f.L_CODE_KALA_K->text(), QStringLiteral("K1"));
            QCOMPARE(f.Result.RecordCount(), 2);
            // The default is used once and emptied, so a later choice of warehouse isn't tied to
            // the same item again.
            QVERIFY(f.DefKalaCode.isEmpty());
        }
        QCOMPARE(kardexMessages(script), QStringList());
    }

    // A row's warehouse document by the focused column, an open viewer replaced; an invoice
    // column its invoice in the edit form (a stand-in here, shown the number); without the
    // view right the refusal.
    void drillDown()
    {
        RegisterGhabzEditScreens();
        RegisterForm(QStringLiteral("TFEditBill"), [](QWidget* o) -> QWidget* { return new KardexInvoiceStandIn(o); });
        qxtest::KeptSession kept;
        // The decltype names the type of the access field without spelling it out. The reference
        // has to be stripped, since a static member such as All() can't be reached through a
        // reference type.
        UserAccess.F_ResidAnbar = std::remove_reference_t<decltype(UserAccess.F_ResidAnbar)>::All();
        UserAccess.F_HavalehAnbar = std::remove_reference_t<decltype(UserAccess.F_HavalehAnbar)>::All();
        UserAccess.F_KH_Access = std::remove_reference_t<decltype(UserAccess.F_KH_Access)>::All();
        // The posting accounts the invoices' check asks for.
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.AutoCode SET Acc_KH = '10010002', Acc_FO = '10010002', Acc_BKH = '10010002', "
                                       "Acc_BFO = '10010002', Acc_Mojodi_begin_year = '10010002', Acc_FO_Takhfif = '10010002', "
                                       "Acc_KH_Tkhafif = '10010002', Acc_KH_Hazine = '10010002'"));
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher opener(&area, &area);
        TFRepKardexKala f;
        // The window holds a plain pointer to a local dispatcher. The area and the dispatcher are
        // declared before the window, so they are destroyed after it and the pointer stays valid
        // for as long as the window lives.
        f.View->Dispatcher = &opener;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        for (const auto& s : {steps::Field("AzEdit_K", QStringLiteral("1403/01/01")), steps::Field("TaEdit_K", QStringLiteral("1403/03/31")),
                              steps::Field("L_CODE_ANBAR_K", QStringLiteral("101")), steps::Field("L_CODE_KALA_K", QStringLiteral("K1")),
                              steps::Call("B_PISH_KClick")})
            ApplyScreenStep(&f, s);
        QCOMPARE(f.Result.RecordCount(), 2);
        // Makes the cell current and returns its centre in viewport coordinates. Both effects are
        // used: the mouse helper needs the point, the keypad test only the current cell.
        auto cell = [&](int row, const QString& field) {
            const int col = f.cxGrid1->ModelColumn(field);
            const QModelIndex i = f.cxGrid1->model()->index(row, col);
            f.cxGrid1->setCurrentIndex(i);
            return f.cxGrid1->visualRect(i).center();
        };
        // The click before the double click follows what a user's mouse does. The events go to the
        // viewport because the point is in its coordinates, not in those of the grid.
        auto dclick = [&](int row, const QString& field) {
            const QPoint at = cell(row, field);
            QTest::mouseClick(f.cxGrid1->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(f.cxGrid1->viewport(), Qt::LeftButton, {}, at);
        };
        // The document number was generated as max + 1 by the seed, so it is read from the row
        // instead of being written out as a constant.
        const int receipt = f.Result.ViewValue(0, f.Result.FieldByName(u"NuGhabz").Index()).toInt();
        dclick(0, QStringLiteral("NuKH"));
        QCOMPARE(area.subWindowList().size(), 1);
        auto* bill = dynamic_cast<KardexInvoiceStandIn*>(area.subWindowList().first()->widget());
        QVERIFY(bill);
        // 7 is the document number seeded with the purchase, so the row's own invoice was opened.
        QCOMPARE(bill->shown, 7);
        area.closeAllSubWindows();
        // Closed sub-windows may leave the area only once events are processed, so this waits
        // until the list is empty. An invoice still listed would spoil the count of one window for
        // the next double click.
        QTRY_COMPARE(area.subWindowList().size(), 0);
        dclick(0, QStringLiteral("NuGhabz"));
        QCOMPARE(area.subWindowList().size(), 1);
        auto* v = area.findChild<TFEditGhabzAnbar*>();
        QVERIFY(v);
        QCOMPARE(v->FID, receipt);
        // The sale's dispatch note by the keypad's plus: the viewer is replaced.
        cell(1, QStringLiteral("Note"));
        // The current cell is in the Note column, which names no invoice, so the key leads to the
        // row's warehouse document. The count stays at one because the receipt's viewer gives way
        // to the new one.
        QTest::keyClick(f.cxGrid1, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(area.subWindowList().size(), 1);
        // Row 1 is goods going out, so this is the right that governs it. With the right taken
        // away, the same key on the same cell must end in the refusal.
        UserAccess.F_HavalehAnbar = {};
        script.Answer(mrClose);
        QTest::keyClick(f.cxGrid1, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
    }

    // Ctrl+P prints the shown kardex on its template: the goods, the warehouse, the period,
    // the balance brought forward and the rows. The other kardex templates prepare with the
    // parameters their windows set (a warehouse or every one, a model, a batch, a serial).
    void printed()
    {
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        // This is the shared report object of the data module. The window prints through it, which
        // lets the test read the prepared pages from here.
        report::Report& r = FDM1->frxReport1;
        const bool modal = r.PreviewSettings().modal;
        // A modal preview makes the key press below return only after the dialog is closed, so the
        // texts are complete when they are checked. The former value is put back after the print.
        r.PreviewSettings().modal = true;
        // Loaded once ahead of the print, so that a missing or unreadable template fails here with
        // the report's own error.
        QVERIFY2(r.LoadFromFolder(AppPaths().ReportPath, QStringLiteral("RepKardex_Kala.fr3")), qPrintable(r.LastError()));
        qxtest::DialogScript script;
        TFRepKardexKala f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        for (const auto& s : {steps::Field("AzEdit_K", QStringLiteral("1403/01/01")), steps::Field("TaEdit_K", QStringLiteral("1403/03/31")),
                              steps::Field("L_CODE_ANBAR_K", QStringLiteral("101")), steps::Field("L_NAME_ANBAR_K", QStringLiteral("مرکزی")),
                              steps::Field("L_CODE_KALA_K", QStringLiteral("K1")), steps::Field("L_NAME_KALA_K", QStringLiteral("پیچ سر تخت")),
                              steps::Call("B_PISH_KClick")})
            ApplyScreenStep(&f, s);
        QStringList texts;
        // Runs while the preview is open: it collects the text of every item on every prepared
        // page, then closes the dialog so that the print can return.
        script.Do([&](QDialog& d) {
            for (const report::PreparedPage& p : r.Prepared().pages)
                for (const report::PreparedItem& i : p.items)
                    texts << i.text;
            d.done(mrCancel);
        });
        // A widget gets the keyboard focus only in an active window, so the window is activated
        // before the grid is focused.
        QApplication::setActiveWindow(&f);
        f.cxGrid1->setFocus();
        QTest::keyClick(f.cxGrid1, Qt::Key_P, Qt::ControlModifier);
        r.PreviewSettings().modal = modal;
        const QString joined = texts.join(u'|');
        for (const QString& t : {QStringLiteral("پیچ سر تخت"), QStringLiteral("مرکزی"), QStringLiteral("1403/01/01"),
                                 QStringLiteral("1403/03/31"), QStringLiteral("سند ")})
            QVERIFY2(joined.contains(t), qPrintable(t + QStringLiteral(" # ") + joined + QStringLiteral(" # ") + script.Texts().join(u'#')));
        // Each seeded document's note begins with this word, so counting it counts the printed
        // rows. K1 has three movements in warehouse 101 but the count must be 2, as the opening
        // one is printed as a balance and not as a row.
        QCOMPARE(joined.count(QStringLiteral("سند ")), f.Result.RecordCount());

        const QDate from(2024, 3, 20), to(2024, 6, 20);
        // Each entry is a template, its data set and the parameters to fill. The model template
        // comes twice, once for the whole item and once with a model and colour code, and some
        // dates are given as the text "Default" instead of a date.
        const struct {
            const char* file;
            const char* dataSet;
            QList<std::pair<QString, QVariant>> params;
        } templates[] = {
            {"RepKardex_Kala.fr3", "Kardex", {{"KCode", "K1"}, {"AzDate", from}, {"TaDate", to}}},
            {"RepKardexRiali_Kala.fr3", "Kardex", {{"ACode", "101"}, {"KCode", "K1"}, {"AzDate", from}, {"TaDate", to}}},
            {"RepKardex_ModelColor.fr3", "KardexModel", {{"ACode", "101"}, {"KCode", "K1"}, {"AzDate", from}, {"taDate", to}}},
            {"RepKardex_ModelColor.fr3", "KardexModel", {{"ACode", "101"}, {"KCode", "K1"}, {"MCode", "1"}, {"CCode", "2"}, {"AzDate", from}, {"taDate", to}}},
            {"RepKardex_Kala_Exp.fr3", "EXPKardex", {{"ACode", "101"}, {"KCode", "K1"}, {"Exp_Date", "B1"}, {"AzDate", "Default"}, {"taDate", to}}},
            {"RepKardex_Serial.fr3", "SKardex", {{"ACode", "101"}, {"KCode", "K1"}, {"SerialNu", "S1"}, {"AzDate", from}, {"taDate", "Default"}}},
        };
        for (const auto& t : templates) {
            QVERIFY2(r.LoadFromFolder(AppPaths().ReportPath, QString::fromLatin1(t.file)), qPrintable(r.LastError()));
            // Check() returns a list of problems; any entry fails the test and is printed with the
            // file name.
            QVERIFY2(r.Check().isEmpty(), qPrintable(QString::fromLatin1(t.file) + QStringLiteral(": ") + r.Check().join(u'|')));
            for (const auto& [n, v] : t.params) {
                // Find gives null for a parameter the data set doesn't have, so a renamed
                // parameter fails here by name before it is used. After that only the success of
                // Prepare is tested, not what the pages contain.
                db::Param* x = r.Params(QString::fromLatin1(t.dataSet)).Find(n);
                QVERIFY2(x, qPrintable(QString::fromLatin1(t.file) + QStringLiteral(": ") + n));
                x->SetValue(v);
            }
            QVERIFY2(r.Prepare(), qPrintable(QString::fromLatin1(t.file) + QStringLiteral(": ") + r.LastError()));
        }
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The layout of the grid comes back in a new window.
    void layoutKept()
    {
        {
            // The inner block destroys the first window before the second is built, so the hidden
            // column can only come back through the saved layout.
            TFRepKardexKala f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            f.cxGrid1->SetColumnVisible(QStringLiteral("NuGhabz"), false);
            f.cxGrid1->SaveLayout();
        }
        TFRepKardexKala g;
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QVERIFY(!g.cxGrid1->IsColumnShown(QStringLiteral("NuGhabz")));
        // Put the column back: a later run on the same settings folder double-clicks it.
        g.cxGrid1->SetColumnVisible(QStringLiteral("NuGhabz"), true);
        QVERIFY(g.cxGrid1->SaveLayout());
    }
};

// The class has Q_OBJECT in a .cpp file, so its generated .moc code is included at the end, where
// the class is already defined.
QX_TEST_CLASS(TstKardex)
#include "tst_kardex.moc"
