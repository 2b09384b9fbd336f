#pragma once
// Cost centres: the list TFExpCenter (create, edit and delete through the shared dialog's
// page Tb_Hazineh; the free detail accounts (F7) and the assignments of the selected cost
// centre (F8)) with its second page, the cost centre's statement: the accounts under its
// subsidiary account with their debit and credit totals (dbo.usp_TarazJari), their
// balances and the totals.
//
// The database makes and deletes the accounts (db/company/layer/034_ledger_costcentres.sql):
// a cost centre's subsidiary account, and one detail account per free detail account
// assigned to it. These screens never write the chart.

#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"
#include "core/UListForm.h"
#include "core/UOperation.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

// The code proposed for a new cost centre ("7500" for the first; the greatest by number
// plus one) and for a new free detail account ("10001"; likewise).
QString NextExpenseCenterCode();
QString NextFreeTafzilCode();

// What the cost-centre and free-detail screens write.
extern const TOperation kNewExpenseCenter;   // ExC_Code, ExC_Name, ExC_Desc
extern const TOperation kEditExpenseCenter;  // ExC_Code, ExC_Name, ExC_Desc (NULL when empty)
extern const TOperation kDelExpenseCenter;   // ExC_Code
extern const TOperation kNewFreeTafzil;      // FT_Code (NULL when blank), FT_Name
extern const TOperation kEditFreeTafzil;     // FT_Code, FT_Name
extern const TOperation kDelFreeTafzil;      // FT_Code
extern const TOperation kAssignFreeTafzil;   // FT_Code, ExC_Code
extern const TOperation kRemoveAssignFreeTafzil;  // FT_Code, ExC_Code

// The cost centre's dialog: its code (proposed, not typed), name and description, each
// frame and caption as the list's new and edit commands title them. OK wants a name and is
// refused once the next year exists (its accounts would not reach it).
class TFExpCenter_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFExpCenter_NE(QWidget* owner = nullptr);

    QGroupBox* GroupBox5;    // "مشخصات مرکز هزينه"
    QGroupBox* GroupBox6;    // "شرح مرکز هزينه"
    QLabel* Label9;          // "کد مرکز هزينه:"
    QLabel* Label11;         // "نام مرکز هزينه:"
    QLabel* CODE_HAZINEH;
    QLineEdit* NAME_HAZINEH;
    QLineEdit* NOTE_HAZINEH;

    // ExC_Code, ExC_Name and ExC_Desc, the texts trimmed.
    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;
    bool Validate() override;
};

class TFExpCenter : public TListForm {
    Q_OBJECT
public:
    explicit TFExpCenter(QWidget* owner = nullptr);

    db::StoredProc MSExpCenter;   // ExC_Code, ExC_Name, ExC_Desc, ExC_AccCode, Full_AccName
    db::Query MSTaraz;       // Acc_Code, Acc_Name, Bedeh, Bestan, M_Bedeh, M_Bestan
    int TEST_MOD = 0;

    // The statement page.
    QLabel* L_AccCode;
    QLabel* L_AccName;
    QRadioButton* R_All;
    QRadioButton* R_Balance;
    QCheckBox* Ch_ShowName;
    grid::GridView* G_Taraz;
    QLabel* L_SumBedeh;
    QLabel* L_SumBestan;
    QLabel* L_Mandeh;
    QLabel* L_MandehKind;
    QPushButton* B_Compute;
    QPushButton* B_PrintTaraz;
    QPushButton* B_Filter;
    QPushButton* B_FreeTafzil;
    QPushButton* B_Assign;
    // The statement's filter panel.
    QFrame* PSearchOption;
    QLineEdit* E_SearchDesc;
    QPushButton* B_SearchOk;
    QPushButton* B_SearchBack;

    // The totals of the last statement.
    Currency SumBedeh, SumBestan;

    void RefreshList() override;
    void PrintList() override;
    void ShowDetails() override;

    // F5 on the statement page: the accounts under the selected cost centre's account.
    void ComputeStatement();
    // F7: the free detail accounts' list, modal.
    void OpenFreeTafzil();
    // F8: the assignments of the selected cost centre, modal.
    void OpenAssignments();
    // F6 and the filter panel.
    void ShowFilterPanel();
    void ApplyStatementFilter();
    void ClearStatementFilter();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pageChanged();
    void filterStatement();
    void placeFilterPanel();
    TPatternBox* search_;
};

void RegisterCostCentreScreens();
