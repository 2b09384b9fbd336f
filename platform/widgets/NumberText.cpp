#include "platform/widgets/NumberText.h"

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

QString LatinNumber(QStringView typed)
{
    QString out;
    out.reserve(typed.size());
    for (QChar c : typed) {
        const char16_t u = c.unicode();
        if (u >= 0x06F0 && u <= 0x06F9)
            out += QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            out += QChar(u'0' + (u - 0x0660));
        else if (u == 0x066B)  // ARABIC DECIMAL SEPARATOR
            out += u'.';
        else if (u == u',' || u == 0x066C || c.isSpace())  // "," and ARABIC THOUSANDS SEPARATOR
            continue;
        else
            out += c;
    }
    return out;
}

} // namespace ui
