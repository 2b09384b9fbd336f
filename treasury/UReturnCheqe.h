#pragma once
// TFReturnCheqe ("عمليات بر روي اسناد دريافتي برگشت شده"): the received cheques that
// bounced, in two lists. The bounced cheques we hold (F2): a new state per cheque through
// the status dialog, staged in the screen's batch (TChequeBatch) and issued as one
// document (Sodore_Csc_Daryaftee;1, CscD_Kind 2). The cheques given back to their payer
// whose money is still due (F3): "دريافت وجه" opens the receipt form for the payer and
// the amount; the receipt it hands back is issued and the returned row settled in one
// unit of work (Sodore_ReturnCheqe_Vajh;1). The due-date range, the payer and the amount
// filter the lists as bound conditions; switching lists drops what was staged.

#include "treasury/UChequeList.h"
#include "treasury/UResidVajhCaller.h"

class QComboBox;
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

inline const QString kMsgRcNoBouncedAccount = QStringLiteral(
    "حساب چکهاي برگشتي براي سيستم تعيين نشده است.\r\nشما نمي توانيد از اين قسمت استفاده نماييد");
inline const QString kMsgRcNotFound = kMsgCscNotFound;
inline const QString kMsgRcAskSave = QStringLiteral("آيا مايل به ذخيره وجه مربوطه مي باشيد ؟");
inline const QString kMsgRcNothingToSearch = kMsgCscNothingToSearch;

class TFReturnCheqe : public TChequeListForm, public TResidVajhCaller {
    Q_OBJECT
public:
    explicit TFReturnCheqe(QWidget* owner = nullptr);
    ~TFReturnCheqe() override;

    enum List { Bounced, Returned };
    List CurrentList() const;
    void SetList(List list);   // F2 / F3: the staged lines dropped without a question

    ui::RadioGroup* RgList;
    QLabel* LPayer;
    QPushButton* BPayer;
    QComboBox* CbSearchField;
    QLineEdit* EdSearch;
    QPushButton* BSearch;
    grid::GridView* Grid;
    int TmpRCheqeVajhID = 0;

    // "اجراي محدوده": the new-range question, then the list with the filters given.
    void RunRange();
    // The payer filter through the counter-party picker.
    void ChoosePayer();
    // The staged issue: into a new voucher (the date question first), into a chosen one,
    // or into a new one with the print.
    void IssueChanges(TChequeBatchIssue::Voucher voucher, bool print) override;
    // The new-state cell of the current row (the choice column's handler).
    void ChooseState(int value);
    // The search box's text on the search field, from the first row after a change.
    void Search();
    // Issues the handed-back receipt for the current returned row.
    void SodorRCheqeVajh(int Sg_NuSanad);

    void TakeResidVajh(CalledResidVajhFormKind kind, qint32 tmpVajhId) override;

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void load(bool filtered);
    void receiveMoney();
    QString bouncedAccount_;
    List shown_ = Bounced;            // the list loaded
    bool newSearch_ = true;
};

void RegisterReturnCheqeScreen();
