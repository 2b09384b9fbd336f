/*
 * Turns the picker's answer into a TDocumentParty, writes that into whichever labels the window
 * owns, and handles the header's reminder and date events. PartyOfChoice produces the value;
 * ShowDocumentParty clears or fills the labels from it and, for a Guy, reads the balance through
 * ReadBalanceMark. A false or empty result from the balance functions stands for a database error,
 * which keeps it apart from a settled balance.
 */
#include "documents/UDocumentParty.h"

#include "core/GeneralUnit.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/URecord.h"
#include "core/USolarDate.h"
#include "core/UStatusPopup.h"
#include "core/UTarafHesab.h"
#include "core/UTextUtils.h"
#include "core/UDM1.h"
#include "core/UDocumentIssue.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Boxes.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolTip>

namespace {

const QString kNormalPartyColour = QStringLiteral("background-color: rgb(255, 255, 242);");
const QString kNotePartyColour = QStringLiteral("background-color: rgb(255, 202, 228);");

void setText(QLabel* l, const QString& t)
{
    if (l)
        l->setText(t);
}

} // namespace

TDocumentParty PartyOfChoice(const TTarafHesabValue& th)
{
    TDocumentParty p;
    switch (th.TH_SelectedKind) {
    case SK_GuyCode:
    case Sk_Personnel:
        // Both kinds share the person fields; the group, mobile, printed title and region below
        // are copied for a Guy alone and keep their defaults for Personnel.
        p.kind = th.TH_SelectedKind == SK_GuyCode ? TPartyKind::Guy : TPartyKind::Personnel;
        p.code = th.TH_Code;
        p.account = th.TH_Dem_AccCode;
        p.name = th.TH_Name;
        p.tel = th.TH_Tell;
        p.addr = th.TH_Addr;
        p.credit = PartyCreditText(th.TH_Credit);
        if (p.kind == TPartyKind::Guy) {
            p.group = th.TH_Group;
            p.mobile = th.TH_Mobile;
            // A blank printed title falls back to the name, so printTitle is empty only when the
            // name is too.
            p.printTitle = th.TH_PrintTiltel.trimmed().isEmpty() ? th.TH_Name : th.TH_PrintTiltel;
            p.region = th.TH_Region;
        }
        break;
    case SK_AccCode:
        p.kind = TPartyKind::Account;
        // An account chosen by itself may come without an account under the demanded heading; its
        // own code then serves as the account, which Chosen() requires.
        p.account = th.TH_Dem_AccCode.isEmpty() ? th.TH_Code : th.TH_Dem_AccCode;
        p.name = th.TH_Name;
        break;
    default:
        // Returns before the reminder is copied, so an unsupported kind yields a wholly default
        // party.
        return p;
    }
    p.reminder = th.Th_Desc.trimmed();
    return p;
}

bool ShowDocumentParty(const TPartyLabels& l, const TDocumentParty& p, const QString& who)
{
    const bool person = p.kind == TPartyKind::Guy || p.kind == TPartyKind::Personnel;
    setText(l.name, p.name);
    setText(l.tel, person ? p.tel : QString());
    setText(l.credit, person ? p.credit : QString());
    setText(l.account, p.account);
    setText(l.code, person ? p.code : QString());
    if (l.address)
        l.address->setText(person ? p.addr : QString());
    setText(l.addressLabel, person ? p.addr : QString());
    // Cleared before the read, so the previous party's balance does not stay on screen when this
    // one has none or the read fails.
    setText(l.balance, QString());
    setText(l.mark, QString());
    if (p.kind != TPartyKind::Guy)
        return true;
    if (!l.balanceTo)
        return ShowPartyBalance(who, p.code, l.balance, l.mark);
    // After a database error balanceTo is not called, so its receiver must not count on a call for
    // each party.
    const std::optional<TBalanceMark> b = ReadBalanceMark(who, p.code);
    if (b)
        l.balanceTo(*b);
    return b.has_value();
}

// The outputs are read only at status 0. The larger side decides the mark: bedeh 300 and bestan
// 500 give 200 with kMarkCreditor, the reverse gives 200 with kMarkDebtor.
std::optional<TBalanceMark> ReadBalanceMark(const QString& who, const QString& guyCode)
{
    int status = 0;
    Currency bedeh, bestan;
    if (!TryDatabase(who, kMsgIssueDatabaseError, [&] {
            db::StoredProc sp(&FDM1->MSConnection1);
            sp.SetStoredProcName(QStringLiteral("usp_Guy_ReView;1"));
            BindParams(sp, {{QStringLiteral("Guy_Code"), guyCode.trimmed()}});
            sp.ExecProc();
            status = sp.ReturnValue().toInt();
            if (status == 0) {
                bedeh = sp.ParamByName(u"_SumBedeh").AsCurrency();
                bestan = sp.ParamByName(u"_SumBestan").AsCurrency();
            }
        }))
        return std::nullopt;
    if (status == -1)
        ShowMsg(kMsgPartyBadCode);
    if (status != 0 || bedeh == bestan)
        return TBalanceMark{};
    return bedeh < bestan ? TBalanceMark{bestan - bedeh, kMarkCreditor} : TBalanceMark{bedeh - bestan, kMarkDebtor};
}

bool ShowPartyBalance(const QString& who, const QString& guyCode, QLabel* amount, QLabel* mark)
{
    const std::optional<TBalanceMark> b = ReadBalanceMark(who, guyCode);
    if (!b)
        return false;
    // Both labels are needed to show anything, but the procedure has already run, so a bad code is
    // still told.
    if (amount && mark) {
        mark->setText(b->mark);
        amount->setText(CurrToGroupedStr(b->amount));
    }
    return true;
}

void ShowPartyFace(QLabel* name, bool note)
{
    name->setStyleSheet(note ? kNotePartyColour : kNormalPartyColour);
    name->setCursor(note ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void ShowPartyReminder(QLabel* anchor, const QString& text)
{
    // The tooltip is rich text, so the reminder is escaped; otherwise a "<" in it would be taken
    // as markup.
    QToolTip::showText(anchor->mapToGlobal(QPoint(0, anchor->height())),
                       QStringLiteral("<div dir='rtl'><b>يادآوري :</b><br>") + text.toHtmlEscaped() + QStringLiteral("</div>"),
                       anchor);
}

void OpenPartyStatement(QWidget* owner, const TPartyStatus& party)
{
    // The status popup on its party page (core/UStatusPopup.h; nothing while treasury/ has
    // not registered it).
    ShowPartyStatus(owner, party);
}

QString PartyCreditText(const QString& amount)
{
    // Commas go before parsing, so an amount that is already grouped can pass through again:
    // "5,000,000" is parsed as 5000000 and grouped anew.
    const QString plain = LatinDigits(amount).remove(u',').trimmed();
    if (plain.isEmpty())
        return {};
    const std::optional<Currency> c = Currency::Parse(plain);
    return c ? CurrToGroupedStr(*c) : amount.trimmed();
}

bool DraftHeaderEvent(QWidget* form, QObject* o, QEvent* e, QLabel* name, const QString& reminder, ui::SolarDateEdit* date)
{
    if (e->type() == QEvent::MouseButtonDblClick && o == name && !reminder.isEmpty()) {
        ShowPartyReminder(name, reminder);
        return true;
    }
    // An empty date is accepted. The message waits for the event loop, because the focus is still
    // moving during FocusOut; with form as context, the call is dropped if the form is destroyed
    // first. The event itself goes on to the box.
    if (date && e->type() == QEvent::FocusOut && o == date && !date->IsEmpty() && !IsValidFarsiDate(date->text().trimmed()))
        QTimer::singleShot(0, form, [date] {
            ShowMsg(kMsgDocumentDateNotRight);
            date->setFocus();
        });
    return false;
}
