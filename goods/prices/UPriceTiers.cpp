/*
 * Reads and computes goods prices, and gathers and runs a price change over a group of goods.
 * TPriceChangeBox holds the input: CheckValues tests it, Fill copies it into a TGroupPriceChange,
 * and RunGroupPriceChange hands that record to the stored procedure, which does the changing. The
 * price tiers are known by position, so the codes in PriceKindText and the captions and names in
 * TPriceTierList must keep one order.
 */
#include "goods/prices/UPriceTiers.h"

#include "core/UActivity.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>

// The caller names the purchase and wholesale columns, so one function serves different price
// sources; the other five columns are fixed. The result is filled by position, so this order must
// follow the members of TGoodsPrices.
TGoodsPrices PricesOfRow(const db::DataSet& row, QStringView purchase, QStringView wholesale)
{
    auto price = [&](QStringView f) { return row.FieldByName(f).AsCurrency(); };
    return {price(purchase), price(wholesale), price(u"K_PrRe"), price(u"P_Fo2"),
            price(u"P_Fo3"),  price(u"P_Fo4"),  price(u"P_Fo5")};
}

// Gives no price when the purchase price or the percentage is zero or negative. A negative nuRound
// skips the loop and so rounds to whole rials, like 0.
std::optional<Currency> MarkupPrice(Currency purchase, int percent, int nuRound)
{
    if (purchase <= Currency() || percent <= 0)
        return std::nullopt;
    __int128 unit = 1;
    for (int i = 0; i < nuRound; ++i)
        unit *= 10;
    // purchase × (100 + percent) / 100 in units of 10^nuRound rials, halves to even.
    const __int128 num = __int128(purchase.Raw()) * (100 + percent);
    // Dividing by Scale turns the raw amount into rials, and by unit into rounding steps. The
    // 128-bit type leaves room for the product before the division.
    const __int128 den = __int128(100) * Currency::Scale * unit;
    __int128 q = num / den;
    // Comparing twice the remainder with the divisor finds the half exactly, without fractions.
    // With nuRound 2, 1000 rials plus 25 percent is 1250, or 12.5 hundreds; 12 is even, so the
    // result is 1200. Plus 35 percent is 13.5 hundreds; 13 is odd, so it becomes 1400.
    const __int128 twice = 2 * (num % den);
    if (twice > den || (twice == den && q % 2 != 0))
        ++q;
    return Currency::FromRials(qint64(q * unit));
}

// Each code carries its own leading space, and a list without KH gets one more in front. KH and Re
// give " KH,  Re", while Fo and F3 give "  Fo,  F3". No tick gives an empty string. The text goes
// to the procedure as PriceKind, so its spacing is part of what is sent.
QString PriceKindText(const TTierTicks& ticks)
{
    static const char* const codes[TierCount] = {"KH", "Fo", "Re", "F3", "F4", "F5"};
    QStringList parts;
    for (int i = 0; i < TierCount; ++i)
        if (ticks[i])
            parts << QStringLiteral(" ") + QLatin1String(codes[i]);
    if (parts.isEmpty())
        return {};
    const QString text = parts.join(QStringLiteral(", "));
    return ticks[TierKH] ? text : QStringLiteral(" ") + text;
}

TOpResult RunGroupPriceChange(const TGroupPriceChange& c, const QString& activityRef, const QString& errorText,
                              bool errorDetail)
{
    // A result of zero or more counts as success; -10, -1 and -2 have messages of their own.
    const TOperation op{
        .procedure = QStringLiteral("UpdateKPriceByGroup;1"),
        .args = {"FilterKid", "FilterValue", "PriceKind", "OPKind", "RoundNum", "RoundKind", "RValue_Percent",
                 "RValue_Price", "UserCode"},
        .success = TSuccess::NonNegative,
        .outcomes = {{-10, "هیج دادهای برای تغییر وجود ندارد"},
                     {-1, "پارامترهای رورودی تابع بصورت کامل مقدار دهی نشده اند"},
                     {-2, "پارامترهای رورودی تابع بصورت کامل مقدار دهی نشده اند"}},
        .failure = QStringLiteral("خطا در اجرا پروسه"),
        .error = errorText,
        .errorDetail = errorDetail,
        .activity = {AcKindEdit, QStringLiteral("تغییر قیمت گروهی کالا"), QStringLiteral("Ref")},
    };
    // The filter kind "AL" sends a null FilterValue, whatever the caller left in the field. Ref is
    // not among the procedure's arguments; it is in the record because the activity entry names it
    // as its field.
    const TRecord rec{{QStringLiteral("FilterKid"), c.filterKid},
                      {QStringLiteral("FilterValue"), c.filterKid == u"AL" ? QVariant() : QVariant(c.filterValue)},
                      {QStringLiteral("PriceKind"), c.priceKind},
                      {QStringLiteral("OPKind"), c.opKind},
                      {QStringLiteral("RoundNum"), c.roundNum},
                      {QStringLiteral("RoundKind"), c.roundKind},
                      {QStringLiteral("RValue_Percent"), c.percent},
                      {QStringLiteral("RValue_Price"), QVariant::fromValue(c.amount)},
                      {QStringLiteral("UserCode"), Session().UserCode},
                      {QStringLiteral("Ref"), activityRef}};
    return RunOperation(op, rec, QStringLiteral("UpdateKPriceByGroup"));
}

// ---- The tier list --------------------------------------------------------------------

TPriceTierList::TPriceTierList(QWidget* parent) : QGroupBox(QStringLiteral("گروره هدف تغییر قیمت را انتخاب نمایید :"), parent)
{
    setObjectName(QStringLiteral("Cl_Tiers"));
    auto* g = new QGridLayout(this);
    auto heading = [this](const QString& text) {
        auto* l = new QLabel(text, this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    g->addWidget(heading(QStringLiteral("قیمتهای اصلی")), 0, 0);
    g->addWidget(heading(QStringLiteral("سایر قیمتهای فروش")), 0, 1);
    // Captions and names run parallel to the codes in PriceKindText: a tier moved here but not
    // there would change a different price from the one ticked.
    static const char* const captions[TierCount] = {"قیمت خرید کالا", "قیمت فروش عمده", "قیمت فروش خرده",
                                                    "قیمت فروش سوم", "قیمت فروش چهارم", "قیمت فروش پنجم"};
    static const char* const names[TierCount] = {"Ch_KH", "Ch_Fo", "Ch_Re", "Ch_F3", "Ch_F4", "Ch_F5"};
    for (int i = 0; i < TierCount; ++i) {
        Items[i] = ui::Named(new QCheckBox(QString::fromUtf8(captions[i]), this), names[i]);
        // Row 0 holds the headings. The first three tiers fill the left column and the rest the
        // right: index 4 goes to row 2, column 1.
        g->addWidget(Items[i], 1 + i % 3, i / 3);
    }
}

TTierTicks TPriceTierList::Ticks() const
{
    TTierTicks t{};
    for (int i = 0; i < TierCount; ++i)
        t[i] = Items[i]->isChecked();
    return t;
}

bool TPriceTierList::AnyTicked() const
{
    for (QCheckBox* c : Items)
        if (c->isChecked())
            return true;
    return false;
}

void TPriceTierList::Clear()
{
    for (QCheckBox* c : Items)
        c->setChecked(false);
}

// ---- The change box -------------------------------------------------------------------

TPriceChangeBox::TPriceChangeBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PriceChangeBox"));
    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    root->addLayout(left);

    auto* value = new QGroupBox(this);
    auto* vg = new QGridLayout(value);
    Rb_Percent = ui::Named(new QRadioButton(QStringLiteral("درصد"), value), "Rb_Percent");
    Rb_Amount = ui::Named(new QRadioButton(QStringLiteral("مبلغ"), value), "Rb_Amount");
    Sp_Percent = ui::Named(new QSpinBox(value), "Sp_Percent");
    Sp_Percent->setRange(0, 100);
    Sp_Percent->setLayoutDirection(Qt::LeftToRight);
    E_Amount = ui::Named(new ui::CurrencyEdit(value), "E_Amount");
    E_Amount->SetDecimals(0);
    E_Amount->SetThousands(true);
    vg->addWidget(Rb_Percent, 0, 0);
    vg->addWidget(Sp_Percent, 0, 1);
    vg->addWidget(new QLabel(QStringLiteral("%"), value), 0, 2);
    vg->addWidget(Rb_Amount, 1, 0);
    vg->addWidget(E_Amount, 1, 1, 1, 2);
    left->addWidget(value);

    Rg_Op = ui::Named(new ui::RadioGroup(QStringLiteral("   [نوع تغییر]  "),
                                         {QStringLiteral("اضافه شود"), QStringLiteral("کسر شود")}, this, Qt::Horizontal),
                      "Rg_Op");
    // The indexes of the radio groups carry meaning in Fill: here 0 adds and 1 subtracts, so the
    // order of the captions must stay.
    Rg_Op->SetItemIndex(0);
    left->addWidget(Rg_Op);
    Tiers = new TPriceTierList(this);
    left->addWidget(Tiers);

    auto* rounding = new QVBoxLayout;
    root->addLayout(rounding);
    Rg_Round = ui::Named(new ui::RadioGroup(QStringLiteral("  رند شدن ارقام "),
                                            {QStringLiteral("ارقام اصلاً رند نشوند"), QStringLiteral("ارقام کمتر از 10 رند شوند"),
                                             QStringLiteral("ارقام کمتر از 100 رند شوند"),
                                             QStringLiteral("ارقام کمتر از 1000 رند شوند"),
                                             QStringLiteral("ارقام کمتر از 10000 رند شوند")},
                                            this),
                         "Rg_Round");
    // The index is sent as the rounding number itself, 0 meaning no rounding.
    Rg_Round->SetItemIndex(0);
    rounding->addWidget(Rg_Round);
    Rg_Dir = ui::Named(new ui::RadioGroup(QString(), {QStringLiteral("به بالا رند شوند"), QStringLiteral("به پایین رند شوند")}, this),
                       "Rg_Dir");
    Rg_Dir->SetItemIndex(0);
    rounding->addWidget(Rg_Dir);
    rounding->addStretch();

    // Neither radio button is ticked at the start, so both editors wait for a choice.
    Sp_Percent->setEnabled(false);
    E_Amount->setEnabled(false);
    // The clicked signal does not come from setChecked, so code that ticks a button must bring the
    // editors in step itself.
    connect(Rb_Percent, &QRadioButton::clicked, this, &TPriceChangeBox::ValueChoiceChanged);
    connect(Rb_Amount, &QRadioButton::clicked, this, &TPriceChangeBox::ValueChoiceChanged);
    connect(Rg_Round, &ui::RadioGroup::Changed, this, [this](int) { ValueChoiceChanged(); });
    for (QWidget* w : std::initializer_list<QWidget*>{Rb_Percent, Sp_Percent, E_Amount})
        w->installEventFilter(this);
    for (int i = 0; i < Rg_Round->Count(); ++i)
        Rg_Round->Button(i)->installEventFilter(this);
}

void TPriceChangeBox::ValueChoiceChanged()
{
    const bool percent = Rb_Percent->isChecked();
    Sp_Percent->setEnabled(percent);
    E_Amount->setEnabled(!percent);
    // A hidden widget given the focus would take it once shown, so the focus moves only in a
    // visible box.
    if (!percent && isVisible())
        E_Amount->setFocus();
}

// Stops at the first failing test, shows its message and returns false. The percentage is tested
// as text, so an entered 0 passes, while an empty or zero amount is refused. With neither button
// ticked no value is asked for.
bool TPriceChangeBox::CheckValues()
{
    auto refuse = [](QWidget* w, const QString& text) {
        ShowMsg(text);
        // A disabled widget cannot take the focus.
        if (w && w->isEnabled())
            w->setFocus();
        return false;
    };
    if (Rb_Percent->isChecked() && Sp_Percent->cleanText().trimmed().isEmpty())
        return refuse(Sp_Percent, QStringLiteral("مقدار درصد را وارد نمائيد."));
    if (Rb_Amount->isChecked() && E_Amount->TryValue().value_or(Currency()).IsZero())
        return refuse(E_Amount, QStringLiteral("مقدار مبلغ را وارد نمائيد."));
    if (!Tiers->AnyTicked())
        return refuse(Tiers->Items[0], QStringLiteral("نوع مبالغی را که خواهان تغییر آن هستید انتخاب نمایید"));
    return true;
}

// Leaves the filter fields alone; the caller sets them. The value not chosen is sent as 0. For
// example, Fo ticked, 5 percent, subtract and the third rounding choice, upwards, give "  Fo",
// "-", 2, "UP", percent 5 and amount 0.
void TPriceChangeBox::Fill(TGroupPriceChange& c) const
{
    c.priceKind = PriceKindText(Tiers->Ticks());
    c.opKind = Rg_Op->ItemIndex() == 1 ? QStringLiteral("-") : QStringLiteral("+");
    c.roundNum = qMax(0, Rg_Round->ItemIndex());
    c.roundKind = Rg_Dir->ItemIndex() == 1 ? QStringLiteral("DN") : QStringLiteral("UP");
    c.percent = Rb_Percent->isChecked() ? Sp_Percent->cleanText().trimmed().toInt() : 0;
    c.amount = Rb_Amount->isChecked() ? E_Amount->TryValue().value_or(Currency()) : Currency();
}

// The choice between percent and amount, the operation and the rounding direction stay as they
// were.
void TPriceChangeBox::Reset()
{
    Sp_Percent->setValue(0);
    E_Amount->SetValue(Currency());
    Rg_Round->SetItemIndex(0);
    Tiers->Clear();
}

// Enter in either editor reports ValueEntered, so the owner decides what follows; on the percent
// button or a rounding choice it leads to the percentage. Returning true keeps the key from the
// widget and from a dialog's default button.
bool TPriceChangeBox::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (o == Sp_Percent || o == E_Amount) {
                emit ValueEntered();
                return true;
            }
            // "درصد" and the rounding choices.
            if (Sp_Percent->isEnabled())
                Sp_Percent->setFocus();
            // Enter is used up even when the percent editor is disabled and the focus stays put.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
