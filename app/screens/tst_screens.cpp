// Every window of the start-up, the shared routines, the main window and the access
// screens, shown as a person sees them: on a 1366 by 768 display with a window manager
// (tests/support/with-xvfb). Each must lie on the screen whole, its buttons inside it;
// a picture of the screen goes to the test output for a person to look at.

#include "app/screens/ScreenTest.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "reports/inventory/UStockTaking.h"
#include "reports/inventory/UStockTakingSerial.h"
#include "reports/inventory/UStockTakingVariants.h"
#include "shell/UShareForm.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStackedWidget>

// Shows the program's windows one after another and checks how each lies on the screen. Windows
// that do not block go straight to lookAt(); modal dialogs are handled by looking() steps queued
// in a DialogScript before the call that opens them, since that call returns only after the dialog
// has closed. The steps are queued in the order the dialogs appear, so adding or moving a dialog
// means changing the queue with it. Faults of layout collect in the shared faults list, and
// several tests first write the rows their screens need.
class TstScreens : public TScreenTest {
    Q_OBJECT

private slots:
    void initTestCase() { SetUp(QStringLiteral("screens")); }
    void cleanupTestCase() { TearDown(); }

    void mainWindow()
    {
        lookAt(*main, QStringLiteral("main-window"), faults);
        // The frame, not just the client area, must be as wide as the 1366 pixel display, so a
        // main window that opens unmaximized fails here.
        QCOMPARE(main->frameGeometry().size().width(), 1366);
    }

    void splash()
    {
        TFSpalsh s;
        s.show();
        lookAt(s, QStringLiteral("splash"), faults);
    }

    void messages()
    {
        qxtest::DialogScript script;
        // Four steps for the four dialogs that follow, in the same order: the message, the
        // question, the amount, the date. A call put between them without its own step would shift
        // the later names onto the wrong dialogs.
        script.Do(looking(QStringLiteral("message"), faults))
            .Do(looking(QStringLiteral("question"), faults))
            .Do(looking(QStringLiteral("input-amount"), faults))
            .Do(looking(QStringLiteral("input-date"), faults));
        // This text is long and mixes \r\n with a bare \n, so the picture shows how the message
        // box treats both kinds of line break and how it grows.
        ShowMsg(QStringLiteral("1)خطا در برقراري ارتباط با سرور.\r\nلطفاً از روشن بودن و دسترسي به سرور مطمئن شويد. ارتباط بين سيستم هاي شبکه را چک نموده \r\n"
                               "و صحت داده هاي فايل ارتباط با سرور را بررسي کنيد.\nآیا مایل به انجام تنظیمات اتصال به سرور هستید؟"));
        AskMsg(QStringLiteral("آيا مي خواهيد از اطلاعات پشتيبان بگيريد ؟"), mtError, {mbYes, mbNo, mbCancel});
        Currency amount;
        InputQueryAmount(main->font(), QStringLiteral("مبلغ"), QStringLiteral("مبلغ مورد نظر را وارد نماييد"), Currency(125000),
                         Currency(0), Currency(0), amount);
        QString date;
        InputQueryDate(main->font(), QStringLiteral("تاريخ"), QStringLiteral("تاريخ مورد نظر را وارد نماييد"), date);
        // The second batch goes to the same script once the first four dialogs are done, again
        // ahead of the calls it serves.
        script.Do(looking(QStringLiteral("input-text"), faults)).Do(looking(QStringLiteral("input-check"), faults))
            .Do(looking(QStringLiteral("input-float"), faults)).Do(looking(QStringLiteral("input-integer"), faults));
        QString text;
        InputQueryText(main->font(), QStringLiteral("شرح"), QStringLiteral("شرح مورد نظر را وارد نماييد"), QStringLiteral("فروش نقدي"), text);
        bool check = false;
        InputQueryCheck(main->font(), QStringLiteral("انتخاب"), QStringLiteral("گزينه مورد نظر را انتخاب نماييد"),
                        QStringLiteral("چاپ سربرگ"), check);
        double ratio = 0;
        InputQueryFloat(main->font(), QStringLiteral("درصد"), QStringLiteral("درصد مورد نظر را وارد نماييد"), 12.5, 2, 0, 100, ratio);
        int count = 0;
        InputQueryInt(main->font(), QStringLiteral("تعداد"), QStringLiteral("تعداد چاپ را وارد نماييد"), 1, 1, 99, count);
        QVERIFY(script.Unexpected().isEmpty());
    }

    void loginAndServerSettings()
    {
        qxtest::DialogScript script;
        // The login step is given mrOk, while the settings step leaves the result to looking()'s
        // default.
        script.Do(looking(QStringLiteral("login"), faults, mrOk));
        TFLogin login(main.get());
        ui::ExecModal(login);
        script.Do(looking(QStringLiteral("server-settings"), faults));
        TFPropertis p(main.get());
        ui::ExecModal(p);
        QVERIFY(script.Unexpected().isEmpty());
    }

    void shellDialogs()
    {
        qxtest::DialogScript script;
        // Six steps stand against five windows below: the extra one, shortcut-keys-notice, is for
        // a dialog that comes up while the shortcut window is being run. It must stay between the
        // steps for the shortcut keys and the defined values.
        script.Do(looking(QStringLiteral("about"), faults)).Do(looking(QStringLiteral("contact"), faults))
            .Do(looking(QStringLiteral("shortcut-keys"), faults))
            .Do(looking(QStringLiteral("shortcut-keys-notice"), faults, mrClose)).Do(looking(QStringLiteral("defined-values"), faults))
            .Do(looking(QStringLiteral("bar-customize"), faults));
        TAboutBox about(main.get());
        ui::ExecModal(about);
        TFContact contact(main.get());
        ui::ExecModal(contact);
        TFShortCut shortcut(main.get(), &FDM1->MSConnection1);
        ui::ExecModal(shortcut);
        TFDefined_Value values(main.get());
        values.ShowModal();
        TFBarCustomize bars(main.get());
        ui::ExecModal(bars);
        // Class and text of the dialogs that did appear are put into the failure message, in
        // order, so a reader can see where the script and the windows came apart.
        QStringList shown;
        for (const auto& d : script.ShownDialogs())
            shown << d.className + u':' + d.text;
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(shown.join(u'|')));
    }

    // Every page of the shared dialog, as its callers open it.
    void sharedDialogPages()
    {
        // This form is never shown; it serves to count the pages. Each page then gets a fresh
        // form, so nothing set up for one page carries over to the next picture.
        TFShareForm probe(main.get());
        const int pages = probe.cxPageControl1->count();
        for (int i = 0; i < pages; ++i) {
            TFShareForm f(main.get());
            QWidget* page = f.cxPageControl1->widget(i);
            f.cxPageControl1->setCurrentWidget(page);
            // Every caller gives a caption; the longest of the main window's.
            f.setWindowTitle(kMsgCopySanadCaption);
            qxtest::DialogScript script;
            // The page's object name becomes part of the picture's name, so two pages with the
            // same object name would share one.
            script.Do(looking(QStringLiteral("share-") + page->objectName(), faults));
            f.ShowModal();
        }
    }

    void accessScreens_data()
    {
        QTest::addColumn<QString>("formClass");
        // The kind travels as an int, which QFETCH reads without TOpenKind being known to the
        // meta-type system; the test casts it back.
        QTest::addColumn<int>("kind");
        QTest::newRow("users") << "TFUsers" << int(TOpenKind::NonModal);
        QTest::newRow("groups") << "TFGroup_User" << int(TOpenKind::NonModal);
        QTest::newRow("visibility lists") << "TFUser_Access" << int(TOpenKind::NonModal);
        QTest::newRow("activity log") << "TFUserActivity" << int(TOpenKind::NonModal);
        QTest::newRow("first steps") << "TFDataPrimary" << int(TOpenKind::MdiChild);
    }
    void accessScreens()
    {
        QFETCH(QString, formClass);
        QFETCH(int, kind);
        // The action is built by hand from class, kind and placement, so the screen opens through
        // OpenScreen() without a menu item having to exist for it.
        TActionDef def;
        def.formClass = formClass;
        def.kind = TOpenKind(kind);
        def.placement = TPlacement::WorkAreaCentre;
        qxtest::DialogScript script;
        QWidget* form = main->Actions().OpenScreen(def);
        QVERIFY(form);
        // An MDI child is measured against the work area through its frame, while a window of its
        // own is measured by lookAt() through form->window().
        if (TOpenKind(kind) == TOpenKind::MdiChild) {
            // Inside the work area.
            auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
            QVERIFY(sub);
            QTest::qWait(50);
            // mid(2) drops the leading TF: TFDataPrimary is saved as DataPrimary.
            saveScreen(formClass.mid(2));
            if (!main->MdiArea->viewport()->rect().contains(sub->geometry()))
                faults << formClass + QStringLiteral(": the screen leaves the work area");
            sub->close();
        } else {
            lookAt(*form->window(), formClass.mid(2), faults);
            // A list opens with a page of its rows.
            if (auto* list = qobject_cast<TListForm*>(form)) {
                // Counts the whole rows there is room for, not the rows of data, so a list with
                // little in it is judged the same. A viewport of 300 pixels with rows of 24 gives
                // 12, the half row being cut by the integer division.
                const int rows = list->Grid->viewport()->height() / list->Grid->verticalHeader()->defaultSectionSize();
                if (rows < ui::kPageRows)
                    faults << formClass + QStringLiteral(": the list shows %1 rows").arg(rows);
            }
            form->window()->close();
        }
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The details pages of the lists (the group's rights as a tree), the visibility window's
    // editor page.
    void accessPages_data()
    {
        QTest::addColumn<QString>("formClass");
        QTest::addColumn<QString>("page");
        QTest::newRow("user details") << "TFUsers" << "Tb_Detail";
        QTest::newRow("group details") << "TFGroup_User" << "Tb_Detail";
        QTest::newRow("visibility editor") << "TFUser_Access" << "Tb_Editor";
    }
    void accessPages()
    {
        QFETCH(QString, formClass);
        QFETCH(QString, page);
        TActionDef def;
        def.formClass = formClass;
        def.kind = TOpenKind::NonModal;
        def.placement = TPlacement::WorkAreaCentre;
        qxtest::DialogScript script;
        QWidget* form = main->Actions().OpenScreen(def);
        QVERIFY(form);
        // The page is found by its object name, so renaming it in the form breaks this test at the
        // next check.
        QWidget* p = form->findChild<QWidget*>(page);
        QVERIFY(p);
        // QTabWidget keeps its pages in an inner QStackedWidget. The page's parent is that stack,
        // and the tab widget is one step further up.
        auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget());
        QVERIFY(tabs);
        tabs->setCurrentWidget(p);
        // The page is part of the name because one form class may be pictured on several pages, as
        // in Users-Tb_Detail.
        lookAt(*form->window(), formClass.mid(2) + u'-' + page, faults);
        form->window()->close();
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // A menu of the main window open, and a panel of the tile bar.
    void menuAndTilePanel()
    {
        QMenu* menu = MainMenuByName(QStringLiteral("mnuTaarif"));
        QVERIFY(menu);
        QMenuBar* bar = main->menuBar();
        // Clicks the middle of the menu's title, as a person would, so the menu bar itself places
        // the menu. The menu opens without blocking, which leaves the test free to take the
        // picture while it is open.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QTest::qWait(50);
        saveScreen(QStringLiteral("menu-definitions"));
        // An open menu is a top-level window, so its geometry is already in screen coordinates.
        if (!QGuiApplication::primaryScreen()->geometry().contains(menu->geometry()))
            faults << QStringLiteral("menu-definitions: the menu leaves the screen");
        menu->close();
        ShowTilePanel(QStringLiteral("TdxTaarif"));
        QWidget* panel = MainTilePanel(QStringLiteral("TdxTaarif"));
        QVERIFY(panel && panel->isVisible());
        QTest::qWait(50);
        saveScreen(QStringLiteral("tiles-definitions"));
        // Every tile inside the work area, none under the status bar.
        const QRect area(main->MdiArea->mapToGlobal(QPoint(0, 0)), main->MdiArea->size());
        // Tiles and work area have different parents, so both are brought to global coordinates
        // before they are compared. isVisibleTo(panel) leaves out tiles that are hidden within the
        // panel, whose positions would mean nothing.
        for (QToolButton* tile : panel->findChildren<QToolButton*>())
            if (tile->isVisibleTo(panel) && !area.contains(QRect(tile->mapToGlobal(QPoint(0, 0)), tile->size())))
                faults << QStringLiteral("tiles-definitions: tile \"%1\" cut off").arg(tile->text());
        // The panel lies over the work area and would otherwise still be open when the next test
        // takes its pictures.
        HideTilePanel();
    }

    // The template chooser with a base report and its variant, the alert assistant with its
    // topics.
    void reportChooserAndAssistant()
    {
        // The base report's new RepID is handed straight on to BaseOnID of the second row, so the
        // variant is tied to its base whatever number the database gives.
        w->master(QStringLiteral(
            "WITH b AS (INSERT INTO dbo.RepItem (Co_ID, RepFileName, RepUserName, RepUserDesc) "
            "VALUES (1, 'RepScreens', 'فهرست کالاها', 'قالب اصلي برنامه') RETURNING RepID) "
            "INSERT INTO dbo.RepItem (Co_ID, RepFileName, RepUserName, RepUserDesc, BaseOnID) "
            "SELECT 1, 'RepScreens_2', 'فهرست کالاها با قيمت', 'قالب کاربر با ستون قيمت فروش', RepID FROM b"));
        qxtest::DialogScript script;
        script.Do(looking(QStringLiteral("report-chooser"), faults));
        TFSelectReport chooser(main.get());
        // Init() itself brings the chooser up, which is why the step is queued before it. The
        // count of one afterwards proves that the dialog really appeared; a script left unused
        // would not otherwise be noticed here.
        chooser.Init(QStringLiteral("RepScreens"));
        QCOMPARE(script.ShownDialogs().size(), 1);
        TAssistantWindow assistant(main.get());
        assistant.LoadCharacter(sys::JoinPath(sys::AppDir(), QStringLiteral("Assistant/Merlin.aal")));
        assistant.SetTitle(QStringLiteral("تذکرات برنامه"));
        assistant.AddTopic(QStringLiteral("3 چک دريافتي در سررسيد"), 5);
        assistant.AddTopic(QStringLiteral("2 کالا کمتر از حداقل موجودي"), 8);
        assistant.AddTopic(QStringLiteral("1 سند غير تراز"), 10);
        // The assistant is not modal, so it needs no script step. It is filled with its topics
        // first, then shown, and its balloon is opened last, before the picture.
        assistant.show();
        assistant.OpenBalloon();
        lookAt(assistant, QStringLiteral("alert-assistant"), faults);
    }

    // The users' and groups' dialogs as their lists open them: the user page, the Android
    // page, the group with its rights tree.
    void accessDialogs()
    {
        qxtest::DialogScript script;
        // Two of the steps are used up by the loop, user page first and Android page second, and
        // the third by the group dialog after it.
        script.Do(looking(QStringLiteral("user-editor"), faults)).Do(looking(QStringLiteral("user-android"), faults))
            .Do(looking(QStringLiteral("group-editor"), faults));
        for (TFUsers_NE::Page page : {TFUsers_NE::UserPage, TFUsers_NE::ApkPage}) {
            TFUsers_NE dlg(main.get());
            dlg.setWindowTitle(page == TFUsers_NE::UserPage ? QStringLiteral("ايجاد کاربران") : QStringLiteral("دسترسی اندروید"));
            dlg.SetPage(page);
            TRecord rec;
            dlg.Edit(rec);
        }
        TFGroupUser_NE group(main.get());
        group.setWindowTitle(QStringLiteral("ايجاد گروه کاربران"));
        // The rights tree is filled before Edit(), because Edit() blocks until the dialog has
        // closed and its picture is taken meanwhile.
        TREEVIEW_N_E_V(group.Tree, 0, Qt::Unchecked, QString());
        TRecord rec;
        group.Edit(rec);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        // The rights tree shows ten rows and more (the dialog takes the screen's height).
        QVERIFY2(group.Tree->viewport()->height() >= 10 * group.Tree->sizeHintForRow(0),
                 qPrintable(QString::number(group.Tree->viewport()->height())));
    }

    // The window menu's arrangements keep every child window in the work area under right to
    // left, with the first window at the right.
    void windowArrangements_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("cascade") << "WindowCascade1";
        QTest::newRow("tile across") << "WindowTileHorizontal1";
        QTest::newRow("tile down") << "WindowTileVertical1";
    }
    void windowArrangements()
    {
        QFETCH(QString, action);
        // The corner check at the end holds for right to left alone, so the direction is confirmed
        // before anything is opened.
        QCOMPARE(main->MdiArea->layoutDirection(), Qt::RightToLeft);
        QList<QMdiSubWindow*> subs;
        // Two windows 700 wide need 1400 pixels, more than the 1366 of the display, so they cannot
        // lie side by side until the arrangement shrinks them. The minimum of 420 by 260 on the
        // content limits how far it can go.
        for (int i = 0; i < 5; ++i) {
            auto* content = new QWidget;
            content->setMinimumSize(420, 260);
            QMdiSubWindow* sub = main->MdiArea->addSubWindow(content);
            sub->setWindowTitle(QStringLiteral("فرم %1").arg(i + 1));
            sub->resize(700, 450);
            sub->show();
            subs << sub;
        }
        // The arrangement is started through the main window's own item, so a missing or disabled
        // item fails as well as a wrong layout.
        QAction* a = ShownMainItem(action);
        QVERIFY(a && a->isEnabled());
        a->trigger();
        QTest::qWait(50);
        saveScreen(QStringLiteral("windows-") + action);
        const QRect area = main->MdiArea->viewport()->rect();
        for (QMdiSubWindow* sub : subs)
            QVERIFY2(area.contains(sub->geometry()), qPrintable(sub->windowTitle() + QStringLiteral(" leaves the work area")));
        // QRect::right() is left plus width minus one, and since both sides use it, equal values
        // mean the two right edges coincide.
        QCOMPARE(subs.first()->geometry().right(), area.right());
        QCOMPARE(subs.first()->geometry().top(), area.top());
        // Deleting a sub window deletes its content too. This leaves none of the five windows
        // behind for the next data row, whose first window must again be the first.
        qDeleteAll(subs);
    }

    void reportWindows()
    {
        T_QXFast functions;  // the program's report functions, as the start-up registers them
        report::Report r;
        QVERIFY(r.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/RepKalaList.fr3"))));
        // Preview and designer below work on this same report object, so the connection is set
        // once, before either of them opens.
        r.SetConnection(&FDM1->MSConnection1);
        qxtest::DialogScript script;
        script.Do(looking(QStringLiteral("report-preview"), faults)).Do(looking(QStringLiteral("report-designer"), faults))
            .Do(looking(QStringLiteral("report-manager"), faults)).Do(looking(QStringLiteral("fax"), faults));
        report::PreviewWindow::ShowModal(r, main.get());
        report::ReportDesigner::Design(r, {}, main.get());
        TFReporter reporter(main.get());
        ui::ExecModal(reporter);
        TFSendFax fax(main.get());
        ui::ExecModal(fax);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The stock-taking window's pages (the count list with a goods item's variant stock as a
    // tree, the counting page, the closing page valued) and its count dialogs: serials on
    // both pages, models, a model's colours, batches.
    void stockTakingScreens()
    {
        // The SQL below spells out the same codes and names as literals; a change here has to be
        // made there too.
        const QString a = QStringLiteral("105"), k = QStringLiteral("14-001-00000001");
        const QString anbar = QStringLiteral("انبار فروشگاه مرکزی"), kala = QStringLiteral("پیراهن مردانه یقه دیپلمات");
        // The figures fit together: item 14-001-00000001 has 40 in stock, 12 + 28 by model, and
        // model 911's 12 are 5 + 7 by colour. Counts of 38 against 40 and 14 against 12 give one
        // shortage and one surplus of 2. Takings still open are finished before the new one is
        // made, and its number is one above the highest, or 1000 when there is none.
        w->year(QStringLiteral(
            "INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('105', 'انبار فروشگاه مرکزی', false) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_ProviderKind, CtrMojodi, Model_Flag, Color_Flag, Serial_flag, Exp_Flag) VALUES "
            "  ('14-001-00000001', 'پیراهن مردانه یقه دیپلمات', 'I', false, true, true, true, true), "
            "  ('14-001-00000002', 'شلوار پارچه ای', 'I', false, false, false, false, false) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('105', '14-001-00000001', 40), ('105', '14-001-00000002', 12) "
            "  ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Model (M_Code, M_Name, M_Desc, Has_Color) VALUES (911, 'طرح راه راه', 'یقه دیپلمات', true), "
            "  (912, 'طرح ساده', 'یقه انگلیسی', false) ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Color (C_Code, C_Name) VALUES (911, 'سفید صدفی'), (912, 'آبی آسمانی') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES ('105', '14-001-00000001', 911, 12), "
            "  ('105', '14-001-00000001', 912, 28);"
            "INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi) VALUES "
            "  ('105', '14-001-00000001', 911, 911, 5), ('105', '14-001-00000001', 911, 912, 7);"
            "INSERT INTO dbo.Exp_Inventory (A_Code, K_Code, BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate, Mojodi) VALUES "
            "  ('105', '14-001-00000001', 'LOT-0412', '2024-01-10', '1402/10/20', '2025-07-10', '1404/04/19', 40);"
            "INSERT INTO dbo.S_Inventory (A_Code, K_Code, SerialNu, Mojodi, BWar, EWar) VALUES "
            "  ('105', '14-001-00000001', '5F60827EC0EA0001', 1, '1403/01/15', '1404/01/15'), "
            "  ('105', '14-001-00000001', '5F60827EC0EA0002', 1, '1403/01/15', '1404/01/15');"
            "UPDATE dbo.H_StockTaking SET FinishDate = localtimestamp WHERE FinishDate IS NULL;"
            "SELECT dbo.New_StockTacking((SELECT coalesce(max(ST_Num), 999) + 1 FROM dbo.H_StockTaking), current_date, '105');"
            "UPDATE dbo.D_StockTaking SET Count1 = CASE WHEN K_Code = '14-001-00000002' THEN 14 ELSE 38 END "
            "WHERE St_ID = (SELECT max(ST_Id) FROM dbo.H_StockTaking);"));
        // The taking just made has the highest ST_Id. The id and the line's RowID are read back
        // here because the dialogs further down are given both.
        const int tag = w->yearValue(QStringLiteral("SELECT max(ST_Id) FROM dbo.H_StockTaking")).toInt();
        const qint64 line = w->yearValue(QStringLiteral("SELECT RowID FROM dbo.D_StockTaking WHERE St_ID = %1 AND K_Code = '%2'")
                                             .arg(tag)
                                             .arg(k))
                                .toLongLong();
        // Made before the right is switched on; in the other order it would be given the changed
        // value.
        qxtest::Kept<bool> right(UserAccess.F_StockTacking);
        UserAccess.F_StockTacking = true;
        qxtest::DialogScript script;
        {
            // As the main window's action opens it: a child window of the work area.
            TActionDef def;
            def.formClass = QStringLiteral("TF_StockTaking");
            def.kind = TOpenKind::MdiChild;
            def.placement = TPlacement::WorkAreaCentre;
            auto* f = qobject_cast<TF_StockTaking*>(main->Actions().OpenScreen(def));
            QVERIFY(f);
            auto* sub = qobject_cast<QMdiSubWindow*>(f->parentWidget());
            QVERIFY(sub);
            // Does for a child window what lookAt() does for a top-level one, and checks the grids
            // too. It is called again after each change of page, as sub keeps its frame while the
            // content changes.
            const auto look = [&](const QString& name) {
                QTest::qWait(50);
                saveScreen(name);
                if (!main->MdiArea->viewport()->rect().contains(sub->geometry()))
                    faults << name + QStringLiteral(": the screen leaves the work area");
                // A horizontal header longer than its view means that some columns can be reached
                // only by scrolling: 900 pixels of sections in a viewport of 850 is a fault.
                // Headers on pages not shown are passed over, since their views may not have been
                // laid out yet.
                for (QHeaderView* h : f->findChildren<QHeaderView*>()) {
                    auto* view = qobject_cast<QAbstractItemView*>(h->parentWidget());
                    if (h->orientation() == Qt::Horizontal && h->isVisibleTo(f) && view && h->length() > view->viewport()->width())
                        faults << name + QStringLiteral(": grid %1 hides columns").arg(view->objectName());
                }
            };
            // The new taking is made the current one first, so that the pages opened next are
            // about it and not about an earlier one.
            QVERIFY(f->MsTags.Locate(u"ST_Id", tag));
            look(QStringLiteral("StockTaking-tags"));
            QTest::mouseClick(f->Act_PrintList, Qt::LeftButton);
            // This item carries the models, colours, batches and serials, so the grid of its
            // levels has to be visible once it is current.
            QVERIFY(f->MsGoods.Locate(u"K_Code", k));
            QVERIFY(f->GoodsLevels->isVisible());
            look(QStringLiteral("StockTaking-list"));
            QTest::mouseClick(f->Act_SaveTacking, Qt::LeftButton);
            look(QStringLiteral("StockTaking-counting"));
            QTest::mouseClick(f->RzGroup1Items3, Qt::LeftButton);
            // The key goes to the grid after the closing page has been opened by the click before
            // it, and the picture is taken after both.
            QTest::keyClick(f->G_Rep, Qt::Key_F5);
            look(QStringLiteral("StockTaking-closing"));
            sub->close();
        }
        // Gives a count dialog what its caller would: the taking, the line, the warehouse and
        // item, the names to show and the quantity asked for. The page is chosen and the step
        // queued before ExecModal(), which blocks. The references captured here stay valid because
        // the lambda is used only inside this test.
        const auto lineRows = [&](TLineRowsDialog& d, const QString& name, const char* qty, bool create) {
            d.setWindowTitle(d.windowTitle() + u' ' + kala);
            d.TmpFactorId = tag;
            d.TmpDetailRowID = line;
            d.Selected_ACode = a;
            d.Selected_KCode = k;
            d.LAnbarName->setText(anbar);
            d.LKalaName->setText(kala);
            d.SetRequest(Quantity::FromString(QString::fromLatin1(qty)));
            create ? d.ShowCreatePage() : d.ShowChoosePage();
            script.Do(looking(name, faults));
            ui::ExecModal(d);
        };
        // The same dialog class is run twice, first on its page for new serials and then on the
        // one for choosing. The request of 2 matches the two serials put in stock above.
        for (bool create : {true, false}) {
            TFStockTaking_Serial s(main.get());
            lineRows(s, create ? QStringLiteral("StockTaking_Serial-new") : QStringLiteral("StockTaking_Serial-select"), "2", create);
        }
        {
            TFStockTaking_Exp e(main.get());
            // 38 is the quantity counted for this line, held against a single batch of 40.
            lineRows(e, QStringLiteral("StockTaking_Exp"), "38", true);
        }
        {
            // Set up by hand with the same fields as in lineRows, but with no page to choose
            // before it runs.
            TFStockTaking_Model m(main.get());
            m.setWindowTitle(m.windowTitle() + u' ' + kala);
            m.TmpFactorId = tag;
            m.TmpDetailRowID = line;
            m.Selected_ACode = a;
            m.Selected_KCode = k;
            m.LAnbarName->setText(anbar);
            m.LKalaName->setText(kala);
            m.SetRequest(Quantity::FromString(u"2"));
            script.Do(looking(QStringLiteral("StockTaking_Model"), faults));
            ui::ExecModal(m);
        }
        {
            // Works one level further down, on one model of the line, so it takes the model's code
            // and name as well. Model 911 is the one stored with Has_Color true and with stock in
            // two colours; 912 has none to show.
            TFStockTaking_Color c(main.get());
            c.setWindowTitle(c.windowTitle() + u' ' + QStringLiteral("طرح راه راه"));
            c.TmpFactorId = tag;
            c.LineRowID = line;
            c.ModelRowID = 0;
            c.Selected_ACode = a;
            c.Selected_KCode = k;
            c.Selected_MCode = QStringLiteral("911");
            c.LAnbarName->setText(anbar);
            c.LKalaName->setText(kala);
            c.LModelName->setText(QStringLiteral("طرح راه راه"));
            c.SetRequest(Quantity::FromString(u"2"));
            script.Do(looking(QStringLiteral("StockTaking_Color"), faults));
            ui::ExecModal(c);
        }
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }
};

QX_TEST_CLASS(TstScreens)
#include "tst_screens.moc"
