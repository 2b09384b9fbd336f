#pragma once
// The variant counts of a stock-taking line: the document lines' pickers of
// warehouse/variants on the tag's line (the sub-row store's owner "stock taking": the
// tag's rows, written only while the tag is counting), with what the count dialogs do
// otherwise.
//
// TFStockTaking_Exp (caption "ايجاد و انتخاب تاريخ انقضاي کالا" and the goods name) spreads
// the line's whole count over expiry batches on the create page alone: the entry panel
// makes or changes a row (the store refuses a batch the goods has with other dates in any
// warehouse, and a repeated batch until the Yes/No/Cancel question is answered: Yes adds,
// No keeps the other row), F4 loads a row (its manufacture date stays on the server), F3
// removes one, and the dialog closes with OK as soon as the rows make the count, also right
// after opening.
//
//   TFStockTaking_Exp d(owner);
//   d.TmpFactorId = tag; d.TmpDetailRowID = line; d.Selected_ACode = a; d.Selected_KCode = k;
//   d.LAnbarName->setText(...); d.LKalaName->setText(...); d.SetRequest(count);
//   ui::ExecModal(d);

#include "reports/inventory/UStockTakingCore.h"
#include "warehouse/variants/UFactorColor.h"
#include "warehouse/variants/UFactorExp.h"
#include "warehouse/variants/UFactorModel.h"
#include "warehouse/variants/USelectColor_Exp.h"
#include "warehouse/variants/USelectModel.h"

// A count dialog of a line, filled as the counting core asks: caption, tag, line,
// warehouse, goods and the request.
template <class Dialog> void FillCountDialog(Dialog& d, const TSerialCountRequest& r)
{
    d.setWindowTitle(d.windowTitle() + u' ' + r.line.kName);
    d.TmpFactorId = r.tagId;
    d.TmpDetailRowID = r.line.rowId;
    d.Selected_ACode = r.aCode;
    d.Selected_KCode = r.line.kCode;
    d.LAnbarName->setText(r.aName);
    d.LKalaName->setText(r.line.kName);
    d.SetRequest(r.request);
}

class TFStockTaking_Exp : public TFFactorExp {
    Q_OBJECT
public:
    explicit TFStockTaking_Exp(QWidget* owner = nullptr);
    // The checks of the entry on its Solar dates (each refocusing its box).
    bool CheckBatchInput() override;
    bool CanChangeBatchRow() override { return true; }

protected:
    variants::TSubRowBatch Entry() const override;

private:
    bool refuse(QWidget* box, const QString& text);
};

// The models of a stock-taking line (caption "انتخاب طرح هاي محتلف کالاي " and the goods
// name): the line's difference |count − system stock| split over the models the goods
// carries in the warehouse, each model with colours split again over its colours; a new
// model row takes the colours chosen for it before. Confirming short of the request is
// refused, not asked; no stock limit applies and no dispatch guards a row. The opener
// clears the line's model rows and the colour rows of the tag's goods first
// (TStockTakingCore).
//
//   TFStockTaking_Model d(owner);
//   d.TmpFactorId = tag; d.TmpDetailRowID = line; d.Selected_ACode = a; d.Selected_KCode = k;
//   d.LAnbarName->setText(...); d.LKalaName->setText(...); d.SetRequest(difference);
//   ui::ExecModal(d);
class TFStockTaking_Model : public TFFactorModel {
    Q_OBJECT
public:
    explicit TFStockTaking_Model(QWidget* owner = nullptr);

protected:
    std::unique_ptr<TFSelectModel> NewQuantityDialog() override;
    bool CanChangeModel(const QString&) override { return true; }
};

// The quantity of one model of a stock-taking line (caption "مشخصات طرح کالاي انتخاب
// شده"): held within what may still be given, whatever the stock; F10 opens
// TFStockTaking_Color.
class TFSelectModelForStockTaking : public TFSelectModel {
    Q_OBJECT
public:
    explicit TFSelectModelForStockTaking(QWidget* owner = nullptr);

protected:
    std::unique_ptr<TFFactorColor> NewColourDialog() override;
};

// The colours of one model row of a stock-taking line (caption "انتخاب رنگهاي مختلف براي  "
// and the model name): ModelRowID 0 while the model row is not saved.
class TFStockTaking_Color : public TFFactorColor {
    Q_OBJECT
public:
    explicit TFStockTaking_Color(QWidget* owner = nullptr);

protected:
    std::unique_ptr<TFSelectColor_Exp> NewQuantityDialog() override;
    bool CanChangeColour(const QString&) override { return true; }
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
