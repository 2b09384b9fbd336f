#pragma once
// The model choice of one line (caption "انتخاب طرح هاي محتلف کالاي " and the goods item's
// name): the models the goods item carries in the warehouse (FDM1->MsModelExist) and the
// line's chosen models with their colours under them, the line's sub-rows (USubRowStore.h).
// Each confirmed quantity is written at once: the line's row of the model changed, else a
// new row, which takes the colours chosen for it before. It confirms itself when the
// chosen models reach the line's quantity. The stock taking's model counts derive from it
// (TFStockTaking_Model).
//
//   TFFactorModel f(this);
//   f.setWindowTitle(f.windowTitle() + u' ' + kalaName);
//   f.TmpFactorId = doc; f.TmpDetailRowID = lineRow;       // 0 for a line being entered
//   f.Selected_ACode = a; f.Selected_KCode = k;
//   f.LAnbarName->setText(anbarName); f.LKalaName->setText(kalaName);
//   f.SetRequest(lineQty);                                  // in the goods item's first unit
//   ui::ExecModal(f);
//   // then: LineModelTotal(doc, lineRow, a, k) must equal lineQty (the line dialog's check)

#include "platform/db/StoredProc.h"
#include "warehouse/variants/USubRowStore.h"
#include "warehouse/variants/UVariantSplit.h"

#include <memory>

class TFSelectModel;

class TFFactorModel : public TVariantSplitDialog {
    Q_OBJECT
public:
    explicit TFFactorModel(QWidget* owner = nullptr);

    int TmpFactorId = 0;
    qint64 TmpDetailRowID = 0;
    QString Selected_ACode, Selected_KCode;
    // Whose line it is (a count dialog's: the tag's), and the texts of its writes.
    variants::TSubRowOwner Owner = variants::TSubRowOwner::TmpLine;
    variants::TSubRowWording Wording;
    // G_Available: "طرحهاي موجود" over FDM1->MsModelExist; G_Chosen: "طرحهاي انتخاب شده"
    // over MsTmpModel, G_ChosenColors ("رنگ کالا") under it over MsTmpColor, following the
    // current model row. BtnAssign "تخصيص طرح به کالا", BtnNew "ايجاد طـــــــرح جديد", BtnOk
    // "تاييد".
    grid::GridView* G_ChosenColors;

    // The line's model rows: AutoId, M_Code, Qty, M_Name, M_Desc, Has_Color.
    db::StoredProc MsTmpModel;
    // The document's colour rows of the warehouse and goods item: RowId, Model_RowId,
    // M_Code, C_Code, Qty, C_Name, C_Desc (shown for the current model row).
    db::StoredProc MsTmpColor;

    // Opens the lists for the line and sums its models (when the dialog shows).
    void Activate() override;
    void RefreshLists() override;
    void ChooseAvailable() override;
    void EditChosen() override;
    void DeleteChosen() override;
    void AssignModelClick();
    void NewModelClick();

    // The line's sub-row store.
    variants::TSubRowStore SubRows() const;

protected:
    // The quantity dialog of a model, and whether a chosen model may change or go (a
    // dispatch note of a corrected invoice keeps it).
    virtual std::unique_ptr<TFSelectModel> NewQuantityDialog();
    virtual bool CanChangeModel(const QString& code);
    // The texts of a model chosen again, of an empty list of models, and the question
    // before a removal.
    QString foundAgain_, noneToChoose_, askDelete_;
    // The sum of the line's model rows (EdSelected).
    Quantity ChosenTotal() const;
    void openAvailable();
    void followModelRow();
    // The quantity dialog of the current available model (modelRow: its row, 0 for none).
    void fillQuantityDialog(TFSelectModel& d, qint64 modelRow);
    // The goods item's producer (KalaId.M_Code), which the model screens take.
    QString producerCode() const;
};
