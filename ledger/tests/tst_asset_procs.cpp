// The fixed assets' procedures: registering (purchase and an asset already owned) with the
// voucher each books into, deleting, depreciation of one asset and of all, sale, gift and
// putting aside with their consistency checks against the vouchers, and undoing the last
// operation and the last depreciation; each with its voucher lines against figures worked
// out by hand, and the rights the server asks for.

#include "ledger/tests/LedgerFixture.h"
#include "tests/support/TestMain.h"

#include <QDate>
#include <QTest>
#include <memory>

using namespace qxtest;

namespace {

// The standard chart's asset headings and the accounts the tests post against.
const QString kValueHead = QStringLiteral("20010001");
const QString kReserveHead = QStringLiteral("20010002");
const QString kExpenseHead = QStringLiteral("80020002");
const QString kSeller = kPayable;  // a detail account that takes articles
const QString kBuyer = kCash;
const QString kGain = QStringLiteral("60020004");
const QString kLoss = QStringLiteral("80020012");
const QString kCapital = QStringLiteral("50010002");

struct AssetSpec {
    QString code = QStringLiteral("50000");
    QString name = QStringLiteral("دستگاه تراش");
    double cost = 1000000;
    double book = 1000000;
    bool declining = false;
    bool notDepreciable = false;
    QVariant rate;  // null: none
    double salvage = 100000;
    QVariant years = 5;
    QString begin = QStringLiteral("2024-03-20");
    QString bought = QStringLiteral("2024-03-20");
    QVariant seller = kSeller;  // null: an asset already owned
    int nuSanad = 0;
    QVariant centre;
};

} // namespace

class TstAssetProcs : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }

    int newAsset(const AssetSpec& a)
    {
        return Call(co(), QStringLiteral("New_Asset;1"),
                    {{"A_Code", a.code}, {"A_Name", a.name}, {"A_Note", QVariant()}, {"A_KH_date", QDate::fromString(a.bought, Qt::ISODate)},
                     {"A_Sabte_date", QDate::currentDate()}, {"A_PriceKH", a.cost}, {"A_Arzesh_Now", a.book},
                     {"A_Ravesh_Estehlak", a.declining}, {"A_Kind", a.notDepreciable}, {"A_Darsad", a.rate},
                     {"A_Arzesh_Esghat", a.salvage}, {"A_Modat_Karkerd", a.years},
                     {"A_BeginWork_Date", QDate::fromString(a.begin, Qt::ISODate)}, {"A_Label", QVariant()},
                     {"A_User", QVariant()}, {"A_Place", QVariant()}, {"A_ExpenseCenter", a.centre},
                     {"Acc_Code_Taraf_Arzesh", a.seller}, {"A_Teded", 1}, {"A_visibility", true},
                     {"Sg_NuSanad", a.nuSanad}})
            .toInt();
    }
    int depreciate(const QVariant& code, const QString& date, const QVariant& key = 0)
    {
        return Call(co(), QStringLiteral("Sabte_Assets_Estehlak;1"),
                    {{"S_A_Num", key}, {"Act_Code", QVariant()}, {"Assets_Code", code},
                     {"DateOfCalc", QDate::fromString(date, Qt::ISODate)}})
            .toInt();
    }
    // "status voucher" of a sale, gift or putting aside into voucher `nu`.
    QString dispose(const QString& proc, const QString& code, double price = 0, const QString& acc = {}, int nu = 0)
    {
        db::StoredProc sp(&co());
        sp.SetStoredProcName(proc);
        sp.ParamByName(u"A_Code").SetValue(code);
        if (proc.contains(u"Sale")) {
            sp.ParamByName(u"A_PrForosh").SetValue(price);
            sp.ParamByName(u"AccBedeh").SetValue(acc);
        } else if (proc.contains(u"Gift")) {
            sp.ParamByName(u"ArzeshMotaaref").SetValue(price);
            sp.ParamByName(u"AccHazinehGift").SetValue(acc);
        }
        sp.ParamByName(u"Sabt_Note").SetValue(QVariant());
        sp.ParamByName(u"NuSanad").SetValue(nu);
        sp.ExecProc();
        return sp.ReturnValue().toString() + u' ' + sp.ParamByName(u"NuSanad").Value().toString();
    }
    // The lines of an asset's operations, in posting order: "voucher:role side amount[ centre]"
    // where the role names the asset's own accounts by heading.
    QString lines(const QString& code, const QString& where = QStringLiteral("true"))
    {
        return text(QStringLiteral(
                        "SELECT coalesce(string_agg(h.M_Num || ':' || "
                        "  CASE x.P_Code WHEN '%2' THEN 'value' WHEN '%3' THEN 'reserve' WHEN '%4' THEN 'expense' ELSE s.Acc_Code END"
                        "  || CASE WHEN s.Type THEN ' Cr ' ELSE ' Dr ' END || (s.BEDEH + s.BESTAN)::numeric(19, 0)"
                        "  || coalesce(' ' || s.ExpenseCenter, ''), '; ' ORDER BY s.ID), '') "
                        "FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num "
                        "JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code AND l.DocKind = 'ASSET' AND l.RefNu = '%1' "
                        "LEFT JOIN dbo.Asset_Acc x ON x.Acc_Code = s.Acc_Code AND x.A_Code = '%1' WHERE %5")
                        .arg(code, kValueHead, kReserveHead, kExpenseHead, where));
    }
    QString state(const QString& code)
    {
        return text(QStringLiteral("SELECT A_Status || ' ' || A_Arzesh_Now::numeric(19, 0) || ' ' || A_OmrMofid_Day || ' ' "
                                   "|| A_OmrMofid_Mandeh || ' ' || coalesce(A_LastCalcEstehlak::text, '-') "
                                   "FROM dbo.Assets WHERE A_Code = '%1'")
                        .arg(code));
    }
    QString broken()
    {
        return text(QStringLiteral(
            "SELECT coalesce(string_agg(x, '; ' ORDER BY x), '') FROM ("
            "  SELECT 'balance: ' || Kind || ' ' || Code AS x FROM dbo._CheckVoucherBalance()"
            "  UNION ALL SELECT 'auto: ' || Kind || ' ' || Code FROM dbo._CheckAutoArticles()"
            "  UNION ALL SELECT 'totals: ' || Kind || ' ' || Code FROM dbo._CheckLedgerTotals()) c"));
    }
    qint64 lastDetail(const QString& code)
    {
        return co().ExecScalar(QStringLiteral("SELECT max(ActionID) FROM dbo.Assets_Detail WHERE A_Code = '%1'").arg(code)).toLongLong();
    }
    qint64 lastAction(const QString& code)
    {
        return co().ExecScalar(QStringLiteral("SELECT coalesce(max(RowId), 0) FROM dbo.Assets_Action WHERE A_Code = '%1'").arg(code)).toLongLong();
    }
    int undoAction(const QString& code)
    {
        return Call(co(), QStringLiteral("del_Assets_Last_Action;1"), {{"A_Code", code}, {"RowID", lastAction(code)}}).toInt();
    }
    int undoDepreciation(const QString& code, qint64 row)
    {
        return Call(co(), QStringLiteral("del_Assets_Last_Estehlak;1"), {{"A_Code", code}, {"RowID", row}}).toInt();
    }
    static QString daysAgo(int n) { return QDate::currentDate().addDays(-n).toString(Qt::ISODate); }

private slots:
    void initTestCase() { w = std::make_unique<CompanyWorld>(QStringLiteral("assets")); }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        co().ExecSQL(QStringLiteral(
            "UPDATE dbo.HeadS SET Fiexd = false; DELETE FROM dbo.Sanad; DELETE FROM dbo.Assets_Detail;"
            "DELETE FROM dbo.Assets_Action; UPDATE dbo.Assets SET A_LinkId = NULL;"
            "WITH a AS (DELETE FROM dbo.Asset_Acc RETURNING Acc_Code) DELETE FROM dbo.Accounting_Code WHERE Acc_Code IN (SELECT Acc_Code FROM a);"
            "DELETE FROM dbo.Assets; DELETE FROM dbo.ExpenseCenter WHERE ExC_Code = '7501';"
            "INSERT INTO dbo.ExpenseCenter (ExC_Code, ExC_Name) VALUES ('7501', 'کارگاه')"));
        EmptyVoucherStore(co());
    }
    void cleanup() { QCOMPARE(broken(), QString()); }

    // The code proposed: 50000 first, then the greatest by number (past 99999 too).
    void proposedCode()
    {
        QCOMPARE(text(QStringLiteral("SELECT dbo.NextAssetCode()")), QStringLiteral("50000"));
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.Assets (A_Code, A_Name) VALUES ('99999', 'الف'), ('100000', 'ب'), ('7', 'پ')"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.NextAssetCode()")), QStringLiteral("100001"));
    }

    // A purchase: the asset's accounts under the three headings, its value against the
    // seller, its life in days; the refusals of registering, each leaving nothing.
    void registering()
    {
        AssetSpec a;
        QCOMPARE(newAsset(a), 1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(P_Code, ' ' ORDER BY P_Code) FROM dbo.Asset_Acc WHERE A_Code = '50000'")),
                 QStringLiteral("20010001 20010002 80020002"));
        QCOMPARE(lines(a.code), QStringLiteral("1:value Dr 1000000; 1:3001000200001 Cr 1000000"));
        QCOMPARE(state(a.code), QStringLiteral("1 1000000 1825 1825 2024-03-20"));

        AssetSpec dupCode;
        dupCode.name = QStringLiteral("دیگر");
        QCOMPARE(newAsset(dupCode), -3);
        AssetSpec dupName;
        dupName.code = QStringLiteral("50001");
        dupName.name = QStringLiteral("دستگاه تراش").replace(u'ی', u'ي');  // the same name in its comparison form
        QCOMPARE(newAsset(dupName), -2);

        AssetSpec b;
        b.code = QStringLiteral("50001");
        b.name = QStringLiteral("خودرو");
        b.seller = kValueHead;  // a heading takes no articles
        QCOMPARE(newAsset(b), -10);
        co().ExecSQL(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Assets_Hazineh = NULL"));
        b.seller = kSeller;
        QCOMPARE(newAsset(b), -1);
        co().ExecSQL(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Assets_Hazineh = '%1'").arg(kExpenseHead));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Assets")), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Asset_Acc")), QStringLiteral("3"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.LinkNumber")), QStringLiteral("1"));

        // A heading with a voucher line of its own refuses (the accounts could not be made).
        const int key = Voucher(co(), 5);
        Article(co(), key, kSeller, true, QStringLiteral("10"));
        Article(co(), key, kExpenseHead, false, QStringLiteral("10"));
        QCOMPARE(newAsset(b), -8);
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.Sanad WHERE Num = %1").arg(key));
    }

    // The voucher a purchase books into: the one chosen; with 0 the own-voucher option (a
    // voucher of its own, or the last open one).
    void purchaseVoucher_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("nuSanad");
        QTest::addColumn<QString>("voucher");
        QTest::newRow("chosen") << "false" << 2 << "2";
        QTest::newRow("0, last open") << "false" << 0 << "3";
        QTest::newRow("0, own voucher") << "true" << 0 << "4";
        QTest::newRow("chosen and final") << "false" << 1 << "-";
    }
    void purchaseVoucher()
    {
        QFETCH(QString, option);
        QFETCH(int, nuSanad);
        QFETCH(QString, voucher);
        co().ExecSQL(QStringLiteral("UPDATE dbo.Options SET SaveEachActionAtSelfSanad = %1").arg(option));
        Voucher(co(), 1);
        Voucher(co(), 2);
        Voucher(co(), 3);
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num = 1"));
        AssetSpec a;
        a.nuSanad = nuSanad;
        QCOMPARE(newAsset(a), voucher == u"-" ? -10 : 1);
        QCOMPARE(text(QStringLiteral("SELECT coalesce(string_agg(DISTINCT h.M_Num::text, ' '), '-') FROM dbo.Sanad s "
                                     "JOIN dbo.HeadS h ON h.A_Num = s.Num")),
                 voucher);
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false"));
    }

    // An asset already owned: the opening voucher, value against the reserve and the
    // capital, the reserve recorded as depreciation already taken; refused while the
    // opening voucher is final.
    void alreadyOwned()
    {
        AssetSpec a;
        a.seller = QVariant();
        a.cost = 500000;
        a.book = 300000;
        a.salvage = 0;
        a.years = 10;
        a.bought = QStringLiteral("2020-01-01");
        QCOMPARE(newAsset(a), 1);
        QCOMPARE(lines(a.code), QStringLiteral("1:value Dr 500000; 1:reserve Cr 200000; 1:%1 Cr 300000").arg(kCapital));
        QCOMPARE(text(QStringLiteral("SELECT A_Num FROM dbo.HeadS")), QStringLiteral("-1"));
        QCOMPARE(text(QStringLiteral("SELECT Price_Astehlak::numeric(19, 0) || ' ' || Is_Opening FROM dbo.Assets_Detail")),
                 QStringLiteral("200000 true"));
        // The reserve it came with is no depreciation of its own to undo.
        QCOMPARE(undoDepreciation(a.code, lastDetail(a.code)), -1);

        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = -1"));
        AssetSpec b = a;
        b.code = QStringLiteral("50001");
        b.name = QStringLiteral("ساختمان");
        QCOMPARE(newAsset(b), -10);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Assets")), QStringLiteral("1"));
        // Deleting it is refused while that voucher is final.
        QCOMPARE(Call(co(), QStringLiteral("Del_Asset;1"), {{"A_CODE", a.code}}).toInt(), -2);
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE A_Num = -1"));
        QCOMPARE(Call(co(), QStringLiteral("Del_Asset;1"), {{"A_CODE", a.code}}).toInt(), 1);
        QCOMPARE(text(QStringLiteral("SELECT (SELECT count(*) FROM dbo.Assets) || ' ' || (SELECT count(*) FROM dbo.Sanad) || ' ' "
                                     "|| (SELECT count(*) FROM dbo.Assets_Detail) || ' ' || (SELECT count(*) FROM dbo.LinkNumber) || ' ' "
                                     "|| (SELECT count(*) FROM dbo.Accounting_Code WHERE P_Code IN ('20010001', '20010002', '80020002'))")),
                 QStringLiteral("0 0 0 0 0"));
    }

    // Deleting: an asset with a depreciation of its own is refused (-1), also one whose
    // accounts carry a line by hand; one with none goes with its booking.
    void deleting()
    {
        AssetSpec a;
        QCOMPARE(newAsset(a), 1);
        QCOMPARE(depreciate(a.code, QStringLiteral("2024-06-21")), 10);
        QCOMPARE(Call(co(), QStringLiteral("Del_Asset;1"), {{"A_CODE", a.code}}).toInt(), -1);
        QCOMPARE(undoDepreciation(a.code, lastDetail(a.code)), 1);
        QCOMPARE(Call(co(), QStringLiteral("Del_Asset;1"), {{"A_CODE", a.code}}).toInt(), 1);
        QCOMPARE(Call(co(), QStringLiteral("Del_Asset;1"), {{"A_CODE", a.code}}).toInt(), 0);
    }

    // Depreciation of one asset, worked out by hand:
    //   straight-line, cost 1,000,000, salvage 100,000, five years (1,825 days), 93 days:
    //   900,000 * 93 / 1,825 = 45,863.01 -> 45,863;
    //   declining at 37%, 93 days: 1,000,000 * 0.37 * 93 / 365 = 94,273.97 -> 94,274.
    void depreciatingOne()
    {
        AssetSpec a;
        a.centre = QStringLiteral("7501");
        QCOMPARE(newAsset(a), 1);
        const int key = co().ExecScalar(QStringLiteral("SELECT A_Num FROM dbo.HeadS WHERE M_Num = 1")).toInt();
        QCOMPARE(depreciate(a.code, QStringLiteral("2024-06-21"), key), 10);
        QCOMPARE(lines(a.code, QStringLiteral("x.P_Code <> '20010001'")),
                 QStringLiteral("1:expense Dr 45863 7501; 1:reserve Cr 45863"));
        QCOMPARE(state(a.code), QStringLiteral("1 954137 1825 1732 2024-06-21"));
        // Up to the day after the last computation nothing is due; the run leaves it alone.
        QCOMPARE(depreciate(a.code, QStringLiteral("2024-06-22"), key), 10);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Assets_Detail")), QStringLiteral("1"));

        AssetSpec b;
        b.code = QStringLiteral("50001");
        b.name = QStringLiteral("بالابر");
        b.declining = true;
        b.rate = 37;
        b.years = QVariant();
        QCOMPARE(newAsset(b), 1);
        QCOMPARE(depreciate(b.code, QStringLiteral("2024-06-21")), 10);
        QCOMPARE(lines(b.code, QStringLiteral("x.P_Code <> '20010001'")), QStringLiteral("1:expense Dr 94274; 1:reserve Cr 94274"));
        QCOMPARE(state(b.code), QStringLiteral("1 905726 0 0 2024-06-21"));
        // A voucher key that does not exist refuses and writes nothing.
        QCOMPARE(depreciate(b.code, QStringLiteral("2024-09-21"), 999), -2);
        QCOMPARE(state(b.code), QStringLiteral("1 905726 0 0 2024-06-21"));
    }

    // When an asset is due: a straight-line asset whose start of use is the date or the day
    // before is not; two days after it is; an asset at its salvage value never is; the end
    // of the useful life takes the whole value above salvage.
    void dueOrNot_data()
    {
        QTest::addColumn<QString>("begin");
        QTest::addColumn<double>("salvage");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("amount");  // "-" not due
        QTest::newRow("start of use on the date") << "2024-06-21" << 100000.0 << "2024-06-21" << "-";
        QTest::newRow("the day after the start") << "2024-06-20" << 100000.0 << "2024-06-21" << "-";
        QTest::newRow("two days after") << "2024-06-19" << 100000.0 << "2024-06-21" << "986";     // 900000*2/1825
        QTest::newRow("book value at salvage") << "2024-03-20" << 999999.6 << "2024-06-21" << "-";
        QTest::newRow("past the useful life") << "2018-03-20" << 100000.0 << "2024-06-21" << "900000";
    }
    void dueOrNot()
    {
        QFETCH(QString, begin);
        QFETCH(double, salvage);
        QFETCH(QString, date);
        QFETCH(QString, amount);
        AssetSpec a;
        a.begin = begin;
        a.bought = begin;
        a.salvage = salvage;
        QCOMPARE(newAsset(a), 1);
        QCOMPARE(text(QStringLiteral("SELECT coalesce((SELECT Amount::numeric(19, 0)::text FROM dbo.AssetsDueForDepreciation('50000', '%1')), '-')")
                          .arg(date)),
                 amount);
        QCOMPARE(depreciate(a.code, date), 10);
        QCOMPARE(text(QStringLiteral("SELECT coalesce(sum(Price_Astehlak)::numeric(19, 0)::text, '-') FROM dbo.Assets_Detail")), amount);
        if (amount == u"900000")
            QCOMPARE(state(a.code), QStringLiteral("1 100000 1825 0 2024-06-21"));
    }

    // Depreciation of all assets: each asset due gets its own link and row in the one
    // voucher; a non-depreciable asset, one not due and one sold are left alone; undoing
    // one asset's depreciation leaves the others'.
    void depreciatingAll()
    {
        AssetSpec a;
        QCOMPARE(newAsset(a), 1);
        AssetSpec b;
        b.code = QStringLiteral("50001");
        b.name = QStringLiteral("بالابر");
        b.declining = true;
        b.rate = 37;
        QCOMPARE(newAsset(b), 1);
        AssetSpec c;
        c.code = QStringLiteral("50002");
        c.name = QStringLiteral("زمین");
        c.notDepreciable = true;
        QCOMPARE(newAsset(c), 1);
        AssetSpec d;
        d.code = QStringLiteral("50003");
        d.name = QStringLiteral("قالب");
        d.begin = QStringLiteral("2024-06-20");
        QCOMPARE(newAsset(d), 1);
        QCOMPARE(depreciate(QVariant(), QStringLiteral("2024-06-21")), 10);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(A_Code || ' ' || Price_Astehlak::numeric(19, 0), ', ' ORDER BY A_Code) FROM dbo.Assets_Detail")),
                 QStringLiteral("50000 45863, 50001 94274"));
        QCOMPARE(text(QStringLiteral("SELECT count(DISTINCT LinkId) || ' ' || count(DISTINCT s.Num) FROM dbo.Assets_Detail d "
                                     "JOIN dbo.Sanad s ON s.Act_Code = d.LinkId")),
                 QStringLiteral("2 1"));
        QCOMPARE(undoDepreciation(b.code, lastDetail(b.code)), 1);
        QCOMPARE(state(b.code), QStringLiteral("1 1000000 1825 1825 2024-03-20"));
        QCOMPARE(lines(a.code, QStringLiteral("x.P_Code <> '20010001'")), QStringLiteral("1:expense Dr 45863; 1:reserve Cr 45863"));
        QCOMPARE(lines(b.code, QStringLiteral("x.P_Code <> '20010001'")), QString());
        // Clearing a heading refuses the run.
        co().ExecSQL(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Assets_Zakhireh = NULL"));
        QCOMPARE(depreciate(QVariant(), QStringLiteral("2024-09-21")), -1);
        co().ExecSQL(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Assets_Zakhireh = '%1'").arg(kReserveHead));
    }

    // Undoing depreciations: only the last one, and none once the asset has left use.
    void undoingDepreciation()
    {
        AssetSpec a;
        QCOMPARE(newAsset(a), 1);
        QCOMPARE(undoDepreciation(a.code, 0), -1);
        QCOMPARE(depreciate(a.code, QStringLiteral("2024-06-21")), 10);
        const qint64 first = lastDetail(a.code);
        QCOMPARE(depreciate(a.code, QStringLiteral("2024-09-21")), 10);
        QCOMPARE(undoDepreciation(a.code, first), -3);
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true"));
        QCOMPARE(undoDepreciation(a.code, lastDetail(a.code)), -5);
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false"));
        QCOMPARE(undoDepreciation(a.code, lastDetail(a.code)), 1);
        QCOMPARE(state(a.code), QStringLiteral("1 954137 1825 1732 2024-06-21"));
        QCOMPARE(undoDepreciation(a.code, first), 1);
        QCOMPARE(state(a.code), QStringLiteral("1 1000000 1825 1825 2024-03-20"));
    }

    // Sale, gift and putting aside, on an asset depreciated up to today: cost 1,000,000,
    // salvage 100,000, five years, 93 days of use: reserve 45,863, book value 954,137.
    //   sale at 1,000,000: gain 45,863; gift at 900,000: loss 54,137; put aside: the whole
    //   book value to the operations' expense.
    void disposing_data()
    {
        QTest::addColumn<QString>("proc");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("acc");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("lines");
        QTest::newRow("sale with a gain") << "Sabte_Assets_Sale;1" << 1000000.0 << kBuyer << 4
                                          << QStringLiteral("2:%1 Dr 1000000; 2:reserve Dr 45863; 2:value Cr 1000000; 2:%2 Cr 45863").arg(kBuyer, kGain);
        QTest::newRow("sale with a loss") << "Sabte_Assets_Sale;1" << 900000.0 << kBuyer << 4
                                          << QStringLiteral("2:%1 Dr 900000; 2:reserve Dr 45863; 2:value Cr 1000000; 2:%2 Dr 54137").arg(kBuyer, kLoss);
        QTest::newRow("gift") << "Sabte_Assets_Gift;1" << 900000.0 << kLoss << 3
                              << QStringLiteral("2:%1 Dr 900000; 2:reserve Dr 45863; 2:value Cr 1000000; 2:%1 Dr 54137").arg(kLoss);
        QTest::newRow("put aside") << "Sabte_Assets_KG;1" << 0.0 << QString() << 2
                                   << QStringLiteral("2:reserve Dr 45863; 2:value Cr 1000000; 2:%1 Dr 954137").arg(kLoss);
    }
    void disposing()
    {
        QFETCH(QString, proc);
        QFETCH(double, price);
        QFETCH(QString, acc);
        QFETCH(int, status);
        QFETCH(QString, lines);
        AssetSpec a;
        a.begin = daysAgo(93);
        a.bought = a.begin;
        QCOMPARE(newAsset(a), 1);
        // Not depreciated up to today: refused.
        QCOMPARE(dispose(proc, a.code, price, acc), QStringLiteral("-2 0"));
        QCOMPARE(depreciate(a.code, daysAgo(0)), 10);
        Voucher(co(), 2, QDate::currentDate().toString(Qt::ISODate));
        QCOMPARE(dispose(proc, a.code, price, acc, 2), QStringLiteral("100 2"));
        QCOMPARE(this->lines(a.code, QStringLiteral("h.M_Num = 2")), lines);
        QCOMPARE(state(a.code).section(u' ', 0, 0), QString::number(status));
        QCOMPARE(text(QStringLiteral("SELECT Ac_Kind FROM dbo.Assets_Action")), QString::number(status));

        // Out of use, it refuses every operation until its last operation is undone.
        QCOMPARE(dispose(QStringLiteral("Sabte_Assets_Sale;1"), a.code, 5, kBuyer, 2), QStringLiteral("-8 2"));
        QCOMPARE(dispose(QStringLiteral("Sabte_Assets_KG;1"), a.code, 0, {}, 2), QStringLiteral("-8 2"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.AssetsDueForDepreciation('50000', current_date + 30)")),
                 QStringLiteral("0"));
        QCOMPARE(undoDepreciation(a.code, lastDetail(a.code)), -5);
        QCOMPARE(Call(co(), QStringLiteral("del_Assets_Last_Action;1"), {{"A_Code", a.code}, {"RowID", 0}}).toInt(), -3);
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num = 2"));
        QCOMPARE(undoAction(a.code), -5);
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE M_Num = 2"));
        QCOMPARE(undoAction(a.code), 1);
        QCOMPARE(state(a.code).section(u' ', 0, 1), QStringLiteral("1 954137"));
        QCOMPARE(this->lines(a.code, QStringLiteral("h.M_Num = 2")), QString());
        QCOMPARE(undoAction(a.code), -1);
        QCOMPARE(dispose(QStringLiteral("Sabte_Assets_KG;1"), a.code, 0, {}, 2), QStringLiteral("100 2"));
    }

    // An asset already owned, depreciated and sold: its opening reserve counts with its own
    // depreciation, so -6 does not fire, and the gain is the price less the book value.
    //   cost 500,000, book value 300,000, ten years (3,650 days), 93 days:
    //   500,000 * 93 / 3,650 = 12,739.73 -> 12,740; book value 287,260; sold at 300,000:
    //   gain 12,740; reserve 200,000 + 12,740.
    void ownedThenSold()
    {
        AssetSpec a;
        a.seller = QVariant();
        a.cost = 500000;
        a.book = 300000;
        a.salvage = 0;
        a.years = 10;
        a.begin = daysAgo(93);
        a.bought = daysAgo(400);
        QCOMPARE(newAsset(a), 1);
        QCOMPARE(depreciate(a.code, daysAgo(0)), 10);
        QCOMPARE(state(a.code).section(u' ', 0, 1), QStringLiteral("1 287260"));
        QCOMPARE(dispose(QStringLiteral("Sabte_Assets_Sale;1"), a.code, 300000, kBuyer), QStringLiteral("100 2"));
        QCOMPARE(lines(a.code, QStringLiteral("s.Act_Code = (SELECT LinkId FROM dbo.Assets_Action)")),
                 QStringLiteral("2:%1 Dr 300000; 2:reserve Dr 212740; 2:value Cr 500000; 2:%2 Cr 12740").arg(kBuyer, kGain));
    }

    // The checks against the vouchers: a line by hand on the reserve (-6) or on the value
    // (-7); the map's accounts missing (-3, -5); no such asset (-1); a voucher that is
    // final (-100); each writes nothing.
    void disposingRefused()
    {
        AssetSpec a;
        a.begin = daysAgo(10);
        a.bought = a.begin;
        QCOMPARE(newAsset(a), 1);
        QCOMPARE(depreciate(a.code, daysAgo(0)), 10);
        const QString reserve = text(QStringLiteral("SELECT Acc_Code FROM dbo.Asset_Acc WHERE A_Code = '50000' AND P_Code = '%1'").arg(kReserveHead));
        const QString value = text(QStringLiteral("SELECT Acc_Code FROM dbo.Asset_Acc WHERE A_Code = '50000' AND P_Code = '%1'").arg(kValueHead));
        const int key = Voucher(co(), 7);
        const qint64 r1 = Article(co(), key, reserve, true, QStringLiteral("100"));
        const qint64 r2 = Article(co(), key, kLoss, false, QStringLiteral("100"));
        QCOMPARE(dispose(QStringLiteral("Sabte_Assets_Sale;1"), a.code, 10, kBuyer), QStringLiteral("-6 0"));
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.Sanad WHERE ID IN (%1, %2)").arg(r1).arg(r2));
        Article(co(), key, value, false, QStringLiteral("100"));
        Article(co(), key, kSeller, true, QStringLiteral("100"));
        QCOMPARE(dispose(QStringLiteral("Sabte_Assets_Gift;1"), a.code, 10, kLoss), QStringLiteral("-7 0"));
        co().ExecSQL(QStringLiteral("DELETE FROM dbo.Sanad WHERE Num = %1").arg(key));

        QCOMPARE(dispose(QStringLiteral("Sabte_Assets_Sale;1"), QStringLiteral("77"), 10, kBuyer), QStringLiteral("-1 0"));
        co().ExecSQL(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_AssetsActionDaramad = NULL"));
        QCOMPARE(dispose(QStringLiteral("Sabte_Assets_Sale;1"), a.code, 10, kBuyer), QStringLiteral("-3 0"));
        co().ExecSQL(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_AssetsActionDaramad = '%1'").arg(kGain));
        co().ExecSQL(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Assets_Arzesh = NULL"));
        QCOMPARE(dispose(QStringLiteral("Sabte_Assets_KG;1"), a.code), QStringLiteral("-5 0"));
        co().ExecSQL(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Assets_Arzesh = '%1'").arg(kValueHead));
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num = 1"));
        QCOMPARE(dispose(QStringLiteral("Sabte_Assets_KG;1"), a.code, 0, {}, 1), QStringLiteral("-100 1"));
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE M_Num = 1"));
        QCOMPARE(text(QStringLiteral("SELECT (SELECT count(*) FROM dbo.Assets_Action) || ' ' || "
                                     "(SELECT count(*) FROM dbo.LinkNumber) || ' ' || A_Status FROM dbo.Assets")),
                 QStringLiteral("0 2 1"));
    }

    // Every writing procedure asks the server for its own right.
    void rights_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("right");
        QTest::newRow("new") << "SELECT dbo.New_Asset('50001', 'x', NULL, current_date, current_date, 1, 1, false, false, NULL, 0, 1, current_date)"
                             << "610101";
        QTest::newRow("delete") << "SELECT dbo.Del_Asset('50000')" << "610103";
        QTest::newRow("depreciation of one") << "SELECT dbo.Sabte_Assets_Estehlak(0, NULL, '50000', current_date)" << "610202";
        QTest::newRow("depreciation of all") << "SELECT dbo.Sabte_Assets_Estehlak(0, NULL, NULL, current_date)" << "610201";
        QTest::newRow("sale") << "SELECT * FROM dbo.Sabte_Assets_Sale('50000', 1, '1001000100001', NULL, 0)" << "610203";
        QTest::newRow("gift") << "SELECT * FROM dbo.Sabte_Assets_Gift('50000', 1, '80020012', NULL, 0)" << "610204";
        QTest::newRow("put aside") << "SELECT * FROM dbo.Sabte_Assets_KG('50000', NULL, 0)" << "610205";
        QTest::newRow("undo operation") << "SELECT dbo.del_Assets_Last_Action('50000', 0)" << "610206";
        QTest::newRow("undo depreciation") << "SELECT dbo.del_Assets_Last_Estehlak('50000', 0)" << "610302";
        QTest::newRow("edit") << "UPDATE dbo.Assets SET A_Note = 'x'" << "610102";
    }
    void rights()
    {
        QFETCH(QString, call);
        QFETCH(QString, right);
        AssetSpec a;
        QCOMPARE(newAsset(a), 1);
        static int n = 0;
        n += 2;
        {
            auto without = w->UserSession(QString::number(5300 + n), {QStringLiteral("6101")});
            QCOMPARE(Raised([&] { without->ExecSQL(call); }), QStringLiteral("42501"));
        }
        auto with = w->UserSession(QString::number(5301 + n), {QStringLiteral("6101"), right});
        QCOMPARE(Raised([&] { with->ExecSQL(call); }), QString());
    }
};

QX_TEST_CLASS(TstAssetProcs)
#include "tst_asset_procs.moc"
