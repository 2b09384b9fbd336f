#pragma once
// SIGTERM, SIGINT and SIGHUP end the program: every event loop is left (a dialog that
// shows too, and no window is asked whether it may close), so that main() goes on to shut
// everything down in order (the embedded database server among it, the keyboard layouts
// put back).

namespace sys {

void QuitOnTerminationSignals();

} // namespace sys
