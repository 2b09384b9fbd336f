#pragma once
// TFDM1: the company data module. It holds the connection to the active fiscal-year
// database, the shared tables and the visibility-filtered lookups every screen uses, the
// goods lookup lists of the document screens, the company option loaders, and the
// selectors that openers set before opening a shared screen.
//
// Creation (DataModuleCreate) connects as the installation login before a login, which
// checks the year database's update level and does nothing more (that login may read
// nothing of the company); the login creates the module again as the user's own login, and
// then the shared tables, the after-connect work (option loaders, automatic backup, daily
// voucher), the report catalogue and the clean-up of the temporary documents run, once
// per creation. A lost connection is offered to be made again (three failed attempts
// allowed per creation).

#include "core/DocumentKinds.h"
#include "core/FiscalYear.h"
#include "core/UDM1Fwd.h"
#include "core/UMessages.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Table.h"

#include <QDateTime>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

// Members whose types belong to other units or folders are held through pointers to
// forward-declared types, so that this header does not carry their definitions into every
// object that reaches the company module. A member a later folder adds keeps its name here
// in the same way: a pointer to its folder's type, made by that folder.
class TCard;
namespace report {
class Report;
struct PrintOptions;
}

// Messages of the company connection.
inline const QString kDM1MsgConnect = QStringLiteral("550)خطا در برقراري ارتباط با بانک اطلاعاتی نرم افزار.\r\n");
inline const QString kDM1MsgNoVersion = QStringLiteral("جدول مربوط به ویرایش های نرم افزار در بانک اطلاعاتی App خالی می باشد.");
inline const QString kDM1MsgVersion = QStringLiteral("ورژن فایل اجرایی برنامه با ورژن پایگاه داده نرم افزار APP یکسان نیست");
inline const QString kDM1MsgBackup =
    QStringLiteral("خطا در تهيه پشتيباني خودكار\r\nجهت رفع اشكال با شركت rad adiri تماس حاصل نماييد");
// Why a backup is not made on this computer: it reads every table, which only the server
// computer's own path to the database server may.
inline const QString kDM1MsgBackupOnServer =
    QStringLiteral("پشتيبان گيري از اطلاعات تنها در رايانه سرور (رايانه اي که سرور پايگاه داده روي آن نصب است) انجام مي شود.");
inline const QString kDM1MsgSyntax =
    QStringLiteral("خطا در نوع داده ارسال شده برای سرور\r\nلطفا در ورود داده ها دقت نمایید");
inline const QString kDM1AskReconnect =
    QStringLiteral("ارتباط شما با سرور قطع شده است \r\nآیا می خواهید برای اتصال مجدد تلاش شود");
inline const QString kDM1MsgCannotWork = QStringLiteral(
    "در این حالت شما نمی توانید از نرم افزار خود استفاده نمایید\r\nبهتر است از نرم افزار خارج شده و در ابتدا ایراد را بر طرف نمایید");
// A write sent to the server whose reply the broken link took with it (db::Error::IsOutcomeUnknown).
inline const QString kDM1MsgWriteUnknown = QStringLiteral(
    "ارتباط با سرور هنگام ثبت اطلاعات قطع شد و معلوم نیست که این اطلاعات ثبت شده است یا نه.\r\n"
    "لطفا پیش از ثبت دوباره، وجود آن را بررسی نمایید");

// Fragments the document screens give the goods lists' macros (values go as parameters:
// the warehouse in :A_Code, a goods group or section code in :GI_Code, a search pattern in
// :SearchText with '%' and '_' as wildcards). Names and codes are searched in their
// comparison form (dbo.FarsiFold).
namespace kala {
inline const db::SqlText kWarehouseCondition = "AND I.A_Code = :A_Code";
// The warehouse's goods kept by model, or by serial (the model/colour and serial transfers).
inline const db::SqlText kWarehouseModelCondition = "AND I.A_Code = :A_Code AND K.Model_Flag";
inline const db::SqlText kWarehouseSerialCondition = "AND I.A_Code = :A_Code AND K.Serial_flag";
inline const db::SqlText kGroupCondition = "AND K.K_GI LIKE :GI_Code || '%'";
inline const db::SqlText kNameSearch = "AND dbo.FarsiFold(K.K_Name1) ILIKE dbo.FarsiFold(:SearchText)";
inline const db::SqlText kCodeSearch =
    "AND (dbo.FarsiFold(K.K_Code) ILIKE dbo.FarsiFold(:SearchText) OR dbo.FarsiFold(K.K_CodeUser) ILIKE dbo.FarsiFold(:SearchText) "
    "OR dbo.FarsiFold(K.Barcode) ILIKE dbo.FarsiFold(:SearchText))";
inline const db::SqlText kOrderByName = "ORDER BY K_Name1";
inline const db::SqlText kOrderByWarehouseAndCode = "ORDER BY I.A_Code, I.K_Code";
inline const db::SqlText kOrderByCode = "ORDER BY I.K_Code";
} // namespace kala

class TFDM1 : public QObject {
    Q_OBJECT
public:
    explicit TFDM1(QObject* parent = nullptr);
    ~TFDM1() override;

    db::Connection MSConnection1;
    db::Connection MSConnection2;
    db::Query TmpQuery, TmpQuery2;
    db::StoredProc SP_Temp;
    db::Query MsTemp;
    db::Table MSTableData;
    db::Query MSHeader, MSOption;
    // The report catalogue of the active company (master connection).
    db::Query MsRepGroup, MsRepItems;

    // Shared tables.
    db::Table TSath, THeads, THeads2, Tdefined, TUnit, TModel, TColor, TEntity, TSahamdaran, TOptions, T_P_Detail,
        TPersonnel, TAutoCode, TAutoHesab, TAssets, TGroupS, TKalaS, TOptionRavudu, TOptionStore, TOptionWebStore,
        TShortCut;
    // Lookups limited by the user's visibility lists.
    db::Query Tbank, TSandogh, THazineh, TDaramad, TAnbarID, TGuys;
    // Branches of the kinds in :BrKinds (a comma list); opened by the branch screens.
    db::Query TBranch;

    // Goods lookup lists of the document screens and the other goods datasets.
    db::Query MsKalaExits, MsKalaExistsForEdit, MsKalaExistsToGhabz, MsKalaExistsForEditGhabz, MsKalaExistsForFZ,
        MsKalaExistsForEditFZ, MsqTransKala, MsTrans_MC, MSKalaProMavad, MSKalaOKode, MsModelExist, MsColorExists,
        MsKalaSExists, MsKalaSExistsForEdit, MsExistsOdat, MsExistOdatForEdit, MsExistVosoli, MsExistsVosoliForEdit;

    int FRetriesConnectDB = 3;
    bool FirstTimeExecute = true;
    QString QTextFirst, QTextOneKalaName, QTextAllKalaName, QTextWhereAccess;
    bool AutoBackUp = false;
    qint16 AutoBackDay = 0;
    QString BaseRepFileName;
    // The goods line being entered: its document kind and the line dialog's context, set by
    // the line dialog before it opens its pickers and read by the model, colour, expiry and
    // serial pickers and the stock check (core/GeneralUnit.h).
    SF_kind S_F_K = SF_kind::SF_FO;
    TSelectKalaContext SelectKalaContext;
    Type_DesignerState DesignerState = Type_DesignerState::DS_New;
    int RepGroupId = 0;
    QString PrinterName;
    // The copies asked for the next ShowMyReport (0: the saved print settings'); cleared by it.
    int PrintCopies = 0;
    std::unique_ptr<TCard> MyCreditCard;
    QString URLVl7reg, URLVl7Wsdl;
    QString CntCodeInBranch;
    // The actions of the catalogue (ActionScript.Ac_Component, a LIKE pattern) that the
    // group rights screens offer: all of them.
    QString ActionScriptPattern = QStringLiteral("%");

    // The creation handler: connects to FDM0's active year database. Leaves
    // MSConnection1 connected exactly when everything succeeded.
    void DataModuleCreate();
    // Connected as the installation login, before a user's login: nothing of the company
    // is open, and the other data modules open nothing either.
    bool BeforeLogin() const { return beforeLogin_; }
    void DataModuleDestroy();
    void ConnectFDM1DataSet();
    void DisConnectFDM1DataSet();
    void ModuleRefresh();
    static bool IsProcessRunning(const QString& exeFileName);
    int DbConnectedUserCount();
    static int ReportEngineKindValue() { return 1; }

    // Goods lookups.
    void BuildGoodsLookupSql();
    void RefreshMsKalaInFDM1();
    // Opens a goods list for one warehouse, ordered by name, group and search off; an empty
    // warehouse opens it over every warehouse, ordered by warehouse and code.
    void OpenKalaList(db::Query& list, const QString& warehouse);
    // The same unless the list already stands so (that warehouse, or every one, with no
    // group or search narrowing and the session's visibility): a document window's goods
    // look-ups read it once, not at every code typed.
    void EnsureKalaList(db::Query& list, const QString& warehouse);

    // Company options.
    void GetPrinterOption();
    void GetDesktopOption();
    void GetReportOption() {}
    void GetV_RegulationOption();
    void GetBackupOption();
    void GetVersionAndSwitches();
    void GetSmsOptions();
    void GetWebOption();
    void FindGridStyleSheet(const QString& name);
    void CallSetFixLastSanad(const QString& ActionType);
    // Mirrors the company's own-voucher option (Co_Options.SaveEachActionAtSelfSanad, which
    // the year database cannot read) into the year database's Options, where the posting
    // layer reads it: at each connection, and by the option screens when they save it. A
    // database error is only logged.
    void WriteOwnVoucherOption(bool value);
    // Mirrors the company's balance options (Co_Options' AlertOnNegativeChash and
    // AlertOnNegativeBank) into the year database's Options, where the payments' balance
    // test reads them: at each connection, and by the option screens when they save them.
    // A database error is only logged.
    void WriteBalanceAlertOptions(bool cash, bool bank);
    // Mirrors the company's costing options (Co_Options' Arzesh_Kind, BaseOfCalcKalaArzesh,
    // CalcCostOnZeroKala, which the year database cannot read) into the year database's
    // Options, where the costing engine reads them: at each connection, and by the option
    // screens when they save them (empty is written as unset). A database error is only
    // logged.
    void WriteCostingOptions(const QString& kind, const QString& base, const QString& zero);

    // The after-connect handler (once per creation) and the connection's error and
    // lost-link handlers.
    void CRTemp_MSConnection1AfterConnect();
    void MSConnection1Error(db::Error& e, bool& fail);
    void MSConnection1ConnectionLost(db::LostCause cause, QObject* component, db::RetryMode& mode);

    // The automatic backup's file for a moment (in AutoBackPath).
    static QString AutoBackupFileName(const QDateTime& when);
    // The program that writes the automatic backup (pg_dump of the server's version);
    // tests point it elsewhere.
    static QString& PgDumpProgram();
    // Writes a dump of the year database (the server's custom format) into file. It reads
    // every table, so it runs as the server's superuser on the server computer
    // (TFDM0::ConfigureServerAdmin); elsewhere it is refused with kDM1MsgBackupOnServer.
    // On failure the file is removed and why holds the cause (the program's own words).
    bool DumpYearDatabase(const QString& file, QString& why);

    // ---- Report printing (core/UDM1Reports.cpp) --------------------------------------
    // The shared report every print command loads, fills and hands to ShowMyReport
    // (include platform/report/Report.h to use it):
    //   QString name = FDM1->CreateSelectReport("RepSanad");
    //   if (!FDM1->LoadReport(name)) return;           // clears, loads, shows the message
    //   FDM1->frxReport1.SetVariable("Title", …);
    //   FDM1->ShowMyReport(Co_HeaderV, false);
private:
    std::unique_ptr<report::Report> report_;
public:
    report::Report& frxReport1;
    // The company's Company row the letterhead shows (master connection).
    db::Query frxCompanyQuery;
    // The template chooser for a base report name; the file name to load (".fr3").
    QString CreateSelectReport(const QString& ReportName);
    // Clears frxReport1 and loads ReportPath + FileName; false after the "not found" message.
    bool LoadReport(const QString& FileName);
    // Writes every template of the company's catalogue into `folder` as <name>.fr3 (only
    // the file name of a stored name is used); the first file that could not be written
    // and why, or an empty text.
    QString WriteCatalogueTemplates(const QString& folder);
    // Adds the company letterhead to the report's first page; returns the report.
    report::Report& AddHeadrToReport(report::Report& MyRep);
    // Designs, faxes, prints, previews or exports frxReport1 (by the company options).
    void ShowMyReport(bool ShowHeader, bool SendFax);
    // The prepared frxReport1 as one multi-page TIFF (200 dpi) in TmpPath + ReportName + ".tif".
    void CreateTifFile(const QString& ReportName);
    void ChangeResulation(const QString& ReportName) { Q_UNUSED(ReportName); }
    // The designer over frxReport1, modal, saving through frxDesigner1SaveReport.
    int DesignReport();
    // The designer's save and save-as: the template into the report folder and the
    // catalogue. True when something was saved.
    bool frxDesigner1SaveReport(report::Report& Report, bool SaveAs);
    // After a print: the printer (and, after the print dialog, copies and modes) into the
    // registry key "PrintOption".
    void frxReport1AfterPrintReport(const report::PrintOptions& Used);
    // The stored print settings, with their defaults (algorithm of "PrintOption").
    // The print settings kept on this computer; `chosen` (when given) says whether a printer
    // was ever chosen here (a print from the preview or the print dialog keeps it).
    void ReadPrintSettings(QString& Printer, int& Copies, int& Mode, int& OnSheet, bool* chosen = nullptr);
    // The name the next variant of BaseRepFileName gets ("…0001"); empty when none is left.
    QString NextVariantName();
    // ---- end of report printing --------------------------------------------------------

private:
    bool checkDbVersion();
    void setReportPath();
    void readMifareSettings();
    void createCardReader();
    void clearTemporaryDocuments();
    void openReportCatalogue();
    void takeAutoBackup();
    bool reconnect();
    void readCompanyDbOptions();
    // Runs one write of an option's mirror in the year database; a database error is only logged.
    void writeOptionMirror(const QString& sql, const std::function<void(db::Query&)>& bind);
    QList<db::Table*> tables();
    QList<db::Query*> lookups();
    QList<db::Query*> kalaLists();
    bool lostEventSeen_ = false;
    bool beforeLogin_ = false;
};

// The report catalogue's item of a template file of the active company (its RepID, the
// name compared without case), or null.
QVariant ReportItemId(const QString& fileName);

// Opens a data module's table with its views held back while it opens.
void OpenWithControlsDisabled(db::DataSet& d);

// The connection to the active company's fiscal-year database, where screens run their
// statements and operations.
inline db::Connection& company() { return FDM1->MSConnection1; }

// Report printing: the main menu's switch that opens reports in the designer instead of
// printing them, and the print path's messages.
extern bool OpenReportsInDesign;
