#pragma once
// TFSetInFlowCheqe ("در جريان وصول قرار دادن چکهاي دريافتي"): the received cheques on hand,
// handed to banks for collection in one batch (TChequeBatch, TypeTemp 2). Each cheque gets
// its bank, the bank's form number, the date and the place from the collection status
// dialog (TFInFlow_CSC, SetToInFlow); the line and its collection line are staged together
// (TChequeBatch::StageInFlow). The batch is issued by Sodore_Csc_Daryaftee;1 with CscD_Kind
// 0, which refuses a line put in collection without its collection line. The due dates,
// the amount (less than, greater than or equal to; zero adds nothing) and the payer filter
// the list; the search box finds a cheque by its number. Closing asks nothing.

#include "treasury/UChequeList.h"

class QLabel;
class QLineEdit;
class QPushButton;
namespace grid {
class GridView;
}
namespace ui {
class RadioGroup;
}

class TFSetInFlowCheqe : public TChequeListForm {
    Q_OBJECT
public:
    explicit TFSetInFlowCheqe(QWidget* owner = nullptr);

    ui::RadioGroup* RgCompare;   // "کوچکتر", "بزرگتر", "مساوي"
    QLabel *LPayerCode, *LPayerName;
    QPushButton* BPayer;
    QLineEdit* EdSearch;
    grid::GridView* Grid;

    void ChoosePayer();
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
};

void RegisterSetInFlowCheqeScreen();
