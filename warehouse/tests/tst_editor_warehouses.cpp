// The goods editor's warehouse header with the warehouse list's own cycles: a change writes
// name, keeper and control together (or, with a negative stock row and a changed control,
// nothing); a new warehouse shows up checked with every other one; a deletion reads
// Del_AnberID's codes as the list does; each by the warehouse entry's right.

#include "core/UAccess.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "goods/UKala_NE.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "warehouse/UAnbarId.h"
#include "warehouse/UAnbarId_NE.h"

#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

class TstEditorWarehouses : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<QString> vis_{&TSession::VisAnbar};

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    void exec(const QString& sql) { w->co().ExecSQL(sql); }

    static qxtest::DialogScript::Action fill(QString name, int ctrl, QString keeper)
    {
        return [=](QDialog& d) {
            auto& f = dynamic_cast<TFAnbarId_NE&>(d);
            f.E_Name->setText(name);
            f.Rg_Ctrl->SetItemIndex(ctrl);
            QVERIFY(f.L_Keeper->SetKeyValue(keeper));
            f.Confirm();
        };
    }
    static void current(TFKala_NE& d, const QString& code)
    {
        for (int r = 0; r < d.Grid2->rowCount(); ++r)
            if (d.Grid2->item(r, 2)->text() == code)
                d.Grid2->setCurrentCell(r, 1);
    }
    QString row(const char* code)
    {
        return text(QStringLiteral("SELECT A_Name || ':' || coalesce(M_PCode, '-') || ':' || CtrlMojodi FROM dbo.AnbarID WHERE A_Code = '%1'")
                        .arg(QLatin1String(code)));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("editorwarehouses"));
        RegisterWarehouseScreens();
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        w->LoggedIn(QStringLiteral("5001"), {"F_Anbar"});
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        exec(QStringLiteral("DELETE FROM dbo.Inventory; DELETE FROM dbo.KalaId; DELETE FROM dbo.AnbarID; DELETE FROM dbo.Personnel;"
                            "INSERT INTO dbo.Personnel (P_Code, P_Name) VALUES ('100001', 'رضا'), ('100002', 'مینا');"
                            "INSERT INTO dbo.AnbarID (A_Code, A_Name, CtrlMojodi, M_PCode) VALUES "
                            "  ('100', 'مرکزی', false, '100001'), ('150', 'فروشگاه', true, NULL)"));
    }

    // Keeper and control changed together: both stored, with the name, in one call.
    void keeperAndControlChangedTogether()
    {
        TFKala_NE d;
        d.FormInit();
        current(d, QStringLiteral("100"));
        qxtest::DialogScript script;
        script.Do(fill(QStringLiteral("مرکزی نو"), 1, QStringLiteral("100002"))).Answer(mrClose);
        d.EditWarehouse();
        QCOMPARE(script.Texts(), (QStringList{"", kMsgAnbarChanged}));
        QCOMPARE(row("100"), QStringLiteral("مرکزی نو:100002:true"));
        QCOMPARE(d.CheckedWarehouses(), (QStringList{"100", "150"}));
        // A negative stock row refuses the change of control, and the keeper with it.
        exec(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1) VALUES ('K1', 'پیچ');"
                            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('100', 'K1', -1)"));
        script.Clear();
        current(d, QStringLiteral("100"));
        script.Do(fill(QStringLiteral("مرکزی"), 0, QStringLiteral("100001"))).Answer(mrClose);
        d.EditWarehouse();
        QCOMPARE(script.Texts(), (QStringList{"", kMsgAnbarNegative}));
        QCOMPARE(row("100"), QStringLiteral("مرکزی نو:100002:true"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A new warehouse: checked with every other one; a deletion with the list's codes.
    void newAndDeletedWarehouses()
    {
        TFKala_NE d;
        d.FormInit();
        QVERIFY(d.CheckedWarehouses().isEmpty());
        qxtest::DialogScript script;
        script.Do(fill(QStringLiteral("انبار تازه"), 0, QStringLiteral("100001"))).Answer(mrClose);
        d.NewWarehouse();
        QCOMPARE(script.Texts(), (QStringList{"", kMsgAnbarCreated}));
        QCOMPARE(d.CheckedWarehouses(), (QStringList{"100", "150", "151"}));
        QCOMPARE(d.Grid2->item(d.Grid2->currentRow(), 1)->text(), QStringLiteral("انبار تازه"));
        script.Clear();
        current(d, QStringLiteral("151"));
        script.Answer(mrYes).Answer(mrClose);
        d.DeleteWarehouse();
        QCOMPARE(script.Texts(), (QStringList{"مطمئن به حذف اين انبار هستيد؟", kMsgAnbarDeleted}));
        QCOMPARE(d.CheckedWarehouses(), (QStringList{"100", "150"}));
        // A goods item with stock in it: -5 in the list's numbering.
        exec(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1) VALUES ('K1', 'پیچ');"
                            "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('150', 'K1', 2)"));
        script.Clear();
        current(d, QStringLiteral("150"));
        script.Answer(mrYes).Answer(mrClose);
        d.DeleteWarehouse();
        QCOMPARE(script.LastText(), QStringLiteral("کالايي در انبار داراي موجودي است ، نميتوانيد انبار را حذف نماييد"));
        // Without the entry's bits nothing opens.
        w->LoggedIn(QStringLiteral("5001"), {"F_Anbar.TI_View"});
        script.Clear();
        script.Answer(mrClose).Answer(mrClose).Answer(mrClose);
        d.NewWarehouse();
        d.EditWarehouse();
        d.DeleteWarehouse();
        QCOMPARE(script.Texts(), (QStringList{kOperationRefusal, kOperationRefusal, kOperationRefusal}));
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstEditorWarehouses)
#include "tst_editor_warehouses.moc"
