// The voucher finder as its callers open it: each page's rows and order, the number box,
// the month range and filter, multiple selection, the special vouchers, the empty
// vouchers' deletion with its refusals, and the callers' contract (FindSanad, the shared
// dialog's hook, the main window's openings).

#include "core/UAccess.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "ledger/UFindSanad.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "core/UShareFormPeers.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <memory>

using namespace qxtest;

namespace {

// The numbers the page's list shows, in its order.
QString numbers(db::DataSet& d)
{
    QStringList out;
    for (int i = 0; i < d.ViewRowCount(); ++i)
        out << d.ViewValue(i, d.FieldByName(u"M_Num").Index()).toString();
    return out.join(u' ');
}

void tick(db::DataSet& d, int number)
{
    QVERIFY(d.Locate(u"M_Num", number));
    d.Edit();
    d.FieldByName(u"Sel").SetAsBoolean(true);
    d.Post();
}

} // namespace

class TstFindSanad : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }

    // The finder shown on a page (its list read), then handed to `work`; closed after.
    template <class F>
    void onPage(const QString& page, F&& work)
    {
        TFFindSanad f;
        QVERIFY(f.SelectPage(page));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        work(f);
        f.close();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("findsanad"));
        w->LoggedIn(QStringLiteral("5001"), {"FSanad", "DelEmptySanad"});
        RegisterVoucherFinder();
    }
    void cleanupTestCase()
    {
        sys::Clock::SetReal();
        w.reset();
    }
    void init()
    {
        EmptyVoucherStore(co());
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS2 SET Fiexd = false; DELETE FROM dbo.Sanad2; DELETE FROM dbo.HeadS2;"));
    }

    void pagesByName()
    {
        TFFindSanad f;
        const struct {
            const char* name;
            QWidget* page;
        } cases[] = {{"FIND_CLEAR_SANAD", f.find_clear_sanad},       {"find_notbalanced_sanad", f.find_NotBalanced_sanad},
                     {"find_NotBalanced_Sanad", f.find_NotBalanced_sanad}, {" find_open_sanad2", f.find_open_sanad2},
                     {"Find_Open_Sanad", f.find_open_sanad},         {"find_kol_sanad", f.find_kol_sanad}};
        for (const auto& c : cases) {
            QVERIFY2(f.SelectPage(QString::fromLatin1(c.name)), c.name);
            QCOMPARE(f.Notebook1->currentWidget(), c.page);
        }
        QVERIFY(!f.SelectPage(QStringLiteral("find_sanad")));
        QCOMPARE(f.Notebook1->currentWidget(), f.find_kol_sanad);
    }

    // Every voucher but -1 and -2, newest first; the number box; the month's range (month 12
    // of a leap year and of a common one); the filter with both ends valid, then with an
    // invalid end (all again); the titles.
    void allVouchersRangeAndFilter()
    {
        for (const auto& [n, date] : {std::pair{1, "2024-03-25"}, {2, "2024-04-10"}, {3, "2025-03-01"}, {4, "2025-03-19"}})
            Voucher(co(), n, QString::fromLatin1(date));  // 1403/01/06, 1403/01/22, 1403/12/11, 1403/12/29
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date) VALUES (-1, -1, '2024-03-20'), (-7, -2, '2024-03-20');"
                                    "UPDATE dbo.HeadS SET User_FDate = dbo.pdate(User_Date)"));
        sys::Clock::SetFixed(QDateTime(QDate(2024, 6, 1), QTime(9, 0)));  // 1403, a leap year
        onPage(QStringLiteral("find_kol_sanad"), [&](TFFindSanad& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("جستجوي سند"));
            QCOMPARE(numbers(f.MTKol), QStringLiteral("4 3 2 1"));
            QVERIFY(!f.Ch_SelectAll->isVisible());
            QCOMPARE(f.Ed_FromDate->text(), QStringLiteral("1300/00/00"));
            QTest::keyClicks(f.Ed_Kol, QStringLiteral("2"));
            QCOMPARE(f.MTKol.FieldByName(u"M_Num").AsInteger(), 2);
            f.ChooseMonth(12);
            QCOMPARE(f.Ed_FromDate->text() + u' ' + f.Ed_ToDate->text(), QStringLiteral("1403/12/01 1403/12/30"));
            f.ApplyFilter();
            QCOMPARE(numbers(f.MTKol), QStringLiteral("4 3"));
            f.ChooseMonth(1);
            f.ApplyFilter();
            QCOMPARE(numbers(f.MTKol), QStringLiteral("2 1"));
            f.Ed_ToDate->setText(QStringLiteral("1403/01/32"));
            f.ApplyFilter();
            QCOMPARE(numbers(f.MTKol), QStringLiteral("4 3 2 1"));
            // Typed as digits, the boxes keep the date's shape.
            for (auto [box, digits] : {std::pair{f.Ed_FromDate, "14030122"}, std::pair{f.Ed_ToDate, "14031211"}}) {
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, QString::fromLatin1(digits));
            }
            QCOMPARE(f.Ed_FromDate->text() + u' ' + f.Ed_ToDate->text(), QStringLiteral("1403/01/22 1403/12/11"));
            f.ApplyFilter();
            QCOMPARE(numbers(f.MTKol), QStringLiteral("3 2"));  // both ends included
            f.RemoveFilter();
            QCOMPARE(numbers(f.MTKol), QStringLiteral("4 3 2 1"));
        });
        sys::Clock::SetFixed(QDateTime(QDate(2025, 6, 1), QTime(9, 0)));  // 1404, a common year
        onPage(QStringLiteral("find_kol_sanad"), [&](TFFindSanad& f) {
            f.ChooseMonth(12);
            QCOMPARE(f.Ed_ToDate->text(), QStringLiteral("1404/12/29"));
            f.ChooseMonth(7);
            QCOMPARE(f.Ed_FromDate->text() + u' ' + f.Ed_ToDate->text(), QStringLiteral("1404/07/01 1404/07/30"));
            f.ChooseMonth(6);
            QCOMPARE(f.Ed_ToDate->text(), QStringLiteral("1404/06/31"));
        });
        sys::Clock::SetReal();
    }

    // With the selection column: nothing ticked gives OK and an empty text; two ticked give
    // each one's number and key in the list's order; without it, the current voucher.
    void multipleSelection()
    {
        for (int n : {12, 13, 14})
            Voucher(co(), n);
        const int k12 = text(QStringLiteral("SELECT A_Num FROM dbo.HeadS WHERE M_Num = 12")).toInt();
        const int k13 = text(QStringLiteral("SELECT A_Num FROM dbo.HeadS WHERE M_Num = 13")).toInt();
        DialogScript script;
        script.Do([](QDialog& d) { static_cast<TFFindSanad&>(d).SelectKol(); });
        auto none = FindSanad(nullptr, {.multiSelect = true});
        QVERIFY(none);
        QCOMPARE(none->selected, QString());
        script.Do([&](QDialog& d) {
            auto& f = static_cast<TFFindSanad&>(d);
            QVERIFY(f.Ch_SelectAll->isVisible());
            tick(f.MTKol, 12);
            tick(f.MTKol, 13);
            QCOMPARE(f.Ch_SelectAll->text(), QStringLiteral("2"));
            f.SelectKol();
        });
        auto two = FindSanad(nullptr, {.multiSelect = true});
        QVERIFY(two);
        QCOMPARE(two->selected, QStringLiteral("13,%1#12,%2#").arg(k13).arg(k12));
        // Ticking all and clearing all.
        script.Do([&](QDialog& d) {
            auto& f = static_cast<TFFindSanad&>(d);
            f.SetAllKolTicked(true);
            QCOMPARE(f.Ch_SelectAll->text(), QStringLiteral("3"));
            f.SetAllKolTicked(false);
            QCOMPARE(f.Ch_SelectAll->text(), QStringLiteral("0"));
            QVERIFY(f.MTKol.Locate(u"M_Num", 13));
            f.SelectKol();
        });
        auto one = FindSanad(nullptr, {});
        QVERIFY(one);
        QCOMPARE(one->M_Num, 13);
        QCOMPARE(one->A_Num, k13);
        QCOMPARE(one->selected, QString());
        script.Reject();
        QVERIFY(!FindSanad(nullptr, {}));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The empty vouchers: never the newest, a voucher whose lines are of zero amount yes, a
    // final one or one with an automatic line no; deleting the ticked ones with their
    // zero-amount lines, in one procedure; the refusals and messages.
    void emptyVouchersAndTheirDeletion()
    {
        const int empty1 = Voucher(co(), 1);
        const int zeroLines = Voucher(co(), 2);
        const int withLines = Voucher(co(), 3);
        const int final = Voucher(co(), 4);
        const int automatic = Voucher(co(), 5);
        const int special = Voucher(co(), 6);
        Voucher(co(), 7);  // the newest: empty, never offered
        Q_UNUSED(empty1);
        Article(co(), zeroLines, kCash, false, QStringLiteral("0"));
        Article(co(), zeroLines, kPayable, true, QStringLiteral("0"));
        Article(co(), withLines, kCash, false, QStringLiteral("5"));
        Article(co(), withLines, kPayable, true, QStringLiteral("5"));
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.LinkNumber (LinkId, DocKind, DocId) VALUES (91, 'DS', 1)"));
        Article(co(), automatic, kCash, false, QStringLiteral("0"), QStringLiteral("Auto_Create, Act_Code"), QStringLiteral("true, 91"));
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = %1;"
                                    "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (%2, 6, 'CloseAcc')")
                         .arg(final)
                         .arg(special));
        DialogScript script;
        onPage(QStringLiteral("find_clear_sanad"), [&](TFFindSanad& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("انتخاب سندهاي خالي جهت حذف"));
            QCOMPARE(numbers(f.MTClear), QStringLiteral("1 2"));
            QTest::keyClicks(f.Ed_Clear, QStringLiteral("2"));
            QCOMPARE(f.MTClear.FieldByName(u"M_Num").AsInteger(), 2);
            // Asked, No: nothing goes; nothing ticked: nothing goes.
            script.Answer(mrNo);
            f.DeleteTicked();
            script.Answer(mrYes);
            f.DeleteTicked();
            QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.HeadS")), QStringLiteral("7"));
            f.ToggleAllClear();
            QCOMPARE(f.B_SelectAllClear->text(), QStringLiteral("عدم انتخاب همه اسناد جهت حذف "));
            // A voucher given a line meanwhile stays, and the message says so.
            Article(co(), empty1, kCash, false, QStringLiteral("3"));
            script.Answer(mrYes).Accept();
            f.DeleteTicked();
            QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Num::text, ' ' ORDER BY M_Num) FROM dbo.HeadS")), QStringLiteral("1 3 4 5 6 7"));
            QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Sanad WHERE Num = %1").arg(zeroLines)), QStringLiteral("0"));
            QCOMPARE(numbers(f.MTClear), QString());
            QCOMPARE(f.B_SelectAllClear->text(), QStringLiteral("انتخاب همه اسناد جهت حذف"));
            script.Accept();
            f.DeleteTicked();
        });
        QCOMPARE(script.Texts(), (QStringList{"آيا مطمئن به حذف سند هاي انتخابي هستيد ؟", "آيا مطمئن به حذف سند هاي انتخابي هستيد ؟",
                                              "آيا مطمئن به حذف سند هاي انتخابي هستيد ؟",
                                              "1 سند از 2 سند انتخاب شده حذف شد؛ بقيه در اين فاصله تغيير کرده اند و حذف نشدند",
                                              "سندي براي حذف وجود ندارد!!"}));
        QCOMPARE(LedgerTotalsOff(co()), QString());
        // Deleting empty vouchers is the server's right to give.
        auto clerk = w->UserSession(QStringLiteral("5421"), {QStringLiteral("40020102")});
        QCOMPARE(Raised([&] { Call(*clerk, QStringLiteral("Del_EmptySanad;1"), {{"Numbers", QStringLiteral("1")}}); }),
                 QStringLiteral("42501"));
        auto cleaner = w->UserSession(QStringLiteral("5422"), {QStringLiteral("40020401")});
        Voucher(co(), 8);
        QCOMPARE(Call(*cleaner, QStringLiteral("Del_EmptySanad;1"), {{"Numbers", QStringLiteral("7, x,99999999999,8")}}).toInt(), 1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Num::text, ' ' ORDER BY M_Num) FROM dbo.HeadS")), QStringLiteral("1 3 4 5 6 8"));
    }

    // The open vouchers of either set: the special ones only with the flag; an empty list
    // refused with its message; the unbalanced list with its caption; the hook and the
    // main window's openings.
    void openAndUnbalanced()
    {
        Voucher(co(), 1);
        const int opening = Voucher(co(), 2);
        const int closed = Voucher(co(), 3);
        Voucher(co(), 4);
        const int unbalanced = Voucher(co(), 5);
        Article(co(), unbalanced, kCash, false, QStringLiteral("9"));
        co().ExecSQL(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = %1;"
                                    "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Type) VALUES (%2, 2, 'OpenAcc')")
                         .arg(closed)
                         .arg(opening));
        {
            Kept<bool> keep(UserAccess.FGM_ViewSpecialSanad);
            UserAccess.FGM_ViewSpecialSanad = false;
            onPage(QStringLiteral("find_open_sanad"), [&](TFFindSanad& f) {
                QCOMPARE(f.windowTitle(), QStringLiteral("جستجوي سند غير قطعي"));
                QCOMPARE(numbers(f.Ms_Find_Open), QStringLiteral("5 4 1"));
            });
            UserAccess.FGM_ViewSpecialSanad = true;
            onPage(QStringLiteral("find_open_sanad"), [&](TFFindSanad& f) { QCOMPARE(numbers(f.Ms_Find_Open), QStringLiteral("5 4 2 1")); });
        }
        onPage(QStringLiteral("find_NotBalanced_sanad"), [&](TFFindSanad& f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("جستجوي سند غير تراز"));
            QCOMPARE(f.Label9->text(), QStringLiteral("ليست اسناد غير تراز"));
            QCOMPARE(numbers(f.MsNotBalanced), QStringLiteral("5"));
        });
        // The second set: open vouchers only; an empty list refused.
        DialogScript script;
        script.Do([](QDialog& d) { static_cast<TFFindSanad&>(d).SelectOpen(); }).Accept().Reject();
        QCOMPARE(ShareFormPeers().FindOpenSanad(nullptr, 2), QString());
        QCOMPARE(script.Texts().at(1), QStringLiteral("هيچ سند غير قطعي در سيستم وجود ندارد"));
        co().ExecSQL(QStringLiteral("INSERT INTO dbo.HeadS2 (A_Num, M_Num, User_Date, Fiexd) VALUES (7, 7, '2024-04-01', false),"
                                    "(8, 8, '2024-04-02', true)"));
        script.Clear();
        script.Do([](QDialog& d) {
            auto& f = static_cast<TFFindSanad&>(d);
            QCOMPARE(f.PageName(), QStringLiteral("find_open_sanad2"));
            QCOMPARE(numbers(f.MSSanad2), QStringLiteral("7"));
            f.SelectOpen();
        });
        QCOMPARE(ShareFormPeers().FindOpenSanad(nullptr, 2), QStringLiteral("7"));
        script.Do([](QDialog& d) {
            auto& f = static_cast<TFFindSanad&>(d);
            QCOMPARE(f.PageName(), QStringLiteral("find_open_sanad"));
            QCOMPARE(f.L_Open->text(), kPickerHeading);
            QVERIFY(f.Ms_Find_Open.Locate(u"M_Num", 4));
            f.SelectOpen();
        });
        QCOMPARE(ShareFormPeers().FindOpenSanad(nullptr, 1), QStringLiteral("4"));
        // The main window's openings choose their pages.
        for (const auto& [action, page] : {std::pair{"DelEmptySanad", "find_clear_sanad"}, {"NOtBalancSanad", "find_NotBalanced_sanad"}}) {
            const TFormFactory* open = FindOpening(QString::fromLatin1(action), QStringLiteral("TFFindSanad"));
            QVERIFY(open);
            std::unique_ptr<QWidget> f((*open)(nullptr));
            QCOMPARE(static_cast<TFFindSanad*>(f.get())->PageName(), QString::fromLatin1(page));
        }
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstFindSanad)
#include "tst_find_sanad.moc"
