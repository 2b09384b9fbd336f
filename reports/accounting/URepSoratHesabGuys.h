#pragma once
// The party statement TFRepSoratHesabGugs "نمايش صورتحساب  اشخاص تجاري", on the account
// report frame (ledger/UAccountReport): one party's account over a Solar period.
//   - the party chooser P_Guys (the frame's account picker stays unused): the active
//     parties the user may see (dbo.BillGuyList: kind, buyer kind and advertising group
//     sent as values), the name, code and mobile searches, the card reader, F7 the address
//     column, its layout "cxGrid2";
//   - the options panel (the frame's PSearchOption): the period, the report mode in this
//     statement's own order (0 every voucher, 1 balanced, 2 final), the description and
//     amount searches, the activity kind Cx_FieldKind, the fiscal year, the account choice
//     (the party's debtors' and creditors' accounts, or all of them) and the instalments
//     box;
//   - the brought-forward (dbo.GuysBroughtForward: strictly before the start day), the rows
//     (dbo.rep_bill_Guy) into RepBill with the running balance, the closing totals up to
//     the end day (dbo.CalcGuyMandeForBillGuy), the selected rows' sums, the guarantor;
//   - the commitments, the returned cheques, the reconciliation ticks and the guarantor
//     on the bottom tabs (Ctrl+1 … Ctrl+5);
//   - print "Bill_Guy" ("RavuduBill_Guy" in the retail edition), print with details
//     "Bill_Guy_Detail" behind FR_BillGuyDetail, the fax copy, the grid's exports, the
//     balance SMS, the due-date averaging of the selected rows.
// The public routines keep the names other screens call them by (the opener below).
//
// Other screens open a party's statement through PartyStatementOpening/OpenPartyStatement.

#include "ledger/UAccountReport.h"
#include "ledger/UStatementSource.h"

#include <QPointer>

class QAction;
class QComboBox;
class QTabWidget;
class TNoteBalloon;
namespace ui {
class LookupBox;
}

class TFRepSoratHesabGugs : public TFAccountReport {
    Q_OBJECT
public:
    explicit TFRepSoratHesabGugs(QWidget* owner = nullptr);
    ~TFRepSoratHesabGugs() override;

    // The party shown: code (empty: none chosen) and name; phone, mobile and address.
    QLabel* Label2;
    QLabel* Label4;
    QLabel* LbTel;
    QLabel* LbMobile;
    QLabel* LbAddr;
    QString GMobile;             // the party's mobile
    QString GPrintName;          // its print title
    QString DescGuy;             // its note, empty when none
    Currency GuyEtebar;          // its credit limit
    bool CheckItemColor = false;
    int SelectedFieldKind = 0;   // the activity kind of the options panel (0 … 8)
    int SelectedYearsForReport = 0;
    int ViewVerifyKind = 0;      // 0 every row, 1 ticked rows, 2 unticked rows
    QPointer<TNoteBalloon> FactorAssist;

    // The chooser.
    QFrame* P_Guys;
    ui::RadioGroup* RG_Kind;       // buyers, sellers, all (default), colleagues
    ui::RadioGroup* RG_BuyerKind;  // all, wholesale, retail
    ui::LookupBox* Cx_Group;       // "گروه تبلیغاتی"
    QLineEdit* E_Name;
    QLineEdit* E_Code;
    QLineEdit* E_Mobile;
    QPushButton* B_Card;           // "خواندن از  RFID"
    grid::GridView* cxGrid2;
    QPushButton* B_Choose;         // "انتخاب"
    QPushButton* B_ChooserBack;    // "بازگشت"
    db::Query TGuys;
    db::Query MSGroup;

    // The options panel's own boxes.
    QComboBox* Cx_FieldKind;
    QComboBox* Cx_Years;
    ui::RadioGroup* RG_AccKind;    // 0 "حساب بدهکار و بستانکار", 1 "همه حساب های شخص"
    QCheckBox* Chk_Aghsat;         // "اعمال اقساط در صورتحساب"

    QTabWidget* PageControl;       // balances, reconciliation, guarantor
    // The reconciliation tab "مغايرت گيري  Ctrl+4".
    QCheckBox* Ch_Verify;          // "مغايرت گيري"
    ui::RadioGroup* Rg_ViewKind;   // every row, the unticked, the ticked
    QCheckBox* Ch_Color;           // "نمايش آيتمهاي چك نشده با رنگ ديگر"
    ui::RadioGroup* Rg_MarkAll;    // all agreed, all differing
    QPushButton* B_RefreshView;    // "بروز رساني نمايش"
    QPushButton* B_SaveVerify;     // "ذخيره رفع مغايرت جاري"
    bool TicksChanged = false;     // a tick changed and not saved
    // The commitments tab "تعهدات  Ctrl+2": the party's commitments registered in the period.
    db::Query MsCommiment;
    grid::GridView* G_Commiment;
    QPushButton* B_CEdit;          // "اصلاح"
    QPushButton* B_CDel;           // "حذف"
    QPushButton* B_CAdd;           // "اضافه"
    void LoadCommitments();
    void AddCommitment();
    void EditCommitment();
    void DeleteCommitment();
    // The returned-cheques tab " چک هاي برگشتيCtrl+3": the party's received cheques that
    // bounced (dbo.Rep_ReturnCheqe), read from the active year whatever year is shown.
    db::Query MsReturnCheqe;
    grid::GridView* G_ReturnCheqe;
    void LoadReturnedCheques();
    // The export menu's fax copy ("ارسال فکس گزارش") and the balance SMS ("ارسال پيامک").
    QAction* N_SendFax = nullptr;
    QAction* N_SendSms = nullptr;
    // The balance SMS to the party: the template Rpt_BillGuys_SmsText with the last three
    // rows from the current one upwards, through SendSingleSmS (core/USms.h); offered while
    // the SMS service has registered its sender.
    void SendBalanceSms();
    // The due-date averaging (Ctrl+F7 the debit amounts, Ctrl+F8 the credit ones) of the
    // selected rows, in selection order, through OpenDueDateAveraging.
    void AverageSelected(bool debit);
    QLineEdit* E_GurantName;
    QLineEdit* E_GurantTel;
    QLineEdit* E_GurantMobile;
    QLineEdit* E_GurantAddr;
    QLineEdit* E_GurantDesc;

    Q_INVOKABLE void SelectGuys();
    Q_INVOKABLE void SearchOption();
    Q_INVOKABLE void CreateRepSoratHesabGugs();
    Q_INVOKABLE void Compute_Mandeh_az_Ghabl();
    Q_INVOKABLE void CalcSummery();
    // After a caller's computation: the window enabled and the statement focused.
    Q_INVOKABLE void FocusStatement();
    // The chooser on the party, chosen, and the options panel accepted with its period.
    Q_INVOKABLE void ChooseAndAccept(const QString& code);
    bool CHeck_Con();
    void PrintReport(bool sendFax);
    void PrintWithDetails();
    void ShowGuyDesc(const QString& desc, const QString& title, QWidget* com);
    // The ticks onto the voucher lines of every row (also the rows the filter row hides):
    // each row's own, or, with forceDone, forceKind on every row; then the statement anew on
    // the same row.
    void SaveVerifyStatus(bool forceDone, bool forceKind);
    void SetCheckItemColor(bool doneColor);
    // The unsaved-ticks question: Yes saves, No drops the changes.
    void AskSaveTicks();
    // The refresh button: the question, the view choice, the statement anew.
    void RefreshView();
    void FilterGuyList(int doFilter);
    // The document behind the current row: by the focused column (ViewCell), the first of
    // the row's documents that applies (show_Details).
    void ViewCell();
    void show_Details(const TStatementDocs& docs);
    TScreenOpener* Dispatcher = nullptr;   // the documents' opener (the main window's when null)
    // The chooser's choice of the current party ("انتخاب").
    void ChooseGuy();
    // The card button: the party of the card on the reader.
    void ReadCard();

    // The account choice as the server takes it: "ACC" or "All".
    QString RepKind() const;
    // The connection the statement reads.
    db::Connection* ActiveYearsConnection() const;

    void OpenPeriod() override;
    void Compute() override;
    void Print() override;

    bool HasUnsavedWork() const override { return TicksChanged; }
    bool AskToClose() override;

protected:
    void OpenStart() override;
    void OwnCommand(int id) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // In the retail edition also under the cashier's export permission.
    void exportTo(grid::ExportFormat f) override;

private:
    void applyChooserFilters();
    void hideChooser();
    void centreChooser();
    void statementCompute();
    void setVerifyMode(bool on);
    bool filling_ = false;
    bool activeYear() const;
    // The fiscal year chosen in the options panel: the company's connection for the active
    // year, the spare connection on another year's database.
    void chooseYear(int year);
    db::Connection* activeYears_ = nullptr;
    bool ownsSpare_ = false;
    Currency broughtBedeh_, broughtBestan_;
};

// A drill-down into a party's statement: the party, the caller's period (Solar texts),
// after the statement's right (FR_Bill_G); an open statement is freed and made anew. The
// statement is computed without its commitments. With choose, the chooser is positioned on
// the party and the options panel accepted with its default period instead.
struct TPartyStatementCall {
    QString code{}, name{};
    QString from{}, to{};
    bool choose = false;
};
TActionDef PartyStatementOpening(const TPartyStatementCall& call);
// Opens it through the opener (the main window's when null); nothing while the statement
// is not registered, and the refusal without the right.
void OpenPartyStatement(const TPartyStatementCall& call, TScreenOpener* opener = nullptr);

void RegisterPartyStatement();

inline const QString kMsgCommimentSaved = QStringLiteral("عمل ثبت با موفقيت انجام شد");
inline const QString kMsgCommimentEdited = QStringLiteral("عمل اصلاح با موفقيت انجام شد");
inline const QString kMsgCommimentNoEdit = QStringLiteral("داده اي براي اصلاح وجود ندارد.");
inline const QString kMsgCommimentNoDelete = QStringLiteral("داده اي براي حذف وجود ندارد.");
inline const QString kMsgCommimentAskDelete = QStringLiteral("آيا مطمئن به حذف اين تعهد مي باشيد؟");
inline const QString kMsgCommimentDeleted = QStringLiteral("حذف تعهد بدرستي انجام شد.");
inline const QString kMsgCommimentDeleteFailed = QStringLiteral("عمل حذف با مشكل مواجه شد");
inline const QString kMsgBillGuyUnsavedTicks = QStringLiteral("شما تغییراتی در ستون چک داده اید آیا مایل به ذخیره آن هستید ؟");
inline const QString kMsgBillGuyNoYear = QStringLiteral("امکان اتصال به داده هاي مربوط به سال قبل وجود ندارد");
inline const QString kMsgBillGuyNoGuy = QStringLiteral("شخص مورد نظر را انتخاب کنيد");
inline const QString kMsgBillGuyNoStart = QStringLiteral("تاريخ شروع گزارش راوارد کنيد");
inline const QString kMsgBillGuyEmptyList =
    QStringLiteral("هنوز هيچ شخص يا شرکتي براي مشاهده صورتحسابش ساخته نشده است");
inline const QString kMsgBillGuyNoCard = QStringLiteral("کارت پيدا نشد");
inline const QString kMsgBillGuyBadCard = QStringLiteral("کارت نامعتبر است");
inline const QString kMsgBillGuyNoSmsTemplate = QStringLiteral("هيچ الگويي براي ارسال پيامک تعريف نشده است.");
inline const QString kMsgBillGuyNoSmsRows = QStringLiteral("موردي براي ارسال پيامک وجود ندارد!!");
inline const QString kMsgBillGuySmsSent = QStringLiteral("پيامکهاي مورد نظر به درستي ارسال گرديد");
inline const QString kMsgBillGuyNoDetailRight = QStringLiteral(
    "کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\nلطفاً براي بررسي اختيارات خود با مدير برنامه تماس بگيريد");
