#pragma once
// The profit of an issued sale ("مشاهده سود و زيان"): its gross profit (the lines' profit),
// its net profit (less the overall discount and the freight) and the party's balance
// after it (not kept: 0, no mark). Only for a user with User_CanSeeProfit_InFo; the
// company's Profit_Label_Name names the two profits when it is set. Read only: Return or
// Esc closes it.

#include "core/UBaseForm.h"

class QLabel;

class TFInvoiceProfit : public TEditDialog {
    Q_OBJECT
public:
    explicit TFInvoiceProfit(QWidget* owner);

    QLabel *Label50, *Label52;   // the profits' captions
    QLabel *F_Profit, *Profit, *F_Mandeh, *last_Tashkhis;
};

// The view of issued sale `number` (its header's Sum_Profit, UnTakhfif, Pr_Haz_Haml_FO),
// shown modally over `owner`; nothing without the right or without the invoice.
void ShowIssuedInvoiceProfit(QWidget* owner, int number);
