#pragma once
// GeneralUnit: the shared business routines of the document screens.
//
// Checks and lookups: are the default posting accounts set, is a voucher fixed, which
// goods item does a search text name, what a goods item carries (models, expiry dates,
// serials, stock, prices), the name of an account, the reference data of an operation
// link, the pattern of a search box, the branch record of a goods change, and the import
// of the standard report templates into the company's report catalogue.
//
// Prices, tax and profit: the price a line starts with (the party's last price, a list
// price, a branch rate, the party's price-group price), changing a goods item's list
// prices with their history, tax and duty of goods and service lines, profit against the
// last purchase price, the cost value of stock, the retail discount of a line, and a
// visitor's commission on an invoice.
//
// Everything runs on the company connection FDM1->MSConnection1 (the report catalogue on
// the master connection FDM0->MDB_Connection); values go into SQL as parameters only.
// Messages go through ShowMsg/AskMsg.

#include "core/DocumentKinds.h"
#include "core/UMessages.h"
#include "platform/db/Currency.h"
#include "platform/db/Quantity.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {
class DataSet;
class Query;
class StoredProc;
} // namespace db

// ---------------------------------------------------------------------------------------
// Messages and texts.

inline const QString kMsgKalaPriceError =
    QStringLiteral("وقوع خطا در تغییر قیمت کالا");
inline const QString kMsgNoFactorLines =
    QStringLiteral("جدول فاكتور شما داراي هيچ مقداري نيست");
inline const QString kVisitorWageDesc =
    QStringLiteral("محاسبه كارمزد مربوطه");
inline const QString kMsgFactorAccounts =
    QStringLiteral("براي استفاده از فاکتورها ابتدا بايد صرفصلهاي مربوط به فاکتورها را ايجاد و به سيستم معرفي نماييد\r\rبراي ايجاد سرفصلها از قسمت تعريف و اصلاح کدهاي حسابداري استفاده نماييد\rدر قسمت تنظيمات ، سرفصلهاي ايجاد شده را به سيستم معرفي نماييد");
inline const QString kMsgVajhAccounts =
    QStringLiteral("براي دريافت يا پرداخت وجه ابتدا بايد صرفصلهاي مربوط به وجوه را ايجاد و به سيستم معرفي نماييد\r\rبراي ايجاد سرفصلها از قسمت تعريف و اصلاح کدهاي حسابداري استفاده نماييد\rدر قسمت تنظيمات ، سرفصلهاي ايجاد شده را به سيستم معرفي نماييد");
inline const QString kMsgVajhCashAccounts =
    QStringLiteral("براي اينکه بتوان وجه نقد دريافت يا پرداخت نماييد ابتدا بايد سرفصلهاي مربوطه در قسمت تنظيمات برنامه مقدار دهي شوند");
inline const QString kMsgVajhChequeAccounts =
    QStringLiteral("براي اينکه بتوان اسناد مدتي دريافت يا پرداخت نماييد ابتدا بايد سرفصلهاي مربوطه در قسمت تنظيمات برنامه مقدار دهي شوند");
// A discount on a receipt / payment while the direction's discount account is not set
// (the issue procedures' -8 tests the same columns).
inline const QString kMsgVajhDiscountReceipt = QStringLiteral(
    "در دريافت وجه شما تخفيف وجود دارد در صورتي که شما\rحساب تخفيف در هنگام دريافت وجه را به سيستم معرفي نکرده ايد");
inline const QString kMsgVajhDiscountPayment = QStringLiteral(
    "در پرداخت وجه شما تخفيف وجود دارد در صورتي که شما\rحساب تخفيف در هنگام پرداخت وجه را به سيستم معرفي نکرده ايد");
inline const QString kMsgPersonnelAccounts =
    QStringLiteral("براي استفاده از پرسنل ابتدا بايد صرفصلهاي مربوط به پرسنل را ايجاد و به سيستم معرفي نماييد\r\rبراي ايجاد سرفصلها از قسمت تعريف و اصلاح کدهاي حسابداري استفاده نماييد\rدر قسمت تنظيمات ، سرفصلهاي ايجاد شده را به سيستم معرفي نماييد");
inline const QString kMsgKalaSAccounts =
    QStringLiteral("براي استفاده از فاکتور خدمات بايد حساب  مربوط به فاکتور خدمات را ايجاد و به سيستم معرفي نماييد\r\rبراي ايجاد کدها  از قسمت تعريف و اصلاح هزينه ها و درآمدها استفاده نماييد\rدر قسمت تنظيمات ، کدهاي ايجاد شده را به سيستم معرفي نماييد");
inline const QString kMsgAccountNotSet =
    QStringLiteral("حساب %s به سيستم معرفي نشده است\r\nبراي ايجاد کد حسابداري %s از قسمت تعريف و اصلاح کدهاي حسابداري استفاده نموده\r\nو در قسمت تنظيمات حسابداري ، کدهاي ايجاد شده را به سيستم معرفي نماييد");
inline const QString kAccNameKMasraf =
    QStringLiteral("هزينه مصرف داخلي کالا");
inline const QString kAccNameZayeat =
    QStringLiteral("هزينه ضايعات کالا");
inline const QString kAccNameKMafghod =
    QStringLiteral("هزينه کسري کالا");
inline const QString kMsgNoActiveBranch =
    QStringLiteral("هیچ شعبه فعالی برای انجام عملیات وجود ندارد");
inline const QString kMsgBranchOptions =
    QStringLiteral("تنظیمات شعب صحیح نمی باشند");
inline const QString kMsgBranchVirtualAnbar =
    QStringLiteral("تعریف انبار مجازی شعب صحیح نمی باشد");
inline const QString kMsgKalaNoModels =
    QStringLiteral("براي کالاي مورد نظر ، طرح هاي مختلف تعريف نشده است");
inline const QString kMsgKalaNoExpiry =
    QStringLiteral("براي کالاي مورد نظر ، تاريخ انقضا تعريف نشده است");
inline const QString kMsgKalaNoSerials =
    QStringLiteral("براي کالاي مورد نظر ، سريال تعريف نشده است");
inline const QString kSystemReportGroupName =
    QStringLiteral("گزارشات سيستمي");
inline const QString kAskImportReports =
    QStringLiteral("با انجام این کار  گزارشاتی که از قبل درون پایگاه داده ها ذخیره شده اند حذف می شوند\r\nآیا ادامه می دهید؟");
inline const QString kMsgReportsImported =
    QStringLiteral("عملیات بروز رسانی گزارشات به درستی انجام شد");


// ---------------------------------------------------------------------------------------
// The scratch query and procedure of this unit on the company connection. They are made
// on first use and freed by Free*; they are not re-entrant: a routine that holds one calls
// no other routine that uses it.

db::Query& CreateTmpQuery();
void FreeTmpQuery();
db::StoredProc& CreateTmpProc();
void FreeTmpProc();

// ---------------------------------------------------------------------------------------
// Lookups.

// The value, or the default when the value is null.
QVariant VarIfNull(const QVariant& value, const QVariant& defaultValue);
// The goods item a search text names in a warehouse (uspLockUpKala on FDM1->SP_Temp):
// true with its code, or false with an empty code.
bool LookUpKala(const QString& A_Code, const QString& EdSearch, QString& K_Code);
// The account's name, trimmed by the server; empty when there is no such account.
QString GetAccName(const QString& Acc_Code);

// What an invoice line needs of a goods item in a warehouse.
struct TKalaInfoForFactor {
    QString K_Name1;          // by the company's naming choice (name or full name)
    Quantity Mojodi;          // stock in the warehouse
    Quantity K_NuInBox;       // items per box, 0 when not set
    double K_Thickness = 0;
    Currency PriceKharid;     // the warehouse's last purchase price, or the list price ("LI")
    Currency PriceForosh;     // the warehouse's last sale price, or the list price ("LI")
    Currency DocPrice;        // the price the line starts with
    bool Serial_flag = false, Model_Flag = false, Point_Flag = false, Exp_Flag = false;
    int K_HasDimension = 0;
};
// False when the active goods item has no stock row in the warehouse. Kind is the invoice
// kind 0 to 3 (Type_Factors); the party code may be empty.
bool GetKalaInfoForFactor(const QString& A_Code, const QString& K_Code, const QString& GuyCode, int kind,
                          TKalaInfoForFactor& info);
// The reference data of an operation link (on FDM1->TmpQuery2); empty texts when there is
// no such link. TaxRef is the part of the stored value after its first ";".
void GetLinkNumberRef(qint64 LinkId, QString& RefNu, QString& RefShDate, QString& RefNote, QString& TaxRef);
// A voucher whose Fiexd is null counts as fixed; a voucher that does not exist is not.
bool IsSanadFixed(int M_Num);
bool AlwaysFalse();
// A text holding neither "+" nor "-" (trimmed) gives "*" + text + "*"; otherwise each of
// its words (split at blanks, "+" and "-") followed by "*": "milk+bread" → "milk*bread*".
QString MakeSearchPattern(const QString& text);
// Whether `text` holds the parts of a "*" pattern in that order, anywhere, letters
// compared without case (how the screens filter a list by such a pattern).
bool MatchesSearchPattern(const QString& text, const QString& pattern);
// Keeps the loaded rows of the dataset whose field matches the search pattern of `text`
// wrapped once more in "*" (the list screens' name boxes); a blank text removes the filter.
// No query is run.
void ApplyPatternFilter(db::DataSet& ds, const QString& field, const QString& text);

// ---------------------------------------------------------------------------------------
// Checks: each shows its message and gives false when an account it needs is not set.

bool CheckFactorAccounts();
bool CheckVajhAccounts();
// Money-line kind 0 cash, 1 cheques; kinds 2 to 4 need nothing.
bool CheckVajhAccountsByKind(int kind);
// The discount account of a direction: Acc_Takh_DVajh for a receipt (the discount given is
// an expense), Acc_Takh_PVajh for a payment (the discount obtained is an income).
bool CheckVajhDiscountAccount(bool payment);
bool CheckPersonnelAccounts();
bool CheckKalaSAccounts();
bool CheckKMasrafAccount();
bool CheckZayeatAccount();
bool CheckKMafghodAccount();
// An active branch, the branch settings row and its virtual warehouse.
bool CheckActiveBranch();

// Goods flags; the message is shown when the flag is false and showMessage is 1.
bool CheckKalaHasModels(const QString& K_Code, int showMessage);
bool CheckKalaHasExpiry(const QString& K_Code, int showMessage);
bool CheckKalaHasSerials(const QString& K_Code, int showMessage);
// Whether the goods item takes fractional quantities (Point_Flag; a missing item does not).
bool KalaTakesFractions(const QString& K_Code);

// Stock control of a goods item in a warehouse, the one rule of the database
// (dbo.IsStockControlled): the company's own goods (provider kind "I") held by the
// warehouse, with the warehouse's or the goods item's control on; an outside supplier's
// goods, and goods the warehouse does not hold, never.
bool IsStockControlled(const QString& A_Code, const QString& K_Code);
// Whether lines of the kind take goods out of stock (sale, purchase return).
bool TakesGoodsOut(SF_kind kind);
// Whether a quantity of the line being entered (FDM1->S_F_K) is held to the stock of the
// warehouse and goods item: the line takes goods out and their stock is controlled. Every
// line dialog and picker asks this before it refuses a quantity above the stock.
bool StockLimitsLine(const QString& A_Code, const QString& K_Code);

// ---------------------------------------------------------------------------------------
// Changes.

// Tells every branch (one row per branch, one statement) that the goods item changed.
void AddKalaEditToBranches(const QString& K_Code);
// Replaces the company's report items by the templates of the report folder, after
// asking when it holds some; all in one transaction on the master connection.
void ImportDefaultReports(int Co_Id);
// Adds the company's root group of system reports; gives the company's first such group.
int CreateSystemReportGroup(int Co_Id);

// ---------------------------------------------------------------------------------------
// Prices.

// The party's last price of the goods item in a document kind (Usp_KalaRate); 0 on any
// error.
Currency GetKalaRate(const QString& K_Code, const QString& AccHesab, Type_Factors kind);
Currency GetKalaRateForDraft(const QString& K_Code, const QString& AccHesab, Type_Draft kind);
// The last rate between the centre and a branch (0: any branch); direction 1 sent, 2 got.
Currency GetBrKalaRate(const QString& K_Code, qint16 BrCode, int direction);
// The party's price-group price; 0 when none (a database error also shows kMsgDbError).
Currency GetPriceForGuy(const QString& GuyCode, const QString& KalaCode);
// Puts into the Price field of every row (fields K_Code, Price) the price the company's
// options choose for the party; the party's last price is that of invoices of the kind.
void FillKalaPricesForGuy(db::DataSet& data, const QString& GuyCode, const QString& priceColumn, bool useGuyPrice,
                          Type_Factors kind);
// Changes the goods item's seven list prices (a negative price leaves it) through
// UpdateKPriceByOne; records the old prices and the activity, all in one transaction.
// False when the procedure refused (kMsgKalaPriceError shown, nothing changed or
// recorded) or on an error (written to the error log and shown after kMsgKalaPriceError):
// the callers then report no change.
bool UpdateKalaPrices(const QString& K_Code, Currency NewPrKh, Currency NewPrFo, Currency NewPrRe, Currency NewPrF2,
                      Currency NewPrF3, Currency NewPrF4, Currency NewPrF5);

// ---------------------------------------------------------------------------------------
// Tax, duty, profit and value.

// Tax and duty of a goods line: (quantity × price − discount) × rate / 100, each cut down
// to whole rials; both 0 when the goods item has no tax or its tax rate is 0.
void CalcKalaTaxDuty(const QString& K_Code, Quantity qty, Currency price, Currency discount, Currency& tax,
                     Currency& duty);
// The same for a service line, whose base is first cut down to whole rials.
void CalcKalaSTaxDuty(const QString& Ks_Code, Quantity qty, Currency price, Currency discount, Currency& tax,
                      Currency& duty);
// Every line of temporary service invoice :Id written again with that rule (:On false: 0),
// the header's tax sum with them; one statement (declared in core/UOperation.h's terms).
struct TOperation;
const TOperation& ServiceLinesTaxOperation();
// Tax and duty of every goods line of a temporary invoice.
void UpdateTmpFactorTax(int Id);
// (quantity × price to whole rials, halves away from zero) − quantity × last purchase
// price at the date − discount; 0 when there is no purchase price.
Currency CalcKalaProfit(const QString& K_Code, Quantity qty, Currency price, const QDateTime& date, Currency discount);
void UpdateTmpFactorProfit(int Id);
// The unit cost of that quantity of the goods item now, to whole rials (ties to even).
Currency GetKalaArzesh(const QString& K_Code, Quantity qty);
// The retail discount of a line (dbo.CalcRavuduTakhfif).
Currency GetRavuduTakhfif(const QString& K_Code, Quantity qty, Currency price);
// The visitor's commission on a temporary invoice; the description becomes
// kVisitorWageDesc when the visitor's commission kind is found.
Currency CalcVisitorWage(int TmpFactorId, const QString& V_Code, QString& description, const QDateTime& factorDate);
