#include "ravudu/UCreateShift_NE.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kOutOfSchedule = QStringLiteral("تاريخ وارد شده بايد در محدوده تاريخي زمانبندي باشد.");
const QString kBadShiftDate = QStringLiteral("تاريخ را درست وارد نمائيد");

// One shift of a slot on one day: its code, or -1 when the slot has one that day.
const TOperation kNewPosShift{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("new_PosShift;1"),
    .args = {Const("Sg_PShCode", 0), "PS_DRowID", "ShiftDate", "Psh_Desc"},
    .outcomes = {{-1, QString()}},
    .changes = {QStringLiteral("Pos_ShiftH")},
};

bool refuse(QWidget* box, const QString& text)
{
    ShowMsg(text);
    if (box)
        box->setFocus();
    return false;
}

}  // namespace

TFCreateShift_NE::TFCreateShift_NE(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FCreateShift_NE"));
    setWindowTitle(QStringLiteral("ايجاد شيفت کاري"));
    setLayoutDirection(Qt::RightToLeft);
    MsSchedule.SetConnection(&FDM1->MSConnection1);
    MsSchedule.SetSQL(QStringLiteral("SELECT Row_Id, PS_HName, PS_AzDate, PS_TaDate, dbo.pdate(PS_AzDate) AS AzDate, "
                                     "dbo.pdate(PS_TaDate) AS TaDate FROM dbo.H_Pos_Schedule ORDER BY PS_AzDate, Row_Id"));
    MsSlots.AddField(QStringLiteral("Sel"), db::FieldKind::Boolean);
    MsSlots.AddField(QStringLiteral("Row_Id"), db::FieldKind::Integer);
    MsSlots.AddField(QStringLiteral("PS_DName"), db::FieldKind::String);
    MsSlots.AddField(QStringLiteral("PS_AzTime"), db::FieldKind::String);
    MsSlots.AddField(QStringLiteral("Ps_TaTime"), db::FieldKind::String);
    MsSlots.CreateTable();

    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Cb_Schedule = ui::Named(new ui::LookupBox(this), "Cb_Schedule");
    Cb_Schedule->SetListSource(&MsSchedule, QStringLiteral("Row_Id"), QStringLiteral("PS_HName"),
                               {{QStringLiteral("PS_HName"), QStringLiteral("نام زمانبندي")},
                                {QStringLiteral("AzDate"), QStringLiteral("از تاريخ")},
                                {QStringLiteral("TaDate"), QStringLiteral("تا تاريخ")}});
    form->addRow(QStringLiteral("زمانبندي :"), Cb_Schedule);
    auto* dates = new QHBoxLayout;
    L_AzDate = ui::Named(new QLabel(this), "L_AzDate");
    L_TaDate = ui::Named(new QLabel(this), "L_TaDate");
    dates->addWidget(new QLabel(QStringLiteral("از تاريخ :"), this));
    dates->addWidget(L_AzDate);
    dates->addWidget(new QLabel(QStringLiteral("تا تاريخ :"), this));
    dates->addWidget(L_TaDate);
    dates->addStretch();
    form->addRow(dates);
    root->addLayout(form);
    G_Slots = grid::NewBoundGrid(this, "G_Slots", &MsSlots,
                                 {{QStringLiteral("Sel"), QStringLiteral("انتخاب"), 50, true, true},
                                  {QStringLiteral("PS_DName"), QStringLiteral("نوبت كاري"), 180, true, true},
                                  {QStringLiteral("PS_AzTime"), QStringLiteral("از ساعت"), 80, true, true},
                                  {QStringLiteral("Ps_TaTime"), QStringLiteral("تا ساعت"), 80, true, true}});
    root->addWidget(G_Slots, 1);
    auto* range = new QFormLayout;
    E_FirstDate = ui::Named(new ui::SolarDateEdit(this), "E_FirstDate");
    E_LastDate = ui::Named(new ui::SolarDateEdit(this), "E_LastDate");
    range->addRow(QStringLiteral("از تاريخ :"), E_FirstDate);
    range->addRow(QStringLiteral("تا تاريخ :"), E_LastDate);
    root->addLayout(range);
    auto* bottom = new QHBoxLayout;
    B_Save = ui::Named(new QPushButton(QStringLiteral("ثبت شيفت    Ctrl+S"), this), "B_Save");
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت   Esc"), this), "B_Back");
    for (QPushButton* b : {B_Save, B_Back}) {
        b->setAutoDefault(false);
        bottom->addWidget(b);
    }
    bottom->addStretch();
    root->addLayout(bottom);
    connect(B_Save, &QPushButton::clicked, this, &TFCreateShift_NE::Save);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    connect(Cb_Schedule, &QComboBox::currentIndexChanged, this, &TFCreateShift_NE::ScheduleChosen);
    // A click on a row's tick, or Space on the row, ticks it alone.
    connect(G_Slots, &QAbstractItemView::clicked, this, [this](const QModelIndex& i) {
        if (i.column() == 0)
            Tick(i.row());
    });
    G_Slots->installEventFilter(this);
    TryDatabase(objectName(), {}, [this] {
        MsSchedule.Open();
        Cb_Schedule->Reload();
    });
    clear();
    resize(640, 480);
}

void TFCreateShift_NE::ScheduleChosen()
{
    MsSlots.CreateTable();
    L_AzDate->clear();
    L_TaDate->clear();
    if (!Cb_Schedule->HasChoice())
        return;
    const int id = Cb_Schedule->KeyValue().toInt();
    if (MsSchedule.Locate(u"Row_Id", id)) {
        L_AzDate->setText(MsSchedule.FieldByName(u"AzDate").AsString());
        L_TaDate->setText(MsSchedule.FieldByName(u"TaDate").AsString());
    }
    TryDatabase(objectName(), {}, [this, id] {
        const db::Result rows = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT Row_Id, PS_DName, PS_AzTime, Ps_TaTime FROM dbo.D_Pos_Schedule WHERE P_RowId = $1 "
                           "ORDER BY PS_AzTime, Row_Id"),
            {id});
        for (const auto& r : rows.rows)
            MsSlots.AppendRecord({false, r.at(0), r.at(1), r.at(2), r.at(3)});
    });
    MsSlots.First();
}

void TFCreateShift_NE::Tick(int row)
{
    if (row < 0 || row >= MsSlots.RecordCount())
        return;
    for (int r = 0; r < MsSlots.RecordCount(); ++r) {
        MsSlots.MoveToViewRow(r);
        MsSlots.Edit();
        MsSlots.FieldByName(u"Sel").SetValue(r == row);
        MsSlots.Post();
    }
    MsSlots.MoveToViewRow(row);
}

void TFCreateShift_NE::clear()
{
    E_FirstDate->clear();
    E_LastDate->clear();
    Cb_Schedule->setCurrentIndex(MsSchedule.Active() && MsSchedule.RecordCount() < 2 && MsSchedule.RecordCount() > 0 ? 0 : -1);
    ScheduleChosen();
}

void TFCreateShift_NE::Save()
{
    if (!MsSchedule.Active() || MsSchedule.IsEmpty()) {
        refuse(nullptr, QStringLiteral("هيچ زمانبندي براي سيستم تعريف نشده است."));
        return;
    }
    if (!Cb_Schedule->HasChoice()) {
        refuse(Cb_Schedule, QStringLiteral("هيچ زمانبندي انتخاب نشده است."));
        return;
    }
    if (MsSlots.IsEmpty()) {
        refuse(nullptr, QStringLiteral("هيچ نوبتي براي سيستم تعريف نشده است"));
        return;
    }
    int slot = -1;
    for (int r = 0; r < MsSlots.ViewRowCount(); ++r)
        if (MsSlots.ViewValue(r, 0).toBool())
            slot = r;
    if (slot < 0) {
        refuse(G_Slots, QStringLiteral("هيچ نوبتي انتخاب نشده است."));
        return;
    }
    if (!E_FirstDate->IsValid()) {
        refuse(E_FirstDate, kBadShiftDate);
        return;
    }
    if (!E_LastDate->IsValid()) {
        refuse(E_LastDate, kBadShiftDate);
        return;
    }
    MsSchedule.Locate(u"Row_Id", Cb_Schedule->KeyValue());
    const QDate from = MsSchedule.FieldByName(u"PS_AzDate").Value().toDate();
    const QDate to = MsSchedule.FieldByName(u"PS_TaDate").Value().toDate();
    const QDate first = FarsiStrToDate(E_FirstDate->Date());
    const QDate last = FarsiStrToDate(E_LastDate->Date());
    if (first < from || first > to) {
        refuse(E_FirstDate, kOutOfSchedule);
        return;
    }
    if (last < from || last > to) {
        refuse(E_LastDate, kOutOfSchedule);
        return;
    }
    if (first > last) {
        refuse(E_LastDate, QStringLiteral("آخرين تاريخ وارد شده براي ايجاد نمي تواند کوچکتر از اولين تاريخ باشد"));
        return;
    }
    const QString desc = QStringLiteral("شيفت کاري نوبت ") + MsSlots.ViewValue(slot, 2).toString() + QStringLiteral(" زمانبندي ") +
                         MsSchedule.FieldByName(u"PS_HName").AsString();
    int existing = 0;
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        TRecord rec;
        rec.Set(QStringLiteral("PS_DRowID"), MsSlots.ViewValue(slot, 1));
        rec.Set(QStringLiteral("ShiftDate"), QDateTime(day, QTime(0, 0)));
        rec.Set(QStringLiteral("Psh_Desc"), desc);
        // -1: the slot has that day's shift (told once at the end); a server error, told
        // with the insert-failed text, ends the run and the days made stay.
        const TOpResult r = RunOperation(kNewPosShift, rec, objectName());
        if (r.code == -1 && r.kind == TOpResult::Refused) {
            ++existing;
            continue;
        }
        if (!r.Ok())
            return;
    }
    if (existing > 0)
        ShowMsg(QStringLiteral("براي تعدادي از تاريخ ها قبلا شيفت کاري ايجاد شده است."));
    ShowMsg(QStringLiteral("عمليات به اتمام رسيد."));
    clear();
}

void TFCreateShift_NE::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_S && e->modifiers() == Qt::ControlModifier) {
        Save();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool TFCreateShift_NE::eventFilter(QObject* o, QEvent* e)
{
    if (o == G_Slots && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Space) {
        Tick(MsSlots.CurrentViewRow());
        return true;
    }
    return QDialog::eventFilter(o, e);
}
