#include "platform/devices/TerminalJson.h"

#include "platform/devices/DeviceError.h"
#include "platform/devices/TerminalSocket.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <QStringEncoder>

namespace dev {

namespace {

bool isDigits(const QString& s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

// One byte per character: the low byte of each character's code.
QByteArray lowBytes(const QString& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text)
        out += char(c.unicode() & 0xFF);
    return out;
}

// The text as the Arabic-script ANSI code page keeps it: a character it lacks becomes "?".
QString throughAnsi(const QString& text)
{
    QStringEncoder enc("windows-1256");
    QStringDecoder dec("windows-1256");
    if (!enc.isValid() || !dec.isValid())
        return text;
    const QByteArray bytes = enc.encode(text);
    return dec.decode(bytes);
}

QString jsonText(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Double: {
        const double d = v.toDouble();
        const qint64 i = v.toInteger();
        return double(i) == d ? QString::number(i) : QString::number(d, 'g', 17);
    }
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    default: return {};
    }
}

} // namespace

QString TerminalReturnCodeName(const QString& code)
{
    if (code.isEmpty())
        return QStringLiteral("ERR_POS_PC_OTHER");
    static const QHash<QString, QString> letters{
        {QStringLiteral("FF"), QStringLiteral("ERR_POS_ResultPONSE_RECEIVED_TOO_LATE")},
        {QStringLiteral("FE"), QStringLiteral("ERR_POS_INVALID_DATA")},
        {QStringLiteral("FB"), QStringLiteral("ERR_POS_INVALID_INPUT_AMOUNT")},
        {QStringLiteral("FT"), QStringLiteral("ERR_POS_INVALID_MULTI_PAYMENT_AMOUNT")},
        {QStringLiteral("FC"), QStringLiteral("ERR_POS_INVALID_INPUT_PAYERID")},
        {QStringLiteral("FI"), QStringLiteral("ERR_POS_INVALID_INPUT_ADDITIONALDATA")},
        {QStringLiteral("FL"), QStringLiteral("ERR_POS_UNCONFIRM_REC_DATA")},
        {QStringLiteral("FU"), QStringLiteral("ERR_POS_USER_ABORT")},
        {QStringLiteral("FD"), QStringLiteral("ERR_POS_TO_SEND_TRANSACTION")},
        {QStringLiteral("FA"), QStringLiteral("ERR_POS_COMMUNICATION")},
        {QStringLiteral("FH"), QStringLiteral("ERR_POS_INVALID_INPUT_ACCOUNTID")},
        {QStringLiteral("FG"), QStringLiteral("ERR_POS_INVALID_INPUT_BILL_ID")},
        {QStringLiteral("FP"), QStringLiteral("ERR_POS_INVALID_INPUT_PAYMENT_ID")},
        {QStringLiteral("FR"), QStringLiteral("ERR_POS_PC_CRCERROR_INVALID_DATA")},
        {QStringLiteral("FM"), QStringLiteral("ERR_POS_INVALID_INPUT_REFRENCE_NUMBER")},
        {QStringLiteral("FS"), QStringLiteral("ERR_POS_PC_OTHER")},
    };
    if (auto it = letters.constFind(code); it != letters.cend())
        return *it;
    bool ok = false;
    const qint64 n = code.toLongLong(&ok);
    if (!ok)
        return QStringLiteral("ERR_POS_PC_OTHER");
    if (n >= 1 && n <= 99)
        return QStringLiteral("ERR_POS_FAILED_TRANSACTION");
    static const QHash<qint64, QString> numbers{
        {100, QStringLiteral("RET_OK")},
        {101, QStringLiteral("ERR_PC_INVALID_REC_SIZE")},
        {102, QStringLiteral("ERR_POS_INVALID_DATA")},
        {103, QStringLiteral("ERR_PC_INVALID_REC_PROCESS_CODE")},
        {104, QStringLiteral("ERR_PC_INVALID_AMOUNT")},
        {105, QStringLiteral("ERR_PC_INVALID_INPUT_PAYERID")},
        {106, QStringLiteral("ERR_PC_INVALID_INPUT_TIMEOUT")},
        {107, QStringLiteral("ERR_PC_PORT_TIMEOUT_FOR_REC")},
        {108, QStringLiteral("ERR_POS_RESPONSE_RECEIVED_TOO_LATE")},
        {109, QStringLiteral("ERR_POS_FAILED_TRANSACTION")},
        {110, QStringLiteral("ERR_POS_PRINTER")},
        {111, QStringLiteral("ERR_POS_COMMUNICATION")},
        {112, QStringLiteral("ERR_POS_TO_SEND_TRANSACTION")},
        {113, QStringLiteral("ERR_PC_INVALID_INPUT_PORTNAME")},
        {114, QStringLiteral("ERR_POS_USER_ABORT")},
        {115, QStringLiteral("ERR_PC_INVALID_INPUT_BILLID")},
        {116, QStringLiteral("ERR_PC_INVALID_INPUT_PAYID")},
        {117, QStringLiteral("ERR_PC_PORT_OPEN_FAILED")},
        {118, QStringLiteral("ERR_PC_PORT_ACCESS_FAILED")},
        {119, QStringLiteral("ERR_PC_INVALID_PORT_STATE")},
        {120, QStringLiteral("ERR_PC_INVALID_PORT_PARAMETERS")},
        {121, QStringLiteral("ERR_PC_INVALID_PORT_NAME")},
        {122, QStringLiteral("ERR_PC_NULL_STR_TO_WRITE_IN_PORT")},
        {123, QStringLiteral("ERR_PC_PORT_TIMEOUT_FOR_SEND")},
        {124, QStringLiteral("ERR_POS_CARD_SWIPE_FAILED")},
        {125, QStringLiteral("ERR_PC_INVALID_INPUT_ACCOUNTID")},
        {126, QStringLiteral("ERR_POS_INVALID_INPUT_ACCOUNTID")},
        {127, QStringLiteral("ERR_POS_INVALID_INPUT_PAYERID")},
        {128, QStringLiteral("ERR_POS_INVALID_INPUT_AMOUNT")},
        {129, QStringLiteral("ERR_POS_INVALID_INPUT_REFRENCE_NUMBER")},
        {130, QStringLiteral("ERR_POS_INVALID_INPUT_BILL_ID")},
        {131, QStringLiteral("ERR_POS_INVALID_INPUT_PAYMENT_ID")},
        {132, QStringLiteral("ERR_POS_INVALID_INPUT_ADDITIONALDATA")},
        {133, QStringLiteral("ERR_POS_INVALID_MULTI_PAYMENT_AMOUNT")},
        {134, QStringLiteral("ERR_POS_UNCONFIRM_REC_DATA")},
        {161, QStringLiteral("ERR_PC_INVALID_INPUT_MULTI_PAYMENT_REQUEST_LIST")},
        {162, QStringLiteral("ERR_PC_INVALID_INPUT_MULTI_PAYMENT_AMOUNT")},
        {163, QStringLiteral("ERR_PC_INVALID_INPUT_REFERENCE_NUMBER")},
        {164, QStringLiteral("ERR_POS_PC_CRCERROR_INVALID_DATA")},
        {165, QStringLiteral("ERR_PC_INVALID_POSPC_COMMUNICATION_TYPE")},
        {166, QStringLiteral("ERR_PC_INVALID_INPUT_TCP_SOCKET_PORT")},
        {167, QStringLiteral("ERR_PC_INVALID_INPUT_TCP_SOCKET_RECEIVED_TIMEOUT")},
        {168, QStringLiteral("ERR_PC_TCP_SOCKET_FAILED")},
        {169, QStringLiteral("ERR_PC_TCP_SOCKET_SEND_MSG_FAILED")},
        {170, QStringLiteral("ERR_PC_TCP_SOCKET_RECEIVED_MSG_FAILED")},
        {176, QStringLiteral("ERR_PC_INVALID_LEN_ADDITIONAL_DATA")},
        {200, QStringLiteral("ERR_POS_PC_INVALID_COMMUNICATION_TYPE")},
    };
    return numbers.value(n, QStringLiteral("ERR_POS_PC_OTHER"));
}

void TPOS_Media_TCP::Config_TCP_IP(const QString& IpAddress, int PortNumber, int RespnoseTime)
{
    host_ = IpAddress;
    port_ = PortNumber;
    responseMs_ = RespnoseTime * 1000;
}

void TPOS_Media_TCP::Send_Message_Then_Read_Data(const QByteArray& Send_Message, QByteArray& Rec_Message, int,
                                                 QString& Result_Message)
{
    Rec_Message.clear();
    fRecSize = 0;
    ConnectTerminalSocket(PC_TCP_Server, host_, port_, connectMs_);
    struct Closer {
        QTcpSocket& s;
        ~Closer() { s.abort(); }
    } closer{PC_TCP_Server};
    WriteTerminalSocket(PC_TCP_Server, Send_Message, responseMs_);
    if (PC_TCP_Server.bytesAvailable() == 0 && !PC_TCP_Server.waitForReadyRead(responseMs_)
        && PC_TCP_Server.bytesAvailable() == 0) {
        if (PC_TCP_Server.error() == QAbstractSocket::SocketTimeoutError) {
            fResultMessage = QStringLiteral("ERR_PC_PORT_TIMEOUT_FOR_REC");
            Result_Message = fResultMessage;
            return;
        }
    }
    Rec_Message = PC_TCP_Server.read(512);
    fRecSize = int(Rec_Message.size());
    if (fRecSize == 0) {
        fResultMessage = QStringLiteral("ERR_POS_PC_OTHER");
        Result_Message = fResultMessage;
    }
}

TApplication_Layer::TApplication_Layer(const QString& IpAddress, int PortNumber, int Response_Second)
    : fIpAddress(IpAddress), fPortNumber(PortNumber), fResponse_Second(Response_Second)
{
}

bool TApplication_Layer::CheckAmount(const QString& money, QString& Result_Message)
{
    Result_Message.clear();
    if (money.size() < 1 || money.size() > 12 || !isDigits(money) || money == QLatin1String("0")) {
        Result_Message = QStringLiteral("ERR_PC_INVALID_AMOUNT");
        return false;
    }
    return true;
}

bool TApplication_Layer::CheckPayerId(const QString& payerId, QString& Result_Message)
{
    if (!payerId.isEmpty() && (payerId.size() < 3 || payerId.size() > 17 || !isDigits(payerId))) {
        Result_Message = QStringLiteral("ERR_PC_INVALID_INPUT_PAYERID");
        return false;
    }
    Result_Message.clear();
    return true;
}

QString TApplication_Layer::RequestText(const QString& money, const QString& payerId, const QString& merchant,
                                        const QString& additional)
{
    return QStringLiteral("{\"ServiceCode\" :\"1\",\"Amount\":\"") + money + QStringLiteral("\",\"PayerId\":\"") + payerId
        + QStringLiteral("\",\"MerchantMsg\":\"") + merchant + QStringLiteral("\",\"MerchantadditionalData\":\"")
        + additional + QStringLiteral("\" }");
}

Result_Transaction_Table TApplication_Layer::POS_PC_Debits_Goods_And_Service(const QString& Str_Money,
                                                                             const QString& Str_Payerid,
                                                                             const QString& Str_Merchant,
                                                                             QString& Result_Message,
                                                                             const QString& MerchantAdditionalData)
{
    R = Result_Transaction_Table();
    lastSent.clear();
    lastReceived.clear();
    if (!CheckAmount(Str_Money, Result_Message) || !CheckPayerId(Str_Payerid, Result_Message))
        return R;
    MediaTCP.Config_TCP_IP(fIpAddress, fPortNumber, fResponse_Second);
    lastSent = lowBytes(RequestText(Str_Money, Str_Payerid, throughAnsi(Str_Merchant), MerchantAdditionalData));
    MediaTCP.Send_Message_Then_Read_Data(lastSent, lastReceived, fResponse_Second, Result_Message);
    if (lastReceived.isEmpty())
        return R;

    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(QString::fromLatin1(lastReceived).toUtf8(), &err);
    if (err.error != QJsonParseError::NoError || !doc.isObject()) {
        Result_Message = QStringLiteral("ERR_POS_INVALID_DATA");
        return R;
    }
    const QJsonObject o = doc.object();
    auto take = [&](const char* member, void (Result_Transaction_Table::*set)(const QString&)) {
        const auto it = o.constFind(QLatin1String(member));
        if (it != o.constEnd())
            (R.*set)(jsonText(*it));
    };
    take("SerialTransaction", &Result_Transaction_Table::Set_Result_SerialTransaction);
    take("TraceNumber", &Result_Transaction_Table::Set_Result_TraceNumber);
    take("TransactionDate", &Result_Transaction_Table::Set_Result_TransactionDate);
    take("TransactionTime", &Result_Transaction_Table::Set_Result_TransactionTime);
    take("PAN", &Result_Transaction_Table::Set_Result_PAN);
    take("TerminalNo", &Result_Transaction_Table::Set_Result_TerminalNo);
    take("AccountNo", &Result_Transaction_Table::Set_Result_AccountNo);
    take("ReqID", &Result_Transaction_Table::Set_Result_ReqId);
    take("ReasonCode", &Result_Transaction_Table::Set_Result_ReasonCode);
    take("ReturnCode", &Result_Transaction_Table::Set_Result_ReturnCode);
    take("PcID", &Result_Transaction_Table::Set_Result_PcId);
    take("TotalAmount", &Result_Transaction_Table::Set_Result_TotalAmount);
    take("DiscountAmount", &Result_Transaction_Table::Set_Result_DiscountAmount);
    Result_Message = R.Result_ReturnCode() == QLatin1String("00") ? QStringLiteral("RET_OK")
                                                                  : TerminalReturnCodeName(R.Result_ReturnCode());
    return R;
}

} // namespace dev
