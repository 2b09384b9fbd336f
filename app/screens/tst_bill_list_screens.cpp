// The debtors' and creditors' lists, the personnel list and the shareholder statement shown
// as a person sees them, with the checks of app/screens/ScreenTest.h: each lies in the work
// area whole, its buttons inside it, and a picture of the screen goes to the test output.
#include "app/screens/ScreenTest.h"

#include "core/UAccess.h"
#include "core/USession.h"
#include "parties/URepGuys.h"
#include "reports/accounting/URepAccNotInGuysACc.h"
#include "reports/accounting/URepBillList.h"
#include "reports/accounting/URepBillList_Personel.h"
#include "reports/accounting/URepMandeAllKol.h"
#include "reports/accounting/URepSoratHesabSahamdar.h"

// Opens accounting reports through the main window's own actions, as a menu choice would, and
// records how each one looks. The first slot fills the test year with parties, a voucher and
// personnel. Each test then switches on the access rights it needs, opens its screen, passes it to
// shot() for a picture and layout checks, and closes it with closeSub(). Layout faults are
// gathered in the inherited faults list, so one bad screen does not hide the next, while a screen
// that fails to open ends its test at once.
class TstBillListScreens : public TScreenTest {
    Q_OBJECT

    static void closeSub(QWidget& f)
    {
        // A screen opened as an MDI child sits inside a QMdiSubWindow, so the frame is what gets
        // closed. Without such a parent the cast gives null and the screen closes itself.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(f.parentWidget()))
            sub->close();
        else
            f.close();
    }

    void shot(QWidget& f, const QString& name)
    {
        // The wait runs the event loop, so layout and painting can settle before the picture is
        // taken.
        QTest::qWait(100);
        saveScreen(name);
        // Faults of several screens end up in one list; the picture's name in front tells them
        // apart and leads to the right picture.
        for (const QString& fault : faultsOf(f))
            faults << name + QStringLiteral(": ") + fault;
        // The sub window's geometry and the viewport's rect share one coordinate system, so they
        // compare without mapping. A frame starting at x = -1 already counts as leaving the area.
        if (auto* sub = qobject_cast<QMdiSubWindow*>(f.parentWidget()))
            if (!main->MdiArea->viewport()->rect().contains(sub->geometry()))
                faults << name + QStringLiteral(": the screen leaves the work area");
    }

private slots:
    void initTestCase()
    {
        SetUp(QStringLiteral("screens_bill_list"));
        // The order matters: the voucher lines find their accounts by joining Guys_Acc on the
        // party's code, so the parties must exist first, and a party without an account would
        // silently get no line. Type comes from v.cr > 0: party 1461 with 78500000 debit gets
        // false, party 1463 with 36200000 credit gets true.
        w->year(QStringLiteral(
            "SELECT dbo.New_Guy('1461', 'فروشگاه زنجیره ای افق کوروش', 0, Tel => '02188776655', mobile => '09121234567', "
            "  Addr => 'تهران، خیابان ولیعصر، پلاک ۱۲', Note => 'چک های قبلی برگشت خورده است؛ فقط نقدی');"
            "SELECT dbo.New_Guy('1462', 'بازرگانی پارس', 0, Tel => '02166554433', mobile => '09351112233');"
            "SELECT dbo.New_Guy('1463', 'پخش سراسری البرز', 1, Tel => '02644332211');"
            "INSERT INTO dbo.HeadS (M_Num, User_Date) VALUES (951, '2024-05-02');"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) "
            "SELECT h.A_Num, a.Acc_Code, v.cr > 0, v.dr, v.cr FROM (VALUES ('1461', 78500000, 0), ('1462', 125000000, 0), "
            "  ('1463', 0, 36200000)) v (g, dr, cr) JOIN dbo.HeadS h ON h.M_Num = 951 JOIN dbo.Guys_Acc a ON a.G_Code = v.g;"
            "SELECT dbo.New_Personnel('100011', P_NAME => 'مریم احمدی', P_TEL => '02144556677', P_BDATE => '1990-04-01');"
            "SELECT dbo.New_Personnel('100012', P_NAME => 'علی کریمی', P_TEL => '02133445566', P_BDATE => '1988-02-11');"));
    }
    void cleanupTestCase() { TearDown(); }

    void debtorsAndCreditors()
    {
        qxtest::KeptSession kept;
        UserAccess.FR_BedehkaranList = true;
        UserAccess.FR_BestankaranList = true;
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        qxtest::DialogScript script;
        auto* f = qobject_cast<TFRepBillList*>(main->Actions().OpenScreen(action("RepListBedehKaran")));
        QVERIFY(f);
        f->RepBillList.First();
        f->SelectAll(true);
        shot(*f, QStringLiteral("RepBillList-debtors"));
        // Party 1461 is the one created with a note. The current cell is moved to the G_Code
        // column of its row before DrillDown(). If the party is not in the list, the block is
        // skipped and the FactorAssist check below is left to show it.
        if (f->RepBillList.Locate(u"G_Code", QStringLiteral("1461"))) {
            f->cxGrid3->SyncSelection();
            f->cxGrid3->setCurrentIndex(f->cxGrid3->currentIndex().siblingAtColumn(f->cxGrid3->ModelColumn(QStringLiteral("G_Code"))));
            f->DrillDown();
        }
        QVERIFY(f->FactorAssist && f->FactorAssist->isVisible());
        QTest::qWait(100);
        saveScreen(QStringLiteral("RepBillList-note"));
        f->FactorAssist->hide();
        closeSub(*f);
        // Lets pending events, deferred deletions among them, run before the same form class is
        // opened again for the creditors.
        QTest::qWait(20);
        auto* c = qobject_cast<TFRepBillList*>(main->Actions().OpenScreen(action("RepListBestankaran")));
        QVERIFY(c);
        shot(*c, QStringLiteral("RepBillList-creditors"));
        closeSub(*c);
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    void personnelList()
    {
        qxtest::KeptSession kept;
        UserAccess.Rep_BillPersonel = true;
        qxtest::DialogScript script;
        auto* f = qobject_cast<TFRepBillList_Personel*>(main->Actions().OpenScreen(action("RepBillList_Personel")));
        QVERIFY(f);
        shot(*f, QStringLiteral("RepBillList_Personel"));
        closeSub(*f);
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    void accountsNotLinked()
    {
        qxtest::KeptSession kept;
        UserAccess.FR_NotAccInGuy = true;
        qxtest::DialogScript script;
        auto* f = qobject_cast<TFRepAccNotInGuysACc*>(main->Actions().OpenScreen(action("RepAccNotInGuy")));
        QVERIFY(f);
        // Ticked before the picture, which therefore shows the screen with this box on and not as
        // it first opens.
        f->Cx_Per->setChecked(true);
        shot(*f, QStringLiteral("RepAccNotInGuysACc"));
        closeSub(*f);
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    void partyTotals()
    {
        qxtest::KeptSession kept;
        // Both rights are set up front because this test opens two different screens, one after
        // the other.
        UserAccess.FR_GMandehAllCode = true;
        UserAccess.FR_MandeKoll = true;
        qxtest::DialogScript script;
        auto* f = qobject_cast<TFRep_GMandehAllCode*>(main->Actions().OpenScreen(action("RepGMande_AllCode")));
        QVERIFY(f);
        shot(*f, QStringLiteral("Rep_GMandehAllCode"));
        f->Rg_Mode->SetItemIndex(1);
        shot(*f, QStringLiteral("Rep_GMandehAllCode-summed"));
        closeSub(*f);
        QTest::qWait(20);
        auto* k = qobject_cast<TFRepMandeAllKol*>(main->Actions().OpenScreen(action("RepAllMandeGuy")));
        QVERIFY(k);
        shot(*k, QStringLiteral("RepMandeAllKol"));
        closeSub(*k);
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // least() can only move the year's start back: a start of 2024-06-01 becomes 2024-03-20, an
    // earlier one stays. SahamDaran is emptied so that the new shareholder is the one row there.
    // The shareholder's date is read from voucher -1, so that lookup comes after
    // _OpeningVoucher().
    void shareholderStatement()
    {
        // The world's year is the days about today; this statement's vouchers are of 1403.
        w->year(QStringLiteral(
            "UPDATE dbo.Options SET Year_BeginDate = least(Year_BeginDate, '2024-03-20') WHERE rowID = 1;"
            "DELETE FROM dbo.SahamDaran;"
            "SELECT dbo._OpeningVoucher();"
            "SELECT dbo.New_Sahamdar('محمد رضایی', 2500000000, 60::smallint, '1001000100001', "
            "  sh_MemberShipDate => (SELECT User_Date FROM dbo.HeadS WHERE A_Num = -1));"));
        qxtest::KeptSession kept;
        UserAccess.FR_Bill_S = true;
        qxtest::DialogScript script;
        auto* f = qobject_cast<TFRepSoratHesabSahamdar*>(main->Actions().OpenScreen(action("Bill_Sahamdar")));
        QVERIFY(f);
        shot(*f, QStringLiteral("RepSoratHesabSahamdar-chooser"));
        // No shareholder is named here; the choice rests on the table holding a single row.
        f->ChooseSahamdar();
        shot(*f, QStringLiteral("RepSoratHesabSahamdar-options"));
        // 1403/01/01 is 2024-03-20, the same day the year's start was moved back to, so the range
        // begins inside the year.
        f->AzEdit->SetDate(QStringLiteral("1403/01/01"));
        f->TaEdit->SetDate(QStringLiteral("1403/12/29"));
        f->BitBtn1Click();
        shot(*f, QStringLiteral("RepSoratHesabSahamdar"));
        closeSub(*f);
        QTest::qWait(20);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }
};

QX_TEST_CLASS(TstBillListScreens)
#include "tst_bill_list_screens.moc"
