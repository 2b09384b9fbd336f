#pragma once
// The total stock in all warehouses TFRepAlInventory ("FRepAlInventory", action
// RepAllInventory, right FR_AllInventory): every goods item the session sees that is not
// inactive, with the company's code and name, its stock summed over the warehouses below
// "900" the session sees (dbo.Rep_AllInventory, never KalaId.All_Inventory) and, with the
// company's second unit (P_WithR2), its count in a box. Read on opening and on F5. The search
// box filters the names by each of its words (ApplySearchFilter); Enter goes on to the grid,
// Delete empties it. Ctrl+P prints "RepAllInventory", the print menu's "چاپ گزارش به تفکيک
// انبار" prints "RepDAllInventory" (the same goods with their stock in each warehouse); both
// templates' query "Kala" takes its statement from the screen with the box's words bound
// (NameSearch), so print and grid list the same goods. Esc closes.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QLineEdit;
class QPushButton;
class QToolButton;
namespace grid {
class GridView;
}

class TFRepAlInventory : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepAlInventory(QWidget* owner = nullptr);

    QLineEdit* E_Search;           // the name search
    grid::GridView* cxGrid1;
    QPushButton* B_Calc;
    QToolButton* B_Print;
    QPushButton* B_Back;
    db::Query MsKala;

    void Compute();                // F5
    void Print();                  // Ctrl+P: "RepAllInventory"
    void PrintByWarehouse();       // "چاپ گزارش به تفکيک انبار": "RepDAllInventory"

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void FormShow() override;

private:
    void print(const QString& group, const QString& statement);
};

void RegisterAllInventoryScreen();
