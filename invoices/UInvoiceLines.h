#pragma once
// An invoice's goods line written from the line dialog into the temporary invoice: the
// quantities by the unit the dialog used (main units and the package quantity with three
// decimals), the unit price and discount, a sale's profit (with the company's profit
// option), the tax and duty (with the form's tax switch), the dimensions; a new line's
// sub-rows attached (models, batches, serials, shipment parts). An existing line of the
// same warehouse and goods is changed in place.

#include "invoices/UInvoiceKind.h"
#include "invoices/USelectKala.h"
#include "documents/UGoodsLineEntry.h"

#include <QDateTime>

struct TActionDef;
namespace db {
class DataSet;
}

// The stock of a goods line in all warehouses (the stock report TFRepKala, "FRepKala"
// brought to the front when open, else made with the goods code and name and computed),
// under the stock report's right FR_Anbar. Run through the screen opener: nothing while the
// report is not registered.
TActionDef GoodsStockOpening(const QString& kCode, const QString& kName);

// The goods grid's menu of the invoice forms: "ذخيره تنظيمات نمايش اطلاعات" (MenuItem1) keeps
// the visibility and width of its columns under the grid's layout name.
namespace grid {
class GridView;
}
class QWidget;
void SetGoodsLayoutMenu(QWidget* owner, grid::GridView* g);

// How the form writes the line.
struct TInvoiceLineContext {
    int TmpId = 0;
    TInvoiceKind Kind = TInvoiceKind::Sale;
    QDateTime Date;   // the invoice's date (the profit's purchase price)
    bool Tax = false; // the form's tax switch
};

// The amounts of the dialog's line (profit, tax and duty by the context).
TLineAmounts InvoiceLineAmounts(const TInvoiceLineContext& c, const TSelectKalaLine& line);
// The goods-line entry's draft from the dialog's line: its goods (a sub-unit chosen makes
// it a line of that goods), measures and amounts.
void FillDraftFromLine(TLineDraft& d, const TInvoiceLineContext& c, const TSelectKalaLine& line);

// Where a basket's goods go: the temporary invoice, its warehouse, the party's code and
// group (its own prices), the tax switch, and the invoice's date (the retail discount
// rule of that day; none: today).
struct TBasketInto {
    int TmpId = 0;
    QString Warehouse;
    QString PartyCode;
    int GroupId = 0;
    bool Tax = false;
    QDate Date;
    // The screen's goods list of that warehouse (its active goods that the user sees),
    // searched by barcode, user code, shown code, then code; none: the warehouse's stock
    // rows by barcode, user code, then code.
    db::DataSet* Goods = nullptr;
};

// The retail discount rule in force on a day, at the present time of day
// (dbo.RavuduDiscountInForce, as the retail screens take it): an invoice rule when one
// covers it, else the goods rule of highest priority; rdId 0 when none does.
struct TActiveRavuduDiscount {
    int rdId = 0;
    QString kindOfKala;   // "A" an invoice rule, "L" a goods rule
    int freeKind = 0;
    Currency freeQty;
    QDateTime at;         // the moment compared
};
TActiveRavuduDiscount GetActiveRavuduDiscount(const QDate& day);
// A basket's goods into the temporary invoice, each quantity times the multiplier: by the
// key character (lower case) or by the basket's id. A goods item the warehouse lacks is
// skipped; true when one was. A database error goes to the caller.
bool AddBasketLines(const TBasketInto& into, QChar key, int basketId, int multiplier);
inline const QString kMsgBasketGoodsMissing = QStringLiteral("بعضی از کالاهای سبد در این انبار پیدا نشدند");

// A new line: its row id; -1 when the line writer refused it (nothing written). A row id
// beyond the line writer's bound is refused there and shows its message.
double AddTempInvoiceRow(const TInvoiceLineContext& c, const TLineGoods& goods, const TSelectKalaLine& line);
// The line of the dialog's warehouse and goods changed in place; false when there is none.
bool UpdateExistingLine(const TInvoiceLineContext& c, const TLineGoods& goods, const TSelectKalaLine& line);
