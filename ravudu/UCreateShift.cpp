#include "ravudu/UCreateShift.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "ravudu/UCreateShift_NE.h"
#include "ravudu/UDayRangeBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

QList<TOutcome> shiftInUseTexts()
{
    return {{-1, QStringLiteral("شيفت مورد نظر بسته شده است. امکان حذف وجود ندارد")},
            {-2, QStringLiteral("در این شیفت فاکتور فروش صادر شده است. امکان حذف وجود ندارد")},
            {-3, QStringLiteral("در این شیفت فاکتور برگشت از فروش صادر شده است. امکان حذف وجود ندارد")}};
}

// Tested again on the server under the shift's lock: a station may have put an invoice
// into it meanwhile.
const TOperation kDelPosShift{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_PosShift;1"),
    .args = {"PSh_Code"},
    .outcomes = shiftInUseTexts() + QList<TOutcome>{{0, kMsgRowGoneMeanwhile}},
    .errorDetail = true,
    .done = QStringLiteral("حذف شيفت با موفقيت انجام شد."),
    .changes = {QStringLiteral("Pos_ShiftH")},
};

}  // namespace

TFCreateShift::TFCreateShift(QWidget* owner) : TListForm(owner, CmdNew | CmdDelete | CmdExport)
{
    setObjectName(QStringLiteral("FCreateShift"));
    setWindowTitle(QStringLiteral("ليست شيفت کاري"));
    setMinimumSize(800, 600);
    PageControl->tabBar()->hide();
    L_Search->hide();
    E_Search->hide();
    B_New->setText(QStringLiteral("ايجاد  F2 "));
    B_Delete->setText(QStringLiteral("حذف   F3"));
    B_Back->setText(QStringLiteral("بازگشت   Esc"));

    Bar = new TDayRangeBar(*this, {QStringLiteral("تمام شيفت ها "), QStringLiteral("شيفت هاي باز"),
                                   QStringLiteral("شيفت هاي بسته شده")},
                           1, [this] { readList(); });
    Rg_Kind = Bar->Kinds;
    E_AzDate = Bar->AzDate;
    E_TaDate = Bar->TaDate;

    MsShift.SetConnection(&FDM1->MSConnection1);
    MsShift.SetSQL(QStringLiteral(
        "SELECT h.PSh_ID, h.PSh_Code, h.PSh_Desc, h.PS_DRowID, dbo.pdate(h.ShiftDate) AS ShiftDate, "
        "dbo.pdate(h.OpentAtDate) AS OpentAtDate, dbo.pdate(h.CloseAtDate) AS CloseAtDate, h.CloseAtTime, h.OpenAtTime, "
        "d.PS_DName FROM dbo.Pos_ShiftH h JOIN dbo.D_Pos_Schedule d ON d.Row_Id = h.PS_DRowID "
        "WHERE (NOT :Dated OR h.ShiftDate BETWEEN :AzDate AND :TaDate) "
        "AND (:Kind = 0 OR (:Kind = 1 AND h.CloseAtDate IS NULL) OR (:Kind = 2 AND h.CloseAtDate IS NOT NULL)) "
        "ORDER BY h.ShiftDate DESC, h.PSh_Code DESC"));
    readList();
    SetListDataSet(&MsShift, QStringLiteral("PSh_ID"));
    Grid->SetColumns({{QStringLiteral("PSh_Code"), QStringLiteral("کد شيفت"), 70, true, true},
                      {QStringLiteral("PSh_Desc"), QStringLiteral("شرح شيفت"), 210, true, true},
                      {QStringLiteral("PS_DName"), QStringLiteral("نوبت كاري"), 90, true, true},
                      {QStringLiteral("ShiftDate"), QStringLiteral("تاريخ شيفت"), 90, true, true},
                      {QStringLiteral("OpentAtDate"), QStringLiteral("تاريخ ايجاد"), 90, true, true},
                      {QStringLiteral("OpenAtTime"), QStringLiteral("ساعت ايجاد"), 70, true, true},
                      {QStringLiteral("CloseAtDate"), QStringLiteral("تاريخ بستن"), 90, true, true},
                      {QStringLiteral("CloseAtTime"), QStringLiteral("ساعت بستن"), 70, true, true}});
    // The texts of a shift in use, before the question; the server tests again after it.
    SetCommand(CmdDelete, {.op = &kDelPosShift,
                           .confirm = QStringLiteral("آيا مطمئن به حذف هستيد؟"),
                           .guard = [this](const TRecord& rec) {
                               int used = 0;
                               if (!TryDatabase(objectName(), {}, [&] {
                                       used = FDM1->MSConnection1.Execute(QStringLiteral("SELECT dbo.PosShiftInUse($1)"),
                                                                          {rec.Value(u"PSh_ID").toInt()})
                                                  .rows.first().first().toInt();
                                   }))
                                   return false;
                               for (const TOutcome& o : shiftInUseTexts())
                                   if (o.code == used) {
                                       ShowMsg(o.text);
                                       return false;
                                   }
                               return true;
                           }});
    SetRight(CmdNew, [] { return UserAccess.FN_CreateShift; });
    SetRight(CmdDelete, [] { return UserAccess.FN_CreateShift; });
    SetRight(CmdExport, [] { return HasGroupWorkFlag(GW_CanExporteport); });
    WatchTables({QStringLiteral("Pos_ShiftH")});
    // F6 applies the range of days, F5 drops it.
    auto* filter = new QShortcut(QKeySequence(Qt::Key_F6), this);
    filter->setContext(Qt::WidgetWithChildrenShortcut);
    connect(filter, &QShortcut::activated, this, &TFCreateShift::ApplyDates);
    auto* drop = new QShortcut(QKeySequence(Qt::Key_F5), this);
    drop->setContext(Qt::WidgetWithChildrenShortcut);
    connect(drop, &QShortcut::activated, this, &TFCreateShift::DropDates);
}

void TFCreateShift::readList()
{
    Bar->Bind(MsShift);
    if (ListDataSet())
        RefreshList();
}

void TFCreateShift::FormShow()
{
    TListForm::FormShow();
    const QDate today = QDate::currentDate();
    E_AzDate->SetDate(DateToFarsiStr(today));
    E_TaDate->SetDate(DateToFarsiStr(today.addDays(30)));
    Grid->setFocus();
}

void TFCreateShift::changeEvent(QEvent* e)
{
    // Read again each time the window comes to the front.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && ListDataSet())
        RefreshList();
    TListForm::changeEvent(e);
}

void TFCreateShift::ApplyDates() { Bar->Apply(); }

void TFCreateShift::DropDates() { Bar->Drop(); }

void TFCreateShift::NewRecord()
{
    TFCreateShift_NE d(this);
    ui::ExecModal(d);
    RefreshList();
}


void RegisterCreateShiftScreens() { RegisterScreen<TFCreateShift>(QStringLiteral("TFCreateShift")); }
