#pragma once
// The line dialog (TFSelectKalaToGhabz through EditGhabzLine) for a draft of the shared
// goods-line entry (TGoodsLineEntry), as the receipt and dispatch-note screens show it: the
// entry's `lineDialog` hook of TFGhabzAnbar (entry) and TFEditGhabzAnbar (correction), and
// of the consumption documents' screens (TF_FZ, TFEditFz) with fzKind.
//
//   Entry->lineDialog = [this](TLineDraft& d) {
//       return ShowGhabzDraftDialog(this, d, {IsReceipt(), TmpGhabzID, cxLookupAnbar->currentText()});
//   };
//
// The draft's goods, warehouse, row id and (for an existing line) quantities go in; on OK
// the quantities, dimensions and units per box come back into the draft.

#include <QString>

class QWidget;
struct TLineDraft;

struct TGhabzDraftFrame {
    bool receipt = true;          // a receipt (ToResid, SF_KH), else a dispatch note (ToHavaleh, SF_FO)
    int tmpId = 0;                // the temporary document
    QString warehouseName;        // shown as the dialog's warehouse
    bool correcting = false;      // a correction of an issued document: an existing line's
                                  // quantity counts as available again
    QString docDate;              // the document's Solar date (the serials' warranty start)
    int fzKind = -1;              // a consumption document's TSelectedFzKind (ToFZ, SF_FO, the
                                  // goods' unit cost shown); -1 for a receipt or dispatch note
};

// False when the dialog was cancelled (the draft is left as it was).
bool ShowGhabzDraftDialog(QWidget* owner, TLineDraft& d, const TGhabzDraftFrame& f);

// The counter-party of a note, as both screens choose it: the party picker over parties with
// the screen's demand code, on the receipt's page or the dispatch note's. A choice that is not a
// party is told and comes back `unsuitable` (the screen clears its party); a cancel gives
// neither flag and the screen keeps what it showed.
struct TGhabzParty {
    bool chosen = false;
    bool unsuitable = false;
    QString code;                 // the party's account
    QString name;
    QString note;                 // the party's note, shown beside the party
};
TGhabzParty PickGhabzParty(QWidget* owner, bool receipt, const QString& demandCode);
