#pragma once
// The main window's actions: every command that opens a screen of any folder (documents
// and operations, definitions and settings, reports, branch administration, special
// operations, retail, loyalty and web), each one row of data that becomes a TActionDef of
// the action dispatcher (UActionDispatch.h): its right and refusal, its checks, its
// screen, how the screen opens, the mode fields set before it is created, the steps run
// on it, and the message shown when it is open already. A few actions do more than open
// a screen (the report synchronisation, the retail program, the calculator); their work is
// written out in UMainActions.cpp.
//
// The rows of the screens a folder has built are that folder's: it registers them with
// RegisterActionRows (core/UActionRows.h) from its one registration at start-up, with their
// own work where they have it (the ledger's new voucher and voucher copy). The rows here are
// the main window's own screens' and those of screens not built yet. Screens of later
// folders are opened by class name through the form registry; an action whose screen is not
// registered stays disabled.

#include "core/UActionRows.h"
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
// Report synchronisation on a network client.
extern const QString kAskReplaceReportFolder;
extern const QString kMsgReportFolderNotRemoved;
extern const QString kMsgReportsSynchronised;

// The one-at-a-time message's text.
QString OneAtATimeText(TMsg m);

// Every row: the main window's own, then those the folders registered (RegisterActionRows).
std::span<const TMainActionRow> MainActionRows();
// The action's definition as the dispatcher runs it (the rows with their own work get it
// from RegisterMainActions).
TActionDef MainActionDef(const TMainActionRow& row);

// The main window's own screens (the shared dialog, users and groups, the first steps): the
// folder's one call at start-up.
void RegisterShell();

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

// What the rows hold wrongly for the screens registered now: a name a step gives that the
// screen class lacks ("Action NewF_FO: TFFactor has no field X"), or mode fields and named
// steps in the row of an action whose screen has an opening of its own for it. Written to
// the error log by RegisterMainActions; empty when all is well.
QStringList MainActionStepProblems();

// A Markdown table of every action: name, caption, right, checks, screen, how it opens,
// message, and whether the screen is built (registered) now.
QString MainActionsTable(const TActionDispatcher& d);
