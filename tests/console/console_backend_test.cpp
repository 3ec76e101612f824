// The console backend on a real console: the test types into the console's
// input (WriteConsoleInputW) and reads its cells back (ReadConsoleOutputW),
// as a user and the screen would.
#include <windows.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "console/console_backend.h"
#include "host/signals.h"
#include "host/text.h"

namespace zembra::toolkit {
namespace {

// Read and write access are both asked for, as WriteConsoleInputW needs the one and
// ReadConsoleOutputW the other. Console names open only with OPEN_EXISTING. The caller closes the
// handle.
HANDLE open_console(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

// The cell at (col, row) of whatever screen the console shows now.
CHAR_INFO shown_at(int col, int row) {
  // CONOUT$ names the screen buffer that is active at the moment of opening, so it is opened anew
  // for each look. A handle kept from earlier would go on reading its own buffer after another
  // came to the front.
  const HANDLE shown = open_console(L"CONOUT$");
  CHAR_INFO cell{};
  // Both corners of the rectangle are inclusive, so the same column and row twice is one cell.
  SMALL_RECT where{static_cast<SHORT>(col), static_cast<SHORT>(row), static_cast<SHORT>(col),
                   static_cast<SHORT>(row)};
  ReadConsoleOutputW(shown, &cell, {1, 1}, {0, 0}, &where);
  CloseHandle(shown);
  return cell;
}

// A single key press. ch is the character the key types, 0 for keys such as the arrows that type
// none, and state holds the Shift, Ctrl and Alt flags.
INPUT_RECORD key_record(WORD virtual_key, wchar_t ch, DWORD state = 0) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = TRUE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = virtual_key;
  record.Event.KeyEvent.uChar.UnicodeChar = ch;
  record.Event.KeyEvent.dwControlKeyState = state;
  return record;
}

// buttons holds the buttons that are down after the event, so 0 stands for a release. For
// MOUSE_WHEELED its high word is the signed wheel movement instead.
INPUT_RECORD mouse_record(int col, int row, DWORD buttons, DWORD flags) {
  INPUT_RECORD record{};
  record.EventType = MOUSE_EVENT;
  record.Event.MouseEvent.dwMousePosition = {static_cast<SHORT>(col), static_cast<SHORT>(row)};
  record.Event.MouseEvent.dwButtonState = buttons;
  record.Event.MouseEvent.dwEventFlags = flags;
  return record;
}

// Makes the console the process's standard output around each test, since ConsoleBackend is built
// without being handed any handles. The tests type through input_ and look through shown_at().
class OnTheConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    input_ = open_console(L"CONIN$");
    ASSERT_NE(input_, INVALID_HANDLE_VALUE) << "the suite needs a console";
    // The test's report goes to a file; the program's standard output is the
    // console, as when a user starts it.
    report_ = GetStdHandle(STD_OUTPUT_HANDLE);
    screen_ = open_console(L"CONOUT$");
    // Comes after report_ has taken the old handle, which could not be asked for once it is
    // replaced.
    SetStdHandle(STD_OUTPUT_HANDLE, screen_);
    // What the terminal under the console may have answered to its queries
    // is not the test's typing.
    Sleep(50);
    // The flush follows the pause, because an answer that arrived after the flush would be read as
    // the first event of a test.
    FlushConsoleInputBuffer(input_);
  }
  void TearDown() override {
    // Standard output is put back before screen_ is closed, so that it never names a closed
    // handle.
    SetStdHandle(STD_OUTPUT_HANDLE, report_);
    CloseHandle(screen_);
    CloseHandle(input_);
  }

  // Queues all the records in one call, in order. A failed ASSERT here leaves this function but
  // not the test that called it.
  void type(const std::vector<INPUT_RECORD>& records) {
    DWORD written = 0;
    ASSERT_TRUE(
        WriteConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &written));
  }

  HANDLE input_ = INVALID_HANDLE_VALUE;
  HANDLE screen_ = INVALID_HANDLE_VALUE;
  // Borrowed from the process and handed back in TearDown, so it is not closed here.
  HANDLE report_ = INVALID_HANDLE_VALUE;
};

// The backend lives in the inner block, so its destructor has run by the time the cells are
// compared with those seen before it started.
TEST_F(OnTheConsole, CellsShowTheirGlyphInTheirDosColoursAndTheConsoleComesBack) {
  // This is screen_, as SetUp installed it. GetConsoleMode at the end succeeds only if the backend
  // left this handle open.
  const HANDLE first = GetStdHandle(STD_OUTPUT_HANDLE);
  const CHAR_INFO before = shown_at(0, 0);
  {
    ConsoleBackend console;
    Screen screen;
    // A cell is its CP437 byte, its text colour and its background colour, in that order.
    screen.at(0, 0) = {0x01, 14, 1};   // smiling face, yellow on blue
    screen.at(1, 0) = {0xB3, 15, 7};   // vertical line, bright white on white
    screen.at(2, 0) = {0x1B, 0, 4};    // the arrow of ESC, never the control
    screen.at(79, 24) = {'Z', 12, 8};  // bright back colours too
    console.present(screen);
    // The console's attribute is background * 16 + text colour: 14 on 1 gives 0x1E, and 12 on 8
    // gives 0x8C. The cell at (3, 0) was never set and shows a Screen's default, a space in 0x07.
    const struct {
      int col, row;
      char32_t glyph;
      WORD attributes;
    } kCells[] = {
        {0, 0, U'\u263A', 0x1E}, {1, 0, U'\u2502', 0x7F}, {2, 0, U'\u2190', 0x40},
        {79, 24, U'Z', 0x8C},    {3, 0, U' ', 0x07},
    };
    for (const auto& expected : kCells) {
      const CHAR_INFO cell = shown_at(expected.col, expected.row);
      EXPECT_EQ(static_cast<char32_t>(cell.Char.UnicodeChar), expected.glyph) << expected.col;
      EXPECT_EQ(cell.Attributes, expected.attributes) << expected.col;
    }
    // A second present() with one changed cell checks that later drawings reach the console too,
    // not just the first.
    screen.at(0, 0).ch = 'A';
    console.present(screen);
    EXPECT_EQ(shown_at(0, 0).Char.UnicodeChar, L'A');
  }
  // The console's own screen is in front again, as it was.
  const CHAR_INFO after = shown_at(0, 0);
  EXPECT_EQ(after.Char.UnicodeChar, before.Char.UnicodeChar);
  EXPECT_EQ(after.Attributes, before.Attributes);
  DWORD mode = 0;
  EXPECT_TRUE(GetConsoleMode(first, &mode));
}

TEST_F(OnTheConsole, KeysArriveAsTheToolkitsKeys) {
  ConsoleBackend console;
  // Anything queued while the backend started is dropped, so the first event read belongs to the
  // first record typed.
  FlushConsoleInputBuffer(input_);
  // Each row pairs a record with the one event it must become. ch stays 0 for keys that are no
  // character, even where the record carries one, as Enter does with its carriage return.
  const struct {
    INPUT_RECORD record;
    Key key;
    std::uint8_t ch;
    bool alt;
    bool ctrl;
  } kKeys[] = {
      {key_record(VK_UP, 0), Key::kUp, 0, false, false},
      {key_record(VK_DOWN, 0), Key::kDown, 0, false, false},
      {key_record(VK_LEFT, 0), Key::kLeft, 0, false, false},
      {key_record(VK_RIGHT, 0), Key::kRight, 0, false, false},
      {key_record(VK_HOME, 0), Key::kHome, 0, false, false},
      {key_record(VK_END, 0), Key::kEnd, 0, false, false},
      {key_record(VK_PRIOR, 0), Key::kPageUp, 0, false, false},
      {key_record(VK_NEXT, 0), Key::kPageDown, 0, false, false},
      {key_record(VK_F1, 0), Key::kF1, 0, false, false},
      {key_record(VK_F4, 0, LEFT_ALT_PRESSED), Key::kF4, 0, true, false},
      {key_record(VK_F4, 0, RIGHT_CTRL_PRESSED), Key::kF4, 0, false, true},
      {key_record(VK_ESCAPE, 0x1B), Key::kEscape, 0, false, false},
      {key_record(VK_RETURN, L'\r'), Key::kEnter, 0, false, false},
      {key_record(VK_TAB, L'\t'), Key::kTab, 0, false, false},
      {key_record(VK_TAB, 0, SHIFT_PRESSED), Key::kBackTab, 0, false, false},
      {key_record(VK_BACK, 0x08), Key::kBackspace, 0, false, false},
      {key_record('S', L's', LEFT_ALT_PRESSED), Key::kChar, 's', true, false},
      {key_record(VK_SPACE, L' ', LEFT_ALT_PRESSED), Key::kSpace, ' ', true, false},
      {key_record('E', L'\u00E9'), Key::kChar, 0x82, false, false},  // é
      // AltGr types its character, as no Alt combination.
      {key_record('Q', L'@', RIGHT_ALT_PRESSED | LEFT_CTRL_PRESSED), Key::kChar, '@', false, false},
  };
  std::vector<INPUT_RECORD> records;
  for (const auto& k : kKeys) records.push_back(k.record);
  // Released keys, Shift alone and a character with no CP437 byte bring
  // nothing.
  INPUT_RECORD released = key_record(VK_UP, 0);
  released.Event.KeyEvent.bKeyDown = FALSE;
  // The three silent records go in right after the first key, giving Up, released Up, Shift, the
  // euro sign, Down. An event made from one of them would turn up where Down is expected.
  records.insert(records.begin() + 1, released);
  records.insert(records.begin() + 2, key_record(VK_SHIFT, 0, SHIFT_PRESSED));
  records.insert(records.begin() + 3, key_record('E', L'\u20AC'));
  type(records);
  for (const auto& expected : kKeys) {
    const InputEvent event = console.next_event();
    // Stops at the first event of another kind, as the key fields below mean nothing for it.
    ASSERT_EQ(event.type, InputEvent::Type::kKey);
    EXPECT_EQ(event.key, expected.key) << static_cast<int>(expected.key);
    EXPECT_EQ(event.ch, expected.ch) << static_cast<int>(expected.key);
    EXPECT_EQ(event.alt, expected.alt) << static_cast<int>(expected.key);
    EXPECT_EQ(event.ctrl, expected.ctrl) << static_cast<int>(expected.key);
  }
}

// Eight records go in and six events come out, since the plain move and the drag give none. The
// release is reported at (11, 5), where the button came up, not at (10, 5), where it went down. A
// double click arrives as one more press.
TEST_F(OnTheConsole, TheMouseClicksDoubleClicksAndTurnsItsWheel) {
  ConsoleBackend console;
  FlushConsoleInputBuffer(input_);
  // The wheel movement sits in the high word: 120 becomes 0x00780000. -120 passes through WORD
  // first, giving 0xFF88 and then 0xFF880000, so no sign bits spill into the rest.
  type({
      mouse_record(10, 5, 0, MOUSE_MOVED),  // moving alone is nothing
      mouse_record(10, 5, FROM_LEFT_1ST_BUTTON_PRESSED, 0),
      mouse_record(11, 5, FROM_LEFT_1ST_BUTTON_PRESSED, MOUSE_MOVED),  // a drag: nothing
      mouse_record(11, 5, 0, 0),
      mouse_record(11, 5, FROM_LEFT_1ST_BUTTON_PRESSED, DOUBLE_CLICK),
      mouse_record(11, 5, 0, 0),
      mouse_record(20, 9, static_cast<DWORD>(120) << 16, MOUSE_WHEELED),
      mouse_record(20, 9, static_cast<DWORD>(static_cast<WORD>(-120)) << 16, MOUSE_WHEELED),
  });
  const struct {
    MouseAction action;
    int col, row;
  } kExpected[] = {
      {MouseAction::kPress, 10, 5},   {MouseAction::kRelease, 11, 5},
      {MouseAction::kPress, 11, 5},   {MouseAction::kRelease, 11, 5},
      {MouseAction::kWheelUp, 20, 9}, {MouseAction::kWheelDown, 20, 9},
  };
  for (const auto& expected : kExpected) {
    const InputEvent event = console.next_event();
    ASSERT_EQ(event.type, InputEvent::Type::kMouse);
    EXPECT_EQ(event.mouse, expected.action);
    EXPECT_EQ(event.col, expected.col);
    EXPECT_EQ(event.row, expected.row);
  }
}

TEST_F(OnTheConsole, AResizeIsTold) {
  ConsoleBackend console;
  FlushConsoleInputBuffer(input_);
  // The record alone stands for the resize; the window itself keeps its size.
  INPUT_RECORD resized{};
  resized.EventType = WINDOW_BUFFER_SIZE_EVENT;
  resized.Event.WindowBufferSizeEvent.dwSize = {80, 25};
  type({resized});
  EXPECT_EQ(console.next_event().type, InputEvent::Type::kResize);
}

TEST_F(OnTheConsole, CtrlCEndsTheRunBetweenTwoEvents) {
  // The handlers must be in place before Ctrl+C is raised, because the default handling would end
  // the test process.
  host::install_termination_handlers();
  // A request left from earlier would end next_event() without any Ctrl+C.
  host::clear_termination_request();
  ConsoleBackend console;
  FlushConsoleInputBuffer(input_);
  // Group 0 sends the event to every process on this console, this one included. Windows runs the
  // handler on a thread of its own, so the request can come while next_event() is already running.
  ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
  const InputEvent event = console.next_event();
  EXPECT_EQ(event.type, InputEvent::Type::kTerminate);
  EXPECT_EQ(host::termination_signal(), SIGINT);
  // The request belongs to the whole process, so it is cleared for the tests that follow.
  host::clear_termination_request();
}

}  // namespace
}  // namespace zembra::toolkit
