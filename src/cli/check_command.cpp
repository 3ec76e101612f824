/*
 * Opens the board for reading only, prints one text for each fault the inspection returns, and
 * lets the exit code tell a script whether there were any.
 */
#include "board/inspection.h"
#include "cli/board_access.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "texts/fault_texts.h"

namespace zembra::cli {

int check_command(const Options& options, const Console& console) {
  std::optional<board::Board> board;
  open_for_inspection(board, board_paths(options, console));
  const std::vector<board::Fault> faults = board::inspect_board(*board);
  for (const board::Fault& fault : faults) console.say(texts::fault_text(fault));
  // With faults the summary line is left out, and the code is 1.
  if (!faults.empty()) return kRefused;
  console.say("No problems found in " + std::to_string(board->conference_count()) +
              " conferences.");
  return kDone;
}

}  // namespace zembra::cli
