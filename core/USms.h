#pragma once
// The single-SMS sender that screens of every folder call (a party's login details, a
// reminder): the SMS service registers it when it is set up. Until then nothing is sent
// and the call answers false, so callers never report a message that did not go.

#include "platform/db/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>

// Sends the text to the mobile number; true when the service accepted it.
bool SendSingleSmS(const QString& mobile, const QString& text);

// The sender the SMS service registers; tests may put a stand-in here.
using TSendSingleSmsFn = std::function<bool(const QString& mobile, const QString& text)>;
TSendSingleSmsFn& SendSingleSmsPeer();

// Whether a mobile number can take a text: 11 characters beginning "09"; eleven characters
// with another beginning are told to the user ("شماره موبايل … صحيح نمي باشد.").
bool CheckMobileNumber(const QString& mobile);

// The bulk sender (a reminder to many parties at once): numbers and texts of equal length,
// sent as one batch through the configured gateway; true when it was sent. The SMS service
// registers the peer; until then nothing is sent, the call answers false and the screens
// that offer a bulk send keep their button disabled (SmsToAllAvailable).
using TSendSmsToAllFn = std::function<bool(const QStringList& numbers, const QStringList& texts)>;
TSendSmsToAllFn& SendSmsToAllPeer();
bool SmsToAllAvailable();
bool SendSmsToAll(const QStringList& numbers, const QStringList& texts);

// The automatic SMS of an issued document (a sale or purchase-return invoice, a receipt):
// the SMS service says whether texts of the kind go out automatically and sends them; the
// document issue asks "آيا مايل به ارسال پيامک مي باشيد؟" first. Until the service
// registers the peer nothing is asked or sent.
struct TAutoSmsDoc {
    int kind = 0;            // 1 a sale invoice, 2 a purchase-return invoice; the receipts add theirs
    QString partyCode;       // the party (Guys.Guy_Code)
    int number = 0;          // the document's number
    QString mobile, name;    // the walk-in buyer's phone and name; empty for a party of record
};
struct TAutoSmsPeer {
    std::function<bool(int kind)> autoSend;           // the option of the kind (Options_SMS_AutoSend)
    std::function<bool(const TAutoSmsDoc&)> send;     // true when the service accepted it
};
TAutoSmsPeer& AutoSmsPeer();
inline const QString kMsgAskSendSms = QStringLiteral("آيا مايل به ارسال پيامک مي باشيد؟");
// The question and the send, when the service sends texts of the kind automatically.
void SendAutoSmsDoc(const TAutoSmsDoc& doc);

// The automatic SMS of a store operation (kind 4: a gift or credit card deduction, with its
// transaction number) for a party, queued by the SMS service from its template of the
// kind when that kind goes out automatically. Until the service registers the peer
// nothing is queued or sent, and the call answers false.
struct TAutoSmsStore {
    int kind = 0;            // 4 a card deduction
    QString partyCode;       // the party (Guys.Guy_Code)
    QString number;          // the document's or transaction's number
};
using TAutoSmsStoreFn = std::function<bool(const TAutoSmsStore&)>;
TAutoSmsStoreFn& AutoSmsStorePeer();
bool SendAutoSmsStore(const TAutoSmsStore& sms);

// The bulk party window TFSendSms, which the SMS service registers: its property "ActKind"
// says what its action button does with the ticked parties: send them a text
// (K_SendSms), or give them the price group whose id its property "CodeGroup" holds as
// text (K_AssignGuy; the price-group window opens it so, through the form registry).
enum class FormKind : int { K_SendSms = 0, K_AssignGuy = 1 };

// The values of one balance reminder text (the debtors' reminders of the treasury and the
// debtors' list).
struct TDebtSmsValues {
    QString name;          // the print title, else the customer's name
    QString date;          // today, Solar
    Currency balance;      // the customer's balance, its absolute value
    QString company, telephone;
};
// The reminder template with its keys between '{' and '}' replaced: GName, Tarikh, Mandeh
// (plain currency text), CoName and CoTel (each after a line break); other keys are dropped;
// a '{' without its '}' copies the rest as it stands.
QString ExpandDebtSmsText(const QString& pattern, const TDebtSmsValues& v);

// A text template with its keys between '{' and '}' replaced by their values (keys
// compared without case, blanks around a key ignored); a key not among them is dropped.
// A '{' without its '}': the rest copied as it stands, or (dropOpenBrace) without that '{'.
QString ExpandSmsKeys(const QString& pattern, const QList<QPair<QString, QString>>& values, bool dropOpenBrace);
