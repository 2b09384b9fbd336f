#pragma once
// The payment link of an issued sale: the outside service is asked to send the customer a
// link, by SMS, to pay the invoice (platform/net/PayLinkService). Sent after a sale's issue
// when the user asks for it (the invoice form) and from the invoice edit form. The active
// gateway's name and user come from the options (TFDM2::GetGetWayLinkOption); its password,
// stored enciphered, is opened for the sending action's right only to send: it is never
// logged or shown, and a refused opening shows its text and sends nothing.

#include "platform/db/Currency.h"
#include "platform/net/PayLinkService.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// The rights whose screens send the stored gateway password (rows of dbo.SecretRights):
// the sale's issue (F_FO_Access "new") and the invoice edit form (F_FO_Access "view").
inline const QString kRightSaleIssue = QStringLiteral("101001");
inline const QString kRightInvoiceEdit = QStringLiteral("101002");

inline const QString kMsgPayLinkNoMobile = QStringLiteral("شماره موبایل صحیح نمی باشد .");
inline const QString kMsgPayLinkSent = QStringLiteral("لینک پرداخت مستقیم ارسال شد . ");
inline const QString kMsgPayLinkFailed = QStringLiteral("ارسال پیامک لینک پرداخت با خطا مواجه شد ");
inline const QString kMsgPayLinkCreditor = QStringLiteral("شخص مورد نظر ، بستانکار می باشد . ");
inline const QString kMsgPayLinkAsk = QStringLiteral("آیا مایل به ارسال پیامک لینک پرداخت هستید ؟");
inline const QString kPayLinkCaption = QStringLiteral("ارسال لینک پرداخت");
inline const QString kPayLinkWithBalance = QStringLiteral("ارسال لینک با احتساب مانده حساب");

// The lines of issued sale `number` as the link sends them, and its sums. With the line
// discounts each line carries its own and the discount total is Tot_Ka + UnTakhfif (at the
// issue); without, the lines carry 0 and the total takes their discounts too (the edit
// form). Fills FactorDetailList (core/UDM2.h) anew. A database error is shown and logged.
struct TPayLinkSums {
    QList<net::TPayLinkItem> items;
    Currency discount, tax, additions;
};
TPayLinkSums ReadIssuedSaleLines(int number, bool lineDiscounts, const QString& who);

struct TInvoicePayLink {
    int number = 0;
    QString printTitle, mobile;
    Currency payable;
    Currency previousDebt, previousCredit;
    bool withItems = false;       // PGetWayWithKala
    bool lineDiscounts = false;   // at the issue
    QString right;                // the sending action's right
};
// The mobile check, the lines when asked, the password opened, the request and its
// messages. True when the service sent the link.
bool SendInvoicePayLink(QWidget* owner, const TInvoicePayLink& link, const QString& who);

// After a sale's issue: the question box captioned kPayLinkCaption with its check box
// kPayLinkWithBalance. Nothing after No; otherwise whether the balance goes with the link.
std::optional<bool> AskPayLinkAtIssue(QWidget* owner);

// Where the request goes: the master option PayLinkServiceURL; tests put their stand-in here.
using TPayLinkTransportFn = std::function<net::TPayLinkTransport()>;
TPayLinkTransportFn& PayLinkTransportPeer();
