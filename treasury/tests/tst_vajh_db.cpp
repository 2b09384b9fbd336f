// Receipts and payments on the server, as a clerk's own login writes and issues them: the
// temporary document's sums and total kept from its lines, a cash receipt and a bank
// payment with its fee and their exact articles under one link, the discount, the table of
// refusals (each leaving nothing written and the document in place), the balance refusal
// under the options' copies, two sessions issuing at once (one number; one cash box), the
// invoice settlement rows, the reference check and the rights the procedures ask for, read
// again at the clerk's very next call after a change. The voucher, link and document checks
// stay empty.

#include "ledger/tests/LedgerFixture.h"
#include "treasury/UDueAverage.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

using namespace qxtest;

namespace {

const QString kParty = QStringLiteral("1002000100001");   // a party under Acc_Bedeh
const QString kExpense = QStringLiteral("80010001");      // a leaf that is neither cash nor bank

} // namespace

class TstVajhDb : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    std::unique_ptr<db::Connection> clerk;      // rights 120101 and 120201
    std::unique_ptr<db::Connection> stranger;   // no right of the treasury
    QString box, bank;                          // the cash box's and the bank's accounts

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }

    void checksHold()
    {
        QCOMPARE(qxtest::FailedChecks([this](const QString& sql) { return text(sql); },
                                      {"_CheckVoucherBalance", "_CheckAutoArticles", "_CheckDocumentArticles", "_CheckChequeHolders",
                                       "_CheckLedgerTotals"}),
                 QString());
        // The year rows the postings keep are those a rebuild makes.
        const QString years = QStringLiteral(
            "SELECT coalesce(string_agg(y.Acc_Code || ':' || y.Year_Start || ':' || e.key || ':' || e.value::numeric(19,2), ' ' "
            "                           ORDER BY y.Acc_Code, y.Year_Start, e.key), '') "
            "FROM dbo.Acc_YearMonths y, jsonb_each_text(to_jsonb(y) - 'acc_code' - 'year_start') e WHERE e.value::numeric <> 0");
        const QString kept = text(years);
        exec(QStringLiteral("SELECT dbo._RebuildAccYearMonths()"));
        QCOMPARE(text(years), kept);
    }
    // What an issue writes, counted: a refusal leaves every count as it was.
    QString written()
    {
        return text(QStringLiteral(
            "SELECT (SELECT count(*) FROM dbo.H_Vajh) || '/' || (SELECT count(*) FROM dbo.D_Vajh) || '/' || "
            "(SELECT count(*) FROM dbo.Sanad) || '/' || (SELECT count(*) FROM dbo.LinkNumber) || '/' || "
            "(SELECT count(*) FROM dbo.D_Fo_Liqui) || '/' || (SELECT count(*) FROM dbo.Bank_Acc) || '/' || "
            "(SELECT count(*) FROM dbo.TmpHVajh) || '/' || (SELECT count(*) FROM dbo.TmpDVajh)"));
    }
    // A new temporary document of the direction (0 receipt, 1 payment), made by the clerk.
    int document(int dir, db::Connection* c = nullptr)
    {
        return Call(c ? *c : *clerk, dir == 0 ? QStringLiteral("New_TmpH_Daryaft_Vajh;1") : QStringLiteral("New_TmpH_Pardakhte_Vajh;1"),
                    {})
            .toInt();
    }
    // A cash or bank line by the line writer: the money into `cash` (receipt) or out of it
    // (payment), against the party.
    int cashLine(int doc, int dir, const QString& cash, double price, double fee = 0, const QString& ref = {},
                 const QString& party = kParty)
    {
        return Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"),
                    {{"V_Id", doc}, {"V_kind", QStringLiteral("0")}, {"V_No", ref.isEmpty() ? QVariant() : QVariant(ref)},
                     {"V_Price", price}, {"V_Date", QDateTime(QDate(2024, 5, 1), QTime(0, 0))},
                     {"Se_Acc", dir == 0 ? party : cash}, {"Dt_Acc", dir == 0 ? cash : party},
                     {"Bank_Cost", dir == 1 ? QVariant(fee) : QVariant()}})
            .toInt();
    }
    void header(int doc, const QString& assignments)
    {
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET %1 WHERE Id_Vajh = %2").arg(assignments).arg(doc));
    }
    QString headerSums(int doc)
    {
        return text(QStringLiteral("SELECT Sum_Naghd::numeric(19,0) || '/' || Takhfif::numeric(19,0) || '/' || "
                                   "Tot_Vajh::numeric(19,0) || '/' || Items_Vajh FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(doc));
    }
    // The issue as the voucher form calls it: "return_value/Nu_Vajh".
    QString issue(int dir, int doc, int number, db::Connection* c = nullptr, int voucher = 0)
    {
        db::StoredProc sp(c ? c : clerk.get());
        sp.SetStoredProcName(dir == 0 ? QStringLiteral("Sodore_vajh_Daryaftee;1") : QStringLiteral("Sodore_vajh_Pardakhtee;1"));
        sp.ParamByName(u"TmpId").SetValue(doc);
        sp.ParamByName(u"Nu_Vajh").SetValue(number);
        sp.ParamByName(u"Sg_Nu_Sanad").SetValue(voucher);
        sp.ExecProc();
        return sp.ReturnValue().toString() + u'/' + sp.ParamByName(u"Nu_Vajh").Value().toString();
    }
    QString issueCall(int dir, int doc, int number)
    {
        return QStringLiteral("SELECT return_value || '/' || Nu_Vajh FROM dbo.%1(TmpId => %2, Nu_Vajh => %3, Sg_Nu_Sanad => 0)")
            .arg(dir == 0 ? QStringLiteral("Sodore_vajh_Daryaftee") : QStringLiteral("Sodore_vajh_Pardakhtee"))
            .arg(doc)
            .arg(number);
    }
    // Two issues at once: the first in an open transaction, the second on a session of its
    // own, which must come to wait for the first; "first's result then second's" once the
    // first committed ("waited not" when the second did not wait).
    QString atOnce(const QString& firstCall, const QString& secondCall)
    {
        std::unique_ptr<db::Connection> first = w->yearConnection();
        first->StartTransaction();
        const QString one = first->ExecScalar(firstCall).toString();
        SecondSession second(*w, secondCall);
        const bool waiting = second.WaitsForLock(co());
        first->Commit();
        second.Finish();
        if (!waiting)
            return QStringLiteral("waited not");
        return one + QStringLiteral(" then ") + (second.Error().isEmpty() ? second.Result().toString() : second.Error());
    }
    // The articles of a voucher number's link: "account:debit:credit" in line order.
    QString articles(int number)
    {
        return text(QStringLiteral("SELECT string_agg(s.Acc_Code || ':' || s.BEDEH::numeric(19,0) || ':' || s.BESTAN::numeric(19,0), ' ' "
                                   "ORDER BY s.ID) FROM dbo.Sanad s JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code "
                                   "WHERE l.DocKind = 'VAJH' AND l.DocId = %1").arg(number));
    }
    // A cash receipt of `price` into the cash box, issued as `number`: the box then holds it.
    void fill(const QString& cash, double price, int number)
    {
        const int doc = document(0);
        QCOMPARE(cashLine(doc, 0, cash, price), 1);
        header(doc, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        QCOMPARE(issue(0, doc, number), QStringLiteral("1/%1").arg(number));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("vajhdb"));
        clerk = w->UserSession(QStringLiteral("5101"), {QStringLiteral("120101"), QStringLiteral("120201")});
        stranger = w->UserSession(QStringLiteral("5102"), {QStringLiteral("201001")});
    }
    void cleanupTestCase()
    {
        clerk.reset();
        stranger.reset();
        w.reset();
    }

    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh; DELETE FROM dbo.D_Fo_Liqui; DELETE FROM dbo.H_FO; DELETE FROM dbo.Cheqe; "
                            "DELETE FROM dbo.H_Vajh; DELETE FROM branch.BrPVajh;"));
        EmptyVoucherStore(co());
        exec(QStringLiteral(
            "DELETE FROM dbo.H_DCheqe; DELETE FROM dbo.Bank_Acc; DELETE FROM dbo.Bank; DELETE FROM dbo.Sandogh; "
            "DELETE FROM dbo.Accounting_Code WHERE Acc_Level = 4 AND P_Code IN ('10010001', '10010002', '80020003') "
            "  AND Acc_Code <> '1001000100001'; "
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش') ON CONFLICT DO NOTHING; "
            "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true, AlertOnNegativeChash = NULL, AlertOnNegativeBank = NULL; "
            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002', Acc_Bank_Hazineh = '80020003', "
            "  Acc_AsnadDaryafty = '10020002', Acc_AsnadPardakhty = '30010002'; "
            "UPDATE dbo.AutoHesab SET Acc_Takh_DVajh = '80020014', Acc_Takh_PVajh = '60020006';"));
        QCOMPARE(Call(co(), QStringLiteral("New_Sandogh"), {{"S_CODE", QStringLiteral("2001")}, {"S_NAME", QStringLiteral("صندوق يک")}})
                     .toInt(),
                 1);
        QCOMPARE(Call(co(), QStringLiteral("New_Bank"),
                      {{"B_CODE", QStringLiteral("1001")}, {"B_NAME", QStringLiteral("ملت")}, {"B_SHOBE", QStringLiteral("مرکزي")},
                       {"B_JARY", QStringLiteral("123")}})
                     .toInt(),
                 1);
        box = text(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'"));
        bank = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1001'"));
        QVERIFY(!box.isEmpty() && !bank.isEmpty());
    }

    // The header's sums follow every insert, change and delete of lines (lines added at once
    // by two sessions included), and the total follows a change of the discount alone.
    void headerSums()
    {
        const int doc = document(0);
        QCOMPARE(headerSums(doc), QStringLiteral("0/0/0/0"));
        QCOMPARE(cashLine(doc, 0, box, 950000), 1);
        QCOMPARE(cashLine(doc, 0, bank, 50000), 1);
        QCOMPARE(headerSums(doc), QStringLiteral("1000000/0/1000000/2"));
        header(doc, QStringLiteral("Takhfif = 50000"));
        QCOMPARE(headerSums(doc), QStringLiteral("1000000/50000/1050000/2"));
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpDVajh SET V_Price = 10000 WHERE V_Id = %1 AND Dt_Acc = '%2'").arg(doc).arg(bank));
        QCOMPARE(headerSums(doc), QStringLiteral("960000/50000/1010000/2"));
        clerk->ExecSQL(QStringLiteral("DELETE FROM dbo.TmpDVajh WHERE V_Id = %1 AND Dt_Acc = '%2'").arg(doc).arg(box));
        QCOMPARE(headerSums(doc), QStringLiteral("10000/50000/60000/1"));
        header(doc, QStringLiteral("Takhfif = NULL"));
        QCOMPARE(headerSums(doc), QStringLiteral("10000/0/10000/1"));
        // The sums are the database's: the clerk cannot write them.
        QCOMPARE(SqlStateOf(*clerk, QStringLiteral("UPDATE dbo.TmpHVajh SET Sum_Naghd = 1 WHERE Id_Vajh = %1").arg(doc)),
                 QStringLiteral("42501"));
        // Lines a direction does not use, and lines without an amount, are not written.
        QCOMPARE(Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"), {{"V_Id", doc}, {"V_kind", QStringLiteral("3")}, {"V_Price", 5}})
                     .toInt(),
                 -1);
        QCOMPARE(Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"), {{"V_Id", doc}, {"V_kind", QStringLiteral("0")}}).toInt(), -1);
        QCOMPARE(Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"), {{"V_Id", 0}, {"V_kind", QStringLiteral("0")}, {"V_Price", 5}})
                     .toInt(),
                 -1);
        // One statement over the lines of two documents keeps both headers' sums: a line
        // moved from one to the other, then the lines of both deleted.
        const int other = document(0);
        QCOMPARE(cashLine(other, 0, box, 7000), 1);
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.TmpDVajh SET V_Id = %1 WHERE V_Id = %2").arg(other).arg(doc));
        QCOMPARE(headerSums(doc) + u' ' + headerSums(other), QStringLiteral("0/0/0/0 17000/0/17000/2"));
        QCOMPARE(cashLine(doc, 0, box, 3000), 1);
        clerk->ExecSQL(QStringLiteral("DELETE FROM dbo.TmpDVajh WHERE V_Id IN (%1, %2) AND V_Price < 10000").arg(doc).arg(other));
        QCOMPARE(headerSums(doc) + u' ' + headerSums(other), QStringLiteral("0/0/0/0 10000/0/10000/1"));
        clerk->ExecSQL(QStringLiteral("DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(other));
        // Lines of every kind added by one statement each go to their own sum.
        const int kinds = document(0);
        clerk->ExecSQL(QStringLiteral("INSERT INTO dbo.TmpDVajh (V_Id, V_kind, V_Price) VALUES (%1, '0', 5), (%1, '1', 70), "
                                      "(%1, '2', 900), (%1, '0', 4000), (%1, '4', 50000)")
                           .arg(kinds));
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('/', Sum_Naghd::numeric(19,0), Sum_Cheqe::numeric(19,0), Sum_Odat::numeric(19,0), "
                                     "Sum_Vosol::numeric(19,0), Sum_Credit::numeric(19,0), Tot_Vajh::numeric(19,0), Items_Vajh) "
                                     "FROM dbo.TmpHVajh WHERE Id_Vajh = %1")
                          .arg(kinds)),
                 QStringLiteral("4005/70/900/0/50000/54975/5"));
        // Two clerks adding a line to one document at once: the second waits for the first,
        // and both lines count.
        const QString add = QStringLiteral("SELECT return_value FROM dbo.N_TmpVajh_Record(V_Id => %1, V_kind => '0', "
                                           "V_Price => %2, Se_Acc => '%3', Dt_Acc => '%4')");
        QCOMPARE(atOnce(add.arg(kinds).arg(20000).arg(kParty, box), add.arg(kinds).arg(300000).arg(kParty, bank)),
                 QStringLiteral("1 then 1"));
        QCOMPARE(headerSums(kinds), QStringLiteral("324005/0/374975/7"));
        clerk->ExecSQL(QStringLiteral("DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(kinds));
        // A discarded header takes its lines with it.
        clerk->ExecSQL(QStringLiteral("DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(doc));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpDVajh")), QStringLiteral("0"));
    }

    // The line writer's answer for each kind of line in each direction, and what it leaves:
    // a refused line writes nothing and leaves the header's sums; an added one is stored in
    // its normal form and counted once in its sum.
    void lineWriter_data()
    {
        QTest::addColumn<int>("dir");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<QVariant>("fee");
        QTest::addColumn<bool>("ownDocument");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("sums");   // Sum_Naghd/Sum_Cheqe/Sum_Vosol/Sum_Credit/Tot_Vajh/Items_Vajh
        const QVariant none;
        QTest::newRow("cash line of a receipt") << 0 << "0" << QVariant(500) << none << true << 1 << "500/0/0/0/500/1";
        QTest::newRow("cash line of a payment, its fee") << 1 << " 0 " << QVariant(500) << QVariant(20) << true << 1
                                                         << "500/0/0/0/500/1";
        QTest::newRow("new cheque of a payment") << 1 << "1" << QVariant(700) << none << true << 1 << "0/700/0/0/700/1";
        QTest::newRow("assignment of a payment") << 1 << "3" << QVariant(800) << none << true << 1 << "0/0/800/0/800/1";
        QTest::newRow("card deduction of a receipt") << 0 << "4" << QVariant(900) << none << true << 1 << "0/0/0/900/900/1";
        QTest::newRow("assignment of a receipt") << 0 << "3" << QVariant(800) << none << true << -1 << "0/0/0/0/0/0";
        QTest::newRow("card deduction of a payment") << 1 << "4" << QVariant(900) << none << true << -1 << "0/0/0/0/0/0";
        QTest::newRow("not a kind") << 1 << "5" << QVariant(500) << none << true << -1 << "0/0/0/0/0/0";
        QTest::newRow("no kind") << 0 << "" << QVariant(500) << none << true << -1 << "0/0/0/0/0/0";
        QTest::newRow("no amount") << 0 << "0" << none << none << true << -1 << "0/0/0/0/0/0";
        QTest::newRow("a negative amount") << 1 << "0" << QVariant(-1) << none << true << -1 << "0/0/0/0/0/0";
        QTest::newRow("a negative fee") << 1 << "0" << QVariant(500) << QVariant(-1) << true << -1 << "0/0/0/0/0/0";
        QTest::newRow("no such document") << 1 << "0" << QVariant(500) << none << false << -1 << "0/0/0/0/0/0";
    }
    void lineWriter()
    {
        QFETCH(int, dir);
        QFETCH(QString, kind);
        QFETCH(QVariant, price);
        QFETCH(QVariant, fee);
        QFETCH(bool, ownDocument);
        QFETCH(int, answer);
        QFETCH(QString, sums);
        const int doc = document(dir);
        const int target = ownDocument ? doc : doc + 1000;
        QCOMPARE(Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"),
                      {{"V_Id", target}, {"V_kind", kind}, {"V_No", QStringLiteral(" ۱۲۳ ")}, {"V_Price", price},
                       {"Se_Acc", dir == 0 ? kParty : box}, {"Dt_Acc", dir == 0 ? box : kParty}, {"Bank_Cost", fee}})
                     .toInt(),
                 answer);
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('/', Sum_Naghd::numeric(19,0), Sum_Cheqe::numeric(19,0), "
                                     "Sum_Vosol::numeric(19,0), Sum_Credit::numeric(19,0), Tot_Vajh::numeric(19,0), Items_Vajh) "
                                     "FROM dbo.TmpHVajh WHERE Id_Vajh = %1")
                          .arg(doc)),
                 sums);
        // The stored line: the kind trimmed, a cash line's reference in the comparison form
        // of codes (Latin digits), another kind's trimmed, the fee 0 when none was given.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(concat_ws('|', V_kind, V_No, V_Price::numeric(19,0), Bank_Cost::numeric(19,0)), ' ') "
                                     "FROM dbo.TmpDVajh WHERE V_Id IN (%1, %2)")
                          .arg(doc)
                          .arg(target)),
                 answer == 1 ? QStringLiteral("%1|%2|%3|%4")
                                   .arg(kind.trimmed(), kind.trimmed() == u"0" ? QStringLiteral("123") : QStringLiteral("۱۲۳"),
                                        price.toString(), fee.isNull() ? QStringLiteral("0") : fee.toString())
                             : QString());
    }

    // A cash receipt of 1,000,000 from the party into the cash box: the voucher and its line,
    // the cash box debited and the party credited under one VAJH link, the temporary
    // document gone; the next number, shared with payments, and 1 when the only receipts
    // are opening cheques of negative numbers.
    void cashReceipt()
    {
        QCOMPARE(text(QStringLiteral("SELECT dbo.NextVajhNumber()")), QStringLiteral("1"));
        const int doc = document(0);
        QCOMPARE(cashLine(doc, 0, box, 1000000, 0, QStringLiteral("۷۷۱")), 1);
        header(doc, QStringLiteral("Acc_TarafHesab = '%1', Tarikh_Vajh = '2024-05-02', Note_Vajh = 'بابت فاکتور'").arg(kParty));
        QCOMPARE(issue(0, doc, 1), QStringLiteral("1/1"));
        QCOMPARE(text(QStringLiteral("SELECT Type_Vajh || '/' || Tot_Vajh::numeric(19,0) || '/' || Sum_Naghd::numeric(19,0) || '/' || "
                                     "Items_Vajh || '/' || Acc_TarafHesab || '/' || Tarikh_Vajh::date || '/' || User_Code || '/' || "
                                     "(S_A_Num = (SELECT s.Num FROM dbo.Sanad s WHERE s.Act_Code = IdLinkNumber LIMIT 1)) "
                                     "FROM dbo.H_Vajh")),
                 QStringLiteral("0/1000000/1000000/1/%1/2024-05-02/5101/true").arg(kParty));
        QCOMPARE(text(QStringLiteral("SELECT V_kind || '/' || Ch_NO || '/' || V_Price::numeric(19,0) || '/' || V_ShDate || '/' || Dt_Acc "
                                     "FROM dbo.D_Vajh")),
                 QStringLiteral("0/771/1000000/1403/02/12/%1").arg(box));
        QCOMPARE(articles(1), box + QStringLiteral(":1000000:0 ") + kParty + QStringLiteral(":0:1000000"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.LinkNumber WHERE DocKind = 'VAJH' AND NuMoney = 1")), QStringLiteral("1"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh")), QStringLiteral("0"));
        checksHold();
        QCOMPARE(text(QStringLiteral("SELECT dbo.NextVajhNumber()")), QStringLiteral("2"));
        // A payment takes the next number of the same range.
        const int pay = document(1);
        QCOMPARE(cashLine(pay, 1, box, 400000), 1);
        header(pay, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        QCOMPARE(issue(1, pay, 2), QStringLiteral("1/2"));
        QCOMPARE(articles(2), kParty + QStringLiteral(":400000:0 ") + box + QStringLiteral(":0:400000"));
        checksHold();
        exec(QStringLiteral("DELETE FROM dbo.H_Vajh; INSERT INTO dbo.H_Vajh (Nu_Vajh, Type_Vajh) VALUES (-1, 0), (-2, 0)"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.NextVajhNumber()")), QStringLiteral("1"));
    }

    // A payment of 2,000,000 from the bank with a fee of 15,000: the party debited, the bank
    // credited with both, the fee on the bank's charge account, made under Acc_Bank_Hazineh
    // on the first fee; without that heading -1 and nothing written.
    void bankPaymentWithFee()
    {
        const int doc = document(1);
        QCOMPARE(cashLine(doc, 1, bank, 2000000, 15000), 1);
        header(doc, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        exec(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bank_Hazineh = NULL"));
        const QString before = written();
        QCOMPARE(issue(1, doc, 1), QStringLiteral("-1/1"));
        QCOMPARE(written(), before);
        exec(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bank_Hazineh = '80020003'"));
        QCOMPARE(issue(1, doc, 1), QStringLiteral("1/1"));
        const QString charge = text(QStringLiteral("SELECT a.Acc_Code || ':' || a.P_Code || ':' || btrim(a.Acc_Name) "
                                                   "FROM dbo.Bank_Acc b JOIN dbo.Accounting_Code a ON a.Acc_Code = b.Acc_Code "
                                                   "WHERE b.B_Code = '1001' AND a.P_Code = '80020003'"));
        QVERIFY2(charge.endsWith(QStringLiteral(":80020003:ملت")), qPrintable(charge));
        const QString chargeAcc = charge.section(u':', 0, 0);
        QCOMPARE(articles(1), kParty + QStringLiteral(":2000000:0 ") + bank + QStringLiteral(":0:2000000 ") + chargeAcc +
                                  QStringLiteral(":15000:0 ") + bank + QStringLiteral(":0:15000"));
        QCOMPARE(text(QStringLiteral("SELECT Tot_Vajh::numeric(19,0) || '/' || Bank_Cost::numeric(19,0) FROM dbo.H_Vajh JOIN dbo.D_Vajh USING (Id_Vajh)")),
                 QStringLiteral("2000000/15000"));
        checksHold();
        // Fees on two banks' lines in turn: each on its own bank's charge account (the
        // second made on its first fee); a fee on a cash box's line after them is not valid.
        QCOMPARE(Call(co(), QStringLiteral("New_Bank"),
                      {{"B_CODE", QStringLiteral("1002")}, {"B_NAME", QStringLiteral("صادرات")}, {"B_SHOBE", QStringLiteral("مرکزي")},
                       {"B_JARY", QStringLiteral("456")}})
                     .toInt(),
                 1);
        const QString second = text(QStringLiteral("SELECT B_Acc_Code FROM dbo.Bank WHERE B_Code = '1002'"));
        fill(bank, 500000, 2);
        fill(second, 500000, 3);
        const int two = document(1);
        QCOMPARE(cashLine(two, 1, bank, 1000, 10) + cashLine(two, 1, second, 2000, 20) + cashLine(two, 1, bank, 3000, 30), 3);
        header(two, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        QCOMPARE(issue(1, two, 4), QStringLiteral("1/4"));
        const QString secondCharge = text(QStringLiteral("SELECT a.Acc_Code FROM dbo.Bank_Acc b JOIN dbo.Accounting_Code a "
                                                         "ON a.Acc_Code = b.Acc_Code WHERE b.B_Code = '1002' AND a.P_Code = '80020003'"));
        QVERIFY(!secondCharge.isEmpty() && secondCharge != chargeAcc);
        const QString party = kParty;
        QCOMPARE(articles(4), QStringList({party + QStringLiteral(":1000:0"), bank + QStringLiteral(":0:1000"), chargeAcc + QStringLiteral(":10:0"),
                                           bank + QStringLiteral(":0:10"), party + QStringLiteral(":2000:0"), second + QStringLiteral(":0:2000"),
                                           secondCharge + QStringLiteral(":20:0"), second + QStringLiteral(":0:20"),
                                           party + QStringLiteral(":3000:0"), bank + QStringLiteral(":0:3000"),
                                           chargeAcc + QStringLiteral(":30:0"), bank + QStringLiteral(":0:30")})
                                  .join(u' '));
        const int onBox = document(1);
        QCOMPARE(cashLine(onBox, 1, bank, 1000, 10) + cashLine(onBox, 1, box, 1000, 10), 2);
        header(onBox, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        const QString unchanged = written();
        QCOMPARE(issue(1, onBox, 5), QStringLiteral("-4/5"));
        QCOMPARE(written(), unchanged);
        checksHold();
    }

    // A discount: in the total and the party's article; without the direction's discount
    // account -8 and nothing written (a receipt tests Acc_Takh_DVajh, a payment
    // Acc_Takh_PVajh).
    void discount()
    {
        const int doc = document(0);
        QCOMPARE(cashLine(doc, 0, box, 950000), 1);
        header(doc, QStringLiteral("Acc_TarafHesab = '%1', Takhfif = 50000").arg(kParty));
        exec(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_Takh_DVajh = NULL"));
        const QString before = written();
        QCOMPARE(issue(0, doc, 1), QStringLiteral("-8/1"));
        QCOMPARE(written(), before);
        exec(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_Takh_DVajh = '80020014', Acc_Takh_PVajh = NULL"));
        QCOMPARE(issue(0, doc, 1), QStringLiteral("1/1"));
        QCOMPARE(articles(1), box + QStringLiteral(":950000:0 ") + kParty + QStringLiteral(":0:950000 80020014:50000:0 ") + kParty +
                                  QStringLiteral(":0:50000"));
        QCOMPARE(text(QStringLiteral("SELECT Tot_Vajh::numeric(19,0) || '/' || Takhfif_Vajh::numeric(19,0) FROM dbo.H_Vajh")),
                 QStringLiteral("1000000/50000"));
        checksHold();

        const int pay = document(1);
        QCOMPARE(cashLine(pay, 1, box, 500000), 1);
        header(pay, QStringLiteral("Acc_TarafHesab = '%1', Takhfif = 20000").arg(kParty));
        QCOMPARE(issue(1, pay, 2), QStringLiteral("-8/2"));
        exec(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_Takh_PVajh = '60020006', Acc_Takh_DVajh = NULL"));
        QCOMPARE(issue(1, pay, 2), QStringLiteral("1/2"));
        QCOMPARE(articles(2), kParty + QStringLiteral(":500000:0 ") + box + QStringLiteral(":0:500000 ") + kParty +
                                  QStringLiteral(":20000:0 60020006:0:20000"));
        checksHold();
    }

    // Each refusal of the issue leaves nothing written and the document as it was.
    void refusals_data()
    {
        QTest::addColumn<int>("dir");
        QTest::addColumn<QString>("setup");   // %1 the document, %2 the cash box, %3 the party
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("result");
        const QString party = QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%3' WHERE Id_Vajh = %1;");
        const QString line = QStringLiteral("SELECT dbo.N_TmpVajh_Record(%1, '0', NULL, 1000, NULL, NULL, '%3', '%2');");
        QTest::newRow("-3 no such document") << 0 << party + line + QStringLiteral("DELETE FROM dbo.TmpHVajh WHERE Id_Vajh = %1") << 1
                                             << "-3/1";
        QTest::newRow("-3 a payment issued as a receipt") << 0 << party + QStringLiteral("UPDATE dbo.TmpHVajh SET Type_Vajh = 1 WHERE Id_Vajh = %1")
                                                          << 1 << "-3/1";
        QTest::newRow("-5 no line") << 0 << party << 1 << "-5/1";
        QTest::newRow("-1 no cash heading") << 0 << party + line + QStringLiteral("UPDATE dbo.AutoCode SET Acc_Sandogh = NULL") << 1
                                            << "-1/1";
        QTest::newRow("-6 no counter-party") << 0 << line << 1 << "-6/1";
        QTest::newRow("-6 counter-party a heading") << 0 << line + QStringLiteral("UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '10020001'")
                                                    << 1 << "-6/1";
        QTest::newRow("-4 an expense account as the cash side")
            << 0 << party + QStringLiteral("SELECT dbo.N_TmpVajh_Record(%1, '0', NULL, 1000, NULL, NULL, '%3', '") + kExpense + "');"
            << 1 << "-4/1";
        QTest::newRow("-4 an expense line after two of the cash box")
            << 0 << party + line + line + QStringLiteral("SELECT dbo.N_TmpVajh_Record(%1, '0', NULL, 1000, NULL, NULL, '%3', '") + kExpense + "');"
            << 1 << "-4/1";
        QTest::newRow("-4 another party on the line")
            << 0 << party + QStringLiteral("SELECT dbo.N_TmpVajh_Record(%1, '0', NULL, 1000, NULL, NULL, '30010001', '%2');") << 1
            << "-4/1";
        QTest::newRow("-4 a fee on a cash box")
            << 1 << party + QStringLiteral("SELECT dbo.N_TmpVajh_Record(%1, '0', NULL, 1000, NULL, NULL, '%2', '%3', 10);") << 1
            << "-4/1";
        QTest::newRow("-4 an inactive bank") << 0 << party + line + QStringLiteral("UPDATE dbo.Bank SET B_Active = false; "
                                                                                 "UPDATE dbo.TmpDVajh SET Dt_Acc = (SELECT B_Acc_Code FROM dbo.Bank)")
                                             << 1 << "-4/1";
        QTest::newRow("-2 the number is taken") << 0 << party + line + QStringLiteral("INSERT INTO dbo.H_Vajh (Nu_Vajh, Type_Vajh) VALUES (7, 1)")
                                                << 7 << "-2/8";
        QTest::newRow("-10 number 0") << 0 << party + line << 0 << "-10/0";
        QTest::newRow("-4 a cheque line on the notes heading, not a leaf")
            << 0 << party + QStringLiteral("SELECT dbo.N_TmpVajh_Record(%1, '1', '55', 1000, NULL, NULL, '%3', '10020002');") << 1
            << "-4/1";
        QTest::newRow("-4 a cheque line on a cash box")
            << 0 << party + QStringLiteral("SELECT dbo.N_TmpVajh_Record(%1, '1', '55', 1000, NULL, NULL, '%3', '%2');") << 1
            << "-4/1";
        QTest::newRow("-1 a cheque line without the notes heading")
            << 0 << party + QStringLiteral("UPDATE dbo.AutoCode SET Acc_AsnadDaryafty = NULL; "
                                           "SELECT dbo.N_TmpVajh_Record(%1, '1', '55', 1000, NULL, NULL, '%3', '1002000200001');")
            << 1 << "-1/1";
        QTest::newRow("-7 a give-back naming no cheque")
            << 0 << party + QStringLiteral("SELECT dbo.N_TmpVajh_Record(%1, '2', '55', 1000, NULL, NULL, '%3', '%2', "
                                           "AutoId_SelectedExistsCheqe => 999999);")
            << 1 << "-7/1";
        QTest::newRow("-10 a voucher that does not exist") << 0 << party + line << 1 << "-10/1";
    }
    void refusals()
    {
        QFETCH(int, dir);
        QFETCH(QString, setup);
        QFETCH(int, number);
        QFETCH(QString, result);
        const int doc = document(dir);
        exec(QString(setup).replace(QStringLiteral("%1"), QString::number(doc)).replace(QStringLiteral("%2"), box)
                 .replace(QStringLiteral("%3"), kParty));
        const QString before = written();
        const int voucher = QByteArray(QTest::currentDataTag()).contains("voucher") ? 99 : 0;
        QCOMPARE(issue(dir, doc, number, nullptr, voucher), result);
        QCOMPARE(written(), before);
    }

    // Cheques: a receipt of two new cheques (their first rows on the notes leaf from the
    // party, the voucher's and the link's keys); a payment with a paid cheque on a leaf of
    // the bank's cheque book (marked used), the give-back of the first received cheque to
    // its payer (4) and the assignment of the second (6); a receipt taking the paid cheque
    // back (9); then an assignment of a cheque no longer current, and of one in
    // collection, refused with -7 and nothing written. The articles as the lines post them.
    void cheques()
    {
        const QString notes = QStringLiteral("1002000200001"), payable = QStringLiteral("3001000200001");
        auto cheque = [&](int doc, int dir, const QString& no, double price, const QString& sayad) {
            return Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"),
                        {{"V_Id", doc}, {"V_kind", QStringLiteral("1")}, {"V_No", no}, {"V_Price", price},
                         {"V_Date", QDateTime(QDate(2024, 6, 1), QTime(0, 0))}, {"Se_Acc", dir == 0 ? kParty : payable},
                         {"Dt_Acc", dir == 0 ? notes : kParty}, {"Ch_Jary", dir == 0 ? QVariant(QStringLiteral("4455")) : QVariant()},
                         {"Ch_Place", dir == 0 ? QVariant(QStringLiteral("ملت")) : QVariant()}, {"Ch_Sayad", sayad},
                         {"Ch_P_AccBank", dir == 1 ? QVariant(bank) : QVariant()}})
                .toInt();
        };
        auto existing = [&](int doc, const QString& kind, const QString& id) {
            return Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"),
                        {{"V_Id", doc}, {"V_kind", kind}, {"V_No", QStringLiteral("x")},
                         {"V_Price", text(QStringLiteral("SELECT Ch_Price FROM dbo.Cheqe WHERE Ch_AutoId = %1").arg(id)).toDouble()},
                         {"Se_Acc", notes}, {"Dt_Acc", kParty}, {"AutoId_SelectedExistsCheqe", id}})
                .toInt();
        };
        auto current = [&](const QString& no) {
            return text(QStringLiteral("SELECT Ch_AutoId FROM dbo.Cheqe WHERE Ch_No = '%1' AND Ch_IsLastStatus").arg(no));
        };
        auto state = [&](const QString& no) {
            return text(QStringLiteral("SELECT Ch_Type || '/' || Ch_Status || '/' || Ch_DtAcc || '/' || Ch_SeAcc || '/' || "
                                       "(FS_AutoId = 0) FROM dbo.Cheqe WHERE Ch_No = '%1' AND Ch_IsLastStatus").arg(no));
        };
        const int receipt = document(0);
        QCOMPARE(cheque(receipt, 0, QStringLiteral("5501"), 1000000, QStringLiteral("1111222233334444")), 1);
        QCOMPARE(cheque(receipt, 0, QStringLiteral("5502"), 2000000, QString()), 1);
        header(receipt, QStringLiteral("Acc_TarafHesab = '%1', Tarikh_Vajh = '2024-05-02'").arg(kParty));
        QCOMPARE(issue(0, receipt, 1), QStringLiteral("1/1"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(c.Ch_Type || '/' || c.Ch_Status || '/' || c.Ch_IsLastStatus || '/' || c.Ch_DtAcc "
                                     "|| '/' || c.Ch_SeAcc || '/' || c.Ch_ShDate || '/' || coalesce(c.Ch_Sayad, '-') || '/' || c.Ch_Jary || '/' "
                                     "|| (c.Vajh_Id = h.Id_Vajh) || '/' || (c.IdLinkNumber = h.IdLinkNumber) || '/' "
                                     "|| (c.CSC_S_A_Num = h.S_A_Num), ' ' ORDER BY c.Ch_No) "
                                     "FROM dbo.Cheqe c CROSS JOIN dbo.H_Vajh h WHERE h.Nu_Vajh = 1")),
                 QStringLiteral("0/0/true/%1/%2/1403/03/12/1111222233334444/4455/true/true/true "
                                "0/0/true/%1/%2/1403/03/12/-/4455/true/true/true").arg(notes, kParty));
        QCOMPARE(articles(1), QStringLiteral("%1:1000000:0 %2:0:1000000 %1:2000000:0 %2:0:2000000").arg(notes, kParty));
        checksHold();

        exec(QStringLiteral("INSERT INTO dbo.H_DCheqe (Bank_ID, DCheqeSerial_ID, PageNum) VALUES ('1001', '1', 2); "
                            "INSERT INTO dbo.D_DCheqe (H_DCheqeID, Bank_ID, SerialForm) "
                            "SELECT Row_ID, '1001', s FROM dbo.H_DCheqe, unnest(ARRAY['178010', '178011']) s;"));
        fill(bank, 5000000, 2);
        const QString first = current(QStringLiteral("5501")), second = current(QStringLiteral("5502"));
        const int payment = document(1);
        QCOMPARE(cheque(payment, 1, QStringLiteral("178010"), 700000, QString()), 1);
        QCOMPARE(existing(payment, QStringLiteral("2"), first), 1);
        QCOMPARE(existing(payment, QStringLiteral("3"), second), 1);
        header(payment, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        QCOMPARE(issue(1, payment, 3), QStringLiteral("1/3"));
        QCOMPARE(state(QStringLiteral("178010")), QStringLiteral("1/7/%1/%2/true").arg(kParty, payable));
        QCOMPARE(text(QStringLiteral("SELECT Ch_P_AccBank FROM dbo.Cheqe WHERE Ch_No = '178010'")), bank);
        QCOMPARE(state(QStringLiteral("5501")), QStringLiteral("0/4/%1/%2/false").arg(kParty, notes));
        QCOMPARE(state(QStringLiteral("5502")), QStringLiteral("0/6/%1/%2/false").arg(kParty, notes));
        QCOMPARE(text(QStringLiteral("SELECT Ch_IsLastStatus || '/' || (SELECT count(*) FROM dbo.Cheqe x WHERE x.PS_AutoId = c.Ch_AutoId) "
                                     "FROM dbo.Cheqe c WHERE Ch_AutoId = %1").arg(first)),
                 QStringLiteral("false/1"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(SerialForm || ':' || UseStatuse, ' ' ORDER BY RowID) FROM dbo.D_DCheqe")),
                 QStringLiteral("178010:1 178011:0"));
        // The leaf follows its cheque: state 7 on the cheque's row; the unused one free.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(l.SerialForm || ':' || l.LastStatuse || ':' || "
                                     "coalesce((l.CheqeLastAutoId = %1)::text, '-'), ' ' ORDER BY l.RowID) FROM dbo.D_DCheqe l")
                          .arg(current(QStringLiteral("178010")))),
                 QStringLiteral("178010:7:true 178011:0:-"));
        QCOMPARE(articles(3), QStringLiteral("%1:1000000:0 %2:0:1000000 %1:2000000:0 %2:0:2000000 %1:700000:0 %3:0:700000")
                                  .arg(kParty, notes, payable));
        checksHold();

        // The paid cheque taken back by a receipt: Dr its notes-payable leaf, Cr the party.
        const int back = document(0);
        QCOMPARE(existing(back, QStringLiteral("2"), current(QStringLiteral("178010"))), 1);
        header(back, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        QCOMPARE(issue(0, back, 4), QStringLiteral("1/4"));
        QCOMPARE(state(QStringLiteral("178010")).left(4), QStringLiteral("1/9/"));
        QCOMPARE(articles(4), QStringLiteral("%1:700000:0 %2:0:700000").arg(payable, kParty));
        checksHold();

        // A row no longer current, and a received cheque in collection: -7, nothing written.
        const int again = document(1);
        QCOMPARE(existing(again, QStringLiteral("3"), second), 1);
        header(again, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        const QString before = written();
        QCOMPARE(issue(1, again, 5), QStringLiteral("-7/5"));
        QCOMPARE(written(), before);
        const int fresh = document(0);
        QCOMPARE(cheque(fresh, 0, QStringLiteral("5503"), 300000, QString()), 1);
        header(fresh, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        QCOMPARE(issue(0, fresh, 5), QStringLiteral("1/5"));
        // A receipt cannot give back a received cheque (a paid one, 7, only), nor a payment
        // give back to another party a cheque this party paid us: -7, nothing written.
        const int wrongType = document(0);
        QCOMPARE(existing(wrongType, QStringLiteral("2"), current(QStringLiteral("5503"))), 1);
        header(wrongType, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        const QString before3 = written();
        QCOMPARE(issue(0, wrongType, 6), QStringLiteral("-7/6"));
        QCOMPARE(written(), before3);
        const QString otherParty = QStringLiteral("1002000100002");
        exec(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('%1', 'بهرام') ON CONFLICT DO NOTHING").arg(otherParty));
        const int notTheirs = document(1);
        QCOMPARE(Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"),
                      {{"V_Id", notTheirs}, {"V_kind", QStringLiteral("2")}, {"V_No", QStringLiteral("5503")}, {"V_Price", 300000},
                       {"Se_Acc", notes}, {"Dt_Acc", otherParty}, {"AutoId_SelectedExistsCheqe", current(QStringLiteral("5503"))}})
                     .toInt(),
                 1);
        header(notTheirs, QStringLiteral("Acc_TarafHesab = '%1'").arg(otherParty));
        const QString before4 = written();
        QCOMPARE(issue(1, notTheirs, 6), QStringLiteral("-7/6"));
        QCOMPARE(written(), before4);
        // The same line to this party passes the check (the cheque is its own).
        exec(QStringLiteral("UPDATE dbo.TmpDVajh SET Dt_Acc = '%1' WHERE V_Id = %2; UPDATE dbo.TmpHVajh SET Acc_TarafHesab = '%1' "
                            "WHERE Id_Vajh = %2").arg(kParty).arg(notTheirs));
        QCOMPARE(text(QStringLiteral("SELECT dbo._VajhChequesMovedOn(1::smallint, %1, '%2')").arg(notTheirs).arg(kParty)),
                 QStringLiteral("false"));
        exec(QStringLiteral("DELETE FROM dbo.TmpHVajh WHERE Id_Vajh IN (%1, %2)").arg(wrongType).arg(notTheirs));
        const QString link = text(QStringLiteral("SELECT dbo._NewLink('CSC', 1)"));
        QCOMPARE(text(QStringLiteral("SELECT Status FROM dbo._MoveCheques(ARRAY[ROW(%1, 1, '%2', '%2', '%2', '%2', NULL, NULL, NULL)"
                                     "::dbo.ChequeMove], NULL, %3, NULL, -7)")
                          .arg(current(QStringLiteral("5503")), notes, link)),
                 QStringLiteral("1"));
        const int collecting = document(1);
        QCOMPARE(existing(collecting, QStringLiteral("3"), current(QStringLiteral("5503"))), 1);
        header(collecting, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        const QString before2 = written();
        QCOMPARE(issue(1, collecting, 6), QStringLiteral("-7/6"));
        QCOMPARE(written(), before2);
    }

    // A received cheque the party paid from its creditor-side account, given back by a
    // payment to the party's debtor-side account: the give-back debits the pair, and the
    // payment's party articles count it.
    void giveBackOnThePair()
    {
        const QString notes = QStringLiteral("1002000200001"), pair = QStringLiteral("3001000100009");
        exec(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001'; "
                            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('%1', 'آرش') ON CONFLICT DO NOTHING; "
                            "INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('13001', 'آرش') ON CONFLICT DO NOTHING; "
                            "INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code) VALUES ('13001', '%2', '10020001'), "
                            "('13001', '%1', '30010001') ON CONFLICT DO NOTHING")
                 .arg(pair, kParty));
        const int receipt = document(0);
        QCOMPARE(Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"),
                      {{"V_Id", receipt}, {"V_kind", QStringLiteral("1")}, {"V_No", QStringLiteral("6601")}, {"V_Price", 300000},
                       {"V_Date", QDateTime(QDate(2024, 6, 1), QTime(0, 0))}, {"Se_Acc", pair}, {"Dt_Acc", notes},
                       {"Ch_Jary", QStringLiteral("4455")}, {"Ch_Place", QStringLiteral("ملت")}})
                     .toInt(),
                 1);
        header(receipt, QStringLiteral("Acc_TarafHesab = '%1'").arg(pair));
        QCOMPARE(issue(0, receipt, 1), QStringLiteral("1/1"));
        const QString id = text(QStringLiteral("SELECT Ch_AutoId FROM dbo.Cheqe WHERE Ch_No = '6601' AND Ch_IsLastStatus"));
        const int payment = document(1);
        QCOMPARE(Call(*clerk, QStringLiteral("N_TmpVajh_Record;1"),
                      {{"V_Id", payment}, {"V_kind", QStringLiteral("2")}, {"V_No", QStringLiteral("6601")}, {"V_Price", 300000},
                       {"Se_Acc", notes}, {"Dt_Acc", kParty}, {"AutoId_SelectedExistsCheqe", id}})
                     .toInt(),
                 1);
        header(payment, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        QCOMPARE(issue(1, payment, 2), QStringLiteral("1/2"));
        QCOMPARE(articles(2), QStringLiteral("%1:300000:0 %2:0:300000").arg(pair, notes));
        checksHold();
        // The cheque holders' check sees a cheque whose amount its articles do not carry, and
        // a chain left without a current row.
        const QString holders = QStringLiteral("SELECT string_agg(c.Kind || ':' || c.Expected::numeric(19,0) || ':' || "
                                               "c.Found::numeric(19,0), ' ' ORDER BY c.Kind, c.Code) FROM dbo._CheckChequeHolders() c");
        exec(QStringLiteral("UPDATE dbo.Cheqe SET Ch_Price = 300001 WHERE Ch_No = '6601' AND FS_AutoId = 0"));
        QCOMPARE(text(holders), QStringLiteral("notes:300001:300000 notes:-300001:-300000"));   // the receipt, the give-back
        exec(QStringLiteral("UPDATE dbo.Cheqe SET Ch_Price = 300000 WHERE Ch_No = '6601'; "
                            "UPDATE dbo.Cheqe SET Ch_IsLastStatus = false WHERE Ch_No = '6601'"));
        QCOMPARE(text(holders), QStringLiteral("current:1:0"));
        exec(QStringLiteral("DELETE FROM dbo.Guys_Acc WHERE G_Code = '13001'; DELETE FROM dbo.Guys WHERE Guy_Code = '13001'"));
    }

    // Header sums written by hand that differ from the lines: the issue posts what the lines
    // hold.
    void sumsByHand()
    {
        const int doc = document(0);
        QCOMPARE(cashLine(doc, 0, box, 300000), 1);
        header(doc, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        exec(QStringLiteral("UPDATE dbo.TmpHVajh SET Sum_Naghd = 900000, Sum_Cheqe = 5 WHERE Id_Vajh = %1").arg(doc));
        QCOMPARE(issue(0, doc, 1), QStringLiteral("1/1"));
        QCOMPARE(text(QStringLiteral("SELECT Tot_Vajh::numeric(19,0) || '/' || Sum_Naghd::numeric(19,0) || '/' || Sum_Cheqe::numeric(19,0) "
                                     "FROM dbo.H_Vajh")),
                 QStringLiteral("300000/300000/0"));
        QCOMPARE(articles(1), box + QStringLiteral(":300000:0 ") + kParty + QStringLiteral(":0:300000"));
        checksHold();
    }

    // With the cash option on, a cash box holding 500,000 pays 600,000: -9, and the list
    // reads 100,000 short; the same for a bank account with the bank option, its fee
    // counted; with the options off the payments pass.
    void balances()
    {
        fill(box, 500000, 1);
        fill(bank, 1000000, 2);
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeChash = true, AlertOnNegativeBank = true"));
        const int doc = document(1);
        QCOMPARE(cashLine(doc, 1, box, 600000), 1);
        QCOMPARE(cashLine(doc, 1, bank, 990000, 15000), 1);
        header(doc, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(B_Acc || ':' || B_Name || ':' || Request::numeric(19,0) || ':' || "
                                     "Mojodi::numeric(19,0) || ':' || (Request - Mojodi)::numeric(19,0), ' ' ORDER BY B_Acc) "
                                     "FROM dbo.LessPVajhMojodi(%1, 0)").arg(doc)),
                 box + QStringLiteral(":صندوق يک:600000:500000:100000 ") + bank + QStringLiteral(":ملت:1005000:1000000:5000"));
        const QString before = written();
        QCOMPARE(issue(1, doc, 3), QStringLiteral("-9/3"));
        QCOMPARE(written(), before);
        // The bank alone, the fee left out: passes the bank test, the cash box still refuses.
        exec(QStringLiteral("UPDATE dbo.TmpDVajh SET Bank_Cost = 0 WHERE V_Id = %1 AND Se_Acc = '%2'").arg(doc).arg(bank));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(B_Acc, ' ') FROM dbo.LessPVajhMojodi(%1, 0)").arg(doc)), box);
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeChash = false"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.LessPVajhMojodi(%1, 0)").arg(doc)), QStringLiteral("0"));
        exec(QStringLiteral("UPDATE dbo.TmpDVajh SET Bank_Cost = 15000 WHERE V_Id = %1 AND Se_Acc = '%2'").arg(doc).arg(bank));
        QCOMPARE(issue(1, doc, 3), QStringLiteral("-9/3"));
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeBank = NULL"));
        QCOMPARE(issue(1, doc, 3), QStringLiteral("1/3"));
        checksHold();
        // A receipt takes from no account.
        const int rec = document(0);
        QCOMPARE(cashLine(rec, 0, box, 5000000), 1);
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeChash = true"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.LessPVajhMojodi(%1, 0)").arg(rec)), QStringLiteral("0"));
    }

    // Two clerks issue at once with the same proposed number: the second waits for the
    // first and gets -2 with the next free number.
    void sameNumberAtOnce()
    {
        const int a = document(0), b = document(0);
        for (int doc : {a, b}) {
            QCOMPARE(cashLine(doc, 0, box, 1000), 1);
            header(doc, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        }
        QCOMPARE(atOnce(issueCall(0, a, 1), issueCall(0, b, 1)), QStringLiteral("1/1 then -2/2"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.TmpHVajh")), QStringLiteral("1"));
        QCOMPARE(issue(0, b, 2), QStringLiteral("1/2"));
        checksHold();
    }

    // Two payments that together would overdraw one cash box, issued at once on two
    // connections: the second waits for the first's balance test and is refused.
    void oneCashBoxAtOnce()
    {
        fill(box, 500000, 1);
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeChash = true"));
        const int a = document(1), b = document(1);
        for (int doc : {a, b}) {
            QCOMPARE(cashLine(doc, 1, box, 300000), 1);
            header(doc, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        }
        QCOMPARE(atOnce(issueCall(1, a, 2), issueCall(1, b, 3)), QStringLiteral("1/2 then -9/3"));
        QCOMPARE(text(QStringLiteral("SELECT (Bedeh - Bestan)::numeric(19,0) FROM dbo.Accounting_Code WHERE Acc_Code = '%1'").arg(box)),
                 QStringLiteral("200000"));
        checksHold();
    }

    // The invoice link rows become settlement rows of the receipt, and the invoices'
    // settled amounts follow every change of those rows by their effective amount.
    void settlement()
    {
        exec(QStringLiteral("INSERT INTO dbo.H_FO (NuFO) VALUES (7), (8); "
                            "INSERT INTO dbo.H_Fo_Liqui (Nu_Fo, Fo_Pure) VALUES (7, 2000000), (8, 100)"));
        const int doc = document(0);
        QCOMPARE(cashLine(doc, 0, box, 1500000), 1);
        header(doc, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        clerk->ExecSQL(QStringLiteral("INSERT INTO dbo.TmpFo_Vajh (Id_Vajh, Nu_Fo, HowMoney) VALUES (%1, 7, 1500000)").arg(doc));
        QCOMPARE(issue(0, doc, 4), QStringLiteral("1/4"));
        QCOMPARE(text(QStringLiteral("SELECT d.Nu_Vajh || '/' || d.Nu_Fo || '/' || d.PureVajh::numeric(19,0) || '/' || "
                                     "d.HowMoney::numeric(19,0) || '/' || (d.LinkId = v.IdLinkNumber) "
                                     "FROM dbo.D_Fo_Liqui d JOIN dbo.H_Vajh v ON v.Nu_Vajh = d.Nu_Vajh")),
                 QStringLiteral("4/7/1500000/1500000/true"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Fo_Vajh::numeric(19,0)::text, ' ' ORDER BY Nu_Fo) FROM dbo.H_Fo_Liqui")),
                 QStringLiteral("1500000 0"));
        exec(QStringLiteral("UPDATE dbo.D_Fo_Liqui SET InAdditionValue = 100, InAdditionKind = 'Bes'; "
                            "INSERT INTO dbo.D_Fo_Liqui (Nu_Vajh, Nu_Fo, PureVajh, HowMoney, InAdditionValue, InAdditionKind) "
                            "VALUES (0, 8, 60, 60, 5, 'Bed'), (0, 7, 10, 10, 0, NULL)"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Fo_Vajh::numeric(19,0)::text, ' ' ORDER BY Nu_Fo) FROM dbo.H_Fo_Liqui")),
                 QStringLiteral("1499910 65"));
        exec(QStringLiteral("UPDATE dbo.D_Fo_Liqui SET Nu_Fo = 8 WHERE Nu_Vajh = 0 AND Nu_Fo = 7; DELETE FROM dbo.D_Fo_Liqui WHERE Nu_Vajh = 4"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Fo_Vajh::numeric(19,0)::text, ' ' ORDER BY Nu_Fo) FROM dbo.H_Fo_Liqui")),
                 QStringLiteral("0 75"));
    }

    // The after-issue marks: the invoice's receipt number and the branch row received, only
    // for an issued receipt and with the receipt's right.
    void afterIssueMarks()
    {
        fill(box, 1000, 1);
        exec(QStringLiteral("INSERT INTO branch.BrPVajh (BrP_RowID, BrPv_sPrice) VALUES (3, 1000)"));
        QCOMPARE(Call(*clerk, QStringLiteral("Set_BrPVajh_Received"), {{"BrP_RowID", 3}, {"Nu_Vajh", 2}}).toInt(), 0);
        QCOMPARE(Call(*clerk, QStringLiteral("Set_BrPVajh_Received"), {{"BrP_RowID", 3}, {"Nu_Vajh", 1}}).toInt(), 1);
        QCOMPARE(text(QStringLiteral("SELECT BrPv_LastState || '/' || cntDVajhID FROM branch.BrPVajh")), QStringLiteral("A/1"));
        exec(QStringLiteral("INSERT INTO dbo.H_FO (NuFO) VALUES (9)"));
        QCOMPARE(Call(*clerk, QStringLiteral("Set_FO_NuMoney"), {{"NuFO", 99}, {"Nu_Vajh", 1}}).toInt(), 0);
        QCOMPARE(Call(*clerk, QStringLiteral("Set_FO_NuMoney"), {{"NuFO", 9}, {"Nu_Vajh", 1}}).toInt(), 1);
        QCOMPARE(text(QStringLiteral("SELECT Nu_Money FROM dbo.H_FO WHERE NuFO = 9")), QStringLiteral("1"));
        QCOMPARE(SqlStateOf(*stranger, QStringLiteral("SELECT dbo.Set_BrPVajh_Received(3, 1)")), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*clerk, QStringLiteral("UPDATE branch.BrPVajh SET BrPv_LastState = 'X'")), QStringLiteral("42501"));
    }

    // A reference number is used by a pending line or an issued one (in the one form of
    // digits); a line's own number is not counted against it.
    void referenceUsed()
    {
        const int doc = document(0);
        QCOMPARE(cashLine(doc, 0, box, 1000, 0, QStringLiteral("۱۲۳")), 1);
        header(doc, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        const QString own = text(QStringLiteral("SELECT V_SysNo FROM dbo.TmpDVajh WHERE V_Id = %1").arg(doc));
        QCOMPARE(text(QStringLiteral("SELECT dbo.VajhReferenceUsed('123')::text || dbo.VajhReferenceUsed(' 123 ', %1)::text || "
                                     "dbo.VajhReferenceUsed('124')::text").arg(own)),
                 QStringLiteral("truefalsefalse"));
        QCOMPARE(issue(0, doc, 1), QStringLiteral("1/1"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.VajhReferenceUsed('۱۲۳')::text")), QStringLiteral("true"));
        // Not against the voucher being corrected.
        QCOMPARE(text(QStringLiteral("SELECT dbo.VajhReferenceUsed('123', NULL, 1)::text || dbo.VajhReferenceUsed('123', NULL, 2)::text")),
                 QStringLiteral("falsetrue"));
    }

    // The due date of the printed voucher: amounts 1,000,000 and 3,000,000 due 30 and 10 days
    // after the voucher date give 15 days; lines on the voucher date give 0 days and that
    // date; a line before it counts its days negatively; no line gives no average.
    void dueAverage()
    {
        auto avg = [](const QList<TDueLine>& lines) {
            const TDueAverage a = DueDateAverage(QStringLiteral("1403/01/10"), lines);
            return a.rows ? QString::number(a.days) + u' ' + a.date : QStringLiteral("none");
        };
        QCOMPARE(avg({{QStringLiteral("1403/02/09"), 1000000}, {QStringLiteral("1403/01/20"), 3000000}}),
                 QStringLiteral("15 1403/01/25"));
        QCOMPARE(avg({{QStringLiteral("1403/01/10"), 5}, {QStringLiteral("1403/01/10"), 7}}), QStringLiteral("0 1403/01/10"));
        QCOMPARE(avg({{QStringLiteral("1403/01/01"), 100}, {QStringLiteral("1403/01/12"), 100}}), QStringLiteral("-4 1403/01/06"));
        QCOMPARE(avg({{QStringLiteral("1403/01/11"), 1}, {QStringLiteral("1403/01/10"), 1}}), QStringLiteral("0 1403/01/10"));
        QCOMPARE(avg({{QStringLiteral("1403/01/13"), 1}, {QStringLiteral("1403/01/10"), 1}}), QStringLiteral("2 1403/01/12"));
        QCOMPARE(avg({}), QStringLiteral("none"));
    }

    // A temporary document's rows commit without waiting for the disk when their statement
    // is its transaction's only writer: the new header's and the line writer's own calls,
    // and the screens' plain statements on the temporary tables. Whatever writes after them
    // in the same transaction (the issue, another document) gives the session's own setting
    // back; a transaction that wrote something first, a writer called from inside another
    // function, and the owner's session keep their setting throughout. The steps of each
    // row run in one transaction (rolled back), the setting read after each.
    void temporaryCommit_data()
    {
        QTest::addColumn<QString>("session");   // "" the session's default, else its own setting
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("settings");
        QTest::newRow("header then issue") << QString() << QStringList{"header", "line", "issue"}
                                           << QStringList{"off", "on", "on"};
        QTest::newRow("a line first") << QString() << QStringList{"line", "party"} << QStringList{"off", "on"};
        QTest::newRow("the screens' update first") << QString() << QStringList{"party", "issue"} << QStringList{"off", "on"};
        QTest::newRow("another write first") << QString() << QStringList{"options", "line", "party"}
                                             << QStringList{"on", "on", "on"};
        QTest::newRow("from inside a function") << QString() << QStringList{"nested", "issue"} << QStringList{"on", "on"};
        QTest::newRow("the owner") << QStringLiteral("owner") << QStringList{"header", "line"} << QStringList{"on", "on"};
        QTest::newRow("its own setting back") << QStringLiteral("local") << QStringList{"line", "issue"}
                                              << QStringList{"off", "local"};
    }
    void temporaryCommit()
    {
        QFETCH(QString, session);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, settings);
        db::Connection& c = session == u"owner" ? co() : *clerk;
        const int doc = document(1);
        QCOMPARE(cashLine(doc, 1, box, 1000), 1);
        header(doc, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        const int number = text(QStringLiteral("SELECT dbo.NextVajhNumber()")).toInt();
        if (session == u"local")
            c.ExecSQL(QStringLiteral("SET synchronous_commit = local"));
        const QString line = QStringLiteral("SELECT dbo.N_TmpVajh_Record(V_Id => %1, V_kind => '0', V_Price => 500, Se_Acc => '%2', "
                                            "Dt_Acc => '%3')").arg(doc).arg(box, kParty);
        c.StartTransaction();
        QStringList seen;
        for (const QString& step : steps) {
            if (step == u"header")
                c.ExecSQL(QStringLiteral("SELECT dbo.New_TmpH_Pardakhte_Vajh()"));
            else if (step == u"line")
                c.ExecSQL(line);
            else if (step == u"party")
                c.ExecSQL(QStringLiteral("UPDATE dbo.TmpHVajh SET Note_Vajh = 'بابت' WHERE Id_Vajh = %1").arg(doc));
            else if (step == u"options")
                c.ExecSQL(QStringLiteral("SELECT dbo.Set_BalanceAlertOptions(false, false)"));
            else if (step == u"nested")
                c.ExecSQL(QStringLiteral("DO $$ BEGIN PERFORM %1; END $$").arg(line.mid(7)));
            else if (step == u"issue")
                QCOMPARE(c.ExecScalar(issueCall(1, doc, number)).toString(), QStringLiteral("1/%1").arg(number));
            seen << c.ExecScalar(QStringLiteral("SHOW synchronous_commit")).toString();
        }
        c.Rollback();
        QCOMPARE(seen, settings);
        // The setting was the transaction's alone.
        QCOMPARE(c.ExecScalar(QStringLiteral("SHOW synchronous_commit")).toString(), session == u"local" ? "local" : "on");
        if (session == u"local")
            c.ExecSQL(QStringLiteral("RESET synchronous_commit"));
        // Alone, a line's own transaction commits so and the line is there.
        QCOMPARE(cashLine(doc, 1, box, 700), 1);
        QCOMPARE(text(QStringLiteral("SELECT Items_Vajh FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(doc)), QStringLiteral("2"));
    }

    // The issue asks for the direction's right to make a voucher: a user without it is
    // refused and nothing is written; he cannot write the temporary tables either.
    void rights()
    {
        const int doc = document(0);
        QCOMPARE(cashLine(doc, 0, box, 1000), 1);
        header(doc, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        const QString before = written();
        QCOMPARE(SqlStateOf(*stranger, issueCall(0, doc, 1)), QStringLiteral("42501"));
        QCOMPARE(written(), before);
        const int pay = document(1);
        QCOMPARE(SqlStateOf(*stranger, issueCall(1, pay, 1)), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*stranger, QStringLiteral("UPDATE dbo.TmpHVajh SET Takhfif = 1 WHERE Id_Vajh = %1").arg(doc)),
                 QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*stranger, QStringLiteral("SELECT dbo.New_TmpH_Daryaft_Vajh()")), QStringLiteral("42501"));
        QCOMPARE(SqlStateOf(*clerk, QStringLiteral("INSERT INTO dbo.H_Vajh (Nu_Vajh, Type_Vajh) VALUES (50, 0)")), QStringLiteral("42501"));
        // The options' copy: any active user's session writes it.
        QCOMPARE(SqlStateOf(*stranger, QStringLiteral("SELECT dbo.Set_BalanceAlertOptions(true, false)")), QString());
        QCOMPARE(text(QStringLiteral("SELECT AlertOnNegativeChash::text || AlertOnNegativeBank::text FROM dbo.Options")),
                 QStringLiteral("truefalse"));
    }

    // The rights are read again at every statement: a change of the clerk or of his group,
    // committed by another session, refuses the very next call of his session, be it the
    // line writer, the header's write or a new document (each a transaction of its own), or
    // the issue inside the voucher form's unit of work whose header write passed its check
    // a moment before; nothing is written. Undone, the same calls pass again.
    void aChangeRefusesTheClerksNextCall_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("undo");
        QTest::newRow("the rights taken from his group")
            << "DELETE FROM dbo.Group_Access WHERE GW_Code = '95101' AND AC_Code IN ('120101', '120201')"
            << "INSERT INTO dbo.Group_Access (GW_Code, AC_Code) VALUES ('95101', '120101'), ('95101', '120201')";
        QTest::newRow("made inactive") << "UPDATE dbo.Users SET User_Active = false WHERE User_code = '5101'"
                                       << "UPDATE dbo.Users SET User_Active = true WHERE User_code = '5101'";
        QTest::newRow("deleted") << "UPDATE dbo.Users SET User_IsDelete = true WHERE User_code = '5101'"
                                 << "UPDATE dbo.Users SET User_IsDelete = false WHERE User_code = '5101'";
    }
    void aChangeRefusesTheClerksNextCall()
    {
        QFETCH(QString, change);
        QFETCH(QString, undo);
        fill(box, 50000, 1);
        const int doc = document(1);
        QCOMPARE(cashLine(doc, 1, box, 1000), 1);
        header(doc, QStringLiteral("Acc_TarafHesab = '%1'").arg(kParty));
        const QString line = QStringLiteral("SELECT dbo.N_TmpVajh_Record(V_Id => %1, V_kind => '0', V_Price => 1000, "
                                            "Se_Acc => '%2', Dt_Acc => '%3')")
                                 .arg(doc)
                                 .arg(box, kParty);
        const QString write = QStringLiteral("UPDATE dbo.TmpHVajh SET Note_Vajh = 'x' WHERE Id_Vajh = %1").arg(doc);
        const QString before = written();
        exec(change);
        for (const QString& call : {line, write, QStringLiteral("SELECT dbo.New_TmpH_Pardakhte_Vajh()")})
            QVERIFY2(SqlStateOf(*clerk, call) == u"42501", qPrintable(call));
        QCOMPARE(written(), before);
        exec(undo);
        QCOMPARE(SqlStateOf(*clerk, line), QString());

        // The form's issue: the header's fields, then the procedure, in one unit of work.
        QString refused;
        {
            db::Transaction unit(*clerk);
            clerk->ExecSQL(QStringLiteral("SELECT pg_current_xact_id()"));
            QCOMPARE(SqlStateOf(*clerk, write), QString());
            exec(change);
            refused = SqlStateOf(*clerk, issueCall(1, doc, 2));
        }
        exec(undo);
        QCOMPARE(refused, QStringLiteral("42501"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.H_Vajh WHERE Nu_Vajh = 2")), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("SELECT Items_Vajh FROM dbo.TmpHVajh WHERE Id_Vajh = %1").arg(doc)), QStringLiteral("2"));
        QCOMPARE(issue(1, doc, 2), QStringLiteral("1/2"));
        checksHold();
    }
};

QX_TEST_CLASS(TstVajhDb)
#include "tst_vajh_db.moc"
