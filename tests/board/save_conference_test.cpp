// The editor's Save on the board alone, and the change around it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/change_with_backup.h"
#include "board/save_conference.h"
#include "host/error.h"
#include "support/faults.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

// Runs once on a board with CircuitNet and once without. The same entry is passed both times, but
// only the first board may take it; the other must keep its table byte for byte.
TEST(SaveConference, WritesTheRecordAndTheEntryWhereTheyAreRead) {
  for (const bool circuitnet : {true, false}) {
    TestBoard board(named_board({"Alpha", "Beta", "Gamma"}, circuitnet));
    const std::string table_before = read_bytes(board.table_path());
    board::ConferenceRecord record = board.record(2);
    record.set_description("Renamed");
    board::CircuitNetEntry entry;
    entry.set_circuitnet_id("NEW-CN");

    const board::SaveResult saved = board::SaveConference(board.board(), 2, record, entry);

    EXPECT_TRUE(saved.done()) << circuitnet;
    EXPECT_EQ(board::change_made(saved), board::save_change(2)) << circuitnet;
    // The comparisons below look at the board after it is opened again, with the same flag it was
    // built with. The neighbour is checked too: record() counts from 1 and original() from 0, so
    // record(1) and original(0) are the same conference.
    board.reopen(circuitnet);
    EXPECT_EQ(board.record(2).bytes, record.bytes) << circuitnet;
    EXPECT_EQ(board.record(1).bytes, board.original(0).bytes) << circuitnet;
    if (circuitnet) {
      EXPECT_EQ(board.entry(2).circuitnet_id(), entry.circuitnet_id());
    } else {
      EXPECT_EQ(read_bytes(board.table_path()), table_before);
    }
  }
}

TEST(SaveConference, ARecordThatCannotBeWrittenLeavesTheBoardAndSaysWhy) {
  TestBoard board(named_board({"Alpha", "Beta"}));
  const std::string before = snapshot(board.dir());
  board::ConferenceRecord record = board.record(1);
  record.set_description("Renamed");
  // Armed only after the board is built and the snapshot taken, so that write 1 is the first the
  // Save itself makes: the record's.
  host::arm_fault({host::FaultOp::kWrite, 1, host::Err::kDiskFull});
  const board::SaveResult saved =
      board::SaveConference(board.board(), 1, record, board::CircuitNetEntry{});
  host::disarm_faults();

  ASSERT_TRUE(saved.not_written);
  EXPECT_EQ(saved.not_written->code(), host::Err::kDiskFull);
  EXPECT_FALSE(board::change_made(saved));
  EXPECT_EQ(snapshot(board.dir()), before);
}

// The entry is written after the record: when it cannot be, the record
// goes back, so that no Save is left half made.
TEST(SaveConference, AnEntryThatCannotBeWrittenTakesTheRecordBack) {
  // The board must have CircuitNet: without it no entry is written, and the second write that is
  // to fail would not come from one.
  TestBoard board(named_board({"Alpha", "Beta"}, true));
  const std::string before = snapshot(board.dir());
  board::ConferenceRecord record = board.record(2);
  record.set_description("Renamed");
  board::CircuitNetEntry entry;
  entry.set_circuitnet_id("NEW-CN");
  // Write 1 is the record and goes through; write 2 is the entry and fails. The snapshot can match
  // only if the old record is then written back.
  host::arm_fault({host::FaultOp::kWrite, 2, host::Err::kDiskFull});
  const board::SaveResult saved = board::SaveConference(board.board(), 2, record, entry);
  host::disarm_faults();

  ASSERT_TRUE(saved.not_written);
  EXPECT_EQ(saved.not_written->code(), host::Err::kDiskFull);
  EXPECT_FALSE(board::change_made(saved));
  EXPECT_EQ(snapshot(board.dir()), before);
}

// What an action made decides whether its change is logged or its backup
// dropped; with no backup the action is not run at all.
TEST(ChangeWithBackup, LogsWhatTheActionMadeAndDropsTheBackupOfNothing) {
  TestBoard board(named_board({"Alpha", "Beta"}));
  const std::filesystem::path spitfire = board.dir() / "SF";
  board::BackupRefusal refusal;
  const auto nothing = board::ChangeWithBackup(board.board(), refusal, [&] {
    // The action touches no file and returns an error, which stands for a Save that made nothing.
    return board::SaveResult{1, host::RuntimeError(host::Err::kDiskFull, "test"), std::nullopt};
  });
  // Set because the action ran, even though it made nothing. An empty result is kept for an action
  // that was not run, as at the end of this test.
  ASSERT_TRUE(nothing);
  EXPECT_FALSE(std::filesystem::exists(spitfire / "ZEMBRA.BAK"));
  EXPECT_FALSE(std::filesystem::exists(spitfire / "ZEMBRA.LOG"));

  // Saving the record and entry just as they were read still counts as a change: it is logged and
  // its backup stays.
  const auto saved = board::ChangeWithBackup(board.board(), refusal, [&] {
    return board::SaveConference(board.board(), 1, board.record(1), board.entry(1));
  });
  ASSERT_TRUE(saved && saved->result.done());
  EXPECT_EQ(saved->record.status, board::ChangeRecord::Status::kRecorded);
  // The backup dropped above used up no number: the first one kept is 000001.
  EXPECT_TRUE(std::filesystem::is_directory(spitfire / "ZEMBRA.BAK" / "000001"));
  EXPECT_NE(read_bytes(spitfire / "ZEMBRA.LOG"), "");

  // A plain file where the backups go: no backup, so nothing is done.
  TestBoard refused(named_board({"Alpha", "Beta"}));
  write_bytes(refused.dir() / "SF" / "ZEMBRA.BAK", "not a folder");
  bool ran = false;
  const auto none = board::ChangeWithBackup(refused.board(), refusal, [&] {
    ran = true;
    return board::SaveResult{};
  });
  EXPECT_FALSE(none);
  EXPECT_FALSE(ran);
  ASSERT_TRUE(refusal.unsafe);
  EXPECT_EQ(refusal.unsafe->why, host::Distrust::kWrongType);
}

}  // namespace
}  // namespace zembra::testing
