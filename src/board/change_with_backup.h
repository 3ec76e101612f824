#pragma once
// The change around an action: the backup first, then the action, then the
// change it made logged beside the backup, or the backup dropped when it made
// none. Every command and window that changes the board goes through here.
#include <optional>
#include <type_traits>
#include <utility>

#include "board/backup.h"
#include "board/board.h"
#include "board/change.h"

namespace zembra::board {

// Runs `act` after its backup is made and returns what it returned; nullopt,
// with the reason in `refusal`, when no backup could be made and so nothing
// was done. What `act` returns says through change_made() what it changed.
// An action that raises leaves its backup in place: the board may be changed
// without the change in the log. With the message directory's index of the
// operation, the board after the change is recorded from it.
template <class Action>
std::optional<std::invoke_result_t<Action&>> ChangeWithBackup(
    Board& board, BackupRefusal& refusal, Action&& act, host::DirectoryIndex* names = nullptr) {
  std::optional<PendingChange> change = PendingChange::begin(board, refusal);
  if (!change) return std::nullopt;
  std::optional<std::invoke_result_t<Action&>> result(act());
  if (const std::optional<Change> made = change_made(*result)) {
    if (names != nullptr) {
      change->complete(board, *made, *names);
    } else {
      change->complete(board, *made);
    }
  } else {
    change->discard();
  }
  return result;
}

}  // namespace zembra::board
