#pragma once
// The conversion of a goods item into its components (caption "تبديل کالا"): a quantity of a
// master goods item, or of one of its coarser components, leaves a warehouse and the same
// quantity in finer components comes into one or more warehouses. TFConverOption takes one
// component's destination, quantity and unit value. The chosen components are the screen's
// work table TmpDetailKala (a table of the screen rather than a temporary table of the
// connection, which a user's login may not make); converting writes the issue and the
// receipt as two temporary documents and records them with Sabte_TabdilKala;1 (kind "Tb"),
// which issues the dispatch note and the receipt and posts the voucher, the whole in one
// unit of work: a refusal keeps nothing and the components stay for another attempt.
//
// Opened by the main window's action ConvertUnit empty, and by the invoice line dialog with
// the master goods item chosen (the property or field MasterCode, read when it shows).

#include "core/UBaseForm.h"
#include "core/UMessages.h"
#include "platform/db/Currency.h"
#include "platform/db/MemTable.h"
#include "platform/db/Quantity.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Forward.h"

class TFConverOption : public TEditDialog {
    Q_OBJECT
public:
    explicit TFConverOption(QWidget* owner = nullptr);

    // Set by the screen.
    QString SectorCode;
    Quantity SelectedSectorQtyRate;
    // Already chosen destinations of this component, left out of the list.
    QStringList ChosenWarehouses;
    // Set by the dialog on OK.
    bool IsExistsSectorInAnbar = false;

    QLabel* LName;               // "نام کالا :"
    QLabel* LRate;               // "نرخ تبديل :"
    ui::LookupBox* LAnbar;       // "انبـــــار مقصـــد :"
    ui::CurrencyEdit* CxQty;     // "تعداد کالاي جزء :"
    ui::CurrencyEdit* CxPrice;   // "قيمت کالاي جز :"
    db::StoredProc MsAnbar;

    // The component's name, rate and purchase price, and the destinations offered.
    void Prepare(const QString& name, const QString& rate, Currency price);
    bool Validate() override;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class TFConvertUnit : public TQxForm {
    Q_OBJECT
    Q_PROPERTY(QString MasterCode MEMBER MasterCode)
public:
    explicit TFConvertUnit(QWidget* owner = nullptr);

    QString MasterCode;

    ui::SolarDateEdit* EdDate;       // "تاريخ تبديل :"
    QLineEdit* EdNumber;             // "شماره تبديل :"
    QLineEdit* EdNote;               // "شــــــرح :"
    QLineEdit* EdDesc;               // "توضيح :"
    QLineEdit* EdMaster;             // "کالاي عمـــــده :"
    QPushButton* BtnPicker;          // "+"
    ui::LookupBox* LUnit;            // "انتخاب واحدي كه بايد تبديل شود"
    ui::LookupBox* LSource;          // "برداشت از انبار :"
    ui::CurrencyEdit* CxQty;         // "تعداد کالاي عمده :"
    QLineEdit* EdFinest;             // "تعداد كالاي اصلي :"
    grid::GridView* GSectors;        // "ليست کالاها"
    grid::GridView* GChosen;         // the chosen components
    QPushButton* BtnAdd;             // "<"
    QPushButton* BtnRemove;          // ">"
    QLabel* LSumQty;                 // "جمع تعداد :"
    QLabel* LSumValue;               // "ارزش كالاي بدست آمده :"
    QPushButton* BtnConvert;         // "تبديل     Ctrl+S"
    QPushButton* BtnBack;            // "بازگشت     Esc"
    // The master picker.
    QWidget* PnlPicker;
    QLineEdit* EdPickName;
    grid::GridView* GPicker;
    QPushButton* BtnPick;            // "انتخاب"
    QPushButton* BtnPickBack;        // "بازگشت"

    db::StoredProc MsMasters;             // MasterCode, K_Name1
    db::StoredProc MsUnits;               // K_Code, U_Name, Rate
    db::StoredProc MsSource;              // A_Code, A_Name, Mojodi
    db::StoredProc MsSectors;             // SectorCode, K_Name1, SectorRate, K_PrKH
    // Sector_KCode, K_Name1, Sector_ACode, A_Name, Sector_Price, Sector_Qty, Qty_InRecord,
    // IsKalaInAnbar, RowId
    db::MemTable TmpDetailKala;

    QString MasterName;
    Quantity NumOfSector;

    void ShowPicker();
    void ChooseMaster(const QString& code);
    void UnitChosen();
    void QtyLeft();
    void AddSector();
    void RemoveSector();
    void Convert();
    void Clear_Form();
    // The unit chosen: its goods item and rate (1 for the master).
    QString UnitCode() const;
    Quantity UnitRate() const;
    // The issued quantity in finest units: NumOfSector ÷ rate × quantity, 4 decimals.
    Quantity FinestQty() const;
    Quantity SourceStock() const;

protected:
    void FormShow() override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void sums(Quantity& qty, Currency& value) const;
    void showSums();
    Currency postedValue() const;
    int nextRowId_ = 1;
};

// Whether the components' total value is a whole multiple of the issued quantity, both
// rounded to whole numbers, halves to even; a quantity that rounds to 0 is refused too.
bool ConversionValueMatches(Currency total, Quantity qty);

// The screens under their class names and the action ConvertUnit.
void RegisterConversionScreens();

inline const QString& kMsgConvNoMaster = kMsgNoGoodsYet;
inline const QString kMsgConvOverStock = QStringLiteral("تعداد وارد شده از موجودي کالا در انبار انتخاب شده بيشتر مي باشد");
inline const QString kMsgConvNoSource = QStringLiteral("انباري را كه مي خواهيد كالاي اصلي از آن خارج شود انتخاب نماييد");
inline const QString kMsgConvNoQty = QStringLiteral("در ابتدا تعداد كالاي اصلي خود را انتخاب نماييد");
inline const QString kMsgConvNoDest = QStringLiteral("انبار مقصد را مشخص کنيد");
inline const QString kMsgConvNoSectorQty = QStringLiteral("تعداد کالاي جزء را وارد کنيد");
inline const QString kMsgConvNoSectorPrice = QStringLiteral("في قيمت جزء زا وازد کنيد");
inline const QString kMsgConvNoSector = QStringLiteral("هيچ کالاي جزئي براي تبديل انتخاب نشده است");
inline const QString kMsgConvNoNumber = QStringLiteral("شماره تبديل را وارد نمائيد ");
inline const QString kMsgConvNoNote = QStringLiteral("شرح مربوط به تبديل مورد نظر را وارد نماييد ");
inline const QString kMsgConvCountMismatch = QStringLiteral("تعداد کالاهاي جزء انتخاب شده با تعداد دکالاي اصلي تطابق ندارد");
inline const QString kMsgConvValueMismatch = QStringLiteral(
    "ارزش ريالي كالاي خارج شده با ارزش ريالي كالاي وارد شده برابري ندارد\r\nشما بايد مبلغ كالاهاي وارد شده را به مقداري "
    "وارد نماييد كه با ارزش كالاي خارج شده برابري داشته باشد");
inline const QString kMsgConvDone = QStringLiteral("عمل تبديل با موفقيت انجام شد\r\nشماره تبديل كالا : ");
inline const QString kMsgConvFailed = QStringLiteral("عمل تبديل با بروز خطا مواجه شد");
