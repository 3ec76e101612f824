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

// What `act` returns: it is given the change's number (for the journal of
// a renumbering) when it takes one.
template <class Action>
auto run_action(Action& act, long change) {
  if constexpr (std::is_invocable_v<Action&, long>) {
    return act(change);
  } else {
    return act();
  }
}
template <class Action>
using ActionResult = decltype(run_action(std::declval<Action&>(), 0L));

// Runs `act` after its backup is made and returns what it returned; nullopt,
// with the reason in `refusal`, when no backup could be made and so nothing
// was done. What `act` returns says through change_made() what it changed.
// An action that raises leaves its backup in place: the board may be changed
// without the change in the log. With the message directory's index of the
// operation, the board after the change is recorded from it.
template <class Action>
std::optional<ActionResult<Action>> ChangeWithBackup(Board& board, BackupRefusal& refusal,
                                                     Action&& act,
                                                     host::DirectoryIndex* names = nullptr) {
  std::optional<PendingChange> change = PendingChange::begin(board, refusal);
  if (!change) return std::nullopt;
  std::optional<ActionResult<Action>> result(run_action(act, change->id()));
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
