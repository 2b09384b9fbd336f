#pragma once
// TFSortSanad: the vouchers of the fiscal year in date order (then number), read only, with
// their totals and the focused voucher's description; renumbering deletes the vouchers
// without articles and numbers all others by date (SortSanad;1, the store's procedure,
// which checks the renumbering right on the server). The search box moves to the voucher
// of the number typed. The cover-sheet controls are shown disabled: what a cover sheet
// holds is not settled. Modal; F5 reads the list again, Esc closes.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

#include <QDialog>

class TFSortSanad : public TQxDialog {
    Q_OBJECT
public:
    explicit TFSortSanad(QWidget* owner = nullptr);

    db::Query MsHeads;   // Selected, M_Num, A_Num, Note, Balance, Fiexd, T_BESTAN, T_BEDEH, Diff, S_Date, Locked_User
    grid::GridView* Grid;
    QLineEdit* E_Search;
    QLabel* L_Note;
    QPushButton* B_Sort;
    QPushButton* B_SelectAll;   // disabled
    QPushButton* B_PrintCover;  // disabled
    QPushButton* B_Refresh;
    QPushButton* B_Back;

    // "چينش مجدد شماره اسناد پس از حذف اسناد خالي": asks, renumbers, reopens the list.
    void Renumber();
    // F5: the list read again when it has rows.
    void RefreshList();
    // Ticks every row for a cover sheet, or unticks them, and turns the caption.
    void ToggleSelectAll();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void openList();
    void showNote();
    void search();
    bool allSelected_ = false;
};

// Registers TFSortSanad (the action SortSanad).
void RegisterSortSanadScreen();
