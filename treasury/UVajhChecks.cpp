#include "treasury/UVajhChecks.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"

namespace {

// TLessMojodiKind::LK_MBank_O_PVajh (warehouse/documents/ULessMojodi.h), which this folder
// does not reach.
constexpr int kShortageOfPaymentAccounts = 24;

} // namespace

QString VajhIssueText(int code, bool payment)
{
    switch (code) {
    case -1: return kMsgVajhNoHeadings;
    case -2: return kMsgVajhDuplicate;
    case -3: return kMsgVajhNoTemp;
    case -4: return kMsgVajhBadLineAccount;
    case -5: return kMsgVajhNothing;
    case -6: return kMsgVajhBadParty;
    case -7: return kMsgVajhChangedCheques;
    case -8: return payment ? kMsgVajhDiscountPayment : kMsgVajhDiscountReceipt;
    case -9: return kMsgVajhShortBalance;
    case -10: return kMsgVajhIssueError;
    default: return {};
    }
}

TIssueShortage VajhShortage()
{
    return {.kinds = {kShortageOfPaymentAccounts}, .question = kMsgVajhAskShortList, .caption = kVajhShortListCaption};
}

int VajhReadiness(int tmpId)
{
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral("SELECT dbo.VajhReadiness(:Id) AS code"));
    q.ParamByName(u"Id").SetAsInteger(tmpId);
    q.Open();
    return q.FieldByName(u"code").AsInteger();
}

bool VajhReadyToIssue(QWidget* owner, int tmpId, bool payment, const QString& who)
{
    int code = 0;
    if (!TryDatabase(who, {}, [&] { code = VajhReadiness(tmpId); }))
        return false;
    if (code == 0)
        return true;
    ShowMsg(VajhIssueText(code, payment));
    if (code == -9) {
        const TIssueShortage s = VajhShortage();
        if (AskMsg(s.question, mtConfirmation, {mbYes, mbNo}) == mrYes && IssueShortagePeer())
            IssueShortagePeer()(owner, s, tmpId);
    }
    return false;
}
