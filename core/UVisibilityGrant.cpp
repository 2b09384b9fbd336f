#include "core/UVisibilityGrant.h"

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/db/Query.h"

namespace {

struct TVisListKind {
    db::SqlText column;
    const QString* byDefault;
    const char* question;
};

const TVisListKind& kind(TVisList list)
{
    static const TVisListKind kinds[] = {
        {"Vi_Acc", &VAccDef, "آیا می خواهید به غیر از شما، دسترسی یه این کد حسابداری برای سایر کاربران نیز ایجاد شود؟"},
        {"Vi_Guys", &VGuysDef, "آیا می خواهید به غیر از شما، دسترسی یه این شخص برای سایر کاربران نیزایجاد شود؟"},
        {"Vi_Kala", &VKalaDef, "آیا می خواهید به غیر از شما، دسترسی یه این کالا برای سایر کاربران نیز ایجاد شود؟"},
        {"Vi_Anbar", &VAnbarDef, "آیا می خواهید به غیر از شما، دسترسی یه این انبار برای سایر کاربران نیز ایجاد شود؟"},
    };
    return kinds[int(list)];
}

} // namespace

void GrantVisibility(TVisList list, const QString& code, const QString& userCode)
{
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral("UPDATE dbo.Users SET &Col = CASE WHEN btrim(coalesce(&Col, '')) = '' THEN :Code "
                            "ELSE &Col || ',' || :Code END "
                            "WHERE NOT dbo.IsVisible(&Col, :Code) AND (:UserCode = '' OR User_code = :UserCode)"));
    q.SetMacro(u"Col", kind(list).column);
    q.ParamByName(u"Code").SetAsString(code.trimmed());
    q.ParamByName(u"UserCode").SetAsString(userCode.trimmed());
    q.ExecSQL();
}

bool GrantNewCode(TVisList list, const QString& code)
{
    if (!VisUserIsActive)
        return false;
    const QString me = UserCode.trimmed();
    const QString byDefault = kind(list).byDefault->trimmed().toUpper();
    const QChar rule = byDefault.isEmpty() ? QChar() : byDefault.front();
    bool everyUser = false;
    if (rule == u'A')
        everyUser = true;
    else if (rule == u'Q')
        everyUser = AskYesNo(QString::fromUtf8(kind(list).question));
    else if (rule != u'N')
        return false;
    if (!everyUser && me.isEmpty())
        return false;
    GrantVisibility(list, code, everyUser ? QString() : me);
    return true;
}
