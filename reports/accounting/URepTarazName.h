#pragma once
// The balance sheet TFRepTarazName ("گزارش ترازنامه"), a wizard of three pages without tabs
// (cxPageControl1): step 1 explains the report and closes the temporary accounts into a
// closing voucher (dbo.Sodore_Sanad_CloseTmpAcc, once per window); step 2 shows the five
// lines of the balance sheet at the report date, each its account rows and total, and the
// two grand totals; step 3 deletes that closing voucher again (dbo.Del_Sanad, once; the
// window then closes). The figures come per computation from dbo.usp_Calc_Rpt_Bill on the
// layout the statement layout dialog arranges (UCreateReport.h): nothing is read back from
// shared rows another user may be computing into.
//
// The main window's RepTaraznameh opens it on the main voucher set at step 1; Reptarazname2
// on the second set straight at step 2, the step buttons hidden. The report date is the day
// after the latest voucher of the window's own set. A double click on an account row opens
// its ledger by the code's length (general, subsidiary or detail; OpenLedger with the
// replace rule) in this window's set.

#include "core/UBaseForm.h"
#include "platform/db/Currency.h"
#include "platform/db/MemTable.h"

#include <array>

class QLabel;
class TScreenOpener;
class QPushButton;
class QStackedWidget;
namespace grid {
class GridView;
}
namespace ui {
class SolarDateEdit;
}

class TFRepTarazName : public TQxForm {
    Q_OBJECT
    Q_PROPERTY(int Sanad_Kind READ SanadKind WRITE SetSanadKind)
public:
    explicit TFRepTarazName(QWidget* owner = nullptr);

    int Sanad_Kind = 1;
    bool FIsCreateCloseTempoaryAccSanad = false;
    bool FIsDeleteClosedTempoaryAccsanad = false;
    int FClosedTemporarySanadNumber = 0;
    QString Co_ArzeshKind;
    TScreenOpener* Dispatcher = nullptr;   // the drill-downs' opener (the main window's when null)

    QStackedWidget* cxPageControl1;
    ui::SolarDateEdit* EdDate;        // "تاريخ آخرين سند قطعي حسابداري شما :" (read only)
    QLabel* LbArzeshKind;             // the valuation method in words
    QLabel* LbHeading;                // "گزارش تراز نامه تا تاريخ  " and the date
    QPushButton* BtnCloseTmp;         // "بستن حسابهاي موقت و محاسبه ارزش ويژه"
    QPushButton* BtnDeleteTmp;        // "حذف سند بسته شدن حسابهاي موقت"
    QPushButton* dxButton2;           // "مرحله قبلي"
    QPushButton* dxButton3;           // " مرحله بعدي "
    QPushButton* BtnPrint;            // "چاپ گزارش  Ctrl+P"
    QPushButton* BtnExit;             // "بازگشت  Esc"
    // The five lines (index 0 is line 1): their rows (Acc_Code, Item_Name, Calc_Mandeh),
    // lists and totals.
    std::array<db::MemTable, 5> Lines;
    std::array<grid::GridView*, 5> Grids{};
    std::array<QLabel*, 5> LbSums{};
    std::array<Currency, 5> Sums{};
    QLabel* LbSumAssets;              // "جمع دارايي :"
    QLabel* LbSumLiabilities;         // "جمع بدهي و سرمايه :"

    int SanadKind() const { return Sanad_Kind; }
    void SetSanadKind(int set);
    // Moves to the step (0, 1, 2) and runs its handling.
    void GoToStep(int step);
    void CloseTemporaryAccounts();
    void DeleteClosingVoucher();
    void Print();
    // The ledger of the list's current row (line 1 to 5).
    void DrillDown(int line);

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void stepChanged(int step);
    void compute();
    void closeLists();
    void readReportDate();
};

void RegisterTarazNameScreen();

inline const QString kMsgTarazNameBadDate = QStringLiteral("لطفاً تاريخ را به صورت معتبر وارد نماييد");
inline const QString kMsgTarazNameAskClose = QStringLiteral("آيا مطمئن هستيد که ميخواهيد حسابهاي موقت شما بسته شوند؟");
inline const QString kMsgTarazNameClosedOnce =
    QStringLiteral("شما يکبار حسابهاي موقت را بسته ايد\nديگر احتياجي به تکرار اين عمل نمي باشد");
inline const QString kMsgTarazNameClosed =
    QStringLiteral("حسابهاي موقت شما به درستي بسته شد\nشماره سند حاوي اطلاعات بسته شدن حسابهاي موقت : ");
inline const QString kMsgTarazNameNoClosing = QStringLiteral("شما سند بستن حسابهاي موقت را ايجاد نکرده ايد");
inline const QString kMsgTarazNameDeletedOnce =
    QStringLiteral("شما يکبار حسابهاي موقت بسته شده را حذف کرده ايد\nديگر احتياجي به تکرار اين عمل نمي باشد");
inline const QString kMsgTarazNameDeleted = QStringLiteral("سند بسته شدن حسابهاي موقت به درستي حذف شد");
