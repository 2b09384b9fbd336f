#pragma once
// TFEditBill_S ("FEditBill_S"): an issued service invoice of one kind found by its number and
// shown read-only (the party, the header and totals, the lines, the voucher number); the
// navigation over the kind's numbers in number order; the print on "Factor_S"; the voucher's
// articles (TFReviewActionSanad); the date, the short description and the reference data
// changed in place (Set_FS_Header, each with its right); the cancellation (Del_F_S). The
// opening (TEditBillSOpen, registered for ViewFS_KH and ViewFS_FO) gives the kind and, for
// the openers of one invoice, its number; the voucher window's drill-down (ArticleSource_NuKH_S,
// ArticleSource_NuFO_S) loads its number through TInvoiceView. The correction comes with its
// own work.

#include "core/DocumentKinds.h"
#include "documents/UDocumentWindow.h"
#include "core/UInvoiceView.h"
#include "platform/db/Query.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TServiceLineEntry;
struct TServiceKind;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
class SolarDateEdit;
}

struct TEditBillSOpen {
    Type_EdBillS Ed_Bill_S_Kind = Type_EdBillS::EBS_KH;
    int number = 0;   // above 0: the invoice loaded at once
};

inline const QString kMsgEditBillSNotNumber = QStringLiteral("در ورود داده دقت نمایید");
inline const QString kMsgEditBillSNegative =
    QStringLiteral("فاکتور نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد");
inline const QString kMsgEditBillSNotFoundTail =
    QStringLiteral(" با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد");
inline const QString kMsgEditBillSAskDate = QStringLiteral(
    "با اصلاح تاريخ فاکتور، فقط تاريخ خود  فاکتور اصلاح شده و تاريخ آرتيکلهاي مربوط به سند حسابداري اصلاح نمي گردند\rآيا "
    "مايل به ادامه کار هستيد؟");
inline const QString kMsgEditBillSDateChanged = QStringLiteral("اصلاح تاريخ فاکتور بدرستي انجام شد.");
inline const QString kMsgEditBillSAskCancel = QStringLiteral("آيا مطمئن به ابطال فاکتور هستيد؟");
inline const QString kMsgEditBillSFixed =
    QStringLiteral("سند حاوي اين فاکتور ثبت شده است\r\nشما نميتوانيد اين فاکتور را ابطال يا اصلاح نماييد");
inline const QString kMsgEditBillSCancelled = QStringLiteral("فاکتور مورد نظر به درستي حذف شد");
inline const QString kMsgEditBillSCancelFailed = QStringLiteral("بروز خطا در هنگام حذف فاکتور");
inline const QString kMsgEditBillSCorrecting = QStringLiteral(
    "هم اکنون شما ميتوانيد محتويات فاکتور را تغيير دهيد\rفراموش نکنيد که بعد از اتمام، تغييرات را ذخيره نماييد وگرنه "
    "تغييرات لحاظ نميگردد");
inline const QString kMsgEditBillSCorrected = QStringLiteral("فاکتور مورد نظر اصلاح شد\rشماره سند  = ");
inline const QString kMsgEditBillSCorrectFailed = QStringLiteral("خطا در هنگام اصلاح فاکتور");
inline const QString kMsgEditBillSNoLines = QStringLiteral(
    "هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام فاکتور لطفا\" از کليد ابطال استفاده نماييد");
inline const QString kMsgEditBillSNoParty = QStringLiteral("فاکتوري که براي اصلاح انتخاب کرديد طرف حساب نداره؟ مگه ميشه؟");
inline const QString kMsgEditBillSDiscountHigh = QStringLiteral("تخفيف فاکتور نمي تواند از خود مبلغ فاکتور بيشتر باشد");
inline const QString kMsgEditBillSPercentLimit = QStringLiteral("محدوديت درصد مابين 0 و99.9 مي باشد");
inline const QString kMsgEditBillSAskDeleteLine = QStringLiteral("آيا مطمئن به حذف اين کالا از فاکتور هستيد؟");

// The window is a document window (documents/UDocumentWindow.h) viewing its kind: its keys,
// Enter steps, party change and the correction's copy (dropped with the window) are the
// base's; MsLines is the stored invoice's lines, MsCopyHead the copy's header.
class TFEditBill_S : public TDocumentWindow, public TInvoiceView {
    Q_OBJECT
public:
    TFEditBill_S(QWidget* owner, const TEditBillSOpen& open);

    const TServiceKind& Kind() const { return *kind_; }

    QString Selected_FS_Kind;        // "1" sale, "0" purchase
    qint64 SelectedFactorSLinkID = 0;
    QString AccCode;
    int Shown = 0;                   // the number of the invoice shown, 0 none

    db::Query MsHead, MsCopyLines, MsMarketMen;
    db::Query& MsCopyHead = MsHeader;
    int TmpID_Edit_FS = 0;           // the correction's copy, 0 none

    QLineEdit* Edit1;                // "شماره فاکتور :"
    QPushButton *B_First, *B_Prior, *B_Next, *B_Last;
    QLabel* L_Date;                  // "تاريخ فاکتور :"
    QToolButton* ChangeDate_Btn;
    QLabel* Label23;                 // the voucher number
    QToolButton* SpeedButton3;       // prints the voucher's articles
    QLineEdit* cxNote;               // "شرح فاکتور :"
    QToolButton* SpeedButton4;       // opens and writes the short description
    QLabel* Label13;                 // the party panel's title
    QLabel *L_Name, *L_Code, *L_Tel, *L_Addr, *L_Acc, *L_Credit;
    QLineEdit *cx_RefNu, *cx_RefDate, *cx_RefNot;
    QToolButton* RzToolButton1;      // opens and writes the reference data
    grid::GridView* Tv_S;
    QPlainTextEdit* cxDesc;          // "توضيحات :"
    QLabel *L_SumPrice, *L_Takhfif, *L_Tax, *L_TotPrice, *L_Items;
    QPushButton *dxButton1, *dxButton2, *dxButton3, *dxButton4, *dxButton5;
    QLineEdit* cxTextEdit2;          // "جستجوي کالا :" (the correction)
    QWidget* cxHeader1;              // the line commands (the correction)
    QPushButton *B_Edit, *B_Delete, *B_Search;
    QLineEdit* cxTakhfifFactor;      // the invoice discount (the correction)
    QLineEdit* cxdarsad;             // its percentage of the gross
    QCheckBox* Chk_AutoCalcTax;      // the lines' tax (the correction)
    // The marketer's commission of a sale (the correction).
    QWidget* P_Porsant;
    ui::LookupBox* Co_MarketMan;
    QDoubleSpinBox* RzSpinEdit2;
    QPushButton* SpeedButton6;       // "محاسبه مبلغ از روي درصد"
    QLineEdit *Cx_PorsantPrice, *Cx_MarketManDesc;
    QLabel* L_TmpId;                 // "سري فاکتور :"
    TServiceLineEntry* Lines;

    // The voucher window's drill-down: the number into the box and loaded.
    void ViewInvoiceNumber(qint64 number, Qt::KeyboardModifiers shift) override;
    // Loads the invoice whose number is in the box (Enter); false when none was shown.
    bool LoadNumber();
    void Reset();
    // 0 first, 1 previous, 2 next, 3 last.
    void Navigate(int section);
    bool Print();
    void ShowVoucher();
    bool PrintVoucher();
    void ChangeDate();
    void ToggleNote();
    void ToggleReference();
    void Cancel();
    // The correction: the copy made (Insert), its lines and discount, the save (Ctrl+S).
    bool StartCorrection();
    bool SaveCorrection();
    void ReadCopyTotals();
    void ApplyTax(bool on);
    void WriteDiscount();
    // The detail groups the user's rights show: the invoice discount, the reference data, the tax.
    void SetFactorAccess();
    // The commission: the amount from the percentage of the payable (halves away from zero),
    // and the copy's marketer, amount and description written.
    void CalcPorsant();
    void WriteCommission();
    // A double click on the party's name while correcting, with the group's switch.
    void ChangeParty();

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool voucherFixed();
    void closeEvent(QCloseEvent* e) override;
    bool setHeader(const QVariant& date, const QVariant& note, const QVariant& refNu, const QVariant& refNote,
                   const QVariant& refDate);
    const TServiceKind* kind_;
    int openNumber_ = 0;
    QList<QWidget*> discountGroup_, referenceGroup_;
};

void RegisterEditBillSScreens();
