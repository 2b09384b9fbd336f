/*
 * Acts on single keys, partly through event filters installed on one control at a time. OnEnterKey
 * and EnterMovesTo share a filter class and differ in the call and condition they hand it, while
 * OnKey uses a second class that matches one key code. A filter that acts returns true, which
 * stops the event before the control sees it. ShiftDigit and EnterPressesFocusedButton install
 * nothing and judge a key event passed to them.
 */
#include "platform/widgets/EnterKey.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace ui {

namespace {

class TEnterKeyFilter : public QObject {
public:
    TEnterKeyFilter(QObject* parent, std::function<void()> run, std::function<bool()> when = {})
        : QObject(parent), run_(std::move(run)), when_(std::move(when))
    {
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            // The keypad's Enter carries KeypadModifier, so that bit is masked out; Shift+Enter
            // leaves a bit over and reaches the control. The condition is asked last, only for a
            // matching key.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & ~Qt::KeypadModifier)
                && (!when_ || when_())) {
                run_();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    std::function<void()> run_;
    std::function<bool()> when_;
};

class TKeyFilter : public QObject {
public:
    TKeyFilter(QObject* parent, int key, std::function<void()> run) : QObject(parent), key_(key), run_(std::move(run)) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const auto* k = static_cast<QKeyEvent*>(e);
            if (k->key() == key_ && !(k->modifiers() & ~Qt::KeypadModifier)) {
                run_();
                return true;
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    int key_;
    std::function<void()> run_;
};

} // namespace

void OnEnterKey(QWidget* control, std::function<void()> run)
{
    control->installEventFilter(new TEnterKeyFilter(control, std::move(run)));
}

void EnterMovesTo(QWidget* control, QWidget* next, std::function<bool()> when)
{
    // The lambda keeps a bare pointer, so next must outlive the control's use of this filter.
    control->installEventFilter(new TEnterKeyFilter(control, [next] { next->setFocus(); }, std::move(when)));
}

void OnKey(QWidget* control, int key, std::function<void()> run)
{
    control->installEventFilter(new TKeyFilter(control, key, std::move(run)));
}

int ShiftDigit(const QKeyEvent* e)
{
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (e->modifiers() & Qt::ControlModifier)
        return -1;
    if (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9)
        return shift ? e->key() - Qt::Key_0 : -1;
    // A sign counts without a look at Shift, except the asterisk. 1, 2, 9 and 0 are found only by
    // their digit keys above.
    switch (e->key()) {
    case Qt::Key_NumberSign: return 3;
    case Qt::Key_Dollar: return 4;
    case Qt::Key_Percent: return 5;
    case Qt::Key_AsciiCircum: return 6;
    case Qt::Key_Ampersand: return 7;
    case Qt::Key_Asterisk: return shift ? 8 : -1;   // not the numeric pad's "*"
    default: return -1;
    }
}

bool EnterPressesFocusedButton(const QKeyEvent* e, QWidget* window)
{
    // Only Control is excluded, so Shift+Enter counts here, unlike in the filters.
    if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || (e->modifiers() & Qt::ControlModifier))
        return false;
    if (auto* b = qobject_cast<QPushButton*>(window->focusWidget()); b && b->isEnabled())
        b->click();
    return true;
}

} // namespace ui
