// The goods tree picker on a small fixture, as a clerk whose lists hide a warehouse and a
// goods item: dbo.TreeListOfKala's kinds, tree links and visibility whatever UserCode says;
// the picker's goods list from the warehouse page and from a preset warehouse, the default
// goods item found and not found, the model tree's node to focus and the model and colour
// results, the batch and serial refusals, the serial search's messages and the empty
// warehouse list.

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "platform/widgets/Boxes.h"
#include "reports/inventory/URepKardexKala.h"
#include "reports/inventory/UTreeListOfKala.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// The picker shown on a page for a kind, as its callers make it.
struct Shown {
    TFtreeListOfKala f;
    Shown(TShowFormType::TCanSelectedType kind, const QString& page, const QString& aCode = {}, const QString& aName = {})
    {
        f.ShowFormType.CanSelectedType = kind;
        f.ShowFormType.A_code = aCode;
        f.ShowFormType.A_Name = aName;
        f.SetActivePage(page);
    }
    bool show()
    {
        f.show();
        return QTest::qWaitForWindowExposed(&f);
    }
    const TFtreeListOfKala::TGoodsPage& pg() const { return f.Page(); }
};

// Chooses warehouse `code` on the warehouse page with Enter.
void chooseWarehouse(TFtreeListOfKala& f, const QString& code)
{
    QVERIFY(FDM1->TAnbarID.Locate(u"A_Code", code));
    f.G_Anbar->SyncSelection();
    QTest::keyClick(f.G_Anbar->View(), Qt::Key_Return);
}

// Focuses the row whose `field` is `value`.
void stand(TFtreeListOfKala& f, const char16_t* field, const QVariant& value)
{
    QVERIFY(f.MsTree.Locate(field, value));
    f.Page().list->SyncSelection();
}

} // namespace

class TstTreeKala : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    QStringList list(const QString& args)
    {
        QStringList out;
        for (const QVariantList& r :
             w->co().Execute(QStringLiteral("SELECT K_Code, coalesce(M_Code::text, BatchNo, SerialNu, ''), Child_Code, Parent_Code "
                                            "FROM dbo.TreeListOfKala(%1) ORDER BY Child_Code").arg(args)).rows)
            out << r.at(0).toString() + u'/' + r.at(1).toString() + u'@' + r.at(3).toString();
        return out;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("treekala"));
        RegisterInventoryReportScreens();
        w->co().ExecSQL(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'مرکزی'), ('102', 'پنهان'), ('900', 'سیستمی');
            INSERT INTO dbo.KalaId (K_Code, K_Name1, Active) VALUES ('K1', 'الف کالا', true), ('K2', 'ب کالا', false),
                ('K3', 'پ کالا', true), ('K4', 'ت کالا', true);
            INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'K1', 10), ('101', 'K2', 2), ('101', 'K3', 3),
                ('101', 'K4', 2), ('102', 'K1', 7), ('900', 'K1', 5);
            INSERT INTO dbo.Model (M_Code, M_Name) VALUES (1, 'طرح یک'), (2, 'طرح دو');
            INSERT INTO dbo.Color (C_Code, C_Name) VALUES (1, 'قرمز');
            INSERT INTO dbo.Model_Inventory (A_Code, K_Code, M_Code, Mojodi) VALUES ('101', 'K1', 1, 6), ('101', 'K1', 2, 4);
            INSERT INTO dbo.Color_Model_Inventory (A_Code, K_Code, M_Code, C_Code, Mojodi) VALUES ('101', 'K1', 1, 1, 6);
            INSERT INTO dbo.Exp_Inventory (A_Code, K_Code, BatchNo, Exp_Date, Exp_ShDate, Mojodi)
                VALUES ('101', 'K1', 'B7', '2025-03-21', '1404/01/01', 10);
            INSERT INTO dbo.S_Inventory (A_Code, K_Code, SerialNu, Mojodi) VALUES ('101', 'K4', 'SN-1', 1), ('101', 'K4', 'SN-2', 1);
            INSERT INTO dbo.GroupWorks (GW_Code, GW_Name) VALUES ('95792', 'انبار');
            INSERT INTO dbo.Users (User_code, User_famil, Gw_Code, Vi_Anbar, Vi_Kala)
            VALUES ('5792', 'انباردار', '95792', '101,900', 'K1,K2,K4');)"));
        w->SignedIn(QStringLiteral("5792"));
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("101,900"));
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(Session().VisAnbar);
        FDM1->TAnbarID.Open();
    }
    void cleanupTestCase()
    {
        w->SignedOut();
        w.reset();
    }

    // The four kinds and their links; the session's own lists, whatever UserCode says.
    void treeList()
    {
        QCOMPARE(list(QStringLiteral("'Kala_Only', '101', NULL, 1, 'ALL'")), (QStringList{"K1/@-1", "K4/@-1"}));
        QCOMPARE(list(QStringLiteral("'Kala_Only', NULL, NULL, 2, '1'")), (QStringList{"K1/@-1", "K2/@-1", "K4/@-1"}));
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT Mojodi FROM dbo.TreeListOfKala('Kala_Only', NULL, NULL, 1, NULL) "
                                                   "WHERE K_Code = 'K1'")).toDouble(), 10.0);
        QCOMPARE(list(QStringLiteral("'Kala_Only', '102', NULL, 2, 'ALL'")), QStringList());
        QCOMPARE(list(QStringLiteral("'Kala_Model', '101', true, 1, NULL")), (QStringList{"K1/@-1", "K1/1@1", "K1/1@2", "K1/2@1"}));
        QCOMPARE(list(QStringLiteral("'Kala_Exp', '101', NULL, 1, NULL")), (QStringList{"K1/@-1", "K1/B7@1"}));
        QCOMPARE(list(QStringLiteral("'Kala_Serial', '101', NULL, 1, NULL")), (QStringList{"K4/@-1", "K4/SN-1@1", "K4/SN-2@1"}));
    }

    // From the warehouse page: the goods of the warehouse chosen, picked with Enter; the
    // active switch reloads.
    void goodsFromWarehouse()
    {
        qxtest::DialogScript script;
        Shown s(TShowFormType::Kala_Only, QStringLiteral("anbar"));
        QVERIFY(s.show());
        QVERIFY(s.f.EdAnbarName->hasFocus());
        chooseWarehouse(s.f, QStringLiteral("101"));
        QCOMPARE(s.f.ActivePage(), QStringLiteral("KALA_ONLY"));
        QCOMPARE(s.f.MsTree.RecordCount(), 2);
        QTest::mouseClick(s.pg().Rg_Active->Button(1), Qt::LeftButton);
        QCOMPARE(s.f.MsTree.RecordCount(), 3);
        stand(s.f, u"K_Code", QStringLiteral("K4"));
        QTest::keyClick(s.pg().view, Qt::Key_Return);
        QCOMPARE(s.f.result(), int(QDialog::Accepted));
        const SKalaOnlyValue v = s.f.Selected_KalaOnly();
        QCOMPARE(QStringList({v.A_code, v.A_Name, v.K_code, v.K_Name}), (QStringList{"101", "مرکزی", "K4", "ت کالا"}));
        QCOMPARE(script.Texts(), QStringList());
    }

    // A default goods item found is picked at once and returned as given; not found, the
    // message and back to the warehouse page.
    void defaultGoods()
    {
        qxtest::DialogScript script;
        {
            Shown s(TShowFormType::Kala_Only, QStringLiteral("ANBAR"));
            s.f.DefKalaCode = QStringLiteral("K1");
            s.f.DefKalaName = QStringLiteral("نام پیش‌فرض");
            QVERIFY(s.show());
            chooseWarehouse(s.f, QStringLiteral("101"));
            QCOMPARE(s.f.result(), int(QDialog::Accepted));
            QCOMPARE(s.f.Selected_KalaOnly().K_Name, QStringLiteral("نام پیش‌فرض"));
        }
        {
            // Given as the code the company shows: the goods code behind it comes back.
            w->year(QStringLiteral("UPDATE dbo.KalaId SET K_CodeUser = 'U-1' WHERE K_Code = 'K1'"));
            w->Option(QStringLiteral("KalaCodeShow = 'UC'"));
            Shown s(TShowFormType::Kala_Only, QStringLiteral("ANBAR"));
            s.f.DefKalaCode = QStringLiteral("U-1");
            QVERIFY(s.show());
            chooseWarehouse(s.f, QStringLiteral("101"));
            QCOMPARE(s.f.result(), int(QDialog::Accepted));
            QCOMPARE(s.f.Selected_KalaOnly().K_code, QStringLiteral("K1"));
            w->Option(QStringLiteral("KalaCodeShow = 'AC'"));
        }
        {
            Shown s(TShowFormType::Kala_Only, QStringLiteral("ANBAR"));
            s.f.DefKalaCode = QStringLiteral("K3");   // hidden from this user
            QVERIFY(s.show());
            script.Answer(mrClose);
            chooseWarehouse(s.f, QStringLiteral("101"));
            QCOMPARE(script.Texts(), QStringList{kMsgTreeNoGoods});
            QCOMPARE(s.f.ActivePage(), QStringLiteral("ANBAR"));
            QVERIFY(s.f.isVisible());
        }
    }

    // A preset warehouse: the model tree opens on the goods item's node, expanded; a colour
    // and a model give their records.
    void modelTree()
    {
        Shown s(TShowFormType::Kala_Model, QStringLiteral("Kala_Model"), QStringLiteral("101"), QStringLiteral("مرکزی"));
        s.f.ShowFormType.Kala_Model_FindType = TShowFormType::KMFT_Model;
        s.f.ShowFormType.K_code = QStringLiteral("K1");
        QVERIFY(s.show());
        auto* t = static_cast<grid::TreeGridView*>(s.pg().view);
        QCOMPARE(s.f.MsTree.FieldByName(u"K_Code").AsString(), QStringLiteral("K1"));
        QVERIFY(t->isExpanded(t->currentIndex()));
        QVERIFY(s.f.MsTree.Locate(u"C_Code", 1));
        SKalaModelValue v = s.f.Selected_KalaModel();
        QCOMPARE(QStringList({v.A_code, v.K_code, v.K_Name, v.M_code, v.M_Name, v.C_code, v.C_Name}),
                 (QStringList{"101", "K1", "الف کالا", "1", "طرح یک", "1", "قرمز"}));
        QVERIFY(s.f.MsTree.Locate(u"K_Code;M_Code;C_Code", {QStringLiteral("K1"), 2, QVariant()}));
        v = s.f.Selected_KalaModel();
        QCOMPARE(QStringList({v.K_Name, v.M_code, v.M_Name, v.C_code, v.C_Name}), (QStringList{"الف کالا", "2", "طرح دو", "", ""}));
    }

    // A goods node of the batch or serial tree: Enter does nothing, "انتخاب" refuses it.
    void batchAndSerialRefusals_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("message");
        QTest::newRow("batch") << int(TShowFormType::Kala_Exp) << QStringLiteral("B7") << kMsgTreeExpNeeded;
        QTest::newRow("serial") << int(TShowFormType::Kala_Serial) << QStringLiteral("SN-2") << kMsgTreeSerialNeeded;
    }
    void batchAndSerialRefusals()
    {
        QFETCH(int, kind);
        QFETCH(QString, item);
        QFETCH(QString, message);
        qxtest::DialogScript script;
        const bool batch = kind == TShowFormType::Kala_Exp;
        Shown s(TShowFormType::TCanSelectedType(kind), batch ? QStringLiteral("Kala_Exp") : QStringLiteral("KALA_Serial"),
                QStringLiteral("101"), QStringLiteral("مرکزی"));
        QVERIFY(s.show());
        QCOMPARE(s.f.MsTree.FieldByName(u"Parent_Code").AsInteger(), -1);
        QTest::keyClick(s.pg().view, Qt::Key_Return);
        QVERIFY(s.f.isVisible());
        script.Answer(mrClose);
        QTest::mouseClick(s.pg().B_Select, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{message});
        QVERIFY(s.f.isVisible());
        stand(s.f, batch ? u"BatchNo" : u"SerialNu", item);
        QTest::keyClick(s.pg().view, Qt::Key_Return);
        QCOMPARE(s.f.result(), int(QDialog::Accepted));
        if (batch) {
            const SKalaExpValue v = s.f.Selected_KalaExp();
            QCOMPARE(QStringList({v.K_code, v.K_Name, v.BatchNO}), (QStringList{"K1", "الف کالا", "B7"}));
        } else {
            const SKalaSerialValue v = s.f.Selected_KalaSerial();
            QCOMPARE(QStringList({v.K_code, v.K_Name, v.SerialNO}), (QStringList{"K4", "ت کالا", "SN-2"}));
        }
    }

    // The serial search by name: the first and the next found, then the two messages.
    void serialSearch()
    {
        qxtest::DialogScript script;
        Shown s(TShowFormType::Kala_Serial, QStringLiteral("KALA_SERIAL"), QStringLiteral("101"), QStringLiteral("مرکزی"));
        QVERIFY(s.show());
        QTest::keyClicks(s.pg().E_Name, QStringLiteral("SN"));
        QTest::keyClick(s.pg().E_Name, Qt::Key_F6);
        QCOMPARE(s.f.MsTree.FieldByName(u"SerialNu").AsString(), QStringLiteral("SN-1"));
        QVERIFY(s.pg().view->hasFocus());
        QTest::keyClick(s.pg().view, Qt::Key_F6);
        QCOMPARE(s.f.MsTree.FieldByName(u"SerialNu").AsString(), QStringLiteral("SN-2"));
        script.Answer(mrClose).Answer(mrClose);
        QTest::keyClick(s.pg().view, Qt::Key_F6);
        QCOMPARE(s.f.focusWidget(), s.pg().E_Name);
        s.pg().E_Name->setText(QStringLiteral("XYZ"));
        QTest::mouseClick(s.pg().B_Search, Qt::LeftButton);
        QCOMPARE(script.Texts(), (QStringList{kMsgTreeNoMore, kMsgTreeNotFound}));
    }

    // No warehouse the user sees: the message, and the picker closes with Cancel.
    void noWarehouse()
    {
        qxtest::DialogScript script;
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(QString());
        FDM1->TAnbarID.Open();
        Shown s(TShowFormType::Kala_Only, QStringLiteral("ANBAR"));
        QVERIFY(s.show());
        script.Answer(mrClose);
        QTest::mouseClick(s.f.B_AnbarSelect, Qt::LeftButton);
        QCOMPARE(script.Texts(), QStringList{kMsgTreeNoWarehouse});
        QCOMPARE(s.f.result(), int(QDialog::Rejected));
        FDM1->TAnbarID.Close();
    }
};

QX_TEST_CLASS(TstTreeKala)
#include "tst_tree_kala.moc"
