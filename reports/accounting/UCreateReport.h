#pragma once
// The statement layout dialog TFCreateReport ("تنظيم پارامترهاي گزارشات مالي"), modal: which
// accounts make up each line of a financial statement, the balance sheet ('T', lines 1 to
// 5) or the profit and loss ('S', lines 6 and 7). Three lists: the statement's visible
// lines (Rpt_Bill_H), the chart's accounts of the current line's groups as a tree
// (dbo.StatementLineGroups by the company's chart kind, Accountingkind), and the line's
// accounts (Rpt_Bill_D). Adding takes the tree's account (not a group, not twice, not
// beside one of its sub-accounts or parents on the same line), numbered from the line's
// base; removing takes one row or every row the dialog added (Can_Del); "حالت استاندارد"
// puts the server's standard layout back (dbo.Set_Rpt_Bill). The writes are declared
// operations that announce Rpt_Bill_D; the line's list reads itself again on that.
//
// The main window's CreateReportTaraznameh opens it on the balance sheet, CreateReportBill on
// the profit and loss (TCreateReportOpen).

#include "platform/db/Query.h"

#include <QDialog>
#include <QList>

class QPushButton;
namespace grid {
class GridView;
class TreeGridView;
}

struct TCreateReportOpen {
    QString kind = QStringLiteral("T");   // 'T' the balance sheet, 'S' the profit and loss
};

class TFCreateReport : public QDialog {
    Q_OBJECT
public:
    TFCreateReport(QWidget* owner, const TCreateReportOpen& open);
    explicit TFCreateReport(QWidget* owner = nullptr) : TFCreateReport(owner, {}) {}

    const QString Kind;
    db::Query MsLines;    // the statement's lines
    db::Query MsTree;     // the accounts offered for the current line
    db::Query MsList;     // the line's accounts
    grid::GridView* GridLines;
    grid::TreeGridView* TreeAcc;
    grid::GridView* GridList;
    QPushButton* BtnAdd;
    QPushButton* BtnRemove;
    QPushButton* BtnRemoveAll;
    QPushButton* BtnStandard;   // "حالت استاندارد"
    QPushButton* BtnClose;      // "بازگشت  Esc"

    int CurrentLine() const;
    void AddAccount();
    void RemoveOne();
    void RemoveAll();
    void Standard();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void lineChanged();
    void refreshList();
    void updateButtons();
    QList<int> levelLengths_;   // Accounting_Lvl.Lvl_Len by level, from level 1
    int shownLine_ = -1;
};

void RegisterCreateReportScreen();

inline const QString kMsgLayoutGroup = QStringLiteral("شما گروه را نمي توانيد انتخاب کنيد");
inline const QString kMsgLayoutTwice = QStringLiteral("اين حساب يکبار انتخاب شده است");
inline const QString kMsgLayoutChildChosen =
    QStringLiteral("زير مجموعه اين حساب انتخاب شده ، شما براي انتخاب اين قسمت بايد زير مجموعه ها را حذف  کنيد");
inline const QString kMsgLayoutParentChosen =
    QStringLiteral("والد اين حساب انتخاب شده ، شما براي انتخاب اين قسمت بايد والد را حذف  کنيد");
inline const QString kMsgLayoutCannotRemove = QStringLiteral("اين قسمت را نمي توانيد حذف کنيد");
inline const QString kMsgLayoutAskStandard = QStringLiteral(
    "با انجام اين کار ليست مربوطه حذف و به صورت استاندارد ايجاد مي گردد\n                آيا شما مايل هستيد که اين تغييرات انجام شود");
inline const QString kMsgLayoutStandardDone = QStringLiteral("تغييرات به صورت صحيح انجام شد");
