// The record of a change made: the board as it left it beside the backup and
// its line in the log. A failure there is told in what the change returns,
// never raised, and leaves the backup and an uncut log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/change_log.h"
#include "board/change_with_backup.h"
#include "board/swap.h"
#include "host/error.h"
#include "support/faults.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

namespace fs = std::filesystem;
using Status = board::ChangeRecord::Status;
using Step = board::ChangeRecord::Step;

// A swap of 1 and 2 inside its change, with a fault armed once the swap is
// complete: the k-th write or sync after it is one of the record's own.
std::optional<board::BackedUp<board::SwapResult>> swap_then_fail(TestBoard& board,
                                                                 host::FaultPlan plan) {
  board::BackupRefusal refusal;
  auto change = board::ChangeWithBackup(board.board(), refusal, [&] {
    board::SwapResult swapped = board::SwapConferences(board.board(), 1, 2);
    host::arm_fault(plan);
    return swapped;
  });
  host::disarm_faults();
  return change;
}

TEST(ChangeRecord, AFailureAfterTheChangeIsToldWithTheStepAndKeepsTheBackup) {
  struct Case {
    host::FaultOp op;
    int nth;
    host::FaultKind kind;
    Step step;
  } cases[] = {
      {host::FaultOp::kWrite, 1, host::FaultKind::kFailOnce, Step::kBoardState},
      {host::FaultOp::kSync, 1, host::FaultKind::kFailOnce, Step::kBoardState},
      // The second is the folder's record of the change's log line.
      {host::FaultOp::kSync, 2, host::FaultKind::kFailOnce, Step::kBackupSync},
      {host::FaultOp::kSync, 3, host::FaultKind::kFailOnce, Step::kBackupSync},
      {host::FaultOp::kAppend, 1, host::FaultKind::kFailOnce, Step::kLogLine},
      {host::FaultOp::kAppend, 1, host::FaultKind::kReportAfterDoing, Step::kLogLine},
      {host::FaultOp::kAppend, 1, host::FaultKind::kFailFromThenOn, Step::kLogLine},
      {host::FaultOp::kSync, 4, host::FaultKind::kFailOnce, Step::kLogLine},
      {host::FaultOp::kSync, 4, host::FaultKind::kReportAfterDoing, Step::kLogLine},
  };
  for (const Case& c : cases) {
    const std::string what = "op " + std::to_string(static_cast<int>(c.op)) + " call " +
                             std::to_string(c.nth) + " kind " +
                             std::to_string(static_cast<int>(c.kind));
    TestBoard board(named_board({"Alpha", "Beta"}));
    const fs::path spitfire = board.dir() / "SF";
    // One change logged before, so the log has a length to go back to.
    ASSERT_TRUE(swap_then_fail(board, {}));
    const std::string log_before = read_bytes(spitfire / "ZEMBRA.LOG");

    const auto change = swap_then_fail(board, {c.op, c.nth, host::Err::kDiskFull, false, c.kind});

    ASSERT_TRUE(change) << what;
    EXPECT_TRUE(change->result.done()) << what;
    EXPECT_EQ(change->record.status, Status::kNotRecorded) << what;
    EXPECT_EQ(change->record.step, c.step) << what;
    ASSERT_TRUE(change->record.change) << what;
    EXPECT_EQ(*change->record.change, board::swap_change(1, 2)) << what;
    EXPECT_EQ(read_bytes(spitfire / "ZEMBRA.LOG"), log_before) << what;
    const fs::path folder = spitfire / "ZEMBRA.BAK" / "000002";
    EXPECT_EQ(change->record.backup, folder.string() + "/") << what;
    EXPECT_TRUE(fs::exists(folder / "SFMCONF.DAT")) << what;
    if (c.step == Step::kBoardState) {
      EXPECT_FALSE(fs::exists(folder / "STATE.TXT")) << what;
    }
    EXPECT_EQ(board.record(1).description(), "Alpha") << what << ": the swap stands";
  }
}

// The next change after one not recorded is logged on a line of its own, and
// so is one after a line a crash cut short.
TEST(ChangeRecord, TheNextLineIsNeverGluedToACutOne) {
  TestBoard board(named_board({"Alpha", "Beta"}));
  const fs::path log = board.dir() / "SF" / "ZEMBRA.LOG";
  ASSERT_TRUE(swap_then_fail(board, {host::FaultOp::kSync, 3, host::Err::kDiskFull}));
  write_bytes(log, read_bytes(log) + "2026-05-03 14:22:07 #9 swa");
  const auto change = swap_then_fail(board, {});
  ASSERT_TRUE(change);
  EXPECT_EQ(change->record.status, Status::kRecorded);
  const std::vector<std::string> lines = board::log_lines(read_bytes(log));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "2026-05-03 14:22:07 #9 swa");
  const std::optional<board::LogEntry> last = board::parse_log_line(lines[1]);
  ASSERT_TRUE(last);
  EXPECT_EQ(last->change, board::swap_change(1, 2));
}

// A swap that failed and could not be put back leaves its journal for the
// next start: the backup made before it stays until then.
TEST(ChangeRecord, TheBackupStaysWhileAJournalWaits) {
  TestBoard board(named_board({"Alpha", "Beta"}));
  board::BackupRefusal refusal;
  const auto change = board::ChangeWithBackup(board.board(), refusal, [] {
    board::SwapResult left;
    left.status = board::SwapStatus::kLeftForRecovery;
    return left;
  });
  ASSERT_TRUE(change);
  EXPECT_EQ(change->record.status, Status::kBackupKept);
  const fs::path folder = board.dir() / "SF" / "ZEMBRA.BAK" / "000001";
  EXPECT_EQ(change->record.backup, (board.dir() / "SF" / "ZEMBRA.BAK" / "000001").string() + "/");
  EXPECT_TRUE(fs::exists(folder / "SFMCONF.DAT"));
  EXPECT_TRUE(fs::exists(folder / "CNCONFS.CFG"));
}

}  // namespace
}  // namespace zembra::testing
