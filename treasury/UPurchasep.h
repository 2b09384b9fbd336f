#pragma once
// TFPurchasep ("راس گيري"): due-date averaging. A set of dated amounts (cheques, a voucher's
// lines, goods sold on credit) held in the in-memory table "RepRas" is replaced by one
// equivalent amount due at one date: the amount-weighted mean of the items' days from the
// page's base date (DueDateAverage of UDueAverage, the routine the voucher prints use too).
// Two pages with hidden tabs: Tb_Cheqe, whose items the user may also type, and Tb_Kala,
// the goods lines a caller hands over with its totals of cash and credit goods. Modal.
//
// Opening: the main window's "RaasGiry" (the cheque page, empty), or any screen through the
// contract of core/UDueDateAveraging.h, which this folder fills at start-up.

#include "core/UDueDateAveraging.h"
#include "platform/db/MemTable.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
class SolarDateEdit;
}

inline const QString kMsgRasNoBase = QStringLiteral("تاريخ مبدا راس گيري را وارد کنيد؟");
inline const QString kMsgRasBadDate = QStringLiteral("يک تاريخ منطقي وارد کنيد؟");
inline const QString kMsgRasNoDate = QStringLiteral("تاريخ چک را وارد کنيد؟");
inline const QString kMsgRasNoAmount = QStringLiteral("مبلغ اين چک را مشخص نماييد");
inline const QString kMsgRasAskDelete = QStringLiteral("مطمئن به حذف اين آيتم هستيد؟");

struct TPurchasepOpen {
    TDueAveragingPage page = TDueAveragingPage::Cheques;
};

// Registers TFPurchasep with its opening and the averaging contract (RegisterTreasuryScreens).
void RegisterPurchasepScreen();

class TFPurchasep : public QDialog {
    Q_OBJECT
public:
    TFPurchasep(QWidget* owner, const TPurchasepOpen& open);

    db::MemTable TPurchasep;   // "RepRas": RID, Radif, Date_CH, Price_CH, Name

    QTabWidget* PageControl;
    QWidget *Tb_Cheqe, *Tb_Kala;
    grid::GridView *GridCheqe, *GridKala;
    ui::SolarDateEdit *M_M_RAS, *M_Kala_Ras, *M_DATE;
    ui::CurrencyEdit* T_MABLAGH;
    QLabel *L_TEDAD, *L_MABLAGH, *L_T_ROZ, *M_DATE_RAS;
    QLabel *K_Tedad, *K_Mablagh, *K_T_Roz, *K_Date_Ras;
    QLineEdit *Cx_Naghd, *Cx_Oder;
    QPushButton *B_New, *B_Delete, *B_Modify, *B_Ras, *B_Print, *B_Back;
    QPushButton *B_KDelete, *B_KRas, *B_KPrint, *B_KBack;

    void SetPage(TDueAveragingPage page);
    TDueAveragingPage Page() const;
    // Appends one row as a caller hands it over (Date_CH, Price_CH, and Name on the goods page).
    void AppendRow(const QString& date, Currency amount, const QString& name = {});
    // Fills the page, its rows and totals from a call, and computes when a row was given.
    void TakeCall(const TDueDateAveraging& call);

    // The average of the whole table about the active page's base date, into its results;
    // the entry fields cleared. No check of the base date.
    Q_INVOKABLE void Purchasep();
    void Check_Radif();
    // The entry panel's checks in their order: the first failure tells, takes the focus, false.
    bool Check_Koly();
    void Append_Purchasep();
    void Mod_Purchasep();

public slots:
    void NewItem();       // "آيتم جديد"
    void ModifyItem();    // "اصلاح آيتم"
    void DeleteItem();    // "حذف آيتم"
    void Compute();       // "راس گيري": the base date checked, then Purchasep
    void PrintAveraging(); // "چاپ راس گيري" (Ctrl+P)

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    ui::SolarDateEdit* baseDate() const;
    bool checkBaseDate();
    void pickRow();
    void createRepRas();

    qint64 nextRid_ = 1;
    bool computing_ = false;
};
