#pragma once
// What an opener asks of the retail invoice viewer (TFRavudu_NE, ravudu/) it made: the
// number put into its number box with the all-invoices scope ticked, and loaded as Enter in
// the box does. The work reports open the viewer this way, after closing an open one.

class TRetailInvoiceView {
public:
    virtual ~TRetailInvoiceView() = default;
    virtual void ViewRetailInvoice(int number) = 0;
};
