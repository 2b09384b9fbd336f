#pragma once
// The calling contract of the due-date averaging form ("راس گيري", TFPurchasep of treasury/,
// which registers it): a caller hands over the page, its dated amounts (with the goods name
// on the goods page) and, on the goods page, its totals of cash and credit goods; the form
// averages them about its base date (today, which the user may change) and is shown modally.
// The receipt and payment forms, the issued voucher editor, the invoice screens and the
// statements open it so:
//
//   TDueDateAveraging call{.page = TDueAveragingPage::Cheques};
//   for (...each line...) call.rows.append({date, amount});
//   OpenDueDateAveraging(this, call);

#include "platform/db/Currency.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

enum class TDueAveragingPage {
    Cheques,   // Tb_Cheqe: items typed or handed over, with their entry panel
    Goods      // Tb_Kala: invoice lines on credit terms, with the goods names and the totals
};

struct TDueAveragingRow {
    QString date;    // Solar text "YYYY/MM/DD"
    Currency amount;
    QString name{};  // the goods name (goods page)
};

struct TDueDateAveraging {
    TDueAveragingPage page = TDueAveragingPage::Cheques;
    QList<TDueAveragingRow> rows{};
    Currency cashGoods{};     // Cx_Naghd: the sum of the cash goods (goods page)
    Currency creditGoods{};   // Cx_Oder: the sum of the goods on credit (goods page)
    QString caption{};        // empty: the form's own
};

// Shows the form modally on the call; false (nothing shown) while treasury/ has not
// registered it.
bool OpenDueDateAveraging(QWidget* owner, const TDueDateAveraging& call);

// The form treasury/ registers (RegisterPurchasepScreen); tests may put a stand-in here.
using TDueDateAveragingFn = std::function<void(QWidget*, const TDueDateAveraging&)>;
TDueDateAveragingFn& DueDateAveragingPeer();
