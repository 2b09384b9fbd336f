#pragma once
// The trading profit and loss TFLap_business ("سود و زيان موسسات بازرگاني"): for a period and
// optionally one goods item, group, section or maker, net sales, the cost of goods sold
// through the opening stock, net purchases and the closing stock, the gross operating
// profit, and, when no group, section or maker narrows it, the income and expense lines of
// the profit and loss layout (lines 6 and 7, dbo.usp_Calc_Rpt_Bill 'S') with the net result.
// The trading figures come from dbo.usp_Calc_Profit in one call; the statement's
// arithmetic is done here in exact currency.
//
// F5 calculates, F2 (or a double click on the goods labels) opens the goods picker panel,
// Ctrl+P prints "RepLap_Business" (calculating first while TEST_MOD is set), Esc closes. A
// double click on an income or expense row opens its ledger by the code's length over this
// window's period (OpenLedger, replace rule, the main set).

#include "core/UBaseForm.h"
#include "platform/db/Currency.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

#include <QMap>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TScreenOpener;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
class SolarDateEdit;
}

// The statement's figures of one calculation.
struct TTradingFigures {
    Currency fo, ersalToBr, bfo, tFo, hFo, returnAzBr, byMojodi, kh, hKh, bkh, tKh, eyMojodi;
    Currency SalesReturns() const { return bfo + tFo + hFo; }
    Currency NetSales() const { return (fo + ersalToBr) - (returnAzBr + SalesReturns()); }
    Currency PurchaseReturns() const { return bkh + tKh; }
    Currency NetPurchases() const { return kh + hKh - PurchaseReturns(); }
    Currency Available() const { return byMojodi + NetPurchases(); }
    Currency CostOfSales() const { return Available() - eyMojodi; }
    Currency Gross() const { return NetSales() - CostOfSales(); }
};

class TFLap_business : public TQxForm {
    Q_OBJECT
public:
    explicit TFLap_business(QWidget* owner = nullptr);

    bool TEST_MOD = false;
    Currency Hazineh_NotAction, Daramad_NotAction, Result;
    TTradingFigures Figures;
    TScreenOpener* Dispatcher = nullptr;   // the drill-downs' opener (the main window's when null)

    ui::SolarDateEdit* AzEdit;
    ui::SolarDateEdit* TaEdit;
    ui::LookupBox* LcGroup;      // goods group
    ui::LookupBox* LcSection;    // goods section of the group
    ui::LookupBox* LcMaker;      // goods maker
    QLabel* LbKCode;             // the chosen goods item (F2)
    QLabel* LbKName;
    db::Query MsGroup, MsSection, MsMaker, MsKala;
    // The statement, by the print variables' names ("Ed_Fo", …).
    QMap<QString, QLabel*> Fields;
    QGroupBox* PIncome;
    QGroupBox* PExpense;
    db::MemTable Income, Expense;
    grid::GridView* GridIncome;
    grid::GridView* GridExpense;
    QLabel* LbSumIncome;
    QLabel* LbSumExpense;
    QLabel* LbResultCaption;
    QLabel* LbResult;
    QPushButton* BtnCalc;    // "محاسبه مقادیر  F5"
    QPushButton* BtnPrint;   // "چاپ گزارش  Ctrl+P"
    QPushButton* BtnExit;    // "بازگشت  Esc"
    // The goods picker.
    QFrame* PPicker;
    QLineEdit* EdSearchName;
    QLineEdit* EdSearchCode;
    grid::GridView* GridKala;
    QPushButton* BtnPick;    // "انتخاب"
    QPushButton* BtnBack;    // "بازگشت"

    void Calculate();
    void Print();
    void OpenPicker();
    void Pick();
    void ClosePicker();
    // The ledger of the current row of the income (6) or expense (7) list.
    void DrillDown(int line);

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void fillLines(bool shown);
    void filterGoods();
    void setField(const char* name, Currency value);
};

void RegisterLapBusinessScreen();

inline const QString kMsgLapBadStart = QStringLiteral("تاريخ شروع را درست وارد کنيد");
inline const QString kMsgLapBadEnd = QStringLiteral("تاريخ نهايي را درست وارد کنيد");
inline const QString kMsgLapOrder = QStringLiteral("تاريخ شروع محاسبه سود و زيان بايد کوچکتر از تاريخ پايان باشد");
inline const QString kMsgLapSameDay = QStringLiteral(
    "کاربر محترم :\nتوجه داشته باشيد که بخاطر يکسان بودن تاريخ شروع و پايان گزارش\nسيستم قادر به پيدا کردن تفاوت بين موجودي "
    "کالا در ابتداي روز\nو پايان روز نمي باشد ");
inline const QString kMsgLapNoGoods =
    QStringLiteral("هيچ کالايي براي انتخاب وجود ندارد \nابتدا بايد کالا هاي خود را تعريف نماييد.");
