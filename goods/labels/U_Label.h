#pragma once
// The barcode label screen TF_Label (a child window of the main window, one at a time): a
// side bar of three items over pages whose tabs are hidden: the label sheet layouts
// (LabelPrint; F2, F3, F4 with TF_PrintLabel_NE), the saved label patterns (H_PatternLabel
// with the lines of the current one; F2, F3, F4 with TF_PatternLabel_NE) and the print page
// (Ctrl+P): a new selection made in the pattern editor (and saved as a pattern on a yes)
// or a saved pattern, on a chosen layout, put into the session's label run and shown
// through the company's print path with the template LabelPrint.fr3.

#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <memory>

class TF_PatternLabel_NE;
class TF_PrintLabel_NE;

class TF_Label : public TQxForm {
    Q_OBJECT
public:
    explicit TF_Label(QWidget* owner = nullptr);
    ~TF_Label() override;

    enum PageIndex { PageLayouts = 0, PagePatterns = 1, PagePrint = 2 };

    // The side bar "بارکد" and its items.
    QToolButton* I_Layouts;
    QToolButton* I_Patterns;
    QToolButton* I_Print;
    QStackedWidget* Pages;
    QWidget* Tb_Layouts;
    QWidget* Tb_Patterns;
    QWidget* Tb_Print;
    // The layouts page.
    db::StoredProc MsLabelPrint;      // every column of LabelPrint
    grid::GridView* G_LabelPrint;
    QPushButton *B_NewLayout, *B_DelLayout, *B_EditLayout;
    // The patterns page.
    db::StoredProc MsPattern;         // H_PatternLabel
    db::StoredProc MsPatternLines;    // D_PatternLabel of the current pattern
    grid::GridView* G_Pattern;
    grid::GridView* G_PatternLines;
    QPushButton *B_NewPattern, *B_DelPattern, *B_EditPattern;
    // The print page.
    QRadioButton* Rb_New;
    QRadioButton* Rb_Saved;
    db::StoredProc MsPatternList;     // Row_Id, Pat_Name
    db::StoredProc MsLayoutList;      // Row_Id, L_Name, L_ColumnNo, L_WPage, L_HPage
    ui::LookupBox* C_Pattern;
    ui::LookupBox* C_Model;
    QPushButton* B_Print;
    QPushButton* B_Close;

    void ShowPage(int page);
    int CurrentPage() const;

    void NewLayout();
    void EditLayout();
    void DeleteLayout();
    void NewPattern();
    void EditPattern();
    void DeletePattern();
    void Print();

    // The dialogs of the last command, kept so that their values stay readable.
    TF_PrintLabel_NE* LayoutDialog() const { return layoutDlg_.get(); }
    TF_PatternLabel_NE* PatternEditor() const { return patternDlg_.get(); }

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void readLayouts();
    void readPatterns();
    void readPatternLines();
    void preparePrintPage();
    TF_PrintLabel_NE& newLayoutDialog();
    TF_PatternLabel_NE& newPatternEditor();
    std::unique_ptr<TF_PrintLabel_NE> layoutDlg_;
    std::unique_ptr<TF_PatternLabel_NE> patternDlg_;
};

// Registers TF_Label (the action BarCodePrint, the primary-data screen's button).
void RegisterLabelScreens();
