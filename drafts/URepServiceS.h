#pragma once
// The service sale and purchase reports, one window class over a row of data per kind
// (TFRepForoshS for ForoshS_AtA, TFRepKHaridS for KharidS_AfA): the dates, a party (Ctrl+1,
// Ctrl+2 removes), a service item (Ctrl+3 through the item panel laid over the window, Ctrl+4
// removes)
// and a group; F5 computes the rows of Rep_ForoshS / Rep_KHaridS and the totals of
// Summary_Rep_FactorS in the mode the party and the item give (11, 12, 21, 22: its title and
// columns); the grid with its footers and the two number columns' check boxes; a double
// click on the invoice number opens the invoice view, on the voucher number the voucher;
// Ctrl+P prints on the mode's template group, its drop-down exports under the switch.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class TPickPanel;
class QToolButton;
class QPushButton;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
class SolarDateEdit;
}

struct TRepServiceKind;

class TFRepServiceS : public TQxForm {
    Q_OBJECT
public:
    TFRepServiceS(QWidget* owner, bool sale);

    int Mode = 22;
    bool TEST_MOD = true;
    QString PartyCode, PartyName, ItemCode, ItemName;
    db::Query MsRows, MsTotals, MsGroups, MsItems;

    ui::SolarDateEdit *AzEdit, *TaEdit;
    QLabel *Label2, *Label4, *Label11, *Label9;
    ui::LookupBox* CxGroup;
    QCheckBox *Ch_Factor, *Ch_Sanad;
    grid::GridView* Grid;
    QLabel *L_Tedad, *L_Qty, *L_Takhfif, *L_Tax, *L_Koll;
    QPushButton *B_Compute, *B_Back;
    QToolButton* B_Print;
    // The item panel: every service item, searched by name and code.
    TPickPanel* PKala;
    QLineEdit *E_KName, *E_KCode;

    bool Compute();
    void PickParty();
    void PickItem();
    void ClearParty();
    void ClearItem();
    void ChooseItem();
    void ItemPanelClosed();
    void DrillDown();
    bool Print();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    const TRepServiceKind& kind_;
};

void RegisterServiceReportScreens();
