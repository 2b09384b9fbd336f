#pragma once
// TFVajhNaghd ("دريافت و پرداخت وجه نقد"): the modal dialog in which the user types the cash
// and bank lines of a receipt or payment. It stores nothing itself: it checks a line and
// hands it to its parent (treasury/UVajhParent.h), then clears the amount, fee, reference
// and description for the next line once the parent stored it; the kind, the account and
// the date stay. It closes by Esc or its return button only, and the parent then reads its
// lines again (ShowVajhNaghd). A new bank account or cash box is made beside the list
// (CreateNewBank, CreateNewSandogh).

#include "platform/db/Query.h"
#include "treasury/UVajhParent.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
namespace ui {
class CurrencyEdit;
class LookupBox;
class SolarDateEdit;
}

inline const QString kMsgCashNoAccount = QStringLiteral("حساب وجه نقد را انتخاب نماييد");
inline const QString kMsgCashNegative =
    QStringLiteral("خدايا ، به اين برنامه نويسهاي بيچاره صبر بيشتري عنايت فرما\r\rمبلغ نمي تونه مقدار منفي داشته باشه!!!");
inline const QString kMsgCashNoAmount = QStringLiteral("لطفا\" مبلغ وجه نقد را مشخص فرماييد");
inline const QString kMsgCashNoDescription = QStringLiteral("لطفا\" توضيح لازم را وارد نماييد");
inline const QString kMsgCashReferenceUsed = QStringLiteral("شماره فیش وارد شده ، قبلا در سیستم وارد شده است");
inline const QString kMsgCashBadDate = QStringLiteral("تاريخ را بصورت صحيح وارد نمائيد");

// How the dialog is opened: the direction, voucher mode (BtnSaveInResidVajh, the parent's
// SaveNewVajhNaghd) or edit mode (BtnSaveInEditResidVajh, SaveNewVajhNaghdInEditResid),
// the document's date and the counter-party's name for the generated description.
struct TVajhNaghdOpen {
    bool payment = false;
    bool editMode = false;
    NMF_Kind kind = NMF_Kind::NMF_ResidVajh;
    QString date{};            // Solar text; today when empty
    QString AccName_Taraf{};
};

class TFVajhNaghd : public QDialog {
    Q_OBJECT
public:
    TFVajhNaghd(QWidget* owner, TVajhLineParent* parent, const TVajhNaghdOpen& open);

    NMF_Kind KindMainForm;
    QString AccName_Taraf;

    QListWidget* RzListBox1;       // 0 the cash box (F2), 1 the bank (F3)
    ui::LookupBox* L_AccSelected;  // over MsAccCode
    QLabel* Label4;                // the chosen account's code
    QLabel* Label5;                // and name
    ui::SolarDateEdit* EdTarikh;
    ui::CurrencyEdit* CxPrice;
    QWidget* PBCost;               // the fee's panel: a payment from a bank
    ui::CurrencyEdit* Cx_BCost;
    QLineEdit* CxFishNumber;       // the deposit slip's or cheque's number
    QLineEdit* cxVajhDesk;
    QPushButton* BtnSaveInResidVajh;
    QPushButton* BtnSaveInEditResidVajh;
    QPushButton* BtnReturn;
    QToolButton* SB_New;           // a new bank account or cash box
    db::Query MsAccCode;

    // Lists the accounts of the chosen kind (F2, F3, Enter or a double click in the list).
    void RzListBox1DblClick();
    // The save of the visible button (Ctrl+S, Enter in the description).
    void Save();
    bool ValidateCashLine();
    void ResetCashLine();
    // The description made of the party, the account, the date and the reference.
    QString GeneratedDescription() const;
    TCashLine Line() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void chooseAccount();
    void newAccount();

    TVajhLineParent* parent_;
    bool payment_, editMode_;
    QString Sarfasl_Sandogh, Sarfasl_Bank, Selected_Sarfasl;
    int ListValue = 0;
    int listedRow_ = -1;    // the kind whose accounts the look-up lists
    bool shown_ = false;
};

// Opens the dialog for the parent, modally; when it closes the parent reads its lines
// again.
void ShowVajhNaghd(QWidget* owner, TVajhLineParent* parent, const TVajhNaghdOpen& open);
