// The model/colour kardex, the expiry kardex and the various goods reports window with its
// kardex views in all warehouses, on one small ledger, driven by keys, clicks and the real
// goods tree picker: the depth a pick decides, the sums of the depths, F2 by the active
// page's warehouse, staleness and print, the batch picker's refusal, the window's menu,
// pages, exports, layouts and chart item, and the all-warehouse kardexes as a user who
// sees some warehouses.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UInvoiceView.h"
#include "core/UMessages.h"
#include "core/UScreenSteps.h"
#include "core/USession.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/URepKala.h"
#include "reports/inventory/URepKardexKala.h"
#include "reports/inventory/URepKardexKala_Exp.h"
#include "reports/inventory/URepKardex_ModelColor.h"
#include "reports/inventory/URep_KalaVarous.h"
#include "reports/inventory/UTreeListOfKala.h"
#include "shell/UActionDispatch.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"
#include "reports/tests/KardexFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Each row as "quantity|balance|receipt number".
QStringList rowsOf(const TKardexView& v)
{
    QStringList out;
    const db::MemTable& t = v.Result;
    if (!t.Active())
        return out;
    const int in = t.FieldByName(u"Vorodi").Index(), o = t.FieldByName(u"Khoroji").Index(), m = t.FieldByName(u"Mandeh").Index();
    for (int i = 0; i < t.ViewRowCount(); ++i)
        out << QString::number(t.ViewValue(i, in).toDouble() - t.ViewValue(i, o).toDouble(), 'f', 4) + u'|'
                   + QString::number(t.ViewValue(i, m).toDouble(), 'f', 3);
    return out;
}

QString totalsOf(const TKardexView& v, const QLineEdit* opening)
{
    return opening->text() + u'/' + v.EdInput->text() + u'/' + v.EdOutPut->text() + u'/' + v.EdMandeh->text();
}

// The quantity of each row by its ledger document (the receipt or dispatch number).
QMap<int, double> byDocument(const TKardexView& v)
{
    QMap<int, double> out;
    const db::MemTable& t = v.Result;
    const int in = t.FieldByName(u"Vorodi").Index(), o = t.FieldByName(u"Khoroji").Index(), g = t.FieldByName(u"NuGhabz").Index();
    for (int i = 0; i < t.ViewRowCount(); ++i)
        out[t.ViewValue(i, g).toInt()] += t.ViewValue(i, in).toDouble() - t.ViewValue(i, o).toDouble();
    return out;
}

// The picker's answer as a person gives it: warehouse `a` with Enter when it opens on its
// warehouse page, then the node of the goods item `k` (with model `m` and colour `c`, or
// batch `batch`) with Enter, or "انتخاب" when `button`; no goods item: Esc.
qxtest::DialogScript::Action treeNode(const QString& a, const QString& k, const QVariant& m = {}, const QVariant& c = {},
                                      const QString& batch = {}, bool button = false)
{
    return [=](QDialog& d) {
        auto& t = dynamic_cast<TFtreeListOfKala&>(d);
        if (t.ActivePage() == u"ANBAR" && FDM1->TAnbarID.Locate(u"A_Code", a)) {
            t.G_Anbar->SyncSelection();
            QTest::keyClick(t.G_Anbar->View(), Qt::Key_Return);
        }
        if (!t.isVisible())
            return;
        const bool found = !k.isEmpty()
                           && (t.ShowFormType.CanSelectedType == TShowFormType::Kala_Exp
                                   ? t.MsTree.Locate(u"K_Code;BatchNo", {k, batch.isEmpty() ? QVariant() : QVariant(batch)})
                                   : t.MsTree.Locate(u"K_Code;M_Code;C_Code", {k, m, c}));
        if (!found) {
            QTest::keyClick(&t, Qt::Key_Escape);
            return;
        }
        t.Page().list->SyncSelection();
        if (button)
            QTest::mouseClick(t.Page().B_Select, Qt::LeftButton);
        else
            QTest::keyClick(t.Page().view, Qt::Key_Return);
        if (t.isVisible())
            QTest::keyClick(&t, Qt::Key_Escape);
    };
}

QString labelsOf(const TKardexPage& p)
{
    QStringList out;
    for (const QLabel* l : p.labels)
        out << l->text();
    return out.join(u'/');
}

void typeDate(ui::SolarDateEdit* e, const QString& text)
{
    e->setFocus();
    e->selectAll();
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Backspace);
    else
        QTest::keyClicks(e, text);
}

QVariant paramOf(const TKardexTemplate& t, const char* name)
{
    for (const auto& [n, v] : t.params)
        if (n == QLatin1String(name))
            return v;
    return QStringLiteral("<none>");
}

} // namespace

class TstKardexVariants : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("kardexvariants"));
        RegisterInventoryReportScreens();
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        SetCompanyOption(&TCompanyOptions::RepInventory_BdateKind, {});
        SetCompanyOption(&TCompanyOptions::RepInventory_DayAgo, 90);   // from 1403/01/03
        w->co().ExecSQL(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی'), ('102', 'فروشگاه'), ('103', 'پنهان'), ('900', 'امانی');
            INSERT INTO dbo.KalaId (K_Code, K_Name1, Model_Flag, Exp_Flag) VALUES ('KM', 'پیراهن', true, false),
                ('KE', 'شربت', false, true), ('KA', 'لامپ', false, false);
            INSERT INTO dbo.Inventory (A_Code, K_Code) SELECT a, k FROM unnest(ARRAY['101', '102', '103', '900']) a,
                unnest(ARRAY['KM', 'KE', 'KA']) k;
            INSERT INTO dbo.Model (M_Code, M_Name) VALUES (1, 'طرح آبی'), (2, 'طرح ساده');
            INSERT INTO dbo.Color (C_Code, C_Name) VALUES (1, 'قرمز'), (2, 'سبز'), (3, 'زرد');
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
            -- A model or colour row of the last ledger row; a colour's hangs on its model's row.
            CREATE FUNCTION pg_temp.mc(m integer, c integer, q numeric)
            RETURNS void LANGUAGE sql AS $$
                INSERT INTO dbo.Stock_Move_MC (Move_ID, MRowID, K_Code, A_Code, M_Code, C_Code, Qty, Move_Date, Dir)
                SELECT s.Move_ID, (SELECT x.MC_RowID FROM dbo.Stock_Move_MC x
                                   WHERE c IS NOT NULL AND x.Move_ID = s.Move_ID AND x.M_Code = m AND x.C_Code IS NULL),
                       s.K_Code, s.A_Code, m, c, q, s.Move_Date, s.Dir
                FROM dbo.Stock_Move s WHERE s.Move_ID = (SELECT max(Move_ID) FROM dbo.Stock_Move) $$;
            CREATE FUNCTION pg_temp.exp(id bigint, b text, q numeric)
            RETURNS void LANGUAGE sql AS $$
                INSERT INTO dbo.Stock_Move_Exp (Move_ID, K_Code, A_Code, BatchNo, Qty, Move_Date, Dir)
                SELECT Move_ID, K_Code, A_Code, b, q, Move_Date, Dir FROM dbo.Stock_Move WHERE Move_ID = id $$;
            -- The model goods: model 1 in two colours, model 2 without colours, in two warehouses.
            SELECT pg_temp.move('KM', '101', 1, 10, '2024-03-25', 'KH', 1, 'KH', 7);
            SELECT pg_temp.mc(1, NULL, 6);
            SELECT pg_temp.mc(1, 1, 4);
            SELECT pg_temp.mc(1, 2, 2);
            SELECT pg_temp.mc(2, NULL, 4);
            SELECT pg_temp.move('KM', '101', -1, 3, '2024-04-10', 'FO', 1, 'FO', 12);
            SELECT pg_temp.mc(1, NULL, 3);
            SELECT pg_temp.mc(1, 1, 3);
            SELECT pg_temp.move('KM', '102', 1, 5, '2024-04-15', 'BFO', 1, 'BFO', 21);
            SELECT pg_temp.mc(2, NULL, 5);
            INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi) VALUES ('101', 'KM', 1, 3, 0);
            -- The batch goods: two batches in one warehouse.
            SELECT pg_temp.exp(pg_temp.move('KE', '101', 1, 5, '2024-04-01', 'KH', 1, 'KH', 8), 'B1', 5);
            SELECT pg_temp.exp(pg_temp.move('KE', '101', 1, 3, '2024-04-02', 'KH', 1, 'KH', 9), 'B2', 3);
            SELECT pg_temp.exp(pg_temp.move('KE', '101', -1, 2, '2024-05-01', 'FO', 1, 'FO', 13), 'B1', 2);
            UPDATE dbo.Exp_Inventory SET Exp_Date = '2025-01-01', Exp_ShDate = '1403/10/12' WHERE BatchNo = 'B1';
            UPDATE dbo.Exp_Inventory SET Exp_Date = '2025-02-01', Exp_ShDate = '1403/11/13' WHERE BatchNo = 'B2';
            -- The plain goods over four warehouses.
            SELECT pg_temp.move('KA', '101', 1, 5, '2024-03-20', 'BYM', 0, '', 0);
            SELECT pg_temp.move('KA', '102', 1, 2, '2024-04-01', 'KH', 1, 'KH', 10);
            SELECT pg_temp.move('KA', '103', 1, 100, '2024-04-03', 'KH', 1, 'KH', 15);
            SELECT pg_temp.move('KA', '900', 1, 50, '2024-04-04', 'KH', 1, 'KH', 16);
            SELECT pg_temp.move('KA', '101', -1, 3.5, '2024-04-05', 'FO', 1, 'FO', 14);
            SELECT pg_temp.move('KA', '102', 1, 0.0004, d, 'KH', 1, 'KH', 11)
            FROM generate_series('2024-04-06'::timestamp, '2024-04-09', '1 day') d;
            INSERT INTO dbo.GroupWorks (GW_Code, GW_Name) VALUES ('95793', 'انبار');
            INSERT INTO dbo.Users (User_code, User_famil, Gw_Code, Vi_Anbar, Vi_Kala)
            VALUES ('5793', 'انباردار', '95793', '101,102,900', 'ALL');)"));
        sys::Clock::SetFixed(QDateTime(QDate(2024, 6, 20), QTime(10, 0)));   // 1403/03/31
    }
    void cleanupTestCase()
    {
        sys::Clock::SetReal();
        w.reset();
    }

    // The depth follows the deepest level picked, each computed at once; the colours add up
    // to their model, the models to the goods item; a goods pick after a colour pick shows
    // P_KALA and leaves P_COLOR's colour; a colour without movements.
    void modelColourDepths()
    {
        qxtest::DialogScript script;
        TFRepKardex_ModelColor f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.ActivePage(), TFRepKardex_ModelColor::P_MODEL);
        script.Do(treeNode(QStringLiteral("101"), QStringLiteral("KM"), 1, 1));
        ApplyScreenStep(&f, steps::Call("Select_Anbar"));
        QCOMPARE(f.ActivePage(), TFRepKardex_ModelColor::P_COLOR);
        QCOMPARE(labelsOf(f.Pages[2]), QStringLiteral("101/مرکزی/KM/پیراهن/1/طرح آبی/1/قرمز"));
        QCOMPARE(f.Pages[2].period.from->text() + u'-' + f.Pages[2].period.to->text(), QStringLiteral("1403/01/03-1403/03/31"));
        QCOMPARE(rowsOf(*f.View), (QStringList{"4.0000|4.000", "-3.0000|1.000"}));
        QCOMPARE(totalsOf(*f.View, f.Pages[2].opening), QStringLiteral("0.000/4.000/3.000/1.000"));
        QVERIFY(!f.TEST_MOD);
        qxtest::SaveScreenshot(f, QStringLiteral("kardex_model_colour"));
        QMap<int, double> colours = byDocument(*f.View);

        // The other colour through a double click on the colour labels.
        script.Do(treeNode(QString(), QStringLiteral("KM"), 1, 2));
        QTest::mouseDClick(f.Pages[2].Label("L_NAME_COLOR_C"), Qt::LeftButton);
        QCOMPARE(rowsOf(*f.View), QStringList{"2.0000|2.000"});
        for (auto [k, v] : byDocument(*f.View).asKeyValueRange())
            colours[k] += v;

        // The model: its rows are its colours' together.
        script.Do(treeNode(QString(), QStringLiteral("KM"), 1, QVariant()));
        QTest::mouseDClick(f.Pages[2].Label("L_CODE_MODEL_C"), Qt::LeftButton);
        QCOMPARE(f.ActivePage(), TFRepKardex_ModelColor::P_MODEL);
        QCOMPARE(byDocument(*f.View), colours);
        QMap<int, double> models = byDocument(*f.View);
        QCOMPARE(totalsOf(*f.View, f.Pages[1].opening), QStringLiteral("0.000/6.000/3.000/3.000"));
        script.Do(treeNode(QString(), QStringLiteral("KM"), 2, QVariant()));
        QTest::mouseDClick(f.Pages[1].Label("L_NAME_MODEL_M"), Qt::LeftButton);
        for (auto [k, v] : byDocument(*f.View).asKeyValueRange())
            models[k] += v;

        // The goods item: the models together; the colour page keeps its last colour.
        script.Do(treeNode(QString(), QStringLiteral("KM")));
        QTest::keyClick(&f, Qt::Key_F2);
        QCOMPARE(f.ActivePage(), TFRepKardex_ModelColor::P_KALA);
        QCOMPARE(byDocument(*f.View), models);
        QCOMPARE(totalsOf(*f.View, f.Pages[0].opening), QStringLiteral("0.000/10.000/3.000/7.000"));
        qxtest::SaveScreenshot(f, QStringLiteral("kardex_model_colour_goods"));
        QCOMPARE(f.Pages[2].Text("L_CODE_COLOR_C") + u'/' + f.Pages[2].Text("L_NAME_COLOR_C"), QStringLiteral("2/سبز"));

        // A colour without movements: no rows, the same balance before and after.
        script.Do(treeNode(QString(), QStringLiteral("KM"), 1, 3));
        QTest::mouseDClick(f.Pages[0].Label("L_NAME_KALA_K"), Qt::LeftButton);
        QCOMPARE(f.ActivePage(), TFRepKardex_ModelColor::P_COLOR);
        QCOMPARE(rowsOf(*f.View), QStringList());
        QCOMPARE(totalsOf(*f.View, f.Pages[2].opening), QStringLiteral("0.000/0.000/0.000/0.000"));
        QCOMPARE(kardexMessages(script), QStringList());
        QCOMPARE(script.Unexpected(), QStringList());
    }

    // F2 on the model page opens the picker on the goods of that page's warehouse (the
    // colour page holds none); a typed to-date marks the page stale and the print computes
    // the new period first; the print's parameters by page.
    void modelColourKeysAndPrint()
    {
        qxtest::DialogScript script;
        TFRepKardex_ModelColor f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        script.Do(treeNode(QStringLiteral("102"), QStringLiteral("KM"), 2, QVariant()));
        ApplyScreenStep(&f, steps::Call("Select_Anbar"));
        QCOMPARE(f.ActivePage(), TFRepKardex_ModelColor::P_MODEL);
        QCOMPARE(rowsOf(*f.View), QStringList{"5.0000|5.000"});
        QString page, warehouse;
        script.Do([&](QDialog& d) {
            auto& t = dynamic_cast<TFtreeListOfKala&>(d);
            page = t.ActivePage();
            warehouse = t.Page().L_ACode->text();
            QTest::keyClick(&t, Qt::Key_Escape);
        });
        QTest::keyClick(&f, Qt::Key_F2);
        QCOMPARE(page + u'/' + warehouse, QStringLiteral("KALA_MODEL/102"));

        // Up to 1403/01/20 (2024-04-08): before the return.
        typeDate(f.Pages[1].period.to, QStringLiteral("1403/01/20"));
        QVERIFY(f.TEST_MOD);
        script.Clear();
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(!f.TEST_MOD);
        QCOMPARE(rowsOf(*f.View), QStringList());
        QCOMPARE(kardexMessages(script), QStringList{kMsgKardexNothingToPrint});
        typeDate(f.Pages[1].period.to, QStringLiteral("1403/03/31"));
        QTest::keyClick(&f, Qt::Key_F5);
        const TKardexTemplate t = f.PrintTemplate();
        QCOMPARE(t.group + u'/' + t.query, QStringLiteral("RepKardex_ModelColor/KardexModel"));
        QCOMPARE(paramOf(t, "ACode").toString() + u'/' + paramOf(t, "KCode").toString() + u'/' + paramOf(t, "MCode").toString() + u'/'
                     + paramOf(t, "CCode").toString(),
                 QStringLiteral("102/KM/2/<none>"));
        QCOMPARE(paramOf(t, "taDate").toDate(), QDate(2024, 6, 20));
    }

    // The drill-down from a sale-return row: refused without its view right, else the
    // invoice in the edit form.
    void modelColourDrillDown()
    {
        RegisterForm(QStringLiteral("TFEditBill"), [](QWidget* o) -> QWidget* { return new KardexInvoiceStandIn(o); });
        qxtest::KeptSession kept;
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.AutoCode SET Acc_KH = '10010002', Acc_FO = '10010002', Acc_BKH = '10010002', "
                                       "Acc_BFO = '10010002', Acc_Mojodi_begin_year = '10010002', Acc_FO_Takhfif = '10010002', "
                                       "Acc_KH_Tkhafif = '10010002', Acc_KH_Hazine = '10010002'"));
        qxtest::DialogScript script;
        QMdiArea area;
        TActionDispatcher opener(&area, &area);
        TFRepKardex_ModelColor f;
        f.View->Dispatcher = &opener;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        script.Do(treeNode(QStringLiteral("102"), QStringLiteral("KM"), 2, QVariant()));
        ApplyScreenStep(&f, steps::Call("Select_Anbar"));
        QCOMPARE(f.View->Result.RecordCount(), 1);
        auto dclick = [&](const QString& field) {
            grid::GridView* g = f.View->Grid;
            const QModelIndex i = g->model()->index(0, g->ModelColumn(field));
            g->setCurrentIndex(i);
            const QPoint at = g->visualRect(i).center();
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        };
        UserAccess.F_BFO_Access = {};
        script.Clear();
        script.Answer(mrClose);
        dclick(QStringLiteral("NubFO"));
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        QCOMPARE(area.subWindowList().size(), 0);
        UserAccess.F_BFO_Access = std::remove_reference_t<decltype(UserAccess.F_BFO_Access)>::All();
        dclick(QStringLiteral("NubFO"));
        QCOMPARE(area.subWindowList().size(), 1);
        auto* bill = dynamic_cast<KardexInvoiceStandIn*>(area.subWindowList().first()->widget());
        QVERIFY(bill);
        QCOMPARE(bill->shown, 21);
    }

    // Two batches of one goods item: each batch's rows, balances and print parameters; the
    // picker refuses the goods node; a cancelled first pick leaves the window empty, and
    // F5 then asks for the warehouse.
    void expiryKardex()
    {
        qxtest::DialogScript script;
        TFRepKardexKala_Exp f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        script.Do(treeNode(QStringLiteral("101"), QString()));
        ApplyScreenStep(&f, steps::Call("Select_Anbar"));
        QCOMPARE(labelsOf(f.Head), QStringLiteral("//////"));
        QVERIFY(!f.View->HasRows());
        script.Answer(mrOk).Do(treeNode(QStringLiteral("101"), QString()));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(kardexMessages(script), QStringList{kMsgKardexNoWarehouse});
        QCOMPARE(script.ShownDialogs().size(), 3);

        // The goods node is no pick: its message, and the picker stays until Esc.
        script.Clear();
        script.Do(treeNode(QStringLiteral("101"), QStringLiteral("KE"), {}, {}, {}, true)).Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(kardexMessages(script), QStringList{kMsgTreeExpNeeded});
        QVERIFY(f.Head.Text("Lb_BatchNo").isEmpty());

        script.Do(treeNode(QStringLiteral("101"), QStringLiteral("KE"), {}, {}, QStringLiteral("B1")));
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(labelsOf(f.Head), QStringLiteral("101/مرکزی/KE/شربت/B1//1403/10/12"));
        QCOMPARE(rowsOf(*f.View), (QStringList{"5.0000|5.000", "-2.0000|3.000"}));
        QCOMPARE(totalsOf(*f.View, f.View->E_MandeAzGhabl), QStringLiteral("0.000/5.000/2.000/3.000"));
        qxtest::SaveScreenshot(f, QStringLiteral("kardex_expiry"));
        TKardexTemplate t = f.PrintTemplate();
        QCOMPARE(t.group + u'/' + t.query, QStringLiteral("RepKardex_Kala_Exp/EXPKardex"));
        QCOMPARE(paramOf(t, "ACode").toString() + u'/' + paramOf(t, "KCode").toString() + u'/' + paramOf(t, "Exp_Date").toString(),
                 QStringLiteral("101/KE/B1"));
        QCOMPARE(paramOf(t, "AzDate").toDate(), QDate(2024, 3, 22));

        // F2: the batches of the shown warehouse.
        script.Do(treeNode(QString(), QStringLiteral("KE"), {}, {}, QStringLiteral("B2")));
        QTest::keyClick(&f, Qt::Key_F2);
        QCOMPARE(rowsOf(*f.View), QStringList{"3.0000|3.000"});
        QCOMPARE(paramOf(f.PrintTemplate(), "Exp_Date").toString(), QStringLiteral("B2"));
        // A from-date typed after the computation: the print computes it first.
        typeDate(f.Head.period.from, QStringLiteral("1403/02/01"));
        QVERIFY(f.TEST_MOD);
        script.Clear();
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(kardexMessages(script), QStringList{kMsgKardexNothingToPrint});
        QCOMPARE(totalsOf(*f.View, f.View->E_MandeAzGhabl), QStringLiteral("3.000/0.000/0.000/3.000"));
        QCOMPARE(script.Unexpected(), QStringList());
    }

    // A fresh window shows the menu only, F5 and Ctrl+P do nothing; each menu item shows its
    // title and page; export without the switch writes nothing; the chart item comes with
    // its first report and stays; the grid layout comes back under its key.
    void variousWindow()
    {
        qxtest::DialogScript script;
        {
            TFRep_KalaVaroius f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QVERIFY(!f.PAGE_KOLY->isVisible());
            qxtest::SaveScreenshot(f, QStringLiteral("kala_various_fresh"));
            QTest::keyClick(&f, Qt::Key_F5);
            QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
            QCOMPARE(script.ShownDialogs().size(), 0);
            QList<bool> expanded;
            for (int g = 0; g < 6; ++g)
                expanded << f.RzGroupBar1->topLevelItem(g)->isExpanded();
            QCOMPARE(expanded, (QList<bool>{true, true, false, false, false, false}));
            QVERIFY(!f.ChartItems.first()->isVisible());

            // A click on a group opens it.
            for (int g = 2; g < 6; ++g) {
                QTreeWidgetItem* group = f.RzGroupBar1->topLevelItem(g);
                f.RzGroupBar1->scrollToItem(group);
                QTest::mouseClick(f.RzGroupBar1->viewport(), Qt::LeftButton, {}, f.RzGroupBar1->visualItemRect(group).center());
                QVERIFY(group->isExpanded());
            }
            QHash<int, QTreeWidgetItem*> items;
            for (int g = 0; g < 6; ++g)
                for (int c = 0; c < f.RzGroupBar1->topLevelItem(g)->childCount(); ++c)
                    items.insert(f.RzGroupBar1->topLevelItem(g)->child(c)->data(0, Qt::UserRole).toInt(),
                                 f.RzGroupBar1->topLevelItem(g)->child(c));
            QCOMPARE(items.size(), 16);
            QStringList shown, wanted;
            for (int i = 0; i < VariousReports().size(); ++i) {
                const TVariousReport& r = VariousReports().at(i);
                QTreeWidgetItem* item = items.value(i);
                f.RzGroupBar1->scrollToItem(item);
                if (i == 14 || i == 15)
                    script.Do(treeNode(QString(), QString()));
                QTest::mouseClick(f.RzGroupBar1->viewport(), Qt::LeftButton, {}, f.RzGroupBar1->visualItemRect(item).center());
                if (i == 13) {
                    QVERIFY(f.Panel9->isVisible());
                    QTest::mouseClick(f.B_PanelBack, Qt::LeftButton);
                }
                shown << f.P_ASLY->text() + u'@' + f.Tabs[f.PAGE_KOLY->currentIndex()]->currentWidget()->objectName();
                wanted << QString::fromUtf8(r.title) + u'@' + QString::fromLatin1(r.page);
                if (i == 6) {
                    QVERIFY(f.ChartItems.first()->isVisible());
                    qxtest::SaveScreenshot(f, QStringLiteral("kala_various_list_page"));
                }
            }
            QCOMPARE(shown, wanted);
            QVERIFY(f.ChartItems.last()->isVisible());
            QCOMPARE(kardexMessages(script), QStringList());

            // Export without the group's switch: the refusal, no save dialog.
            const auto flags = GroupWorkFlags;
            GroupWorkFlags = 0;
            script.Clear();
            script.Answer(mrClose);
            f.EKala.print->menu()->actions().first()->trigger();
            GroupWorkFlags = flags;
            QCOMPARE(script.Texts(), QStringList{kOperationRefusal});

            f.cxGrid4->Grid->SetColumnVisible(QStringLiteral("NuGhabz"), false);
            f.cxGrid4->Grid->SaveLayout();
        }
        TFRep_KalaVaroius g;
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        script.Do(treeNode(QString(), QString()));
        g.Choose(15);
        QVERIFY(!g.cxGrid4->Grid->IsColumnShown(QStringLiteral("NuGhabz")));
        script.Do(treeNode(QString(), QString()));
        g.Choose(14);
        QVERIFY(g.cxGrid3->Grid->IsColumnShown(QStringLiteral("NuGhabz")));
    }

    // The kardex views in every warehouse the user sees below "900": the goods kardex from
    // the goods chooser (its rows each rounded, the sum of the warehouses' kardexes), the
    // model sub-page with the colour at its default, "بازگشت" without a goods item, and the
    // print's date message after the from-date was cleared.
    void allWarehouses()
    {
        qxtest::KeptSession kept;
        w->SignedIn(QStringLiteral("5793"));
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("101,102,900"));
        qxtest::DialogScript script;
        TFRep_KalaVaroius f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.Choose(13);
        QVERIFY(f.Panel9->isVisible());
        QVERIFY(!f.PAGE_KOLY->isEnabled());
        QVERIFY(f.RzGroupBar1->topLevelItem(0)->isDisabled() && !f.RzGroupBar1->topLevelItem(5)->isDisabled());
        QCOMPARE(f.KKala.period.from->text() + u'-' + f.KKala.period.to->text(), QStringLiteral("1403/01/03-1403/03/31"));
        qxtest::SaveScreenshot(f, QStringLiteral("kala_various_chooser"));
        // A code no goods item holds: an empty list, its message; Delete takes the filter away.
        QTest::keyClicks(f.E_Code, QStringLiteral("ZZ"));
        QCOMPARE(f.TKalaID.ViewRowCount(), 0);
        script.Answer(mrOk);
        QTest::mouseClick(f.B_Select, Qt::LeftButton);
        QCOMPARE(kardexMessages(script), QStringList{kMsgRepKalaNoGoods});
        QVERIFY(f.Panel9->isVisible());
        QTest::keyClick(f.E_Code, Qt::Key_Delete);
        QCOMPARE(f.E_Code->text() + QString::number(f.TKalaID.ViewRowCount()), QStringLiteral("3"));
        script.Clear();
        QTest::keyClicks(f.E_Code, QStringLiteral("KA"));
        QCOMPARE(f.TKalaID.ViewRowCount(), 1);
        QTest::keyClick(f.E_Code, Qt::Key_Return);
        QTest::keyClick(f.G_Kala, Qt::Key_Return);
        QVERIFY(!f.Panel9->isVisible());
        QCOMPARE(labelsOf(f.KKala), QStringLiteral("KA/لامپ"));
        QCOMPARE(rowsOf(*f.cxGrid1),
                 (QStringList{"2.0000|7.000", "-3.5000|3.500", "0.0004|3.500", "0.0004|3.501", "0.0004|3.501", "0.0004|3.502"}));
        QCOMPARE(totalsOf(*f.cxGrid1, f.cxGrid1->E_MandeAzGhabl), QStringLiteral("5.000/2.002/3.500/3.502"));
        qxtest::SaveScreenshot(f, QStringLiteral("kala_various_goods_kardex"));
        // The warehouses the user sees below "900", one by one, add up to it.
        double before = 0, in = 0, out = 0;
        for (const char* a : {"101", "102"}) {
            const auto r = w->co()
                               .Execute(QStringLiteral("SELECT MandehAzGhabl::float8, Sum_Enter::float8, Sum_Exit::float8 "
                                                       "FROM dbo.MandehKala($1, 'KA', NULL, NULL, NULL, '2024-03-22', '2024-06-20')"),
                                        {QString::fromLatin1(a)})
                               .rows.first();
            before += r.at(0).toDouble(), in += r.at(1).toDouble(), out += r.at(2).toDouble();
        }
        QCOMPARE(QString::number(before, 'f', 4) + u'/' + QString::number(in, 'f', 4) + u'/' + QString::number(out, 'f', 4),
                 QString::number(f.cxGrid1->MandehAzGhabl, 'f', 4) + u'/' + QString::number(f.cxGrid1->Sum_Enter, 'f', 4) + u'/'
                     + QString::number(f.cxGrid1->Sum_Exit, 'f', 4));

        // Printing after the from-date was cleared: the date message, nothing printed.
        typeDate(f.KKala.period.from, QString());
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(kardexMessages(script), QStringList{kMsgVariousDates});

        // "بازگشت" without a goods item: nothing computed, the labels cleared.
        f.Choose(13);
        QTest::mouseClick(f.B_PanelBack, Qt::LeftButton);
        QCOMPARE(labelsOf(f.KKala), QStringLiteral("/"));
        QVERIFY(!f.cxGrid1->HasRows());
        QVERIFY(f.KKala.period.from->text().trimmed().size() == 10);   // a valid from-date kept or set again

        // The model sub-page, the colour at its default: model 2 in both warehouses.
        script.Clear();
        script.Do(treeNode(QString(), QStringLiteral("KM"), 2, QVariant()));
        f.Choose(14);
        QCOMPARE(f.SubPage(), TFRep_KalaVaroius::P_MODEL);
        QCOMPARE(labelsOf(f.TKala[1]), QStringLiteral("KM/پیراهن/2/طرح ساده"));
        QCOMPARE(rowsOf(*f.cxGrid3), (QStringList{"4.0000|4.000", "5.0000|9.000"}));
        qxtest::SaveScreenshot(f, QStringLiteral("kala_various_model_kardex"));
        // F5 on the sub-page in view.
        typeDate(f.TKala[1].period.from, QStringLiteral("1403/01/10"));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(rowsOf(*f.cxGrid3), QStringList{"5.0000|9.000"});
        QCOMPARE(kardexMessages(script), QStringList());
        w->SignedOut();
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
    }
};

QX_TEST_CLASS(TstKardexVariants)
#include "tst_kardex_variants.moc"
