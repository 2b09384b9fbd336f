#pragma once
// TFEditVajh ("اصلاح وجه"): the modal dialog that changes one line of a temporary receipt or
// payment, a cash or bank line (panel PNaghdi) or a cheque line (panel PModati, the
// received or the paid side). It checks the values and answers OK; EditVajhLine, which the
// parents call, fills it from the line, shows it and rewrites the line by its V_SysNo with
// bound values (the parent then reads its lines again). Given-back and assigned cheques
// are never changed in place.

#include "core/UOperation.h"
#include "platform/db/Query.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CurrencyEdit;
class LookupBox;
class SolarDateEdit;
}

inline const QString kMsgEditVajhFixedCheques = QStringLiteral(
    "اسناد عودتي يا وصولي قابل اصلاح نميباشند\rشما فقط ميتوانيد آنها را به برگه رسيد وجه تان اضافه يا از آن حذف نماييد");
inline const QString kMsgEditChequeNoNumber = QStringLiteral("شماره چک را حتما\" بايد وارد کنيد.");
inline const QString kMsgEditChequeBadDue = QStringLiteral("تاريخ سررسيد چک را بصورت صحيح وارد نمائيد");
inline const QString kMsgEditChequeNoBank = QStringLiteral("بانکي را که چک پرداختي از آن صادر شده انتخاب نماييد");
inline const QString kMsgEditChequeNoDescription = QStringLiteral("لطفا\" توضيح لازم براي چک را وارد نماييد");

// Which selector of the side the dialog follows: the voucher form's, the issued voucher
// editor's, the opening cheques'.
enum class EditVajh { EV_Resid, EV_Eslah, EV_BYCheqe };

struct TEditVajhOpen {
    EditVajh EditVajhKind = EditVajh::EV_Resid;
    bool payment = false;           // the side: paid (payment) or received
    bool sideKnown = true;          // false: an opening-cheque form with no side chosen
    qint64 SelectedEditRecordNumber = 0;   // the line's V_SysNo
    QString NuVajh{};               // the voucher being corrected (the editor only)
    QString AccName_Taraf{};
    bool storeFee = true;           // the branch and capillary forms store no fee
    bool storeSayad = true;         // nor do they, or the opening cheques, the Sayad identifier
};

class TFEditVajh : public QDialog {
    Q_OBJECT
public:
    TFEditVajh(QWidget* owner, const TEditVajhOpen& open);

    QString Ed_Type;                // "Ed_Naghdi", "Ed_Modati"; any other shows no panel
    EditVajh EditVajhKind;
    qint64 SelectedEditRecordNumber;
    QString NuVajh;
    QString AccName_Taraf;
    QString AccName_Hesab;
    int ResidVajhID = 0;            // the line's temporary document
    bool checkSayad = true;         // the Sayad identifier is stored, and checked

    QWidget* PNaghdi;
    ui::SolarDateEdit* EdTarikhNaghdi;
    ui::CurrencyEdit* CxPricenaghdi;
    QWidget* PBCost;
    ui::CurrencyEdit* Cx_BCost;
    QLineEdit* CxFishNumber;
    QLineEdit* cxVajhDesk;

    QWidget* PModati;
    QLineEdit* CxCheqeNo;
    QLineEdit* Cx_Sayad;
    ui::CurrencyEdit* CxPrice;
    ui::SolarDateEdit* EdTarikh;
    QLineEdit* CxCheqeUserCode;
    QLineEdit* cxCheqeDesk;
    QWidget* P_D_Check;
    QComboBox* CxBankName;
    QLineEdit* CxJary;
    QWidget* P_P_Check;
    ui::LookupBox* cxExtLookupComboBox1;   // over MsAccBank
    QLabel* Label13;
    QPushButton* BtnOk;             // "تاييد  Ctrl+S"
    QPushButton* BtnCancel;         // "انصراف  Esc"
    db::Query MsAccBank;

    // Shows the panel of Ed_Type (and reads the banks of a cheque line).
    void Activate();
    // The checks of the shown panel, in order, each refused with its text and its box.
    bool ValidateEditedLine();
    // The cash line's description as the cash dialog makes it (when the reference is left).
    QString CashDescription() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void chooseBank();
    void confirm();
    bool payment_, sideKnown_;
    bool shown_ = false;
};

// The rewrites of a line by its V_SysNo (fields V_SysNo, V_Date, V_Price, V_No, V_Desc,
// Bank_Cost; Ch_UserCode, Ch_Sayad, Ch_Jary, Ch_Place, Ch_P_AccBank).
extern const TOperation kEditCashLine, kEditCashLineNoFee, kEditChequeLine, kEditChequeLineNoSayad;

// Changes line SelectedEditRecordNumber of a temporary document as the parents do: a given-
// back or assigned cheque refused with its text; the dialog filled from the line (the fee
// shown for a payment's bank line), then the line rewritten. True when it was rewritten.
bool EditVajhLine(QWidget* owner, const TEditVajhOpen& open);
