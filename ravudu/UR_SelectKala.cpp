/*
 * Asks for the quantity, price, discount and description of one goods line and hands them back
 * once the line passes its checks. RunRSelectKala copies the line in with Fill, runs the dialog
 * and copies it out with ReadBack after an accepted close; the first showing runs FormShow, which
 * reads the units before a sum is worked out. Edits go through quantityChanged and recalc, which
 * do nothing while filling_ is set. Three Is_Correct flags track the choice of models, expiry
 * dates and serials, and AcceptLine needs them all true. Enter walks through the boxes and ends in
 * Finish, which opens the first choice still lacking or confirms.
 */
#include "ravudu/UR_SelectKala.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "invoices/USelectKala.h"
#include "platform/db/Query.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Modal.h"
#include "ravudu/URavuduDiscount.h"
#include "ravudu/UTouchPad.h"
#include "warehouse/documents/ULineSubRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kWhoRSelectKala = QStringLiteral("FR_SelectKala");

// An amount box; the money boxes keep the amount boxes' own limit of whole digits.
ui::CurrencyEdit* rskMoneyBox(QWidget* parent, const char* name, int decimals)
{
    auto* e = ui::Named(new ui::CurrencyEdit(parent), name);
    e->SetDecimals(decimals);
    // Without AlignAbsolute the right-to-left layout would mirror AlignRight to the left edge.
    e->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    e->setMinimumWidth(140);
    return e;
}

// Selecting the text lets the next key replace the old value; a widget that is no line edit just
// gets the focus.
void rskFocus(QWidget* w)
{
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}

// What a box holds as a quantity; nothing for text that is no number.
std::optional<Quantity> rskQuantity(const ui::CurrencyEdit* e)
{
    const std::optional<Currency> c = e->TryValue();
    if (!c)
        return std::nullopt;
    // The raw count is taken over unchanged, which relies on both types having the same scale.
    // Fill makes the same step the other way.
    return Quantity::FromRaw(c->Raw());
}

bool rskEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

} // namespace

// Returned by reference so that other code can assign the production function. While it is empty,
// AcceptLine refuses a quantity above a controlled stock without offering production.
TRSpotProductionFn& RSpotProductionPeer()
{
    static TRSpotProductionFn peer;
    return peer;
}

TFR_SelectKala::TFR_SelectKala(QWidget* owner) : QDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(kWhoRSelectKala);
    setWindowTitle(QStringLiteral("انتخاب کالا"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    Lb_KalaCode = ui::Named(new QLabel(this), "Lb_KalaCode");
    Lb_KalaName = ui::Named(new QLabel(this), "Lb_KalaName");
    // Beside their captions, whatever the script of the text.
    Lb_KalaCode->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    Lb_KalaName->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    grid->addWidget(new QLabel(QStringLiteral("کد کالا :"), this), 0, 0);
    grid->addWidget(Lb_KalaCode, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("نام کالا :"), this), 1, 0);
    grid->addWidget(Lb_KalaName, 1, 1, 1, 3);

    // Its decimals come with the goods on showing (three for decimal goods, else none).
    CxQuantity = rskMoneyBox(this, "CxQuantity", -1);
    // At most 10 characters as typed: no thousands separators in the quantity.
    CxQuantity->SetThousands(false);
    CxQuantity->setMaxLength(10);
    Lb_SelectedPack = ui::Named(new QLabel(this), "Lb_SelectedPack");
    Lb_Pack1 = ui::Named(new QLabel(this), "Lb_Pack1");
    Lb_Pack2 = ui::Named(new QLabel(this), "Lb_Pack2");
    // The unit in use in bold; the units to choose from look like links.
    QFont bold = Lb_SelectedPack->font();
    bold.setBold(true);
    Lb_SelectedPack->setFont(bold);
    for (QLabel* l : {Lb_Pack1, Lb_Pack2}) {
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("color: palette(link); text-decoration: underline;"));
        // A QLabel has no click signal, so eventFilter picks up the mouse release.
        l->installEventFilter(this);
    }
    auto* packs = new QHBoxLayout;
    packs->setSpacing(5);
    packs->addSpacing(16);
    packs->addWidget(Lb_Pack1);
    packs->addWidget(Lb_Pack2);
    packs->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("تعداد يا مقدار :"), this), 2, 0);
    grid->addWidget(CxQuantity, 2, 1);
    grid->addWidget(Lb_SelectedPack, 2, 2);
    grid->addLayout(packs, 2, 3);

    CxUnitPrice = rskMoneyBox(this, "CxUnitPrice", -1);
    Lb_MainUnit = ui::Named(new QLabel(this), "Lb_MainUnit");
    grid->addWidget(new QLabel(QStringLiteral("قيـــمت واحد :"), this), 3, 0);
    grid->addWidget(CxUnitPrice, 3, 1);
    grid->addWidget(Lb_MainUnit, 3, 2, 1, 2);

    // The discount box and its caption share this panel, so FormShow hides both at once, and its
    // visibility tells the Enter handling whether to stop at the discount.
    Panel6 = ui::Named(new QWidget(this), "Panel6");
    auto* disc = new QHBoxLayout(Panel6);
    disc->setContentsMargins(0, 0, 0, 0);
    CxTakhfif = rskMoneyBox(Panel6, "CxTakhfif", 0);
    auto* discCaption = new QLabel(QStringLiteral("تخفيف اين کالا :"), Panel6);
    disc->addWidget(discCaption);
    disc->addWidget(CxTakhfif);
    disc->addStretch(1);
    grid->addWidget(Panel6, 4, 0, 1, 4);

    cxSumPrice = rskMoneyBox(this, "cxSumPrice", 0);
    cxSumPrice->setReadOnly(true);
    cxSumPrice->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(new QLabel(QStringLiteral("جمع مبلغ:"), this), 5, 0);
    grid->addWidget(cxSumPrice, 5, 1);
    grid->setColumnStretch(3, 1);
    v->addLayout(grid);
    // The discount caption lines up with the other captions.
    discCaption->setMinimumWidth(grid->itemAtPosition(2, 0)->widget()->sizeHint().width());

    Panel9 = ui::Named(new QWidget(this), "Panel9");
    auto* d = new QHBoxLayout(Panel9);
    d->setContentsMargins(0, 0, 0, 0);
    auto* descCaption = new QVBoxLayout;
    descCaption->addWidget(new QLabel(QStringLiteral(" شرح کالا :"), Panel9));
    descCaption->addWidget(new QLabel(QStringLiteral("(F6)"), Panel9));
    descCaption->addStretch(1);
    d->addLayout(descCaption);
    KalaDesc = ui::Named(new QPlainTextEdit(Panel9), "KalaDesc");
    KalaDesc->setFixedHeight(54);
    KalaDesc->setTabChangesFocus(true);
    d->addWidget(KalaDesc, 1);
    v->addWidget(Panel9);

    PTouch = NewTouchKeyboard(this);
    v->addWidget(PTouch);

    auto* buttons = new QHBoxLayout;
    Btn_OK = ui::Named(new QPushButton(QStringLiteral("قبول"), this), "Btn_OK");
    Btn_Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), this), "Btn_Cancel");
    // Otherwise QDialog could press one of these buttons on an Enter that no box has taken.
    Btn_OK->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);
    v->addLayout(buttons);

    connect(Btn_OK, &QPushButton::clicked, this, &TFR_SelectKala::OkClick);
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFR_SelectKala::reject);
    connect(CxQuantity, &QLineEdit::textChanged, this, [this] { quantityChanged(); });
    connect(CxUnitPrice, &QLineEdit::textChanged, this, [this] { recalc(); });
    connect(CxTakhfif, &QLineEdit::textChanged, this, [this] { recalc(); });
    // An emptied discount shows 0.
    connect(CxTakhfif, &QLineEdit::editingFinished, this, [this] {
        if (CxTakhfif->text().trimmed().isEmpty())
            CxTakhfif->SetValue(Currency());
    });
    // The filter sees Enter in these boxes, "/" in the quantity and "-" in the discount before the
    // boxes do.
    for (QWidget* w : {static_cast<QWidget*>(CxQuantity), static_cast<QWidget*>(CxUnitPrice),
                       static_cast<QWidget*>(CxTakhfif)})
        w->installEventFilter(this);
}

TFR_SelectKala::~TFR_SelectKala() = default;

void TFR_SelectKala::Fill(const TRSelectKalaLine& l)
{
    // SetValue raises textChanged, which would recalculate from a half-filled line whose units are
    // not read yet.
    filling_ = true;
    S_ACode = l.S_ACode;
    S_AName = l.S_AName;
    S_KCode = l.S_KCode;
    S_KName = l.S_KName;
    S_KMojodi = Quantity::FromDouble(l.S_KMojodi);
    S_K_LPKharid = l.S_K_LPKharid;
    SKala_InBox = Quantity::FromDouble(l.SKala_InBox);
    SKala_Have_Serial = l.SKala_Have_Serial;
    SKala_Have_Exp = l.SKala_Have_Exp;
    SKala_Have_Model = l.SKala_Have_Model;
    TmpFactorId = l.TmpFactorId;
    RecordId = l.RecordId;
    DateOfFactor = l.DateOfFactor;
    GroupID = l.GroupID;
    TarafeFactorCode = l.TarafeFactorCode;
    MainFormKind = l.MainFormKind;
    CheckStockAndPrice = l.CheckStockAndPrice;
    PriceTypable = l.PriceTypable;
    MayGiveDiscount = l.MayGiveDiscount;
    CxQuantity->SetValue(Currency::FromRaw(Quantity::FromDouble(l.Quantity).Raw()));
    CxUnitPrice->SetValue(l.UnitPrice);
    CxTakhfif->SetValue(l.Takhfif);
    KalaDesc->setPlainText(l.KalaDesc);
    // A disabled price box is passed over by Enter, and AcceptLine then sends price refusals to
    // the quantity box.
    CxUnitPrice->setEnabled(PriceTypable);
    filling_ = false;
}

// Writes back just what the dialog can change. The goods and document keys stay as they are in l,
// so a caller starting from an empty line must set them itself, as AcceptLine does before
// production. Text that is no number becomes zero here, but AcceptLine has refused such text
// before either use.
void TFR_SelectKala::ReadBack(TRSelectKalaLine& l) const
{
    l.Quantity = QtyField().ToDouble();
    l.UnitPrice = CxUnitPrice->TryValue().value_or(Currency());
    l.Takhfif = CxTakhfif->TryValue().value_or(Currency());
    l.KalaDesc = KalaDesc->toPlainText().trimmed();
    l.SKala_Packing = int(SKala_Packing);
    l.SKala_InBox = SKala_InBox.ToDouble();
    l.S_KMojodi = S_KMojodi.ToDouble();
}

Quantity TFR_SelectKala::QtyField() const { return rskQuantity(CxQuantity).value_or(Quantity()); }

// Zero stands for an empty or unreadable box as well as for a failed conversion. That suits
// display and comparison; AcceptLine converts for itself to tell these cases apart.
Quantity TFR_SelectKala::MainQty() const
{
    return line_rules::TryMainUnitQty(SKala_Packing, QtyField(), SKala_InBox).value_or(Quantity());
}

// For the sum box: a sum that cannot be worked out shows as zero.
Currency TFR_SelectKala::LineSum() const
{
    return line_rules::TryLineSum(SKala_Packing, QtyField(), CxUnitPrice->TryValue().value_or(Currency()), SKala_InBox,
                                  CxTakhfif->TryValue().value_or(Currency()))
        .value_or(Currency());
}

void TFR_SelectKala::setVisible(bool visible)
{
    // The work is done before the window appears, so it opens with its final content. FormShow
    // comes before adjustSize because hiding the discount panel changes the size needed, and
    // centring needs that size.
    if (visible && !shown_) {
        shown_ = true;
        FormShow();
        adjustSize();
        ui::CentreOnMainWindow(*this);
    }
    QDialog::setVisible(visible);
}

void TFR_SelectKala::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    rskFocus(CxQuantity);
}

// Showing: the goods, its units, the variant choices' state, the discount panel.
void TFR_SelectKala::FormShow()
{
    // Held until the units, decimals and flags are in place; changing the decimals can alter the
    // quantity text and would otherwise count as an edit by the user.
    filling_ = true;
    Lb_KalaName->setText(S_KName);
    Lb_KalaCode->setText(S_KCode);
    SelectedKala_Price = CxUnitPrice->TryValue().value_or(Currency());
    bool rule = false;
    TryDatabase(kWhoRSelectKala, {}, [&] {
        // Has to come first: the decimals, the variant check and MainQty below depend on the point
        // flag, the unit in use and the box content read here.
        loadUnits();
        rule = ActiveRetailRule().InForce();
    });
    CxQuantity->SetDecimals(S_KPointFlag ? 3 : 0);
    // The discount is offered when the caller allows it, no retail discount rule is in force and
    // MainFormKind is not 1.
    Panel6->setVisible(MainFormKind != 1 && !rule && MayGiveDiscount);
    markVariants();
    // The starting point for quantityChanged: an edit that comes back to this quantity does not
    // count as a change from it.
    lastMainQty_ = MainQty();
    filling_ = false;
    // Placed after filling_ is cleared, since recalc returns at once while it is set.
    recalc();
}

void TFR_SelectKala::loadUnits()
{
    SKalaPakageList.clear();
    SKala_UCode1 = SKala_UCode2 = 0;
    mainUnit_.clear();
    packUnit_.clear();
    for (QLabel* l : {Lb_Pack1, Lb_Pack2, Lb_MainUnit, Lb_SelectedPack})
        l->clear();
    // Stays SP_None when the goods is not found, and ChoosePacking then refuses to switch units.
    SKala_Packing = TKalaPacking::SP_None;
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral("SELECT k.U_Code1, btrim(coalesce(u1.Name, '')) AS Name1, k.U_Code2, "
                            "btrim(coalesce(u2.Name, '')) AS Name2, coalesce(k.K_NuInBox, 0) AS InBox, "
                            "coalesce(k.Point_Flag, false) AS Point_Flag FROM dbo.KalaId k "
                            "LEFT JOIN dbo.Unit1 u1 ON u1.U_Code1 = k.U_Code1 "
                            "LEFT JOIN dbo.Unit2 u2 ON u2.U_Code2 = k.U_Code2 WHERE k.K_Code = :K"));
    q.ParamByName(u"K").SetAsString(S_KCode);
    q.Open();
    if (q.IsEmpty())
        return;
    S_KPointFlag = q.FieldByName(u"Point_Flag").AsBoolean();
    SKala_UCode1 = q.FieldByName(u"U_Code1").AsInteger();
    mainUnit_ = q.FieldByName(u"Name1").AsString();
    SKalaPakageList << mainUnit_;
    SKala_Packing = TKalaPacking::SP_Kala;
    Lb_Pack1->setText(mainUnit_);
    Lb_MainUnit->setText(QStringLiteral("هر ") + mainUnit_);
    Lb_SelectedPack->setText(mainUnit_);
    // The box content is taken as a whole number: 0.4 rounds to 0 and counts as no box at all.
    const Quantity inBox = Quantity::FromValue(q.FieldByName(u"InBox").Value()).Rounded(0);
    // The second unit is offered if the company option is on, the goods has a second unit code and
    // the content is not zero. Otherwise packUnit_ stays empty, which is what ChoosePacking tests.
    if (CompanyOptions().P_WithR2 && !q.FieldByName(u"U_Code2").IsNull() && !inBox.IsZero()) {
        SKala_UCode2 = q.FieldByName(u"U_Code2").AsInteger();
        SKala_InBox = inBox;
        packUnit_ = q.FieldByName(u"Name2").AsString();
        SKalaPakageList << packUnit_;
        Lb_Pack2->setText(QStringLiteral(" /") + packUnit_);
    }
}

// A kind the goods does not have counts as chosen. One it has is not, unless the line is
// a stored one whose rows of that kind already make the quantity shown.
void TFR_SelectKala::markVariants()
{
    // Built from the document and row ids with the goods keys, so the sub-rows looked up belong to
    // this very line.
    const line_subrows::TLine line{TmpFactorId, RecordId, S_ACode, S_AName, S_KCode, S_KName, {}};
    const Quantity q = MainQty();
    const auto made = [&](bool has, line_subrows::TKind kind) {
        if (!has)
            return true;
        bool equal = false;
        // RecordId 0 is a line not stored yet: no rows are read and the choice counts as still to
        // be made. For a stored line the total of its rows must equal the quantity in main units
        // exactly.
        if (RecordId != 0 && q > Quantity())
            TryDatabase(kWhoRSelectKala, {}, [&] { equal = line_subrows::Total(kind, line) == q; });
        return equal;
    };
    Is_Correct_Selected_Model = made(SKala_Have_Model, line_subrows::TKind::Models);
    Is_Correct_Selected_Exp = made(SKala_Have_Exp, line_subrows::TKind::Batches);
    Is_Correct_Selected_Serial = made(SKala_Have_Serial, line_subrows::TKind::Serials);
}

void TFR_SelectKala::recalc()
{
    if (filling_)
        return;
    cxSumPrice->SetValue(LineSum());
}

// Another quantity in main units: the variant rows chosen no longer make it.
void TFR_SelectKala::quantityChanged()
{
    if (filling_)
        return;
    // Compared in main units, not as typed. With 12 in a box, going from 1 pack to 2 means 24
    // instead of 12 and drops the choices made, while retyping 1 as 01 leaves them alone.
    const Quantity q = MainQty();
    if (q != lastMainQty_) {
        lastMainQty_ = q;
        // A kind the goods does not have goes back to true, so it cannot block the confirm.
        Is_Correct_Selected_Model = !SKala_Have_Model;
        Is_Correct_Selected_Exp = !SKala_Have_Exp;
        Is_Correct_Selected_Serial = !SKala_Have_Serial;
    }
    recalc();
}

// Changes what the typed number counts, not the number itself: 3 stays 3 but now means packs or
// main units.
void TFR_SelectKala::ChoosePacking(TKalaPacking packing)
{
    if (packing == SKala_Packing || SKala_Packing == TKalaPacking::SP_None)
        return;
    if (packing == TKalaPacking::SP_Pack && packUnit_.isEmpty())
        return;
    SKala_Packing = packing;
    Lb_SelectedPack->setText(packing == TKalaPacking::SP_Pack ? packUnit_ : mainUnit_);
    // The text has not changed, so no signal comes from the box; the variant flags and the sum
    // must be brought up to date from here.
    quantityChanged();
}

// For goods without a second unit ChoosePacking turns the request down, so the toggle has no
// effect.
void TFR_SelectKala::TogglePacking()
{
    ChoosePacking(SKala_Packing == TKalaPacking::SP_Pack ? TKalaPacking::SP_Kala : TKalaPacking::SP_Pack);
}

// The result is false in every case, so a check can end with "return refuse(...)". An empty text
// moves the focus without a message, and a null box leaves the focus where it is.
bool TFR_SelectKala::refuse(QWidget* box, const QString& text, bool select)
{
    if (!text.isEmpty())
        ShowMsg(text);
    if (box) {
        if (select)
            rskFocus(box);
        else
            box->setFocus();
    }
    return false;
}

// Asks the database, so callers compare the quantity with S_KMojodi first and get here only when
// it is above the stock.
bool TFR_SelectKala::stockControlled()
{
    bool controlled = false;
    TryDatabase(kWhoRSelectKala, {}, [&] {
        controlled =
            FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT dbo.IsStockControlled($1, $2)"), {S_ACode, S_KCode}).toBool();
    });
    return controlled;
}

// One variant choice (2 models, 1 expiry dates, 0 serials) for the quantity in main units.
bool TFR_SelectKala::pick(int kind)
{
    using line_subrows::TKind;
    const TKind k = kind == 2 ? TKind::Models : kind == 1 ? TKind::Batches : TKind::Serials;
    // A reference, so the lines below write straight into the flag of the chosen kind.
    bool& flag = kind == 2 ? Is_Correct_Selected_Model : kind == 1 ? Is_Correct_Selected_Exp : Is_Correct_Selected_Serial;
    // The sub-rows have to add up to the quantity, so a positive one is needed before they can be
    // chosen.
    if (QtyField() <= Quantity())
        return refuse(CxQuantity, kMsgLineQtyFirst, true);
    if (MainQty() > S_KMojodi && stockControlled())
        return refuse(CxQuantity, kMsgLineAboveStock, true);
    // The choice dialog takes the focus; the box that had it gets it back, so that the next Enter
    // carries on from there.
    QWidget* back = focusWidget();
    flag = false;
    const line_subrows::TLine line{TmpFactorId, RecordId, S_ACode, S_AName, S_KCode, S_KName, {}};
    flag = line_subrows::Pick(this, k, line, MainQty(), false, CxQuantity->Decimals(), kWhoRSelectKala);
    if (back)
        back->setFocus();
    return flag;
}

bool TFR_SelectKala::PickModels() { return pick(2); }
bool TFR_SelectKala::PickExp() { return pick(1); }
bool TFR_SelectKala::PickSerials() { return pick(0); }

// Handles one step per call and does not go on by itself. For goods with models and serials, the
// first Enter opens the models, the second the serials and the third confirms, provided both
// choices succeed.
void TFR_SelectKala::Finish()
{
    if (!Is_Correct_Selected_Model)
        PickModels();
    else if (!Is_Correct_Selected_Exp)
        PickExp();
    else if (Is_Correct_Selected_Serial)
        OkClick();
    else
        PickSerials();
}

// Also reached from the quantity box when the price box is disabled. isVisibleTo tells whether the
// panel was hidden on purpose, whatever the state of the window.
void TFR_SelectKala::unitPriceEnter()
{
    if (Panel6->isVisibleTo(this))
        rskFocus(CxTakhfif);
    else
        Finish();
}

bool TFR_SelectKala::AcceptLine()
{
    // 1. The quantity in main units.
    const std::optional<Quantity> typed = rskQuantity(CxQuantity);
    // Stays empty both for text that is no number and for a conversion that fails, so one refusal
    // covers the two.
    const std::optional<Quantity> main =
        typed ? line_rules::TryMainUnitQty(SKala_Packing, *typed, SKala_InBox) : std::nullopt;
    if (!main)
        return refuse(CxQuantity, kMsgRSKNumbers, true);
    const Quantity q = *main;
    // 2.
    if (q.IsZero())
        return refuse(CxQuantity, kMsgLineNoQty, true);
    if (q < Quantity())
        return refuse(CxQuantity, kMsgLineNegQty, true);
    // A disabled box cannot take the focus, so with a fixed price the refusals lead to the
    // quantity.
    QWidget* priceBox = CxUnitPrice->isEnabled() ? static_cast<QWidget*>(CxUnitPrice) : CxQuantity;
    const std::optional<Currency> price = CxUnitPrice->TryValue();
    const std::optional<Currency> discount = CxTakhfif->TryValue();
    if (!price)
        return refuse(priceBox, kMsgRSKNumbers, true);
    if (!discount)
        return refuse(CxTakhfif, kMsgRSKNumbers, true);
    // 3.
    if (*price < Currency())
        return refuse(priceBox, kMsgLineNegPrice, true);
    // 4.
    if (CheckStockAndPrice && CompanyOptions().RPBarcode_AlertOnPrice && *price < S_K_LPKharid)
        return refuse(priceBox, kMsgRSKBelowPurchase, true);
    // 5.
    if (price->IsZero())
        return refuse(priceBox, CxUnitPrice->isEnabled() ? kMsgLineNoPrice : kMsgRSKNotPriced, true);
    // 6.
    const std::optional<Currency> sum = line_rules::TryLineSum(SKala_Packing, *typed, *price, SKala_InBox, *discount);
    // The sum must exist and be at least one rial. A quantity of 2 at 5000 with a discount of
    // 10000 leaves 0 and is refused. The focus goes to the discount when it is visible and above
    // zero, since it is the likelier cause.
    if (!sum || *sum < Currency::FromRials(1))
        return refuse(Panel6->isVisibleTo(this) && *discount > Currency() ? static_cast<QWidget*>(CxTakhfif) : priceBox,
                      kMsgRSKNumbers, true);
    // 7. Above the stock where it is controlled: the production of the shortfall when
    // production is there, the goods has a formula and its variants are chosen.
    if (CheckStockAndPrice && q > S_KMojodi && stockControlled()) {
        const TRSpotProductionFn& produce = RSpotProductionPeer();
        bool formula = false;
        // The formula is looked up once production is available and the variant choices are
        // complete; failing either, formula stays false and the line is refused as above the
        // stock.
        if (produce && Is_Correct_Selected_Model && Is_Correct_Selected_Exp && Is_Correct_Selected_Serial)
            TryDatabase(kWhoRSelectKala, {}, [&] {
                formula = FDM1->MSConnection1
                              .ExecuteValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.KalaSector WHERE MasterCode = $1 "
                                                           "AND ChangeKind = 'TO')"),
                                            {S_KCode})
                              .toBool();
            });
        if (!formula)
            return refuse(CxQuantity, kMsgLineAboveStock, true);
        if (AskMsg(kMsgRSKProduce, mtConfirmation, {mbYes, mbNo}) == mrYes) {
            TRSelectKalaLine line;
            ReadBack(line);
            // ReadBack does not carry these keys, and line starts out empty, so they are added by
            // hand for the production function.
            line.S_ACode = S_ACode;
            line.S_AName = S_AName;
            line.S_KCode = S_KCode;
            line.S_KName = S_KName;
            line.TmpFactorId = TmpFactorId;
            line.RecordId = RecordId;
            line.DateOfFactor = DateOfFactor;
            produce(this, line, q.ToDouble());
            // The stock as the production function left it in line; the next confirm compares the
            // quantity with this value.
            S_KMojodi = Quantity::FromDouble(line.S_KMojodi);
        }
        // The goods as it is now.
        TryDatabase(kWhoRSelectKala, {}, [&] {
            const db::Result r = FDM1->MSConnection1.Execute(
                QStringLiteral("SELECT btrim(K_Name1), coalesce(Point_Flag, false) FROM dbo.KalaId WHERE K_Code = $1"),
                {S_KCode});
            if (r.rows.isEmpty())
                return;
            S_KName = r.rows.at(0).at(0).toString();
            Lb_KalaName->setText(S_KName);
            S_KPointFlag = r.rows.at(0).at(1).toBool();
            // New decimals can rewrite the quantity text, which must not count as an edit and drop
            // the variant choices.
            filling_ = true;
            CxQuantity->SetDecimals(S_KPointFlag ? 3 : 0);
            filling_ = false;
        });
        // The line is not accepted in this pass, whether production was agreed to or not: the user
        // confirms again and the checks start over with the current stock. No message is shown, as
        // the question has been answered.
        return refuse(CxQuantity, {}, true);
    }
    // 8.
    const struct {
        bool correct;
        const QString& text;
        int kind;
    } kinds[] = {{Is_Correct_Selected_Model, kMsgLineModelsWrong, 2},
                 {Is_Correct_Selected_Exp, kMsgLineBatchesWrong, 1},
                 {Is_Correct_Selected_Serial, kMsgLineSerialsWrong, 0}};
    // The first kind not yet chosen gives its message and opens its choice. The result is false
    // even if that choice succeeds, so the user has to confirm once more.
    for (const auto& k : kinds) {
        if (!k.correct) {
            ShowMsg(k.text);
            pick(k.kind);
            return false;
        }
    }
    return true;
}

void TFR_SelectKala::OkClick()
{
    if (AcceptLine())
        done(QDialog::Accepted);
}

// The close check: a new line's model and expiry rows go; a stored line whose rows of a
// kind no longer make its quantity stays open. Serials are not compared.
void TFR_SelectKala::reject()
{
    // The cancel button, Esc and the window's close button arrive here, since QDialog closes
    // through reject too.
    const line_subrows::TLine line{TmpFactorId, RecordId, S_ACode, S_AName, S_KCode, S_KName, {}};
    if (line_subrows::MayLeave(line, SKala_Have_Model, SKala_Have_Exp, false, MainQty(), kWhoRSelectKala, false,
                               line_subrows::TLeaveWording::Invoice))
        QDialog::reject();
    else
        rskFocus(CxQuantity);
}

void TFR_SelectKala::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_F6:
        // F6 is used up even when the description panel is hidden.
        if (Panel9->isVisibleTo(this))
            KalaDesc->setFocus();
        return;
    case Qt::Key_Escape: reject(); return;
    default: break;
    }
    QDialog::keyPressEvent(e);
}

bool TFR_SelectKala::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && (o == Lb_Pack1 || o == Lb_Pack2)) {
        // The first label is the main unit, the second the pack.
        ChoosePacking(o == Lb_Pack1 ? TKalaPacking::SP_Kala : TKalaPacking::SP_Pack);
        return true;
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    if (o == CxQuantity) {
        // Compared by text rather than key code, so the slash counts wherever it sits on the
        // keyboard. Returning true keeps it out of the number.
        if (k->text() == u"/") {
            TogglePacking();
            return true;
        }
        if (rskEnter(k)) {
            if (CxUnitPrice->isEnabled())
                rskFocus(CxUnitPrice);
            else
                unitPriceEnter();
            return true;
        }
    } else if (o == CxUnitPrice) {
        if (rskEnter(k)) {
            unitPriceEnter();
            return true;
        }
    } else if (o == CxTakhfif) {
        // Swallowed, so a minus sign cannot be typed into the discount.
        if (k->text() == u"-")
            return true;
        if (rskEnter(k)) {
            Finish();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

TRSelectKalaResult RunRSelectKala(QWidget* owner, TRSelectKalaLine& line)
{
    // The variant dialogs take the line as a sale's: goods going out of the warehouse.
    const SF_kind kind = FDM1->S_F_K;
    // Both settings live in the shared FDM1, so they are kept here and put back after the dialog,
    // whether it was accepted or cancelled; otherwise the caller's own document would go on as a
    // sale.
    const TSelectKalaContext context = FDM1->SelectKalaContext;
    FDM1->S_F_K = SF_kind::SF_FO;
    FDM1->SelectKalaContext = {SF_kind::SF_FO, true, -1, line.TmpFactorId};
    TFR_SelectKala d(owner);
    d.Fill(line);
    // ReadBack depends on this result, so a cancelled dialog leaves the caller's line as it was.
    const bool ok = ui::ExecModal(d) == QDialog::Accepted;
    if (ok)
        d.ReadBack(line);
    FDM1->S_F_K = kind;
    FDM1->SelectKalaContext = context;
    return ok ? TRSelectKalaResult::Ok : TRSelectKalaResult::Cancelled;
}

// Code that opens this dialog through the peer needs this call to have been made first.
void RegisterRSelectKala() { RSelectKalaPeer() = RunRSelectKala; }
