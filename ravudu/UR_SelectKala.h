#pragma once
// The retail goods line dialog (TFR_SelectKala, caption "انتخاب کالا", a small modal tool
// window centred on the main window): one goods line of a retail invoice being corrected.
// It takes the quantity in the goods' main unit or in its pack unit ('/' switches, the unit
// labels choose), the unit price, the line discount (its panel only while no retail
// discount rule is in force and the cashier may give discounts) and a description, and
// makes sure that the line's models, expiry dates and serials are chosen in the variant
// dialogs (warehouse/variants, through line_subrows) for exactly its quantity in main
// units. It writes no goods line: the caller reads the line back after OK (the calling
// contract of ravudu/UR_SelectKalaCall.h, which this unit registers). Closing without OK
// removes a new line's model and expiry rows; an existing line whose model or expiry rows
// no longer make its stored quantity refuses to close.
//
// Enter walks quantity → unit price (when enabled) → discount (when shown) → finish; to
// finish opens the first variant choice not yet right, else runs the OK checks.
//
// The on-the-spot production of a shortfall belongs to the production subsystem: it
// registers RSpotProductionPeer(); until it does, a quantity above the stock is refused
// without the question.

#include "invoices/ULineRules.h"
#include "platform/db/Currency.h"
#include "platform/db/Quantity.h"
#include "ravudu/UR_SelectKalaCall.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace ui {
class CurrencyEdit;
}

// Messages of the OK checks (the others are the invoice line dialog's, invoices/USelectKala.h).
inline const QString kMsgRSKNumbers = QStringLiteral("در وارد کردن اعداد دقت نمائید.");
inline const QString kMsgRSKBelowPurchase =
    QStringLiteral("در انتخاب قيمت کالا دقت نماييد. \r\nقيمت فروش نمي تواند کمتر از قيمت خريد باشد!");
inline const QString kMsgRSKNotPriced =
    QStringLiteral("کالاي مورد نظر هنوز قيمت گذاري نشده است\r\nشما نمي توانيد اين کالا را فاکتور نماييد.");
inline const QString kMsgRSKProduce =
    QStringLiteral("كالاي شما به اندازه كافي موجودي  ندارد. آيا ميخواهيد كالا را توليد نماييد؟");

// The production of the line's shortfall (its main-unit quantity less line.S_KMojodi) in
// its warehouse from the goods' formula, with its own texts; it sets line.S_KMojodi to the
// stock the goods then has. Registered by the production subsystem.
using TRSpotProductionFn = std::function<void(QWidget* owner, TRSelectKalaLine& line, double mainQty)>;
TRSpotProductionFn& RSpotProductionPeer();

class TFR_SelectKala : public QDialog {
    Q_OBJECT
public:
    explicit TFR_SelectKala(QWidget* owner = nullptr);
    ~TFR_SelectKala() override;

    // The caller's fields, then the quantity, price, discount and description; before showing.
    void Fill(const TRSelectKalaLine& line);
    // The line as OK leaves it: quantity, unit price, discount, description, unit, pack size.
    void ReadBack(TRSelectKalaLine& line) const;

    // The caller's fields.
    QString S_ACode, S_AName, S_KCode, S_KName;
    Quantity S_KMojodi;
    Currency S_K_LPKharid;
    Quantity SKala_InBox;
    bool SKala_Have_Serial = false, SKala_Have_Exp = false, SKala_Have_Model = false;
    int TmpFactorId = 0;
    int RecordId = 0;
    QString DateOfFactor;
    int GroupID = 0;
    QString TarafeFactorCode;
    int MainFormKind = 0;
    bool CheckStockAndPrice = true;
    bool PriceTypable = true;
    bool MayGiveDiscount = true;

    // The dialog's state.
    TKalaPacking SKala_Packing = TKalaPacking::SP_None;
    QStringList SKalaPakageList;     // the goods' units, the main unit first
    int SKala_UCode1 = 0, SKala_UCode2 = 0;
    bool S_KPointFlag = false;       // decimal quantities
    Currency SelectedKala_Price;
    bool Is_Correct_Selected_Model = true, Is_Correct_Selected_Exp = true, Is_Correct_Selected_Serial = true;

    QLabel* Lb_KalaCode;
    QLabel* Lb_KalaName;
    ui::CurrencyEdit* CxQuantity;
    QLabel* Lb_MainUnit;
    QLabel* Lb_Pack1;
    QLabel* Lb_Pack2;
    QLabel* Lb_SelectedPack;
    ui::CurrencyEdit* CxUnitPrice;
    QWidget* Panel6;                 // the discount
    ui::CurrencyEdit* CxTakhfif;
    ui::CurrencyEdit* cxSumPrice;
    QWidget* Panel9;                 // the description
    QPlainTextEdit* KalaDesc;
    QWidget* PTouch;
    QPushButton* Btn_OK;             // "قبول"
    QPushButton* Btn_Cancel;         // "انصراف"

    Quantity QtyField() const;       // as typed (0 for text that is no number)
    Quantity MainQty() const;        // in main units
    Currency LineSum() const;

    // "قبول": the OK checks in order; the dialog closes with OK when all pass.
    void OkClick();
    bool AcceptLine();
    // Enter as the last step: the first variant choice not yet right, else the OK checks.
    void Finish();
    bool PickModels();
    bool PickExp();
    bool PickSerials();
    void TogglePacking();
    void ChoosePacking(TKalaPacking packing);

    // Cancel, Esc and the close box: the close check.
    void reject() override;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
    void loadUnits();
    void markVariants();
    void recalc();
    void quantityChanged();
    bool pick(int kind);
    bool stockControlled();
    bool refuse(QWidget* box, const QString& text, bool select = false);
    void unitPriceEnter();
    bool filling_ = false;
    bool shown_ = false;
    Quantity lastMainQty_;
    QString mainUnit_, packUnit_;
};

// The dialog as ShowRSelectKala runs it: filled from the line, shown modally, read back on OK.
TRSelectKalaResult RunRSelectKala(QWidget* owner, TRSelectKalaLine& line);
// Puts RunRSelectKala into RSelectKalaPeer() (the folder's screen registration).
void RegisterRSelectKala();
