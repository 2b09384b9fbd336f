/*
 * Builds, binds and opens the lists of existing cheques a document can give back or assign, and
 * turns a chosen row into the record of a new document line. A request passes from
 * OpenExistingCheques to PrepareExistingCheques, which has the statement text built first and then
 * binds its values, so the conditions that add a filter to the text and those that bind it must
 * stay the same. The rows sit in queries of the shared data module, not in the caller's hands. The
 * record builders read such a row by column name, so a column dropped from a list shows up there.
 * Both kinds of line go to one stored procedure and differ in their record and messages.
 */
#include "treasury/UExistingCheques.h"

#include "core/UDM1.h"
#include "core/UMessages.h"
#include "platform/db/Query.h"

namespace {

// The chain's first row: who paid a received cheque, to whom a paid one went, the receipt
// that brought it.
const QString kFirstRow =
    QStringLiteral("JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN c.FS_AutoId = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END\n");
// Stands in both statements, which is why :VajhId is bound whatever the kind of list. It looks at
// the temporary document's lines as they are when the list is opened, so a list has to be opened
// again to drop a cheque just taken.
const QString kNotInDocument = QStringLiteral(
    "  AND NOT EXISTS (SELECT 1 FROM dbo.TmpDVajh d WHERE d.V_Id = :VajhId AND d.AutoId_SelectedExistsCheqe = c.Ch_AutoId)\n");

// The counter-party's accounts a list looks at: the editor's account alone, else the
// account with its pair.
QString payeeAccounts(TChequeListParent parent)
{
    // Either text is an array expression that fits inside = ANY (...), and either one names
    // :SeAccCode, so that parameter can be bound without asking which form is open.
    return parent == TChequeListParent::EditResidVajh ? QStringLiteral("ARRAY[btrim(CAST(:SeAccCode AS text))]")
                                                      : QStringLiteral("dbo._PartyAndPair(CAST(:SeAccCode AS text))");
}

// Here c is the cheque's latest row and f the first row of its chain. The direction picks three
// things that must change together: a payment takes type 0, state 0 and matches f.Ch_SeAcc; a
// receipt takes type 1, state 7 and matches f.Ch_DtAcc. The join to f is an inner one, so a cheque
// whose first row is not found leaves the list.
QString giveBackSql(const TChequeListRequest& r)
{
    const bool sayad = ExistingChequesCarrySayad(r.parent);
    const QString accounts = payeeAccounts(r.parent);
    // A receipt takes back a paid cheque paid to the party; a payment gives back a received
    // cheque the party paid us.
    const QString who = r.payment ? QStringLiteral("f.Ch_SeAcc") : QStringLiteral("f.Ch_DtAcc");
    // The Sayad column is spliced in only where the form carries it; textOrNull copes with a row
    // that lacks it. The four values go through a single arg call, which fills all places in one
    // pass and never looks for place marks inside the inserted account text.
    return QStringLiteral("SELECT c.Ch_AutoId, c.Ch_No, c.Ch_Date, c.Ch_ShDate, c.Ch_Price, ")
        + (sayad ? QStringLiteral("c.Ch_Sayad, ") : QString())
        + QStringLiteral("c.Ch_Desc, c.Ch_SeAcc, c.Ch_DtAcc, c.Ch_UserCode, c.Ch_Jary, c.Ch_Place, c.Ch_P_AccBank, "
                         "c.PS_AutoId, c.FS_AutoId AS Fs_AutoId\n"
                         "FROM dbo.Cheqe c\n")
        + kFirstRow
        + QStringLiteral("WHERE c.Ch_IsLastStatus AND c.Ch_Type = '%1' AND c.Ch_Status = %2\n  AND btrim(%3) = ANY (%4)\n")
              .arg(r.payment ? QStringLiteral("0") : QStringLiteral("1"), r.payment ? QStringLiteral("0") : QStringLiteral("7"),
                   who, accounts)
        + kNotInDocument + QStringLiteral("ORDER BY c.Ch_Date, c.Ch_AutoId");
}

// Starts from the received cheques on hand and adds one condition for each filter given. Each
// condition tested here is tested again in PrepareExistingCheques; if one side changes alone, the
// text names a parameter nobody binds, or a value is bound that the text does not name.
QString assignSql(const TChequeListRequest& r)
{
    const bool sayad = ExistingChequesCarrySayad(r.parent);
    const TChequeListFilter& f = r.filter;
    // Not a cheque the payee (or, but in the editor, its paired account) paid us.
    QString where = QStringLiteral("WHERE c.Ch_IsLastStatus AND c.Ch_Type = '0' AND c.Ch_Status = 0\n"
                                   "  AND NOT coalesce(btrim(f.Ch_SeAcc) = ANY (%1), false)\n")
                        .arg(payeeAccounts(r.parent))
        + kNotInDocument;
    if (f.from.isValid())
        where += QStringLiteral("  AND c.Ch_Date >= CAST(:Azdate AS timestamp)\n");
    // The upper bound is the start of the following day, left out itself: with `to` on the 10th
    // the test is Ch_Date before the 11th at 00:00, so a cheque stamped 15:30 on the 10th is still
    // listed.
    if (f.to.isValid())
        where += QStringLiteral("  AND c.Ch_Date < CAST(:TaDate AS timestamp) + interval '1 day'\n");
    // An amount of 0 or below means no amount filter, so "equal to 0" cannot be asked for. The
    // operator is one of three fixed texts, with "=" for whatever is neither Smaller nor Greater;
    // the amount itself is bound.
    if (f.amount > Currency()) {
        const char* op = f.compare == TChequeListFilter::Smaller ? "<" : f.compare == TChequeListFilter::Greater ? ">" : "=";
        where += QStringLiteral("  AND c.Ch_Price %1 CAST(:Mablagh AS numeric)\n").arg(QLatin1String(op));
    }
    if (!f.owner.trimmed().isEmpty())
        where += QStringLiteral("  AND f.Ch_SeAcc = btrim(CAST(:SahebCheqe AS text))\n");
    // The account and voucher joins are left joins, so a cheque without a matching payer account
    // or voucher is still listed with those columns null. The status join is an inner one and
    // needs a row for the state. Ch_AutoId in the ordering settles the order of cheques with the
    // same date.
    return QStringLiteral("SELECT false AS Sel, c.Ch_AutoId, c.Ch_SysNo, f.Vajh_Id, hv.Nu_Vajh, c.Ch_No, ")
        + (sayad ? QStringLiteral("c.Ch_Sayad, ") : QString())
        + QStringLiteral("c.Ch_Date, c.Ch_Price, c.Ch_Desc, c.Ch_UserCode, c.Ch_SeAcc, c.Ch_DtAcc, c.Ch_Jary, c.Ch_Place, "
                         "c.Ch_City, c.Ch_BrName, c.Ch_BrCode, s.Status_Name AS Status, c.Ch_Status, c.PS_AutoId, c.FS_AutoId, "
                         "btrim(a.Acc_Name) AS AccName, c.Ch_ShDate AS Shdate\n"
                         "FROM dbo.Cheqe c\n")
        + kFirstRow
        + QStringLiteral("JOIN dbo.ChequeStatuses() s ON s.Ch_Status = c.Ch_Status\n"
                         "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = f.Ch_SeAcc\n"
                         "LEFT JOIN dbo.H_Vajh hv ON hv.Id_Vajh = f.Vajh_Id\n")
        + where + QStringLiteral("ORDER BY c.Ch_Date, c.Ch_AutoId");
}

// A column the list does not have, a null and a blank text all come out as an empty QVariant;
// other text comes out trimmed. The missing column is a normal case: Ch_Sayad is absent from the
// lists of all forms but one.
QVariant textOrNull(const db::DataSet& row, const char* field)
{
    const db::Field* f = const_cast<db::DataSet&>(row).FindField(QString::fromLatin1(field));
    if (!f || f->IsNull() || f->AsString().trimmed().isEmpty())
        return QVariant();
    return f->AsString().trimmed();
}

// The row the line names and the chain's first row (the row itself when it is the first).
void chainIds(const db::DataSet& row, TRecord& rec)
{
    // With Ch_AutoId 50 and both PS_AutoId and FS_AutoId 0, the row starts its chain and
    // T_FS_AutoId becomes 50. With Ch_AutoId 50, PS_AutoId 45 and FS_AutoId 40, T_FS_AutoId
    // becomes 40. T_PS_AutoId is 50 in both cases: the chosen row's own id, not its PS_AutoId.
    auto& ds = const_cast<db::DataSet&>(row);
    const qint64 id = ds.FieldByName(u"Ch_AutoId").AsLargeInt();
    const qint64 ps = ds.FieldByName(u"PS_AutoId").AsLargeInt();
    const qint64 fs = ds.FieldByName(u"FS_AutoId").AsLargeInt();
    rec.Set(QStringLiteral("AutoId_SelectedExistsCheqe"), id);
    rec.Set(QStringLiteral("T_PS_AutoId"), id);
    rec.Set(QStringLiteral("T_FS_AutoId"), ps == 0 && fs == 0 ? id : fs);
}

// Both operations below copy this list while the program's globals are set up, in the order of
// definition, so it has to stay above them. Both record builders set each of these names, the last
// three through chainIds; a name added here needs a value in both.
const QList<TArg> kExistingLineArgs = {TArg("V_Id"),        TArg("V_kind"),    TArg("V_No"),         TArg("V_Price"),
                                        TArg("V_Date"),      TArg("V_Desc"),    TArg("Se_Acc"),       TArg("Dt_Acc"),
                                        TArg("Ch_Jary"),     TArg("Ch_Place"),  TArg("Ch_City"),      TArg("Ch_BrName"),
                                        TArg("Ch_BrCode"),   TArg("Ch_UserCode"), TArg("Ch_Sayad"),   TArg("Ch_P_AccBank"),
                                        TArg("AutoId_SelectedExistsCheqe"),    TArg("T_PS_AutoId"),  TArg("T_FS_AutoId")};

} // namespace

// Calls the same procedure as kNewAssignedLine with the same arguments. The V_kind in the record,
// 2 here and 3 there, tells the lines apart, and only the failure text differs between the two
// operations.
const TOperation kNewGiveBackLine{
    .procedure = QStringLiteral("N_TmpVajh_Record;1"),
    .args = kExistingLineArgs,
    .outcomes = {{-1, kMsgGiveBackLineFailed}},
    .failure = kMsgGiveBackLineFailed,
    .error = kMsgInsertFailed,
    .errorDetail = true,
    .changes = {QStringLiteral("TmpDVajh")},
};
const TOperation kNewAssignedLine{
    .procedure = QStringLiteral("N_TmpVajh_Record;1"),
    .args = kExistingLineArgs,
    .outcomes = {{-1, kMsgAssignedLineFailed}},
    .failure = kMsgAssignedLineFailed,
    .error = kMsgInsertFailed,
    .errorDetail = true,
    .changes = {QStringLiteral("TmpDVajh")},
};

// The voucher, GetVajh and BrResidVajh forms share one query for each kind, and only EditResidVajh
// has its own pair. Opening a list for one of the three therefore replaces the rows another of
// them had in that query.
db::Query& ExistingChequeList(TChequeListParent parent, TChequeListKind kind)
{
    const bool edit = parent == TChequeListParent::EditResidVajh;
    if (kind == TChequeListKind::GiveBack)
        return edit ? FDM1->MsExistOdatForEdit : FDM1->MsExistsOdat;
    return edit ? FDM1->MsExistsVosoliForEdit : FDM1->MsExistVosoli;
}

bool ExistingChequesCarrySayad(TChequeListParent parent) { return parent == TChequeListParent::ResidVajh; }

// The text must be set before the values, since parameters are looked up by the names that text
// holds. The document and the party occur in both statements; the filter parameters exist only in
// the assign statement, hence the early return for a give-back.
void PrepareExistingCheques(db::Query& q, const TChequeListRequest& r)
{
    q.Close();
    q.SetSQL(r.kind == TChequeListKind::GiveBack ? giveBackSql(r) : assignSql(r));
    q.ParamByName(u"VajhId").SetAsInteger(r.tmpId);
    q.ParamByName(u"SeAccCode").SetAsString(r.party.trimmed());
    if (r.kind != TChequeListKind::Assign)
        return;
    const TChequeListFilter& f = r.filter;
    // Both dates are bound as midnight of the chosen day. The day that makes the upper one
    // inclusive is added in the SQL, so it must not be added here as well.
    if (f.from.isValid())
        q.ParamByName(u"Azdate").SetValue(QDateTime(f.from, QTime(0, 0)));
    if (f.to.isValid())
        q.ParamByName(u"TaDate").SetValue(QDateTime(f.to, QTime(0, 0)));
    if (f.amount > Currency())
        q.ParamByName(u"Mablagh").SetAsCurrency(f.amount);
    if (!f.owner.trimmed().isEmpty())
        q.ParamByName(u"SahebCheqe").SetAsString(f.owner.trimmed());
}

// The reference points at the module's own query: the caller reads from it but does not own it,
// and the next call for the same list closes it and replaces its rows.
db::Query& OpenExistingCheques(const TChequeListRequest& r)
{
    db::Query& q = ExistingChequeList(r.parent, r.kind);
    PrepareExistingCheques(q, r);
    q.Open();
    return q;
}

TRecord GiveBackLineRecord(int tmpId, bool payment, const QString& party, const db::DataSet& row)
{
    auto& ds = const_cast<db::DataSet&>(row);
    // The account is taken from the listed row itself, the cheque's latest one, while the list was
    // filtered by the accounts of the chain's first row; the two can differ. For party 100 in a
    // payment and a Ch_DtAcc of 200 the line gets Se_Acc 200 and Dt_Acc 100.
    const QString cheque = payment ? ds.FieldByName(u"Ch_DtAcc").AsString().trimmed() : ds.FieldByName(u"Ch_SeAcc").AsString().trimmed();
    // City, branch name and branch code are set to null because the give-back statement does not
    // select them; the names must still be present for the shared argument list.
    TRecord rec{{QStringLiteral("V_Id"), tmpId},
                {QStringLiteral("V_kind"), QStringLiteral("2")},
                {QStringLiteral("V_No"), textOrNull(row, "Ch_No")},
                {QStringLiteral("V_Price"), QVariant::fromValue(ds.FieldByName(u"Ch_Price").AsCurrency())},
                {QStringLiteral("V_Date"), ds.FieldByName(u"Ch_Date").Value()},
                {QStringLiteral("V_Desc"), textOrNull(row, "Ch_Desc")},
                {QStringLiteral("Se_Acc"), payment ? cheque : party.trimmed()},
                {QStringLiteral("Dt_Acc"), payment ? party.trimmed() : cheque},
                {QStringLiteral("Ch_Jary"), textOrNull(row, "Ch_Jary")},
                {QStringLiteral("Ch_Place"), textOrNull(row, "Ch_Place")},
                {QStringLiteral("Ch_City"), QVariant()},
                {QStringLiteral("Ch_BrName"), QVariant()},
                {QStringLiteral("Ch_BrCode"), QVariant()},
                {QStringLiteral("Ch_UserCode"), textOrNull(row, "Ch_UserCode")},
                {QStringLiteral("Ch_Sayad"), textOrNull(row, "Ch_Sayad")},
                {QStringLiteral("Ch_P_AccBank"), textOrNull(row, "Ch_P_AccBank")}};
    chainIds(row, rec);
    return rec;
}

TRecord AssignedLineRecord(int tmpId, const QString& payee, const db::DataSet& row)
{
    auto& ds = const_cast<db::DataSet&>(row);
    // Columns that each assign list has are read with FieldByName, while texts that may be blank
    // or absent go through textOrNull. Se_Acc and Dt_Acc are only trimmed, so a blank account is
    // passed as an empty text, not as null. Ch_P_AccBank is null as the assign statement does not
    // select it.
    TRecord rec{{QStringLiteral("V_Id"), tmpId},
                {QStringLiteral("V_kind"), QStringLiteral("3")},
                {QStringLiteral("V_No"), textOrNull(row, "Ch_No")},
                {QStringLiteral("V_Price"), QVariant::fromValue(ds.FieldByName(u"Ch_Price").AsCurrency())},
                {QStringLiteral("V_Date"), ds.FieldByName(u"Ch_Date").Value()},
                {QStringLiteral("V_Desc"), textOrNull(row, "Ch_Desc")},
                {QStringLiteral("Se_Acc"), ds.FieldByName(u"Ch_DtAcc").AsString().trimmed()},
                {QStringLiteral("Dt_Acc"), payee.trimmed()},
                {QStringLiteral("Ch_Jary"), textOrNull(row, "Ch_Jary")},
                {QStringLiteral("Ch_Place"), textOrNull(row, "Ch_Place")},
                {QStringLiteral("Ch_City"), textOrNull(row, "Ch_City")},
                {QStringLiteral("Ch_BrName"), textOrNull(row, "Ch_BrName")},
                {QStringLiteral("Ch_BrCode"), textOrNull(row, "Ch_BrCode")},
                {QStringLiteral("Ch_UserCode"), textOrNull(row, "Ch_UserCode")},
                {QStringLiteral("Ch_Sayad"), textOrNull(row, "Ch_Sayad")},
                {QStringLiteral("Ch_P_AccBank"), QVariant()}};
    chainIds(row, rec);
    return rec;
}

bool StoreGiveBackCheque(int tmpId, bool payment, const QString& party, const db::DataSet& row, const QString& who)
{
    // The row is read into the record before the operation runs, so nothing is read from the list
    // once the insert has started.
    return RunOperation(kNewGiveBackLine, GiveBackLineRecord(tmpId, payment, party, row), who).Ok();
}
