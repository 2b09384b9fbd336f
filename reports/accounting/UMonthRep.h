#pragma once
// TFMonthRep ("FMonthRep", "مقايسه ماهيانه حسابها"): every account of one level of the chart
// (general, subsidiary or detail), or one account, with its debit and credit in each month
// of the fiscal year side by side, a pair of columns for each month ticked. The figures are
// dbo.Acc_RepOfLevel's (one row per account of the level, its twelve months; dbo.Acc_Rep's
// rows of that level); the window selects, filters and
// shows them in a banded grid ("مشخصات حساب" over the code and name, "مقايسه ماهيانه" over
// the 24 month columns). No print; the exports under "استخراج داده ها"; the saved layout;
// F5 computes, Esc closes. Opening the level list empties the grid, closing it computes.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
namespace grid {
class GridView;
}

class TFMonthRep : public TQxForm {
    Q_OBJECT
public:
    explicit TFMonthRep(QWidget* owner = nullptr);

    QComboBox* CbLevel;             // "سطح حساب": "کل" (2), "معين" (3), "تفضيل" (4)
    QRadioButton* RbAll;            // "همه حسابها"
    QRadioButton* RbOne;            // "يک حساب خاص"
    QLineEdit* EdCode;              // "شماره حساب :"
    QList<QCheckBox*> CbMonths;     // "فروردين" … "اسفند", months 1 to 12
    QCheckBox* CbName;              // "نــــــام حساب"
    grid::GridView* Grid;
    db::Query MsRep;
    QPushButton* B_Compute;         // "محاسبه مقادیر  F5"
    QToolButton* B_Export;          // "استخراج داده ها"
    QPushButton* B_Back;            // "بازگشت  Esc"

    // The level the list stands on (2, 3 or 4).
    int Level() const;
    void Compute();

protected:
    void FormShow() override;
};

void RegisterMonthRepScreen();
