#pragma once
// TFVajhFactor ("دريافت وجه مربوط به فاکتورها"): the issued sale invoices with their
// settlement state (H_Fo_Liqui: Fo_Pure the amount to settle, Fo_Vajh what the settlement
// rows D_Fo_Liqui came to), each customer's balance from one pass over the month totals,
// and under the current invoice its settlement rows ("نحوه تسويه فاکتور").
//
// Display kinds: all, settled (refined by how: with money, without), unsettled (a blank
// due date counts as none). Optional filters, each bound: the visitor, the invoice dates
// (both valid), the due dates (both valid), the number of a goods-exit document. The
// action bar (F7, Ctrl+F2, F4, F2, Shift+F2) is unavailable while the year takes no
// changes. F7 settles the ticked invoices without money (dbo.SettleFactorWithoutVajh, the
// remainder computed on the server under the invoice's lock) as one batch; Ctrl+F2 writes
// the due date to the invoice and its settlement header (dbo.Set_FactorUsance); F2 opens
// the receipt form for what remains of the invoice; F4 the issued receipt of the current
// settlement row in the editor; Shift+F2 the capillary receipt form, while that form is
// registered. "ارسال پيامک" sends the debt reminder to the ticked customers through the
// bulk SMS sender (core/USms.h), disabled while no sender is registered.
//
// The main window's action "VajhFactor" opens it; the notice of unsettled invoices sets
// MAzDate, MTaDate (the due dates), clears AzDate, TaDate (the invoice dates), chooses
// cxRadioButton3 and calls SB_FilterClick.

#include "core/USms.h"
#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "treasury/UResidVajhCaller.h"
#include "platform/db/Currency.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "treasury/UVajhFactorList.h"

#include <QPointer>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTextEdit;
class TPatternBox;
namespace grid {
class GridView;
}
namespace ui {
class SolarDateEdit;
}

// The reminder texts: TDebtSmsValues and ExpandDebtSmsText (core/USms.h).

extern const TOperation kSettleFactorWithoutVajh;
extern const TOperation kSetFactorUsance;

inline const QString kMsgVajhFactorAskSettle = QStringLiteral(
    "تمام فاکتورهای انتخاب شده، با انجام این عمل به حالت تسویه شده تغییر پیدا می کنند.\rآیا مطمئن به انجام این کار هستید ؟");
inline const QString kMsgVajhFactorNoDesc = QStringLiteral("شرح مورد نظر را وارد کنید");
inline const QString kMsgVajhFactorSettled = QStringLiteral("عملیات با موفقیت انجام شد ");
inline const QString kMsgVajhFactorUsanceDone = QStringLiteral("موعد تسویه بدرستی ثبت شد");
inline const QString kMsgVajhFactorNoTemplate = QStringLiteral("هيچ الگويي براي ارسال پيامک تعريف نشده است.");
inline const QString kMsgVajhFactorNoRecipient = QStringLiteral("موردي براي ارسال پيامک وجود ندارد!!");
inline const QString kMsgVajhFactorSmsSent = QStringLiteral("پيامکهاي مورد نظر به درستي ارسال گرديد");
inline const QString kMsgVajhFactorNoReceipt = QStringLiteral("وجهي براي اين فاکتور صادر نشده است.");
inline const QString kMsgVajhFactorHasMoney = QStringLiteral("برای این فاکتور قبلا دریافت وجه انجام شده است");
inline const QString kMsgVajhFactorNoCapKind = QStringLiteral("نوع تسویه در فاکتور شما مشخص نشده است");
inline const QString kMsgVajhFactorNoPrint = QStringLiteral("اطلاعاتي براي چاپ وجود ندارد");

// How the list opens the capillary receipt form (registered by the outside sales channels
// under "TFCap_DVajh"): the date and the invoice's settlement kind (L_Shape); the list is
// the form's caller and is disabled until it closes.
struct TCapDVajhOpen {
    QString date;                      // Solar, today
    int balanceKind = 0;               // Cap_BalanceKind.CB_ID
    TPropertyResidVajh PropertyResidVajh{};   // the caller contract (CF_VajhFactor, the party)
    QWidget* caller = nullptr;
};

class TFVajhFactor : public TQxForm, public TResidVajhCaller {
    Q_OBJECT
    Q_PROPERTY(QString MAzDate READ mAzDate WRITE setMAzDate)
    Q_PROPERTY(QString MTaDate READ mTaDate WRITE setMTaDate)
    Q_PROPERTY(bool cxRadioButton3 READ unsettledChosen WRITE setUnsettledChosen)
public:
    explicit TFVajhFactor(QWidget* owner = nullptr);
    ~TFVajhFactor() override;

    db::Query MsList, MsDetail;
    db::MemTable MtList;               // the list with its ticks ("Sel")

    QRadioButton *cxRadioButton1, *cxRadioButton2, *cxRadioButton3;   // all, settled, unsettled
    QComboBox* Co_How;                 // "همه" / "تسویه با دریافت وجه" / "تسویه بدون دریافت وجه"
    QComboBox* Co_Visitor;
    ui::SolarDateEdit *AzDate, *TaDate;        // the invoice dates
    ui::SolarDateEdit *MAzDateBox, *MTaDateBox; // the due dates ("MAzDate", "MTaDate")
    QLineEdit* Ed_ExitNu;
    QLineEdit* Ed_Search;              // the customer's name
    QPushButton *SB_Filter, *SB_Clear;
    QPushButton *B_F7, *B_CtrlF2, *B_F4, *B_F2, *B_ShiftF2;   // the action bar
    QPushButton *B_Sms, *B_Print, *B_Export, *B_ResidList, *B_Refresh;
    grid::GridView *cxGrid1, *cxGrid2;
    QLabel* L_SelectedSum;
    QWidget* P_Settle;                 // F7's panel
    QLineEdit* Ed_SettleDesc;
    QPushButton *B_SettleOk, *B_SettleBack;

    // The filters as the boxes give them.
    TVajhFactorFilter Filter() const;
    // F6: the filters applied, the list and its detail rows read again.
    Q_INVOKABLE void SB_FilterClick();
    // Del: the optional filters cleared and the list read again.
    void ClearFilters();
    // The action bar's commands.
    void SettleWithoutMoney();         // F7: the question, then the panel
    void ConfirmSettle();              // the panel's "قبول"
    void SetUsance();                  // Ctrl+F2
    void ReceiveMoney();               // F2
    void EditReceipt();                // F4
    void ReceiveCapillary();           // Shift+F2
    void SendDebtSms();
    void OpenResidList();
    // The ticked rows' invoice numbers.
    QList<int> Ticked() const;
    void Tick(int nuFo, bool on);
    // Whether the action bar's commands may run now (the year rule).
    bool ActionsAvailable() const;

    // TResidVajhCaller: the receipt form closed; the list reads itself again.
    void TakeResidVajh(CalledResidVajhFormKind, qint32) override {}
    void ResidVajhClosed(CalledResidVajhFormKind kind) override;

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    QString mAzDate() const;
    QString mTaDate() const;
    void setMAzDate(const QString& d);
    void setMTaDate(const QString& d);
    bool unsettledChosen() const;
    void setUnsettledChosen(bool on);
    void kindChosen();
    void load();
    void loadDetail();
    void showSelectedSum();
    void placePanel();
    void updateActions();
    bool actionGuard();
    // The current invoice's row, or false (nothing on an empty list).
    bool current(int& nuFo) const;
    // The caller contract of a receipt for invoice `nuFo`: what is left of it, read now, and
    // the counter-party (a party, else, unless partyOnly, an employee, else the account);
    // false when the invoice is gone (or after a database error, shown).
    bool callerContract(int nuFo, bool partyOnly, TPropertyResidVajh& p);

    TPatternBox* search_ = nullptr;
    bool filtered_ = false;            // SB_FilterClick ran (an opening's steps, the user)
    bool reenableOnChange_ = false;
    QPointer<QWidget> opened_;         // the receipt form or editor this list waits for
};

void RegisterVajhFactorScreen();
