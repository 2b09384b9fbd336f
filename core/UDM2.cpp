/*
 * Holds a company's shared tables and queries, and copies its settings into the company options
 * that the rest of the program reads. The constructor names and configures the datasets without
 * opening them; DataModuleCreate then runs the start-up steps in a fixed order, once FDM1 has a
 * live connection. Several loaders take turns with TmpQuery, so they close it, set new SQL and
 * copy the values out before the next use. Beside this sit a local SQLite file with two editable
 * models, a spare server connection, a help opener and readers that take image sizes straight from
 * file headers.
 */
#include "core/UDM2.h"
#include "core/UChanges.h"

#include "core/ErrorLog.h"
#include "core/UAssistant.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/USecrets.h"
#include "core/USysUtils.h"
#include "platform/db/FarsiFold.h"
#include "platform/system/Paths.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QUrl>

TFDM2* FDM2 = nullptr;

// These three are a snapshot taken by readServerClock; nothing here moves them on as time passes.
QString ServerSHDate;
QDateTime ServerDate;
QString ServerTime;
qint16 XmanJobCount = 0;
QList<FactorDetailItems> FactorDetailList;
TPropertyResidVajh PropertyResidVajh, PropertyResidVajh2;
TPropertyFactor PropertyFactor, PropertyPishFactor;

namespace {


// The statement that makes the imported goods-tax table when it is missing.
const QString kTaxKalaExcel = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS 'TaxKalaExcel' (RowID INTEGER PRIMARY KEY AUTOINCREMENT, ID varchar(20), "
    "Taxable bit NOT NULL, Tax Money, \"Desc\" Nvarchar(250))");

// Neither this nor the two readers below checks bounds, so the caller must first make sure that
// the bytes exist. The bytes 07 80 give 0x0780, which is 1920.
quint16 be16(const QByteArray& b, int at) { return quint16((quint8(b[at]) << 8) | quint8(b[at + 1])); }
quint16 le16(const QByteArray& b, int at) { return quint16(quint8(b[at]) | (quint8(b[at + 1]) << 8)); }
// The result is signed, because a bitmap height may be negative: the bytes 20 FE FF FF give -480.
qint32 le32(const QByteArray& b, int at)
{
    // Each byte is widened to unsigned 32 bits before its shift, so a top byte of 0x80 or more
    // does not run into the sign bit of an int.
    return qint32(quint32(quint8(b[at])) | (quint32(quint8(b[at + 1])) << 8) | (quint32(quint8(b[at + 2])) << 16)
                  | (quint32(quint8(b[at + 3])) << 24));
}

} // namespace

// ---------------------------------------------------------------------------------------

QString THelpRouter::ProgramHelpFile() { return sys::JoinPath(AppPaths().AppPath, QStringLiteral("Help/corvantisen.chm")); }

// isFile also turns down a folder of that name and a file removed since the path was set, as the
// disk is asked again at each call.
bool THelpRouter::HasHelp() const { return !file_.isEmpty() && QFileInfo(file_).isFile(); }

// Returns a reference to the one stored function, so a caller can assign a replacement and later
// ShowHelp calls will use it.
std::function<bool(const QString&)>& THelpRouter::Opener()
{
    static std::function<bool(const QString&)> open = [](const QString& f) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(f));
    };
    return open;
}

// The topic number is ignored and the file is opened as a whole. The opener is not called when
// HasHelp is false, and the result is then false too.
bool THelpRouter::ShowHelp(int) const { return HasHelp() && Opener()(file_); }

// ---------------------------------------------------------------------------------------

TFDM2::TFDM2(QObject* parent) : QObject(parent), ShowFWebTimer(this, 120000)
{
    setObjectName(QStringLiteral("FDM2"));
    // Without FDM1 the datasets start with no connection; DataModuleCreate hands them the real one
    // later.
    db::Connection* c = FDM1 ? &FDM1->MSConnection1 : nullptr;
    const std::pair<db::Table*, const char*> tableDefs[] = {
        {&TUsers, "Users"}, {&TGroupWorks, "GroupWorks"}, {&TGroup_Access, "Group_Access"}, {&TXman, "dbo.Xman"},
        {&TCashier, "Cashier"}, {&TPosShift, "H_Pos_Schedule"}, {&MSKProp1, "dbo.Kala_Prop1"}, {&MSKProp2, "dbo.Kala_Prop2"},
        {&MSKProp3, "dbo.Kala_Prop3"}, {&MSKProp4, "dbo.Kala_Prop4"}, {&MSKProp5, "dbo.Kala_Prop5"}};
    // Matched to tableDefs by position through the counter i, so a table added or moved above
    // needs the same change here, or the object names shift to the wrong tables.
    const char* tableNames[] = {"TUsers", "TGroupWorks", "TGroup_Access", "TXman", "TCashier", "TPosShift",
                                "MSKProp1", "MSKProp2", "MSKProp3", "MSKProp4", "MSKProp5"};
    int i = 0;
    for (const auto& [t, table] : tableDefs) {
        t->SetConnection(c);
        t->SetTableName(QString::fromLatin1(table));
        t->setObjectName(QString::fromLatin1(tableNames[i++]));
        // The shared copy is read again when a screen's operation announces its table.
        changes::WatchDataSets(this, t->TableName().section(u'.', -1), {t}, objectName());
    }
    TUsers.SetFilterSQL("User_IsDelete = false");  // deleted users are never seen
    TUsers.SetOrderFields(QStringLiteral("User_code"));

    const std::pair<db::Query*, const char*> queryDefs[] = {
        {&TmpQuery, ""},
        {&MSCash, "SELECT c.Ch_Id, c.Ch_Code, c.Ch_Name, c.Ch_Place, c.Ch_PcName, c.Ch_Ip, c.Defult_A_Code, c.Defult_G_Code, "
                  "c.P1_IsActive, c.P1_Name, c.P1_Qty, c.P2_IsActive, c.P2_Name, c.P2_Qty, c.Display_IsActive, c.Display_Port, "
                  "c.MoneyBox_IsActive, c.MoneyBox_Port, c.Balance_IsActive, c.Balance_Port, a.A_Name, g.G_Name, "
                  "c.P2_FileName, c.P1_FileName FROM dbo.Cash c LEFT JOIN dbo.AnbarID a ON a.A_Code = c.Defult_A_Code "
                  "LEFT JOIN dbo.Guys g ON g.Guy_Code = c.Defult_G_Code ORDER BY c.Ch_Code"},
        {&MsHSchadule, "SELECT Row_Id, PS_HName, PS_Desc, dbo.pdate(PS_AzDate) AS PS_AzDate, dbo.pdate(PS_TaDate) AS PS_TaDate "
                       "FROM dbo.H_Pos_Schedule"},
        {&MsDefinedValue, "SELECT ID, Num, Note FROM dbo.Defined_Value WHERE Kind = :Kind AND Typ = :Typ ORDER BY Num"},
        {&TActionScript, "SELECT * FROM dbo.ActionScript WHERE COALESCE(Ac_Component, '') LIKE :Pattern ORDER BY Ac_Component"},
        {&TAgent, "SELECT s.*, CASE WHEN s.Ag_Type = 1 THEN 'اضافه شونده' WHEN s.Ag_Type = 0 THEN 'كــسر شونده' END AS Ag_FType "
                  "FROM dbo.SalaryAgent s"},
        {&Ms_OptionsBAB, "SELECT * FROM dbo.Options_BAB"},
        {&MS_Options_TScope, "SELECT * FROM dbo.Options_TScope"},
        {&tVisOptions, "SELECT VisUserIsActive, VGuysDef, VKalaDef, VAccDef, VAnbarDef, VBankDef, VSandoghDef, VHazinehDef, "
                       "VDaramadDef FROM dbo.Options WHERE rowID = 1"},
        {&MSPayLink, "SELECT p.*, b.B_Name FROM dbo.Bank_EPayment p JOIN dbo.Bank b ON b.B_Code = p.B_Code WHERE p.Active"},
    };
    // Runs parallel to queryDefs in the same way: entry n here names query n there.
    const char* queryNames[] = {"TmpQuery", "MSCash", "MsHSchadule", "MsDefinedValue", "TActionScript", "TAgent",
                                "Ms_OptionsBAB", "MS_Options_TScope", "tVisOptions", "MSPayLink"};
    i = 0;
    for (const auto& [q, sql] : queryDefs) {
        q->SetConnection(c);
        q->SetSQL(QString::fromUtf8(sql));
        q->setObjectName(QString::fromLatin1(queryNames[i++]));
    }
    TmpConnection.setObjectName(QStringLiteral("TmpConnection"));
    TmpConnection.SetApplicationName(QStringLiteral("Tealwing"));
    ShowFWebTimer.setObjectName(QStringLiteral("ShowFWebTimer"));
}

TFDM2::~TFDM2()
{
    // The teardown goes from users to owner: datasets are closed first, then the two models are
    // freed, and the SQLite connection they use goes last.
    DataModuleDestroy();
    tblUpdate.reset();
    TblExcelTax.reset();
    // The name has to be read before the handle is cleared. Qt expects no QSqlDatabase copy or
    // model to be using a connection when removeDatabase is called, hence the resets and the empty
    // assignment first.
    const QString name = FDConnection1.connectionName();
    FDConnection1 = QSqlDatabase();
    if (!name.isEmpty() && QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
}

QList<db::Table*> TFDM2::tables()
{
    // DataModuleCreate, ConnectFDM2DataSet and DisConnectFDM2DataSet all walk this list, so a
    // table missing from it would be neither reconnected, opened nor closed by them.
    return {&TUsers, &TGroupWorks, &TGroup_Access, &TXman, &TCashier, &TPosShift, &MSKProp1, &MSKProp2, &MSKProp3,
            &MSKProp4, &MSKProp5};
}

TAssistants& TFDM2::Assistants()
{
    // Built on first use, so a run that never asks for the assistants does not create them.
    if (!assistants_)
        assistants_ = std::make_unique<TAssistants>();
    // Set again on every call, because the company connection may have opened or closed since the
    // last one; while it is closed the assistants get a null connection.
    assistants_->SetConnection(FDM1 && FDM1->MSConnection1.Connected() ? &FDM1->MSConnection1 : nullptr);
    return *assistants_;
}

void TFDM2::CreateXmanJoblist()
{
    // The assistants are windows: a program without widgets has no alert list.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        Assistants().CreateXmanJoblist();
}
bool TFDM2::CreateAssistant() { return Assistants().CreateAssistant(); }
// Placeholder
void TFDM2::FindReminderJob() { Assistants().FindReminderJob(); }

void TFDM2::DataModuleDestroy() { DisConnectFDM2DataSet(); }

void TFDM2::DataModuleCreate()
{
    // 1. The module's own formats.
    MyFormat = LocaleFormatSettings(QLocale());
    MyFormat.ShortTimeFormat = MyFormat.LongTimeFormat = QStringLiteral("hh:nn:ss");
    MyFormat.CurrencyString.clear();
    MyFormat.DecimalSeparator = u'.';
    MyFormat.ThousandSeparator = u',';
    MyFormat.ShortDateFormat = MyFormat.LongDateFormat = QStringLiteral("yyyy/mm/dd");
    MyFormat.CurrencyFormat = 3;
    MyFormat.CurrencyDecimals = 0;
    MyFormat.DateSeparator = u'/';
    MyFormat.TimeAMString = QStringLiteral("پيش از ظهر");
    MyFormat.TimePMString = QStringLiteral("بعد از ظهر");
    // Both stay at -1 until Search stores the kind and type it has looked up.
    PreKind = PreType = -1;

    // 2. Before a login nothing of the company is open: the login creates the module again.
    if (!FDM1 || !FDM1->MSConnection1.Connected())
        return;
    db::Connection* c = &FDM1->MSConnection1;
    // The constructor may have run before FDM1 existed, so the connection is handed out again
    // here, ahead of the BeforeLogin test and of anything that opens a dataset.
    for (db::Table* t : tables())
        t->SetConnection(c);
    for (db::Query* q : {&TmpQuery, &MSCash, &MsHSchadule, &MsDefinedValue, &TActionScript, &TAgent, &Ms_OptionsBAB,
                         &MS_Options_TScope, &tVisOptions, &MSPayLink})
        q->SetConnection(c);
    if (FDM1->BeforeLogin())
        return;

    // The maintenance screens' second connection, on the server's own database: the
    // server computer's superuser path (nothing elsewhere); they connect it when they need
    // it.
    ResetTmpConnection();
    // Opens the tables and Ms_OptionsBAB. The later steps count on this, for example step 6, which
    // closes TCashier again.
    ConnectFDM2DataSet();                          // 3
    RefReshSarfaslCode();                          // 4
    MS_Options_TScope.Close();                     // 5
    MS_Options_TScope.Open();
    TActionScript.Close();
    // The parameter is bound between Close and Open so that the rows fetched are those for the
    // current pattern.
    TActionScript.ParamByName(u"Pattern").SetAsString(FDM1->ActionScriptPattern);
    TActionScript.Open();
    // Step 3 has already opened this table without the station filter, so it is closed and
    // reopened for the new condition to take effect.
    TCashier.Close();                              // 6: the cashiers of the sale stations
    TCashier.SetFilterSQL("chr_kind = 'P'");
    TCashier.Open();
    GetAlertOption();                              // 7
    CreateXmanJoblist();
    RefreshOptionBAB();                            // 8
    RefreshOPtionBABFactor();
    {
        // These defaults matter when RefVisibilityDef finds no options row, since it then returns
        // without writing. The inner block ends this load object before that method makes its own.
        TCompanyOptionsLoad o;                     // 9
        o->VisUserIsActive = false;
        o->VGuysDef = o->VKalaDef = o->VAccDef = o->VAnbarDef = o->VBankDef = o->VSandoghDef = o->VHazinehDef =
            o->VDaramadDef = QStringLiteral("A");
    }
    RefVisibilityDef();
    // For other editions this step leaves the local file alone, so tblUpdate and TblExcelTax are
    // not created here and may be null.
    const QString edition = Edition();             // 10
    if (edition == u"CORVANTISEN" || edition == u"BRANCH")
        openUpdateFile();
    const QString help = THelpRouter::ProgramHelpFile();  // 11
    // A missing help file is passed on as an empty path, which makes HasHelp answer false.
    HelpRouter1.SetHelpFile(QFileInfo::exists(help) ? help : QString());
    // This step can throw when a template cannot be written; steps 13 to 15 are then not reached.
    writeReportTemplates();                        // 12
    readServerClock();                             // 13
    readBuyerKind();                               // 14
    GetGetWayLinkOption();                         // 15
}

void TFDM2::ConnectFDM2DataSet()
{
    for (db::Table* t : tables())
        OpenWithControlsDisabled(*t);
    Ms_OptionsBAB.Open();
}

void TFDM2::DisConnectFDM2DataSet()
{
    for (db::Table* t : tables())
        t->Close();
    Ms_OptionsBAB.Close();
}

// Needs FDM1, which is used without a test; DataModuleCreate calls it after checking. The account
// codes come from the first row of TAutoCode, reopened so that changes saved since the last read
// are seen.
void TFDM2::RefReshSarfaslCode()
{
    TCompanyOptionsLoad options;
    db::Table& t = FDM1->TAutoCode;
    t.Reopen();
    const std::pair<QString*, const char16_t*> accounts[] = {
        {&options->Acc_Bedeh, u"Acc_Bedeh"}, {&options->Acc_Bestan, u"Acc_Bestan"}, {&options->Acc_Hazine, u"Acc_Hazine"},
        {&options->Acc_Bank_Jary, u"Acc_Bank_Jary"}, {&options->Acc_Bank_Inflow, u"Acc_Bank_InFlow"}, {&options->Acc_Bank_Hazineh, u"Acc_Bank_Hazineh"},
        {&options->Acc_Sandogh, u"Acc_Sandogh"}, {&options->Acc_AsnadDaryafty, u"Acc_AsnadDaryafty"},
        {&options->Acc_AsnadPardakhty, u"Acc_AsnadPardakhty"}, {&options->Acc_Daramad, u"Acc_Daramad"},
        {&options->Acc_HoghooghPardakti, u"Acc_HoghooghPardakti"}};
    t.First();
    for (const auto& [global, column] : accounts)
        *global = t.FieldByName(column).AsString();
}

void TFDM2::RefVisibilityDef()
{
    tVisOptions.Reopen();
    // With no row the earlier settings stay as they are, which at start-up means the defaults set
    // in step 9.
    if (tVisOptions.IsEmpty())
        return;
    TCompanyOptionsLoad o;
    o->VisUserIsActive = tVisOptions.FieldByName(u"VisUserIsActive").AsBoolean();
    const std::pair<QString*, const char16_t*> defs[] = {
        {&o->VGuysDef, u"VGuysDef"},       {&o->VKalaDef, u"VKalaDef"},   {&o->VAccDef, u"VAccDef"},
        {&o->VAnbarDef, u"VAnbarDef"},     {&o->VBankDef, u"VBankDef"},   {&o->VSandoghDef, u"VSandoghDef"},
        {&o->VHazinehDef, u"VHazinehDef"}, {&o->VDaramadDef, u"VDaramadDef"}};
    for (const auto& [field, column] : defs)
        *field = tVisOptions.FieldByName(column).AsString();
}

void TFDM2::GetAlertOption()
{
    TCompanyOptionsLoad options;
    // Borrows a query owned by FDM0, so it is closed before use, and closed and stripped of its
    // SQL afterwards to leave nothing behind for the next user.
    db::Query& q = FDM0->MSQuery1;
    q.Close();
    q.SetSQL(QStringLiteral("SELECT AlertOnEtebar, AlertOnRepeririveCheqe, AlertOnNegativeChash, AlertOnNegativeBank, "
                            "TaskReminderIsActive, CanRepeatBNCheqe FROM dbo.Co_Options WHERE Co_Id = :Co_Id"));
    // The alert switches are kept per company, so the row is picked by the active company's id.
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    q.Open();
    options->AlertOnEtebar = q.FieldByName(u"AlertOnEtebar").AsBoolean();
    options->AlertOnRepeririveCheqe = q.FieldByName(u"AlertOnRepeririveCheqe").AsBoolean();
    options->AlertOnNegativeChash = q.FieldByName(u"AlertOnNegativeChash").AsBoolean();
    options->AlertOnNegativeBank = q.FieldByName(u"AlertOnNegativeBank").AsBoolean();
    options->TaskReminderIsActive = q.FieldByName(u"TaskReminderIsActive").AsBoolean();
    options->CanRepeatBNCheqe = q.FieldByName(u"CanRepeatBNCheqe").AsBoolean();
    q.Close();
    q.ClearSQL();
}

void TFDM2::GetGetWayLinkOption()
{
    TCompanyOptionsLoad options;
    TmpQuery.Close();
    TmpQuery.SetSQL(QStringLiteral("SELECT Send_PGatewayLink, PGetWayActiveID, PGetWayWithKala FROM dbo.Options ORDER BY rowID LIMIT 1"));
    TmpQuery.Open();
    // The three values are copied out before the Close below, because the same query object is
    // reused for the gateway's row.
    options->Send_PGatewayLink = TmpQuery.FieldByName(u"Send_PGatewayLink").AsBoolean();
    options->PGetWayActiveID = TmpQuery.FieldByName(u"PGetWayActiveID").AsInteger();
    options->PGetWayWithKala = TmpQuery.FieldByName(u"PGetWayWithKala").AsBoolean();
    TmpQuery.Close();
    // The gateway's row whenever one is active: the edit form sends the link whatever the
    // question's option says (the option only decides the question after a sale's issue).
    options->PayLinkName.clear();
    options->PayLinkUserName.clear();
    // An id of zero or less means no gateway is chosen, and the names stay blank.
    if (options->PGetWayActiveID <= 0)
        return;
    TmpQuery.SetSQL(QStringLiteral("SELECT PayLinkName, UserName FROM dbo.Bank_EPayment WHERE Active AND RowID = :Id"));
    TmpQuery.ParamByName(u"Id").SetAsInteger(options->PGetWayActiveID);
    TmpQuery.Open();
    options->PayLinkName = TmpQuery.FieldByName(u"PayLinkName").AsString();
    options->PayLinkUserName = TmpQuery.FieldByName(u"UserName").AsString();
    TmpQuery.Close();
}

std::optional<QString> OpenPayLinkPassword(const QString& who, const QString& right)
{
    // The password is fetched on request for the row of the active gateway and is not among the
    // options loaded by GetGetWayLinkOption. The row key travels as text, so id 12 becomes "12".
    return OpenPeerSecretShown(who, FDM1->MSConnection1, right, QStringLiteral("dbo.Bank_EPayment"), QStringLiteral("Pass"),
                               QString::number(CompanyOptions().PGetWayActiveID));
}

void TFDM2::RefreshOptionBAB()
{
    TCompanyOptionsLoad options;
    // Reopened rather than just read, since ConnectFDM2DataSet may have opened it long before and
    // the settings may have changed.
    Ms_OptionsBAB.Reopen();
    const db::Query& q = Ms_OptionsBAB;
    const std::pair<bool*, const char16_t*> flags[] = {
        {&options->BAB_IsActive, u"BAB_IsActive"}, {&options->BAB_HaveDiscountPrice, u"BAB_HaveDiscountPrice"},
        {&options->BAB_HaveTaxPrice, u"BAB_HaveTaxPrice"}, {&options->BAB_WeightHaveDecimalChar, u"BAB_WeightHaveDecimalChar"},
        {&options->BAB_KPriceIsRial, u"BAB_KPriceIsRial"}, {&options->BAB_HaveSumPrice, u"BAB_HaveSumPrice"}};
    for (const auto& [g, n] : flags)
        *g = q.FieldByName(n).AsBoolean();
    // Pairs each 16-bit option with its column, so one loop can copy them. The values are narrowed
    // from int and therefore have to lie between -32768 and 32767.
    const std::pair<qint16*, const char16_t*> numbers[] = {
        {&options->BAB_BarLen, u"BAB_BarLen"}, {&options->BAB_KCodeLen, u"BAB_KCodeLen"}, {&options->BAB_KCodeSP, u"BAB_KCodeSP"},
        {&options->BAB_WeightLen, u"BAB_WeightLen"}, {&options->BAB_WeightSP, u"BAB_WeightSP"}, {&options->BAB_IntLen, u"BAB_IntLen"},
        {&options->BAB_IntSP, u"BAB_IntSP"}, {&options->BAB_DecLen, u"BAB_DecLen"}, {&options->BAB_DecSP, u"BAB_DecSP"},
        {&options->BAB_WeightDecimalPoint, u"BAB_WeightDecimalPoint"}, {&options->BAB_KPriceLen, u"BAB_KPriceLen"},
        {&options->BAB_KPriceSP, u"BAB_KPriceSP"}, {&options->BAB_SumPriceLen, u"BAB_SumPriceLen"}, {&options->BAB_SumPriceSP, u"BAB_SumPriceSP"},
        {&options->BAB_DiscountPriceLen, u"BAB_DiscountPriceLen"}, {&options->BAB_DiscountPriceSP, u"BAB_DiscountPriceSP"},
        {&options->BAB_TaxPriceLen, u"BAB_TaxPriceLen"}, {&options->BAB_TaxPriceSP, u"BAB_TaxPriceSP"}};
    for (const auto& [g, n] : numbers)
        *g = qint16(q.FieldByName(n).AsInteger());
    // Keeps a null column apart from a stored zero: null gives a null string, 0 gives "0" and 27
    // gives "27".
    options->BAB_ScalePerfix = q.FieldByName(u"BAB_ScalePerfix").IsNull() ? QString()
                                                                   : QString::number(q.FieldByName(u"BAB_ScalePerfix").AsLargeInt());
}

void TFDM2::RefreshOPtionBABFactor()
{
    TCompanyOptionsLoad options;
    // DataModuleCreate has opened this query once already; reopening lets the method also be
    // called alone after the settings change.
    MS_Options_TScope.Reopen();
    const db::Query& q = MS_Options_TScope;
    options->BABT_IsActive = q.FieldByName(u"BABT_IsActive").AsBoolean();
    const std::pair<qint16*, const char16_t*> numbers[] = {
        {&options->BABT_BarLen, u"BABT_BarLen"}, {&options->BABT_ReceiptLen, u"BABT_ReceiptLen"}, {&options->BABT_NuFactorLen, u"BABT_NuFactorLen"},
        {&options->BABT_BoothNuLen, u"BABT_BoothNuLen"}, {&options->BABT_DeviceNuLen, u"BABT_DeviceNuLen"}, {&options->BABT_ReceiptSP, u"BABT_ReceiptSP"},
        {&options->BABT_NuFactorSP, u"BABT_NuFactorSP"}, {&options->BABT_BoothNuSP, u"BABT_BoothNuSP"}, {&options->BABT_DeviceNuSP, u"BABT_DeviceNuSP"}};
    for (const auto& [g, n] : numbers)
        *g = qint16(q.FieldByName(n).AsInteger());
}

// Looks up a defined value's note by the start of its text or by its number, and returns an empty
// string when nothing matches. An empty search text returns before the query is touched; otherwise
// the query is left open with the rows of that kind and type.
QString TFDM2::Search(const QString& SFind, int Kind, int Typ, const QString& Find)
{
    if (SFind.isEmpty())
        return {};
    MsDefinedValue.Close();
    MsDefinedValue.ParamByName(u"Kind").SetAsInteger(Kind);
    MsDefinedValue.ParamByName(u"Typ").SetAsInteger(Typ);
    MsDefinedValue.Open();
    // Records which kind and type the open rows belong to, even if the search below finds nothing.
    PreKind = Kind;
    PreType = Typ;
    if (Find == u"Name") {
        // Both sides are folded before comparing, while the note is returned as stored. The rows
        // come ordered by Num, so among several notes with the same beginning the lowest number
        // wins.
        const QString wanted = db::FarsiFold(SFind);
        for (MsDefinedValue.First(); !MsDefinedValue.Eof(); MsDefinedValue.Next()) {
            const QString note = MsDefinedValue.FieldByName(u"Note").AsString();
            if (db::FarsiFold(note).startsWith(wanted))
                return note;
        }
    } else if (Find == u"Num" && IsNumericText(SFind)) {
        bool ok = false;
        // The numeric test alone is not enough: text such as 2.5 may be numeric but does not
        // convert to a whole number, so ok is checked before Locate.
        const qint64 num = SFind.trimmed().toLongLong(&ok);
        if (ok && MsDefinedValue.Locate(u"Num", num))
            return MsDefinedValue.FieldByName(u"Note").AsString();
    }
    return {};
}

// ---------------------------------------------------------------------------------------

QString TFDM2::UpdDbPath()
{
    const QString folder = AppPaths().AppPath.isEmpty() ? sys::AppDir() : AppPaths().AppPath;
    const QString beside = sys::JoinPath(folder, QStringLiteral("upd.db"));
    // A file already beside the program is used even if the folder is read-only. Without one, the
    // folder is chosen only if it can be written to; otherwise the path falls to the user data
    // folder.
    if (QFileInfo::exists(beside) || sys::IsWritableDir(folder))
        return beside;
    return sys::JoinPath(sys::DataDir(), QStringLiteral("upd.db"));
}

void TFDM2::openUpdateFile()
{
    // The shipped schema makes the file when it is missing.
    const QString path = UpdDbPath();
    // The models hold on to the connection, so they are released before it is closed and pointed
    // at a file again.
    tblUpdate.reset();
    TblExcelTax.reset();
    FDConnection1.close();
    // One SQLite connection per module instance.
    const QString connection = QStringLiteral("FDM2_upd_%1").arg(quintptr(this), 0, 16);
    // A second call on the same instance finds its connection registered and reuses it; the false
    // keeps Qt from opening it before the file name is set.
    FDConnection1 = QSqlDatabase::contains(connection) ? QSqlDatabase::database(connection, false)
                                                       : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    // Has to be asked before open, because SQLite creates a missing file and the test would then
    // always find one.
    const bool fresh = !QFileInfo::exists(path);
    FDConnection1.setDatabaseName(path);
    // The local file is the program's own: what goes wrong with it goes to the error log,
    // and the program carries on without it.
    const auto failed = [this, &path](const QString& what) { LogText(objectName(), path + QStringLiteral(": ") + what); };
    if (!FDConnection1.open()) {
        failed(FDConnection1.lastError().text());
        return;  // a local file that cannot be opened leaves the connection closed
    }
    // A failed statement is logged and the steps after it still run.
    const auto run = [&](const QString& sql) {
        QSqlQuery q(FDConnection1);
        if (!q.exec(sql))
            failed(q.lastError().text());
    };
    if (fresh) {
        QFile schema(sys::JoinPath(sys::AppDir(), QStringLiteral("db/upd.sql")));
        if (!schema.open(QIODevice::ReadOnly))
            failed(schema.fileName() + QStringLiteral(": ") + schema.errorString());
        // The script is cut at every semicolon, so upd.sql must not contain one inside a text
        // literal or a trigger body. If the script could not be opened, readAll yields nothing and
        // no statement runs.
        for (const QString& statement : QString::fromUtf8(schema.readAll()).split(u';', Qt::SkipEmptyParts))
            if (!statement.trimmed().isEmpty())
                run(statement);
    }
    // UpdateVer is emptied at each opening, before its model selects, so the model starts without
    // rows from an earlier run.
    run(QStringLiteral(" delete from UpdateVer "));
    tblUpdate = std::make_unique<QSqlTableModel>(nullptr, FDConnection1);
    tblUpdate->setTable(QStringLiteral("UpdateVer"));
    // Edits stay in the model until they are submitted explicitly; the tax model below works the
    // same way.
    tblUpdate->setEditStrategy(QSqlTableModel::OnManualSubmit);
    tblUpdate->select();
    // Must come before setTable, which reads the column layout from the database and would find
    // none if the table did not exist yet.
    run(kTaxKalaExcel);
    TblExcelTax = std::make_unique<QSqlTableModel>(nullptr, FDConnection1);
    TblExcelTax->setTable(QStringLiteral("TaxKalaExcel"));
    TblExcelTax->setEditStrategy(QSqlTableModel::OnManualSubmit);
    TblExcelTax->select();
}

void TFDM2::writeReportTemplates()
{
    // Templates are written only into an empty folder, so reports already there are not
    // overwritten.
    if (!IsFolderEmpty(AppPaths().ReportPath))
        return;
    if (const QString failed = FDM1->WriteCatalogueTemplates(AppPaths().ReportPath); !failed.isEmpty())
        throw EInOutError(QStringLiteral("I/O error: cannot write %1").arg(failed).toStdString());
}

void TFDM2::readServerClock()
{
    TmpQuery.Close();
    // All three values come from one statement. PostgreSQL fixes current_date and localtimestamp
    // at the start of the transaction, so date and time agree even around midnight.
    TmpQuery.SetSQL(QStringLiteral("SELECT dbo.pdate(current_date) AS ServerSHDate, current_date AS ServerDate, "
                                   "to_char(localtimestamp, 'HH24:MI:SS') AS ServerTime"));
    TmpQuery.Open();
    ServerSHDate = TmpQuery.FieldByName(u"ServerSHDate").AsString();
    ServerDate = TmpQuery.FieldByName(u"ServerDate").AsDateTime();
    ServerTime = TmpQuery.FieldByName(u"ServerTime").AsString();
    TmpQuery.Close();
}

void TFDM2::readBuyerKind()
{
    const QString edition = Edition();
    TmpQuery.Close();
    // The edition decides which options table holds the setting, and the row with the lowest id is
    // used.
    if (edition == u"RAVUDU")
        TmpQuery.SetSQL(QStringLiteral("SELECT BuyerKind_DefShow FROM dbo.Options_Ravudu ORDER BY R_ID LIMIT 1"));
    else if (edition == u"QXPOS")
        TmpQuery.SetSQL(QStringLiteral("SELECT BuyerKind_DefShow, SodoreWithSanad FROM dbo.Options_Store ORDER BY R_ID LIMIT 1"));
    else
        TmpQuery.SetSQL(QStringLiteral("SELECT BuyerKind_DefShow FROM dbo.Options ORDER BY rowID LIMIT 1"));
    TmpQuery.Open();
    BuyerKind_DefShow = TmpQuery.FieldByName(u"BuyerKind_DefShow").AsString();
    // This column is selected in the QXPOS statement alone, so the condition here must match the
    // one that chose the SQL.
    if (edition == u"QXPOS")
        SodoreWithSanad = TmpQuery.FieldByName(u"SodoreWithSanad").AsBoolean();
    TmpQuery.Close();
}

// ---------------------------------------------------------------------------------------

void TFDM2::AppEventsException(const std::exception& e)
{
    try {
        LogException(QStringLiteral("-----------------------------"), e);
    } catch (const std::exception&) {
        // a log that cannot be written does not hide the error from the user
    }
    AskMsg(ExceptionMessage(e), mtError, {mbOK});
}

// Gives the size in bytes, or -1 when no file is found, which keeps a missing file apart from an
// empty one of size 0.
qint64 TFDM2::FileSize(const QString& fileName)
{
    const QFileInfo direct(fileName);
    if (direct.isFile())
        return direct.size();
    // A pattern: the first file that matches.
    const QDir dir = direct.absoluteDir();
    // Wildcards count in the last part of the path only, and matches are sorted by name: for a*.db
    // with a1.db and a2.db present, the size of a1.db is returned.
    const QFileInfoList hits = dir.entryInfoList({direct.fileName()}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    return hits.isEmpty() ? -1 : hits.first().size();
}

// Reads the 14-byte file header and the 40-byte info header behind it. On false, Width and Height
// keep the caller's values.
bool TFDM2::GetBitmapDimensions(const QString& FileName, int& Width, int& Height)
{
    QFile f(FileName);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = f.read(14);
    // The signature is the letters BM, bytes 42 4D, which read low byte first give 0x4D42.
    if (head.size() < 14 || le16(head, 0) != 0x4D42)
        return false;
    const QByteArray info = f.read(40);
    if (info.size() < 40)
        return false;
    Width = le32(info, 4);
    // A negative height marks a bitmap stored from the top row down; the size is its absolute
    // value, so -480 becomes 480.
    Height = qAbs(le32(info, 8));
    return true;
}

// Like GetJPGSize, leaves both results untouched when the file cannot be read or is not
// recognised, so the caller should set them beforehand.
void TFDM2::GetPNGSize(const QString& sFile, quint16& wWidth, quint16& wHeight)
{
    QFile f(sFile);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray b = f.read(24);
    if (b.size() < 24 || !b.startsWith(QByteArray::fromHex("89504e470d0a1a0a")))
        return;
    // Width and height are four-byte big-endian fields at offsets 16 and 20, and the low halves at
    // 18 and 22 are what the 16-bit results take. The bytes 00 00 07 80 give 1920.
    wWidth = be16(b, 18);
    wHeight = be16(b, 22);
}

void TFDM2::GetJPGSize(const QString& sFile, quint16& wWidth, quint16& wHeight)
{
    QFile f(sFile);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray b = f.readAll();
    if (b.size() < 2 || quint8(b[0]) != 0xFF || quint8(b[1]) != 0xD8)
        return;
    // Starts behind the two-byte start marker and goes from segment to segment. Every pass
    // consumes at least a marker, so the loop cannot stand still.
    qsizetype i = 2;
    while (i < b.size()) {
        if (quint8(b[i++]) != 0xFF)
            return;  // no marker where one belongs
        while (i < b.size() && quint8(b[i]) == 0xFF)
            ++i;       // fill bytes
        if (i >= b.size())
            return;
        const quint8 marker = quint8(b[i++]);
        if (marker == 0xC0 || marker == 0xC1) {
            // At this point i is at the segment length: two bytes of length and one of sample
            // precision come first, then height at i + 3 and width at i + 5, seven bytes in all.
            if (i + 7 > b.size())
                return;
            wHeight = be16(b, int(i + 3));
            wWidth = be16(b, int(i + 5));
            return;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // no length
        if (i + 2 > b.size())
            return;
        // The length counts its own two bytes, so adding it lands on the next marker: with i at 4
        // and a length of 16, the next marker is expected at 20.
        i += be16(b, int(i));
    }
}

void TFDM2::GetGIFSize(const QString& sGIFFile, quint16& wWidth, quint16& wHeight)
{
    // Zeroed first, so unlike the PNG and JPEG readers this one reports 0 by 0 for a file it
    // cannot use.
    wWidth = wHeight = 0;
    QFile f(sGIFFile);
    if (!f.open(QIODevice::ReadOnly))
        return;
    const QByteArray b = f.readAll();
    if (b.size() < 13 || !b.startsWith("GIF"))
        return;
    // The signature and version take 6 bytes and the screen descriptor 7, so what follows starts
    // at 13.
    qsizetype i = 13;
    const quint8 packed = quint8(b[10]);
    // The low three bits give the table size as a power of two, at three bytes a colour: for 7
    // that is 256 colours or 768 bytes, and i becomes 781. Colour bytes may equal 0x2C, so the
    // table must be skipped before the search below.
    if (packed & 0x80)
        i += 3 * (1 << ((packed & 7) + 1));  // the global colour table
    while (i < b.size() && quint8(b[i]) != 0x2C)
        ++i;
    if (i >= b.size())
        return;
    // Counted from the byte after the 0x2C, the left and top positions fill offsets 0 to 3, which
    // puts the width at 4 and the height at 6.
    const QByteArray desc = b.mid(i + 1, 10);
    if (desc.size() < 10)
        return;
    wWidth = le16(desc, 4);
    wHeight = le16(desc, 6);
}

// Reconnects the spare connection to the given database; FDM0 must exist.
void TFDM2::ConnectTmpConnection(const QString& database)
{
    TmpConnection.Disconnect();
    FDM0->ConfigureConnection(TmpConnection, database);
    // Under this login type the user and password of the open company connection replace those set
    // by ConfigureConnection, so this has to follow that call and precede Connect.
    if (FDM1 && FDM0->Authenticate_Type == u"auServer") {
        TmpConnection.SetUsername(FDM1->MSConnection1.Username());
        TmpConnection.SetPassword(FDM1->MSConnection1.Password());
    }
    TmpConnection.Connect();
    // The timeout belongs to the session and is lost on disconnect, so it is set after every
    // connect. The value is in milliseconds: a statement waiting 6 seconds for a lock fails
    // instead of hanging.
    TmpConnection.ExecSQL(QStringLiteral("SET lock_timeout = 6000"));
}

void TFDM2::ResetTmpConnection()
{
    TmpConnection.Disconnect();
    // If the administrator settings cannot be applied, the database name is blanked so that the
    // one from an earlier use does not remain. The connection is left closed either way.
    if (!FDM0 || !FDM0->ConfigureServerAdmin(TmpConnection, QStringLiteral("postgres")))
        TmpConnection.SetDatabase(QString());
}
