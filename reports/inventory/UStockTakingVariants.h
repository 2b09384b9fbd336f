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
#include "warehouse/variants/UFactorColor.h"
#include "warehouse/variants/UFactorModel.h"
#include "warehouse/variants/ULineRowsDialog.h"
#include "warehouse/variants/USelectColor_Exp.h"
#include "warehouse/variants/USelectModel.h"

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

// The models of a stock-taking line (caption "انتخاب طرح هاي محتلف کالاي " and the goods
// name): the line's difference |count − system stock| split over the models the goods
// carries in the warehouse, each model with colours split again over its colours. It is
// the invoice lines' model choice on the counting core's rows (M_StockTaking,
// C_StockTaking) and writers (dbo.StockTaking_SetModel and its peers, refused for a tag
// that is not counting): a new model row takes the colours chosen for it before in the
// same call. Confirming short of the request is refused, not asked. The opener clears the
// line's model rows and the colour rows of the tag's goods first (TStockTakingCore).
//
//   TFStockTaking_Model d(owner);
//   d.TmpFactorId = tag; d.TmpDetailRowID = line; d.Selected_ACode = a; d.Selected_KCode = k;
//   d.LAnbarName->setText(...); d.LKalaName->setText(...); d.SetRequest(difference);
//   ui::ExecModal(d);
class TFStockTaking_Model : public TFFactorModel {
    Q_OBJECT
public:
    explicit TFStockTaking_Model(QWidget* owner = nullptr);
    void ChooseAvailable() override;
    void EditChosen() override;
    void DeleteChosen() override;

protected:
    Quantity ChosenTotal() const override;

private:
    void save(const QString& code, Quantity q);
};

// The quantity of one model of a stock-taking line (caption "مشخصات طرح کالاي انتخاب
// شده"): held within what may still be given; F10 opens TFStockTaking_Color. Left without
// OK it removes the colours of a model that has no row yet and refuses to close while a
// model row's colours were changed.
class TFSelectModelForStockTaking : public TFSelectModel {
    Q_OBJECT
public:
    explicit TFSelectModelForStockTaking(QWidget* owner = nullptr);
    qint64 LineRowID = 0;   // the tag line (D_StockTaking.RowID)
    bool ChooseColors() override;
    void Confirm() override;
    void reject() override;
};

// The colours of one model row of a stock-taking line (caption "انتخاب رنگهاي مختلف براي  "
// and the model name), on C_StockTaking: ModelRowID 0 while the model row is not saved.
class TFStockTaking_Color : public TFFactorColor {
    Q_OBJECT
public:
    explicit TFStockTaking_Color(QWidget* owner = nullptr);
    qint64 LineRowID = 0;
    void ChooseAvailable() override;
    void EditChosen() override;
    void DeleteChosen() override;

protected:
    Quantity ChosenTotal() const override;

private:
    void save(const QString& code, Quantity q);
};

// The quantity of one colour of a model row (page TAB_COLOR): above 0 and within what may
// still be given, compared at two decimals.
class TFSelectColor_ExpForStockTaking : public TFSelectColor_Exp {
    Q_OBJECT
public:
    explicit TFSelectColor_ExpForStockTaking(QWidget* owner = nullptr);
    void Confirm() override;
};

// Gives the counting core its expiry and model dialogs.
void RegisterStockTakingVariantDialogs();
