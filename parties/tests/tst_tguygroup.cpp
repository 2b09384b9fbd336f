// Advertising groups: the list window (its tree of groups and sections, the dialog of a
// group and of a section with its parent, the change of a node another user deleted, the
// delete's statuses, the rights, the members of the focused node within the user's party
// list) and the membership window (sections only, both party lists within the user's
// party list, several or one party moved with their texts, a database error that moves
// nothing, the section searches and the name filter).

#include "core/UAccess.h"
#include "core/UDM0.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UYearRule.h"
#include "parties/UTGuyGroup.h"
#include "parties/UselectTarafHesab.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QAbstractItemView>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The dialog scripts compare whole message texts, so these constants have to match the program's
// wording letter for letter, down to the trailing punctuation and the line break inside the
// refusal.
const QString kSaved = QStringLiteral("ثبت با موفقيت انجام شد");
const QString kEdited = QStringLiteral("اصلاح با موفقيت انجام شد");
const QString kDeleted = QStringLiteral("عمل حذف با موفقيت انجام شد");
const QString kAsk = QStringLiteral("آيا مطمئن به حذف هستيد؟");
const QString kRefusal =
    QStringLiteral("کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\nلطفاً براي بررسي اختيارات خود با مدير برنامه تماس بگيريد");

// Types the text into the box key by key, as a person does.
void typeInto(QWidget* box, const QString& text)
{
    // Each letter goes as its own key event with the character in the event's text and an unknown
    // key code, because Persian letters have no key code of their own to send. The box therefore
    // reacts after each letter, which the searches while typing depend on.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Reads the rows the view shows at the moment, in their order, so a filter or a refresh is visible
// in the result. A null value becomes an empty entry: two rows, the second null, give "x,". No
// rows at all give an empty string.
QString column(db::DataSet& ds, const char16_t* field = u"Guy_Code")
{
    QStringList out;
    const int f = ds.FieldByName(field).Index();
    for (int r = 0; r < ds.ViewRowCount(); ++r)
        out << ds.ViewValue(r, f).toString().trimmed();
    return out.join(u',');
}

// The tree as its names: each group with its sections in brackets.
QString treeText(const grid::TreeGridView* t)
{
    // Reads the model and not the painted tree, so collapsed groups count too. Two levels are
    // walked, which is all the tree of groups and sections has in these tests.
    const QAbstractItemModel* m = t->model();
    const int name = 1;
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r) {
        const QModelIndex top = m->index(r, name);
        QString s = m->data(top).toString().trimmed();
        QStringList children;
        // Child rows hang on the index of column 0, as is usual in Qt models, while the name is
        // read from column 1. Asking for the row count under the name column could give no
        // children.
        for (int c = 0; c < m->rowCount(m->index(r, 0)); ++c)
            children << m->data(m->index(c, name, m->index(r, 0))).toString().trimmed();
        if (!children.isEmpty())
            s += u'[' + children.join(u',') + u']';
        out << s;
    }
    return out.join(u' ');
}

// Replaces the grid's selection with the rows whose Guy_Code is in the list. The old selection is
// cleared first and each match is then added to the others. A code that is not in the list selects
// nothing and raises no error, so callers check the outcome.
void select(grid::GridView* g, db::DataSet& ds, const QStringList& values)
{
    g->selectionModel()->clearSelection();
    const int f = ds.FieldByName(u"Guy_Code").Index();
    for (int r = 0; r < ds.RecordCount(); ++r)
        if (values.contains(ds.ViewValue(r, f).toString()))
            g->selectionModel()->select(g->Model()->IndexOfViewRow(r, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

// The slots run in the order they are declared and share one company database, so each test starts
// from what the one before it left. The first leaves one group with two sections; the second
// deletes one of them and empties the membership; the third adds a second section and ends with
// four members in the first; the last two work on those. Run alone, a later test finds no section,
// and id() gives 0.
class TstTGuyGroup : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // The session's party list and the year flags are changed by the tests, so they are held here
    // from the construction of the test object, before initTestCase gives them their starting
    // values.
    qxtest::Kept<QString> visGuys{&TSession::VisGuys};
    qxtest::Kept<quint8> yearFlags{YearStateFlags};

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    // Gives 0 when no row has the name, which the tests use to show that a node was not written or
    // is gone. Ids are looked up by name because the database assigns them.
    int id(const QString& name)
    {
        return w->co().ExecScalar(QStringLiteral("SELECT GG_Id FROM dbo.Guy_Group WHERE GG_Name = '%1'").arg(name)).toInt();
    }
    // Asks the table itself and not the window, so it is not narrowed by the session's party list
    // and shows a member the window would hide. With no members string_agg gives null, which
    // arrives here as an empty string.
    QString members(const QString& section)
    {
        return text(QStringLiteral("SELECT string_agg(m.Guy_Code, ',' ORDER BY m.Guy_Code) FROM dbo.Guy_Group_Member m "
                                   "JOIN dbo.Guy_Group g ON g.GG_Id = m.GG_ID WHERE g.GG_Name = '%1'")
                        .arg(section));
    }
    // The cast to a reference throws when some other dialog is on the screen, so a script step
    // cannot quietly work on the wrong window.
    static TF_TGuyGroup_NE& dialog(QDialog& d) { return dynamic_cast<TF_TGuyGroup_NE&>(d); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("tguygroups"));
        w->LoggedIn(QStringLiteral("5001"), {"FTGuyGroup"});
        w->dm0.ThisYearIsActive = true;
        YearStateFlags = 0;
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        RegisterPartyScreens();
        // The parties are chosen for the later checks. User 7701 may see all but 1203; only 1201
        // has an office name; 1204 and 1205 share their first name, so a search has to use its
        // second word to tell them apart. The price group has parent 0 like an ordinary group, so
        // its flag is what keeps it out.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Guys (Guy_Code, G_Name, Office_name, mobile) VALUES ('1201', 'آرش', 'آرش و پسران', '0912'), "
            "  ('1202', 'بهرام', NULL, '0913'), ('1203', 'پرویز', NULL, NULL), ('1204', 'تینا رضایی', NULL, NULL), "
            "  ('1205', 'تینا کاظمی', NULL, NULL);"
            "INSERT INTO dbo.Users (User_code, Vi_Guys) VALUES ('7701', '1201,1202,1204,1205');"
            // A price group: never shown here.
            "INSERT INTO dbo.Guy_Group (GG_Name, GG_IsPriceGroup, GGP_Id) VALUES ('قیمت عمده', true, 0)"));
    }
    void cleanupTestCase() { w.reset(); }
    // Runs before each test. A failed comparison leaves its test at once, so a party list narrowed
    // there would otherwise still hold in the next one.
    void init() { SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL")); }

    void groupsAndSections()
    {
        TF_TGuyGroup f;
        f.show();
        // Focus and key presses are checked below, and they need a window that is really on the
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        QCOMPARE(f.windowTitle(), QStringLiteral("گروه بندي مشتريان جهت ارتباط با آنها"));
        qxtest::DialogScript script;

        // An empty tree.
        script.Answer(mrOk).Answer(mrOk);
        // Both keys are answered by a message alone. The delete question is absent from the texts,
        // so the check for an empty tree comes before it.
        QTest::keyClick(f.Tree, Qt::Key_F4);
        QTest::keyClick(f.Tree, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{"داده اي براي اصلاح وجود ندارد", "داده اي براي حذف وجود ندارد"}));

        // A group: Enter from the name to the description, Enter there confirms.
        script.Clear();
        // The steps are queued before the key press because the dialog is modal and the key press
        // returns only when it is closed. An answer queued after a step serves the message box
        // that the step itself brings up.
        script.Do([](QDialog& dlg) {
            auto& d = dialog(dlg);
            QCOMPARE(d.windowTitle(), QStringLiteral("ايجاد گروه تبليغاتي"));
            QCOMPARE(d.L_Name->text(), QStringLiteral("نام گروه :"));
            QVERIFY(!d.GB_Parent->isVisible());
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.EG_Name));
            // An empty name is refused.
            d.B_Ok->click();
        }).Answer(mrOk).Do([](QDialog& dlg) {
            auto& d = dialog(dlg);
            typeInto(d.EG_Name, QStringLiteral("مشتریان"));
            QTest::keyClick(d.EG_Name, Qt::Key_Return);
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.E_Desc));
            typeInto(d.E_Desc, QStringLiteral("همه مشتریان"));
            QTest::keyClick(d.E_Desc, Qt::Key_Return);
        }).Answer(mrOk);
        QTest::keyClick(f.Tree, Qt::Key_F2);
        // Four steps give three texts. The dialog counts once, with an empty text, since the
        // second step meets the same dialog, still open after the refused name.
        QCOMPARE(script.Texts(), (QStringList{"", "لطفا نام گروه مورد نظر را وارد كنيد ", kSaved}));
        // concat_ws leaves nulls out, so the two formula columns are turned into "-" to show that
        // they stayed null. The booleans come out as t or f.
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('|', GG_Desc, GGP_Id, GG_IsPriceGroup, coalesce(GG_Formula, '-'), "
                                     "coalesce(GG_PFurmula, '-'), RndAfterCalcValue, RndKind, RndDigit) "
                                     "FROM dbo.Guy_Group WHERE GG_Name = 'مشتریان'")),
                 QStringLiteral("همه مشتریان|0|f|-|-|f|U|0"));
        // After the save the tree stands on the new group, not on the node that was focused
        // before.
        QCOMPARE(f.CurrentId(), id(QStringLiteral("مشتریان")));

        // Ctrl+F2 makes a group too.
        script.Clear();
        script.Do([](QDialog& dlg) {
            auto& d = dialog(dlg);
            QCOMPARE(d.FormType, TF_TGuyGroup_NE::TFormTypes::G_Group);
            d.EG_Name->setText(QStringLiteral("تامین کنندگان"));
            d.B_Ok->click();
        }).Answer(mrOk);
        QTest::keyClick(f.Tree, Qt::Key_F2, Qt::ControlModifier);
        QCOMPARE(script.Texts(), (QStringList{"", kSaved}));

        // A section: without a parent the dialog stays open on the dropped chooser, which
        // holds the groups only.
        script.Clear();
        // A failed comparison inside the lambda would leave only the lambda, so the entries are
        // carried out and compared in the test's own body.
        QStringList choices;
        script.Do([&](QDialog& dlg) {
            auto& d = dialog(dlg);
            QCOMPARE(d.L_Name->text(), QStringLiteral("نام بخش :"));
            QVERIFY(d.GB_Parent->isVisible());
            QCOMPARE(d.GB_Parent->title(), QStringLiteral("انتخاب گروه اشخاص :"));
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.Cx_Parent));
            QCoreApplication::processEvents();
            for (int i = 0; i < d.Cx_Parent->count(); ++i)
                choices << d.Cx_Parent->itemText(i);
            // The list is closed here so that finding it open after the OK below proves that the
            // refused OK dropped it. That refusal shows no message box, which is why the texts
            // hold just the dialog and the final save.
            d.Cx_Parent->hidePopup();
            d.EG_Name->setText(QStringLiteral("تهران"));
            d.B_Ok->click();
            QVERIFY(d.isVisible());
            QVERIFY(d.Cx_Parent->view()->isVisible());
            d.Cx_Parent->hidePopup();
            QVERIFY(d.Cx_Parent->SetKeyValue(id(QStringLiteral("مشتریان"))));
            d.B_Ok->click();
        }).Answer(mrOk);
        f.B_NewItem->click();
        QCOMPARE(choices, (QStringList{"مشتریان", "تامین کنندگان"}));
        QCOMPARE(script.Texts(), (QStringList{"", kSaved}));
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT GGP_Id FROM dbo.Guy_Group WHERE GG_Name = 'تهران'")).toInt(),
                 id(QStringLiteral("مشتریان")));
        // Another section: a section is never a parent.
        script.Clear();
        script.Do([&](QDialog& dlg) {
            auto& d = dialog(dlg);
            QCOMPARE(d.Cx_Parent->count(), 2);
            d.Cx_Parent->hidePopup();
            d.Cx_Parent->SetKeyValue(id(QStringLiteral("مشتریان")));
            d.EG_Name->setText(QStringLiteral("کرج"));
            d.B_Ok->click();
        }).Answer(mrOk);
        f.NewSection();
        // The tree is read right after the save, so this also shows that it was loaded again and
        // that the sections stand in the order they were made.
        QCOMPARE(treeText(f.Tree), QStringLiteral("مشتریان[تهران,کرج] تامین کنندگان"));
        QCOMPARE(f.MSGroups.Locate(u"GG_Name", QStringLiteral("کرج")), true);
        QCOMPARE(f.MSGroups.FieldByName(u"level").AsInteger(), 2);

        // A section changed: its parent shown and locked, and kept.
        script.Clear();
        QVERIFY(f.LocateId(id(QStringLiteral("کرج"))));
        script.Do([&](QDialog& dlg) {
            auto& d = dialog(dlg);
            QCOMPARE(d.windowTitle(), QStringLiteral("اصلاح گروه اشخاص و شركت ها "));
            QCOMPARE(d.FormType, TF_TGuyGroup_NE::TFormTypes::G_Item);
            QVERIFY(!d.Cx_Parent->isEnabled());
            QCOMPARE(d.Cx_Parent->KeyValue().toInt(), id(QStringLiteral("مشتریان")));
            // With the parent locked the focus starts in the name, whereas a new section starts in
            // the parent chooser.
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.EG_Name));
            d.EG_Name->setText(QStringLiteral("کرج و البرز"));
            d.E_Desc->setText(QStringLiteral("غرب"));
            d.B_Ok->click();
        }).Answer(mrOk);
        QTest::keyClick(f.Tree, Qt::Key_F4);
        QCOMPARE(script.Texts(), (QStringList{"", kEdited}));
        // The parent is compared inside the query, so the expected text holds a t and not an id
        // that differs from run to run.
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('|', GG_Desc, GGP_Id = %1) FROM dbo.Guy_Group WHERE GG_Name = 'کرج و البرز'")
                          .arg(id(QStringLiteral("مشتریان")))),
                 QStringLiteral("غرب|t"));

        // A node another user deleted meanwhile: said, nothing written.
        script.Clear();
        // The id is taken while the row still exists; after the deletion a search by name would
        // give 0.
        const int gone = id(QStringLiteral("تامین کنندگان"));
        QVERIFY(f.LocateId(gone));
        script.Do([&](QDialog& dlg) {
            // The row goes while the dialog is open, after the node was loaded into it and before
            // OK, so the save finds nothing to change.
            w->co().ExecSQL(QStringLiteral("DELETE FROM dbo.Guy_Group WHERE GG_Id = %1").arg(gone));
            dialog(dlg).EG_Name->setText(QStringLiteral("دیگر"));
            dialog(dlg).B_Ok->click();
        }).Answer(mrOk);
        QTest::keyClick(f.Tree, Qt::Key_F4);
        QCOMPARE(script.Texts(), (QStringList{"", "داده ي مورد نظر براي اصلاح در سيستم وجود ندارد"}));
        QCOMPARE(id(QStringLiteral("دیگر")), 0);
        // The vanished group has left the tree, so the list is loaded again after a failed change
        // too.
        QCOMPARE(treeText(f.Tree), QStringLiteral("مشتریان[تهران,کرج و البرز]"));
    }

    void deleteAndMembers()
    {
        const int tehran = id(QStringLiteral("تهران"));
        // 1203 is put in on purpose: it is outside the list of user 7701, so the same section
        // shows two members or one, depending on the session.
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.Guy_Group_Member (GG_ID, Guy_Code) VALUES (%1, '1201'), (%1, '1203')")
                            .arg(tehran));
        TF_TGuyGroup f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        qxtest::DialogScript script;

        // The focused node's members, within the user's party list.
        QVERIFY(f.LocateId(tehran));
        QCOMPARE(column(f.MSMembers), QStringLiteral("1201,1203"));
        QCOMPARE(f.G_Members->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("نام شرکت"));
        // The trailing comma is the empty office name of 1203, the second row.
        QCOMPARE(column(f.MSMembers, u"Office_name"), QStringLiteral("آرش و پسران,"));
        // The value is a user code whose row in dbo.Users holds the permitted parties. The focused
        // node does not change, so the members have to be read again by hand.
        SetSessionValue(&TSession::VisGuys, QStringLiteral("7701"));
        f.RefreshMembers();
        QCOMPARE(column(f.MSMembers), QStringLiteral("1201"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        QVERIFY(f.LocateId(id(QStringLiteral("مشتریان"))));
        // A group shows no members of its own, although its section has two; they are not gathered
        // upwards.
        QCOMPARE(column(f.MSMembers), QString());

        // A group with sections, a section with members: refused with their texts.
        script.Answer(mrYes).Answer(mrOk);
        QTest::keyClick(f.Tree, Qt::Key_F3);
        QVERIFY(f.LocateId(tehran));
        script.Answer(mrYes).Answer(mrOk);
        QTest::keyClick(f.Tree, Qt::Key_F3);
        QCOMPARE(script.Texts(),
                 (QStringList{kAsk, "اين گروه بعنوان گروه والد براي گروه هاي ديگري تعريف شده است . امكان حذف وجود ندارد", kAsk,
                              "برای این گروه ، اشخاصی انتساب داده شده اند . امکان حذف وجود ندارد."}));
        // No: nothing.
        script.Clear();
        script.Answer(mrNo);
        QTest::keyClick(f.Tree, Qt::Key_F3);
        QCOMPARE(script.Texts(), QStringList{kAsk});
        QVERIFY(id(QStringLiteral("تهران")));

        // A section without members goes.
        script.Clear();
        QVERIFY(f.LocateId(id(QStringLiteral("کرج و البرز"))));
        script.Answer(mrYes).Answer(mrOk);
        QTest::keyClick(f.Tree, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{kAsk, kDeleted}));
        QCOMPARE(treeText(f.Tree), QStringLiteral("مشتریان[تهران]"));

        // The rights, each on its own.
        script.Clear();
        {
            // The rights are emptied inside this block alone; the checks after it need them back.
            qxtest::Kept<AccessToAmaliat> kept{UserAccess.FTGuyGroup};
            UserAccess.FTGuyGroup = {};
            for (int i = 0; i < 5; ++i)
                script.Answer(mrOk);
            // The commands are called directly, past their buttons, to show that each one refuses
            // by itself and does not rely on a disabled button.
            f.NewGroup();
            f.NewSection();
            f.RunCommand(TF_TGuyGroup::CmdEdit);
            f.RunCommand(TF_TGuyGroup::CmdDelete);
            f.OpenMembership();
            QCOMPARE(script.Texts(), (QStringList{kRefusal, kRefusal, kRefusal, kRefusal, kRefusal}));
            // Their buttons and keys are off.
            f.UpdateActions();
            for (QPushButton* b : {f.B_New, f.B_NewItem, f.B_Edit, f.B_Delete, f.B_Assign})
                QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
            // With the right gone the key does nothing at all: the number of messages stays at
            // five.
            QTest::keyClick(f.Tree, Qt::Key_F5);
            QCOMPARE(script.Texts().size(), 5);
        }
        // The rights are back here, so the buttons found disabled in the next window are off
        // because of the year and not because of the rights.
        f.UpdateActions();

        // A closed year: no new, section, change or delete.
        YearStateFlags = kYearNextCreated;
        TF_TGuyGroup closed;
        closed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&closed));
        QVERIFY(!closed.B_New->isEnabled() && !closed.B_NewItem->isEnabled() && !closed.B_Edit->isEnabled()
                && !closed.B_Delete->isEnabled());
        // Membership does not depend on the year being open, so this button stays on.
        QVERIFY(closed.B_Assign->isEnabled());
        YearStateFlags = 0;
        // The next test begins with no party in any section and counts on finding all four visible
        // ones outside.
        w->co().ExecSQL(QStringLiteral("DELETE FROM dbo.Guy_Group_Member"));
    }

    void membershipWindow()
    {
        const int tehran = id(QStringLiteral("تهران"));
        // A second section.
        w->co().ExecSQL(QStringLiteral("INSERT INTO dbo.Guy_Group (GG_Name, GG_Desc, GG_IsPriceGroup, GGP_Id) "
                                       "VALUES ('شیراز', 'جنوب', false, %1)")
                            .arg(id(QStringLiteral("مشتریان"))));
        const int shiraz = id(QStringLiteral("شیراز"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("7701"));
        TFGuy_TGroup f;
        f.show();
        QCoreApplication::processEvents();
        QCOMPARE(f.windowTitle(), QStringLiteral("ارتباط اشخاص با گروه هاي تبليغاتي"));
        QCOMPARE(f.E_GCode->layoutDirection(), Qt::LeftToRight);
        // Sections only.
        QCOMPARE(column(f.MSTGroup, u"GG_Name"), QStringLiteral("تهران,شیراز"));
        // The window opens on its first section, and both party lists follow that section.
        QCOMPARE(f.Selected_GID, tehran);
        // Only the parties of the user's list; 1203 is not.
        QCOMPARE(column(f.MSGuys), QStringLiteral("1201,1202,1204,1205"));
        QVERIFY(!f.B_Remove->isEnabled() && f.B_Add->isEnabled());
        qxtest::DialogScript script;

        // Three selected: three assignments, one message.
        select(f.G_Guys, f.MSGuys, {"1201", "1202", "1205"});
        // A single answer is queued for three parties, so a message for each of them would not fit
        // the script.
        script.Answer(mrOk);
        f.AddSelected();
        QCOMPARE(script.Texts(), QStringList{"شخص مورد نظر در گروه انتخاب شده ايجاد شد."});
        QCOMPARE(members(QStringLiteral("تهران")), QStringLiteral("1201,1202,1205"));
        QCOMPARE(column(f.MSMembers), QStringLiteral("1201,1202,1205"));
        QCOMPARE(column(f.MSGuys), QStringLiteral("1204"));
        // One: its own text; numpad "+" in the outside list.
        script.Clear();
        script.Answer(mrOk);
        f.G_Guys->SyncSelection();
        QTest::keyClick(f.G_Guys, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(script.Texts(), QStringList{"ايجاد شخص در گروه انجام شد."});
        QCOMPARE(members(QStringLiteral("تهران")), QStringLiteral("1201,1202,1204,1205"));
        QVERIFY(!f.B_Add->isEnabled() && f.B_Remove->isEnabled());

        // A party may sit in another section too.
        QVERIFY(f.MSTGroup.Locate(u"GG_Id", shiraz));
        QCOMPARE(f.Selected_GID, shiraz);
        QCOMPARE(column(f.MSGuys), QStringLiteral("1201,1202,1204,1205"));
        script.Clear();
        script.Answer(mrOk);
        // All means all that the list shows: 1203 is hidden from this user and must not reach the
        // table, which the direct query below confirms.
        f.AddAll();
        QCOMPARE(script.Texts(), QStringList{"تمامي اشخاص در گروه مورد نظر ثبت گرديدند."});
        QCOMPARE(members(QStringLiteral("شیراز")), QStringLiteral("1201,1202,1204,1205"));

        // Out: one with its own text, several with one, all.
        script.Clear();
        // Four members go in three ways: 1204 by the key, then 1201 and 1205 as a selection, and
        // finally 1202 by the command for all.
        QVERIFY(f.MSMembers.Locate(u"Guy_Code", QStringLiteral("1204")));
        // Locate moves the current record of the data set. The selection has to be brought to it,
        // since the key acts on the selected row.
        f.G_Members->SyncSelection();
        script.Answer(mrOk);
        QTest::keyClick(f.G_Members, Qt::Key_Minus, Qt::KeypadModifier);
        select(f.G_Members, f.MSMembers, {"1201", "1205"});
        script.Answer(mrOk);
        f.RemoveSelected();
        script.Answer(mrOk);
        f.RemoveAll();
        QCOMPARE(script.Texts(), (QStringList{"عمل حذف شخص از گروه انجام شد.", "شخص مورد نظر از گروه حذف شد.",
                                              "تمامي اشخاص از گروه انتخاب شده حذف شدند."}));
        QCOMPARE(members(QStringLiteral("شیراز")), QString());

        // A database error in the middle: its number, and nothing of the action written.
        w->co().ExecSQL(QStringLiteral(
            "CREATE FUNCTION pg_temp.refuse() RETURNS trigger LANGUAGE plpgsql AS "
            "$$BEGIN RAISE EXCEPTION 'refused' USING ERRCODE = 'check_violation'; END$$;"
            "CREATE TRIGGER refuse_1202 BEFORE INSERT ON dbo.Guy_Group_Member FOR EACH ROW WHEN (NEW.Guy_Code = '1202') "
            "EXECUTE FUNCTION pg_temp.refuse()"));
        script.Clear();
        script.Answer(mrOk);
        select(f.G_Guys, f.MSGuys, {"1201", "1202", "1204"});
        f.AddSelected();
        // Dropped before the comparisons, because a failed one would leave the test and the
        // trigger would stay on the table for the tests that follow.
        w->co().ExecSQL(QStringLiteral("DROP TRIGGER refuse_1202 ON dbo.Guy_Group_Member"));
        // 23514 is the PostgreSQL state of check_violation, which the trigger raises; the window
        // puts it at the end of its text.
        QCOMPARE(script.Texts(), QStringList{"خطا در هنگام انجام عمليات در بانک اطلاعاتي23514"});
        QCOMPARE(members(QStringLiteral("شیراز")), QString());
        QCOMPARE(column(f.MSGuys), QStringLiteral("1201,1202,1204,1205"));

        // The party search: several words by the shared pattern; cleared, the whole list.
        typeInto(f.E_GSearch, QStringLiteral("تینا کاظ"));
        QCOMPARE(column(f.MSGuys), QStringLiteral("1205"));
        QTest::keyClick(f.E_GSearch, Qt::Key_Delete);
        QCOMPARE(column(f.MSGuys), QStringLiteral("1201,1202,1204,1205"));

        // The section boxes.
        script.Clear();
        // Return looks up the code, moves to the section and empties the box, ready for the next
        // one.
        f.E_GCode->setText(QString::number(tehran));
        QTest::keyClick(f.E_GCode, Qt::Key_Return);
        QCOMPARE(f.Selected_GID, tehran);
        QVERIFY(f.E_GCode->text().isEmpty());
        // The section is reached while the letters are typed. Return afterwards just empties the
        // box.
        typeInto(f.E_GName, QStringLiteral("شی"));
        QCOMPARE(f.Selected_GID, shiraz);
        QTest::keyClick(f.E_GName, Qt::Key_Return);
        QVERIFY(f.E_GName->text().isEmpty());
        script.Answer(mrOk).Answer(mrOk);
        f.E_GCode->setText(QStringLiteral("99999"));
        QTest::keyClick(f.E_GCode, Qt::Key_Return);
        f.E_GName->setText(QStringLiteral("قم"));
        QTest::keyClick(f.E_GName, Qt::Key_Return);
        QCOMPARE(script.Texts(), (QStringList{"گروهي با کد مورد نظر يافت نشد.", "گروهي با نام مورد نظر يافت نشد."}));
        // The filter: F6 keeps the sections whose name holds the text, Delete takes it away.
        f.E_GName->setText(QStringLiteral("هران"));
        QTest::keyClick(f.E_GName, Qt::Key_F6);
        QCOMPARE(f.FilterStr, QStringLiteral("هران"));
        QCOMPARE(column(f.MSTGroup, u"GG_Name"), QStringLiteral("تهران"));
        QTest::keyClick(f.E_GName, Qt::Key_Delete);
        QCOMPARE(column(f.MSTGroup, u"GG_Name"), QStringLiteral("تهران,شیراز"));
        QVERIFY(f.FilterStr.isEmpty());

        // No section at all: the lists of section 0, and the procedure's own refusal.
        f.E_GName->setText(QStringLiteral("اصفهان"));
        f.B_Filter->click();
        QCOMPARE(f.Selected_GID, 0);
        QCOMPARE(column(f.MSGuys), QStringLiteral("1201,1202,1204,1205"));
        script.Clear();
        f.G_Guys->SyncSelection();
        script.Answer(mrOk);
        f.AddSelected();
        QCOMPARE(script.Texts(), QStringList{"خطا در ذخيره داده در پايگاه داده"});
        // These four are the members of the first section; the second was emptied above. The next
        // test starts from them.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Guy_Group_Member")), QStringLiteral("4"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
    }

    void membershipFromTheList()
    {
        TF_TGuyGroup f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const int tehran = id(QStringLiteral("تهران"));
        QVERIFY(f.LocateId(tehran));
        QCOMPARE(column(f.MSMembers), QStringLiteral("1201,1202,1204,1205"));
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
            auto& m = dynamic_cast<TFGuy_TGroup&>(d);
            // The window is a new one with its own focus, so the section is set here and not taken
            // from the tree.
            QVERIFY(m.MSTGroup.Locate(u"GG_Id", tehran));
            select(m.G_Members, m.MSMembers, {"1202", "1204"});
            m.RemoveSelected();
            // Escape in the outside list closes the window. Without it the key press that opened
            // it would not return.
            QTest::keyClick(m.G_Guys, Qt::Key_Escape);
        }).Answer(mrOk);
        QTest::keyClick(f.Tree, Qt::Key_F5);
        QCOMPARE(script.Texts(), (QStringList{"", "شخص مورد نظر از گروه حذف شد."}));
        // The list behind was loaded again when the window closed: four members less the two taken
        // out.
        QCOMPARE(column(f.MSMembers), QStringLiteral("1201,1205"));
    }

    // What the server holds the membership to: the membership right.
    void serverRights()
    {
        const int tehran = id(QStringLiteral("تهران"));
        // This session holds a different right from the one that opens the membership below, and
        // it calls the server function directly, so no window is there to refuse first.
        auto none = w->UserSession(QStringLiteral("7702"), {"630301"});
        bool refused = false;
        try {
            none->ExecSQL(QStringLiteral("SELECT dbo.New_GuyGroup_Member(%1, '1203')").arg(tehran));
        } catch (const db::Error& e) {
            // 42501 is the PostgreSQL state for insufficient privilege. Another database error, or
            // none, leaves the flag false and fails the test.
            refused = e.SqlState() == u"42501";
        }
        QVERIFY(refused);
        none->Disconnect();
        auto member = w->UserSession(QStringLiteral("7703"), {"630304"});
        QCOMPARE(member->ExecScalar(QStringLiteral("SELECT dbo.New_GuyGroup_Member(%1, '1203')").arg(tehran)).toInt(), 1);
        QCOMPARE(member->ExecScalar(QStringLiteral("SELECT dbo.RemoveGuyGroupMember('1203', %1)").arg(tehran)).toInt(), 1);
        // The party was taken out by the call before, so a second removal finds nothing and
        // answers -5 and not an error.
        QCOMPARE(member->ExecScalar(QStringLiteral("SELECT dbo.RemoveGuyGroupMember('1203', %1)").arg(tehran)).toInt(), -5);
        // The target is the group and not one of its sections. The right is the same as in the
        // successful call, so the -1 comes from the target.
        QCOMPARE(member->ExecScalar(QStringLiteral("SELECT dbo.New_GuyGroup_Member(%1, '1203')")
                                        .arg(id(QStringLiteral("مشتریان"))))
                     .toInt(),
                 -1);
        member->Disconnect();
    }
};

// The class has Q_OBJECT and is defined in a .cpp, so its moc output has to be included here,
// after the class.
QX_TEST_CLASS(TstTGuyGroup)
#include "tst_tguygroup.moc"
