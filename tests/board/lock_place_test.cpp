// Where the board's lock lies: beside the conference file, whatever
// directory the run started in, so that boards are locked apart and every
// run on one board meets the same lock; it holds against a second opening
// in the same process too, as against another process.
#include <gtest/gtest.h>

#include <filesystem>

#include "board/board.h"
#include "host/board_lock.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

namespace fs = std::filesystem;

class StartedIn {
 public:
  explicit StartedIn(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
  ~StartedIn() { fs::current_path(previous_); }
  StartedIn(const StartedIn&) = delete;
  StartedIn& operator=(const StartedIn&) = delete;

 private:
  fs::path previous_;
};

TEST(BoardLockPlace, TwoBoardsAreLockedApartWhereverTheRunStarted) {
  TempDir elsewhere;
  const StartedIn started(elsewhere.path());
  TestBoard first(named_board({"A"}));
  TestBoard second(named_board({"B"}));
  EXPECT_EQ(second.record(1).description(), "B");
  for (const TestBoard* fixture : {&first, &second}) {
    EXPECT_TRUE(fs::is_regular_file(fixture->dir() / "SF" / host::kLockFileName));
  }
  EXPECT_FALSE(fs::exists(elsewhere.path() / host::kLockFileName));
}

TEST(BoardLockPlace, TheSameBoardOpenedAgainInThisProcessIsInUse) {
  TestBoard fixture(named_board({"A", "B"}));
  const board::BoardPaths paths = fixture.board().paths();
  EXPECT_THROW(board::Board again(paths), board::BoardInUse);
  fixture.close();
  EXPECT_NO_THROW(board::Board again(paths));
}

}  // namespace
}  // namespace zembra::testing
