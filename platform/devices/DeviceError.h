#pragma once
// Errors of the device layers, each with the class name it is reported by: the terminal
// sends show a caught error as "Error! " + class name + "||" + message.

#include <QString>
#include <exception>
#include <stdexcept>

namespace dev {

class DeviceError : public std::runtime_error {
public:
    DeviceError(const char* className, const QString& message)
        : std::runtime_error(message.toStdString()), className_(className)
    {
    }
    const char* ClassName() const { return className_; }

private:
    const char* className_;
};

// The names the layers raise with.
inline constexpr const char* kSocketError = "ESocketError";        // no connection, a failed write
inline constexpr const char* kConnectionClosed = "EConnClosed";    // the peer closed in the middle of a reply
inline constexpr const char* kReadTimeout = "EReadTimeout";        // no whole reply within the wait
inline constexpr const char* kConvertError = "EConvertError";      // a text that is not a number

// A text that does not read as a decimal number: "'<text>' is not a valid integer value".
DeviceError ConvertError(const QString& text);
// The digits of `text` as a number (no sign, no blanks); raises ConvertError otherwise.
qint64 ParseDecimal(const QString& text);

// A device error's own class name; for any other error its C++ class name without
// namespaces.
QString ErrorClassName(const std::exception& e);
// "Error! " + class name + "||" + message.
QString ErrorReport(const std::exception& e);

} // namespace dev
