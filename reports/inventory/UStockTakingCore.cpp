/*
 * Declares the stock-taking procedures of the server as TOperation constants and performs the
 * counting ones for the active tag. SetActive copies a tag's row into the core; SetCount, Refresh
 * and FillUncounted then pack its id and their inputs into a TRecord and pass it to run(), which
 * performs the operation and shows the messages. After a successful count the caller hands the
 * line and its new count to AfterCount, which opens the variant dialogs that were registered
 * beforehand. The operations that create, delete and close a tag are declared here but not
 * performed by the core.
 */
#include "reports/inventory/UStockTakingCore.h"

#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/db/DataSet.h"

namespace {

const QString kTagText = QStringLiteral("تگ انبارگردنی");

// The slot is a function-local static behind a reference: it is built on first use, so a
// registration during another file's static initialisation finds it ready. Until it is filled it
// holds an empty std::function, which tests false and makes AfterCount skip the dialog.
TSerialCountDialog& serialDialog()
{
    static TSerialCountDialog d;
    return d;
}
TVariantCountDialog& expiryDialog()
{
    static TVariantCountDialog d;
    return d;
}
TVariantCountDialog& modelDialog()
{
    static TVariantCountDialog d;
    return d;
}

// Shared by the refresh and both fills. It must stay above them, because objects at namespace
// scope in one file are initialised in the order of their definitions and those operations copy
// this list.
const QList<TOutcome> kCountingOutcomes = {{-2, kMsgStockTagNotCounting}};

// Runs a writer of the core: its refusal or error shown, and its own text after a success
// unless the count came from a reader or an import.
TOpResult run(const TOperation& op, const TRecord& rec, const QString& who, bool quiet)
{
    const TOpResult r = PerformOperation(op, rec, {FDM1->MSConnection1, Session().UserCode, who});
    // Failures get through even when quiet: an import of 500 rows with two refusals shows those
    // two and stays silent on the other 498.
    if (!r.Ok() || !quiet)
        ShowOutcome(r);
    // The done text is optional; kStockTakingFillZero has none, so its success ends without a
    // closing message.
    if (r.Ok() && !quiet && !op.done.isEmpty())
        ShowMsg(op.done);
    return r;
}

} // namespace

// The answers separate a tag still open (-2), a number already used (-1) and no warehouse chosen
// (-3). The done text asks the user to hold purchases, sales and other goods operations until
// counting ends, since such movements make the stock differ from what the tag recorded, which
// kStockTakingEnd answers with -5.
const TOperation kNewStockTag{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("New_StockTacking;1"),
    .args = {"ST_Num", "BeginDate", "Stock_ACode", OrNull("WareHouseman1"), OrNull("WareHouseman2"), "VisibilityUSer"},
    .outcomes = {{-2, kMsgStockTagOpen},
                 {-1, "شماره انبارگرداني وارد شده قبلا استفاده شده است."},
                 {-3, "انبار مورد نظر را جهت انبارگرداني انتخاب نمائيد."}},
    .error = kMsgInsertFailed,
    .activity = {AcKindCreate, kTagText, QStringLiteral("ST_Num")},
    .done = QStringLiteral("تگ انبار گرداني جديد به درستي ايجاد شد\r\nبخاطر داشته باشيد تا پايان انبار گرداني نبايد از "
                           "عمليات خريد و فروش و ساير\r\nعمليات مرتبط با کالا استفاده نماييد"),
    .changes = {QStringLiteral("H_StockTaking")},
};

// A tag can't be deleted once it has led to something: a shortage invoice (-4), a surplus invoice
// (-3) or final confirmation (-2). The %s in the -4 text is the place of the invoice number.
const TOperation kDelStockTag{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("Del_StockTaking;1"),
    .args = {"ST_Num"},
    .outcomes = {{-4, "براي اين انبار گرداني فاکتور حواله کالاهاي کسري صادر شده است\r\n شماره فاکتور  : %s "},
                 {-3, "براي انبارگرداني مورد نظر فاکتور اضافي کالا صادر شده است."},
                 {-2, "این انبارگردانی به تایید نهایی رسیده است."},
                 {-1, "شماره انبارگرداني مورد نظر صحيح نمي باشد.."}},
    .error = kMsgInsertFailed,
    .activity = {AcKindDelete, kTagText, QStringLiteral("ST_Num")},
    .done = QStringLiteral("تگ انبار گرداني جديد به درستي حذف شد"),
    .changes = {QStringLiteral("H_StockTaking")},
};

// Line_RowID and New_Count come back as outputs because the entered figure need not be the line's
// count: with AddToOld it is added to the earlier one. AfterCount needs the resulting count, not
// the typed one. No activity is declared, so the record carries no ST_Num.
const TOperation kStockTakingSetCount{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("StockTaking_SetCount;1"),
    .args = {"ST_Id", "K_Code", "Count1", "AddToOld"},
    .outputs = {QStringLiteral("Line_RowID"), QStringLiteral("New_Count")},
    .outcomes = {{-1, "کالاي مورد نظر يافت نشد."}, {-2, kMsgStockTagNotCounting}, {-3, "تعداد شمارش نمي تواند منفي باشد."}},
    .done = kMsgStockCountSaved,
};

// ST_Num is not an argument of the procedure, but the activity names it, so the record must hold
// it beside ST_Id. The done text asks for the counts to be checked again because the system stock
// they are compared with may have moved.
const TOperation kStockTakingRefresh{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("StockTaking_Refresh;1"),
    .args = {"ST_Id"},
    .outcomes = kCountingOutcomes,
    .activity = {AcKindEdit, QStringLiteral("بروزرسانی موجودی کالاها در تگ"), QStringLiteral("ST_Num")},
    .done = QStringLiteral("لطفاً مقادير شمارش شده خود را مجدداً بررسي نماييد."),
};

// Same procedure as kStockTakingFillZero; the constant WithSystem decides whether uncounted lines
// get the system stock or zero. Being a Const, it is not taken from the page's input.
const TOperation kStockTakingFillSystem{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("StockTaking_FillUncounted;1"),
    .args = {"ST_Id", Const("WithSystem", true), OrNull("GroupCode"), OrNull("PartCode"), OrNull("Maker"), OrNull("NameText")},
    .outcomes = kCountingOutcomes,
    .activity = {AcKindEdit, QStringLiteral("جایگزینی مقادیر سیستم برای کالاهای شمارش نشده"), QStringLiteral("ST_Num")},
    .done = QStringLiteral("عملیات جایگزینی مقادیر سیستم بجای کالای شمارش نشده به درستی انجام شد"),
};

const TOperation kStockTakingFillZero{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("StockTaking_FillUncounted;1"),
    .args = {"ST_Id", Const("WithSystem", false), OrNull("GroupCode"), OrNull("PartCode"), OrNull("Maker"), OrNull("NameText")},
    .outcomes = kCountingOutcomes,
    .activity = {AcKindEdit, QStringLiteral("جایگزینی صفر برای کالاهای شمارش نشده"), QStringLiteral("ST_Num")},
};

// Answer codes mean different things by kind, so each kind has its own list: -1 is a row not
// stored for a model, a production date not before the expiry date for a batch, and a missing
// serial for a serial. Only -2, the tag no longer counting, is common to them all.
variants::TSubRowWording StockTakingWording()
{
    using variants::TSubRowKind;
    variants::TSubRowWording w;
    const TOutcome ended{-2, kMsgStockTagNotCounting};
    w.save[int(TSubRowKind::Model)] = {kMsgInsertFailed, {{-1, variants::kMsgNotStored}, ended}, kMsgInsertFailed};
    // Colour copies the model's wording, so the model's entry has to be assigned first.
    w.save[int(TSubRowKind::Colour)] = w.save[int(TSubRowKind::Model)];
    w.save[int(TSubRowKind::Batch)] = {
        kMsgInsertFailed,
        {{-1, QStringLiteral("تاريخ توليد بايد از تاريخ انقضا كوچكتر باشد")},
         ended,
         {-4, QStringLiteral("براي اين كالا  قبلا اين شماره توليد وارد شده . تاريخ توليد يا تاريخ انقضا را اشتباه وارد كرده ايد")}},
        kMsgInsertFailed};
    w.save[int(TSubRowKind::Serial)] = {kMsgInsertFailed,
                                        {{-1, QStringLiteral("شماره سريال را وارد نمائيد")},
                                         ended,
                                         {-3, QStringLiteral("اين شماره سريال قبلا در سيستم وارد شده است و تکراري مي باشد.")},
                                         {-4, QStringLiteral("اين شماره سريال قبلاً براي کالاي شما انتخاب شده است")}},
                                        kMsgInsertFailed};
    // Removing rows has a single worded refusal, the ended count.
    w.remove = {{}, {ended}};
    return w;
}

// ---- Closing a tag.

const TOperation kStockTakingValue{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("CalcArzesh_DStocking;1"),
    .args = {"StID", "inDate"},
    .outcomes = {{-2, kMsgStockTagNotCounting}, {-3, kMsgStockUncounted}},
    .error = kMsgInsertFailed,
    .changes = {QStringLiteral("D_StockTaking")},
};

// Expects the valuation to have run: -6 asks for kStockTakingValue first, and -4 reports goods
// whose price could not be worked out. Uncounted lines (-3) block both operations. The activity
// reads ST_Num, so a caller has to supply it though the procedure takes ST_Id alone.
const TOperation kStockTakingEnd{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("StockTaking_End;1"),
    .args = {"ST_Id"},
    .outcomes = {{-2, kMsgStockTagNotCounting},
                 {-3, kMsgStockUncounted},
                 {-4, kMsgStockNoValue},
                 {-5, "موجودی تعدادی از کالاهای انبارگردانی یا موجودی واقعی متفاوت است"},
                 {-6, "ابتدا باید ارزش گذاری کالاها محاسبه گردد."}},
    .activity = {AcKindEdit, QStringLiteral("ثبت پایان شمارش انبارگردانی"), QStringLiteral("ST_Num")},
    .done = kMsgStockEnded,
    .changes = {QStringLiteral("H_StockTaking")},
};

// First of two steps: the TmpId it returns is an argument of the issue operations below. Shortage
// comes from the caller's record here but is fixed in those, so the caller must pick the issue
// operation that matches the value it built with.
const TOperation kStockTakingBuild{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("StockTaking_Build;1"),
    .args = {"ST_Id", "Shortage"},
    .status = QStringLiteral("return_value"),
    .outputs = {QStringLiteral("TmpId"), QStringLiteral("K_Code")},
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

const TOperation kStockTakingIssueShortage{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("StockTaking_Issue;1"),
    .args = {"ST_Id", Const("Shortage", true), "TmpId", "Number"},
    .status = QStringLiteral("return_value"),
    .outputs = {QStringLiteral("NuGhabz"), QStringLiteral("NewNum")},
    .error = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي"),
    .errorDetail = true,
    .activity = {AcKindCreate, QStringLiteral("فاکتور کسری کالا"), QStringLiteral("Number")},
    .changes = {QStringLiteral("H_StockTaking"), QStringLiteral("H_FZ")},
};

// Differs from the shortage issue in the Shortage constant, the activity text and the second
// changed table, H_KH in place of H_FZ. Keep the two declarations in step when the procedure's
// arguments change.
const TOperation kStockTakingIssueSurplus{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("StockTaking_Issue;1"),
    .args = {"ST_Id", Const("Shortage", false), "TmpId", "Number"},
    .status = QStringLiteral("return_value"),
    .outputs = {QStringLiteral("NuGhabz"), QStringLiteral("NewNum")},
    .error = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي"),
    .errorDetail = true,
    .activity = {AcKindCreate, QStringLiteral("فاکتور خرید کالا"), QStringLiteral("Number")},
    .changes = {QStringLiteral("H_StockTaking"), QStringLiteral("H_KH")},
};

// Returns the tag to the counting stage, which is possible until the final confirmation; after
// that the answer is -2.
const TOperation kStockTakingBack{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("StockTaking_Back;1"),
    .args = {"ST_Id"},
    .status = QStringLiteral("return_value"),
    .outputs = {QStringLiteral("Code")},
    .outcomes = {{-2, "این انبارگردانی به تایید نهایی رسیده است."}},
    .failure = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي"),
    .failureCode = true,
    .error = QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي"),
    .errorDetail = true,
    .done = QStringLiteral("روند انبارگردانی به مرحله شمارش بازگشت"),
    .changes = {QStringLiteral("H_StockTaking")},
};

// Takes a list of goods codes and has their count accepted as zero. It issues nothing itself: the
// done text sends the user back to issue the documents again.
const TOperation kStockTakingAcceptCounts{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("StockTaking_AcceptCounts;1"),
    .args = {"ST_Id", "K_Codes"},
    .done = QStringLiteral("برای کالاهای موردنظر شمارش صفر در نظر گرفته شد.\rلطفا مجددا صدور و رسید حواله را صادر نمایید."),
    .changes = {QStringLiteral("D_StockTaking")},
};

// The last step: -3 refuses a tag whose counting has not been ended yet, and -2 one already
// confirmed. Its activity is keyed by ST_Id, so the record needs no ST_Num.
const TOperation kStockTakingConfirm{
    .preset = TOpPreset::Change,
    .procedure = QStringLiteral("StockTaking_Confirm;1"),
    .args = {"ST_Id"},
    .outcomes = {{-2, "این انبارگردانی به تایید نهایی رسیده است."}, {-3, "ابتدا باید تایید نهایی تگ انبارگردانی صادر گردد."}},
    .activity = {AcKindEdit, QStringLiteral("تایید نهایی انبارگردانی"), QStringLiteral("ST_Id")},
    .done = kMsgStockEnded,
    .changes = {QStringLiteral("H_StockTaking")},
};

void SetSerialCountDialog(TSerialCountDialog dialog) { serialDialog() = std::move(dialog); }

void SetVariantCountDialogs(TVariantCountDialog expiry, TVariantCountDialog model)
{
    expiryDialog() = std::move(expiry);
    modelDialog() = std::move(model);
}

// Reads the dataset's current row, so the caller must have it open and positioned on the line. The
// result is a snapshot: realMojodi stays the system stock as read, whatever the dataset does
// later.
TStockTakingLine TStockTakingLine::FromRow(const db::DataSet& lines)
{
    TStockTakingLine l;
    l.rowId = lines.FieldByName(u"RowID").AsLargeInt();
    l.kCode = lines.FieldByName(u"K_Code").AsString().trimmed();
    l.kName = lines.FieldByName(u"K_Name1").AsString().trimmed();
    l.realMojodi = Quantity::FromValue(lines.FieldByName(u"RealMojodi").Value());
    l.serial = lines.FieldByName(u"Serial_flag").AsBoolean();
    l.exp = lines.FieldByName(u"Exp_Flag").AsBoolean();
    l.model = lines.FieldByName(u"Model_Flag").AsBoolean();
    return l;
}

void TStockTakingCore::SetActive(const db::DataSet& tags)
{
    // Without a row every tag field is reset, or HasTag would stay true and the writers would go
    // on sending the previous tag's id.
    if (!tags.Active() || tags.IsEmpty()) {
        Active_StockID = 0;
        Active_StockNum = 0;
        Active_ACode.clear();
        Active_AName.clear();
        Finished = false;
        return;
    }
    Active_StockID = tags.FieldByName(u"ST_Id").AsInteger();
    Active_StockNum = tags.FieldByName(u"ST_Num").AsInteger();
    Active_ACode = tags.FieldByName(u"Stock_ACode").AsString().trimmed();
    Active_AName = tags.FieldByName(u"A_Name").AsString().trimmed();
    // Either sign is enough: a row with Finished false but a FinishDate set still counts as
    // finished.
    Finished = tags.FieldByName(u"Finished").AsBoolean() || !tags.FieldByName(u"FinishDate").IsNull();
}

TOpResult TStockTakingCore::SetCount(const QString& kCode, Quantity count, bool addToOld) const
{
    const TRecord rec{{QStringLiteral("ST_Id"), Active_StockID},
                      {QStringLiteral("K_Code"), kCode},
                      {QStringLiteral("Count1"), count.ToValue()},
                      {QStringLiteral("AddToOld"), addToOld}};
    // A reader's or an import's rows say nothing but their errors.
    return run(kStockTakingSetCount, rec, who, Quiet());
}

TOpResult TStockTakingCore::Refresh() const
{
    return run(kStockTakingRefresh, {{QStringLiteral("ST_Id"), Active_StockID}, {QStringLiteral("ST_Num"), Active_StockNum}},
               who, false);
}

TOpResult TStockTakingCore::FillUncounted(bool withSystem, const TStockTakingFilter& f) const
{
    // The record holds the fields both fill operations name, so one record serves whichever is
    // chosen below.
    const TRecord rec{{QStringLiteral("ST_Id"), Active_StockID}, {QStringLiteral("ST_Num"), Active_StockNum},
                      {QStringLiteral("GroupCode"), f.group},   {QStringLiteral("PartCode"), f.part},
                      {QStringLiteral("Maker"), f.maker},       {QStringLiteral("NameText"), f.name}};
    return run(withSystem ? kStockTakingFillSystem : kStockTakingFillZero, rec, who, false);
}

// Call it after SetCount has succeeded, with the line as read before the count. For a system stock
// of 10 and a count of 7, the serial dialog is asked for 3 with shortage true, the expiry dialog
// for 7 and the model dialog for 3; a count of 12 gives 2 with shortage false, 12 and 2.
void TStockTakingCore::AfterCount(QWidget* owner, const TStockTakingLine& line, Quantity newCount) const
{
    TSerialCountRequest req{.tagId = Active_StockID, .line = line, .aCode = Active_ACode, .aName = Active_AName, .request = {}, .shortage = false};
    // The smaller is taken from the larger, so the difference is never negative; its direction
    // travels separately in req.shortage.
    const Quantity diff = newCount > line.realMojodi ? newCount - line.realMojodi : line.realMojodi - newCount;
    // The line's earlier rows of the kind go (a model's with the colour rows of the goods).
    const variants::TSubRowStore rows({variants::TSubRowOwner::StockTaking, Active_StockID, line.rowId, Active_ACode, line.kCode},
                                      who, StockTakingWording());
    const auto clear = [&](variants::TSubRowKind kind) { return rows.Clear(kind); };
    if (line.serial) {
        // A line whose count is its system stock has no serial to name, nor anything else.
        if (newCount == line.realMojodi)
            return;
        // The dialog is tested before clear() runs, so with none registered the earlier rows are
        // kept. If clearing fails, the dialog stays closed.
        if (serialDialog() && clear(variants::TSubRowKind::Serial)) {
            req.request = diff;
            req.shortage = line.realMojodi > newCount;
            serialDialog()(owner, req);
        }
    }
    // Batches are split over the whole count, not the difference, and nothing is cleared here
    // before the dialog opens.
    if (line.exp && expiryDialog()) {
        req.request = newCount;
        expiryDialog()(owner, req);
    }
    // A line without serials gets here even when its count equals the system stock; its old model
    // rows are then cleared and the dialog opens with a request of 0.
    if (line.model && modelDialog() && clear(variants::TSubRowKind::Model)) {
        req.request = diff;
        modelDialog()(owner, req);
    }
}
