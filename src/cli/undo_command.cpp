#include "board/undo.h"
#include "cli/backup_step.h"
#include "cli/board_access.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/progress_line.h"
#include "cli/question.h"
#include "host/signals.h"
#include "texts/change_texts.h"
#include "texts/operator_texts.h"

namespace zembra::cli {

int undo_command(const Options& options, ChangeOutput& output) {
  const Console& console = output.console();
  std::optional<board::Board> board;
  open_for_change(board, board_paths(options, console), console);
  board::UndoRefusal refusal;
  const std::optional<board::UndoPlan> plan = board::plan_undo(*board, refusal, options.undo_id);
  if (!plan) {
    console.complain(texts::undo_refused_text(refusal));
    return kRefused;
  }
  const std::string undone = texts::logged_change_text(plan->entry);
  confirm_or_refuse(console, options.yes, "Undo " + undone + "?");

  const auto [result, record] = backed_up_change(*board, options, output, [&] {
    const std::size_t total = board::undo_exchanges(*plan).size();
    ProgressLine line(console, [total](int made, std::int16_t) {
      return "Undoing: " + std::to_string(made) + " of " + std::to_string(total) +
             " exchanges made";
    });
    return board::apply_undo(*board, *plan, line.progress());
  });
  if (result.complete()) {
    console.say("Undid " + undone + ".");
    int code = kDone;
    if (result.run.unconfirmed) {
      console.complain(
          texts::journal_removal_unconfirmed_text(result.run.unconfirmed, "the last exchange"));
      code = kDoneNotRecorded;
    }
    return tell_record(console, record, code);
  }
  console.complain(texts::undo_not_done_text(*plan, result, board->message_dir()));
  int code = kRefused;
  if (result.run.stop_requested) {
    code = 128 + host::termination_signal();
  } else if (board::journal_left_for_recovery(result)) {
    code = kRuntimeError;
  }
  return tell_record(console, record, code);
}

}  // namespace zembra::cli
