/*
 * Describes the ledger's stored-procedure calls as data and adds the few queries and checks that
 * voucher screens need around them. Builder functions make the operations that two groups of
 * voucher tables share, and kFirstVoucherSet and kSecondVoucherSet bundle the results with table
 * names and flags for a window. A caller fills a TRecord with the names in an operation's args and
 * hands both to RunOperation, where a status finds its text in outcomes. NewVoucherHead takes its
 * own path: it drives the shared FDM1->SP_Temp directly and translates the results in a switch.
 */
#include "ledger/UVoucherStore.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "ledger/UFindCode.h"
#include "ledger/USanad.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Table.h"

const QString kMsgNewSanadCaption =
    QStringLiteral("ورود  شماره سند");
const QString kMsgSanadOutOfRange =
    QStringLiteral("شماره مورد نظر شما خارج از رنج اعداد معتبر مي باشد");
const QString kMsgSanadDuplicate =
    QStringLiteral("شماره مورد نظر تکراري است و سندي با اين شماره قبلاً در اين سيستم به وجود آمده.");
const QString kMsgSanadCreateError =
    QStringLiteral("خطا در ايجاد سند مورد نظر");
const QString kMsgSanadIsLast =
    QStringLiteral("سند ايجاد شده ،  آخرين سند موجود در سيستم مي باشد\r\nتوجه نماييد : از اين زمان ، تمامي عمليات خودکار در اين سند جديد ثبت مي شود");
const QString kSanadActivityText =
    QStringLiteral("ايجاد سند حسابداري");
const QString kMsgCopySanadCaption =
    QStringLiteral("انتخاب شماره سند براي کپي داده هاي سند ");
const QString kMsgCopySanadDone =
    QStringLiteral("عمل کپي سند با موفقيت انجام شد");
const QString kMsgCopySanadFixed =
    QStringLiteral("سند مورد نظر شما قطعي است ابتدا بايد به حالت غير قطعي دربيايد");
const QString kMsgCopySanadMissing =
    QStringLiteral("سند مورد نظر شما وجود ندارد");
const QString kMsgCopySanadCreateError =
    QStringLiteral("خطادر توليد سند حسابداري جديد");
const QString kMsgCopySanadBelowOne =
    QStringLiteral("محتويات اسناد كوچكتر از يك را نمي توانيد کپي کنيد");
const QString kMsgCopySanadError =
    QStringLiteral("بروز خطا در کپي سند");
const QString kMsgCopySanadSameNumber =
    QStringLiteral("شماره سند مبدا و مقصد نمي تواند يکسان باشد");
const char kNewHeadsProcedure[] = "New_Heads;1";
const char kCopySanadProcedure[] = "CopySanad;1";

namespace {

const QString kMsgDelGone = QStringLiteral(
    "رکورد مورد نظر در سيستم بانک اطلاعاتي وجود ندارد\r\nاين رکورد توسط سيستم ديگري در شبکه حذف شده است");
const QString kMsgDelFixed = QStringLiteral(
    "سندي که رکورد مورد نظر در آن وجود دارد قطعي شده و شما نمي توانيد اين رکورد را حذف نماييد");
const QString kMsgDelAuto = QStringLiteral("رکورد مورد نظر توسط سيستم ايجاد شده و قابل حذف نمي باشد");
const QString kMsgDelReconciled = QStringLiteral(
    "رکورد مورد نظر در رفع مغايرت بانک تيک خورده است\r\nابتدا بايد رفع مغايرت را از رکورد خود حذف نماييد");

// Success, code 1, is not in this list. Codes -1 to -4 are refusals with a reason and -10 is the
// general failure; 0 and -9 to -5 have an empty text. Both sets' deletes use this list through
// lineDelete, so a change here reaches both.
QList<TOutcome> deleteOutcomes()
{
    QList<TOutcome> o{{-1, kMsgDelGone}, {-2, kMsgDelFixed}, {-3, kMsgDelAuto}, {-4, kMsgDelReconciled},
                      {-10, kMsgDeleteFailed}, {0, QString()}};
    // Covers -9, -8, -7, -6 and -5, the gap between the four refusals and -10, so that these codes
    // are listed too, each with an empty text.
    for (int c = -9; c <= -5; ++c)
        o.append({c, QString()});
    return o;
}

// Built anew for each call because the text of status 1 contains the voucher number: for mNum 12
// the 12 stands between the two halves of the sentence. This is why finalising is a function in
// TVoucherSet while the other operations are pointers to constants.
QList<TOutcome> finaliseOutcomes(int mNum)
{
    return {{1, QStringLiteral("سند جاري با شماره ") + QString::number(mNum) + QStringLiteral(" صادر شد")},
            {-1, "سند مورد نظر خالي مي باشد"},
            {-2, "سند مورد نظر تراز نمي باشد"},
            {-5, "خطا در سيستم(خطاي بحراني) لطفا\" با verozizi تماس بگيريد"},
            {0, QString()}};
}

// Shared by both sets. The text of 1 also reminds the user to make the voucher final again after
// editing.
const QList<TOutcome> kUnfinaliseOutcomes{
    {1, "اين سند براي ويرايش مجدد آماده ميباشد\rفراموش نکنيد که سند را دوباره به حالت قطعي در آوريد"},
    {-1, "خطا در غير قطعي کردن سند استاندارد"},
    {-2, "حسابهاي اين سند بسته شده است\rشما نميتوانيد آن را به حالت غير قطعي در آوريد"},
    {-3, "شماره سند مورد نظر استباه است"},
    {-4, "سندي را که شما خواهان غير قطعي کردن آن هستيد داراي آرتيکل مغايرت گيري شده بانک است\rشما "
         "نميتوانيد آن را به حالت غير قطعي در آوريد"},
    {0, QString()}};

// Copies texts defined near the top of the file. Namespace-level objects of one file are
// initialised from top to bottom, so this list must stay below those texts and above the
// operations built by voucherNew.
const QList<TOutcome> kNewVoucherOutcomes{
    {-3, kMsgSanadOutOfRange}, {-2, kMsgSanadDuplicate}, {-1, kMsgSanadCreateError}};

// The in-place change of a line (its account kept): written, or gone, final, or a protected
// line's amount or side.
const QList<TOutcome> kEditOutcomes{
    {-1, kMsgDelGone}, {-2, kMsgVoucherFinal}, {-3, kMsgAutoArticle}};

// A voucher's date or description: gone or final.
const QList<TOutcome> kHeaderOutcomes{{-1, kMsgSanadNotFound}, {-2, kMsgVoucherFinal}};

// Both sets' operations, which differ by their procedure (the set's tables) only.
TOperation lineInsert(const char* procedure, QList<TArg> args)
{
    // There are no outcomes: the insert reports through its "message" parameter, so args must
    // contain that name and the caller's record must supply it.
    return TOperation{
        .procedure = QString::fromLatin1(procedure),
        .args = std::move(args),
        .status = QStringLiteral("message"),
        .failure = kMsgInsertFailed,
        .error = kMsgInsertFailed,
        .errorDetail = true,
    };
}

// The record needs only the line's ID. Whether the voucher is final, or the line automatic or
// reconciled, is decided by the procedure and comes back as a code.
TOperation lineDelete(const char* procedure)
{
    return TOperation{
        .procedure = QString::fromLatin1(procedure),
        .args = {"ID"},
        .outcomes = deleteOutcomes(),
        .failure = QString(),
        .error = kMsgDeleteFailed,
        .errorDetail = true,
    };
}

// Has no account argument, so a line keeps its account and its ID here. Moving a line to another
// account takes a delete and an insert, done by ReplaceArticle.
TOperation lineInPlace(const char* procedure)
{
    return TOperation{
        .procedure = QString::fromLatin1(procedure),
        .args = {"ID", "Type", "price", OrNull("Comment"), "NOTE"},
        .outcomes = kEditOutcomes,
        .failure = kMsgInsertFailed,
        .error = kMsgInsertFailed,
        .errorDetail = true,
    };
}

TOperation headerWrite(const char* procedure, QList<TArg> args)
{
    return TOperation{
        .procedure = QString::fromLatin1(procedure),
        .args = std::move(args),
        .outcomes = kHeaderOutcomes,
        .failure = kMsgInsertFailed,
        .error = kMsgInsertFailed,
        .errorDetail = true,
    };
}

// The two procedures name their number parameter differently, so the name is passed in. The
// caller's record has to use the same name, which TVoucherSet therefore repeats as newVoucherArg.
TOperation voucherNew(const char* procedure, const char* numberArg)
{
    return TOperation{
        .procedure = QString::fromLatin1(procedure),
        .args = {numberArg},
        .outcomes = kNewVoucherOutcomes,
        .failure = kMsgSanadCreateError,
        .error = kMsgSanadCreateError,
    };
}

// "Mes" is both an argument and the status, because the procedure answers through that parameter.
// An empty activity means that nothing is logged.
TOperation voucherFinalise(const char* procedure, int mNum, TActivityRecord activity)
{
    return TOperation{
        .procedure = QString::fromLatin1(procedure),
        .args = {"M_Num", "S_Date", "Mes"},
        .status = QStringLiteral("Mes"),
        .outcomes = finaliseOutcomes(mNum),
        .failure = QString(),
        .error = kMsgOperationDbError,
        .errorDetail = true,
        .activity = std::move(activity),
    };
}

// The argument list is a parameter because the first set's procedure also takes Del_VB, while the
// second set's does not.
TOperation voucherUnfinalise(const char* procedure, QList<TArg> args, TActivityRecord activity)
{
    return TOperation{
        .procedure = QString::fromLatin1(procedure),
        .args = std::move(args),
        .status = QStringLiteral("Msg"),
        .outcomes = kUnfinaliseOutcomes,
        .failure = QString(),
        .error = kMsgOperationDbError,
        .errorDetail = true,
        .activity = std::move(activity),
    };
}

} // namespace

const TOperation kNewArticle = lineInsert(
    "N_Sanad_Record;1", {"Num", "Acc_Code", "Type", "price", OrNull("Comment"), OrNull("ExpenseCenter"), "NOTE", "message"});

const TOperation kDelArticle = lineDelete("D_Sanad_Record;1");

const TOperation kEditArticle = lineInPlace("Edit_Sanad_Record;1");

// The keys match the five arguments of lineInPlace, so one record serves both sets. The amount
// travels as text, and the note is passed on exactly as given, without trimming.
TRecord InPlaceArticleRecord(qint64 id, int side, Currency amount, const QVariant& comment, const QString& note)
{
    return TRecord{{QStringLiteral("ID"), id},
                   {QStringLiteral("Type"), side},
                   {QStringLiteral("price"), amount.ToString()},
                   {QStringLiteral("Comment"), comment},
                   {QStringLiteral("NOTE"), note}};
}

const TOperation kSetVoucherDate = headerWrite("Set_Voucher_Date;1", {"A_Num", "User_Date"});

const TOperation kSetVoucherNote = headerWrite("Set_Voucher_Note;1", {"A_Num", "Note", "AccuntManName"});

// Calls the same procedure as NewVoucherHead, but passes only the number and leaves out the date.
const TOperation kNewVoucher = voucherNew("New_Heads;1", "Sg_NuSanad");

TOperation FinaliseOperation(int mNum)
{
    // A_Num names the record field used as the activity's reference. It is not among the
    // procedure's arguments, so the caller must add it to the record besides M_Num, S_Date and
    // Mes.
    return voucherFinalise("Sodore_Sanad;1", mNum, {AcKindEdit, QStringLiteral("قطعی کردن سند"), QStringLiteral("A_Num")});
}

const TOperation kUnfinalise = voucherUnfinalise("De_Sodore_Sanad;1", {"M_Num", "Del_VB", "Msg"},
                                                  {AcKindEdit, QStringLiteral("غیر قطعی کردن سند"), QStringLiteral("M_Num")});

// TransferSanad's and TransferToSanad2's texts where they share a status.
const QString& kMsgMoveFixed = kMsgCopySanadFixed;
// A reference, not a copy: changing the copy operation's text changes the transfer's text as well.
const QString& kMsgMoveMissing = kMsgCopySanadMissing;
const QString kMsgMoveCreateError = QStringLiteral("خطا در توليد سند حسابداري جديد");
const QString kMsgMoveError = QStringLiteral("بروز خطا در انتقال سند");

// Ref is not an argument of the procedure. The record carries it for the activity entry only, for
// example "12->15" when voucher 12 is merged into 15.
const TOperation kMergeVoucher{
    .procedure = QStringLiteral("TransferSanad;1"),
    .args = {"SurcNum", "DestNum", "BuildDestIfNotExists"},
    .outcomes = {{5, "عمل انتفال سند با موفقيت انجام شد"},
                 {-1, kMsgMoveFixed},
                 {-2, kMsgMoveMissing},
                 {-3, kMsgMoveCreateError},
                 {-4, "محتويات اسناد كوچكتر از يك را نمي توانيد انتقال دهيد"},
                 {-5, kMsgMoveError}},
    .failure = QString(),
    .error = kMsgOperationDbError,
    .errorDetail = true,
    .activity = {AcKindCreate, QStringLiteral("ادغام سند"), QStringLiteral("Ref")},
};

const TOperation& CopyArticlesOperation()
{
    // A function-local static is built on the first call, and later calls return the same object,
    // so the returned reference stays valid while the program runs.
    static const TOperation op{
        .procedure = QStringLiteral("CopySanad;1"),
        .args = {"SurcNum", "DestNum", "BuildDestIfNotExists", "AutoCreateData", "SanadAllDate", "ArticleIds"},
        .outcomes = {{5, kMsgCopySanadDone},
                     {-1, kMsgCopySanadFixed},
                     {-2, kMsgCopySanadMissing},
                     {-3, kMsgCopySanadCreateError},
                     {-4, kMsgCopySanadBelowOne},
                     {-5, kMsgCopySanadError},
                     {-6, kMsgCopySanadSameNumber}},
        .failure = QString(),
        .error = kMsgOperationDbError,
        .errorDetail = true,
        .activity = {AcKindCreate, QStringLiteral("کپی اسناد"), QStringLiteral("Ref")},
    };
    return op;
}

// Lists no success text, because a successful call answers with the destination voucher's number
// instead of the fixed 5 that the merge and the copy use.
const TOperation kTransferToSanad2{
    .procedure = QStringLiteral("TransferToSanad2;1"),
    .args = {"SurcNum", "ArticleIds", "DestNum", "BuildDestIfNotExists"},
    .outcomes = {{-1, kMsgMoveFixed},
                 {-2, kMsgMoveMissing},
                 {-3, kMsgMoveCreateError},
                 {-5, kMsgMoveError},
                 {-6, kMsgNothingToTransfer}},
    .failure = kMsgMoveError,
    .error = kMsgOperationDbError,
    .errorDetail = true,
};

// Used when a line gets another account or side. Both operations must belong to the same set, and
// rec must hold the arguments of insert. The replacement is a new row, so callers must not go on
// using the old id.
bool ReplaceArticle(const TOperation& del, qint64 id, const TOperation& insert, const TRecord& rec, const QString& who)
{
    bool done = false;
    TryDatabase(who, kMsgInsertFailed, [&] {
        // Both early returns below leave the lambda before Commit, so a refused insert also takes
        // back the delete that went before it.
        db::Transaction work(FDM1->MSConnection1);
        if (!RunOperation(del, TRecord{{QStringLiteral("ID"), id}}, who).Ok())
            return;
        if (!RunOperation(insert, rec, who).Ok())
            return;
        work.Commit();
        // Set only after Commit: if the commit throws, this line is skipped and the caller gets
        // false.
        done = true;
    });
    return done;
}

const TOperation kNewArticle2 =
    lineInsert("N_Sanad_Record2;1", {"S_HID", "Acc_Code", "Type", "price", OrNull("Comment"), "NOTE", "message"});

const TOperation kDelArticle2 = lineDelete("D_Sanad_Record2;1");

const TOperation kEditArticle2 = lineInPlace("Edit_Sanad_Record2;1");

const TOperation kSetVoucherDate2 = headerWrite("Set_Voucher_Date2;1", {"A_Num", "User_Date"});

const TOperation kNewVoucher2 = voucherNew("New_Heads2;1", "Sg_NuSanad2");

// The empty braces are the activity record: the second set logs nothing when a voucher is
// finalised.
TOperation FinaliseOperation2(int mNum) { return voucherFinalise("Sodore_Sanad2;1", mNum, {}); }

const TOperation kUnfinalise2 = voucherUnfinalise("De_Sodore_Sanad2;1", {"M_Num", "Msg"}, {});


// Designated initialisers must follow the member order of TVoucherSet. The lambdas read FDM1 and
// UserAccess when called, not while this constant is initialised at program start. The explicit
// db::Table& return type matters too: without it the lambda would return the table by value.
const TVoucherSet kFirstVoucherSet{
    .kind = 1,
    .newArticle = &kNewArticle,
    .delArticle = &kDelArticle,
    .editArticle = &kEditArticle,
    .setDate = &kSetVoucherDate,
    .unfinalise = &kUnfinalise,
    .finalise = &FinaliseOperation,
    .newVoucher = &kNewVoucher,
    .newVoucherArg = "Sg_NuSanad",
    .bankVoucher = "Nu_A_Sanad",
    .bankByNumber = false,
    .headTable = "dbo.HeadS",
    .lineTable = "dbo.Sanad",
    .lineVoucher = "Num",
    .costCentres = true,
    .activity = true,
    .reportGroup = "Repsanad",
    .printByNumber = false,
    .heads = [] () -> db::Table& { return FDM1->THeads; },
    .userMayChange = [] { return UserAccess.FSanad == TAccessForms::FullAccess; },
};
// Differs from the first set in more than names: lines refer to their voucher through S_HID, the
// bank operations and the print use M_Num instead of A_Num, and there are no cost centres and no
// activity entries.
const TVoucherSet kSecondVoucherSet{
    .kind = 2,
    .newArticle = &kNewArticle2,
    .delArticle = &kDelArticle2,
    .editArticle = &kEditArticle2,
    .setDate = &kSetVoucherDate2,
    .unfinalise = &kUnfinalise2,
    .finalise = &FinaliseOperation2,
    .newVoucher = &kNewVoucher2,
    .newVoucherArg = "Sg_NuSanad2",
    .bankVoucher = "Nu_Sanad2",
    .bankByNumber = true,
    .headTable = "dbo.HeadS2",
    .lineTable = "dbo.Sanad2",
    .lineVoucher = "S_HID",
    .costCentres = false,
    .activity = false,
    .reportGroup = "Repsanad2",
    .printByNumber = true,
    .heads = [] () -> db::Table& { return FDM1->THeads2; },
    .userMayChange = [] { return UserAccess.FSanad2 == TAccessForms::FullAccess; },
};

// The conditions sit in the query, so an unknown code, a group account, an account with children
// and one hidden from the user all give the same empty result. Null totals and limits are read as
// 0, which LimitRefusal takes as "no limit". The query is not wrapped in TryDatabase, so handling
// a database error is left to the caller.
std::optional<TPostableAccount> FindPostableAccount(const QString& code)
{
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral(
        "SELECT a.Acc_Code, btrim(a.Acc_Name) AS Acc_Name, coalesce(btrim(a.Desc_In_Sanad), '') AS Desc_In_Sanad, "
        "coalesce(a.Bedeh, 0) AS Bedeh, coalesce(a.Bestan, 0) AS Bestan, coalesce(a.L_Bedeh, 0) AS L_Bedeh, "
        "coalesce(a.L_Bestan, 0) AS L_Bestan FROM dbo.Accounting_Code a "
        "WHERE a.Acc_Code = :Code AND a.Acc_Level >= 3 AND NOT a.Has_Child "
        "AND dbo.IsVisible((SELECT dbo.UserAccList(CAST(:ViAcc AS text))), a.Acc_Code)"));
    BindParams(q, {{"Code", code.trimmed()}, {"ViAcc", Session().VisAcc}});
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return TPostableAccount{q.FieldByName(u"Acc_Code").AsString(), q.FieldByName(u"Acc_Name").AsString(),
                            q.FieldByName(u"Desc_In_Sanad").AsString(), q.FieldByName(u"Bedeh").AsCurrency(),
                            q.FieldByName(u"Bestan").AsCurrency(), q.FieldByName(u"L_Bedeh").AsCurrency(),
                            q.FieldByName(u"L_Bestan").AsCurrency()};
}

// Adds the amount to the account's total on the same side, after taking out what the article
// replaces. With a debit limit of 1000, a total of 900 and without 200, an amount of 300 gives
// exactly 1000 and passes, while 301 is refused. The opposite side's total does not offset
// anything.
QString LimitRefusal(const TPostableAccount& acc, int side, Currency amount, Currency without)
{
    if (side == 0 && acc.limitBedeh > Currency() && acc.bedeh - without + amount > acc.limitBedeh)
        return kMsgDebitLimit;
    if (side == 1 && acc.limitBestan > Currency() && acc.bestan - without + amount > acc.limitBestan)
        return kMsgCreditLimit;
    return {};
}

// Looks in all accounts, with none of the level or visibility conditions of FindPostableAccount,
// so a name found here does not mean that the account can take an article.
QString AccountName(const QString& code)
{
    db::Query q(&FDM1->MSConnection1);
    q.SetSQL(QStringLiteral("SELECT btrim(Acc_Name) AS Acc_Name FROM dbo.Accounting_Code WHERE Acc_Code = :Code"));
    BindParams(q, {{"Code", code.trimmed()}});
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(u"Acc_Name").AsString();
}

std::optional<TAccountPick> PickAccount(QWidget* owner, const QString& typed, bool tree, QWidget* below)
{
    TFindCodeOpen o;
    o.page = tree ? TFindCodePage::Tree : TFindCodePage::Flat;
    // Fixes the picker to the page chosen by tree.
    o.modeChoice = false;
    o.typed = typed;
    o.below = below;
    const auto c = FindAccountCode(owner, o);
    if (!c)
        return std::nullopt;
    return TAccountPick{c->AccCode.trimmed(), c->AccName.trimmed(), c->AccDesc.trimmed()};
}

// The caller chooses the number and the date. Only the procedure call decides the result: once it
// succeeds, the steps after it log, refresh and inform, and the function returns true.
bool NewVoucherHead(int number, const QDate& date, const QString& activity)
{
    db::StoredProc& sp = FDM1->SP_Temp;
    int result = 0;
    if (!TryDatabase(QStringLiteral("MainForm"), kMsgDbError, [&] {
            sp.Close();
            sp.SetStoredProcName(QString::fromLatin1(kNewHeadsProcedure));
            sp.ParamByName(u"Sg_NuSanad").SetAsInteger(number);
            sp.ParamByName(u"Sg_Date_Sanad").SetAsDate(date);
            sp.ExecProc();
            result = sp.ReturnValue().toInt();
        })) {
        sp.Close();
        return false;
    }
    // Any result other than -3, -2 and -1 counts as success.
    switch (result) {
    case -3:
        ShowMsg(kMsgSanadOutOfRange);
        return false;
    case -2:
        ShowMsg(kMsgSanadDuplicate);
        return false;
    case -1:
        ShowMsg(kMsgSanadCreateError);
        return false;
    default:
        break;
    }
    SabteUserActivity(Session().UserCode.toInt(), AcKindCreate, activity.isEmpty() ? kSanadActivityText : activity,
                      QString::number(number));
    // Reopens nothing: a header table that no window has opened yet stays closed.
    if (FDM1->THeads.Active())
        FDM1->THeads.Refresh();
    db::Query& q = FDM1->TmpQuery;
    q.Close();
    // With vouchers 10 and 15 present, creating 12 finds 15 and shows no message; creating 16
    // finds no row, so the user is told that it is now the last voucher.
    q.SetSQL(QStringLiteral("SELECT A_Num FROM dbo.HeadS WHERE M_Num > :M_Num"));
    BindParams(q, {{"M_Num", qint64(number)}});
    q.Open();
    const bool last = q.IsEmpty();
    q.Close();
    if (last)
        ShowMsg(kMsgSanadIsLast);
    return true;
}
