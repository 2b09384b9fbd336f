#pragma once
// The money lines behind one cash row of a station's settlement (TFDetailVajh, "وجوه
// دريافتي"): the cash lines of the station's and cashier's invoices not yet posted in the
// shift that went to one account; Ctrl+P prints them (Detail_DVajh_pos.fr3). The settlement
// fills the fields and shows it modally.

#include "platform/db/Query.h"

#include <QDialog>

class QLabel;
class QPushButton;
namespace grid {
class GridView;
}

class TFDetailVajh : public QDialog {
    Q_OBJECT
public:
    // The kinds of money lines the dialog lists: 78 the cash lines.
    enum { KindCash = 78 };
    explicit TFDetailVajh(QWidget* owner = nullptr);

    QString ChrCode, ChCode, ChrName, DtAcc, DtAccName;
    int ShiftID = 0;
    int KindVajh = KindCash;
    QLabel* L_Station;   // "ایستگاه فروش :"
    QLabel* L_Cashier;   // "صندوقدار :"
    QLabel* L_Acc;       // "صندوق وجه :"
    db::Query MsLines;
    grid::GridView* Grid;
    QPushButton* B_Print;
    QPushButton* B_Back;

    void Print();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void bind(db::Query& q) const;
};
