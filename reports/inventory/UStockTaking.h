#pragma once
// The stock-taking window TF_StockTaking (form "F_StockTaking", the main window's action
// StockTaking): a page book with hidden tabs that a task bar switches. The tag list makes
// (F2, through its dialog, reports/inventory/UStockTakingTag) and deletes (F3) tags; its current
// row is the active tag of every page. The count list shows the warehouse's goods to count
// under its filters (movement, stock above zero, group, section, producer, the four goods
// properties), with the variant stock of the current goods item as a tree, prints them (Ctrl+P,
// "Rep_KalasForStockTaking", data set "Kala" = the list's own rows) and exports them. The
// counting page takes counts: in the grid (F4, the header), on the barcode panel (typed
// twice, replace or add; a reader's "barcode#count" at once and silently), or from a
// spreadsheet (worksheet 1 bottom-up: barcode, count); it brings the system stock up to
// date and fills the uncounted listed lines with the system stock or 0. Every write goes
// through the counting core (UStockTakingCore), which the server refuses for a tag that is
// not counting. The closing page (UStockTakingClose.cpp) values the differences (F5), ends
// the counting (F2), issues the shortage document and the surplus purchase invoice
// (Ctrl+S), sends the tag back to counting when an issue fails for stock, and confirms the
// tag as final (F3).

#include "core/UBaseForm.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"
#include "reports/inventory/UStockTakingCore.h"

class TF_StockTaking : public TQxForm {
    Q_OBJECT
public:
    explicit TF_StockTaking(QWidget* owner = nullptr);

    TStockTakingCore Core;
    // The closing page's temporary documents (the closing issue's).
    int TmpHKasri = 0, TmpHEzaf = 0;

    // The task bar.
    QPushButton* Act_SetInventoryNumber;   // "تخصيص شماره به انبار"
    QPushButton* Act_PrintList;            // "چاپ ليست"
    QPushButton* Act_SaveTacking;          // "ثبت شمارش نهايي"
    QPushButton* RzGroup1Items3;           // "ثبت  پايان انبار گرداني"
    QLabel* L_TagNum;                      // "تگ انبارگردانی شماره " …
    QLabel* L_TagDate;                     // "تاریخ شروع " …
    QLabel* L_FinishDate;                  // "تاریخ پایان : " …
    QLabel* L_NuAdd;                       // "شماره رسید اضافه شدن کالا:" …
    QLabel* L_NuMiss;                      // "شماره حواله کسر شدن کالا :" …
    QPushButton* cxButton1;                // "خروج از انبار گرداني  Esc"
    QStackedWidget* Pages;
    QWidget* Tb_SetInventoryNumber;
    QWidget* Tb_PrintList;
    QWidget* Tb_SaveTacking;

    // The tag list.
    db::Query MsTags;
    grid::GridView* G_Tags;
    QLineEdit *E_NuFactorMiss, *E_NuFactorAdd, *E_NuSanad, *E_SumOfMissing, *E_SumOfAdd, *E_WareHouseman1, *E_WareHouseman2;
    QPushButton* dxButton2;                // "ايجاد تگ انبار گرداني  F2"
    QPushButton* dxButton10;               // "حذف تگ انبار گرداتي  F3"

    // The count list.
    QLabel* L_PrintNum;
    QLabel* L_PrintAnbar;
    QCheckBox* Ch_Moving;                  // "کالاهاي گردش دار"
    QCheckBox* Ch_AboveZero;               // "کالاهايي با موجودي بيشتر از صفر"
    ui::LookupBox *P_Group, *P_Part, *P_Maker, *P_Prop1, *P_Prop2, *P_Prop3, *P_Prop4;
    QPushButton* B_PFilter;                // "فيلتر گذاري = F6"
    QPushButton* B_PClear;                 // "حذف فيلتر = Delete"
    db::Query MsGoods;                     // dbo.StockTakingGoods
    grid::GridView* G_Goods;
    // The variant stock of the current goods item as a tree: models with their colours,
    // batches, serials, each branch only where the warehouse has such rows.
    grid::TreeGridView* GoodsLevels;
    db::Query MsLevels;
    QToolButton* dxButton1;                // "چاپ ليست مورد نظر  Ctrl+P"

    // The counting page.
    QLabel* L_SaveHeader;
    QLineEdit* E_Search;                   // "جستجوي کالا:"
    ui::LookupBox *C_Group, *C_Part, *C_Maker;
    QPushButton* B_CFilter;
    QPushButton* B_CClear;
    QCheckBox* Ch_PrintedList;             // "شمارش کالاهاي چاپ شده"
    QPushButton* cxButton2;                // "بروز رساني موجودي کالاها در تگ انبارگرداني"
    QPushButton* cxButton3;                // "جايگزين موجودي سيستم براي اقلام شمارش نشده"
    QPushButton* cxButton4;                // "جايگزين مقدار صفر براي اقلام شمارش نشده"
    QToolButton* cxButton8;                // "فراخواني ليست کالاها از فايل اکسل" with its help item
    QToolButton* B_CExport;                // "استخراج داده ها"
    QPushButton* L_CountHeader;            // "F4 = اصلاح شمارش "
    db::Query MsLines;                     // dbo.StockTakingLines
    grid::GridView* G2;
    // The barcode panel.
    QFrame* PKala;
    QLineEdit* CxBarcode;                  // "بارکد کالا :"
    QLabel *L_KCode, *L_KName, *L_Real;
    ui::CurrencyEdit* CxNum;               // "شمارش :"
    ui::CurrencyEdit* CxRNum;              // "تکرار تعداد شمارش:"
    QRadioButton* R_Replace;               // "جايگزيني مقدار با قبلي"
    QRadioButton* R_Add;                   // "جمع با مقدار قبلي"
    QPushButton* B_Confirm;                // "تائید"
    // The not-found list.
    QFrame* PNotFound;
    db::MemTable MsNotFound;               // Row, K_Code
    grid::GridView* G_NotFound;
    QPushButton* B_NotFoundClear;
    QPushButton* B_NotFoundExport;
    // The spreadsheet's help.
    QFrame* PExcelHelp;
    QPushButton* B_ExcelHelpOk;

    // The closing page.
    QWidget* Tb_Rep;
    QComboBox* Cb_RepKind;                 // all / to be received (E) / to be dispatched (K)
    QComboBox* Cb_RepValue;                // all / without a value
    QLineEdit* E_RepSearch;                // "جستجوي کالا:"
    QToolButton* B_RepExport;              // "استخراج داده ها"
    db::Query MsValues;                    // the tag's lines with their valuation
    grid::GridView* G_Rep;
    QPushButton* btnCalcArzeshKala;        // F5
    QPushButton* btnFixStockTacking;       // F2
    QPushButton* btnSabteResidHavaleh;     // Ctrl+S
    QPushButton* btnSetFinishStockTacking; // F3
    // The lines of a temporary document without quantity or price.
    QFrame* PZeroLines;
    db::MemTable MsZeroLines;              // K_Code, K_Name1, K_Qty1, Price, Sum_Price
    grid::GridView* G_ZeroLines;
    QPushButton* B_ZeroCount;              // "اعلام شمارش صفر "
    QPushButton* B_ZeroBack;               // "بازگشت"

    // The commands.
    void ShowTagList();
    void ShowPrintList();
    void ShowCounting();
    void ReadTags();                       // keeps the current tag
    void NewTag();                         // F2
    void DeleteTag();                      // F3
    void ApplyPrintFilter();               // F6
    void ClearPrintFilter();
    void PrintList();                      // Ctrl+P
    void ApplyCountFilter();
    void ClearCountFilter();
    void EditCount();                      // F4
    void BarcodeEntered();                 // Enter in CxBarcode
    void ConfirmCount();                   // "تائید"
    void RefreshStock();
    void FillWithSystem();
    void FillWithZero();
    void ImportExcel(const QString& path = {});
    void ClearNotFound();
    void ShowClosing();
    void CalcValues();                     // F5
    void EndCounting();                    // F2
    void IssueDocuments();                 // Ctrl+S
    void ConfirmFinal();                   // F3
    void BackToCounting();
    void AcceptZeroLines();                // "اعلام شمارش صفر "
    void CloseZeroLines();                 // "بازگشت"
    // The filters of the counting page as the server takes them.
    TStockTakingFilter CountFilter() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void tagChanged();
    void readGoods();
    void readLines(const QString& atKCode = {});
    void followGoods();
    void setCountingEnabled();
    void setBarcodeMode(bool on);
    void clearPanel();
    void addNotFound(const QString& text);
    void exportGrid(grid::GridView* g, grid::ExportFormat f);
    bool lookUp(const QString& text);       // the panel's goods from a search text
    int countDecimals(bool pointFlag) const { return pointFlag ? 3 : 0; }
    void buildClosingPage();
    void readValues();
    void setClosingButtons();
    bool anyLine(const QString& condition);
    int buildDocument(bool shortage);
    bool zeroLinesPass(int tmpId);
    bool issueDocument(bool shortage, int tmpId);
    void dropTemporary(int tmpId);
    int zeroTmpId_ = 0;
    QString panelKCode_;
    bool panelPoint_ = false;
    db::Query groups_, parts_, makers_, props_[4], cGroups_, cParts_;
};

void RegisterStockTakingScreens();
