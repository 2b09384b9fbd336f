// The sections and shelves of a warehouse: names unique per warehouse and level in the
// comparison form, the codes of New_AnbarPart and Del_AnbarPart and the upkeep of
// AP_HasChild on the server; the tree screen's commands with their messages, the choice
// page with KindForm, the rename that cannot move a shelf, the right on the server, and the
// warehouse list's Ctrl+F2.

#include "core/UAccess.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/StoredProc.h"
#include "platform/grid/TreeGridView.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "warehouse/UAnbarId.h"
#include "warehouse/UAnbarPart.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TstWarehouseParts : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    int newPart(const QString& a, const QString& name, const QVariant& parent = {})
    {
        db::StoredProc sp(&w->co());
        sp.SetStoredProcName(QStringLiteral("New_AnbarPart;1"));
        sp.ParamByName(u"A_Code").SetAsString(a);
        sp.ParamByName(u"AP_Name").SetAsString(name);
        sp.ParamByName(u"AP_Parent").SetValue(parent);
        sp.ExecProc();
        return sp.ReturnValue().toInt();
    }
    int delPart(int id)
    {
        db::StoredProc sp(&w->co());
        sp.SetStoredProcName(QStringLiteral("Del_AnbarPart;1"));
        sp.ParamByName(u"AP_ID").SetAsInteger(id);
        sp.ExecProc();
        return sp.ReturnValue().toInt();
    }
    int idOf(const QString& a, const QString& name)
    {
        return w->co()
            .Execute(QStringLiteral("SELECT AP_ID FROM dbo.AnbarPart WHERE A_Code = $1 AND AP_Name = $2"), {a, name})
            .rows.value(0)
            .value(0)
            .toInt();
    }
    // The tree as "name(<section's name>)+" with a '+' on sections that have shelves.
    QString tree(const QString& a)
    {
        return w->co()
            .Execute(QStringLiteral("SELECT string_agg(p.AP_Name || coalesce('(' || s.AP_Name || ')', '') || "
                                    "CASE WHEN p.AP_HasChild THEN '+' ELSE '' END, ',' ORDER BY p.AP_ID) "
                                    "FROM dbo.AnbarPart p LEFT JOIN dbo.AnbarPart s ON s.AP_ID = p.AP_Under WHERE p.A_Code = $1"),
                     {a})
            .rows.value(0)
            .value(0)
            .toString();
    }
    // Fills the dialog's page that is shown and confirms it.
    static qxtest::DialogScript::Action fill(QString name, int section = 0)
    {
        return [=](QDialog& d) {
            auto& f = dynamic_cast<TF_AnbarPart_NE&>(d);
            if (f.IsShelfPage()) {
                if (section > 0)
                    QVERIFY(f.L_Section->SetKeyValue(section));
                f.E_ShelfName->setText(name);
            } else {
                f.E_SectionName->setText(name);
            }
            f.Confirm();
        };
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("warehouseparts"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Anbar", "F_SectionAnbar"});
        RegisterAnbarPartScreens();   // a stand-in of another class may stand in its place
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        exec(QStringLiteral("UPDATE dbo.Inventory SET AP_ID = NULL; DELETE FROM dbo.Inventory; DELETE FROM dbo.KalaId;"
                            "DELETE FROM dbo.AnbarPart WHERE AP_Under IS NOT NULL; DELETE FROM dbo.AnbarPart;"
                            "DELETE FROM dbo.AnbarID;"
                            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('100', 'مرکزی'), ('101', 'فروشگاه');"
                            "INSERT INTO dbo.KalaId (K_Code, K_Name1) VALUES ('K1', 'پیچ');"
                            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('100', 'K1')"));
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
    }

    // A section's name is unique among the warehouse's sections and a shelf's among its
    // shelves, in the comparison form ("كيك" is "کیک"); another warehouse or the other
    // level may use it. The section keeps AP_HasChild while it has shelves.
    void namesAndTheTree()
    {
        QCOMPARE(newPart("100", QStringLiteral(" کیک ")), 1);
        QCOMPARE(newPart("100", QStringLiteral("كيك")), -2);
        QCOMPARE(newPart("101", QStringLiteral("كيك")), 1);
        const int section = idOf("100", QStringLiteral("کیک"));
        QCOMPARE(tree("100"), QStringLiteral("کیک"));
        QCOMPARE(newPart("100", QStringLiteral("کیک"), section), 1);   // a shelf may bear a section's name
        QCOMPARE(newPart("100", QStringLiteral("كيك"), section), -2);
        QCOMPARE(newPart("100", QStringLiteral("الف"), section), 1);
        QCOMPARE(tree("100"), QStringLiteral("کیک+,کیک(کیک),الف(کیک)"));
        // A shelf of a shelf, a section of another warehouse, an empty name: -1.
        QCOMPARE(newPart("100", QStringLiteral("ب"), idOf("100", QStringLiteral("الف"))), -1);
        QCOMPARE(newPart("100", QStringLiteral("ب"), idOf("101", QStringLiteral("كيك"))), -1);
        QCOMPARE(newPart("100", QStringLiteral("  ")), -1);
        QCOMPARE(newPart("999", QStringLiteral("ب")), -1);
        // Deleting: a section with shelves -3, a shelf that holds goods -2, then 1; the
        // section's flag follows its shelves.
        const int shelf = idOf("100", QStringLiteral("الف"));
        exec(QStringLiteral("UPDATE dbo.Inventory SET AP_ID = %1 WHERE K_Code = 'K1'").arg(shelf));
        QCOMPARE(delPart(section), -3);
        QCOMPARE(delPart(shelf), -2);
        exec(QStringLiteral("UPDATE dbo.Inventory SET AP_ID = NULL"));
        QCOMPARE(delPart(shelf), 1);
        QCOMPARE(delPart(w->co().ExecScalar(QStringLiteral("SELECT AP_ID FROM dbo.AnbarPart WHERE AP_Under = %1").arg(section))
                             .toInt()),
                 1);   // the shelf named like its section
        QCOMPARE(tree("100"), QStringLiteral("کیک"));
        QCOMPARE(delPart(section), 1);
        QCOMPARE(delPart(section), 1);   // gone already
        QCOMPARE(tree("100"), QString());
    }

    // The procedures and the rename ask for the right to the sections on the server.
    void theServerAsksForTheRight()
    {
        QCOMPARE(newPart("100", QStringLiteral("بخش")), 1);
        const int id = idOf("100", QStringLiteral("بخش"));
        auto clerk = w->UserSession(QStringLiteral("5411"), {QStringLiteral("211101")});
        for (const QString& sql : {QStringLiteral("SELECT dbo.New_AnbarPart('100', 'دیگر', NULL)"),
                                   QStringLiteral("SELECT dbo.Del_AnbarPart(%1)").arg(id),
                                   QStringLiteral("UPDATE dbo.AnbarPart SET AP_Name = 'دیگر' WHERE AP_ID = %1").arg(id)}) {
            QCOMPARE(qxtest::SqlStateOf(*clerk, sql), QStringLiteral("42501"));
        }
        auto keeper = w->UserSession(QStringLiteral("5412"), {QStringLiteral("211105")});
        QCOMPARE(keeper->ExecScalar(QStringLiteral("SELECT dbo.New_AnbarPart('100', 'دیگر', %1)").arg(id)).toInt(), 1);
        keeper->ExecSQL(QStringLiteral("UPDATE dbo.AnbarPart SET AP_Name = 'سوم' WHERE AP_Under = %1").arg(id));
        QCOMPARE(tree("100"), QStringLiteral("بخش+,سوم(بخش)"));
        clerk.reset();
        keeper.reset();
    }

    // The definition page: new section and shelf with their messages, the duplicate's
    // message, the rename (a shelf keeps its section), the deletion's codes.
    void definitionPage()
    {
        TF_AnbarPart f;
        f.AnbarId = QStringLiteral("100");
        f.AnbarName = QStringLiteral("مرکزی");
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("مرکزی"));
        qxtest::DialogScript script;
        // Empty tree.
        script.Answer(mrClose).Answer(mrClose);
        QTest::keyClick(&f, Qt::Key_F4);
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{"هيچ داده اي براي اصلاح وجود ندارد", "هيچ داده اي براي حذف وجود ندارد"}));

        script.Clear();
        script.Do(fill(QStringLiteral("قفسه بندی"))).Answer(mrClose).Do(fill(QStringLiteral("قفسه بندي"))).Answer(mrClose);
        QTest::keyClick(&f, Qt::Key_F2);
        QTest::keyClick(&f, Qt::Key_F2);
        QCOMPARE(script.Texts(), (QStringList{"", kMsgPartSectionMade, "", kMsgPartSectionTaken}));
        QCOMPARE(f.MsPart.RecordCount(), 1);
        const int section = f.MsPart.FieldByName(u"AP_ID").AsInteger();

        // A shelf: the lookup starts on the current section.
        script.Clear();
        int preset = 0;
        script.Do([&](QDialog& d) {
                  auto& e = dynamic_cast<TF_AnbarPart_NE&>(d);
                  preset = e.ChosenSection();
                  QVERIFY(e.IsShelfPage());
                  QVERIFY(e.L_Section->isEnabled());
                  e.E_ShelfName->setText(QStringLiteral("ردیف یک"));
                  e.Confirm();
              })
            .Answer(mrClose)
            .Do(fill(QStringLiteral("ردیف دو"), section))
            .Answer(mrClose);
        QTest::keyClick(&f, Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(preset, section);
        f.NewShelf();
        QCOMPARE(script.Texts(), (QStringList{"", kMsgPartShelfMade, "", kMsgPartShelfMade}));
        QCOMPARE(tree("100"), QStringLiteral("قفسه بندی+,ردیف یک(قفسه بندی),ردیف دو(قفسه بندی)"));
        // On a shelf the lookup starts on the shelf's section.
        QVERIFY(f.MsPart.Locate(u"AP_Name", QStringLiteral("ردیف یک")));
        script.Clear();
        preset = 0;
        script.Do([&](QDialog& d) {
            preset = dynamic_cast<TF_AnbarPart_NE&>(d).ChosenSection();
            d.reject();
        });
        f.NewShelf();
        QCOMPARE(preset, section);

        // Renaming a shelf: its section shown and locked; a name taken is refused.
        QVERIFY(f.MsPart.Locate(u"AP_Name", QStringLiteral("ردیف دو")));
        script.Clear();
        bool locked = false;
        script.Do([&](QDialog& d) {
                  auto& e = dynamic_cast<TF_AnbarPart_NE&>(d);
                  locked = !e.L_Section->isEnabled() && e.ChosenSection() == section;
                  e.E_ShelfName->setText(QStringLiteral("ردیف يک"));
                  e.Confirm();
              })
            .Answer(mrClose)
            .Do(fill(QStringLiteral("ردیف سه")))
            .Answer(mrClose);
        f.EditNode();
        QVERIFY(locked);
        QCOMPARE(f.MsPart.FieldByName(u"AP_Name").AsString(), QStringLiteral("ردیف دو"));
        f.EditNode();
        QCOMPARE(script.Texts(), (QStringList{"", kMsgPartNameTaken + "23505", "", kMsgPartRenamed}));
        QCOMPARE(tree("100"), QStringLiteral("قفسه بندی+,ردیف یک(قفسه بندی),ردیف سه(قفسه بندی)"));

        // Deleting: the question, a section with shelves, a shelf in use, a free shelf.
        exec(QStringLiteral("UPDATE dbo.Inventory SET AP_ID = %1").arg(idOf("100", QStringLiteral("ردیف یک"))));
        script.Clear();
        QVERIFY(f.MsPart.Locate(u"AP_ID", section));
        script.Answer(mrNo);
        QTest::keyClick(&f, Qt::Key_F3);
        script.Answer(mrYes).Answer(mrClose);
        f.DeleteNode();
        QVERIFY(f.MsPart.Locate(u"AP_Name", QStringLiteral("ردیف یک")));
        script.Answer(mrYes).Answer(mrClose);
        f.DeleteNode();
        QVERIFY(f.MsPart.Locate(u"AP_Name", QStringLiteral("ردیف سه")));
        script.Answer(mrYes).Answer(mrClose);
        f.DeleteNode();
        QCOMPARE(script.Texts(), (QStringList{"آيا مطمئن به حذف  هستيد ?", "آيا مطمئن به حذف  هستيد ?", kMsgPartHasShelves,
                                              "آيا مطمئن به حذف  هستيد ?", kMsgPartInUse, "آيا مطمئن به حذف  هستيد ?",
                                              kMsgPartDeleted}));
        QCOMPARE(tree("100"), QStringLiteral("قفسه بندی+,ردیف یک(قفسه بندی)"));
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }

    // The dialog's checks in their order.
    void dialogChecks()
    {
        QCOMPARE(newPart("100", QStringLiteral("بخش")), 1);
        qxtest::DialogScript script;
        TF_AnbarPart_NE d;
        d.ShowSectionPage(QStringLiteral("100"), QStringLiteral("مرکزی"), QString());
        script.Answer(mrClose);
        QVERIFY(!d.Validate());
        d.ShowShelfPage(QStringLiteral("100"), QStringLiteral("مرکزی"), 0, QString(), false);
        QCOMPARE(d.L_Section->count(), 1);
        script.Answer(mrClose).Answer(mrClose);
        QVERIFY(!d.Validate());
        QVERIFY(d.L_Section->SetKeyValue(idOf("100", QStringLiteral("بخش"))));
        QVERIFY(!d.Validate());
        d.E_ShelfName->setText(QStringLiteral("الف"));
        QVERIFY(d.Validate());
        QCOMPARE(script.Texts(), (QStringList{"نام بخش انبار را وارد كنيد.", "بخش مورد نظر را انتخاب كنيد", "نام قفسه را وارد كنيد"}));
        // Esc asks only while a shelf name is typed.
        script.Clear();
        script.Answer(mrNo);
        d.show();
        QTest::keyClick(&d, Qt::Key_Escape);
        QVERIFY(d.isVisible());
        QCOMPARE(script.Texts(), QStringList{"تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد"});
    }

    // The choice page: with KindForm false a section that has shelves is refused and one of
    // its shelves is chosen; with KindForm true the section itself may be.
    void choicePage()
    {
        QCOMPARE(newPart("100", QStringLiteral("بخش")), 1);
        QCOMPARE(newPart("100", QStringLiteral("تنها")), 1);
        const int section = idOf("100", QStringLiteral("بخش"));
        QCOMPARE(newPart("100", QStringLiteral("قفسه"), section), 1);
        qxtest::DialogScript script;
        TF_AnbarPart f;
        f.AnbarId = QStringLiteral("100");
        f.setProperty("Page", QStringLiteral("Choice"));
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QVERIFY(f.B_Choose->isVisible());
        QVERIFY(!f.B_New->isVisible());
        QVERIFY(f.MsPart.Locate(u"AP_ID", section));
        f.Tree->SyncSelection();
        script.Answer(mrClose);
        QTest::keyClick(f.Tree, Qt::Key_Return);
        QCOMPARE(script.Texts(), QStringList{kMsgPartChooseShelf});
        QVERIFY(f.isVisible());
        QVERIFY(f.MsPart.Locate(u"AP_Name", QStringLiteral("قفسه")));
        f.Choose();
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(f.AP_ID, idOf("100", QStringLiteral("قفسه")));
        QCOMPARE(f.AP_Name, QStringLiteral("قفسه"));
        QVERIFY(!f.AP_HasChild);

        TF_AnbarPart any;
        any.AnbarId = QStringLiteral("100");
        any.KindForm = true;
        any.PageKind = TF_AnbarPart::TPage::Choice;
        any.ReloadTree();
        QVERIFY(any.MsPart.Locate(u"AP_ID", section));
        any.Choose();
        QCOMPARE(any.AP_ID, section);
        QVERIFY(any.AP_HasChild);
        QCOMPARE(script.Texts().size(), 1);

        TF_AnbarPart none;
        none.AnbarId = QStringLiteral("101");
        none.PageKind = TF_AnbarPart::TPage::Choice;
        none.ReloadTree();
        script.Answer(mrClose);
        none.Choose();
        QCOMPARE(script.LastText(), QStringLiteral("داده اي براي انتخاب وجود ندارد"));
    }

    // The warehouse list's Ctrl+F2 opens the tree screen of its current warehouse.
    void openedFromTheWarehouseList()
    {
        QCOMPARE(newPart("101", QStringLiteral("بخش فروشگاه")), 1);
        TFAnbarId list;
        QVERIFY(list.MsAnbar.Locate(u"A_Code", QStringLiteral("101")));
        qxtest::DialogScript script;
        QString seen;
        script.Do([&](QDialog& d) {
            auto& f = dynamic_cast<TF_AnbarPart&>(d);
            seen = f.windowTitle() + u':' + f.AnbarId + u':' + qxtest::Column(f.MsPart, u"AP_Name").join(u',') + u':'
                   + QString::number(f.B_New->isVisible());
            d.reject();
        });
        QTest::keyClick(&list, Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(seen, QStringLiteral("فروشگاه:101:بخش فروشگاه:1"));
    }
};

QX_TEST_CLASS(TstWarehouseParts)
#include "tst_warehouse_parts.moc"
