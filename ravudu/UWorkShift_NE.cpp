/*
 * Assigns cashiers to sale stations within the time slots of a schedule, and takes such
 * assignments back. Choosing a schedule reads its slots and then the cashiers; the current slot
 * and cashier together decide which stations are still offered and which assignments are listed,
 * and a move in either list reads both again. After a successful write the chain is read anew from
 * the cashiers down. Until the first choice of a schedule MsCashiers is closed, and the dependent
 * reads take that as the sign that there is nothing to do yet.
 */
#include "ravudu/UWorkShift_NE.h"

#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "ravudu/UPos_NE.h"

#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// The record gives the station, the cashier and the slot; PS_IsActive is a constant, so a new
// assignment is sent as active.
const TOperation kNewWorkShift{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("New_Pos_WorkShift;1"),
    .args = {"Ch_Id", "Chr_Id", "PS_DRowID", Const("PS_IsActive", true)},
    .outcomes = {{-3, "ركورد ايجاد شده تكراري مي باشد"}, {-1, "ثبت شيفت كاري با موفقيت انجام نشد"}},
    .failure = QStringLiteral("ثبت شيفت كاري با موفقيت انجام نشد"),
    .errorDetail = true,
    .changes = {QStringLiteral("Pos_WorkShift")},
};

const TOperation kDelWorkShift{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_PWorkShift;1"),
    .args = {"Row_Id"},
    .outcomes = {{-5, "عمل حذف با مشكل مواجه شد"}},
    .failure = QStringLiteral("عمل حذف با مشكل مواجه شد"),
    .errorDetail = true,
    .changes = {QStringLiteral("Pos_WorkShift")},
};

QGroupBox* shiftBox(const QString& title, QWidget* inside, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* l = new QVBoxLayout(box);
    l->addWidget(inside);
    return box;
}

}  // namespace

// The condition comes without the word WHERE and may use the aliases w, c, r, d and h: w.Row_Id =
// 5 becomes WHERE w.Row_Id = 5, and an empty one lists all assignments. The joins are inner, so an
// assignment whose station, cashier or slot row is missing does not appear.
QString WorkShiftListSql(const QString& where)
{
    return QStringLiteral("SELECT w.Row_Id, w.Ch_Id, w.Chr_Id, w.PS_DRowID, w.PS_IsActive, c.Ch_Code, c.Ch_Name, r.Chr_Code, "
                          "r.Chr_Name, r.Chr_Famil, d.PS_DName, h.PS_HName "
                          "FROM dbo.Pos_WorkShift w JOIN dbo.Cash c ON c.Ch_Id = w.Ch_Id "
                          "JOIN dbo.Cashier r ON r.Chr_Id = w.Chr_Id JOIN dbo.D_Pos_Schedule d ON d.Row_Id = w.PS_DRowID "
                          "JOIN dbo.H_Pos_Schedule h ON h.Row_Id = d.P_RowId %1 ORDER BY w.Row_Id")
        .arg(where.isEmpty() ? QString() : QStringLiteral("WHERE ") + where);
}

TF_WorkShift_NE::TF_WorkShift_NE(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("F_WorkShift_NE"));
    setWindowTitle(QStringLiteral("تعريف شيفت كاري صندوقداران"));
    setLayoutDirection(Qt::RightToLeft);
    auto* c = &FDM1->MSConnection1;
    MsSlots.SetConnection(c);
    MsSlots.SetSQL(QStringLiteral("SELECT Row_Id, PS_DName, PS_AzTime, Ps_TaTime FROM dbo.D_Pos_Schedule "
                                  "WHERE P_RowId = :P_RowId ORDER BY PS_AzTime, Row_Id"));
    MsSlots.ParamByName(u"P_RowId").SetValue(0);
    MsCashiers.SetConnection(c);
    MsCashiers.SetSQL(QStringLiteral("SELECT Chr_Id, Chr_Code, Chr_Name, Chr_Famil FROM dbo.Cashier "
                                     "WHERE Chr_Kind = 'P' AND Chr_IsActive ORDER BY Chr_Id"));
    MsStations.SetConnection(c);
    // A station is left out when this very cashier already has it in this slot; one given to
    // another cashier, or to this one in another slot, is still offered.
    MsStations.SetSQL(QStringLiteral("SELECT c.Ch_Id, c.Ch_Code, c.Ch_Name FROM dbo.Cash c WHERE NOT EXISTS ("
                                     "SELECT 1 FROM dbo.Pos_WorkShift w WHERE w.Ch_Id = c.Ch_Id AND w.Chr_Id = :Chr_Id "
                                     "AND w.PS_DRowID = :Slot) ORDER BY c.Ch_Id"));
    MsShifts.SetConnection(c);
    MsShifts.SetSQL(WorkShiftListSql(QStringLiteral("w.Chr_Id = :Chr_Id AND w.PS_DRowID = :Slot")));

    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("انتخاب زمانبندي هاي تعريف شده :"), this));
    Cb_Schedule = ui::Named(new ui::LookupBox(this), "Cb_Schedule");
    Cb_Schedule->SetListSource(&FDM2->MsHSchadule, QStringLiteral("Row_Id"), QStringLiteral("PS_HName"),
                               {{QStringLiteral("PS_HName"), QStringLiteral("نام زمانبندي")},
                                {QStringLiteral("PS_AzDate"), QStringLiteral("از تاريخ")},
                                {QStringLiteral("PS_TaDate"), QStringLiteral("تا تاريخ")}});
    top->addWidget(Cb_Schedule, 1);
    root->addLayout(top);

    G_Slots = grid::NewBoundGrid(this, "G_Slots", &MsSlots,
                                 {{QStringLiteral("PS_DName"), QStringLiteral("نوبت كاري"), 90, true, true},
                                  {QStringLiteral("PS_AzTime"), QStringLiteral("از ساعت"), 65, true, true},
                                  {QStringLiteral("Ps_TaTime"), QStringLiteral("تا ساعت"), 65, true, true}});
    G_Cashiers = grid::NewBoundGrid(this, "G_Cashiers", &MsCashiers,
                                    {{QStringLiteral("Chr_Code"), QStringLiteral("كد"), 40, true, true},
                                     {QStringLiteral("Chr_Name"), QStringLiteral("نام "), 70, true, true},
                                     {QStringLiteral("Chr_Famil"), QStringLiteral("نام خانوالدگي"), 100, true, true}});
    G_Stations = grid::NewBoundGrid(this, "G_Stations", &MsStations,
                                    {{QStringLiteral("Ch_Code"), QStringLiteral("كد"), 40, true, true},
                                     {QStringLiteral("Ch_Name"), QStringLiteral("نام "), 150, true, true}});
    auto* lists = new QHBoxLayout;
    lists->addWidget(G_Slots, 1);
    lists->addWidget(shiftBox(QStringLiteral("انتخاب از صندوقداران فروشگاه"), G_Cashiers, this), 1);
    lists->addWidget(shiftBox(QStringLiteral(" انتخاب ایستگاه های فروش"), G_Stations, this), 1);
    root->addLayout(lists, 1);

    auto* labels = new QHBoxLayout;
    L_Cashier = ui::Named(new QLabel(this), "L_Cashier");
    L_Station = ui::Named(new QLabel(this), "L_Station");
    B_Add = ui::Named(new QPushButton(QStringLiteral("اضافه"), this), "B_Add");
    B_Remove = ui::Named(new QPushButton(QStringLiteral("حذف"), this), "B_Remove");
    labels->addWidget(L_Cashier);
    labels->addWidget(L_Station);
    labels->addStretch();
    labels->addWidget(B_Add);
    labels->addWidget(B_Remove);
    root->addLayout(labels);
    G_Shifts = grid::NewBoundGrid(this, "G_Shifts", &MsShifts,
                                  {{QStringLiteral("PS_DName"), QStringLiteral("نوبت"), 140, true, true},
                                   {QStringLiteral("PS_HName"), QStringLiteral("زمانبندي"), 160, true, true},
                                   {QStringLiteral("Chr_Famil"), QStringLiteral("صندوقدار"), 160, true, true},
                                   {QStringLiteral("Ch_Name"), QStringLiteral("نام  صندوق"), 160, true, true}});
    root->addWidget(shiftBox(QStringLiteral("شيفت هاي کاري"), G_Shifts, this), 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت    Esc"), this), "B_Back");
    bottom->addWidget(B_Back);
    root->addLayout(bottom);
    for (QPushButton* b : {B_Add, B_Remove, B_Back})
        b->setAutoDefault(false);

    // One choice may raise both signals. The second call then ends early, as ScheduleChosen
    // returns when the slots of that schedule are already open.
    connect(Cb_Schedule, &ui::LookupBox::Chosen, this, &TF_WorkShift_NE::ScheduleChosen);
    connect(Cb_Schedule, &QComboBox::currentIndexChanged, this, &TF_WorkShift_NE::ScheduleChosen);
    // Both reads need the slot and the cashier. While the slots of the first schedule open,
    // MsCashiers is still closed, so they return at once and readCashiers runs them later.
    connect(&MsSlots, &db::DataSet::CurrentChanged, this, [this] {
        readStations();
        readShifts();
    });
    connect(&MsCashiers, &db::DataSet::CurrentChanged, this, [this] {
        L_Cashier->setText(QStringLiteral("صندوقدار : ") + (MsCashiers.IsEmpty() ? QString() : MsCashiers.FieldByName(u"Chr_Name").AsString()));
        readStations();
        readShifts();
    });
    connect(&MsStations, &db::DataSet::CurrentChanged, this, [this] {
        L_Station->setText(QStringLiteral("صندوق : ") + (MsStations.IsEmpty() ? QString() : MsStations.FieldByName(u"Ch_Name").AsString()));
    });
    connect(B_Add, &QPushButton::clicked, this, &TF_WorkShift_NE::AddShift);
    connect(B_Remove, &QPushButton::clicked, this, &TF_WorkShift_NE::RemoveShift);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    const int w = TFPos_NE::WidthFor(Installation().StdFormWidth > 0 ? Installation().StdFormWidth : 800);
    setMinimumWidth(w);
    resize(w, 560);
    // Fills the schedule box only: MsCashiers is closed here, so the other lists wait for a
    // choice.
    readSchedules();
}

// WindowActivate also comes when a message box over this dialog closes, so readSchedules has to
// leave the lists alone when the schedule is the same.
bool TF_WorkShift_NE::event(QEvent* e)
{
    // The schedules read again whenever the dialog comes to the front.
    if (e->type() == QEvent::WindowActivate)
        readSchedules();
    return QDialog::event(e);
}

void TF_WorkShift_NE::readSchedules()
{
    // The choice kept when its schedule is still there; the lists follow only a change.
    {
        // Reload changes the box's items, and its signals could run ScheduleChosen on a passing
        // state. They are dropped inside this block, and the call after it compares the settled
        // choice once.
        const QSignalBlocker quiet(Cb_Schedule);
        TryDatabase(objectName(), {}, [this] {
            FDM2->MsHSchadule.Reopen();
            Cb_Schedule->Reload();
        });
    }
    if (MsCashiers.Active())
        ScheduleChosen();
}

// 0 when no slot is current; AddShift refuses on it.
int TF_WorkShift_NE::slot() const { return MsSlots.Active() && !MsSlots.IsEmpty() ? MsSlots.FieldByName(u"Row_Id").AsInteger() : 0; }

int TF_WorkShift_NE::cashier() const
{
    return MsCashiers.Active() && !MsCashiers.IsEmpty() ? MsCashiers.FieldByName(u"Chr_Id").AsInteger() : 0;
}

void TF_WorkShift_NE::ScheduleChosen()
{
    const int id = Cb_Schedule->KeyValue().toInt();
    // A repeated signal or a return to the window thus keeps the current slot: with 7 chosen and
    // P_RowId already 7, nothing is read. The tests for open sets let the first choice through,
    // even if its id equals the initial 0, and let a read that failed be tried again.
    if (MsSlots.Active() && MsSlots.ParamByName(u"P_RowId").Value().toInt() == id && MsCashiers.Active())
        return;
    TryDatabase(objectName(), {}, [this, id] {
        MsSlots.ParamByName(u"P_RowId").SetValue(id);
        MsSlots.Close();
        MsSlots.Open();
    });
    readCashiers();
}

void TF_WorkShift_NE::readCashiers()
{
    TryDatabase(objectName(), {}, [this] {
        // Closing loses the current row, so the cashier's id is taken first and sought again
        // afterwards. On the first read there is none, and the row stays where Open puts it.
        const int current = cashier();
        MsCashiers.Close();
        MsCashiers.Open();
        if (current)
            MsCashiers.Locate(u"Chr_Id", current);
    });
    L_Cashier->setText(QStringLiteral("صندوقدار : ") + (MsCashiers.IsEmpty() ? QString() : MsCashiers.FieldByName(u"Chr_Name").AsString()));
    // Called outright and not left to CurrentChanged, because after a write the same cashier is
    // current again and yet both lists have changed.
    readStations();
    readShifts();
}

// Runs with whatever slot() and cashier() give, 0 included. With slot 0 the query can still return
// stations, which is why AddShift tests the slot and not just this list.
void TF_WorkShift_NE::readStations()
{
    if (!MsCashiers.Active())
        return;
    TryDatabase(objectName(), {}, [this] {
        MsStations.ParamByName(u"Chr_Id").SetValue(cashier());
        MsStations.ParamByName(u"Slot").SetValue(slot());
        MsStations.Close();
        MsStations.Open();
    });
    L_Station->setText(QStringLiteral("صندوق : ") + (MsStations.IsEmpty() ? QString() : MsStations.FieldByName(u"Ch_Name").AsString()));
}

// Lists the assignments of the current cashier in the current slot, not those of the whole
// schedule, so RemoveShift picks its row from that pair.
void TF_WorkShift_NE::readShifts()
{
    if (!MsCashiers.Active())
        return;
    TryDatabase(objectName(), {}, [this] {
        MsShifts.ParamByName(u"Chr_Id").SetValue(cashier());
        MsShifts.ParamByName(u"Slot").SetValue(slot());
        MsShifts.Close();
        MsShifts.Open();
    });
}

// The ids come from the current rows of three lists, so each must have one: cashier and station
// are checked first, then schedule and slot.
void TF_WorkShift_NE::AddShift()
{
    if (!MsCashiers.Active() || MsCashiers.IsEmpty() || !MsStations.Active() || MsStations.IsEmpty()) {
        ShowMsg(QStringLiteral("داده اي براي انتخاب وجود ندارد"));
        return;
    }
    // No schedule chosen, or one without a slot: nothing to assign in.
    if (!Cb_Schedule->HasChoice() || slot() == 0) {
        ShowMsg(QStringLiteral("لطفا  نام شيفت راانتخاب كنيد "));
        Cb_Schedule->setFocus();
        return;
    }
    TRecord rec;
    rec.Set(QStringLiteral("Ch_Id"), MsStations.FieldByName(u"Ch_Id").AsInteger());
    rec.Set(QStringLiteral("Chr_Id"), cashier());
    rec.Set(QStringLiteral("PS_DRowID"), slot());
    if (!RunOperation(kNewWorkShift, rec, objectName()).Ok())
        return;
    // The station just given leaves the offered ones and appears among the assignments; the
    // cashier is sought again, ready for the next station.
    readCashiers();
    ShowMsg(QStringLiteral("ثبت شيفت كاري  با موفقيت انجام شد"));
}

void TF_WorkShift_NE::RemoveShift()
{
    if (!MsShifts.Active() || MsShifts.IsEmpty()) {
        ShowMsg(QStringLiteral("داده اي براي حذف وجود ندارد"));
        return;
    }
    // The assignment chosen, before the question (the dialog's lists may be read again
    // when it comes back to the front).
    TRecord rec;
    rec.Set(QStringLiteral("Row_Id"), MsShifts.FieldByName(u"Row_Id").AsInteger());
    // Only Yes goes on; closing the question counts as No.
    if (AskMsg(QStringLiteral("آيا مطمئن به حذف هستيد؟"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    if (!RunOperation(kDelWorkShift, rec, objectName()).Ok())
        return;
    // The freed station comes back to the stations offered for this cashier and slot.
    readCashiers();
    ShowMsg(QStringLiteral("عمل حذف با موفقيت انجام شد"));
}
