#pragma once
// TFFactor_S ("FFactor_S"): the entry window of a purchase or sale service invoice, an MDI
// child of the main window, one at a time of either kind. The opening (TFactorSOpen,
// registered for NewKh_S and NewFO_S) gives the kind; captions, sides, lists and rights are
// TServiceKind's (drafts/UServiceKind.h).
//
// The window owns one temporary service invoice (NewHeadTemp kind 5) at a time, started
// when it opens and after every successful issue: the date today, the number the server
// proposes (dbo.NextServiceInvoiceNumber), no party. The party (Ctrl+F3, at once when shown)
// through the counter-party picker on the kind's list and heading, its balance from
// usp_Guy_ReView. Lines through the service pickers (drafts/USearchKalaS.h): F2, a letter
// in the search box (by KindOfSearchKala), Enter on an exact code; the line written by
// N_TmpBillS_Record with CalcKalaSTaxDuty's tax and duty while the document's tax switch is
// on. F4 (or a double click) changes the current line, F3 deletes it after the question.
//
// Ctrl+S issues, Ctrl+P issues and prints, Shift+S issues into a voucher the user names:
// the checks, a sale's party credit, the payment-at-issue dialog (TFGetVajh through
// core/UGetVajh.h), then the header and Sodore_F_S on the document issue; after a success
// the receipt or payment taken in the dialog is issued into the same voucher
// (invoices/UInvoiceMoney.h) and noted on the invoice (Set_FS_NuMoney). Esc closes: with
// lines the question (No keeps the window and stops a lock in progress), during the
// automatic lock at once, the temporary document kept. The window is a document window
// (documents/UDocumentWindow.h): its kind, keys, Enter steps, party and temporary service
// invoice are declared to the base.

#include "core/DocumentKinds.h"
#include "core/UDocumentIssue.h"
#include "documents/UDocumentWindow.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TDescriptionBox;
class TServiceLineEntry;
struct TServiceKind;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
class SolarDateEdit;
}

struct TFactorSOpen {
    Type_FS Selected_FS_Kind = Type_FS::S_FS_KH;
};

// What the counter-party is: a party, an account, none chosen, a personnel member.
using TServiceParty = TPartyKind;

inline const QString kMsgFactorSLineFailed = QStringLiteral("Error In Insert Record To Temp Factor_khadamat");
inline const QString kMsgFactorSItemGone = QStringLiteral("گزينه مورد اصلاح حذف شده است");
inline const QString kMsgFactorSLineChanged = QStringLiteral("اطلاعات مورد نظر شما اصلاح  گرديد");
inline const QString kMsgFactorSAskDelete = QStringLiteral("آيا مطمئن به حذف اين مورد از فاکتور هستيد؟");
inline const QString kMsgFactorSAskClose =
    QStringLiteral("فاکتور شما ذخيره نشده. آيا ميخواهيد بدون صدور فاکتور از آن خارج شويد؟");
inline const QString kMsgFactorSNoParty = QStringLiteral("لطفا\" طرف حساب فاکتور را انتخاب نماييد");
inline const QString kMsgFactorSNoNumber = QStringLiteral("لطفا\" شماره فاکتور را وارد نماييد");
inline const QString kMsgFactorSBeforeYear = QStringLiteral("تاريخ فاکتور نميتوان قبل از تاريخ شروع سال مالي باشد");
inline const QString kMsgFactorSAfterYear = QStringLiteral("تاريخ فاکتور نميتوان بزرگتر از تاريخ پايان سال مالي باشد");
inline const QString kMsgFactorSNotPositive = QStringLiteral(
    "همينطوريش هم دو ميليارد و خرده اي شماره فاکتور مثبت براي انتخاب وجود دارد\rميشه بي خيال شماره فاکتور کوچکتر از صفر بشين");
inline const QString kMsgFactorSIssued = QStringLiteral("فاکتور مورد نظر صادر شد\rشماره فاکتور = ");
inline const QString kMsgFactorSDuplicate =
    QStringLiteral("شماره فاکتور تکراري است. لطفا\" شماره ديگري انتخاب نماييد\rشماره پيشنهادي سيستم  :  ");
inline const QString kMsgFactorSNoHeader = QStringLiteral("شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد");
inline const QString kMsgFactorSNoLines = QStringLiteral("هيچ موردي براي صدور وجود ندارد");
inline const QString kMsgFactorSAccounts = QStringLiteral(
    "کدهاي حسابداري جهت صدور فاکتور خدمات به درستي براي سيستم تعريف نشده است\rلطفاً ابتدا کدهاي مورد نياز را در قسمت "
    "تنظيمات برنامه به سيستم معرفي نماييد.");
inline const QString kMsgFactorSZeroLine = QStringLiteral(
    "کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن صفر است!\rبراي صدور فاکتور تمامي کالاها بايد داراي مقدار و مبلغ "
    "بزرگتر از صفر باشند");
inline const QString kMsgFactorSIssueError = QStringLiteral("خطا در هنگام صدور فاکتور");
inline const QString kMsgFactorSAskDropMoney = QStringLiteral(
    "شما از صدور فاکتور منصرف شده ايد ، اين در حاليست که براي فاکتور رسيد وجه ثبت نموده ايد\rآيا ميخواهيد رسيد وجهي که "
    "بابت اين فاکتور ثبت نموده ايد حذف شود؟");

class TFFactor_S : public TDocumentWindow {
    Q_OBJECT
public:
    TFFactor_S(QWidget* owner, const TFactorSOpen& open);
    ~TFFactor_S() override;

    const TServiceKind& Kind() const { return *kind_; }

    // The state of the document: the temporary service invoice, and its party (the window's Party).
    int TmpFaktor_S_ID = 0;
    TServiceParty& CodeTarafHesabType = Party.kind;
    QString &GuyCodeTarafHesab = Party.code, &AccCodeTarafHesab = Party.account, &NameTarafHesab = Party.name;
    QString PCode_Tarafe_Hesab, GAddr;
    QString& DescGuy = Party.reminder;
    bool CalcTaxEnable = false;
    // What the payment-at-issue dialog hands back between attempts.
    int TmpFactorVajhID = 0;
    QString NoteVajh, VisitorCode;
    Currency TakhfifPercent, PorsantPercent;
    // What it gives after OK.
    QString FS_RefNu, FS_RefNote, FS_RefShdate, FS_MarketMan_Pcode, FS_MarketManDesc;
    Currency FS_MarketManPrice;

    db::Query &MsTmpD_FS = MsLines, &MsTmpH_FS = MsHeader;
    db::Query MsExpenseCenter;

    // Widgets, by their names.
    ui::SolarDateEdit* EdTarikh;      // "تاريخ فاکـــــتور :"
    QLineEdit* Edit1;                 // "شماره فاکـــتور :"
    QPlainTextEdit* cxMemo1;          // "توضيحات فاکتور :" (FS_Desc)
    QLineEdit* cxTextEdit2;           // "شرح  (F6):" (FS_Note)
    QToolButton* SpeedButton1;        // the note's list
    QLabel* Label13;                  // the party panel's title
    QPushButton* dxButton6;           // the party
    QLabel *Label12, *Label21, *Label19, *Label27, *Label23, *L_SH_MANDE, *Tashkhis;
    QLineEdit* cxTextEdit1;           // "جستجوي کالا :"
    ui::LookupBox* cxLookupExC;       // the cost centre
    QWidget* cxHeader1;               // the line commands, sections 0 edit, 1 delete, 2 add
    QPushButton *B_Edit, *B_Delete, *B_Search;
    grid::GridView* Tv_S;
    QLabel *L_SumPrice, *L_Takhfif, *L_Tax, *L_TotPrice, *L_Items, *L_TmpId;
    QToolButton* dxButton4;           // "صدور  Ctrl+S", its item Shift+S
    QPushButton *dxButton3, *SpRefrence, *dxButton1;
    QMenu *PM_Issue, *PM_More;
    QAction *SodorSanad, *N1;
    TServiceLineEntry* Lines;         // the search box, the pickers and the line writes

    // The commands.
    void NewDocument();
    void ChooseParty();                  // Ctrl+F3
    void AddLine(const QString& typed = {});   // F2, a letter in the search box
    void SearchEnter();                  // Enter in the search box
    void EditLine();                     // F4, a double click
    void DeleteLine();                   // F3
    void ReadTotals() override;
    void RefreshLines(qint64 rowId = 0);
    bool HasLines() const { return HasLine(); }
    // The issue: into a new voucher (print or not), or into the voucher the user names.
    bool Issue(bool print, TVoucherChoice choice);
    // The payment-at-issue step; false when the issue stops.
    bool GetFactorSVajh();
    // The receipt or payment taken at issue, after invoice `number` into voucher `voucher`.
    bool SodorVajh(const QString& number, int voucher);
    void ShowStatement();
    bool PrintFactorS(int number);

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void clearParty();
    void focusSearch();
    bool dropKeptMoney();
    const TServiceKind* kind_;
    TDescriptionBox* note_ = nullptr;
};

void RegisterFactorSScreens();
