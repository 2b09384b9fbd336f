#pragma once
// The four invoice kinds and every numbering the program, its screens and the server give
// them. One value of TInvoiceKind stands for a kind; each numbering is read and written
// only through the converters below, so that no screen writes its own table of codes.
//
//   kind             Type_Factors  tag  SF_kind  draft D_Type  server  F_Kind  ActionKind  PFKind
//   sale             F_Fo    0     FO   SF_FO    "1"           1       "fo"    1           FFo  0
//   purchase         F_KH    1     KH   SF_KH    "0"           0       "kh"    2           FKh  1
//   sale return      F_BFO   2     BFO  SF_BFO   "2"           3       "bfo"   3           FBFo 3
//   purchase return  F_BKH   3     BKH  SF_BKH   "3"           2       "bkh"   4           FBKh 2
//
// "server" is the kind code of CanED_Factor, OU_Use_Type of the additions and deductions
// and the print kind of an invoice (0 purchase, 1 sale, 2 purchase return, 3 sale
// return). The line dialog's SF_kind has two proforma modes beside the four kinds
// (SF_PishFactor_Fo of a sale, SF_PishFactor_KH of a purchase), in which stock is not
// checked.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "shell/UMainModes.h"

#include <QString>
#include <optional>

enum class ParentFormKind;   // core/UShareFormPeers.h

enum class TInvoiceKind : quint8 { Sale, Purchase, SaleReturn, PurchaseReturn };
// The invoice edit form's kind (TFEditBill::Ed_Bill_Kind).
enum class Type_EBill : quint8 { TEB_FO, TEB_KH, TEB_BFO, TEB_BKH };

// Where a temporary invoice's lines came from: typed in, a proforma, a kept temporary
// invoice, an issued dispatch note or receipt (the invoice is issued on it), a sales order,
// a cancelled invoice.
enum class TSourceKind : quint8 {
    SK_GeneralFactor,
    SK_PishFactor,
    SK_Draft,
    SK_OnHavalehFactor,
    SK_OnResidFactor,
    SK_Sefaresh,
    SK_Deleted
};

namespace invoice_kind {

inline constexpr TInvoiceKind kAll[] = {TInvoiceKind::Sale, TInvoiceKind::Purchase, TInvoiceKind::SaleReturn,
                                        TInvoiceKind::PurchaseReturn};

// The client's numberings.
Type_Factors ToTypeFactors(TInvoiceKind k);
TInvoiceKind FromTypeFactors(Type_Factors t);
SF_kind ToSFKind(TInvoiceKind k, bool proforma = false);   // proforma: only a sale or a purchase
TInvoiceKind FromSFKind(SF_kind s);                         // a proforma mode gives its kind
bool IsProformaMode(SF_kind s);
Type_EBill ToTypeEBill(TInvoiceKind k);
TInvoiceKind FromTypeEBill(Type_EBill t);
ParentFormKind ToPFKind(TInvoiceKind k);
TInvoiceKind FromPFKind(ParentFormKind p);

// The draft type of a temporary invoice kept as a draft (H_Draft.D_Kind 0), as the text
// the draft procedures take.
QString DraftDType(TInvoiceKind k);
std::optional<TInvoiceKind> FromDraftDType(const QString& dType);
// The server's kind code (CanED_Factor, OU_Use_Type, the print kind).
int ServerKind(TInvoiceKind k);
std::optional<TInvoiceKind> FromServerKind(int code);
// The loaders' F_Kind text.
QString FKindText(TInvoiceKind k);
std::optional<TInvoiceKind> FromFKindText(const QString& text);   // any case
// The voucher review's ActionKind.
int ActionKind(TInvoiceKind k);
std::optional<TInvoiceKind> FromActionKind(int code);

// The tag in table, column and procedure names, and the names made from it.
QString Tag(TInvoiceKind k);                                       // "FO"
std::optional<TInvoiceKind> FromTag(const QString& tag);           // any case
struct TKindTables {
    QString Header, Lines;             // dbo.H_FO, dbo.D_FO
    QString NumberColumn, IdColumn;    // NuFO, Id_FO
    QString PriceColumn;               // Price_FO
    QString DateColumn, DescColumn, PrintCounterColumn;   // FO_Date, FO_Desc, Fo_PrintNU
    QString PartyColumn;               // Debit_AccCode for a sale and a purchase return, else Credit_AccCode
    QString ExpenseAmountColumn, ExpenseAccountColumn;     // a sale's and a purchase's only; empty for returns
    QString StockNumberColumn, StockLines;                 // Nu_Havaleh, D_Havaleh or Nu_Resid, D_Resid
};
const TKindTables& Tables(TInvoiceKind k);
// The party owes (sale, purchase return): its account is the debtor side (AutoCode.Acc_Bedeh),
// the issue takes it as Debit_Acc; otherwise the creditor side (Acc_Bestan), Credit_Acc.
bool PartyOwes(TInvoiceKind k);
// Goods leave the warehouse (sale, purchase return): the dispatch note; otherwise a receipt.
bool GoodsGoOut(TInvoiceKind k);

// The user's rights of the kind (F_FO_Access …) and the server's access codes of its members.
const AccessToAmaliat& Rights(TInvoiceKind k, const TAccess& access = UserAccess);
AccessToAmaliat& Rights(TInvoiceKind k, TAccess& access);
QString RightCode(TInvoiceKind k, TypeAmaliat member);

// The activity log's text of the kind.
QString ActivityText(TInvoiceKind k);
// The kind's name: "فاکتور فروش" …
QString Caption(TInvoiceKind k);

} // namespace invoice_kind
