#include "core/UActivity.h"

#include "core/ErrorLog.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <optional>

namespace {

// Runs one use of SP_Temp (one statement) as a unit of its own: a transaction of its own
// outside a transaction (the statement alone, no BEGIN and COMMIT of their own), a
// savepoint inside the caller's, so that a failed record leaves the caller's work able to
// commit; a server error is logged under the module's name and given back, any other error
// goes on to the caller.
template <typename F>
std::optional<db::Error> runLogged(F use)
{
    try {
        if (!FDM1->MSConnection1.InTransaction()) {
            use(FDM1->SP_Temp);
            return std::nullopt;
        }
        db::Transaction unit(FDM1->MSConnection1);
        use(FDM1->SP_Temp);
        unit.Commit();
        return std::nullopt;
    } catch (const db::Error& e) {
        if (!e.IsServerError())
            throw;
        LogException(FDM1->objectName(), e);
        return e;
    }
}

} // namespace

void SetKalaPriceParams(db::StoredProc& sp, QStringView prefix, const TKalaPrices& prices)
{
    static const char* const names[] = {"PrKh", "PrFo", "PrRe", "PrF2", "PrF3", "PrF4", "PrF5"};
    for (int i = 0; i < 7; ++i)
        sp.ParamByName(prefix.toString() + QLatin1String(names[i])).SetAsCurrency(prices[i]);
}

bool SabteUserActivity(int UserID, int Ac_Kind, const QString& Ac_Desc, const QString& Ref_Nu)
{
    return !runLogged([&](db::StoredProc& sp) {
        sp.SetStoredProcName(QStringLiteral("N_UserActivity;1"));
        sp.ParamByName(u"UserID").SetAsInteger(UserID);
        sp.ParamByName(u"Ac_Kind").SetAsInteger(Ac_Kind);
        sp.ParamByName(u"Ac_Desc").SetAsString(Ac_Desc);
        sp.ParamByName(u"Ref_Nu").SetAsString(Ref_Nu);
        sp.ExecProc();
    });
}

void SabtePrHistory(const QString& K_Code, const QString& UserId, Currency oldPrKh, Currency oldPrFo, Currency oldPrRe,
                    Currency oldPrF2, Currency oldPrF3, Currency oldPrF4, Currency oldPrF5)
{
    const auto failure = runLogged([&](db::StoredProc& sp) {
        sp.SetStoredProcName(QStringLiteral("Pr_HistoryLog"));
        sp.ParamByName(u"K_Code").SetAsString(K_Code);
        sp.ParamByName(u"UCode").SetAsString(UserId);
        SetKalaPriceParams(sp, u"Old", {oldPrKh, oldPrFo, oldPrRe, oldPrF2, oldPrF3, oldPrF4, oldPrF5});
        sp.ExecProc();
    });
    if (failure)
        ShowMsg(kMsgPriceHistoryError + failure->Message());
}
