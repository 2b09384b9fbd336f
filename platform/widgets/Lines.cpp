#include "platform/widgets/Lines.h"

namespace ui {

QString PlainLineBreaks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            out += c;
            continue;
        }
        // A pair of different break characters is one break; two alike are two.
        if (i + 1 < text.size() && (text.at(i + 1) == u'\r' || text.at(i + 1) == u'\n') && text.at(i + 1) != c)
            ++i;
        out += u'\n';
    }
    return out;
}

QStringList TextLines(const QString& text) { return PlainLineBreaks(text).split(u'\n'); }

} // namespace ui
