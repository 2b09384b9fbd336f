// Direct treasury operations on the server, as a clerk's own login posts them: an expense
// from a cash box with its row, link and articles, the balance refusal under the options'
// copies (the account tested when it lies under the cash-box heading, not when its code
// merely holds the heading's digits), a bank charge on the bank's service account, the
// table of refusals (each leaving nothing written), the rights of the kind, two clerks
// taking the last of one cash box at once, and the edit dialog's chain (delete, then post
// again under the same number into the same voucher) in one transaction. The voucher, link
// and document checks stay empty.

#include "ledger/tests/LedgerFixture.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

using namespace qxtest;

namespace {

const QString kExpense = QStringLiteral("80010001");   // a leaf that is neither cash nor bank
// A leaf whose code holds the cash-box heading's digits (10010001) without lying under it.
const QString kLookAlike = QStringLiteral("8001010010001");

} // namespace

class TstDirectDb : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    std::unique_ptr<db::Connection> clerk;      // the new rights of TH, TD, SB and TH's edit right
    std::unique_ptr<db::Connection> stranger;   // no right of the direct operations
    QString box, bank;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }

    void checksHold()
    {
        QCOMPARE(qxtest::FailedChecks([this](const QString& sql) { return text(sql); },
                                      {"_CheckVoucherBalance", "_CheckAutoArticles", "_CheckDocumentArticles"}),
                 QString());
    }
    QString written()
    {
        return text(QStringLiteral("SELECT (SELECT count(*) FROM dbo.DirectInSanad) || '/' || (SELECT count(*) FROM dbo.Sanad) || '/' || "
                                   "(SELECT count(*) FROM dbo.LinkNumber) || '/' || (SELECT count(*) FROM dbo.HeadS) || '/' || "
                                   "(SELECT count(*) FROM dbo.Bank_Acc)"));
    }
    // The call as the form makes it: "return_value/Sg_Nu_Sanad/D_Nu_Sg" (the outputs only on 1).
    QString post(const char* kind, const QString& debit, const QString& credit, double price, QVariant fee = {},
                 int number = 0, int voucher = 0, db::Connection* c = nullptr)
    {
        db::StoredProc sp(c ? c : clerk.get());
        sp.SetStoredProcName(QStringLiteral("Sabte_DirectInSanad;1"));
        sp.ParamByName(u"Sg_Nu_Sanad").SetValue(voucher);
        sp.ParamByName(u"D_Nu_Sg").SetValue(number);
        sp.ParamByName(u"DS_ID").SetValue(QVariant());
        sp.ParamByName(u"D_Kind").SetValue(QString::fromLatin1(kind));
        sp.ParamByName(u"AccCode_Bedehkar").SetValue(debit);
        sp.ParamByName(u"AccCode_Bestankar").SetValue(credit);
        sp.ParamByName(u"Price_Sanad").SetValue(price);
        sp.ParamByName(u"D_NuBarge").SetValue(QStringLiteral("12"));
        sp.ParamByName(u"D_Date").SetValue(QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
        sp.ParamByName(u"Note_Sanad").SetValue(QStringLiteral("  شرح  "));
        sp.ParamByName(u"ExpenseCenter").SetValue(QVariant());
        sp.ParamByName(u"Bank_Cost").SetValue(fee);
        sp.ExecProc();
        const int rv = sp.ReturnValue().toInt();
        if (rv != 1)
            return QString::number(rv);
        lastId = sp.ParamByName(u"DS_ID").Value().toInt();
        return QStringLiteral("1/%1/%2").arg(sp.ParamByName(u"Sg_Nu_Sanad").Value().toString(),
                                             sp.ParamByName(u"D_Nu_Sg").Value().toString());
    }
    static QString postCall(const char* kind, const QString& debit, const QString& credit, int price)
    {
        return QStringLiteral("SELECT return_value FROM dbo.Sabte_DirectInSanad(D_Kind => '%1', AccCode_Bedehkar => '%2', "
                              "AccCode_Bestankar => '%3', Price_Sanad => %4, D_Date => '2024-05-01')")
            .arg(QString::fromLatin1(kind), debit, credit)
            .arg(price);
    }
    // The articles of a posting: "account:debit:credit" in line order.
    QString articles(int id)
    {
        return text(QStringLiteral("SELECT string_agg(s.Acc_Code || ':' || s.BEDEH::numeric(19,0) || ':' || s.BESTAN::numeric(19,0) "
                                   "|| ':' || s.NOTE, ' ' ORDER BY s.ID) FROM dbo.Sanad s JOIN dbo.LinkNumber l ON l.LinkId = s.Act_Code "
                                   "WHERE l.DocKind = 'DS' AND l.DocId = %1").arg(id));
    }
    QString balance(const QString& acc)
    {
        return text(QStringLiteral("SELECT (Bedeh - Bestan)::numeric(19,0) FROM dbo.Accounting_Code WHERE Acc_Code = '%1'").arg(acc));
    }
    // Money into an account by an income posted against the expense leaf.
    void fill(const QString& acc, double price) { QVERIFY(post("TD", acc, kExpense, price).startsWith(u"1/")); }
    int lastId = 0;

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("directdb"));
        clerk = w->UserSession(QStringLiteral("5201"), {QStringLiteral("120301"), QStringLiteral("120304"), QStringLiteral("120305"),
                                                        QStringLiteral("120309"), QStringLiteral("120303")});
        stranger = w->UserSession(QStringLiteral("5202"), {QStringLiteral("120302"), QStringLiteral("120304")});
        exec(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('80010100', 'ديگر'), ('%1', 'شبيه') "
                            "ON CONFLICT DO NOTHING").arg(kLookAlike));
    }
    void cleanupTestCase()
    {
        clerk.reset();
        stranger.reset();
        w.reset();
    }

    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.DirectInSanad"));
        EmptyVoucherStore(co());
        exec(QStringLiteral(
            "DELETE FROM dbo.Bank_Acc; DELETE FROM dbo.Bank; DELETE FROM dbo.Sandogh; "
            "DELETE FROM dbo.Accounting_Code WHERE Acc_Level = 4 AND P_Code IN ('10010001', '10010002', '80020003') "
            "  AND Acc_Code <> '1001000100001'; "
            "UPDATE dbo.Options SET SaveEachActionAtSelfSanad = true, AlertOnNegativeChash = NULL, AlertOnNegativeBank = NULL; "
            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002', Acc_Bank_Hazineh = '80020003';"));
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

    // With the cash option on and 1,000 in the box: 1,001 refused with nothing written,
    // 1,000 posted (its row, its DS link and two balanced articles noted with the trimmed
    // description), then the empty box refuses any amount; with the option off it passes.
    void expenseFromCashBox()
    {
        fill(box, 1000);
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeChash = true"));
        const QString before = written();
        QCOMPARE(post("TH", kExpense, box, 1001), QStringLiteral("-9"));
        QCOMPARE(written(), before);
        QCOMPARE(post("TH", kExpense, box, 1000), QStringLiteral("1/2/1"));
        QCOMPARE(text(QStringLiteral("SELECT D_Kind || '/' || D_Nu || '/' || D_Price::numeric(19,0) || '/' || coalesce(Bank_Cost::text, '-') "
                                     "|| '/' || D_Note || '/' || D_Nubarge || '/' || Acc_Bedeh || '/' || Acc_Bestan || '/' || h.M_Num "
                                     "FROM dbo.DirectInSanad d JOIN dbo.HeadS h ON h.A_Num = d.Sanad_A_Num WHERE DS_ID = %1").arg(lastId)),
                 QStringLiteral("TH/1/1000/-/شرح/12/") + kExpense + u'/' + box + QStringLiteral("/2"));
        QCOMPARE(articles(lastId), kExpense + QStringLiteral(":1000:0:شرح ") + box + QStringLiteral(":0:1000:شرح"));
        QCOMPARE(balance(box), QStringLiteral("0"));
        QCOMPARE(post("TH", kExpense, box, 1), QStringLiteral("-9"));
        // An income is never tested: it takes from no cash box.
        QCOMPARE(post("TD", box, kExpense, 1), QStringLiteral("1/3/2"));
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeChash = false"));
        QCOMPARE(post("TH", kExpense, box, 5000), QStringLiteral("1/4/2"));
        checksHold();
    }

    // The test follows the heading, not the code's digits: a look-alike account outside the
    // cash-box heading is not tested, a cash box is; the bank option tests bank accounts.
    void underTheHeading()
    {
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeChash = true"));
        QVERIFY(kLookAlike.contains(QStringLiteral("10010001")));
        QCOMPARE(post("TH", kExpense, kLookAlike, 700), QStringLiteral("1/1/1"));
        QCOMPARE(post("TH", kExpense, box, 700), QStringLiteral("-9"));
        QCOMPARE(post("SB", bank, box, 700), QStringLiteral("-9"));
        QCOMPARE(post("TH", kExpense, bank, 700), QStringLiteral("1/2/2"));
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeBank = true"));
        QCOMPARE(post("TH", kExpense, bank, 700), QStringLiteral("-9"));
        checksHold();
    }

    // An expense from a bank account with a charge: the charge on the bank's service
    // account under Acc_Bank_Hazineh against the bank; none of 0 (stored empty); refused
    // from a cash box and without Acc_Bank_Hazineh, nothing written.
    void bankCharge()
    {
        QCOMPARE(post("TH", kExpense, bank, 200000, 50000), QStringLiteral("1/1/1"));
        const QString fee = text(QStringLiteral("SELECT Acc_Code FROM dbo.Sanad WHERE BEDEH = 50000"));
        QCOMPARE(text(QStringLiteral("SELECT P_Code FROM dbo.Accounting_Code WHERE Acc_Code = '%1'").arg(fee)), QStringLiteral("80020003"));
        QCOMPARE(articles(lastId), kExpense + QStringLiteral(":200000:0:شرح ") + bank + QStringLiteral(":0:200000:شرح ") + fee +
                                       QStringLiteral(":50000:0:شرح ") + bank + QStringLiteral(":0:50000:شرح"));
        QCOMPARE(text(QStringLiteral("SELECT Bank_Cost::numeric(19,0) FROM dbo.DirectInSanad WHERE DS_ID = %1").arg(lastId)),
                 QStringLiteral("50000"));
        checksHold();
        QCOMPARE(post("TH", kExpense, bank, 100, 0), QStringLiteral("1/2/2"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.DirectInSanad WHERE Bank_Cost IS NULL")), QStringLiteral("1"));
        const QString before = written();
        QCOMPARE(post("TH", kExpense, box, 100, 50), QStringLiteral("-6"));
        exec(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Bank_Hazineh = NULL"));
        QCOMPARE(post("TH", kExpense, bank, 100, 50), QStringLiteral("-6"));
        QCOMPARE(written(), before);
        checksHold();
    }

    // Each refusal leaves nothing written.
    void refusals_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<double>("price");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("voucher");
        QTest::addColumn<QString>("result");
        QTest::newRow("cashier's kind") << "PV" << kExpense << kCash << 10.0 << 0 << 0 << "-5";
        QTest::newRow("unknown kind") << "XX" << kExpense << kCash << 10.0 << 0 << 0 << "-5";
        QTest::newRow("zero amount") << "TH" << kExpense << kCash << 0.0 << 0 << 0 << "-5";
        QTest::newRow("number taken") << "TH" << kExpense << kCash << 10.0 << 1 << 0 << "-5";
        QTest::newRow("no such voucher") << "TH" << kExpense << kCash << 10.0 << 0 << 99 << "-5";
        QTest::newRow("debit missing") << "TH" << "99999999" << kCash << 10.0 << 0 << 0 << "-1";
        QTest::newRow("debit a heading") << "TH" << "10010001" << kCash << 10.0 << 0 << 0 << "-1";
        QTest::newRow("credit missing") << "TH" << kExpense << "" << 10.0 << 0 << 0 << "-2";
        QTest::newRow("one account on both sides") << "TH" << kCash << kCash << 10.0 << 0 << 0 << "-5";
    }
    void refusals()
    {
        QFETCH(QString, kind);
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(double, price);
        QFETCH(int, number);
        QFETCH(int, voucher);
        QFETCH(QString, result);
        QCOMPARE(post("TH", kExpense, kCash, 5), QStringLiteral("1/1/1"));
        const QString before = written();
        QCOMPARE(post(kind.toLatin1().constData(), debit, credit, price, {}, number, voucher), result);
        QCOMPARE(written(), before);
    }

    // The kind's new right for a new operation, its edit right for one posted under its
    // number; without either the server refuses.
    void rights()
    {
        QCOMPARE(Raised([&] { post("TH", kExpense, kCash, 5, {}, 0, 0, stranger.get()); }), QStringLiteral("42501"));
        QCOMPARE(Raised([&] { post("BB", bank, kCash, 5); }), QStringLiteral("42501"));
        QCOMPARE(Raised([&] { post("TD", kCash, kExpense, 5, {}, 7); }), QStringLiteral("42501"));
        QCOMPARE(post("TH", kExpense, kCash, 5, {}, 7), QStringLiteral("1/1/7"));
        QCOMPARE(post("TH", kExpense, kCash, 5), QStringLiteral("1/2/8"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.DirectInSanad")), QStringLiteral("2"));
    }

    // Two clerks taking the last 1,000 of one cash box at once: the second waits for the
    // first's balance test and is refused.
    void lastOfOneCashBoxAtOnce()
    {
        fill(box, 1000);
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeChash = true"));
        clerk->StartTransaction();
        QCOMPARE(clerk->ExecScalar(postCall("TH", kExpense, box, 1000)).toString(), QStringLiteral("1"));
        SecondSession second(*w, postCall("SB", bank, box, 1000));
        const bool waiting = second.WaitsForLock(co());
        clerk->Commit();
        second.Finish();
        QVERIFY(waiting);
        QCOMPARE(second.Error(), QString());
        QCOMPARE(second.Result().toString(), QStringLiteral("-9"));
        QCOMPARE(balance(box), QStringLiteral("0"));
        checksHold();
    }

    // The edit dialog's chain in one transaction: the posted 400 counts back into the
    // balance (1,000 left: 1,401 refused, 1,400 taken), into the same voucher under the same
    // number; a refused posting rolled back leaves the old one as it was.
    void editChain()
    {
        fill(box, 1400);
        exec(QStringLiteral("UPDATE dbo.Options SET AlertOnNegativeChash = true"));
        QCOMPARE(post("TH", kExpense, box, 400), QStringLiteral("1/2/1"));
        const int old = lastId;
        const auto again = [&](double price) {
            clerk->StartTransaction();
            const int del = Call(*clerk, QStringLiteral("Del_DirectSanad;1"), {{"D_Kind", QStringLiteral("TH")}, {"D_Nu", 1}}).toInt();
            const QString r = post("TH", kExpense, box, price, {}, 1, 2);
            if (r.startsWith(u"1/"))
                clerk->Commit();
            else
                clerk->Rollback();
            return QString::number(del) + u' ' + r;
        };
        QCOMPARE(again(1401), QStringLiteral("1 -9"));
        QCOMPARE(articles(old), kExpense + QStringLiteral(":400:0:شرح ") + box + QStringLiteral(":0:400:شرح"));
        QCOMPARE(again(1400), QStringLiteral("1 1/2/1"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) || '/' || max(D_Price)::numeric(19,0) FROM dbo.DirectInSanad WHERE D_Kind = 'TH'")),
                 QStringLiteral("1/1400"));
        QCOMPARE(balance(box), QStringLiteral("0"));
        checksHold();
    }
};

QX_TEST_CLASS(TstDirectDb)
#include "tst_direct_db.moc"
