/*
 * Builds one record from the invoice form's header values and passes it to the document issue,
 * which writes the temporary header and calls Sabte_Draft. TempHeaderRecord makes the header
 * fields, and SaveInvoiceDraft adds the draft's own fields to the same record, so both steps share
 * one TmpId. The procedure's result code then selects a message, a focus target or a follow-up
 * action of the form. KeepInvoiceAsDraft is the short way in for a plain temporary invoice.
 */
#include "invoices/UInvoiceDraft.h"

#include "core/UBaseForm.h"
#include "core/UDocumentIssue.h"
#include "core/UGlobals.h"
#include "core/USolarDate.h"

// Empty values act in two ways. Columns under COALESCE, and the marketer's three when Marketer is
// false, keep what they hold; the other columns are overwritten, so an emptied RefNu or Usance
// clears the stored one. A new parameter needs its entry in args and its field in
// TempHeaderRecord.
const TOperation kWriteTempHeader{
    .statement =
        "UPDATE dbo.TmpHFactor SET Tarikh_faktor = COALESCE(CAST(:Tarikh AS timestamp), Tarikh_faktor), "
        "Pr_Haz_Haml = CAST(:Expense AS numeric), Divided_Kind_Haz_Haml = CAST(:Divided AS boolean), "
        "RefNu = :RefNu, RefNote = :RefNote, RefShDate = :RefShDate, Usance = :Usance, TaxRef = :TaxRef, "
        "MarketManDesc = CASE WHEN CAST(:Marketer AS boolean) THEN :MarketerDesc ELSE MarketManDesc END, "
        "MarketManPrice = CASE WHEN CAST(:Marketer AS boolean) THEN CAST(:MarketerPrice AS numeric) ELSE MarketManPrice END, "
        "PCode_MarketMan = CASE WHEN CAST(:Marketer AS boolean) THEN :MarketerCode ELSE PCode_MarketMan END, "
        "Note = :Note, TDesc = :TDesc, AccCode_HazFactor = :ExpenseAccount, ExC_Code = :ExpenseCentre, "
        "Trans_Name = COALESCE(:Trans_Name, Trans_Name), Recive_Name = COALESCE(:Recive_Name, Recive_Name), "
        "Number_bar = COALESCE(CAST(:Driver AS integer), Number_bar) "
        "WHERE Id = :TmpId",
    .args = {"Tarikh", "Expense", "Divided", OrNull("RefNu"), OrNull("RefNote"), OrNull("RefShDate"), OrNull("Usance"),
             OrNull("TaxRef"), "Marketer", OrNull("MarketerDesc"), "MarketerPrice", OrNull("MarketerCode"), "Note",
             OrNull("TDesc"), OrNull("ExpenseAccount"), OrNull("ExpenseCentre"), OrNull("Trans_Name"),
             OrNull("Recive_Name"), "Driver", "TmpId"},
};

TRecord TempHeaderRecord(const TTempHeader& h)
{
    const QString edition = Edition();
    const QString date = h.Date.trimmed();
    // The text is converted only after it passes the check. Otherwise the date stays null and the
    // statement's COALESCE keeps the stored Tarikh_faktor.
    const QDate when = IsValidFarsiDate(date) ? FarsiStrToDate(date) : QDate();
    TRecord r;
    r.Set(QStringLiteral("TmpId"), h.TmpId);
    r.Set(QStringLiteral("Tarikh"), when.isValid() ? QVariant(when.toString(Qt::ISODate)) : QVariant());
    // Amounts travel as text and are cast to numeric in the statement.
    r.Set(QStringLiteral("Expense"), h.Expense.ToString());
    r.Set(QStringLiteral("Divided"), h.ExpenseDivided);
    const bool retailReturn = edition == u"RAVUDU" && h.Kind == TInvoiceKind::SaleReturn;
    r.Set(QStringLiteral("RefNu"), (retailReturn ? h.CashierCode : h.RefNu).trimmed());
    r.Set(QStringLiteral("RefNote"), retailReturn ? QString() : h.RefNote.trimmed());
    r.Set(QStringLiteral("RefShDate"), retailReturn ? QString() : h.RefShDate.trimmed());
    r.Set(QStringLiteral("Usance"), h.Usance.trimmed());
    const QString tax = h.TaxRef.trimmed();
    const QString prefix = edition == u"RAVUDU" ? QStringLiteral("RE;")
                           : edition == u"QXPOS" ? QStringLiteral("POS;")
                                                 : QStringLiteral("BFO;");
    // The prefix is added only to a non-empty reference, so that an empty one still becomes NULL;
    // "123" becomes "BFO;123" outside the two named editions.
    r.Set(QStringLiteral("TaxRef"), tax.isEmpty() ? QString() : prefix + tax);
    // With BusinessKind 0 the marketer's columns stay untouched even if a code was given.
    const bool marketer = !h.MarketerCode.trimmed().isEmpty() && Installation().BusinessKind != 0;
    r.Set(QStringLiteral("Marketer"), marketer);
    r.Set(QStringLiteral("MarketerCode"), h.MarketerCode.trimmed());
    r.Set(QStringLiteral("MarketerDesc"), h.MarketerDesc.trimmed());
    r.Set(QStringLiteral("MarketerPrice"), h.MarketerPrice.ToString());
    QString note = h.Description;
    if (h.WalkInBuyer && h.Kind == TInvoiceKind::Sale)
        note = QStringLiteral("(") + h.PartyName + QStringLiteral(")  ") + note;
    // Trimming comes after the name is put in front, so a walk-in sale without a description is
    // stored as "(name)" with no trailing blanks.
    r.Set(QStringLiteral("Note"), note.trimmed());
    r.Set(QStringLiteral("TDesc"), h.LongDescription.trimmed());
    r.Set(QStringLiteral("ExpenseAccount"), h.ExpenseAccount.trimmed());
    r.Set(QStringLiteral("ExpenseCentre"), h.ExpenseCentre.trimmed());
    // Goods going out: the deliverer is ours; coming in: the party's.
    const bool out = invoice_kind::GoodsGoOut(h.Kind);
    r.Set(QStringLiteral("Trans_Name"), (out ? h.Deliverer : h.Receiver).trimmed());
    r.Set(QStringLiteral("Recive_Name"), (out ? h.Receiver : h.Deliverer).trimmed());
    // Null leaves Number_bar as it is, so choosing no driver does not clear one stored earlier.
    r.Set(QStringLiteral("Driver"), h.Driver > 0 ? QVariant(h.Driver) : QVariant());
    return r;
}

// Fills the issue description first, then the record, then runs both. The number is written only
// on success; after a refusal the caller's variable is unchanged.
bool SaveInvoiceDraft(const QString& who, const TTempHeader& header, const TDraftSave& save, const TDraftForm& form,
                      int* number)
{
    TDocumentIssue d;
    d.who = who;
    d.owner = form.owner;
    d.tempId = header.TmpId;
    d.prepare = {kWriteTempHeader};
    // Each argument is taken from the record set up below, so a new argument needs a matching
    // rec.Set.
    d.call = {.procedure = "Sabte_Draft;1",
              .args = {TArg("NuDraft", "NuDraft"), TArg("TmpId", "TmpId"), TArg("D_Kind", "D_Kind"), TArg("D_Type", "D_Type"),
                       TArg("D_TarafAccCode", "D_TarafAccCode", true), TArg("Exporter", "Exporter"),
                       TArg("CustomerSign", "CustomerSign", true), OrNull("Customer_Title"), OrNull("Customer_Addr"),
                       OrNull("Customer_Tel"), OrNull("PlaceOfKalaDelivery"), TArg("Exp_PreFactor_Date"),
                       OrNull("KindOfBalance"), OrNull("GarantySharayet"), OrNull("DescRiption")},
              .outputs = {"NuDraft"}};
    // Keyed by the procedure's result code. The widgets and callbacks come from the form, so a
    // refusal leads the user to the place to correct; -6 and -1 run a callback instead of moving
    // the focus.
    d.outcomes = {
        {.code = -1525},
        {.code = -7, .text = kMsgDraftDuplicate, .focus = form.number},
        {.code = -6, .text = kMsgDraftNeedsParty, .after = form.pickParty},
        {.code = -5, .text = kMsgDraftFailed, .focus = form.number},
        {.code = -4, .text = kMsgDraftNoQtyOrPrice, .focus = form.grid},
        {.code = -3, .text = kMsgDraftMismatch, .focus = form.number},
        {.code = -2, .text = kMsgDraftNothing, .focus = form.searchBox},
        {.code = -1, .text = kMsgDraftNoHeader, .after = form.close},
    };
    d.failure = kMsgDraftFailed;
    const QString kept = save.kind == u"1" ? kMsgProformaKept : save.kind == u"2" ? kMsgSalesOrderKept : kMsgDraftKept;
    // kept is captured by value, as the lambda runs inside IssueDocument after d has been moved
    // there.
    d.success = [kept](const TIssueResult& r) { return LockState().AutoLock ? QString() : kept + r.out.Text(u"NuDraft"); };
    TRecord rec = TempHeaderRecord(header);
    // Sent as 0; the number given to the draft comes back through the output of the same name.
    rec.Set(QStringLiteral("NuDraft"), 0);
    rec.Set(QStringLiteral("D_Kind"), save.kind);
    rec.Set(QStringLiteral("D_Type"), save.type);
    rec.Set(QStringLiteral("D_TarafAccCode"), save.party.trimmed());
    rec.Set(QStringLiteral("Exporter"), QStringLiteral("APP"));
    rec.Set(QStringLiteral("CustomerSign"), QString());
    // The terms only with a proforma or a sales order; the place of delivery is not asked.
    const bool terms = save.kind == u"1" || save.kind == u"2";
    // The fields are set for kind "0" too, as empty text, so that the argument list finds each of
    // them and terms left in save.terms are not stored with a plain temporary invoice.
    for (const char* f : {"Customer_Title", "Customer_Addr", "Customer_Tel", "KindOfBalance", "GarantySharayet", "DescRiption"})
        rec.Set(QString::fromLatin1(f), terms ? save.terms.Text(QString::fromLatin1(f)).trimmed() : QString());
    rec.Set(QStringLiteral("PlaceOfKalaDelivery"), QString());
    rec.Set(QStringLiteral("Exp_PreFactor_Date"), terms ? save.terms.Value(u"Exp_PreFactor_Date") : QVariant());
    // Both d and rec are moved from here on; only r may be used after this call.
    const TIssueResult r = IssueDocument(std::move(d), std::move(rec));
    if (r.Ok() && number)
        *number = r.out.Value(u"NuDraft").toInt();
    return r.Ok();
}

bool KeepInvoiceAsDraft(const QString& who, const TTempHeader& header, const TDraftForm& form, int* number)
{
    // Party and terms stay at their empty defaults, and kind "0" selects the kMsgDraftKept
    // message.
    return SaveInvoiceDraft(who, header, TDraftSave{.kind = QStringLiteral("0"), .type = invoice_kind::DraftDType(header.Kind)},
                            form, number);
}
