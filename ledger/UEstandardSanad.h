#pragma once
// The single-voucher standard view TFEstandardSanad: one final voucher at a time in the
// standard layout its finalising kept (EsSanad: a row per general, subsidiary and detail
// account with the amounts in their level's column), chosen by number or stepped through
// the final vouchers, printed with a template of the group "Repsanad_s". Read only; modal.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridBase.h"
#include "platform/widgets/Forward.h"

class TFEstandardSanad : public TQxDialog {
    Q_OBJECT
public:
    explicit TFEstandardSanad(QWidget* owner = nullptr);

    QLabel* L_Title;
    QLineEdit* E_Date;       // "تاريخ :"
    QLineEdit* E_Number;     // "شماره سند :"
    QToolButton* B_Prior;
    QToolButton* B_Next;
    ui::CurrencyEdit* E_TBedeh;
    ui::CurrencyEdit* E_TBestan;
    grid::GridView* Grid;    // its layout is kept as "cxGrid1"
    QPushButton* B_Print;
    QPushButton* B_Back;

    db::StoredProc QHeads;        // the final vouchers, highest number first
    db::StoredProc QRows;         // the shown voucher's rows of EsSanad
    db::StoredProc QStep;         // the final vouchers in number order, for stepping

    // Enter in the number box: the voucher of that number among the final ones.
    void LoadVoucher();
    void PriorVoucher() { step(-1); }
    void NextVoucher() { step(+1); }
    void PrintVoucher();
    void SaveGridLayout();
    // The number of the voucher shown; 0 when none.
    int ShownNumber() const { return shownNumber_; }

protected:
    // The first showing: the grid's layout, the first voucher shown, the size of a page.
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void step(int by);
    int shownNumber_ = 0;
};

// The columns of the standard layout, right to left ("رج" … "کل - بستانکار"), the account
// name from `nameField`; both views show them.
QList<grid::GridColumn> StandardLayoutColumns(const QString& nameField);

// Registers TFEstandardSanad and TFRep_StandardSanad (the actions EstandardSanad and
// RepStandardSanads).
void RegisterStandardVoucherScreens();
