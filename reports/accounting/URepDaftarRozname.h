#pragma once
// The comprehensive journal TFRepDaftarRozname ("گزارش جامع دفتر روزنامه"): the debit and
// credit totals of the accounts of one level (general, subsidiary, detail) per day, week
// or Solar month of a period, of every voucher, the opening voucher only, the closing ones
// only or all but those, under the report mode (dbo.usp_RepRozname by period, straight
// into the grid). The month column shows a monthly row's month (characters 6-7 of its
// period key). Its saved layout follows the kind of the journal made last
// (LastJournalKind, TFRepRozname::LayoutGrid); it has no drill-down. The print template's own
// query computes the printed rows.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QCheckBox;
class QPushButton;
class QToolButton;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class RadioGroup;
class SolarDateEdit;
}

class TFRepDaftarRozname : public TQxForm {
    Q_OBJECT
    Q_PROPERTY(int Sanad_Kind MEMBER Sanad_Kind)
public:
    explicit TFRepDaftarRozname(QWidget* owner = nullptr);

    int Sanad_Kind = 0;          // nothing sets it: 0 reads the first voucher set

    ui::SolarDateEdit* AzEdit;
    ui::SolarDateEdit* TaEdit;
    ui::RadioGroup* RgFilter;    // " طريقه نمايش ": ALL, EFT, EKH, AML
    ui::RadioGroup* RgGroupBy;   // "نمایش مانده  حساب ها بصورت ": D, W, M
    ui::RadioGroup* RadioGroup1; // "  نحوه گزارش گيري  ": 0, 1, 2
    ui::RadioGroup* RgLevel;     // "سطح حساب :": k, m, t
    QCheckBox* CheckBox2;        // "نمایش نام حساب"
    QPushButton* BitBtn3;        // compute
    QToolButton* BitBtn2;        // print, the exports below
    QPushButton* BitBtn1;        // close
    grid::GridView* Grid1;
    db::Query MSQuery1;

    QString Filter() const;
    QString GroupBy() const;
    QString Level() const;
    // A date box as the server takes it: "yyyy/MM/dd", or the open bound when it holds no date.
    static QString ServerDate(const QString& solar, bool start);

    void Compute();
    void Print();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void groupingChosen();
    void exportTo(grid::ExportFormat f);
    bool shown_ = false;
};

void RegisterComprehensiveJournalScreen();
