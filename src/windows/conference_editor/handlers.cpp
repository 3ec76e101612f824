#include "windows/conference_editor/handlers.h"

#include "windows/conference_editor/fill.h"
#include "windows/conference_editor/names.h"
#include "windows/conference_editor/save.h"

namespace zembra::windows::conference_editor {
namespace {

// With no record in the file the editor still shows conference 1 (all
// zeros); the boundaries never fall to record 0, which does not exist.
std::int16_t last_conference(const app::Session& session) {
  return session.conference_count() < 1 ? std::int16_t{1} : session.conference_count();
}

void back(app::Session& session) {
  --session.current_conference;
  if (session.current_conference < 1) {
    session.ui.message_box("First Record", toolkit::MessageBoxKind::kOk);
    session.current_conference = 1;
  }
  show_conference(session, session.current_conference, true);
}

void next(app::Session& session) {
  // Counted wider than a conference number: past 32,767 lies the last
  // record of the largest board, not a wrap to -32,768.
  const int wanted = session.current_conference + 1;
  if (wanted > session.conference_count()) {
    session.ui.message_box("Last Record", toolkit::MessageBoxKind::kOk);
    session.current_conference = last_conference(session);
  } else {
    session.current_conference = static_cast<std::int16_t>(wanted);
  }
  show_conference(session, session.current_conference, true);
}

}  // namespace

void main_command_click(app::Session& session, int index) {
  switch (index) {
    case kBack:
      back(session);
      break;
    case kNext:
      next(session);
      break;
    case kExit:
      session.ui.window(kWindow).hide();
      break;
    case kSave:
      save_shown_conference(session);
      break;
  }
}

}  // namespace zembra::windows::conference_editor
