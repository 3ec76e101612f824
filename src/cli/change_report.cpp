/*
 * Turns the outcome of a renumbering into its texts and one exit code. A change that was made
 * passes first through its doubts and then through its record, and either step may turn the code
 * for done into done but not recorded.
 */
#include "cli/change_report.h"

#include "board/change.h"
#include "cli/backup_step.h"
#include "cli/exit_codes.h"
#include "texts/operator_texts.h"

namespace zembra::cli {

int tell_done_doubts(const board::RenumberResult& result, std::string_view what,
                     const board::Board& board, const Console& console) {
  // Its journal taken from under it, or its removal not confirmed: said,
  // and what is there left.
  if (result.journal_taken || result.unconfirmed) {
    console.complain(texts::change_not_done_text(result, what, board.message_dir()));
  }
  // A journal that was taken is told but still ends as 0; only an unconfirmed removal gives 3.
  return result.unconfirmed ? kDoneNotRecorded : kDone;
}

int report_renumbering(const board::RenumberResult& result, const board::ChangeRecord& record,
                       const board::Board& board, const std::string& done, std::string_view what,
                       const Console& console) {
  if (result.done()) {
    console.say(done);
    return tell_record(console, record, tell_done_doubts(result, what, board, console));
  }
  console.complain(texts::change_not_done_text(result, what, board.message_dir()));
  // A journal left for recovery means the board may be half renumbered, so this ends as 255 and
  // not as a plain refusal.
  return tell_record(console, record,
                     board::journal_left_for_recovery(result) ? kRuntimeError : kRefused);
}

}  // namespace zembra::cli
