/*
 * Builds serial numbers from a goods code and a day by pure calculation: SerialPrefix comes first,
 * NextSerialBatch picks a letter unused by the stored serials of that prefix, and MakeSerial joins
 * both with a counter.
 */
#include "warehouse/variants/USerialGenerator.h"

namespace variants {

QString SerialPrefix(const QString& K_Code, const QDate& day)
{
    QString digits;
    for (int i : {0, 1, 3, 4, 5, 11, 12, 13, 14})
        if (i < K_Code.size() && K_Code.at(i).isDigit())
            digits += K_Code.at(i);
    const qint64 number = digits.isEmpty() ? 0 : digits.toLongLong();
    QString p = QString::number(number, 16).toUpper().rightJustified(7, u'0');
    // Adding 26 before the second remainder keeps earlier years in range: 2018 gives -1, then 25,
    // the letter Z.
    const int yearStep = ((day.year() - 2019) % 26 + 26) % 26;
    p += QChar(u'A' + yearStep);
    p += QChar(u'A' + day.month() - 1);
    p += day.day() <= 26 ? QStringLiteral("0") + QChar(u'A' + day.day() - 1) : QStringLiteral("1") + QChar(u'A' + day.day() - 27);
    return p;
}

QChar NextSerialBatch(const QString& prefix, const QStringList& stored)
{
    // Starts null, which is below any real character.
    QChar highest;
    for (const QString& s : stored)
        if (s.size() > prefix.size() && s.startsWith(prefix) && s.at(prefix.size()) > highest)
            highest = s.at(prefix.size());
    return highest.isNull() ? QChar(u'A') : QChar(char16_t(highest.unicode() + 1));
}

QString MakeSerial(const QString& prefix, QChar batch, int counter)
{
    return prefix + batch + QStringLiteral("%1").arg(counter, 4, 10, QChar(u'0'));
}

} // namespace variants
