/*
 * Swaps two conferences after asking with both their names. A single directory listing passes
 * through opening, question, swap and record, so `names` has to stay alive until backed_up_change
 * has returned.
 */
#include "board/swap.h"
#include "cli/backup_step.h"
#include "cli/board_access.h"
#include "cli/change_report.h"
#include "cli/commands.h"
#include "cli/conference_choice.h"
#include "cli/exit_codes.h"
#include "cli/question.h"

namespace zembra::cli {
int swap_command(const Options& options, ChangeOutput& output) {
  const Console& console = output.console();
  std::optional<board::Board> board;
  // One listing of the message directory serves the recovery, the swap and
  // the record of the board after it.
  std::optional<host::DirectoryIndex> names;
  open_for_change(board, names, board_paths(options, console), console);
  const std::int16_t x = conference_number(options.x, *board, console);
  const std::int16_t y = conference_number(options.y, *board, console);
  // Tested before the question, so the operator is not asked about a swap that cannot be made.
  if (x == y) {
    console.complain("a conference cannot be swapped with itself.");
    throw CommandEnd{kUsage};
  }
  const board::ConferenceRecord record_x = board->record(x);
  const board::ConferenceRecord record_y = board->record(y);
  // The listing goes along because an answered question marks it stale; under --yes it is used as
  // first taken.
  confirm_or_refuse(console, options.yes,
                    "Swap " + named(x, record_x) + " with " + named(y, record_y) + "?", *names);

  // The swap and the record share the listing: one gets it by reference, the other by address.
  const auto [result, record] = backed_up_change(
      *board, options, output,
      [&](long change) { return board::SwapConferences(*board, *names, x, y, {}, change); },
      &*names);
  return report_renumbering(result, record, *board,
                            "Swapped " + std::to_string(x) + " and " + std::to_string(y) + ".",
                            "Swap of " + std::to_string(x) + " and " + std::to_string(y), console);
}

}  // namespace zembra::cli
