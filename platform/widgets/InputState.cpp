/*
 * Flattens the widgets below a root into name=value strings, so that two lists taken at different
 * moments can be compared for equality.
 */
#include "platform/widgets/InputState.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace ui {

QStringList InputState(const QWidget* root)
{
    QStringList values;
    // A null root gives the same empty list as a root without inputs.
    if (!root)
        return values;
    // The search is recursive but leaves out root itself, so an input box passed as root is not
    // read.
    for (const QWidget* w : root->findChildren<const QWidget*>()) {
        const QString name = w->objectName();
        if (const auto* c = qobject_cast<const QComboBox*>(w)) {
            // Index and text are both kept: entries with equal text differ by index, and text
            // typed into an editable box can change while the index stays.
            values << name + u'=' + QString::number(c->currentIndex()) + u'|' + c->currentText();
        } else if (const auto* e = qobject_cast<const QLineEdit*>(w)) {
            // A combo box's or a spin box's own line edit is read through its owner.
            if (!qobject_cast<const QComboBox*>(e->parentWidget()) && !qobject_cast<const QAbstractSpinBox*>(e->parentWidget()))
                values << name + u'=' + e->text();
        } else if (const auto* s = qobject_cast<const QAbstractSpinBox*>(w)) {
            values << name + u'=' + s->text();
        } else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
            if (b->isCheckable())
                values << name + (b->isChecked() ? QStringLiteral("=1") : QStringLiteral("=0"));
        } else if (const auto* t = qobject_cast<const QTextEdit*>(w)) {
            if (!t->isReadOnly())
                values << name + u'=' + t->toPlainText();
        } else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w)) {
            if (!p->isReadOnly())
                values << name + u'=' + p->toPlainText();
        }
    }
    return values;
}

} // namespace ui
