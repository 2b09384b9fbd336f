/*
 * Finds the card terminal set up for a payment row's bank account and sends it the amount.
 * SendPaymentRowToTerminal looks up the bank, refuses amounts of 1 or less and hands the settings
 * found by FindPosTerminal to SendToPosTerminal. That picks the way by the terminal kind: PA and
 * MI through the protocol code under platform/devices, the others through a bank's component in
 * sendByComponent. The answer is shown as a message on the way; the returned bool says only
 * whether the row is to be marked as paid by card, so false does not mean that the sale failed.
 */
#include "ravudu/UPosTerminal.h"

#include "core/UDM1.h"
#include "core/UDM_Ravudu.h"
#include "core/UMessages.h"
#include "core/UServerIni.h"
#include "platform/devices/DeviceError.h"
#include "platform/devices/TerminalJson.h"
#include "platform/devices/TerminalTags.h"
#include "ravudu/UTerminalComponent.h"

#include <QApplication>
#include <QRegularExpression>
#include <QSettings>
#include <QWidget>

const QString kMsgPosAmountTooSmall = QStringLiteral("مبلغ مورد نظر کمتر از مبالغ مورد قبول در دستگاه POS می باشد");
const QString kMsgIranKishNotSet = QStringLiteral("پارامترهای لازم برای ارسال به پایانه ایران کیش تنظیم نشده است.");

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kPayId = QStringLiteral("123");
const QString kPayDesc = QStringLiteral("Vosk Technique, Whatever You want");

void show(const QString& text) { ShowMsg(text); }

// Only the first character of a port kind is looked at.
QChar firstCharacter(const QString& text) { return text.isEmpty() ? QChar() : text.at(0); }

// The failure of a send that raised: the send's failure text, CR LF, the error's class
// name and message.
void showFailure(const std::exception& e) { ShowMsg(dev::kTerminalSendFailed + kCrLf + dev::ErrorReport(e)); }

// The "not supported" texts of the port kinds a terminal kind does not take.
bool refusedPortKind(QChar portKind, const QString& device, bool com)
{
    // True means that a text was shown and the send is over. An empty or unknown port kind gives
    // false without a text, so the callers still test for L themselves.
    if (com && portKind == u'C') {
        ShowMsg(QStringLiteral("برای دستگاه %1 ارتباط COM پشتیبانی نمی گردد").arg(device));
        return true;
    }
    if (portKind == u'U') {
        ShowMsg(QStringLiteral("برای دستگاه %1 ارتباط USB پشتیبانی نمی گردد").arg(device));
        return true;
    }
    return false;
}

// The response code of an Iran Kish reply: the text after the first "<RespCode>" up to the
// first "</RespCode>"; empty when the tags are not there in that order.
QString iranKishCode(const QString& reply)
{
    const qsizetype open = reply.indexOf(QLatin1String("<RespCode>"));
    const qsizetype close = reply.indexOf(QLatin1String("</RespCode>"));
    // Ten is the length of the opening tag. In a reply that is just the two tags around 00, open
    // is 0, start is 10 and close is 12, so the two characters between them are the code.
    const qsizetype start = (open < 0 ? -1 : open) + 10;
    return close > start ? reply.mid(start, close - start) : QString();
}

// A code that is not listed, the empty one included, gets the unknown-error text.
QString iranKishMessage(const QString& code)
{
    if (code == QLatin1String("-1"))
        return QStringLiteral("عملیات توسط کاربر کنسل شد");
    if (code == QLatin1String("00"))
        return QStringLiteral("تراکنش با موفقیت انجام شد");
    if (code == QLatin1String("-100"))
        return QStringLiteral("مقدار ارسالی صحیح نمی باشد");
    if (code == QLatin1String("-200") || code == QLatin1String("-201") || code == QLatin1String("-202")
        || code == QLatin1String("-203"))
        return QStringLiteral("پارامترهای  تنظیم شده صحیح نمی باشد");
    return QStringLiteral("خطای ناشناخته");
}

// The kinds served by a bank's component; any error of the component (or its absence) is
// shown with the failure text.
bool sendByComponent(const TPosTerminalRequest& r, const QString& amount)
{
    const QChar pk = r.portKind;
    const QString& kind = r.kind;
    if (kind == QLatin1String("MT")) {
        if (refusedPortKind(pk, QStringLiteral("ملت"), true) || pk != u'L')
            return false;
        QString okText;
        const int result = CreateTerminalComponent(kind)->MT_SendToPOS(QStringLiteral("tcp/ip"), r.address, kPayId,
                                                                        amount, kPayDesc, okText);
        // 100 is the one result taken as a completed sale, and MT is the one kind whose success
        // returns true and so marks the row.
        if (result == 100) {
            show(QStringLiteral("تراکنش با موفقيت انجام شد"));
            return true;
        }
        show(QStringLiteral("خطا در تراکنش"));
        return false;
    }
    if (kind == QLatin1String("CT")) {
        if (refusedPortKind(pk, QStringLiteral("شهر"), true) || pk != u'L')
            return false;
        QString transInfo, posInfo;
        const int result = CreateTerminalComponent(kind)->CT_SendToCityPOS(QString(pk), r.address, kPayId, amount,
                                                                            kPayDesc, transInfo, posInfo);
        show(result == 1 ? QStringLiteral("تراکنش شما با موفقیت ثبت شد") : QStringLiteral("خطا در انجام تراکنش"));
        // False after a successful sale too: the user has seen the answer, but the row is not
        // marked as paid by card. The kinds below do the same.
        return false;
    }
    if (kind == QLatin1String("AP")) {
        if (refusedPortKind(pk, QStringLiteral("آسان پرداخت"), true) || pk != u'L')
            return false;
        const auto result = CreateTerminalComponent(kind)->AP_DoSyncPayment(
            r.address, r.port, 120000, amount, QStringLiteral("POSVajh"), QStringLiteral("12321"),
            QDateTime::currentDateTime());
        show(result.status == 0 ? QStringLiteral("تراکنش به درستی انجام شد") : result.message);
        return false;
    }
    if (kind == QLatin1String("SP")) {
        // From here on the port kind is not looked at: SP, SM and SA go to the address whatever it
        // says.
        const QString code = CreateTerminalComponent(kind)->SP_Sale(r.port, r.address, 1, amount);
        show(code == QLatin1String("00") ? QStringLiteral("تراکنش بدرستی انجام شد ")
                                         : QStringLiteral("ایجاد خطا در تراکنش") + u'\r' + QStringLiteral("کد :") + code);
        return false;
    }
    if (kind == QLatin1String("SM")) {
        const auto res = CreateTerminalComponent(kind)->SM_Sale(r.address, r.port, QStringLiteral("5000,4000,5000"),
                                                                QStringLiteral("120000, 5000, 5000"), amount);
        show(res.code == QLatin1String("00") ? QStringLiteral("تراکنش بدرستی انجام شد ") : res.message + u'\r' + res.second);
        return false;
    }
    if (kind == QLatin1String("SA")) {
        // All three settings are needed; when one is empty the send stops here, before the
        // component is created.
        if (RetailOptions().IRKishSerialNu.isEmpty() || RetailOptions().IRKishAcceptorID.isEmpty() || RetailOptions().IRKishTerminalID.isEmpty()) {
            show(kMsgIranKishNotSet);
            return false;
        }
        const QString reply = CreateTerminalComponent(kind)->SA_Sale(RetailOptions().IRKishSerialNu, RetailOptions().IRKishAcceptorID, RetailOptions().IRKishTerminalID,
                                                                     r.address, 1100, 200, amount);
        show(iranKishMessage(iranKishCode(reply)));
        return false;
    }
    // A kind that none of the branches knows ends here without a message.
    return false;
}

} // namespace

TPosTerminalWaits TPosTerminalWaits::Read()
{
    TPosTerminalWaits w;
    const auto ini = OpenServerIni();
    bool ok = false;
    // toInt sets ok to false for a missing or unreadable value, and the default of the struct then
    // stays. Zero and negative numbers are passed over as well: ConnectWait=0 leaves 10 seconds.
    const int connect = ini->value(QStringLiteral("PosTerminal/ConnectWait")).toInt(&ok);
    if (ok && connect > 0)
        w.connectSeconds = connect;
    const int reply = ini->value(QStringLiteral("PosTerminal/ReplyWait")).toInt(&ok);
    if (ok && reply > 0)
        w.replySeconds = reply;
    return w;
}

int PosTerminalDefaultPort(const QString& kind)
{
    if (kind == QLatin1String("AP"))
        return 17000;
    if (kind == QLatin1String("PA"))
        return 1010;
    if (kind == QLatin1String("MI"))
        return 1024;
    if (kind == QLatin1String("SM"))
        return 8888;
    if (kind == QLatin1String("SP"))
        return 8020;
    return 0;
}

QString SerialDeviceForPort(const QString& portName)
{
    static const QRegularExpression com(QStringLiteral("^COM[0-9]+$"), QRegularExpression::CaseInsensitiveOption);
    const QString name = portName.trimmed();
    if (!com.match(name).hasMatch())
        return portName;
    // The key is built from the trimmed name in upper case, so "com3 " is looked up as
    // SerialPorts/COM3. Without an entry the name is returned as it came in.
    const QString device = OpenServerIni()->value(QStringLiteral("SerialPorts/") + name.toUpper()).toString().trimmed();
    return device.isEmpty() ? portName : device;
}

bool SendToPosTerminal(const TPosTerminalRequest& r)
{
    const QString amount = r.amount.ToPlainString();
    const QChar pk = r.portKind;
    const TPosTerminalWaits waits = TPosTerminalWaits::Read();
    // The settings are in seconds and these waits in milliseconds: 10 becomes 10000.
    const dev::TerminalTcpWaits tcpWaits{waits.connectSeconds * 1000, waits.replySeconds * 1000};
    try {
        if (r.kind == QLatin1String("PA")) {
            if (pk == u'C') {
                // A serial failure is caught here, ahead of the outer handler, and shown with its
                // message alone; showFailure would use the fuller ErrorReport text.
                try {
                    dev::SendAmountToSerialTerminal(SerialDeviceForPort(r.address), amount, show);
                } catch (const std::exception& e) {
                    ShowMsg(dev::kTerminalSendFailed + kCrLf + QString::fromUtf8(e.what()));
                }
            } else if (pk == u'L') {
                dev::SendAmountToLanTerminal(r.address, r.port, amount, show, tcpWaits);
            } else if (pk == u'U') {
                ShowMsg(QStringLiteral("برای دستگاه تجارت پارسیان ارتباط USB پشتیبانی نمی گردد"));
            }
            return false;
        }
        if (r.kind == QLatin1String("MI")) {
            // The payment form is drawn as it stands before the wait for the terminal.
            if (QWidget* w = QApplication::activeWindow())
                w->repaint();
            // The two waits go in with different units: the reply wait in seconds to the
            // constructor, the connect wait in milliseconds to SetConnectWait.
            dev::TApplication_Layer app(r.address, r.port, waits.replySeconds);
            app.MediaTCP.SetConnectWait(tcpWaits.connectMs);
            QString message;
            app.POS_PC_Debits_Goods_And_Service(amount, {}, {}, message, {});
            show(message);
            return false;
        }
        return sendByComponent(r, amount);
    } catch (const std::exception& e) {
        // Errors of the network sends and of the components end here, so the caller gets false and
        // no exception derived from std::exception.
        showFailure(e);
        return false;
    }
}

std::optional<TPosTerminalRequest> FindPosTerminal(const QString& bankCode, const QString& accCode,
                                                   const QString& installKind, const QString& stationCode)
{
    // Both editions' settings as one row: active, kind, port kind, address, port (0: the
    // kind's default; the retail edition keeps no port).
    db::Connection& c = FDM1->MSConnection1;
    // Stays without rows when the edition is neither of the two below; the test after them turns
    // that into "no terminal".
    db::Result t;
    const QString edition = installKind.toUpper();
    // The retail statement looks by bank code alone. The other looks by station and account code
    // and, when an account has several active terminals, takes the one with the lowest Chp2p_rID.
    if (edition == QLatin1String("RAVUDU"))
        t = c.Execute(QStringLiteral("SELECT TB_IsPos2PCActive, TB_Pos2PcKind, TB_Pos2PCPortKind, TB_Pos2PCAddr, 0 "
                                     "FROM dbo.Bank WHERE B_Code = $1 AND TB_Pos2PCAddr IS NOT NULL"),
                      {bankCode});
    else if (edition == QLatin1String("QXPOS"))
        t = c.Execute(QStringLiteral("SELECT P2P_IsActive, P2P_Kind, P2P_PortKind, P2P_PortID, P2P_BaudRate "
                                     "FROM dbo.Cash_P2P WHERE Ch_Code = $1 AND B_AccCode = $2 AND P2P_IsActive "
                                     "ORDER BY Chp2p_rID LIMIT 1"),
                      {stationCode, accCode});
    if (t.rows.isEmpty() || !t.rows[0].value(0).toBool())
        return std::nullopt;
    const auto& row = t.rows[0];
    TPosTerminalRequest r;
    r.kind = row.value(1).toString().trimmed();
    r.portKind = firstCharacter(row.value(2).toString());
    r.address = row.value(3).toString();
    // For QXPOS this is P2P_BaudRate, the column in which the terminal page keeps the TCP port of
    // a network terminal. A NULL reads as 0.
    r.port = row.value(4).toInt();
    // An AP terminal stored without a port gets 17000; an MT terminal has no default and stays at
    // 0, and its send uses the address only.
    if (r.port == 0)
        r.port = PosTerminalDefaultPort(r.kind);
    return r;
}

bool SendPaymentRowToTerminal(const QString& accCode, const Currency& amount, const QString& installKind,
                              const QString& stationCode)
{
    const auto bank = FDM1->MSConnection1.Execute(QStringLiteral("SELECT B_Code FROM dbo.Bank_Acc WHERE Acc_Code = $1"),
                                                  {accCode});
    // This test comes before the amount's, so a cash box row with an amount of 1 or less is passed
    // over without the message.
    if (bank.rows.isEmpty())
        return false;
    if (amount <= Currency(1)) {
        ShowMsg(kMsgPosAmountTooSmall);
        return false;
    }
    auto r = FindPosTerminal(bank.rows[0].value(0).toString(), accCode, installKind, stationCode);
    if (!r)
        return false;
    // FindPosTerminal leaves the amount at 0; it has to be set before the send.
    r->amount = amount;
    return SendToPosTerminal(*r);
}
