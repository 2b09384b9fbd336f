#pragma once
// The expiry batches of one line (caption "ايجاد و انتخاب تاريخ انقضاي کالا" and the goods
// item's name). The create page TbNewExp makes batches (receipts), the choose page
// TbSelectExp takes them from the warehouse's stock (Exp_Inventory rows above 0) through
// the batch quantity dialog TFSelectColor_Exp; both list the line's batch rows, which each
// command writes at once through the sub-row store (USubRowStore.h). Within one line a
// batch number stands once: a repeated batch is added to or replaces its row (the repeat
// question; the store refuses the repeat until it is answered). It closes with OK by
// itself when the line's batches reach the line's quantity, also right after opening, and
// sets the Persian layout and the program's formats again when it closes
// (SetFarsiKeyboard). The stock taking's batch counts derive from it (TFStockTaking_Exp).
//
//   TFFactorExp f(this);
//   f.setWindowTitle(f.windowTitle() + u' ' + kalaName);
//   f.TmpFactorId = doc; f.TmpDetailRowID = lineRow;       // 0 for a line being entered
//   f.Selected_ACode = a; f.Selected_KCode = k;
//   f.LAnbarName->setText(anbarName); f.LKalaName->setText(kalaName);
//   f.SetRequest(lineQty);
//   f.CxQuantity->SetDecimals(decimalsOfTheLineBox);
//   f.ShowCreatePage();   // or ShowChoosePage() (also when the opener chooses none)
//   if (ui::ExecModal(f) == QDialog::Accepted) ... LineBatchTotal(doc, lineRow, a, k) ...

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "warehouse/variants/ULineRowsDialog.h"
#include "platform/widgets/Forward.h"

// TmpFactorId, TmpDetailRowID, Selected_ACode, Selected_KCode, LAnbarName, LKalaName,
// EdRequest, EdEntered, PageControl, G_Chosen ("سري هاي انتخاب شده"), HeaderEdit,
// HeaderDelete and BtnOk ("تاييد  Ctrl+S") come with TLineRowsDialog.
class TFFactorExp : public TLineRowsDialog {
    Q_OBJECT
public:
    explicit TFFactorExp(QWidget* owner = nullptr);

    QWidget* TbNewExp;
    QWidget* TbSelectExp;

    // The create page.
    ui::LatinEdit* EdBatchNo;       // "شماره تـــــــوليد كالا :"
    ui::SolarDateEdit* EdManuShDate;   // "تاريخ توليـد شمسي :"
    QDateEdit* DtManuDate;          // "تاريخ توليــــد ميلادي : "
    ui::SolarDateEdit* EdExpShDate;    // "تاريخ انقضا شمسي :"
    QDateEdit* DtExpDate;           // "تاريخ انقضاي ميلادي : "
    ui::CurrencyEdit* CxQuantity;   // "تعداد کالا  :"
    QLineEdit* EdNote;              // "توضيــــــــح کالا  (F6):"
    QPushButton* BtnCreate;         // "ايجاد" / "اصلاح"
    QPushButton* BtnClear;          // "انصراف"

    // The choose page.
    ui::LatinEdit* EdSearchBatch;   // "شماره توليـد :"
    QDateEdit* DtSearchExp;         // "تاريخ انقضاء :"
    ui::SolarDateEdit* EdSearchExpSh;  // "تاريخ انقضا شمسي :", in step with DtSearchExp
    grid::GridView* G_Batches;      // "سري ساخت هاي تعريف شده براي کالا"

    // The line's batch rows: AutoId, BatchNo, Manu_Date, Manu_Shdate, Exp_Date, Exp_ShDate
    // (dates as "yyyy/MM/dd" text), Qty, Exp_Note.
    db::StoredProc MsTmpExp;
    // The warehouse's batches of the goods item in stock: BatchNo, the four dates, Mojodi.
    db::Query MsExpExist;

    // The line's batches as last summed.
    Quantity Entered() const { return entered_; }

    // The line's total; closes with OK when it is the request, says so when above.
    void UpdateTotals();
    // The button "تاييد  Ctrl+S" and Esc.
    void Confirm() override;

    // The create page.
    void CreateClick();            // "ايجاد" or "اصلاح"
    void ClearEntry();             // "انصراف"
    virtual bool CheckBatchInput();

    // The choose page.
    void ChooseBatch();             // Enter or a double click on the batches
    void TakeExistingBatch(Quantity q, const QString& note);
    void EditChosenRow();

    // The chosen list: F4, F3.
    void EditChosen() override;
    void DeleteChosen() override;
    virtual bool CanChangeBatchRow();

    void Activate() override;

protected:
    // The entry as the save takes it: the pickers' dates with the Solar boxes' texts.
    virtual variants::TSubRowBatch Entry() const;
    // What differs for the stock taking's counts: No to the repeat question keeps the other
    // row (here it replaces it); the box focused after a batch the stock keeps with other
    // dates and after F4 loads a row; the question before a removal; whether the create
    // page proposes the warehouse's highest batch number.
    variants::TOnSameBatch repeatNo_ = variants::TOnSameBatch::Replace;
    QWidget* datesFocus_ = nullptr;
    QWidget* editFocus_ = nullptr;
    QString askDelete_;
    bool proposesBatch_ = true;
    QLabel* noteLabel_ = nullptr;

    void refreshRows();
    void solarLeft(ui::SolarDateEdit* box, QDateEdit* picker);

private:
    // A stocked batch into the line (the repeat question when the line has it), held to
    // the stock and the request; a row of the line changed to q with its note.
    bool saveBatch(const variants::TSubRowBatch& b, qint64 row, variants::TOnSameBatch onSame);
    Quantity entered_;
    bool searchTyped_ = false;   // the Solar search box moves the Gregorian one
    bool checkingDate_ = false;
};
