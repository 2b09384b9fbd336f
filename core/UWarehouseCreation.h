#pragma once
// The warehouse creation cycle's calling contract (the cycle lives in warehouse/, which
// registers it): the warehouse dialog, Create_Anbar with its messages, the offer to link
// every goods item, the activity and the grant to the visibility lists. The warehouse list
// and the goods editor's warehouse page create warehouses through it, so both number and
// report alike.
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
