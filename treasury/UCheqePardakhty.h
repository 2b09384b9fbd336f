#pragma once
// TFCheqePardakhty ("چکهاي پرداختي"): the cheques we paid that our bank has not cleared
// (current rows in state 7). A new state per cheque, a pass (8) or a take-back (9), comes
// from the paid-cheque status dialog (TFCheqePardakhty_CSC) and is staged in the screen's
// batch (TChequeBatch, TypeTemp 2); the batch is issued as one paid-cheque document
// (Sodore_Csc_Pardakhty;1), whose -6 (the banks cannot cover the passed cheques, tested
// under the banks' locks) offers the banks' shortage list and keeps the batch. The due
// dates, the receiver (the counter-party picker on the debtors heading) and the amount
// filter the list as bound conditions. The due-cheque notice sets TaTarikh and runs the
// range (dxButton6Click).

#include "treasury/UChequeList.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
class RadioGroup;
class SolarDateEdit;
}

inline const QString kMsgCscShortCaption = QStringLiteral("ليست بانکهايي که کسري موجودي دارند");
inline const QString kMsgCscAskBankShortage = QStringLiteral("آيا مايل به مشاهده کسري موجودي در بانکها هستيد؟");

class TFCheqePardakhty : public TChequeListForm {
    Q_OBJECT
    Q_PROPERTY(QString TaTarikh READ toDate WRITE setToDate)
public:
    explicit TFCheqePardakhty(QWidget* owner = nullptr);
    ~TFCheqePardakhty() override;

    ui::RadioGroup* RadioGroup1;
    QLabel* LReceiver;
    QPushButton* BReceiver;
    QLineEdit* EdSearch;
    grid::GridView* Grid;

    // The receiver through the counter-party picker (sellers, on the debtors heading).
    void ChooseReceiver();
    // The issue: into a new voucher (the date question first), into a chosen one, or a new
    // one with the print.
    void IssueChanges(TChequeBatchIssue::Voucher voucher, bool print) override;
    // The new-state cell of the current row (the choice column's handler).
    void ChooseState(int value);
    // Enter in the search box: the row whose number is the text.
    void Search();

public slots:
    // "اجراي محدوده": the new-range question, then the list with the filters given.
    void dxButton6Click();

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QString toDate() const;
    void setToDate(const QString& solar);
    void load(bool filtered);
};

void RegisterCheqePardakhtyScreen();
