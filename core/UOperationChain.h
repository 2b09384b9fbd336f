#pragma once
// Several declared operations as one user action: one transaction, in order, each with its
// own record, stopping at the first that is refused or fails (nothing of the chain is then
// kept). Nothing is shown while the transaction is open: after it the refusal's or the
// error's text (the operation's own wording, the error logged), or, after a commit, the
// success texts listed in each operation's outcomes in order, then each operation's
// activity. A step's `before` runs just before it (it may fill the record from the steps
// done, `done` holds their results), and `last` runs after the final step, inside the
// transaction (a grant that must stand or fall with the work); a db::Error either raises is
// the error of the step it belongs to (for `last`, the final step).
//
//   RunOperationChain({{&kNewKala, goods}, {&kAssignKalaSector, link}}, who,
//                     [&] { GrantVisibility(TVisList::Kala, code, *grantee); });

#include "core/UOperation.h"

#include <functional>

struct TOpStep {
    const TOperation* op;
    TRecord rec;
    std::function<void(TRecord& rec, const QList<TOpResult>& done)> before{};
};

// The results of the steps that ran, in order (the last one refused or failed, unless all
// were done).
QList<TOpResult> RunOperationChain(QList<TOpStep> steps, const QString& who, const std::function<void()>& last = {});
// Whether every step of a chain was done.
bool ChainDone(const QList<TOpResult>& results, qsizetype steps);
