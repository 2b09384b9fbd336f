/*
 * Supplies the line pickers with shared pieces: questions, quantity conversion, line sums,
 * dispatch checks and widget wiring. The sums go through a short-lived TSubRowStore, while the
 * dispatch checks ask the server through ServerRead and depend on FDM1->SelectKalaContext, which
 * has to describe the current document before they are called. The Refuse functions show their own
 * message and return true when the caller must stop. For the chosen lists, NewChosenBar creates
 * the labels that WireChosenBar then makes clickable, and WireChosenList binds the same two
 * commands to the grid.
 */
#include "warehouse/variants/UVariantParts.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"
#include "warehouse/variants/USubRowStore.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace variants {

// Any result other than mrYes counts as a no.
bool AskQuestion(const QString& text) { return AskMsg(text, mtConfirmation, {mbYes, mbNo}) == mrYes; }

// The text gives the buttons their meaning, and callers must act accordingly: Yes adds the new
// quantity to the earlier one, No replaces the earlier one, and Cancel goes back to correct the
// chosen date.
int AskBatchRepeat()
{
    return AskMsg(QStringLiteral("اين شماره توليد قبلاً براي کالاي شما انتخاب شده است\r"
                                 "اگر مايل به اضافه شدن مقدار جديــد به مقدار قبلي هستيد    کليد بله\r"
                                 "اگر مايل به جـايــــــگزيني مقدار جديد با مقدار قبلي هستيد   کليد خير\r"
                                 "و در صورتيکه خواهان اصلاح مجدد تاريخ انتخاب شده هستيد کليد انصراف\r"
                                 "را فشار دهــــــــــــــــيد"),
                  mtConfirmation, {mbYes, mbNo, mbCancel});
}

TRecord ServerRead(const QString& function, const TRecord& args)
{
    return FunctionValues(FDM1->MSConnection1, function, args);
}

// The raw number is carried over without passing through a floating-point value, so nothing is
// rounded; this relies on Currency and Quantity using the same scale. Unreadable text gives zero,
// so a caller cannot tell it from a typed 0.
Quantity BoxQuantity(const ui::CurrencyEdit* box)
{
    const std::optional<Currency> c = box->TryValue();
    return c ? Quantity::FromRaw(c->Raw()) : Quantity();
}

void SetBoxQuantity(ui::CurrencyEdit* box, Quantity q) { box->SetValue(Currency::FromRaw(q.Raw())); }

// Rounding comes first, so the fourth decimal is 0 when it is cut off. 2.3456 becomes "2.3460" and
// then "2.346"; cutting without rounding would show "2.345".
QString ThreeDecimals(Quantity q)
{
    const Quantity r = q.Rounded(3);
    const QString s = r.ToString();   // four decimals
    return s.left(s.size() - 1);
}

QString QuantityText(Quantity q) { return q.ToPlainString(); }

QString ShortageText(const QString& text, Quantity available)
{
    return text + QStringLiteral("\nموجودي : ") + QuantityText(available);
}

// The -1 sets no fixed number of decimals for goods that are not sold in fractions.
void SetQuantityDecimals(ui::CurrencyEdit* box, const QString& K_Code)
{
    box->SetDecimals(KalaTakesFractions(K_Code) ? 3 : -1);
}

namespace {

// Each call builds a store and reads all the sums, though the four functions below return one
// each. Code that needs several sums at once can call Totals() on one store instead. A database
// error is raised to the caller.
TSubRowTotals lineTotals(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code)
{
    return TSubRowStore({TSubRowOwner::TmpLine, tmpId, rowId, A_Code, K_Code}, kWho).Totals();
}

// Whether an issued dispatch note took the variant (dbo.Variant_Dispatched's kinds).
bool dispatched(const char* kind, const QString& A_Code, const QString& K_Code, const QString& code,
                const QString& code2 = {})
{
    // Only the colour check fills Code2; for the other kinds it goes empty. The letter in Kind
    // chooses the lookup, and the answer comes back in Used.
    return ServerRead(QStringLiteral("Variant_Dispatched;1"), {{QStringLiteral("Kind"), QString::fromLatin1(kind)},
                                                                {QStringLiteral("A_Code"), A_Code},
                                                                {QStringLiteral("K_Code"), K_Code},
                                                                {QStringLiteral("Code"), code},
                                                                {QStringLiteral("Code2"), code2}})
        .Value(u"Used")
        .toBool();
}

} // namespace

Quantity LineModelTotal(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code)
{
    return lineTotals(tmpId, rowId, A_Code, K_Code).models;
}

Quantity LineBatchTotal(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code)
{
    return lineTotals(tmpId, rowId, A_Code, K_Code).batches;
}

int LineSerialCount(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code)
{
    return lineTotals(tmpId, rowId, A_Code, K_Code).serials;
}

Quantity LineQty(int tmpId, qint64 rowId, const QString& A_Code, const QString& K_Code)
{
    return lineTotals(tmpId, rowId, A_Code, K_Code).line;
}

// Sale returns (SF_BFO) count here but not in SerialsCreatedFor, so the two lists must not be
// merged.
bool BatchesCreatedFor(SF_kind kind)
{
    return kind == SF_kind::SF_KH || kind == SF_kind::SF_BFO || kind == SF_kind::SF_PishFactor_KH;
}

bool SerialsCreatedFor(SF_kind kind) { return kind == SF_kind::SF_KH || kind == SF_kind::SF_PishFactor_KH; }

// Covers the same three kinds as BatchesCreatedFor, but only during a correction; a new document
// is not held back.
bool GuardsDispatchedReceipts(const TSelectKalaContext& c)
{
    return c.IsCorrection
        && (c.FactorKind == SF_kind::SF_KH || c.FactorKind == SF_kind::SF_BFO || c.FactorKind == SF_kind::SF_PishFactor_KH);
}

// The context is tested first, so an ordinary document costs no server call. A_Code is left empty
// here and in the colour and batch checks; only the serial check passes a warehouse.
bool RefuseDispatchedModel(const QString& K_Code, const QString& M_Code)
{
    if (!GuardsDispatchedReceipts(FDM1->SelectKalaContext))
        return false;
    const bool used = dispatched("M", {}, K_Code, M_Code);
    if (used)
        ShowMsg(kMsgModelDispatched);
    return used;
}

// A colour is looked up within its model: M_Code goes as Code and C_Code as Code2. Swapping them
// would ask about another pair.
bool RefuseDispatchedColor(const QString& K_Code, const QString& M_Code, const QString& C_Code)
{
    if (!GuardsDispatchedReceipts(FDM1->SelectKalaContext))
        return false;
    const bool used = dispatched("C", {}, K_Code, M_Code, C_Code);
    if (used)
        ShowMsg(kMsgColorDispatched);
    return used;
}

// "E" is also the letter under which the sub-row store keeps batches.
bool RefuseDispatchedBatch(const QString& K_Code, const QString& BatchNo)
{
    if (!GuardsDispatchedReceipts(FDM1->SelectKalaContext))
        return false;
    const bool used = dispatched("E", {}, K_Code, BatchNo);
    if (used)
        ShowMsg(kMsgBatchDispatched);
    return used;
}

// Does not use GuardsDispatchedReceipts, because the kinds need different lookups: "S" for a
// purchase or purchase proforma, "R" for a sale return. Each has its own message, and any other
// kind is let through.
bool RefuseDispatchedSerial(const QString& A_Code, const QString& K_Code, const QString& SerialNu)
{
    const TSelectKalaContext& c = FDM1->SelectKalaContext;
    if (!c.IsCorrection)
        return false;
    if (c.FactorKind == SF_kind::SF_KH || c.FactorKind == SF_kind::SF_PishFactor_KH) {
        const bool used = dispatched("S", A_Code, K_Code, SerialNu);
        if (used)
            ShowMsg(kMsgSerialDispatchedPurchase);
        return used;
    }
    if (c.FactorKind == SF_kind::SF_BFO) {
        const bool used = dispatched("R", A_Code, K_Code, SerialNu);
        if (used)
            ShowMsg(kMsgSerialDispatchedReturn);
        return used;
    }
    return false;
}

// True means that the screen was opened, not that the user accepted it.
bool OpenRegisteredInWorkArea(const QString& className, QWidget* owner)
{
    std::unique_ptr<QWidget> f(CreateRegisteredForm(className, owner));
    if (!f)
        return false;
    // A dialog stays owned by f and is deleted on return, once ExecModal has finished; it does not
    // wait for its parent to be destroyed.
    if (auto* d = qobject_cast<QDialog*>(f.get())) {
        ui::CentreInWorkArea(d);
        ui::ExecModal(*d);
    } else {
        // release() gives up ownership, so f no longer deletes the widget when this function
        // returns.
        ui::ExecScreenModal(f.release(), owner);
    }
    return true;
}

// Read-only alone would still let the box take the focus; NoFocus makes Tab and clicks pass it by.
QLineEdit* NewShownBox(QWidget* parent, const char* name)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Sets edit and remove, whatever they pointed to before. The returned layout has no parent, so the
// caller must add it to a layout of its own.
QHBoxLayout* NewChosenBar(QWidget* parent, const QString& editText, const QString& deleteText, QLabel*& edit,
                          QLabel*& remove)
{
    auto* bar = new QHBoxLayout;
    edit = ui::Named(new QLabel(editText, parent), "HeaderEdit");
    remove = ui::Named(new QLabel(deleteText, parent), "HeaderDelete");
    for (QLabel* l : {edit, remove}) {
        l->setFrameShape(QFrame::StyledPanel);
        l->setAlignment(Qt::AlignCenter);
        l->setCursor(Qt::PointingHandCursor);
        bar->addWidget(l);
    }
    return bar;
}

// Appends to the end of root, so call it after the dialog's other rows have been added.
QPushButton* AddConfirmRow(QWidget* dialog, QVBoxLayout* root, const QString& text)
{
    auto* row = new QHBoxLayout;
    auto* ok = ui::Named(new QPushButton(text, dialog), "BtnOk");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter pressed in
    // another field could then accept the dialog.
    ok->setAutoDefault(false);
    ui::SetButtonResult(*ok, QDialog::Accepted);
    row->addStretch();
    row->addWidget(ok);
    root->addLayout(row);
    return ok;
}

void WireChosenList(grid::GridView* list, QWidget* ok, const std::function<void()>& change,
                    const std::function<void()>& drop)
{
    ui::EnterMovesTo(list, ok);
    ui::OnKey(list, Qt::Key_F4, change);
    ui::OnKey(list, Qt::Key_F3, drop);
    // change is captured by value because the parameter is a reference that may be gone by the
    // time of a double click. The clicked index is not passed on, so the command has to find the
    // current row itself.
    QObject::connect(list, &QAbstractItemView::doubleClicked, list, [change] { change(); });
}

namespace {

// A click on a label runs its command.
class TClickFilter : public QObject {
public:
    TClickFilter(QObject* parent, std::function<void()> run) : QObject(parent), run_(std::move(run)) {}

protected:
    // QLabel has no clicked signal, hence the filter. It acts on the release and returns true, so
    // the label does not see that event; everything else passes through unchanged. Only the event
    // type is tested, so it makes no difference which mouse button was used.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonRelease)
            return QObject::eventFilter(o, e);
        run_();
        return true;
    }

private:
    std::function<void()> run_;
};

} // namespace

// Each filter is a child of its label and is deleted with it, so the caller keeps nothing. Qt runs
// the filter installed last first, and this one stops the release there; wiring a label a second
// time therefore leaves only the newer command active.
void WireChosenBar(QLabel* edit, QLabel* remove, const std::function<void()>& change, const std::function<void()>& drop)
{
    edit->installEventFilter(new TClickFilter(edit, change));
    remove->installEventFilter(new TClickFilter(remove, drop));
}

} // namespace variants
