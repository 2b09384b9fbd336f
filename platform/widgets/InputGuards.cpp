#include "platform/widgets/InputGuards.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWheelEvent>
#include <optional>

namespace ui {

namespace {

// The value box an object belongs to (itself, or the box whose part it is).
QWidget* valueBoxOf(QObject* o)
{
    for (QWidget* w = qobject_cast<QWidget*>(o); w; w = w->parentWidget()) {
        if (qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
            return w;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

// Whether a box that takes text is read only; nothing for other widgets.
std::optional<bool> readOnlyOf(QObject* o)
{
    if (auto* e = qobject_cast<QLineEdit*>(o))
        return e->isReadOnly();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(o))
        return s->isReadOnly();
    if (auto* p = qobject_cast<QPlainTextEdit*>(o))
        return p->isReadOnly();
    if (auto* t = qobject_cast<QTextEdit*>(o))
        return t->isReadOnly();
    return std::nullopt;
}

// A read-only box is filled with the window's colour, so that it reads as a value shown
// rather than one to type; its own fill comes back when it takes input again.
void showReadOnly(QWidget* w, bool readOnly)
{
    static const char* const kOwnBase = "qxEditableBase";
    QPalette p = w->palette();
    const QVariant own = w->property(kOwnBase);
    if (readOnly) {
        if (!own.isValid())
            w->setProperty(kOwnBase, p.brush(QPalette::Active, QPalette::Base));
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            p.setBrush(g, QPalette::Base, p.brush(g, QPalette::Window));
    } else if (own.isValid()) {
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            p.setBrush(g, QPalette::Base, own.value<QBrush>());
        w->setProperty(kOwnBase, QVariant());
    } else {
        return;
    }
    w->setPalette(p);
}

class InputGuards : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::ReadOnlyChange:
            if (const auto readOnly = readOnlyOf(o))
                showReadOnly(static_cast<QWidget*>(o), *readOnly);
            break;
        case QEvent::Polish:
            if (const auto readOnly = readOnlyOf(o); readOnly && *readOnly)
                showReadOnly(static_cast<QWidget*>(o), true);
            if (auto* box = qobject_cast<QAbstractSpinBox*>(o))
                strongFocus(box);
            else if (auto* combo = qobject_cast<QComboBox*>(o))
                strongFocus(combo);
            else if (auto* view = qobject_cast<QAbstractItemView*>(o))
                view->setTabKeyNavigation(false);
            break;
        case QEvent::Wheel:
            if (QWidget* box = valueBoxOf(o); box && !focused(box)) {
                // Not for the box: to what holds it, as if the box were not there (an event
                // the program sends is not passed on by Qt itself, so it is walked up here).
                const auto* we = static_cast<QWheelEvent*>(e);
                for (QWidget* holder = box->parentWidget(); holder; holder = holder->parentWidget()) {
                    QWheelEvent passed(holder->mapFromGlobal(we->globalPosition()), we->globalPosition(), we->pixelDelta(),
                                       we->angleDelta(), we->buttons(), we->modifiers(), we->phase(), we->inverted(),
                                       we->source());
                    QCoreApplication::sendEvent(holder, &passed);
                    if (passed.isAccepted() || holder->isWindow())
                        break;
                }
                return true;
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(o, e);
    }

private:
    static bool focused(QWidget* box)
    {
        const QWidget* f = QApplication::focusWidget();
        return box->hasFocus() || (f && box->isAncestorOf(f));
    }
    static void strongFocus(QWidget* w)
    {
        if (w->focusPolicy() == Qt::WheelFocus)
            w->setFocusPolicy(Qt::StrongFocus);
    }
};

} // namespace

void InstallInputGuards(QApplication& app)
{
    static InputGuards* guards = nullptr;
    if (guards)
        return;
    guards = new InputGuards(&app);
    app.installEventFilter(guards);
}

} // namespace ui
