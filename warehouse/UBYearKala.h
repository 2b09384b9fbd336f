#pragma once
// The opening stock of one goods item: the list TFBYearKala (its opening stock in every
// warehouse, with the totals over its stock rows) and the entry dialog TFBYearKala_NE (one
// warehouse's opening quantity and unit value, with the item's models and colours, expiry
// batches and serials), which issues it through Sodore_BY_Mojodi;1. The list deletes one
// warehouse's opening stock with Del_BY_M;1. Both are opened by the goods screen, through
// the screen registry with the goods item (TGoodsItemOpen, goods/UGoodsItemOpen.h); the
// entry dialog alone is its direct entry.
//
//   TFBYearKala_NE d(this);
//   if (d.Prepare(kCode))          // the goods item's flags, units and purchase price
//       ui::ExecModal(d);          // Accepted: issued
//
// A save is one unit of work: the line written into the temporary document with its
// sub-rows attached, the document dated the year's first day, and the issue; whatever the
// server refuses rolls all of it back, so that a repeated save writes the line once.

#include "core/GeneralUnit.h"
#include "core/UBaseForm.h"
#include "goods/UGoodsItemOpen.h"
#include "platform/db/Currency.h"
#include "platform/db/Quantity.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

class TFBYearKala_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFBYearKala_NE(QWidget* owner = nullptr);
    ~TFBYearKala_NE() override;

    // Reads the goods item and makes the dialog ready for it; false (after a message or a
    // logged error) when there is nothing to enter.
    bool Prepare(const QString& kCode);

    QString K_Code, K_Name;
    TGoodsItemOpen Open;         // the goods item it was opened on: prepared when first shown
    Quantity K_NuInBox;
    bool HasModel = false, HasExp = false, HasSerial = false;
    int TmpBYearID = 0;
    bool Correct_Selected_Model = true, Correct_Selected_Exp = true, Correct_Selected_Serial = true;

    QLabel* LKCode;              // "کد کالا :"
    QLabel* LKName;              // "نام کالا :"
    ui::LookupBox* LAnbar;       // the warehouses that have no opening value yet
    QLabel* LACode;              // "کد انبار انتخاي شده :"
    ui::CurrencyEdit* CxQty;     // "موجودي کالا در ابتداي دوره :"
    ui::CurrencyEdit* CxArzesh;  // "ارزش ريالي واحد کالا :"
    ui::CurrencyEdit* CxTotal;   // "کل ارزش ريالي ابتداي دوره :"
    QPushButton* BtnModel;       // "F10=ورود طــــرح کالا "
    QPushButton* BtnExp;         // "F11=ورود سري ساخت"
    QPushButton* BtnSerial;      // "F12=ورود شماره سريال "
    db::Query MsAnbar;           // A_Code, A_Name

    // The sub-selections (the header buttons, and the entry check's failures).
    void ModelClick();
    void ExpClick();
    void SerialClick();
    // The entry check, the question and the save.
    bool Validate() override;
    // The line of a save (N_TmpBill_Record;1 and the sub-rows attached); false when it was
    // not written. Inside the save's unit of work.
    bool WriteOpeningLine();
    Quantity Qty() const;
    Currency Arzesh() const;

protected:
    // Every showing until a goods item is prepared: the opener's item prepared.
    void showEvent(QShowEvent* e) override;
    // The first showing: the one warehouse chosen, or the warehouses' list dropped down.
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;

private:
    void resetFlags();
    void recompute();
    bool askQuantityFirst();
    bool prepared_ = false;
    bool issued_ = false;
};

class TFBYearKala : public TQxForm {
    Q_OBJECT
public:
    explicit TFBYearKala(QWidget* owner = nullptr);

    QString K_Code, K_Name;
    TGoodsItemOpen Open;         // the goods item it was opened on: shown when first shown
    QLabel* LKCode;
    QLabel* LKName;
    grid::GridView* Grid;
    db::Query MsBYM;             // RowID, A_Code, A_Name, BYearMojodi, BYearArzesh, Total, K_Qty1
    QLabel* LSumQty;             // "جمع تعداد موجودي کالا در ابتداي دوره :"
    QLabel* LSumValue;           // "جمع ارزش کالا :"
    QWidget* KeyBar;
    QPushButton* BtnModel;       // "طرح"
    QPushButton* BtnExp;         // "انقضا"
    QPushButton* BtnSerial;      // "سريال"
    QPushButton* BtnPrint;       // "چاپ    Ctrl+P", disabled
    QPushButton* BtnBack;        // "بازگشت    Esc"

    // The goods item shown (code, name) and its rows read.
    void SetGoods(const QString& kCode, const QString& kName);
    void RefreshList();
    void NewClick();
    void DeleteClick();
    // The line detail viewer on the current row's models, batches or serials.
    void DetailClick(int kind);

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool keysOn() const;
};

// The list and the entry dialog under their class names.
void RegisterOpeningStockScreens();

inline const QString kMsgBymVoucherFixed = QStringLiteral(
    "سند افتتاحيه شما صادر شده است . \r\nبراي ثبت سند موجودي افتتاحيه بايد سند افتتاحيه به حالت غير قطعي قرار گيرد");
inline const QString kMsgBymAskSave = QStringLiteral(
    "آيا از اينکه براي کالاي مورد نظر شما موجودي افتتاحيه ايجاد شود اطمينان داريد\r"
    "موجودي افتتاحيه در سند افتتاحيه ثبت شده و قابل اصلاح نمي باشد");
inline const QString kMsgBymSaved = QStringLiteral("موجودي ابتداي دوره کالاي مورد نظر به درستي ثبت شد");
inline const QString kMsgBymSavedSeveral = QStringLiteral(
    "موجودي ابتداي دوره کالاي مورد نظر به درستي ثبت شد\rاما به دليل وجود بيش از يک نفر به عنوان سرمايه گذار شرکت طرف "
    "بستانکار سرمايه \rدر سند افتتاحيه ثبت نگرديده و سند افتتاحيه تراز نميباشد. لطفا طرف بستانکار سرمايه\rرا خودتان در سند "
    "افتتاحيه درج نماييد");
inline const QString kMsgBymProcessFailed = QStringLiteral("خطا در انجام پروسه ثبت موجودي ابتداي دوره");
inline const QString kMsgBymTwice = QStringLiteral(
    "براي کالاي مورد نظر شما از قبل موجودي افتتاحيه ثبت شده است\rبراي هر کالا در هر انبار ، تنها يکبار ميتوان موجودي "
    "افتتاحيه ثبت نمود");
inline const QString kMsgBymFixed = QStringLiteral("سند افتتاحيه قطعي شده است و نمي توان اطلاعاتي درون آن ذخيره کرد");
inline const QString kMsgBymNothing = QStringLiteral(
    "هيچ موردي براي صدور وجود ندارد يعني اطلاحات اين کالا به درستي درون تمپ ذخيره نشده است");
inline const QString kMsgBymBadTemp = QStringLiteral("شماره تمپ صحيح نيست");
inline const QString kMsgBymNoStockAcc = QStringLiteral("کد حساب موجودي ابتداي  دوه به سيستم معرفي نشده است");
inline const QString kMsgBymNoBalanceAcc = QStringLiteral("کد حساب تراز افتتاحيه به سيستم معرفي نشده است");
inline const QString kMsgBymNoCapitalAcc = QStringLiteral("حساب سرمايه افتتاحيه به سيستم معرفي نشده است");
inline const QString kMsgBymChooseAnbar = QStringLiteral("انبار مورد نظر را انتخاب نماييد");
inline const QString kMsgBymQtyZero = QStringLiteral("لطفا\" تعداد يا مقدار کالا در ابتداي دوره را وارد نماييد");
inline const QString kMsgBymQtyNegative = QStringLiteral("مقدار موجودي ابتداي دوره نمي توان کوچکتر از صفر باشد");
inline const QString kMsgBymBadValue = QStringLiteral("ميانگين ارزش کالا در ابتداي دوره را بطور صحيح وارد نماييد");
inline const QString kMsgBymBadModels = QStringLiteral("طرح هاي انتخاب شده صحيح نيست");
inline const QString kMsgBymBadExp = QStringLiteral("تاريخ انقضاهاي انتخاب شده صحيح نيست");
inline const QString kMsgBymBadSerials = QStringLiteral("سريال هاي انتخاب شده صحيح نيست");
inline const QString kMsgBymQtyFirst = QStringLiteral("لطفا\" ابتدا تعداد موجودي ابتداي دوره را تعيين نماييد");
inline const QString kMsgBymAskDelete = QStringLiteral("آيا مطمئن به حذف موجود  افتتاحيه کالاي مورد نظر هستيد؟");
inline const QString kMsgBymDeleted = QStringLiteral("موجودي ابتداي دوره کالاي مورد نظر به درستي حذف شد");
inline const QString& kMsgBymDbError = kMsgDbError;
