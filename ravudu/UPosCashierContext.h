#pragma once
// The context of a cashier's work at a sale station, which every retail screen of the back
// office reads (the invoice viewer, the correction, the payment form, the card tab, the work
// reports, the terminal link): the shift and its hours, the station and the cashier, the
// capability flags of the cashier's group by name, the copy of the store options, and the
// station's settings and switches.
//
// Nothing logs a cashier in here. The back office opens every retail invoice through its
// viewer, and there the context is a supervisor's, built for that invoice
// (FillForInvoice): the invoice's station, cashier and shift, the flags from the user's own
// rights. An empty context grants nothing.

#include "ravudu/UCapability.h"

#include <QBitArray>
#include <QDate>
#include <QString>

class QObject;

struct TPosPrinter {
    bool IsActive = false;
    QString Name, FileName;
    int Qty = 0;
};

struct TPosCashierContext {
    // The shift, its day and the hours of its slot ("HH:MM:SS"); a slot whose end is not
    // after its start runs past midnight and ends on the next day.
    int ShiftID = 0;
    QDate ShiftDate;
    QString ShiftStartTime, ShiftEndTime;
    QString ChCode, ChrCode;
    // A supervisor's context (the back office): the work check does not refuse for the
    // hours of the slot being over.
    bool Supervisor = false;

    // The capability string's layout and its flags (bit i-1 for position i).
    TCapability::Kind CapKind = TCapability::Kind::R;
    QBitArray Capability;
    bool Can(int position) const
    {
        return position >= 1 && position <= Capability.size() && Capability.testBit(position - 1);
    }
    bool Can(TCapability::PCap p) const { return CapKind == TCapability::Kind::P && Can(int(p)); }
    bool Can(TCapability::RCap r) const { return CapKind == TCapability::Kind::R && Can(int(r)); }
    int Max_FreeOf_Kala = 0;   // the greatest discount a cashier may give; 0 no limit

    // The store options' copy (RefreshStoreOptions).
    QString D_Sandogh, D_Cheqe, D_Bon, D_Credit;
    bool CalcTaxIsEnable = false, PrintTitleVisible = false, IsMarketManActiveInStore = false, EnableF5 = false,
         IsVisibleTouchOnPOS = false, AutoGetCashierMoneyAfterCloseCash = false, SaveAnynomusGuysFactor = false;
    QString CoEnNameDispaly, P_ActionOnIllegalCreadit;
    QString PosFactorPrice = QStringLiteral("RE");
    bool OnRepeatBarcode = false;
    // The data module that holds the store options row (the company data module).
    QObject* DataModule = nullptr;

    // The station's settings and switches.
    QString DefaultAnbar, DefaultGroup, WalkInCustomer;
    TPosPrinter Printer1, Printer2;
    bool ReportDesign = false;
    bool WorkOnCompanyDb = false;
    bool PrintHeader = false;

    bool IsEmpty() const { return ShiftID == 0; }
};

extern TPosCashierContext PosCashierContext;

namespace PosContext {

// Which capability layout the back office follows: the editions RAVUDU ("R") and QXPOS
// ("P") their own; the full edition by the installation's RavuduKind ("Store" "P",
// otherwise "R").
TCapability::Kind BackOfficeKind();
// The flags of layout `kind` from the logged-in user's rights.
QBitArray FlagsFromRights(TCapability::Kind kind);
// The supervisor's context for retail invoice R_ID, read on the company connection; false
// (the context emptied) when the invoice or its shift is not found.
bool FillForInvoice(TPosCashierContext& ctx, int rId);

}  // namespace PosContext
