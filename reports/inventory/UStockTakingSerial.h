#pragma once
// The serial numbers of a stock-taking line whose count differs from the system stock
// (TFStockTaking_Serial, caption "ايجاد و انتخاب سريال کالا" and the goods name): the
// document lines' serial picker on the tag's line. For a shortage the page TbSelectSerial
// chooses which serials in stock were not found (the warehouse's serials of the goods in
// stock, less those the line chose; the store refuses one no longer in stock), for a
// surplus the page TbNewSerial types the new ones (the store refuses a serial the serial
// stock knows anywhere; warranty dates left all zero pass unchecked). Each write is refused
// once the tag is not counting. The dialog closes with OK as soon as the rows make up the
// request, also right after opening; confirming (Esc) with another number is refused. The
// opener removes the line's earlier rows first.
//
//   TFStockTaking_Serial d(owner);
//   d.TmpFactorId = tag; d.TmpDetailRowID = line; d.Selected_ACode = a; d.Selected_KCode = k;
//   d.LAnbarName->setText(...); d.LKalaName->setText(...); d.SetRequest(difference);
//   shortage ? d.ShowChoosePage() : d.ShowCreatePage();
//   ui::ExecModal(d);

#include "warehouse/variants/UFactorSerial.h"

class TFStockTaking_Serial : public TFFactorSerial {
    Q_OBJECT
public:
    explicit TFStockTaking_Serial(QWidget* owner = nullptr);
    // The serial stock is asked by the store; no dispatch guards a counted row.
    bool CheckSerialAgainstStock() override { return true; }
    bool CanChangeSerialRow() override { return true; }

protected:
    // The search box finds the serial as it is typed; Enter goes to the offer.
    void SearchTyped(const QString& text) override;
    void SearchKey() override;
};

// Gives the counting core its serial dialog.
void RegisterStockTakingSerialDialog();
