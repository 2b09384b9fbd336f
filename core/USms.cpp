/*
 * Routes outgoing texts to senders registered at run time, and fills in text templates. The peer
 * accessors return references to function-local statics, so assigning through one registers the
 * sender for the whole program. The send functions test their peer first, because calling an empty
 * std::function throws std::bad_function_call.
 */
#include "core/USms.h"

#include "core/UMessages.h"

TSendSingleSmsFn& SendSingleSmsPeer()
{
    static TSendSingleSmsFn peer;
    return peer;
}

bool SendSingleSmS(const QString& mobile, const QString& text)
{
    const TSendSingleSmsFn& peer = SendSingleSmsPeer();
    return peer ? peer(mobile, text) : false;
}

bool CheckMobileNumber(const QString& mobile)
{
    // Another length is refused silently; eleven characters that do not begin "09" are told.
    if (mobile.size() != 11)
        return false;
    if (!mobile.startsWith(QLatin1String("09"))) {
        ShowMsg(QStringLiteral("شماره موبايل %1 صحيح نمي باشد.").arg(mobile));
        return false;
    }
    return true;
}

TSendSmsToAllFn& SendSmsToAllPeer()
{
    static TSendSmsToAllFn peer;
    return peer;
}

bool SmsToAllAvailable() { return bool(SendSmsToAllPeer()); }

bool SendSmsToAll(const QStringList& numbers, const QStringList& texts)
{
    const TSendSmsToAllFn& peer = SendSmsToAllPeer();
    // The lists must have one text per number; an empty batch or unequal lengths never reach the
    // sender.
    if (!peer || numbers.isEmpty() || numbers.size() != texts.size())
        return false;
    return peer(numbers, texts);
}

TAutoSmsPeer& AutoSmsPeer()
{
    static TAutoSmsPeer peer;
    return peer;
}

void SendAutoSmsDoc(const TAutoSmsDoc& doc)
{
    const TAutoSmsPeer& peer = AutoSmsPeer();
    // The kind's option is read before the question, so the user is not asked about a kind that
    // does not go out automatically.
    if (!peer.autoSend || !peer.send || !peer.autoSend(doc.kind))
        return;
    if (AskMsg(kMsgAskSendSms, mtConfirmation, {mbYes, mbNo}) == mrYes)
        peer.send(doc);
}

TAutoSmsStoreFn& AutoSmsStorePeer()
{
    static TAutoSmsStoreFn peer;
    return peer;
}

bool SendAutoSmsStore(const TAutoSmsStore& sms)
{
    const TAutoSmsStoreFn& peer = AutoSmsStorePeer();
    return peer && peer(sms);
}

// One pass from left to right; inserted values are not scanned again, so a brace inside a value
// stays. With GName = "Ali", "Dear { gname }, {x}!" becomes "Dear Ali, !".
QString ExpandSmsKeys(const QString& pattern, const QList<QPair<QString, QString>>& values, bool dropOpenBrace)
{
    QString out;
    int i = 0;
    while (i < pattern.size()) {
        const int open = pattern.indexOf(u'{', i);
        if (open < 0) {
            out += pattern.mid(i);
            break;
        }
        const int close = pattern.indexOf(u'}', open + 1);
        // For "a{b" the result is "ab" with dropOpenBrace and "a{b" without it.
        if (close < 0) {
            // An open key: the rest as it stands (its brace left out when asked).
            out += dropOpenBrace ? pattern.mid(i, open - i) + pattern.mid(open + 1) : pattern.mid(i);
            break;
        }
        out += pattern.mid(i, open - i);
        const QString key = pattern.mid(open + 1, close - open - 1).trimmed();
        for (const auto& v : values)
            if (key.compare(v.first, Qt::CaseInsensitive) == 0) {
                out += v.second;
                break;
            }
        i = close + 1;
    }
    return out;
}

QString ExpandDebtSmsText(const QString& pattern, const TDebtSmsValues& v)
{
    // The sign is removed here, so a balance of -1500 reads as 1500; the template's own wording
    // has to say who owes.
    return ExpandSmsKeys(pattern,
                         {{QStringLiteral("GName"), v.name},
                          {QStringLiteral("Tarikh"), v.date},
                          {QStringLiteral("Mandeh"), (v.balance < Currency() ? -v.balance : v.balance).ToPlainString()},
                          {QStringLiteral("CoName"), QStringLiteral("\r\n") + v.company},
                          {QStringLiteral("CoTel"), QStringLiteral("\r\n") + v.telephone}},
                         false);
}
