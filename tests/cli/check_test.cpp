// zembra check: one line for each fault, naming the file; nothing written,
// no lock taken.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/swap.h"
#include "cli/fixture.h"
#include "support/faults.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

// Takes text in which each line ends in a newline, and drops the newlines: "a\nb\n" gives "a" and
// "b", and empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

TEST(CheckCommand, AGoodBoardHasNothingWrong) {
  CliBoard board(board_named({"A", "B", "C"}));
  const CommandRun run = board.run({"check"});
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "No problems found in 3 conferences.\n");
}

// Three conferences, and one fault of every kind check knows.
TEST(CheckCommand, ReportsEveryFaultOnALineOfItsOwnAndWritesNothing) {
  mkboard::BoardSpec spec = board_named({"A", "B", "C"});
  // One entry fewer than there are conferences, which is the first of the eight faults. The calls
  // below plant the other seven.
  spec.circuitnet_entries = 2;
  CliBoard board(spec);
  const std::string sf = board.dir().string() + "/SF/";
  const std::string msg = board.dir().string() + "/MSG/";
  std::filesystem::remove(board.file("MSG/SFMSG02.PTR"));
  write_bytes(board.file("MSG/SFMSG05.IDX"), "stray");
  // A second file beside SFMSG01.DAT, which needs a file system that tells upper case from lower.
  write_bytes(board.file("MSG/sfmsg01.dat"), "twin");
  write_bytes(board.file("MSG/T.DAT"), "parked");
  write_bytes(board.file("MSG/ZEMBRA.JNT"), "");
  write_bytes(board.file("MSG/ZEMBRA.JNL"), "short");
  // Three records of 128 bytes and five more make 389. The odd bytes do not count as a fourth
  // conference, so the other lines still speak of 3.
  write_bytes(board.file("SF/SFMCONF.DAT"), read_bytes(board.file("SF/SFMCONF.DAT")) + "extra");
  const std::string before = snapshot(board.dir());
  // Holds the board while check runs: check must still report in full, since it takes no lock.
  const HeldBoard session(board.paths());

  const CommandRun run = board.run({"check"});

  EXPECT_EQ(run.code, 1);
  std::vector<std::string> lines = lines_of(run.out);
  // The order of the lines is left open, so both lists are sorted. Comparing them whole also
  // catches a line too many or one told twice.
  std::sort(lines.begin(), lines.end());
  std::vector<std::string> expected = {
      sf + "SFMCONF.DAT is 389 bytes long, not a whole number of 128-byte records",
      board.dir().string() + "/CN/CNCONFS.CFG has 2 entries for 3 conferences",
      msg + "SFMSG02.PTR is missing (conference 2)",
      msg + "SFMSG05.IDX is numbered past the last conference (3)",
      msg + "SFMSG01.DAT and " + msg + "sfmsg01.dat differ only in case or trailing blanks",
      msg + "T.DAT is a leftover temporary name: every swap is refused while it is there",
      msg + "ZEMBRA.JNT is left from a swap that never began: the next start deletes it",
      msg +
          "ZEMBRA.JNL is the journal of an interrupted change: the next start leaves it untouched"
          " because its size is 5 bytes, and no change runs while it is there",
  };
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(snapshot(board.dir()), before);
}

TEST(CheckCommand, SaysWhatTheNextStartDoesWithAJournalOfAnInterruptedSwap) {
  CliBoard board(board_named({"A", "B", "C"}));
  {
    // The board lives only in this block, so that it is closed before the command opens the same
    // files.
    board::Board open(board.paths());
    open.count_conferences();
    // Cut short while the first conference's files move (the 8th rename).
    host::arm_fault({host::FaultOp::kRename, 8, host::Err::kDeviceIOError, /*crash=*/true});
    // A simulated crash leaves by an exception and not by an error code, so the swap does not undo
    // itself and its journal stays behind.
    EXPECT_THROW(board::SwapConferences(open, 1, 3), host::SimulatedCrash);
    host::disarm_faults();
  }
  const std::string before = snapshot(board.dir());

  const CommandRun run = board.run({"check"});

  EXPECT_EQ(run.code, 1);
  const std::string msg = board.dir().string() + "/MSG/";
  // Searched for and not compared whole, because a board stopped in the middle of a swap can have
  // other faults to report as well.
  EXPECT_NE(
      run.out.find(msg + "ZEMBRA.JNL is the journal of an interrupted swap of conferences 1 and 3: "
                         "the next start rolls that swap back\n"),
      std::string::npos)
      << run.out;
  // Check only foretells the rollback; the journal and the moved files must be as they were.
  EXPECT_EQ(snapshot(board.dir()), before);
}

TEST(CheckCommand, MoreThan999ConferencesIsAFault) {
  CliBoard board(board_named({"A"}, /*circuitnet=*/false));
  // Lengthens the file to 128000 bytes, which is 1000 records, those after the first being all
  // zeros.
  std::filesystem::resize_file(board.file("SF/SFMCONF.DAT"), 1000 * 128);
  const CommandRun run = board.run({"check"});
  EXPECT_EQ(run.code, 1);
  // Only the start is compared: the added conferences have no message files, so more lines can
  // follow.
  EXPECT_TRUE(run.out.starts_with("The board has 1000 conferences, more than 999\n")) << run.out;
}

}  // namespace
}  // namespace zembra::testing
