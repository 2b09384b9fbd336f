/*
 * Shows one party two lists, the headings an account can be opened under and the accounts the
 * party already has, and moves entries between them. SetParty stores the party's code, and it has
 * to run before the dialog is shown because showing it runs Reopen, which binds that code to both
 * procedures. Adding creates an account in the chart and a row in Guys_Acc that ties it to the
 * party; removing deletes that row and, if the user agrees, the account too. Both read the current
 * row of their grid's dataset and write to the database at once, so closing the dialog has nothing
 * left to save.
 */
#include "parties/UGuyTafzil.h"
#include "core/URecord.h"

#include "core/ErrorLog.h"
#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "core/UTextUtils.h"
#include "ledger/UChart.h"
#include "parties/UParties.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/GridCells.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FGuyTafzil");
const QString kMsgGone = QStringLiteral("اطلاعات شخص مورد نظر حذف شده است");
const QString kMsgGoneNetwork = QStringLiteral("اطلاعات شخص مورد نظر در شبکه اطلاعاتي ، توسط فرد ديگري حذف شده است");
const QString kMsgAdded = QStringLiteral("براي شخص مورد نظر در سرفصل انتخاب شده کد حسابداري ايجاد شد");
const QString kAskUnlink = QStringLiteral("آيا مطمئن هستيد که انتساب کد حسابداري از شخص جدا گردد؟");
const QString kAskDelete = QStringLiteral("آيا مي خواهيد کد حسابداري از جدول کدهاي حسابداري حذف گردد؟");

// Del_Acc_Code;1 as this dialog tells it: the chart's statuses and texts (123 deleted, -4
// still a party's account); a database error with the server's code and message.
// (Made on first use: the chart's declaration lives in another library.)
const TOperation& delPartyAccount()
{
    // Built once, from a copy of kDelAccCode, so the changed error settings apply to this dialog
    // only and the shared operation keeps its own.
    static const TOperation op = [] {
        TOperation o = kDelAccCode;
        o.error = kMsgDeleteFailed;
        o.errorDetail = true;
        o.errorMessage = nullptr;
        return o;
    }();
    return op;
}

} // namespace

TFGuyTafzil::TFGuyTafzil(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FGuyTafzil"));
    setWindowTitle(QStringLiteral("ايجاد ساير حسابهاي تفضيلي براي شخص مورد نظر"));
    setLayoutDirection(Qt::RightToLeft);
    MsHeadings.SetConnection(&company());
    MsHeadings.SetStoredProcName(QStringLiteral("PartyFreeHeadings"));
    MsAccounts.SetConnection(&company());
    MsAccounts.SetStoredProcName(QStringLiteral("PartyAccountList"));

    L_Code = ui::Named(new QLabel(this), "L_Code");
    L_Name = ui::Named(new QLabel(this), "L_Name");
    E_Search = ui::Named(new QLineEdit(this), "E_Search");
    G_Headings = grid::NewBoundGrid(this, "G_Headings", &MsHeadings,
                          {{QStringLiteral("Acc_Code"), QStringLiteral("کد حساب"), 120},
                           {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 440},
                           {QStringLiteral("Acc_Level"), QStringLiteral("سطح"), 60}});
    // With stretching on, the narrow level column, being last, would take all the spare width.
    G_Headings->horizontalHeader()->setStretchLastSection(false);
    G_Accounts = grid::NewBoundGrid(this, "G_Accounts", &MsAccounts,
                          {{QStringLiteral("Acc_Code"), QStringLiteral("کد حسابداري"), 130},
                           {QStringLiteral("Acc_Name"), QStringLiteral("نام حساب"), 200},
                           {QStringLiteral("P_Name"), QStringLiteral("نام حساب والد"), 200},
                           {QStringLiteral("P_Code"), QStringLiteral("حساب والد"), 110}});
    B_Add = ui::Named(new QPushButton(QStringLiteral("▼"), this), "B_Add");
    B_Add->setToolTip(QStringLiteral("ساخت کد حسابداري براي اين شرکت در اين گروه"));
    B_Remove = ui::Named(new QPushButton(QStringLiteral("▲"), this), "B_Remove");
    B_Remove->setToolTip(QStringLiteral("جدا کردن کد حسابداري از شخص"));
    B_Back = ui::Named(new QPushButton(QStringLiteral("بازگشت    Esc"), this), "B_Back");
    // Push buttons in a QDialog are auto-default, so Enter could press one of them. Here Enter in
    // the search box has to lead to the headings grid, not create or remove an account.
    for (QPushButton* b : {B_Add, B_Remove, B_Back})
        b->setAutoDefault(false);

    auto* root = new QVBoxLayout(this);
    auto* head = new QGridLayout;
    ui::CaptionCells(head, this, 0, 0, {{QStringLiteral("کد شرکت :"), L_Code}});
    head->addWidget(new QLabel(QStringLiteral("نام شرکت :"), this), 0, 2);
    head->addWidget(L_Name, 0, 3, 1, 2);
    head->setColumnStretch(4, 1);
    root->addLayout(head);
    root->addWidget(new QLabel(QStringLiteral("ساخت کد حسابداري براي اين شرکت در اين گروه :"), this));
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("جستجو در سر گروه:"), this));
    search->addWidget(E_Search, 1);
    root->addLayout(search);
    root->addWidget(G_Headings, 1);
    auto* arrows = new QHBoxLayout;
    arrows->addStretch();
    arrows->addWidget(B_Add);
    arrows->addWidget(B_Remove);
    arrows->addStretch();
    root->addLayout(arrows);
    root->addWidget(new QLabel(QStringLiteral("کدينگ تفضيلي :"), this));
    root->addWidget(G_Accounts, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(B_Back);
    root->addLayout(bottom);
    resize(720, 560);

    connect(B_Add, &QPushButton::clicked, this, &TFGuyTafzil::AddPartyAccount);
    connect(B_Remove, &QPushButton::clicked, this, &TFGuyTafzil::RemovePartyAccount);
    connect(B_Back, &QPushButton::clicked, this, &QDialog::reject);
    connect(E_Search, &QLineEdit::textChanged, this, &TFGuyTafzil::filterHeadings);
    E_Search->installEventFilter(this);
}

// Fills only the stored values and the labels. The grids follow at the next Reopen, so a dialog
// that is already visible would still list the previous party's accounts.
void TFGuyTafzil::SetParty(const QString& code, const QString& name)
{
    code_ = code.trimmed();
    name_ = name.trimmed();
    L_Code->setText(code_);
    L_Name->setText(name_);
}

// Closes each dataset before binding, so that it opens again with the current party's code. Only
// the headings also depend on the session's VisAcc. The search text outlives the re-read, so the
// filter is applied again at the end.
void TFGuyTafzil::Reopen()
{
    TryDatabase(kWho, kMsgPartyDbError, [&] {
        MsHeadings.Close();
        BindParams(MsHeadings, {{"G_Code", code_}, {"ViAcc", Session().VisAcc}});
        MsHeadings.Open();
        MsAccounts.Close();
        BindParams(MsAccounts, {{"G_Code", code_}});
        MsAccounts.Open();
    });
    filterHeadings(E_Search->text());
}

// Reading here and not in the constructor lets one dialog object serve several parties and picks
// up changes made between showings.
void TFGuyTafzil::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Reopen();
    E_Search->setFocus();
}

void TFGuyTafzil::filterHeadings(const QString& text) { ApplyPatternFilter(text, &MsHeadings, QStringLiteral("Acc_Name")); }

// Lets the user go from typing to choosing a heading without the mouse. Returning true consumes
// the key, so the line edit and the dialog never see it.
bool TFGuyTafzil::eventFilter(QObject* o, QEvent* e)
{
    if (o == E_Search && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Down) {
            G_Headings->setFocus();
            return true;
        }
        // Delete empties the whole box, not just the character after the cursor. Clearing emits
        // textChanged, which runs filterHeadings with an empty text.
        if (k == Qt::Key_Delete) {
            E_Search->clear();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Works in three stages: confirm that the party still exists, get a code from Last_Code for the
// chosen heading, then write the account and its link. A failure in the first two returns before
// anything is written.
void TFGuyTafzil::AddPartyAccount()
{
    if (!MsHeadings.Active() || MsHeadings.IsEmpty())
        return;
    const QString heading = MsHeadings.FieldByName(u"Acc_Code").AsString().trimmed();
    // The party may have gone meanwhile.
    RefreshPartyLookup();
    if (!FDM1->TGuys.Active() || !FDM1->TGuys.Locate(u"Guy_Code", code_)) {
        ShowMsg(Installation().InstallRole == TInstallRole::Standalone ? kMsgGone : kMsgGoneNetwork);
        return;
    }
    QString code;
    if (!TryDatabase(kWho, kMsgInsertFailed, [&] {
            code = FunctionValue(company(), QStringLiteral("Last_Code"), {{"Heading", heading}}).toString().trimmed();
        }))
        return;
    TRecord r;
    r.Set(QStringLiteral("Acc_Code"), code);
    r.Set(QStringLiteral("Acc_Name"), name_);
    r.Set(QStringLiteral("L_Bedeh"), 0);
    r.Set(QStringLiteral("L_Bestan"), 0);
    r.Set(QStringLiteral("Can_Child"), false);
    r.Set(QStringLiteral("ReadOnly"), false);
    // The account and its link are one unit.
    bool linked = false;
    TryDatabase(kWho, kMsgInsertFailed, [&] {
        db::Transaction t(company());
        // The chart's texts for a refusal; the success is told once the account is linked.
        TOperation quiet = kNewAccCode;
        // Works on a copy of the operation without its success outcome, since at that point the
        // link is still to be inserted and can fail.
        quiet.outcomes.removeIf([](const TOutcome& o) { return o.code == kNewAccCreated; });
        const TOpResult res = RunOperation(quiet, r, kWho);
        // Leaving the lambda here skips both the link and the Commit. The code is compared as
        // well, so an Ok result with any other code does not lead to a link.
        if (!res.Ok() || res.code != kNewAccCreated)
            return;
        company().Execute(QStringLiteral("INSERT INTO dbo.Guys_Acc (G_Code, Acc_Code, P_Code, Active) VALUES ($1, $2, $3, true)"),
                          {code_, code, heading});
        t.Commit();
        // Set after Commit, so an exception from the insert or from the commit itself leaves it
        // false and no success message appears.
        linked = true;
    });
    if (linked)
        ShowMsg(kMsgAdded);
    // Runs after a failed attempt too, so the grids show what the database really holds.
    Reopen();
}

// Asks two questions. No to the first changes nothing; No to the second still unlinks the account
// but leaves it in the chart.
void TFGuyTafzil::RemovePartyAccount()
{
    if (!MsAccounts.Active() || MsAccounts.IsEmpty())
        return;
    const QString acc = MsAccounts.FieldByName(u"Acc_Code").AsString().trimmed();
    if (AskMsg(kAskUnlink, mtWarning, {mbYes, mbNo}) != mrYes)
        return;
    const bool alsoDelete = AskMsg(kAskDelete, mtConfirmation, {mbYes, mbNo}) == mrYes;
    // Shared by both paths below. Matching on party and account together leaves the party's other
    // accounts alone, and other parties' links to the same account.
    const auto unlink = [&] {
        company().Execute(QStringLiteral("DELETE FROM dbo.Guys_Acc WHERE G_Code = $1 AND Acc_Code = $2"), {code_, acc});
    };
    // A single DELETE needs no explicit transaction, unlike the unlink and deletion pair below.
    if (!alsoDelete) {
        if (TryDatabase(kWho, kMsgDeleteFailed, unlink))
            Reopen();
        return;
    }
    // Unlinked and deleted together: a deletion the chart refuses keeps the link.
    bool failed = false;
    TryDatabase(kWho, kMsgDeleteFailed, [&] {
        db::Transaction t(company());
        unlink();
        const TOpResult res = RunOperation(delPartyAccount(), TRecord{{QStringLiteral("Acc_Code"), acc}}, kWho);
        // Separates two endings without a commit: a result of kind Failed leaves the grids as they
        // are, while any other result that is not Ok still re-reads them, and the account is
        // listed again.
        failed = res.kind == TOpResult::Failed;
        if (res.Ok())
            t.Commit();
    });
    if (!failed)
        Reopen();
}
