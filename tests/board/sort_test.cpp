#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "board/sort.h"
#include "host/text.h"
#include "support/faults.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

// The sf_net_id of each position after the sort names where it came from.
std::vector<std::string> sf_ids(TestBoard& board) {
  std::vector<std::string> ids;
  for (int n = 1; n <= board.board().conference_count(); ++n) {
    ids.push_back(board.record(n).sf_net_id());
  }
  return ids;
}

struct SortCase {
  std::vector<std::string> names;
  std::vector<std::string> order;  // sf_net_ids after the sort
};

class SortOrder : public ::testing::TestWithParam<SortCase> {};

TEST_P(SortOrder, MovesWholeConferencesIntoNameOrder) {
  TestBoard board(named_board(GetParam().names));
  board::SortConferencesByName(board.board());
  EXPECT_EQ(sf_ids(board), GetParam().order);
  std::string why;
  EXPECT_TRUE(board_consistent(board, why)) << why;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SortOrder,
    ::testing::Values(
        // Upper case before lower case: every Z before any a.
        SortCase{{"alpha", "Zulu", "beta", "Alpha"}, {"SF4", "SF2", "SF1", "SF3"}},
        // A leading blank before letters and digits.
        SortCase{{"Alpha", "9 lives", " Zed"}, {"SF3", "SF2", "SF1"}},
        // A prefix first; a trailing blank makes a name larger.
        SortCase{{"Abc", "Ab ", "Ab"}, {"SF3", "SF2", "SF1"}},
        // Equal names need not keep their order: B B A ends A B B, the Bs reversed.
        SortCase{{"B", "B", "A"}, {"SF3", "SF2", "SF1"}},
        SortCase{{"E", "D", "C", "B", "A"}, {"SF5", "SF4", "SF3", "SF2", "SF1"}}));

class SortWithoutExchange : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(SortWithoutExchange, RenamesNothing) {
  TestBoard board(named_board(GetParam()));
  const std::string before = snapshot(board.dir());
  host::arm_fault({host::FaultOp::kRename, 0});
  board::SortConferencesByName(board.board());
  EXPECT_EQ(host::fault_counter(host::FaultOp::kRename), 0);
  EXPECT_EQ(host::fault_counter(host::FaultOp::kWrite), 0);
  host::disarm_faults();
  EXPECT_EQ(snapshot(board.dir()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, SortWithoutExchange,
                         ::testing::Values(std::vector<std::string>{},
                                           std::vector<std::string>{"Only"},
                                           std::vector<std::string>{"A", "B", "B", "C"}));

// The plan is the selection sort's, exchange for exchange: the first least
// name of the rest of the board comes forward, ties included.
TEST(SortPlan, MakesTheExchangesOfAPlainSelectionSort) {
  std::mt19937 random(14);
  for (int size : {2, 7, 64, 200}) {
    const std::vector<std::string> pool = {"B", "A", "a", " B", "B ", "Ab", "A"};
    std::vector<std::string> names;
    for (int k = 0; k < size; ++k) names.push_back(pool[random() % pool.size()]);
    TestBoard board(named_board(names));

    std::vector<board::Exchange> expected;
    std::vector<std::string> order = names;
    for (std::size_t i = 0; i < order.size(); ++i) {
      std::size_t m = i;
      for (std::size_t j = i + 1; j < order.size(); ++j) {
        if (host::compare_bytes(order[j], order[m]) < 0) m = j;
      }
      if (m == i) continue;
      expected.push_back({static_cast<std::int16_t>(i + 1), static_cast<std::int16_t>(m + 1)});
      std::swap(order[i], order[m]);
    }
    EXPECT_EQ(board::plan_sort_by_name(board.board()), expected) << size << " conferences";
  }
}

struct OptionsCase {
  const char* name;
  std::vector<std::string> names;
  board::SortOptions options;
  std::vector<std::string> order;  // sf_net_ids after the sort
};

class SortWithOptions : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(SortWithOptions, OrdersTheRangeAsAsked) {
  TestBoard board(named_board(GetParam().names));
  board::SortConferencesByName(board.board(), {}, GetParam().options);
  EXPECT_EQ(sf_ids(board), GetParam().order);
  std::string why;
  EXPECT_TRUE(board_consistent(board, why)) << why;
}

board::SortOptions folded() {
  board::SortOptions options;
  options.ignore_case = true;
  return options;
}

board::SortOptions range(std::int16_t from, std::optional<std::int16_t> to,
                         bool ignore_case = false) {
  board::SortOptions options;
  options.ignore_case = ignore_case;
  options.from = from;
  options.to = to;
  return options;
}

// \x84 and \x8E are a and A with diaeresis, \x82 and \x90 e and E acute.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortWithOptions,
    ::testing::Values(
        // Folded, equal names keep their order: alpha after Alpha, BETA after beta.
        OptionsCase{
            "Folded", {"beta", "Alpha", "alpha", "BETA"}, folded(), {"SF2", "SF3", "SF1", "SF4"}},
        // The CP437 pairs fold too, and sort after Z as their capitals do.
        OptionsCase{"FoldedCp437",
                    {"\x84pfel", "Zebra", "\x8Epfel", "Apfel"},
                    folded(),
                    {"SF4", "SF2", "SF3", "SF1"}},
        OptionsCase{"BytesCp437",
                    {"\x84pfel", "Zebra", "\x8Epfel", "Apfel"},
                    {},
                    {"SF4", "SF2", "SF1", "SF3"}},
        // All three fold to the same name, so nothing moves.
        OptionsCase{"FoldedAcute",
                    {"\x90t\x82", "\x82t\x90", "\x82T\x82"},
                    folded(),
                    {"SF1", "SF2", "SF3"}},
        OptionsCase{
            "Middle", {"E", "D", "C", "B", "A"}, range(2, 4), {"SF1", "SF4", "SF3", "SF2", "SF5"}},
        OptionsCase{"FirstTwo",
                    {"E", "D", "C", "B", "A"},
                    range(1, 2),
                    {"SF2", "SF1", "SF3", "SF4", "SF5"}},
        OptionsCase{
            "LastTwo", {"E", "D", "C", "B", "A"}, range(4, 5), {"SF1", "SF2", "SF3", "SF5", "SF4"}},
        OptionsCase{"FromOnly",
                    {"E", "D", "C", "B", "A"},
                    range(3, std::nullopt),
                    {"SF1", "SF2", "SF5", "SF4", "SF3"}},
        OptionsCase{"OnePosition",
                    {"E", "D", "C", "B", "A"},
                    range(5, 5),
                    {"SF1", "SF2", "SF3", "SF4", "SF5"}},
        OptionsCase{
            "Whole", {"E", "D", "C", "B", "A"}, range(1, 5), {"SF5", "SF4", "SF3", "SF2", "SF1"}},
        OptionsCase{"FoldedRange",
                    {"b", "c", "B", "a", "A"},
                    range(2, 4, true),
                    {"SF1", "SF4", "SF3", "SF2", "SF5"}}),
    [](const auto& info) { return std::string(info.param.name); });

// With the options the plan is still the selection sort's, exchange for
// exchange, over the range only and on the folded names.
TEST(SortPlan, WithOptionsMakesTheExchangesOfAPlainSelectionSortOfTheRange) {
  std::mt19937 random(24);
  const std::vector<std::string> pool = {"b", "B", "\x84", "\x8E", "a", "A ", "Ab", "aB", "\x82"};
  for (int round = 0; round < 40; ++round) {
    const int size = 1 + static_cast<int>(random() % 30);
    std::vector<std::string> names;
    for (int k = 0; k < size; ++k) names.push_back(pool[random() % pool.size()]);
    board::SortOptions options;
    options.ignore_case = random() % 2 == 0;
    options.from = static_cast<std::int16_t>(1 + random() % size);
    options.to = static_cast<std::int16_t>(options.from + random() % (size - options.from + 1));
    TestBoard board(named_board(names));

    std::vector<board::Exchange> expected;
    std::vector<std::string> order = names;
    if (options.ignore_case) {
      for (std::string& name : order) name = host::upper_cp437(name);
    }
    for (int i = options.from; i <= *options.to; ++i) {
      int m = i;
      for (int j = i + 1; j <= *options.to; ++j) {
        if (host::compare_bytes(order[j - 1], order[m - 1]) < 0) m = j;
      }
      if (m == i) continue;
      expected.push_back({static_cast<std::int16_t>(i), static_cast<std::int16_t>(m)});
      std::swap(order[i - 1], order[m - 1]);
    }
    EXPECT_EQ(board::plan_sort_by_name(board.board(), options), expected) << "round " << round;
  }
}

// The sort is one renumbering, and still tells each exchange of its plan, in
// order, as its renames get that far: what the windows' caption shows.
TEST(Sort, TellsEveryExchangeOfItsPlanInOrder) {
  TestBoard board(named_board({"E", "D", "C", "B", "A", "F", "G", "a"}));
  const std::vector<board::Exchange> plan = board::plan_sort_by_name(board.board());
  std::vector<std::string> expected;
  for (const board::Exchange& e : plan) {
    expected.push_back(std::to_string(e.x) + "-" + std::to_string(e.y));
  }
  ASSERT_TRUE(board::SortConferencesByName(board.board(), board.progress()).finished);
  EXPECT_EQ(board.swaps_reported(), expected);
}

TEST(Sort, AMissingFileAnywhereRefusesTheWholeSort) {
  // D C B A: the second exchange, (2, 3), would find a message file missing;
  // the sort is one change, so not even the first is made.
  TestBoard board(named_board({"D", "C", "B", "A"}));
  std::filesystem::remove(board.message_dir() / "SFMSG03.PTR");
  const std::string before = snapshot(board.dir());
  const board::SortResult result = board::SortConferencesByName(board.board());
  EXPECT_FALSE(result.finished);
  ASSERT_TRUE(result.failed);
  EXPECT_EQ(result.failed->status, board::SwapStatus::kRefused);
  EXPECT_EQ(result.failed->obstacle_name, "SFMSG03.PTR");
  EXPECT_TRUE(result.exchanges.empty());
  EXPECT_EQ(snapshot(board.dir()), before);
}

// Past 999 a conference's file names no longer fit a DOS name, so a board
// may have message files for the first 999 only: the sort moves the files
// there are and asks for none of the others.
TEST(Sort, ConferencesPastTheDosNamesNeedNoMessageFiles) {
  std::vector<std::string> names;
  for (int n = 1002; n >= 1; --n) names.push_back("Area " + std::to_string(10000 + n));
  mkboard::BoardSpec spec = named_board(names);
  for (std::size_t i = 999; i < spec.conferences.size(); ++i) {
    spec.conferences[i].has_message_files = false;
    spec.conferences[i].has_hst = false;
  }
  TestBoard board(spec);
  const board::SortResult result = board::SortConferencesByName(board.board());
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(board.record(1).description(), "Area 10001");
  EXPECT_EQ(board.record(1002).description(), "Area 11002");
  // Conference 1,002 came from position 1, with its files; the three without
  // any came to 1 to 3 and have none there.
  EXPECT_TRUE(std::filesystem::exists(board.message_dir() / "SFMSG1002.DAT"));
  EXPECT_FALSE(std::filesystem::exists(board.message_dir() / "SFMSG01.DAT"));
  EXPECT_TRUE(std::filesystem::exists(board.message_dir() / "SFMSG04.DAT"));
}

// The journal lives in a directory others can write to. Moved away or
// replaced while the sort holds it, it is somebody else's file by the end:
// the sort leaves what is under the name and says so.
TEST(Sort, AJournalTakenFromUnderTheSortIsLeftAndReported) {
  for (const bool replace : {false, true}) {
    TestBoard board(named_board({"D", "C", "B", "A"}));
    const std::filesystem::path journal = board.message_dir() / "ZEMBRA.JNL";
    const std::filesystem::path moved = board.dir() / "taken";
    board::Progress progress;
    int exchange = 0;
    progress.swapping = [&](std::int16_t, std::int16_t) {
      if (++exchange != 2) return;
      std::filesystem::rename(journal, moved);
      if (replace) write_bytes(journal, "somebody else's");
    };
    const board::SortResult result = board::SortConferencesByName(board.board(), progress);

    EXPECT_TRUE(result.finished);
    EXPECT_TRUE(result.journal_taken);
    EXPECT_EQ(sf_ids(board), (std::vector<std::string>{"SF4", "SF3", "SF2", "SF1"}));
    // Somebody else's file under the name is theirs: left as it was.
    EXPECT_EQ(std::filesystem::exists(journal), replace);
    if (replace) {
      EXPECT_EQ(read_bytes(journal), "somebody else's");
      std::filesystem::remove(journal);
    }
    std::string why;
    EXPECT_TRUE(board_consistent(board, why)) << why;
  }
}

}  // namespace
}  // namespace zembra::testing
