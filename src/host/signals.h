#pragma once
// SIGTERM and SIGHUP only set a flag; the event loop reads it between events,
// so a signal never lands inside a swap.
namespace zembra::host {

void install_termination_handlers();
bool termination_requested();
int termination_signal();          // the signal that asked, 0 when none
void clear_termination_request();  // for tests

}  // namespace zembra::host
