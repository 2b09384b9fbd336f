#pragma once
// The party operations every screen that stores parties uses (the party list, the party
// editor, the counter-party picker): the code proposal, create, change, delete, the
// balance, the visibility grant. Each shows its own messages and returns the procedure's
// status (0 after a database error, which is logged and shown); the party look-up
// TFDM1.TGuys is read again after every change, so that other screens see it.
//
//   PartyEntry e = PartyEntry::FromEditor(...);      // or filled field by field
//   if (CreateParty(e, objectName()) == 1) ...
//
// The card and site passwords (G_RFIDPass, LoyaltySitePass) are secrets kept to be sent
// to the member card and the club's site: PartyEntry holds them as typed, and they are
// stored enciphered with the installation's key (core/USecrets), here and nowhere else.

#include "core/GeneralUnit.h"
#include "core/UOperation.h"
#include "platform/db/Currency.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

// What the party editor collects and the create and update calls send.
struct PartyEntry {
    QString Guy_Code, G_Name;
    int G_Kind = 0;                   // 0 buyer, 1 seller, 2 colleague
    QString BuyerKind = QStringLiteral("M");
    Currency G_Credit, BYPrice;
    bool BYKind = false;              // the opening balance is owed to the party
    bool G_Active = true;             // update only
    QString Addr, Tel, mobile, Fax, Postal_Code, National_Code, Tax_Code, Office_name, Office_Adr, Office_Tel1,
        Office_Tel2, Mail, Web, Note, Print_Title;
    int G_Group = 0, G_Region = 0;    // 0: none
    QString PersonelCode;
    QString GurantName, GurantTel, GurantMobile, GurantAddr, GurantDesc;
    // The club fields, taken as typed (blanks only count as empty).
    QString G_RFIDCode, G_RFIDPass, LoyaltySitePass, G_SMSNumber, RecommenderID;
    int Tax_GKind = 0, Tax_Skind = 0, Tax_OstanCode = 0, Tax_CityCode = 0;   // 0: none
    QString Tax_PreTelCode;           // always sent as typed
    // The template whose accounts a new party shares: "PERSONNEL" or "SAHAM" and the
    // person's code; creation only.
    QString TemplateKind, TemplateCode;
    QList<int> AdvertisingGroups;     // the ticked advertising groups, in the list's order

    // The editor's trimming: every text trimmed but the club fields and Tax_PreTelCode.
    void Trim();
};

// Messages of the party operations.
inline const QString kMsgPartyCreated = QStringLiteral("شخص يا شرکت مورد نظر به درستي ايجاد شد");
inline const QString kMsgPartyOpeningFinal =
    QStringLiteral("براي شخص مورد نظر مانده حساب بايد ثبت گردد\rاما سند افتتاحيه قطعي شده است");
inline const QString kMsgPartyNoCapital = QStringLiteral(
    "براي ثبت مانده حساب شخص،ابتدا بايد کد حساب سرمايه افتتاحيه شرکت را به سيستم معرفي نمائيد");
inline const QString kMsgPartyCodeExists = QStringLiteral("کد شخص يا شرکت تکراري ميباشد");
inline const QString kMsgPartyNameExists = QStringLiteral("نام شخص يا شرکت تکراري ميباشد");
inline const QString kMsgPartyClubExists = QStringLiteral("کد عضويت در باشگاه مشتريان تکراري مي باشد");
inline const QString kMsgPartyHeadingUsed = QStringLiteral("با کد والدي که براي ايجاد اشخاص استفاده مي شود کارشده است");
inline const QString kMsgPartyAccountFailed = QStringLiteral("در ساخت کد حسابداري براي شرکت ايرادي رخ داده است");
inline const QString kMsgPartyMobileExists = QStringLiteral("شماره موبایل وارد شده قبلا برای شخص دیگری تعیین شده است.");
inline const QString kMsgPartyKeyCode = QStringLiteral("کد شخص نمي توان تکراري باشد");
inline const QString kMsgPartyKeyAccount = QStringLiteral("از کدهاي حسابداري اين شخص يکبار استفاده شده است");
inline const QString kMsgPartyKeyName = QStringLiteral("نام شخص نمي توان تکراري باشد");
inline const QString kMsgPartyChanged = QStringLiteral("تغييرات مورد نظر به درستي اعمال شد");
inline const QString kMsgPartyUnhandled = QStringLiteral("بروز خطای مدیریت نشده در اصلاح مشخصات مشتری\r\n");
inline const QString kMsgPartyDeleted = QStringLiteral("به درستي حذف شد");
inline const QString kMsgPartyDeleteError =
    QStringLiteral("اين شخص يا شرکت در اسناد حسابداري کارکرد دارد. شما قادر به حذف آن نميباشيد");
inline const QString& kMsgPartyDbError = kMsgDbError;
// The party editor asked for while it is not registered.
inline const QString kMsgPartyEditorMissing = QStringLiteral("پنجره تعريف اشخاص هنوز در دسترس نيست");
// The caption of a party group's edit dialog (the price groups', the advertising groups').
inline const QString kPartyGroupEditCaption = QStringLiteral("اصلاح گروه اشخاص و شركت ها ");
// A party with a balance, or whose balance could not be read, stays active.
inline const QString kMsgPartyDormantBalance =
    QStringLiteral("حساب اين شخص داراي مانده است و نمي توان آن را راکد نمود");
inline const QString kMsgPartyVisibilityAsk = QStringLiteral(
    "آیا می خواهید به غیر از شما، دسترسی یه این شخص برای سایر کاربران نیزایجاد شود؟");

// The declared calls, for screens that run them through TListForm::Run themselves.
extern const TOperation kNewGuy, kEditGuys, kDelGuy;

// Last_Guy_Code;1: the code proposed for a new party (empty after a database error, which
// was shown).
QString SuggestPartyCode(const QString& who = QStringLiteral("Parties"));

// New_Guy;1 with the entry; on 1 the activity "ایجاد شخص", the opener's own questions
// (beforeGrant: the phone book, the producer), the visibility grant by VGuysDef
// (GrantPartyVisibility), and the look-up read again.
int CreateParty(const PartyEntry& e, const QString& who = QStringLiteral("Parties"),
                const std::function<void()>& beforeGrant = {});
// What follows every new party, whichever path made it (the editor, the list, a proposed
// party's conversion): the activity "ایجاد شخص", the opener's own questions, the
// visibility grant by VGuysDef and the look-up read again.
void AfterPartyCreated(const QString& code, const QString& who = QStringLiteral("Parties"),
                       const std::function<void()>& beforeGrant = {});
// Edit_Guys;1; the activity "اصلاح شخص" is written before the call. An active party is
// made dormant only with both totals equal (ReadPartyBalance); an unreadable balance
// refuses that too (status 0, nothing sent).
int UpdateParty(const QString& code, const PartyEntry& e, const QString& who = QStringLiteral("Parties"));
// Del_Guy;1; on 1 the activity "حذف شخص".
int DeleteParty(const QString& code, const QString& who = QStringLiteral("Parties"));

struct TPartyBalance {
    Currency Bedeh, Bestan;
};
// usp_Guy_ReView;1: the totals, or nothing when they could not be read (a database error,
// shown, or a status other than 0): the caller must not take that for a zero balance.
std::optional<TPartyBalance> ReadPartyBalance(const QString& code, const QString& who = QStringLiteral("Parties"));
// Whether an active party may be made dormant now: its totals read and equal. Shows why
// not.
bool PartyMayGoDormant(const QString& code, const QString& who = QStringLiteral("Parties"));

// Adds the code to one user's party visibility list (all users' when userCode is empty).
void GrantPartyVisibility(const QString& code, const QString& userCode);

// The card and site passwords of a stored party, opened (ESecretUnavailable when this
// user may not open them).
struct TPartySecrets {
    QString G_RFIDPass, LoyaltySitePass;
};
TPartySecrets ReadPartySecrets(const QString& code);

// Reads the party look-up (TFDM1.TGuys) again.
void RefreshPartyLookup();

// ---- The party editor's openers' contract
// The editor TFGuys_NE is made through the form registry under its class name (so that the
// list window and the picker need not know its class); what they ask of it beyond a
// QDialog goes through this peer, which the editor's unit fills when it registers (tests
// put a stand-in here). Each function is empty until then.
enum class TPartyEditorMode { Create, Edit, Continuous };
// How an opener fills the editor for a change of the party `code`.
struct TPartyEditFill {
    bool reloadLookup = true;           // read the party look-up again first
    bool hideOpening = false;           // the opening-balance box hidden
    // The active choice read-only whenever the balance is not zero (otherwise only while
    // the party is active).
    bool activeLockedByAnyBalance = false;
    // The nature list disabled: the party's accounts carry voucher lines
    // (PartyAccountsHaveLines), so its nature may not change. Every opener sets it.
    bool natureLocked = false;
};
struct TPartyEditorPeer {
    // The mode and its caption ("ايجاد اشخاص", "اصلاح اشخاص"); Continuous sets
    // CreateGuysContinuous.
    std::function<void(QDialog&, TPartyEditorMode)> prepare;
    // Fills the editor from the stored party as the fill asks.
    std::function<void(QDialog&, const QString& code, const TPartyEditFill&)> fillForEdit;
    // The entry confirmed (read after OK), the advertising-group ticks included.
    std::function<PartyEntry(const QDialog&)> entry;
};
TPartyEditorPeer& PartyEditorPeer();
inline const QString kPartyEditorClass = QStringLiteral("TFGuys_NE");
// The editor made for the opener with the width of the party screens (the screen width,
// less 100 past 800) and prepared for the mode; null while none is registered.
std::unique_ptr<QDialog> MakePartyEditor(QWidget* owner, TPartyEditorMode mode);

// Whether any voucher line is on one of the party's accounts (its nature may not change).
bool PartyAccountsHaveLines(const QString& code);
// Fills the editor for a change of the party through the peer, the nature lock read here
// (false when the lines could not be read: the server refuses the change of nature).
void FillPartyEditor(QDialog& editor, const QString& code, TPartyEditFill fill);
// Whether the party has a home telephone, fax or mobile (the phone-book question).
bool PartyHasPhone(const PartyEntry& e);

// The phone book (New_Tele;1): a contact's arguments, each text trimmed and null when
// empty. The copy of a new party's entry: code, name, home telephone, fax, company
// telephone 1 and address, address, mail, site, company, note, mobile, print title.
TRecord PhoneBookEntryOf(const PartyEntry& e);
// The texts a caller shows: after 1 (none when empty), after -1 (the name and telephone
// there already), after a database error. -2 (the mobile there already) shows the phone
// book's own text.
struct TPhoneBookTexts {
    QString done, refused, error;
};
// Adds the contact; true on 1. Refusals and database errors are shown (and the errors
// logged under `who`).
bool AddToPhoneBook(const TRecord& contact, const QString& who, const TPhoneBookTexts& texts);
inline const QString kMsgPhoneBookFailed = QStringLiteral("خطا در ثبت اطلاعات در دفترچه تلفن");
inline const QString kMsgPhoneBookMobileExists = QStringLiteral("موبایل وارد شده تکراری می باشد");
