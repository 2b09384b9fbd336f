#pragma once
// The master-data look-ups that many screens offer in their boxes and pickers, each text
// written once here: a screen names the look-up instead of writing its SELECT again.

#include "core/URecord.h"

#include <QString>

namespace db {
class Connection;
class Query;
}

namespace lookups {

// The goods groups (GI_Code, GI_Name of level 1), by code.
void GoodsGroups(db::Query& q);
// The sections of a group (GI_Code, GI_Name of level 2), by code: the text, the group
// bound as its :G. Called again with another group before the query opens again.
void GoodsSections(db::Query& q, const QString& group = {});
// Every section of every group (GI_Code, GI_Name, GI_PCode), by code.
void AllGoodsSections(db::Query& q);
// The producers (M_Code, SZ_Name), by name.
void Producers(db::Query& q);
// The same by code.
void ProducersByCode(db::Query& q);
// The units (U_Code1, Name, PointFlag), by code.
void Units(db::Query& q);
// The exhibitors (ExhRID, ExhCode, ExhName), by name.
void Exhibitors(db::Query& q);
// The parties' price groups (GG_Id, GG_Name), the latest first.
void PriceGroups(db::Query& q);
// The parties' advertising groups and their sections (GG_Id, GG_Name), by id.
void AdvertisingGroups(db::Query& q);
// The regions (GR_Id, GR_Name), by id.
void Regions(db::Query& q);
// The active staff (P_Code, P_Name), by name.
void ActivePersonnel(db::Query& q);
// The cost centres (ExC_Code, ExC_Name), in the server's order.
void CostCentres(db::Query& q);
// The cost centres (ExC_Code, ExC_Name, ExC_AccCode), by number.
void CostCentresByNumber(db::Query& q);
// The goods item's first name (K_Name1); empty when there is no such item.
QString GoodsName(db::Connection& c, const QString& code);
// The goods item's row (every column of dbo.KalaId by name); empty when there is no such item.
TRecord GoodsRow(db::Connection& c, const QString& code);
// The fiscal years of a company (Year_Id, Year_Name), the latest first: the text, the
// company bound as its :Co. On the master database.
void CompanyYears(db::Query& q, int company);
// The database of a fiscal year on the master connection; empty when there is none.
QString YearDatabase(db::Connection& master, int year);

} // namespace lookups
