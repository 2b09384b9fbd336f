#include "platform/db/DurableCommit.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

namespace db {

void CommitWithoutWaiting(Connection& c)
{
    if (c.InTransaction())
        c.Execute(QStringLiteral("SELECT pg_catalog.set_config('synchronous_commit', 'off', true)"));
}

void WaitForDurableCommit(Connection& c)
{
    if (c.InTransaction())
        throw Error(QStringLiteral("WaitForDurableCommit: called inside a transaction, whose own commit is still to come"));
    // A transactional log message takes a transaction id and writes a record, so its
    // commit waits for the disk as the session is set; the log is flushed in order.
    c.Execute(QStringLiteral("SELECT pg_catalog.pg_logical_emit_message(true, 'qx.durable', '')"));
}

} // namespace db
