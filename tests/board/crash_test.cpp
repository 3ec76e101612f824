#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "board/recovery.h"
#include "board/sort.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kConferences = 200;
#ifdef __SANITIZE_ADDRESS__
// Under the sanitizers the point is memory errors, not the spread of kills.
constexpr int kRuns = 20;
#else
constexpr int kRuns = 100;
#endif
constexpr int kBatch = 5;

// Names in reverse order, so the sort makes many exchanges; some conferences
// have no .HST file, so the conditional renames are cut short too.
mkboard::BoardSpec reversed_board() {
  std::vector<std::string> names;
  for (int i = kConferences; i >= 1; --i) {
    char name[16];
    std::snprintf(name, sizeof name, "Conference %03d", i);
    names.push_back(name);
  }
  mkboard::BoardSpec spec = named_board(names);
  for (std::size_t i = 0; i < spec.conferences.size(); i += 7) spec.conferences[i].has_hst = false;
  return spec;
}

// Boards live on a memory file system when there is one, to keep the runs short.
class MemoryTempDir {
 public:
  MemoryTempDir() {
    const char* old = getenv("TMPDIR");
    if (old) saved_ = old;
    had_ = old != nullptr;
    if (std::filesystem::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0) {
      setenv("TMPDIR", "/dev/shm", 1);
    }
  }
  ~MemoryTempDir() {
    if (had_) {
      setenv("TMPDIR", saved_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  std::string saved_;
  bool had_ = false;
};

// Runs the sort in a child process; returns how it ended.
pid_t start_sort(TestBoard& board) {
  const pid_t pid = fork();
  if (pid == 0) {
    try {
      if (!board::SortConferencesByName(board.board()).finished) _exit(3);
    } catch (...) {
      _exit(2);
    }
    _exit(0);
  }
  return pid;
}

TEST(CrashSafety, ASortKilledAtAnyMomentIsPutRightAtTheNextStart) {
  MemoryTempDir memory;
  const mkboard::BoardSpec spec = reversed_board();

  // One sort left to finish shows how long a sort takes, and that it sorts.
  Clock::duration sort_time{};
  {
    TestBoard board(spec);
    const Clock::time_point start = Clock::now();
    const pid_t pid = start_sort(board);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    sort_time = Clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(board.record(1).description(), "Conference 001");
    EXPECT_EQ(board.record(kConferences).description(), "Conference 200");
  }

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long long> delay_us(
      0, std::chrono::duration_cast<std::chrono::microseconds>(sort_time).count());
  int killed = 0, rolled_back = 0, finished = 0;
  // A few boards at a time, each sort killed at its own moment.
  for (int first = 0; first < kRuns; first += kBatch) {
    struct Run {
      std::unique_ptr<TestBoard> board;
      long long delay = 0;
      pid_t pid = 0;
    };
    std::vector<Run> runs(static_cast<std::size_t>(std::min(kBatch, kRuns - first)));
    for (Run& run : runs) {
      run.board = std::make_unique<TestBoard>(spec);
      run.delay = delay_us(random);
    }
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.delay < b.delay; });
    const Clock::time_point start = Clock::now();
    for (Run& run : runs) run.pid = start_sort(*run.board);
    for (Run& run : runs) {
      std::this_thread::sleep_until(start + std::chrono::microseconds(run.delay));
      kill(run.pid, SIGKILL);
    }
    // Every child shares every board's open files (and so their locks) until
    // it is gone, so all are reaped before any board is opened again.
    for (Run& run : runs) {
      int status = 0;
      ASSERT_EQ(waitpid(run.pid, &status, 0), run.pid);
      if (WIFSIGNALED(status)) {
        ++killed;
      } else {
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the sort failed on its own";
        ++finished;
      }
    }
    for (Run& run : runs) {
      run.board->reopen();
      const board::RecoveryStatus recovery =
          board::RecoverInterruptedSwap(run.board->board()).status;
      if (recovery != board::RecoveryStatus::kNothing) {
        ASSERT_EQ(recovery, board::RecoveryStatus::kRolledBack);
        ++rolled_back;
      }
      std::string why;
      ASSERT_TRUE(board_consistent(*run.board, why))
          << "killed after " << run.delay << " us: " << why;
    }
  }
  std::printf(
      "%d runs: %d killed during the sort, %d of them inside a swap and rolled back; %d "
      "finished first\n",
      kRuns, killed, rolled_back, finished);
  RecordProperty("killed", killed);
  RecordProperty("rolled_back", rolled_back);
  EXPECT_GT(rolled_back, 0);
}

}  // namespace
}  // namespace zembra::testing
