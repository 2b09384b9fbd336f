#pragma once
// TFFactor: the invoice entry form of the four kinds (sale, purchase, sale return, purchase
// return), an MDI child of the main window, one at a time ("FFactor"). It owns one
// temporary invoice at a time: made when the form opens (New_TmpHFactor), shown with its
// header and lines, kept as a draft or deleted when the form closes.
//
// The opening (TFactorOpen, registered for the actions NewF_FO … NewF_BKH) gives the kind
// and who opened the form; the kind's set-up (captions, the party button, the kind label,
// help, the option colours, the rights' groups, the discount columns) is applied by
// NewTempInvoice. The header: date, number (the kind's next free one), the warehouse of the
// next line (pre-chosen when the user has one), the party (Ctrl+F3: the party picker on
// buyers or sellers, its balance from usp_Guy_ReView with "بد" / "بس"), the description
// (F6). Goods lines come in through the goods-line entry (UGoodsLineEntry.h) and the line
// dialog TFSelectKala (F2, a letter, a code or barcode, "code#qty" at the default price),
// F4 edits, F3 deletes after the question, F7 searches the lines, Shift+F5 … Shift+F8 show
// a line's details. The totals shown are read from the temporary header after each change.
// A sale whose party changes after lines exist asks whether to re-price its lines.
//
// Closing with lines asks (Yes keeps the invoice as a temporary-invoice draft, No deletes
// it, Cancel keeps the form and refuses the automatic lock); during the automatic lock the
// temporary invoice stays and the form closes without a question (the unfinished
// documents list takes it up again). An empty invoice is deleted without a question.
//
// The form is a document window (documents/UDocumentWindow.h): its kind's row, keys, Enter
// steps, totals, goods-line entry, party and temporary invoice (with the money document
// taken with it) are declared to the base.

#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDocumentIssue.h"
#include "documents/UDocumentParty.h"
#include "documents/UDocumentWindow.h"
#include "invoices/UInvoiceAwards.h"
#include "invoices/UInvoiceKind.h"
#include "invoices/USelectKala.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

#include <QDateTime>
#include <QPointer>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QFrame;
class QGroupBox;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
class SolarDateEdit;
}
class TGoodsLineEntry;
class TNoteBalloon;
struct TLineDraft;
struct TTempHeader;

struct TFactorOpen {
    Type_Factors Selected_Factor_Kind = Type_Factors::F_Fo;
    AnswerCalledResidVajhFromAnotherForm Factor_CFAF = AnswerCalledResidVajhFromAnotherForm::A_No;
};

// What the invoice's party is.
enum class CT_Type { Ct_GuyCode, Ct_AccCode, Ct_NonSelected, Ct_PersonnelCode, CT_Sahamdar };

// Whose account an invoice's counter-party account is, in the invoice's terms (read by
// AccountOwner, parties/UCounterParty.h): a party's, else an employee's, else a
// shareholder's (kind and code), else nobody's (Ct_AccCode with no code; Ct_NonSelected for
// no account). A database error is raised.
struct TCounterParty {
    CT_Type kind = CT_Type::Ct_NonSelected;
    QString code{};
};
TCounterParty ResolveCounterParty(const QString& account);

inline const QString kMsgFactorAskKeep =
    QStringLiteral("فاکتور شما ذخيره نشده. ميخواهيد براي استفاده در آينده مقاديرش نگهداري بشه؟");
inline const QString kMsgFactorReprice = QStringLiteral(
    "شما طرف حساب فاکتور را تغيير داديد. آيا مي خواهيد قيمت کالاها را تغيير دهيد ؟");
inline const QString kMsgFactorAskDeleteLine = QStringLiteral("آيا مطمئن به حذف اين کالا از فاکتور هستيد؟");
inline const QString& kMsgFactorBadGuy = kMsgPartyBadCode;
inline const QString& kMsgFactorNoSuitableParty = kMsgPartyNoneSuitable;
inline const QString kMsgFactorBadDate = QStringLiteral("تاريخ را بصورت صحيح وارد نمائيد");
inline const QString kMsgFactorNotFound = QStringLiteral("مقدار مورد جستجو پيدا نشد");
inline const QString kMsgFactorTrackedNoStock = QStringLiteral(
    "اين کالا داراي موجودي نمي باشد. \r\nبه دليل خصوصيت خاص کالا از قبيل سريال و يا سري ساخت پذير بودن کالا نمي توانيد "
    "تعداد آن را اصلاح نماييد");
// The issue's texts.
inline const QString kMsgFactorBeforeYear = QStringLiteral("تاريخ فاکتور نميتوان قبل از تاريخ شروع سال مالي باشد");
inline const QString kMsgFactorAfterYear = QStringLiteral("تاريخ فاکتور نميتوان بزرگتر از تاريخ پايان سال مالي باشد");
inline const QString kMsgFactorNoParty = QStringLiteral("لطفا\" طرف حساب فاکتور را انتخاب نماييد");
inline const QString kMsgFactorNoNumber = QStringLiteral("لطفا\" شماره فاکتور را وارد نماييد");
inline const QString kMsgFactorNotInt32 =
    QStringLiteral("لطفا از يک عدد منطقي استفاده نماييد\r\nاين عدد نمي توان بيش از سي و دو ميليارد باشد");
inline const QString kMsgFactorNotPositive = QStringLiteral(
    "همينطوريش هم دو ميليارد و خرده اي شماره فاکتور مثبت براي انتخاب وجود دارد\rميشه بي خيال شماره فاکتور کوچکتر از صفر بشين");
inline const QString kMsgFactorAskVoucherByDate = QStringLiteral(
    "تاريخ فاکتور با تاريخ روز يکسان نمي باشد\r. آيا مايل به انتخاب سند با تاريخ فاکتور هستيد؟");
inline const QString kMsgFactorCreditUnknown = QStringLiteral(
    "خطا در محاسبه اعتبار اشخاص\rبخاطر رويکرد خطا در محاسبه اعتبار ، شخص با اعتبار در نظر گرفته ميشود");
inline const QString kMsgFactorCreditStop = QStringLiteral(
    "اعتبار شخص مورد نظر کمتر از مبلغ بدهي او پس از ثبت اين فاکتور است\rامکان ثبت اين فاکتور وجود ندارد");
inline const QString kMsgFactorCreditAsk = QStringLiteral(
    "اعتبار شخص مورد نظر کمتر از مبلغ بدهي او پس از ثبت اين فاکتور است\rايا هنوز هم مايل به ثبت فاکتور هستيد");
// The party's credit answer (0 short, 1 enough, 2 not known) as the option
// ActionOnIllegalCreadit takes it: "S" stops a short one, any other asks; unknown is told
// and passes. True when the document may go on.
bool CreditAnswerAllows(int answer);
inline const QString kMsgFactorIssued = QStringLiteral("فاکتور مورد نظر صادر شد\rشماره فاکتور = ");
inline const QString kMsgFactorIssueError = QStringLiteral("خطا در هنگام صدور فاکتور");
inline const QString kMsgFactorIssueUnhandled = QStringLiteral("وقوع خطاي مديريت نشده در صدور فاکتور");
inline const QString kMsgFactorDuplicate = QStringLiteral(
    "شماره فاکتور تکراري است. لطفا\" شماره ديگري انتخاب نماييد\rشماره پيشنهادي سيستم  :  ");
inline const QString kMsgFactorMustBeEmpty = QStringLiteral(
    "براي استفاده از اين امکان بايد فاکتور پيش فرض خالي باشد\rمي خواهيد مقادير موجود در فاکتور را حذف نماييد");
inline const QString kMsgFactorAskOrderForShort =
    QStringLiteral("آیا مایلید ، بابت کالاهایی که موجودی ندارند ، سفارش جدیدی ثبت شود ؟");
// What an invoice window opened by another screen announces when it closes (core/UChanges.h).
inline const QString kInvoiceWindowClosed = QStringLiteral("FFactor.Closed");
inline const QString kMsgFactorOnlyParties = QStringLiteral("اين امکان فقط جهت اشخاص و شرکتها وجود دارد");

inline const QString kMsgFactorScaleNoPrice = QStringLiteral("براي کالاي وزني مور نظر قيمت تعيين نشده است");

// The aggregate barcodes of the scale receipts are decoded by the database
// (N_TmpBill_Record_BAB), which comes with the subsystem that brings those receipts; it
// sets this when its procedure is there. Unset, the barcode-reader box is not offered.
bool& AggregateBarcodeRegistered();
// The text of a status of N_TmpBill_Record_BAB (-8 … -1); empty for any other.
QString AggregateBarcodeMessage(int code);

// The capillary-distribution edition's discount of a temporary invoice (CalcCapillaryDiscount
// with the temporary id and the party account); that subsystem registers it. Unregistered,
// nothing is computed.
using TCapillaryDiscountFn = std::function<void(int tmpId, const QString& partyAccount)>;
TCapillaryDiscountFn& CapillaryDiscountPeer();

class TFFactor : public TDocumentWindow {
    Q_OBJECT
public:
    TFFactor(QWidget* owner, const TFactorOpen& open);
    ~TFFactor() override;

    TInvoiceKind Kind() const { return kind_; }
    AnswerCalledResidVajhFromAnotherForm Factor_CFAF = AnswerCalledResidVajhFromAnotherForm::A_No;

    // The state of the invoice: its temporary invoice, and its party (the window's Party).
    int TmpFaktorID = 0;
    CT_Type CodeTarafHesabType = CT_Type::Ct_NonSelected;
    QString &GuyCodeTarafHesab = Party.code, &AccCodeTarafHesab = Party.account, &NameTarafHesab = Party.name;
    QString PCode_Tarafe_Hesab;
    int& GroupId = Party.group;
    QString &GuyMobile = Party.mobile, &GuyPrintTitle = Party.printTitle, &DescGuy = Party.reminder;
    bool CalcTaxEnable = false;
    bool ShowLAward = false;
    int NotFoundBarcodeCount = 0;
    bool FindVlaueInRecord = false;
    // The money taken with the invoice (UFactorMoney.cpp): the temporary receipt or payment
    // of the payment-at-issue dialog (0 none) with its description (empty: built at issue),
    // and what the dialog keeps between attempts.
    int TmpFactorVajhID = 0;
    QString NoteVajh;
    Currency TakhfifPercent, PorsantPercent, Hazine;
    QString HazineAccCode;
    // The issue header the dialog settles, reset by every payment-at-issue step: the tax
    // system's invoice type (1 with the buyer's details, 2 without), the invoice expense and
    // its spreading (0 by quantity, 1 by price), the references, the settlement date, the
    // marketer, the visitor's agreement.
    int F_InVoiceKind = 2;
    Currency F_HazHaml_Value;
    int F_HazHaml_Kind = 0;
    QString F_RefNu, F_RefNote, F_RefShdate, F_TaxRef, F_TasvieDate;
    QString F_MarketMan_Pcode, F_MarketManDesc;
    Currency F_MarketManPrice;
    int VisitorAgreeID = 0;
    QString Chr_Code;              // the retail edition's cashier (a sale return's reference)
    // The source of the lines (the loaders set it): its kind, number and date, and whether
    // a draft source goes after the issue (deleted, or else marked converted into the
    // invoice).
    TSourceKind Source_Kind = TSourceKind::SK_GeneralFactor;
    int Source_NU = 0;
    QDateTime Source_Date;
    bool Del_SourceAfterSave = false;
    QString VisitorCode;
    QString AppName;
    Currency Sum_Profit;
    // The goods short in stock (warehouse and goods codes) that the issue's shortage list
    // gives; drawn apart while CheckItemColor is set.
    QList<QPair<QString, QString>> ShortGoods;
    bool CheckItemColor = false;

    // The lines (goods lines, K_Kind "F") and the header.
    db::Query &MsTmpDFactor = MsLines, &MsTmpHFactor = MsHeader;
    db::Query MsTmpAward;          // the award lines (K_Kind "A")

    // Widgets, by their names.
    QLabel* Label50;               // the kind
    ui::SolarDateEdit* EdTarikh;
    QLineEdit* Edit1;              // number
    ui::LookupBox* cxLookupAnbar;
    QPushButton* dxButton6;        // the party
    QLabel *Label12, *Tashkhis, *L_SH_MANDE, *Label19, *Label23;
    QFrame* P_Address;             // the walk-in buyer's name, phone and address (hidden)
    QLineEdit *E_WalkInName, *E_WalkInTel;
    QLineEdit* cxTextEdit3;        // address
    QPushButton* B_PhoneBook;      // the walk-in buyer into the phone book
    QLineEdit* cxTextEdit2;        // description
    QTabWidget* Pages;             // search page, details page, expense centre
    QWidget *Tb_Search, *Tb_Detail, *Tb_Expense;
    QLineEdit* cxTextEdit1;        // goods search
    QLineEdit *CX_Ranande, *CX_Anbar, *cxDesc;
    ui::LookupBox* LookupMH;       // expense centre
    QWidget* P_Driver;             // a sale's driver (not in simple accounting)
    ui::LookupBox* cxLookupDrivery;
    QWidget* cxHeader1;            // the line commands
    QPushButton *B_Details, *B_Serials, *B_Expiry, *B_Models, *B_Edit, *B_Delete, *B_Basket, *B_Add;
    QTabWidget* cxGridLevels;      // the goods lines, the award lines
    grid::GridView* cxGrid1;
    grid::GridView* cxGridAward;
    QPushButton* B_AwardEdit;      // the award tab's change and delete
    QPushButton* B_AwardDelete;
    QLineEdit* E_FSearch;          // F7: the text searched in the lines
    QPushButton* But_FSerach;
    QLabel *cxSumPrice, *cxTotTakhfif, *cxTotPrice, *CxTax, *L_Items, *L_TmpId, *L_NotFound;
    QPushButton *B_Issue, *B_IssuePrint, *B_Back;
    TDescriptionBox* Description = nullptr;   // cxTextEdit2's stored descriptions (Insert) and completion

    // The commands.
    void NewTempInvoice();
    void ResetInvoiceHeader();
    void AssighHeadTemp();
    // The goods list of the chosen warehouse read now, unnarrowed.
    void OpenWarehouseGoods() { OpenGoodsList(); }
    // The same when the list is not already held so: read the first time a goods item is
    // looked up, again after a warehouse change, a narrowing search or an issue.
    void EnsureWarehouseGoods();
    bool goodsStale_ = true;
    void dxButton6Click();         // the party
    void EditLine();               // F4
    void DeleteLine();             // F3
    void ShowLineDetail(int section);   // 0 properties, 1 serials, 2 batches, 3 models
    void But_FSerachClick();       // F7
    void ApplyCapillaryDiscount();
    bool HasLines() const { return HasLine(); }
    TTempHeader Header() const;
    // Award goods: every goods line's award lines (a freshly filled temporary invoice), and
    // the award tab's buttons on its current line (0 delete, 1 change the quantity).
    void CalcAwardKalaFromDraftFactor();
    // Baskets: the picker (Shift+F2), then the basket's goods into the invoice; by key
    // character (Ctrl+Shift and a letter) or by basket id, times the multiplier.
    void SelectBasketToFactor();
    void InsertBasketToTmp(QChar key, int basketId, int multiplier);
    void TvAwardColumn1PropertiesButtonClick(int button);
    // Scanned entries (UFactorScan.cpp). A label scale's barcode typed into the goods search
    // box (Enter, before the goods look-up): true when it took the text. Its line: the
    // quantity grows on the line of the same warehouse and goods (its unit price kept), else
    // a new line at the barcode's price, the party's, or the goods' wholesale price.
    bool ScaleBarcodeEnter(const QString& text);
    // The barcode-reader box of aggregate barcodes (Shift+F5 on a sale invoice, once
    // AggregateBarcodeRegistered), and Enter in it.
    void ShowBarcodeReaderBox();
    void cxTextEdit4KeyDown();
    QGroupBox* P_BarcodeReader = nullptr;
    QLineEdit* cxTextEdit4 = nullptr;    // the aggregate barcode
    QLineEdit* E_BabQty = nullptr;       // its quantity

    // The payment-at-issue step: the issue header reset; without the dialog flag that is
    // all (true). With it: the treasury's default accounts, the receipt's or payment's "new"
    // right (without it no earlier temporary document is reused), the dialog on the
    // invoice's values; OK fills the issue header (and the visitor's commission row), true;
    // any other close keeps what was typed for the next attempt and ends the split issue,
    // false. With the buttons-off flag the dialog's cash, term and transfer buttons are off.
    bool GetFactorVajh(bool buttonsOff, bool showDialog);
    void ResetIssueHeader();
    // After the issue of invoice `number` into voucher `voucher`: the temporary receipt or
    // payment (TmpFactorVajhID) dated and described, for a sale its settlement row (up to
    // the payable), issued by the direction's procedure into the same voucher and noted in
    // the invoice (Nu_Money), its message and activity; -5 removes the empty temporary
    // document silently; any other refusal shows its text and keeps it. True when issued.
    bool IssueInvoicePayment(const QString& number, int voucher);
    QString GetNewVajhNumber();
    // After a sale's issue with an active gateway and the option on: the question (with the
    // balance box), the mobile, the party's balance (a credit above the payable refused)
    // and the payment link of invoice `number`.
    void SendSalePayLink(int number);
    QString MoneyNote(const QString& number, const QString& party) const;

    // The issue (UFactorIssue.cpp). Ctrl+S: the header's checks, the party's credit, the voucher (0, or the
    // voucher dialog when the date is not today and the user asks for it), the issue.
    // Shift+S: the same into the voucher the user names first.
    void Sodor_FactorExecute();
    void IssueIntoChosenVoucher();
    // The header's checks in their order (the first that fails shows its text and focuses
    // its box); the party's credit (a sale or purchase return to a party of record with a
    // credit): dbo.G_HaveCredit read as 1, 0 or 2 (unknown).
    bool ValidateInvoiceHeader();
    bool CheckPartyCredit();
    // The kind's issue procedure on the document issue: voucher as `choice` says (None:
    // `voucher` itself, below -1 as NULL); true when issued.
    bool IssueInvoice(bool print, TVoucherChoice choice, int voucher = 0, bool createOrder = false);
    // Ctrl+P: the issue and print. The checks and the credit; a date not today may turn it
    // into the issue into a chosen voucher (without printing); else the issue into a new
    // voucher, then the print by the options: the invoice, its warehouse document, or both.
    void Sodor_ChapExecute();
    // Shift+Alt+S: the same with the invoice sent by fax (SendFax, until the next invoice).
    // Shift+P: the print-options dialog (the remembered values), then the issue and print
    // with its choices; Cancel issues nothing.
    void SodorWithPrintOption();
    // The print choices of the next issue and print; reset with every new temporary invoice.
    enum class TPrintKind { PK_Factor, PK_Ghabz, PK_Factor_Ghabz };
    struct TPrintOption {
        bool HavePrintOption = false;
        bool DoPrintHeader = false;
        bool DoPrintSummery = true;
        bool DoPrintBarcode = false;
        int PrintNumber = 1;
        TPrintKind PrintKind = TPrintKind::PK_Factor;
    };
    TPrintOption PrintOption{};
    bool SendFax = false;
    void InitPrintOption();
    // The issued invoice `number` of the form's kind on its template ("F_FO_S", …), with the
    // party's balance as the options say; the print counter rises when it was printed.
    bool PrintFactor(int number);
    // The warehouse document of an issued invoice ("Resid_Kala_M" / "Havaleh_Kala_M").
    bool PrintGhabzOfFactor(bool receipt, int number);
    // The barcode labels of the issued invoice's goods (the options' labels box).
    void PrintFactorBarcode(int number);
    void IncFactorPrintNu(int number);
    bool IssueInvoiceEntry(bool print, TVoucherChoice choice, int voucher = 0);
    // The source draft after an issue (a proforma, temporary invoice, sales order or
    // cancelled invoice): deleted (Del_Draft;1) or marked converted into invoice `number`
    // (Set_Draft_Converted;1, with the invoice's own tag and link). A failure shows its
    // text and leaves the draft.
    void DeleteSourceDraft();
    void MarkSourceDraftConverted(int number);
    // The short goods marked in the grid: of one kind after a refusal ('K' goods, 'M'
    // model, 'C' colour, 'E' batch, 'S' serial: dbo.Less_Mojodi … Less_SerialMojodi of the
    // temporary invoice), or those the shortage list gave when its colour box was ticked
    // (none otherwise).
    void ViewKasriKala(QChar kind);
    void ChangeColorOfLessMojodi(const TIssueShortageAnswer& answer);
    // The header's checks as data (the document issue runs them too).
    QList<TIssueCheck> HeaderChecks();
    // The party's credit as dbo.G_HaveCredit answers for the payable: 1, 0, or 2 unknown.
    int HaveCredit();

    // Drafts from the form, on the further-commands menu (B_More, "سایر امکانات Shift+F4"):
    // N12 keeps the invoice as a temporary invoice for later and starts a new one; N14 and
    // N15 (sale and purchase) check the header, then save a proforma, N15 printing it; N17
    // and N18 (sale) save a sales order without the checks, N18 printing it; N28 turns the
    // proforma mode on and off: on, the issue button and Ctrl+S save a proforma, the issue
    // and print button and Ctrl+P save and print one, N12 is hidden and a sale's line
    // dialog does not hold the lines to the stock.
    QPushButton* B_More = nullptr;
    QMenu* PM_More = nullptr;
    QAction *N12 = nullptr, *N14 = nullptr, *N15 = nullptr, *N17 = nullptr, *N18 = nullptr, *N28 = nullptr;
    bool ProformaMode() const;
    void SetProformaMode(bool on);
    // Ctrl+S and the issue button, Ctrl+P and the issue and print button, by the mode.
    void IssueCommand();
    void IssuePrintCommand();
    // The temporary invoice kept for later ("0", the kind's draft type); a new temporary
    // invoice after it when asked, the party button focused. True when kept.
    bool SaveFactorAsDraft(bool newInvoice);
    // A proforma (kind "1": type "1" sale, "0" purchase) or a sales order ("2", "0"): the
    // terms' dialog on the party's name and phone, Sabte_Draft with the party and the
    // terms, the message with the number; printed when asked; a new temporary invoice.
    bool SaveAsProformaOrOrder(const QString& kind, const QString& type, bool print);
    void SaveProforma(bool print);    // N14, N15
    void SaveSalesOrder(bool print);  // N17, N18
    // The draft on our template "PreFactor_S" (variables Draft_Type, Draft_Kind, NuPreFactor).
    bool PrintPishFactor(const QString& kind, const QString& type, int number);
    // N31 (a sale's): the plain issue split by settlement date (SodoreMultipleFactor;1: one
    // invoice for each sale period of the goods, all in one voucher; the message lists the
    // invoices' numbers). SodoreWithMultipleFactor is set for that issue only.
    // The visit-order guard of the issue: opened by another screen for a visit order
    // (Factor_CFAF A_Yes, PropertyFactor.OrderVisitNu), a party already answered in that
    // order (GetVisitOrderAnswerNu above 0: the invoice's number) refuses the issue with
    // its message, the goods lines are deleted and the form closes. True when it may go on.
    int GetVisitOrderAnswerNu();
    bool VisitOrderAllowsIssue();
    QAction* N31 = nullptr;
    bool SodoreWithMultipleFactor = false;
    void IssueSplitBySettlementDate();

    // Sources of the lines (UFactorSources.cpp). A loader runs on an empty temporary
    // invoice: ConfirmEmptyTempInvoice asks to empty it (Yes: deleted, a new one started).
    // The chooser of the source (core/USourceChooser.h) names the document; its copy
    // procedure fills the temporary invoice; then the profit, tax and award lines are
    // computed again, the party and the source are taken over and the lines re-read.
    bool ConfirmEmptyTempInvoice();
    void LoadFromStockDocument();    // a dispatch note (sale, purchase return) or a receipt
    void LoadFromDispatchNote();
    void LoadFromReceipt();
    void LoadFromDraftInvoice(int source);   // 0 a kept temporary invoice, 4 a cancelled one
    void LoadFromProforma();
    void LoadFactorFromSefaresh();
    // Sales order `number` (D_Type `dType`) copied into the empty temporary invoice
    // (CDF_Draft;1 on the form's kind): on 1 the profit, tax and award lines computed again,
    // the party and the source taken over. The copy's code; nothing after a database error
    // (shown). The lines are re-read either way.
    std::optional<int> CopySalesOrder(int number, const QString& dType, const QString& account, const QString& name,
                                      bool deleteAfter);
    // After a sales order's copy: the goods short in stock (Less_Mojodi) offered as a new
    // order (kMsgFactorAskOrderForShort, CreateSefareshFromLessKala). True when there were
    // such goods.
    bool OfferOrderForShortGoods(const QString& dType);
    // The unfinished invoices' list (TFNCAction): the one chosen becomes the form's; on
    // cancel a new temporary invoice.
    void LoadUnfinishedFactor();
    // Issued invoice `number` of kind `source` copied into a new temporary invoice of the
    // form's kind (createtmpFromFactor;1), which the form moves to. True when copied.
    bool CopyItemsFromFactor(int number, TInvoiceKind source);
    // The party of a counter-party account: a party's (usp_Guy_ReView for its balance), a
    // personnel member's, a shareholder's, or the account alone.
    void GetGuyCodeFromAccCode(const QString& account);
    // The loaders on the further-commands menu: N20 proforma, N21 kept temporary invoice,
    // N22 dispatch note or receipt (its caption by kind), N23 sales order (a sale's), N24
    // unfinished invoices, N25 cancelled invoice, N30 the lines of another invoice
    // (Ctrl+Insert: the shared dialog's invoice page, then CopyItemsFromFactor).
    QAction *N20 = nullptr, *N21 = nullptr, *N22 = nullptr, *N23 = nullptr, *N24 = nullptr, *N25 = nullptr, *N26 = nullptr,
            *N30 = nullptr;
    // N26: a transfer file of the kind (the open-file dialog in the transfer folder; tests may
    // replace it) replayed into the empty temporary invoice, one line a row, in one unit of
    // work; tax and duty from the file only with CalcTaxEnable. A file the reader refuses
    // writes nothing; its reason is logged and shown.
    std::function<QString(const QString& folder, const QString& filter)> TransferFileDialog;
    void LoadTransferFile();
    void InsertVTFactorToTmp(db::MemTable& VTFactor);
    void SelectItemsFromFactor();
    // The goods short in stock split off into a new sales order (CreateNewDraftFromLessKala;1
    // with the party): source kind 1 after a sales order's load (its number), 2 from an issue
    // (the invoice's number); the order's number shown.
    void CreateSefareshFromLessKala(const QString& dKind, const QString& dType, int sourceKind, int number = 0);
    std::optional<int> RunCopy(const QString& procedure, const QList<QPair<QString, QVariant>>& params);
    void RecomputeLoadedLines();

    // The kind label's menu (its context menu): N1 purchase, N2 sale, N3 purchase return,
    // N4 sales return, the form's own kind not offered. Each needs the target kind's "new"
    // right, then ChangeFactorKind: the barcode box hidden, proforma mode off, the walk-in
    // fields on a sale to the company's default party, ApplyFactorKind, and with lines the
    // notice that the prices are to be checked (on a sale: the profit is not computed).
    QMenu* PM_Kind = nullptr;
    QAction *N1 = nullptr, *N2 = nullptr, *N3 = nullptr, *N4 = nullptr;
    void ChangeFactorKind(TInvoiceKind kind);
    // The form set up for its kind: the award lines deleted; the caption, party button,
    // colours, help, rights and commands of the kind; on a return every line discount 0
    // with its notice; the kind's next number.
    void ApplyFactorKind();

    // N8: the party's guarantor (Guys) on the shared dialog's guarantor page, captioned with
    // the party's name; empty fields without a party or a guarantor.
    QAction* N8 = nullptr;
    void ShowGuarantor();

    // The views of the party and the goods (UFactorParty.cpp).
    // Opened by another screen: the party of its record (PropertyFactor), the code resolved
    // from the account, the name, phone, address, visitor, credit and balance taken over.
    void FillTarafFromProperty();
    // The party's balance after this invoice (a sale's, with a party and a payable other than
    // 0): the previous balance ("بد" +, "بس" -) plus the payable; its mark "بد", "بس" or " ".
    Currency PrevMandeh, Mandeh;
    QString last_Tashkhis;
    void CalcRunningBalance();
    // A sale's gross profit (the header's Sum_Profit) and net profit (less the expenses and
    // the discount of the invoice); "*" shows them with the balance, under
    // User_CanSeeProfit_InFo.
    Currency FProfit, Profit;
    void CalcFactorProfit();
    void ShowFactorProfit();
    // N7: the party's account status (TFAlert's party page, opened through the dispatcher);
    // without a party the message and the party picker, a counter-party that is not a party
    // refused.
    QAction* N7 = nullptr;
    void ShowPartySummary();
    // N9 (not in simple accounting): the due-date averaging of the goods lines.
    QAction* N9 = nullptr;
    void ShowFactorPurchasep();
    // A double click (or the keypad's plus) on a goods line: its stock in all warehouses
    // under FR_Anbar (the no-access text without it).
    void ShowLineStock();
    // The reminder balloon (a double click on the party's name shows DescGuy), made on first
    // use and freed when the form closes.
    QPointer<TNoteBalloon> FactorAssist;
    void ShowFactorHint(const QString& text, const QString& title, QWidget* anchor);
    // The walk-in buyer into the phone book (its button, or Insert in its name, phone or
    // address): the contact dialog (core/UPhoneBookPeer.h) captioned "ايجاد شخص جديد" with
    // the name, mobile and work address from the boxes, then New_Tele;1 with its texts.
    // Nothing while the dialog is not registered.
    void SaveWalkInToPhoneBook();
    // The walk-in buyer's panel (name, phone, address and the phone-book button) shown with
    // the party's name and phone, or hidden.
    void ShowTarafAddress(bool shown);
    // The deliverer's or receiver's name (F2 in its box or its button) from the counter-party
    // picker on all parties; nothing suitable: the message and the box emptied.
    void PickHandOverName(QLineEdit* box);
    void FreeFactorAssist();

    // The line dialog; tests may replace it.
    std::function<std::optional<TSelectKalaLine>(const TSelectKalaOpen&)> LineDialog;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    bool OpenLineDialog(TLineDraft& d) override;
    void LinesChanged(double rowId) override;
    void OpenGoodsList() override;

private:
    void buildDraftCommands();
    void buildSourceCommands();
    void buildKindCommands();
    void buildPartyCommands();
    void kindCommands();
    void loadDrivers();
    void asSplitIssue(TDocumentIssue& d) const;
    void asWarehouseDocumentIssue(TDocumentIssue& d, int number, bool print);
    void loadFromNote(bool dispatch);
    void takeParty(const QString& account, const QString& name, bool resolve);
    void takeDraftHeader(bool longDescription);
    // The form on temporary invoice `id` (taken up), the former one let go.
    void switchTemporary(int id);
    SF_kind lineMode() const;
    void applyKind();
    void buildBarcodeReaderBox();
    // The warehouse of the next line; none chosen: the message, and the warehouse box drops
    // down (empty).
    QString chosenWarehouse();
    TAwardDocument awardDocument() const;
    void refreshLines(double rowId = 0);
    void reprice();
    void readBalance();
    // Yes to the closing question: the temporary invoice kept as a temporary-invoice draft.
    bool keepAsDraft();
    void focusSearch();
    void showPartyFace(bool note);
    void setPartyBalance(Currency amount, const QString& mark);
    TInvoiceKind kind_;
};

void RegisterInvoiceScreens();
