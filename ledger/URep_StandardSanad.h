#pragma once
// The chosen-vouchers standard view TFRep_StandardSanad: the user chooses vouchers through
// the voucher finder (its page of every voucher, with its choice column), the database lays
// them out together in the standard layout (Rep_Standard_Sanad), and the result grid is
// printed through the grids' print and exported through the grid layer. A child window.

#include "core/UBaseForm.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <functional>
#include <optional>

class TFRep_StandardSanad : public TQxForm {
    Q_OBJECT
public:
    explicit TFRep_StandardSanad(QWidget* owner = nullptr);

    QLabel* L_Explain;
    grid::GridView* G_Chosen;     // the chosen vouchers: "شماره سند"
    grid::GridView* G_Result;     // the standard layout; its layout is kept as "cxGrid2"
    QPushButton* B_Choose;
    QPushButton* B_Remove;
    QPushButton* B_Compute;
    QToolButton* B_Print;         // with the export drop-down
    QMenu* M_Export;
    QPushButton* B_Back;

    // The chosen list, of the database type sanadnumber: idsanad (A_Num), Nusanad (M_Num).
    db::MemTable MtChosen;
    db::Query QResult;            // the rows of Rep_Standard_Sanad;1

    // How the vouchers are chosen: a text of items "M_Num,A_Num#"; nothing when the choice
    // was given up. By default the voucher finder (ChooseVouchersInFinder).
    std::function<std::optional<QString>(QWidget* owner)> ChooseVouchers;

    void ChooseClick();           // F2
    void RemoveClick();           // F3
    void ComputeClick();          // F5
    void PrintClick();            // Ctrl+P
    void ExportClick(grid::ExportFormat format);
    void SaveGridLayout();
    // Appends the vouchers of a finder's choice ("12,15#13,16#"); the rows added.
    int AddChosen(const QString& selected);

protected:
    void FormShow() override;
};

// The voucher finder on its page of every voucher with its choice column, centred on the main
// window: its choice ("M_Num,A_Num#" items) on OK, nothing on Cancel.
std::optional<QString> ChooseVouchersInFinder(QWidget* owner);
