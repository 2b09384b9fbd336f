/*
 * Defines how units of measure are created, changed and deleted on the server, and builds the list
 * that offers these operations. The list has no data set of its own: it works on the units table
 * of the company data module, which other screens share, so it clears the table's filter on
 * opening and again on closing. Rights and the source of the goods data decide whether the
 * commands and typing in the grid are allowed.
 */
#include "goods/UUnit.h"

#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "goods/UGoodsScreens.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// Turns a violated key of Unit1 into a readable message, for both creation and change. The name's
// entry also carries the field concerned.
static const QList<TKeyMessage> kUnitKeys = {{"PK_Unit1", QStringLiteral("کد واحد نمي توان تکراري باشد")},
                                             {"IX_Unit1", QStringLiteral("نام واحد نمي توان تکراري باشد"), "Name"}};

// The record's Name and PointFlag are sent as U_Name and U_PointFlag, and Sn_UnitID is 0 whatever
// the record holds. A duplicate name can be reported in two ways, by result -3 or by the key
// IX_Unit1, and both have a message.
const TOperation kNewUnit{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("New_Unit;1"),
    .args = {Const("Sn_UnitID", 0), TArg("U_Name", "Name"), TArg("U_PointFlag", "PointFlag"), "Tax_UnitID"},
    .success = TSuccess::NonNegative,
    .outcomes = {{-123, "بروز خطا در ثبت واحد جدید"}, {-3, "نام واحد تکراری است", "Name"}, {-2, "کد واحد پیشنهادی تکراری است"}},
    .failure = QStringLiteral("بروز خطای مدیریت نشده در ثبت واحد جدید\r\n"), .failureCode = true,
    .errorDetail = true,
    .keys = kUnitKeys,
    .done = QStringLiteral("واحد جدید با موفقیت ایجاد شد"),
    .changes = {QStringLiteral("Unit1")},
};

// The row and, for a decimal unit, the goods of that first unit: one statement, so that a
// refused change leaves the goods as they were.
const TOperation kEditUnit{
    .preset = TOpPreset::Change, .statement = QStringLiteral(
        "WITH u AS (UPDATE dbo.Unit1 SET Name = :Name, PointFlag = :PointFlag, Tax_UnitID = :Tax_UnitID "
        "WHERE U_Code1 = :U_Code1 RETURNING U_Code1, PointFlag) "
        "UPDATE dbo.KalaId k SET Point_Flag = true FROM u WHERE u.PointFlag AND k.U_Code1 = u.U_Code1"),
    .args = {"U_Code1", "Name", "PointFlag", OrNull("Tax_UnitID")},
    .errorDetail = true,
    .keys = kUnitKeys,
    .done = QStringLiteral("انجام تغييرات با موفقيت انجام شد"),
    .locate = QStringLiteral("U_Code1"),
    .changes = {QStringLiteral("Unit1"), QStringLiteral("KalaId")},
};

// A unit in use is refused by the server: -2 when it is a first unit of goods, -3 a second unit,
// -4 the unit of a service item.
const TOperation kDelUnit{
    .preset = TOpPreset::Delete, .procedure = QStringLiteral("Del_Unit;1"),
    .args = {TArg("UnitID", "U_Code1")},
    .success = TSuccess::NonNegative,
    .outcomes = {{-123, "بروز خطا در حذف واحد کالا"}, {-4, "واحد مورد نظر به عنوان واحد کالای خدماتی استفاده شده است"},
                 {-3, "واحد مورد نظر به عنوان واحد دوم کالا استفاده شده است"}, {-2, "واحد مورد نظر به عنوان واحد اول کالا استفاده شده است"}},
    .failure = QStringLiteral("بروز خطای مدیریت نشده در حذف واحد کالا\r\n"), .failureCode = true,
    .errorDetail = true,
    .done = QStringLiteral("حذف واحد کالا با موفقيت انجام شد"),
    .changes = {QStringLiteral("Unit1")},
};

TFunit::TFunit(QWidget* owner) : TListForm(owner)
{
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("Funit"));
    setWindowTitle(QStringLiteral("مديريت واحد هاي کالا"));
    PageControl->tabBar()->hide();
    L_Search->setText(QStringLiteral("نام واحد :"));
    E_Search->setMaxLength(50);
    B_PrintList = ui::Named(AddButton(QStringLiteral("چاپ لیست واحد ها")), "B_PrintList"), B_Export = AddGoodsExportButton(*this, QStringLiteral("لیست واحدها"));
    db::Table& t = FDM1->TUnit;
    // A filter left on the shared table would hide units from this list.
    t.SetFiltered(false);
    SetListDataSet(&t, QStringLiteral("U_Code1"));
    // Another screen may have opened the table already; then its rows are only read again.
    t.Active() ? RefreshList() : OpenList();
    Grid->SetColumns({{QStringLiteral("Tax_UnitID"), QStringLiteral("شناسه واحد در سامانه مودیان"), 190, true, true},
                      {QStringLiteral("PointFlag"), QStringLiteral("اعشارپذير"), 70, true, true},
                      {QStringLiteral("Name"), QStringLiteral("نام واحد"), 200, true, true},
                      {QStringLiteral("U_Code1"), QStringLiteral("کد واحد"), 70, true, true}});
    // The tax identifier is typed into the grid by a user who may edit units.
    const bool mayType = !GoodsDataFromCentre() && UserAccess.F_Unit.Has(TI_Edit);
    // The answer is fixed when the list is built. Where the units come from the centre, even a
    // user with the edit right cannot type.
    Grid->SetEditable(mayType);
    Grid->SetColumnReadOnly(QStringLiteral("Tax_UnitID"), !mayType);
    (search_ = new TPatternBox(E_Search, Grid, this))->SetTarget(&t, QStringLiteral("Name"));
    SetRecordCommands<TFUnit_NE>(kNewUnit, kEditUnit, kDelUnit, QStringLiteral("آيا مطمئن هستيد که مايليد بطور دائم موارد منتخب را حذف نماييد؟"));
    SetRights(UserAccess.F_Unit, [] { return !GoodsDataFromCentre(); }, GoodsDataFromCentre() ? TRefusal::Silent : TRefusal::Operation);
}

// The table outlives this list, so a name search must not go on filtering it for other screens.
// The data module may already be gone when the program closes, hence the test.
TFunit::~TFunit() { FDM1 ? FDM1->TUnit.SetFiltered(false) : void(); }
