#include "toolkit/curses/curses_backend.h"

#include <langinfo.h>

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "host/signals.h"
#include "host/text.h"
#include "toolkit/curses/keys.h"
#include "toolkit/curses/palette.h"
#include "toolkit/curses/wide_curses.h"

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

bool utf8_locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

// Glyphs need a UTF-8 locale; when the user's is not one, C.UTF-8 is.
// Numbers keep the C conventions whatever the locale, so that no decimal
// comma creeps into the number texts.
void choose_locale() {
  std::setlocale(LC_ALL, "");
  if (!utf8_locale()) std::setlocale(LC_ALL, "C.UTF-8");
  std::setlocale(LC_NUMERIC, "C");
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

  void put(int col, int row, const Cell& cell) {
    curses_ui::Look look = curses_ui::look_of(cell.fore, cell.back, colours);
    short pair = 0;
    if (colours > 0) {
      pair = pair_of(look);
      if (pair < 0) {
        pair = 0;
        look = curses_ui::look_of(cell.fore, cell.back, 0);
      }
    }
    // Every byte is drawn as its glyph, never sent as itself: a control byte
    // from a file cannot reach the terminal.
    const std::array<wchar_t, 2> glyph = {static_cast<wchar_t>(host::cp437_to_unicode(cell.ch)),
                                          L'\0'};
    cchar_t wide;
    setcchar(&wide, glyph.data(), attributes(look), pair, nullptr);
    mvadd_wch(row, col, &wide);
  }
};

CursesBackend::CursesBackend(const Terminal& terminal) : curses_(std::make_unique<Curses>()) {
  choose_locale();
  const bool user_escdelay = std::getenv("ESCDELAY") != nullptr;
  curses_->screen = newterm(terminal.type, terminal.out, terminal.in);
  if (curses_->screen == nullptr) {
    const char* type = terminal.type != nullptr ? terminal.type : std::getenv("TERM");
    throw TerminalUnavailable(
        "cannot use the terminal (TERM=" + std::string(type != nullptr ? type : "") + ")");
  }
  set_term(curses_->screen);
  if (!user_escdelay) set_escdelay(kEscDelayMs);
  // Raw: Ctrl+C, Ctrl+Z and Ctrl+S are plain keys, so nothing but the
  // program's own Exit (or SIGTERM/SIGHUP, taken between events) can stop it
  // in the middle of a swap.
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  wtimeout(stdscr, kPollMs);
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
      if (!drawn_ || drawn_->at(col, row) != cell) curses_->put(col, row, cell);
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
  if (curses_->restored) {
    InputEvent event;
    event.type = InputEvent::Type::kEndOfInput;
    return event;
  }
  for (;;) {
    if (host::termination_requested()) {
      InputEvent event;
      event.type = InputEvent::Type::kTerminate;
      return event;
    }
    if (!pending_.empty()) {
      const InputEvent event = pending_.front();
      pending_.pop_front();
      return event;
    }
    if (std::optional<InputEvent> event = read_one()) return *event;
  }
}

std::optional<InputEvent> CursesBackend::read_one() {
  wint_t code = 0;
  const int kind = get_wch(&code);
  if (kind == ERR) return std::nullopt;  // the poll interval passed, or a signal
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
  std::optional<InputEvent> event = curses_ui::char_event(static_cast<char32_t>(code), false);
  if (!event && code >= 0x20) beep();  // a character with no CP437 byte
  return event;
}

// Alt+key arrives as Esc followed at once by the key; Esc alone is Escape.
std::optional<InputEvent> CursesBackend::read_after_escape() {
  wtimeout(stdscr, get_escdelay());
  wint_t code = 0;
  const int kind = get_wch(&code);
  wtimeout(stdscr, kPollMs);
  std::optional<InputEvent> escape = curses_ui::char_event(0x1B, false);
  if (kind == ERR) return escape;
  if (kind == KEY_CODE_YES) {
    if (code == KEY_RESIZE || code == KEY_MOUSE) {
      ungetch(static_cast<int>(code));
      return escape;
    }
    return curses_ui::key_event(static_cast<int>(code), true);
  }
  if (code == 0x1B) {
    unget_wch(static_cast<wchar_t>(code));
    return escape;
  }
  std::optional<InputEvent> event = curses_ui::char_event(static_cast<char32_t>(code), true);
  if (!event && code >= 0x20) beep();
  return event;
}

std::optional<InputEvent> CursesBackend::read_mouse() {
  MEVENT report;
  if (getmouse(&report) != OK) return std::nullopt;
  if (too_small() || report.x < 0 || report.x >= Screen::kWidth || report.y < 0 ||
      report.y >= Screen::kHeight) {
    return std::nullopt;
  }
  InputEvent event;
  event.type = InputEvent::Type::kMouse;
  event.col = report.x;
  event.row = report.y;
  auto with = [&event](MouseAction action) {
    InputEvent e = event;
    e.mouse = action;
    return e;
  };
  if (report.bstate & BUTTON1_PRESSED) pending_.push_back(with(MouseAction::kPress));
  if (report.bstate & BUTTON1_RELEASED) pending_.push_back(with(MouseAction::kRelease));
  if (report.bstate & BUTTON4_PRESSED) pending_.push_back(with(MouseAction::kWheelUp));
  if (report.bstate & BUTTON5_PRESSED) pending_.push_back(with(MouseAction::kWheelDown));
  if (pending_.empty()) return std::nullopt;
  const InputEvent first = pending_.front();
  pending_.pop_front();
  return first;
}

}  // namespace zembra::toolkit
