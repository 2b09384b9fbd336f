#pragma once
// TFDasteCheqe_NE ("ايجاد دسته چك"): a cheque book of a bank account: its number, its leaf
// count and the first leaf's number (an optional prefix, the serial that counts up from
// leaf to leaf, an optional suffix); F2 makes the list of leaves, F3 starts over, Ctrl+F1
// shows the help over the dialog. On OK the leaves are handed back as one text, each
// leaf preceded by '&' (StrOfSerials). NewChequeBook runs the whole of it for a bank's
// cheque-book list: the right to make a cheque book, the dialog, New_DasteCheqe;1 and its
// texts. Serials are counted in 64 bits; a leaf over 20 characters is refused, whichever
// leaf it is.

#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "platform/db/MemTable.h"

#include <QStringList>
#include <optional>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace grid {
class GridView;
}

inline const QString kMsgBookNoCount = QStringLiteral("تعداد برگه دسته چك را وارد نمائيد.");
inline const QString kMsgBookNoSerial = QStringLiteral("شماره سريال را وارد نمائيد.");
inline const QString kMsgBookNoPrefix = QStringLiteral("شماره قبل از سريال را وارد نمائيد.");
inline const QString kMsgBookNoSuffix = QStringLiteral("شماره بعد از سريال را وارد نمائيد.");
inline const QString kMsgBookTooLong = QStringLiteral("طول كل شماره چك از ميزان تعيين شده بزرگتر است.");
inline const QString kMsgBookNoNumber = QStringLiteral("شماره دسته چك را وارد نمائيد.");
inline const QString kMsgBookNoLeaves = QStringLiteral("شما هيچ سريالي براي دسته چك تعريف نكرده ايد.");
inline const QString kMsgBookSaved = QStringLiteral("ثبت دسته چك جديد با موفقيت انجام شد.");
inline const QString kMsgBookFailed = QStringLiteral("ثبت دسته چك جديد با مشكل مواجه شد.");
inline const QString kMsgBookNumberUsed = QStringLiteral("شماره دسته چك وارد شده براي اين بانك،قبلا استفاده شده است.");
// The longest leaf number a cheque book takes.
constexpr int kChequeLeafLength = 20;

// The leaves of a book: `count` numbers prefix + serial + suffix, the serial counting up
// from `first`; empty when a leaf would be longer than kChequeLeafLength or the serial
// would pass the 64-bit range.
std::optional<QStringList> ChequeBookLeaves(const QString& prefix, qint64 first, const QString& suffix, int count);
// The leaves as New_DasteCheqe;1 takes them: each preceded by '&', empty ones left out.
QString ChequeBookSerials(const QStringList& leaves);

// New_DasteCheqe;1: Bank_ID, DCheqeSerial_ID, PageNum, StrSerial; out RepetedSerial.
extern const TOperation kNewDasteCheqe;

class TFDasteCheqe_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFDasteCheqe_NE(QWidget* owner = nullptr);

    QLabel* L_Header;             // "تعريف دسته چك براي بانك " and the bank's name
    QLineEdit *EdBookNo, *EdCount, *EdPrefix, *EdSerial, *EdSuffix;
    QCheckBox *CbPrefix, *CbSuffix;
    grid::GridView* cxGrid1;
    QPushButton *B_Generate, *B_Reset, *B_Help, *B_HelpBack;
    QFrame* PHelp;
    db::MemTable MtSerials;       // Row (position), Serial
    QString StrOfSerials;

    // F2: the leaves of the first leaf's number; false with the check's message.
    bool Generate();
    // F3: prefix, serial, suffix and the list cleared (the book number and count stay).
    void Reset();
    void ShowHelp(bool on);
    bool Validate() override;
    QStringList Leaves() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

// A bank account's new cheque book: the right, the dialog titled with the bank's name, the
// procedure and its texts. True when the book was stored.
bool NewChequeBook(QWidget* owner, const QString& bankCode, const QString& bankName);

// How a bank's cheque-book list opens the dialog by its class name.
struct TDasteCheqeOpen {
    QString bankCode, bankName;
};
