#pragma once
// The colour choice of one model row of a line (caption "انتخاب رنگهاي مختلف براي  " and the
// model's name): the colours the model carries for the goods item in the warehouse
// (FDM1->MsColorExists) and the row's chosen colours (Tmp_Color), each confirmed quantity
// written at once (N_Tmp_FactorColor, or the row's own quantity changed). The model's
// quantity dialog TFSelectModel opens it through AssgingVlaueToColorForm:
//
//   TFFactorColor f(this);
//   f.TmpFactorId = doc; f.ModelRowID = modelRow;            // 0: the model has no row yet
//   f.Selected_ACode = a; f.Selected_KCode = k; f.Selected_MCode = m;
//   f.LAnbarName->setText(...); f.LKalaName->setText(...); f.LModelName->setText(...);
//   f.SetRequest(modelQty);
//   ui::ExecModal(f);     // then sum the colour rows of (doc, modelRow, a, k, m)
//
// Colour rows of a model without a row carry model row 0 until the model's row is written
// (Set_TmpColorRowId_ToModel) or its dialog is left (Del_Non_Selected_Color).

#include "platform/db/Query.h"
#include "warehouse/variants/UVariantSplit.h"

class TFSelectColor_Exp;

class TFFactorColor : public TVariantSplitDialog {
    Q_OBJECT
public:
    explicit TFFactorColor(QWidget* owner = nullptr);

    int TmpFactorId = 0;
    qint64 ModelRowID = 0;
    QString Selected_ACode, Selected_KCode, Selected_MCode;

    QLineEdit* LModelName;   // "نام طرح :"
    QLineEdit* EdMCode;      // "کد طرح :"
    // G_Available: "رنگهاي موجود" over FDM1->MsColorExists; G_Chosen: "رنگهاي انتخاب شده"
    // over MsChosen. BtnNew "ايجاد رنگ", BtnAssign "تخصيص رنگ به طرح", BtnOk "تاييد  Ctrl+S".

    // The model row's colour rows: RowId, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty,
    // C_Name, C_Desc.
    db::Query MsChosen;

    // Opens the lists for the model row and sums its colours (when the dialog shows).
    void Activate() override;
    void RefreshLists() override;
    void ChooseAvailable() override;
    void EditChosen() override;
    void DeleteChosen() override;
    void NewColorClick();
    void AssignColorClick();

protected:
    // The sum of the model row's colour rows (EdSelected).
    virtual Quantity ChosenTotal() const;
    void openAvailable();
    // The quantity dialog of the current available colour.
    void fillQuantityDialog(TFSelectColor_Exp& d);

private:
    void writeColor(const QString& code, Quantity q);
};
