// The retail discount rules against the real server: the rule in force at set moments (the
// minute rounding, the hours of each day), the goods line's discount by priority and after
// a swap, the invoice discount's rounding, the saving rules (collisions, kinds, the goods
// arrays) and their repetition under the lock, and the rights of the writers.

#include "ravudu/URavuduDiscount.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The stored rules in these tests mostly start on this day, and the data rows and SQL texts spell
// out moments around it as plain strings, so moving it means moving those strings too.
const QDate kDay1(2024, 5, 1);

// Builds an invoice rule, kind "A". With freeKind 1 qty is a percentage, with 0 an amount in
// rials. The hours az and ta are empty unless a test gives them. rdId is left alone, so saving the
// draft makes a new rule; a test that edits sets rdId afterwards.
TRavuduRuleDraft invoiceRule(const QString& note, QDate from, QDate to, int freeKind, QStringView qty,
                             const QString& az = {}, const QString& ta = {})
{
    TRavuduRuleDraft r;
    r.note = note;
    r.fromDate = from;
    r.toDate = to;
    r.fromTime = az;
    r.toTime = ta;
    r.kindOfKala = QStringLiteral("A");
    r.freeKind = freeKind;
    r.freeQty = Currency::FromString(qty);
    return r;
}

// Takes the invoice draft with a zero discount and turns it into kind "L", because the discount of
// a goods rule sits in its goods lines and not in its header.
TRavuduRuleDraft goodsRule(const QString& note, QDate from, QDate to, const TRavuduRuleGoods& goods,
                           const QString& az = {}, const QString& ta = {})
{
    TRavuduRuleDraft r = invoiceRule(note, from, to, 0, u"0", az, ta);
    r.kindOfKala = QStringLiteral("L");
    r.goods = goods;
    return r;
}

// The aggregate takes the amount before the kind, the reverse of the parameters here. The name
// stays empty, since saving needs only the code; goodsLines() relies on that to show that a loaded
// name comes from the server.
TRavuduRuleGood good(const QString& code, int kind, QStringView amount)
{
    return {code, QString(), Currency::FromString(amount), kind};
}

}  // namespace

// The tests share one company database, made once in initTestCase(). Each test that stores rules
// empties the rule table first, so none depends on what ran before it; invoiceDiscount() works on
// values alone and needs no stored rule.
class TstDiscountRules : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    // QVariant::toInt gives 0 for a value that is no number, so a 0 from here does not by itself
    // prove that the query counted zero.
    int number(const QString& sql) { return w->yearValue(sql).toInt(); }
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // A data-driven test calls this again for every row, since a rule left by the previous row
    // could collide with the next save or take part in the priorities.
    void clear() { w->year(QStringLiteral("DELETE FROM dbo.RavuduDiscount_H")); }
    // The note serves as the key, so within a test it has to be unique among the stored rules.
    int idOf(const QString& note) { return number(QStringLiteral("SELECT RD_ID FROM dbo.RavuduDiscount_H WHERE Dis_Note = '%1'").arg(note)); }
    // The rule in force at the moment: its description, or "" for none.
    QString inForceAt(const QString& at)
    {
        // The inner SELECT is a scalar subquery: with no rule it yields NULL, which coalesce turns
        // into "", and with two rows PostgreSQL raises an error. The query therefore also checks
        // that at most one rule is in force at a moment.
        return text(QStringLiteral("SELECT coalesce((SELECT h.Dis_Note FROM dbo.RavuduDiscountInForce('%1') f "
                                   "JOIN dbo.RavuduDiscount_H h ON h.RD_ID = f.RD_ID), '')").arg(at));
    }
    // The line is fixed at a price of 1000 and a quantity of 2. The cast to two decimals gives the
    // text one form, so 200 compares as "200.00".
    QString takhfifAt(const QString& code, const QString& at)
    {
        return text(QStringLiteral("SELECT dbo.CalcRavuduTakhfifAt('%1', 1000, 2, '%2')::numeric(19,2)::text").arg(code, at));
    }
    // Saves over the world's own connection in the kind "R" or "S". The result is 1 when saved;
    // the refusals met in these tests are -1 for invalid input or a rule that is gone, -2 for a
    // collision, -4 for no goods and -5 for a changed invoice/goods kind.
    int save(const TRavuduRuleDraft& r, const QString& kind) { return SaveRavuduRule(r, kind, &w->co()); }
    // Gives each line as code:kind:amount in RowID order, so a comparison also checks that the
    // lines were written in the order of the draft's goods.
    QString goodsOf(const QString& note)
    {
        return text(QStringLiteral("SELECT coalesce(string_agg(d.RD_KCode || ':' || d.RD_FreeKind || ':' || d.RD_FreeQty::numeric(19,3), ',' "
                                   "ORDER BY d.RowID), '') FROM dbo.RavuduDiscount_D d JOIN dbo.RavuduDiscount_H h "
                                   "ON h.RD_ID = d.RD_ID WHERE h.Dis_Note = '%1'").arg(note));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("discountrules"));
        // G9 is inactive on purpose, for the refusal in goodsLines(); the code ZZ used there must
        // stay out of this list.
        w->year(QStringLiteral(
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, Active) VALUES "
            "  ('G1', 'شير', true, 'I', true), ('G2', 'نان', true, 'I', true), ('G3', 'پنير', true, 'I', true),"
            "  ('G9', 'کهنه', true, 'I', false)"));
    }
    void cleanupTestCase() { w.reset(); }

    // Which rule is in force at a set moment of the server's clock.
    void inForce_data()
    {
        QTest::addColumn<QString>("at");
        QTest::addColumn<QString>("rule");
        // A rule without hours counts from 00:01 to 23:59, and the moment is rounded to the minute
        // before it is compared. 00:00:29 becomes 00:00 and is too early, while 00:00:30 becomes
        // 00:01 and is in.
        QTest::newRow("first day 00:00:29: not yet") << "2024-05-01 00:00:29" << "";
        QTest::newRow("first day 00:00:30: rounds to 00:01") << "2024-05-01 00:00:30" << "whole";
        QTest::newRow("last day 23:59:29") << "2024-05-10 23:59:29" << "whole";
        // 23:59:30 rounds up to 00:00 of May 11, past the last day, while 23:59:29 in the row
        // above still rounds down to 23:59.
        QTest::newRow("last day 23:59:30: rounds past it") << "2024-05-10 23:59:30" << "";
        QTest::newRow("hours rule, day 5 at 11:00") << "2024-05-25 11:00:00" << "hours";
        // The hours bound each day by itself. This moment lies between the rule's first day at
        // 10:00 and its last day at 12:00, yet no rule is in force, because 15:00 is outside 10:00
        // to 12:00.
        QTest::newRow("hours rule, day 5 at 15:00") << "2024-05-25 15:00:00" << "";
        QTest::newRow("hours rule, day 1 at 23:00") << "2024-05-21 23:00:00" << "";
        QTest::newRow("no rule") << "2024-07-01 12:00:00" << "";
        QTest::newRow("goods rule's day") << "2024-06-03 12:00:00" << "goods";
        QTest::newRow("invoice rule's day") << "2024-06-08 12:00:00" << "invoice";
    }
    void inForce()
    {
        QFETCH(QString, at);
        QFETCH(QString, rule);
        clear();
        // The four rules have separate days. That lets invoice and goods rules be stored side by
        // side without a -2, and leaves at most one candidate for any moment.
        QCOMPARE(save(invoiceRule(QStringLiteral("whole"), kDay1, QDate(2024, 5, 10), 1, u"10"), u"R"_s), 1);
        QCOMPARE(save(invoiceRule(QStringLiteral("hours"), QDate(2024, 5, 21), QDate(2024, 5, 30), 1, u"10", u"10:00:00"_s,
                                  u"12:00:00"_s), u"S"_s), 1);
        QCOMPARE(save(goodsRule(QStringLiteral("goods"), QDate(2024, 6, 1), QDate(2024, 6, 5), {good(u"G1"_s, 1, u"10")}), u"S"_s), 1);
        QCOMPARE(save(invoiceRule(QStringLiteral("invoice"), QDate(2024, 6, 6), QDate(2024, 6, 10), 0, u"500"), u"S"_s), 1);
        QCOMPARE(inForceAt(at), rule);
        // The goods line's discount exactly when a goods rule is in force.
        QCOMPARE(takhfifAt(u"G1"_s, at), rule == u"goods" ? u"200.00"_s : u"0.00"_s);
    }

    // Two goods rules on one goods item: the higher priority's discount (the newer rule
    // heads the list), after a swap the other's; a swap of one rule with itself or a
    // non-goods rule changes nothing.
    void priorities()
    {
        clear();
        QCOMPARE(save(goodsRule(u"first"_s, kDay1, QDate(2024, 5, 10), {good(u"G1"_s, 0, u"30"), good(u"G2"_s, 1, u"5")}), u"S"_s), 1);
        // Saved later, so it gets the higher priority. Sharing the days with "first" is allowed
        // only because both are goods rules of kind "S".
        QCOMPARE(save(goodsRule(u"second"_s, kDay1, QDate(2024, 5, 10), {good(u"G1"_s, 1, u"50")}), u"S"_s), 1);
        const QString at = QStringLiteral("2024-05-05 12:00:00");
        QCOMPARE(takhfifAt(u"G1"_s, at), u"1000.00"_s);  // 50 % of 2 × 1000
        // Priority is settled per goods item: "second" ranks higher but does not name G2, so the
        // line falls back to "first", 5 % of 2000.
        QCOMPARE(takhfifAt(u"G2"_s, at), u"100.00"_s);   // only the first names it
        const int first = idOf(u"first"_s), second = idOf(u"second"_s);
        // The larger number is the higher priority.
        QVERIFY(number(QStringLiteral("SELECT Dis_Priority FROM dbo.RavuduDiscount_H WHERE RD_ID = %1").arg(second))
                > number(QStringLiteral("SELECT Dis_Priority FROM dbo.RavuduDiscount_H WHERE RD_ID = %1").arg(first)));
        QCOMPARE(number(QStringLiteral("SELECT dbo.Swap_RavuduDiscountPriority(%1, %2)").arg(first).arg(second)), 1);
        QCOMPARE(takhfifAt(u"G1"_s, at), u"60.00"_s);    // 30 rials off each of 2
        QCOMPARE(text(QStringLiteral("SELECT h.Dis_Note FROM dbo.RavuduDiscountInForce('%1') f JOIN dbo.RavuduDiscount_H h "
                                     "USING (RD_ID)").arg(at)), u"first"_s);
        // Joins each note with its priority in RD_ID order, an order no swap can change, so any
        // exchange of priorities shows as a different text.
        const QString prio = QStringLiteral("SELECT string_agg(Dis_Note || Dis_Priority, ',' ORDER BY RD_ID) FROM dbo.RavuduDiscount_H");
        const QString before = text(prio);
        // Both placeholders are %1, so the single arg() fills them with the same id. The call
        // still returns 1 although nothing changes.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Swap_RavuduDiscountPriority(%1, %1)").arg(first)), 1);
        QCOMPARE(text(prio), before);
        // Placed in June because an invoice rule on the goods rules' days in May would be refused
        // with -2.
        QCOMPARE(save(invoiceRule(u"inv"_s, QDate(2024, 6, 1), QDate(2024, 6, 2), 0, u"5"), u"S"_s), 1);
        QCOMPARE(number(QStringLiteral("SELECT dbo.Swap_RavuduDiscountPriority(%1, %2)").arg(first).arg(idOf(u"inv"_s))), -1);
        // Restricted to goods rules, since "inv" was added after the text in before was taken and
        // would make the two differ.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Dis_Note || Dis_Priority, ',' ORDER BY RD_ID) FROM dbo.RavuduDiscount_H "
                                     "WHERE Dis_KindOfKala = 'L'")), before);
    }

    void invoiceDiscount_data()
    {
        QTest::addColumn<QString>("sumPrice");
        QTest::addColumn<QString>("sumTax");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("freeKind");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("discount");
        // The percentage is taken of price and tax together: 13,456 × 10 % = 1,345.6, rounded to
        // 1,346.
        QTest::newRow("10 % of 12,345 + 1,111") << "12345" << "1111" << "A" << 1 << "10" << "1346";
        QTest::newRow("an amount") << "12345" << "1111" << "A" << 0 << "700" << "700";
        // Halves go to the even neighbour: 1.5 becomes 2 here, and 2.5 in the next row becomes 2
        // as well. Ordinary rounding up would pass this row and fail that one.
        QTest::newRow("half a rial up to even") << "15" << "0" << "A" << 1 << "10" << "2";
        QTest::newRow("half a rial down to even") << "25" << "0" << "A" << 1 << "10" << "2";
        // The product is 2.50001. Rounding has to see all of it, because cutting it to four
        // decimals first leaves exactly 2.5, which goes to 2.
        QTest::newRow("just over a half") << "25.0001" << "0" << "A" << 1 << "10" << "3";
        // Tells whether the third decimal of the percentage survives: 12.34 would give 123,400.
        QTest::newRow("a three-decimal percentage") << "1000000" << "0" << "A" << 1 << "12.345" << "123450";
        // A fixed amount is not granted on an empty invoice, so the discount never exceeds a total
        // of 0 here.
        QTest::newRow("no lines") << "0" << "0" << "A" << 0 << "700" << "0";
        QTest::newRow("a goods rule") << "12345" << "0" << "L" << 2 << "0" << "0";
        // The empty kind makes invoiceDiscount() set rdId to 0, which stands for no rule. The
        // percentage is filled in all the same, so a calculation that ignored the id would show up
        // as 1234.
        QTest::newRow("no rule") << "12345" << "0" << "" << 1 << "10" << "0";
    }
    void invoiceDiscount()
    {
        QFETCH(QString, sumPrice);
        QFETCH(QString, sumTax);
        QFETCH(QString, kind);
        QFETCH(int, freeKind);
        QFETCH(QString, qty);
        QFETCH(QString, discount);
        TRetailRule rule;
        // Any id other than 0 will do, because the rule is passed by value here and nothing is
        // looked up in the database.
        rule.rdId = kind.isEmpty() ? 0 : 7;
        rule.kindOfKala = kind;
        rule.freeKind = freeKind;
        rule.freeQty = Currency::FromString(qty);
        QCOMPARE(ApplyInvoiceRule(Currency::FromString(sumPrice), Currency::FromString(sumTax), rule), Currency::FromString(discount));
    }

    // The rule in force as the client reads it.
    void activeRule()
    {
        clear();
        QCOMPARE(ActiveRetailRule(&w->co()).InForce(), false);
        const QDate today = QDate::currentDate();
        // The hours are given in full because the default ones leave out the first minute of a
        // day. With a day added on either side, the rule also holds when the moment rounds past
        // midnight or the server's date differs from the client's.
        QCOMPARE(save(invoiceRule(u"today"_s, today.addDays(-1), today.addDays(1), 1, u"12.5", u"00:00:00"_s, u"23:59:59"_s), u"S"_s), 1);
        const TRetailRule r = ActiveRetailRule(&w->co());
        QCOMPARE(r.rdId, idOf(u"today"_s));
        QVERIFY(r.IsInvoiceRule());
        QCOMPARE(r.freeKind, 1);
        QCOMPARE(r.freeQty, Currency::FromString(u"12.5"));
    }

    // The saving rules, each case on its own stored rules: the code the save returns.
    void saving_data()
    {
        QTest::addColumn<QString>("stored");   // "A" or "L" rule of May 1..10 in the kind, or "" none
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("newKind");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("az");
        QTest::addColumn<QString>("ta");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<int>("code");
        const QDate d10(2024, 5, 10), d15(2024, 5, 15), d20(2024, 5, 20);
        // In "S" goods rules may share days, as their priorities settle which one applies. The
        // same overlap in "R" is refused further down.
        QTest::newRow("S: two goods rules, same days") << "L" << "S" << "L" << kDay1 << d10 << "" << "" << "" << 1;
        // Both end days belong to a rule, so a new rule starting on May 10 collides with one
        // ending on May 10; the first free day is May 11, as "R: the day after" shows.
        QTest::newRow("S: goods rule touching an invoice rule") << "A" << "S" << "L" << d10 << d15 << "" << "" << "" << -2;
        QTest::newRow("S: invoice rule over a goods rule") << "L" << "S" << "A" << d10 << d15 << "" << "" << "5" << -2;
        QTest::newRow("R: first day on another's last") << "A" << "R" << "A" << d10 << d20 << "" << "" << "5" << -2;
        QTest::newRow("R: goods rule on a goods rule's days") << "L" << "R" << "L" << kDay1 << kDay1 << "" << "" << "" << -2;
        QTest::newRow("R: the day after") << "A" << "R" << "A" << QDate(2024, 5, 11) << d20 << "" << "" << "5" << 1;
        QTest::newRow("S: hours elsewhere, other days") << "A" << "S" << "A" << QDate(2024, 6, 1) << QDate(2024, 6, 9)
                                                         << "10:00:00" << "12:00:00" << "5" << 1;
        // saving() builds new invoice rules with freeKind 1, so qty is a percentage in these rows:
        // 100 is the highest accepted, and the next row exceeds it by the smallest step of three
        // decimals.
        QTest::newRow("100 percent") << "" << "S" << "A" << kDay1 << d10 << "" << "" << "100" << 1;
        QTest::newRow("100.001 percent") << "" << "S" << "A" << kDay1 << d10 << "" << "" << "100.001" << -1;
        QTest::newRow("0") << "" << "S" << "A" << kDay1 << d10 << "" << "" << "0" << -1;
        QTest::newRow("from after to") << "" << "S" << "A" << d10 << kDay1 << "" << "" << "5" << -1;
        QTest::newRow("hours not a time") << "" << "S" << "A" << kDay1 << d10 << "25:00:00" << "" << "5" << -1;
    }
    void saving()
    {
        QFETCH(QString, stored);
        QFETCH(QString, kind);
        QFETCH(QString, newKind);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, az);
        QFETCH(QString, ta);
        QFETCH(QString, qty);
        QFETCH(int, code);
        clear();
        if (stored == u"A")
            QCOMPARE(save(invoiceRule(u"stored"_s, kDay1, QDate(2024, 5, 10), 0, u"100"), kind), 1);
        else if (stored == u"L")
            QCOMPARE(save(goodsRule(u"stored"_s, kDay1, QDate(2024, 5, 10), {good(u"G1"_s, 0, u"10")}), kind), 1);
        // The new goods rule names G2 while the stored one names G1, so the "R" refusal shows that
        // the days alone decide and not shared goods. A goods rule ignores the row's qty.
        const TRavuduRuleDraft r = newKind == u"A" ? invoiceRule(u"new"_s, from, to, 1, qty, az, ta)
                                                   : goodsRule(u"new"_s, from, to, {good(u"G2"_s, 1, u"10")}, az, ta);
        QCOMPARE(save(r, kind), code);
        // A refusal must leave nothing behind, so the row count is checked as well as the code.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.RavuduDiscount_H WHERE Dis_Note = 'new'")), code == 1 ? 1 : 0);
    }

    // A rule of last year with the default hours no longer refuses an invoice rule with
    // hours next month; an edit does not collide with itself.
    void savingPastAndSelf()
    {
        clear();
        QCOMPARE(save(invoiceRule(u"old"_s, QDate(2023, 5, 1), QDate(2023, 5, 30), 0, u"100"), u"S"_s), 1);
        // The second argument is the id of the rule being edited, 0 for a new one. The result is 0
        // when the days and hours are free.
        QCOMPARE(number(QStringLiteral("SELECT dbo.RavuduDiscountCollision('S', 0, 'A', '2024-06-01', '2024-06-30', "
                                       "'10:00:00', '12:00:00')")), 0);
        QCOMPARE(save(invoiceRule(u"next"_s, QDate(2024, 6, 1), QDate(2024, 6, 30), 0, u"100", u"10:00:00"_s, u"12:00:00"_s), u"S"_s), 1);
        TRavuduRuleDraft e = invoiceRule(u"next, changed"_s, QDate(2024, 6, 1), QDate(2024, 6, 30), 1, u"20", u"09:00:00"_s, u"13:00:00"_s);
        e.rdId = idOf(u"next"_s);
        QCOMPARE(number(QStringLiteral("SELECT dbo.RavuduDiscountCollision('S', %1, 'A', '2024-06-01', '2024-06-30', "
                                       "'09:00:00', '13:00:00')").arg(e.rdId)), 0);
        // The same days and hours asked for as a new rule: without the id to leave out, the stored
        // "next" counts and the result is no longer 0.
        QCOMPARE(number(QStringLiteral("SELECT dbo.RavuduDiscountCollision('S', 0, 'A', '2024-06-01', '2024-06-30', "
                                       "'09:00:00', '13:00:00')")), 5);
        QCOMPARE(save(e, u"S"_s), 1);
        // The expected text is the columns run together: the note, kind 1, value 20, then 09:00:00
        // and 13:00:00.
        QCOMPARE(text(QStringLiteral("SELECT Dis_Note || Dis_FreeKind || Dis_FreeQty::numeric(9,0) || Dis_FromTime || Dis_ToTime "
                                     "FROM dbo.RavuduDiscount_H WHERE RD_ID = %1").arg(e.rdId)),
                 u"next, changed12009:00:0013:00:00"_s);
    }

    // The goods lines from the arrays; an edit replaces them; what the server refuses.
    void goodsLines()
    {
        clear();
        QCOMPARE(save(goodsRule(u"g"_s, kDay1, QDate(2024, 5, 3), {good(u"G1"_s, 0, u"250"), good(u"G2"_s, 1, u"12.5"),
                                                                  good(u"G3"_s, 1, u"100")}), u"R"_s), 1);
        QCOMPARE(goodsOf(u"g"_s), u"G1:0:250.000,G2:1:12.500,G3:1:100.000"_s);
        // The header of a goods rule is stored with kind 2 and value 0, although the draft from
        // goodsRule() carries kind 0.
        QCOMPARE(text(QStringLiteral("SELECT Dis_FreeKind || ':' || Dis_FreeQty::numeric(9,0) FROM dbo.RavuduDiscount_H "
                                     "WHERE Dis_Note = 'g'")), u"2:0"_s);
        const int id = idOf(u"g"_s);
        const TRavuduRuleGoods loaded = LoadRavuduRuleGoods(id, &w->co());
        QCOMPARE(loaded.size(), 3);
        QCOMPARE(loaded.at(1).kCode, u"G2"_s);
        QCOMPARE(loaded.at(1).kName, u"نان"_s);
        QCOMPARE(loaded.at(1).kind, 1);
        QCOMPARE(loaded.at(1).price, Currency::FromString(u"12.5"));

        // With rdId set the save is an edit, and its goods are the complete new list: G1 and G2
        // disappear, and G3 changes from 100 percent to an amount of 40.
        TRavuduRuleDraft e = goodsRule(u"g"_s, kDay1, QDate(2024, 5, 3), {good(u"G3"_s, 0, u"40")});
        e.rdId = id;
        QCOMPARE(save(e, u"R"_s), 1);
        QCOMPARE(goodsOf(u"g"_s), u"G3:0:40.000"_s);

        struct Refused {
            const char* name;
            TRavuduRuleGoods goods;
            int code;
        };
        const QList<Refused> refused = {
            {"no goods", {}, -4},
            {"a code twice", {good(u"G1"_s, 0, u"1"), good(u"G1"_s, 1, u"2")}, -1},
            {"an inactive goods item", {good(u"G9"_s, 0, u"1")}, -1},
            {"an unknown goods item", {good(u"ZZ"_s, 0, u"1")}, -1},
            {"a percentage over 100", {good(u"G1"_s, 1, u"100.5")}, -1},
            {"a kind of 2", {good(u"G1"_s, 2, u"1")}, -1},
        };
        // Only the goods differ between the rounds; the rest of e was accepted just before, so the
        // goods must cause each refusal. The line of G3 has to survive every one, which shows that
        // a refused edit does not lose the old lines.
        for (const Refused& r : refused) {
            e.goods = r.goods;
            QVERIFY2(save(e, u"R"_s) == r.code, r.name);
            QVERIFY2(goodsOf(u"g"_s) == u"G3:0:40.000", r.name);
        }
        // The invoice/goods kind is fixed once the rule is made.
        TRavuduRuleDraft k = invoiceRule(u"g"_s, kDay1, QDate(2024, 5, 3), 0, u"10");
        k.rdId = id;
        // The days are the rule's own and an edit does not collide with itself, so the changed
        // kind is what gets refused.
        QCOMPARE(save(k, u"R"_s), -5);
        QCOMPARE(text(QStringLiteral("SELECT Dis_KindOfKala FROM dbo.RavuduDiscount_H WHERE RD_ID = %1").arg(id)), u"L"_s);

        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_RavuduDiscount(%1)").arg(id)), 1);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.RavuduDiscount_D WHERE RD_ID = %1").arg(id)), 0);
        // Deleting the rule took its lines along; a second delete finds nothing and returns -1.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_RavuduDiscount(%1)").arg(id)), -1);
        TRavuduRuleDraft gone = goodsRule(u"gone"_s, kDay1, QDate(2024, 5, 3), {good(u"G1"_s, 0, u"1")});
        gone.rdId = id;
        // An edit of a deleted rule is refused; it is not turned into a new rule.
        QCOMPARE(save(gone, u"R"_s), -1);
    }

    // A colliding rule saved by another session between the client's check and its save:
    // the save, repeating the check under the lock, returns -2. A user's session holds the
    // rights of the writers, makes no table, and cannot write the tables himself.
    void concurrencyAndRights()
    {
        clear();
        auto other = w->UserSession(QStringLiteral("6101"), {QStringLiteral("920401")});
        auto none = w->UserSession(QStringLiteral("6102"), {QStringLiteral("800403")});
        const TRavuduRuleDraft mine = invoiceRule(u"mine"_s, kDay1, QDate(2024, 5, 10), 0, u"100");
        // Has to run before the other session saves: it shows that the days were free when the
        // client looked, so the later -2 can only come from the check inside the save.
        QCOMPARE(number(QStringLiteral("SELECT dbo.RavuduDiscountCollision('R', 0, 'A', '2024-05-01', '2024-05-10', '', '')")), 0);
        // Shares just May 10 with "mine", which is enough for a collision.
        QCOMPARE(SaveRavuduRule(invoiceRule(u"theirs"_s, QDate(2024, 5, 10), QDate(2024, 5, 12), 0, u"50"), u"R"_s, other.get()), 1);
        QCOMPARE(save(mine, u"R"_s), -2);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.RavuduDiscount_H")), 1);

        QString state;
        // A missing right arrives as an exception, not as a return code. If nothing were thrown,
        // state would stay empty and the comparison below would fail. "mine" still collides at
        // this point, so the right is tested ahead of the collision.
        try {
            SaveRavuduRule(mine, u"R"_s, none.get());
        } catch (const db::Error& e) {
            state = e.SqlState();
        }
        QCOMPARE(state, u"42501"_s);
        // 42501 is PostgreSQL's insufficient privilege. This user has just saved a rule through
        // the function, yet may not update the table directly.
        QCOMPARE(qxtest::SqlStateOf(*other, QStringLiteral("UPDATE dbo.RavuduDiscount_H SET Dis_Priority = 9")), u"42501"_s);
        // The right to save does not include the right to delete.
        QCOMPARE(qxtest::SqlStateOf(*other, QStringLiteral("SELECT dbo.Del_RavuduDiscount(%1)").arg(idOf(u"theirs"_s))), u"42501"_s);
        // Counts the temporary tables this session can see after its save; relpersistence 't'
        // marks them.
        QCOMPARE(other->ExecScalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_class c "
                                                  "WHERE c.relpersistence = 't' AND pg_catalog.pg_table_is_visible(c.oid)")).toInt(), 0);
        other.reset();
        none.reset();
    }
};

// The class with its Q_OBJECT is declared in this .cpp, so the moc output has to be included after
// it for the test slots to be found and run.
QX_TEST_CLASS(TstDiscountRules)
#include "tst_discount_rules.moc"
