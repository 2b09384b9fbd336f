#pragma once
// The document behind a row of a statement (the party statement, the shareholder
// statement), opened from the row: the invoice, the service invoice, the receipt or
// payment, the voucher, the retail invoice or the cheque status change. A statement row
// carries every number it came from (0 where none); the focused column picks one
// (StatementCellDocs), and the first case that applies opens it (ShowStatementDocument):
// the sale, purchase and return invoices, the purchased and sold services, a payment (a
// debit amount), then, with no money number or no credit amount, the voucher, the retail
// invoice or the cheque status change, and last a receipt. Each target opens through the
// actions of the voucher window's drill-down (ledger/UArticleSource.h) with its right and
// accounts check; a target that is not registered opens nothing.
//
// The party statement frees an open editor of the kind and opens the document anew; the
// shareholder statement brings it to the front with the two-documents text, and knows
// only the invoices, the money documents and the voucher.

#include "platform/db/Currency.h"

#include <QString>

class QWidget;
class TScreenOpener;
namespace db {
class DataSet;
}

struct TStatementDocs {
    qint64 fo = 0, kh = 0, bfo = 0, bkh = 0, khS = 0, foS = 0, ravudu = 0, resid = 0, sanad = 0, cheque = 0;
    Currency bed, bes;
};

enum class TStatementKind { Party, Shareholder };

// The numbers the current row passes from its column `field`: that column's number alone
// (the money number with both amounts), or, from a column of no number, every number and
// both amounts but the voucher's. The row's fields: M_Num, NuFO, NuKH, NuBFO, NuBKH, NuKhS,
// NuFoS, NuRavudu, NuMoney, Nucsc, Bedeh, Bestan (those missing count as 0).
TStatementDocs StatementCellDocs(const db::DataSet& rep, const QString& field);

// Opens the first document that applies (nothing when none does); the voucher read-only
// in the first voucher set, nothing without its right.
void ShowStatementDocument(TScreenOpener& d, const TStatementDocs& docs, TStatementKind kind, QWidget* statement);
