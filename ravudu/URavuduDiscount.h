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

#include "platform/db/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Connection;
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

// Saves the draft through New_RavuduDiscount or Edit_RavuduDiscount (one transaction on the
// server) and returns the procedure's code: 1 saved; -2 the days collide, -3 the hours, -4 a
// goods rule without goods, -5 the kind changed, -1 otherwise. kind is "R" or "S".
int SaveRavuduRule(const TRavuduRuleDraft& rule, const QString& kind, db::Connection* c = nullptr);

// The goods of stored rule rdId as the editor's list (code, name, kind, amount), in the
// order they were saved.
TRavuduRuleGoods LoadRavuduRuleGoods(int rdId, db::Connection* c = nullptr);
