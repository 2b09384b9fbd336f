#pragma once
// The three work reports of the issued retail invoices, one window over a row of what each
// differs in:
//   TF_RepCashierWork "گزارش عملكرد هر صندوقدار": one cashier on one day, with the returns
//     the cashier paid out on a second page;
//   TF_RepCashWork "گزارش عملكرد هر صندوق": one station on one day;
//   TFRep_FWork "گزارش كاركرد در محدوده تاريخي ": one cashier at one station from the first
//     to the last day, both included.
// F5 (or Enter in the last date, or choosing a cashier while the date is set) checks the
// filters and reads the list and its totals with the settlement condition of the three radio
// buttons (all, settled with the cashier, not settled); a radio button reads the last
// computation again under its condition. The list joins the buyer's account outer, so an
// invoice whose account is gone is listed (with its account code) and counted once, as the
// totals count it. A double click opens the row's invoice in the retail invoice viewer
// (TRetailInvoiceView); Ctrl+P prints on the window's template with the datasets
// `DailyWork` and `DailySum` given the same statements; the print button's drop-down
// exports the sales grid under the group's switch.
//
//   auto* f = new TFRepWork(owner, TWorkReport::Cashier);

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class LookupBox;
class RadioGroup;
class SolarDateEdit;
}

enum class TWorkReport { Cashier, Station, Range };

class TFRepWork : public TQxForm {
    Q_OBJECT
public:
    // The settlement condition of the radio buttons.
    enum Settlement { All, Settled, Unsettled };

    TFRepWork(QWidget* owner, TWorkReport kind);

    TWorkReport Kind() const { return kind_; }

    // The filters: the cashier report has L_Cashier and E_date, the station report L_Cash
    // and E_date, the range report both lists and E_Azdate, E_TaDate; the others are null.
    ui::LookupBox* L_Cashier = nullptr;
    ui::LookupBox* L_Cash = nullptr;
    ui::SolarDateEdit* E_date = nullptr;
    ui::SolarDateEdit* E_Azdate = nullptr;
    ui::SolarDateEdit* E_TaDate = nullptr;
    ui::RadioGroup* Rg_Settlement = nullptr;   // "تمام فاکتورها", settled, not settled
    QWidget* RzPanel1 = nullptr;               // the caption strip over the filters
    QPushButton* B_Compute = nullptr;
    QPushButton* B_Back = nullptr;
    QToolButton* B_Print = nullptr;
    QTabWidget* Pages = nullptr;               // "فروش", and "برگشت از فروش" in the cashier report
    grid::GridView* cxGrid1 = nullptr;         // the sales
    grid::GridView* cxGrid2 = nullptr;         // the returns (cashier report only)

    db::Query MsCashier, MsCash;               // the two lists
    db::Query MsList, MsSum;                   // the invoices and their totals
    db::Query MsBList, MsBSum;                 // the returns and their totals

    // The sales footer: count, discount, tax, deductions, additions, goods, total.
    QLabel *L_Count, *L_Takhfif, *L_Tax, *L_Ka, *L_Af, *L_SumPrice, *L_Total;
    // The returns footer: count, tax, goods, total (cashier report only).
    QLabel *L_BCount = nullptr, *L_BTax = nullptr, *L_BSumPrice = nullptr, *L_BTotal = nullptr;

    // The checks, then the lists and totals read for the filters; false when a check
    // refused (its message shown and its box focused) or the database failed.
    bool Compute();
    // A radio button: the checks, then the last computation read again under the condition.
    void SetSettlement(int which);
    Settlement CurrentSettlement() const { return settlement_; }
    // The invoice of the current sales row opened in the retail invoice viewer.
    void OpenInvoice();
    // The print on a template of the report folder (Ctrl+P and the button: the window's
    // first template).
    bool Print(const QString& templateFile = {});
    void Export(grid::ExportFormat format);
    QString ExportName() const;
    // The condition the settlement adds to the list and totals statements (program text).
    QString SettlementCondition() const;
    // The statements of the list and totals as the print gives them to the templates, with
    // the settlement condition (named parameters Cash, Cashier, Date or AzDate, TaDate).
    QString ListStatement() const;
    QString SumStatement() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool check();
    bool run();
    void bind(db::Query& q) const;
    void showTotals();
    void pageShown(int index);
    TWorkReport kind_;
    Settlement settlement_ = All;
    // The filters of the last computation: station, cashier, the first and last day.
    bool computed_ = false;
    QString cash_, cashier_;
    QDate az_, ta_;
    bool shown_ = false;
};

void RegisterWorkReportScreens();
