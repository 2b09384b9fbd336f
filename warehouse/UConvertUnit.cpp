/*
 * Turns a quantity of one bulk goods item into components: the bulk goods leave one source
 * warehouse and the components enter the destinations picked for them. Picking a master fills the
 * units, picking a unit fills the source warehouses and the possible components, and the component
 * dialog supplies the rows of an in-memory table. Choosing a master or a unit again empties those
 * rows, because they were worked out for the earlier choice. Convert compares the rows with the
 * bulk quantity and value, then writes an issue and a receipt as temporary documents and posts
 * both through Sabte_TabdilKala;1 in one transaction.
 */
#include "warehouse/UConvertUnit.h"

#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UProcedures.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "core/USolarDate.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "warehouse/UTmpLine.h"
#include "warehouse/variants/UVariantParts.h"

#include <QColor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FConvertUnit");

// Reads an amount through its text form, which is also how AddSector stores Sector_Price. Text
// that does not parse counts as zero instead of raising an error, so a caller that must refuse a
// missing price has to test for zero itself.
Currency money(const QVariant& v) { return Currency::Parse(v.toString()).value_or(Currency()); }

QLabel* label(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return l;
}

// The arguments wrapped in Const are fixed here; the others take their names from the record that
// Convert passes, so a renamed key has to change in both places. The listed outcomes are the
// refusals, all negative; Convert takes 1 as success and commits on nothing else.
const TOperation kSabteTabdil{
    .procedure = QStringLiteral("Sabte_TabdilKala;1"),
    .args = {Const("Sg_NuManf_H", 0), Const("Sg_NuManf_R", 0), Const("Sg_NuSanad", 0), "TmpId_Manf_H", "TmpId_Manf_R",
             "Sg_Nu_ManF", Const("Manf_Kind", QStringLiteral("Tb")), OrNull("ManF_Desc"), "Manf_ShDate", "Order_Note",
             Const("Order_Num", {}), Const("Order_Client", {}), Const("Order_FDate", {})},
    .outcomes = {{-1, "شماره سري تمپ اشتباه است و هيچ هدري با اين شماره وجود ندارد"},
                 {-2, "هيج موردي براي صدور وجود ندارد"},
                 {-3, "بعضي از کالاها در انبار مبدا موجودي ندارند"},
                 {-4, "شماره فاکتور ارسال مواد به تبديل پيشنهادي تکراري است "},
                 {-5, "شماره رسيد دريافت  محصول از تبديل پيشنهادي تکراري است"},
                 {-6, "شماره تبديل پيشنهاد شده تکراري است"},
                 {-7, "سرفصل حسابداري مربوط به موجودي کالاي در جريان تبديل انتخاب نشده است"},
                 {-8, "سرفصل حسابداري مربوط به ارسال مواد به تبديل انتخاب نشده است"},
                 {-9, "سرفصل حسابداري مربوط به دريافت محصول از تبديل تعريف نشده است"},
                 {-10, kMsgConvFailed},
                 {-11, "بعضي از شکل هاي کالاهايي که جهت حواله از انبارمبدا انتخاب شده اند موجودي ندارند"},
                 {-12, "کالاهاي انتخاب شده جهت تبديل با شکل يارنگ انتخاب شده مطابقت ندارند"},
                 {-13, "بعضي از رنگ هاي کالاهايي که جهت تبديل انتخاب شده اند موجودي ندارند"},
                 {-14, "کالاهاي آماده جهت تبديل با تاريخ انقضاي انتخاب شده اند مطابقت ندارند"},
                 {-15, "بعضي از تاريخ انقضاهايي که انتخاب شده اند موجودي ندارند"},
                 {-16, "کالاهاي آماده جهت تبديل با سريال هاي انتخاب شده اند مطابقت ندارند"},
                 {-17, "بعضي از سريال هايي که انتخاب شده اند موجودي ندارند"}},
    .failure = kMsgConvFailed,
    .error = kMsgConvFailed,
    .errorDetail = true,
};

// One line of a temporary document; -1 from the writer shows its message.
void writeLine(int doc, const QString& a, const QString& k, Quantity qty, Currency price)
{
    // The price is for one unit of the quantity, not for the whole line: Convert passes total /
    // qty for the issued goods and the entered Sector_Price for a component.
    if (WriteTmpLine(doc, a, k, qty, Quantity(), price) == -1)
        ShowMsg(QStringLiteral("Error In Insert Record To Temp Factor"));
}

} // namespace

// Tells whether the components' total value divides evenly over the bulk quantity, so that the
// issued goods get a whole unit price. A total of 18,000 over 3 passes with 6,000 each; 20,000
// over 3 leaves 2 and fails.
bool ConversionValueMatches(Currency total, Quantity qty)
{
    // Both sides become whole numbers by the same half-even rounding before the remainder is
    // taken; the quantity's raw number is read as a Currency's for that purpose. A quantity of 0.5
    // therefore counts as 0, and the test on count refuses it before it could become a zero
    // divisor.
    const qint64 whole = total.RoundHalfEven();
    const qint64 count = Currency::FromRaw(qty.Raw()).RoundHalfEven();
    return count != 0 && whole % count == 0;
}

// ---- the component dialog ---------------------------------------------------------------

TFConverOption::TFConverOption(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FConverOption"));
    setWindowTitle(QStringLiteral("تبديل کالا"));
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    LName = ui::Named(new QLabel(this), "LName");
    LRate = ui::Named(new QLabel(this), "LRate");
    g->addWidget(label(QStringLiteral("نام کالا :"), this), 0, 0);
    g->addWidget(LName, 0, 1);
    g->addWidget(label(QStringLiteral("نرخ تبديل :"), this), 1, 0);
    g->addWidget(LRate, 1, 1);
    LAnbar = ui::Named(new ui::LookupBox(this), "LAnbar");
    MsAnbar.SetConnection(&company());
    MsAnbar.SetStoredProcName(QStringLiteral("Conv_Warehouses"));
    LAnbar->SetListSource(&MsAnbar, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                          {{QStringLiteral("A_Name"), QStringLiteral("نــــــــــــــام انبار")},
                           {QStringLiteral("A_Code"), QStringLiteral("کــــــــــد انبار")}});
    g->addWidget(label(QStringLiteral("انبـــــار مقصـــد :"), this), 2, 0);
    // Wide enough for a warehouse's whole name.
    LAnbar->setMinimumWidth(LAnbar->fontMetrics().averageCharWidth() * 36);
    g->addWidget(LAnbar, 2, 1);
    CxQty = ui::Named(new ui::CurrencyEdit(this), "CxQty");
    CxQty->SetThousands(false);
    g->addWidget(label(QStringLiteral("تعداد کالاي جزء :"), this), 3, 0);
    g->addWidget(CxQty, 3, 1);
    CxPrice = ui::Named(new ui::CurrencyEdit(this), "CxPrice");
    g->addWidget(label(QStringLiteral("قيمت کالاي جز :"), this), 4, 0);
    g->addWidget(CxPrice, 4, 1);
    root->addLayout(g);
    B_Ok->setText(QStringLiteral("تائيد      Ctrl+S"));
    B_Cancel->setText(QStringLiteral("انصراف     Esc"));
    root->addWidget(ButtonRow());
    // The activated signal comes from a choice made by the user, not from setCurrentIndex, so
    // clearing the list in Prepare does not move the focus to the quantity.
    connect(LAnbar, qOverload<int>(&QComboBox::activated), this, [this](int) { CxQty->setFocus(); });
}

// The caller sets SectorCode, SelectedSectorQtyRate and ChosenWarehouses before the dialog is run,
// and ChosenWarehouses before this call, since it is bound here as a parameter of the warehouse
// list. The price passed in is a proposal that the user can overwrite.
void TFConverOption::Prepare(const QString& name, const QString& rate, Currency price)
{
    LName->setText(name);
    LRate->setText(rate);
    CxPrice->SetValue(price);
    TryDatabase(kWho, {}, [this] {
        MsAnbar.Close();
        // The warehouses that already receive this component go to the procedure as one
        // comma-joined text; codes 3 and 7 become "3,7", and a component not chosen before gives
        // an empty text.
        BindParams(MsAnbar, {{"Chosen", ChosenWarehouses.join(u',')}});
        MsAnbar.Open();
        LAnbar->Reload();
        // No destination is preselected, so HasChoice stays false until the user picks one. Both
        // Validate and the Escape key rely on that.
        LAnbar->setCurrentIndex(-1);
    });
}

// Refuses at the first missing entry, in the order of the fields: destination, then a quantity
// above zero, then a price. A price that cannot be read is treated as zero and refused like an
// empty one.
bool TFConverOption::Validate()
{
    if (!LAnbar->HasChoice())
        return Refuse(LAnbar, kMsgConvNoDest);
    if (variants::BoxQuantity(CxQty) <= Quantity())
        return Refuse(CxQty, kMsgConvNoSectorQty);
    if (CxPrice->TryValue().value_or(Currency()).IsZero())
        return Refuse(CxPrice, kMsgConvNoSectorPrice);
    // The last step asks whether the destination already has a stock row for the component, and
    // AddSector copies the answer into the new row. A failed query fails the whole check, because
    // Convert decides from this flag whether to create the stock row.
    return TryDatabase(kWho, {}, [this] {
        IsExistsSectorInAnbar = FunctionValues(company(), QStringLiteral("Kala_InWarehouse"),
                                               {{QStringLiteral("A_Code"), LAnbar->KeyValue().toString()},
                                                {QStringLiteral("K_Code"), SectorCode}})
                                    .Value(u"Held")
                                    .toBool();
    });
}

void TFConverOption::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // A chosen warehouse is the sign that something was entered: without one Escape closes at
        // once, with one it asks first. The return keeps the base class from handling the same key
        // again, which would get round a "no".
        if (!LAnbar->HasChoice()
            || AskYesNo(QStringLiteral("تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد")))
            reject();
        return;
    }
    TEditDialog::keyPressEvent(e);
}

// ---- the screen -------------------------------------------------------------------------

TFConvertUnit::TFConvertUnit(QWidget* owner) : TQxForm(owner)
{
    setObjectName(QStringLiteral("FConvertUnit"));
    setWindowTitle(QStringLiteral("تبديل کالا"));
    auto* root = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    EdDate = ui::Named(new ui::SolarDateEdit(this), "EdDate");
    EdNumber = ui::Named(new ui::DigitEdit(this, 9), "EdNumber");
    EdNote = ui::Named(new QLineEdit(this), "EdNote");
    EdDesc = ui::Named(new QLineEdit(this), "EdDesc");
    head->addWidget(label(QStringLiteral("تاريخ تبديل :"), this), 0, 0);
    head->addWidget(EdDate, 0, 1);
    head->addWidget(label(QStringLiteral("شماره تبديل :"), this), 0, 2);
    head->addWidget(EdNumber, 0, 3);
    head->addWidget(label(QStringLiteral("شــــــرح :"), this), 1, 0);
    head->addWidget(EdNote, 1, 1, 1, 3);
    head->addWidget(label(QStringLiteral("توضيح :"), this), 2, 0);
    head->addWidget(EdDesc, 2, 1, 1, 3);
    EdMaster = ui::Named(new QLineEdit(this), "EdMaster");
    EdMaster->setReadOnly(true);
    BtnPicker = ui::Named(new QPushButton(QStringLiteral("+"), this), "BtnPicker");
    BtnPicker->setAutoDefault(false);
    auto* master = new QHBoxLayout;
    master->addWidget(EdMaster, 1);
    master->addWidget(BtnPicker);
    head->addWidget(label(QStringLiteral("کالاي عمـــــده :"), this), 3, 0);
    head->addLayout(master, 3, 1, 1, 3);
    LUnit = ui::Named(new ui::LookupBox(this), "LUnit");
    LUnit->setToolTip(QStringLiteral("انتخاب واحدي كه بايد تبديل شود"));
    MsUnits.SetConnection(&company());
    MsUnits.SetStoredProcName(QStringLiteral("Conv_Units"));
    LUnit->SetListSource(&MsUnits, QStringLiteral("K_Code"), QStringLiteral("U_Name"),
                         {{QStringLiteral("U_Name"), QStringLiteral("واحد")}});
    head->addWidget(label(QStringLiteral("واحد :"), this), 4, 0);
    head->addWidget(LUnit, 4, 1);
    LSource = ui::Named(new ui::LookupBox(this), "LSource");
    LSource->setToolTip(QStringLiteral("انتخاب انباري كه كالا بايد از آن برداشته شود"));
    MsSource.SetConnection(&company());
    MsSource.SetStoredProcName(QStringLiteral("Conv_Sources"));
    LSource->SetListSource(&MsSource, QStringLiteral("A_Code"), QStringLiteral("A_Name"),
                           {{QStringLiteral("A_Name"), QStringLiteral("نام انبار")},
                            {QStringLiteral("Mojodi"), QStringLiteral("موجودي کالا")}});
    head->addWidget(label(QStringLiteral("برداشت از انبار :"), this), 4, 2);
    head->addWidget(LSource, 4, 3);
    CxQty = ui::Named(new ui::CurrencyEdit(this), "CxQty");
    CxQty->SetThousands(false);
    EdFinest = ui::Named(new QLineEdit(this), "EdFinest");
    EdFinest->setReadOnly(true);
    head->addWidget(label(QStringLiteral("تعداد کالاي عمده :"), this), 5, 0);
    head->addWidget(CxQty, 5, 1);
    head->addWidget(label(QStringLiteral("تعداد كالاي اصلي :"), this), 5, 2);
    head->addWidget(EdFinest, 5, 3);
    root->addLayout(head);

    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(label(QStringLiteral("تبديل مي شود به :"), this));
    GSectors = ui::Named(new grid::GridView(this), "GSectors");
    MsSectors.SetConnection(&company());
    MsSectors.SetStoredProcName(QStringLiteral("Conv_Sectors"));
    GSectors->SetDataSet(&MsSectors);
    GSectors->SetColumns({{QStringLiteral("K_Name1"), QStringLiteral("ليست کالاها"), 170, true, true},
                          {QStringLiteral("SectorRate"), QStringLiteral("نرخ"), 50, true, true}});
    left->addWidget(GSectors, 1);
    middle->addLayout(left, 1);
    auto* arrows = new QVBoxLayout;
    BtnAdd = ui::Named(new QPushButton(QStringLiteral("<"), this), "BtnAdd");
    BtnAdd->setToolTip(QStringLiteral("ثبت کالا در انبار +"));
    BtnRemove = ui::Named(new QPushButton(QStringLiteral(">"), this), "BtnRemove");
    BtnRemove->setToolTip(QStringLiteral("کسر کالا ار انبار -"));
    arrows->addStretch();
    arrows->addWidget(BtnAdd);
    arrows->addWidget(BtnRemove);
    arrows->addStretch();
    middle->addLayout(arrows);
    // The order of these nine fields is a contract: AppendRecord in AddSector fills them by
    // position, and the row colouring reads IsKalaInAnbar as index 8. A new field belongs at the
    // end, or both places have to change with it.
    TmpDetailKala.AddField(QStringLiteral("RowId"), db::FieldKind::Integer);
    TmpDetailKala.AddField(QStringLiteral("Sector_KCode"), db::FieldKind::String);
    TmpDetailKala.AddField(QStringLiteral("K_Name1"), db::FieldKind::String);
    TmpDetailKala.AddField(QStringLiteral("Sector_ACode"), db::FieldKind::String);
    TmpDetailKala.AddField(QStringLiteral("A_Name"), db::FieldKind::String);
    TmpDetailKala.AddField(QStringLiteral("Sector_Price"), db::FieldKind::Numeric);
    TmpDetailKala.AddField(QStringLiteral("Sector_Qty"), db::FieldKind::Numeric);
    TmpDetailKala.AddField(QStringLiteral("Qty_InRecord"), db::FieldKind::Numeric);
    TmpDetailKala.AddField(QStringLiteral("IsKalaInAnbar"), db::FieldKind::Boolean);
    TmpDetailKala.CreateTable();
    GChosen = ui::Named(new grid::GridView(this), "GChosen");
    GChosen->SetDataSet(&TmpDetailKala);
    GChosen->SetColumns({{QStringLiteral("K_Name1"), QStringLiteral("كالا"), 150, true, true},
                         {QStringLiteral("A_Name"), QStringLiteral("انبار"), 110, true, true},
                         {QStringLiteral("Sector_Price"), QStringLiteral("في"), 90, true, true},
                         {QStringLiteral("Sector_Qty"), QStringLiteral("تعداد"), 60, true, true},
                         {QStringLiteral("Qty_InRecord"), QStringLiteral("تعداد به آخرين واحد"), 120, true, true}});
    // A component without a stock row in its destination is drawn apart: it gets the row
    // just before the conversion is recorded.
    GChosen->SetRowColours([](const db::DataSet& ds, int viewRow, QColor& background, QColor& text) {
        // Returning false leaves the row in its normal colours; true applies the two colours set
        // below.
        if (db::ValueConv::AsBoolean(ds.ViewValue(viewRow, 8)))
            return false;
        background = QColor(255, 236, 179);
        text = QColor(Qt::black);
        return true;
    });
    middle->addWidget(GChosen, 2);
    root->addLayout(middle, 1);
    auto* sums = new QHBoxLayout;
    LSumQty = ui::Named(new QLabel(this), "LSumQty");
    LSumValue = ui::Named(new QLabel(this), "LSumValue");
    sums->addWidget(label(QStringLiteral("جمع تعداد :"), this));
    sums->addWidget(LSumQty);
    sums->addWidget(label(QStringLiteral("ارزش كالاي بدست آمده :"), this));
    sums->addWidget(LSumValue);
    sums->addWidget(label(QStringLiteral("ريال"), this));
    sums->addStretch();
    root->addLayout(sums);
    auto* buttons = new QHBoxLayout;
    BtnConvert = ui::Named(new QPushButton(QStringLiteral("تبديل     Ctrl+S"), this), "BtnConvert");
    BtnBack = ui::Named(new QPushButton(QStringLiteral("بازگشت     Esc"), this), "BtnBack");
    buttons->addStretch();
    buttons->addWidget(BtnConvert);
    buttons->addWidget(BtnBack);
    root->addLayout(buttons);

    // The master picker, a panel over the screen.
    PnlPicker = ui::Named(new QWidget(this), "PnlPicker");
    // The panel lies over the other widgets and is in no layout. Without a filled background the
    // fields beneath would show through it.
    PnlPicker->setAutoFillBackground(true);
    auto* pick = new QVBoxLayout(PnlPicker);
    EdPickName = ui::Named(new QLineEdit(PnlPicker), "EdPickName");
    auto* pickHead = new QHBoxLayout;
    pickHead->addWidget(label(QStringLiteral("نام کالا :"), PnlPicker));
    pickHead->addWidget(EdPickName, 1);
    pickHead->addWidget(new QLabel(QStringLiteral("فيلتر گذاري = F6"), PnlPicker));
    pickHead->addWidget(new QLabel(QStringLiteral("حذف فيلتر = Delete"), PnlPicker));
    pick->addLayout(pickHead);
    MsMasters.SetConnection(&company());
    MsMasters.SetStoredProcName(QStringLiteral("Conv_Masters"));
    GPicker = ui::Named(new grid::GridView(PnlPicker), "GPicker");
    GPicker->SetDataSet(&MsMasters);
    GPicker->SetColumns({{QStringLiteral("K_Name1"), QStringLiteral("نام کالا"), 260, true, true},
                         {QStringLiteral("MasterCode"), QStringLiteral("کد کالا"), 130, true, true}});
    pick->addWidget(GPicker, 1);
    auto* pickButtons = new QHBoxLayout;
    BtnPick = ui::Named(new QPushButton(QStringLiteral("انتخاب"), PnlPicker), "BtnPick");
    BtnPickBack = ui::Named(new QPushButton(QStringLiteral("بازگشت"), PnlPicker), "BtnPickBack");
    pickButtons->addStretch();
    pickButtons->addWidget(BtnPick);
    pickButtons->addWidget(BtnPickBack);
    pick->addLayout(pickButtons);
    PnlPicker->hide();

    connect(BtnPicker, &QPushButton::clicked, this, &TFConvertUnit::ShowPicker);
    // The button and a double click in the grid do the same thing, and both test for an open,
    // non-empty list first, because there is no current row to read otherwise.
    connect(BtnPick, &QPushButton::clicked, this, [this] {
        if (MsMasters.Active() && !MsMasters.IsEmpty())
            ChooseMaster(MsMasters.FieldByName(u"MasterCode").AsString());
    });
    connect(GPicker, &QAbstractItemView::doubleClicked, this, [this] {
        if (MsMasters.Active() && !MsMasters.IsEmpty())
            ChooseMaster(MsMasters.FieldByName(u"MasterCode").AsString());
    });
    connect(BtnPickBack, &QPushButton::clicked, PnlPicker, &QWidget::hide);
    connect(EdPickName, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Typing moves the cursor to the first name that begins with the text, ignoring case, and
        // leaves the list whole. Narrowing the list is a separate step, on F6 in eventFilter.
        MsMasters.Locate(u"K_Name1", t, db::LocateOptions(db::LocateOption::PartialKey) | db::LocateOption::CaseInsensitive);
    });
    // This also reacts to the user's choice alone, so resetting the unit list in ChooseMaster does
    // not start UnitChosen with no unit picked.
    connect(LUnit, qOverload<int>(&QComboBox::activated), this, [this](int) { UnitChosen(); });
    connect(CxQty, &QLineEdit::editingFinished, this, &TFConvertUnit::QtyLeft);
    connect(BtnAdd, &QPushButton::clicked, this, &TFConvertUnit::AddSector);
    connect(GSectors, &QAbstractItemView::doubleClicked, this, &TFConvertUnit::AddSector);
    connect(BtnRemove, &QPushButton::clicked, this, &TFConvertUnit::RemoveSector);
    connect(GChosen, &QAbstractItemView::doubleClicked, this, &TFConvertUnit::RemoveSector);
    connect(BtnConvert, &QPushButton::clicked, this, &TFConvertUnit::Convert);
    connect(BtnBack, &QPushButton::clicked, this, &TFConvertUnit::CloseScreen);
    EdPickName->installEventFilter(this);
    resize(1000, 580);
    // This comes last because Clear_Form touches the fields, the queries and the in-memory table,
    // which must all exist by then. It also fetches the first proposed conversion number.
    Clear_Form();
}

void TFConvertUnit::showEvent(QShowEvent* e)
{
    TQxForm::showEvent(e);
    // No layout places the panel, so its rectangle is set by hand, 40 pixels inside the form on
    // each side. ShowPicker sets it again because the form may have been resized since.
    PnlPicker->setGeometry(rect().adjusted(40, 40, -40, -40));
}

void TFConvertUnit::FormShow()
{
    EdDate->SetDate(DateToFarsiStr(sys::Clock::Today()));
    // An opener can preset MasterCode to start with a goods item. The trimmed copy matters:
    // ChooseMaster takes its code by reference and begins with Clear_Form, which empties
    // MasterCode, so passing the member itself would leave nothing to look up.
    if (!MasterCode.trimmed().isEmpty())
        ChooseMaster(MasterCode.trimmed());
}

void TFConvertUnit::ShowPicker()
{
    // The list is read again at each opening of the picker. When the read fails or finds nothing,
    // the test below shows the message and the panel stays as it was.
    TryDatabase(kWho, {}, [this] {
        MsMasters.Close();
        MsMasters.Open();
    });
    if (!MsMasters.Active() || MsMasters.IsEmpty()) {
        ShowMsg(kMsgConvNoMaster);
        return;
    }
    PnlPicker->setGeometry(rect().adjusted(40, 40, -40, -40));
    PnlPicker->show();
    PnlPicker->raise();
    EdPickName->setFocus();
}

// Makes a goods item the master of the conversion. Everything that belonged to the previous master
// is cleared first, so a code that is not found leaves an empty screen with the unit, source and
// quantity disabled, not a mixture of two items.
void TFConvertUnit::ChooseMaster(const QString& code)
{
    Clear_Form();
    TryDatabase(kWho, {}, [&] {
        const TRecord master =
            FunctionValues(company(), QStringLiteral("Conv_Master"), {{QStringLiteral("Goods"), code.trimmed()}});
        // A missing Top_Rate means the code is no usable master. Leaving the lambda here keeps
        // MasterName empty, and that is what the enabling below goes by.
        if (master.Value(u"Top_Rate").isNull()) {
            ShowMsg(kMsgConvNoMaster);
            return;
        }
        MasterCode = master.Text(u"K_Code");
        MasterName = master.Text(u"K_Name1");
        // The master's top rate is the numerator for the conversions on this screen: FinestQty
        // divides it by the unit's rate, and AddSector by the component's rate.
        NumOfSector = Quantity::FromValue(master.Value(u"Top_Rate"));
        EdMaster->setText(MasterName);
        MsUnits.Close();
        BindParams(MsUnits, {{"M", MasterCode}});
        MsUnits.Open();
        LUnit->Reload();
        LUnit->setCurrentIndex(-1);
    });
    PnlPicker->hide();
    const bool chosen = !MasterName.isEmpty();
    LUnit->setEnabled(chosen);
    LSource->setEnabled(chosen);
    CxQty->setEnabled(chosen);
    // When the screen is not yet visible, the focus and the drop-down are skipped, since a list
    // cannot sensibly open over a hidden window.
    if (chosen && isVisible()) {
        LUnit->setFocus();
        LUnit->DropDown();
    }
}

// The unit list is keyed by K_Code, so the chosen unit is itself a goods code. It is used as one:
// for the source warehouses, for the cost, and as the item on the issue line.
QString TFConvertUnit::UnitCode() const { return LUnit->KeyValue().toString(); }

Quantity TFConvertUnit::UnitRate() const
{
    // Without a usable unit the rate is 1, which keeps the divisions by it harmless. Locate moves
    // the query's cursor, and the const_cast is there for that; the data is not changed.
    if (!LUnit->HasChoice() || !MsUnits.Active())
        return Quantity(1);
    auto& units = const_cast<db::StoredProc&>(MsUnits);
    if (!units.Locate(u"K_Code", UnitCode()))
        return Quantity(1);
    return Quantity::FromValue(units.FieldByName(u"Rate").Value());
}

// The bulk quantity expressed in the finest unit, to four decimals; the components must add up to
// exactly this. With a top rate of 24, a unit rate of 4 and a quantity of 3, it is 24 / 4 * 3 =
// 18. A zero rate gives zero instead of a division by zero.
Quantity TFConvertUnit::FinestQty() const
{
    const Quantity rate = UnitRate();
    if (rate.IsZero())
        return {};
    return (NumOfSector / rate * variants::BoxQuantity(CxQty)).Rounded(4);
}

Quantity TFConvertUnit::SourceStock() const
{
    // No source chosen, or a code not found in the list, counts as no stock. The figure is the one
    // read when the unit was picked; it is not refreshed here, and the server reports a shortage
    // of its own as outcome -3.
    if (!LSource->HasChoice() || !MsSource.Active())
        return {};
    auto& source = const_cast<db::StoredProc&>(MsSource);
    if (!source.Locate(u"A_Code", LSource->KeyValue()))
        return {};
    return Quantity::FromValue(source.FieldByName(u"Mojodi").Value());
}

// Loads what depends on the unit: the warehouses it can be taken from and the components it can
// become. The unit's rate is a parameter of the component list, so the rows already chosen no
// longer apply and are removed even if the same unit is picked again.
void TFConvertUnit::UnitChosen()
{
    TryDatabase(kWho, {}, [this] {
        MsSource.Close();
        // A user with no warehouse list in the session sends the word ALL, so an empty parameter
        // does not reach the procedure.
        BindParams(MsSource, {{"K", UnitCode()}, {"ViAnbar", Session().VisAnbar.isEmpty() ? QStringLiteral("ALL") : Session().VisAnbar}});
        MsSource.Open();
        LSource->Reload();
        LSource->setCurrentIndex(-1);
        MsSectors.Close();
        BindParams(MsSectors, {{"M", MasterCode}, {"Rate", UnitRate().ToValue()}});
        MsSectors.Open();
    });
    TmpDetailKala.EmptyTable();
    showSums();
    // A single source is chosen for the user and the focus goes on to the quantity; with several,
    // or none, the list drops down instead.
    if (MsSource.Active() && MsSource.RecordCount() == 1) {
        LSource->setCurrentIndex(0);
        CxQty->setFocus();
    } else if (isVisible()) {
        LSource->setFocus();
        LSource->DropDown();
    }
    QtyLeft();
}

void TFConvertUnit::QtyLeft()
{
    // The box reports the end of editing both on Enter and when it loses the focus, and opening a
    // message takes the focus away. Testing hasFocus keeps the shortage message from appearing a
    // second time for that reason. Passing this point with too large a quantity is no harm:
    // Convert tests the stock again.
    if (LSource->HasChoice() && SourceStock() < variants::BoxQuantity(CxQty) && CxQty->hasFocus())
        ShowMsg(variants::ShortageText(kMsgConvOverStock, SourceStock()));
    EdFinest->setText(variants::QuantityText(FinestQty()));
    showSums();
}

// Adds a row for the current component and one destination. The source and the bulk quantity come
// first; the same component may be added again for another warehouse, and the walk below collects
// the warehouses it already has.
void TFConvertUnit::AddSector()
{
    if (!LSource->HasChoice()) {
        ShowMsg(kMsgConvNoSource);
        return;
    }
    if (variants::BoxQuantity(CxQty) <= Quantity()) {
        ShowMsg(kMsgConvNoQty);
        return;
    }
    if (!MsSectors.Active() || MsSectors.IsEmpty())
        return;
    const QString code = MsSectors.FieldByName(u"SectorCode").AsString();
    const Quantity rate = Quantity::FromValue(MsSectors.FieldByName(u"SectorRate").Value());
    TFConverOption d(this);
    d.SectorCode = code;
    // How many finest units one unit of this component holds, to two decimals. With a top rate of
    // 24, a component rate of 24 gives 1 and a component rate of 4 gives 6; a zero rate gives
    // zero.
    d.SelectedSectorQtyRate = rate.IsZero() ? Quantity() : (NumOfSector / rate).Rounded(2);
    for (TmpDetailKala.First(); !TmpDetailKala.Eof(); TmpDetailKala.Next())
        if (TmpDetailKala.FieldByName(u"Sector_KCode").AsString() == code)
            d.ChosenWarehouses << TmpDetailKala.FieldByName(u"Sector_ACode").AsString();
    d.Prepare(MsSectors.FieldByName(u"K_Name1").AsString(), variants::QuantityText(rate),
              money(MsSectors.FieldByName(u"K_PrKH").Value()));
    if (ui::ExecModal(d) != QDialog::Accepted)
        return;
    const Quantity qty = variants::BoxQuantity(d.CxQty);
    const Currency price = d.CxPrice->TryValue().value_or(Currency());
    // The values follow the field order set in the constructor. Qty_InRecord is the entered
    // quantity in finest units, so 3 of a component holding 6 is stored as 18 and can be added to
    // components of other sizes. nextRowId_ goes on counting after a removal, so a row number is
    // not reused.
    TmpDetailKala.AppendRecord({nextRowId_++, code, MsSectors.FieldByName(u"K_Name1").AsString(),
                                d.LAnbar->KeyValue().toString(), d.LAnbar->currentText(), price.ToString(),
                                qty.ToValue(), (qty * d.SelectedSectorQtyRate).ToValue(), d.IsExistsSectorInAnbar});
    showSums();
}

void TFConvertUnit::RemoveSector()
{
    if (!TmpDetailKala.Active() || TmpDetailKala.IsEmpty())
        return;
    TmpDetailKala.Delete();
    showSums();
}

// Adds up the chosen rows: the quantity in finest units, and the value as price times the entered
// quantity, since the price is for the component's own unit. Eighteen pieces at 1,000 give 18 and
// 18,000. The walk moves the table's own cursor, so it must not be called from inside another loop
// over TmpDetailKala.
void TFConvertUnit::sums(Quantity& qty, Currency& value) const
{
    qty = {};
    value = {};
    auto& t = const_cast<db::MemTable&>(TmpDetailKala);
    for (t.First(); !t.Eof(); t.Next()) {
        qty += Quantity::FromValue(t.FieldByName(u"Qty_InRecord").Value());
        value += money(t.FieldByName(u"Sector_Price").Value()) * Quantity::FromValue(t.FieldByName(u"Sector_Qty").Value());
    }
}

// What the conversion posts as the components' value: the issued goods at their cost on
// the conversion's date (the server shares it among the components by their entered
// values); nothing while no component is chosen.
Currency TFConvertUnit::postedValue() const
{
    const Quantity qty = variants::BoxQuantity(CxQty);
    // These tests also spare the server a call while the screen is being cleared or is half
    // filled, as showSums runs after nearly each change. If the query fails, the value stays zero.
    if (TmpDetailKala.IsEmpty() || !LUnit->HasChoice() || qty <= Quantity())
        return {};
    Currency value;
    TryDatabase(kWho, {}, [&] {
        value = money(FunctionValues(company(), QStringLiteral("Conv_Value"),
                                     {{QStringLiteral("Goods"), UnitCode()},
                                      {QStringLiteral("Qty"), qty.ToValue()},
                                      {QStringLiteral("On_Date"), EdDate->text().trimmed()}})
                          .Value(u"K_Arzesh"));
    });
    return value;
}

// The two labels have different origins: the quantity is the sum of the rows, while the value is
// the server's cost of the issued goods. The value shown can therefore differ from the entered
// total that Convert tests.
void TFConvertUnit::showSums()
{
    Quantity q;
    Currency v;
    sums(q, v);
    LSumQty->setText(variants::QuantityText(q));
    LSumValue->setText(CurrToGroupedStr(postedValue()));
}

// Tests the entries in order and stops at the first that fails, before anything is written. The
// same example passes: 3 bulk units worth 18 finest units, and components that add up to 18 and
// are worth 18,000.
void TFConvertUnit::Convert()
{
    if (TmpDetailKala.IsEmpty()) {
        ShowMsg(kMsgConvNoSector);
        GSectors->setFocus();
        return;
    }
    const Quantity qty = variants::BoxQuantity(CxQty);
    // This also covers a source that was not chosen, because SourceStock is then zero and any
    // quantity above zero exceeds it.
    if (SourceStock() < qty) {
        ShowMsg(variants::ShortageText(kMsgConvOverStock, SourceStock()));
        return;
    }
    if (EdNumber->text().trimmed().isEmpty()) {
        ShowMsg(kMsgConvNoNumber);
        EdNumber->setFocus();
        return;
    }
    if (EdNote->text().trimmed().isEmpty()) {
        ShowMsg(kMsgConvNoNote);
        EdNote->setFocus();
        return;
    }
    Quantity sumQty;
    Currency total;
    sums(sumQty, total);
    // Both sides are rounded to the same four decimals before they are compared, so digits beyond
    // those left over from a division do not cause a refusal. Too many components are refused just
    // like too few.
    if (sumQty.Rounded(4) != FinestQty().Rounded(4)) {
        ShowMsg(kMsgConvCountMismatch);
        return;
    }
    if (!ConversionValueMatches(total, qty)) {
        ShowMsg(kMsgConvValueMismatch);
        return;
    }
    const int number = EdNumber->text().trimmed().toInt();
    int code = 0;
    const bool ran = TryDatabaseTold(
        kWho,
        [&] {
            // One transaction spans the new stock rows, both temporary documents and the posting.
            // It is committed at the end for outcome 1 alone, so a refusal does not leave stock
            // rows or half a conversion behind.
            db::Transaction work(company());
            const bool assign = YearHasProcedure(QStringLiteral("AssignKalaToAnbar"));
            for (TmpDetailKala.First(); !TmpDetailKala.Eof(); TmpDetailKala.Next()) {
                // Components already held in their destination need no stock row. Where the year's
                // database has no AssignKalaToAnbar, the step is skipped for the others too and
                // the posting goes ahead without it.
                if (TmpDetailKala.FieldByName(u"IsKalaInAnbar").AsBoolean() || !assign)
                    continue;
                db::StoredProc sp(&company());
                sp.SetStoredProcName(QStringLiteral("AssignKalaToAnbar;1"));
                BindParams(sp, {{"A_Code", TmpDetailKala.FieldByName(u"Sector_ACode").AsString()},
                                {"K_Code", TmpDetailKala.FieldByName(u"Sector_KCode").AsString()}});
                sp.ExecProc();
            }
            // The two documents stay separate because the posting takes one number for the goods
            // sent out and another for the goods received.
            const int issue = NewTmpDocument();
            // The bulk goods go out on one line, at the components' total spread over the
            // quantity: 18,000 / 3 = 6,000 each. ConversionValueMatches has already turned away a
            // quantity that rounds to zero, so the divisor is not zero here.
            writeLine(issue, LSource->KeyValue().toString(), UnitCode(), qty, total / qty);
            const int receipt = NewTmpDocument();
            for (TmpDetailKala.First(); !TmpDetailKala.Eof(); TmpDetailKala.Next())
                writeLine(receipt, TmpDetailKala.FieldByName(u"Sector_ACode").AsString(),
                          TmpDetailKala.FieldByName(u"Sector_KCode").AsString(),
                          Quantity::FromValue(TmpDetailKala.FieldByName(u"Sector_Qty").Value()),
                          money(TmpDetailKala.FieldByName(u"Sector_Price").Value()));
            TRecord out;
            code = ExecuteOperation(kSabteTabdil,
                                    {{QStringLiteral("TmpId_Manf_H"), issue}, {QStringLiteral("TmpId_Manf_R"), receipt},
                                     {QStringLiteral("Sg_Nu_ManF"), number}, {QStringLiteral("ManF_Desc"), EdDesc->text().trimmed()},
                                     {QStringLiteral("Manf_ShDate"), EdDate->text()}, {QStringLiteral("Order_Note"), EdNote->text().trimmed()}},
                                    company(), out);
            if (code == 1)
                work.Commit();
        },
        [](const db::Error& e) {
            ShowMsg(kMsgConvFailed + QStringLiteral("\r\n") + e.SqlState() + QStringLiteral("\r\n") + e.Message());
        });
    // A database error was already shown by the handler above, so this return stays silent. A
    // refusal by the procedure is no such error: it arrives as a code and gets its text from the
    // operation's outcome list. In both cases the entries stay on the screen for another attempt.
    if (!ran)
        return;
    if (code != 1) {
        ShowMsg(OutcomeText(kSabteTabdil, code));
        return;
    }
    ShowMsg(kMsgConvDone + QString::number(number));
    // The activity is logged after the commit, so a refused conversion leaves no entry; without a
    // user code in the session there is nobody to log it for.
    if (!Session().UserCode.trimmed().isEmpty())
        SabteUserActivity(Session().UserCode.trimmed().toInt(), AcKindCreate, QStringLiteral("تبديل کالا"), QString::number(number));
    Clear_Form();
}

// Returns the screen to the state before a master is chosen. It runs when the screen is built,
// before each new master and after a successful conversion. The queries are closed before the
// lists are reloaded, so that the lists come up empty.
void TFConvertUnit::Clear_Form()
{
    MasterCode.clear();
    MasterName.clear();
    EdMaster->clear();
    MsUnits.Close();
    MsSource.Close();
    MsSectors.Close();
    LUnit->Reload();
    LSource->Reload();
    CxQty->clear();
    EdFinest->clear();
    EdNote->clear();
    // The table is emptied before showSums so that the sums come out as zero and postedValue
    // returns without asking the server.
    TmpDetailKala.EmptyTable();
    showSums();
    LUnit->setEnabled(false);
    LSource->setEnabled(false);
    CxQty->setEnabled(false);
    NumOfSector = {};
    TryDatabase(kWho, {}, [this] {
        db::StoredProc next(&company());
        next.SetStoredProcName(QStringLiteral("Next_Nu_ManF"));
        next.ExecProc();
        // The number is a proposal that the user can overwrite. If it is taken by the time of
        // posting, the procedure answers with outcome -6.
        EdNumber->setText(next.ReturnValue().toString());
    });
}

bool TFConvertUnit::eventFilter(QObject* o, QEvent* e)
{
    // Handles the keys of the picker's search box before the box sees them; returning true ends
    // their handling. Enter or Down goes to the grid to choose a row.
    if (o == EdPickName && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Down) {
            GPicker->setFocus();
            return true;
        }
        if (k->key() == Qt::Key_F6) {
            ApplyPatternFilter(MsMasters, QStringLiteral("K_Name1"), EdPickName->text());
            return true;
        }
        // Delete here removes the filter and the whole search text, not one character; single
        // characters go with Backspace.
        if (k->key() == Qt::Key_Delete) {
            ApplyPatternFilter(MsMasters, QStringLiteral("K_Name1"), QString());
            EdPickName->clear();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

void TFConvertUnit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_S && (e->modifiers() & Qt::ControlModifier)) {
        Convert();
        return;
    }
    // Escape works from the inside out: it closes an open picker first, and the screen itself on
    // the next press.
    if (e->key() == Qt::Key_Escape) {
        if (PnlPicker->isVisible())
            PnlPicker->hide();
        else
            CloseScreen();
        return;
    }
    // EdMaster is read-only and does not take typed text, so the plus key comes through to the
    // form and opens the picker, as the button marked + does.
    if (e->key() == Qt::Key_Plus && EdMaster->hasFocus()) {
        ShowPicker();
        return;
    }
    TQxForm::keyPressEvent(e);
}

void RegisterConversionScreens()
{
    // The one entry, ConvertUnit, does nothing to the screen before it is shown. MasterCode is
    // then still empty, and the user starts by picking the goods item.
    RegisterScreen<TFConvertUnit>(QStringLiteral("TFConvertUnit"), {{"ConvertUnit", [](TFConvertUnit&) {}}});
}
