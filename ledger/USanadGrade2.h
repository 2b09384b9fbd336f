#pragma once
// TFSanadGrade2: the voucher window (TVoucherWindow) on the second (substitute) voucher set
// ("ثبت و صدور اسناد جايگزين"), HeadS2 and Sanad2. One voucher at a time, as the voucher
// window (TFSanad) shows one of the first set: its header (date, number, balanced and final
// as two check boxes, totals, description), its lines in a grid, and the commands: F2 and
// Ctrl+F2 through the voucher line dialog (TFNVoucher), F4 change, F3 delete, the line
// panel on the side panel's "جدید" page, Ctrl+S finalise, Shift+S unfinalise, the date
// change (the managers' group), the searches F7 and F8, stepping between vouchers (the
// opening voucher, A_Num -1, skipped), printing (report group "Repsanad2") and exporting
// the grid without its footer. This class lays the window out and answers the base's
// questions where the second set's rules differ; the flows are the base's.
//
// Every write goes through the second set's procedures (db/company/layer/03A_ledger_second.sql,
// declared in UVoucherStore: kNewArticle2, kDelArticle2, kEditArticle2, kNewVoucher2,
// FinaliseOperation2, kUnfinalise2); a line's change of account or side is the store's
// delete and insert in one transaction. Nothing here goes to the activity log.
//
// Guards: the user changes lines when the second-set right (UserAccess.FSanad2) is full;
// the test that the voucher is open reads its header again. A final voucher or a user who
// may only look: F2 and Ctrl+F2 do nothing, F3 and F4 say why. The window takes no changes
// in a fiscal year that takes no voucher changes and in branch mode.
//
// Openers: the main window's EditSanad2 (Show_Form on the last voucher) and the reports'
// drill-down through ShowSanad2 (the number into SEdit1, then Show_Form, or SEdit1KeyDown
// on an open window).

#include "ledger/UVoucherWindow.h"
#include "platform/widgets/Forward.h"

// Shows the second-set voucher numbered mNum, as the reports drill down: refused for a
// user without the second-set right; an open window is brought to the front and loads the
// number, otherwise a window is opened in "View" on it.
void ShowSanad2(int mNum);

class TFSanadGrade2 : public TVoucherWindow {
    Q_OBJECT
public:
    explicit TFSanadGrade2(QWidget* owner = nullptr, const TVoucherOpen& open = {});
    ~TFSanadGrade2() override;

    QCheckBox *CheckBox1, *CheckBox2;   // balanced, final
    QTabWidget* Pc_Side;
    QWidget *Tb_Path, *Tb_New;
    QListWidget* Lb_Side;   // 0 debit, 1 credit
    ui::CurrencyEdit* E_Price;
    QPushButton* B_Clear;
    QPlainTextEdit* E_SanadNote;

    // The second-set right is "change".
    static bool UserMayChange();

    // Enter in the number box (the form's entry as the box gets the focus).
    void Sedit1Enter() { SEdit1KeyDown(Qt::Key_Return); }
    void SaveFromPanel();
    void ClearPanel();
    void PickPanelAccount();    // the "تغيير کد حساب" button, numpad '+'

protected:
    bool panelKey(QObject* o, QKeyEvent* k) override;
    bool mayAddArticle() override;
    bool mayChangeArticle(bool deleting) override;
    bool stillOpen(bool asked) override;
    bool mayChangeDate() override;
    bool mayFinalise() override;
    bool exportsFooter() const override { return false; }
    bool balanced() const override;
    void showStates(bool balanced, bool fixed) override;
    void showNote(const QString& note) override;
    QString linesSql() const override;

private:
    void buildTop(QVBoxLayout* root);
    void buildMiddle(QVBoxLayout* root);
    void buildFooter(QVBoxLayout* root);
    void buildMenu();
    // The header as it is now: another user may have finalised the voucher.
    bool headerStillOpen();
};

inline const QString kMsgManagersDateOnly =
    QStringLiteral("براي تغيير تاريخ سند شما بايد دسترسي مديريت داشته باشيد!!!");

// Registers TFSanadGrade2 in the form registry (the main window's EditSanad2 opens it).
void RegisterSecondVoucherScreens();
