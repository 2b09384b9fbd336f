/*
 * Feeds the session's visibility key and the company's inventory method into the rule fragments.
 */
#include "ledger/UAccountRules.h"

#include "core/UCompanyOptions.h"
#include "core/USession.h"
#include "platform/db/Query.h"

void BindAccountRules(db::Query& q)
{
    q.ParamByName(u"ViAcc").SetAsString(Session().VisAcc);
    // True excludes by first character, false by parent code.
    q.ParamByName(u"Periodic").SetAsBoolean(CompanyOptions().Accountingkind);
}
