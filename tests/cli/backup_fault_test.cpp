// The backup before a change and the log line after it fail as any other
// file call can: a backup that cannot be written stops the change before it
// starts, and a log line that cannot be written is told, the change it
// belongs to standing.
#include <gtest/gtest.h>

#include "cli/fixture.h"
#include "support/faults.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

class BackupFaults : public ::testing::Test {
 protected:
  void TearDown() override { host::disarm_faults(); }
};

// The first write of a swap command is the copy of the conference file.
TEST_F(BackupFaults, AFailedBackupWriteChangesNothingAndLeavesNoBackup) {
  CliBoard board(board_named({"A", "B"}));
  const std::string before = snapshot(board.dir());
  host::arm_fault({host::FaultOp::kWrite, 1, host::Err::kDiskFull});
  const CommandRun run = board.run({"swap", "1", "2", "--yes"});
  host::disarm_faults();
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("No backup could be made"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Disk full"), std::string::npos) << run.err;
  EXPECT_EQ(snapshot(board.dir()), before);
}

TEST_F(BackupFaults, AFailureAtAnyWriteOrSyncOfTheCommandLeavesTheSwapWholeOrUnmade) {
  for (const host::FaultOp op : {host::FaultOp::kWrite, host::FaultOp::kSync}) {
    // How many calls of that kind the command makes: the backup, the swap,
    // the record of the board after it.
    CliBoard probe(board_named({"A", "B"}));
    host::arm_fault({op, 0});
    ASSERT_EQ(probe.run({"swap", "1", "2", "--yes"}).code, 0);
    const int calls = host::fault_counter(op);
    host::disarm_faults();
    ASSERT_GT(calls, 0);
    for (int k = 1; k <= calls; ++k) {
      CliBoard board(board_named({"A", "B"}));
      host::arm_fault({op, k, host::Err::kDeviceIOError});
      const CommandRun run = board.run({"swap", "1", "2", "--yes"});
      host::disarm_faults();
      // Refused before the swap, or swapped whole: never in between.
      const bool swapped = board.description(1) == "B" && board.description(2) == "A";
      const bool as_before = board.description(1) == "A" && board.description(2) == "B";
      EXPECT_TRUE(swapped || as_before) << "call " << k;
      if (run.code == 0) {
        EXPECT_TRUE(swapped) << "call " << k;
      }
      if (run.err.find("No backup could be made") != std::string::npos) {
        EXPECT_TRUE(as_before) << "call " << k;
      }
    }
  }
}

TEST_F(BackupFaults, AFailedLogAppendIsToldAndTheChangeStands) {
  CliBoard board(board_named({"A", "B"}));
  host::arm_fault({host::FaultOp::kAppend, 1, host::Err::kDiskFull});
  const CommandRun run = board.run({"swap", "1", "2", "--yes"});
  EXPECT_EQ(host::fault_counter(host::FaultOp::kAppend), 1);
  host::disarm_faults();
  EXPECT_NE(run.code, 0);
  EXPECT_NE(run.err.find("ZEMBRA.LOG"), std::string::npos) << run.err;
  EXPECT_EQ(board.description(1), "B");
  EXPECT_EQ(board.description(2), "A");
}

}  // namespace
}  // namespace zembra::testing
