#include "app/navigation.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "app/windows/conference_editor/names.h"
#include "app/windows/conference_editor/option_pairs.h"
#include "app/windows/conference_list/names.h"
#include "board/list_line.h"
#include "host/number.h"
#include "host/signals.h"

namespace zembra::app {

namespace editor = conference_editor;
namespace list = conference_list;

void show_conference(Session& session, std::int16_t n, bool focus_description) {
  const board::Board& board = *session.board;
  session.shown_record = board.record(n);
  const board::ConferenceRecord& record = session.shown_record;
  toolkit::WindowRef window = session.ui.window(editor::kWindow);
  const auto box = [&window](int index) { return window.control(editor::kBox, index); };
  if (board.circuitnet_in_use())
    box(editor::kCircuitNetId).set_text(board.entry(n).circuitnet_id());
  box(editor::kDescription).set_text(record.description());
  box(editor::kSecurityLevel).set_text(host::format_integer(record.security_level()));
  box(editor::kAreaNumber).set_text(host::format_integer(n));
  box(editor::kSfNetId).set_text(record.sf_net_id());
  box(editor::kDaysToHold).set_text(host::format_integer(record.days_to_hold()));
  box(editor::kMaxLines).set_text(host::format_integer(record.max_lines()));
  for (const editor::OptionPair& pair : editor::kOptionPairs) {
    window
        .control(pair.control, (record.*pair.get)() ? editor::kFirstChoice : editor::kSecondChoice)
        .set_selected(true);
  }
  if (focus_description) box(editor::kDescription).set_focus();
}

void open_editor(Session& session, std::int16_t n) {
  session.current_conference = n;
  show_conference(session, n, /*focus_description=*/false);
  session.ui.window(editor::kWindow).show_modal();
  session.ui.window(list::kWindow).control(list::kList).set_focus();
}

void fill_list(Session& session) {
  const board::Board& board = *session.board;
  toolkit::ControlRef list = session.ui.window(list::kWindow).control(list::kList);
  // The lines come straight from the files at every fill.
  board.for_each_conference([&](int n, const board::ConferenceRecord& record,
                                const board::CircuitNetEntry& entry) {
    list.add_item(board::build_list_line(n, record, board.circuitnet_in_use() ? &entry : nullptr));
  });
}

void RebuildList(Session& session) {
  toolkit::WindowRef window = session.ui.window(list::kWindow);
  toolkit::ControlRef box = window.control(list::kList);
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

board::Progress list_caption_progress(Session& session) {
  board::Progress progress;
  progress.swapping = [&session](std::int16_t x, std::int16_t y) {
    session.ui.window(list::kWindow)
        .set_caption("Swapping" + host::format_integer(x) + " to " + host::format_integer(y));
  };
  progress.stop_requested = [] { return host::termination_requested(); };
  return progress;
}

}  // namespace zembra::app
