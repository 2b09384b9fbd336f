#pragma once
// The free detail accounts: the list (page Tb_New: create, edit, delete) and the selection
// page (Tb_Select) that assigns the ticked ones to the cost centre Exc_Code (Ctrl+S). The
// opener chooses the page, sets Exc_Code for the selection and calls Init; Esc closes on
// either page.

#include "core/UListForm.h"
#include "platform/db/StoredProc.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

class TPatternBox;

class TFFreeTafzil : public TListForm {
    Q_OBJECT
public:
    explicit TFFreeTafzil(QWidget* owner = nullptr);

    QWidget* Tb_New;     // the list page
    QWidget* Tb_Select;  // the selection page
    QLineEdit* E_SearchSelect;
    QPushButton* B_Confirm;
    grid::GridView* G_Select;

    db::StoredProc MSFreeTafzil;  // every free detail account
    db::MemTable MTSelect;   // Sel, FT_Code, FT_Name: those not yet assigned to Exc_Code
    QString Exc_Code;
    // After an assignment, the assignment window's list to read again.
    std::function<void()> OnAssigned;
    // Whether some row was assigned by the last pass (the window then closes).
    bool Assigned = false;

    // Reads the active page's list and puts the focus where the page starts.
    void Init();

    void NewRecord() override;
    void EditRecord() override;
    void DeleteRecord() override;
    void RefreshList() override;
    void ConfirmDetails() override;
    void Back() override;
    // Ctrl+S on the selection page: assigns every ticked row in order.
    void AssignTicked();

protected:
    // The page the opener chose stays when the screen is first shown.
    void FormShow() override;

private:
    void showPageButtons();
    // The selection's confirm: an open year and the right to assign.
    bool mayAssign() const;
    void loadSelection();
    TPatternBox* search_;
    TPatternBox* selectSearch_;
};
