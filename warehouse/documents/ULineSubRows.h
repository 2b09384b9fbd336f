#pragma once
// What the two line dialogs (a warehouse document's and an invoice's) do with a
// line's sub-rows: the pickers of models, expiry batches and serials opened for
// the line, with whether the line's rows of that kind make its quantity
// afterwards; and the check of leaving the dialog without OK (a new line's rows
// that belong to no line removed, an existing line refusing while its rows no
// longer make its stored quantity).

#include "platform/db/Quantity.h"

#include <QString>

class QWidget;

namespace line_subrows {

enum class TKind { Models, Batches, Serials };

// The line the rows belong to: the temporary document, the line's row id (0 for
// a new line), the warehouse and the goods item with their names, and the Solar
// date new serials' warranties run from (empty: the serial picker's own).
struct TLine {
    int tmpId = 0;
    qint64 rowId = 0;
    QString aCode, aName, kCode, kName;
    QString warrantyFrom;
};

// The line's rows of the kind: the sum of their quantities (the serials'
// count).
Quantity Total(TKind kind, const TLine& line);

// Opens the kind's picker owned by `owner` for `required` units (its caption
// followed by the goods name); `createPage` opens a batch or serial picker on
// its new-row page, `decimals` is the quantity's (for the batches). True when
// the picker was confirmed and the line's rows of the kind make `required`; a
// database error is logged under `who`.
bool Pick(QWidget* owner, TKind kind, const TLine& line, Quantity required, bool createPage, int decimals,
          const QString& who);

// When the line's serials already make `required` (more than none), shows them
// (the serial picker would close by itself at once) and answers true; else
// false and shows nothing. A database error is logged under `who`.
bool ReviewFullSerials(QWidget* owner, const TLine& line, Quantity required, const QString& who);

// Leaving the dialog without OK, for the kinds the goods has: a new line's rows
// of the kind that no line holds are removed (and, with `shipments`, its
// shipment parts); an existing line whose rows of a kind no longer make its
// stored quantity refuses, with the message that says whether OK would save
// them (`shown` makes them) or they must be put back. True when the dialog may
// close. The invoices' wording names the batches to put back "تاريخ انقضاي کالاها", the
// warehouse documents' "تاريخ انقضا کالاها".
enum class TLeaveWording { Warehouse, Invoice };
bool MayLeave(const TLine& line, bool models, bool batches, bool serials, Quantity shown, const QString& who,
              bool shipments = false, TLeaveWording wording = TLeaveWording::Warehouse);

} // namespace line_subrows
