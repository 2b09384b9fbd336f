#pragma once
// Texts of several lines as the screens show them. The program's texts break their lines
// with CR LF, LF CR, CR or LF alone; a label breaks only at LF.

#include <QString>
#include <QStringList>

namespace ui {

// The text with each line break (CR LF, LF CR, CR or LF) as one LF, and without the blanks
// that end its lines (they show nothing, and a right-to-left label would shift the line by
// them).
QString PlainLineBreaks(const QString& text);
// The text's lines, split at each line break as above.
QStringList TextLines(const QString& text);

// A run that reads left to right inside any paragraph (a path, an address, a report's
// [expression]): its slashes, brackets and parentheses stay where they are written.
QString LeftToRight(const QString& text);
// A caption whose first letters are Latin ("IP …") laid out right to left as a whole, so
// that its closing colon ends it on the left.
QString RightToLeft(const QString& text);

} // namespace ui
