#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "board/recovery.h"
#include "board/sort.h"
#include "board/undo.h"
#include "support/temp_dir.h"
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

// The board in order of its names, or in the reverse order it was written
// in: nothing in between.
std::string order_of(TestBoard& board) {
  std::string why;
  if (!board_consistent(board, why)) return "inconsistent: " + why;
  const auto name = [&board](int n) { return board.record(n).description(); };
  bool sorted = true, reversed = true;
  for (int n = 1; n <= kConferences; ++n) {
    char expected[16];
    std::snprintf(expected, sizeof expected, "Conference %03d", n);
    sorted = sorted && name(n) == expected;
    std::snprintf(expected, sizeof expected, "Conference %03d", kConferences + 1 - n);
    reversed = reversed && name(n) == expected;
  }
  return sorted ? "sorted" : reversed ? "reversed" : "half sorted";
}

// Runs the change in a child process; returns its pid.
pid_t start(TestBoard& board, const std::function<bool(board::Board&)>& change) {
  const pid_t pid = fork();
  if (pid == 0) {
    try {
      if (!change(board.board())) _exit(3);
    } catch (...) {
      _exit(2);
    }
    _exit(0);
  }
  return pid;
}

bool sort(board::Board& board) {
  return board::SortConferencesByName(board).finished;
}

// The undo of the sort of reversed_board(): every conference back.
bool undo_sort(board::Board& board) {
  board::UndoPlan plan;
  plan.entry.id = 1;
  plan.entry.change.kind = board::ChangeKind::kSort;
  plan.entry.change.effect.kind = board::Effect::Kind::kMoves;
  // The sort of a reversed board took each p to its mirror.
  for (int p = 1; p <= kConferences; ++p) {
    plan.entry.change.effect.moves.push_back(
        {static_cast<std::int16_t>(p), static_cast<std::int16_t>(kConferences + 1 - p)});
  }
  return board::apply_undo(board, plan).complete();
}

struct Killed {
  const char* name;
  bool sorted_first;  // the board is sorted before the change
  bool (*change)(board::Board&);
};

class CrashSafety : public ::testing::TestWithParam<Killed> {};

// A sort or an undo killed at any moment leaves, after the next start, the
// board as before or as after it: never half sorted.
TEST_P(CrashSafety, AChangeKilledAtAnyMomentIsPutRightAtTheNextStart) {
  // Boards live on a memory file system when there is one, to keep the runs short.
  MemoryTempDir memory;
  const mkboard::BoardSpec spec = reversed_board();
  const auto fresh = [&spec] {
    auto board = std::make_unique<TestBoard>(spec);
    if (GetParam().sorted_first) board::SortConferencesByName(board->board());
    return board;
  };
  const std::string before = GetParam().sorted_first ? "sorted" : "reversed";
  const std::string after = GetParam().sorted_first ? "reversed" : "sorted";

  // One change left to finish shows how long it takes, and that it works.
  Clock::duration change_time{};
  {
    std::unique_ptr<TestBoard> board = fresh();
    const Clock::time_point begun = Clock::now();
    const pid_t pid = start(*board, GetParam().change);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    change_time = Clock::now() - begun;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(order_of(*board), after);
  }

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long long> delay_us(
      0, std::chrono::duration_cast<std::chrono::microseconds>(change_time).count());
  int killed = 0, recovered = 0, finished = 0;
  // A few boards at a time, each change killed at its own moment.
  for (int first = 0; first < kRuns; first += kBatch) {
    struct Run {
      std::unique_ptr<TestBoard> board;
      long long delay = 0;
      pid_t pid = 0;
    };
    std::vector<Run> runs(static_cast<std::size_t>(std::min(kBatch, kRuns - first)));
    for (Run& run : runs) {
      run.board = fresh();
      run.delay = delay_us(random);
    }
    std::sort(runs.begin(), runs.end(),
              [](const Run& a, const Run& b) { return a.delay < b.delay; });
    const Clock::time_point begun = Clock::now();
    for (Run& run : runs) run.pid = start(*run.board, GetParam().change);
    for (Run& run : runs) {
      std::this_thread::sleep_until(begun + std::chrono::microseconds(run.delay));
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
        ASSERT_EQ(WEXITSTATUS(status), 0) << "the change failed on its own";
        ++finished;
      }
    }
    for (Run& run : runs) {
      run.board->reopen();
      const board::RecoveryStatus recovery =
          board::RecoverInterruptedSwap(run.board->board()).status;
      if (recovery != board::RecoveryStatus::kNothing) {
        ASSERT_TRUE(recovery == board::RecoveryStatus::kRolledBack ||
                    recovery == board::RecoveryStatus::kFinished);
        ++recovered;
      }
      const std::string order = order_of(*run.board);
      ASSERT_TRUE(order == before || order == after)
          << "killed after " << run.delay << " us: " << order;
    }
  }
  std::printf(
      "%d runs: %d killed during the change, %d of them put right at the start; %d "
      "finished first\n",
      kRuns, killed, recovered, finished);
  RecordProperty("killed", killed);
  RecordProperty("recovered", recovered);
  EXPECT_GT(recovered, 0);
}

INSTANTIATE_TEST_SUITE_P(Changes, CrashSafety,
                         ::testing::Values(Killed{"Sort", false, sort},
                                           Killed{"UndoOfTheSort", true, undo_sort}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zembra::testing
