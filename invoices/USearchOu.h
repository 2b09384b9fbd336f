#pragma once
// The picker of a temporary document's additions or deductions: the active headings of one
// invoice kind and kind of item, and the items of them the document carries. Its opener
// sets N_JADVAL, TMP_FACTOR_ID, the goods total and the present total of the chosen items,
// the two titles, then calls OpenLists and shows it (ui::ExecModal); after it closes the
// opener reads its temporary header again for the totals the database keeps.

#include "platform/db/Query.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
}

class TFSearchOu : public QDialog {
    Q_OBJECT
public:
    explicit TFSearchOu(QWidget* owner = nullptr);

    int N_JADVAL = 111;
    int TMP_FACTOR_ID = 0;
    double GoodsTotal = 0;
    double ChosenTotal = 0;

    QLabel* L_Available;
    QLabel* L_Chosen;
    QLineEdit* E_Filter;
    grid::GridView* G_Available;
    grid::GridView* G_Chosen;
    QPushButton* B_Add;
    QPushButton* B_Remove;
    QPushButton* B_NewOU;
    QPushButton* B_Ok;
    ui::CurrencyEdit* E_GoodsTotal;
    ui::CurrencyEdit* E_ChosenTotal;

    db::Query Available;
    db::Query Chosen;

    // Reads both lists for N_JADVAL and TMP_FACTOR_ID and shows the totals.
    void OpenLists();
    void AddItem();
    void EditItem();
    void DeleteItem();
    void NewHeading();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void filter();
    void showTotals();
    void rereadChosen();
    QStringList leaves_;   // the leaf accounts of level 3 and more
};
