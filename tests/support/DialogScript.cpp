/*
 * Answers modal dialogs from a queue of actions so that tests run without a user. While a script
 * lives it is the modal interceptor, and Exec() records each dialog it is given before running it.
 * step() then applies queued actions from inside the dialog's event loop until it closes. A dialog
 * that finds no answer is noted as unexpected and ends with 0.
 */
#include "tests/support/DialogScript.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace qxtest {

namespace {

// Hidden and disabled buttons are passed over, as a user could not press them.
bool pressResult(QDialog& d, int result)
{
    for (QAbstractButton* b : d.findChildren<QAbstractButton*>())
        if (ui::ButtonResult(*b) == result && b->isVisible() && b->isEnabled()) {
            b->click();
            return true;
        }
    return false;
}

} // namespace

// The earlier interceptor is kept and put back, so nested scripts must end in reverse order.
DialogScript::DialogScript() { previous_ = ui::SetModalInterceptor(this); }
DialogScript::~DialogScript() { ui::SetModalInterceptor(previous_); }

DialogScript& DialogScript::Answer(int result)
{
    return Do([result](QDialog& d) {
        if (!pressResult(d, result))
            d.done(result);
    });
}

DialogScript& DialogScript::Key(int key, Qt::KeyboardModifiers mods)
{
    return Do([key, mods](QDialog& d) {
        QWidget* target = d.focusWidget() ? d.focusWidget() : &d;
        QTest::keyClick(target, Qt::Key(key), mods);
    });
}

DialogScript& DialogScript::Input(const QString& text)
{
    return Do([text](QDialog& d) {
        // The spin box is tried first because it holds a line edit of its own; interpretText()
        // turns the typed text into its value.
        if (auto* spin = d.findChild<QAbstractSpinBox*>()) {
            spin->findChild<QLineEdit*>()->setText(text);
            spin->interpretText();
        } else if (auto* e = d.findChild<QLineEdit*>()) {
            e->setText(text);
        }
        if (!pressResult(d, 1))
            d.accept();
    });
}

DialogScript& DialogScript::Check(bool on)
{
    return Do([on](QDialog& d) {
        if (auto* c = d.findChild<QCheckBox*>())
            c->setChecked(on);
        if (!pressResult(d, 1))
            d.accept();
    });
}

DialogScript& DialogScript::Accept()
{
    return Do([](QDialog& d) { d.accept(); });
}

DialogScript& DialogScript::Reject()
{
    return Do([](QDialog& d) { d.reject(); });
}

DialogScript& DialogScript::Do(Action action)
{
    queue_.append(std::move(action));
    return *this;
}

QStringList DialogScript::Texts() const
{
    QStringList t;
    for (const Shown& s : shown_)
        t << s.text;
    return t;
}

void DialogScript::Clear()
{
    queue_.clear();
    shown_.clear();
    unexpected_.clear();
}

void DialogScript::step(QDialog& dialog)
{
    QPointer<QDialog> d(&dialog);
    // The zero timer fires once exec() is running, when the dialog is visible. The QPointer covers
    // a dialog deleted by its own action.
    QTimer::singleShot(0, &dialog, [this, d] {
        if (!d || !d->isVisible())
            return;
        if (queue_.isEmpty()) {
            unexpected_ << QStringLiteral("left open: ") + ui::DialogText(*d);
            d->done(0);
            return;
        }
        // Taken off before it runs, since the action may open another dialog that needs the next
        // answer.
        Action a = queue_.takeFirst();
        a(*d);
        if (d && d->isVisible())
            step(*d);  // still open: the next answer goes to the same dialog
    });
}

int DialogScript::Exec(QDialog& dialog)
{
    shown_.append({QString::fromLatin1(dialog.metaObject()->className()), dialog.objectName(), dialog.windowTitle(),
                   ui::DialogText(dialog)});
    // With nothing queued the dialog is never shown, so the test cannot hang.
    if (queue_.isEmpty()) {
        // A dialog without a text is named by its class, so that the failure says which.
        const QString text = ui::DialogText(dialog);
        unexpected_ << (text.isEmpty() ? QString::fromLatin1(dialog.metaObject()->className()) : text);
        return 0;
    }
    step(dialog);
    return dialog.exec();
}

} // namespace qxtest
