/*
 * Creates, changes and deletes parties through stored procedures and does the work around them:
 * sealing passwords, logging activity, granting visibility and reloading the look-up. An entry
 * becomes a TRecord of named values, a TOperation declares which of them a procedure takes and
 * what its statuses mean, and RunOperation joins the two. Create and update share one record
 * builder and one argument list, adding only their own names. The rest prepares the party editor
 * through a peer of callbacks and copies contacts to the phone book.
 */
#include "parties/UParties.h"
#include "core/URecord.h"

#include "core/ErrorLog.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USecrets.h"
#include "core/USession.h"
#include "core/UVisibilityGrant.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"

#include <QStringList>

namespace {

// The rights with which the passwords are stored (a new party, a changed one).
const QString kRightPartyNew = QStringLiteral("201001");
// ReadPartySecrets opens the stored passwords under this right too.
const QString kRightPartyEdit = QStringLiteral("201002");

// A club field counts as empty when it holds only blanks; otherwise it goes as typed.
QString asTyped(const QString& s) { return s.trimmed().isEmpty() ? QString() : s; }

// Only a truly empty text becomes NULL; blanks pass through here. The entry's Trim or asTyped has
// to remove them first.
QVariant textOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
QVariant idOrNull(int n) { return n == 0 ? QVariant() : QVariant(n); }

// The ids {3, 7} give "3,7". No ids give an empty text, which textOrNull then sends as NULL.
QString groupList(const QList<int>& ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(u',');
}

// The arguments both calls share, from the entry; the secrets already sealed.
TRecord commonRecord(const PartyEntry& e, const QString& rfidPass, const QString& sitePass)
{
    // The names set here must match those in kSharedArgs, since the operation finds its values by
    // name. G_Credit is left to the callers because they treat zero differently: create sends it,
    // update turns it into NULL.
    TRecord r;
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, QString>>{
             {"Addr", e.Addr}, {"Tel", e.Tel}, {"mobile", e.mobile}, {"Fax", e.Fax}, {"Postal_Code", e.Postal_Code},
             {"National_Code", e.National_Code}, {"Tax_Code", e.Tax_Code}, {"Office_Name", e.Office_name},
             {"Office_Adr", e.Office_Adr}, {"Office_Tel1", e.Office_Tel1}, {"Office_Tel2", e.Office_Tel2},
             {"Mail", e.Mail}, {"Web", e.Web}, {"Note", e.Note}, {"Print_Title", e.Print_Title},
             {"PersonelCode", e.PersonelCode}, {"GurantName", e.GurantName}, {"GurantTel", e.GurantTel},
             {"GurantMobile", e.GurantMobile}, {"GurantAddr", e.GurantAddr}, {"GurantDesc", e.GurantDesc}})
        r.Set(QString::fromLatin1(name), textOrNull(value));
    r.Set(QStringLiteral("G_RFIDCode"), textOrNull(asTyped(e.G_RFIDCode)));
    r.Set(QStringLiteral("G_RFIDPass"), textOrNull(rfidPass));
    r.Set(QStringLiteral("SitePass"), textOrNull(sitePass));
    r.Set(QStringLiteral("G_SMSNumber"), textOrNull(asTyped(e.G_SMSNumber)));
    r.Set(QStringLiteral("RecommenderID"), textOrNull(asTyped(e.RecommenderID)));
    r.Set(QStringLiteral("G_Kind"), e.G_Kind);
    // "S" counts only for a buyer (G_Kind 0). A seller with G_Kind 1 whose BuyerKind is still "S"
    // is sent as "M".
    r.Set(QStringLiteral("BuyerKind"), e.G_Kind == 0 && e.BuyerKind == u"S" ? QStringLiteral("S") : QStringLiteral("M"));
    r.Set(QStringLiteral("G_Group"), idOrNull(e.G_Group));
    r.Set(QStringLiteral("G_Region"), idOrNull(e.G_Region));
    r.Set(QStringLiteral("Tax_GKind"), idOrNull(e.Tax_GKind));
    r.Set(QStringLiteral("Tax_Skind"), idOrNull(e.Tax_Skind));
    r.Set(QStringLiteral("Tax_OstanCode"), idOrNull(e.Tax_OstanCode));
    r.Set(QStringLiteral("Tax_CityCode"), idOrNull(e.Tax_CityCode));
    // This argument goes as an empty string, not NULL, when nothing was entered, unlike the other
    // texts.
    r.Set(QStringLiteral("Tax_PreTelCode"), e.Tax_PreTelCode.isNull() ? QStringLiteral("") : e.Tax_PreTelCode);
    r.Set(QStringLiteral("GG_MemList"), textOrNull(groupList(e.AdvertisingGroups)));
    r.Set(QStringLiteral("Guy_Code"), e.Guy_Code);
    return r;
}

// The arguments both calls share, from the entry, with the card and site passwords in the
// stored form the server makes for the right of the action (here and nowhere else); nothing
// when the server refused (its text shown) or failed (shown and logged under `who`).
std::optional<TRecord> sealedRecord(const PartyEntry& e, const QString& right, const QString& code, const QString& who)
{
    // Stays empty unless the work below runs to its end, so a caller can stop before anything is
    // sent to the party procedures.
    std::optional<TRecord> r;
    TrySecretWork(who, kMsgPartyDbError, [&] {
        // Ties each password to its table column and to the party code given; the code is empty
        // for a new party. A password of blanks only is passed as empty.
        const auto seal = [&](const char* column, const QString& typed) {
            return SealPeerSecret(FDM1->MSConnection1, right, QStringLiteral("dbo.Guys"), QString::fromLatin1(column),
                                  code, asTyped(typed));
        };
        // Both passwords are sealed before r is assigned, so a failure in the second never leaves
        // a record with just one of them.
        r = commonRecord(e, seal("G_RFIDPass", e.G_RFIDPass), seal("LoyaltySitePass", e.LoyaltySitePass));
    });
    return r;
}

// Must stay above kNewGuy and kEditGuys: objects in one source file are initialised in order, and
// both copy this list at start-up. The site password is absent because the two procedures name
// that parameter differently, so each operation maps it from SitePass itself.
const QList<TArg> kSharedArgs = {"Addr", "Tel", "mobile", "Fax", "Postal_Code", "National_Code", "Tax_Code",
                                 "Office_Name", "Office_Adr", "Office_Tel1", "Office_Tel2", "Mail", "Web", "Note",
                                 "Print_Title", "PersonelCode", "GurantName", "GurantTel", "GurantMobile",
                                 "GurantAddr", "GurantDesc", "G_RFIDCode", "G_RFIDPass", "G_SMSNumber",
                                 "RecommenderID", "G_Kind", "BuyerKind", "G_Group", "G_Region", "Tax_GKind",
                                 "Tax_Skind", "Tax_OstanCode", "Tax_CityCode", "Tax_PreTelCode", "G_Credit",
                                 "GG_MemList"};

QList<TArg> withShared(QList<TArg> own)
{
    own += kSharedArgs;
    return own;
}

// Without a user code there is nobody to write the activity for, so recordActivity skips it
// instead of logging user 0.
bool loggedIn() { return !Session().UserCode.trimmed().isEmpty(); }

void recordActivity(int kind, const char* text, const QString& code)
{
    if (loggedIn())
        SabteUserActivity(Session().UserCode.trimmed().toInt(), kind, QString::fromUtf8(text), code);
}

} // namespace

void PartyEntry::Trim()
{
    // Works on pointers so that the members themselves change. A new text member has to be added
    // to this list to be trimmed.
    for (QString* s : {&Guy_Code, &G_Name, &BuyerKind, &Addr, &Tel, &mobile, &Fax, &Postal_Code, &National_Code,
                       &Tax_Code, &Office_name, &Office_Adr, &Office_Tel1, &Office_Tel2, &Mail, &Web, &Note,
                       &Print_Title, &PersonelCode, &GurantName, &GurantTel, &GurantMobile, &GurantAddr, &GurantDesc,
                       &TemplateKind, &TemplateCode})
        *s = s->trimmed();
}

// At most one of D_P_Code and D_SH_Code carries a value, as CreateParty fills them from the
// template's kind. The texts in outcomes answer the procedure's status, those in keys a violated
// constraint.
const TOperation kNewGuy{
    .procedure = QStringLiteral("New_Guy;1"),
    .args = withShared({"G_Code", "G_Name", "D_P_Code", "D_SH_Code", "BYPrice", "BYKind",
                        TArg("LuyalitySitePass", "SitePass")}),
    .outcomes = {{1, kMsgPartyCreated},          {-1, kMsgPartyOpeningFinal}, {-2, kMsgPartyNoCapital},
                 {-3, kMsgPartyCodeExists},      {-4, kMsgPartyNameExists},   {-5, kMsgPartyClubExists},
                 {-8, kMsgPartyHeadingUsed},     {-10, kMsgPartyAccountFailed}, {-15, kMsgPartyMobileExists}},
    .error = kMsgInsertFailed,
    // Whole constraint names: IX_Guys_Acc is never taken for IX_Guys.
    .keys = {{"PK_Guy", kMsgPartyKeyCode}, {"IX_Guys_Acc", kMsgPartyKeyAccount}, {"IX_Guys", kMsgPartyKeyName}},
};

// Zero and above count as success and no text is listed for them; UpdateParty shows the
// confirmation itself. It also reports a negative status missing from this table, such as -9, with
// its number.
const TOperation kEditGuys{
    .procedure = QStringLiteral("Edit_Guys;1"),
    .args = withShared({"O_G_Code", "N_G_Name", "N_BYPrice", "N_BYKind", "G_Active",
                        TArg("LoyaltySitePass", "SitePass")}),
    .success = TSuccess::NonNegative,
    .outcomes = {{-1, "اطلاعات کاربر مورد نظر در شبکه حذف شده است"},
                 {-2, "سند افتتاحيه شما قطعي شده است و امکان اصلاح آن نمي باشد"},
                 {-3, "کد عضویت در باشگاه مشتریان قبلاً به شخص دیگری منتسب شده است "},
                 {-4, "شماره موبایل وارد شده قبلاً به شخص دیگری منتسب شده است "},
                 {-5, "شماره تلفن وارد شده قبلاً به شخص دیگری منتسب شده است "},
                 {-6, "شماره فکس وارد شده قبلاً به شخص دیگری منتسب شده است "},
                 {-7, "حساب هاي اين شخص داراي کارکرد است و نمي توان ماهيت آن را تغيير داد"},
                 {-123, "عمل اصلاح مانده افتتاحيه شخص با مشکل مواجه شد"}},
    .error = kMsgPartyDbError,
};

// The success text belongs to status 1 here, so DeleteParty adds no message of its own.
const TOperation kDelGuy{
    .procedure = QStringLiteral("Del_Guy;1"),
    .args = {"G_Code"},
    .outcomes = {{1, kMsgPartyDeleted},
                 {-1, "حساب اين شخص داراي کارکرد است"},
                 {-2, "اين شخص به عنوان الحاق در سند بکار رفته است"},
                 {-3, "براي شخص مورد نظر ، مانده حساب اوليه درون سند افتتاحيه ثبت شده است\rولي هماکنون سند افتتاحيه به حالت قطعي در آمده است"},
                 {-5, "شخص مورد نظر در سيستم داراي کارکرد است و شما نمي توانيد آن را حذف نماييد"}},
    .error = kMsgPartyDeleteError,
};

// The procedure returns the code in an output parameter, readable only after ExecProc. It is a
// proposal: New_Guy can still refuse it with -3 when the code exists by then.
QString SuggestPartyCode(const QString& who)
{
    QString code;
    TryDatabase(who, kMsgPartyDbError, [&] {
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(QStringLiteral("Last_Guy_Code;1"));
        sp.ExecProc();
        code = sp.ParamByName(u"G_Code").AsString();
    });
    return code;
}

void RefreshPartyLookup()
{
    // May be called before the data module or its connection exists; both cases are left quietly,
    // with no message.
    if (!FDM1)
        return;
    db::Query& q = FDM1->TGuys;
    TryDatabase(QStringLiteral("FDM1"), kMsgPartyDbError, [&] {
        if (!q.GetConnection())
            return;
        // The query is closed first so that Open runs it again with the present visibility list
        // instead of keeping the old rows.
        q.Close();
        q.ParamByName(u"ViGuys").SetAsString(Session().VisGuys);
        q.Open();
    });
}

void GrantPartyVisibility(const QString& code, const QString& userCode)
{
    GrantVisibility(TVisList::Guys, code, userCode);
}

int CreateParty(const PartyEntry& e, const QString& who, const std::function<void()>& beforeGrant)
{
    // No code is passed for a party that does not exist yet. If sealing fails the result is 0 and
    // New_Guy is not called.
    const std::optional<TRecord> sealed = sealedRecord(e, kRightPartyNew, QString(), who);
    if (!sealed)
        return 0;
    TRecord r = *sealed;
    r.Set(QStringLiteral("G_Code"), e.Guy_Code.trimmed());
    r.Set(QStringLiteral("G_Name"), e.G_Name.trimmed());
    r.Set(QStringLiteral("G_Credit"), QVariant::fromValue(e.G_Credit));
    r.Set(QStringLiteral("BYPrice"), QVariant::fromValue(e.BYPrice));
    // The direction of the opening balance means something only with an amount: BYPrice 0 with
    // BYKind ticked is sent as false.
    r.Set(QStringLiteral("BYKind"), e.BYPrice > Currency() && e.BYKind);
    // Upper-cased so that "saham" matches as well. The picker's third kind, "GUYS", fills neither
    // argument.
    const QString kind = e.TemplateKind.trimmed().toUpper();
    r.Set(QStringLiteral("D_P_Code"), kind == u"PERSONNEL" ? textOrNull(e.TemplateCode.trimmed()) : QVariant());
    r.Set(QStringLiteral("D_SH_Code"), kind == u"SAHAM" ? textOrNull(e.TemplateCode.trimmed()) : QVariant());
    const TOpResult res = RunOperation(kNewGuy, r, who);
    if (res.Ok())
        AfterPartyCreated(e.Guy_Code.trimmed(), who, beforeGrant);
    return res.code;
}

// The order matters: beforeGrant runs ahead of the visibility grant, and the look-up is read last
// so that it comes after both. A database error in the grant is reported but does not stop the
// reload.
void AfterPartyCreated(const QString& code, const QString& who, const std::function<void()>& beforeGrant)
{
    recordActivity(AcKindCreate, "ایجاد شخص", code);
    if (beforeGrant)
        beforeGrant();
    TryDatabase(who, kMsgPartyDbError, [&] { GrantNewCode(TVisList::Guys, code); });
    RefreshPartyLookup();
}

std::optional<TPartyBalance> ReadPartyBalance(const QString& code, const QString& who)
{
    std::optional<TPartyBalance> out;
    int status = 0;
    // Keeps apart a failed call and a call that answered with a bad status. The first has already
    // shown its message, so only the second shows one below, and the user never gets two.
    const bool read = TryDatabase(who, kMsgPartyDbError, [&] {
        db::StoredProc sp(&FDM1->MSConnection1);
        sp.SetStoredProcName(QStringLiteral("usp_Guy_ReView;1"));
        BindParams(sp, {{"Guy_Code", code.trimmed()}});
        sp.ExecProc();
        status = sp.ReturnValue().toInt();
        if (status == 0)
            out = TPartyBalance{sp.ParamByName(u"_SumBedeh").AsCurrency(), sp.ParamByName(u"_SumBestan").AsCurrency()};
    });
    if (read && status != 0)
        ShowMsg(kMsgPartyDbError);
    return out;
}

bool PartyMayGoDormant(const QString& code, const QString& who)
{
    const auto b = ReadPartyBalance(code, who);
    if (!b)
        return false;   // the failure was shown
    // The totals need to be equal, not zero: 500 against 500 may go dormant, 500 against 300 may
    // not.
    if (b->Bedeh != b->Bestan) {
        ShowMsg(kMsgPartyDormantBalance);
        return false;
    }
    return true;
}

int UpdateParty(const QString& code, const PartyEntry& e, const QString& who)
{
    const QString c = code.trimmed();
    recordActivity(AcKindEdit, "اصلاح شخص", c);
    // An active party goes dormant only without a balance.
    if (!e.G_Active) {
        // The stored state decides, not the entry: a party that is already dormant can be edited
        // without a balance check. If the state cannot be read, the update stops here.
        bool active = false;
        if (!TryDatabase(who, kMsgPartyDbError, [&] {
                active = FunctionValue(FDM1->MSConnection1, QStringLiteral("PartyActive"), {{"Guy_Code", c}}).toBool();
            }))
            return 0;
        if (active && !PartyMayGoDormant(c, who))
            return 0;
    }
    // The passwords are sealed for this party's own code, unlike in CreateParty.
    const std::optional<TRecord> sealed = sealedRecord(e, kRightPartyEdit, c, who);
    if (!sealed)
        return 0;
    TRecord r = *sealed;
    r.Set(QStringLiteral("O_G_Code"), c);
    r.Set(QStringLiteral("N_G_Name"), e.G_Name.trimmed());
    r.Set(QStringLiteral("N_BYPrice"), QVariant::fromValue(e.BYPrice));
    r.Set(QStringLiteral("N_BYKind"), e.BYPrice > Currency() && e.BYKind);
    // A credit of zero is sent as NULL, where CreateParty sends the zero itself.
    r.Set(QStringLiteral("G_Credit"), e.G_Credit == Currency() ? QVariant() : QVariant::fromValue(e.G_Credit));
    r.Set(QStringLiteral("G_Active"), e.G_Active);
    const TOpResult res = RunOperation(kEditGuys, r, who);
    // Covers a refusal that kEditGuys has no text for; otherwise the user would not learn which
    // status came back.
    if (res.kind == TOpResult::Refused && !OutcomeText(kEditGuys, res.code).size())
        ShowMsg(kMsgPartyUnhandled + QString::number(res.code));
    if (res.Ok()) {
        ShowMsg(kMsgPartyChanged);
        RefreshPartyLookup();
    }
    return res.code;
}

int DeleteParty(const QString& code, const QString& who)
{
    const QString c = code.trimmed();
    const TOpResult res = RunOperation(kDelGuy, TRecord{{QStringLiteral("G_Code"), c}}, who);
    // The activity is written only once the deletion succeeded, whereas UpdateParty records its
    // own before the attempt.
    if (res.Ok()) {
        recordActivity(AcKindDelete, "حذف شخص", c);
        RefreshPartyLookup();
    }
    return res.code;
}

// Not wrapped in a Try call, so whatever OpenPeerSecret throws reaches the caller, who has to
// handle it. Table and column names must be the ones sealedRecord uses.
TPartySecrets ReadPartySecrets(const QString& code)
{
    const auto open = [&](const char* column) {
        return OpenPeerSecret(FDM1->MSConnection1, kRightPartyEdit, QStringLiteral("dbo.Guys"), QString::fromLatin1(column),
                              code.trimmed());
    };
    return {open("G_RFIDPass"), open("LoyaltySitePass")};
}

// ---- The party editor's openers

TPartyEditorPeer& PartyEditorPeer()
{
    // Built on the first call, so units may fill it while registering in whatever order they
    // start. Everyone gets the same object.
    static TPartyEditorPeer peer;
    return peer;
}

std::unique_ptr<QDialog> MakePartyEditor(QWidget* owner, TPartyEditorMode mode)
{
    // The cast gives null both when no form was created and when the form is not a QDialog.
    std::unique_ptr<QDialog> d(qobject_cast<QDialog*>(CreateRegisteredForm(kPartyEditorClass, owner)));
    if (!d)
        return {};
    // A screen 800 wide gives 800, one 1024 wide gives 924. A width of 0 or less leaves the editor
    // at its own size.
    const int w = Installation().ScreenWidth <= 800 ? Installation().ScreenWidth : Installation().ScreenWidth - 100;
    if (w > 0) {
        d->resize(w, d->height());
        d->setMinimumWidth(w);
    }
    // Calling an empty std::function throws, so the peer's functions are tested before use.
    if (PartyEditorPeer().prepare)
        PartyEditorPeer().prepare(*d, mode);
    return d;
}

// Database errors pass through to the caller; FillPartyEditor catches them.
bool PartyAccountsHaveLines(const QString& code)
{
    return FunctionValue(FDM1->MSConnection1, QStringLiteral("PartyHasArticles"), {{"G_Code", code.trimmed()}}).toBool();
}

// The fill is taken by value, so setting natureLocked does not touch the opener's copy. A
// successful read replaces whatever the opener put there; after a failed one the editor is still
// filled.
void FillPartyEditor(QDialog& editor, const QString& code, TPartyEditFill fill)
{
    TryDatabase(QStringLiteral("Parties"), kMsgPartyDbError, [&] { fill.natureLocked = PartyAccountsHaveLines(code); });
    if (PartyEditorPeer().fillForEdit)
        PartyEditorPeer().fillForEdit(editor, code.trimmed(), fill);
}

// The office telephones are not counted, although PhoneBookEntryOf copies the first of them.
bool PartyHasPhone(const PartyEntry& e)
{
    return !e.Tel.trimmed().isEmpty() || !e.Fax.trimmed().isEmpty() || !e.mobile.trimmed().isEmpty();
}

// ---- The phone book

TRecord PhoneBookEntryOf(const PartyEntry& e)
{
    // Keyed by New_Tele's parameter names, odd spellings included, because AddToPhoneBook looks
    // each value up by its parameter. A misspelt name here would simply be left out of the
    // contact.
    TRecord r;
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, QString>>{
             {"Guys_Code", e.Guy_Code}, {"Name", e.G_Name}, {"Tel_1", e.Tel}, {"fax", e.Fax},
             {"Tel_Comany", e.Office_Tel1}, {"Home_Add", e.Addr}, {"Company_Add", e.Office_Adr}, {"Mail", e.Mail},
             {"Site", e.Web}, {"Company", e.Office_name}, {"Note", e.Note}, {"Mobile", e.mobile},
             {"Job_Title", e.Print_Title}})
        r.Set(QString::fromLatin1(name), value.trimmed());
    return r;
}

bool AddToPhoneBook(const TRecord& contact, const QString& who, const TPhoneBookTexts& texts)
{
    // Built per call, as the texts shown differ between callers.
    TOperation op{
        .procedure = QStringLiteral("New_Tele;1"),
        .args = {OrNull("Guys_Code"), OrNull("Name"), OrNull("BierthDate"), OrNull("Tel_1"), OrNull("Tel_2"),
                 OrNull("Mobile"), OrNull("fax"), OrNull("Site"), OrNull("Mail"), OrNull("Company"), OrNull("Title"),
                 OrNull("Job_Title"), OrNull("Tel_Comany"), OrNull("Company_Add"), OrNull("Tel_Home"),
                 OrNull("Home_Add"), OrNull("Note")},
        .outcomes = {{-1, texts.refused}, {-2, kMsgPhoneBookMobileExists}},
        .failure = texts.refused,
        .error = texts.error,
    };
    // Status 1 gets a text only when the caller gave one, so a caller can add a contact without a
    // success message.
    if (!texts.done.isEmpty())
        op.outcomes.append({1, texts.done});
    TRecord r;
    // Walks the procedure's arguments, not the contact's fields: every parameter is set, those the
    // contact lacks (Tel_2, for instance) end up empty and go as NULL through OrNull, and unknown
    // fields are dropped.
    for (const TArg& a : op.args)
        r.Set(a.param, contact.Value(a.param).toString().trimmed());
    return RunOperation(op, r, who).Ok();
}
