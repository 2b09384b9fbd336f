#pragma once
// TCard: the Mifare card reader of the customer club's cards. Creating it opens the
// reader on a port ("USB" or a serial port) at a device address; when the reader answers
// it sets the caller's flag to 1 and blinks and beeps, otherwise it sets the flag to 0 and
// shows why.

#include "platform/devices/MifareReader.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

inline const QString kCardMsgNoLink = QStringLiteral(
    "خطا! \r\nارتباط با دستگاه کارتخوان برقرار نيست. لطفاً از اتصال دستگاه مطمئن شويد");
inline const QString kCardMsgNoAnswer = QStringLiteral(
    "خطا! \r\nارتباط با دستگاه کارتخوان برقرار نيست. لطفاً در تنظيم پارامترهاي اتصال دقت نماييد");

inline const QString kCardMsgNoCard = QStringLiteral("کارتي روي دستگاه کارتخوان قرار ندارد");

class TCard {
public:
    // `baudRate` is used only for a serial port.
    TCard(const QByteArray& port, int& readerOk, int address, int baudRate);

    dev::MifareReader& Reader() { return *reader_; }
    bool Ready() const { return reader_->IsOpen(); }
    // The serial number of the card on the reader, as hexadecimal text; empty, after the
    // message kCardMsgNoCard, when no card is read.
    QString GetCardID();
    // A random text of `length` letters a-z, A-Z and digits, drawn from the system's
    // cryptographically secure generator (a member's site password).
    static QString GetRandomstring(int length);
    // Reads block `block` of the card on the reader. With an empty key text and the key kind
    // '-' the stored sector key (CardSectorKeyPeer) opens it, with the read key the sector
    // allows; otherwise the key text is the sector key as 12 hexadecimal digits. `value` is
    // the block's text (up to its first zero byte), `valueKind` 'S'. False when the block
    // cannot be read (no card, no stored key, a key refused): value and kind untouched.
    bool _ReadBlockData(int block, const QString& keyText, QChar keyKind, QVariant& value, QChar& valueKind);

private:
    std::unique_ptr<dev::MifareReader> reader_;
};

// The sector key of the club's cards, which the customer club's card settings fill (tests
// set it): six bytes, empty while none is set. It is never a literal of the program and is
// never logged.
using TCardSectorKeyFn = std::function<QByteArray()>;
TCardSectorKeyFn& CardSectorKeyPeer();
