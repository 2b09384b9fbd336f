#pragma once
// TFCheqeDaryaftee ("چکهاي دريافتي"): the received cheques on hand (F2) or assigned (F3).
// A new state per cheque comes from the received-cheque status dialog
// (TFCheqeDaryaftee_CSC) and is staged in the screen's batch (TChequeBatch, TypeTemp 1);
// the batch is issued as one document (Sodore_Csc_Daryaftee;1, CscD_Kind 0 on hand, 1
// assigned). The due dates, the payer (the counter-party picker on the creditors
// heading) and the amount filter the list as bound conditions; the search box finds a
// cheque by number or back number as a prefix. The details page corrects an on-hand
// cheque's number, due date, account number, bank and back number (UPD_D_Cheqe;1). The
// due-cheque notice sets RadioGroup1 and TaTarikh and runs the range (dxButton6Click).

#include "core/UOperation.h"
#include "treasury/UChequeList.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
class RadioGroup;
class SolarDateEdit;
}

inline const QString kMsgDcCorrected = QStringLiteral("تغييرات مورد نظر به درستي اعمال شد.");
inline const QString kMsgDcNoNumber = QStringLiteral("شماره چک را به درستي وارد کنيد");
inline const QString kMsgDcBadDate = QStringLiteral("يک تاريخ منطقي وارد کنيد");
inline const QString kMsgDcNoBank = QStringLiteral("نام بانک صادر کننده چک را وارد نماييد");
inline const QString kMsgDcNoJary = QStringLiteral("جاري چک دريافتي را وارد نماييد");

// The correction of an on-hand cheque: 1 done, -1 moved on meanwhile, else a failure.
extern const TOperation kUpdDCheqe;

class TFCheqeDaryaftee : public TChequeListForm {
    Q_OBJECT
    Q_PROPERTY(int RadioGroup1 READ viewIndex WRITE setViewIndex)
    Q_PROPERTY(QString TaTarikh READ toDate WRITE setToDate)
public:
    explicit TFCheqeDaryaftee(QWidget* owner = nullptr);
    ~TFCheqeDaryaftee() override;

    enum View { OnHand, Assigned };
    View CurrentView() const;
    // F2 / F3: the staged lines dropped without a question, a new batch, the list anew.
    void SetView(View view);

    QTabWidget* Pages;
    ui::RadioGroup* RgView;    // " انتخاب نوع چک "
    QGroupBox* GbPayer;        // "  چکهاي دريافت شده "
    QWidget* FilterPanel;
    QLabel* LPayer;
    QPushButton* BPayer;
    QComboBox* CbSearchField;
    QLineEdit* EdSearch;
    QPushButton* BSearch;
    grid::GridView* Grid;
    // The details page.
    QLabel *LDPayer, *LDPrice;
    QLineEdit *EdDNo, *EdDPlace, *EdDUserCode, *EdDJary;
    ui::SolarDateEdit* EdDDate;
    QPushButton *BEdit, *BConfirm, *BCancelEdit;

    bool NewSearch = true;
    double CheqeID_ForUpdate = -1;   // the row on the details page

    void ChoosePayer();
    void IssueChanges(TChequeBatchIssue::Voucher voucher, bool print) override;
    void ChooseState(int value);
    void Search();
    // The details page: "اصلاح", "تايـيد", "انصراف".
    void StartEdit();
    void ConfirmEdit();
    void CancelEdit();

public slots:
    // "اجراي محدوده": the new-range question, then the list with the filters given.
    void dxButton6Click();

protected:
    void FormShow() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    int viewIndex() const;
    void setViewIndex(int index);
    QString toDate() const;
    void setToDate(const QString& solar);
    void load(bool filtered);
    void pageChanged(int index);
    void loadDetails();
    void clearDetails();
    View shown_ = OnHand;
};

void RegisterCheqeDaryafteeScreen();
