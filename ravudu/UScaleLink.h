#pragma once
// What the label scales are sent: the PLU file of a Radin scale's memory slots, a message
// to a scale (through dev::ScaleMessenger), and the goods written into the Dibal scale
// maker's database (through dev::ScaleDatabase). The screens (USCale, UScale_PluList,
// UExportToDataTarazo) call these; each shows what it has to say itself.
//
// The PLU file: written first in the program's temporary folder, then copied over
// "plu.txt" in the pick-up folder ([Scale] PluFolder of the server settings; by default
// "RezodData" under the data folder), made when missing. Lines: "[IP]", the address
// without leading zeros, "[DATA]", a line for each slot that holds a goods item, "[END]";
// code page 1256 with CR LF line ends, as the scale maker's transfer program reads it.
//
// The Dibal settings: section [Dibal] of the server settings file (ServerName, the
// computer's name when missing or empty; DataBase, "OnlineSales" likewise; User; Pass,
// stored with the installation's key for the export's right 211410, or plain text as
// existing files hold it; DBKind, "2000" by default). "2000" connects with the integrated
// login of the workstation's user, "2008" with User and Pass; any other kind, and "2008"
// without a user, gives no connection. No value is taken from the company's own login.

#include "platform/db/Currency.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace db {
class Connection;
}
namespace dev {
struct ScaleDbLogin;
}

inline const QString kMsgChooseScale = QStringLiteral("در ابتدا بابد ترازو را انتخاب نمایید");
inline const QString kMsgPluFileFailed = QStringLiteral("خطا در ساخت فایل مورد نیاز برای ترازو ");
inline const QString kMsgPluFileDone = QStringLiteral("ساخت فایل ترازو به درستی به پایان رسید");
inline const QString kMsgScaleMessageSent = QStringLiteral("ارسال به درستي انجام شد.");
inline const QString kMsgDibalConnect = QStringLiteral("خطا در برقراري ارتباط با داده هاي ترازو");
inline const QString kMsgDibalNothing = QStringLiteral("هيچ کالايي براي انتقال وجود ندارد.");
inline const QString kMsgDibalTransferred = QStringLiteral("انتقال کالاها بدرستي انجام شد.");
inline const QString kMsgDibalCodesDone = QStringLiteral("بروزرساني بدرستي انجام شد.");
inline const QString kMsgScaleCodesDone = QStringLiteral("تمامی کالاهای بدون بارکد وزنی به درستی بروزرسانی شدند");
// The export's right (the scale database's password is the workstation's own setting).
inline const QString kRightSendKala = QStringLiteral("211410");

// A memory slot as the file and the screens show it (dbo.ScaleSlots).
struct TScaleSlot {
    int plu = 0;
    QString itemCode;   // empty: an empty slot
    QString prodId;     // the goods' technical code
    QString name;
    QString barcode;
    Currency price;
    bool hasTax = false;
    bool weighed = false;
};

// "010.000.005.001" → "10.0.5.1".
QString ScaleFileAddress(const QString& stored);
// The eleven fields of a slot's line: slot, technical code ("0" when empty), name (a comma
// written as "،"), barcode ("0" when empty), price as a plain number, "0", tax "1"/"0",
// "0", "0", "TRUE", "W" or "Q".
QString ScaleSlotLine(const TScaleSlot& s);
// The whole file's bytes; empty slots are left out.
QByteArray BuildPluFile(const QString& storedAddress, const QList<TScaleSlot>& rows);

// The slots of a scale (one slot when `plu` is given), priced for the installation's kind,
// read on the company connection (or the one given).
QList<TScaleSlot> ReadScaleSlots(int scaleId, std::optional<int> plu = std::nullopt, db::Connection* c = nullptr);
// The pick-up folder of the PLU file.
QString ScalePluFolder();
// Writes the file of the scale (one slot when `plu` is given) and shows its closing
// message; a file error shows kMsgPluFileFailed and nothing else; a database error is shown
// and logged under `who`. True when the file was made.
bool WriteScalePluFile(const QString& who, int scaleId, std::optional<int> plu = std::nullopt);

// The message dialog and the send to a scale (address as stored, with its leading zeros):
// the missing-libraries text when no messenger is installed, the input dialog, the send,
// its success or its failure shown.
void SendMessageToScale(const QString& address, int port);

// The [Dibal] settings as the file holds them.
struct TDibalSettings {
    QString serverName, dataBase, user, pass, dbKind;
    static TDibalSettings Read();
};
// The login the settings give, the password opened for the export's right; nothing after
// a refusal, which was shown (the connection failure text, or the secret's own refusal).
std::optional<dev::ScaleDbLogin> DibalLogin(const QString& who, const TDibalSettings& s);

// The export's three operations, each showing its texts; true when it completed.
// Codes: Gen_ScaleCodes of length 6 ("بروزرساني بدرستي انجام شد.").
bool GenerateDibalCodes(const QString& who);
// Weighed goods (`weighed`) or counted goods of kind 'PR' into the scale database's Items:
// the clean-up first, then the prices of rows there already and the new rows, in one
// transaction of the scale database.
bool TransferDibalGoods(const QString& who, bool weighed);
// Empties the scale database's sales tables and its Items (no question here, nothing shown
// after it).
bool WipeDibalDatabase(const QString& who);
// The Radin scales' technical codes: Gen_ScaleCodes of length 5.
bool GenerateScaleCodes(const QString& who);
