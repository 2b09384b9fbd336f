// A document's date within the fiscal year, and its number within its series, on the
// server. The date: each issue procedure (the four
// invoices, a receipt and a payment, a warehouse receipt, a transfer, a consumption
// document, a direct posting) and each date change (an invoice's, a consumption
// document's, a receipt's) refuses a date before the year, after it, beyond the calendar
// and none, with the code its form shows for a refused issue, and writes nothing; the same
// documents dated inside the year are issued. The posting layer refuses such a date
// whoever calls it, and dbo.pdate a day the calendar does not write. The number: after a
// sale and a receipt numbered at the series' bound, the next number is the one beyond it,
// which the issue refuses with the number's code; a receipt's taken number is answered
// with that next number.

#include "ledger/tests/LedgerFixture.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

using namespace qxtest;

namespace {

const QString kDateBuyer = QStringLiteral("1002000100001");
const QString kDateSeller = QStringLiteral("3001000100001");
const QString kInside = QStringLiteral("'2024-06-01'");

} // namespace

class TstDocumentDates : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    QString box;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    int number(const QString& sql) { return co().ExecScalar(sql).toInt(); }
    void exec(const QString& sql) { co().ExecSQL(sql); }

    // What any of the documents writes, counted, with the dates of the last invoice,
    // consumption document and receipt.
    QString written()
    {
        return text(QStringLiteral(
            "SELECT (SELECT count(*) FROM dbo.H_FO) + (SELECT count(*) FROM dbo.H_KH) + (SELECT count(*) FROM dbo.H_BFO) "
            "+ (SELECT count(*) FROM dbo.H_BKH) || '/' || (SELECT count(*) FROM dbo.H_Vajh) || '/' || "
            "(SELECT count(*) FROM dbo.H_Ghabz) || '/' || (SELECT count(*) FROM dbo.Stock_Move) || '/' || "
            "(SELECT count(*) FROM dbo.H_FZ) || '/' || (SELECT count(*) FROM dbo.DirectInSanad) || '/' || "
            "(SELECT count(*) FROM dbo.Sanad) || '/' || (SELECT count(*) FROM dbo.LinkNumber) || '/' || "
            "concat_ws(' ', (SELECT max(FO_Date) FROM dbo.H_FO), (SELECT max(FZ_Date) FROM dbo.H_FZ), "
            "          (SELECT max(Tarikh_Vajh) FROM dbo.H_Vajh))"));
    }
    // A temporary invoice dated d (the SQL text of a date, or NULL) with one line of P.
    int invoiceDoc(const QString& d, const QString& store = QStringLiteral("101"))
    {
        const int t = number(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES (%1) RETURNING Id").arg(d));
        exec(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1, Price) VALUES (%1, '%2', 'P', 1, 1000);"
                            "UPDATE dbo.TmpHFactor SET Tot_Price = 1000 WHERE Id = %1")
                 .arg(t)
                 .arg(store));
        return t;
    }
    // A temporary receipt (0) or payment (1) dated d of 1,000 in cash.
    int vajhDoc(int dir, const QString& d)
    {
        const int t = number(QStringLiteral("INSERT INTO dbo.TmpHVajh (Type_Vajh, Tarikh_Vajh, Acc_TarafHesab) VALUES (%1, %2, '%3') "
                                            "RETURNING Id_Vajh")
                                 .arg(dir)
                                 .arg(d, kDateBuyer));
        exec(QStringLiteral("INSERT INTO dbo.TmpDVajh (V_Id, V_kind, V_Price, Se_Acc, Dt_Acc) VALUES (%1, '0', 1000, '%2', '%3')")
                 .arg(t)
                 .arg(dir == 0 ? kDateBuyer : box, dir == 0 ? box : kDateBuyer));
        return t;
    }
    // The issue of kind (as the table below names it) dated d: its result code.
    int issue(const QString& kind, const QString& d)
    {
        static int nu = 100;
        ++nu;
        if (kind == u"FO" || kind == u"KH" || kind == u"BFO" || kind == u"BKH") {
            const bool owes = kind == u"FO" || kind == u"BKH";
            return number(QStringLiteral("SELECT return_value FROM dbo.Sodore_F_%1(TmpId => %2, Nu%1 => %3, %4 => '%5')")
                              .arg(kind)
                              .arg(invoiceDoc(d))
                              .arg(nu)
                              .arg(owes ? QStringLiteral("Debit_Acc") : QStringLiteral("Credit_Acc"),
                                   owes ? kDateBuyer : kDateSeller));
        }
        if (kind == u"receipt" || kind == u"payment")
            return number(QStringLiteral("SELECT return_value FROM dbo.Sodore_vajh_%1(TmpId => %2, Nu_Vajh => %3, Sg_Nu_Sanad => 0)")
                              .arg(kind == u"receipt" ? QStringLiteral("Daryaftee") : QStringLiteral("Pardakhtee"))
                              .arg(vajhDoc(kind == u"receipt" ? 0 : 1, d))
                              .arg(nu));
        if (kind == u"note")
            return number(QStringLiteral("SELECT return_value FROM dbo.Sodore_GhabzKala(%1, %2, '%3')").arg(nu).arg(invoiceDoc(d)).arg(kDateSeller));
        if (kind == u"transfer")
            return number(QStringLiteral("SELECT dbo.Sodore_TransKala(%1, %2, '101', '102', %3)").arg(nu * 2).arg(nu * 2 + 1).arg(invoiceDoc(d)));
        if (kind == u"consumption")
            return number(QStringLiteral("SELECT return_value FROM dbo.Sodore_Fz_Masraf(NULL, NULL, %1, %2, 0, 0)").arg(invoiceDoc(d)).arg(nu));
        if (kind == u"direct")
            return number(QStringLiteral("SELECT return_value FROM dbo.Sabte_DirectInSanad(D_Kind => 'HH', AccCode_Bedehkar => '80020005', "
                                         "AccCode_Bestankar => '%1', Price_Sanad => 500, D_Date => %2)")
                              .arg(box, d));
        return 0;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("docdates"));
        exec(QStringLiteral(
            "UPDATE dbo.Options SET Year_BeginDate = '2024-03-20', Year_LastDate = '2025-03-20', SaveEachActionAtSelfSanad = true;"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش'), ('3001000100001', 'بهرام') "
            "  ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', false), ('102', 'انبار دو', false);"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind) VALUES ('P', 'ساده', false, 'I');"
            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'P'), ('102', 'P');"
            "UPDATE dbo.AutoCode SET Acc_Sandogh = '10010001', Acc_Bank_Jary = '10010002';"));
        QCOMPARE(Call(co(), QStringLiteral("New_Sandogh"), {{"S_CODE", QStringLiteral("2001")}, {"S_NAME", QStringLiteral("صندوق يک")}}).toInt(),
                 1);
        box = text(QStringLiteral("SELECT S_Acc_Code FROM dbo.Sandogh WHERE S_Code = '2001'"));
        // Stock and money to take: a purchase and a receipt inside the year.
        QVERIFY(issue(QStringLiteral("KH"), kInside) > 0);
        QVERIFY(issue(QStringLiteral("KH"), kInside) > 0);
        QCOMPARE(issue(QStringLiteral("receipt"), kInside), 1);
        QCOMPARE(issue(QStringLiteral("receipt"), kInside), 1);
    }
    void cleanupTestCase() { w.reset(); }

    void issues_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("code");   // the issue's refusal for the date
        for (const auto& [kind, code] : {std::pair{"FO", -10}, std::pair{"KH", -10}, std::pair{"BFO", -10}, std::pair{"BKH", -10},
                                         std::pair{"receipt", -10}, std::pair{"payment", -10}, std::pair{"note", -10},
                                         std::pair{"transfer", -10}, std::pair{"consumption", -10}, std::pair{"direct", -5}})
            QTest::newRow(kind) << QString::fromLatin1(kind) << code;
    }
    void issues()
    {
        QFETCH(QString, kind);
        QFETCH(int, code);
        for (const char* d : {"'1900-01-01'", "'2024-03-19'", "'2025-03-21'", "'2100-01-01'", "'294276-12-31'", "NULL"}) {
            const QString before = written();
            QVERIFY2(issue(kind, QLatin1String(d)) == code, d);
            QVERIFY2(written() == before, d);
        }
        // The first and the last day of the year are in it (a consumption document is
        // priced at its day's cost: there is none before the purchase of 1403/03/12).
        for (const char* d : {"'2024-03-20'", "'2025-03-20'"})
            if (kind != u"consumption" || QLatin1String(d) != QLatin1String("'2024-03-20'"))
                QVERIFY2(issue(kind, QLatin1String(d)) > 0, d);
        QCOMPARE(FailedChecks([this](const QString& sql) { return text(sql); },
                              {"_CheckStock", "_CheckVoucherBalance", "_CheckAutoArticles", "_CheckDocumentArticles", "_CheckLedgerTotals"}),
                 QString());
    }

    // The date changes of an issued invoice, consumption document and receipt: the same
    // refusals with each one's code, the document as it was.
    void dateChanges()
    {
        const int fo = number(QStringLiteral("SELECT max(NuFO) FROM dbo.H_FO"));
        const int fz = number(QStringLiteral("SELECT max(NuFZ) FROM dbo.H_FZ WHERE Fz_Kind = 1"));
        const int vajh = number(QStringLiteral("SELECT max(Nu_Vajh) FROM dbo.H_Vajh"));
        QVERIFY(fo > 0 && fz > 0 && vajh > 0);
        for (const char* d : {"'1900-01-01'", "'2100-01-01'", "'294276-12-31'", "NULL"}) {
            const QString before = written();
            QCOMPARE(number(QStringLiteral("SELECT dbo.Change_Invoice_Date('FO', %1, %2)").arg(fo).arg(QLatin1String(d))), -10);
            QCOMPARE(number(QStringLiteral("SELECT dbo.Change_FZ_Date(%1, 1, %2)").arg(fz).arg(QLatin1String(d))), -10);
            QCOMPARE(number(QStringLiteral("SELECT dbo.Edit_VajhDate(%1, %2)").arg(vajh).arg(QLatin1String(d))), -3);
            QVERIFY2(written() == before, d);
        }
        QCOMPARE(number(QStringLiteral("SELECT dbo.Edit_VajhDate(%1, '2024-07-01')").arg(vajh)), 1);
    }

    void numbersAtTheBound()
    {
        const QString inside = kInside;
        QVERIFY(number(QStringLiteral("SELECT return_value FROM dbo.Sodore_F_FO(TmpId => %1, NuFO => 2147483647, Debit_Acc => '%2')")
                           .arg(invoiceDoc(inside))
                           .arg(kDateBuyer)) > 0);
        QCOMPARE(text(QStringLiteral("SELECT dbo.NextInvoiceNumber('FO')")), QStringLiteral("2147483648"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.NextInvoiceNumber('KH') < 2147483647")), QStringLiteral("true"));
        QCOMPARE(number(QStringLiteral("SELECT return_value FROM dbo.Sodore_vajh_Daryaftee(TmpId => %1, Nu_Vajh => 2147483647, "
                                       "Sg_Nu_Sanad => 0)").arg(vajhDoc(0, inside))),
                 1);
        QCOMPARE(text(QStringLiteral("SELECT dbo.NextVajhNumber()")), QStringLiteral("2147483648"));
        const QString before = written();
        // Beyond the bound: the number's refusal, nothing written.
        QCOMPARE(number(QStringLiteral("SELECT return_value FROM dbo.Sodore_F_FO(TmpId => %1, NuFO => 2147483648, Debit_Acc => '%2')")
                            .arg(invoiceDoc(inside))
                            .arg(kDateBuyer)),
                 -10);
        QCOMPARE(text(QStringLiteral("SELECT return_value || '/' || Nu_Vajh FROM dbo.Sodore_vajh_Pardakhtee(TmpId => %1, "
                                     "Nu_Vajh => 2147483648, Sg_Nu_Sanad => 0)").arg(vajhDoc(1, inside))),
                 QStringLiteral("-10/2147483648"));
        // The taken number: the next one given back, beyond the bound.
        QCOMPARE(text(QStringLiteral("SELECT return_value || '/' || Nu_Vajh FROM dbo.Sodore_vajh_Daryaftee(TmpId => %1, "
                                     "Nu_Vajh => 2147483647, Sg_Nu_Sanad => 0)").arg(vajhDoc(0, inside))),
                 QStringLiteral("-2/2147483648"));
        QCOMPARE(written(), before);
    }

    // Whoever posts: the posting layer refuses articles dated outside the year; the calendar
    // writes the years 1 to 9999 and refuses any other day.
    void postingLayerAndCalendar()
    {
        const qint64 link = co().ExecScalar(QStringLiteral("SELECT dbo._NewLink('DS', 9001, NULL, NULL, NULL)")).toLongLong();
        for (const char* d : {"1900-01-01", "2100-01-01"})
            QCOMPARE(SqlStateOf(co(), QStringLiteral("SELECT * FROM dbo._PostArticles(%1, 0, '%2', ARRAY[ROW('%3', 0, 10, 'x', NULL, "
                                                     "'line')::dbo.PostLine, ROW('%4', 1, 10, 'x', NULL, 'party')::dbo.PostLine])")
                                                      .arg(link)
                                                      .arg(QLatin1String(d), box, kDateBuyer)),
                     QStringLiteral("22008"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.pdate(dbo.GDate('9999/12/29')) || ' ' || dbo.GDate(dbo.pdate(date '0622-03-21'))")),
                 QStringLiteral("9999/12/29 0622-03-21"));
        for (const char* d : {"294276-12-31", "0622-03-20"})
            QCOMPARE(SqlStateOf(co(), QStringLiteral("SELECT dbo.pdate(date '%1')").arg(QLatin1String(d))), QStringLiteral("22008"));
        QCOMPARE(SqlStateOf(co(), QStringLiteral("SELECT dbo.pdate(dbo.GDate('9999/12/29') + 1)")), QStringLiteral("22008"));
        QVERIFY(co().ExecScalar(QStringLiteral("SELECT dbo.pdate('294276-12-31')")).isNull());   // a text: not a date it takes
    }
};

QX_TEST_CLASS(TstDocumentDates)
#include "tst_document_dates.moc"
