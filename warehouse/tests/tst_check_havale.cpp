// The goods check against a dispatch note on the real server: the notes open for checking
// and the number box's messages, scanning (a scale barcode counts its weight, a layout
// without weight parts counts 1, the same goods on two lines counts against the first, too
// many scans drive a line below 0 until brought back), a known goods item not on the note
// listed and blocking the end, the issue of one shipment of every line at its full
// quantity (the note then no longer offered), and a database error while issuing shown and
// logged with the panel and the check kept.

#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "warehouse/shipments/UCheckHavaleKala.h"
#include "warehouse/tests/ShipmentFixture.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace qxtest;

namespace {

// A label scale's layout: prefix 21, 13 characters, the code from 3 (5), the weight's whole
// part from 8 (2) and its decimals from 10 (3); or none of the weight parts.
void scaleLayout(bool weight)
{
    SetCompanyOption(&TCompanyOptions::BAB_IsActive, true);
    SetCompanyOption(&TCompanyOptions::BAB_ScalePerfix, QStringLiteral("21"));
    SetCompanyOption(&TCompanyOptions::BAB_BarLen, 13);
    SetCompanyOption(&TCompanyOptions::BAB_KCodeSP, 3);
    SetCompanyOption(&TCompanyOptions::BAB_KCodeLen, 5);
    SetCompanyOption(&TCompanyOptions::BAB_WeightLen, weight ? 5 : 0);
    SetCompanyOption(&TCompanyOptions::BAB_IntSP, 8);
    SetCompanyOption(&TCompanyOptions::BAB_IntLen, weight ? 2 : 0);
    SetCompanyOption(&TCompanyOptions::BAB_DecSP, 10);
    SetCompanyOption(&TCompanyOptions::BAB_DecLen, weight ? 3 : 0);
    SetCompanyOption(&TCompanyOptions::BAB_KPriceLen, 0);
    SetCompanyOption(&TCompanyOptions::BAB_DiscountPriceLen, 0);
    SetCompanyOption(&TCompanyOptions::BAB_TaxPriceLen, 0);
}

} // namespace

class TstCheckHavale : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    static QString left(TFCheckHavaleKala& f)
    {
        QStringList s;
        for (const auto& l : f.Lines)
            s << l.K_Code + u':' + l.K_Num.ToPlainString();
        return s.join(u' ');
    }
    static QStringList scan(TFCheckHavaleKala& f, const QString& code, int answers = 0)
    {
        DialogScript s;
        for (int i = 0; i < answers; ++i)
            s.Accept();
        f.E_Scan->setText(code);
        QTest::keyClick(f.E_Scan, Qt::Key_Return);
        return s.Texts();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("checkhavale"));
        w->Chart();
        w->year(QString::fromUtf8(shipfix::kRows));
    }
    void cleanupTestCase() { w.reset(); }
    void init() { w->year(QStringLiteral("DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz")); }

    // The number box: a text, a number of 0 or less, a note not open for checking; the
    // navigator over the open notes.
    void loadingANote()
    {
        shipfix::Note(w->co(), 5, {{"P", 1}});
        const int shipped = shipfix::Note(w->co(), 6, {{"P", 1}});
        shipfix::Note(w->co(), 9, {{"Q", 1}});
        w->co().ExecSQL(shipfix::Ship(shipped, shipfix::Lines(w->co(), shipped), {1}));
        TFCheckHavaleKala f;
        f.show();
        const auto load = [&](const QString& t) {
            DialogScript s;
            s.Accept();
            f.E_Number->setText(t);
            QTest::keyClick(f.E_Number, Qt::Key_Return);
            return s.Texts().value(0);
        };
        QCOMPARE(load(QStringLiteral("x")), QStringLiteral("در ورود داده دقت نمایید"));
        QCOMPARE(load(QStringLiteral("-2")),
                 QStringLiteral("قبض انبار نمي تونسته باشه با شماره کوچکتر از صفر ذخيره بشه. لطفا شماره ديگه اي وارد کنيد"));
        QCOMPARE(f.E_Number->text(), QString());
        QCOMPARE(load(QStringLiteral("6")), QStringLiteral(" با اين شماره ثبت نگرديده است. لطفا\" شماره ديگري وارد نماييد"));
        QCOMPARE(load(QStringLiteral("9")), QString());
        QCOMPARE(left(f), QStringLiteral("Q:1"));
        QCOMPARE(f.L_Name->text(), QStringLiteral("آرش"));
        f.Navigate(1);
        QCOMPARE(f.E_Number->text(), QStringLiteral("5"));
        f.Navigate(3);
        QCOMPARE(f.E_Number->text(), QStringLiteral("9"));
        f.Navigate(0);
        QCOMPARE(left(f), QStringLiteral("P:1"));
    }

    // The whole check: scans of every kind, the rules of the matched rows, the end refused
    // until everything matches, then one shipment of every line at its full quantity.
    void checkAndIssue()
    {
        Kept<bool> active(&TCompanyOptions::BAB_IsActive);
        const int note = shipfix::Note(w->co(), 7, {{"P", 2}, {"Q", 1}, {"P", 1}, {"W", 2.25}});
        TFCheckHavaleKala f;
        f.show();
        f.E_Number->setText(QStringLiteral("7"));
        f.LoadNumber();
        QVERIFY(!f.E_Scan->isEnabled());
        QTest::mouseClick(f.B_Start, Qt::LeftButton);
        QVERIFY(f.E_Scan->isEnabled() && !f.E_Number->isEnabled());
        // The same goods on two lines: the first line counts, and goes below 0.
        for (int i = 0; i < 3; ++i)
            scan(f, QStringLiteral("111"));
        QCOMPARE(left(f), QStringLiteral("P:-1 Q:1 P:1 W:2.25"));
        QCOMPARE(scan(f, QStringLiteral("Q-U")), QStringList());
        scaleLayout(true);
        scan(f, QStringLiteral("2100042012500"));
        scaleLayout(false);
        scan(f, QStringLiteral("2100042999999"));
        QVERIFY(f.KalaIsBAB);
        QCOMPARE(left(f), QStringLiteral("P:-1 Q:0 P:1 W:0"));
        QCOMPARE(scan(f, QStringLiteral("nothing"), 1), QStringList{QStringLiteral("کد وارد شده صحیح نمی باشد ")});
        QCOMPARE(scan(f, QStringLiteral("999")), QStringList());
        QCOMPARE(f.NotFound.size(), 1);
        {
            DialogScript s;
            s.Accept();
            QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(s.Texts(), QStringList{QStringLiteral("برای ادامه کار مغایرت ها را رفع نمایید")});
        }
        // Brought back: the first line's matched row decreased, the second line moved whole.
        QVERIFY(f.TmpSelectKala.Locate(u"DRowID", 1));
        QTest::mouseClick(f.B_Decrease, Qt::LeftButton);
        QVERIFY(f.TmpHavaleKala.Locate(u"DRowID", 3));
        QTest::mouseClick(f.B_Transfer, Qt::LeftButton);
        QCOMPARE(left(f), QStringLiteral("P:0 Q:0 P:0 W:0"));
        {
            DialogScript s;
            s.Answer(mrYes);
            QTest::mouseClick(f.B_DelAllNotFound, Qt::LeftButton);
        }
        QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(f.Pn_Send->isVisible());
        f.E_Driver->setText(QStringLiteral("رضا"));
        f.edtNuBarName->setText(QStringLiteral("B-1"));

        // A database error while issuing: shown and logged; the panel and the check stay.
        w->year(QStringLiteral(
            "CREATE FUNCTION pg_temp.fail() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'forced'; END $$;"
            "CREATE TRIGGER tst_fail BEFORE INSERT ON dbo.H_Ghabz_Ersal FOR EACH ROW EXECUTE FUNCTION pg_temp.fail()"));
        {
            DialogScript s;
            s.Accept();
            QTest::mouseClick(f.B_Issue, Qt::LeftButton);
            QVERIFY(s.LastText().startsWith(QStringLiteral("ثبت ارسال کالا با مشکل مواجه شد.")));
        }
        QVERIFY(w->log().contains(QStringLiteral("forced")));
        QVERIFY(f.Pn_Send->isVisible());
        QCOMPARE(f.Lines.size(), 4);
        w->year(QStringLiteral("DROP TRIGGER tst_fail ON dbo.H_Ghabz_Ersal"));
        {
            DialogScript s;
            s.Accept();
            QTest::mouseClick(f.B_Issue, Qt::LeftButton);
            QCOMPARE(s.Texts(), QStringList{QStringLiteral("عمل ارسال کالا با شماره 1 ثبت گرديد")});
        }
        QVERIFY(!f.Pn_Send->isVisible());
        QVERIFY(f.Lines.isEmpty() && f.E_Number->isEnabled());
        QCOMPARE(text(QStringLiteral("SELECT string_agg(d.K_Code || ':' || trim_scale(d.K_Qty1)::text, ' ' ORDER BY d.RowID) "
                                     "FROM dbo.D_Havaleh_Ersal d JOIN dbo.H_Ghabz_Ersal e ON e.Id_Ersal = d.Ersal_ID "
                                     "WHERE e.Id_Havaleh = %1")
                          .arg(note)),
                 QStringLiteral("P:3 Q:1 W:2.25"));
        QCOMPARE(text(QStringLiteral("SELECT DriverName || '/' || Extra2 FROM dbo.H_Ghabz_Ersal")), QStringLiteral("رضا/B-1"));
        DialogScript s;
        s.Accept();
        f.E_Number->setText(QStringLiteral("7"));
        f.LoadNumber();
        QVERIFY(s.LastText().contains(QStringLiteral("ثبت نگرديده است")));
    }
};

QX_TEST_CLASS(TstCheckHavale)
#include "tst_check_havale.moc"
