// The voucher store's procedures as the screens call them (by name, with ";1", through a
// user's own login holding the voucher rights): each one's status codes, what it leaves in
// the vouchers, articles and accounts, and the server refusing a user without the right.

#include "ledger/tests/LedgerFixture.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

using namespace qxtest;

// Qt Test runs the private slots: initTestCase once, init before each test, cleanupTestCase at the
// end. The tests share one company world and two logins. Procedures are called through clerk or
// viewer, while co() prepares rows and reads back what the calls left. The helpers stand outside
// the slots section, or Qt Test would look at them as tests too.
class TstVoucherStore : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    // Declared after w on purpose of order: members are destroyed in reverse, so the logins go
    // before the world that handed them out, even if cleanupTestCase did not run.
    std::unique_ptr<db::Connection> clerk;   // every voucher right
    std::unique_ptr<db::Connection> viewer;  // may only look at vouchers

    // Dereferences w, so it and the helpers built on it work from initTestCase until
    // cleanupTestCase.
    db::Connection& co() { return w->co(); }
    // A null result turns into an empty string here and into 0 in number(). In SQL one null
    // operand makes a whole || chain null, so a joined text that comes back empty may mean a
    // single null column.
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    int number(const QString& sql) { return co().ExecScalar(sql).toInt(); }
    // Voucher M_Num's totals and balance: "100.0000/0.0000 false".
    QString totals(int m)
    {
        return text(QStringLiteral("SELECT T_BEDEH || '/' || T_BESTAN || ' ' || Balance FROM dbo.HeadS WHERE M_Num = %1").arg(m));
    }
    // An account's turnover with the accounts under it: "100.0000/0.0000".
    QString turnover(const QString& acc)
    {
        // The one-row subquery with LEFT JOIN ... ON true yields a row even if the function
        // returns none for the account; coalesce then gives zeros. The cast to money4 makes such a
        // zero print as 0.0000, like a stored amount.
        return text(QStringLiteral("SELECT coalesce(t.Bedeh, 0)::dbo.money4 || '/' || coalesce(t.Bestan, 0)::dbo.money4 "
                                   "FROM (SELECT 1) x LEFT JOIN dbo._AccTurnover(ARRAY['%1']) t ON true").arg(acc));
    }
    int key(int m) { return number(QStringLiteral("SELECT A_Num FROM dbo.HeadS WHERE M_Num = %1").arg(m)); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("vstore"));
        // The tests depend on how these rights divide: 40020102 alone lets a user make the next
        // voucher and copy listed articles, but not choose a number or copy a whole voucher, as
        // users 5403 and 5404 show below. Each session has a user number of its own.
        clerk = w->UserSession(QStringLiteral("5401"), {QStringLiteral("40020102"), QStringLiteral("400202"),
                                                        QStringLiteral("40020106"), QStringLiteral("400211"),
                                                        QStringLiteral("400210"), QStringLiteral("40020502")});
        // Holds a right that clerk's list lacks and none of those in it, so that the refusals in
        // rightsAreHeldByTheServer come from the missing writing rights.
        viewer = w->UserSession(QStringLiteral("5402"), {QStringLiteral("40020101")});
    }
    void cleanupTestCase()
    {
        // Both logins came from w, so they are released before it.
        clerk.reset();
        viewer.reset();
        w.reset();
    }
    // Runs before each test, which is why the tests can all start at voucher 1 and name voucher
    // numbers outright in their expected results.
    void init() { EmptyVoucherStore(co()); }

    void newVoucherNumbers()
    {
        // Gives the store a highest number of 7, on which the first two cases rest.
        Voucher(co(), 7);
        // The cases run in order on the same store, and each voucher made counts for the next: 8
        // follows 7, the chosen 50 leaves a gap, and the last 0 gives 51, so gaps are not filled.
        // 2147483601 still fits a 32-bit int; it is refused because the numbers end at 2147483600.
        const struct {
            int wanted;
            int result;
        } cases[] = {
            {0, 8},              // the highest + 1
            {7, -2},             // in use
            {-5, -3},            // outside the range
            {2147483601, -3},
            {50, 50},            // a chosen number
            {0, 51},
        };
        for (const auto& c : cases) {
            // Counted anew for each case: a positive result is the new voucher's number and must
            // add exactly one row, a negative one is a refusal and must add none.
            const int before = number(QStringLiteral("SELECT count(*) FROM dbo.HeadS"));
            QCOMPARE(Call(*clerk, QStringLiteral("New_Heads;1"),
                          {{"Sg_NuSanad", c.wanted}, {"Sg_Date_Sanad", QDate(2024, 5, 2)}})
                         .toInt(),
                     c.result);
            QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.HeadS")), before + (c.result > 0 ? 1 : 0));
        }
        // Open, dated as sent, with the Solar date text; the voucher window sends no date:
        // today.
        QCOMPARE(text(QStringLiteral("SELECT Fiexd || ' ' || User_FDate || ' ' || T_BEDEH FROM dbo.HeadS WHERE M_Num = 50")),
                 QStringLiteral("false 1403/02/13 0.0000"));
        // Sg_Date_Sanad is left out here, not sent as null. The number is 52 because the loop
        // ended at 51.
        QCOMPARE(Call(*clerk, QStringLiteral("New_Heads;1"), {{"Sg_NuSanad", 0}}).toInt(), 52);
        // current_date is the server's day, so the client's clock plays no part in the comparison.
        QCOMPARE(co().ExecScalar(QStringLiteral("SELECT User_Date::date = current_date FROM dbo.HeadS WHERE M_Num = 52")).toBool(), true);
        // The highest number taken: the next one is out of the range.
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET M_Num = 2147483600 WHERE M_Num = 52"));
        // A different refusal from the one in the loop: -3 is for a number the caller asked for
        // outside the range, -1 for when the procedure's own highest + 1 falls outside it.
        QCOMPARE(Call(*clerk, QStringLiteral("New_Heads;1"), {{"Sg_NuSanad", 0}}).toInt(), -1);
    }

    // A report's template that takes the lock voucher making takes (and keeps it past its
    // read-only transaction, as a session lock would) leaves nothing behind: a voucher made
    // from another session right after it is made at once.
    void aReportLeavesNoLockOnVoucherMaking()
    {
        // Locks taken with pg_advisory_lock belong to the session: ending or rolling back the
        // transaction does not release them. ExecuteReadOnly must therefore leave the session
        // without them by some other means than ending its transaction.
        const db::Result r = viewer->ExecuteReadOnly(
            QStringLiteral("SELECT pg_advisory_lock(7100110, 1), pg_advisory_lock(7100110, 2)"), db::ParamList(), 5000);
        // Shows that the query really ran and took the locks; had it been refused, the check for
        // leftover locks would pass without testing anything.
        QCOMPARE(r.rows.size(), 1);
        // Must go through viewer, since pg_backend_pid() names the session that asks. Through
        // another connection the count would be of that one's locks.
        QCOMPARE(viewer->ExecScalar(QStringLiteral("SELECT count(*) FROM pg_locks WHERE locktype = 'advisory' AND pid = pg_backend_pid()"))
                     .toInt(),
                 0);
        // If a lock were still held, the call would fail after two seconds instead of hanging the
        // test run.
        clerk->ExecSQL(QStringLiteral("SET lock_timeout = '2s'"));
        QVERIFY(Call(*clerk, QStringLiteral("New_Heads;1"), {{"Sg_NuSanad", 0}}).toInt() > 0);
        // clerk is shared with the tests that follow, so the setting must not stay on its session.
        clerk->ExecSQL(QStringLiteral("RESET lock_timeout"));
    }

    // The first debit article, then the matching credit one; an amount changed from 100 to
    // 150 by the window, then deleted: the voucher's totals, balance and the account's
    // turnover with its ancestors follow each step.
    void articlesKeepTheTotals()
    {
        // Voucher returns the key, A_Num, which the articles keep in Num. The number 1 given to it
        // is M_Num, by which totals() and most procedures find a voucher.
        const int v = Voucher(co(), 1);
        // The result is the new article's ID, used further down to change and delete it. Type 0
        // puts the price on the debit side, 1 on the credit side.
        const qint64 debit = Call(*clerk, QStringLiteral("N_Sanad_Record;1"),
                                  {{"Num", v}, {"Acc_Code", kCash}, {"Type", 0}, {"price", QStringLiteral("100")},
                                   {"Comment", QVariant()}, {"ExpenseCenter", QVariant()}, {"NOTE", QStringLiteral("واریز")},
                                   {"message", 0}})
                                 .toLongLong();
        QVERIFY(debit > 0);
        QCOMPARE(totals(1), QStringLiteral("100.0000/0.0000 false"));
        // The article's account and its ancestors, each code a prefix of the one before it: 13, 8,
        // 4 and 1 digits. One article of 100 must show at all four levels.
        for (const char* acc : {"1001000100001", "10010001", "1001", "1"})
            QCOMPARE(turnover(QString::fromLatin1(acc)), QStringLiteral("100.0000/0.0000"));
        // Leaves out Comment, ExpenseCenter and message, so the procedure has to do without them
        // as well.
        Call(*clerk, QStringLiteral("N_Sanad_Record;1"),
             {{"Num", v}, {"Acc_Code", kPayable}, {"Type", 1}, {"price", QStringLiteral("100")}, {"NOTE", QStringLiteral("بابت")}});
        QCOMPARE(totals(1), QStringLiteral("100.0000/100.0000 true"));
        // Type is stored as a boolean, true for credit, and the amount sits in BESTAN with BEDEH
        // at zero. An article made through this procedure counts as a manual one, so Auto_Create
        // is false.
        QCOMPARE(text(QStringLiteral("SELECT Type || ' ' || BEDEH || ' ' || BESTAN || ' ' || Auto_Create FROM dbo.Sanad "
                                     "WHERE Acc_Code = '%1'").arg(kPayable)),
                 QStringLiteral("true 0.0000 100.0000 false"));
        // A plain UPDATE of the table with no procedure around it: the totals have to follow the
        // row itself. 150 against 100 also takes the voucher out of balance again.
        co().ExecSQL(QStringLiteral("UPDATE dbo.Sanad SET BEDEH = 150 WHERE ID = %1").arg(debit));
        QCOMPARE(totals(1), QStringLiteral("150.0000/100.0000 false"));
        QCOMPARE(turnover(QStringLiteral("1001")), QStringLiteral("150.0000/0.0000"));
        // The ID travels as a double, which holds whole numbers exactly up to 2^53.
        QCOMPARE(Call(*clerk, QStringLiteral("D_Sanad_Record;1"), {{"ID", double(debit)}}).toInt(), 1);
        QCOMPARE(totals(1), QStringLiteral("0.0000/100.0000 false"));
        for (const char* acc : {"1001000100001", "10010001", "1001", "1"})
            QCOMPARE(turnover(QString::fromLatin1(acc)), QStringLiteral("0.0000/0.0000"));
        QCOMPARE(LedgerTotalsOff(co()), QString());

        // Refused with the database's own text: an account that takes no articles, a final
        // voucher, an amount not above zero.
        const struct {
            // Apart from the one thing named in what, the cases are acceptable: the last uses the
            // cash account, a valid side and an amount of 5, so only the voucher being final can
            // refuse it.
            const char* what;
            QString account;
            int side;
            const char* amount;
            bool final;
        } refusals[] = {
            {"heading", QStringLiteral("10010001"), 0, "5", false},
            {"group", QStringLiteral("1"), 0, "5", false},
            {"no amount", kCash, 0, "0", false},
            {"no side", kCash, 2, "5", false},
            {"final voucher", kCash, 0, "5", true},
        };
        for (const auto& r : refusals) {
            // Set on each pass in both directions, so a case does not depend on the one before it.
            co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = %1 WHERE A_Num = %2").arg(r.final ? "true" : "false").arg(v));
            const QString e = Raised([&] {
                Call(*clerk, QStringLiteral("N_Sanad_Record;1"),
                     {{"Num", v}, {"Acc_Code", r.account}, {"Type", r.side}, {"price", QString::fromLatin1(r.amount)}});
            });
            // 23514 is PostgreSQL's check_violation. Testing for it tells these refusals from a
            // missing right, which would raise 42501 and also stop the call.
            QVERIFY2(e.startsWith(QStringLiteral("23514")), r.what);
        }
        // What remains is the credit article of 100; none of the five refused calls left a row.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Sanad")), 1);
    }

    void deletingAnArticle()
    {
        const int open = Voucher(co(), 1);
        const int closed = Voucher(co(), 2);
        // The link that Act_Code 90 of the automatic article refers to.
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.LinkNumber (LinkId, DocKind, DocId) VALUES (90, 'DS', 1)"));
        const qint64 plain = Article(co(), open, kCash, false, QStringLiteral("10"));
        const qint64 automatic = Article(co(), open, kCash, false, QStringLiteral("10"), QStringLiteral("Auto_Create, Act_Code"),
                                         QStringLiteral("true, 90"));
        // A manual article with Edit_FLag set: it is refused with the same -3 as an automatic one.
        const qint64 kept = Article(co(), open, kCash, false, QStringLiteral("10"), QStringLiteral("Edit_FLag"), QStringLiteral("true"));
        const qint64 reconciled = Article(co(), open, kCash, false, QStringLiteral("10"));
        const qint64 pending = Article(co(), open, kCash, false, QStringLiteral("10"));
        // Entered while its voucher is still open, as a final voucher takes no articles; the
        // UPDATE below makes it final.
        const qint64 inFinal = Article(co(), closed, kCash, false, QStringLiteral("10"));
        // QString::arg replaces all the places with the lowest number left, so the one arg(open)
        // fills both %2. Of the two bank rows, the first is reconciled and must protect its
        // article, the second is not and must not.
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = %1;"
                                    "INSERT INTO dbo.D_VB (Nu_A_Sanad, Sanad_RowID, Verified) VALUES (%2, %3, true), (%2, %4, false)")
                         .arg(closed)
                         .arg(open)
                         .arg(reconciled)
                         .arg(pending));
        // The order counts: plain is deleted by its first case, so that its second finds nothing
        // and gets -1, like an ID that never existed.
        const struct {
            const char* what;
            qint64 id;
            int result;
        } cases[] = {
            {"missing", 999999, -1},       {"in a final voucher", inFinal, -2}, {"automatic", automatic, -3},
            {"protected", kept, -3},       {"reconciled", reconciled, -4},      {"plain", plain, 1},
            {"deleted meanwhile", plain, -1}, {"with a bank row not reconciled", pending, 1},
        };
        for (const auto& c : cases)
            QVERIFY2(Call(*clerk, QStringLiteral("D_Sanad_Record;1"), {{"ID", double(c.id)}}).toInt() == c.result, c.what);
        // The unreconciled bank row went together with its article; the reconciled one stays, as
        // its article was refused.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.D_VB")), 1);
        // Five articles of 10 were entered in the open voucher. plain and pending are gone,
        // leaving automatic, kept and reconciled: 3 x 10 = 30.
        QCOMPARE(totals(1), QStringLiteral("30.0000/0.0000 false"));
    }

    // Finalising an empty and an unbalanced voucher, then a balanced one: who and when, the
    // fingerprint and the standard layout; unfinalising with reconciled articles.
    void finalisingAndBack()
    {
        const int empty = Voucher(co(), 1);
        const int v = Voucher(co(), 2);
        Q_UNUSED(empty);
        // The last argument goes into the SQL as it is, so a text value carries its own quotes. At
        // this point the voucher has 70 + 30 debit against 60 credit.
        const qint64 cashLine = Article(co(), v, kCash, false, QStringLiteral("70"), QStringLiteral("NOTE"), QStringLiteral("'نقد'"));
        Article(co(), v, kCheques, false, QStringLiteral("30"));
        Article(co(), v, kPayable, true, QStringLiteral("60"));
        // The status comes back in the Mes parameter, not as the procedure's result; the last
        // argument tells Call to return that one. The 0 sent is just its starting value.
        auto finalise = [&](int m) {
            return Call(*clerk, QStringLiteral("Sodore_Sanad;1"), {{"M_Num", m}, {"S_Date", QDateTime(QDate(2024, 4, 3), QTime())}, {"Mes", 0}},
                        "Mes")
                .toInt();
        };
        QCOMPARE(finalise(1), -1);
        QCOMPARE(finalise(2), -2);
        // -5 stands both for a number with no voucher and, below, for a voucher that is already
        // final.
        QCOMPARE(finalise(99), -5);
        // Adds the missing 40, so the sides meet at 100 and the same call now succeeds.
        Article(co(), v, kBounced, true, QStringLiteral("40"));
        QCOMPARE(finalise(2), 1);
        QCOMPARE(finalise(2), -5);  // final already
        // 1403/01/15 is the S_Date sent, 3 April 2024, so finalising also dates the voucher. The
        // digest is computed again from the stored rows and must equal the one kept.
        QCOMPARE(text(QStringLiteral("SELECT Fiexd || ' ' || Balance || ' ' || User_FDate || ' ' || (Locked_User IS NOT NULL) "
                                     "|| ' ' || (Locked_Date::date = current_date) || ' ' || (Fixed_Digest = dbo._VoucherDigest(A_Num)) "
                                     "FROM dbo.HeadS WHERE M_Num = 2")),
                 QStringLiteral("true true 1403/01/15 true true true"));
        // Per side, a general account's total, its subsidiary accounts' and its detail
        // accounts', in code order.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(RADIF || ':' || Acc_Code || ':' || BEDEH::numeric(19,0) || '/' "
                                     "|| BESTAN::numeric(19,0) || '/' || Moein::numeric(19,0) || '/' || Tafzil::numeric(19,0) "
                                     "|| ':' || coalesce(NOTE, ''), ' ' ORDER BY RADIF) FROM dbo.EsSanad WHERE Num = %1").arg(v)),
                 QStringLiteral("1:1001:70/0/0/0: 2:10010001:0/0/70/0: 3:1001000100001:0/0/0/70:نقد "
                                "4:1002:30/0/0/0: 5:10020002:0/0/30/0: 6:1002000200001:0/0/0/30: "
                                "7:1002:0/40/0/0: 8:10020003:0/0/40/0: "
                                "9:3001:0/60/0/0: 10:30010002:0/0/60/0: 11:3001000200001:0/0/0/60:"));
        // Unfinalising: reconciled articles refuse it unless they are to leave the list.
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.D_VB (Nu_A_Sanad, Sanad_RowID, Verified) VALUES (%1, %2, true)").arg(v).arg(cashLine));
        auto unfinalise = [&](int m, bool delVb) {
            return Call(*clerk, QStringLiteral("De_Sodore_Sanad;1"), {{"M_Num", m}, {"Del_VB", delVb}, {"Msg", 0}}, "Msg").toInt();
        };
        QCOMPARE(unfinalise(2, false), -4);
        QCOMPARE(unfinalise(1, true), -3);   // not final
        QCOMPARE(unfinalise(77, true), -3);  // no such voucher
        // The same voucher that gave -4 is let through once Del_VB is true.
        QCOMPARE(unfinalise(2, true), 1);
        // The bank row is kept and only loses its mark: had it been deleted, bool_or over no rows
        // would be null and so would the whole text. The standard layout's rows are removed.
        QCOMPARE(text(QStringLiteral("SELECT Fiexd || ' ' || (Locked_User IS NULL) || ' ' || (Fixed_Digest IS NULL) "
                                     "|| ' ' || (SELECT count(*) FROM dbo.EsSanad) || ' ' || (SELECT bool_or(Verified) FROM dbo.D_VB) "
                                     "FROM dbo.HeadS WHERE M_Num = 2")),
                 QStringLiteral("false true true 0 false"));
        // A closing voucher numbered after it: its accounts are closed.
        QCOMPARE(finalise(2), 1);
        const int closing = Voucher(co(), 3);
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type, S_Type_Kind) VALUES (%1, 3, 'CloseAcc', 'Per')")
                         .arg(closing));
        // Del_VB is true, so the refusal cannot come from a reconciled article; the closing
        // voucher 3, numbered above 2, is the reason.
        QCOMPARE(unfinalise(2, true), -2);
    }

    void deletingAVoucher()
    {
        const int manual = Voucher(co(), 1);
        const int automatic = Voucher(co(), 2);
        const int final = Voucher(co(), 3);
        const int closing = Voucher(co(), 4);
        Voucher(co(), 5);
        const int reconciled = Voucher(co(), 6);
        // Link 91 belongs to the automatic article of voucher 2 and link 92 to the closing
        // voucher, so that what happens to the links can be told apart at the end.
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.LinkNumber (LinkId, DocKind, DocId) VALUES (91, 'DS', 2), (92, 'CLOSE', %1)").arg(closing));
        Article(co(), manual, kCash, false, QStringLiteral("5"));
        Article(co(), manual, kPayable, true, QStringLiteral("5"));
        Article(co(), automatic, kCash, false, QStringLiteral("5"), QStringLiteral("Auto_Create, Act_Code"), QStringLiteral("true, 91"));
        Article(co(), final, kCash, false, QStringLiteral("5"));
        const qint64 banked = Article(co(), reconciled, kCash, false, QStringLiteral("2"));
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.D_VB (Nu_A_Sanad, Sanad_RowID, Verified) VALUES (%1, %2, true)").arg(reconciled).arg(banked));
        Article(co(), closing, kCash, false, QStringLiteral("8"), QStringLiteral("Auto_Create, Act_Code"), QStringLiteral("true, 92"));
        Article(co(), closing, kPayable, true, QStringLiteral("8"), QStringLiteral("Auto_Create, Act_Code"), QStringLiteral("true, 92"));
        // Comes after the articles, which have to be entered while the vouchers are open. The
        // single arg(closing) fills both %2.
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num IN (%1, %2);"
                                    "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, LinkId, S_Type, S_Type_Kind) VALUES (%2, 4, 92, 'CloseAcc', 'tmp')")
                         .arg(final)
                         .arg(closing));
        // Voucher 4 is final and its articles are automatic, either of which is enough to refuse 3
        // or 2. It may still be deleted because it is registered as a temporary closing,
        // S_Type_Kind 'tmp'.
        const struct {
            const char* what;
            int number;
            int result;
        } cases[] = {
            {"missing", 9, -1},   {"automatic article", 2, -2}, {"final", 3, -10}, {"reconciled article", 6, -10},
            {"manual", 1, 1},     {"empty", 5, 1},              {"temporary closing, final", 4, 1},
        };
        for (const auto& c : cases)
            QVERIFY2(Call(*clerk, QStringLiteral("Del_Sanad;1"), {{"Sanad_Nu", c.number}}).toInt() == c.result, c.what);
        // The three refused vouchers are still there; 1, 4 and 5 are gone.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Num::text, ',' ORDER BY M_Num) FROM dbo.HeadS")), QStringLiteral("2,3,6"));
        // The closing voucher took its link 92 with it. Link 91 must stay, as the voucher using it
        // was refused.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(LinkId::text, ',') FROM dbo.LinkNumber")), QStringLiteral("91"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Special_Voucher")), 0);
        QCOMPARE(LedgerTotalsOff(co()), QString());
    }

    // Moving a voucher's articles: the totals leave the source for the destination, the
    // documents' headers and the bank rows follow their articles.
    void movingArticles()
    {
        const int src = Voucher(co(), 1, QStringLiteral("2024-04-05"));
        const int dest = Voucher(co(), 2);
        const int final = Voucher(co(), 3);
        // A document header that keeps its voucher key beside its link, the objects' owner's
        // as every table is.
        co().ExecSQL(QStringLiteral("CREATE TABLE dbo.H_MF_H (Id integer, S_A_Num integer, IdLinkNumber bigint);"
                                    "ALTER TABLE dbo.H_MF_H OWNER TO qx_owner;"
                                    "INSERT INTO dbo.LinkNumber (LinkId, DocKind, DocId) VALUES (93, 'MANF', 1);"
                                    "INSERT INTO dbo.H_MF_H VALUES (1, %1, 93), (2, %1, NULL)")
                         .arg(src));
        const qint64 line = Article(co(), src, kCash, false, QStringLiteral("12"), QStringLiteral("Auto_Create, Act_Code"), QStringLiteral("true, 93"));
        Article(co(), src, kPayable, true, QStringLiteral("12"), QStringLiteral("Auto_Create, Act_Code"), QStringLiteral("true, 93"));
        Article(co(), dest, kCash, false, QStringLiteral("1"));
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = %1;"
                                    "INSERT INTO dbo.D_VB (Nu_A_Sanad, Sanad_RowID) VALUES (%2, %3)").arg(final).arg(src).arg(line));
        // Refusals come first and the real move last, so they all meet the articles in place. -1
        // and -2 apply to the source and the destination alike. Voucher 8 gives -2 because
        // building is off; with building on, a number out of range gives -3. The final 5 means
        // success, not a count: two articles are moved.
        const struct {
            const char* what;
            int from, to;
            bool build;
            int result;
        } cases[] = {
            {"below one", 0, 2, false, -4}, {"one voucher", 2, 2, false, -5}, {"no source", 9, 2, false, -2},
            {"final destination", 1, 3, false, -1}, {"final source", 3, 2, false, -1},
            {"no destination", 1, 8, false, -2}, {"destination out of range", 1, 2147483601, true, -3},
            {"moved", 1, 2, false, 5},
        };
        for (const auto& c : cases)
            QVERIFY2(Call(*clerk, QStringLiteral("TransferSanad;1"),
                          {{"SurcNum", c.from}, {"DestNum", c.to}, {"BuildDestIfNotExists", c.build}})
                             .toInt() == c.result,
                     c.what);
        // The emptied source is not deleted; with both sides at zero it counts as balanced.
        QCOMPARE(totals(1), QStringLiteral("0.0000/0.0000 true"));
        // The 12 debit and 12 credit moved in, beside the 1 debit already there.
        QCOMPARE(totals(2), QStringLiteral("13.0000/12.0000 false"));
        // Header 1 now has the destination's key, header 2 still the source's.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(coalesce(S_A_Num, 0)::text, ',' ORDER BY Id) FROM dbo.H_MF_H")),
                 QStringLiteral("%1,%2").arg(dest).arg(src));
        QCOMPARE(number(QStringLiteral("SELECT Nu_A_Sanad FROM dbo.D_VB")), dest);
        // Into a voucher made for the move, dated as its source.
        QCOMPARE(Call(*clerk, QStringLiteral("TransferSanad;1"), {{"SurcNum", 2}, {"DestNum", 20}, {"BuildDestIfNotExists", true}}).toInt(), 5);
        QCOMPARE(text(QStringLiteral("SELECT User_FDate || ' ' || T_BEDEH FROM dbo.HeadS WHERE M_Num = 20")), QStringLiteral("1403/01/13 13.0000"));
        QCOMPARE(LedgerTotalsOff(co()), QString());
        // This test made the table, so it takes it away again; otherwise the later tests would run
        // with a document table they do not expect.
        co().ExecSQL(QStringLiteral("DROP TABLE dbo.H_MF_H"));
    }

    void copyingArticles()
    {
        const int src = Voucher(co(), 1, QStringLiteral("2024-04-05"));
        const int final = Voucher(co(), 3);
        Q_UNUSED(final);
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.LinkNumber (LinkId, DocKind, DocId) VALUES (94, 'DS', 4);"
                                    "UPDATE dbo.HeadS SET Fiexd = true WHERE M_Num = 3"));
        const qint64 manual = Article(co(), src, kCash, false, QStringLiteral("4"), QStringLiteral("NOTE"), QStringLiteral("'دستی'"));
        // Carries all three marks of a document's article, to see each of them dropped in the
        // copies.
        Article(co(), src, kPayable, true, QStringLiteral("4"), QStringLiteral("Auto_Create, Act_Code, Edit_FLag"), QStringLiteral("true, 94, true"));
        // kind picks the articles of a whole copy: null for all, 1 for automatic ones, 0 for
        // manual ones. all is 1 for a whole copy; with 0 the articles have to be listed.
        auto copy = [&](int from, int to, int build, const QVariant& kind, int all) {
            return Call(*clerk, QStringLiteral("CopySanad;1"),
                        {{"SurcNum", from}, {"DestNum", to}, {"BuildDestIfNotExists", build}, {"AutoCreateData", kind},
                         {"SanadAllDate", all}})
                .toInt();
        };
        // One entry per article in the order of their IDs, thus in the order they were copied:
        // account, Auto_Create, Edit_FLag and Act_Code. The '-' for no link keeps string_agg from
        // skipping the article as a null.
        auto lines = [&](int m) {
            return text(QStringLiteral("SELECT coalesce(string_agg(Acc_Code || ':' || Auto_Create || ':' || Edit_FLag || ':' "
                                       "|| coalesce(Act_Code::text, '-'), ' ' ORDER BY ID), '') FROM dbo.Sanad s JOIN dbo.HeadS h "
                                       "ON h.A_Num = s.Num WHERE h.M_Num = %1").arg(m));
        };
        QCOMPARE(copy(1, 1, 1, QVariant(), 1), -6);
        QCOMPARE(copy(0, 2, 1, QVariant(), 1), -4);
        QCOMPARE(copy(9, 2, 1, QVariant(), 1), -2);
        QCOMPARE(copy(3, 2, 1, QVariant(), 1), -1);
        QCOMPARE(copy(1, 3, 1, QVariant(), 1), -1);
        // Also shows that the refused calls above, which asked for voucher 2 to be built, did not
        // leave it behind: it still does not exist.
        QCOMPARE(copy(1, 2, 0, QVariant(), 1), -2);
        // Every article, as manual ones of their own, into a voucher made for it.
        QCOMPARE(copy(1, 2, 1, QVariant(), 1), 5);
        QCOMPARE(lines(2), QStringLiteral("%1:false:false:- %2:false:false:-").arg(kCash, kPayable));
        QCOMPARE(text(QStringLiteral("SELECT User_FDate FROM dbo.HeadS WHERE M_Num = 2")), QStringLiteral("1403/01/17"));
        // The automatic ones only, then the manual ones only.
        QCOMPARE(copy(1, 4, 1, 1, 1), 5);
        // Although picked for being automatic, the article arrives as a manual one, without its
        // link or protection.
        QCOMPARE(lines(4), QStringLiteral("%1:false:false:-").arg(kPayable));
        QCOMPARE(copy(1, 5, 1, 0, 1), 5);
        QCOMPARE(lines(5), QStringLiteral("%1:false:false:-").arg(kCash));
        // The listed articles only, in the list's order (the voucher window's ticked ones,
        // through the user's own login, which may make no temporary table): an empty list
        // copies nothing, a missing one neither, an article of another voucher is left out.
        const qint64 second = Article(co(), src, kCheques, true, QStringLiteral("2"), QStringLiteral("NOTE"), QStringLiteral("'دوم'"));
        const qint64 elsewhere = Article(co(), Voucher(co(), 8), kCash, false, QStringLiteral("9"));
        // The IDs go as the text of a PostgreSQL array, such as {12,15}, with SanadAllDate 0 so
        // that the list decides.
        auto listed = [&](int to, const QVariant& ids) {
            return Call(*clerk, QStringLiteral("CopySanad;1"),
                        {{"SurcNum", 1}, {"DestNum", to}, {"BuildDestIfNotExists", 1}, {"SanadAllDate", 0}, {"ArticleIds", ids}})
                .toInt();
        };
        QCOMPARE(listed(6, QStringLiteral("{}")), 5);
        QCOMPARE(lines(6), QString());
        // second was entered after manual but is listed before it, so the result shows that the
        // list's order wins over the ID order. The foreign article is passed over without changing
        // the status.
        QCOMPARE(listed(6, QStringLiteral("{%1,%2,%3}").arg(second).arg(elsewhere).arg(manual)), 5);
        QCOMPARE(lines(6), QStringLiteral("%1:false:false:- %2:false:false:-").arg(kCheques, kCash));
        // SanadAllDate 0 with no ArticleIds at all: still a success, with nothing copied.
        QCOMPARE(copy(1, 7, 1, QVariant(), 0), 5);
        QCOMPARE(lines(7), QString());
        // A list with the main window's whole copy changes nothing of it.
        QCOMPARE(Call(*clerk, QStringLiteral("CopySanad;1"),
                      {{"SurcNum", 1}, {"DestNum", 9}, {"BuildDestIfNotExists", 1}, {"SanadAllDate", 1},
                       {"ArticleIds", QStringLiteral("{%1}").arg(manual)}}).toInt(), 5);
        // All three of the source's articles, although the list named one: with SanadAllDate 1 the
        // list is ignored.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Sanad s JOIN dbo.HeadS h ON h.A_Num = s.Num WHERE h.M_Num = 9")), 3);
        // The ticked articles take the right to change vouchers, a whole copy the copy right.
        std::unique_ptr<db::Connection> changer = w->UserSession(QStringLiteral("5404"), {QStringLiteral("40020102")});
        QCOMPARE(Call(*changer, QStringLiteral("CopySanad;1"),
                      {{"SurcNum", 1}, {"DestNum", 10}, {"BuildDestIfNotExists", 1}, {"SanadAllDate", 0},
                       {"ArticleIds", QStringLiteral("{%1}").arg(manual)}}).toInt(), 5);
        // Differs from the call before in asking for the whole copy, so it is the wider right that
        // is missing. 42501 is PostgreSQL's insufficient_privilege.
        QCOMPARE(Raised([&] {
                     Call(*changer, QStringLiteral("CopySanad;1"),
                          {{"SurcNum", 1}, {"DestNum", 11}, {"BuildDestIfNotExists", 1}, {"SanadAllDate", 1}});
                 }),
                 QStringLiteral("42501"));
        changer.reset();
        QCOMPARE(LedgerTotalsOff(co()), QString());
    }

    // Vouchers 1 (day 2, with articles), 2 (no articles) and 3 (day 1, with articles): 2
    // goes, 3 takes the lower of the two new numbers. The special vouchers follow.
    void renumberingByDate()
    {
        const int day2 = Voucher(co(), 1, QStringLiteral("2024-04-02"));
        Voucher(co(), 2, QStringLiteral("2024-04-01"));
        const int day1 = Voucher(co(), 3, QStringLiteral("2024-04-01"));
        // Shares its day with voucher 3, to show what becomes of a tie: the two keep their order,
        // 3 before 7.
        const int sameDay = Voucher(co(), 7, QStringLiteral("2024-04-01"));
        Article(co(), day2, kCash, false, QStringLiteral("1"));
        Article(co(), day1, kCash, false, QStringLiteral("1"));
        Article(co(), sameDay, kCash, false, QStringLiteral("1"));
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type, S_Type_Kind) VALUES (%1, 7, 'CloseAcc', 'tmp')")
                         .arg(sameDay));
        // 0 is the success status here, whereas the other procedures report success with a
        // positive number.
        QCOMPARE(Call(*clerk, QStringLiteral("SortSanad;1"), {}).toInt(), 0);
        // The keys stay and just the numbers change, 3 to 1, 7 to 2 and 1 to 3, so articles that
        // hold the key need no change.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(A_Num || '=' || M_Num, ' ' ORDER BY M_Num) FROM dbo.HeadS")),
                 QStringLiteral("%1=1 %2=2 %3=3").arg(day1).arg(sameDay).arg(day2));
        // Special_Voucher has its own copy of the number, which must go from 7 to 2 with its
        // voucher.
        QCOMPARE(number(QStringLiteral("SELECT M_Num FROM dbo.Special_Voucher")), 2);
        // From the company's first voucher number.
        co().ExecSQL(QStringLiteral("UPDATE dbo.Options SET FirstSanadNum = 100"));
        Call(*clerk, QStringLiteral("SortSanad;1"), {});
        // The same three vouchers, now counted from 100 on.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Num::text, ' ' ORDER BY M_Num) FROM dbo.HeadS")), QStringLiteral("100 101 102"));
    }

    void standardLayoutOfChosenVouchers()
    {
        const int a = Voucher(co(), 5);
        const int b = Voucher(co(), 7);
        Article(co(), a, kCash, false, QStringLiteral("10"));
        Article(co(), a, kPayable, true, QStringLiteral("10"));
        Article(co(), b, kCheques, false, QStringLiteral("3"));
        Article(co(), b, kPayable, true, QStringLiteral("3"));
        // The list is the text of an array of pairs, a voucher's key and its number, as in
        // {"(12,5)","(13,7)"}. The vouchers are still open, so this layout does not wait for
        // finalising.
        auto layout = [&](const QString& list) {
            return text(QStringLiteral("SELECT coalesce(string_agg(RADIF || ':' || Acc_Code || ':' || BEDEH::numeric(19,0) || '/' "
                                       "|| BESTAN::numeric(19,0) || '/' || Moein::numeric(19,0) || '/' || Tafzil::numeric(19,0) "
                                       "|| ':' || (Acc_Name IS NOT NULL), ' ' ORDER BY RADIF), '') "
                                       "FROM dbo.Rep_Standard_Sanad('%1'::dbo.sanadnumber[])").arg(list));
        };
        // The chosen vouchers are laid out as one: their credits on kPayable, 10 and 3, join in
        // single rows of 13, and the row numbers run on from 1 to 9 with the debit side first.
        QCOMPARE(layout(QStringLiteral("{\"(%1,5)\",\"(%2,7)\"}").arg(a).arg(b)),
                 QStringLiteral("1:1001:10/0/0/0:true 2:10010001:0/0/10/0:true 3:1001000100001:0/0/0/10:true "
                                "4:1002:3/0/0/0:true 5:10020002:0/0/3/0:true 6:1002000200001:0/0/0/3:true "
                                "7:3001:0/13/0/0:true 8:30010002:0/0/13/0:true 9:3001000200001:0/0/0/13:true"));
        // No vouchers give no rows, for which string_agg returns null; the coalesce turns it into
        // the empty text.
        QCOMPARE(layout(QStringLiteral("{}")), QString());
    }

    void openingVoucher()
    {
        Voucher(co(), 1);
        // Stated here because the case needs the first number to be the one voucher 1 holds,
        // whatever an earlier test set.
        co().ExecSQL(QStringLiteral("UPDATE dbo.Options SET FirstSanadNum = 1"));
        // Its number is taken: the highest + 1; dated the first day of the Solar year.
        QCOMPARE(Call(*clerk, QStringLiteral("CR_Heads_BeginYear;1"), {}).toInt(), 2);
        // The opening voucher is found by its fixed key, -1, not by its number. It is left open
        // and registered as OpenAcc under the same number.
        QCOMPARE(text(QStringLiteral("SELECT M_Num || ' ' || User_FDate || ' ' || Fiexd || ' ' || "
                                     "(SELECT S_Type || ' ' || M_Num FROM dbo.Special_Voucher WHERE A_Num = -1) FROM dbo.HeadS WHERE A_Num = -1")),
                 QStringLiteral("2 1403/01/01 false OpenAcc 2"));
        // Calling again gives the existing voucher's number and adds nothing: two vouchers, the
        // ordinary one and the opening one.
        QCOMPARE(Call(*clerk, QStringLiteral("CR_Heads_BeginYear;1"), {}).toInt(), 2);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.HeadS")), 2);
    }

    // Each writing procedure asks the server for its right: a user who may only look at
    // vouchers is refused before anything changes; the chosen number has its own right.
    void rightsAreHeldByTheServer()
    {
        const int v = Voucher(co(), 1);
        // With the credit of 1 below, voucher 1 is open and balanced, so calls such as finalising
        // have no other ground for refusal than the right.
        const qint64 line = Article(co(), v, kCash, false, QStringLiteral("1"));
        Article(co(), v, kPayable, true, QStringLiteral("1"));
        const struct {
            const char* proc;
            Args args;
        } calls[] = {
            {"New_Heads;1", {{"Sg_NuSanad", 0}}},
            {"N_Sanad_Record;1", {{"Num", v}, {"Acc_Code", kCash}, {"Type", 0}, {"price", QStringLiteral("1")}}},
            {"D_Sanad_Record;1", {{"ID", double(line)}}},
            {"Sodore_Sanad;1", {{"M_Num", 1}, {"Mes", 0}}},
            {"De_Sodore_Sanad;1", {{"M_Num", 1}, {"Del_VB", true}, {"Msg", 0}}},
            {"Del_Sanad;1", {{"Sanad_Nu", 1}}},
            {"TransferSanad;1", {{"SurcNum", 1}, {"DestNum", 2}, {"BuildDestIfNotExists", true}}},
            {"CopySanad;1", {{"SurcNum", 1}, {"DestNum", 2}, {"BuildDestIfNotExists", 1}}},
            {"SortSanad;1", {}},
            {"CR_Heads_BeginYear;1", {}},
            {"_SetVoucherTriggers", {{"FullForm", false}}},
            {"_RebuildLedgerTotals", {}},
        };
        // Compared with the code itself, so that a call stopped by a wrong argument or a broken
        // rule would not pass as a refused right.
        for (const auto& c : calls)
            QVERIFY2(Raised([&] { Call(*viewer, QString::fromLatin1(c.proc), c.args); }) == u"42501", c.proc);
        // Not a matter of voucher rights: clerk has them and is still kept from switching the
        // triggers.
        QCOMPARE(Raised([&] { Call(*clerk, QStringLiteral("_SetVoucherTriggers"), {{"FullForm", false}}); }), QStringLiteral("42501"));
        std::unique_ptr<db::Connection> nextOnly = w->UserSession(QStringLiteral("5403"), {QStringLiteral("40020102")});
        // 2 is the highest + 1 with just voucher 1 present, which also shows that viewer's refused
        // calls made no voucher.
        QCOMPARE(Call(*nextOnly, QStringLiteral("New_Heads;1"), {{"Sg_NuSanad", 0}}).toInt(), 2);
        QCOMPARE(Raised([&] { Call(*nextOnly, QStringLiteral("New_Heads;1"), {{"Sg_NuSanad", 9}}); }), QStringLiteral("42501"));
        nextOnly.reset();
        // Voucher 2 is the one nextOnly made; the two articles are those entered at the start, and
        // nothing was made final.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Num::text, ',' ORDER BY M_Num) || ' ' || (SELECT count(*) FROM dbo.Sanad) "
                                     "|| ' ' || (SELECT bool_or(Fiexd) FROM dbo.HeadS) FROM dbo.HeadS")),
                 QStringLiteral("1,2 2 false"));
    }
};

// Q_OBJECT in a .cpp has its meta-object code generated into the .moc of the same name, which
// needs the full class and so is included after it.
QX_TEST_CLASS(TstVoucherStore)
#include "tst_voucher_store.moc"
