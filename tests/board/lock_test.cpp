// One session per board: the lock is on a file of Zembra's own beside the
// conference file (where its name leads), so any name that reaches the board
// meets it, nobody who can only read the board can hold it, and the kernel
// drops it with the process.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "board/board.h"
#include "host/safe_open.h"
#include "support/held_board.h"
#include "support/test_board.h"

namespace zembra::testing {
namespace {

TEST(BoardLock, ASecondSessionIsRefusedAndToldWhoHasIt) {
  TestBoard fixture(named_board({"A", "B"}));
  const board::BoardPaths paths = fixture.board().paths();
  // Another spelling of the directory, and another directory whose
  // SFMCONF.DAT is a link of root's to the same file.
  std::filesystem::create_directory(fixture.dir() / "SF2");
  std::filesystem::create_symlink(fixture.dir() / "SF" / "SFMCONF.DAT",
                                  fixture.dir() / "SF2" / "SFMCONF.DAT");
  for (const std::string& spitfire : {(fixture.dir() / "MSG" / ".." / "SF").string() + "/",
                                      (fixture.dir() / "SF2").string() + "/"}) {
    const board::BoardPaths same_file_by_another_name{
        spitfire, paths.message_dir, paths.circuitnet_dir, paths.circuitnet_in_use};
    // The fixture holds the lock itself; a child sees it taken.
    const pid_t pid = fork();
    if (pid == 0) {
      try {
        board::Board second(same_file_by_another_name);
      } catch (const board::BoardInUse& in_use) {
        _exit(in_use.pid == getppid() && in_use.zembra ? 0 : 3);
      } catch (...) {
        _exit(2);
      }
      _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << spitfire << ": status " << status;
  }
  EXPECT_FALSE(std::filesystem::exists(fixture.dir() / "SF2" / "ZEMBRA.LCK"));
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

// A user who may read SFMCONF.DAT locks all of it, and its far byte too, as
// a stranger would to keep the sysop out.
TEST(BoardLock, AReaderLockingTheConferenceFileBlocksNobody) {
  TestBoard fixture(named_board({"A", "B"}));
  const board::BoardPaths paths = fixture.board().paths();
  fixture.close();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open((paths.spitfire_dir + "SFMCONF.DAT").c_str(), O_RDONLY);
    struct flock whole {};
    whole.l_type = F_RDLCK;
    whole.l_whence = SEEK_SET;
    struct flock far = whole;
    far.l_start = off_t{1} << 62;
    far.l_len = 2;
    const bool locked =
        fd >= 0 && fcntl(fd, F_SETLK, &whole) == 0 && fcntl(fd, F_OFD_SETLK, &far) == 0;
    if (write(ready[1], locked ? "y" : "n", 1) != 1) _exit(2);
    pause();
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  EXPECT_EQ(answer, 'y');

  EXPECT_NO_THROW(board::Board taken(paths));

  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(ready[0]);
  close(ready[1]);
  EXPECT_EQ(std::filesystem::status(fixture.dir() / "SF" / "ZEMBRA.LCK").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(BoardLock, AStrangersLockFileIsRefusedNamingIt) {
  TestBoard fixture(named_board({"A", "B"}));
  const board::BoardPaths paths = fixture.board().paths();
  fixture.close();
  const std::filesystem::path lock = fixture.dir() / "SF" / "ZEMBRA.LCK";
  std::filesystem::remove(lock);
  const int fd = open(lock.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  close(fd);
  ASSERT_EQ(chown(lock.c_str(), 65534, 65534), 0);
  try {
    board::Board taken(paths);
    ADD_FAILURE() << "a stranger's lock file was used";
  } catch (const host::UnsafeFile& refused) {
    EXPECT_EQ(std::string(refused.what()),
              "Permission denied in open " + lock.string() + ": it belongs to user 65534");
  }
  EXPECT_EQ(std::filesystem::status(lock).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

}  // namespace
}  // namespace zembra::testing
