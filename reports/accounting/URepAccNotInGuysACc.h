#pragma once
// TFRepAccNotInGuysACc ("FRepAccNotInGuysACc", "ليست کدهاي حسابداري بدهکار و بستانکار منتسب
// نشده به اشخاص "): the accountant's check list of the detail accounts under the debtors'
// and creditors' headings that no party holds, with their turnover
// (dbo.AccBedBesNotInGuysACc); three boxes leave out also those a member of staff, a
// shareholder or a marketer holds. Run at show and on F5 (a tick alone runs nothing); print
// "Rep_AccNotInGuyList" with the boxes as they are now; the exports; the layout "cxGrid3".

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QCheckBox;
class QPushButton;
class QToolButton;
namespace grid {
class GridView;
}

class TFRepAccNotInGuysACc : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepAccNotInGuysACc(QWidget* owner = nullptr);

    bool TEST_MOD = true;          // to run again before a print
    QCheckBox* Cx_Visitor;         // "نمايش کدهاي حسابداري منتسب نشده به بازاريابان"
    QCheckBox* Cx_Per;             // "نمايش کدهاي حسابداري منتسب نشده به پرسنل"
    QCheckBox* Cx_saham;           // "نمايش کدهاي حسابداري منتسب نشده به سهامداران"
    grid::GridView* cxGrid3;
    db::Query MsReport;
    QPushButton* B_Compute;        // "محاسبه مقادیر  F5"
    QToolButton* B_Print;          // "چاپ گزارش  Ctrl+P" with the exports
    QPushButton* B_Back;           // "بازگشت  Esc"

    void Compute();
    void PrintReport();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool shown_ = false;
};

void RegisterAccNotInGuysScreen();
