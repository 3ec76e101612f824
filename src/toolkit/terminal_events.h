#pragma once
// The order in which a terminal backend hands out its events, the same for
// every terminal: once the terminal is given back, only the end of input; a
// termination asked for (by a signal, or by the terminal going) before
// anything else; then the events one read brought in, oldest first; then
// the next read, which may bring nothing yet.
#include <deque>
#include <optional>

#include "host/signals.h"
#include "toolkit/input.h"

namespace zembra::toolkit {

template <typename ReadOne>
InputEvent next_terminal_event(bool restored, std::deque<InputEvent>& pending, ReadOne read_one) {
  InputEvent event;
  if (restored) {
    event.type = InputEvent::Type::kEndOfInput;
    return event;
  }
  for (;;) {
    if (host::termination_requested()) {
      event.type = InputEvent::Type::kTerminate;
      return event;
    }
    if (!pending.empty()) {
      event = pending.front();
      pending.pop_front();
      return event;
    }
    if (std::optional<InputEvent> read = read_one()) return *read;
  }
}

}  // namespace zembra::toolkit
