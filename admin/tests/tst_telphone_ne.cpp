// The phone book's contact dialog as a clerk fills it: Enter through the boxes in their
// order to OK, telephone boxes taking digits and "-" only, the site and e-mail Latin
// letters, "@" and "."; the job groups of the party groupings, the first chosen; the
// entries' checks in their order (a change of the contact itself passing the duplicate
// checks except at the point of sale); the entries as New_Tele's arguments.

#include "admin/UTelPhone_NE.h"

#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TstTelPhoneNE : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    void exec(const QString& sql) { w->co().ExecSQL(sql); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("telphone"));
        exec(QStringLiteral("DELETE FROM dbo.Telephone; DELETE FROM dbo.Defined_Value WHERE Kind = 14; "
                            "INSERT INTO dbo.Defined_Value (Num, Note, Kind) VALUES (2, 'خرده فروش', 14), (1, 'بنکدار', 14); "
                            "INSERT INTO dbo.Telephone (AutoID, Name, Tel_1, Mobile, Title) VALUES "
                            "(7, 'علي رضايي', '021-7', '0912', 'بنکدار')"));
    }
    void cleanupTestCase() { w.reset(); }

    void keysAndBoxes()
    {
        TFTelPhone_NE d;
        d.show();
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QCOMPARE(d.C_Title->currentText(), QStringLiteral("بنکدار"));
        QCOMPARE(d.C_Title->count(), 2);
        const QList<QWidget*> order = {d.E_Name,   d.E_BirthDate, d.E_Tel1,       d.E_Mobile,     d.E_Tel2,    d.E_Fax,
                                       d.E_Site,   d.E_Mail,      d.E_Company,    d.C_Title,      d.E_JobTitle, d.E_TelCompany,
                                       d.E_CompanyAdd, d.E_TelHome, d.E_HomeAdd, d.E_Note,      d.B_Ok};
        d.E_Name->setFocus();
        for (int i = 1; i < order.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget()->objectName(), order[i]->objectName());
        }
        QTest::keyClicks(d.E_Tel1, QStringLiteral("021a-55 5"));
        QCOMPARE(d.E_Tel1->text(), QStringLiteral("021-555"));
        QTest::keyClicks(d.E_Mail, QStringLiteral("ali@x.ir9"));
        QCOMPARE(d.E_Mail->text(), QStringLiteral("ali@x.ir"));
        d.reject();
    }

    void checks_data()
    {
        QTest::addColumn<int>("guyCode");
        QTest::addColumn<QString>("app");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("tel");
        QTest::addColumn<QString>("mobile");
        QTest::addColumn<QString>("mail");
        QTest::addColumn<bool>("groups");
        QTest::addColumn<QString>("message");   // empty: accepted
        const QString ok;
        QTest::newRow("no name") << 0 << "" << " " << "" << "021-1" << "" << "" << true << "نام شخص را وارد کنيد";
        QTest::newRow("same name and mobile, folded") << 0 << "" << "علی رضایی" << "" << "021-1" << "0912" << "" << true
                                                      << "نام شخص وارد شده تکراري مي باشد.لطفا دوباره وارد نمائيد.";
        QTest::newRow("bad birth date") << 0 << "" << "زهرا" << "1403/13/01" << "021-1" << "" << "" << true
                                        << "تاريخ تولد را درست وارد کنيد";
        QTest::newRow("no telephone") << 0 << "" << "زهرا" << "" << "" << "" << "" << true << "تلفن را وارد کنيد";
        QTest::newRow("telephone taken") << 0 << "" << "زهرا" << "" << "021-7" << "" << "" << true
                                         << "شماره تلفن وارد شده تکراري است.لطفا دوباره وارد نمائيد.";
        QTest::newRow("mail without @") << 0 << "" << "زهرا" << "" << "021-1" << "" << "zahra.ir" << true
                                        << "پست الکترونيک را درست وارد کنيد";
        QTest::newRow("no job group") << 0 << "" << "زهرا" << "" << "021-1" << "" << "" << false << "گروه شغلي را درست انتخاب نماييد";
        QTest::newRow("new contact") << 0 << "" << "زهرا" << "1370/05/20" << "021-1" << "0935" << "z@x.ir" << true << ok;
        QTest::newRow("the contact itself") << 7 << "" << "علي رضايي" << "" << "021-7" << "0912" << "" << true << ok;
        QTest::newRow("itself at the point of sale") << 7 << "QXPOS" << "علي رضايي" << "" << "021-7" << "0912" << "" << true
                                                     << "نام شخص وارد شده تکراري مي باشد.لطفا دوباره وارد نمائيد.";
    }
    void checks()
    {
        QFETCH(int, guyCode);
        QFETCH(QString, app);
        QFETCH(QString, name);
        QFETCH(QString, birth);
        QFETCH(QString, tel);
        QFETCH(QString, mobile);
        QFETCH(QString, mail);
        QFETCH(bool, groups);
        QFETCH(QString, message);
        qxtest::Kept<QString> edition{&TInstallation::AppExeName};
        SetInstallationValue(&TInstallation::AppExeName, app);
        TFTelPhone_NE d;
        d.GuyCode = guyCode;
        d.E_Name->setText(name);
        d.E_BirthDate->setText(birth);
        d.E_Tel1->setText(tel);
        d.E_Mobile->setText(mobile);
        d.E_Mail->setText(mail);
        if (!groups)
            d.C_Title->clear();
        qxtest::DialogScript script;
        script.Answer(mrOk);
        const bool passed = d.CheckContactInput();
        if (d.C_Title->view()->isVisible())
            d.C_Title->hidePopup();
        QCOMPARE(passed, message.isEmpty());
        QCOMPARE(script.Texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty() || guyCode)
            return;
        const TRecord r = d.Entries();
        QCOMPARE(r.Value(u"BierthDate").toDate(), FarsiStrToDate(QStringLiteral("1370/05/20")));
        QCOMPARE(r.Text(u"Title") + u'|' + r.Text(u"Mail") + u'|' + r.Text(u"Mobile"), QStringLiteral("بنکدار|z@x.ir|0935"));
        QVERIFY(r.Value(u"Tel_2").isNull() && r.Value(u"Note").isNull());
    }
};

QX_TEST_CLASS(TstTelPhoneNE)
#include "tst_telphone_ne.moc"
