#pragma once
// What the price screens share: the seven list prices of a goods item, the markup of a sale
// price over the purchase price with its rounding, the text of the price tiers a change
// by group names, the change by group itself (UpdateKPriceByGroup;1) with its statuses,
// the tier check list and the box of a change by percentage or amount, and the goods
// code and name as the company shows them in a list statement.
//
// db/company/layer/052_goods_prices.sql holds the two price procedures and the arithmetic
// of a change by group.

#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/db/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/widgets/Forward.h"

#include <QGroupBox>
#include <QString>
#include <array>
#include <optional>

// The seven list prices: purchase K_PrKH, wholesale K_PrFo, single sale K_PrRe, consumer
// P_Fo2, third to fifth sale P_Fo3 .. P_Fo5.
struct TGoodsPrices {
    Currency kh, fo, re, f2, f3, f4, f5;
};
// The seven prices of the row in front, the purchase and wholesale prices from the named
// fields (a list may show other prices in their place).
TGoodsPrices PricesOfRow(const db::DataSet& row, QStringView purchase = u"K_PrKH", QStringView wholesale = u"K_PrFo");

inline const QString& kMsgPriceCorrected = kMsgYourEditDone;
inline const QString kMsgGroupPriceDone = QStringLiteral("تغيير قيمت با موفقيت انجام شد.");
inline const QString& kMsgReportMissing = kMsgReportFileNotFound;

// A sale price marked up over the purchase price: purchase + purchase × percent / 100,
// rounded to the nearest multiple of 10^nuRound rials (1, 10 or 100), a value halfway going
// to the even multiple: 12,345 at 10 percent gives 13,580 (13,579.5 to the even 13,580)
// unrounded and to 10 rials, 13,600 to 100; 1,000 at 25 percent to 100 rials gives 1,200.
// Nothing when the purchase price or the percent is not above 0.
std::optional<Currency> MarkupPrice(Currency purchase, int percent, int nuRound);

// The six tiers a change by group may name, in the order of their codes.
enum TPriceTier : int { TierKH, TierFo, TierRe, TierF3, TierF4, TierF5, TierCount };
using TTierTicks = std::array<bool, TierCount>;

// The tiers as UpdateKPriceByGroup takes them: each code after a blank, consecutive codes
// separated by a comma and a blank, one more blank in front when KH is not named: only
// the wholesale price "  Fo"; purchase and single sale " KH,  Re". Empty for none.
QString PriceKindText(const TTierTicks& ticks);

// One change by group: which goods (FilterKid "AL", "KG", "KI", "KN", "KC" and its value),
// the tiers, "+" or "-", the rounding (0 none, 1 to 4 the part below 10 to 10,000) and its
// direction ("UP", "DN"), a percentage or an amount.
struct TGroupPriceChange {
    QString filterKid;
    QString filterValue;
    QString priceKind;
    QString opKind = QStringLiteral("+");
    int roundNum = 0;
    QString roundKind = QStringLiteral("UP");
    int percent = 0;
    Currency amount;
};

// UpdateKPriceByGroup;1 for the change, with the logged-in user's code: its statuses' texts
// (-10, -1 and -2, any other failure "خطا در اجرا پروسه"), a database error written to the
// error log under "UpdateKPriceByGroup" and shown with `errorText` (the server's state and
// message after it when `errorDetail`), and after a success the activity "تغییر قیمت گروهی
// کالا" with the reference given. Nothing is shown for a success.
TOpResult RunGroupPriceChange(const TGroupPriceChange& change, const QString& activityRef, const QString& errorText,
                              bool errorDetail);

// The two-column check list of the tiers under "گروره هدف تغییر قیمت را انتخاب نمایید :", with
// the headings "قیمتهای اصلی" and "سایر قیمتهای فروش"; nothing ticked at first.
class TPriceTierList : public QGroupBox {
    Q_OBJECT
public:
    explicit TPriceTierList(QWidget* parent = nullptr);
    std::array<QCheckBox*, TierCount> Items{};
    TTierTicks Ticks() const;
    bool AnyTicked() const;
    void Clear();
};

// The choices of a change by percentage or amount: "   [نوع تغییر]  " (add, deduct), "  رند
// شدن ارقام " with the direction, "درصد" with its spin box (0 to 100) and "%", "مبلغ" with its
// amount box, and the tier list. Choosing "درصد", "مبلغ" or any rounding enables the
// percentage box while "درصد" is chosen, else the amount box, which takes the focus.
class TPriceChangeBox : public QWidget {
    Q_OBJECT
public:
    explicit TPriceChangeBox(QWidget* parent = nullptr);
    ui::RadioGroup* Rg_Op;         // "اضافه شود" (default), "کسر شود"
    ui::RadioGroup* Rg_Round;      // none (default), below 10, 100, 1000, 10000
    ui::RadioGroup* Rg_Dir;        // "به بالا رند شوند" (default), "به پایین رند شوند"
    QRadioButton* Rb_Percent;      // "درصد"
    QRadioButton* Rb_Amount;       // "مبلغ"
    QSpinBox* Sp_Percent;
    ui::CurrencyEdit* E_Amount;
    TPriceTierList* Tiers;

    // The enabling of the two value boxes by the value choice.
    void ValueChoiceChanged();
    // The checks of the value and the tiers, in order: the percentage chosen and its text
    // empty, the amount chosen and 0, no tier ticked; false after the refusal's message.
    bool CheckValues();
    // The change's tiers, operation, rounding and value (neither value without a choice).
    void Fill(TGroupPriceChange& c) const;
    // Values back to 0, no rounding, no tier; the operation and direction stay.
    void Reset();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

signals:
    // Enter in a value box: the confirm button's turn.
    void ValueEntered();
};

// The goods code and name the company shows, for list statements over KalaId K that start
// with kShownGoodsPrologue ("WITH p AS (...)" and then "FROM p CROSS JOIN dbo.KalaId K"):
// K_UserCode by dbo.WhichKalaCode() and K_Name1 by dbo.WhichKalaName().
inline const QString kShownGoodsPrologue =
    QStringLiteral("WITH p AS (SELECT dbo.WhichKalaCode() AS CodeKind, dbo.WhichKalaName() AS NameKind)\n");
inline const QString kShownGoodsColumns = QStringLiteral(
    "CASE p.CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode ELSE K.K_Code END"
    " AS K_UserCode,\n"
    "       CASE WHEN p.NameKind = 'FN' THEN dbo.KalaFullName(K.K_Code) ELSE K.K_Name1 END AS K_Name1");
