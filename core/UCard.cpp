#include "core/UCard.h"

#include "core/UMessages.h"

#include <QRandomGenerator>

TCard::TCard(const QByteArray& port, int& readerOk, int address, int baudRate)
    : reader_(dev::CreateMifareReader())
{
    const QString portName = QString::fromLatin1(port).trimmed();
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
    for (int i = 0; i < length; ++i)
        out += kAlphabet.at(int(g->bounded(quint32(kAlphabet.size()))));
    return out;
}
