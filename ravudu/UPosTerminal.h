#pragma once
// The card-terminal link: sends the amount of a payment row to the terminal of its bank
// account and shows the terminal's answer. Which settings hold the terminal depends on the
// installation kind: the retail edition ("RAVUDU") keeps one terminal on each bank's row,
// the point-of-sale edition ("QXPOS") the terminals of the sale station (Cash_P2P); any
// other edition has none. The kind of terminal decides the way: the tag protocol over a
// serial port or TCP, the JSON protocol over TCP, or a bank's own component
// (ravudu/UTerminalComponent).
//
// The send runs on the calling thread and blocks it until the terminal answers or its wait
// ends. It never changes the payment's amounts and raises nothing of the terminal's: every
// failure is shown and the payment form stays as it was.

#include "platform/db/Currency.h"

#include <QString>
#include <optional>

// The request of one send.
struct TPosTerminalRequest {
    Currency amount;
    QString address;   // serial port name or IP address
    int port = 0;      // TCP port
    QChar portKind;    // C serial, L network, U USB
    QString kind;      // terminal kind, two letters
};

// The waits of the TCP sends, settings of the station's server INI, section [PosTerminal]:
// ConnectWait (seconds, default 10) and ReplyWait (seconds, default 60).
struct TPosTerminalWaits {
    int connectSeconds = 10;
    int replySeconds = 60;
    static TPosTerminalWaits Read();
};

// The default TCP port of a terminal kind: AP 17000, PA 1010, MI 1024, SM 8888, SP 8020;
// 0 for the others.
int PosTerminalDefaultPort(const QString& kind);
// The device a serial port name stands for: a name "COMn" is looked up in the station's
// server INI, section [SerialPorts] (COM3=/dev/ttyUSB0); a name it does not hold, and a path,
// are used as they are.
QString SerialDeviceForPort(const QString& portName);

// Sends the focused payment row (its account code and amount) to its terminal. True when
// the row is to be marked paid by card (only the Mellat component's sale gives that).
// A row on a cash box (its account is no bank account) sends nothing and shows nothing.
bool SendPaymentRowToTerminal(const QString& accCode, const Currency& amount, const QString& installKind,
                              const QString& stationCode);
// The active terminal that takes the payments of a bank account (its bank's code and its
// account code) in an edition at a sale station; none when the edition keeps no terminals,
// when the settings hold none or when it is not active. The amount is left at 0.
std::optional<TPosTerminalRequest> FindPosTerminal(const QString& bankCode, const QString& accCode,
                                                   const QString& installKind, const QString& stationCode);
// The send of a request whose terminal is known (the second half of the above).
bool SendToPosTerminal(const TPosTerminalRequest& request);

// The texts the link shows.
extern const QString kMsgPosAmountTooSmall;
extern const QString kMsgIranKishNotSet;
