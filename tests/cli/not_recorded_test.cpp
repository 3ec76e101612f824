// A change the command line made whose record could not be written: the
// command says what was done and what that means for undo, and ends with
// its own code; check then reports nothing false about the log.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/fixture.h"
#include "support/faults.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

// The syncs a command makes, counted on a twin of the board.
int syncs_of(const std::vector<std::string>& args) {
  CliBoard twin(board_named({"B", "A"}));
  host::arm_fault({host::FaultOp::kSync, 0});
  twin.run(args);
  const int count = host::fault_counter(host::FaultOp::kSync);
  host::disarm_faults();
  return count;
}

TEST(NotRecorded, TheCommandTellsWhatWasDoneAndEndsDoneNotRecorded) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"swap", "1", "2", "--yes"},
                                               std::vector<std::string>{"sort", "--yes"}}) {
    // The log's sync is the last but one: the backups' folder is synced after
    // it, once old backups are rotated.
    const int log_sync = syncs_of(args) - 1;
    CliBoard board(board_named({"B", "A"}));
    host::arm_fault({host::FaultOp::kSync, log_sync, host::Err::kDiskFull});
    const CommandRun run = board.run(args);
    host::disarm_faults();

    EXPECT_EQ(run.code, 3) << args[0];
    EXPECT_EQ(board.description(1), "A") << args[0] << ": the change stands";
    EXPECT_NE(run.err.find("but not recorded"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("undo cannot reverse it"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(board.file("SF/ZEMBRA.BAK/000001").string()), std::string::npos)
        << run.err;
    EXPECT_EQ(read_bytes(board.file("SF/ZEMBRA.LOG")), "") << args[0] << ": the line is cut back";
    EXPECT_EQ(board.run({"undo", "--yes"}).code, 1) << args[0];
    EXPECT_EQ(board.description(1), "A") << args[0];
  }
}

// The directory's sync after the journal went is the change's last before
// its record (the record of the board, the change's line in its folder, the
// backup folder, the log line and the backups' folder come after it): the change is made and
// recorded, and the command says that a power cut could still take it back.
TEST(NotRecorded, AJournalsRemovalNotConfirmedIsTold) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"swap", "1", "2", "--yes"},
                                               std::vector<std::string>{"sort", "--yes"}}) {
    const int journal_sync = syncs_of(args) - 5;
    CliBoard board(board_named({"B", "A"}));
    host::arm_fault({host::FaultOp::kSync, journal_sync, host::Err::kDeviceIOError});
    const CommandRun run = board.run(args);
    host::disarm_faults();

    EXPECT_EQ(run.code, 3) << args[0] << run.err;
    EXPECT_EQ(board.description(1), "A") << args[0];
    // A sort's report carries it.
    const std::string told = run.out + run.err;
    EXPECT_NE(told.find("did not confirm that ZEMBRA.JNL"), std::string::npos) << told;
    EXPECT_EQ(told.find("not recorded"), std::string::npos) << told;
    EXPECT_NE(read_bytes(board.file("SF/ZEMBRA.LOG")), "") << args[0];
  }
}

TEST(NotRecorded, CheckReportsALogItCannotUse) {
  CliBoard board(board_named({"B", "A"}));
  ASSERT_EQ(board.run({"swap", "1", "2", "--yes"}).code, 0);
  EXPECT_EQ(board.run({"check"}).code, 0);
  const std::string log = read_bytes(board.file("SF/ZEMBRA.LOG"));
  write_bytes(board.file("SF/ZEMBRA.LOG"), log + "2026-05-03 14:22:07 #2 sw");
  const CommandRun run = board.run({"check"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, board.file("SF/ZEMBRA.LOG").string() +
                         " holds 1 line that is no change Zembra logged, the last among them: "
                         "undo cannot reverse any change\n");
}

TEST(NotRecorded, CheckReportsALogThatIsALink) {
  CliBoard board(board_named({"B", "A"}));
  write_bytes(board.file("elsewhere"), "");
  std::filesystem::create_symlink(board.file("elsewhere"), board.file("SF/ZEMBRA.LOG"));
  const CommandRun run = board.run({"check"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, board.file("SF/ZEMBRA.LOG").string() +
                         " could not be read (it is a link or belongs to another user): undo "
                         "cannot reverse any change\n");
}

}  // namespace
}  // namespace zembra::testing
