#pragma once
// The calling contract of the payment-at-issue dialog (TFGetVajh, which lives in treasury/
// and registers it at start-up): the invoice form (invoices/) and the service-invoice form
// open it when the user issues an invoice, to take the money of the invoice as lines of a
// temporary receipt or payment and to settle the invoice's closing details (overall
// discount, tax, additions and deductions, marketer and commission, expenses, reference).
// Neither form can include treasury/, so both fill one record and call the entry point:
//
//   TGetVajhCall call;
//   call.GV_CFK = GetVajh_CallFormKind::CFK_Factor;
//   call.FactorKind = Type_Factors::F_Fo;            // or ServiceKind for CFK_Factor_S
//   call.GV_VajhKind = GetVajh_VajhKind::VK_R_DV;    // a sale is a receipt
//   call.TmpVajhID = TmpFactorVajhID;                // 0: the dialog makes the document
//   call.TmpFactorId = TmpFaktorID; ... the other fields before the dialog's FormInit ...
//   call.CalcTaxEnable = CalcTaxEnable; ... what the opener sets after FormInit ...
//   switch (GetVajh(this, call)) {
//   case TGetVajhAnswer::Ok:        ... read call.back and call.result, issue the invoice ...
//   case TGetVajhAnswer::Back:      ... read call.back, stay on the invoice ...
//   case TGetVajhAnswer::DeleteAll: ... call.back.TmpFactorVajhID is 0 ...
//   case TGetVajhAnswer::Unavailable: ... no money is taken at issue ...
//   }
//
// The opener keeps call.back between attempts and puts its values into the next call
// (TmpFactorVajhID into TmpVajhID, the percents and the expense into the kept fields), so
// that what was typed reappears. The writes into the temporary invoice (discount, tax,
// additions and deductions, commission) happen at once; the opener reads its header again
// whatever the answer.

#include "core/DocumentKinds.h"
#include "platform/db/Currency.h"

#include <QString>
#include <functional>

class QWidget;

// Which form opened the dialog.
enum class GetVajh_CallFormKind { CFK_Factor, CFK_Factor_S };
// The direction of the money: a payment (VK_R_PV) or a receipt (VK_R_DV). Sale, purchase
// return and sale service invoices take money; purchase, sale return and purchase service
// invoices pay it.
enum class GetVajh_VajhKind { VK_R_PV, VK_R_DV };

// What the dialog hands back to the opener's own fields when it closes (by Esc: back to the
// invoice, or by OK). Esc writes the percents only when above 0 and the expense only when
// above 5,000 rials (a smaller value leaves the opener's earlier one); OK writes both
// percents and the expense as 0 and leaves CalcTaxEnable as it was.
struct TGetVajhBack {
    qint32 TmpFactorVajhID = 0;
    Currency TakhfifPercent;
    Currency PorsantPercent;
    Currency Hazine;            // the invoice form only
    QString HazineAccCode;      // the invoice form only
    bool CalcTaxEnable = false;
    QString NoteVajh;
};

// What the opener reads after OK, besides the hand-back.
struct TGetVajhResult {
    Currency Hazine;            // the invoice expense and its split basis:
    int HazineKind = 1;         // 0 by goods quantity, 1 by goods price
    int TaxInvoiceType = 2;     // the tax system's invoice type: 1 with the buyer's details, 2 without
    QString RefNu;              // the reference number
    QString RefBillNu;          // the referenced bill (sale returns)
    QString RefNote;
    QString RefShDate;          // Solar text, empty unless a valid date
    QString TasviehShDate;      // the settlement date, the same
    QString PCode_MarketMan;    // the personnel marketer (only with an amount above 0)
    QString MarketManDesc;
    Currency MarketManPrice;
    QString VisitorCode;        // the chosen visitor with its agreement row
    qint32 AgreeID = 0;
    QString CalcType;
};

struct TGetVajhCall {
    // Set before the dialog's FormInit.
    GetVajh_CallFormKind GV_CFK = GetVajh_CallFormKind::CFK_Factor;
    Type_Factors FactorKind = Type_Factors::F_Fo;   // CFK_Factor
    Type_FS ServiceKind = Type_FS::S_FS_FO;         // CFK_Factor_S
    GetVajh_VajhKind GV_VajhKind = GetVajh_VajhKind::VK_R_DV;
    qint32 TmpVajhID = 0;       // the temporary receipt or payment; 0 makes one
    qint32 TmpFactorId = 0;     // TmpHFactor.Id, or TmpH_FS.FS_Id for a service invoice
    qint32 FactorNu = 0;        // the invoice number (in the commission's description)
    qint32 RegionID = 0;        // the party's region (the visitors serving it)
    Currency SumPrice;          // the goods sum before any discount
    Currency TakhfifKala;       // the sum of the line discounts
    QString AccCode_TarafHesab; // the counter-party's account
    QString Tarikh;             // the invoice date, YYYY/MM/DD
    Currency L_SH_MANDE;        // the party's previous balance
    QString Tashkhis;           // its side: "بد" debtor, "بس" creditor
    Currency Ed_FactorPrice;    // the invoice's final amount
    QString L_TarafHesab;       // the party's name
    QString Cx_VajhDesc;        // the money document's note
    Currency TakhfifPercent;    // kept from an earlier attempt (0 to 100, two decimals)
    Currency PorsantPercent;
    Currency Hazine;            // the invoice expense and its payer (invoice form only)
    QString HazineAccCode;
    QString VisitorCode;        // the visitor already chosen for the invoice

    // Set by the opener after FormInit.
    bool CalcTaxEnable = false;
    bool DisableNaghd = false, DisableModati = false, DisableVagozari = false;
    bool SplitIssue = false;    // several invoices issued together: no expense, discount,
                                // additions or money area

    // Written when the dialog closes.
    TGetVajhBack back;
    TGetVajhResult result;
};

enum class TGetVajhAnswer {
    Unavailable,  // treasury/ has not registered the dialog: nothing was shown
    Ok,           // confirmed: issue the invoice, then the money document
    Back,         // back to the invoice, everything kept
    DeleteAll     // the money lines and the temporary document were deleted
};

// Shows the dialog modally for the call and fills its hand-back; Unavailable (and nothing
// touched) while treasury/ has not registered it.
TGetVajhAnswer GetVajh(QWidget* owner, TGetVajhCall& call);

// The dialog treasury/ registers (RegisterTreasuryScreens); tests may put a stand-in here.
using TGetVajhFn = std::function<TGetVajhAnswer(QWidget*, TGetVajhCall&)>;
TGetVajhFn& GetVajhPeer();
