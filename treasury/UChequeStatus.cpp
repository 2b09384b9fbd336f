/*
 * Turns a status code into its list text by its position in a fixed table, and proposes the next
 * cheque number by raising the trailing digits; both answer unusable input with an empty string.
 */
#include "treasury/UChequeStatus.h"

#include <array>

QString ChequeStatusText(int status)
{
    static const std::array<QString, 10> texts = {
        QStringLiteral("وصول نشده"), QStringLiteral("در جريان وصول"), QStringLiteral("برگشت شده"), QStringLiteral("وصول شده"),
        QStringLiteral("عودت شده"),  QStringLiteral("نقد شده"),       QStringLiteral("واگذار شده"), QStringLiteral("پاس نشده"),
        QStringLiteral("پاس شده"),   QStringLiteral("عودت شده")};
    return status >= 0 && status < int(texts.size()) ? texts[std::size_t(status)] : QString();
}

namespace {
bool AllDigits(QStringView s)
{
    // Without this test the loop would accept empty text, and an empty number would be followed by
    // "1".
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}
} // namespace

QString NextChequeNumber(const QString& number)
{
    if (number.size() < 3)
        return AllDigits(number) ? QString::number(number.toLongLong() + 1) : QString();
    const QStringView tail = QStringView(number).right(3);
    if (!AllDigits(tail))
        return {};
    return number.left(number.size() - 3) + QString::number(tail.toInt() + 1).rightJustified(3, u'0');
}
