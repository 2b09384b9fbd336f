#pragma once
// The retail discount rules (db/company/layer/091_ravudu_discount.sql and
// 098_ravudu_discount_rules.sql).
//
// The rule in force: ActiveRetailRule() asks dbo.RavuduDiscountInForce for the rule in
// force at the server's present minute; the retail screens call it and never read
// RavuduDiscount_H themselves. A goods rule leaves each line's discount to
// dbo.CalcRavuduTakhfif (GetRavuduTakhfif); an invoice rule gives the invoice discount of
// ApplyInvoiceRule.
//
// A rule's goods while it is being edited live in the client (TRavuduRuleGoods) and go to
// New_RavuduDiscount / Edit_RavuduDiscount as three arrays: codes, kinds, amounts.

#include "core/UListForm.h"
#include "core/UOperation.h"
#include "platform/db/Currency.h"
#include "platform/db/Query.h"
#include "ravudu/UMarket.h"

#include <QDate>
#include <QList>
#include <QString>

class QLabel;
class QPushButton;
class QStackedWidget;
namespace db {
class Connection;
}
namespace grid {
class GridView;
}

struct TRetailRule {
    int rdId = 0;            // 0: no rule in force
    QString kindOfKala;      // "A" an invoice rule, "L" a goods rule
    int freeKind = 2;        // invoice rules: 0 an amount, 1 a percentage
    Currency freeQty;        // the amount in rials or the percentage

    bool InForce() const { return rdId != 0; }
    bool IsInvoiceRule() const { return InForce() && kindOfKala == u"A"; }
    bool IsGoodsRule() const { return InForce() && kindOfKala == u"L"; }
};

// The rule in force now on the company connection (FDM1's unless given); an empty rule
// when none is. Database errors are thrown.
TRetailRule ActiveRetailRule(db::Connection* c = nullptr);

// The invoice discount of an invoice rule on an invoice of sumPrice of lines and sumTax of
// tax: the amount, or the percentage of sumPrice + sumTax, to whole rials, halves to the
// even neighbour. 0 for an invoice without lines (both sums 0), a goods rule or no rule.
Currency ApplyInvoiceRule(Currency sumPrice, Currency sumTax, const TRetailRule& rule);

// One goods item of a goods rule: kind 0 an amount in rials off each unit, 1 a percentage.
struct TRavuduRuleGood {
    QString kCode;
    QString kName;
    Currency price;
    int kind = 0;
};
using TRavuduRuleGoods = QList<TRavuduRuleGood>;

// A rule as the editor saves it. rdId 0 makes a new rule.
struct TRavuduRuleDraft {
    int rdId = 0;
    QDate fromDate, toDate;
    QString fromTime, toTime;   // empty: "00:01:00" and "23:59:00"
    QString note;
    QString kindOfKala = QStringLiteral("A");
    int freeKind = 0;
    Currency freeQty;
    TRavuduRuleGoods goods;     // a goods rule's
};

// The installation's kind as the procedures take it: "S" the sale stations ([Install]
// RavuduKind "Store"), "R" otherwise.
QString RavuduKindCode();

// The record of the draft as the writers take it (the kind "R" or "S", empty hours as
// "00:01:00" and "23:59:00", a goods rule's kind 2 and amount 0, the goods as the three
// arrays K_Codes, K_Kinds, K_Amounts).
TRecord RavuduRuleRecord(const TRavuduRuleDraft& rule, const QString& kind);

// The editor's and the writers' refusals: the days, the hours, a goods rule without goods.
inline const QString kMsgRuleDatesTaken = QStringLiteral("بازه تاريخي وارد شده قبلا استفاده شده است.");
inline const QString kMsgRuleHoursTaken = QStringLiteral("بازه زماني تعريف شده براي اين بازه تاريخي قبلا استفاده شده است");
inline const QString kMsgRuleWithoutGoods = QStringLiteral("شما هيچ كالايي را براي اعمال تخفيف تعيين نكرده اي.");

// The writers as declared operations, with every status's text.
extern const TOperation kNewRavuduDiscount;
extern const TOperation kEditRavuduDiscount;
extern const TOperation kDelRavuduDiscount;
extern const TOperation kSwapRavuduDiscountPriority;

// Saves the draft through New_RavuduDiscount or Edit_RavuduDiscount (one transaction on the
// server) and returns the procedure's code: 1 saved; -2 the days collide, -3 the hours, -4 a
// goods rule without goods, -5 the kind changed, -1 otherwise. kind is "R" or "S".
int SaveRavuduRule(const TRavuduRuleDraft& rule, const QString& kind, db::Connection* c = nullptr);

// The goods of stored rule rdId as the editor's list (code, name, kind, amount), in the
// order they were saved.
TRavuduRuleGoods LoadRavuduRuleGoods(int rdId, db::Connection* c = nullptr);

// One list of the rule screen: every rule (the retail program's layout), or the invoice
// rules or the goods rules of the sale stations' layout. Goods rules and the retail list
// show the current rule's goods lines under the rules; the goods rules are in priority
// order with the arrows "تغيير اولويت" in each row. New lives on the screen (its F2), edit
// and delete here (F4, F3 while the list has the focus).
class TRavuduRuleList : public TMarketPage {
    Q_OBJECT
public:
    enum Which { AllRules, InvoiceRules, GoodsRules };
    TRavuduRuleList(QWidget* parent, Which which, bool store);

    db::Query MsRules;  // RD_ID, Dis_* and AzDate, TaDate, FreeKind, FreeQty, KindOfKala
    db::Query MsLines;  // the current rule's goods: RD_KCode, K_Name1, FreeKind, RD_FreeQty
    grid::GridView* G_Lines = nullptr;   // none for the invoice rules
    QLabel* L_Caption = nullptr;          // the sale stations' caption over the grid

    // Exchanges the current goods rule's priority with the row above (up) or below it;
    // nothing at the top or the bottom. The cursor stays on the moved rule.
    void MovePriority(bool up);
    // The arrow buttons of a row (the goods rules).
    QPushButton* ArrowButton(int viewRow, bool up) const;
    Which Kind() const { return which_; }

private:
    void followRule();
    void placeArrows();
    Which which_;
    bool store_;
};

// The retail discount rules (caption "اعمال تخفيفات كالا"): the retail program's one list
// (page Tb_Ravudu) or the sale stations' two (page Tb_Pos), by [Install] RavuduKind. At a
// branch installation the rules come from the centre: nothing is changed here, printing
// still works.
class TFRavuduDiscount : public TQxForm {
    Q_OBJECT
public:
    explicit TFRavuduDiscount(QWidget* owner = nullptr);

    bool Store;                       // the sale stations' layout
    QStackedWidget* PageControl;
    QWidget* Tb_Ravudu;
    QWidget* Tb_Pos;
    TRavuduRuleList* RavuduList;      // Tb_Ravudu
    TRavuduRuleList* InvoiceList;     // Tb_Pos, above
    TRavuduRuleList* GoodsList;       // Tb_Pos, below
    QPushButton* B_New;
    QPushButton* B_Print;
    QPushButton* B_Back;

    void NewRule();
    // The current rule of the retail list or of the goods rules, printed on a template of
    // the group "POS_Takhfif" with "TCode" its number.
    void PrintRule();
    // The list the edit and delete of the retail layout, or the print, act on.
    TRavuduRuleList* PrintedList() const { return Store ? GoodsList : RavuduList; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

void RegisterRavuduDiscountScreens();
