#pragma once
// The main window's command surfaces: the main menu, the tool bars, the tile bar on the
// right with its tile panels, the window's background picture and menu font, and the
// rules that show, hide, enable and disable commands by the fiscal year, the installation
// role and the business kind. The whole structure is one table of data
// (MainMenuTable.inc); this unit builds it and applies its rules.
//
// How the surfaces meet the actions (UActionDispatch.h):
// - A menu item or bar button bound to an action shows the action's caption and follows
//   the action's visible and enabled state, and has a state of its own besides (the item
//   alone can be hidden or disabled while the action stays usable elsewhere). Its own
//   state is the QAction registered under the item's name (UMainItems.h): code that
//   shows, hides or disables an item by name works on that one.
// - A tile, the lock button of the quick-access bar and the help entries run their
//   action directly, whatever the action's enabled state; only their own state and
//   whether the action's screen is built decide whether they can be clicked.
// - Where an item's action is not defined yet, a disabled stand-in carrying the item's
//   caption takes its place (registered under the action's name, so rules reach it); the
//   real action takes over the stand-in's visibility when it is added
//   (LinkMainActions, which also runs whenever a menu or tile panel opens).
// - Items with their own handler (help files, branch and tax-system screens, ...) open
//   their screens through the same dispatch pattern, by class name (UFormRegistry.h).

#include <QDialog>
#include <QFont>
#include <QString>
#include <QStringList>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class QWidget;
class TMainForm;

// Builds the menus, bars, tile bar and background of the window (once per window).
void BuildMainMenus(TMainForm& form);
// Binds the items to the actions defined since the last call, carries the rules over to
// them, and refreshes whether the items' screens are built. Cheap; safe to call often.
void LinkMainActions();

// Showing the window (its FormShow): SetCompanyProp, the commands of every module,
// ApplyBusinessKindMenus, then the menu font and background of the company's options.
// The web-invoice notice timer of the same step list is the notices' (not here).
void ShowMainCommands();
// The company and fiscal-year names, and the fiscal year's rules.
void SetCompanyProp();
// Enables or disables every command that enters or changes data.
void EnableDataEntry(bool Value);
// Shows, hides and renames commands by the installation role and business kind.
void ApplyBusinessKindMenus();
// The background picture: "IMG_" followed by N for N in 1..41, else unchanged.
void SetBackgroundImage(int N);
// The program's icon on every window (the window manager's corner, the task bar).
void SetProgramIcon();
// Reads the menu font and background of the active company's options and applies them.
void LoadMenuOptions();
// Screens of other folders call it when they close; it does nothing.
void DelTileBtn(int Tag);
// The goods characteristic list for characteristic Kind (1..5).
void ViewListPropKala(quint8 Kind);
// Help contents, through the shared data module's help router.
void ShowHelpContents();

// ---- What was built (the window, tests) -------------------------------------------------

// Every action the surfaces run, sorted, and the caption the surfaces show for one until
// it is defined.
QStringList MainMenuActionNames();
QString MainMenuActionCaption(const QString& action);
QMenu* MainMenuByName(const QString& name);
// The item as shown (menu item or bar button), or a menu's own item; nullptr when none.
QAction* ShownMainItem(const QString& name);
QToolButton* MainTile(const QString& name);            // a tile or a tile bar item
QWidget* MainTilePanel(const QString& name);            // "TdxTaarif", ..., "TdxPos"
void ShowTilePanel(const QString& name);
void HideTilePanel();
QWidget* VisibleTilePanel();
QToolBar* MainToolBar(const QString& name);            // "BarQuick", "BarTools", "BarProgram"
QLabel* MainBackground();                               // the background picture Image1
int BackgroundIndex();                                  // 0: the designed picture
bool CustomMenuFontOn();
QFont MainMenuFont();                                   // the font the menus show

// Puts a button for the action on a bar or user drop-down ("BarProgram", "UserMenu1");
// for a target that is a user drop-down's name as `action` the drop-down itself goes on
// the bar. The arrangement lasts for the run.
void AddBarButton(const QString& target, const QString& action);
void RemoveBarButton(const QString& target, int index);
// The actions on a bar or drop-down, in order (a drop-down's name for a drop-down).
QStringList BarButtons(const QString& target);
// The customisation dialog's categories and the actions each offers.
QStringList BarCategories();
QStringList BarCategoryActions(const QString& category);

// The bar customisation dialog: the actions by category on one side, a bar or user
// drop-down and its buttons on the other.
class TFBarCustomize : public QDialog {
    Q_OBJECT
public:
    explicit TFBarCustomize(QWidget* parent = nullptr);

    QListWidget* LB_Categories;
    QListWidget* LB_Commands;
    QComboBox* CB_Target;
    QListWidget* LB_Placed;
    QCheckBox* CB_ShowBar;
    QPushButton* B_Add;
    QPushButton* B_Remove;
    QPushButton* B_Close;

    void B_AddClick();
    void B_RemoveClick();

private:
    void fillCommands();
    void fillPlaced();
};
