#pragma once
// The serial numbers of a stock-taking line whose count differs from the system stock
// (TFStockTaking_Serial, caption "ايجاد و انتخاب سريال کالا" and the goods name): for a
// shortage the page TbSelectSerial chooses which serials in stock were not found (the
// warehouse's serials of the goods in stock, less those the line chose), for a surplus the
// page TbNewSerial types the new ones (a serial the serial stock knows anywhere is refused;
// warranty dates left all zero pass unchecked). Each choice, creation, change and removal
// is a counting-core write (S_StockTaking through dbo.StockTaking_SaveSerial and
// dbo.StockTaking_DelSerial), refused once the tag is not counting. The dialog closes with
// OK as soon as the rows make up the request, also right after opening; confirming (Esc)
// with another number is refused. The opener removes the line's earlier rows first.
//
//   TFStockTaking_Serial d(owner);
//   d.TmpFactorId = tag; d.TmpDetailRowID = line; d.Selected_ACode = a; d.Selected_KCode = k;
//   d.LAnbarName->setText(...); d.LKalaName->setText(...); d.SetRequest(difference);
//   shortage ? d.ShowChoosePage() : d.ShowCreatePage();
//   ui::ExecModal(d);

#include "platform/db/Query.h"
#include "warehouse/variants/ULineRowsDialog.h"

class QLineEdit;
namespace ui {
class LatinEdit;
class SolarDateEdit;
}

class TFStockTaking_Serial : public TLineRowsDialog {
    Q_OBJECT
public:
    explicit TFStockTaking_Serial(QWidget* owner = nullptr);

    QWidget* TbNewSerial;
    QWidget* TbSelectSerial;
    ui::LatinEdit* EdSerial;        // "شماره سريــــال كالا :"
    ui::SolarDateEdit* EdBWar;      // "شروع گـــارانتي كالا :"
    ui::SolarDateEdit* EdEWar;      // "پايان گــــــــارانتي كالا:"
    QLineEdit* EdQty;               // "تعداد کالا  :", always 1
    QPushButton* BtnCreate;         // "ايجاد" / "اصلاح"
    QPushButton* BtnClear;          // "انصراف"
    ui::LatinEdit* EdSearchSerial;  // the choose page's search
    grid::GridView* G_Offer;        // "سريال هاي موجود از كالا"
    db::Query MsRows;               // the line's rows: RowID, SerialNu, BWar, EWar
    db::Query MsOffer;              // SerialNu, BWar, EWar

    int Count() const { return count_; }
    void ShowCreatePage() override;
    void ShowChoosePage() override;
    void Activate() override;
    // The line's rows read again; at the request the dialog closes with OK.
    void Recount();
    void CreateClick();
    void ClearEntry();
    void TakeExistingSerial();
    void EditChosen() override;
    void DeleteChosen() override;
    void Confirm() override;

protected:
    bool PageKey(QObject* o, int key) override;

private:
    bool checkEntry();
    int count_ = 0;
};

// Gives the counting core its serial dialog.
void RegisterStockTakingSerialDialog();
