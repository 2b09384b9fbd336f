#pragma once
// The service firm's profit and loss TFlap ("محاسبه سود و زيان در شرکتهاي خدماتي"): for a
// period, the income accounts and the expense accounts with their turnover in the standard
// voucher's columns at a chosen level ("کل", "معين", "تفضيل"; dbo.usp_Lap_Services over
// the month totals), the two totals over every level and the net result, comparing the
// signed totals (income above expenses a profit, below a loss, equal none). F5 calculates,
// Ctrl+P prints by level ("Rep_Sood_KHadamati_Kol", "_Moein", "_Tafzil"), Esc closes;
// changing the level clears the report.

#include "core/UBaseForm.h"
#include "platform/db/Currency.h"
#include "platform/db/MemTable.h"

class QComboBox;
class QLabel;
class QPushButton;
namespace grid {
class GridView;
}
namespace ui {
class SolarDateEdit;
}

class TFlap : public TQxForm {
    Q_OBJECT
public:
    explicit TFlap(QWidget* owner = nullptr);

    QComboBox* CbLevel;            // "سطح حساب :"
    ui::SolarDateEdit* AzEdit;     // "از تاريخ  :"
    ui::SolarDateEdit* TaEdit;     // "تا تاريخ  :"
    db::MemTable Daramad, Hazineh; // the income and expense lists
    grid::GridView* cxGrid1;       // income ("حسابهاي درآمد")
    grid::GridView* cxGrid2;       // expenses ("حسابهاي هزينه")
    QLabel* LbDaramad;             // "جمع درآمد :"
    QLabel* LbHazineh;             // "جمع هزينه :"
    QLabel* LbResultCaption;
    QLabel* LbResult;
    QPushButton* BtnCalc;
    QPushButton* BtnPrint;
    QPushButton* BtnExit;
    Currency SumDaramad, SumHazineh, Result;

    void Calculate();
    void Print();
    // The lists closed, the totals 0, the caption "سود يا زيان :".
    void ClearReport();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

void RegisterLapServicesScreen();

inline const QString kMsgLapServicesBadStart = QStringLiteral("تاريخ شروع گزارش را درست وارد کنيد");
inline const QString kMsgLapServicesBadEnd = QStringLiteral("تاريخ نهايي گزارش را درست وارد کنيد");
