#pragma once
// The kinds of draft an entry, view or list screen works on (sales proforma, purchase
// proforma, sales order, purchase inquiry), one row of data per kind over Type_Draft: the
// codes the drafts keep (D_Kind/D_Type, sent to the server as one-character texts), the
// captions of the entry window, its party button and heading, the party picker's first
// list, whether the visitor page is shown, the side of prices and dialogs, the names in
// messages, the activity text, the additions and deductions lists with their tables and
// titles, and the kind's rights (new, view, correct, cancel).
//
//   const TDraftKind* k = DraftKind(Type_Draft::SDK_SefaresheForosh);
//   if (k && k->canNew()) ... k->dKind ("2"), k->dType ("0")
//
// SDK_RequestKhaid keeps its place in the enumeration; nothing opens it: DraftKind answers
// nullptr for it, as for SDK_NONE.

#include "core/DocumentKinds.h"
#include "core/UAccess.h"

#include <QString>

enum class F_kind : quint8;

// One list of additions or deductions of a kind: the OU list (OU_Type, OU_Kind), the table
// number of the picker and its title.
struct TDraftOuList {
    QString ouType;
    QString ouKind;
    int table = 0;
    QString title;
};

struct TDraftKind {
    Type_Draft mode = Type_Draft::SDK_NONE;
    QString dKind;             // "1" proforma, "2" sales order, "3" purchase inquiry
    QString dType;             // "1" sale, "0" purchase / order / inquiry
    bool sale = false;         // the sale side of prices and dialogs
    QString caption;           // the entry window's caption
    QString partyButton;       // "انتخاب خريدار  Ctrl+F3" / "انتخاب فروشنده  Ctrl+F3"
    bool debtorHeading = true; // the party's account under Acc_Bedeh (else Acc_Bestan)
    int pickerList = 0;        // the party picker's list: 0 buyers, 1 sellers, -1 its default
    bool visitorPage = false;
    SF_kind lineMode = SF_kind::SF_PishFactor_Fo;   // the line dialog's kind
    int contextKind = 4;                             // the line dialog context (4 sale, 5 purchase)
    QString name;              // the kind's name in messages (%s)
    QString closingName;       // the name opening the closing question, its trailing blank kept
    QString activity;          // the activity log's description
    TDraftOuList additions, deductions;
    AccessToAmaliat TAccess::*rights = nullptr;
    const char* rightNew = "";
    const char* rightView = "";
    const char* rightCorrect = "";
    const char* rightCancel = "";

    int storedKind() const { return dKind.toInt(); }
    int storedType() const { return dType.toInt(); }
    // The party's heading (PCode_Tarafe_Hesab): the company's debtors' or creditors' heading.
    QString partyHeading() const;
    // The goods search kind (FK_FO on the sale side, FK_KH on the purchase side).
    F_kind searchKind() const;
    // The user's right of the kind to write a new draft, view, correct, cancel one.
    bool canNew() const;
};

// The row of a kind; nullptr for SDK_NONE and SDK_RequestKhaid.
const TDraftKind* DraftKind(Type_Draft mode);
// The row of the stored codes (kind 2 of either type is the sales order); nullptr for none.
const TDraftKind* DraftKindOfCodes(int dKind, int dType);
