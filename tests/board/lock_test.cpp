// One session per board: the lock is on the conference file itself, so any
// name that reaches it meets it, and the kernel drops it with the process.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "board/board.h"
#include "support/held_board.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

TEST(BoardLock, ASecondSessionIsRefusedAndToldWhoHasIt) {
  TestBoard fixture(named_board({"A", "B"}));
  const board::BoardPaths paths = fixture.board().paths();
  const board::BoardPaths same_file_by_another_name{
      (fixture.dir() / "MSG" / ".." / "SF").string() + "/", paths.message_dir, paths.circuitnet_dir,
      paths.circuitnet_in_use};

  // The fixture holds the lock itself; a child sees it taken.
  const pid_t pid = fork();
  if (pid == 0) {
    try {
      board::Board second(same_file_by_another_name);
    } catch (const board::BoardInUse& in_use) {
      _exit(in_use.pid == getppid() ? 0 : 3);
    } catch (...) {
      _exit(2);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(BoardLock, InspectingNeedsNoLockAndAKilledHolderBlocksNobody) {
  TestBoard fixture(named_board({"A", "B"}));
  const board::BoardPaths paths = fixture.board().paths();
  fixture.close();
  {
    const HeldBoard holder(paths);
    EXPECT_THROW(board::Board taken(paths), board::BoardInUse);
    board::Board inspected(paths, board::Access::kInspect);
    EXPECT_EQ(inspected.record(2).description(), "B");
  }  // the holder is killed
  EXPECT_NO_THROW(board::Board free_again(paths));
}

}  // namespace
}  // namespace zembra::testing
