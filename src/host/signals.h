#pragma once
// The signals that end a run (on POSIX SIGTERM, SIGHUP, SIGINT, SIGQUIT,
// SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM; on Windows the console's Ctrl+C,
// Ctrl+Break and its closing, taken as SIGINT, SIGBREAK and SIGHUP's number)
// only set a flag; the event loop reads it between events, so a signal never
// lands inside a swap.
#include <span>

namespace zembra::host {

// The host's signals above, in that order.
std::span<const int> termination_signals();
// Installs the handlers; before the terminal library starts, so that it
// leaves them alone and installs none of its own.
void install_termination_handlers();
bool termination_requested();
int termination_signal();  // the first signal that asked, 0 when none
// Asks for the end of the run as the signal would; the terminal backend does
// this as for SIGHUP when the terminal's input ends or hangs up.
void request_termination(int signal_number);
void clear_termination_request();  // for tests
// For a helper thread: every signal goes to the others.
void keep_signals_off_this_thread();

}  // namespace zembra::host
