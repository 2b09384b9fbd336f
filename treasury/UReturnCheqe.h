#pragma once
// TFReturnCheqe ("عمليات بر روي اسناد دريافتي برگشت شده"): the received cheques that
// bounced, in two lists. The bounced cheques we hold (F2): a new state per cheque through
// the status dialog, staged in the screen's batch (TChequeBatch) and issued as one
// document (Sodore_Csc_Daryaftee;1, CscD_Kind 2). The cheques given back to their payer
// whose money is still due (F3): "دريافت وجه" opens the receipt form for the payer and
// the amount; the receipt it hands back is issued and the returned row settled in one
// unit of work (Sodore_ReturnCheqe_Vajh;1). The due-date range, the payer and the amount
// filter the lists as bound conditions; switching lists drops what was staged.

#include "core/UBaseForm.h"
#include "platform/db/Query.h"
#include "treasury/UChequeBatch.h"
#include "treasury/UResidVajhCaller.h"

#include <QHash>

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
inline const QString kMsgRcNotFound = QStringLiteral("چکي با شماره مورد نظر يافت نشد");
inline const QString kMsgRcAskSave = QStringLiteral("آيا مايل به ذخيره وجه مربوطه مي باشيد ؟");
inline const QString kMsgRcNothingToSearch = QStringLiteral(
    "هيچ موردي براي جستجو وجود ندارد\r\nدر ابتدا با استفاده از کليد \"اجراي محدوده\" ،چکهاي خود را انتخاب نماييد");

class TFReturnCheqe : public TQxForm, public TResidVajhCaller {
    Q_OBJECT
public:
    explicit TFReturnCheqe(QWidget* owner = nullptr);
    ~TFReturnCheqe() override;

    enum List { Bounced, Returned };
    List CurrentList() const;
    void SetList(List list);   // F2 / F3: the staged lines dropped without a question

    ui::RadioGroup* RgList;
    ui::SolarDateEdit *EdFrom, *EdTo, *EdDate;
    QLabel* LPayer;
    QPushButton* BPayer;
    ui::CurrencyEdit* EdPrice;
    QPushButton* BRange;
    QComboBox* CbSearchField;
    QLineEdit *EdSearch, *EdNote;
    QPushButton* BSearch;
    grid::GridView* Grid;
    QToolButton* BIssue;        // "صدور تغييرات  Ctrl+S", its menu "صدور تغييرات در سند مورد نظر"
    QPushButton *BIssuePrint, *BBack;
    db::Query MsList;
    TChequeBatch Batch;
    QString CodeHesab;          // the payer filter
    int TmpRCheqeVajhID = 0;

    // "اجراي محدوده": the new-range question, then the list with the filters given.
    void RunRange();
    // The payer filter through the counter-party picker.
    void ChoosePayer();
    // The staged issue: into a new voucher (the date question first), into a chosen one,
    // or into a new one with the print.
    void IssueChanges(TChequeBatchIssue::Voucher voucher, bool print);
    // The new-state cell of the current row (the choice column's handler).
    void ChooseState(int value);
    // The search box's text on the search field, from the first row after a change.
    void Search();
    // Issues the handed-back receipt for the current returned row.
    void SodorRCheqeVajh(int Sg_NuSanad);

    bool HasUnsavedWork() const override;
    bool AskToClose() override;
    void TakeResidVajh(CalledResidVajhFormKind kind, qint32 tmpVajhId) override;

protected:
    void FormShow() override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void load(bool filtered);
    void receiveMoney();
    QString bouncedAccount_;
    QHash<qint64, int> states_;       // the new state chosen per cheque (its current row)
    QHash<qint64, QString> targets_;  // the chosen target's name
    List shown_ = Bounced;            // the list loaded
    bool newSearch_ = true;
    bool closed_ = false;
};

void RegisterReturnCheqeScreen();
