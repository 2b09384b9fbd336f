#pragma once
// The two list reports over the parties, child windows of the main window:
//   TFRepLastBillGuy  "نمايش آخرين گردش مشتريان": each party's balance with its mark and
//                     the day of its last activity (dbo.usp_List_Guys), by balance kind,
//                     a comparison with an amount, price group and region;
//   TFRepGuyCredit    "گزارش مقايسه اعتبار اشخاص": each party's balance beside its credit
//                     limit (dbo.usp_RepGuysCredit), optionally only above or below it.
// Both print through a chosen template (groups "RepLastBill" and "RepGuyCredit"), export
// the grid through the grid layer and save its layout under the window's name. A double
// click (or numpad +) on a row shows the party's note in a balloon when the note column
// is focused and the party has one; otherwise it opens the party statement
// TFRepSoratHesabGugs through the form registry (nothing while it is not registered).
// db/company/layer/045_parties_reports.sql holds the two procedures.

#include "core/UBaseForm.h"
#include "core/URecord.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Forward.h"

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

class TScreenOpener;
struct TActionDef;
namespace report {
class Report;
}

// A right-to-left balloon with a title and a text, anchored under a point of a widget;
// it closes at the next click or key.
class TNoteBalloon : public QWidget {
    Q_OBJECT
public:
    explicit TNoteBalloon(QWidget* owner);
    void ShowBalloon(const QString& title, const QString& text, QWidget* anchor, const QPoint& at);
    QString Title() const;
    QString Text() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QPainterPath shape() const;
    QLabel* title_;
    QLabel* text_;
};

// The party statement window of the accounting reports and how the reports open it.
inline const QString kPartyStatementScreen = QStringLiteral("TFRepSoratHesabGugs");

// What the two reports share: the query and its grid, the party search, the print button
// with its exports, the drill-down and the note balloon.
class TPartyReportForm : public TQxForm {
    Q_OBJECT
public:
    db::StoredProc MsReport;  // the report's server function, named by each report
    grid::GridView* cxGrid1;
    QLineEdit* E_Search;          // " جستجوي شخص خاص "
    QPushButton* B_Compute;       // "محاسبه مقادیر  F5"
    QToolButton* B_Print;         // with the export menu
    QPushButton* B_Back;          // "بازگشت  Esc"
    // The balloon that shows a party's note, made on first use.
    QPointer<TNoteBalloon> FactorAssist;
    // The screens' opener; by default the main window's.
    TScreenOpener* Dispatcher = nullptr;

    // F5: the query read again with the window's parameters.
    void Calculate();
    // Ctrl+P: the chosen template of the window's group, made ready by SetUpReport.
    void PrintReport();
    virtual void SetUpReport(report::Report& r) const = 0;
    void ExportClick(grid::ExportFormat format);
    void SaveGridLayout();
    // The double click: the note balloon, or the party statement.
    void DrillDown();
    // The statement's opening for the current row (its labels, then its routines).
    TActionDef StatementOpening() const;

protected:
    TPartyReportForm(QWidget* owner, const char* name, const QString& title, const QString& printCaption,
                     const QString& noteField, const QString& reportGroup);
    // The report's parameters but the party visibility, by name.
    virtual TRecord ReportValues() = 0;
    // Lays out the grid and the bottom buttons under the window's own boxes.
    void FinishLayout(QLayout* boxes);
    bool eventFilter(QObject* o, QEvent* e) override;
    QString noteField_, reportGroup_;
};

class TFRepLastBillGuy : public TPartyReportForm {
    Q_OBJECT
public:
    explicit TFRepLastBillGuy(QWidget* owner = nullptr);

    ui::RadioGroup* Rg_ListKind;     // "انتخاب نوع مانده"
    ui::RadioGroup* Rg_Compare;      // "مبلغ مانده"
    ui::CurrencyEdit* E_Amount;      // "مبلغ :"
    ui::LookupBox* L_Group;          // "گروه مشتري :"
    QLineEdit* E_Region;             // "انتخاب ناحیه :"
    QLineEdit* E_RegionId;           // hidden
    QPushButton* B_Region;           // "+"
    QPushButton* B_ClearFilter;
    ui::RadioGroup* Rg_AccKind;      // "انتخاب کد حساب "
    db::StoredProc MsGroups;              // the price groups

    // The parameters as the calculation sets them.
    int ListKind() const;
    QString CompareKind() const;
    Currency CompareBy() const;
    int GroupId() const;
    int RegionId() const;
    QString RepKind() const;

    void ChooseRegion();
    void ClearFilter();
    // The chosen template's variable "Kind" and the parameters of its data set "MS_ListKind".
    void SetUpReport(report::Report& r) const override;

protected:
    TRecord ReportValues() override;
    void FormShow() override;
};

class TFRepGuyCredit : public TPartyReportForm {
    Q_OBJECT
public:
    explicit TFRepGuyCredit(QWidget* owner = nullptr);

    QCheckBox* Cb_Credit;            // "اعتبار اشخاص در گزارش در نظر گرفته شود"
    ui::RadioGroup* Rg_Credit;       // above or below the credit limit
    QCheckBox* Cb_Aghsat;            // "اعمال اقساط در صورتحساب"
    ui::RadioGroup* Rg_AccKind;      // "انتخاب کد حساب "

    QString ListKind() const;
    QString RepKind() const;
    int BillWithAghsat() const;

    // The variable "ListKind" ("L", "S" or empty) and the parameters of "MS_GuyCredit".
    void SetUpReport(report::Report& r) const override;

protected:
    TRecord ReportValues() override;
    void FormShow() override;
};

void RegisterPartyReportScreens();
