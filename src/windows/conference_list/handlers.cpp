#include "windows/conference_list/handlers.h"

#include "board/path_file.h"
#include "board/recovery.h"
#include "host/error.h"
#include "host/safe_open.h"
#include "texts/operator_texts.h"
#include "windows/conference_list/commands.h"
#include "windows/conference_list/fill.h"
#include "windows/conference_list/names.h"

namespace zembra::windows::conference_list {
namespace {

constexpr std::string_view kTitle = "Zembra - Message Conference Manager";

[[noreturn]] void end_after_load_failure(app::Session& session) {
  session.ui.message_box(
      "Configuration File not Correct!\rRestart Program and enter correct Paths.",
      toolkit::MessageBoxKind::kOk);
  board::delete_path_file(session.path_file);
  session.close_board();
  session.ui.end_program(0);
}

// Line k of the list is conference k + 1; with no line selected the editor
// opens on the first conference.
void edit(app::Session& session) {
  const int index = session.ui.window(kWindow).control(kList).list_index();
  session.links.edit_conference(static_cast<std::int16_t>(index < 0 ? 1 : index + 1));
  session.ui.window(kWindow).control(kList).set_focus();
}

[[noreturn]] void exit_program(app::Session& session) {
  session.close_board();
  session.ui.message_box("Thank You for Using Zembra.", toolkit::MessageBoxKind::kOk,
                         "Thanks for the Support.");
  session.ui.end_program(0);
}

}  // namespace

void show(app::Session& session) {
  session.ui.window(kWindow).show_modal();
}

// The list window always works on the paths in force: the BBS files are closed
// and a list window still in being is unloaded before it loads again, so the
// files are never opened twice.
void show_again(app::Session& session) {
  toolkit::WindowRef list = session.ui.window(kWindow);
  if (list.in_being()) list.close();
  session.close_board();
  list.show();
}

void listview_load(app::Session& session) {
  try {
    session.board.emplace(session.paths);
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
  const std::string report = texts::recovery_text(board::RecoverInterruptedSwap(*session.board),
                                                  session.paths.message_dir);
  if (!report.empty()) {
    session.ui.message_box(report, toolkit::MessageBoxKind::kOk, "Interrupted Swap");
  }
  session.current_conference = 1;
  session.swap_source = 0;
  session.swap_destination = 0;
  try {
    session.board->count_conferences();
    fill_list(session);
  } catch (const host::RuntimeError& error) {
    // More records than a conference number can count is no failure to open
    // or read the files: it stays the run-time error "Overflow".
    if (error.code() == host::Err::kOverflow) throw;
    end_after_load_failure(session);
  }
  session.ui.window(kWindow).set_caption(kTitle);
}

void listview_command_click(app::Session& session, int index) {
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

void listbox_double_click(app::Session& session) {
  swap_command(session);
}

void listbox_key_press(app::Session& session, int key) {
  if (key == 13) swap_command(session);
}

}  // namespace zembra::windows::conference_list
