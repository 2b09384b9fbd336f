#pragma once
// TFInFlowAction ("تغيير وضعيت چکهاي در جريان وصول"): the received cheques banks hold for
// collection (their open InFlow rows) and what became of each: collected into the bank's
// current account, bounced by the bank's clearing onto the first payer's debtor account,
// or taken back to a received-notes account; a collection or a bounce may carry the bank's
// charge. Each outcome comes from the collection status dialog (TFInFlow_CSC,
// ActionOnInFlow) and is staged with its collection line (TChequeBatch::StageInFlow, the
// charge both as the line's cost and as the action's expense); the batch (TypeTemp 2) is
// issued by Sodore_Csc_InFlow;1. The bank lookup (active banks with an in-collection
// account the user sees; Ctrl+F2) narrows the totals and the list; the due dates filter
// it. The main window's notice calls dxButton6Click. Closing asks nothing.

#include "platform/db/Query.h"
#include "treasury/UChequeList.h"

class QLabel;
class QLineEdit;
namespace grid {
class GridView;
}
namespace ui {
class LookupBox;
}

class TFInFlowAction : public TChequeListForm {
    Q_OBJECT
public:
    explicit TFInFlowAction(QWidget* owner = nullptr);

    ui::LookupBox* LkBank;   // "انتخاب بانک :"
    QLabel *LBankCode, *LCountIn, *LSumIn;
    QLineEdit* EdSearch;
    grid::GridView* Grid;
    db::Query MsBanks;

    // The count and sum of the cheques in collection at the chosen bank, or at all banks.
    void ShowTotals();
    void ChooseState(int value);
    void IssueChanges(TChequeBatchIssue::Voucher voucher, bool print) override;
    bool HasUnsavedWork() const override { return false; }
    bool AskToClose() override { return true; }

public slots:
    // "اجراي محدوده  ": the new-range question, then the list with the filters given.
    void dxButton6Click();

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void load(bool filtered);
    void bankChosen();
    QString bank() const;
};

void RegisterInFlowActionScreen();
