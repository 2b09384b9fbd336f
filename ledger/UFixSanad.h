#pragma once
// TFFixSanad: the list of first-set vouchers in four views (all, final, non-final with
// articles, and the closing vouchers of the temporary accounts), finalising the ticked
// non-final vouchers, printing the ticked ones (report group "Repsanad"), opening a voucher
// in the voucher window or, final, in the standard view, and deleting ticked closing
// vouchers. An MDI child; Ctrl+S finalises, F3 deletes, F5 refreshes, Esc closes.

#include "core/UBaseForm.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

class TFFixSanad : public TQxForm {
    Q_OBJECT
public:
    explicit TFFixSanad(QWidget* owner = nullptr);

    enum View { AllVouchers = 0, FinalVouchers = 1, OpenVouchers = 2, SpecialVouchers = 3 };

    QComboBox* Cb_View;          // " نمايش  :"
    QRadioButton* R_Normal;
    QRadioButton* R_Standard;
    ui::DigitEdit* E_Search;
    QPushButton* B_Fix;
    QPushButton* B_SelectAll;
    QPushButton* B_Print;
    QPushButton* B_Delete;
    QPushButton* B_Back;
    QLabel* L_Note;
    db::Query MsHeads;           // the vouchers of the view, newest number first
    db::MemTable MtHeads;        // their ticked copy (Sel)
    db::Query MsSpecial;         // the closing vouchers of the temporary accounts
    db::MemTable MtSpecial;      // their ticked copy (Sel)
    grid::GridView* Grid;
    grid::GridView* GridSpecial;

    void SetView(int view);
    void RefreshList();
    void ToggleSelectAll();
    // Ctrl+S: each ticked voucher finalised on its own, its refusal shown, the run going on.
    void FinaliseTicked();
    // Each ticked voucher through a template of "Repsanad".
    void PrintTicked();
    // F3: each ticked closing voucher deleted on its own.
    void DeleteTicked();
    // The voucher numbered mNum: the standard view when final and asked for, else the
    // voucher window.
    void OpenVoucher(int mNum, bool fixed);
    void OpenCurrent();

protected:
    void FormShow() override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    db::MemTable& shown();
    QList<int> tickedRows(db::MemTable& t);
    void showNote();
    bool yearOpen();
    bool allTicked_ = false;
};

void RegisterFixSanadScreen();
