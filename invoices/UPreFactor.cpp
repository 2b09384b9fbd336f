/*
 * Collects the terms of a pre-invoice in a modal-style edit dialog and hands them back as a
 * record, or as nothing when the edit is not accepted. AskPreFactorTerms fills a record with the
 * customer's details and starting terms, and the dialog edits that same record through the fields
 * bound in its constructor. Validate checks the expiry date, and Store adds a readable payment
 * sentence to the bound values. The choice between cash (0) and credit (1) is shared state: it
 * enables the days box, steers the Enter key and selects the sentence.
 */
#include "invoices/UPreFactor.h"

#include "core/USolarDate.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

const QString kMsgPreFactorBadDate = QStringLiteral("لطفاً يک تاريخ صحيح وارد نماييد");

QLineEdit* termBox(QWidget* parent, const char* name, int length)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    e->setMaxLength(length);
    return e;
}

} // namespace

TFPreFactor::TFPreFactor(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FPreFactor"));
    setWindowTitle(QStringLiteral("ورود اطلاعات پيش فاکتور"));
    cxTextEdit1 = termBox(this, "cxTextEdit1", 59);
    cxTextEdit4 = termBox(this, "cxTextEdit4", 14);
    cxTextEdit4->setLayoutDirection(Qt::LeftToRight);
    cxTextEdit2 = termBox(this, "cxTextEdit2", 100);
    cxTextEdit3 = termBox(this, "cxTextEdit3", 99);
    RzRadioGroup1 = ui::Named(new ui::RadioGroup(QStringLiteral("  :نحوه پرداخت وجه فاکتور "),
                                                 {QStringLiteral("بصورت نقدي"), QStringLiteral("بصورت مدتي تا")}, this,
                                                 Qt::Horizontal),
                              "RzRadioGroup1");
    // The values equal the button positions, so the stored Credit and the tests for index 1
    // elsewhere agree. Reordering the buttons would break the days box, the Enter path and
    // KindOfBalanceText together.
    RzRadioGroup1->SetValues({0, 1});
    cxSpinEdit1 = ui::Named(new QSpinBox(this), "cxSpinEdit1");
    cxSpinEdit1->setRange(1, 300);
    cxSpinEdit1->setSuffix(QStringLiteral(" روز"));
    PreFactor_Date = ui::Named(new ui::SolarDateEdit(this, ui::SolarDateEdit::Entry::MonthAndDay), "PreFactor_Date");
    cxDesc = ui::Named(new QPlainTextEdit(this), "cxDesc");
    // Tab leaves the box instead of putting a tab character in the text.
    cxDesc->setTabChangesFocus(true);
    cxDesc->setMinimumHeight(70);
    cxDesc->setMaximumHeight(110);

    Row(QStringLiteral("عنوان مشتري :"), QStringLiteral("Customer_Title"), cxTextEdit1, TFieldKind::Text);
    Row(QStringLiteral("تلفن:"), QStringLiteral("Customer_Tel"), cxTextEdit4, TFieldKind::Text);
    Row(QStringLiteral("آدرس مشتري :"), QStringLiteral("Customer_Addr"), cxTextEdit2, TFieldKind::Text);
    Row(QStringLiteral("شرايط ضمانت کــــــالا :"), QStringLiteral("GarantySharayet"), cxTextEdit3, TFieldKind::Text);
    // The days beside the credit choice.
    auto* pay = new QWidget(this);
    auto* payRow = new QHBoxLayout(pay);
    payRow->setContentsMargins(0, 0, 0, 0);
    payRow->addWidget(RzRadioGroup1);
    payRow->addWidget(cxSpinEdit1, 0, Qt::AlignBottom);
    payRow->addStretch(1);
    AddRow({}, pay, true);
    // The choice and the days share one composite row, so each is bound to its own record field
    // here.
    Fields.Add(QStringLiteral("Credit"), RzRadioGroup1, TFieldKind::Choice);
    Fields.Add(QStringLiteral("Days"), cxSpinEdit1, TFieldKind::Integer);
    Row(QStringLiteral("تاريخ اعتبار فاکــــــــتور :"), QStringLiteral("Exp_PreFactor_Date"), PreFactor_Date,
        TFieldKind::SolarDate);
    Row(QStringLiteral("توضيحات فاکـــــــــــتور :"), QStringLiteral("DescRiption"), cxDesc, TFieldKind::Text);
    connect(RzRadioGroup1, &ui::RadioGroup::Changed, this, [this](int i) { cxSpinEdit1->setEnabled(i == 1); });
    cxSpinEdit1->setEnabled(false);

    // Enter's way through the boxes; the description is reached by the mouse or Tab.
    setTabOrder(cxTextEdit1, cxTextEdit4);
    // Each call links on from the box placed by the one before, so the chain must stay in this
    // order.
    setTabOrder(cxTextEdit4, cxTextEdit2);
    setTabOrder(cxTextEdit2, cxTextEdit3);
    setTabOrder(cxTextEdit3, cxSpinEdit1);
    setTabOrder(cxSpinEdit1, PreFactor_Date);
    setTabOrder(PreFactor_Date, B_Ok);
    for (QWidget* w : {static_cast<QWidget*>(cxTextEdit2), static_cast<QWidget*>(cxTextEdit3),
                       static_cast<QWidget*>(PreFactor_Date), static_cast<QWidget*>(RzRadioGroup1->Button(0)),
                       static_cast<QWidget*>(RzRadioGroup1->Button(1))})
        w->installEventFilter(this);
    AskOnLeave(cxTextEdit1);
    SetFirstBox(cxTextEdit2);
    setMinimumWidth(520);
}

// Moves the focus on Enter for the widgets watched by the constructor. Returning true consumes the
// key, so it does not also reach the focused widget; false lets that widget handle it as usual.
bool TFPreFactor::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return TEditDialog::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    // The numeric pad's Enter carries KeypadModifier, so that one is masked out; Enter with Shift,
    // Ctrl or Alt does not count.
    const bool enter = (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier);
    if (o == cxTextEdit2 && k->key() == Qt::Key_Up) {
        cxTextEdit1->setFocus();
        return true;
    }
    if (!enter)
        return false;
    if (o == cxTextEdit3) {
        // A negative index, meaning no choice, becomes 0, so the focus still lands on the first
        // button.
        RzRadioGroup1->Button(qMax(0, RzRadioGroup1->ItemIndex()))->setFocus();
        return true;
    }
    for (int i = 0; i < RzRadioGroup1->Count(); ++i)
        if (o == RzRadioGroup1->Button(i)) {
            // The choice is made before the focus moves, because Qt gives no focus to a disabled
            // box and the days box is enabled only for choice 1.
            RzRadioGroup1->SetItemIndex(i);
            if (i == 1)
                cxSpinEdit1->setFocus();
            else
                PreFactor_Date->setFocus();
            return true;
        }
    if (o == PreFactor_Date) {
        B_Ok->setFocus();
        return true;
    }
    return false;
}

// An empty expiry date is accepted; only one that is filled in and invalid is refused.
bool TFPreFactor::Validate()
{
    if (!PreFactor_Date->IsEmpty() && !PreFactor_Date->IsValid())
        return Refuse(PreFactor_Date, kMsgPreFactorBadDate);
    return true;
}

// The sentence is built from the widgets after the base has stored the bound fields, so it matches
// the choice on screen.
void TFPreFactor::Store(TRecord& r) const
{
    TEditDialog::Store(r);
    r.Set(QStringLiteral("KindOfBalance"), KindOfBalanceText(RzRadioGroup1->ItemIndex() == 1, cxSpinEdit1->value()));
}

// The days count only for credit: (true, 30) puts 30 in the sentence, while (false, 30) gives the
// plain cash text.
QString KindOfBalanceText(bool credit, int days)
{
    return credit ? QStringLiteral("بصورت مدتي تا ") + QString::number(days) + QStringLiteral("  روز")
                  : QStringLiteral("بصورت نقدي");
}

// The caller's values are only the starting text; the returned record holds what the user left in
// the boxes.
std::optional<TRecord> AskPreFactorTerms(QWidget* owner, const QString& caption, const QString& title,
                                         const QString& tel, const QString& addr)
{
    TFPreFactor dlg(owner);
    dlg.setWindowTitle(caption);
    TRecord r;
    r.Set(QStringLiteral("Customer_Title"), title);
    r.Set(QStringLiteral("Customer_Tel"), tel);
    r.Set(QStringLiteral("Customer_Addr"), addr);
    r.Set(QStringLiteral("Credit"), 0);
    r.Set(QStringLiteral("Days"), 1);
    // The expiry starts three days ahead at midnight: opened on the 10th, it offers the 13th.
    r.Set(QStringLiteral("Exp_PreFactor_Date"), QDateTime(sys::Clock::Today().addDays(3), QTime(0, 0)));
    if (!dlg.Edit(r))
        return std::nullopt;
    return r;
}
