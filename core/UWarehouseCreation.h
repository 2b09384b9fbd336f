#pragma once
// The calling contract of the warehouse cycles (they live in warehouse/, which registers
// them): creation (the warehouse dialog, Create_Anbar with its messages, the offer to link
// every goods item, the activity and the grant to the visibility lists), change and
// deletion. The warehouse list and the goods editor's warehouse page work through them,
// so both number, write and report alike.
//
//   const TWarehouseCreated made = CreateWarehouse(this);
//   ... refresh the page's list; place it on made.name (the name entered, also after a
//   refusal); made.code is the new code, empty when nothing was created ...

#include <QString>
#include <functional>

class QWidget;

struct TWarehouseCreated {
    QString name;  // the name entered (trimmed); empty when the dialog was cancelled
    QString code;  // the new warehouse's code; empty when none was created
};

// Runs the cycle modally; nothing (both empty) while warehouse/ has not registered it.
TWarehouseCreated CreateWarehouse(QWidget* owner);

// The cycle warehouse/ registers (RegisterWarehouseScreens); tests may put a stand-in here.
using TWarehouseCreatorFn = std::function<TWarehouseCreated(QWidget*)>;
TWarehouseCreatorFn& WarehouseCreatorPeer();

// How a change or a deletion of a warehouse ended.
enum class TWarehouseChange {
    Unavailable,  // warehouse/ has not registered the cycle
    Cancelled,    // the dialog or the question was declined
    Gone,         // the warehouse was no longer there (told)
    Refused,      // the server refused, or a database error (told)
    Done          // written (told)
};

// The change cycle of the warehouse list: the dialog filled from the warehouse's row, then
// Edit_Anbar with its name, keeper and control in one call (the control's change refused
// while a stock row is negative), the messages and the refresh of the shared list.
TWarehouseChange ChangeWarehouse(QWidget* owner, const QString& code);
// The deletion cycle of the warehouse list: the question, Del_AnberID with its codes (asked
// once more with the goods rows when none has a movement), the messages and the refresh.
TWarehouseChange DeleteWarehouse(QWidget* owner, const QString& code);

using TWarehouseChangeFn = std::function<TWarehouseChange(QWidget*, const QString&)>;
TWarehouseChangeFn& WarehouseChangerPeer();
TWarehouseChangeFn& WarehouseDeleterPeer();
