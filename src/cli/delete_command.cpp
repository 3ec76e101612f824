/*
 * Takes one conference out of the board and moves those above it down by one. The board is opened
 * and locked, the number checked and the question answered before the backup is made; the
 * renumbering then runs inside the backed up change, and its result and record become the exit
 * code.
 */
#include "board/change.h"
#include "board/renumber_plan.h"
#include "board/shifts.h"
#include "cli/backup_step.h"
#include "cli/board_access.h"
#include "cli/change_report.h"
#include "cli/commands.h"
#include "cli/conference_choice.h"
#include "cli/exit_codes.h"
#include "cli/progress_line.h"
#include "cli/question.h"

namespace zembra::cli {

int delete_command(const Options& options, ChangeOutput& output) {
  const Console& console = output.console();
  std::optional<board::Board> board;
  std::optional<host::DirectoryIndex> names;
  open_for_change(board, names, board_paths(options, console), console);
  const std::int16_t x = conference_number(options.x, *board, console);
  const int count = board->conference_count();
  // With 5 conferences, deleting 3 says that 4 to 5 move down by one; deleting 5 moves nothing, so
  // nothing is said.
  const std::string after = x == count ? ""
                                       : " Conferences " + std::to_string(x + 1) + " to " +
                                             std::to_string(count) + " move down by one.";
  confirm_or_refuse(console, options.yes,
                    "Delete " + named(x, board->record(x)) + " from the board?" + after +
                        " Its message files are kept and zembra undo puts it back.",
                    *names);

  // The change's number is known only inside the action, yet the closing text needs it to name the
  // folder of the files kept, so it is carried out through this variable.
  long folder = 0;
  const auto [made, record] = backed_up_change(
      *board, options, output,
      [&](long change) {
        folder = change;
        const board::Renumbering renumbering = board::delete_renumbering(count, x, change);
        ProgressLine line(console, [](std::size_t done, std::size_t total) {
          return renames_text("Deleting", done, total);
        });
        // The braces are evaluated in order, so the board is renumbered before the change is
        // described for the log and the JSON map.
        return board::RenumberingMade{
            board::ApplyRenumbering(*board, *names, renumbering, line.progress()),
            board::delete_change(x, renumbering.moves)};
      },
      &*names);
  return report_renumbering(made.result, record, *board,
                            "Deleted " + std::to_string(x) + "; its message files are in " +
                                board::left_files_folder(board->message_dir(), folder) + ".",
                            "Deleting " + std::to_string(x), console);
}

}  // namespace zembra::cli
