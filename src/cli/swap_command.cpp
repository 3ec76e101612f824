#include "board/swap.h"
#include "cli/backup_step.h"
#include "cli/board_access.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/question.h"
#include "host/text.h"
#include "texts/operator_texts.h"

namespace zembra::cli {
namespace {

std::int16_t conference_number(int n, const board::Board& board, const Console& console) {
  if (n < 1 || n > board.conference_count()) {
    console.complain("there is no conference " + std::to_string(n) + "; the board has " +
                     std::to_string(board.conference_count()) + ".");
    throw CommandEnd{kUsage};
  }
  return static_cast<std::int16_t>(n);
}

std::string named(std::int16_t n, const board::ConferenceRecord& record) {
  return std::to_string(n) + " (" + host::trim_trailing_blanks(record.description()) + ")";
}

}  // namespace

int swap_command(const Options& options, ChangeOutput& output) {
  const Console& console = output.console();
  std::optional<board::Board> board;
  // One listing of the message directory serves the recovery, the swap and
  // the record of the board after it.
  std::optional<host::DirectoryIndex> names;
  open_for_change(board, names, board_paths(options, console), console);
  const std::int16_t x = conference_number(options.x, *board, console);
  const std::int16_t y = conference_number(options.y, *board, console);
  if (x == y) {
    console.complain("a conference cannot be swapped with itself.");
    throw CommandEnd{kUsage};
  }
  const board::ConferenceRecord record_x = board->record(x);
  const board::ConferenceRecord record_y = board->record(y);
  confirm_or_refuse(console, options.yes,
                    "Swap " + named(x, record_x) + " with " + named(y, record_y) + "?");
  // While the operator was asked, others may have changed the directory.
  if (!options.yes) names->mark_stale();

  const auto [result, record] = backed_up_change(
      *board, options, output, [&] { return board::SwapConferences(*board, *names, x, y); },
      &*names);
  if (result.done()) {
    console.say("Swapped " + std::to_string(x) + " and " + std::to_string(y) + ".");
    int code = kDone;
    if (result.unconfirmed) {
      console.complain(texts::journal_removal_unconfirmed_text(result.unconfirmed, "this swap"));
      code = kDoneNotRecorded;
    }
    return tell_record(console, record, code);
  }
  console.complain(texts::swap_not_done_text(result, board->message_dir()));
  return result.status == board::SwapStatus::kLeftForRecovery ? kRuntimeError : kRefused;
}

}  // namespace zembra::cli
