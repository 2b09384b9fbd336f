#include "ledger/UVoucherStore.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "ledger/UFindCode.h"
#include "ledger/USanad.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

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

QList<TOutcome> deleteOutcomes()
{
    QList<TOutcome> o{{-1, kMsgDelGone}, {-2, kMsgDelFixed}, {-3, kMsgDelAuto}, {-4, kMsgDelReconciled},
                      {-10, kMsgDeleteFailed}, {0, QString()}};
    for (int c = -9; c <= -5; ++c)
        o.append({c, QString()});
    return o;
}

QList<TOutcome> finaliseOutcomes(int mNum)
{
    return {{1, QStringLiteral("سند جاري با شماره ") + QString::number(mNum) + QStringLiteral(" صادر شد")},
            {-1, "سند مورد نظر خالي مي باشد"},
            {-2, "سند مورد نظر تراز نمي باشد"},
            {-5, "خطا در سيستم(خطاي بحراني) لطفا\" با verozizi تماس بگيريد"},
            {0, QString()}};
}

const QList<TOutcome> kUnfinaliseOutcomes{
    {1, "اين سند براي ويرايش مجدد آماده ميباشد\rفراموش نکنيد که سند را دوباره به حالت قطعي در آوريد"},
    {-1, "خطا در غير قطعي کردن سند استاندارد"},
    {-2, "حسابهاي اين سند بسته شده است\rشما نميتوانيد آن را به حالت غير قطعي در آوريد"},
    {-3, "شماره سند مورد نظر استباه است"},
    {-4, "سندي را که شما خواهان غير قطعي کردن آن هستيد داراي آرتيکل مغايرت گيري شده بانک است\rشما "
         "نميتوانيد آن را به حالت غير قطعي در آوريد"},
    {0, QString()}};

const QList<TOutcome> kNewVoucherOutcomes{
    {-3, kMsgSanadOutOfRange}, {-2, kMsgSanadDuplicate}, {-1, kMsgSanadCreateError}};

// The in-place change of a line (its account kept): written, or gone, final, or a protected
// line's amount or side.
const QList<TOutcome> kEditOutcomes{
    {-1, kMsgDelGone}, {-2, kMsgVoucherFinal}, {-3, kMsgAutoArticle}};

// A voucher's date or description: gone or final.
const QList<TOutcome> kHeaderOutcomes{{-1, kMsgSanadNotFound}, {-2, kMsgVoucherFinal}};

} // namespace

const TOperation kNewArticle{
    .procedure = QStringLiteral("N_Sanad_Record;1"),
    .args = {"Num", "Acc_Code", "Type", "price", OrNull("Comment"), OrNull("ExpenseCenter"), "NOTE", "message"},
    .status = QStringLiteral("message"),
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

const TOperation kDelArticle{
    .procedure = QStringLiteral("D_Sanad_Record;1"),
    .args = {"ID"},
    .outcomes = deleteOutcomes(),
    .failure = QString(),
    .error = kMsgDeleteFailed,
    .errorDetail = true,
};

const TOperation kEditArticle{
    .procedure = QStringLiteral("Edit_Sanad_Record;1"),
    .args = {"ID", "Type", "price", OrNull("Comment"), "NOTE"},
    .outcomes = kEditOutcomes,
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

TRecord InPlaceArticleRecord(qint64 id, int side, Currency amount, const QVariant& comment, const QString& note)
{
    return TRecord{{QStringLiteral("ID"), id},
                   {QStringLiteral("Type"), side},
                   {QStringLiteral("price"), amount.ToString()},
                   {QStringLiteral("Comment"), comment},
                   {QStringLiteral("NOTE"), note}};
}

const TOperation kSetVoucherDate{
    .procedure = QStringLiteral("Set_Voucher_Date;1"),
    .args = {"A_Num", "User_Date"},
    .outcomes = kHeaderOutcomes,
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

const TOperation kSetVoucherNote{
    .procedure = QStringLiteral("Set_Voucher_Note;1"),
    .args = {"A_Num", "Note", "AccuntManName"},
    .outcomes = kHeaderOutcomes,
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

const TOperation kNewVoucher{
    .procedure = QStringLiteral("New_Heads;1"),
    .args = {"Sg_NuSanad"},
    .outcomes = kNewVoucherOutcomes,
    .failure = kMsgSanadCreateError,
    .error = kMsgSanadCreateError,
};

TOperation FinaliseOperation(int mNum)
{
    return TOperation{
        .procedure = QStringLiteral("Sodore_Sanad;1"),
        .args = {"M_Num", "S_Date", "Mes"},
        .status = QStringLiteral("Mes"),
        .outcomes = finaliseOutcomes(mNum),
        .failure = QString(),
        .error = kMsgOperationDbError,
        .errorDetail = true,
        .activity = {AcKindEdit, QStringLiteral("قطعی کردن سند"), QStringLiteral("A_Num")},
    };
}

const TOperation kUnfinalise{
    .procedure = QStringLiteral("De_Sodore_Sanad;1"),
    .args = {"M_Num", "Del_VB", "Msg"},
    .status = QStringLiteral("Msg"),
    .outcomes = kUnfinaliseOutcomes,
    .failure = QString(),
    .error = kMsgOperationDbError,
    .errorDetail = true,
    .activity = {AcKindEdit, QStringLiteral("غیر قطعی کردن سند"), QStringLiteral("M_Num")},
};

// TransferSanad's and TransferToSanad2's texts where they share a status.
const QString kMsgMoveFixed = QStringLiteral("سند مورد نظر شما قطعي است ابتدا بايد به حالت غير قطعي دربيايد");
const QString kMsgMoveMissing = QStringLiteral("سند مورد نظر شما وجود ندارد");
const QString kMsgMoveCreateError = QStringLiteral("خطا در توليد سند حسابداري جديد");
const QString kMsgMoveError = QStringLiteral("بروز خطا در انتقال سند");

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

bool ReplaceArticle(const TOperation& del, qint64 id, const TOperation& insert, const TRecord& rec, const QString& who)
{
    bool done = false;
    TryDatabase(who, kMsgInsertFailed, [&] {
        db::Transaction work(FDM1->MSConnection1);
        if (!RunOperation(del, TRecord{{QStringLiteral("ID"), id}}, who).Ok())
            return;
        if (!RunOperation(insert, rec, who).Ok())
            return;
        work.Commit();
        done = true;
    });
    return done;
}

const TOperation kNewArticle2{
    .procedure = QStringLiteral("N_Sanad_Record2;1"),
    .args = {"S_HID", "Acc_Code", "Type", "price", OrNull("Comment"), "NOTE", "message"},
    .status = QStringLiteral("message"),
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

const TOperation kDelArticle2{
    .procedure = QStringLiteral("D_Sanad_Record2;1"),
    .args = {"ID"},
    .outcomes = deleteOutcomes(),
    .failure = QString(),
    .error = kMsgDeleteFailed,
    .errorDetail = true,
};

const TOperation kEditArticle2{
    .procedure = QStringLiteral("Edit_Sanad_Record2;1"),
    .args = {"ID", "Type", "price", OrNull("Comment"), "NOTE"},
    .outcomes = kEditOutcomes,
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

const TOperation kSetVoucherDate2{
    .procedure = QStringLiteral("Set_Voucher_Date2;1"),
    .args = {"A_Num", "User_Date"},
    .outcomes = kHeaderOutcomes,
    .failure = kMsgInsertFailed,
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

const TOperation kNewVoucher2{
    .procedure = QStringLiteral("New_Heads2;1"),
    .args = {"Sg_NuSanad2"},
    .outcomes = kNewVoucherOutcomes,
    .failure = kMsgSanadCreateError,
    .error = kMsgSanadCreateError,
};

TOperation FinaliseOperation2(int mNum)
{
    return TOperation{
        .procedure = QStringLiteral("Sodore_Sanad2;1"),
        .args = {"M_Num", "S_Date", "Mes"},
        .status = QStringLiteral("Mes"),
        .outcomes = finaliseOutcomes(mNum),
        .failure = QString(),
        .error = kMsgOperationDbError,
        .errorDetail = true,
    };
}

const TOperation kUnfinalise2{
    .procedure = QStringLiteral("De_Sodore_Sanad2;1"),
    .args = {"M_Num", "Msg"},
    .status = QStringLiteral("Msg"),
    .outcomes = kUnfinaliseOutcomes,
    .failure = QString(),
    .error = kMsgOperationDbError,
    .errorDetail = true,
};


const TVoucherSet kFirstVoucherSet{&kNewArticle,    &kDelArticle, &kEditArticle, &kSetVoucherDate,
                                   &kUnfinalise,    &FinaliseOperation, "Nu_A_Sanad"};
const TVoucherSet kSecondVoucherSet{&kNewArticle2, &kDelArticle2, &kEditArticle2, &kSetVoucherDate2,
                                    &kUnfinalise2, &FinaliseOperation2, "Nu_Sanad2"};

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

QString LimitRefusal(const TPostableAccount& acc, int side, Currency amount, Currency without)
{
    if (side == 0 && acc.limitBedeh > Currency() && acc.bedeh - without + amount > acc.limitBedeh)
        return kMsgDebitLimit;
    if (side == 1 && acc.limitBestan > Currency() && acc.bestan - without + amount > acc.limitBestan)
        return kMsgCreditLimit;
    return {};
}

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
    o.modeChoice = false;
    o.typed = typed;
    o.below = below;
    const auto c = FindAccountCode(owner, o);
    if (!c)
        return std::nullopt;
    return TAccountPick{c->AccCode.trimmed(), c->AccName.trimmed(), c->AccDesc.trimmed()};
}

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
    if (FDM1->THeads.Active())
        FDM1->THeads.Refresh();
    db::Query& q = FDM1->TmpQuery;
    q.Close();
    q.SetSQL(QStringLiteral("SELECT A_Num FROM dbo.HeadS WHERE M_Num > :M_Num"));
    BindParams(q, {{"M_Num", qint64(number)}});
    q.Open();
    const bool last = q.IsEmpty();
    q.Close();
    if (last)
        ShowMsg(kMsgSanadIsLast);
    return true;
}
