/*
 * Forks a child that opens the board and then sleeps. The constructor waits on a pipe until the
 * child has the board open or has exited, and the destructor kills and reaps it.
 */
#include "support/held_board.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zembra::testing {

HeldBoard::HeldBoard(const board::BoardPaths& paths) {
  int ready[2];
  if (pipe(ready) != 0) return;
  pid_ = fork();
  if (pid_ == 0) {
    close(ready[0]);
    try {
      board::Board held(paths);
      (void)!write(ready[1], "x", 1);
      pause();
    } catch (...) {
      _exit(2);
    }
    _exit(0);
  }
  // While the parent kept its own write end open, the read below would never see end of file from
  // a child that exits without writing.
  close(ready[1]);
  char byte = 0;
  (void)!read(ready[0], &byte, 1);
  close(ready[0]);
}

HeldBoard::~HeldBoard() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
}

}  // namespace zembra::testing
