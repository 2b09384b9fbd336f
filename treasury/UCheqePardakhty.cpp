/*
 * Lists paid cheques and stages a new state on a chosen row, until the whole batch is issued at
 * once. The constructor starts the batch and loads the list without filters; dxButton6Click
 * reloads it with the filter boxes applied, and IssueChanges reloads it unfiltered. The choice
 * column calls ChooseState, which runs the status dialog for the current row and passes the result
 * to StageChoice. These steps share the inherited MsList and Batch, so MsList has to stand on the
 * row being staged while the dialog opens.
 */
#include "treasury/UCheqePardakhty.h"

#include "core/GeneralUnit.h"
#include "core/UOperation.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "treasury/UCheqePardakhty_CSC.h"
#include "treasury/UChequeList.h"
#include "treasury/UResidVajh.h"
#include "warehouse/documents/ULessMojodi.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FCheqePardakhty");

// The numbers double as the FormKind of the status dialog: ChooseState passes 1 (pass) or 2
// (take-back) on unchanged, so renumbering a choice here changes the operation that runs.
const QList<QPair<int, QString>> kChoices = {
    {0, QStringLiteral("بدون تغيير")}, {1, QStringLiteral("پاس کردن چک")}, {2, QStringLiteral("عودت کردن چک به ما")}};

} // namespace

TFCheqePardakhty::TFCheqePardakhty(QWidget* owner) : TChequeListForm(owner, kWho, 2)
{
    setObjectName(QStringLiteral("FCheqePardakhty"));
    setWindowTitle(QStringLiteral("چکهاي پرداختي"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(800, 560);
    auto* v = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    RadioGroup1 = ui::Named(new ui::RadioGroup(QStringLiteral(" انتخاب نوع چک "), {QStringLiteral("چکهاي پرداختي پاس نشده")}, this),
                            "RadioGroup1");
    RadioGroup1->SetItemIndex(0);
    top->addWidget(RadioGroup1);
    // AddRangeBox has to run before the connections and event filters below. Its caption is kept
    // in a local variable, so eventFilter later recognises that label by its object name and not
    // by a pointer.
    const TRangeBox range = AddRangeBox(this, QStringLiteral("محدوده تاريخ سررسيد"), QStringLiteral("نام حساب:"), "LReceiver",
                                        "BReceiver");
    LReceiver = range.party;
    BReceiver = range.button;
    QLabel* receiverCaption = range.caption;
    top->addWidget(range.box, 1);
    v->addLayout(top);

    EdSearch = AddNumberSearch(v);

    Grid = AddChequeGrid(v, {{kCscTargetField, QStringLiteral("شرح"), 100, true, true},
                             {kCscStateField, QStringLiteral("حالت جديد"), 120},
                             {QStringLiteral("TName"), QStringLiteral("نام دريافت کننده چک"), 120, true, true},
                             {QStringLiteral("Ch_Price"), QStringLiteral("مبلغ چک"), 90, true, true},
                             {QStringLiteral("Ch_Desc"), QStringLiteral("شرح چک"), 95, true, true},
                             {QStringLiteral("ShDate"), QStringLiteral("تاريخ"), 75, true, true},
                             {QStringLiteral("Ch_No"), QStringLiteral("شماره چک"), 70, true, true},
                             {QStringLiteral("Nu_Vajh"), QStringLiteral("شماره وجه"), 65, true, true},
                             {QStringLiteral("BName"), QStringLiteral("از بانک"), 85, true, true}},
                         kChoices, [this](int value) { ChooseState(value); }, 1031);

    AddBatchRows(v, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    ApplyDefaultGridStyle(this);

    connect(BRange, &QPushButton::clicked, this, &TFCheqePardakhty::dxButton6Click);
    connect(BReceiver, &QPushButton::clicked, this, &TFCheqePardakhty::ChooseReceiver);
    for (QWidget* w : {static_cast<QWidget*>(EdPrice), static_cast<QWidget*>(EdSearch), static_cast<QWidget*>(receiverCaption),
                       static_cast<QWidget*>(LReceiver), static_cast<QWidget*>(Grid)})
        w->installEventFilter(this);

    // The shortcuts work while the focus is in this form or one of its children, so the same keys
    // in another open screen do not reach this list.
    const struct {
        QKeySequence key;
        std::function<void()> run;
    } keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_F), [this] { dxButton6Click(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_F3), [this] { ChooseReceiver(); }},
        {QKeySequence(Qt::Key_F5), [this] { EdSearch->setFocus(); EdSearch->selectAll(); }},
    };
    for (const auto& k : keys) {
        auto* s = new QShortcut(k.key, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        // connect copies k.run, so the shortcut still works after the local keys array is gone;
        // the lambdas capture nothing but the form.
        connect(s, &QShortcut::activated, this, k.run);
    }
    Batch.Start();
    load(false);
}

TFCheqePardakhty::~TFCheqePardakhty() = default;

// The layout name is set before RestoreLayout, which takes no argument and so depends on the name
// already being there.
void TFCheqePardakhty::FormShow()
{
    Grid->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    Grid->RestoreLayout();
    EdSearch->setFocus();
}

QString TFCheqePardakhty::toDate() const { return EdTo->Date(); }
void TFCheqePardakhty::setToDate(const QString& solar) { EdTo->SetDate(solar); }

// Staged choices are cleared before the rows they belong to are replaced. Unfiltered, an empty
// TChequeRange adds no condition. Filtered, an empty LReceiver sends an empty account code, so a
// CodeHesab left from an earlier pick does not narrow the list. When the query fails, MsList can
// be left closed, which is why IssueChanges tests Active() before reading or locating.
void TFCheqePardakhty::load(bool filtered)
{
    ClearChoices();
    MsList.Close();
    const TChequeRange r = filtered ? ChequeRange(EdFrom, EdTo, QStringLiteral("c.Ch_DtAcc"), LReceiver->text().isEmpty() ? QString() : CodeHesab,
                                                  EdPrice, QStringLiteral("c."))
                                    : TChequeRange{};
    // The conditions are program text; every value is bound.
    TryDatabase(kWho, {}, [&] {
        // The join to f finds the first row of the cheque's chain, which carries the Vajh_Id. A
        // row 120 with FS_AutoId 100 joins row 100; with FS_AutoId null or 0 it joins itself, so a
        // cheque without earlier rows is still listed. The range text follows a finished WHERE
        // clause and must therefore bring its own AND.
        MsList.SetSQL(QStringLiteral(
            "SELECT c.Ch_AutoId, hv.Nu_Vajh, c.Ch_No, c.Ch_ShDate AS ShDate, c.Ch_Desc, c.Ch_Price, c.Ch_DtAcc, "
            "ltrim(t.Acc_Name) AS TName, c.Ch_P_AccBank, ltrim(b.Acc_Name) AS BName "
            "FROM dbo.Cheqe c "
            "JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN coalesce(c.FS_AutoId, 0) = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END "
            "LEFT JOIN dbo.H_Vajh hv ON hv.Id_Vajh = f.Vajh_Id "
            "LEFT JOIN dbo.Accounting_Code t ON t.Acc_Code = c.Ch_DtAcc "
            "LEFT JOIN dbo.Accounting_Code b ON b.Acc_Code = c.Ch_P_AccBank "
            "WHERE c.Ch_Type = '1' AND c.Ch_Status = 7 AND c.Ch_IsLastStatus")
            + r.where + QStringLiteral(" ORDER BY c.Ch_ShDate, c.Ch_AutoId"));
        // Binding comes after SetSQL, because the parameters belong to the final text, and before
        // Open, which needs their values.
        r.Bind(MsList);
        MsList.Open();
    });
}

// A refusal leaves the list and its staged choices as they are. After a reload the cursor's old
// position is gone, so a number still in the search box is located again.
void TFCheqePardakhty::dxButton6Click()
{
    if (!Batch.AskNewRange())
        return;
    load(true);
    if (!EdSearch->text().trimmed().isEmpty())
        LocateTypedNumber(EdSearch, Grid);
}

void TFCheqePardakhty::Search()
{
    if (EdSearch->text().trimmed().isEmpty()) {
        Grid->setFocus();
        return;
    }
    LocateTypedNumber(EdSearch, Grid);
}

void TFCheqePardakhty::ChooseReceiver()
{
    if (PickCounterParty(LReceiver, CompanyOptions().Acc_Bedeh, 1))
        dxButton6Click();
}

// The callback fills v and returns true after mrOk; any other result returns false with v
// untouched. ShowFrom treats every value except 2 as a pass, so the callback relies on being
// reached with 1 or 2.
void TFCheqePardakhty::ChooseState(int value)
{
    StageChoice(value,
                [this, value](qint64 id, TCSCFormValue& v) {
                    TFCheqePardakhty_CSC dlg(this);
                    // The date is set before ShowFrom because the dialog writes it into the
                    // description while it is open.
                    dlg.DateOfSabt = EdDate->Date();
                    if (dlg.ShowFrom(this, qint16(value), double(id), MsList.FieldByName(u"Ch_No").AsString()) != mrOk)
                        return false;
                    v = dlg.CSC_Value();
                    return true;
                },
                Grid);
}

// The current row's id is read before the issue, since the reload closes MsList; 0 means there was
// no row to return to. A cheque that was passed or taken back no longer matches state 7, so Locate
// may find nothing and the cursor then stays where the reload put it.
void TFCheqePardakhty::IssueChanges(TChequeBatchIssue::Voucher voucher, bool print)
{
    const qint64 at = MsList.Active() && !MsList.IsEmpty() ? MsList.FieldByName(u"Ch_AutoId").AsLargeInt() : 0;
    Batch.Issue({.procedure = QStringLiteral("Sodore_Csc_Pardakhty;1"), .date = EdDate->Date(), .note = EdNote->text(),
                 .dateBox = EdDate, .backButton = BBack, .voucher = voucher, .print = print,
                 .shortageKinds = {int(TLessMojodiKind::LK_MBank_O_CSC)}, .shortageQuestion = kMsgCscAskBankShortage,
                 .shortageCaption = kMsgCscShortCaption, .shortageFocus = Grid},
                [this, at](const TIssueResult&) {
                    load(false);
                    if (at > 0 && MsList.Active())
                        MsList.Locate(u"Ch_AutoId", QVariant(at));
                });
}

// Returning true consumes the key, so Enter in the amount or search box runs its action and goes
// no further. The receiver is a QLabel, which has no double-click signal, so the double-click is
// caught here for both the label and its caption. Events without a branch here, the grid's
// included, go on to TQxForm.
bool TFCheqePardakhty::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == EdPrice && enter) {
            dxButton6Click();
            return true;
        }
        if (o == EdSearch && enter) {
            Search();
            return true;
        }
        if (o == EdSearch && k->key() == Qt::Key_Down) {
            Grid->setFocus();
            return true;
        }
    }
    if (e->type() == QEvent::MouseButtonDblClick && (o == LReceiver || o->objectName() == QLatin1String("LReceiverCaption"))) {
        ChooseReceiver();
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

void RegisterCheqePardakhtyScreen()
{
    RegisterScreen<TFCheqePardakhty>(QStringLiteral("TFCheqePardakhty"));
}
