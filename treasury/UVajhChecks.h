#pragma once
// The receipts' and payments' checks before a temporary document is issued or handed back
// to the screen that opened the voucher form, and the texts of the issue's results: the
// voucher form's confirm page and its issue, and the payment dialog of an invoice's issue,
// run the one routine; the issue procedures test the same conditions again (-7, -8, -9),
// because they can change between the check and the issue.

#include "core/UDocumentIssue.h"

#include <QString>

class QWidget;

// The issue's results (Sodore_vajh_Daryaftee;1, Sodore_vajh_Pardakhtee;1) and their texts.
inline const QString kMsgVajhIssued = QStringLiteral("رسيد وجه مورد نظر صادر شد\rشماره رسيد وجه = ");
inline const QString kMsgVajhIssuedVoucher = QStringLiteral("شماره سند  = ");
inline const QString kMsgVajhNoHeadings = QStringLiteral("برخي از سرفصلهاي لازم براي صدور وجه تعريف نشده است");
inline const QString kMsgVajhDuplicate = QStringLiteral(
    "شماره پيشنهادي براي رسيد وجه تکراري است. لطفا\" شماره ديگري انتخاب نماييد\rشماره پيشنهادي سيستم :  ");
inline const QString kMsgVajhNoTemp = QStringLiteral("شماره سري تمپ اشتباه است و هيچ هدري با اين شماره وجود ندارد");
inline const QString kMsgVajhBadLineAccount = QStringLiteral("رکوردي در تمپ وجود دارد که داراي کد حسابداري صحيح نمي باشد");
inline const QString kMsgVajhNothing = QStringLiteral("هيچ موردي براي صدور وجود ندارد");
inline const QString kMsgVajhBadParty = QStringLiteral("کد طرف حساب در تمپ صحيح نيست");
inline const QString kMsgVajhChangedCheques = QStringLiteral(
    "برخي از چکهايي که جهت واگذاري يا عودت انتخاب شده اند در شبکه دچار تغيير وضعيت شده اند\rشما نمي توانيد آن چکها را خرج کرده يا عودت نماييد");
inline const QString kMsgVajhShortBalance = QStringLiteral(
    "موجودي بعضي از حسابهاي شما در پرداخت وجه كافي نمي باشند\r\nشما نمي توانيد از صندوق يا بانك بدون موجودي وجه پرداخت نماييد");
inline const QString kMsgVajhIssueError = QStringLiteral("خطا در صدور رسيد وجه");
inline const QString kMsgVajhAskShortList =
    QStringLiteral("آيا مايل به مشاهده ليست حسابهايي كه كسري موجودي دارند مي باشيد؟");
inline const QString kVajhShortListCaption = QStringLiteral("ليست حسابهايي که کسري موجودي دارند");

// The text of a refusal of the issue (the direction's for -8); empty for 1, -1525 and a
// code the issue does not give.
QString VajhIssueText(int code, bool payment);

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
