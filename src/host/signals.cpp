#include "host/signals.h"

#include <csignal>

namespace zembra::host {
namespace {

volatile std::sig_atomic_t requested_signal = 0;

extern "C" void note_termination(int signal_number) {
  requested_signal = signal_number;
}

}  // namespace

void install_termination_handlers() {
  struct sigaction action {};
  action.sa_handler = note_termination;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking read returns EINTR so the event loop sees the
  // request at once.
  action.sa_flags = 0;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGHUP, &action, nullptr);
}

bool termination_requested() {
  return requested_signal != 0;
}

int termination_signal() {
  return requested_signal;
}

void clear_termination_request() {
  requested_signal = 0;
}

}  // namespace zembra::host
