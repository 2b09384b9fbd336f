// Models and colours of goods and their assignment, driven through their screens: models
// and colours made, changed and deleted with each status and key message, the colour
// switch that locks once a model has colours or movements, the rights the server checks,
// the stock rows an assignment makes in every warehouse that holds the goods item, the
// goods-models screen's lists and its bulk loops in which one model of three fails, and the
// company data module's lists read again after each change.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UVariantCreation.h"
#include "goods/UGoodsScreens.h"
#include "goods/variants/UColor.h"
#include "goods/variants/UKala_Model.h"
#include "goods/variants/UModel.h"
#include "goods/variants/UModel_Color.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

const QString kP1 = QStringLiteral("10000001");
const QString kP2 = QStringLiteral("10000002");

// The model dialog filled and confirmed (the producer only for a new model).
qxtest::DialogScript::Action model(const QString& producer, const QString& name, bool colours)
{
    return [=](QDialog& d) {
        auto& dlg = static_cast<TFModel_NE&>(d);
        if (!producer.isEmpty())
            dlg.L_Producer->SetKeyValue(producer);
        dlg.E_Name->setText(name);
        dlg.Rg_Color->SetItemIndex(colours ? 1 : 0);
        dlg.Confirm();
        if (dlg.isVisible())
            dlg.reject();
    };
}

qxtest::DialogScript::Action colour(const QString& name)
{
    return [=](QDialog& d) {
        auto& dlg = static_cast<TFColor_NE&>(d);
        dlg.E_Name->setText(name);
        dlg.Confirm();
        if (dlg.isVisible())
            dlg.reject();
    };
}

// The messages shown, without the dialogs' own (empty) texts.
QStringList said(const qxtest::DialogScript& script)
{
    QStringList t = script.Texts();
    t.removeAll(QString());
    return t;
}

QString column(db::DataSet& ds, const char* field)
{
    QStringList out;
    const int f = ds.FieldByName(QString::fromLatin1(field)).Index();
    for (int r = 0; r < ds.RecordCount(); ++r)
        out << ds.ViewValue(r, f).toString();
    return out.join(u' ');
}

} // namespace

class TstVariants : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<QString> visKala_{&TSession::VisKala};

    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    int count(const QString& sql) { return w->yearValue(sql).toInt(); }
    // The stock rows of a goods item, "warehouse:model" or "warehouse:model:colour".
    QString modelRows(const char* k)
    {
        return text(QStringLiteral("SELECT string_agg(A_Code || ':' || M_Code, ' ' ORDER BY A_Code, M_Code) "
                                   "FROM dbo.Model_Inventory WHERE K_Code = '%1'").arg(QLatin1String(k)));
    }
    QString colourRows(const char* k)
    {
        return text(QStringLiteral("SELECT string_agg(A_Code || ':' || M_Code || ':' || C_Code, ' ' ORDER BY A_Code, M_Code, C_Code) "
                                   "FROM dbo.Color_Model_Inventory WHERE K_Code = '%1'").arg(QLatin1String(k)));
    }
    // A ledger row of the goods item's model (and colour) in warehouse 100.
    void ledgerRow(const char* k, int m, int c = 0)
    {
        w->year(QStringLiteral(
            "INSERT INTO dbo.H_Ghabz (Id_Ghabz, NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate) "
            "VALUES (1, 1, 0, 8, now(), '1403/01/01') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Stock_Move (Id_Ghabz, RowID, K_Code, A_Code, Dir, K_Qty1, Move_Date, Pool, Move_Kind, Ctrl) "
            "VALUES (1, (SELECT coalesce(max(RowID), 0) + 1 FROM dbo.Stock_Move), '%1', '100', 1, 1, now(), 'U', 'GH8', false);"
            "INSERT INTO dbo.Stock_Move_MC (Move_ID, K_Code, A_Code, M_Code, Qty, Move_Date, Dir) "
            "SELECT max(Move_ID), '%1', '100', %2, 1, now(), 1 FROM dbo.Stock_Move;")
                    .arg(QLatin1String(k))
                    .arg(m));
        if (c)
            w->year(QStringLiteral("INSERT INTO dbo.Stock_Move_MC (Move_ID, MRowID, K_Code, A_Code, M_Code, C_Code, Qty, Move_Date, Dir) "
                                   "SELECT Move_ID, MC_RowID, K_Code, A_Code, M_Code, %1, 1, now(), 1 FROM dbo.Stock_Move_MC "
                                   "WHERE MC_RowID = (SELECT max(MC_RowID) FROM dbo.Stock_Move_MC)")
                        .arg(c));
    }
    void assignAll(const char* k, std::initializer_list<int> models)
    {
        for (int m : models)
            QCOMPARE(w->yearValue(QStringLiteral("SELECT dbo.Create_Kala_Model('%1', %2)").arg(QLatin1String(k)).arg(m)).toInt(), 1);
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("variants"));
        w->LoggedIn(QStringLiteral("5000"), {"F_Model", "F_Color", "F_KalaModel", "F_ModelColor"});
        SetSessionValue(&TSession::VisKala, QStringLiteral("5000"));
        RegisterGoodsScreens();
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        w->year(QStringLiteral(
            "DELETE FROM dbo.Stock_Move_MC; DELETE FROM dbo.Stock_Move; DELETE FROM dbo.H_Ghabz;"
            "DELETE FROM dbo.Color_Model_Inventory; DELETE FROM dbo.Model_Inventory; DELETE FROM dbo.Inventory;"
            "DELETE FROM dbo.KalaId; DELETE FROM dbo.Model; DELETE FROM dbo.Color; DELETE FROM dbo.Sazandeh;"
            "UPDATE dbo.Users SET Vi_Kala = 'ALL' WHERE User_code = '5000';"
            "INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('100', 'مرکزی'), ('101', 'فروشگاه'), ('102', 'شعبه') "
            "  ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Sazandeh (M_Code, SZ_Name) VALUES ('10000001', 'سازنده یک'), ('10000002', 'سازنده دو');"
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, M_Code, Model_Flag) VALUES "
            "  ('K1', 'پیراهن', '10000001', true), ('K2', 'شلوار', '10000001', true), ('K3', 'کفش', '10000002', true),"
            "  ('K4', 'کمربند', '10000001', false), ('K5', 'کلاه', NULL, true), ('K6', 'جوراب', '10000001', true);"
            "INSERT INTO dbo.Inventory (A_Code, K_Code) VALUES ('100', 'K1'), ('101', 'K1'), ('100', 'K2'), ('102', 'K3'),"
            "  ('100', 'K4');"
            "INSERT INTO dbo.Model (M_Code, M_Name, Has_Color, Maker_Code) VALUES (1, 'طرح الف', true, '10000001'),"
            "  (2, 'طرح ب', false, '10000001'), (3, 'طرح ج', true, '10000001'), (4, 'طرح د', true, '10000002'),"
            "  (5, 'طرح ه', false, '10000001');"
            "INSERT INTO dbo.Color (C_Code, C_Name) VALUES (1, 'قرمز'), (2, 'آبی');"
            "SELECT setval(pg_get_serial_sequence('dbo.model', 'm_code'), 100, false),"
            "       setval(pg_get_serial_sequence('dbo.color', 'c_code'), 100, false);"));
        for (db::DataSet* ds : {static_cast<db::DataSet*>(&FDM1->TModel), static_cast<db::DataSet*>(&FDM1->TColor)})
            if (!ds->Active())
                ds->Open();
        FDM1->TModel.Refresh();
        FDM1->TColor.Refresh();
    }

    // New_Model;1 through the list: made under its producer with the shared list read
    // again; one name twice for a producer breaks IX_Model in the Persian comparison form,
    // under another producer it is a model of its own; the dialog asks for a producer.
    void aModelIsMade()
    {
        qxtest::DialogScript script;
        TFModel f;
        script.Do(model(kP1, QStringLiteral("طرح یکم"), true)).Answer(mrClose);
        f.NewRecord();
        QCOMPARE(said(script), QStringList{QStringLiteral("طرح کالاي جديد به درستي ايجاد شد")});
        QCOMPARE(text(QStringLiteral("SELECT Maker_Code || '/' || Has_Color FROM dbo.Model WHERE M_Name = 'طرح یکم'")),
                 QStringLiteral("10000001/true"));
        QCOMPARE(f.MsModel.FieldByName(u"M_Name").AsString(), QStringLiteral("طرح یکم"));
        QVERIFY(FDM1->TModel.Locate(u"M_Name", QStringLiteral("طرح یکم")));

        script.Clear();
        script.Do(model(kP1, QStringLiteral("طرح يكم"), false)).Answer(mrClose);  // Arabic yeh and kaf alike
        f.NewRecord();
        QCOMPARE(script.LastText(), QStringLiteral("نام طرح کالا نمي توان تکراري باشد"));
        script.Clear();
        script.Do(model(kP2, QStringLiteral("طرح یکم"), false)).Answer(mrClose);
        f.NewRecord();
        QCOMPARE(script.LastText(), QStringLiteral("طرح کالاي جديد به درستي ايجاد شد"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Model WHERE dbo.FarsiFold(M_Name) = dbo.FarsiFold('طرح یکم')")), 2);

        // No producer: the dialog asks for one and stays open.
        script.Clear();
        script.Do([&](QDialog& d) {
            auto& dlg = static_cast<TFModel_NE&>(d);
            dlg.E_Name->setText(QStringLiteral("بی سازنده"));
            dlg.Confirm();
            QVERIFY(dlg.isVisible());
            dlg.reject();
        }).Answer(mrClose);
        f.NewRecord();
        QCOMPARE(said(script).first(), QStringLiteral("لطفا سازنده کالا را انتخاب نماييد"));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Model WHERE M_Name = 'بی سازنده'")), 0);
        // A producer's models alone.
        f.Filter->Producer->SetKeyValue(kP2);
        f.Filter->Choice->SetItemIndex(1);
        f.Filter->Producer->hidePopup();
        emit f.Filter->Producer->Chosen();
        QCOMPARE(column(f.MsModel, "M_Name"), QStringLiteral("طرح د طرح یکم"));
        // A new model takes the producer shown.
        script.Clear();
        script.Do(model({}, QStringLiteral("طرح دوم"), false)).Answer(mrClose);
        f.NewRecord();
        QCOMPARE(said(script), QStringList{QStringLiteral("طرح کالاي جديد به درستي ايجاد شد")});
        QCOMPARE(text(QStringLiteral("SELECT Maker_Code FROM dbo.Model WHERE M_Name = 'طرح دوم'")), kP2);
        QCOMPARE(f.MsModel.FieldByName(u"M_Name").AsString(), QStringLiteral("طرح دوم"));
        f.Filter->Choice->SetItemIndex(0);
        QCOMPARE(f.MsModel.RecordCount(), 8);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // An edit writes name, description and colour switch; a name the producer has is
    // refused by IX_Model. The switch is locked while the model has colours or movements:
    // in the dialog and on the server, received or issued quantities counting from above one
    // half.
    void aModelIsEditedWithItsColourSwitchLocked()
    {
        qxtest::DialogScript script;
        TFModel f;
        QVERIFY(f.MsModel.Locate(u"M_Code", 2));
        script.Do(model({}, QStringLiteral("طرح ب نو"), true));
        f.EditRecord();
        QCOMPARE(said(script), QStringList{QStringLiteral("مشخصات عوض شد")});
        QCOMPARE(text(QStringLiteral("SELECT M_Name || '/' || Has_Color || '/' || Maker_Code FROM dbo.Model WHERE M_Code = 2")),
                 QStringLiteral("طرح ب نو/true/10000001"));
        QCOMPARE(f.MsModel.FieldByName(u"M_Code").AsInteger(), 2);
        QVERIFY(FDM1->TModel.Locate(u"M_Name", QStringLiteral("طرح ب نو")));

        script.Clear();
        QVERIFY(f.MsModel.Locate(u"M_Code", 2));
        script.Do(model({}, QStringLiteral("طرح الف"), true)).Answer(mrClose);
        f.EditRecord();
        QCOMPARE(script.LastText(), QStringLiteral("براي يک سازنده نمي توان دو طرح همنام ايجاد کرد!\n23505"));

        // The lock.
        assignAll("K1", {3});
        QVERIFY(!ModelColourLocked(QStringLiteral("3")));
        w->year(QStringLiteral("SELECT dbo.Create_Model_Color(3, 1)"));
        QVERIFY(ModelColourLocked(QStringLiteral("3")));
        script.Clear();
        QVERIFY(f.MsModel.Locate(u"M_Code", 3));
        bool locked = false;
        script.Do([&](QDialog& d) {
            locked = !static_cast<TFModel_NE&>(d).Rg_Color->isEnabled() && !static_cast<TFModel_NE&>(d).L_Producer->isEnabled();
            d.reject();
        });
        f.EditRecord();
        QVERIFY(locked);
        QString refused;
        try {
            w->co().ExecSQL(QStringLiteral("UPDATE dbo.Model SET Has_Color = false WHERE M_Code = 3"));
        } catch (const db::Error& e) {
            refused = e.Constraint();
        }
        QCOMPARE(refused, QStringLiteral("tg_model_colour_switch"));
        // Movements: the year's quantities over the model's rows, rounded half to even.
        assignAll("K1", {5});
        for (auto [qty, expected] : {std::pair{"0.4", false}, std::pair{"0.5", false}, std::pair{"0.6", true}}) {
            w->year(QStringLiteral("UPDATE dbo.Model_Inventory SET Receive_M = %1 WHERE M_Code = 5 AND A_Code = '100'")
                        .arg(QLatin1String(qty)));
            QVERIFY2(ModelColourLocked(QStringLiteral("5")) == expected, qty);
        }
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Del_Model;1 with each status: colours first, then goods or the ledger, then gone.
    void aModelIsDeletedWithEachStatus()
    {
        assignAll("K1", {1, 3});
        w->year(QStringLiteral("SELECT dbo.Create_Model_Color(3, 1);"
                               "INSERT INTO dbo.Model (M_Code, M_Name, Maker_Code) VALUES (6, 'در دفتر', '10000001')"));
        assignAll("K2", {6});
        ledgerRow("K2", 6);
        w->year(QStringLiteral("DELETE FROM dbo.Model_Inventory WHERE M_Code = 6"));
        const struct {
            int code;
            QString message;
            int left;
        } cases[] = {
            {3, QStringLiteral("براي طرحي را که قصد حذف آن را داريد، رنگ اختصاص يافته و شما نمي توانيد آن را حذف نماييد"), 1},
            {1, QStringLiteral("کالاهايي با اين طرح در سيستم وجود دارد و شما نميتوانيد آن را حذف کنيد"), 1},
            {6, QStringLiteral("کالاهايي با اين طرح در سيستم وجود دارد و شما نميتوانيد آن را حذف کنيد"), 1},
            {2, QStringLiteral("طرح کالاي مورد نظر به درستي حذف شد"), 0},
        };
        TFModel f;
        for (const auto& c : cases) {
            qxtest::DialogScript script;
            QVERIFY(f.MsModel.Locate(u"M_Code", c.code));
            script.Answer(mrYes).Answer(mrClose);
            f.DeleteRecord();
            QCOMPARE(script.LastText(), c.message);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Model WHERE M_Code = %1").arg(c.code)), c.left);
        }
        QVERIFY(!FDM1->TModel.Locate(u"M_Code", 2));
        QVERIFY(FDM1->TModel.Locate(u"M_Code", 1));
    }

    // Colours: New_Color;1 and its key messages, an edit, Del_Color;1 with each status, the
    // list ordered by a column's title and the shared list read again.
    void aColourIsMadeEditedAndDeleted()
    {
        qxtest::DialogScript script;
        TFColor f;
        script.Do(colour(QStringLiteral("سبز"))).Answer(mrClose);
        f.NewRecord();
        QCOMPARE(said(script), QStringList{QStringLiteral("رنگ کالاي جديد به درستي ايجاد شد")});
        QCOMPARE(f.MsColor.FieldByName(u"C_Name").AsString(), QStringLiteral("سبز"));
        QVERIFY(FDM1->TColor.Locate(u"C_Name", QStringLiteral("سبز")));
        script.Clear();
        script.Do(colour(QStringLiteral("قرمز"))).Answer(mrClose);
        f.NewRecord();
        QCOMPARE(script.LastText(), QStringLiteral("نام رنگ کالا نمي توان تکراري باشد"));

        script.Clear();
        QVERIFY(f.MsColor.Locate(u"C_Code", 2));
        script.Do(colour(QStringLiteral("آبی آسمانی")));
        f.EditRecord();
        QCOMPARE(said(script), QStringList{QStringLiteral("مشخصات عوض شد")});
        QVERIFY(FDM1->TColor.Locate(u"C_Name", QStringLiteral("آبی آسمانی")));
        script.Clear();
        QVERIFY(f.MsColor.Locate(u"C_Code", 2));
        script.Do(colour(QStringLiteral("قرمز"))).Answer(mrClose);
        f.EditRecord();
        QCOMPARE(script.LastText(), QStringLiteral("نام رنگ نمي توان تکراري باشد!\n23505"));

        f.SortBy(QStringLiteral("C_Name"));
        QCOMPARE(column(f.MsColor, "C_Name"), QStringLiteral("آبی آسمانی سبز قرمز"));
        f.SortBy(QStringLiteral("C_Name"));
        QCOMPARE(column(f.MsColor, "C_Name"), QStringLiteral("قرمز سبز آبی آسمانی"));
        f.SortBy(QStringLiteral("C_Name; DROP TABLE dbo.Color"));  // not a column of the list: nothing
        QCOMPARE(column(f.MsColor, "C_Name"), QStringLiteral("قرمز سبز آبی آسمانی"));

        // Deletion: stock or the ledger, then models that have it, then gone.
        assignAll("K1", {1, 3});
        w->year(QStringLiteral("SELECT dbo.Create_Model_Color(1, 1); SELECT dbo.Create_Model_Color(3, 2);"
                               "UPDATE dbo.Color_Model_Inventory SET Mojodi = 2 WHERE C_Code = 1 AND A_Code = '101'"));
        const struct {
            int code;
            QString message;
            int left;
        } cases[] = {
            {1, QStringLiteral("تعدادي کالا با اين رنگ داراي موجودي انبار هستند. شما نمي توانيد اين رنگ را پاک کنيد"), 1},
            {2, QStringLiteral("رنگ مورد نظر به چندين طرح کالا تخصيص داده شده. ابتدا بايد اين تخصيص را حذف نماييد"), 1},
            {count(QStringLiteral("SELECT C_Code FROM dbo.Color WHERE C_Name = 'سبز'")), QStringLiteral("رنگ مورد نظر به درستي حذف شد"), 0},
        };
        for (const auto& c : cases) {
            script.Clear();
            QVERIFY(f.MsColor.Locate(u"C_Code", c.code));
            script.Answer(mrYes).Answer(mrClose);
            f.DeleteRecord();
            QCOMPARE(script.LastText(), c.message);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Color WHERE C_Code = %1").arg(c.code)), c.left);
        }
        // The ledger alone holds a colour too.
        w->year(QStringLiteral("UPDATE dbo.Color_Model_Inventory SET Mojodi = 0; DELETE FROM dbo.Color_Model_Inventory WHERE C_Code = 2"));
        ledgerRow("K1", 1, 2);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT dbo.Del_Color(2)")).toInt(), -1);
        QVERIFY(!FDM1->TColor.Locate(u"C_Name", QStringLiteral("سبز")));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Every procedure asks for its right on the server, and the two tables are written by
    // the procedures alone, but for the edits their own rights allow.
    void theServerChecksEachRight()
    {
        assignAll("K1", {1});
        const QStringList calls = {
            QStringLiteral("SELECT dbo.New_Model('10000001', 'x', NULL, false)"), QStringLiteral("SELECT dbo.Del_Model(2)"),
            QStringLiteral("SELECT dbo.New_Color('x', NULL)"), QStringLiteral("SELECT dbo.Del_Color(2)"),
            QStringLiteral("SELECT dbo.Create_Model_Color(1, 1)"), QStringLiteral("SELECT dbo.RemoveAssignColorFromModel(1, 1)"),
            QStringLiteral("SELECT dbo.Create_Kala_Model('K2', 1)"), QStringLiteral("SELECT dbo.RemoveAssignModel('K1', 1)"),
            QStringLiteral("UPDATE dbo.Model SET M_Name = 'y' WHERE M_Code = 2"),
            QStringLiteral("UPDATE dbo.Color SET C_Name = 'y' WHERE C_Code = 2"),
            QStringLiteral("INSERT INTO dbo.Model (M_Name, Maker_Code) VALUES ('z', '10000001')"),
            QStringLiteral("DELETE FROM dbo.Color WHERE C_Code = 2"),
            QStringLiteral("UPDATE dbo.Model SET Maker_Code = '10000002' WHERE M_Code = 2"),
        };
        auto refused = [](db::Connection& c, const QString& sql) {
            try {
                c.ExecSQL(sql);
            } catch (const db::Error& e) {
                return e.SqlState() == u"42501";
            }
            return false;
        };
        {
            auto none = w->UserSession(QStringLiteral("5101"));
            for (const QString& sql : calls)
                QVERIFY2(refused(*none, sql), qPrintable(sql));
        }
        auto all = w->UserSession(QStringLiteral("5102"), {QStringLiteral("211501"), QStringLiteral("211502"),
                                                           QStringLiteral("211503"), QStringLiteral("211601"),
                                                           QStringLiteral("211602"), QStringLiteral("211603"),
                                                           QStringLiteral("2117"), QStringLiteral("2118")});
        for (int i = 0; i < 10; ++i)
            QVERIFY2(!refused(*all, calls[i]), qPrintable(calls[i]));
        for (int i = 10; i < calls.size(); ++i)
            QVERIFY2(refused(*all, calls[i]), qPrintable(calls[i]));
        QCOMPARE(modelRows("K2"), QStringLiteral("100:1"));
        QCOMPARE(modelRows("K1"), QString());
    }

    // An assignment makes the stock rows of every warehouse holding the goods item: the
    // model's, with the colours the model has, and a colour given later reaches every goods
    // item carrying the model. Each refusal has its status.
    void anAssignmentMakesTheRowsOfEveryWarehouse()
    {
        auto status = [this](const QString& sql) { return w->yearValue(sql).toInt(); };
        QCOMPARE(status(QStringLiteral("SELECT dbo.Create_Kala_Model('K1', 1)")), 1);
        QCOMPARE(modelRows("K1"), QStringLiteral("100:1 101:1"));
        QCOMPARE(status(QStringLiteral("SELECT dbo.Create_Model_Color(1, 2)")), 1);
        QCOMPARE(colourRows("K1"), QStringLiteral("100:1:2 101:1:2"));
        QCOMPARE(status(QStringLiteral("SELECT dbo.Create_Kala_Model('K2', 1)")), 1);
        QCOMPARE(modelRows("K2"), QStringLiteral("100:1"));
        QCOMPARE(colourRows("K2"), QStringLiteral("100:1:2"));
        QCOMPARE(status(QStringLiteral("SELECT dbo.Create_Model_Color(1, 1)")), 1);
        QCOMPARE(colourRows("K1"), QStringLiteral("100:1:1 100:1:2 101:1:1 101:1:2"));
        QCOMPARE(colourRows("K2"), QStringLiteral("100:1:1 100:1:2"));
        // Once more changes nothing.
        QCOMPARE(status(QStringLiteral("SELECT dbo.Create_Kala_Model('K1', 1)")), 1);
        QCOMPARE(status(QStringLiteral("SELECT dbo.Create_Model_Color(1, 1)")), 1);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Color_Model_Inventory")), 6);

        const QList<std::pair<QString, int>> refusals = {
            {QStringLiteral("SELECT dbo.Create_Kala_Model('K9', 1)"), -1},
            {QStringLiteral("SELECT dbo.Create_Kala_Model('K6', 1)"), -2},
            {QStringLiteral("SELECT dbo.Create_Kala_Model('K1', 99)"), -3},
            {QStringLiteral("SELECT dbo.Create_Model_Color(1, 99)"), -1},
            {QStringLiteral("SELECT dbo.Create_Model_Color(2, 1)"), -2},
            {QStringLiteral("SELECT dbo.Create_Model_Color(99, 1)"), -2},
            {QStringLiteral("SELECT dbo.Create_Model_Color(3, 1)"), -3},
        };
        for (const auto& [sql, expected] : refusals)
            QVERIFY2(status(sql) == expected, qPrintable(sql));

        // Removal keeps what has movements: stock, the year's quantities, the ledger.
        w->year(QStringLiteral("UPDATE dbo.Color_Model_Inventory SET Mojodi = 1 WHERE K_Code = 'K2' AND C_Code = 1"));
        QCOMPARE(status(QStringLiteral("SELECT dbo.RemoveAssignColorFromModel(1, 1)")), -1);
        QCOMPARE(status(QStringLiteral("SELECT dbo.RemoveAssignModel('K2', 1)")), -1);
        w->year(QStringLiteral("UPDATE dbo.Color_Model_Inventory SET Mojodi = 0"));
        ledgerRow("K2", 1, 2);
        QCOMPARE(status(QStringLiteral("SELECT dbo.RemoveAssignColorFromModel(1, 2)")), -1);
        QCOMPARE(status(QStringLiteral("SELECT dbo.RemoveAssignModel('K2', 1)")), -1);
        QCOMPARE(status(QStringLiteral("SELECT dbo.RemoveAssignColorFromModel(1, 1)")), 1);
        QCOMPARE(colourRows("K1"), QStringLiteral("100:1:2 101:1:2"));
        w->year(QStringLiteral("UPDATE dbo.Model_Inventory SET Exit_M = 1 WHERE K_Code = 'K1' AND A_Code = '101'"));
        QCOMPARE(status(QStringLiteral("SELECT dbo.RemoveAssignModel('K1', 1)")), -1);
        w->year(QStringLiteral("UPDATE dbo.Model_Inventory SET Exit_M = 0"));
        QCOMPARE(status(QStringLiteral("SELECT dbo.RemoveAssignModel('K1', 1)")), 1);
        QCOMPARE(modelRows("K1"), QString());
        QCOMPARE(colourRows("K1"), QString());
    }

    // The model-colours screen: the models with colours only, a producer's alone; a
    // colour given and taken with the messages, a model carried by no goods item refused
    // with its colour still available, and the shared lists read again.
    void theModelColoursScreen()
    {
        assignAll("K1", {1});
        FDM1->MsColorExists.Close();
        FDM1->MsColorExists.ParamByName(u"A_Code").SetAsString(QStringLiteral("100"));
        FDM1->MsColorExists.ParamByName(u"K_Code").SetAsString(QStringLiteral("K1"));
        FDM1->MsColorExists.ParamByName(u"M_Code").SetAsInteger(1);
        FDM1->MsColorExists.Open();
        qxtest::DialogScript script;
        TFModel_Color f;
        QCOMPARE(column(f.MsModel, "M_Code"), QStringLiteral("1 3 4"));
        f.Filter->Producer->SetKeyValue(kP2);
        f.Filter->Choice->SetItemIndex(1);
        f.Filter->Producer->hidePopup();
        emit f.Filter->Producer->Chosen();
        QCOMPARE(column(f.MsModel, "M_Code"), QStringLiteral("4"));
        f.Filter->Choice->SetItemIndex(0);
        QCOMPARE(column(f.MsModel, "M_Code"), QStringLiteral("1 3 4"));

        QVERIFY(f.MsModel.Locate(u"M_Code", 1));
        QCOMPARE(column(f.MsFree, "C_Name"), QStringLiteral("قرمز آبی"));
        QVERIFY(f.B_Assign->isEnabled() && !f.B_Remove->isEnabled());
        script.Answer(mrClose);
        QTest::keyClick(f.G_Free, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(script.LastText(), QStringLiteral("انجام شد."));
        QCOMPARE(column(f.MsChosen, "C_Name"), QStringLiteral("قرمز"));
        QCOMPARE(column(f.MsFree, "C_Name"), QStringLiteral("آبی"));
        QCOMPARE(colourRows("K1"), QStringLiteral("100:1:1 101:1:1"));
        QCOMPARE(column(FDM1->MsColorExists, "C_Code"), QStringLiteral("1"));
        QVERIFY(f.B_Remove->isEnabled());

        // Movements keep it; without them it goes.
        w->year(QStringLiteral("UPDATE dbo.Color_Model_Inventory SET Mojodi = 3 WHERE A_Code = '101'"));
        script.Clear();
        script.Answer(mrClose);
        QTest::keyClick(f.G_Chosen, Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(script.LastText(), QStringLiteral("رنگ مورد نظر داراي کارکرد است و شما قادر به حذف ان نيستيد"));
        QCOMPARE(column(f.MsChosen, "C_Name"), QStringLiteral("قرمز"));
        w->year(QStringLiteral("UPDATE dbo.Color_Model_Inventory SET Mojodi = 0"));
        script.Clear();
        script.Answer(mrClose);
        f.B_Remove->click();
        QCOMPARE(script.LastText(), QStringLiteral("حذف شد."));
        QCOMPARE(f.MsChosen.RecordCount(), 0);
        QCOMPARE(colourRows("K1"), QString());
        QCOMPARE(FDM1->MsColorExists.RecordCount(), 0);

        // A model no goods item carries.
        QVERIFY(f.MsModel.Locate(u"M_Code", 3));
        script.Clear();
        script.Answer(mrClose);
        f.B_Assign->click();
        QCOMPARE(script.LastText(), QStringLiteral("طرحي را که ميخواهيد رنگبندي کنيد به هيچ کالايي تخصيص داده نشده است"));
        QCOMPARE(column(f.MsFree, "C_Name"), QStringLiteral("قرمز آبی"));

        // The search box moves to the first model whose name begins so.
        f.E_Search->setText(QStringLiteral("طرح د"));
        QTest::keyClick(f.E_Search, Qt::Key_End);
        QCOMPARE(f.MsModel.FieldByName(u"M_Code").AsInteger(), 4);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The goods-models screen over one goods item, as the goods screen opens it by name:
    // its producer's models it lacks and the models it carries; several models assigned
    // as one run in which one of three fails, every model removed with a question for the
    // one with colours and a refusal for the one with stock, each with the summary after.
    void theGoodsModelsScreenMovesSeveralModels()
    {
        FDM1->MsModelExist.Close();
        FDM1->MsModelExist.ParamByName(u"A_Code").SetAsString(QStringLiteral("101"));
        FDM1->MsModelExist.ParamByName(u"K_Code").SetAsString(QStringLiteral("K1"));
        FDM1->MsModelExist.Open();
        qxtest::DialogScript script;
        auto made = std::make_unique<TFKala_Model>(
            nullptr, TKalaModelOpen{.KM_FormOption = TKalaModelOption::KM_ShowOneKala, .Selected_KCode = QStringLiteral("K1"),
                                    .Sazandeh_Code = kP1});
        TFKala_Model* f = made.get();
        f->show();
        QVERIFY(f->Pn_Goods->isHidden() && !f->Pn_Header->isHidden());
        QCOMPARE(f->L_KName->text(), QStringLiteral("پیراهن"));
        QCOMPARE(column(f->MsFree, "M_Code"), QStringLiteral("1 2 3 5"));
        QVERIFY(!f->B_Remove->isEnabled() && !f->B_RemoveAll->isEnabled() && f->B_AssignAll->isEnabled());

        // Three selected, one of them gone meanwhile.
        f->G_Free->selectionModel()->clearSelection();
        for (int row : {0, 1, 2})
            f->G_Free->selectionModel()->select(f->G_Free->model()->index(row, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
        w->year(QStringLiteral("DELETE FROM dbo.Model WHERE M_Code = 2"));
        script.Answer(mrClose).Answer(mrClose);
        f->B_Assign->click();
        QCOMPARE(said(script), (QStringList{QStringLiteral("کد طرح کالا اشتباه است"),
                                              QStringLiteral("طرح هاي انتخاب شده به کالاي مورد نظر تخصيص داده شد.")}));
        QCOMPARE(modelRows("K1"), QStringLiteral("100:1 100:3 101:1 101:3"));
        QCOMPARE(column(f->MsChosen, "M_Code"), QStringLiteral("1 3"));
        QCOMPARE(column(f->MsFree, "M_Code"), QStringLiteral("5"));
        QCOMPARE(column(FDM1->MsModelExist, "M_Code"), QStringLiteral("1 3"));

        // One more, alone, with its own message.
        script.Clear();
        script.Answer(mrClose);
        QTest::keyClick(f->G_Free, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(said(script), QStringList{QStringLiteral("طرح انتخاب شده به کالاي مورد نظر نسبت داده شد.")});
        QVERIFY(!f->B_Assign->isEnabled() && !f->B_AssignAll->isEnabled());

        // Every model away: 3 has colours (asked), 5 has stock (refused), 1 goes.
        w->year(QStringLiteral("SELECT dbo.Create_Model_Color(3, 1);"
                               "UPDATE dbo.Model_Inventory SET Mojodi = 2 WHERE K_Code = 'K1' AND M_Code = 5 AND A_Code = '101'"));
        QCOMPARE(f->MsChosen.FieldByName(u"Mojodi").AsFloat(), 0.0);
        f->ReopenModels();
        QVERIFY(f->MsChosen.Locate(u"M_Code", 5));
        QCOMPARE(f->MsChosen.FieldByName(u"Mojodi").AsFloat(), 2.0);
        script.Clear();
        script.Answer(mrYes).Answer(mrClose).Answer(mrClose);
        f->B_RemoveAll->click();
        QCOMPARE(said(script).size(), 3);
        QVERIFY(said(script)[0].startsWith(QStringLiteral("توجه :\rبه طرح انتخابي رنگ نيز تخصيص داده شده است")));
        QCOMPARE(said(script)[1], QStringLiteral("اين طرح کالا داراي کارکرد است و شما قادر به حذف ان نيستيد"));
        QCOMPARE(said(script)[2], QStringLiteral("تخصيص طرح هاي انتخاب شده از کالا حذف شد."));
        QCOMPARE(modelRows("K1"), QStringLiteral("100:5 101:5"));
        QCOMPARE(colourRows("K1"), QString());
        QCOMPARE(column(FDM1->MsModelExist, "M_Code"), QStringLiteral("5"));

        // A model with colours kept when the answer is No.
        assignAll("K1", {3});
        w->year(QStringLiteral("SELECT dbo.Create_Model_Color(3, 2)"));
        f->ReopenModels();
        QVERIFY(f->MsChosen.Locate(u"M_Code", 3));
        f->G_Chosen->selectionModel()->clearSelection();
        script.Clear();
        script.Answer(mrNo);
        QTest::keyClick(f->G_Chosen, Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(said(script).size(), 1);
        QCOMPARE(colourRows("K1"), QStringLiteral("100:3:2 101:3:2"));

        // Without its producer's code nothing is done.
        f->Sazandeh_Code.clear();
        script.Clear();
        script.Answer(mrClose);
        f->RemoveSelected();
        QCOMPARE(said(script), QStringList{QStringLiteral("خطا")});
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Over all goods: the goods tracked by model with a producer that the user may see,
    // the model lists following the current goods item, a producer's goods alone, and a
    // new model for that producer offered at once.
    void theGoodsModelsScreenOverAllGoods()
    {
        w->year(QStringLiteral("UPDATE dbo.Users SET Vi_Kala = 'K1,K3,K4,K5,K6' WHERE User_code = '5000'"));
        qxtest::DialogScript script;
        TFKala_Model f(nullptr, {.KM_FormOption = TKalaModelOption::KM_ShowAllKala});
        f.show();
        QVERIFY(!f.Pn_Goods->isHidden() && f.Pn_Header->isHidden());
        QCOMPARE(column(f.MsKala, "K_Code"), QStringLiteral("K1 K3 K6"));
        QCOMPARE(f.Selected_KCode, QStringLiteral("K1"));
        QCOMPARE(column(f.MsFree, "M_Code"), QStringLiteral("1 2 3 5"));
        QVERIFY(f.MsKala.Locate(u"K_Code", QStringLiteral("K3")));
        QCOMPARE(f.Sazandeh_Code, kP2);
        QCOMPARE(column(f.MsFree, "M_Code"), QStringLiteral("4"));
        // The goods item's name filter.
        f.E_KalaFilter->setText(QStringLiteral("جور"));
        QCOMPARE(column(f.MsKala, "K_Code"), QStringLiteral("K6"));
        QCOMPARE(f.Selected_KCode, QStringLiteral("K6"));
        QTest::keyClick(f.E_KalaFilter, Qt::Key_Delete);
        QCOMPARE(f.MsKala.RecordCount(), 3);

        // A producer's goods, and a model made for it.
        f.Filter->Producer->SetKeyValue(kP1);
        f.Filter->Choice->SetItemIndex(1);
        f.Filter->Producer->hidePopup();
        emit f.Filter->Producer->Chosen();
        QCOMPARE(column(f.MsKala, "K_Code"), QStringLiteral("K1 K6"));
        script.Do(model({}, QStringLiteral("طرح نو"), false)).Answer(mrClose);
        f.B_NewModel->click();
        QCOMPARE(script.LastText(), QStringLiteral("طرح کالاي جديد به درستي ايجاد شد"));
        QCOMPARE(text(QStringLiteral("SELECT Maker_Code FROM dbo.Model WHERE M_Name = 'طرح نو'")), kP1);
        QVERIFY(f.MsFree.Locate(u"M_Name", QStringLiteral("طرح نو")));
        QVERIFY(FDM1->TModel.Locate(u"M_Name", QStringLiteral("طرح نو")));
        // Without the right to make models the button is refused.
        UserAccess.F_Model.Exclude(TI_Create);
        script.Clear();
        script.Answer(mrClose);
        f.B_NewModel->click();
        UserAccess.F_Model.Include(TI_Create);
        QCOMPARE(said(script), QStringList{kOperationRefusal});
        // A goods item no warehouse holds.
        QVERIFY(f.MsKala.Locate(u"K_Code", QStringLiteral("K6")));
        script.Clear();
        script.Answer(mrClose);
        f.B_Assign->click();
        QCOMPARE(script.LastText(), QStringLiteral("کالاي مورد نظر در هيچ انباري تعريف نشده است"));
        QCOMPARE(modelRows("K6"), QString());
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The main window's action opens the screen over all goods through its own opening.
    // The colour and model dialogs as a person uses them: Enter walks the boxes to OK (from
    // the producer once one is chosen); Esc leaves at once while nothing is entered and asks
    // once something is, No keeping the dialog and nothing written.
    void theDialogsKeys()
    {
        qxtest::DialogScript script;
        QStringList walked;
        // The box the dialog gives the focus to (the window need not be the active one).
        const auto walk = [&walked](QWidget* from) {
            QTest::keyClick(from, Qt::Key_Return);
            QWidget* now = from->window()->focusWidget();
            walked << (now ? now->objectName() : QString());
        };
        bool stayed = false;
        TFColor colours;
        script.Do([&](QDialog& d) {
            auto& dlg = static_cast<TFColor_NE&>(d);
            dlg.E_Name->setFocus();
            walk(dlg.E_Name);
            walk(dlg.E_Desc);
            QTest::keyClick(dlg.B_Ok, Qt::Key_Escape);
        });
        colours.NewRecord();
        QCOMPARE(walked, (QStringList{"E_Desc", "B_Ok"}));
        QCOMPARE(said(script), QStringList{});
        script.Clear();
        script
            .Do([&](QDialog& d) {
                auto& dlg = static_cast<TFColor_NE&>(d);
                QTest::sendKeyEvent(QTest::Click, dlg.E_Name, Qt::Key_unknown, QStringLiteral("زرد"), Qt::NoModifier);
                QTest::keyClick(dlg.E_Name, Qt::Key_Escape);
                stayed = dlg.isVisible();
                QTest::keyClick(dlg.E_Name, Qt::Key_Escape);
            })
            .Answer(mrNo)
            .Answer(mrYes);
        colours.NewRecord();
        QVERIFY(stayed);
        QCOMPARE(said(script), (QStringList{kMsgAskLeaveUnsaved, kMsgAskLeaveUnsaved}));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Color WHERE C_Name = 'زرد'")), 0);

        walked.clear();
        script.Clear();
        TFModel models;
        script.Do([&](QDialog& d) { QTest::keyClick(static_cast<TFModel_NE&>(d).E_Name, Qt::Key_Escape); })
            .Do([&](QDialog& d) {
                auto& dlg = static_cast<TFModel_NE&>(d);
                dlg.L_Producer->SetKeyValue(kP1);
                dlg.L_Producer->setFocus();
                walk(dlg.L_Producer);
                walk(dlg.E_Name);
                walk(dlg.E_Desc);
                QTest::keyClick(dlg.B_Ok, Qt::Key_Escape);
            })
            .Answer(mrYes);
        models.NewRecord();
        QCOMPARE(said(script), QStringList{});
        models.NewRecord();
        QCOMPARE(walked, (QStringList{"E_Name", "E_Desc", "B_Ok"}));
        QCOMPARE(said(script), QStringList{kMsgAskLeaveUnsaved});
        QVERIFY(script.Unexpected().isEmpty());
    }
    void theActionsOpenTheScreens()
    {
        for (const char* cls : {"TFModel", "TFColor", "TFModel_Color", "TFKala_Model"})
            QVERIFY2(IsFormRegistered(QString::fromLatin1(cls)), cls);
        const TFormFactory* open = FindOpening(QStringLiteral("AssigenModel"), QStringLiteral("TFKala_Model"));
        QVERIFY(open);
        std::unique_ptr<QWidget> f((*open)(nullptr));
        QCOMPARE(static_cast<TFKala_Model*>(f.get())->KM_FormOption, TKalaModelOption::KM_ShowAllKala);
    }
    // The line pickers' new model for K1 (registered with the screens): the dialog comes
    // with K1's producer, the list's message, the question; Yes gives the model to K1 in
    // both its warehouses with the assignment's message and its code comes back. No makes
    // it and gives 0; Cancel makes nothing; for a goods item no warehouse holds the
    // assignment refuses with its message, and 0 comes back.
    void aModelMadeForAGoodsItem()
    {
        QVERIFY(NewModelForGoodsPeer());
        const QString made = QStringLiteral("طرح کالاي جديد به درستي ايجاد شد");
        qxtest::DialogScript script;
        QString producer;
        const auto named = [&](const QString& name) {
            return [&, name](QDialog& d) {
                producer = static_cast<TFModel_NE&>(d).L_Producer->KeyValue().toString();
                model({}, name, false)(d);
            };
        };
        script.Do(named(QStringLiteral("طرح نو"))).Answer(mrClose).Answer(mrYes).Answer(mrClose);
        QCOMPARE(NewModelForGoods(nullptr, QStringLiteral("K1"), kP1), 100);
        QCOMPARE(producer, kP1);
        QCOMPARE(said(script),
                 (QStringList{made, made + QStringLiteral("\r\nآيا ميخواهيد طرح ايجاد شده به كالاي شما تخصيص داده شود؟"),
                              QStringLiteral("طرح انتخاب شده به کالاي مورد نظر نسبت داده شد.")}));
        QCOMPARE(modelRows("K1"), QStringLiteral("100:100 101:100"));
        QVERIFY(FDM1->TModel.Locate(u"M_Code", 100));

        script.Clear();
        script.Do(named(QStringLiteral("طرح دوم"))).Answer(mrClose).Answer(mrNo);
        QCOMPARE(NewModelForGoods(nullptr, QStringLiteral("K1"), kP1), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Model WHERE M_Code = 101")), 1);
        QCOMPARE(modelRows("K1"), QStringLiteral("100:100 101:100"));

        script.Clear();
        script.Do([](QDialog& d) { d.done(QDialog::Rejected); });
        QCOMPARE(NewModelForGoods(nullptr, QStringLiteral("K1"), kP1), 0);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Model")), 7);

        script.Clear();
        script.Do(named(QStringLiteral("طرح سوم"))).Answer(mrClose).Answer(mrYes).Answer(mrClose);
        QCOMPARE(NewModelForGoods(nullptr, QStringLiteral("K6"), kP1), 0);
        QCOMPARE(script.LastText(), QStringLiteral("کالاي مورد نظر در هيچ انباري تعريف نشده است"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The line pickers' new colour for model 1 (with colours, carried by K1 in two
    // warehouses): made with the list's message, given beside both rows of the model on
    // Yes with its own message, its code back. A name the colours have (in the Persian
    // comparison form) is told to be there already to give, and 0 comes back.
    void aColourMadeForAModel()
    {
        QVERIFY(NewColorForModelPeer());
        assignAll("K1", {1});
        qxtest::DialogScript script;
        script.Do(colour(QStringLiteral("سبز"))).Answer(mrClose).Answer(mrYes).Answer(mrClose);
        QCOMPARE(NewColorForModel(nullptr, QStringLiteral("1")), 100);
        QCOMPARE(said(script), (QStringList{QStringLiteral("رنگ کالاي جديد به درستي ايجاد شد"),
                                            QStringLiteral("رنگ جديد به درستي ايجاد شد\r\nآيا ميخواهيد رنگ ايجاد شده به طرح "
                                                           "شما تخصيص داده شود؟"),
                                            QStringLiteral("رنگ مورد نظر به درستي به طرح شما تخصيص داده شد")}));
        QCOMPARE(colourRows("K1"), QStringLiteral("100:1:100 101:1:100"));

        script.Clear();
        script.Do(colour(QStringLiteral("قرمز"))).Answer(mrClose);
        QCOMPARE(NewColorForModel(nullptr, QStringLiteral("1")), 0);
        QCOMPARE(said(script), QStringList{QStringLiteral("نام رنگ کالا نمي توان تکراري باشد\r\nرنگ مورد نظر قبلاً ايجاد شده "
                                                          "است . كافيست شما رنگ مورد نظر را به طرحتان تخصيص دهيد")});
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstVariants)
#include "tst_variants.moc"
