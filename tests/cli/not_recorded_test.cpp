// A change the command line made whose record could not be written: the
// command says what was done and what that means for undo, and ends with
// its own code; check then reports nothing false about the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/fixture.h"
#include "support/faults.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

// Every command that changes the board, after what it needs first (the
// change an undo puts back), and the first conference's name once it is
// made.
struct Command {
  const char* name;
  std::vector<std::string> before;
  std::vector<std::string> args;
  std::string first_after;
};

// The board the command runs on, with what it needs made first.
void prepare(CliBoard& board, const Command& c) {
  if (!c.before.empty()) {
    ASSERT_EQ(board.run(c.before).code, 0);
  }
}

class ChangeNotRecorded : public ::testing::TestWithParam<Command> {
 protected:
  void SetUp() override {
    prepare(board_, GetParam());
    log_before_ = read_bytes(board_.file("SF/ZEMBRA.LOG"));
  }
  void TearDown() override { host::disarm_faults(); }

  // The command run, its sync `from_end` back from its last failing (the
  // syncs counted on a twin of the board).
  CommandRun run_failing_sync(int from_end, host::Err error) {
    int syncs = 0;
    {
      CliBoard twin(board_named({"B", "A"}));
      prepare(twin, GetParam());
      host::arm_fault({host::FaultOp::kSync, 0});
      twin.run(GetParam().args);
      syncs = host::fault_counter(host::FaultOp::kSync);
      host::disarm_faults();
    }
    host::arm_fault({host::FaultOp::kSync, syncs - from_end, error});
    CommandRun run = board_.run(GetParam().args);
    host::disarm_faults();
    return run;
  }

  CliBoard board_{board_named({"B", "A"})};
  std::string log_before_;
};

TEST_P(ChangeNotRecorded, TheCommandTellsWhatWasDoneAndEndsDoneNotRecorded) {
  const Command& c = GetParam();
  const std::string backup = c.before.empty() ? "000001" : "000002";
  // The log's sync is the last but one: the backups' folder is synced after
  // it, once old backups are rotated.
  const CommandRun run = run_failing_sync(1, host::Err::kDiskFull);

  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_EQ(board_.description(1), c.first_after) << "the change stands";
  EXPECT_NE(run.err.find("but not recorded"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("undo cannot reverse it"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(board_.file("SF/ZEMBRA.BAK/" + backup).string()), std::string::npos)
      << run.err;
  EXPECT_EQ(read_bytes(board_.file("SF/ZEMBRA.LOG")), log_before_) << "the line is cut back";
  EXPECT_EQ(board_.run({"undo", "--yes"}).code, 1);
  EXPECT_EQ(board_.description(1), c.first_after);
}

// The directory's sync after the journal went is the change's last before
// its record (the record of the board, the change's line in its folder, the
// backup folder, the log line and the backups' folder come after it): the
// change is made and recorded, and the command says that a power cut could
// still bring the journal back.
TEST_P(ChangeNotRecorded, AJournalsRemovalNotConfirmedIsTold) {
  const CommandRun run = run_failing_sync(5, host::Err::kDeviceIOError);

  EXPECT_EQ(run.code, 3) << run.err;
  EXPECT_EQ(board_.description(1), GetParam().first_after);
  // A sort's report carries it.
  const std::string told = run.out + run.err;
  EXPECT_NE(told.find("did not confirm that ZEMBRA.JNL"), std::string::npos) << told;
  EXPECT_EQ(told.find("not recorded"), std::string::npos) << told;
  EXPECT_NE(read_bytes(board_.file("SF/ZEMBRA.LOG")), log_before_) << "it is logged";
  EXPECT_FALSE(std::filesystem::exists(board_.file("MSG/ZEMBRA.JNL")));
}

INSTANTIATE_TEST_SUITE_P(
    EveryChange, ChangeNotRecorded,
    ::testing::Values(Command{"Swap", {}, {"swap", "1", "2", "--yes"}, "A"},
                      Command{"Sort", {}, {"sort", "--yes"}, "A"},
                      Command{"Move", {}, {"move", "1", "2", "--yes"}, "A"},
                      Command{"Delete", {}, {"delete", "1", "--yes"}, "A"},
                      Command{"Undo", {"swap", "1", "2", "--yes"}, {"undo", "--yes"}, "B"}),
    [](const auto& info) { return std::string(info.param.name); });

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
