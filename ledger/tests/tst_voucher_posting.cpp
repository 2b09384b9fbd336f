// The posting layer: which voucher an operation posts into (dbo._ResolveVoucher, for every
// value of the voucher parameter and of the own-voucher option), the link of an operation,
// its articles written as one balanced set with their refusals, and their removal.

#include "ledger/tests/LedgerFixture.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

using namespace qxtest;

class TstVoucherPosting : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    // "status M_Num" of the resolver, or of a posting of two articles of 10 under a new link.
    QString resolve(const QString& nuSanad)
    {
        return text(QStringLiteral("SELECT Status || ' ' || coalesce(M_Num::text, '-') FROM dbo._ResolveVoucher(%1, '2024-05-01')")
                        .arg(nuSanad));
    }
    QString post(const QString& nuSanad, const QString& lines = {}, qint64* linkOut = nullptr)
    {
        static int doc = 0;
        const qint64 link = co().ExecScalar(QStringLiteral("SELECT dbo._NewLink('DS', %1, 'R1', '1403/02/12', 'آزمون')").arg(++doc)).toLongLong();
        if (linkOut)
            *linkOut = link;
        const QString set = lines.isEmpty()
                                ? QStringLiteral("ARRAY[ROW('%1', 0, 10, 'بدهکار', NULL, 'line')::dbo.PostLine, "
                                                 "ROW('%2', 1, 10, 'بستانکار', NULL, 'party')::dbo.PostLine]").arg(kCash, kPayable)
                                : lines;
        return text(QStringLiteral("SELECT Status || ' ' || coalesce(M_Num::text, '-') || coalesce(' ' || BadRole, '') "
                                   "FROM dbo._PostArticles(%1, %2, '2024-05-01', %3, '{stock}')")
                        .arg(link)
                        .arg(nuSanad, set));
    }
    void setOwnVoucher(const char* value)
    {
        co().ExecSQL(QStringLiteral("UPDATE dbo.Options SET SaveEachActionAtSelfSanad = %1").arg(QString::fromLatin1(value)));
    }
    QString numbers() { return text(QStringLiteral("SELECT string_agg(M_Num || ':' || Fiexd, ' ' ORDER BY M_Num) FROM dbo.HeadS")); }
    // What the invariants' checks find, one "check: kind code" a row.
    QString broken()
    {
        return text(QStringLiteral(
            "SELECT coalesce(string_agg(x, '; ' ORDER BY x), '') FROM ("
            "  SELECT 'balance: ' || Kind || ' ' || Code AS x FROM dbo._CheckVoucherBalance()"
            "  UNION ALL SELECT 'auto: ' || Kind || ' ' || Code FROM dbo._CheckAutoArticles()"
            "  UNION ALL SELECT 'final: ' || M_Num FROM dbo._CheckFinalVouchers()"
            "  UNION ALL SELECT 'totals: ' || Kind || ' ' || Code FROM dbo._CheckLedgerTotals()) c"));
    }

private slots:
    void initTestCase() { w = std::make_unique<CompanyWorld>(QStringLiteral("vpost")); }
    void cleanupTestCase() { w.reset(); }
    void init() { EmptyVoucherStore(co()); }

    // The voucher chosen for each voucher parameter, option value and state of the vouchers.
    void choosingTheVoucher_data()
    {
        QTest::addColumn<QString>("setup");  // vouchers: "M_Num:final" …; "-1" the opening voucher; "!" a special one
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("nuSanad");
        QTest::addColumn<QString>("result");  // status and M_Num
        QTest::addColumn<QString>("after");   // the vouchers afterwards
        QTest::newRow("0, last open") << "1:t 2:f" << "false" << "0" << "1 2" << "1:true 2:false";
        QTest::newRow("0, option unset reads false") << "1:t 2:f" << "NULL" << "0" << "1 2" << "1:true 2:false";
        QTest::newRow("0, last final") << "1:f 2:t" << "false" << "0" << "1 3" << "1:false 2:true 3:false";
        QTest::newRow("0, none") << "" << "false" << "0" << "1 1" << "1:false";
        QTest::newRow("0, own voucher") << "1:f 2:f" << "true" << "0" << "1 3" << "1:false 2:false 3:false";
        QTest::newRow("0, a special voucher is not the last") << "1:f 5:f!" << "false" << "0" << "1 1" << "1:false 5:false";
        QTest::newRow("NULL as 0") << "4:f" << "false" << "NULL" << "1 4" << "4:false";
        QTest::newRow("NULL, own voucher") << "4:f" << "true" << "NULL" << "1 5" << "4:false 5:false";
        QTest::newRow("-1 present") << "-1:f 2:f" << "false" << "-1" << "1 1" << "1:false 2:false";
        QTest::newRow("-1 missing: made") << "2:f" << "false" << "-1" << "1 1" << "1:false 2:false";
        QTest::newRow("-1 final") << "-1:t 2:f" << "false" << "-1" << "-2 1" << "1:true 2:false";
        QTest::newRow("the opening voucher's number") << "-1:f 2:f" << "false" << "1" << "1 1" << "1:false 2:false";
        QTest::newRow("n open") << "1:f 2:f" << "false" << "1" << "1 1" << "1:false 2:false";
        QTest::newRow("n missing") << "1:f" << "false" << "7" << "-1 -" << "1:false";
        QTest::newRow("n final") << "1:t 2:f" << "false" << "1" << "-2 1" << "1:true 2:false";
        QTest::newRow("below -1") << "1:f" << "false" << "-2" << "-1 -" << "1:false";
    }
    void choosingTheVoucher()
    {
        QFETCH(QString, setup);
        QFETCH(QString, option);
        QFETCH(QString, nuSanad);
        QFETCH(QString, result);
        QFETCH(QString, after);
        for (const QString& v : setup.split(u' ', Qt::SkipEmptyParts)) {
            const QStringList p = v.split(u':');
            const bool opening = p[0] == u"-1";
            const bool special = p[1].endsWith(u'!');
            const int key = co().ExecScalar(QStringLiteral("INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) "
                                                           "VALUES (%1, %2, '2024-03-20', %3) RETURNING A_Num")
                                                .arg(opening ? QStringLiteral("-1") : QStringLiteral("DEFAULT"))
                                                .arg(opening ? QStringLiteral("1") : p[0])
                                                .arg(p[1].startsWith(u't') ? QStringLiteral("true") : QStringLiteral("false")))
                                .toInt();
            if (special || opening)
                co().ExecSQL(QStringLiteral("INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (%1, %2, '%3')")
                                 .arg(key)
                                 .arg(opening ? QStringLiteral("1") : p[0], opening ? QStringLiteral("OpenAcc") : QStringLiteral("CloseAcc")));
        }
        setOwnVoucher(qPrintable(option));
        QCOMPARE(resolve(nuSanad), result);
        QCOMPARE(numbers(), after);
        // A new voucher is open and has the document's date.
        const QString made = result.section(u' ', 1);
        if (made != u"-" && !(u' ' + setup).contains(u' ' + made + u':') && !setup.contains(u"-1:") && nuSanad != u"-1")
            QCOMPARE(text(QStringLiteral("SELECT User_FDate || ' ' || Fiexd FROM dbo.HeadS WHERE M_Num = %1").arg(made)),
                     QStringLiteral("1403/02/12 false"));
    }

    // An operation's articles: automatic, linked, in the voucher chosen, balanced; refused
    // lines write nothing; a correction keeps its link and voucher; removal by the link.
    void postingAnOperation()
    {
        Voucher(co(), 1);
        qint64 link = 0;
        QCOMPARE(post(QStringLiteral("0"), {}, &link), QStringLiteral("1 1"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Acc_Code || ':' || Type || ':' || BEDEH || ':' || BESTAN || ':' || Auto_Create "
                                     "|| ':' || Edit_FLag || ':' || (Act_Code = %1) || ':' || NOTE, ' ' ORDER BY ID) FROM dbo.Sanad")
                          .arg(link)),
                 QStringLiteral("%1:false:10.0000:0.0000:true:false:true:بدهکار %2:true:0.0000:10.0000:true:false:true:بستانکار")
                     .arg(kCash, kPayable));
        QCOMPARE(text(QStringLiteral("SELECT DocKind || ' ' || DocId || ' ' || DS_ID || ' ' || RefNu || ' ' || RefShDate "
                                     "FROM dbo.LinkNumber WHERE LinkId = %1").arg(link)),
                 QStringLiteral("DS 1 1 R1 1403/02/12"));
        QCOMPARE(LedgerTotalsOff(co()), QString());
        // Zero lines drop out; a negative amount flips its side for a signed role only.
        const QString signedLines = QStringLiteral(
            "ARRAY[ROW('%1', 0, -4, 'کاهش', NULL, 'stock')::dbo.PostLine, ROW('%2', 0, 4, NULL, NULL, 'line')::dbo.PostLine, "
            "ROW('%3', 1, 0, NULL, NULL, 'tax')::dbo.PostLine]").arg(kCheques, kCash, QStringLiteral("1"));
        QCOMPARE(post(QStringLiteral("1"), signedLines), QStringLiteral("1 1"));
        QCOMPARE(text(QStringLiteral("SELECT Type || ' ' || BESTAN FROM dbo.Sanad WHERE Acc_Code = '%1'").arg(kCheques)),
                 QStringLiteral("true 4.0000"));
        const int before = co().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Sanad")).toInt();
        // Refusals: an account that takes no articles names the line's role; nothing written.
        const struct {
            const char* what;
            QString lines;
            QString result;  // status or the SQLSTATE raised
        } cases[] = {
            {"heading", QStringLiteral("ARRAY[ROW('%1', 0, 5, NULL, NULL, 'line')::dbo.PostLine, "
                                       "ROW('10010001', 1, 5, NULL, NULL, 'party')::dbo.PostLine]").arg(kCash),
             QStringLiteral("-3 - party")},
            {"no such account", QStringLiteral("ARRAY[ROW('999', 0, 5, NULL, NULL, 'line')::dbo.PostLine, "
                                               "ROW('%1', 1, 5, NULL, NULL, 'party')::dbo.PostLine]").arg(kCash),
             QStringLiteral("-3 - line")},
            {"unbalanced", QStringLiteral("ARRAY[ROW('%1', 0, 5, NULL, NULL, 'line')::dbo.PostLine, "
                                          "ROW('%2', 1, 4, NULL, NULL, 'party')::dbo.PostLine]").arg(kCash, kPayable),
             QStringLiteral("23514")},
            {"negative, not signed", QStringLiteral("ARRAY[ROW('%1', 0, -5, NULL, NULL, 'line')::dbo.PostLine, "
                                                    "ROW('%2', 0, 5, NULL, NULL, 'party')::dbo.PostLine]").arg(kCash, kPayable),
             QStringLiteral("22023")},
            // the first of the lines that take no articles names its role, a line of 0 not
            // counted; a wrong sign comes before an account that takes none
            {"the first bad line", QStringLiteral("ARRAY[ROW('10010001', 0, 0, NULL, NULL, 'fee')::dbo.PostLine, "
                                                  "ROW('%1', 0, 5, NULL, NULL, 'line')::dbo.PostLine, "
                                                  "ROW('10010001', 1, 2, NULL, NULL, 'tax')::dbo.PostLine, "
                                                  "ROW('999', 1, 3, NULL, NULL, 'party')::dbo.PostLine]").arg(kCash),
             QStringLiteral("-3 - tax")},
            {"wrong sign before a bad account", QStringLiteral("ARRAY[ROW('999', 0, 5, NULL, NULL, 'line')::dbo.PostLine, "
                                                               "ROW('%1', 1, -5, NULL, NULL, 'party')::dbo.PostLine]").arg(kCash),
             QStringLiteral("22023")},
        };
        for (const auto& c : cases) {
            QString got;
            const QString e = Raised([&] { got = post(QStringLiteral("1"), c.lines); });
            QVERIFY2((e.isEmpty() ? got : e.left(5)) == c.result, c.what);
        }
        QCOMPARE(co().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Sanad")).toInt(), before);
        // Articles under a link that does not exist are refused.
        QCOMPARE(Raised([&] {
                     co().ExecSQL(QStringLiteral("SELECT * FROM dbo._PostArticles(-5, 1, NULL, ARRAY[ROW('%1', 0, 5, NULL, NULL, "
                                                 "'line')::dbo.PostLine, ROW('%2', 1, 5, NULL, NULL, 'party')::dbo.PostLine])")
                                      .arg(kCash, kPayable));
                 }).left(5),
                 QStringLiteral("23503"));
        // A link keeps its document's number in the column of its kind, and in no other.
        for (const auto& [kind, column] : {std::pair{"VAJH", "NuMoney"}, std::pair{"fo", "NuFO"}, std::pair{"PAY", "ID_P_Hoghogh"},
                                           std::pair{"FZ", ""}}) {
            const qint64 l = co().ExecScalar(QStringLiteral("SELECT dbo._NewLink('%1', 4711)").arg(QLatin1String(kind))).toLongLong();
            QCOMPARE(text(QStringLiteral("SELECT btrim(DocKind || ' ' || concat_ws(' ', 'NuFO=' || NuFO, 'NuKH=' || NuKH, 'NuBFO=' || NuBFO, "
                                         "'NuBKH=' || NuBKH, 'NuFO_S=' || NuFO_S, 'NuKH_S=' || NuKH_S, 'NuRavudu=' || NuRavudu, "
                                         "'NuMoney=' || NuMoney, 'NuCsc=' || NuCsc, 'DS_ID=' || DS_ID, "
                                         "'ID_P_Hoghogh=' || ID_P_Hoghogh, 'DraftID=' || DraftID)) FROM dbo.LinkNumber WHERE LinkId = %1")
                              .arg(l)),
                     (QString::fromLatin1(kind).toUpper() + u' ' + (*column ? QLatin1String(column) + QStringLiteral("=4711") : QString()))
                         .trimmed());
        }
        // Nothing to post: no voucher chosen.
        QCOMPARE(post(QStringLiteral("0"), QStringLiteral("ARRAY[ROW('%1', 0, 0, NULL, NULL, 'line')::dbo.PostLine]").arg(kCash)),
                 QStringLiteral("1 0"));
        // A correction: its articles off, posted again under its link into its voucher.
        QCOMPARE(co().ExecScalar(QStringLiteral("SELECT dbo._Unpost(%1)").arg(link)).toInt(), 1);
        QCOMPARE(text(QStringLiteral("SELECT Status || ' ' || M_Num FROM dbo._PostArticles(%1, 1, NULL, ARRAY["
                                     "ROW('%2', 0, 25, NULL, NULL, 'line')::dbo.PostLine, ROW('%3', 1, 25, NULL, NULL, 'party')::dbo.PostLine])")
                          .arg(link)
                          .arg(kCash, kPayable)),
                 QStringLiteral("1 1"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) || ' ' || sum(BEDEH) FROM dbo.Sanad WHERE Act_Code = %1").arg(link)),
                 QStringLiteral("2 25.0000"));
        // Its voucher final: the removal is refused and changes nothing.
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num = 1"));
        QCOMPARE(co().ExecScalar(QStringLiteral("SELECT dbo._Unpost(%1)").arg(link)).toInt(), -2);
        QCOMPARE(post(QStringLiteral("1")), QStringLiteral("-2 -"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Sanad WHERE Act_Code = %1").arg(link)), QStringLiteral("2"));
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE M_Num = 1"));
        QCOMPARE(text(QStringLiteral("SELECT Mes FROM dbo.Sodore_Sanad(1)")), QStringLiteral("1"));
        QCOMPARE(broken(), QString());
    }

    // The checks find each break of the rules they hold: an operation that does not
    // balance, split over two vouchers, on a heading; a final voucher changed behind the
    // guard; a header whose voucher key is not its articles'.
    void checksFindWhatBreaks()
    {
        const int one = Voucher(co(), 1);
        const int two = Voucher(co(), 2);
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.LinkNumber (LinkId, DocKind, DocId) VALUES (77, 'MANF', 7);"
                                    "CREATE TABLE dbo.H_MF_H (S_A_Num integer, IdLinkNumber bigint);"
                                    "ALTER TABLE dbo.H_MF_H OWNER TO qx_owner;"
                                    "INSERT INTO dbo.H_MF_H VALUES (%1, 77)").arg(two));
        const qint64 onHeading = Article(co(), two, QStringLiteral("10010001"), true, QStringLiteral("4"),
                                         QStringLiteral("Auto_Create, Act_Code"), QStringLiteral("true, 77"));
        Article(co(), one, kCash, false, QStringLiteral("5"), QStringLiteral("Auto_Create, Act_Code"), QStringLiteral("true, 77"));
        Article(co(), one, kPayable, true, QStringLiteral("5"));
        QCOMPARE(text(QStringLiteral("SELECT Mes FROM dbo.Sodore_Sanad(1)")), QStringLiteral("1"));
        co().ExecSQL(QStringLiteral("ALTER TABLE dbo.Sanad DISABLE TRIGGER TU_Voucher;"
                                    "UPDATE dbo.Sanad SET BEDEH = 6 WHERE Num = %1 AND BEDEH = 5;"
                                    "ALTER TABLE dbo.Sanad ENABLE TRIGGER TU_Voucher").arg(one));
        QCOMPARE(broken(), QStringLiteral("auto: account %1; auto: header dbo.H_MF_H 77; auto: vouchers 77; balance: final 1; "
                                          "balance: link 77; final: 1; totals: Acc_DayTotals 1 2024-04-01 1001000100001 F; "
                                          "totals: Acc_MonthTotals 1 1001000100001 2024-03-20 F; "
                                          "totals: Acc_YearMonths 1001000100001 2024-03-20 1; "
                                          "totals: Accounting_Code 1001000100001; totals: HeadS %2")
                                .arg(onHeading)
                                .arg(one));
        co().ExecSQL(QStringLiteral("DROP TABLE dbo.H_MF_H"));
    }

    // Two sessions posting with 0 while the last voucher is final: the second waits for the
    // first's new voucher and posts into it.
    void twoSessionsMakeOneVoucher()
    {
        const int last = Voucher(co(), 1);
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = %1").arg(last));
        std::unique_ptr<db::Connection> a = w->yearConnection();
        const qint64 la = co().ExecScalar(QStringLiteral("SELECT dbo._NewLink('DS', 901)")).toLongLong();
        const qint64 lb = co().ExecScalar(QStringLiteral("SELECT dbo._NewLink('DS', 902)")).toLongLong();
        const QString sql = QStringLiteral("SELECT M_Num FROM dbo._PostArticles(%1, 0, NULL, ARRAY["
                                           "ROW('%2', 0, 1, NULL, NULL, 'line')::dbo.PostLine, ROW('%3', 1, 1, NULL, NULL, 'party')::dbo.PostLine])");
        a->StartTransaction();
        QCOMPARE(a->ExecScalar(sql.arg(la).arg(kCash, kPayable)).toInt(), 2);
        // The second session posts from a thread of its own and waits for the first's lock.
        qxtest::SecondSession second(*w, sql.arg(lb).arg(kCash, kPayable));
        const bool waiting = second.WaitsForLock(co());
        a->Commit();
        second.Finish();
        QVERIFY(waiting);
        QCOMPARE(second.Error(), QString());
        QCOMPARE(second.Result().toInt(), 2);
        QCOMPARE(numbers(), QStringLiteral("1:true 2:false"));
        a.reset();
    }

    // Postings into the one open voucher from two sessions: the second does not wait for
    // the first's commit, and the voucher's totals, month, day and journal rows hold both.
    // What would change the voucher's key or take it away, and an article written at once,
    // waits for the postings in the voucher, and a posting that comes after it waits behind
    // it rather than passing it (the voucher held for the rest of a posting's transaction).
    void sharedVoucherPostings_data()
    {
        QTest::addColumn<QString>("statement");  // on :v, the voucher's key
        QTest::addColumn<QString>("result");     // its first value
        QTest::addColumn<QString>("vouchers");   // numbers() afterwards
        QTest::addColumn<QString>("totals");     // the first voucher's debit/credit afterwards
        QTest::newRow("finalising") << "SELECT Mes FROM dbo.Sodore_Sanad(1)" << "1" << "1:true 2:false" << "17.0000/17.0000";
        QTest::newRow("a new date") << "SELECT dbo.Set_Voucher_Date(:v, '2024-06-01')" << "1" << "1:false"
                                    << "20.0000/20.0000";
        QTest::newRow("deleting the voucher") << "SELECT dbo.Del_Sanad(1)" << "-2" << "1:false" << "20.0000/20.0000";
        QTest::newRow("an article written at once")
            << QStringLiteral("SELECT return_value > 0 FROM dbo.N_Sanad_Record(:v, '%1', 0, 5)").arg(kCash) << "true"
            << "1:false" << "25.0000/20.0000";
        // A statement writing the totals of more vouchers than are held one by one (a bulk
        // load, the rebuild) holds them all by one key, which must wait as well.
        QTest::newRow("many vouchers held at once")
            << "SELECT 'held' FROM dbo._HoldVouchers(ARRAY(SELECT generate_series(:v, :v + 40)))" << "held" << "1:false"
            << "20.0000/20.0000";
    }
    void sharedVoucherPostings()
    {
        QFETCH(QString, statement);
        QFETCH(QString, result);
        QFETCH(QString, vouchers);
        QFETCH(QString, totals);
        setOwnVoucher("false");
        const int voucher = Voucher(co(), 1);
        const auto posting = [](int doc, int amount) {
            return QStringLiteral("SELECT M_Num FROM dbo._PostArticles(dbo._NewLink('DS', %1), 0, '2024-05-01', ARRAY["
                                  "ROW('%3', 0, %2, 'x', NULL, 'line')::dbo.PostLine, "
                                  "ROW('%4', 1, %2, 'x', NULL, 'party')::dbo.PostLine])")
                .arg(doc)
                .arg(amount)
                .arg(kCash, kPayable);
        };
        std::unique_ptr<db::Connection> a = w->yearConnection();
        a->StartTransaction();
        QCOMPARE(a->ExecScalar(posting(911, 10)).toInt(), 1);
        {
            qxtest::SecondSession b(*w, posting(912, 7));
            const bool waited = b.WaitsForLock(co());
            if (waited)
                a->Rollback();   // so that the waiting session ends
            QVERIFY(!waited);
            b.Finish();
            QCOMPARE(b.Error(), QString());
            QCOMPARE(b.Result().toInt(), 1);
        }
        // (a commits whatever the two find, so that neither is left waiting.)
        qxtest::SecondSession other(*w, QString(statement).replace(QStringLiteral(":v"), QString::number(voucher)));
        const bool otherWaited = other.WaitsForLock(co());
        qxtest::SecondSession later(*w, posting(913, 3));
        const bool laterWaited = later.WaitsForLock(co());
        a->Commit();
        other.Finish();
        later.Finish();
        QVERIFY(otherWaited);
        QVERIFY(laterWaited);
        QCOMPARE(other.Error(), QString());
        QCOMPARE(other.Result().toString(), result);
        QCOMPARE(later.Error(), QString());
        QCOMPARE(numbers(), vouchers);
        QCOMPARE(text(QStringLiteral("SELECT T_BEDEH || '/' || T_BESTAN FROM dbo.HeadS WHERE A_Num = %1").arg(voucher)), totals);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Ledger_PendingTotals")), QStringLiteral("0"));
        QCOMPARE(broken(), QString());
    }

    // The journal row of the open voucher's cash debits, written at each commit from the
    // lines its transaction kept: the description stays only while every line on the row
    // carries the same one, whether the lines came in one transaction or in several, and a
    // posting taken back to a savepoint adds neither its amount nor its description.
    void sharedPostingsJournalRow_data()
    {
        QTest::addColumn<QString>("transactions");  // "|" between transactions, "," between postings; "!" taken back
        QTest::addColumn<QString>("row");           // the row's description ("-" none) and debit
        QTest::newRow("one description throughout") << "x,x|x" << "x 30";
        QTest::newRow("two in one transaction") << "x,y" << "- 20";
        QTest::newRow("two in two transactions") << "x|y" << "- 20";
        QTest::newRow("a line without one") << "x,NULL" << "- 20";
        QTest::newRow("none after one") << "x|NULL|x" << "- 30";
        QTest::newRow("the other taken back") << "x,!y|x" << "x 20";
        QTest::newRow("all of a transaction taken back") << "!y|x" << "x 10";
    }
    void sharedPostingsJournalRow()
    {
        QFETCH(QString, transactions);
        QFETCH(QString, row);
        setOwnVoucher("false");
        const int voucher = Voucher(co(), 1);
        int doc = 930;
        for (const QString& tx : transactions.split(u'|')) {
            std::unique_ptr<db::Connection> a = w->yearConnection();
            a->StartTransaction();
            for (QString note : tx.split(u',')) {
                const bool takenBack = note.startsWith(u'!');
                if (takenBack) {
                    note.remove(0, 1);
                    a->ExecSQL(QStringLiteral("SAVEPOINT s"));
                }
                QCOMPARE(a->ExecScalar(QStringLiteral("SELECT M_Num FROM dbo._PostArticles(dbo._NewLink('DS', %1), 0, '2024-05-01', ARRAY["
                                                      "ROW('%2', 0, 10, %3, NULL, 'line')::dbo.PostLine, "
                                                      "ROW('%4', 1, 10, 'p', NULL, 'party')::dbo.PostLine])")
                                           .arg(++doc)
                                           .arg(kCash, note == u"NULL" ? note : u'\'' + note + u'\'', kPayable))
                             .toInt(),
                         1);
                if (takenBack)
                    a->ExecSQL(QStringLiteral("ROLLBACK TO SAVEPOINT s"));
            }
            a->Commit();
        }
        QCOMPARE(text(QStringLiteral("SELECT coalesce(Note, '-') || ' ' || trim_scale(Bedeh) FROM dbo.Acc_JournalRows "
                                     "WHERE S_Type = 1 AND Num = %1 AND NOT Type AND Acc_Code = '1001'")
                          .arg(voucher)),
                 row);
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(T_BEDEH) FROM dbo.HeadS WHERE A_Num = %1").arg(voucher)), row.section(u' ', 1));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Ledger_PendingTotals")), QStringLiteral("0"));
        QCOMPARE(broken(), QString());
    }
};

QX_TEST_CLASS(TstVoucherPosting)
#include "tst_voucher_posting.moc"
