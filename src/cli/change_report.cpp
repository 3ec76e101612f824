#include "cli/change_report.h"

#include "cli/exit_codes.h"
#include "texts/operator_texts.h"

namespace zembra::cli {

int report_renumbering(const board::RenumberResult& result, const board::Board& board,
                       const std::string& done, std::string_view what, const Console& console) {
  if (result.done()) {
    console.say(done);
    // Its journal taken from under it: said, and what is there left.
    if (result.journal_taken) {
      console.complain(texts::change_not_done_text(result, what, board.message_dir()));
    }
    return kDone;
  }
  console.complain(texts::change_not_done_text(result, what, board.message_dir()));
  return result.status == board::SwapStatus::kLeftForRecovery ? kRuntimeError : kRefused;
}

}  // namespace zembra::cli
