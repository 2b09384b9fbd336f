#pragma once
// The variant counts of a stock-taking line. TFStockTaking_Exp (caption "ايجاد و انتخاب
// تاريخ انقضاي کالا" and the goods name) spreads the line's whole count over expiry
// batches: the entry panel makes or changes a row (the server refuses a batch the goods
// has with other dates in any warehouse, and merges a repeated batch by the Yes/No/Cancel
// question), F4 loads a row, F3 removes one, and the dialog closes with OK as soon as the
// rows make the count, also right after opening. The rows are the counting core's
// (Exp_StockTaking, dbo.StockTaking_SaveExp), refused for a tag that is not counting.
//
//   TFStockTaking_Exp d(owner);
//   d.TmpFactorId = tag; d.TmpDetailRowID = line; d.Selected_ACode = a; d.Selected_KCode = k;
//   d.LAnbarName->setText(...); d.LKalaName->setText(...); d.SetRequest(count);
//   ui::ExecModal(d);

#include "platform/db/Query.h"
#include "warehouse/variants/ULineRowsDialog.h"

class QDateEdit;
namespace ui {
class LatinEdit;
class SolarDateEdit;
}

class TFStockTaking_Exp : public TLineRowsDialog {
    Q_OBJECT
public:
    explicit TFStockTaking_Exp(QWidget* owner = nullptr);

    QWidget* TbNewExp;
    ui::LatinEdit* EdBatchNo;        // "شماره تـــــــوليد كالا :"
    ui::CurrencyEdit* CxQuantity;    // "تعداد کالا  :"
    QDateEdit* DtManuDate;           // "تاريخ توليــــد ميلادي : "
    ui::SolarDateEdit* EdManuShDate; // "تاريخ توليـد شمسي :"
    QDateEdit* DtExpDate;            // "تاريخ انقضاي ميلادي : "
    ui::SolarDateEdit* EdExpShDate;  // "تاريخ انقضا شمسي :"
    QLineEdit* EdNote;               // "توضيــــــــــــــــح کالا :"
    QPushButton* BtnCreate;          // "ايجاد" / "اصلاح"
    QPushButton* BtnClear;           // "انصراف"
    // The line's rows: RowId, BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate, Qty, Exp_Note.
    db::Query MsRows;

    Quantity Entered() const { return entered_; }
    void Activate() override;
    // The rows' sum; closes with OK when it is the count, says so when above.
    void Recompute();
    void CreateClick();
    void ClearEntry();
    void EditChosen() override;
    void DeleteChosen() override;
    void Confirm() override;

protected:
    bool PageKey(QObject* o, int key) override;

private:
    bool checkEntry();
    bool refuse(QWidget* box, const QString& text);
    void solarLeft(ui::SolarDateEdit* box, QDateEdit* picker);
    Quantity entered_;
    bool checking_ = false;
};

// Gives the counting core its expiry and model dialogs.
void RegisterStockTakingVariantDialogs();
