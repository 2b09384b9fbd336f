#pragma once
// TFResidVajh ("ثبت دريافت وجه" / "ثبت پرداخت وجه"): one receipt or one payment voucher,
// composed in a temporary money document (TmpHVajh, TmpDVajh) and issued through
// Sodore_vajh_Daryaftee / Sodore_vajh_Pardakhtee on the document issue harness
// (core/UDocumentIssue.h); a money document window (treasury/UVajhWindow.h). The direction is fixed when the screen opens (TResidVajhOpen);
// one screen at a time, as an MDI child of the main window.
//
// The counter-party comes from the party picker (Ctrl+F3; buyers for a receipt, sellers for
// a payment, its account under the creditors or debtors heading), its balance from
// usp_Guy_ReView. Lines come in through the cash and bank line dialog (TFVajhNaghd, which
// reaches this screen through TVajhLineParent) and are changed through TFEditVajh. The
// footer shows the five sums, the total, the discount (F7, written to the header), the net
// amount and the party's balance after the voucher. The reference document (Shift+M) and
// the description reach the header at the issue.
//
// Issue commands: Ctrl+S, Ctrl+P (and print), Shift+S (into a chosen accounting voucher),
// Ctrl+Shift+P (print settings, then issue and print). The first two ask the voucher
// question first when the date is not today: No issues as asked, Yes chooses the voucher
// and issues into it without printing.
// Only a result above 0 is an issue; any other unlisted result shows kMsgVajhIssueError.
// Closing with lines asks; with every sum 0 the document is discarded; during the
// automatic lock it is left unfinished.

#include "core/DocumentKinds.h"
#include "core/UDM2.h"
#include "core/UDocumentIssue.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "treasury/UVajhWindow.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QToolButton;
class QAction;
class QGroupBox;
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
class SolarDateEdit;
}

// How the form opens: the direction and, when another screen opens it for its own purpose
// (an invoice's settlement, a branch's money, bounced cheques, card charging, personnel),
// that screen's contract (RV_CFAF A_Yes): the counter-party it hands over (RV_TK with
// TRV_AccCode, TRV_GuyCode or TRV_PerCode), its amount (TRV_Price), a temporary document to
// continue (TRV_TmpVajhId above 0), the page (TmpSerry_CallForm -1 the issuing page, any
// other value the confirm page that hands the document back), and what the issue updates
// for it (RV_CFK with Nu_CalledForm). `caller` is the screen that opened it: enabled again
// when the form closes, told through TResidVajhCaller (treasury/UResidVajhCaller.h).
struct TResidVajhOpen {
    Type_ResidVajh Selected_ResidVajh_Kind = Type_ResidVajh::R_DV;
    TPropertyResidVajh PropertyResidVajh{};
    QWidget* caller = nullptr;
};

inline const QString kMsgVajhOneAtATimeCaller =
    QStringLiteral("در آن واحد شما نميتوانيد بطور همزمان از دريافت و پرداخت وجه استفاده نماييد");
inline const QString kMsgVajhBranchTotal = QStringLiteral("مبلغ وجه دریافتی با میلغ رسید شده از شعبه یکسان نیست\rمبلغ وجه دریافتی از شعبه ");
inline const QString kMsgVajhAskChangeParty = QStringLiteral("آيا ميخواهيد طرف مقابل رسيد وجه را تغيير دهيد؟");
inline const QString kMsgVajhNoSuitableParty =
    QStringLiteral("لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد");
inline const QString kMsgVajhBadGuyCode = QStringLiteral("کد شخص يا شرکت مورد نظر صحيح نمي باشد");
inline const QString kMsgVajhAskDeleteLine = QStringLiteral("آيا مطمئن به حذف اين وجه از برگه هستيد؟");
inline const QString kMsgVajhNotEditable = QStringLiteral(
    "اسناد عودتي يا وصولي قابل اصلاح نميباشند\rشما فقط ميتوانيد آنها را به برگه رسيد وجه تان اضافه يا از آن حذف نماييد");
inline const QString kMsgVajhAskClose = QStringLiteral(
    "رسيد وجه شما ذخيره نشده. با خارج شدن از آن مقادير موجود در رسيد وجه حذف مي شوند\rمي خواهيد از رسيد وجه خارج شويد");
inline const QString kMsgVajhBadDate = QStringLiteral("تاريخ را بصورت صحيح وارد نمائيد");
inline const QString kMsgVajhAskVoucherByDate =
    QStringLiteral("تاريخ رسيد وجه با تاريخ روز يکسان نمي باشد\rآيا مايل به انتخاب سند با تاريخ رسيد هستيد؟");
inline const QString kMsgVajhAskVoucherByDatePrint =
    QStringLiteral("تاريخ رسيد وجه با تاريخ روز يکسان نمي باشد\r. آيا مايل به انتخاب سند با تاريخ رسيد هستيد؟");
inline const QString kMsgVajhBeforeYear = QStringLiteral("تاريخ رسيد وجه نميتوان قبل از تاريخ شروع سال مالي باشد");
inline const QString kMsgVajhAfterYear = QStringLiteral("تاريخ رسيد وجه نميتوان بزرگتر از تاريخ پايان سال مالي باشد");
inline const QString kMsgVajhNoNumber = QStringLiteral("لطفا\" شماره رسيد وجه را وارد نماييد");
inline const QString kMsgVajhNotPositive = QStringLiteral(
    "همينطوريش هم دو ميليارد و خرده اي شماره رسيد وجه مثبت براي انتخاب وجود دارد\rميشه بي خيال شماره کوچکتر از صفر بشين");
inline const QString kMsgVajhAskDiscount = QStringLiteral(
    "با توجه به فعال بودن سامانه مودیان ، تخفیف در دریافت وجه در ارسال صورتحساب به سامانه مودیان ،اعمال نمی شود. "
    "\rدر صورت نیاز به اعمال تخفیف ، تخفیف باید در فاکتور مربوطه اعمال شود.\rآیا مایل به ادامه کار و ثبت تخفیف در رسید دریافت وجه هستید ؟");
inline const QString kMsgVajhAskResume = QStringLiteral(
    "براي استفاده از اين امکان بايد  رسيد خالي باشد\rمي خواهيد مقادير موجود در رسيد را حذف نماييد");
inline const QString kMsgVajhResumed = QStringLiteral(
    "اطلاعات مورد نظر به درستي انتقال داده شد\rهم اکنون شما ميتوانيد تغييرات دلخواه را اعمال نموده و آن را صادر نماييد");
// The next receipt or payment number (one range for both).
inline const db::SqlText kVajhNumberProposal = "SELECT dbo.NextVajhNumber() AS NewNum";

class TFResidVajh : public TVajhWindow {
    Q_OBJECT
public:
    TFResidVajh(QWidget* owner, const TResidVajhOpen& open);
    ~TFResidVajh() override;

    enum CTR_Type { Ct_GuyCode = 0, Ct_AccCode = 1, Ct_PersonnelCode = 2, Ct_NonSelected = 3 };
    enum TCloseFromType { CF_DelTmp, CF_DontDelTemp };
    using TPrintOption = TVajhPrintOption;

    // "تعيين فاکتورهاي مرتبط با وجه": the invoices the receipt pays (the chooser), while the
    // receipt holds money.
    void ChooseInvoices();
    bool CalledByForm() const { return caller_.RV_CFAF == AnswerCalledResidVajhFromAnotherForm::A_Yes; }
    // The confirm page is shown in place of the issuing page.
    bool OnConfirmPage() const;

    // The state of the voucher: its temporary document, its counter-party (as Party has it:
    // the kind, the party's or employee's code, the account), the party's balance before the
    // voucher; whether closing leaves the document to the screen that opened the form.
    qint32 TmpVajhID = 0;
    CTR_Type CodeTarafHesabResidVajh = Ct_NonSelected;
    QString GuyCodeTarafResidVajh, AccCodeTarafResidVajh;
    TCloseFromType CloseFromType = CF_DelTmp;
    TPrintOption PrintOption;
    Currency Mandeh;          // the party's balance before the voucher
    QString MandehSide;       // "بد", "بس" or empty

    // The cash lines, the new cheques' lines, the give-back and the assignment lines (kinds
    // 2 and 3), a receipt's card deductions (kind 4, its fourth tab).
    db::Query MsNaghd, MsModati, MsOdat, MsVosol, MsCredit;

    // Widgets, by their names.
    QGroupBox* GB_Taraf;          // "مشخصات پرداخت کننده:" / "مشخصات دريافت کننده:"
    QLabel *L_Name, *L_Code, *L_Tel, *L_Credit, *L_AccCode, *L_Mandeh, *L_MandehSide;
    QPushButton* B_Taraf;         // the counter-party (Ctrl+F3)
    QToolButton* B_Other;         // the other features (Shift+F4)
    QAction *A_Summary, *A_BankEstimate, *A_Ras, *A_Ref, *A_Invoices, *A_Resume;
    ui::SolarDateEdit* EdTarikh;
    QLineEdit* EdNumber;
    QLabel* L_KindTitle;
    QComboBox* CbKind;
    QWidget* HeaderBar;           // the line commands
    QPushButton *B_Ras, *B_Edit, *B_Delete, *B_New;
    QTabBar* Tabs;
    grid::GridView* cxGrid1;      // the cash lines
    grid::GridView* cxGrid2;      // the new cheques (a payment's with the print column "چاپ چك")
    grid::GridView *GridOdat, *GridVosol;   // the give-back and assignment lines
    QLabel *L_SumNaghd, *L_SumCheqe, *L_SumOdat, *L_SumVosol, *L_SumCredit, *L_SumCreditCaption;
    QLabel *L_CallerPrice, *L_CallerRest;   // the caller's amount, what remains of it
    QLabel *L_TotCaption, *L_Tot, *L_TakhfifCaption, *L_NetCaption, *L_Net, *L_Final, *L_FinalSide, *L_Items, *L_TmpId;
    ui::CurrencyEdit* EdTakhfif;
    QLineEdit* EdDesc;
    QToolButton* B_Desc;
    QWidget* PKind;               // the kind panel
    QPushButton *B_KindNaghd, *B_KindCheqe, *B_KindOdat, *B_KindVosol, *B_KindCredit;
    QGroupBox* PRef;              // "مشخصات سند مرجع"
    QLineEdit *EdRefNu, *EdRefNote;
    ui::SolarDateEdit* EdRefDate;
    QPushButton* B_RefOk;
    QPushButton* B_Back;          // "بازگشت   Esc"
    QToolButton* B_SodorPrint;    // "صدور و چاپ Ctrl+P", its menu "صدور و چاپ با تنظيمات"
    QToolButton* B_Sodor;         // "صدور Ctrl+S", its menu "صدور رسيد وجه در سند مورد نظر"
    QAction *A_SodorPrintOptions, *A_SodorInVoucher;
    QWidget *PIssue, *PConfirm;   // the issuing page, the confirm page
    QPushButton *B_Confirm, *B_Cancel;   // "تائيد" (Ctrl+S), "انصراف" (Esc)

    // The commands.
    void NewVajh();
    void ProposeNumber();
    void SelectTaraf();
    void NewLine();
    void EditLine();
    void DeleteLine();
    void ShowReference();
    void HideReference();
    // F5, "راس گيري": the averaging form on the cheque page with the lines of the cash,
    // cheque, given-back and assigned lists (card deductions left out).
    void Averaging();
    void Resume();
    // Ctrl+S (print false) and Ctrl+P (print true): the voucher question by the date, then
    // the issue; a voucher chosen after the question is issued into without printing.
    void Sodor(bool print);
    // Shift+S: the voucher dialog, then the issue without printing.
    void SodorInVoucher();
    // Ctrl+Shift+P: the print settings, then the issue with printing.
    void SodorWithPrintOptions();
    // The confirm page (a caller that lets the form collect the lines only; the card-charging
    // form switches to it itself): Confirm checks the document and hands it to the caller,
    // a total of 0 acting as Cancel; Cancel closes the form, the document kept for the caller.
    void ShowConfirmPage();
    void Confirm();
    void CancelConfirm();
    // The issue into accounting voucher `voucher` (0: the server's rule).
    bool IssueReceiptVoucher(bool print, int voucher);
    void PrintVoucher(int number);
    // The print settings dialog; tests may replace it (false: cancelled).
    std::function<bool(TPrintOption&)> PrintOptionsDialog;

    // A payment's current cheque line printed on its bank's layout.
    void PrintCheque();
    // Reads the header: the sums, the total, the discount, the net and final balances.
    void AssighHeadeTempToForm() { ReadTotals(); }

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    QString VajhParty() const override { return AccCodeTarafResidVajh; }
    void TotalsShown() override;

private:
    TPartyLabels partyLabels();
    // The chosen party (Party) into the form's state, the header and the final balance.
    void showParty();
    void takeCallerTaraf();
    void showCallerAmounts();
    void closeForCaller();
    void showFinal();
    void writeDiscount();
    void openKindDialog(int item);
    void showTabLines(int tab);
    // The lines of the current tab's list when it has a current row (cash, new cheques).
    db::Query* currentLines();
    void showKindPanel(bool on);
    void resetPrintOption();
    void issueOrConfirm();
    void escape();
    void freeAssist();
    // A double click on the party's name: its reminder in a balloon under the name.
    void showPartyNote();
    Currency sum(const char16_t* field) const { return HeaderMoney(field); }
    TPropertyResidVajh caller_;
    QPointer<QWidget> callerScreen_;
    QPointer<QWidget> note_;
};

void RegisterResidVajhScreen();

// Opens the voucher form for a screen that needs money taken (the contract of
// TResidVajhOpen, its caller `caller`): while one is open it comes to the front with
// kMsgVajhOneAtATimeCaller and nothing is made; otherwise the form is made and shown and the
// caller disabled until the form closes (all but CF_Another). The form, or null.
TFResidVajh* OpenResidVajhFor(QWidget* caller, TResidVajhOpen open);
