/*
 * Keeps one table of factories for terminal components, keyed by kind, and gives every operation
 * of the base class a body that raises. An adapter overrides the operation of its own kind, is
 * entered through RegisterTerminalComponent and is built anew at each CreateTerminalComponent.
 */
#include "ravudu/UTerminalComponent.h"

#include "platform/devices/DeviceError.h"

#include <QHash>

namespace {

QHash<QString, TTerminalComponentFactory>& registry()
{
    // Built on first use, so a registration made during static initialisation finds it ready,
    // whatever the order of the files.
    static QHash<QString, TTerminalComponentFactory> r;
    return r;
}

// Being noreturn, it lets the operations below end without returning a value.
[[noreturn]] void unsupported(const char* operation)
{
    throw dev::DeviceError("EComponentMissing",
                           QStringLiteral("The terminal component does not offer %1").arg(QLatin1String(operation)));
}

} // namespace

TTerminalComponent::~TTerminalComponent() = default;

int TTerminalComponent::MT_SendToPOS(const QString&, const QString&, const QString&, const QString&, const QString&,
                                     QString&)
{
    unsupported("SendToPOS");
}

int TTerminalComponent::CT_SendToCityPOS(const QString&, const QString&, const QString&, const QString&,
                                         const QString&, QString&, QString&)
{
    unsupported("SendToCityPOS");
}

TTerminalComponent::PaymentResult TTerminalComponent::AP_DoSyncPayment(const QString&, int, int, const QString&,
                                                                       const QString&, const QString&,
                                                                       const QDateTime&)
{
    unsupported("DoSyncPayment");
}

QString TTerminalComponent::SA_Sale(const QString&, const QString&, const QString&, const QString&, int, int,
                                    const QString&)
{
    unsupported("Sale");
}

QString TTerminalComponent::SP_Sale(int, const QString&, int, const QString&) { unsupported("Sale"); }

TTerminalComponent::SaleResponse TTerminalComponent::SM_Sale(const QString&, int, const QString&, const QString&,
                                                             const QString&)
{
    unsupported("Sale");
}

void RegisterTerminalComponent(const QString& kind, TTerminalComponentFactory factory)
{
    // Kinds are stored in upper case, so "mt" and "MT" are one entry. A second factory replaces
    // the first, and an empty one removes the entry.
    if (factory)
        registry().insert(kind.toUpper(), std::move(factory));
    else
        registry().remove(kind.toUpper());
}

std::unique_ptr<TTerminalComponent> CreateTerminalComponent(const QString& kind)
{
    const auto it = registry().constFind(kind.toUpper());
    // An unknown kind and a factory that yields null end alike in the error below, so the caller,
    // who owns the result, never receives null.
    std::unique_ptr<TTerminalComponent> c = it != registry().cend() ? (*it)() : nullptr;
    if (!c)
        throw dev::DeviceError("EComponentMissing",
                               QStringLiteral("No component is installed for terminal kind %1").arg(kind));
    return c;
}
