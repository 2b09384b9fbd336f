// The stock of every goods item in one warehouse: the chooser, the two kinds (a stock of -2
// is listed under "only with stock", 0 is not; an inactive goods item never), the count
// in boxes, the detail levels of the current row, the search with F6, the print groups and
// the chart with their variables, the kind changed just before printing, the last prices
// behind the special right, the export's name and switch, and the kardex through the
// registry.

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridExport.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "shell/UActionDispatch.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "warehouse/URepAnbar.h"

#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QFrame>
#include <QLabel>
#include <QTest>

namespace {

class KardexStandIn : public QWidget, public TStepTaker {
public:
    static inline QStringList taken;
    explicit KardexStandIn(QWidget* owner) : QWidget(owner) { taken.clear(); }
    void TakeStep(const TScreenStep& step) override
    {
        if (step.kind == TScreenStep::Text || step.kind == TScreenStep::Field)
            taken << step.target + u'=' + step.Value().toString();
        else if (step.kind == TScreenStep::Call)
            taken << step.target;
    }
};

QStringList printed(report::Report& r)
{
    QStringList out;
    for (const report::PreparedPage& p : r.Prepared().pages)
        for (const report::PreparedItem& i : p.items)
            out << i.text;
    return out;
}

} // namespace

class TstRepAnbar : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<QString> reports_{&TAppPaths::ReportPath};

    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    // The screen on warehouse `code` with the kind, as the chooser gives them.
    void choose(TFRepAnbar& f, const QString& code, int kind)
    {
        QVERIFY(FDM1->TAnbarID.Locate(u"A_Code", code));
        f.Rg_Kind->SetItemIndex(kind);
        f.B_Choose->click();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("repanbar"));
        w->LoggedIn(QStringLiteral("5000"), {"FR_Kala", "FR_KardexKala", "DeSodereSanad"});
        SetAppPath(&TAppPaths::ReportPath, QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/"));
        exec(QStringLiteral(
            "DELETE FROM dbo.Inventory; DELETE FROM dbo.KalaId; DELETE FROM dbo.Cash; DELETE FROM dbo.AnbarID;"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی'), ('102', 'فروشگاه');"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, K_NuInBox, Active, Model_Flag, Exp_Flag) VALUES "
            " ('K1', 'پیچ سر تخت', 12, true, true, false), ('K2', 'مهره', 0, true, false, true),"
            " ('K3', 'پیچ گوشتی', 0, true, false, false), ('K4', 'کهنه', 0, false, false, false),"
            " ('K5', 'پیچ رولپلاک', 0, true, false, false), ('K6', 'آچار', 0, true, false, false);"
            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi, L_P_Kharid, L_P_Forosh, AP_ID) VALUES "
            " ('101', 'K1', 30, 1000, 1500, NULL), ('101', 'K2', -2, 0, 0, NULL), ('101', 'K3', 0, 0, 0, NULL),"
            " ('101', 'K4', 9, 0, 0, NULL), ('101', 'K5', 4, 0, 0, NULL), ('101', 'K6', 1, 0, 0, NULL), ('102', 'K1', 5, 0, 0, NULL);"
            "INSERT INTO dbo.AnbarPart (AP_ID, A_Code, AP_Name) VALUES (801, '101', 'راهرو ۳');"
            "UPDATE dbo.Inventory SET AP_ID = 801 WHERE A_Code = '101' AND K_Code = 'K1';"
            "INSERT INTO dbo.Model (M_Code, M_Name, Has_Color) VALUES (71, 'طرح الف', true), (72, 'طرح ب', false);"
            "INSERT INTO dbo.Color (C_Code, C_Name) VALUES (81, 'سبز'), (82, 'زرد');"
            "INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES ('101', 'K1', 71, 20), ('101', 'K1', 72, 10);"
            "INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi) VALUES "
            " ('101', 'K1', 71, 81, 15), ('101', 'K1', 71, 82, 5);"
            "INSERT INTO dbo.Exp_Inventory (A_Code, K_Code, BatchNo, Exp_Date, Exp_ShDate, Mojodi) VALUES "
            " ('101', 'K2', 'B-1', '2025-01-01', '1403/10/12', -2)"));
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        FDM1->TAnbarID.Close(); FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL")); FDM1->TAnbarID.Open();
        RegisterRepAnbarScreens();
    }
    void cleanupTestCase() { w.reset(); }

    // The kinds: every active goods item, or those whose stock is not 0 (a negative one
    // too); the name order; the count in boxes; the details of the current row.
    void kindsAndDetails()
    {
        qxtest::DialogScript script;
        TFRepAnbar f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.Pn_Chooser->isVisible());
        QVERIFY(!f.Grid->isEnabled());
        choose(f, QStringLiteral("101"), 0);
        QVERIFY(!f.Pn_Chooser->isVisible());
        QCOMPARE(f.L_AName->text(), QStringLiteral("مرکزی"));
        QCOMPARE(qxtest::Column(f.MsMain, u"K_Code"), (QStringList{"K6", "K2", "K5", "K1", "K3"}));
        QVERIFY(f.MsMain.Locate(u"K_Code", QStringLiteral("K1")));
        QCOMPARE(f.MsMain.FieldByName(u"NuBox").AsFloat(), 2.5);
        QVERIFY(f.MsMain.Locate(u"K_Code", QStringLiteral("K5")));
        QVERIFY(f.MsMain.FieldByName(u"NuBox").IsNull());   // no count in a box
        QVERIFY(f.MsMain.Locate(u"K_Code", QStringLiteral("K1")));
        // The detail levels: models with colours (a colour row's stock, else the model's),
        // batches; no serials in this warehouse.
        QVERIFY(f.Details->isVisible());
        QVERIFY(f.Details->isTabVisible(0));
        QVERIFY(f.Details->isTabVisible(1));
        QVERIFY(!f.Details->isTabVisible(2));
        QCOMPARE(qxtest::Column(f.MsModel, u"C_Name"), (QStringList{"زرد", "سبز", ""}));
        QCOMPARE(qxtest::Column(f.MsModel, u"T_Qty"), (QStringList{"5", "15", "10"}));
        QVERIFY(f.MsMain.Locate(u"K_Code", QStringLiteral("K2")));
        QCOMPARE(qxtest::Column(f.MsModel, u"T_Qty"), QStringList{});
        QCOMPARE(qxtest::Column(f.MsExp, u"BatchNo"), QStringList{"B-1"});

        QTest::keyClick(&f, Qt::Key_F2);
        QVERIFY(f.Pn_Chooser->isVisible());
        QCOMPARE(f.Rg_Kind->ItemIndex(), 0);
        choose(f, QStringLiteral("101"), 1);
        QCOMPARE(qxtest::Column(f.MsMain, u"K_Code"), (QStringList{"K6", "K2", "K5", "K1"}));
        choose(f, QStringLiteral("102"), 0);
        QCOMPARE(qxtest::Column(f.MsMain, u"K_Code"), QStringList{"K1"});
        QVERIFY(!f.Details->isVisible());
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // A text found in three names: the search and F6 twice visit them in order; then the
    // end is told and the next F6 starts again.
    void search()
    {
        qxtest::DialogScript script;
        TFRepAnbar f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        choose(f, QStringLiteral("101"), 0);
        QStringList visited;
        script.Input(QStringLiteral("پيچ"));
        QTest::keyClick(&f, Qt::Key_F, Qt::ShiftModifier);
        visited << f.MsMain.FieldByName(u"K_Code").AsString();
        QTest::keyClick(&f, Qt::Key_F6);
        visited << f.MsMain.FieldByName(u"K_Code").AsString();
        QTest::keyClick(&f, Qt::Key_F6);
        visited << f.MsMain.FieldByName(u"K_Code").AsString();
        QCOMPARE(visited, (QStringList{"K5", "K1", "K3"}));
        script.Answer(mrClose);
        QTest::keyClick(&f, Qt::Key_F6);
        QTest::keyClick(&f, Qt::Key_F6);
        QCOMPARE(f.MsMain.FieldByName(u"K_Code").AsString(), QStringLiteral("K5"));
        script.Input(QStringLiteral("میخ")).Answer(mrClose);
        f.Search();
        const QStringList texts = script.Texts();
        QCOMPARE(texts.size(), 4);
        QCOMPARE(texts.at(1), kMsgNameFindNoMore);
        QCOMPARE(texts.at(3), kMsgNameFindNone);
    }

    // The print: the group of the kind, the warehouse in the variable and the memo; the kind
    // changed in the chooser just before is printed; the chart has its own template.
    void prints()
    {
        qxtest::DialogScript script;
        TFRepAnbar f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        choose(f, QStringLiteral("101"), 0);
        report::Report& r = FDM1->frxReport1;
        r.PreviewSettings().modal = true;
        QStringList texts;
        QString base;
        script.Do([&](QDialog& d) {
            texts = printed(r);
            base = FDM1->BaseRepFileName;
            d.done(mrCancel);
        });
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(base, QStringLiteral("RepAllKala_Anbar_Kol"));
        QVERIFY2(texts.contains(QStringLiteral("مرکزی")), qPrintable(texts.join(u'|') + script.Texts().join(u'#')));
        QVERIFY(texts.contains(QStringLiteral("پیچ گوشتی")));   // stock 0
        QVERIFY(!texts.contains(QStringLiteral("کهنه")));
        // The kind changed in the chooser and Ctrl+P at once: the new kind.
        QTest::keyClick(&f, Qt::Key_F2);
        f.Rg_Kind->SetItemIndex(1);
        script.Clear();
        script.Do([&](QDialog& d) {
            texts = printed(r);
            base = FDM1->BaseRepFileName;
            d.done(mrCancel);
        });
        f.Print();
        QCOMPARE(base, QStringLiteral("RepAllKala_Anbar_Moj"));
        QVERIFY(!f.Pn_Chooser->isVisible());
        QVERIFY(texts.contains(QStringLiteral("مهره")));
        QVERIFY(!texts.contains(QStringLiteral("پیچ گوشتی")));
        // The chart.
        script.Clear();
        script.Do([&](QDialog& d) {
            texts = printed(r);
            base = r.FileName();
            d.done(mrCancel);
        });
        f.PrintChart();
        QVERIFY(base.endsWith(QStringLiteral("CH_Allkala_Anbar_Kol.fr3")));
        QVERIFY2(texts.contains(QStringLiteral("مرکزی")), qPrintable(texts.join(u'|')));
        QVERIFY(texts.contains(QStringLiteral("پیچ سر تخت")));
        // Nothing to print.
        exec(QStringLiteral("INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('103', 'خالی')"));
        FDM1->TAnbarID.Close(); FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL")); FDM1->TAnbarID.Open();
        choose(f, QStringLiteral("103"), 0);
        script.Clear();
        script.Answer(mrClose);
        f.Print();
        QCOMPARE(script.Texts(), QStringList{kMsgRepAnbarNothingToPrint});
        exec(QStringLiteral("DELETE FROM dbo.AnbarID WHERE A_Code = '103'"));
        FDM1->TAnbarID.Close(); FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QStringLiteral("ALL")); FDM1->TAnbarID.Open();
    }

    // The last prices only with the special right; the count in boxes only with the
    // second unit; the export's name and the group's switch.
    void columnsAndExport()
    {
        qxtest::Kept<bool> right(UserAccess.DeSodereSanad);
        qxtest::Kept<bool> second(&TCompanyOptions::P_WithR2);
        UserAccess.DeSodereSanad = false;
        SetCompanyOption(&TCompanyOptions::P_WithR2, true);
        qxtest::DialogScript script;
        TFRepAnbar f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        choose(f, QStringLiteral("101"), 0);
        QVERIFY(!f.Grid->IsColumnShown(QStringLiteral("L_P_Kharid")));
        QVERIFY(!f.Grid->IsColumnShown(QStringLiteral("L_P_Forosh")));
        QVERIFY(f.Grid->IsColumnShown(QStringLiteral("NuBox")));
        QCOMPARE(f.Grid->ExportName(), QStringLiteral(" گزارش موجودي تمام کالاها در  انبار مرکزی"));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("stock.txt"));
        grid::SetExportAllowed([] { return false; });
        QVERIFY(!grid::ExportGridToFile(*f.Grid, path, grid::ExportFormat::Text));
        grid::SetExportAllowed(nullptr);
        QVERIFY(grid::ExportGridToFile(*f.Grid, path, grid::ExportFormat::Text));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString exported = QString::fromUtf8(file.readAll());
        QVERIFY(exported.contains(QStringLiteral("پیچ سر تخت")));
        QVERIFY(!exported.contains(QStringLiteral("1500")));
        UserAccess.DeSodereSanad = true;
        SetCompanyOption(&TCompanyOptions::P_WithR2, false);
        TFRepAnbar g;
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        choose(g, QStringLiteral("101"), 0);
        QVERIFY(g.Grid->IsColumnShown(QStringLiteral("L_P_Kharid")));
        QVERIFY(!g.Grid->IsColumnShown(QStringLiteral("NuBox")));
    }

    // A double click opens the kardex of the row in this warehouse with its shelf, the last
    // three months, and its computation; nothing while it is not registered, refused
    // without the right.
    void kardexThroughTheRegistry()
    {
        sys::Clock::SetFixed(QDateTime(QDate(2024, 6, 20), QTime(10, 0)));
        QMdiArea area;
        TActionDispatcher opener(&area, &area);
        qxtest::DialogScript script;
        TFRepAnbar f;
        f.Dispatcher = &opener;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        choose(f, QStringLiteral("101"), 0);
        QVERIFY(f.MsMain.Locate(u"K_Code", QStringLiteral("K1")));
        if (!IsFormRegistered(QStringLiteral("TFRepKardexKala"))) {
            f.OpenKardex();
            QCOMPARE(area.subWindowList().size(), 0);
        }
        RegisterForm(QStringLiteral("TFRepKardexKala"), [](QWidget* owner) -> QWidget* { return new KardexStandIn(owner); });
        f.OpenKardex();
        QCOMPARE(area.subWindowList().size(), 1);
        QCOMPARE(KardexStandIn::taken, (QStringList{"AzEdit_K=1403/01/01", "TaEdit_K=1403/03/31", "L_CODE_ANBAR_K=101",
                                                    "L_NAME_ANBAR_K=مرکزی", "L_CODE_KALA_K=K1", "L_NAME_KALA_K=پیچ سر تخت",
                                                    "L_Anbar_Part=راهرو ۳", "B_PISH_KClick"}));
        qxtest::Kept<bool> right(UserAccess.FR_KardexKala);
        UserAccess.FR_KardexKala = false;
        script.Answer(mrClose);
        f.OpenKardex();
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});
        sys::Clock::SetReal();
    }
};

QX_TEST_CLASS(TstRepAnbar)
#include "tst_rep_anbar.moc"
