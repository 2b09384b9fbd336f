#pragma once
// The card terminals' JSON protocol over TCP, in three layers: the transport
// (TPOS_Media_TCP: send a byte array, wait, read one answer), the application layer
// (TApplication_Layer: check the inputs, build the request, run the exchange, name the
// result) and the result record (Result_Transaction_Table) filled from the answer.
//
// The request is the concatenation of fixed pieces and the values as they are: the checks
// let only digits through for the amount and the payer id, and the callers pass the other
// two values empty. It goes out one byte per character with no terminator.

#include <QByteArray>
#include <QString>
#include <QTcpSocket>

namespace dev {

// Every field but the return code: property name, field, initial value.
#define QX_RESULT_FIELDS(F)                                  \
    F(SerialTransaction, l_SerialTransaction, "000000")      \
    F(TraceNumber, l_TraceNumber, "000000000000")            \
    F(TransactionDate, l_TransactionDate, "0000000000")      \
    F(TransactionTime, l_TransactionTime, "00000")           \
    F(PAN, l_PAN, "0000")                                    \
    F(BIN, l_BIN, "000000")                                  \
    F(TerminalNo, l_TerminalNo, "00000000")                  \
    F(AccountNo, l_AccountNo, "00000000000000")              \
    F(ReqId, l_ReqID, "0")                                   \
    F(ReasonCode, l_ReasonCode, "0")                         \
    F(PcId, l_PcId, "0")                                     \
    F(TotalAmount, l_TotalAmount, "0")                       \
    F(DiscountAmount, l_DiscountAmount, "0")

class Result_Transaction_Table {
public:
#define QX_RESULT_ACCESS(Name, field, initial)                 \
    const QString& Result_##Name() const { return field; }    \
    void Set_Result_##Name(const QString& Value) { field = Value; }
    QX_RESULT_FIELDS(QX_RESULT_ACCESS)
#undef QX_RESULT_ACCESS
    const QString& Result_ReturnCode() const { return l_ReturnCode; }
    // "000" is kept as "100"; every other value as it is.
    void Set_Result_ReturnCode(const QString& Value)
    {
        l_ReturnCode = Value == QLatin1String("000") ? QStringLiteral("100") : Value;
    }

private:
#define QX_RESULT_MEMBER(Name, field, initial) QString field = QStringLiteral(initial);
    QX_RESULT_FIELDS(QX_RESULT_MEMBER)
#undef QX_RESULT_MEMBER
    QString l_ReturnCode = QStringLiteral("0");
};

// The result name of a return code other than "00".
QString TerminalReturnCodeName(const QString& code);

class TPOS_Media_TCP {
public:
    void Config_TCP_IP(const QString& IpAddress, int PortNumber, int RespnoseTime);
    // The connection's own wait (milliseconds); the toolkit's default is 30 s.
    void SetConnectWait(int ms) { connectMs_ = ms; }
    // The answer's wait in milliseconds in place of the configured seconds.
    void SetResponseWaitMs(int ms) { responseMs_ = ms; }
    // Connects, sends every byte, waits up to the response time for data and receives once,
    // at most 512 bytes. No data in time: "ERR_PC_PORT_TIMEOUT_FOR_REC"; nothing received
    // (the peer closed): "ERR_POS_PC_OTHER". A connection that cannot be made raises
    // (kSocketError). Disconnects in every case. `ResponseTime` is not read: the
    // configured wait holds.
    void Send_Message_Then_Read_Data(const QByteArray& Send_Message, QByteArray& Rec_Message, int ResponseTime,
                                     QString& Result_Message);

    int fRecSize = 0;
    QString fResultMessage;

private:
    QTcpSocket PC_TCP_Server;
    QString host_;
    int port_ = 0;
    int responseMs_ = 60000;
    int connectMs_ = 10000;
};

class TApplication_Layer {
public:
    TApplication_Layer(const QString& IpAddress, int PortNumber, int Response_Second);

    // One sale: the checks, then the exchange; returns the result record and names the
    // result in Result_Message ("RET_OK" or an error name). A connection that cannot be
    // made raises.
    Result_Transaction_Table POS_PC_Debits_Goods_And_Service(const QString& Str_Money, const QString& Str_Payerid,
                                                             const QString& Str_Merchant, QString& Result_Message,
                                                             const QString& MerchantAdditionalData);
    // Declared by the protocol; they do nothing and leave Result_Message as it is.
    void POS_PC_Bill_Payment_Service(const QString&, const QString&, const QString&, const QString&, QString&,
                                     const QString&)
    {
    }
    void POS_PC_Payment(const QString&, const QString&, const QString&, QString&, const QString&) {}

    // 1 to 12 digits, not "0"; else "ERR_PC_INVALID_AMOUNT".
    static bool CheckAmount(const QString& money, QString& Result_Message);
    // Empty, or 3 to 17 digits; else "ERR_PC_INVALID_INPUT_PAYERID".
    static bool CheckPayerId(const QString& payerId, QString& Result_Message);
    // The request text of the nine pieces.
    static QString RequestText(const QString& money, const QString& payerId, const QString& merchant,
                               const QString& additional);

    TPOS_Media_TCP MediaTCP;
    Result_Transaction_Table R;
    // The bytes last sent and received (for the link's log and the tests).
    QByteArray lastSent, lastReceived;

private:
    QString fIpAddress;
    int fPortNumber = 0;
    int fResponse_Second = 60;
};

} // namespace dev
