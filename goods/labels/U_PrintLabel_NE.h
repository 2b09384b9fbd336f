#pragma once
// A label sheet layout (a row of LabelPrint) in its dialog TF_PrintLabel_NE: the page (or a
// roll, height -1), the label's size, the first label's place, the labels of a row and the
// gaps, the fonts of the goods name and of the two descriptions. Distances are typed in
// millimetres, fractions allowed; Model() gives them rounded to whole millimetres (halves
// to the even neighbour), as they are stored. The dialog checks that the labels of a row
// fit the page (LastLabelRightEdge) and writes nothing: the label screen creates a layout
// with New_LabelPrint;1 (kNewLabelPrint) and changes one with ChangeLabelModel
// (ULabelSheet.h); the goods list's label print (ULabelRun.h) opens it as its layout editor.

#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "goods/labels/ULabelSheet.h"
#include "platform/widgets/Forward.h"

#include <QHash>

// The right edge of a row's last label, in whole millimetres:
// round(round(round(width + gap) × (count − 1)) + width + left), each round to the nearest
// whole number with halves to the even neighbour.
double LastLabelRightEdge(double width, double gap, int count, double left);
// A distance or count as it is stored: the nearest whole number, halves to the even one.
int RoundHalfEven(double v);

// L_WPage, L_HPage, L_Name, L_Witdh, L_Height, L_FTop, L_FLeft, L_DecTFont, L_DecTSize,
// L_DecBFont, L_DecBSize, L_ColumnNo, L_ColumnGap, L_RowGap, L_KNFont, L_KNSize.
extern const TOperation kNewLabelPrint;
extern const TOperation kDelLabelPrint;   // Row
// The record kNewLabelPrint takes from a layout (empty font names NULL, sizes 0 when empty).
TRecord LabelPrintRecord(const TLabelModel& m);

class TF_PrintLabel_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TF_PrintLabel_NE(QWidget* owner = nullptr);

    QLineEdit* name;
    ui::CurrencyEdit *W_Page, *H_Page, *Num_Row, *Dis_Col, *Dis_Row, *W_Label, *H_Label, *T_Label, *L_Label;
    QLineEdit *KFont, *KSize, *FBlabel, *SBLabel, *FPlabel, *SPLabel;

    // Fills every box from a layout (a change); an empty font or size shows empty.
    void LoadModel(const TLabelModel& m);
    // The entries, rounded as they are stored; Row_Id as loaded (0 for a new layout).
    TLabelModel Model() const;
    // The typed value of a box (0 when empty or unreadable).
    static double Number(const ui::CurrencyEdit* box);
    bool Validate() override;
    // The system font dialog for a name box and its size box (nameBox null: the size only).
    void ChooseFont(QLineEdit* nameBox, QLineEdit* sizeBox);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ui::CurrencyEdit* numberBox(const char* objectName, double lowest, bool minus);
    // A value outside its box's range: the error text, and the box shows 100.
    void checkRange(ui::CurrencyEdit* box);
    struct Range {
        double lowest, highest;
        bool minus;
    };
    QHash<QObject*, Range> ranges_;
    int rowId_ = 0;
};
