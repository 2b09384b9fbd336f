#pragma once

// An issue's commit and the disk. A document's issue holds its locks (the cash box's
// balance lock, the open voucher's row, the totals rows) until its commit, and a commit
// that waits for the write-ahead log to reach the disk holds them through that wait too,
// so that every clerk issuing into the same rows waits for each other's disk flush. The
// issue may instead commit without that wait (its locks go at once) and then wait for the
// disk outside them, before the user is told it succeeded:
//
//     db::Transaction work(conn);
//     db::CommitWithoutWaiting(conn);     // this unit of work only
//     ... the statements ...
//     work.Commit();                      // visible to every session, locks released
//     db::WaitForDurableCommit(conn);     // on the disk: now tell the user
//
// Other sessions may see the document a few milliseconds before it is on the disk; a
// crash of the server in between loses it, and the user, whose wait then fails, was never
// told it was issued. The session's own setting is untouched (the change is the
// transaction's alone and ends with it).

namespace db {

class Connection;

// Inside the outermost unit of work: its commit will not wait for the disk
// (synchronous_commit off for this transaction alone). Does nothing outside a transaction.
void CommitWithoutWaiting(Connection& c);

// Outside a transaction, after a commit made so: returns once the log is on the disk up to
// and past that commit (a tiny transaction of its own that writes one log record and
// commits as the session is set, which flushes everything written before it). Raises
// db::Error when the server cannot be reached.
void WaitForDurableCommit(Connection& c);

} // namespace db
