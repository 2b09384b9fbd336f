#pragma once
// The visitor's commission row of a temporary invoice, replaced as one unit of work: the
// document's rows deleted, then the visitor's written (N_TmpBill_Karmozd). The payment step
// and the correction write it through here.

#include "platform/db/Currency.h"

#include <QString>

struct TVisitorKarmozd {
    int tmpId = 0;
    QString visitor;
    int agreementId = 0;    // the form's visitor agreement (0: none)
    QString shape;          // how it is recorded: "F" from the invoice form
    QString description;
    Currency amount;
};

// True when the row was written; a refusal or a database error was shown (and the error
// logged under `who`), nothing kept.
bool SaveVisitorKarmozd(const QString& who, const TVisitorKarmozd& k);
