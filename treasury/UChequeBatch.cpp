/*
 * Keeps one temporary batch of cheque status changes on the server and turns it into an issued
 * document. Start obtains a header number in tempId_, and staging, dropping and issuing pass that
 * number along, so Start has to succeed before they have a batch to work on. The database steps
 * are constant TOperation values, run with a TRecord whose keys match their argument names.
 * Refresh copies the header's count and total into items_ and sum_, which feed the footer and the
 * questions before a new range or a close. A successful Issue ends by calling Start again.
 */
#include "treasury/UChequeBatch.h"

#include "core/GeneralUnit.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/UOperationChain.h"
#include "core/USolarDate.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"
#include "platform/system/Clock.h"
#include "platform/system/SolarCalendar.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/NumberText.h"
#include "treasury/UCheqeDaryaftee_CSC.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <memory>

namespace {

// The procedure's result code is the number of the new header; Start keeps it as tempId_.
const TOperation kNewHead{
    .procedure = QStringLiteral("NewHeadTemp;1"),
    .args = {Const("KindofTmp", 4), TArg("TypeTemp")},
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

// A result of -1 has its own outcome entry with the same text as the general failure, so the user
// reads one message for both.
const TOperation kStage{
    .procedure = QStringLiteral("N_TmpCsc_Record;1"),
    .args = {TArg("CscID"), TArg("ch_AutoId"), TArg("New_Status"), TArg("Ch_DtAccCode"), TArg("ch_CSC_Note")},
    .outcomes = {{-1, kMsgCscStageFailed}},
    .failure = kMsgCscStageFailed,
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

// The line of a cheque in collection with the action's charge (no charge account: the
// server takes the bank's).
const TOperation kStageCharged{
    .procedure = QStringLiteral("N_TmpCsc_Record;1"),
    .args = {TArg("CscID"), TArg("ch_AutoId"), TArg("New_Status"), TArg("Ch_DtAccCode"), TArg("ch_CSC_Note"),
             TArg("CscCostPrice"), OrNull("CscCostDesc"), Const("CscCostAcc", QVariant())},
    .outcomes = {{-1, kMsgCscStageFailed}},
    .failure = kMsgCscStageFailed,
    .error = kMsgInsertFailed,
    .errorDetail = true,
};

// Shares its procedure with kStageAction but sends the hand-in's receipt, date, bank and place. It
// runs second in StageInFlow's chain, after the cheque's own line.
const TOperation kStageHandIn{
    .procedure = QStringLiteral("N_TmpInFlow_Record;1"),
    .args = {TArg("CscID"), TArg("ch_AutoId"), OrNull("IF_NuResid"), TArg("IF_Date"), TArg("BankCode"), TArg("Ch_Place")},
    .outcomes = {{-1, kMsgCscInFlowStageFailed}},
    .failure = kMsgCscInFlowStageFailed,
    .error = kMsgCscInFlowStageFailed,
    .errorDetail = true,
};

// The other use of the same procedure: what happened to a cheque already in collection, with its
// expense and date instead of the hand-in data.
const TOperation kStageAction{
    .procedure = QStringLiteral("N_TmpInFlow_Record;1"),
    .args = {TArg("CscID"), TArg("ch_AutoId"), TArg("ActionType"), TArg("ActionExpense"), OrNull("ExpenseDesc"),
             TArg("ActionDate")},
    .outcomes = {{-1, kMsgCscInFlowStageFailed}},
    .failure = kMsgCscInFlowStageFailed,
    .error = kMsgCscInFlowStageFailed,
    .errorDetail = true,
};

// Matches on batch and cheque together, so other staged cheques are untouched. A cheque that was
// never staged matches no row, which lets callers run it without checking first.
const TOperation kUnstage{
    .statement = QStringLiteral("DELETE FROM dbo.TmpDCsc WHERE CscID = :CscID AND ch_AutoId = :ch_AutoId"),
    .args = {TArg("CscID"), TArg("ch_AutoId")},
    .error = kMsgDbError,
    .errorDetail = true,
};

// Empties the batch but leaves its header row, so the same tempId_ can take new lines afterwards.
const TOperation kDropLines{
    .statement = QStringLiteral("DELETE FROM dbo.TmpDCsc WHERE CscID = :CscID"),
    .args = {TArg("CscID")},
    .error = kMsgDbError,
    .errorDetail = true,
};

// The header's key column is Id_Csc, while the lines carry the same number in CscID; both are
// bound from the one CscID argument.
const TOperation kDropHead{
    .statement = QStringLiteral("DELETE FROM dbo.TmpHCsc WHERE Id_Csc = :CscID"),
    .args = {TArg("CscID")},
    .error = kMsgDbError,
    .errorDetail = true,
};

// A null date keeps the date already in the header through coalesce, whereas the note is
// overwritten each time. Issue relies on this when the screen has no valid date to send.
const TOperation kWriteHead{
    .statement = QStringLiteral("UPDATE dbo.TmpHCsc SET CscDate = coalesce(CAST(:CscDate AS timestamp), CscDate), "
                                "CscDesc = :CscDesc WHERE Id_Csc = :CscID"),
    .args = {TArg("CscDate"), OrNull("CscDesc"), TArg("CscID")},
};

// The issuing procedures' codes: received and paid, then in collection.
QList<std::pair<int, QString>> codes(bool collection)
{
    // The two tables number their refusals differently: -1 means a changed cheque for received and
    // paid cheques, but a missing header for those in collection. The collection flag must
    // therefore fit the procedure being called, or the user reads the wrong reason.
    const QString changed = kMsgCscChanged;
    const QString number = QStringLiteral("شماره پيشنهاد براي ثبت تغييرات چک تکراري است");
    const QString noHead = QStringLiteral("شماره سري تمپ اشتباه است و هيچ هدري با اين شماره وجود ندارد");
    const QString account = QStringLiteral("رکوردي در تمپ وجود دارد که داراي کد حسابداري صحيح نمي باشد");
    const QString nothing = QStringLiteral("هيچ موردي براي صدور وجود ندارد");
    if (collection)
        return {{-1, noHead}, {-2, nothing}, {-3, account}, {-4, number}, {-5, changed},
                {-6, QStringLiteral("براي برخي از وصولي يا برگشتي ها هزينه ثبت شده ، در صورتي که سرفصل هزينه خدمات\rبانکي براي برنامه تعريف نشده است")},
                {-10, kMsgCscIssueFailed}};
    // Here -6 means the chosen cheques exceed the bank's balance, the case Issue can extend with a
    // shortage list.
    return {{-1, changed}, {-2, number}, {-3, noHead}, {-4, account}, {-5, nothing},
            {-6, QStringLiteral("جمع وجه چکهاي انتخاب شده براي صدور بيشتر از موجودي بانک ميباشد")}, {-10, kMsgCscIssueFailed}};
}

} // namespace

// Touches no database; tempId_ stays 0 until Start runs.
TChequeBatch::TChequeBatch(QWidget* form, QString who, int typeTemp) : form_(form), who_(std::move(who)), typeTemp_(typeTemp) {}

// Creates the labels without filling them. Call it before Start, which writes the serial; Start
// and Refresh both skip labels that do not exist yet.
QWidget* TChequeBatch::Footer(QWidget* parent)
{
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    const auto value = [w](const char* name) {
        auto* l = ui::Named(new QLabel(w), name);
        l->setMinimumWidth(90);
        // AlignAbsolute keeps the figures on the right even under a right-to-left layout, where Qt
        // would otherwise mirror AlignRight to the left.
        l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        return l;
    };
    LSerial = value("LSerial");
    LCount = value("LCount");
    LSum = value("LSum");
    h->addWidget(new QLabel(QStringLiteral("سري تغيير حالت چک :"), w));
    h->addWidget(LSerial);
    h->addWidget(new QLabel(QStringLiteral("تعداد چکهاي انتخاي شده :"), w));
    h->addWidget(LCount);
    h->addWidget(new QLabel(QStringLiteral("مبلغ چکهاي انتخاب شده :"), w));
    h->addWidget(LSum);
    h->addStretch(1);
    return w;
}

// Replaces the current batch with an empty one and returns whether the server gave a header
// number.
bool TChequeBatch::Start()
{
    // The old header has to go first, because its number is lost once tempId_ is overwritten.
    if (tempId_ != 0)
        Drop();
    const TOpResult r = RunOperation(kNewHead, TRecord{{QStringLiteral("TypeTemp"), typeTemp_}}, who_);
    // A failed call leaves 0, the mark for having no batch, and the serial label is then blanked.
    tempId_ = r.Ok() ? r.code : 0;
    if (LSerial)
        LSerial->setText(tempId_ ? QString::number(tempId_) : QString());
    Refresh();
    return tempId_ != 0;
}

// Rereads the totals from the server instead of adding them up here, so they reflect what was
// really stored.
void TChequeBatch::Refresh()
{
    // Zeroed before the query, so a failed read, a missing header or no batch shows 0 and not the
    // figures of an earlier state.
    items_ = 0;
    sum_ = Currency();
    if (tempId_ != 0)
        TryDatabase(who_, {}, [&] {
            db::Query q(&FDM1->MSConnection1);
            q.SetSQL(QStringLiteral("SELECT Csc_Items, SumPrice FROM dbo.TmpHCsc WHERE Id_Csc = :Id"));
            q.ParamByName(u"Id").SetValue(tempId_);
            q.Open();
            if (!q.IsEmpty()) {
                items_ = q.FieldByName(u"Csc_Items").AsInteger();
                sum_ = q.FieldByName(u"SumPrice").AsCurrency();
            }
        });
    if (LCount)
        LCount->setText(QString::number(items_));
    if (LSum)
        LSum->setText(ui::GroupDigits(ui::DropZeroFraction(sum_.ToPlainString())));
}

// Sends one cheque's new state to the current batch. The id arrives as a double and is cast to a
// 64-bit integer for the key.
bool TChequeBatch::Stage(double chequeId, const TCSCFormValue& value)
{
    const TOpResult r = RunOperation(kStage,
                                     TRecord{{QStringLiteral("CscID"), tempId_},
                                             {QStringLiteral("ch_AutoId"), qint64(chequeId)},
                                             {QStringLiteral("New_Status"), int(value.NewCheqeStatus)},
                                             {QStringLiteral("Ch_DtAccCode"), value.DestAccCode},
                                             {QStringLiteral("ch_CSC_Note"), value.NoteInSanad}},
                                     who_);
    // The totals are reread only after a success; a refusal leaves the footer as it was.
    if (r.Ok())
        Refresh();
    return r.Ok();
}

// Stages a collection cheque in two linked steps that must both succeed. Unlike Stage, a refusal
// here also removes a line staged earlier for the same cheque.
bool TChequeBatch::StageInFlow(double chequeId, const TCSCFormValue& value, InFlowLine line)
{
    // An invalid date becomes a null value and a valid one a timestamp at midnight.
    const auto stamp = [](const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(); };
    // The outcome as the line's new state: 3 collected, 2 bounced, 0 taken back.
    const QString action = value.NewCheqeStatus == 3 ? QStringLiteral("3") : value.NewCheqeStatus == 2 ? QStringLiteral("2")
                                                                                                          : QStringLiteral("4");
    const bool handIn = line == InFlowLine::HandIn;
    // One record serves both steps of the chain and the clean-up, each operation taking the
    // arguments it names. For a hand-in the charge is 0 and its description empty.
    const TRecord rec{{QStringLiteral("CscID"), tempId_},
                      {QStringLiteral("ch_AutoId"), qint64(chequeId)},
                      {QStringLiteral("New_Status"), int(value.NewCheqeStatus)},
                      {QStringLiteral("Ch_DtAccCode"), value.DestAccCode},
                      {QStringLiteral("ch_CSC_Note"), value.NoteInSanad},
                      {QStringLiteral("CscCostPrice"), handIn ? QVariant(0) : QVariant(value.ActionExpense.ToString())},
                      {QStringLiteral("CscCostDesc"), handIn ? QString() : value.ExpenseDesc},
                      {QStringLiteral("IF_NuResid"), value.IF_NuResid.trimmed()},
                      {QStringLiteral("IF_Date"), stamp(value.IF_Date)},
                      {QStringLiteral("BankCode"), value.IF_BankCode},
                      {QStringLiteral("Ch_Place"), value.IF_chPlace},
                      {QStringLiteral("ActionType"), action},
                      {QStringLiteral("ActionExpense"), value.ActionExpense.ToString()},
                      {QStringLiteral("ExpenseDesc"), value.ExpenseDesc},
                      {QStringLiteral("ActionDate"), stamp(value.ActionDate)}};
    // A hand-in pairs kStage with kStageHandIn; an action pairs kStageCharged with kStageAction.
    // The order matters, since the second step describes the line the first one stores.
    const QList<TOpResult> done =
        RunOperationChain({{handIn ? &kStage : &kStageCharged, rec}, {handIn ? &kStageHandIn : &kStageAction, rec}}, who_);
    // Both steps have to be reported as done; one out of two counts as a refusal.
    const bool ok = ChainDone(done, 2);
    // A refusal took back the chain's work; an earlier line of the cheque goes too.
    if (!ok)
        RunOperation(kUnstage, rec, who_);
    // Runs after a refusal too, because the clean-up may have removed a line that the totals still
    // counted.
    Refresh();
    return ok;
}

// Reports nothing back to the caller; the footer shows the effect.
void TChequeBatch::Unstage(double chequeId)
{
    RunOperation(kUnstage, TRecord{{QStringLiteral("CscID"), tempId_}, {QStringLiteral("ch_AutoId"), qint64(chequeId)}}, who_);
    Refresh();
}

void TChequeBatch::DropLines()
{
    RunOperation(kDropLines, TRecord{{QStringLiteral("CscID"), tempId_}}, who_);
    Refresh();
}

// Rereads the total before deciding, so the answer rests on the server's current lines. The test
// is on the sum, not on the count of lines.
bool TChequeBatch::AskNewRange()
{
    Refresh();
    if (sum_.IsZero())
        return true;
    // No and Cancel both end here with the staged lines kept.
    if (AskMsg(kMsgCscNewRange, mtConfirmation, {mbYes, mbNo, mbCancel}) != mrYes)
        return false;
    DropLines();
    return true;
}

// Uses the sum from the last Refresh without querying again. With a sum of 0 it returns true at
// once; with 5,000 it asks, and only Yes returns true.
bool TChequeBatch::AskToClose() const
{
    return !(sum_ > Currency()) || AskMsg(kMsgCscUnsaved, mtConfirmation, {mbYes, mbNo, mbCancel}) == mrYes;
}

void TChequeBatch::Drop()
{
    // Makes repeated calls harmless: the first sets the number to 0 and later ones return here.
    if (tempId_ == 0)
        return;
    RunOperation(kDropHead, TRecord{{QStringLiteral("CscID"), tempId_}}, who_);
    // Cleared whatever the delete's result. items_ and sum_ keep their values until the next
    // Refresh.
    tempId_ = 0;
}

// Describes the whole issue as data in a TDocumentIssue and hands it to IssueDocument. The lambdas
// hold this, so the batch object must live until the issue is over.
TIssueResult TChequeBatch::Issue(const TChequeBatchIssue& how, const std::function<void(const TIssueResult&)>& issued)
{
    // A private copy, because ByDate is settled below into Chosen or New.
    TChequeBatchIssue h = how;
    const QString date = h.date.trimmed();
    const bool validDate = IsValidFarsiDate(date);
    // The date question comes before the checks; Yes issues into a chosen voucher.
    if (h.voucher == TChequeBatchIssue::ByDate) {
        // The conditions run left to right, so the date is converted only once it is known to be
        // valid and the question comes last. Today's date, for instance, gives New without asking;
        // another day's date asks, and No also gives New.
        const bool ask = validDate && FarsiStrToDate(date) != sys::Clock::Today() && !CompanyOptions().SaveEachActionAtSelfSanad
            && AskMsg(kMsgCscDateQuestion, mtConfirmation, {mbYes, mbNo}) == mrYes;
        h.voucher = ask ? TChequeBatchIssue::Chosen : TChequeBatchIssue::New;
    }
    TDocumentIssue d;
    d.who = who_;
    d.owner = form_;
    // With neither a date nor a date box the date checks are left out. An empty date on a screen
    // that has a box still goes through them.
    if (!date.isEmpty() || h.dateBox)
        d.checks = {issue::FutureDate(date, h.dateBox), issue::BeforeYear(date, h.dateBox, kMsgCscBeforeYear),
                    issue::AfterYear(date, h.dateBox, kMsgCscAfterYear)};
    // Added last, so date refusals come first. It refreshes inside the check to judge the lines as
    // they stand at that moment.
    d.checks << TIssueCheck{.fails = [this] {
                                Refresh();
                                return sum_.IsZero();
                            },
                            .message = kMsgIssueNoLines, .focus = h.backButton};
    d.voucher = h.voucher == TChequeBatchIssue::Chosen ? TVoucherChoice::Ask : TVoucherChoice::Server;
    d.voucherField = QStringLiteral("Sg_Nu_Sanad");
    d.prepare = {kWriteHead};
    d.call.procedure = h.procedure;
    d.call.args = {TArg("TmpCscID"), Const("Nu_Csc", 0), TArg("Sg_Nu_Sanad")};
    // A negative kind leaves CscD_Kind out of the call altogether instead of sending a null.
    if (h.kind >= 0)
        d.call.args << Const("CscD_Kind", h.kind);
    d.call.outputs = {QStringLiteral("Nu_Csc"), QStringLiteral("Sg_Nu_Sanad")};
    d.call.changes = {QStringLiteral("Cheqe"), QStringLiteral("H_Csc")};
    for (const auto& [code, text] : codes(h.collection)) {
        TIssueOutcome o{.code = code, .text = text, .focus = h.backButton};
        // In the collection table -6 concerns a missing expense account, so shortageKinds only
        // makes sense with the received and paid table.
        if (code == -6 && !h.shortageKinds.isEmpty()) {
            o.shortage = TIssueShortage{.kinds = h.shortageKinds, .caption = h.shortageCaption};
            if (!h.shortageQuestion.isEmpty())
                o.shortage->question = h.shortageQuestion;
            // After the list the focus goes where the screen asks (after No, the back button).
            if (QWidget* f = h.shortageFocus) {
                // The two callbacks run later and share this flag on the heap. The answer sets it
                // and the follow-up reads it, so focus moves only if the list was answered.
                auto shown = std::make_shared<bool>(false);
                o.shortage->answered = [shown](const TIssueShortageAnswer&) { *shown = true; };
                o.after = [shown, f] {
                    if (*shown)
                        f->setFocus();
                };
            }
        }
        d.outcomes << o;
    }
    d.failure = kMsgCscIssueFailed;
    d.tempId = tempId_;
    d.success = [](const TIssueResult& r) {
        return QStringLiteral("تغييرات مورد نظر اعمال شد\rشماره رسيد تغيير وضعيت چکهاي دريافتي  = ") + r.out.Text(QStringLiteral("Nu_Csc"))
            + QStringLiteral("\r") + QStringLiteral("شماره سند  = ") + r.out.Text(QStringLiteral("Sg_Nu_Sanad")) + QStringLiteral("\r");
    };
    if (h.print)
        d.print = TIssuePrint{.group = QStringLiteral("Csc")};
    // Start comes before the caller's callback, which therefore finds a new batch number and reset
    // totals.
    d.issued = [this, issued](const TIssueResult& r) {
        Start();
        if (issued)
            issued(r);
    };
    // The batch number goes in twice because the issuing procedure calls it TmpCscID and the
    // header update CscID. The voucher number starts at 0, and an invalid date is sent as null.
    TRecord rec{{QStringLiteral("TmpCscID"), tempId_},
                {QStringLiteral("CscID"), tempId_},
                {QStringLiteral("Sg_Nu_Sanad"), 0},
                {QStringLiteral("CscDate"), validDate ? QVariant(FarsiStrToDate(date)) : QVariant()},
                {QStringLiteral("CscDesc"), h.note.trimmed()}};
    // The print's number is the issue's output: the fill reads it from the result.
    if (d.print) {
        // Shared by the success text and the print fill. The wrapper copies the earlier success
        // function before replacing it and stores the number on the way; a fill that ran before it
        // would print an empty number.
        auto number = std::make_shared<QString>();
        d.success = [s = d.success, number](const TIssueResult& r) {
            *number = r.out.Text(QStringLiteral("Nu_Csc"));
            return s(r);
        };
        d.print->fill = [number](report::Report& rep) { SetPrintParam(rep, QStringLiteral("Ms_Assets"), u"Nu_Csc", *number); };
    }
    return IssueDocument(d, rec);
}
