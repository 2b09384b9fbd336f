// Goods and warehouses: the codes of AssignKalaToAnbar and RemoveKalaFromAnbar (stock in
// any dimension, the ledger's movements, invoice lines, work in progress), the models' and
// colours' stock rows a linked goods item brings to the new warehouse (which the model
// picker reads), and the screen: one, several and all warehouses, the refusals told while
// the others are done, the warehouses outside the user's list, the shelf of a row, the
// goods list over all goods, and the action's opening.

#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "warehouse/UAnbarPart.h"
#include "warehouse/UKala_Anbar.h"
#include "warehouse/tests/VariantFixture.h"

#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QLabel>
#include <QTest>

class TstKalaAnbar : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    int call(const char* proc, const QString& a, const QString& k)
    {
        db::StoredProc sp(&w->co());
        sp.SetStoredProcName(QString::fromLatin1(proc));
        sp.ParamByName(u"A_Code").SetAsString(a);
        sp.ParamByName(u"K_Code").SetAsString(k);
        sp.ExecProc();
        return sp.ReturnValue().toInt();
    }
    QString linked(const QString& k)
    {
        return text(QStringLiteral("SELECT coalesce(string_agg(A_Code, ',' ORDER BY A_Code), '') FROM dbo.Inventory WHERE K_Code = '%1'")
                        .arg(k));
    }
    // Selects the grid's rows (view rows) as a person would with Ctrl.
    static void select(grid::GridView* g, const QList<int>& rows)
    {
        g->selectionModel()->clearSelection();
        for (int r : rows)
            g->selectionModel()->select(g->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("kalaanbar"));
        w->LoggedIn(QStringLiteral("5001"), {"F_KalaAnbar", "F_SectionAnbar"});
        RegisterKalaAnbarScreens();
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        exec(QStringLiteral("DELETE FROM dbo.Stock_Move_MC; DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz;"
                            "DELETE FROM dbo.TmpDFactor; DELETE FROM dbo.TmpHFactor; DELETE FROM dbo.D_FO; DELETE FROM dbo.H_FO;"
                            "DELETE FROM dbo.Color_Model_Inventory; DELETE FROM dbo.Model_Inventory; DELETE FROM dbo.Exp_Inventory;"
                            "DELETE FROM dbo.S_Inventory; UPDATE dbo.Inventory SET AP_ID = NULL; DELETE FROM dbo.Inventory;"
                            "DELETE FROM dbo.AnbarPart WHERE AP_Under IS NOT NULL; DELETE FROM dbo.AnbarPart;"
                            "DELETE FROM dbo.Color; DELETE FROM dbo.Model; DELETE FROM dbo.KalaId; DELETE FROM dbo.Cash;"
                            "DELETE FROM dbo.AnbarID;"));
        exec(QString::fromLatin1(variantfixture::kRows));
        exec(QStringLiteral("INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi) VALUES ('103', 'w103', true), "
                            "('104', 'w104', false), ('950', 'system', false);"
                            "INSERT INTO dbo.KalaId (K_Code, K_Name1, Barcode) VALUES ('K4', 'پیچ گوشتی', '6260001'), "
                            "('K5', 'پیچ', '6260002')"));
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisKala, QStringLiteral("ALL"));
    }

    void linkCodes()
    {
        QCOMPARE(call("AssignKalaToAnbar;1", "103", "K4"), 1);
        QCOMPARE(call("AssignKalaToAnbar;1", "103", "K4"), -3);
        QCOMPARE(call("AssignKalaToAnbar;1", "777", "K4"), -1);
        QCOMPARE(call("AssignKalaToAnbar;1", "103", "NONE"), -2);
        QCOMPARE(linked("K4"), QStringLiteral("103"));
    }

    // A goods item with models (one with colours) brings its models' and colours' stock rows
    // to the new warehouse, at 0, so that the model picker there offers them.
    void linkedModelsAreOffered()
    {
        QCOMPARE(call("AssignKalaToAnbar;1", "103", "K1"), 1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Code || ':' || Mojodi::integer, ',' ORDER BY M_Code) "
                                     "FROM dbo.Model_Inventory WHERE A_Code = '103' AND K_Code = 'K1'")),
                 QStringLiteral("1:0,2:0,3:0"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(M_Code || '/' || C_Code, ',' ORDER BY M_Code, C_Code) "
                                     "FROM dbo.Color_Model_Inventory WHERE A_Code = '103' AND K_Code = 'K1'")),
                 QStringLiteral("3/1,3/2"));
        // What the line pickers list for a line of K1 in 103: the goods item's models there.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(m.M_Name, ',' ORDER BY m.M_Name) FROM dbo.Model_Inventory i "
                                     "JOIN dbo.Model m ON m.M_Code = i.M_Code WHERE i.A_Code = '103' AND i.K_Code = 'K1'")),
                 QStringLiteral("A,B,C"));
        // The old warehouse's rows are as they were.
        QCOMPARE(text(QStringLiteral("SELECT sum(Mojodi)::integer FROM dbo.Model_Inventory WHERE A_Code = '101' AND K_Code = 'K1'")),
                 QStringLiteral("20"));
    }

    // The refusals in their order: stock in any dimension (-4), the ledger's rows (-1),
    // invoice lines (-2), a temporary line or the year's counters (-3); a free row goes
    // with its variant rows.
    void unlinkCodes_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("rv");
        QTest::newRow("stock") << "UPDATE dbo.Inventory SET Mojodi = 2 WHERE A_Code = '103' AND K_Code = 'K1'" << -4;
        QTest::newRow("negative stock") << "UPDATE dbo.Inventory SET Mojodi = -1 WHERE A_Code = '103' AND K_Code = 'K1'" << -4;
        QTest::newRow("a colour's stock")
            << "UPDATE dbo.Color_Model_Inventory SET Mojodi = 1 WHERE A_Code = '103' AND K_Code = 'K1' AND C_Code = 2" << -4;
        QTest::newRow("movements") << "LEDGER" << -1;
        QTest::newRow("an invoice line") << "INSERT INTO dbo.H_FO (NuFO, Id_FO, FO_Date) VALUES (1, 1, '2024-03-25');"
                                              "INSERT INTO dbo.D_FO (Id_FO, A_Code, K_Code) VALUES (1, '103', 'K1')"
                                           << -2;
        QTest::newRow("opening stock counter") << "UPDATE dbo.Inventory SET BYearMojodi = 1 WHERE A_Code = '103' AND K_Code = 'K1'"
                                                << -3;
        QTest::newRow("a temporary line") << "TMP" << -3;
        QTest::newRow("free") << "" << 1;
    }
    void unlinkCodes()
    {
        QFETCH(QString, setup);
        QFETCH(int, rv);
        QCOMPARE(call("AssignKalaToAnbar;1", "103", "K1"), 1);
        if (setup == u"LEDGER") {
            // A receipt of 5 and a dispatch of 5: no stock, but movements.
            variantfixture::IssueLine(*w, 0, 501, QStringLiteral("103"), QStringLiteral("K1"), QStringLiteral("5"), 9001);
            variantfixture::IssueLine(*w, 1, 502, QStringLiteral("103"), QStringLiteral("K1"), QStringLiteral("5"), 9002);
        } else if (setup == u"TMP") {
            const int doc = variantfixture::NewDocument(w->co());
            exec(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1) VALUES (%1, '103', 'K1', 1)").arg(doc));
        } else if (!setup.isEmpty()) {
            exec(setup);
        }
        QCOMPARE(call("RemoveKalaFromAnbar;1", "103", "K1"), rv);
        QCOMPARE(linked("K1"), rv == 1 ? QStringLiteral("101,102") : QStringLiteral("101,102,103"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Model_Inventory WHERE A_Code = '103'")), rv == 1 ? "0" : "3");
        QCOMPARE(call("RemoveKalaFromAnbar;1", "777", "K1"), 1);   // nothing there
    }

    // Through the stock ledger's writer: a receipt leaves stock (-4); the dispatch of it
    // leaves none but the movements (-1); the goods item's stock tables are what the ledger says.
    void unlinkAfterWriterDocuments()
    {
        QCOMPARE(call("AssignKalaToAnbar;1", "104", "K4"), 1);
        const auto document = [&](int type) {
            const int t = w->yearValue(QStringLiteral("INSERT INTO dbo.TmpHFactor (Tarikh_faktor) VALUES ('2024-05-01') "
                                                      "RETURNING Id")).toInt();
            w->year(QStringLiteral("INSERT INTO dbo.TmpDFactor (Id, A_Code, K_Code, K_Qty1) VALUES (%1, '104', 'K4', 4)").arg(t));
            const int id = w->yearValue(QStringLiteral("SELECT dbo._StockIssue(%1, %2::smallint, %3::smallint, 601 + %2, 'U', '%4', "
                                                       "'{}'::jsonb)")
                                            .arg(t)
                                            .arg(type)
                                            .arg(type == 0 ? 8 : 7)
                                            .arg(type == 0 ? QStringLiteral("GH8") : QStringLiteral("GH7")))
                               .toInt();
            w->year(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE Id = %1; DELETE FROM dbo.TmpHFactor WHERE Id = %1").arg(t));
            return id;
        };
        QVERIFY(document(0) > 0);
        QCOMPARE(text(QStringLiteral("SELECT Mojodi::integer FROM dbo.Inventory WHERE A_Code = '104' AND K_Code = 'K4'")),
                 QStringLiteral("4"));
        QCOMPARE(call("RemoveKalaFromAnbar;1", "104", "K4"), -4);
        QVERIFY(document(1) > 0);
        QCOMPARE(text(QStringLiteral("SELECT Mojodi::integer FROM dbo.Inventory WHERE A_Code = '104' AND K_Code = 'K4'")),
                 QStringLiteral("0"));
        QCOMPARE(call("RemoveKalaFromAnbar;1", "104", "K4"), -1);
        QCOMPARE(linked("K4"), QStringLiteral("104"));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM dbo._CheckStock() WHERE K_Code = 'K4'")).toInt(), 0);
    }

    // One goods item: the lists, one warehouse at a time, several selected, all; the
    // warehouses from '900' up and those outside the user's list are in neither list.
    void linkOneSeveralAll()
    {
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("101,102,103"));
        qxtest::DialogScript script;
        TFKala_Anbar f(nullptr, {.KA_FormOption = TKalaAnbarOption::KA_ShowOneKala, .Selected_KCode = QStringLiteral("K4")});
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.L_KName->text(), QStringLiteral("پیچ گوشتی"));
        QCOMPARE(qxtest::Column(f.MsFree, u"A_Code"), (QStringList{"101", "102", "103"}));
        QVERIFY(!f.B_Unlink->isEnabled());
        // The current row, with its message.
        QVERIFY(f.MsFree.Locate(u"A_Code", QStringLiteral("102")));
        script.Answer(mrClose);
        f.LinkSelected();
        QCOMPARE(script.Texts(), QStringList{"ايجاد کالا در انبار انجام شد."});
        QCOMPARE(linked("K4"), QStringLiteral("102"));
        QCOMPARE(qxtest::Column(f.MsLinked, u"A_Code"), QStringList{"102"});
        // All: the one left; the closing message only.
        script.Clear();
        script.Answer(mrClose);
        QTest::keyClick(f.G_Free, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(script.Texts(), QStringList{kMsgKalaAnbarLinkedMany});
        QCOMPARE(linked("K4"), QStringLiteral("101,102,103"));
        QVERIFY(!f.B_Link->isEnabled());
        // Several selected: unlinked from the last selected to the first.
        script.Clear();
        select(f.G_Linked, {0, 2});
        script.Answer(mrClose);
        f.UnlinkSelected();
        QCOMPARE(script.Texts(), QStringList{kMsgKalaAnbarUnlinkedMany});
        QCOMPARE(linked("K4"), QStringLiteral("102"));
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Inventory WHERE A_Code IN ('104', '950')")), QStringLiteral("0"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // Unlinking from all: the warehouse with stock is told (-4), the others go; a database
    // refusal of one does not stop the rest.
    void unlinkAllTellsTheRefused()
    {
        for (const char* a : {"101", "103", "104"})
            QCOMPARE(call("AssignKalaToAnbar;1", QString::fromLatin1(a), QStringLiteral("K4")), 1);
        exec(QStringLiteral("UPDATE dbo.Inventory SET Mojodi = 4 WHERE A_Code = '103' AND K_Code = 'K4'"));
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("101,103"));
        qxtest::DialogScript script;
        TFKala_Anbar f(nullptr, {.KA_FormOption = TKalaAnbarOption::KA_ShowOneKala, .Selected_KCode = QStringLiteral("K4")});
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        script.Answer(mrClose).Answer(mrClose);
        f.UnlinkAll();
        QCOMPARE(script.Texts(), (QStringList{"کالاي مورد نظر داراي موجودي است", kMsgKalaAnbarUnlinkedMany}));
        // 104 is outside the user's list: untouched.
        QCOMPARE(linked("K4"), QStringLiteral("103,104"));
        QCOMPARE(qxtest::Column(f.MsLinked, u"A_Code"), QStringList{"103"});
    }

    // The shelf of a linked row: a section with shelves is refused by the shelf screen,
    // a shelf is written; clearing asks first.
    void shelfOfARow()
    {
        QCOMPARE(call("AssignKalaToAnbar;1", "103", "K4"), 1);
        exec(QStringLiteral("INSERT INTO dbo.AnbarPart (AP_ID, A_Code, AP_Name) VALUES (901, '103', 'راهرو');"
                            "INSERT INTO dbo.AnbarPart (AP_ID, A_Code, AP_Name, AP_Under) VALUES (902, '103', 'قفسه ۲', 901)"));
        qxtest::DialogScript script;
        TFKala_Anbar f(nullptr, {.KA_FormOption = TKalaAnbarOption::KA_ShowOneKala, .Selected_KCode = QStringLiteral("K4")});
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QString title;
        script.Do([&](QDialog& d) {
                  auto& parts = dynamic_cast<TF_AnbarPart&>(d);
                  title = parts.windowTitle();
                  QVERIFY(parts.B_Choose->isVisible());
                  QVERIFY(parts.MsPart.Locate(u"AP_ID", 901));
                  parts.Choose();   // refused: the section has a shelf
                  QVERIFY(parts.MsPart.Locate(u"AP_ID", 902));
                  parts.Choose();
              })
            .Answer(mrClose)
            .Answer(mrClose);
        f.B_SetShelf->click();
        QCOMPARE(title, QStringLiteral("w103"));
        QCOMPARE(script.Texts(), (QStringList{"", kMsgPartChooseShelf, kMsgKalaAnbarShelfSet}));
        QCOMPARE(text(QStringLiteral("SELECT AP_ID FROM dbo.Inventory WHERE A_Code = '103' AND K_Code = 'K4'")), QStringLiteral("902"));
        QCOMPARE(qxtest::Column(f.MsLinked, u"AP_Name"), QStringList{"قفسه ۲"});
        script.Clear();
        script.Answer(mrNo);
        f.ClearShelf();
        QCOMPARE(text(QStringLiteral("SELECT AP_ID FROM dbo.Inventory WHERE A_Code = '103' AND K_Code = 'K4'")), QStringLiteral("902"));
        script.Answer(mrYes).Answer(mrClose);
        f.ClearShelf();
        QCOMPARE(script.Texts(), (QStringList{"آيا مطمئن به حذف قفسه هستيد ?", "آيا مطمئن به حذف قفسه هستيد ?", kMsgKalaAnbarShelfCleared}));
        QCOMPARE(text(QStringLiteral("SELECT coalesce(AP_ID::text, '-') FROM dbo.Inventory WHERE A_Code = '103' AND K_Code = 'K4'")),
                 QStringLiteral("-"));
    }

    // Linking, unlinking and placing on a shelf ask for the right to goods and warehouses
    // on the server.
    void theServerAsksForTheRight()
    {
        QCOMPARE(call("AssignKalaToAnbar;1", "103", "K4"), 1);
        exec(QStringLiteral("INSERT INTO dbo.AnbarPart (AP_ID, A_Code, AP_Name) VALUES (911, '103', 'راهرو ۹')"));
        auto clerk = w->UserSession(QStringLiteral("5421"), {QStringLiteral("211401")});
        for (const QString& sql : {QStringLiteral("SELECT dbo.AssignKalaToAnbar('104', 'K4')"),
                                   QStringLiteral("SELECT dbo.RemoveKalaFromAnbar('103', 'K4')"),
                                   QStringLiteral("UPDATE dbo.Inventory SET AP_ID = 911 WHERE A_Code = '103' AND K_Code = 'K4'")}) {
            QCOMPARE(qxtest::SqlStateOf(*clerk, sql), QStringLiteral("42501"));
        }
        auto keeper = w->UserSession(QStringLiteral("5422"), {QStringLiteral("2119")});
        keeper->ExecSQL(QStringLiteral("UPDATE dbo.Inventory SET AP_ID = 911 WHERE A_Code = '103' AND K_Code = 'K4'"));
        QCOMPARE(text(QStringLiteral("SELECT AP_ID FROM dbo.Inventory WHERE A_Code = '103' AND K_Code = 'K4'")), QStringLiteral("911"));
        clerk.reset();
        keeper.reset();
    }

    // Over all goods (the action's opening): no goods item until the user moves in the
    // list; the two boxes filter it; the lists follow the current goods item.
    void overAllGoods()
    {
        const TFormFactory* open = FindOpening(QStringLiteral("AssignKalaAnbar"), QStringLiteral("TFKala_Anbar"));
        QVERIFY(open);
        std::unique_ptr<QWidget> made((*open)(nullptr));
        auto* f = qobject_cast<TFKala_Anbar*>(made.get());
        QVERIFY(f);
        QCOMPARE(int(f->KA_FormOption), int(TKalaAnbarOption::KA_ShowAllKala));
        qxtest::DialogScript script;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QVERIFY(f->Selected_KCode.isEmpty());
        script.Answer(mrClose);
        f->LinkSelected();
        QCOMPARE(script.Texts(), QStringList{"خطا"});
        f->E_KName->setText(QStringLiteral("پيچ"));   // in the comparison form
        QCOMPARE(qxtest::Column(f->MsKala, u"K_Code"), (QStringList{"K4", "K5"}));
        f->E_KCode->setText(QStringLiteral("k5"));
        QCOMPARE(qxtest::Column(f->MsKala, u"K_Code"), QStringList{"K5"});
        QCOMPARE(f->Selected_KCode, QStringLiteral("K5"));
        QCOMPARE(qxtest::Column(f->MsFree, u"A_Code").size(), 4);
        f->E_KCode->clear();
        f->E_KName->clear();
        QVERIFY(f->MsKala.Locate(u"K_Code", QStringLiteral("K1")));
        QCOMPARE(f->Selected_KCode, QStringLiteral("K1"));
        QCOMPARE(qxtest::Column(f->MsLinked, u"A_Code"), (QStringList{"101", "102"}));
        // The goods screen's opening through the registry's properties.
        TFKala_Anbar one;
        one.setProperty("KA_FormOption", 1);
        one.setProperty("Selected_KCode", QStringLiteral("K2"));
        QCOMPARE(int(one.KA_FormOption), int(TKalaAnbarOption::KA_ShowOneKala));
        one.show();
        QVERIFY(QTest::qWaitForWindowExposed(&one));
        QCOMPARE(qxtest::Column(one.MsLinked, u"A_Code"), (QStringList{"101", "102"}));
    }
};

QX_TEST_CLASS(TstKalaAnbar)
#include "tst_kala_anbar.moc"
