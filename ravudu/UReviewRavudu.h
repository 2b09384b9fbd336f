#pragma once
// TFReviewRavudu ("نمايش فاكتور خرده فروشي"): one issued retail invoice shown read only and
// printed, opened by the drill-downs of other folders (the voucher window's, NuRavudu): the
// number is the parameter R_Nu of its header query MSH, then MSH and its lines query MSD
// (linked by R_ID) are opened and the dialog is shown modally and freed. The totals: the
// discount is the lines' and the invoice's (SumTakhfif + UnTakhfif); the total is tax +
// sales + additions - (deductions + discount). Ctrl+P (or "چاپ") asks, then previews
// "P_Fo_Pos_a5.fr3" in the sale stations' flavour (RavuduKind "Store") or
// "P_Fo_Ravudu_a5.fr3" otherwise, modally, with the letterhead by Co_HeaderV; an invoice
// without lines is not printed. Esc closes.

#include "platform/db/Query.h"

#include <QDialog>

class QLabel;
class QPushButton;
namespace grid {
class GridView;
}

class TFReviewRavudu : public QDialog {
    Q_OBJECT
public:
    explicit TFReviewRavudu(QWidget* owner = nullptr);

    db::Query* MSH;
    db::Query* MSD;
    QLabel *L_RNu, *L_FDate, *L_BName, *L_AccCode, *L_Note, *L_NuSanad, *L_Havaleh;
    QLabel *L_Takhfif, *L_Total, *L_Tax, *L_Ezafat, *L_Kosorat;
    grid::GridView* DBFactor;
    QPushButton *B_Back, *B_Print;

    // The template of the installation's retail flavour.
    static QString TemplateName();
    void Print();
    void ShowHeader();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

// Registers TFReviewRavudu (RegisterRavuduScreens calls it).
void RegisterReviewRavuduScreens();
