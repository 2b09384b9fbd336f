// Sale plans on the server: a plan saved with its goods, the refusals of NewSaleCondition
// (a taken name, no goods, a bad quantity, an unknown or repeated goods item, a goods item
// of another active plan), the replacement of a plan in one transaction (a new number, the
// old plan kept whole when the save is refused, -4 and -5), the delete and deactivation,
// the rights on the server, and two sessions saving the same goods item at once.

#include "platform/db/ArrayText.h"
#include "ledger/tests/LedgerFixture.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <future>
#include <thread>

using namespace qxtest;

// Calls the sale plan procedures on a real company database and compares the code each returns,
// 123 for done and a negative number for a refusal. After most calls plans() dumps the stored
// plans as one line of text, so a refusal is also shown to have changed nothing. The goods P1 to
// P3 are made once, while init empties the plan tables before each test. save takes the connection
// as an argument, which lets the rights and locking tests run it as other users.
class TstSalePlansDb : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    // Usable only between initTestCase, which builds the world, and cleanupTestCase, which resets
    // it; text and number read through this same connection.
    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    int number(const QString& sql) { return co().ExecScalar(sql).toInt(); }

    // codes and qtys travel as two arrays paired by position: {"P1", "P2"} with {"1.125", "2"} is
    // stored as P1=1.125,P2=2. Quantities are strings, so a decimal is not rounded through a
    // double on its way. An invalid QVariant in replaces means a new plan, a number means that
    // plan is to be replaced.
    static int save(db::Connection& c, const QString& name, const QStringList& codes, const QStringList& qtys,
                    const QVariant& replaces = QVariant(), int period = -1, bool active = true,
                    const QVariant& date = QDate(2024, 5, 1))
    {
        return Call(c, QStringLiteral("NewSaleCondition;1"),
                    {{"SCH_Name", name}, {"SCH_AzDate", date}, {"SCh_Active", active}, {"SCH_Period", period},
                     {"K_Codes", db::ArrayText(codes)}, {"K_Qtys", db::ArrayText(qtys)}, {"Replaces_SCH_ID", replaces}})
            .toInt();
    }
    int save(const QString& name, const QStringList& codes, const QStringList& qtys, const QVariant& replaces = QVariant(),
             int period = -1, bool active = true)
    {
        return save(co(), name, codes, qtys, replaces, period, active);
    }
    int planId(const QString& name)
    {
        // The name is set between quotes as it stands, so test names hold no apostrophe. A
        // replacement gets a new number: an id kept from before it belongs to the old plan.
        return number(QStringLiteral("SELECT SCH_ID FROM dbo.SaleCondition_H WHERE SCH_Name = '%1'").arg(name));
    }
    // "name:period:active:code=qty,…" of every plan, by name.
    QString plans()
    {
        // Both aggregates are sorted, so the text does not depend on row order and can be compared
        // whole. A plan without goods rows would be left out, because the inner aggregate is then
        // NULL, which makes x NULL, and string_agg skips it.
        return text(QStringLiteral(
            "SELECT string_agg(x, ' ' ORDER BY x) FROM (SELECT h.SCH_Name || ':' || h.SCH_Period || ':' || h.SCh_Active || ':' || "
            "(SELECT string_agg(d.K_Code || '=' || d.Cs_Qty, ',' ORDER BY d.K_Code) FROM dbo.SaleCondition_D d "
            "WHERE d.HID = h.SCH_ID) x FROM dbo.SaleCondition_H h) s"));
    }
    void recordSale(int plan, const QString& code)
    {
        // The sale's head is inserted first and its line finds it as max(R_ID), which holds while
        // one session records sales. init leaves the heads in H_Ravudu, so R_Nu goes on rising
        // from test to test; coalesce gives the first one number 1.
        w->year(QStringLiteral("INSERT INTO dbo.H_Ravudu (R_Nu, R_FDate, R_Date, B_Name) "
                               "VALUES ((SELECT coalesce(max(R_Nu), 0) + 1 FROM dbo.H_Ravudu), '1403/02/21', '2024-05-10', 'خریدار'); "
                               "INSERT INTO dbo.D_Ravudu_SC (R_HID, SC_HID, NationalCode, K_Code) "
                               "VALUES ((SELECT max(R_ID) FROM dbo.H_Ravudu), %1, '0012345678', '%2')")
                    .arg(plan)
                    .arg(code));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("saleplans_db"));
        // P1 is the one goods item with Point_Flag set, and the one saved with a decimal quantity,
        // 1.125.
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, Point_Flag) VALUES "
                               "('P1', 'برنج', true), ('P2', 'روغن', false), ('P3', 'شکر', false)"));
    }
    // Rows that point to a plan, the sale lines and the plan's goods, are deleted before the plan
    // heads.
    void init() { w->year(QStringLiteral("DELETE FROM dbo.D_Ravudu_SC; DELETE FROM dbo.SaleCondition_D; DELETE FROM dbo.SaleCondition_H")); }
    void cleanupTestCase() { w.reset(); }

    void savesAPlanWithItsGoods()
    {
        QCOMPARE(save(QStringLiteral("طرح یک"), {"P1", "P2"}, {"1.125", "2"}), 123);
        QCOMPARE(plans(), QStringLiteral("طرح یک:-1:true:P1=1.125,P2=2"));
        // The name compared in the Persian form: ي and ی are one letter.
        QCOMPARE(save(QStringLiteral("طرح يک"), {"P3"}, {"1"}), -3);
        // A new plan is active whatever it is sent as.
        QCOMPARE(save(QStringLiteral("دو"), {"P3"}, {"1"}, {}, 7, false), 123);
        // The period 7 is kept as sent, while the false sent for the active flag comes back as
        // true.
        QCOMPARE(text("SELECT SCH_Period || ':' || SCh_Active FROM dbo.SaleCondition_H WHERE SCH_Name = 'دو'"),
                 QStringLiteral("7:true"));
    }

    // Each row must fail for its own reason only. refusesBadGoods first saves an active plan
    // holding P3, so P3 appears in the last row alone, and the other rows use goods that are free
    // or unknown.
    void refusesBadGoods_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("qtys");
        QTest::addColumn<int>("period");
        QTest::newRow("no goods") << QStringList{} << QStringList{} << -1;
        QTest::newRow("quantity 0") << QStringList{"P1"} << QStringList{"0"} << -1;
        QTest::newRow("negative quantity") << QStringList{"P1"} << QStringList{"-1"} << -1;
        QTest::newRow("arrays of two lengths") << QStringList{"P1", "P2"} << QStringList{"1"} << -1;
        QTest::newRow("unknown goods") << QStringList{"P1", "NOPE"} << QStringList{"1", "1"} << -1;
        QTest::newRow("goods twice") << QStringList{"P1", "P1"} << QStringList{"1", "2"} << -1;
        QTest::newRow("period 51") << QStringList{"P1"} << QStringList{"1"} << 51;
        // P2 is free and P3 is held: one held goods item refuses the whole plan, and P2 is not
        // written either.
        QTest::newRow("held by an active plan") << QStringList{"P2", "P3"} << QStringList{"1", "1"} << -1;
    }
    void refusesBadGoods()
    {
        QFETCH(QStringList, codes);
        QFETCH(QStringList, qtys);
        QFETCH(int, period);
        QCOMPARE(save(QStringLiteral("اول"), {"P3"}, {"1"}), 123);
        // Taken after the first plan is in, so the comparison at the end covers that plan as well
        // as the absence of the refused one.
        const QString before = plans();
        QCOMPARE(save(QStringLiteral("دوم"), codes, qtys, {}, period), -123);
        QCOMPARE(plans(), before);
    }

    void inactivePlansReleaseTheirGoods()
    {
        QCOMPARE(save(QStringLiteral("اول"), {"P1"}, {"1"}), 123);
        QCOMPARE(Call(co(), QStringLiteral("DeactivateSaleCondition;1"), {{"SCH_ID", planId("اول")}}).toInt(), 123);
        QCOMPARE(save(QStringLiteral("دوم"), {"P1"}, {"2"}), 123);
        QCOMPARE(Call(co(), QStringLiteral("DeactivateSaleCondition;1"), {{"SCH_ID", 999999}}).toInt(), -123);
        // An inactive plan edited stays inactive, and keeps no goods out.
        const int old = planId("اول");
        // P1 is by now in the active second plan, yet the edit is accepted: the plan stays
        // inactive although true is sent for it, so its goods do not compete.
        QCOMPARE(save(QStringLiteral("اول"), {"P1", "P3"}, {"1", "1"}, old, -1, true), 123);
        QVERIFY(planId("اول") != old);
        QCOMPARE(plans(), QStringLiteral("اول:-1:false:P1=1,P3=1 دوم:-1:true:P1=2"));
    }

    void replacesAPlanInOneTransaction()
    {
        QCOMPARE(save(QStringLiteral("اول"), {"P1"}, {"1"}), 123);
        QCOMPARE(save(QStringLiteral("دوم"), {"P2"}, {"1"}), 123);
        const int old = planId("اول");
        // Refused for a name taken by another plan: the old plan is kept whole.
        QCOMPARE(save(QStringLiteral("دوم"), {"P1", "P3"}, {"1", "2"}, old), -3);
        // Empty lists refuse the replacement too, and the old plan must still have its goods
        // afterwards.
        QCOMPARE(save(QStringLiteral("اول"), {}, {}, old), -123);
        QCOMPARE(plans(), QStringLiteral("اول:-1:true:P1=1 دوم:-1:true:P2=1"));
        // Its own name is free for it; the plan's goods are its own, not another plan's.
        QCOMPARE(save(QStringLiteral("اول"), {"P1", "P3"}, {"1", "2"}, old, 5), 123);
        QVERIFY(planId("اول") > old);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.SaleCondition_H WHERE SCH_ID = %1").arg(old)), 0);
        QCOMPARE(plans(), QStringLiteral("اول:5:true:P1=1,P3=2 دوم:-1:true:P2=1"));
        // old was removed by the replacement above, so naming it again as the plan to replace
        // gives -4.
        QCOMPARE(save(QStringLiteral("سوم"), {"P1"}, {"1"}, old), -4);
        // A sale recorded under it: -5, nothing changed.
        const int cur = planId("اول");
        recordSale(cur, "P1");
        QCOMPARE(save(QStringLiteral("اول"), {"P1"}, {"3"}, cur), -5);
        QCOMPARE(plans(), QStringLiteral("اول:5:true:P1=1,P3=2 دوم:-1:true:P2=1"));
    }

    void deletesAPlanWithoutSales()
    {
        QCOMPARE(save(QStringLiteral("اول"), {"P1"}, {"1"}), 123);
        QCOMPARE(save(QStringLiteral("دوم"), {"P2"}, {"1"}), 123);
        recordSale(planId("دوم"), "P2");
        // The plan with a recorded sale answers -3 and stays, the one without goes, and an unknown
        // number gives -123.
        QCOMPARE(Call(co(), QStringLiteral("DelSaleCondition;1"), {{"SCH_ID", planId("دوم")}}).toInt(), -3);
        QCOMPARE(Call(co(), QStringLiteral("DelSaleCondition;1"), {{"SCH_ID", planId("اول")}}).toInt(), 123);
        QCOMPARE(Call(co(), QStringLiteral("DelSaleCondition;1"), {{"SCH_ID", 999999}}).toInt(), -123);
        QCOMPARE(plans(), QStringLiteral("دوم:-1:true:P2=1"));
    }

    void rightsAreCheckedOnTheServer()
    {
        QCOMPARE(save(QStringLiteral("اول"), {"P1"}, {"1"}), 123);
        const int id = planId("اول");
        {
            // Viewing and creating plans, but neither editing nor deleting them.
            auto s = w->UserSession(QStringLiteral("0041"), {QStringLiteral("800904"), QStringLiteral("800901")});
            // True only for a db::Error with SQLSTATE 42501, insufficient privilege. A call that
            // succeeds, or one that fails with another state, gives false and so fails the QVERIFY
            // around it.
            const auto refused = [&](const std::function<void()>& f) {
                try {
                    f();
                } catch (const db::Error& e) {
                    return e.SqlState() == u"42501";
                }
                return false;
            };
            QVERIFY(refused([&] { Call(*s, QStringLiteral("DeactivateSaleCondition;1"), {{"SCH_ID", id}}); }));
            QVERIFY(refused([&] { Call(*s, QStringLiteral("DelSaleCondition;1"), {{"SCH_ID", id}}); }));
            QVERIFY(refused([&] { save(*s, QStringLiteral("اول"), {"P1"}, {"2"}, id); }));
            // The table itself is tried as well: the session may not go round the procedures with
            // an UPDATE of its own.
            QVERIFY(refused([&] { s->ExecSQL(QStringLiteral("UPDATE dbo.SaleCondition_H SET SCh_Active = false")); }));
            // The same session may create a plan, which shows that the refusals above come from
            // the missing rights and not from a dead connection.
            QCOMPARE(save(*s, QStringLiteral("دوم"), {"P2"}, {"1"}), 123);
            s->Disconnect();
            auto none = w->UserSession(QStringLiteral("0042"));
            QVERIFY(refused([&] { save(*none, QStringLiteral("سوم"), {"P3"}, {"1"}); }));
            none->Disconnect();
        }
        QCOMPARE(plans(), QStringLiteral("اول:-1:true:P1=1 دوم:-1:true:P2=1"));
    }

    void twoSessionsSavingOneGoodsItem()
    {
        auto a = w->UserSession(QStringLiteral("0043"), {QStringLiteral("800901")});
        auto b = w->UserSession(QStringLiteral("0044"), {QStringLiteral("800901")});
        // The transaction is left open so that the locks of a's save last until the Commit below.
        a->StartTransaction();
        QCOMPARE(save(*a, QStringLiteral("الف"), {"P1", "P2"}, {"1", "1"}), 123);
        // b waits for a's goods rows, then finds P2 in a's active plan.
        auto later = std::async(std::launch::async, [&] { return save(*b, QStringLiteral("ب"), {"P3", "P2"}, {"1", "1"}); });
        // A timeout is the wanted result: b's call has not returned within 500 ms, so it is
        // waiting for a. The Commit has to come before later.get(), which would otherwise wait for
        // a call that cannot end.
        QCOMPARE(later.wait_for(std::chrono::milliseconds(500)), std::future_status::timeout);
        a->Commit();
        // Once a has committed, P2 belongs to an active plan, so b's save is refused as a whole
        // and P3 is not stored either.
        QCOMPARE(later.get(), -123);
        a->Disconnect();
        b->Disconnect();
        QCOMPARE(plans(), QStringLiteral("الف:-1:true:P1=1,P2=1"));
    }
};

QX_TEST_CLASS(TstSalePlansDb)
#include "tst_sale_plans_db.moc"
