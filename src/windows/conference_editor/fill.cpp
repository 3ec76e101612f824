/*
 * Loads a conference into the session and copies it to the editor's controls. The session keeps
 * that record, and saving later writes the controls back into it, so the fields shown and the
 * record behind them must come from the same conference.
 */
#include "windows/conference_editor/fill.h"

#include "host/number.h"
#include "windows/conference_editor/names.h"
#include "windows/conference_editor/option_pairs.h"

namespace zembra::windows::conference_editor {

void show_conference(app::Session& session, std::int16_t n, bool focus_description) {
  const board::Board& board = *session.board;
  session.shown_record = board.record(n);
  const board::ConferenceRecord& record = session.shown_record;
  toolkit::WindowRef window = session.ui.window(kWindow);
  const auto box = [&window](int index) { return window.control(kBox, index); };
  // When CircuitNet is not in use, the box keeps the text it already had.
  if (board.circuitnet_in_use()) box(kCircuitNetId).set_text(board.entry(n).circuitnet_id());
  box(kDescription).set_text(record.description());
  box(kSecurityLevel).set_text(host::format_integer(record.security_level()));
  box(kAreaNumber).set_text(host::format_integer(n));
  box(kSfNetId).set_text(record.sf_net_id());
  box(kDaysToHold).set_text(host::format_integer(record.days_to_hold()));
  box(kMaxLines).set_text(host::format_integer(record.max_lines()));
  for (const OptionPair& pair : kOptionPairs) {
    // Selecting one element deselects the other in its frame, so setting the matching one is
    // enough.
    window.control(pair.control, (record.*pair.get)() ? kFirstChoice : kSecondChoice)
        .set_selected(true);
  }
  if (focus_description) box(kDescription).set_focus();
}

void edit(app::Session& session, std::int16_t n) {
  // Back, Next and Save all work from this number, so it is set before the modal loop starts.
  session.current_conference = n;
  show_conference(session, n, /*focus_description=*/false);
  session.ui.window(kWindow).show_modal();
}

}  // namespace zembra::windows::conference_editor
