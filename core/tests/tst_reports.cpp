// Report printing: the report functions in templates, the template chooser, loading,
// printing by the stored settings, preview and export, the letterhead, the fax image and
// the designer mode of the print path.

#include "core/ErrorLog.h"
#include "core/UDocumentIssue.h"
#include "core/UDM1.h"
#include "core/UFast.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USelectReport.h"
#include "core/UTextUtils.h"
#include "core/tests/ReportsWorld.h"
#include "platform/grid/GridView.h"
#include "platform/report/Functions.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/USendFax.h"
#include "platform/report/tests/ReportTestKit.h"
#include "tests/support/TestOutput.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QFile>
#include <QBuffer>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

#include <tiffio.h>

using namespace reptest;

namespace {

// The smallest template that prints: one band holding one memo M, which carries no text. The band
// names no data set, yet Prepare still gives M a printed item, so a test can set M's text, prepare
// and read the result without a database.
const char* const kOneMemo = R"XML(<report version="1"><page name="P">
 <band name="B" kind="MasterData" height="10"><memo name="M" width="190" height="10"/></band></page></report>)XML";

// Walks the prepared pages in order and returns the text of the first item with this name, so it
// works only after Prepare or a print. A name that was not printed gives a null string, which
// QCOMPARE treats as equal to an empty text.
QString itemText(const report::Report& r, const QString& name)
{
    for (const report::PreparedPage& p : r.Prepared().pages)
        for (const report::PreparedItem& it : p.items)
            if (it.name == name)
                return it.text;
    return {};
}

// Lists the bands of the first page in the order the model holds them; the letterhead test relies
// on that order to see that the header comes before the other bands. The report must have at least
// one page.
QStringList bandNames(const report::Report& r)
{
    QStringList out;
    for (report::Band* b : r.Model().Pages().first()->Bands())
        out << b->Name();
    return out;
}

// The windows are gathered first and held by QPointer, because deleting one can destroy another
// that belongs to it. A window already gone then reads as null, and deleting null does nothing.
void closePreviews()
{
    QList<QPointer<QWidget>> previews;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<report::PreviewWindow*>(w))
            previews << w;
    for (const QPointer<QWidget>& w : previews)
        delete w.data();
}

} // namespace

// ---------------------------------------------------------------------------------------

class TstReportFunctions : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so the engine is set up before a function is looked up or a
    // template is loaded.
    void initTestCase() { SetupReportEngine(); }

    // Follows the functions from the registry to the designer's tree and from there into the text
    // of a memo.
    void registered()
    {
        const QStringList names = {QStringLiteral("FarsiDate"), QStringLiteral("SayNumberAtPersian"),
                                   QStringLiteral("SayFarsiDateAtPersian"), QStringLiteral("SayEnglishDateAtPersian")};
        for (const QString& n : names) {
            auto f = report::Functions::Find(n);
            // Leaves the test when the name is not registered, so f is not dereferenced as null
            // below.
            QVERIFY2(f, qPrintable(n));
            QCOMPARE(f->category, QStringLiteral("Vosk Technique"));
            QCOMPARE(f->args.size(), 1);
        }
        // The signature is compared whole, so the parameter's name, its type and the result type
        // must stay as registered, letter by letter.
        QCOMPARE(report::Functions::Find(QStringLiteral("SayNumberAtPersian"))->signature,
                 QStringLiteral("function SayNumberAtPersian(Numbar:Currency): String"));
        QCOMPARE(report::Functions::Find(QStringLiteral("FarsiDate"))->description, QStringLiteral("تبديل تاريخ ميلادي به شمسي"));
        QVERIFY(IsFormRegistered(QStringLiteral("TFReporter")));

        // The designer lists them under their category, with their descriptions; a double
        // click writes one into the selected text.
        report::Report r;
        QVERIFY(r.LoadFromBytes(QByteArray(kOneMemo)));
        report::ReportDesigner d(r);
        // The functions sit below their category nodes, so the search has to be recursive. The
        // size is checked before first() is used, and 1 also rules out a function listed twice.
        const QList<QTreeWidgetItem*> found = d.Tree->findItems(QStringLiteral("SayFarsiDateAtPersian"), Qt::MatchRecursive);
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first()->parent()->text(0), QStringLiteral("Vosk Technique"));
        QVERIFY(found.first()->toolTip(0).contains(QStringLiteral("نمايش تاريخ با نوشتار فارسي")));
        // Select comes before the double click, since the call is written into the selected
        // object's text. M starts without text, so the editor must then hold the call and nothing
        // else.
        d.Select(r.FindObject<report::TextObject>(QStringLiteral("M")));
        // The tree's signal is emitted directly, so the designer need not be shown and the item
        // need not be scrolled into view.
        emit d.Tree->itemDoubleClicked(found.first(), 0);
        QCOMPARE(d.E_Text->toPlainText(), QStringLiteral("[SayFarsiDateAtPersian()]"));
        // A method name that is not one of the functions gives a null value.
        QVERIFY(T_QXFast::CallMethod(QStringLiteral("OTHER"), {QStringLiteral("x")}).isNull());
    }

    void inTemplates_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        // inTemplates sets D to 20 March 2024, which is the first day of the Solar year 1403.
        QTest::newRow("Solar date of the day") << "[FarsiDate(<D>)]" << "1403/01/01";
        QTest::newRow("names without case") << "[farsidate(<D>)]" << "1403/01/01";
        QTest::newRow("no date") << "[FarsiDate(null)]" << "";
        // The expected words come from the same routine the template function uses, so the two
        // amount rows check that the amount reaches it unchanged, not the wording itself.
        QTest::newRow("amount") << "[SayNumberAtPersian(1250)]" << CurrToPersianWords(Currency(1250));
        QTest::newRow("zero") << "[SayNumberAtPersian(0)]" << CurrToPersianWords(Currency(0));
        // This function takes a Solar date as text: month 05 is Mordad, so 1402/05/23 reads as the
        // 23rd of Mordad 1402. The next row passes a Gregorian date instead, and 20 March 2024 is
        // converted to the first of Farvardin 1403 before it is put into words.
        QTest::newRow("Solar date in words") << "[SayFarsiDateAtPersian('1402/05/23')]"
                                             << "بيست و سوم مرداد يک هزار و چهارصد و دو";
        QTest::newRow("Gregorian date in words") << "[SayEnglishDateAtPersian(<D>)]" << "يکم فروردين يک هزار و چهارصد و سه";
    }
    void inTemplates()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        report::Report r;
        QVERIFY(r.LoadFromBytes(QByteArray(kOneMemo)));
        // The text is set after loading, because M exists only once the template has been read.
        r.FindObject<report::TextObject>(QStringLiteral("M"))->text = expression;
        // The late hour checks that the time of day does not move the date: 23:45 on 20 March must
        // still give 1403/01/01, not the day after.
        r.SetVariable(QStringLiteral("D"), QDateTime(QDate(2024, 3, 20), QTime(23, 45)));
        QVERIFY2(r.Prepare(), qPrintable(r.LastError()));
        QCOMPARE(itemText(r, QStringLiteral("M")), expected);
    }

    // A document print fills the parameters its template has; a template redesigned
    // without the data set or the parameter prints as it stands, the lack logged.
    void printParamsOfTheTemplateOnly()
    {
        QTemporaryDir dir;
        // Declared after dir and so destroyed before it: the redirection ends while the folder of
        // the log file still exists.
        ErrorLogRedirect log(dir.filePath(QStringLiteral("errors.log")));
        report::Report r;
        QVERIFY(r.LoadFromBytes(QByteArray(R"XML(<report version="1">
 <dataSet name="Header"><sql>SELECT 1 WHERE :NuGhabz IS NOT NULL</sql></dataSet>
 <page name="P"><band name="B" kind="MasterData" height="10"><memo name="M" width="190" height="10"/></band></page></report>)XML")));
        // Both names differ in case from the template's Header and NuGhabz, so this also checks
        // that data sets and parameters are found without regard to case. The value is then read
        // back under the template's own spelling.
        QVERIFY(SetPrintParam(r, QStringLiteral("header"), u"nughabz", 12));
        QCOMPARE(r.Params(QStringLiteral("Header")).ByName(u"NuGhabz").AsInteger(), 12);
        // Two different lacks: here the data set exists without the parameter, in the next line
        // the data set itself is absent. Both return false and let the caller go on.
        QVERIFY(!SetPrintParam(r, QStringLiteral("Header"), u"NuFz", 1));
        QVERIFY(!SetPrintParam(r, QStringLiteral("NuFz"), u"NuFz", 1));
        QFile f(ErrorLogPath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // An entry names the lack as data set, dot, parameter, so the two failed calls are told
        // apart as Header.NuFz and NuFz.NuFz.
        QVERIFY2(text.contains(QStringLiteral("Header.NuFz")) && text.contains(QStringLiteral("NuFz.NuFz")), qPrintable(text));
    }

    // A wrong argument, and what the words routines refuse (a negative amount, a date text
    // that is not one), are the template's error, naming the object.
    void wrongArgumentIsTheTemplatesError()
    {
        // One text for each kind of refusal: a value that is no date, a letter inside a Solar
        // date, one argument too many, and an amount that evaluates to -75.
        for (const char* text : {"[FarsiDate('not a date')]", "[SayFarsiDateAtPersian('14x2/01/01')]", "[FarsiDate(1, 2)]",
                                 "[SayNumberAtPersian(0 - 75)]"}) {
            report::Report r;
            QVERIFY(r.LoadFromBytes(QByteArray(kOneMemo)));
            r.FindObject<report::TextObject>(QStringLiteral("M"))->text = QString::fromUtf8(text);
            // Prepare must fail as a whole; the template text is the failure message, so the log
            // shows which of the four was accepted.
            QVERIFY2(!r.Prepare(), text);
            QVERIFY2(r.LastError().startsWith(QStringLiteral("M: ")), qPrintable(r.LastError()));
        }
    }
};

// ---------------------------------------------------------------------------------------

class TstReportPrinting : public QObject {
    Q_OBJECT
    std::unique_ptr<World> w;

    QString pdf(const QString& name) { return w->tmp.filePath(name + QStringLiteral(".pdf")); }

private slots:
    void initTestCase()
    {
        // Checked before the world is built, so a template that cannot be read shows up here and
        // not as a row of failures in the later tests.
        QVERIFY(!shippedTemplate().isEmpty());
        w = std::make_unique<World>(QStringLiteral("rp"));
    }
    // The world is released here, at the end of the class's run, and not when the test object
    // itself is destroyed.
    void cleanupTestCase() { w.reset(); }
    // Runs after each test, also after one that failed halfway. FDM1, the company options and the
    // stored print settings are shared by the tests, so a value left behind would change the next
    // test's print path.
    void cleanup()
    {
        OpenReportsInDesign = false;
        // The values as the tests use them: 0 prints, 1 opens the preview, 2 exports to a
        // spreadsheet.
        SetCompanyOption(&TCompanyOptions::P_PrinterOutPut, 0);
        SetCompanyOption(&TCompanyOptions::P_ShowPrintOption, false);
        SetCompanyOption(&TCompanyOptions::Co_VoskLogoV, false);
        FDM1->PrinterName.clear();
        // Fresh options also drop the outputFile a test has set, so a later print does not write
        // into that test's file.
        FDM1->frxReport1.PrintSettings() = report::PrintOptions();
        clearPrintSettings();
        closePreviews();
    }

    void chooserOffersTheVariants()
    {
        // The id is kept so the script can move the chooser to this row later.
        const int v1 = w->addItem(kBase + QStringLiteral("0001"), w->userGroup, w->baseId, false, QStringLiteral("نسخه يک"), kBase);
        w->addItem(kBase + QStringLiteral("0002"), w->userGroup, w->baseId, false, QStringLiteral("نسخه دو"), kBase);
        // In the catalogue but without variants, which is a different case from a name the
        // catalogue does not have.
        w->addItem(QStringLiteral("RepOther"), w->systemGroup, QVariant(0), true);
        qxtest::DialogScript script;

        // Unknown to the catalogue, or without variants: no chooser, the base template.
        QCOMPARE(FDM1->CreateSelectReport(QStringLiteral("NoSuchReport")), QStringLiteral("NoSuchReport.fr3"));
        QCOMPARE(FDM1->BaseRepFileName, QStringLiteral("NoSuchReport"));
        QCOMPARE(FDM1->CreateSelectReport(QStringLiteral("RepOther")), QStringLiteral("RepOther.fr3"));
        QVERIFY(script.ShownDialogs().isEmpty());

        // Two variants: three rows, the base first; a row chosen with a printer.
        QStringList files, captions;
        bool rtl = false;
        // A failed check inside the lambda leaves only the lambda, not the test. What the dialog
        // showed is therefore copied into outer variables and compared after CreateSelectReport
        // has returned.
        script.Do([&](QDialog& d) {
            auto* c = qobject_cast<TFSelectReport*>(&d);
            QVERIFY(c);
            rtl = c->layoutDirection() == Qt::RightToLeft;
            QCOMPARE(c->MasterRepId, w->baseId);
            files = column(c->MSReport, u"RepFileName");
            for (const QString& f : {QStringLiteral("RepUserDesc"), QStringLiteral("RepUserName"), QStringLiteral("RepFileName")})
                captions << c->Grid->ColumnCaption(f);
            // Locate moves the data set's current row; SyncSelection then brings the grid's
            // selection to it, so the button and the screenshot work on the variant 0001.
            c->MSReport.Locate(QStringLiteral("RepID"), v1);
            c->Grid->SyncSelection();
            qxtest::SaveScreenshot(d, QStringLiteral("chooser"));
            // Typed as free text, so the name need not be among the printers installed on the
            // machine.
            c->E_Printer->setEditText(QStringLiteral("HP LaserJet 1020"));
            c->B_Select->click();
        });
        QCOMPARE(FDM1->CreateSelectReport(kBase), kBase + QStringLiteral("0001.fr3"));
        QVERIFY(rtl);
        QCOMPARE(files, (QStringList{kBase, kBase + QStringLiteral("0001"), kBase + QStringLiteral("0002")}));
        QCOMPARE(captions, (QStringList{QStringLiteral("توضيح"), QStringLiteral("نام کاربري گزارش"), QStringLiteral("نام گزارش")}));
        QCOMPARE(FDM1->PrinterName, QStringLiteral("HP LaserJet 1020"));
        // The base name stays the base even though a variant was chosen; only the returned file
        // name carries the 0001.
        QCOMPARE(FDM1->BaseRepFileName, kBase);
        QCOMPARE(script.ShownDialogs().last().title, QStringLiteral("انتخاب گزارش"));

        // Cancel, and Esc in the grid, print the base.
        FDM1->PrinterName.clear();
        script.Answer(mrCancel);
        QCOMPARE(FDM1->CreateSelectReport(kBase), kBase + QStringLiteral(".fr3"));
        script.Do([](QDialog& d) { QTest::keyClick(qobject_cast<TFSelectReport*>(&d)->Grid, Qt::Key_Escape); });
        QCOMPARE(FDM1->CreateSelectReport(kBase), kBase + QStringLiteral(".fr3"));
        // Enter in the grid goes to the printer box; Enter there chooses the current row.
        bool toPrinter = false;
        script.Do([&](QDialog& d) {
            auto* c = qobject_cast<TFSelectReport*>(&d);
            // The last row is the variant 0002, so the result below shows that Enter took the
            // current row and not the base.
            c->MSReport.Last();
            QTest::keyClick(c->Grid, Qt::Key_Return);
            // The focus may be reported on the box or on the line edit inside it; both count as
            // having reached the printer box.
            toPrinter = c->focusWidget() == c->E_Printer || c->focusWidget() == c->E_Printer->lineEdit();
            // An open drop-down list would take the next Return for itself, so it is closed before
            // the key is sent to the line edit.
            c->E_Printer->hidePopup();
            QTest::keyClick(c->E_Printer->lineEdit(), Qt::Key_Return);
        });
        QCOMPARE(FDM1->CreateSelectReport(kBase), kBase + QStringLiteral("0002.fr3"));
        QVERIFY(toPrinter);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'\n')));
        // Removes the two variants and RepOther, leaving the base report's own row for the tests
        // that follow.
        w->master(QStringLiteral("DELETE FROM RepItem WHERE RepFileName <> 'RepKalaList'"));
    }

    void loadsPrintsAndKeepsTheSettings()
    {
        qxtest::DialogScript script;
        // One answer for each of the two failed loads below, since each shows its own message.
        script.Answer(mrClose).Answer(mrClose);
        // Missing or reaching outside the report folder: the message, nothing loaded.
        QVERIFY(!FDM1->LoadReport(QStringLiteral("Nothing.fr3")));
        QVERIFY(!FDM1->LoadReport(QStringLiteral("../") + kBase + QStringLiteral(".fr3")));
        QCOMPARE(script.Texts(), (QStringList{kMsgReportFileNotFound + AppPaths().ReportPath + QStringLiteral("Nothing.fr3"),
                                              kMsgReportFileNotFound + AppPaths().ReportPath + QStringLiteral("../RepKalaList.fr3")}));
        // The message ends in a line break, so the path appended to it starts on a line of its
        // own.
        QCOMPARE(QString(kMsgReportFileNotFound).right(2), QStringLiteral("\r\n"));

        // Stored values out of range fall back to the defaults; a printer that is gone is
        // the default printer.
        setPrintSetting(QStringLiteral("PrinterName"), QStringLiteral("Gone Printer"));
        // Each number falls back on its own: 0 copies becomes 1, mode 7 becomes 0 and sheet -2
        // becomes 0.
        setPrintSetting(QStringLiteral("PrintNumOfCopy"), 0);
        setPrintSetting(QStringLiteral("PrinterMode"), 7);
        setPrintSetting(QStringLiteral("PrintOnSheet"), -2);
        QString printer;
        int copies = 0, mode = 0, sheet = 0;
        FDM1->ReadPrintSettings(printer, copies, mode, sheet);
        QCOMPARE(printer, QStringLiteral("Default"));
        QCOMPARE((QList<int>{copies, mode, sheet}), (QList<int>{1, 0, 0}));
        // Values within range come back unchanged; the missing printer stays stored and matters
        // again in the second print below.
        setPrintSetting(QStringLiteral("PrintNumOfCopy"), 3);
        setPrintSetting(QStringLiteral("PrinterMode"), 2);
        setPrintSetting(QStringLiteral("PrintOnSheet"), 4);
        FDM1->ReadPrintSettings(printer, copies, mode, sheet);
        QCOMPARE((QList<int>{copies, mode, sheet}), (QList<int>{3, 2, 4}));

        // Print (into a file here): the printer chosen in the chooser goes to this print only
        // and is what the registry keeps; without the print dialog nothing else is written.
        QVERIFY(FDM1->LoadReport(kBase + QStringLiteral(".fr3")));
        FDM1->frxReport1.SetVariable(QStringLiteral("Title"), QStringLiteral("اجناس انبار مرکزي"));
        FDM1->frxReport1.PrintSettings().outputFile = pdf(QStringLiteral("printed"));
        FDM1->PrinterName = QStringLiteral("Chosen Printer");
        // The first flag asks for the letterhead, the second for the fax; with both false the
        // stored output option decides, and 0 prints.
        FDM1->ShowMyReport(false, false);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'\n')));
        // The 70 goods fill two pages, which is also why the page footer is expected to read 2 of
        // 2.
        QCOMPARE(rtk::PdfPages(pdf(QStringLiteral("printed"))), 2);
        // The file's text and the texts sought both go through Squeeze, so they are compared in
        // the same form.
        const QString text = rtk::Squeeze(rtk::PdfText(pdf(QStringLiteral("printed"))));
        // (pdftotext drops the lam-alef ligature: the texts checked in the file avoid it.)
        for (const QString& s : {QStringLiteral("اجناس انبار مرکزي"), QStringLiteral("جنس شماره 70"), QStringLiteral("صفحه 2 از 2")})
            QVERIFY2(text.contains(rtk::Squeeze(s)), qPrintable(s));
        QCOMPARE(itemText(FDM1->frxReport1, QStringLiteral("MCount")), QStringLiteral("تعداد کالاها: 70"));
        // Three copies and mode 2 come from the settings stored above, so the print has read them
        // itself.
        QCOMPARE(FDM1->frxReport1.PrintSettings().copies, 3);
        QCOMPARE(FDM1->frxReport1.PrintSettings().printMode, 2);
        QCOMPARE(printSetting(QStringLiteral("PrinterName")).toString(), QStringLiteral("Chosen Printer"));
        QCOMPARE(printSetting(QStringLiteral("PrintNumOfCopy")).toInt(), 3);
        // The chosen printer is used up by one print. If it stayed, the next report would go to it
        // without anyone choosing it.
        QVERIFY(FDM1->PrinterName.isEmpty());
        // The next print goes to the stored printer (gone, so the default one).
        FDM1->ShowMyReport(false, false);
        QCOMPARE(FDM1->frxReport1.PrintSettings().printerName, QStringLiteral("Default"));

        // A data set that fails says why; the program goes on.
        QVERIFY(FDM1->LoadReport(kBase + QStringLiteral(".fr3")));
        // The query is replaced after loading, so the template itself is sound and the failure
        // comes only when the data is fetched.
        FDM1->frxReport1.SetDataSetSQL(QStringLiteral("Kala"), QStringLiteral("SELECT K_Code FROM dbo.NoSuchTable"));
        FDM1->frxReport1.PrintSettings().outputFile = pdf(QStringLiteral("failed"));
        // Forgets the two messages from the start of the test, so the count of 1 below covers this
        // failure alone.
        script.Clear();
        script.Answer(mrClose);
        FDM1->ShowMyReport(false, false);
        QCOMPARE(script.ShownDialogs().size(), 1);
        // The table is sought in lower case, as the database's message writes it. The text must
        // come through to the user, not only a general notice.
        QVERIFY(script.LastText().contains(QStringLiteral("nosuchtable")));
        QVERIFY(!QFile::exists(pdf(QStringLiteral("failed"))));
    }

    void previewsAndExports()
    {
        // Preview: a window of its own pages, which stay when the shared report moves on.
        SetCompanyOption(&TCompanyOptions::P_PrinterOutPut, 1);
        QVERIFY(FDM1->LoadReport(kBase + QStringLiteral(".fr3")));
        FDM1->ShowMyReport(false, false);
        report::PreviewWindow* preview = nullptr;
        // The preview is not modal, so ShowMyReport returns while it is open and the window has to
        // be found among the top-level widgets.
        for (QWidget* t : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<report::PreviewWindow*>(t); p && p->isVisible())
                preview = p;
        QVERIFY(preview);
        QCOMPARE(preview->PageCount(), 2);
        // The shared report is emptied while the window is open. Page 2 has not been shown yet, so
        // drawing it now proves that the preview holds its own pages.
        FDM1->frxReport1.Clear();
        preview->ShowPage(2);
        QCOMPARE(preview->PageCount(), 2);
        QVERIFY(!preview->PageImage().isNull());
        preview->close();

        // Export: the spreadsheet the user names.
        SetCompanyOption(&TCompanyOptions::P_PrinterOutPut, 2);
        QVERIFY(FDM1->LoadReport(kBase + QStringLiteral(".fr3")));
        const QString xlsx = w->tmp.filePath(QStringLiteral("goods.xlsx"));
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
            auto* fd = qobject_cast<QFileDialog*>(&d);
            QVERIFY(fd);
            fd->selectFile(xlsx);
            // QFileDialog's accept is protected, so it is called through the meta object.
            QMetaObject::invokeMethod(fd, "accept");
        });
        FDM1->ShowMyReport(false, false);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'\n')));
        // An xlsx file is a zip archive that keeps its cell texts in xl/sharedStrings.xml, encoded
        // in UTF-8.
        QVERIFY(rtk::ZipEntry(xlsx, "xl/sharedStrings.xml").contains(QStringLiteral("جنس شماره 12").toUtf8()));
    }

    void letterhead()
    {
        // A picture of known size, so that 16 by 16 found in the header later shows that the
        // stored bytes were decoded again.
        QImage logo(16, 16, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        logo.save(&buf, "PNG");
        db::Query q(&w->dm0.MDB_Connection);
        q.SetSQL(QStringLiteral("UPDATE Company SET Co_Logo = :L WHERE Co_Id = 1"));
        q.ParamByName(u"L").SetAsBytes(png);
        q.ExecSQL();
        // The layout is stored in pixels. The alignment 'Weird' is deliberately no known word, and
        // the code has a position but is not switched on for printing.
        w->master(QStringLiteral(
            "INSERT INTO PHeader (Co_Id, T_Name, L_Name, W_Name, H_Name, FN_Name, FS_Name, A_Name, B_Name, "
            "  T_Tel1, L_Tel1, W_Tel1, H_Tel1, FS_Tel1, T_Add, L_Add, W_Add, H_Add, A_Add, T_Code, L_Code, W_Code, H_Code, "
            "  T_Image, L_Image, W_Image, H_Image) "
            "VALUES (1, 10, 300, 300, 30, 'B Titr', 16, 'Center', true, 50, 20, 200, 20, 9, 80, 250, 400, 20, 'Weird', "
            "  100, 500, 150, 20, 10, 30, 80, 80);"
            "INSERT INTO Co_POptions (Co_Id, Co_Tel1V, Co_AddrV, Co_TaxV, Co_Tel1Lbl, Co_AddrLbl) "
            "VALUES (1, true, true, false, '', '');"));
        // Pixels at 96 to the inch into millimetres: the band's 120 pixels become 120 * 25.4 / 96
        // = 31.75 mm.
        const auto mm = [](double px) { return px * 25.4 / 96; };
        SetCompanyOption(&TCompanyOptions::Co_VoskLogoV, true);

        report::Report& r = FDM1->frxReport1;
        QVERIFY(FDM1->LoadReport(kBase + QStringLiteral(".fr3")));
        QCOMPARE(&FDM1->AddHeadrToReport(r), &r);
        QCOMPARE(bandNames(r).first(), QStringLiteral("HeaderBand"));
        auto* band = r.FindObject<report::Band>(QStringLiteral("HeaderBand"));
        QCOMPARE(band->kind, report::BandKind::ReportTitle);
        QVERIFY(band->locked);
        QCOMPARE(band->height, mm(120));
        QCOMPARE(band->BandsOfKind(report::BandKind::Child).size(), 1);
        // Looks the memo up anew at each call, because LoadReport replaces the report's objects
        // and a pointer kept from before would no longer be valid.
        auto memo = [&](const char* n) { return r.FindObject<report::TextObject>(QString::fromLatin1(n)); };
        // The company's name prints as it is, brackets too.
        QCOMPARE(memo("HeaderName")->text, QStringLiteral("شرکت [نمونه]"));
        // With expressions off, the square brackets in the company's name are printed and not
        // evaluated as a template expression.
        QVERIFY(!memo("HeaderName")->expressions && memo("HeaderName")->fontUnderline && memo("HeaderName")->fontBold);
        QCOMPARE(memo("HeaderName")->hAlign, report::HAlign::Center);
        QCOMPARE(memo("HeaderName")->fontFamily, QStringLiteral("B Titr"));
        QCOMPARE(memo("HeaderName")->direction, report::Direction::RightToLeft);
        QCOMPARE(memo("HeaderTel1")->text, QStringLiteral("Tel1 :021-555"));
        QCOMPARE(memo("HeaderTel1")->direction, report::Direction::LeftToRight);
        QCOMPARE(memo("HeaderAdd")->text, QStringLiteral("تهران، خيابان آزادي"));
        // An alignment that is not recognised falls back to the right.
        QCOMPARE(memo("HeaderAdd")->hAlign, report::HAlign::Right);
        // The code's memo is created although it is not printed; only its visible flag differs, so
        // a lookup by name still finds it.
        QVERIFY(memo("HeaderTel1")->visible && memo("HeaderAdd")->visible && !memo("HeaderCode")->visible);
        QVERIFY(memo("HeaderCaption")->visible);
        QCOMPARE(memo("HeaderCaption")->rotation, 90);
        // Kept as a number, since the memo it comes from is gone after the next load.
        const double nameLeft = memo("HeaderName")->left;
        // Memos shift by the page width less 794 pixels. A portrait page of 210 mm is 793.70
        // pixels wide, so 300 becomes 299.70 pixels, or 79.30 mm.
        QVERIFY(qAbs(nameLeft - mm(300 + 210 * 96 / 25.4 - 794)) < 1e-6);
        QVERIFY(qAbs(memo("HeaderTel1")->left - mm(40)) < 1e-6);   // 20 is below 40
        auto* pic = r.FindObject<report::PictureObject>(QStringLiteral("HeaderLogo"));
        // The logo neither shifts with the page nor is held to the minimum of 40: its 20 pixels
        // stay 20, about 5.29 mm.
        QVERIFY(qAbs(pic->left - mm(20)) < 1e-6);
        QCOMPARE(pic->Image().size(), QSize(16, 16));
        // On the first page only.
        QVERIFY(r.ExportPdf(pdf(QStringLiteral("letterhead"))));
        QVERIFY(rtk::Squeeze(rtk::PdfText(pdf(QStringLiteral("letterhead")), 1)).contains(rtk::Squeeze(QStringLiteral("Tel1 :021-555"))));
        QVERIFY(rtk::Squeeze(rtk::PdfText(pdf(QStringLiteral("letterhead")), 1)).contains(rtk::Squeeze(QStringLiteral("خيابان آزادي"))));
        QVERIFY(!rtk::Squeeze(rtk::PdfText(pdf(QStringLiteral("letterhead")), 2)).contains(rtk::Squeeze(QStringLiteral("Tel1"))));

        // Landscape: every memo moves right by the extra width; the logo does not.
        QVERIFY(FDM1->LoadReport(kBase + QStringLiteral(".fr3")));
        // Turned before the header is added, because the shift is worked out from the page's width
        // at that moment. The fresh load above has removed the portrait header.
        r.Model().Pages().first()->orientation = report::Orientation::Landscape;
        FDM1->AddHeadrToReport(r);
        // 87 mm is the extra width of the turned page, 297 less 210.
        QVERIFY(qAbs(memo("HeaderName")->left - (nameLeft + 87)) < 1e-6);
        // The minimum of 40 applies to the shifted place, not to the stored one: 20 + 1122.52 -
        // 794 gives 348.52 pixels, so nothing is raised here.
        QVERIFY(qAbs(memo("HeaderTel1")->left - mm(20 + 297 * 96 / 25.4 - 794)) < 1e-6);
        QVERIFY(qAbs(r.FindObject<report::PictureObject>(QStringLiteral("HeaderLogo"))->left - mm(20)) < 1e-6);

        // Through the print path, by the flag the caller passes.
        QVERIFY(FDM1->LoadReport(kBase + QStringLiteral(".fr3")));
        r.PrintSettings().outputFile = pdf(QStringLiteral("withheader"));
        FDM1->ShowMyReport(true, false);
        QVERIFY(rtk::Squeeze(rtk::PdfText(pdf(QStringLiteral("withheader")), 1)).contains(rtk::Squeeze(QStringLiteral("021-555"))));

        // A company without a layout row prints without a letterhead.
        w->master(QStringLiteral("DELETE FROM PHeader"));
        QVERIFY(FDM1->LoadReport(kBase + QStringLiteral(".fr3")));
        const QStringList before = bandNames(r);
        FDM1->AddHeadrToReport(r);
        QCOMPARE(bandNames(r), before);
        w->master(QStringLiteral("DELETE FROM Co_POptions"));
    }

    void faxWritesOneImageOfAllPages()
    {
        // A file name with a dot inside it: the image and the name shown in the dialog are both
        // expected to be Repr3.
        writeFile(AppPaths().ReportPath + QStringLiteral("Rep.A.fr3"), shippedTemplate());
        QVERIFY(FDM1->LoadReport(QStringLiteral("Rep.A.fr3")));
        const QString tif = AppPaths().TmpPath + QStringLiteral("Repr3.tif");
        // An image left from an earlier fax, which must disappear along with the new one.
        writeFile(AppPaths().TifPath + QStringLiteral("old.Tif"), "x");
        qxtest::DialogScript script;
        QString name;
        // Both start at 0, so an image that cannot be opened fails the comparisons below.
        int pages = 0, dpi = 0;
        // The image is read while the dialog is open, since closing it deletes the file.
        script.Do([&](QDialog& d) {
            auto* f = qobject_cast<TFSendFax*>(&d);
            QVERIFY(f);
            name = f->RepName;
            if (TIFF* t = TIFFOpen(QFile::encodeName(tif).constData(), "r")) {
                // A TIFF holds each page as a directory of its own, so their number is the number
                // of pages.
                pages = TIFFNumberOfDirectories(t);
                // TIFFGetField takes its result pointer as a variable argument that the compiler
                // does not check; for the resolution it must point to a float.
                float x = 0;
                TIFFGetField(t, TIFFTAG_XRESOLUTION, &x);
                dpi = qRound(x);
                TIFFClose(t);
            }
            d.reject();
        });
        FDM1->ShowMyReport(false, true);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'\n')));
        QCOMPARE(name, QStringLiteral("Repr3"));
        QCOMPARE(pages, 2);
        QCOMPARE(pages, FDM1->frxReport1.PageCount());
        QCOMPARE(dpi, 200);
        // Closing the dialog removes the images.
        QVERIFY(!QFile::exists(tif));
        QVERIFY(!QFile::exists(AppPaths().TifPath + QStringLiteral("old.Tif")));
    }

    void designModeOpensTheDesigner()
    {
        OpenReportsInDesign = true;
        // A second report group, so that there is a choice to make: the designer is expected to
        // start with the group of the lower id.
        const int second = w->masterValue(QStringLiteral("INSERT INTO RepGroup (Co_Id, RG_Name) VALUES (1, 'ب') RETURNING RG_RowID")).toInt();
        QVERIFY(FDM1->LoadReport(kBase + QStringLiteral(".fr3")));
        // Set only to show that nothing is printed: the file must not exist at the end.
        FDM1->frxReport1.PrintSettings().outputFile = pdf(QStringLiteral("design"));
        FDM1->PrinterName = QStringLiteral("x");
        qxtest::DialogScript script;
        QStringList bands;
        script.Do([&](QDialog& d) {
            auto* designer = qobject_cast<report::ReportDesigner*>(&d);
            QVERIFY(designer);
            bands = bandNames(designer->DesignedReport());
            d.reject();
        });
        // The letterhead is asked for, yet the designer must receive the template's own bands,
        // without a HeaderBand that could be saved into it.
        FDM1->ShowMyReport(true, false);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'\n')));
        QCOMPARE(FDM1->DesignerState, Type_DesignerState::DS_Edit);
        QCOMPARE(FDM1->RepGroupId, qMin(w->userGroup, second));
        QVERIFY(!bands.contains(QStringLiteral("HeaderBand")));
        QVERIFY(!QFile::exists(pdf(QStringLiteral("design"))));
        // The one-time printer is dropped on this path too, although nothing was printed.
        QVERIFY(FDM1->PrinterName.isEmpty());
        w->master(QStringLiteral("DELETE FROM RepGroup WHERE RG_RowID = %1").arg(second));
    }
};

QX_TEST_CLASS(TstReportFunctions)
QX_TEST_CLASS(TstReportPrinting)
#include "tst_reports.moc"
