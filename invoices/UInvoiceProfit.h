#pragma once
// The profit of a sale ("مشاهده سود و زيان"): its gross profit (the lines' profit), its net
// profit (less the overall discount and the freight) and the party's balance after it.
// Only for a user with User_CanSeeProfit_InFo; the company's Profit_Label_Name names the
// two profits when it is set. Read only: Return or Esc closes it.
//
// Also here, the goods page of the due-date averaging of an invoice's lines, which the
// entry and the edit forms both hand over.

#include "core/UBaseForm.h"
#include "core/UDueDateAveraging.h"
#include "platform/db/Currency.h"

class QLabel;
namespace db {
class Query;
}

class TFInvoiceProfit : public TEditDialog {
    Q_OBJECT
public:
    explicit TFInvoiceProfit(QWidget* owner);

    QLabel *Label50, *Label52;   // the profits' captions
    QLabel *F_Profit, *Profit, *F_Mandeh, *last_Tashkhis;
};

// The values the view shows: the balance with its mark ("بد", "بس" or empty).
struct TInvoiceProfitView {
    Currency net{}, gross{}, balance{};
    QString mark{};
};
// The view shown modally over `owner`; nothing without the right.
void ShowInvoiceProfit(QWidget* owner, const TInvoiceProfitView& v);

// The view of issued sale `number` (its header's Sum_Profit, UnTakhfif, Pr_Haz_Haml_FO; the
// balance not kept: 0, no mark); nothing without the right or without the invoice.
void ShowIssuedInvoiceProfit(QWidget* owner, int number);

// The goods page of the averaging for the goods lines of `lines` (K_Code, K_Name1,
// Sum_Price), dated from the Solar date `date`: a line whose goods have a sale period
// (KalaId.K_SalePeriod) of a day or more is a row that many days after the date and counts
// as credit, any other line counts as cash. The lines' cursor is kept; a database error is
// shown (logged under `who`) and leaves the rows read so far.
TDueDateAveraging GoodsDueDateAveraging(db::Query& lines, const QString& date, const QString& who);
