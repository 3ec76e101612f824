// Bytes the curses backend sends to a terminal: a caption change (the list
// window's progress during a swap or the sort) against drawing a whole window
// screen. The backend runs on a pseudo-terminal whose other side is counted.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include "toolkit/curses/curses_backend.h"
#include "toolkit/screen.h"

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
    std::unique_lock lock(mutex_);
    const std::size_t before = bytes_;
    const int mark = marks_ + 1;
    lock.unlock();
    action();
    if (write(slave_, "", 1) != 1) throw std::runtime_error("write to the pty failed");
    lock.lock();
    seen_.wait(lock, [&] { return marks_ >= mark; });
    return bytes_ - before;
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

}  // namespace
