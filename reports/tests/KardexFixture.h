#pragma once
// What the kardex tests share: a stand-in for the invoice edit form (the number it is
// shown) and the messages a computation showed, without the goods tree picker's window.

#include "core/UInvoiceView.h"
#include "tests/support/DialogScript.h"

#include <QStringList>
#include <QWidget>

// The invoice edit form until the invoices' screens are registered: the number it is shown.
class KardexInvoiceStandIn : public QWidget, public TInvoiceView {
public:
    using QWidget::QWidget;
    qint64 shown = 0;
    void ViewInvoiceNumber(qint64 number, Qt::KeyboardModifiers) override { shown = number; }
};

// The messages shown, without the picker's own window.
inline QStringList kardexMessages(const qxtest::DialogScript& script)
{
    QStringList out;
    for (const auto& d : script.ShownDialogs())
        if (d.className != u"TFtreeListOfKala")
            out << d.text;
    return out;
}
