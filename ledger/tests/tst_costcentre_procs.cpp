// Cost centres, free detail accounts and their assignments as the database keeps them,
// through a clerk's own login: the codes proposed (by number, past "9999" and "99999"),
// each procedure's statuses, the accounts made and deleted with them, the renames, the
// rights the server asks for; then the current trial balance the statement reads.

#include "platform/db/Error.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>
#include <memory>

// Each test runs SQL functions on one login's connection, compares the number they return, and
// reads the resulting rows back through the world's own connection, so a status is checked
// together with what it left behind. The company and both logins are opened once and shared, while
// init() empties the tables before each test; that is why codes such as 7500 and accounts such as
// 80040001 can be written out as constants. Settings tables are outside that cleaning, so a test
// that changes one puts it back itself. Within a test the steps build on each other and their
// order matters.
class TstCostCentreProcs : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<db::Connection> clerk;   // every right of the three features
    std::unique_ptr<db::Connection> viewer;  // none

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    // The session is a parameter because the procedures are judged by the caller's rights, unlike
    // text(), which reads through the world's connection.
    int call(db::Connection& c, const QString& sql) { return c.ExecScalar(sql).toInt(); }
    // A voucher line on the account, as the voucher store would write it.
    void post(const QString& acc, int debit, int credit, int voucher = 1, const QString& centre = {})
    {
        // ON CONFLICT DO NOTHING lets several lines share one voucher, and the SELECT turns the
        // voucher number into the head's own key A_Num. The arguments are chained as credit, then
        // debit, because %3 is the credit and is used twice. For example post(acc, 0, 200, 2)
        // stores Type = true, BEDEH 0 and BESTAN 200 under voucher 2, while a debit line stores
        // Type = false.
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.HeadS (M_Num) VALUES (%1) ON CONFLICT DO NOTHING;"
                                       "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN, ExpenseCenter) "
                                       "SELECT A_Num, '%2', %3 > 0, %4, %3, %5 FROM dbo.HeadS WHERE M_Num = %1")
                            .arg(voucher)
                            .arg(acc)
                            .arg(credit)
                            .arg(debit)
                            .arg(centre.isEmpty() ? QStringLiteral("NULL") : u'\'' + centre + u'\''));
    }
    void clean()
    {
        // Rows that refer to others go first: lines before heads, assignments before the accounts
        // and centres they join, the 13-digit accounts before their 8-digit parents. The
        // underscore in '8004_%' demands at least one more character, so the heading 8004 itself
        // stays and the next test can create under it.
        w->co().ExecSQL(QStringLiteral(
            "DELETE FROM dbo.Sanad; DELETE FROM dbo.Sanad2; DELETE FROM dbo.Special_Voucher; DELETE FROM dbo.HeadS;"
            "DELETE FROM dbo.HeadS2; DELETE FROM dbo.Expense_AccCode; DELETE FROM dbo.FreeTafzil;"
            "DELETE FROM dbo.ExpenseCenter; DELETE FROM dbo.Accounting_Code WHERE Acc_Code LIKE '8004_%' AND length(Acc_Code) = 13;"
            "DELETE FROM dbo.Accounting_Code WHERE Acc_Code LIKE '8004_%'"));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("costcentreprocs"));
        // The clerk's codes cover three groups, 2301, 2302 and 2303. The viewer below holds one
        // code of each group, which the clerk has too; with those alone the tests expect creation
        // and direct edits to be refused.
        clerk = w->UserSession(QStringLiteral("5311"), {"230101", "230102", "230103", "230104", "230201", "230202", "230203",
                                                         "230204", "230301", "230302", "230303"});
        viewer = w->UserSession(QStringLiteral("5312"), {"230104", "230204", "230303"});
    }
    void cleanupTestCase()
    {
        // The sessions close before the world that opened them.
        clerk.reset();
        viewer.reset();
        w.reset();
    }
    // Qt Test calls this before each test function, so a test that stopped halfway leaves no rows
    // for the next one.
    void init() { clean(); }

    // The first codes, and the greatest by number once codes grow a digit.
    void codesProposed()
    {
        QCOMPARE(text(QStringLiteral("SELECT dbo.NextExpenseCenterCode()")), QStringLiteral("7500"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.NextFreeTafzilCode()")), QStringLiteral("10001"));
        // The rows are inserted directly, past the procedures. The next code must gain a digit:
        // 9999 gives 10000, and 99999 gives 100000.
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.ExpenseCenter (ExC_Code, ExC_Name) VALUES ('9998', 'الف'), ('9999', 'ب');"
                                       "INSERT INTO dbo.FreeTafzil (FT_Code, FT_Name) VALUES ('99998', 'الف'), ('99999', 'ب')"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.NextExpenseCenterCode()")), QStringLiteral("10000"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.NextFreeTafzilCode()")), QStringLiteral("100000"));
        // This step tells a numeric maximum from a text one. As text '9999' sorts above '10000',
        // so a text maximum would propose 10000 again although it is now taken.
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.ExpenseCenter (ExC_Code, ExC_Name) VALUES ('10000', 'پ');"
                                       "INSERT INTO dbo.FreeTafzil (FT_Code, FT_Name) VALUES ('100000', 'پ')"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.NextExpenseCenterCode()")), QStringLiteral("10001"));
        QCOMPARE(text(QStringLiteral("SELECT dbo.NextFreeTafzilCode()")), QStringLiteral("100001"));
        // A blank code takes the next one.
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.New_FreeTafzil(NULL, 'بی کد')")), 1);
        // Spaces count as blank just as NULL does. With 100000 the greatest code so far, the two
        // calls take 100001 and 100002.
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.New_FreeTafzil('  ', 'بی کد دوم')")), 1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(FT_Code, ',' ORDER BY FT_Code::numeric) FROM dbo.FreeTafzil "
                                     "WHERE FT_Name LIKE 'بی کد%'")),
                 QStringLiteral("100001,100002"));
    }

    // Creation's statuses and the subsidiary account it makes under the heading.
    void costCentreCreation()
    {
        // The rows run in order against the same tables, so later ones depend on earlier ones: the
        // third repeats the code made by the first, and the fourth repeats the second's name with
        // the other form of the letter kaf. A code with a letter, a code of six digits and a blank
        // name share the status -10.
        const struct {
            const char* code;
            const char* name;
            int status;
        } cases[] = {
            {"7500", " اداری ", 1},
            {"7501", "كارگاه", 1},
            {"7500", "دیگر", -1},
            {"7502", "کارگاه", -2},   // the same name in its comparison form
            {"75a", "حروف", -10},
            {"750000", "بلند", -10},
            {"7503", "  ", -10},
        };
        for (const auto& c : cases)
            QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.New_ExpenseCenter('%1', '%2', 'شرح')")
                                      .arg(QLatin1String(c.code), QString::fromUtf8(c.name))),
                     c.status);
        // The account code is the heading plus a serial, 8004 + 0001, and does not contain the
        // centre's code. The name is stored trimmed but with its letters as typed, so 7501 keeps
        // the kaf it was entered with. Acc_Name is indented by as many spaces as the code has
        // digits, here eight.
        QCOMPARE(text(QStringLiteral(
                     "SELECT string_agg(e.ExC_Code || ':' || e.ExC_Name || ':' || e.ExC_AccCode || ':' || a.Acc_Level || ':' "
                     "  || a.Can_Child || ':[' || a.Acc_Name || ']:' || dbo.AccFullName(e.ExC_AccCode), ' ' ORDER BY e.ExC_Code) "
                     "FROM dbo.ExpenseCenter e JOIN dbo.Accounting_Code a ON a.Acc_Code = e.ExC_AccCode")),
                 QStringLiteral("7500:اداری:80040001:3:true:[        اداری]:هزینه‌ها - مراکز هزینه - اداری "
                                "7501:كارگاه:80040002:3:true:[        كارگاه]:هزینه‌ها - مراکز هزینه - كارگاه"));
        // Without the right, or without a heading, nothing is made.
        bool refused = false;
        // 42501 is PostgreSQL's insufficient_privilege. Any other error, or no error, leaves the
        // flag false and fails the test, so a broken statement cannot pass for a refusal.
        try {
            viewer->ExecScalar(QStringLiteral("SELECT dbo.New_ExpenseCenter('7509', 'بی اختیار', NULL)"));
        } catch (const db::Error& e) {
            refused = e.SqlState() == u"42501";
        }
        QVERIFY(refused);
        // This option names the heading that new accounts go under. clean() does not touch
        // Options, so the value has to be set again below, or the creations in the following tests
        // would return -10 too.
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Options SET Acc_ExpenseCenter = NULL"));
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.New_ExpenseCenter('7510', 'بی سرفصل', NULL)")), -10);
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Options SET Acc_ExpenseCenter = '8004'"));
        // Two is what the first two cases made; neither the refusals by status nor the one by
        // error added a row.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.ExpenseCenter")), QStringLiteral("2"));
    }

    // Free detail accounts, assignments and their accounts; the deletes' refusals.
    void assignmentsAndDeletes()
    {
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.New_ExpenseCenter('7500', 'اداری', NULL)")), 1);
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.New_ExpenseCenter('7501', 'کارگاه', NULL)")), 1);
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.New_FreeTafzil('10001', 'پروژه الف')")), 1);
        // The numbers belong to each procedure: a duplicate code is -2 here but -1 in
        // New_ExpenseCenter.
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.New_FreeTafzil('10001', 'دوباره')")), -2);
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.New_FreeTafzil('10x', 'حروف')")), -3);
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.New_FreeTafzil('10002', ' ')")), -1);
        // The same free detail account may go to several centres, but a pair may exist once: the
        // third row repeats the first and gets -3. An unknown free detail account is -1 and an
        // unknown centre -2.
        const struct {
            const char* ft;
            const char* exc;
            int status;
        } assigns[] = {{"10001", "7500", 1}, {"10001", "7501", 1}, {"10001", "7500", -3}, {"10009", "7500", -1},
                       {"10001", "7599", -2}};
        for (const auto& a : assigns)
            QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.AssignTafzilToExpense('%1', '%2')").arg(QLatin1String(a.ft), QLatin1String(a.exc))),
                     a.status);
        // One account in each cost centre, named after the free detail account.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(x.ExC_Code || ':' || x.Acc_Code || ':' || btrim(a.Acc_Name), ' ' ORDER BY x.ExC_Code) "
                                     "FROM dbo.Expense_AccCode x JOIN dbo.Accounting_Code a ON a.Acc_Code = x.Acc_Code")),
                 QStringLiteral("7500:8004000100001:پروژه الف 7501:8004000200001:پروژه الف"));
        // The renames follow into the accounts; the screens' direct edits need the right.
        clerk->ExecSQL(QStringLiteral("UPDATE dbo.FreeTafzil SET FT_Name = 'پروژه ب' WHERE FT_Code = '10001';"
                                      "UPDATE dbo.ExpenseCenter SET ExC_Name = 'ستاد', ExC_Desc = NULL WHERE ExC_Code = '7500'"));
        // One rename of the free detail account reaches its accounts in both centres, while the
        // centre's rename reaches its own account 80040001. The indentation is kept, eight and
        // thirteen spaces.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Acc_Name, '|' ORDER BY Acc_Code) FROM dbo.Accounting_Code "
                                     "WHERE Acc_Code IN ('80040001', '8004000100001', '8004000200001')")),
                 QStringLiteral("        ستاد|             پروژه ب|             پروژه ب"));
        // The same tables the clerk has just edited directly; the statement text doubles as the
        // failure message, to show which of the two got through.
        for (const char* sql : {"UPDATE dbo.FreeTafzil SET FT_Name = 'x'", "UPDATE dbo.ExpenseCenter SET ExC_Desc = 'x'"}) {
            bool refused = false;
            try {
                viewer->ExecSQL(QString::fromLatin1(sql));
            } catch (const db::Error& e) {
                refused = e.SqlState() == u"42501";
            }
            QVERIFY2(refused, sql);
        }

        // Deleting: the assigned free detail account and the cost centre with assignments.
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.Del_FreeTafzil('10001')")), -1);
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.Del_ExpenseCenter('7500')")), -2);
        // A removal refused while the assignment's account has postings, then removed.
        post(QStringLiteral("8004000100001"), 100, 0);
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.RemoveAssignFreeTafzil('10001', '7500')")), -3);
        // The centre now has both postings and an assignment, and the postings decide the status:
        // -1, where the assignment alone gave -2 above.
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.Del_ExpenseCenter('7500')")), -1);
        w->co().ExecSQL(QStringLiteral("DELETE FROM dbo.Sanad"));
        // The last row repeats the one before it: both codes exist but the pair is gone, which is
        // -5 and not one of the unknown-code statuses.
        const struct {
            const char* ft;
            const char* exc;
            int status;
        } removes[] = {{"10009", "7500", -1}, {"10001", "7599", -2}, {"10001", "7500", 1}, {"10001", "7500", -5}};
        for (const auto& r : removes)
            QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.RemoveAssignFreeTafzil('%1', '%2')").arg(QLatin1String(r.ft), QLatin1String(r.exc))),
                     r.status);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = '8004000100001'")), QStringLiteral("0"));
        // With its last child removed, the centre's account must stop counting as a parent.
        QCOMPARE(text(QStringLiteral("SELECT Has_Child FROM dbo.Accounting_Code WHERE Acc_Code = '80040001'")), QStringLiteral("false"));

        // A cost centre with no postings and no assignments goes with its account; one
        // whose articles are marked with it, or whose account is used otherwise, stays.
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.Del_ExpenseCenter('7500')")), 1);
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code = '80040001'")), QStringLiteral("0"));
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.Del_ExpenseCenter('7500')")), -5);
        // The centre's last assignment goes first, so the refusals that follow come from other
        // causes.
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.RemoveAssignFreeTafzil('10001', '7501')")), 1);
        // The line is on an account outside the heading and merely marked with centre 7501, whose
        // own account 80040002 has no postings. The mark alone is enough for -1.
        post(QStringLiteral("80020001"), 10, 0, 1, QStringLiteral("7501"));
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.Del_ExpenseCenter('7501')")), -1);
        // quote_literal returns the value with its quotes, and coalesce turns a missing one into
        // the bare word NULL, so the text can be pasted into the UPDATE below unchanged. AutoHesab
        // is not emptied by clean(), so the old value must be put back.
        const QString award = text(QStringLiteral("SELECT coalesce(quote_literal(Acc_Award_Hazineh), 'NULL') FROM dbo.AutoHesab"));
        w->co().ExecSQL(QStringLiteral("DELETE FROM dbo.Sanad; UPDATE dbo.AutoHesab SET Acc_Award_Hazineh = '80040002'"));
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.Del_ExpenseCenter('7501')")), -3);
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.AutoHesab SET Acc_Award_Hazineh = %1").arg(award));
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.Del_ExpenseCenter('7501')")), 1);
        // Both assignments are gone by now, so the deletion refused with -1 earlier succeeds; a
        // repeat finds nothing and gives -5.
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.Del_FreeTafzil('10001')")), 1);
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.Del_FreeTafzil('10001')")), -5);
    }

    // The current trial balance: rows per account under the heading, the kinds, the
    // voucher sets and the chosen vouchers.
    void currentTrialBalance()
    {
        QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.New_ExpenseCenter('7500', 'اداری', NULL)")), 1);
        // The three accounts become 8004000100001 to 8004000100003. The third gets no postings, to
        // show whether an idle account still has a row.
        for (const char* ft : {"10001", "10002", "10003"}) {
            QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.New_FreeTafzil('%1', 'پروژه %1')").arg(QLatin1String(ft))), 1);
            QCOMPARE(call(*clerk, QStringLiteral("SELECT dbo.AssignTafzilToExpense('%1', '7500')").arg(QLatin1String(ft))), 1);
        }
        post(QStringLiteral("8004000100001"), 500, 0, 1);
        post(QStringLiteral("8004000100001"), 0, 200, 2);
        post(QStringLiteral("8004000100002"), 300, 0, 2);
        post(QStringLiteral("8004000100002"), 0, 300, 3);
        // Voucher 3 becomes a closing voucher. It carries the 300 credit of the second account, so
        // leaving it out is visible as 300:0 instead of 300:300.
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) SELECT A_Num, M_Num, 'CloseAcc' "
                                       "FROM dbo.HeadS WHERE M_Num = 3"));
        // The arguments are passed as SQL text so that a call can stop early and let the
        // function's defaults apply.
        auto rows = [&](const QString& args) {
            return text(QStringLiteral("SELECT string_agg(Acc_Code || ':' || Acc_Name || ':' || Bedeh::numeric(19,0) || ':' "
                                       "  || Bestan::numeric(19,0), ' ' ORDER BY Acc_Code) FROM dbo.usp_TarazJari(%1)")
                            .arg(args));
        };
        QCOMPARE(rows(QStringLiteral("'80040001'")),
                 QStringLiteral("8004000100001:پروژه 10001:500:200 8004000100002:پروژه 10002:300:300 8004000100003:پروژه 10003:0:0"));
        // Kind 1 keeps accounts with a balance: 500 against 200 stays, while 300 against 300 and 0
        // against 0 drop out.
        QCOMPARE(rows(QStringLiteral("'80040001', 1")), QStringLiteral("8004000100001:پروژه 10001:500:200"));
        QCOMPARE(rows(QStringLiteral("'80040001', 0, 1, false")),
                 QStringLiteral("8004000100001:پروژه 10001:500:200 8004000100002:پروژه 10002:300:0 8004000100003:پروژه 10003:0:0"));
        // The array holds head keys (A_Num), not voucher numbers. Voucher 1 alone leaves 500:0;
        // the other two accounts come to 0:0 and kind 1 drops them.
        QCOMPARE(rows(QStringLiteral("'80040001', 1, 1, true, ARRAY(SELECT A_Num FROM dbo.HeadS WHERE M_Num = 1)")),
                 QStringLiteral("8004000100001:پروژه 10001:500:0"));
        // A heading's row totals what lies under it; the second set is its own.
        QCOMPARE(rows(QStringLiteral("'8004'")), QStringLiteral("80040001:اداری:800:500"));
        // Nothing was posted to set 2, so the row is still there with zeros. In the first set it
        // was 500 + 300 = 800 and 200 + 300 = 500.
        QCOMPARE(rows(QStringLiteral("'8004', 0, 2")), QStringLiteral("80040001:اداری:0:0"));
    }
};

// The moc file is included after this line because the Q_OBJECT class is defined in a .cpp file.
QX_TEST_CLASS(TstCostCentreProcs)
#include "tst_costcentre_procs.moc"
