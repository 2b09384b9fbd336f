#pragma once
// The retail set-up screen (TFMarket, "سيستم فروشگاهي"): a side bar of six entries, each
// showing its page behind its "open the page" right, and the pages without tabs. Each page
// is a list of its own (a TListForm without a window), whose keys F2, F3 and F4 are those
// of the page shown; Esc and "خروج" close the screen. At opening the sale stations are
// listed, whatever the rights. In the branch edition the baskets' entry is off.

#include "core/UBaseForm.h"
#include "core/UListForm.h"
#include "platform/db/Query.h"

class QListWidget;
class QPushButton;
class QStackedWidget;

// A list page of a screen of pages (the set-up screen, the retail users' screen): the list
// takes the whole page, without tabs or search box, and Esc on it closes the screen that
// holds it. `back` keeps the page's own "بازگشت" button.
class TMarketPage : public TListForm {
    Q_OBJECT
public:
    explicit TMarketPage(QWidget* parent = nullptr, bool back = false,
                         int commands = CmdNew | CmdEdit | CmdDelete | CmdRefresh);
    void Back() override;
};

// The operations the set-up screen and the retail users' screen share, each for a kind of
// group or person ("P", "R"): New_CashierGroup, Edit_CashierGroup and Del_CashierGroup of a
// group; New_Cashier, Edit_Cashier and Del_Cashier of a person (the server asks each kind's
// rights). An unlisted failing status is told as the -1 of a create, the -5 of a delete.
TOperation NewCashierGroupOperation(const QString& kind);
extern const TOperation kEditCashierGroup;
extern const TOperation kDelCashierGroup;
TOperation NewCashierOperation(const QString& kind);
extern const TOperation kEditCashier;
TOperation DelCashierOperation(const QString& kind);
// Whether a cashier group of the kind ("P", "R") exists; told with `message` when none does.
bool CashierGroupExists(const QString& who, const QString& kind, const QString& message);
// A change's second look after its dialog: whether the row that `countSql` counts (its key
// bound as $1) is still there, since another user may have deleted it meanwhile; a row gone
// is told ("داده ي مورد نظر براي اصلاح در سيستم وجود ندارد") and the list read again.
TAfterDialog StillThereAfterDialog(TListForm& list, const QString& countSql, const QString& key);
// The same for the person of a change (Chr_Id).
TAfterDialog CashierStillThere(TListForm& list, const TRecord& rec);
// The list of a kind's persons: code, names, the user name's stored form and its mask (as
// many "*" as the name has characters, never the name), group, active, percent.
QString CashierListSql(const QString& kind);

// The cashier groups of the sale stations (kind "P").
class TFMarketGroups : public TMarketPage {
    Q_OBJECT
public:
    explicit TFMarketGroups(QWidget* parent = nullptr);
    db::Query MsGroup;  // ChrG_Id, ChrG_Name, ChrG_Capability, ChrG_Accessibility
};

// The cashiers of the sale stations (kind "P"); the user name is listed masked.
class TFMarketCashiers : public TMarketPage {
    Q_OBJECT
public:
    explicit TFMarketCashiers(QWidget* parent = nullptr);
    db::Query MsCashier;
};

class QCheckBox;
class QLabel;

// The sale stations, as the shared station list shows them, with the selected station's
// details under the list, and its card terminals behind "کارتخوان".
class TFMarketStations : public TMarketPage {
    Q_OBJECT
public:
    explicit TFMarketStations(QWidget* parent = nullptr);
    QPushButton* B_Terminals;
    QLabel* L_Place;
    QCheckBox* Ch_P[2];
    QLabel* L_PName[2];
    QLabel* L_PQty[2];
    QCheckBox* Ch_Device[3];  // the cash drawer, the display, the scale
    QLabel* L_Port[3];
    QLabel* L_AName;
    QLabel* L_GName;

    // The selected station's card terminals (refused without the right to change it).
    void Terminals();
    void ShowStation();

private:
    void buildDetails();
};

class TFMarket : public TQxForm {
    Q_OBJECT
public:
    enum Entry { EntStations, EntCashiers, EntGroups, EntSchedules, EntShifts, EntBaskets };
    explicit TFMarket(QWidget* owner = nullptr);

    QListWidget* SideBar;
    QStackedWidget* Pages;
    QPushButton* B_Exit;
    TFMarketStations* StationPage;
    TFMarketGroups* GroupPage;
    TFMarketCashiers* CashierPage;
    class TFMarketSchedules* SchedulePage;
    class TFMarketShifts* ShiftPage;
    class TFBasketList* BasketPage;

    // The side-bar entry as a click on it: refused without its right.
    void ChooseEntry(Entry e);
    TListForm* CurrentPage() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void FormShow() override;

private:
    QHash<int, TListForm*> pages_;
};

void RegisterMarketScreens();
