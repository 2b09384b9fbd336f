// The service item pickers: the kinds a sale and a purchase invoice offer, the filter's
// pattern with "+", selecting from an empty list, and the line dialog's amount, its checks
// in order, its description taken from the item and its Insert over the kind's list.

#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "drafts/UServiceKind.h"
#include "drafts/USearchKalaS.h"
#include "platform/db/Query.h"
#include "shell/UDefined_Value.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace qxtest;

namespace {

// Typed character by character, as a keyboard of any layout sends them.
void typeText(QWidget* w, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class TstServicePickers : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;
    std::unique_ptr<TFDM2> dm2;

    void exec(const QString& sql) { w->year(sql); }
    QString codes(db::Query& q)
    {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName(u"Ks_Code").AsString();
        q.First();
        out.sort();
        return out.join(u' ');
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("servicepickers"));
        w->LoggedIn(QStringLiteral("5000"), {"F_KalaS"});
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        exec(QStringLiteral(
            "DELETE FROM dbo.TmpH_FS; DELETE FROM dbo.KalaS; DELETE FROM dbo.Ks_Group; DELETE FROM dbo.KalaId; DELETE FROM dbo.Unit1;"
            "INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (1, 'ساعت');"
            "INSERT INTO dbo.Ks_Group (Ks_GCode, Ks_GName) VALUES (1, 'نصب'), (2, 'تعمير');"
            "INSERT INTO dbo.KalaS (Ks_Code, Ks_Name, Ks_GCode, Ks_UCode, Ks_Kind, Ks_PrFo, Ks_PrKh, Ks_Desc, Ks_IsActive) VALUES "
            "('000001', 'نصب کولر گازي', 1, 1, '0', 0, 700, NULL, true),"
            "('000002', 'تعمير کولر', 2, 1, '1', 1001, 0, 'تعمير کامل', true),"
            "('000003', 'نصب آنتن', 1, 1, '2', 50, 40, NULL, true),"
            "('000004', 'شستشو', 1, 1, NULL, 10, 10, NULL, true),"
            "('000005', 'کهنه', 1, 1, '2', 10, 10, NULL, false);"));
    }
    void cleanupTestCase()
    {
        FDM2 = nullptr;
        dm2.reset();
        w.reset();
    }

    // A sale offers kinds 1, 2 and NULL, a purchase 0, 2 and NULL; inactive items never.
    // The filter "نصب+کولر" keeps names with both words in that order; a group restricts.
    void theSearchOffersTheKindsItems()
    {
        db::Query& q = FDM1->MsKalaSExists;
        PrepareServiceItems(q, ServiceKind(Type_FS::S_FS_FO));
        QCOMPARE(codes(q), QStringLiteral("000002 000003 000004"));
        PrepareServiceItems(q, ServiceKind(Type_FS::S_FS_KH));
        QCOMPARE(codes(q), QStringLiteral("000001 000003 000004"));
        DialogScript script;
        TFSearchKalaS s;
        s.DsKalaS = &q;
        script.Do([&](QDialog&) {
            typeText(s.Ed_Filter, QStringLiteral("نصب+کولر"));
            QCOMPARE(q.RecordCount(), 1);
            QCOMPARE(q.FieldByName(u"Ks_Code").AsString(), QStringLiteral("000001"));
            QTest::keyClick(s.Ed_Filter, Qt::Key_Delete);
            QCOMPARE(q.RecordCount(), 3);
            s.Cx_Group->SetKeyValue(2);
            s.GroupChosen();
            QCOMPARE(q.RecordCount(), 0);
            QTest::mouseClick(s.B_Select, Qt::LeftButton);   // an empty list: told, cancelled
        }).Answer(mrClose);
        QCOMPARE(s.ShowModal(), int(QDialog::Rejected));
        QCOMPARE(script.LastText(), QStringLiteral("هيچ کالايي براي انتخاب وجود ندارد"));
        // Clearing the group shows every group's items again; Enter in the grid selects.
        s.Cx_Group->SetKeyValue(QVariant());
        s.GroupChosen();
        QCOMPARE(q.RecordCount(), 3);
        q.Locate(u"Ks_Code", QStringLiteral("000003"));
        script.Do([&](QDialog&) { QTest::keyClick(s.Grid, Qt::Key_Return); });
        QCOMPARE(s.ShowModal(), int(QDialog::Accepted));
        QCOMPARE(q.FieldByName(u"Ks_Code").AsString(), QStringLiteral("000003"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The line: 2.5 × 1001 gives 2502; the checks in order with their boxes; a new line's
    // description from the item; Insert on 12 takes description 12 of the sale list.
    void theLineDialog()
    {
        db::Query& q = FDM1->MsKalaSExists;
        PrepareServiceItems(q, ServiceKind(Type_FS::S_FS_FO));
        QVERIFY(q.Locate(u"Ks_Code", QStringLiteral("000002")));
        TFSelectKalaS d(ServiceKind(Type_FS::S_FS_FO));
        d.FillFromItem(q, true);
        QCOMPARE(d.windowTitle(), QStringLiteral("انتخاب كالا جهت فروش خدمات"));
        QCOMPARE(d.Ks_Note->text(), QStringLiteral("تعمير کامل"));
        QCOMPARE(d.Ks_Price->text(), QStringLiteral("1001"));
        QTest::keyClicks(d.Ks_Qty, "2.5x");
        QCOMPARE(d.Ks_Qty->text(), QStringLiteral("2.5"));
        QCOMPARE(d.LineAmount(), Currency::FromRials(2502));
        QCOMPARE(d.T_MABLAGH_KOL->text(), QStringLiteral("2,502"));

        DialogScript script;
        struct Case {
            QString qty, price, discount, note, message;
            QLineEdit* focus;
        };
        const QList<Case> cases = {
            {"0", "1001", "", "x", QStringLiteral("لطفا\" تعداد يا مقدار کالا را وارد نماييد"), d.Ks_Qty},
            {"1", "0", "", "x", QStringLiteral("قيمت کالا نمي توان کوچکتر يا برابر با صفر باشد"), d.Ks_Price},
            {"2", "100", "200", "x", QStringLiteral("مبلغ تخفيف نمي توان بيشتر يا برابر با مبلغ كالا باشد"), d.Ks_Price},
            {"2", "100", "", " ", QStringLiteral("شرح خدمات را وارد کنيد."), d.Ks_Note},
        };
        d.show();
        for (const Case& c : cases) {
            d.Ks_Qty->setText(c.qty);
            d.Ks_Price->setText(c.price);
            d.Ks_Takhfif->setText(c.discount);
            d.Ks_Note->setText(c.note);
            script.Answer(mrClose);
            QTest::mouseClick(d.B_Ok, Qt::LeftButton);
            QCOMPARE(script.LastText(), c.message);
            QVERIFY(d.isVisible());
            QCOMPARE(QApplication::focusWidget() == c.focus || d.focusWidget() == c.focus, true);
        }
        // Enter in the discount accepts.
        d.Ks_Note->setText(QStringLiteral("تعمير"));
        d.Ks_Takhfif->setText(QStringLiteral("2"));
        d.Ks_Takhfif->setFocus();
        QTest::keyClick(d.Ks_Takhfif, Qt::Key_Return);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(d.LineAmount(), Currency::FromRials(198));

        // Insert over the kind's list: 12 is replaced, an unknown number empties the box.
        const TDefinedValueKind& v = DefinedValueKind(TDefined_Value_Type(ServiceKind(Type_FS::S_FS_FO).lineValues));
        exec(QStringLiteral("INSERT INTO dbo.Defined_Value (Num, Note, Kind, Typ) VALUES (12, 'سرويس دوره اي', %1, %2)")
                 .arg(v.Kind).arg(v.Typ));
        TFSelectKalaS e(ServiceKind(Type_FS::S_FS_FO));
        e.show();
        e.Ks_Note->setFocus();
        e.Ks_Note->setText(QStringLiteral("12"));
        QTest::keyClick(e.Ks_Note, Qt::Key_Insert);
        QCOMPARE(e.Ks_Note->text(), QStringLiteral("سرويس دوره اي"));
        e.Ks_Note->setText(QStringLiteral("13"));
        QTest::keyClick(e.Ks_Note, Qt::Key_Insert);
        QCOMPARE(e.Ks_Note->text(), QString());
        // Typing the first letters completes with the rest selected.
        typeText(e.Ks_Note, QStringLiteral("سرو"));
        QCOMPARE(e.Ks_Note->text(), QStringLiteral("سرويس دوره اي"));
        QCOMPARE(e.Ks_Note->selectedText(), QStringLiteral("يس دوره اي"));
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstServicePickers)
#include "tst_service_pickers.moc"
