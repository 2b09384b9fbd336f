/*
 * Decides who gets a new code and writes the grant. GrantNewCode asks NewCodeGrantee first, stops
 * when it gives no value, and otherwise passes the result to GrantVisibility, where an empty user
 * code means every user. Both look up the kind's details in one table.
 */
#include "core/UVisibilityGrant.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/db/Query.h"

namespace {

struct TVisListKind {
    QString name;
    const QString* byDefault;
    const char* question;
    QString TSession::*session = nullptr;  // the logged-in user's copy of the list, read back
};

const TVisListKind& kind(TVisList list)
{
    // Entries must stand in the order of TVisList, because the enum value is the index: Bank is 4
    // and picks the fifth row. byDefault keeps an address, so the option's text is read at each
    // decision, not when the table is built.
    static const TVisListKind kinds[] = {
        {QStringLiteral("Acc"), &CompanyOptions().VAccDef, "آیا می خواهید به غیر از شما، دسترسی یه این کد حسابداری برای سایر کاربران نیز ایجاد شود؟"},
        {QStringLiteral("Guys"), &CompanyOptions().VGuysDef, "آیا می خواهید به غیر از شما، دسترسی یه این شخص برای سایر کاربران نیزایجاد شود؟"},
        {QStringLiteral("Kala"), &CompanyOptions().VKalaDef, "آیا می خواهید به غیر از شما، دسترسی یه این کالا برای سایر کاربران نیز ایجاد شود؟"},
        {QStringLiteral("Anbar"), &CompanyOptions().VAnbarDef, "آیا می خواهید به غیر از شما، دسترسی یه این انبار برای سایر کاربران نیز ایجاد شود؟"},
        {QStringLiteral("Bank"), &CompanyOptions().VBankDef, "آیا می خواهید به غیر از شما، دسترسی یه این بانک برای سایر کاربران نیز ایجاد شود؟",
         &TSession::VisBank},
        {QStringLiteral("Sandogh"), &CompanyOptions().VSandoghDef,
         "آیا می خواهید به غیر از شما، دسترسی یه این صندوق برای سایر کاربران نیز ایجاد شود؟", &TSession::VisSandogh},
        {QStringLiteral("Hazineh"), &CompanyOptions().VHazinehDef,
         "آیا می خواهید به غیر از شما، دسترسی یه این هزینه برای سایر کاربران نیز ایجاد شود؟", &TSession::VisHazineh},
        {QStringLiteral("Daramad"), &CompanyOptions().VDaramadDef,
         "آیا می خواهید به غیر از شما، دسترسی یه این درآمد برای سایر کاربران نیز ایجاد شود؟", &TSession::VisDaramad},
    };
    return kinds[int(list)];
}

} // namespace

void GrantVisibility(TVisList list, const QString& code, const QString& userCode)
{
    // The server grants only a code that exists, to a user who holds the kind's create right.
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral("SELECT dbo.Grant_New_Code(:Kind, :Code, :UserCode)"));
    q.ParamByName(u"Kind").SetAsString(kind(list).name);
    q.ParamByName(u"Code").SetAsString(code.trimmed());
    q.ParamByName(u"UserCode").SetAsString(userCode.trimmed());
    q.Open();
    // A negative answer raises here, so the session copy below is refreshed only after an accepted
    // grant.
    if (q.Fields(0).AsInteger() < 0)
        throw db::Error(QStringLiteral("The code %1 cannot be given to the visibility lists (%2)")
                            .arg(code.trimmed()).arg(q.Fields(0).AsInteger()));
    // Reads the logged-in user's own row whoever the grant was for, since a grant to every user
    // can change it too.
    if (QString TSession::*session = kind(list).session; session && !Session().UserCode.trimmed().isEmpty()) {
        q.Close();
        // A column name cannot be a bound parameter, so it is built from the table's fixed name,
        // Vi_Bank for Bank; NULL comes back as an empty text.
        q.SetSQL(QStringLiteral("SELECT coalesce(Vi_%1, '') FROM dbo.Users WHERE User_code = :UserCode").arg(kind(list).name));
        q.ParamByName(u"UserCode").SetAsString(Session().UserCode.trimmed());
        q.Open();
        if (!q.IsEmpty())
            SetSessionValue(session, q.Fields(0).AsString());
    }
}

std::optional<QString> NewCodeGrantee(TVisList list)
{
    if (!CompanyOptions().VisUserIsActive)
        return std::nullopt;
    const QString me = Session().UserCode.trimmed();
    // Case and outer blanks do not matter: " all" gives A. An empty default leaves a null
    // character, which matches no rule and grants nothing.
    const QString byDefault = kind(list).byDefault->trimmed().toUpper();
    const QChar rule = byDefault.isEmpty() ? QChar() : byDefault.front();
    bool everyUser = false;
    if (rule == u'A')
        everyUser = true;
    else if (rule == u'Q')
        everyUser = AskYesNo(QString::fromUtf8(kind(list).question));
    else if (rule != u'N')
        return std::nullopt;
    // An empty text already stands for every user, so a missing login must end here; passing it on
    // would widen an N or a No to everyone.
    if (!everyUser && me.isEmpty())
        return std::nullopt;
    return everyUser ? QString() : me;
}

bool GrantNewCode(TVisList list, const QString& code)
{
    const std::optional<QString> grantee = NewCodeGrantee(list);
    if (!grantee)
        return false;
    GrantVisibility(list, code, *grantee);
    return true;
}
