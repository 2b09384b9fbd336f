#pragma once
// The kinds of document the document windows compose, view and correct, one row of data
// per kind: its names and captions, the party it is made out to, the line dialog's side,
// how its number is proposed, where its temporary document lives, its procedures, its
// print, its activity text and its rights. A window takes its row once (TDocumentWindow::
// SetDocumentKind) and reads it where a window of one kind used to switch on its kind; the
// folders' own kind types (invoices/UInvoiceKind.h, drafts/UDraftKind.h,
// drafts/UServiceKind.h) draw the fields they share from here.
//
//   kind              tag   stored       numbering                 temporary   procedures
//   sale              FO    draft "1"    MAX(NuFO)+1 of H_FO       TmpHFactor  Sodore_F_FO, Correction_F_FO, Create_View_FO, Del_F_FO
//   purchase          KH    draft "0"    MAX(NuKH)+1 of H_KH       TmpHFactor  ..._KH
//   sale return       BFO   draft "2"    MAX(NuBFO)+1 of H_BFO     TmpHFactor  ..._BFO
//   purchase return   BKH   draft "3"    MAX(NuBKH)+1 of H_BKH     TmpHFactor  ..._BKH
//   sales proforma          1 / 1        dbo.NextDraftNumber       TmpHFactor  Sabte_Draft, Correction_Draft, Create_View_Draft, Del_Draft
//   purchase proforma       1 / 0        dbo.NextDraftNumber       TmpHFactor  (the same)
//   sales order             2 / 0        dbo.NextDraftNumber       TmpHFactor  (the same)
//   purchase inquiry        3 / 0        dbo.NextDraftNumber       TmpHFactor  (the same)
//   service purchase  KH_S  "0"          dbo.NextServiceInvoiceNumber TmpH_FS  Sodore_F_S, Correction_F_S, Create_View_FS, Del_F_S
//   service sale      FO_S  "1"          dbo.NextServiceInvoiceNumber TmpH_FS  (the same)
//   receipt           (D)                the money window's own    TmpHVajh    Sodore_vajh_Daryaftee, Correction_vajh_Daryaftee, Create_View_DVajh, Del_D_Vajh
//   payment           (P)                the money window's own    TmpHVajh    ..._Pardakhtee, ..._PVajh, Del_P_Vajh
//
// The invoices, drafts and service invoices hold goods lines; the receipt and the payment
// hold money lines (cash, cheques, cheques given back or assigned, card deductions: the
// line kinds of documents/UDocumentWindow.h, TMoneyLine).
//
// The selectors the openings carry (core/DocumentKinds.h: Type_Factors, Type_Draft, Type_FS,
// Type_EdBillS, Type_ResidVajh, Type_EditResidVajh, SF_kind) convert to a kind here.

#include "core/DocumentKinds.h"
#include "core/UAccess.h"

#include <QString>
#include <optional>

enum class F_kind : quint8;   // goods/search/USearchKala.h
struct TCompanyOptions;

enum class TDocKind : quint8 {
    Sale, Purchase, SaleReturn, PurchaseReturn,                       // invoices, in TInvoiceKind's order
    SaleProforma, PurchaseProforma, SalesOrder, PurchaseInquiry,      // drafts
    ServicePurchase, ServiceSale,                                     // service invoices
    Receipt, Payment,                                                 // money documents
};

// What a window does with a document of its kind: composes a new one, views a stored one,
// or corrects a stored one through a temporary copy.
enum class TDocumentMode : quint8 { Entry, View, Correction };

// How a new document's number is proposed (TDocumentWindow::ProposedNumber).
enum class TDocNumbering : quint8 {
    MaxPlusOne,      // the highest number of the kind's header table + 1 (numberTable, numberColumn)
    DraftNumber,     // dbo.NextDraftNumber(storedKind, storedType)
    ServiceNumber,   // dbo.NextServiceInvoiceNumber(storedKind)
    None,            // the window proposes its own
};

// Where the kind's temporary document lives: a temporary invoice (TmpHFactor, made by
// New_TmpHFactor), a temporary service invoice (TmpH_FS, made by NewHeadTemp kind 5), a
// temporary money document (TmpHVajh).
enum class TTmpStore : quint8 { Invoice, Service, Money };

// What a document's lines are: goods (quantities of goods in warehouses) or money (amounts
// of cash, cheques and cards).
enum class TLineKind : quint8 { Goods, Money };

struct TDocumentKind {
    TDocKind kind = TDocKind::Sale;
    QString tag;                    // the kind's tag in table and procedure names: "FO"; "KH_S"; empty for drafts
    QString name;                   // in messages: "فاکتور فروش"
    QString caption;                // the entry window's caption
    QString viewCaption;            // the window that views (and corrects) a stored one
    QString label;                  // the entry window's short kind label: "ف.فروش"
    int help = 0;                   // the entry window's help context
    QString partyButton;            // "انتخاب خريدار" (the window adds its key)
    QString partyPanel;             // the party panel's title: "مشخصات خريدار:"
    bool debtorHeading = true;      // the party under the company's Acc_Bedeh (else Acc_Bestan)
    int pickerList = 0;             // the party picker's first list: 0 buyers, 1 sellers, -1 its default
    bool sale = true;               // the sale side of prices and dialogs
    bool partyOwes = true;          // the party's account is the debtor side of the document
    bool goodsGoOut = true;         // goods leave the warehouse (a dispatch note) or come in (a receipt)
    SF_kind lineMode = SF_kind::SF_FO;   // the line dialog's mode
    F_kind search{};                // the goods choice's kind
    TDocNumbering numbering = TDocNumbering::None;
    QString numberTable, numberColumn;   // MaxPlusOne: dbo.H_FO, NuFO
    TTmpStore store = TTmpStore::Invoice;
    TLineKind lines = TLineKind::Goods;
    QString newTemporary;           // the server function that makes a temporary document of an invoice's or a
                                    // money document's store ("New_TmpHFactor", "New_TmpH_Daryaft_Vajh")
    QString storedKind, storedType; // the stored codes: a draft's D_Kind and D_Type, a service invoice's FS_Kind,
                                    // an invoice's draft type when kept for later (storedType)
    QString issueProcedure;         // the issue (or the store) of the temporary document
    QString correctProcedure;       // the correction's write back over the stored document
    QString copyProcedure;          // the stored document copied into a temporary one for its correction
    QString cancelProcedure;        // the stored document voided
    QString printGroup;             // the print's template group
    QString activity;               // the activity log's text
    AccessToAmaliat TAccess::*rights = nullptr;
    bool TAccess::*noteRight = nullptr;       // the description may be seen and typed
    bool TAccess::*handOverRight = nullptr;   // the deliverer's and receiver's names
    const int TCompanyOptions::*headerColour = nullptr;   // the option colours (0x00BBGGRR)
    const int TCompanyOptions::*gridColour = nullptr;

    // The party's heading: the company's debtors' or creditors' heading.
    QString partyHeading() const;
    // The user's rights of the kind (none when the kind has no rights of its own).
    const AccessToAmaliat& userRights() const;
    bool canNew() const { return rights && userRights().Has(FA_New); }
    // The kind's option colour as a style sheet colour ("background-color: rgb(...);"); empty for none.
    QString headerSheet() const;
    QString gridSheet() const;
};

const TDocumentKind& DocumentKind(TDocKind kind);

// The selectors of the openings.
TDocKind DocKindOf(Type_Factors t);
std::optional<TDocKind> DocKindOf(Type_Draft t);   // none for SDK_NONE and SDK_RequestKhaid
TDocKind DocKindOf(Type_FS t);
TDocKind DocKindOf(Type_EdBillS t);
TDocKind DocKindOf(Type_ResidVajh t);
TDocKind DocKindOf(Type_EditResidVajh t);
// The line dialog's mode: its invoice kind (a proforma mode gives its sale or purchase).
TDocKind DocKindOf(SF_kind s);
bool IsInvoiceKind(TDocKind k);
bool IsDraftKind(TDocKind k);

// An option colour (0x00BBGGRR) as a style sheet background; 0, below or above the range: empty.
QString OptionColourSheet(int colour);
