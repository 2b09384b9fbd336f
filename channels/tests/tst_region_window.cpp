// The region window with its region dialog as a user drives them: a top region stored
// with parent 0, a sub-region that takes over its parent's visitor, visit manager and
// interval locked, the dialog's checks and questions, an edit that leaves the parent
// locked and unchanged, the codes of a deletion, the rights the window and the server
// ask for.

#include "channels/UCapillary_NE.h"
#include "core/UAccess.h"
#include "core/UMessages.h"
#include "core/UFormRegistry.h"
#include "parties/URegion.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/grid/TreeGridView.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// What a test types into the region dialog. An empty text or an invalid parent leaves that box as
// it is, except the name, which is written even when empty so that the required-name check can be
// tested.
struct RegionEntry {
    QString name;
    QVariant parent;                   // GR_Id, or none
    QString visitor, manager, interval;
    QString desc;
};

// Fills the region dialog and presses its OK; what it showed goes to `seen`.
qxtest::DialogScript::Action fillRegion(RegionEntry e, QStringList* seen = nullptr)
{
    // The action runs later, when the dialog opens, so the entry is captured by copy. `seen` is
    // captured as a pointer and must outlive the script's run.
    return [=](QDialog& d) {
        auto& f = dynamic_cast<TFCapillary_NE&>(d);
        QCOMPARE(f.PageControl->currentWidget(), f.TB_Region);
        // The parent goes first because choosing it fills and locks other boxes. The snapshot
        // after it therefore shows what the dialog supplied by itself, before the entry's own
        // values are typed.
        if (e.parent.isValid())
            QVERIFY(f.L_ParentRegion->SetKeyValue(e.parent));
        if (seen)
            *seen = {f.windowTitle(), f.Cx_RName->text(), f.L_ParentRegion->isEnabled() ? "parent open" : "parent locked",
                     f.L_Visitor->currentText() + (f.L_Visitor->isEnabled() ? "" : " locked"),
                     f.L_Manage->currentText() + (f.L_Manage->isEnabled() ? "" : " locked"),
                     f.CX_Sch->text() + (f.CX_Sch->isEnabled() ? "" : " locked")};
        f.Cx_RName->setText(e.name);
        if (!e.desc.isEmpty())
            f.E_RDsec->setPlainText(e.desc);
        // Locked boxes are skipped, as a user could not type there either. A test can thus offer
        // V2 under a parent with V1 and see V1 stored.
        if (!e.visitor.isEmpty() && f.L_Visitor->isEnabled())
            QVERIFY(f.L_Visitor->SetKeyValue(e.visitor));
        if (!e.manager.isEmpty() && f.L_Manage->isEnabled())
            QVERIFY(f.L_Manage->SetKeyValue(e.manager));
        if (!e.interval.isEmpty() && f.CX_Sch->isEnabled())
            f.CX_Sch->setText(e.interval);
        // Returns with the dialog accepted or still open. Messages and questions raised inside it
        // are answered by the script steps queued after this action.
        f.CHK_Region();
    };
}

} // namespace

// One company world serves the whole class, and the regions are emptied before each test, so tests
// do not depend on each other's rows.
class TstRegionWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }
    // Region numbers differ from run to run, so tests look them up by a name they use once.
    int id(const QString& name)
    {
        return w->co().ExecScalar(QStringLiteral("SELECT GR_Id FROM dbo.Guy_Region WHERE GR_Name = '%1'").arg(name)).toInt();
    }
    // Writes the table as one line, ordered by GR_Id, each region as
    // name:parent:visitor:manager:interval:description. A top region has no parent row to join and
    // shows its PGR_Id, 0. An empty description leaves a closing colon, and an empty table gives
    // an empty text.
    QString regions()
    {
        return text(QStringLiteral(
            "SELECT string_agg(r.GR_Name || ':' || coalesce(p.GR_Name, r.PGR_Id::text) || ':' || coalesce(r.GR_Visitor, '-') || ':' "
            "  || coalesce(r.GR_ManageOfVisit, '-') || ':' || r.GR_VisitSchID || ':' || r.GR_Desc, ' ' ORDER BY r.GR_Id) "
            "FROM dbo.Guy_Region r LEFT JOIN dbo.Guy_Region p ON p.GR_Id = r.PGR_Id"));
    }

private slots:
    void initTestCase()
    {
        // The user gets the rights for regions and the region report here; the test of refusals
        // takes them away for itself.
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("regionwindow"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Region", "Rep_ReginBedehkaran"});
        w->dm0.ThisYearIsActive = true;
        RegisterChannelScreens();
        w->year(QStringLiteral("INSERT INTO dbo.Visitor (V_Code, V_Name) VALUES ('V1', 'بازاریاب یک'), ('V2', 'بازاریاب دو');"
                               "INSERT INTO dbo.Personnel (P_Code, P_Name) VALUES ('101', 'مدیر فروش'), ('102', 'سرپرست');"));
    }
    void cleanupTestCase() { w.reset(); }
    // Parties let go of their regions first, so that none is left pointing at a deleted row.
    void init() { w->co().ExecSQL(QStringLiteral("UPDATE dbo.Guys SET G_Region = NULL; DELETE FROM dbo.Guy_Region")); }

    // Walks through creation in stages that build on each other: a refused empty name, a top
    // region, a sub-region under it, the search box over both, and last a dialog whose parent
    // changes.
    void createTopAndSubRegions()
    {
        TFRegion f;
        f.show();
        qxtest::DialogScript script;
        // The name is required: refused, the dialog stays; then cancelled.
        script.Do(fillRegion({})).Answer(mrOk).Reject();
        // The script is queued before the key press because the modal dialogs open and close
        // inside this call.
        QTest::keyClick(f.Tree, Qt::Key_F2);
        // Texts has one entry for each dialog shown. The region dialog counts as an empty text and
        // appears once, however many steps act on it.
        QCOMPARE(script.Texts(), (QStringList{"", "نام ناحيه را وارد نمائيد."}));
        QCOMPARE(regions(), QString());

        // A top region with its visitor, manager and interval: each confirmed for the
        // sub-regions; No to the visitor goes back to the dialog.
        script.Clear();
        QStringList seen;
        script.Do(fillRegion({"شمال", {}, "V1", "101", "7", "مسیر اول"}, &seen)).Answer(mrYes).Answer(mrNo);
        // The No has ended CHK_Region with the dialog still open, so this step works on the same
        // dialog. Its second OK starts the questions over, which is why three more Yes answers
        // follow; the closing mrOk is for the success message.
        script.Do([](QDialog& d) {
            auto& f = dynamic_cast<TFCapillary_NE&>(d);
            QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.L_Visitor));
            f.CHK_Region();
        });
        script.Answer(mrYes).Answer(mrYes).Answer(mrYes).Answer(mrOk);
        f.NewRecord();
        // Taken before anything was typed: a new top region starts with an open parent box and
        // three empty, open boxes.
        QCOMPARE(seen, (QStringList{"ايجاد نواحي اشخاص وشركت ها", "", "parent open", "", "", ""}));
        const QString askManager = QStringLiteral(
            "در صورت ثبت مديريت ويزيت،اين مديريت براي تمام زيرمجموعه ها ثبت مي گردد.آيا مايل به ثبت هستيد؟");
        const QString askVisitor = QStringLiteral(
            "در صورت ثبت بازارياب،اين بازارياب براي تمام زيرمجموعه ها ثبت مي گردد.آيا مايل به ثبت هستيد؟");
        const QString askInterval = QStringLiteral(
            "در صورت ثبت فاصله زماني ويزيت،اين زمان براي تمام زيرمجموعه ها ثبت مي گردد.آيا مايل به ثبت هستيد؟");
        // Manager and visitor appear twice because the first round stopped at the visitor; the
        // interval is reached in the second round alone.
        QCOMPARE(script.Texts(), (QStringList{"", askManager, askVisitor, askManager, askVisitor, askInterval,
                                              "ثبت با موفقيت انجام شد"}));
        QCOMPARE(regions(), QStringLiteral("شمال:0:V1:101:7:مسیر اول"));
        // The window stands on the new region after storing it.
        QCOMPARE(f.MSRegion.FieldByName(u"GR_Name").AsString(), QStringLiteral("شمال"));
        QCOMPARE(f.DB_Visitor->text(), QStringLiteral("بازاریاب یک"));
        QCOMPARE(f.Tree->TreeModel()->rowCount(), 1);

        // A sub-region: the parent's visitor, manager and interval come locked, and
        // nothing is asked of them.
        script.Clear();
        const int north = id(QStringLiteral("شمال"));
        // V2, 102 and 3 are offered on purpose: the boxes are locked to V1, 101 and 7, so none of
        // the three may reach the table.
        script.Do(fillRegion({"شمال غرب", north, "V2", "102", "3"}, &seen)).Answer(mrOk);
        f.NewRecord();
        QCOMPARE(seen, (QStringList{"ايجاد نواحي اشخاص وشركت ها", "", "parent open", "بازاریاب یک locked",
                                    "مدیر فروش locked", "7 locked"}));
        // Just the dialog and the success message, so no question was asked.
        QCOMPARE(script.Texts(), (QStringList{"", "ثبت با موفقيت انجام شد"}));
        QCOMPARE(regions(), QStringLiteral("شمال:0:V1:101:7:مسیر اول شمال غرب:شمال:V1:101:7:"));
        QCOMPARE(f.DB_FullName->text(), QStringLiteral("شمال - شمال غرب"));
        // Still one row at the root; the new region is the single child below it.
        QCOMPARE(f.Tree->TreeModel()->rowCount(), 1);
        QCOMPARE(f.Tree->TreeModel()->rowCount(f.Tree->TreeModel()->index(0, 0)), 1);

        // The name box filters the tree on a part of the name (trimmed);
        // Delete takes the filter away.
        f.E_Search->setText(QStringLiteral("غرب"));
        // The match need not be at the start of the name, and the parent is not listed when its
        // own name does not match.
        QCOMPARE(qxtest::Column(f.MSRegion, u"GR_Name"), QStringList{"شمال غرب"});
        f.E_Search->setText(QStringLiteral(" شمال "));
        // Both names contain the trimmed word, so both rows remain. With its outer spaces the text
        // would match neither.
        QCOMPARE(f.MSRegion.RecordCount(), 2);
        QTest::keyClick(f.E_Search, Qt::Key_Delete);
        QVERIFY(f.E_Search->text().isEmpty());
        QCOMPARE(f.MSRegion.RecordCount(), 2);
        // The filter before this one matched both rows, so a count of 2 could not show that Delete
        // had removed it. Here the count goes from 1 back to 2.
        f.E_Search->setText(QStringLiteral("غرب"));
        QTest::keyClick(f.E_Search, Qt::Key_Delete);
        QCOMPARE(f.MSRegion.RecordCount(), 2);

        // A parent without them leaves the boxes open again.
        w->co().ExecSQL(QStringLiteral("SELECT dbo.New_GuyRegion('جنوب')"));
        // The dialog is used directly, without the window and without being shown; setting the
        // parent's key is enough to run its handler.
        TFCapillary_NE d;
        QVERIFY(d.L_ParentRegion->SetKeyValue(north));
        QVERIFY(!d.L_Visitor->isEnabled() && !d.L_Manage->isEnabled() && !d.CX_Sch->isEnabled());
        d.MSRegion.Refresh();
        QVERIFY(d.L_ParentRegion->SetKeyValue(id(QStringLiteral("جنوب"))));
        QVERIFY(d.L_Visitor->isEnabled() && d.L_Manage->isEnabled() && d.CX_Sch->isEnabled());
        // Open boxes are not enough: the values taken from the first parent must be gone too, or
        // they would be stored as the user's own.
        QVERIFY(!d.L_Visitor->HasChoice() && d.CX_Sch->text().isEmpty());
    }

    // Two edits: one that succeeds under a locked parent, and one whose region vanishes while the
    // dialog is open.
    void editKeepsTheParent()
    {
        // The arguments after the description are manager, then visitor, then interval, the
        // reverse of the first two in the text regions() builds. A result of 1 means stored.
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT dbo.New_GuyRegion('مرکز', 0, 'شرح', '101', 'V1', 5)")).toInt(), 1);
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT dbo.New_GuyRegion('غرب', 0)")).toInt(), 1);
        const int centre = id(QStringLiteral("مرکز"));
        // Its own visitor V2 differs from the parent's V1, so the edit shows which of the two
        // wins.
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT dbo.New_GuyRegion('بازار', %1, NULL, NULL, 'V2')").arg(centre)).toInt(), 1);
        TFRegion f;
        f.show();
        QVERIFY(f.LocateId(id(QStringLiteral("بازار"))));
        qxtest::DialogScript script;
        QStringList seen;
        // The parent is locked and comes back unchanged; the parent's visitor replaces the
        // region's own, locked.
        script.Do([&](QDialog& d) {
            auto& c = dynamic_cast<TFCapillary_NE&>(d);
            // Records what the dialog opened with, before the changes below.
            seen = {c.windowTitle(), c.Cx_RName->text(), c.L_ParentRegion->currentText(),
                    c.L_ParentRegion->isEnabled() ? "open" : "locked", c.L_Visitor->currentText(), c.CX_Sch->text()};
            // Outer spaces are typed on purpose; the stored name must come back without them.
            c.Cx_RName->setText(QStringLiteral(" بازار بزرگ "));
            // An emptied description must be stored as an empty text: a NULL would turn the whole
            // concatenation read back below into NULL.
            c.E_RDsec->clear();
            c.CHK_Region();
        }).Answer(mrOk);
        QTest::keyClick(f.Tree, Qt::Key_F4);
        // The visitor and the interval 5 are the parent's. The region was created with V2 and
        // without an interval.
        QCOMPARE(seen, (QStringList{"اصلاح نواحي اشخاص وشركت ها", "بازار", "مرکز", "locked", "بازاریاب یک", "5"}));
        // No question either, since CHK_Region asks none while the parent box is locked.
        QCOMPARE(script.Texts(), (QStringList{"", "اصلاح با موفقيت انجام شد"}));
        QCOMPARE(text(QStringLiteral("SELECT GR_Name || ':' || PGR_Id || ':' || GR_Desc || ':' || GR_Visitor FROM dbo.Guy_Region "
                                     "WHERE GR_Name LIKE 'بازار%'")),
                 QStringLiteral("بازار بزرگ:%1::V1").arg(centre));

        // The region deleted while the dialog was open.
        script.Clear();
        const int gone = id(QStringLiteral("غرب"));
        QVERIFY(f.LocateId(gone));
        // The row is deleted on the world's connection just before OK, so the dialog itself still
        // accepts and the failure comes from the store that follows.
        script.Do([&](QDialog& d) {
            w->co().ExecSQL(QStringLiteral("SELECT dbo.Del_GuyRegion(%1)").arg(gone));
            dynamic_cast<TFCapillary_NE&>(d).CHK_Region();
        }).Answer(mrOk);
        f.EditRecord();
        QCOMPARE(script.Texts(), (QStringList{"", "داده ي مورد نظر براي اصلاح در سيستم وجود ندارد"}));
    }

    // Tries to delete a parent region and its child in an order where each step removes the
    // obstacle to a later one.
    void deleteCodes()
    {
        w->co().ExecSQL(QStringLiteral("SELECT dbo.New_GuyRegion('شرق');"));
        const int east = id(QStringLiteral("شرق"));
        w->co().ExecSQL(QStringLiteral("SELECT dbo.New_GuyRegion('شرق دور', %1);"
                                       "SELECT dbo.New_Guy('1101', 'مشتری شرق', 0);").arg(east));
        const int far = id(QStringLiteral("شرق دور"));
        w->co().ExecSQL(QStringLiteral("UPDATE dbo.Guys SET G_Region = %1 WHERE Guy_Code = '1101'").arg(far));
        TFRegion f;
        f.show();
        qxtest::DialogScript script;
        struct Case {
            int region;
            QString message;
            QString sql;  // done before the next case
        };
        // The order matters. The first region is refused while it has a child, and the child while
        // a party uses it. The second case's SQL frees the child, which then goes, and after it
        // the former parent can go as well.
        const QList<Case> cases = {
            {east, "اين منطقه بعنوان والد مناطق ديگر استفاده شده است . امكان حذف وجود ندارد", {}},
            {far, "اين منطقه در جدول مشتريان استفاده شده است . امكان حذف وجود ندارد",
             "UPDATE dbo.Guys SET G_Region = NULL"},
            {far, "عمل حذف با موفقيت انجام شد", {}},
            {east, "عمل حذف با موفقيت انجام شد", {}},
        };
        for (const Case& c : cases) {
            QVERIFY(f.LocateId(c.region));
            script.Clear();
            // Yes to the confirmation, then OK to the outcome. The confirmation comes first even
            // where the deletion is then refused.
            script.Answer(mrYes).Answer(mrOk);
            QTest::keyClick(f.Tree, Qt::Key_F3);
            QCOMPARE(script.Texts(), (QStringList{"آيا مطمئن به حذف هستيد؟", c.message}));
            if (!c.sql.isEmpty())
                w->co().ExecSQL(c.sql);
        }
        // Deleting a region that no longer exists gives -1 instead of an error.
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT dbo.Del_GuyRegion(%1)").arg(east)).toInt(), -1);
        // With no region left the window has no current one. The commands below then show their
        // message at once, without a confirmation or the region dialog.
        QCOMPARE(f.CurrentId(), 0);
        script.Clear();
        script.Answer(mrOk);
        f.DeleteRecord();
        QCOMPARE(script.Texts(), QStringList{"داده اي براي حذف وجود ندارد"});
        script.Clear();
        script.Answer(mrOk);
        f.EditRecord();
        QCOMPARE(script.Texts(), QStringList{"داده اي براي اصلاح وجود ندارد"});
        script.Clear();
        script.Answer(mrOk);
        f.PrintRegionPartyList(0);
        QCOMPARE(script.Texts(), QStringList{"اطلاعاتي براي چاپ وجود ندارد"});
    }

    // Checks the rights twice: in the window through UserAccess, and on the server through
    // separate logins, where the window plays no part.
    void rights()
    {
        QCOMPARE(w->co().ExecScalar(QStringLiteral("SELECT dbo.New_GuyRegion('مرز')")).toInt(), 1);
        // The window refuses each command and report without its right.
        qxtest::Kept<TAccess> kept{UserAccess};
        // An empty access record with the view right alone lets the window open while its commands
        // stay refused.
        UserAccess = TAccess{};
        UserAccess.F_Region.Include(TI_View);
        TFRegion f;
        f.show();
        const QString refusal = QStringLiteral(
            "کاربر محترم ، شما اختيار انجام اين عمل را نداريد\r\nلطفاً براي بررسي اختيارات خود با مدير برنامه تماس بگيريد");
        qxtest::DialogScript script;
        // One answer for each of the four calls below, as each shows a single refusal.
        for (int i = 0; i < 4; ++i)
            script.Answer(mrOk);
        f.NewRecord();
        f.EditRecord();
        f.DeleteRecord();
        f.PrintRegionPartyList(1);
        // The report is refused with a text of its own, different from that of the three commands.
        QCOMPARE(script.Texts(), (QStringList{refusal, refusal, refusal,
                                              "کاربر محترم ، شما به اين قسمت از برنامه دسترسي نداريد"}));
        // The sales report stays off until the trade reports register it.
        QVERIFY(!IsFormRegistered(QStringLiteral("TFRepFoRegion")));
        QVERIFY(!f.A_Sales->isEnabled());

        // The server holds the same rights for a user's own login.
        auto none = w->UserSession(QStringLiteral("5002"), {QStringLiteral("91010304")});
        // The SQL state is compared so that a missing region or a mistyped statement does not pass
        // for a refusal; 42501 is PostgreSQL's insufficient privilege. QFAIL leaves just this
        // lambda, so the statements after it still run.
        auto expectRefused = [](db::Connection& c, const QString& sql) {
            try {
                c.ExecSQL(sql);
                QFAIL(qPrintable(sql));
            } catch (const db::Error& e) {
                QCOMPARE(e.SqlState(), QStringLiteral("42501"));
            }
        };
        const int r = id(QStringLiteral("مرز"));
        expectRefused(*none, QStringLiteral("SELECT dbo.New_GuyRegion('x')"));
        expectRefused(*none, QStringLiteral("SELECT dbo.Del_GuyRegion(%1)").arg(r));
        expectRefused(*none, QStringLiteral("UPDATE dbo.Guy_Region SET GR_Name = 'x' WHERE GR_Id = %1").arg(r));
        // A change of parent by plain UPDATE is refused like a change of name.
        expectRefused(*none, QStringLiteral("UPDATE dbo.Guy_Region SET PGR_Id = 5 WHERE GR_Id = %1").arg(r));
        // No party has this code, so nothing changes; the statement has to pass without a
        // permission error, where the login below is refused the same one.
        none->ExecSQL(QStringLiteral("UPDATE dbo.Guys SET G_Region = NULL WHERE Guy_Code = 'none'"));
        // New and delete keep the parent's GR_HaveChild without the edit right.
        auto makes = w->UserSession(QStringLiteral("5003"), {QStringLiteral("91010301"), QStringLiteral("91010303")});
        // Adding a child must set the parent's flag although this login may not update regions
        // itself, which the refusal right after confirms.
        QCOMPARE(makes->ExecScalar(QStringLiteral("SELECT dbo.New_GuyRegion('y', %1)").arg(r)).toInt(), 1);
        QCOMPARE(text(QStringLiteral("SELECT GR_HaveChild FROM dbo.Guy_Region WHERE GR_Id = %1").arg(r)), QStringLiteral("true"));
        expectRefused(*makes, QStringLiteral("UPDATE dbo.Guy_Region SET GR_Name = 'z' WHERE GR_Id = %1").arg(r));
        expectRefused(*makes, QStringLiteral("UPDATE dbo.Guys SET G_Region = NULL WHERE Guy_Code = 'none'"));
        QCOMPARE(makes->ExecScalar(QStringLiteral("SELECT dbo.Del_GuyRegion(%1)").arg(id(QStringLiteral("y")))).toInt(), 1);
        // The deleted child was the last one, so the flag falls back to false.
        QCOMPARE(text(QStringLiteral("SELECT GR_HaveChild FROM dbo.Guy_Region WHERE GR_Id = %1").arg(r)), QStringLiteral("false"));
        auto edits = w->UserSession(QStringLiteral("5004"), {QStringLiteral("91010302")});
        // A refusal would throw db::Error and fail the test, so no result needs comparing.
        edits->ExecSQL(QStringLiteral("UPDATE dbo.Guy_Region SET GR_Name = 'z' WHERE GR_Id = %1").arg(r));
        // Found by number, as the edit above has changed its name.
        QCOMPARE(makes->ExecScalar(QStringLiteral("SELECT dbo.Del_GuyRegion(%1)").arg(r)).toInt(), 1);
    }
};

// The class is declared with Q_OBJECT in a source file, so its generated moc code has to be
// included at the end of this same file.
QX_TEST_CLASS(TstRegionWindow)
#include "tst_region_window.moc"
