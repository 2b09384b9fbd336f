// The screen base: list commands by key, the search box, deleted-row colours, the lock
// protocol on closing, the create-and-edit dialog frame.

#include "core/UListForm.h"
#include "core/UMessages.h"
#include "platform/db/MemTable.h"
#include "platform/grid/GridView.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QAbstractItemModel>
#include <QLineEdit>
#include <QTest>

namespace {

class TestList : public TListForm {
public:
    TestList() : TListForm(nullptr, CmdNew | CmdEdit | CmdDelete | CmdRefresh | CmdPrint) {}
    QStringList calls;
    void NewRecord() override { calls << "new"; }
    void EditRecord() override { calls << "edit"; }
    void DeleteRecord() override { calls << "delete"; }
    void PrintList() override { calls << "print"; }
    void ShowDetails() override { calls << "details"; }
};

class Editing : public TQxForm {
public:
    bool dirty = true;
    int asked = 0;
    bool answer = false;
    bool HasUnsavedWork() const override { return dirty; }
    bool AskToClose() override { ++asked; return answer; }
};

class TestDialog : public TEditDialog {
public:
    QLineEdit* a = new QLineEdit(this);
    QLineEdit* b = new QLineEdit(this);
    int validated = 0;
    bool ok = false;
    bool Validate() override { ++validated; return ok; }
};

void activate(QWidget& w)
{
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

} // namespace

class TstListForm : public QObject {
    Q_OBJECT
private slots:
    void commandsByKeyAndSearch()
    {
        db::MemTable users;
        users.AddField(QStringLiteral("User_code"), db::FieldKind::String);
        users.AddField(QStringLiteral("User_famil"), db::FieldKind::String);
        users.AddField(QStringLiteral("User_IsDelete"), db::FieldKind::Boolean);
        users.CreateTable();
        users.AppendRecord({"5001", "احمد رضایی", false});
        users.AppendRecord({"5002", "بهرام کریمی", true});
        users.AppendRecord({"5003", "بهروز نادری", false});
        TestList f;
        f.SetListDataSet(&users);
        f.SetSearchField(QStringLiteral("User_famil"), QStringLiteral("جستجو:"));
        f.SetDeletedRowTest([](const db::DataSet& ds, int row) { return ds.ViewValue(row, 2).toBool(); });
        activate(f);
        f.Grid->setFocus();
        for (int key : {Qt::Key_F2, Qt::Key_F4, Qt::Key_F3})
            QTest::keyClick(f.Grid, Qt::Key(key));
        QTest::keyClick(f.Grid, Qt::Key_P, Qt::ControlModifier);
        QCOMPARE(f.calls, (QStringList{"new", "edit", "delete", "print"}));

        // Typing moves to the first row that begins with the text; Enter goes into the grid.
        f.E_Search->setFocus();
        users.First();
        for (QChar c : QStringLiteral("بهر"))
            QTest::sendKeyEvent(QTest::Click, f.E_Search, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(f.E_Search->text(), QStringLiteral("بهر"));
        QCOMPARE(users.FieldByName(u"User_code").AsString(), QStringLiteral("5002"));
        QTest::keyClick(f.E_Search, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Grid));

        // The deleted row is drawn apart.
        QAbstractItemModel* m = f.Grid->model();
        QCOMPARE(m->data(m->index(1, 0), Qt::BackgroundRole).value<QColor>(), TListForm::DeletedBackground());
        QVERIFY(!m->data(m->index(0, 0), Qt::BackgroundRole).isValid());

        // Esc on the details page goes back to the list; on the list it closes the screen.
        f.ShowDetailPage();
        QVERIFY(f.calls.contains("details"));
        QTest::keyClick(f.Grid, Qt::Key_Escape);
        QVERIFY(!f.OnDetailPage());
        QVERIFY(f.isVisible());
        QTest::keyClick(f.Grid, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    void lockProtocol()
    {
        Editing f;
        f.show();
        // Automatic lock: refused without asking, and the lock learns it.
        LockState().AutoLock = true;
        LockState().CanBeLock = true;
        QVERIFY(!f.close());
        QCOMPARE(f.asked, 0);
        QVERIFY(!LockState().CanBeLock);
        // By hand: the screen's own question decides.
        LockState().AutoLock = false;
        LockState().CanBeLock = true;
        QVERIFY(!f.close());
        QCOMPARE(f.asked, 1);
        f.answer = true;
        QVERIFY(f.close());
        // Nothing unsaved: closes without a question.
        Editing clean;
        clean.dirty = false;
        clean.show();
        QVERIFY(clean.close());
        QCOMPARE(clean.asked, 0);
    }

    void editDialogKeys()
    {
        qxtest::DialogScript script;
        TestDialog d;
        script.Do([&](QDialog&) {
            d.a->setFocus();
            QTest::keyClick(d.a, Qt::Key_Return);
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.b));
            QTest::keyClick(d.b, Qt::Key_S, Qt::ControlModifier);  // refused by Validate
            QCOMPARE(d.validated, 1);
            QVERIFY(d.isVisible());
            d.ok = true;
            QTest::keyClick(d.b, Qt::Key_S, Qt::ControlModifier);
        });
        QCOMPARE(ui::ExecModal(d), int(QDialog::Accepted));
        QCOMPARE(d.validated, 2);
        script.Key(Qt::Key_Escape);
        QCOMPARE(ui::ExecModal(d), int(QDialog::Rejected));
    }

    // A dialog that asks on Escape: Esc alone closes it with mrAbort, asking first while
    // something is typed (No keeps it open); the cancel button and Esc with a modifier
    // leave without the question.
    void escapeAsksWhileTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("answer");   // to the question; 0 when none is expected
        QTest::addColumn<int>("result");
        QTest::newRow("nothing typed") << QString() << 0 << 0 << int(mrAbort);
        QTest::newRow("typed, leaves") << QStringLiteral("x") << 0 << int(mrYes) << int(mrAbort);
        QTest::newRow("typed, stays, then cancel") << QStringLiteral("x") << 0 << int(mrNo) << int(QDialog::Rejected);
        QTest::newRow("typed, shift+esc") << QStringLiteral("x") << int(Qt::ShiftModifier) << 0 << int(QDialog::Rejected);
    }

    void escapeAsksWhileTyped()
    {
        QFETCH(QString, typed);
        QFETCH(int, modifiers);
        QFETCH(int, answer);
        QFETCH(int, result);
        qxtest::DialogScript script;
        TestDialog d;
        d.AskOnEscape([&d] { return !d.a->text().isEmpty(); });
        script.Do([&](QDialog&) {
            d.a->setText(typed);
            d.a->setFocus();
            QTest::keyClick(d.a, Qt::Key_Escape, Qt::KeyboardModifiers(modifiers));
        });
        if (answer)
            script.Answer(answer);
        if (answer == mrNo)
            script.Do([&](QDialog&) {
                QVERIFY(d.isVisible());
                QTest::mouseClick(d.B_Cancel, Qt::LeftButton);
            });
        QCOMPARE(ui::ExecModal(d), result);
        QCOMPARE(script.Texts().mid(1), answer ? QStringList{kMsgAskLeaveUnsaved} : QStringList{});
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }
};

QX_TEST_CLASS(TstListForm)
#include "tst_listform.moc"
