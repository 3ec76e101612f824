/*
 * Checks what the next start does with a journal found in the message directory. A sound journal
 * of a swap cut short is rolled back to the board as it was; one that is damaged, forged, foreign
 * or at odds with the board is left in place with nothing written. The tests cut a swap with an
 * injected crash at a chosen rename, or publish a journal of their own, then run
 * RecoverInterruptedSwap. Snapshots taken before and after show whether the board changed. Faults
 * must be disarmed and the board reopened before recovery runs, so that it works as a new start
 * would.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/inspection.h"
#include "board/journal.h"
#include "board/recovery.h"
#include "board/swap.h"
#include "host/dos_path.h"
#include "host/error.h"
#include "support/faults.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

// A swap of 3 and 12 cut short while x's files move to y (its 8th rename,
// the journal's own being the first), journal left behind.
void cut_short(TestBoard& board) {
  // At this point the records are already exchanged, conference 12's files lie under their T
  // names, and of conference 3's files only the .DAT has moved.
  host::arm_fault({host::FaultOp::kRename, 8, host::Err::kDeviceIOError, /*crash=*/true});
  EXPECT_THROW(board.swap(3, 12), host::SimulatedCrash);
  host::disarm_faults();
  board.reopen();
}

// What `zembra check` says the next start will make of the journal.
board::JournalDoubt journal_doubt_of_check(TestBoard& board) {
  // The check lists a journal even when nothing is wrong with it, so a doubt of kNone means that
  // the start will act on it. Only a missing journal fails here.
  for (const board::Fault& f : board::inspect_board(board.board())) {
    if (f.kind == board::Fault::Kind::kJournal) return f.doubt;
  }
  ADD_FAILURE() << "the check found no journal";
  return board::JournalDoubt::kNone;
}

// One way to spoil a journal or the board it describes. The label also becomes the test's name, so
// two labels must not turn into the same one.
struct Damage {
  const char* what;
  std::function<void(TestBoard&, const std::filesystem::path& journal)> apply;
};

class DamagedJournal : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedJournal, IsLeftInPlaceAndReported) {
  TestBoard board(named_board(area_names(12)));
  cut_short(board);
  const std::filesystem::path journal = board.message_dir() / "ZEMBRA.JNL";
  GetParam().apply(board, journal);
  // Taken after the damage, since the damaged board is what recovery must leave untouched.
  const std::string before = snapshot(board.dir());

  // The check goes first, while the journal is as the start will find it.
  const board::JournalDoubt told_by_check = journal_doubt_of_check(board);
  const board::RecoveryResult report = board::RecoverInterruptedSwap(board.board());

  EXPECT_EQ(report.status, board::RecoveryStatus::kLeftAlone);
  // The check and the start judge a journal by one verdict.
  EXPECT_EQ(told_by_check, report.doubt);
  EXPECT_EQ(snapshot(board.dir()), before);
  // A journal that nobody has settled blocks further swaps, even of conferences it does not
  // mention: a new swap would need the same journal name.
  EXPECT_EQ(board.swap(1, 2).obstacle, board::Obstacle::kJournalPresent);
}

TEST(Recovery, TheCheckSaysWhatTheStartThenDoes) {
  TestBoard board(named_board(area_names(12)));
  cut_short(board);
  EXPECT_EQ(journal_doubt_of_check(board), board::JournalDoubt::kNone);
  EXPECT_EQ(board::RecoverInterruptedSwap(board.board()).status,
            board::RecoveryStatus::kRolledBack);
}

// Returns the file's bytes with one bit flipped at the given place; the caller writes them back.
// The exclusive or changes the byte whatever it held, so the damage is never a no-op.
std::string damaged(const std::filesystem::path& file, std::size_t at) {
  std::string bytes = read_bytes(file);
  bytes[at] = static_cast<char>(bytes[at] ^ 0x40);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DamagedJournal,
    ::testing::Values(
        Damage{"magic", [](TestBoard&, const auto& j) { write_bytes(j, damaged(j, 0)); }},
        Damage{"record byte", [](TestBoard&, const auto& j) { write_bytes(j, damaged(j, 100)); }},
        Damage{"checksum", [](TestBoard&, const auto& j) { write_bytes(j, damaged(j, 389)); }},
        Damage{"size", [](TestBoard&, const auto& j) { write_bytes(j, read_bytes(j) + "x"); }},
        Damage{"empty", [](TestBoard&, const auto& j) { write_bytes(j, ""); }},
        Damage{"records of another board",
               [](TestBoard& board, const auto&) {
                 // The paths now name a board whose record 3 the swap never saw.
                 board::ConferenceRecord other = board.record(3);
                 // After the cut, record 3 holds what conference 12 had. This text fits neither
                 // that nor the record from before the swap, so no direction of recovery is right.
                 other.set_description("Somebody else's area");
                 board.board().conferences().write(3, other);
               }},
        Damage{"files that match no point",
               [](TestBoard& board, const auto&) {
                 // The name now belongs to the file that came from conference 3. With it gone,
                 // that file is under none of the names the swap uses.
                 std::filesystem::remove(board.message_dir() / "SFMSG12.DAT");
               }}),
    [](const auto& info) {
      std::string name = info.param.what;
      // gtest accepts only letters, digits and underscores here, so "record byte" becomes
      // record_byte. The cast matters because isalnum is undefined for negative char values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(Recovery, NothingToDoWithoutAJournal) {
  TestBoard board(named_board(area_names(3)));
  EXPECT_EQ(board::RecoverInterruptedSwap(board.board()).status, board::RecoveryStatus::kNothing);
}

TEST(Recovery, AHalfWrittenJournalThatNeverTookEffectIsCleared) {
  TestBoard board(named_board(area_names(3)));
  const std::string before = snapshot(board.dir());
  // The .JNT name is where a journal is written before a rename puts it in force. Without that
  // rename the swap has touched nothing, so the leftover is removed and the status is still
  // kNothing.
  write_bytes(board.message_dir() / "ZEMBRA.JNT", "half");
  EXPECT_EQ(board::RecoverInterruptedSwap(board.board()).status, board::RecoveryStatus::kNothing);
  EXPECT_EQ(snapshot(board.dir()), before);
}

TEST(Recovery, ARecordedCircuitNetTableThatIsNoLongerInUseStopsIt) {
  TestBoard board(named_board(area_names(12)));
  cut_short(board);
  // The journal was made with the table in use. Putting back the records and files but not the
  // table's entries would leave the two at odds, so recovery stops.
  board.reopen(/*circuitnet=*/false);
  const board::RecoveryResult report = board::RecoverInterruptedSwap(board.board());
  EXPECT_EQ(report.status, board::RecoveryStatus::kLeftAlone);
  EXPECT_EQ(report.doubt, board::JournalDoubt::kCircuitNetOff);
  EXPECT_TRUE(std::filesystem::exists(board.message_dir() / "ZEMBRA.JNL"));
}

// A rename made as a link and an unlink, cut short between the two, leaves
// one file under both names; the next start finishes that rename and then
// puts the swap back.
struct HalfMadeRename {
  int crash_before;  // the swap's rename cut short (the journal's own is the first)
  const char* from;
  const char* to;
};

class HalfMade : public ::testing::TestWithParam<HalfMadeRename> {};

TEST_P(HalfMade, TwoNamesOnOneFileAreFinishedAndTheSwapPutBack) {
  TestBoard board(named_board(area_names(12)));
  const std::string before = snapshot(board.dir());
  // The crash comes before the rename is made, so the hard link below supplies the first half of
  // it: the old name and the new one on one file.
  host::arm_fault({host::FaultOp::kRename, GetParam().crash_before, host::Err::kDeviceIOError,
                   /*crash=*/true});
  EXPECT_THROW(board.swap(3, 12), host::SimulatedCrash);
  host::disarm_faults();
  std::filesystem::create_hard_link(board.message_dir() / GetParam().from,
                                    board.message_dir() / GetParam().to);
  board.reopen();

  EXPECT_EQ(board::RecoverInterruptedSwap(board.board()).status,
            board::RecoveryStatus::kRolledBack);
  EXPECT_EQ(snapshot(board.dir()), before);
}

// Rename 1 is the journal's. Renames from 2 on move conference 12's files to T, from 7 on
// conference 3's to 12, and from 12 on T to 3, each in the order .DAT, .PTR, .IDX. So .PTR in the
// first round is 3, and .IDX in the second and third is 7 + 2 = 9 and 12 + 2 = 14.
INSTANTIATE_TEST_SUITE_P(Renames, HalfMade,
                         ::testing::Values(HalfMadeRename{3, "SFMSG12.PTR", "T.PTR"},
                                           HalfMadeRename{9, "SFMSG03.IDX", "SFMSG12.IDX"},
                                           HalfMadeRename{14, "T.IDX", "SFMSG03.IDX"}));

// Journals somebody else could have put there, each with a valid checksum:
// none may make the program write anything.
struct Forgery {
  const char* what;
  std::function<void(board::Journal&, TestBoard&)> forge;
};

class ForgedJournal : public ::testing::TestWithParam<Forgery> {};

// Starts from a journal that agrees with the board and lets the forgery change it before it is
// published. Otherwise a refusal could come from the test's own setup and not from the forged
// part.
TEST_P(ForgedJournal, IsLeftAloneAndNothingIsWritten) {
  TestBoard board(named_board(area_names(12)));
  // A swap of 3 and 12 as it would have found the board.
  board::Journal j;
  j.circuitnet = true;
  // A swap neither adds nor removes a conference, so the counts are the same before and after.
  j.count_before = j.count_after = 12;
  j.entries_before = j.entries_after = 12;
  // Slot 0 takes 3 to 12 and slot 1 takes 12 to 3; the forgeries below rely on this order. Each
  // slot carries the record, entry and files of its source as they were before the swap.
  for (const auto& [from, to] : {std::pair{3, 12}, std::pair{12, 3}}) {
    board::JournalSlot s;
    s.from = static_cast<std::int16_t>(from);
    s.to = static_cast<std::int16_t>(to);
    s.record = board.record(from);
    s.entry = board.entry(from);
    for (std::size_t e = 0; e < board::kExtensions.size(); ++e) {
      // Files are noted by number and not by name, because a rename changes the name and keeps the
      // number. That is how recovery can tell which file now lies under a name.
      s.files[e] = host::file_number(board.message_dir().string() + "/" +
                                     board::message_file_name(from, board::kExtensions[e]));
    }
    j.slots.push_back(s);
  }
  GetParam().forge(j, board);
  const std::string path = board.message_dir().string() + "/ZEMBRA.JNL";
  host::DirectoryIndex names(board.message_dir().string() + "/");
  board::JournalFile::publish(names, board.message_dir().string() + "/ZEMBRA.JNT", path, j);
  const std::string before = snapshot(board.dir());

  EXPECT_EQ(board::RecoverInterruptedSwap(board.board()).status, board::RecoveryStatus::kLeftAlone);
  EXPECT_EQ(snapshot(board.dir()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ForgedJournal,
    ::testing::Values(
        Forgery{"one conference with itself",
                [](board::Journal& j, TestBoard& b) {
                  j.slots[1].from = 3;
                  // The record follows the changed source, so it still matches conference 3; what
                  // is wrong is that both slots now start from there.
                  j.slots[1].record = b.record(3);
                }},
        Forgery{"a conference past the file",
                [](board::Journal& j, TestBoard&) { j.slots[1].from = j.slots[0].to = 4000; }},
        Forgery{"records of other conferences",
                [](board::Journal& j, TestBoard& b) { j.slots[0].record = b.record(5); }},
        Forgery{"entries of other conferences",
                [](board::Journal& j, TestBoard& b) { j.slots[0].entry = b.entry(5); }},
        // The names as after the swap (each number listed as the other's),
        // the records as before: a cut could not leave that, since the
        // records are on disk before the first rename. Finishing it would
        // exchange two records under unmoved files.
        Forgery{
            "names at another point than the records",
            [](board::Journal& j, TestBoard&) { std::swap(j.slots[0].files, j.slots[1].files); }},
        Forgery{"a change the log has as done",
                [](board::Journal& j, TestBoard& b) {
                  // The log already has change 4, so a journal with that number is for work that
                  // was finished. Acting on it would undo a completed swap.
                  j.change = 4;
                  write_bytes(b.dir() / "SF" / "ZEMBRA.LOG",
                              "2026-05-03 14:22:07 #4 swap 3 12; backup x\r\n");
                }},
        Forgery{"a change older than the newest logged",
                [](board::Journal& j, TestBoard& b) {
                  // 3 is below the newest logged number, 4: the board has moved on since, even
                  // though change 3 itself is not in the log.
                  j.change = 3;
                  write_bytes(b.dir() / "SF" / "ZEMBRA.LOG",
                              "2026-05-03 14:22:07 #4 swap 3 12; backup x\r\n");
                }}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

// A sysop may keep a message base on another disk through a link: the link
// is what moves, and a swap cut at any rename comes back with the link
// where it was.
TEST(Recovery, AMessageFileKeptElsewhereThroughALinkComesBackWithTheSwap) {
  // Rename 1 puts the journal in force, so the first round has no journal to recover from and the
  // later ones cut the moves themselves.
  for (int k = 1; k <= 16; ++k) {
    TestBoard board(twelve_areas());
    const std::filesystem::path kept = board.dir() / "ELSEWHERE.DAT";
    std::filesystem::rename(board.message_dir() / "SFMSG03.DAT", kept);
    std::filesystem::create_symlink(kept, board.message_dir() / "SFMSG03.DAT");
    const std::string before = snapshot(board.dir());
    host::arm_fault({host::FaultOp::kRename, k, host::Err::kDeviceIOError, /*crash=*/true});
    // A plain try, not EXPECT_THROW, lets a round whose rename number is never reached run to its
    // end.
    try {
      board.swap(3, 12);
    } catch (const host::SimulatedCrash&) {
    }
    host::disarm_faults();
    board.reopen();

    const board::RecoveryResult report = board::RecoverInterruptedSwap(board.board());
    EXPECT_NE(report.status, board::RecoveryStatus::kLeftAlone) << "rename " << k;
    EXPECT_NE(report.status, board::RecoveryStatus::kFailed) << "rename " << k;
    // Originals count from 0, so original(11) is conference 12's record. Finding it at 3 after
    // recovery means the swap stood.
    if (board.record(3) == board.original(11)) {
      // Not cut short: the link now serves conference 12.
      EXPECT_TRUE(std::filesystem::is_symlink(board.message_dir() / "SFMSG12.DAT"));
      continue;
    }
    EXPECT_EQ(snapshot(board.dir()), before) << "rename " << k;
    EXPECT_TRUE(std::filesystem::is_symlink(board.message_dir() / "SFMSG03.DAT")) << k;
  }
}

TEST(Recovery, AGiantJournalIsNeverReadIntoMemory) {
  TestBoard board(named_board(area_names(3)));
  const std::filesystem::path journal = board.message_dir() / "ZEMBRA.JNL";
  // The file begins as a real journal does, so it is the size that must give it away, before the
  // contents are loaded.
  write_bytes(journal, "ZEMBRJNL");
  std::filesystem::resize_file(journal, 8ull << 30);  // sparse: 8 GB of nothing
  const board::RecoveryResult result = board::RecoverInterruptedSwap(board.board());
  EXPECT_EQ(result.status, board::RecoveryStatus::kLeftAlone);
  EXPECT_EQ(result.doubt, board::JournalDoubt::kSize);
  EXPECT_TRUE(std::filesystem::exists(journal));
}

TEST(Recovery, AJournalOfAnotherUserIsNotActedOn) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give a file away";
  TestBoard board(named_board(area_names(12)));
  cut_short(board);
  const std::filesystem::path journal = board.message_dir() / "ZEMBRA.JNL";
  // The journal itself is sound and would be rolled back if it were ours; only its owner is
  // changed. Giving a file away needs root, hence the skip above.
  ASSERT_EQ(chown(journal.c_str(), 65534, 65534), 0);
  const std::string before = snapshot(board.dir());
  const board::RecoveryResult result = board::RecoverInterruptedSwap(board.board());
  EXPECT_EQ(result.status, board::RecoveryStatus::kLeftAlone);
  EXPECT_EQ(result.doubt, board::JournalDoubt::kNotOurs);
  EXPECT_EQ(snapshot(board.dir()), before);
}

TEST(Recovery, AJournalThatIsALinkIsNotFollowed) {
  TestBoard board(named_board(area_names(3)));
  write_bytes(board.dir() / "victim", "root's file");
  std::filesystem::create_symlink(board.dir() / "victim", board.message_dir() / "ZEMBRA.JNL");
  const board::RecoveryResult result = board::RecoverInterruptedSwap(board.board());
  EXPECT_EQ(result.status, board::RecoveryStatus::kLeftAlone);
  // The link's target must keep its contents: recovery neither takes it for a journal nor writes
  // through the link.
  EXPECT_EQ(read_bytes(board.dir() / "victim"), "root's file");
  // And while it is there, no swap runs.
  EXPECT_EQ(board.swap(1, 2).obstacle, board::Obstacle::kJournalPresent);
}

TEST(Recovery, ADanglingLinkAsTheJournalIsReportedNotPassedOver) {
  TestBoard board(named_board(area_names(3)));
  // An existence test that follows links would say there is no journal here, and recovery would
  // report kNothing. The name itself is taken, so the status must be kLeftAlone.
  std::filesystem::create_symlink(board.dir() / "nothing", board.message_dir() / "ZEMBRA.JNL");
  EXPECT_EQ(board::RecoverInterruptedSwap(board.board()).status, board::RecoveryStatus::kLeftAlone);
  // Opening the link for writing with creation allowed would have made this file.
  EXPECT_FALSE(std::filesystem::exists(board.dir() / "nothing"));
}

}  // namespace
}  // namespace zembra::testing
