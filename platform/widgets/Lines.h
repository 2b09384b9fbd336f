#pragma once
// Texts of several lines as the screens show them. The program's texts break their lines
// with CR LF, LF CR, CR or LF alone; a label breaks only at LF.

#include <QString>
#include <QStringList>

namespace ui {

// The text with each line break (CR LF, LF CR, CR or LF) as one LF.
QString PlainLineBreaks(const QString& text);
// The text's lines, split at each line break as above.
QStringList TextLines(const QString& text);

} // namespace ui
