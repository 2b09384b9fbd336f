#pragma once
// The main window's actions: every command that opens a screen of any folder (documents
// and operations, definitions and settings, reports, branch administration, special
// operations, retail, loyalty and web), each one row of data that becomes a TActionDef of
// the action dispatcher (UActionDispatch.h): its right and refusal, its checks, its
// screen, how the screen opens, the mode fields set before it is created, the steps run
// on it, and the message shown when it is open already. A few actions do more than open
// a screen (a new voucher, a voucher copy, the report synchronisation, the retail program,
// the calculator); their work is written out in UMainActions.cpp.
//
// Screens of later folders are opened by class name through the form registry; an action
// whose screen is not registered stays disabled.

#include "shell/UActionDispatch.h"
#include "shell/UMainModes.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>
#include <vector>

// One-at-a-time messages of the report and branch actions, R1 … R12 (R3 is the branch
// schedule's).
extern const QString kReportOneAtATime[13];

// The warning before a branch's opening stock is entered.
extern const QString kMsgBranchOpeningStock;
// Company or fiscal-year change, or a new company, asked while a window is open.
extern const QString kMsgCloseWindowsForCompany;
extern const QString kMsgCloseWindowsForYear;
// The update file's connection is closed.
extern const QString kMsgNoUpdateFile;
// New voucher.
extern const QString kMsgNewSanadCaption;
extern const QString kMsgSanadOutOfRange;
extern const QString kMsgSanadDuplicate;
extern const QString kMsgSanadCreateError;
extern const QString kMsgSanadIsLast;
extern const QString kSanadActivityText;
// Voucher copy.
extern const QString kMsgCopySanadCaption;
extern const QString kMsgCopySanadDone;
extern const QString kMsgCopySanadFixed;
extern const QString kMsgCopySanadMissing;
extern const QString kMsgCopySanadCreateError;
extern const QString kMsgCopySanadBelowOne;
extern const QString kMsgCopySanadError;
extern const QString kMsgCopySanadSameNumber;
// Report synchronisation on a network client.
extern const QString kAskReplaceReportFolder;
extern const QString kMsgReportFolderNotRemoved;
extern const QString kMsgReportsSynchronised;

// Which one-at-a-time message an action shows.
enum class TMsg : quint8 {
    None, T1, T2, T3, T4, T5, T6, T7, T8, T9, T10,
    R1, R2, R3, R4, R5, R6, R7, R8, R9, R10, R11, R12
};
QString OneAtATimeText(TMsg m);

// How an action's screen opens.
enum class TOpen : quint8 {
    Mdi,                // MDI child placed by ManageTheDisplayOfForms; an open one comes to the front
    MdiCentred,         // MDI child centred in the work area
    MdiUnplaced,        // MDI child where it was designed, a new one on every request
    MdiFixed,           // MDI child at a fixed place (left, and a quarter of the work area's height plus an offset)
    Replace,            // MDI child; an open one is freed and a new one created in the kind asked for
    Journal,            // MDI child; an open one comes to the front before the right is tested
    Modal,              // window centred in the work area, modal, kept afterwards
    ModalFreed,         // window where it was designed, modal, freed when it closes
    ModalCentredFreed,  // window centred in the work area, modal, freed
    ModalPlacedFreed,   // window placed by ManageTheDisplayOfForms, modal, freed
    None,               // no screen: the action's own work, or nothing
};

// One action, as data.
struct TMainActionRow {
    const char* name;
    const char* category = "";
    const char* caption = "";
    // The right: terms joined by " & ", each an entry of UserAccess ("F_Guys": a set not
    // empty, a tri-state not NoAccess, a flag true) or an entry and a member
    // ("F_FO_Access.FA_New"); empty: no right.
    const char* right = "";
    TRefusal refusal = TRefusal::Screen;
    const char* preCheck = "";   // a check run before the right ("CheckVajhAccounts")
    const char* check = "";      // a check run after the right
    const char* form = "";       // the screen's class
    TOpen open = TOpen::Mdi;
    TMsg msg = TMsg::None;
    std::vector<TModeStep> modes = {};
    std::vector<TScreenStep> steps = {};
    // What the action's own work needs besides its screen: further screens it opens, and
    // procedures of the year database it calls; while one is missing the action is disabled.
    std::vector<const char*> screens = {};
    std::vector<const char*> procedures = {};
    const char* createArg = "";  // the kind given to the screen's constructor
    const char* findName = "";   // searched for, when not the component name
    bool ownerApp = false;       // created without the main window as owner
    bool hidden = false;
    const char* shortcut = "";
    const char* hint = "";
    int left = 0, topOffset = 0; // TOpen::MdiFixed
    const QString* warning = nullptr;  // shown before the mode fields are set
};

// Every row, in the order of the action list.
std::span<const TMainActionRow> MainActionRows();
// The action's definition as the dispatcher runs it (the rows with their own work get it
// from RegisterMainActions).
TActionDef MainActionDef(const TMainActionRow& row);

// Adds every action to the dispatcher and registers the about box.
void RegisterMainActions(TActionDispatcher& d);

// The checks the actions run, by name: CheckFactorAccounts, CheckKalaSAccounts,
// CheckVajhAccounts, CheckKMasrafAccount, CheckZayeatAccount, CheckKMafghodAccount,
// CheckActiveBranch. Each shows its own message and gives false when the company is not
// ready.
using TActionCheck = std::function<bool()>;
TActionCheck MainActionCheck(const QString& name);
QStringList MainActionCheckNames();

// The right test of a row's right text.
bool MainActionAllowed(const QString& rightText);

// The company procedures of the voucher actions.
extern const char kNewHeadsProcedure[];   // "New_Heads;1"
extern const char kCopySanadProcedure[];  // "CopySanad;1"
// New_Heads;1's refusals: -3, -2, -1.
extern const QString kMsgSanadOutOfRange;
extern const QString kMsgSanadDuplicate;
extern const QString kMsgSanadCreateError;

// Creates a voucher head through the company procedure New_Heads: false, with its
// message, for a number out of range (-3), a number in use (-2) or a failure (-1); false
// when the server fails (the error is logged and shown). On success records the
// activity and, when the new voucher is the last one, says so.
bool NewVoucherHead(int number, const QDate& date);

// What the rows hold wrongly for the screens registered now: a name a step gives that the
// screen class lacks ("Action NewF_FO: TFFactor has no field X"), or mode fields and named
// steps in the row of an action whose screen has an opening of its own for it. Written to
// the error log by RegisterMainActions; empty when all is well.
QStringList MainActionStepProblems();

// A Markdown table of every action: name, caption, right, checks, screen, how it opens,
// message, and whether the screen is built (registered) now.
QString MainActionsTable(const TActionDispatcher& d);
