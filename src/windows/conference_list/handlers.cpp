#include "app/windows/conference_list/handlers.h"

#include "app/navigation.h"
#include "app/windows/conference_list/commands.h"
#include "app/windows/conference_list/names.h"
#include "board/path_file.h"
#include "board/recovery.h"
#include "host/error.h"
#include "host/safe_open.h"
#include "texts/operator_texts.h"

namespace zembra::app::conference_list {
namespace {

constexpr std::string_view kTitle = "Zembra - Message Conference Manager";

[[noreturn]] void end_after_load_failure(Session& session) {
  session.ui.message_box(
      "Configuration File not Correct!\rRestart Program and enter correct Paths.",
      toolkit::MessageBoxKind::kOk);
  board::delete_path_file();
  session.close_board();
  session.ui.end_program(0);
}

// Line k of the list is conference k + 1; with no line selected the editor
// opens on the first conference.
void edit(Session& session) {
  const int index = session.ui.window(kWindow).control(kList).list_index();
  open_editor(session, static_cast<std::int16_t>(index < 0 ? 1 : index + 1));
}

[[noreturn]] void exit_program(Session& session) {
  session.close_board();
  session.ui.message_box("Thank You for Using Zembra.", toolkit::MessageBoxKind::kOk,
                         "Thanks for the Support.");
  session.ui.end_program(0);
}

}  // namespace

void listview_load(Session& session) {
  try {
    session.board.emplace(session.paths());
  } catch (const host::UnsafeFile& refused) {
    // The paths are right; a file there is not to be trusted, so the path
    // file stays and the operator is told which one.
    session.ui.message_box(refused.what(), toolkit::MessageBoxKind::kOk, "File Refused");
    session.ui.end_program(1);
  } catch (const host::RuntimeError&) {
    end_after_load_failure(session);
  } catch (const board::BoardInUse& in_use) {
    // The paths are right; it is the board that is busy, so the path file
    // stays and nothing of the board is touched.
    session.ui.message_box(texts::board_in_use_text(in_use), toolkit::MessageBoxKind::kOk,
                           "Board in Use");
    session.ui.end_program(1);
  }
  // A swap cut short by a crash or a kill is put right before anything is
  // listed, so the list never shows a half-moved board.
  const std::string report =
      texts::recovery_text(board::RecoverInterruptedSwap(*session.board), session.message_dir);
  if (!report.empty()) {
    session.ui.message_box(report, toolkit::MessageBoxKind::kOk, "Interrupted Swap");
  }
  session.board->count_conferences();
  session.current_conference = 1;
  session.swap_source = 0;
  session.swap_destination = 0;
  try {
    fill_list(session);
  } catch (const host::RuntimeError&) {
    end_after_load_failure(session);
  }
  session.ui.window(kWindow).set_caption(kTitle);
}

void listview_command_click(Session& session, int index) {
  switch (index) {
    case kEdit:
      edit(session);
      break;
    case kSwap:
      swap_command(session);
      break;
    case kAlphaBetize:
      alphabetize_command(session);
      break;
    case kExit:
      exit_program(session);
  }
}

void listbox_double_click(Session& session) {
  swap_command(session);
}

void listbox_key_press(Session& session, int key) {
  if (key == 13) swap_command(session);
}

}  // namespace zembra::app::conference_list
