#pragma once
// The sub-row store of a line: the models, the model rows' colours, the expiry batches and
// the serials of a temporary document's line (every document's line pickers) or of a
// stock-taking tag's line (the count dialogs), read and written the same way for both
// through the server's store (db/company/layer/067_warehouse_variant_rows.sql: SubRow_Save,
// SubRow_Delete and the SubRow_ reads). The server checks what a row must be (a model the
// goods item carries in the warehouse, a batch with the dates the stock keeps, a serial not
// twice in the line) and the owner's right; the dialogs keep their own questions and texts.
//
//   TSubRowStore store({TSubRowOwner::TmpLine, doc, lineRow, a, k}, who);
//   store.SaveModel(code, qty);                        // told; false after a refusal
//   TSubRowTotals t = store.Totals();                  // raises db::Error
//
// Each write is one declared operation (one transaction). A refusal is told with the
// texts of its kind (SetTexts: the failure for any status not listed, and the listed
// ones), a database error with the kind's error text and the server's state and message;
// the quiet forms tell nothing and leave the result to the caller.

#include "core/UOperation.h"
#include "platform/db/Quantity.h"
#include "warehouse/variants/UVariantParts.h"

#include <QDate>
#include <QString>

namespace db {
class StoredProc;
}

namespace variants {

enum class TSubRowOwner { TmpLine, StockTaking };
enum class TSubRowKind { Model, Colour, Batch, Serial };

// The line whose sub-rows are kept: the temporary document and its line's row id (0 for a
// line being entered), or the tag and its line's row id; its warehouse and goods item.
struct TSubRowLine {
    TSubRowOwner owner = TSubRowOwner::TmpLine;
    int header = 0;
    qint64 line = 0;
    QString aCode, kCode;
};

// What a line's sub-rows sum to, and the quantity the line holds itself (a temporary line's,
// 0 while it is not written; a tag line's count).
struct TSubRowTotals {
    Quantity models, batches;
    int serials = 0;
    Quantity line;
};

// The texts a write's refusals and errors are told with.
struct TSubRowTexts {
    QString failure;              // a refusal not listed
    QList<TOutcome> outcomes{};   // the refusals with texts of their own
    QString error{};              // a database error, before the server's state and message
};

// The texts of a line's writes: each kind's saves (by TSubRowKind) and the removals. The
// default is the pickers': any refusal of a save "not stored", a removal's and an error's
// the insert and delete failures.
struct TSubRowWording {
    TSubRowTexts save[4] = {{kMsgNotStored}, {kMsgNotStored}, {kMsgNotStored}, {kMsgNotStored}};
    TSubRowTexts remove{};
};

// An expiry batch as a dialog gives it: Gregorian dates and their Solar texts.
struct TSubRowBatch {
    QString batch;
    QDate made;
    QString madeSolar;
    QDate expires;
    QString expiresSolar;
    Quantity qty;
    QString note;
};

// What a save does with another row of the line that has the batch: asks (the save is
// refused with -5), adds to it, replaces its quantity, or keeps it.
enum class TOnSameBatch { Ask, Add, Replace, Keep };
// Which check of the serial stock a saved serial passes: none, a serial the stock knows
// nowhere (a new one), one in the warehouse's stock of the goods item.
enum class TSerialStock { Unchecked, New, InStock };

// The store's declared writes (core/UOperation), listed for the program's check.
extern const TOperation kSaveModelRow;
extern const TOperation kSaveColorRow;
extern const TOperation kSaveBatchRow;
extern const TOperation kSaveSerialRow;
extern const TOperation kDeleteSubRows;

class TSubRowStore {
public:
    TSubRowStore(TSubRowLine line, QString who, TSubRowWording wording = {});

    const TSubRowLine& Line() const { return line_; }

    // Reads (a database error raises).
    TSubRowTotals Totals() const;
    // The colour rows of a model row (0: the model has no row yet) and what the model row
    // holds itself (0 without that row).
    Quantity ColourTotal(qint64 modelRow, const QString& mCode) const;
    Quantity ModelRowQty(qint64 modelRow, const QString& mCode) const;
    // The lists, opened (again) over the line: its model rows (AutoId, M_Code, Qty, M_Name,
    // M_Desc, Has_Color), the colour rows of its document or tag (RowId, Model_RowId,
    // M_Code, C_Code, Qty, C_Name, C_Desc; narrowed to one model row when modelRow >= 0),
    // its batch rows (AutoId, BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate as
    // "yyyy/MM/dd" text, Qty, Exp_Note), its serial rows (AutoID, SerialNu, BWar, EWar), and
    // the serials the stock offers it (SerialNu, BWar, EWar; `sold`: a sale return's).
    void OpenModels(db::StoredProc& rows) const;
    void OpenColours(db::StoredProc& rows, qint64 modelRow = -1, const QString& mCode = {}) const;
    void OpenBatches(db::StoredProc& rows) const;
    void OpenSerials(db::StoredProc& rows) const;
    void OpenSerialOffer(db::StoredProc& rows, bool sold, const QString& serial = {}) const;

    // Writes. row: the row changed, 0 for none (a model or colour then changes the row of
    // its code, else a new row is made). True when saved; out: the row's id.
    bool SaveModel(const QString& mCode, Quantity qty, qint64 row = 0, qint64* saved = nullptr) const;
    bool SaveColour(qint64 modelRow, const QString& mCode, const QString& cCode, Quantity qty, qint64 row = 0) const;
    // A colour row (when cCode is not empty) of a model with no row yet, then the model row,
    // which takes it: one unit of work.
    bool SaveModelWithColour(const QString& mCode, Quantity qty, const QString& cCode) const;
    TOpResult SaveBatchQuiet(const TSubRowBatch& b, qint64 row, TOnSameBatch onSame) const;
    TOpResult SaveSerialQuiet(const QString& serial, const QString& bWar, const QString& eWar, qint64 row,
                              TSerialStock stock) const;
    bool SaveSerial(const QString& serial, const QString& bWar, const QString& eWar, qint64 row = 0,
                    TSerialStock stock = TSerialStock::Unchecked) const;
    // Removals: the line's row of the kind; the colour rows of a model that has no row yet;
    // every row of the kind (a model's with its colours).
    bool Delete(TSubRowKind kind, const QVariant& row) const;
    bool DeleteColoursWithoutModel(const QString& mCode) const;
    bool Clear(TSubRowKind kind) const;
    // Tells a quiet write's result (its refusal or error) as its kind's texts say.
    static void Tell(const TOpResult& r) { ShowOutcome(r); }

private:
    TRecord keys() const;
    TOperation texted(const TOperation& op, const TSubRowTexts& texts) const;
    TOpResult perform(const TOperation& op, TRecord values, const TSubRowTexts& texts) const;
    bool told(const TOpResult& r) const;
    const TSubRowTexts& textsOf(TSubRowKind kind) const;
    TRecord totals(qint64 modelRow, const QString& mCode) const;

    TSubRowLine line_;
    QString who_;
    TSubRowWording wording_;
};

} // namespace variants
