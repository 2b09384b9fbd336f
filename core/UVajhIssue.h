#pragma once
// What every screen that issues or cancels a receipt or payment shares: the texts of the
// issue's results (Sodore_vajh_Daryaftee;1, Sodore_vajh_Pardakhtee;1), the cancellation of
// an issued document (Del_D_Vajh;1, Del_P_Vajh;1) and the state that decides whether it
// may still be changed. The voucher form and its editor (treasury/) and the invoice forms
// (invoices/), which issue the money taken with an invoice and cancel it with the invoice,
// run these one pieces.

#include "core/UOperation.h"

#include <QString>

// The issue's results and their texts.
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

// The text of a refusal of the issue (the direction's for -8); empty for 1, -1525 and a
// code the issue does not give.
QString VajhIssueText(int code, bool payment);

// The activity text of a document of the direction: "دريافت وجه" or "پرداخت وجه".
QString VajhActivityText(bool payment);

// The cancellation of issued document Nu_Vajh (the record's field) of the direction: every
// code with its text, any other with kMsgVajhCancelFailed; the activity (kind 3) on 1.
inline const QString kMsgVajhCancelFailed = QStringLiteral("بروز خطا در هنگام حذف برگه رسيد وجه");
const TOperation& VajhCancelOperation(bool payment);

// Whether issued document `number` may still be changed or cancelled: its voucher is not
// final, and dbo.CanEditResideVajh(number, 0) answers 1 (its lines were not used, it was not
// reconciled). `code` is that answer. Database errors are the caller's.
struct TVajhChangeState {
    bool found = false;
    bool fixedVoucher = false;
    int code = 1;
    bool Changeable() const { return !fixedVoucher && code == 1; }
};
TVajhChangeState ReadVajhChangeState(int number);
inline const QString kMsgVajhInFixedVoucher =
    QStringLiteral("سند حاوي اين رسيد وجه ثبت شده است\r\nشما نميتوانيد اين رسيد وجه را ابطال يا اصلاح نماييد");
inline const QString kMsgVajhLinesUsed = QStringLiteral(
    "مقادير موجود در اين رسيد وجه داراي کارکرد هستند. \r\nو يا ممکن است مقادير موجود در اين رسيد وجه ، مغايرت گيري شده "
    "باشند\r\nبنابراين ، شما نميتوانيد اين رسيد وجه را ابطال يا اصلاح نماييد");
