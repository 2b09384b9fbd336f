#pragma once
// The error log: a text file named after the executable (<name>.log in the data folder),
// two lines an entry: where and when, then a line of 83 hyphens. Written in UTF-8 with
// CR LF line ends, opened, appended to and closed for each entry.

#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>

class EInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Occure an error in Form :(" FormName ") On:" date-time ":" message
void LogException(const QString& formName, const std::exception& e);
// "Occure an error in :(" Context ") On:" date-time ":" Text
void LogText(const QString& context, const QString& text);
// The master data module's form of LogException.
void LogFormError(const QString& formName, const std::exception& e);

QString ErrorLogPath();
void SetErrorLogPath(const QString& path);  // tests

// Sends the log to another file while it lives, then back to where it went before (tests:
// a test's temporary folder goes away with the test, the program goes on logging).
class ErrorLogRedirect {
public:
    explicit ErrorLogRedirect(const QString& path) : previous_(ErrorLogPath()) { SetErrorLogPath(path); }
    ~ErrorLogRedirect() { SetErrorLogPath(previous_); }
    ErrorLogRedirect(const ErrorLogRedirect&) = delete;
    ErrorLogRedirect& operator=(const ErrorLogRedirect&) = delete;

private:
    QString previous_;
};
// The message of an exception as the log and the screens show it.
QString ExceptionMessage(const std::exception& e);

// Work at the program's edge whose every failure is the one outcome "not done": a peer over
// the network (the update service, its advertisements), a timer's count read in the
// background, an executable's version record. Any exception the work raises is written to
// the error log under `who` (nothing is logged when `who` is empty) and told as `tell` says;
// false then. A screen states what it does on failure through `tell` and writes no catch.
bool TryEdge(const QString& who, const std::function<void()>& work,
             const std::function<void(const std::exception&)>& tell = {});
