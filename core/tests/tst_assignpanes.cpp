// The two-pane assignment base (its buttons by each list's rows, the keypad keys with and
// without Ctrl, the arrows, the keys a move takes) and the tree variant of the list base (a
// screen's own commands, their buttons and keys by the right and the row, the keys of the
// tree while the window is not the active one).

#include "core/UAssignPanes.h"
#include "core/UMessages.h"
#include "core/UTreeListForm.h"
#include "platform/db/MemTable.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QShortcut>
#include <QTest>

namespace {

void codes(db::MemTable& t, std::initializer_list<const char*> rows)
{
    t.AddField(QStringLiteral("Code"), db::FieldKind::String);
    t.AddField(QStringLiteral("Parent"), db::FieldKind::String);
    t.CreateTable();
    for (const char* r : rows) {
        const QString s = QString::fromLatin1(r);
        t.AppendRecord({s.section(u'/', -1), s.count(u'/') ? s.section(u'/', 0, 0) : QString()});
    }
    t.First();
}

QStringList texts(const QVariantList& keys)
{
    QStringList out;
    for (const QVariant& k : keys)
        out << k.toString();
    return out;
}

// A window with two lists and the four buttons between them, and what each move was asked.
struct Panes : QDialog {
    db::MemTable free, assigned;
    grid::GridView* G_Free = new grid::GridView(this);
    grid::GridView* G_Assigned = new grid::GridView(this);
    QPushButton* B_One = new QPushButton(QStringLiteral("+"), this);
    QPushButton* B_All = new QPushButton(QStringLiteral("++"), this);
    QPushButton* B_Back = new QPushButton(QStringLiteral("-"), this);
    QPushButton* B_BackAll = new QPushButton(QStringLiteral("--"), this);
    QPushButton* B_Shelf = new QPushButton(QStringLiteral("shelf"), this);
    TAssignPanes* panes;
    QStringList moves;

    explicit Panes(int options)
    {
        codes(free, {"10", "20", "30"});
        codes(assigned, {});
        for (auto [g, t] : {std::pair{G_Free, &free}, std::pair{G_Assigned, &assigned}}) {
            g->SetDataSet(t);
            g->SetColumns({{QStringLiteral("Code"), QStringLiteral("کد"), 80, true, true}});
            g->setSelectionMode(QAbstractItemView::ExtendedSelection);
        }
        auto* l = new QHBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{G_Free, B_One, B_All, B_Back, B_BackAll, B_Shelf, G_Assigned})
            l->addWidget(w);
        panes = new TAssignPanes(this,
                                 {G_Free, &free, B_One, B_All, [this] { moves << "one:" + texts(panes->FreeKeys("Code", false)).join(u','); },
                                  [this] { moves << "all:" + texts(panes->FreeKeys("Code", true)).join(u','); }},
                                 {G_Assigned, &assigned, B_Back, B_BackAll, [this] { moves << "back"; },
                                  [this] { moves << "back-all"; }, false},
                                 options);
        panes->FollowAssigned(B_Shelf);
    }
};

class TreeList : public TTreeListForm {
public:
    enum { CmdSection = CmdOwn };
    db::MemTable nodes;
    QStringList calls;
    bool mayAdd = true;
    QPushButton* B_Section;
    QPushButton* B_Edit;
    TreeList()
    {
        codes(nodes, {"1", "1/11", "2"});
        SetTreeDataSet(&nodes, QStringLiteral("Code"), QStringLiteral("Parent"));
        Tree->SetColumns({{QStringLiteral("Code"), QStringLiteral("کد"), 80, true, true}});
        auto* l = new QHBoxLayout(this);
        l->addWidget(Tree);
        B_Section = CommandButton(CmdSection, QStringLiteral("بخش"), "B_Section");
        B_Edit = CommandButton(CmdEdit, QStringLiteral("اصلاح"), "B_Edit");
        l->addWidget(B_Section);
        l->addWidget(B_Edit);
        CommandKey(CmdSection, QKeySequence(Qt::CTRL | Qt::Key_F2));
        CommandKey(CmdEdit, QKeySequence(Qt::Key_F4));
        SetAction(CmdSection, [this] { calls << "section:" + CurrentKey(); }, true);
        SetRight(CmdSection, [this] { return mayAdd; });
        SetEmptyText(CmdEdit, QStringLiteral("nothing to change"));
    }
    void EditRecord() override { calls << "edit:" + CurrentKey(); }
    // Rows held in memory: reading them again is keeping them.
    void RefreshList() override {}
};

} // namespace

class TstAssignPanes : public QObject {
    Q_OBJECT
private slots:
    void buttonsKeysAndArrows()
    {
        Panes p(TAssignPanes::CtrlAll | TAssignPanes::Arrows);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // Buttons by each list's rows: the assigned side and its follower off while it is empty.
        QVERIFY(p.B_One->isEnabled() && p.B_All->isEnabled());
        QVERIFY(!p.B_Back->isEnabled() && !p.B_BackAll->isEnabled() && !p.B_Shelf->isEnabled());

        // Keypad "+": the current row; two selected: from the last to the first; Ctrl: all.
        p.free.Locate(u"Code", QStringLiteral("20"));
        QTest::keyClick(p.G_Free, Qt::Key_Plus, Qt::KeypadModifier);
        p.G_Free->selectionModel()->clearSelection();
        for (int row : {0, 2})
            p.G_Free->selectionModel()->select(p.G_Free->Model()->IndexOfViewRow(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        p.B_One->click();
        QTest::keyClick(p.G_Free, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        // The plain "+" of the main keys moves nothing.
        QTest::keyClick(p.G_Free, Qt::Key_Plus);
        QCOMPARE(p.moves, (QStringList{"one:20", "one:30,10", "all:10,20,30"}));

        // The assigned list empty: its key still says (keyWantsRows off), its buttons stay off.
        p.moves.clear();
        QTest::keyClick(p.G_Assigned, Qt::Key_Minus, Qt::KeypadModifier);
        QTest::keyClick(p.G_Assigned, Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(p.moves, (QStringList{"back", "back-all"}));
        p.assigned.AppendRecord({QStringLiteral("40"), QString()});
        p.panes->UpdateButtons();
        QVERIFY(p.B_Back->isEnabled() && p.B_BackAll->isEnabled() && p.B_Shelf->isEnabled());

        // Right and Left (alone) go to the other list.
        p.G_Free->setFocus();
        QTest::keyClick(p.G_Free, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p.G_Assigned));
        QTest::keyClick(p.G_Assigned, Qt::Key_Left);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(p.G_Free));
    }

    void withoutCtrlAllOrArrows()
    {
        Panes p(0);
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        // Ctrl with keypad "+" moves the current row as the plain key does; the free list
        // empty, its key does nothing (keyWantsRows).
        QTest::keyClick(p.G_Free, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(p.moves, QStringList{"one:10"});
        p.free.Close();
        p.panes->UpdateButtons();
        QVERIFY(!p.B_One->isEnabled());
        QTest::keyClick(p.G_Free, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(p.moves, QStringList{"one:10"});
        p.G_Free->setFocus();
        QTest::keyClick(p.G_Free, Qt::Key_Right);
        QVERIFY(QApplication::focusWidget() != p.G_Assigned);
    }

    void treeCommandsByRightAndRow()
    {
        TreeList f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        qxtest::DialogScript script;
        QVERIFY(f.LocateKey(QStringLiteral("11")));
        QCOMPARE(f.ButtonOf(TreeList::CmdSection), f.B_Section);
        f.B_Section->click();
        QTest::keyClick(f.Tree, Qt::Key_F4);
        // After a message box the window may not be the active one: the tree's keys still run.
        script.Answer(mrOk);
        ShowMsg(QStringLiteral("a message"));
        QTest::keyClick(f.Tree, Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(f.calls, (QStringList{"section:11", "edit:11", "section:11"}));

        // Without the right: the button and key off, the command refused however reached.
        f.mayAdd = false;
        f.UpdateActions();
        QVERIFY(!f.B_Section->isEnabled());
        QTest::keyClick(f.Tree, Qt::Key_F2, Qt::ControlModifier);
        script.Clear();
        script.Answer(mrOk);
        f.RunCommand(TreeList::CmdSection);
        QCOMPARE(script.Texts().size(), 1);
        QCOMPARE(f.calls.size(), 3);

        // No row: the own command that needs one is off; edit says its text.
        f.mayAdd = true;
        f.nodes.Close();
        f.UpdateActions();
        QVERIFY(!f.B_Section->isEnabled());
        QVERIFY(f.B_Edit->isEnabled() && f.SaysWhenEmpty(TCommandForm::CmdEdit));
        script.Clear();
        script.Answer(mrOk);
        f.B_Edit->click();
        QCOMPARE(script.Texts(), QStringList{"nothing to change"});
        QCOMPARE(f.calls.size(), 3);
    }
};

QX_TEST_CLASS(TstAssignPanes)
#include "tst_assignpanes.moc"
