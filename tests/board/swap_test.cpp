/*
 * These tests run swaps of two conferences on boards built in a scratch directory and compare the
 * files afterwards with what the board was built from. The parameterised suites cover swaps that
 * succeed and swaps that are refused, and the single tests cover the table of 16-byte entries,
 * undoing and progress reports. Where a failure is wanted, a fault is armed just before the swap
 * and disarmed before the board is read back. Conference numbers start at 1 while the vectors
 * behind them start at 0, hence the "- 1" on the way in.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/message_base.h"
#include "board/swap.h"
#include "support/faults.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

// Ends in the dot, so that adding an extension gives a whole file name: stem(3) + "IDX" is
// "SFMSG03.IDX".
std::string stem(int n) {
  return board::message_file_name(n, ".");
}

struct SwapCase {
  int count;
  int x;
  int y;
  // Numbers, from 1, of the conferences built with no HST file.
  std::vector<int> without_hst;
};

class SwapMovesEverything : public ::testing::TestWithParam<SwapCase> {};

TEST_P(SwapMovesEverything, RecordsEntriesAndFilesChangePlaces) {
  const SwapCase& c = GetParam();
  mkboard::BoardSpec spec = named_board(area_names(c.count));
  for (int n : c.without_hst) spec.conferences[static_cast<std::size_t>(n - 1)].has_hst = false;
  TestBoard board(spec);

  ASSERT_TRUE(board.swap(c.x, c.y).done());

  const auto& conf = board.spec().conferences;
  // Each pair is a place and the conference that must now be in it: for 3 and 12, place 3 is held
  // against original 12 and place 12 against original 3.
  for (auto [at, from] : {std::pair{c.x, c.y}, std::pair{c.y, c.x}}) {
    const auto& owner = conf[static_cast<std::size_t>(from - 1)];
    EXPECT_EQ(board.record(at), board.original(static_cast<std::size_t>(from - 1)));
    EXPECT_EQ(board.entry(at).circuitnet_id(), owner.circuitnet_id);
    for (std::string ext : {"DAT", "PTR", "IDX", "LMR"}) {
      EXPECT_EQ(board.message_file(stem(at) + ext), mkboard::message_file_contents(owner, ext));
    }
    // The HST file is optional, so it is left out of the loop above and its absence must move too:
    // if 12 had none, after the swap 3 has none and 12 has one.
    EXPECT_EQ(board.has_message_file(stem(at) + "HST"), owner.has_hst) << stem(at);
  }
  std::string why;
  EXPECT_TRUE(board_consistent(board, why)) << why;
}

// Both orders of the same pair, each way an HST file can be lacking, and pairs whose numbers
// differ in digits (9 and 10, 5 and 100).
INSTANTIATE_TEST_SUITE_P(Cases, SwapMovesEverything,
                         ::testing::Values(SwapCase{12, 3, 12, {}}, SwapCase{12, 12, 3, {}},
                                           SwapCase{12, 3, 12, {12}}, SwapCase{12, 3, 12, {3}},
                                           SwapCase{12, 3, 12, {3, 12}}, SwapCase{10, 9, 10, {}},
                                           SwapCase{100, 5, 100, {}}));

TEST(Swap, ShortCircuitNetTableGrowsAndGivesAnEmptyEntry) {
  mkboard::BoardSpec spec = named_board(area_names(12));
  spec.circuitnet_entries = 10;
  TestBoard board(spec);

  board.swap(3, 12);

  const std::string table = read_bytes(board.table_path());
  // Conference 12 lies past the 10 entries, so the table grows from 160 to 192 bytes. The size is
  // asserted because the next line reads from offset 32.
  ASSERT_EQ(table.size(), 12u * 16u);
  // Conference 12 had no entry to give, so the third one is left as 16 zero bytes.
  EXPECT_EQ(table.substr(2 * 16, 16), std::string(16, '\0'));
  EXPECT_EQ(board.entry(12).circuitnet_id(), "SF3-CN");
}

TEST(Swap, AnUndoCutsALengthenedTableBack) {
  mkboard::BoardSpec spec = named_board(area_names(12));
  spec.circuitnet_entries = 10;
  TestBoard board(spec);
  const std::string before = snapshot(board.dir());
  host::arm_fault({host::FaultOp::kRename, 16});  // the swap's last rename
  EXPECT_EQ(board.swap(3, 12).status, board::SwapStatus::kPutBack);
  host::disarm_faults();
  EXPECT_EQ(read_bytes(board.table_path()).size(), 10u * 16u);
  EXPECT_EQ(snapshot(board.dir()), before);
}

TEST(Swap, WithoutCircuitNetTheTableIsNeverCreated) {
  TestBoard board(named_board(area_names(12), false));
  board.swap(3, 12);
  EXPECT_FALSE(std::filesystem::exists(board.dir() / "CN"));
  EXPECT_EQ(board.record(3), board.original(11));
}

TEST(Swap, SameNumberRenamesNothing) {
  TestBoard board(named_board(area_names(4)));
  const std::string before = snapshot(board.dir());
  // Call number 0 makes no call fail; arming it only starts the count.
  host::arm_fault({host::FaultOp::kRename, 0});
  board.swap(2, 2);
  EXPECT_EQ(host::fault_counter(host::FaultOp::kRename), 0);
  host::disarm_faults();
  EXPECT_EQ(snapshot(board.dir()), before);
}

TEST(Swap, ProgressIsReportedBeforeAnythingIsWritten) {
  TestBoard board(named_board(area_names(12)));
  // The first write fails, so a report that is there all the same must have been made before it.
  host::arm_fault({host::FaultOp::kWrite, 1});
  EXPECT_FALSE(board.swap(3, 12).done());
  host::disarm_faults();
  EXPECT_EQ(board.swaps_reported(), std::vector<std::string>{"3-12"});
}

struct RefusalCase {
  const char* remove;  // a message file deleted before the swap, or nullptr
  const char* add;     // a file put into the message directory, or nullptr
  const char* named;   // what the refusal must name
};

class SwapRefusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(SwapRefusal, ChangesNothingAndSaysWhy) {
  const RefusalCase& c = GetParam();
  TestBoard board(named_board(area_names(12)));
  if (c.remove) std::filesystem::remove(board.message_dir() / c.remove);
  if (c.add) write_bytes(board.message_dir() / c.add, "in the way");
  // Taken after the file is removed or planted, so that only the swap's own doing can show as a
  // difference.
  const std::string before = snapshot(board.dir());

  const board::SwapResult result = board.swap(3, 12);
  EXPECT_EQ(result.status, board::SwapStatus::kRefused);
  EXPECT_EQ(result.obstacle_name, c.named);
  EXPECT_EQ(snapshot(board.dir()), before);
}

// The files removed belong to 3 or 12, the two being swapped. The planted "t.lmr" is reported as
// "T.LMR": names are matched without regard to case.
INSTANTIATE_TEST_SUITE_P(Cases, SwapRefusal,
                         ::testing::Values(RefusalCase{"SFMSG03.IDX", nullptr, "SFMSG03.IDX"},
                                           RefusalCase{"SFMSG12.DAT", nullptr, "SFMSG12.DAT"},
                                           RefusalCase{"SFMSG12.LMR", nullptr, "SFMSG12.LMR"},
                                           RefusalCase{nullptr, "T.DAT", "T.DAT"},
                                           RefusalCase{nullptr, "t.lmr", "T.LMR"},
                                           RefusalCase{nullptr, "T.HST", "T.HST"},
                                           RefusalCase{nullptr, "ZEMBRA.JNL", "ZEMBRA.JNL"}));

}  // namespace
}  // namespace zembra::testing
