#pragma once
// The detailed party statement: for one party every line of its accounts under the
// debtors' and creditors' headings in a date range (dbo.RepBillGuys3), an invoice's line
// followed by its goods lines, with the running balance from the brought-forward, the
// totals up to the end day and the sums of the selected rows. The closing vouchers are
// left out of the rows and of every total, so the running balance ends on the totals.
//
// The chooser (F2, the header's section, a double click on a party label) lists the
// active parties the user may see, by kind and, for buyers, wholesale or retail; its name
// and code boxes filter the list. F5 (or Enter in the end date) runs, Ctrl+P prints, F6
// the start date, Esc the chooser's back or the screen's close.

#include "core/UBaseForm.h"
#include "platform/db/Currency.h"
#include "platform/db/MemTable.h"
#include "platform/db/Query.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class TPickPanel;
namespace grid {
class GridView;
}
namespace ui {
class RadioGroup;
class SolarDateEdit;
}

class TFBillGuy_Detail : public TQxForm {
    Q_OBJECT
public:
    explicit TFBillGuy_Detail(QWidget* owner = nullptr);

    QLabel* LbCode;      // "کد شرکت :"
    QLabel* LbName;      // "نام شرکت :"
    QLabel* LbTel;       // "تلفن :"
    QLabel* LbAddr;      // "آدرس :"
    ui::SolarDateEdit* AzEdit;
    ui::SolarDateEdit* TaEdit;
    QPushButton* BitBtn3;    // compute
    QToolButton* BitBtn4;    // print, the spreadsheet export below
    QPushButton* BitBtn5;    // close
    QLabel* EdBedehAzGhabl;
    QLabel* EdBestanAzGHabl;
    QLabel* EdMandeAzGhabl;
    QLabel* LbTashAzGhabl;
    QLabel* LbSumBedeh;
    QLabel* LbSumBestan;
    QLabel* LbSumMandeh;
    QLabel* LbSelBedeh;
    QLabel* LbSelBestan;
    QLabel* LbSelMandeh;
    grid::GridView* cxGrid1;
    TPickPanel* P_Guys;
    ui::RadioGroup* RG_Kind;        // buyers (default), sellers, all, colleagues
    ui::RadioGroup* RG_BuyerKind;   // all, wholesale, retail
    QLineEdit* E_Name;
    QLineEdit* E_Code;
    db::Query TGuys;
    db::MemTable RepBillGuyDetail;

    void OpenChooser();
    void Compute();
    void Print();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void applyKind();
    void choose();
    void chooserClosed();
    void updateSelectedSums();
    void fitColumns();
    QList<QWidget*> covered() const;
    QWidget* body_;
    bool shown_ = false;
};

void RegisterBillGuyDetail();

inline const QString kMsgBillDetailBadStart = QStringLiteral("تاريخ شروع گزارش را صحيح وارد کنيد");
inline const QString kMsgBillDetailBadEnd = QStringLiteral("تاريخ پايان گزارش را صحيح وارد کنيد");
