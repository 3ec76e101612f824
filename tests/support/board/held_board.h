#pragma once
// Another process holding a board open for change, as a running session
// does, until this object goes.
#include <sys/types.h>

#include "board/board.h"

namespace zembra::testing {

// Another process holding the board open for change, as a running session
// does, until this object goes.
class HeldBoard {
 public:
  explicit HeldBoard(const board::BoardPaths& paths);
  ~HeldBoard();
  HeldBoard(const HeldBoard&) = delete;
  HeldBoard& operator=(const HeldBoard&) = delete;
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

}  // namespace zembra::testing
