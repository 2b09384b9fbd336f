#pragma once
// The terms of a proforma or a sales order, asked before it is saved (caption "ورود
// اطلاعات پيش فاکتور" or "ورود اطلاعات سفارش فروش", or the opener's): the customer's
// title, phone and address as printed (the opener fills them from the party), the
// warranty terms, how the invoice is settled (cash, or credit for 1 to 300 days), the
// offer's validity date (today plus 3 days) and a description.
//
// Enter moves title, phone, address, warranty terms, the settlement choice (credit goes to
// the days), the days, the date, then the confirm button; Up in the address goes back to
// the title. Confirm refuses a date typed that is not a date ("لطفاً يک تاريخ صحيح وارد
// نماييد"); an empty one is no date. Esc with a title typed asks before leaving.
//
// Its record: Customer_Title, Customer_Tel, Customer_Addr, GarantySharayet, DescRiption
// (NULL when empty), Credit (0 cash, 1 credit), Days, Exp_PreFactor_Date (a date, or NULL),
// and after OK KindOfBalance, the settlement text the drafts keep.

#include "core/UBaseForm.h"
#include "core/URecord.h"

#include <optional>

class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
namespace ui {
class RadioGroup;
class SolarDateEdit;
}

class TFPreFactor : public TEditDialog {
    Q_OBJECT
public:
    explicit TFPreFactor(QWidget* owner);

    QLineEdit* cxTextEdit1;         // "عنوان مشتري :"
    QLineEdit* cxTextEdit4;         // "تلفن:"
    QLineEdit* cxTextEdit2;         // "آدرس مشتري :"
    QLineEdit* cxTextEdit3;         // "شرايط ضمانت کــــــالا :"
    ui::RadioGroup* RzRadioGroup1;  // "  :نحوه پرداخت وجه فاکتور ": cash, credit
    QSpinBox* cxSpinEdit1;          // the days of credit
    ui::SolarDateEdit* PreFactor_Date;
    QPlainTextEdit* cxDesc;

    bool Validate() override;
    void Store(TRecord& r) const override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
};

// The settlement text of a draft: "بصورت نقدي", or "بصورت مدتي تا " + days + "  روز".
QString KindOfBalanceText(bool credit, int days);

// The dialog with `caption`, the title, phone and address filled, cash and today plus 3
// days; the confirmed record, or nothing.
std::optional<TRecord> AskPreFactorTerms(QWidget* owner, const QString& caption, const QString& title,
                                         const QString& tel, const QString& addr);
