/*
 * Breaks a swap of conferences 3 and 12 at each write, rename and sync in turn and checks that the
 * board ends wholly swapped or wholly as it was. A run without a failure counts the operations of
 * one kind; then a fresh board is built for each number up to that count, and that operation
 * fails. The failure is either reported to the swap, which must undo its own work, or cuts it
 * short, which leaves the work to recovery after a reopen. Recovery is then made to fail in the
 * same way and run again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/recovery.h"
#include "board/swap.h"
#include "host/error.h"
#include "support/faults.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

constexpr host::FaultOp kOps[] = {host::FaultOp::kWrite, host::FaultOp::kRename,
                                  host::FaultOp::kSync};

// How many operations of that kind a successful swap of 3 and 12 makes.
int steps_of(host::FaultOp op) {
  TestBoard board(twelve_areas());
  // Operations are counted from 1, so a fault at 0 never strikes and only the counting is left. It
  // is armed after the board is built, as in the tests, so that step k means the same operation in
  // both.
  host::arm_fault({op, 0});
  board.swap(3, 12);
  const int count = host::fault_counter(op);
  host::disarm_faults();
  return count;
}

std::string journal(const TestBoard& board) {
  return (board.message_dir() / "ZEMBRA.JNL").string();
}

class SwapFaults : public ::testing::TestWithParam<host::FaultOp> {
 protected:
  // A failed ASSERT leaves a test at once, past its own disarm; without this the fault would still
  // be armed in the next test.
  void TearDown() override { host::disarm_faults(); }
};

TEST_P(SwapFaults, AFailedStepPutsEverythingBack) {
  const int steps = steps_of(GetParam());
  // With a count of 0 the loop would not run at all and the test would pass having checked
  // nothing.
  ASSERT_GT(steps, 0);
  for (int k = 1; k <= steps; ++k) {
    TestBoard board(twelve_areas());
    const std::string before = snapshot(board.dir());
    host::arm_fault({GetParam(), k, host::Err::kDiskFull});
    const board::SwapResult result = board.swap(3, 12);
    if (GetParam() == host::FaultOp::kSync && k == steps) {
      // Only the sync after the journal is gone: the swap is complete, and
      // says that the disk did not confirm the journal's removal.
      EXPECT_TRUE(result.done());
      ASSERT_TRUE(result.unconfirmed);
      EXPECT_EQ(result.unconfirmed->code(), host::Err::kDiskFull);
      std::string why;
      EXPECT_TRUE(board_consistent(board, why)) << why;
      // record() counts from 1 and original() from 0: position 3 now holds what was conference 12.
      EXPECT_EQ(board.record(3), board.original(11));
      continue;
    }
    ASSERT_FALSE(result.done()) << "step " << k << " failed silently";
    // Not being done is not enough: the swap must have cleaned up itself, with no recovery run
    // before the snapshot is compared.
    EXPECT_NE(result.status, board::SwapStatus::kLeftForRecovery);
    ASSERT_TRUE(result.error);
    EXPECT_EQ(result.error->code(), host::Err::kDiskFull);
    EXPECT_EQ(snapshot(board.dir()), before) << "step " << k;
  }
}

TEST_P(SwapFaults, RecoveryPutsBackASwapCutShortAtAnyStep) {
  const int steps = steps_of(GetParam());
  for (int k = 1; k <= steps; ++k) {
    TestBoard board(twelve_areas());
    const std::string before = snapshot(board.dir());
    // A crash leaves the swap as an exception instead of an error it could answer by undoing its
    // work, so the files stay as step k found them.
    host::arm_fault({GetParam(), k, host::Err::kDeviceIOError, /*crash=*/true});
    EXPECT_THROW(board.swap(3, 12), host::SimulatedCrash);
    host::disarm_faults();
    // Looked up before recovery runs, because recovery removes the journal and the checks below
    // depend on whether there was one.
    const bool left_journal = std::filesystem::exists(journal(board));

    board.reopen();
    const board::RecoveryResult report = board::RecoverInterruptedSwap(board.board());

    EXPECT_FALSE(std::filesystem::exists(journal(board)));
    EXPECT_FALSE(std::filesystem::exists(board.message_dir() / "ZEMBRA.JNT"));
    if (left_journal) {
      EXPECT_TRUE(report.status == board::RecoveryStatus::kRolledBack ||
                  report.status == board::RecoveryStatus::kFinished)
          << "step " << k;
    } else {
      // Without a journal the swap was cut either before it had one or after it was removed.
      // Recovery has nothing to do in both cases, and record 3 tells them apart below.
      EXPECT_EQ(report.status, board::RecoveryStatus::kNothing) << "step " << k;
    }
    if (board.record(3) == board.original(11)) {
      // Cut short once every rename was made (finished at the start), or
      // after the journal was gone: the swap was complete.
      EXPECT_TRUE(!left_journal || report.status == board::RecoveryStatus::kFinished);
      std::string why;
      EXPECT_TRUE(board_consistent(board, why)) << why;
    } else {
      EXPECT_EQ(snapshot(board.dir()), before) << "step " << k;
    }
  }
}

TEST_P(SwapFaults, RecoveryThatFailsCanBeRepeated) {
  // Cut short in the middle of moving x's files to y, with y's files parked.
  const auto cut_board = [] {
    auto board = std::make_unique<TestBoard>(twelve_areas());
    // The cut is at rename 8 whatever the parameter is; the parameter only picks the kind of
    // operation that fails during recovery.
    host::arm_fault({host::FaultOp::kRename, 8, host::Err::kDeviceIOError, /*crash=*/true});
    EXPECT_THROW(board->swap(3, 12), host::SimulatedCrash);
    host::disarm_faults();
    board->reopen();
    return board;
  };
  int steps = 0;
  {
    auto board = cut_board();
    host::arm_fault({GetParam(), 0});
    // Counts the steps of a recovery that succeeds, and pins down that this cut is rolled back,
    // not finished.
    ASSERT_EQ(board::RecoverInterruptedSwap(board->board()).status,
              board::RecoveryStatus::kRolledBack);
    steps = host::fault_counter(GetParam());
    host::disarm_faults();
  }
  for (int k = 1; k <= steps; ++k) {
    auto board = cut_board();
    host::arm_fault({GetParam(), k});
    const board::RecoveryResult failed = board::RecoverInterruptedSwap(board->board());
    host::disarm_faults();
    if (!std::filesystem::exists(journal(*board))) {
      // The fault came after the journal was gone: the undo was complete.
      EXPECT_EQ(failed.status, board::RecoveryStatus::kRolledBack);
      EXPECT_TRUE(failed.unconfirmed);
      continue;
    }
    // The journal is still there, so the second recovery has what it needs to complete the undo.
    EXPECT_EQ(failed.status, board::RecoveryStatus::kFailed);

    board->reopen();
    const board::RecoveryResult report = board::RecoverInterruptedSwap(board->board());
    ASSERT_EQ(report.status, board::RecoveryStatus::kRolledBack) << "step " << k;
    std::string why;
    EXPECT_TRUE(board_consistent(*board, why)) << why;
    // original(2) is conference 3, back in its own place.
    EXPECT_EQ(board->record(3), board->original(2));
  }
}

INSTANTIATE_TEST_SUITE_P(EachKind, SwapFaults, ::testing::ValuesIn(kOps));

}  // namespace
}  // namespace zembra::testing
