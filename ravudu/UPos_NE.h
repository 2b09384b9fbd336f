#pragma once
// The retail set-up's create-and-edit dialog (TFPos_NE): one dialog class whose page is
// chosen by its caller (the pages by index: 0 station, 1 cashier, 2 cashier group,
// 4 schedule, 5 station terminals; each page comes with its list). The frame is that of
// every "_NE" dialog: confirm "ثبت    Ctrl+S", cancel "انصراف    Esc" (closing without a
// question), Esc anywhere asks before leaving while the page's leading field holds text,
// Enter moves on (a required field keeps the focus while it is empty). The dialog is as
// wide as the screen's width class, 100 less above 800, and never narrower.
//
// A save that a unique value refuses shows the same dialog again with what was typed: the
// list's declared command does that (TAfterDialog::Again, or a refusal's field).

#include "core/UBaseForm.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "ravudu/UCapability.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QLabel;
namespace grid {
class GridView;
}
namespace ui {
class LatinEdit;
class LookupBox;
class RadioGroup;
class SolarDateEdit;
}

namespace ui {
class CurrencyEdit;
}

class TFPos_NE : public TEditDialog {
    Q_OBJECT
public:
    enum Page { PageStation = 0, PageCashier = 1, PageGroup = 2, PageSchedule = 4, PageTerminals = 5 };
    // The cashier and group pages are of a kind: "P" the sale stations' cashiers and their
    // groups, "R" the retail program's users and their groups (TFRavuduGroup_NE).
    TFPos_NE(Page page, QWidget* owner = nullptr, TCapability::Kind kind = TCapability::Kind::P);

    QStackedWidget* PageControl;
    Page Shown;
    TCapability::Kind Kind;

    // The cashier group page: the name, the capability and (kind "P") the accessibility
    // check lists.
    QLineEdit* E_LevelName = nullptr;
    QListWidget* CH_Emkan = nullptr;
    QListWidget* CH_Access = nullptr;

    // The cashier page: the names, the user name (shown in clear, stored scrambled), the
    // password twice (never filled from the row: an edit sets it anew), the group of the
    // kind, (kind "R") the largest discount percent at the payment, whether active.
    QLineEdit* E_ChrFamil = nullptr;
    QLineEdit* E_ChrName = nullptr;
    QLineEdit* E_ChrUser = nullptr;
    QLineEdit* E_ChrPass = nullptr;
    QLineEdit* E_ChrRPas = nullptr;
    ui::LookupBox* L_Level = nullptr;
    ui::CurrencyEdit* E_MaxFree = nullptr;
    QCheckBox* CHR_Active = nullptr;
    db::Query MsLevel;  // the groups of the kind: ChrG_Id, ChrG_Name

    // The station page: its name, place, computer and address; two printers, each with its
    // printer, report file and copies; the cash drawer, the display and the scale with their
    // ports; the default warehouse and buyer.
    QLineEdit* E_ChName = nullptr;
    QLineEdit* E_ChPlace = nullptr;
    ui::LatinEdit* E_PCName = nullptr;
    QLineEdit* E_chIp = nullptr;
    QCheckBox* CH_P[2] = {};
    QComboBox* Co_PName[2] = {};
    QLineEdit* Cx_RepName[2] = {};
    QPushButton* B_RepName[2] = {};
    QLineEdit* E_PQty[2] = {};
    QCheckBox* Ch_MoneyBox = nullptr;
    QCheckBox* Ch_Display = nullptr;
    QCheckBox* Ch_Balance = nullptr;
    QComboBox* E_CHPort = nullptr;
    QComboBox* E_DPort = nullptr;
    QComboBox* E_BPort = nullptr;
    ui::LookupBox* L_Anbar = nullptr;
    ui::LookupBox* L_Coustomer = nullptr;

    // The terminals page: the station's terminals and the banks still free for it, the
    // kind, connection, address, band and choice of a new one. Each add and remove is stored
    // at once; the page has no confirm button.
    QLabel* L_ChCode = nullptr;
    QLabel* L_ChName = nullptr;
    grid::GridView* G_P2P = nullptr;
    grid::GridView* G_Bank = nullptr;
    QComboBox* Cb_Kind = nullptr;
    QComboBox* Cb_PortKind = nullptr;
    QLabel* L_Addr = nullptr;
    QLabel* L_Band = nullptr;
    QLineEdit* E_Addr = nullptr;
    QLineEdit* E_Band = nullptr;
    ui::RadioGroup* Rg_Active = nullptr;
    QPushButton* B_Add = nullptr;
    QPushButton* B_Remove = nullptr;
    db::Query MsP2P;   // the station's terminals
    db::Query MsBank;  // the banks the user sees that have no terminal at the station
    // The station whose terminals the page shows; both lists read.
    void SetStation(const QString& code, const QString& name);
    void AddTerminal();
    void RemoveTerminal();

    // The schedule page: its kind (1 new schedule, 2 edit a schedule, 3 edit a slot, 4 add
    // slots), the schedule whose stored slots a new or edited slot is compared with
    // (SPID) and the slot being edited (SID, 0 when none). The slots being entered are kept
    // in memory (MsSlots: PS_Name, AzTime, TaTime) and go to the procedures as arrays
    // (Slot_Names, Slot_AzTimes, Slot_TaTimes).
    enum ScheduleKind { NewSchedule = 1, EditSchedule = 2, EditSlot = 3, AddSlots = 4 };
    ui::SolarDateEdit* E_Azdate = nullptr;
    ui::SolarDateEdit* E_Tadate = nullptr;
    QLineEdit* E_SHName = nullptr;
    QLineEdit* E_SHDesc = nullptr;
    QLineEdit* E_NobatName = nullptr;
    QLineEdit* E_AzTime = nullptr;
    QLineEdit* E_TaTime = nullptr;
    QPushButton* B_AddSlot = nullptr;
    QPushButton* B_RemoveSlot = nullptr;
    grid::GridView* G_Slots = nullptr;
    db::MemTable MsSlots;
    int kind = NewSchedule;
    int SPID = 0;
    int SID = 0;
    // Sets the kind (the boxes it leaves on) and fills the slot list afresh: empty, or with
    // the stored slots of schedule SPID for display (kinds 2 and 3).
    void SetScheduleKind(int k, int spid, int sid);
    // The slot check of the add button and of kind 3's confirm, in order, each refusal
    // with its box.
    bool CheckSlot();
    void AddSlot();
    void RemoveSlot();

    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;
    bool Validate() override;

    // The report picker of printer i (0, 1): a report of the report folder, its file name
    // kept.
    void PickReport(int i);
    // A stored address ("192.168.1.10") as the box shows it ("192.168.001.010"), and the
    // box's text as stored; false when a group is above 255.
    static QString PaddedAddress(const QString& stored);
    static bool AddressOf(const QString& shown, QString& stored);

    // The dialog's width for a screen's width class.
    static int WidthFor(int widthClass);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildGroupPage();
    void buildCashierPage();
    void buildStationPage();
    void buildTerminalPage();
    void buildSchedulePage();
    bool validateSchedule();
    void readTerminals();
    void portKindChanged();
    QString station_;
    // Copies above 100 become 100 with the range message; true when they did.
    bool clampCopies(int i);
    // A field of the page whose Enter moves to `next` (a list, a button) and, when the field
    // is required, only once it holds a value.
    void enterTo(QWidget* field, QWidget* next, bool required = false);
    QHash<QWidget*, std::pair<QWidget*, bool>> enterTo_;
};

// The check list's items ticked from a stored string, and the string built from them.
void TickFromString(QListWidget& list, const QString& stored);
QString StringFromTicks(const QListWidget& list);
