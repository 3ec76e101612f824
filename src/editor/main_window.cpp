/*
 * Moves the editor window through the conferences and carries out its four buttons. Back and Next
 * change the session's current conference, hold it within the file's bounds and then have the
 * window filled again from disk, so edits to the record's fields that were not saved are replaced.
 * Save is handed on and works on the record kept here.
 */
#include "editor/editor.h"
#include "editor/handlers.h"
#include "editor/option_pairs.h"
#include "editor/save.h"
#include "host/number.h"

namespace zembra::editor {
namespace {

toolkit::ControlRef box(shell::Session& session, int index) {
  return session.ui.window("Main").control("SF_DATA", index);
}

// With no record in the file the editor still shows conference 1 (all
// zeros); the boundaries never fall to record 0, which does not exist.
std::int16_t last_conference(const shell::Session& session) {
  return session.conference_count < 1 ? std::int16_t{1} : session.conference_count;
}

void back(shell::Session& session) {
  // From conference 1 this reaches 0, which brings up the message and puts the number back to 1.
  --session.current_conference;
  if (session.current_conference < 1) {
    session.ui.message_box("First Record", toolkit::MessageBoxKind::kOk);
    session.current_conference = 1;
  }
  show_conference(session, session.current_conference, true);
}

void next(shell::Session& session) {
  // 32767 is the largest number a 16-bit conference number can hold, so it is not stepped past.
  // With 5 conferences, Next on 5 gives 6, shows the message and returns to 5.
  if (session.current_conference < 32767) ++session.current_conference;
  if (session.current_conference > session.conference_count) {
    session.ui.message_box("Last Record", toolkit::MessageBoxKind::kOk);
    session.current_conference = last_conference(session);
  }
  show_conference(session, session.current_conference, true);
}

}  // namespace

void show_conference(shell::Session& session, std::int16_t n, bool focus_description) {
  // The session keeps this copy because Save changes its fields and writes it back. The current
  // conference is not set here, so a caller must set it to n for Save to write to the same record.
  session.shown_record = session.conference_file->read(n);
  const data::ConferenceRecord& record = session.shown_record;
  if (session.circuitnet_in_use) {
    box(session, 1).set_text(session.circuitnet_table->read(n).circuitnet_id());
  }
  box(session, 100).set_text(record.description());
  box(session, 101).set_text(host::format_integer(record.security_level()));
  box(session, 102).set_text(host::format_integer(n));
  box(session, 0).set_text(record.sf_net_id());
  box(session, 2).set_text(host::format_integer(record.days_to_hold()));
  box(session, 3).set_text(host::format_integer(record.max_lines()));
  toolkit::WindowRef window = session.ui.window("Main");
  for (const OptionPair& pair : kOptionPairs) {
    // Control 0 of a pair stands for yes and control 1 for no; Save reads control 0 alone.
    window.control(pair.control, (record.*pair.get)() ? 0 : 1).set_selected(true);
  }
  if (focus_description) box(session, 100).set_focus();
}

void main_command_click(shell::Session& session, int index) {
  switch (index) {
    case 0:
      back(session);
      break;
    case 1:
      next(session);
      break;
    case 2:
      session.ui.window("Main").hide();
      break;
    case 3:
      save_shown_conference(session);
      break;
  }
}

}  // namespace zembra::editor
