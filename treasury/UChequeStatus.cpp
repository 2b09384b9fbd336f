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
