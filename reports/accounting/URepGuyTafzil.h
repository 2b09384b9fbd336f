#pragma once
// The party account reports TFRepGuyTafzil: for one party the voucher lines of its own
// accounts (every Guys_Acc row) in the main voucher set over a Solar period, the closing
// vouchers left out as in the party statements. One window, three modes on hidden pages,
// chosen by the main window's actions (their steps: caption, page, SelectGuys):
//   - Tb_Amalkard: every line (dbo.RepGuyTafzilLines, by date, voucher and line);
//   - Tb_Sum: one row per party account (dbo.RepGuyTafzilSums, the month totals) with the
//     balance by the account's nature;
//   - Tb_Group: the same rows as a master list with each parent account's lines under it
//     (the lines by account, linked by P_Code).
// The chooser (F2, the header's section, a double click on a party label when the party
// has no note) lists the active parties the user may see; its name box reads the list again
// with the name condition at each non-empty change (Delete drops it), its code box filters
// the rows read. A double click on a master row opens the detail ledger of its account
// (one open is only brought to the front), on a grouped detail line its voucher. Prints by
// page on "RepAmalkardTafzil.fr3", "RepSumAmalkardTafzil.fr3", "RepAmalkardTafzil_Group.fr3";
// the print button's drop-down exports the page's grid; each grid keeps its layout under
// FRepGuyTafzil.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"

#include <QPointer>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class TNoteBalloon;
class TPickPanel;
namespace grid {
class GridView;
}
namespace ui {
class SolarDateEdit;
}

class TFRepGuyTafzil : public TQxForm {
    Q_OBJECT
public:
    explicit TFRepGuyTafzil(QWidget* owner = nullptr);
    ~TFRepGuyTafzil() override;

    QLabel* LbCode;            // the chosen party (hint "F2")
    QLabel* LbName;
    QString DescGuy;           // its note, empty when none
    ui::SolarDateEdit* AzEdit;
    ui::SolarDateEdit* TaEdit;
    QPushButton* B_Compute;    // "محاسبه مقادیر  F5"
    QToolButton* B_Print;      // "چاپ گزارش  Ctrl+P", its drop-down the exports
    QPushButton* B_Back;       // "بازگشت Esc"
    QTabWidget* PageControl;
    QWidget* Tb_Amalkard;
    QWidget* Tb_Sum;
    QWidget* Tb_Group;
    db::Query MsLines;         // Tb_Amalkard
    db::Query MsSums;          // Tb_Sum
    db::Query MsGroup;         // Tb_Group's master
    db::Query MsGroupLines;    // its detail level, by account
    grid::GridView* cxGrid1;
    grid::GridView* cxGrid3;
    grid::GridView* GRepRep;
    grid::GridView* GRepDetails;
    // The chooser.
    TPickPanel* P_Guys;
    QLineEdit* E_GName;        // "نام شرکت :"
    QLineEdit* E_GCode;        // "کد شرکت : "
    db::Query TGuys;
    QPointer<TNoteBalloon> FactorAssist;
    // The screens' opener of the drill-downs; by default the main window's.
    class TScreenOpener* Dispatcher = nullptr;

    // The chooser opened (the note balloon freed, the name condition dropped).
    Q_INVOKABLE void SelectGuys();
    // F5: the dates checked, the page's reading.
    void Compute();
    void Print();
    // The double click on a master row: the detail ledger of its account.
    void OpenLedgerOfRow(grid::GridView* g);
    // The double click on a grouped detail line: its voucher.
    void OpenVoucherOfLine();
    // The party labels' double click: the note, or the chooser.
    void ShowNote();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void readGuys(const QString& name);
    void choose();
    void followGroup();
    grid::GridView* pageGrid() const;
    QWidget* body_;
    bool shown_ = false;
};

void RegisterPartyAccountReports();
