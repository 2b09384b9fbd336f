// The shipment screens against the real server: the list of dispatch notes (only those of
// a party, their states), a shipment recorded through the dialog (the remainder, a
// quantity refused and asked again, the note sent in full and then refused), a shipment
// deleted, removing a chosen goods item in every warehouse, the rights on the screen, and
// the transport companies' list (created with each code, changed, deleted, chosen; the
// dialog's checks; a year that takes no changes; the cities with their provinces).

#include "core/UAccess.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "warehouse/shipments/UListHavale.h"
#include "warehouse/shipments/UTransportation.h"
#include "warehouse/tests/ShipmentFixture.h"
#include "warehouse/tests/StockTests.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace qxtest;

class TstShipments : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    QVariant value(const QString& sql) { return w->yearValue(sql); }
    QString text(const QString& sql) { return value(sql).toString(); }

    std::unique_ptr<TFListHavale> list()
    {
        auto f = std::make_unique<TFListHavale>();
        f->E_AzDate->SetDate(QStringLiteral("1403/01/01"));
        f->E_TaDate->SetDate(QStringLiteral("1403/12/29"));
        f->show();
        f->ApplyDates();
        return f;
    }
private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("shipscreens"));
        w->Chart();
        w->year(QString::fromUtf8(shipfix::kRows));
        w->year(QStringLiteral("INSERT INTO dbo.TaxCity (CityCode, CityName, OstanCode) VALUES "
                               "('10', 'تهران', NULL), ('1001', 'ری', '10'), ('1002', 'شمیران', '10'), ('20', 'فارس', NULL), "
                               "('2001', 'شیراز', '20') ON CONFLICT DO NOTHING"));
        w->LoggedIn(QStringLiteral("5001"), {"F_SendHavaleh"});
        FDM0->ThisYearIsActive = true;
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        w->year(QStringLiteral("DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz; DELETE FROM dbo.Transportation"));
        UserAccess.F_SendHavaleh = {FA_New, FA_View, FA_Edit, FA_Del};
    }

    // Only notes of a party are listed. A line of 10 shipped as 6 stays unsent; 5 more is
    // refused in the dialog and asked again; 4 more sends it in full, and F2 refuses it
    // then; deleting a shipment makes its goods unsent again.
    void shipInParts()
    {
        const int note = shipfix::Note(w->co(), 7, {{"P", 10}});
        shipfix::Note(w->co(), 8, {{"P", 1}}, QStringLiteral("10100020"));
        auto f = list();
        QCOMPARE(f->MsHavale.RecordCount(), 1);
        QCOMPARE(f->MsHavale.FieldByName(u"State").AsString(), QStringLiteral("ارسال نشده"));
        QCOMPARE(f->MsHavale.FieldByName(u"G_Name").AsString(), QStringLiteral("آرش"));

        const auto ship = [&](const QStringList& quantities, QStringList* seen = nullptr) {
            f->ShowDialog = [&](TFHavaleErsal_NE& d) {
                if (d.property("done").toBool())
                    return false;
                d.setProperty("done", true);
                DialogScript s;
                for (const QString& q : quantities) {
                    if (q == QLatin1String("!"))
                        s.Accept();
                    else
                        s.Input(q);
                }
                d.E_Driver->setText(QStringLiteral("رضا"));
                d.AddOne();
                if (seen)
                    *seen = s.Texts();
                return d.Validate();
            };
            DialogScript s;
            s.Accept();
            f->NewShipment();
            return s.Texts();
        };
        QCOMPARE(ship({QStringLiteral("6")}), QStringList{QStringLiteral("عمل ارسال کالا با شماره 1 ثبت گرديد")});
        QCOMPARE(f->MsHavale.FieldByName(u"State").AsString(), QStringLiteral("ارسال نشده"));
        QCOMPARE(f->MsErsal.RecordCount(), 1);
        QCOMPARE(f->L_Driver->text(), QStringLiteral("رضا"));
        QStringList seen;
        ship({QStringLiteral("5"), QStringLiteral("!"), QStringLiteral("4")}, &seen);
        QVERIFY(seen.contains(QStringLiteral("تعداد وارد شده بزرگتر از تعداد کالاي ارسال نشده مي باشد.")));
        QCOMPARE(f->MsHavale.FieldByName(u"State").AsString(), QStringLiteral("ارسال کامل"));
        QCOMPARE(text(QStringLiteral("SELECT ErsalKamel FROM dbo.H_Ghabz WHERE Id_Ghabz = %1").arg(note)), QStringLiteral("Y"));
        {
            DialogScript s;
            s.Accept();
            f->NewShipment();
            QCOMPARE(s.Texts(), QStringList{QStringLiteral("تمامي کالاهاي اين حواله ارسال شده اند.")});
        }
        {
            DialogScript s;
            s.Answer(mrYes).Accept();
            QVERIFY(f->MsErsal.RecordCount() == 2);
            QTest::keyClick(f.get(), Qt::Key_F3);
            QCOMPARE(s.Texts().value(1), QStringLiteral("حذف ارسال کالا با موفقيت انجام شد."));
        }
        QCOMPARE(text(QStringLiteral("SELECT ErsalKamel FROM dbo.H_Ghabz WHERE Id_Ghabz = %1").arg(note)), QStringLiteral("N"));
        QCOMPARE(f->MsHavale.FieldByName(u"State").AsString(), QStringLiteral("ارسال نشده"));
    }

    // The dialog's lists: the remainder falls by what is chosen; removing a chosen row
    // removes every chosen row of that goods item in every warehouse; an empty choice is
    // refused on saving.
    void chooseAndRemove()
    {
        const int note = shipfix::Note(w->co(), 7, {{"P", 5}, {"P", 3, "102"}, {"Q", 2}});
        TFHavaleErsal_NE d(note);
        QCOMPARE(d.MsSendKala.RecordCount(), 3);
        {
            DialogScript s;
            s.Input(QStringLiteral("2"));
            d.AddOne();
        }
        QCOMPARE(Quantity::FromValue(d.MsSendKala.FieldByName(u"NotSend").Value()).ToPlainString(), QStringLiteral("3"));
        d.AddAll();
        QCOMPARE(d.TmpSendKala.RecordCount(), 4);
        d.TmpSendKala.First();
        d.RemoveOne();
        QCOMPARE(d.TmpSendKala.RecordCount(), 1);
        QCOMPARE(d.TmpSendKala.FieldByName(u"K_Code").AsString(), QStringLiteral("Q"));
        d.RemoveAll();
        DialogScript s;
        s.Accept();
        QVERIFY(!d.Validate());
        QCOMPARE(s.Texts(), QStringList{QStringLiteral("هيچ كالايي انتخاب نشده است")});
    }

    // Without 111201 or 111202 the screen refuses the command.
    void rightsOnTheScreen()
    {
        shipfix::Note(w->co(), 7, {{"P", 10}});
        auto f = list();
        UserAccess.F_SendHavaleh = {};
        DialogScript s;
        s.Accept().Accept();
        f->NewShipment();
        f->DeleteShipment();
        QCOMPARE(s.Texts().size(), 2);
        QVERIFY(s.Texts()[0].startsWith(QStringLiteral("کاربر محترم ، شما اختيار انجام اين عمل را نداريد")));
    }

    // The driver taken from the transport companies (Insert): the company's name and mobile.
    void driverFromACompany()
    {
        w->year(QStringLiteral("INSERT INTO dbo.Transportation (TC_Name, T_Mobile, T_Tel1) VALUES ('باربری نمونه', '0912-7', '021')"));
        const int note = shipfix::Note(w->co(), 7, {{"P", 1}});
        TFHavaleErsal_NE d(note);
        DialogScript s;
        s.Do([](QDialog& host) {
            if (auto* t = host.findChild<TFTransportation*>())
                QTest::mouseClick(t->B_Select, Qt::LeftButton);
        });
        QTest::keyClick(&d, Qt::Key_Insert);
        QCOMPARE(d.E_Driver->text() + u'|' + d.edtDriverTel->text(), QStringLiteral("باربری نمونه|0912-7"));
    }

    // The current note's shipments and the period's, printed on their templates.
    void prints()
    {
        const int note = shipfix::Note(w->co(), 7, {{"P", 10}});
        w->co().ExecSQL(shipfix::Ship(note, shipfix::Lines(w->co(), note), {4}));
        auto f = list();
        const QString one = stocktests::PreviewTexts([&] { f->PrintShipment(); }).join(u' ');
        QVERIFY2(one.contains(QStringLiteral("حواله ارسال کالا")) && one.contains(QStringLiteral("راننده"))
                     && one.contains(QStringLiteral("پيچ")),
                 qPrintable(one));
        const QString period = stocktests::PreviewTexts([&] { f->PrintReport(); }).join(u' ');
        QVERIFY2(period.contains(QStringLiteral("گزارش ارسال حواله ها")) && period.contains(QStringLiteral("1403/01/15"))
                     && period.contains(QStringLiteral("پيچ")),
                 qPrintable(period));
    }

    // Transport companies: created (1, -3, -4 with their messages), changed by RowID with
    // the city kept by its name, deleted, chosen (name and mobile). The dialog refuses a
    // name without a telephone or mobile; the city list holds the cities with their
    // provinces. In a year that takes no changes the list only serves for choosing.
    void transportCompanies()
    {
        TFTransportation f;
        f.show();
        const auto create = [&](const QString& code, const QString& name, const QString& mobile, const QString& tel) {
            DialogScript s;
            s.Do([=](QDialog& d) {
                auto& e = static_cast<TFTransportation_NE&>(d);
                e.E_Code->setText(code);
                e.E_Name->setText(name);
                e.E_Mobile->setText(mobile);
                e.E_Tel1->setText(tel);
                e.Cx_City->SetKeyValue(QStringLiteral("2001"));
                e.Confirm();
                if (d.isVisible())
                    d.reject();
            });
            // The message, then the dialog shown again after a refusal.
            s.Accept().Reject();
            QTest::mouseClick(f.B_New, Qt::LeftButton);
            QStringList texts = s.Texts();
            texts.removeAll(QString());
            texts.removeAll(QStringLiteral("ايجاد اشخاص"));
            return texts;
        };
        QCOMPARE(create(QStringLiteral("11"), QStringLiteral("باربری كيان"), QStringLiteral("0912-111"), {}),
                 QStringList{QStringLiteral("شرکت مورد نظر به درستی ثبت شد")});
        QCOMPARE(create(QStringLiteral("11"), QStringLiteral("دیگر"), {}, QStringLiteral("021")).value(0),
                 QStringLiteral(" این کد   تکراری ميباشد"));
        QCOMPARE(create(QStringLiteral("12"), QStringLiteral("باربری کیان"), {}, QStringLiteral("021")).value(0),
                 QStringLiteral("نام   شرکت تکراري ميباشد"));
        QCOMPARE(create(QStringLiteral("13"), QStringLiteral("بی تلفن"), {}, {}).value(0),
                 QStringLiteral("تلفني براي دسترسي به پرسنل ثبت نشده است"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(T_Code || '/' || TC_Name || '/' || T_City, ' ') FROM dbo.Transportation")),
                 QStringLiteral("11/باربری كيان/شیراز"));
        {
            TFTransportation_NE d;
            QCOMPARE(d.MsCity.RecordCount(), 3);
            QVERIFY(d.MsCity.Locate(u"CityName", QStringLiteral("شیراز")));
            QCOMPARE(d.MsCity.FieldByName(u"OstanName").AsString(), QStringLiteral("فارس"));
        }
        // A change keeps the city by its name.
        {
            DialogScript s;
            s.Do([](QDialog& d) {
                auto& e = static_cast<TFTransportation_NE&>(d);
                QCOMPARE(e.Cx_City->currentText(), QStringLiteral("شیراز"));
                e.E_Manager->setText(QStringLiteral("مدیر"));
                e.Confirm();
            });
            s.Accept();
            QTest::mouseClick(f.B_Edit, Qt::LeftButton);
            QCOMPARE(s.LastText(), QStringLiteral("تغييرات مورد نظر به درستي اعمال شد"));
        }
        QCOMPARE(text(QStringLiteral("SELECT TM_Name || '/' || T_City FROM dbo.Transportation")), QStringLiteral("مدیر/شیراز"));
        // Chosen: the name and mobile.
        QTest::mouseClick(f.B_Select, Qt::LeftButton);
        QVERIFY(f.Chosen);
        QCOMPARE(f.ChosenName + u'|' + f.ChosenMobile, QStringLiteral("باربری كيان|0912-111"));
        // In a year that takes no changes, the commands do nothing; choosing still works.
        {
            Kept<bool> active(FDM0->ThisYearIsActive);
            FDM0->ThisYearIsActive = false;
            TFTransportation closed;
            closed.show();
            QVERIFY(!closed.B_New->isEnabled() && !closed.B_Edit->isEnabled() && !closed.B_Delete->isEnabled());
            DialogScript s;
            QTest::keyClick(&closed, Qt::Key_F2);
            QCOMPARE(s.ShownDialogs().size(), 0);
            QTest::mouseClick(closed.B_Select, Qt::LeftButton);
            QVERIFY(closed.Chosen);
        }
        {
            DialogScript s;
            s.Answer(mrYes).Accept();
            QTest::mouseClick(f.B_Delete, Qt::LeftButton);
            QCOMPARE(s.Texts().value(1), QStringLiteral("حذف بدرستی انجام شد"));
        }
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Transportation")), QStringLiteral("0"));
        DialogScript s;
        s.Accept();
        f.Choose();
        QCOMPARE(s.Texts(), QStringList{QStringLiteral("هيچ داده اي انتخاب نشده است")});
    }
};

QX_TEST_CLASS(TstShipments)
#include "tst_shipments.moc"
