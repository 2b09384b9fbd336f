// The goods basket picker: the baskets that hold goods with their totals, the chosen
// basket's goods (codes matched without regard to case), the count and its check, the
// filter, and OK with no basket.

#include "core/UMessages.h"
#include "invoices/USearchBasket.h"
#include "platform/grid/GridView.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TstSearchBasket : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("basket"));
        w->LoggedIn(QStringLiteral("5000"), {});
        w->year(QStringLiteral(
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_NuInBox) VALUES ('B1', 'نان', 0), ('B2', 'پنير', 0);"
            "INSERT INTO dbo.Pos_Key_Redifinition (Row_Id, P_BasketName, Pos_KeyCode) VALUES "
            "  (907, 'سبد صبحانه', 'Ctrl+Shift+B'), (908, 'سبد خالي', NULL);"
            "INSERT INTO dbo.Pos_Basket (Pr_Row_Id, K_Code, K_Qty, K_Price) VALUES (907, 'b1', 2, 5000), (907, 'B2', 1, 3000)"));
    }
    void cleanupTestCase() { w.reset(); }

    void choosing()
    {
        qxtest::DialogScript script;
        TFSearchBasket p;
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        QApplication::setActiveWindow(&p);
        QCOMPARE(p.MsBaskets.RecordCount(), 1);   // a basket without goods is not offered
        QCOMPARE(p.MsBaskets.FieldByName(u"KPrice").AsFloat(), 13000.0);
        QCOMPARE(p.MsGoods.RecordCount(), 2);
        QCOMPARE(p.MsGoods.FieldByName(u"K_Name1").AsString(), QStringLiteral("نان"));

        // A count that is no whole number above 0 becomes 1, with its message.
        p.E_Count->setText(QStringLiteral("x"));
        script.Answer(mrOk);
        QTest::mouseClick(p.B_Ok, Qt::LeftButton);
        QCOMPARE(script.LastText(), QStringLiteral("مبلغ رو صحیح وارد کنید"));
        QCOMPARE(p.E_Count->text(), QStringLiteral("1"));
        QVERIFY(p.isVisible());

        // Enter in the list goes to the count, Enter there confirms: the basket and 3.
        p.G_Baskets->setFocus();
        QTest::keyClick(p.G_Baskets, Qt::Key_Return);
        QCOMPARE(p.focusWidget(), p.E_Count);
        p.E_Count->setText(QStringLiteral("3"));
        QTest::keyClick(p.E_Count, Qt::Key_Return);
        QCOMPARE(p.result(), 1);
        QCOMPARE(p.BasketId(), 907);
        QCOMPARE(p.DefualtNum(), 3);
    }

    void nothingToChoose()
    {
        qxtest::DialogScript script;
        TFSearchBasket p;
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.E_Filter->setText(QStringLiteral("ميوه"));
        QCOMPARE(p.MsBaskets.RecordCount(), 0);
        QCOMPARE(p.MsGoods.RecordCount(), 0);
        script.Answer(mrOk);
        QTest::mouseClick(p.B_Ok, Qt::LeftButton);
        QCOMPARE(script.LastText(), QStringLiteral("هيچ کالايي براي انتخاب وجود ندارد"));
        QCOMPARE(p.result(), int(QDialog::Rejected));
        // Delete in the filter clears it: the basket is back.
        QTest::keyClick(p.E_Filter, Qt::Key_Delete);
        QCOMPARE(p.MsBaskets.RecordCount(), 1);
    }
};

QX_TEST_CLASS(TstSearchBasket)
#include "tst_search_basket.moc"
