#pragma once
// What happened in one shift, for one station and cashier or for the whole shift
// (TFPosReps, modal): the sales by goods or by invoice with their totals, the returns paid
// out by goods or by invoice, the cash per account with its single lines (ticked as
// reconciled, or moved to another store cash box before the station is posted), the
// deferred money lines and the invoices not wholly paid. The opener fills the opening and
// calls FormInit; only the active page is read. Ctrl+P prints the page on its template,
// Esc closes.
//
//   TFPosReps f(this);
//   f.Open({.ShiftId = shift, .ChCode = "S1", .ChrCode = "C1", .Cash = "صندوق يک", .Cashier = "کريمي",
//           .Shift = "شيفت ...", .Caption = "...", .Page = TFPosReps::PCash});
//   ui::ExecModal(f);

#include "platform/db/Query.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
namespace grid {
class GridView;
enum class ExportFormat;
}
namespace ui {
class RadioGroup;
}

class TFPosReps : public QDialog {
    Q_OBJECT
public:
    enum Page { PSales, PReturns, PCash, PDeferred, PUnpaid };
    // The opening: the shift, the station and cashier (both empty: the whole shift), the
    // three header boxes, the caption and the page shown.
    struct TOpen {
        int ShiftId = 0;
        QString ChCode{}, ChrCode{};
        QString Cash{}, Cashier{}, Shift{};
        QString Caption{};
        TFPosReps::Page Page = PSales;
    };

    explicit TFPosReps(QWidget* owner = nullptr);

    int ShiftId = 0;
    QString ChCode, ChrCode;
    QLineEdit* E_Cash;      // "صندوق :"
    QLineEdit* E_Cashier;   // "صندوقدار :"
    QLineEdit* E_Shift;     // "شيفت :"
    QTabWidget* Pages;      // the five pages, tabs hidden
    QWidget *Tb_Sales, *Tb_Returns, *Tb_Cash, *Tb_Deferred, *Tb_Unpaid;
    QTabWidget* SalesPages;     // by goods, by invoice
    QTabWidget* ReturnsPages;   // by goods, by invoice

    db::Query MsSalesKala, MsSalesFactor, MsSalesTot;
    db::Query MsReturnsKala, MsReturnsFactor, MsReturnsTot;
    db::Query MsCashGroup, MsCashLines, MsTargets;
    db::Query MsDeferred, MsUnpaid;
    grid::GridView *G_SalesKala, *G_SalesFactor, *G_ReturnsKala, *G_ReturnsFactor;
    grid::GridView *G_CashGroup, *G_CashLines, *G_Deferred, *G_Unpaid, *G_Targets;
    // The sales totals: count, sum, discount, tax, additions, deductions, net.
    QLabel *L_Count, *L_SumPrice, *L_Takhfif, *L_Tax, *L_Af, *L_Ka, *L_TotFo;
    QLabel *L_BCount, *L_BTot;   // the returns' count and total
    ui::RadioGroup* Rg_CashMode;   // 0 every account's lines, 1 the chosen account's lines
    QLineEdit *E_SearchNu, *E_SearchDay, *E_SearchPrice, *E_SearchDesc;
    // The move of a cash line: the panel, its title, description and buttons.
    QWidget* Pn_Move;
    QLabel* L_MoveTitle;
    QLineEdit* E_MoveDesc;
    QPushButton* B_MoveOk;
    QPushButton* B_MoveCancel;
    QToolButton* B_Print;

    void Open(const TOpen& open);
    // Reads the active page (and nothing else).
    void FormInit();
    bool WholeShift() const { return ChCode.trimmed().isEmpty(); }
    // The cash page's two modes.
    void SetCashMode(int mode);
    // The lower cash grid filtered by one search box's text (the others emptied); empty
    // text shows every line of the mode.
    void Search(QLineEdit* box);
    // The tick of the cash line on the current row (Set_PosVajhCheck), flipped.
    void ToggleCheck();
    // The move of the cash line on the current row: the two refusals, then the panel.
    void StartMove();
    void ConfirmMove();
    void CancelMove();
    // The active page printed on its template.
    void Print();
    void Export(grid::ExportFormat format);
    // The grid of the active page and sub-page.
    grid::GridView* ActiveGrid() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void bind(db::Query& q);
    void readSales();
    void readReturns();
    void readCash();
    void readCashLines();
    void proposeMoveDescription();
    void placeMovePanel();
    QString cashAccount_, cashAccountName_;
    qint64 moveRow_ = 0;
    bool centred_ = false;
    QString moveFrom_, moveFromName_, moveDate_;
};

