// Every call a swap and a sort make, failing once, failing from then on, or
// made and then reported as failed, each followed by a fresh start: the board
// is exactly as before or exactly as after, and what the operator was told
// is true.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "board/recovery.h"
#include "board/sort.h"
#include "host/error.h"
#include "support/faults.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

using host::FaultKind;
using host::FaultOp;

template <class Operation>
int calls_of(FaultOp op, const mkboard::BoardSpec& spec, Operation operation) {
  TestBoard board(spec);
  host::arm_fault({op, 0});
  operation(board);
  const int count = host::fault_counter(op);
  host::disarm_faults();
  return count;
}

class Faults : public ::testing::TestWithParam<std::tuple<FaultOp, FaultKind>> {
 protected:
  void TearDown() override { host::disarm_faults(); }
  host::FaultPlan plan(int k) const {
    return {std::get<0>(GetParam()), k, host::Err::kDeviceIOError, false, std::get<1>(GetParam())};
  }
};

TEST_P(Faults, ASwapEndsAsBeforeOrAsAfterAndSaysWhich) {
  const auto operation = [](TestBoard& b) { return b.swap(3, 12); };
  const int calls = calls_of(std::get<0>(GetParam()), twelve_areas(), operation);
  ASSERT_GT(calls, 0);
  for (int k = 1; k <= calls; ++k) {
    TestBoard board(twelve_areas());
    const std::string before = snapshot(board.dir());
    host::arm_fault(plan(k));
    std::optional<board::SwapResult> told;
    try {
      told = board.swap(3, 12);
    } catch (const host::RuntimeError&) {
      // Only the last directory sync is left to fail this way: the swap was
      // complete, and a power cut now may bring its journal back.
    }
    host::disarm_faults();
    const bool journal_left = std::filesystem::exists(board.message_dir() / "ZEMBRA.JNL");

    board.reopen();
    const board::RecoveryResult recovery = board::RecoverInterruptedSwap(board.board());
    EXPECT_NE(recovery.status, board::RecoveryStatus::kLeftAlone) << "call " << k;
    EXPECT_NE(recovery.status, board::RecoveryStatus::kFailed) << "call " << k;
    const bool as_before = snapshot(board.dir()) == before;
    EXPECT_TRUE(as_before || swapped_3_and_12(board)) << "call " << k << " left a board in between";
    if (!told) continue;
    switch (told->status) {
      case board::SwapStatus::kDone:
        EXPECT_FALSE(journal_left) << "call " << k;
        EXPECT_TRUE(swapped_3_and_12(board)) << "call " << k << ": told done, but it is not";
        break;
      case board::SwapStatus::kRefused:
      case board::SwapStatus::kPutBack:
        EXPECT_FALSE(journal_left) << "call " << k;
        EXPECT_TRUE(as_before) << "call " << k << ": told nothing changed, but it did";
        break;
      case board::SwapStatus::kLeftForRecovery:
        EXPECT_TRUE(journal_left) << "call " << k << ": told the journal is kept";
        EXPECT_EQ(recovery.status, board::RecoveryStatus::kRolledBack);
        EXPECT_TRUE(as_before) << "call " << k;
        break;
    }
  }
}

TEST_P(Faults, ASortIsMadeWholeOrNotAtAllAndSaysWhich) {
  // E D C B A: two exchanges, (1, 5) and (2, 4).
  const mkboard::BoardSpec spec = named_board({"E", "D", "C", "B", "A"});
  const auto operation = [](TestBoard& b) { return board::SortConferencesByName(b.board()); };
  const int calls = calls_of(std::get<0>(GetParam()), spec, operation);
  ASSERT_GT(calls, 0);
  for (int k = 1; k <= calls; ++k) {
    TestBoard board(spec);
    host::arm_fault(plan(k));
    std::optional<board::SortResult> told;
    try {
      told = board::SortConferencesByName(board.board());
    } catch (const host::RuntimeError&) {
    }
    host::disarm_faults();
    board.reopen();
    board::RecoverInterruptedSwap(board.board());
    std::string why;
    ASSERT_TRUE(board_consistent(board, why)) << "call " << k << ": " << why;
    std::string order;
    for (int p = 1; p <= 5; ++p) order += board.record(p).description();
    EXPECT_TRUE(order == "EDCBA" || order == "ABCDE") << "call " << k << ": " << order;
    if (!told) continue;
    EXPECT_EQ(order, told->finished ? "ABCDE" : "EDCBA") << "call " << k << ": told otherwise";
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryCall, Faults,
    ::testing::Combine(::testing::Values(FaultOp::kWrite, FaultOp::kRename, FaultOp::kSync,
                                         FaultOp::kClose, FaultOp::kUnlink),
                       ::testing::Values(FaultKind::kFailOnce, FaultKind::kFailFromThenOn,
                                         FaultKind::kReportAfterDoing)));

}  // namespace
}  // namespace zembra::testing
