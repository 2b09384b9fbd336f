// GeneralUnit: posting-account checks, goods flags, lookups, search patterns, the branch
// record of a goods change and the import of the standard report templates. The price,
// tax and profit routines are in GeneralUnitPrices.cpp.

#include "core/GeneralUnit.h"

#include "core/ErrorLog.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "platform/db/FarsiFold.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <initializer_list>
#include <memory>

namespace {

// One scratch query and one scratch procedure serve the whole unit. They are created on first
// request and destroyed by the Free functions, after which a reference obtained earlier dangles.
std::unique_ptr<db::Query> g_tmpQuery;
std::unique_ptr<db::StoredProc> g_tmpProc;

// Holds the scratch query for one routine.
class ScratchQuery {
public:
    ScratchQuery() : q_(CreateTmpQuery()) {}
    // Frees the shared query on every way out, exceptions and early returns included. Two holders
    // must not be alive together: both would refer to the same query, and the first one destroyed
    // would take it from the other.
    ~ScratchQuery() { FreeTmpQuery(); }
    db::Query* operator->() { return &q_; }
    db::Query& operator*() { return q_; }

private:
    db::Query& q_;
};

// True when the one-row table has a row and every column is set (not null, not blank).
bool accountsSet(const char* table, std::initializer_list<const char*> columns)
{
    QStringList conditions;
    // Column and table names cannot be bound as parameters, so they are put into the text; pass
    // only literals, as the checks below do. An account of blanks becomes '' by btrim, then null
    // by nullif, and so counts as not set.
    for (const char* c : columns)
        conditions << QStringLiteral("nullif(btrim(%1), '') IS NOT NULL").arg(QLatin1String(c));
    ScratchQuery q;
    // bool_and over an empty table gives null, which coalesce turns into false: a missing settings
    // row fails the check just as a blank account does.
    q->SetSQL(QStringLiteral("SELECT coalesce(bool_and(%1), false) AS ok FROM dbo.%2")
                  .arg(conditions.join(QStringLiteral(" AND ")), QLatin1String(table)));
    q->Open();
    const bool ok = q->FieldByName(u"ok").AsBoolean();
    q->Close();
    return ok;
}

bool checkAccounts(const char* table, std::initializer_list<const char*> columns, const QString& message)
{
    if (accountsSet(table, columns))
        return true;
    ShowMsg(message);
    return false;
}

// The text 59348 with the account's name in both places.
QString accountNotSetText(const QString& accountName) { return QString(kMsgAccountNotSet).replace(QStringLiteral("%s"), accountName); }

bool kalaFlag(const char* column, const QString& K_Code, int showMessage, const QString& message)
{
    // Works on the data module's shared TmpQuery, so whatever a caller had open there is closed.
    db::Query& q = FDM1->TmpQuery;
    q.Close();
    q.SetSQL(QStringLiteral("SELECT %1 AS flag FROM dbo.KalaId WHERE K_Code = :K_Code").arg(QLatin1String(column)));
    q.ParamByName(u"K_Code").SetAsString(K_Code);
    q.Open();
    // Goods that are not found count as not having the flag. IsEmpty is tested first so that no
    // field is read from an empty result.
    const bool flag = !q.IsEmpty() && q.FieldByName(u"flag").AsBoolean();
    q.Close();
    // Only the value 1 shows the message; with another value the caller gets just the answer.
    if (!flag && showMessage == 1)
        ShowMsg(message);
    return flag;
}

// The company's first root group of system reports, 0 when it has none.
int systemReportGroup(db::Connection& mdb, int Co_Id)
{
    db::Query q(&mdb);
    // An aggregate without GROUP BY returns exactly one row, so no IsEmpty test is needed. With
    // root groups 7 and 12 the answer is 7.
    q.SetSQL(QStringLiteral("SELECT min(RG_RowID) AS id FROM dbo.RepGroup "
                            "WHERE Co_Id = :Co_Id AND RG_ParentId IS NULL AND IsSystemGroup"));
    q.ParamByName(u"Co_Id").SetAsInteger(Co_Id);
    q.Open();
    return q.FieldByName(u"id").AsInteger();
}

} // namespace

// ---------------------------------------------------------------------------------------
// Scratch components

db::Query& CreateTmpQuery()
{
    if (!g_tmpQuery) {
        g_tmpQuery = std::make_unique<db::Query>(&FDM1->MSConnection1);
        g_tmpQuery->setObjectName(QStringLiteral("GeneralUnitTmpQuery"));
    }
    return *g_tmpQuery;
}

void FreeTmpQuery() { g_tmpQuery.reset(); }

db::StoredProc& CreateTmpProc()
{
    if (!g_tmpProc) {
        g_tmpProc = std::make_unique<db::StoredProc>(&FDM1->MSConnection1);
        g_tmpProc->setObjectName(QStringLiteral("GeneralUnitTmpProc"));
    }
    return *g_tmpProc;
}

void FreeTmpProc() { g_tmpProc.reset(); }

// ---------------------------------------------------------------------------------------
// Lookups

QVariant VarIfNull(const QVariant& value, const QVariant& defaultValue)
{
    // Only null is replaced: a zero or an empty, non-null text is kept.
    return value.isNull() ? defaultValue : value;
}

bool LookUpKala(const QString& A_Code, const QString& EdSearch, QString& K_Code)
{
    db::StoredProc& sp = FDM1->SP_Temp;
    sp.SetStoredProcName(QStringLiteral("uspLockUpKala"));
    sp.ParamByName(u"A_Code").SetAsString(A_Code);
    sp.ParamByName(u"EdSearch").SetAsString(EdSearch);
    // SP_Temp is shared, so the output parameter is cleared to keep an earlier call's code out of
    // this one.
    sp.ParamByName(u"K_Code").Clear();
    sp.ExecProc();
    if (sp.ReturnValue().toInt() == 1) {
        K_Code = sp.ParamByName(u"K_Code").AsString();
        return true;
    }
    // A failed lookup empties the caller's variable too, so an old code cannot be taken for a
    // match.
    K_Code.clear();
    return false;
}

QString GetAccName(const QString& Acc_Code)
{
    ScratchQuery q;
    q->SetSQL(QStringLiteral("SELECT btrim(Acc_Name) AS Acc_Name FROM dbo.Accounting_Code WHERE Acc_Code = :Acc_Code"));
    q->ParamByName(u"Acc_Code").SetAsString(Acc_Code);
    q->Open();
    return q->IsEmpty() ? QString() : q->FieldByName(u"Acc_Name").AsString();
}

bool GetKalaInfoForFactor(const QString& A_Code, const QString& K_Code, const QString& GuyCode, int kind,
                          TKalaInfoForFactor& info)
{
    {
        // The braces end the scratch query's life before GetKalaRate is called below, which leaves
        // the shared query free for other use.
        ScratchQuery q;
        q->SetSQL(QStringLiteral(
            "SELECT CASE dbo.WhichKalaName() WHEN 'FN' THEN dbo.KalaFullName(K.K_Code) ELSE K.K_Name1 END AS K_Name1, "
            "I.Mojodi, coalesce(K.K_NuInBox, 0) AS K_NuInBox, K.K_Thickness, I.L_P_Kharid, I.L_P_Forosh, K.K_PrKH, "
            "K.K_PrFo, K.Serial_flag, K.Model_Flag, K.Point_Flag, K.Exp_Flag, K.K_HasDimension "
            "FROM dbo.Inventory I JOIN dbo.KalaId K ON K.K_Code = I.K_Code "
            "WHERE K.Active AND I.A_Code = :A_Code AND K.K_Code = :K_Code"));
        q->ParamByName(u"A_Code").SetAsString(A_Code);
        q->ParamByName(u"K_Code").SetAsString(K_Code);
        q->Open();
        // Goods that are inactive, or have no inventory row in this warehouse, give false. `info`
        // is reset only after this test, so the caller's values are untouched in that case.
        if (q->IsEmpty())
            return false;
        info = TKalaInfoForFactor{};
        info.K_Name1 = q->FieldByName(u"K_Name1").AsString();
        info.Mojodi = Quantity::FromValue(q->FieldByName(u"Mojodi").Value());
        info.K_NuInBox = Quantity::FromValue(q->FieldByName(u"K_NuInBox").Value());
        info.K_Thickness = q->FieldByName(u"K_Thickness").AsFloat();
        // "LI" takes both prices from the goods record's list columns; another setting takes the
        // warehouse's last prices.
        const bool listPrices = CompanyOptions().Fo_DefPriceList == u"LI";
        info.PriceKharid = q->FieldByName(listPrices ? u"K_PrKH" : u"L_P_Kharid").AsCurrency();
        info.PriceForosh = q->FieldByName(listPrices ? u"K_PrFo" : u"L_P_Forosh").AsCurrency();
        // The warehouse's last prices, whatever the list option says.
        info.DocPrice = q->FieldByName(kind == 0 || kind == 2 ? u"L_P_Forosh" : u"L_P_Kharid").AsCurrency();
        info.Serial_flag = q->FieldByName(u"Serial_flag").AsBoolean();
        info.Model_Flag = q->FieldByName(u"Model_Flag").AsBoolean();
        info.Point_Flag = q->FieldByName(u"Point_Flag").AsBoolean();
        info.Exp_Flag = q->FieldByName(u"Exp_Flag").AsBoolean();
        info.K_HasDimension = q->FieldByName(u"K_HasDimension").AsInteger();
    }
    // Kinds 0 to 3 are numbered alike in SF_kind and Type_Factors, which makes the cast valid;
    // proformas (4 and 5) have no counterpart there and are left out. For kind 0 with a last sale
    // price of 1000, a rate of 950 makes DocPrice 950, while a zero rate means "none" and leaves
    // 1000.
    if (!GuyCode.isEmpty() && kind >= 0 && kind <= 3) {
        const Currency rate = GetKalaRate(K_Code, GuyCode, Type_Factors(kind));
        if (!rate.IsZero())
            info.DocPrice = rate;
    }
    return true;
}

void GetLinkNumberRef(qint64 LinkId, QString& RefNu, QString& RefShDate, QString& RefNote, QString& TaxRef)
{
    db::Query& q = FDM1->TmpQuery2;
    q.Close();
    q.SetSQL(QStringLiteral("SELECT RefNu, RefShDate, RefNote, TaxRef FROM dbo.LinkNumber WHERE LinkId = :LinkId"));
    q.ParamByName(u"LinkId").SetAsInteger(LinkId);
    q.Open();
    // All four outputs are emptied when the link has no row, so a caller reusing its variables
    // does not show the previous document's references.
    if (q.IsEmpty()) {
        RefNu.clear();
        RefShDate.clear();
        RefNote.clear();
        TaxRef.clear();
    } else {
        RefNu = q.FieldByName(u"RefNu").AsString();
        RefShDate = q.FieldByName(u"RefShDate").AsString();
        RefNote = q.FieldByName(u"RefNote").AsString();
        const QString tax = q.FieldByName(u"TaxRef").AsString();
        // What stands before the first semicolon is dropped and later ones stay: "12;A45;7" gives
        // "A45;7". Text without a semicolon is returned whole.
        const qsizetype semi = tax.indexOf(u';');
        TaxRef = semi < 0 ? tax : tax.mid(semi + 1);
    }
    q.Close();
}

bool IsSanadFixed(int M_Num)
{
    ScratchQuery q;
    q->SetSQL(QStringLiteral("SELECT Fiexd FROM dbo.HeadS WHERE M_Num = :M_Num"));
    q->ParamByName(u"M_Num").SetAsInteger(M_Num);
    q->Open();
    if (q->IsEmpty())
        return false;
    // A null flag counts as fixed, whereas a document that does not exist is reported above as not
    // fixed.
    const db::Field& f = q->FieldByName(u"Fiexd");
    return f.IsNull() || f.AsBoolean();
}

bool AlwaysFalse() { return false; }

QString MakeSearchPattern(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Plain text is searched as one phrase with its spaces, so "red pen" becomes "*red pen*". A
    // plus or minus inside switches to separate words.
    if (!trimmed.contains(u'+') && !trimmed.contains(u'-'))
        return u'*' + text + u'*';
    // In word mode spaces separate as well: "red+pen 5" becomes "red*pen*5*". Text made only of
    // separators gives an empty pattern, which MatchesSearchPattern accepts for every record.
    static const QRegularExpression separators(QStringLiteral("[ +\\-]"));
    QString pattern;
    for (const QString& word : text.split(separators, Qt::SkipEmptyParts))
        pattern += word + u'*';
    return pattern;
}

void ApplyPatternFilter(db::DataSet& ds, const QString& field, const QString& text)
{
    // Filtering stays off while the handler is exchanged and comes back on only with the new
    // handler in place. Blank text leaves it off with no handler.
    ds.SetFiltered(false);
    if (text.trimmed().isEmpty()) {
        ds.OnFilterRecord = nullptr;
        return;
    }
    // The lambda captures the pattern and field name by value because it outlives this call.
    // Doubled stars do no harm, as matching skips empty parts.
    const QString pattern = QStringLiteral("*") + MakeSearchPattern(text.trimmed()) + QStringLiteral("*");
    ds.OnFilterRecord = [pattern, field](db::DataSet& d) { return MatchesSearchPattern(d.FieldByName(field).AsString(), pattern); };
    ds.SetFiltered(true);
}

bool MatchesSearchPattern(const QString& text, const QString& pattern)
{
    // Text and pattern are folded the same way, so spelling variants that the folding unites still
    // match.
    const QString folded = db::FarsiFold(text);
    int from = 0;
    for (const QString& part : db::FarsiFold(pattern).split(QLatin1Char('*'), Qt::SkipEmptyParts)) {
        // Each part must be found after the end of the one before. For "*red*pen*", "Red ink pen"
        // matches: red at 0, then pen sought from 3 and found at 8. In "pen red" red ends at 7 and
        // no pen follows, so it fails. The ends are not anchored: "red*pen*" matches in the middle
        // of a text too.
        const int at = folded.indexOf(part, from, Qt::CaseInsensitive);
        if (at < 0)
            return false;
        from = at + int(part.size());
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Checks

bool CheckFactorAccounts()
{
    return checkAccounts("AutoCode",
                         {"Acc_KH", "Acc_FO", "Acc_BKH", "Acc_BFO", "Acc_Mojodi_begin_year", "Acc_FO_Takhfif",
                          "Acc_KH_Tkhafif", "Acc_KH_Hazine"},
                         kMsgFactorAccounts);
}

bool CheckVajhAccounts()
{
    return checkAccounts("AutoCode",
                         {"Acc_Sandogh", "Acc_Bank_Jary", "Acc_AsnadDaryafty", "Acc_AsnadPardakhty", "Acc_Bedeh",
                          "Acc_Bestan"},
                         kMsgVajhAccounts);
}

bool CheckVajhAccountsByKind(int kind)
{
    switch (kind) {
    case 0:
        return checkAccounts("AutoCode", {"Acc_Sandogh", "Acc_Bank_Jary"}, kMsgVajhCashAccounts);
    case 1:
        return checkAccounts("AutoCode", {"Acc_AsnadDaryafty", "Acc_AsnadPardakhty"}, kMsgVajhChequeAccounts);
    // Kinds other than 0 and 1 pass without a query or a message.
    default:
        return true;
    }
}

bool CheckVajhDiscountAccount(bool payment)
{
    // The discount accounts are read from AutoHesab, unlike the other receipt and payment
    // accounts, which are in AutoCode.
    return payment ? checkAccounts("AutoHesab", {"Acc_Takh_PVajh"}, kMsgVajhDiscountPayment)
                   : checkAccounts("AutoHesab", {"Acc_Takh_DVajh"}, kMsgVajhDiscountReceipt);
}

bool CheckPersonnelAccounts()
{
    return checkAccounts("AutoCode", {"Acc_HoghooghPardakti", "Acc_KarmozdPersonnel"}, kMsgPersonnelAccounts);
}

bool CheckKalaSAccounts() { return checkAccounts("AutoCode", {"Acc_FO_S_Kala", "Acc_KH_S_Kala"}, kMsgKalaSAccounts); }

bool CheckKMasrafAccount()
{
    return checkAccounts("AutoHesab", {"Acc_KMasraf_Hazineh"}, accountNotSetText(kAccNameKMasraf));
}

bool CheckZayeatAccount()
{
    return checkAccounts("AutoHesab", {"Acc_Zayeat_Hazineh"}, accountNotSetText(kAccNameZayeat));
}

bool CheckKMafghodAccount()
{
    return checkAccounts("AutoHesab", {"Acc_KMafghod_Hazineh"}, accountNotSetText(kAccNameKMafghod));
}

bool CheckActiveBranch()
{
    ScratchQuery q;
    // The three subselects always make one row, so the fields can be read without an IsEmpty test.
    // The virtual warehouse comes from the option row with the lowest RID, and is null when that
    // is blank or there is no row.
    q->SetSQL(QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM branch.Branch WHERE BrIsActive) AS active, "
        "EXISTS (SELECT 1 FROM branch.Cr_Option) AS options, "
        "(SELECT nullif(btrim(VirtualACode), '') FROM branch.Cr_Option ORDER BY RID LIMIT 1) AS virtual_anbar"));
    q->Open();
    const bool active = q->FieldByName(u"active").AsBoolean();
    const bool options = q->FieldByName(u"options").AsBoolean();
    const bool virtualAnbar = !q->FieldByName(u"virtual_anbar").IsNull();
    // The answers are copied out and the query closed before a message can appear.
    q->Close();
    if (!active) {
        ShowMsg(kMsgNoActiveBranch);
        return false;
    }
    // Must come before the warehouse test: without an option row the warehouse is null as well,
    // and the user would be told of the wrong gap.
    if (!options) {
        ShowMsg(kMsgBranchOptions);
        return false;
    }
    if (!virtualAnbar) {
        ShowMsg(kMsgBranchVirtualAnbar);
        return false;
    }
    return true;
}

bool CheckKalaHasModels(const QString& K_Code, int showMessage)
{
    return kalaFlag("Model_Flag", K_Code, showMessage, kMsgKalaNoModels);
}

bool CheckKalaHasExpiry(const QString& K_Code, int showMessage)
{
    return kalaFlag("Exp_Flag", K_Code, showMessage, kMsgKalaNoExpiry);
}

bool CheckKalaHasSerials(const QString& K_Code, int showMessage)
{
    return kalaFlag("Serial_flag", K_Code, showMessage, kMsgKalaNoSerials);
}

// With showMessage 0 the empty message text is never shown.
bool KalaTakesFractions(const QString& K_Code) { return kalaFlag("Point_Flag", K_Code, 0, {}); }

bool IsStockControlled(const QString& A_Code, const QString& K_Code)
{
    ScratchQuery q;
    q->SetSQL(QStringLiteral("SELECT dbo.IsStockControlled(:A_Code, :K_Code) AS ctrl"));
    q->ParamByName(u"A_Code").SetAsString(A_Code);
    q->ParamByName(u"K_Code").SetAsString(K_Code);
    q->Open();
    return q->FieldByName(u"ctrl").AsBoolean();
}

// A sale and a purchase return reduce stock; purchases, sale returns and both proformas do not.
bool TakesGoodsOut(SF_kind kind) { return kind == SF_kind::SF_FO || kind == SF_kind::SF_BKH; }

bool StockLimitsLine(const QString& A_Code, const QString& K_Code)
{
    // The order matters: the pointer is tested before it is used, and the database is asked only
    // for kinds that take goods out. The kind is read from the data module's S_F_K, so that must
    // hold the current document's kind before the call.
    return FDM1 && TakesGoodsOut(FDM1->S_F_K) && IsStockControlled(A_Code, K_Code);
}

// ---------------------------------------------------------------------------------------
// Changes

void AddKalaEditToBranches(const QString& K_Code)
{
    db::Query& q = FDM1->TmpQuery;
    q.Close();
    // Queues one change record for each row of branch.Branch, whether the branch is active or not;
    // without branches nothing is inserted.
    q.SetSQL(QStringLiteral("INSERT INTO branch.CntEdObject (BrCode, EdtKind, ObjKind, ObjCode) "
                            "SELECT BrCode, 'Edt', 'Kala', :K_Code FROM branch.Branch ORDER BY BrCode"));
    q.ParamByName(u"K_Code").SetAsString(K_Code);
    q.ExecSQL();
}

int CreateSystemReportGroup(int Co_Id)
{
    db::Connection& mdb = FDM0->MDB_Connection;
    db::Query q(&mdb);
    q.SetSQL(QStringLiteral("INSERT INTO dbo.RepGroup (Co_Id, RG_Name, RG_ParentId, IsSystemGroup) "
                            "VALUES (:Co_Id, :RG_Name, NULL, true)"));
    q.ParamByName(u"Co_Id").SetAsInteger(Co_Id);
    q.ParamByName(u"RG_Name").SetAsString(kSystemReportGroupName);
    q.ExecSQL();
    // The new id is found by searching again, which returns the lowest matching group. Call this
    // only when the company has no root system group, or an existing group's id may come back.
    // During an import it runs on the same connection as the open transaction, so a rollback
    // removes the group too.
    return systemReportGroup(mdb, Co_Id);
}

void ImportDefaultReports(int Co_Id)
{
    db::Query& items = FDM1->MsRepItems;
    // The dataset is closed before its connection and parameter are changed.
    items.Close();
    items.SetConnection(&FDM0->MDB_Connection);
    items.ParamByName(u"Co_Id").SetAsInteger(Co_Id);
    items.Open();
    const bool hasReports = !items.IsEmpty();
    items.Close();
    // The question is asked only when the company already has reports to replace; a first import
    // starts without it.
    if (hasReports && AskMsg(kAskImportReports, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;

    // The templates of the report folder: plain files, not hidden, by name.
    QFileInfoList files;
    // QDir takes an empty path as the working directory, so without this test templates could be
    // picked up from wherever the program was started.
    if (!AppPaths().ReportPath.isEmpty()) {
        QDir dir(AppPaths().ReportPath);
        dir.setNameFilters({QStringLiteral("*.fr3")});
        dir.setFilter(QDir::Files | QDir::NoDotAndDotDot);
        dir.setSorting(QDir::Name | QDir::IgnoreCase);
        files = dir.entryInfoList();
    }

    // Removing the old items and storing the new ones is one unit: a failure on the way
    // leaves the catalogue as it was, is logged and shown, and no success is announced.
    db::Connection& mdb = FDM0->MDB_Connection;
    try {
        db::Transaction work(mdb);
        db::Query q(&mdb);
        q.SetSQL(QStringLiteral("DELETE FROM dbo.RepItem WHERE Co_ID = :Co_Id"));
        q.ParamByName(u"Co_Id").SetAsInteger(Co_Id);
        q.ExecSQL();
        int group = systemReportGroup(mdb, Co_Id);
        if (group == 0)
            group = CreateSystemReportGroup(Co_Id);
        // The statement is set once and run again for each file with new values. RepFileName is
        // used twice, so the file's name also becomes the name shown to the user.
        q.SetSQL(QStringLiteral(
            "INSERT INTO dbo.RepItem (Co_ID, GroupID, RepFileName, RepUserName, BaseOnName, BaseOnID, RepFileSize, "
            "RepFileData, IsReadOnly) VALUES (:Co_Id, :GroupID, :RepFileName, :RepFileName, NULL, 0, :RepFileSize, "
            ":RepFileData, true)"));
        for (const QFileInfo& fi : files) {
            QFile f(fi.filePath());
            // An unreadable template abandons the whole import: the throw leaves the transaction's
            // scope uncommitted, which undoes the deletion and the rows already stored.
            if (!f.open(QIODevice::ReadOnly))
                throw EInOutError("I/O error: cannot read " + fi.filePath().toStdString());
            const QByteArray data = f.readAll();
            q.ParamByName(u"Co_Id").SetAsInteger(Co_Id);
            q.ParamByName(u"GroupID").SetAsInteger(group);
            // Only the last suffix is dropped: "sale.a4.fr3" is stored as "sale.a4".
            q.ParamByName(u"RepFileName").SetAsString(fi.completeBaseName());
            q.ParamByName(u"RepFileSize").SetAsInteger(data.size());
            q.ParamByName(u"RepFileData").SetAsBytes(data);
            q.ExecSQL();
        }
        work.Commit();
    } catch (const db::Error& e) {
        // Database and file errors end here; other exceptions pass to the caller, also without a
        // commit.
        LogException(QStringLiteral("GeneralUnit"), e);
        ShowMsg(e.Message());
        return;
    } catch (const EInOutError& e) {
        LogException(QStringLiteral("GeneralUnit"), e);
        ShowMsg(QString::fromStdString(e.what()));
        return;
    }
    // Reached only after the commit. This entry and the one below record finished steps, although
    // LogText words them as errors.
    LogText(QStringLiteral("GeneralUnit ,  Delete RepItem"), QStringLiteral("E"));
    // Co_Id is still set from the first opening, so this reads the same company's new items.
    items.Open();
    ShowMsg(kMsgReportsImported);
    LogText(QStringLiteral("GeneralUnit ,  Update Report"), QStringLiteral("E"));
}
