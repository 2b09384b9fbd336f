#pragma once
// The end of a shift for the supervisor (TFCloseShift, "بستن شيفت", a child window of the
// main window): the shifts of a chosen day and, for the selected shift, one row per sale
// station and cashier that sold or took returns in it with its sales, returns, cash and
// deferred money and what is still unpaid, coloured by its state (dbo.PosStationState).
// From a row the station is closed (Close_Cash) and settled (TF_Tasvie), or its settled
// money is shown (TFPos_ShiftVajh); the whole shift is closed once every station is
// (Close_PosShift); in branch mode the closed shift goes to the centre. The detail views of
// a row or of the whole shift are TFPosReps (Ctrl+1 to Ctrl+5). The station table reloads
// itself every 60 or 30 seconds while the automatic refresh is on.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QChartView;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace sys {
class Timer;
}
namespace ui {
class SolarDateEdit;
}

class TFCloseShift : public TQxForm {
    Q_OBJECT
public:
    explicit TFCloseShift(QWidget* owner = nullptr);

    db::Query MsShift;      // the day's shifts (:Day)
    db::Query MsStations;   // the selected shift's stations and cashiers (:ShID)
    ui::SolarDateEdit* E_Date;
    QToolButton* B_PrevDay;
    QToolButton* B_NextDay;
    QPushButton* B_Filter;
    grid::GridView* G_Shift;      // "ليست شيفت هاي موجود "
    QTabWidget* Pages;            // the station table, "نمودار فروش"
    grid::GridView* G_Stations;
    QChartView* Chart;
    QCheckBox* Cb_Auto;           // "بروزرساني خودکار"
    QComboBox* Cb_Interval;       // "يک دقيقه" (60 s), "نيم دقيقه" (30 s)
    QLineEdit* E_Countdown;
    sys::Timer* Timer;
    int Countdown = 60;
    QPushButton* B_CloseShift;    // "بستن شيفت بصورت کامل"
    QPushButton* B_Send;          // "ارسال اطلاعات به مرکز     " (branch mode)
    QToolButton* B_Print;         // "چاپ گزارش Ctrl+P" and its menu
    QAction* A_PrintDaily;        // "چاپ گزارش کارکرد روز"
    QAction* A_PrintSummary;      // "چاپ گزارش خلاصه کارکرد روز" (hidden)
    QAction* A_PrintVajh;         // "چاپ گزارش دريافتي هاي صندوقداران"
    QPushButton* B_Export;
    QPushButton* B_Back;          // "بازگشت Esc"
    // The whole shift's detail views, also Ctrl+1 to Ctrl+5.
    QList<QPushButton*> B_Whole;

    // The detail pages, in the order of Ctrl+1 to Ctrl+5.
    enum Detail { DSales, DReturns, DCash, DDeferred, DUnpaid };

    // The chosen day (checked) and its shifts; the first shift's stations.
    void LoadShifts();
    // The stations of the shift on the list's current row.
    void LoadStations();
    // A shift picked by double click: its stations, the automatic refresh off.
    void PickShift();
    int ShiftId() const;
    QString ShiftText() const;     // "شيفت " + slot + " در تاريخ " + the day
    void SetAutoRefresh(bool on);
    void Tick();
    // The row's station closing ("اختتام و تسویه ").
    void CloseStationShift();
    // Close_Cash for the current row; its code (0 after a database error).
    int RunCloseCash();
    void OpenSettlement();
    void ShowStationVajh();
    void OfferSendStationToCenter();
    void CloseWholeShift();
    void SendShift();
    // The detail view of the current row (`row`) or of the whole shift.
    void ShowDetail(Detail d, bool row);
    void Print();          // the group RepDetailShiftPos
    void PrintDaily();     // RepDetailPosDaily.fr3
    void PrintSummary();   // RepForoshKoll.fr3
    void PrintVajh();      // Pos_ShiftAllVajh.fr3
    void Export(grid::ExportFormat f);

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString dayText() const;
    bool nothingToPrint() const;
    void fillChart();
    void showSendState();
    QString rowText(const char* field) const;
    // The table read again, on the row of the station and cashier.
    void reloadStations(const QString& station, const QString& cashier);
};

void RegisterCloseShiftScreens();
