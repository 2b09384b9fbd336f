#pragma once
// TFRavudu_NE ("مشاهده و حذف فاكتور ها"): one issued retail invoice looked up by its number
// (Edit1, at most 10 characters; above 0 and within 32 bits), browsed (first, previous,
// next, last of the scope's numbers) or picked (the advanced search, ravudu/USearchFactor), shown with its party, totals and lines, its lines'
// serials, expiry dates and models read from its dispatch note, reprinted on the station's
// printer and deleted. An MDI child of the main window, one at a time.
//
// Opening by another screen (the work reports): OpenRetailInvoice(opener, number) frees an
// open viewer first, then makes one, puts the number into Edit1, ticks RZ_All and sends
// Enter, as a person typing the number would.
//
// The cashier context. Each load fills the window's own context (Context) for the invoice
// through PosContext::FillForInvoice: the supervisor's context of the back office, its
// flags from the user's rights (correct 920102, reprint 920104, delete 920103), which the
// Edit, Print and Delete buttons follow. Only a station's login (the global
// PosCashierContext filled by it, not a supervisor's) offers the own-invoices scope Rz_ME
// (that cashier at that station); otherwise RZ_All is ticked and Rz_ME is off.
//
// The states: empty, showing, and correcting. The correction is a state of this window (its
// temporary copy in TmpNumber, Edit1 read only, the navigation off); CorrectionPeer starts
// it (StartCorrection, ravudu/URavuduCorrection.cpp), and the Edit button stays off while
// none is registered. While correcting the goods entry (ravudu/URavuduGoodsEntry) changes
// the copy's lines; every change recomputes the totals (RecomputeTotals); Save (F6) takes
// the payment in TFR_VajhFactor and issues, F5 settles the payable in cash and issues with
// the print (Correction_F_Store;1 through IssueDocument, one unit of work with the header's
// and the money document's writes).
//
// Deleting: the user's delete flag, the shift work check, the lines, the question, then
// Del_F_Store;1, which decides again on the locked invoice (a closing or settlement that
// came meanwhile is refused there); the activity records the logged-in user.

#include "core/UBaseForm.h"
#include "core/UDocumentIssue.h"
#include "core/URetailInvoiceView.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"
#include "ravudu/UPosCashierContext.h"
#include "ravudu/URavuduDiscount.h"

#include <QDateTime>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TRavuduGoodsEntry;
class QRadioButton;
class TGhabzStrip;
class TScreenOpener;
namespace grid {
class GridView;
}
namespace ui {
class LatinEdit;
class LookupBox;
}

inline const QString kMsgRavuduBadNumber = QStringLiteral("در وارد کردن شماره فاکتور دقت نمائید.");
inline const QString kMsgRavuduBelowZero =
    QStringLiteral("فاکتور نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد");
inline const QString kMsgRavuduNotFound = QStringLiteral(" فاکتوري با اين شماره ثبت نشده است");
inline const QString kMsgRavuduNoPartyAccount = QStringLiteral(
    "براي شخص يا شرکت انتخاب شده کد حسابداري متناسب ايجاد نشده است. لطفاً شخص ديگري را انتخاب نماييد.");
inline const QString kMsgRavuduNoDeleteRight = QStringLiteral("كاربر محترم شما مجوز حذف فاکتور را دارا نمي باشيد.");
inline const QString kMsgRavuduNothingToDelete = QStringLiteral("فاكتوري براي ابطال وجود ندارد");
inline const QString kMsgRavuduAskDelete = QStringLiteral("آيا مطمئن به حذف فاکتور هستيد؟");
inline const QString kMsgRavuduDeleted = QStringLiteral("عمل حذف با موفقيت انجام شد");
inline const QString kMsgRavuduCardGivenBack = QStringLiteral("لغو تراکنش با موفقيت انجام شد.");
// The correction's start.
inline const QString kMsgRavuduNoCorrectRight = QStringLiteral("كاربر محترم شما مجوز اصلاح فاکتور را دارا نمي باشيد.");
inline const QString kMsgRavuduPaid = QStringLiteral(
    " امکان اصلاح فاکتوري با اين شماره وجود ندارد.\r\nيا وجه فاکتور مورد نظر با صندوقدار تسويه شده است\r\nو يا فاکتوري با اين شماره ثبت نشده است");
inline const QString kMsgRavuduCorrecting = QStringLiteral(
    "هماکنون شما ميتوانيد محتويات فاکتور را تغيير دهيد\rفراموش نکنيد که بعد از اتمام، تغييرات را ذخيره نماييد وگرنه تغييرات لحاظ نميگردد");
// The correction's issue.
inline const QString kMsgRavuduNoCashBox =
    QStringLiteral("براي صدور خودكار فروش، حتماً بايد صندوق پيش فرض را براي سيستم خود تعيين نماييد");
inline const QString kMsgRavuduIssueFailed = QStringLiteral("خطا در هنگام صدور فاکتور");

// The deletion (Del_F_Store;1 with R_Nu from the record's "Number").
const TOperation& RetailInvoiceDeleteOperation();

class TFRavudu_NE : public TQxForm, public TRetailInvoiceView {
    Q_OBJECT
public:
    explicit TFRavudu_NE(QWidget* owner = nullptr);
    ~TFRavudu_NE() override;

    // The number into Edit1 with RZ_All ticked, then Enter, as a person typing it would.
    void ViewRetailInvoice(int number) override;

    // Starts the correction of the shown invoice; set by the correction when it is built.
    static std::function<void(TFRavudu_NE&)> CorrectionPeer;

    // The window's state.
    int TmpNumber = 0;            // the temporary copy while correcting
    int TmpFactorVajhID = 0;      // the temporary money document while correcting
    int R_ID = 0, R_Nu = 0;       // the invoice shown; 0 when none
    QString GuyCodeTarafHesab, BestanCodeTarafHesab, BedehCodeTarafHesab, GuyEtebar;
    int GroupID = 0;
    Currency SumTax, SumTakhfif;
    int Id_Ghabz = 0;
    QString SelectedAnbarCode;
    TRetailRule Rule;             // the discount rule in force when the window was made
    QString DisCount_ID, Dis_KindOfKala;
    int Dis_FreeKind = 0;
    Currency Dis_FreeQt;
    TPosCashierContext Context;   // the context of the invoice shown

    ui::LatinEdit* Edit1;
    QRadioButton *RZ_All, *Rz_ME;
    QPushButton *Exit_Factor, *Sodor_Chap, *Delete_Factor, *Edit, *Save;
    QPushButton* cxButton1;       // the advanced search
    QLabel *LHavaleh, *LDate, *LAccName, *LCash, *LCashier, *Label16, *Label12;
    QLabel *cxKalasPrice, *CxEzafat, *CxTakhfif, *cxKosorat, *cxTotPrice;
    TGhabzStrip* cxHeader1;       // the goods strip: F2, F3, F4, S+F8, S+F7, S+F6
    TGhabzStrip* cxHeader2;       // first, previous, next, last
    grid::GridView* TvKala;
    db::Query MsHead, MsKala;

    // The correction's own boxes: the warehouse and the goods search (disabled outside it).
    ui::LookupBox* cxLookupAnbar;
    QLineEdit* Ed_SearchKala;
    TRavuduGoodsEntry* Goods;
    // The copy's header as last read: payable, goods total, invoice discount, date.
    Currency TotPrice, GoodsTotal, UnTakhfif, StartPayable;
    QDateTime InvoiceDate;

    bool Correcting() const { return TmpNumber != 0; }
    bool Showing() const { return R_ID != 0; }
    // The cashier may: 0 correct, 1 reprint, 2 delete, 3 give discounts, 4 change a unit
    // price, 5 see stock.
    bool may(int action) const;

    // The correction (ravudu/URavuduCorrection.cpp).
    bool StartCorrection();
    // After every line change: the invoice rule's discount, the header, the percentage
    // additions and deductions, the header again; Save (and Print) come alive at the first
    // change of the payable. `edited`: a line changed in the line dialog (Save at once).
    void RecomputeTotals(bool edited = false);
    void ShowTempHeader();
    void ShowTempLines(qint64 row = 0);
    void SaveClick();         // F6: the payment form, then the issue
    bool SaveInCash();        // F5 while Save is on: one cash line of the payable, the issue, the print

    // The own-invoices scope is on offer (a station's login).
    static bool StationLogin();

public slots:
    void Edit1Change();
    void Edit1KeyDown(int key);
    // 0 first, 1 previous, 2 next, 3 last (the strip's sections right to left).
    void cxHeader2SectionClick(int section);
    void cxHeader1SectionClick(int section);
    void Sodor_ChapClick();
    void Delete_FactorClick();
    void EditClick();
    void cxButton1Click();
    void ClearWindow();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void loadInvoice(int number);
    void retype();
    bool windowKey(int key, Qt::KeyboardModifiers mods, bool inNumberBox);
    void showHeader();
    void showLines();
    void setShown(bool shown);
    void showColumns();
    QList<TIssueCheck> saveChecks();
    bool issueCorrection(bool print, const QList<TOperation>& prepare, const TRecord& rec);
    void showVariants(int kind);  // 0 serials, 1 expiry dates, 2 models
};

// Opens the viewer on invoice `number` as the work reports do (an open one freed first).
void OpenRetailInvoice(TScreenOpener& opener, qint32 number);

// Registers TFRavudu_NE (RegisterRavuduScreens calls it).
void RegisterRavuduViewerScreens();
