#pragma once
// What the voucher screens call of the voucher store (db/company/layer/036_ledger_vouchers.sql),
// as declared operations with the texts their statuses show, and the accounts that may take
// an article.

#include "core/GeneralUnit.h"
#include "core/UOperation.h"
#include "platform/db/Currency.h"

#include <optional>

class QDate;
namespace db {
class Table;
}

// What the voucher store answers: a new voucher head (New_Heads;1's refusals -3, -2, -1), a
// voucher copy (CopySanad;1's results), and the limits and failures of the articles' writes.
extern const QString kMsgNewSanadCaption;
extern const QString kMsgSanadOutOfRange;
extern const QString kMsgSanadDuplicate;
extern const QString kMsgSanadCreateError;
extern const QString kMsgSanadIsLast;
extern const QString kSanadActivityText;
extern const QString kMsgCopySanadCaption;
extern const QString kMsgCopySanadDone;
extern const QString kMsgCopySanadFixed;
extern const QString kMsgCopySanadMissing;
extern const QString kMsgCopySanadCreateError;
extern const QString kMsgCopySanadBelowOne;
extern const QString kMsgCopySanadError;
extern const QString kMsgCopySanadSameNumber;
inline const QString kMsgDebitLimit = QStringLiteral(
    "با اضافه شدن اين مبلغ به بدهکار اين حساب ، بدهکاري اين حساب از حد تعيين شده بيشتر ميگردد");
inline const QString kMsgCreditLimit = QStringLiteral(
    "با اضافه شدن اين مبلغ به بستانکار اين حساب ، بستانکاري اين حساب از حد تعيين شده بيشتر ميگردد");
inline const QString& kMsgOperationDbError = kMsgDbError;
inline const QString kMsgNothingToTransfer = QStringLiteral("موردي براي انتقال وجود ندارد!!");

// The company procedures of the voucher actions.
extern const char kNewHeadsProcedure[];   // "New_Heads;1"
extern const char kCopySanadProcedure[];  // "CopySanad;1"

// Creates a voucher head through the company procedure New_Heads: false, with its
// message, for a number out of range (-3), a number in use (-2) or a failure (-1); false
// when the server fails (the error is logged and shown). On success records the
// activity and, when the new voucher is the last one, says so.
// `activity` is the text of the activity entry (the voucher window writes its own).
bool NewVoucherHead(int number, const QDate& date, const QString& activity = QString());

// A new manual article: Num (the voucher's A_Num), Acc_Code, Type (0 debit, 1 credit), price,
// Comment and ExpenseCenter (NULL when empty), NOTE. A database error shows the insert
// failure with the error's state and text.
extern const TOperation kNewArticle;
// Deletes a manual article by ID; the store's statuses and their texts.
extern const TOperation kDelArticle;
// Writes an article's side, amount, comment and description in place (its account kept;
// an automatic or protected article only its texts): ID, Type, price, Comment, NOTE.
extern const TOperation kEditArticle;
// The record of kEditArticle and kEditArticle2.
TRecord InPlaceArticleRecord(qint64 id, int side, Currency amount, const QVariant& comment, const QString& note);
// Dates the open voucher A_Num (User_Date, a date-time); its Solar text follows.
extern const TOperation kSetVoucherDate;
// The description and the accountant of the open voucher A_Num (Note, AccuntManName).
extern const TOperation kSetVoucherNote;
// A new open voucher (Sg_NuSanad 0: the next number).
extern const TOperation kNewVoucher;
// Finalises the voucher M_Num dated S_Date (status Mes); the text of 1 names the number.
TOperation FinaliseOperation(int mNum);
// Merges every article of the voucher SurcNum into the voucher DestNum (BuildDestIfNotExists:
// made when missing); status 5 and the store's refusals with their texts; the activity
// "ادغام سند" with the record's Ref ("source->destination").
extern const TOperation kMergeVoucher;
// Copies the articles ArticleIds (a list "{1,2}") of the voucher SurcNum into the voucher
// DestNum (BuildDestIfNotExists 1: made when missing); status 5 and the copy's refusals;
// the activity "کپی اسناد" with Ref. (A function: its texts are the main window's copy's.)
const TOperation& CopyArticlesOperation();
// Copies the articles ArticleIds of the voucher SurcNum into the second-set voucher DestNum
// (BuildDestIfNotExists: made when missing), the voucher and its lines in one call; the
// destination's number, or a refusal with its text.
extern const TOperation kTransferToSanad2;

// Makes the final voucher M_Num open again, taking its articles off the reconciliation list
// (status Msg).
extern const TOperation kUnfinalise;

// Another account or side for an article: the store deletes the article `id` (refusing as
// it refuses) and inserts `rec` in its place, both in one transaction or neither. True
// when both were done.
bool ReplaceArticle(const TOperation& del, qint64 id, const TOperation& insert, const TRecord& rec, const QString& who);

// The second voucher set (db/company/layer/03A_ledger_second.sql), with the first set's
// texts; none records an activity.
// A line: S_HID (the voucher's A_Num), Acc_Code, Type, price, Comment (NULL when empty),
// NOTE.
extern const TOperation kNewArticle2;
// Deletes a line by ID; the statuses of kDelArticle.
extern const TOperation kDelArticle2;
// A line's side, amount, comment and description in place: ID, Type, price, Comment,
// NOTE.
extern const TOperation kEditArticle2;
// Dates the open second-set voucher A_Num (the managers' group).
extern const TOperation kSetVoucherDate2;
// A new open voucher (Sg_NuSanad2 0: the next number).
extern const TOperation kNewVoucher2;
// Finalises M_Num dated S_Date (status Mes).
TOperation FinaliseOperation2(int mNum);
// Makes the final voucher M_Num open again (status Msg); reconciled lines refuse it.
extern const TOperation kUnfinalise2;

// One voucher set as its window (ledger/UVoucherWindow) calls the store: the set's
// operations, its tables, and how the bank operations and the print name one of its
// vouchers.
struct TVoucherSet {
    int kind;                                    // 1 first, 2 second (the destination page's set)
    const TOperation* newArticle;
    const TOperation* delArticle;
    const TOperation* editArticle;
    const TOperation* setDate;
    const TOperation* unfinalise;
    TOperation (*finalise)(int mNum);
    const TOperation* newVoucher;
    const char* newVoucherArg;                   // its number's argument (0: the next number)
    const char* bankVoucher;                     // D_VB's "Nu_A_Sanad" (A_Num), "Nu_Sanad2" (M_Num)
    bool bankByNumber;                           // the bank's column holds M_Num
    const char* headTable;                       // "dbo.HeadS", "dbo.HeadS2"
    const char* lineTable;                       // "dbo.Sanad", "dbo.Sanad2"
    const char* lineVoucher;                     // the insert's voucher argument (A_Num)
    bool costCentres;                            // a line takes a cost centre
    bool activity;                               // line changes go to the activity log
    const char* reportGroup;                     // the print's template group
    bool printByNumber;                          // the print's NuSanad is M_Num (else A_Num)
    db::Table& (*heads)();                       // the shared header table
    bool (*userMayChange)();                     // the user's change right on the set
};
extern const TVoucherSet kFirstVoucherSet;
extern const TVoucherSet kSecondVoucherSet;

// An account that may take an article for the current user: a leaf of level 3 or deeper in
// the user's visibility list, with its running totals and limits, read now.
struct TPostableAccount {
    QString code, name, defaultNote;
    Currency bedeh, bestan, limitBedeh, limitBestan;
};
std::optional<TPostableAccount> FindPostableAccount(const QString& code);

// The limit check of an article of `amount` on `side` (0 debit, 1 credit) to the account:
// the refusal's text, or empty when the account's limit (above 0) is kept. `without` is an
// amount already in the totals that the article replaces (a changed article's own amount on
// the same account and side).
QString LimitRefusal(const TPostableAccount& acc, int side, Currency amount, Currency without = {});

// The account's trimmed name, or empty when there is no such account.
QString AccountName(const QString& code);

// An account taken in a picker: code and name trimmed, its default article description.
struct TAccountPick {
    QString code, name, note;
};
// The account picker on the accounts the user may see: its flat list with the typed text in
// the code filter (numeric text) or the name filter, or its tree alone; below the field.
// Nothing on cancel.
std::optional<TAccountPick> PickAccount(QWidget* owner, const QString& typed, bool tree, QWidget* below);
