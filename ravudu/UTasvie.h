#pragma once
// The settlement of one station and cashier in a shift (TF_Tasvie, "تسويه و بستن شيفت"):
// per cash account what the system expects beside what the cashier declared, the amount
// counted entered per account, the deferred money lines; the save writes the counted
// amounts in one call (Set_PosShiftCounted) and then posts the settlement (GetPosVajh)
// into a new voucher (Ctrl+S) or a chosen one (Ctrl+Shift+S). The closing screen opens it:
//
//   TF_Tasvie f(this, shift, "C1", "S1");
//   f.E_Total->SetValue(total); f.E_Unpaid->SetValue(unpaid);
//   f.InitForm();
//   ui::ExecModal(f);

#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

#include <QDialog>

class QAction;
class QToolButton;
class QPushButton;
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
}

class TF_Tasvie : public QDialog {
    Q_OBJECT
public:
    TF_Tasvie(QWidget* owner, int shiftId, const QString& chrCode, const QString& chCode);

    int FShiftID = 0;
    QString FChCode, FChrCode, FChName, FChrName;
    int NuSanad = 0;   // the voucher to post into; 0 a new one

    ui::CurrencyEdit* E_Total;      // "مبلغ کل فاکتورها :" (the opener's)
    ui::CurrencyEdit* E_Unpaid;     // "مبلغ دريافت نشده (بدهکاران ) :" (the opener's)
    ui::CurrencyEdit* E_Received;   // "مبلغ دريافتي توسط صندوقدار :"
    db::MemTable VajhNaghd;         // the cash rows of the station (the grid's model)
    db::Query MsShiftVajh, MsCheqe, MsNaghd, MsBVajh;
    grid::GridView* G_Naghd;        // "وجوه نقدي"
    grid::GridView* G_Cheqe;        // "وجوه مدتي"
    QToolButton* B_Save;
    QAction* A_SaveInto;
    QPushButton* B_Print;
    QPushButton* B_Cancel;

    // The station's and cashier's names, the cash rows, the deferred lines, the amount
    // received; NuSanad back to 0.
    void InitForm();
    // Ctrl+S: the question, the declared amounts' check, the counted amounts, the posting.
    void Save();
    // Ctrl+Shift+S: the same into a voucher the user names (nothing after Cancel).
    void SaveIntoVoucher();
    // The rows whose counted amount differs from the expected one.
    int CheckDeclaredAmounts() const;
    // The counted amounts written in one call; false when the save must stop. A station
    // without money asks whether its credit invoices are to be settled as they are.
    bool UpdateTablePosVajh();
    // The cash page of the shift's detail views in details mode; then the money rows again.
    void ReconcileCash();
    // The cash lines behind the current cash row (TFDetailVajh).
    void ShowDetail();
    // Ctrl+P: list_DVajh_pos.fr3 with its three statements.
    void Print();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    enum class Counted { Stop, Written, NoMoney };
    Counted writeCounted();
    void readMoney();
    void bind(db::Query& q) const;
    void post(bool chosenVoucher);
    bool issue(const QString& successText);
    bool shown_ = false;
};
