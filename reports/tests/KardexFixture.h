#pragma once
// What the kardex tests share: a stand-in for the invoice edit form (the number it is
// shown), the messages a computation showed, without the goods tree picker's window, and
// the picker's answer as a person gives it.

#include "core/UDM1.h"
#include "core/UInvoiceView.h"
#include "reports/inventory/UTreeListOfKala.h"
#include "platform/grid/GridView.h"
#include "tests/support/DialogScript.h"

#include <QStringList>
#include <QTest>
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

// The goods tree picker's answer: warehouse `a` with Enter when it opens on its warehouse
// page, then goods item `k` with Enter (none: Esc).
inline qxtest::DialogScript::Action KardexTreePick(const QString& a, const QString& k)
{
    return [a, k](QDialog& d) {
        auto& t = dynamic_cast<TFtreeListOfKala&>(d);
        if (t.ActivePage() == u"ANBAR" && FDM1->TAnbarID.Locate(u"A_Code", a)) {
            t.G_Anbar->SyncSelection();
            QTest::keyClick(t.G_Anbar->View(), Qt::Key_Return);
        }
        if (!t.isVisible())
            return;
        if (k.isEmpty() || !t.MsTree.Locate(u"K_Code", k)) {
            QTest::keyClick(&t, Qt::Key_Escape);
            return;
        }
        t.Page().list->SyncSelection();
        QTest::keyClick(t.Page().view, Qt::Key_Return);
    };
}
