#pragma once
// Which procedures a database holds, named as the program calls them ("New_Heads;1", in the
// schema dbo). The catalogue is read once a session of the connection: a reconnect, or
// another company or fiscal year, reads it again. The main window keeps an action that calls
// a procedure the year database lacks disabled until the database has it.

#include <QString>

namespace db {
class Connection;
}

// Whether the database of `c` holds the procedure; false while `c` is not connected.
bool HasProcedure(db::Connection& c, const QString& name);
// The same on the company connection (the active fiscal year's database); false without one.
bool YearHasProcedure(const QString& name);
