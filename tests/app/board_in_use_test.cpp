// A second session on a board that another holds: told who has it, and
// nothing of the board is touched, not even the journal of the holder's swap.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "board/board.h"
#include "support/held_board.h"
#include "support/scenario.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

using toolkit::Key;

TEST(BoardInUse, ASecondSessionSaysWhoHasTheBoardAndTouchesNothing) {
  Scenario s;
  mkboard::BoardSpec spec = named_board({"One", "Two", "Three"});
  spec.write_path_file = true;
  s.write_board(spec);
  const std::string dir = s.dir().string();
  const board::BoardPaths paths{dir + "/SF/", dir + "/MSG/", dir + "/CN/", true};
  // The holder is in the middle of a swap: its journal is there.
  write_bytes(s.file("MSG/ZEMBRA.JNL"), "the holder's journal");

  const HeldBoard holder(paths);
  const std::string before = snapshot(s.dir());

  std::string shown;
  s.script().key(Key::kEnter).then([&] { shown = s.screen().text(); }).key(Key::kEnter);
  const int code = s.run();

  EXPECT_EQ(code, 1);
  EXPECT_NE(shown.find("Board in Use"), std::string::npos) << shown;
  EXPECT_NE(shown.find("process " + std::to_string(holder.pid())), std::string::npos) << shown;
  EXPECT_EQ(snapshot(s.dir()), before);
}

}  // namespace
}  // namespace zembra::testing
