#pragma once
// Declared operations: a create, change or delete described once as data and run by one
// piece of code (RunOperation; a list screen runs it with TListForm::Run).
//
//   const TOperation kDelGroup{
//       .procedure = "Del_GroupWorks",
//       .args = {"GW_Code"},
//       .outcomes = {{-1, "گروه مديران قابل حذف شدن نمي باشد"}, {-2, "..."}},
//       .failure = "خطا در حذف اطلاعات از بانک اطلاعاتي",
//       .done = "گروه کاربران مورد نظر به درستي حذف شد",
//       .activity = {AcKindDelete, "حذف گروه کاربران", "GW_Code"},
//   };
//
// What a run does, in order:
//  1. In one transaction: calls the procedure (or runs the statement) with each argument
//     bound from the record (name = the record's field; NULL for an empty text where the
//     argument says so). A procedure's status is its RETURN_VALUE, or the out parameter
//     `status` names ("Message"); a statement's is 1.
//  2. A database error: rolled back, written to the error log under the screen's name
//     and shown once: the operation's own text for it when it has `errorMessage`, else
//     the message of the unique key it broke (keys, by constraint name), else the
//     operation's error text (or its failure text), with the server's state and message
//     after it when errorDetail says so.
//  3. The status: a success (above 0, or 0 and above, as `success` says) commits; a
//     failure rolls back. A status listed in `outcomes` shows its text (a success's text
//     too, before the screen is refreshed); an unlisted failure shows `failure` (followed
//     by the status when `failureCode` says so). So an
//     unlisted negative status, and 0 where success is above 0, is never taken for a
//     success.
//  4. After a success, while a user is logged in, the activity is recorded (kind, text,
//     the record's reference field), outside the transaction so that a failed record
//     never undoes the work.
//  5. After a success the tables in `changes` are announced (core/UChanges.h): the shared
//     copies and the open screens that show them read them again.
// The run itself (PerformOperation) takes its connection and user and gives back the
// outcome with the texts to show; it shows nothing. RunOperation shows them; TListForm::Run
// then reads the list again, moves to the record's `locate` field and shows `done`.
//
// A declared argument whose field the record lacks is an error of the program, not a
// NULL: the run fails before anything is sent, and the error log names the field.
//
// Presets give the usual texts of a kind of write: `.preset = TOpPreset::Create` takes
// the insert failure as its error and failure texts where the operation gives none
// (Change, Delete likewise). Every declared operation is listed (DeclaredOperations) for
// the test that checks each against the company database.

#include "core/URecord.h"
#include "platform/db/SqlText.h"

#include <QList>
#include <QString>
#include <functional>

namespace db {
class Connection;
class DataSet;
class Error;
}

// One argument: the parameter's name and the record's field it takes (the same name when
// none is given); empty text as NULL when nullIfEmpty.
struct TArg {
    QString param;
    QString field;
    bool nullIfEmpty = false;
    bool constant = false;  // the value below, not a field
    QVariant value{};
    TArg(const char* p) : param(QString::fromLatin1(p)), field(param) {}
    TArg(const char* p, const char* f, bool orNull = false)
        : param(QString::fromLatin1(p)), field(QString::fromLatin1(f)), nullIfEmpty(orNull)
    {
    }
};
inline TArg OrNull(const char* p) { return TArg(p, p, true); }
// An argument that is always the same value (0 for "propose the code").
inline TArg Const(const char* p, QVariant v)
{
    TArg a(p);
    a.field.clear();
    a.constant = true;
    a.value = std::move(v);
    return a;
}

// A status and the text shown for it; `field`, the record's field it is about (the dialog
// that is shown again after the refusal puts the focus on its box).
struct TOutcome {
    int code;
    QString text;
    QString field{};
    TOutcome(int c, const char* t) : code(c), text(QString::fromUtf8(t)) {}
    TOutcome(int c, QString t) : code(c), text(std::move(t)) {}
    TOutcome(int c, QString t, const char* f) : code(c), text(std::move(t)), field(QString::fromLatin1(f)) {}
};
// A constraint (a unique key, a check) and the text shown when a run breaks it, with the
// field it is about.
struct TKeyMessage {
    QString constraint;
    QString text;
    QString field{};
    TKeyMessage(const char* c, QString t) : constraint(QString::fromLatin1(c)), text(std::move(t)) {}
    TKeyMessage(const char* c, QString t, const char* f)
        : constraint(QString::fromLatin1(c)), text(std::move(t)), field(QString::fromLatin1(f))
    {
    }
};

// A unique key's text followed by the server's state for it, as the goods screens show a
// name already taken.
inline QString TakenWithState(const QString& text) { return text + QStringLiteral("\n23505"); }

// The usual error and failure texts of a kind of write.
enum class TOpPreset { None, Create, Change, Delete };

struct TOperation;
// Lists every declared operation while it lives (a copy is not listed).
class TOpListed {
public:
    explicit TOpListed(const TOperation* op);
    TOpListed(const TOpListed&) : op_(nullptr) {}
    TOpListed& operator=(const TOpListed&) { return *this; }
    ~TOpListed();

private:
    const TOperation* op_;
};

struct TActivityRecord {
    int kind = 0;           // AcKindCreate, AcKindEdit, AcKindDelete, AcKindView; 0: none
    QString text{};
    QString refField{};     // the record's field recorded as the reference number
};

// Zero: only 0 is a success (the procedures that answer 0 on success and a code otherwise).
enum class TSuccess { Positive, NonNegative, Zero };

struct TOperation {
    TOpPreset preset = TOpPreset::None;
    QString procedure{};              // "New_User;1"
    QString statement{};              // or a statement whose :Name parameters come from the record
    QList<TArg> args{};
    QString status{};                 // the procedure's out parameter that holds the status; RETURN_VALUE when empty
    QStringList outputs{};            // the procedure's out parameters the run gives back (TOpResult::out)
    // How a run finds out whether its work was saved when the link breaks after it was
    // sent: a query with the arguments as :Name that returns a row exactly when the work is
    // there (db::StoredProc::SetReadBack). Without one such a break is told as "unknown".
    db::SqlText readBack{};
    TSuccess success = TSuccess::Positive;
    QList<TOutcome> outcomes{};
    QString failure{};                // an unlisted failing status (the preset's text when empty)
    bool failureCode = false;         // the unlisted failing status's number after the failure text
    QString error{};                  // a database error; empty: the preset's text, else the failure text
    bool errorDetail = false;         // the server's state and message after the error text
    QList<TKeyMessage> keys{};        // constraints by name (unique keys, checks, foreign keys)
    // The text of a database error, when the operation reads the error itself (the
    // constraint a delete broke, say); it comes before keys and error.
    std::function<QString(const db::Error&)> errorMessage{};
    TActivityRecord activity{};
    QString done{};                   // after a success, once the screen was refreshed
    QString locate{};                 // the record's field the list moves to after a success
    // The tables a success changes (announced through core/UChanges.h), and the record's
    // field that holds the changed row's key.
    QStringList changes{};
    QString changedKey{};
    TOpListed listed_{this};
};

struct TOpResult {
    enum Kind { Done, Refused, Failed };
    Kind kind = Failed;
    int code = 0;                    // the status (0 after a database error)
    TRecord out{};                   // the operation's outputs after a success
    QString text{};                  // what the run has to say now (a refusal's, an error's, a success's own)
    QString field{};                 // the record's field a refusal is about (its outcome's or key's)
    bool lost = false;               // the link broke or the right was refused: not the record's fault
    bool Ok() const { return kind == Done; }
};

// Who runs an operation: the connection, the user recorded with the activity (none when
// empty) and the screen named in the error log.
struct TOpContext {
    db::Connection& conn;
    QString user{};
    QString who{};
};

// The run itself: transaction, status, read-back, activity; a database error is written to
// the error log. Nothing is shown: the result's text is what to show.
TOpResult PerformOperation(const TOperation& op, const TRecord& rec, const TOpContext& ctx);
// Shows a result's text (nothing when it has none).
void ShowOutcome(const TOpResult& r);

// Runs the operation on the company connection (or the one given) as the logged-in user,
// shows its text and announces its changes; `who` names the screen in the error log.
TOpResult RunOperation(const TOperation& op, const TRecord& rec, const QString& who);
TOpResult RunOperation(const TOperation& op, const TRecord& rec, const QString& who, db::Connection& conn);

// Every declared operation of the program.
QList<const TOperation*> DeclaredOperations();
// The operation's error and failure texts after its preset.
QString OperationFailureText(const TOperation& op);

// Runs the operation once for each record as one unit of work (a bulk assignment, say):
// one transaction, each record's call under a savepoint of it, so that a record refused by
// its status or failing with a database error writes nothing while the others' work is
// committed together at the end. Nothing is shown while the transaction is open: after it
// each record's text is shown in order (a refusal's or failure's as RunOperation words it,
// a database error's the same and logged; a success's own text only when successTexts),
// and the successes' activities are recorded. A lost link or a refused right ends the run:
// nothing of it is kept and every result is Failed, the error shown once. A result per
// record, in order.
QList<TOpResult> RunOperationBatch(const TOperation& op, const QList<TRecord>& records, const QString& who,
                                   bool successTexts = false);

// The call itself, inside a transaction the caller holds (a document issue that writes its
// header and calls its procedure as one unit): the status, the outputs into `out`. A
// database error is raised (a client error for an argument whose field the record lacks).
int ExecuteOperation(const TOperation& op, const TRecord& rec, db::Connection& conn, TRecord& out);
// The text a database error of the operation shows (RunOperation's rule).
QString OperationErrorText(const TOperation& op, const db::Error& e);

// The text a status shows: its own when listed; else, for a failure, the failure text and,
// for a success, the closing text.
QString OutcomeText(const TOperation& op, int code);
// Whether the status is a success of the operation.
bool IsSuccess(const TOperation& op, int code);

// Database work a screen does outside an operation (reading what a dialog offers, a code
// to propose): a database error is written to the error log under `who` and shown once,
// with `message` (the server's message when it is empty); false then.
bool TryDatabase(const QString& who, const QString& message, const std::function<void()>& work);

// The same, showing the error's whole text (message, detail, hint).
bool TryDatabaseFull(const QString& who, const std::function<void()>& work);
// The same, the error only logged (work whose failure the user need not hear of).
bool TryDatabaseLogged(const QString& who, const std::function<void()>& work);
// The same, the logged error then told as `tell` decides (a text by the constraint it
// names, a box to go back to, a list to read again).
bool TryDatabaseTold(const QString& who, const std::function<void()>& work, const std::function<void(const db::Error&)>& tell);

// Reads open datasets again; a database error is written to the error log under `who`
// and the others are still read.
void RefreshShared(std::initializer_list<db::DataSet*> dataSets, const QString& who);
