/*
 * Builds the shared data sets of the active company's year database and keeps them, its connection
 * and the company's options in step. The constructor wires the sets: SQL or table name, object
 * name, connection, change watchers. DataModuleCreate then connects, checks the database level,
 * opens the tables and look-ups and sets the report folder. The option loading and the automatic
 * backup run inside Connect, through the AfterConnect handler, so they are over before the level
 * is checked. The loaders share two scratch queries, FDM0's MSQuery1 for the master database and
 * TmpQuery for the year database, so a loader must copy its fields before the next one opens.
 * Server errors and lost links come back through the connection's handlers, which may reconnect
 * and reopen the sets.
 */
#include "core/UDM1.h"
#include "core/UChanges.h"
#include "core/UOperation.h"
#include <tuple>

#include "core/ErrorLog.h"
#include "core/UCard.h"
#include "core/UCompanyOptions.h"
#include "core/UGlobals.h"
#include "core/UDM0.h"
#include "core/UDM2.h"
#include "core/UFolderHelpers.h"
#include "core/UMessages.h"
#include "core/UServerIni.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "platform/db/Scripts.h"
#include "platform/grid/GridStyle.h"
#include "platform/localserver/LocalServer.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/system/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

TFDM1* FDM1 = nullptr;
// The working bounds, copied from FDM0 by the after-connect work. Once the year is over,
// YearEndDate lies 720 hours past the moment of that work; the year's own end stays in
// FDM0->EndYearDate.
QDateTime YearBeginDate, YearEndDate;
// Follows FDM0->ThisYearIsActive, and is set only after the level check has passed.
bool YearEditable = false;

namespace {

// ---------------------------------------------------------------------------------------
// Goods lookup statements. Every part is program text; the values (user code, warehouses,
// group, search text) are parameters, and the screens' conditions go into the macros.

// The user's goods visibility list ("ALL" for a user code without a Users row; an empty
// list shows nothing), the warehouse's stock control, and the company's code and name
// choices; `v` holds the visible codes.
const char* const kPrologue =
    "WITH p AS (SELECT dbo.UserKalaList(:ViKCode) AS Vis,\n"
    "                  COALESCE((SELECT a.CtrlMojodi FROM dbo.AnbarID a WHERE a.A_Code = :A_Code), false) AS ACtrl,\n"
    "                  dbo.WhichKalaCode() AS CodeKind, dbo.WhichKalaName() AS NameKind),\n"
    "     v AS (SELECT s.String AS K_Code FROM p CROSS JOIN dbo.SpilitString(p.Vis, ',') s)\n";
// The transfer list's form: it works on two warehouses through :S_ACode and :D_ACode, so it has
// neither the :A_Code parameter nor p.ACtrl. Columns that read p.ACtrl cannot be used after it.
const char* const kTransPrologue =
    "WITH p AS (SELECT dbo.UserKalaList(:ViKCode) AS Vis,\n"
    "                  dbo.WhichKalaCode() AS CodeKind, dbo.WhichKalaName() AS NameKind),\n"
    "     v AS (SELECT s.String AS K_Code FROM p CROSS JOIN dbo.SpilitString(p.Vis, ',') s)\n";
// Needs the aliases p, v and K in the statement around it. ALL is recognised in any letter case
// and with blanks around it; with a list such as '10,11' only the goods 10 and 11 pass.
const char* const kVisible = "(upper(btrim(p.Vis)) = 'ALL' OR K.K_Code IN (SELECT v.K_Code FROM v))";
// A code kind other than UC, FC or BC, NULL included, falls to the ELSE and shows K_Code.
const char* const kUserCodeColumn =
    "CASE p.CodeKind WHEN 'UC' THEN K.K_CodeUser WHEN 'FC' THEN K.K_CodeFani WHEN 'BC' THEN K.Barcode ELSE K.K_Code END AS K_UserCode";
const char* const kPlainName = "K.K_Name1";
// The alias makes both name forms deliver a column called K_Name1, so a screen reads the same
// field whichever form the business kind chose. The function runs for a row only when the
// company's name kind is FN.
const char* const kFullName = "CASE WHEN p.NameKind = 'FN' THEN dbo.KalaFullName(K.K_Code) ELSE K.K_Name1 END AS K_Name1";

// What the business kind changes in the goods lists: whether the full name may be shown, and how
// many of the numbered Kala_Prop tables are joined, counted from 1.
struct KalaForm {
    bool fullName = false;
    int properties = 0;
};

// Kind 3, for example, gives {true, 2}: the full-name form, with Kala_Prop1 and Kala_Prop2 joined.
// A kind that is not listed gets the plain name and no property, so an unknown number still yields
// a valid statement.
KalaForm formOf(int businessKind)
{
    switch (businessKind) {
    case 4:
    case 5: return {true, 1};
    case 3: return {true, 2};
    case 2:
    case 6:
    case 7:
    case 12: return {true, 5};
    default: return {false, 0};  // 0, 1, 8 to 11
    }
}

QString baseColumns(bool fullName)
{
    // Ctrl tells whether stock is controlled for the row. Provider kind 'E' switches it off
    // whatever else is set; otherwise one of the two switches is enough, so a warehouse with
    // control on makes it true for goods whose own CtrMojodi is false.
    QString s = QStringLiteral("I.A_Code, I.K_Code, %1, K.Barcode, %2, K.All_Inventory, I.Mojodi,\n"
                               "       COALESCE(K.R_Unit1_2, 0) AS R_Unit1_2, COALESCE(K.K_NuInBox, 0) AS K_NuInBox,\n"
                               "       I.L_P_Kharid, I.L_P_Forosh, K.K_PrRe AS L_P_Omdeh,\n"
                               "       K.Point_Flag, K.Serial_flag, K.Exp_Flag, K.Color_Flag, K.Model_Flag,\n"
                               "       K.K_CodeFani, K.K_CodeUser, K.K_Desc, K.M_Code,\n"
                               "       CASE WHEN K.K_ProviderKind = 'E' THEN false ELSE (p.ACtrl OR K.CtrMojodi) END AS Ctrl,\n"
                               "       K.K_ProviderKind")
                    .arg(QLatin1String(kUserCodeColumn), QLatin1String(fullName ? kFullName : kPlainName));
    return s;
}

QString propertyColumns(int n)
{
    QString s;
    for (int i = 1; i <= n; ++i)
        s += QStringLiteral(", KPrp%1.KPr_Name AS KPr_Name%1").arg(i);
    for (int i = 1; i <= n; ++i)
        s += QStringLiteral(", KPrp%1.KPr%1_ID AS Kpr%1_ID").arg(i);
    return s;
}

// Must get the same n as propertyColumns, or the columns name a KPrp alias that is not joined. The
// joins are LEFT so that goods without a property stay in the list with NULL in its columns.
QString propertyJoins(int n)
{
    QString s;
    for (int i = 1; i <= n; ++i)
        s += QStringLiteral("\nLEFT JOIN dbo.Kala_Prop%1 KPrp%1 ON KPrp%1.KPr%1_ID = K.K_PropID%1").arg(i);
    return s;
}

// The variants of warehouseList. Invoice adds the columns P_Fo2 to P_Fo5, Production keeps the
// types MA and PR, and ModelTransfer adds the warehouse's name and drops the price and dimension
// columns; Plain is the common form.
enum class ListKind { Invoice, Plain, Production, ModelTransfer };

// Reads the QText members of dm, so BuildGoodsLookupSql must have filled them before it calls
// this. Every value stays a parameter or a macro, and the same text therefore serves all
// warehouses and searches.
QString warehouseList(const TFDM1& dm, const KalaForm& f, ListKind kind)
{
    QString sql = dm.QTextFirst + QStringLiteral("SELECT ") + (f.fullName ? dm.QTextAllKalaName : dm.QTextOneKalaName);
    if (kind == ListKind::ModelTransfer) {
        sql += propertyColumns(f.properties) + QStringLiteral(", A.A_Name");
        // Inner joins: goods without an Inventory row, or an Inventory row whose warehouse is not
        // in AnbarID, do not appear.
        sql += QStringLiteral("\nFROM p CROSS JOIN dbo.KalaId K\nJOIN dbo.Inventory I ON I.K_Code = K.K_Code\n"
                              "JOIN dbo.AnbarID A ON A.A_Code = I.A_Code");
        sql += propertyJoins(f.properties);
        // Stock makes no exception here: goods with VisibilityOnFactorSearch off stay out even
        // while some are in the warehouse.
        sql += QStringLiteral("\nWHERE K.Active AND K.VisibilityOnFactorSearch AND ") + QLatin1String(kVisible);
    } else {
        if (kind == ListKind::Invoice)
            sql += QStringLiteral(", K.P_Fo2, K.P_Fo3, K.P_Fo4, K.P_Fo5");
        sql += QStringLiteral(",\n       K.Price2Percent, K.K_PrKH AS List_PrKh, K.K_PrFo AS List_PrFo, K.K_PrRe AS List_PrRe");
        sql += propertyColumns(f.properties) + QStringLiteral(", K.K_Thickness, K.K_HasDimension");
        sql += QStringLiteral("\nFROM p CROSS JOIN dbo.Inventory I\nJOIN dbo.KalaId K ON K.K_Code = I.K_Code");
        sql += propertyJoins(f.properties);
        // Goods taken out of the search still appear while the warehouse holds some, so that the
        // rest can be used up: with the flag off, a stock of 3 is listed and a stock of 0 is not.
        sql += QStringLiteral("\nWHERE K.Active AND (K.VisibilityOnFactorSearch OR I.Mojodi > 0) AND ") + QLatin1String(kVisible);
        if (kind == ListKind::Production)
            sql += QStringLiteral(" AND upper(K.K_Type) IN ('MA', 'PR')");
    }
    // The first three macros follow a finished WHERE condition, so a text put into them has to
    // continue it, with AND for instance, and an empty one leaves the statement valid. ORDER takes
    // a whole ORDER BY clause.
    return sql + QStringLiteral("\n&AnbarId &GI_Condition &Filter\n&ORDER");
}

// Unlike warehouseList, this statement has no AnbarId or ORDER macro and no :A_Code. OpenKalaList
// therefore cannot open it, and RefreshMsKalaInFDM1 treats it in a branch of its own.
QString transferList(const KalaForm& f)
{
    QString sql = QLatin1String(kTransPrologue);
    // A_Code: the source warehouse, the warehouse of the lines the goods-line entry writes.
    sql += QStringLiteral("SELECT S.A_Code, K.K_Code, %1, %2, K.K_CodeUser, K.Barcode, S.Mojodi AS S_Mojodi, D.Mojodi AS D_Mojodi,\n"
                          "       COALESCE(K.R_Unit1_2, 0) AS R_Unit1_2, COALESCE(K.K_NuInBox, 0) AS K_NuInBox,\n"
                          "       K.Serial_flag, K.Exp_Flag, K.Model_Flag, K.Point_Flag, K.M_Code")
               .arg(QLatin1String(kUserCodeColumn), QLatin1String(f.fullName ? kFullName : kPlainName));
    sql += propertyColumns(f.properties) + QStringLiteral(", K.K_Thickness, K.K_HasDimension, K.K_ProviderKind");
    // Both joins are inner, so goods are offered for a transfer only when they have an Inventory
    // row in the source and in the destination warehouse. A row with a stock of 0 is enough for
    // the destination.
    sql += QStringLiteral("\nFROM p CROSS JOIN dbo.KalaId K\n"
                          "JOIN dbo.Inventory S ON S.K_Code = K.K_Code AND S.A_Code = :S_ACode\n"
                          "JOIN dbo.Inventory D ON D.K_Code = K.K_Code AND D.A_Code = :D_ACode");
    sql += propertyJoins(f.properties);
    // The exception for goods out of the search looks at the source's stock, the one the transfer
    // takes from.
    sql += QStringLiteral("\nWHERE K.Active AND (K.VisibilityOnFactorSearch OR S.Mojodi > 0) AND ") + QLatin1String(kVisible);
    return sql + QStringLiteral("\n&GI_Condition &Filter\nORDER BY K.K_Code");
}

// ---------------------------------------------------------------------------------------
// Option loaders

// The first code whose text equals `text` sets `out`; no match leaves it as it was.
void letterCode(const QString& text, std::initializer_list<std::pair<const char*, quint8>> codes, quint8& out)
{
    // The comparison is exact in letter case, so a caller whose column may hold either case has to
    // fold it first, as GetPrinterOption does.
    for (const auto& [code, value] : codes)
        if (text == QLatin1String(code)) {
            out = value;
            return;
        }
}

// One row for the active company whether or not it has an options row.
QString companyRow(const char* columns, const char* table)
{
    // For a company without an options row the columns of o are all NULL. The callers' COALESCE
    // then supplies the defaults, and a column without COALESCE is NULL on purpose or read as its
    // type's empty value. The CAST gives the parameter a type, which nothing else in that inner
    // SELECT would do.
    return QStringLiteral("SELECT %1\nFROM (SELECT CAST(:Co_Id AS integer) AS Co_Id) c LEFT JOIN dbo.%2 o ON o.Co_Id = c.Co_Id")
        .arg(QLatin1String(columns), QLatin1String(table));
}

// Runs a master loader statement through FDM0.MSQuery1 for the active company.
db::Query& openMaster(const QString& sql)
{
    // The result is this one shared query and not a copy: a second openMaster or a closeMaster
    // ends the first result, so the fields have to be read before that. The statement must contain
    // :Co_Id.
    db::Query& q = FDM0->MSQuery1;
    q.Close();
    q.ClearSQL();
    q.SetSQL(sql);
    q.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    q.Open();
    return q;
}

// To be called when a loader has taken its fields; references to fields of the query are not to be
// used afterwards.
void closeMaster()
{
    FDM0->MSQuery1.Close();
    FDM0->MSQuery1.ClearSQL();
}

// The format needs the places %1 to %4. They are filled in one pass, so a "%2" inside a server
// message is logged as it is and does not swallow the next value.
QString logStamp(const char* format, const QString& a, const QString& b)
{
    // Read once, so that the date and the time belong to the same moment even at midnight.
    const QDateTime now = sys::Clock::Now();
    return QString::fromLatin1(format).arg(a, b, now.toString(u"yyyy/MM/dd"), now.toString(u"HH:mm:ss"));
}

QString lostReason(db::LostCause c)
{
    // There is no default branch, which lets the compiler point out a cause that is added to the
    // enumeration and not here. Such a value gives an empty reason in the log.
    switch (c) {
    case db::LostCause::Unknown: return QStringLiteral(" UnKown Cause.");
    case db::LostCause::Execute: return QStringLiteral(" On Execute ");
    case db::LostCause::Open: return QStringLiteral(" On OPen; ");
    case db::LostCause::Refresh: return QStringLiteral(" On Refresh ");
    case db::LostCause::Apply: return QStringLiteral(" On Apply ");
    case db::LostCause::ServiceQuery: return QStringLiteral(" On Service Query ");
    case db::LostCause::TransactionStart: return QStringLiteral(" On TransAction Start ");
    case db::LostCause::ConnectionApply: return QStringLiteral(" On Connection Apply ");
    case db::LostCause::Connect: return QStringLiteral(" On Connect ");
    }
    return {};
}

} // namespace

// ---------------------------------------------------------------------------------------

TFDM1::TFDM1(QObject* parent)
    : QObject(parent), TmpQuery(&MSConnection1), TmpQuery2(&MSConnection1), SP_Temp(&MSConnection1), MsTemp(&MSConnection1),
      MSTableData(&MSConnection1), MSHeader(&MSConnection1), MSOption(&MSConnection1),
      report_(std::make_unique<report::Report>()), frxReport1(*report_)
{
    // Set before anything else because the watchers below are given objectName(), and the log
    // entries carry it too.
    setObjectName(QStringLiteral("FDM1"));
    // The names show up in the log: the lost-connection handler writes the class and object name
    // of the component that was at work.
    const std::pair<QObject*, const char*> scratch[] = {
        {&MSConnection1, "MSConnection1"}, {&MSConnection2, "MSConnection2"}, {&TmpQuery, "TmpQuery"},
        {&TmpQuery2, "TmpQuery2"}, {&SP_Temp, "SP_Temp"}, {&MsTemp, "MsTemp"}, {&MSTableData, "MSTableData"},
        {&MSHeader, "MSHeader"}, {&MSOption, "MSOption"}, {&MsRepGroup, "MsRepGroup"}, {&MsRepItems, "MsRepItems"}};
    for (const auto& [o, name] : scratch)
        o->setObjectName(QString::fromLatin1(name));
    // These two get no connection here, since the catalogue is in the master database:
    // DataModuleCreate points them at FDM0's connection.
    MsRepGroup.SetSQL(QStringLiteral("SELECT * FROM dbo.RepGroup WHERE Co_Id = :Co_Id ORDER BY RG_RowID"));
    MsRepItems.SetSQL(QStringLiteral("SELECT * FROM dbo.RepItem WHERE Co_ID = :Co_Id ORDER BY RepID"));

    // A new shared table needs an entry here, its name at the same position in names[], and a
    // place in tables(), which the opening, closing and refreshing loops go through.
    const std::pair<db::Table*, const char*> tableDefs[] = {
        {&TSath, "Accounting_Lvl"}, {&THeads, "HeadS"}, {&THeads2, "HeadS2"}, {&Tdefined, "Defined_Value"},
        {&TUnit, "Unit1"}, {&TModel, "Model"}, {&TColor, "Color"}, {&TEntity, "Entity"}, {&TSahamdaran, "SahamDaran"},
        {&TOptions, "Options"}, {&T_P_Detail, "P_Detail"}, {&TPersonnel, "Personnel"}, {&TAutoCode, "AutoCode"},
        {&TAutoHesab, "AutoHesab"}, {&TAssets, "Assets"}, {&TGroupS, "Ks_Group"}, {&TKalaS, "KalaS"},
        {&TOptionRavudu, "Options_Ravudu"}, {&TOptionStore, "dbo.Options_Store"}, {&TOptionWebStore, "Options_WebStore"},
        {&TShortCut, "ShortCut"}};
    const char* names[] = {"TSath", "THeads", "THeads2", "Tdefined", "TUnit", "TModel", "TColor", "TEntity", "TSahamdaran",
                           "TOptions", "T_P_Detail", "TPersonnel", "TAutoCode", "TAutoHesab", "TAssets", "TGroupS", "TKalaS",
                           "TOptionRavudu", "TOptionStore", "TOptionWebStore", "TShortCut"};
    // Pairs names[] with tableDefs by position alone; an entry put into one list and not the other
    // shifts the names that follow.
    int i = 0;
    // The watch uses the table name after the last dot, so "dbo.Options_Store" is watched as
    // "Options_Store", the same form as the tables written without a schema.
    for (const auto& [t, table] : tableDefs) {
        t->SetConnection(&MSConnection1);
        t->SetTableName(QString::fromLatin1(table));
        t->setObjectName(QString::fromLatin1(names[i++]));
        // The shared copy is read again when a screen's operation announces its table.
        changes::WatchDataSets(this, t->TableName().section(u'.', -1), {t}, objectName());
    }
    // Both lists take their names and descriptions from Model and Color by a join, so a change
    // announced for those tables has to reach them as well as TModel and TColor.
    changes::WatchDataSets(this, QStringLiteral("Model"), {&MsModelExist}, objectName());
    changes::WatchDataSets(this, QStringLiteral("Color"), {&MsColorExists}, objectName());
    THeads.SetOrderFields(QStringLiteral("M_Num"));
    THeads2.SetOrderFields(QStringLiteral("M_Num"));
    TSath.SetOrderFields(QStringLiteral("Acc_Lvl"));
    TShortCut.SetOrderFields(QStringLiteral("ShortID"));
    TSath.AddCalculatedField(QStringLiteral("Len"), db::FieldKind::Integer);
    // Lvl_Len counts the digits of a code down to this level and Parent_len those of the level
    // above, so the difference is the level's own part: 6 and 4 give a Len of 2.
    TSath.OnCalcFields = [](db::DataSet& d) {
        d.FieldByName(u"Len").SetAsInteger(d.FieldByName(u"Lvl_Len").AsInteger() - d.FieldByName(u"Parent_len").AsInteger());
    };

    // Paired with lookupNames by position, like the tables above. TAnbarID leaves out the
    // warehouse codes from '900' up. The first six statements carry a visibility parameter that
    // ConnectFDM1DataSet fills just before opening.
    const std::pair<db::Query*, const char*> lookupDefs[] = {
        {&Tbank, "SELECT * FROM dbo.Bank WHERE dbo.SessionSees('Vi_Bank', :ViBank, B_Code) ORDER BY B_Code"},
        {&TSandogh, "SELECT * FROM dbo.Sandogh WHERE dbo.SessionSees('Vi_Sandogh', :ViSandogh, S_Code) ORDER BY S_Code"},
        {&THazineh, "SELECT * FROM dbo.Hazineh WHERE dbo.SessionSees('Vi_Hazineh', :ViHazine, H_Code) ORDER BY H_Code"},
        {&TDaramad, "SELECT * FROM dbo.Daramad WHERE dbo.SessionSees('Vi_Daramad', :Vidaramad, D_Code) ORDER BY D_Code"},
        {&TAnbarID, "SELECT * FROM dbo.AnbarID WHERE A_Code < '900' AND dbo.SessionSees('Vi_Anbar', :ViAnbar, A_Code) ORDER BY A_Code"},
        // The server applies the session's own lists (dbo.SessionSees, dbo.UserGuyList);
        // the list or key passed narrows them at most.
        {&TGuys, "SELECT * FROM dbo.Guys WHERE dbo.IsVisible((SELECT dbo.UserGuyList(:ViGuys)), Guy_Code) ORDER BY Guy_Code"},
        {&TBranch, "SELECT * FROM branch.Branch WHERE BrKind IN (SELECT s.String FROM dbo.SpilitString(:BrKinds, ',') s) "
                   "ORDER BY BrCode"},
        {&MSKalaOKode, "SELECT o.* FROM dbo.KalaOCode o JOIN dbo.KalaId k ON k.K_Code = o.K_Code WHERE k.Active"},
        {&MsModelExist, "SELECT mi.M_Code, m.M_Name, m.M_Desc, mi.Mojodi, m.Has_Color FROM dbo.Model_Inventory mi "
                        "JOIN dbo.Model m ON m.M_Code = mi.M_Code WHERE mi.A_Code = :A_Code AND mi.K_Code = :K_Code "
                        "ORDER BY m.M_Name"},
        {&MsColorExists, "SELECT ci.C_Code, c.C_Name, c.C_Desc, ci.Mojodi FROM dbo.Color_Model_Inventory ci "
                         "JOIN dbo.Color c ON c.C_Code = ci.C_Code WHERE ci.A_Code = :A_Code AND ci.K_Code = :K_Code "
                         "AND ci.M_Code = :M_Code ORDER BY c.C_Name"},
    };
    const char* lookupNames[] = {"Tbank", "TSandogh", "THazineh", "TDaramad", "TAnbarID", "TGuys", "TBranch",
                                 "MSKalaOKode", "MsModelExist", "MsColorExists"};
    i = 0;
    for (const auto& [q, sql] : lookupDefs) {
        q->SetConnection(&MSConnection1);
        q->SetSQL(QString::fromLatin1(sql));
        q->setObjectName(QString::fromLatin1(lookupNames[i++]));
    }
    // A starting value, so that the parameter is set even if a screen opens the list without
    // choosing kinds. The statement splits it at commas, so several kinds can be given. The module
    // itself does not open this list.
    TBranch.ParamByName(u"BrKinds").SetAsString(QStringLiteral("Br"));
    // The treasury's look-ups are read again when their table is announced, with the
    // session's list as it is then (a creation may have given the user the new code); a
    // look-up opened on "ALL" stays on it.
    for (auto [q, table, param, list] : std::initializer_list<std::tuple<db::Query*, const char*, const char16_t*, const QString*>>{
             {&Tbank, "Bank", u"ViBank", &Session().VisBank}, {&TSandogh, "Sandogh", u"ViSandogh", &Session().VisSandogh},
             {&THazineh, "Hazineh", u"ViHazine", &Session().VisHazineh}, {&TDaramad, "Daramad", u"Vidaramad", &Session().VisDaramad}}) {
        // The watcher keeps the address of the Session() member and not its text. That is what
        // lets it see a list changed after this constructor ran, and it needs the session object
        // to live as long as the watch.
        changes::Watch(this, {QString::fromLatin1(table)}, [this, q, param, list](const QString&) {
            // A closed look-up is left closed; it gets the current list when it is next opened.
            if (!q->Active())
                return;
            db::Param& p = q->ParamByName(param);
            // ALL was passed on purpose, by the QXPOS and RAVUDU editions for example. Replacing
            // it with the session's list here would make the look-up's rows depend on whether an
            // announcement had arrived.
            if (p.AsString().trimmed().compare(u"ALL", Qt::CaseInsensitive) != 0)
                p.SetAsString(*list);
            RefreshShared({q}, objectName());
        });
    }

    // Service items of the kinds in :Ks_Kinds (NULL kind counts as "2"), with the screens'
    // group and search conditions.
    const QString services = QStringLiteral(
        "SELECT s.Ks_Code, s.Ks_Name, g.Ks_GName, u.Name, s.Ks_Desc, s.Ks_PrFo, s.Ks_PrKh, s.Ks_PKarmozd, s.Ks_UserCode\n"
        "FROM dbo.KalaS s LEFT JOIN dbo.Ks_Group g ON g.Ks_GCode = s.Ks_GCode LEFT JOIN dbo.Unit1 u ON u.U_Code1 = s.Ks_UCode\n"
        "WHERE s.Ks_IsActive AND COALESCE(s.Ks_Kind, '2') IN (SELECT k.String FROM dbo.SpilitString(:Ks_Kinds, ',') k)\n"
        "&GI_Condition &Filter\nORDER BY s.Ks_Name");
    // Two data sets with one statement, so that the conditions a screen puts into one leave the
    // rows of the other alone.
    for (db::Query* q : {&MsKalaSExists, &MsKalaSExistsForEdit}) {
        q->SetConnection(&MSConnection1);
        q->SetSQL(services);
        // With "1,2" the items without a kind are listed too, because the statement reads NULL as
        // "2"; a caller that sets "1" loses them.
        q->ParamByName(u"Ks_Kinds").SetAsString(QStringLiteral("1,2"));
    }
    MsKalaSExists.setObjectName(QStringLiteral("MsKalaSExists"));
    MsKalaSExistsForEdit.setObjectName(QStringLiteral("MsKalaSExistsForEdit"));
    // These four get a name and a connection but no statement: whoever opens them has to set the
    // SQL first.
    const std::pair<db::Query*, const char*> open[] = {{&MsExistsOdat, "MsExistsOdat"}, {&MsExistOdatForEdit, "MsExistOdatForEdit"},
                                                       {&MsExistVosoli, "MsExistVosoli"}, {&MsExistsVosoliForEdit, "MsExistsVosoliForEdit"}};
    for (const auto& [q, name] : open) {
        q->SetConnection(&MSConnection1);
        q->setObjectName(QString::fromLatin1(name));
    }
    // The order must be that of kalaLists(), since the loop below pairs the two by position.
    const char* kalaNames[] = {"MsKalaExits", "MsKalaExistsForEdit", "MsKalaExistsToGhabz", "MsKalaExistsForEditGhabz",
                               "MsKalaExistsForFZ", "MsKalaExistsForEditFZ", "MsqTransKala", "MsTrans_MC", "MSKalaProMavad"};
    i = 0;
    for (db::Query* q : kalaLists()) {
        q->SetConnection(&MSConnection1);
        q->setObjectName(QString::fromLatin1(kalaNames[i++]));
    }

    MSConnection1.AfterConnect = [this](db::Connection& c) {
        // A setting of the server session, so it is made again on each connect, reconnects
        // included. A statement that waits longer than 6000 ms (6 seconds) for a lock then fails
        // instead of hanging the screen.
        c.ExecSQL(QStringLiteral("SET lock_timeout = 6000"));
        // The heavy work runs for the first connect after DataModuleCreate has set the flag, not
        // for a reconnect, which would otherwise load the options and try the backup again in the
        // middle of a user's work.
        if (FirstTimeExecute && !beforeLogin_) {
            // Cleared before the call, so that a reconnect during the loading does not start it a
            // second time.
            FirstTimeExecute = false;
            CRTemp_MSConnection1AfterConnect();
        }
    };
    MSConnection1.OnError = [this](db::Connection&, db::Error& e, bool& fail) { MSConnection1Error(e, fail); };
    MSConnection1.OnConnectionLost = [this](db::Connection&, db::LostCause cause, QObject* component, db::RetryMode& mode) {
        MSConnection1ConnectionLost(cause, component, mode);
    };
}

TFDM1::~TFDM1()
{
    // The handlers go first: an error while closing must not ask the user to reconnect or reopen
    // data sets on an object that is being destroyed.
    MSConnection1.OnError = nullptr;
    MSConnection1.OnConnectionLost = nullptr;
    // Closes the tables and look-ups while their connection still exists.
    DataModuleDestroy();
    MSConnection1.Disconnect();
}

// The set that opening, closing and refreshing go through, in this order. A table missing here
// would be wired by the constructor but never opened by the module.
QList<db::Table*> TFDM1::tables()
{
    return {&TSath, &THeads, &THeads2, &Tdefined, &TUnit, &TModel, &TColor, &TEntity, &TSahamdaran, &TOptions, &T_P_Detail,
            &TPersonnel, &TAutoCode, &TAutoHesab, &TAssets, &TGroupS, &TKalaS, &TOptionRavudu, &TOptionStore,
            &TOptionWebStore, &TShortCut};
}

// TBranch, MSKalaOKode, MsModelExist and MsColorExists are not in it, so the closing and
// refreshing loops pass them by.
QList<db::Query*> TFDM1::lookups() { return {&Tbank, &TSandogh, &TAnbarID, &TGuys, &THazineh, &TDaramad}; }

// The order matters to kalaNames in the constructor. MsqTransKala has its own parameters, and a
// loop over this list has to allow for that.
QList<db::Query*> TFDM1::kalaLists()
{
    return {&MsKalaExits, &MsKalaExistsForEdit, &MsKalaExistsToGhabz, &MsKalaExistsForEditGhabz, &MsKalaExistsForFZ,
            &MsKalaExistsForEditFZ, &MsqTransKala, &MsTrans_MC, &MSKalaProMavad};
}

// Returns a reference to the stored path, so a caller may put another program in its place, and
// later dumps use it.
QString& TFDM1::PgDumpProgram()
{
    // Worked out once, at the first call. The full path is taken when the server's program folder
    // is known and holds pg_dump; otherwise the bare name is left for the system to find.
    static QString program = [] {
        const QString dir = localsrv::LocalServer::PgBinDir();
        const QString inDir = sys::JoinPath(dir, QStringLiteral("pg_dump"));
        return !dir.isEmpty() && QFileInfo::exists(inDir) ? inDir : QStringLiteral("pg_dump");
    }();
    return program;
}

// A backup taken at 14:07:09 ends in "_140709.dat". The stamp goes down to the second and runs
// from year to second, so the files of one program sort by age.
QString TFDM1::AutoBackupFileName(const QDateTime& when)
{
    return sys::JoinPath(AppPaths().AutoBackPath, Installation().AppExeName + QStringLiteral("_Backup_") + when.toString(u"yyyyMMdd_HHmmss")
                                           + QStringLiteral(".dat"));
}

// ---------------------------------------------------------------------------------------
// Creation

void TFDM1::DataModuleDestroy() { DisConnectFDM1DataSet(); }

// Runs before the login and again after it, so it starts by putting back the state of the earlier
// run. On return MSConnection1 is connected only when the connect and the level check both
// succeeded. These two failures are shown to the user and not raised; an exception from a later
// step is passed on.
void TFDM1::DataModuleCreate()
{
    // 1, 2. (The system-wide warning beep is left as the desktop has it.)
    FRetriesConnectDB = 3;
    // A loss noted during an earlier run must not make the next error count as already handled.
    lostEventSeen_ = false;
    MSConnection1.Disconnect();
    // Has to be set before Connect, because the after-connect handler tests it there.
    FirstTimeExecute = true;
    MyCreditCard.reset();
    // Needs the business kind and no connection, so the lists have their statements even when
    // there is no company and the method returns early.
    BuildGoodsLookupSql();
    {
        // Clears the reader's settings first, so that the early return below does not leave those
        // of an earlier run behind.
        TCompanyOptionsLoad options;
        options->MifareDKind.clear();
        options->MifarePort.clear();
        options->MifareBaudRate = 0;
        options->MifareAddress = 0;
    }
    if (FDM0->AcitveDbName.isEmpty())
        return;  // no company yet
    readMifareSettings();

    // 5. Connect; the after-connect work runs inside. Before a login the installation
    // login connects, checks the level, and the module stops there: the user's own login
    // opens the rest when the login creates the module again.
    beforeLogin_ = Session().UserLoginName.isEmpty();
    // Done before the connect so that the catalogue can be opened as soon as the checks are over.
    MsRepGroup.SetConnection(&FDM0->MDB_Connection);
    MsRepItems.SetConnection(&FDM0->MDB_Connection);
    try {
        FDM0->ConfigureConnection(MSConnection1, FDM0->AcitveDbName);
        // Comes after ConfigureConnection, which fills in the installation login; in the other
        // order the user's name would be overwritten. Before a login, or with another
        // Authenticate_Type, the installation login stays.
        if (!beforeLogin_ && FDM0->Authenticate_Type == u"auServer") {
            MSConnection1.SetUsername(Session().UserLoginName);
            MSConnection1.SetPassword(Session().UserLoginPassword);
        }
        MSConnection1.Connect();
    } catch (const std::exception& e) {
        MSConnection1.Disconnect();
        ShowMsg(kDM1MsgConnect + ExceptionMessage(e));
        return;
    }
    try {
        // checkDbVersion has already told the user why, so this only closes the connection: an
        // unconnected module is the sign of failure for the caller.
        if (!checkDbVersion()) {
            MSConnection1.Disconnect();
            return;
        }
        FDM0->SetAppKitt();
        YearEditable = FDM0->ThisYearIsActive;
        if (!beforeLogin_)
            ConnectFDM1DataSet();
        // Needs the connection configured, since the folder is worked out from the name of its
        // database.
        setReportPath();
        {
            auto ini = OpenServerIni();
            URLVl7reg = ini->value(QStringLiteral("Update/RegUrl")).toString();
            URLVl7Wsdl = ini->value(QStringLiteral("Update/WsdlUrl")).toString();
        }
        // Removes the file an earlier run may have left. When there is none, remove returns false,
        // which is of no interest here.
        QFile::remove(sys::JoinPath(sys::DataDir(), QStringLiteral("RezodData/plu.txt")));
        // DoCheckMifareDevice is loaded by the after-connect work, which does not run before a
        // login, so the flag is not to be relied on then.
        if (CompanyOptions().DoCheckMifareDevice && !beforeLogin_)
            createCardReader();
    } catch (...) {
        // Keeps the rule that a connected module is a completely prepared one, then lets the error
        // go on to the caller.
        MSConnection1.Disconnect();
        throw;
    }
    if (beforeLogin_)
        return;

    // 14. Errors of the clean-up reach the application's error display.
    if (Edition() != u"QXPOS")
        openReportCatalogue();
    // The temporary documents are shared by the users of the database, so they go only when nobody
    // else can be working with them: no RAVUDU program here, and either a standalone installation
    // or a single connected user. The count is not asked on a standalone one. A failed count comes
    // back as 0, which is not 1, so nothing is deleted in doubt.
    if (Edition() != u"RAVUDU" && !IsProcessRunning(QStringLiteral("RAVUDU"))
        && (Installation().InstallRole == TInstallRole::Standalone || DbConnectedUserCount() == 1))
        clearTemporaryDocuments();
}

// Compares the newest update recorded for this program version with the patch number the program
// was built for, and tells the user itself when they do not agree.
bool TFDM1::checkDbVersion()
{
    TmpQuery.Close();
    // The highest RID is the update entered last, so one row is enough.
    TmpQuery.SetSQL(QStringLiteral(
        "SELECT d.LastPatchID, d.PatchNu FROM VerUpdH h JOIN VerUpdD d ON h.UpdID = d.UpdHID "
        "WHERE h.AppVer = :AppVer ORDER BY d.RID DESC LIMIT 1"));
    TmpQuery.ParamByName(u"AppVer").SetAsString(AppVersion);
    TmpQuery.Open();
    const QString patch = TmpQuery.IsEmpty() ? QString() : TmpQuery.FieldByName(u"PatchNu").AsString().trimmed();
    TmpQuery.Close();
    // Covers both no row for this AppVer and a row with a blank number.
    if (patch.isEmpty()) {
        ShowMsg(kDM1MsgNoVersion);
        return false;
    }
    // The numbers have to be equal: a database that is ahead of the program is refused just as one
    // that is behind. Text that is not a number becomes 0.
    if (patch.toInt() != AppDbPatchNumber) {
        ShowMsg(kDM1MsgVersion);
        return false;
    }
    return true;
}

void TFDM1::setReportPath()
{
    // The database name without its "_<year>" ending names the company's report folder;
    // without one, the Report folder that holds the companies' folders.
    QString name = MSConnection1.Database().trimmed();
    // "Shop_1403" has 9 characters and ends in four digits, so five are cut and "Shop" remains.
    // The length test keeps a name from being cut down to nothing: "_1403" stays whole.
    if (name.size() > 5 && IsNumericText(name.right(4)))
        name.chop(5);
    const QString folder = CompanyReportFolder(name);
    const QString reports = CompanyReportFolder();
    // Both paths end in a slash, so a file name can be appended directly. The last branch sets an
    // empty path, so that another company's folder does not stay in use.
    if (QFileInfo(folder).isDir())
        SetAppPath(&TAppPaths::ReportPath, folder + u'/');
    else if (QFileInfo(reports).isDir())
        SetAppPath(&TAppPaths::ReportPath, reports + u'/');
    else
        SetAppPath(&TAppPaths::ReportPath, QString());
}

// The values come from the settings file and not from a database, so they can be read before the
// connect. Where an entry is missing the defaults are RFT-200, USB and 0; text that is not a
// number also gives 0.
void TFDM1::readMifareSettings()
{
    TCompanyOptionsLoad options;
    auto ini = OpenServerIni();
    options->MifareDKind = ini->value(QStringLiteral("Mifare/DKind"), QStringLiteral("RFT-200")).toString();
    options->MifarePort = ini->value(QStringLiteral("Mifare/DPort"), QStringLiteral("USB")).toString();
    options->MifareBaudRate = ini->value(QStringLiteral("Mifare/BRate"), 0).toInt();
    options->MifareAddress = ini->value(QStringLiteral("Mifare/DAddr"), 0).toInt();
}

void TFDM1::createCardReader()
{
    TCompanyOptionsLoad options;
    // Zeroed before it is handed to TCard, so that no result of an earlier reader is left
    // standing.
    options->MifareReaderOk = 0;
    try {
        MyCreditCard = std::make_unique<TCard>(options->MifarePort.toLatin1(), options->MifareReaderOk, options->MifareAddress, options->MifareBaudRate);
    } catch (const std::exception& e) {
        // A reader that cannot be opened leaves MyCreditCard empty and shows a message. The error
        // must not leave this method: DataModuleCreate would take it for a failed start and close
        // the connection.
        MyCreditCard.reset();
        ShowMsg(ExceptionMessage(e));
    }
}

// Goes through /proc, where each process has a folder named by its number, and compares the wanted
// name with the command line and with the program file.
bool TFDM1::IsProcessRunning(const QString& exeFileName)
{
    const QString wanted = exeFileName.trimmed();
    if (wanted.isEmpty())
        return false;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& pid : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // The entries that are not numbers are the kernel's own and not processes.
        if (!pid.front().isDigit())
            continue;
        QStringList names;
        QFile cmd(proc.filePath(pid + QStringLiteral("/cmdline")));
        if (cmd.open(QIODevice::ReadOnly)) {
            // The arguments in cmdline are separated by zero bytes; the first is the program as it
            // was started.
            const QString argv0 = QString::fromLocal8Bit(cmd.readAll().split('\0').value(0));
            names << argv0 << QFileInfo(argv0).fileName();
        }
        // The link may not be readable for another user's process. It is then empty, and the
        // command line decides alone.
        const QString exe = QFileInfo(proc.filePath(pid + QStringLiteral("/exe"))).symLinkTarget();
        names << exe << QFileInfo(exe).fileName();
        // Full path and bare file name are both tried, without regard to case, so "RAVUDU" finds a
        // program started as ".../ravudu". Empty names are passed over.
        for (const QString& n : names)
            if (!n.isEmpty() && n.compare(wanted, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

// An answer of 0 means that the server refused the question, which is logged; callers must not
// read it as an empty database. An error that does not come from the server is raised.
int TFDM1::DbConnectedUserCount()
{
    try {
        SP_Temp.Close();
        SP_Temp.SetStoredProcName(QStringLiteral("usp_DBConnectedUserCount;1"));
        SP_Temp.ParamByName(u"dbname").SetAsString(FDM0->AcitveDbName);
        SP_Temp.ExecProc();
        return SP_Temp.ReturnValue().toInt();
    } catch (const db::Error& e) {
        if (!e.IsServerError())
            throw;
        LogException(objectName(), e);
        return 0;
    }
}

void TFDM1::clearTemporaryDocuments()
{
    // One server function, which only a user of the company may call (the user may not
    // truncate a table himself).
    TmpQuery.Close();
    TmpQuery.SetSQL(QStringLiteral("SELECT dbo.QX_ClearTemporaryDocuments()"));
    TmpQuery.ExecSQL();
    TmpQuery.ClearSQL();
}

// ---------------------------------------------------------------------------------------
// Shared tables and lookups

void OpenWithControlsDisabled(db::DataSet& d)
{
    // While controls are disabled the bound grids do not follow each step of the opening. The two
    // calls have to balance, so the error path enables them as well before it raises again.
    d.DisableControls();
    try {
        d.Open();
    } catch (...) {
        d.EnableControls();
        throw;
    }
    d.EnableControls();
}

// Used at the creation and again by reconnect. Tables are opened before look-ups, and a failing
// one raises, leaving those after it unopened.
void TFDM1::ConnectFDM1DataSet()
{
    const bool pos = Edition() == u"QXPOS";
    for (db::Table* t : tables()) {
        // The tables the QXPOS edition does without stay closed. ModuleRefresh tests Active for
        // that reason.
        if (pos && (t == &TSahamdaran || t == &TKalaS || t == &TOptionRavudu || t == &TPersonnel || t == &TSath
                    || t == &TGroupS || t == &THeads || t == &TShortCut))
            continue;
        OpenWithControlsDisabled(*t);
    }
    // One look-up to open: the query, the name of its visibility parameter and the list to put
    // there.
    struct Vis {
        db::Query* q;
        const char16_t* param;
        QString list;
    };
    const QString all = QStringLiteral("ALL");
    QList<Vis> vis;
    if (pos) {
        // This edition opens the catalogue here, and so also on a reconnect; DataModuleCreate
        // opens it for the other editions.
        openReportCatalogue();
        // Tbank and TSandogh are not in this list, so they stay closed in the QXPOS edition.
        vis = {{&TAnbarID, u"ViAnbar", all}, {&TGuys, u"ViGuys", all}, {&THazineh, u"ViHazine", all},
               {&TDaramad, u"Vidaramad", all}};
    } else {
        const bool ravudu = Edition() == u"RAVUDU";
        // RAVUDU asks for ALL in place of the session's lists, which leaves the narrowing to the
        // functions on the server.
        vis = {{&Tbank, u"ViBank", ravudu ? all : Session().VisBank},        {&TSandogh, u"ViSandogh", ravudu ? all : Session().VisSandogh},
               {&TAnbarID, u"ViAnbar", ravudu ? all : Session().VisAnbar},    {&TGuys, u"ViGuys", ravudu ? all : Session().VisGuys},
               {&THazineh, u"ViHazine", ravudu ? all : Session().VisHazineh}, {&TDaramad, u"Vidaramad", ravudu ? all : Session().VisDaramad}};
    }
    for (const Vis& v : vis) {
        // A changed parameter has no effect on rows already read, so the query is closed, given
        // the new list and opened again.
        v.q->Close();
        v.q->ParamByName(v.param).SetAsString(v.list);
        v.q->Open();
    }
}

void TFDM1::openReportCatalogue()
{
    for (db::Query* q : {&MsRepGroup, &MsRepItems}) {
        // Closed first so that a change of company brings its own report groups and items.
        q->Close();
        q->ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
        q->Open();
    }
}

void TFDM1::DisConnectFDM1DataSet()
{
    for (db::Table* t : tables())
        t->Close();
    for (db::Query* q : lookups())
        q->Close();
}

// Refreshes what is open and nothing else, so sets an edition left closed are not opened by the
// way.
void TFDM1::ModuleRefresh()
{
    for (db::Table* t : tables())
        if (t->Active())
            t->Refresh();
    for (db::Query* q : lookups())
        if (q->Active())
            q->Refresh();
}

// ---------------------------------------------------------------------------------------
// Goods lookups

void TFDM1::BuildGoodsLookupSql()
{
    // The property count and name form are taken from the business kind at this moment; a later
    // change of the kind does not touch the statements until this method runs again.
    const KalaForm f = formOf(Installation().BusinessKind);
    // These members are filled before the loop because warehouseList reads them through *this.
    QTextFirst = QLatin1String(kPrologue);
    QTextOneKalaName = baseColumns(false);
    QTextAllKalaName = baseColumns(true);
    QTextWhereAccess.clear();
    const std::pair<db::Query*, ListKind> lists[] = {
        {&MsKalaExits, ListKind::Invoice},         {&MsKalaExistsForEdit, ListKind::Invoice},
        {&MsKalaExistsToGhabz, ListKind::Plain},   {&MsKalaExistsForEditGhabz, ListKind::Plain},
        {&MsKalaExistsForFZ, ListKind::Plain},     {&MsKalaExistsForEditFZ, ListKind::Plain},
        {&MSKalaProMavad, ListKind::Production},   {&MsTrans_MC, ListKind::ModelTransfer}};
    // Rebuilding closes each list, so a screen has to open its list again afterwards.
    for (const auto& [q, kind] : lists) {
        q->Close();
        q->SetSQL(warehouseList(*this, f, kind));
    }
    MsqTransKala.Close();
    MsqTransKala.SetSQL(transferList(f));
}

void TFDM1::OpenKalaList(db::Query& list, const QString& warehouse)
{
    list.Close();
    // The statement looks up the stock control of :A_Code in any case, so the parameter needs a
    // value even for a list over all warehouses; warehouse "1" stands in then.
    list.ParamByName(u"A_Code").SetAsString(warehouse.isEmpty() ? QStringLiteral("1") : warehouse);
    // This macro, and not the parameter, narrows the list: left empty, the list covers all
    // warehouses although :A_Code is "1".
    list.SetMacro(u"AnbarId", warehouse.isEmpty() ? db::SqlText{} : kala::kWarehouseCondition);
    list.SetMacro(u"ORDER", warehouse.isEmpty() ? kala::kOrderByWarehouseAndCode : kala::kOrderByName);
    // Conditions left by the last search are dropped, so a newly opened list starts complete.
    list.SetMacro(u"GI_Condition", {});
    list.SetMacro(u"Filter", {});
    list.ParamByName(u"ViKCode").SetAsString(Session().VisKala);
    list.Open();
}

// Spares a second reading when the list already shows what is wanted; its rows are then left as
// they were last read.
void TFDM1::EnsureKalaList(db::Query& list, const QString& warehouse)
{
    const bool one = !warehouse.isEmpty();
    // The comparison with "one" asks that the warehouse macro be filled exactly when a warehouse
    // is wanted. A list open on "2" is kept for "2"; asked for all warehouses, its macro is filled
    // where it should be empty, so it is opened again. A leftover search condition or a changed
    // visibility list also leads to a new opening.
    if (list.Active() && list.Macro(u"AnbarId").IsEmpty() != one && (!one || list.ParamByName(u"A_Code").AsString() == warehouse)
        && list.Macro(u"GI_Condition").IsEmpty() && list.Macro(u"Filter").IsEmpty()
        && list.ParamByName(u"ViKCode").AsString() == Session().VisKala)
        return;
    OpenKalaList(list, warehouse);
}

void TFDM1::RefreshMsKalaInFDM1()
{
    for (db::Query* q : kalaLists()) {
        if (q == &MSKalaProMavad)
            continue;
        if (q == &MsqTransKala) {
            // The two warehouses are copied before the list is closed and put back after it, so
            // the transfer keeps its source and destination while its search conditions are
            // dropped.
            const QVariant s = q->ParamByName(u"S_ACode").Value(), d = q->ParamByName(u"D_ACode").Value();
            q->Close();
            q->ParamByName(u"S_ACode").SetValue(s);
            q->ParamByName(u"D_ACode").SetValue(d);
            q->SetMacro(u"GI_Condition", {});
            q->SetMacro(u"Filter", {});
            q->ParamByName(u"ViKCode").SetAsString(Session().VisKala);
            q->Open();
            continue;
        }
        // Read before the close. The list counts as narrowed only when the macro is filled and a
        // warehouse is given, because "1" also stands in the parameter of an unnarrowed list.
        const QString warehouse = q->ParamByName(u"A_Code").AsString();
        const bool set = !q->Macro(u"AnbarId").IsEmpty() && !warehouse.isEmpty();
        q->Close();
        if (set) {
            OpenKalaList(*q, warehouse);
            continue;
        }
        q->ParamByName(u"A_Code").SetAsString(QStringLiteral("1"));
        q->SetMacro(u"AnbarId", {});
        q->SetMacro(u"ORDER", kala::kOrderByWarehouseAndCode);
        q->ParamByName(u"ViKCode").SetAsString(Session().VisKala);
        q->Open();
    }
}

// ---------------------------------------------------------------------------------------
// Company options

void TFDM1::GetPrinterOption()
{
    TCompanyOptionsLoad options;
    db::Query& q = openMaster(companyRow("COALESCE(o.P_ShowPrintOption, false) AS P_ShowPrintOption, "
                                         "COALESCE(o.P_PrinterOutPut, '') AS P_PrinterOutPut",
                                         "Co_Options"));
    options->P_ShowPrintOption = q.FieldByName(u"P_ShowPrintOption").AsBoolean();
    // Lower case first, as letterCode compares exactly: "S" and "s" both give 1. An empty text
    // gives 0 like "p", and an unknown letter keeps the value held so far.
    letterCode(q.FieldByName(u"P_PrinterOutPut").AsString().toLower(), {{"", 0}, {"p", 0}, {"s", 1}, {"d", 2}},
               options->P_PrinterOutPut);
    closeMaster();
    options->ReportEngineKind = qint16(ReportEngineKindValue());
    // q and p are the same FDM0->MSQuery1, so the first result has to be taken and closed before
    // this line.
    db::Query& p = openMaster(companyRow("COALESCE(o.Co_HeaderV, true) AS Co_HeaderV, COALESCE(o.Co_VoskLogoV, true) AS Co_VoskLogoV, "
                                         "COALESCE(o.Co_HBandHeight, 120) AS Co_HBandHeight",
                                         "Co_POptions"));
    options->Co_HeaderV = p.FieldByName(u"Co_HeaderV").AsBoolean();
    options->Co_VoskLogoV = p.FieldByName(u"Co_VoskLogoV").AsBoolean();
    options->Co_HBandHeight = qint16(p.FieldByName(u"Co_HBandHeight").AsInteger());
    closeMaster();
}

void TFDM1::GetDesktopOption()
{
    TCompanyOptionsLoad options;
    // NULLIF turns an empty text into NULL, so a blank setting gets the same default as a missing
    // one: a blank SearchKalaForm becomes 'O', which letterCode turns into 0. The settings without
    // NULLIF may stay empty.
    db::Query& q = openMaster(companyRow(
        "COALESCE(o.P_WithR2, false) AS P_WithR2, COALESCE(NULLIF(o.KindOfKalaTakhfif, ''), 'P') AS KindOfKalaTakhfif, "
        "COALESCE(NULLIF(o.DefaultKalaTakhfif, ''), 'P') AS DefaultKalaTakhfif, "
        "COALESCE(NULLIF(o.KindOfSearchKala, ''), 'N') AS KindOfSearchKala, "
        "COALESCE(NULLIF(o.SysActionOnRepeatKala, ''), 'N') AS SysActionOnRepeatKala, "
        "COALESCE(NULLIF(o.SearchKalaForm, ''), 'O') AS SearchKalaForm, COALESCE(o.Def_G_Code, '') AS Def_G_Code, "
        "COALESCE(o.Def_A_Code, '') AS Def_A_Code, COALESCE(o.Profit_Label_Name, '') AS Profit_Label_Name, "
        "COALESCE(o.TimeToLock, 0) AS TimeToLock, COALESCE(NULLIF(o.PriceStatusOfP2toP1, ''), 'EQ') AS PriceStatusOfP2toP1, "
        "COALESCE(o.DefaultGridStyleName, 'Null') AS DefaultGridStyleName, COALESCE(o.Fo_DefPriceList, '') AS Fo_DefPriceList, "
        "COALESCE(o.Fo_DefKindKalaPrice, '') AS Fo_DefKindKalaPrice, COALESCE(o.Fo_DefValueKalaPrice, '') AS Fo_DefValueKalaPrice, "
        "COALESCE(o.Kh_DefKindKalaPrice, '') AS Kh_DefKindKalaPrice, COALESCE(o.Sanad_DefSort, '') AS Sanad_DefSort, "
        "COALESCE(o.CalcMandeInSelectTaraf, false) AS CalcMandeInSelectTaraf, "
        "COALESCE(o.ShowAutoUpdateOnStart, false) AS ShowAutoUpdateOnStart, COALESCE(o.TaxSys_ActiveMemID, '') AS TaxSys_ActiveMemID, "
        "COALESCE(o.TaxSys_AutoSendAfterInvoice, false) AS TaxSys_AutoSendAfterInvoice, "
        "COALESCE(o.TaxSys_AutoSendWithAlarm, false) AS TaxSys_AutoSendWithAlarm",
        "Co_Options"));
    // Both helpers read the open query by reference, so they are good only until closeMaster.
    auto text = [&](const char16_t* n) { return q.FieldByName(n).AsString(); };
    auto flag = [&](const char16_t* n) { return q.FieldByName(n).AsBoolean(); };
    options->P_WithR2 = flag(u"P_WithR2");
    letterCode(text(u"KindOfKalaTakhfif"), {{"P", 0}, {"D", 1}, {"PD", 2}}, options->KindOfKalaTakhfif);
    letterCode(text(u"DefaultKalaTakhfif"), {{"P", 0}, {"D", 1}}, options->DefaultKalaTakhfif);
    letterCode(text(u"KindOfSearchKala"), {{"G", 0}, {"N", 1}, {"C", 2}, {"F", 3}}, options->KindOfSearchKala);
    letterCode(text(u"SysActionOnRepeatKala"), {{"A", 0}, {"N", 1}, {"Q", 2}}, options->SysActionOnRepeatKala);
    letterCode(text(u"SearchKalaForm"), {{"O", 0}, {"N", 1}}, options->SearchKalaForm);
    options->Def_G_Code = text(u"Def_G_Code");
    options->Def_A_Code = text(u"Def_A_Code");
    options->Profit_Label_Name = text(u"Profit_Label_Name");
    options->TimeToLock = q.FieldByName(u"TimeToLock").AsInteger();
    // The stored relation is read but the screens work with "EQ".
    options->PriceStatusOfP2toP1 = QStringLiteral("EQ");
    // A company without a style name passes the text "Null".
    FindGridStyleSheet(text(u"DefaultGridStyleName"));
    options->Fo_DefPriceList = text(u"Fo_DefPriceList");
    options->Fo_DefKindKalaPrice = text(u"Fo_DefKindKalaPrice");
    options->Fo_DefValueKalaPrice = text(u"Fo_DefValueKalaPrice");
    options->Kh_DefKindKalaPrice = text(u"Kh_DefKindKalaPrice");
    options->Sanad_DefSort = text(u"Sanad_DefSort");
    options->CalcMandeInSelectTaraf = flag(u"CalcMandeInSelectTaraf");
    options->ShowAutoUpdateOnStart = flag(u"ShowAutoUpdateOnStart");
    options->TaxSys_ActiveMemID = text(u"TaxSys_ActiveMemID");
    options->TaxSys_AutoSendAfterInvoice = flag(u"TaxSys_AutoSendAfterInvoice");
    options->TaxSys_AutoSendWithAlarm = flag(u"TaxSys_AutoSendWithAlarm");
    closeMaster();
}

void TFDM1::FindGridStyleSheet(const QString& name) { DefaultGridStyleSheet = grid::FindGridStyleSheet(name); }

void TFDM1::GetVersionAndSwitches()
{
    TCompanyOptionsLoad options;
    // The columns come without COALESCE because Accountingkind has to tell an unset value from
    // false.
    db::Query& q = openMaster(companyRow("o.DB_Ver, o.Accountingkind, o.TaxIsActive, o.CalcProfitOnFO, "
                                         "o.SaveEachActionAtSelfSanad, o.DoCheckMifareDevice, o.Arzesh_Kind, "
                                         "o.BaseOfCalcKalaArzesh, o.CalcCostOnZeroKala, o.ViewRep_Date_Kind, "
                                         "o.AlertOnNegativeChash, o.AlertOnNegativeBank",
                                         "Co_Options"));
    options->DbVersionText = q.FieldByName(u"DB_Ver").AsString();
    // The inventory method: unset counts as periodic, as the chart's pickers read it.
    const db::Field& kind = q.FieldByName(u"Accountingkind");
    // NULL gives true, a stored true gives true, and false stays false. The field belongs to the
    // open query, so it is read before closeMaster.
    options->Accountingkind = kind.IsNull() || kind.AsBoolean();
    options->TaxIsActive = q.FieldByName(u"TaxIsActive").AsBoolean();
    options->CalcProfitOnFO = q.FieldByName(u"CalcProfitOnFO").AsBoolean();
    options->SaveEachActionAtSelfSanad = q.FieldByName(u"SaveEachActionAtSelfSanad").AsBoolean();
    options->DoCheckMifareDevice = q.FieldByName(u"DoCheckMifareDevice").AsBoolean();
    // These three codes are trimmed and put in upper case, since WriteCostingOptions passes them
    // on to the year database in this form.
    options->Arzesh_Kind = q.FieldByName(u"Arzesh_Kind").AsString().trimmed().toUpper();
    options->BaseOfCalcKalaArzesh = q.FieldByName(u"BaseOfCalcKalaArzesh").AsString().trimmed().toUpper();
    options->CalcCostOnZeroKala = q.FieldByName(u"CalcCostOnZeroKala").AsString().trimmed().toUpper();
    options->ViewRep_Date_Kind = q.FieldByName(u"ViewRep_Date_Kind").AsInteger();
    options->AlertOnNegativeChash = q.FieldByName(u"AlertOnNegativeChash").AsBoolean();
    options->AlertOnNegativeBank = q.FieldByName(u"AlertOnNegativeBank").AsBoolean();
    closeMaster();
}

// The after-connect work acts on the values NS and FL of this setting; a company without one gets
// an empty text and nothing is done.
void TFDM1::GetV_RegulationOption()
{
    TCompanyOptionsLoad options;
    db::Query& q = openMaster(companyRow("COALESCE(o.AutoFixSanad, '') AS AutoFixSanad", "Co_Options"));
    options->AutoFixSanad = q.FieldByName(u"AutoFixSanad").AsString();
    closeMaster();
}

void TFDM1::GetBackupOption()
{
    TCompanyOptionsLoad options;
    // A company without a last backup date gets one that is just overdue: with AutoBackDay 7 it is
    // 8 days ago, and 8 >= 7 makes a backup due at once.
    db::Query& q = openMaster(companyRow(
        "COALESCE(o.AutoBackUp, false) AS AutoBackUp, COALESCE(o.AutoBackDay, 0) AS AutoBackDay, "
        "COALESCE(o.BackupDefaultPath, '') AS BackupDefaultPath, "
        "COALESCE(o.LastAutoBackDate, (current_date - (COALESCE(o.AutoBackDay, 0) + 1))::timestamp) AS LastAutoBackDate",
        "Co_Options"));
    AutoBackUp = q.FieldByName(u"AutoBackUp").AsBoolean();
    AutoBackDay = qint16(q.FieldByName(u"AutoBackDay").AsInteger());
    options->BackupDefaultPath = q.FieldByName(u"BackupDefaultPath").AsString();
    options->LastAutoBackDate = q.FieldByName(u"LastAutoBackDate").AsDateTime();
    closeMaster();
    // A network client has no path to the server's superuser, which a dump needs, so the company's
    // setting is overruled on such a computer.
    if (Installation().InstallRole == TInstallRole::NetworkClient)
        AutoBackUp = false;
}

void TFDM1::GetSmsOptions()
{
    TCompanyOptionsLoad options;
    db::Query& q = TmpQuery;
    q.Close();
    q.SetSQL(QStringLiteral("SELECT * FROM dbo.Options_SMS_AutoSend ORDER BY R_ID LIMIT 1"));
    q.Open();
    // Each option is paired with the column of the same name, and the loop copies them while the
    // first result is still open.
    const std::pair<bool*, const char16_t*> flags[] = {
        {&options->F_Fo_AutoSend, u"F_Fo_AutoSend"}, {&options->F_Bkh_AutoSend, u"F_Bkh_AutoSend"}, {&options->D_Vajh_AutoSend, u"D_Vajh_AutoSend"},
        {&options->P_Vajh_AutoSend, u"P_Vajh_AutoSend"}, {&options->F_Ravudu_AutoSend, u"F_Ravudu_AutoSend"},
        {&options->F_Store_AutoSend, u"F_Store_AutoSend"}, {&options->GCard_ChargeAutoSend, u"GCard_ChargeAutoSend"},
        {&options->GCard_FractionAutoSend, u"GCard_FractionAutoSend"}, {&options->F_RavuduPoint_AutoSend, u"F_RavuduPoint_AutoSend"},
        {&options->F_StorePoint_AutoSend, u"F_StorePoint_AutoSend"}};
    for (const auto& [g, name] : flags)
        *g = q.FieldByName(name).AsBoolean();
    q.Close();
    // The gateway's password is not held here: the server keeps it, and the sender opens it
    // when it sends (OpenPeerSecret, with its action's right).
    q.SetSQL(QStringLiteral("SELECT btrim(COALESCE(G_UserName, '')) AS G_UserName, "
                            "btrim(COALESCE(G_PhoneNum, '')) AS G_PhoneNum, btrim(COALESCE(GetWayName, '')) AS GetWayName "
                            "FROM dbo.Options_SMS WHERE R_ID = 1 AND upper(btrim(SendKind)) = 'GETWAY'"));
    q.Open();
    options->G_UserName = q.FieldByName(u"G_UserName").AsString();
    options->G_PhoneNum = q.FieldByName(u"G_PhoneNum").AsString();
    options->GetWayName = q.FieldByName(u"GetWayName").AsString();
}

void TFDM1::GetWebOption()
{
    TCompanyOptionsLoad options;
    TmpQuery.Close();
    TmpQuery.SetSQL(QStringLiteral("SELECT ws_KalaHeight, ws_KalaWidth FROM dbo.Options_WebStore ORDER BY ws_RowID LIMIT 1"));
    TmpQuery.Open();
    // A size of 0, a negative one or one above 320 becomes 320, while 200 stays 200: 320 is both
    // the default and the upper limit.
    auto size = [](double v) { return v <= 0 || v > 320 ? 320.0 : v; };
    options->ws_KalaHeight = size(TmpQuery.FieldByName(u"ws_KalaHeight").AsFloat());
    options->ws_KalaWidth = size(TmpQuery.FieldByName(u"ws_KalaWidth").AsFloat());
    TmpQuery.Close();
}

void TFDM1::CallSetFixLastSanad(const QString& ActionType)
{
    if (ActionType == u"NO")
        return;
    try {
        SP_Temp.Close();
        SP_Temp.SetStoredProcName(QStringLiteral("SetFixLastSanad;1"));
        SP_Temp.ParamByName(u"ActionType").SetAsString(ActionType);
        SP_Temp.ExecProc();
    } catch (const db::Error& e) {
        // A refusal by the server is logged and the start goes on. Other errors, such as a lost
        // link, are raised.
        if (!e.IsServerError())
            throw;
        LogException(objectName(), e);
    }
}

// Writes a setting into the year database through TmpQuery, so no result of that query may be in
// use by the caller. A refusal by the server is logged and does not stop the start.
void TFDM1::writeOptionMirror(const QString& sql, const std::function<void(db::Query&)>& bind)
{
    try {
        TmpQuery.Close();
        TmpQuery.SetSQL(sql);
        // Has to follow SetSQL, as the parameters come from the statement.
        bind(TmpQuery);
        TmpQuery.ExecSQL();
        TmpQuery.ClearSQL();
    } catch (const db::Error& e) {
        if (!e.IsServerError())
            throw;
        LogException(objectName(), e);
    }
}

void TFDM1::WriteOwnVoucherOption(bool value)
{
    writeOptionMirror(QStringLiteral("SELECT dbo.Set_OwnVoucherOption(CAST(:v AS boolean))"),
                      [&](db::Query& q) { q.ParamByName(u"v").SetAsBoolean(value); });
}

void TFDM1::WriteBalanceAlertOptions(bool cash, bool bank)
{
    writeOptionMirror(QStringLiteral("SELECT dbo.Set_BalanceAlertOptions(CAST(:c AS boolean), CAST(:b AS boolean))"),
                      [&](db::Query& q) {
                          q.ParamByName(u"c").SetAsBoolean(cash);
                          q.ParamByName(u"b").SetAsBoolean(bank);
                      });
}

// Expects the codes trimmed and in upper case, as GetVersionAndSwitches leaves them.
void TFDM1::WriteCostingOptions(const QString& kind, const QString& base, const QString& zero)
{
    writeOptionMirror(QStringLiteral("SELECT dbo.Set_CostingOptions(CAST(:k AS text), CAST(:b AS text), CAST(:z AS text))"),
                      [&](db::Query& q) {
                          q.ParamByName(u"k").SetAsString(kind);
                          q.ParamByName(u"b").SetAsString(base);
                          q.ParamByName(u"z").SetAsString(zero);
                      });
}

// Three results are read one after the other through TmpQuery, from the year database and not from
// the master.
void TFDM1::readCompanyDbOptions()
{
    TCompanyOptionsLoad options;
    TmpQuery.Close();
    TmpQuery.SetSQL(QStringLiteral("SELECT AccCode_Sarmayeh FROM dbo.AutoHesab ORDER BY R_ID LIMIT 1"));
    TmpQuery.Open();
    options->AccCode_Sarmayeh = TmpQuery.FieldByName(u"AccCode_Sarmayeh").AsString();

    TmpQuery.Close();
    TmpQuery.SetSQL(QStringLiteral("SELECT * FROM dbo.Options ORDER BY rowID LIMIT 1"));
    TmpQuery.Open();
    // o is TmpQuery under a short name, so the three helpers are valid until it is closed for the
    // level lengths.
    const db::Query& o = TmpQuery;
    auto i = [&](const char16_t* n) { return o.FieldByName(n).AsInteger(); };
    auto b = [&](const char16_t* n) { return o.FieldByName(n).AsBoolean(); };
    auto t = [&](const char16_t* n) { return o.FieldByName(n).AsString(); };
    options->FirstSanadNum = i(u"FirstSanadNum");
    options->LastSanadNum_P = i(u"LastSanadNum_P");
    options->LastSanadNum_T = i(u"LastSanadNum_T");
    options->RPBarcode_AlertOnMojodi = b(u"RPBarcode_AlertOnMojodi");
    options->RPBarcode_AlertOnPrice = b(u"RPBarcode_AlertOnPrice");
    options->RP_SingleErrorOnNotFindBarcode = b(u"RP_SingleErrorOnNotFindBarcode");
    options->DoRepGActionCharge = b(u"DoRepGActionCharge");
    options->DoRepGActionFraction = b(u"DoRepGActionFraction");
    // The print counts are kept in one byte, which holds 0 to 255.
    options->GActionChargeNuPrint = quint8(i(u"GActionChargeNuPrint"));
    options->GActionFractionNuPrint = quint8(i(u"GActionFractionNuPrint"));
    options->F_Fo_Color = i(u"F_Fo_Color");
    options->F_Fo_GridColor = i(u"F_Fo_GridColor");
    options->F_Bfo_Color = i(u"F_Bfo_Color");
    options->F_Bfo_GridColor = i(u"F_Bfo_GridColor");
    options->F_Kh_Color = i(u"F_Kh_Color");
    options->F_Kh_GridColor = i(u"F_Kh_GridColor");
    options->F_Bkh_Color = i(u"F_Bkh_Color");
    options->F_Bkh_GridColor = i(u"F_Bkh_GridColor");
    options->PriceList_Def = t(u"PriceList_Def");
    options->RepAccount_BdateKind = t(u"RepAccount_BdateKind");
    options->RepFinance_BdateKind = t(u"RepFinance_BdateKind");
    options->RepInventory_BdateKind = t(u"RepInventory_BdateKind");
    options->RepBuySale_BdateKind = t(u"RepBuySale_BdateKind");
    options->RepAccount_DayAgo = i(u"RepAccount_DayAgo");
    options->RepFinance_DayAgo = i(u"RepFinance_DayAgo");
    options->RepInventory_DayAgo = i(u"RepInventory_DayAgo");
    options->RepBuySale_DayAgo = i(u"RepBuySale_DayAgo");
    options->ActionOnIllegalCreadit = t(u"ActionOnIllegalCreadit");
    options->VisUserIsActive = b(u"VisUserIsActive");
    options->VGuysDef = t(u"VGuysDef");
    options->VKalaDef = t(u"VKalaDef");
    options->VAccDef = t(u"VAccDef");
    options->VAnbarDef = t(u"VAnbarDef");
    options->VBankDef = t(u"VBankDef");
    options->VSandoghDef = t(u"VSandoghDef");
    options->VHazinehDef = t(u"VHazinehDef");
    options->VDaramadDef = t(u"VDaramadDef");
    options->VDefAvarez = o.FieldByName(u"VDefAvarez").AsFloat();
    options->VDefTax = o.FieldByName(u"VDefTax").AsFloat();

    TmpQuery.Close();
    // The range is what keeps the index into lens valid: level 1 goes to index 0 and level 5 to
    // index 4, and another level would write outside the array.
    TmpQuery.SetSQL(QStringLiteral("SELECT Acc_Lvl, Lvl_Len FROM dbo.Accounting_Lvl WHERE Acc_Lvl BETWEEN 1 AND 5"));
    TmpQuery.Open();
    int* lens[] = {&options->LvlLen1, &options->LvlLen2, &options->LvlLen3, &options->LvlLen4, &options->LvlLen5};
    // A level without a row keeps the length it had before.
    for (TmpQuery.First(); !TmpQuery.Eof(); TmpQuery.Next())
        *lens[TmpQuery.FieldByName(u"Acc_Lvl").AsInteger() - 1] = TmpQuery.FieldByName(u"Lvl_Len").AsInteger();
    TmpQuery.Close();
    TmpQuery.ClearSQL();
}

// ---------------------------------------------------------------------------------------
// After connect, automatic backup

void TFDM1::CRTemp_MSConnection1AfterConnect()
{
    // Set first, since the year's end is tested and perhaps moved a few lines below.
    YearBeginDate = FDM0->BeginYearDate;
    YearEndDate = FDM0->EndYearDate;
    GetBackupOption();
    // There are no server-side backup devices here: the automatic backup is a dump file.
    const QDateTime now = sys::Clock::Now();
    // 720 * 3600 is 2,592,000 seconds, or 30 days. Work in a finished year can thus go on, counted
    // from now and not from the year's end. FDM0->EndYearDate is left alone, and the bounds
    // written to the database below use it.
    if (now > YearEndDate)
        YearEndDate = now.addSecs(720 * 3600);
    // Needs GetBackupOption before it. Calendar days are counted and not hours: from 23:00 to
    // 01:00 the next morning is 1 day. An AutoBackDay of 0 makes a backup due at each creation
    // after a login.
    if (AutoBackUp && CompanyOptions().LastAutoBackDate.date().daysTo(now.date()) >= AutoBackDay)
        takeAutoBackup();
    readCompanyDbOptions();
    GetVersionAndSwitches();
    // The three writers pass on what GetVersionAndSwitches has just loaded; called before it, they
    // would store the values of an earlier company or none.
    WriteOwnVoucherOption(CompanyOptions().SaveEachActionAtSelfSanad);
    WriteBalanceAlertOptions(CompanyOptions().AlertOnNegativeChash, CompanyOptions().AlertOnNegativeBank);
    WriteCostingOptions(CompanyOptions().Arzesh_Kind, CompanyOptions().BaseOfCalcKalaArzesh, CompanyOptions().CalcCostOnZeroKala);
    // The year's own bounds (before the program's grace after the year's end), once.
    writeOptionMirror(QStringLiteral("SELECT dbo.Set_YearBounds(CAST(:b AS timestamp), CAST(:e AS timestamp))"),
                      [&](db::Query& q) {
                          // A bound that is not a valid date goes to the server as NULL.
                          q.ParamByName(u"b").SetValue(FDM0->BeginYearDate.isValid() ? QVariant(FDM0->BeginYearDate) : QVariant());
                          q.ParamByName(u"e").SetValue(FDM0->EndYearDate.isValid() ? QVariant(FDM0->EndYearDate) : QVariant());
                      });
    // A year that is not the company's first (the master's Years) tells its database so,
    // once: its opening stock came from the previous year's closing.
    if (FDM0->Active_Year_Id > 0 && !FDM0->ThisYearIsFirst)
        writeOptionMirror(QStringLiteral("UPDATE dbo.Options SET First_Year = false WHERE rowID = 1 AND First_Year"),
                          [](db::Query&) {});
    GetV_RegulationOption();
    GetDesktopOption();
    GetPrinterOption();
    GetSmsOptions();
    GetWebOption();
    // Comes last, when the options are loaded. Values other than NS and FL, an empty one included,
    // start nothing.
    if (CompanyOptions().AutoFixSanad == u"NS" || CompanyOptions().AutoFixSanad == u"FL")
        CallSetFixLastSanad(CompanyOptions().AutoFixSanad);
}

// Returns false with the reason in "why" and shows nothing itself, so the caller decides how to
// tell the user. On success "why" is left as it was.
bool TFDM1::DumpYearDatabase(const QString& file, QString& why)
{
    try {
        // A backup reads every table, the hashes too, which no login of a workstation may:
        // it runs as the server's superuser, on the server computer.
        db::Connection admin;
        // The superuser's connection is a local one for this dump and ends with it; MSConnection1
        // only supplies the name of the database and stays the user's.
        if (!FDM0 || !FDM0->ConfigureServerAdmin(admin, MSConnection1.Database())) {
            why = kDM1MsgBackupOnServer;
            return false;
        }
        db::DumpDatabase(admin, file, PgDumpProgram());
        return true;
    } catch (const db::Error& e) {
        why = e.Message();
        return false;
    }
}

void TFDM1::takeAutoBackup()
{
    // A dump of the year database. Only a backup that was written counts as done: a failed
    // one leaves the last backup date as it was, so that the next connection tries again.
    sys::ForceDirectories(AppPaths().AutoBackPath);
    QString why;
    // The reason goes to the log and a general message to the user. The start then continues
    // without a backup.
    if (!DumpYearDatabase(AutoBackupFileName(sys::Clock::Now()), why)) {
        LogText(objectName(), QStringLiteral("Auto Back up: ") + why);
        ShowMsg(kDM1MsgBackup);
        return;
    }
    // Read after the dump, so a dump that runs past midnight is recorded under the day it was
    // finished.
    const QDate today = sys::Clock::Today();
    // This is the query openMaster uses, so the method may run only when no loader has a result
    // open on it, as is so right after GetBackupOption.
    FDM0->MSQuery1.Close();
    FDM0->MSQuery1.SetSQL(QStringLiteral("UPDATE dbo.Co_Options SET LastAutoBackDate = :Today WHERE Co_Id = :Co_Id"));
    FDM0->MSQuery1.ParamByName(u"Today").SetAsDate(today);
    FDM0->MSQuery1.ParamByName(u"Co_Id").SetAsInteger(FDM0->Active_Co_Id);
    FDM0->MSQuery1.ExecSQL();
    FDM0->MSQuery1.ClearSQL();
    // Brings the option held in memory into line with the stored date, so that a later check in
    // this run counts from today.
    SetCompanyOption(&TCompanyOptions::LastAutoBackDate, QDateTime(today, QTime(0, 0)));
}

// ---------------------------------------------------------------------------------------
// Errors and a lost connection

void TFDM1::MSConnection1Error(db::Error& e, bool& fail)
{
    // Read and cleared in one step, before any return: one lost-link event excuses one error, and
    // the next failure asks the user again.
    const bool handledAsLost = std::exchange(lostEventSeen_, false);
    if (!e.IsServerError())
        return;  // raised as it is
    LogText(QStringLiteral("FDM1.MsConnection1"),
            logStamp("your connectin lost.\r\nSql Server Message is : %1 \r\nServer Error Code : %2 \r\nDate is : %3\r\nTims is : %4",
                     e.Message(), e.SqlState()));
    if (e.IsSyntaxError()) {
        ShowMsg(kDM1MsgSyntax);
        return;
    }
    // Tested before the connection failure, since such an error may be both, and the offer to
    // reconnect must not hide that a write may have gone through.
    if (e.IsOutcomeUnknown()) {
        // Never to be repeated blindly: the user is to look before saving it again.
        ShowMsg(kDM1MsgWriteUnknown);
        return;
    }
    if (!e.IsConnectionFailure() || handledAsLost)  // the lost-link handler has dealt with it
        return;
    // When the tries are used up the question is skipped and the user is told at once that work
    // cannot go on.
    if (FRetriesConnectDB <= 0 || AskMsg(kDM1AskReconnect, mtConfirmation, {mbYes, mbNo}) != mrYes) {
        ShowMsg(kDM1MsgCannotWork);
        return;
    }
    // Left as it was, "fail" lets the error be raised; false holds it back because the reconnect
    // takes over.
    fail = false;
    reconnect();
}

void TFDM1::MSConnection1ConnectionLost(db::LostCause cause, QObject* component, db::RetryMode& mode)
{
    // Tells MSConnection1Error that this loss is being dealt with here, so the user is not asked
    // twice about it.
    lostEventSeen_ = true;
    const QString who = component ? QString::fromLatin1(component->metaObject()->className()) + component->objectName()
                                  : QString();
    LogText(QStringLiteral("FDM1.MsConnection1"),
            logStamp("your connectin lost.\r\nReason is : %1 \r\n On Component is : %2 \r\nDate is : %3\r\nTims is : %4",
                     lostReason(cause), who));
    if (FRetriesConnectDB > 0 && AskMsg(kDM1AskReconnect, mtConfirmation, {mbYes, mbNo}) == mrYes) {
        // The statement that was under way is run again only on a restored link; when the
        // reconnect fails its error is raised.
        mode = reconnect() ? db::RetryMode::ReconnectExecute : db::RetryMode::Raise;
        return;
    }
    ShowMsg(kDM1MsgCannotWork);
    mode = db::RetryMode::Raise;
}

bool TFDM1::reconnect()
{
    // The old link is dropped before the data sets are closed, and they are closed before the
    // connect so that none keeps rows from the lost session.
    MSConnection1.Disconnect();
    DisConnectFDM1DataSet();
    try {
        // The after-connect handler sets the lock timeout again, but skips the option loading
        // because FirstTimeExecute is already false.
        MSConnection1.Connect();
    } catch (const db::Error& e) {
        // Only a refusal by the server uses up a try: starting from 3, three refusals bring the
        // count to 0 and end the questions. A server that cannot be reached costs nothing, so the
        // user may go on trying until it is back.
        if (e.IsServerError())
            --FRetriesConnectDB;
        MSConnection1.Disconnect();
        return false;
    }
    // From here on errors are no longer caught, and a set that cannot be reopened raises to the
    // caller.
    ConnectFDM1DataSet();
    ModuleRefresh();
    // The master connection goes to the same server, so it is renewed along with this one.
    FDM0->MDB_Connection.Disconnect();
    FDM0->MDB_Connection.Connect();
    return true;
}
