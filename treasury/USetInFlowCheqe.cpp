/*
 * Lists the received cheques whose last status is 0, stages a collection line for each one the
 * user marks and issues the staged lines as one batch. The constructor builds the boxes, starts
 * the batch and loads the unfiltered list; the range button, Ctrl+F and Enter in the amount box
 * load it again with the filters. A choice in the grid passes through ChooseState to the status
 * dialog and on to Batch. IssueChanges hands the batch over and reloads the list afterwards.
 */
#include "treasury/USetInFlowCheqe.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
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

const QString kWho = QStringLiteral("FSetInFlowCheqe");

// The two entries of the grid's new-state column: 0 leaves the cheque as it is, 1 puts it in
// collection. The number is what the grid's callback passes to ChooseState.
const QList<QPair<int, QString>> kChoices = {{0, QStringLiteral("بدون تغيير")}, {1, QStringLiteral("در جريان وصول قرار دادن")}};

} // namespace

TFSetInFlowCheqe::TFSetInFlowCheqe(QWidget* owner) : TChequeListForm(owner, kWho, 2)
{
    setObjectName(QStringLiteral("FSetInFlowCheqe"));
    setWindowTitle(QStringLiteral("در جريان وصول قرار دادن چکهاي دريافتي"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(800, 560);
    auto* v = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    const TRangeBox range = AddRangeBox(this, QStringLiteral("محدوده تاريخ سررسيد"));
    RgCompare = ui::Named(new ui::RadioGroup(QString(),
                                             {QStringLiteral("کوچکتر"), QStringLiteral("بزرگتر"), QStringLiteral("مساوي")}, range.box,
                                             Qt::Horizontal),
                          "RgCompare");
    // Index 2 is "equal", so an amount typed without touching the buttons looks for exactly that
    // amount.
    RgCompare->SetItemIndex(2);
    // The cast is unchecked: the range box must have a QGridLayout, with its row 2 free for this
    // group.
    static_cast<QGridLayout*>(range.box->layout())->addWidget(RgCompare, 2, 1, 1, 3, Qt::AlignLeading);
    top->addWidget(range.box, 1);
    auto* payer = ui::Named(new QGroupBox(QStringLiteral(" پرداخت کننده چک "), this), "GbPayer");
    auto* pg = new QGridLayout(payer);
    auto* codeCaption = ui::Named(new QLabel(QStringLiteral("کد حساب : "), payer), "LPayerCodeCaption");
    auto* nameCaption = ui::Named(new QLabel(QStringLiteral("نام حساب :"), payer), "LPayerNameCaption");
    LPayerCode = ui::FramedLabel(payer, "LPayerCode", 140);
    LPayerName = ui::FramedLabel(payer, "LPayerName", 200);
    BPayer = ui::Named(new QPushButton(QStringLiteral("انتخاب  Ctrl+F3"), payer), "BPayer");
    // Qt lets Enter press an auto-default button of a dialog; here Enter belongs to the amount and
    // number boxes, handled in eventFilter.
    BPayer->setAutoDefault(false);
    pg->addWidget(codeCaption, 0, 0);
    pg->addWidget(LPayerCode, 0, 1);
    pg->addWidget(nameCaption, 1, 0);
    pg->addWidget(LPayerName, 1, 1);
    pg->addWidget(BPayer, 2, 1, Qt::AlignLeading);
    pg->setRowStretch(3, 1);
    top->addWidget(payer);
    v->addLayout(top);

    EdSearch = AddNumberSearch(v);

    // The field names must match the columns and aliases of load's query, such as TName for
    // a.Acc_Name and Shdate for c.Ch_ShDate.
    Grid = AddChequeGrid(v, {{kCscTargetField, QStringLiteral("شرح"), 120, true, true},
                             {kCscStateField, QStringLiteral("حالت جديد"), 130},
                             {QStringLiteral("TName"), QStringLiteral("نام پرداخت کننده چک"), 130, true, true},
                             {QStringLiteral("Ch_Price"), QStringLiteral("مبلغ چک"), 95, true, true},
                             {QStringLiteral("Ch_Desc"), QStringLiteral("شرح چک"), 100, true, true},
                             {QStringLiteral("Shdate"), QStringLiteral("تاريخ"), 75, true, true},
                             {QStringLiteral("Ch_No"), QStringLiteral("شماره چک"), 75, true, true},
                             {QStringLiteral("Nu_Vajh"), QStringLiteral("شماره وجه"), 65, true, true}},
                         kChoices, [this](int value) { ChooseState(value); }, 992);
    AddBatchRows(v, QKeySequence(Qt::SHIFT | Qt::Key_S));
    ApplyDefaultGridStyle(this);

    connect(BRange, &QPushButton::clicked, this, &TFSetInFlowCheqe::dxButton6Click);
    connect(BPayer, &QPushButton::clicked, this, &TFSetInFlowCheqe::ChoosePayer);
    // Labels have no click signal, so the filter is what lets a double click on them open the
    // payer picker; the two edit boxes need it for Enter.
    for (QWidget* w : {static_cast<QWidget*>(EdPrice), static_cast<QWidget*>(EdSearch), static_cast<QWidget*>(codeCaption),
                       static_cast<QWidget*>(nameCaption), static_cast<QWidget*>(LPayerCode), static_cast<QWidget*>(LPayerName)})
        w->installEventFilter(this);
    const struct {
        QKeySequence key;
        void (TFSetInFlowCheqe::*run)();
    } keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_F), &TFSetInFlowCheqe::dxButton6Click},
                {QKeySequence(Qt::CTRL | Qt::Key_F3), &TFSetInFlowCheqe::ChoosePayer}};
    for (const auto& k : keys) {
        auto* s = new QShortcut(k.key, this);
        // The keys work while the focus is in this form or one of its children, and stay silent
        // when it is in another window.
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, k.run);
    }
    Batch.Start();
    load(false);
}

void TFSetInFlowCheqe::FormShow()
{
    // The layout is kept under the form's object name and "cxGrid1"; changing either leaves the
    // users' saved column layouts unread.
    Grid->SetLayoutName(objectName(), QStringLiteral("cxGrid1"));
    Grid->RestoreLayout();
    EdSearch->clear();
    EdSearch->setFocus();
}

void TFSetInFlowCheqe::load(bool filtered)
{
    ClearChoices();
    MsList.Close();
    // The payer is the account the cheque's first row came from (a cheque back from
    // collection keeps it), the receipt the one that brought the cheque.
    TChequeRange r = filtered ? ChequeRange(EdFrom, EdTo, QStringLiteral("f.Ch_SeAcc"), LPayerCode->text().trimmed(), nullptr,
                                            QStringLiteral("c."))
                              : TChequeRange{};
    // Text that is not an amount, like an empty box, leaves the price out of the query instead of
    // failing.
    if (filtered)
        if (const auto p = EdPrice->TryValue(); p && p->ToDouble() > 0) {
            // Same order as the radio captions. With 5000 typed and the second button chosen the
            // clause is c.Ch_Price > :Price, bound to 5000. An index of -1 would be bounded to 0,
            // so the operator put in the text comes from this table, while the amount is bound as
            // a value.
            static const char* const kCompare[] = {"<", ">", "="};
            r.where += QStringLiteral(" AND c.Ch_Price %1 :Price").arg(QLatin1String(kCompare[qBound(0, RgCompare->ItemIndex(), 2)]));
            r.values.insert(QStringLiteral("Price"), p->ToString());
        }
    // Row f is the cheque's first row: FS_AutoId points to it, and null or 0 means that c is
    // itself the first. A row 57 with FS_AutoId 12 thus takes its payer and receipt number from
    // row 12. The left joins keep a cheque whose receipt or account is not found, with those
    // columns null.
    const QString sql = QStringLiteral(
        "SELECT c.Ch_AutoId, hv.Nu_Vajh, c.Ch_No, c.Ch_ShDate AS Shdate, c.Ch_Desc, c.Ch_Price, ltrim(a.Acc_Name) AS TName "
        "FROM dbo.Cheqe c "
        "JOIN dbo.Cheqe f ON f.Ch_AutoId = CASE WHEN coalesce(c.FS_AutoId, 0) = 0 THEN c.Ch_AutoId ELSE c.FS_AutoId END "
        "LEFT JOIN dbo.H_Vajh hv ON hv.Id_Vajh = f.Vajh_Id "
        "LEFT JOIN dbo.Accounting_Code a ON a.Acc_Code = f.Ch_SeAcc "
        "WHERE c.Ch_Type = '0' AND c.Ch_Status = 0 AND c.Ch_IsLastStatus")
        + r.where + QStringLiteral(" ORDER BY c.Ch_ShDate, c.Ch_AutoId");
    TryDatabase(kWho, {}, [&] {
        MsList.SetSQL(sql);
        r.Bind(MsList);
        MsList.Open();
    });
}

void TFSetInFlowCheqe::dxButton6Click()
{
    // Asked before load, because load drops the choices made so far; after a "no" the list and the
    // choices stay as they were.
    if (!Batch.AskNewRange())
        return;
    load(true);
}

void TFSetInFlowCheqe::ChoosePayer()
{
    // The picker over every party; the range is not run.
    if (PickCounterParty(LPayerName, CompanyOptions().Acc_Bestan, 2))
        LPayerCode->setText(CodeHesab);
    else
        LPayerCode->clear();
}

// Gives StageChoice two steps for one cheque: the first fills v from the collection dialog and
// returns false when it is not confirmed, the second stages that same v through Batch.
void TFSetInFlowCheqe::ChooseState(int value)
{
    StageChoice(
        value,
        [this](qint64 id, TCSCFormValue& v) {
            TFInFlow_CSC dlg(this);
            // The id is handed in but the cheque number is read from MsList's current row, so the
            // query must stand on the chosen cheque.
            if (dlg.ShowFrom(this, 1, double(id), MsList.FieldByName(u"Ch_No").AsString().trimmed(), SetToInFlow) != mrOk)
                return false;
            v = dlg.CSC_Value();
            return true;
        },
        Grid,
        [this](qint64 id, const TCSCFormValue& v) { return Batch.StageInFlow(double(id), v, TChequeBatch::InFlowLine::HandIn); });
}

void TFSetInFlowCheqe::IssueChanges(TChequeBatchIssue::Voucher voucher, bool print)
{
    // The reload after the issue is unfiltered, even when the boxes still hold a range, an amount
    // or a payer.
    Batch.Issue({.procedure = QStringLiteral("Sodore_Csc_Daryaftee;1"), .kind = 0, .date = EdDate->Date(), .note = EdNote->text(),
                 .dateBox = EdDate, .backButton = BBack, .voucher = voucher, .print = print},
                [this](const TIssueResult&) { load(false); });
}

bool TFSetInFlowCheqe::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == EdPrice && enter) {
            dxButton6Click();
            return true;
        }
        if (o == EdSearch && enter) {
            LocateTypedNumber(EdSearch, Grid);
            return true;
        }
    }
    // The two captions have no members, so they are recognised by their object names,
    // LPayerCodeCaption and LPayerNameCaption.
    if (e->type() == QEvent::MouseButtonDblClick && (o == LPayerCode || o == LPayerName || o->objectName().startsWith(u"LPayer"))) {
        ChoosePayer();
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

void RegisterSetInFlowCheqeScreen()
{
    RegisterScreen<TFSetInFlowCheqe>(QStringLiteral("TFSetInFlowCheqe"));
}
