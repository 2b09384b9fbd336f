#pragma once
// The goods entry of a retail invoice correction (TFRavudu_NE while correcting): the
// warehouse box, the goods search box and the line commands act on the temporary copy.
//
// The search box, Enter:
//  - empty: the goods search (F2);
//  - "+n", "-n", "/n": the current line's quantity set to n, lowered by n, raised by n
//    (whole goods rounded halves to even; n above 90000, a result of 0 or less, or a goods
//    with serials, batches or models refused with their texts);
//  - otherwise, a warehouse chosen first: a scale barcode of the company's layout (prefix
//    and length) whose code part is a goods' technical code is a scale line; any other
//    text goes to uspLockUpKala (LookUpKala); not found beeps and says so.
// Typing: a letter opens the goods search with it (KindOfSearchKala), '*' with the text so
// far as a code; ! # $ % ( ) @ \ ^ | ~ are ignored; Up goes to the grid.
//
// The goods step: a stock-controlled goods without stock is refused; with a station price
// (the column Options_Store.PosFactorPrice names, "RE" the retail price) plain goods and
// scale entries are added at once, others (serials, batches, models, fractions) through
// the line dialog (ravudu/UR_SelectKalaCall.h); without a price the warning, and the dialog
// only for a cashier who may change prices.
//
// Every line written: the price is the party's group price when there is one, else the
// station's; a goods rule gives the discount (GetRavuduTakhfif); with CalcTaxIsEnable the
// tax and duty come from CalcKalaTaxDuty on the line's own unit price (so a line sold at
// the party's price carries the tax of that price); a goods of an active sale plan is
// refused while correcting (the plan compared with the server's present date). After each
// change the window recomputes its totals.

#include "platform/db/Currency.h"
#include "platform/db/Quantity.h"

#include <QObject>
#include <QString>
#include <optional>

class TFRavudu_NE;
struct TLineAmounts;
struct TRSelectKalaLine;
struct TScaleBarcode;

inline const QString kMsgRGENotANumber = QStringLiteral("عدد وازد شده مقدار صحیح نمی باشد");
inline const QString kMsgRGEBadNumber = QStringLiteral("عدد وارد شده مقدار صحیح نمی باشد");
inline const QString kMsgRGESpecialGoods = QStringLiteral(
    "چون کالای شما دارای ویژگی خاص می باشد بنا براین نمی توان \r\nاز کاراکتر های خاص جهت اضافه و یا کسر کردن مقدار کالا استفاده نمود");
inline const QString kMsgRGEBadResult = QStringLiteral("با اعمال عدد وارد شده تعداد کالا صحيح نمي باشد");
inline const QString kMsgRGENotFound = QStringLiteral("كالاي مورد نظر يافت نشد");
inline const QString kMsgRGENoStock = QStringLiteral("موجودي كالاي انتخاب شده صفر مي باشد");
inline const QString kMsgRGENoPrice = QStringLiteral(
    "براي اين كالا قيمت تعيين نشده است\r\nدر ابتدا کالا را از ليست خريد مشتري جدا نموده و براي اصلاح مشکل با سوپر وايزر تماس بگيريد");
inline const QString kMsgRGEScaleNoPrice = QStringLiteral("براي کالاي وزني مور نظر قيمت تعيين نشده است");
inline const QString kMsgRGESalePlan = QStringLiteral("شما در اصلاح فاکتور نمی توانید کالای دارای طرح فروش را انتخاب کنید");
inline const QString kMsgRGEAskDelete = QStringLiteral("آيا مطمئن به حذف اين کالا از فاکتور هستيد؟");
inline const QString kMsgRGEGoodsGone = QStringLiteral("کالایی را که می خواهید مقادیر آن رااصلاح کنید از سرور حذف شده است");
inline const QString kMsgRGEBasketSkipped =
    QStringLiteral("برخي از کالاهاي سبد بدليل نداشتن موجودي و يا نداشتن قيمت درج نشدند.");
inline const QString kMsgRGESoftwareError = QStringLiteral("وقوع خطا در نرم افزار");

// The goods row of a warehouse, as the entry reads it.
struct TRavuduGoods {
    QString A_Code, A_Name, K_Code, K_Name1;
    Quantity Mojodi, K_NuInBox;
    Currency L_P_Kharid, StationPrice;
    bool Point_Flag = false, Serial_flag = false, Exp_Flag = false, Model_Flag = false, Ctrl = false;
    bool Special() const { return Serial_flag || Exp_Flag || Model_Flag; }
};

class TRavuduGoodsEntry : public QObject {
    Q_OBJECT
public:
    explicit TRavuduGoodsEntry(TFRavudu_NE& form);

    // The company's repeat-goods policy ('A', 'N', 'Q'); empty: SysActionOnRepeatKala.
    QString repeatPolicy;

    void SearchEnter();
    void QuickCommand(const QString& text);
    void OpenSearch(const QString& typed = {}, bool asCode = false);   // F2
    void DeleteCurrentLine();                                            // F3
    void EditCurrentLine();                                              // F4
    void Basket(QChar key);                                              // Ctrl+Shift+key
    void WarehouseChosen();

    // The goods row of the warehouse (active, shown in invoice searches or in stock).
    std::optional<TRavuduGoods> ReadGoods(const QString& a, const QString& k);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool active() const;
    bool haveWarehouse();
    void goodsStep(const QString& kCode, const std::optional<TScaleBarcode>& scale);
    // One unit more of an existing line, or a new line of one; false when refused.
    bool addOneUnit(const TRavuduGoods& g);
    void addScaleLine(const TRavuduGoods& g, const TScaleBarcode& b);
    void dialogRoute(const TRavuduGoods& g);
    // The line the dialog gave back: its quantities by its unit, price, discount, tax.
    TLineAmounts dialogLine(const TRavuduGoods& g, const TRSelectKalaLine& l, Quantity& qty, Quantity& qty2) const;
    bool salePlanRefuses(const QString& kCode);
    Currency partyPrice(const TRavuduGoods& g) const;
    Currency ruleDiscount(const QString& kCode, Quantity qty, Currency price, Currency otherwise) const;
    void tax(const QString& kCode, Quantity qty, Currency price, Currency discount, Currency& t, Currency& d) const;
    // After a write: the lines shown on the row, the box emptied and focused, the totals.
    void changed(double row, bool edited = false);
    void refuseText(const QString& message, int beepMs = 50);
    QChar policy() const;

    TFRavudu_NE& f_;
};
