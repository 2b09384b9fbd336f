/*
 * Lets the user pick an outcome for cheques in collection and feeds those outcomes into a batch.
 * The constructor builds the filters and the grid, loads the list unfiltered, opens the bank
 * lookup and then starts the batch. A state picked in the grid goes through ChooseState to a modal
 * dialog, and the values accepted there are staged; IssueChanges later issues the batch and
 * refreshes list and totals. The chosen bank is shared state: ShowTotals and a filtered load both
 * read it through bank().
 */
#include "treasury/UInFlowAction.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USession.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/NumberText.h"
#include "treasury/UInFlow_CSC.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FInFlowAction");

// The value is the dialog's operation.
const QList<QPair<int, QString>> kChoices = {{0, QStringLiteral("بدون تغيير")},
                                             {2, QStringLiteral("پاس شدن چک")},
                                             {3, QStringLiteral("برگشت شدن چک")},
                                             {4, QStringLiteral("عودت چک از بانک")}};

} // namespace

// The widgets are in place before load and ShowTotals run at the end, since ShowTotals reads
// LkBank and writes the three labels.
TFInFlowAction::TFInFlowAction(QWidget* owner) : TChequeListForm(owner, kWho, 2), MsBanks(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FInFlowAction"));
    setWindowTitle(QStringLiteral("تغيير وضعيت چکهاي در جريان وصول"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(800, 560);
    auto* v = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(AddRangeBox(this, QStringLiteral("محدوده تاريخ سررسيد")).box, 1);
    // The amount is no filter of this screen.
    EdPrice->hide();
    // The caption is found by its exact text, so a changed caption in the shared range box would
    // leave it visible beside the hidden edit.
    for (QLabel* l : EdPrice->parentWidget()->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("مبلغ:"))
            l->hide();
    auto* banks = ui::Named(new QGroupBox(QStringLiteral(" بانک "), this), "GbBank");
    auto* bg = new QGridLayout(banks);
    LkBank = ui::Named(new ui::LookupBox(banks), "LkBank");
    // B_Code is the key: bank() returns it, and both the totals and the filtered list compare it
    // with i.BankCode.
    LkBank->SetListSource(&MsBanks, QStringLiteral("B_Code"), QStringLiteral("DisplayName"),
                          {{QStringLiteral("IfAccCode"), QStringLiteral("کد در جيان وصول")},
                           {QStringLiteral("DisplayName"), QStringLiteral("نام بانک")},
                           {QStringLiteral("B_Code"), QStringLiteral("کد بانک")}});
    // An empty box is a valid state that stands for all banks, so the user must be able to return
    // to it.
    LkBank->SetClearable(true);
    LkBank->setMinimumWidth(260);
    LkBank->setToolTip(QStringLiteral("Ctrl+F2"));
    LBankCode = ui::FramedLabel(banks, "LBankCode", 90);
    LCountIn = ui::FramedLabel(banks, "LCountIn", 90);
    LSumIn = ui::FramedLabel(banks, "LSumIn", 140);
    bg->addWidget(new QLabel(QStringLiteral("انتخاب بانک :"), banks), 0, 0);
    bg->addWidget(LkBank, 0, 1, 1, 3);
    bg->addWidget(new QLabel(QStringLiteral("کد بانک :"), banks), 1, 0);
    bg->addWidget(LBankCode, 1, 1);
    bg->addWidget(new QLabel(QStringLiteral("تعداد در جريان وصول :"), banks), 2, 0);
    bg->addWidget(LCountIn, 2, 1);
    bg->addWidget(new QLabel(QStringLiteral("مبلغ در جريان وصول :"), banks), 2, 2);
    bg->addWidget(LSumIn, 2, 3);
    top->addWidget(banks, 1);
    v->addLayout(top);

    EdSearch = AddNumberSearch(v);

    // A picked kChoices value reaches ChooseState and then ShowFrom as the operation number.
    // Operation 1, putting a cheque in collection, is not offered because the listed cheques are
    // already there.
    Grid = AddChequeGrid(v, {{kCscTargetField, QStringLiteral("شرح"), 120, true, true},
                             {kCscStateField, QStringLiteral("حالت جديد"), 130},
                             {QStringLiteral("BName"), QStringLiteral("نام بانک"), 130, true, true},
                             {QStringLiteral("Ch_Price"), QStringLiteral("مبلغ چک"), 95, true, true},
                             {QStringLiteral("Ch_Desc"), QStringLiteral("شرح چک"), 100, true, true},
                             {QStringLiteral("Shdate"), QStringLiteral("تاريخ برات"), 75, true, true},
                             {QStringLiteral("Ch_No"), QStringLiteral("شماره چک"), 75, true, true},
                             {QStringLiteral("Nu_Vajh"), QStringLiteral("شماره وجه"), 65, true, true}},
                         kChoices, [this](int value) { ChooseState(value); }, 899);
    AddBatchRows(v, QKeySequence(Qt::SHIFT | Qt::Key_S), false);
    ApplyDefaultGridStyle(this);

    connect(BRange, &QPushButton::clicked, this, &TFInFlowAction::dxButton6Click);
    connect(LkBank, &ui::LookupBox::Chosen, this, &TFInFlowAction::bankChosen);
    for (QWidget* w : {static_cast<QWidget*>(EdSearch), static_cast<QWidget*>(LkBank)})
        w->installEventFilter(this);
    auto* range = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F), this);
    // Limits the key to the time when focus is within this form, so the same combination can serve
    // another form in the same window.
    range->setContext(Qt::WidgetWithChildrenShortcut);
    connect(range, &QShortcut::activated, this, &TFInFlowAction::dxButton6Click);
    auto* lookup = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2), this);
    lookup->setContext(Qt::WidgetWithChildrenShortcut);
    connect(lookup, &QShortcut::activated, this, [this] {
        LkBank->setFocus();
        LkBank->DropDown();
    });

    load(false);
    // A blank Acc_Bank_InFlow becomes NULL through nullif, which equals no P_Code, so the lookup
    // is then empty rather than listing banks without a collection account.
    TryDatabase(kWho, {}, [this] {
        MsBanks.SetSQL(QStringLiteral("SELECT b.B_Code, ") + BankDisplayNameSql(true) + QStringLiteral(
            " AS DisplayName, f.Acc_Code AS IfAccCode "
            "FROM dbo.Bank b JOIN dbo.Bank_Acc f ON f.B_Code = b.B_Code "
            "AND f.P_Code = (SELECT nullif(btrim(x.Acc_Bank_InFlow), '') FROM dbo.AutoCode x ORDER BY x.R_ID LIMIT 1) "
            "WHERE b.b_Active AND dbo.SessionSees('Vi_Bank', :List, b.B_Code) ORDER BY b.B_Code"));
        MsBanks.ParamByName(u"List").SetAsString(Session().VisBank);
        MsBanks.Open();
    });
    // Reload takes the rows of the query just opened; index -1 then leaves no bank chosen, so the
    // totals below cover all banks.
    LkBank->Reload();
    LkBank->setCurrentIndex(-1);
    Batch.Start();
    ShowTotals();
}

void TFInFlowAction::FormShow()
{
    // The name has to be set first, as it tells RestoreLayout which saved layout to use.
    Grid->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    Grid->RestoreLayout();
    EdSearch->clear();
    EdSearch->setFocus();
}

// An empty string means that no bank is chosen; ShowTotals turns it into a NULL parameter.
QString TFInFlowAction::bank() const { return LkBank->HasChoice() ? LkBank->KeyValue().toString() : QString(); }

// The texts start empty and are filled inside TryDatabase, so a failed query blanks the labels
// instead of leaving the figures of the bank chosen before. The date range plays no part here.
void TFInFlowAction::ShowTotals()
{
    const QString code = bank();
    QString count, sum;
    TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        // With a NULL :Bank, coalesce compares BankCode with itself and drops the bank condition;
        // with a code, only that bank's rows count. The cast gives the NULL parameter a type.
        q.SetSQL(QStringLiteral("SELECT count(*) AS N, coalesce(sum(c.Ch_Price), 0) AS Total FROM dbo.InFlow i "
                                "JOIN dbo.Cheqe c ON c.Ch_AutoId = i.Ch_AutoId "
                                "WHERE i.ActionType = 1 AND i.BankCode = coalesce(CAST(:Bank AS text), i.BankCode)"));
        q.ParamByName(u"Bank").SetValue(code.isEmpty() ? QVariant() : QVariant(code));
        q.Open();
        count = q.FieldByName(u"N").AsString();
        sum = ui::GroupDigits(ui::DropZeroFraction(q.FieldByName(u"Total").AsCurrency().ToPlainString()));
    });
    LBankCode->setText(code);
    LCountIn->setText(count);
    LSumIn->setText(sum);
}

// The totals are refreshed before the new-range question, so they follow the chosen bank even if
// the user declines and the list stays as it was.
void TFInFlowAction::bankChosen()
{
    ShowTotals();
    dxButton6Click();
    if (LkBank->HasChoice())
        EdSearch->setFocus();
}

// Choices in the grid are cleared first, because they belong to the rows about to be replaced.
// Without the filter an empty TChequeRange is used, which leaves just the open collection rows
// condition.
void TFInFlowAction::load(bool filtered)
{
    ClearChoices();
    MsList.Close();
    // The open collection row names the cheque's current row; the receipt is the one that
    // brought the cheque (its first row's).
    const TChequeRange r =
        filtered ? ChequeRange(EdFrom, EdTo, QStringLiteral("i.BankCode"), bank(), nullptr, QStringLiteral("c.")) : TChequeRange{};
    // A missing or zero FS_AutoId means the cheque's row is its own first row. For example, row 57
    // with FS_AutoId 40 takes its receipt from row 40, while with 0 it takes it from row 57.
    // r.where is appended directly, so a non-empty one must bring its own leading AND.
    const QString sql = QStringLiteral(
        "SELECT i.Ch_AutoId, c.Ch_No, dbo.PDate(i.IF_Date) AS Shdate, c.Ch_Desc, c.Ch_Price, c.Ch_DtAcc, ltrim(a.Acc_Name) AS BName, "
        "hv.Nu_Vajh, i.BankCode "
        "FROM dbo.InFlow i JOIN dbo.Cheqe c ON c.Ch_AutoId = i.Ch_AutoId "
        "JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN coalesce(c.FS_AutoId, 0) = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END "
        "LEFT JOIN dbo.H_Vajh hv ON hv.Id_Vajh = f.Vajh_Id "
        "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = c.Ch_DtAcc "
        "WHERE i.ActionType = 1")
        + r.where + QStringLiteral(" ORDER BY c.Ch_ShDate, i.IF_ID");
    TryDatabase(kWho, {}, [&] {
        MsList.SetSQL(sql);
        // The parameters belong to the text in r.where, so they are bound after SetSQL and before
        // Open.
        r.Bind(MsList);
        MsList.Open();
    });
}

void TFInFlowAction::dxButton6Click()
{
    if (!Batch.AskNewRange())
        return;
    load(true);
}

void TFInFlowAction::ChooseState(int value)
{
    // StageChoice gets two callbacks: the first asks for the details and returns false on anything
    // but mrOk, the second stages the accepted values. The cheque number is read from the current
    // row of MsList, so that row must be the cheque whose id is passed in.
    StageChoice(
        value,
        [this, value](qint64 id, TCSCFormValue& v) {
            TFInFlow_CSC dlg(this);
            if (dlg.ShowFrom(this, qint16(value), double(id), MsList.FieldByName(u"Ch_No").AsString().trimmed(), ActionOnInFlow)
                != mrOk)
                return false;
            v = dlg.CSC_Value();
            return true;
        },
        Grid,
        [this](qint64 id, const TCSCFormValue& v) { return Batch.StageInFlow(double(id), v, TChequeBatch::InFlowLine::Action); });
}

void TFInFlowAction::IssueChanges(TChequeBatchIssue::Voucher voucher, bool print)
{
    // The callback calls load directly, which keeps the current filters and skips the new-range
    // question, then recounts what is still in collection.
    Batch.Issue({.procedure = QStringLiteral("Sodore_Csc_InFlow;1"), .collection = true, .note = EdNote->text(),
                 .backButton = BBack, .voucher = voucher, .print = print},
                [this](const TIssueResult&) {
                    load(true);
                    ShowTotals();
                });
}

// Enter is consumed in both boxes: in the search box it locates the typed number in the grid, in
// the bank box it moves on to the search box. Everything else goes to the base form.
bool TFInFlowAction::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == EdSearch && enter) {
            LocateTypedNumber(EdSearch, Grid);
            return true;
        }
        if (o == LkBank && enter) {
            EdSearch->setFocus();
            return true;
        }
    }
    return TQxForm::eventFilter(o, e);
}

void RegisterInFlowActionScreen()
{
    RegisterScreen<TFInFlowAction>(QStringLiteral("TFInFlowAction"));
}
