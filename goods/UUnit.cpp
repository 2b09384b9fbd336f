#include "goods/UUnit.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "goods/UGoodsScreens.h"
#include "ledger/UExpCenter.h"
#include "platform/db/Error.h"
#include "platform/db/Table.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Placement.h"
#include "shell/UShareForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QToolButton>

namespace {

const QString kMsgUnitCodeKey = QStringLiteral("کد واحد نمي توان تکراري باشد");
const QString kMsgUnitNameKey = QStringLiteral("نام واحد نمي توان تکراري باشد");

std::function<QString(const db::Error&)> unitError(const QString& general)
{
    return [general](const db::Error& e) {
        if (e.IsKeyViolation(QStringLiteral("PK_Unit1")))
            return kMsgUnitCodeKey;
        if (e.IsKeyViolation(QStringLiteral("IX_Unit1")))
            return kMsgUnitNameKey;
        return general + QStringLiteral("\r\n") + e.SqlState() + QStringLiteral("\r\n") + e.Message();
    };
}

// Units come from the centre in branch mode and in an independent branch.

} // namespace

const TOperation kNewUnit{
    .procedure = QStringLiteral("New_Unit;1"),
    .args = {"Sn_UnitID", "U_Name", "U_PointFlag", "Tax_UnitID"},
    .success = TSuccess::NonNegative,
    .outcomes = {{-123, "بروز خطا در ثبت واحد جدید"}, {-3, "نام واحد تکراری است"}, {-2, "کد واحد پیشنهادی تکراری است"}},
    .failure = QStringLiteral("بروز خطای مدیریت نشده در ثبت واحد جدید\r\n"),
    .failureCode = true,
    .errorMessage = unitError(kMsgInsertFailed),
    .done = QStringLiteral("واحد جدید با موفقیت ایجاد شد"),
};

// The row and, for a decimal unit, the goods of that first unit: one statement, so that a
// refused change leaves the goods as they were.
const TOperation kEditUnit{
    .statement = QStringLiteral(
        "WITH u AS (UPDATE dbo.Unit1 SET Name = :Name, PointFlag = :PointFlag, Tax_UnitID = :Tax_UnitID "
        "WHERE U_Code1 = :U_Code1 RETURNING U_Code1, PointFlag) "
        "UPDATE dbo.KalaId k SET Point_Flag = true FROM u WHERE u.PointFlag AND k.U_Code1 = u.U_Code1"),
    .args = {"U_Code1", "Name", "PointFlag", OrNull("Tax_UnitID")},
    .failure = kMsgChangeFailed,
    .errorMessage = unitError(kMsgChangeFailed),
    .done = QStringLiteral("انجام تغييرات با موفقيت انجام شد"),
    .locate = QStringLiteral("U_Code1"),
};

const TOperation kDelUnit{
    .procedure = QStringLiteral("Del_Unit;1"),
    .args = {"UnitID"},
    .success = TSuccess::NonNegative,
    .outcomes = {{-123, "بروز خطا در حذف واحد کالا"},
                 {-4, "واحد مورد نظر به عنوان واحد کالای خدماتی استفاده شده است"},
                 {-3, "واحد مورد نظر به عنوان واحد دوم کالا استفاده شده است"},
                 {-2, "واحد مورد نظر به عنوان واحد اول کالا استفاده شده است"}},
    .failure = QStringLiteral("بروز خطای مدیریت نشده در حذف واحد کالا\r\n"),
    .failureCode = true,
    .error = kMsgDeleteFailed,
    .errorDetail = true,
    .done = QStringLiteral("حذف واحد کالا با موفقيت انجام شد"),
};

TFunit::TFunit(QWidget* owner) : TListForm(owner)
{
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("Funit"));
    setWindowTitle(QStringLiteral("مديريت واحد هاي کالا"));
    PageControl->tabBar()->hide();
    L_Search->setText(QStringLiteral("نام واحد :"));
    E_Search->setMaxLength(50);
    B_New->setText(QStringLiteral("ايجاد    F2"));
    B_Edit->setText(QStringLiteral("اصلاح    F4"));
    B_Delete->setText(QStringLiteral("حذف   F3"));
    B_Back->setText(QStringLiteral("بازگشت    Esc"));
    B_PrintList = AddButton(QStringLiteral("چاپ لیست واحد ها"));
    B_PrintList->setObjectName(QStringLiteral("B_PrintList"));
    B_Export = AddGoodsExportButton(*this, QStringLiteral("لیست واحدها"));

    db::Table& t = FDM1->TUnit;
    t.SetFiltered(false);
    RefreshShared({&t}, objectName());
    if (!t.Active())
        TryDatabase(objectName(), QString(), [&] { t.Open(); });
    SetListDataSet(&t, QStringLiteral("U_Code1"));
    Grid->SetColumns({{QStringLiteral("Tax_UnitID"), QStringLiteral("شناسه واحد در سامانه مودیان"), 190, true, true},
                      {QStringLiteral("PointFlag"), QStringLiteral("اعشارپذير"), 70, true, true},
                      {QStringLiteral("Name"), QStringLiteral("نام واحد"), 200, true, true},
                      {QStringLiteral("U_Code1"), QStringLiteral("کد واحد"), 70, true, true}});
    // The tax identifier is typed into the grid by a user who may edit units, and stored in
    // the unit's row at once.
    const bool mayType = !GoodsDataFromCentre() && UserAccess.F_Unit.Has(TI_Edit);
    Grid->SetEditable(mayType);
    Grid->SetColumnReadOnly(QStringLiteral("Tax_UnitID"), !mayType);
    search_ = new TPatternBox(E_Search, Grid, this);
    search_->SetTarget(&t, QStringLiteral("Name"));

    const TRefusal refusal = GoodsDataFromCentre() ? TRefusal::Silent : TRefusal::Operation;
    SetRight(CmdNew, [] { return !GoodsDataFromCentre() && UserAccess.F_Unit.Has(TI_Create); }, refusal);
    SetRight(CmdEdit, [] { return !GoodsDataFromCentre() && UserAccess.F_Unit.Has(TI_Edit); }, refusal);
    SetRight(CmdDelete, [] { return !GoodsDataFromCentre() && UserAccess.F_Unit.Has(TI_Delete); }, refusal);
    if (GoodsDataFromCentre())
        for (QPushButton* b : {B_New, B_Edit, B_Delete})
            b->setEnabled(false);
}

TFunit::~TFunit()
{
    // The shared table is left as the goods screens expect it: whole and read again.
    if (FDM1) {
        FDM1->TUnit.SetFiltered(false);
        RefreshShared({&FDM1->TUnit}, objectName());
    }
}

void TFunit::NewRecord()
{
    TFShareForm f(this);
    f.setWindowTitle(QStringLiteral("ايجاد واحد"));
    f.cxPageControl1->setCurrentWidget(f.Tb_Unit);
    ui::CentreInWorkArea(&f);
    if (f.ShowModal() != mrOk)
        return;
    Run(kNewUnit, {{QStringLiteral("Sn_UnitID"), 0},
                   {QStringLiteral("U_Name"), f.NAME_UNIT->text().trimmed()},
                   {QStringLiteral("U_PointFlag"), f.RzRadioButton2->isChecked()},
                   {QStringLiteral("Tax_UnitID"), f.Cx_TaxCode->text().trimmed()}});
}

void TFunit::EditRecord()
{
    db::Table& t = FDM1->TUnit;
    if (!t.Active() || t.IsEmpty())
        return;
    const int code = t.FieldByName(u"U_Code1").AsInteger();
    TFShareForm f(this);
    f.setWindowTitle(QStringLiteral("اصلاح واحد"));
    f.cxPageControl1->setCurrentWidget(f.Tb_Unit);
    f.NAME_UNIT->setText(t.FieldByName(u"Name").AsString());
    if (!t.FieldByName(u"Tax_UnitID").IsNull())
        f.Cx_TaxCode->setText(t.FieldByName(u"Tax_UnitID").AsString());
    (t.FieldByName(u"PointFlag").AsBoolean() ? f.RzRadioButton2 : f.RzRadioButton1)->setChecked(true);
    ui::CentreInWorkArea(&f);
    if (f.ShowModal() != mrOk)
        return;
    Run(kEditUnit, {{QStringLiteral("U_Code1"), code},
                    {QStringLiteral("Name"), f.NAME_UNIT->text().trimmed()},
                    {QStringLiteral("PointFlag"), f.RzRadioButton2->isChecked()},
                    {QStringLiteral("Tax_UnitID"), f.Cx_TaxCode->text().trimmed()}});
}

void TFunit::DeleteRecord()
{
    db::Table& t = FDM1->TUnit;
    if (!t.Active() || t.IsEmpty())
        return;
    if (!AskYesNo(QStringLiteral("آيا مطمئن هستيد که مايليد بطور دائم موارد منتخب را حذف نماييد؟")))
        return;
    Run(kDelUnit, {{QStringLiteral("UnitID"), t.FieldByName(u"U_Code1").AsInteger()}});
}
