#pragma once
// The document issue: what every document screen does when the user issues the document
// it composed in a temporary document (a warehouse receipt or dispatch note, a transfer,
// a consumption document, an invoice). One description of the issue as data, one routine
// that runs it:
//
//   TDocumentIssue d;
//   d.who = objectName();
//   d.checks = {issue::FutureDate(date, EdTarikh), issue::BeforeYear(date, EdTarikh),
//               issue::AfterYear(date, EdTarikh), issue::NoLines(items, cxTextEdit2),
//               issue::Blank(number, cxTextEdit4, kMsg…), …};
//   d.prepare = {kWriteHeader};                 // statements of the same unit of work
//   d.call = {.procedure = "Sodore_GhabzKala;1", .args = {…}};
//   d.outcomes = {{-1525, {}}, {-7, kMsgDuplicate, cxTextEdit4, …}, {-3, …, .shortage = …}};
//   d.failure = "خطا در هنگام صدور قبض انبار";  // any other result that is not above 0
//   d.success = [](const TIssueResult&) { return …; };
//   d.activity = {AcKindCreate, "رسید  به انبار"};
//   d.print = {.group = "Resid_Kala_S", .fill = …, .fax = SendFax};   // when the command prints
//   const TIssueResult r = IssueDocument(d, rec);
//
// What a run does, in order:
//  1. The checks, in their order: the first that fails shows its message and puts the focus
//     on its box (a question check asks instead, and Yes stops), then runs its `after`
//     (the counter-party picker, say); the issue stops there.
//  2. The voucher choice (documents that post one): the number the user names through the
//     voucher dialog goes into the record's voucher field; Cancel stops.
//  3. One unit of work: the `prepare` statements (the header's date and note), then the
//     procedure, then after a result above 0 the `finish` statements (with the call's
//     outputs). A result above 0 commits when every `finish` statement succeeded too;
//     anything else rolls back, so a refused document stays exactly as it was. A database error is written to the error log under `who`
//     and shown once (the call's error text, then the server's state and message).
//     The commit does not wait for the disk while the unit's locks are held
//     (db::CommitFlush::AfterLocks): the issue waits after it until the document is on
//     disk, and is told as a success only then; a failure of that wait is a database
//     error as above (the document may be saved; the user is not told it is). The user's
//     activity row of a success (step 5) is that wait: it commits right after the
//     document, and its flush takes the document with it (the plain wait only when no
//     row is written or it fails).
//  4. The result: a listed code runs its outcome: `before` (a fresh number proposal), its
//     text with `tail` after it (nothing shown for an empty text), the shortage question
//     and list, the focus, then `after` (closing the screen). An unlisted result that is
//     not above 0 is a failure: `failure` is shown and the document is kept. Only a result
//     above 0 is a success.
//  5. A success: the user's activity (while a user is logged in; the reference is the
//     call's output or the record's `refField`, written at the commit), its text
//     (`success`), the SMS of the document (its question, while
//     the SMS service sends such texts), the print when asked, then `issued` (a new
//     document). A failed activity record, SMS or print never undoes the issue.

#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/USms.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
namespace report {
class Report;
}

// One check before the issue.
struct TIssueCheck {
    enum Kind { Refuse, AskToStop, AskToGo };
    std::function<bool()> fails;     // true when the check does not pass
    QString message;
    QWidget* focus = nullptr;        // the box the check is about
    std::function<void()> after{};   // what follows the message (a picker opening)
    Kind kind = Refuse;              // AskToStop: a warning question, Yes stops, No goes on;
                                     // AskToGo: a question, anything but Yes stops
};

// The checks most documents share, with their fixed messages.
inline const QString& kMsgIssueFutureDate = kMsgAskFutureDate;
inline const QString kMsgIssueBeforeYear =
    QStringLiteral("تاريخ عمليات انبار نميتوان قبل از تاريخ شروع سال مالي باشد");
inline const QString kMsgIssueAfterYear =
    QStringLiteral("تاريخ عمليات انبار نميتوان بزرگتر از تاريخ پايان سال مالي باشد");
inline const QString kMsgIssueNoLines = QStringLiteral("هيچ مقداري براي صدور وجود ندارد");
inline const QString kMsgIssueNotInt32 = QStringLiteral(
    "لطفا از یک عدد منطقی استفاده نمایید\r\nاین عدد نمی توان بیش از سی و دو میلیارد باشد");
inline const QString kMsgIssueNotPositive = QStringLiteral(
    "همينطوريش هم دو ميليارد و خرده اي شماره مثبت براي انتخاب وجود دارد\rميشه بي خيال شماره کوچکتر از صفر بشين");
// A database error of an issue: this text, the server's state and its message.
inline const QString& kMsgIssueDatabaseError = kMsgDbError;
inline const QString kMsgIssueAskShortage = QStringLiteral("آيا مايل به مشاهده کسري موجودي هستيد؟");

namespace issue {
// A Solar date more than two days after now: the question (Yes stops).
TIssueCheck FutureDate(const QString& solarDate, QWidget* box);
// A Solar date before the first or after the last day of the fiscal year, with the
// document's own text (the warehouse documents' by default).
TIssueCheck BeforeYear(const QString& solarDate, QWidget* box, const QString& message = kMsgIssueBeforeYear);
TIssueCheck AfterYear(const QString& solarDate, QWidget* box, const QString& message = kMsgIssueAfterYear);
// A document without lines.
TIssueCheck NoLines(int lines, QWidget* box, const QString& message = kMsgIssueNoLines);
// A text that is blank after trimming.
TIssueCheck Blank(const QString& text, QWidget* box, const QString& message, std::function<void()> after = {});
// A document number that is not a 32-bit whole number, or not above 0.
TIssueCheck NotInt32(const QString& text, QWidget* box, const QString& message = kMsgIssueNotInt32);
TIssueCheck NotPositive(const QString& text, QWidget* box, const QString& message = kMsgIssueNotPositive);
// The trimmed text as a 32-bit whole number (Latin, Persian or Arabic-Indic digits, an
// optional sign); false for anything else.
bool ReadInt32(const QString& text, qint32& value);
} // namespace issue

// Runs the checks in order; false after the first that failed (or the question that stopped).
// A refusing check with an empty message has told the user itself (a routine that shows
// its own texts).
bool PassIssueChecks(const QList<TIssueCheck>& checks);

// The shortage list a refusal opens: the question first (none when empty), then the list of
// the first of `kinds` (TLessMojodiKind's ordinals) that has rows for the temporary
// document, or of the first kind when none has. The warehouse folder shows it
// (IssueShortagePeer); nothing while none is registered.
// What the user left the list with: OK (its back button or Esc), whether the invoice's box
// "colour the short goods" was ticked, and the short goods listed (warehouse, goods).
struct TIssueShortageAnswer {
    bool ok = false;
    bool changeColour = false;
    QList<QPair<QString, QString>> goods{};
};
struct TIssueShortage {
    QList<int> kinds{};
    QString question = kMsgIssueAskShortage;
    int stored = 0;       // TStoredShortage's ordinal for the kinds of a stored document
    int number = 0;       // the stored document's number
    QDate date{};         // the document's date (the issue rolled the one it wrote back)
    bool colourBox = false;                                         // the list offers the colour box
    QString caption{};                                              // the list's title; empty: its own
    std::function<void(const TIssueShortageAnswer&)> answered{};   // after the list closes
};
using TIssueShortagePeer = std::function<void(QWidget* owner, const TIssueShortage& shortage, int tempId)>;
TIssueShortagePeer& IssueShortagePeer();

// One listed result.
struct TIssueOutcome {
    int code = 0;
    QString text{};                         // empty: nothing shown
    QWidget* focus = nullptr;
    std::function<QString()> tail{};        // after the text (the fresh proposal of a duplicate)
    std::function<void()> before{};         // before the text (the number field's fresh proposal)
    std::function<void()> after{};          // after everything (the screen closes)
    std::optional<TIssueShortage> shortage{};
};

// The voucher of a document that posts one.
enum class TVoucherChoice {
    None,      // the document posts no voucher (nothing is set)
    Server,    // 0 into the voucher field: the server's own rule chooses
    Ask,       // the voucher dialog names it; Cancel stops the issue
    ByDate,    // the document's date not today and no voucher of each operation's own: the
               // document's question (voucherQuestion); Yes the voucher dialog (Cancel
               // stops), No 0; otherwise 0
};
// The voucher dialog (the shared dialog's voucher page, which the main window's folder
// registers): the number named, or nothing after Cancel or while none is registered.
using TVoucherNumberPeer = std::function<std::optional<int>(QWidget* owner)>;
TVoucherNumberPeer& VoucherNumberPeer();

// The print after an issue.
struct TIssuePrint {
    QString group{};                                   // the report group ("Resid_Kala_S")
    std::function<void(report::Report&)> fill{};       // parameters and variables of the loaded template
    bool fax = false;
    std::optional<bool> header{};                      // the letterhead; the company's option when unset
};
// The print of an issued document: the template chooser of the group, the template loaded
// (its "not found" message otherwise, and nothing printed), filled, then shown, printed or
// faxed by the company's print options with the company header as the options say. The
// form is repainted first. False when nothing was printed.
bool PrintIssuedDocument(QWidget* form, const TIssuePrint& print);
// A value for a parameter of a data set of the loaded template. A template without that
// data set or parameter (one redesigned by its user) prints as it stands: the lack is
// written to the error log under the report group. False then.
bool SetPrintParam(report::Report& r, const QString& dataSet, QStringView param, const QVariant& value);

struct TIssueResult {
    enum Kind { Stopped, Refused, Failed, Issued };
    Kind kind = Stopped;      // Stopped: a check or the voucher dialog; Refused: a result; Failed: a database error
    int code = 0;
    TRecord out{};            // the call's outputs after an issue
    bool Ok() const { return kind == Issued; }
};

// The voucher choice on its own, for a screen that asks it before its own checks: None
// and Server give 0 (none or the server's rule), Ask the voucher dialog, ByDate the
// question first (date not today and no voucher of each operation's own); nothing after
// Cancel. `asked` tells whether the voucher dialog was shown.
std::optional<int> ChooseIssueVoucher(TVoucherChoice choice, QWidget* owner, const QDate& date,
                                      const QString& question, bool* asked = nullptr);

struct TDocumentIssue {
    QString who{};                          // the screen, in the error log
    QWidget* owner = nullptr;               // of the dialogs the issue opens
    QList<TIssueCheck> checks{};
    TVoucherChoice voucher = TVoucherChoice::None;
    QString voucherField{};                 // the record's field the voucher number goes into
    QDate voucherDate{};                    // ByDate: the document's date
    QString voucherQuestion{};              // ByDate: the document's question
    QList<TOperation> prepare{};            // statements run first in the same unit of work
    QList<TOperation> finish{};             // after a result above 0, in the same unit of work,
                                            // the call's outputs added to the record (what the
                                            // issue marks for its caller); kept only when each
                                            // succeeds: one that refuses undoes the issue and
                                            // shows its own outcome text
    TOperation call{};                      // the issue procedure (its outcomes and texts are not used;
                                            // its `success` says which results are a success:
                                            // above 0 unless it says otherwise)
    QList<TIssueOutcome> outcomes{};
    QString failure{};                      // an unlisted result that is not above 0
    bool failureCode = false;               // the unlisted result's number after the failure text
    QString error = kMsgIssueDatabaseError; // a database error (the server's state and message follow)
    std::function<QString(const TIssueResult&)> success{};   // the text of a success; none when empty
    TActivityRecord activity{};
    // After a success, once the activity is recorded and before the SMS: the steps that
    // belong to the issued document (the source draft, the money taken with it).
    std::function<void(const TIssueResult&)> recorded{};
    std::optional<TAutoSmsDoc> sms{};       // the SMS of the issued document (core/USms.h)
    std::optional<TIssuePrint> print{};
    int tempId = 0;                         // the temporary document, for the shortage list
    std::function<void(const TIssueResult&)> issued{};       // after a success, last
};

// Runs the issue as the header says; the record gives the call's arguments.
TIssueResult IssueDocument(TDocumentIssue d, TRecord rec);

// A number proposed as the highest + 1: the query's first column of its one row
// ("NewNum"); 0 (only -1 exists) proposes 1, a negative value 0; after a document at the
// series' bound, the number beyond it (which the number checks then refuse). A database
// error is logged under `who` and shown; 0 then.
qint64 ProposeDocumentNumber(const db::SqlText& sql, const QString& who);
