/*
 * Asks for the quantity of one model and accepts it after checks against zero, the stock, the
 * selectable amount and the colours. The caller sets the public ids and names and calls SetModel
 * before showing it. ChooseColors opens the colour dialog, then compares the stored colour rows
 * with the quantity and leaves the answer in Correct_Selected_Color, which Confirm and the Enter
 * key read. Typing a new quantity withdraws that answer for a model with colours. The other way
 * out, reject, first settles colour rows that are already stored.
 */
#include "warehouse/variants/USelectModel.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/EnterKey.h"
#include "platform/widgets/Modal.h"
#include "warehouse/variants/UFactorColor.h"
#include "warehouse/variants/UVariantParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace variants;

namespace {

const QString kAboveStock = QStringLiteral("مقدار مورد درخواست بيشتر از موجودي طرح کالا است");

} // namespace

TFSelectModel::TFSelectModel(QWidget* owner) : QDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FSelectModel"));
    setWindowTitle(QStringLiteral("مشخصات طرح کالاي انتخاب شده"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    HeaderColor = ui::Named(new QLabel(QStringLiteral("F10 = ورود رنگهاي مختلف اين طرح از کالا"), this), "HeaderColor");
    HeaderColor->setFrameShape(QFrame::StyledPanel);
    HeaderColor->setAlignment(Qt::AlignCenter);
    HeaderColor->setCursor(Qt::PointingHandCursor);
    HeaderColor->installEventFilter(this);
    root->addWidget(HeaderColor);
    auto* form = new QFormLayout;
    EdMCode = NewShownBox(this, "EdMCode");
    EdMCode->setLayoutDirection(Qt::LeftToRight);
    EdMName = NewShownBox(this, "EdMName");
    EdMojodi = NewShownBox(this, "EdMojodi");
    EdSelectable = NewShownBox(this, "EdSelectable");
    for (QLineEdit* e : {EdMojodi, EdSelectable})
        e->setLayoutDirection(Qt::LeftToRight);
    CxQuantity = ui::Named(new ui::CurrencyEdit(this), "CxQuantity");
    // Enter confirms, after the colours when they do not add up yet.
    ui::OnEnterKey(CxQuantity, [this] {
        // ChooseColors returns true only when the totals match, so a finished choice runs straight
        // on to Confirm, while an abandoned one leaves the dialog open.
        if (hasColor_ && !Correct_Selected_Color && !ChooseColors())
            return;
        Confirm();
    });
    form->addRow(QStringLiteral("کد طرح :"), EdMCode);
    form->addRow(QStringLiteral("نام طرح :"), EdMName);
    form->addRow(QStringLiteral("موجودي طرح : "), EdMojodi);
    form->addRow(QStringLiteral("تعداد قابل انتخاب :"), EdSelectable);
    form->addRow(QStringLiteral("تعداد يا مقدار :"), CxQuantity);
    root->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BtnOk = ui::Named(new QPushButton(QStringLiteral("تاييد"), this), "BtnOk");
    BtnCancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), this), "BtnCancel");
    // Push buttons in a QDialog are auto-default, so without this Enter in the quantity box could
    // press one of them besides running the handler above.
    for (QPushButton* b : {BtnOk, BtnCancel})
        b->setAutoDefault(false);
    ui::SetButtonResult(*BtnOk, QDialog::Accepted);
    ui::SetButtonResult(*BtnCancel, QDialog::Rejected);
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    root->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &TFSelectModel::Confirm);
    connect(BtnCancel, &QPushButton::clicked, this, &TFSelectModel::reject);
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [this] {
        if (hasColor_)
            ChooseColors();
    });
    // textEdited fires for typing but not for setText. With colours chosen for 5 and the box
    // changed to 6 the flag drops to false; a model without colours gets true.
    connect(CxQuantity, &QLineEdit::textEdited, this, [this] { Correct_Selected_Color = !hasColor_; });
    resize(380, 0);
}

void TFSelectModel::SetModel(const QString& code, const QString& name, Quantity stock, bool hasColor)
{
    EdMCode->setText(code);
    EdMName->setText(name);
    stock_ = stock;
    EdMojodi->setText(QuantityText(stock));
    // Kept apart from the label's enabled state because F10, Enter, Confirm and reject all depend
    // on it.
    hasColor_ = hasColor;
    HeaderColor->setEnabled(hasColor);
}

void TFSelectModel::SetSelectable(Quantity q)
{
    selectable_ = q;
    EdSelectable->setText(ThreeDecimals(q));
}

Quantity TFSelectModel::EnteredQty() const { return BoxQuantity(CxQuantity); }

void TFSelectModel::SetEnteredQty(Quantity q) { SetBoxQuantity(CxQuantity, q); }

void TFSelectModel::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    CxQuantity->setFocus();
    CxQuantity->selectAll();
}

// The result is false in every case, so a bool check can show its message and fail in one
// statement; Confirm ignores it.
bool TFSelectModel::refuse(const QString& text)
{
    ShowMsg(text);
    CxQuantity->setFocus();
    return false;
}

// Virtual so that a derived dialog can supply its own colour dialog; ChooseColors owns the result
// and destroys it on return.
std::unique_ptr<TFFactorColor> TFSelectModel::NewColourDialog() { return std::make_unique<TFFactorColor>(this); }

void TFSelectModel::AssgingVlaueToColorForm(TFFactorColor& f)
{
    f.TmpFactorId = TmpFactorId;
    f.ModelRowID = TmpModelRowId;
    f.LineRowID = LineRowID;
    f.Owner = Owner;
    f.Wording = Wording;
    f.LAnbarName->setText(SelectedAnbarName);
    f.LKalaName->setText(SelectedKalaName);
    f.Selected_ACode = SelectedAnbarCode;
    f.Selected_KCode = SelectedKalaCode;
    f.LModelName->setText(EdMName->text());
    // SetModel keeps no separate copy of the code, so the text of EdMCode is what the colour rows
    // are looked up by.
    f.Selected_MCode = EdMCode->text();
    f.SetRequest(EnteredQty());
}

bool TFSelectModel::ChooseColors()
{
    const Quantity q = EnteredQty();
    if (q <= Quantity())
        return refuse(kMsgModelZeroForColors);
    // StockLimitsLine is asked only above the stock: with 10 in stock, 10 passes at once and 12 is
    // refused if the line is controlled.
    if (StockLimited && q > stock_ && StockLimitsLine(SelectedAnbarCode, SelectedKalaCode))
        return refuse(ShortageText(kAboveStock, stock_));
    const std::unique_ptr<TFFactorColor> f = NewColourDialog();
    f->setWindowTitle(kColorChoiceCaption + u' ' + EdMName->text());
    AssgingVlaueToColorForm(*f);
    // Cleared before the dialog opens, so a cancelled choice or a failed read leaves the colours
    // unconfirmed even if they matched before.
    Correct_Selected_Color = false;
    // The total comes from the stored rows, not from the dialog, and must equal q: colours of 3
    // and 4 satisfy a quantity of 7 but not 8.
    if (ui::ExecModal(*f) == QDialog::Accepted)
        TryDatabase(kWho, {}, [&] { Correct_Selected_Color = subRows().ColourTotal(TmpModelRowId, EdMCode->text()) == q; });
    return Correct_Selected_Color;
}

void TFSelectModel::Confirm()
{
    const Quantity q = EnteredQty();
    const bool held = AlwaysSelectable || (FDM1 && TakesGoodsOut(FDM1->S_F_K));
    if (q <= Quantity()) {
        refuse(kMsgModelZero);
        return;
    }
    if (StockLimited && q > stock_ && StockLimitsLine(SelectedAnbarCode, SelectedKalaCode)) {
        refuse(ShortageText(kAboveStock, stock_));
        return;
    }
    // Rounding to three decimals forgives a tiny excess: 2.0004 becomes 2.000 and passes a
    // selectable 2.
    if (held && q.Rounded(3) > selectable_) {
        refuse(kMsgMoreThanSelectable);
        return;
    }
    // Unlike the Enter key, this path does not go on to accept once the colours are chosen; the
    // user has to confirm again.
    if (hasColor_ && !Correct_Selected_Color) {
        refuse(kMsgColorsWrong);
        ChooseColors();
        return;
    }
    accept();
}

void TFSelectModel::reject()
{
    if (hasColor_) {
        const QString m = EdMCode->text();
        const TSubRowStore rows = subRows();
        if (TmpModelRowId == 0) {
            // A new model's colours go with it.
            rows.DeleteColoursWithoutModel(m);
        } else {
            // A failed read does not hold the user here, the dialog just closes. With 10 stored
            // and colours now 12, an entered 12 brings the advice to save and an entered 10 the
            // advice to put the colours back.
            Quantity colours, stored;
            const bool read = TryDatabase(kWho, {}, [&] {
                colours = rows.ColourTotal(TmpModelRowId, m);
                stored = rows.ModelRowQty(TmpModelRowId, m);
            });
            if (read && colours != stored) {
                ShowMsg(EnteredQty() == colours ? kMsgColorsChangedSaveThem : kMsgColorsChangedPutBack);
                return;
            }
        }
    }
    QDialog::reject();
}

// Built anew at each call, so it carries the line's fields as they stand then, even when they were
// set long after construction.
TSubRowStore TFSelectModel::subRows() const
{
    return {{Owner, TmpFactorId, LineRowID, SelectedAnbarCode, SelectedKalaCode}, kWho, Wording};
}

bool TFSelectModel::eventFilter(QObject* o, QEvent* e)
{
    // A QLabel has no clicked signal, so a mouse release on it counts as the click. Returning true
    // ends the event here, also for a model without colours.
    if (o == HeaderColor && e->type() == QEvent::MouseButtonRelease) {
        if (hasColor_)
            ChooseColors();
        return true;
    }
    return QDialog::eventFilter(o, e);
}
