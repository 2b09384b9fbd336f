#pragma once
// The label dialog of a document's goods lines, TFPrintBarcode: a layout, the display
// choices and the descriptions; each line with a label code is printed as a print job of
// its own straight to the printer: the session's label run replaced by one row of the
// line (its goods code, label code and the layout's labels per row), copied as many times
// as its quantity needs rows (LabelCopies), collated.
//
// Its contract, for the invoice screens (a purchase invoice's lines, by the invoice
// number) and the branch price-change approvals (their lines, by the approval's id):
//
//   PrintDocumentLabels(owner, number);                  // the purchase invoice `number`
//   PrintDocumentLabels(owner, approvalId, kStatement);  // another document's lines
//
// A caller's statement yields, per line, K_Code, the label code as usercode and the
// quantity as K_Qty1, with the goods table as K, the label code column as the macro
// &KalaCode (K.Barcode, K.K_CodeUser or K.K_CodeFani, by dbo.WhichKalaCode()) and the
// document number as the parameter :NuH; it leaves out lines whose label code is empty.

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

// The number of copies of one line's row of labels: 1 when the quantity (rounded to a
// whole number, halves to the even one) is not above the labels per row, else as many
// rows as hold it.
int LabelCopies(double quantity, int perRow);

class TFPrintBarcode : public QDialog {
    Q_OBJECT
public:
    explicit TFPrintBarcode(QWidget* owner = nullptr);

    // The document whose lines get labels.
    qint32 FactorNum = 0;
    db::StoredProc MSModelBarcode;   // Row_Id, L_Name, L_ColumnNo, L_WPage, L_HPage of LabelPrint
    db::Query MSDetail;         // K_Code, usercode, K_Qty1 of the document's lines
    ui::LookupBox* C_Model;
    QLineEdit* cx_Num;          // the labels per row of the chosen layout, read only
    QCheckBox* Rz_Name;
    QCheckBox* Rz_Top;
    QLineEdit* Cx_Top;
    QCheckBox* Rz_Desc;
    QLineEdit* cx_Desc;
    QPushButton* B_Print;
    QPushButton* B_Cancel;

    void OpenLayouts();
    // Replaces the line statement (see the contract above).
    void SetDetailStatement(const QString& sql);
    void ModelChanged();
    // The checks, then one print job per line.
    void Print();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

// The contract's routine: the dialog with the caption "چاپ باركد", its layouts read, the
// only layout chosen when there is exactly one, shown modally.
void PrintDocumentLabels(QWidget* owner, qint32 number, const QString& lineStatement = {});
