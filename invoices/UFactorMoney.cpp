// The money taken with an invoice: the payment-at-issue step before the issue
// (GetFactorVajh, on the payment-at-issue dialog that treasury/ registers behind
// core/UGetVajh.h) and, after a successful issue, the temporary receipt or payment issued as
// a document of its own, in the invoice's voucher and linked to it (IssueInvoicePayment).

#include "invoices/UFactor.h"

#include "invoices/UInvoiceMoney.h"
#include "invoices/UInvoicePayLink.h"
#include "invoices/UVisitorKarmozd.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UAccess.h"
#include "core/UActivity.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDocumentIssue.h"
#include "core/UGetVajh.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTemporaryHold.h"
#include "core/UTextUtils.h"
#include "core/UVajhIssue.h"
#include "platform/db/Connection.h"
#include "platform/widgets/Boxes.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// A sale and a purchase return take money (the party owes); a purchase and a sale return pay it.
bool paysOut(TInvoiceKind k) { return !invoice_kind::PartyOwes(k); }

// The kind's word and the joiner before the party in the money document's description.
std::pair<QString, QString> noteWords(TInvoiceKind k)
{
    // The joiner follows the direction of the money: "from" the party for a sale or a purchase
    // return, "to" the party for a purchase or a sale return. The default branch is the purchase
    // return.
    switch (k) {
    case TInvoiceKind::Sale: return {QStringLiteral("فروش"), QStringLiteral(" از ")};
    case TInvoiceKind::Purchase: return {QStringLiteral("خريد"), QStringLiteral(" به ")};
    case TInvoiceKind::SaleReturn: return {QStringLiteral("برگشت از فروش"), QStringLiteral(" به ")};
    default: return {QStringLiteral("برگشت از خريد"), QStringLiteral(" از ")};
    }
}

// Reads an amount back from a label. Local digits become Latin ones and the thousands commas go,
// so a label of 12,500 is parsed as 12500.
Currency shownMoney(const QLabel* l)
{
    return Currency::FromString(LatinDigits(l->text()).remove(u',').trimmed());
}

// A sale's settlement row: the money settles the invoice up to its payable amount.
const TOperation kWriteSaleLink{
    .statement = "WITH gone AS (DELETE FROM dbo.TmpFo_Vajh WHERE Id_Vajh = :TmpId) "
                 "INSERT INTO dbo.TmpFo_Vajh (Id_Vajh, Nu_Fo, HowMoney) "
                 "SELECT v.Id_Vajh, f.NuFO, LEAST(v.Tot_Vajh, f.Tot_Price) FROM dbo.TmpHVajh v "
                 "JOIN dbo.H_FO f ON f.NuFO = CAST(:Number AS integer) WHERE v.Id_Vajh = :TmpId",
    .args = {"TmpId", "Number"},
    .error = QStringLiteral("Error_in_Insert"),
};
// The invoice keeps the number of its money document.
const TOperation kSetInvoiceMoney{
    .statement = "SELECT dbo.Set_Invoice_NuMoney(:Kind, CAST(:Number AS integer), CAST(:Nu_Vajh AS integer))",
    .args = {"Kind", "Number", "Nu_Vajh"},
    .changes = {QStringLiteral("H_FO"), QStringLiteral("H_KH"), QStringLiteral("H_BFO"), QStringLiteral("H_BKH")},
};

} // namespace

// Puts the values gathered at issue back to their starting state, so those of an abandoned attempt
// do not go out with the next invoice. The 2 in F_InVoiceKind is also what GetFactorVajh falls
// back to.
void TFFactor::ResetIssueHeader()
{
    F_InVoiceKind = 2;
    F_HazHaml_Value = Currency();
    F_HazHaml_Kind = 0;
    F_RefNu.clear();
    F_RefNote.clear();
    F_RefShdate.clear();
    F_TaxRef.clear();
    F_TasvieDate.clear();
    F_MarketMan_Pcode.clear();
    F_MarketManDesc.clear();
    F_MarketManPrice = Currency();
}

// True means the issue may go on, with or without money; false sends the user back to the invoice.
// The reset comes before the early returns, so it happens even when no dialog is shown.
bool TFFactor::GetFactorVajh(bool buttonsOff, bool showDialog)
{
    ResetIssueHeader();
    if (!showDialog)
        return true;
    // Until treasury/ registers its dialog no money is taken at issue.
    if (!GetVajhPeer())
        return true;
    if (!CheckVajhAccounts())
        return false;
    const bool pay = paysOut(kind_);
    // Without the right to create a receipt or payment, the temporary money document from an
    // earlier attempt is let go, and the dialog is called without one.
    if (!(pay ? UserAccess.F_ResidVajh_P : UserAccess.F_ResidVajh_D).Has(FA_New))
        TmpFactorVajhID = 0;

    TGetVajhCall call;
    // The call carries the form's state in. The dialog's replies come back in the same object, as
    // call.back and call.result.
    call.GV_CFK = GetVajh_CallFormKind::CFK_Factor;
    call.FactorKind = invoice_kind::ToTypeFactors(kind_);
    call.GV_VajhKind = pay ? GetVajh_VajhKind::VK_R_PV : GetVajh_VajhKind::VK_R_DV;
    call.Tarikh = EdTarikh->text().trimmed();
    call.AccCode_TarafHesab = AccCodeTarafHesab.trimmed();
    call.L_SH_MANDE = shownMoney(L_SH_MANDE);
    call.Tashkhis = Tashkhis->text().trimmed();
    call.Ed_FactorPrice = shownMoney(cxTotPrice);
    call.SumPrice = shownMoney(cxSumPrice);
    TryDatabase(objectName(), {}, [&] {
        // The goods lines' discounts, as the grid's footer sums them.
        const db::Result r = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT coalesce(sum(Takhfif), 0)::text FROM dbo.TmpDFactor WHERE Id = $1 AND K_Kind = 'F'"),
            {TmpFaktorID});
        // Only goods lines (K_Kind 'F') are summed, so award rows do not count. The sum travels as
        // text and is parsed into Currency without passing through a floating-point number. With
        // no lines, coalesce gives 0.
        call.TakhfifKala = r.rows.isEmpty() ? Currency() : Currency::FromString(r.rows.first().first().toString());
    });
    issue::ReadInt32(Edit1->text().trimmed(), call.FactorNu);
    call.Cx_VajhDesc = NoteVajh;
    call.TakhfifPercent = TakhfifPercent;
    call.PorsantPercent = PorsantPercent;
    if (Hazine > Currency())
        call.Hazine = Hazine;
    call.HazineAccCode = HazineAccCode.trimmed();
    call.L_TarafHesab = NameTarafHesab;
    call.TmpVajhID = TmpFactorVajhID > 0 ? TmpFactorVajhID : 0;
    call.TmpFactorId = TmpFaktorID;
    call.RegionID = PropertyFactor.G_Region;
    // What the dialog takes after its set-up.
    call.VisitorCode = VisitorCode.trimmed();
    call.CalcTaxEnable = CalcTaxEnable;
    // One flag switches off all three ways of paying together.
    call.DisableNaghd = call.DisableModati = call.DisableVagozari = buttonsOff;
    call.SplitIssue = SodoreWithMultipleFactor;

    const TGetVajhAnswer answer = GetInvoiceVajh(this, call);

    const TGetVajhBack& back = call.back;
    bool ok = false;
    switch (answer) {
    // No dialog could be shown, so the invoice is issued without money and the lines need no
    // refresh.
    case TGetVajhAnswer::Unavailable:
        ok = true;
        break;
    case TGetVajhAnswer::Ok: {
        TmpFactorVajhID = back.TmpFactorVajhID;
        NoteVajh = back.NoteVajh;
        HazineAccCode = back.HazineAccCode;
        const TGetVajhResult& res = call.result;
        // A cost that is not positive is stored as zero. Kind and invoice type accept just the
        // value 1 and otherwise take their defaults, 0 and 2.
        F_HazHaml_Value = res.Hazine > Currency() ? res.Hazine : Currency();
        F_HazHaml_Kind = res.HazineKind == 1 ? 1 : 0;
        F_InVoiceKind = res.TaxInvoiceType == 1 ? 1 : 2;
        F_RefNu = res.RefNu.trimmed();
        F_TaxRef = res.RefBillNu.trimmed();
        F_RefNote = res.RefNote.trimmed();
        // A date that does not parse is kept as empty text, so later steps meet either a valid
        // date or none.
        F_RefShdate = IsValidFarsiDate(res.RefShDate.trimmed()) ? res.RefShDate.trimmed() : QString();
        F_TasvieDate = IsValidFarsiDate(res.TasviehShDate.trimmed()) ? res.TasviehShDate.trimmed() : QString();
        // A marketer counts only with both a code and a positive price. The code also becomes the
        // visitor, but a visitor chosen in the dialog replaces it just below: marketer 12 with
        // visitor 30 leaves VisitorCode at 30 and F_MarketMan_Pcode at 12.
        if (!res.PCode_MarketMan.trimmed().isEmpty() && res.MarketManPrice > Currency()) {
            F_MarketMan_Pcode = res.PCode_MarketMan.trimmed();
            VisitorCode = F_MarketMan_Pcode;
            F_MarketManDesc = res.MarketManDesc;
            F_MarketManPrice = res.MarketManPrice;
        }
        // Cleared first, so the agreement of a former visitor does not stay when none was chosen
        // this time.
        VisitorAgreeID = 0;
        if (!res.VisitorCode.trimmed().isEmpty()) {
            VisitorCode = res.VisitorCode.trimmed();
            VisitorAgreeID = res.AgreeID;
            QString description;
            Currency wage;
            // Only calculation type OT has its wage worked out here, from the temporary invoice.
            // For other types the amount stays at its default and the description is empty, but
            // the visitor and agreement are still saved.
            if (res.CalcType.trimmed().compare(QStringLiteral("OT"), Qt::CaseInsensitive) == 0) {
                const QString date = EdTarikh->text().trimmed();
                TryDatabase(objectName(), {}, [&] {
                    wage = CalcVisitorWage(TmpFaktorID, VisitorCode, description,
                                           IsValidFarsiDate(date) ? QDateTime(FarsiStrToDate(date), QTime(0, 0)) : QDateTime());
                });
            } else {
                description.clear();
            }
            SaveVisitorKarmozd(objectName(), {.tmpId = TmpFaktorID, .visitor = VisitorCode, .agreementId = VisitorAgreeID,
                                              .shape = QStringLiteral("F"), .description = description, .amount = wage});
        }
        ok = true;
        break;
    }
    case TGetVajhAnswer::Back:
    case TGetVajhAnswer::DeleteAll:
        // Back to the invoice: what was typed is kept for the next attempt.
        TmpFactorVajhID = back.TmpFactorVajhID;
        // A percentage that is zero or less does not overwrite the one remembered from before; the
        // cost below follows the same pattern with its own limit.
        if (back.TakhfifPercent > Currency())
            TakhfifPercent = back.TakhfifPercent;
        if (back.PorsantPercent > Currency())
            PorsantPercent = back.PorsantPercent;
        // The cost is taken back only above 5000: 5000 leaves the former Hazine, 6000 replaces it.
        if (back.Hazine > Currency(5000))
            Hazine = back.Hazine;
        HazineAccCode = back.HazineAccCode;
        CalcTaxEnable = back.CalcTaxEnable;
        NoteVajh = back.NoteVajh;
        // Going back ends the split issue, so it has to be chosen again. ok stays false, and
        // IssueInvoice stops.
        SodoreWithMultipleFactor = false;
        break;
    }
    // The lines are read again after any answer from the dialog, Back included, so the grid
    // matches the temporary table.
    if (answer != TGetVajhAnswer::Unavailable)
        refreshLines();
    return ok;
}

QString TFFactor::GetNewVajhNumber() { return QString::number(NextVajhNumber(objectName())); }

QString TFFactor::MoneyNote(const QString& number, const QString& party) const
{
    const auto [word, joiner] = noteWords(kind_);
    return InvoiceMoneyNote(NoteVajh, word, number, joiner, party);
}

// Runs after the invoice has been issued, with its number and voucher. It gathers the money
// document's values and leaves the issue to IssueInvoiceMoney. Returns false when no money was
// taken.
bool TFFactor::IssueInvoicePayment(const QString& number, int voucher)
{
    if (TmpFactorVajhID <= 0)
        return false;
    // The party label has first place in the note; the stored name is used only when the label is
    // blank.
    const QString party = Label12->text().trimmed().isEmpty() ? NameTarafHesab : Label12->text().trimmed();
    TInvoiceMoneyIssue m;
    m.owner = this;
    m.who = objectName();
    m.tmpId = TmpFactorVajhID;
    m.pay = paysOut(kind_);
    m.date = EdTarikh->text().trimmed();
    m.note = MoneyNote(number, party);
    m.number = number;
    m.voucher = voucher;
    // The settlement row joins the temporary money document to the stored invoice in H_FO, so the
    // invoice must exist by now. It settles the smaller of the two amounts: 800 taken on an
    // invoice of 500 settles 500.
    if (kind_ == TInvoiceKind::Sale)
        m.prepare = {kWriteSaleLink};
    m.finish = {kSetInvoiceMoney};
    // Feeds the :Kind of kSetInvoiceMoney, which tells the database which invoice table the number
    // belongs to.
    m.values.Set(QStringLiteral("Kind"), invoice_kind::Tag(kind_));
    const bool issued = IssueInvoiceMoney(m);
    // Cleared whether or not the money was issued, so the next invoice cannot pick up this
    // temporary document.
    TmpFactorVajhID = 0;
    return issued;
}

void TFFactor::SendSalePayLink(int number)
{
    // Only for a sale, and only when the option is on and an active gateway is set.
    if (kind_ != TInvoiceKind::Sale || !CompanyOptions().Send_PGatewayLink || CompanyOptions().PGetWayActiveID <= 0)
        return;
    const std::optional<bool> withBalance = AskPayLinkAtIssue(this);
    // This tests whether an answer was given at all. An answer of false still sends the link, just
    // without the earlier balance.
    if (!withBalance)
        return;
    TInvoicePayLink link;
    link.number = number;
    link.printTitle = GuyPrintTitle.trimmed().isEmpty() ? NameTarafHesab : GuyPrintTitle;
    link.mobile = GuyMobile;
    link.withItems = CompanyOptions().PGetWayWithKala;
    link.lineDiscounts = true;
    link.right = kRightSaleIssue;
    // The mobile is tested before the database is read, since no link can go out without one.
    if (link.mobile.trimmed().isEmpty()) {
        ShowMsg(kMsgPayLinkNoMobile);
        return;
    }
    TryDatabase(objectName(), kMsgDbError, [&] {
        const db::Result r = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT Tot_Price::text FROM dbo.H_FO WHERE NuFO = $1"), {number});
        // The payable comes from the stored invoice, not from the form's labels, so the link asks
        // for the amount that was issued.
        link.payable = r.rows.isEmpty() ? Currency() : Currency::FromString(r.rows.first().first().toString());
    });
    if (*withBalance) {
        // The party's balance before this invoice: owed to us (or even) as earlier debt,
        // owed by us as earlier credit, which may not exceed the payable.
        const Currency balance = shownMoney(L_SH_MANDE);
        if (Tashkhis->text().trimmed() == kMarkCreditor) {
            // With a payable of 500, a credit of 300 goes into the link as previousCredit, while a
            // credit of 700 shows the message and no link is sent.
            if (balance > link.payable) {
                ShowMsg(kMsgPayLinkCreditor);
                return;
            }
            link.previousCredit = balance;
        } else {
            link.previousDebt = balance;
        }
    }
    SendInvoicePayLink(this, link, objectName());
}
