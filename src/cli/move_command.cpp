/*
 * Gives one conference another number and shifts those between the two places by one to close the
 * gap. Both numbers are checked against the open board and the user is asked before any backup is
 * made; the renumbering then runs inside the backed up change, and its outcome is reported with
 * the record.
 */
#include "board/change.h"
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

int move_command(const Options& options, ChangeOutput& output) {
  const Console& console = output.console();
  std::optional<board::Board> board;
  // One listing of the message directory serves the recovery, the move and
  // the record of the board after it.
  std::optional<host::DirectoryIndex> names;
  open_for_change(board, names, board_paths(options, console), console);
  const std::int16_t x = conference_number(options.x, *board, console);
  const std::int16_t n = conference_number(options.y, *board, console);
  // Refused before the question and the backup, since there would be nothing to move; it also
  // means the two cases below need not deal with equal numbers.
  if (x == n) {
    console.complain("conference " + std::to_string(x) + " has that number already.");
    throw CommandEnd{kUsage};
  }
  // Moving 2 to 5 says that 3 to 5 move down by one; moving 5 to 2 says that 2 to 4 move up by
  // one.
  const std::string between =
      x < n ? std::to_string(x + 1) + " to " + std::to_string(n) + " move down by one"
            : std::to_string(n) + " to " + std::to_string(x - 1) + " move up by one";
  confirm_or_refuse(console, options.yes,
                    "Move " + named(x, board->record(x)) + " to number " + std::to_string(n) +
                        "? Conferences " + between + ".",
                    *names);

  const auto [made, record] = backed_up_change(
      *board, options, output,
      [&](long change) {
        // The plan is made without the change's number, which is set on it before it is applied.
        board::Renumbering renumbering = board::move_renumbering(board->conference_count(), x, n);
        renumbering.change = change;
        // It lives only as long as the action, so a progress line that was drawn is ended before
        // the closing text is printed.
        ProgressLine line(console, [](std::size_t done, std::size_t total) {
          return renames_text("Moving", done, total);
        });
        return board::RenumberingMade{
            board::ApplyRenumbering(*board, *names, renumbering, line.progress()),
            board::move_change(renumbering.moves)};
      },
      &*names);
  return report_renumbering(made.result, record, *board,
                            "Moved " + std::to_string(x) + " to " + std::to_string(n) + ".",
                            "Moving " + std::to_string(x) + " to " + std::to_string(n), console);
}

}  // namespace zembra::cli
