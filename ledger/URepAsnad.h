#pragma once
// TFRepAsnad: the register of first-set vouchers of a date range, the final ones or the
// non-final ones (TRepAsnadOpen: the main window's two entries), with the current voucher's
// lines below. The footer under the vouchers gives their count and whether the range as a
// whole balances. Ctrl+P prints the current voucher (report group "Repsanad"); the print
// button's menu exports the vouchers through the grid layer. Each register keeps its own
// grid layouts ("cxGrid1Fixed"/"Grid1Fixed", "cxGrid1NotFixed"/"Grid1NotFixed"). An MDI
// child; F5 computes, Esc closes.

#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

// Which vouchers the register shows.
enum class Type_S_Asnad : quint8 { TrFixed, TrNotFixed };

struct TRepAsnadOpen {
    Type_S_Asnad Kind_See = Type_S_Asnad::TrFixed;
};

class TFRepAsnad : public TQxForm {
    Q_OBJECT
public:
    TFRepAsnad(QWidget* owner, const TRepAsnadOpen& open);

    const Type_S_Asnad Kind;
    ui::SolarDateEdit* E_From;
    ui::SolarDateEdit* E_To;
    QPushButton* B_Compute;
    QToolButton* B_Print;
    QPushButton* B_Back;
    db::Query MsHeads;   // A_Num, M_Num, S_Date, Note, Balance, Fiexd, T_BEDEH, T_BESTAN, L_Date, Locked_User
    db::StoredProc MsLines;   // BESTAN, BEDEH, NOTE, Acc_Name, Acc_Code
    grid::GridView* Grid1;   // the vouchers
    grid::GridView* Grid2;   // the current voucher's lines
    QLabel* L_Count;     // "تعداد سند : " and the count
    QLabel* L_Balance;   // "تراز است" or "تراز نيست"

    // Checks the range, reads the vouchers, their count and sums, and the lines.
    void Compute();
    // Ctrl+P: the current voucher through a template of "Repsanad".
    void Print();
    void Export(grid::ExportFormat format);

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void openLines();
};

// Registers TFRepAsnad with its openings (the actions Asnad_Ghatee and Asnad_NotGhatee).
void RegisterRepAsnadScreen();
