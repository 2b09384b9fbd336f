#pragma once
// The levels window TFSath: the chart's levels (Accounting_Lvl, FDM1->TSath) listed read
// only, with each level's number, name, own length, parent length and final length, and
// the current level's values under the list. The levels come with the company database:
// the window's new, change and delete buttons stay disabled. Modal; Esc closes it.

#include "core/UBaseForm.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

class TFSath : public TQxDialog {
    Q_OBJECT
public:
    explicit TFSath(QWidget* owner = nullptr);

    grid::GridView* Grid;
    QLabel* L_Name;
    QLabel* L_Len;
    QLabel* L_ParentLen;
    QLabel* L_LvlLen;
    QPushButton* B_New;
    QPushButton* B_Edit;
    QPushButton* B_Delete;
    QPushButton* B_Back;

private:
    void showCurrent();
};
