#pragma once
// What a form's boxes hold, to tell whether a person changed anything since a moment.

#include <QStringList>

class QWidget;

namespace ui {

// The values of every input box under root, in the order of the widget tree: line edits
// and spin and date boxes by their text, combo boxes by their text and index, checkable
// buttons by their state, text editors by their plain text. Labels, plain buttons and
// read-only text editors are left out; hidden boxes count (a page not shown still holds
// what was typed there).
QStringList InputState(const QWidget* root);

} // namespace ui
