/*
 * Puts a temporary receipt or payment through the database's readiness check and turns its code
 * into an answer for the caller. A refusal is shown as text, and code -9 also offers the list of
 * accounts that fall short.
 */
#include "treasury/UVajhChecks.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/URecord.h"

namespace {

// TLessMojodiKind::LK_MBank_O_PVajh (warehouse/documents/ULessMojodi.h), which this folder
// does not reach.
constexpr int kShortageOfPaymentAccounts = 24;

} // namespace

TIssueShortage VajhShortage()
{
    return {.kinds = {kShortageOfPaymentAccounts}, .question = kMsgVajhAskShortList, .caption = kVajhShortListCaption};
}

int VajhReadiness(int tmpId)
{
    return FunctionValue(FDM1->MSConnection1, QStringLiteral("VajhReadiness"), {{QStringLiteral("TmpId"), tmpId}}).toInt();
}

bool VajhReadyToIssue(QWidget* owner, int tmpId, bool payment, const QString& who)
{
    int code = 0;
    // A failed call leaves code at 0, which would read as a pass, so it has to return here.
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
