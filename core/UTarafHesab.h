#pragma once
// The counter-party picker's calling contract (the dialog TFSelectTarafHesab lives in
// parties/, which registers it): who stands on the other side of an operation, a party,
// an account of the chart or a member of the personnel. Screens of every folder call it
// through this header, before or after parties/ in the order of building.
//
//   TSelectTarafHesabOpen o;
//   o.viewKind = THVK_Guys;
//   o.demandCode = Acc_Bedeh;        // the document's heading: its account is demanded
//   o.kindIndex = 0;                 // buyers (1 sellers, 2 all); what first fills the list
//   if (const auto th = SelectTarafHesab(this, o)) {
//       if (th->TH_SelectedKind == SK_GuyCode) { ... th->TH_Code, th->TH_Dem_AccCode ... }
//   }
//
// With an account demanded, a confirmed choice always carries it (TH_Dem_AccCode): the
// party's nature picks the heading (a seller's account under the creditors heading even
// when the caller demanded the debtors one), and a choice with none is refused.

#include "platform/db/Currency.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;
class QLineEdit;

enum TTarafHesabSelectedKind {
    SK_NonSelected = 0,   // nothing chosen
    SK_GuyCode = 1,       // a party (Guys)
    SK_AccCode = 2,       // an account of the chart
    Sk_Personnel = 3,     // a member of the personnel
    Sk_Sahamdaran = 4,    // a shareholder: declared for the callers that accept any kind; never returned
};

// The page the picker opens on.
enum TTarafHesabViewKind { THVK_Guys = 0, THVK_AccCode = 1, THVK_Personnel = 2 };

// The picker's result. Callers read only the fields of the kind they received; a field
// the kind does not fill keeps what an earlier attempt of the same showing wrote.
struct TTarafHesabValue {
    TTarafHesabSelectedKind TH_SelectedKind = SK_NonSelected;
    QString TH_Code;           // the party's, the account's or the member's code
    QString TH_Name;
    QString TH_Tell;
    QString TH_Addr;
    QString TH_Credit;         // a party's credit as text when above zero, else empty
    Currency TH_Mandeh;        // never filled
    QString TH_TashKhis;       // never filled
    QString Th_Desc;           // a party's note
    qint32 TH_Group = 0;       // a party's price group
    qint32 TH_Region = 0;
    qint32 TH_LoyaltyScore = 0;
    QString TH_Dem_AccCode;    // the account under the demanded heading (an account: its code)
    QString TH_Bed_AccCode;    // never filled
    QString TH_Bes_AccCode;    // never filled
    QString TH_PrintTiltel;    // the title printed on documents
    QString TH_Mobile;
    QString TH_NationalCode;
    qint32 TH_Tax_GKind = 0;
    qint32 TH_Tax_SKind = 0;
};

// What a caller sets before the picker shows.
struct TSelectTarafHesabOpen {
    TTarafHesabViewKind viewKind = THVK_Guys;
    // The heading under which the counter-party's own account is demanded: empty, the
    // debtors heading (Acc_Bedeh), the creditors heading (Acc_Bestan), or the document's
    // own heading taken from one of those.
    QString demandCode;
    // The kind filter of the party list: 0 buyers, 1 sellers, 2 all; setting it is what
    // first fills the list (-1 leaves it empty until the user chooses a kind).
    int kindIndex = -1;
    // Pages the caller disables or hides.
    bool guysEnabled = true, accountsEnabled = true, personnelEnabled = true;
    bool accountsVisible = true, personnelVisible = true;
};

// Shows the picker modally: the result after OK (its kind SK_GuyCode, SK_AccCode or
// Sk_Personnel, code and name filled), nothing after Cancel, after the picker closed by
// itself (an empty level of the chart), or while no picker is registered.
std::optional<TTarafHesabValue> SelectTarafHesab(QWidget* owner, const TSelectTarafHesabOpen& open);

// A name box's picker (a document's deliverer or receiver): the picker on all parties; the
// name of the one chosen goes into the box; nothing suitable shows `noneText` and empties it.
void PickPartyNameInto(QWidget* owner, QLineEdit* box, const QString& noneText);

// The picker parties/ registers (RegisterPartyScreens); tests may put a stand-in here.
using TSelectTarafHesabFn = std::function<std::optional<TTarafHesabValue>(QWidget*, const TSelectTarafHesabOpen&)>;
TSelectTarafHesabFn& SelectTarafHesabPeer();
