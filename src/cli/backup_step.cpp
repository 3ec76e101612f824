#include "cli/backup_step.h"

#include "cli/exit_codes.h"
#include "texts/change_texts.h"

namespace zembra::cli {

board::PendingChange back_up_or_refuse(const board::Board& board, const Console& console) {
  board::BackupRefusal refusal;
  std::optional<board::PendingChange> change = board::PendingChange::begin(board, refusal);
  if (!change) {
    console.complain(texts::backup_refused_text(refusal));
    throw CommandEnd{kRefused};
  }
  return std::move(*change);
}

}  // namespace zembra::cli
