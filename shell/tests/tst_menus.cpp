// The main window's command surfaces: menus, bars and tiles follow the fiscal year, the
// business kind, the installation role, the edition and the group's switches; items pick
// up actions defined after them; items with their own handlers; the bar arrangement; the
// company's menu font and background; a picture of the window.

#include "core/Fonts.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "shell/UAccess.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainForm.h"
#include "shell/UMainItems.h"
#include "shell/UMainMenus.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

namespace {

// A main window whose actions only note that they ran.
struct World {
    // Null until the constructor body fills it. The handlers set up in define() keep a pointer to
    // this World, so a World has to stay where it was built and must not be moved while its window
    // lives.
    std::unique_ptr<TMainForm> form;
    // The names in the order the actions ran. Tests compare the whole list, so an action that runs
    // twice, or one that was not expected, fails as surely as a missing one.
    QStringList executed;

    // Names in undefined are taken out of the window's action list instead of being given a
    // recording handler; standInsGiveWayToActions uses this to start with gaps that it fills later
    // through define(). A plain World defines every name from MainMenuActionNames().
    explicit World(const QStringList& undefined = {})
    {
        form = std::make_unique<TMainForm>();
        for (const QString& a : MainMenuActionNames())
            if (undefined.contains(a))
                form->Actions().Remove(a);
            else
                define(a);
        // Linking comes last, once the action list is final; a definition added after it reaches
        // the surfaces only at a later link, as standInsGiveWayToActions shows.
        LinkMainActions();
    }
    // An empty caption falls back to the one the menus give for that action name. Tests call this
    // again after construction to add an action late, if wanted under a different caption.
    void define(const QString& name, const QString& caption = {})
    {
        TActionDef d;
        d.name = name;
        d.caption = caption.isEmpty() ? MainMenuActionCaption(name) : caption;
        // The name is captured by value because the handler runs long after define() has returned;
        // only the World is held by pointer.
        d.custom = [this, name] { executed << name; };
        form->Actions().Add(d);
    }
    QAction* action(const QString& name) const { return form->Actions().Action(name); }
};

// What a person sees of a surface: a tile or tile bar item, a menu item, menu or bar
// button, or else the action itself.
bool seenEnabled(World& w, const QString& name)
{
    // The lookup goes from tile to item to action, and the first hit decides. This matters because
    // surfaces of one action can disagree: with the next year open, the item NewKala1 is off while
    // the tile TdxTaarif_NewKala is on.
    if (QToolButton* b = MainTile(name))
        return b->isEnabled();
    if (QAction* a = ShownMainItem(name))
        return a->isEnabled();
    QAction* a = w.action(name);
    // A name that none of the three lookups knows gives false instead of a crash, so a row that
    // expects false depends on its name being spelt exactly.
    return a && a->isEnabled();
}

bool seenVisible(World& w, const QString& name)
{
    // isHidden() tells whether the tile itself was hidden. isVisible() would also be false
    // whenever its panel or window is not on screen, and most tests here do not show the window.
    if (QToolButton* b = MainTile(name))
        return !b->isHidden();
    if (QAction* a = ShownMainItem(name))
        return a->isVisible();
    QAction* a = w.action(name);
    return a && a->isVisible();
}

// Stands in for a real screen: ownHandlers registers it under the name TFListCDF so that the
// orders item has something to open. The fixed size gives the subwindow a sensible extent without
// any content.
class TFTestScreen : public QWidget {
public:
    explicit TFTestScreen(QWidget* p) : QWidget(p) { resize(300, 200); }
};

} // namespace

// Each test builds its own World, but the year, installation, group and access settings are
// process-wide globals. init() puts those back to a known state, and tests that touch other
// globals, such as FDM0, the help opener or the application font, restore them on their own.
class TstMenus : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row, so no row
    // inherits the year or role of the row before it. The values describe an active year on a
    // server with every group switch on.
    void init()
    {
        YearEditable = true;
        YearStateFlags = 0;
        // Kind 8 is the baseline for tests that do not choose a kind; under it the retail sale,
        // the sales menu and the module commands show, while the chooser item FactorSelect1 is
        // hidden.
        SetInstallationValue(&TInstallation::BusinessKind, 8);
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::NetworkServer);
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("corvantisen"));
        // All eight bits set, so no command is off for want of a group switch unless a test clears
        // them.
        GroupWorkFlags = 0xFF;
        // Tests of refusals count on this: ownHandlers and customiseBars first expect to be turned
        // away and only then set the single right they need.
        ResetAccess();
        OpenReportsInDesign = false;
    }

    // ---- The fiscal year ------------------------------------------------------------

    void fiscalYear_data()
    {
        // The first two columns become YearEditable and YearStateFlags; surface is a name for
        // seenEnabled(), so one table can mix actions, items, menus and tiles.
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("nextYear");
        QTest::addColumn<QString>("surface");
        QTest::addColumn<bool>("enabled");
        // Outside the active year: nothing enters data; reports and lists stay.
        QTest::newRow("past: new voucher action") << false << false << "NewSanad" << false;
        QTest::newRow("past: new voucher tile") << false << false << "TdxAcc_NewSanad" << false;
        QTest::newRow("past: sale invoice tile") << false << false << "TdxForosh_NewF_FO" << false;
        QTest::newRow("past: sale invoice on the bar") << false << false << "dxSubFactors_NewF_FO" << false;
        QTest::newRow("past: party statement action") << false << false << "Bill_Guy" << true;
        QTest::newRow("past: party statement tile") << false << false << "TdxRep_Bill_Guy" << true;
        QTest::newRow("past: sales report tile") << false << false << "TdxRep_RepVForosh" << true;
        QTest::newRow("past: debtors on the bar") << false << false << "dxSubReps_RepListBedehKaran" << true;
        QTest::newRow("past: voucher edit item follows its action") << false << false << "EditSanad1" << false;
        // A tile keeps an enabled state apart from its action: the action EditSanad is off here,
        // as the row above shows through its item, yet the tile stays on.
        QTest::newRow("past: voucher edit tile is not listed") << false << false << "TdxAcc_EditSanad" << true;
        QTest::newRow("past: lock button") << false << false << "dxBtnLockApp" << false;
        // The same command as the row above, with the opposite result: the bar button goes off in
        // a past year and the tile does not.
        QTest::newRow("past: lock tile") << false << false << "TdxMalzomat_LockApp" << true;
        QTest::newRow("past: warehouse tile bar item") << false << false << "TdxAnbar" << false;
        QTest::newRow("past: reports tile bar item") << false << false << "TdxRep" << true;
        QTest::newRow("past: settings menu") << false << false << "N173" << false;
        QTest::newRow("past: company item") << false << false << "N165" << false;
        QTest::newRow("past: phone book tile") << false << false << "TdxMalzomat_Tele" << false;
        QTest::newRow("active: new voucher tile") << true << false << "TdxAcc_NewSanad" << true;
        QTest::newRow("active: lock button") << true << false << "dxBtnLockApp" << true;
        QTest::newRow("active: settings menu") << true << false << "N173" << true;
        // Once the next year exists its definitions move there: the items, not the actions.
        QTest::newRow("next year: goods item") << true << true << "NewKala1" << false;
        QTest::newRow("next year: goods tile") << true << true << "TdxTaarif_NewKala" << true;
        QTest::newRow("next year: goods action") << true << true << "NewKala" << true;
        // Unlike goods, cost centres lose the action itself, so the item in the next row goes off
        // with it. For NewKala only the item is off and the action stays on.
        QTest::newRow("next year: cost-centre action") << true << true << "NewExpCenter" << false;
        QTest::newRow("next year: cost-centre item follows") << true << true << "NewExpCenter1" << false;
        QTest::newRow("next year: characteristics menu") << true << true << "mnuKalaProps" << false;
        QTest::newRow("next year: shop settings item") << true << true << "Store1" << false;
        QTest::newRow("next year: retail menu") << true << true << "mnuRavudu" << false;
        // The retail menu is off in the row above, but the entry's own state is read separately
        // and stays on.
        QTest::newRow("next year: retail price in retail menu") << true << true << "FRavuduPrice2" << true;
        QTest::newRow("next year: ledger item") << true << true << "RepDaftarHesab1" << true;
    }
    void fiscalYear()
    {
        QFETCH(bool, editable);
        QFETCH(bool, nextYear);
        QFETCH(QString, surface);
        QFETCH(bool, enabled);
        // The window is built first and the year set afterwards, so the result comes from
        // ShowMainCommands() and not from construction.
        World w;
        YearEditable = editable;
        // The next year's existence is the lowest bit of the flags. The goods item row, for
        // instance, runs with YearEditable true and the flags at 1, and expects NewKala1 to be
        // disabled.
        YearStateFlags = nextYear ? 1 : 0;
        ShowMainCommands();
        QCOMPARE(seenEnabled(w, surface), enabled);
    }

    // What stays usable really runs; what is disabled does not.
    void disabledItemsBesideUsableTiles()
    {
        World w;
        YearStateFlags = 1;
        ShowMainCommands();
        // The item and the tile lead to the same action, NewKala. The item is off, so the list
        // stays empty; the tile's click then adds exactly one entry.
        ShownMainItem(QStringLiteral("NewKala1"))->trigger();
        QVERIFY(w.executed.isEmpty());
        MainTile(QStringLiteral("TdxTaarif_NewKala"))->click();
        QCOMPARE(w.executed, QStringList{"NewKala"});

        // A past year: the voucher-edit action is off, its tile still opens it.
        w.executed.clear();
        YearEditable = false;
        // SetCompanyProp() applies the changed year to a window that is already set up, without
        // going through ShowMainCommands() again.
        SetCompanyProp();
        ShownMainItem(QStringLiteral("EditSanad1"))->trigger();
        MainTile(QStringLiteral("TdxAcc_EditSanad"))->click();
        ShownMainItem(QStringLiteral("dxBtnLockApp"))->trigger();
        MainTile(QStringLiteral("TdxMalzomat_LockApp"))->click();
        // Four attempts leave two entries: the item and the bar button are off, and the two tiles
        // get through.
        QCOMPARE(w.executed, (QStringList{"EditSanad", "LockApp"}));

        // Back in the active year the actions return; the items the next year took stay off.
        YearEditable = true;
        YearStateFlags = 0;
        SetCompanyProp();
        QVERIFY(seenEnabled(w, QStringLiteral("EditSanad1")));
        QVERIFY(seenEnabled(w, QStringLiteral("NewExpCenter")));
        // SetCompanyProp() brings actions back but does not enable an item that was switched off
        // by itself. A test that needs such items on again has to build a new World.
        QVERIFY(!seenEnabled(w, QStringLiteral("NewKala1")));
    }

    // ---- Business kind --------------------------------------------------------------

    void businessKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("surface");
        QTest::addColumn<bool>("visible");
        // An empty caption means that the text is not checked, which suits hidden surfaces and
        // rows concerned only with visibility.
        QTest::addColumn<QString>("caption");
        // The trailing space is part of the caption and is compared exactly, here and in the other
        // rows that have one.
        QTest::newRow("7: first characteristic") << 7 << "KalaProp1" << true << "CPU ";
        QTest::newRow("7: fifth characteristic") << 7 << "KalaProp5" << true << "OS ";
        QTest::newRow("9: characteristics hidden") << 9 << "mnuKalaProps" << false << "";
        QTest::newRow("2: third characteristic") << 2 << "KalaProp3" << true << "شانــه ";
        QTest::newRow("4: second characteristic") << 4 << "KalaProp2" << true << "نوع";
        QTest::newRow("4: third characteristic hidden") << 4 << "KalaProp3" << false << "";
        // Kind 13 is visible without a caption of its own, so the text from the design has to
        // survive.
        QTest::newRow("13: designed caption kept") << 13 << "KalaProp1" << true << "مشخصه اول";
        QTest::newRow("4: retail sale hidden") << 4 << "RavuduAction" << false << "";
        QTest::newRow("8: retail sale shown") << 8 << "RavuduAction" << true << "";
        QTest::newRow("1: group rights hidden") << 1 << "Users_Access" << false << "";
        QTest::newRow("1: standard vouchers item hidden") << 1 << "RepStandardSanads1" << false << "";
        QTest::newRow("2: group rights shown") << 2 << "Users_Access" << true << "";
        QTest::newRow("2: standard vouchers item shown") << 2 << "RepStandardSanads1" << true << "";
        QTest::newRow("1: report items shown") << 1 << "mnuRepItems" << true << "";
        QTest::newRow("1: retail help hidden") << 1 << "mnuHelpRavudu" << false << "";
        QTest::newRow("1: shop help shown") << 1 << "mnuHelpPos" << true << "";
        QTest::newRow("0: voucher list hidden") << 0 << "FixSanad" << false << "";
        // The action FixSanad is hidden in the row above while its tile is not, so hiding an
        // action does not carry over to the tile.
        QTest::newRow("0: its tile stays") << 0 << "TdxAcc_FixSanad" << true << "";
        QTest::newRow("0: makers item hidden") << 0 << "Sazandeh1" << false << "";
        QTest::newRow("0: warehouse documents hidden") << 0 << "mnuNewGhabz" << false << "";
        QTest::newRow("0: shop help hidden") << 0 << "mnuHelpPos" << false << "";
        // Kind 1 shows these same report items in a row above; only the kind differs between the
        // two.
        QTest::newRow("0: report items stay hidden") << 0 << "mnuRepItems" << false << "";
        QTest::newRow("0: a separator hidden") << 0 << "Sep17" << false << "";
        QTest::newRow("0: party statement stays") << 0 << "Bill_Guy1" << true << "";
        QTest::newRow("8: module commands shown") << 8 << "mnuModels" << true << "";
        QTest::newRow("8: sales menu shown") << 8 << "mnuForosh" << true << "";
        QTest::newRow("8: hidden chooser item") << 8 << "FactorSelect1" << false << "";
    }
    void businessKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, surface);
        QFETCH(bool, visible);
        QFETCH(QString, caption);
        World w;
        // Set after the window exists and before ShowMainCommands(), replacing the 8 from init().
        SetInstallationValue(&TInstallation::BusinessKind, kind);
        ShowMainCommands();
        QCOMPARE(seenVisible(w, surface), visible);
        // The text is read from the item and not from the action, since the item is what the user
        // sees.
        if (!caption.isEmpty())
            QCOMPARE(ShownMainItem(surface)->text(), caption);
    }

    void simpleAccountingDisablesGroupsOfGoods()
    {
        World w;
        SetInstallationValue(&TInstallation::BusinessKind, 0);
        ShowMainCommands();
        // The actions are read directly, past the tiles and items, to show that they are disabled
        // and not merely out of sight. Goods themselves stay available, which keeps the rule from
        // spreading to every definition.
        QVERIFY(!w.action(QStringLiteral("Sazandeh"))->isEnabled());
        QVERIFY(!w.action(QStringLiteral("NewGroupItem"))->isEnabled());
        QVERIFY(w.action(QStringLiteral("NewKala"))->isEnabled());
    }

    // ---- Role, edition and the group's switches -------------------------------------

    void roleEditionAndGroup_data()
    {
        // Role and flags travel as plain int and are cast back in the test body. The group column
        // is text because it is compared with AdminGroupCode.
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("edition");
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("surface");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("enabled");
        const int server = int(TInstallRole::NetworkServer), client = int(TInstallRole::NetworkClient);
        QTest::newRow("client: no reports in design") << client << "CORVANTISEN" << "70000" << 0xFF << "mnuOpenReportsInDesign" << false << false;
        QTest::newRow("server: reports in design") << server << "CORVANTISEN" << "70000" << 0xFF << "mnuOpenReportsInDesign" << true << true;
        QTest::newRow("manager: restore") << server << "CORVANTISEN" << "70000" << 0xFF << "Restore1" << true << true;
        QTest::newRow("user: no restore") << server << "CORVANTISEN" << "10" << 0xFF << "Restore1" << false << false;
        QTest::newRow("user: no company item") << server << "CORVANTISEN" << "10" << 0xFF << "N165" << false << false;
        // The group is the manager's but the machine is a client, and the client rule wins: the
        // button is hidden although a manager on the server would have it.
        QTest::newRow("client manager: no backup button") << client << "CORVANTISEN" << "70000" << 0xFF << "dxBtnbackup" << false << false;
        QTest::newRow("client manager: no backup item") << client << "CORVANTISEN" << "70000" << 0xFF << "backup1" << false << false;
        QTest::newRow("retail edition manager: retail options") << server << "RAVUDU" << "70000" << 0xFF << "Options_Ravudu1" << true << true;
        // The retail edition keeps these options for the manager. The next row shows the same
        // ordinary group getting them in the full edition, so edition and group have to be judged
        // together.
        QTest::newRow("retail edition user: no retail options") << server << "RAVUDU" << "10" << 0xFF << "Options_Ravudu1" << false << false;
        QTest::newRow("full edition user: retail options") << server << "CORVANTISEN" << "10" << 0xFF << "Options_Ravudu1" << true << true;
        // A missing switch disables the command but leaves it in view, unlike the role rules
        // above, which hide it.
        QTest::newRow("no switch: year change item") << server << "CORVANTISEN" << "10" << 0 << "N178" << true << false;
        QTest::newRow("no switch: year change button") << server << "CORVANTISEN" << "10" << 0 << "dxBarLargeButton16" << true << false;
        // With the same switch missing, the item and the button are off while the tile stays
        // enabled.
        QTest::newRow("no switch: year change tile") << server << "CORVANTISEN" << "10" << 0 << "TdxMalzomat_change_Year" << true << true;
        QTest::newRow("no switch: statements menu") << server << "CORVANTISEN" << "10" << 0 << "N128" << true << false;
        QTest::newRow("no switch: users menu") << server << "CORVANTISEN" << "10" << 0 << "N276" << true << false;
        // One bit is enough: 16 turns on the year change and, in the next row, 8 turns on the
        // export menu, each with all other bits clear.
        QTest::newRow("switch: year change button") << server << "CORVANTISEN" << "10" << 16 << "dxBarLargeButton16" << true << true;
        QTest::newRow("switch: export menu") << server << "CORVANTISEN" << "10" << 8 << "N279" << true << true;
    }
    void roleEditionAndGroup()
    {
        QFETCH(int, role);
        QFETCH(QString, edition);
        QFETCH(QString, group);
        QFETCH(int, flags);
        QFETCH(QString, surface);
        QFETCH(bool, visible);
        QFETCH(bool, enabled);
        World w;
        // Role and edition have to be in place before ShowMainCommands(), while the group's steps
        // follow it.
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole(role));
        SetInstallationValue(&TInstallation::AppExeName, edition);
        ShowMainCommands();
        // What the login applies for the group (the rows of rights are not read here).
        GroupWorkFlags = quint8(flags);
        // The order matters. The group decides which administrator items show, a client then loses
        // them whatever the group, and the switches come last. With role client and group 70000,
        // the client step hides the backup item after the group step has run.
        IsAdminGroup = group == AdminGroupCode;
        ShowAdminItems(IsAdminGroup);
        if (Installation().InstallRole == TInstallRole::NetworkClient)
            HideAdminItems();
        ApplyGroupWorkFlags();
        QCOMPARE(seenVisible(w, surface), visible);
        QCOMPARE(seenEnabled(w, surface), enabled);
    }

    // ---- Actions defined after the surfaces -----------------------------------------

    void standInsGiveWayToActions()
    {
        World w({QStringLiteral("NewKala"), QStringLiteral("FixSanad"), QStringLiteral("Bill_Guy")});
        // The pointer is kept for the whole test: the same menu item must later take on the real
        // action's caption and state without being replaced.
        QAction* item = ShownMainItem(QStringLiteral("NewKala1"));
        QVERIFY(!item->isEnabled());
        // With no action to take a caption from, the item shows the designed text.
        QCOMPARE(item->text(), QStringLiteral("تعريف کالاها"));
        QVERIFY(!MainTile(QStringLiteral("TdxTaarif_NewKala"))->isEnabled());
        // The rules reach the stand-ins: a simple-accounting window hides the voucher list,
        // a past year disables goods definitions.
        SetInstallationValue(&TInstallation::BusinessKind, 0);
        YearEditable = false;
        ShowMainCommands();
        QVERIFY(MainItem(QStringLiteral("FixSanad")));
        QVERIFY(!MainItem(QStringLiteral("FixSanad"))->isVisible());

        // The caption differs on purpose from the designed one checked above, so the later text
        // check proves that it came from the new action.
        w.define(QStringLiteral("NewKala"), QStringLiteral("کالاها"));
        w.define(QStringLiteral("FixSanad"));
        w.define(QStringLiteral("Bill_Guy"));
        MainMenuByName(QStringLiteral("mnuTaarif"))->aboutToShow();   // opening a menu links them
        QCOMPARE(MainItem(QStringLiteral("NewKala")), w.action(QStringLiteral("NewKala")));
        QCOMPARE(item->text(), QStringLiteral("کالاها"));
        QVERIFY(!w.action(QStringLiteral("NewKala"))->isEnabled());   // still a past year
        QVERIFY(!w.action(QStringLiteral("FixSanad"))->isVisible());
        // The tile was disabled only for want of an action. Now that one exists it is enabled,
        // although the year is still past and the action itself is off.
        QVERIFY(MainTile(QStringLiteral("TdxTaarif_NewKala"))->isEnabled());

        YearEditable = true;
        SetCompanyProp();
        // Coming back to the active year frees the item, because the past year had switched off
        // its action and not the item on its own.
        QVERIFY(item->isEnabled());
        item->trigger();
        ShownMainItem(QStringLiteral("Bill_Guy1"))->trigger();
        QCOMPARE(w.executed, (QStringList{"NewKala", "Bill_Guy"}));
    }

    // ---- Tile panels ----------------------------------------------------------------

    void tilePanels()
    {
        World w;
        ShowMainCommands();
        // Clears a maximised state so that the size set next takes effect.
        w.form->setWindowState(Qt::WindowNoState);
        w.form->resize(1280, 800);
        w.form->show();
        // The panel is placed beside the bar, so its geometry can be compared only once the window
        // is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
        // A tile bar item pops its panel up to the left of the bar; again, it closes.
        MainTile(QStringLiteral("TdxTaarif"))->click();
        QWidget* taarif = MainTilePanel(QStringLiteral("TdxTaarif"));
        QCOMPARE(VisibleTilePanel(), taarif);
        // QRect::right() is left + width - 1, so the strict comparison means no overlap: a panel
        // at 100 with width 200 ends at 299, and the bar may begin at 300.
        QVERIFY(taarif->geometry().right() < w.form->munRight->geometry().left());
        MainTile(QStringLiteral("TdxTaarif"))->click();
        QVERIFY(!VisibleTilePanel());
        // The retail tile opens its detail panel, whose back button returns.
        MainTile(QStringLiteral("TdxTaarif"))->click();
        MainTile(QStringLiteral("TdxTaarif_Ravudu"))->click();
        QCOMPARE(VisibleTilePanel(), MainTilePanel(QStringLiteral("TdxRavudu")));
        // Takes the first tool button that is a direct child of the panel, which has to be the
        // back button. A tool button created before it as a direct child would be clicked instead.
        MainTilePanel(QStringLiteral("TdxRavudu"))->findChild<QToolButton*>(QString(), Qt::FindDirectChildrenOnly)->click();
        QCOMPARE(VisibleTilePanel(), taarif);
        // Esc closes; a tile closes the panel and runs its action.
        QTest::keyClick(taarif, Qt::Key_Escape);
        QVERIFY(!VisibleTilePanel());
        // Opens the panel by name, without a click on the bar, as the screenshot test does too.
        ShowTilePanel(QStringLiteral("TdxRep"));
        MainTile(QStringLiteral("TdxRep_MojodiInOneAnbar"))->click();
        QVERIFY(!VisibleTilePanel());
        // The exit item goes through the window's exit routine, which asks first (and stays
        // on Cancel).
        qxtest::DialogScript script;
        // The answer is queued before the click, because the question comes up while the click is
        // still being handled.
        script.Answer(mrCancel);
        MainTile(QStringLiteral("TdxExit"))->click();
        QCOMPARE(script.Texts().size(), 1);
        // Only the report tile is in the list, so the exit item did not pass through one of the
        // recorded actions.
        QCOMPARE(w.executed, QStringList{"MojodiInOneAnbar"});
    }

    // ---- Keys -------------------------------------------------------------------------

    void fixedKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("activeYear");
        QTest::addColumn<QString>("runs");
        QTest::newRow("F9") << int(Qt::Key_F9) << 0 << true << "Bill_Guy";
        QTest::newRow("F12") << int(Qt::Key_F12) << 0 << true << "Kardex_Kala";
        QTest::newRow("Ctrl+F9") << int(Qt::Key_F9) << int(Qt::ControlModifier) << true << "RepDaftarHesab";
        // FactorSelect1 is hidden for kind 8, which init() sets, and the key must still reach its
        // action.
        QTest::newRow("Ctrl+F on a hidden item") << int(Qt::Key_F) << int(Qt::ControlModifier) << true << "FactorSelect";
        QTest::newRow("Ctrl+Shift+B on a hidden item") << int(Qt::Key_B) << int(Qt::ControlModifier | Qt::ShiftModifier) << true
                                                       << "EditVajhSelect";
        // The key follows the action's state: data entry is off in a past year, so nothing runs,
        // while the report on F9 in the next row still does.
        QTest::newRow("Ctrl+F in a past year") << int(Qt::Key_F) << int(Qt::ControlModifier) << false << "";
        QTest::newRow("F9 in a past year") << int(Qt::Key_F9) << 0 << false << "Bill_Guy";
    }
    void fixedKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, activeYear);
        QFETCH(QString, runs);
        World w;
        YearEditable = activeYear;
        ShowMainCommands();
        w.form->setWindowState(Qt::WindowNoState);
        w.form->show();
        // Shortcuts work only in the active window, so the window is activated and waited for
        // before the key is sent.
        QApplication::setActiveWindow(w.form.get());
        QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
        QTest::keyClick(w.form.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // An empty expectation has to become an empty list; a list holding one empty string would
        // not match. A key that set off two actions fails as well.
        QCOMPARE(w.executed, runs.isEmpty() ? QStringList() : QStringList{runs});
    }

    // The menus write their keys as the captions do ("Ctrl+F9"), never in the translated
    // words of Qt's Persian catalogue ("کنترل+F9").
    void menuKeysAsWritten()
    {
        World w;
        ShowMainCommands();
        QStringList keys;
        // Qt menus take the part of an item's text after a tab as its key column, so a text ending
        // in a tab and "Ctrl+F9" yields "Ctrl+F9". Actions without a tab are skipped.
        for (const QAction* a : w.form->findChildren<QAction*>())
            if (const qsizetype tab = a->text().indexOf(u'\t'); tab >= 0)
                keys << a->text().mid(tab + 1);
        // Without this check the loop below would pass on an empty list.
        QVERIFY(!keys.isEmpty());
        QVERIFY(keys.contains(QStringLiteral("Ctrl+F9")));
        // Every character has to be plain ASCII. The translated word for Ctrl starts with the
        // letter U+06A9, or 1705, which is far above 127.
        for (const QString& k : keys)
            QVERIFY2(std::all_of(k.begin(), k.end(), [](QChar c) { return c.unicode() < 128; }), qPrintable(k));
    }

    // ---- Items with their own handlers ----------------------------------------------

    void ownHandlers()
    {
        World w;
        ShowMainCommands();
        qxtest::DialogScript script;
        QAction* convert = ShownMainItem(QStringLiteral("mnuConvertOrders"));
        QVERIFY(!convert->isEnabled());   // its screen is not built
        // Registering the class is not enough by itself: the item turns on only after the
        // LinkMainActions() that follows. The registration is not undone here, so the disabled
        // check has to come first.
        RegisterForm(QStringLiteral("TFListCDF"), [](QWidget* o) { return new TFTestScreen(o); });
        LinkMainActions();
        QVERIFY(convert->isEnabled());
        // The first attempt lacks the right, so the screen refusal appears and no subwindow is
        // created.
        script.Answer(mrClose);
        convert->trigger();
        QCOMPARE(script.LastText(), kScreenRefusal);
        QVERIFY(w.form->MdiArea->subWindowList().isEmpty());
        UserAccess.F_ConvertOrderToFactor = true;
        convert->trigger();
        QCOMPARE(w.form->MdiArea->subWindowList().size(), 1);
        // With the screen already open, a second attempt gets a message and the count stays at
        // one.
        script.Answer(mrClose);
        convert->trigger();
        QCOMPARE(script.LastText(), kOneAtATime[2]);
        QCOMPARE(w.form->MdiArea->subWindowList().size(), 1);

        // The designer toggle needs its right and says so as an operation refusal.
        QAction* design = ShownMainItem(QStringLiteral("mnuOpenReportsInDesign"));
        // A checkable QAction flips its mark as it is triggered, before its handler runs. A
        // refusal therefore has to put the mark back, which is why both the flag and isChecked()
        // are tested here and after each later toggle.
        script.Answer(mrClose);
        design->trigger();
        QCOMPARE(script.LastText(), kOperationRefusal);
        QVERIFY(!OpenReportsInDesign);
        QVERIFY(!design->isChecked());
        UserAccess.OpenReportInDesign = true;
        design->trigger();
        QVERIFY(OpenReportsInDesign);
        QVERIFY(design->isChecked());
        design->trigger();
        QVERIFY(!OpenReportsInDesign);
        QVERIFY(!design->isChecked());
        // No dialog came up beyond those the script had answers for.
        QVERIFY(script.Unexpected().isEmpty());
    }

    void helpFilesOpenOnlyWhenPresent()
    {
        World w;
        QTemporaryDir dir;
        const QString oldPath = AppPaths().AppPath;
        // The path ends in a slash because the code below appends names to it directly. The
        // temporary directory is empty, so no help file can be found at first.
        SetAppPath(&TAppPaths::AppPath, dir.path() + QLatin1Char('/'));
        QStringList opened;
        auto oldOpener = THelpRouter::Opener();
        // Opener() gives access to the stored function itself, so the assignment replaces it. The
        // replacement only notes the file and reports success; no viewer starts.
        THelpRouter::Opener() = [&opened](const QString& f) {
            opened << f;
            return true;
        };
        // Without their files the items are disabled, and run anyway they open nothing.
        LinkMainActions();
        for (const char* item : {"mnuHelpAcc", "mnuHelpPos", "mnuOtherProducts", "dxBtnHelp"})
            QVERIFY2(!ShownMainItem(QString::fromLatin1(item))->isEnabled(), item);
        ShownMainItem(QStringLiteral("mnuHelpPos"))->trigger();
        ShownMainItem(QStringLiteral("mnuOtherProducts"))->trigger();
        QVERIFY(opened.isEmpty());
        QDir().mkpath(AppPaths().AppPath + QStringLiteral("Help"));
        QFile f(AppPaths().AppPath + QStringLiteral("Help/POS.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file stays empty: its presence alone makes the item usable.
        f.close();
        LinkMainActions();  // as when the menu opens
        QVERIFY(ShownMainItem(QStringLiteral("mnuHelpPos"))->isEnabled());
        // Each item depends on its own file, so the new POS.pdf must not turn on the others.
        QVERIFY(!ShownMainItem(QStringLiteral("mnuOtherProducts"))->isEnabled());
        ShownMainItem(QStringLiteral("mnuHelpPos"))->trigger();
        QCOMPARE(opened, QStringList{AppPaths().AppPath + QStringLiteral("Help/POS.pdf")});
        // The replacement refers to the local list, so it has to be gone before this function
        // returns.
        THelpRouter::Opener() = oldOpener;
        SetAppPath(&TAppPaths::AppPath, oldPath);
    }

    // ---- The bar arrangement --------------------------------------------------------

    void customiseBars()
    {
        World w;
        ShowMainCommands();
        qxtest::DialogScript script;
        // Without the right ShortCutCostomize the item gives a refusal in place of the dialog.
        script.Answer(mrClose);
        ShownMainItem(QStringLiteral("mnuCustomizeBars"))->trigger();
        QCOMPARE(script.LastText(), kOperationRefusal);

        UserAccess.ShortCutCostomize = true;
        // The steps run inside the dialog that the trigger below opens. The cast is unchecked, so
        // the next dialog has to be the bar customiser.
        script.Do([](QDialog& d) {
            auto& dlg = static_cast<TFBarCustomize&>(d);
            // Selects a row by its shown text when role is negative, otherwise by the data stored
            // under that role. Categories are chosen by caption, commands by internal name. With
            // no match the current row stays as it was.
            auto choose = [](QListWidget* list, const QString& text, int role) {
                for (int i = 0; i < list->count(); ++i)
                    if ((role < 0 ? list->item(i)->text() : list->item(i)->data(role).toString()) == text)
                        list->setCurrentRow(i);
            };
            choose(dlg.LB_Categories, QStringLiteral("گزارشات مالي"), -1);
            choose(dlg.LB_Commands, QStringLiteral("Bill_Guy"), Qt::UserRole);
            dlg.CB_Target->setCurrentIndex(dlg.CB_Target->findData(QStringLiteral("BarProgram")));
            dlg.B_AddClick();
            // Ticked while BarProgram is the target, so it is this bar that has to be visible
            // afterwards.
            dlg.CB_ShowBar->setChecked(true);
            // A user drop-down with a button of its own goes on the quick-access bar.
            dlg.CB_Target->setCurrentIndex(dlg.CB_Target->findData(QStringLiteral("UserMenu1")));
            // The command list still has Bill_Guy selected, so the same command now goes into the
            // user menu as well.
            dlg.B_AddClick();
            choose(dlg.LB_Categories, QStringLiteral("منوهاي کاربر"), -1);
            choose(dlg.LB_Commands, QStringLiteral("UserMenu1"), Qt::UserRole);
            dlg.CB_Target->setCurrentIndex(dlg.CB_Target->findData(QStringLiteral("BarQuick")));
            dlg.B_AddClick();
            dlg.accept();
        });
        ShownMainItem(QStringLiteral("mnuCustomizeBars"))->trigger();
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(BarButtons(QStringLiteral("BarProgram")), QStringList{"Bill_Guy"});
        QCOMPARE(BarButtons(QStringLiteral("UserMenu1")), QStringList{"Bill_Guy"});
        // The quick-access bar may already hold buttons, so only the last one is compared.
        QCOMPARE(BarButtons(QStringLiteral("BarQuick")).last(), QStringLiteral("UserMenu1"));
        QToolBar* bar = MainToolBar(QStringLiteral("BarProgram"));
        QVERIFY(!bar->isHidden());
        bar->actions().first()->trigger();
        QCOMPARE(w.executed, QStringList{"Bill_Guy"});
        // The added button follows its action like the designed ones.
        YearEditable = false;
        // Data entry is switched off directly. Bill_Guy is a report and has to stay enabled, on a
        // button added by the user too.
        EnableDataEntry(false);
        QVERIFY(bar->actions().first()->isEnabled());
        RemoveBarButton(QStringLiteral("BarProgram"), 0);
        QVERIFY(BarButtons(QStringLiteral("BarProgram")).isEmpty());
    }

    // ---- The company's menu font and the background ---------------------------------

    void menuFontAndBackground_data()
    {
        // A QVariant, so that a missing name (NULL in the database) and an empty string can be
        // told apart; both must lead to the default font.
        QTest::addColumn<QVariant>("fontName");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("background");
        QTest::addColumn<bool>("custom");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        // What BackgroundIndex() reports afterwards; 0 stands for the designed picture. Index 41
        // is taken, while 42 falls back to 0.
        QTest::addColumn<int>("shownBackground");
        const QVariant noto = QStringLiteral("Noto Sans Arabic");
        QTest::newRow("bold italic, picture 41") << noto << 12 << "BI" << 41 << true << true << true << false << 41;
        QTest::newRow("italic alone, picture 42 keeps the designed") << noto << 10 << "I" << 42 << true << false << true << false << 0;
        QTest::newRow("underline, picture 0") << noto << 10 << "U" << 0 << true << false << false << true << 0;
        // Without a usable font name the size and style are ignored, so "B" does not give bold.
        // The background is independent of this and still changes to 5.
        QTest::newRow("empty name: default font") << QVariant(QString()) << 10 << "B" << 5 << false << false << false << false << 5;
        QTest::newRow("no name at all") << QVariant() << 0 << "" << 1 << false << false << false << false << 1;
        QTest::newRow("font not installed") << QVariant(QStringLiteral("No Such Font Here")) << 10 << "B" << 0 << false << false << false
                                            << false << 0;
    }
    void menuFontAndBackground()
    {
        QFETCH(QVariant, fontName);
        QFETCH(int, size);
        QFETCH(QString, style);
        QFETCH(int, background);
        QFETCH(bool, custom);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        QFETCH(int, shownBackground);
        // Built for the first row and shared by the rest, as creating databases is slow work for
        // each row. The company inserted here is then only updated.
        if (!dbs) {
            dbs = std::make_unique<qxtest::TestDatabases>(QStringLiteral("menus"));
            dbs->Master().ExecSQL(QStringLiteral(
                "INSERT INTO dbo.Company (Co_Id, Co_Name) VALUES (7, 'فروشگاه نمونه');"
                "INSERT INTO dbo.Co_Options (Co_Id) VALUES (7);"));
        }
        // Writes all four options for each row, so nothing remains from the row before. The values
        // bind in order: name, size, style and background as $1 to $4.
        dbs->Master().Execute(QStringLiteral("UPDATE dbo.Co_Options SET MenuFontName = $1, MenuFontSize = $2, "
                                             "MenuFontStyle = $3, BG_Index = $4 WHERE Co_Id = 7"),
                              {fontName, size, style, background});
        TFDM0 dm0;
        qxtest::Configure(dm0.MDB_Connection, dbs->MasterName());
        dm0.MDB_Connection.Connect();
        // Has to match the Co_Id inserted above, or the options of this company are not the ones
        // read.
        dm0.Active_Co_Id = 7;
        FDM0 = &dm0;
        World w;
        // Taken before ShowMainCommands(), while the designed picture is still in place, to
        // compare with at the end.
        const qint64 designed = MainBackground()->pixmap().cacheKey();
        ShowMainCommands();
        // Cleared before the first check: a failed QCOMPARE returns at once, and the global would
        // then point at a local object that no longer exists.
        FDM0 = nullptr;
        QCOMPARE(CustomMenuFontOn(), custom);
        const QFont f = MainMenuFont();
        // The font has to reach a real menu, and not just be reported by MainMenuFont().
        QCOMPARE(MainMenuByName(QStringLiteral("mnuRep"))->font(), f);
        if (custom) {
            QCOMPARE(f.family(), fontName.toString());
            QCOMPARE(f.pointSize(), size);
        } else {
            QCOMPARE(f, w.form->font());
        }
        QCOMPARE(f.bold(), bold);
        QCOMPARE(f.italic(), italic);
        QCOMPARE(f.underline(), underline);
        QCOMPARE(BackgroundIndex(), shownBackground);
        // Compares two truths, so it works both ways: index 0 must leave the very same pixmap, and
        // any other index must have replaced it.
        QCOMPARE(MainBackground()->pixmap().cacheKey() == designed, shownBackground == 0);
    }
    // Runs once after the last test and releases the databases shared by the font rows.
    void cleanupTestCase() { dbs.reset(); }

    // ---- A picture of the window ----------------------------------------------------

    void screenshot()
    {
        // As the program runs: right to left, with its interface font.
        const QFont appFont = QApplication::font();
        // Font and layout direction belong to the whole application, so both are set back at the
        // end of this test.
        SetupApplicationFont();
        QApplication::setLayoutDirection(Qt::RightToLeft);
        TFDM0 dm0;
        // Only the two texts are filled in; no connection is opened for this module.
        dm0.Co_Name = QStringLiteral("فروشگاه نمونه کاروسین");
        dm0.Co_A_Year = QStringLiteral("سال مالی ۱۴۰۳");
        FDM0 = &dm0;
        {
            // The inner block destroys the window while the data module still exists and FDM0
            // still points to it.
            World w;
            w.form->FirstActivation = false;  // no login: the picture is of the window itself
            w.form->setWindowState(Qt::WindowNoState);
            w.form->resize(1280, 800);
            w.form->munRight->show();
            w.form->show();
            QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
            ShowMainCommands();
            SetBackgroundImage(12);
            SetProgramIcon();   // the program's own, not the toolkit's, on every window
            QVERIFY(!w.form->windowIcon().isNull());
            // Samples one pixel of the 32 by 32 icon, in the middle across and near the top. Its
            // colour identifies the program's own icon, which a check for a non-null icon cannot
            // do.
            QCOMPARE(w.form->windowIcon().pixmap(32).toImage().pixelColor(16, 6), QColor(0x1f, 0x6f, 0x78));
            QVERIFY(w.form->isRightToLeft());
            ShowTilePanel(QStringLiteral("TdxForosh"));
            QVERIFY(VisibleTilePanel());
            // Lets pending layout and paint events finish, so that the picture shows the panel in
            // its final place.
            QCoreApplication::processEvents();
            const QString dir = qxtest::TestOutputDir();
            QVERIFY(w.form->grab().save(dir + QStringLiteral("/main-window.png")));
            // A menu opens as a window of its own: its picture apart.
            QMenu* finance = MainMenuByName(QStringLiteral("mnuRepFinance"));
            // popup() returns at once, whereas exec() would block here until the menu closed.
            finance->popup(w.form->mapToGlobal(QPoint(900, 30)));
            QVERIFY(QTest::qWaitForWindowExposed(finance));
            // Highlights one entry, so the picture shows the selected look too.
            finance->setActiveAction(ShownMainItem(QStringLiteral("Bill_Guy1")));
            QVERIFY(finance->grab().save(dir + QStringLiteral("/main-menu-reports.png")));
            finance->hide();
            HideTilePanel();
            QVERIFY(!VisibleTilePanel());
        }
        FDM0 = nullptr;
        QApplication::setFont(appFont);
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

private:
    // Empty unless menuFontAndBackground has run, so the other tests need no database.
    std::unique_ptr<qxtest::TestDatabases> dbs;
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the class definition.
QX_TEST_CLASS(TstMenus)
#include "tst_menus.moc"
