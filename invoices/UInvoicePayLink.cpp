/*
 * Asks whether a payment link should go out, gathers an issued invoice's lines and sums, and hands
 * one request to the link service. SendInvoicePayLink runs the sending in order: mobile check,
 * lines if wanted, password, request, then a message for the outcome. ReadIssuedSaleLines also
 * refills the shared FactorDetailList, so a sending with items replaces what that list held.
 * AskPayLinkAtIssue only returns the user's answer and sends nothing itself.
 */
#include "invoices/UInvoicePayLink.h"

#include "core/ErrorLog.h"
#include "core/GeneralUnit.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "core/USecrets.h"
#include "platform/db/Connection.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"

#include <QCheckBox>

TPayLinkTransportFn& PayLinkTransportPeer()
{
    // Starts as an empty function, which SendInvoicePayLink takes as the sign to use FDM0's
    // address. The reference lets a caller assign a function that later sendings then use.
    static TPayLinkTransportFn peer;
    return peer;
}

std::optional<bool> AskPayLinkAtIssue(QWidget* owner)
{
    TMsgDlgForm box(kMsgPayLinkAsk, mtConfirmation, {mbYes, mbNo}, kPayLinkCaption, true, owner);
    // The check box under the question: the box grows by its line.
    auto* balance = ui::Named(new QCheckBox(kPayLinkWithBalance, box.MsgHolder), "CHK_WithBalance");
    const int line = balance->sizeHint().height() + 6;
    const int width = qMax(box.width(), balance->sizeHint().width() + 64);
    const int strip = box.BtnHolder->height();
    // The resize comes first because the lines below read the new height. With a box 150 high, a
    // strip of 40 and a line of 26, the box becomes 176, the message area 136, the text runs from
    // 8 to 106 and the check box from 110 to 132.
    box.setFixedSize(width, box.height() + line);
    box.MsgHolder->setGeometry(0, 0, width, box.height() - strip);
    box.BtnHolder->setGeometry(0, box.height() - strip, width, strip);
    box.Txt->setGeometry(8, 8, width - 56, box.MsgHolder->height() - line - 12);
    box.Img->move(width - 40, 8);
    balance->setGeometry(8, box.MsgHolder->height() - line, width - 56, line - 4);
    // Closing the box counts as No. A caller must test for a value first, since Yes without the
    // tick returns a held false.
    if (ui::ExecModal(box) != mrYes)
        return std::nullopt;
    return balance->isChecked();
}

TPayLinkSums ReadIssuedSaleLines(int number, bool lineDiscounts, const QString& who)
{
    TPayLinkSums s;
    // Cleared before the query, so a failed or empty read does not leave another invoice's lines
    // in the list.
    FactorDetailList.clear();
    TryDatabase(who, kMsgDbError, [&] {
        const db::Result r = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT k.K_Name1, coalesce(k.U_Code1, 0), d.K_Qty1::text, d.Price_Takhfif::text, d.Price_FO::text, "
                           "(h.Tot_Ka + h.UnTakhfif)::text, h.Sum_Tax::text, h.Tot_Af::text FROM dbo.H_FO h "
                           "JOIN dbo.D_FO d ON d.Id_FO = h.Id_FO JOIN dbo.KalaId k ON k.K_Code = d.K_Code "
                           "WHERE h.NuFO = $1 ORDER BY d.RowID"),
            {number});
        Currency lineDiscounts_;
        for (const QVariantList& row : r.rows) {
            const auto money = [&](int i) { return Currency::FromString(row.value(i).toString()); };
            net::TPayLinkItem item{.PrdDesc = row.value(0).toString(), .KUnit = row.value(1).toInt(), .Value = money(2),
                                   .UnDiscnt = lineDiscounts ? money(3) : Currency(), .Amnt = money(4)};
            lineDiscounts_ = lineDiscounts_ + money(3);
            s.items.append(item);
            FactorDetailList.append(FactorDetailItems(item.Amnt, item.UnDiscnt, item.Value, item.PrdDesc, item.KUnit));
            // The joined header repeats on each line's row, so its sums are assigned, not added
            // up.
            s.discount = money(5);
            s.tax = money(6);
            s.additions = money(7);
        }
        // With a header discount of 100 and line discounts of 10 and 5, the total sent is 115
        // while the items carry 0.
        if (!lineDiscounts && !r.rows.isEmpty())
            s.discount = s.discount + lineDiscounts_;
    });
    return s;
}

bool SendInvoicePayLink(QWidget* owner, const TInvoicePayLink& link, const QString& who)
{
    (void)owner;
    if (link.mobile.trimmed().isEmpty()) {
        ShowMsg(kMsgPayLinkNoMobile);
        return false;
    }
    net::TPayLinkRequest r;
    if (link.withItems) {
        const TPayLinkSums s = ReadIssuedSaleLines(link.number, link.lineDiscounts, who);
        r.Items = s.items;
        r.Discount = s.discount;
        r.Tax = s.tax;
        r.Cost = s.additions;
    }
    r.WithItems = link.withItems;
    r.PayLinkName = CompanyOptions().PayLinkName;
    r.UserName = CompanyOptions().PayLinkUserName;
    // A refusal ends the sending before any request is made, though FactorDetailList may already
    // have been refilled by then.
    const std::optional<QString> pass = OpenPayLinkPassword(who, link.right);
    if (!pass)
        return false;
    r.Password = *pass;
    r.InvoiceNo = QString::number(link.number);
    r.CustomerName = link.printTitle;
    r.MobileNo = link.mobile.trimmed();
    r.PreviousDebtBalance = link.previousDebt;
    r.PerviousCreditBalance = link.previousCredit;
    r.Amount = link.payable;
    const net::TPayLinkTransport transport =
        PayLinkTransportPeer() ? PayLinkTransportPeer()() : net::TPayLinkTransport{.baseUrl = FDM0->PayLinkServiceURL};
    QString code, message, error;
    const bool sent = net::SendPayLinkRequest(transport, r, code, message, &error);
    r.Password.fill(u'\0');
    if (sent) {
        ShowMsg(kMsgPayLinkSent);
        return true;
    }
    if (!error.isEmpty())
        ShowMsg(net::PayLinkErrorText(error));
    // A code other than "0" is shown as it stands; an empty one or "0" gives the general failure
    // text. This follows the transport error's own message when there was one.
    ShowMsg(!code.isEmpty() && code != u"0" ? code : kMsgPayLinkFailed);
    return false;
}
