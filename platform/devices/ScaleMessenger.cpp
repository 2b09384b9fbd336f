#include "platform/devices/ScaleMessenger.h"

namespace dev {

namespace {
ScaleMessengerFactory& messengers()
{
    static ScaleMessengerFactory f;
    return f;
}
} // namespace

ScaleMessenger::~ScaleMessenger() = default;

void RegisterScaleMessenger(ScaleMessengerFactory factory) { messengers() = std::move(factory); }

bool ScaleMessengerRegistered() { return bool(messengers()); }

QString SendScaleMessage(const QString& address, int port, const QString& text)
{
    std::unique_ptr<ScaleMessenger> m = messengers() ? messengers()() : nullptr;
    if (!m)
        return kMsgScaleLibrariesMissing;
    try {
        m->SendMessage(address, port, text);
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        return message.isEmpty() ? QStringLiteral("Error") : message;
    }
    return {};
}

} // namespace dev
