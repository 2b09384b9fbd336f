// The list reports of the various goods window and the total stock in all warehouses,
// driven by clicks and keys as a user who sees warehouses 101 and 102 (not 103; "900" is
// never summed) and four of the goods: the group and section reports (stock and count in
// boxes, the sections following the page's group, the print with the section in goods-code
// form, the charts); the producer and model reports (only his goods and warehouses, the
// messages, a producer with 120 warehouse rows listed whole in order as a user who sees
// everything, the model summed over two warehouses); the expiry reports (the day in both
// calendars, past, near with its days, the warehouse emptied, the batches in stock through
// the chooser); TFRepAlInventory (the words of the search on screen and in both prints, F5,
// the box size by the second unit, the export switch, the action's right and one window).

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/USession.h"
#include "core/USolarDate.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "reports/inventory/URepAlInventory.h"
#include "reports/inventory/URep_KalaVarous.h"
#include "reports/tests/ReportTestHelpers.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <tuple>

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

// The next print's texts into `printed`, its preview closed.
void capturePrint(qxtest::DialogScript& script, QStringList& printed)
{
    script.Clear();
    script.Do([&printed](QDialog& d) {
        printed = qxtest::PrintedTexts(FDM1->frxReport1);
        d.done(mrCancel);
    });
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
            INSERT INTO dbo.Sazandeh (M_Code, SZ_Name) VALUES ('S1', 'سازنده یک'), ('S2', 'سازنده پرکالا');
            UPDATE dbo.KalaId SET M_Code = 'S1' WHERE K_Code IN ('01-001-0001', '01-001-0002', '01-002-0001', '01-002-0002');
            INSERT INTO dbo.Model (M_Code, M_Name) VALUES (1, 'طرح آبی'), (2, 'طرح سبز'), (3, 'طرح بی‌موجودی');
            INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES ('101', '01-001-0001', 1, 3),
                ('102', '01-001-0001', 1, 4), ('101', '01-002-0001', 2, 10), ('103', '01-002-0001', 2, 7), ('900', '01-002-0001', 2, 2),
                ('101', '01-001-0002', 1, 9);
            UPDATE dbo.KalaId SET Exp_Flag = true WHERE K_Code IN ('01-001-0001', '01-002-0001', '01-002-0002');
            INSERT INTO dbo.Exp_Inventory (A_Code, K_Code, BatchNo, Exp_Date, Exp_ShDate, Mojodi) VALUES
                ('101', '01-001-0001', 'B-Y', current_date - 1, 'Y', 0), ('101', '01-001-0001', 'B-T', current_date, 'T', 6),
                ('102', '01-001-0001', 'B-5', current_date + 5, 'F', 3), ('101', '01-002-0001', 'B-10', current_date + 10, 'X', 4),
                ('101', '01-002-0002', 'B-X', current_date + 2, 'I', 1), ('103', '01-002-0001', 'B-H', current_date, 'H', 7),
                ('900', '01-002-0001', 'B-9', current_date, 'N', 2);
            INSERT INTO dbo.GroupWorks (GW_Code, GW_Name) VALUES ('95794', 'انبار');
            INSERT INTO dbo.Users (User_code, User_famil, Gw_Code, Vi_Anbar, Vi_Kala)
            VALUES ('5794', 'انباردار', '95794', '101,102,900', '01-001-0001,01-002-0001,01-002-0002,02-001-0001'),
                   ('5795', 'سرپرست', '95794', 'ALL', 'ALL');
            -- A producer with 60 goods in warehouses 101, 102 and 900: 120 rows below "900".
            INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, M_Code, Active)
            SELECT '02-001-' || lpad(n::text, 4, '0'), 'کالای ' || n, '02001', 'S2', true FROM generate_series(100, 159) n;
            INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi)
            SELECT a, '02-001-' || lpad(n::text, 4, '0'), n FROM generate_series(100, 159) n, unnest(ARRAY['102', '101', '900']) a;)"));
    }
    void cleanupTestCase() { w.reset(); }

    // One group with stock and one section with stock, then the plain pages, the print and
    // the chart of each tab.
    void groupsAndSections()
    {
        qxtest::KeptSession kept;
        w->SignedIn(QStringLiteral("5794"));
        qxtest::Kept<bool> withR2(&TCompanyOptions::P_WithR2);
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        FDM1->frxReport1.PreviewSettings().modal = true;
        SetCompanyOption(&TCompanyOptions::P_WithR2, true);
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

    // The producer pages as the user who sees four goods and warehouses 101 and 102: only his
    // goods and the stock of his warehouses below "900"; the messages; the model summed
    // over two warehouses; the each-warehouse page of a producer with 120 rows lists them
    // all in order, its footer the print's total.
    void producers()
    {
        qxtest::KeptSession kept;
        w->SignedIn(QStringLiteral("5794"));
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("101,102,900"));
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        FDM1->frxReport1.PreviewSettings().modal = true;
        qxtest::DialogScript script;
        TFRep_KalaVaroius f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto rows = [&](const char* value) {
            QStringList out;
            for (f.TmpQuery.First(); !f.TmpQuery.Eof(); f.TmpQuery.Next()) {
                QString r = f.TmpQuery.FieldByName(u"K_UserCode").AsString();
                if (f.TmpQuery.FindField(u"A_Code"))
                    r += u'@' + f.TmpQuery.FieldByName(u"A_Code").AsString();
                if (f.TmpQuery.FindField(u"M_Code") && QLatin1String(value) == QLatin1String("All_Mojodi"))
                    r += u'#' + f.TmpQuery.FieldByName(u"M_Code").AsString();
                if (*value)
                    r += u'|' + QString::number(f.TmpQuery.FieldByName(QString::fromLatin1(value)).AsCurrency().ToDouble());
                out << r;
            }
            return out;
        };
        struct Case {
            int row;
            const char* value;
            QStringList expected;
        };
        const Case cases[] = {
            {4, "", {"01-001-0001", "01-002-0001"}},
            {5, "All_Inventory", {"01-001-0001|25", "01-002-0001|10"}},
            {6, "Mojodi", {"01-001-0001@101|20", "01-001-0001@102|5", "01-002-0001@101|10"}},
            {12, "All_Mojodi", {"01-001-0001#1|7", "01-002-0001#2|10"}},
        };
        for (const Case& c : cases) {
            clickItem(f, c.row);
            const TFRep_KalaVaroius::TMakerPage p = f.MakerPages[c.row];
            QCOMPARE(f.focusWidget(), p.maker);
            script.Clear();
            script.Answer(mrOk);
            QTest::keyClick(&f, Qt::Key_F5);
            QCOMPARE(script.Texts(), QStringList{QStringLiteral("نام سازنده مورد نظر را وارد کنيد")});
            pick(p.maker, QStringLiteral("S1"));
            QVERIFY(f.TEST_MOD);
            QTest::keyClick(p.maker, Qt::Key_Return);
            QCOMPARE(f.focusWidget(), f.ListPages.at(c.row).compute);
            QTest::mouseClick(f.ListPages.at(c.row).compute, Qt::LeftButton);
            QCOMPARE(rows(c.value), c.expected);
            QVERIFY(!f.TEST_MOD);
        }

        // One warehouse: producer and warehouse both required; Enter moves producer →
        // warehouse → compute; the print runs the same rows with the producer's name.
        clickItem(f, 7);
        const TFRep_KalaVaroius::TMakerPage one = f.MakerPages[7];
        QVERIFY(f.ListPages.at(7).print->menu()->findChild<QAction*>(QStringLiteral("ChartItem"))->isVisible());
        pick(one.maker, QStringLiteral("S1"));
        QTest::keyClick(one.maker, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), one.warehouse);
        script.Clear();
        script.Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("نام انبار مورد نظر را وارد کنيد")});
        QCOMPARE(f.focusWidget(), one.warehouse);
        QCOMPARE(one.warehouse->count(), 2);   // 101 and 102: not 103, not 900
        pick(one.warehouse, QStringLiteral("102"));
        QTest::keyClick(one.warehouse, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.ListPages.at(7).compute);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(rows("Mojodi"), QStringList{"01-001-0001@102|5"});
        one.warehouse->setFocus();
        QTest::keyClick(one.warehouse, Qt::Key_Up);
        QCOMPARE(one.warehouse->KeyValue().toString(), QStringLiteral("101"));
        QVERIFY(f.TEST_MOD);
        QStringList printed;
        capturePrint(script, printed);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(rows("Mojodi"), (QStringList{"01-001-0001@101|20", "01-002-0001@101|10"}));
        QString all = printed.join(u'|');
        QVERIFY2(all.contains(QStringLiteral("سازنده یک")) && all.contains(QStringLiteral("مهره ریز")) && all.contains(u"30")
                     && !all.contains(QStringLiteral("پنهان")),
                 qPrintable(all));
        // Its chart: the producer and the warehouse bound.
        capturePrint(script, printed);
        f.ListPages.at(7).print->menu()->findChild<QAction*>(QStringLiteral("ChartItem"))->trigger();
        all = printed.join(u'|');
        QVERIFY2(all.contains(QStringLiteral("مهره ریز")) && !all.contains(QStringLiteral("فروشگاه")), qPrintable(all));

        // The model print.
        clickItem(f, 12);
        pick(f.MakerPages[12].maker, QStringLiteral("S1"));
        capturePrint(script, printed);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        all = printed.join(u'|');
        QVERIFY2(all.contains(QStringLiteral("طرح آبی")) && all.contains(u"17") && !all.contains(QStringLiteral("بی‌موجودی")), qPrintable(all));
        qxtest::SaveScreenshot(f, QStringLiteral("kala_various_models"));
    }

    // A producer with 60 goods in two warehouses below "900" and one from "900", as a user
    // who sees everything: all 120 rows in goods and warehouse order, none of "900", the
    // footer equal to the print's total.
    void producerEachWarehouse()
    {
        qxtest::KeptSession kept;
        w->SignedIn(QStringLiteral("5795"));
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        FDM1->frxReport1.PreviewSettings().modal = true;
        qxtest::DialogScript script;
        TFRep_KalaVaroius f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        clickItem(f, 6);
        pick(f.MakerPages[6].maker, QStringLiteral("S2"));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(f.TmpQuery.RecordCount(), 120);
        QStringList seen, sorted;
        double sum = 0;
        for (f.TmpQuery.First(); !f.TmpQuery.Eof(); f.TmpQuery.Next()) {
            seen << f.TmpQuery.FieldByName(u"K_Code").AsString() + u'@' + f.TmpQuery.FieldByName(u"A_Code").AsString();
            sum += f.TmpQuery.FieldByName(u"Mojodi").AsCurrency().ToDouble();
        }
        sorted = seen;
        sorted.sort();
        QCOMPARE(seen, sorted);
        QVERIFY(!seen.join(u',').contains(u"@900"));
        QCOMPARE(sum, 2.0 * (100 + 159) * 60 / 2);
        QString footer = f.ListPages.at(6).grid->SummaryText(QStringLiteral("Mojodi"));
        QVERIFY2(footer.remove(u',').contains(QStringLiteral("15540")), qPrintable(footer));
        QStringList printed;
        script.Do([&](QDialog& d) {
            printed = qxtest::PrintedTexts(FDM1->frxReport1);
            d.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        const QString all = printed.join(u'|').remove(u',');
        QVERIFY2(all.contains(QStringLiteral("15540")) && all.contains(QStringLiteral("کالای 159")), qPrintable(all.left(400)));
    }

    // The producer templates and charts load and offer their query and parameters.
    void producerTemplates()
    {
        const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/");
        const std::tuple<const char*, const char*, const char*> files[] = {
            {"RepSaz_One", "Sazandeh", "M_Code"},      {"RepSaz_One_Anbar", "Sazandeh", "M_Code"}, {"RepSaz_One_One", "Sazandeh", "M_Code"},
            {"RepSaz_All_Anbar", "Sazandeh", "A_Code"}, {"Rep_M_C_KHas", "Model", "M_code"},        {"CH_SazOne_One", "Sazandeh", "M_Code"},
            {"CH_Saz_AllAnbar", "Sazandeh", "A_Code"},  {"RepAllInventory", "Kala", "NameSearch"},  {"RepDAllInventory", "Kala", "NameSearch"},
            {"RepExp_KHas", "exp", "ExpDate"},         {"RepExp_Near", "exp", "Date_Near"},        {"RepExp_Mojod", "Emojodi", "K_Code"}};
        for (const auto& [file, query, param] : files) {
            report::Report r;
            QVERIFY2(r.LoadFromFolder(folder, QString::fromLatin1(file) + QStringLiteral(".fr3")), qPrintable(file + (u' ' + r.LastError())));
            QVERIFY2(r.Params(QString::fromLatin1(query)).Find(QString::fromLatin1(param)), file);
        }
    }

    // The expiry pages as the user who sees warehouses 101 and 102: batches expiring
    // yesterday (stock 0), today, in 5 and in 10 days, one of an inactive goods item, and
    // batches in a hidden warehouse and in "900".
    void expiry()
    {
        qxtest::KeptSession kept;
        w->SignedIn(QStringLiteral("5794"));
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("101,102,900"));
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        FDM1->frxReport1.PreviewSettings().modal = true;
        qxtest::DialogScript script;
        TFRep_KalaVaroius f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        auto batches = [&] {
            QStringList out;
            for (f.TmpQuery.First(); !f.TmpQuery.Eof(); f.TmpQuery.Next())
                out << f.TmpQuery.FieldByName(u"BatchNo").AsString();
            out.sort();
            return out;
        };

        // The specific date: today's batches of the warehouses he sees.
        clickItem(f, 0);
        QCOMPARE(f.focusWidget(), f.DarDate);
        QVERIFY(f.DarDate->IsValid());
        QTest::keyClick(f.DarDate, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.ExpWarehouses.value(0));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(batches(), QStringList{"B-T"});
        // Month 13: refused on leaving and on computing.
        f.DarDate->setFocus();
        f.DarDate->selectAll();
        QTest::keyClicks(f.DarDate, "14031301");
        script.Clear();
        script.Answer(mrOk);
        script.Answer(mrOk);
        f.ExpWarehouses.value(0)->setFocus();
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("لطفاً يک تاريخ منطقي وارد نماييد")});
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(script.Texts().size(), 2);
        QCOMPARE(f.focusWidget(), f.DarDate);
        // The Gregorian date written into the Solar one; a day clicked in its drop-down
        // moves on to the warehouse.
        f.cxDateEdit1->setDate(QDate::currentDate().addDays(5));
        QVERIFY(f.DarDate->IsValid());
        QCOMPARE(f.DarDate->text(), DateToFarsiStr(QDate::currentDate().addDays(5)));
        emit f.cxDateEdit1->calendarWidget()->clicked(QDate::currentDate().addDays(5));
        QTRY_COMPARE(f.focusWidget(), f.ExpWarehouses.value(0));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(batches(), QStringList{"B-5"});

        // Past expiry: yesterday's with zero stock, not the future ones.
        clickItem(f, 1);
        QVERIFY(!f.cxMaskEdit1->text().isEmpty() && f.cxMaskEdit1->isReadOnly());
        QTest::keyClick(&f, Qt::Key_F5);
        QVERIFY2(batches().contains(u"B-Y") && !batches().contains(u"B-5") && !batches().contains(u"B-9") && !batches().contains(u"B-H"),
                 qPrintable(batches().join(u',')));

        // Near expiry: the days required; 5 days lists today's and the 5-day batch on screen
        // and in print, not the inactive goods item's nor the 10-day one.
        clickItem(f, 2);
        QCOMPARE(f.focusWidget(), f.T_ROZ);
        for (const char* days : {"", "0"}) {
            f.T_ROZ->setText(QString::fromLatin1(days));
            script.Clear();
            script.Answer(mrOk);
            QTest::keyClick(&f, Qt::Key_F5);
            QCOMPARE(script.Texts(), QStringList{QStringLiteral("تعداد روز آينده را وارد کنيد")});
        }
        f.T_ROZ->selectAll();
        QTest::keyClicks(f.T_ROZ, "5");
        QTest::keyClick(f.T_ROZ, Qt::Key_Return);
        QCOMPARE(f.focusWidget(), f.ExpWarehouses.value(2));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(batches(), (QStringList{"B-5", "B-T", "B-Y"}));
        QStringList printed;
        capturePrint(script, printed);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QString all = printed.join(u'|');
        QVERIFY2(all.contains(u"B-5") && all.contains(u"B-T") && !all.contains(u"B-X") && !all.contains(u"B-10"), qPrintable(all));
        // With a warehouse, then emptied: every warehouse he sees again.
        pick(f.ExpWarehouses.value(2), QStringLiteral("102"));
        QVERIFY(f.TEST_MOD);
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(batches(), QStringList{"B-5"});
        QTest::keyClick(f.ExpWarehouses.value(2), Qt::Key_Delete);
        QVERIFY(!f.ExpWarehouses.value(2)->HasChoice());
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(batches(), (QStringList{"B-5", "B-T", "B-Y"}));
        qxtest::SaveScreenshot(f, QStringLiteral("kala_various_expiry_near"));

        // Batches in stock: without goods the message and the chooser; the chooser's goods
        // item taken by Enter; only batches with stock.
        clickItem(f, 3);
        script.Clear();
        script.Answer(mrOk);
        QTest::mouseClick(f.ListPages.at(3).compute, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("کالاي مورد نظر را انتخاب کنيد")});
        QVERIFY(f.Panel9->isVisible());
        QVERIFY(f.TKalaID.Locate(u"K_Code", QVariantList{QStringLiteral("01-001-0001")}));
        f.G_Kala->SyncSelection();
        f.G_Kala->setFocus();
        QTest::keyClick(f.G_Kala, Qt::Key_Return);
        QVERIFY(!f.Panel9->isVisible());
        QCOMPARE(f.L_CODE->text(), QStringLiteral("01-001-0001"));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(batches(), (QStringList{"B-5", "B-T"}));
    }

    // The total stock in all warehouses: the goods the user sees (not the inactive one),
    // stock of the warehouses he sees below "900" only; two words in the box give the same
    // goods on screen and in both prints, in either order; the box count only with the
    // second unit; the export refused without the switch.
    void totalStock()
    {
        qxtest::KeptSession kept;
        w->SignedIn(QStringLiteral("5794"));
        qxtest::Kept<bool> withR2(&TCompanyOptions::P_WithR2);
        qxtest::Kept<QString> reports(&TAppPaths::ReportPath);
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        FDM1->frxReport1.PreviewSettings().modal = true;
        SetCompanyOption(&TCompanyOptions::P_WithR2, false);
        qxtest::DialogScript script;
        TFRepAlInventory f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.focusWidget(), f.E_Search);
        auto shown = [&] {
            QStringList out;
            const int c = f.MsKala.FieldByName(u"K_UserCode").Index(), m = f.MsKala.FieldByName(u"Mojodi").Index();
            for (int i = 0; i < f.MsKala.ViewRowCount(); ++i)
                out << f.MsKala.ViewValue(i, c).toString() + u'|' + QString::number(f.MsKala.ViewValue(i, m).toDouble());
            return out;
        };
        QCOMPARE(shown(), (QStringList{"01-001-0001|25", "01-002-0001|10", "02-001-0001|1"}));
        QVERIFY(!f.cxGrid1->IsColumnShown(QStringLiteral("K_NuInBox")));
        QVERIFY2(f.cxGrid1->SummaryText(QStringLiteral("Mojodi")).contains(QStringLiteral("36")),
                 qPrintable(f.cxGrid1->SummaryText(QStringLiteral("Mojodi"))));

        // A stock change is read again on F5.
        w->year(QStringLiteral("UPDATE dbo.Inventory SET Mojodi = 2 WHERE A_Code = '102' AND K_Code = '01-001-0001'"));
        QTest::keyClick(&f, Qt::Key_F5);
        QCOMPARE(shown().first(), QStringLiteral("01-001-0001|22"));
        w->year(QStringLiteral("UPDATE dbo.Inventory SET Mojodi = 5 WHERE A_Code = '102' AND K_Code = '01-001-0001'"));
        QTest::mouseClick(f.B_Calc, Qt::LeftButton);

        // Two words, in either order, on screen and in print (a quote in the box is bound).
        for (const QString& words : {QStringLiteral("تخت پیچ"), QStringLiteral("پیچ  تخت"), QStringLiteral("پیچ ت'خت")}) {
            f.E_Search->setFocus();
            QTest::keyClick(f.E_Search, Qt::Key_Delete);
            for (const QChar c : words)
                QTest::sendKeyEvent(QTest::Click, f.E_Search, Qt::Key_unknown, QString(c), Qt::NoModifier);
            const QStringList screen = shown();
            QStringList printed;
            capturePrint(script, printed);
            if (words.contains(u'\'')) {
                script.Answer(mrOk);   // nothing to print
                QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
                QCOMPARE(screen, QStringList());
                QCOMPARE(script.Texts(), QStringList{QStringLiteral("اطلاعاتي براي چاپ وجود ندارد")});
                continue;
            }
            QCOMPARE(screen, QStringList{"01-001-0001|25"});
            QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
            QVERIFY2(script.ShownDialogs().size() == 1, qPrintable(script.Texts().join(u'|')));
            QString all = printed.join(u'|');
            QVERIFY2(all.contains(QStringLiteral("پیچ سر تخت")) && !all.contains(QStringLiteral("مهره")) && all.contains(u"25"),
                     qPrintable(all));
            // By warehouse: 101 and 102, not the hidden 103 nor 900.
            capturePrint(script, printed);
            f.B_Print->menu()->findChild<QAction*>(QStringLiteral("N_ByWarehouse"))->trigger();
            all = printed.join(u'|');
            QVERIFY2(all.contains(QStringLiteral("مرکزی")) && all.contains(QStringLiteral("فروشگاه")) && !all.contains(QStringLiteral("مهره"))
                         && !all.contains(QStringLiteral("امانی")),
                     qPrintable(all));
        }
        QTest::keyClick(f.E_Search, Qt::Key_Delete);
        QCOMPARE(f.MsKala.ViewRowCount(), 3);

        // The export refused without the switch.
        const quint8 flags = GroupWorkFlags;
        GroupWorkFlags &= quint8(~GW_CanExporteport);
        script.Clear();
        script.Answer(mrOk);
        f.B_Print->menu()->actions().first()->trigger();
        QCOMPARE(script.Texts().size(), 1);
        GroupWorkFlags = flags;
        QCOMPARE(f.cxGrid1->ExportName(), QStringLiteral(" گزارش جمع موجودي كالاها در تمامي انبارها"));
        qxtest::SaveScreenshot(f, QStringLiteral("rep_all_inventory"));

        // With the second unit the count in a box is shown.
        SetCompanyOption(&TCompanyOptions::P_WithR2, true);
        TFRepAlInventory g;
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QVERIFY(g.cxGrid1->IsColumnShown(QStringLiteral("K_NuInBox")));
    }

    // The main window's action: without 301413 the refusal; one window, brought forward.
    void totalStockAction()
    {
        qxtest::KeptSession keep;
        RegisterAllInventoryScreen();   // this screen alone: the other classes register what they use
        qxtest::DialogScript script;
        QMdiArea area;
        area.resize(1200, 800);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        TActionDispatcher d(&area, &area);
        UserAccess.FR_AllInventory = false;
        script.Answer(mrClose);
        qxtest::RunMainAction(d, "RepAllInventory");
        QCOMPARE(area.findChildren<TFRepAlInventory*>().size(), 0);
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        UserAccess.FR_AllInventory = true;
        script.Clear();
        qxtest::RunMainAction(d, "RepAllInventory");
        qxtest::RunMainAction(d, "RepAllInventory");
        QCOMPARE(area.findChildren<TFRepAlInventory*>().size(), 1);
        QCOMPARE(script.Texts(), QStringList());
        area.closeAllSubWindows();
    }

    // Without the second unit the count in boxes is not shown.
    void boxCountHiddenWithoutSecondUnit()
    {
        qxtest::Kept<bool> withR2(&TCompanyOptions::P_WithR2);
        SetCompanyOption(&TCompanyOptions::P_WithR2, false);
        TFRep_KalaVaroius f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        clickItem(f, kSectionStock);
        QVERIFY(!f.ListPages.at(kSectionStock).grid->IsColumnShown(QStringLiteral("NuBox")));
    }
};

QX_TEST_CLASS(TstKalaVariousGroups)
#include "tst_kala_various_groups.moc"
