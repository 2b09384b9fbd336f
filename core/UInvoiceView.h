#pragma once
// What an opener asks of the invoice edit form (TFEditBill, invoices/) it made: the number
// loaded as Enter in its number box does. The folders before invoices/ (the voucher
// window's drill-down) reach the form through it; later folders use OpenInvoiceDocument.

#include <Qt>
#include <QtGlobal>

class TInvoiceView {
public:
    virtual ~TInvoiceView() = default;
    // The number into the number box and loaded (shift: the trigger's shift state).
    virtual void ViewInvoiceNumber(qint64 number, Qt::KeyboardModifiers shift) = 0;
};
