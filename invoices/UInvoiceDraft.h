#pragma once
// The temporary invoice's header written before an issue or a draft save, and the
// temporary invoice kept as a draft for later.
//
// The header (WriteTempHeader, one statement): the date when the text is a valid Solar
// date; the invoice expense and how it is spread; the reference number, note and date and
// the due date (NULL when empty; in the retail edition a sale return takes the cashier's
// code as its reference and no note or date); the tax-system reference prefixed by the
// edition ("RE;" retail, "POS;" point of sale, "BFO;" otherwise; NULL when empty); the
// marketer's fields when a marketer is given and the business is not simple accounting;
// the description (with "(" + name + ")  " before it for a walk-in buyer of a sale), the
// long description (NULL when empty), the expense account and centre; the hand-over names
// by kind (a sale and a purchase return: the deliverer is ours, Trans_Name, the receiver
// the party's, Recive_Name; a purchase and a sale return the other way), an empty one
// leaving its column; the driver when one is chosen.
//
// The draft (SaveInvoiceDraft): the header written, then Sabte_Draft (the draft's kind and
// type, the party, "APP", and for a proforma or a sales order its terms) in one unit of
// work on the document issue; kept: the kind's message with the draft's number, none while
// the program locks itself. KeepInvoiceAsDraft keeps a temporary invoice (kind 0, the draft
// type of the invoice kind, no party).

#include "core/UOperation.h"
#include "invoices/UInvoiceKind.h"
#include "platform/db/Currency.h"

#include <QString>
#include <functional>

class QWidget;

struct TTempHeader {
    int TmpId = 0;
    TInvoiceKind Kind = TInvoiceKind::Sale;
    QString Date;                                   // Solar text
    Currency Expense;                               // Pr_Haz_Haml
    bool ExpenseDivided = false;                    // Divided_Kind_Haz_Haml
    QString RefNu, RefNote, RefShDate, Usance, TaxRef;
    QString CashierCode;                            // a retail sale return's reference
    QString MarketerCode, MarketerDesc;
    Currency MarketerPrice;
    bool WalkInBuyer = false;                       // the walk-in party's address panel is shown
    QString PartyName;
    QString Description, LongDescription;
    QString ExpenseAccount, ExpenseCentre;
    QString Deliverer, Receiver;
    int Driver = 0;                                 // VisitAgent.VA_ID; 0 none
};

// The header's statement and its record.
extern const TOperation kWriteTempHeader;
TRecord TempHeaderRecord(const TTempHeader& h);

// Messages of the draft save.
inline const QString kMsgDraftNoHeader = QStringLiteral("شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد");
inline const QString kMsgDraftNothing = QStringLiteral("هيچ موردي براي صدور وجود ندارد");
inline const QString kMsgDraftMismatch =
    QStringLiteral("رنگ ، طرح و يا موجودي کالاهاي انتخاب شده براي فاکتور هم خواني ندارند");
inline const QString kMsgDraftNoQtyOrPrice = QStringLiteral(
    "کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن تعيين نشده است!\rبراي صدور فاکتور تمامي کالاها بايد داراي مقدار و "
    "مبلغ بزرگتر از صفر باشند");
inline const QString kMsgDraftFailed = QStringLiteral("خطا در هنگام صدور فاکتور موقت");
inline const QString kMsgDraftNeedsParty = QStringLiteral("براي ثبت پيش فاکتور تعيين حساب طرف آن الزامي است!");
inline const QString kMsgDraftDuplicate = QStringLiteral("شماره فاکتور مورد نظر تکراري مي باشد.");
inline const QString kMsgDraftKept = QStringLiteral(
    "فاکتور مورد نظر ، به عنوان يک فاکتور موقت ذخيره شد\r\rشما در آينده ميتوانيد با توجه به شماره اي که سيستم به عنوان "
    "شماره فاکتور\rموقت به شما باز ميگرداند به اطلاعات ان دسترسي پيدا کرده و آن را ذخيره نماييد\r\rشماره فاکتور موقت  = ");
inline const QString kMsgProformaKept = QStringLiteral(
    "فاکتور مورد نظر ، به عنوان يک پيش فاکتور ذخيره شد\r\rشما در آينده ميتوانيد با توجه به شماره اي که سيستم به عنوان "
    "شماره پيش فاکتور\rبه شما باز ميگرداند به اطلاعات ان دسترسي پيدا کرده و آن را ذخيره نماييد\r\rشماره پيش فاکتور  = ");
inline const QString kMsgSalesOrderKept = QStringLiteral(
    "فاکتور مورد نظر ، به عنوان يک سفارش فروش ذخيره شد\r\rشما در آينده ميتوانيد با توجه به شماره اي که سيستم به عنوان "
    "شماره سفارش فروش\rبه شما باز ميگرداند به اطلاعات ان دسترسي پيدا کرده و آن را ذخيره نماييد\r\rشماره سفارش فروش = ");

// Where the form puts the focus after a refusal, and what it does after one that ends it.
struct TDraftForm {
    QWidget* owner = nullptr;
    QWidget* number = nullptr;        // -7, -5, -3
    QWidget* grid = nullptr;          // -4
    QWidget* searchBox = nullptr;     // -2
    std::function<void()> pickParty;  // -6
    std::function<void()> close;      // -1: the temporary invoice is gone
};

// What is saved: the draft's kind ("0" a temporary invoice, "1" a proforma, "2" a sales
// order) and type as Sabte_Draft takes them, the party's account (empty: none), and for
// kinds 1 and 2 the terms (the record of AskPreFactorTerms).
struct TDraftSave {
    QString kind = QStringLiteral("0");
    QString type;
    QString party;
    TRecord terms{};
};

// True when the draft was kept (its number in `number` when given).
bool SaveInvoiceDraft(const QString& who, const TTempHeader& header, const TDraftSave& save, const TDraftForm& form,
                      int* number = nullptr);
bool KeepInvoiceAsDraft(const QString& who, const TTempHeader& header, const TDraftForm& form, int* number = nullptr);
