// Bytes the curses backend sends to a terminal: a caption change (the list
// window's progress during a swap or the sort) against drawing a whole window
// screen, and the program's own rebuild of the list after a sort against the
// cells it changed. The backend runs on a pseudo-terminal whose other side is
// counted.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "bench_boards.h"
#include "board/sort.h"
#include "curses/curses_backend.h"
#include "host/text.h"
#include "list_on_screen.h"
#include "toolkit/screen.h"
#include "windows/conference_list/fill.h"

namespace {

using zembra::toolkit::CursesBackend;
using zembra::toolkit::Screen;

// A pseudo-terminal of 80 x 25 whose output a thread keeps draining (a full
// screen can exceed the kernel's buffer), counting bytes. A NUL written after
// a present marks where that present's output ends; curses never sends one.
class CountingPty {
 public:
  CountingPty() {
    winsize size{};
    size.ws_col = Screen::kWidth;
    size.ws_row = Screen::kHeight;
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
      throw std::runtime_error("openpty failed");
    }
    out_ = fdopen(dup(slave_), "w");
    in_ = fdopen(dup(slave_), "r");
    reader_ = std::thread([this] { drain(); });
  }
  ~CountingPty() {
    std::fclose(out_);
    std::fclose(in_);
    close(slave_);  // the reader sees the end and stops
    reader_.join();
    close(master_);
  }

  CursesBackend::Terminal terminal() const { return {"xterm-256color", out_, in_}; }

  // Bytes the terminal received while `action` ran.
  template <typename Action>
  std::size_t count(Action action) {
    const std::size_t before = received();
    action();
    return received() - before;
  }

  // Bytes received so far, once everything written until now has arrived.
  std::size_t received() {
    std::unique_lock lock(mutex_);
    const int mark = marks_ + 1;
    lock.unlock();
    if (write(slave_, "", 1) != 1) throw std::runtime_error("write to the pty failed");
    lock.lock();
    seen_.wait(lock, [&] { return marks_ >= mark; });
    return bytes_;
  }

 private:
  void drain() {
    char buffer[4096];
    for (;;) {
      const ssize_t got = read(master_, buffer, sizeof buffer);
      if (got <= 0) return;
      std::lock_guard lock(mutex_);
      for (ssize_t i = 0; i < got; ++i) {
        if (buffer[i] == '\0') {
          ++marks_;
        } else {
          ++bytes_;
        }
      }
      seen_.notify_all();
    }
  }

  int master_ = -1;
  int slave_ = -1;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  std::thread reader_;
  std::mutex mutex_;
  std::condition_variable seen_;
  std::size_t bytes_ = 0;
  int marks_ = 0;
};

void put_text(Screen& screen, int col, int row, std::string_view text, int fore, int back) {
  for (char c : text) {
    if (col >= Screen::kWidth) break;
    auto& cell = screen.at(col++, row);
    cell.ch = static_cast<std::uint8_t>(c);
    cell.fore = static_cast<std::uint8_t>(fore);
    cell.back = static_cast<std::uint8_t>(back);
  }
}

// Something like the list window: a bordered 80 x 24 window with a title, a
// list of conferences, labels and buttons, over the desktop.
Screen list_window(std::string_view caption) {
  Screen screen;
  for (auto& cell : screen.cells) cell = {0xB0, 7, 1};
  for (int row = 0; row < 24; ++row) {
    for (int col = 0; col < Screen::kWidth; ++col) screen.at(col, row) = {' ', 0, 7};
  }
  for (int col = 1; col < 79; ++col) {
    screen.at(col, 0).ch = 0xC4;
    screen.at(col, 23).ch = 0xC4;
  }
  for (int row = 1; row < 23; ++row) {
    screen.at(0, row).ch = 0xB3;
    screen.at(79, row).ch = 0xB3;
  }
  screen.at(0, 0).ch = 0xDA;
  screen.at(79, 0).ch = 0xBF;
  screen.at(0, 23).ch = 0xC0;
  screen.at(79, 23).ch = 0xD9;
  put_text(screen, 1, 0, std::string(78, ' '), 15, 1);
  put_text(screen, (80 - static_cast<int>(caption.size())) / 2, 0, caption, 15, 1);
  put_text(screen, 11, 1, "Conference", 11, 7);
  put_text(screen, 48, 1, "SF_NETID", 11, 7);
  put_text(screen, 64, 1, "CN_NETID", 11, 7);
  for (int line = 0; line < 12; ++line) {
    const std::string number = std::to_string(line + 1);
    std::string text = std::string(4 - number.size(), ' ') + number + "  General Discussion Area " +
                       std::to_string(line * 7 % 13);
    text.resize(46, ' ');
    text += "SFNET" + std::to_string(line) + "          CNET" + std::to_string(line);
    text.resize(76, ' ');
    put_text(screen, 2, 2 + line, text, line == 0 ? 15 : 0, line == 0 ? 1 : 7);
  }
  put_text(screen, 5, 14, "MOVE FROM:", 14, 7);
  put_text(screen, 5, 15, "SOURCE", 14, 7);
  put_text(screen, 5, 17, "MOVE TO:", 10, 7);
  put_text(screen, 5, 18, "DESTINATION", 10, 7);
  for (auto [col, label] :
       {std::pair{3, "  Edit   "}, {16, "  Swap   "}, {29, "AlphaBetize"}, {66, "  Exit   "}}) {
    put_text(screen, col, 21, std::string("[ ") + label + " ]", 0, 3);
  }
  return screen;
}

int changed_cells(const Screen& a, const Screen& b) {
  int changed = 0;
  for (std::size_t i = 0; i < a.cells.size(); ++i) changed += a.cells[i] == b.cells[i] ? 0 : 1;
  return changed;
}

// Two progress captions the list window really shows, presented in turn: the
// bytes that reach the terminal against the cells that changed.
void BM_CaptionChange(benchmark::State& state, const char* before, const char* after) {
  CountingPty pty;
  CursesBackend backend(pty.terminal());
  const Screen frames[2] = {list_window(before), list_window(after)};
  backend.present(frames[1]);
  std::size_t bytes = 0;
  int next = 0;
  for (auto _ : state) {
    bytes += pty.count([&] { backend.present(frames[next]); });
    next ^= 1;
  }
  state.counters["terminal_bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  state.counters["changed_cells"] = changed_cells(frames[0], frames[1]);
}
BENCHMARK_CAPTURE(BM_CaptionChange, countdown, "Removing Area = 12", "Removing Area = 11");
BENCHMARK_CAPTURE(BM_CaptionChange, swapping, "Swapping 3 to  12", "Swapping 4 to  13");

void BM_FullRedraw(benchmark::State& state) {
  CountingPty pty;
  CursesBackend backend(pty.terminal());
  const Screen blank;
  const Screen window = list_window("Listview");
  std::size_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    pty.count([&] { backend.present(blank); });
    state.ResumeTiming();
    bytes += pty.count([&] { backend.present(window); });
  }
  state.counters["terminal_bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FullRedraw);

// The curses backend on the counting terminal, its input replaced by steps
// the benchmark runs between two frames of the event loop.
class SteppedTerminal : public zembra::toolkit::Backend {
 public:
  explicit SteppedTerminal(CursesBackend& curses) : curses_(curses) {}
  void then(std::function<void()> step) { steps_.push_back(std::move(step)); }
  void present(const Screen& screen) override { curses_.present(screen); }
  void bell() override {}
  zembra::toolkit::InputEvent next_event() override {
    zembra::toolkit::InputEvent event;
    if (steps_.empty()) {
      event.type = zembra::toolkit::InputEvent::Type::kEndOfInput;
      return event;
    }
    const std::function<void()> step = std::move(steps_.front());
    steps_.pop_front();
    step();
    event.type = zembra::toolkit::InputEvent::Type::kNothing;
    return event;
  }

 private:
  CursesBackend& curses_;
  std::deque<std::function<void()>> steps_;
};

// What the changed cells between two frames must cost at least: each one's
// glyph in UTF-8, and a cursor move (ESC [ row ; col H) to each run of them.
struct Change {
  int cells = 0;
  std::size_t glyph_bytes = 0;
  std::size_t cursor_bytes = 0;
};

Change change_between(const Screen& a, const Screen& b) {
  Change change;
  for (int row = 0; row < Screen::kHeight; ++row) {
    bool in_run = false;
    for (int col = 0; col < Screen::kWidth; ++col) {
      const bool changed = a.at(col, row) != b.at(col, row);
      if (changed) {
        ++change.cells;
        change.glyph_bytes +=
            zembra::host::cp437_to_utf8(std::string(1, static_cast<char>(b.at(col, row).ch)))
                .size();
        if (!in_run) {
          change.cursor_bytes +=
              4 + std::to_string(row + 1).size() + std::to_string(col + 1).size();
        }
      }
      in_run = changed;
    }
  }
  return change;
}

// AlphaBetize's rebuild of the list after the sort of 999 conferences in
// reverse order: the countdown and the new lines, as the program presents
// them on the terminal.
void BM_RebuildAfterSort(benchmark::State& state) {
  const zembra::mkboard::BoardSpec spec = zembra::bench::reversed_board(999);
  std::size_t bytes = 0;
  Change change;
  for (auto _ : state) {
    zembra::bench::BenchBoard board(spec, zembra::bench::kMemory);
    CountingPty pty;
    CursesBackend curses(pty.terminal());
    SteppedTerminal terminal(curses);
    zembra::bench::ListOnScreen app(terminal, board.paths());
    std::size_t before = 0;
    Screen shown;
    terminal.then([&] {
      zembra::board::SortConferencesByName(
          *app.session.board, zembra::windows::conference_list::list_caption_progress(app.session));
    });
    terminal.then([&] {
      before = pty.received();
      shown = app.ui.screen();
      zembra::windows::conference_list::RebuildList(app.session);
    });
    terminal.then([&] {
      bytes += pty.received() - before;
      change = change_between(shown, app.ui.screen());
    });
    app.ui.run("Listview");
  }
  state.counters["terminal_bytes"] =
      benchmark::Counter(static_cast<double>(bytes), benchmark::Counter::kAvgIterations);
  state.counters["changed_cells"] = change.cells;
  state.counters["cell_bytes"] = static_cast<double>(change.glyph_bytes);
  state.counters["cursor_bytes"] = static_cast<double>(change.cursor_bytes);
}
BENCHMARK(BM_RebuildAfterSort)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
