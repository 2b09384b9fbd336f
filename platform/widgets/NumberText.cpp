#include "platform/widgets/NumberText.h"

#include "platform/db/FarsiFold.h"

namespace ui {

QString GroupDigits(const QString& number)
{
    const qsizetype start = number.startsWith(u'-') || number.startsWith(u'+') ? 1 : 0;
    qsizetype end = start;
    while (end < number.size() && number[end].isDigit() && number[end].unicode() < 128)
        ++end;
    if (end == start)
        return number;
    // Only a plain number: digits, then at most a fraction of digits.
    if (end < number.size()) {
        if (number[end] != u'.')
            return number;
        for (qsizetype i = end + 1; i < number.size(); ++i)
            if (!number[i].isDigit() || number[i].unicode() >= 128)
                return number;
    }
    QString out = number;
    for (qsizetype i = end - 3; i > start; i -= 3)
        out.insert(i, u',');
    return out;
}

namespace {
QString& digitFamily()
{
    static QString family;
    return family;
}
} // namespace

void SetDigitFontFamily(const QString& family) { digitFamily() = family; }
QString DigitFontFamily() { return digitFamily(); }

QFont InDigitFamily(const QFont& font)
{
    if (digitFamily().isEmpty() || font.family() == digitFamily())
        return font;
    QFont f = font;
    f.setFamily(digitFamily());
    return f;
}

QString DropZeroFraction(const QString& number)
{
    const qsizetype dot = number.indexOf(u'.');
    if (dot <= 0 || dot == number.size() - 1)
        return number;
    for (qsizetype i = dot + 1; i < number.size(); ++i)
        if (number[i] != u'0')
            return number;
    for (qsizetype i = number.startsWith(u'-') || number.startsWith(u'+') ? 1 : 0; i < dot; ++i)
        if (!number[i].isDigit() || number[i].unicode() >= 128)
            return number;
    return number.left(dot);
}

QString LatinNumber(QStringView typed)
{
    // The comparison form makes the digits Latin and leaves out invisible marks (a number
    // pasted from another program may carry direction marks).
    const QString folded = db::FarsiFold(typed);
    QString out;
    out.reserve(folded.size());
    for (QChar c : folded) {
        if (c.unicode() == 0x066B)  // ARABIC DECIMAL SEPARATOR
            out += u'.';
        else if (c == u',' || c.unicode() == 0x066C || c.isSpace())  // "," and ARABIC THOUSANDS SEPARATOR
            continue;
        else
            out += c;
    }
    return out;
}

} // namespace ui
