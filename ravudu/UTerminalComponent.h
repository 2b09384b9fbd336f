#pragma once
// The banks' own terminal components, reached through one adapter interface: one operation
// per terminal kind, taking the inputs the link hands that kind's component and returning
// what the link's success test reads. A component raises on any failure of its own; the link
// shows the error. A registry gives the component of a kind; this build registers none, so
// those kinds show the send's failure text, and the tests register fakes.

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

class TTerminalComponent {
public:
    virtual ~TTerminalComponent();

    // MT: SendToPOS; 100 is a sale.
    virtual int MT_SendToPOS(const QString& Pos_PortKind, const QString& Pos_PortName, const QString& PayID,
                             const QString& PayAmount, const QString& PayDesc, QString& OK_RetValue);
    // CT: SendToCityPOS; 1 is a sale.
    virtual int CT_SendToCityPOS(const QString& PortKind, const QString& PortID, const QString& PayID,
                                 const QString& PayAmount, const QString& PayDesc, QString& RetTransInfo,
                                 QString& RetPosInfo);
    // AP: InitLAN, the transaction's time-out, DoSyncPayment; status 0 is a sale, any other
    // status comes with the component's message.
    struct PaymentResult {
        int status = 0;
        QString message;
    };
    virtual PaymentResult AP_DoSyncPayment(const QString& ipAddress, int portNumber, int TimeOutPerTransaction,
                                           const QString& PaymentAmount, const QString& Tashim,
                                           const QString& InvoiceNumber, const QDateTime& Date);
    // SA: configure with the shop's three identifiers, the address and the two numbers, then
    // sell; the reply text holds the response code between <RespCode> tags.
    virtual QString SA_Sale(const QString& SerialNu, const QString& AcceptorID, const QString& TerminalID,
                            const QString& address, int first, int second, const QString& amount);
    // SP: the connection (port, IP address, switch), then the transaction of a request
    // holding the amount; the reply's response code, "00" a sale.
    virtual QString SP_Sale(int port, const QString& ipAddress, int connectionSwitch, const QString& amount);
    // SM: initialise, mode 0, IP address, port, the two settings texts, the amount, sale;
    // the response's code ("00" a sale), message and second text.
    struct SaleResponse {
        QString code, message, second;
    };
    virtual SaleResponse SM_Sale(const QString& ipAddress, int port, const QString& settings,
                                 const QString& timeouts, const QString& amount);
};

using TTerminalComponentFactory = std::function<std::unique_ptr<TTerminalComponent>()>;

// Installs (or, with nullptr, removes) the component of a terminal kind.
void RegisterTerminalComponent(const QString& kind, TTerminalComponentFactory factory);
// The component of a kind; raises (class "EComponentMissing") when none is installed.
std::unique_ptr<TTerminalComponent> CreateTerminalComponent(const QString& kind);
