// Every call a renumbering of any shape makes (a swap, a sort, a move, a
// delete, the insert that puts a deleted conference back), failing once,
// failing from then on, or made and then reported as failed, each followed
// by a fresh start: the board is exactly as before or exactly as after, and
// what the caller was told is true.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <tuple>

#include "board/recovery.h"
#include "host/error.h"
#include "support/faults.h"
#include "support/renumberings.h"
#include "support/temp_dir.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

using host::FaultKind;
using host::FaultOp;

using Param = std::tuple<std::size_t, FaultOp, FaultKind>;

class RenumberingFaults : public ::testing::TestWithParam<Param> {
 protected:
  void TearDown() override { host::disarm_faults(); }
  const RenumberingCase& subject() const { return cases_[std::get<0>(GetParam())]; }
  std::vector<RenumberingCase> cases_ = renumbering_cases();
};

TEST_P(RenumberingFaults, EndAsBeforeOrAsAfterAndSayWhich) {
  // The disk's losses are modelled, not waited for.
  const MemoryTempDir memory;
  const RenumberingCase& c = subject();
  const FaultOp op = std::get<1>(GetParam());
  std::string after;
  int calls = 0;
  {
    TestBoard board(c.spec);
    c.setup(board);
    host::arm_fault({op, 0});
    ASSERT_TRUE(c.run(board).done());
    calls = host::fault_counter(op);
    host::disarm_faults();
    after = board_files(board.dir());
  }
  for (int k = 1; k <= calls; ++k) {
    TestBoard board(c.spec);
    c.setup(board);
    const std::string before = board_files(board.dir());
    host::arm_fault({op, k, host::Err::kDeviceIOError, false, std::get<2>(GetParam())});
    std::optional<board::RenumberResult> told;
    try {
      told = c.run(board);
    } catch (const host::RuntimeError& e) {
      // Even the last directory sync, after the change is complete, is told
      // in what it returns: nothing ends the run.
      ADD_FAILURE() << c.name << " raised at call " << k << ": " << e.what();
    }
    host::disarm_faults();
    const bool journal_left = std::filesystem::exists(board.message_dir() / "ZEMBRA.JNL");

    board.reopen();
    const board::RecoveryResult recovery = board::RecoverInterruptedSwap(board.board());
    const std::string at = c.name + ", call " + std::to_string(k);
    EXPECT_NE(recovery.status, board::RecoveryStatus::kLeftAlone)
        << at << " doubt " << static_cast<int>(recovery.doubt);
    EXPECT_NE(recovery.status, board::RecoveryStatus::kFailed) << at;
    const std::string now = board_files(board.dir());
    EXPECT_TRUE(now == before || now == after) << at << " left a board in between";
    if (!told) continue;
    switch (told->status) {
      case board::SwapStatus::kDone:
        EXPECT_FALSE(journal_left) << at;
        EXPECT_EQ(now, after) << at << ": told done, but it is not";
        // Only a sync can fail after the journal went.
        EXPECT_TRUE(!told->unconfirmed || op == FaultOp::kSync) << at;
        break;
      case board::SwapStatus::kRefused:
      case board::SwapStatus::kPutBack:
        EXPECT_FALSE(journal_left) << at;
        EXPECT_EQ(now, before) << at << ": told nothing changed, but it did";
        break;
      case board::SwapStatus::kLeftForRecovery:
        EXPECT_TRUE(journal_left) << at << ": told the journal is kept";
        EXPECT_TRUE(recovery.status == board::RecoveryStatus::kRolledBack ||
                    recovery.status == board::RecoveryStatus::kFinished)
            << at;
        break;
    }
  }
}

std::string name_of(const ::testing::TestParamInfo<Param>& info) {
  static const std::vector<RenumberingCase> cases = renumbering_cases();
  static const char* const ops[] = {"rename", "write", "sync", "close", "unlink"};
  static const char* const kinds[] = {"once", "from_then_on", "reported_after"};
  return cases[std::get<0>(info.param)].name + "_" +
         ops[static_cast<int>(std::get<1>(info.param))] + "_" +
         kinds[static_cast<int>(std::get<2>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(
    EveryCall, RenumberingFaults,
    ::testing::Combine(::testing::Range<std::size_t>(0, renumbering_cases().size()),
                       ::testing::Values(FaultOp::kWrite, FaultOp::kRename, FaultOp::kSync,
                                         FaultOp::kClose, FaultOp::kUnlink),
                       ::testing::Values(FaultKind::kFailOnce, FaultKind::kFailFromThenOn,
                                         FaultKind::kReportAfterDoing)),
    name_of);

}  // namespace
}  // namespace zembra::testing
