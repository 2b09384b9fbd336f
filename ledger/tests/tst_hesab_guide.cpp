// The chart guide: its rows and names for every level and scope, the heading and rows its
// print template gives for the same choice, printing an empty list, and the export under
// the group's switch (refused without it, the list's rows in the file with it).

#include "core/UAccess.h"
#include "core/UDM1.h"
#include "core/UFast.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "ledger/UHesabGuide.h"
#include "ledger/tests/LedgerFixture.h"
#include "platform/grid/GridExport.h"
#include "platform/report/Prepared.h"
#include "platform/report/Report.h"
#include "platform/system/Paths.h"
#include "platform/widgets/Boxes.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

using namespace qxtest;

// Drives the chart guide window against a company database and checks what it lists, prints and
// exports. One CompanyWorld, built before the first test, serves both tests, while each test
// creates its own window. Expected row counts come from SQL run on the same connection, so they
// match the list only while the session sees all accounts. The second test narrows that view for
// one block and then refills the list, because its export check counts on the full level.
class TstHesabGuide : public QObject {
    Q_OBJECT
    std::unique_ptr<CompanyWorld> w;

    int count(const QString& where)
    {
        // The condition is joined to the statement as plain text, so it has to be valid SQL
        // written in the test itself. No visibility rule is applied here.
        return w->co().ExecScalar(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE ") + where).toInt();
    }
    // The levels the list holds ("1 2") and whether any of its names starts with a blank.
    static QString levels(db::DataSet& ds, bool* indented)
    {
        QSet<int> seen;
        *indented = false;
        // The walk leaves the list at its end, so a caller can't count on a current row
        // afterwards.
        for (ds.First(); !ds.Eof(); ds.Next()) {
            seen.insert(ds.FieldByName(u"Acc_Level").AsInteger());
            *indented = *indented || ds.FieldByName(u"Acc_Name").AsString().startsWith(u' ');
        }
        // A QSet has no fixed order; without the sort the joined text could not be compared with
        // "1 2 3".
        QList<int> l(seen.begin(), seen.end());
        std::sort(l.begin(), l.end());
        QStringList out;
        for (int x : l)
            out << QString::number(x);
        return out.join(u' ');
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<CompanyWorld>(QStringLiteral("hesabguide"));
        w->LoggedIn(QStringLiteral("5001"), {"FR_AccountGuide"});
        // With a narrower view the list would hold fewer rows than count() finds.
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        SetupReportEngine();
    }
    void cleanupTestCase() { w.reset(); }

    void levelsAndScopes()
    {
        TFHesabGuide f;
        // Level 0 gives the same rows and heading for both scopes. Level 1 gives the same rows but
        // two headings. A level shown alone has no indented names: {2, 0} expects levels 1 and 2
        // with blanks, {2, 1} only level 2 without.
        const struct {
            int level;
            int scope;   // 0 with the levels above, 1 this level only
            const char* where;
            const char* levels;
            bool indented;
            const char* heading;
        } cases[] = {
            {0, 0, "true", "1 2 3 4", true, " همه سطوح"},
            {0, 1, "true", "1 2 3 4", true, " همه سطوح"},
            {1, 0, "Acc_Level = 1", "1", false, " سطح 1 و سطوح بالاتر "},
            {1, 1, "Acc_Level = 1", "1", false, " فقط سطح 1 "},
            {2, 0, "Acc_Level <= 2", "1 2", true, " سطح 2 و سطوح بالاتر "},
            {2, 1, "Acc_Level = 2", "2", false, " فقط سطح 2 "},
            {3, 0, "Acc_Level <= 3", "1 2 3", true, " سطح 3 و سطوح بالاتر"},
            {3, 1, "Acc_Level = 3", "3", false, " فقط سطح 3 "},
            {4, 0, "Acc_Level <= 4", "1 2 3 4", true, " سطح 4 و سطوح بالاتر"},
            {4, 1, "Acc_Level = 4", "4", false, " فقط سطح 4 "},
        };
        for (const auto& c : cases) {
            const QByteArray tag = QByteArray::number(c.level) + '/' + QByteArray::number(c.scope);
            // The combo index is the level itself. FillList isn't called here, so the row check
            // below also covers the refill that follows a change of either box.
            f.Cb_Level->setCurrentIndex(c.level);
            f.Rg_Scope->SetItemIndex(c.scope);
            QVERIFY2(f.MsHesab.RecordCount() == count(QString::fromLatin1(c.where)), tag.constData());
            bool indented = false;
            QCOMPARE(levels(f.MsHesab, &indented), QString::fromLatin1(c.levels));
            QVERIFY2(indented == c.indented, tag.constData());

            // The print: the shipped template with the data and heading the window gives it;
            // every level above 0 for "every level", names trimmed.
            report::Report r;
            QVERIFY2(r.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/Rep_HesabGuide.fr3"))),
                     qPrintable(r.LastError()));
            r.SetConnection(&w->co());
            f.SetUpReport(r);
            QVERIFY2(r.Prepare(), qPrintable(r.Errors().join(u'\n')));
            QString heading;
            int rows = 0;
            bool printedIndented = false;
            for (const report::PreparedPage& page : r.Prepared().pages)
                for (const report::PreparedItem& i : page.items) {
                    if (i.name == u"memo9")
                        heading = i.text;
                    // Counted over all pages, since a long list may not fit on one.
                    if (i.name == u"MCode")
                        ++rows;
                    if (i.name == u"MName")
                        printedIndented = printedIndented || i.text.startsWith(u' ');
                }
            // The comparison is exact, blanks included: the headings of levels 1 and 2 end in a
            // blank, "and above" for 3 and 4 does not.
            QCOMPARE(heading, QString::fromUtf8(c.heading));
            QCOMPARE(rows, f.MsHesab.RecordCount());
            QVERIFY(!printedIndented);
        }
    }

    void printAndExport()
    {
        TFHesabGuide f;
        f.Cb_Level->setCurrentIndex(2);
        f.Rg_Scope->SetItemIndex(1);
        // Nothing visible: nothing to print.
        {
            Kept<QString> keep(&TSession::VisAcc);
            SetSessionValue(&TSession::VisAcc, QStringLiteral("5001"));
            w->co().ExecSQL(QStringLiteral("UPDATE dbo.Users SET Vi_Acc = '' WHERE User_code = '5001'"));
            f.FillList();
            // Put back before the first check, because a failing QCOMPARE leaves the method at
            // once. The list is already filled and stays empty.
            w->co().ExecSQL(QStringLiteral("UPDATE dbo.Users SET Vi_Acc = 'ALL' WHERE User_code = '5001'"));
            QCOMPARE(f.MsHesab.RecordCount(), 0);
            DialogScript script;
            QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
            QCOMPARE(script.Texts(), QStringList{kMsgNoDataToPrint});
        }
        // The window still holds the empty list; the export below needs the rows of level 2.
        f.FillList();

        KeptSession kept;
        GroupWorkFlags = 0;
        DialogScript script;
        f.Export(grid::ExportFormat::Text);
        QCOMPARE(script.Texts(), QStringList{kOperationRefusal});

        GroupWorkFlags = GW_CanExporteport;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("guide.txt"));
        QString proposed;
        script.Clear();
        // Queued before Export, which opens the file dialog that this step answers.
        script.Do([&](QDialog& d) {
            auto& fd = dynamic_cast<QFileDialog&>(d);
            // Read first, as selectFile replaces the proposed name.
            proposed = QFileInfo(fd.selectedFiles().value(0)).fileName();
            fd.selectFile(path);
            d.accept();
        });
        f.Export(grid::ExportFormat::Text);
        QCOMPARE(proposed, QStringLiteral("راهنمای حسابها .txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // One line more than the accounts, for the column headings; the empty piece after a final
        // line break is already dropped.
        QCOMPARE(lines.size(), count(QStringLiteral("Acc_Level = 2")) + 1);
        QVERIFY(lines.at(1).startsWith(QStringLiteral("1001;")));
    }
};

QX_TEST_CLASS(TstHesabGuide)
#include "tst_hesab_guide.moc"
