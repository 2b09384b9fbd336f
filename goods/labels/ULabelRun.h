#pragma once
// TFLabelRun: the goods label print of the goods list ("چاپ باركد"): a label layout
// (a row of LabelPrint, changed through the layout editor TF_PrintLabel_NE), the number of
// labels (at most the layout's labels across), the texts above and below the labels kept in
// the company's options, and the goods name and price; Ctrl+P prints the current goods'
// labels (this session's run of TmpPrintLabel) through the company's report path and the
// dialog stays open for another print. Results as the shared dialog's: Cancel (2) from the
// return button, Abort (3) from Esc.
//
//   TFLabelRun f(ui::MainWindow());
//   f.KalaList = &TKalaId;
//   f.Lb_KalaName->setText(name);
//   f.ShowModal();

#include "goods/labels/ULabelSheet.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

class TFLabelRun : public QDialog {
    Q_OBJECT
public:
    explicit TFLabelRun(QWidget* owner = nullptr);

    // Through ui::ExecModal; the dialog's result (mrCancel, mrAbort).
    int ShowModal();

    // The goods list whose current row the labels are printed for: the goods list's dataset
    // (K_Code, Barcode, K_CodeUser, K_CodeFani), or for a branch the branch goods list
    // (K_Code, K_UserCode) with PrintLabelForBranch and the branch's BrCode.
    db::DataSet* KalaList = nullptr;
    bool PrintLabelForBranch = false;
    int BrCode = 0;

    db::StoredProc MSModelBarcode;   // the layouts (LabelPrint), company connection
    QLabel* Lb_KalaName;
    ui::LookupBox* C_Model;
    QPushButton* S_ITEMS;       // "تغيير مشخصات چاپ برچسب": the layout editor
    QLineEdit* cx_Num;
    QCheckBox *Rz_Top, *Rz_Desc, *Rz_Name;
    QLineEdit *Cx_Top, *cx_Desc;
    QPushButton *B_PrintLabel, *B_PrintLabelCancel;

    // The layouts read again.
    void OpenLabelModels();
    // The layout row that is current in C_Model.
    bool CurrentLabelModel(TLabelModel& model);
    // On showing: the texts from the company's options, the focus on the count (a layout
    // chosen) or the layouts dropped down.
    void FormShow();
    void C_ModelChange();
    void Rz_TopClick();
    void Rz_DescClick();
    void S_ITEMSClick();
    void B_PrintLabelClick();

protected:
    void setVisible(bool visible) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void refuse(const QString& message, QWidget* field);
    bool printLabels();
    void storeLabelOptions();
    void fillLabelRows();
    int labelCountMax_ = 100;
};

