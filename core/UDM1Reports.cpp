// The company data module's print path: the template chooser, loading a template from the
// company's report folder, the letterhead, print / preview / export / fax / design by the
// company's options, the printer settings kept per user, and the designer's save into the
// report folder and the report catalogue.

#include "core/ErrorLog.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USelectReport.h"
#include "core/USysUtils.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Printing.h"
#include "platform/report/ReportDesigner.h"
#include "platform/report/TemplateFile.h"
#include "platform/report/USendFax.h"
#include "platform/widgets/Modal.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <utility>

bool OpenReportsInDesign = false;

namespace {

const QString kPrintOptionKey = QStringLiteral("PrintOption");
const QString kMsgPrintFailed = QStringLiteral("پروسه چاپ به درستي انجام نشد");
const QString kMsgPreviewError = QStringLiteral("خطا در چاپ گزارش");
const QString kMsgPrintError = QStringLiteral("خطا در چاپ\rPrint Error");
const QString kMsgVariantsFull = QStringLiteral("براي اين گزارش شماره نسخه جديدي باقي نمانده است");
const QString kMsgNameTaken = QStringLiteral("گزارشي با اين نام در فهرست گزارشات وجود دارد");
const QString kAskDescCaption = QStringLiteral("ورود شرح ");
const QString kAskDescPrompt = QStringLiteral("در صورت تمايل شرح گزارش را وارد نمائيد");

// The engine's units of the letterhead layout are pixels at 96 per inch.
double pxToMm(double px) { return px * 25.4 / 96.0; }
constexpr double kA4WidthPx = 794;

// The company that owns the connected year database.
const char* const kOwnerCompany =
    "(SELECT y.Co_Id FROM dbo.Years y WHERE lower(y.Year_DbNAme) = lower(:DbName) ORDER BY y.Year_Id LIMIT 1)";

enum class HeaderLabel { None, Tax, Tel1, Tel2, Fax, Address, Web, Mail };

struct HeaderItem {
    const char* field;    // of Company
    const char* suffix;   // of the PHeader columns
    const char* flag;     // of Co_POptions; nullptr: always shown
    HeaderLabel label;
    bool rightToLeft;
};

// The nine letterhead items in the order they are built.
const HeaderItem kHeaderItems[] = {
    {"Co_TaxCode", "Code", "Co_TaxV", HeaderLabel::Tax, false},
    {"co_name", "Name", nullptr, HeaderLabel::None, true},
    {"Co_Desc", "Desc", "Co_HDescV", HeaderLabel::None, true},
    {"Co_Tel1", "Tel1", "Co_Tel1V", HeaderLabel::Tel1, false},
    {"Co_Tel2", "Tel2", "Co_Tel2V", HeaderLabel::Tel2, false},
    {"Co_Fax", "Fax", "Co_TelFaxV", HeaderLabel::Fax, false},
    {"Co_Add1", "Add", "Co_AddrV", HeaderLabel::Address, true},
    {"Co_www", "Web", "Co_WebV", HeaderLabel::Web, false},
    {"Co_Email", "Mail", "Co_EmailV", HeaderLabel::Mail, false},
};

struct HeaderLabels {
    QString tel1 = QStringLiteral("Tel1 :"), tel2 = QStringLiteral("Tel2 :"), fax = QStringLiteral("Fax :"),
            tax = QStringLiteral("TaxCode :"), address;

    QString Of(HeaderLabel l) const
    {
        switch (l) {
        case HeaderLabel::Tax: return tax;
        case HeaderLabel::Tel1: return tel1;
        case HeaderLabel::Tel2: return tel2;
        case HeaderLabel::Fax: return fax;
        case HeaderLabel::Address: return address;
        case HeaderLabel::Web: return QStringLiteral("Web :");
        case HeaderLabel::Mail: return QStringLiteral("mail : ");
        case HeaderLabel::None: break;
        }
        return {};
    }
};

// ReadHeaderLabels: the five label texts of the active company; a default where empty.
HeaderLabels readHeaderLabels()
{
    HeaderLabels l;
    db::Query q(&FDM0->MDB_Connection);
    q.SetSQL(QStringLiteral("SELECT Co_Tel1Lbl, Co_Tel2Lbl, Co_TelFaxLbl, Co_TaxLbl, Co_AddrLbl FROM dbo.Co_POptions "
                            "WHERE Co_Id = :Co_Id"));
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    q.Open();
    if (q.IsEmpty())
        return l;
    const std::pair<const char16_t*, QString*> cols[] = {{u"Co_Tel1Lbl", &l.tel1}, {u"Co_Tel2Lbl", &l.tel2},
                                                         {u"Co_TelFaxLbl", &l.fax}, {u"Co_TaxLbl", &l.tax},
                                                         {u"Co_AddrLbl", &l.address}};
    for (const auto& [col, out] : cols) {
        const QString v = q.FieldByName(col).AsString();
        if (!v.isEmpty())
            *out = v;
    }
    return l;
}

// The name itself when the report has no object of that name, else the name numbered.
QString freeName(const report::Template& t, const QString& name)
{
    return t.Find(name) ? t.UniqueName(name) : name;
}

// The file name of a template without its folder, with its first "." and the three
// characters after it taken out ("Rep.A.fr3" gives "Repr3").
QString faxBaseName(const QString& fileName)
{
    QString n = QFileInfo(fileName).fileName();
    const qsizetype dot = n.indexOf(u'.');
    if (dot >= 0)
        n.remove(dot, 4);
    return n;
}

// A catalogue name typed into the save dialog: the file name alone, without ".fr3".
QString catalogueName(const QString& chosen)
{
    QString n = QFileInfo(chosen).fileName().trimmed();
    if (n.endsWith(QStringLiteral(".fr3"), Qt::CaseInsensitive))
        n.chop(4);
    return n;
}

// SaveDialog1: the name of a template file in the report folder; false when cancelled.
bool askReportFile(QString& chosen)
{
    QFileDialog dialog(ui::MainWindow(), QString(), AppPaths().ReportPath, QStringLiteral("فايل گزارش(Fr3) (*.Fr3 *.fr3)"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (ui::ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    chosen = dialog.selectedFiles().first();
    return !catalogueName(chosen).isEmpty();
}

QVariant catalogueValue(const QString& sql, const QString& name)
{
    db::Query q(&FDM0->MDB_Connection);
    q.SetSQL(sql);
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    if (q.Params().Find(u"Name"))
        q.ParamByName(u"Name").SetAsString(name);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}


bool itemIsReadOnly(const QString& fileName)
{
    return catalogueValue(QStringLiteral("SELECT IsReadOnly FROM dbo.RepItem WHERE Co_ID = :Co_Id AND lower(RepFileName) "
                                         "= lower(:Name) ORDER BY RepID LIMIT 1"),
                          fileName)
        .toBool();
}

// The group a template saved from the designer goes to: RepGroupId when it is one of
// the company's groups, else the company's first user group, else its system group.
QVariant targetGroup(int repGroupId)
{
    db::Query q(&FDM0->MDB_Connection);
    q.SetSQL(QStringLiteral("SELECT RG_RowID FROM dbo.RepGroup WHERE Co_Id = :Co_Id "
                            "ORDER BY (RG_RowID = :Id) DESC, (RG_ParentId IS NULL AND NOT IsSystemGroup) DESC, RG_RowID LIMIT 1"));
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    q.ParamByName(u"Id").SetAsInteger(repGroupId);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0).Value();
}

// The preview as a child window of the main window's work area (a window of its own when
// there is none). It keeps its own copy of the prepared pages.
void showPreviewWindow(report::Report& r)
{
    // Asked from a modal dialog, a child window would open behind it: the preview is modal too.
    if (r.PreviewSettings().modal || QApplication::activeModalWidget()) {
        report::PreviewWindow::ShowModal(r, QApplication::activeModalWidget() ? QApplication::activeModalWidget() : ui::MainWindow());
        return;
    }
    std::unique_ptr<report::Report> copy = r.PreparedCopy();
    QWidget* main = ui::MainWindow();
    QMdiArea* area = main ? main->findChild<QMdiArea*>() : nullptr;
    auto* preview = new report::PreviewWindow(*copy);
    copy.release()->setParent(preview);
    preview->setAttribute(Qt::WA_DeleteOnClose);
    if (area) {
        QMdiSubWindow* sub = area->addSubWindow(preview);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->resize(qMin(area->width(), 900), qMin(area->height(), 700));
        sub->show();
    } else {
        preview->setParent(main, Qt::Window);
        preview->show();
    }
}

} // namespace

QVariant ReportItemId(const QString& fileName)
{
    return catalogueValue(QStringLiteral("SELECT RepID FROM dbo.RepItem WHERE Co_ID = :Co_Id AND lower(RepFileName) = "
                                         "lower(:Name) ORDER BY RepID LIMIT 1"),
                          fileName);
}

// ---------------------------------------------------------------------------------------
// Choosing and loading a template

QString TFDM1::CreateSelectReport(const QString& ReportName)
{
    QString chosen = ReportName;
    {
        TFSelectReport chooser(ui::MainWindow());
        chooser.Init(ReportName);
        if (chooser.result() == mrOk && !chooser.ReportName.isEmpty())
            chosen = chooser.ReportName;
    }
    BaseRepFileName = ReportName;
    return chosen + QStringLiteral(".fr3");
}

bool TFDM1::LoadReport(const QString& FileName)
{
    frxReport1.Clear();
    if (frxReport1.LoadFromFolder(AppPaths().ReportPath, FileName)) {
        frxReport1.SetConnection(&MSConnection1);
        return true;
    }
    ShowMsg(kMsgReportFileNotFound + AppPaths().ReportPath + FileName);
    return false;
}

QString TFDM1::WriteCatalogueTemplates(const QString& folder)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QGuiApplication::restoreOverrideCursor(); }
    } restore;
    // The catalogue as it is now, not as it was when last opened.
    if (MsRepItems.Active())
        MsRepItems.Refresh();
    else {
        MsRepItems.SetConnection(&FDM0->MDB_Connection);
        MsRepItems.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
        MsRepItems.Open();
    }
    for (MsRepItems.First(); !MsRepItems.Eof(); MsRepItems.Next()) {
        // Only a plain file name: nothing is written outside the folder.
        const QString name = QFileInfo(MsRepItems.FieldByName(u"RepFileName").AsString().trimmed()).fileName();
        if (name.isEmpty() || name == u"." || name == u"..")
            continue;
        QFile f(QDir(folder).filePath(name + QStringLiteral(".fr3")));
        const QByteArray data = MsRepItems.FieldByName(u"RepFileData").AsBytes();
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
            return f.fileName() + QStringLiteral(": ") + f.errorString();
    }
    return {};
}

// ---------------------------------------------------------------------------------------
// The letterhead

report::Report& TFDM1::AddHeadrToReport(report::Report& MyRep)
{
    report::Template& t = MyRep.Model();
    const QList<report::Page*> pages = t.Pages();
    if (pages.isEmpty())
        return MyRep;
    report::Page* page = pages.first();
    const double extraPx = page->Width() * 96.0 / 25.4 - kA4WidthPx;

    const QString dbName = MSConnection1.Database();
    for (db::Query* q : {&MSHeader, &MSOption, &frxCompanyQuery}) {
        q->Close();
        q->SetConnection(&FDM0->MDB_Connection);
    }
    frxCompanyQuery.SetSQL(QStringLiteral("SELECT c.* FROM dbo.Company c WHERE c.Co_Id = ") + QLatin1String(kOwnerCompany));
    MSHeader.SetSQL(QStringLiteral("SELECT h.* FROM dbo.PHeader h WHERE h.Co_Id = ") + QLatin1String(kOwnerCompany));
    MSOption.SetSQL(QStringLiteral("SELECT o.* FROM dbo.Co_POptions o WHERE o.Co_Id = ") + QLatin1String(kOwnerCompany));
    for (db::Query* q : {&MSHeader, &MSOption, &frxCompanyQuery}) {
        q->ParamByName(u"DbName").SetAsString(dbName);
        q->Open();
    }
    auto closeAll = [this] {
        MSHeader.Close();
        MSOption.Close();
    };
    if (MSHeader.IsEmpty() || MSOption.IsEmpty()) {
        closeAll();
        return MyRep;
    }

    // The band: first on the first page, locked in the designer, with a gap under it.
    report::Band* band = t.AddBand(page, report::BandKind::ReportTitle, freeName(t, QStringLiteral("HeaderBand")));
    page->MoveChild(band, 0);
    band->height = pxToMm(CompanyOptions().Co_HBandHeight > 0 ? CompanyOptions().Co_HBandHeight : 120);
    band->stretch = true;
    band->locked = true;
    report::Band* gap = t.AddBand(band, report::BandKind::Child, freeName(t, QStringLiteral("HeaderGap")));
    gap->height = pxToMm(5);
    gap->locked = true;
    auto* frame = t.Add<report::ShapeObject>(band, freeName(t, QStringLiteral("HeaderShape")));
    frame->shape = report::ShapeKind::RoundRect;
    frame->SetRect(0, 0, page->ContentWidth(), band->height);

    const bool haveCompany = !frxCompanyQuery.IsEmpty();
    auto companyText = [&](const char* field) {
        return haveCompany ? frxCompanyQuery.FieldByName(QString::fromLatin1(field)).AsString() : QString();
    };

    // PlaceMakerCaption: the product's caption down the band's side.
    auto* caption = t.Add<report::TextObject>(band, freeName(t, QStringLiteral("HeaderCaption")));
    caption->expressions = false;
    caption->visible = CompanyOptions().Co_VoskLogoV;
    if (CompanyOptions().Co_VoskLogoV) {
        caption->text = QStringLiteral("ويتساافزار کاروسین");
        caption->rotation = 90;
        caption->direction = report::Direction::RightToLeft;
        caption->fontBold = true;
        caption->fontFamily = QStringLiteral("Lotus");
        caption->fontSize = 8;
        caption->hAlign = report::HAlign::Center;
        caption->vAlign = report::VAlign::Center;
        caption->wordWrap = true;
        caption->SetRect(pxToMm(8), pxToMm(2), pxToMm(25), pxToMm(80));
    }

    // PlaceHeaderField for each item. The texts are the company's values themselves,
    // printed as they are: a bracket in a company's name is not read as an expression.
    const HeaderLabels labels = readHeaderLabels();
    for (const HeaderItem& item : kHeaderItems) {
        const QString s = QString::fromLatin1(item.suffix);
        auto col = [&](const char* prefix) { return MSHeader.FieldByName(QString::fromLatin1(prefix) + s); };
        auto* m = t.Add<report::TextObject>(band, freeName(t, QStringLiteral("Header") + s));
        m->expressions = false;
        double leftPx = col("L_").AsFloat() + extraPx;
        if (leftPx < 40)
            leftPx = 40;
        m->text = labels.Of(item.label) + companyText(item.field);
        m->wordWrap = false;
        m->vAlign = report::VAlign::Center;
        m->fontUnderline = s == u"Name";
        m->SetRect(pxToMm(leftPx), pxToMm(col("T_").AsInteger()), pxToMm(col("W_").AsInteger()), pxToMm(col("H_").AsInteger()));
        const QString font = col("FN_").AsString().trimmed();
        if (!font.isEmpty())
            m->fontFamily = font;
        if (col("FS_").AsInteger() > 0)
            m->fontSize = col("FS_").AsInteger();
        m->fontBold = col("B_").AsBoolean();
        const QString align = col("A_").AsString().trimmed();
        m->hAlign = align == u"Left" ? report::HAlign::Left : align == u"Center" ? report::HAlign::Center : report::HAlign::Right;
        m->visible = !item.flag || MSOption.FieldByName(QString::fromLatin1(item.flag)).AsBoolean();
        m->direction = item.rightToLeft ? report::Direction::RightToLeft : report::Direction::LeftToRight;
    }

    // The logo: not moved with the page's width.
    auto* logo = t.Add<report::PictureObject>(band, freeName(t, QStringLiteral("HeaderLogo")));
    logo->SetRect(pxToMm(MSHeader.FieldByName(u"L_Image").AsFloat() - 10), pxToMm(MSHeader.FieldByName(u"T_Image").AsInteger()),
                  pxToMm(MSHeader.FieldByName(u"W_Image").AsInteger()), pxToMm(MSHeader.FieldByName(u"H_Image").AsInteger()));
    if (haveCompany) {
        const QByteArray bytes = frxCompanyQuery.FieldByName(u"Co_Logo").AsBytes();
        if (!bytes.isEmpty())
            logo->SetImage(QImage::fromData(bytes));
    }
    for (report::VisualObject* o : band->Objects())
        o->locked = true;
    closeAll();
    return MyRep;
}

// ---------------------------------------------------------------------------------------
// Printing

void TFDM1::ReadPrintSettings(QString& Printer, int& Copies, int& Mode, int& OnSheet, bool* chosen)
{
    QVariant printer = QString(), copies = -1, mode = -1, onSheet = -1;
    try {
        ReadAppRegSubValue(kPrintOptionKey, rkText, QStringLiteral("PrinterName"), printer);
        ReadAppRegSubValue(kPrintOptionKey, rkInteger, QStringLiteral("PrintNumOfCopy"), copies);
        ReadAppRegSubValue(kPrintOptionKey, rkInteger, QStringLiteral("PrinterMode"), mode);
        ReadAppRegSubValue(kPrintOptionKey, rkInteger, QStringLiteral("PrintOnSheet"), onSheet);
    } catch (const std::exception& e) {
        ShowMsg(QStringLiteral("ERegistryException error raised, When Reading Registry : ") + ExceptionMessage(e));
    }
    // Defaults for what is missing or not valid; a printer no longer installed is the
    // system's default printer.
    Printer = printer.toString().trimmed();
    if (chosen)
        *chosen = !Printer.isEmpty();
    if (Printer.isEmpty() || report::ResolvePrinterName(Printer) != Printer)
        Printer = QStringLiteral("Default");
    Copies = copies.isNull() ? 1 : copies.toInt();
    if (Copies <= 0)
        Copies = 1;
    Mode = mode.isNull() ? 0 : mode.toInt();
    if (Mode < 1 || Mode > 3)
        Mode = 0;
    OnSheet = onSheet.isNull() ? 0 : onSheet.toInt();
    if (OnSheet < 0)
        OnSheet = 0;
}

void TFDM1::frxReport1AfterPrintReport(const report::PrintOptions& Used)
{
    try {
        WriteAppRegSubValue(kPrintOptionKey, rkText, QStringLiteral("PrinterName"), Used.printerName);
        if (Used.showDialog) {
            WriteAppRegSubValue(kPrintOptionKey, rkInteger, QStringLiteral("PrintNumOfCopy"), Used.copies);
            WriteAppRegSubValue(kPrintOptionKey, rkInteger, QStringLiteral("PrinterMode"), Used.printMode);
            WriteAppRegSubValue(kPrintOptionKey, rkInteger, QStringLiteral("PrintOnSheet"), Used.onSheet);
        }
    } catch (const std::exception& e) {
        ShowMsg(QStringLiteral("ERegistryException error raised, When Reading Registry : ") + ExceptionMessage(e));
    }
}

void TFDM1::CreateTifFile(const QString& ReportName)
{
    const QString path = AppPaths().TmpPath + ReportName + QStringLiteral(".tif");
    QFile::remove(path);
    if (!frxReport1.ExportTiff(path, 200))
        ShowMsg(frxReport1.LastError());
}

int TFDM1::DesignReport()
{
    frxReport1.SetConnection(&MSConnection1);
    frxReport1.AfterPrint = [this](const report::PrintOptions& used) { frxReport1AfterPrintReport(used); };
    return report::ReportDesigner::Design(
        frxReport1, [this](report::Report& r, bool saveAs) { return frxDesigner1SaveReport(r, saveAs); });
}

void TFDM1::ShowMyReport(bool ShowHeader, bool SendFax)
{
    const int askedCopies = std::exchange(PrintCopies, 0);
    try {
        frxReport1.SetConnection(&MSConnection1);
        frxReport1.AfterPrint = [this](const report::PrintOptions& used) { frxReport1AfterPrintReport(used); };
        if (OpenReportsInDesign) {
            DesignerState = Type_DesignerState::DS_Edit;
            db::Query q(&FDM0->MDB_Connection);
            q.SetSQL(QStringLiteral("SELECT COALESCE(min(RG_RowID), 0) FROM dbo.RepGroup WHERE Co_Id = :Co_Id "
                                    "AND RG_ParentId IS NULL AND NOT IsSystemGroup"));
            q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
            q.Open();
            RepGroupId = q.Fields(0).AsInteger();
            q.Close();
            DesignReport();
            PrinterName.clear();
            return;
        }
        if (ShowHeader)
            AddHeadrToReport(frxReport1);
        if (SendFax) {
            if (frxReport1.Prepare()) {
                const QString base = faxBaseName(frxReport1.FileName());
                CreateTifFile(base);
                ChangeResulation(base);
                TFSendFax fax(ui::MainWindow());
                fax.RepName = base;
                fax.TifPath = AppPaths().TifPath;
                fax.TmpPath = AppPaths().TmpPath;
                ui::ExecModal(fax);
            } else {
                ShowMsg(frxReport1.LastError());
            }
            PrinterName.clear();
            return;
        }
        QString printer;
        int copies = 1, mode = 0, onSheet = 0;
        bool chosen = false;
        ReadPrintSettings(printer, copies, mode, onSheet, &chosen);
        report::PrintOptions& o = frxReport1.PrintSettings();
        o.printerName = PrinterName.isEmpty() ? printer : PrinterName;
        o.copies = askedCopies > 0 ? askedCopies : copies;
        o.printMode = mode;
        o.onSheet = onSheet;
        o.showDialog = CompanyOptions().P_ShowPrintOption;
        // Straight to a printer only once one has been chosen on this computer (or named
        // for this print, or a file asked for): until then, as on a new installation, the
        // preview, from which the user prints and so chooses one.
        int output = CompanyOptions().P_PrinterOutPut;
        if (output == 0 && !chosen && PrinterName.isEmpty() && o.outputFile.isEmpty() && !o.showDialog)
            output = 1;
        switch (output) {
        case 0:
            if (!frxReport1.Prepare())
                ShowMsg(frxReport1.LastError());
            else if (frxReport1.Print(o) == report::PrintResult::Failed)
                ShowMsg(kMsgPrintFailed);
            break;
        case 1:
            try {
                if (!frxReport1.Prepare())
                    ShowMsg(kMsgPreviewError + QStringLiteral("\r\n") + frxReport1.LastError());
                else
                    showPreviewWindow(frxReport1);
            } catch (const std::exception&) {
                ShowMsg(kMsgPreviewError);
            }
            break;
        default:
            report::ExportWithDialog(frxReport1, QStringLiteral("xlsx"));
            break;
        }
        PrinterName.clear();
    } catch (const std::exception& e) {
        LogText(objectName(), QStringLiteral("Print Error: ") + ExceptionMessage(e));
        ShowMsg(kMsgPrintError);
    }
}

// ---------------------------------------------------------------------------------------
// The designer's save

QString TFDM1::NextVariantName()
{
    db::Query q(&FDM0->MDB_Connection);
    q.SetSQL(QStringLiteral("SELECT count(*) FROM dbo.RepItem WHERE Co_ID = :Co_Id AND lower(BaseOnName) = lower(:Name)"));
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    q.ParamByName(u"Name").SetAsString(BaseRepFileName);
    q.Open();
    // The next number after the variants there are; a number whose name is taken (a
    // variant deleted on the way) is skipped so that no template is overwritten.
    for (int n = q.Fields(0).AsInteger() + 1; n <= 9999; ++n) {
        const QString name = BaseRepFileName + QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0'));
        if (ReportItemId(name).isNull() && !QFileInfo::exists(AppPaths().ReportPath + name + QStringLiteral(".fr3")))
            return name;
    }
    return {};
}

namespace {

// InsertReportItem: the template into the report folder under `fileName` and a new
// catalogue item for it, with a description the user may give.
bool insertReportItem(TFDM1& dm, report::Report& r, const QString& fileName, const QString& userName, bool variant)
{
    const QString path = report::SafeTemplatePath(AppPaths().ReportPath, fileName + QStringLiteral(".fr3"));
    if (AppPaths().ReportPath.isEmpty() || path.isEmpty()) {
        ShowMsg(kMsgReportFileNotFound + AppPaths().ReportPath + fileName);
        return false;
    }
    if (!r.SaveToFile(path)) {
        ShowMsg(r.LastError());
        return false;
    }
    const QByteArray data = r.SaveToBytes();
    QString desc;
    const bool described = InputQueryText(QFont(), kAskDescCaption, kAskDescPrompt, QString(), desc);
    db::Query q(&FDM0->MDB_Connection);
    q.SetSQL(QStringLiteral(
        "INSERT INTO dbo.RepItem (Co_ID, GroupID, RepFileName, RepUserName, RepUserDesc, RepFileSize, RepFileData, "
        "IsReadOnly, BaseOnName, BaseOnID) VALUES (:Co_Id, :GroupID, :RepFileName, :RepUserName, :RepUserDesc, "
        ":RepFileSize, :RepFileData, false, :BaseOnName, :BaseOnID)"));
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    q.ParamByName(u"GroupID").SetValue(targetGroup(dm.RepGroupId));
    q.ParamByName(u"RepFileName").SetAsString(fileName);
    q.ParamByName(u"RepUserName").SetAsString(userName);
    q.ParamByName(u"RepUserDesc").SetValue(described ? QVariant(desc) : QVariant());
    q.ParamByName(u"RepFileSize").SetAsInteger(QFileInfo(path).size());
    q.ParamByName(u"RepFileData").SetAsBytes(data);
    q.ParamByName(u"BaseOnName").SetValue(variant ? QVariant(dm.BaseRepFileName) : QVariant());
    q.ParamByName(u"BaseOnID").SetValue(variant ? ReportItemId(dm.BaseRepFileName) : QVariant());
    q.ExecSQL();
    if (dm.MsRepItems.Active())
        dm.MsRepItems.Refresh();
    return true;
}

// UpdateReportItem: the template written again to its own file, and its catalogue item's
// size and bytes.
bool updateReportItem(TFDM1& dm, report::Report& r)
{
    // Written in place: a save that fails leaves the old file as it was.
    const QString path = r.FileName();
    if (!r.SaveToFile(path)) {
        ShowMsg(r.LastError());
        return false;
    }
    db::Query q(&FDM0->MDB_Connection);
    q.SetSQL(QStringLiteral("UPDATE dbo.RepItem SET RepFileSize = :Size, RepFileData = :Data WHERE Co_ID = :Co_Id "
                            "AND lower(RepFileName) = lower(:Name) AND NOT IsReadOnly"));
    q.ParamByName(u"Size").SetAsInteger(QFileInfo(path).size());
    q.ParamByName(u"Data").SetAsBytes(r.SaveToBytes());
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    q.ParamByName(u"Name").SetAsString(QFileInfo(path).completeBaseName());
    q.ExecSQL();
    if (dm.MsRepItems.Active())
        dm.MsRepItems.Refresh();
    return true;
}

} // namespace

bool TFDM1::frxDesigner1SaveReport(report::Report& Report, bool SaveAs)
{
    if (DesignerState == Type_DesignerState::DS_Edit && Report.FileName().isEmpty())
        DesignerState = Type_DesignerState::DS_New;

    if (DesignerState == Type_DesignerState::DS_Edit) {
        // A standard (read-only) template is never written over: saving it makes a variant.
        const QString own = QFileInfo(Report.FileName()).completeBaseName();
        if (!SaveAs && !itemIsReadOnly(own))
            return updateReportItem(*this, Report);
        if (BaseRepFileName.isEmpty())
            BaseRepFileName = Report.FileName();
        BaseRepFileName = QFileInfo(BaseRepFileName).completeBaseName();
        const QString ownPath = Report.FileName();
        const bool ownWritable = !itemIsReadOnly(own);
        bool inserted = false;
        QString chosen;
        if (askReportFile(chosen)) {
            const QString variant = NextVariantName();
            if (variant.isEmpty()) {
                ShowMsg(kMsgVariantsFull);
            } else {
                if (MsRepItems.Active())
                    MsRepItems.Refresh();
                inserted = insertReportItem(*this, Report, variant, catalogueName(chosen), true);
            }
        }
        // After a save as, whether or not a variant was made, the template's own file and
        // catalogue item are written too (UpdateReportItem); a standard template never is.
        if (ownWritable) {
            Report.SetFileName(ownPath);
            updateReportItem(*this, Report);
        }
        return inserted;
    }

    QString chosen;
    if (!askReportFile(chosen))
        return false;
    const QString name = catalogueName(chosen);
    if (!ReportItemId(name).isNull()) {
        ShowMsg(kMsgNameTaken);
        return false;
    }
    return insertReportItem(*this, Report, name, name, false);
}
