// zembra swap and zembra sort: asked first on the terminal, refused without
// one unless --yes, the same engine as the windows.
#include <gtest/gtest.h>

#include <regex>

#include <map>
#include <sstream>

#include "cli/fixture.h"
#include "host/clock.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

// Drives the swap and sort commands on generated boards and checks what they print, what they ask
// and what they leave on disk. The swap tests cover the changed files, the backup and log line,
// the answers to the question, and a refusal that must leave the directory as it was. The sort
// tests share a fixture that replaces the host's clocks, which are process-wide, and puts them
// back afterwards. With the clocks under control the reported times can be compared exactly and
// the progress line can be made to appear without waiting.
mkboard::BoardSpec twelve_with_chat_and_sysop() {
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i) names.push_back("Area " + std::to_string(i));
  names[2] = "General Chat";
  names[11] = "Sysop";
  return board_named(names);
}

// The conference file ends in a partial record, which the backup keeps too.
TEST(SwapCommand, WithYesSwapsLogsAndBacksUp) {
  CliBoard board(board_named({"A", "B", "C"}));
  const std::string table = read_bytes(board.file("CN/CNCONFS.CFG"));
  const std::string records = read_bytes(board.file("SF/SFMCONF.DAT")) + "tail";
  write_bytes(board.file("SF/SFMCONF.DAT"), records);

  const CommandRun run = board.run({"swap", "1", "3", "--yes"});

  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.out, "Swapped 1 and 3.\n");
  EXPECT_EQ(board.description(1), "C");
  EXPECT_EQ(board.description(3), "A");
  // The spec still describes the board as it was first made, so index 2 is the old conference 3.
  // Its message file must now carry number 01, which shows that the files moved along with the
  // records.
  EXPECT_EQ(read_bytes(board.file("MSG/SFMSG01.DAT")),
            mkboard::message_file_contents(board.spec().conferences[2], "DAT"));
  const std::string backup = board.dir().string() + "/SF/ZEMBRA.BAK/000001/";
  EXPECT_EQ(read_bytes(backup + "SFMCONF.DAT"), records);
  EXPECT_EQ(read_bytes(backup + "CNCONFS.CFG"), table);
  const std::string log = read_bytes(board.file("SF/ZEMBRA.LOG"));
  // The pattern is anchored at the end of the log, so the swap's line must be the last one and end
  // in CR LF. The backup path goes into the pattern unescaped, so its dots match any character.
  EXPECT_TRUE(std::regex_search(
      log, std::regex(" #1 swap 1 3; token [0-9a-f]{16}; backup " + backup + "\r\n$")))
      << log;
  // The folder holds the log line of its change.
  EXPECT_TRUE(log.ends_with(read_bytes(backup + "CHANGE.TXT")));
}

struct Asking {
  const char* name;
  bool terminal;
  std::vector<std::string> answers;
  int code;
};

class SwapQuestion : public ::testing::TestWithParam<Asking> {};

TEST_P(SwapQuestion, IsAskedOnTheTerminalAndOnlyYesGoesOn) {
  const Asking& c = GetParam();
  CliBoard board(twelve_with_chat_and_sysop());
  const std::string before = snapshot(board.dir());
  Terminal terminal;
  terminal.input = c.terminal;
  terminal.answers = c.answers;

  const CommandRun run = board.run({"swap", "3", "12"}, terminal);

  EXPECT_EQ(run.code, c.code);
  if (c.terminal) {
    // Only the start is compared, because after a refusal the closing message follows the question
    // on the same stream.
    EXPECT_TRUE(run.err.starts_with("Swap 3 (General Chat) with 12 (Sysop)? [y/N] ")) << run.err;
  } else {
    EXPECT_TRUE(run.err.starts_with("zembra: refused: there is no terminal to ask on")) << run.err;
  }
  if (c.code == 0) {
    EXPECT_EQ(board.description(3), "Sysop");
  } else {
    EXPECT_TRUE(run.err.ends_with("Nothing was changed.\n")) << run.err;
    EXPECT_EQ(snapshot(board.dir()), before);
  }
}

// Case and surrounding blanks do not matter in a yes. An empty line and the end of input both
// count as no. The case without a terminal has a "y" waiting and must still be refused.
INSTANTIATE_TEST_SUITE_P(
    Answers, SwapQuestion,
    ::testing::Values(Asking{"y", true, {"y"}, 0}, Asking{"Yes", true, {" Yes "}, 0},
                      Asking{"n", true, {"n"}, 1}, Asking{"Empty", true, {""}, 1},
                      Asking{"EndOfInput", true, {}, 1}, Asking{"NoTerminal", false, {"y"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SwapCommand, ARefusedSwapSaysWhyAndLeavesNothingBehind) {
  CliBoard board(board_named({"A", "B"}));
  std::filesystem::remove(board.file("MSG/SFMSG02.IDX"));
  // Taken after the index file is removed, so the board with the gap is what the refused swap has
  // to leave unchanged.
  const std::string before = snapshot(board.dir());
  const CommandRun run = board.run({"swap", "1", "2", "--yes"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.err, "zembra: Missing message file SFMSG02.IDX in " + board.dir().string() +
                         "/MSG/ Nothing was changed.\n");
  EXPECT_EQ(snapshot(board.dir()), before);
}

class FixedClock : public ::testing::Test {
 protected:
  FixedClock() {
    host::set_time_source([] { return host::TimeOfDay{12, 34, 56, 0}; });
  }
  // Both sources are reset here, though the constructor sets only one, because a derived test may
  // install a monotonic source that refers to its own local variable.
  ~FixedClock() override {
    host::set_time_source({});
    host::set_monotonic_source({});
  }
};

using SortCommand = FixedClock;

TEST_F(SortCommand, AsksThenReportsWithItsTimes) {
  CliBoard board(board_named({"D", "B", "C", "A"}));
  Terminal terminal;
  terminal.input = true;
  terminal.answers = {"y"};
  const CommandRun run = board.run({"sort"}, terminal);
  EXPECT_EQ(run.code, 0);
  EXPECT_EQ(run.err, "Sort 4 conferences by name? [y/N] ");
  // Start and end are the same because the fixture's time source gives 12:34:56 at each call.
  EXPECT_EQ(run.out,
            "Conferences Have Been ReOrdered.\nEnd Time     =12:34:56\nStart Time   =12:34:56\n");
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(board.description(n), std::string(1, 'A' + n - 1));
}

// Where each conference (by its SF net id) stands.
std::map<std::string, int> numbers_by_id(CliBoard& board) {
  std::map<std::string, int> numbers;
  const std::string records = read_bytes(board.file("SF/SFMCONF.DAT"));
  // Records are 128 bytes long, and a partial one at the end is not counted. The id is stored at
  // offset 112 as a length byte followed by its text: for record 2 the length is at byte 240 and
  // the text starts at 241. The cast keeps a length above 127 from turning negative.
  for (std::size_t n = 1; n * 128 <= records.size(); ++n) {
    const std::size_t at = (n - 1) * 128 + 112;
    numbers[records.substr(at + 1, static_cast<unsigned char>(records[at]))] = static_cast<int>(n);
  }
  return numbers;
}

TEST_F(SortCommand, ADryRunChangesNothingAndMatchesTheSortThatFollows) {
  // Alpha is there twice, so names could not tell which of the two went where; the net ids can.
  CliBoard board(board_named(
      {"Kilo", "Alpha", "Echo", "Bravo", "Zulu", "Delta", "Alpha", "Mike", "Golf", "India"}));
  const std::string before = snapshot(board.dir());
  const CommandRun dry = board.run({"sort", "--dry-run"});
  ASSERT_EQ(dry.code, 0);
  EXPECT_EQ(snapshot(board.dir()), before);

  std::map<int, int> moves;
  std::istringstream lines(dry.out);
  int from = 0, to = 0;
  std::string arrow;
  while (lines >> from >> arrow >> to) {
    EXPECT_EQ(arrow, "->");
    moves[from] = to;
  }
  EXPECT_FALSE(moves.empty());

  ASSERT_EQ(board.run({"sort", "--yes"}).code, 0);
  const std::map<std::string, int> now = numbers_by_id(board);
  for (int n = 1; n <= 10; ++n) {
    // A conference the dry run does not list is expected to stay. Kilo, for example, starts at 1
    // with seven names sorting before it, so SF1 must be found at 8.
    const int expected = moves.contains(n) ? moves[n] : n;
    EXPECT_EQ(now.at("SF" + std::to_string(n)), expected) << "conference " << n;
  }
  std::string logged = " sort";
  // The map runs through the old numbers in ascending order, which is the order the log must list
  // them in. The semicolon searched for afterwards shows that no further move follows.
  for (const auto& [old_number, new_number] : moves) {
    logged += " " + std::to_string(old_number) + "->" + std::to_string(new_number);
  }
  EXPECT_NE(read_bytes(board.file("SF/ZEMBRA.LOG")).find(logged + ";"), std::string::npos);
}

struct ProgressCase {
  const char* name;
  bool error_terminal;
  bool shown;
};

class SortProgress : public FixedClock, public ::testing::WithParamInterface<ProgressCase> {};

// Each look at the clock is 400 ms later, so the sort runs past a second.
TEST_P(SortProgress, IsALineOnStandardErrorOnlyWhenThatIsATerminal) {
  std::int64_t now = 0;
  // The source keeps a reference to the local counter, so it may be called only while this test
  // body runs.
  host::set_monotonic_source([&now] { return now += 400; });
  CliBoard board(board_named({"F", "E", "D", "C", "B", "A"}));
  Terminal terminal;
  terminal.error = GetParam().error_terminal;
  const CommandRun run = board.run({"sort", "--yes"}, terminal);
  EXPECT_EQ(run.code, 0);
  if (GetParam().shown) {
    // The carriage return puts the progress text at the start of the line, and the newline checked
    // below ends that line once the sort is over.
    EXPECT_NE(run.err.find("\rSorting: "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" message files renamed"), std::string::npos) << run.err;
    EXPECT_TRUE(run.err.ends_with("\n"));
  } else {
    EXPECT_EQ(run.err, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Streams, SortProgress,
                         ::testing::Values(ProgressCase{"Terminal", true, true},
                                           ProgressCase{"Pipe", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zembra::testing
