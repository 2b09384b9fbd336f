/*
 * Splits the requested quantity of one invoice line into shipment parts, each with its own date,
 * driver, vehicle and amount. The parts live in dbo.TmpGhabzErsal and are written or deleted at
 * once, not gathered until the dialog closes. Four keys (TmpFactorId, TmpDetailRowID,
 * Selected_ACode, Selected_KCode) pick out the line in every query, so they must be set before
 * initFrom opens the list. After each successful insert or delete initFrom runs again, because the
 * entered total and the limit check in AddItem are computed from the loaded rows.
 */
#include "invoices/UHavaleErsalKala.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "warehouse/variants/UVariantParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The names in args match both the placeholders in the statement and the fields AddItem puts in
// its record. A new column has to be added in all of these places, and in the list's SELECT if it
// is to be shown or copied back.
const TOperation kNewShipmentPart{
    .preset = TOpPreset::Create, .statement = QStringLiteral(
        "INSERT INTO dbo.TmpGhabzErsal (TmpHeader_ID, TmpDetail_RowID, A_Code, K_Code, K_Qty1, HDate, DriverName, CarName, "
        "CarNu, Note, Baskoll_Nu, Extra1, Extra2, Extra3) VALUES (:TmpHeader_ID, :TmpDetail_RowID, :A_Code, :K_Code, "
        ":K_Qty1, :HDate, :DriverName, :CarName, :CarNu, :Note, :Baskoll_Nu, :Extra1, :Extra2, :Extra3)"),
    .args = {"TmpHeader_ID", "TmpDetail_RowID", "A_Code", "K_Code", "K_Qty1", "HDate", "DriverName", "CarName", "CarNu",
             "Note", "Baskoll_Nu", "Extra1", "Extra2", "Extra3"},
    .success = TSuccess::NonNegative,
    .errorDetail = true,
    .changes = {QStringLiteral("TmpGhabzErsal")},
};

// AutoID names the part; the four further conditions let the row go only if it also belongs to the
// invoice line this dialog is open for. If one of them differs, the statement matches no row.
const TOperation kDelShipmentPart{
    .preset = TOpPreset::Delete, .statement = QStringLiteral(
        "DELETE FROM dbo.TmpGhabzErsal WHERE AutoID = :AutoID AND TmpHeader_ID = :TmpHeader_ID "
        "AND TmpDetail_RowID = :TmpDetail_RowID AND A_Code = :A_Code AND K_Code = :K_Code"),
    .args = {"AutoID", "TmpHeader_ID", "TmpDetail_RowID", "A_Code", "K_Code"},
    .success = TSuccess::NonNegative,
    .errorDetail = true,
    .changes = {QStringLiteral("TmpGhabzErsal")},
};

TFHavaleErsalKala::TFHavaleErsalKala(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FHavaleErsalKala"));
    setWindowTitle(QStringLiteral("ايجاد و اصلاح"));
    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    LKalaName = ui::Named(new QLabel(this), "LKalaName");
    LAnbarName = ui::Named(new QLabel(this), "LAnbarName");
    const auto amount = [this](const char* name) {
        auto* e = ui::Named(new ui::CurrencyEdit(this), name);
        e->SetDecimals(-1);
        return e;
    };
    EdRequest = amount("EdRequest");
    EdSelected = amount("EdSelected");
    // Both totals are for display: read-only and without focus, so neither Tab nor a click takes
    // the user out of the entry boxes. EdRequest is also the place where the limit is kept, as
    // AddItem reads it back from there.
    EdRequest->setReadOnly(true);
    EdSelected->setReadOnly(true);
    EdRequest->setFocusPolicy(Qt::NoFocus);
    EdSelected->setFocusPolicy(Qt::NoFocus);
    head->addWidget(new QLabel(QStringLiteral("کالا :"), this));
    head->addWidget(LKalaName, 1);
    head->addWidget(new QLabel(QStringLiteral("انبار :"), this));
    head->addWidget(LAnbarName, 1);
    head->addWidget(new QLabel(QStringLiteral("تعداد مورد درخواست :"), this));
    head->addWidget(EdRequest);
    head->addWidget(new QLabel(QStringLiteral("تـــعداد وارد شده : "), this));
    head->addWidget(EdSelected);
    root->addLayout(head);

    auto* fields = new QHBoxLayout;
    auto* right = new QFormLayout;
    auto* left = new QFormLayout;
    fields->addLayout(right, 1);
    fields->addLayout(left, 1);
    const auto text = [this](const char* name, int length) {
        auto* e = ui::Named(new QLineEdit(this), name);
        e->setMaxLength(length);
        return e;
    };
    E_date = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "E_date");
    E_date->setLayoutDirection(Qt::LeftToRight);
    right->addRow(QStringLiteral("تاريخ ارسال :"), E_date);
    right->addRow(QStringLiteral("شماره بارنامه :"), edtNuBarName = text("edtNuBarName", 100));
    right->addRow(QStringLiteral("تلفن راننده :"), edtDriverTel = text("edtDriverTel", 100));
    right->addRow(QStringLiteral("نام راننده :"), E_Driver = text("E_Driver", 100));
    right->addRow(QStringLiteral("شماره ماشين:"), E_CarNu = text("E_CarNu", 50));
    left->addRow(QStringLiteral("قبض باسکول :"), edtBaskool = text("edtBaskool", 50));
    left->addRow(QStringLiteral("نام ماشين :"), E_CarName = text("E_CarName", 100));
    left->addRow(QStringLiteral("سایر مشخصات :"), edtOther = text("edtOther", 250));
    left->addRow(QStringLiteral("شرح ارسال :"), E_Desc = text("E_Desc", 250));
    CxQuantity = amount("CxQuantity");
    left->addRow(QStringLiteral("تعداد کالا  :"), CxQuantity);
    root->addLayout(fields);
    auto* add = new QHBoxLayout;
    B_Add = ui::Named(new QPushButton(QStringLiteral("ايجاد"), this), "B_Add");
    add->addStretch();
    add->addWidget(B_Add);
    root->addLayout(add);

    auto* title = new QLabel(QStringLiteral("لیست حواله ها"), this);
    root->addWidget(title);
    cxGrid1 = ui::Named(new grid::GridView(this), "cxGrid1");
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->SetDataSet(&MsList);
    // The field names must be ones the SELECT below returns. ShDate is the solar text computed
    // from HDate, so the grid shows that instead of the raw date.
    cxGrid1->SetColumns({{QStringLiteral("Note"), QStringLiteral("شرح"), 160, true, true},
                         {QStringLiteral("CarNu"), QStringLiteral("شماره ماشین"), 100, true, true},
                         {QStringLiteral("DriverName"), QStringLiteral("نام راننده"), 130, true, true},
                         {QStringLiteral("ShDate"), QStringLiteral("تاریخ ارسال"), 85, true, true},
                         {QStringLiteral("K_Qty1"), QStringLiteral("تعداد کالا"), 80, true, true},
                         {QStringLiteral("AutoID"), QStringLiteral("ردیف"), 50, true, true},
                         {QStringLiteral("Baskoll_Nu"), QStringLiteral("شماره باسکول"), 90, false, true},
                         {QStringLiteral("CarName"), QStringLiteral("نام ماشين"), 100, false, true},
                         {QStringLiteral("Extra1"), QStringLiteral("تلفن راننده"), 100, false, true},
                         {QStringLiteral("Extra2"), QStringLiteral("شماره بارنامه"), 100, false, true},
                         {QStringLiteral("Extra3"), QStringLiteral("سایر مشخصات"), 120, false, true}});
    root->addWidget(cxGrid1, 1);
    auto* footer = new QHBoxLayout;
    B_Copy = ui::Named(new QPushButton(QStringLiteral("F4 = اصلاح آيتم انتخابي"), this), "B_Copy");
    B_Delete = ui::Named(new QPushButton(QStringLiteral("F3 = حذف آيتم کالا"), this), "B_Delete");
    B_Ok = ui::Named(new QPushButton(QStringLiteral("تاييد"), this), "B_Ok");
    B_Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), this), "B_Cancel");
    for (QPushButton* b : {B_Copy, B_Delete, B_Ok, B_Cancel, B_Add}) {
        b->setAutoDefault(false);
        // Only B_Add can take the focus, as the step after the quantity box. The others leave the
        // focus where it is when clicked, so typing can go on in the same box.
        b->setFocusPolicy(b == B_Add ? Qt::StrongFocus : Qt::NoFocus);
    }
    B_Copy->setFlat(true);
    B_Delete->setFlat(true);
    footer->addWidget(B_Copy);
    footer->addWidget(B_Delete);
    footer->addStretch();
    footer->addWidget(B_Ok);
    footer->addWidget(B_Cancel);
    root->addLayout(footer);
    ui::SetButtonResult(*B_Ok, 1);
    ui::SetButtonResult(*B_Cancel, 1);

    // Enter moves through the fields in their order; in the quantity it adds the part.
    const QList<QLineEdit*> order = {E_date, edtNuBarName, edtDriverTel, E_Driver, E_CarNu, edtBaskool, E_CarName, edtOther,
                                     E_Desc, CxQuantity};
    // The loop stops one short of the end, so ten boxes give nine links and the last one, the
    // quantity, is left free for AddItem. Selecting the text lets the next value typed replace
    // what is there.
    for (int i = 0; i + 1 < order.size(); ++i)
        connect(order[i], &QLineEdit::returnPressed, order[i + 1], [next = order[i + 1]] {
            next->setFocus();
            next->selectAll();
        });
    connect(CxQuantity, &QLineEdit::returnPressed, this, &TFHavaleErsalKala::AddItem);
    connect(B_Add, &QPushButton::clicked, this, &TFHavaleErsalKala::AddItem);
    connect(B_Copy, &QPushButton::clicked, this, &TFHavaleErsalKala::CopyItem);
    connect(B_Delete, &QPushButton::clicked, this, &TFHavaleErsalKala::DeleteItem);
    // OK and cancel both end with result 1, so a caller cannot tell them apart by it. Parts added
    // or deleted earlier have already gone to the table, and cancel does not take them back.
    connect(B_Ok, &QPushButton::clicked, this, [this] { done(1); });
    connect(B_Cancel, &QPushButton::clicked, this, [this] { done(1); });
    // FDM1 must already exist when the dialog is constructed. The query is only prepared here; its
    // parameters get their values and it is opened in initFrom.
    MsList.SetConnection(&FDM1->MSConnection1);
    MsList.SetSQL(QStringLiteral(
        "SELECT AutoID, K_Qty1, HDate, dbo.pdate(HDate) AS ShDate, DriverName, CarName, CarNu, Note, Baskoll_Nu, Extra1, "
        "Extra2, Extra3 FROM dbo.TmpGhabzErsal WHERE TmpHeader_ID = :T AND TmpDetail_RowID = :R AND A_Code = :A "
        "AND K_Code = :K ORDER BY AutoID"));
    E_date->SetDate(DateToFarsiStr(sys::Clock::Today()));
    resize(820, 520);
}

// Sets the upper limit for the sum of all parts. It has to be called before parts are added, since
// AddItem compares against this box.
void TFHavaleErsalKala::SetRequest(Quantity q) { variants::SetBoxQuantity(EdRequest, q); }

// Loads the parts of the current invoice line and refreshes the entered total. It serves for the
// first load and for every reload, so the list is closed first and the parameters are set anew
// before it is opened. The quantity box takes three decimals when Fractions is set, otherwise
// whole numbers.
void TFHavaleErsalKala::initFrom()
{
    CxQuantity->SetDecimals(Fractions ? 3 : 0);
    TryDatabase(objectName(), {}, [this] {
        MsList.Close();
        MsList.ParamByName(u"T").SetValue(TmpFactorId);
        MsList.ParamByName(u"R").SetValue(TmpDetailRowID);
        MsList.ParamByName(u"A").SetAsString(Selected_ACode);
        MsList.ParamByName(u"K").SetAsString(Selected_KCode);
        MsList.Open();
    });
    RefreshEditValue();
}

// Adds up K_Qty1 over the loaded rows, reading them by index instead of stepping through the list.
// A closed or empty list gives the default Quantity. Rows of 4 and 3 give 7.
Quantity TFHavaleErsalKala::selected() const
{
    Quantity sum;
    if (MsList.Active())
        for (int i = 0; i < MsList.RecordCount(); ++i)
            sum += Quantity::FromValue(MsList.ViewValue(i, MsList.FieldByName(u"K_Qty1").Index()));
    return sum;
}

void TFHavaleErsalKala::RefreshEditValue() { variants::SetBoxQuantity(EdSelected, selected()); }

// Makes the boxes ready for the next part: all are emptied except the date, which returns to today
// because AddItem refuses an invalid one. EdRequest and EdSelected belong to the whole line and
// stay as they are.
void TFHavaleErsalKala::ClearItem()
{
    for (QLineEdit* e : {edtNuBarName, edtDriverTel, E_Driver, E_CarNu, edtBaskool, E_CarName, edtOther, E_Desc})
        e->clear();
    CxQuantity->clear();
    E_date->SetDate(DateToFarsiStr(sys::Clock::Today()));
    E_date->setFocus();
}

// Checks the boxes, inserts one part and reloads the list. The first failed check shows its
// message, puts the focus in the box concerned and ends the method before anything is written.
// Date, waybill number, driver and car number are required; the remaining text boxes may stay
// empty.
void TFHavaleErsalKala::AddItem()
{
    const auto refuse = [](QWidget* box, const QString& text) {
        ShowMsg(text);
        box->setFocus();
    };
    if (!E_date->IsValid())
        return refuse(E_date, QStringLiteral("تاريخ ارسال را درست وارد نمائيد."));
    if (edtNuBarName->text().trimmed().isEmpty())
        return refuse(edtNuBarName, QStringLiteral("شماره بارنامه را وارد نمایید"));
    if (E_Driver->text().trimmed().isEmpty())
        return refuse(E_Driver, QStringLiteral("نام راننده را وارد نمایید"));
    if (E_CarNu->text().trimmed().isEmpty())
        return refuse(E_CarNu, QStringLiteral("شماره ماشین را وارد نمایید."));
    const Quantity qty = variants::BoxQuantity(CxQuantity);
    // The new amount is counted together with the parts already loaded, and reaching the limit
    // exactly is allowed. With 10 requested and 7 entered, 3 passes (10 < 10 is false) while 4 is
    // refused (10 < 11).
    if (variants::BoxQuantity(EdRequest) < selected() + qty)
        return refuse(CxQuantity, QStringLiteral("تعداد وارد شده بیش از تعداد درخواستی است."));
    TRecord r;
    r.Set(QStringLiteral("TmpHeader_ID"), TmpFactorId);
    r.Set(QStringLiteral("TmpDetail_RowID"), TmpDetailRowID);
    r.Set(QStringLiteral("A_Code"), Selected_ACode);
    r.Set(QStringLiteral("K_Code"), Selected_KCode);
    r.Set(QStringLiteral("K_Qty1"), qty.ToValue());
    // The box holds solar text, so it is converted to a calendar date and stored with midnight as
    // its time.
    r.Set(QStringLiteral("HDate"), QDateTime(FarsiStrToDate(E_date->text()), QTime(0, 0)));
    r.Set(QStringLiteral("DriverName"), E_Driver->text().trimmed());
    r.Set(QStringLiteral("CarName"), E_CarName->text().trimmed());
    r.Set(QStringLiteral("CarNu"), E_CarNu->text().trimmed());
    r.Set(QStringLiteral("Note"), E_Desc->text().trimmed());
    r.Set(QStringLiteral("Baskoll_Nu"), edtBaskool->text().trimmed());
    // The Extra columns have fixed meanings here: Extra1 the driver's telephone, Extra2 the
    // waybill number, Extra3 other details. CopyItem and the grid captions rely on the same
    // assignment, so change them together.
    r.Set(QStringLiteral("Extra1"), edtDriverTel->text().trimmed());
    r.Set(QStringLiteral("Extra2"), edtNuBarName->text().trimmed());
    r.Set(QStringLiteral("Extra3"), edtOther->text().trimmed());
    // On failure the boxes keep their contents, so the user can try again without retyping.
    if (!RunOperation(kNewShipmentPart, r, objectName()).Ok())
        return;
    initFrom();
    ClearItem();
}

// The current part's values into the boxes; adding then makes a further part.
void TFHavaleErsalKala::CopyItem()
{
    if (!MsList.Active() || MsList.IsEmpty())
        return;
    // ShDate is used and not HDate, because the date box takes solar text, the same form
    // DateToFarsiStr supplies elsewhere.
    E_date->SetDate(MsList.FieldByName(u"ShDate").AsString());
    E_Driver->setText(MsList.FieldByName(u"DriverName").AsString());
    edtBaskool->setText(MsList.FieldByName(u"Baskoll_Nu").AsString());
    E_CarName->setText(MsList.FieldByName(u"CarName").AsString());
    edtNuBarName->setText(MsList.FieldByName(u"Extra2").AsString());
    edtDriverTel->setText(MsList.FieldByName(u"Extra1").AsString());
    edtOther->setText(MsList.FieldByName(u"Extra3").AsString());
    E_Desc->setText(MsList.FieldByName(u"Note").AsString());
    E_CarNu->setText(MsList.FieldByName(u"CarNu").AsString());
    variants::SetBoxQuantity(CxQuantity, Quantity::FromValue(MsList.FieldByName(u"K_Qty1").Value()));
}

// Removes the current part after a confirmation; any answer other than yes leaves it alone. The
// reload follows only a successful delete and lowers the entered total, which makes room for a new
// part.
void TFHavaleErsalKala::DeleteItem()
{
    if (!MsList.Active() || MsList.IsEmpty())
        return;
    if (AskMsg(QStringLiteral("آيا مطمئن به حذف اين حواله ارسال کالا  هستيد؟"), mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    TRecord r;
    r.Set(QStringLiteral("AutoID"), MsList.FieldByName(u"AutoID").Value());
    r.Set(QStringLiteral("TmpHeader_ID"), TmpFactorId);
    r.Set(QStringLiteral("TmpDetail_RowID"), TmpDetailRowID);
    r.Set(QStringLiteral("A_Code"), Selected_ACode);
    r.Set(QStringLiteral("K_Code"), Selected_KCode);
    if (RunOperation(kDelShipmentPart, r, objectName()).Ok())
        initFrom();
}

void TFHavaleErsalKala::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4) {
        CopyItem();
    } else if (e->key() == Qt::Key_F3) {
        DeleteItem();
    } else if (e->key() == Qt::Key_Escape) {
        // Esc ends with the same result as the two closing buttons, where QDialog's own handling
        // would reject with 0.
        done(1);
    } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        e->accept();  // the boxes move on themselves; Enter never closes the dialog
        return;
    } else {
        // Other keys go to the base class, and the return skips the accept below so that QDialog
        // decides whether the event was handled.
        QDialog::keyPressEvent(e);
        return;
    }
    e->accept();
}

// Entry starts at the date, the first box in the Enter order, each time the dialog is shown.
void TFHavaleErsalKala::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    E_date->setFocus();
}
