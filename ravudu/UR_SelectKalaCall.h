#pragma once
// The calling contract of the retail goods line dialog (TFR_SelectKala, "انتخاب کالا", of
// ravudu/UR_SelectKala, which registers it): the goods entry of a retail invoice correction
// fills one line, shows the dialog modally and, on OK, reads the line back and writes it
// into the temporary invoice itself (the dialog writes no goods line; its variant dialogs
// write the line's model, expiry and serial rows).
//
//   TRSelectKalaLine line{.S_ACode = ..., .S_KCode = ..., .Quantity = 1, .UnitPrice = price};
//   if (ShowRSelectKala(this, line) == TRSelectKalaResult::Ok) ... line.Quantity ...

#include "platform/db/Currency.h"

#include <QString>
#include <functional>

class QWidget;

struct TRSelectKalaLine {
    // Filled by the caller.
    QString S_ACode, S_AName;          // warehouse
    QString S_KCode, S_KName;          // goods
    double S_KMojodi = 0;              // stock available to this line
    Currency S_K_LPKharid{};           // last purchase price
    double SKala_InBox = 0;            // main units per pack
    bool SKala_Have_Serial = false, SKala_Have_Exp = false, SKala_Have_Model = false;
    int TmpFactorId = 0;               // the temporary invoice
    int RecordId = 0;                  // its line being edited; 0 for a new line
    QString DateOfFactor;              // Solar "YYYY/MM/DD"
    int GroupID = 0;
    QString TarafeFactorCode;          // the party
    int MainFormKind = 0;              // 1 hides the discount panel
    bool CheckStockAndPrice = true;    // the cashier context's switch for stock and price checks
    bool PriceTypable = true;          // the unit price may be typed
    bool MayGiveDiscount = true;       // the cashier may give discounts

    // Filled by the caller and read back after OK.
    double Quantity = 1;               // in the unit SKala_Packing names
    Currency UnitPrice{};
    Currency Takhfif{};                // the line discount
    QString KalaDesc;
    int SKala_Packing = 1;             // 1 main unit, 2 packs, 0 no unit read
};

enum class TRSelectKalaResult {
    Ok,           // the line is read back
    Cancelled,    // closed without OK (its close check passed)
    Unavailable   // no dialog registered: nothing shown
};

// Shows the dialog modally on the line; Unavailable while ravudu/UR_SelectKala has not
// registered it.
TRSelectKalaResult ShowRSelectKala(QWidget* owner, TRSelectKalaLine& line);

// The dialog UR_SelectKala registers; tests may put a stand-in here.
using TRSelectKalaFn = std::function<TRSelectKalaResult(QWidget*, TRSelectKalaLine&)>;
TRSelectKalaFn& RSelectKalaPeer();
