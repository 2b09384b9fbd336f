#pragma once
// Sale plans: a set of goods, each with a quantity, sold under the plan from its start date
// on, optionally in a repeating period of days. TFSaleCondition lists the plans with each
// plan's goods (the goods the user sees) and, on its report page, the sales the sale
// stations recorded under the current plan (D_Ravudu_SC). Plans are made and edited in
// TFSaleCondition_NE, which keeps the plan's goods in memory and hands them to
// NewSaleCondition as two arrays; an edit replaces the plan by a new one in the same call.
// A plan with recorded sales is neither edited nor deleted; a plan made inactive stays so.

#include "core/UBaseForm.h"
#include "core/UListForm.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TWorkingList;
namespace grid {
class GridView;
}
namespace ui {
class SolarDateEdit;
}
namespace report {
class Report;
}

class TFSaleCondition : public TListForm {
    Q_OBJECT
public:
    explicit TFSaleCondition(QWidget* parent = nullptr);

    db::Query MsPlans;    // SCH_ID, SCH_Name, AzFDate, SCH_Period, SCh_Active
    db::Query MsGoods;    // the current plan's goods: K_Code, ShownCode, ShownName, Cs_Qty
    db::Query MsReport;   // the current plan's recorded sales
    grid::GridView* G_Goods;
    grid::GridView* G_Report;
    QPushButton* B_Export;        // the plans grid's exports
    QToolButton* B_PrintReport;   // the report's print and exports
    QLabel* L_PlanName;

    // Makes the current plan inactive, after the question (edit right): the button of the
    // plans grid's last column, live on the active plans' rows.
    void DeactivatePlan();
    void RefreshList() override;
    void PrintList() override;
    void ShowDetails() override;
    // Whether the report page is in view.
    bool OnReportPage() const { return OnDetailPage(); }
    static QString ReportTitle() { return QStringLiteral("گزارش طرح فروش"); }
    // The report grid's print: landscape, the title, and in the footer the date and time of
    // printing, the page of pages and the user's name.
    void BuildReportPrint(report::Report& r) const;

private:
    void followPlan();
};

class TFSaleCondition_NE : public TEditDialog {
    Q_OBJECT
public:
    // `plan`: the plan edited, -1 for a new one (its goods excepted from "another active
    // plan").
    explicit TFSaleCondition_NE(QWidget* owner, int plan);

    QLineEdit* E_Name;
    ui::SolarDateEdit* E_AzDate;
    QCheckBox* Ch_Active;
    QCheckBox* Ch_Period;
    QSpinBox* E_Period;
    QLineEdit* E_SearchKala;
    QLineEdit* E_SearchPlan;
    grid::GridView* G_Kala;
    grid::GridView* G_Plan;
    QPushButton* B_AddKala;
    QPushButton* B_RemoveKala;
    QGroupBox* P_Qty;
    QDoubleSpinBox* E_Qty;
    QPushButton* B_QtyOk;
    QPushButton* B_QtyCancel;
    db::Query MsKala;      // K_Code, ShownCode, ShownName, K_PrRe, Point_Flag: the goods that can be added
    db::MemTable MsPlan;   // K_Code, K_UserCode, K_Name, K_Qty: the working list

    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;
    bool Validate() override;

private:
    int plan_;
    TWorkingList* goods_;   // the plan's goods: K_Code, K_UserCode, K_Name, K_Qty
};

void RegisterSaleConditionScreens();
