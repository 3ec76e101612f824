// The console's control events end a run as the termination signals do on
// POSIX: the handler only sets the flag, and the event loop ends the run
// between two actions.
#include <windows.h>

#include <array>
#include <csignal>

#include "host/signals.h"

namespace zembra::host {
namespace {

// The console window closed, or the user logged off or the machine shuts
// down: the terminal went, as SIGHUP says on POSIX, and exits with 129 too.
constexpr int kConsoleGone = 1;

constexpr std::array kTerminationSignals = {SIGINT, SIGBREAK, kConsoleGone};

BOOL WINAPI note_control_event(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      request_termination(SIGINT);
      return TRUE;
    case CTRL_BREAK_EVENT:
      request_termination(SIGBREAK);
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      request_termination(kConsoleGone);
      // Windows ends the process as soon as this returns: wait here while
      // the event loop finishes the action under way and main returns,
      // which ends this thread with the process (Windows allows some five
      // seconds before it ends the process anyway).
      Sleep(INFINITE);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

std::span<const int> termination_signals() {
  return kTerminationSignals;
}

void install_termination_handlers() {
  SetConsoleCtrlHandler(note_control_event, TRUE);
}

// The console's events come to a thread of their own; no other thread
// is ever asked to take them.
void keep_signals_off_this_thread() {}

}  // namespace zembra::host
