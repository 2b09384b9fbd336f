#pragma once
// TFEditBill ("اصلاح فاکتور"): an issued sale, purchase, sales-return or purchase-return
// invoice looked up by its number (digits and "-", at most 9 characters; above 0, a
// purchase's -1 too, which is only viewed and printed), browsed (first, previous, next,
// last of the kind's numbers above 0), shown read-only with its party, totals, side data,
// goods and award lines, printed with its voucher and warehouse document, and cancelled.
// One form at a time, whatever its kind (component name "FEditBill"); an MDI child.
//
// Opening. The form is made with its typed opening (TEditBillOpen: the kind and whether a
// return's discounts are hidden); the caption, the party panel's title and the access mask
// (SetFactorAccess) follow the kind. The main window's actions ViewF_FO … ViewF_BKH have
// an opening each (returns with their discounts hidden); the voucher window's drill-down
// names the openings ArticleSource_NuFO … and hands the number over through TInvoiceView
// (core/UInvoiceView.h). The screens of later folders open an invoice through
//
//   OpenInvoiceDocument(*ScreenOpener(), Type_EBill::TEB_FO, number, TInvoiceOpenRule::Replace);
//
// which runs InvoiceDocumentAction: the kind's view right and the invoice accounts, then by
// the rule an open form is brought to the front with kMsgTwoInvoicesEdited (Front) or closed
// through its own close and replaced (Replace); else the form is made, placed, given the
// number (as Enter in the number box does) and shown.
//
// Correction (UEditBillCorrection.cpp). Insert (or its button) copies the shown invoice
// into a temporary document (Create_View_FO … _BKH) and opens the editors: the goods lines
// through the goods-line entry and the line dialog (F2, F3, F4), baskets (Shift+F2,
// Ctrl+Shift and a letter), the overall
// discount with its percent, the expense with its account and basis, the visitor, the
// automatic tax, additions and deductions, the party (double click on its code, with the
// group's flag), the cost centre and a return's reason. Ctrl+S (or save and print) checks
// the copy, asks the party's credit on a rise of the payable and writes it back through
// InvoiceCorrectionOperation (Correction_F_FO … _BKH): the invoice keeps its number, date,
// link and voucher; a shortage shows its list; the form closes after the save. A sale's
// award lines are rebuilt after each write of their line and changed or deleted by the
// award grid's buttons (invoices/UInvoiceAwards.h). Shift+F
// and F6 find a goods line by name; outside correction the numeric * shows a sale's profit
// (invoices/UInvoiceProfit.h).

#include "documents/UDocumentWindow.h"
#include "core/UInvoiceView.h"
#include "core/UNameFind.h"
#include "core/UOperation.h"
#include "invoices/UInvoiceAwards.h"
#include "invoices/UInvoiceKind.h"
#include "platform/db/Query.h"
#include "warehouse/variants/USeletedKala_Detail.h"

#include <QString>
#include <functional>
#include <optional>

class QCheckBox;
class QHBoxLayout;
class QMenu;
struct TDueDateAveraging;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TGhabzStrip;
class TGoodsLineEntry;
class TScreenOpener;
struct TActionDef;
struct TLineDraft;
struct TSelectKalaLine;
struct TSelectKalaOpen;
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
class LatinEdit;
class LookupBox;
class RadioGroup;
}

struct TEditBillOpen {
    Type_EBill Ed_Bill_Kind = Type_EBill::TEB_FO;
    bool UnVisibleTakhfif = false;   // a return's invoice expenses and discount columns hidden
};

// What an open form does when another opening comes.
enum class TInvoiceOpenRule { Front, Replace };

// The drill-down into invoice `number` of the kind (its name "OpenInvoice_FO" …, with
// "_Full" when a return keeps its discount columns); OpenInvoiceDocument runs it.
TActionDef InvoiceDocumentAction(Type_EBill kind, qint32 number, TInvoiceOpenRule rule, bool hideDiscounts = true);
void OpenInvoiceDocument(TScreenOpener& d, Type_EBill kind, qint32 number, TInvoiceOpenRule rule,
                         bool hideDiscounts = true);

// The declared writes of the form: the cancellation of a kind (Del_F_FO;1 …), the date
// change and the reference with the due date.
const TOperation& InvoiceCancelOperation(TInvoiceKind kind);
// The correction of a kind (Correction_F_FO;1 …): only the voucher number (above 0) is a
// correction made.
const TOperation& InvoiceCorrectionOperation(TInvoiceKind kind);
const TOperation& InvoiceDateOperation();
const TOperation& InvoiceReferenceOperation();

// Registers TFEditBill with its openings (RegisterInvoiceScreens calls it).
void RegisterEditBillScreens();

inline const QString kMsgEditBillBelowZero =
    QStringLiteral("فاکتور نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد");
inline const QString kMsgEditBillNotFound = QStringLiteral(" با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد");
inline const QString kMsgEditBillAskCancel = QStringLiteral("آيا مطمئن به ابطال فاکتور هستيد ؟");
inline const QString kMsgEditBillCancelled = QStringLiteral("فاکتور مورد نظر به درستي حذف شد");
inline const QString kMsgEditBillAskCancelMoney =
    QStringLiteral("فاکتور مورد نظر به درستي حذف شد \r\nآيا مايل هستيد رسيد وجه مرتبط با فاکتور نيز حذف گردد؟");
inline const QString kMsgEditBillNoMoney = QStringLiteral("وجهي صادر نشده است");
inline const QString kMsgEditBillTwoGhabz =
    QStringLiteral("در آن واحد شما نميتوانيد از 2 نوع اصلاح قبض انبار بطور همزمان استفاده نماييد");
inline const QString kMsgEditBillCancelFailed = QStringLiteral("بروز خطا در هنگام حذف فاکتور");
inline const QString kMsgEditBillAskDate = QStringLiteral(
    "با اصلاح تاريخ فاکتور،ترتيب کاردکس کالا و ارزش گذاري قيمت کالا نيز تغيير مي يابد.\rآيا مايل به ادامه کار هستيد؟");
inline const QString kMsgEditBillDateChanged = QStringLiteral("اصلاح تاريخ فاکتور بدرستي انجام شد.");
inline const QString kMsgEditBillDateShort =
    QStringLiteral("با اصلاح اين فاکتور موجودي بعضي از کالاها منفي ميشوند. شما قادر به اصلاح اين فاکتور نمي باشيد");
inline const QString kMsgEditBillAskFuture =
    QStringLiteral("شما تاريخ بزرگتر از امروز را وارد نموده ايد. \r\nآيا مي خواهيد تاريخ را تصحيح نماييد؟");
inline const QString kMsgEditBillTransferred = QStringLiteral("اطلاعات مورد نظر به درستي به فابل منتقل شد");
inline const QString kMsgEditBillAskShortage = QStringLiteral("آيا مايل به مشاهده کسري موجودي بعد از حذف فاکتور هستيد؟");
inline const QString kMsgEditBillCorrecting = QStringLiteral(
    "هماکنون شما ميتوانيد محتويات فاکتور را تغيير دهيد\rفراموش نکنيد که بعد از اتمام، تغييرات را ذخيره نماييد وگرنه تغييرات لحاظ نميگردد");
inline const QString kMsgEditBillNoLines = QStringLiteral(
    "هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام فاکتور لطفا\" از کليد ابطال استفاده نماييد");
inline const QString kMsgEditBillNoParty = QStringLiteral("فاکتوري که براي اصلاح انتخاب کرديد طرف حساب نداره؟ مگه ميشه؟");
inline const QString kMsgEditBillNoNumber = QStringLiteral("لطفا\" شماره فاکتور را وارد نماييد");
inline const QString kMsgEditBillDiscountTooBig = QStringLiteral("مبلغ تخفيف نمي توان برابر يا بيشتر از مبلغ کالاها باشد");
inline const QString kMsgEditBillExpenseTooBig = QStringLiteral("هزينه فاکتور نمي تواند از خود مبلغ فاکتور بيشتر باشد");
inline const QString kMsgEditBillExpenseTooSmall = QStringLiteral("مبلغ هزينه اينقدر کمه که نميشه باهاش سند صادر کرد");
inline const QString kMsgEditBillCorrectionFailed = QStringLiteral("خطا در هنگام اصلاح فاکتور");
inline const QString kMsgEditBillNoPartyRight = QStringLiteral("شما دسترسي براي تغيير طرف فاکتور نداريد.");
inline const QString kMsgEditBillCorrectFirst = QStringLiteral("بايد ابتدا فاکتور را در حالت اصلاح قرار دهيد.");
inline const QString kMsgEditBillAskParty = QStringLiteral("آيا ميخواهيد طرف مقابل فاكتور  را تغيير دهيد؟");
inline const QString kMsgEditBillNoGoodsFirst = QStringLiteral("در ابتدا کالاهاي فاکتور خود را انتخاب نماييد");
inline const QString kMsgEditBillAskDeleteLine = QStringLiteral("آيا مطمئن به حذف اين کالا از فاکتور هستيد؟");

// The form is a document window (documents/UDocumentWindow.h) viewing its kind: its keys, the
// browsing keys, Enter steps, the goods-line entry of a correction and the correction's copy
// (dropped with the window) are the base's.
class TFEditBill : public TDocumentWindow, public TInvoiceView {
    Q_OBJECT
public:
    TFEditBill(QWidget* owner, const TEditBillOpen& open);
    ~TFEditBill() override;

    const Type_EBill Ed_Bill_Kind;
    TInvoiceKind Kind() const { return invoice_kind::FromTypeEBill(Ed_Bill_Kind); }

    // The form state the commands read.
    qint32 FID = 0;                  // the number shown
    qint32 FactorID = 0;             // its id (Id_FO …)
    qint32 Id_Ghabz = 0;             // its warehouse document
    qint32 NuGhabz = 0;
    qint32 TmpNumber = 0;            // the temporary copy of a correction; 0 while viewing
    double SelectedFactorLinkID = 0;
    qint32 NuVajhFactoe = 0;
    QString AccCode, TarafCode, PCode_Tarafe_Hesab, GuyMobile, GuyPrintTitle;
    qint32 GroupId = 0, RegionId = 0;
    bool SendFax = false;            // the next print of the invoice goes to the fax

    ui::LatinEdit* Edit1;            // the number
    QLabel* Label13;                 // the party panel's title
    QLabel *Label9, *Label23, *Label25, *Label11, *Label12, *Label14, *Label19, *Label27, *LCredit, *LPrintCount,
        *LTaxNumber, *LTaxKind, *LExitNumber, *LExitCaption, *Label4, *LDriver;
    QLineEdit *cxTextEdit1, *CX_Ranande, *CX_Anbar, *cx_RefNu, *cx_RefDate, *cx_RefNote, *Cx_taxRef, *cx_MTasvie;
    ui::LookupBox* LookupMH;         // the cost centre
    QPlainTextEdit* cxDesc;
    QLabel *cxSumPrice, *cxSumTakhfif, *cxPayable, *B_E_AZAFE, *B_E_KASR, *Cx_Tax, *LExpenseAccount;
    // The correction's editors (read only, or off, while viewing).
    ui::CurrencyEdit *CxTAkhfif, *cxHazinehHaml;   // the overall discount, the invoice expense
    QDoubleSpinBox* RzSpinEdit1;                   // the overall discount's percent
    QToolButton *SpeedButton1, *AccName, *Sp_Reason, *B_Azafe, *B_Kasr;
    ui::RadioGroup* RG_HazHaml;                    // 0 by quantity, 1 by price
    QCheckBox *Chk_AutoCalcTax, *cxCheckBox1;      // automatic tax; every visitor
    ui::LookupBox *cxLoockUpVisitor, *cxLookupAnbar;
    QLineEdit* cxTextEdit2;                        // the goods search box
    QPushButton* LineCommands[8];                  // the goods grid's footer, by position
    QPushButton *dxButton3, *dxButton5;            // correct (Insert), save (Ctrl+S)
    QString Acc_Code;                              // the expense account chosen
    bool CanSelectGuy = false;
    bool ChangeDetail = false;
    TNameFind Find;                  // Shift+F, F6
    QWidget* GroupExpenses;          // the invoice expenses
    // The groups SetFactorAccess shows or hides by the user's flags of the kind.
    QWidget *TB_Takhfif, *TB_Anbardar, *TB_Kasry_Ezafi, *Tb_Desc, *Tb_Refrence, *Tb_Maliat;
    QWidget *Tb_Tax, *TB_Personnel, *Tb_Driver, *Tb_DueDate;   // by the kind alone
    QTabWidget* Pages;               // goods, details
    grid::GridView *GvKala, *GvAward, *GvPorsant, *GvOU;
    QWidget* AwardPanel;             // the award lines with their commands
    QPushButton *B_AwardEdit, *B_AwardDelete;   // shown while correcting
    TGhabzStrip* cxHeader2;          // first, previous, next, last
    QToolButton *SpeedButton4, *SpeedButton5, *RzToolButton1;   // note, description, reference: edit, then write
    QPushButton* ChangeDate_Btn;     // "تعيير تاريخ فاکتور"
    QToolButton* dxButton4;          // print; its menu: voucher, warehouse document, fax, barcode labels
    QPushButton* dxButton2;          // cancel
    QPushButton* dxButton1;          // back

    db::Query MsHeadFactor, MsKalaFactor, MSAward, Ms_PorsanteFactor, Ms_OuFactor;
    db::Query MsHeadTmp, MSVisitor, MsCentres;

    // The line dialog of a correction (tests replace it).
    static std::function<std::optional<TSelectKalaLine>(const TSelectKalaOpen&)> LineDialog;
    bool Correcting() const { return TmpNumber != 0; }

    void ViewInvoiceNumber(qint64 number, Qt::KeyboardModifiers shift) override;

public slots:
    void Edit1Change();
    void Edit1KeyDown(int key, Qt::KeyboardModifiers shift = Qt::NoModifier);
    void SetFactorAccess();
    void UnVisibleTakhfif();
    void cxHeader2SectionClick(int section);
    void dxButton1Click();
    void dxButton2Click();
    void dxButton4Click();
    void PrintVoucher();
    void PrintStockDocument();
    void ViewVoucher();
    void FaxInvoice();
    void PrintBarcodes();
    // The print list's items as they stand: each one that would do nothing now (no voucher,
    // no warehouse document, no goods lines) is shown inactive.
    void UpdatePrintList();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void RzToolButton1Click();
    void ChangeDate_BtnClick();
    void WriteTransferFile();     // Ctrl+4
    void ExportGoodsGrid();       // Ctrl+5
    // The correction.
    void dxButton3Click();        // Insert: the copy made, the editors unlocked
    void dxButton5Click();        // Ctrl+S
    bool SaveInvoiceCorrection(bool printAfterSave);
    void SpeedButton1Click();     // the overall discount from its percent
    void ApplyAutoTax(bool on);
    void ReloadVisitors();
    void ChangeParty();           // Ctrl+F3, a double click on the party's name
    void ChooseExpenseAccount();
    void ChooseReturnReason();
    void OpenAdditions(bool additions);
    void AddGoods();              // F2
    void EditCurrentLine();       // F4
    void DeleteCurrentLine();     // F3
    void ShowLineDetail(std::optional<TFSeletedKala_Detail::TSKD_FormKind> kind);
    void SelectBasket();
    void AddBasket(QChar key, int basketId, int multiplier);
    void LineCommandClick(int position);
    void AwardLineCommand(TAwardLineCommand command);   // the award grid's change and delete

public:
    // The documents and services reached from the shown invoice (UEditBillDocuments.cpp).
    // The features menu (SpRefrence, Shift+F4): N2 the due-date averaging of its goods
    // (Ctrl+6), N3 its receipt or payment (Ctrl+7; "وجهي صادر نشده است" without one; a
    // window of the editor open already is replaced), N4 an invoice found by the party's
    // name (Ctrl+8; not while correcting), N7 the payment link of a sale (with an active
    // gateway only). A double click on the voucher's number shows its review (changeable
    // with the kind's voucher right, the year open for changes and the invoice still
    // editable), on the warehouse document's number that document (a second request brings
    // the open window forward with kMsgEditBillTwoGhabz); neither while correcting. A click
    // on the tax-system id opens the tax system's inquiry list once that subsystem
    // registers it.
    QToolButton* SpRefrence = nullptr;
    QMenu* PopupMenu2 = nullptr;
    QAction *N2 = nullptr, *N3 = nullptr, *N4 = nullptr, *N7 = nullptr;
    void SpRefrenceClick();
    void Label23DblClick();
    void Label25DblClick();
    void Cx_InvoiceIDClick();
    void N2Click();
    void N3Click();
    void N4Click();
    void N7Click();
    // CanED_Factor;1 read for the voucher review: editable unless it refuses with -2 … -4.
    bool InvoiceIsEditable();
    bool CanEditVoucher();
    // The goods lines as the averaging takes them: a goods item's sale period (days) dates
    // its line that many days after the invoice; below 1 it is cash.
    TDueDateAveraging FillDueDateAveraging();

    // The shown invoice printed: the kind's template, then the counter raised.
    bool PrintInvoice();
    void ClearInvoiceView();

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool LoadInvoiceView(int number);
    void ShowInvoiceParty();
    void ShowInvoiceHeader();
    void ShowInvoiceLines();
    void ShowTaxStatus(int number);
    bool CanEditInvoice();
    bool readCanEdit(bool& can, int& code);   // CanED_Factor;1 of the shown invoice
    // After a cancellation: the invoice's money document `number` deleted on the user's
    // Yes, with the direction's delete right (without it the form stays: false) and while it
    // may still be changed (its voucher not final, its lines not used); true when the form
    // closes.
    bool CancelInvoiceMoney(qint32 number);
    bool CanDeleteInvoiceReceipt(qint32 number, bool messages);
    bool LoadInvoiceForEdit();
    void OpenTempLines(qint64 locateRow = 0);
    bool openTempHeader();
    void ShowTempHeader();
    void RefreshTempTotals();
    void UnlockInvoiceEditors();
    bool ValidateInvoiceCorrection();
    bool CheckCorrectionCredit();
    bool writeTempHeader();
    void storeOverallDiscount();
    void markChanged();
    bool OpenLineDialog(TLineDraft& d) override;
    void LinesChanged(double rowId) override;
    void buildCorrection(QWidget* goods, QGridLayout* side);
    void showCorrectionShortage(int code);
    void showAwardLines();
    void setViewing(bool shown);
    void showShortage(int code);
    void deleteTemporaryCopy();

    void buildDocumentCommands(QHBoxLayout* buttons);
    void setKeys();
    bool documentEvent(QObject* o, QEvent* e);
    bool writeHeader(const QString& column, const QVariant& value);
    bool mayChangeInPlace(bool dateChange = false);   // the date: its own right

    bool hideDiscounts_ = false;
    bool busy_ = false;
};
