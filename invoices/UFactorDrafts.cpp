// The invoice form's further commands: the temporary invoice kept for later, the proforma
// and the sales order, the proforma mode, the draft's print, and the issue split by
// settlement date.

#include "invoices/UFactor.h"

#include "core/UCompanyOptions.h"
#include "core/UDM2.h"
#include "core/UMessages.h"
#include "platform/db/Connection.h"
#include "invoices/UInvoiceDraft.h"
#include "invoices/UPreFactor.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QLineEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

// Builds the popup menu of further commands and carries them out. The drafts share one path:
// GetFactorVajh runs first, Header() is read after it, the result goes to a save function, and a
// successful save can move the form on to a new temporary invoice. The check mark of N28 is the
// only store of the proforma mode, which decides button captions, line kind and whether the issue
// commands save a proforma or issue an invoice. The split issue works through a flag raised around
// the ordinary issue, and a visit order that already has an invoice stops the issue and closes the
// form.
void TFFactor::buildDraftCommands()
{
    B_More = new QPushButton(QStringLiteral("سایر امکانات Shift+F4"), this);
    B_More->setObjectName(QStringLiteral("B_More"));
    B_More->setFocusPolicy(Qt::TabFocus);
    PM_More = new QMenu(this);
    PM_More->setObjectName(QStringLiteral("PM_More"));
    // The inner lambda drops the checked argument of triggered and owns its copy of run, so the
    // command outlives this method.
    const auto item = [this](const char* name, const QString& caption, std::function<void()> run) {
        QAction* a = PM_More->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
        return a;
    };
    N12 = item("N12", QStringLiteral("ثبت کردن فاکتور بصورت موقت"), [this] { SaveFactorAsDraft(true); });
    PM_More->addSeparator();
    N28 = PM_More->addAction(QStringLiteral("چک نکردن موجودي جهت صدور پيش فاکتور"));
    N28->setObjectName(QStringLiteral("N28"));
    N28->setCheckable(true);
    connect(N28, &QAction::toggled, this, [this](bool on) { SetProformaMode(on); });
    N14 = item("N14", QStringLiteral("صدور پيش فاکتور"), [this] { SaveProforma(false); });
    N15 = item("N15", QStringLiteral("صدور و چاپ پيش فاکتور"), [this] { SaveProforma(true); });
    PM_More->addSeparator();
    N17 = item("N17", QStringLiteral("صدور سفارش فروش"), [this] { SaveSalesOrder(false); });
    N18 = item("N18", QStringLiteral("صدور و چاپ سفارش فروش"), [this] { SaveSalesOrder(true); });
    PM_More->addSeparator();
    N31 = item("N31", QStringLiteral("صدور فاکتور بر اساس مهلت تسویه "), [this] { IssueSplitBySettlementDate(); });
    // Which of them the kind offers: kindCommands.
    // The menu at the button's lower corner on its reading side.
    const auto popUp = [this] {
        PM_More->popup(B_More->mapToGlobal(layoutDirection() == Qt::RightToLeft ? B_More->rect().bottomRight()
                                                                                : B_More->rect().bottomLeft()));
    };
    connect(B_More, &QPushButton::clicked, this, popUp);
    auto* key = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F4), this);
    // The key answers only while the focus is in this form or its children, so several forms can
    // each keep the same shortcut.
    key->setContext(Qt::WidgetWithChildrenShortcut);
    connect(key, &QShortcut::activated, this, popUp);
}

// Before buildDraftCommands has created N28 the mode reads as off; this relies on the pointer
// starting as null.
bool TFFactor::ProformaMode() const { return N28 && N28->isChecked(); }

void TFFactor::SetProformaMode(bool on)
{
    {
        // Code may call this directly as well as through N28's toggled signal. Without the
        // blocker, setChecked would emit toggled and enter this method a second time. The inner
        // scope lets signals through again before the captions change.
        const QSignalBlocker quiet(N28);
        N28->setChecked(on);
    }
    B_Issue->setText(on ? QStringLiteral("صدور پيش فاکتور") : QStringLiteral("صدور Ctrl+S"));
    B_IssuePrint->setText(on ? QStringLiteral("صدور پيش فاكتور همراه با چاپ") : QStringLiteral("صدور و چاپ Ctrl+P"));
    N12->setVisible(!on);
}

SF_kind TFFactor::lineMode() const
{
    // Only a sale changes its line kind in proforma mode; a purchase with the mode on still gets
    // the value of ToSFKind.
    return ProformaMode() && kind_ == TInvoiceKind::Sale ? SF_kind::SF_PishFactor_Fo : invoice_kind::ToSFKind(kind_);
}

void TFFactor::IssueCommand()
{
    // The choice is made at the moment of the command, so the button does what its caption says
    // after each change of mode.
    if (ProformaMode())
        SaveProforma(false);
    else
        Sodor_FactorExecute();
}

void TFFactor::IssuePrintCommand()
{
    if (ProformaMode())
        SaveProforma(true);
    else
        Sodor_ChapExecute();
}

namespace {

// Where a refused draft puts the focus, and a missing temporary invoice closing the form.
TDraftForm draftFormOf(TFFactor* f)
{
    TDraftForm form;
    form.owner = f;
    form.number = f->Edit1;
    form.grid = f->cxGrid1;
    form.searchBox = f->cxTextEdit1;
    form.pickParty = [f] { f->dxButton6Click(); };
    form.close = [f] {
        // Closing waits for the next turn of the event loop, so the save that called it can return
        // while the form still exists. With f as context, the call is dropped if the form is
        // destroyed first.
        QTimer::singleShot(0, f, [f] {
            f->MsTmpDFactor.Close();
            f->CloseScreen();
        });
    };
    return form;
}

} // namespace

// The order in the condition matters: Header() is read only once GetFactorVajh has succeeded. On
// refusal the form stays on the same invoice and the result is false; with newInvoice false it
// also stays there after a successful save.
bool TFFactor::SaveFactorAsDraft(bool newInvoice)
{
    // The issue header is reset; a draft takes no money.
    if (!GetFactorVajh(false, false) || !KeepInvoiceAsDraft(objectName(), Header(), draftFormOf(this)))
        return false;
    if (newInvoice) {
        NewTempInvoice();
        dxButton6->setFocus();
    }
    return true;
}

void TFFactor::SaveProforma(bool print)
{
    // Other invoice kinds leave silently, without a message.
    if (kind_ != TInvoiceKind::Sale && kind_ != TInvoiceKind::Purchase)
        return;
    if (!ValidateInvoiceHeader())
        return;
    // A sale is saved as kind "1" type "1", a purchase as kind "1" type "0".
    SaveAsProformaOrOrder(QStringLiteral("1"), kind_ == TInvoiceKind::Sale ? QStringLiteral("1") : QStringLiteral("0"), print);
}

void TFFactor::SaveSalesOrder(bool print) { SaveAsProformaOrOrder(QStringLiteral("2"), QStringLiteral("0"), print); }

bool TFFactor::SaveAsProformaOrOrder(const QString& kind, const QString& type, bool print)
{
    GetFactorVajh(false, false);
    const TTempHeader header = Header();
    const std::optional<TRecord> terms =
        AskPreFactorTerms(this, kind == u"2" ? QStringLiteral("ورود اطلاعات سفارش فروش") : QStringLiteral("ورود اطلاعات پيش فاکتور"),
                          header.PartyName, Label19->text().trimmed(), QString());
    // Leaving the terms dialog without an answer ends here, before SaveInvoiceDraft is called.
    if (!terms)
        return false;
    int number = 0;
    if (!SaveInvoiceDraft(objectName(), header,
                          TDraftSave{.kind = kind, .type = type, .party = AccCodeTarafHesab, .terms = *terms},
                          draftFormOf(this), &number))
        return false;
    // The print's result is not looked at: the draft is already saved, so the form moves on either
    // way. The number comes from SaveInvoiceDraft through the pointer.
    if (print)
        PrintPishFactor(kind, type, number);
    NewTempInvoice();
    dxButton6->setFocus();
    return true;
}

bool TFFactor::PrintPishFactor(const QString& kind, const QString& type, int number)
{
    // The stored codes: a proforma its kind 1 and its type, a sales order kind 2 type 0.
    const int draftKind = kind.toInt();
    // For example, kind "1" with type "1" gives 1 and 1, while kind "2" gives type 0 whatever text
    // was passed.
    const int draftType = draftKind == 2 ? 0 : type.toInt();
    TIssuePrint p;
    p.group = QStringLiteral("PreFactor_S");
    p.header = CompanyOptions().Co_HeaderV;
    // The values are captured by copy, so the callback does not depend on this method's locals.
    p.fill = [draftKind, draftType, number](report::Report& r) {
        r.SetVariable(QStringLiteral("Draft_Type"), draftType);
        r.SetVariable(QStringLiteral("Draft_Kind"), draftKind);
        r.SetVariable(QStringLiteral("NuPreFactor"), number);
    };
    return PrintIssuedDocument(this, p);
}

void TFFactor::IssueSplitBySettlementDate()
{
    // The flag covers this one call and is lowered when it returns, so the next ordinary issue
    // does not find it set.
    SodoreWithMultipleFactor = true;
    Sodor_FactorExecute();
    SodoreWithMultipleFactor = false;
}

void TFFactor::asSplitIssue(TDocumentIssue& d) const
{
    // Replaces the procedure and the whole output list. The success text reads OutPutNUFO, so that
    // name must stay in the list.
    d.call.procedure = QStringLiteral("SodoreMultipleFactor;1");
    d.call.outputs = {QStringLiteral("OutPutNUFO"), QStringLiteral("Nu_Havaleh")};
    d.success = [](const TIssueResult& r) { return kMsgFactorIssued + r.out.Text(u"OutPutNUFO"); };
}

int TFFactor::GetVisitOrderAnswerNu()
{
    // Zero means no answering invoice; the caller treats anything not above zero that way.
    int answer = 0;
    TryDatabase(objectName(), {}, [&] {
        // A row counts only when both AnswerNu and AnswerKind are filled, and it must match the
        // order and the party's trimmed code.
        answer = FDM1->MSConnection1
                     .ExecuteValue(QStringLiteral("SELECT AnswerNu FROM dbo.VisitorOrder_D WHERE VO_ID = $1 AND Guy_Code = $2 "
                                                  "AND AnswerNu IS NOT NULL AND AnswerKind IS NOT NULL"),
                                   {PropertyFactor.OrderVisitNu, GuyCodeTarafHesab.trimmed()})
                     .toInt();
    });
    return answer;
}

bool TFFactor::VisitOrderAllowsIssue()
{
    // The check concerns only a form opened with an A_Yes answer and a positive visit order
    // number; any other invoice passes without a query.
    if (Factor_CFAF != AnswerCalledResidVajhFromAnotherForm::A_Yes || PropertyFactor.OrderVisitNu <= 0)
        return true;
    const int answered = GetVisitOrderAnswerNu();
    if (answered <= 0)
        return true;
    ShowMsg(QStringLiteral("براي مشتري مورد نظر در اين دستور ويزيت ، فاکتوري با شماره ") + QString::number(answered)
            + QStringLiteral(" صادر شده است . امکان صدور اين فاکتور وجود ندارد."));
    // The temporary lines are deleted before refreshLines, so the grid reloads without them. With
    // an answer of 125, the message names 125, the lines go, and false stops the issue.
    TryDatabase(objectName(), {}, [&] {
        FDM1->MSConnection1.Execute(QStringLiteral("DELETE FROM dbo.TmpDFactor WHERE Id = $1"), {TmpFaktorID});
    });
    refreshLines();
    QTimer::singleShot(0, this, [this] {
        MsTmpDFactor.Close();
        CloseScreen();
    });
    return false;
}
