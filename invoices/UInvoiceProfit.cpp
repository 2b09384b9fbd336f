/*
 * Shows a sale's profit figures in a read-only dialog and sorts an invoice's goods lines into cash
 * and credit for due-date averaging. ShowIssuedInvoiceProfit reads the stored header, works out
 * the net profit and passes it to ShowInvoiceProfit, which fills the labels and runs the dialog.
 * Both check the user's right themselves, so either can be called directly. GoodsDueDateAveraging
 * is separate from the dialog: it walks the caller's query twice and then puts its cursor back.
 */
#include "invoices/UInvoiceProfit.h"

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UTextUtils.h"
#include "platform/db/Connection.h"
#include "platform/db/ArrayText.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/widgets/Modal.h"

#include <QDate>
#include <QFormLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kWho = QStringLiteral("FEditBill");

QLabel* amountLabel(QWidget* parent, const char* name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(160);
    l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    // Leading alignment follows the layout direction, so this keeps the amounts at the left edge
    // even inside a right-to-left form.
    l->setLayoutDirection(Qt::LeftToRight);
    return l;
}

} // namespace

TFInvoiceProfit::TFInvoiceProfit(QWidget* owner) : TEditDialog(owner)
{
    setObjectName(QStringLiteral("FInvoiceProfit"));
    setWindowTitle(QStringLiteral("مشاهده سود و زيان"));
    F_Profit = amountLabel(this, "F_Profit");
    Profit = amountLabel(this, "Profit");
    F_Mandeh = amountLabel(this, "F_Mandeh");
    last_Tashkhis = new QLabel(this);
    last_Tashkhis->setObjectName(QStringLiteral("last_Tashkhis"));
    Label50 = new QLabel(QStringLiteral("سود ناخالص:"), this);
    Label52 = new QLabel(QStringLiteral("سود خالص:"), this);
    Form()->addRow(Label50, F_Profit);
    Form()->addRow(Label52, Profit);
    auto* balance = new QHBoxLayout;
    balance->addWidget(F_Mandeh);
    balance->addWidget(last_Tashkhis);
    Form()->addRow(QStringLiteral("مانده نهايي با احتساب اين فاکتور:"), balance);
    // Only the return: the view changes nothing.
    B_Ok->hide();
    B_Cancel->setText(QStringLiteral("بازگشت       Esc"));
    // With B_Ok hidden, Return needs this button as the default to close the dialog.
    B_Cancel->setDefault(true);
}

void ShowInvoiceProfit(QWidget* owner, const TInvoiceProfitView& v)
{
    if (!UserAccess.User_CanSeeProfit_InFo)
        return;
    TFInvoiceProfit d(owner);
    d.Profit->setText(CurrToGroupedStr(v.net));
    d.F_Profit->setText(CurrToGroupedStr(v.gross));
    d.F_Mandeh->setText(CurrToGroupedStr(v.balance));
    d.last_Tashkhis->setText(v.mark);
    // A name of "X" gives the net caption "X:" and the gross caption the same name behind its
    // prefix. A blank name leaves the constructor's captions in place.
    if (!CompanyOptions().Profit_Label_Name.trimmed().isEmpty()) {
        d.Label52->setText(CompanyOptions().Profit_Label_Name.trimmed() + QStringLiteral(":"));
        d.Label50->setText(QStringLiteral("ن.") + CompanyOptions().Profit_Label_Name.trimmed() + QStringLiteral(":"));
    }
    ui::ExecModal(d);
}

void ShowIssuedInvoiceProfit(QWidget* owner, int number)
{
    // Checked here as well as in ShowInvoiceProfit, so that without the right the figures are not
    // even read from the database.
    if (!UserAccess.User_CanSeeProfit_InFo)
        return;
    db::Result r;
    // The rows are looked at only after a successful read; an error or an unknown number ends
    // without a dialog.
    if (!TryDatabase(kWho, {}, [&] {
            r = FDM1->MSConnection1.Execute(
                QStringLiteral("SELECT coalesce(Sum_Profit, 0), coalesce(UnTakhfif, 0), coalesce(Pr_Haz_Haml_FO, 0) FROM dbo.H_FO "
                               "WHERE NuFO = $1"),
                {number});
        })
        || r.rows.isEmpty())
        return;
    const Currency gross = db::ValueConv::AsCurrency(r.rows[0][0]);
    // A gross profit of 1000 with a discount of 100 and freight of 50 leaves 850. The query turns
    // nulls into 0, so a header without these values still gives a figure.
    const Currency net = gross - db::ValueConv::AsCurrency(r.rows[0][1]) - db::ValueConv::AsCurrency(r.rows[0][2]);
    ShowInvoiceProfit(owner, {.net = net, .gross = gross, .balance = Currency(), .mark = QString()});
}

TDueDateAveraging GoodsDueDateAveraging(db::Query& lines, const QString& date, const QString& who)
{
    TDueDateAveraging call{.page = TDueAveragingPage::Goods, .caption = QStringLiteral("راس گيري")};
    if (!lines.Active() || lines.IsEmpty())
        return call;
    // A date that does not parse stays an invalid QDate, which sends every line to the cash sum
    // below.
    const QDate from = IsValidFarsiDate(date.trimmed()) ? FarsiStrToDate(date.trimmed()) : QDate();
    const int at = lines.RecNo();
    QStringList codes;
    // The codes are collected first so that one query fetches all the periods. A code that occurs
    // on several lines does no harm in the ANY list.
    for (lines.First(); !lines.Eof(); lines.Next())
        codes << lines.FieldByName(u"K_Code").AsString();
    QHash<QString, int> periods;
    TryDatabase(who, QString(), [&] {
        const db::Result r = FDM1->MSConnection1.Execute(
            QStringLiteral("SELECT K_Code, coalesce(K_SalePeriod, 0) FROM dbo.KalaId WHERE K_Code = ANY($1::text[])"),
            {db::ArrayText(codes)});
        for (const QVariantList& row : r.rows)
            periods.insert(row.value(0).toString(), row.value(1).toInt());
    });
    for (lines.First(); !lines.Eof(); lines.Next()) {
        const Currency amount = lines.FieldByName(u"Sum_Price").AsCurrency();
        // A code missing from the hash reads as 0 days, so unknown goods, and all goods after a
        // failed query, count as cash.
        const int days = periods.value(lines.FieldByName(u"K_Code").AsString());
        if (days < 1 || !from.isValid()) {
            call.cashGoods = call.cashGoods + amount;
            continue;
        }
        // A line of 500 with a period of 30 becomes a row dated 30 days after the invoice and adds
        // 500 to creditGoods; with a period of 0 it would add to cashGoods and make no row.
        call.rows.append({DateToFarsiStr(from.addDays(days)), amount, lines.FieldByName(u"K_Name1").AsString()});
        call.creditGoods = call.creditGoods + amount;
    }
    // Both loops run the cursor to the end, so the caller's position is restored only after the
    // second.
    lines.SetRecNo(at);
    return call;
}
