#pragma once
// The terminal backend. It is also the terminal's guard: constructing it puts
// the terminal into full-screen mode, and restore() (run at the latest by the
// destructor, so also while an exception unwinds) gives the terminal back
// exactly once.
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>

#include "toolkit/backend.h"

namespace zembra::toolkit {

// No terminal to run on: TERM unset or naming a type terminfo lacks.
class TerminalUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class CursesBackend : public Backend {
 public:
  struct Terminal {
    const char* type = nullptr;  // terminfo name; nullptr: $TERM
    std::FILE* out = stdout;
    std::FILE* in = stdin;
  };

  // Throws TerminalUnavailable when the terminal cannot be used.
  explicit CursesBackend(const Terminal& terminal);
  CursesBackend() : CursesBackend(Terminal{}) {}
  ~CursesBackend() override;
  CursesBackend(const CursesBackend&) = delete;
  CursesBackend& operator=(const CursesBackend&) = delete;

  void present(const Screen& screen) override;
  InputEvent next_event() override;
  void bell() override;

  // Leaves full-screen mode: echo, line editing and the cursor come back.
  void restore();

 private:
  struct Curses;  // the curses screen and colour pairs

  bool too_small() const;
  void draw();  // the last screen, or the size notice
  std::optional<InputEvent> read_one();
  std::optional<InputEvent> read_after_escape();
  std::optional<InputEvent> read_mouse();

  std::unique_ptr<Curses> curses_;
  Screen last_{};
  std::optional<Screen> drawn_;  // what the curses window holds now
  bool cursor_shown_ = false;
  std::deque<InputEvent> pending_;
};

}  // namespace zembra::toolkit
