/*
 * Runs the parts of a money voucher that its windows have in common: opening the dialog for a kind
 * of line, storing what that dialog returns, and reading the lists again. OpenVajhLine checks the
 * kind's accounts first and then picks the dialog by the variants in dialogs_; the cash and cheque
 * dialogs get the window as their parent, so their lines come back through SaveNewVajhNaghd and
 * SaveNewVajhModati. The direction set by the constructor decides the account columns, the store
 * calls and the print template, so it must be known before any of these run.
 */
#include "treasury/UVajhWindow.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDocumentIssue.h"
#include "core/UGlobals.h"
#include "core/UOperation.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/NumberText.h"
#include "treasury/UDueAverage.h"
#include "treasury/UFraction_Card.h"
#include "treasury/UVajhNaghd.h"
#include "treasury/UVajhOdati.h"

#include <QFrame>
#include <QLabel>

namespace {

const TOperation kWriteParty{
    .statement = "UPDATE dbo.TmpHVajh SET Acc_TarafHesab = :Taraf WHERE Id_Vajh = :TmpId",
    .args = {OrNull("Taraf"), "TmpId"},
    .changes = {QStringLiteral("TmpHVajh")},
};
// In SQL Server, numeric without a precision means numeric(18,0), so the discount is stored in
// whole units: 1250.75 becomes 1251.
const TOperation kWriteDiscount{
    .statement = "UPDATE dbo.TmpHVajh SET Takhfif = CAST(:Takhfif AS numeric) WHERE Id_Vajh = :TmpId",
    .args = {"Takhfif", "TmpId"},
    .changes = {QStringLiteral("TmpHVajh")},
};

// The sums of the header, one a kind of line.
const char16_t* const kSums[] = {u"Sum_Naghd", u"Sum_Cheqe", u"Sum_Odat", u"Sum_Vosol", u"Sum_Credit"};

} // namespace

QString VajhLinesSql(bool payment)
{
    const QString acc = payment ? QStringLiteral("Se_Acc") : QStringLiteral("Dt_Acc");
    // Both places of %1 take the same column, so the code shown and the name joined to it belong
    // to one account. The left joins keep a line whose account has no row in Accounting_Code; its
    // name is then null.
    return QStringLiteral("SELECT d.V_SysNo, d.V_No, d.V_Date, dbo.pdate(d.V_Date) AS V_ShDate, d.V_Price, d.V_Desc, "
                          "d.Bank_Cost, d.Se_Acc, d.Dt_Acc, d.%1 AS AccCode, a.Acc_Name AS AccName, d.Ch_Jary, d.Ch_Place, "
                          "d.Ch_Sayad, d.Ch_UserCode, d.AutoId_SelectedExistsCheqe, d.Ch_P_AccBank, b.Acc_Name AS BankName, "
                          "'چاپ' AS PrintCheqe\n"
                          "FROM dbo.TmpDVajh d LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = d.%1\n"
                          "LEFT JOIN dbo.Accounting_Code b ON b.Acc_Code = d.Ch_P_AccBank\n"
                          "WHERE d.V_Id = :Id AND d.V_kind = :Kind\nORDER BY d.V_SysNo")
        .arg(acc);
}

// The fraction is dropped before the grouping, so 1250000.00 becomes 1250000 and only then is
// split into thousands.
QString VajhMoneyText(Currency amount) { return ui::GroupDigits(ui::DropZeroFraction(amount.ToPlainString())); }

QLabel* VajhValueLabel(QWidget* parent, const char* name, bool latin, int minWidth)
{
    auto* l = ui::Named(new QLabel(parent), name);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(minWidth);
    if (latin) {
        l->setLayoutDirection(Qt::LeftToRight);
        // Qt mirrors AlignRight in a right-to-left widget; AlignAbsolute pins the number to the
        // physical right edge.
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
    }
    return l;
}

TVajhWindow::TVajhWindow(QWidget* parent, const QString& who, TDocKind kind) : TDocumentWindow(parent, who)
{
    // The kind is set first because DocKind(), which gives the help topic, answers from it.
    SetDocumentKind(kind);
    HelpContext = DocKind().help;
}

// The window is told of the line only after a successful store, so a failed one leaves the lists
// and totals as they were. The result goes back to the calling dialog.
bool TVajhWindow::SaveNewVajhNaghd(const TCashLine& line)
{
    const bool stored = StoreCashLine(VajhId(), IsPayment(), VajhParty().trimmed(), line, who_);
    if (stored)
        VajhLineStored(TMoneyLine::Cash);
    return stored;
}

bool TVajhWindow::SaveNewVajhModati(const TChequeLine& line)
{
    const bool stored = StoreChequeLine(VajhId(), IsPayment(), VajhParty().trimmed(), line, who_);
    if (stored)
        VajhLineStored(TMoneyLine::Cheque);
    return stored;
}

bool TVajhWindow::OpenVajhLine(TMoneyLine kind, const TVajhLineOpen& open)
{
    if (!CheckVajhAccountsByKind(int(kind)))
        return false;
    const bool pay = IsPayment();
    const qint32 id = VajhId();
    const QString party = VajhParty().trimmed();
    // Only the give-back and assignment cases use this request. Every kind other than GiveBack
    // gets the Assign list kind.
    const TChequeListRequest list{.parent = dialogs_.lists,
                                  .kind = kind == TMoneyLine::GiveBack ? TChequeListKind::GiveBack : TChequeListKind::Assign,
                                  .payment = pay, .tmpId = id, .party = party};
    switch (kind) {
    case TMoneyLine::Cash:
        ShowVajhNaghd(this, this, TVajhNaghdOpen{.payment = pay, .editMode = dialogs_.edit, .kind = dialogs_.cash,
                                                 .date = open.date, .AccName_Taraf = open.partyName});
        break;
    case TMoneyLine::Cheque:
        ShowVajhModati(this, this, TVajhModatiOpen{.mode = dialogs_.edit ? TVajhModatiMode::Edit : TVajhModatiMode::Voucher,
                                                   .payment = pay, .kind = dialogs_.cheque, .ResidVajhID = id});
        break;
    case TMoneyLine::GiveBack: {
        db::Query* cheques = nullptr;
        // The pointer is set only inside the guarded open, and the && keeps the chooser from
        // running on it after a failure. A cancelled choice stores nothing.
        if (TryDatabase(who_, {}, [&] { cheques = &OpenExistingCheques(list); })
            && ChooseGiveBackCheque(this, *cheques, dialogs_.giveBackTitle, open.partyName))
            StoreGiveBackCheque(id, pay, party, *cheques, who_);
        break;
    }
    case TMoneyLine::Assignment:
        ShowVajhVosoli(this, this, list, dialogs_.assign);
        break;
    case TMoneyLine::Card:
        ShowFractionCard(this, TFractionCardOpen{.TmpVajhID = id, .BestanCodeTarafHesab = CompanyOptions().Acc_Bestan,
                                                 .Cx_Name = open.partyName, .Cx_Code = open.partyCode,
                                                 .caption = dialogs_.cardCaption});
        break;
    }
    // This runs after a cancelled dialog or a failed store as well, so true means the accounts
    // passed the check, not that a line was added.
    RefreshVajhLines();
    return true;
}

bool TVajhWindow::WriteVajhParty(const QString& account)
{
    return RunOperation(kWriteParty, {{QStringLiteral("Taraf"), account.trimmed()}, {QStringLiteral("TmpId"), VajhId()}}, who_)
        .Ok();
}

bool TVajhWindow::WriteVajhDiscount(Currency amount)
{
    return RunOperation(kWriteDiscount, {{QStringLiteral("Takhfif"), QVariant::fromValue(amount)}, {QStringLiteral("TmpId"), VajhId()}},
                        who_)
        .Ok();
}

bool TVajhWindow::HoldsMoney() const
{
    // A negative sum counts as money too. The discount is not among the sums, so a header with
    // only a discount holds none.
    for (const char16_t* s : kSums)
        if (HeaderMoney(s) != Currency())
            return true;
    return false;
}

QList<TDueAveragingRow> TVajhWindow::ListedDueRows() const
{
    QList<TDueAveragingRow> rows;
    // A kind without a list, or with a closed one, is skipped. The walk moves the list's own
    // cursor and leaves it past the last row.
    for (TMoneyLine k : {TMoneyLine::Cash, TMoneyLine::Cheque, TMoneyLine::GiveBack, TMoneyLine::Assignment})
        if (db::Query* q = MoneyList(k); q && q->Active())
            for (q->First(); !q->Eof(); q->Next())
                rows.append({q->FieldByName(u"V_ShDate").AsString(), q->FieldByName(u"V_Price").AsCurrency()});
    return rows;
}

void TVajhWindow::PrintVajhVoucher(int number, const TVajhPrintOption& option, const QList<TDueAveragingRow>& rows,
                                   const QString& date, bool noneAsZero)
{
    TIssuePrint p;
    // The edition matters for a receipt only; a payment keeps its kind's print group in every
    // edition.
    p.group = IsPayment() ? DocKind().printGroup
                          : (Edition() == QStringLiteral("RAVUDU") ? QStringLiteral("Ravudu_D_Vajh") : DocKind().printGroup);
    p.header = option.DoPrintHeader;
    // The average needs both flags: DoPrintRaas without HavePrintOption prints none, and the rows
    // are then not even collected.
    const bool raas = option.HavePrintOption && option.DoPrintRaas;
    QList<TDueLine> lines;
    if (raas)
        for (const TDueAveragingRow& r : rows)
            lines.append({r.date, r.amount.ToDouble()});
    const TDueAverage avg = raas ? DueDateAverage(date, lines) : TDueAverage{};
    const QString items = QString::number(lines.size());
    const QString noDate = noneAsZero ? QStringLiteral("1300/00/00") : QString();
    const QString noDays = noneAsZero ? QStringLiteral("0") : QString();
    // Everything is captured by value, so the fill does not depend on this method's locals when
    // the report calls it.
    p.fill = [number, raas, avg, items, noDate, noDays](report::Report& r) {
        SetPrintParam(r, QStringLiteral("vajh"), u"NuVajh", QString::number(number));
        if (raas) {
            r.SetObjectText(QStringLiteral("RDate"), avg.rows ? avg.date : noDate);
            r.SetObjectText(QStringLiteral("RDay"), avg.rows ? QString::number(avg.days) : noDays);
            r.SetObjectText(QStringLiteral("Num"), items);
        }
        // Set in both cases, so the template can test it even when the three texts above were not
        // filled.
        r.SetVariable(QStringLiteral("Raas"), raas ? 1 : 0);
    };
    PrintIssuedDocument(this, p);
}
