/*
 * Stores and corrects drafts by one pattern: local checks, the terms dialog, a TDocumentIssue
 * naming the procedure with its arguments and result texts, and a TRecord holding the values under
 * the same names. StoreDraft and CorrectDraft share the header update and read codes and wording
 * from the kind's row, so one body serves all the kinds. The payment link and the printing start
 * from the number the store gave back. The functions at the end serve a window whose document is
 * still temporary: they price a line, run its dialog, open the additions and deductions lists and
 * reset the tax.
 */
#include "drafts/UDraftStore.h"
#include "platform/widgets/Modal.h"
#include "invoices/USearchOu.h"

#include "drafts/UDraftKind.h"

#include "core/ErrorLog.h"
#include "core/UGlobals.h"
#include "invoices/UInvoiceLines.h"
#include "documents/UGoodsLineEntry.h"
#include "core/GeneralUnit.h"
#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDocumentIssue.h"
#include "core/UMessages.h"
#include "core/UScreenOpener.h"
#include "core/UScreenSteps.h"
#include "core/USecrets.h"
#include "core/USolarDate.h"
#include "invoices/UPreFactor.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

#include <QLineEdit>

QString DraftNeedsPartyText(const TDraftKind& k) { return QStringLiteral("براي ثبت %1 تايين طرف آن الزامي است!").arg(k.name); }
QString DraftFailedText(const TDraftKind& k) { return QStringLiteral("خطا در هنگام صدور %1").arg(k.name); }
QString DraftStoredText(const TDraftKind& k, int number)
{
    return QStringLiteral(" %1 شما به درستي ذخيره شد ").arg(k.name) + QStringLiteral("\r\n") + QStringLiteral("شماره دخيره : ") +
           QString::number(number);
}
QString DraftNoPartyText(const TDraftKind& k) { return QStringLiteral("لطفا\" طرف حساب %1 را انتخاب نماييد").arg(k.name); }
QString DraftNoNumberText(const TDraftKind& k) { return QStringLiteral("لطفا\" شماره %1 را وارد نماييد").arg(k.name); }
QString DraftBeforeYearText(const TDraftKind& k)
{
    return QStringLiteral("تاريخ %1 نميتوان قبل از تاريخ شروع سال مالي باشد").arg(k.name);
}
QString DraftAfterYearText(const TDraftKind& k)
{
    return QStringLiteral("تاريخ %1 نميتوان بزرگتر از تاريخ پايان سال مالي باشد").arg(k.name);
}

namespace {

QString textOf(QWidget* w)
{
    // A null pointer or a widget that is no line edit reads as empty text, so a form without the
    // box meets the checks as if the box were blank.
    auto* e = qobject_cast<QLineEdit*>(w);
    return e ? e->text().trimmed() : QString();
}

// The temporary header's date (when a valid Solar date), note and long description.
const TOperation kWriteDraftHeader{
    .statement = "UPDATE dbo.TmpHFactor SET Tarikh_faktor = COALESCE(CAST(:Tarikh AS timestamp), Tarikh_faktor), "
                 "Note = :Note, TDesc = :TDesc WHERE Id = :TmpId",
    .args = {"Tarikh", OrNull("Note"), OrNull("TDesc"), "TmpId"},
};

} // namespace

int StoreDraft(const TDraftStoreForm& form, bool print)
{
    // DraftKind answers nullptr for some modes, and every code and text below is read from the
    // row, so a form without one stores nothing.
    if (!form.kind)
        return 0;
    const TDraftKind& k = *form.kind;
    const QString date = textOf(form.date);
    const QString number = textOf(form.number);
    // The order decides which message the clerk meets first. The blank test stands before the two
    // number tests, so an empty box gets the text with the kind's name rather than one about whole
    // or positive numbers. The lambda holds the form by reference, which is enough because the
    // list is used up inside this function.
    const QList<TIssueCheck> checks{
        issue::FutureDate(date, form.date),
        issue::BeforeYear(date, form.date, DraftBeforeYearText(k)),
        issue::AfterYear(date, form.date, DraftAfterYearText(k)),
        issue::NoLines(form.lines, form.searchBox),
        {.fails = [&form] { return !form.partyChosen; }, .message = DraftNoPartyText(k), .after = form.pickParty},
        issue::Blank(number, form.number, DraftNoNumberText(k)),
        issue::NotInt32(number, form.number),
        issue::NotPositive(number, form.number, QStringLiteral(
            "همينطوريش هم دو ميليارد و خرده اي شماره فاکتور مثبت براي انتخاب وجود دارد\rميشه بي خيال شماره فاکتور کوچکتر از "
            "صفر بشين")),
    };
    // Nothing has been written up to here or while the terms are asked, so leaving at either point
    // needs no undoing.
    if (!PassIssueChecks(checks))
        return 0;

    // The terms: asked for every kind, passed for proformas and sales orders only.
    const std::optional<TRecord> terms =
        AskPreFactorTerms(form.owner, QStringLiteral("ورود اطلاعات ") + k.name, form.partyName, form.partyTel, form.partyAddr);
    if (!terms)
        return 0;
    // Only the argument list depends on this; the record below is filled the same way for every
    // kind. With dKind "3" the terms are in the record but no argument names them, so the
    // procedure never receives them.
    const bool withTerms = k.dKind == u"1" || k.dKind == u"2";

    TDocumentIssue d;
    d.who = form.owner ? form.owner->objectName() : QStringLiteral("FPishFactor");
    d.owner = form.owner;
    d.tempId = form.tmpId;
    d.prepare = {kWriteDraftHeader};
    // Arguments find their values by name in the record filled further down, so a name added here
    // needs a matching Set there.
    QList<TArg> args{TArg("NuDraft"), TArg("TmpId"), TArg("D_Kind"), TArg("D_Type"), TArg("D_TarafAccCode")};
    if (withTerms)
        args += {OrNull("Customer_Title"), OrNull("Customer_Addr"), OrNull("Customer_Tel"), OrNull("PlaceOfKalaDelivery"),
                 TArg("Exp_PreFactor_Date"), OrNull("KindOfBalance"), OrNull("GarantySharayet"), OrNull("DescRiption"),
                 TArg("Exporter"), OrNull("V_Code"), OrNull("PCode_MarketMan"), OrNull("PCode_Messenger"),
                 OrNull("CustomerSign")};
    // NuDraft is both argument and output: it goes in as 0 and comes back as the number that the
    // success text, the payment link and the return value use.
    d.call = {.procedure = "Sabte_Draft;1", .args = args, .outputs = {"NuDraft"}};
    // Each row pairs a result of the procedure with its text and with the place to go on: a box to
    // focus, or a step to run when focus alone is not enough, such as reopening the party picker.
    // The test on r.code after the issue relies on this table covering -7 to -1 without a gap.
    d.outcomes = {
        {.code = -7, .text = kMsgDraftStoreDuplicate, .focus = form.number},
        {.code = -6, .text = DraftNeedsPartyText(k), .after = form.pickParty},
        {.code = -5, .text = DraftFailedText(k), .focus = form.number},
        {.code = -4, .text = kMsgDraftStoreNoQtyOrPrice, .focus = form.grid},
        {.code = -3, .text = kMsgDraftStoreMismatch, .focus = form.number},
        {.code = -2, .text = kMsgDraftStoreNoLine, .focus = form.searchBox},
        {.code = -1, .text = kMsgDraftStoreNoHeader, .after = form.close},
    };
    d.failure = DraftFailedText(k);
    d.success = [&k](const TIssueResult& r) { return DraftStoredText(k, r.out.Value(u"NuDraft").toInt()); };
    d.activity = {AcKindCreate, k.activity, QStringLiteral("NuDraft")};
    // The payment link hangs on the issue's own callback and so comes before the printing below.
    // The form is held by reference, so the callback must not outlive this call.
    d.issued = [&form](const TIssueResult& r) { SendDraftPayLink(form, r.out.Value(u"NuDraft").toInt()); };

    TRecord rec;
    // A blank or invalid date becomes a null value, and the COALESCE in the header update then
    // keeps the date the temporary document already has. A valid one goes over as Gregorian ISO
    // text: the first day of Solar year 1403 is sent as 2024-03-20.
    const QDate when = IsValidFarsiDate(date) ? FarsiStrToDate(date) : QDate();
    rec.Set(QStringLiteral("Tarikh"), when.isValid() ? QVariant(when.toString(Qt::ISODate)) : QVariant());
    rec.Set(QStringLiteral("Note"), form.note.trimmed());
    rec.Set(QStringLiteral("TDesc"), form.longDescription.trimmed());
    rec.Set(QStringLiteral("TmpId"), form.tmpId);
    rec.Set(QStringLiteral("NuDraft"), 0);
    rec.Set(QStringLiteral("D_Kind"), k.dKind);
    rec.Set(QStringLiteral("D_Type"), k.dType);
    rec.Set(QStringLiteral("D_TarafAccCode"), form.partyAccount.trimmed());
    // The terms record, this record and the procedure's arguments use the same six names, so one
    // loop can copy them; renaming one means renaming it in all three places.
    for (const char* f : {"Customer_Title", "Customer_Addr", "Customer_Tel", "KindOfBalance", "GarantySharayet", "DescRiption"})
        rec.Set(QString::fromLatin1(f), terms->Text(QString::fromLatin1(f)).trimmed());
    // Copied as a value, not as trimmed text like the others, so it keeps the type the terms
    // dialog gave it.
    rec.Set(QStringLiteral("Exp_PreFactor_Date"), terms->Value(u"Exp_PreFactor_Date"));
    rec.Set(QStringLiteral("PlaceOfKalaDelivery"), QString());
    rec.Set(QStringLiteral("Exporter"), QStringLiteral("APP"));
    rec.Set(QStringLiteral("V_Code"), form.visitor.trimmed());
    rec.Set(QStringLiteral("PCode_MarketMan"), QString());
    rec.Set(QStringLiteral("PCode_Messenger"), QString());
    rec.Set(QStringLiteral("CustomerSign"), QString());
    // Both the issue and the record are moved away here; after this line only r may be read.
    const TIssueResult r = IssueDocument(std::move(d), std::move(rec));
    // The table above ends at -7, so 0 and -8 count as unlisted while -7 has already sent the
    // focus to its own box. A new code below -7 in the table needs this bound moved with it.
    if (r.kind == TIssueResult::Refused && (r.code == 0 || r.code < -7))
        // An unlisted result: its text was shown; the number box is where the clerk goes on.
        form.number->setFocus();
    if (!r.Ok())
        return 0;
    const int stored = r.out.Value(u"NuDraft").toInt();
    // The result of the printing is not looked at: the draft is stored by now, so its number is
    // returned whether or not the paper came out.
    if (print)
        PrintDraft(form.owner, k.storedKind(), k.storedType(), stored);
    return stored;
}

// Follows StoreDraft's steps with Correction_Draft in place of Sabte_Draft. The draft already has
// a number, so nothing is read back from the procedure, and neither a payment link nor a print
// follows. The party is judged by its account text; partyChosen and the form's callbacks are not
// used here.
int CorrectDraft(const TDraftCorrection& c)
{
    const TDraftStoreForm& form = c.form;
    if (!form.kind)
        return 0;
    const TDraftKind& k = *form.kind;
    // The discount must stay strictly below the gross: with a gross of 500, a discount of 499
    // passes and 500 is refused. A gross of 0 with a discount of 0 is refused too, since the test
    // is "not less than". That check opens the details page instead of focusing a box.
    const QList<TIssueCheck> checks{
        {.fails = [&form] { return form.lines <= 0; },
         .message = QStringLiteral("هيچ مقداري براي صدور وجود ندارد\r در صورت تمايل به حذف تمام اقلام فاکتور لطفا\" از کليد "
                                   "ابطال استفاده نماييد"),
         .focus = form.grid},
        {.fails = [&form] { return form.partyAccount.trimmed().isEmpty(); },
         .message = QStringLiteral("فاکتوري که براي اصلاح انتخاب کرديد طرف حساب نداره؟ مگه ميشه؟")},
        issue::Blank(textOf(form.number), form.number, QStringLiteral("لطفا\" شماره فاکتور را وارد نماييد")),
        {.fails = [&c] { return c.discount >= c.gross; },
         .message = QStringLiteral("مبلغ تخفيف نمي توان برابر يا بيشتر از مبلغ کالاها باشد"),
         .after = c.showDetails},
    };
    if (!PassIssueChecks(checks))
        return 0;
    const std::optional<TRecord> terms =
        AskPreFactorTerms(form.owner, QStringLiteral("ورود اطلاعات ") + k.name, form.partyName, form.partyTel, form.partyAddr);
    if (!terms)
        return 0;

    TDocumentIssue d;
    d.who = form.owner ? form.owner->objectName() : QStringLiteral("FEditDraft");
    d.owner = form.owner;
    d.tempId = form.tmpId;
    d.prepare = {kWriteDraftHeader};
    // One argument list serves every kind, so a purchase inquiry's terms are passed here, unlike
    // in StoreDraft.
    d.call = {.procedure = "Correction_Draft;1",
              .args = {TArg("TmpId"), TArg("NuDraft"), TArg("D_Kind"), TArg("D_Type"), TArg("D_TarafAccCode"),
                       OrNull("Customer_Title"), OrNull("Customer_Addr"), OrNull("Customer_Tel"), OrNull("PlaceOfKalaDelivery"),
                       TArg("Exp_PreFactor_Date"), OrNull("KindOfBalance"), OrNull("GarantySharayet"), OrNull("DescRiption"),
                       OrNull("V_Code"), OrNull("PCode_MarketMan"), OrNull("PCode_Messenger"), OrNull("Exporter"),
                       OrNull("CustomerSign")}};
    // The codes have gaps: -1 and -7 to -9 are not in the table and fall to the general failure
    // text below. The list of codes tested after the issue repeats this table and has to change
    // with it.
    d.outcomes = {
        {.code = -10, .text = kMsgDraftCorrectFailed, .focus = form.number},
        {.code = -6, .text = QStringLiteral("خطا در ثبت فاکتور اصلاح شده"), .focus = form.number},
        {.code = -5, .text = QStringLiteral("خطا در حذف فاکتور مورد نظر جهت اصلاح"), .focus = form.number},
        {.code = -4, .text = kMsgDraftConverted, .focus = form.number},
        {.code = -3,
         .text = QStringLiteral("براي اين درخواست قبلا خروجي انبار صادر شده است\r\nشما نمي توانيد اين درخواست خريد را اصلاح نماييد"),
         .focus = form.number},
        {.code = -2, .text = QStringLiteral("کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن مشخص نشده است"), .focus = form.number},
    };
    d.failure = kMsgDraftCorrectFailed;
    d.success = [](const TIssueResult&) { return kMsgDraftCorrected; };
    d.activity = {AcKindEdit, k.activity, QStringLiteral("NuDraft")};

    TRecord rec;
    const QString date = textOf(form.date);
    const QDate when = IsValidFarsiDate(date) ? FarsiStrToDate(date) : QDate();
    rec.Set(QStringLiteral("Tarikh"), when.isValid() ? QVariant(when.toString(Qt::ISODate)) : QVariant());
    rec.Set(QStringLiteral("Note"), form.note.trimmed());
    rec.Set(QStringLiteral("TDesc"), form.longDescription.trimmed());
    rec.Set(QStringLiteral("TmpId"), form.tmpId);
    // The number written is the one the correction was opened with. The number box is only checked
    // for being blank, so retyping it does not direct the correction to another draft.
    rec.Set(QStringLiteral("NuDraft"), c.number);
    rec.Set(QStringLiteral("D_Kind"), k.dKind);
    rec.Set(QStringLiteral("D_Type"), k.dType);
    rec.Set(QStringLiteral("D_TarafAccCode"), form.partyAccount.trimmed());
    for (const char* f : {"Customer_Title", "Customer_Addr", "Customer_Tel", "KindOfBalance", "GarantySharayet", "DescRiption"})
        rec.Set(QString::fromLatin1(f), terms->Text(QString::fromLatin1(f)).trimmed());
    rec.Set(QStringLiteral("Exp_PreFactor_Date"), terms->Value(u"Exp_PreFactor_Date"));
    // The stored draft keeps where it came from (an order of the web store stays one).
    for (const char* f : {"PlaceOfKalaDelivery", "PCode_MarketMan", "PCode_Messenger", "Exporter", "CustomerSign"})
        rec.Set(QString::fromLatin1(f), QString());
    // The visitor counts only for kinds that show the visitor page; for the others a value left in
    // the form is dropped.
    rec.Set(QStringLiteral("V_Code"), k.visitorPage ? form.visitor.trimmed() : QString());
    const TIssueResult r = IssueDocument(std::move(d), std::move(rec));
    // Listed codes have named their own focus already. This catches the rest, for example -1 or 0,
    // and allows for a form without a number box.
    if (r.kind == TIssueResult::Refused && form.number && !QList<int>{-10, -6, -5, -4, -3, -2}.contains(r.code))
        form.number->setFocus();
    // Success hands back the procedure's own result code; 0 stands for a refusal, a failure or a
    // cancelled dialog.
    return r.Ok() ? r.code : 0;
}

// One object made at the first call and returned by reference, so a setting changed through it
// holds for all later requests of the program.
net::TPayLinkTransport& DraftPayLinkTransport()
{
    static net::TPayLinkTransport t;
    return t;
}

TDraftPayItems DraftPayItems(const TDraftKind& k, int number)
{
    TDraftPayItems out;
    db::Query q(&FDM1->MSConnection1);
    // The join gives one row per line, with the header's three sums repeated on each. The number
    // alone does not identify a draft, so kind and type are matched as well; they are held as
    // texts in the kind's row and cast to smallint here.
    q.SetSQL(QStringLiteral("SELECT D.K_Qty1, D.Price, K.U_Code1, D.Takhfif, K.K_Name1, D.Tax, H.Sum_Tax, H.Sum_Afzayandeh, "
                            "H.Sum_Kahandeh FROM dbo.H_Draft H JOIN dbo.D_Draft D ON H.Id = D.Id "
                            "JOIN dbo.KalaId K ON D.K_Code = K.K_Code "
                            "WHERE H.NuDraft = :Nu AND H.D_Kind = CAST(:Kind AS smallint) AND H.D_Type = CAST(:Type AS smallint) "
                            "ORDER BY D.RowID"));
    BindParams(q, {{"Nu", number}, {"Kind", k.dKind}, {"Type", k.dType}});
    q.Open();
    Currency lineDiscounts;
    // The header's sums are simply overwritten with the same values on every pass, while the
    // lines' discounts have to be added up.
    for (q.First(); !q.Eof(); q.Next()) {
        net::TPayLinkItem i;
        i.PrdDesc = q.FieldByName(u"K_Name1").AsString();
        i.KUnit = q.FieldByName(u"U_Code1").AsInteger();
        i.Value = q.FieldByName(u"K_Qty1").AsCurrency();
        i.Amnt = q.FieldByName(u"Price").AsCurrency();
        out.items << i;
        lineDiscounts += q.FieldByName(u"Takhfif").AsCurrency();
        out.tax = q.FieldByName(u"Sum_Tax").AsCurrency();
        out.cost = q.FieldByName(u"Sum_Afzayandeh").AsCurrency();
        out.discount = q.FieldByName(u"Sum_Kahandeh").AsCurrency();
    }
    // Added after the loop because each pass assigns out.discount anew. Line discounts of 10 and 5
    // with header deductions of 20 give 35. A draft without rows keeps its empty totals.
    if (!out.items.isEmpty())
        out.discount += lineDiscounts;
    return out;
}

// Runs after the draft is stored, so every way out leaves the draft as it is and only the link is
// not sent. The kind must be set, as it is read without a test; StoreDraft has made sure of that.
// The company's settings are tested before the question, so a company without a gateway is never
// asked.
void SendDraftPayLink(const TDraftStoreForm& form, int number)
{
    const TDraftKind& k = *form.kind;
    if (!k.sale || !CompanyOptions().Send_PGatewayLink || CompanyOptions().PGetWayActiveID <= 0)
        return;
    if (AskMsg(kMsgPayLinkAsk, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    if (form.partyMobile.trimmed().isEmpty()) {
        ShowMsg(kMsgPayLinkNoMobile);
        return;
    }
    const QString who = form.owner ? form.owner->objectName() : QStringLiteral("FPishFactor");
    net::TPayLinkRequest r;
    r.PayLinkName = CompanyOptions().PayLinkName;
    r.UserName = CompanyOptions().PayLinkUserName;
    r.InvoiceNo = QString::number(number);
    r.CustomerName = form.partyPrintTitle;
    r.MobileNo = form.partyMobile.trimmed();
    r.Amount = form.payable;
    const std::optional<QString> pass = OpenPayLinkPassword(who, QString::fromLatin1(k.rightNew));
    if (!pass)
        return;
    r.Password = *pass;
    if (CompanyOptions().PGetWayWithKala) {
        TDraftPayItems items;
        // The items are read before anything is sent, so a database error here ends the step
        // without a half-filled request. Without the goods option the request carries only the
        // payable amount and the party's data.
        if (!TryDatabase(who, kMsgIssueDatabaseError, [&] { items = DraftPayItems(k, number); }))
            return;
        r.WithItems = true;
        r.Items = items.items;
        r.Discount = items.discount;
        r.Tax = items.tax;
        r.Cost = items.cost;
    }
    QString code, message, error;
    // A copy, so the address filled in below serves this request only and the shared transport
    // stays as it was set. An address already set there wins over the data module's.
    net::TPayLinkTransport t = DraftPayLinkTransport();
    if (t.baseUrl.isEmpty() && FDM0)
        t.baseUrl = FDM0->PayLinkServiceURL;
    if (net::SendPayLinkRequest(t, r, code, message, &error)) {
        ShowMsg(kMsgPayLinkSent);
        return;
    }
    // The technical error goes to the log and the service's message to the clerk; one failure can
    // bring both.
    if (!error.isEmpty())
        LogText(who, error);
    // A message that is blank or just "0" says nothing to the clerk, so the general failure text
    // takes its place.
    if (!message.trimmed().isEmpty() && message.trimmed() != u"0")
        ShowMsg(message);
    else
        ShowMsg(kMsgPayLinkFailed);
}

bool PrintDraft(QWidget* owner, int draftKind, int draftType, int number)
{
    TIssuePrint p;
    p.group = QStringLiteral("PreFactor_S");
    p.header = CompanyOptions().Co_HeaderV;
    // The three values are captured by copy, so the filling does not depend on this function's
    // arguments still being there when the report asks for them.
    p.fill = [draftKind, draftType, number](report::Report& r) {
        r.SetVariable(QStringLiteral("Draft_Type"), draftType);
        r.SetVariable(QStringLiteral("Draft_Kind"), draftKind);
        r.SetVariable(QStringLiteral("NuPreFactor"), QString::number(number));
    };
    return PrintIssuedDocument(owner, p);
}

// The order of the tests matters: the sale side is settled first, then the purchase proforma by
// its mode, and only what remains looks at the party. An account of blanks counts as no party and
// gives the price of the goods row.
Currency DraftUnitPrice(const TDraftKind& k, const TDefaultPriceGoods& goods, const TDefaultPriceParty& party)
{
    if (k.sale)
        return DefaultKalaPrice(TInvoiceKind::Sale, goods, party);
    if (k.mode == Type_Draft::SDK_PishFactorKharid)
        return DefaultKalaPrice(TInvoiceKind::Purchase, goods, party);
    if (!party.AccCode.trimmed().isEmpty())
        return GetKalaRateForDraft(goods.K_Code, party.AccCode, k.mode);
    return goods.L_P_Kharid;
}

void OpenDraftOu(QWidget* owner, const TDraftOuList& list, int tmpId, Currency goodsTotal, Currency chosenTotal)
{
    TFSearchOu f(owner);
    // OpenLists takes no arguments, so the table, the document and both totals have to be in the
    // dialog before it is called.
    f.N_JADVAL = list.table;
    f.TMP_FACTOR_ID = tmpId;
    f.GoodsTotal = goodsTotal.ToDouble();
    f.ChosenTotal = chosenTotal.ToDouble();
    f.OpenLists();
    f.L_Available->setText(list.title);
    f.L_Chosen->setText(QStringLiteral("موارد انتخاب شده"));
    ui::ExecModal(f);
}

void ApplyDraftTax(int tmpId, bool on)
{
    db::Transaction work(FDM1->MSConnection1);
    // The figures are cleared whichever way the box is switched, so goods that carry no tax cannot
    // keep an old amount. Clearing and computing share the transaction, and Commit comes last, so
    // an error in the second step does not leave the lines with their tax merely wiped.
    FDM1->MSConnection1.Execute(QStringLiteral("UPDATE dbo.TmpDFactor SET K_Tax = 0, K_Duty = 0 WHERE Id = $1"), {tmpId});
    if (on)
        UpdateTmpFactorTax(tmpId);
    work.Commit();
}

TActionDef DraftStockOpening(const QString& kCode, const QString& kName) { return GoodsStockOpening(kCode, kName); }

// Builds the dialog's starting values in layers: the line's identity, the goods' own values, then
// either a new line's price or an existing line's figures on top. The draft line d is changed only
// after the dialog was accepted and the packing recognised, so on false the caller still holds it
// as it was.
bool DraftLineDialog(const TDraftLineContext& c, TLineDraft& d)
{
    TSelectKalaOpen o;
    o.Mode = c.kind->lineMode;
    o.TmpFactorId = c.tmpId;
    o.RecordId = qint64(d.RecordId);
    o.TarafeFactorAccCode = c.partyAccount;
    o.TarafeFactorCode = c.partyCode;
    o.GroupID = c.groupId;
    o.A_Code = d.goods.A_Code;
    o.K_Code = d.goods.K_Code;
    o.A_Name = c.warehouseName;
    // All the reads before the dialog share this guard, so an error in one of them ends with false
    // and the dialog never opens on half-filled values.
    if (!TryDatabase(c.owner ? c.owner->objectName() : QString(), {}, [&] {
            FillLineFromGoods(o, c.partyCode);
            // The name from the warehouse box fits only while the line's goods lie in that
            // warehouse. With the box on warehouse 1 and the line in warehouse 2, the name is read
            // again by the line's own code.
            if (o.A_Name.isEmpty() || c.warehouse != o.A_Code)
                o.A_Name = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT A_Name FROM dbo.AnbarID WHERE A_Code = $1"), {o.A_Code})
                               .toString();
            // The cost price on the sale side with the profit option only.
            o.BahayeTamamShode = c.kind->sale && CompanyOptions().CalcProfitOnFO ? GetKalaArzesh(o.K_Code, Quantity(1)) : Currency();
            // A second line of goods already written, asked and confirmed ("Q"), starts empty.
            const bool repeated = !d.existing && CompanyOptions().SysActionOnRepeatKala == 2 &&
                                  tmpdoc::FindLine(c.tmpId, o.A_Code, o.K_Code).has_value();
            if (repeated) {
                o.Qty = {};
                o.UnitPrice = {};
                o.Takhfif = {};
            } else if (!d.existing) {
                // The goods list is read only for a new line that is not a repeat; changing an
                // existing line does not touch it.
                o.UnitPrice = DraftUnitPrice(*c.kind, DefaultPriceGoodsOf(*c.goodsList),
                                             {c.partyCode, c.partyAccount, c.groupId});
            }
        }))
        return false;
    // Comes after FillLineFromGoods so that what the line already holds replaces the goods'
    // defaults.
    if (d.existing) {
        o.Qty = d.qty;
        o.UnitPrice = d.amounts.Price;
        o.Takhfif = d.amounts.Takhfif;
        o.KalaDesc = d.amounts.K_Desc;
        // The names are shifted on purpose of the dialog's fields: its Length takes the line's
        // width and its Width the line's height. The window's grid captions K_Width and K_Height
        // the same way.
        o.Length = d.width;
        o.Width = d.height;
        o.Count = d.num;
        o.Correct_Selected_Model = d.Correct_Selected_Model;
        o.Correct_Selected_Exp = d.Correct_Selected_Exp;
        o.Correct_Selected_Serial = d.Correct_Selected_Serial;
    }
    o.History1Caption = c.kind->sale ? QStringLiteral("مشاهده چند فروش آخر") : QStringLiteral("مشاهده چند خريد آخر");
    o.History2Caption = c.kind->sale ? QStringLiteral("مشاهده چند فروش آخر به ") + c.partyName
                                    : QStringLiteral("مشاهده چند خريد آخر از ") + c.partyName;
    o.ShowShipment = false;
    o.ShowCostPrice = true;
    o.ShowDiscount = true;
    // This context is shared on the data module, so it is written again right before each opening
    // and not relied on from an earlier line.
    FDM1->SelectKalaContext = {c.kind->lineMode, false, -1, c.tmpId};
    std::optional<TSelectKalaLine> line = c.dialog ? c.dialog(o) : EditInvoiceLine(c.owner, o);
    if (!line)
        return false;
    // The quantity in units by the packing: boxes times the units in a box (none without a
    // box size); the units are what the tax is computed on.
    switch (line->Packing) {
    case TKalaPacking::SP_Kala: line->MainQty = line->Qty; break;
    // 3 boxes of 12 make 36 units; a box size of 0 gives an empty quantity.
    case TKalaPacking::SP_Pack: line->MainQty = line->SKala_InBox.IsZero() ? Quantity() : line->Qty * line->SKala_InBox; break;
    default: ShowMsg(QStringLiteral("Error")); return false;
    }
    // A purchase inquiry counts as a purchase here. This has to follow the switch, because the
    // amounts are worked out from MainQty, and the profit is cleared only afterwards, because
    // filling the draft line sets it.
    const TInvoiceLineContext lc{c.tmpId, c.kind->sale ? TInvoiceKind::Sale : TInvoiceKind::Purchase,
                                QDateTime::currentDateTime(), c.tax};
    FillDraftFromLine(d, lc, *line);
    // A draft carries no profit unless asked.
    if (!c.profit)
        d.amounts.K_Profit = {};
    return true;
}
