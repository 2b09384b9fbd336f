// The goods below their minimum or above their maximum: the strict comparisons (minimum 5
// and stock 5 not listed, 4.999 listed; a maximum of 0 none; a minimum of 0 lists negative
// stock), inactive goods and warehouses of "900" left out; the maximum action on the open
// minimum window turning it with its own layout; a user who sees two goods sees at most
// those on screen and in print; the price only with its right, on screen and in print.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/UMinMaxMojodi.h"
#include "reports/inventory/URepKardexKala.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "reports/tests/ReportTestHelpers.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

QStringList minMaxRows(db::Query& q)
{
    QStringList out;
    if (!q.Active())
        return out;
    for (int i = 0; i < q.ViewRowCount(); ++i)
        out << q.ViewValue(i, q.FieldByName(u"A_Code").Index()).toString() + u'|'
                   + q.ViewValue(i, q.FieldByName(u"K_Code").Index()).toString();
    return out;
}


} // namespace

class TstMinMaxMojodi : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<qxtest::KeptSession> kept;
    qxtest::Kept<QString> reports_{&TAppPaths::ReportPath};

    void run(TActionDispatcher& d, const char* name) { qxtest::RunMainAction(d, name); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("minmax"));
        RegisterInventoryReportScreens();
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        w->co().ExecSQL(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی'), ('102', 'فروشگاه'), ('900', 'سیستمی');
            INSERT INTO dbo.KalaId (K_Code, K_Name1, Active) VALUES ('A', 'برابر حداقل', true), ('B', 'زیر حداقل', true),
                ('C', 'بی حداکثر', true), ('D', 'منفی', true), ('E', 'بالای حداکثر', true), ('F', 'پنهان', true),
                ('G', 'غیرفعال', false);
            INSERT INTO dbo.Inventory (A_Code, K_Code, kala_Min, Kala_Max, Mojodi) VALUES
                ('101', 'A', 5, 0, 5), ('101', 'B', 5, 0, 4.999), ('102', 'C', 0, 0, 100), ('102', 'D', 0, 0, -1),
                ('101', 'E', 0, 10, 11), ('102', 'E', 0, 10, 10), ('101', 'F', 5, 0, 1), ('101', 'G', 5, 0, 1),
                ('900', 'B', 5, 0, 1);
            INSERT INTO dbo.H_KH (NuKH, Id_KH, KH_Date) VALUES (1, 1, '2024-03-25');
            INSERT INTO dbo.D_KH (Id_KH, A_Code, K_Code, K_Qty1, Price_KH) VALUES (1, '101', 'B', 1, 98765);
            INSERT INTO dbo.GroupWorks (GW_Code, GW_Name) VALUES ('95794', 'انبار');
            INSERT INTO dbo.Users (User_code, User_famil, Gw_Code, Vi_Anbar, Vi_Kala)
            VALUES ('5794', 'انباردار', '95794', 'ALL', 'A,B,C,D,E');)"));
        w->SignedIn(QStringLiteral("5794"));
        kept = std::make_unique<qxtest::KeptSession>();
    }
    void cleanupTestCase()
    {
        kept.reset();
        w->SignedOut();
        w.reset();
    }

    // The two lists by their actions: one window, turned to the kind asked with the kind's
    // layout; the warehouse filter.
    void kindsAndLayouts()
    {
        qxtest::KeptSession keep;
        qxtest::DialogScript script;
        UserAccess.Rep_ViewMinMaxMojodi = true;
        UserAccess.Rep_ViewPrInMinMax = true;
        QMdiArea area;
        area.resize(1200, 800);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        TActionDispatcher d(&area, &area);
        run(d, "RepMinMojodi");
        auto* f = area.findChild<TFMinMaxMojodi*>();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("گزارش كالاهايي با موجودي كمتر از حداقل"));
        QCOMPARE(f->HelpContext, 181317);
        QCOMPARE(minMaxRows(f->MsKala), (QStringList{"101|B", "102|D"}));
        QCOMPARE(f->MsKala.FieldByName(u"K_Code").AsString(), QStringLiteral("B"));
        f->MsKala.First();
        QCOMPARE(f->MsKala.FieldByName(u"L_P_Kharid").AsFloat(), 98765.0);
        // The minimum's layout: the price column hidden and kept.
        f->cxGrid1->ShowColumn(QStringLiteral("L_P_Kharid"), false);
        QVERIFY(f->cxGrid1->SaveLayout());

        run(d, "RepMaxMojodi");
        QCOMPARE(area.findChildren<TFMinMaxMojodi*>().size(), 1);
        QCOMPARE(f->windowTitle(), QStringLiteral("گزارش كالاهايي با موجودي بيشتر از حداكثر"));
        QCOMPARE(f->HelpContext, 181316);
        QCOMPARE(minMaxRows(f->MsKala), QStringList{"101|E"});
        QVERIFY(f->cxGrid1->IsColumnShown(QStringLiteral("L_P_Kharid")));
        run(d, "RepMinMojodi");
        QVERIFY(!f->cxGrid1->IsColumnShown(QStringLiteral("L_P_Kharid")));

        QVERIFY(f->cxLookupAnbar->SetKeyValue(QStringLiteral("102")));
        emit f->cxLookupAnbar->activated(f->cxLookupAnbar->currentIndex());
        QCOMPARE(minMaxRows(f->MsKala), QStringList{"102|D"});
        QTest::keyClick(f->cxLookupAnbar, Qt::Key_Return);
        QCOMPARE(f->focusWidget(), f->cxGrid1);
        QCOMPARE(script.Texts(), QStringList());
    }

    // Two goods seen: at most those on screen and in print; without the price right no
    // price column and no price in the print's rows; an empty list prints nothing.
    void visibilityAndPrice()
    {
        qxtest::KeptSession keep;
        qxtest::DialogScript script;
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Kala = 'B,E' WHERE User_code = '5794'"));
        UserAccess.Rep_ViewPrInMinMax = false;
        TFMinMaxMojodi f(nullptr, TMinMaxOpen{TTypRep::TMin});
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(minMaxRows(f.MsKala), QStringList{"101|B"});
        QCOMPARE(f.cxGrid1->ModelColumn(QStringLiteral("L_P_Kharid")) < 0 || !f.cxGrid1->IsColumnShown(QStringLiteral("L_P_Kharid")), true);
        QVERIFY(f.MsKala.FieldByName(u"L_P_Kharid").IsNull());
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts;
        script.Do([&](QDialog& dlg) {
            texts = qxtest::PrintedTexts(r);
            dlg.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("RepKala_Min_Max"));
        QVERIFY2(texts.contains(QStringLiteral("زیر حداقل")) && !texts.contains(QStringLiteral("منفی"))
                     && !texts.join(u'|').contains(QStringLiteral("98765")),
                 qPrintable(texts.join(u'|')));
        // An empty list: the message, no print.
        QVERIFY(f.cxLookupAnbar->SetKeyValue(QStringLiteral("102")));
        emit f.cxLookupAnbar->activated(f.cxLookupAnbar->currentIndex());
        QCOMPARE(f.MsKala.RecordCount(), 0);
        script.Clear();
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgKardexNothingToPrint});
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Kala = 'A,B,C,D,E' WHERE User_code = '5794'"));
    }
};

QX_TEST_CLASS(TstMinMaxMojodi)
#include "tst_min_max_mojodi.moc"
