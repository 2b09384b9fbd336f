#pragma once
// TChequeBatch: the status-change batch a cheque list stages and issues. The screen owns
// one and gives it its list, its status dialog and its issuing procedure; the batch keeps
// the temporary header (NewHeadTemp;1, kind 4) and its footer ("سري تغيير حالت چک :",
// the staged count and total), stages a cheque's new state (N_TmpCsc_Record;1) or drops
// it, asks before a new range drops the staged lines, issues the batch on the document
// issue (the date question first, then the checks, the header's date and note in the same
// unit of work as the procedure, the procedure's codes, only a result above 0 a success),
// prints the new document (group "Csc") and starts a fresh batch, and asks before the
// screen closes with staged lines.
//
//   TChequeBatch batch(this, "FReturnCheqe", 1);
//   layout->addWidget(batch.Footer(this));
//   batch.Start();
//   batch.Stage(chequeId, value);                     // after the status dialog's OK
//   batch.Issue({.procedure = "Sodore_Csc_Daryaftee;1", .kind = 2, .date = …, .print = true});

#include "core/UDocumentIssue.h"
#include "platform/db/Currency.h"

#include <QString>

class QLabel;
class QWidget;
struct TCSCFormValue;

inline const QString kMsgCscStageFailed = QStringLiteral("خطا در ثبت حالت جديد براي چک انتخاب شده");
inline const QString kMsgCscInFlowStageFailed = QStringLiteral("خطا در ثبت مشخصات چک در جريان وصول در جداول موقت");
inline const QString kMsgCscNewRange = QStringLiteral(
    "با اجراي محدوده جديد عمليات انتخابي قبلي لغو ميگردد. \rآيا مايل به لغو عمليات قبلي و اجراي محدوده جديد هستيد");
inline const QString kMsgCscUnsaved = QStringLiteral(
    "تغييرات شما ذخيره نشده است\rآيا مي خواهيد بدون ذخيره تغييرات از اين فرم خارج شويد؟");
inline const QString kMsgCscDateQuestion = QStringLiteral(
    "تاريخ ثبت تغييرات اسناد با تاريخ روز يکسان نمي باشد\rآيا مايل به انتخاب سند با تاريخ رسيد هستيد؟");
inline const QString kMsgCscBeforeYear = QStringLiteral("تاريخ ثبت تغييرات اسناد نميتوان قبل از تاريخ شروع سال مالي باشد");
inline const QString kMsgCscAfterYear = QStringLiteral("تاريخ ثبت تغييرات اسناد نميتوان بزرگتر از تاريخ پايان سال مالي باشد");
inline const QString kMsgCscIssueFailed = QStringLiteral("خطا در صدور رسيد وجه");
inline const QString kMsgCscChanged = QStringLiteral("برخي چکهاي انتخاب شده ، در شبکه دچار تغيير وضعيت شده اند ");

// One issue of the batch.
struct TChequeBatchIssue {
    enum Voucher { ByDate, Chosen, New };   // the date question; the voucher dialog; a new voucher
    QString procedure{};        // "Sodore_Csc_Daryaftee;1", "Sodore_Csc_Pardakhty;1", "Sodore_Csc_InFlow;1"
    int kind = -1;              // CscD_Kind of Sodore_Csc_Daryaftee; -1: none sent
    bool collection = false;    // the in-collection table of codes
    QString date{};             // the change date (Solar); empty: none (the in-collection screen)
    QString note{};             // "توضيحات :"
    QWidget* dateBox = nullptr;
    QWidget* backButton = nullptr;   // the focus after a refusal
    Voucher voucher = ByDate;
    bool print = false;
    QList<int> shortageKinds{};      // the shortage list after -6 (the paid cheques' banks)
    QString shortageQuestion{};      // its question (empty: the document issue's own)
    QString shortageCaption{};       // its title (empty: the list's own)
    QWidget* shortageFocus = nullptr;   // the focus after the list
};

class TChequeBatch {
public:
    TChequeBatch(QWidget* form, QString who, int typeTemp);

    // The footer's labels: the series, the count and the total, with their captions.
    QWidget* Footer(QWidget* parent);
    QLabel *LSerial = nullptr, *LCount = nullptr, *LSum = nullptr;

    // A new temporary header (the earlier one, if any, dropped with its lines).
    bool Start();
    int TempId() const { return tempId_; }
    int Items() const { return items_; }
    Currency Sum() const { return sum_; }
    // Reads the header's count and total into the footer.
    void Refresh();

    // Stages the dialog's result for the cheque's current row; false (with the message)
    // when it was refused.
    bool Stage(double chequeId, const TCSCFormValue& value);
    // The collection screens' staging: the line (with the action's charge as its cost) and
    // then its collection line (N_TmpInFlow_Record;1), the hand-in data or the action, as one
    // unit of work. The collection line is written only after the line was stored; a refusal
    // of either shows its message and leaves nothing of the cheque in the batch.
    enum class InFlowLine { HandIn, Action };
    bool StageInFlow(double chequeId, const TCSCFormValue& value, InFlowLine line);
    // Drops the cheque's staged line.
    void Unstage(double chequeId);
    // Drops every staged line.
    void DropLines();
    // Before a new range: true to go on (nothing staged, or Yes and the lines dropped).
    bool AskNewRange();
    // Before the screen closes: true to close (nothing staged, or Yes).
    bool AskToClose() const;
    // The header deleted (the screen closes).
    void Drop();

    // Issues the batch; after a success a fresh batch is started (then `issued` runs).
    TIssueResult Issue(const TChequeBatchIssue& how, const std::function<void(const TIssueResult&)>& issued = {});

private:
    QWidget* form_;
    QString who_;
    int typeTemp_;
    int tempId_ = 0;
    int items_ = 0;
    Currency sum_;
};
