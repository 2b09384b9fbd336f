#pragma once
// The model choice of one line (caption "انتخاب طرح هاي محتلف کالاي " and the goods item's
// name): the models the goods item carries in the warehouse (FDM1->MsModelExist) and the
// line's chosen models (Tmp_Model) with their colours (Tmp_Color) under them. Each confirmed
// quantity is written at once: a new model row by N_Tmp_FactorModel, which also takes the
// colours chosen for it before (Set_TmpColorRowId_ToModel), or the row's quantity changed.
// It confirms itself when the chosen models reach the line's quantity.
//
//   TFFactorModel f(this);
//   f.setWindowTitle(f.windowTitle() + u' ' + kalaName);
//   f.TmpFactorId = doc; f.TmpDetailRowID = lineRow;       // 0 for a line being entered
//   f.Selected_ACode = a; f.Selected_KCode = k;
//   f.LAnbarName->setText(anbarName); f.LKalaName->setText(kalaName);
//   f.SetRequest(lineQty);                                  // in the goods item's first unit
//   ui::ExecModal(f);
//   // then: LineModelTotal(doc, lineRow, a, k) must equal lineQty (the line dialog's check)

#include "platform/db/Query.h"
#include "warehouse/variants/UVariantSplit.h"

class TFSelectModel;

class TFFactorModel : public TVariantSplitDialog {
    Q_OBJECT
public:
    explicit TFFactorModel(QWidget* owner = nullptr);

    int TmpFactorId = 0;
    qint64 TmpDetailRowID = 0;
    QString Selected_ACode, Selected_KCode;
    // G_Available: "طرحهاي موجود" over FDM1->MsModelExist; G_Chosen: "طرحهاي انتخاب شده"
    // over MsTmpModel, G_ChosenColors ("رنگ کالا") under it over MsTmpColor, following the
    // current model row. BtnAssign "تخصيص طرح به کالا", BtnNew "ايجاد طـــــــرح جديد", BtnOk
    // "تاييد".
    grid::GridView* G_ChosenColors;

    // The line's model rows: AutoId, TmpDetail_RowId, A_Code, K_Code, M_Code, Qty, M_Name,
    // M_Desc, Has_Color.
    db::Query MsTmpModel;
    // The document's colour rows of the warehouse and goods item: RowId, Model_RowId,
    // M_Code, C_Code, Qty, C_Name, C_Desc (shown for the current model row).
    db::Query MsTmpColor;

    // Opens the lists for the line and sums its models (when the dialog shows).
    void Activate() override;
    void RefreshLists() override;
    void ChooseAvailable() override;
    void EditChosen() override;
    void DeleteChosen() override;
    void AssignModelClick();
    void NewModelClick();

protected:
    // The sum of the line's model rows (EdSelected).
    virtual Quantity ChosenTotal() const;
    void openAvailable();
    void followModelRow();
    // The quantity dialog of the current available model (modelRow: its row, 0 for none).
    void fillQuantityDialog(TFSelectModel& d, qint64 modelRow);
    // The goods item's producer (KalaId.M_Code), which the model screens take.
    QString producerCode() const;

private:
    // Writes the model's quantity (its row changed, else a new row); false when refused.
    bool writeModel(const QString& code, Quantity q);
};
