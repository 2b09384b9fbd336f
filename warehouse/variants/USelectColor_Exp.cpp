/*
 * Asks for one quantity on one of two pages, colour or expiry batch, and accepts it only when that
 * page's check passes. The page in front steers everything: which box EnteredQty and SetEnteredQty
 * use, which box gets the focus and which check Confirm runs, so the opener picks the page before
 * the rest. The stock setters keep the number for the check and show it as text. A refused
 * quantity leaves the dialog open with the focus back in its box.
 */
#include "warehouse/variants/USelectColor_Exp.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"
#include "warehouse/variants/UVariantParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kColorCaption = QStringLiteral("مشخصات رنگ کالاي انتخاب شده");
const QString kDateCaption = QStringLiteral("مشخصات تاريخ انقضا هاي انتخاب شده");
const QString kColorZero = QStringLiteral("لطفا\" تعداد يا مقدار رنگ مورد نظر را وارد نماييد\r"
                                          "اين مقدار نمي تواند کوچکتر يا مساوي با صفر باشد");
const QString kColorAboveStock = QStringLiteral("مقدار مورد درخواست بيشتر از موجودي رنگ کالا است");
const QString kDateZero = QStringLiteral("لطفا\" تعداد يا مقدار مورد نظر را وارد نماييد\r"
                                         "اين مقدار نمي تواند کوچکتر يا مساوي با صفر باشد");
const QString kDateAboveStock = QStringLiteral("مقدار مورد درخواست بيشتر از موجودي کالا است");

QWidget* buttonRow(QWidget* parent, TFSelectColor_Exp* d, const char* okName, const char* cancelName)
{
    auto* row = new QWidget(parent);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    auto* ok = ui::Named(new QPushButton(QStringLiteral("تاييد"), row), okName);
    auto* cancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), row), cancelName);
    // Qt makes push buttons in a dialog auto-default, so Enter in an edit could press one; with
    // that off, Enter follows the key handlers set in the constructor.
    for (QPushButton* b : {ok, cancel})
        b->setAutoDefault(false);
    ui::SetButtonResult(*ok, QDialog::Accepted);
    ui::SetButtonResult(*cancel, QDialog::Rejected);
    // OK goes to Confirm rather than accept, so the checks stand between the click and closing;
    // the slot is virtual, so an override is reached too.
    QObject::connect(ok, &QPushButton::clicked, d, &TFSelectColor_Exp::Confirm);
    QObject::connect(cancel, &QPushButton::clicked, d, &QDialog::reject);
    l->addStretch();
    l->addWidget(ok);
    l->addWidget(cancel);
    return row;
}

} // namespace

TFSelectColor_Exp::TFSelectColor_Exp(QWidget* owner) : QDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FSelectColor_Exp"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    PageControl = ui::Named(new QStackedWidget(this), "PageControl");
    root->addWidget(PageControl);

    // Made without a parent; the stacked widget takes ownership when the page is added below.
    TAB_COLOR = ui::Named(new QWidget, "TAB_COLOR");
    auto* cl = new QVBoxLayout(TAB_COLOR);
    auto* cf = new QFormLayout;
    EdCCode = variants::NewShownBox(TAB_COLOR, "EdCCode");
    EdCName = variants::NewShownBox(TAB_COLOR, "EdCName");
    EdCMojodi = variants::NewShownBox(TAB_COLOR, "EdCMojodi");
    EdCSelectable = variants::NewShownBox(TAB_COLOR, "EdCSelectable");
    CxCQuantity = ui::Named(new ui::CurrencyEdit(TAB_COLOR), "CxCQuantity");
    cf->addRow(QStringLiteral("کد رنگ :"), EdCCode);
    cf->addRow(QStringLiteral("نام رنگ :"), EdCName);
    cf->addRow(QStringLiteral("موجودي رنگ : "), EdCMojodi);
    cf->addRow(QStringLiteral("تعداد قابل انتخاب :"), EdCSelectable);
    cf->addRow(QStringLiteral("تعداد يا مقدار :"), CxCQuantity);
    cl->addLayout(cf);
    cl->addWidget(buttonRow(TAB_COLOR, this, "BtnCOk", "BtnCCancel"));

    TAB_DATE = ui::Named(new QWidget, "TAB_DATE");
    auto* dl = new QVBoxLayout(TAB_DATE);
    auto* df = new QFormLayout;
    EdKCode = variants::NewShownBox(TAB_DATE, "EdKCode");
    EdACode = variants::NewShownBox(TAB_DATE, "EdACode");
    EdEMojodi = variants::NewShownBox(TAB_DATE, "EdEMojodi");
    EdManuDate = variants::NewShownBox(TAB_DATE, "EdManuDate");
    EdManuShDate = variants::NewShownBox(TAB_DATE, "EdManuShDate");
    EdExpDate = variants::NewShownBox(TAB_DATE, "EdExpDate");
    EdExpShDate = variants::NewShownBox(TAB_DATE, "EdExpShDate");
    EdBatchNo = variants::NewShownBox(TAB_DATE, "EdBatchNo");
    for (QLineEdit* e : {EdKCode, EdACode, EdManuDate, EdManuShDate, EdExpDate, EdExpShDate, EdBatchNo})
        e->setLayoutDirection(Qt::LeftToRight);
    CxEQuantity = ui::Named(new ui::CurrencyEdit(TAB_DATE), "CxEQuantity");
    EdNote = ui::Named(new QLineEdit(TAB_DATE), "EdNote");
    df->addRow(QStringLiteral("کد کالا :"), EdKCode);
    df->addRow(QStringLiteral("کد انبار :"), EdACode);
    df->addRow(QStringLiteral("شماره بچ توليد:"), EdBatchNo);
    df->addRow(QStringLiteral("تاريخ توليـد:"), EdManuDate);
    df->addRow(QStringLiteral("تاريخ توليد شمسي :"), EdManuShDate);
    df->addRow(QStringLiteral("تاريخ انقضا:"), EdExpDate);
    df->addRow(QStringLiteral("تاريخ انقضا شمسي:"), EdExpShDate);
    df->addRow(QStringLiteral("موجودي:"), EdEMojodi);
    df->addRow(QStringLiteral("تعداد يا مقدار انتخابي:"), CxEQuantity);
    df->addRow(QStringLiteral("توضيــــح کالا :"), EdNote);
    dl->addLayout(df);
    dl->addWidget(buttonRow(TAB_DATE, this, "BtnEOk", "BtnECancel"));

    PageControl->addWidget(TAB_COLOR);
    PageControl->addWidget(TAB_DATE);
    // Enter in a page's quantity confirms (the batch's goes to its note first).
    ui::OnEnterKey(CxCQuantity, [this] { Confirm(); });
    ui::EnterMovesTo(CxEQuantity, EdNote);
    ui::OnEnterKey(EdNote, [this] { Confirm(); });
    // The expiry page is the default; an opener for a colour has to call ShowColorPage.
    ShowDatePage();
    // The height of 0 is only a lower start: the layout's minimum height takes over.
    resize(360, 0);
}

// Switching the page also replaces the window title, so an opener with its own caption sets it
// after this call.
void TFSelectColor_Exp::ShowColorPage()
{
    PageControl->setCurrentWidget(TAB_COLOR);
    setWindowTitle(kColorCaption);
}

void TFSelectColor_Exp::ShowDatePage()
{
    PageControl->setCurrentWidget(TAB_DATE);
    setWindowTitle(kDateCaption);
}

bool TFSelectColor_Exp::OnColorPage() const { return PageControl->currentWidget() == TAB_COLOR; }

// checkColor compares with the stored number, not the box's text, so filling EdCMojodi directly
// would not move the limit.
void TFSelectColor_Exp::SetColorStock(Quantity stock)
{
    colorStock_ = stock;
    EdCMojodi->setText(variants::QuantityText(stock));
}

void TFSelectColor_Exp::SetSelectable(Quantity selectable)
{
    selectable_ = selectable;
    EdCSelectable->setText(variants::ThreeDecimals(selectable));
}

void TFSelectColor_Exp::SetBatchStock(Quantity stock)
{
    batchStock_ = stock;
    EdEMojodi->setText(variants::QuantityText(stock));
}

// Call it while the page that was confirmed is still in front; after a switch it reads the other
// page's box.
Quantity TFSelectColor_Exp::EnteredQty() const
{
    return variants::BoxQuantity(OnColorPage() ? CxCQuantity : CxEQuantity);
}

void TFSelectColor_Exp::SetEnteredQty(Quantity q) { variants::SetBoxQuantity(OnColorPage() ? CxCQuantity : CxEQuantity, q); }

QString TFSelectColor_Exp::Note() const { return EdNote->text().trimmed(); }

// Sets both boxes, so it can be called before or after the page is chosen.
void TFSelectColor_Exp::SetDecimals(int decimals)
{
    CxCQuantity->SetDecimals(decimals);
    CxEQuantity->SetDecimals(decimals);
}

// Selecting the whole text lets the first key typed replace a quantity set beforehand with
// SetEnteredQty.
void TFSelectColor_Exp::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    ui::CurrencyEdit* box = OnColorPage() ? CxCQuantity : CxEQuantity;
    box->setFocus();
    box->selectAll();
}

// Three tests in order: above zero, within the colour's stock, within what may still be chosen.
// With stock 5 and selectable 3 on a line both limits apply to, 6 gets the shortage text, 4 the
// selectable text, and 3 passes.
bool TFSelectColor_Exp::checkColor()
{
    const Quantity q = variants::BoxQuantity(CxCQuantity);
    // Returns false so that each test can show its message, put the focus back and leave in one
    // statement.
    auto refuse = [this](const QString& text) {
        ShowMsg(text);
        CxCQuantity->setFocus();
        return false;
    };
    if (q <= Quantity())
        return refuse(kColorZero);
    const Quantity rounded = q.Rounded(3);
    // StockLimitsLine is asked only once the quantity exceeds the stock; where it says no, the
    // excess is allowed here and the selectable test still follows.
    if (rounded > colorStock_ && StockLimitsLine(SelectedA_Code, SelectedK_Code))
        return refuse(variants::ShortageText(kColorAboveStock, colorStock_));
    // Applies only to document kinds that take goods out; for other kinds, or without FDM1, the
    // quantity may exceed the selectable amount.
    if (rounded > selectable_ && FDM1 && TakesGoodsOut(FDM1->S_F_K))
        return refuse(variants::kMsgMoreThanSelectable);
    return true;
}

// The batch page has no selectable limit, only zero and the batch's stock.
bool TFSelectColor_Exp::checkDate()
{
    const Quantity q = variants::BoxQuantity(CxEQuantity);
    auto refuse = [this](const QString& text) {
        ShowMsg(text);
        CxEQuantity->setFocus();
        return false;
    };
    if (q <= Quantity())
        return refuse(kDateZero);
    // The codes come from the shown boxes, not from SelectedA_Code and SelectedK_Code, so the
    // opener must fill EdACode and EdKCode for the stock control to find the line. With a batch
    // stock of 10, 10 passes and 11 is refused if the stock limits the line.
    if (q > batchStock_ && StockLimitsLine(EdACode->text(), EdKCode->text()))
        return refuse(variants::ShortageText(kDateAboveStock, batchStock_));
    return true;
}

// Reached from the OK buttons and from Enter in the colour quantity or the note, so each of these
// ways runs the same checks.
void TFSelectColor_Exp::Confirm()
{
    if (OnColorPage() ? checkColor() : checkDate())
        accept();
}
