/*
 * Appends failure entries to one text log and turns exceptions at the program's edge into a false
 * result. The loggers build the first line of an entry, and append() adds the separator and writes
 * both in one go. The log's path is state shared by the whole process, resolved on first use
 * unless it was set before.
 */
#include "core/ErrorLog.h"

#include "platform/system/Clock.h"
#include "platform/system/Paths.h"

#include <QFile>

namespace {

QString g_logPath;

// The program's date-time text: the Gregorian date "YYYY/MM/DD" and the time; the time
// is left out at exactly midnight.
QString nowText()
{
    const QDateTime now = sys::Clock::Now();
    if (now.time() == QTime(0, 0))
        return now.toString(u"yyyy/MM/dd");
    return now.toString(u"yyyy/MM/dd HH:mm:ss");
}

void append(const QString& firstLine)
{
    QFile f(ErrorLogPath());
    // A log that cannot be opened or fully written raises EInOutError, so a logging call made
    // inside a catch block can itself throw.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        throw EInOutError("I/O error: cannot open " + f.fileName().toStdString());
    const QByteArray entry = (firstLine + QStringLiteral("\r\n") + QString(83, u'-') + QStringLiteral("\r\n")).toUtf8();
    const bool ok = f.write(entry) == entry.size();
    f.close();
    if (!ok)
        throw EInOutError("I/O error: cannot write " + f.fileName().toStdString());
}

} // namespace

QString ErrorLogPath()
{
    // Empty means "not resolved yet": setting an empty path brings the default back at the next
    // call.
    if (g_logPath.isEmpty())
        g_logPath = sys::JoinPath(sys::DataDir(), sys::ExeName() + QStringLiteral(".log"));
    return g_logPath;
}

void SetErrorLogPath(const QString& path) { g_logPath = path; }

QString ExceptionMessage(const std::exception& e) { return QString::fromUtf8(e.what()); }

void LogException(const QString& formName, const std::exception& e)
{
    append(QStringLiteral("Occure an error in Form :(") + formName + QStringLiteral(") On:") + nowText() + u':'
           + ExceptionMessage(e));
}

void LogText(const QString& context, const QString& text)
{
    append(QStringLiteral("Occure an error in :(") + context + QStringLiteral(") On:") + nowText() + u':' + text);
}

void LogFormError(const QString& formName, const std::exception& e) { LogException(formName, e); }

bool TryEdge(const QString& who, const std::function<void()>& work, const std::function<void(const std::exception&)>& tell)
{
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        // Logging comes before `tell`: if the log cannot be written, that exception leaves TryEdge
        // and `tell` is not called.
        if (!who.isEmpty())
            LogException(who, e);
        if (tell)
            tell(e);
        return false;
    }
}
