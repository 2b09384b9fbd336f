// The report catalogue: the designer's save into the report folder and the catalogue (a
// variant of a standard template with its base, a new template, a variant saved again),
// the next print offering and using it, and the personal reports manager's commands.

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UReporter.h"
#include "core/USelectReport.h"
#include "core/tests/ReportsWorld.h"
#include "platform/grid/TreeGridView.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/tests/ReportTestKit.h"
#include "tests/support/TestOutput.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace reptest;

namespace {

// Answers the save dialog with a file name, as typed.
qxtest::DialogScript::Action saveDialog(const QString& path)
{
    // The path is captured by value, since the action runs long after saveDialog() has returned.
    return [path](QDialog& d) {
        auto* fd = qobject_cast<QFileDialog*>(&d);
        QVERIFY(fd);
        QCOMPARE(fd->objectName(), QStringLiteral("SaveDialog1"));
        fd->selectFile(path);
        // accept() is protected in QFileDialog. Invoking it by name goes through the meta-object
        // and still reaches the dialog's own override.
        QMetaObject::invokeMethod(fd, "accept");
    };
}

// In the designer: sets a text object's text, then runs a tool bar command.
qxtest::DialogScript::Action designerEdit(const QString& object, const QString& text, QAction* report::ReportDesigner::*command)
{
    // The command is a pointer to member because no designer exists yet when the script is put
    // together. A null command makes the edit and saves nothing.
    return [=](QDialog& d) {
        auto* des = qobject_cast<report::ReportDesigner*>(&d);
        QVERIFY(des);
        des->Select(des->DesignedReport().Model().Find(object));
        des->E_Text->setPlainText(text);
        // The text has to be applied to the selected object before the command runs, otherwise the
        // save would write the old text.
        des->ApplyText();
        if (command)
            (des->*command)->trigger();
        // Closes the designer so that the call that opened it can return to the test.
        d.reject();
    };
}

// Tests compare this count before and after a save to see whether a variant was added, and the
// manager's test derives its expected number of rows from it.
int itemCount(World& w) { return w.masterValue(QStringLiteral("SELECT count(*) FROM RepItem WHERE Co_ID = 1")).toInt(); }

} // namespace

// The tests share one World and build on each other in the order they are declared, which is the
// order Qt Test runs them in. Setup adds variants 0001 and 0002, the first test makes 0003 and the
// second 0004, and the manager's test then works on that catalogue. Moving a test or adding one
// that saves a variant changes the numbers the later ones expect.
class TstReportCatalogue : public QObject {
    Q_OBJECT
    std::unique_ptr<World> w;

    // Returns the item's columns in the order of the SELECT, and callers index them by position: 0
    // group, 1 user name, 2 description, 3 and 4 base name and id, 5 read-only, 6 size, 7 bytes, 8
    // RepID. A new column belongs at the end, or these indexes shift. With no matching row the
    // list is empty, so check isEmpty() before indexing.
    QVariantList item(const QString& name)
    {
        db::Query q(&w->dm0.MDB_Connection);
        q.SetSQL(QStringLiteral("SELECT GroupID, RepUserName, RepUserDesc, BaseOnName, BaseOnID, IsReadOnly, RepFileSize, "
                                "RepFileData, RepID FROM RepItem WHERE Co_ID = 1 AND RepFileName = :N"));
        q.ParamByName(u"N").SetAsString(name);
        q.Open();
        QVariantList out;
        if (!q.IsEmpty())
            for (int i = 0; i < q.FieldCount(); ++i)
                out << q.Fields(i).Value();
        return out;
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip all the test functions, as none can work without the
        // template.
        QVERIFY(!shippedTemplate().isEmpty());
        w = std::make_unique<World>(QStringLiteral("rc"));
        // These two take the numbers 0001 and 0002, so the first variant saved by a test gets
        // 0003.
        w->addItem(kBase + QStringLiteral("0001"), w->userGroup, w->baseId, false, QStringLiteral("نسخه يک"), kBase);
        w->addItem(kBase + QStringLiteral("0002"), w->userGroup, w->baseId, false, QStringLiteral("نسخه دو"), kBase);
    }
    void cleanupTestCase() { w.reset(); }
    // The flag is global. Clearing it here, and not at the end of a test, also covers a test that
    // stopped at a failed check with the flag still on.
    void cleanup() { OpenReportsInDesign = false; }

    void saveAsMakesAVariantThatTheNextPrintOffers()
    {
        // Taken before the designer opens, to show at the end that the standard template's file
        // kept its bytes.
        const QByteArray base = fileBytes(AppPaths().ReportPath + kBase + QStringLiteral(".fr3"));
        OpenReportsInDesign = true;
        qxtest::DialogScript script;
        // The steps are queued in the order the dialogs appear: chooser, designer, file name,
        // description.
        script.Answer(mrCancel)   // the chooser: the base template
            .Do(designerEdit(QStringLiteral("HName"), QStringLiteral("شرح جنس"), &report::ReportDesigner::A_SaveAs))
            .Do(saveDialog(AppPaths().ReportPath + QStringLiteral("نسخه من.fr3")))
            .Input(QStringLiteral("فهرست با ستون شرح"));
        QVERIFY(FDM1->LoadReport(FDM1->CreateSelectReport(kBase)));
        FDM1->ShowMyReport(CompanyOptions().Co_HeaderV, false);
        // A dialog the script had no step for is listed here, and its text becomes the failure
        // message. The check after it covers the reverse case, a step whose dialog never came.
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'\n')));
        QCOMPARE(script.PendingAnswers(), 0);

        // Two variants there: this is the third, based on the standard template.
        const QString name = kBase + QStringLiteral("0003");
        const QVariantList it = item(name);
        QVERIFY(!it.isEmpty());
        QCOMPARE(it[0].toInt(), w->userGroup);
        QCOMPARE(it[1].toString(), QStringLiteral("نسخه من"));
        QCOMPARE(it[2].toString(), QStringLiteral("فهرست با ستون شرح"));
        QCOMPARE(it[3].toString(), kBase);
        QCOMPARE(it[4].toInt(), w->baseId);
        QVERIFY(!it[5].toBool());
        // The template is held twice, as a file in the report folder and as bytes in the
        // catalogue. Both copies and the stored size must agree after a save.
        const QByteArray file = fileBytes(AppPaths().ReportPath + name + QStringLiteral(".fr3"));
        QCOMPARE(it[6].toInt(), file.size());
        QCOMPARE(it[7].toByteArray(), file);
        QVERIFY(file.contains(QStringLiteral("شرح جنس").toUtf8()));
        QCOMPARE(fileBytes(AppPaths().ReportPath + kBase + QStringLiteral(".fr3")), base);

        // The next print offers the base and its three variants and prints the one chosen.
        OpenReportsInDesign = false;
        script.Clear();
        int rows = 0;
        // The rows are counted inside the action, while the chooser is still open. Capturing by
        // reference is fine here, as the action runs within CreateSelectReport() below.
        script.Do([&](QDialog& d) {
            auto* c = qobject_cast<TFSelectReport*>(&d);
            rows = c->MSReport.RecordCount();
            // Locate() makes the variant the current row, and the select button then returns that
            // row.
            QVERIFY(c->MSReport.Locate(QStringLiteral("RepFileName"), name));
            c->B_Select->click();
        });
        const QString chosen = FDM1->CreateSelectReport(kBase);
        // The base plus 0001, 0002 and 0003.
        QCOMPARE(rows, 4);
        QCOMPARE(chosen, name + QStringLiteral(".fr3"));
        QVERIFY(FDM1->LoadReport(chosen));
        const QString pdf = w->tmp.filePath(QStringLiteral("variant.pdf"));
        // With an output file set, the report goes to a PDF whose text can be read back.
        FDM1->frxReport1.PrintSettings().outputFile = pdf;
        FDM1->ShowMyReport(false, false);
        // frxReport1 outlives this test, so the options are put back to their defaults; otherwise
        // later reports would keep this output file.
        FDM1->frxReport1.PrintSettings() = report::PrintOptions();
        QVERIFY(rtk::Squeeze(rtk::PdfText(pdf, 1)).contains(rtk::Squeeze(QStringLiteral("شرح جنس"))));
    }

    void savingKeepsStandardTemplatesAndUpdatesOwnOnes()
    {
        const QByteArray base = fileBytes(AppPaths().ReportPath + kBase + QStringLiteral(".fr3"));
        OpenReportsInDesign = true;
        qxtest::DialogScript script;

        // A plain save of the standard template makes a variant of it.
        FDM1->BaseRepFileName = kBase;
        QVERIFY(FDM1->LoadReport(kBase + QStringLiteral(".fr3")));
        script.Do(designerEdit(QStringLiteral("HCode"), QStringLiteral("شناسه"), &report::ReportDesigner::A_Save))
            .Do(saveDialog(AppPaths().ReportPath + QStringLiteral("شناسه دار")))
            .Reject();   // no description
        FDM1->ShowMyReport(false, false);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'\n')));
        // 0004, because the previous test already took 0003.
        const QVariantList it = item(kBase + QStringLiteral("0004"));
        QVERIFY(!it.isEmpty());
        QCOMPARE(it[1].toString(), QStringLiteral("شناسه دار"));
        QVERIFY(it[2].isNull());
        QCOMPARE(it[4].toInt(), w->baseId);
        QCOMPARE(fileBytes(AppPaths().ReportPath + kBase + QStringLiteral(".fr3")), base);

        // A plain save of a user's template writes its file and its catalogue bytes.
        const int count = itemCount(*w);
        const QString own = kBase + QStringLiteral("0001");
        QVERIFY(FDM1->LoadReport(own + QStringLiteral(".fr3")));
        script.Clear();
        // No step for a save dialog is queued: saving a user's own template must not ask for a
        // name, and if it did, Unexpected() would not be empty.
        script.Do(designerEdit(QStringLiteral("HName"), QStringLiteral("نام تازه"), &report::ReportDesigner::A_Save));
        FDM1->ShowMyReport(false, false);
        QVERIFY(script.Unexpected().isEmpty());
        // The same count shows that the save updated the item and added none.
        QCOMPARE(itemCount(*w), count);
        const QByteArray file = fileBytes(AppPaths().ReportPath + own + QStringLiteral(".fr3"));
        QVERIFY(file.contains(QStringLiteral("نام تازه").toUtf8()));
        QCOMPARE(item(own)[7].toByteArray(), file);
        QCOMPARE(item(own)[6].toInt(), file.size());

        // A save as whose dialog is cancelled makes no variant, and the template's own file
        // and item are written as after every save as.
        script.Clear();
        // Reject() cancels the file dialog. The count stays the same, yet the edited text still
        // ends up in the file and the item of 0001.
        script.Do(designerEdit(QStringLiteral("HName"), QStringLiteral("هيچ"), &report::ReportDesigner::A_SaveAs)).Reject();
        QVERIFY(FDM1->LoadReport(own + QStringLiteral(".fr3")));
        FDM1->ShowMyReport(false, false);
        QVERIFY(script.Unexpected().isEmpty());
        QCOMPARE(itemCount(*w), count);
        const QByteArray after = fileBytes(AppPaths().ReportPath + own + QStringLiteral(".fr3"));
        QVERIFY(after.contains(QStringLiteral("هيچ").toUtf8()));
        QCOMPARE(item(own)[7].toByteArray(), after);
    }

    void managerCommands()
    {
        TFReporter r;
        r.show();
        QVERIFY(QTest::qWaitForWindowExposed(&r));
        QCOMPARE(r.windowTitle(), QStringLiteral("ايجاد گزارشات شخصي"));
        // Two groups and all the templates are rows of one data set, while the tree's top level
        // below shows only the two groups.
        QCOMPARE(r.SP_Tree.RecordCount(), 2 + itemCount(*w));
        // Groups carry their templates.
        QCOMPARE(r.Tree->TreeModel()->rowCount(), 2);
        qxtest::DialogScript script;
        // Ctrl with a function key acts on groups: F2 adds, F3 deletes, F4 renames. The same keys
        // without Ctrl act on templates, where F5 also runs one.
        auto ctrl = [&](Qt::Key k) { QTest::keyClick(&r, k, Qt::ControlModifier); };

        // The system group and the only user group cannot be renamed or deleted.
        QVERIFY(r.LocateRow(w->systemGroup, true));
        QCOMPARE(r.PopupMenu->actions().size(), 3);
        // Each refused command shows one message, so two commands need two answers.
        script.Answer(mrClose).Answer(mrClose);
        ctrl(Qt::Key_F4);
        ctrl(Qt::Key_F3);
        QVERIFY(r.LocateRow(w->userGroup, true));
        script.Answer(mrClose).Answer(mrClose);
        ctrl(Qt::Key_F4);
        ctrl(Qt::Key_F3);
        // The script has not been cleared in between, so the list holds the messages of both
        // groups in the order the keys were pressed.
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("شما قادر به اصلاح گروه گزارشات کاربري سيستمي نمي باشيد."),
                                              QStringLiteral("شما قادر به حذف گروه گزارشات کاربري سيستمي نمي باشيد."),
                                              QStringLiteral("شما فقط داراي يک گروه کاربر هستيد . امکان اصلاح وجود ندارد."),
                                              QStringLiteral("شما فقط داراي يک گروه کاربر هستيد . امکان حذف وجود ندارد.")}));

        // A new group, renamed.
        script.Clear();
        script.Input(QStringLiteral("گروه دوم"));
        ctrl(Qt::Key_F2);
        // The id is assigned on insert, so it is looked up by name. toInt() gives 0 when no row
        // was found, which the next check catches.
        const int second = w->masterValue(QStringLiteral("SELECT RG_RowID FROM RepGroup WHERE RG_Name = 'گروه دوم'")).toInt();
        QVERIFY(second > 0);
        // The new group is now the current row, which is why the rename below needs no LocateRow()
        // first.
        QCOMPARE(r.SP_Tree.FieldByName(u"Rep_ID").AsInteger(), second);
        QCOMPARE(r.UserGroupCount(), 2);
        script.Input(QStringLiteral("گروه سوم")).Answer(mrClose);
        ctrl(Qt::Key_F4);
        QCOMPARE(w->masterValue(QStringLiteral("SELECT RG_Name FROM RepGroup WHERE RG_RowID = %1").arg(second)).toString(),
                 QStringLiteral("گروه سوم"));
        QCOMPARE(script.LastText(), QStringLiteral("عمل اصلاح انجام شد."));

        // A group that holds templates is not deleted, even after Yes; an empty one is.
        QVERIFY(r.LocateRow(w->userGroup, true));
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        ctrl(Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("آيا مطمئن به حذف گروه مي باشيد ؟"),
                                              QStringLiteral("گروه مورد نظر داراي گزارش مي باشد . امکان حذف وجود ندارد")}));
        QVERIFY(r.LocateRow(second, true));
        script.Answer(mrYes).Answer(mrClose);
        ctrl(Qt::Key_F3);
        // Only the last text is compared, since the script still holds the two from the refused
        // deletion.
        QCOMPARE(script.LastText(), QStringLiteral("گروه مورد نظر بدرستي حذف شد"));
        QCOMPARE(w->masterValue(QStringLiteral("SELECT count(*) FROM RepGroup WHERE RG_RowID = %1").arg(second)).toInt(), 0);

        // A variant cannot be run from here.
        const int variant = item(kBase + QStringLiteral("0001"))[8].toInt();
        QVERIFY(r.LocateRow(variant, false));
        // A template row offers four commands, a group row three.
        QCOMPARE(r.PopupMenu->actions().size(), 4);
        script.Clear();
        script.Answer(mrClose);
        QTest::keyClick(&r, Qt::Key_F5);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("اين گزارش در اين فرم قابل اجرا نمي باشد.")});

        // A new template while a template row is current goes into that template's group.
        script.Clear();
        script
            .Do([](QDialog& d) {
                auto* des = qobject_cast<report::ReportDesigner*>(&d);
                QVERIFY(des);
                // The memo is placed in a band, so the band has to be there first.
                report::Band* band = des->InsertBand(report::BandKind::ReportTitle);
                QVERIFY(band);
                des->InsertObject(QStringLiteral("memo"), band, QPointF(10, 2));
                des->E_Text->setPlainText(QStringLiteral("گزارش خودم"));
                des->ApplyText();
                // A new template has no name yet, so a plain save asks for one too; the next two
                // steps answer with the file name and the description.
                des->A_Save->trigger();
                d.reject();
            })
            .Do(saveDialog(AppPaths().ReportPath + QStringLiteral("MyRep")))
            .Input(QStringLiteral("گزارش شخصي"));
        QTest::keyClick(&r, Qt::Key_F2);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'\n')));
        // The current row was variant 0001, which belongs to userGroup.
        QCOMPARE(FDM1->RepGroupId, w->userGroup);
        const QVariantList mine = item(QStringLiteral("MyRep"));
        QVERIFY(!mine.isEmpty());
        QCOMPARE(mine[0].toInt(), w->userGroup);
        QCOMPARE(mine[1].toString(), QStringLiteral("MyRep"));
        QCOMPARE(mine[2].toString(), QStringLiteral("گزارش شخصي"));
        // A template made from nothing has no base, and unlike a variant it keeps the typed name
        // as its file name, with no number added.
        QVERIFY(mine[3].isNull() && mine[4].isNull() && !mine[5].toBool());
        QVERIFY(QFile::exists(AppPaths().ReportPath + QStringLiteral("MyRep.fr3")));

        // Run: the preview of the template; edit: the designer on its file.
        QVERIFY(r.LocateRow(mine[8].toInt(), false));
        QCOMPARE(r.E_Desc->text(), QStringLiteral("گزارش شخصي"));
        script.Clear();
        int pages = 0;
        QString designed;
        // The preview window is looked for inside the dialog. If it isn't there, pages stays 0 and
        // the comparison below fails.
        script.Do([&](QDialog& d) {
            if (auto* p = d.findChild<report::PreviewWindow*>())
                pages = p->PageCount();
            d.reject();
        });
        QTest::keyClick(&r, Qt::Key_F5);
        QCOMPARE(pages, 1);
        script.Do([&](QDialog& d) {
            // The file name is read while the designer is open, because the pointer is of no use
            // once the dialog has closed.
            designed = qobject_cast<report::ReportDesigner*>(&d)->DesignedReport().FileName();
            qxtest::SaveScreenshot(r, QStringLiteral("reporter"));
            d.reject();
        });
        QTest::keyClick(&r, Qt::Key_F4);
        QCOMPARE(designed, AppPaths().ReportPath + QStringLiteral("MyRep.fr3"));
        // The edit command leaves its state and the template's name in FDM1, where the designer's
        // save can find them.
        QCOMPARE(FDM1->DesignerState, Type_DesignerState::DS_Edit);
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("MyRep"));

        // Delete: the file and the item go.
        QVERIFY(r.LocateRow(mine[8].toInt(), false));
        // Clearing drops the texts collected so far, so the list below holds just the question and
        // the confirmation of this deletion.
        script.Clear();
        script.Answer(mrYes).Answer(mrClose);
        QTest::keyClick(&r, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("آيا مطمئن به حذف گزارش مي باشيد ؟"),
                                              QStringLiteral("گزارش مورد نظر حذف شد")}));
        QVERIFY(!QFile::exists(AppPaths().ReportPath + QStringLiteral("MyRep.fr3")));
        // An empty list means the catalogue row is gone as well as the file.
        QVERIFY(item(QStringLiteral("MyRep")).isEmpty());
        QVERIFY(script.Unexpected().isEmpty());
    }
};

QX_TEST_CLASS(TstReportCatalogue)
#include "tst_reportcatalogue.moc"
