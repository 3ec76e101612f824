#include "curses/curses_backend.h"

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "curses/escape_tail.h"
#include "curses/key_forms.h"
#include "curses/keys.h"
#include "curses/palette.h"
#include "curses/terminal_check.h"
#include "curses/wide_curses.h"
#include "host/signals.h"
#include "host/text.h"
#include "toolkit/terminal_events.h"

namespace zembra::toolkit {
namespace {

// Short enough for Esc to feel immediate, long enough for the letter of an
// Alt+letter to arrive behind its Esc.
constexpr int kEscDelayMs = 50;
// How often a blocked read looks at the termination flag, in case the signal
// arrived while no read was waiting to be interrupted.
constexpr int kPollMs = 200;

constexpr int kMinRows = 24;
constexpr std::string_view kSizeNotice =
    "Please make this terminal at least 80 x 24 to use Zembra.";

// Bytes 128-255 are the terminal's own characters, not to be shown as M-x.
constexpr int kAllEightBitBytes = 2;

bool utf8_locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// The user's locale decides the default form: UTF-8 glyphs when its
// character set is UTF-8, plain ASCII otherwise. For CP437 bytes curses
// works in the C locale, where it passes bytes of 128 and more through as
// they are. Numbers keep the C conventions whatever the locale, so that no
// decimal comma creeps into the number texts.
OutputForm choose_locale(OutputForm asked) {
  std::setlocale(LC_ALL, "");
  OutputForm form = asked;
  if (form == OutputForm::kAuto) form = utf8_locale() ? OutputForm::kUtf8 : OutputForm::kAscii;
  if (form == OutputForm::kCp437) std::setlocale(LC_CTYPE, "C");
  std::setlocale(LC_NUMERIC, "C");
  return form;
}

bool hung_up(short events) {
  return (events & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

}  // namespace

struct CursesBackend::Curses {
  SCREEN* screen = nullptr;
  int colours = 0;
  // Colour pair of each (fore, back) look, allocated when first needed; 0:
  // not yet.
  std::array<short, 256> pairs{};
  short next_pair = 1;
  bool restored = false;

  attr_t attributes(const curses_ui::Look& look) const {
    attr_t attrs = A_NORMAL;
    if (look.bold) attrs |= A_BOLD;
    if (look.reverse) attrs |= A_REVERSE;
    return attrs;
  }

  // The pair for a look, or -1 when the terminal has run out of pairs.
  short pair_of(const curses_ui::Look& look) {
    const int slot = (look.fore & 15) * 16 + (look.back & 15);
    if (pairs[slot] != 0) return pairs[slot];
    if (next_pair >= COLOR_PAIRS) return -1;
    init_pair(next_pair, look.fore, look.back);
    pairs[slot] = next_pair;
    return next_pair++;
  }

  void put(int col, int row, const Cell& cell, OutputForm form) {
    curses_ui::Look look = curses_ui::look_of(cell.fore, cell.back, colours);
    short pair = 0;
    if (colours > 0) {
      pair = pair_of(look);
      if (pair < 0) {
        pair = 0;
        look = curses_ui::look_of(cell.fore, cell.back, 0);
      }
    }
    // Every byte is drawn as a glyph, never sent as a control: a control
    // byte from a file cannot reach the terminal.
    const std::array<wchar_t, 2> glyph = {static_cast<wchar_t>(curses_ui::glyph(cell.ch, form)),
                                          L'\0'};
    cchar_t wide;
    setcchar(&wide, glyph.data(), attributes(look), pair, nullptr);
    mvadd_wch(row, col, &wide);
  }
};

CursesBackend::CursesBackend(const Terminal& terminal) : curses_(std::make_unique<Curses>()) {
  input_fd_ = fileno(terminal.in);
  if (std::optional<std::string> problem =
          curses_ui::terminal_problem(input_fd_, fileno(terminal.out), terminal.type)) {
    throw TerminalUnavailable(*problem);
  }
  form_ = choose_locale(terminal.form);
  const bool user_escdelay = std::getenv("ESCDELAY") != nullptr;
  curses_->screen = newterm(terminal.type, terminal.out, terminal.in);
  if (curses_->screen == nullptr) {
    const char* type = terminal.type != nullptr ? terminal.type : std::getenv("TERM");
    throw TerminalUnavailable(
        "cannot use the terminal (TERM=" + std::string(type != nullptr ? type : "") + ")");
  }
  set_term(curses_->screen);
  if (form_ == OutputForm::kCp437) use_legacy_coding(kAllEightBitBytes);
  if (!user_escdelay) set_escdelay(kEscDelayMs);
  curses_ui::define_common_key_forms();
  // Raw: Ctrl+C, Ctrl+Z and Ctrl+S are plain keys, so nothing but the
  // program's own Exit (or a signal, taken between events) can stop it in
  // the middle of a swap.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  if (has_colors() && start_color() == OK) curses_->colours = COLORS;
  // Presses and releases only: the toolkit tells clicks and double-clicks
  // apart itself.
  mousemask(BUTTON1_PRESSED | BUTTON1_RELEASED | BUTTON4_PRESSED | BUTTON5_PRESSED, nullptr);
  mouseinterval(0);
  curs_set(0);
  leaveok(stdscr, TRUE);
}

CursesBackend::~CursesBackend() {
  restore();
  if (curses_->screen != nullptr) delscreen(curses_->screen);
}

void CursesBackend::restore() {
  if (curses_->restored) return;
  curses_->restored = true;
  endwin();
}

bool CursesBackend::too_small() const {
  return COLS < Screen::kWidth || LINES < kMinRows;
}

void CursesBackend::present(const Screen& screen) {
  if (curses_->restored) return;
  last_ = screen;
  draw();
}

void CursesBackend::draw() {
  if (too_small()) {
    drawn_.reset();
    cursor_shown_ = false;
    curs_set(0);
    attrset(A_NORMAL);
    erase();
    mvaddnstr(0, 0, kSizeNotice.data(), std::min<int>(COLS, kSizeNotice.size()));
    refresh();
    return;
  }
  if (!drawn_) erase();
  const int rows = std::min(LINES, Screen::kHeight);
  for (int row = 0; row < rows; ++row) {
    for (int col = 0; col < Screen::kWidth; ++col) {
      const Cell& cell = last_.at(col, row);
      if (!drawn_ || drawn_->at(col, row) != cell) curses_->put(col, row, cell, form_);
    }
  }
  drawn_ = last_;

  const bool show = last_.cursor_col >= 0 && last_.cursor_col < Screen::kWidth &&
                    last_.cursor_row >= 0 && last_.cursor_row < rows;
  if (show != cursor_shown_) {
    curs_set(show ? 1 : 0);
    leaveok(stdscr, show ? FALSE : TRUE);
    cursor_shown_ = show;
  }
  if (show) move(last_.cursor_row, last_.cursor_col);
  refresh();
}

void CursesBackend::bell() {
  beep();
}

InputEvent CursesBackend::next_event() {
  return next_terminal_event(curses_->restored, pending_, [this] { return read_one(); });
}

int CursesBackend::read_code(unsigned& code, int timeout_ms) {
  wtimeout(stdscr, timeout_ms);
  if (form_ != OutputForm::kCp437) {
    wint_t wide = 0;
    const int kind = get_wch(&wide);
    code = static_cast<unsigned>(wide);
    return kind;
  }
  const int byte_or_key = getch();
  if (byte_or_key == ERR) return ERR;
  if (byte_or_key >= KEY_MIN) {
    code = static_cast<unsigned>(byte_or_key);
    return KEY_CODE_YES;
  }
  // A CP437 terminal's byte; taken from here on as the character it shows.
  const auto byte = static_cast<std::uint8_t>(byte_or_key);
  code = byte < 0x80 ? byte : static_cast<unsigned>(host::cp437_to_unicode(byte));
  return OK;
}

void CursesBackend::unread_code(int kind, unsigned code) {
  if (kind == KEY_CODE_YES) {
    ungetch(static_cast<int>(code));
  } else if (form_ == OutputForm::kCp437) {
    const std::optional<std::uint8_t> byte =
        code < 0x80 ? static_cast<std::uint8_t>(code) : host::unicode_to_cp437(code);
    if (byte) ungetch(*byte);
  } else {
    unget_wch(static_cast<wchar_t>(code));
  }
}

// Waits for the terminal to have input; false when the poll interval passed,
// a signal came or the terminal hung up (which asks for the end of the run).
bool CursesBackend::wait_for_input() {
  pollfd input{.fd = input_fd_, .events = POLLIN, .revents = 0};
  if (poll(&input, 1, kPollMs) <= 0) return false;
  if (hung_up(input.revents)) {
    host::request_termination(SIGHUP);
    return false;
  }
  return true;
}

// Curses found nothing to read although the terminal said there was input:
// end of file, or a read that failed.
bool CursesBackend::input_ended() const {
  pollfd input{.fd = input_fd_, .events = POLLIN, .revents = 0};
  if (poll(&input, 1, 0) <= 0) return false;
  if (hung_up(input.revents)) return true;
  int waiting = 0;
  return ioctl(input_fd_, FIONREAD, &waiting) != 0 || waiting == 0;
}

std::optional<InputEvent> CursesBackend::read_one() {
  unsigned code = 0;
  // What curses holds already, or what has arrived, before waiting: curses
  // may have read ahead of the terminal's queue.
  int kind = read_code(code, 0);
  if (kind == ERR) {
    if (!wait_for_input()) return std::nullopt;
    kind = read_code(code, 0);
    if (kind == ERR) {
      if (input_ended()) host::request_termination(SIGHUP);
      return std::nullopt;
    }
  }
  std::optional<InputEvent> event = decode(kind, code);
  // Behind the size notice nothing may be done blind.
  if (event && event->type != InputEvent::Type::kResize && too_small()) return std::nullopt;
  return event;
}

std::optional<InputEvent> CursesBackend::decode(int kind, unsigned code) {
  if (kind == KEY_CODE_YES) {
    if (code == KEY_RESIZE) {
      drawn_.reset();
      draw();
      InputEvent event;
      event.type = InputEvent::Type::kResize;
      return event;
    }
    if (code == KEY_MOUSE) return read_mouse();
    return curses_ui::key_event(static_cast<int>(code), false);
  }
  if (code == 0x1B) return read_after_escape();
  return typed(code, false);
}

std::optional<InputEvent> CursesBackend::typed(unsigned code, bool alt) {
  std::optional<InputEvent> event = curses_ui::char_event(static_cast<char32_t>(code), alt);
  // A character with no CP437 byte is refused, audibly unless the notice
  // shows.
  if (!event && code >= 0x20 && !too_small()) beep();
  return event;
}

// Alt+key arrives as Esc followed at once by the key; Esc alone is Escape.
// A control sequence curses does not know is read to its end and dropped.
std::optional<InputEvent> CursesBackend::read_after_escape() {
  const std::optional<InputEvent> escape = curses_ui::char_event(0x1B, false);
  unsigned code = 0;
  int kind = read_code(code, get_escdelay());
  if (kind == ERR) return escape;
  if (kind == KEY_CODE_YES) {
    if (code == KEY_RESIZE || code == KEY_MOUSE) {
      unread_code(kind, code);
      return escape;
    }
    return curses_ui::key_event(static_cast<int>(code), true);
  }
  curses_ui::EscapeTail tail;
  if (tail.feed(static_cast<int>(code)) == curses_ui::EscapeTail::Step::kNotPart) {
    if (code == 0x1B) {
      unread_code(kind, code);
      return escape;
    }
    return typed(code, true);
  }
  const unsigned introducer = code;
  // ESC [ or ESC O with nothing behind it in time was typed: Alt+[, Alt+O.
  auto ended_early = [&] { return tail.taken() == 1 ? typed(introducer, true) : std::nullopt; };
  for (;;) {
    kind = read_code(code, get_escdelay());
    if (kind == ERR) return ended_early();
    if (kind == KEY_CODE_YES) {
      unread_code(kind, code);
      return ended_early();
    }
    switch (tail.feed(static_cast<int>(code))) {
      case curses_ui::EscapeTail::Step::kDone:
        return std::nullopt;
      case curses_ui::EscapeTail::Step::kNotPart:
        unread_code(kind, code);
        return ended_early();
      case curses_ui::EscapeTail::Step::kMore:
        break;
    }
  }
}

std::optional<InputEvent> CursesBackend::read_mouse() {
  // Reports that arrived in one read (a press and its release over a slow
  // link) are all queued; curses hands them back newest first.
  std::vector<MEVENT> reports;
  MEVENT report;
  while (getmouse(&report) == OK) reports.push_back(report);
  if (too_small()) return std::nullopt;
  for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
    if (it->x < 0 || it->x >= Screen::kWidth || it->y < 0 || it->y >= Screen::kHeight) continue;
    InputEvent event;
    event.type = InputEvent::Type::kMouse;
    event.col = it->x;
    event.row = it->y;
    auto with = [&event](MouseAction action) {
      InputEvent e = event;
      e.mouse = action;
      return e;
    };
    if (it->bstate & BUTTON1_PRESSED) pending_.push_back(with(MouseAction::kPress));
    if (it->bstate & BUTTON1_RELEASED) pending_.push_back(with(MouseAction::kRelease));
    if (it->bstate & BUTTON4_PRESSED) pending_.push_back(with(MouseAction::kWheelUp));
    if (it->bstate & BUTTON5_PRESSED) pending_.push_back(with(MouseAction::kWheelDown));
  }
  if (pending_.empty()) return std::nullopt;
  const InputEvent first = pending_.front();
  pending_.pop_front();
  return first;
}

}  // namespace zembra::toolkit
