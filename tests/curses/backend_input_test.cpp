// The terminal backend on a pseudo-terminal: what it makes of the bytes a
// terminal sends, and of a terminal that goes away.
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "curses/curses_backend.h"
#include "curses/terminal_check.h"
#include "host/signals.h"

namespace zembra::toolkit {
namespace {

// The program's side is a terminal; the test plays the terminal emulator
// on the other side.
class PseudoTerminal {
 public:
  // openpty() fills in the emulator's side first, then the program's. A failure aborts, as a
  // constructor cannot use the ASSERT macros.
  explicit PseudoTerminal(int cols = 80, int rows = 25) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(cols);
    size.ws_row = static_cast<unsigned short>(rows);
    if (openpty(&emulator_, &program_, nullptr, nullptr, &size) != 0) std::abort();
    // Only the emulator's side is non-blocking, which lets drain() stop when there is nothing more
    // to read.
    fcntl(emulator_, F_SETFL, O_NONBLOCK);
    // The stream takes over program_, so closing file_ closes the descriptor too.
    file_ = fdopen(program_, "r+");
  }
  ~PseudoTerminal() {
    hang_up();
    std::fclose(file_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  std::FILE* file() const { return file_; }
  int program_fd() const { return program_; }
  // A short write aborts, since a sequence cut in the middle would test something else.
  void send(std::string_view bytes) const {
    if (write(emulator_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      std::abort();
  }
  // Reads what the program drew, so that its writes never block.
  void drain() const {
    char buffer[4096];
    // With nothing left to read, read() returns -1 and the loop ends.
    while (read(emulator_, buffer, sizeof buffer) > 0) {
    }
  }
  // Closing the emulator's side is what the program sees as a hang-up. The -1 makes a second call,
  // such as the destructor's, do nothing instead of closing a number that may belong to another
  // file by then.
  void hang_up() {
    if (emulator_ >= 0) close(emulator_);
    emulator_ = -1;
  }

 private:
  int emulator_ = -1;
  int program_ = -1;
  std::FILE* file_ = nullptr;
};

// Turns an event into short text, so that whole runs of events compare as lists and a failure is
// readable. Every mouse action but a press reads as "release", and Ctrl is not shown.
std::string describe(const InputEvent& e) {
  switch (e.type) {
    case InputEvent::Type::kTerminate:
      return "terminate";
    case InputEvent::Type::kMouse:
      return std::string(e.mouse == MouseAction::kPress ? "press " : "release ") +
             std::to_string(e.col) + "," + std::to_string(e.row);
    case InputEvent::Type::kKey:
      break;
    default:
      return "other";
  }
  std::string text = e.alt ? "Alt+" : "";
  switch (e.key) {
    case Key::kChar:
      // Characters appear as the number of their byte, so CP437 characters stay readable in a
      // report: 0x82 is "char 130".
      return text + "char " + std::to_string(e.ch);
    case Key::kDown:
      return text + "Down";
    case Key::kUp:
      return text + "Up";
    case Key::kHome:
      return text + "Home";
    case Key::kEnd:
      return text + "End";
    case Key::kPageDown:
      return text + "PgDn";
    case Key::kDelete:
      return text + "Delete";
    case Key::kF1:
      return text + "F1";
    default:
      return text + "key " + std::to_string(static_cast<int>(e.key));
  }
}

// Takes exactly n events, in order, and empties the program's output after each so that the
// pseudo-terminal does not fill up.
std::vector<std::string> next_events(CursesBackend& backend, const PseudoTerminal& pty, int n) {
  std::vector<std::string> seen;
  for (int i = 0; i < n; ++i) {
    seen.push_back(describe(backend.next_event()));
    pty.drain();
  }
  return seen;
}

TEST(CursesBackendInput, KeysInEveryFormAndNothingOfUnknownSequences) {
  // Ten events from all the bytes sent below. The unknown sequences add none, so the x after them
  // (120) must directly follow the second Down.
  const std::vector<std::string> expected = {"Down", "Down", "char 120", "Home", "End",
                                             "PgDn", "F1",   "F1",       "F1",   "Alt+char 115"};
  // The same bytes must give the same keys under every type, although terminfo describes different
  // sequences for each.
  for (const char* type : {"xterm-256color", "screen", "linux", "vt220"}) {
    SCOPED_TRACE(type);
    PseudoTerminal pty;
    CursesBackend backend({.type = type, .out = pty.file(), .in = pty.file()});
    pty.send(
        "\033[B\033OB"                // Down, normal and application form
        "\033[99~\033[1;99Q\033O5Zx"  // unknown sequences, then x
        "\033[1~\033[4~\033[6~"       // Home, End, PgDn as a VT220 sends them
        "\033OP\033[11~\033[[A"       // F1: xterm, VT220, the Linux console
        "\033s");                     // Alt+S
    EXPECT_EQ(next_events(backend, pty, static_cast<int>(expected.size())), expected);
  }
}

// All four reports are sent in one write. A final M is a press and a final m a release, and the
// position counts from 0 in the event: 5;3 becomes 4,2.
TEST(CursesBackendInput, APressAndReleaseInOneReadAreBothSeenInOrder) {
  PseudoTerminal pty;
  CursesBackend backend({.type = "xterm-256color", .out = pty.file(), .in = pty.file()});
  pty.drain();
  // SGR reports, 1-based: column 5, row 3.
  pty.send("\033[<0;5;3M\033[<0;5;3m\033[<0;9;4M\033[<0;9;4m");
  EXPECT_EQ(next_events(backend, pty, 4),
            (std::vector<std::string>{"press 4,2", "release 4,2", "press 8,3", "release 8,3"}));
}

// 0x82 and 0xAB are not valid UTF-8 here, yet each must come through as one character, 130 and
// 171. The escape sequence after them is still read as a key.
TEST(CursesBackendInput, TheCp437FormReadsTheTerminalsBytesAsCp437) {
  PseudoTerminal pty;
  CursesBackend backend(
      {.type = "xterm-256color", .out = pty.file(), .in = pty.file(), .form = OutputForm::kCp437});
  pty.send("\x82\xAB\033[B");
  EXPECT_EQ(next_events(backend, pty, 3),
            (std::vector<std::string>{"char 130", "char 171", "Down"}));
}

TEST(CursesBackendInput, AHangUpEndsTheRunAsSighupAtOnce) {
  // The request is shared by the process, so one left by another test would also read as
  // "terminate".
  host::clear_termination_request();
  PseudoTerminal pty;
  CursesBackend backend({.type = "xterm-256color", .out = pty.file(), .in = pty.file()});
  pty.drain();
  // The terminal is gone before the backend asks for input, so next_event() has to notice it
  // without any byte arriving.
  pty.hang_up();
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(describe(backend.next_event()), "terminate");
  EXPECT_EQ(host::termination_signal(), SIGHUP);
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  host::clear_termination_request();
}

TEST(CursesBackendInput, NothingTypedCountsWhileTheTerminalIsTooSmall) {
  host::clear_termination_request();
  // Smaller than the 80 x 25 that the other tests run in.
  PseudoTerminal pty(60, 20);
  CursesBackend backend({.type = "xterm-256color", .out = pty.file(), .in = pty.file()});
  // A key, a character, Enter and a click are already waiting when the notice is drawn. If one of
  // them counted, it would be the event returned instead of "terminate".
  pty.send("\033[Bx\r\033[<0;5;3M\033[<0;5;3m");
  backend.present(Screen{});  // the size notice
  pty.drain();
  // The backend reads the keys and the click meanwhile; then the terminal
  // goes away, and that is all it reports.
  std::thread emulator([&pty] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    pty.hang_up();
  });
  EXPECT_EQ(describe(backend.next_event()), "terminate");
  // The thread uses pty by reference, so it must end before pty is destroyed.
  emulator.join();
  host::clear_termination_request();
}

// A pipe serves as a descriptor that is open but no terminal. Each failing row has one thing
// wrong, and the message must name exactly that.
TEST(TerminalCheck, SaysWhyTheWindowsCannotBeDrawn) {
  PseudoTerminal pty;
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  const int tty = pty.program_fd();
  struct Case {
    int in, out;
    const char* type;
    const char* problem;  // nullptr: none
  };
  const Case cases[] = {
      {pipe_fds[0], tty, "xterm-256color", "standard input is not a terminal"},
      {tty, pipe_fds[1], "xterm-256color", "standard output is not a terminal"},
      {tty, tty, "", "TERM is not set"},
      {tty, tty, "no-such-terminal",
       "TERM=no-such-terminal names a terminal that terminfo does not know"},
      {tty, tty, "dumb", "TERM=dumb cannot move the cursor"},
      {tty, tty, "xterm-256color", nullptr},
      {tty, tty, "linux", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> problem = curses_ui::terminal_problem(c.in, c.out, c.type);
    // A null problem means that the terminal is good enough to draw on, so no message may come
    // back.
    if (c.problem == nullptr) {
      EXPECT_FALSE(problem) << c.type << ": " << problem.value_or("");
    } else {
      EXPECT_EQ(problem.value_or("(none)"), c.problem) << c.type;
    }
  }
  close(pipe_fds[0]);
  close(pipe_fds[1]);
}

}  // namespace
}  // namespace zembra::toolkit
