#pragma once
// The issued invoice whose lines the invoice form copies (Ctrl+Insert, "انتخاب شماره فاکتور"):
// its kind (purchase, purchase return, sale return, sale; purchase first) and its number.
// The number box has the focus; Enter on a kind takes it and goes to the number, Enter on
// the number or Ctrl+S confirms, refused while the number is empty; Esc and the cancel
// button leave without asking. The dialog writes nothing: the form copies what was chosen.

#include "invoices/UInvoiceKind.h"

#include <QString>
#include <optional>

class QWidget;

struct TFactorToCopy {
    QString number;   // as typed (trimmed)
    TInvoiceKind kind;
};

// Shows the dialog; the choice after OK.
std::optional<TFactorToCopy> AskFactorToCopy(QWidget* owner);
