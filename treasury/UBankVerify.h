#pragma once
// TFBankVerify ("عملیات رفع مغایرت بانکی"): the reconciliation of one bank account's
// operations (D_VB, kept by the database with the voucher lines). The account is chosen
// among the accounts under the current-bank heading the user may see (its code and
// balance beside it); three views (all, not reconciled, reconciled) with the bands of the
// grid ("رفع مغايرت", "ثبت هاي مربوط به سيستم", "ثبت هاي مربوط به بانک"); the filtered
// search and the search in the notes. Marking an operation ("وضعيت جديد" 1) asks the bank's
// details in TFVerifyBank_NE and writes a line of the temporary document (NewHeadTemp kind
// 6, N_TmpVB_Record;1); 2 takes the line away (D_TmpVB_Record;1). Mark all (F4) writes
// every operation not reconciled in one call, unmark all (F3) takes them away in one call.
// Ctrl+S issues the document (Sodore_VB;1) after the date's checks; a new temporary
// document follows a success. The temporary document goes when the screen closes.

#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"

#include <QHash>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
class LookupBox;
class RadioGroup;
class SolarDateEdit;
}

inline const QString kMsgBvChooseBank = QStringLiteral("ابتدا بانک خود را انتخاب نماييد");
inline const QString kMsgBvBadDate = QStringLiteral("لطفاً يک تاريخ صحيح وارد نماييد");
inline const QString kMsgBvNegativePrice = QStringLiteral("جستجو براي مبلغ زير صفر امکان پذير نيست");
inline const QString kMsgBvNoteNotFound = QStringLiteral("شماره مورد نظر يافت نشد");
inline const QString kMsgBvViewChange = QStringLiteral(
    "شما تغييراتي انجام داده ايد که هنوز قطعي نشده اند \rو با جابجايي بين نحوه نمايش ، تغييرات شما حذف خواهند شد!!\r\r"
    "آيا مايل به حذف تغييرات و تغيير نحوه نمايش مي باشيد ؟");
inline const QString kMsgBvFinal =
    QStringLiteral("اين رکورد به حالت قطعي غير قابل تغيير درآمده و شما نمي توانيد وضعيت آن را تغيير دهيد");
inline const QString kMsgBvMarkFailed = QStringLiteral("خطا در ثبت حالت جديد براي رکورد انتخاب شده");
inline const QString kMsgBvMarkAll = QStringLiteral(
    "در صورت استفاده از اين کليد ، تمامي آيتهاي موجود با تاريخ امروز به حالت رفع مغايرت تبديل ميشوند\r"
    "آيا مايل به انجام اين عمليات مي باشيد؟\r\rپس از انجام عمليات بايد براي قطعي شدن عمليات از کليد مربوطه استفاده نماييد");
inline const QString kMsgBvBeforeYear = QStringLiteral("تاريخ ثبت تغييرات اسناد نميتوان قبل از تاريخ شروع سال مالي باشد");
inline const QString kMsgBvAfterYear = QStringLiteral("تاريخ ثبت تغييرات اسناد نميتوان بزرگتر از تاريخ پايان سال مالي باشد");
inline const QString kMsgBvNothing = QStringLiteral("هيچ تغييري براي اعمال ايجاد نشده است");
inline const QString kMsgBvIssued =
    QStringLiteral("ثبت بدون مغايرت بودن اقلام انتخاب شده به درستي انحام پذيرفت\rشماره رفع مغايرت  = ");
inline const QString kMsgBvIssueFailed = QStringLiteral("خطا در صدور رفع مغايرت");

// The temporary document's line (N_TmpVB_Record;1), its removal (D_TmpVB_Record;1) and the
// issue (Sodore_VB;1, TmpNU_BankVerify; out Nu_VB).
extern const TOperation kMarkBankOperation;
extern const TOperation kMarkBankOperations;
extern const TOperation kUnmarkBankOperations;
extern const TOperation kIssueBankVerify;

// The grid's state choice: 2 no change, 1 reconcile.
inline constexpr int kBvNoChange = 2;
inline constexpr int kBvReconcile = 1;

class TFBankVerify : public TQxForm {
    Q_OBJECT
public:
    explicit TFBankVerify(QWidget* owner = nullptr);
    ~TFBankVerify() override;

    int ID_TmsVB = 0;             // the temporary document
    db::Query MsBanks, MsList, MsHead;
    ui::LookupBox* LkBank;        // "انتخاب بانک (F6) :"
    QLabel *L_AccCode, *L_Balance, *L_Number, *L_Count, *L_Total;
    ui::RadioGroup* RgView;       // "انتخاب نوع نمايش"
    QPushButton *B_Range, *B_NoteSearch, *B_Filter, *B_Reset, *B_MarkAll, *B_UnmarkAll, *B_Finalise, *B_Back;
    QLineEdit *EdNoteSearch, *EdDesc, *EdNumber;
    ui::SolarDateEdit *EdDate, *EdFrom, *EdTo;
    QCheckBox *CbDeposit, *CbWithdraw;
    ui::CurrencyEdit* EdPrice;
    grid::GridView* Grid;

    // A new temporary document, its header read.
    bool NewTemporary();
    void ReadHeader();
    // The chosen account's operations in the view (filtered: with the filter row's values).
    void ShowOperations(bool filtered = false);
    void Search();                // the filter row's button: its checks, then the filtered list
    void ResetFilters();
    void SearchNote();
    // The view choice (0 all, 1 not reconciled, 2 reconciled), asked when marks would go.
    void ChangeView(int view);
    int View() const { return view_; }
    // The state chosen in the grid for the current row (kBvNoChange or kBvReconcile).
    void ChooseState(int value);
    void MarkAll();
    void UnmarkAll();
    void Finalise();
    int Marked(qint64 autoId) const { return marks_.value(autoId, kBvNoChange); }

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void applyView();
    void bankChosen();
    void dropTemporary();
    void syncMarks();
    TRecord line(qint64 autoId) const;
    QHash<qint64, int> marks_;
    int view_ = 1;
    bool shown_ = false;
};

void RegisterBankVerifyScreens();
