#include "core/UMasterLookups.h"

#include "core/URecord.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace lookups {

void GoodsGroups(db::Query& q)
{
    q.SetSQL(QStringLiteral("SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 1 ORDER BY GI_Code"));
}

void GoodsSections(db::Query& q, const QString& group)
{
    q.SetSQL(QStringLiteral("SELECT GI_Code, GI_Name FROM dbo.GI_Kala WHERE GI_Lvl = 2 AND GI_PCode = :G ORDER BY GI_Code"));
    BindParams(q, {{"G", group}});
}

void Producers(db::Query& q) { q.SetSQL(QStringLiteral("SELECT M_Code, SZ_Name FROM dbo.Sazandeh ORDER BY SZ_Name")); }

void CostCentres(db::Query& q) { q.SetSQL(QStringLiteral("SELECT ExC_Code, ExC_Name FROM dbo.ExpenseCenter")); }

QString GoodsName(db::Connection& c, const QString& code)
{
    return c.ExecuteValue(QStringLiteral("SELECT K_Name1 FROM dbo.KalaId WHERE K_Code = $1"), {code}).toString();
}

} // namespace lookups
