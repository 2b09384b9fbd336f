#pragma once
// Storing a proforma, sales order or purchase inquiry from its entry window, and the pieces
// the window's lines use.
//
// StoreDraft, on the document issue: the checks in their order (the date more than two days
// ahead asks, the fiscal year's bounds, no line, no party with the picker, the number box
// as a positive whole number; each failure its text and box); the proforma terms asked on
// the party's name, telephone and address ("ورود اطلاعات " + the kind's name; Cancel stores
// nothing; a purchase inquiry's are asked and not passed); then in one unit of work the
// temporary header's date, note and long description and Sabte_Draft (0 for the number:
// the server numbers the kind's series, the typed number is only checked), the kind's
// codes, the party's account, for kinds 1 and 2 the terms, "APP" and the visitor. Each
// refusal its text and box (-1 closes the window); a result above 0 shows the number, logs
// the activity (kind 1, the number, the kind's text), offers the payment link (a sales
// proforma or sales order, with the company's gateway on), prints when asked. The stored
// number, or 0.
//
// The payment link (SendDraftPayLink): the question, the party's mobile, the items of the
// stored draft read by its number and codes when the gateway sends goods (the discount the
// lines' plus the header's deductions, the tax and the additions of the header), the
// gateway's name, user and password opened with the kind's new right, and the three texts.

#include "platform/db/Currency.h"
#include "platform/net/PayLinkService.h"
#include "invoices/UInvoicePrices.h"
#include "invoices/USelectKala.h"

#include <optional>

#include <QString>
#include <functional>

class QWidget;
struct TActionDef;
struct TDraftKind;
struct TLineDraft;
namespace db {
class DataSet;
}

inline const QString kMsgDraftStoreDuplicate = QStringLiteral("شماره فاکتور مورد نظر تکراري مي باشد.");
inline const QString kMsgDraftStoreNoLine = QStringLiteral("هيچ موردي براي صدور وجود ندارد");
inline const QString kMsgDraftStoreNoHeader = QStringLiteral("شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد");
inline const QString kMsgDraftStoreNoQtyOrPrice = QStringLiteral(
    "کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن تعيين نشده است!\rبراي صدور فاکتور تمامي کالاها بايد داراي مقدار و "
    "مبلغ بزرگتر از صفر باشند");
inline const QString kMsgDraftStoreMismatch =
    QStringLiteral("رنگ ، طرح و يا موجودي کالاهاي انتخاب شده براي فاکتور هم خواني ندارند");
inline const QString kMsgPayLinkAsk = QStringLiteral("آیا مایل به ارسال پیامک لینک پرداخت هستید ؟");
inline const QString kMsgPayLinkNoMobile = QStringLiteral("شماره موبایل صحیح نمی باشد .");
inline const QString kMsgPayLinkSent = QStringLiteral("لینک پرداخت مستقیم ارسال شد . ");
inline const QString kMsgPayLinkFailed = QStringLiteral("ارسال پیامک لینک پرداخت با خطا مواجه شد ");

// The kind's texts with its name (%s).
QString DraftNeedsPartyText(const TDraftKind& k);   // -6
QString DraftFailedText(const TDraftKind& k);       // -5 and any unlisted result
QString DraftStoredText(const TDraftKind& k, int number);
QString DraftNoPartyText(const TDraftKind& k);      // the check before the store
QString DraftNoNumberText(const TDraftKind& k);
QString DraftBeforeYearText(const TDraftKind& k);
QString DraftAfterYearText(const TDraftKind& k);

// What the window gives the store.
struct TDraftStoreForm {
    QWidget* owner = nullptr;
    const TDraftKind* kind = nullptr;
    int tmpId = 0;
    QWidget* date = nullptr;          // a line edit holding the Solar date
    QWidget* number = nullptr;        // a line edit holding the number
    QWidget* searchBox = nullptr;
    QWidget* grid = nullptr;
    int lines = 0;
    bool partyChosen = false;
    QString partyAccount{}, partyName{}, partyTel{}, partyAddr{}, partyMobile{}, partyPrintTitle{};
    QString note{}, longDescription{};
    QString visitor{};                // empty: none
    Currency payable{};               // the window's payable total
    std::function<void()> pickParty{};
    std::function<void()> close{};    // -1
};

int StoreDraft(const TDraftStoreForm& form, bool print);

// Writing a correction back over stored draft `number` (the draft window's save): the
// checks (no line, no party, no number, the discount not below the gross), the terms
// ("ورود اطلاعات " + the kind's name; Cancel writes nothing), then in one unit of work the
// temporary header's date, note and description and Correction_Draft. A result above 0 is
// the success ("فاکتور مورد نظر اصلاح شد", activity kind 2); every other its text (an
// unlisted one "خطا در هنگام اصلاح فاکتور"), the number box focused. The draft's number, or
// 0.
struct TDraftCorrection {
    TDraftStoreForm form;
    int number = 0;
    Currency gross, discount;
    QWidget* details = nullptr;       // the page the discount check shows
    std::function<void()> showDetails;
};
inline const QString kMsgDraftCorrected = QStringLiteral("فاکتور مورد نظر اصلاح شد");
inline const QString kMsgDraftCorrectFailed = QStringLiteral("خطا در هنگام اصلاح فاکتور");
inline const QString kMsgDraftConverted = QStringLiteral(
    "برگه اي را که شما مي خواهيد آن را اصلاح کنيد به نوع ديگري تغيير حالت داده شده است \r\nمثلاً پيش فاکتور به فاکتور به "
    "فاکتور تبديل شده است و  ...\r\nشما نمي توانيد اين برگه را اصلاح نماييد");
int CorrectDraft(const TDraftCorrection& c);

// The payment link of stored draft `number` (the window's party and payable).
void SendDraftPayLink(const TDraftStoreForm& form, int number);
// The items of stored draft `number` of the kind, with their totals.
struct TDraftPayItems {
    QList<net::TPayLinkItem> items;
    Currency discount, tax, cost;
};
TDraftPayItems DraftPayItems(const TDraftKind& k, int number);
// Where the link goes; tests point it at their stand-in.
net::TPayLinkTransport& DraftPayLinkTransport();

// The draft on our template group "PreFactor_S" (Draft_Type, Draft_Kind, NuPreFactor).
bool PrintDraft(QWidget* owner, int draftKind, int draftType, int number);

// The unit price of a new line of the kind: the sale side's as a sale invoice's, the purchase
// proforma's as a purchase invoice's; a purchase inquiry's the party's last purchase price
// with a party, else the warehouse row's last purchase price.
Currency DraftUnitPrice(const TDraftKind& k, const TDefaultPriceGoods& goods, const TDefaultPriceParty& party);

// The additions or deductions of temporary document `tmpId` on the kind's list (TFSearchOu
// titled by the list), with the goods total and what that list has taken so far.
struct TDraftOuList;
void OpenDraftOu(QWidget* owner, const TDraftOuList& list, int tmpId, Currency goodsTotal, Currency chosenTotal);

// The tax box: every line's tax and duty 0, then, when on, the tax of the goods with tax
// (UpdateTmpFactorTax); one unit of work, a database error raised.
void ApplyDraftTax(int tmpId, bool on);

// The line dialog of a draft's line (new or changed) on the kind's side: the goods' values,
// the cost price on the sale side with the profit option, a new line's unit price
// (DraftUnitPrice; a second line of goods already written, asked and confirmed, starts
// empty), the history captions on the party's name; the quantity in units by the packing
// (boxes times the units in a box, "Error" for none); the line's profit, tax and duty as an
// invoice line's, tax only when the box is ticked. A draft line carries no profit unless
// `profit` says so. False when the dialog was left or the packing is unknown.
struct TDraftLineContext {
    QWidget* owner = nullptr;
    const TDraftKind* kind = nullptr;
    int tmpId = 0;
    db::DataSet* goodsList = nullptr;   // the screen's goods list, on the current goods
    QString partyCode, partyAccount, partyName;
    int groupId = 0;
    QString warehouse, warehouseName;
    bool tax = false;
    bool profit = false;
    std::function<std::optional<TSelectKalaLine>(const TSelectKalaOpen&)> dialog;  // tests' stand-in
};
bool DraftLineDialog(const TDraftLineContext& c, TLineDraft& d);

// The stock of a goods item in all warehouses (TFRepKala, with the stock report's right).
TActionDef DraftStockOpening(const QString& kCode, const QString& kName);
