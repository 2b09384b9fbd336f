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
    return mobile.size() == 11 && mobile.startsWith(QLatin1String("09"));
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

QString ExpandDebtSmsText(const QString& pattern, const TDebtSmsValues& v)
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
        if (close < 0) {
            // An open key: the rest as it stands.
            out += pattern.mid(i);
            break;
        }
        out += pattern.mid(i, open - i);
        const QString key = pattern.mid(open + 1, close - open - 1).trimmed();
        if (key.compare(QLatin1String("GName"), Qt::CaseInsensitive) == 0)
            out += v.name;
        else if (key.compare(QLatin1String("Tarikh"), Qt::CaseInsensitive) == 0)
            out += v.date;
        else if (key.compare(QLatin1String("Mandeh"), Qt::CaseInsensitive) == 0)
            out += (v.balance < Currency() ? -v.balance : v.balance).ToPlainString();
        else if (key.compare(QLatin1String("CoName"), Qt::CaseInsensitive) == 0)
            out += QStringLiteral("\r\n") + v.company;
        else if (key.compare(QLatin1String("CoTel"), Qt::CaseInsensitive) == 0)
            out += QStringLiteral("\r\n") + v.telephone;
        i = close + 1;
    }
    return out;
}
