/*
 * Runs the dialog in which one invoice line is entered or changed: goods, warehouse, quantity,
 * price, discount and the model, batch and serial rows behind it. EditInvoiceLine copies a line in
 * with Open, shows the dialog, which runs FormShow for masks and lookups, and returns Line() once
 * it is accepted. Edits arrive as text changes and filtered events and meet in recalc; OkClick
 * closes only if AcceptLine passes. Code that fills several boxes sets filling_ so that the change
 * handlers stay quiet, and figures that masking may hide are kept in separate fields.
 */
#include "invoices/USelectKala.h"
#include "invoices/UHavaleErsalKala.h"

#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "goods/prices/UEditPrice.h"
#include "goods/prices/UPriceTiers.h"
#include "invoices/UInvoiceKind.h"
#include "platform/db/Query.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Lines.h"
#include "platform/widgets/Modal.h"
#include "warehouse/documents/ULessMojodi.h"
#include "warehouse/documents/ULineSubRows.h"
#include "warehouse/variants/UVariantParts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FSelectKala");
// Stands in a box for a figure the user has no right to see. mask() writes it over the real text,
// so calculations must not read those boxes back.
const QString kMasked = QStringLiteral("##########");

// The line dialog now on screen, or null. showEvent sets it; hideEvent and the destructor clear it
// only if it still points to their own dialog, so one that closes late does not wipe out another's
// entry.
TFSelectKala* gCurrent = nullptr;

QLineEdit* shownBox(QWidget* parent, const char* name)
{
    auto* e = ui::Named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setLayoutDirection(Qt::LeftToRight);
    return e;
}

ui::CurrencyEdit* amountBox(QWidget* parent, const char* name, int decimals = 0)
{
    auto* e = ui::Named(new ui::CurrencyEdit(parent), name);
    e->SetDecimals(decimals);
    return e;
}

QLabel* strip(const QString& text, QWidget* parent, const char* name)
{
    auto* l = ui::Named(new QLabel(ui::RightToLeft(text), parent), name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setAlignment(Qt::AlignCenter);
    l->setMinimumHeight(24);
    return l;
}

Quantity boxQty(const ui::CurrencyEdit* e) { return variants::BoxQuantity(e); }
void setBoxQty(ui::CurrencyEdit* e, Quantity q) { variants::SetBoxQuantity(e, q); }

// Selecting the text lets the next typed digit replace the old value. Widgets that are not line
// edits, such as a button, just take the focus.
void focusSelected(QWidget* w)
{
    w->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->selectAll();
}


// The line whose sub-rows the pickers and the leaving check handle.
line_subrows::TLine subRowLine(const TFSelectKala& d)
{
    // Codes and names come from the labels, so this describes whatever goods the dialog shows at
    // that moment. ReloadGoods must therefore call it before it changes Label6.
    return {.tmpId = d.TmpFactorId,
            .rowId = d.RecordId,
            .aCode = d.Label16->text(),
            .aName = d.Label17->text(),
            .kCode = d.Label6->text(),
            .kName = d.Label4->text(),
            .warrantyFrom = {}};
}

// The price kind GetKalaInfoForFactor takes for a mode.
int priceKind(SF_kind m)
{
    // A purchase and its proforma share kind 1, the two returns have one each, and both sale modes
    // fall to 0 through the default. A new SF_kind would be priced as a sale unless it gets its
    // own case.
    switch (m) {
    case SF_kind::SF_KH:
    case SF_kind::SF_PishFactor_KH: return 1;
    case SF_kind::SF_BFO: return 2;
    case SF_kind::SF_BKH: return 3;
    default: return 0;
    }
}

} // namespace

QString LinePurchasePriceChanged(Currency oldPrice)
{
    return QStringLiteral("قیمت خریدی که شما وارد کرده اید با قیمت خرید قبلی شما "
                          "متفاوت است\r\nقیمت خرید قبلی شما [")
           + oldPrice.ToPlainString() + QStringLiteral("]") + QStringLiteral("ریال می باشد") + QStringLiteral("\r\n")
           + QStringLiteral("آیا مایل به تغییر قیمت فروش هستید؟");
}

QString LineTotalNotRound(Currency excess)
{
    return QStringLiteral("مبلغ سرجع وارد شده باید بصورت رند باشد.\rمبلغ اضاقه ") + excess.ToPlainString()
           + QStringLiteral("  ریال می باشد") + QStringLiteral("شما می توانید این مبلغ را در تخفیف فاکتور اعمال کنید");
}

// Describes how the unit conversion screen is opened for a master goods code; convert() hands it
// to the screen opener.
TActionDef ConversionOpening(const QString& masterCode)
{
    TActionDef def;
    def.formClass = QStringLiteral("TFConvertUnit");
    // The right is a function and not a stored value, so UserAccess is read when the opener asks
    // and not when the definition is built.
    def.right = [] { return UserAccess.F_ConvertKala.Has(FA_New); };
    def.refusal = TRefusal::Operation;
    def.kind = TOpenKind::ModalFreed;
    def.placement = TPlacement::WorkAreaCentre;
    def.find = TFindKind::NoFind;
    def.steps = {{.kind = TScreenStep::Field, .target = QStringLiteral("MasterCode"), .value = masterCode}};
    return def;
}

TActionDef LineKardexOpening(const QString& aCode, const QString& aName, const QString& kCode, const QString& kName)
{
    TActionDef def;
    def.formClass = QStringLiteral("TFRepKardexKala");
    // One kardex at a time: an open one is freed first.
    def.find = TFindKind::Replace;
    def.kind = TOpenKind::ModalFreed;
    def.placement = TPlacement::Mdi;
    auto text = [](const char* field, const QString& value) {
        return TScreenStep{.kind = TScreenStep::Field, .target = QString::fromLatin1(field), .value = value};
    };
    // The four texts stand before the call step, so the screen already has its warehouse and goods
    // when InitWhenCalledfromForm runs. Placing and centring come last.
    def.steps = {text("L_CODE_ANBAR_K", aCode),
                 text("L_NAME_ANBAR_K", aName),
                 text("L_CODE_KALA_K", kCode),
                 text("L_NAME_KALA_K", kName),
                 {.kind = TScreenStep::Call, .target = QStringLiteral("InitWhenCalledfromForm")},
                 {.kind = TScreenStep::Place},
                 {.kind = TScreenStep::CentreOnMainWindow}};
    return def;
}

// Completes an opening record from the database. A_Code, K_Code and Mode must be set beforehand,
// since they choose the row and the price kind; on false the record is untouched. Quantity,
// discount, packing, description and record id are not filled here and stay as the caller set
// them.
bool FillLineFromGoods(TSelectKalaOpen& o, const QString& partyCode)
{
    TKalaInfoForFactor info;
    if (!GetKalaInfoForFactor(o.A_Code, o.K_Code, partyCode, priceKind(o.Mode), info))
        return false;
    o.K_Name = info.K_Name1;
    o.Mojodi = info.Mojodi;
    o.SKala_InBox = info.K_NuInBox;
    o.Thickness = Quantity::FromDouble(info.K_Thickness);
    o.LastKharid = info.PriceKharid;
    o.LastForosh = info.PriceForosh;
    o.UnitPrice = info.DocPrice;
    o.Models = info.Model_Flag;
    o.Batches = info.Exp_Flag;
    o.Serials = info.Serial_flag;
    o.Fractions = info.Point_Flag;
    o.KalaHasDimension = info.K_HasDimension != 0;
    // A Correct_Selected flag means "nothing left to pick". Goods without models, batches or
    // serials start out correct, and the others must go through their picker first.
    o.Correct_Selected_Model = !o.Models;
    o.Correct_Selected_Exp = !o.Batches;
    o.Correct_Selected_Serial = !o.Serials;
    // The cost of one unit is worked out for a sale invoice only, and only when the company option
    // asks for it. In other cases the record keeps the cost it had, zero for a fresh one.
    if (o.Mode == SF_kind::SF_FO && CompanyOptions().CalcProfitOnFO)
        o.BahayeTamamShode = GetKalaArzesh(o.K_Code, Quantity(1));
    return true;
}

// Builds every widget once, whatever the mode. What is visible, enabled or masked for a given line
// is settled later by Open, FormShow and mask.
TFSelectKala::TFSelectKala(QWidget* owner) : QDialog(owner ? owner : ui::DialogParent())
{
    setObjectName(QStringLiteral("FSelectKala"));
    setWindowTitle(QStringLiteral("مشخصات کالا"));
    setLayoutDirection(Qt::RightToLeft);
    auto* v = new QVBoxLayout(this);

    // The goods and its warehouse.
    auto* head = new QGridLayout;
    Label16 = ui::Named(new QLabel(this), "Label16");
    Label17 = ui::Named(new QLabel(this), "Label17");
    Label6 = ui::Named(new QLabel(this), "Label6");
    Label4 = ui::Named(new QLabel(this), "Label4");
    Label4->setToolTip(QStringLiteral("جهت مشاهده کاردکس کالا ، روی نام کالا کلیک کنید."));
    head->addWidget(new QLabel(QStringLiteral("انبار :"), this), 0, 0);
    head->addWidget(Label16, 0, 1);
    head->addWidget(Label17, 0, 2);
    head->addWidget(new QLabel(QStringLiteral("کالا :"), this), 1, 0);
    head->addWidget(Label6, 1, 1);
    head->addWidget(Label4, 1, 2);
    v->addLayout(head);

    auto* info = new QGridLayout;
    cxMojodi = shownBox(this, "cxMojodi");
    PLastKharid = shownBox(this, "PLastKharid");
    PLastForosh = shownBox(this, "PLastForosh");
    info->addWidget(new QLabel(QStringLiteral("موجودي :"), this), 0, 0);
    info->addWidget(cxMojodi, 0, 1);
    info->addWidget(new QLabel(QStringLiteral("آخرين قيمت خريد :"), this), 0, 2);
    info->addWidget(PLastKharid, 0, 3);
    info->addWidget(new QLabel(QStringLiteral("آخرين قيمت فروش :"), this), 0, 4);
    info->addWidget(PLastForosh, 0, 5);
    P_BahayeTamamShode = ui::Named(new QWidget(this), "P_BahayeTamamShode");
    auto* cost = new QHBoxLayout(P_BahayeTamamShode);
    cost->setContentsMargins(0, 0, 0, 0);
    cost->addWidget(ui::Named(new QLabel(QStringLiteral("بهاي تمام شده :"), P_BahayeTamamShode), "Label12"));
    Ed_BahayeTamamShode = shownBox(P_BahayeTamamShode, "Ed_BahayeTamamShode");
    cost->addWidget(Ed_BahayeTamamShode);
    info->addWidget(P_BahayeTamamShode, 1, 0, 1, 2);
    P_Anbar_ = ui::Named(new QWidget(this), "P_Anbar");
    auto* wh = new QHBoxLayout(P_Anbar_);
    wh->setContentsMargins(0, 0, 0, 0);
    wh->addWidget(new QLabel(QStringLiteral("تعیین انبار:"), P_Anbar_));
    Co_Anbar = ui::Named(new QComboBox(P_Anbar_), "Co_Anbar");
    wh->addWidget(Co_Anbar, 1);
    info->addWidget(P_Anbar_, 1, 2, 1, 2);
    LBakhsh = ui::Named(new QLabel(this), "LBakhsh");
    LGHafase = ui::Named(new QLabel(this), "LGHafase");
    info->addWidget(LBakhsh, 1, 4);
    info->addWidget(LGHafase, 1, 5);
    v->addLayout(info);
    L_Order = ui::Named(new QLabel(this), "L_Order");
    v->addWidget(L_Order);

    // The history commands.
    auto* h1 = new QHBoxLayout;
    History1 = ui::Named(new QPushButton(this), "History1");
    History2 = ui::Named(new QPushButton(this), "History2");
    h1->addWidget(History1);
    h1->addWidget(History2);
    v->addLayout(h1);

    // The dimensions.
    PProperty = ui::Named(new QWidget(this), "PProperty");
    auto* dims = new QHBoxLayout(PProperty);
    dims->setContentsMargins(0, 0, 0, 0);
    CxWidth = amountBox(PProperty, "CxWidth", -1);
    CxHeight = amountBox(PProperty, "CxHeight", -1);
    CxNum = amountBox(PProperty, "CxNum", -1);
    LThickness = amountBox(PProperty, "LThickness", -1);
    LThickness->setReadOnly(true);
    for (auto [text, box] : {std::pair{"طول", CxWidth}, {"عرض", CxHeight}, {"تعداد", CxNum}, {"ضخامت", LThickness}}) {
        dims->addWidget(new QLabel(QString::fromUtf8(text), PProperty));
        dims->addWidget(box);
    }
    v->addWidget(PProperty);

    // Quantity, unit price, discount and sum.
    auto* line = new QGridLayout;
    CxQuantity = amountBox(this, "CxQuantity", -1);
    Lb_SelectedPack = ui::Named(new QLabel(this), "Lb_SelectedPack");
    Lb_Pack1 = ui::Named(new QLabel(this), "Lb_Pack1");
    Lb_Pack2 = ui::Named(new QLabel(this), "Lb_Pack2");
    line->addWidget(new QLabel(QStringLiteral("مقدار :"), this), 0, 0);
    line->addWidget(CxQuantity, 0, 1);
    line->addWidget(Lb_SelectedPack, 0, 2);
    line->addWidget(Lb_Pack1, 0, 3);
    line->addWidget(Lb_Pack2, 0, 4);
    CxUnitPrice = amountBox(this, "CxUnitPrice");
    CxUnitPrice->SetSuffix(QStringLiteral("ريال"));
    CxUnitPrice->setToolTip(QStringLiteral("  وارد کردن قيمت کل "));
    Lb_MainUnit = ui::Named(new QLabel(this), "Lb_MainUnit");
    CxKalaPrice = ui::Named(new QComboBox(this), "CxKalaPrice");
    line->addWidget(new QLabel(QStringLiteral("في :"), this), 1, 0);
    line->addWidget(CxUnitPrice, 1, 1);
    line->addWidget(Lb_MainUnit, 1, 2);
    line->addWidget(CxKalaPrice, 1, 3, 1, 2);
    cxKalaSector = ui::Named(new QComboBox(this), "cxKalaSector");
    cxKalaSector->setEnabled(false);
    line->addWidget(new QLabel(QStringLiteral("نام واحد جزء :"), this), 4, 0);
    line->addWidget(cxKalaSector, 4, 1, 1, 2);
    // The hidden box that holds the line's discount as an amount. Discount() reads it and nothing
    // else, so each visible discount editor has to write its result here to have any effect.
    cxTakhfif = amountBox(this, "cxTakhfif");
    cxTakhfif->hide();
    P_Takhfif = ui::Named(new QWidget(this), "P_Takhfif");
    auto* disc = new QHBoxLayout(P_Takhfif);
    disc->setContentsMargins(0, 0, 0, 0);
    CxPage_Takhfif = ui::Named(new QStackedWidget(P_Takhfif), "CxPage_Takhfif");
    // Adds one discount page. The pages go in as amount, percent, then percent with amount, and
    // that order must match KindOfKalaTakhfif 0, 1 and 2, which FormShow uses directly as the page
    // index.
    auto page = [&](const char* name, std::initializer_list<std::pair<QString, QWidget*>> rows) {
        auto* p = ui::Named(new QWidget(CxPage_Takhfif), name);
        auto* h = new QHBoxLayout(p);
        h->setContentsMargins(0, 0, 0, 0);
        for (const auto& [text, box] : rows) {
            // The four editors are created without a parent; here they get the page as owner, so
            // that they are freed with the dialog.
            box->setParent(p);
            h->addWidget(new QLabel(text, p));
            h->addWidget(box);
        }
        CxPage_Takhfif->addWidget(p);
    };
    PriceTakhfif_OnP = amountBox(nullptr, "PriceTakhfif_OnP");
    DarsadeTakhfif_OnD = amountBox(nullptr, "DarsadeTakhfif_OnD", 2);
    DarsadeTakhfif_OnPD = amountBox(nullptr, "DarsadeTakhfif_OnPD", 2);
    PriceTakhfif_OnPD = amountBox(nullptr, "PriceTakhfif_OnPD");
    page("Tb_Takhfif_P", {{QStringLiteral("تخفيف اين کالا :"), PriceTakhfif_OnP}});
    page("Tb_Takhfif_D", {{QStringLiteral("درصد تخفيف :"), DarsadeTakhfif_OnD}});
    page("Tb_Takhfif_PD", {{QStringLiteral("درصد تخفيف :"), DarsadeTakhfif_OnPD},
                           {QStringLiteral("تخفيف اين کالا :"), PriceTakhfif_OnPD}});
    disc->addWidget(CxPage_Takhfif);
    line->addWidget(P_Takhfif, 2, 0, 1, 5);
    cxSumPrice = amountBox(this, "cxSumPrice");
    cxSumPrice->setReadOnly(true);
    cxSumPrice->SetSuffix(QStringLiteral("ريال"));
    line->addWidget(new QLabel(QStringLiteral("جمع :"), this), 3, 0);
    line->addWidget(cxSumPrice, 3, 1);
    v->addLayout(line);

    // The description, or the list prices in its place.
    PDesc = ui::Named(new QWidget(this), "PDesc");
    auto* d = new QHBoxLayout(PDesc);
    d->setContentsMargins(0, 0, 0, 0);
    d->addWidget(new QLabel(QStringLiteral("(F6)شرح کالا"), PDesc));
    KalaDesc = ui::Named(new QLineEdit(PDesc), "KalaDesc");
    KalaDesc->setLayoutDirection(Qt::RightToLeft);
    d->addWidget(KalaDesc, 1);
    v->addWidget(PDesc);
    PEdit = ui::Named(new QWidget(this), "PEdit");
    auto* pe = new QHBoxLayout(PEdit);
    pe->setContentsMargins(0, 0, 0, 0);
    Cx_FOPrice = amountBox(PEdit, "Cx_FOPrice");
    Cx_RePrice = amountBox(PEdit, "Cx_RePrice");
    Cx_Fo2Price = amountBox(PEdit, "Cx_Fo2Price");
    for (auto [text, box] : {std::pair{"عمده فروشی :", Cx_FOPrice},
                             {"خرده فروشی :", Cx_RePrice},
                             {"مصرف کننده :\r(فروش دوم)", Cx_Fo2Price}}) {
        pe->addWidget(new QLabel(ui::PlainLineBreaks(QString::fromUtf8(text)), PEdit));
        pe->addWidget(box);
    }
    PEdit->hide();
    v->addWidget(PEdit);

    // The sub-row strips.
    auto* h2 = new QHBoxLayout;
    SerialStrip = strip(QStringLiteral("F12 = ورود شماره سريال کالا "), this, "SerialStrip");
    BatchStrip = strip(QStringLiteral("F11 =  ورود سری ساخت کالا"), this, "BatchStrip");
    ModelStrip = strip(QStringLiteral("F10 = ورود طــــــــــــــرح کالا "), this, "ModelStrip");
    // The strips are plain labels, so their clicks reach the pickers only through eventFilter.
    for (QLabel* l : {SerialStrip, BatchStrip, ModelStrip}) {
        h2->addWidget(l);
        l->installEventFilter(this);
    }
    v->addLayout(h2);

    auto* buttons = new QHBoxLayout;
    Btn_HavaleErsal = ui::Named(new QPushButton(QStringLiteral("حواله ارسال"), this), "Btn_HavaleErsal");
    Btn_HavaleErsal->hide();
    // A QDialog presses an auto-default button on Enter. Switching this off on the three buttons
    // leaves Enter to eventFilter, which moves from box to box and accepts the line at the end.
    Btn_HavaleErsal->setAutoDefault(false);
    Btn_OK = ui::Named(new QPushButton(QStringLiteral("قبول"), this), "Btn_OK");
    Btn_Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف"), this), "Btn_Cancel");
    Btn_OK->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);
    buttons->addWidget(Btn_HavaleErsal);
    buttons->addStretch();
    buttons->addWidget(Btn_OK);
    buttons->addWidget(Btn_Cancel);
    v->addLayout(buttons);

    connect(Btn_OK, &QPushButton::clicked, this, &TFSelectKala::OkClick);
    connect(Btn_HavaleErsal, &QPushButton::clicked, this, &TFSelectKala::ShowShipmentParts);
    // Cancel goes through the overridden reject, so leaving by this button gets the same sub-row
    // check as leaving with Esc.
    connect(Btn_Cancel, &QPushButton::clicked, this, &TFSelectKala::reject);
    connect(History1, &QPushButton::clicked, this, [this] { History(0); });
    connect(History2, &QPushButton::clicked, this, [this] { History(1); });
    // textChanged also fires when the code itself sets a value. Handlers therefore test filling_,
    // and writing a computed quantity into the box is enough to bring the sum up to date.
    connect(CxQuantity, &QLineEdit::textChanged, this, [this] { quantityChanged(); });
    connect(CxUnitPrice, &QLineEdit::textChanged, this, [this] { recalc(); });
    connect(cxTakhfif, &QLineEdit::textChanged, this, [this] { recalc(); });
    for (ui::CurrencyEdit* e : {CxWidth, CxHeight, CxNum})
        connect(e, &QLineEdit::textChanged, this, [this] { dimensionsChanged(); });
    for (ui::CurrencyEdit* e : {PriceTakhfif_OnP, PriceTakhfif_OnPD})
        connect(e, &QLineEdit::textChanged, this, [this] { ApplyDiscountEditors(); });
    // activated is sent for a choice by the user, not for setCurrentIndex, so the load methods can
    // reset these combos without changing the price, warehouse or goods.
    connect(CxKalaPrice, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < tiers_.size()) {
            CxUnitPrice->SetValue(tiers_[i]);
            focusSelected(PriceEditable() ? static_cast<QWidget*>(CxUnitPrice) : CxQuantity);
        }
    });
    connect(Co_Anbar, &QComboBox::activated, this,
            [this](int i) { ChooseWarehouse(Co_Anbar->itemData(i).toString()); });
    connect(cxKalaSector, &QComboBox::activated, this, [this](int i) {
        const QString code = cxKalaSector->itemData(i).toString();
        // If the reload is refused or fails, the combo is put back on the goods that is still
        // shown, so the two never disagree.
        if (!code.isEmpty() && code != Label6->text() && !ReloadGoods(code))
            cxKalaSector->setCurrentIndex(cxKalaSector->findData(Label6->text()));
        focusSelected(CxQuantity);
    });
    // The widgets whose keys, clicks or focus changes eventFilter handles. A box missing from this
    // list would get none of the Enter, Up and Down moves.
    for (QWidget* w : {static_cast<QWidget*>(CxQuantity), static_cast<QWidget*>(CxUnitPrice),
                       static_cast<QWidget*>(PriceTakhfif_OnP), static_cast<QWidget*>(DarsadeTakhfif_OnD),
                       static_cast<QWidget*>(DarsadeTakhfif_OnPD), static_cast<QWidget*>(PriceTakhfif_OnPD),
                       static_cast<QWidget*>(KalaDesc), static_cast<QWidget*>(CxWidth), static_cast<QWidget*>(CxHeight),
                       static_cast<QWidget*>(CxNum), static_cast<QWidget*>(Lb_Pack1), static_cast<QWidget*>(Lb_Pack2),
                       static_cast<QWidget*>(Cx_FOPrice), static_cast<QWidget*>(Cx_RePrice),
                       static_cast<QWidget*>(Cx_Fo2Price), static_cast<QWidget*>(Label4)})
        w->installEventFilter(this);
}

TFSelectKala::~TFSelectKala()
{
    // The base class may still hide the window while it is destroyed, but by then hideEvent of
    // this class no longer runs, so the pointer has to be cleared here.
    if (gCurrent == this)
        gCurrent = nullptr;
}

TFSelectKala* TFSelectKala::Current() { return gCurrent; }

// Copies a line into the dialog and sets the starting points for later comparisons. It must run
// before the dialog is shown, because FormShow reads the mode, goods and warehouse set here. It
// writes the real figures into the boxes; masking follows in FormShow.
void TFSelectKala::Open(const TSelectKalaOpen& o)
{
    filling_ = true;
    Mode = o.Mode;
    TmpFactorId = o.TmpFactorId;
    RecordId = o.RecordId;
    TarafeFactorAccCode = o.TarafeFactorAccCode;
    TarafeFactorCode = o.TarafeFactorCode;
    GroupID = o.GroupID;
    KalaHasDimension = o.KalaHasDimension;
    SKala_Packing = o.SKala_Packing;
    SKala_InBox = o.SKala_InBox;
    CallFromBrFactor = o.CallFromBrFactor;
    BranchKind = o.BranchKind;
    BrCallerFormKind = o.BrCallerFormKind;
    BrMojodi = o.BrMojodi;
    models_ = o.Models;
    batches_ = o.Batches;
    serials_ = o.Serials;
    fractions_ = o.Fractions;
    Label16->setText(o.A_Code);
    Label17->setText(o.A_Name);
    Label6->setText(o.K_Code);
    Label4->setText(o.K_Name);
    // Stock, last purchase price and cost are kept as numbers next to their boxes, because the
    // boxes may be masked while AcceptLine still has to compare the real values.
    mojodi_ = o.Mojodi;
    lastKharid_ = o.LastKharid;
    cost_ = o.BahayeTamamShode;
    cxMojodi->setText(o.Mojodi.ToPlainString());
    PLastKharid->setText(o.LastKharid.ToPlainString());
    PLastForosh->setText(o.LastForosh.ToPlainString());
    Ed_BahayeTamamShode->setText(o.BahayeTamamShode.ToPlainString());
    // Three decimals mean that the goods may be sold in fractions. dimensionsChanged and
    // AcceptLine read this back with Decimals() == 3, so the number serves as a flag as well as a
    // format.
    CxQuantity->SetDecimals(o.Fractions ? 3 : 0);
    setBoxQty(CxQuantity, o.Qty);
    CxUnitPrice->SetValue(o.UnitPrice);
    cxTakhfif->SetValue(o.Takhfif);
    KalaDesc->setText(o.KalaDesc);
    setBoxQty(CxWidth, o.Length);
    setBoxQty(CxHeight, o.Width);
    setBoxQty(CxNum, o.Count);
    setBoxQty(LThickness, o.Thickness);
    Cx_FOPrice->SetValue(o.FoPrice);
    Cx_RePrice->SetValue(o.RePrice);
    Cx_Fo2Price->SetValue(o.Fo2Price);
    History1->setText(o.History1Caption.isEmpty() ? QStringLiteral("F2 = مشاهده چند فروش آخر") : o.History1Caption);
    History2->setText(o.History2Caption.isEmpty() ? QStringLiteral("F3 = مشاهده چند فروش آخر به طرف فاکتور")
                                                  : o.History2Caption);
    Btn_HavaleErsal->setVisible(o.ShowShipment);
    P_BahayeTamamShode->setVisible(o.ShowCostPrice);
    P_Takhfif->setVisible(o.ShowDiscount);
    showStrips();
    // Set after the boxes are filled: a quantity change outside filling_ would clear these flags
    // for goods with sub-rows, and an already complete line would have to be picked again.
    Correct_Selected_Model = o.Correct_Selected_Model;
    Correct_Selected_Exp = o.Correct_Selected_Exp;
    Correct_Selected_Serial = o.Correct_Selected_Serial;
    lastQty_ = QtyField();
    filling_ = false;
    // The sum shown at opening is taken as known, so that recalc reacts only to a real change and
    // does not ask about prices for a line nobody has touched.
    lastSum_ = LineSum();
    cxSumPrice->SetValue(lastSum_);
}

void TFSelectKala::showStrips()
{
    for (auto [l, on] : {std::pair{ModelStrip, models_}, {BatchStrip, batches_}, {SerialStrip, serials_}}) {
        l->setEnabled(on);
        l->setCursor(on ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
}

// Reads the result back from the widgets. The goods and warehouse may differ from those given to
// Open, since both can be changed in the dialog, so the caller should take the codes from here.
// Qty is in the unit chosen in Packing, and MainQty is the same quantity in main units.
TSelectKalaLine TFSelectKala::Line() const
{
    TSelectKalaLine l;
    l.A_Code = Label16->text();
    l.K_Code = Label6->text();
    l.K_Name = Label4->text();
    l.Models = models_;
    l.Batches = batches_;
    l.Serials = serials_;
    l.Fractions = fractions_;
    l.KalaHasDimension = KalaHasDimension;
    l.SKala_InBox = SKala_InBox;
    l.Thickness = boxQty(LThickness);
    l.KalaDesc = KalaDesc->text().trimmed();
    l.Qty = QtyField();
    l.Packing = SKala_Packing;
    l.MainQty = MainQty();
    l.UnitPrice = UnitPrice();
    l.Takhfif = Discount();
    l.Length = boxQty(CxWidth);
    l.Width = boxQty(CxHeight);
    l.Count = boxQty(CxNum);
    return l;
}

// "حواله ارسال": the line's shipment parts, against its quantity in main units.
void TFSelectKala::ShowShipmentParts()
{
    TFHavaleErsalKala f(this);
    // The line's keys and its requested quantity have to be in place before initFrom, which is
    // called last for that reason.
    f.TmpFactorId = TmpFactorId;
    f.TmpDetailRowID = RecordId;
    f.Selected_ACode = Label16->text();
    f.Selected_KCode = Label6->text();
    f.Fractions = fractions_;
    f.LAnbarName->setText(Label17->text());
    f.LKalaName->setText(Label4->text());
    f.SetRequest(MainQty());
    f.initFrom();
    ui::ExecModal(f);
}

// The six modes split into sale, purchase and return. A proforma is a draft and also counts as a
// sale or purchase, while the two returns belong to none of these three groups and are tested by
// name.
bool TFSelectKala::DraftMode() const { return Mode == SF_kind::SF_PishFactor_Fo || Mode == SF_kind::SF_PishFactor_KH; }
bool TFSelectKala::SaleMode() const { return Mode == SF_kind::SF_FO || Mode == SF_kind::SF_PishFactor_Fo; }
bool TFSelectKala::PurchaseMode() const { return Mode == SF_kind::SF_KH || Mode == SF_kind::SF_PishFactor_KH; }
bool TFSelectKala::DimensionsInUse() const { return (Installation().BusinessKind == 4 || Installation().BusinessKind == 5) && KalaHasDimension; }
// Outside the sale modes the price may always be typed; in a sale or sale proforma it takes the
// group's work flag.
bool TFSelectKala::PriceEditable() const { return HasGroupWorkFlag(GW_CanEditDefalutPriceFo) || !SaleMode(); }

// The quantity as typed, in packs or main units depending on SKala_Packing. Anything compared with
// a quantity in main units needs MainQty instead.
Quantity TFSelectKala::QtyField() const { return boxQty(CxQuantity); }
Quantity TFSelectKala::MainQty() const { return line_rules::MainUnitQty(SKala_Packing, QtyField(), SKala_InBox); }
Currency TFSelectKala::UnitPrice() const { return CxUnitPrice->Value(); }
Currency TFSelectKala::Discount() const { return cxTakhfif->Value(); }
Currency TFSelectKala::LineSum() const
{
    try {
        return line_rules::LineSum(SKala_Packing, QtyField(), UnitPrice(), SKala_InBox, Discount());
    } catch (const std::exception&) {
        // A sum that cannot be calculated counts as zero, so typing an extreme value does not
        // break the text handlers. AcceptLine then refuses the line, as it requires a sum above
        // zero.
        return {};
    }
}

// FormShow runs before the window appears, so that adjustSize measures the final set of visible
// panels. The isVisible test keeps a second call on an open dialog from loading everything again.
void TFSelectKala::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        FormShow();
        adjustSize();
    }
    QDialog::setVisible(visible);
}

void TFSelectKala::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    gCurrent = this;
    // Entry starts at the first dimension when the quantity is worked out from dimensions,
    // otherwise at the quantity itself.
    focusSelected(DimensionsInUse() ? CxWidth : CxQuantity);
}

void TFSelectKala::hideEvent(QHideEvent* e)
{
    if (gCurrent == this)
        gCurrent = nullptr;
    // The party's account lasts for one showing only. If the dialog is shown again, Open must
    // supply it anew, or the party history reports that there is no party.
    TarafeFactorAccCode.clear();
    QDialog::hideEvent(e);
}

// Prepares the dialog for the line given to Open: discount page, masks, rights, visible panels and
// database lookups. It all happens under filling_, and the sum is taken again at the end.
void TFSelectKala::FormShow()
{
    filling_ = true;
    // Any option value above 2 shows the combined page, which matches the default branches of the
    // discount methods.
    CxPage_Takhfif->setCurrentIndex(std::min<int>(CompanyOptions().KindOfKalaTakhfif, 2));
    mask();
    const bool editable = PriceEditable();
    // The enabled state set here is used later as the answer to "may the price be changed":
    // priceOrQty, EnterTotal and the Enter key in the quantity box all test it.
    CxUnitPrice->setEnabled(editable);
    CxKalaPrice->setEnabled(editable);
    // Only an existing discount is copied to the editors. It relies on filling_, since the amount
    // editors would otherwise write back into the discount while being filled.
    if (Discount() > Currency())
        fillDiscountEditors();
    CxKalaPrice->setVisible(Installation().BusinessKind >= 1 && SaleMode());
    const bool listPrices = UserAccess.User_CanEditSalePriceOnKH && Mode == SF_kind::SF_KH;
    PEdit->setVisible(false);
    PDesc->setVisible(true);
    PProperty->setVisible(DimensionsInUse());
    // All lookups share one guarded block, so a failure in one skips those after it. The line data
    // from Open is already in place by then.
    TryDatabase(kWho, {}, [&] {
        loadUnits();
        loadSubUnits();
        loadPriceTiers();
        loadWarehouses();
        loadWarehousePart();
        loadOpenOrders();
    });
    listPrices_ = listPrices;
    // The price at opening is what recalc compares a purchase price with before it offers to
    // change the sale prices.
    OldPriceKh = UnitPrice();
    filling_ = false;
    lastSum_ = LineSum();
    cxSumPrice->SetValue(lastSum_);
}

// Replaces the figures the user may not see with the mask. It only hides and cannot bring a figure
// back, so code that writes a real number into one of these boxes has to call it again afterwards.
void TFSelectKala::mask()
{
    const TAccess& a = UserAccess;
    // Everything is visible unless the mode's own rights say otherwise. For a sale, one right
    // covers both the last purchase price and the cost, as either would reveal what was paid.
    bool purchase = true, sale = true, stock = true, cost = true;
    switch (Mode) {
    case SF_kind::SF_FO:
    case SF_kind::SF_PishFactor_Fo:
        purchase = cost = a.User_CanSeePriceKH_InFo;
        stock = a.User_CanSeeKalaMojodi_InFo;
        break;
    case SF_kind::SF_KH:
    case SF_kind::SF_PishFactor_KH:
        sale = a.User_CanSeePriceFo_InKH;
        stock = a.User_CanSeeKalaMojodi_InKH;
        break;
    case SF_kind::SF_BFO:
        purchase = a.User_CanSeePriceKH_InBFO;
        sale = a.User_CanSeePriceFo_InBFO;
        stock = a.User_CanSeeKalaMojodi_InBFO;
        break;
    case SF_kind::SF_BKH:
        purchase = a.User_CanSeePriceKH_InBKH;
        sale = a.User_CanSeePriceFo_InBKH;
        stock = a.User_CanSeeKalaMojodi_InBKH;
        break;
    }
    for (auto [box, shown] : {std::pair{PLastKharid, purchase}, {PLastForosh, sale}, {cxMojodi, stock}}) {
        if (!shown)
            box->setText(kMasked);
    }
    if (!cost)
        Ed_BahayeTamamShode->setText(kMasked);
}

// Reads the unit names and pack size of the goods shown and writes the unit labels. Texts are
// cleared first, so unknown goods leave no names of the goods before.
void TFSelectKala::loadUnits()
{
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral("SELECT u1.Name AS Main, u2.Name AS Pack, "
                            "coalesce(k.K_NuInBox, 0) AS InBox FROM dbo.KalaId k "
                            "LEFT JOIN dbo.Unit1 u1 ON u1.U_Code1 = k.U_Code1 "
                            "LEFT JOIN dbo.Unit2 u2 ON u2.U_Code2 = k.U_Code2 "
                            "WHERE k.K_Code = :K"));
    q.ParamByName(u"K").SetAsString(Label6->text());
    q.Open();
    mainUnit_.clear();
    packUnit_.clear();
    Lb_Pack1->clear();
    Lb_Pack2->clear();
    Lb_MainUnit->clear();
    Lb_SelectedPack->clear();
    if (q.IsEmpty())
        return;
    mainUnit_ = q.FieldByName(u"Main").AsString().trimmed();
    Lb_Pack1->setText(mainUnit_);
    Lb_MainUnit->setText(QStringLiteral("هر ") + mainUnit_);
    const Quantity inBox = Quantity::FromValue(q.FieldByName(u"InBox").Value());
    // A pack unit is offered only if the company works with two units, the goods has a pack name
    // and its size is not zero. Otherwise packUnit_ stays empty, which is the sign TogglePacking
    // and eventFilter use to refuse switching, and SKala_InBox keeps the value it had.
    if (CompanyOptions().P_WithR2 && !q.FieldByName(u"Pack").IsNull() && !inBox.IsZero()) {
        SKala_InBox = inBox;
        packUnit_ = q.FieldByName(u"Pack").AsString().trimmed();
        Lb_Pack2->setText(QStringLiteral(" /") + packUnit_ + QStringLiteral("( تعداد کالا در بسته بندی :")
                          + inBox.ToPlainString() + QStringLiteral(")"));
    }
    // Falls back to the main unit's name if the line is marked as packed but no pack unit is
    // available.
    Lb_SelectedPack->setText(SKala_Packing == TKalaPacking::SP_Pack && !packUnit_.isEmpty() ? packUnit_ : mainUnit_);
}

// Fills the list of sale prices; it stays empty outside the sale modes or when BusinessKind is
// below 1.
void TFSelectKala::loadPriceTiers()
{
    tiers_.clear();
    CxKalaPrice->clear();
    if (Installation().BusinessKind < 1 || !SaleMode())
        return;
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral("SELECT K_PrFo, K_PrRe, P_Fo2, P_Fo3, P_Fo4, P_Fo5 "
                            "FROM dbo.KalaId WHERE K_Code = :K"));
    q.ParamByName(u"K").SetAsString(Label6->text());
    q.Open();
    if (q.IsEmpty())
        return;
    static const char* const names[][2] = {{"K_PrFo", "عمده"}, {"K_PrRe", "خرده"}, {"P_Fo2", "مصرف"},
                                           {"P_Fo3", "سوم"},   {"P_Fo4", "چهارم"}, {"P_Fo5", "پنجم"}};
    for (const auto& n : names) {
        const Currency price = q.FieldByName(QString::fromLatin1(n[0])).AsCurrency();
        // tiers_ and the combo grow together, so the index the user picks in the combo is also the
        // index of the plain price in tiers_.
        tiers_ << price;
        CxKalaPrice->addItem(price.ToPlainString() + QStringLiteral("  ") + QStringLiteral("قيمت فروش  ")
                             + QString::fromUtf8(n[1]));
    }
    // With no entry selected, the list does not suggest that the line's price came from one of the
    // tiers.
    CxKalaPrice->setCurrentIndex(-1);
}

// Lists the warehouses that hold an inventory row for the goods, each with its stock, limited to
// those the session may see.
void TFSelectKala::loadWarehouses()
{
    Co_Anbar->clear();
    db::Query q(&FDM1->MSConnection1);
    const QString visible = Session().VisAnbar.trimmed();
    q.SetSQL(QStringLiteral("SELECT i.A_Code, a.A_Name, i.Mojodi FROM dbo.Inventory i "
                            "JOIN dbo.AnbarID a ON a.A_Code = i.A_Code "
                            "WHERE i.K_Code = :K AND (CAST(:All AS boolean) OR "
                            "i.A_Code = ANY (string_to_array(:Codes, ','))) "
                            "ORDER BY i.A_Code"));
    q.ParamByName(u"K").SetAsString(Label6->text());
    // An empty list or the word ALL in any case lifts the limit. Otherwise the codes are split at
    // the commas and matched exactly: "1,3" allows warehouses 1 and 3 but not 13.
    q.ParamByName(u"All").SetValue(visible.isEmpty() || visible.compare(u"ALL", Qt::CaseInsensitive) == 0);
    q.ParamByName(u"Codes").SetAsString(visible);
    q.Open();
    for (; !q.Eof(); q.Next())
        Co_Anbar->addItem(q.FieldByName(u"A_Name").AsString().trimmed() + QStringLiteral("  (")
                              + Quantity::FromValue(q.FieldByName(u"Mojodi").Value()).ToPlainString()
                              + QStringLiteral(")"),
                          q.FieldByName(u"A_Code").AsString());
    // findData gives -1 when the line's warehouse is not among those listed, which leaves the
    // combo with nothing selected.
    Co_Anbar->setCurrentIndex(Co_Anbar->findData(Label16->text()));
}

// Moves the line to another warehouse for the same goods. Choosing the current one does nothing,
// so its stock is not read again.
void TFSelectKala::ChooseWarehouse(const QString& A_Code)
{
    if (A_Code.isEmpty() || A_Code == Label16->text())
        return;
    TryDatabase(kWho, {}, [&] {
        // The inner select with coalesce turns a missing inventory row into a stock of 0. It is
        // read before any label changes, so if this query fails the old warehouse stays on screen.
        const Quantity stock = Quantity::FromValue(
            FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT coalesce((SELECT Mojodi FROM dbo.Inventory WHERE A_Code = $1 AND K_Code = $2), 0)"),
                       {A_Code, Label6->text()}));
        Label16->setText(A_Code);
        Label17->setText(
            FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT btrim(A_Name) FROM dbo.AnbarID WHERE A_Code = $1"), {A_Code}).toString());
        mojodi_ = stock;
        cxMojodi->setText(stock.ToPlainString());
        // The stock box has just received the real number, so the user's rights must be applied
        // again.
        mask();
        loadWarehousePart();
    });
}

void TFSelectKala::loadWarehousePart()
{
    LBakhsh->clear();
    LGHafase->clear();
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral("SELECT p.AP_Name, u.AP_Name AS Parent FROM dbo.Inventory "
                            "i JOIN dbo.AnbarPart p ON p.AP_ID = i.AP_ID "
                            "LEFT JOIN dbo.AnbarPart u ON u.AP_ID = p.AP_Under WHERE "
                            "i.A_Code = :A AND i.K_Code = :K"));
    q.ParamByName(u"A").SetAsString(Label16->text());
    q.ParamByName(u"K").SetAsString(Label6->text());
    q.Open();
    if (q.IsEmpty())
        return;
    // Parts form two levels. A part without a parent is itself the section and is shown alone; a
    // part with a parent is the shelf, and the parent's name is shown as the section.
    if (q.FieldByName(u"Parent").IsNull()) {
        LBakhsh->setText(QStringLiteral(" بخش :") + q.FieldByName(u"AP_Name").AsString());
    } else {
        LGHafase->setText(QStringLiteral("قفسه :") + q.FieldByName(u"AP_Name").AsString());
        LBakhsh->setText(QStringLiteral(" بخش :") + q.FieldByName(u"Parent").AsString());
    }
}

void TFSelectKala::loadOpenOrders()
{
    L_Order->clear();
    // Adds up the quantity of this goods on draft lines that match all the header conditions. With
    // no such line coalesce gives 0 and the label stays empty.
    const Quantity ordered =
        Quantity::FromValue(FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT coalesce(sum(d.K_Qty1), 0) FROM "
                                                      "dbo.D_Draft d JOIN dbo.H_Draft h ON h.Id = d.Id "
                                                      "WHERE d.K_Code = $1 AND h.D_Kind IN (2, 5) AND "
                                                      "h.D_Type = 0 AND h.IsConfirm > -1 "
                                                      "AND h.NextStatusKind IS NULL"),
                                       {Label6->text()}));
    if (ordered > Quantity())
        L_Order->setText(QStringLiteral("از اين کالا به مقدار") + ordered.ToPlainString()
                         + QStringLiteral("عدد سفارش گرفته ايد."));
}

void TFSelectKala::loadSubUnits()
{
    cxKalaSector->clear();
    const QString k = Label6->text();
    // The goods' sub-units, with the goods itself at rate 1, finest last.
    const db::Result r = FDM1->MSConnection1.Execute(
        QStringLiteral("WITH s AS (SELECT SectorCode AS K_Code, SectorRate AS K_Rate FROM dbo.KalaSector "
                       "WHERE MasterCode = $1 AND ChangeKind = 'SE') "
                       "SELECT x.K_Code, btrim(coalesce(u.Name, '')), x.K_Rate FROM "
                       "(SELECT K_Code, K_Rate FROM s UNION ALL SELECT $1, 1 WHERE EXISTS (SELECT 1 FROM s)) x "
                       "JOIN dbo.KalaId k ON k.K_Code = x.K_Code LEFT JOIN dbo.Unit1 u ON u.U_Code1 = k.U_Code1 "
                       "ORDER BY x.K_Rate, x.K_Code"),
        {k});
    for (const auto& row : r.rows)
        cxKalaSector->addItem(row.at(1).toString() + QStringLiteral("  (") + row.at(0).toString() + QStringLiteral(")"),
                              row.at(0).toString());
    cxKalaSector->setEnabled(!r.rows.isEmpty());
    cxKalaSector->setCurrentIndex(cxKalaSector->findData(k));
}

// Tells whether the goods shown is listed as a sub-unit of some master. AcceptLine uses it to
// decide if a shortage can be met by conversion.
bool TFSelectKala::isSubUnit() const
{
    return FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT EXISTS (SELECT 1 FROM dbo.KalaSector WHERE SectorCode = $1 AND ChangeKind = 'SE')"),
                      {Label6->text()})
        .toBool();
}

// Puts other goods on the line, or reads the same goods again after a conversion. New data first
// goes into a local record, so false means that the goods on screen is unchanged. Quantity,
// discount and description are kept in both cases; price, record id and sub-row flags are reset
// only when the goods really changes.
bool TFSelectKala::ReloadGoods(const QString& K_Code)
{
    const QString k = K_Code.trimmed();
    if (k.isEmpty())
        return false;
    TSelectKalaOpen o;
    o.Mode = Mode;
    o.A_Code = Label16->text();
    o.K_Code = k;
    bool found = false;
    if (!TryDatabase(kWho, {}, [&] { found = FillLineFromGoods(o, TarafeFactorCode); }) || !found)
        return false;
    const bool other = k != Label6->text();
    // The rows picked for the goods shown go with it, as when the dialog is left; a stored
    // line whose rows no longer make its quantity keeps its goods.
    if (other && !line_subrows::MayLeave(subRowLine(*this), models_, batches_, serials_, MainQty(), kWho, true,
                                         line_subrows::TLeaveWording::Invoice))
        return false;
    // From here until filling_ is cleared, the boxes hold a mix of old and new goods. Without the
    // guard, setting the price or decimals could start recalc and its question on half-changed
    // data.
    filling_ = true;
    if (other) {
        // Different goods no longer belongs to the stored row, so the line continues without a
        // record id and its sub-rows have to be picked from the start.
        RecordId = 0;
        models_ = o.Models;
        batches_ = o.Batches;
        serials_ = o.Serials;
        Correct_Selected_Model = !models_;
        Correct_Selected_Exp = !batches_;
        Correct_Selected_Serial = !serials_;
        showStrips();
    }
    Label6->setText(k);
    Label4->setText(o.K_Name);
    mojodi_ = o.Mojodi;
    cxMojodi->setText(o.Mojodi.ToPlainString());
    SKala_InBox = o.SKala_InBox;
    lastKharid_ = o.LastKharid;
    PLastKharid->setText(o.LastKharid.ToPlainString());
    PLastForosh->setText(o.LastForosh.ToPlainString());
    cost_ = o.BahayeTamamShode;
    Ed_BahayeTamamShode->setText(cost_.ToPlainString());
    if (other) // the same goods read again (after a conversion) keeps the price typed
        CxUnitPrice->SetValue(o.UnitPrice);
    KalaHasDimension = o.KalaHasDimension;
    fractions_ = o.Fractions;
    CxQuantity->SetDecimals(fractions_ ? 3 : 0);
    setBoxQty(LThickness, o.Thickness);
    PProperty->setVisible(DimensionsInUse());
    // Set before loadUnits, which writes the selected unit's label from it. The pack of the former
    // goods may not exist here, so entry returns to main units.
    SKala_Packing = TKalaPacking::SP_Kala;
    TryDatabase(kWho, {}, [&] {
        loadWarehousePart();
        loadUnits();
        loadSubUnits();
        loadPriceTiers();
        loadWarehouses();
        loadOpenOrders();
    });
    // Comes after all the figures above have been written in clear text, and hides them again
    // where the rights require it.
    mask();
    // The new goods' price becomes the reference, so the change of goods is not taken for a change
    // of purchase price.
    OldPriceKh = UnitPrice();
    lastQty_ = QtyField();
    filling_ = false;
    lastSum_ = LineSum();
    cxSumPrice->SetValue(lastSum_);
    focusSelected(CxQuantity);
    return true;
}

void TFSelectKala::OpenKardex()
{
    // The kardex belongs to the stock reports: nothing until they register it.
    TScreenOpener* opener = Opener ? Opener : ScreenOpener();
    if (!opener || !IsFormRegistered(QStringLiteral("TFRepKardexKala")))
        return;
    if (!UserAccess.FR_KardexKala) {
        ShowMsg(kMsgLineNoRight);
        return;
    }
    opener->OpenScreen(LineKardexOpening(Label16->text(), Label17->text(), Label6->text(), Label4->text()));
}

// Brings the sum up to date after any change of quantity, price, discount or packing, and draws
// the consequences once for each new sum.
void TFSelectKala::recalc()
{
    if (filling_)
        return;
    const Currency sum = LineSum();
    cxSumPrice->SetValue(sum);
    if (sum == lastSum_)
        return;
    // Stored before the question below is asked. A message box takes the focus from the quantity
    // box, which calls recalc again; that inner call finds the sum unchanged and returns without
    // asking a second time.
    lastSum_ = sum;
    // With a discount, the cost becomes the net sum per entered unit: a sum of 900 for a quantity
    // of 3 gives 300. The test for a quantity above zero also prevents a division by zero.
    if (Discount() > Currency() && QtyField() > Quantity()) {
        cost_ = sum.MulDouble(1.0 / QtyField().ToDouble());
        Ed_BahayeTamamShode->setText(cost_.ToPlainString());
        mask();
    }
    // Asked only for purchases whose price at opening was above zero and now differs. Yes swaps
    // the description for the list price boxes, which OkClick saves for a purchase invoice.
    if (PurchaseMode() && OldPriceKh > Currency() && UnitPrice() != OldPriceKh
        && AskMsg(LinePurchasePriceChanged(OldPriceKh), mtConfirmation, {mbYes, mbNo}) == mrYes)
        ShowListPrices();
}

void TFSelectKala::quantityChanged()
{
    if (filling_)
        return;
    const Quantity q = QtyField();
    // The numbers are compared and not the texts, so retyping the same quantity in another form
    // keeps the rows already picked.
    if (q != lastQty_) {
        lastQty_ = q;
        if (!DraftMode()) {
            // Picked rows were made for the old quantity. Goods that has models, batches or
            // serials must be picked again, while the other flags stay true. Drafts skip this,
            // since AcceptLine asks no sub-rows of them.
            Correct_Selected_Model = !models_;
            Correct_Selected_Exp = !batches_;
            Correct_Selected_Serial = !serials_;
        }
    }
    recalc();
}

void TFSelectKala::dimensionsChanged()
{
    if (filling_ || !DimensionsInUse())
        return;
    const Quantity q = line_rules::DimensionQty(boxQty(CxWidth), boxQty(CxHeight), boxQty(CxNum), boxQty(LThickness),
                                                CxQuantity->Decimals() == 3);
    // Writing to the box triggers quantityChanged, which resets the sub-row flags and
    // recalculates. An equal quantity is not written, so leaving a dimension box unchanged has no
    // side effects.
    if (q != QtyField())
        setBoxQty(CxQuantity, q);
}

// Returns the discount box the company's setting puts on show; on the combined page a second
// setting chooses between percent and amount.
QWidget* TFSelectKala::discountEditor() const
{
    switch (CompanyOptions().KindOfKalaTakhfif) {
    case 0: return PriceTakhfif_OnP;
    case 1: return DarsadeTakhfif_OnD;
    default: return CompanyOptions().DefaultKalaTakhfif == 1 ? static_cast<QWidget*>(DarsadeTakhfif_OnPD) : PriceTakhfif_OnPD;
    }
}

// The box to return to when a price is at fault. A disabled box cannot take the focus, so users
// without the right to edit prices land on the quantity.
QWidget* TFSelectKala::priceOrQty() const
{
    return CxUnitPrice->isEnabled() ? static_cast<QWidget*>(CxUnitPrice) : CxQuantity;
}

void TFSelectKala::fillDiscountEditors()
{
    const Currency d = Discount();
    const double percent = line_rules::PercentOfDiscount(d, QtyField(), UnitPrice());
    switch (CompanyOptions().KindOfKalaTakhfif) {
    case 0: PriceTakhfif_OnP->SetValue(d); break;
    case 1: DarsadeTakhfif_OnD->SetValue(Currency::FromDouble(percent)); break;
    default:
        PriceTakhfif_OnPD->SetValue(d);
        DarsadeTakhfif_OnPD->SetValue(Currency::FromDouble(percent));
        break;
    }
}

// Turns the content of the given editor into the discount amount. Any other widget, or null,
// changes nothing, which lets DiscountEnter pass whatever has the focus.
void TFSelectKala::TakeDiscountFromEditor(QWidget* editor)
{
    const auto ofPercent = [&](ui::CurrencyEdit* e) {
        return line_rules::DiscountOfPercent(e->Value().ToDouble(), UnitPrice(), QtyField());
    };
    if (editor == PriceTakhfif_OnP || editor == PriceTakhfif_OnPD) {
        cxTakhfif->SetValue(static_cast<ui::CurrencyEdit*>(editor)->Value());
    } else if (editor == DarsadeTakhfif_OnD) {
        cxTakhfif->SetValue(ofPercent(DarsadeTakhfif_OnD));
    } else if (editor == DarsadeTakhfif_OnPD) {
        const Currency p = DarsadeTakhfif_OnPD->Value();
        // A percentage above zero sets the discount and exactly zero removes it, while a negative
        // one leaves the discount as it was. The amount box beside it is then matched to the
        // result.
        if (p > Currency())
            cxTakhfif->SetValue(ofPercent(DarsadeTakhfif_OnPD));
        else if (p.IsZero())
            cxTakhfif->SetValue(Currency());
        PriceTakhfif_OnPD->SetValue(Discount());
    }
}

void TFSelectKala::ApplyDiscountEditors()
{
    // isVisibleTo asks whether the panel would show if the dialog were shown, so it respects
    // ShowDiscount even before the window is on screen.
    if (filling_ || !P_Takhfif->isVisibleTo(this))
        return;
    const auto ofPercent = [&](ui::CurrencyEdit* e) {
        return line_rules::DiscountOfPercent(e->Value().ToDouble(), UnitPrice(), QtyField());
    };
    bool percentKind = false;
    switch (CompanyOptions().KindOfKalaTakhfif) {
    case 0:
        if (!PriceTakhfif_OnP->Value().IsZero() && PriceTakhfif_OnP->Value() != Discount())
            cxTakhfif->SetValue(PriceTakhfif_OnP->Value());
        return;
    case 1:
        percentKind = true;
        if (!DarsadeTakhfif_OnD->Value().IsZero() && ofPercent(DarsadeTakhfif_OnD) != Discount())
            cxTakhfif->SetValue(ofPercent(DarsadeTakhfif_OnD));
        break;
    default:
        percentKind = true;
        if (PriceTakhfif_OnPD->Value().IsZero() && !DarsadeTakhfif_OnPD->Value().IsZero()
            && ofPercent(DarsadeTakhfif_OnPD) != Discount()) {
            cxTakhfif->SetValue(ofPercent(DarsadeTakhfif_OnPD));
            // Filling the amount box would call this method again through textChanged; the flag
            // stops that inner call.
            filling_ = true;
            PriceTakhfif_OnPD->SetValue(Discount());
            filling_ = false;
        } else if (!PriceTakhfif_OnPD->Value().IsZero() && PriceTakhfif_OnPD->Value() != Discount()) {
            cxTakhfif->SetValue(PriceTakhfif_OnPD->Value());
        }
        break;
    }
    if (percentKind && SKala_Packing == TKalaPacking::SP_Pack)
        cxTakhfif->SetValue(Discount() * SKala_InBox);
}

void TFSelectKala::TogglePacking()
{
    // An empty packUnit_ means that loadUnits found no usable pack, so there is nothing to switch
    // to.
    if (!CompanyOptions().P_WithR2 || packUnit_.isEmpty())
        return;
    SKala_Packing = SKala_Packing == TKalaPacking::SP_Pack ? TKalaPacking::SP_Kala : TKalaPacking::SP_Pack;
    Lb_SelectedPack->setText(SKala_Packing == TKalaPacking::SP_Pack ? packUnit_ : mainUnit_);
    recalc();
}

// The common end of a failed check: an optional message, then the focus on the box to correct. It
// always returns false, so a caller can refuse in a single return statement. An empty text refuses
// silently, for cases where the user has already answered a question.
bool TFSelectKala::refuse(QWidget* box, const QString& text, bool select)
{
    if (!text.isEmpty())
        ShowMsg(text);
    if (box) {
        if (select)
            focusSelected(box);
        else
            box->setFocus();
    }
    return false;
}

// Goods without a row in the stock control view count as not controlled, so their quantity is not
// limited by stock.
bool TFSelectKala::stockControlled() const
{
    return FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT coalesce((SELECT Controlled FROM "
                                     "dbo.V_StockControl WHERE A_Code = $1 AND K_Code = $2), "
                                     "false)"),
                      {Label16->text(), Label6->text()})
        .toBool();
}

// The conditions shared by all pickers. A quantity must be entered, as the rows are chosen to make
// it up, and a sale or purchase return of controlled goods may not exceed the stock.
bool TFSelectKala::pickerMayOpen()
{
    if (QtyField() <= Quantity())
        return refuse(CxQuantity, kMsgLineQtyFirst);
    bool controlled = false;
    if (!TryDatabase(kWho, {}, [&] { controlled = stockControlled(); }))
        return false;
    const Quantity stock = mojodi_;
    if ((Mode == SF_kind::SF_FO || Mode == SF_kind::SF_BKH) && controlled && QtyField() > stock)
        return refuse(CxQuantity, kMsgLineAboveStock, true);
    return true;
}

// Opens the picker for one kind of sub-row: 2 for models, 1 for batches, 0 for serials. The result
// is also kept in that kind's Correct_Selected flag. Goods without that kind, or a failed
// precondition, returns false and leaves the flag as it was.
bool TFSelectKala::pick(int kind)
{
    using line_subrows::TKind;
    const TKind k = kind == 2 ? TKind::Models : kind == 1 ? TKind::Batches : TKind::Serials;
    // A reference, so the assignments below change the member itself.
    bool& flag = kind == 2 ? Correct_Selected_Model : kind == 1 ? Correct_Selected_Exp : Correct_Selected_Serial;
    const bool active = kind == 2 ? models_ : kind == 1 ? batches_ : serials_;
    if (!active || !pickerMayOpen())
        return false;
    // Depending on the mode, batches and serials may be created in the picker. For models this is
    // false in every mode.
    const bool create = kind == 1 ? variants::BatchesCreatedFor(Mode) : kind == 0 && variants::SerialsCreatedFor(Mode);
    QWidget* back = focusWidget();
    // Cleared before the picker opens, so the line counts as incomplete until Pick reports
    // success.
    flag = false;
    flag = line_subrows::Pick(this, k, subRowLine(*this), MainQty(), create, CxQuantity->Decimals(), kWho);
    if (back)
        back->setFocus();
    return flag;
}

bool TFSelectKala::PickModels() { return pick(2); }
bool TFSelectKala::PickBatches() { return pick(1); }
bool TFSelectKala::PickSerials() { return pick(0); }

// Opens the first picker still needed, in the order models, batches, serials. True means that a
// picker was tried, not that it succeeded, so the caller stays on the line and the next Enter
// carries on from there.
bool TFSelectKala::nextSubRows()
{
    if (!Correct_Selected_Model)
        PickModels();
    else if (!Correct_Selected_Exp)
        PickBatches();
    else if (!Correct_Selected_Serial)
        PickSerials();
    else
        return false;
    return true;
}

// Checks the line in a fixed order, with database tests mixed in, and stops at the first failure
// with the focus on the box concerned. A database error also returns false and keeps the dialog
// open. Only OkClick closes after true.
bool TFSelectKala::AcceptLine()
{
    // The dialog can stay open through several attempts, so a discount remembered by an earlier
    // one has to be dropped first.
    lastDiscount_ = Currency();
    lastDiscountQty_ = Quantity();
    // 1. A sale return of goods never sold to the party asks; the party's last
    // sale discount is remembered.
    if (Mode == SF_kind::SF_BFO && !CallFromBrFactor) {
        bool sold = false;
        if (!TryDatabase(kWho, {}, [&] {
                db::Query q(&FDM1->MSConnection1);
                q.SetSQL(QStringLiteral("SELECT r.Takhfif, r.Qty FROM "
                                        "dbo.Rep_Forosh(0, (SELECT Acc_Code FROM "
                                        "dbo.AccBedehOneHesab(:Acc)), :K) r ORDER BY "
                                        "r.NuFactor DESC LIMIT 1"));
                q.ParamByName(u"Acc").SetAsString(TarafeFactorAccCode);
                q.ParamByName(u"K").SetAsString(Label6->text());
                q.Open();
                // Only the row with the highest invoice number is read. Any row proves a sale, but
                // its discount is remembered only when above zero.
                sold = !q.IsEmpty();
                if (sold) {
                    const Currency d = q.FieldByName(u"Takhfif").AsCurrency();
                    if (d > Currency()) {
                        lastDiscount_ = d;
                        lastDiscountQty_ = Quantity::FromValue(q.FieldByName(u"Qty").Value());
                    }
                }
            }))
            return false;
        if (!sold && AskMsg(kMsgLineNeverSold, mtWarning, {mbYes, mbNo}) != mrYes) {
            // Unlike the other refusals, which keep the dialog open for correction, No here closes
            // it as cancelled.
            done(QDialog::Rejected);
            return false;
        }
    }
    const Quantity q = MainQty();
    if (q.IsZero())
        return refuse(CxQuantity, kMsgLineNoQty, true);
    if (boxQty(CxWidth) < Quantity())
        return refuse(CxWidth, kMsgLineNegLength);
    if (boxQty(CxHeight) < Quantity())
        return refuse(CxHeight, kMsgLineNegWidth);
    if (boxQty(CxNum) < Quantity())
        return refuse(CxNum, kMsgLineNegCount);
    // With dimensions in use, the quantity must be exactly the one they give, under the same
    // rounding flag as in dimensionsChanged. A quantity typed over the computed one is caught
    // here.
    if (DimensionsInUse()
        && q
               != line_rules::DimensionQty(boxQty(CxWidth), boxQty(CxHeight), boxQty(CxNum), boxQty(LThickness),
                                           CxQuantity->Decimals() == 3))
        return refuse(CxWidth, kMsgLineDimensions);
    if (q < Quantity())
        return refuse(CxQuantity, kMsgLineNegQty, true);
    if (UnitPrice() < Currency())
        return refuse(priceOrQty(), kMsgLineNegPrice);
    const Currency lastPurchase = lastKharid_;
    // A sale price below the last purchase price is allowed once the user confirms. A last price
    // of zero or less skips the question. No returns to the price box without another message.
    if (SaleMode() && lastPurchase > Currency() && lastPurchase > UnitPrice()
        && AskMsg(kMsgLineBelowPurchase, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return refuse(priceOrQty(), {});
    const Currency cost = cost_;
    if (cost > Currency() && cost > UnitPrice() && AskMsg(kMsgLineBelowCost, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return refuse(priceOrQty(), {});
    if (Discount() < Currency())
        return refuse(discountEditor(), kMsgLineNegDiscount);
    if (UnitPrice().IsZero())
        return refuse(priceOrQty(), kMsgLineNoPrice);
    bool controlled = false;
    if (!TryDatabase(kWho, {}, [&] { controlled = stockControlled(); }))
        return false;
    // Taken from the stored number, as the stock box may show only the mask.
    const Quantity stock = mojodi_;
    const bool above = q > stock && controlled;
    // 11: a sub-unit short in stock offers the conversion of its master, then the goods is
    // read again (its stock may have grown) and the line stays open.
    if (above && Mode == SF_kind::SF_FO) {
        bool sub = false;
        if (!TryDatabase(kWho, {}, [&] { sub = isSubUnit(); }))
            return false;
        if (sub) {
            if (AskMsg(kMsgLineConvert, mtConfirmation, {mbYes, mbNo}) == mrYes)
                convert();
            // Reads the chosen sub-unit, or the goods on screen if the combo has no selection.
            // This happens whether or not a conversion was made, and the user then has to accept
            // the line again with the refreshed stock.
            const QString chosen = cxKalaSector->currentData().toString();
            ReloadGoods(chosen.isEmpty() ? Label6->text() : chosen);
            return refuse(CxQuantity, {}, true);
        }
    }
    // 12: the production offer belongs to the production subsystem; until it registers
    // here, 13 refuses.
    if (above && (Mode == SF_kind::SF_FO || Mode == SF_kind::SF_BKH)) {
        // One branch caller kind may go above the stock in these two modes; everyone else is
        // refused.
        if (!(CallFromBrFactor && BrCallerFormKind == TBrCallerFormKind::BrCallerKind_BR_BYM))
            return refuse(CxQuantity, kMsgLineAboveStock, true);
    }
    // For that same caller, a line above stock also skips the branch stock, sum and sub-row tests
    // below. All other lines go through them.
    if (!(above && CallFromBrFactor && BrCallerFormKind == TBrCallerFormKind::BrCallerKind_BR_BYM)) {
        if (CallFromBrFactor && Mode == SF_kind::SF_BFO && BranchKind == u"Br" && QtyField() > BrMojodi)
            return refuse(CxQuantity, kMsgLineBranchReturn);
        // Catches a discount that eats up the whole line, and also a sum LineSum could not
        // calculate, which it reports as zero.
        if (LineSum() <= Currency())
            return refuse(priceOrQty(), kMsgLineDiscountTooBig);
        if (!DraftMode()) {
            const std::pair<bool, QString> kinds[] = {{Correct_Selected_Model, kMsgLineModelsWrong},
                                                      {Correct_Selected_Exp, kMsgLineBatchesWrong},
                                                      {Correct_Selected_Serial, kMsgLineSerialsWrong}};
            for (int i = 0; i < 3; ++i) {
                if (!kinds[i].first) {
                    ShowMsg(kinds[i].second);
                    // The table runs models, batches, serials while pick numbers them 2, 1, 0,
                    // hence 2 - i: row 0 opens the model picker and row 2 the serial picker. Even
                    // after a successful pick the line is not accepted by itself; the user has to
                    // confirm once more.
                    pick(2 - i);
                    return false;
                }
            }
        }
    }
    // Reached only for a sale return whose last sale had a discount. Yes lowers the question to a
    // new unit price worked out from that discount and its quantity; the discount box is not used
    // for it.
    if (lastDiscount_ > Currency() && AskMsg(kMsgLineLastDiscount, mtWarning, {mbYes, mbNo}) == mrYes)
        CxUnitPrice->SetValue(line_rules::PriceAfterLastDiscount(UnitPrice(), lastDiscount_, lastDiscountQty_));
    return true;
}

// Opens the conversion screen for the master of this sub-unit. If no opener or no registered
// screen is available, or the lookup fails, it returns quietly and AcceptLine goes on to read the
// goods again.
void TFSelectKala::convert()
{
    TScreenOpener* opener = Opener ? Opener : ScreenOpener();
    if (!opener || !IsFormRegistered(QStringLiteral("TFConvertUnit")))
        return;
    QString master;
    if (!TryDatabase(kWho, {}, [&] {
            // A sub-unit may be listed under several masters; the ordering makes the lowest code
            // win each time.
            master = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT MasterCode FROM dbo.KalaSector WHERE SectorCode = $1 AND "
                                               "ChangeKind = 'SE' ORDER BY MasterCode LIMIT 1"),
                                {Label6->text()})
                         .toString();
        }))
        return;
    opener->Run(ConversionOpening(master));
}

void TFSelectKala::saveListPrices()
{
    const Currency fo = Cx_FOPrice->Value(), re = Cx_RePrice->Value(), f2 = Cx_Fo2Price->Value();
    if (fo <= Currency() && re <= Currency() && f2 <= Currency())
        return;
    // Marks a price as not given. With 500 typed in the first box and the others empty, the call
    // gets 500, -1, -1, and -1 for the other four prices. If none of the three is above zero, no
    // call is made.
    const Currency none = Currency::FromRials(-1);
    const auto orNone = [&](Currency c) { return c > Currency() ? c : none; };
    TryDatabase(kWho, {},
                [&] { UpdateKalaPrices(Label6->text(), none, orNone(fo), orNone(re), orNone(f2), none, none, none); });
}

void TFSelectKala::OkClick()
{
    if (!AcceptLine())
        return;
    // List prices are written for purchase invoices only, and only after the line has passed every
    // check, so a refused line does not change them.
    if (Mode == SF_kind::SF_KH)
        saveListPrices();
    done(QDialog::Accepted);
}

// Takes the total for the whole quantity and derives the unit price from it. What the unit price
// cannot express comes back as an excess, which goes into the discount if the discount panel is
// shown and into a message otherwise.
void TFSelectKala::EnterTotal()
{
    if (!CxUnitPrice->isEnabled())
        return;
    if (QtyField() <= Quantity()) {
        refuse(CxQuantity, kMsgLineTotalQtyFirst);
        return;
    }
    Currency total;
    if (!InputQueryAmount(font(), QStringLiteral("مقدار جمع مبلغ"), QStringLiteral("کل مبلغ کالا را وارد نمائيد."),
                          Currency(), Currency(), Currency(), total))
        return;
    const line_rules::TTotalEntry t = line_rules::UnitPriceForTotal(total, QtyField());
    CxUnitPrice->SetValue(t.unitPrice);
    if (P_Takhfif->isVisibleTo(this)) {
        switch (CompanyOptions().KindOfKalaTakhfif) {
        case 0: PriceTakhfif_OnP->SetValue(t.excess); break;
        case 1: {
            // Read after the new unit price has been set, because the percentage is a share of
            // that sum: an excess of 10 on a sum of 1000 gives 1. A zero sum gives 0 and avoids
            // the division.
            const Currency sum = LineSum();
            DarsadeTakhfif_OnD->SetValue(
                sum.IsZero() ? Currency() : Currency::FromDouble(t.excess.ToDouble() * 100 / sum.ToDouble()));
            break;
        }
        default: PriceTakhfif_OnPD->SetValue(t.excess); break;
        }
        // Written last, so the discount is the exact excess whatever the editor's own change
        // handler or a rounded percentage would make of it.
        cxTakhfif->SetValue(t.excess);
        discountEditor()->setFocus();
    } else {
        ShowMsg(LineTotalNotRound(t.excess));
    }
}

// Shows earlier prices of the goods: section 0 across all parties, any other section for the
// invoice's party. A purchase return looks at purchases and a sale return at sales, as those are
// the documents being returned.
void TFSelectKala::History(int section)
{
    TLessMojodiKind kind;
    QString party;
    const bool purchaseSide = PurchaseMode() || Mode == SF_kind::SF_BKH;
    if (section == 0) {
        kind = purchaseSide ? TLessMojodiKind::SK_KharidOtA : TLessMojodiKind::SK_ForoshOtA;
    } else {
        if (TarafeFactorAccCode.trimmed().isEmpty()) {
            ShowMsg(kMsgLineNoParty);
            return;
        }
        kind = purchaseSide ? TLessMojodiKind::SK_KharidOtO : TLessMojodiKind::SK_ForoshOtO;
        party = TarafeFactorAccCode;
        // For the two returns, the party's account is first translated by a database function, a
        // different one for each direction. The function name is one of two fixed literals; the
        // account itself is passed as a parameter.
        if (Mode == SF_kind::SF_BFO || Mode == SF_kind::SF_BKH) {
            const QString fn =
                Mode == SF_kind::SF_BFO ? QStringLiteral("AccBedehOneHesab") : QStringLiteral("AccBestanOneHesab");
            if (!TryDatabase(kWho, {}, [&] {
                    party = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT Acc_Code FROM dbo.%1($1)").arg(fn), {TarafeFactorAccCode})
                                .toString();
                }))
                return;
        }
    }
    TFLessMojodi f(this);
    f.Less_Type = kind;
    f.K_Code = Label6->text();
    f.T_Code = party;
    // The button's own text serves as the title, so a caption supplied through Open also names the
    // history window.
    f.setWindowTitle((section == 0 ? History1 : History2)->text() + QStringLiteral(" ( ") + Label4->text()
                     + QStringLiteral(" )"));
    ui::ExecModal(f);
}

// Extra purchase history for someone who is selling. In other modes the key does nothing, and
// without the right a message explains why; PurchaseTrend follows the same pattern.
void TFSelectKala::LastPurchases()
{
    if (!SaleMode())
        return;
    if (!UserAccess.Fo_ViewLastKharid) {
        ShowMsg(kMsgLineNoRight);
        return;
    }
    TFLessMojodi f(this);
    f.Less_Type = TLessMojodiKind::SK_KharidOtA;
    f.K_Code = Label6->text();
    f.setWindowTitle(QStringLiteral("مشاهده چند خريد آخر ( ") + Label4->text() + QStringLiteral(" )"));
    ui::ExecModal(f);
}

void TFSelectKala::PurchaseTrend()
{
    if (!SaleMode())
        return;
    if (!UserAccess.Fo_ViewRavandKharid) {
        ShowMsg(kMsgLineNoRight);
        return;
    }
    TFLessMojodi f(this);
    f.Less_Type = TLessMojodiKind::K_FlowPrice;
    f.K_Code = Label6->text();
    ui::ExecModal(f);
}

// The list prices and the description share one place in the dialog, so each of the two methods
// hides the other's panel before showing its own.
void TFSelectKala::ShowListPrices()
{
    PDesc->hide();
    PEdit->show();
    focusSelected(Cx_FOPrice);
}

void TFSelectKala::ShowDescription()
{
    PEdit->hide();
    PDesc->show();
    KalaDesc->setFocus();
}

// Decides where Enter leads after the price. With a discount to enter, it goes to that editor.
// Returns and lines without the discount panel go straight on: a draft is accepted at once, and
// other lines open the next picker or, when none is left, move to the OK button.
void TFSelectKala::UnitPriceEnter()
{
    const bool returns = Mode == SF_kind::SF_BFO || Mode == SF_kind::SF_BKH;
    if (returns || !P_Takhfif->isVisibleTo(this)) {
        if (DraftMode())
            OkClick();
        else if (!nextSubRows())
            Btn_OK->setFocus();
        return;
    }
    focusSelected(discountEditor());
}

void TFSelectKala::DiscountEnter()
{
    // The typed discount is taken over before anything else, since both the pickers and acceptance
    // work on the finished line.
    TakeDiscountFromEditor(focusWidget());
    if (DraftMode() || !nextSubRows())
        OkClick();
}

// Leaving is refused while the line's sub-rows do not allow it; MayLeave makes that decision with
// the goods, flags and quantity now on screen.
void TFSelectKala::reject()
{
    if (line_subrows::MayLeave(subRowLine(*this), models_, batches_, serials_, MainQty(), kWho, true,
                               line_subrows::TLeaveWording::Invoice))
        QDialog::reject();
}

// The function keys work from anywhere in the dialog, because keys that the focused box and
// eventFilter do not use end up here.
void TFSelectKala::keyPressEvent(QKeyEvent* e)
{
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_F10: PickModels(); return;
    case Qt::Key_F11: PickBatches(); return;
    case Qt::Key_F12: PickSerials(); return;
    case Qt::Key_F2: History(0); return;
    case Qt::Key_F3: History(1); return;
    case Qt::Key_F4:
        if (ctrl) {
            // listPrices_ was fixed in FormShow for purchase invoices and users with the right, so
            // F4 does nothing elsewhere. With Ctrl the prices are edited in a separate window and
            // copied back into the boxes, from which OkClick saves them.
            if (listPrices_ && UserAccess.User_CanEditSalePriceOnKH) {
                TGoodsPrices p;
                if (EditLinePrices(this, Label6->text(), Label4->text(), UnitPrice(), p)) {
                    Cx_FOPrice->SetValue(p.fo);
                    Cx_RePrice->SetValue(p.re);
                    Cx_Fo2Price->SetValue(p.f2);
                    Btn_OK->setFocus();
                    ShowMsg(QStringLiteral("اصلاح شما انجام شد"));
                }
            }
        } else if (listPrices_) {
            ShowListPrices();
        }
        return;
    case Qt::Key_F5:
        // Entering a total changes the unit price, so a sale needs the same work flag as typing a
        // price. Returns do not have this key.
        if (PurchaseMode() || (SaleMode() && HasGroupWorkFlag(GW_CanEditDefalutPriceFo)))
            EnterTotal();
        return;
    case Qt::Key_F6: ShowDescription(); return;
    case Qt::Key_F7:
        if (ctrl)
            PurchaseTrend();
        return;
    case Qt::Key_F8:
        if (ctrl)
            LastPurchases();
        return;
    case Qt::Key_Escape: reject(); return;
    default: break;
    }
    QDialog::keyPressEvent(e);
}

// Handles what the watched widgets get before they see it themselves. Returning true uses the
// event up; everything else goes on to QDialog and the widget.
bool TFSelectKala::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonDblClick && o == Label4) {
        OpenKardex();
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease) {
        if (o == ModelStrip)
            PickModels();
        else if (o == BatchStrip)
            PickBatches();
        else if (o == SerialStrip)
            PickSerials();
        else if (o == Lb_Pack1 && SKala_Packing != TKalaPacking::SP_Kala) {
            SKala_Packing = TKalaPacking::SP_Kala;
            Lb_SelectedPack->setText(mainUnit_);
            // Without a quantity the sum cannot depend on the packing, so only the unit label
            // changes.
            if (QtyField() > Quantity())
                recalc();
        } else if (o == Lb_Pack2 && CompanyOptions().P_WithR2 && !packUnit_.isEmpty() && SKala_Packing != TKalaPacking::SP_Pack) {
            SKala_Packing = TKalaPacking::SP_Pack;
            Lb_SelectedPack->setText(packUnit_);
            if (QtyField() > Quantity())
                recalc();
        } else {
            return QDialog::eventFilter(o, e);
        }
        return true;
    }
    // This branch does not return, so the box still receives its own focus event. It commits
    // values that were typed and then left with the mouse or Tab instead of Enter.
    if (e->type() == QEvent::FocusOut) {
        if (o == CxQuantity)
            recalc();
        else if (o == DarsadeTakhfif_OnD || o == DarsadeTakhfif_OnPD)
            TakeDiscountFromEditor(static_cast<QWidget*>(o));
        else if (o == CxWidth || o == CxHeight || o == CxNum)
            dimensionsChanged();
    }
    if (e->type() != QEvent::KeyPress)
        return QDialog::eventFilter(o, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    const bool up = k->key() == Qt::Key_Up, down = k->key() == Qt::Key_Down;
    if (o == CxQuantity) {
        // The typed text is tested and not the key code, so the slash of the main keyboard and
        // that of the number pad both switch the packing, and the character never reaches the
        // number.
        if (k->text() == u"/") {
            TogglePacking();
            return true;
        }
        if (enter) {
            recalc();
            // If the price cannot be edited, its step is skipped and the flow goes on as though
            // Enter had been pressed there.
            if (CxUnitPrice->isEnabled())
                focusSelected(CxUnitPrice);
            else
                UnitPriceEnter();
            return true;
        }
        if (down) {
            // Down opens the sub-unit list if there is one to choose from; otherwise it moves on
            // to the price, or stays on the quantity when the price is locked.
            if (cxKalaSector->isVisible() && cxKalaSector->isEnabled())
                cxKalaSector->showPopup();
            else
                focusSelected(priceOrQty());
            return true;
        }
        if (up && Co_Anbar->isVisible()) {
            Co_Anbar->showPopup();
            return true;
        }
    } else if (o == CxUnitPrice) {
        if (enter) {
            UnitPriceEnter();
            return true;
        }
        if (down && CxKalaPrice->isVisible() && CxKalaPrice->isEnabled() && CxKalaPrice->count() > 0) {
            CxKalaPrice->showPopup();
            return true;
        }
        if (up) {
            focusSelected(CxQuantity);
            return true;
        }
    } else if (o == PriceTakhfif_OnP || o == PriceTakhfif_OnPD || o == DarsadeTakhfif_OnD || o == DarsadeTakhfif_OnPD) {
        if (enter) {
            DiscountEnter();
            return true;
        }
        if (up && (o == PriceTakhfif_OnP || o == PriceTakhfif_OnPD)) {
            focusSelected(priceOrQty());
            return true;
        }
    } else if (o == KalaDesc) {
        if (enter) {
            OkClick();
            return true;
        }
        if (up) {
            focusSelected(priceOrQty());
            return true;
        }
    } else if (o == CxWidth || o == CxHeight || o == CxNum) {
        if (enter) {
            dimensionsChanged();
            // Enter walks through the three dimensions in order and ends on the quantity they have
            // just produced.
            focusSelected(o == CxWidth ? CxHeight : o == CxHeight ? static_cast<QWidget*>(CxNum) : CxQuantity);
            return true;
        }
    } else if (o == Cx_FOPrice || o == Cx_RePrice || o == Cx_Fo2Price) {
        if (enter) {
            // Enter goes forward through the three list prices to the OK button; Up takes the same
            // way back and ends on the price or quantity.
            focusSelected(o == Cx_FOPrice ? Cx_RePrice : o == Cx_RePrice ? static_cast<QWidget*>(Cx_Fo2Price) : Btn_OK);
            return true;
        }
        if (up) {
            focusSelected(o == Cx_Fo2Price  ? Cx_RePrice
                          : o == Cx_RePrice ? static_cast<QWidget*>(Cx_FOPrice)
                                            : priceOrQty());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Edits one line and returns the result, or nullopt if the dialog was cancelled. The dialog lives
// on the stack, so it is gone when the function returns; Line() copies the values out while the
// widgets still exist.
std::optional<TSelectKalaLine> EditInvoiceLine(QWidget* owner, const TSelectKalaOpen& open)
{
    // The mode is also published in the shared data module, before the dialog is created.
    FDM1->S_F_K = open.Mode;
    TFSelectKala d(owner);
    d.Open(open);
    if (ui::ExecModal(d) != QDialog::Accepted)
        return std::nullopt;
    return d.Line();
}
