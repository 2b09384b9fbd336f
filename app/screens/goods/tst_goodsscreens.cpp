// The goods' windows shown as a person sees them, on the display and with the checks of
// app/screens/ScreenTest.h: each lies on the screen whole, its buttons inside it, and a picture
// of the screen goes to the test output.
#include "app/screens/ScreenTest.h"
#include "goods/labels/ULabelRun.h"
#include "ledger/UVoucherStore.h"

// Fills the company world with goods, groups, prices, labels and models, opens the windows over
// them and has lookAt save a picture and collect layout faults for cleanupTestCase to report.
// Non-modal screens stay open between pictures while the test changes pages, marks and menus;
// modal dialogs are driven by steps queued beforehand, which also end them. The tests share one
// database and run in the order they are declared, and that order matters: goodsScreens expects
// exactly its own four goods, and goodsSearch puts its goods in the sections goodsScreens created.
class TstGoodsScreens : public TScreenTest {
    Q_OBJECT

private slots:
    // Runs once for the whole class. The data modules and the main window then live through every
    // test, which is why the tests reopen or refresh the shared lists themselves.
    void initTestCase() { SetUp(QStringLiteral("screens_goods")); }
    void cleanupTestCase() { TearDown(); }


    // The goods master data: the groups' tree with its dialog, units, producers with their
    // dialog, a property list.
    void goodsScreens()
    {
        // Top groups have level 1, sections level 2 with their group's code in GI_PCode; the
        // groups go in by an earlier statement so that the parents exist. Groups 12 and 13 are
        // inserted without ON CONFLICT, so this must come before the tests that merely tolerate
        // them, such as priceScreens. The units may already be there and are then kept.
        w->year(QStringLiteral(
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('12', 'لوازم خانگی', 1), ('13', 'مواد غذایی', 1);"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('12001', 'لوازم برقی آشپزخانه', '12', 2), "
            "('12002', 'ظروف', '12', 2), ('13001', 'لبنیات', '13', 2);"
            "INSERT INTO dbo.Unit1 (U_Code1, Name, PointFlag, Tax_UnitID) VALUES (101, 'عدد', false, '1627'), "
            "(102, 'کیلوگرم', true, '164'), (103, 'کارتن', false, NULL) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Sazandeh (M_Code, SZ_Name, SZ_B_Name) VALUES ('62612345', 'صنایع غذایی نمونه', 'نمونه'), "
            "('62600001', 'کارخانه لوازم خانگی پارس', NULL);"
            "INSERT INTO dbo.Kala_Prop1 (KPr_Name) VALUES ('درجه یک'), ('درجه دو');"));
        qxtest::KeptSession kept;
        UserAccess.F_GroupItem = std::remove_reference_t<decltype(UserAccess.F_GroupItem)>::All();
        UserAccess.F_Unit = std::remove_reference_t<decltype(UserAccess.F_Unit)>::All();
        UserAccess.F_Sazandeh = std::remove_reference_t<decltype(UserAccess.F_Sazandeh)>::All();
        SetInstallationValue(&TInstallation::KalaPropCaption1, QStringLiteral("درجــه"));
        qxtest::DialogScript script;
        // The callers cast the result with qobject_cast, which gives null for a null or for a
        // screen of another class, so the QVERIFY after each cast stops the test before the
        // pointer is used.
        const auto open = [&](const char* cls) {
            TActionDef def;
            def.formClass = QString::fromLatin1(cls);
            def.kind = TOpenKind::NonModal;
            def.placement = TPlacement::WorkAreaCentre;
            return main->Actions().OpenScreen(def);
        };
        auto* g = qobject_cast<TFGroupItem*>(open("TFGroupItem"));
        QVERIFY(g);
        // Locate moves the data set's cursor to a section below group 12. SyncSelection then
        // brings the tree to that row and FollowCurrent the rest of the screen, so both must come
        // after it and before the picture.
        QVERIFY(g->MsGroupItem.Locate(u"GI_Code", QStringLiteral("12001")));
        g->Tree->SyncSelection();
        g->FollowCurrent();
        lookAt(*g->window(), QStringLiteral("GroupItem"), faults);
        // One step for each dialog, queued just before the call that opens it. The call does not
        // come back until the dialog closes, so a step queued after it would be too late; looking
        // ends each dialog with mrCancel.
        script.Do(looking(QStringLiteral("GroupItem_NE-section"), faults));
        g->NewItem();
        script.Do(looking(QStringLiteral("GroupItem_NE-group"), faults));
        g->NewGroup();
        g->window()->close();
        auto* u = qobject_cast<TFunit*>(open("TFunit"));
        QVERIFY(u);
        lookAt(*u->window(), QStringLiteral("unit"), faults);
        u->window()->close();
        auto* s = qobject_cast<TFSazandeh*>(open("TFSazandeh"));
        QVERIFY(s);
        lookAt(*s->window(), QStringLiteral("Sazandeh"), faults);
        script.Do(looking(QStringLiteral("Sazandeh_NE"), faults));
        s->RunCommand(TListForm::CmdEdit);
        s->window()->close();
        {
            // The dialog is a local with the main window as parent. It is destroyed at the end of
            // the block and takes itself off the parent's children, so the main window does not
            // delete it a second time.
            TFKalaProperty p(main.get());
            p.setKalaPropertyType(0);
            script.Do(looking(QStringLiteral("KalaProperty"), faults));
            ui::ExecModal(p);
        }
        // The goods management screen: a few goods, one of an outside supplier (its row in
        // the highlight colours), then in selection mode with two marked and the operations
        // menu open.
        w->year(QStringLiteral(
            "INSERT INTO dbo.BoExhibitors (ExhCode, ExhName) VALUES (7, 'شرکت پخش نمونه') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeUser, Barcode, All_Inventory, K_ProviderKind, K_ProviderCode) VALUES"
            " ('12-001-00000001', 'چای ساز برقی دو لیتری', '12001', 101, '1001', '6261234500017', 12, 'I', NULL),"
            " ('12-001-00000002', 'آبمیوه گیری چهار کاره', '12001', 101, '1002', '6261234500024', 0, 'I', NULL),"
            " ('12-002-00000001', 'قابلمه چدنی سایز ۲۴', '12002', 101, '1003', NULL, 3.5, 'E', 7),"
            " ('13-001-00000001', 'پنیر سفید ۴۰۰ گرمی', '13001', 102, '1004', '6261234500048', 1250.25, 'I', NULL)"
            " ON CONFLICT DO NOTHING"));
        UserAccess.F_Kala = std::remove_reference_t<decltype(UserAccess.F_Kala)>::All();
        auto* k = qobject_cast<TFKala*>(open("TFKala"));
        QVERIFY(k);
        // The four goods inserted just above. The check relies on this test running before
        // goodsSearch, priceScreens and the others add goods to the same database.
        QCOMPARE(k->TKalaId.RecordCount(), 4);
        lookAt(*k->window(), QStringLiteral("Kala"), faults);
        k->SetSelectionMode(true);
        // One ordinary goods item and the outside supplier's (K_ProviderKind 'E') are marked, so
        // the picture shows a mark on both kinds of row.
        k->SetMark(QStringLiteral("12-001-00000001"), true);
        k->SetMark(QStringLiteral("12-002-00000001"), true);
        lookAt(*k->window(), QStringLiteral("Kala-selection"), faults);
        // popup() returns at once, unlike exec(), so the test can take a picture while the menu is
        // open. It takes the menu's top left corner; subtracting the menu's height from the
        // button's top makes the menu end where the button begins. With the button at y 700 and a
        // menu 200 high, the menu starts at 500.
        k->OperationsMenu->popup(k->B_Operations->mapToGlobal(QPoint(0, 0)) - QPoint(0, k->OperationsMenu->sizeHint().height()));
        QTest::qWait(50);
        // The menu is a window of its own, so the whole display is saved without the layout checks
        // that lookAt would make on the goods screen.
        saveScreen(QStringLiteral("Kala-operations"));
        // An open popup holds the mouse and the keyboard, so it is hidden before the screen under
        // it is closed.
        k->OperationsMenu->hide();
        k->window()->close();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The goods choice of a sale invoice over the shared list: the invoice page with the
    // stock of two warehouses, an outside supplier's row in the warning colours, and the
    // side panel unfolded.
    void goodsSearch()
    {
        // The sections 13001 and 12001 come from goodsScreens. All_Inventory is summed from the
        // stock rows so that the total and the warehouses agree: goods 130010000001 has 24 in
        // warehouse 101 and 6 in 102, together 30; the other two have stock in 101 only, 8 and 3.
        w->year(QStringLiteral(
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('14', 'نوشیدنی', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'انبار قطعات یدکی'), ('102', 'انبار مواد اولیه') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, K_PrKH, K_PrFo, K_PrRe, K_ProviderKind) VALUES "
            "  ('130010000001', 'چای سیاه ممتاز ۵۰۰ گرمی', '13001', 1500000, 1850000, 1900000, 'I'),"
            "  ('130010000002', 'پنیر سفید صبحانه', '13001', 420000, 510000, 530000, 'E'),"
            "  ('120010000001', 'کتری برقی استیل', '12001', 9500000, 11800000, 12500000, 'I');"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi, L_P_Kharid, L_P_Forosh) VALUES "
            "  ('101', '130010000001', 24, 1500000, 1850000), ('101', '130010000002', 8, 420000, 510000),"
            "  ('101', '120010000001', 3, 9500000, 11800000), ('102', '130010000001', 6, 0, 0);"
            "UPDATE dbo.KalaId k SET All_Inventory = (SELECT sum(Mojodi) FROM dbo.Inventory i WHERE i.K_Code = k.K_Code) "
            "  WHERE k.K_Code IN ('130010000001', '130010000002', '120010000001');"));
        qxtest::KeptSession kept;
        UserAccess.User_CanSeePriceKH_InFo = true;
        UserAccess.User_CanSeeKalaMojodi_InFo = true;
        UserAccess.User_CanSeeMojodiInAllAnbar_InFo = true;
        SetSessionValue(&TSession::VisKala, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        // The order counts from here on: the session's limits are already set, the warehouse list
        // is reopened with the new parameter, the goods SQL is built, and only then is the list
        // opened for warehouse 101. A list opened earlier would have been read under the former
        // limits.
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(Session().VisAnbar);
        FDM1->TAnbarID.Open();
        FDM1->BuildGoodsLookupSql();
        FDM1->OpenKalaList(FDM1->MsKalaExits, QStringLiteral("101"));
        qxtest::DialogScript script;
        {
            TFSearchKala f(main.get());
            f.Factor_Kind = quint8(F_kind::FK_FO);
            f.DsKala = &FDM1->MsKalaExits;
            // The filter box first (the name box would move the cursor to the first row).
            const quint8 kind = CompanyOptions().KindOfSearchKala;
            // The former value is kept in kind and put back once ShowModal returns, so the second
            // opening below, the one with the side panel, runs with the usual search box.
            SetCompanyOption(&TCompanyOptions::KindOfSearchKala, 3);
            script.Do([&](QDialog& d) {
                // The outside supplier's row in the warning colours, the cursor elsewhere.
                QVERIFY(FDM1->MsKalaExits.Locate(u"K_Code", QStringLiteral("130010000001")));
                // The cursor is placed and the grid synchronised twice, before and after
                // waitShown, because showing the window may move the row. The picture must have
                // the cursor on 130010000001: on the supplier's row the selection would hide the
                // warning colours.
                static_cast<TFSearchKala&>(d).ActiveView()->SyncSelection();
                waitShown(d);
                QVERIFY(FDM1->MsKalaExits.Locate(u"K_Code", QStringLiteral("130010000001")));
                static_cast<TFSearchKala&>(d).ActiveView()->SyncSelection();
                lookAt(d, QStringLiteral("SearchKala"), faults);
                d.done(mrCancel);
            });
            f.ShowModal();
            SetCompanyOption(&TCompanyOptions::KindOfSearchKala, kind);
        }
        {
            TFSearchKala f(main.get());
            f.Factor_Kind = quint8(F_kind::FK_FO);
            f.DsKala = &FDM1->MsKalaExits;
            script.Do([&](QDialog& d) {
                // Unfolded before lookAt, so the layout checks measure the window with the panel
                // open.
                static_cast<TFSearchKala&>(d).FoldPanel(false);
                lookAt(d, QStringLiteral("SearchKala-panel"), faults);
                d.done(mrCancel);
            });
            f.ShowModal();
        }
        // The list belongs to the shared data module and outlives both dialogs, so it is closed
        // here and not left open for the following tests.
        FDM1->MsKalaExits.Close();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The goods editor's six pages, for a new goods item with its group and section chosen.
    void goodsEditor()
    {
        // Group 14 may already exist from goodsSearch, and that row, its name included, is then
        // kept. The test relies only on the codes 14 and 14001, which it passes to NewGoods.
        w->year(QStringLiteral(
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('14', 'لوازم تحریر', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('14001', 'دفتر', '14', 2) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (101, 'عدد') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'انبار مرکزی'), ('102', 'فروشگاه') ON CONFLICT DO NOTHING;"));
        qxtest::KeptSession kept;
        qxtest::Kept<QString> vis(&TSession::VisAnbar);
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        qxtest::DialogScript script;
        // The step runs inside NewGoods, the only time the editor exists. It captures this to
        // reach the fixture's fault list.
        script.Do([this](QDialog& dlg) {
            auto& d = static_cast<TFKala_NE&>(dlg);
            d.cxKalaName->setText(QStringLiteral("دفتر صد برگ"));
            // The prices go in as Currency values made from rials, not as text, so they do not
            // depend on how the box reads typed digits.
            d.K_PriceKh->SetValue(Currency::FromRials(125000));
            d.K_PriceFo->SetValue(Currency::FromRials(150000));
            d.SetWarehouseChecked(QStringLiteral("101"), true);
            // Runs over count(), so a page added to the editor is pictured without a change here.
            // The file names count from 1: index 0 gives Kala_NE-page1.
            for (int i = 0; i < d.cxPageControl1->count(); ++i) {
                d.cxPageControl1->setCurrentIndex(i);
                lookAt(d, QStringLiteral("Kala_NE-page%1").arg(i + 1), faults);
            }
            d.done(mrCancel);
        });
        // The step cancels the editor, so an empty result is expected.
        QVERIFY(NewGoods(main.get(), false, QStringLiteral("14"), QStringLiteral("14001")).isEmpty());
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The price screens: the price dialog, the group panel, both pages of the chosen goods'
    // change, the three pages of the minimum and maximum window, the price list as a grid,
    // with pictures and as cards, and the price pairs.
    void priceScreens()
    {
        // Both goods lie under their minimum stock: 7 against a minimum of 10 in warehouse 101,
        // and -2 against 0 in warehouse 102. The negative stock also shows how the windows draw a
        // minus sign in right-to-left text.
        w->year(QStringLiteral(
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('12', 'لوازم خانگی', 1) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('12001', 'لوازم برقی آشپزخانه', '12', 2)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (101, 'عدد') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'انبار مرکزی'), ('102', 'فروشگاه') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeUser, All_Inventory, K_PrKH, K_PrFo, K_PrRe, P_Fo2) VALUES"
            " ('12-001-00000011', 'اتو بخار سه هزار وات', '12001', 101, '1011', 7, 12345000, 13580000, 14500000, 15000000),"
            " ('12-001-00000012', 'سماور برقی', '12001', 101, '1012', -2, 4500000, 5200000, 5600000, 5900000)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi, kala_Min, Kala_Max, L_P_Omdeh) VALUES"
            " ('101', '12-001-00000011', 7, 10, 50, 14500000), ('102', '12-001-00000012', -2, 0, 5, 5600000)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaPrices (K_Code, K_PriceFO, K_PriceMasraf) VALUES ('12-001-00000011', 14500000, 15000000);"));
        qxtest::KeptSession kept;
        qxtest::Kept<QString> vis(&TSession::VisAnbar), def(&TCompanyOptions::PriceList_Def);
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisKala, QStringLiteral("ALL"));
        SetCompanyOption(&TCompanyOptions::PriceList_Def, {});
        UserAccess.FR_PriceList = true;
        qxtest::DialogScript script;
        {
            TFEditPrice d(main.get());
            d.LName->setText(QStringLiteral("اتو بخار سه هزار وات"));
            // The first four values are the prices of goods 12-001-00000011 as inserted above, in
            // the order K_PrKH, K_PrFo, K_PrRe, P_Fo2; the last three are left at their default.
            d.SetPrices({Currency::FromRials(12345000), Currency::FromRials(13580000), Currency::FromRials(14500000),
                         Currency::FromRials(15000000), {}, {}, {}});
            d.Percent[0]->setValue(10);
            script.Do(looking(QStringLiteral("EditPrice"), faults));
            ui::ExecModal(d);
        }
        {
            TFGroupPricePanel p(main.get());
            script.Do(looking(QStringLiteral("GroupPricePanel"), faults));
            ui::ExecModal(p);
        }
        {
            TFChangePrice c(main.get());
            // The step captures c itself, so it needs no cast; d is the same window seen as a
            // QDialog. Both pages are looked at in one opening, and done comes only after the
            // second.
            script.Do([&](QDialog& d) {
                c.Pages->setCurrentWidget(c.Tb_Replace);
                lookAt(d, QStringLiteral("ChangePrice-replace"), faults);
                c.Pages->setCurrentWidget(c.Tb_Change);
                lookAt(d, QStringLiteral("ChangePrice-change"), faults);
                d.done(mrCancel);
            });
            ui::ExecModal(c);
        }
        // A new window for each page, so that nothing chosen on one page shows in the picture of
        // the next.
        for (const char* page : {"Tb_KalaMinMax", "Tb_RavuduPrice", "Tb_PKala"}) {
            TFKalaMinMax m(main.get());
            m.SelectPage(QString::fromLatin1(page));
            if (m.Page() == u"Tb_RavuduPrice") {
                m.Panel3->setText(QStringLiteral("قيمت گذاري کالاهاي سطح فروش"));
                // The warehouse is chosen in code and not by a click, so WarehouseChosen is called
                // explicitly after the key is set, and before the window is shown.
                m.LU_AnbarCode->SetKeyValue(QStringLiteral("101"));
                m.WarehouseChosen();
            }
            script.Do([&, page](QDialog& d) {
                // A lookup list still dropped down would cover the page in the picture, so it is
                // hidden first.
                if (m.Page() == u"Tb_KalaMinMax")
                    m.LU_Anbar->hidePopup();
                lookAt(d, QStringLiteral("KalaMinMax-") + QString::fromLatin1(page), faults);
                d.done(mrCancel);
            });
            ui::ExecModal(m);
        }
        {
            // Only the class name is set; how and where the screen opens is left to the defaults
            // of TActionDef, unlike the open helper of the other tests.
            TActionDef open;
            open.formClass = QStringLiteral("TFPriceList");
            auto* f = qobject_cast<TFPriceList*>(main->Actions().OpenScreen(open));
            QVERIFY(f);
            lookAt(*f->window(), QStringLiteral("PriceList"), faults);
            f->Rg_View->SetItemIndex(1);
            lookAt(*f->window(), QStringLiteral("PriceList-cards"), faults);
            // The screen is asked to close itself. Closing window() would close the main window if
            // the screen were held inside it.
            f->CloseScreen();
            QTest::qWait(20);
        }
        {
            TFKalaPrices k(main.get());
            script.Do(looking(QStringLiteral("KalaPrices"), faults));
            ui::ExecModal(k);
        }
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The goods screen's secondary codes (both pages), change of group and web dialogs; the
    // barcode label screen's three pages with a layout and a pattern, the layout dialog, the
    // pattern editor and the invoice label dialog.
    void goodsCodesAndLabels()
    {
        // Group 16 is used by no other test here, so it goes in without ON CONFLICT. The layout
        // fits its page: four columns of 48 with three gaps of 3 make 201, and with the left
        // margin of 3 that is 204 of 210. The pattern's line finds its header by max(Row_Id),
        // which is the header inserted by the statement just before it.
        w->year(QStringLiteral(
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_Lvl) VALUES ('16', 'نوشیدنی سرد', 1);"
            "INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('16001', 'آبمیوه', '16', 2), ('16002', 'لبنی', '16', 2);"
            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (101, 'عدد') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, U_Code1, K_CodeUser, Barcode, K_PrFo, K_WebView, K_WebRate) VALUES"
            " ('16-001-00000001', 'آب پرتقال طبیعی یک لیتری', '16001', 101, '5001', '6260100200302', 85000, true, 4),"
            " ('16-002-00000001', 'دوغ گازدار', '16002', 101, '5002', '00123', 30000, false, 1);"
            "INSERT INTO dbo.KalaOCode (K_OCode, K_Code) VALUES ('OJ-1', '16-001-00000001'), ('OJ-2', '16-001-00000001');"
            "INSERT INTO dbo.Kala_WebProp (K_Code, K_WDesc) VALUES ('16-001-00000001', 'آب پرتقال بدون شکر افزوده، بطری شیشه‌ای');"
            "INSERT INTO dbo.LabelPrint (L_Name, L_WPage, L_HPage, L_ColumnNo, L_ColumnGap, L_RowGap, L_Witdh, L_Height, L_FTop,"
            " L_FLeft, L_KNFont, L_KNSize) VALUES ('چهار ستونی A4', 210, 297, 4, 3, 2, 48, 30, 3, 3, 'DejaVu Sans', 9);"
            "INSERT INTO dbo.H_PatternLabel (Pat_Name, Act_DescT, Pat_DescT) VALUES ('نوشیدنی ها', true, 'حراج تابستانه');"
            "INSERT INTO dbo.D_PatternLabel (P_Id, L_KCode, L_Barcode, L_Num)"
            " SELECT max(Row_Id), '16-001-00000001', '6260100200302', 8 FROM dbo.H_PatternLabel;"));
        qxtest::KeptSession kept;
        UserAccess.F_Kala = std::remove_reference_t<decltype(UserAccess.F_Kala)>::All();
        qxtest::DialogScript script;
        const auto open = [&](const char* cls) {
            TActionDef def;
            def.formClass = QString::fromLatin1(cls);
            def.kind = TOpenKind::NonModal;
            def.placement = TPlacement::WorkAreaCentre;
            return main->Actions().OpenScreen(def);
        };
        auto* k = qobject_cast<TFKala*>(open("TFKala"));
        QVERIFY(k);
        k->RefreshList();   // the screen the goods test closed comes back with its list of then
        QVERIFY(k->TKalaId.Locate(u"K_Code", QStringLiteral("16-001-00000001")));
        // The name of the operations menu item on the left, the picture's name on the right.
        const std::pair<const char*, const char*> items[] = {
            {"A_NewOCode", "KalaOCode-new"}, {"A_OCodes", "KalaOCode-list"}, {"A_Web", "kalaWeb_NE"}};
        for (const auto& [item, name] : items) {
            script.Do(looking(QString::fromLatin1(name), faults));
            // trigger() runs the connected handlers before it returns, so each dialog is opened,
            // looked at and cancelled within this line, and the next item starts from the same
            // goods row.
            k->Item(QString::fromLatin1(item))->trigger();
        }
        // The goods list's label print, as its button opens it; and under the caption the
        // shared dialog's pages are looked at with, to set beside its former page.
        UserAccess.B_ChapBarcode = true;
        script.Do(looking(QStringLiteral("LabelRun"), faults));
        k->PrintBarcode();
        {
            TFLabelRun f(main.get());
            f.setWindowTitle(kMsgCopySanadCaption);
            script.Do(looking(QStringLiteral("LabelRun-shared-caption"), faults));
            f.ShowModal();
        }
        // The goods item is marked before the change of group is triggered, so that the command
        // has a selection to work on.
        k->SetSelectionMode(true);
        k->SetMark(QStringLiteral("16-001-00000001"), true);
        script.Do(looking(QStringLiteral("ChangeGIKala"), faults));
        k->Item(QStringLiteral("A_ChangeGI"))->trigger();
        k->window()->close();
        QTest::qWait(20);

        auto* l = qobject_cast<TF_Label*>(open("TF_Label"));
        QVERIFY(l);
        const char* pages[] = {"Label-layouts", "Label-patterns", "Label-print"};
        // The array follows the page numbers: ShowPage(0) goes with Label-layouts, ShowPage(2)
        // with Label-print. A page moved in the window needs its name moved here too.
        for (int i = 0; i < 3; ++i) {
            l->ShowPage(i);
            lookAt(*l->window(), QString::fromLatin1(pages[i]), faults);
        }
        // The loop ended on the print page, so the page with the layouts is brought back before
        // its edit command, and likewise the patterns page before EditPattern.
        l->ShowPage(TF_Label::PageLayouts);
        script.Do(looking(QStringLiteral("PrintLabel_NE"), faults));
        l->EditLayout();
        l->ShowPage(TF_Label::PagePatterns);
        script.Do(looking(QStringLiteral("PatternLabel_NE"), faults));
        l->EditPattern();
        l->window()->close();
        QTest::qWait(20);
        script.Do(looking(QStringLiteral("PrintBarcode"), faults));
        PrintDocumentLabels(main.get(), 1);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // Models and colours: the two lists with their dialogs, the model-colours screen and
    // the goods-models screen over all goods and over one goods item.
    void modelColourScreens()
    {
        // The codes of models and colours are not given in the inserts, so the two functions get
        // them by selecting on the names. Goods 70-001-00000001 thus receives two models, and one
        // model joined with two colours makes two model-colour pairs. The plain model has
        // Has_Color false and gets no colour.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Sazandeh (M_Code, SZ_Name) VALUES ('62670001', 'پوشاک ایران'), ('62670002', 'کفش ملی') "
            "  ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('170', 'انبار پوشاک') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, M_Code, Model_Flag) VALUES "
            "  ('70-001-00000001', 'پیراهن مردانه آستین بلند', '62670001', true),"
            "  ('70-001-00000002', 'شلوار پارچه ای', '62670001', true), ('70-001-00000003', 'کفش چرم', '62670002', true)"
            "  ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('170', '70-001-00000001'), ('170', '70-001-00000002') "
            "  ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Model (M_Name, M_Desc, Has_Color, Maker_Code) VALUES ('چهارخانه', 'پارچه نخی چهارخانه ریز', true, '62670001'),"
            "  ('راه راه', 'راه راه عمودی', true, '62670001'), ('ساده', NULL, false, '62670001'), ('اسپرت', 'رویه جیر', true, '62670002');"
            "INSERT INTO dbo.Color (C_Name, C_Desc) VALUES ('سفید', NULL), ('آبی نفتی', 'رنگ ثابت'), ('طوسی', NULL), ('مشکی', NULL);"
            "SELECT dbo.Create_Kala_Model('70-001-00000001', M_Code) FROM dbo.Model WHERE M_Name IN ('چهارخانه', 'ساده');"
            "SELECT dbo.Create_Model_Color(m.M_Code, c.C_Code) FROM dbo.Model m, dbo.Color c "
            "  WHERE m.M_Name = 'چهارخانه' AND c.C_Name IN ('سفید', 'آبی نفتی');"));
        qxtest::KeptSession kept;
        UserAccess.F_Model = std::remove_reference_t<decltype(UserAccess.F_Model)>::All();
        UserAccess.F_Color = std::remove_reference_t<decltype(UserAccess.F_Color)>::All();
        UserAccess.F_KalaModel = true;
        UserAccess.F_ModelColor = true;
        qxtest::DialogScript script;
        // Opens by action name, so the action's own row decides how the screen is shown. The
        // helper action() returns an empty definition for a name no row has, so the names must
        // match letter by letter, AssigenModel included.
        const auto open = [&](const char* name) { return main->Actions().OpenScreen(action(name)); };
        // The lists open modally: each is looked at from the script of its own opening.
        auto* m = qobject_cast<TFModel*>(CreateRegisteredForm(QStringLiteral("TFModel"), main.get()));
        QVERIFY(m);
        // Made non-modal so that the test goes on after show() and can look at the list and then
        // call its edit command. The Window flag gives it a top-level window although the main
        // window is its parent. Both are set before show(), since changing the flags of a visible
        // window hides it.
        m->setWindowModality(Qt::NonModal);
        m->setWindowFlag(Qt::Window, true);
        // The size is settled before centring, because the position depends on it.
        m->adjustSize();
        ui::CentreInWorkArea(m);
        m->show();
        QVERIFY(m->MsModel.Locate(u"M_Name", QStringLiteral("چهارخانه")));
        lookAt(*m, QStringLiteral("Model"), faults);
        script.Do(looking(QStringLiteral("Model_NE"), faults));
        m->EditRecord();
        // The list was created on the heap under the main window and would live as long as it
        // does; it is deleted as soon as its pictures are taken, after its dialog has closed.
        delete m;
        auto* c = qobject_cast<TFColor*>(CreateRegisteredForm(QStringLiteral("TFColor"), main.get()));
        QVERIFY(c);
        c->setWindowModality(Qt::NonModal);
        c->setWindowFlag(Qt::Window, true);
        c->adjustSize();
        ui::CentreInWorkArea(c);
        c->show();
        lookAt(*c, QStringLiteral("Color"), faults);
        script.Do(looking(QStringLiteral("Color_NE"), faults));
        c->NewRecord();
        delete c;
        // This screen holds the test until it closes, so the choice of row, the picture and the
        // closing all happen in the step. The row chosen is the model that was given two colours.
        script.Do([&](QDialog& d) {
            auto& f = static_cast<TFModel_Color&>(d);
            f.MsModel.Locate(u"M_Name", QStringLiteral("چهارخانه"));
            lookAt(d, QStringLiteral("Model_Color"), faults);
            d.reject();
        });
        open("AssignColor");
        // Same course for the goods-models screen, on the goods item that was given two models.
        script.Do([&](QDialog& d) {
            auto& f = static_cast<TFKala_Model&>(d);
            f.MsKala.Locate(u"K_Code", QStringLiteral("70-001-00000001"));
            lookAt(d, QStringLiteral("Kala_Model-all"), faults);
            d.reject();
        });
        open("AssigenModel");
        script.Do(looking(QStringLiteral("Kala_Model-one"), faults));
        // Fields not named here keep their defaults. The maker's code must be the one stored with
        // the goods, 62670001, the maker of both its models.
        ShowKalaModels(main.get(), {.KM_FormOption = TKalaModelOption::KM_ShowOneKala,
                                    .Selected_KCode = QStringLiteral("70-001-00000001"),
                                    .Sazandeh_Code = QStringLiteral("62670001")});
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }
};

QX_TEST_CLASS(TstGoodsScreens)
#include "tst_goodsscreens.moc"
