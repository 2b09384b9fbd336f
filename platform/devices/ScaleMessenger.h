#pragma once
// Messages to a label scale: a text sent to the scale's network address and port through
// the scale maker's component. This system does not ship that component; an adapter over
// it registers here (RegisterScaleMessenger), and the tests register a fake
// (ScaleStandIn.h). With nothing registered a send answers the missing-libraries text.

#include <QString>
#include <functional>
#include <memory>

namespace dev {

class ScaleMessenger {
public:
    virtual ~ScaleMessenger();
    // Sends `text` to the scale at `address` (as stored, with its leading zeros) and `port`;
    // raises (DeviceError or any std::exception) when the component reports a failure.
    virtual void SendMessage(const QString& address, int port, const QString& text) = 0;
};

using ScaleMessengerFactory = std::function<std::unique_ptr<ScaleMessenger>()>;

// Installs the messenger (nullptr removes it).
void RegisterScaleMessenger(ScaleMessengerFactory factory);
bool ScaleMessengerRegistered();

// The scale maker's component and its libraries are not beside the program.
inline const QString kMsgScaleLibrariesMissing = QStringLiteral(
    "فايلهاي  Dll ارتباط با ترازو در مسير مسير فايل اجرايي نرم افزار وجود ندارد\r\n"
    "لطفاً در ابتدا اين فايلها را در مسير اجراي برنامه قرار دهيد");

// One send through a messenger made for it and freed after it: empty when it was sent,
// else the failure text to show (kMsgScaleLibrariesMissing with nothing registered, the
// component's own message on its failure).
QString SendScaleMessage(const QString& address, int port, const QString& text);

} // namespace dev
