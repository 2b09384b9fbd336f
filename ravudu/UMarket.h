#pragma once
// The retail set-up screen (TFMarket, "سيستم فروشگاهي"): a side bar of six entries, each
// showing its page behind its "open the page" right, and the pages without tabs. Each page
// is a list of its own (a TListForm without a window), whose keys F2, F3 and F4 are those
// of the page shown; Esc and "خروج" close the screen. At opening the sale stations are
// listed, whatever the rights. The pages not built yet leave their entries off.

#include "core/UBaseForm.h"
#include "core/UListForm.h"
#include "platform/db/Query.h"

class QListWidget;
class QPushButton;
class QStackedWidget;

// A list page of the screen: Esc on its list closes the whole screen.
class TMarketPage : public TListForm {
    Q_OBJECT
public:
    using TListForm::TListForm;
    void Back() override;
};

// The cashier groups of the sale stations (kind "P").
class TFMarketGroups : public TMarketPage {
    Q_OBJECT
public:
    explicit TFMarketGroups(QWidget* parent = nullptr);
    db::Query MsGroup;  // ChrG_Id, ChrG_Name, ChrG_Capability, ChrG_Accessibility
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
