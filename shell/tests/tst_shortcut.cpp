// User shortcut keys: the dialog's edit, clear and refusals against the company table, and
// the dispatch of keys through the main window's enabling rules and the year marks.

#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "platform/db/Query.h"
#include "shell/UAccess.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainForm.h"
#include "shell/UMainMenus.h"
#include "shell/UShortCut.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Reads a row straight from the table as KeyChar:KeyValue:IsCtrl:IsShift, so the checks do not
// depend on the dialog's own list. Ctrl+K gives K:75:true:false and a cleared row gives
// ::false:false. Without the COALESCE calls a single NULL would turn the whole text into NULL.
// IsAlt is left out.
QString keyText(db::Connection& c, int id)
{
    return c.ExecScalar(QStringLiteral("SELECT COALESCE(KeyChar, '') || ':' || COALESCE(KeyValue::text, '') || ':' || IsCtrl::text "
                                       "|| ':' || IsShift::text FROM dbo.ShortCut WHERE ShortID = %1").arg(id))
        .toString();
}

} // namespace

class TstShortCut : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::TestDatabases> dbs;

    db::Connection& co() { return dbs->Company(); }

private slots:
    void initTestCase() { dbs = std::make_unique<qxtest::TestDatabases>(QStringLiteral("shortcut")); }
    void cleanupTestCase() { dbs.reset(); }
    // Qt runs this before each test function and each data row. The database is shared by the
    // whole class, so every key is taken off again and rows above 64 are removed. The dispatch
    // test adds row 65 on each run, and the dialog tests count exactly 64 rows.
    void init()
    {
        co().ExecSQL(QStringLiteral("UPDATE dbo.ShortCut SET KeyChar = NULL, KeyValue = NULL, IsCtrl = false, IsAlt = false, "
                                    "IsShift = false, IsReadOnly = false; DELETE FROM dbo.ShortCut WHERE ShortID > 64;"));
        // A global that the past-year rows of the dispatch test leave false.
        YearEditable = true;
    }

    void commandTable()
    {
        QCOMPARE(ShortCutCommands().size(), std::size_t(64));
        // The ids run from 1 to 64 without a gap. A lookup outside that range gives null, which
        // the dispatch test relies on for its row 65.
        for (int id = 1; id <= 64; ++id)
            QCOMPARE(ShortCutCommand(id)->id, id);
        QVERIFY(!ShortCutCommand(0) && !ShortCutCommand(65));
        int yearBound = 0;
        // Adds each flag as 0 or 1, so the sum is the number of year-bound commands.
        for (const TShortCutCommand& c : ShortCutCommands())
            yearBound += c.yearBound;
        QCOMPARE(yearBound, 18);
        // Neighbouring ids on either side of the mark, and both are used by the dispatch test: 17
        // is stopped in a past year by its disabled action, while 18 carries the mark itself.
        QVERIFY(ShortCutCommand(18)->yearBound && !ShortCutCommand(17)->yearBound);
        QCOMPARE(QLatin1String(ShortCutCommand(61)->action), QLatin1String("MojodiInAllAnbar"));
        // The table's rows name the same commands, one per id.
        QCOMPARE(co().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.ShortCut WHERE MenuName <> ''")).toInt(), 64);
    }

    // Edit, refusals, clear and closing, as a person would go through them.
    void dialogEditsAndClears()
    {
        // Row 5 is for the refusals of a read-only row. Row 42 holds a key with Alt, which the
        // edits below never set, to show how such a key is listed and compared.
        co().ExecSQL(QStringLiteral("UPDATE dbo.ShortCut SET IsReadOnly = true WHERE ShortID = 5;"
                                    "UPDATE dbo.ShortCut SET KeyChar = 'T', KeyValue = 84, IsCtrl = true, IsAlt = true WHERE ShortID = 42;"));
        qxtest::DialogScript script;
        auto* f = new TFShortCut(nullptr, &co());
        f->FormShow();
        QCOMPARE(f->MsShortCut.RecordCount(), 64);
        QVERIFY(f->MsShortCut.Locate(u"ShortID", 42));
        QCOMPARE(f->MsShortCut.FieldByName(u"KeyText").AsString(), QStringLiteral("T+Ctrl+Alt"));

        // Sp_EditClick has two roles: the first click opens the editor on the current row, the
        // second tries to save. The editor must therefore be closed when this is called, or the
        // first click would save the row being edited. After a refusal it stays open and has to be
        // cancelled before the next call.
        auto edit = [&](int id, const QString& letter, bool ctrl, bool shift) {
            QVERIFY(f->MsShortCut.Locate(u"ShortID", id));
            f->Sp_EditClick();
            QVERIFY(f->Editing());
            QVERIFY(f->Panel_Edit->isEnabled() && !f->Sp_Del->isEnabled());
            QCOMPARE(f->Sp_Edit->text(), QStringLiteral("تائيد"));
            f->Cb_Key->setCurrentIndex(f->Cb_Key->findText(letter));
            f->Ch_Ctrl->setChecked(ctrl);
            f->Ch_Shift->setChecked(shift);
            f->Sp_EditClick();
        };

        // A new key is written and listed; the editor is put away.
        script.Answer(mrClose);
        edit(10, QStringLiteral("K"), true, false);
        QCOMPARE(script.LastText(), kMsgShortCutSaved);
        QCOMPARE(keyText(co(), 10), QStringLiteral("K:75:true:false"));
        QVERIFY(!f->Editing() && !f->Panel_Edit->isEnabled() && f->Sp_Del->isEnabled());
        QCOMPARE(f->Sp_Edit->text(), QStringLiteral("اصلاح"));
        // The editor is emptied after a save, so nothing of this key carries over to the next row
        // edited.
        QVERIFY(!f->Ch_Ctrl->isChecked() && f->Cb_Key->currentText().isEmpty());
        QVERIFY(f->MsShortCut.Locate(u"ShortID", 10));
        QCOMPARE(f->MsShortCut.FieldByName(u"KeyText").AsString(), QStringLiteral("K+Ctrl"));

        // Refusals write nothing and keep the editor open: a key in use, a bare letter.
        script.Answer(mrClose);
        // Row 10 has just taken Ctrl+K, so the same key is refused for row 11.
        edit(11, QStringLiteral("K"), true, false);
        QCOMPARE(script.LastText(), kMsgShortCutTaken);
        QVERIFY(f->Editing());
        script.Answer(mrClose);
        // The editor is still open on row 11 with K chosen. Taking Ctrl away leaves the bare
        // letter, and a single click is enough to try saving again.
        f->Ch_Ctrl->setChecked(false);
        f->Sp_EditClick();
        QCOMPARE(script.LastText(), kMsgShortCutNeedsModifier);
        QCOMPARE(keyText(co(), 11), QStringLiteral("::false:false"));
        // Esc while editing only cancels the editing.
        QTest::keyClick(f, Qt::Key_Escape);
        QVERIFY(!f->Editing());
        QCOMPARE(f->result(), 0);  // still open

        // K+Ctrl becomes K+Ctrl+Shift, then K+Ctrl is free for another row; Alt takes no
        // part (T+Ctrl+Alt of row 42 is taken by T+Ctrl).
        script.Answer(mrClose).Answer(mrClose).Answer(mrClose);
        // The order matters. Row 10 has to move to Ctrl+Shift+K first, because until then Ctrl+K
        // is in use and row 11 would be refused.
        edit(10, QStringLiteral("K"), true, true);
        edit(11, QStringLiteral("K"), true, false);
        edit(12, QStringLiteral("T"), true, false);
        QCOMPARE(script.Texts().mid(script.Texts().size() - 3), (QStringList{kMsgShortCutSaved, kMsgShortCutSaved, kMsgShortCutTaken}));
        QCOMPARE(keyText(co(), 10), QStringLiteral("K:75:true:true"));
        QCOMPARE(keyText(co(), 11), QStringLiteral("K:75:true:false"));
        // The refusal for row 12 left the editor open, so it is closed before the read-only row is
        // tried.
        f->Sp_CancelClick();

        // A read-only row refuses both edit and clear.
        script.Answer(mrClose).Answer(mrClose);
        QVERIFY(f->MsShortCut.Locate(u"ShortID", 5));
        f->Sp_EditClick();
        QVERIFY(!f->Editing());
        f->Sp_DelClick();
        QCOMPARE(script.Texts().mid(script.Texts().size() - 2), (QStringList{kMsgShortCutReadOnlyEdit, kMsgShortCutReadOnlyDelete}));

        // Clear.
        script.Answer(mrClose);
        QVERIFY(f->MsShortCut.Locate(u"ShortID", 10));
        f->Sp_DelClick();
        QCOMPARE(script.LastText(), kMsgShortCutDeleted);
        QCOMPARE(keyText(co(), 10), QStringLiteral("::false:false"));
        QVERIFY(f->MsShortCut.Locate(u"ShortID", 10));
        QCOMPARE(f->MsShortCut.FieldByName(u"KeyText").AsString(), QString());

        // Esc outside the editing closes with Cancel, and every close tells when the keys
        // take effect.
        script.Answer(mrClose);
        // Counted before the closing, so the check below proves that exactly one more dialog
        // appeared, the notice about the restart.
        const qsizetype before = script.ShownDialogs().size();
        QTest::keyClick(f, Qt::Key_Escape);
        QCOMPARE(f->result(), int(mrCancel));
        QCOMPARE(script.ShownDialogs().size(), before + 1);
        QCOMPARE(script.LastText(), kMsgShortCutRestart);
        QVERIFY(script.Unexpected().isEmpty());
        delete f;
    }

    // The menu's action: the right first, then the dialog, modal, freed when it closes.
    void actionOpensTheDialog()
    {
        TFDM1 dm1;
        qxtest::Configure(dm1.MSConnection1, dbs->CompanyName());
        // Cleared before Connect, since a hook taken away later would already have run.
        dm1.MSConnection1.AfterConnect = nullptr;  // the session set-up of a login is not needed here
        dm1.MSConnection1.Connect();
        // The global points at a local object, so it is set back to null before this function
        // returns.
        FDM1 = &dm1;
        TMainForm form;
        // The real dialog (other tests of this executable register stand-ins by class name).
        RegisterForm(QStringLiteral("TFShortCut"), [](QWidget* o) { return new TFShortCut(o); });
        // The rights are global too. With all of them reset, the first Execute must end in the
        // refusal, and the exact comparison of the texts shows that nothing else spoke up.
        ResetAccess();
        qxtest::DialogScript script;
        script.Answer(mrClose);
        form.Actions().Execute(QStringLiteral("ShortCut"));
        QCOMPARE(script.Texts(), QStringList{kScreenRefusal});

        UserAccess.ShortCutKey = true;
        int rows = 0;
        // A QPointer turns null when its object is destroyed, which is how the test sees that the
        // dialog was freed. The row count has to be taken inside the callback, while the dialog
        // still exists.
        QPointer<QDialog> seen;
        script.Do([&](QDialog& d) {
                  seen = &d;
                  if (auto* f = qobject_cast<TFShortCut*>(&d))
                      rows = f->MsShortCut.RecordCount();
                  // Closes the dialog, which raises the restart notice. The answer queued after
                  // this step is for that notice.
                  QTest::keyClick(&d, Qt::Key_Escape);
              })
            .Answer(mrClose);
        form.Actions().Execute(QStringLiteral("ShortCut"));
        // The globals are put back before the checks, because a failed check returns at once and
        // would leave them set for the next test.
        FDM1 = nullptr;
        ResetAccess();
        QCOMPARE(rows, 64);
        QVERIFY(seen.isNull());
        // Entry 0 is the refusal from the first attempt, so the dialog itself is entry 1 and the
        // restart notice comes after it.
        QCOMPARE(script.ShownDialogs().value(1).objectName, QStringLiteral("FShortCut"));
        QCOMPARE(script.ShownDialogs().value(1).title, QStringLiteral("کليدهاي ميانبر"));
        QCOMPARE(script.LastText(), kMsgShortCutRestart);
        QVERIFY(script.Unexpected().isEmpty());
    }

    void letterBox()
    {
        TFShortCut f(nullptr, &co());
        QStringList letters;
        for (int i = 0; i < f.Cb_Key->count(); ++i) {
            letters << f.Cb_Key->itemText(i);
            // The item's data is the character code of its letter, the same number a save writes
            // to KeyValue, such as 75 for K.
            QCOMPARE(f.Cb_Key->itemData(i).toInt(), int(f.Cb_Key->itemText(i).at(0).unicode()));
        }
        // B, F, P and S are not offered, which leaves 22 of the 26 letters.
        QCOMPARE(letters.join(QString()), QStringLiteral("ACDEGHIJKLMNOQRTUVWXYZ"));
    }

    // Keys on the main window: the rows' keys, the modifiers they require, the enabled
    // state of the actions and the year marks; a matching key never reaches the window's
    // own shortcuts, another key does.
    void dispatch_data()
    {
        QTest::addColumn<bool>("activeYear");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::addColumn<QStringList>("runs");
        QTest::addColumn<bool>("passesOn");
        const int C = Qt::ControlModifier, A = Qt::AltModifier, S = Qt::ShiftModifier;
        QTest::newRow("Ctrl+K") << true << int(Qt::Key_K) << C << QStringList{"NewGuys"} << false;
        // A row's modifiers are a minimum. Row 10 asks for Ctrl and row 42 for Ctrl and Alt, so
        // Ctrl+Alt+K satisfies both, and they run in the order of their ids.
        QTest::newRow("Ctrl+Alt+K runs both rows") << true << int(Qt::Key_K) << (C | A) << QStringList{"NewGuys", "Tele"} << false;
        QTest::newRow("Ctrl+Shift+K: Shift not asked for") << true << int(Qt::Key_K) << (C | S) << QStringList{"NewGuys"} << false;
        QTest::newRow("K alone") << true << int(Qt::Key_K) << 0 << QStringList{} << true;
        QTest::newRow("Ctrl+E active year") << true << int(Qt::Key_E) << C << QStringList{"EditSanad"} << false;
        // The key matches row 17, so it is swallowed although nothing runs. Passing on depends on
        // the match and not on whether the command could run.
        QTest::newRow("Ctrl+E past year: action disabled") << false << int(Qt::Key_E) << C << QStringList{} << false;
        QTest::newRow("Ctrl+N past year") << false << int(Qt::Key_N) << C << QStringList{} << false;
        QTest::newRow("Ctrl+V active year") << true << int(Qt::Key_V) << C << QStringList{"VajhFactor"} << false;
        QTest::newRow("Ctrl+V past year: year-bound") << false << int(Qt::Key_V) << C << QStringList{} << false;
        QTest::newRow("Ctrl+G disabled action") << true << int(Qt::Key_G) << C << QStringList{} << false;
        QTest::newRow("Shift+X") << true << int(Qt::Key_X) << S << QStringList{"About"} << false;
        // Row 65 has a key but no command. The match alone takes the key, so the window's own
        // Ctrl+Q must not fire either.
        QTest::newRow("Ctrl+Q id beyond the table") << true << int(Qt::Key_Q) << C << QStringList{} << false;
        QTest::newRow("Ctrl+J no row") << true << int(Qt::Key_J) << C << QStringList{} << true;
    }
    void dispatch()
    {
        QFETCH(bool, activeYear);
        QFETCH(int, key);
        QFETCH(int, mods);
        QFETCH(QStringList, runs);
        QFETCH(bool, passesOn);
        // KeyValue holds the letter's character code, which for A to Z equals the Qt key code, so
        // 75 is both K and Qt::Key_K. Rows 10 and 42 share the letter on purpose, and no row uses
        // J.
        co().ExecSQL(QStringLiteral(
            "UPDATE dbo.ShortCut SET KeyChar = 'K', KeyValue = 75, IsCtrl = true WHERE ShortID = 10;"
            "UPDATE dbo.ShortCut SET KeyChar = 'K', KeyValue = 75, IsCtrl = true, IsAlt = true WHERE ShortID = 42;"
            "UPDATE dbo.ShortCut SET KeyChar = 'E', KeyValue = 69, IsCtrl = true WHERE ShortID = 17;"
            "UPDATE dbo.ShortCut SET KeyChar = 'N', KeyValue = 78, IsCtrl = true WHERE ShortID = 18;"
            "UPDATE dbo.ShortCut SET KeyChar = 'V', KeyValue = 86, IsCtrl = true WHERE ShortID = 29;"
            "UPDATE dbo.ShortCut SET KeyChar = 'G', KeyValue = 71, IsCtrl = true WHERE ShortID = 15;"
            "UPDATE dbo.ShortCut SET KeyChar = 'X', KeyValue = 88, IsShift = true WHERE ShortID = 43;"
            "INSERT INTO dbo.ShortCut (ShortID, MenuName, KeyChar, KeyValue, IsCtrl) VALUES (65, 'x', 'Q', 81, true);"));

        // A main window whose actions only note that they ran.
        TMainForm form;
        QStringList executed;
        QStringList names = MainMenuActionNames();
        for (const TShortCutCommand& c : ShortCutCommands())
            names << QString::fromLatin1(c.action);
        for (const QString& name : names) {
            TActionDef d;
            d.name = name;
            // The name is captured by value because the loop variable is gone by the time the
            // action runs. The list is captured by reference so that all actions write to the same
            // one.
            d.custom = [&executed, name] { executed << name; };
            form.Actions().Add(d);
        }
        LinkMainActions();
        // The year is set before the enabling rules are applied, so a past year finds actions such
        // as EditSanad already disabled.
        YearEditable = activeYear;
        ShowMainCommands();
        // The window's own shortcuts, to see which keys reach them.
        int ownShortcut = 0;
        auto* own = new QAction(&form);
        // N, Q and E also belong to rows of the table and show whether a matched key leaks
        // through. J and the bare K match no row and show that other keys still arrive.
        own->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_J), QKeySequence(Qt::CTRL | Qt::Key_Q),
                           QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::Key_K)});
        form.addAction(own);
        connect(own, &QAction::triggered, this, [&] { ++ownShortcut; });

        // The keys are sent to a field inside a child window, so the dispatcher has to catch them
        // wherever the focus is. Text appearing in the field also counts as a key passed on.
        auto* edit = new QLineEdit;
        form.MdiArea->addSubWindow(edit)->show();
        form.setWindowState(Qt::WindowNoState);
        form.show();
        QApplication::setActiveWindow(&form);
        // Qt fires a window's shortcuts only while that window is active. Without the wait a key
        // could seem to be swallowed when it was merely sent too early.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
        // An action disabled for a reason of its own (after the window's first showing, which
        // applies the rules again).
        form.Actions().Action(QStringLiteral("NewKala"))->setEnabled(false);

        db::Query table(&co());
        // The order by id makes the order of the runs predictable when one key matches several
        // rows.
        table.SetSQL(QStringLiteral("SELECT * FROM dbo.ShortCut ORDER BY ShortID"));
        table.Open();
        // Creating the dispatcher is enough to put it in the path of the keys. It refers to the
        // table and to the form's actions, so it is declared after both and is destroyed before
        // them.
        TShortCutDispatcher dispatcher(form.Actions(), [&table] { return &table; });
        QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(mods));
        QCOMPARE(executed, runs);
        QCOMPARE(ownShortcut > 0 || !edit->text().isEmpty(), passesOn);
        if (key == Qt::Key_X)
            QCOMPARE(edit->text(), QString());  // taken, not typed

        // While the table is closed every key passes on.
        table.Close();
        // The list, the counter and the field still hold the results of the first key, so all
        // three are emptied before the second one.
        executed.clear();
        ownShortcut = 0;
        edit->clear();
        QTest::keyClick(edit, Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(executed, QStringList());
        QCOMPARE(ownShortcut, 1);
        form.hide();
    }
};

QX_TEST_CLASS(TstShortCut)
#include "tst_shortcut.moc"
