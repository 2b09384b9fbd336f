#pragma once
// TFRepAnalyzePCheqe ("آنالیز اسناد پرداختی"): the company's paid cheques not yet cleared
// day by day over a period (one Solar month of the current Solar year by default): per day
// or per day and bank, every calendar day or only the days with cheques
// (dbo.usp_PCheqeAnalyze); days with cheques highlighted, Fridays in the holiday style; the
// current day's cheques of every bank below (dbo.Rep_PCHeqe); the print of group
// "RepAnalizPardakhti" and the saved layouts of both grids.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

#include <QColor>

class QComboBox;
class QPushButton;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class RadioGroup;
class SolarDateEdit;
}

inline const QColor kAnalyzeHighlight(255, 250, 205);   // a day with cheques
inline const QColor kAnalyzeHoliday(255, 205, 205);     // Friday

// The period of Solar month `month` (0 to 11) of Solar year `year`: its first and last day.
QPair<QString, QString> SolarMonthPeriod(int year, int month);
// The Persian name of an English weekday name ("Friday" → "جمعه"); other texts as they are.
QString PersianDayName(const QString& english);

class TFRepAnalyzePCheqe : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepAnalyzePCheqe(QWidget* owner = nullptr);

    QComboBox* CbMonth;   // "انتخاب ماه مورد نظر :"
    ui::SolarDateEdit *EdFrom, *EdTo;
    ui::RadioGroup *RgBank, *RgDays;
    QPushButton *BCompute, *BPrint, *BBack;
    grid::GridView *GridDays, *GridCheqe;
    db::Query MsDays, MsCheqe;

    // The period of the chosen month of the current Solar year.
    void ChooseMonth(int month);
    // "محاسبه مقادیر   F5".
    void Compute();
    void Print();
    QString BankKind() const;
    QString DayKind() const;

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void showDay();
    bool shown_ = false;
};

void RegisterRepAnalyzePCheqeScreen();
