#include "host/signals.h"

#include <array>
#include <csignal>

#include <pthread.h>

namespace zembra::host {
namespace {

constexpr std::array kTerminationSignals = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT,
                                            SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM};

volatile std::sig_atomic_t requested_signal = 0;

extern "C" void note_termination(int signal_number) {
  // The first request decides the exit code; the handler cannot be entered
  // twice at once, since every termination signal is blocked while it runs.
  if (requested_signal == 0) requested_signal = signal_number;
}

}  // namespace

std::span<const int> termination_signals() {
  return kTerminationSignals;
}

void install_termination_handlers() {
  struct sigaction action {};
  action.sa_handler = note_termination;
  sigemptyset(&action.sa_mask);
  for (int signal_number : kTerminationSignals) sigaddset(&action.sa_mask, signal_number);
  // No SA_RESTART: a blocking read returns EINTR so the event loop sees the
  // request at once.
  action.sa_flags = 0;
  for (int signal_number : kTerminationSignals) sigaction(signal_number, &action, nullptr);
}

bool termination_requested() {
  return requested_signal != 0;
}

int termination_signal() {
  return requested_signal;
}

void request_termination(int signal_number) {
  if (requested_signal == 0) requested_signal = signal_number;
}

void clear_termination_request() {
  requested_signal = 0;
}

void keep_signals_off_this_thread() {
  sigset_t all_signals;
  sigfillset(&all_signals);
  pthread_sigmask(SIG_BLOCK, &all_signals, nullptr);
}

}  // namespace zembra::host
