/*
 * Runs a screen over two lists of received cheques, with the radio index choosing which query
 * load() builds. Each load drops the staged choices, closes the dataset, swaps the choices of the
 * state column, reopens the query if it may run and restarts the batch. For bounced cheques a
 * choice is staged and leaves later through IssueChanges. For returned ones it opens a receipt
 * form, whose temporary id comes back through TakeResidVajh and is issued at once by
 * SodorRCheqeVajh. That last step reads the current row of MsList, so the cursor has to stay on
 * the cheque the receipt was opened for.
 */
#include "treasury/UReturnCheqe.h"

#include "core/GeneralUnit.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USolarDate.h"
#include "core/UTarafHesab.h"
#include "core/UActivity.h"
#include "platform/db/FarsiFold.h"
#include "platform/db/SqlText.h"
#include "platform/grid/GridView.h"
#include "platform/system/Clock.h"
#include "platform/system/SolarCalendar.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "treasury/UCheqeDaryaftee_CSC.h"
#include "treasury/UResidVajh.h"
#include "treasury/UVajhChecks.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Passed to the base form, to the database wrapper and to the document issue, so all of them name
// the same caller.
const QString kWho = QStringLiteral("FReturnCheqe");

// The codes are not list positions: 6 stands second and 2 stands last. Reordering the captions
// must keep each pair together, because the code is what ChooseState hands to the status dialog.
const QList<QPair<int, QString>> kBouncedChoices = {
    {0, QStringLiteral("بدون تغيير")},
    {6, QStringLiteral("وصول به صندوق")},
    {7, QStringLiteral("وصول به بانک")},
    {4, QStringLiteral("درجريان وصول قرار دادن")},
    {5, QStringLiteral("عودت کردن چک برگشتي  به صاحبش")},
    {2, QStringLiteral("واگذار کردن چک برگشتي به حساب خاص")},
};
// ChooseState tests for value 1 to open the receipt; 0 does nothing beyond clearing the row's
// choice.
const QList<QPair<int, QString>> kReturnedChoices = {{0, QStringLiteral("بدون تغيير")}, {1, QStringLiteral("دريافت وجه")}};

// The receipt's date and note, then its issue and the returned row's settlement.
const TOperation kWriteReceipt{
    .statement = QStringLiteral("UPDATE dbo.TmpHVajh SET Tarikh_Vajh = coalesce(CAST(:Tarikh AS timestamp), Tarikh_Vajh), "
                                "Note_Vajh = :Note WHERE Id_Vajh = :TmpId"),
    .args = {TArg("Tarikh"), TArg("Note"), TArg("TmpId")},
};

} // namespace

// Builds the widgets first, then the connections, and loads the unfiltered list last, because
// load() reads the radio group and writes to the grid.
TFReturnCheqe::TFReturnCheqe(QWidget* owner)
    : TChequeListForm(owner, kWho, 1)
{
    setObjectName(QStringLiteral("FReturnCheqe"));
    setWindowTitle(QStringLiteral("عمليات بر روي اسناد دريافتي برگشت شده"));
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(900, 560);
    auto* v = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    RgList = ui::Named(new ui::RadioGroup(QStringLiteral("انتخاب نوع چک  برگشتي"),
                                          {QStringLiteral("چکهاي برگشتي نزد ما=F2"), QStringLiteral("عودت شده به شخص =F3")}, this),
                       "RgList");
    // Selects the bounced list, in step with the initial value of shown_.
    RgList->SetItemIndex(0);
    top->addWidget(RgList);

    // The box is built by a shared helper; its caption label is kept locally because it is needed
    // once more below, for the event filter.
    const TRangeBox range = AddRangeBox(this, QStringLiteral("محدوده"), QStringLiteral("از نام حساب:"), "LPayer", "BPayer");
    LPayer = range.party;
    BPayer = range.button;
    QLabel* payerLabel = range.caption;
    top->addWidget(range.box, 1);
    v->addLayout(top);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("جستجو  :"), this));
    CbSearchField = ui::Named(new QComboBox(this), "CbSearchField");
    CbSearchField->addItems({QStringLiteral("شماره چك "), QStringLiteral("پشت نمره")});
    search->addWidget(CbSearchField);
    EdSearch = ui::Named(new QLineEdit(this), "EdSearch");
    EdSearch->setLayoutDirection(Qt::LeftToRight);
    search->addWidget(EdSearch);
    BSearch = ui::Named(new QPushButton(QStringLiteral("شروع به جستجو از محل فعلي  F6"), this), "BSearch");
    // In a dialog an auto-default button is pressed by Enter. Turning that off leaves Enter to the
    // edit boxes, where eventFilter gives it its own meaning.
    BSearch->setAutoDefault(false);
    search->addWidget(BSearch);
    search->addStretch(1);
    v->addLayout(search);

    Grid = ui::Named(new grid::GridView(this), "Grid");
    // The first two columns are not in either SELECT; they show the state and target staged for a
    // row, while the remaining names must match columns or aliases of both queries.
    Grid->SetColumns({{kCscStateField, QStringLiteral("حالت جديد"), 180},
                      {kCscTargetField, QStringLiteral("شرح"), 130, true, true},
                      {QStringLiteral("Nu_Vajh"), QStringLiteral("شماره وجه"), 60, true, true},
                      {QStringLiteral("Ch_No"), QStringLiteral("شماره چک"), 75, true, true},
                      {QStringLiteral("Shdate"), QStringLiteral("تاريخ"), 75, true, true},
                      {QStringLiteral("Ch_Desc"), QStringLiteral("شرح چک"), 95, true, true},
                      {QStringLiteral("Ch_Price"), QStringLiteral("مبلغ چک"), 95, true, true},
                      {QStringLiteral("TName"), QStringLiteral("نام پرداخت کننده"), 130, true, true},
                      {QStringLiteral("Ch_UserCode"), QStringLiteral("پشت نمره"), 80, false, true}});
    Grid->SetDataSet(&MsList);
    stretchGrid = Grid;
    v->addWidget(Grid, 1);

    AddBatchRows(v, QKeySequence(Qt::SHIFT | Qt::Key_S));
    ApplyDefaultGridStyle(this);

    connect(BRange, &QPushButton::clicked, this, &TFReturnCheqe::RunRange);
    connect(BPayer, &QPushButton::clicked, this, &TFReturnCheqe::ChoosePayer);
    connect(BSearch, &QPushButton::clicked, this, &TFReturnCheqe::Search);
    // textEdited fires for typing but not for clear() or setText(), so code that changes the text
    // itself has to set newSearch_ on its own.
    connect(EdSearch, &QLineEdit::textEdited, this, [this] { newSearch_ = true; });
    // A text typed for one field is meaningless for the other, so switching the field empties the
    // box and makes the next search start from the first row.
    connect(CbSearchField, &QComboBox::currentIndexChanged, this, [this] {
        EdSearch->clear();
        EdSearch->setFocus();
        newSearch_ = true;
    });
    // Uses clicked, which Qt does not emit when a button is checked by code, so selecting the
    // index inside SetList does not come back through here.
    for (QRadioButton* b : {RgList->Button(0), RgList->Button(1)})
        connect(b, &QRadioButton::clicked, this, [this] { SetList(RgList->ItemIndex() == 1 ? Returned : Bounced); });
    // Finishing the date pair runs the range, the same as the range button.
    ui::ChainDateRange(EdFrom, EdTo, [this] { RunRange(); });
    // These widgets need keys or double clicks that have no signal of their own here; eventFilter
    // tells them apart by pointer, and the caption label by its object name.
    for (QWidget* w : {static_cast<QWidget*>(EdPrice), static_cast<QWidget*>(EdSearch), static_cast<QWidget*>(payerLabel),
                       static_cast<QWidget*>(LPayer), static_cast<QWidget*>(Grid)})
        w->installEventFilter(this);

    const struct {
        QKeySequence key;
        std::function<void()> run;
    } keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_F), [this] { RunRange(); }},
        {QKeySequence(Qt::CTRL | Qt::Key_F3), [this] { ChoosePayer(); }},
        {QKeySequence(Qt::Key_F2), [this] { SetList(Bounced); }},
        {QKeySequence(Qt::Key_F3), [this] { SetList(Returned); }},
        {QKeySequence(Qt::Key_F5), [this] { EdSearch->setFocus(); EdSearch->selectAll(); }},
    };
    // The shortcuts work while the focus is on this form or a child of it, so they do not fire for
    // another screen in the same window. F6 is not among them: eventFilter takes it from the grid.
    for (const auto& k : keys) {
        auto* s = new QShortcut(k.key, this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, k.run);
    }
    load(false);
}

TFReturnCheqe::~TFReturnCheqe() = default;

// setCurrentIndex emits nothing when the index is already 0, so the box is cleared and focused
// explicitly and does not depend on the combo's handler.
void TFReturnCheqe::FormShow()
{
    CbSearchField->setCurrentIndex(0);
    EdSearch->clear();
    EdSearch->setFocus();
}

TFReturnCheqe::List TFReturnCheqe::CurrentList() const
{
    // An index other than 1, including no selection, counts as the bounced list.
    return RgList->ItemIndex() == 1 ? Returned : Bounced;
}

void TFReturnCheqe::SetList(List list)
{
    RgList->SetItemIndex(list == Returned ? 1 : 0);
    // Compares with shown_ and not with CurrentList(), because after a click the radio group
    // already shows the new list while the old one is still loaded. Choosing the list already
    // shown keeps the staged lines.
    if (list == shown_)
        return;
    load(false);
}

// Rebuilds the current list from scratch. With filtered false the range, payer and amount boxes
// are ignored, though their contents stay on screen.
void TFReturnCheqe::load(bool filtered)
{
    const bool returned = CurrentList() == Returned;
    shown_ = CurrentList();
    // Staged choices are keyed by cheque id, so they are dropped before the rows they belong to
    // disappear.
    ClearChoices();
    MsList.Close();
    // The state column is given new choices on each load because the same code means different
    // things in the two lists.
    Grid->SetChoiceColumn(kCscStateField, returned ? kReturnedChoices : kBouncedChoices, [this](int value) { ChooseState(value); });
    // Cleared before the read, so a failed read cannot leave the account of an earlier load in
    // use.
    bouncedAccount_.clear();
    bool open = true;
    // The bounced list is defined by an account from the settings row with the lowest R_ID. A
    // blank account, a missing row and a failed read all end as an empty string: the message is
    // shown and the query stays closed. The returned list does not need the account.
    if (!returned) {
        TryDatabase(kWho, {}, [&] {
            bouncedAccount_ = FDM1->MSConnection1
                                  .ExecScalar(QStringLiteral("SELECT btrim(coalesce(Acc_Cheqe_Bargashty, '')) FROM dbo.AutoHesab "
                                                             "ORDER BY R_ID LIMIT 1"))
                                  .toString();
        });
        if (bouncedAccount_.isEmpty()) {
            ShowMsg(kMsgRcNoBouncedAccount);
            open = false;
        }
    }
    // The conditions are program text; every value is bound.
    QString where;
    QVariantMap values;
    // Each condition starts with AND because both queries already have a WHERE, and uses the
    // aliases Ch1 and AccT, which both define. A box left blank adds nothing, so a range may be
    // open at either end.
    if (filtered) {
        if (EdFrom->IsValid()) {
            where += QStringLiteral(" AND Ch1.Ch_Date >= :FromDate");
            values.insert(QStringLiteral("FromDate"), QDateTime(FarsiStrToDate(EdFrom->Date()), QTime(0, 0)));
        }
        if (EdTo->IsValid()) {
            where += QStringLiteral(" AND Ch1.Ch_Date <= :ToDate");
            values.insert(QStringLiteral("ToDate"), QDateTime(FarsiStrToDate(EdTo->Date()), QTime(0, 0)));
        }
        if (!CodeHesab.isEmpty()) {
            where += QStringLiteral(" AND AccT.Acc_Code = :Payer");
            values.insert(QStringLiteral("Payer"), CodeHesab);
        }
        // Blank, unreadable and zero amounts all mean no amount filter; any other amount must
        // match exactly.
        if (const auto price = EdPrice->TryValue(); price && !EdPrice->text().trimmed().isEmpty() && !price->IsZero()) {
            where += QStringLiteral(" AND Ch1.Ch_Price = :Price");
            values.insert(QStringLiteral("Price"), price->ToString());
        }
    }
    // F is the cheque row that payer and receipt number are taken from. A row with FS_AutoId 0 or
    // null joins itself; a row 50 with FS_AutoId 12 joins row 12. The left joins keep cheques that
    // have no matching account or receipt.
    const QString first = QStringLiteral(
        "JOIN dbo.Cheqe F ON F.Ch_AutoId = CASE WHEN coalesce(Ch1.FS_AutoId, 0) = 0 THEN Ch1.Ch_AutoId ELSE Ch1.FS_AutoId END "
        "LEFT JOIN dbo.Accounting_Code AccT ON AccT.Acc_Code = F.Ch_SeAcc "
        "LEFT JOIN dbo.H_Vajh HV ON HV.Id_Vajh = F.Vajh_Id ");
    // The returned query also selects ChR_RowID, which SodorRCheqeVajh needs to settle the row.
    // Both queries supply Acc_Code, TName and Nu_Vajh under the same names, so the grid columns
    // serve either list.
    const QString sql = returned
        ? QStringLiteral("SELECT R.ChR_RowID, Ch1.Ch_AutoId, Ch1.Ch_SeAcc, Ch1.Ch_No, Ch1.Ch_Price, Ch1.Ch_Desc, Ch1.Ch_ShDate AS Shdate, "
                         "Ch1.Ch_UserCode, AccT.Acc_Code, ltrim(AccT.Acc_Name) AS TName, HV.Nu_Vajh "
                         "FROM dbo.CheqeReturns R JOIN dbo.Cheqe Ch1 ON Ch1.Ch_AutoId = R.Ch_AutoId ")
            + first + QStringLiteral("WHERE R.ChR_Place = 'C' AND R.ChR_Status = 0") + where
            + QStringLiteral(" ORDER BY Ch1.Ch_Date, Ch1.Ch_AutoId")
        : QStringLiteral("SELECT Ch1.Ch_AutoId, Ch1.Ch_No, Ch1.Ch_UserCode, Ch1.Ch_ShDate AS Shdate, Ch1.Ch_Desc, Ch1.Ch_Price, "
                         "F.Ch_SeAcc AS Acc_Code, ltrim(AccT.Acc_Name) AS TName, HV.Nu_Vajh FROM dbo.Cheqe Ch1 ")
            + first
            + QStringLiteral("WHERE Ch1.Ch_Type = '0' AND Ch1.Ch_Status = 2 AND Ch1.Ch_IsLastStatus AND Ch1.Ch_DtAcc = :Bounced")
            + where + QStringLiteral(" ORDER BY Ch1.Ch_Date, Ch1.Ch_AutoId");
    if (open)
        TryDatabase(kWho, {}, [&] {
            MsList.SetSQL(sql);
            // The returned query has no Bounced parameter, so it is bound for the other list
            // alone.
            if (!returned)
                MsList.ParamByName(u"Bounced").SetValue(bouncedAccount_);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                MsList.ParamByName(it.key()).SetValue(it.value());
            MsList.Open();
        });
    // The batch restarts even when the query was not opened, so nothing staged for the previous
    // list carries over.
    Batch.Start();
    // The row position of an earlier search means nothing in the new list.
    newSearch_ = true;
}

void TFReturnCheqe::RunRange()
{
    // A refusal leaves the list, the filters on screen and the staged lines as they were.
    if (!Batch.AskNewRange())
        return;
    load(true);
    // With a number still in the search box, the reload also goes to that cheque, so the user need
    // not search again.
    if (!EdSearch->text().trimmed().isEmpty())
        LocateTypedNumber(EdSearch, Grid);
}

void TFReturnCheqe::ChoosePayer()
{
    // A cancelled pick must not reload, since a reload would drop the staged lines.
    if (PickCounterParty(LPayer, CompanyOptions().Acc_Bestan, 2))
        RunRange();
}

// Acts on the current row of MsList. In the bounced list the choice is staged through the status
// dialog; in the returned list nothing is staged.
void TFReturnCheqe::ChooseState(int value)
{
    if (!MsList.Active() || MsList.IsEmpty())
        return;
    if (CurrentList() == Returned) {
        if (value == 1)
            receiveMoney();
        // A returned row never keeps a staged state: whichever value was chosen, its entries are
        // removed and the row is recalculated, so the cell falls back and the batch has nothing to
        // issue for it. RecNo counts from 1 and RecalculateRow from 0.
        const qint64 id = MsList.FieldByName(u"Ch_AutoId").AsLargeInt();
        states_.remove(id);
        targets_.remove(id);
        MsList.RecalculateRow(MsList.RecNo() - 1);
        return;
    }
    // StageChoice is given the dialog as a callback, which fills the staged values for this cheque
    // id and reports whether they were accepted.
    StageChoice(value,
                [this, value](qint64 id, TCSCFormValue& v) {
                    return ReceivedChequeDialog(id, value, DaryafteeBargashtShode, v);
                },
                EdSearch);
}

void TFReturnCheqe::IssueChanges(TChequeBatchIssue::Voucher voucher, bool print)
{
    // The position is taken before the issue because the reload in the callback loses it.
    const int at = MsList.Active() ? MsList.RecNo() : 0;
    Batch.Issue({.procedure = QStringLiteral("Sodore_Csc_Daryaftee;1"), .kind = int(DaryafteeBargashtShode),
                 .date = EdDate->Date(), .note = EdNote->text(), .dateBox = EdDate, .backButton = BBack,
                 .voucher = voucher, .print = print},
                [this, at](const TIssueResult&) {
                    // Issued cheques may have left the list, so the old position is capped at the
                    // new count: from row 8 with 5 rows left, the cursor goes to row 5. The reload
                    // runs without the filters.
                    load(false);
                    if (at > 0 && MsList.Active() && !MsList.IsEmpty())
                        MsList.SetRecNo(std::min(at, MsList.RecordCount()));
                });
}

// Finds the next row whose field contains the typed text, ignoring case and folding both sides
// with FarsiFold so that they compare in the same form.
void TFReturnCheqe::Search()
{
    if (!MsList.Active() || MsList.IsEmpty()) {
        ShowMsg(kMsgRcNothingToSearch);
        return;
    }
    const bool back = CbSearchField->currentIndex() == 1;
    const QString field = back ? QStringLiteral("Ch_UserCode") : QStringLiteral("Ch_No");
    const QString wanted = db::FarsiFold(EdSearch->text().trimmed());
    const bool fresh = newSearch_;
    // RecNo counts from 1 and r from 0, so starting at RecNo means the row after the current one:
    // on record 3, r starts at 3 and the first row tested is record 4. A fresh search starts at
    // record 1.
    const int from = fresh ? 0 : MsList.RecNo();
    // An empty search text would be contained in every value, so it skips the loop and ends as not
    // found.
    for (int r = from; r < MsList.RecordCount() && !wanted.isEmpty(); ++r) {
        MsList.SetRecNo(r + 1);
        if (db::FarsiFold(MsList.FieldByName(field).AsString()).contains(wanted, Qt::CaseInsensitive)) {
            // Keeps the next call searching onward from this hit until the text, the field or the
            // list changes.
            newSearch_ = false;
            Grid->SyncSelection();
            Grid->setFocus();
            return;
        }
    }
    // The wording differs between no match at all and no further match. Either way the next search
    // begins again at the first row.
    ShowMsg(back ? (fresh ? QStringLiteral("پشت نمره مورد نظر يافت نشد") : QStringLiteral("پشت نمره مورد نظر ديگر يافت نشد"))
                 : (fresh ? QStringLiteral("شماره مورد نظر يافت نشد") : QStringLiteral("شماره مورد نظر ديگر يافت نشد")));
    newSearch_ = true;
    EdSearch->setFocus();
    EdSearch->selectAll();
}

// Opens the receipt form with the payer account and amount of the current cheque already filled
// in. Nothing is issued here; the result arrives through TakeResidVajh.
void TFReturnCheqe::receiveMoney()
{
    TPropertyResidVajh p;
    p.TRV_TmpVajhId = 0;
    p.TmpSerry_CallForm = 1;
    p.RV_CFK = CalledResidVajhFormKind::CF_ReturnCheqe;
    p.RV_TK = CalledResidVajhTarafKind::CRT_AccCode;
    p.TRV_AccCode = MsList.FieldByName(u"Acc_Code").AsString();
    p.TRV_Price = MsList.FieldByName(u"Ch_Price").AsCurrency();
    // Forgets an earlier receipt, so SodorRCheqeVajh refuses to run until the new form hands one
    // back.
    TmpRCheqeVajhID = 0;
    if (TFResidVajh* f = OpenResidVajhFor(this, TResidVajhOpen{Type_ResidVajh::R_DV, p})) {
        f->B_RefOk->setEnabled(false);
        f->EdTarikh->SetDate(DateToFarsiStr(sys::Clock::Today()));
    }
}

void TFReturnCheqe::TakeResidVajh(CalledResidVajhFormKind kind, qint32 tmpVajhId)
{
    // Receipts opened for another kind of caller are ignored.
    if (kind != CalledResidVajhFormKind::CF_ReturnCheqe)
        return;
    // The id is stored before the call because SodorRCheqeVajh returns at once while it is 0.
    TmpRCheqeVajhID = tmpVajhId;
    setEnabled(true);
    SodorRCheqeVajh(0);
}

// Issues the temporary receipt and settles the returned row it pays for. It returns silently if
// the list, the row or the receipt id is not there, or if the user declines.
void TFReturnCheqe::SodorRCheqeVajh(int Sg_NuSanad)
{
    if (CurrentList() != Returned || !MsList.Active() || MsList.IsEmpty() || TmpRCheqeVajhID == 0)
        return;
    if (AskMsg(kMsgRcAskSave, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    // Stays false both when the temporary receipt no longer exists and when the read fails, so
    // neither case goes on to the issue.
    bool present = false;
    TryDatabase(kWho, {}, [&] {
        db::Query q(&FDM1->MSConnection1);
        q.SetSQL(QStringLiteral("SELECT 1 FROM dbo.TmpHVajh WHERE Id_Vajh = :Id"));
        q.ParamByName(u"Id").SetValue(TmpRCheqeVajhID);
        q.Open();
        present = !q.IsEmpty();
    });
    if (!present)
        return;
    const QString date = EdDate->Date();
    // The three-argument form of arg() replaces the markers in one pass, so a percent sign in a
    // payer's name is not taken for a marker.
    const QString note = QStringLiteral("وجه مربوط به چک برگشتي شماره %1 - %2 %3")
                             .arg(MsList.FieldByName(u"Ch_No").AsString().trimmed(), QStringLiteral(" از "),
                                  MsList.FieldByName(u"TName").AsString().trimmed());
    TDocumentIssue d;
    d.who = kWho;
    d.owner = this;
    d.prepare = {kWriteReceipt};
    d.call = {.procedure = QStringLiteral("Sodore_ReturnCheqe_Vajh;1"),
              .args = {TArg("TmpId"), TArg("Nu_Vajh"), TArg("Sg_Nu_Sanad"), TArg("ChR_RowID"), TArg("ChR_Desc")},
              .outputs = {QStringLiteral("Nu_Vajh"), QStringLiteral("Sg_Nu_Sanad")},
              .changes = {QStringLiteral("Cheqe"), QStringLiteral("H_Vajh")}};
    // Codes without a text are left out of the outcomes; -10 gets its text separately below.
    for (int code : {-1, -2, -3, -4, -5, -6, -7, -8, -9})
        if (const QString t = VajhIssueText(code, false); !t.isEmpty())
            d.outcomes.append({.code = code, .text = t, .focus = Grid});
    d.outcomes.append({.code = -10, .text = kMsgCscIssueFailed, .focus = Grid});
    d.failure = kMsgCscIssueFailed;
    d.success = [](const TIssueResult& r) {
        return kMsgVajhIssued + r.out.Text(u"Nu_Vajh") + QStringLiteral("\r") + kMsgVajhIssuedVoucher + r.out.Text(u"Sg_Nu_Sanad")
            + QStringLiteral("\r");
    };
    d.activity = {AcKindCreate, QStringLiteral("دريافت وجه"), QStringLiteral("Nu_Vajh")};
    // Clearing the id keeps the same receipt from being issued twice. The reload keeps the
    // filters, unlike the one after a batch issue.
    d.issued = [this](const TIssueResult&) {
        TmpRCheqeVajhID = 0;
        load(true);
    };
    // The proposed number goes in twice, as Nu_Vajh and inside ChR_Desc, so it must be known
    // before the record is built. The success text shows the number the procedure returns.
    const qint64 number = ProposeDocumentNumber(kVajhNumberProposal, kWho);
    // One record feeds both kWriteReceipt and the procedure, so it holds the arguments of both. An
    // invalid date is sent as null, and the coalesce in kWriteReceipt then keeps the date the
    // receipt already has.
    TRecord rec{{QStringLiteral("TmpId"), TmpRCheqeVajhID},
                {QStringLiteral("Nu_Vajh"), number},
                {QStringLiteral("Sg_Nu_Sanad"), Sg_NuSanad},
                {QStringLiteral("ChR_RowID"), MsList.FieldByName(u"ChR_RowID").AsInteger()},
                {QStringLiteral("ChR_Desc"), QStringLiteral("نقد شدن چک به شماره وجه") + QString::number(number)},
                {QStringLiteral("Tarikh"), IsValidFarsiDate(date) ? QVariant(FarsiStrToDate(date)) : QVariant()},
                {QStringLiteral("Note"), note}};
    IssueDocument(d, rec);
}

// Returning true consumes the event, so Enter in the amount or search box does not go on to the
// form's own key handling.
bool TFReturnCheqe::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (o == EdPrice && enter) {
            RunRange();
            return true;
        }
        if (o == EdSearch && enter) {
            Search();
            return true;
        }
        // F6 continues the search from the grid, where a hit has put the focus, so repeated
        // presses step through the matches.
        if (o == Grid && k->key() == Qt::Key_F6 && k->modifiers() == Qt::NoModifier) {
            Search();
            return true;
        }
    }
    // The payer label and its caption are plain labels without a click signal, so a double click
    // on either is caught here.
    if (e->type() == QEvent::MouseButtonDblClick && (o == LPayer || o->objectName() == QLatin1String("LPayerCaption"))) {
        ChoosePayer();
        return true;
    }
    return TQxForm::eventFilter(o, e);
}

void RegisterReturnCheqeScreen()
{
    RegisterScreen<TFReturnCheqe>(QStringLiteral("TFReturnCheqe"));
}
