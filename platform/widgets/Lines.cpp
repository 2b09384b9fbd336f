#include "platform/widgets/Lines.h"

namespace ui {

namespace {

// Blanks at the end of a line show nothing; in a right-to-left label Qt would push the line
// past the label's leading edge by them, cutting its first letter.
void dropTrailingBlanks(QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && (s.at(n - 1) == u' ' || s.at(n - 1) == u'\t'))
        --n;
    s.truncate(n);
}

} // namespace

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
        dropTrailingBlanks(out);
        out += u'\n';
    }
    dropTrailingBlanks(out);
    return out;
}

QStringList TextLines(const QString& text) { return PlainLineBreaks(text).split(u'\n'); }

// A left-to-right embedding (LRE … PDF) with a left-to-right mark at each end inside it:
// the neutrals that open or close the run then lie between left-to-right letters.
QString LeftToRight(const QString& text)
{
    return QStringLiteral("\u202A\u200E") + text + QStringLiteral("\u200E\u202C");
}

// A right-to-left mark first: the paragraph's direction comes from its first strong letter.
QString RightToLeft(const QString& text) { return QChar(0x200F) + text; }

} // namespace ui
