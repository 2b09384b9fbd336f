/*
 * Reads and writes the sub-rows of one document or tag line through server procedures. Every
 * request starts from the record built by keys(), so the line given to the constructor fixes which
 * rows the store can reach. Single writes pass through perform(), which adds those keys to the
 * caller's values and puts the kind's wording into a copy of a declared operation; told() then
 * shows the result and turns it into a bool, while the quiet forms hand the result back.
 * SaveModelWithColour builds a chain of two such operations itself. Reads go either through
 * totals(), which returns values, or through open(), which leaves a result set in the caller's
 * StoredProc.
 */
#include "warehouse/variants/USubRowStore.h"

#include "core/UDM1.h"
#include "core/UOperationChain.h"
#include "core/URecord.h"
#include "core/USession.h"
#include "platform/db/StoredProc.h"

namespace variants {

namespace {

// Any owner other than TmpLine is sent as "S".
QString ownerCode(TSubRowOwner o) { return o == TSubRowOwner::TmpLine ? QStringLiteral("T") : QStringLiteral("S"); }

// The letters must agree with the Const "Kind" of the save operations, because only the delete
// operation takes its kind from here. Batch is "E". Serial leaves the switch and shares the final
// return, so an added enum value without a case would be sent as "S" too.
QString kindCode(TSubRowKind k)
{
    switch (k) {
    case TSubRowKind::Model: return QStringLiteral("M");
    case TSubRowKind::Colour: return QStringLiteral("C");
    case TSubRowKind::Batch: return QStringLiteral("E");
    case TSubRowKind::Serial: break;
    }
    return QStringLiteral("S");
}

// QDate::toString gives an empty string for an invalid date, so a date left unset travels as empty
// text; 5 March 2024 travels as "2024/03/05".
const QString kDateText = QStringLiteral("yyyy/MM/dd");

} // namespace

// The line's keys lead every write; the kind's values follow (the server's argument names).
const TOperation kSaveModelRow{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("SubRow_Save;1"),
    .args = {"Owner", Const("Kind", QStringLiteral("M")), "Header_Id", "Line_RowId", "A_Code", "K_Code", "Row_Id", "M_Code",
             "Qty"},
    .status = QStringLiteral("return_value"),
    .outputs = {QStringLiteral("Saved_RowId")},
    .failure = kMsgNotStored,
    .errorDetail = true,
};
// Besides the model row's values it carries Model_RowId, which ties the colour to its model row
// and is 0 when that row does not exist yet.
const TOperation kSaveColorRow{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("SubRow_Save;1"),
    .args = {"Owner", Const("Kind", QStringLiteral("C")), "Header_Id", "Line_RowId", "A_Code", "K_Code", "Row_Id",
             "Model_RowId", "M_Code", "C_Code", "Qty"},
    .status = QStringLiteral("return_value"),
    .outputs = {QStringLiteral("Saved_RowId")},
    .failure = kMsgNotStored,
    .errorDetail = true,
};
// OnSame carries the answer for a batch the line already has; SaveBatchQuiet fills it from
// TOnSameBatch.
const TOperation kSaveBatchRow{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("SubRow_Save;1"),
    .args = {"Owner", Const("Kind", QStringLiteral("E")), "Header_Id", "Line_RowId", "A_Code", "K_Code", "Row_Id", "BatchNo",
             "Manu_Date", "Manu_Shdate", "Exp_Date", "Exp_ShDate", "Qty", "Exp_Note", OrNull("OnSame")},
    .status = QStringLiteral("return_value"),
    .outputs = {QStringLiteral("Saved_RowId")},
    .failure = kMsgNotStored,
    .errorDetail = true,
};
// It has no Qty, unlike the other three saves: a serial row stands for one piece, and Totals()
// reads serials as a count.
const TOperation kSaveSerialRow{
    .preset = TOpPreset::Create,
    .procedure = QStringLiteral("SubRow_Save;1"),
    .args = {"Owner", Const("Kind", QStringLiteral("S")), "Header_Id", "Line_RowId", "A_Code", "K_Code", "Row_Id", "SerialNu",
             "BWar", "EWar", OrNull("Stock")},
    .status = QStringLiteral("return_value"),
    .outputs = {QStringLiteral("Saved_RowId")},
    .failure = kMsgNotStored,
    .errorDetail = true,
};
// One operation serves all kinds, so Kind is an ordinary argument here and each caller must put it
// in the values. Row_Id and M_Code together decide how much is removed; see Delete and
// DeleteColoursWithoutModel.
const TOperation kDeleteSubRows{
    .preset = TOpPreset::Delete,
    .procedure = QStringLiteral("SubRow_Delete;1"),
    .args = {"Owner", "Kind", "Header_Id", "Line_RowId", "A_Code", "K_Code", "Row_Id", OrNull("M_Code")},
};

TSubRowStore::TSubRowStore(TSubRowLine line, QString who, TSubRowWording wording)
    : line_(std::move(line)), who_(std::move(who)), wording_(std::move(wording))
{
}

// Indexes by the enum's numeric value, so the order of TSubRowKind and the four entries of
// TSubRowWording::save belong together; a fifth kind needs a fifth entry.
const TSubRowTexts& TSubRowStore::textsOf(TSubRowKind kind) const { return wording_.save[int(kind)]; }

TRecord TSubRowStore::keys() const
{
    return {{QStringLiteral("Owner"), ownerCode(line_.owner)},
            {QStringLiteral("Header_Id"), line_.header},
            {QStringLiteral("Line_RowId"), line_.line},
            {QStringLiteral("A_Code"), line_.aCode},
            {QStringLiteral("K_Code"), line_.kCode}};
}

// A negative modelRow asks for the line's sums alone and leaves both model arguments out. Zero is
// a real request: a model whose row is not written yet, found by mCode. That is why the test is >=
// 0 and not > 0.
TRecord TSubRowStore::totals(qint64 modelRow, const QString& mCode) const
{
    TRecord args = keys();
    if (modelRow >= 0) {
        args.Set(QStringLiteral("Model_RowId"), modelRow);
        args.Set(QStringLiteral("M_Code"), mCode);
    }
    return FunctionValues(FDM1->MSConnection1, QStringLiteral("SubRow_Totals;1"), args);
}

// All four figures come from a single server read, so they belong to the same moment; prefer this
// to several separate reads when more than one is needed.
TSubRowTotals TSubRowStore::Totals() const
{
    const TRecord r = totals(-1, {});
    return {Quantity::FromValue(r.Value(u"Model_Qty")), Quantity::FromValue(r.Value(u"Batch_Qty")),
            r.Value(u"Serial_Count").toInt(), Quantity::FromValue(r.Value(u"Line_Qty"))};
}

// Runs the same procedure as ModelRowQty and takes another value from it, so asking for both costs
// two calls.
Quantity TSubRowStore::ColourTotal(qint64 modelRow, const QString& mCode) const
{
    return Quantity::FromValue(totals(modelRow, mCode).Value(u"Color_Qty"));
}

Quantity TSubRowStore::ModelRowQty(qint64 modelRow, const QString& mCode) const
{
    return Quantity::FromValue(totals(modelRow, mCode).Value(u"ModelRow_Qty"));
}

namespace {

// Closes first so that a StoredProc still open from an earlier list can be used again. The
// procedure name is set before the parameters are bound, and both before Open().
void open(db::StoredProc& rows, const QString& function, const TRecord& args)
{
    rows.Close();
    rows.SetConnection(&FDM1->MSConnection1);
    rows.SetStoredProcName(function);
    BindParams(rows, args);
    rows.Open();
}

} // namespace

void TSubRowStore::OpenModels(db::StoredProc& rows) const { open(rows, QStringLiteral("SubRow_Models"), keys()); }

// This procedure names its arguments Model_Row and Model, not Model_RowId and M_Code as totals()
// does. With the default modelRow of -1 both go as null and mCode is ignored; with 0 they go as 0
// and mCode.
void TSubRowStore::OpenColours(db::StoredProc& rows, qint64 modelRow, const QString& mCode) const
{
    TRecord args = keys();
    args.Set(QStringLiteral("Model_Row"), modelRow >= 0 ? QVariant(modelRow) : QVariant());
    args.Set(QStringLiteral("Model"), modelRow >= 0 ? QVariant(mCode) : QVariant());
    open(rows, QStringLiteral("SubRow_Colours"), args);
}

void TSubRowStore::OpenBatches(db::StoredProc& rows) const { open(rows, QStringLiteral("SubRow_Batches"), keys()); }

void TSubRowStore::OpenSerials(db::StoredProc& rows) const { open(rows, QStringLiteral("SubRow_Serials"), keys()); }

// An empty serial is sent as null, which keeps "no serial given" distinct from a serial text.
void TSubRowStore::OpenSerialOffer(db::StoredProc& rows, bool sold, const QString& serial) const
{
    TRecord args = keys();
    args.Set(QStringLiteral("Sold"), sold);
    args.Set(QStringLiteral("Serial"), serial.isEmpty() ? QVariant() : QVariant(serial));
    open(rows, QStringLiteral("SubRow_SerialOffer"), args);
}

// Works on a copy because the declared operations are shared constants. An empty failure or error
// text keeps the operation's own, but the outcomes are replaced even by an empty list. With the
// default removal wording, for example, the delete keeps its preset failure and error texts and
// has no listed outcomes.
TOperation TSubRowStore::texted(const TOperation& op, const TSubRowTexts& texts) const
{
    TOperation own = op;
    if (!texts.failure.isEmpty())
        own.failure = texts.failure;
    own.outcomes = texts.outcomes;
    if (!texts.error.isEmpty())
        own.error = texts.error;
    return own;
}

// values is taken by value, so adding the line's keys does not change the caller's record. Callers
// give only what is special to the kind and need not repeat the keys.
TOpResult TSubRowStore::perform(const TOperation& op, TRecord values, const TSubRowTexts& texts) const
{
    const TRecord k = keys();
    for (const QString& name : k.Names())
        values.Set(name, k.Value(name));
    return PerformOperation(texted(op, texts), values, {FDM1->MSConnection1, Session().UserCode, who_});
}

// The result is shown whether it succeeded or not; the bool only tells the caller whether to go
// on.
bool TSubRowStore::told(const TOpResult& r) const
{
    ShowOutcome(r);
    return r.Ok();
}

bool TSubRowStore::SaveModel(const QString& mCode, Quantity qty, qint64 row, qint64* saved) const
{
    const TOpResult r = perform(kSaveModelRow,
                                {{QStringLiteral("Row_Id"), row}, {QStringLiteral("M_Code"), mCode},
                                 {QStringLiteral("Qty"), qty.ToValue()}},
                                textsOf(TSubRowKind::Model));
    // Written only after a success, so after a refusal *saved still holds what the caller put
    // there.
    if (r.Ok() && saved)
        *saved = r.out.Value(u"Saved_RowId").toLongLong();
    return told(r);
}

bool TSubRowStore::SaveColour(qint64 modelRow, const QString& mCode, const QString& cCode, Quantity qty, qint64 row) const
{
    return told(perform(kSaveColorRow,
                        {{QStringLiteral("Row_Id"), row},
                         {QStringLiteral("Model_RowId"), modelRow},
                         {QStringLiteral("M_Code"), mCode},
                         {QStringLiteral("C_Code"), cCode},
                         {QStringLiteral("Qty"), qty.ToValue()}},
                        textsOf(TSubRowKind::Colour)));
}

// Does not use perform(), since both writes must run in one chain. The model has no row yet, so
// Row_Id and Model_RowId are 0 and the colour is tied to it by M_Code alone. Both rows get the
// same quantity: a model of 5 with a colour gives a colour row of 5 and a model row of 5.
bool TSubRowStore::SaveModelWithColour(const QString& mCode, Quantity qty, const QString& cCode) const
{
    // The steps hold pointers to these two locals, so they must stay alive until RunOperationChain
    // has returned.
    const TOperation colour = texted(kSaveColorRow, textsOf(TSubRowKind::Colour));
    const TOperation model = texted(kSaveModelRow, textsOf(TSubRowKind::Model));
    TRecord m = keys(), c = keys();
    m.Set(QStringLiteral("Row_Id"), 0);
    m.Set(QStringLiteral("M_Code"), mCode);
    m.Set(QStringLiteral("Qty"), qty.ToValue());
    for (const auto& [name, value] : std::initializer_list<std::pair<QString, QVariant>>{
             {QStringLiteral("Row_Id"), 0}, {QStringLiteral("Model_RowId"), 0}, {QStringLiteral("M_Code"), mCode},
             {QStringLiteral("C_Code"), cCode}, {QStringLiteral("Qty"), qty.ToValue()}})
        c.Set(name, value);
    QList<TOpStep> steps;
    // The colour goes before the model because the model's save takes over the colour rows waiting
    // under its code. Without a colour the chain has one step, and ChainDone is given 1 instead of
    // 2.
    if (!cCode.isEmpty())
        steps << TOpStep{&colour, c};
    steps << TOpStep{&model, m};
    return ChainDone(RunOperationChain(steps, who_), steps.size());
}

TOpResult TSubRowStore::SaveBatchQuiet(const TSubRowBatch& b, qint64 row, TOnSameBatch onSame) const
{
    // Indexed by TOnSameBatch, so the order must stay Ask, Add, Replace, Keep. Ask has no letter;
    // Replace, with value 2, picks "R".
    static const QString answers[] = {QString(), QStringLiteral("A"), QStringLiteral("R"), QStringLiteral("K")};
    return perform(kSaveBatchRow,
                   {{QStringLiteral("Row_Id"), row},
                    {QStringLiteral("BatchNo"), b.batch},
                    {QStringLiteral("Manu_Date"), b.made.toString(kDateText)},
                    {QStringLiteral("Manu_Shdate"), b.madeSolar},
                    {QStringLiteral("Exp_Date"), b.expires.toString(kDateText)},
                    {QStringLiteral("Exp_ShDate"), b.expiresSolar},
                    {QStringLiteral("Qty"), b.qty.ToValue()},
                    {QStringLiteral("Exp_Note"), b.note},
                    {QStringLiteral("OnSame"), answers[int(onSame)]}},
                   textsOf(TSubRowKind::Batch));
}

// Shows nothing, which lets a caller save several serials and decide itself what to tell;
// SaveSerial is the same write with its result shown.
TOpResult TSubRowStore::SaveSerialQuiet(const QString& serial, const QString& bWar, const QString& eWar, qint64 row,
                                        TSerialStock stock) const
{
    // Indexed by TSerialStock in the order Unchecked, New, InStock; Unchecked has no letter.
    static const QString checks[] = {QString(), QStringLiteral("N"), QStringLiteral("I")};
    return perform(kSaveSerialRow,
                   {{QStringLiteral("Row_Id"), row},
                    {QStringLiteral("SerialNu"), serial},
                    {QStringLiteral("BWar"), bWar},
                    {QStringLiteral("EWar"), eWar},
                    {QStringLiteral("Stock"), checks[int(stock)]}},
                   textsOf(TSubRowKind::Serial));
}

bool TSubRowStore::SaveSerial(const QString& serial, const QString& bWar, const QString& eWar, qint64 row,
                              TSerialStock stock) const
{
    return told(SaveSerialQuiet(serial, bWar, eWar, row, stock));
}

// A null row stands for every row of the kind, which is how Clear works. A caller that means one
// row must therefore be sure that its variant holds an id.
bool TSubRowStore::Delete(TSubRowKind kind, const QVariant& row) const
{
    return told(perform(kDeleteSubRows,
                        {{QStringLiteral("Kind"), kindCode(kind)}, {QStringLiteral("Row_Id"), row},
                         {QStringLiteral("M_Code"), QString()}},
                        wording_.remove));
}

// The null Row_Id leaves M_Code to choose the rows, so mCode must name a model: with a null code
// the values would equal those of Clear for colours.
bool TSubRowStore::DeleteColoursWithoutModel(const QString& mCode) const
{
    return told(perform(kDeleteSubRows,
                        {{QStringLiteral("Kind"), kindCode(TSubRowKind::Colour)}, {QStringLiteral("Row_Id"), QVariant()},
                         {QStringLiteral("M_Code"), mCode}},
                        wording_.remove));
}

bool TSubRowStore::Clear(TSubRowKind kind) const { return Delete(kind, QVariant()); }

} // namespace variants
