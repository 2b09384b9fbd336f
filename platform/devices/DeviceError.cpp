#include "platform/devices/DeviceError.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace dev {

DeviceError ConvertError(const QString& text)
{
    return DeviceError(kConvertError, QStringLiteral("'%1' is not a valid integer value").arg(text));
}

qint64 ParseDecimal(const QString& text)
{
    if (text.isEmpty() || text.size() > 18)
        throw ConvertError(text);
    qint64 n = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            throw ConvertError(text);
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

QString ErrorClassName(const std::exception& e)
{
    if (auto* d = dynamic_cast<const DeviceError*>(&e))
        return QString::fromLatin1(d->ClassName());
    const char* mangled = typeid(e).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    QString name = QString::fromLatin1(status == 0 && plain ? plain.get() : mangled);
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons >= 0 ? name.mid(colons + 2) : name;
}

QString ErrorReport(const std::exception& e)
{
    return QStringLiteral("Error! ") + ErrorClassName(e) + QStringLiteral("||") + QString::fromUtf8(e.what());
}

} // namespace dev
