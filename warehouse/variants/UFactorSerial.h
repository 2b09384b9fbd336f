#pragma once
// The serial numbers of one line (caption "ايجاد و انتخاب سريال کالا" and the goods item's
// name), one unit per serial. The create page TbNewSerial makes serials (typed, generated
// with F2, or read from column A of an Excel workbook with F5), the choose page
// TbSelectSerial takes them from the offer: the warehouse's serials in stock, or for a sale
// return the goods item's sold serials, less those the document holds already. Both list
// the line's serial rows (Tmp_Serial), which each command writes at once
// (N_Tmp_FactorSerial, or the row itself changed). It closes with OK by itself when the
// line's serials reach the line's quantity (not on the create page of a production
// document), also right after opening, and sets the Persian layout and the program's
// formats again when it closes (SetFarsiKeyboard).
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
#include "platform/db/Query.h"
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
    db::Query MsTmpSerial;
    // The offer: SerialNu, BWar, EWar.
    db::Query MsOffer;

    // The count's label follows the page.
    void ShowCreatePage() override;
    void ShowChoosePage() override;
    int Count() const { return count_; }
    // The kind the offer and the checks were fixed by (FDM1->S_F_K at creation).
    SF_kind Kind() const { return kind_; }

    void UpdateSerialCounts();
    void Confirm() override;
    // The warranty the entry proposes: a year from the document's date (a Solar date);
    // an invalid or empty date keeps today's.
    void SetWarrantyFrom(const QString& solarDate);

    // The create page.
    void CreateClick();
    void ClearEntry();
    bool CheckSerialInput();
    bool CheckSerialAgainstStock();
    void AddNewSerial();
    void SaveEditedSerial();
    bool AddTmpSerialRow(const QString& serial, const QString& bWar, const QString& eWar);
    void GenerateSerials();
    // Asks for the file (an open-file dialog) unless one is given.
    void ImportSerialsFromExcel(const QString& path = {});

    // The choose page.
    void SearchSerial();            // Enter, Left or Down in the serial box
    void TakeExistingSerial();

    void EditChosen() override;
    void DeleteChosen() override;
    bool CanChangeSerialRow();

    void Activate() override;

protected:
    bool PageKey(QObject* o, int key) override;

private:
    void refreshLists();
    void filterOffer(const QString& text);
    QString offerSql(bool oneSerial) const;
    void bindOffer(db::Query& q) const;
    // Puts the serial into the box and creates it with every check.
    void createSerial(const QString& serial);
    bool closing() const;
    // Whether the line holds the serial in a row other than except (0: any row).
    bool lineHolds(const QString& serial, qint64 except);
    SF_kind kind_;
    int count_ = 0;
};
