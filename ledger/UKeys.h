#pragma once
// The keys the ledger's dialogs react to in their boxes' event filters: a key pressed
// without Ctrl or Alt (Shift does not matter), Enter on either keypad.

#include <QKeyEvent>

inline bool IsKeyPress(const QEvent* e, int key)
{
    return e->type() == QEvent::KeyPress && static_cast<const QKeyEvent*>(e)->key() == key
           && !(static_cast<const QKeyEvent*>(e)->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

inline bool IsEnterPress(const QEvent* e) { return IsKeyPress(e, Qt::Key_Return) || IsKeyPress(e, Qt::Key_Enter); }
