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

#include "curses/glyphs.h"
#include "toolkit/backend.h"

namespace zembra::toolkit {

// No terminal to draw on: standard input or output is no terminal, or TERM
// is unset, unknown or names one that cannot move its cursor.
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
    OutputForm form = OutputForm::kAuto;
  };

  // Throws TerminalUnavailable, before anything is drawn, when the terminal
  // cannot be used.
  explicit CursesBackend(const Terminal& terminal);
  CursesBackend() : CursesBackend(Terminal{}) {}
  ~CursesBackend() override;
  CursesBackend(const CursesBackend&) = delete;
  CursesBackend& operator=(const CursesBackend&) = delete;

  void present(const Screen& screen) override;
  // When the terminal's input ends or hangs up, asks for the end of the run
  // as SIGHUP would and reports it as a termination.
  InputEvent next_event() override;
  void bell() override;

  // Leaves full-screen mode: echo, line editing and the cursor come back.
  void restore();

 private:
  struct Curses;  // the curses screen and colour pairs

  bool too_small() const;
  void draw();  // the last screen, or the size notice
  std::optional<InputEvent> read_one();
  std::optional<InputEvent> decode(int kind, unsigned code);
  std::optional<InputEvent> read_after_escape();
  std::optional<InputEvent> read_mouse();
  std::optional<InputEvent> typed(unsigned code, bool alt);
  // get_wch's contract (ERR, OK or KEY_CODE_YES), also in the CP437 form,
  // where the terminal's bytes are read as they are.
  int read_code(unsigned& code, int timeout_ms);
  void unread_code(int kind, unsigned code);
  bool wait_for_input();
  bool input_ended() const;

  std::unique_ptr<Curses> curses_;
  OutputForm form_ = OutputForm::kUtf8;
  int input_fd_ = -1;
  Screen last_{};
  std::optional<Screen> drawn_;  // what the curses window holds now
  bool cursor_shown_ = false;
  std::deque<InputEvent> pending_;
};

}  // namespace zembra::toolkit
