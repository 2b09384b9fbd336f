// The world builder of the tests (tests/company/WorldBuilder.h) makes the rows the program
// makes: goods under a section and a unit with their warehouses' rows, a party with its
// detail account, an account under its parent, and opening stock whose receipt, stock rows
// and opening voucher the database's own invariant checks accept.

#include "tests/company/CompanyWorld.h"
#include "tests/company/WorldBuilder.h"
#include "tests/support/TestMain.h"

#include <QRegularExpression>
#include <QTest>

// Builds one small company through the world builder and reads the rows back with plain SQL. The
// single test runs in the order the rows depend on each other: warehouses, goods that name them, a
// party and an account, then opening stock for those goods. The server's own checks come last,
// when there is stock and a voucher for them to judge.
class TstWorldBuilder : public QObject {
    Q_OBJECT

private slots:
    void rowsAreTheProgramsOwn()
    {
        qxtest::CompanyWorld w(QStringLiteral("worldbuilder"));
        const auto text = [&](const QString& sql) { return w.yearValue(sql).toString(); };
        qxtest::WorldBuilder b(w);
        b.Warehouse(QStringLiteral("101"), QStringLiteral("انبار یک"), true);
        b.Warehouse(QStringLiteral("102"), QStringLiteral("انبار دو"));
        const QString rice = b.Goods({.tag = "P1", .name = "برنج", .weighed = true, .stockControl = true, .buy = 1000,
                                      .warehouses = {"101", "102"}});
        // Goods made without a tag get a numbered one, seen below as "0001".
        const QString tea = b.Goods({.name = "چای"});
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{2}-[0-9]{3}-P1$")).match(rice).hasMatch(), qPrintable(rice));
        // Full codes carry section and unit digits, so Tagged cuts each code inside a longer text
        // down to its tag, letting expected strings stay independent of those digits.
        QCOMPARE(b.Tagged(rice + u',' + tea), QStringLiteral("P1,0001"));
        // The first column proves that the code is built from its group: two section digits, three
        // unit digits, then the tag. concat_ws drops NULLs, so a missing value shortens the string
        // and fails the comparison. Booleans print as "t" here because the server turns them into
        // text; the lone boolean read below arrives as "true".
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('|', left(K_GI, 2) || '-' || right(K_GI, 3) || '-' = left(K_Code, 7), "
                                     "U_Code1 IS NOT NULL, Point_Flag, CtrMojodi, K_PrKH, "
                                     "(SELECT string_agg(A_Code, ',' ORDER BY A_Code) FROM dbo.Inventory i WHERE i.K_Code = k.K_Code)) "
                                     "FROM dbo.KalaId k WHERE K_Code = '%1'").arg(rice)),
                 QStringLiteral("t|t|t|t|1000.0000|101,102"));
        QCOMPARE(text(QStringLiteral("SELECT CtrlMojodi FROM dbo.AnbarID WHERE A_Code = '101'")), QStringLiteral("true"));

        const QString party = b.Party(QStringLiteral("G1"), QStringLiteral("بهرام"));
        QCOMPARE(b.Tagged(QStringLiteral("[%1]").arg(party)), QStringLiteral("[G1]"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Guys_Acc g JOIN dbo.Accounting_Code a ON a.Acc_Code = g.Acc_Code "
                                     "WHERE g.G_Code = '%1'").arg(party)),
                 QStringLiteral("1"));
        b.Account(QStringLiteral("80019999"), QStringLiteral("هزينه آزمون"));
        // The parent is found from the code itself: 80019999 hangs under 8001.
        QCOMPARE(text(QStringLiteral("SELECT P_Code FROM dbo.Accounting_Code WHERE Acc_Code = '80019999'")), QStringLiteral("8001"));

        b.Opening({{QStringLiteral("101"), rice, 10, 5000}, {QStringLiteral("102"), rice, 2.5, 5000}});
        // The casts fix three decimals, so 2.5 reads "2.500". Current and opening quantities agree
        // because nothing has moved since.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(A_Code || ':' || Mojodi::numeric(12,3) || ':' || BYearMojodi::numeric(12,3), ',' "
                                     "ORDER BY A_Code) FROM dbo.Inventory WHERE K_Code = '%1'").arg(rice)),
                 QStringLiteral("101:10.000:10.000,102:2.500:2.500"));
        // Stock for two warehouses still makes a single opening receipt.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Ghabz WHERE Type_ghabz = 0 AND NuGhabz = -1")), QStringLiteral("1"));
        QCOMPARE(qxtest::FailedChecks(text, {"_CheckStock", "_CheckNegativeStock", "_CheckVoucherBalance", "_CheckAutoArticles",
                                             "_CheckLedgerTotals"}),
                 QString());
    }
};

QX_TEST_CLASS(TstWorldBuilder)
#include "tst_worldbuilder.moc"
