#pragma once
// A report: a template with its variables and data, prepared into pages, then previewed,
// printed or exported. The program's print path loads a template (from the report
// folder or the catalogue's bytes), sets variables, parameters, texts and data sets by
// name (names matched without case), and shows or prints it:
//
//   report::Report r;
//   if (!r.LoadFromFolder(reportPath, "RepSanad.fr3")) …          // "file not found"
//   r.SetConnection(&companyConnection);
//   r.Params("Heads").ByName("NuSanad").SetAsInteger(num);          // bound, never spliced
//   r.SetVariable("Basic", 1);
//   r.SetObjectText("Name", "  قطعي شده");
//   r.SetDataSet("FrxTaraz", &rows); r.BindBand("MasterData1", "FrxTaraz");
//   if (!r.Prepare()) ShowMsg(r.LastError());
//   r.ExportPdf(path);  r.Print(options);  report::PreviewWindow::ShowModal(r);

#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/SqlText.h"
#include "platform/report/Objects.h"
#include "platform/report/Prepared.h"

#include <QObject>
#include <functional>
#include <memory>

namespace report {

struct PrintOptions {
    QString printerName = QStringLiteral("Default");   // "Default": the system's default printer
    int copies = 1;
    bool collate = false;     // each copy whole before the next
    int printMode = 0;        // 0 default, 1 split, 2 join, 3 scale: kept for the print path
    int onSheet = 0;          // sheet size for the join and scale modes: kept likewise
    bool showDialog = false;  // the print dialog first
    QString outputFile;       // print into this PDF file rather than to a printer
    int fromPage = 0, toPage = 0;   // 1-based; 0 for all
};

enum class PrintResult { Printed, Cancelled, Failed };

// How the preview opens: a child window of the main window or a modal one.
struct PreviewOptions {
    bool modal = false;
    bool maximized = false;
    int zoomPercent = 100;
};

struct ReportState;

class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(QObject* parent = nullptr);
    ~Report() override;

    // The template ---------------------------------------------------------------
    // Empties the template, the variables, the supplied data sets and the pages.
    void Clear();
    // False, with the reason in LastError(), when the file is missing or is not a
    // template; the report is then empty.
    bool LoadFromFile(const QString& path);
    // A template named by the catalogue, inside the report folder (SafeTemplatePath).
    bool LoadFromFolder(const QString& folder, const QString& name);
    bool LoadFromBytes(const QByteArray& bytes);
    bool SaveToFile(const QString& path);
    QByteArray SaveToBytes() const;
    const QString& FileName() const;
    void SetFileName(const QString& path);
    // The report folder: a picture's file is read only from here (a file name without a
    // folder, SafeTemplatePath). Loading from a folder or a file sets it; Clear empties it.
    void SetFolder(const QString& folder);
    const QString& Folder() const;
    // The picture file a template names, inside the report folder; empty when the name
    // leads elsewhere or there is no folder.
    QString PictureFile(const QString& name) const;

    // A report with this one's template, file name, variables, prepared pages and print
    // settings, but none of its data: what a preview window keeps while the shared report
    // goes on to the next print. It can be shown, printed and exported, not prepared again.
    std::unique_ptr<Report> PreparedCopy() const;

    // The object model a designer changes.
    Template& Model();
    const Template& Model() const;
    template <class T>
    T* FindObject(const QString& name) const { return Model().template FindObject<T>(name); }
    // Sets a text object's text as plain text (never read as expressions, so a name a
    // user typed prints as it is). False when there is no such text object.
    bool SetObjectText(const QString& name, const QString& text);
    bool SetObjectVisible(const QString& name, bool visible);

    // Variables ------------------------------------------------------------------
    void SetVariable(const QString& name, const QVariant& value);
    QVariant Variable(const QString& name) const;
    void ClearVariables();

    // Data -----------------------------------------------------------------------
    // The connection the template's own data sets run on, and one for a single set.
    void SetConnection(db::Connection* connection);
    void SetConnection(const QString& dataSet, db::Connection* connection);
    // Rows the program supplies under a name; they take the place of a template data
    // set of that name. nullptr withdraws them. The report does not own them.
    void SetDataSet(const QString& name, db::DataSet* rows);
    // Binds a data band to a data set by name.
    bool BindBand(const QString& band, const QString& dataSet);
    QString DataSetSQL(const QString& name) const;
    bool SetDataSetSQL(const QString& name, const QString& sql);
    // The parameters of a template data set's SQL, filled by the program. A parameter
    // left unset takes its template expression's value, else null. Raises
    // report::Error for an unknown data set.
    db::ParamList& Params(const QString& dataSet);
    bool SetMacro(const QString& dataSet, const QString& macro, const db::SqlText& text);
    QStringList DataSetNames() const;

    // Running --------------------------------------------------------------------
    // Reads every expression and checks its names without running anything; the
    // designer shows what it returns.
    QStringList Check();
    // Runs the data sets and lays out the pages. False, with the messages in Errors(),
    // on a bad template, a bad expression or a failed data set.
    bool Prepare();
    bool IsPrepared() const;
    int PageCount() const;
    const PreparedReport& Prepared() const;
    const QStringList& Errors() const;
    QString LastError() const;

    // Output (each prepares the report first when needed) --------------------------
    bool ExportPdf(const QString& path);
    // One file a page: folder/prefix1.png, prefix2.png, …; the files written.
    QStringList ExportImages(const QString& folder, const QString& prefix, const QString& format = QStringLiteral("png"),
                             int dpi = 150);
    // Every page in one multi-page TIFF file, black and white, CCITT group 4.
    bool ExportTiff(const QString& path, int dpi = 200);
    bool ExportXlsx(const QString& path);
    bool ExportHtml(const QString& path);
    bool ExportXml(const QString& path);

    PrintResult Print(const PrintOptions& options);
    PrintResult Print() { return Print(PrintSettings()); }
    // The settings the preview's print button uses.
    PrintOptions& PrintSettings();
    PreviewOptions& PreviewSettings();
    // Called after a print with the settings used (the printer actually chosen).
    std::function<void(const PrintOptions& used)> AfterPrint;

private:
    bool ensurePrepared();
    bool fail(const QString& message);
    std::unique_ptr<ReportState> d_;
};

} // namespace report
