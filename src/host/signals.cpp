#include "host/signals.h"

#include <atomic>

namespace zembra::host {
namespace {

// Set from a signal handler on POSIX and from the console's own thread on
// Windows, so lock-free and atomic.
std::atomic<int> requested_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);

}  // namespace

bool termination_requested() {
  return requested_signal != 0;
}

int termination_signal() {
  return requested_signal;
}

void request_termination(int signal_number) {
  // The first request decides the exit code.
  int none = 0;
  requested_signal.compare_exchange_strong(none, signal_number);
}

void clear_termination_request() {
  requested_signal = 0;
}

}  // namespace zembra::host
