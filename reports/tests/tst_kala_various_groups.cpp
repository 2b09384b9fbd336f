// The group and section reports of the various goods window, driven by clicks and keys as a
// user who sees two of the warehouses: the goods of a group in code order with their stock
// in the warehouses he sees below "900" (only the goods he sees) and the count in boxes, the sections following the
// page's group, the page messages, the print with the section in goods-code form running
// the screen's rows, and the chart of the group tab from either page.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/USession.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/URep_KalaVarous.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QAbstractItemView>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

constexpr int kGroup = 8, kGroupStock = 9, kSection = 10, kSectionStock = 11;

// Each row as "code|stock|boxes".
QStringList rowsOf(db::Query& q)
{
    QStringList out;
    for (q.First(); !q.Eof(); q.Next())
        out << q.FieldByName(u"K_UserCode").AsString() + u'|' + q.FieldByName(u"All_Inventory").AsCurrency().ToString() + u'|'
                   + q.FieldByName(u"NuBox").AsString();
    return out;
}

// The menu item of a catalogue row, clicked.
void clickItem(TFRep_KalaVaroius& f, int row)
{
    QTreeWidgetItem* group = f.RzGroupBar1->topLevelItem(VariousReports().at(row).tab);
    group->setExpanded(true);
    for (int i = 0; i < group->childCount(); ++i)
        if (group->child(i)->data(0, Qt::UserRole).toInt() == row) {
            const QRect r = f.RzGroupBar1->visualItemRect(group->child(i));
            QTest::mouseClick(f.RzGroupBar1->viewport(), Qt::LeftButton, {}, r.center());
            return;
        }
}

// Chooses the list's row of this code with the arrow keys, as a person does.
void pick(ui::LookupBox* b, const QString& code)
{
    b->setFocus();
    for (int i = 0; i < b->count() && b->KeyValue().toString() != code; ++i)
        QTest::keyClick(b, Qt::Key_Down);
}

} // namespace

class TstKalaVariousGroups : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("kalagroups"));
        w->co().ExecSQL(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی'), ('102', 'فروشگاه'), ('103', 'پنهان'), ('900', 'امانی');
            INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES ('01', 'ابزار', NULL, 1), ('01001', 'پیچ', '01', 2),
                ('01002', 'مهره', '01', 2), ('02', 'خوراک', NULL, 1), ('02001', 'نان', '02', 2);
            INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, K_NuInBox, Active) VALUES
                ('01-002-0001', 'مهره ریز', '01002', 0, true), ('01-001-0001', 'پیچ سر تخت', '01001', 4, true),
                ('01-002-0002', 'مهره کهنه', '01002', 2, false), ('02-001-0001', 'نان', '02001', 0, true),
                ('01-001-0002', 'پیچ پنهان', '01001', 1, true);
            INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', '01-001-0001', 20), ('102', '01-001-0001', 5),
                ('101', '01-002-0001', 10), ('900', '01-002-0001', 50), ('103', '01-002-0001', 7), ('101', '01-002-0002', 3),
                ('101', '02-001-0001', 1), ('101', '01-001-0002', 9);
            UPDATE dbo.KalaId k SET All_Inventory = (SELECT sum(Mojodi) FROM dbo.Inventory i WHERE i.K_Code = k.K_Code);
            INSERT INTO dbo.GroupWorks (GW_Code, GW_Name) VALUES ('95794', 'انبار');
            INSERT INTO dbo.Users (User_code, User_famil, Gw_Code, Vi_Anbar, Vi_Kala)
            VALUES ('5794', 'انباردار', '95794', '101,102,900', '01-001-0001,01-002-0001,01-002-0002,02-001-0001');)"));
    }
    void cleanupTestCase() { w.reset(); }

    // One group with stock and one section with stock, then the plain pages, the print and
    // the chart of each tab.
    void groupsAndSections()
    {
        qxtest::KeptSession kept;
        w->SignedIn(QStringLiteral("5794"));
        qxtest::Kept<bool> withR2(P_WithR2);
        qxtest::Kept<QString> reports(ReportPath);
        ReportPath = QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/");
        FDM1->frxReport1.PreviewSettings().modal = true;
        P_WithR2 = true;
        qxtest::DialogScript script;
        TFRep_KalaVaroius f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        // The group with stock: F5 without a group refuses with its message.
        clickItem(f, kGroupStock);
        QCOMPARE(f.Current, kGroupStock);
        const TFRep_KalaVaroius::TGroupPage g = f.GroupPages[kGroupStock];
        QCOMPARE(f.focusWidget(), g.group);
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("نام گروه مورد نظر را وارد کنيد")});
        QVERIFY(!f.TmpQuery.Active());
        // The group by its keys, Enter to the compute button, a click computes: every section
        // of the group in code order, the inactive goods item and the one the user may not
        // see left out, the stock of the warehouses the user sees below "900" (not
        // KalaId.All_Inventory), 25 / 4 in boxes.
        pick(g.group, QStringLiteral("01"));
        QVERIFY(f.TEST_MOD);
        QTest::keyClick(g.group, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.ListPages.at(kGroupStock).compute);
        QTest::mouseClick(f.ListPages.at(kGroupStock).compute, Qt::LeftButton);
        QVERIFY(!f.TEST_MOD);
        QCOMPARE(rowsOf(f.TmpQuery), (QStringList{"01-001-0001|25.0000|6.25", "01-002-0001|10.0000|"}));
        grid::GridView* grid = f.ListPages.at(kGroupStock).grid;
        QVERIFY(grid->IsColumnShown(QStringLiteral("NuBox")));
        QVERIFY(!grid->IsColumnShown(QStringLiteral("K_NuInBox")));
        QVERIFY2(grid->SummaryText(QStringLiteral("All_Inventory")).contains(QStringLiteral("35")),
                 qPrintable(grid->SummaryText(QStringLiteral("All_Inventory"))));
        qxtest::SaveScreenshot(f, QStringLiteral("kala_various_group_stock"));

        // The section with stock: without a section its message and the list dropped down;
        // Enter in the group list drops the sections of that group down.
        clickItem(f, kSectionStock);
        const TFRep_KalaVaroius::TGroupPage s = f.GroupPages[kSectionStock];
        QVERIFY(!s.group->HasChoice() && s.section->count() == 0);
        pick(s.group, QStringLiteral("01"));
        script.Clear();
        script.Answer(mrOk);
        QTest::mouseClick(f.ListPages.at(kSectionStock).compute, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("گروه و بخش کالا را وارد کنيد")});
        QVERIFY(s.section->view()->isVisible());
        s.section->hidePopup();
        QCOMPARE(s.section->count(), 2);
        QTest::keyClick(s.group, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), s.section);
        QVERIFY(s.section->view()->isVisible());
        s.section->hidePopup();
        pick(s.section, QStringLiteral("01002"));
        QTest::keyClick(s.section, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.ListPages.at(kSectionStock).compute);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(rowsOf(f.TmpQuery), QStringList{"01-002-0001|10.0000|"});

        // The print runs the screen's statement with the section in goods-code form.
        QStringList printed;
        QString code;
        script.Clear();
        script.Do([&](QDialog& d) {
            if (FDM1->frxReport1.DataSetNames().contains(QStringLiteral("Item_Mojod"), Qt::CaseInsensitive))
                code = FDM1->frxReport1.Params(QStringLiteral("Item_Mojod")).Find(QStringLiteral("GI_CODE"))->Value().toString();
            for (const report::PreparedPage& p : FDM1->frxReport1.Prepared().pages)
                for (const report::PreparedItem& i : p.items)
                    printed << i.text;
            d.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QVERIFY2(script.ShownDialogs().size() == 1, qPrintable(script.Texts().join(u'|')));
        QVERIFY2(code == QStringLiteral("01-002"), qPrintable(script.ShownDialogs().first().className + u'|' + script.LastText()));
        QCOMPARE(code, QStringLiteral("01-002"));
        const QString all = printed.join(u'|');
        QVERIFY2(all.contains(QStringLiteral("مهره ریز")) && all.contains(QStringLiteral("مهره")) && !all.contains(QStringLiteral("کهنه")),
                 qPrintable(all));
        QVERIFY2(!all.contains(QStringLiteral("67")), qPrintable(all));

        // The plain group page: no stock columns; its chart is the with-stock page's group.
        clickItem(f, kGroup);
        const TFRep_KalaVaroius::TGroupPage pg = f.GroupPages[kGroup];
        pick(pg.group, QStringLiteral("02"));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(f.TmpQuery.RecordCount(), 1);
        QVERIFY(!f.ListPages.at(kGroup).grid->IsColumnShown(QStringLiteral("All_Inventory")));
        script.Clear();
        script.Do([&](QDialog& d) {
            if (FDM1->frxReport1.DataSetNames().contains(QStringLiteral("gro_Mojodi"), Qt::CaseInsensitive))
                code = FDM1->frxReport1.Params(QStringLiteral("gro_Mojodi")).Find(QStringLiteral("GI_CODE"))->Value().toString();
            d.done(mrCancel);
        });
        f.ListPages.at(kGroup).print->menu()->findChild<QAction*>(QStringLiteral("ChartItem"))->trigger();
        QCOMPARE(code, QStringLiteral("01"));

        // The plain section page: its own message without a section.
        clickItem(f, kSection);
        pick(f.GroupPages[kSection].group, QStringLiteral("01"));
        script.Clear();
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("نام بخش مورد نظر را وارد کنيد")});
        QCOMPARE(f.focusWidget(), f.GroupPages[kSection].section);
    }

    // The templates of the four reports and two charts load and offer their query with the
    // code as a parameter.
    void templates()
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/");
        const std::pair<const char*, const char*> files[] = {{"RepGro_KHas", "GRo_KHas"},   {"RepGro_Mojodi", "gro_Mojodi"},
                                                             {"Rep_Item_khas", "Item_Khas"}, {"Rep_Item_Mojodi", "Item_Mojod"},
                                                             {"Ch_GroMojodi", "gro_Mojodi"}, {"Ch_ItemMojodi", "Item_Mojod"}};
        for (const auto& [file, query] : files) {
            report::Report r;
            QVERIFY2(r.LoadFromFolder(folder, QString::fromLatin1(file) + QStringLiteral(".fr3")), qPrintable(file + (u' ' + r.LastError())));
            QVERIFY2(r.Params(QString::fromLatin1(query)).Find(QStringLiteral("GI_CODE")), file);
        }
    }

    // Without the second unit the count in boxes is not shown.
    void boxCountHiddenWithoutSecondUnit()
    {
        qxtest::Kept<bool> withR2(P_WithR2);
        P_WithR2 = false;
        TFRep_KalaVaroius f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        clickItem(f, kSectionStock);
        QVERIFY(!f.ListPages.at(kSectionStock).grid->IsColumnShown(QStringLiteral("NuBox")));
    }
};

QX_TEST_CLASS(TstKalaVariousGroups)
#include "tst_kala_various_groups.moc"
