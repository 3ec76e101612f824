/*
 * Fails the writes, renames and syncs of a swap one at a time and checks that the board ends
 * either as it was or completely swapped. steps_of counts the operations of one kind in a clean
 * swap; the tests then build a new board for each step k and fail just that one. The first relies
 * on the swap's own undo, the second on recovery with that undo held back, and the third fails
 * recovery itself and runs it again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/error.h"
#include "host/faults.h"
#include "list/all.h"
#include "list/swap_seam.h"
#include "support/list_board.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

constexpr host::FaultOp kOps[] = {host::FaultOp::kWrite, host::FaultOp::kRename,
                                  host::FaultOp::kSync};

// Only conference 3 has a .HST file, so both kinds of conditional rename occur.
mkboard::BoardSpec board_spec() {
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i) names.push_back("Area " + std::to_string(i));
  mkboard::BoardSpec spec = named_board(names);
  // Index 11 is conference 12, since the list counts from 0.
  spec.conferences[11].has_hst = false;
  return spec;
}

// How many operations of that kind a successful swap of 3 and 12 makes.
int steps_of(host::FaultOp op) {
  ListBoard board(board_spec());
  // Step 0 makes nothing fail, so the swap succeeds while its operations are counted.
  host::arm_fault({op, 0});
  board.swap(3, 12);
  const int count = host::fault_counter(op);
  host::disarm_faults();
  return count;
}

std::string journal(const ListBoard& board) {
  return (board.message_dir() / "ZEMBRA.JNL").string();
}

class SwapFaults : public ::testing::TestWithParam<host::FaultOp> {
 protected:
  // A failed ASSERT or FAIL leaves the test body early, so both switches are reset here to keep
  // them out of the next test.
  void TearDown() override {
    host::disarm_faults();
    list::hold_back_undo(false);
  }
};

TEST_P(SwapFaults, AFailedStepPutsEverythingBack) {
  const int steps = steps_of(GetParam());
  // With no steps the loop would pass without checking anything.
  ASSERT_GT(steps, 0);
  for (int k = 1; k <= steps; ++k) {
    ListBoard board(board_spec());
    const std::string before = snapshot(board.dir());
    // Armed after the board is built and the snapshot taken, so k counts only the swap's own
    // operations.
    host::arm_fault({GetParam(), k, host::Err::kDiskFull});
    try {
      board.swap(3, 12);
      FAIL() << "step " << k << " failed silently";
    } catch (const list::SwapRefused& refused) {
      EXPECT_NE(std::string(refused.what()).find("Swap of 3 and 12 failed:\rDisk full in"),
                std::string::npos)
          << refused.what();
      EXPECT_EQ(snapshot(board.dir()), before) << "step " << k;
    } catch (const host::RuntimeError& error) {
      // Only the sync after the journal is gone: the swap is complete.
      EXPECT_EQ(GetParam(), host::FaultOp::kSync);
      EXPECT_EQ(k, steps);
      std::string why;
      EXPECT_TRUE(board_consistent(board, why)) << why;
      // Conference 3 now holds what was number 12, which is original(11) counted from 0.
      EXPECT_EQ(board.record(3), board.original(11));
    }
  }
}

TEST_P(SwapFaults, RecoveryPutsBackASwapCutShortAtAnyStep) {
  const int steps = steps_of(GetParam());
  for (int k = 1; k <= steps; ++k) {
    ListBoard board(board_spec());
    const std::string before = snapshot(board.dir());
    list::hold_back_undo(true);
    host::arm_fault({GetParam(), k});
    EXPECT_THROW(board.swap(3, 12), host::RuntimeError);
    host::disarm_faults();
    list::hold_back_undo(false);
    // Noted before recovery removes the journal, because it decides whether a report is due. A
    // fault before the journal took effect, or after it was gone, leaves nothing to roll back.
    const bool left_journal = std::filesystem::exists(journal(board));

    board.reopen();
    const std::optional<std::string> report = list::RecoverInterruptedSwap(board.session());

    EXPECT_FALSE(std::filesystem::exists(journal(board)));
    EXPECT_FALSE(std::filesystem::exists(board.message_dir() / "ZEMBRA.JNT"));
    if (left_journal) {
      ASSERT_TRUE(report) << "step " << k;
      EXPECT_EQ(*report, "An interrupted swap of conferences 3 and 12 was rolled back.");
    } else {
      EXPECT_FALSE(report) << *report;
    }
    if (board.record(3) == board.original(11)) {
      // Cut short after the journal was gone: the swap was complete.
      EXPECT_FALSE(left_journal);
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
    auto board = std::make_unique<ListBoard>(board_spec());
    list::hold_back_undo(true);
    // The cut is at the 8th rename whichever kind is under test; the parameter applies only to the
    // recovery that follows.
    host::arm_fault({host::FaultOp::kRename, 8});
    EXPECT_THROW(board->swap(3, 12), host::RuntimeError);
    host::disarm_faults();
    list::hold_back_undo(false);
    board->reopen();
    return board;
  };
  int steps = 0;
  {
    auto board = cut_board();
    // Counts the operations of a full recovery from this same cut, so k below runs over exactly
    // those.
    host::arm_fault({GetParam(), 0});
    ASSERT_TRUE(list::RecoverInterruptedSwap(board->session()));
    steps = host::fault_counter(GetParam());
    host::disarm_faults();
  }
  for (int k = 1; k <= steps; ++k) {
    auto board = cut_board();
    host::arm_fault({GetParam(), k});
    const std::optional<std::string> failed = list::RecoverInterruptedSwap(board->session());
    host::disarm_faults();
    ASSERT_TRUE(failed);
    if (!std::filesystem::exists(journal(*board))) {
      // The fault came after the journal was gone: the undo was complete.
      EXPECT_NE(failed->find("did not confirm"), std::string::npos) << *failed;
      continue;
    }
    // With the journal still there the undo is unfinished, and the report has to say so.
    EXPECT_NE(failed->find("failed"), std::string::npos) << *failed;

    // The second run has no fault and must finish from wherever the first one stopped, including
    // files already put back.
    board->reopen();
    const std::optional<std::string> report = list::RecoverInterruptedSwap(board->session());
    ASSERT_TRUE(report) << "step " << k;
    EXPECT_EQ(*report, "An interrupted swap of conferences 3 and 12 was rolled back.");
    std::string why;
    EXPECT_TRUE(board_consistent(*board, why)) << why;
    // original(2) is conference 3 itself, so the record is back in its own place.
    EXPECT_EQ(board->record(3), board->original(2));
  }
}

INSTANTIATE_TEST_SUITE_P(EachKind, SwapFaults, ::testing::ValuesIn(kOps));

}  // namespace
}  // namespace zembra::testing
