// The stock over several warehouses, the value of one warehouse, the goods of a section and
// the consumption reports, as a clerk who sees warehouses 101 and 102 (not 103; "900" is
// never listed): the stock summed over the ticked warehouses (a goods item stocked only
// elsewhere with 0 unless the positive option, one without a stock row there left out, a
// hidden warehouse handed in ignored), its prints with a quote in the name search; the
// cross-tab's columns; the warehouse value equal to Arzesh_Kala of the warehouse by every
// method (and by hand for one goods item), its filters, print and search; the section
// and the shelf; the consumption lines of the three kinds, each filter, the summed form,
// the property choosers by business kind and the supplier refusal.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/db/ArrayText.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/UReports.h"
#include "reports/inventory/UGoodsChooser.h"
#include "reports/inventory/URepArzeshAnbar.h"
#include "reports/inventory/URepMojodiInAnbars.h"
#include "reports/inventory/URepPartKala.h"
#include "reports/inventory/URepUseKala.h"
#include "reports/tests/ReportTestHelpers.h"
#include "warehouse/UAnbarPart.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QRadioButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

// "code|value" of the rows of a dataset in code order, values as numbers where they are.
QStringList rowsOf(db::DataSet& q, const QString& key, const QString& value)
{
    QStringList out;
    if (!q.Active())
        return out;
    const int k = q.FieldByName(key).Index(), v = q.FieldByName(value).Index();
    for (int i = 0; i < q.ViewRowCount(); ++i) {
        const QVariant x = q.ViewValue(i, v);
        out << q.ViewValue(i, k).toString() + u'|' + (x.isNull() ? QString() : QString::number(x.toDouble(), 'f', 2));
    }
    out.sort();   // the names' order is the database's collation's
    return out;
}

void choose(ui::LookupBox* b, const QVariant& key)
{
    QVERIFY(b->SetKeyValue(key));
    emit b->activated(b->currentIndex());
}

} // namespace

class TstWarehouseReports : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<qxtest::KeptSession> kept;
    qxtest::Kept<QString> reports_{&TAppPaths::ReportPath};
    qxtest::Kept<int> kind_{&TInstallation::BusinessKind};

    QStringList select(const QString& sql)
    {
        QStringList out;
        for (const auto& row : FDM1->MSConnection1.Execute(sql).rows) {
            QStringList cells;
            for (const QVariant& v : row)
                cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 2) : v.toString());
            out << cells.join(u'|');
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("whreports"));
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        SetInstallationValue(&TInstallation::BusinessKind, 0);
        w->co().ExecSQL(QStringLiteral(R"(
            UPDATE dbo.Options SET Year_BeginDate = '2024-03-20', Year_LastDate = '2025-03-20', CalcCostOnZeroKala = 'ZE',
                                   BaseOfCalcKalaArzesh = 'FY';
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی'), ('102', 'فروشگاه'), ('103', 'پنهان'), ('900', 'سیستمی');
            INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('10', 'ابزار', NULL, 1), ('10001', 'پیچ', '10', 2),
                ('10002', 'مهره', '10', 2), ('20', 'رنگ', NULL, 1);
            INSERT INTO dbo.Sazandeh (M_Code, SZ_Name) VALUES ('M1', 'سازنده یک');
            INSERT INTO dbo.BoExhibitors (ExhRID, ExhCode, ExhName) VALUES (41, 1, 'تامین یک');
            INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, M_Code, K_NuInBox, K_ProviderKind, K_ProviderCode) VALUES
                ('K1', 'پیچ''دار', '10001', 'M1', 12, 'I', NULL), ('K2', 'مهره منفی', '10002', NULL, 0, 'I', NULL),
                ('K3', 'رنگ پنهان', '20', NULL, 0, 'E', 41), ('K4', 'فقط سیستمی', NULL, NULL, 0, 'I', NULL),
                ('K5', 'پیچ بی انبار', '10001', NULL, 0, 'I', NULL);
            INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'K1'), ('102', 'K1'), ('101', 'K2'), ('102', 'K3'),
                ('103', 'K3'), ('103', 'K4'), ('900', 'K4');
            CREATE FUNCTION pg_temp.row(k text, a text, dir integer, q numeric, d timestamp, kind text, c numeric, pool text)
            RETURNS bigint LANGUAGE sql AS $$
                WITH h AS (INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate)
                           SELECT coalesce(max(NuGhabz), 0) + 1, CASE WHEN dir = 1 THEN 0 ELSE 1 END, 8, d, dbo.pdate(d)
                           FROM dbo.H_Ghabz RETURNING Id_Ghabz)
                INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Value_Date, Move_Kind,
                                            Unit_Price, Unit_Cost, Ctrl, Ord0)
                SELECT h.Id_Ghabz, nextval(pg_get_serial_sequence('dbo.tmpdfactor', 'rowid')), k, a, dir, q, d, pool,
                       CASE WHEN pool = 'V' THEN d END, kind, c, CASE WHEN dir = 1 THEN c END, false, 1
                FROM h RETURNING Move_ID $$;
            -- K1: 10 @ 100 into 101, 10 @ 200 into 102, 5 sold from 101; K2: 4 @ 50, 6 sold (−2);
            -- K3: 7 @ 30 into 103 only.
            SELECT pg_temp.row('K1', '101', 1, 10, '2024-04-01', 'KH', 100, 'V');
            SELECT pg_temp.row('K1', '102', 1, 10, '2024-05-01', 'KH', 200, 'V');
            SELECT pg_temp.row('K1', '101', -1, 5, '2024-06-01', 'FO', NULL, 'V');
            SELECT pg_temp.row('K2', '101', 1, 4, '2024-04-02', 'KH', 50, 'V');
            SELECT pg_temp.row('K2', '101', -1, 6, '2024-06-02', 'FO', NULL, 'V');
            SELECT pg_temp.row('K3', '103', 1, 7, '2024-04-03', 'KH', 30, 'V');
            SELECT pg_temp.row('K4', '900', 1, 3, '2024-04-03', 'KH', 30, 'V');
            UPDATE dbo.Inventory i SET Mojodi = coalesce((SELECT sum(m.Dir * m.K_Qty1) FROM dbo.Stock_Move m
                                                          WHERE m.A_Code = i.A_Code AND m.K_Code = i.K_Code), 0);
            -- The sections of 101: section S1 with shelves R1 and R2, R2 holding a shelf R3
            -- (not followed); K1 on S1 itself, K2 on R1; in 102 K1 on R3.
            INSERT INTO dbo.AnbarPart (AP_ID, A_Code, AP_Name, AP_Under) VALUES (1, '101', 'بخش یک', NULL),
                (2, '101', 'قفسه یک', 1), (3, '101', 'قفسه دو', 1), (4, '101', 'قفسه سه', 3), (5, '102', 'بخش فروشگاه', NULL);
            UPDATE dbo.Inventory SET AP_ID = 1 WHERE A_Code = '101' AND K_Code = 'K1';
            UPDATE dbo.Inventory SET AP_ID = 2 WHERE A_Code = '101' AND K_Code = 'K2';
            INSERT INTO dbo.Inventory (A_Code, K_Code, AP_ID) VALUES ('101', 'K5', 4);
            -- Consumption (1), waste (2) and a stock-take shortage (3) of K1 and K2.
            INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('8101', 'هزینه مصرف'), ('8102', 'هزینه ضایعات');
            INSERT INTO dbo.H_FZ (Id_FZ, NuFZ, Fz_Kind, FZ_Date, FZ_ShDate, Nu_Havaleh, Acc_Hazineh, SumPrice) VALUES
                (1, 1, 1, '2024-06-10 10:00', '1403/03/21', 31, '8101', 300), (2, 2, 2, '2024-07-10', '1403/04/20', 32, '8102', 150),
                (3, 3, 3, '2024-08-10', '1403/05/20', 33, '8101', 100), (4, 4, 1, '2024-09-10', '1403/06/20', 34, '8101', 50);
            INSERT INTO dbo.D_FZ (RowID, Id_FZ, A_Code, K_Code, K_Qty1, Price_Vahed, Sum_Price) VALUES
                (9001, 1, '101', 'K1', 2, 100, 200), (9002, 1, '101', 'K2', 2, 50, 100), (9003, 2, '101', 'K1', 1, 150, 150),
                (9004, 3, '102', 'K1', 1, 100, 100), (9005, 4, '101', 'K2', 1, 50, 50), (9006, 4, '103', 'K3', 1, 30, 30);
            INSERT INTO dbo.Kala_Prop1 (KPr1_ID, KPr_Name) VALUES (7, 'قرمز');
            UPDATE dbo.KalaId SET K_PropID1 = 7 WHERE K_Code = 'K2';
            INSERT INTO dbo.Model (M_Code, M_Name) VALUES (1, 'ساده');
            INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES ('101', 'K1', 1, 5), ('102', 'K1', 1, 10),
                ('101', 'K2', 1, -2);
            INSERT INTO dbo.GroupWorks (GW_Code, GW_Name) VALUES ('95795', 'انبار');
            INSERT INTO dbo.Users (User_code, User_famil, Gw_Code, Vi_Anbar, Vi_Kala)
            VALUES ('5795', 'انباردار', '95795', '101,102,900', 'ALL');)"));
        RegisterReportsScreens();
        w->SignedIn(QStringLiteral("5795"));
        kept = std::make_unique<qxtest::KeptSession>();
        // The company data module's warehouse list, as the login opens it with the user's list.
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("101,102,900"));
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(Session().VisAnbar);
        FDM1->TAnbarID.Open();
    }
    void cleanupTestCase()
    {
        kept.reset();
        w->SignedOut();
        w.reset();
    }

    // The five actions open their screens (the warehouse value's without a right).
    void actionsOpenTheScreens()
    {
        UserAccess.Rep_MojodiInSelectedAnbar = UserAccess.Fr_MojodiInSelectAnbar = UserAccess.FR_PartKala = UserAccess.F_FZRep = true;
        qxtest::DialogScript script;
        QMdiArea area;
        area.resize(1100, 700);
        area.show();
        area.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&area));
        TActionDispatcher d(&area, &area);
        for (const char* name : {"RepMojodiKalainAnbars", "RepCrossAnbar", "Arzesh_Anbar", "Rep_PartKala", "RepFz"})
            qxtest::RunMainAction(d, name);
        QVERIFY(area.findChild<TFRepMojodiInAnbars*>());
        QVERIFY(area.findChild<TFRepCrossAnbar*>());
        QVERIFY(area.findChild<TFRepArzeshAnbar*>());
        QVERIFY(area.findChild<TFRepPartKala*>());
        QVERIFY(area.findChild<TFRepUseKala*>());
        QCOMPARE(script.Unexpected(), QStringList());
        area.closeAllSubWindows();
    }

    // The stock over the ticked warehouses on the server.
    void stockInWarehouses()
    {
        auto run = [&](const QString& args) {
            return select(QStringLiteral("SELECT K_Code, trim_scale(mojodi)::text, K_NuInBox::int FROM dbo.Rep_MojodiInAnbars(%1) ORDER BY 1").arg(args));
        };
        // K3's row in 102 holds 0 (its stock is in the hidden 103); K4 and K5 have no row there.
        // K5 is kept in 101 at 0.
        QCOMPARE(run(QStringLiteral("'{101,102}'")), (QStringList{"K1|15|12", "K2|-2|0", "K3|0|0", "K5|0|0"}));
        QCOMPARE(run(QStringLiteral("'{101,102}', true")), QStringList{"K1|15|12"});
        QCOMPARE(run(QStringLiteral("'{102}'")), (QStringList{"K1|10|12", "K3|0|0"}));
        // A hidden warehouse and "900" handed in read nothing.
        QCOMPARE(run(QStringLiteral("'{103,900}'")), QStringList());
        QCOMPARE(run(QStringLiteral("'{}'")), QStringList());
        // The name search with a quote, in the comparison form (ي = ی).
        QCOMPARE(run(QStringLiteral("'{101,102}', false, 'پيچ''د'")), QStringList{"K1|15|12"});
        // Every word, in any order, as the search box filters.
        QCOMPARE(run(QStringLiteral("'{101,102}', false, 'انبار  پیچ'")), QStringList{"K5|0|0"});
        QCOMPARE(run(QStringLiteral("'{101,102}', false, ' '")).size(), 4);
    }

    // One column per warehouse below "900" the user sees; all goods, a group, a section.
    void crossTab()
    {
        TFRepCrossAnbar f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.WarehouseFields, (QStringList{"A_101", "A_102"}));
        QCOMPARE(f.cxGrid1->ColumnCaption(QStringLiteral("A_101")), QStringLiteral("مرکزی"));
        QVERIFY(!f.cxGrid1->IsColumnShown(QStringLiteral("K_Code")));
        QCOMPARE(f.cxGrid1->ColumnCaption(QStringLiteral("K_CodeUser")), QStringLiteral("کد کاریر"));
        QCOMPARE(rowsOf(f.MtCross, QStringLiteral("K_Code"), QStringLiteral("A_101")),
                 (QStringList{"K1|5.00", "K2|-2.00", "K3|", "K5|0.00"}));
        QCOMPARE(rowsOf(f.MtCross, QStringLiteral("K_Code"), QStringLiteral("A_102")),
                 (QStringList{"K1|10.00", "K2|", "K3|0.00", "K5|"}));
        choose(f.CO_Group, QStringLiteral("10"));
        QVERIFY(f.CO_Item->isEnabled());
        QCOMPARE(f.LastGroup.toString(), QStringLiteral("10"));
        QCOMPARE(f.MtCross.RecordCount(), 3);   // K1, K2, K5
        choose(f.CO_Item, QStringLiteral("10002"));
        QCOMPARE(rowsOf(f.MtCross, QStringLiteral("K_Code"), QStringLiteral("A_101")), QStringList{"K2|-2.00"});
        // The group emptied: NULL for both, the section chosen before left out.
        QTest::mouseClick(f.B_ClearGroup, Qt::LeftButton);
        QVERIFY(f.LastGroup.isNull() && f.LastItem.isNull());
        QVERIFY(!f.CO_Item->isEnabled());
        QCOMPARE(f.MtCross.RecordCount(), 4);
        qxtest::SaveScreenshot(f, QStringLiteral("rep_cross_anbar"));
    }

    // The screen: nothing ticked refused with the rows kept; all ticked; the positive option;
    // both prints list what the grid lists, the name search holding a quote.
    void stockInWarehousesScreen()
    {
        qxtest::DialogScript script;
        TFRepMojodiInAnbars f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.MtAnbar.RecordCount(), 2);   // 101 and 102
        QTest::mouseClick(f.ChAll, Qt::LeftButton, {}, f.ChAll->rect().topRight() + QPoint(-8, f.ChAll->height() / 2));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(f.StrValue, QStringLiteral("101,102"));
        QCOMPARE(rowsOf(f.MsKala, QStringLiteral("K_Code"), QStringLiteral("mojodi")),
                 (QStringList{"K1|15.00", "K2|-2.00", "K3|0.00", "K5|0.00"}));
        QCOMPARE(f.focusWidget(), f.E_Code);
        QTest::mouseClick(f.ChAll, Qt::LeftButton, {}, f.ChAll->rect().topRight() + QPoint(-8, f.ChAll->height() / 2));   // all unticked
        QTest::mouseClick(f.B_Calc, Qt::LeftButton);
        QCOMPARE(script.LastText(), kMsgNoWarehouseTicked);
        QCOMPARE(f.MsKala.RecordCount(), 4);          // the previous rows kept
        QCOMPARE(f.focusWidget(), f.G_Anbar);

        // 102 alone, by Enter in the list, with the positive option.
        f.MtAnbar.Last();
        f.MtAnbar.Edit();
        f.MtAnbar.FieldByName(u"Sel").SetValue(true);
        f.MtAnbar.Post();
        f.RgKind->SetItemIndex(1);
        QTest::keyClick(f.G_Anbar, Qt::Key_Return);
        QCOMPARE(rowsOf(f.MsKala, QStringLiteral("K_Code"), QStringLiteral("mojodi")), QStringList{"K1|10.00"});

        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts;
        script.Do([&](QDialog& dlg) {
            texts = qxtest::PrintedTexts(r);
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("RepMojodiInAnbars"));
        QVERIFY2(texts.contains(QStringLiteral("پیچ'دار")) && !texts.contains(QStringLiteral("رنگ پنهان")), qPrintable(texts.join(u'|')));

        // The goods-design print: the name box's text, quote and all, as a bound value.
        f.MtAnbar.First();
        f.MtAnbar.Edit();
        f.MtAnbar.FieldByName(u"Sel").SetValue(true);
        f.MtAnbar.Post();
        f.RgKind->SetItemIndex(0);
        QTest::keyClick(&f, Qt::Key_F5);
        f.E_Name->setText(QStringLiteral("پیچ'"));
        QCOMPARE(f.MsKala.RecordCount(), 1);   // the grid filtered by the name
        QString search;
        script.Do([&](QDialog& dlg) {
            texts = qxtest::PrintedTexts(r);
            search = r.Params(QStringLiteral("Model")).Find(u"NameSearch")->Value().toString();
            dlg.done(mrCancel);
        });
        for (QAction* a : f.B_Print->menu()->actions())
            if (a->objectName() == QStringLiteral("N_Models"))
                a->trigger();
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("Mojodi"));
        QCOMPARE(search, QStringLiteral("پیچ'"));
        QVERIFY2(texts.contains(QStringLiteral("پیچ'دار")) && texts.contains(QStringLiteral("ساده"))
                     && !texts.contains(QStringLiteral("مهره منفی")),
                 qPrintable(texts.join(u'|')));
        // The stock print with the same search lists the grid's row only.
        script.Do([&](QDialog& dlg) {
            texts = qxtest::PrintedTexts(r);
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("RepMojodiInAnbars"));
        QVERIFY2(texts.contains(QStringLiteral("پیچ'دار")) && !texts.contains(QStringLiteral("پیچ بی انبار")), qPrintable(texts.join(u'|')));
        qxtest::SaveScreenshot(f, QStringLiteral("rep_mojodi_in_anbars"));
    }

    // The warehouse value equals Arzesh_Kala of the warehouse by every method, at a
    // mid-year date; K1 by hand (pool 15 units: 5 in 101 of 10 @ 100, 10 @ 200 less 5 sold).
    void warehouseValue()
    {
        for (const char* kind : {"A", "F", "L", "P"}) {
            const QString k = QString::fromLatin1(kind);
            const QStringList diff = select(QStringLiteral(
                "(SELECT K_Code, Mojodi::numeric, Arzesh FROM dbo.Arzesh_Anbar('101', NULL, '2024-09-15', '%1')"
                " EXCEPT SELECT K_Code, round(Mojodi, 3), Arzesh FROM dbo.Arzesh_Kala('101', NULL, '2024-09-15', '%1'))"
                " UNION ALL (SELECT K_Code, round(Mojodi, 3), Arzesh FROM dbo.Arzesh_Kala('101', NULL, '2024-09-15', '%1')"
                " EXCEPT SELECT K_Code, Mojodi::numeric, Arzesh FROM dbo.Arzesh_Anbar('101', NULL, '2024-09-15', '%1'))").arg(k));
            QVERIFY2(diff.isEmpty(), qPrintable(k + u':' + diff.join(u' ')));
        }
        QCOMPARE(select(QStringLiteral("SELECT string_agg(k || '=' || round(a.Arzesh, 2), ' ' ORDER BY k) FROM "
                                       "unnest(ARRAY['A','F','L','P']) k, dbo.Arzesh_Anbar('101', 'K1', '2024-09-15', k) a")),
                 QStringList{"A=750.00 F=833.33 L=666.67 P=1000.00"});
        // Required warehouse; a hidden one lists nothing; the filters.
        QCOMPARE(select(QStringLiteral("SELECT count(*) FROM dbo.Arzesh_Anbar(NULL)")), QStringList{"0"});
        QCOMPARE(select(QStringLiteral("SELECT count(*) FROM dbo.Arzesh_Anbar('103')")), QStringList{"0"});
        QCOMPARE(select(QStringLiteral("SELECT string_agg(K_Code, ',' ORDER BY K_Code) FROM dbo.Arzesh_Anbar('101', K_GroupItem => '10002')")),
                 QStringList{"K2"});
        QCOMPARE(select(QStringLiteral("SELECT string_agg(K_Code, ',' ORDER BY K_Code) FROM dbo.Arzesh_Anbar('101', K_Sazandeh => 'M1')")),
                 QStringList{"K1"});
    }

    // The screen and its print under "P"; the search's first and next texts.
    void warehouseValueScreen()
    {
        qxtest::DialogScript script;
        TFRepArzeshAnbar f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(script.LastText(), kMsgArzeshAnbarNoWarehouse);
        QVERIFY(f.Co_Anbar->view()->isVisible());   // its list opened
        f.Co_Anbar->hidePopup();
        f.DATE_ARZESH->SetDate(QStringLiteral("1403/06/25"));   // 2024-09-15
        QVERIFY(f.Co_Anbar->SetKeyValue(QStringLiteral("101")));
        f.RadioGroup1->SetItemIndex(3);
        QTest::mouseClick(f.B_Calc, Qt::LeftButton);
        QCOMPARE(f.MsRep.ParamByName(u"Arzesh_Kind").Value().toString(), QStringLiteral("P"));
        QCOMPARE(rowsOf(f.MsRep, QStringLiteral("K_Code"), QStringLiteral("Arzesh")),
                 (QStringList{"K1|1000.00", "K2|0.00", "K5|0.00"}));
        // A key in the warehouse chooser with its list closed computes (here under FIFO).
        f.RadioGroup1->SetItemIndex(1);
        QTest::keyClick(f.Co_Anbar, Qt::Key_X);
        QCoreApplication::processEvents();
        QCOMPARE(f.MsRep.ParamByName(u"Arzesh_Kind").Value().toString(), QStringLiteral("F"));
        f.RadioGroup1->SetItemIndex(3);
        choose(f.CO_Group, QStringLiteral("10"));
        QCOMPARE(f.focusWidget(), f.CO_Item);
        choose(f.CO_Maker, QStringLiteral("M1"));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(f.MsRep.RecordCount(), 1);

        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts;
        QString kind;
        script.Do([&](QDialog& dlg) {
            texts = qxtest::PrintedTexts(r);
            kind = r.Params(QStringLiteral("Rep")).Find(u"Arzesh_Kind")->Value().toString();
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("RepAnbar_Arzesh"));
        QCOMPARE(kind, QStringLiteral("P"));
        QVERIFY2(texts.contains(QStringLiteral("پیچ'دار")) && !texts.contains(QStringLiteral("مهره منفی"))
                     && texts.contains(QStringLiteral("سازنده یک")),
                 qPrintable(texts.join(u'|')));

        // One goods item from the panel: computed at once, and the print's query given it.
        QTest::keyClick(&f, Qt::Key_F2);
        QVERIFY(f.Chooser->isVisible());
        QVERIFY(f.Chooser->MsKalaId.Locate(u"K_Code", QStringLiteral("K1")));
        QTest::mouseClick(f.Chooser->B_Select, Qt::LeftButton);
        QCOMPARE(f.L_CODE_KALA_ARZESH->text(), QStringLiteral("K1"));
        QCOMPARE(rowsOf(f.MsRep, QStringLiteral("K_Code"), QStringLiteral("Arzesh")), QStringList{"K1|1000.00"});
        QString goods;
        script.Do([&](QDialog& dlg) {
            goods = r.Params(QStringLiteral("Rep")).Find(u"K_Code")->Value().toString();
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(goods, QStringLiteral("K1"));
        // A new goods choice empties the labels; leaving the panel keeps them empty.
        QTest::keyClick(&f, Qt::Key_F2);
        QVERIFY(f.L_CODE_KALA_ARZESH->text().isEmpty());
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.Chooser->isVisible() && f.isVisible());

        // The search: NewSearch starts false (the first goes on after the current row).
        f.CO_Maker->setCurrentIndex(-1);
        QTest::mouseClick(f.B_Calc, Qt::LeftButton);   // K1, K5, K2 of the group
        // The two "پیچ" goods, one after the other, whatever the collation's order.
        f.FindKCode = QStringLiteral("پیچ");
        f.MsRep.First();
        while (!f.MsRep.FieldByName(u"K_Name1").AsString().contains(f.FindKCode))
            f.MsRep.Next();
        const QString first = f.MsRep.FieldByName(u"K_Code").AsString();
        f.SearchStep();   // from the row after the current one
        const QString second = f.MsRep.FieldByName(u"K_Code").AsString();
        QVERIFY(first != second && QStringList({first, second}).contains(QStringLiteral("K5")));
        QVERIFY(!f.NewSearch);
        while (f.MsRep.RecNo() < f.MsRep.RecordCount() && !f.MsRep.FieldByName(u"K_Name1").AsString().contains(f.FindKCode))
            f.MsRep.Next();
        QTest::keyClick(&f, Qt::Key_F6);
        QVERIFY(f.NewSearch);
        QCOMPARE(script.LastText(), QStringLiteral("آيتم مورد نظر ديگر يافت نشد"));
        f.FindKCode = QStringLiteral("نیست");
        QTest::keyClick(&f, Qt::Key_F6);
        QCOMPARE(script.LastText(), QStringLiteral("آيتم مورد نظر يافت نشد"));
        qxtest::SaveScreenshot(f, QStringLiteral("rep_arzesh_anbar"));
    }

    // A section lists its own goods and its shelves' (not a shelf's shelves) with the shelf
    // column; a shelf only its own, without it; the print's variables.
    void sectionGoods()
    {
        QCOMPARE(select(QStringLiteral("SELECT K_Code || '@' || AP_Name FROM dbo.Rep_PartKala(1)")),
                 (QStringList{"K1@بخش یک", "K2@قفسه یک"}));
        QCOMPARE(select(QStringLiteral("SELECT K_Code FROM dbo.Rep_PartKala(4)")), QStringList{"K5"});
        QCOMPARE(select(QStringLiteral("SELECT count(*) FROM dbo.Rep_PartKala(3)")), QStringList{"1"});   // R3's K5 only

        qxtest::DialogScript script;
        TFRepPartKala f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.PAnbar->isVisible() && !f.cxGrid1->isEnabled());
        QCOMPARE(f.MsAnbar.RecordCount(), 2);   // 101 and 102
        // The warehouse leads at once into the part choice: a shelf, then the section.
        auto choosePart = [&](int id) {
            script.Do([id](QDialog& dlg) {
                auto& parts = static_cast<TF_AnbarPart&>(dlg);
                QVERIFY(parts.KindForm);
                QVERIFY(parts.MsPart.Locate(u"AP_ID", id));
                parts.Choose();
            });
        };
        choosePart(2);
        QTest::keyClick(f.G_Anbar, Qt::Key_Return);
        QCOMPARE(f.LCode_Anbar->text(), QStringLiteral("101"));
        QCOMPARE(f.LCaptionCode_Part->text(), QStringLiteral("کد قفسه:"));
        QVERIFY(!f.cxGrid1->IsColumnShown(QStringLiteral("AP_Name")));
        QCOMPARE(rowsOf(f.MsRep, QStringLiteral("K_Code"), QStringLiteral("Mojodi")), QStringList{"K2|-2.00"});
        choosePart(1);
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(f.LCaptionName_Part->text(), QStringLiteral("نام بخش:"));
        QVERIFY(f.cxGrid1->IsColumnShown(QStringLiteral("AP_Name")));
        QCOMPARE(f.MsRep.RecordCount(), 2);
        // Another warehouse: a new part choice, cancelled: the part and its warehouse stay.
        QTest::keyClick(&f, Qt::Key_F2);
        QVERIFY(f.PAnbar->isVisible());
        QVERIFY(f.MsAnbar.Locate(u"A_Code", QStringLiteral("102")));
        script.Do([](QDialog& dlg) {
            QCOMPARE(static_cast<TF_AnbarPart&>(dlg).AnbarId, QStringLiteral("102"));
            dlg.reject();
        });
        QTest::mouseClick(f.B_AnbarSelect, Qt::LeftButton);
        QCOMPARE(f.LCode_Anbar->text(), QStringLiteral("101"));
        QCOMPARE(f.LCode_Part->text(), QStringLiteral("1"));
        QCOMPARE(script.PendingAnswers(), 0);
        qxtest::SaveScreenshot(f, QStringLiteral("rep_part_kala"));
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts;
        QVariant id, child;
        script.Do([&](QDialog& dlg) {
            texts = qxtest::PrintedTexts(r);
            id = r.Variable(QStringLiteral("Ap_ID"));
            child = r.Variable(QStringLiteral("HasChild"));
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("RepPartKala"));
        QCOMPARE(id.toString(), QStringLiteral("1"));
        QVERIFY(child.toBool());
        QVERIFY2(texts.contains(QStringLiteral("قفسه یک")) && texts.contains(QStringLiteral("بخش یک")), qPrintable(texts.join(u'|')));
    }

    // The consumption lines: the three kinds (the shortage a stock-take's), each filter, the
    // summed form, the warehouse the user does not see left out.
    void consumption_data()
    {
        QTest::addColumn<QString>("args");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("all") << QString() << QStringList{"1|K1|2|200", "1|K2|2|100", "2|K1|1|150", "3|K1|1|100", "4|K2|1|50"};
        QTest::newRow("consumption") << QStringLiteral("Fz_Kind => 1") << QStringList{"1|K1|2|200", "1|K2|2|100", "4|K2|1|50"};
        QTest::newRow("waste") << QStringLiteral("Fz_Kind => 2") << QStringList{"2|K1|1|150"};
        QTest::newRow("shortage") << QStringLiteral("Fz_Kind => 3") << QStringList{"3|K1|1|100"};
        QTest::newRow("period") << QStringLiteral("AzDAte => '2024-07-10', TaDate => '2024-08-10'")
                                << QStringList{"2|K1|1|150", "3|K1|1|100"};
        QTest::newRow("account") << QStringLiteral("TCode => '8102'") << QStringList{"2|K1|1|150"};
        QTest::newRow("goods") << QStringLiteral("KCode => 'K2'") << QStringList{"1|K2|2|100", "4|K2|1|50"};
        QTest::newRow("section") << QStringLiteral("K_Group => '10', K_GroupItem => '10001'")
                                 << QStringList{"1|K1|2|200", "2|K1|1|150", "3|K1|1|100"};
        QTest::newRow("maker") << QStringLiteral("K_Sazandeh => 'M1'") << QStringList{"1|K1|2|200", "2|K1|1|150", "3|K1|1|100"};
        QTest::newRow("property") << QStringLiteral("K_Prop1 => 7") << QStringList{"1|K2|2|100", "4|K2|1|50"};
        QTest::newRow("outside supplier") << QStringLiteral("ProKind => 'E', ProCode => 41") << QStringList();
        QTest::newRow("own goods") << QStringLiteral("ProKind => 'I'")
                                   << QStringList{"1|K1|2|200", "1|K2|2|100", "2|K1|1|150", "3|K1|1|100", "4|K2|1|50"};
    }
    void consumption()
    {
        QFETCH(QString, args);
        QFETCH(QStringList, rows);
        const QString call = args.isEmpty() ? QStringLiteral("dbo.Rep_FZ()") : QStringLiteral("dbo.Rep_FZ(%1)").arg(args);
        QCOMPARE(select(QStringLiteral("SELECT NuFactor || '|' || CASE K_Name WHEN 'پیچ''دار' THEN 'K1' ELSE 'K2' END || '|' || "
                                       "trim_scale(Qty) || '|' || trim_scale(PriceKoll) FROM %1 ORDER BY 1").arg(call)),
                 rows);
    }
    void consumptionSummed()
    {
        QStringList summed = select(QStringLiteral("SELECT K_Name || '|' || T_Name || '|' || trim_scale(Qty) || '|' || trim_scale(PriceKoll) "
                                                   "|| '|' || num_nulls(Price, A_Name, shdate, FzKind, NuFactor, NuGhabz) FROM dbo.Rep_FZ('1')"));
        QStringList expected{"مهره منفی|هزینه مصرف|3|150|6", "پیچ'دار|هزینه مصرف|3|300|6", "پیچ'دار|هزینه ضایعات|1|150|6"};
        summed.sort();
        expected.sort();
        QCOMPARE(summed, expected);
        QCOMPARE(select(QStringLiteral("SELECT FzKind || NuGhabz FROM dbo.Rep_FZ(Fz_Kind => 3)")), QStringList{"کسري33"});
    }

    // The screen: computed at opening; the summed form at the next computation; "خارجی"
    // without a supplier refused (business kind 8); the property choosers by business kind.
    void consumptionScreen()
    {
        qxtest::DialogScript script;
        {
            SetInstallationValue(&TInstallation::BusinessKind, 8);
            TFRepUseKala f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            // The default start date may lie after the fixture's year: the period first.
            QVERIFY(f.MsRep.Active());
            f.AzEdit->SetDate(QStringLiteral("1403/01/01"));
            f.TaEdit->SetDate(QStringLiteral("1403/12/29"));
            QTest::keyClick(&f, Qt::Key_F5);
            QCOMPARE(f.MsRep.RecordCount(), 5);
            QCOMPARE(f.MsRep.RecNo(), 5);   // the last row
            f.RgOutput->SetItemIndex(1);
            QVERIFY(f.cxGrid1->IsColumnShown(QStringLiteral("Price")));   // not before the next computation
            f.RgKind->Button(0)->click();   // consumption, computed
            QVERIFY(!f.cxGrid1->IsColumnShown(QStringLiteral("Price")));
            QCOMPARE(f.MsRep.RecordCount(), 2);
            QVERIFY(!f.PProp->isVisibleTo(&f));
            QVERIFY(f.RgProvider->isEnabled());
            f.RgProvider->SetItemIndex(1);
            QTest::mouseClick(f.B_Calc, Qt::LeftButton);
            QCOMPARE(script.LastText(), kMsgUseKalaNoSupplier);
            QCOMPARE(f.focusWidget(), f.CxBoExh);
            QVERIFY(f.CxBoExh->SetKeyValue(41));
            QTest::mouseClick(f.B_Calc, Qt::LeftButton);
            QCOMPARE(f.MsRep.RecordCount(), 0);
            qxtest::SaveScreenshot(f, QStringLiteral("rep_use_kala"));
        }
        for (const auto& [kind, shown, number] : {std::tuple{0, 0, 1}, {2, 4, 2}, {3, 2, 3}, {5, 1, 4}, {6, 4, 5}, {7, 4, 0}, {12, 4, 0}}) {
            SetInstallationValue(&TInstallation::BusinessKind, kind);
            TFRepUseKala f;
            int n = 0;
            for (ui::LookupBox* b : f.CoProp)
                n += b->isVisibleTo(&f) ? 1 : 0;
            QCOMPARE(n, shown);
            QCOMPARE(f.PProp->isVisibleTo(&f), shown > 0);
            QVERIFY(!f.RgProvider->isEnabled());
            QCOMPARE(TFRepUseKala::PrintNumber(kind), number);
        }
        SetInstallationValue(&TInstallation::BusinessKind, 0);
    }
};

QX_TEST_CLASS(TstWarehouseReports)
#include "tst_warehouse_reports.moc"
