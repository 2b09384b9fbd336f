#pragma once
// The automatic accounting operations: an expense paid, an income received, or money moved
// between cash boxes, bank accounts and any two accounts, posted straight into a voucher by
// Sabte_DirectInSanad;1 (db/company/layer/080_treasury_direct.sql) as one DirectInSanad
// row with its two articles (and a bank charge's two). The kinds are the viewer's table
// (ledger/UView_DirectInsanad.h, DirectKinds()): their buttons, titles, rights, help
// contexts, report groups and activity texts.
//
// TDirectEntry holds what the form (TFDirectSabteInSanad) and the posted-operation editor
// (TFDirectSabteInSanad_NE) share: the page control "Notebook1" with its pages Tb_HD
// (expense and income) and Tb_S2B, Tb_B2S, Tb_B2B, Tb_S2S, Tb_H2H (the transfers), their
// look-ups (treasury/UTreasuryAccounts.h; the headings by the user's lists), the set-up of
// a kind, the validation of the page, the balance check, the posting on the document issue
// (core/UDocumentIssue.h), the print by the posting's DS_ID and the quick creation of
// cash boxes, bank accounts and headings (treasury/UTreasury.h). Validation and saving read
// the codes from the code labels beside the look-ups.

#include "core/UBaseForm.h"
#include "ledger/UView_DirectInsanad.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"

#include <QDate>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;
struct TDocumentIssue;
namespace ui {
class CurrencyEdit;
class LookupBox;
class SolarDateEdit;
}

// The texts of the posting's results.
inline const QString kMsgDirectBadDebit = QStringLiteral("کد بدهکار مورد نظر در جدول کدهاي حسابداري وجود ندارد");
inline const QString kMsgDirectBadCredit = QStringLiteral("کد بستانکار مورد نظر در جدول کدهاي حسابداري وجود ندارد");
inline const QString kMsgDirectFailed = QStringLiteral("بروز خطا در ثبت مستقيم در سند");
inline const QString kMsgDirectOverdraw = QStringLiteral("با انجام اين ثبت موجودي حساب شما منفي مي گردد. امکان ثبت وجود ندارد.");
inline const QString kMsgDirectNoBalance = QStringLiteral("مانده حساب انتخاب شده بستانکار شده است. امکان اين ثبت وجود ندارد.");
inline const QString kMsgDirectAskVoucher =
    QStringLiteral("تاريخ وجه با تاريخ روز يکسان نمي باشد\r. آيا مايل به انتخاب سند با تاريخ فاکتور هستيد؟");

// The automatic descriptions. A name loses the first occurrence of the kind's word
// (ي and ك compared as ی and ک): "صندوق" from a cash box's, "بانک" from a bank's; on the
// account-to-account page "حساب" and the one blank after it, never a letter.
QString DirectNameWithoutWord(const QString& name, const QString& word, bool blankAfter = false);
// An expense's or income's: " هزينه " unless the heading's name holds the word, the name,
// " پرداخت شده از " (income " دريافت شده از "), the counter-account, the date, then the
// reference in braces when there is one.
QString DirectHeadingDescription(bool income, const QString& heading, const QString& counter, const QString& date,
                                 const QString& reference);
// A transfer's, from the names as chosen (source first).
QString DirectTransferDescription(KindOfFormDirectSabtInSanad kind, const QString& source, const QString& destination,
                                  const QString& date, const QString& reference);

// One side of a transfer page: a look-up (a field with the counter-party picker on
// Tb_H2H), its code label and the quick creation beside it.
struct TDirectSide {
    ui::LookupBox* lookup = nullptr;
    QLineEdit* field = nullptr;
    QLabel* code = nullptr;
    QToolButton* create = nullptr;
    db::Query* list = nullptr;
    bool bank = false;
};

// A transfer page: the credited side (the money leaves), the debited side, the entries.
struct TDirectTransferPage {
    KindOfFormDirectSabtInSanad kind{};
    QWidget* page = nullptr;
    TDirectSide from, to;
    ui::SolarDateEdit* date = nullptr;
    ui::CurrencyEdit* price = nullptr;
    QLineEdit* fish = nullptr;
    QLineEdit* desc = nullptr;
    ui::CurrencyEdit* cost = nullptr;   // the bank charge (Tb_B2S, Tb_B2B)
    QToolButton* save = nullptr;
    QPushButton* cancel = nullptr;
};

class TDirectEntry : public TQxForm {
    Q_OBJECT
public:
    // The save paths.
    enum class TSavePath { Plain, ChosenVoucher, WithPrint };

    TDirectEntry(QWidget* owner, bool editor);

    QLabel* L_Title;
    QStackedWidget* Notebook1;
    QWidget* Tb_Main;
    QWidget* Tb_HD;

    // Tb_HD.
    QLabel* LbMoein;                  // "انتخاب هزينه :", "انتخاب درآمد :", "انتخاب معين :"
    ui::LookupBox* LU_MoeinCode;      // the heading
    QLabel* LbMoeinCode;
    QToolButton* SB_NewHeading;       // "ايجاد حساب  F2"
    QWidget* PDetail;                 // the detail row
    ui::LookupBox* LU_TafsilCode;
    QLabel* LbTafsilCode;
    QListWidget* RzListBox1;          // 0 cash box (F2), 1 bank (F3)
    ui::LookupBox* L_AccSelected;     // the counter-account
    QToolButton* SB_NewAcc;           // "ايجاد حساب جديد F5"
    QPushButton* BtnOtherAcc;         // "انتخاب از ساير حساب ها  Ctrl+F3"
    QLabel* LbNameTarafHesab;
    QLabel* LbCodeTarafHesab;
    ui::CurrencyEdit* cxCurrencyEdit1;
    ui::SolarDateEdit* Date;
    QLabel* LbFish;
    QLineEdit* Fish;
    QWidget* PBCost;
    ui::CurrencyEdit* Cx_BCost;
    QLineEdit* EdNote;
    QToolButton* SB_NoteList;
    QToolButton* SB_SaveHD;
    QPushButton* SB_CancelHD;
    db::Query MsHeading, MsDetail, MsAccCode;

    // The transfer pages, in DirectKinds()'s order of theirs.
    QList<TDirectTransferPage> Transfers;
    db::Query MsSandogh, MsBank, MsSandogh2, MsBank2;

    KindOfFormDirectSabtInSanad Kind() const { return kind_; }
    // Whether a kind has been set up (Tb_Main is not shown).
    bool HasKind() const { return hasKind_; }
    const TDirectKind& KindInfo() const;
    QString AccBedehkar, AccBestankar;

    // Sets a kind up: its right (false, with the refusal, without it), its title, its
    // parent accounts, its page and look-ups; `reset` clears the page for a new entry.
    bool SetUpKind(KindOfFormDirectSabtInSanad kind, bool reset);
    // The active page's checks in their order; sets AccBedehkar and AccBestankar.
    bool ValidatePage();
    // The balance check on the credited account: `addBack` is the amount the posting being
    // replaced took from that account.
    bool BalanceAllows(const QString& account, const Currency& amount, const Currency& addBack = {});
    int BalanceReads = 0;   // how many times a balance was read from the server (the tests count them)
    // Clears the active page for a new entry.
    void ResetPage();
    // The page's values.
    Currency Amount() const;
    std::optional<Currency> BankCharge() const;   // above 0 on a page with a charge, else none
    QString Reference() const;
    QDate DateValue() const;
    QString Note() const;
    // Builds the active transfer page's description (on entering its field).
    void BuildTransferDescription(const TDirectTransferPage& p);
    // Builds the expense or income description (on entering the field).
    void BuildHeadingDescription();
    // The counter-account kind list's choice: loads the counter-account look-up.
    void ListCounterAccounts();
    // The other-accounts picker.
    void PickOtherAccount();
    // Tb_H2H's picker for its source (credited) or destination side.
    void PickHesab(bool source);
    // Quick creation.
    void NewHeading();
    void NewCounterAccount();
    void NewTransferAccount(const TDirectSide& side, const TDirectTransferPage& p);
    // The heading's choice (leaving its look-up), the detail's.
    void HeadingChosen();
    // Leaving the heading look-up with a heading: into the detail look-up when its
    // row is shown, else into the kind list while no counter-account is chosen.
    void HeadingLeft();
    void DetailChosen();
    // The source of a bank-to-bank or cash-box-to-cash-box page changed: the destination
    // list is built again without it.
    void SourceChanged(const TDirectTransferPage& p);

    const TDirectTransferPage* ActiveTransfer() const;

protected:
    // The page's checks, then the balance check where the kind has one; each refusal is
    // shown with the focus on its box.
    bool PassChecks();
    // The posting as the issue runs it: what both forms share; the form and the editor
    // add the voucher choice and the path's ending.
    TDocumentIssue Posting(TSavePath path, int activityKind, const QString& numberLine);
    TRecord PostingRecord(int voucher, int number) const;
    bool eventFilter(QObject* o, QEvent* e) override;
    virtual void Save(TSavePath path) = 0;
    // The editor adds the posted amount back when the credited account is the posting's.
    virtual Currency AddBack(const QString&) const { return {}; }
    void PrintPosting(int dsId);
    void showKindPage();
    void setSide(const TDirectSide& s, const QString& code, const QString& name);
    QString sideName(const TDirectSide& s) const;
    QString sideCode(const TDirectSide& s) const;
    bool openSide(const TDirectSide& s, const QString& without = {});
    void chooseCounter();
    void showBankCharge(bool on);
    void descriptionChanged();
    void descriptionInsert();
    void descriptionList();
    void key(const QKeySequence& k, std::function<void()> f);

    bool editor_;
    KindOfFormDirectSabtInSanad kind_ = KindOfFormDirectSabtInSanad::Fs_Hazineh;
    bool hasKind_ = false;
    QString P_CodeHesab, Sarfasl_Sandogh, Sarfasl_Bank, Selected_Sarfasl;
    int ListValue = 0;
    bool edFromCode = false;

private:
    QWidget* buildHeadingPage();
    void buildTransferPage(KindOfFormDirectSabtInSanad kind);
    QWidget* saveButtons(QWidget* page, const QString& caption, QToolButton*& save, QPushButton*& cancel);
    void openHeadings();
    bool refuse(const QString& text, QWidget* box);
};

// TFDirectSabteInSanad ("عمليات حسابداري خودکار"): the toolbar of the seven kinds (Ctrl+1 to
// Ctrl+7), Tb_Main until one is set up, the three save paths (Ctrl+S, Ctrl+Shift+S,
// Ctrl+P). A plain save asks the date question when the date is not today; after a posting
// the page is cleared for the next entry as each page's reset says, after a refusal what
// was typed stays.
class TFDirectSabteInSanad : public TDirectEntry {
    Q_OBJECT
public:
    explicit TFDirectSabteInSanad(QWidget* owner = nullptr);
    QList<QPushButton*> B_Kinds;   // in DirectKinds()'s order

    void Save(TSavePath path) override;
    bool HasUnsavedWork() const override;
    bool AskToClose() override;
};

void RegisterDirectSabteInSanadScreens();
