// The voucher list as a user drives it: the views (empty open vouchers never offered),
// printing the ticked vouchers, finalising several ticked vouchers with an unbalanced one
// among them, in a year that takes no changes and ended by a database error, the closing
// vouchers of the temporary accounts listed and deleted, and a voucher opened in the
// standard view or the voucher window.

#include "LedgerFixture.h"
#include "core/UAccess.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UYearRule.h"
#include "ledger/UEstandardSanad.h"
#include "ledger/UFixSanad.h"
#include "ledger/USanad.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace qxtest;

class TstFixSanad : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    db::Connection& co() { return w->co(); }
    QString text(const QString& sql) { return co().ExecScalar(sql).toString(); }
    // The numbers the list shows, in its order.
    static QString numbers(db::DataSet& ds) { return FieldValues(ds, u"M_Num"); }
    static void tick(db::DataSet& ds, std::initializer_list<int> mNums)
    {
        for (int m : mNums) {
            QVERIFY(ds.Locate(u"M_Num", QVariantList{m}));
            ds.Edit();
            ds.FieldByName(u"Sel").SetAsBoolean(true);
            ds.Post();
        }
    }
    // Vouchers 1 to 5: 1, 2 and 4 balanced, 3 unbalanced, 5 without articles; 6 final.
    void vouchers()
    {
        EmptyVoucherStore(co());
        for (int m = 1; m <= 6; ++m) {
            const int k = Voucher(co(), m, QStringLiteral("2024-04-0%1").arg(m));
            if (m == 5)
                continue;
            Article(co(), k, kCash, false, QStringLiteral("100"));
            Article(co(), k, kPayable, true, m == 3 ? QStringLiteral("90") : QStringLiteral("100"));
        }
        QCOMPARE(Call(co(), QStringLiteral("Sodore_Sanad;1"), {{"M_Num", 6}, {"Mes", 0}}, "Mes").toInt(), 1);
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("fixsanad"));
        w->LoggedIn(QStringLiteral("5001"), {"FSanad", "FR_ES_Sanad"});
        w->dm0.ThisYearIsActive = true;
        YearStateFlags = 0;
    }
    void cleanupTestCase() { w.reset(); }

    void viewsAndFinalising()
    {
        vouchers();
        TFFixSanad f;
        QCOMPARE(numbers(f.MtHeads), QStringLiteral("6 5 4 3 2 1"));
        QVERIFY(f.B_Print->isEnabled() && !f.B_Fix->isEnabled());
        {
            // Printing: nothing ticked prints nothing; each ticked voucher its own template choice.
            DialogScript script;
            f.B_Print->click();
            QVERIFY(script.ShownDialogs().isEmpty() && script.Unexpected().isEmpty());
            tick(f.MtHeads, {6, 2});
            script.Reject().Reject();
            f.B_Print->click();
            QCOMPARE(script.ShownDialogs().size(), 2);
            QVERIFY(script.Unexpected().isEmpty());
        }
        f.SetView(TFFixSanad::FinalVouchers);
        QCOMPARE(numbers(f.MtHeads), QStringLiteral("6"));
        QVERIFY(!f.Grid->IsColumnShown(QStringLiteral("Sel")) && !f.B_Print->isEnabled() && !f.B_Fix->isEnabled());
        f.SetView(TFFixSanad::OpenVouchers);
        QCOMPARE(numbers(f.MtHeads), QStringLiteral("4 3 2 1"));   // 5 has no articles
        QVERIFY(f.B_Fix->isEnabled() && f.B_SelectAll->isEnabled() && !f.B_Print->isEnabled());

        // A year that takes no voucher changes finalises nothing, and asks nothing.
        DialogScript script;
        {
            Kept<quint8> closed(YearStateFlags);
            YearStateFlags = kYearBalancesCarried;
            tick(f.MtHeads, {1});
            script.Accept();
            f.FinaliseTicked();
            QCOMPARE(script.Texts(), QStringList{QStringLiteral("کاربر محترم ، براي سال مالي جاري سند اختتاميه صادر شده است\r\n"
                                                                "شما قادر به اصلاح اطلاعات در اين سال مالي نمي باشيد")});
            QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.HeadS WHERE Fiexd")), QStringLiteral("1"));
        }

        // No to the question leaves them; then 4, 3 and 1 ticked: 3 refused, the others final.
        script.Clear();
        script.Answer(mrNo);
        f.FinaliseTicked();
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.HeadS WHERE Fiexd")), QStringLiteral("1"));
        tick(f.MtHeads, {4, 3});
        script.Clear();
        script.Answer(mrYes).Accept().Accept();
        QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(script.Texts().size(), 3);
        QCOMPARE(script.Texts().at(1), QStringLiteral("سند شماره  3 تراز نمي باشد"));
        QCOMPARE(script.Texts().at(2), QStringLiteral("قطعي کردن اسناد با موفقيت انجام شد."));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Num::text, ' ' ORDER BY M_Num) FROM dbo.HeadS WHERE Fiexd")),
                 QStringLiteral("1 4 6"));
        QCOMPARE(numbers(f.MtHeads), QStringLiteral("3 2"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Ref_Nu::text, ' ' ORDER BY RowId) FROM dbo.UsersActivity "
                                     "WHERE Ac_Desc = 'قطعی کردن سند'")),
                 QStringLiteral("4 1"));

        // Select-all ticks every row and turns its caption; pressed again, clears them.
        f.B_SelectAll->click();
        QCOMPARE(f.B_SelectAll->text(), QStringLiteral("عدم انتخاب همه اسناد جهت قطعي کردن"));
        f.B_SelectAll->click();
        QCOMPARE(f.B_SelectAll->text(), QStringLiteral("انتخاب همه اسناد جهت قطعي کردن"));
        for (f.MtHeads.First(); !f.MtHeads.Eof(); f.MtHeads.Next())
            QVERIFY(!f.MtHeads.FieldByName(u"Sel").AsBoolean());
        QCOMPARE(LedgerTotalsOff(co()), QString());
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The display box as a user types into it: the window opens on it; Enter moves to the
    // search box; any other plain key opens its list, where a view chosen is loaded; once
    // chosen and closed Enter moves on again; Tab and the window's keys are not taken.
    void displayBoxKeys()
    {
        vouchers();
        TFFixSanad f;
        f.resize(1000, 600);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QTRY_VERIFY(f.Cb_View->hasFocus());
        QTest::keyClick(f.Cb_View, Qt::Key_Return);
        QVERIFY(f.E_Search->hasFocus());

        f.Cb_View->setFocus();
        QTest::keyClick(f.Cb_View, Qt::Key_2);
        QTRY_VERIFY(f.Cb_View->view()->isVisible());
        QCOMPARE(f.Cb_View->currentIndex(), 0);   // the key chose nothing
        // Down twice to "سند هاي غير قطعي" and Enter there: the list closes, the view loads.
        QTest::keyClick(f.Cb_View->view(), Qt::Key_Down);
        QTest::keyClick(f.Cb_View->view(), Qt::Key_Down);
        QTest::keyClick(f.Cb_View->view(), Qt::Key_Return);
        QTRY_VERIFY(!f.Cb_View->view()->isVisible());
        QCOMPARE(f.Cb_View->currentIndex(), int(TFFixSanad::OpenVouchers));
        QCOMPARE(numbers(f.MtHeads), QStringLiteral("4 3 2 1"));
        QVERIFY(f.B_Fix->isEnabled());
        f.Cb_View->setFocus();
        QTest::keyClick(f.Cb_View, Qt::Key_Enter);   // the numeric pad's Enter too
        QVERIFY(f.E_Search->hasFocus());

        // Tab leaves the box without opening the list; Shift+S reaches the window.
        f.Cb_View->setFocus();
        QTest::keyClick(f.Cb_View, Qt::Key_Tab);
        QVERIFY(!f.Cb_View->hasFocus() && !f.Cb_View->view()->isVisible());
        f.Cb_View->setFocus();
        QTest::keyClick(f.Cb_View, Qt::Key_S, Qt::ShiftModifier);
        QVERIFY(f.R_Standard->isChecked() && !f.Cb_View->view()->isVisible());
        f.R_Normal->setChecked(true);
    }

    // A database error on the last voucher of the run ends it: the vouchers finalised before
    // it in the run stay final (each call is its own unit of work, the voucher table read
    // again after it), and the closing message is not shown.
    void databaseErrorEndsTheRun()
    {
        vouchers();
        co().ExecSQL(QStringLiteral(
            "CREATE FUNCTION dbo._tst_refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF NEW.M_Num = 1 AND NEW.Fiexd THEN RAISE EXCEPTION 'refused for the test'; END IF; RETURN NEW; END $$;"
            "CREATE TRIGGER _tst_refuse BEFORE UPDATE ON dbo.HeadS FOR EACH ROW EXECUTE FUNCTION dbo._tst_refuse()"));
        TFFixSanad f;
        f.SetView(TFFixSanad::OpenVouchers);
        tick(f.MtHeads, {4, 2, 1});
        DialogScript script;
        script.Answer(mrYes).Accept();
        f.FinaliseTicked();
        co().ExecSQL(QStringLiteral("DROP TRIGGER _tst_refuse ON dbo.HeadS; DROP FUNCTION dbo._tst_refuse()"));
        QCOMPARE(script.Texts().size(), 2);
        QVERIFY(script.Texts().at(1).startsWith(QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي")));
        QVERIFY(script.Texts().at(1).contains(QStringLiteral("refused for the test")));
        QVERIFY(w->log().contains(QStringLiteral("refused for the test")));   // and logged
        QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Num::text, ' ' ORDER BY M_Num) FROM dbo.HeadS WHERE Fiexd")),
                 QStringLiteral("2 4 6"));
        QCOMPARE(numbers(f.MtHeads), QStringLiteral("3 1"));   // the list read again
        QVERIFY(FDM1->THeads.Locate(u"M_Num", 4) && FDM1->THeads.FieldByName(u"Fiexd").AsBoolean());
        QVERIFY(script.Unexpected().isEmpty());
    }

    void specialVouchers()
    {
        vouchers();
        co().ExecSQL(QStringLiteral(
            "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Date, S_Desc, S_Type, S_Type_Kind) "
            "SELECT A_Num, M_Num, User_Date, d, t, k FROM dbo.HeadS JOIN (VALUES "
            "(1, 'بستن حسابهای موقت', 'CloseAcc', 'tmp'), (2, 'بستن حسابهای موقت سال', 'CloseAcc', 'tmp'), "
            "(4, 'بستن حسابهای دائم', 'CloseAcc', 'Per'), (6, 'بستن حسابهای موقت فروردین', 'CloseAcc', 'tmp')) "
            "AS v(n, d, t, k) ON v.n = M_Num"));
        TFFixSanad f;
        f.SetView(TFFixSanad::SpecialVouchers);
        QVERIFY(f.GridSpecial->isVisibleTo(&f) && !f.Grid->isVisibleTo(&f) && f.B_Delete->isVisibleTo(&f));
        QCOMPARE(numbers(f.MtSpecial), QStringLiteral("6 1"));   // 2 says "سال", 4 closes the permanent ones
        DialogScript script;
        {
            Kept<quint8> closed(YearStateFlags);
            YearStateFlags = kYearBalancesCarried;
            tick(f.MtSpecial, {6, 1});
            script.Accept();
            QTest::keyClick(&f, Qt::Key_F3);
            QCOMPARE(script.Texts().size(), 1);
            QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.HeadS")), QStringLiteral("6"));
        }
        script.Clear();
        script.Answer(mrYes).Accept().Accept();
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(script.Texts().size(), 3);
        QCOMPARE(script.Texts().at(1), QStringLiteral("سند مورد نظر به درستي حذف شد"));
        QCOMPARE(script.Texts().at(2), QStringLiteral("سند مورد نظر به درستي حذف شد"));
        QCOMPARE(numbers(f.MtSpecial), QString());
        QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Num::text, ' ' ORDER BY M_Num) FROM dbo.HeadS")),
                 QStringLiteral("2 3 4 5"));
        QCOMPARE(LedgerTotalsOff(co()), QString());
        QVERIFY(script.Unexpected().isEmpty());
    }

    void openingAVoucher()
    {
        vouchers();
        TFFixSanad f;
        DialogScript script;
        // A final voucher in the standard form goes to the standard view, on its number.
        QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);   // finalising is off in this view: nothing asked
        QVERIFY(script.ShownDialogs().isEmpty());
        QTest::keyClick(&f, Qt::Key_S, Qt::ShiftModifier);
        QVERIFY(f.R_Standard->isChecked());
        int shownThere = 0;
        script.Do([&](QDialog& d) {
            shownThere = dynamic_cast<TFEstandardSanad&>(d).ShownNumber();
            d.reject();
        });
        QVERIFY(f.MtHeads.Locate(u"M_Num", QVariantList{6}));
        f.OpenCurrent();
        QCOMPARE(shownThere, 6);
        {
            // Without the right to the standard view: refused.
            Kept<TAccess> access(UserAccess);
            UserAccess.FR_ES_Sanad = false;
            script.Clear();
            script.Answer(mrClose);
            f.OpenCurrent();
            QCOMPARE(script.LastText(), kScreenRefusal);
        }
        // A non-final voucher always opens in the voucher window.
        QVERIFY(f.MtHeads.Locate(u"M_Num", QVariantList{2}));
        script.Clear();
        f.OpenCurrent();
        TFSanad* shown = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TFSanad*>(top); s && s->isVisible())
                shown = s;
        QVERIFY(shown);
        QCOMPARE(shown->H_M_Num, 2);
        shown->close();
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstFixSanad)
#include "tst_fix_sanad.moc"
