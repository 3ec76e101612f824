// zembra sort --ignore-case and --from A --to B: the names in DOS case, only
// the positions of the range moved; a range the board does not have is a
// usage error told before anything is asked or written.
#include <gtest/gtest.h>

#include "cli/fixture.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

// Runs the sort command with range and case options on small boards and compares exit codes,
// output and board contents. Ranges that must be refused come from one table of cases, each tried
// as a dry run and as a real sort, with one snapshot of the board directory as the reference.
// Accepted options come from a second table: a dry run goes first on the same board, and its
// printed moves are later looked for in the log of the sort that follows. That order matters,
// since a dry run after the sort would describe a board already in order.
struct RangeRefusal {
  const char* name;
  std::vector<std::string> args;
  std::string err;
};

class SortRange : public ::testing::TestWithParam<RangeRefusal> {};

TEST_P(SortRange, OutsideTheBoardOrBackwardsIsAUsageError) {
  CliBoard board(board_named({"D", "C", "B", "A"}));
  const std::string before = snapshot(board.dir());
  // Both modes run on one board against the single snapshot taken above. The --yes pass shows that
  // the refusal comes before any writing even when no question stands in the way.
  for (const bool dry : {false, true}) {
    std::vector<std::string> args = {"sort", dry ? "--dry-run" : "--yes"};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const CommandRun run = board.run(args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, GetParam().err);
    EXPECT_EQ(snapshot(board.dir()), before);
  }
}

// The board has four conferences, so positions 1 to 4 exist. In the 4 to 3 case both ends exist
// and only their order is wrong, while a lone --from 5 is told as a missing conference and not as
// a backwards range.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortRange,
    ::testing::Values(
        RangeRefusal{"Backwards",
                     {"--from", "3", "--to", "2"},
                     "zembra: --from 3 comes after --to 2; a range runs from the lower position "
                     "to the higher.\n"},
        RangeRefusal{"FromAfterTheLast",
                     {"--from", "4", "--to", "3", "--ignore-case"},
                     "zembra: --from 4 comes after --to 3; a range runs from the lower position "
                     "to the higher.\n"},
        RangeRefusal{"FromZero",
                     {"--from", "0"},
                     "zembra: --from 0: there is no conference 0; the board has 4.\n"},
        RangeRefusal{"ToPastTheEnd",
                     {"--to", "5"},
                     "zembra: --to 5: there is no conference 5; the board has 4.\n"},
        RangeRefusal{"FromPastTheEnd",
                     {"--from", "5"},
                     "zembra: --from 5: there is no conference 5; the board has 4.\n"},
        RangeRefusal{"NegativeTo",
                     {"--from", "1", "--to", "-1"},
                     "zembra: --to -1: there is no conference -1; the board has 4.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SortRange, AWordIsAUsageError) {
  CliBoard board(board_named({"B", "A"}));
  const CommandRun run = board.run({"sort", "--yes", "--from", "one"});
  EXPECT_EQ(run.code, 2);
  // Only the option's name is looked for, so this test does not depend on how the rest of the
  // message is worded.
  EXPECT_NE(run.err.find("--from"), std::string::npos) << run.err;
}

std::vector<std::string> descriptions(const CliBoard& board) {
  std::vector<std::string> names;
  for (int n = 1; n <= static_cast<int>(board.spec().conferences.size()); ++n) {
    names.push_back(board.description(n));
  }
  return names;
}

struct OptionsCase {
  const char* name;
  std::vector<std::string> args;
  std::string question;
  std::vector<std::string> after;
};

class SortOptions : public ::testing::TestWithParam<OptionsCase> {};

// The dry run shows the moves the sort that follows makes; the question
// names the range and the folding.
TEST_P(SortOptions, AskTheirQuestionAndSortAsTheDryRunSaid) {
  // By byte \x84 comes before \x8E. With case ignored the two count as equal and keep their board
  // order, \x8E from position 2 before \x84 from position 4.
  CliBoard board(board_named({"beta", "\x8E", "Alpha", "\x84", "alpha", "BETA"}));
  std::vector<std::string> dry_args = {"sort", "--dry-run"};
  dry_args.insert(dry_args.end(), GetParam().args.begin(), GetParam().args.end());
  const CommandRun dry = board.run(dry_args);
  ASSERT_EQ(dry.code, 0) << dry.err;

  std::vector<std::string> args = {"sort"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  Terminal terminal;
  terminal.input = true;
  terminal.answers = {"y"};
  const CommandRun run = board.run(args, terminal);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.err, GetParam().question + " [y/N] ");
  EXPECT_EQ(descriptions(board), GetParam().after);

  std::string logged = " sort";
  std::string moves = dry.out;
  // The dry run prints one move per line with spaces round the arrow; the log has them on one line
  // without. The lines "1 -> 4" and "2 -> 6" become "1->4 2->6 ", and the last space is cut off
  // below so that the semicolon must follow the final move.
  for (std::size_t at; (at = moves.find(" -> ")) != std::string::npos;) moves.replace(at, 4, "->");
  for (char& c : moves) c = c == '\n' ? ' ' : c;
  EXPECT_NE(read_bytes(board.file("SF/ZEMBRA.LOG"))
                .find(" sort " + moves.substr(0, moves.size() - 1) + ";"),
            std::string::npos)
      << dry.out;
}

// Names that compare equal stay in board order. In the 2 to 5 case beta and BETA keep positions 1
// and 6 although a full sort would move both, and the case with --to alone shows that the range
// then starts at 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortOptions,
    ::testing::Values(OptionsCase{"Bytes",
                                  {},
                                  "Sort 6 conferences by name?",
                                  {"Alpha", "BETA", "alpha", "beta", "\x84", "\x8E"}},
                      OptionsCase{"IgnoringCase",
                                  {"--ignore-case"},
                                  "Sort 6 conferences by name, ignoring case?",
                                  {"Alpha", "alpha", "beta", "BETA", "\x8E", "\x84"}},
                      OptionsCase{"Range",
                                  {"--from", "2", "--to", "5"},
                                  "Sort conferences 2 to 5 by name?",
                                  {"beta", "Alpha", "alpha", "\x84", "\x8E", "BETA"}},
                      OptionsCase{"RangeIgnoringCase",
                                  {"--ignore-case", "--from", "3", "--to", "6"},
                                  "Sort conferences 3 to 6 by name, ignoring case?",
                                  {"beta", "\x8E", "Alpha", "alpha", "BETA", "\x84"}},
                      OptionsCase{"ToOnly",
                                  {"--to", "3"},
                                  "Sort conferences 1 to 3 by name?",
                                  {"Alpha", "beta", "\x8E", "\x84", "alpha", "BETA"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zembra::testing
