#pragma once
// The label pattern editor TF_PatternLabel_NE: the goods of the pattern (right), each with
// its label code and number of labels, chosen from the goods the user may see that have a
// label code (left); the three display choices and the two descriptions. The lines live in
// TmpKalaBarcode under the session of the company connection, so that New_PatternLabel;1,
// called on that connection while they are there, saves them with the pattern; opening the
// editor empties the session's lines. It writes no pattern itself: the label screen saves,
// changes (kDelPattern then kNewPattern, in one transaction) and prints from it.

#include "core/UBaseForm.h"
#include "core/UOperation.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

// Pat_Name, Act_Name, Act_DescT, Act_DescB, Pat_DescT, Pat_DescB (the texts NULL when empty).
extern const TOperation kNewPattern;
extern const TOperation kDelPattern;   // Row

class TF_PatternLabel_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TF_PatternLabel_NE(QWidget* owner = nullptr);

    QLineEdit* E_PatName;
    QCheckBox* CH_Name;
    QCheckBox* CH_DescT;
    QCheckBox* Ch_DescB;
    QLineEdit* E_DescT;
    QLineEdit* E_DescB;
    // The pattern's lines (RowId, K_Code, Num, Barcode, K_Name1) and the goods to choose
    // from (K_Code, K_Name1, Barcode).
    db::Query MsRight, MsLeft;
    grid::GridView* G_Right;
    grid::GridView* G_Left;
    QLineEdit* Cx_NAme2;   // the right list's name filter
    QLineEdit* Cx_Name1;   // the left list's
    QToolButton *B_FilterRight, *B_UnfilterRight, *B_FilterLeft, *B_UnfilterLeft;
    QPushButton* B_AddKala;      // "<"
    QPushButton* B_RemoveKala;   // ">"

    // Empties the session's lines and reads both lists (done on creation).
    void Prepare();
    // A saved pattern's name, choices, descriptions and lines, for a change.
    void LoadPattern(int rowId);
    void SetConfirmCaption(const QString& caption);
    // The record kNewPattern takes.
    TRecord Pattern() const;
    // The session's lines.
    int LineCount() const;

    // The current good of the left list, after asking for its number.
    void AddKala();
    void RemoveKala();
    void FilterLeft(bool on);
    void FilterRight(bool on);
    // The checks of a confirmation (Ctrl+S), in their order.
    bool Validate() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void readLists();
    void descriptionChoice(QCheckBox* box, QLineEdit* text);
    // The filters as they were applied (F6), kept when the lists are read again.
    QString leftFilter_, rightFilter_;
};
