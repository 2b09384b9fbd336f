/*
 * Builds three list pages of the set-up screen: the work schedules, the slots of the selected
 * schedule, and the cashiers' work shifts. The constants at the top describe the server
 * procedures, their arguments and their result codes; the constructors tie them to commands,
 * rights, grid columns and watched tables. The schedules' page creates the slots' page inside its
 * own list, and every move or reset of its data set hands the current key down, so that the slots
 * rebind and reopen. In return a slot command reads the schedule's record through the reference it
 * holds. The shifts' page stands apart and opens its dialog only once a slot exists.
 */
#include "ravudu/UMarketSchedules.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "ravudu/UPos_NE.h"
#include "ravudu/UWorkShift_NE.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

// Told for result 0 of the schedule edit, the added slots and the slot edit: the row the change
// was meant for no longer exists.
const QString kScheduleGone = QStringLiteral("داده ي مورد نظر براي اصلاح در سيستم وجود ندارد");
const QString kScheduleDatesTaken = QStringLiteral("زمانبندي تعريف شده با زمانبندي ديگري تداخل تاريخي دارد");
// Result -2 wherever slots are written: with a new schedule, when slots are added and when one is
// edited. Each time it is tied to the field PS_AzTime.
const QString kScheduleSlotTaken = QStringLiteral("بازه زماني وارد شده قبلا استفاده شده است");
const QString kScheduleDeleted = QStringLiteral("عمل حذف با موفقيت انجام شد");
const QString kScheduleDeleteFailed = QStringLiteral("عمل حذف با مشكل مواجه شد");
const QString kScheduleAskDelete = QStringLiteral("آيا مطمئن به حذف هستيد؟");
// Every operation below reports both tables as changed, and both the schedules' and the slots'
// page watch both, so neither page depends on which of the two tables a procedure really wrote.
const QStringList kScheduleTables{QStringLiteral("H_Pos_Schedule"), QStringLiteral("D_Pos_Schedule")};

// The three slot columns in the order the two creating procedures take them. It is a macro because
// its commas have to fall apart into separate items of an initializer list; it is undefined after
// its last use.
#define QX_SLOT_ARRAYS "Slot_Names", "Slot_AzTimes", "Slot_TaTimes"

// The schedule and its slots go to the server in one call, the slots as arrays of names, start
// times and end times. The result is told by its own text: -3 is a clash of dates with another
// schedule, -2 a clash of times among slots.
const TOperation kNewSchedule{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("New_Pos_Schedule;1"),
    .args = {"PS_HName", OrNull("PS_Desc"), "PS_AzDate", "PS_TaDate", QX_SLOT_ARRAYS},
    .outcomes = {{1, "ثبت زمانبندي با موفقيت انجام شد"},
                 {-3, kScheduleDatesTaken, "PS_AzDate"},
                 {-2, kScheduleSlotTaken, "PS_AzTime"},
                 {-1, "ثبت زمانبندي با موفقيت انجام نشد"}},
    .failure = QStringLiteral("ثبت زمانبندي با موفقيت انجام نشد"),
    .errorDetail = true,
    .changes = kScheduleTables,
};

// The edit is written only while no other schedule shares a day with the new dates: 1
// written, -3 nothing changed (shown again to be corrected).
const TOperation kEditSchedule{
    .preset = TOpPreset::Change, .procedure = QStringLiteral("Edit_Pos_Schedule;1"),
    .args = {"Row_Id", "PS_HName", OrNull("PS_Desc"), "PS_AzDate", "PS_TaDate"},
    .outcomes = {{0, kScheduleGone}, {-3, kScheduleDatesTaken, "PS_AzDate"}},
    .errorDetail = true,
    .done = QStringLiteral("اصلاح با موفقيت انجام شد"),
    .locate = QStringLiteral("Row_Id"),
    .changes = kScheduleTables,
};

// One procedure deletes both schedules and slots, so both delete operations take their refusals
// from here. Codes added to the procedure need a line in this list only.
QList<TOutcome> scheduleDeleteOutcomes()
{
    // The refusals differ in what is still used by a work shift: -4 speaks of the slots of the
    // schedule, -3 and -2 of the one slot.
    return {{-4, QStringLiteral("نوبت هاي اين زمانبندي در جدول شيفت پرسنل استفاده شده است . امكان حذف وجود ندارد")},
            {-3, QStringLiteral("اين نوبت در جدول شيفت پرسنل استفاده شده است .امكان حذف وجود ندارد")},
            // The text as the users have always read it.
            {-2, QStringLiteral("اين نوبت در جدول شيفت کار? استفاده شده است .امكان حذف وجود ندارد")},
            {-1, kScheduleDeleteFailed}};
}

// Type 1 asks for a whole schedule: its Row_Id goes as HRow and DRow stays null. kDelSlot calls
// the same procedure the other way round.
const TOperation kDelSchedule{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_PSchedule;1"),
    .args = {Const("Type", 1), TArg("HRow", "Row_Id"), Const("DRow", QVariant())},
    .outcomes = scheduleDeleteOutcomes(),
    .failure = kScheduleDeleteFailed,
    .errorDetail = true,
    .done = kScheduleDeleted,
    .changes = kScheduleTables,
};

// Adds slots to a schedule that already exists, so it sends the parent's key P_RowId with the
// arrays; result 0 means that this parent is gone.
const TOperation kNewSlots{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("New_Pos_ScheduleSlots;1"),
    .args = {"P_RowId", QX_SLOT_ARRAYS},
    .outcomes = {{0, kScheduleGone}, {-2, kScheduleSlotTaken, "PS_AzTime"}},
    .errorDetail = true,
    .done = QStringLiteral("ايجاد نوبت با موفقيت انجام شد"),
    .changes = kScheduleTables,
};
#undef QX_SLOT_ARRAYS

// Changes a single slot, hence plain name and time fields in place of the arrays. Row_Id must be
// the slot's own key here, which the edit command's prepare step ensures.
const TOperation kEditSlot{
    .preset = TOpPreset::Change, .procedure = QStringLiteral("Edit_Pos_ScheduleSlot;1"),
    .args = {"Row_Id", "PS_DName", "PS_AzTime", "Ps_TaTime"},
    .outcomes = {{0, kScheduleGone}, {-2, kScheduleSlotTaken, "PS_AzTime"}},
    .errorDetail = true,
    .done = QStringLiteral("اصلاح با موفقيت انجام شد"),
    .locate = QStringLiteral("Row_Id"),
    .changes = kScheduleTables,
};

// Type 0 asks for one slot: HRow stays null and the selected row's Row_Id goes as DRow.
const TOperation kDelSlot{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_PSchedule;1"),
    .args = {Const("Type", 0), Const("HRow", QVariant()), TArg("DRow", "Row_Id")},
    .outcomes = scheduleDeleteOutcomes(),
    .failure = kScheduleDeleteFailed,
    .errorDetail = true,
    .done = kScheduleDeleted,
    .changes = kScheduleTables,
};

// The schedule dialog of a kind; the key of what it is about kept in the record.
std::function<TEditDialog*(QWidget*)> scheduleDialog()
{
    // Each run gets a new dialog opened on the schedule page. It does not know yet which of its
    // four kinds it is; the prepare step of the command sets that before use.
    return [](QWidget* o) -> TEditDialog* { return new TFPos_NE(TFPos_NE::PageSchedule, o); };
}

// The cast is not checked at run time, so it may be used only in commands whose dialog comes from
// scheduleDialog().
TFPos_NE& scheduleDialogOf(TEditDialog& d) { return static_cast<TFPos_NE&>(d); }

}  // namespace

// The order matters towards the end: Slots has to exist before the shortcuts and the follow
// connections are made, since both use the pointer.
TFMarketSchedules::TFMarketSchedules(QWidget* parent) : TMarketPage(parent)
{
    setObjectName(QStringLiteral("FMarketSchedules"));
    B_New->setText(QStringLiteral("ايجاد    F2"));
    B_Delete->setText(QStringLiteral("حذف     F3"));
    B_Edit->setText(QStringLiteral("اصلاح    F4"));
    MsSchedule.SetConnection(&FDM1->MSConnection1);
    // The dates are read twice: as stored, for the dialog and the sort order, and through
    // dbo.pdate as the text the grid shows. Row_Id settles the order of equal start dates.
    MsSchedule.SetSQL(QStringLiteral("SELECT Row_Id, PS_HName, PS_Desc, PS_AzDate, PS_TaDate, dbo.pdate(PS_AzDate) AS AzDate, "
                                     "dbo.pdate(PS_TaDate) AS TaDate FROM dbo.H_Pos_Schedule ORDER BY PS_AzDate, Row_Id"));
    SetListDataSet(&MsSchedule, QStringLiteral("Row_Id"));
    Grid->SetColumns({{QStringLiteral("PS_HName"), QStringLiteral("نام زمانبندي"), 200, true, true},
                      {QStringLiteral("PS_Desc"), QStringLiteral("شرح"), 220, true, true},
                      {QStringLiteral("AzDate"), QStringLiteral("از تاريخ"), 90, true, true},
                      {QStringLiteral("TaDate"), QStringLiteral("تا تاريخ"), 90, true, true}});
    // A new schedule has neither a key nor a slot yet, hence the two zeros.
    SetCommand(CmdNew, {.op = &kNewSchedule, .dialog = scheduleDialog(), .title = QStringLiteral("تعريف زمانبندي كار فروشگاه"),
                        .prepare = [](TRecord&, TEditDialog& d) {
                            scheduleDialogOf(d).SetScheduleKind(TFPos_NE::NewSchedule, 0, 0);
                        }});
    SetCommand(CmdEdit, {.op = &kEditSchedule, .dialog = scheduleDialog(), .title = QStringLiteral("اصلاح زمانبندي كار فروشگاه"),
                         .prepare = [](TRecord& rec, TEditDialog& d) {
                             scheduleDialogOf(d).SetScheduleKind(TFPos_NE::EditSchedule, rec.Value(u"Row_Id").toInt(), 0);
                         },
                         .confirmed = [this](TRecord& rec, TEditDialog&) {
                             return StillThereAfterDialog(*this, QStringLiteral("SELECT count(*) FROM dbo.H_Pos_Schedule "
                                                                                "WHERE Row_Id = $1::integer"),
                                                          rec.Text(u"Row_Id"));
                         }});
    SetCommand(CmdDelete, {.op = &kDelSchedule, .confirm = kScheduleAskDelete});
    // The rights are functions, so they are looked up when asked for and not frozen when the page
    // is built.
    SetRight(CmdNew, [] { return UserAccess.FP_Schadule.Has(FA_New); });
    SetRight(CmdEdit, [] { return UserAccess.FP_Schadule.Has(FA_Edit); });
    SetRight(CmdDelete, [] { return UserAccess.FP_Schadule.Has(FA_Del); });
    WatchTables(kScheduleTables);

    // The slots' page lives inside the schedules' list tab and gets this page as the list to read
    // the parent record from.
    Slots = new TFMarketSlots(Tb_List, *this);
    if (auto* list = qobject_cast<QVBoxLayout*>(Tb_List->layout()))
        list->addWidget(Slots, 1);
    // Ctrl with F2, F3 or F4 acts on the slots, while the plain keys stay with the schedules. The
    // shortcuts belong to this page and cover its children, so they work with the focus in either
    // list.
    const auto slotKey = [this](Qt::Key key, Command c) {
        auto* s = new QShortcut(QKeySequence(Qt::CTRL | key), this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, Slots, [this, c] { Slots->RunCommand(c); });
    };
    slotKey(Qt::Key_F2, CmdNew);
    slotKey(Qt::Key_F3, CmdDelete);
    slotKey(Qt::Key_F4, CmdEdit);
    // With no current schedule the key is empty, toInt gives 0, and the slots' list is asked for
    // schedule 0, which shows none.
    const auto follow = [this] { Slots->ShowSchedule(CurrentKey().toInt()); };
    connect(&MsSchedule, &db::DataSet::CurrentChanged, this, follow);
    // A re-read can put another row under the cursor without a move being made, so the reset has
    // to be followed as well.
    connect(&MsSchedule, &db::DataSet::Reset, this, follow);
}

// The base gets 0 as its commands, since its usual keys would compete with those of the schedules'
// page around it.
TFMarketSlots::TFMarketSlots(QWidget* parent, TListForm& schedules)
    : TMarketPage(parent, false, 0), schedules_(schedules)
{
    setObjectName(QStringLiteral("FMarketSlots"));
    // The keys are the schedule page's: this list takes none of its own, Esc included.
    for (QShortcut* s : findChildren<QShortcut*>())
        delete s;
    // With no commands asked of the base, the three buttons are made visible here by hand.
    for (QPushButton* b : {B_New, B_Delete, B_Edit})
        b->setVisible(true);
    B_New->setText(QStringLiteral("نوبت جدید  Ctrl+F2"));
    B_Delete->setText(QStringLiteral("حذف نوبت   Ctrl+F3"));
    B_Edit->setText(QStringLiteral("اصلاح       Ctrl+F4"));
    MsSlot.SetConnection(&FDM1->MSConnection1);
    MsSlot.SetSQL(QStringLiteral("SELECT Row_Id, P_RowId, PS_DName, PS_AzTime, Ps_TaTime FROM dbo.D_Pos_Schedule "
                                 "WHERE P_RowId = :P_RowId ORDER BY PS_AzTime, Row_Id"));
    // The parameter needs a value before the first opening; 0 stands for no schedule.
    MsSlot.ParamByName(u"P_RowId").SetValue(0);
    SetListDataSet(&MsSlot, QStringLiteral("Row_Id"));
    Grid->SetColumns({{QStringLiteral("PS_DName"), QStringLiteral("نام نوبت كاري"), 200, true, true},
                      {QStringLiteral("PS_AzTime"), QStringLiteral("از ساعت"), 90, true, true},
                      {QStringLiteral("Ps_TaTime"), QStringLiteral("تا ساعت"), 90, true, true}});
    // The schedule's own fields shown (disabled) in the dialog, with its key.
    const auto schedule = [this](TRecord& rec) {
        // Copies the four schedule fields into the slot's record for display and returns the
        // schedule's key separately, so that the record's own Row_Id is left alone.
        const TRecord h = schedules_.CurrentRecord();
        for (const char* f : {"PS_HName", "PS_Desc", "PS_AzDate", "PS_TaDate"})
            rec.Set(QString::fromLatin1(f), h.Value(QString::fromLatin1(f)));
        return h.Value(u"Row_Id").toInt();
    };
    SetCommand(CmdNew, {.op = &kNewSlots, .dialog = scheduleDialog(), .title = QStringLiteral("تعريف نوبت كاري براي يك زمانبندي"),
                        .guard = [this](const TRecord&) {
                            // A slot cannot be stored without a parent, so the command stops here,
                            // before a dialog opens.
                            if (schedules_.CurrentKey().isEmpty()) {
                                ShowMsg(QStringLiteral("در ابتدا زمانبندي مورد نظر را ايجاد نمائيد."));
                                return false;
                            }
                            return true;
                        },
                        .prepare = [schedule](TRecord& rec, TEditDialog& d) {
                            const int id = schedule(rec);
                            scheduleDialogOf(d).SetScheduleKind(TFPos_NE::AddSlots, id, 0);
                        }});
    SetCommand(CmdEdit, {.op = &kEditSlot, .dialog = scheduleDialog(), .title = QStringLiteral("اصلاح نوبت كاري براي يك زمانبندي"),
                         .prepare = [schedule](TRecord& rec, TEditDialog& d) {
                             // Row_Id in the record must stay the slot's key, because kEditSlot
                             // sends it and the check after the dialog counts by it. For slot 12
                             // of schedule 3 the record keeps 12 and the dialog is told (EditSlot,
                             // 3, 12).
                             const int slot = rec.Value(u"Row_Id").toInt();
                             const int id = schedule(rec);
                             rec.Set(QStringLiteral("Row_Id"), slot);
                             scheduleDialogOf(d).SetScheduleKind(TFPos_NE::EditSlot, id, slot);
                         },
                         .confirmed = [this](TRecord& rec, TEditDialog&) {
                             return StillThereAfterDialog(*this, QStringLiteral("SELECT count(*) FROM dbo.D_Pos_Schedule "
                                                                                "WHERE Row_Id = $1::integer"),
                                                          rec.Text(u"Row_Id"));
                         }});
    SetCommand(CmdDelete, {.op = &kDelSlot, .confirm = kScheduleAskDelete});
    // Slots have rights of their own, apart from those of the schedules: a user may be allowed to
    // change one and not the other.
    SetRight(CmdNew, [] { return UserAccess.FP_Nobat.Has(FA_New); });
    SetRight(CmdEdit, [] { return UserAccess.FP_Nobat.Has(FA_Edit); });
    SetRight(CmdDelete, [] { return UserAccess.FP_Nobat.Has(FA_Del); });
    WatchTables(kScheduleTables);
}

void TFMarketSlots::ShowSchedule(int id)
{
    // Both data set signals may report the same schedule, so an open list for that id is left as
    // it is. The first call with 0 still goes on: the parameter is already 0, but the query is not
    // open yet.
    if (MsSlot.Active() && MsSlot.ParamByName(u"P_RowId").Value().toInt() == id)
        return;
    MsSlot.ParamByName(u"P_RowId").SetValue(id);
    OpenList();
    // What can be edited or deleted depends on the rows just read, so the actions are updated
    // after the opening.
    UpdateActions();
}

// Shifts can only be added and read again here; edit and delete are left out of the commands.
TFMarketShifts::TFMarketShifts(QWidget* parent) : TMarketPage(parent, false, CmdNew | CmdRefresh)
{
    setObjectName(QStringLiteral("FMarketShifts"));
    B_New->setText(QStringLiteral("تعريف شيفت كاري    F2"));
    MsShift.SetConnection(&FDM1->MSConnection1);
    MsShift.SetSQL(WorkShiftListSql(QString()));
    SetListDataSet(&MsShift, QStringLiteral("Row_Id"));
    Grid->SetColumns({{QStringLiteral("PS_DName"), QStringLiteral("نام نوبت كاري"), 140, true, true},
                      {QStringLiteral("PS_HName"), QStringLiteral("نام زمانبندي"), 160, true, true},
                      {QStringLiteral("Chr_Famil"), QStringLiteral("نام صندوقدار"), 160, true, true},
                      {QStringLiteral("Ch_Name"), QStringLiteral("نام ايستگاه"), 160, true, true},
                      {QStringLiteral("Ch_Code"), QStringLiteral("کد ايستگاه"), 80, true, true}});
    SetRight(CmdNew, [] { return UserAccess.FP_Shift.Has(FA_New); });
    // The list shows names from the stations, cashiers, slots and schedules beside the shift
    // itself, so a change to one of those tables concerns it too.
    WatchTables({QStringLiteral("Pos_WorkShift"), QStringLiteral("Cash"), QStringLiteral("Cashier"),
                 QStringLiteral("H_Pos_Schedule"), QStringLiteral("D_Pos_Schedule")});
}

void TFMarketShifts::NewRecord()
{
    bool any = false;
    // A failed query leaves the method here, so that a database error is not mistaken for "no slot
    // defined".
    if (!TryDatabase(objectName(), {}, [&any] {
            // SELECT EXISTS yields exactly one row with one value, so taking the first of each
            // needs no check for emptiness.
            any = FDM1->MSConnection1.Execute(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.D_Pos_Schedule)"))
                      .rows.first().first().toBool();
        }))
        return;
    if (!any) {
        ShowMsg(QStringLiteral("در ابتدا زمانبندي کار فروشگاه خود را تعريف نمائيد."));
        return;
    }
    TF_WorkShift_NE d(this);
    ui::ExecModal(d);
    // The list is read again however the dialog was closed; its result is not looked at.
    RefreshList();
}
