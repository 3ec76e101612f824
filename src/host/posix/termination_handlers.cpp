/*
 * Routes the termination signals to request_termination and lets a thread opt out of signal
 * delivery.
 */
#include <pthread.h>

#include <array>
#include <csignal>

#include "host/signals.h"

namespace zembra::host {
namespace {

constexpr std::array kTerminationSignals = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT,
                                            SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM};

extern "C" void note_termination(int signal_number) {
  request_termination(signal_number);
}

}  // namespace

std::span<const int> termination_signals() {
  return kTerminationSignals;
}

void install_termination_handlers() {
  struct sigaction action {};
  action.sa_handler = note_termination;
  sigemptyset(&action.sa_mask);
  // Holds back the whole set while the handler runs, so one termination signal cannot interrupt
  // the handling of another.
  for (int signal_number : kTerminationSignals) sigaddset(&action.sa_mask, signal_number);
  // No SA_RESTART: a blocking read returns EINTR so the event loop sees the
  // request at once.
  action.sa_flags = 0;
  for (int signal_number : kTerminationSignals) sigaction(signal_number, &action, nullptr);
}

// Acts on the calling thread; threads it starts later inherit the mask. SIGKILL and SIGSTOP cannot
// be blocked.
void keep_signals_off_this_thread() {
  sigset_t all_signals;
  sigfillset(&all_signals);
  pthread_sigmask(SIG_BLOCK, &all_signals, nullptr);
}

}  // namespace zembra::host
