#pragma once
// The colour choice of one model row of a line (caption "انتخاب رنگهاي مختلف براي  " and the
// model's name): the colours the model carries for the goods item in the warehouse
// (FDM1->MsColorExists) and the row's chosen colours, the line's sub-rows (USubRowStore.h),
// each confirmed quantity written at once (the row of the colour changed, else a new row).
// The model's quantity dialog TFSelectModel opens it through AssgingVlaueToColorForm:
//
//   TFFactorColor f(this);
//   f.TmpFactorId = doc; f.ModelRowID = modelRow;            // 0: the model has no row yet
//   f.Selected_ACode = a; f.Selected_KCode = k; f.Selected_MCode = m;
//   f.LAnbarName->setText(...); f.LKalaName->setText(...); f.LModelName->setText(...);
//   f.SetRequest(modelQty);
//   ui::ExecModal(f);     // then sum the colour rows of (doc, modelRow, a, k, m)
//
// Colour rows of a model without a row carry model row 0 until the model's row is written
// (it takes them) or its quantity dialog is left (they go). The stock taking's colour counts
// derive from it (TFStockTaking_Color).

#include "platform/db/StoredProc.h"
#include "warehouse/variants/USubRowStore.h"
#include "warehouse/variants/UVariantSplit.h"

#include <memory>

class TFSelectColor_Exp;

class TFFactorColor : public TVariantSplitDialog {
    Q_OBJECT
public:
    explicit TFFactorColor(QWidget* owner = nullptr);

    int TmpFactorId = 0;
    qint64 ModelRowID = 0;
    QString Selected_ACode, Selected_KCode, Selected_MCode;
    // The line of the model row (a tag's line; a temporary colour row names none), whose
    // line it is, and the texts of its writes.
    qint64 LineRowID = 0;
    variants::TSubRowOwner Owner = variants::TSubRowOwner::TmpLine;
    variants::TSubRowWording Wording;

    QLineEdit* LModelName;   // "نام طرح :"
    QLineEdit* EdMCode;      // "کد طرح :"
    // G_Available: "رنگهاي موجود" over FDM1->MsColorExists; G_Chosen: "رنگهاي انتخاب شده"
    // over MsChosen. BtnNew "ايجاد رنگ", BtnAssign "تخصيص رنگ به طرح", BtnOk "تاييد  Ctrl+S".

    // The model row's colour rows: RowId, Model_RowId, M_Code, C_Code, Qty, C_Name, C_Desc.
    db::StoredProc MsChosen;

    // Opens the lists for the model row and sums its colours (when the dialog shows).
    void Activate() override;
    void RefreshLists() override;
    void ChooseAvailable() override;
    void EditChosen() override;
    void DeleteChosen() override;
    void NewColorClick();
    void AssignColorClick();

    // The line's sub-row store.
    variants::TSubRowStore SubRows() const;

protected:
    // The quantity dialog of a colour, and whether a chosen colour may change or go (a
    // dispatch note of a corrected invoice keeps it).
    virtual std::unique_ptr<TFSelectColor_Exp> NewQuantityDialog();
    virtual bool CanChangeColour(const QString& code);
    // The texts of an empty list of colours and of the question before a removal.
    QString noneToChoose_, askDelete_;
    // The sum of the model row's colour rows (EdSelected).
    Quantity ChosenTotal() const;
    void openAvailable();
    // The quantity dialog of the current available colour.
    void fillQuantityDialog(TFSelectColor_Exp& d);
};
