#include "windows/conference_list/fill.h"

#include "board/list_line.h"
#include "host/number.h"
#include "windows/conference_list/names.h"

namespace zembra::windows::conference_list {

void fill_list(app::Session& session) {
  const board::Board& board = *session.board;
  toolkit::ControlRef list = session.ui.window(kWindow).control(kList);
  // The lines come straight from the files at every fill.
  board.for_each_conference([&](int n, const board::ConferenceRecord& record,
                                const board::CircuitNetEntry& entry) {
    list.add_item(board::build_list_line(n, record, board.circuitnet_in_use() ? &entry : nullptr));
  });
}

void RebuildList(app::Session& session) {
  toolkit::WindowRef window = session.ui.window(kWindow);
  toolkit::ControlRef box = window.control(kList);
  // The count goes down as the old lines go, which the operator sees at the
  // terminal's pace; the lines themselves go in one step, since removing
  // them one by one from the front would cost a move of every line behind.
  for (int n = box.item_count(); n >= 1; --n) {
    window.set_caption("Removing Area =" + host::format_integer(n));
  }
  box.clear_items();
  fill_list(session);
  window.set_caption("Zembra.");
}

board::Progress list_caption_progress(app::Session& session) {
  board::Progress progress;
  progress.swapping = [&session](std::int16_t x, std::int16_t y) {
    session.ui.window(kWindow).set_caption("Swapping" + host::format_integer(x) + " to " +
                                           host::format_integer(y));
  };
  return progress;
}

}  // namespace zembra::windows::conference_list
