// The retail options shown as a person sees them, on the display and with the checks of
// app/screens/ScreenTest.h: every page of the window lies on the screen whole, its save
// and cancel buttons in view, and a picture of each page goes to the test output.
#include "app/screens/ScreenTest.h"
#include "ravudu/UOption_Ravudu.h"

#include <QPointer>
#include <QTabWidget>

class TstRavuduScreens : public TScreenTest {
    Q_OBJECT

private slots:
    void initTestCase() { SetUp(QStringLiteral("screens_ravudu")); }
    void cleanupTestCase() { TearDown(); }

    void retailOptions()
    {
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
            auto& f = dynamic_cast<TFOption_Ravudu&>(d);
            for (QWidget* p : {f.Tb_FactorOption, f.Tb_PrintOption, f.Tb_Emkanat, f.Tb_CashSandogh, f.TB_BAB_OPtions,
                               f.Tb_BABFactor}) {
                f.PageControl1->setCurrentWidget(p);
                lookAt(d, QStringLiteral("retail-options-") + p->objectName(), faults);
            }
            d.done(mrCancel);
        });
        QPointer<TFOption_Ravudu> f = new TFOption_Ravudu(main.get());
        ui::ExecModal(*f);
        QVERIFY(script.Unexpected().isEmpty());
        delete f;
    }
};

QX_TEST_CLASS(TstRavuduScreens)
#include "tst_ravuduscreens.moc"
