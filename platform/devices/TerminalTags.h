#pragma once
// The card terminals' tag protocol, over a serial port or TCP. A request is a run of
// fields, each a two-letter tag, the value's length in three digits (a longer length is
// written whole) and the value; the body is framed as "RQ" + its length in three digits +
// the body, and that inner frame gets its own length in four digits in front. The terminal
// answers with a text of the same kind, beginning with its own four-digit length; the two
// characters at positions 15 and 16 (counting from 1) are its response code.
//
// The sends block the calling thread until the terminal answers or the wait ends. What they
// show goes to the caller's notice function (the program's message box); they also hand
// back what happened, so that the card-terminal link and the tests can read it.

#include <QString>
#include <QStringList>
#include <functional>

namespace dev {

using TerminalNotice = std::function<void(const QString&)>;

// `text` left-padded with `ch` to `width` characters; a longer text is kept whole.
QString PadLeftChars(const QString& text, QChar ch, int width);
// Tag + the value's length in three digits (whole when longer) + the value.
QString BuildTerminalTag(const QString& tag, const QString& value);

enum class TerminalTransport { Serial, Tcp };
// The sale request's fields for an amount (its decimal text, "." as the point). Over TCP
// the field R1 carries the program's greeting; over a serial port it is empty.
QString BuildTerminalBody(const QString& amountText, TerminalTransport transport);
// "RQ" + the body's length in three digits + the body.
QString BuildTerminalInnerFrame(const QString& body);
// The inner frame's length in four digits + the inner frame.
QString BuildTerminalMessage(const QString& innerFrame);
inline QString BuildTerminalRequest(const QString& amountText, TerminalTransport transport)
{
    return BuildTerminalMessage(BuildTerminalInnerFrame(BuildTerminalBody(amountText, transport)));
}

// The meaning of a response code; empty for a code the table does not hold.
QString TerminalResponseMessage(qint64 code);
// The response code of a reply (characters 15 and 16); raises a conversion error
// (DeviceError kConvertError) when they are not a number, also when the reply is shorter.
qint64 TerminalReplyCode(const QString& reply);
// The value of a reply's tag, found by the tag's first occurrence: the three characters
// after it give the length, the value follows. Empty when the tag is not there; raises a
// conversion error when its length is not a number.
QString TerminalReplyTag(const QString& reply, const QString& tag);

// What a send came to.
struct TerminalTagOutcome {
    bool opened = false;    // the port opened, or the connection was made
    bool written = false;   // the whole request went out
    QString reply;          // the reply as read (serial: without its last byte)
    qint64 code = -1;       // the response code, -1 when none was read
    QStringList shown;      // every text handed to the notice function, in order
};

// The failure text of a send that reached no terminal: "خطا در ارسال داده جهت دستگاه POS".
extern const QString kTerminalSendFailed;

// The serial read's limits: it ends `intervalMs` after the last byte once bytes came, and in
// any case after `perByteMs` for each byte asked for plus `totalMs`.
struct SerialReadLimits {
    int intervalMs = 500;
    int perByteMs = 500;
    int totalMs = 2000;
    int maxBytes = 256;
};

// One sale over the serial port `portName` (a device path, or a name the toolkit's serial
// layer knows) at 19200 baud, 8 data bits, no parity, one stop bit. A port that does not
// open, and a read that brings nothing, show kTerminalSendFailed + CR LF + the port name; a
// failed write shows "Unable to write to<port> try again" and the read still runs; a code
// in the table shows its meaning. A code that is not a number raises the conversion error
// to the caller. The port is closed in every case once opened.
TerminalTagOutcome SendAmountToSerialTerminal(const QString& portName, const QString& amountText,
                                              const TerminalNotice& show, const SerialReadLimits& limits = {});

// The waits of a TCP send (milliseconds).
struct TerminalTcpWaits {
    int connectMs = 10000;
    int replyMs = 60000;
};

// The tag protocol over TCP, one object per send.
class TPos2PCParian {
public:
    TPos2PCParian(const QString& devIp, int devPort, const QString& priceText, TerminalNotice show,
                  TerminalTcpWaits waits = {});

    // Connects, writes the request as one line ended by CR LF, waits 100 ms, reads the
    // four-digit length and exactly that many characters, decodes a reply longer than 21
    // characters and disconnects. Every error is raised to the caller.
    void SendRequest();
    // The reply's lines into resp_txt, and the response code's meaning shown.
    void DecodeReply();

    QString FPosPrice;
    QString FPosIP;
    int FPosPort = 0;
    QString reqStr;
    QString rqStr_txt;
    QString FPosData;
    QString receivedData;
    QString raw_resp_txt;
    QString resp_txt;
    qint64 code = -1;
    bool connected = false;
    bool written = false;

private:
    TerminalNotice show_;
    TerminalTcpWaits waits_;
};

// One sale over TCP: every error is caught and shown as "Error! " + class name + "||" +
// message.
TerminalTagOutcome SendAmountToLanTerminal(const QString& devIp, int devPort, const QString& priceText,
                                           const TerminalNotice& show, TerminalTcpWaits waits = {});

} // namespace dev
