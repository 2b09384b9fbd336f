// A new code given to the users' visibility lists: the list forms, the company's default
// for the kind, its question, and the one user or every user.

#include "core/UCompanyOptions.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UVisibilityGrant.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QTest>

// Checks that granting a code lengthens each visibility list correctly, from two sides: the
// program's grant functions and the server function they are paired with. One company database is
// built for the whole class, and five users are rewritten in it before every test and every data
// row, so the expected strings start from the same lists. Tests then grant, read all five lists
// back as one string and compare it whole, which also catches a change to a user who should have
// been left alone.
class TstVisibilityGrant : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    // Every test user's list of the column, "code:list" (NULL as "-"), as the administrator
    // reads them.
    QString lists(const char* column)
    {
        // The coalesce matters: joining NULL to text gives NULL, which string_agg skips, so user
        // 6102 would vanish from the string instead of showing "6102:-". The pattern 61% keeps the
        // signed-in user 5000 and the session users 6201 and 6202 out of the result.
        return w->co()
            .ExecScalar(QStringLiteral("SELECT string_agg(User_code || ':' || coalesce(%1, '-'), ' ' ORDER BY User_code) "
                                       "FROM dbo.V_Users WHERE User_code LIKE '61%'").arg(QLatin1String(column)))
            .toString();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("visgrant"));
        // The codes granted exist (the server grants no other), and the grants are made by
        // a user who may create them.
        w->year(QStringLiteral("INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name, P_Code) VALUES "
                               "('1005', 'آزمایش ۵', '1'), ('1007', 'آزمایش ۷', '1');"
                               "INSERT INTO dbo.Guys (Guy_Code, G_Name) VALUES ('G9', 'آزمایش')"));
        w->SignedIn(QStringLiteral("5000"));
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        // Each user stands for one case: everything visible, no list at all, a plain list, a list
        // that already holds 1005 beside an empty one, and "all" in small letters with spaces
        // around it.
        w->year(QStringLiteral("DELETE FROM dbo.Users WHERE User_code LIKE '61%';"
                                       "INSERT INTO dbo.Users (User_code, Vi_Acc, Vi_Guys) VALUES "
                                       "('6101', 'ALL', 'ALL'), ('6102', NULL, NULL), ('6103', '1001,1002', 'G1'), "
                                       "('6104', '1005', ''), ('6105', ' all ', 'G2')"));
    }

    void theListsTakeTheCode()
    {
        GrantAccountVisibility(QStringLiteral("1005"), QStringLiteral("6103"));
        QCOMPARE(lists("Vi_Acc"), QStringLiteral("6101:ALL 6102:- 6103:1001,1002,1005 6104:1005 6105: all "));
        // An empty user means every user. 6102 goes from NULL to "1005", while 6103, granted one
        // call earlier, and 6104, which began with the code, must not get it twice. Both spellings
        // of ALL stay as they are.
        GrantAccountVisibility(QStringLiteral("1005"), {});
        QCOMPARE(lists("Vi_Acc"), QStringLiteral("6101:ALL 6102:1005 6103:1001,1002,1005 6104:1005 6105: all "));
        // The empty list of 6104 must become "G9" with no leading comma, and 6105 grows here
        // because only its account list says all.
        GrantVisibility(TVisList::Guys, QStringLiteral("G9"));
        QCOMPARE(lists("Vi_Guys"), QStringLiteral("6101:ALL 6102:G9 6103:G1,G9 6104:G9 6105:G2,G9"));
    }

    void theServerGrantsOnlyMadeCodesToThoseWhoMayMakeThem()
    {
        {
            const auto clerk = w->UserSession(QStringLiteral("6201"));
            try {
                clerk->ExecScalar(QStringLiteral("SELECT dbo.Grant_New_Code('Acc', '1005', '6201')"));
                QFAIL("granted without the right to create accounts");
            } catch (const db::Error& e) {
                // 42501 is the SQL state for insufficient privilege, so any other database error
                // fails the test too.
                QCOMPARE(e.SqlState(), QStringLiteral("42501"));
            }
        }
        const auto maker = w->UserSession(QStringLiteral("6202"), {QStringLiteral("201601")});
        w->year(QStringLiteral("UPDATE Users SET Vi_Acc = '1001' WHERE User_code = '6202'"));  // a list to grant into
        // Refusals that are not about rights come back as numbers: -2 for a code that was not
        // created, -1 for a list name the server does not know.
        QCOMPARE(maker->ExecScalar(QStringLiteral("SELECT dbo.Grant_New_Code('Acc', '9999999', '6202')")).toInt(), -2);
        QCOMPARE(maker->ExecScalar(QStringLiteral("SELECT dbo.Grant_New_Code('Nothing', '1005', '6202')")).toInt(), -1);
        try {
            // The maker's right covers accounts only, so the same user is turned away for another
            // kind of code.
            maker->ExecScalar(QStringLiteral("SELECT dbo.Grant_New_Code('Bank', '1005', '6202')"));
            QFAIL("a bank granted without the right to create banks");
        } catch (const db::Error& e) {
            QCOMPARE(e.SqlState(), QStringLiteral("42501"));
        }
        QCOMPARE(maker->ExecScalar(QStringLiteral("SELECT dbo.Grant_New_Code('Acc', '1005', '6202')")).toInt(), 1);
    }

    void theCompanysDefaultDecides_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QString>("byDefault");
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("answer");  // to the question; 0 none asked
        QTest::addColumn<QString>("result");
        const QString none = QStringLiteral("6101:ALL 6102:- 6103:1001,1002 6104:1005 6105: all ");
        const QString everyone = QStringLiteral("6101:ALL 6102:1007 6103:1001,1002,1007 6104:1005,1007 6105: all ");
        const QString mine = QStringLiteral("6101:ALL 6102:1007 6103:1001,1002 6104:1005 6105: all ");
        QTest::newRow("lists not in force") << false << "A" << "6102" << 0 << none;
        QTest::newRow("A") << true << "A" << "6102" << 0 << everyone;
        QTest::newRow("N") << true << "N" << "6102" << 0 << mine;
        QTest::newRow("Q yes") << true << "Q" << "6102" << int(mrYes) << everyone;
        // The small "q" checks that the letter's case does not matter; answering no leaves the
        // grant with the signed-in user alone.
        QTest::newRow("Q no") << true << "q" << "6102" << int(mrNo) << mine;
        QTest::newRow("another letter") << true << "X" << "6102" << 0 << none;
        QTest::newRow("N without a user") << true << "N" << "" << 0 << none;
    }
    void theCompanysDefaultDecides()
    {
        QFETCH(bool, active);
        QFETCH(QString, byDefault);
        QFETCH(QString, user);
        QFETCH(int, answer);
        QFETCH(QString, result);
        // These guards stand before the three writes below, so that they see the session and
        // options as they were before this row's values.
        qxtest::KeptSession session;
        qxtest::Kept<bool> keptActive(&TCompanyOptions::VisUserIsActive);
        qxtest::Kept<QString> keptDefault(&TCompanyOptions::VAccDef);
        SetCompanyOption(&TCompanyOptions::VisUserIsActive, active);
        SetCompanyOption(&TCompanyOptions::VAccDef, byDefault);
        SetSessionValue(&TSession::UserCode, user);
        qxtest::DialogScript script;
        // With 0 no answer is queued, and the last comparison then expects that no question
        // appeared.
        if (answer)
            script.Answer(answer);
        // The return value must tell whether a list changed: true for row "A", where 6104 goes
        // from "1005" to "1005,1007", and false for "another letter", where the lists stay equal
        // to this snapshot.
        const QString before = lists("Vi_Acc");
        QCOMPARE(GrantNewCode(TVisList::Acc, QStringLiteral("1007")), result != before);
        QCOMPARE(lists("Vi_Acc"), result);
        QCOMPARE(script.Texts(), answer ? QStringList{QStringLiteral("آیا می خواهید به غیر از شما، دسترسی یه این کد حسابداری برای سایر کاربران نیز ایجاد شود؟")}
                                        : QStringList());
    }
};

QX_TEST_CLASS(TstVisibilityGrant)
#include "tst_visibilitygrant.moc"
