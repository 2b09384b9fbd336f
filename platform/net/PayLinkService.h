#pragma once
// The payment-link request: asks the outside payment-link service to send a customer a
// link, by SMS, to pay an invoice or a balance. One JSON object posted over HTTPS (TLS 1.2
// or later, the service's certificate verified against the system's trust store) to the
// base address + "/api/PayLinkSend/PayLinkSend", one JSON object back. No widgets: the
// callers (the sale invoice's issue, the invoice edit form, the proforma form, the debtors
// list) ask their question, open the service password for the sending action's right,
// call it, and show "Error on request: \r\n" + the error text, or the reply's outcome.
//
//   net::TPayLinkRequest r{.PayLinkName = name, .UserName = user, .Password = clear, .Amount = total, ...};
//   QString code, message, error;
//   if (!net::SendPayLinkRequest({.baseUrl = FDM0->PayLinkServiceURL}, r, code, message, &error) && !error.isEmpty())
//       ShowMsg(net::PayLinkErrorText(error));
//
// The password is passed in clear by the caller, put into the request's body only, and
// never logged. Amounts are written as their digits with "." before a fraction, whatever
// the locale.

#include "platform/db/Currency.h"

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>

namespace net {

// A goods line sent with the invoice: its name, unit code (not sent), quantity, line
// discount and unit price.
struct TPayLinkItem {
    QString PrdDesc;
    int KUnit = 0;
    Currency Value;
    Currency UnDiscnt;
    Currency Amnt;
};

struct TPayLinkRequest {
    QString PayLinkName;
    QString UserName;
    QString Password;
    Currency Amount;                 // the invoice total or the balance
    Currency Cost;                   // the invoice's additions
    Currency Tax;
    Currency Discount;
    Currency PerviousCreditBalance;  // the customer's earlier credit, 0 when none
    Currency PreviousDebtBalance;    // the customer's earlier debt, 0 when none
    QString MobileNo;
    QString CustomerName;            // sent cut to its first 50 characters
    QString InvoiceNo;
    bool WithItems = false;          // the goods lines and the invoice's sums
    QList<TPayLinkItem> Items;
};

// Where and how the request goes. The base address is the master option PayLinkServiceURL;
// the tests add the certificate of their stand-in and shorten the time-out.
struct TPayLinkTransport {
    QString baseUrl;
    int timeoutMs = 10000;                    // connect and read
    QList<QSslCertificate> extraTrusted{};    // trusted besides the system's store (tests)
};

inline const QString kPayLinkPath = QStringLiteral("/api/PayLinkSend/PayLinkSend");
inline const QString kPayLinkBadJson = QStringLiteral("Error parsing JSON");

// The amount to collect: the amount plus the earlier debt when there is one, else less the
// earlier credit when there is one, else the amount.
Currency PayLinkAmount(const TPayLinkRequest& r);
// The request's body, its keys in the service's order.
QByteArray PayLinkRequestBody(const TPayLinkRequest& r);

// Sends the request. True when the reply's "ResCod" is "1". ResCod and Message take the
// reply's values; after an error of the request or of its reply they keep what they had,
// the result is false and `errorText` (when given) holds the error's text. An amount to
// collect of 0 or less sends nothing and answers false with no error (a negative amount
// would ask the customer to be paid).
bool SendPayLinkRequest(const TPayLinkTransport& transport, const TPayLinkRequest& request, QString& ResCod,
                        QString& Message, QString* errorText = nullptr);

// The callers' message for an error text.
inline QString PayLinkErrorText(const QString& error) { return QStringLiteral("Error on request: \r\n") + error; }

} // namespace net
