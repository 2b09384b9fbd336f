#pragma once
// The retail invoice picker ("انتخاب فاکتور"): a number typed into Edit1, or, with the search
// ticked (cxCheckBox1), the retail invoices of a date range and a party listed from
// dbo.usp_RepFactor (kind 1, its "ف.خرده" rows) with their sums and Mande (tax + additions
// + sales - deductions - discounts), the last row current; F5 or "محاسبه مقادیر" lists, F6
// or the filter button clears the dates and the party and lists every one, "+" picks the
// party (a debtor's account). Ctrl+S, Enter in the grid or in Edit1, or a double click
// confirms: with the search ticked the current row's number goes into Edit1 (an empty list
// leaves it empty). The invoices folder has a picker of its own name for the wholesale
// invoices; this one lives in the namespace ravudu.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

#include <QString>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace grid {
class GridView;
}
namespace ui {
class LatinEdit;
class SolarDateEdit;
}

namespace ravudu {

class TFSearchFactor : public TEditDialog {
    Q_OBJECT
public:
    explicit TFSearchFactor(QWidget* owner = nullptr);

    QCheckBox* cxCheckBox1;
    ui::LatinEdit* Edit1;
    QWidget* PSearch;
    ui::SolarDateEdit *Az_date, *Ta_Date;
    QLineEdit *BE_GCode, *Cx_GName;
    QPushButton* B_GCodePlus;
    QToolButton* SB_Filter;
    QPushButton* dxButton1;
    grid::GridView* View1;
    db::Query MSRep;

    void cxCheckBox1Change();
    void Compute();
    void SB_FilterClick();
    void B_GCodePlusClick();
    bool Validate() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// The picker, modal; the number in Edit1 after OK (empty when the list had none), nothing
// after Cancel.
std::optional<QString> ChooseRetailInvoice(QWidget* owner);

}  // namespace ravudu
