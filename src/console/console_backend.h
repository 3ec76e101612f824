#pragma once
// The Windows console backend. Like the curses backend it is the console's
// guard: constructing it puts a screen of its own in front, with the input
// modes the windows need, and restore() (run at the latest by the
// destructor, so also while an exception unwinds) puts the console's own
// screen and modes back exactly once.
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>

#include "toolkit/backend.h"

namespace zembra::toolkit {

// No console to draw on: standard input or output is no console.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ConsoleBackend : public Backend {
 public:
  // Throws TerminalUnavailable, before anything is drawn, when there is no
  // console.
  ConsoleBackend();
  ~ConsoleBackend() override;
  ConsoleBackend(const ConsoleBackend&) = delete;
  ConsoleBackend& operator=(const ConsoleBackend&) = delete;

  void present(const Screen& screen) override;
  InputEvent next_event() override;
  void bell() override;

  void restore();

 private:
  struct Console;  // the handles and what is to be put back

  bool too_small() const;
  void draw();
  std::optional<InputEvent> read_one();

  std::unique_ptr<Console> console_;
  Screen last_{};
  std::optional<Screen> drawn_;
  std::deque<InputEvent> pending_;
};

}  // namespace zembra::toolkit
