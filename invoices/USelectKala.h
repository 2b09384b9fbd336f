#pragma once
// The invoice line dialog (caption "مشخصات کالا"): one goods line of a
// temporary invoice, draft, proforma or order entered or changed. The opener
// has chosen the warehouse and the goods; the dialog shows the stock and recent
// prices (masked by the user's rights), takes the quantity in main units or
// packs, the unit price, the discount (amount, percent or both by the company's
// discount kind), dimensions and a description, opens the line's model,
// expiry-batch and serial pickers, checks the line on OK and gives the values
// back. It writes no line: the opener writes or updates the temporary line and
// attaches the sub-rows of a new line. Left without OK, a new line's unattached
// sub-rows and shipment parts go; an existing line whose sub-rows were changed
// refuses to close.
//
// Every invoice screen opens it through EditInvoiceLine:
//
//   TSelectKalaOpen o;
//   o.Mode = SF_kind::SF_FO;                     // FDM1->S_F_K: 0-3 the kinds,
//   4-5 the draft modes o.TmpFactorId = doc; o.RecordId = 0;         // the
//   line's TmpDFactor.RowID, 0 for a new line o.A_Code = a; o.A_Name = …;
//   o.K_Code = k; o.K_Name = …; o.TarafeFactorAccCode = party;               //
//   empty: no party yet FillLineFromGoods(o, party code);            // stock,
//   last prices, default price, flags if (auto line = EditInvoiceLine(this, o))
//   … write line->MainQty, line->UnitPrice, …
//
// The pickers read the shared sub-row context (FDM1->SelectKalaContext) the
// opener sets.

#include "core/UDM1.h"
#include "core/UScreenOpener.h"
#include "invoices/ULineRules.h"
#include "platform/db/Currency.h"
#include "platform/db/Quantity.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QWidget;
namespace ui {
class CurrencyEdit;
}

// Which branch screen opened the dialog.
enum class TBrCallerFormKind : quint8 {
    BrCallerKind_None,
    BrCallerKind_SendToBr,
    BrCallerKind_BR_BYM,
    BrCallerKind_GetAzBr,
    BrCallerKind_Br_EYM
};

// The opening: the mode, the line, the goods and what the dialog shows of them.
struct TSelectKalaOpen {
    SF_kind Mode = SF_kind::SF_FO;
    int TmpFactorId = 0;
    qint64 RecordId = 0; // 0 for a new line
    QString TarafeFactorAccCode, TarafeFactorCode;
    int GroupID = 0;
    QString A_Code, A_Name, K_Code, K_Name;
    Quantity Mojodi;                 // cxMojodi
    Currency LastKharid, LastForosh; // PLastKharid, PLastForosh
    Currency BahayeTamamShode;       // cost price (sale) or net purchase price
    // The line's values (an existing line's, or the default price of a new one).
    Quantity Qty; // in the unit of SKala_Packing
    Currency UnitPrice, Takhfif;
    QString KalaDesc;
    Quantity Length, Width, Count, Thickness;
    Currency FoPrice, RePrice, Fo2Price; // the goods' list prices
    TKalaPacking SKala_Packing = TKalaPacking::SP_Kala;
    Quantity SKala_InBox;
    bool KalaHasDimension = false;
    bool Fractions = false; // Point_Flag: three decimals
    bool Models = false, Batches = false,
         Serials = false; // the goods' sub-row kinds
    // An existing line's sub-rows are taken as making its quantity.
    bool Correct_Selected_Model = true, Correct_Selected_Exp = true, Correct_Selected_Serial = true;
    // Branch screens.
    bool CallFromBrFactor = false;
    QString BranchKind; // "Br": the branch side returns goods
    TBrCallerFormKind BrCallerFormKind = TBrCallerFormKind::BrCallerKind_None;
    Quantity BrMojodi;
    // What the opener shows.
    QString History1Caption, History2Caption; // cxHeader1's two commands
    bool ShowShipment = false;                // "حواله ارسال" (sale invoices)
    bool ShowCostPrice = true;                // P_BahayeTamamShode
    bool ShowDiscount = true;                 // P_Takhfif
};

// What OK gives back. The goods may be another than the one opened (a sub-unit chosen):
// then its name, flags and box count come with it, and the line is a new one.
struct TSelectKalaLine {
    QString A_Code, K_Code, KalaDesc;
    QString K_Name;
    bool Models = false, Batches = false, Serials = false, Fractions = false, KalaHasDimension = false;
    Quantity SKala_InBox, Thickness;
    Quantity MainQty; // in main units
    Quantity Qty;     // as typed
    TKalaPacking Packing = TKalaPacking::SP_Kala;
    Currency UnitPrice, Takhfif;
    Quantity Length, Width, Count;
};

// The goods' values for a new line of the mode (GetKalaInfoForFactor): name,
// stock, box count, last prices, default price, flags, thickness, fractions,
// list prices. False when the goods has no stock row in the warehouse.
bool FillLineFromGoods(TSelectKalaOpen& o, const QString& partyCode);

// Messages.
inline const QString kMsgLineQtyFirst = QStringLiteral("لطفا\" ابتدا تعداد کالاي درخواستي را تعيين نماييد");
inline const QString kMsgLineAboveStock = QStringLiteral("مقدار درخواستي کالا بيشتر از موجودي آن است");
inline const QString kMsgLineNeverSold =
    QStringLiteral("اين کالا به شخص مورد نظر فروش نرفته است .آيا مايل به ادامه کار هستيد؟");
inline const QString kMsgLineNoQty = QStringLiteral("لطفا\" تعداد يا مقدار کالا را وارد نماييد");
inline const QString kMsgLineNegLength = QStringLiteral("طول کالا نمي تواند منفي باشد.");
inline const QString kMsgLineNegWidth = QStringLiteral("عرض کالا نمي تواند منفي باشد.");
inline const QString kMsgLineNegCount = QStringLiteral("تعداد کالا نمي تواند منفي باشد.");
inline const QString kMsgLineDimensions = QStringLiteral("مقدار كالا با مجموع ضرب مشخصه هاي كالا يكسان نيست.");
inline const QString kMsgLineNegQty = QStringLiteral("لطفاً مقدار کالاي انتخابي جهت فاکتور را تصحيح نماييد\r\nاين "
                                                     "مقدار بايد بزرگتر از صفر باشد");
inline const QString kMsgLineNegPrice = QStringLiteral("قيمت کالا نمي توان کوچکتر از صفر باشد");
inline const QString kMsgLineBelowPurchase = QStringLiteral("قيمتي را که براي فروش کالا انتخاب نموده ايد کمتر از آخرين "
                                                            "قيمت خريد کالاي شما مي باشد.\r\nآيا قيمت وارد شده صحيح مي "
                                                            "باشد؟");
inline const QString kMsgLineBelowCost = QStringLiteral("قيمتي را که براي فروش کالا انتخاب نموده ايد کمتر از بهای "
                                                        "تمام شده ی کالاي شما مي باشد.\r\nآيا قيمت وارد شده صحيح مي "
                                                        "باشد؟");
inline const QString kMsgLineNegDiscount = QStringLiteral("مبلغ تخفيف نمي توان منفي باشد");
inline const QString kMsgLineNoPrice = QStringLiteral("لطفا\" قيمت واحد کالا را تعيين نماييد");
inline const QString kMsgLineBranchReturn = QStringLiteral("مقدار برگشتی بیش از مقدار موجود در انبار شعبه می باشد");
inline const QString kMsgLineDiscountTooBig =
    QStringLiteral("مبلغ تخفيف بيشتر از ارزش کالا است و اين امکان پذير نمي باشد");
inline const QString kMsgLineModelsWrong = QStringLiteral("طرح هاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد");
inline const QString kMsgLineBatchesWrong =
    QStringLiteral("تاريخ انقضاهاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد");
inline const QString kMsgLineSerialsWrong = QStringLiteral("سريال هاي انتخاب شده صحيح نيست\rلطفا آنها راتصحيح نماييد");
inline const QString kMsgLineLastDiscount = QStringLiteral("در آخرين فاکتور فروش اين کالا به اين شخص، تخفيف لحاظ شده "
                                                           "است. \rآيا مايل به اعمال تخفيف در فاکتور هستيد؟");
inline const QString kMsgLineTotalQtyFirst = QStringLiteral("ابتدا مقدار کالا را وارد نمائيد.");
inline const QString kMsgLineNoParty = QStringLiteral("براي استفاده از اين امکان ابتدا بايد طرف فاکتور را مشخص نماييد");
inline const QString kMsgLineNoRight = QStringLiteral("کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد");
inline const QString kMsgLineConvert =
    QStringLiteral("كالاي شما به اندازه كافي موجودي  ندارد. آيا ميخواهيد كالا را تبديل نماييد؟");

// How the dialog opens the goods conversion and the kardex: the screens' actions, run
// through the screen opener (nothing while their screens are not registered).
TActionDef ConversionOpening(const QString& masterCode);
TActionDef LineKardexOpening(const QString& aCode, const QString& aName, const QString& kCode, const QString& kName);
QString LinePurchasePriceChanged(Currency oldPrice);
QString LineTotalNotRound(Currency excess);

class TFSelectKala : public QDialog {
    Q_OBJECT
public:
    explicit TFSelectKala(QWidget* owner = nullptr);
    ~TFSelectKala() override;

    // The dialog while it is open (nullptr otherwise): the pickers read it.
    static TFSelectKala* Current();

    // Fills the dialog from the opening (before it is shown).
    void Open(const TSelectKalaOpen& o);
    TSelectKalaLine Line() const;

    // The opening's fields under their own names.
    SF_kind Mode = SF_kind::SF_FO;
    int TmpFactorId = 0;
    qint64 RecordId = 0;
    QString TarafeFactorAccCode, TarafeFactorCode;
    int GroupID = 0;
    bool KalaHasDimension = false;
    TKalaPacking SKala_Packing = TKalaPacking::SP_Kala;
    Quantity SKala_InBox;
    bool Correct_Selected_Model = true, Correct_Selected_Exp = true, Correct_Selected_Serial = true;
    bool CallFromBrFactor = false;
    QString BranchKind;
    TBrCallerFormKind BrCallerFormKind = TBrCallerFormKind::BrCallerKind_None;
    Quantity BrMojodi;
    Currency OldPriceKh;

    // Widgets.
    QLabel* Label16;     // warehouse code
    QLabel* Label17;     // warehouse name
    QLabel* Label6;      // goods code
    QLabel* Label4;      // goods name
    QLineEdit* cxMojodi; // stock ("#" when masked)
    QLineEdit* PLastKharid;
    QLineEdit* PLastForosh;
    QWidget* P_BahayeTamamShode;
    QLineEdit* Ed_BahayeTamamShode;
    ui::CurrencyEdit* CxQuantity;
    ui::CurrencyEdit* CxUnitPrice;
    QComboBox* CxKalaPrice;      // the six sale price tiers
    QComboBox* cxKalaSector;     // the sub-units of the goods (value: the goods code)
    ui::CurrencyEdit* cxTakhfif; // hidden: the line's discount
    ui::CurrencyEdit* cxSumPrice;
    QLabel* Lb_Pack1;
    QLabel* Lb_Pack2;
    QLabel* Lb_SelectedPack;
    QLabel* Lb_MainUnit;
    QWidget* PProperty;         // the dimension page
    ui::CurrencyEdit* CxWidth;  // length
    ui::CurrencyEdit* CxHeight; // width
    ui::CurrencyEdit* CxNum;    // count
    ui::CurrencyEdit* LThickness;
    QWidget* P_Takhfif;
    QStackedWidget* CxPage_Takhfif;
    ui::CurrencyEdit* PriceTakhfif_OnP;
    ui::CurrencyEdit* DarsadeTakhfif_OnD;
    ui::CurrencyEdit* DarsadeTakhfif_OnPD;
    ui::CurrencyEdit* PriceTakhfif_OnPD;
    QWidget* PDesc;
    QLineEdit* KalaDesc;
    QWidget* PEdit; // the list prices
    ui::CurrencyEdit* Cx_FOPrice;
    ui::CurrencyEdit* Cx_RePrice;
    ui::CurrencyEdit* Cx_Fo2Price;
    QComboBox* Co_Anbar;
    QLabel* L_Order;
    QLabel* LBakhsh;
    QLabel* LGHafase;
    QPushButton* History1; // cxHeader1 section 0 (F2)
    QPushButton* History2; // cxHeader1 section 1 (F3)
    QLabel* ModelStrip;    // cxHeader2 section 2 (F10)
    QLabel* BatchStrip;    // cxHeader2 section 1 (F11)
    QLabel* SerialStrip;   // cxHeader2 section 0 (F12)
    QPushButton* Btn_HavaleErsal;
    QPushButton* Btn_OK;     // "قبول"
    QPushButton* Btn_Cancel; // "انصراف"

    bool ModelsActive() const { return models_; }
    bool BatchesActive() const { return batches_; }
    bool SerialsActive() const { return serials_; }
    bool DraftMode() const;
    bool SaleMode() const;     // SF_FO, SF_PishFactor_Fo
    bool PurchaseMode() const; // SF_KH, SF_PishFactor_KH
    bool DimensionsInUse() const;
    bool PriceEditable() const;

    Quantity QtyField() const; // as typed
    Quantity MainQty() const;  // in main units
    Currency UnitPrice() const;
    Currency Discount() const;
    Currency LineSum() const;

    // The commands.
    bool AcceptLine();         // the checks of "قبول"; true when accepted
    void OkClick();            // "قبول": the checks, the list prices of a purchase, OK
    void ShowShipmentParts();  // "حواله ارسال": the line's shipment parts (TFHavaleErsalKala)
    bool PickModels();         // F10
    bool PickBatches();        // F11
    bool PickSerials();        // F12
    void EnterTotal();         // F5
    void History(int section); // F2, F3
    void LastPurchases();      // Ctrl+F8
    void PurchaseTrend();      // Ctrl+F7
    void ShowListPrices();     // F4
    void ShowDescription();    // F6
    void TogglePacking();      // "/" in the quantity
    void ChooseWarehouse(const QString& A_Code);
    // Another goods item in the dialog (a sub-unit, after a conversion): its stock, prices,
    // flags and units read, the line a new one. False (nothing changed) when the goods has
    // no stock row in the warehouse, or the goods shown keeps sub-rows it cannot leave.
    bool ReloadGoods(const QString& K_Code);
    void OpenKardex(); // a double click on the goods name
    // The screen opener the dialog uses (tests give their own); null: the main window's.
    TScreenOpener* Opener = nullptr;
    void TakeDiscountFromEditor(QWidget* editor);
    void ApplyDiscountEditors();
    void UnitPriceEnter();
    void DiscountEnter();

    void reject() override;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
    void mask();
    void loadUnits();
    void loadPriceTiers();
    void loadWarehouses();
    void loadWarehousePart();
    void loadOpenOrders();
    void loadSubUnits();
    bool isSubUnit() const;
    void showStrips();
    void convert(); // the conversion of the sub-unit's master
    void recalc();
    void quantityChanged();
    void dimensionsChanged();
    void fillDiscountEditors();
    QWidget* discountEditor() const;
    QWidget* priceOrQty() const;
    bool refuse(QWidget* box, const QString& text, bool select = false);
    bool pickerMayOpen();
    bool pick(int kind);
    bool nextSubRows(); // the first incomplete kind's picker; false when all make
                        // the line
    bool stockControlled() const;
    void saveListPrices();

    bool models_ = false, batches_ = false, serials_ = false;
    bool fractions_ = false;
    bool filling_ = false;
    Quantity lastQty_;
    Currency lastSum_;
    QString mainUnit_, packUnit_;
    Currency lastDiscount_;
    Quantity lastDiscountQty_;
    QList<Currency> tiers_;
    QWidget* P_Anbar_ = nullptr;
    bool listPrices_ = false;
    Quantity mojodi_;
    Currency lastKharid_, cost_;
};

// Fills the dialog from the opening and shows it modally; the line after OK.
std::optional<TSelectKalaLine> EditInvoiceLine(QWidget* owner, const TSelectKalaOpen& open);
