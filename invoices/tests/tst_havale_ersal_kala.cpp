// The shipment parts of an invoice line against the real server: the five checks in their
// order (a month of 13 refused), parts of 60 and 40 on a line of 100 and a further 1
// refused, a part deleted and entered again, a copy counted with its original, and the
// line dialog's "حواله ارسال" asking for a line of 2 packs of 12 as 24.

#include "invoices/UHavaleErsalKala.h"
#include "invoices/USelectKala.h"

#include "core/UMessages.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "warehouse/variants/UVariantParts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Drives the shipment-part dialog as a user would and reads the parts back from dbo.TmpGhabzErsal.
// The company database, goods G1 in warehouse 101 and a temporary invoice header are made once for
// the run; doc carries that header to the helpers, and init() empties the parts table so that
// tests do not meet one another's rows. parts() opens a dialog for a given request, add() enters a
// part, and stored() tells what reached the table. A DialogScript has to be set up ahead of the
// action whose message it answers.
class TstHavaleErsalKala : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // The temporary header made in initTestCase(). The dialogs write their parts under it and
    // stored() filters on it.
    int doc = 0;

    QVariant value(const QString& sql) { return w->yearValue(sql); }
    // The part typed into the boxes and added; the messages it showed.
    static QStringList add(TFHavaleErsalKala& f, const QString& date, const QString& qty, const QString& waybill = QStringLiteral("W1"))
    {
        // The boxes are filled afresh on each call, so a part does not depend on what the dialog
        // left in them after the last one.
        f.E_date->SetDate(date);
        f.edtNuBarName->setText(waybill);
        f.E_Driver->setText(QStringLiteral("رضا"));
        f.E_CarNu->setText(QStringLiteral("12ب345"));
        f.CxQuantity->setText(qty);
        // The script stands before the click because a message box would hold mouseClick until it
        // is answered. With no message the list is empty, which is how callers recognise an
        // accepted part.
        qxtest::DialogScript s;
        s.Accept();
        QTest::mouseClick(f.B_Add, Qt::LeftButton);
        return s.Texts();
    }
    // Opens the dialog on goods G1 of warehouse 101 under doc. The header, the codes and the
    // request are in place before initFrom() and show(); the caller owns the dialog.
    std::unique_ptr<TFHavaleErsalKala> parts(Quantity request)
    {
        auto f = std::make_unique<TFHavaleErsalKala>();
        f->TmpFactorId = doc;
        f->Selected_ACode = QStringLiteral("101");
        f->Selected_KCode = QStringLiteral("G1");
        f->SetRequest(request);
        f->initFrom();
        f->show();
        return f;
    }
    // The parts of doc as quantity@date in the order entered, such as "60@1403/02/01
    // 40@1403/02/05". trim_scale drops trailing zeros, and coalesce turns the null that string_agg
    // gives for no rows into an empty string.
    QString stored()
    {
        return value(QStringLiteral("SELECT coalesce(string_agg(trim_scale(K_Qty1)::text || '@' || dbo.pdate(HDate), ' ' ORDER BY AutoID), '') "
                                    "FROM dbo.TmpGhabzErsal WHERE TmpHeader_ID = %1")
                         .arg(doc))
            .toString();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("havaleersalkala"));
        // The pack size of 12 agrees with SKala_InBox in fromTheLineDialog().
        w->year(QStringLiteral(
            "INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('101', 'انبار يک', false);"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind, K_NuInBox) VALUES ('G1', 'پيچ', false, 'I', 12);"
            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('101', 'G1')"));
        doc = value(QStringLiteral("SELECT dbo.New_TmpHFactor()")).toInt();
    }
    void cleanupTestCase() { w.reset(); }
    void init() { w->year(QStringLiteral("DELETE FROM dbo.TmpGhabzErsal")); }

    // Each row spoils one box and leaves the others valid, so the message belongs to that box. The
    // waybill of one space shows that blanks count as empty, and 101 is one above the request of
    // 100.
    void checksInTheirOrder_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("waybill");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("car");
        QTest::addColumn<QString>("qty");
        QTest::addColumn<QString>("message");
        QTest::newRow("a month of 13") << "1403/13/01" << "W" << "D" << "C" << "1" << "تاريخ ارسال را درست وارد نمائيد.";
        QTest::newRow("no waybill") << "1403/02/01" << " " << "D" << "C" << "1" << "شماره بارنامه را وارد نمایید";
        QTest::newRow("no driver") << "1403/02/01" << "W" << "" << "C" << "1" << "نام راننده را وارد نمایید";
        QTest::newRow("no vehicle number") << "1403/02/01" << "W" << "D" << "" << "1" << "شماره ماشین را وارد نمایید.";
        QTest::newRow("above the request") << "1403/02/01" << "W" << "D" << "C" << "101" << "تعداد وارد شده بیش از تعداد درخواستی است.";
    }
    // Fills the boxes itself because add() has a fixed driver and vehicle number. A refusal must
    // show exactly one message and store nothing.
    void checksInTheirOrder()
    {
        QFETCH(QString, date);
        QFETCH(QString, waybill);
        QFETCH(QString, driver);
        QFETCH(QString, car);
        QFETCH(QString, qty);
        QFETCH(QString, message);
        auto f = parts(Quantity(100));
        f->E_date->SetDate(date);
        f->edtNuBarName->setText(waybill);
        f->E_Driver->setText(driver);
        f->E_CarNu->setText(car);
        f->CxQuantity->setText(qty);
        qxtest::DialogScript s;
        s.Accept();
        f->AddItem();
        QCOMPARE(s.Texts(), QStringList{message});
        QCOMPARE(stored(), QString());
    }

    void partsOfALine()
    {
        auto f = parts(Quantity(100));
        QCOMPARE(add(*f, QStringLiteral("1403/02/01"), QStringLiteral("60")), QStringList());
        QCOMPARE(add(*f, QStringLiteral("1403/02/05"), QStringLiteral("40")), QStringList());
        QCOMPARE(variants::BoxQuantity(f->EdSelected), Quantity(100));
        // 60 and 40 have used up the request of 100, so a further 1 would make 101.
        QCOMPARE(add(*f, QStringLiteral("1403/02/06"), QStringLiteral("1")),
                 QStringList{QStringLiteral("تعداد وارد شده بیش از تعداد درخواستی است.")});
        QCOMPARE(stored(), QStringLiteral("60@1403/02/01 40@1403/02/05"));
        // The part of 40 deleted (F3, Yes); then a part of 40 again.
        f->MsList.Last();
        {
            qxtest::DialogScript s;
            s.Answer(mrYes);
            // The key goes to the dialog itself and acts on the part that MsList stands on, here
            // the last one.
            QTest::keyClick(f.get(), Qt::Key_F3);
            QCOMPARE(s.Texts(), QStringList{QStringLiteral("آيا مطمئن به حذف اين حواله ارسال کالا  هستيد؟")});
        }
        QCOMPARE(stored(), QStringLiteral("60@1403/02/01"));
        // With the 40 deleted, 60 remain and 40 are free again, so the same quantity now passes.
        QCOMPARE(add(*f, QStringLiteral("1403/02/07"), QStringLiteral("40")), QStringList());
        QCOMPARE(stored(), QStringLiteral("60@1403/02/01 40@1403/02/07"));
        // A copy (F4) of a part into the boxes, added: counted with the others.
        f->MsList.First();
        // F4 fills the boxes from the first part and stores nothing yet. Adding it would make 60 +
        // 40 + 60 = 160 against 100.
        QTest::keyClick(f.get(), Qt::Key_F4);
        QCOMPARE(f->edtNuBarName->text(), QStringLiteral("W1"));
        QCOMPARE(variants::BoxQuantity(f->CxQuantity), Quantity(60));
        qxtest::DialogScript s;
        s.Accept();
        f->AddItem();
        QCOMPARE(s.Texts(), QStringList{QStringLiteral("تعداد وارد شده بیش از تعداد درخواستی است.")});
    }

    // The line dialog's button opens the parts for the line's quantity in main units.
    void fromTheLineDialog()
    {
        TSelectKalaOpen o;
        o.Mode = SF_kind::SF_FO;
        o.TmpFactorId = doc;
        o.A_Code = QStringLiteral("101");
        o.A_Name = QStringLiteral("انبار يک");
        o.K_Code = QStringLiteral("G1");
        o.K_Name = QStringLiteral("پيچ");
        // Two packs of 12 must reach the parts dialog as 2 x 12 = 24, not as 2.
        o.SKala_InBox = Quantity(12);
        o.SKala_Packing = TKalaPacking::SP_Pack;
        o.Qty = Quantity(2);
        o.ShowShipment = true;
        TFSelectKala d;
        d.Open(o);
        d.show();
        QVERIFY(d.Btn_HavaleErsal->isVisible());
        QString request, goods;
        qxtest::DialogScript s;
        // Runs on the dialog the button opens. The cast is unchecked, so that dialog must be
        // TFHavaleErsalKala; its values are read here, while it is open, and done(1) closes it so
        // that mouseClick can return.
        s.Do([&](QDialog& dlg) {
            auto& f = static_cast<TFHavaleErsalKala&>(dlg);
            request = variants::BoxQuantity(f.EdRequest).ToPlainString();
            goods = f.LKalaName->text() + u'/' + f.Selected_KCode + u'/' + QString::number(f.TmpDetailRowID);
            dlg.done(1);
        });
        QTest::mouseClick(d.Btn_HavaleErsal, Qt::LeftButton);
        QCOMPARE(request, QStringLiteral("24"));
        QCOMPARE(goods, QStringLiteral("پيچ/G1/0"));
        // The line dialog is still shown, so isVisible() being false comes from the button itself
        // and not from a hidden parent.
        o.ShowShipment = false;
        d.Open(o);
        QVERIFY(!d.Btn_HavaleErsal->isVisible());
        d.hide();
    }
};

QX_TEST_CLASS(TstHavaleErsalKala)
#include "tst_havale_ersal_kala.moc"
