#include "platform/devices/TerminalTags.h"

#include "platform/devices/DeviceError.h"
#include "platform/devices/TerminalSocket.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QTcpSocket>
#include <QThread>

namespace dev {

const QString kTerminalSendFailed = QStringLiteral("خطا در ارسال داده جهت دستگاه POS");

QString PadLeftChars(const QString& text, QChar ch, int width)
{
    return text.size() >= width ? text : QString(width - text.size(), ch) + text;
}

QString BuildTerminalTag(const QString& tag, const QString& value)
{
    return tag + PadLeftChars(QString::number(value.size()), u'0', 3) + value;
}

QString BuildTerminalBody(const QString& amountText, TerminalTransport transport)
{
    const QString greeting = transport == TerminalTransport::Tcp ? QStringLiteral("Voskarinn: Waht you want") : QString();
    QString body;
    body += BuildTerminalTag(QStringLiteral("PR"), QStringLiteral("000000"));
    body += BuildTerminalTag(QStringLiteral("AM"), amountText);
    body += BuildTerminalTag(QStringLiteral("CU"), QStringLiteral("364"));
    body += BuildTerminalTag(QStringLiteral("R1"), greeting);
    for (const char* tag : {"R2", "T1", "T2", "SV", "SG", "AD"})
        body += BuildTerminalTag(QLatin1String(tag), QString());
    body += BuildTerminalTag(QStringLiteral("PD"), QStringLiteral("1"));
    return body;
}

QString BuildTerminalInnerFrame(const QString& body)
{
    return QStringLiteral("RQ") + PadLeftChars(QString::number(body.size()), u'0', 3) + body;
}

QString BuildTerminalMessage(const QString& innerFrame)
{
    return PadLeftChars(QString::number(innerFrame.size()), u'0', 4) + innerFrame;
}

QString TerminalResponseMessage(qint64 code)
{
    switch (code) {
    case 0: return QStringLiteral("عملیات با موفقیت انجام شد.");
    case 12: return QStringLiteral("تراکنش نامعتبر است");
    case 50: return QStringLiteral("عدم برقراری ارتباط با مرکز");
    case 51: return QStringLiteral("موجودی کافی نمی باشد");
    case 54: return QStringLiteral("تاریخ انقضای کارت سپری شده است");
    case 55: return QStringLiteral("رمز کارت اشتباه است");
    case 56: return QStringLiteral("کارت نامعتبر است");
    case 58: return QStringLiteral("پایانه غیر مجاز است");
    case 61: return QStringLiteral("مبلغ تراکنش بیش از حد مجاز می باشد");
    case 65: return QStringLiteral("تعداد دفعات ورود رمز غلط بیش از حد مجاز است");
    case 99: return QStringLiteral("لغو تراکنش");
    default: return {};
    }
}

qint64 TerminalReplyCode(const QString& reply)
{
    return ParseDecimal(reply.mid(14, 2));
}

QString TerminalReplyTag(const QString& reply, const QString& tag)
{
    const qsizetype at = reply.indexOf(tag);
    if (at < 0)
        return {};
    const qint64 length = ParseDecimal(reply.mid(at + tag.size(), 3));
    return reply.mid(at + tag.size() + 3, qsizetype(length));
}

namespace {

// Shows a text and keeps it in the outcome.
void tell(TerminalTagOutcome& out, const TerminalNotice& show, const QString& text)
{
    out.shown << text;
    if (show)
        show(text);
}

} // namespace

TerminalTagOutcome SendAmountToSerialTerminal(const QString& portName, const QString& amountText,
                                              const TerminalNotice& show, const SerialReadLimits& limits)
{
    TerminalTagOutcome out;
    const QString failed = kTerminalSendFailed + QStringLiteral("\r\n") + portName;
    QSerialPort port;
    port.setPortName(portName);
    if (!port.open(QIODevice::ReadWrite)) {
        tell(out, show, failed);
        return out;
    }
    out.opened = true;
    // The port closes with `port` on every way out, a raised conversion error's too.
    port.setBaudRate(QSerialPort::Baud19200);
    port.setDataBits(QSerialPort::Data8);
    port.setParity(QSerialPort::NoParity);
    port.setStopBits(QSerialPort::OneStop);
    port.setFlowControl(QSerialPort::NoFlowControl);
    port.clear();

    // The message holds digits and Latin letters only: its bytes are the same in the
    // Arabic-script ANSI code page as in ASCII.
    const QByteArray message = BuildTerminalRequest(amountText, TerminalTransport::Serial).toLatin1();
    bool written = port.write(message) == message.size();
    while (written && port.bytesToWrite() > 0)
        written = port.waitForBytesWritten(limits.totalMs + limits.perByteMs * int(message.size()));
    out.written = written;
    if (!written)
        tell(out, show, QStringLiteral("Unable to write to") + portName + QStringLiteral(" try again"));

    // One read of at most maxBytes: it ends intervalMs after the last byte once bytes came,
    // and in any case once the whole read's limit has passed.
    QByteArray reply;
    QDeadlineTimer whole(qint64(limits.perByteMs) * limits.maxBytes + limits.totalMs);
    bool readFailed = false;
    while (reply.size() < limits.maxBytes) {
        if (port.bytesAvailable() > 0) {
            reply += port.read(limits.maxBytes - reply.size());
            continue;
        }
        if (whole.hasExpired())
            break;
        qint64 wait = whole.remainingTime();
        if (!reply.isEmpty())
            wait = qMin<qint64>(wait, limits.intervalMs);
        if (!port.waitForReadyRead(int(qMax<qint64>(1, wait)))) {
            if (port.bytesAvailable() > 0)
                continue;
            if (port.error() != QSerialPort::TimeoutError && port.error() != QSerialPort::NoError)
                readFailed = true;
            break;
        }
    }
    if (readFailed || reply.isEmpty()) {
        tell(out, show, failed);
        return out;
    }
    reply.chop(1);
    out.reply = QString::fromLatin1(reply);
    out.code = TerminalReplyCode(out.reply);
    const QString meaning = TerminalResponseMessage(out.code);
    if (!meaning.isEmpty())
        tell(out, show, meaning);
    return out;
}

TPos2PCParian::TPos2PCParian(const QString& devIp, int devPort, const QString& priceText, TerminalNotice show,
                             TerminalTcpWaits waits)
    : FPosPrice(priceText), FPosIP(devIp), FPosPort(devPort), show_(std::move(show)), waits_(waits)
{
}

void TPos2PCParian::SendRequest()
{
    resp_txt.clear();
    reqStr = BuildTerminalBody(FPosPrice, TerminalTransport::Tcp);
    reqStr = BuildTerminalInnerFrame(reqStr);
    rqStr_txt = BuildTerminalMessage(reqStr);
    FPosData = rqStr_txt;

    QTcpSocket socket;
    ConnectTerminalSocket(socket, FPosIP, FPosPort, waits_.connectMs);
    connected = true;
    raw_resp_txt = QStringLiteral("Connected to : ") + FPosIP;
    WriteTerminalSocket(socket, (FPosData + QStringLiteral("\r\n")).toLatin1(), waits_.replyMs);
    written = true;
    QThread::msleep(100);

    const QDeadlineTimer deadline(waits_.replyMs);
    const QString prefix = QString::fromLatin1(ReadTerminalSocketExactly(socket, 4, deadline));
    const qint64 n = ParseDecimal(prefix);
    receivedData = prefix + QString::fromLatin1(ReadTerminalSocketExactly(socket, qsizetype(n), deadline));
    if (receivedData.size() > 21) {
        raw_resp_txt = receivedData;
        DecodeReply();
    }
    socket.disconnectFromHost();
}

void TPos2PCParian::DecodeReply()
{
    const QString& r = raw_resp_txt;
    const QString crlf = QStringLiteral("\r\n");
    resp_txt = QStringLiteral("RS = ") + r.mid(14, 2) + crlf;
    if (r.size() == 22) {
        resp_txt += QStringLiteral("PD = ") + TerminalReplyTag(r, QStringLiteral("PD")) + crlf;
    } else {
        for (const char* tag : {"TR", "RN", "TM", "AM", "AF", "PN", "TI", "SR", "PD"})
            resp_txt += QLatin1String(tag) + QStringLiteral(" = ") + TerminalReplyTag(r, QLatin1String(tag)) + crlf;
    }
    code = TerminalReplyCode(r);
    const QString meaning = TerminalResponseMessage(code);
    if (!meaning.isEmpty() && show_)
        show_(meaning);
}

TerminalTagOutcome SendAmountToLanTerminal(const QString& devIp, int devPort, const QString& priceText,
                                           const TerminalNotice& show, TerminalTcpWaits waits)
{
    TerminalTagOutcome out;
    TPos2PCParian pos(devIp, devPort, priceText, [&](const QString& text) { tell(out, show, text); }, waits);
    try {
        pos.SendRequest();
    } catch (const std::exception& e) {
        tell(out, show, ErrorReport(e));
    }
    out.opened = pos.connected;
    out.written = pos.written;
    out.reply = pos.receivedData;
    out.code = pos.code;
    return out;
}

} // namespace dev
