#pragma once
// The goods kardex TFRepKardexKala (the main window's action Kardex_Kala; the openers of the
// warehouse stock report, the price list and the invoice line dialog): every movement of
// one goods item in one warehouse over a period, in the ledger's order, with the balance
// brought forward ("مانده کالا از قبل"), the period's receipts and dispatches and the
// running balance, read from dbo.Kardex_Kala and dbo.MandehKala (the quantity kardex).
// F3 chooses the warehouse and then the goods item, F2 the goods item of the warehouse
// (both with the goods tree picker),
// F5 computes, Ctrl+P prints "RepKardex_Kala", the print button's menu exports under the
// group's switch, Esc closes; a double click or the keypad's plus opens a row's warehouse
// document (the kardex frame TKardexView). Any change of either date marks the report stale
// (TEST_MOD): a print then computes first, so that grid and paper show one period.

#include "core/UBaseForm.h"
#include "core/UGoodsTreePeer.h"
#include "core/UScreenOpener.h"
#include "reports/inventory/UKardexView.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class SolarDateEdit;
}

class TFRepKardexKala : public TQxForm, public TStepTaker {
    Q_OBJECT
public:
    explicit TFRepKardexKala(QWidget* owner = nullptr) : TFRepKardexKala(owner, false) {}

    bool TEST_MOD = false;          // a criterion changed since the last computation
    QString DefKalaCode, DefKalaName; // the goods item to choose first (the price list's)
    TKardexView* View;              // the grid, the balances and the rows of the last computation
    db::MemTable& Result;           // the view's rows, Mandeh rounded to 3 decimals

    QLabel* L_CODE_ANBAR_K;         // the warehouse's code
    QLabel* L_NAME_ANBAR_K;
    QLabel* L_CODE_KALA_K;          // the goods item's display code
    QLabel* L_NAME_KALA_K;
    QLabel* L_Anbar_Part;           // the goods item's shelf in the warehouse
    ui::SolarDateEdit* AzEdit_K;
    ui::SolarDateEdit* TaEdit_K;
    QPushButton* B_PISH_K;          // "محاسبه  F5"
    QToolButton* B_Print;           // "چاپ گزارش  Ctrl+P" with the exports
    QPushButton* B_Back;            // "بازگشت  Esc"
    grid::GridView* cxGrid1;        // the view's
    QLineEdit* E_MandeAzGhabl_K;    // "مانده کالا از قبل :" (the view's)
    QLineEdit* EdInput;             // "جمع ورودي :"
    QLineEdit* EdOutPut;            // "جمع خروجي :"
    QLineEdit* EdMandeh;            // "مانده :"

    // The goods code behind the shown display code.
    QString K_Code;

    Q_INVOKABLE void Select_Anbar();
    Q_INVOKABLE void Select_Kala();
    // The computation with the shown warehouse, goods item and period.
    Q_INVOKABLE void B_PISH_KClick();
    // Opened from a document line: the period from the inventory default, computed.
    Q_INVOKABLE virtual void InitWhenCalledfromForm();
    void Print();

    void TakeStep(const TScreenStep& step) override;

protected:
    // The valued kardex's window is this one with the rows' values (its own names, table
    // and print group).
    TFRepKardexKala(QWidget* owner, bool valued);
    QString printGroup_ = QStringLiteral("RepKardex_Kala");
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The goods tree picker on that page ("ANBAR" with the default goods item, "KALA_ONLY"
    // with the shown warehouse), its pick taken over.
    void pick(const QString& page);
    void takePick(const SKalaOnlyValue& v);
    bool shown_ = false;
};

// The valued kardex TFRepRialKardexKala ("کاردکس ريالي کالا", the main window's action
// RialKardex_Kala): the goods kardex of one warehouse with each receipt's and dispatch's
// value from dbo.Kardex_Kala (the costing engine's, by the company's method), the retail
// and production numbers and the party. On show it asks for the warehouse at once; a new
// choice keeps a valid from-date and sets the to-date to today; Ctrl+P prints
// "RepKardexRiali_Kala". The grid's columns fit the width while the window is wider than
// 877 pixels; its least size is 800 × 600.
class TFRepRialKardexKala : public TFRepKardexKala {
    Q_OBJECT
public:
    explicit TFRepRialKardexKala(QWidget* owner = nullptr);
    // The from-date the inventory default when it is not a valid date, the to-date today,
    // computed when warehouse and goods item are set.
    Q_INVOKABLE void InitWhenCalledfromForm() override;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void fitColumns();
    bool asked_ = false;
};

void RegisterInventoryReportScreens();

// The shelf name of the goods item in the warehouse (AnbarPart of its Inventory row), empty
// when there is none.
QString KardexShelfName(const QString& aCode, const QString& kCode);
// The kardex a stock list's row opens: one kardex at a time (an open one is freed), the
// row's warehouse, goods item and shelf, the period from three calendar months back to
// today, computed.
TActionDef KardexOfRowOpening(const QString& aCode, const QString& aName, const QString& kCode, const QString& kName,
                              const QString& shelf);
