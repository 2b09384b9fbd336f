/*
 * Lets the user enter or correct one goods line of a temporary warehouse document in a modal
 * dialog. EditGhabzLine copies the line into the dialog, loads the goods item's flags, and copies
 * the results back once OK has passed ValidateLine. The three Correct_Selected_ flags tie the
 * quantity to the sub-row pickers: a changed quantity lowers them for the kinds the goods has, a
 * confirmed picker whose rows make the quantity raises its own, and OK needs all three. Cancelling
 * goes through MayLeave, which can keep the dialog open. SelectedGhabzKind chooses the page and
 * whether stock limits the quantity.
 */
#include "warehouse/documents/USelectKalaToGhabz.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMasterLookups.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Pages.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Lines.h"
#include "platform/widgets/Modal.h"
#include "warehouse/documents/ULineSubRows.h"
#include "warehouse/variants/UVariantParts.h"

#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <stdexcept>

using namespace variants;

namespace {

const QString kWhoLine = QStringLiteral("FSelectKalaToGhabz");

const QString kMsgNoQty = QStringLiteral("لطفا\" تعداد يا مقدار کالا را وارد نماييد");
const QString kMsgNegLength = QStringLiteral("طول کالا نمي تواند منفي باشد.");
const QString kMsgNegWidth = QStringLiteral("عرض کالا نمي تواند منفي باشد.");
const QString kMsgNegCount = QStringLiteral("تعداد کالا نمي تواند منفي باشد.");
const QString kMsgNegQty = QStringLiteral(
    "بابا بي خيال!!!\rآخه هيچ کس به مقدار منفي کالا از انبار خارج يا به انبار وارد ميکنه");
const QString kMsgDimensions = QStringLiteral("مقدار كالا با مجموع ضرب مشخصه هاي كالا يكسان نيست.");
const QString kMsgAboveStock = QStringLiteral("مقدار درخواستي کالا بيشتر از موجودي آن است");
const QString kMsgModelsWrong = QStringLiteral("طرح هاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد");
const QString kMsgBatchesWrong = QStringLiteral("تاريخ انقضاهاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد");
const QString kMsgSerialsWrong = QStringLiteral("سريال هاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد");
const QString kMsgNoValue = QStringLiteral(
    "سيستم ، ارزش کالاي انتخابي شما را صفر نمايش مي دهد\r\n"
    "و اين بدين معناست که يا موجودي کالاي شما صحيح نيست و يا اين کالا توسط \r\n"
    "رسيد انبار داراي موجودي شده است.  در ابتدا بايد ايرادات فوق را رفع نماييد .");
const QString kMsgQtyFirst = QStringLiteral("لطفا\" ابتدا مقدار کالاي درخواستي را تعيين نماييد");

const QString kModelStrip = QStringLiteral("F10 = ورود طــــــــــــــرح کالا ");
const QString kBatchStrip = QStringLiteral("F11 =  ورود تاريخ انقضا براي کالا");
const QString kSerialStrip = QStringLiteral("     F12 = ورود شماره سريال براي کالا     ");

// The dialog now on screen, or null. It is set when a dialog is shown and cleared when that dialog
// hides or is destroyed, so Current() gives no pointer to a dead window.
TFSelectKalaToGhabz* gCurrent = nullptr;

QLabel* pageTitle(const QString& text, QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(text, parent), name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// A page: its title and its warehouse rows.
QWidget* newPage(QStackedWidget* stack, const char* name, QLabel* title,
                 std::initializer_list<std::pair<QString, QWidget*>> rows)
{
    auto* page = ui::Named(new QWidget(stack), name);
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(0, 0, 0, 0);
    title->setParent(page);
    v->addWidget(title);
    auto* form = new QFormLayout;
    for (const auto& [label, box] : rows) {
        box->setParent(page);
        form->addRow(label, box);
    }
    v->addLayout(form);
    v->addStretch();
    stack->addWidget(page);
    return page;
}

QLabel* newStrip(const QString& text, QWidget* parent, const char* name)
{
    // The caption begins with its key: right to left all the same, the key on the right.
    auto* l = ui::Named(new QLabel(ui::RightToLeft(text), parent), name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumHeight(26);
    return l;
}

// The decimals of a box; an empty box stays empty (not "0.000").
void setDecimals(ui::CurrencyEdit* e, int decimals)
{
    const bool empty = e->text().isEmpty();
    e->SetDecimals(decimals);
    if (empty)
        e->clear();
}

ui::CurrencyEdit* quantityBox(QWidget* parent, const char* name, int decimals)
{
    auto* e = ui::Named(new ui::CurrencyEdit(parent), name);
    setDecimals(e, decimals);
    return e;
}

// Focus to the box with its text selected, so that typing replaces it.
void focusSelected(QLineEdit* e)
{
    e->setFocus();
    e->selectAll();
}

// The kinds that take goods out of a warehouse. The stock limit in ValidateLine and pickerMayOpen
// applies to these alone; a receipt may exceed the stock on hand.
bool isOutgoing(TSelectedGhabzKind k) { return k == ToHavaleh || k == ToTrans || k == ToFZ; }

// What every picker of the line is given: its caption with the goods item's name, the
// document, the line's row, the warehouse and goods item, and the line's quantity.
} // namespace

TFSelectKalaToGhabz::TFSelectKalaToGhabz(QWidget* owner) : QDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FSelectKalaToGhabz"));
    setWindowTitle(QStringLiteral("مشخصات کالا"));
    setLayoutDirection(Qt::RightToLeft);
    SelectedKalaEditQty = Quantity();

    auto* root = new QVBoxLayout(this);
    PageControl = ui::Named(new QStackedWidget(this), "PageControl");
    // The boxes are created on the dialog first and moved to their page by newPage, which makes
    // the page their parent.
    LHavalehAnbar = NewShownBox(this, "LHavalehAnbar");
    LResidAnbar = NewShownBox(this, "LResidAnbar");
    LTransFrom = NewShownBox(this, "LTransFrom");
    LTransTo = NewShownBox(this, "LTransTo");
    LFzAnbar = NewShownBox(this, "LFzAnbar");
    CxArzeshKala = quantityBox(this, "CxArzeshKala", -1);
    CxArzeshKala->setReadOnly(true);
    CxArzeshKala->setFocusPolicy(Qt::NoFocus);
    LTitleFZ = pageTitle(QStringLiteral("خروج کالا جهت انجام هزينه"), this, "LTitleFZ");
    Tb_Havaleh = newPage(PageControl, "Tb_Havaleh", pageTitle(QStringLiteral("حواله کالا از انبار"), this, "LTitleHavaleh"),
                         {{QStringLiteral("نــــام انبار مبدا:"), LHavalehAnbar}});
    Tb_Resid = newPage(PageControl, "Tb_Resid", pageTitle(QStringLiteral("رسيد کالا به انبار"), this, "LTitleResid"),
                       {{QStringLiteral("نــــام انبار مقصد :"), LResidAnbar}});
    Tb_Trans = newPage(PageControl, "Tb_Trans",
                       pageTitle(QStringLiteral("جابجايي کالا بين انبار ها"), this, "LTitleTrans"),
                       {{QStringLiteral(" از انبار :"), LTransFrom}, {QStringLiteral(" به انبار :"), LTransTo}});
    Tb_FZ = newPage(PageControl, "Tb_FZ", LTitleFZ,
                    {{QStringLiteral("نــــام انباري که کالا از آن خارج مي شود:"), LFzAnbar},
                     {QStringLiteral("بهاي تمام شده :"), CxArzeshKala}});
    root->addWidget(PageControl);

    auto* goods = new QFormLayout;
    LKalaCode = NewShownBox(this, "LKalaCode");
    LKalaCode->setLayoutDirection(Qt::LeftToRight);
    LKalaName = NewShownBox(this, "LKalaName");
    goods->addRow(QStringLiteral("کد کالا :"), LKalaCode);
    goods->addRow(QStringLiteral("نام کالا :"), LKalaName);
    root->addLayout(goods);

    PProperty = ui::Named(new QWidget(this), "PProperty");
    auto* dims = new QHBoxLayout(PProperty);
    dims->setContentsMargins(0, 0, 0, 0);
    CxWidth = quantityBox(PProperty, "CxWidth", 3);
    CxHeight = quantityBox(PProperty, "CxHeight", 3);
    CxNum = quantityBox(PProperty, "CxNum", 3);
    LThickness = quantityBox(PProperty, "LThickness", -1);
    LThickness->setReadOnly(true);
    LThickness->setFocusPolicy(Qt::NoFocus);
    for (auto [label, box] : {std::pair{QStringLiteral("طول"), CxWidth}, std::pair{QStringLiteral("عرض"), CxHeight},
                              std::pair{QStringLiteral("تعداد"), CxNum}, std::pair{QStringLiteral("ضخامت"), LThickness}}) {
        dims->addWidget(new QLabel(label, PProperty));
        dims->addWidget(box, 1);
    }
    root->addWidget(PProperty);
    PProperty->setVisible(false);

    auto* qty = new QFormLayout;
    // Starts without the three decimals; FillFromGoods switches them on for goods with Point_Flag.
    // WholeUnits tests for exactly 3, so -1 counts as whole units.
    CxQty = quantityBox(this, "CxQty", -1);
    qty->addRow(QStringLiteral(" مقدار کالا :"), CxQty);
    root->addLayout(qty);

    auto* strips = new QHBoxLayout;
    cxHeader4 = newStrip(kModelStrip, this, "cxHeader4");
    cxHeader3 = newStrip(kBatchStrip, this, "cxHeader3");
    cxHeader2 = newStrip(kSerialStrip, this, "cxHeader2");
    for (QLabel* s : {cxHeader4, cxHeader3, cxHeader2}) {
        // A label has no click signal, so eventFilter turns a mouse release on a strip into the
        // opening of its picker.
        s->installEventFilter(this);
        strips->addWidget(s, 1);
    }
    root->addLayout(strips);

    auto* buttons = new QHBoxLayout;
    dxButton2 = ui::Named(new QPushButton(QStringLiteral("تاييد"), this), "dxButton2");
    dxButton1 = ui::Named(new QPushButton(QStringLiteral("انصراف"), this), "dxButton1");
    // In a QDialog an auto-default button is pressed by Enter. Here Enter in the boxes has its own
    // meaning, handled in eventFilter, and must not confirm the line by way of a button.
    for (QPushButton* b : {dxButton2, dxButton1})
        b->setAutoDefault(false);
    ui::SetButtonResult(*dxButton2, QDialog::Accepted);
    ui::SetButtonResult(*dxButton1, QDialog::Rejected);
    buttons->addStretch();
    buttons->addWidget(dxButton2);
    buttons->addWidget(dxButton1);
    root->addLayout(buttons);
    connect(dxButton2, &QPushButton::clicked, this, &TFSelectKalaToGhabz::dxButton2Click);
    connect(dxButton1, &QPushButton::clicked, this, &TFSelectKalaToGhabz::reject);

    for (ui::CurrencyEdit* e : {CxQty, CxWidth, CxHeight, CxNum})
        e->installEventFilter(this);
    // textChanged also fires when the program sets the text, so a quantity worked out from the
    // dimensions lowers the picker flags just as a typed one does.
    connect(CxQty, &QLineEdit::textChanged, this, &TFSelectKalaToGhabz::CxQtyPropertiesEditValueChanged);
    // The quantity follows what the user types in a dimension, and leaving one.
    for (ui::CurrencyEdit* e : {CxWidth, CxHeight, CxNum}) {
        // textEdited fires for typing only, so SetExistingLine can fill the dimension boxes one
        // after another without the quantity being worked out from a half-filled set.
        connect(e, &QLineEdit::textEdited, this, &TFSelectKalaToGhabz::CxWidthPropertiesEditValueChanged);
        connect(e, &QLineEdit::editingFinished, this, &TFSelectKalaToGhabz::CxWidthPropertiesEditValueChanged);
    }
    const std::pair<int, bool (TFSelectKalaToGhabz::*)()> keys[] = {
        {Qt::Key_F10, &TFSelectKalaToGhabz::cxHeader4SectionClick},
        {Qt::Key_F11, &TFSelectKalaToGhabz::cxHeader3SectionClick},
        {Qt::Key_F12, &TFSelectKalaToGhabz::cxHeader2SectionClick}};
    for (const auto& [key, open] : keys) {
        // The keys work wherever the focus is in the dialog. The bool the open methods return is
        // dropped here; the flags they set carry the outcome.
        auto* sc = new QShortcut(QKeySequence(key), this);
        connect(sc, &QShortcut::activated, this, [this, open = open] { (this->*open)(); });
    }
    // The captions of the rows (each a form's label, its box as buddy) of every page in one
    // column, as wide as the widest.
    QList<QLabel*> captions;
    int widest = 0;
    for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy()) {
            captions << l;
            widest = std::max(widest, l->sizeHint().width());
        }
    for (QLabel* l : captions)
        l->setMinimumWidth(widest);
    // Until FillFromGoods has read the goods item, no kind of sub-row is expected, so all three
    // flags stand at true.
    SetStrips(false, false, false);
    setMinimumWidth(460);
}

TFSelectKalaToGhabz::~TFSelectKalaToGhabz()
{
    // Compared first, because another dialog may have become the current one since.
    if (gCurrent == this)
        gCurrent = nullptr;
}

TFSelectKalaToGhabz* TFSelectKalaToGhabz::Current() { return gCurrent; }

// A kind the goods does not have counts as correct at once; a kind it has counts as unfinished
// until its picker is confirmed. For an existing line this must therefore run before
// SetExistingLine, which raises the flags again.
void TFSelectKalaToGhabz::SetStrips(bool models, bool batches, bool serials)
{
    models_ = models;
    batches_ = batches;
    serials_ = serials;
    const std::pair<QLabel*, bool> strips[] = {{cxHeader4, models}, {cxHeader3, batches}, {cxHeader2, serials}};
    for (auto [strip, on] : strips) {
        strip->setEnabled(on);
        strip->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    Correct_Selected_Model = !models;
    Correct_Selected_Exp = !batches;
    Correct_Selected_Serial = !serials;
}

// Takes the sub-row kinds, dimensions, thickness, decimals and box count from the goods item's
// row. When no row is found the dialog keeps what it had: no strips, and whole units. A database
// error is not caught here; EditGhabzLine catches it.
void TFSelectKalaToGhabz::FillFromGoods()
{
    const TRecord row = lookups::GoodsRow(FDM1->MSConnection1, SelectedKalaCode);
    if (row.Names().isEmpty())
        return;
    SetStrips(row.Value(u"Model_Flag").toBool(), row.Value(u"Exp_Flag").toBool(), row.Value(u"Serial_flag").toBool());
    KalaHasDimension = row.Value(u"K_HasDimension").toInt() != 0;
    SetBoxQuantity(LThickness, Quantity::FromValue(row.Value(u"K_Thickness")));
    setDecimals(CxQty, row.Value(u"Point_Flag").toBool() ? 3 : -1);
    K_NuInBox = Quantity::FromValue(row.Value(u"K_NuInBox"));
}

// Fills the boxes from a stored line and takes its sub-rows as complete, so that OK without any
// change does not ask for the pickers again.
void TFSelectKalaToGhabz::SetExistingLine(qint64 rowId, Quantity qty, Quantity length, Quantity width, Quantity count)
{
    RecordId = rowId;
    SetBoxQuantity(CxWidth, length);
    SetBoxQuantity(CxHeight, width);
    SetBoxQuantity(CxNum, count);
    SetBoxQuantity(CxQty, qty);
    // Must come after the quantity box is filled: setting its text runs
    // CxQtyPropertiesEditValueChanged, which lowers the flags for the kinds in use.
    Correct_Selected_Model = Correct_Selected_Exp = Correct_Selected_Serial = true;
}

Quantity TFSelectKalaToGhabz::Qty() const { return BoxQuantity(CxQty); }
// The box names do not match their captions: CxWidth holds the length and CxHeight the width, here
// and in SetExistingLine.
Quantity TFSelectKalaToGhabz::Length() const { return BoxQuantity(CxWidth); }
Quantity TFSelectKalaToGhabz::Width() const { return BoxQuantity(CxHeight); }
Quantity TFSelectKalaToGhabz::Count() const { return BoxQuantity(CxNum); }
Quantity TFSelectKalaToGhabz::Thickness() const { return BoxQuantity(LThickness); }
bool TFSelectKalaToGhabz::WholeUnits() const { return CxQty->Decimals() != 3; }

// Both conditions are needed: the installation's kind of business and the goods item's own flag.
// The answer decides whether the strip is shown, the quantity is worked out from it, OK compares
// the two, and which box gets the focus first.
bool TFSelectKalaToGhabz::DimensionsInUse() const { return (Installation().BusinessKind == 4 || Installation().BusinessKind == 5) && KalaHasDimension; }

// Length × width × count × thickness, with a thickness of zero taken as 1 so that goods without
// one are not reduced to nothing. 2 × 3 × 4 gives 24 with no thickness and 12 with a thickness of
// 0.5. The result has three decimals, or none for whole units.
Quantity TFSelectKalaToGhabz::ExpectedQty() const
{
    const Quantity t = Thickness().IsZero() ? Quantity(1) : Thickness();
    // Beyond what a quantity holds: no quantity makes it.
    return Quantity::Product({Length(), Width(), Count(), t}, WholeUnits() ? 0 : 3).value_or(Quantity());
}

void TFSelectKalaToGhabz::CxWidthPropertiesEditValueChanged()
{
    // Only the strip the user sees sets the quantity: a caller filling the boxes of a line
    // whose goods item has no dimensions does not wipe its quantity.
    if (!DimensionsInUse())
        return;
    // Runs at each typed character. With width 3, count 4 and no thickness, typing 12 as the
    // length sets the quantity to 12 after the 1 and to 144 after the 2. An equal quantity is left
    // alone, so its text is not rewritten.
    const Quantity q = ExpectedQty();
    if (q != Qty())
        SetBoxQuantity(CxQty, q);
}

void TFSelectKalaToGhabz::CxQtyPropertiesEditValueChanged()
{
    const Quantity q = Qty();
    // Compared as a value, so a change of form such as 5 to 5.000 keeps the pickers' outcome. A
    // real change does not: going from 5 to 6 and back to 5 lowers the flags both times, and the
    // pickers must be confirmed again.
    if (q == lastQty_)
        return;
    lastQty_ = q;
    Correct_Selected_Model = !models_;
    Correct_Selected_Exp = !batches_;
    Correct_Selected_Serial = !serials_;
}

void TFSelectKalaToGhabz::setVisible(bool visible)
{
    // Acts on the change from hidden to shown only. FormShow on a dialog already visible would
    // take the focus away from the box in use and start lastQty_ afresh.
    if (visible && !isVisible()) {
        // The page and the strips of the mode first, so that the dialog takes their size
        // (about the centre the opener gave it, if it gave one).
        const QPoint centre = geometry().center();
        FormShow();
        adjustSize();
        // WA_Moved is set once a window has been given a position. Without it there is no centre
        // to keep, and the placing is left to Qt.
        if (testAttribute(Qt::WA_Moved))
            move(centre - QPoint(width() / 2, height() / 2));
    }
    QDialog::setVisible(visible);
}

void TFSelectKalaToGhabz::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    gCurrent = this;
}

void TFSelectKalaToGhabz::hideEvent(QHideEvent* e)
{
    // A dialog that was shown later may already be the current one; hiding this one must not clear
    // it.
    if (gCurrent == this)
        gCurrent = nullptr;
    QDialog::hideEvent(e);
}

// Prepares the dialog from the fields its caller set, so these must be filled before it is shown;
// setVisible calls it ahead of the sizing. ToResid and ToBranch share the page chosen on the first
// line, but ToBranch fills in neither the warehouse nor the goods item.
void TFSelectKalaToGhabz::FormShow()
{
    QWidget* page = Tb_Resid;
    switch (SelectedGhabzKind) {
    case ToHavaleh:
        page = Tb_Havaleh;
        LHavalehAnbar->setText(SourceAnbarName);
        break;
    case ToResid:
        LResidAnbar->setText(DestAnbarName);
        break;
    case ToTrans:
        page = Tb_Trans;
        LTransFrom->setText(SourceAnbarName);
        LTransTo->setText(DestAnbarName);
        break;
    case ToFZ: {
        page = Tb_FZ;
        LFzAnbar->setText(SourceAnbarName);
        CxArzeshKala->SetValue(SelectedKalaArzesh);
        static const QString titles[] = {QStringLiteral("خروج کالا از انبار جهت حواله مصرف داخلي"),
                                         QStringLiteral("خروج کالا از انبار جهت حواله ضايعات"),
                                         QStringLiteral("خروج کالا از انبار جهت حواله کسري کالا"),
                                         QStringLiteral("خروج کالا از انبار جهت توليد کالا")};
        // SelectedFzKind is the index into titles, so their order must follow the enumerators from
        // SFzK_Masraf to SFzK_Tovlid. A value outside that range gets the general title instead of
        // reading past the array.
        LTitleFZ->setText(SelectedFzKind >= SFzK_Masraf && SelectedFzKind <= SFzK_Tovlid
                              ? titles[SelectedFzKind]
                              : QStringLiteral("خروج کالا جهت انجام هزينه"));
        break;
    }
    case ToBranch:
        break;
    }
    if (SelectedGhabzKind != ToBranch) {
        LKalaCode->setText(SelectedKalaCode);
        LKalaName->setText(SelectedKalaName);
    }
    PageControl->setCurrentWidget(page);
    // The stack as tall as the page shown.
    ui::SizeToPage({Tb_Havaleh, Tb_Resid, Tb_Trans, Tb_FZ}, page);
    PProperty->setVisible(DimensionsInUse());
    // The quantity the dialog opens with is the starting point for later changes, so writing the
    // same value again does not lower the flags.
    lastQty_ = Qty();
    CxQty->selectAll();
    focusSelected(DimensionsInUse() ? CxWidth : CxQty);
}

// Reads the stock of the goods item in the warehouse and whether it is controlled. With no
// inventory row the stock is zero. Database errors go to the caller, and both callers wrap it in
// TryDatabase.
TFSelectKalaToGhabz::Stock TFSelectKalaToGhabz::ReadStockAndControl() const
{
    Stock s;
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral("SELECT i.Mojodi, c.Controlled FROM dbo.Inventory i "
                            "JOIN dbo.V_StockControl c ON c.A_Code = i.A_Code AND c.K_Code = i.K_Code "
                            "WHERE i.A_Code = :A AND i.K_Code = :K"));
    BindParams(q, {{"A", Anbar_Code}, {"K", SelectedKalaCode}});
    q.Open();
    if (!q.IsEmpty()) {
        s.onHand = Quantity::FromValue(q.FieldByName(u"Mojodi").Value());
        s.controlled = q.FieldByName(u"Controlled").AsBoolean();
    }
    s.available = s.onHand;
    // When a stored line is corrected, its former quantity counts as available again. With 4 on
    // hand and a line of 6, up to 10 may be asked for; without this, leaving the line at 6 would
    // be refused.
    if (Correcting && SelectedKalaEditQty > Quantity())
        s.available = s.onHand + SelectedKalaEditQty;
    return s;
}

Quantity TFSelectKalaToGhabz::ReadLineQty() const
{
    return LineQty(TmpGhabzId, RecordId, Anbar_Code, SelectedKalaCode);
}

Quantity TFSelectKalaToGhabz::SumLineModelQty() const
{
    return LineModelTotal(TmpGhabzId, RecordId, Anbar_Code, SelectedKalaCode);
}

Quantity TFSelectKalaToGhabz::SumLineExpQty() const
{
    return LineBatchTotal(TmpGhabzId, RecordId, Anbar_Code, SelectedKalaCode);
}

// Counts rows where the two methods above add up quantities, as a serial stands for one unit.
int TFSelectKalaToGhabz::CountLineSerials() const
{
    return LineSerialCount(TmpGhabzId, RecordId, Anbar_Code, SelectedKalaCode);
}

// Returns false in every case, so that a check can show its message, move the focus and fail in
// one return statement. The box may be null.
bool TFSelectKalaToGhabz::refuse(QWidget* box, const QString& text)
{
    ShowMsg(text);
    if (box)
        box->setFocus();
    return false;
}

void TFSelectKalaToGhabz::dxButton2Click()
{
    if (ValidateLine())
        accept();
}

// The checks behind OK, in the order the user meets their messages; the first that fails ends the
// method. The quantity is judged before the sub-rows, since these have to add up to it.
bool TFSelectKalaToGhabz::ValidateLine()
{
    const Quantity expected = ExpectedQty();
    Stock stock;
    if (!TryDatabase(kWhoLine, {}, [&] { stock = ReadStockAndControl(); }))
        return false;
    // A value is looked up only while the box holds none above zero. Whether the one found is good
    // enough is decided in the last check, so that a missing quantity or unfinished sub-rows are
    // reported first.
    if (SelectedGhabzKind == ToFZ && CxArzeshKala->Value() <= Currency()) {
        Currency value;
        if (!TryDatabase(kWhoLine, {}, [&] { value = GetKalaArzesh(SelectedKalaCode, Qty()); }))
            return false;
        CxArzeshKala->SetValue(value);
    }
    const Quantity q = Qty();
    if (q.IsZero()) {
        refuse(CxQty, kMsgNoQty);
        CxQty->selectAll();
        return false;
    }
    if (Length() < Quantity())
        return refuse(CxWidth, kMsgNegLength);
    if (Width() < Quantity())
        return refuse(CxHeight, kMsgNegWidth);
    if (Count() < Quantity())
        return refuse(CxNum, kMsgNegCount);
    if (q < Quantity())
        return refuse(CxQty, kMsgNegQty);
    // The quantity can also be typed directly, so it may differ from the dimensions. The
    // comparison is exact: dimensions making 24 refuse a quantity of 23.
    if (DimensionsInUse() && q != expected)
        return refuse(CxWidth, kMsgDimensions);
    // With 10 available, a dispatch of 10 passes and one of 11 is refused. Goods that are not
    // controlled, and kinds that are not outgoing, pass with any positive quantity.
    if (stock.controlled && q > stock.available && isOutgoing(SelectedGhabzKind))
        return refuse(CxQty, variants::ShortageText(kMsgAboveStock, stock.available));
    // After the message the picker opens at once, yet the answer stays false even when it is then
    // confirmed: OK has to be given again. The batches and serials below work the same way.
    if (!Correct_Selected_Model) {
        refuse(CxQty, kMsgModelsWrong);
        cxHeader4SectionClick();
        return false;
    }
    if (!Correct_Selected_Exp) {
        refuse(CxQty, kMsgBatchesWrong);
        cxHeader3SectionClick();
        return false;
    }
    if (!Correct_Selected_Serial) {
        refuse(CxQty, kMsgSerialsWrong);
        cxHeader2SectionClick();
        return false;
    }
    if (SelectedGhabzKind == ToFZ && CxArzeshKala->Value() <= Currency())
        return refuse(CxQty, kMsgNoValue);
    return true;
}

// The checks before a model or batch picker opens. The picker needs a quantity for its rows to add
// up to, and asking for more than the stock would waste the user's choice.
bool TFSelectKalaToGhabz::pickerMayOpen()
{
    pickerOpened_ = false;
    Stock stock;
    if (!TryDatabase(kWhoLine, {}, [&] { stock = ReadStockAndControl(); }))
        return false;
    const Quantity q = Qty();
    if (q <= Quantity())
        return refuse(CxQty, kMsgQtyFirst);
    if (stock.controlled && q > stock.available && isOutgoing(SelectedGhabzKind))
        return refuse(CxQty, variants::ShortageText(kMsgAboveStock, stock.available));
    // Says that the checks were passed, not that the picker was confirmed. CxQtyEnter reads it to
    // tell a refusal, already explained to the user, from a picker that was shown.
    pickerOpened_ = true;
    return true;
}

line_subrows::TLine TFSelectKalaToGhabz::subRowLine() const
{
    return {.tmpId = TmpGhabzId, .rowId = RecordId, .aCode = Anbar_Code, .aName = SourceAnbarName,
            .kCode = SelectedKalaCode, .kName = SelectedKalaName, .warrantyFrom = DocDate};
}

// Opens the model picker for the quantity now in the box and answers whether its rows make it.
// Cancelling a picker opened again lowers a flag that was up before, so the line must then be
// confirmed anew.
bool TFSelectKalaToGhabz::cxHeader4SectionClick()
{
    if (!models_ || !pickerMayOpen())
        return false;
    Correct_Selected_Model = false;
    Correct_Selected_Model = line_subrows::Pick(this, line_subrows::TKind::Models, subRowLine(), Qty(), false,
                                                CxQty->Decimals(), kWhoLine);
    return Correct_Selected_Model;
}

bool TFSelectKalaToGhabz::cxHeader3SectionClick()
{
    if (!batches_ || !pickerMayOpen())
        return false;
    Correct_Selected_Exp = false;
    // A receipt brings new batches in, so its picker opens on the page of new rows; the other
    // kinds choose among existing ones.
    Correct_Selected_Exp = line_subrows::Pick(this, line_subrows::TKind::Batches, subRowLine(), Qty(),
                                              SelectedGhabzKind == ToResid, CxQty->Decimals(), kWhoLine);
    return Correct_Selected_Exp;
}

// Does not go through pickerMayOpen and leaves pickerOpened_ as it was, so after this picker
// CxQtyEnter goes on to OK, where ValidateLine checks quantity and stock.
bool TFSelectKalaToGhabz::cxHeader2SectionClick()
{
    if (!serials_)
        return false;
    // All the serials entered: the picker would close at once, so they are shown instead.
    if (line_subrows::ReviewFullSerials(this, subRowLine(), Qty(), kWhoLine))
        return Correct_Selected_Serial = true;
    Correct_Selected_Serial = false;
    // Whether serials are created or chosen depends on FDM1->S_F_K, which EditGhabzLine sets
    // before it creates the dialog.
    Correct_Selected_Serial = line_subrows::Pick(this, line_subrows::TKind::Serials, subRowLine(), Qty(),
                                                 SerialsCreatedFor(FDM1->S_F_K), CxQty->Decimals(), kWhoLine);
    return Correct_Selected_Serial;
}

void TFSelectKalaToGhabz::CxQtyEnter()
{
    // The value is taken as it stands in the box; the first picker still incomplete opens,
    // then OK. A picker whose own check refused to open it has said why: the line waits.
    dxButton2->setFocus();
    CxQty->setFocus();
    // Stands at true beforehand so that a line with no picker left to open goes straight to OK.
    // Only pickerMayOpen can lower it.
    pickerOpened_ = true;
    // One picker is opened here at most. When models and batches are both unfinished, the models
    // come first, and OK then finds the batches incomplete and opens their picker itself.
    if (models_ && !Correct_Selected_Model)
        cxHeader4SectionClick();
    else if (batches_ && !Correct_Selected_Exp)
        cxHeader3SectionClick();
    else if (serials_ && !Correct_Selected_Serial)
        cxHeader2SectionClick();
    if (pickerOpened_)
        dxButton2Click();
}

// Overrides QDialog's own, so Esc and the window's close box pass the same check as the cancel
// button. An accepted line does not come through here.
void TFSelectKalaToGhabz::reject()
{
    if (line_subrows::MayLeave(subRowLine(), models_, batches_, serials_, Qty(), kWhoLine))
        QDialog::reject();
}

bool TFSelectKalaToGhabz::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease) {
        // The open methods test for themselves whether the goods has the kind, so a release on a
        // strip that is switched off opens nothing.
        if (o == cxHeader4) {
            cxHeader4SectionClick();
            return true;
        }
        if (o == cxHeader3) {
            cxHeader3SectionClick();
            return true;
        }
        if (o == cxHeader2) {
            cxHeader2SectionClick();
            return true;
        }
    }
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == CxQty) {
                CxQtyEnter();
                return true;
            }
            // Enter moves length → width → count → quantity.
            if (o == CxWidth || o == CxHeight || o == CxNum) {
                // The quantity is worked out before the focus moves, so that it is up to date when
                // the last step selects it for typing over.
                CxWidthPropertiesEditValueChanged();
                focusSelected(o == CxWidth ? CxHeight : o == CxHeight ? CxNum : CxQty);
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

TGhabzLine::TGhabzLine() : LineKind(SF_kind::SF_FO) {}

// Shows the dialog for one line and answers true when it was confirmed. On a cancel or a failed
// read of the goods item the caller's line keeps its quantity, dimensions and value.
bool EditGhabzLine(QWidget* owner, TGhabzLine& line)
{
    FDM1->S_F_K = line.LineKind;
    TFSelectKalaToGhabz d(owner);
    d.SelectedGhabzKind = line.Kind;
    d.SelectedFzKind = line.FzKind;
    d.TmpGhabzId = line.TmpGhabzId;
    d.Anbar_Code = line.Anbar_Code;
    d.SourceAnbarName = line.SourceAnbarName;
    d.DestAnbarName = line.DestAnbarName;
    d.SelectedKalaCode = line.K_Code;
    d.SelectedKalaName = line.K_Name;
    d.SelectedKalaArzesh = line.Arzesh;
    d.Correcting = line.Correcting;
    d.DocDate = line.DocDate;
    d.SelectedKalaEditQty = line.EditQty;
    // Must run before SetExistingLine: it sets the decimals of the quantity box and lowers the
    // flags of the kinds in use, which an existing line then raises.
    if (!TryDatabase(kWhoLine, {}, [&] { d.FillFromGoods(); }))
        return false;
    // An existing line: its row id (goods with sub-rows) or its quantity.
    if (line.RecordId > 0 || line.Qty > Quantity())
        d.SetExistingLine(line.RecordId, line.Qty, line.Length, line.Width, line.Count);
    // Written before the dialog is shown, so the caller gets it even when the user cancels.
    line.K_NuInBox = d.K_NuInBox;
    if (ui::ExecModal(d) != QDialog::Accepted)
        return false;
    line.Qty = d.Qty();
    line.Length = d.Length();
    line.Width = d.Width();
    line.Count = d.Count();
    // Only this kind shows and checks the value box; for the others the line keeps the value it
    // came with.
    if (line.Kind == ToFZ)
        line.Arzesh = d.CxArzeshKala->Value();
    return true;
}
