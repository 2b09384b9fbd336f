#pragma once
// TFVajhVosoli ("انتخاب چک جهت واگذاري"): in a payment, the received cheques on hand that
// the user ticks and assigns to the payee; the dialog stores each ticked cheque as a line of
// kind 3 of the temporary document itself (kNewAssignedLine, all of one assignment in one
// unit of work) and has its parent read its lines again. The list is the parent's assign
// list (treasury/UExistingCheques.h), opened again with the range's filters (due date from
// and to, amount smaller, equal or greater, the payer), which lose every tick. The search
// walks through the rows whose cheque number, endorsement number or receipt number holds
// the typed text.

#include "platform/db/MemTable.h"
#include "treasury/UExistingCheques.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TVajhLineParent;
namespace grid {
class GridView;
}
namespace ui {
class CurrencyEdit;
class SolarDateEdit;
}

// The forms that open the dialog, in this order.
enum VMF_Kind { VMF_ResidVajh, VMF_GetVajh, VMF_BRResidVajh };

inline const QString kMsgAssignEmpty = QStringLiteral("چکي براي وصول وجود ندارد.");
inline const QString kMsgAssignAskRange = QStringLiteral(
    "با انتخاب اجراي محدوده کليه انتخاب ها ، به حالت غير انتخاب تبديل مي شوند.\rآيا مايل به ادامه کار هستيد؟");
inline const QString kMsgAssignSearchEmpty = QStringLiteral(
    "هيچ موردي براي جستجو وجود ندارد\r\nدر ابتدا با استفاده از کليد \"اجراي محدوده\" ،چکهاي خود را انتخاب نماييد");
inline const QString kMsgAssignNotFound = QStringLiteral("شماره مورد نظر يافت نشد");
inline const QString kMsgAssignNoMore = QStringLiteral("شماره مورد نظر ديگر يافت نشد");
inline const QString kMsgAssignUserCodeNotFound = QStringLiteral("پشت نمره مورد نظر يافت نشد");
inline const QString kMsgAssignUserCodeNoMore = QStringLiteral("پشت نمره مورد نظر ديگر يافت نشد");

class TFVajhVosoli : public QDialog {
    Q_OBJECT
public:
    // The parent's list request (its direction, document, payee and variant).
    TFVajhVosoli(QWidget* owner, TVajhLineParent* parent, const TChequeListRequest& list, VMF_Kind kind);

    qint32 ResidVajhID;
    QString AccCodeTarafHesab;
    VMF_Kind KindMainForm;

    ui::SolarDateEdit *EdAzDate, *EdTaDate;
    ui::CurrencyEdit* EdMablagh;
    QRadioButton *Rb_Smaller, *Rb_Equal, *Rb_Greater;
    QLineEdit *EdSahebCode, *EdSahebName;
    QToolButton *B_SahebCode, *B_SahebName;
    QPushButton *dxButton1, *dxButton4;    // "اجراي محدوده", "حذف محدوده"
    QComboBox* Co_Filter;
    QLineEdit* EdSearch;
    QToolButton* SpeedButton1;             // the search (F6)
    grid::GridView* cxGrid1;
    QPushButton *BitBtn1, *B_Return;       // "واگذاري چک", "بازگشت"
    db::MemTable MtList;                   // the list with its ticks ("Sel")

    // Stores the ticked cheques (Ctrl+S, its button, Enter in the grid).
    void Assign();
    // The range with the filters as typed (after the question); false when not asked on.
    bool ApplyRange();
    // Clears the filters and the search text, then the range.
    void ClearRange();
    void ChoosePayer();
    void Search();
    // Ticks the row of cheque `id` (what a click on its tick box does).
    void Tick(qint64 id, bool on);
    int LastSearchRow = 0;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void reopen(const QList<qint64>& keepTicked = {});
    QString searchField() const;
    TVajhLineParent* parent_;
    TChequeListRequest list_;
    bool NewSearch = true;
};

// Shows the dialog for the parent, over its assign list; the parent reads its lines after
// each assignment.
void ShowVajhVosoli(QWidget* owner, TVajhLineParent* parent, const TChequeListRequest& list, VMF_Kind kind);
