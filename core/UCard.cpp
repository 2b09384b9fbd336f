/*
 * Opens the card reader in the constructor and then reads serials and data blocks through that one
 * connection. A failed opening still leaves an object behind, so the later reads test IsOpen()
 * themselves.
 */
#include "core/UCard.h"

#include "core/UMessages.h"

#include <QRandomGenerator>

TCard::TCard(const QByteArray& port, int& readerOk, int address, int baudRate)
    : reader_(dev::CreateMifareReader())
{
    const QString portName = QString::fromLatin1(port).trimmed();
    // Only the start of the name counts, in either case: "usb" opens with rate 0, "COM3" with
    // baudRate.
    const bool serial = !portName.startsWith(u"USB", Qt::CaseInsensitive);
    switch (reader_->Open(portName, address, serial ? baudRate : 0)) {
    case dev::MifareOpenResult::Ok:
        readerOk = 1;
        reader_->BlinkLight(1);
        reader_->Beep(100);
        break;
    case dev::MifareOpenResult::NoLink:
        readerOk = 0;
        ShowMsg(kCardMsgNoLink);
        break;
    case dev::MifareOpenResult::NoAnswer:
        readerOk = 0;
        ShowMsg(kCardMsgNoAnswer);
        break;
    }
}

QString TCard::GetCardID()
{
    // A closed reader yields an empty serial too, so it ends in the same no-card message.
    const QByteArray serial = reader_->IsOpen() ? reader_->RequestCard() : QByteArray();
    if (serial.isEmpty()) {
        ShowMsg(kCardMsgNoCard);
        return {};
    }
    return QString::fromLatin1(serial.toHex().toUpper());
}

QString TCard::GetRandomstring(int length)
{
    static const QString kAlphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    QString out;
    out.reserve(qMax(0, length));
    QRandomGenerator* g = QRandomGenerator::system();
    // The bound is exclusive, giving indexes 0 to 61; a length of 0 or less returns an empty text.
    for (int i = 0; i < length; ++i)
        out += kAlphabet.at(int(g->bounded(quint32(kAlphabet.size()))));
    return out;
}

TCardSectorKeyFn& CardSectorKeyPeer()
{
    static TCardSectorKeyFn peer;
    return peer;
}

bool TCard::_ReadBlockData(int block, const QString& keyText, QChar keyKind, QVariant& value, QChar& valueKind)
{
    QByteArray key;
    if (keyText.trimmed().isEmpty() && keyKind == u'-') {
        if (const TCardSectorKeyFn& peer = CardSectorKeyPeer())
            key = peer();
    } else {
        key = QByteArray::fromHex(keyText.trimmed().toLatin1());
    }
    // Also stops an unset stored key, which is still empty here, and key text that does not decode
    // to six bytes.
    if (key.size() != 6 || !reader_->IsOpen())
        return false;
    QByteArray data;
    if (!reader_->ReadBlock(block, key, data))
        return false;
    const qsizetype end = data.indexOf('\0');
    value = QString::fromUtf8(end < 0 ? data : data.left(end)).trimmed();
    valueKind = u'S';
    return true;
}
