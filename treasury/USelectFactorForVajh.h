#pragma once
// TFSelectFactorForVajh ("انتخاب فاکتورهاي مرتبط با وجه"): the sale invoices a receipt
// being entered pays, and how much of the receipt goes to each, kept at once in TmpFo_Vajh
// against the temporary receipt; the receipt's issue turns them into settlement rows.
// K_Resid: the user picks the counter-party's open invoices (F2, each with what remains of
// it, editable; F3 removes one without a question); K_Factor: the receipt belongs to one
// other document, whose temporary id and amount make its only row. The confirm refuses a
// chosen total above the received total; every listed row counts, the K_Factor row too.

#include "platform/db/Currency.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
namespace grid {
class GridView;
}

enum class TSelectFactorKind { K_Resid, K_Factor };

struct TSelectFactorForVajhOpen {
    TSelectFactorKind KindForm = TSelectFactorKind::K_Resid;
    qint32 TmpVajhId = 0;        // the temporary receipt
    QString AccCode;             // its counter-party
    Currency FactorPrice;        // K_Factor: the calling document's amount
    qint32 TmpFoId = 0;          // K_Factor: the calling document's temporary id
    Currency Received;           // the receipt's total money ("مبلغ وجه دريافتي :")
};

inline const QString kMsgSelFactorOverTotal = QStringLiteral(" جمع مبلغ فاکتورها از مبلغ دريافتي بزرگتراست. ");
inline const QString kMsgSelFactorNoData = QStringLiteral("داده اي براي انتخاب وجود ندارد.");
inline const QString kMsgSelFactorInsertError = QStringLiteral("Error_in_Insert");

class TFSelectFactorForVajh : public QDialog {
    Q_OBJECT
public:
    TFSelectFactorForVajh(QWidget* owner, const TSelectFactorForVajhOpen& open);
    ~TFSelectFactorForVajh() override;

    TSelectFactorForVajhOpen Open;
    db::Query MsChosen, MsOpen;
    db::MemTable MtChosen;               // the chosen rows; the amount is edited here
    QLineEdit* Ed_Received;
    QPushButton *B_F2, *B_F3, *B_Ok, *B_Back;
    grid::GridView* cxGrid1;
    QLabel* L_Sum;
    QWidget* P_Choose;                   // "انتخاب فاکتور"
    grid::GridView* cxGridOpen;
    QPushButton *B_ChooseOk, *B_ChooseCancel;

    void ReadChosen();
    void OpenChooser();                  // F2
    void ChooseCurrent();                // Enter, double click, "تاييد" in the panel
    void CloseChooser();
    void RemoveCurrent();                // F3
    void Confirm();                      // "تاييد  Ctrl+S", Ctrl+P
    Currency ChosenSum() const;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool insertRow(const QVariant& nuFo, const QVariant& tmpFo, Currency amount);
    bool shown_ = false, openRead_ = false;
};

// The receipt form's command: opens the chooser modally; false when it was cancelled.
bool ShowSelectFactorForVajh(QWidget* owner, const TSelectFactorForVajhOpen& open);
