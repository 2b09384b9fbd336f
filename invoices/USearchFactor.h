#pragma once
// An issued invoice found by its party (caption "جستجوي فاکتور بر اساس نام شخص"): the party
// picked with "+" (or F2, or "+" in the code box) under the kind's heading (a purchase's
// sellers, the others' buyers), the party's invoices of the kind listed (number, date,
// gross total, discounts; a sale's among the wholesale ones only, the last one current);
// OK, Enter or a double click on a row gives its number. A confirmed choice of no party
// says there are none; it and a cancelled picker clear the party.

#include "core/UBaseForm.h"
#include "invoices/UInvoiceKind.h"
#include "platform/db/Query.h"

#include <optional>

class QLineEdit;
class QPushButton;
namespace grid {
class GridView;
}

class TFSearchFactor : public TEditDialog {
    Q_OBJECT
public:
    TFSearchFactor(QWidget* owner, TInvoiceKind kind);

    QLineEdit* BE_GCode;       // the party's account
    QPushButton* B_GCodePlus;
    QLineEdit* Cx_GName;
    grid::GridView* View1;
    db::Query MSRep;

    void B_GCodePlusClick();
    void LoadInvoices(const QString& account);
    bool Validate() override;
    // The current row's number; 0 without one.
    int Chosen() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TInvoiceKind kind_;
};

// The dialog modally; the chosen invoice's number, nothing after Cancel.
std::optional<int> SearchFactorByParty(QWidget* owner, TInvoiceKind kind);
