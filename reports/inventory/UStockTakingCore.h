#pragma once
// The counting core of the stock-taking window: which tag is active, how the count in hand
// came (a reader's text, a spreadsheet import), and the server's counting writers as
// declared operations (db/company/layer/117_reports_stocktaking.sql): the count of a line
// set or added, the system stock brought up to date, the uncounted lines listed under the
// page's filters filled, and the variant dialogs that follow a count of goods tracked by
// serial, expiry batch or model, whose rows are the sub-row store's of the tag's line
// (warehouse/variants/USubRowStore.h). Every writer refuses a tag that is not counting (-2), so
// a page's state never decides alone what may change.
//
//   TStockTakingCore core;
//   core.SetActive(row of the tag list);          // Active_StockID … Active_AName
//   TOpResult r = core.SetCount(kCode, count, addToOld);
//   if (r.Ok()) core.AfterCount(owner, line, newCount);   // the variant dialogs
//
// The serial dialog is another issue's: until it registers through SetSerialCountDialog, a
// serial-tracked line opens no serial dialog (the expiry and model dialogs still follow).
// TSerialCountRequest serves the three dialogs.

#include "core/UOperation.h"
#include "platform/db/Quantity.h"
#include "warehouse/variants/USubRowStore.h"

#include <QString>
#include <functional>

class QWidget;
namespace db {
class DataSet;
}

// The filters of the counting page, sent to the server as values.
struct TStockTakingFilter {
    QString group, part, maker, name;
};

// One line of the counting page as the variant dialogs need it.
struct TStockTakingLine {
    qint64 rowId = 0;
    QString kCode, kName;
    Quantity realMojodi;
    bool serial = false, exp = false, model = false;
    static TStockTakingLine FromRow(const db::DataSet& lines);
};

// What the serial count dialog is given: the tag, the line, the warehouse and the request
// |count − system stock|; `shortage` when the system stock is the greater (choose the
// missing serials), else a surplus (type the new ones).
struct TSerialCountRequest {
    int tagId = 0;
    TStockTakingLine line;
    QString aCode, aName;
    Quantity request;
    bool shortage = false;
};
using TSerialCountDialog = std::function<void(QWidget* owner, const TSerialCountRequest& request)>;
void SetSerialCountDialog(TSerialCountDialog dialog);
// The expiry-batch and model dialogs of a line (reports/inventory/UStockTakingVariants),
// given the tag, the line, the warehouse and the request: the count itself for batches,
// |count − system stock| for models.
using TVariantCountDialog = std::function<void(QWidget* owner, const TSerialCountRequest& request)>;
void SetVariantCountDialogs(TVariantCountDialog expiry, TVariantCountDialog model);

// The texts of the writes of a tag line's counts by model, colour, batch and serial, which
// every count dialog tells: a tag that is no longer counting as such, a database error as
// the insert failure with the server's state and message.
variants::TSubRowWording StockTakingWording();

class TStockTakingCore {
public:
    int Active_StockID = 0;
    int Active_StockNum = 0;
    QString Active_ACode, Active_AName;
    bool Finished = false;              // the active tag's counting has ended (or it is confirmed)
    bool ReadFromBarcodeReader = false;  // the count in hand came from a reader's "barcode#count"
    bool ReadFromExcel = false;          // a spreadsheet import is running
    QString who;                         // the screen named in the error log

    // The active tag from the tag list's current row (none when the list is empty).
    void SetActive(const db::DataSet& tags);
    bool HasTag() const { return Active_StockID != 0; }
    // Messages of the writers are the program's to show unless a reader or an import runs.
    bool Quiet() const { return ReadFromBarcodeReader || ReadFromExcel; }

    // The count of goods kCode on the active tag; out fields Line_RowID and New_Count.
    TOpResult SetCount(const QString& kCode, Quantity count, bool addToOld) const;
    TOpResult Refresh() const;
    TOpResult FillUncounted(bool withSystem, const TStockTakingFilter& filter) const;
    // The variant dialogs after a count: serial (none when the count is the system
    // stock, and then no other either), expiry, model.
    void AfterCount(QWidget* owner, const TStockTakingLine& line, Quantity newCount) const;
};

// The operations, listed for the program's check of every declared operation.
extern const TOperation kNewStockTag;
extern const TOperation kDelStockTag;
extern const TOperation kStockTakingSetCount;
extern const TOperation kStockTakingRefresh;
extern const TOperation kStockTakingFillSystem;
extern const TOperation kStockTakingFillZero;
// Closing a tag (the closing page): value, end, build and issue a document, back to
// counting, accept the counts of lines without quantity or price, confirm.
extern const TOperation kStockTakingValue;
extern const TOperation kStockTakingEnd;
extern const TOperation kStockTakingBuild;
extern const TOperation kStockTakingIssueShortage;
extern const TOperation kStockTakingIssueSurplus;
extern const TOperation kStockTakingBack;
extern const TOperation kStockTakingAcceptCounts;
extern const TOperation kStockTakingConfirm;

inline const QString kMsgStockTagOpen = QStringLiteral("تگ انبارگرداني بسته نشده اي وجود دارد.");
inline const QString kMsgStockTagNotCounting =
    QStringLiteral("شمارش اين تگ انبارگرداني پايان يافته است و شمارش آن تغيير نمي کند.");
inline const QString kMsgStockCountSaved = QStringLiteral("مقدار مورد نظر به درستي ثبت شد");
inline const QString kMsgStockGoodsNotFound = QStringLiteral("کالاي مورد نظر يافت نشد");
inline const QString kMsgStockUncounted = QStringLiteral("تعداد شمارش بعضي از اقلام مشخص نشده است. امکان صدور وجود ندارد.");
inline const QString kMsgStockNoValue = QStringLiteral(
    "در انبار گردانی شما تعدادی کالا وجود دارد که سیستم قادر به محاسبه بهای آنها نمی باشد\r\n"
    "در ابتدا باید این کالاها را لیست انبار گردانی خود جدا نموده و سپس عملیات را ادامه دهید");
inline const QString kMsgStockDrift = QStringLiteral(
    "موجودی تعدادی از کالاهای انبارگردانی یا موجودی واقعی متفاوت است\rبه احتمال زیاد عملیاتی همزمان با انبارگردانی ثبت شده و "
    "باعث مغایر شدن موجودی شده است .\rآیا مایل به بروزرسانی موجودی کالاها در انبارگردانی هستید؟");
inline const QString kMsgStockEnded = QStringLiteral("ثبت پايان انبارگرداني بدرستي انجام شد.");
