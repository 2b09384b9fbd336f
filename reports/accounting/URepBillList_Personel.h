#pragma once
// The personnel debtor and creditor list TFRepBillList_Personel ("FRepBillList_Personel",
// "ليست پرسنل بدهکار و بستانکار"): every member of staff, the debtors or the creditors, with
// the year's balance of their accounts (dbo.usp_List_Personell, read from the kept turnover
// as the parties' lists read theirs); the footer (debtors or creditors only) with the sum
// and the selected rows' sum, the nature column for all personnel; print
// "BillList_Personel" (variable Kind), the exports, the layout "cxGrid3". A row opens the
// personnel statement TFRepSoratHesabPersonnel of the payroll screens through the form
// registry, over the whole fiscal year (nothing while that screen is not registered).

#include "core/UBaseForm.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"

class QPushButton;
class QToolButton;
class TScreenOpener;
struct TActionDef;
namespace grid {
class GridView;
}
namespace ui {
class RadioGroup;
}

inline const QString kPersonnelStatementScreen = QStringLiteral("TFRepSoratHesabPersonnel");

class TFRepBillList_Personel : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepBillList_Personel(QWidget* owner = nullptr);

    bool TEST_MOD = true;
    Currency SelectedSum;          // the selected rows' balances (debtors or creditors)
    ui::RadioGroup* Rg_Kind;       // "تمامي پرسنل " 2, "بدهکاران" 0, "بستانکاران" 1
    grid::GridView* cxGrid3;
    db::Query MsReport;            // dbo.usp_List_Personell
    QPushButton* B_Compute;        // "محاسبه مقادیر  F5"
    QToolButton* B_Print;          // "چاپ گزارش  Ctrl+P" with the exports
    QPushButton* B_Back;           // "بازگشت  Esc"
    TScreenOpener* Dispatcher = nullptr;

    // The list's kind as the server takes it: 2 all, 0 debtors, 1 creditors.
    int Kind() const;
    void Compute();
    void PrintReport();
    void DrillDown();
    // The personnel statement's opening for the current row.
    TActionDef StatementOpening() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void kindChanged();
    void selectionChanged();
    QVariant selectedText() const;
    bool shown_ = false;
};

void RegisterBillListPersonelScreen();
