#pragma once
// The program's list window, loaded from a board and on screen, on whatever
// backend a benchmark gives it; the operator's commands are run as the
// buttons run them.
#include "app/session.h"
#include "board/board.h"
#include "toolkit/backend.h"
#include "toolkit/ui.h"

namespace zembra::bench {

struct ListOnScreen {
  ListOnScreen(toolkit::Backend& backend, const board::BoardPaths& paths);
  toolkit::ControlRef list();
  // Swap pressed on line x, then on line y; the question must find its
  // answer queued on the backend.
  void swap(int x, int y);

  toolkit::Ui ui;
  app::Session session;
};

}  // namespace zembra::bench
