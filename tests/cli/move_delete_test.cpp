// zembra move and zembra delete: what they ask, refuse and log.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/fixture.h"
#include "support/scenario.h"

namespace zembra::testing {
namespace {

// The letters follow the numbers, so a conference out of its place shows at once: E starts as 5.
mkboard::BoardSpec five() {
  return board_named({"A", "B", "C", "D", "E"});
}

struct Refusal {
  const char* name;
  std::vector<std::string> args;
  int code;
  std::string said;    // a part of what is said on standard error
  bool asked = false;  // run on a terminal that answers "n"
};

class RefusedCommand : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedCommand, ChangesNothingAndSaysWhy) {
  CliBoard board(five());
  const std::string before = board.board_bytes();
  Terminal terminal;
  // These cases leave out --yes, so the question has to be put. Without a terminal the command
  // would be refused before asking, and the text looked for would not appear.
  if (GetParam().asked) {
    terminal.input = true;
    terminal.answers = {"n"};
  }
  const CommandRun run = board.run(GetParam().args, terminal);
  EXPECT_EQ(run.code, GetParam().code);
  EXPECT_NE(run.err.find(GetParam().said), std::string::npos) << run.err;
  EXPECT_EQ(board.board_bytes(), before);
}

// The questions name the conferences that shift: moving 5 to 1 pushes 1 to 4 up by one, and
// deleting 2 brings 3 to 5 down by one. Numbers that name no conference are usage errors, code 2,
// even with --yes.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCommand,
    ::testing::Values(
        Refusal{"MoveOntoItself", {"move", "3", "3", "--yes"}, 2, "has that number already"},
        Refusal{"MovePastTheBoard", {"move", "2", "9", "--yes"}, 2, "there is no conference 9"},
        Refusal{"DeleteNothing", {"delete", "0", "--yes"}, 2, "there is no conference 0"},
        Refusal{"MoveNotAnsweredYes",
                {"move", "5", "1"},
                1,
                "Move 5 (E) to number 1? Conferences 1 to 4 move up by one.",
                true},
        Refusal{"DeleteNotAnsweredYes",
                {"delete", "2"},
                1,
                "Delete 2 (B) from the board? Conferences 3 to 5 move down by one.",
                true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Move, LogsEveryConferenceItMoved) {
  CliBoard board(five());
  const CommandRun run = board.run({"move", "5", "2", "--yes"});
  ASSERT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(run.out, "Moved 5 to 2.\n");
  std::vector<std::string> names;
  for (int n = 1; n <= 5; ++n) names.push_back(board.description(n));
  // E is taken out of place 5 and put in at 2, so B, C and D each go up by one while A, before the
  // range, stays.
  EXPECT_EQ(names, (std::vector<std::string>{"A", "E", "B", "C", "D"}));
  // Each pair is the old number and the new one, in order of the old. Conference 1 did not move
  // and is left out. On a new board the first change is #1.
  EXPECT_NE(read_bytes(board.file("SF/ZEMBRA.LOG")).find("#1 move 2->3 3->4 4->5 5->2;"),
            std::string::npos);
}

// Cutting the conference file to its new count would lose the bytes of a
// partial record at its end for good.
TEST(Delete, RefusesAConferenceFileEndingInAPartialRecord) {
  CliBoard board(five());
  write_bytes(board.file("SF/SFMCONF.DAT"), read_bytes(board.file("SF/SFMCONF.DAT")) + "extra");
  // Taken after the extra bytes are added, so the comparison also shows that the refusal leaves
  // them in place.
  const std::string before = board.board_bytes();
  const CommandRun run = board.run({"delete", "2", "--yes"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find("partial record"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("Nothing was changed."), std::string::npos) << run.err;
  EXPECT_EQ(board.board_bytes(), before);
  // The refusal has to come before anything is put aside for the deletion, so this must not be
  // left behind.
  EXPECT_FALSE(std::filesystem::exists(board.file("MSG/ZEMBRA.DEL")));
}

}  // namespace
}  // namespace zembra::testing
