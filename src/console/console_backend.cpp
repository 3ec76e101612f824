/*
 * Shows the windows on a Windows console and reads its keys and mouse. The constructor puts a
 * screen buffer of its own in front, and restore brings the first one back. `last_` is the picture
 * wanted and `drawn_` the one already sent: draw sends the differences, and an empty `drawn_`
 * forces everything to be sent again. One read can yield several events, so they wait in
 * `pending_` and are handed out one at a time.
 */
#include "console/console_backend.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "console/console_keys.h"
#include "host/text.h"
#include "toolkit/terminal_events.h"

namespace zembra::toolkit {
namespace {

// How often a wait for input looks at the termination flag, which the
// console's control handler sets from a thread of its own.
constexpr DWORD kPollMs = 200;

// The height needed before anything but the notice is drawn; beyond it, draw shows as many of the
// Screen's rows as fit.
constexpr int kMinRows = 24;
constexpr std::string_view kSizeNotice = "Please make this console at least 80 x 24 to use Zembra.";

// Quick edit goes off because ENABLE_EXTENDED_FLAGS is set while ENABLE_QUICK_EDIT_MODE is not;
// without the first flag, leaving out the second would not do it.
constexpr DWORD kInputMode =
    ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS | ENABLE_PROCESSED_INPUT;

}  // namespace

struct ConsoleBackend::Console {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE own_screen = INVALID_HANDLE_VALUE;  // ours, in front while we run
  HANDLE first_screen = INVALID_HANDLE_VALUE;
  DWORD input_mode = 0;
  int cols = 0;
  int rows = 0;
  // Handed to console_ui::mouse_event with each mouse record, and kept here between records.
  bool left_down = false;
  bool cursor_shown = false;
  // Set by restore. From then on own_screen is closed and must not be drawn on.
  bool restored = false;

  // The window's edges are inclusive: Left 0 and Right 79 make 80 columns. When the query fails,
  // the size measured before stays.
  void measure() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(own_screen, &info)) return;
    cols = info.srWindow.Right - info.srWindow.Left + 1;
    rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    // The screen buffer as large as the window: nothing to scroll to.
    const COORD size{static_cast<SHORT>(cols), static_cast<SHORT>(rows)};
    SetConsoleScreenBufferSize(own_screen, size);
  }

  void show_cursor(bool show, int col, int row) {
    // The visibility is sent only when it changes, the position each time the cursor is to be
    // seen.
    if (show != cursor_shown) {
      CONSOLE_CURSOR_INFO cursor{};
      cursor.dwSize = 25;
      cursor.bVisible = show ? TRUE : FALSE;
      SetConsoleCursorInfo(own_screen, &cursor);
      cursor_shown = show;
    }
    if (show)
      SetConsoleCursorPosition(own_screen, {static_cast<SHORT>(col), static_cast<SHORT>(row)});
  }

  // One row's cells from first to last (inclusive); every byte becomes the
  // Unicode character of its glyph, never a control.
  void put(const Screen& screen, int row, int first, int last) {
    // Filled from index 0 whatever the column: columns 10 to 14 go into cells 0 to 4 and are sent
    // as a block of 5 by 1. The stretch must not be longer than Screen::kWidth.
    std::array<CHAR_INFO, Screen::kWidth> cells{};
    for (int col = first; col <= last; ++col) {
      const Cell& cell = screen.at(col, row);
      CHAR_INFO& out = cells[col - first];
      out.Char.UnicodeChar = static_cast<WCHAR>(host::cp437_to_unicode(cell.ch));
      out.Attributes = console_ui::attribute_of(cell.fore, cell.back);
    }
    SMALL_RECT where{static_cast<SHORT>(first), static_cast<SHORT>(row), static_cast<SHORT>(last),
                     static_cast<SHORT>(row)};
    WriteConsoleOutputW(own_screen, cells.data(), {static_cast<SHORT>(last - first + 1), 1}, {0, 0},
                        &where);
  }
};

ConsoleBackend::ConsoleBackend() : console_(std::make_unique<Console>()) {
  Console& c = *console_;
  c.input = GetStdHandle(STD_INPUT_HANDLE);
  c.first_screen = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD output_mode = 0;
  // GetConsoleMode fails on a file or a pipe, so it serves as the test for a console, and for the
  // input it also saves the mode that restore puts back. Both throws come before the console is
  // altered, which matters because the destructor does not run for a constructor that throws.
  if (c.input == INVALID_HANDLE_VALUE || !GetConsoleMode(c.input, &c.input_mode) ||
      c.first_screen == INVALID_HANDLE_VALUE || !GetConsoleMode(c.first_screen, &output_mode)) {
    throw TerminalUnavailable("standard input and output must be a console");
  }
  c.own_screen =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (c.own_screen == INVALID_HANDLE_VALUE) {
    throw TerminalUnavailable("cannot make a screen on the console");
  }
  SetConsoleActiveScreenBuffer(c.own_screen);
  // Processed input: Ctrl+C reaches the control handler, which asks for the
  // end of the run between two actions. Without quick edit the mouse is ours.
  SetConsoleMode(c.input, kInputMode);
  // Claims a visible cursor, so that show_cursor sees a difference and really sends the hidden
  // state.
  c.cursor_shown = true;
  c.show_cursor(false, 0, 0);
  // Until this has run the size is 0 x 0, and too_small would be true on any console.
  c.measure();
}

ConsoleBackend::~ConsoleBackend() {
  restore();
}

// May be called early and again by the destructor; the second call does nothing. The first screen
// goes to the front before ours is closed, and only ours is closed, since the other two are the
// process's standard handles.
void ConsoleBackend::restore() {
  if (console_->restored) return;
  Console& c = *console_;
  c.restored = true;
  SetConsoleMode(c.input, c.input_mode);
  SetConsoleActiveScreenBuffer(c.first_screen);
  CloseHandle(c.own_screen);
}

bool ConsoleBackend::too_small() const {
  return console_->cols < Screen::kWidth || console_->rows < kMinRows;
}

void ConsoleBackend::present(const Screen& screen) {
  if (console_->restored) return;
  // The copy lets a change of size redraw the picture without the caller.
  last_ = screen;
  draw();
}

void ConsoleBackend::draw() {
  Console& c = *console_;
  if (too_small()) {
    // The notice is about to cover the picture, so nothing of it counts as drawn; once the console
    // is large enough, every visible cell is sent again.
    drawn_.reset();
    c.show_cursor(false, 0, 0);
    Screen notice;
    for (Cell& cell : notice.cells) cell = Cell{' ', 7, 0};
    const int length = std::min<int>(Screen::kWidth, static_cast<int>(kSizeNotice.size()));
    for (int col = 0; col < length; ++col) notice.at(col, 0).ch = kSizeNotice[col];
    const int rows = std::min(c.rows, Screen::kHeight);
    // In a window 40 columns wide this is 39, and the notice is cut off there; with no columns it
    // is -1, and no row is sent.
    const int last = std::min(c.cols, Screen::kWidth) - 1;
    for (int row = 0; row < rows && last >= 0; ++row) c.put(notice, row, 0, last);
    return;
  }
  // Only the stretch of each row that changed is sent.
  const int rows = std::min(c.rows, Screen::kHeight);
  for (int row = 0; row < rows; ++row) {
    int first = Screen::kWidth, last = -1;
    for (int col = 0; col < Screen::kWidth; ++col) {
      // Each row gets one stretch: changes in columns 3 and 60 send 3 to 60 with the equal cells
      // between them. Without a drawn picture every cell counts as changed.
      if (!drawn_ || drawn_->at(col, row) != last_.at(col, row)) {
        first = std::min(first, col);
        last = col;
      }
    }
    if (last >= 0) c.put(last_, row, first, last);
  }
  // Rows below the window are marked as drawn although they were not sent; this works because a
  // change of size empties `drawn_`.
  drawn_ = last_;
  // A cursor outside the visible part, at column -1 for example, is hidden.
  const bool show = last_.cursor_col >= 0 && last_.cursor_col < Screen::kWidth &&
                    last_.cursor_row >= 0 && last_.cursor_row < rows;
  c.show_cursor(show, last_.cursor_col, last_.cursor_row);
}

void ConsoleBackend::bell() {
  MessageBeep(MB_OK);
}

InputEvent ConsoleBackend::next_event() {
  return next_terminal_event(console_->restored, pending_, [this] { return read_one(); });
}

// Waits up to 200 ms, takes as many as 32 records, queues what they yield and returns the oldest
// event; the others stay in `pending_`. Nothing is returned on a timeout or a failed read.
std::optional<InputEvent> ConsoleBackend::read_one() {
  Console& c = *console_;
  if (WaitForSingleObject(c.input, kPollMs) != WAIT_OBJECT_0) return std::nullopt;
  std::array<INPUT_RECORD, 32> records{};
  DWORD count = 0;
  if (!ReadConsoleInputW(c.input, records.data(), static_cast<DWORD>(records.size()), &count)) {
    return std::nullopt;
  }
  for (DWORD i = 0; i < count; ++i) {
    const INPUT_RECORD& record = records[i];
    switch (record.EventType) {
      case KEY_EVENT: {
        // Leaves the switch, not the loop: keys pressed while the notice is up are dropped, and
        // the next record is looked at.
        if (too_small()) break;
        const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
        const std::optional<InputEvent> event = console_ui::key_event(key);
        if (!event) {
          // A character with no CP437 byte is refused audibly.
          if (key.bKeyDown && key.uChar.UnicodeChar >= 0x20) bell();
          break;
        }
        // A held key may come as one record with a count: 3 queues three events, and 0 is taken as
        // 1.
        for (WORD n = 0; n < std::max<WORD>(key.wRepeatCount, 1); ++n) pending_.push_back(*event);
        break;
      }
      case MOUSE_EVENT: {
        // Called before the size is tested, so that no mouse record bypasses it, even while the
        // notice is up.
        const std::optional<InputEvent> event =
            console_ui::mouse_event(record.Event.MouseEvent, c.left_down);
        // The window can be larger than the Screen; a click beyond its last column or row has no
        // cell to go to.
        if (event && !too_small() && event->col < Screen::kWidth && event->row < Screen::kHeight) {
          pending_.push_back(*event);
        }
        break;
      }
      case WINDOW_BUFFER_SIZE_EVENT: {
        // Measured first, because draw and too_small go by the new size. The redraw uses the last
        // picture, and the queued event then tells the reader of the change.
        c.measure();
        drawn_.reset();
        draw();
        InputEvent event;
        event.type = InputEvent::Type::kResize;
        pending_.push_back(event);
        break;
      }
      default:
        break;
    }
  }
  // The records read may have yielded nothing, as a change of focus does.
  if (pending_.empty()) return std::nullopt;
  const InputEvent first = pending_.front();
  pending_.pop_front();
  return first;
}

}  // namespace zembra::toolkit
