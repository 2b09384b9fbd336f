#pragma once
// The serial numbers of one line (caption "ايجاد و انتخاب سريال کالا" and the goods item's
// name), one unit per serial. The create page TbNewSerial makes serials (typed, generated
// with F2, or read from column A of an Excel workbook with F5), the choose page
// TbSelectSerial takes them from the offer: the warehouse's serials in stock, or for a sale
// return the goods item's sold serials, less those the document holds already. Both list
// the line's serial rows, which each command writes at once through the sub-row store
// (USubRowStore.h; it refuses a serial the line holds). It closes with OK by itself when
// the line's serials reach the line's quantity (not on the create page of a production
// document), also right after opening, and sets the Persian layout and the program's
// formats again when it closes (SetFarsiKeyboard). The stock taking's serial counts derive
// from it (TFStockTaking_Serial).
//
//   FDM1->S_F_K = kind;                                    // read when it is created
//   TFFactorSerial f(this);
//   f.setWindowTitle(f.windowTitle() + u' ' + kalaName);
//   f.TmpFactorId = doc; f.TmpDetailRowID = lineRow;       // 0 for a line being entered
//   f.Selected_ACode = a; f.Selected_KCode = k;
//   f.LAnbarName->setText(anbarName); f.LKalaName->setText(kalaName);
//   f.SetRequest(lineQty);
//   f.ShowCreatePage();   // or ShowChoosePage() (also when the opener chooses none)
//   if (ui::ExecModal(f) == QDialog::Accepted) ... LineSerialCount(doc, lineRow, a, k) ...

#include "core/DocumentKinds.h"
#include "platform/db/StoredProc.h"
#include "warehouse/variants/ULineRowsDialog.h"
#include "platform/widgets/Forward.h"

// TmpFactorId, TmpDetailRowID, Selected_ACode, Selected_KCode, LAnbarName ("نــــــام انبار :"),
// LKalaName ("نـــــــام کالا :"), EdRequest, EdEntered ("تـــعداد وارد شده : " on the create
// page, "تعداد انتخاب شده :" on the choose page), PageControl, G_Chosen ("سريالهاي انتخاب شده"),
// HeaderEdit, HeaderDelete and BtnOk ("تاييد") come with TLineRowsDialog.
class TFFactorSerial : public TLineRowsDialog {
    Q_OBJECT
public:
    explicit TFFactorSerial(QWidget* owner = nullptr);

    // Set by the production documents: the create page does not close by itself.
    bool CreateFromProductionForm = false;

    QWidget* TbNewSerial;
    QWidget* TbSelectSerial;

    // The create page.
    ui::LatinEdit* EdSerial;        // "شماره سريــــال كالا :"
    ui::SolarDateEdit* EdBWar;      // "شروع گـــارانتي كالا :"
    ui::SolarDateEdit* EdEWar;      // "پايان گــــــــارانتي كالا:"
    QLineEdit* EdQty;               // "تعداد کالا  :", always 1
    QPushButton* BtnCreate;         // "ايجاد" / "اصلاح"
    QPushButton* BtnClear;          // "انصراف"
    QPushButton* BtnGenerate;       // "توليد سريال كالا = F2"
    QPushButton* BtnImport;         // "فراخواني ليست سریال ها از فايل اکسل" (F5)

    // The choose page.
    ui::LatinEdit* EdSearchSerial;  // "شماره سريال :"
    grid::GridView* G_Offer;        // "سريال هاي موجود از كالا"

    // The line's serial rows: AutoID, SerialNu, BWar, EWar.
    db::StoredProc MsTmpSerial;
    // The offer: SerialNu, BWar, EWar.
    db::StoredProc MsOffer;

    // The count's label follows the page.
    void ShowCreatePage() override;
    void ShowChoosePage() override;
    int Count() const { return count_; }
    // The kind the offer and the checks were fixed by (FDM1->S_F_K at creation).
    SF_kind Kind() const { return kind_; }

    void UpdateSerialCounts();
    // The button and Esc: closes at the request; else asks (or refuses, where the opener
    // says so).
    void Confirm() override;
    // The warranty the entry proposes: a year from the document's date (a Solar date);
    // an invalid or empty date keeps today's.
    void SetWarrantyFrom(const QString& solarDate);

    // The create page.
    void CreateClick();
    void ClearEntry();
    bool CheckSerialInput();
    virtual bool CheckSerialAgainstStock();
    void GenerateSerials();
    // Asks for the file (an open-file dialog) unless one is given.
    void ImportSerialsFromExcel(const QString& path = {});

    // The choose page.
    void SearchSerial();            // Enter, Left or Down in the serial box
    void TakeExistingSerial();

    void EditChosen() override;
    void DeleteChosen() override;
    virtual bool CanChangeSerialRow();

    void Activate() override;

protected:
    // What differs for the stock taking's counts: the check of the serial stock a created
    // and a chosen serial pass; the text that refuses leaving with another count (empty:
    // the question); the question before a removal; the box the choose page starts in;
    // whether F2 and F5 generate and import; typing in the search box (here it filters).
    variants::TSerialStock createdStock_ = variants::TSerialStock::Unchecked;
    variants::TSerialStock chosenStock_ = variants::TSerialStock::Unchecked;
    QString leaveRefused_, askDelete_;
    QWidget* chooseFocus_ = nullptr;
    bool generates_ = true;
    virtual void SearchTyped(const QString& text);
    virtual void SearchKey();
    QFormLayout* NewSerialForm() const { return newForm_; }

    void refreshLists();
    void filterOffer(const QString& text);
    // Whether the offer is a sale return's: the goods item's sold serials.
    bool offersSold() const;

private:
    // The serial created (row 0) or the row changed, told; false when it was not saved.
    bool saveTyped(const QString& serial, qint64 row);
    // Puts the serial into the box and creates it with every check.
    void createSerial(const QString& serial);
    bool closing() const;
    QFormLayout* newForm_;
    SF_kind kind_;
    int count_ = 0;
};
