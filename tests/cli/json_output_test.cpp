// --json on the commands that change the board: standard output holds one
// JSON object, the map of the conferences the run renumbered, and nothing
// else; the texts go to standard error.
#include <gtest/gtest.h>

#include <filesystem>

#include "cli/fixture.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

struct JsonCase {
  const char* name;
  std::vector<std::string> args;
  std::string out;
  std::string err_starts;
  int code = 0;
};

class ChangeJson : public ::testing::TestWithParam<JsonCase> {};

TEST_P(ChangeJson, PrintsTheMapAloneOnStandardOutput) {
  CliBoard board(board_named({"D", "B", "C", "A"}));
  const CommandRun run = board.run(GetParam().args);
  EXPECT_EQ(run.code, GetParam().code) << run.err;
  EXPECT_EQ(run.out, GetParam().out);
  EXPECT_TRUE(run.err.starts_with(GetParam().err_starts)) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeJson,
    ::testing::Values(
        JsonCase{"Swap",
                 {"swap", "1", "3", "--yes", "--json"},
                 R"({"moved":[{"from":1,"to":3},{"from":3,"to":1}]})"
                 "\n",
                 "Swapped 1 and 3.\n"},
        JsonCase{"Sort",
                 {"sort", "--json", "--yes"},
                 R"({"moved":[{"from":1,"to":4},{"from":4,"to":1}]})"
                 "\n",
                 "Conferences Have Been ReOrdered.\n"},
        JsonCase{"SortOfARange",
                 {"sort", "--json", "--yes", "--from", "2"},
                 R"({"moved":[{"from":2,"to":3},{"from":3,"to":4},{"from":4,"to":2}]})"
                 "\n",
                 "Conferences Have Been ReOrdered.\n"},
        JsonCase{"Move",
                 {"move", "4", "2", "--yes", "--json"},
                 R"({"moved":[{"from":2,"to":3},{"from":3,"to":4},{"from":4,"to":2}]})"
                 "\n",
                 "Moved 4 to 2.\n"},
        // The conference taken out is named apart from those that moved.
        JsonCase{"Delete",
                 {"delete", "2", "--yes", "--json"},
                 R"({"moved":[{"from":3,"to":2},{"from":4,"to":3}],"deleted":[2]})"
                 "\n",
                 "Deleted 2; its message files are in "},
        JsonCase{"DeleteTheLast",
                 {"delete", "4", "--yes", "--json"},
                 R"({"moved":[],"deleted":[4]})"
                 "\n",
                 "Deleted 4; its message files are in "},
        JsonCase{"MoveNotAsked",
                 {"move", "1", "2", "--json"},
                 R"({"moved":[]})"
                 "\n",
                 "zembra: refused: there is no terminal to ask on",
                 1},
        JsonCase{"DeleteNoSuchConference",
                 {"delete", "9", "--yes", "--json"},
                 "",
                 "zembra: there is no conference 9",
                 2},
        JsonCase{"DryRun",
                 {"sort", "--dry-run", "--json"},
                 R"({"moved":[{"from":1,"to":4},{"from":4,"to":1}]})"
                 "\n",
                 ""},
        JsonCase{"SortedAlready",
                 {"sort", "--json", "--yes", "--from", "2", "--to", "2"},
                 R"({"moved":[]})"
                 "\n",
                 "Conferences Have Been ReOrdered.\n"},
        // Refused: the empty map, the reason on standard error, exit 1.
        JsonCase{"NotAsked",
                 {"swap", "1", "2", "--json"},
                 R"({"moved":[]})"
                 "\n",
                 "zembra: refused: there is no terminal to ask on",
                 1},
        JsonCase{"NothingToUndo",
                 {"undo", "--json", "--yes"},
                 R"({"moved":[]})"
                 "\n",
                 "",
                 1},
        // A usage error prints nothing there.
        JsonCase{"NoSuchConference",
                 {"swap", "1", "9", "--yes", "--json"},
                 "",
                 "zembra: there is no conference 9",
                 2},
        JsonCase{"BackwardsRange",
                 {"sort", "--yes", "--json", "--from", "3", "--to", "1"},
                 "",
                 "zembra: --from 3 comes after --to 1",
                 2}),
    [](const auto& info) { return std::string(info.param.name); });

// A sort is one change: a file missing for its second exchange refuses the
// first as well, and nothing is printed as moved.
TEST(ChangeJson, ASortRefusedAnywherePrintsTheEmptyMap) {
  // D C B A: the second exchange, (2, 3), finds a message file missing.
  CliBoard board(board_named({"D", "C", "B", "A"}));
  std::filesystem::remove(board.file("MSG/SFMSG03.PTR"));
  const CommandRun run = board.run({"sort", "--yes", "--json"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, R"({"moved":[]})"
                     "\n");
  EXPECT_NE(run.err.find("Missing message file SFMSG03.PTR"), std::string::npos) << run.err;
  EXPECT_EQ(board.description(1), "D");
}

TEST(ChangeJson, ASwapThatIsRefusedPrintsTheEmptyMap) {
  CliBoard board(board_named({"A", "B"}));
  std::filesystem::remove(board.file("MSG/SFMSG02.IDX"));
  const CommandRun run = board.run({"swap", "1", "2", "--yes", "--json"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.out, R"({"moved":[]})"
                     "\n");
  EXPECT_TRUE(run.err.ends_with("Nothing was changed.\n")) << run.err;
}

// The undo of a sort prints the moves back, the inverse map.
TEST(ChangeJson, AnUndoPrintsTheMovesItMade) {
  CliBoard board(board_named({"C", "A", "B"}));
  const CommandRun sort = board.run({"sort", "--yes", "--json"});
  ASSERT_EQ(sort.code, 0) << sort.err;
  EXPECT_EQ(sort.out, R"({"moved":[{"from":1,"to":3},{"from":2,"to":1},{"from":3,"to":2}]})"
                      "\n");
  const CommandRun undo = board.run({"undo", "--yes", "--json"});
  EXPECT_EQ(undo.code, 0) << undo.err;
  EXPECT_EQ(undo.out, R"({"moved":[{"from":1,"to":2},{"from":2,"to":3},{"from":3,"to":1}]})"
                      "\n");
  EXPECT_EQ(undo.err, "Undid change #1 (sort, 3 conferences moved).\n");
}

// The undo of a delete names the conference it put back.
TEST(ChangeJson, AnUndoOfADeleteNamesTheConferenceRestored) {
  CliBoard board(board_named({"A", "B", "C"}));
  ASSERT_EQ(board.run({"delete", "1", "--yes"}).code, 0);
  const CommandRun undo = board.run({"undo", "--yes", "--json"});
  EXPECT_EQ(undo.code, 0) << undo.err;
  EXPECT_EQ(undo.out, R"({"moved":[{"from":1,"to":2},{"from":2,"to":3}],"restored":[1]})"
                      "\n");
  EXPECT_EQ(board.description(1), "A");
}

}  // namespace
}  // namespace zembra::testing
