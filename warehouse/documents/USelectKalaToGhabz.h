#pragma once
// The quantity of one goods line of a warehouse document (caption "مشخصات کالا"): a receipt,
// a dispatch note, a transfer, a consumption, waste, shortage or production issue. The
// calling screen has chosen the warehouse and the goods item; the dialog shows them, takes
// the quantity (for goods measured by dimensions also length, width and count), holds it to
// the stock where the line takes goods out and the stock is controlled, and opens the line's
// pickers of models, expiry batches and serials (a click on their strip, F10 / F11 / F12,
// Enter in the quantity, and the checks of OK). It writes no line: the caller reads the
// quantities after OK and writes or updates the temporary line itself, then attaches the
// sub-rows of a new line (Set_TmpModelRowId_ToParent and its peers). Left without OK, it
// removes the sub-rows of a new line that belong to no line, and refuses to close while the
// sub-rows of an existing line no longer make its stored quantity.
//
// Every stock-document screen opens it through EditGhabzLine:
//
//   TGhabzLine line;
//   line.Kind = ToHavaleh;                      // ToFZ with FzKind; ToResid for a receipt
//   line.LineKind = SF_kind::SF_FO;             // FDM1->S_F_K: the serial picker's page
//   line.TmpGhabzId = doc; line.RecordId = 0;   // the line's TmpDFactor.RowID, 0 for a new line
//   line.Anbar_Code = a; line.SourceAnbarName = ...; line.DestAnbarName = ...;
//   line.K_Code = k; line.K_Name = name;
//   // an existing line: line.Qty, Length, Width, Count from the line; a correction of an
//   // issued document also line.EditQty (what the line holds there) and line.Correcting
//   if (EditGhabzLine(this, line)) ... write line.Qty, line.Length, line.Width, line.Count ...
//
// The goods item's flags (models, batches, serials), its dimensions and thickness, its
// fractions (three decimals, else whole units) and its units per box are read by the
// opener from the goods record. A screen that needs more fills the dialog itself in the
// same order (FillFromGoods, the fields, SetExistingLine) and shows it with ui::ExecModal.

#include "core/DocumentKinds.h"
#include "platform/db/Currency.h"
#include "platform/db/Quantity.h"
#include "platform/widgets/Forward.h"
#include "warehouse/documents/ULineSubRows.h"

#include <QDialog>

class QWidget;
enum class SF_kind;

// The mode; the page of the mode is shown and the stock is held on OK for ToHavaleh,
// ToTrans and ToFZ. ToBranch shows the receipt page with its labels empty.
enum TSelectedGhabzKind { ToHavaleh, ToResid, ToTrans, ToFZ, ToBranch };
// The title of the page of ToFZ.
enum TSelectedFzKind { SFzK_Masraf, SFzK_Zayeat, SFzK_Mafghod, SFzK_Tovlid, SFzK_None };

class TFSelectKalaToGhabz : public QDialog {
    Q_OBJECT
public:
    explicit TFSelectKalaToGhabz(QWidget* owner = nullptr);
    ~TFSelectKalaToGhabz() override;

    // The dialog while it is open (nullptr otherwise).
    static TFSelectKalaToGhabz* Current();

    // Set by the caller before showing.
    TSelectedGhabzKind SelectedGhabzKind = ToHavaleh;
    TSelectedFzKind SelectedFzKind = SFzK_None;
    int TmpGhabzId = 0;                 // TmpHFactor.Id
    qint64 RecordId = 0;                // TmpDFactor.RowID of the line; 0 for a new line
    QString Anbar_Code;                 // the line's warehouse (the source of a transfer)
    Quantity K_NuInBox;                 // units per box (read back by the caller)
    QString SourceAnbarName, DestAnbarName;
    QString SelectedKalaCode, SelectedKalaName;
    Currency SelectedKalaArzesh;        // the cost value shown for ToFZ
    // What the line holds on the issued document being corrected (0 when the dialog is
    // made); it is added to the stock when Correcting is set.
    Quantity SelectedKalaEditQty;
    // Set by the correction screens (consumption documents, warehouse documents,
    // production): the line's own quantity on the issued document is available to it.
    bool Correcting = false;
    // The document's Solar date: the serial picker's warranty starts on it.
    QString DocDate;
    bool KalaHasDimension = false;
    // The line's models / batches / serials make its quantity: false for a kind the goods
    // item has (SetStrips) until its picker makes it, true for an existing line
    // (SetExistingLine); any change of the quantity makes those of its kinds false again.
    bool Correct_Selected_Model = true, Correct_Selected_Exp = true, Correct_Selected_Serial = true;

    // The pages (hidden tabs): Tb_Havaleh, Tb_Resid, Tb_Trans, Tb_FZ.
    QStackedWidget* PageControl;
    QWidget* Tb_Havaleh;
    QWidget* Tb_Resid;
    QWidget* Tb_Trans;
    QWidget* Tb_FZ;
    QLabel* LTitleFZ;                   // the title of Tb_FZ, by SelectedFzKind
    // What the pages show (filled when the dialog shows): the warehouses of each page,
    // then the goods item's code "کد کالا :" and name "نام کالا :" under every page.
    QLineEdit* LHavalehAnbar;           // "نــــام انبار مبدا:"
    QLineEdit* LResidAnbar;             // "نــــام انبار مقصد :"
    QLineEdit* LTransFrom;              // " از انبار :"
    QLineEdit* LTransTo;                // " به انبار :"
    QLineEdit* LFzAnbar;                // "نــــام انباري که کالا از آن خارج مي شود:"
    QLineEdit* LKalaCode;
    QLineEdit* LKalaName;

    // The dimension strip (PProperty): shown for business kinds 4 and 5 and a goods item
    // measured by dimensions.
    QWidget* PProperty;
    ui::CurrencyEdit* CxWidth;          // "طول" (length)
    ui::CurrencyEdit* CxHeight;         // "عرض" (width)
    ui::CurrencyEdit* CxNum;            // "تعداد" (count)
    ui::CurrencyEdit* LThickness;       // "ضخامت", read only

    ui::CurrencyEdit* CxQty;            // " مقدار کالا :"; 3 decimals, or -1: whole units
    ui::CurrencyEdit* CxArzeshKala;     // "بهاي تمام شده", read only (Tb_FZ)

    // The strips that open the pickers; one whose kind the goods item does not have is off.
    QLabel* cxHeader4;                  // models (F10)
    QLabel* cxHeader3;                  // expiry batches (F11)
    QLabel* cxHeader2;                  // serials (F12)
    QPushButton* dxButton2;             // "تاييد"
    QPushButton* dxButton1;             // "انصراف"

    // Whether the goods item has models / batches / serials (the strips' clickable flags).
    void SetStrips(bool models, bool batches, bool serials);
    bool ModelsClickable() const { return models_; }
    bool BatchesClickable() const { return batches_; }
    bool SerialsClickable() const { return serials_; }
    // The strips, KalaHasDimension, the thickness, the decimals of CxQty and K_NuInBox from
    // the goods record of SelectedKalaCode.
    void FillFromGoods();
    // An existing line: its quantities and row id; its sub-rows taken as complete.
    void SetExistingLine(qint64 rowId, Quantity qty, Quantity length, Quantity width, Quantity count);

    Quantity Qty() const;
    Quantity Length() const;
    Quantity Width() const;
    Quantity Count() const;
    Quantity Thickness() const;
    // CxQty holds whole units (its decimals are not 3).
    bool WholeUnits() const;
    // length × width × count × (thickness, or 1 when it is 0), whole units when CxQty is.
    Quantity ExpectedQty() const;
    // The dimension strip is in use (business kind 4 or 5 and KalaHasDimension).
    bool DimensionsInUse() const;

    // The stock of the goods item in the warehouse and whether it is controlled; the
    // available stock adds SelectedKalaEditQty on a correction.
    struct Stock {
        Quantity onHand, available;
        bool controlled = false;
    };
    Stock ReadStockAndControl() const;
    // The quantity of the line in the temporary document, and the sums of its sub-rows.
    Quantity ReadLineQty() const;
    Quantity SumLineModelQty() const;
    Quantity SumLineExpQty() const;
    int CountLineSerials() const;

    // The button "تاييد": the checks in order; OK when they pass.
    void dxButton2Click();
    // The checks of OK; false after the first refusal (its message shown, its box focused,
    // its picker opened).
    bool ValidateLine();
    // The pickers (a click on the strip); true when the line's rows make the quantity
    // afterwards. Nothing happens for a strip that is off.
    bool cxHeader4SectionClick();
    bool cxHeader3SectionClick();
    bool cxHeader2SectionClick();
    // Enter in the quantity: the value taken, the first incomplete picker, then OK.
    void CxQtyEnter();
    // The quantity from the dimensions (a change or leaving one of the three boxes).
    void CxWidthPropertiesEditValueChanged();

    // Esc, "انصراف" and the window's close: the close checks.
    void reject() override;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
    void CxQtyPropertiesEditValueChanged();
    bool refuse(QWidget* box, const QString& text);
    // What the strip of a picker checks before it opens: a quantity and the stock.
    bool pickerMayOpen();
    line_subrows::TLine subRowLine() const;
    bool models_ = false, batches_ = false, serials_ = false;
    bool pickerOpened_ = true;
    Quantity lastQty_;
    bool filling_ = false;
};

// What a stock-document screen gives and takes back for one line.
struct TGhabzLine {
    TSelectedGhabzKind Kind = ToHavaleh;
    TSelectedFzKind FzKind = SFzK_None;
    SF_kind LineKind;                   // put into FDM1->S_F_K before the dialog is made
    int TmpGhabzId = 0;
    qint64 RecordId = 0;                // 0 for a new line
    QString Anbar_Code, SourceAnbarName, DestAnbarName;
    QString K_Code, K_Name;
    Currency Arzesh;                    // the cost value shown for ToFZ (0: read on OK)
    bool Correcting = false;            // a correction of an issued document
    QString DocDate;                    // the document's Solar date: the serials' warranty start
    Quantity EditQty;                   // what the line holds on it
    // In for an existing line, out after OK.
    Quantity Qty, Length, Width, Count;
    Quantity K_NuInBox;                 // out: the goods item's units per box
    TGhabzLine();
};

// Fills the dialog for the line (the goods record's flags, the fields, an existing line's
// quantities), shows it modally with owner as its owner and, on OK, gives the quantities
// back in line. False when it was cancelled.
bool EditGhabzLine(QWidget* owner, TGhabzLine& line);
