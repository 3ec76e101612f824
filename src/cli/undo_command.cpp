/*
 * Reverses one logged change: plan_undo chooses it or gives the reason for a refusal, and
 * apply_undo carries the plan out inside backed_up_change. Planning comes before the question, so
 * that the question can name the change.
 */
#include "board/undo.h"
#include "cli/backup_step.h"
#include "cli/board_access.h"
#include "cli/change_report.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/progress_line.h"
#include "cli/question.h"
#include "texts/change_texts.h"
#include "texts/operator_texts.h"

namespace zembra::cli {

int undo_command(const Options& options, ChangeOutput& output) {
  const Console& console = output.console();
  std::optional<board::Board> board;
  open_for_change(board, board_paths(options, console), console);
  board::UndoRefusal refusal;
  const std::optional<board::UndoPlan> plan = board::plan_undo(*board, refusal, options.undo_id);
  // `refusal` is read only here, when there is no plan.
  if (!plan) {
    console.complain(texts::undo_refused_text(refusal));
    return kRefused;
  }
  const std::string undone = texts::logged_change_text(plan->entry);
  confirm_or_refuse(console, options.yes, "Undo " + undone + "?");

  // The undo is given a change number of its own, as a sort or a swap is.
  const auto [result, record] = backed_up_change(*board, options, output, [&](long change) {
    ProgressLine line(console, [](std::size_t made, std::size_t total) {
      return renames_text("Undoing", made, total);
    });
    return board::apply_undo(*board, *plan, line.progress(), change);
  });
  if (result.complete()) {
    console.say("Undid " + undone + ".");
    return tell_record(console, record,
                       tell_done_doubts(result.renumbering, "The undo", *board, console));
  }
  // Not complete: a journal left for recovery gives the run-time error code, anything else a
  // refusal.
  console.complain(texts::undo_not_done_text(*plan, result, board->message_dir()));
  return tell_record(console, record,
                     board::journal_left_for_recovery(result) ? kRuntimeError : kRefused);
}

}  // namespace zembra::cli
