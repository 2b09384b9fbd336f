#include "platform/widgets/InputGuards.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWheelEvent>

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

class InputGuards : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::Polish:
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
