// Service items and service invoices on the server: groups and items with their accounts
// and refusals, the temporary document's kept sums, the issue's articles for a sale and a
// purchase with each of its amounts, the refusals of a missing account, the opening voucher,
// a duplicate number, the two kinds' separate numbering and the receipt's number written
// back. The voucher checks stay empty after every case.

#include "core/GeneralUnit.h"
#include "drafts/UServiceKind.h"
#include "ledger/tests/LedgerFixture.h"
#include "tests/support/TestMain.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTest>

using namespace qxtest;

namespace {

const QString kBuyer = QStringLiteral("1002000100001");   // under Acc_Bedeh
const QString kSeller = QStringLiteral("3001000100001");  // under Acc_Bestan
const QString kSaleHeading = QStringLiteral("60020002");  // Acc_FO_S_Kala
const QString kBuyHeading = QStringLiteral("80020004");   // Acc_KH_S_Kala

} // namespace

class TstServiceInvoices : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    QVariant value(const QString& sql) { return co().ExecScalar(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }

    void checksHold()
    {
        QCOMPARE(qxtest::FailedChecks([this](const QString& sql) { return text(sql); },
                                      {"_CheckVoucherBalance", "_CheckAutoArticles", "_CheckDocumentArticles", "_CheckLedgerTotals"}),
                 QString());
    }
    // What an issue writes, counted: a refusal leaves every count as it was.
    QString written()
    {
        return text(QStringLiteral("SELECT (SELECT count(*) FROM dbo.H_FS) || '/' || (SELECT count(*) FROM dbo.D_FS) || '/' || "
                                   "(SELECT count(*) FROM dbo.Sanad) || '/' || (SELECT count(*) FROM dbo.LinkNumber) || '/' || "
                                   "(SELECT count(*) FROM dbo.TmpH_FS) || '/' || (SELECT count(*) FROM dbo.KalaS_Acc)"));
    }

    int newItem(const QString& code, const QString& name, const QString& kind, double prFo = 0, double prKh = 0)
    {
        return Call(co(), QStringLiteral("New_KalaS;1"),
                    {{"Ks_Code", code}, {"Ks_Name", name}, {"Ks_PrFO", prFo}, {"Ks_PrKH", prKh}, {"Ks_Kind", kind},
                     {"Ks_IsActive", true}, {"Ks_HasTax", false}, {"Ks_TaxRate", 0}, {"Ks_DutyRate", 0}})
            .toInt();
    }
    // The item's accounts, "heading:account" by heading.
    QString itemAccounts(const QString& code)
    {
        return text(QStringLiteral("SELECT string_agg(x.P_Code || ':' || a.P_Code, ' ' ORDER BY x.P_Code) FROM dbo.KalaS_Acc x "
                                   "JOIN dbo.Accounting_Code a ON a.Acc_Code = x.Acc_Code WHERE x.Ks_Code = '%1'")
                        .arg(code));
    }
    int document(int kind)
    {
        return Call(co(), QStringLiteral("NewHeadTemp;1"), {{"KindofTmp", 5}, {"TypeTemp", kind}}).toInt();
    }
    int line(int doc, const QString& code, double qty, double price, double discount = 0, double tax = 0, double duty = 0)
    {
        return Call(co(), QStringLiteral("N_TmpBillS_Record;1"),
                    {{"D_FS_Id", doc}, {"Ks_Code", code}, {"Ks_Qty", qty}, {"Ks_Price", price}, {"Ks_Takhfif", discount},
                     {"Ks_Note", QStringLiteral(" شرح ")}, {"Ks_Desc", QString()}, {"Ks_Tax", tax}, {"Ks_Duty", duty},
                     {"Id_NIR", 0}})
            .toInt();
    }
    int issue(int doc, int kind, int number, const QString& party, int voucher = 0, const QVariant& centre = QVariant())
    {
        return Call(co(), QStringLiteral("Sodore_F_S;1"),
                    {{"FS_Id", doc}, {"Acc_Taraf_FS", party}, {"Sg_Nu_Sanad", voucher}, {"FS_NU", number},
                     {"ExpenseCenter", centre}, {"FS_Kind", kind}})
            .toInt();
    }
    // The articles of a service invoice's link: the item's code and heading for an item
    // account ("S1@60020002"), else the account; its side, amount and cost centre.
    QString articles(const QString& kind, int number)
    {
        return text(QStringLiteral(
                        "SELECT string_agg(coalesce(k.Ks_Code || '@' || k.P_Code, s.Acc_Code) || ' ' || "
                        "CASE WHEN s.Type THEN 'Cr' ELSE 'Dr' END || ' ' || trim_scale(s.BEDEH + s.BESTAN)::text || "
                        "coalesce(' #' || s.ExpenseCenter, ''), '; ' ORDER BY s.ID) FROM dbo.Sanad s "
                        "JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code "
                        "LEFT JOIN dbo.KalaS_Acc k ON k.Acc_Code = s.Acc_Code WHERE l.DocKind = '%1' AND l.DocId = %2")
                        .arg(kind)
                        .arg(number));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("serviceinvoices"));
        exec(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش'), ('3001000100001', 'بهرام') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.ExpenseCenter (ExC_Code, ExC_Name) VALUES ('C1', 'مرکز يک') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Personnel (P_Code, P_Name) VALUES ('P1', 'بازارياب') ON CONFLICT DO NOTHING;"
            "SELECT dbo._DetailAccount('80010002', 'Personnel', 'P1', 'کارمزد بازارياب', true);"
            "SELECT dbo._DetailAccount('30020001', 'Personnel', 'P1', 'حقوق بازارياب', true);"));
    }
    void cleanupTestCase() { w.reset(); }

    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.H_FS"));
        EmptyVoucherStore(co());
        exec(QStringLiteral("DELETE FROM dbo.TmpH_FS; DELETE FROM dbo.KalaS_Acc x USING dbo.Accounting_Code a "
                            "WHERE a.Acc_Code = x.Acc_Code; DELETE FROM dbo.KalaS; DELETE FROM dbo.Ks_Group;"
                            "DELETE FROM dbo.Accounting_Code a WHERE a.P_Code IN ('60020002', '80020004');"
                            "UPDATE dbo.Accounting_Code SET Has_Child = false WHERE Acc_Code IN ('60020002', '80020004');"
                            "UPDATE dbo.AutoCode SET Acc_FO_S_Kala = '60020002', Acc_KH_S_Kala = '80020004';"
                            "UPDATE dbo.AutoHesab SET Acc_Takh_FO_S = '80020013', Acc_Takh_Kh_S = '60020005', "
                            "Acc_MaliatBarArzeshFO = '30020005', Acc_MaliatBarArzeshKH = '10030005';"));
    }

    // The two kinds' codings meet: a sale offers items of kinds "1", "2" and none, a
    // purchase "0", "2" and none; each kind found again by its stored code.
    void kinds()
    {
        const TServiceKind& sale = ServiceKind(Type_FS::S_FS_FO);
        const TServiceKind& buy = ServiceKind(Type_EdBillS::EBS_KH);
        QCOMPARE(sale.fsKind + buy.fsKind, QStringLiteral("10"));
        QCOMPARE(&ServiceKind(Type_EdBillS::EBS_FO), &sale);
        QCOMPARE(ServiceKindOfCode(QStringLiteral("0")), &buy);
        QCOMPARE(ServiceKindOfCode(QStringLiteral("2")), nullptr);
        QVERIFY(sale.offers(QStringLiteral("1")) && sale.offers(QStringLiteral("2")) && sale.offers(QString()) &&
                !sale.offers(QStringLiteral("0")));
        QVERIFY(buy.offers(QStringLiteral("0")) && buy.offers(QStringLiteral("2")) && buy.offers(QStringLiteral(" ")) &&
                !buy.offers(QStringLiteral("1")));
        QCOMPARE(sale.voucherActionKind * 100 + buy.voucherActionKind, 910);
        QCOMPARE(sale.vajhProcedure, QStringLiteral("Sodore_vajh_Daryaftee;1"));
    }

    // Groups: created, a duplicate name (Persian letters folded) refused, renamed, not deleted
    // while it has items; a number above 10000 refused.
    void groups()
    {
        QCOMPARE(Call(co(), QStringLiteral("New_KalaS_Group;1"), {{"Ks_GName", QStringLiteral(" نصب ")}, {"Ks_GCode", QVariant()}}).toInt(), 1);
        QCOMPARE(Call(co(), QStringLiteral("New_KalaS_Group;1"), {{"Ks_GName", QStringLiteral("تعمير")}, {"Ks_GCode", QVariant()}}).toInt(), 1);
        QCOMPARE(Call(co(), QStringLiteral("New_KalaS_Group;1"), {{"Ks_GName", QStringLiteral("تعمير")}, {"Ks_GCode", QVariant()}}).toInt(), -2);
        QCOMPARE(Call(co(), QStringLiteral("New_KalaS_Group;1"), {{"Ks_GName", QStringLiteral("ديگر")}, {"Ks_GCode", 1}}).toInt(), -1);
        QCOMPARE(Call(co(), QStringLiteral("New_KalaS_Group;1"), {{"Ks_GName", QStringLiteral("ديگر")}, {"Ks_GCode", 10001}}).toInt(), -3);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Ks_GCode || ':' || Ks_GName, ' ' ORDER BY Ks_GCode) FROM dbo.Ks_Group")),
                 QStringLiteral("1:نصب 2:تعمير"));
        QCOMPARE(Call(co(), QStringLiteral("Edit_KalaS_Group;1"), {{"Ks_GCode", 1}, {"Ks_GName", QStringLiteral("تعمیر")}}).toInt(), -2);
        QCOMPARE(Call(co(), QStringLiteral("Edit_KalaS_Group;1"), {{"Ks_GCode", 1}, {"Ks_GName", QStringLiteral("نصب و راه اندازي")}}).toInt(), 1);
        QCOMPARE(Call(co(), QStringLiteral("Edit_KalaS_Group;1"), {{"Ks_GCode", 9}, {"Ks_GName", QStringLiteral("x")}}).toInt(), -1);
        QCOMPARE(Call(co(), QStringLiteral("New_KalaS;1"), {{"Ks_Code", QStringLiteral("000001")}, {"Ks_Name", QStringLiteral("نصب کولر")},
                                                            {"Ks_GCode", 1}, {"Ks_Kind", QStringLiteral("1")}}).toInt(), 1);
        QCOMPARE(Call(co(), QStringLiteral("Del_KalaS_Group;1"), {{"Ks_GCode", 1}}).toInt(), -3);
        QCOMPARE(Call(co(), QStringLiteral("Del_KalaS_Group;1"), {{"Ks_GCode", 2}}).toInt(), 1);
        QCOMPARE(Call(co(), QStringLiteral("Del_KalaS_Group;1"), {{"Ks_GCode", 2}}).toInt(), -1);
    }

    // Items: the next code, each kind's accounts under its headings, the duplicate checks, a
    // heading with voucher lines, a kind widened, and the delete's refusals.
    void items()
    {
        QCOMPARE(Call(co(), QStringLiteral("Last_KalaS_Code;1"), {{"LastCode", QVariant()}}, "LastCode").toString(), QStringLiteral("000001"));
        QCOMPARE(newItem(QStringLiteral("000001"), QStringLiteral("خريد مشاوره"), QStringLiteral("0"), 0, 700), 1);
        QCOMPARE(newItem(QStringLiteral("000002"), QStringLiteral("فروش نصب"), QStringLiteral("1"), 900), 1);
        QCOMPARE(newItem(QStringLiteral("000003"), QStringLiteral("حمل"), QStringLiteral("2"), 500, 400), 1);
        QCOMPARE(itemAccounts(QStringLiteral("000001")), QStringLiteral("80020004:80020004"));
        QCOMPARE(itemAccounts(QStringLiteral("000002")), QStringLiteral("60020002:60020002"));
        QCOMPARE(itemAccounts(QStringLiteral("000003")), QStringLiteral("60020002:60020002 80020004:80020004"));
        QCOMPARE(Call(co(), QStringLiteral("Last_KalaS_Code;1"), {{"LastCode", QVariant()}}, "LastCode").toString(), QStringLiteral("000004"));
        QCOMPARE(newItem(QStringLiteral("000004"), QStringLiteral("فروش نصب"), QStringLiteral("1")), -2);
        QCOMPARE(newItem(QStringLiteral("000003"), QStringLiteral("تازه"), QStringLiteral("1")), -3);
        QCOMPARE(newItem(QStringLiteral("12345"), QStringLiteral("تازه"), QStringLiteral("1")), -1);

        // No code left.
        exec(QStringLiteral("INSERT INTO dbo.KalaS (Ks_Code, Ks_Name, Ks_Kind) VALUES ('999999', 'آخر', '0')"));
        QCOMPARE(Call(co(), QStringLiteral("Last_KalaS_Code;1"), {{"LastCode", QVariant()}}, "LastCode").toString(), QStringLiteral("000000"));
        exec(QStringLiteral("DELETE FROM dbo.KalaS WHERE Ks_Code = '999999'"));

        // The sale heading carries a voucher line: -8 for an item that needs it, nothing written.
        const int key = Voucher(co(), 1);
        Article(co(), key, kSaleHeading, true, QStringLiteral("10"));
        Article(co(), key, kCash, false, QStringLiteral("10"));
        const QString before = written();
        QCOMPARE(newItem(QStringLiteral("000004"), QStringLiteral("تازه"), QStringLiteral("2")), -8);
        QCOMPARE(written(), before);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.KalaS WHERE Ks_Code = '000004'")).toInt(), 0);
        exec(QStringLiteral("DELETE FROM dbo.Sanad; DELETE FROM dbo.HeadS"));

        // Widening the purchase item to both kinds opens its sale account; the user code is
        // another item's: refused.
        exec(QStringLiteral("UPDATE dbo.KalaS SET Ks_UserCode = 'U2' WHERE Ks_Code = '000002'"));
        QCOMPARE(Call(co(), QStringLiteral("Edit_KalaS;1"), {{"Ks_Code", QStringLiteral("000001")}, {"Ks_Name", QStringLiteral("مشاوره")},
                                                             {"Ks_CodeUser", QStringLiteral("U2")}, {"Ks_Kind", QStringLiteral("2")}}).toInt(), -4);
        QCOMPARE(Call(co(), QStringLiteral("Edit_KalaS;1"), {{"Ks_Code", QStringLiteral("000001")}, {"Ks_Name", QStringLiteral("فروش نصب")},
                                                             {"Ks_Kind", QStringLiteral("2")}}).toInt(), -2);
        QCOMPARE(Call(co(), QStringLiteral("Edit_KalaS;1"), {{"Ks_Code", QStringLiteral("000001")}, {"Ks_Name", QStringLiteral("مشاوره")},
                                                             {"Ks_PrKH", 750}, {"Ks_Kind", QStringLiteral("2")}}).toInt(), 1);
        QCOMPARE(itemAccounts(QStringLiteral("000001")), QStringLiteral("60020002:60020002 80020004:80020004"));
        QCOMPARE(Call(co(), QStringLiteral("Edit_KalaS;1"), {{"Ks_Code", QStringLiteral("000009")}, {"Ks_Name", QStringLiteral("x")}}).toInt(), -1);

        // Deleting: on a temporary invoice -2, on an issued one -3, an account with articles -1;
        // a free item goes with its accounts.
        const int doc = document(1);
        QCOMPARE(line(doc, QStringLiteral("000002"), 1, 900), 1);
        QCOMPARE(Call(co(), QStringLiteral("Del_KalaS;1"), {{"Ks_Code", QStringLiteral("000002")}}).toInt(), -2);
        QVERIFY(issue(doc, 1, 1, kBuyer) > 0);
        QCOMPARE(Call(co(), QStringLiteral("Del_KalaS;1"), {{"Ks_Code", QStringLiteral("000002")}}).toInt(), -1);
        exec(QStringLiteral("DELETE FROM dbo.H_FS; DELETE FROM dbo.Sanad; DELETE FROM dbo.HeadS; DELETE FROM dbo.LinkNumber;"
                            "INSERT INTO dbo.H_FS (H_FS_Nu, H_FS_Kind, H_FS_Date, H_FS_AccTarafHesab) VALUES (7, '1', '2024-04-01', '%1');"
                            "INSERT INTO dbo.D_FS (De_FS_Id, De_FS_KsCode, De_FS_KQty, De_FS_KPrice) SELECT H_FS_Id, '000002', 1, 1 FROM dbo.H_FS")
                 .arg(kBuyer));
        QCOMPARE(Call(co(), QStringLiteral("Del_KalaS;1"), {{"Ks_Code", QStringLiteral("000002")}}).toInt(), -3);
        exec(QStringLiteral("DELETE FROM dbo.H_FS"));
        const QString acc = text(QStringLiteral("SELECT string_agg(Acc_Code, ',') FROM dbo.KalaS_Acc WHERE Ks_Code = '000003'"));
        QCOMPARE(Call(co(), QStringLiteral("Del_KalaS;1"), {{"Ks_Code", QStringLiteral("000003")}}).toInt(), 1);
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = ANY (string_to_array('%1', ','))").arg(acc)).toInt(), 0);
        QCOMPARE(Call(co(), QStringLiteral("Del_KalaS;1"), {{"Ks_Code", QStringLiteral("000003")}}).toInt(), -5);
        // The chart's delete names a service item's account as such.
        const QString own = text(QStringLiteral("SELECT Acc_Code FROM dbo.KalaS_Acc WHERE Ks_Code = '000001' LIMIT 1"));
        QCOMPARE(Call(co(), QStringLiteral("Del_Acc_Code;1"), {{"Acc_Code", own}}, "Message").toInt(), -13);
        checksHold();
    }

    // The server checks the right of each writer: a user without the item's edit right is
    // refused by Edit_KalaS itself, and no user writes the tables around the procedures.
    void rights()
    {
        QCOMPARE(newItem(QStringLiteral("000001"), QStringLiteral("مشاوره"), QStringLiteral("0")), 1);
        auto clerk = w->UserSession(QStringLiteral("5831"), {QStringLiteral("220201")});
        QCOMPARE(SqlStateOf(*clerk, QStringLiteral("SELECT dbo.Edit_KalaS('000001', 'نام تازه')")), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*clerk, QStringLiteral("UPDATE dbo.KalaS SET Ks_Name = 'x'")), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*clerk, QStringLiteral("SELECT dbo.New_KalaS_Group('گروه')")), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*clerk, QStringLiteral("SELECT dbo.New_KalaS('000002', 'دوم', Ks_Kind => '1')")), QString());
        clerk.reset();
        auto seller = w->UserSession(QStringLiteral("5832"), {QStringLiteral("101401")});
        const int doc = text(QStringLiteral("SELECT dbo.NewHeadTemp(5, 1)")).toInt();
        QCOMPARE(SqlStateOf(*seller, QStringLiteral("SELECT dbo.Sodore_F_S(%1, '%2', 0, 1, NULL, 1)").arg(doc).arg(kBuyer)),
                 QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*seller, QStringLiteral("UPDATE dbo.TmpH_FS SET FS_Note = 'x' WHERE FS_Id = %1").arg(doc)), QString());
        seller.reset();
    }

    // The temporary document's kept sums: 2.5 x 1001 is 2502 (truncated), the line discount,
    // the invoice discount and the tax in the payable; a line removed is out of every sum.
    void keptSums()
    {
        QCOMPARE(newItem(QStringLiteral("000001"), QStringLiteral("نصب"), QStringLiteral("1"), 1001), 1);
        const int doc = document(1);
        QCOMPARE(text(QStringLiteral("SELECT FS_Kind FROM dbo.TmpH_FS WHERE FS_Id = %1").arg(doc)), QStringLiteral("1"));
        QCOMPARE(line(doc, QStringLiteral("000001"), 2.5, 1001), 1);
        QCOMPARE(line(doc, QStringLiteral("000001"), 1, 1000, 100, 81, 9), 1);
        QCOMPARE(line(doc, QStringLiteral("000009"), 1, 1000), -1);
        exec(QStringLiteral("UPDATE dbo.TmpH_FS SET FS_Takhfif = 2 WHERE FS_Id = %1").arg(doc));
        QCOMPARE(text(QStringLiteral("SELECT FS_Items || ' ' || trim_scale(FS_SumPrice) || ' ' || trim_scale(FS_KTakhfif) || ' ' || "
                                     "trim_scale(Fs_Sum_Tax) || ' ' || trim_scale(FS_TotPrice) FROM dbo.TmpH_FS WHERE FS_Id = %1").arg(doc)),
                 QStringLiteral("2 3502 100 90 3490"));
        exec(QStringLiteral("DELETE FROM dbo.TmpD_FS WHERE D_FS_Id = %1 AND Ks_Takhfif > 0").arg(doc));
        QCOMPARE(text(QStringLiteral("SELECT FS_Items || ' ' || trim_scale(FS_TotPrice) FROM dbo.TmpH_FS WHERE FS_Id = %1").arg(doc)),
                 QStringLiteral("1 2500"));
        exec(QStringLiteral("DELETE FROM dbo.TmpH_FS WHERE FS_Id = %1").arg(doc));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.TmpD_FS WHERE D_FS_Id = %1").arg(doc)).toInt(), 0);
    }

    // The articles of each kind with every amount: the exact debit and credit per account,
    // the party's article equal to the payable, one link with its kind's number.
    void postings_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("extra");   // the header's update after the lines
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("tax");
        QTest::addColumn<QString>("centre");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sale plain") << 1 << QString() << 0.0 << 0.0 << QString()
                                    << QStringLiteral("000001@60020002 Cr 3000; 000002@60020002 Cr 500; 1002000100001 Dr 3500");
        QTest::newRow("sale line discount") << 1 << QString() << 100.0 << 0.0 << QString()
                                            << QStringLiteral("000001@60020002 Cr 3000; 000002@60020002 Cr 500; 1002000100001 Dr 3400; 80020013 Dr 100");
        QTest::newRow("sale invoice discount") << 1 << QStringLiteral("FS_Takhfif = 50") << 100.0 << 0.0 << QString()
                                               << QStringLiteral("000001@60020002 Cr 3000; 000002@60020002 Cr 500; 1002000100001 Dr 3350; 80020013 Dr 150");
        QTest::newRow("sale tax") << 1 << QString() << 0.0 << 270.0 << QString()
                                  << QStringLiteral("000001@60020002 Cr 3000; 000002@60020002 Cr 500; 1002000100001 Dr 3770; 30020005 Cr 270");
        QTest::newRow("sale commission") << 1 << QStringLiteral("MarketManPrice = 40, PCode_MarketMan = 'P1'") << 0.0 << 0.0 << QString()
                                         << QStringLiteral("000001@60020002 Cr 3000; 000002@60020002 Cr 500; 1002000100001 Dr 3500; "
                                                           "@80010002 Dr 40; @30020001 Cr 40");
        QTest::newRow("purchase plain") << 0 << QString() << 0.0 << 0.0 << QString()
                                        << QStringLiteral("000001@80020004 Dr 3000; 000002@80020004 Dr 500; 3001000100001 Cr 3500");
        QTest::newRow("purchase discounts") << 0 << QStringLiteral("FS_Takhfif = 50") << 100.0 << 0.0 << QString()
                                            << QStringLiteral("000001@80020004 Dr 3000; 000002@80020004 Dr 500; 3001000100001 Cr 3350; 60020005 Cr 150");
        QTest::newRow("purchase tax") << 0 << QString() << 0.0 << 270.0 << QString()
                                      << QStringLiteral("000001@80020004 Dr 3000; 000002@80020004 Dr 500; 3001000100001 Cr 3770; 10030005 Dr 270");
        QTest::newRow("purchase cost centre") << 0 << QString() << 0.0 << 0.0 << QStringLiteral("C1")
                                              << QStringLiteral("000001@80020004 Dr 3000 #C1; 000002@80020004 Dr 500 #C1; 3001000100001 Cr 3500");
    }
    void postings()
    {
        QFETCH(int, kind);
        QFETCH(QString, extra);
        QFETCH(double, discount);
        QFETCH(double, tax);
        QFETCH(QString, centre);
        QFETCH(QString, expected);
        QCOMPARE(newItem(QStringLiteral("000001"), QStringLiteral("نصب"), QStringLiteral("2")), 1);
        QCOMPARE(newItem(QStringLiteral("000002"), QStringLiteral("حمل"), QStringLiteral("2")), 1);
        const int doc = document(kind);
        QCOMPARE(line(doc, QStringLiteral("000001"), 3, 1000, discount, tax), 1);
        QCOMPARE(line(doc, QStringLiteral("000002"), 1, 500), 1);
        if (!extra.isEmpty())
            exec(QStringLiteral("UPDATE dbo.TmpH_FS SET %1 WHERE FS_Id = %2").arg(extra).arg(doc));
        exec(QStringLiteral("UPDATE dbo.TmpH_FS SET RefNu = 'R-9', RefDate = '1403/01/10' WHERE FS_Id = %1").arg(doc));
        const double payable = value(QStringLiteral("SELECT FS_TotPrice FROM dbo.TmpH_FS WHERE FS_Id = %1").arg(doc)).toDouble();
        const QString party = kind == 1 ? kBuyer : kSeller;
        QCOMPARE(issue(doc, kind, 1, party, 0, centre.isEmpty() ? QVariant() : QVariant(centre)), 1);
        const QString doc_kind = kind == 1 ? QStringLiteral("FO_S") : QStringLiteral("KH_S");
        QString got = articles(doc_kind, 1);
        // The marketer's accounts are named by their heading only.
        got.replace(QRegularExpression(QStringLiteral("\\b(80010002|30020001)\\d+\\b")), QStringLiteral("@\\1"));
        QCOMPARE(got, expected);
        QCOMPARE(text(QStringLiteral("SELECT count(*) || ' ' || min(coalesce(%1, 0)) || ' ' || min(RefNu) || ' ' || min(RefShDate) "
                                     "FROM dbo.LinkNumber WHERE DocKind = '%2'")
                          .arg(kind == 1 ? QStringLiteral("NuFO_S") : QStringLiteral("NuKH_S"), doc_kind)),
                 QStringLiteral("1 1 R-9 1403/01/10"));
        QCOMPARE(value(QStringLiteral("SELECT sum(BEDEH + BESTAN) FROM dbo.Sanad WHERE Acc_Code = '%1'").arg(party)).toDouble(), payable);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpH_FS")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) || ' ' || min(De_FS_Note) FROM dbo.D_FS")), QStringLiteral("2 شرح"));
        checksHold();
    }

    // Each account the issue needs, cleared in turn: -5, and nothing written.
    void missingAccounts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("clear");
        QTest::addColumn<int>("code");
        QTest::newRow("sale heading") << 1 << QStringLiteral("UPDATE dbo.AutoCode SET Acc_FO_S_Kala = NULL") << -5;
        QTest::newRow("purchase heading") << 0 << QStringLiteral("UPDATE dbo.AutoCode SET Acc_KH_S_Kala = NULL") << -5;
        QTest::newRow("sale discount") << 1 << QStringLiteral("UPDATE dbo.AutoHesab SET Acc_Takh_FO_S = NULL") << -5;
        QTest::newRow("purchase discount") << 0 << QStringLiteral("UPDATE dbo.AutoHesab SET Acc_Takh_Kh_S = NULL") << -5;
        QTest::newRow("item account") << 1 << QStringLiteral("DELETE FROM dbo.KalaS_Acc WHERE Ks_Code = '000002' AND P_Code = '60020002'") << -5;
        QTest::newRow("sale tax") << 1 << QStringLiteral("UPDATE dbo.AutoHesab SET Acc_MaliatBarArzeshFO = NULL") << -10;
        QTest::newRow("purchase tax") << 0 << QStringLiteral("UPDATE dbo.AutoHesab SET Acc_MaliatBarArzeshKH = NULL") << -10;
        QTest::newRow("zero quantity") << 1 << QStringLiteral("UPDATE dbo.TmpD_FS SET Ks_Qty = 0 WHERE Ks_Code = '000002'") << -6;
        QTest::newRow("payable differs") << 1 << QStringLiteral("ALTER TABLE dbo.TmpH_FS DISABLE TRIGGER TmpH_FS_Total; "
                                                               "UPDATE dbo.TmpH_FS SET FS_TotPrice = 1; "
                                                               "ALTER TABLE dbo.TmpH_FS ENABLE TRIGGER TmpH_FS_Total") << -10;
    }
    void missingAccounts()
    {
        QFETCH(int, kind);
        QFETCH(QString, clear);
        QFETCH(int, code);
        QCOMPARE(newItem(QStringLiteral("000001"), QStringLiteral("نصب"), QStringLiteral("2")), 1);
        QCOMPARE(newItem(QStringLiteral("000002"), QStringLiteral("حمل"), QStringLiteral("2")), 1);
        const int doc = document(kind);
        QCOMPARE(line(doc, QStringLiteral("000001"), 3, 1000, 100, 27), 1);
        QCOMPARE(line(doc, QStringLiteral("000002"), 1, 500), 1);
        exec(clear);
        const QString before = written();
        QCOMPARE(issue(doc, kind, 1, kind == 1 ? kBuyer : kSeller), code);
        QCOMPARE(written(), before);
        checksHold();
    }

    // The correction: a copy with the lines and the reference; a line changed, one added and
    // the invoice discount posted again under the same link into the same voucher; the
    // opening voucher's invoice keeps it; a final voucher refuses the copy and the
    // correction; the header changed in place (the date only with its right); cancellation
    // takes the articles, the invoice and its link, the number free again; a closed year
    // refuses every change.
    void correctionAndCancellation()
    {
        QCOMPARE(newItem(QStringLiteral("000001"), QStringLiteral("نصب"), QStringLiteral("2")), 1);
        QCOMPARE(newItem(QStringLiteral("000002"), QStringLiteral("حمل"), QStringLiteral("2")), 1);
        int doc = document(1);
        QCOMPARE(line(doc, QStringLiteral("000001"), 2, 1000, 100), 1);
        exec(QStringLiteral("UPDATE dbo.TmpH_FS SET RefNu = 'R7', RefNote = 'قرارداد' WHERE FS_Id = %1").arg(doc));
        const int voucher = issue(doc, 1, 1, kBuyer);
        QVERIFY(voucher > 0);
        const QString link = text(QStringLiteral("SELECT IdLinkNumber FROM dbo.H_FS WHERE H_FS_Kind = '1' AND H_FS_Nu = 1"));
        const auto view = [this](int number, const char* kind) {
            return Call(co(), QStringLiteral("Create_View_FS;1"), {{"Nu_FS", number}, {"FS_Kind", QString::fromLatin1(kind)}}).toInt();
        };
        const auto correct = [this](int copy, int number, const char* kind, const QString& party) {
            return Call(co(), QStringLiteral("Correction_F_S;1"),
                        {{"FS_Id", copy}, {"Nu_FS", number}, {"FS_Kind", QString::fromLatin1(kind)}, {"Nu_Sanad", QStringLiteral("999")},
                         {"Acc_Taraf_FS", party}, {"ExpenseCenter", QVariant()}})
                .toInt();
        };
        QCOMPARE(view(2, "1"), -1);
        QCOMPARE(view(1, "0"), -1);   // the purchase kind has no invoice 1
        int copy = view(1, "1");
        QVERIFY(copy > 0);
        QCOMPARE(text(QStringLiteral("SELECT FS_Nu || '/' || trim_scale(FS_SumPrice) || '/' || trim_scale(FS_KTakhfif) || '/' || RefNu || "
                                     "'/' || RefNote || '/' || FS_AccTarafHesab FROM dbo.TmpH_FS WHERE FS_Id = %1").arg(copy)),
                 QStringLiteral("1/2000/100/R7/قرارداد/%1").arg(kBuyer));
        exec(QStringLiteral("UPDATE dbo.TmpD_FS SET Ks_Qty = 3 WHERE D_FS_Id = %1").arg(copy));
        QCOMPARE(line(copy, QStringLiteral("000002"), 1, 500), 1);
        exec(QStringLiteral("UPDATE dbo.TmpH_FS SET FS_Takhfif = 50, RefNu = 'R8' WHERE FS_Id = %1").arg(copy));
        QCOMPARE(correct(copy, 1, "1", kBuyer), voucher);   // its own voucher, whatever the screen passed
        QCOMPARE(articles(QStringLiteral("FO_S"), 1),
                 QStringLiteral("000001@60020002 Cr 3000; 000002@60020002 Cr 500; 1002000100001 Dr 3350; 80020013 Dr 150"));
        QCOMPARE(text(QStringLiteral("SELECT h.IdLinkNumber || '/' || trim_scale(h.H_FS_SumPrice) || '/' || (SELECT count(*) FROM dbo.D_FS d "
                                     "WHERE d.De_FS_Id = h.H_FS_Id) || '/' || l.RefNu FROM dbo.H_FS h JOIN dbo.LinkNumber l "
                                     "ON l.LinkId = h.IdLinkNumber WHERE h.H_FS_Kind = '1' AND h.H_FS_Nu = 1")),
                 link + QStringLiteral("/3500/2/R8"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpH_FS")), QStringLiteral("0"));
        checksHold();

        // A copy without lines is refused and writes nothing; a stand-in kind is an error.
        copy = view(1, "1");
        exec(QStringLiteral("DELETE FROM dbo.TmpD_FS WHERE D_FS_Id = %1").arg(copy));
        const QString before = written();
        QCOMPARE(correct(copy, 1, "1", kBuyer), -3);
        QCOMPARE(written(), before);
        exec(QStringLiteral("DELETE FROM dbo.TmpH_FS"));

        // The opening voucher's invoice keeps it.
        exec(QStringLiteral("UPDATE dbo.Options SET FirstSanadNum = 1"));
        doc = document(0);
        QCOMPARE(line(doc, QStringLiteral("000001"), 1, 700), 1);
        const int opening = issue(doc, 0, 1, kSeller, -1);
        QCOMPARE(opening, value(QStringLiteral("SELECT M_Num FROM dbo.HeadS WHERE A_Num = -1")).toInt());
        copy = view(1, "0");
        QVERIFY(copy > 0);
        QCOMPARE(correct(copy, 1, "0", kSeller), opening);
        QCOMPARE(text(QStringLiteral("SELECT H_FS_S_A_Num FROM dbo.H_FS WHERE H_FS_Kind = '0'")), QStringLiteral("-1"));
        checksHold();

        // In place: the note and the reference with the correct right, the date with its own.
        QCOMPARE(Call(co(), QStringLiteral("Set_FS_Header;1"),
                      {{"Nu_FS", 1}, {"FS_Kind", QStringLiteral("1")}, {"H_FS_Date", QVariant()}, {"H_FS_Note", QStringLiteral(" تازه ")},
                       {"RefNu", QStringLiteral("R9")}, {"RefNote", QVariant()}, {"RefDate", QStringLiteral("1403/02/01")}})
                     .toInt(),
                 1);
        QCOMPARE(text(QStringLiteral("SELECT h.H_FS_Note || '/' || l.RefNu || '/' || l.RefNote || '/' || l.RefShDate FROM dbo.H_FS h "
                                     "JOIN dbo.LinkNumber l ON l.LinkId = h.IdLinkNumber WHERE h.H_FS_Kind = '1' AND h.H_FS_Nu = 1")),
                 QStringLiteral("تازه/R9/قرارداد/1403/02/01"));
        QCOMPARE(Call(co(), QStringLiteral("Set_FS_Header;1"), {{"Nu_FS", 5}, {"FS_Kind", QStringLiteral("1")}}).toInt(), -1);
        {
            auto clerk = w->UserSession(QStringLiteral("5841"), {QStringLiteral("101503")});
            QCOMPARE(SqlStateOf(*clerk, QStringLiteral("SELECT dbo.Set_FS_Header(1, '1', H_FS_Note => 'x')")), QString());
            QCOMPARE(SqlStateOf(*clerk, QStringLiteral("SELECT dbo.Set_FS_Header(1, '1', H_FS_Date => localtimestamp)")),
                     QStringLiteral("42501"));
            QCOMPARE(SqlStateOf(*clerk, QStringLiteral("SELECT dbo.Del_F_S(1, '1')")), QStringLiteral("42501"));
        }

        // A final voucher refuses the copy, the correction and the cancellation.
        copy = view(1, "1");
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = (SELECT H_FS_S_A_Num FROM dbo.H_FS "
                            "WHERE H_FS_Kind = '1' AND H_FS_Nu = 1)"));
        QCOMPARE(view(1, "1"), -3);
        QCOMPARE(correct(copy, 1, "1", kBuyer), -2);
        QCOMPARE(Call(co(), QStringLiteral("Del_F_S;1"), {{"NuF_S", 1}, {"FS_Kind", QStringLiteral("1")}}).toInt(), -2);
        exec(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false; DELETE FROM dbo.TmpH_FS"));

        // Cancellation: the articles, the invoice and its link go; the number is free again.
        QCOMPARE(Call(co(), QStringLiteral("Del_F_S;1"), {{"NuF_S", 1}, {"FS_Kind", QStringLiteral("1")}}).toInt(), 1);
        QCOMPARE(Call(co(), QStringLiteral("Del_F_S;1"), {{"NuF_S", 1}, {"FS_Kind", QStringLiteral("1")}}).toInt(), -1);
        QCOMPARE(text(QStringLiteral("SELECT count(*) || '/' || (SELECT count(*) FROM dbo.LinkNumber WHERE LinkId = %1) || '/' || "
                                     "(SELECT count(*) FROM dbo.Sanad WHERE Act_Code = %1) FROM dbo.H_FS WHERE H_FS_Kind = '1'")
                          .arg(link)),
                 QStringLiteral("0/0/0"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.NextServiceInvoiceNumber('1')")).toInt(), 1);
        checksHold();

        // A closed year takes no changes.
        const int closing = Voucher(co(), 90);
        exec(QStringLiteral("INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (%1, 90, 'CloseAcc')").arg(closing));
        QCOMPARE(view(1, "0"), -3);
        QCOMPARE(Call(co(), QStringLiteral("Del_F_S;1"), {{"NuF_S", 1}, {"FS_Kind", QStringLiteral("0")}}).toInt(), -2);
        QCOMPARE(Call(co(), QStringLiteral("Set_FS_Header;1"), {{"Nu_FS", 1}, {"FS_Kind", QStringLiteral("0")}, {"H_FS_Note", QStringLiteral("x")}})
                     .toInt(),
                 -1);
        exec(QStringLiteral("DELETE FROM dbo.Special_Voucher"));
    }

    // The report rows of issued invoices of each kind by party, item, group and dates, and
    // the totals equal to the rows' sums.
    void reports()
    {
        exec(QStringLiteral("INSERT INTO dbo.Ks_Group (Ks_GCode, Ks_GName) VALUES (1, 'نصب'), (2, 'تعمير') ON CONFLICT DO NOTHING;"
                            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100002', 'کاوه') ON CONFLICT DO NOTHING;"));
        QCOMPARE(Call(co(), QStringLiteral("New_KalaS;1"), {{"Ks_Code", QStringLiteral("000001")}, {"Ks_Name", QStringLiteral("نصب")},
                                                            {"Ks_GCode", 1}, {"Ks_Kind", QStringLiteral("2")}}).toInt(), 1);
        QCOMPARE(Call(co(), QStringLiteral("New_KalaS;1"), {{"Ks_Code", QStringLiteral("000002")}, {"Ks_Name", QStringLiteral("تعمير")},
                                                            {"Ks_GCode", 2}, {"Ks_Kind", QStringLiteral("2")}}).toInt(), 1);
        const auto sale = [this](int number, const QString& party, const QString& date) {
            const int doc = document(1);
            QCOMPARE(line(doc, QStringLiteral("000001"), 2, 1000, 100), 1);
            QCOMPARE(line(doc, QStringLiteral("000002"), 1, 500, 0, 45), 1);
            exec(QStringLiteral("UPDATE dbo.TmpH_FS SET FS_Date = '%1' WHERE FS_Id = %2").arg(date).arg(doc));
            QVERIFY(issue(doc, 1, number, party) > 0);
        };
        sale(1, kBuyer, QStringLiteral("2024-04-01"));
        sale(2, QStringLiteral("1002000100002"), QStringLiteral("2024-04-05"));
        int doc = document(0);
        QCOMPARE(line(doc, QStringLiteral("000001"), 1, 700), 1);
        QVERIFY(issue(doc, 0, 1, kSeller) > 0);
        const auto rows = [this](const QString& args) {
            return text(QStringLiteral("SELECT count(*) || '/' || coalesce(trim_scale(sum(PriceKoll)), 0) FROM dbo.Rep_ForoshS(%1)").arg(args));
        };
        const auto totals = [this](int kind, const QString& args) {
            return text(QStringLiteral("SELECT Tedad || '/' || trim_scale(S_Pricekoll) || '/' || S_Qty || '/' || trim_scale(S_Takhfif) || '/' || "
                                       "trim_scale(S_Tax) FROM dbo.Summary_Rep_FactorS(%1, %2)").arg(kind).arg(args));
        };
        QCOMPARE(rows(QStringLiteral("'DEFAULT', 'DEFAULT', '2024-04-01', '2024-04-30', 'DEFAULT'")), QStringLiteral("4/4890"));
        QCOMPARE(totals(1, QStringLiteral("'DEFAULT', 'DEFAULT', '2024-04-01', '2024-04-30', 'DEFAULT'")), QStringLiteral("4/4890/6/200/90"));
        QCOMPARE(rows(QStringLiteral("'%1', 'DEFAULT', '2024-04-01', '2024-04-30', 'DEFAULT'").arg(kBuyer)), QStringLiteral("2/2445"));
        QCOMPARE(rows(QStringLiteral("'DEFAULT', '000002', '2024-04-01', '2024-04-30', 'DEFAULT'")), QStringLiteral("2/1090"));
        QCOMPARE(rows(QStringLiteral("'DEFAULT', 'DEFAULT', '2024-04-01', '2024-04-30', '1'")), QStringLiteral("2/3800"));
        QCOMPARE(rows(QStringLiteral("'DEFAULT', 'DEFAULT', '2024-04-02', '2024-04-05', 'DEFAULT'")), QStringLiteral("2/2445"));
        QCOMPARE(rows(QStringLiteral("'%1', '000001', '2024-04-01', '2024-04-01', 'DEFAULT'").arg(kBuyer)), QStringLiteral("1/1900"));
        QCOMPARE(totals(0, QStringLiteral("'DEFAULT', 'DEFAULT', NULL, NULL, 'DEFAULT'")), QStringLiteral("1/700/1/0/0"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(NuFactor || ':' || K_Name || ':' || T_Name, ' ') FROM dbo.Rep_KHaridS()")),
                 QStringLiteral("1:نصب:بهرام"));
        checksHold();
    }

    // The voucher and the number: into the opening voucher (its number, not -1); a number used
    // in the kind refused with -1 and the lines kept; the other kind may use the same number;
    // no header, no lines; the receipt's number written back to the issued header.
    void issueFlow()
    {
        exec(QStringLiteral("UPDATE dbo.Options SET FirstSanadNum = 1"));
        QCOMPARE(newItem(QStringLiteral("000001"), QStringLiteral("نصب"), QStringLiteral("2")), 1);
        int doc = document(1);
        QCOMPARE(line(doc, QStringLiteral("000001"), 1, 1000), 1);
        QCOMPARE(value(QStringLiteral("SELECT dbo.NextServiceInvoiceNumber('1')")).toInt(), 1);
        QCOMPARE(issue(doc, 1, 1, kBuyer, -1), 1);
        QCOMPARE(text(QStringLiteral("SELECT h.A_Num FROM dbo.H_FS f JOIN dbo.HeadS h ON h.A_Num = f.H_FS_S_A_Num")), QStringLiteral("-1"));
        QCOMPARE(value(QStringLiteral("SELECT dbo.NextServiceInvoiceNumber('1')")).toInt(), 2);
        QCOMPARE(value(QStringLiteral("SELECT dbo.NextServiceInvoiceNumber('0')")).toInt(), 1);

        doc = document(1);
        QCOMPARE(line(doc, QStringLiteral("000001"), 2, 1000), 1);
        QCOMPARE(issue(doc, 1, 1, kBuyer), -1);
        QCOMPARE(value(QStringLiteral("SELECT FS_Items FROM dbo.TmpH_FS WHERE FS_Id = %1").arg(doc)).toInt(), 1);
        QVERIFY(issue(doc, 1, 2, kBuyer) > 1);

        doc = document(0);
        QCOMPARE(issue(doc, 0, 1, kSeller), -3);
        QCOMPARE(issue(doc + 1000, 0, 1, kSeller), -2);
        QCOMPARE(line(doc, QStringLiteral("000001"), 1, 300), 1);
        QCOMPARE(issue(doc, 0, 1, kBuyer + QStringLiteral("9")), -10);
        QVERIFY(issue(doc, 0, 1, kSeller) > 0);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(H_FS_Kind || ':' || H_FS_Nu, ' ' ORDER BY H_FS_Kind, H_FS_Nu) FROM dbo.H_FS")),
                 QStringLiteral("0:1 1:1 1:2"));

        // The receipt of sale 2, as the receipt form writes it, then its number on the invoice.
        exec(QStringLiteral("INSERT INTO dbo.H_Vajh (Nu_Vajh, Type_Vajh) VALUES (77, 0)"));
        QCOMPARE(Call(co(), QStringLiteral("Set_FS_NuMoney;1"), {{"FS_Kind", 1}, {"Nu_FS", 2}, {"Nu_Money", 77}}).toInt(), 1);
        QCOMPARE(Call(co(), QStringLiteral("Set_FS_NuMoney;1"), {{"FS_Kind", 0}, {"Nu_FS", 1}, {"Nu_Money", 77}}).toInt(), 0);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(H_FS_Kind || ':' || H_FS_Nu || ':' || coalesce(H_FS_NuMoney, 0), ' ' "
                                     "ORDER BY H_FS_Kind, H_FS_Nu) FROM dbo.H_FS")),
                 QStringLiteral("0:1:0 1:1:0 1:2:77"));
        exec(QStringLiteral("DELETE FROM dbo.H_Vajh WHERE Nu_Vajh = 77"));
        checksHold();
    }

    // One rule for a service line's tax and duty: truncated, and no duty without a tax rate;
    // the line written with it issues with that tax on the tax account (999 at 9 % is 89).
    void taxRule()
    {
        QCOMPARE(Call(co(), QStringLiteral("New_KalaS;1"), {{"Ks_Code", QStringLiteral("000001")}, {"Ks_Name", QStringLiteral("نصب")},
                                                            {"Ks_Kind", QStringLiteral("1")}, {"Ks_HasTax", true},
                                                            {"Ks_TaxRate", 9}, {"Ks_DutyRate", 3}}).toInt(), 1);
        QCOMPARE(Call(co(), QStringLiteral("New_KalaS;1"), {{"Ks_Code", QStringLiteral("000002")}, {"Ks_Name", QStringLiteral("حمل")},
                                                            {"Ks_Kind", QStringLiteral("1")}, {"Ks_HasTax", true},
                                                            {"Ks_TaxRate", 0}, {"Ks_DutyRate", 3}}).toInt(), 1);
        Currency tax, duty;
        CalcKalaSTaxDuty(QStringLiteral("000001"), Quantity::FromDouble(1), Currency::FromRials(999), Currency(), tax, duty);
        QCOMPARE(tax, Currency::FromRials(89));
        QCOMPARE(duty, Currency::FromRials(29));
        Currency tax2, duty2;
        CalcKalaSTaxDuty(QStringLiteral("000002"), Quantity::FromDouble(1), Currency::FromRials(999), Currency(), tax2, duty2);
        QVERIFY(tax2.IsZero() && duty2.IsZero());
        const int doc = document(1);
        QCOMPARE(line(doc, QStringLiteral("000001"), 1, 999, 0, tax.ToDouble(), duty.ToDouble()), 1);
        QCOMPARE(issue(doc, 1, 1, kBuyer), 1);
        QCOMPARE(articles(QStringLiteral("FO_S"), 1), QStringLiteral("000001@60020002 Cr 999; 1002000100001 Dr 1117; 30020005 Cr 118"));
        checksHold();
    }

    // Two sessions issue the same number of a kind at once: the second waits for the first
    // and is then refused as a duplicate, its document kept.
    void sameNumberAtOnce()
    {
        QCOMPARE(newItem(QStringLiteral("000001"), QStringLiteral("نصب"), QStringLiteral("2")), 1);
        const int da = document(1);
        const int db = document(1);
        QCOMPARE(line(da, QStringLiteral("000001"), 1, 1000), 1);
        QCOMPARE(line(db, QStringLiteral("000001"), 1, 2000), 1);
        const QString call = QStringLiteral("SELECT dbo.Sodore_F_S(%1, '%2', 0, 5, NULL, 1)");
        std::unique_ptr<db::Connection> a = w->yearConnection();
        a->StartTransaction();
        QVERIFY(a->ExecScalar(call.arg(da).arg(kBuyer)).toInt() > 0);
        qxtest::SecondSession second(*w, call.arg(db).arg(kBuyer));
        const bool waiting = second.WaitsForLock(co());
        a->Commit();
        second.Finish();
        a.reset();
        QVERIFY(waiting);
        QCOMPARE(second.Error(), QString());
        QCOMPARE(second.Result().toInt(), -1);
        QCOMPARE(text(QStringLiteral("SELECT count(*) || ' ' || min(FS_Id) FROM dbo.TmpH_FS")), QStringLiteral("1 %1").arg(db));
        checksHold();
    }
};

QX_TEST_CLASS(TstServiceInvoices)
#include "tst_service_invoices.moc"
