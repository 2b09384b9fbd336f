/*
 * Joins the items with commas inside braces; an empty list gives {}.
 */
#include "platform/db/ArrayText.h"

namespace db {

QString ArrayText(const QList<qint64>& numbers)
{
    QStringList t;
    for (qint64 n : numbers)
        t << QString::number(n);
    return u'{' + t.join(u',') + u'}';
}

QString ArrayText(const QStringList& texts)
{
    QStringList q;
    // Backslashes are escaped first, or those added before quotes would be doubled too.
    for (QString s : texts)
        q << u'"' + s.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\"")) + u'"';
    return u'{' + q.join(u',') + u'}';
}

} // namespace db
