// The year rule: which years take changes of data and of vouchers.

#include "core/UDM0.h"
#include "core/UGlobals.h"
#include "core/UYearRule.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>

class TstYearRule : public QObject {
    Q_OBJECT

private slots:
    void whichYearsTakeChanges()
    {
        const struct {
            bool active;
            quint8 flags;
            bool data, vouchers;
        } cases[] = {
            {true, 0, true, true},
            {false, 0, false, false},                                                // not the active year
            {true, kYearNextCreated, false, true},                                   // its next year made
            {true, kYearNextCreated | kYearBalancesCarried, false, false},           // and the balances carried
            {true, 0x04 | 0x08, true, true},                                         // cheques carried, temporary accounts closed
        };
        for (const auto& c : cases) {
            QCOMPARE(YearTakesChanges(c.active, c.flags, TYearWork::Data), c.data);
            QCOMPARE(YearTakesChanges(c.active, c.flags, TYearWork::Vouchers), c.vouchers);
        }
        // The active year's own state.
        qxtest::Kept<TFDM0*> keptDm(FDM0);
        qxtest::Kept<quint8> keptFlags(YearStateFlags);
        FDM0 = nullptr;
        QVERIFY(!YearTakesChanges());
        TFDM0 dm0;
        dm0.ThisYearIsActive = true;
        FDM0 = &dm0;
        YearStateFlags = kYearNextCreated;
        QVERIFY(!YearTakesChanges());
        QVERIFY(YearTakesChanges(TYearWork::Vouchers));
    }
};

QX_TEST_CLASS(TstYearRule)
#include "tst_yearrule.moc"
