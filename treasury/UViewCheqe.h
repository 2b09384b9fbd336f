#pragma once
// TFViewCheqe ("مشاهده و حذف تغيير وضعيت چك ها"): the cheque status-change documents one
// at a time, by side (received: five kinds in a list; paid: one kind) and number, with a
// navigator, the document's summary and lines (usp_ReviewCsc), its print (report group
// "Csc") and its cancellation (Del_Csc;1, after the year rule, the delete right and the
// question; a refusal for cheques moved on since offers their list, TFChangesOfCheqe).
// Only the loaded document is cancelled or printed, and only while the number box still
// holds its number; a number that is not a 32-bit whole number loads nothing.
// InitFromAnotherForm opens it on one document (the voucher window's drill-down, the
// status popup).
//
// TFChangesOfCheqe ("ايجاد و اصلاح"): the cheques of document CscId (its number, Nu_Csc)
// whose row made by it is no longer their current one.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace grid {
class GridView;
}

// The kinds of the received side's list, in its order, and the paid side's.
inline constexpr int kCscListKinds[] = {1, 2, 3, 4, 6};
inline constexpr int kCscPaidKind = 5;

inline const QString kMsgCscCancelled = QStringLiteral("ابطال تغيير وضعيت با موفقيت انجام شد");
inline const QString kMsgCscCancelFailed = QStringLiteral("حذف تغيير وضعيت با مشكل مواجه شد");
inline const QString kMsgCscVoucherFinal = QStringLiteral("سند حاوي داده هاي تغيير وضعيت چك صادر شده است");
inline const QString kMsgCscMovedOn = QStringLiteral(
    "برخي از چک هاي اين سند،بعد از اين حالت نيز ،داراي تغييرات بوده اند.\r\nابتدا بايد حالت هاي بعدي را حذف نمائيد.");
inline const QString kMsgCscShowMovedOn = QStringLiteral("آيا مايل به مشاهده اين چک ها مي باشيد ؟");

class TFChangesOfCheqe : public QDialog {
    Q_OBJECT
public:
    explicit TFChangesOfCheqe(QWidget* owner);
    int CscId = 0;   // the document's number
    grid::GridView* Grid;
    QPushButton* BReturn;
    db::Query MsChanges;

protected:
    void showEvent(QShowEvent* e) override;
};

class TFViewCheqe : public TQxForm {
    Q_OBJECT
public:
    explicit TFViewCheqe(QWidget* owner = nullptr);

    QRadioButton *RbReceived, *RbPaid;
    QComboBox* CbKind;
    QLineEdit* EdNumber;   // "شماره تغييرات چك :"
    QPushButton *BFirst, *BPrior, *BNext, *BLast;
    QLabel *LTitle, *LDesc, *LDate, *LSanad, *LCount, *LSum;
    grid::GridView* Grid;
    QPushButton *BReturn, *BCancelDoc, *BPrint;
    db::Query MsHeader, MsLines;

    // The kind searched: the list's kind on the received side, 5 on the paid side; 0 with
    // no list item chosen.
    int SearchedKind() const;
    // The loaded document's number; 0 when none is loaded.
    qint64 Loaded() const { return loaded_; }
    // 'D' and a list position (0 to 4) for the received side, any other letter for the paid
    // side; the document numbered NuCheqe is loaded.
    Q_INVOKABLE void InitFromAnotherForm(const QString& NuCheqe, const QString& VType, int Kind);
    enum Move { First, Prior, Next, Last };
    void Navigate(Move move);
    // Loads the number in the number box (Enter there).
    void LoadNumber();
    void CancelDocument();
    void PrintDocument();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void kindChanged();
    void clearDocument();
    void reviewLines(const QVariant& number);
    bool cancelAllowed() const;
    qint64 loaded_ = 0;
    bool started_ = false;
};

void RegisterViewCheqeScreen();
