#pragma once
// The document an automatic article came from, opened from the voucher window's article
// grid (a double click, or the numeric pad's "+"): the invoice, the service invoice, the
// receipt or payment, the retail invoice, the automatic treasury posting or the cheque
// status change that wrote it. The article's operation link (LinkNumber, read with the
// articles) names the document in one of its number columns; a manual article has no link
// and opens nothing.
//
// Every target belongs to a later folder and is opened only through the form registry, by
// an action definition the dispatcher runs (the checks, the right, the one-at-a-time rule
// and the steps on the new screen, shell/UActionDispatch.h). While a target is not
// registered its drill-down does nothing, as a manual article's does. What a target is
// given, by name:
//   TFEditBill      its opening of the action (the kind), then the number through
//                   TInvoiceView::ViewInvoiceNumber (core/UInvoiceView.h) with the
//                   trigger's shift state
//   TFEditBill_S    its opening of the action (the kind), the number into
//                   Edit1, Edit1Change(), Edit1KeyDown(Enter, shift), then the caption and
//                   Label13
//   TFEditResidVajh its opening of the action (the direction), the caption, the number into Edit1,
//                   Edit1Change(), Edit1KeyDown(Enter, shift)
//   TFReviewRavudu  parameter R_Nu of its header query MSH := the number, MSH and its lines
//                   query MSD opened; shown modally and freed
//   TFView_DirectInsanad  FilterSabt(number) when it is made; an open one only comes to
//                   the front
//   TFViewCheqe     InitFromAnotherForm(number, VType, position): the document's Nu_Csc
//                   and kind read by the link's id (H_Csc.Id_Csc); VType "P" (paid
//                   cheques) for a change of kind 5, otherwise "D" (received cheques) at
//                   the list position of its kind (1-4 at 0-3, 6 at 4); an open viewer is
//                   freed first, and the new one lives no longer than the voucher window
//                   that opened it
// An action of these may also be given an opening of the screen's own (RegisterScreen
// with the action's name, ArticleSourceActionName).

#include "core/UScreenOpener.h"

#include <QString>
#include <Qt>
#include <optional>

namespace db {
class DataSet;
}

// The number columns of the operation link, in the order the choice tries them.
inline constexpr const char* kArticleSourceColumns[] = {"NuBFO",    "NuBKH", "NuFO",    "NuKH",  "NuKH_S",
                                                        "NuFO_S",   "NuRavudu", "DS_ID", "NuMoney", "NuCsc"};

// Shown when an invoice (or service invoice) edit window is open already.
inline const QString kMsgTwoInvoicesEdited = QStringLiteral(
    "در آن واحد شما نميتوانيد 2 نوع فاکتور  را بطور همزمان ويرايش نماييد\rابتدا فاکتور ويرايش فاکتور جاري را صادر و يا از آن خارج گردد");

struct TArticleSource {
    QString column;    // one of kArticleSourceColumns; empty: the article names no document
    qint64 number = 0;
    bool IsEmpty() const { return column.isEmpty(); }
};

// The first column of the fixed order that holds a number on the current record of the
// articles; empty for an empty or closed data set and for a manual article.
TArticleSource View_Cell(const db::DataSet& articles);

// The name of the drill-down action for a column ("ArticleSource_NuFO"); a receipt and a
// payment have their own ("ArticleSource_NuMoney_D", "ArticleSource_NuMoney_P").
QString ArticleSourceActionName(const QString& column, bool payment = false);

// Whether the receipt or payment numbered so is a payment (no such document: a receipt).
// A database error is shown and logged; nothing then.
std::optional<bool> VajhIsPayment(qint64 nuVajh);
// The number (Nu_Csc) and kind (CscKind) of the cheque status-change document whose id
// (H_Csc.Id_Csc, what its link holds) is given; kind 0 when there is none. Likewise.
struct TChequeChangeDocument {
    qint64 number = 0;
    int kind = 0;
};
std::optional<TChequeChangeDocument> ChequeChangeDocument(qint64 idCsc);
// The browser's list position of a kind of document: 1 to 4 at 0 to 3, 6 at 4; -1 else
// (5, the paid side, has no list).
int ChequeChangeListPosition(int kind);

// The action that opens the source's document. It reads the receipt's type (NuMoney) and
// the status change's number and kind (NuCsc) now; after a database error there, an action without a
// screen (nothing to open). voucherWindow: the window the cheque viewer lives
// with; shift: the trigger's shift state, handed to the number box's key handler.
TActionDef ArticleSourceAction(const TArticleSource& source, Qt::KeyboardModifiers shift, QWidget* voucherWindow);

// What the drill-down names that a registered target lacks ("Action ArticleSource_NuFO:
// TFEditBill has no routine Edit1KeyDown"), or a target with an opening of its own while
// the drill-down still gives it mode fields or steps; written to the error log at start.
QStringList ArticleSourceStepProblems();

// The receipt's (payment false) or payment's action, the kind known already.
TActionDef MoneyDocumentAction(qint64 nuVajh, bool payment, Qt::KeyboardModifiers shift);

// Opens the source's document through the dispatcher (nothing for an empty source).
void ShowArticleSource(TScreenOpener& d, const TArticleSource& source, Qt::KeyboardModifiers shift,
                       QWidget* voucherWindow);
