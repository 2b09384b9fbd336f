/*
 * Lists the transport companies, lets them be created, changed and deleted, and hands a chosen one
 * back to a caller. Three operation records describe the stored procedures, and the list form ties
 * them to its commands together with the edit dialog. The dialog's values travel in a record under
 * the names of kFields; the city goes through Load and Store by hand, because its box is bound to
 * no field. PickTransportation runs the list modally and reads the choice from the form's members
 * afterwards, so Choose fills them before it closes the screen.
 */
#include "warehouse/shipments/UTransportation.h"

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UYearRule.h"
#include "platform/grid/GridMenu.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>

#include <memory>

namespace {

const QString kWho = QStringLiteral("FTransportation");

// The indexes a company's creation may break, as the list names them; the table's own.
const QList<TKeyMessage> kTransportationKeys = {
    {"PK_Guy", QStringLiteral("کد شخص نمي توان تکراري باشد")},
    {"IX_Guys_Acc", QStringLiteral("از کدهاي حسابداري اين شخص يکبار استفاده شده است")},
    {"IX_Guys", QStringLiteral("نام شخص نمي توان تکراري باشد")},
    {"IX_Transportation_Name", QStringLiteral("نام   شرکت تکراري ميباشد"), "TC_Name"},
    {"IX_Transportation_Code", QStringLiteral(" این کد   تکراری ميباشد"), "T_Code"}};

// Shared by the create and the edit operation, so a field added here reaches both procedures. Each
// name must match one that the dialog puts in its record: eight come from the boxes bound with
// Row, and T_City from Store.
const QList<TArg> kFields = {"TC_Name", "T_Code", "TM_Name", "T_Mobile", "T_Tel1", "T_Tel2", "T_Web", "T_City", "T_Adrr"};

} // namespace

// A duplicate can be reported in two ways: as the procedure's own result, where -4 means the name
// and -3 the code, or as a broken index found through kTransportationKeys. Both give the same text
// and name the same field.
const TOperation kNewTransportation{
    .preset = TOpPreset::Create, .procedure = QStringLiteral("New_Transportation"),
    .args = kFields,
    .outcomes = {{-4, QStringLiteral("نام   شرکت تکراري ميباشد"), "TC_Name"}, {-3, QStringLiteral(" این کد   تکراری ميباشد"), "T_Code"}},
    .error = QStringLiteral("DB_Insert_Err"),
    .keys = kTransportationKeys,
    .done = QStringLiteral("شرکت مورد نظر به درستی ثبت شد"),
    .changes = {QStringLiteral("Transportation")},
};

// The arguments are RowID followed by the nine shared fields, ten in all. A result of zero or more
// counts as success here, and RowID is also the key for finding the changed row again.
const TOperation kEditTransportation{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("Edit_Transportation;1"),
    .args = QList<TArg>{"RowID"} + kFields,
    .success = TSuccess::NonNegative,
    .keys = kTransportationKeys,
    .done = QStringLiteral("تغييرات مورد نظر به درستي اعمال شد"),
    .locate = QStringLiteral("RowID"),
    .changes = {QStringLiteral("Transportation")},
};

const TOperation kDelTransportation{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("Del_Transportation;1"),
    .args = {"RowID"},
    .success = TSuccess::NonNegative,
    .done = QStringLiteral("حذف بدرستی انجام شد"),
    .changes = {QStringLiteral("Transportation")},
};

// Builds the boxes in their order on screen. Row ties a box to a record field, while AddRow only
// places it, which is why the city needs the Load and Store overrides.
TFTransportation_NE::TFTransportation_NE(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FTransportation_NE"));
    setWindowTitle(QStringLiteral("ايجاد اشخاص"));
    SetTitles(QStringLiteral("ايجاد اشخاص"), QStringLiteral("ايجاد اشخاص"));
    E_Code = Row(QStringLiteral("کد ثبتی شرکت :"), QStringLiteral("T_Code"), ui::Named(new ui::LatinEdit(this, 50), "E_Code"),
                 TFieldKind::Text);
    E_Name = Row(QStringLiteral("نام شرکت  :"), QStringLiteral("TC_Name"), ui::Named(new QLineEdit(this), "E_Name"),
                 TFieldKind::Text);
    E_Name->setMaxLength(50);
    E_Manager = Row(QStringLiteral("نام مدیریت :"), QStringLiteral("TM_Name"), ui::Named(new QLineEdit(this), "E_Manager"),
                    TFieldKind::Text);
    E_Manager->setMaxLength(20);
    E_Mobile = Row(QStringLiteral("موبايل:"), QStringLiteral("T_Mobile"),
                   ui::Named(new ui::LatinEdit(this, 15, QStringLiteral("0-9\\-")), "E_Mobile"), TFieldKind::Text);
    E_Tel1 = Row(QStringLiteral("تلفن 1:"), QStringLiteral("T_Tel1"), ui::Named(new ui::DigitEdit(this, 15), "E_Tel1"),
                 TFieldKind::Text);
    E_Tel2 = Row(QStringLiteral("تلفن 2 :"), QStringLiteral("T_Tel2"), ui::Named(new ui::DigitEdit(this, 15), "E_Tel2"),
                 TFieldKind::Text);
    Cx_City = ui::Named(new ui::LookupBox(this), "Cx_City");
    AddRow(QStringLiteral("شهر:"), Cx_City);
    E_Addr = Row(QStringLiteral("آدرس:"), QStringLiteral("T_Adrr"), ui::Named(new QPlainTextEdit(this), "E_Addr"),
                 TFieldKind::Text);
    // Tab moves on to the next box instead of putting a tab character in the address.
    E_Addr->setTabChangesFocus(true);
    E_Addr->setFixedHeight(E_Addr->fontMetrics().lineSpacing() * 3 + 12);
    E_Web = Row(QStringLiteral(": WWW"), QStringLiteral("T_Web"), ui::Named(new ui::LatinEdit(this, 100), "E_Web"),
                TFieldKind::Text);
    connect(E_Web, &QLineEdit::returnPressed, this, &TEditDialog::Confirm);
    TryDatabase(kWho, {}, [this] {
        MsCity.SetConnection(&FDM1->MSConnection1);
        // Cities and provinces share one table: a row with an OstanCode is a city, and that code
        // is the CityCode of its province. Rows without one are left out of the list. The left
        // join keeps a city whose province row is absent, with an empty OstanName, and CityCode
        // settles the order of cities with equal names.
        MsCity.SetSQL(QStringLiteral(
            "SELECT c.CityCode, c.CityName, p.CityName AS OstanName FROM dbo.TaxCity c "
            "LEFT JOIN dbo.TaxCity p ON p.CityCode = c.OstanCode WHERE c.OstanCode IS NOT NULL ORDER BY c.CityName, c.CityCode"));
        MsCity.Open();
    });
    Cx_City->SetListSource(&MsCity, QStringLiteral("CityCode"), QStringLiteral("CityName"),
                           {{QStringLiteral("CityName"), QStringLiteral("شهر")}, {QStringLiteral("OstanName"), QStringLiteral("استان")}});
    Cx_City->SetClearable(true);
    SetFirstBox(E_Code);
}

// The name is required, and so is either the first telephone or the mobile; text of spaces alone
// counts as empty. With only T_Mobile "0912" the second check passes, but with only the second
// telephone filled it refuses at E_Tel1.
bool TFTransportation_NE::Validate()
{
    if (E_Name->text().trimmed().isEmpty())
        return Refuse(E_Name, QStringLiteral("نام پرسنل جديد را وارد کنيد؟"));
    if (E_Tel1->text().trimmed().isEmpty() && E_Mobile->text().trimmed().isEmpty())
        return Refuse(E_Tel1, QStringLiteral("تلفني براي دسترسي به پرسنل ثبت نشده است"));
    return true;
}

// The city is kept by its name: the box takes the listed city of that name.
void TFTransportation_NE::Load(const TRecord& r)
{
    TEditDialog::Load(r);
    const QString city = r.Value(QStringLiteral("T_City")).toString().trimmed();
    // Cleared first, so that a record with no city, or with one not in the list, does not keep the
    // previous choice. The Active test covers a city query that did not open.
    Cx_City->setCurrentIndex(-1);
    if (!city.isEmpty() && MsCity.Active() && MsCity.Locate(QStringLiteral("CityName"), city))
        Cx_City->SetKeyValue(MsCity.FieldByName(u"CityCode").Value());
}

// Writes the city's displayed name rather than its CityCode, matching what Load looks up; without
// a choice the field is set to an empty string.
void TFTransportation_NE::Store(TRecord& r) const
{
    TEditDialog::Store(r);
    r.Set(QStringLiteral("T_City"), Cx_City->HasChoice() ? Cx_City->currentText() : QString());
}

TFTransportation::TFTransportation(QWidget* owner) : TListForm(owner, CmdNew | CmdEdit | CmdDelete | CmdPrint | CmdRefresh)
{
    setObjectName(QStringLiteral("FTransportation"));
    setWindowTitle(QStringLiteral("شرکت های حمل و توزیع"));
    PageControl->tabBar()->hide();
    Grid->setObjectName(QStringLiteral("cxGrid1"));
    B_New->setText(QStringLiteral("F2   جــديد "));
    B_Delete->setText(QStringLiteral("حذف    F3"));
    B_Edit->setText(QStringLiteral(" اصلاح     F4"));
    B_Print->setText({});
    B_Print->setToolTip(QStringLiteral("چاپ لیست اشخاص"));
    B_Print->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    B_Back->setText(QStringLiteral("بازگشت    Esc"));
    B_Select = ui::Named(AddButton(QStringLiteral("انتخاب  Ctrl+S")), "B_Select");
    connect(B_Select, &QPushButton::clicked, this, &TFTransportation::Choose);
    connect(Grid, &QAbstractItemView::doubleClicked, this, &TFTransportation::Choose);
    // The list page's Ctrl+S (the base's key) is the choice.
    for (QShortcut* s : findChildren<QShortcut*>())
        if (s->key() == QKeySequence(Qt::CTRL | Qt::Key_S))
            connect(s, &QShortcut::activated, this, &TFTransportation::Choose);

    L_Search->setText(QStringLiteral("جستجوي نام :"));
    L_SearchCode = new QLabel(QStringLiteral("جستجوي کد :"), this);
    E_SearchCode = ui::Named(new QLineEdit(this), "E_SearchCode");
    // The code search goes beside the name search only if the first item of that layout is a
    // horizontal row; otherwise the cast gives null and the two widgets are not added to a layout
    // here.
    if (auto* row = qobject_cast<QHBoxLayout*>(E_Search->parentWidget()->layout()->itemAt(0)->layout())) {
        row->addWidget(L_SearchCode);
        row->addWidget(E_SearchCode, 1);
    }

    MsTrans.SetConnection(&FDM1->MSConnection1);
    MsTrans.SetSQL(QStringLiteral("SELECT * FROM dbo.Transportation ORDER BY RowID"));
    SetListDataSet(&MsTrans, QStringLiteral("RowID"));
    Grid->SetDataSet(&MsTrans);
    Grid->SetColumns({{QStringLiteral("T_Code"), QStringLiteral("کد"), 90, true, true},
                      {QStringLiteral("TC_Name"), QStringLiteral("نام"), 200, true, true},
                      {QStringLiteral("TM_Name"), QStringLiteral("مدیریت"), 120, false, true},
                      {QStringLiteral("T_Mobile"), QStringLiteral("موبایل"), 110, true, true},
                      {QStringLiteral("T_Tel1"), QStringLiteral("تلفن"), 110, true, true},
                      {QStringLiteral("T_Adrr"), QStringLiteral("آدرس"), 260, true, true}});
    OpenList();
    (byName_ = new TPatternBox(E_Search, Grid, this))->SetTarget(&MsTrans, QStringLiteral("TC_Name"));
    (byCode_ = new TPatternBox(E_SearchCode, Grid, this))->SetTarget(&MsTrans, QStringLiteral("T_Code"));
    // One box filters at a time: typing in one empties the other.
    connect(E_Search, &QLineEdit::textEdited, E_SearchCode, [this] { E_SearchCode->clear(); });
    // textEdited fires for the user's typing but not for clear(), so the two boxes do not keep
    // emptying each other.
    connect(E_SearchCode, &QLineEdit::textEdited, E_Search, [this] { E_Search->clear(); });

    SetRecordCommands<TFTransportation_NE>(kNewTransportation, kEditTransportation, kDelTransportation,
                                           QStringLiteral("آيا مطمئن هستيد؟"));
    // The list only serves for choosing in a year that takes no changes.
    const auto writes = [] { return YearTakesChanges() && UserAccess.F_SendHavaleh.Has(FA_New); };
    // All three commands ask for the same right, FA_New. The test is passed as a function, while
    // the kind of refusal is picked once, as the form is built: silent if the year takes no
    // changes, otherwise the operation's refusal.
    for (Command c : {CmdNew, CmdEdit, CmdDelete})
        SetRight(c, writes, YearTakesChanges() ? TRefusal::Operation : TRefusal::Silent);
    // The same table name stands in the changes of the three operations.
    WatchTables({QStringLiteral("Transportation")});
    resize(760, 480);
}

void TFTransportation::FormShow()
{
    TListForm::FormShow();
    Grid->RestoreLayout();
}

void TFTransportation::Choose()
{
    if (!MsTrans.Active() || MsTrans.IsEmpty()) {
        ShowMsg(QStringLiteral("هيچ داده اي انتخاب نشده است"));
        return;
    }
    // Chosen tells a choice apart from a plain close, and the name and mobile are copied out while
    // the current row is still at hand.
    Chosen = true;
    ChosenName = MsTrans.FieldByName(u"TC_Name").AsString();
    ChosenMobile = MsTrans.FieldByName(u"T_Mobile").AsString();
    CloseScreen();
}

// The list prints nothing of its own: on an empty list it says so; otherwise its rows are
// printed through the grid's menu (its print and export commands).
void TFTransportation::PrintList()
{
    if (!MsTrans.Active() || MsTrans.IsEmpty()) {
        ShowMsg(kMsgNoDataToPrint);
        return;
    }
    QMenu* menu = grid::CreateGridMenu(*Grid, this);
    // popup() returns at once, so the menu cannot be deleted here and deletes itself when it
    // closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(B_Print->mapToGlobal(B_Print->rect().bottomLeft()));
}

// Returns false and leaves name and mobile untouched when the list is closed without a choice.
bool PickTransportation(QWidget* owner, QString& name, QString& mobile)
{
    auto f = std::make_unique<TFTransportation>();
    // The unique_ptr owns the form and its members are read after it closes; deletion on close
    // would leave a dangling pointer and delete the form twice.
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    ui::ExecScreenModal(f.get(), owner);
    if (!f->Chosen)
        return false;
    name = f->ChosenName;
    mobile = f->ChosenMobile;
    return true;
}

void RegisterTransportationScreens() { RegisterScreen<TFTransportation>(QStringLiteral("TFTransportation")); }
