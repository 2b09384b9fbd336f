/*
 * Puts fixed SELECT texts into queries the caller owns, binds a parameter where the text has one,
 * and leaves the opening to the caller. The functions that return a value take a connection
 * instead and run their statement at once. Query texts name their parameters (:G) and are filled
 * by BindParams, while ExecuteValue texts use $1 with a list in order.
 */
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

void AllGoodsSections(db::Query& q)
{
    q.SetSQL(QStringLiteral("SELECT GI_Code, GI_Name, GI_PCode FROM dbo.GI_Kala WHERE GI_Lvl = 2 ORDER BY GI_Code"));
}

void Producers(db::Query& q) { q.SetSQL(QStringLiteral("SELECT M_Code, SZ_Name FROM dbo.Sazandeh ORDER BY SZ_Name")); }

void ProducersByCode(db::Query& q) { q.SetSQL(QStringLiteral("SELECT M_Code, SZ_Name FROM dbo.Sazandeh ORDER BY M_Code")); }

void Units(db::Query& q) { q.SetSQL(QStringLiteral("SELECT U_Code1, Name, PointFlag FROM dbo.Unit1 ORDER BY U_Code1")); }

void Exhibitors(db::Query& q)
{
    q.SetSQL(QStringLiteral("SELECT ExhRID, ExhCode, ExhName FROM dbo.BoExhibitors ORDER BY ExhName"));
}

void PriceGroups(db::Query& q)
{
    // GG_IsPriceGroup splits dbo.Guy_Group between this list and AdvertisingGroups; a row whose
    // flag is null appears in neither.
    q.SetSQL(QStringLiteral("SELECT GG_Id, GG_Name FROM dbo.Guy_Group WHERE GG_IsPriceGroup ORDER BY GG_Id DESC"));
}

void AdvertisingGroups(db::Query& q)
{
    q.SetSQL(QStringLiteral("SELECT GG_Id, GG_Name FROM dbo.Guy_Group WHERE NOT GG_IsPriceGroup ORDER BY GG_Id"));
}

void Regions(db::Query& q) { q.SetSQL(QStringLiteral("SELECT GR_Id, GR_Name FROM dbo.Guy_Region ORDER BY GR_Id")); }

void ActivePersonnel(db::Query& q)
{
    q.SetSQL(QStringLiteral("SELECT P_Code, P_Name FROM dbo.Personnel WHERE P_IsActice ORDER BY P_Name"));
}

void CostCentres(db::Query& q) { q.SetSQL(QStringLiteral("SELECT ExC_Code, ExC_Name FROM dbo.ExpenseCenter")); }

void CostCentresByNumber(db::Query& q)
{
    // The cast sorts the codes as numbers, so 9 comes before 10, which text order would reverse. A
    // code that is not a number makes the whole statement fail.
    q.SetSQL(QStringLiteral("SELECT ExC_Code, ExC_Name, ExC_AccCode FROM dbo.ExpenseCenter ORDER BY ExC_Code::numeric"));
}

QString GoodsName(db::Connection& c, const QString& code)
{
    return c.ExecuteValue(QStringLiteral("SELECT K_Name1 FROM dbo.KalaId WHERE K_Code = $1"), {code}).toString();
}

TRecord GoodsRow(db::Connection& c, const QString& code)
{
    db::Query q(&c);
    q.SetSQL(QStringLiteral("SELECT * FROM dbo.KalaId WHERE K_Code = :K"));
    BindParams(q, {{"K", code}});
    q.Open();
    return TRecord::FromRow(q);
}

void CompanyYears(db::Query& q, int company)
{
    // Sorted by Year_Sall and not by the id, so a year entered late still takes its place.
    q.SetSQL(QStringLiteral("SELECT Year_Id, Year_Name FROM dbo.Years WHERE Co_Id = :Co ORDER BY Year_Sall DESC"));
    BindParams(q, {{"Co", qint64(company)}});
}

QString YearDatabase(db::Connection& master, int year)
{
    // The trim makes a name of blanks come back empty too, so the caller cannot tell it from a
    // missing year.
    return master.ExecuteValue(QStringLiteral("SELECT Year_DbNAme FROM dbo.Years WHERE Year_Id = $1"), {year}).toString().trimmed();
}

} // namespace lookups
