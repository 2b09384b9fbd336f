#pragma once
// The voucher finder: a modal list of vouchers on one of five pages, through which the
// system chooses a voucher or deletes empty ones.
//
//   find_kol_sanad          every voucher of the first set (optionally several ticked)
//   find_clear_sanad        the empty vouchers, ticked for deletion (F3)
//   find_open_sanad         the open vouchers of the first set, to post into
//   find_NotBalanced_sanad  the unbalanced vouchers, to look at
//   find_open_sanad2        the open vouchers of the second set
//
// The callers' contract:
//
//   if (const auto v = FindSanad(this, {.page = u"find_open_sanad"_s, .heading = ..., .under = button}))
//       use(v->M_Num, v->A_Num);                    // nothing when cancelled
//
// or, by hand: create it, SelectPage(name) (letter case does not matter), optionally
// SetHeading(text) and ShowSelection(true) on find_kol_sanad, show it modally (centred on
// the main window) and after OK read ChosenM_Num()/ChosenA_Num() or, with the selection,
// find_kol_sanad_Selected ("12,15#13,16#": each ticked voucher's M_Num, a comma, its
// A_Num and '#'); then free it.

#include "core/UBaseForm.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QDialog>
#include <optional>

// Which page to open and how (see FindSanad).
struct TFindSanadOpen {
    QString page = QStringLiteral("find_kol_sanad");
    QString heading = {};        // the caption above the list; empty keeps the page's own
    bool multiSelect = false;    // find_kol_sanad: the selection column
    const QWidget* under = nullptr;  // placed under this widget; else centred on the main window
    // find_open_sanad without the special vouchers (the opening and closing ones) whatever
    // the user's right to see them: the year's own operations are never posted into them.
    bool withoutSpecial = false;
};

// The voucher chosen: its number and key, and on find_kol_sanad with the selection the
// ticked ones as text.
struct TSanadChoice {
    int M_Num = 0;
    int A_Num = 0;
    QString selected;
};

class TFFindSanad : public TQxDialog {
    Q_OBJECT
public:
    explicit TFFindSanad(QWidget* owner = nullptr);

    // The page by its name, without regard to case; false when there is none.
    bool SelectPage(const QString& name);
    QString PageName() const;
    bool WithoutSpecial = false;   // set before SelectPage: TFindSanadOpen::withoutSpecial
    void SetHeading(const QString& text);
    void ShowSelection(bool on);

    // After OK: the current row of the page's list (0 when it is empty).
    int ChosenM_Num() const;
    int ChosenA_Num() const;
    QString find_kol_sanad_Selected;

    QStackedWidget* Notebook1;
    QWidget *find_kol_sanad, *find_clear_sanad, *find_open_sanad, *find_NotBalanced_sanad, *find_open_sanad2;
    QLabel* Label9;  // caption above the unbalanced list
    QLabel* L_Open;  // caption above the open-voucher lists
    // find_kol_sanad
    QComboBox* Cb_Month;
    QLineEdit *Ed_FromDate, *Ed_ToDate;
    QPushButton *B_Filter, *B_NoFilter, *B_SelectKol;
    QCheckBox* Ch_SelectAll;
    // find_clear_sanad
    QPushButton *B_SelectAllClear, *B_DeleteClear;
    // find_open_sanad, find_open_sanad2
    QPushButton *B_SelectOpen, *B_SelectOpen2;
    // every page: its number box, its grid, the current voucher's description
    QLineEdit *Ed_Kol, *Ed_Clear, *Ed_Open, *Ed_NotBalanced, *Ed_Open2;
    grid::GridView *G_Kol, *G_Clear, *G_Open, *G_NotBalanced, *G_Open2;
    QPlainTextEdit *M_Kol, *M_Clear, *M_Open, *M_NotBalanced, *M_Open2;

    db::MemTable MTKol;     // ticked copy of MSKol
    db::MemTable MTClear;   // ticked copy of MSClear
    db::Query MSKol, MSClear, Ms_Find_Open, MsNotBalanced, MSSanad2;

    // The month's range (1 to 12) of the Solar year of today into the range boxes.
    void ChooseMonth(int month);
    // The range as the filter when both ends are valid dates; else no filter.
    void ApplyFilter();
    void RemoveFilter();
    // find_kol_sanad: with the selection, the ticked vouchers into find_kol_sanad_Selected;
    // then OK.
    void SelectKol();
    // find_clear_sanad: ticks or clears every row; deletes the ticked vouchers.
    void ToggleAllClear();
    void DeleteTicked();
    // find_open_sanad(2): OK, or the message of an empty list.
    void SelectOpen();
    // The ticked rows of find_kol_sanad's selection box.
    void SetAllKolTicked(bool on);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct Page;
    Page* current() const;
    void openPage();
    void reloadKol();
    void reloadClear();
    void countTicked();
    void searchNumber(const QString& text);
    QWidget* buildPage(Page& p, const QString& name, bool ticks);
    QList<Page*> pages_;
    QString kolFrom_, kolTo_;  // the filter in force (empty: none)
    bool selection_ = false;
};

// Opens the finder modally on the page and gives the voucher chosen, or nothing when
// cancelled (or, on the choosing pages, when the list was empty).
std::optional<TSanadChoice> FindSanad(QWidget* owner, const TFindSanadOpen& open);

// Registers TFFindSanad, its openings from the main window and the shared dialog's hook.
void RegisterVoucherFinder();
