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
