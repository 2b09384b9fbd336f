// Company creation's and the accounting settings' windows shown as a person sees them, on the display and with the checks of
// app/screens/ScreenTest.h: each lies on the screen whole, its buttons inside it, and a picture
// of the screen goes to the test output.
#include "app/screens/ScreenTest.h"

class TstAdminScreens : public TScreenTest {
    Q_OBJECT

private slots:
    void initTestCase() { SetUp(QStringLiteral("screens_admin")); }
    void cleanupTestCase() { TearDown(); }


    void companyCreation()
    {
        qxtest::DialogScript script;
        script.Do(looking(QStringLiteral("company-creation"), faults));
        TFCo_NE f(main.get());
        f.cxPageControl1->setCurrentWidget(f.NewCo_DB);
        ui::ExecModal(f);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The accounting settings: the map's fullest pages, the entity headings with an
    // entity chosen, the invoice posting mode's summary accounts.
    void accountingSettings_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("dropped");
        for (const char* page : {"TbFactor", "TbPersonnel", "TbZayeat", "PG0TbEntity", "TbCollapsHesab"})
            QTest::newRow(page) << QString::fromLatin1(page) << false;
        QTest::newRow("TbFactor, a lookup dropped down") << QStringLiteral("TbFactor") << true;
    }
    void accountingSettings()
    {
        QFETCH(QString, page);
        QFETCH(bool, dropped);
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
            auto& f = dynamic_cast<TFOption_Accounting&>(d);
            if (page == u"PG0TbEntity") {
                f.PickOuterPage(f.PG0TbEntity);
                f.RgEntity->SetItemIndex(1);
            } else if (page == u"TbCollapsHesab") {
                f.PickOuterPage(f.PG0TbEmkanat);
                f.PickInnerPage(page);
            } else {
                f.PickOuterPage(f.PG0TbAccCode);
                f.PickInnerPage(page);
            }
            if (dropped) {
                waitShown(d);
                f.Lookup(QStringLiteral("Acc_FO"))->DropDown();
                QTest::qWait(200);
            }
            lookAt(d, QStringLiteral("accounting-settings-") + page + (dropped ? QStringLiteral("-lookup") : QString()), faults);
            if (dropped)
                f.Lookup(QStringLiteral("Acc_FO"))->hidePopup();
            d.done(mrCancel);
        });
        TFOption_Accounting f(main.get());
        ui::ExecModal(f);
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstAdminScreens)
#include "tst_adminscreens.moc"
