#pragma once
// The receipts' and payments' checks before a temporary document is issued or handed back
// to the screen that opened the voucher form, and the texts of the issue's results: the
// voucher form's confirm page and its issue, and the payment dialog of an invoice's issue,
// run the one routine; the issue procedures test the same conditions again (-7, -8, -9),
// because they can change between the check and the issue.

#include "core/UDocumentIssue.h"
#include "core/UVajhIssue.h"

#include <QString>

class QWidget;

// The issue's results and their texts (VajhIssueText) are core/UVajhIssue.h's.
inline const QString kMsgVajhAskShortList =
    QStringLiteral("آيا مايل به مشاهده ليست حسابهايي كه كسري موجودي دارند مي باشيد؟");
inline const QString kVajhShortListCaption = QStringLiteral("ليست حسابهايي که کسري موجودي دارند");

// The shortage list of a payment's accounts (kind LK_MBank_O_PVajh), its question first.
TIssueShortage VajhShortage();

// The checks' result for the temporary document: 0 when they pass, else -7 (a named cheque
// moved on), -8 (a discount without the direction's discount account), -9 (a payment that
// would overdraw a cash box or bank account), -3 (no such document). Database errors are
// the caller's.
int VajhReadiness(int tmpId);

// Runs the checks and tells the user: the refusal's text, for -9 then the question and the
// shortage list. True when they pass. A database error is logged under `who` and shown
// (false).
bool VajhReadyToIssue(QWidget* owner, int tmpId, bool payment, const QString& who);
