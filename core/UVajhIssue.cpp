/*
 * Maps the issue's result codes to texts, describes the cancellation of a receipt or payment as
 * operation data, and reads whether a document may still change. The payment flag picks the
 * direction in the first two; the state query needs only the number.
 */
#include "core/UVajhIssue.h"

#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "platform/db/Connection.h"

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

QString VajhActivityText(bool payment) { return payment ? QStringLiteral("پرداخت وجه") : QStringLiteral("دريافت وجه"); }

namespace {

// The directions differ only in procedure and activity text, so an outcome code added here reaches
// both.
TOperation cancelOperation(bool payment)
{
    return TOperation{
        .procedure = payment ? QStringLiteral("Del_P_Vajh;1") : QStringLiteral("Del_D_Vajh;1"),
        .args = {"Nu_Vajh"},
        .outcomes = {{1, "رسيد وجه مورد نظر به درستي حذف شد"},
                     {-1, "شماره رسيد وجه اشتباه است و رسيد وجهي با اين شماره وجود ندارد"},
                     {-2, "سند حاوي رسيد وجه صادر شده است. شما قادر به حذف رسيد وجه نيستيد"},
                     {-3, "اقلام موجود در رسيد وجه داراي کارکرد است و شما نمي توانيد آن را حذف نماييد"},
                     {-4, "کاربري در حال انجام تغييرات جديد بر روي اقلام رسيد وجه است\rشما نمي توانيد رسيد وجه را حذف نماييد"},
                     {-5, kMsgVajhCancelFailed}},
        .failure = kMsgVajhCancelFailed,
        .error = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي"),
        .errorDetail = true,
        .activity = {AcKindDelete, VajhActivityText(payment), QStringLiteral("Nu_Vajh")},
        .changes = {QStringLiteral("H_Vajh")},
    };
}

// Built once during static initialization; VajhCancelOperation returns references to them, which
// stay valid while the program runs.
const TOperation kCancelReceipt = cancelOperation(false);
const TOperation kCancelPayment = cancelOperation(true);

} // namespace

const TOperation& VajhCancelOperation(bool payment) { return payment ? kCancelPayment : kCancelReceipt; }

TVajhChangeState ReadVajhChangeState(int number)
{
    TVajhChangeState s;
    // The two coalesce calls default differently: a voucher row whose Fiexd is NULL counts as
    // final, while a document with no matching HeadS row counts as not final.
    const db::Result r = FDM1->MSConnection1.Execute(
        QStringLiteral("SELECT coalesce((SELECT coalesce(h.Fiexd, true) FROM dbo.HeadS h WHERE h.A_Num = v.S_A_Num), false), "
                       "dbo.CanEditResideVajh(v.Nu_Vajh, 0) FROM dbo.H_Vajh v WHERE v.Nu_Vajh = $1"),
        {number});
    // Without a row the defaults stay, and with code 1 Changeable() answers true, so found must be
    // tested separately.
    if (!r.rows.isEmpty()) {
        s.found = true;
        s.fixedVoucher = r.rows.first().at(0).toBool();
        s.code = r.rows.first().at(1).toInt();
    }
    return s;
}
