#include "warehouse/variants/USelectModel.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "warehouse/variants/UFactorColor.h"
#include "warehouse/variants/UVariantParts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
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
    CxQuantity->installEventFilter(this);
    form->addRow(QStringLiteral("کد طرح :"), EdMCode);
    form->addRow(QStringLiteral("نام طرح :"), EdMName);
    form->addRow(QStringLiteral("موجودي طرح : "), EdMojodi);
    form->addRow(QStringLiteral("تعداد قابل انتخاب :"), EdSelectable);
    form->addRow(QStringLiteral("تعداد يا مقدار :"), CxQuantity);
    root->addLayout(form);
    auto* buttons = new QHBoxLayout;
    BtnOk = ui::Named(new QPushButton(QStringLiteral("تاييد"), this), "BtnOk");
    BtnCancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), this), "BtnCancel");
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
    connect(CxQuantity, &QLineEdit::textEdited, this, [this] { Correct_Selected_Color = !hasColor_; });
    resize(380, 0);
}

void TFSelectModel::SetModel(const QString& code, const QString& name, Quantity stock, bool hasColor)
{
    EdMCode->setText(code);
    EdMName->setText(name);
    stock_ = stock;
    EdMojodi->setText(QuantityText(stock));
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

bool TFSelectModel::refuse(const QString& text)
{
    ShowMsg(text);
    CxQuantity->setFocus();
    return false;
}

void TFSelectModel::AssgingVlaueToColorForm(TFFactorColor& f)
{
    f.TmpFactorId = TmpFactorId;
    f.ModelRowID = TmpModelRowId;
    f.LAnbarName->setText(SelectedAnbarName);
    f.LKalaName->setText(SelectedKalaName);
    f.Selected_ACode = SelectedAnbarCode;
    f.Selected_KCode = SelectedKalaCode;
    f.LModelName->setText(EdMName->text());
    f.Selected_MCode = EdMCode->text();
    f.SetRequest(EnteredQty());
}

bool TFSelectModel::ChooseColors()
{
    const Quantity q = EnteredQty();
    if (q <= Quantity())
        return refuse(kMsgModelZeroForColors);
    if (q > stock_ && StockLimitsLine(SelectedAnbarCode, SelectedKalaCode))
        return refuse(ShortageText(kAboveStock, stock_));
    TFFactorColor f(this);
    f.setWindowTitle(kColorChoiceCaption + u' ' + EdMName->text());
    AssgingVlaueToColorForm(f);
    Correct_Selected_Color = false;
    if (ui::ExecModal(f) == QDialog::Accepted)
        TryDatabase(kWho, {}, [&] {
            Correct_Selected_Color =
                ModelColorTotal(TmpFactorId, TmpModelRowId, SelectedAnbarCode, SelectedKalaCode, EdMCode->text()) == q;
        });
    return Correct_Selected_Color;
}

void TFSelectModel::Confirm()
{
    const Quantity q = EnteredQty();
    const bool out = FDM1 && TakesGoodsOut(FDM1->S_F_K);
    if (q <= Quantity()) {
        refuse(kMsgModelZero);
        return;
    }
    if (q > stock_ && StockLimitsLine(SelectedAnbarCode, SelectedKalaCode)) {
        refuse(ShortageText(kAboveStock, stock_));
        return;
    }
    if (q > selectable_ && out) {
        refuse(kMsgMoreThanSelectable);
        return;
    }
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
        if (TmpModelRowId == 0) {
            WriteRow(kDelColorsWithoutModel, {{QStringLiteral("TmpHeader_id"), TmpFactorId},
                                              {QStringLiteral("A_Code"), SelectedAnbarCode},
                                              {QStringLiteral("K_Code"), SelectedKalaCode},
                                              {QStringLiteral("M_Code"), m}});
        } else {
            Quantity colours, stored;
            const bool read = TryDatabase(kWho, {}, [&] {
                const TRecord t = ModelRowTotals(TmpFactorId, TmpModelRowId, SelectedAnbarCode, SelectedKalaCode, m);
                colours = Quantity::FromValue(t.Value(u"Color_Qty"));
                stored = Quantity::FromValue(t.Value(u"Model_Qty"));
            });
            if (read && colours != stored) {
                ShowMsg(EnteredQty() == colours ? kMsgColorsChangedSaveThem : kMsgColorsChangedPutBack);
                return;
            }
        }
    }
    QDialog::reject();
}

bool TFSelectModel::eventFilter(QObject* o, QEvent* e)
{
    if (o == HeaderColor && e->type() == QEvent::MouseButtonRelease) {
        if (hasColor_)
            ChooseColors();
        return true;
    }
    if (o == CxQuantity && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (hasColor_ && !Correct_Selected_Color && !ChooseColors())
                return true;
            Confirm();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}
