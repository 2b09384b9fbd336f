// Parties and regions: the assignment window (a party in a region is no candidate, several
// placed and removed by their codes, the "خطا" of every action without a current region,
// the searches), the region picker (the region's own name, its searches) and the template
// party picker (its levels and texts for each opener, a confirm on an empty level, a
// cancelled second opening).

#include "core/UFast.h"
#include "platform/report/Prepared.h"
#include "platform/report/Report.h"
#include "platform/system/Paths.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UTemplateParty.h"
#include "parties/UPGS_Code.h"
#include "parties/URegion.h"
#include "parties/UselectTarafHesab.h"
#include "platform/grid/GridView.h"
#include "platform/grid/TreeGridView.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Joins one column of the dataset's rows into a single string, so one comparison checks the
// content, the number and the order of the rows, as in "1201,1203,1204". An empty dataset gives an
// empty string.
QString codes(db::DataSet& ds, const char16_t* field = u"Guy_Code") { return qxtest::Column(ds, field).join(u','); }

// Selects the grid's rows whose field holds one of the values.
void select(grid::GridView* g, db::DataSet& ds, const QStringList& values, const char16_t* field = u"Guy_Code")
{
    // Starts from nothing, so the selection is exactly the rows found. A value that is not in the
    // list is passed over silently; the test then notices it by the result. The current row is not
    // moved, as a selection model's select leaves it alone.
    g->selectionModel()->clearSelection();
    const int f = ds.FieldByName(field).Index();
    for (int r = 0; r < ds.RecordCount(); ++r)
        if (values.contains(ds.ViewValue(r, f).toString()))
            g->selectionModel()->select(g->Model()->IndexOfViewRow(r, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Sends one key event per character with the character as its text, because Persian letters have
// no key code to name. Unlike setText this runs the box's own key handling and textEdited, which a
// search-as-you-type box may depend on. The events go straight to the widget, whatever has the
// focus.
void typeInto(QWidget* box, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

// The tests share four parties, 1201 to 1204, and four regions: تهران with ونک below it and ونک
// شمالی below that, and کرج on its own. The regions stay as initTestCase made them; what the tests
// change is which party lies in which region, and init takes that back. Results are read from the
// database through members as well as from the windows' lists.
class TstRegions : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<QString> visGuys{&TSession::VisGuys};

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    // The ids are given out by the database, so the tests go by name. The comparison is for the
    // whole name: ونک does not also find ونک شمالی.
    int id(const QString& name)
    {
        return w->co().ExecScalar(QStringLiteral("SELECT GR_Id FROM dbo.Guy_Region WHERE GR_Name = '%1'").arg(name)).toInt();
    }
    // Gives the whole placement in one string, such as "1201:تهران 1202:-". The LEFT JOIN keeps
    // the parties without a region, so a comparison also notices a party that was moved but should
    // have stayed where it was.
    QString members()
    {
        return text(QStringLiteral("SELECT string_agg(g.Guy_Code || ':' || coalesce(r.GR_Name, '-'), ' ' ORDER BY g.Guy_Code) "
                                   "FROM dbo.Guys g LEFT JOIN dbo.Guy_Region r ON r.GR_Id = g.G_Region"));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("regions"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Region"});
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        RegisterPartyScreens();
        // The order counts: a region names its parent by a subquery, so تهران has to exist before
        // ونک, and ونک before ونک شمالی. The parent accounts are set before the parties are made;
        // regionReports later posts lines on the accounts of these parties.
        w->year(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"
            "SELECT dbo.New_Guy('1201', 'آرش', 0); SELECT dbo.New_Guy('1202', 'بهرام', 0);"
            "SELECT dbo.New_Guy('1203', 'پرویز', 0); SELECT dbo.New_Guy('1204', 'تینا', 0);"
            "SELECT dbo.New_GuyRegion('تهران'); SELECT dbo.New_GuyRegion('کرج');"
            "SELECT dbo.New_GuyRegion('ونک', (SELECT GR_Id FROM dbo.Guy_Region WHERE GR_Name = 'تهران'));"
            "SELECT dbo.New_GuyRegion('ونک شمالی', (SELECT GR_Id FROM dbo.Guy_Region WHERE GR_Name = 'ونک'));"));
    }
    void cleanupTestCase() { w.reset(); }
    // Takes the parties out of their regions and nothing more. Regions, personnel and ledger lines
    // remain, so a test that adds ledger lines has to remove them itself.
    void init() { w->co().ExecSQL(QStringLiteral("UPDATE dbo.Guys SET G_Region = NULL")); }

    void assignAndRemove()
    {
        TFAssignRegionToGuys f;
        f.show();
        QCoreApplication::processEvents();
        // Moving the dataset is enough to change the current region: Selected_GID and both party
        // lists follow it without a click.
        QVERIFY(f.MSRegion.Locate(u"GR_Id", id(QStringLiteral("تهران"))));
        QCOMPARE(f.Selected_GID, id(QStringLiteral("تهران")));
        QCOMPARE(codes(f.MSGuys), QStringLiteral("1201,1202,1203,1204"));
        // With no members there is nothing to remove, so both remove buttons are off while adding
        // is possible.
        QVERIFY(!f.B_Remove->isEnabled() && !f.B_RemoveAll->isEnabled() && f.B_Add->isEnabled());
        qxtest::DialogScript script;

        // One row: placed silently. Three selected: placed, one message.
        f.MSGuys.Locate(u"Guy_Code", QStringLiteral("1204"));
        // Locate moves the dataset's current row; this brings the grid's selection to it, since
        // AddSelected works on the selected rows.
        f.G_Guys->SyncSelection();
        f.AddSelected();
        QCOMPARE(script.Texts(), QStringList{});
        // Queued only now: the single placement above must show no box, and a waiting answer would
        // belong to the wrong step.
        script.Answer(mrOk);
        // 1204 has just been placed, so 1201 and 1203 are picked from the three candidates left
        // and 1202 remains as the one outside.
        select(f.G_Guys, f.MSGuys, {"1201", "1203"});
        f.AddSelected();
        QCOMPARE(script.Texts(), QStringList{"شخص مورد نظر در منطقه انتخاب شده ايجاد شد."});
        QCOMPARE(members(), QStringLiteral("1201:تهران 1202:- 1203:تهران 1204:تهران"));
        QCOMPARE(codes(f.MSMembers), QStringLiteral("1201,1203,1204"));

        // A party in a region is no candidate for another.
        QVERIFY(f.MSRegion.Locate(u"GR_Id", id(QStringLiteral("کرج"))));
        // 1201, 1203 and 1204 lie in تهران, so under کرج the one candidate is 1202, although کرج
        // itself has no members.
        QCOMPARE(codes(f.MSGuys), QStringLiteral("1202"));
        QCOMPARE(codes(f.MSMembers), QString());
        QVERIFY(!f.B_Remove->isEnabled());

        // Several members removed by their codes; the message once.
        QVERIFY(f.MSRegion.Locate(u"GR_Id", id(QStringLiteral("تهران"))));
        script.Clear();
        script.Answer(mrOk);
        // 1203 is left unselected in the middle of the list, so the check would notice a removal
        // that went by a range of rows instead of by codes.
        select(f.G_Members, f.MSMembers, {"1201", "1204"});
        f.RemoveSelected();
        QCOMPARE(script.Texts(), QStringList{"شخص مورد نظر از منطقه حذف شد."});
        QCOMPARE(members(), QStringLiteral("1201:- 1202:- 1203:تهران 1204:-"));

        // All in, all out; the candidates' search narrows the list first.
        script.Clear();
        // Three candidates are left, 1201, 1202 and 1204. The letter is in آرش and بهرام but not
        // in تینا. پرویز has it too, yet 1203 is still a member of this region and so does not
        // appear.
        typeInto(f.E_GSearch, QStringLiteral("ر"));
        QCOMPARE(codes(f.MSGuys), QStringLiteral("1201,1202"));
        // Brings back the full list of candidates before AddAll, which is expected to place the
        // remaining three.
        f.E_GSearch->clear();
        script.Answer(mrOk).Answer(mrOk);
        f.AddAll();
        QCOMPARE(members(), QStringLiteral("1201:تهران 1202:تهران 1203:تهران 1204:تهران"));
        // With the four parties placed no candidate is left, so both add buttons go off, the
        // mirror image of the state at the start.
        QVERIFY(!f.B_Add->isEnabled() && !f.B_AddAll->isEnabled());
        f.RemoveAll();
        QCOMPARE(script.Texts(), (QStringList{"تمامي اشخاص در منطقه مورد نظر ثبت گرديدند.",
                                              "تمامي اشخاص از منطقه انتخاب شده حذف شدند."}));
        QCOMPARE(members(), QStringLiteral("1201:- 1202:- 1203:- 1204:-"));

        // A database error in the middle of a selection: shown with its number, logged, and
        // nothing of the action written.
        w->co().ExecSQL(QStringLiteral(
            "CREATE FUNCTION pg_temp.refuse() RETURNS trigger LANGUAGE plpgsql AS "
            "$$BEGIN RAISE EXCEPTION 'refused' USING ERRCODE = 'check_violation'; END$$;"
            "CREATE TRIGGER refuse_1203 BEFORE UPDATE ON dbo.Guys FOR EACH ROW WHEN (NEW.Guy_Code = '1203') "
            "EXECUTE FUNCTION pg_temp.refuse()"));
        script.Clear();
        script.Answer(mrOk);
        // The trigger refuses 1203 alone, and it is chosen with a party before and one after it.
        // 1201 can therefore already be written when the error comes, which is the case where a
        // rollback is needed.
        select(f.G_Guys, f.MSGuys, {"1201", "1203", "1204"});
        f.AddSelected();
        // Dropped before the comparisons: a failing QCOMPARE leaves the test at once, and a
        // trigger still in place would then refuse the updates of later tests, the one in init
        // included.
        w->co().ExecSQL(QStringLiteral("DROP TRIGGER refuse_1203 ON dbo.Guys"));
        // 23514 is PostgreSQL's SQLSTATE for check_violation, the code the trigger raises.
        QCOMPARE(script.Texts(), QStringList{"خطا در هنگام انجام عمليات در بانک اطلاعاتي 23514"});
        QCOMPARE(members(), QStringLiteral("1201:- 1202:- 1203:- 1204:-"));
        QCOMPARE(codes(f.MSGuys), QStringLiteral("1201,1202,1203,1204"));

        // The numpad keys in the lists.
        f.MSGuys.Locate(u"Guy_Code", QStringLiteral("1202"));
        // The failed action may leave another selection behind; syncing reduces it to the row of
        // 1202, so the plus key places one party and shows no box.
        f.G_Guys->SyncSelection();
        QTest::keyClick(f.G_Guys, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(members(), QStringLiteral("1201:- 1202:تهران 1203:- 1204:-"));
        QTest::keyClick(f.G_Members, Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(members(), QStringLiteral("1201:- 1202:- 1203:- 1204:-"));
    }

    void noCurrentRegion()
    {
        TFAssignRegionToGuys f;
        f.show();
        QCoreApplication::processEvents();
        // Puts a party into a region directly in the table, so that an action running without a
        // current region would have something to damage. The last comparison of this part shows
        // 1201 still in کرج.
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Guys SET G_Region = %1 WHERE Guy_Code = '1201'").arg(id("کرج")));
        qxtest::DialogScript script;
        // A filter that matches no region empties the grid: every action says "خطا".
        f.E_RName->setText(QStringLiteral("اصفهان"));
        QTest::keyClick(f.E_RName, Qt::Key_F6);
        QCOMPARE(f.MSRegion.RecordCount(), 0);
        // With no row left the id goes back to 0 and does not keep the region that was current
        // before the filter.
        QCOMPARE(f.Selected_GID, 0);
        for (int i = 0; i < 4; ++i)
            script.Answer(mrOk);
        f.AddSelected();
        f.AddAll();
        f.RemoveSelected();
        f.RemoveAll();
        QCOMPARE(script.Texts(), (QStringList{"خطا", "خطا", "خطا", "خطا"}));
        // The message alone would not prove that nothing was done; this does, for the parties
        // outside a region and for the one in it.
        QCOMPARE(members(), QStringLiteral("1201:کرج 1202:- 1203:- 1204:-"));

        // A filter on a part of the name; Delete takes it away.
        f.E_RName->setText(QStringLiteral("ونک"));
        QTest::keyClick(f.E_RName, Qt::Key_F6);
        // The filter matches a part of the name, so ونک also brings ونک شمالی. P_Name in the next
        // check is the name of the region above the current one: تهران for ونک.
        QCOMPARE(codes(f.MSRegion, u"GR_Name"), QStringLiteral("ونک,ونک شمالی"));
        QCOMPARE(f.MSRegion.FieldByName(u"P_Name").AsString(), QStringLiteral("تهران"));
        // Delete works on the box as a whole: it empties the text and lifts the filter, and the
        // four regions are back.
        QTest::keyClick(f.E_RName, Qt::Key_Delete);
        QCOMPARE(f.MSRegion.RecordCount(), 4);
        QVERIFY(f.E_RName->text().isEmpty());

        // The code box: found, or its message.
        script.Clear();
        f.E_RCode->setText(QString::number(id(QStringLiteral("کرج"))));
        // Return searches where F6 filters: the list stays whole and the current row moves to the
        // region with that code. The box is emptied on success, and the members list follows to
        // کرج with its one party.
        QTest::keyClick(f.E_RCode, Qt::Key_Return);
        QCOMPARE(f.MSRegion.FieldByName(u"GR_Name").AsString(), QStringLiteral("کرج"));
        QVERIFY(f.E_RCode->text().isEmpty());
        QCOMPARE(codes(f.MSMembers), QStringLiteral("1201"));
        script.Answer(mrOk).Answer(mrOk);
        f.E_RCode->setText(QStringLiteral("99999"));
        QTest::keyClick(f.E_RCode, Qt::Key_Return);
        // In the name box, too, Return is the search, so an unknown name gives a message here and
        // not an empty grid as it did with F6.
        f.E_RName->setText(QStringLiteral("قم"));
        QTest::keyClick(f.E_RName, Qt::Key_Return);
        QCOMPARE(script.Texts(), (QStringList{"منطقه ای با کد مورد نظر يافت نشد.", "منطقه ای با نام مورد نظر يافت نشد."}));
    }

    void regionPicker()
    {
        qxtest::DialogScript script;
        // The tree shows the full name; the choice is the region's own name.
        QString shown;
        // The step runs while FindRegion is showing its dialog, so the locals captured by
        // reference are still alive. The dynamic_cast to a reference throws if some other dialog
        // comes up.
        script.Do([&](QDialog& d) {
            auto& f = dynamic_cast<TFFindRegion&>(d);
            QCOMPARE(f.windowTitle(), QStringLiteral("انتخاب مسير"));
            f.E_Code->setText(QString::number(id(QStringLiteral("ونک شمالی"))));
            // setText sends no key event, and the picker looks the code up when a key is released.
            // Releasing a key adds no character to a line edit, so which digit is named makes no
            // difference.
            QTest::keyRelease(f.E_Code, Qt::Key_1);
            shown = f.MSRegion.FieldByName(u"FullName").AsString();
            QTest::keyClick(f.Tree, Qt::Key_Return);
        });
        // The call returns after the script has confirmed with Return. The name handed back is the
        // last part of the path that the tree shows.
        const auto r = FindRegion(nullptr);
        QVERIFY(r);
        QCOMPARE(shown, QStringLiteral("تهران - ونک - ونک شمالی"));
        QCOMPARE(r->GR_Name, QStringLiteral("ونک شمالی"));
        QCOMPARE(r->GR_Id, id(QStringLiteral("ونک شمالی")));

        // The name search: F6 goes to the next region containing the text, then says so.
        script.Clear();
        QStringList found;
        // The message boxes open from within this step, while the picker is still showing, so
        // their two answers are queued behind it and are used up before the step ends.
        script.Do([&](QDialog& d) {
            auto& f = dynamic_cast<TFFindRegion&>(d);
            f.E_Name->setText(QStringLiteral("ونک"));
            QTest::keyClick(f.E_Name, Qt::Key_F6);
            found << f.MSRegion.FieldByName(u"GR_Name").AsString();
            f.FindNext();
            found << f.MSRegion.FieldByName(u"GR_Name").AsString();
            // The two matches have been visited, so this third search reports that there is no
            // further one. The text is then changed to a name that matches nothing, which gives
            // the other message: none at all.
            f.FindNext();
            f.E_Name->setText(QStringLiteral("اصفهان"));
            f.FindNext();
            // Escape closes the picker without a choice, although a region is current, and
            // FindRegion returns nothing.
            QTest::keyClick(f.Tree, Qt::Key_Escape);
        }).Answer(mrOk).Answer(mrOk);
        QVERIFY(!FindRegion(nullptr));
        QCOMPARE(found, (QStringList{"ونک", "ونک شمالی"}));
        QCOMPARE(script.Texts(), (QStringList{"", "آيتم مورد نظر ديگر يافت نشد", "آيتم مورد نظر يافت نشد"}));
    }

    void regionReports()
    {
        // The lines give the four parties different balances: 1201 is 500 in debit, 1202 is 300 in
        // credit, 1203 has 100 on both sides and so stands at zero, and 1204 is 900 in debit but
        // lies in ونک. Each report below must pick the right ones out of these.
        const int tehran = id(QStringLiteral("تهران")), vanak = id(QStringLiteral("ونک"));
        w->co().ExecSQL(QStringLiteral(
            "UPDATE dbo.Guys SET G_Region = %1 WHERE Guy_Code IN ('1201', '1202', '1203');"
            "UPDATE dbo.Guys SET G_Region = %2 WHERE Guy_Code = '1204';"
            "INSERT INTO dbo.HeadS (M_Num) VALUES (1);"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) "
            "SELECT h.A_Num, a.Acc_Code, v.cr > 0, v.dr, v.cr FROM dbo.HeadS h, "
            "  (VALUES ('1201', 500, 0), ('1202', 0, 300), ('1203', 100, 100), ('1204', 900, 0)) v (g, dr, cr) "
            "JOIN dbo.Guys_Acc a ON a.G_Code = v.g WHERE h.M_Num = 1").arg(tehran).arg(vanak));
        SetupReportEngine();
        TFRegion f;
        f.RefreshList();
        // The reports are for the list's current region. 1204 lies in ونک, a region below تهران,
        // and its absence from the lists of تهران shows that a region's report leaves out the
        // regions under it.
        QVERIFY(f.LocateId(tehran));
        // The rows of a memo over the prepared pages.
        auto printed = [](report::Report& r, const QString& memo) {
            // Collects the texts in the order of printing, one for each time the memo was printed.
            // Comparing the region memo with a one-element list therefore also checks that its
            // heading came once.
            QStringList out;
            for (const report::PreparedPage& page : r.Prepared().pages)
                for (const report::PreparedItem& i : page.items)
                    if (i.name == memo)
                        out << i.text;
            return out;
        };
        struct Case {
            int kind;
            QStringList codes;
        };
        // Kind 0 lists the debtors and kind 1 the creditors: 1201 for the first, 1202 for the
        // second. 1203 with its zero balance appears in neither.
        for (const Case& c : {Case{0, {"1201"}}, Case{1, {"1202"}}}) {
            // A new report for each kind, so nothing set up for the debtors can reach the
            // creditors' list. The connection is given before the setup and the pages are prepared
            // last.
            report::Report r;
            QVERIFY(r.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/RepList_Guy.fr3"))));
            r.SetConnection(&w->co());
            f.SetUpPartyList(r, c.kind);
            QVERIFY2(r.Prepare(), qPrintable(r.Errors().join(u'\n')));
            QCOMPARE(printed(r, QStringLiteral("MCode")), c.codes);
            QCOMPARE(printed(r, QStringLiteral("MRegion")), QStringList{"منطقه: تهران"});
        }
        report::Report all;
        QVERIFY2(all.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/Guy_Region.fr3"))), qPrintable(all.LastError()));
        all.SetConnection(&w->co());
        f.SetUpCustomers(all);
        QVERIFY2(all.Prepare(), qPrintable(all.Errors().join(u'\n')));
        // The customers' report does not go by balance, so 1203, missing from both lists above, is
        // printed here.
        QCOMPARE(printed(all, QStringLiteral("MCode")), (QStringList{"1201", "1202", "1203"}));
        QVERIFY(f.LocateId(vanak));
        // The same report is set up again after the region has changed. Its pages are replaced and
        // not added to: the next check finds 1204 alone.
        f.SetUpCustomers(all);
        QVERIFY2(all.Prepare(), qPrintable(all.Errors().join(u'\n')));
        QCOMPARE(printed(all, QStringLiteral("MCode")), QStringList{"1204"});
        // For a region below another the heading prints the whole path, not just its own name.
        QCOMPARE(printed(all, QStringLiteral("MRegion")), QStringList{"منطقه: تهران - ونک"});
        // init does not touch the ledger, so the test takes its lines away itself, the lines
        // before the header they belong to.
        w->co().ExecSQL(QStringLiteral("DELETE FROM dbo.Sanad; DELETE FROM dbo.HeadS"));
    }

    // One row per opener. The first three leave out their own kind: the party editor offers
    // shareholders and personnel but no parties. The tabs are listed in the order of the window,
    // which is fixed and does not follow the order of the flags.
    void templatePickerLevels_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("others");
        QTest::newRow("party editor") << int(TPL_Saham | TPL_Personnel) << QStringList{"سهامدار", "پرسنل"} << "شخص"
                                      << "سهامدار يا پرسنل";
        QTest::newRow("personnel dialog") << int(TPL_Guys | TPL_Saham) << QStringList{"سهامدار", "اشخاص"} << "پرسنل"
                                          << "شخص يا سهامدار";
        QTest::newRow("shareholder dialog") << int(TPL_Guys | TPL_Personnel) << QStringList{"اشخاص", "پرسنل"} << "سهامدار"
                                            << "شخص يا پرسنل";
        QTest::newRow("visitor dialog") << int(TPL_All) << QStringList{"سهامدار", "اشخاص", "پرسنل"} << "" << "";
    }
    // Works on the dialog without showing it. In the long text the multi-argument arg fills in
    // both places in one pass, replacing each %1 and %2 however often they occur.
    void templatePickerLevels()
    {
        QFETCH(int, levels);
        QFETCH(QStringList, tabs);
        QFETCH(QString, kind);
        QFETCH(QString, others);
        TFPGS_Code d;
        d.SetLevels(levels);
        QStringList shown;
        // Levels that are not offered are hidden and not removed, so count still includes them and
        // the visible ones have to be filtered out.
        for (int i = 0; i < d.Levels->count(); ++i)
            if (d.Levels->isTabVisible(i))
                shown << d.Levels->tabText(i);
        QCOMPARE(shown, tabs);
        QCOMPARE(d.windowTitle(), QStringLiteral("برداشت اطلاعات براي ايجاد %1 جديد").arg(kind));
        // Shown without the blank that ends it.
        QCOMPARE(d.L_Purple->text() + u' ',
                 QStringLiteral("اگر اطلاعات مورد نياز براي ايجاد %1 جديد را از اين قسمت (%2) انتخاب نماييد براي ايجاد اين %1 ، "
                                "کدهاي حسابداري  مشترک في مابين %1 و %2 بصورت يکسان ايجاد ميگردد ")
                     .arg(kind, others));
        QCOMPARE(d.size(), QSize(559, 463));
    }

    void templatePickerChoices()
    {
        // Makes both levels predictable: no shareholders, and two members whose names start alike.
        // 201 is inactive and carries a national code and a mobile number; 202 is active and has
        // neither.
        w->co().ExecSQL(QStringLiteral(
            "DELETE FROM dbo.SahamDaran; DELETE FROM dbo.Personnel;"
            "INSERT INTO dbo.Personnel (P_Code, P_Name, P_IsActice, P_NCode, P_Mobile) VALUES "
            "  ('201', 'کارمند پیشین', false, '0012345678', '09120000001'), ('202', 'کارمند', true, NULL, NULL)"));
        qxtest::DialogScript script;
        // No shareholders: confirming that level says so and stays open.
        script.Do([](QDialog& dlg) {
            auto& d = dynamic_cast<TFPGS_Code&>(dlg);
            // The dialog opens on the shareholders' level, which is the empty one here, so Confirm
            // has nothing to return. The second step below casts to the same dialog class, because
            // the picker is still open after the message.
            QCOMPARE(d.Levels->currentWidget(), d.Tb_Saham);
            d.Confirm();
        }).Answer(mrOk).Do([](QDialog& dlg) {
            auto& d = dynamic_cast<TFPGS_Code&>(dlg);
            // A member no longer active can be the template; the name search finds him.
            d.Levels->setCurrentWidget(d.Tb_Personnel);
            // The typed text runs one letter into the second word: "کارمند پ" fits کارمند پیشین
            // and not کارمند alone, so the search ends on 201.
            typeInto(d.E_Search, QStringLiteral("کارمند پ"));
            // Return in the grid does not confirm yet; it moves the focus to the OK button, which
            // is then clicked.
            QTest::keyClick(d.G_Personnel, Qt::Key_Return);
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.B_Ok));
            d.B_Ok->click();
        });
        const auto t = PickTemplateParty(nullptr, TPL_Saham | TPL_Personnel);
        QCOMPARE(script.Texts(), (QStringList{"", "سهامداري وجود ندارد"}));
        QVERIFY(t);
        // The kind tells the caller which table the code belongs to. The checks below show that
        // the national code and the mobile number come along with the name.
        QCOMPARE(t->kind, QStringLiteral("PERSONNEL"));
        QCOMPARE(t->code, QStringLiteral("201"));
        QCOMPARE(t->name, QStringLiteral("کارمند پیشین"));
        QCOMPARE(t->nationalCode, QStringLiteral("0012345678"));
        QCOMPARE(t->mobile, QStringLiteral("09120000001"));

        // A second opening cancelled picks nothing.
        script.Clear();
        script.Key(Qt::Key_Escape);
        // The earlier call returned a member; a cancelled one must come back empty and not with
        // that earlier choice.
        QVERIFY(!PickTemplateParty(nullptr, TPL_Guys | TPL_Saham));

        // A party, from the personnel dialog's levels.
        script.Clear();
        script.Do([](QDialog& dlg) {
            auto& d = dynamic_cast<TFPGS_Code&>(dlg);
            // The level is brought to the front first, because the position of the row is taken
            // from its grid.
            d.Levels->setCurrentWidget(d.Tb_Guys);
            d.MSGuys.Locate(u"Guy_Code", QStringLiteral("1203"));
            d.G_Guys->SyncSelection();
            const QPoint at = d.G_Guys->visualRect(d.G_Guys->currentIndex()).center();
            // Item views receive the mouse on their viewport, and visualRect is given in its
            // coordinates. The click settles on the row and the double click chooses it, without
            // the OK button.
            QTest::mouseClick(d.G_Guys->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(d.G_Guys->viewport(), Qt::LeftButton, {}, at);
        });
        const auto g = PickTemplateParty(nullptr, TPL_Guys | TPL_Saham);
        QVERIFY(g);
        QCOMPARE(g->kind + ':' + g->code + ':' + g->name, QStringLiteral("GUYS:1203:پرویز"));
    }
};

QX_TEST_CLASS(TstRegions)
#include "tst_regions.moc"
