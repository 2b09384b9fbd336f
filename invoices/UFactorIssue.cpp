// The invoice form's issue: the header's checks, the party's credit, the issue into a new
// voucher, a voucher by the date or one the user names, the issue and print with the print
// options, the kind's issue procedure on the document issue with its outcomes, the source
// draft after the issue, and the goods short in stock marked in the grid.

#include "invoices/UFactor.h"

#include "core/UActivity.h"
#include "core/UCompanyOptions.h"
#include "core/UDocumentIssue.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/USms.h"
#include "documents/UDocumentPieces.h"
#include "goods/labels/UPrintBarcode.h"
#include "invoices/UFactorPrintOption.h"
#include "invoices/UInvoiceDraft.h"
#include "invoices/UInvoiceMoney.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "warehouse/documents/ULessMojodi.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>

// Builds the list afresh on each call from what the form shows at that moment. The line count, the
// party state, the date and the number are read once at the top, and the lambdas hold copies of
// them, so the list must be used at once and not kept for a later attempt. The after steps take
// the user to the place of the mistake: the search page when there are no lines, the party button
// when no party is chosen.
QList<TIssueCheck> TFFactor::HeaderChecks()
{
    const QString date = EdTarikh->text().trimmed();
    const QString number = Edit1->text().trimmed();
    // RecordCount is asked only when HasLines says so; otherwise the count is 0 and the no-lines
    // check fails.
    const int items = HasLines() ? MsTmpDFactor.RecordCount() : 0;
    // Both halves are needed: a party type may be set while its account code is still blank, and
    // that also counts as no party.
    const bool noParty = CodeTarafHesabType == CT_Type::Ct_NonSelected || AccCodeTarafHesab.trimmed().isEmpty();
    return {
        issue::FutureDate(date, EdTarikh),
        issue::BeforeYear(date, EdTarikh, kMsgFactorBeforeYear),
        issue::AfterYear(date, EdTarikh, kMsgFactorAfterYear),
        TIssueCheck{.fails = [items] { return items <= 0; }, .message = kMsgIssueNoLines, .focus = cxTextEdit1,
                    .after = [this] { Pages->setCurrentWidget(Tb_Search); }},
        TIssueCheck{.fails = [noParty] { return noParty; }, .message = kMsgFactorNoParty,
                    .after = [this] { dxButton6Click(); }},
        issue::Blank(number, Edit1, kMsgFactorNoNumber),
        issue::NotInt32(number, Edit1, kMsgFactorNotInt32),
        issue::NotPositive(number, Edit1, kMsgFactorNotPositive),
    };
}

bool TFFactor::ValidateInvoiceHeader() { return PassIssueChecks(HeaderChecks()); }

// Returns the raw credit answer for the party against the invoice total. With the temporary header
// closed or empty, a default Currency stands in for the total, since there is no row to read
// Tot_Price from.
int TFFactor::HaveCredit()
{
    return PartyHasCredit(objectName(), GuyCodeTarafHesab,
                          MsTmpHFactor.Active() && !MsTmpHFactor.IsEmpty() ? MsTmpHFactor.FieldByName(u"Tot_Price").AsCurrency()
                                                                           : Currency());
}

// Credit matters only where the party will owe the invoice and is one with a guy code. Every other
// combination passes here without a question.
bool TFFactor::CheckPartyCredit()
{
    if (!invoice_kind::PartyOwes(kind_) || CodeTarafHesabType != CT_Type::Ct_GuyCode)
        return true;
    return PartyCreditAllows(objectName(), GuyCodeTarafHesab, Label23->text(),
                             MsTmpHFactor.Active() && !MsTmpHFactor.IsEmpty() ? MsTmpHFactor.FieldByName(u"Tot_Price").AsCurrency()
                                                                              : Currency());
}

// Turns a credit answer into go or stop. 2 tells the user the credit is unknown and lets the issue
// go on, 0 means the credit does not cover it, and any other value passes silently.
bool CreditAnswerAllows(int answer)
{
    switch (answer) {
    case 2:
        ShowMsg(kMsgFactorCreditUnknown);
        return true;
    case 0:
        // The company option decides how hard the refusal is. "S", in either case and with spaces
        // around it, stops the issue with a message; any other setting leaves the decision to the
        // user, and only Yes lets it through.
        if (CompanyOptions().ActionOnIllegalCreadit.trimmed().toUpper() == QLatin1String("S")) {
            ShowMsg(kMsgFactorCreditStop);
            return false;
        }
        return AskMsg(kMsgFactorCreditAsk, mtConfirmation, {mbYes, mbNo}) == mrYes;
    default:
        return true;
    }
}

void TFFactor::Sodor_FactorExecute()
{
    // The order counts: || stops at the first refusal, so a faulty header is reported before the
    // visit order or the party's credit is looked at.
    if (!ValidateInvoiceHeader() || !VisitOrderAllowsIssue() || !CheckPartyCredit())
        return;
    IssueInvoice(false, TVoucherChoice::ByDate);
}

void TFFactor::IssueIntoChosenVoucher()
{
    if (!ValidateInvoiceHeader() || !CheckPartyCredit())
        return;
    // The Ask choice leaves the voucher to the user, where the plain issue command takes it by the
    // date.
    IssueInvoice(false, TVoucherChoice::Ask);
}

void TFFactor::Sodor_ChapExecute()
{
    if (!ValidateInvoiceHeader() || !VisitOrderAllowsIssue() || !CheckPartyCredit())
        return;
    const QString date = EdTarikh->text().trimmed();
    // The question comes up only for a valid date other than today, and only when the company does
    // not keep each action in a voucher of its own. The validity test must stand first, because
    // FarsiStrToDate is then called on the same text.
    if (IsValidFarsiDate(date) && FarsiStrToDate(date) != sys::Clock::Today() && !CompanyOptions().SaveEachActionAtSelfSanad
        && AskMsg(kMsgFactorAskVoucherByDate, mtConfirmation, {mbYes, mbNo}) == mrYes) {
        // A Yes goes through the Ask choice with print off, so this branch ends without the
        // printing that the call below asks for.
        IssueInvoice(false, TVoucherChoice::Ask);
        return;
    }
    IssueInvoice(true, TVoucherChoice::Server);
}

void TFFactor::SodorWithPrintOption()
{
    // The header flag goes back to the company's setting before the dialog opens. Cancelling
    // therefore leaves that setting in place, with the other options as they were.
    PrintOption.DoPrintHeader = CompanyOptions().Co_HeaderV;
    const std::optional<TRecord> o = AskFactorPrintOption(this, kind_ == TInvoiceKind::Purchase);
    if (!o)
        return;
    // From here on the printing step follows these options. Without this flag it prints the
    // invoice alone and ignores PrintKind and the barcode choice.
    PrintOption.HavePrintOption = true;
    PrintOption.DoPrintHeader = o->Value(u"Print_PHeader").toBool();
    PrintOption.DoPrintSummery = o->Value(u"Print_PMandeh").toBool();
    PrintOption.DoPrintBarcode = o->Value(u"Print_PBarcode").toBool();
    PrintOption.PrintNumber = o->Value(u"Print_PNu").toInt();
    const QString kind = o->Text(u"Print_PKind");
    // Text other than "Ghabz" or "Both", blank included, falls back to printing the invoice only.
    PrintOption.PrintKind = kind == u"Ghabz" ? TPrintKind::PK_Ghabz
                          : kind == u"Both"  ? TPrintKind::PK_Factor_Ghabz
                                             : TPrintKind::PK_Factor;
    Sodor_ChapExecute();
}

void TFFactor::InitPrintOption()
{
    // Assigning a whole new TPrintOption puts every field not named here back to its default,
    // HavePrintOption included, so choices from an earlier print do not carry over.
    PrintOption = TPrintOption{.DoPrintHeader = CompanyOptions().Co_HeaderV};
    SendFax = false;
}

bool TFFactor::PrintFactor(int number)
{
    const QString tag = invoice_kind::Tag(kind_);
    TIssuePrint p;
    // The report group is built from the kind's tag: a tag of FO gives F_FO_S. A new kind
    // therefore needs a report group of the matching name.
    p.group = QStringLiteral("F_%1_S").arg(tag);
    p.fax = SendFax;
    p.header = PrintOption.DoPrintHeader;
    const bool summary = PrintOption.DoPrintSummery;
    // The lambda captures the number and the summary flag by value, so filling the report does not
    // depend on PrintOption staying unchanged. The summary choice goes out twice, as the text True
    // or False and as a boolean, under two variable names.
    p.fill = [number, summary](report::Report& r) {
        SetPrintParam(r, QStringLiteral("Header"), u"NuFactor", QString::number(number));
        r.SetVariable(QStringLiteral("azghablvisible"), summary ? QStringLiteral("True") : QStringLiteral("False"));
        r.SetVariable(QStringLiteral("ShowMande"), summary);
    };
    // The print count goes up only after a print that succeeded; a failed or cancelled one returns
    // before it.
    if (!PrintIssuedDocument(this, p))
        return false;
    IncFactorPrintNu(number);
    return true;
}

bool TFFactor::PrintGhabzOfFactor(bool receipt, int number)
{
    // A receipt uses the Resid report and anything else the Havaleh report. The number is the
    // stock document's own, not the invoice's.
    return PrintStockDocument(this, receipt ? QStringLiteral("Resid_Kala_M") : QStringLiteral("Havaleh_Kala_M"), number,
                              false);
}

void TFFactor::PrintFactorBarcode(int number)
{
    // The label contract's statement over the lines of the form's kind.
    const QString tag = invoice_kind::Tag(kind_);
    // The arg call puts the tag into every %1, so a tag of FO reads D_FO and H_FO joined on Id_FO.
    // &KalaCode and :NuH stay in the text for PrintDocumentLabels to fill in. Goods whose code is
    // blank get no label, and the labels follow the order of the invoice rows.
    PrintDocumentLabels(this, number,
                        QStringLiteral("SELECT D.K_Code, &KalaCode AS usercode, D.K_Qty1 FROM dbo.D_%1 D "
                                       "JOIN dbo.H_%1 H ON H.Id_%1 = D.Id_%1 JOIN dbo.KalaId K ON K.K_Code = D.K_Code "
                                       "WHERE H.Nu%1 = :NuH AND btrim(COALESCE(&KalaCode, '')) <> '' ORDER BY D.RowID")
                            .arg(tag));
}

void TFFactor::IncFactorPrintNu(int number)
{
    TryDatabase(objectName(), {}, [&] {
        // The tag and the number are bound together because the number alone does not tell which
        // kind of invoice is meant.
        FDM1->MSConnection1.Execute(QStringLiteral("SELECT dbo.IncInvoicePrintNu($1, $2)"),
                                    {invoice_kind::Tag(kind_), number});
    });
}

bool TFFactor::IssueInvoiceEntry(bool print, TVoucherChoice choice, int voucher)
{
    // A voucher below -1 becomes 0 here, while IssueInvoice itself turns such a value into null.
    // So -2 arrives as 0, and -1 or 15 arrive unchanged.
    return IssueInvoice(print, choice, voucher < -1 ? 0 : voucher, false);
}

// Runs one issue from end to end: the money dialog, then a TDocumentIssue describing the
// procedure, its outcomes and the steps after success, then the record of values, then
// IssueDocument. The header checks are not repeated here; the three issue commands above run them
// before calling. Returns true only when the document was issued.
bool TFFactor::IssueInvoice(bool print, TVoucherChoice choice, int voucher, bool createOrder)
{
    // The order for missing goods comes with its command.
    (void)createOrder;
    // This must come first. It resets the F_ header fields and refills them from the dialog, and
    // it may change VisitorCode and TmpFactorVajhID, which the steps below use. False means the
    // user went back to the invoice or the accounts check failed, and nothing has been issued yet.
    if (!GetFactorVajh(false, true))
        return false;
    const QString tag = invoice_kind::Tag(kind_);
    const QString number = Edit1->text().trimmed();
    qint32 n = 0;
    issue::ReadInt32(number, n);
    const QString date = EdTarikh->text().trimmed();
    const bool sale = kind_ == TInvoiceKind::Sale;
    // A walk-in sale is one to the company's default party. The test for a blank Def_G_Code keeps
    // an unset option from matching a blank party code.
    const bool walkIn = sale && CodeTarafHesabType == CT_Type::Ct_GuyCode && !CompanyOptions().Def_G_Code.trimmed().isEmpty()
        && GuyCodeTarafHesab.trimmed() == CompanyOptions().Def_G_Code.trimmed();

    TDocumentIssue d;
    d.who = objectName();
    d.owner = this;
    d.tempId = TmpFaktorID;
    d.voucher = choice;
    d.voucherField = QStringLiteral("NuSanad");
    // An invalid date gives a null QDate instead of a wrong one. The shortage outcomes below reuse
    // this value.
    d.voucherDate = IsValidFarsiDate(date) ? FarsiStrToDate(date) : QDate();
    d.voucherQuestion = kMsgFactorAskVoucherByDate;
    d.prepare = {kWriteTempHeader};
    // Each kind's procedure names its number parameter differently, but all of them are fed from
    // the record's Number field.
    const char* numberParam = kind_ == TInvoiceKind::Sale ? "NuFO" : kind_ == TInvoiceKind::Purchase ? "NuKH"
                            : kind_ == TInvoiceKind::SaleReturn ? "NuBFO" : "NuBKH";
    // In each pair the first name is the procedure's parameter and the second the field of the
    // record filled at the end of this method. Renaming a field means changing both places. The
    // party goes in as the debit account when it owes the invoice and as the credit account
    // otherwise.
    QList<TArg> args = {TArg("TmpId", "TmpId"), TArg(numberParam, "Number"),
                        TArg(invoice_kind::PartyOwes(kind_) ? "Debit_Acc" : "Credit_Acc", "Party"),
                        TArg("NuSanad", "NuSanad")};
    // The sale is the one kind here that is given the buyer's name, address and phone. They are
    // filled for a walk-in and empty for a registered party.
    if (sale)
        args += {TArg("T_Name", "T_Name", true), TArg("T_Addr", "T_Addr", true), TArg("T_Tel1", "T_Tel1", true)};
    // NuGhabz comes back from the procedure; the success message shows it and the stock document
    // is printed by it.
    d.call = {.procedure = QStringLiteral("Sodore_F_%1;1").arg(tag), .args = args, .outputs = {QStringLiteral("NuGhabz")}};
    // Reads d.voucherDate at the moment it is called, so it has to be used after that field is
    // set, as it is in the list below.
    const auto shortage = [&](TLessMojodiKind k) {
        return TIssueShortage{.kinds = {int(k)}, .date = d.voucherDate};
    };
    // The zero timer closes the form only after the running handler has returned to the event
    // loop, so the form does not close beneath code still using it. With this as the context
    // object, the call is dropped if the form is destroyed first.
    const auto closeForm = [this] { QTimer::singleShot(0, this, [this] { CloseScreen(); }); };
    const auto kindName = invoice_kind::Caption(kind_);
    // One entry for each code the procedure can refuse with, with the text, the control to focus
    // and any follow-up. The serial, expiry, colour and model shortages (-19, -15, -8, -6) also
    // mark the grid through ViewKasriKala. For -1 a fresh number is put into the box, and the tail
    // is a function so that it reads the box when called, not when this list is built.
    d.outcomes = {
        {.code = -1525},
        {.code = -40, .text = {}, .shortage = TIssueShortage{.kinds = {int(TLessMojodiKind::K_Booth)},
             .question = QStringLiteral("در ليست کالاي شما کالايي وجود دارد که داراي منبع تامين خارجي است ولي قرارداد "
                                        "ندارد.\rآيا مايل به مشاهده اين کالاها هستيد؟")}},
        {.code = -41, .text = QStringLiteral("تعداد حواله هاي ارسال کالايي بيش از تعداد آن در فاکتور است"), .focus = cxGrid1},
        {.code = -31, .text = QStringLiteral("سريال انتخاب شده صحيح نمي باشد . ممکن است سريالي قبلا در سيستم ثبت شده باشد."),
         .focus = cxGrid1},
        {.code = -19, .text = QStringLiteral("برخي از شماره سريالهايي که جهت فروش انتخاب شده اند موجودي ندارند"),
         .focus = cxGrid1, .after = [this] { ViewKasriKala(u'S'); }, .shortage = shortage(TLessMojodiKind::LS_OnForosh)},
        {.code = -18, .text = QStringLiteral("تعداد کالاي انتخاب شده با تعداد سريال هاي انتخاب  شده همخواني ندارد "),
         .focus = cxGrid1},
        {.code = -17, .text = QStringLiteral("حساب تخفيف کلي فاکتور تعريف نشده است"), .focus = cxGrid1},
        {.code = -16, .text = QStringLiteral("سرفصل هزينه کارمزد پرسنل در جدول تعاريف کدهاي حسابداري خالي است"),
         .focus = cxGrid1},
        {.code = -15, .text = QStringLiteral("برخي از تاريخ انقضا هايي که جهت فروش انتخاب شده اند موجودي ندارند"),
         .focus = cxGrid1, .after = [this] { ViewKasriKala(u'E'); }, .shortage = shortage(TLessMojodiKind::LE_OnForosh)},
        {.code = -14, .text = QStringLiteral("تعداد کالاي انتخاب شده با تعداد تاريخ انقضاي انتخاب  شده همخواني ندارد "),
         .focus = cxGrid1},
        {.code = -13, .text = QStringLiteral("مبلغ هزينه فاکتور ، بصورتي است که امکان سرشکن کردن آن \rبين اقلام کالاها "
                                             "وجود ندارد.بايد اين مبلغ را بصورت رُندتري در نظر بگيريد"),
         .focus = cxGrid1},
        {.code = -12, .text = QStringLiteral("کالايي در فاکتور وجود دارد که مقدار يا مبلغ آن صفر است!\rبراي صدور فاکتور "
                                             "تمامي کالاها بايد داراي مقدار و مبلغ بزرگتر از صفر باشند"),
         .focus = cxGrid1},
        {.code = -11, .text = QStringLiteral("حساب مقابل هزينه حمل کالا تعريف نشده است"), .focus = cxGrid1},
        {.code = -10, .text = kMsgFactorIssueError, .focus = Edit1},
        {.code = -9, .text = QStringLiteral("سرفصل هزنه حمل کالا در جدول کدها خالي است"), .focus = cxGrid1},
        {.code = -8, .text = QStringLiteral("برخي از رنگ کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند"),
         .focus = cxGrid1, .after = [this] { ViewKasriKala(u'C'); }, .shortage = shortage(TLessMojodiKind::LC_OnForosh)},
        {.code = -7, .text = QStringLiteral("تعداد طرح کالاي انتخاب شده با تعداد کالا همخواني ندارد "), .focus = cxGrid1},
        {.code = -6, .text = QStringLiteral("برخي از طرح کالاهايي که جهت فروش انتخاب شده اند موجودي ندارند"),
         .focus = cxGrid1, .after = [this] { ViewKasriKala(u'M'); }, .shortage = shortage(TLessMojodiKind::LM_OnForosh)},
        {.code = -5,
         .text = QStringLiteral("سرفصل %1 در جدول کدهاي اطلاعاتي تعريف نشده است\r\n ابتدا بايد از طريق فرم تنظيمات "
                                "برنامه سرفصل %1 را به برنامه معرفي نماييد")
                     .arg(kindName),
         .after = [this, closeForm] {
             // The missing account heading has to be set up in the settings form, so trying again
             // from here cannot help; the user is told so and the form closes.
             ShowMsg(QStringLiteral("شما نمي توانيد فاکتور را صادر نماييد"));
             closeForm();
         }},
        {.code = -4, .text = QStringLiteral("برخي از کالاهاي به مقدار کافي موجودي ندارند"), .focus = cxGrid1,
         .shortage = TIssueShortage{.kinds = {int(TLessMojodiKind::LK_OnForosh)}, .date = d.voucherDate, .colourBox = true,
                                    .answered = [this](const TIssueShortageAnswer& a) {
                                        // The marks change only on a confirmed answer; otherwise
                                        // the marks from before stay as they are.
                                        if (a.ok)
                                            ChangeColorOfLessMojodi(a);
                                    }}},
        {.code = -3, .text = QStringLiteral("هيچ موردي براي صدور وجود ندارد"), .focus = cxTextEdit1,
         .before = [this] { Pages->setCurrentWidget(Tb_Search); }},
        {.code = -2, .text = QStringLiteral("شماره هدر اشتباه است و هيچ هدري با اين شماره وجود ندارد"),
         .after = closeForm},
        {.code = -1, .text = kMsgFactorDuplicate, .focus = Edit1, .tail = [this] { return Edit1->text(); },
         .before = [this] { Edit1->setText(ProposedNumber()); }},
    };
    d.failure = kMsgFactorIssueUnhandled;
    // On success the return code is the voucher number, which is why r.code appears here as such.
    // The store slip number is the output NuGhabz. The invoice number is captured by value.
    d.success = [n](const TIssueResult& r) {
        return kMsgFactorIssued + QString::number(n) + QStringLiteral("\r") + QStringLiteral("شماره سند  = ")
            + QString::number(r.code) + QStringLiteral("\r") + QStringLiteral("شماره قبض انبار  =  ") + r.out.Text(u"NuGhabz");
    };
    // Works on the finished procedure call and outcomes, so it has to follow them. The activity,
    // recorded and issued steps are assigned afterwards and so apply to a split sale as well.
    if (SodoreWithMultipleFactor && sale)
        asSplitIssue(d);
    d.activity = {AcKindCreate, invoice_kind::ActivityText(kind_), QStringLiteral("Number")};
    // A message goes only to a party with a guy code, and only for a sale (kind 1) or a purchase
    // return (kind 2). The mobile and name are passed for a walk-in, whose details are on the
    // form; for others they stay empty and the party code identifies them.
    if ((kind_ == TInvoiceKind::Sale || kind_ == TInvoiceKind::PurchaseReturn) && CodeTarafHesabType == CT_Type::Ct_GuyCode)
        d.sms = TAutoSmsDoc{.kind = sale ? 1 : 2, .partyCode = GuyCodeTarafHesab, .number = n,
                            .mobile = walkIn ? Label19->text().trimmed() : QString(),
                            .name = walkIn ? NameTarafHesab : QString()};
    // The source draft, then the money taken with the invoice, before the SMS.
    d.recorded = [this, n, number](const TIssueResult& r) {
        // Only these four sources are drafts that need closing. An invoice begun from nothing or
        // from warehouse documents skips this step.
        if (Source_Kind == TSourceKind::SK_PishFactor || Source_Kind == TSourceKind::SK_Draft
            || Source_Kind == TSourceKind::SK_Sefaresh || Source_Kind == TSourceKind::SK_Deleted) {
            // The option chooses between removing the draft and keeping it with a reference to the
            // new invoice number.
            if (Del_SourceAfterSave)
                DeleteSourceDraft();
            else
                MarkSourceDraftConverted(n);
        }
        // r.code is the voucher just made, so the money lands in the same voucher as the invoice.
        // A zero id means no money was taken.
        if (TmpFactorVajhID > 0)
            IssueInvoicePayment(number, r.code);
    };
    d.issued = [this, n, print](const TIssueResult& r) {
        // Reads the party's name, mobile and balance from the form, so it has to run before a new
        // invoice is started below.
        SendSalePayLink(n);
        if (print) {
            const auto kind = PrintOption.HavePrintOption ? PrintOption.PrintKind : TPrintKind::PK_Factor;
            // Goods come in with a purchase and a sale return, so those print a receipt; the other
            // two kinds print a delivery document.
            const bool receipt = kind_ == TInvoiceKind::Purchase || kind_ == TInvoiceKind::SaleReturn;
            if (kind != TPrintKind::PK_Ghabz)
                PrintFactor(n);
            // With PK_Factor_Ghabz both tests hold, so the invoice prints first and the stock
            // document after it.
            if (kind != TPrintKind::PK_Factor)
                PrintGhabzOfFactor(receipt, r.out.Value(u"NuGhabz").toInt());
            if (PrintOption.HavePrintOption && PrintOption.DoPrintBarcode)
                PrintFactorBarcode(n);
        }
        // The link to the source ends here, after the recorded step has used it. Left in place,
        // the next invoice would close the same draft again.
        Source_Kind = TSourceKind::SK_GeneralFactor;
        Source_NU = 0;
        // When another form opened this one for a single invoice, the lines are closed and the
        // form goes away. The return keeps a new temporary invoice from being created for a form
        // that is closing.
        if (Factor_CFAF == AnswerCalledResidVajhFromAnotherForm::A_Yes) {
            MsTmpDFactor.Close();
            QTimer::singleShot(0, this, [this] { CloseScreen(); });
            return;
        }
        NewTempInvoice();
        // Asks for the next party straight away, but from the event loop, so the issue finishes
        // first. A hidden form does not ask.
        if (CodeTarafHesabType == CT_Type::Ct_NonSelected && isVisible())
            QTimer::singleShot(0, this, [this] { dxButton6Click(); });
    };

    // Comes last because it is handed the whole description, the recorded and issued steps
    // included, and adapts it for an invoice made on warehouse documents.
    if (Source_Kind == TSourceKind::SK_OnHavalehFactor || Source_Kind == TSourceKind::SK_OnResidFactor)
        asWarehouseDocumentIssue(d, n, print);

    // The temporary header supplies the base values, and the fields set after it add to or replace
    // them. It is read only now so that what the money dialog returned is included.
    TRecord rec = TempHeaderRecord(Header());
    rec.Set(QStringLiteral("Number"), n);
    rec.Set(QStringLiteral("SourceNu"), Source_NU);
    rec.Set(QStringLiteral("Party"), AccCodeTarafHesab.trimmed());
    // Below -1 means no voucher was named and goes in as null, while -1, 0 and real numbers pass
    // as they are: -2 gives null, 15 gives 15.
    rec.Set(QStringLiteral("NuSanad"), voucher < -1 ? QVariant() : QVariant(voucher));
    // These three are filled only for a walk-in, so details left on the form for another party are
    // not stored with the invoice.
    rec.Set(QStringLiteral("T_Name"), walkIn ? NameTarafHesab.trimmed() : QString());
    rec.Set(QStringLiteral("T_Addr"), walkIn ? cxTextEdit3->text().trimmed() : QString());
    rec.Set(QStringLiteral("T_Tel1"), walkIn ? Label19->text().trimmed() : QString());
    return IssueDocument(std::move(d), std::move(rec)).Ok();
}

namespace {

// The negative codes are the procedure's reasons for refusing: a wrong draft number, a draft
// already turned into something else, or goods already sent out of the warehouse for it.
const TOperation kDelSourceDraft{
    .procedure = QStringLiteral("Del_Draft;1"),
    .args = {TArg("NuDraft"), TArg("D_Kind"), TArg("D_Type")},
    .outcomes = {{-10, QStringLiteral("خطا در حذف پيش فاکتور")},
                 {-3, QStringLiteral("براي اين درخواست قبلا خروجي از انبار صادر شده است")},
                 {-2, QStringLiteral("اين فاکتور به نوع ديگري تبديل شده است. امکان حذف وجود ندارد")},
                 {-1, QStringLiteral("شماره پيش فاکتور اشتباه مي باشد")}},
    .failure = QStringLiteral("خطا در حذف پيش فاکتور"),
    .error = QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي"),
};
const TOperation kMarkSourceDraftConverted{
    .procedure = QStringLiteral("Set_Draft_Converted;1"),
    .args = {TArg("NuDraft"), TArg("D_Kind"), TArg("D_Type"), TArg("Kind"), TArg("Number"), OrNull("V_Code")},
    .failure = QStringLiteral("خطا در تغيير دادها در بانک اطلاعاتي"),
    .error = QStringLiteral("خطا در تغيير دادها در بانک اطلاعاتي"),
};

// The draft kind and type of a source (D_Kind, D_Type as the draft procedures take them).
std::pair<int, int> sourceDraft(TSourceKind source, TInvoiceKind kind)
{
    const int type = invoice_kind::DraftDType(kind).toInt();
    // The first number tells the draft kinds apart: 1, 2 and 4 for the named sources, and 0 for
    // the rest, SK_Draft among them. The second follows the invoice kind, except for SK_Sefaresh,
    // where it is 0 whatever the invoice is.
    switch (source) {
    case TSourceKind::SK_PishFactor:
        return {1, type};
    case TSourceKind::SK_Sefaresh:
        return {2, 0};
    case TSourceKind::SK_Deleted:
        return {4, type};
    default:
        return {0, type};
    }
}

} // namespace

void TFFactor::DeleteSourceDraft()
{
    // Depends on Source_Kind and Source_NU still naming the draft, so it must run before the
    // issued step resets them.
    const auto [kind, type] = sourceDraft(Source_Kind, kind_);
    TRecord rec;
    rec.Set(QStringLiteral("NuDraft"), Source_NU);
    rec.Set(QStringLiteral("D_Kind"), kind);
    rec.Set(QStringLiteral("D_Type"), type);
    RunOperation(kDelSourceDraft, rec, objectName());
}

void TFFactor::MarkSourceDraftConverted(int number)
{
    const auto [kind, type] = sourceDraft(Source_Kind, kind_);
    TRecord rec;
    rec.Set(QStringLiteral("NuDraft"), Source_NU);
    rec.Set(QStringLiteral("D_Kind"), kind);
    rec.Set(QStringLiteral("D_Type"), type);
    // D_Kind and D_Type identify the draft, while Kind and Number identify the invoice it became.
    // They are separate codes and must not be swapped.
    rec.Set(QStringLiteral("Kind"), invoice_kind::Tag(kind_));
    rec.Set(QStringLiteral("Number"), number);
    rec.Set(QStringLiteral("V_Code"), VisitorCode.trimmed());
    RunOperation(kMarkSourceDraftConverted, rec, objectName());
}

void TFFactor::ViewKasriKala(QChar kind)
{
    // The letter selects the database function. A function name cannot be a bound parameter, so it
    // is put into the statement as text, and this fixed table is the only place it can come from.
    static const QHash<QChar, QString> functions = {
        {u'S', QStringLiteral("Less_SerialMojodi")}, {u'M', QStringLiteral("Less_ModelMojodi")},
        {u'C', QStringLiteral("Less_ColorMojodi")}, {u'E', QStringLiteral("Less_ExpMojodi")},
        {u'K', QStringLiteral("Less_Mojodi")}};
    const QString f = functions.value(kind);
    // An unknown letter leaves the present marks alone.
    if (f.isEmpty())
        return;
    const QString date = EdTarikh->text().trimmed();
    // Cleared before the query, so a query that fails does not leave the goods of an earlier check
    // marked.
    ShortGoods.clear();
    TryDatabase(objectName(), {}, [&] {
        // An invalid date is sent as null; a valid one goes as ISO text, which the statement casts
        // to a date.
        const db::Result r = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT DISTINCT A_Code, K_Code FROM dbo.%1($1, $2::date)").arg(f),
            {TmpFaktorID, IsValidFarsiDate(date) ? QVariant(FarsiStrToDate(date).toString(Qt::ISODate)) : QVariant()});
        for (const QVariantList& row : r.rows)
            ShortGoods << QPair<QString, QString>(row.value(0).toString(), row.value(1).toString());
    });
    // The flag and the list go together: the flag turns the marking on and ShortGoods says what to
    // mark. The viewport is repainted because neither change redraws the grid by itself.
    CheckItemColor = true;
    cxGrid1->viewport()->update();
}

void TFFactor::ChangeColorOfLessMojodi(const TIssueShortageAnswer& answer)
{
    // Starts from an empty list, so an answer without colouring removes the old marks as well as
    // turning the flag off.
    ShortGoods.clear();
    CheckItemColor = answer.changeColour;
    if (answer.changeColour)
        ShortGoods = answer.goods;
    cxGrid1->viewport()->update();
}
