#pragma once
// The goods-line entry of the document screens (warehouse receipts and dispatch notes,
// transfers, consumption documents, invoices): the goods search box and what it does with
// each key, the goods choice, the quick add "code#quantity", the warehouse that must come
// first, and the rule for goods already on the document (SysActionOnRepeatKala). The
// screen keeps its own widgets, goods list and line dialog; the entry speaks to them
// through the hooks below and writes the lines of the temporary document itself.
//
//   Entry = new TGoodsLineEntry(this, cxTextEdit1, &FDM1->MsKalaExistsToGhabz);
//   Entry->searchKind = F_kind::FK_GhabzAnbar;
//   Entry->tempId = [this] { return TmpGhabzID; };
//   Entry->warehouse = [this] { return cxLookupAnbar->KeyValue().toString(); };
//   Entry->askWarehouse = [this] { cxLookupAnbar->setFocus(); cxLookupAnbar->DropDown(); };
//   Entry->reopenList = [this] { reopenGoodsList(); };     // GI_Condition and Filter off
//   Entry->lineDialog = [this](TLineDraft& d) { return showLineDialog(d); };
//   Entry->linesChanged = [this](double rowId) { refreshLines(rowId); };
//   Entry->notFoundChanged = [this](int n) { showNotFound(n); };
//   Entry->grid = Grid1;                                    // Up arrow in the box
//
// The search box (the entry filters its keys):
//  - the characters ! $ % ( ) * + / @ \ ^ | ~ are swallowed;
//  - a letter opens the goods choice (TFSearchKala on the screen's list and kind) with that
//    letter put in by KindOfSearchKala; the key itself is consumed; OK runs the line flow;
//  - Enter looks the trimmed text up (LookUpKala in the warehouse; with "#" only what comes
//    before the first "#", and what follows it is the quantity of a quick add):
//      found: the list is moved to the goods; a quick add, or the line flow;
//      not found with "#": the not-found count grows by one and is reported;
//      not found without "#": the goods choice opens (when searchAllowed says so);
//    the box is cleared and keeps the focus. A quantity after "#" that is not a number above
//    0 (a whole number for goods without fractions) adds nothing: the box keeps the text,
//    selected;
//  - Up moves to the grid.
// Every way of adding requires a warehouse first: without one kMsgLineEntryNoWarehouse is
// shown and askWarehouse runs.
//
// The line flow (AddCurrent): the current goods row is read again from the database and
// prefilled into a draft; by the repeat rule ("A" 0 a new line always; "N" 1 an existing
// line of the same warehouse and goods is edited, with kMsgLineEntryRepeatEdit; "Q" 2 the
// question kMsgLineEntryRepeatAsk: Yes a new line, No the existing one) the draft takes the
// existing line's quantity, row id and dimensions; the screen's dialog shows the draft and
// gives it back; on OK a new line is written (N_TmpBill_Record, the sub-rows the dialog
// wrote with row id 0 attached by the goods' flags, one unit of work) or the existing line
// is updated (its quantity replaced, the second-unit quantity computed again).
//
// The quick add: an existing line of the warehouse and goods grows by the quantity (its
// second-unit quantity and dimensions become 0), else a new line with that quantity is
// written; no dialog opens. Goods with batches or serials get no sub-rows this way: the
// issue refuses such a line until its rows are chosen (F4).

#include "platform/db/Currency.h"
#include "platform/db/Quantity.h"
#include "platform/widgets/Forward.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;
namespace db {
class Query;
}
enum class F_kind : quint8;

inline const QString kMsgLineEntryNoWarehouse = QStringLiteral("لطفا\" انبار را انتخاب نماييد.");
inline const QString kMsgLineEntryRepeatEdit =
    QStringLiteral("اين کالا قبلاََ انتخاب شده بود. بهتره مقادير قبلي را تغيير بدين");
inline const QString kMsgLineEntryRepeatAsk =
    QStringLiteral("اين کالا قبلا در فاکتور درج شده است . آيا مايليد دوباره درج کنيد ؟");
inline const QString kMsgLineEntryInsertError = QStringLiteral("Error In Insert Record To Temp Factor");
inline const QString kMsgLineEntryIdTooLarge =
    QStringLiteral("Record Id Is Greater From Two Milyard. Please Empty TmpDetail");
// The characters the search box swallows.
inline const QString kLineEntrySwallowed = QStringLiteral("!$%()*+/@\\^|~");

// The goods of a line, from the screen's goods list.
struct TLineGoods {
    QString A_Code, K_Code, K_Name1;
    Quantity K_NuInBox;          // 0 when unset
    bool Serial_flag = false, Exp_Flag = false, Model_Flag = false, K_HasDimension = false, Point_Flag = false;
    QVariant K_Thickness;
};

// The amounts of an invoice line (the stock documents' lines carry none): unit price,
// discount, tax, duty, profit and the description (NULL when empty).
struct TLineAmounts {
    Currency Price, Takhfif, K_Tax, K_Duty, K_Profit;
    QString K_Desc;
};

// What the line dialog shows and gives back.
struct TLineDraft {
    TLineGoods goods;
    Quantity qty;
    Quantity height, width, num;
    double RecordId = 0;         // the row id of the line edited; 0 for a new line
    bool existing = false;       // an existing line is edited (RecordId is its row)
    // The line's existing sub-rows count as chosen (an existing line, an edit).
    bool Correct_Selected_Model = false, Correct_Selected_Exp = false, Correct_Selected_Serial = false;
    TLineAmounts amounts;        // an invoice line's (TGoodsLineEntry::amounts)
};

// One line of the temporary document.
struct TTmpLine {
    double RowID = 0;
    QString A_Code, K_Code;
    Quantity K_Qty1, K_Qty2, K_Height, K_Width, K_Num;
    TLineAmounts amounts;
};

// The second-unit quantity of a line: qty / per box, three decimals; 0 without a box size.
Quantity SecondUnitQty(Quantity qty, Quantity perBox);
// The quantity of a quick add: the text after the first "#" (Latin, Persian or
// Arabic-Indic digits, "." or "٫" as the decimal point) when it is a number above 0 and,
// for goods without fractions, whole; nothing otherwise.
std::optional<Quantity> QuickAddQty(const QString& text, bool fractions);

// The temporary document's lines, each call one unit of work; a database error is raised.
namespace tmpdoc {
// The source of a screen's query of the temporary document's lines D with their goods K,
// unit U and warehouse A: "FROM ... JOIN ...", the caller's WHERE after it.
QString LinesFrom();
// The line of the document for the warehouse and goods (the first one), if any.
std::optional<TTmpLine> FindLine(int tmpId, const QString& a, const QString& k);
std::optional<TTmpLine> LineByRow(int tmpId, double rowId);
// Writes a new line (N_TmpBill_Record) with its amounts and attaches the sub-rows written
// with row id 0 by the goods' flags (models, batches, serials), then its shipment parts:
// the new row id; -1 after the procedure's -1 (nothing written). The partner value of a
// paired line (a model or serial transfer's receipt line) goes in amounts.Takhfif; withAward
// false leaves KAward_PId out of the call (the procedure's own default) instead of passing
// it as null.
double WriteLine(int tmpId, const TLineGoods& g, Quantity qty, Quantity qty2, Quantity width, Quantity height, Quantity num,
                 const TLineAmounts& amounts = {}, bool withAward = true);
// The sub-rows written with row id 0 for the warehouse and goods (models, batches,
// serials, shipment parts, each when asked) given to the line just written.
struct TPendingKinds {
    bool models = true, batches = true, serials = true, shipment = false;
};
void AttachPendingRows(int tmpId, const QString& a, const QString& k, double rowId, const TPendingKinds& kinds);
// The line's quantity, second-unit quantity and dimensions, and its amounts when given.
void UpdateLine(int tmpId, double rowId, Quantity qty, Quantity qty2, Quantity width, Quantity height, Quantity num,
                const TLineAmounts* amounts = nullptr);
// The line into another warehouse (its dialog chose one).
void MoveLine(int tmpId, double rowId, const QString& a);
void DeleteLine(int tmpId, double rowId);
// The line replaced by a line of another goods item (its dialog chose a sub-unit), its
// sub-rows going with it: the new row id; -1 and nothing changed when the write refuses.
double ReplaceLine(int tmpId, double rowId, const TLineGoods& g, Quantity qty, Quantity qty2, Quantity width,
                   Quantity height, Quantity num, const TLineAmounts& amounts = {});
int LineCount(int tmpId);
} // namespace tmpdoc

class TGoodsLineEntry : public QObject {
    Q_OBJECT
public:
    TGoodsLineEntry(QWidget* form, QLineEdit* searchBox, db::Query* goodsList);

    F_kind searchKind;
    bool receipt = false;                                  // the goods choice's ForReceipt
    int repeatPolicy = -1;                                 // -1: the company's SysActionOnRepeatKala
    QPointer<QWidget> grid;                                // Up arrow in the box
    std::function<int()> tempId;
    std::function<QString()> warehouse;                    // the next line's; empty: none chosen
    std::function<void()> askWarehouse;
    std::function<void()> reopenList;                      // the list with GI_Condition and Filter off
    std::function<bool()> searchAllowed;                   // the goods choice may open (the header bar); default yes
    std::function<bool(TLineDraft&)> lineDialog;           // true on OK, the draft holding its values
    std::function<void(double rowId)> linesChanged;        // after a write; the row to show (0: none)
    std::function<void(int count)> notFoundChanged;
    // An invoice's lines carry amounts: the draft is prefilled with an existing line's and
    // its amounts are written with the line.
    bool amounts = false;
    // The unit price of a new quick line (an invoice's default price); none: 0.
    std::function<Currency(const TLineGoods&)> quickPrice;
    // The consumption documents' own: a new quick line's unit price for its quantity (the
    // goods' cost of that quantity; before quickPrice), a code with "#" that matches
    // nothing opening the goods choice as one without it does, and the box keeping its
    // text after a quick add.
    std::function<Currency(const TLineGoods&, Quantity)> quickPriceFor;
    bool quickMissSearches = false;
    bool quickKeepsText = false;
    // The consumption correction's: no quick add (the whole text is the code), and a code
    // that matches nothing shows this text and leaves it selected in the box instead of
    // opening the goods choice (empty: the choice opens).
    bool quickAdd = true;
    QString missMessage;
    // Run on Enter with the trimmed text before the goods look-up (a scale barcode); true
    // when it took the text, which then goes no further.
    std::function<bool(const QString& text)> beforeLookup;
    // The screen's own look-up of a typed code (its order and set); the goods
    // code found in `code`. Unset: LookUpKala.
    std::function<bool(const QString& text, QString& code)> lookUp;

    // The commands.
    void SearchEnter();
    // The goods choice (F2, or a letter typed into the box).
    void OpenSearch(const QString& letter = {});
    // The line flow on the list's current row.
    bool AddCurrent();
    // The quick add of the list's current row.
    bool QuickAdd(Quantity qty);
    // Editing a line (F4): the goods row of its warehouse located in the list (the screen's
    // selectWarehouse switches the list first when it is another warehouse), the dialog
    // prefilled from the line; on OK the line updated. False when nothing changed.
    bool EditLine(double rowId, const std::function<void(const QString& a)>& selectWarehouse);

    int NotFoundCount = 0;
    void ResetNotFound();

    // The goods row the list stands on, read again from the database (its warehouse the
    // row's A_Code, or the chosen warehouse for a list without that column).
    std::optional<TLineGoods> CurrentGoods();
    QLineEdit* SearchBox() const { return box_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool haveWarehouse();
    int policy() const;
    void writeFromDraft(const TLineDraft& d, bool asNew);
    void done();
    QWidget* form_;
    QLineEdit* box_;
    db::Query* list_;
};
