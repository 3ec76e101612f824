/*
 * Opens the board's files when the list window loads, fills the list with a line for each
 * conference, and routes the window's commands, double click and Enter key to editing, swapping,
 * sorting and leaving. The session carries the open files, the conference count and the current
 * conference from one handler to the next, so listview_load has to run before the others.
 */
#include "editor/editor.h"
#include "host/error.h"
#include "host/number.h"
#include "list/all.h"
#include "list/commands.h"
#include "list/handlers.h"
#include "shell/path_file.h"

namespace zembra::list {
namespace {

constexpr std::string_view kTitle = "Zembra - Message Conference Manager";

void open_board_files(shell::Session& session) {
  session.conference_file.emplace(session.spitfire_dir);
  // The table is opened only under this flag, and fill_list tests the same flag before it reads
  // from it.
  if (session.circuitnet_in_use) session.circuitnet_table.emplace(session.circuitnet_dir);
}

void fill_list(shell::Session& session) {
  toolkit::ControlRef list = session.ui.window("Listview").control("LISTBOX");
  // Conferences are numbered from 1; a count of 0 adds no lines.
  for (int n = 1; n <= session.conference_count; ++n) {
    const data::ConferenceRecord record = session.conference_file->read(n);
    if (session.circuitnet_in_use) {
      const data::CircuitNetEntry entry = session.circuitnet_table->read(n);
      list.add_item(build_list_line(n, record, &entry));
    } else {
      list.add_item(build_list_line(n, record, nullptr));
    }
  }
}

[[noreturn]] void end_after_load_failure(shell::Session& session) {
  session.ui.message_box(
      "Configuration File not Correct!\rRestart Program and enter correct Paths.",
      toolkit::MessageBoxKind::kOk);
  shell::delete_path_file();
  // Closed before end_program, since control does not come back from there.
  session.close_files();
  session.ui.end_program(0);
}

void edit(shell::Session& session) {
  toolkit::ControlRef list = session.ui.window("Listview").control("LISTBOX");
  std::int16_t number = number_of_line(list.text());
  // An empty text reads as 0, which is no conference, so the editor opens on conference 1.
  if (number == 0) number = 1;
  session.current_conference = number;
  editor::show_conference(session, number, /*focus_description=*/false);
  session.ui.window("Main").show_modal();
  list.set_focus();
}

[[noreturn]] void exit_program(shell::Session& session) {
  session.close_files();
  session.ui.message_box("Thank You for Using Zembra.", toolkit::MessageBoxKind::kOk,
                         "Thanks for the Support.");
  session.ui.end_program(0);
}

}  // namespace

void listview_load(shell::Session& session) {
  long records = 0;
  try {
    open_board_files(session);
    records = session.conference_file->record_count();
  } catch (const host::RuntimeError&) {
    // This call never returns, so below this block the files are open and records holds their
    // count.
    end_after_load_failure(session);
  }
  // A swap cut short by a crash or a kill is put right before anything is
  // listed, so the list never shows a half-moved board.
  if (std::optional<std::string> report = RecoverInterruptedSwap(session)) {
    session.ui.message_box(*report, toolkit::MessageBoxKind::kOk, "Interrupted Swap");
  }
  // Done outside both try blocks, so an error raised here is not reported to the operator as a
  // wrong path.
  session.conference_count = host::round_to_int16(
      static_cast<double>(records),
      "Listview load: " + std::to_string(records) + " conference records in SFMCONF.DAT");
  session.current_conference = 1;
  try {
    fill_list(session);
  } catch (const host::RuntimeError&) {
    end_after_load_failure(session);
  }
  session.ui.window("Listview").set_caption(kTitle);
}

void listview_command_click(shell::Session& session, int index) {
  switch (index) {
    case 0:
      edit(session);
      break;
    case 1:
      swap_command(session);
      break;
    case 2:
      alphabetize_command(session);
      break;
    case 3:
      // Needs no break, as exit_program does not return; an index outside 0 to 3 does nothing.
      exit_program(session);
  }
}

void listbox_double_click(shell::Session& session) {
  swap_command(session);
}

void listbox_key_press(shell::Session& session, int key) {
  // 13 is the carriage return of the Enter key, which acts as a double click does; other keys are
  // ignored.
  if (key == 13) swap_command(session);
}

}  // namespace zembra::list
