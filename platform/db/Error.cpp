/*
 * Builds database errors from client or server details and sorts them by SQLSTATE, so that callers
 * can test for a class of failure instead of reading message text.
 */
#include "platform/db/Error.h"

namespace db {

Error::Error(QString message, QString sqlState) : sqlState_(std::move(sqlState)), message_(std::move(message))
{
    updateWhat();
}

Error Error::Server(QString sqlState, QString message, QString detail, QString hint, QString constraint,
                    QString fullText)
{
    Error e;
    e.server_ = true;
    e.sqlState_ = std::move(sqlState);
    e.message_ = std::move(message);
    e.detail_ = std::move(detail);
    e.hint_ = std::move(hint);
    e.constraint_ = std::move(constraint);
    e.full_ = std::move(fullText);
    // Runs after the parts are set, because it joins message, detail and hint.
    e.updateWhat();
    return e;
}

QString Error::FullText() const
{
    QString t = message_;
    if (!detail_.isEmpty())
        t += u'\n' + detail_;
    if (!hint_.isEmpty())
        t += u'\n' + hint_;
    return t;
}

bool Error::IsConnectionFailure() const
{
    // A server shutting down or not yet accepting connections counts too, even if nobody marked
    // the link lost.
    return lost_ || sqlState_.startsWith(u"08") || sqlState_ == u"57P01" || sqlState_ == u"57P02"
        || sqlState_ == u"57P03";
}

bool Error::IsKeyViolation(QStringView constraint) const
{
    return IsUniqueViolation() && constraint_.compare(constraint, Qt::CaseInsensitive) == 0;
}

// Kept ready because what() is noexcept and returns a pointer into this string.
void Error::updateWhat() { what_ = FullText().toStdString(); }

} // namespace db
