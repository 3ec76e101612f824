#include "app/backed_up_change.h"

#include "texts/change_texts.h"

namespace zembra::app {

std::optional<board::PendingChange> back_up_before_change(Session& session,
                                                          std::string_view title) {
  board::BackupRefusal refusal;
  std::optional<board::PendingChange> change = board::PendingChange::begin(*session.board, refusal);
  if (!change) {
    session.ui.message_box(texts::backup_refused_text(refusal), toolkit::MessageBoxKind::kOk,
                           title);
  }
  return change;
}

void finish_change(Session& session, board::PendingChange& change,
                   const std::optional<board::Change>& made) {
  if (made) {
    change.complete(*session.board, *made);
  } else {
    change.discard();
  }
}

}  // namespace zembra::app
