#pragma once
// TFHesabGuide: the chart guide report. Lists the accounts the user may see, of every level
// or of one level (with the levels above it, or that level only), prints them through the
// report group "Rep_HesabGuide" (data set "hesab", heading text "memo9") and exports the
// list through the grid layer under the group's export switch. Modal; Ctrl+F2 opens the
// level list, Ctrl+P prints, Esc closes.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

namespace report {
class Report;
}

class TFHesabGuide : public TQxDialog {
    Q_OBJECT
public:
    explicit TFHesabGuide(QWidget* owner = nullptr);

    QComboBox* Cb_Level;        // 0 every level, 1 to 4 the level
    ui::RadioGroup* Rg_Scope;   // 0 with the levels above, 1 this level only
    db::StoredProc MsHesab;          // Acc_Code, Acc_Name, Acc_Level
    grid::GridView* Grid;
    QToolButton* B_Print;       // its menu holds the four exports
    QPushButton* B_Back;

    // The list read again for the level and the scope chosen.
    void FillList();
    // The heading the print shows for a level index and a scope.
    static QString HeadingText(int level, bool onlyThisLevel);
    // Ctrl+P: the template chosen, its data and heading, shown.
    void Print();
    // The template's data ("hesab": num, only, ViAcc) and heading ("memo9") for the level
    // and scope chosen.
    void SetUpReport(report::Report& r) const;
    // A menu item: the export switch, the save dialog, the file.
    void Export(grid::ExportFormat format);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
};

// Registers TFHesabGuide (the action Manual_Hesab).
void RegisterHesabGuideScreen();
