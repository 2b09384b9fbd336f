// The touch-key groups (TFTouchKey, TFTouchKey_NE and their procedures): groups made with
// their 24 keys up to six, the seventh refused by the screen and, when two sessions make
// the sixth at once, by the server; a goods once per group; the quantity; a removed goods;
// a group deleted with its keys; the searches; the server's refusal without the right.

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/CurrencyEdit.h"
#include "ravudu/UTouchKey.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

class TstTouchKeys : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    int number(const QString& sql) { return w->yearValue(sql).toInt(); }
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // F2 with the name typed into the dialog and confirmed; the messages shown.
    QStringList newGroup(TFTouchKey& f, const QString& name)
    {
        qxtest::DialogScript s;
        s.Do([name](QDialog& d) {
             auto* e = d.findChild<QLineEdit*>(QStringLiteral("E_Name"));
             QVERIFY(e);
             e->setText(name);
             // Ctrl+S, or Enter in the name for the fourth.
             if (name.endsWith(u'4'))
                 QTest::keyClick(e, Qt::Key_Return);
             else
                 QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
         }).Answer(1);
        QApplication::setActiveWindow(&f);
        QTest::keyClick(f.Grid, Qt::Key_F2);
        QStringList texts;
        for (const auto& shown : s.ShownDialogs())
            if (!shown.text.isEmpty())
                texts << shown.text;
        return texts;
    }
    // The goods of that code put on the current key through the picker (Ctrl+2); the messages.
    QStringList put(TFTouchKey& f, const QString& code, const QString& qty = QStringLiteral("1"))
    {
        qxtest::DialogScript s;
        s.Answer(1).Answer(1);
        QApplication::setActiveWindow(&f);
        QTest::keyClick(f.Grid, Qt::Key_2, Qt::ControlModifier);
        if (f.P_Kala->isVisible()) {
            [&] { QVERIFY(f.MsKala.Locate(u"K_Code", code)); }();
            f.G_Kala->SyncSelection();
            f.E_Qty->setText(qty);
            QTest::mouseClick(f.B_Choose, Qt::LeftButton);
        } else {
            qWarning("the goods picker did not open");
        }
        return s.Texts();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("touchkeys"));
        w->LoggedIn(QStringLiteral("5000"), {"B_TouchKey"});
        RegisterTouchKeyScreens();
        w->year(QStringLiteral(
            "INSERT INTO dbo.KalaId (K_Code, K_Name1, CtrMojodi, K_ProviderKind) VALUES "
            "  ('T1', 'Fresh Milk', true, 'I'), ('T2', 'نان تازه', true, 'I'), ('T3', 'Cheese', true, 'I');"
            "UPDATE dbo.KalaId SET Point_Flag = true WHERE K_Code = 'T3'"));
    }
    void cleanupTestCase() { w.reset(); }

    // Groups up to six, each with 24 empty keys; the seventh refused before the dialog; the
    // searches inside the text without regard to case.
    void groups()
    {
        TFTouchKey f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(newGroup(f, QStringLiteral("Group %1").arg(i)), QStringList{"گروه بدرستی انجام شد."});
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TouchKeyGroup")), 5);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TouchKeyKala WHERE K_Code IS NULL AND K_Qty = 0")), 5 * 24);
        QCOMPARE(number(QStringLiteral("SELECT count(DISTINCT tkk_RID) FROM dbo.TouchKeyKala")), 24);
        QCOMPARE(newGroup(f, QStringLiteral("Best SELLERS")), QStringList{"گروه بدرستی انجام شد."});
        {
            qxtest::DialogScript s;
            s.Answer(1);
            QApplication::setActiveWindow(&f);
            QTest::keyClick(f.Grid, Qt::Key_F2);
            QCOMPARE(s.ShownDialogs().size(), 1);   // the message, no dialog
            QCOMPARE(s.LastText(), QStringLiteral("حداکثر می توانید 6 گروه برای کلید های لمسی ایجاد نمایید"));
        }
        f.E_Search->setText(QStringLiteral("t sell"));
        QCOMPARE(f.MsGroup.ViewRowCount(), 1);
        f.E_Search->clear();
        QCOMPARE(f.MsGroup.ViewRowCount(), 6);
        // An empty name is refused in the dialog.
        w->year(QStringLiteral("DELETE FROM dbo.TouchKeyGroup WHERE tkg_GName = 'Group 5'"));
        f.RefreshList();
        QCOMPARE(newGroup(f, QString()), (QStringList{"لطفا نام گروه را وارد نمایید."}));
        qxtest::SaveScreenshot(f, QStringLiteral("touch-keys"));
    }

    // Two sessions make the sixth group at once: the second waits for the first and is
    // refused with -2.
    void sixthAtOnce()
    {
        w->year(QStringLiteral("DELETE FROM dbo.TouchKeyGroup"));
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(number(QStringLiteral("SELECT RETURN_VALUE FROM dbo.New_TouchGroup(NULL, 'G%1')").arg(i)), 1);
        std::unique_ptr<db::Connection> a = w->yearConnection();
        a->StartTransaction();
        QCOMPARE(a->ExecScalar(QStringLiteral("SELECT RETURN_VALUE FROM dbo.New_TouchGroup(NULL, 'first')")).toInt(), 1);
        qxtest::SecondSession second(*w, QStringLiteral("SELECT RETURN_VALUE FROM dbo.New_TouchGroup(NULL, 'second')"));
        const bool waiting = second.WaitsForLock(w->co());
        a->Commit();
        second.Finish();
        a.reset();
        QVERIFY(waiting);
        QCOMPARE(second.Error(), QString());
        QCOMPARE(second.Result().toInt(), -2);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TouchKeyGroup")), 6);
        // A given id already taken.
        w->year(QStringLiteral("DELETE FROM dbo.TouchKeyGroup WHERE tkg_GName = 'first'"));
        QCOMPARE(number(QStringLiteral("SELECT RETURN_VALUE FROM dbo.New_TouchGroup(1, 'again')")), -1);
    }

    // A goods once per group, in another group again; the quantity of a weighed goods; a
    // removed goods shows 0; a group deleted with its keys.
    void keys()
    {
        w->year(QStringLiteral("DELETE FROM dbo.TouchKeyGroup"));
        QCOMPARE(number(QStringLiteral("SELECT RETURN_VALUE FROM dbo.New_TouchGroup(NULL, 'A')")), 1);
        QCOMPARE(number(QStringLiteral("SELECT RETURN_VALUE FROM dbo.New_TouchGroup(NULL, 'B')")), 1);
        const int a = number(QStringLiteral("SELECT tkg_GID FROM dbo.TouchKeyGroup WHERE tkg_GName = 'A'"));
        const int b = number(QStringLiteral("SELECT tkg_GID FROM dbo.TouchKeyGroup WHERE tkg_GName = 'B'"));
        TFTouchKey f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QApplication::setActiveWindow(&f);
        QVERIFY(f.MsGroup.Locate(u"tkg_GID", a));
        f.Grid->SyncSelection();
        QTest::mouseClick(f.Keys[0], Qt::LeftButton);
        QCOMPARE(put(f, QStringLiteral("T1"), QStringLiteral("2")), QStringList{"کالا بدرستی اضافه شد."});
        QVERIFY(!f.P_Kala->isVisible());
        QVERIFY(f.Keys[0]->text().contains(QStringLiteral("Fresh Milk")));
        // The same goods on a second key of the group: refused, the picker stays.
        QTest::mouseClick(f.Keys[1], Qt::LeftButton);
        QCOMPARE(put(f, QStringLiteral("T1")), QStringList{"این کالا قبلا برای این گروه انتخاب شده است."});
        QVERIFY(f.P_Kala->isVisible());
        // The picker's name search inside the text, without regard to case.
        f.E_SName->setText(QStringLiteral("MILK"));
        QCOMPARE(f.MsKala.ViewRowCount(), 1);
        qxtest::SaveScreenshot(f, QStringLiteral("touch-keys-picker"));
        QTest::keyClick(f.E_SName, Qt::Key_Escape);
        QVERIFY(!f.P_Kala->isVisible());
        QVERIFY(f.E_SName->text().isEmpty());
        // In the other group it is taken.
        QVERIFY(f.MsGroup.Locate(u"tkg_GID", b));
        f.Grid->SyncSelection();
        f.ReadKeys();
        QTest::mouseClick(f.Keys[4], Qt::LeftButton);
        QCOMPARE(put(f, QStringLiteral("T1")), QStringList{"کالا بدرستی اضافه شد."});
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TouchKeyKala WHERE K_Code = 'T1'")), 2);

        // A weighed goods' quantity with two decimals.
        QTest::mouseClick(f.Keys[5], Qt::LeftButton);
        QCOMPARE(put(f, QStringLiteral("T3")), QStringList{"کالا بدرستی اضافه شد."});
        {
            qxtest::DialogScript s;
            s.Input(QStringLiteral("1.25"));
            QApplication::setActiveWindow(&f);
            QTest::keyClick(f.Grid, Qt::Key_4, Qt::ControlModifier);
        }
        QCOMPARE(text(QStringLiteral("SELECT trim_scale(K_Qty)::text FROM dbo.TouchKeyKala WHERE Group_ID = %1 AND tkk_RID = 6").arg(b)),
                 QStringLiteral("1.25"));
        // Removed: no goods, quantity 0.
        {
            qxtest::DialogScript s;
            s.Answer(mrYes);
            QApplication::setActiveWindow(&f);
            QTest::keyClick(f.Grid, Qt::Key_3, Qt::ControlModifier);
        }
        QCOMPARE(text(QStringLiteral("SELECT coalesce(K_Code, '-') || ':' || trim_scale(K_Qty)::text FROM dbo.TouchKeyKala "
                                     "WHERE Group_ID = %1 AND tkk_RID = 6").arg(b)),
                 QStringLiteral("-:0"));
        QVERIFY(f.Keys[5]->text().isEmpty() || f.Keys[5]->text().contains(QStringLiteral("0")));

        // The group deleted with its keys.
        QVERIFY(f.MsGroup.Locate(u"tkg_GID", a));
        f.Grid->SyncSelection();
        {
            qxtest::DialogScript s;
            s.Answer(mrYes).Answer(1);
            QApplication::setActiveWindow(&f);
            QTest::keyClick(f.Grid, Qt::Key_F3);
        }
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TouchKeyKala WHERE Group_ID = %1").arg(a)), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TouchKeyGroup WHERE tkg_GID = %1").arg(a)), 0);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.TouchKeyKala WHERE Group_ID = %1").arg(b)), 24);
    }

    // Without 211416 the server refuses every write; with it, a goods the user may not see
    // or a key that is not there is refused.
    void serverRights()
    {
        w->year(QStringLiteral("DELETE FROM dbo.TouchKeyGroup"));
        std::unique_ptr<db::Connection> none = w->UserSession(QStringLiteral("5101"));
        for (const QString& call : {QStringLiteral("SELECT RETURN_VALUE FROM dbo.New_TouchGroup(NULL, 'x')"),
                                    QStringLiteral("SELECT dbo.Edit_TouchGroup(1, 'x')"), QStringLiteral("SELECT dbo.Del_TouchGroup(1)"),
                                    QStringLiteral("SELECT dbo.Set_TouchKey(1, 1, 'T1', 1)")}) {
            bool refused = false;
            try {
                none->ExecScalar(call);
            } catch (const db::Error&) {
                refused = true;
            }
            QVERIFY2(refused, qPrintable(call));
        }
        none.reset();
        std::unique_ptr<db::Connection> user = w->UserSession(QStringLiteral("5102"), {"211416"});
        QCOMPARE(user->ExecScalar(QStringLiteral("SELECT RETURN_VALUE FROM dbo.New_TouchGroup(NULL, 'x')")).toInt(), 1);
        const int g = number(QStringLiteral("SELECT tkg_GID FROM dbo.TouchKeyGroup"));
        QCOMPARE(user->ExecScalar(QStringLiteral("SELECT dbo.Set_TouchKey(%1, 25, 'T1', 1)").arg(g)).toInt(), -3);
        QCOMPARE(user->ExecScalar(QStringLiteral("SELECT dbo.Set_TouchKey(%1, 1, 'NONE', 1)").arg(g)).toInt(), -2);
        QCOMPARE(user->ExecScalar(QStringLiteral("SELECT dbo.Set_TouchKey(%1, 1, 'T1', -1)").arg(g)).toInt(), -2);
        // This user's goods visibility lists no goods.
        w->year(QStringLiteral("UPDATE Users SET Vi_Kala = NULL WHERE User_code = '5102'"));
        QCOMPARE(user->ExecScalar(QStringLiteral("SELECT dbo.Set_TouchKey(%1, 1, 'T1', 3)").arg(g)).toInt(), -2);
        QCOMPARE(user->ExecScalar(QStringLiteral("SELECT dbo.Set_TouchKey(%1, 1, NULL, 0)").arg(g)).toInt(), 1);
        // Tables are written by the procedures alone.
        bool refused = false;
        try {
            user->ExecScalar(QStringLiteral("UPDATE dbo.TouchKeyKala SET K_Qty = 9"));
        } catch (const db::Error&) {
            refused = true;
        }
        QVERIFY(refused);
    }
};

QX_TEST_CLASS(TstTouchKeys)
#include "tst_touch_keys.moc"
