#pragma once
// The text of a PostgreSQL array, for a parameter whose value is a list: it is bound like
// any other value and read by the server as the array its procedure declares.
//
//   sp.ParamByName(u"ArticleIds").SetAsString(db::ArrayText(ids));   // "{12,13}"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

// Numbers as they are: "{12,13}".
QString ArrayText(const QList<qint64>& numbers);
// Each text quoted, backslashes and quotes escaped: "{"a","b \"c\""}".
QString ArrayText(const QStringList& texts);

} // namespace db
