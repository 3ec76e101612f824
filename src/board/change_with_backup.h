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

// What an action returned, and what became of its record.
template <class Result>
struct BackedUp {
  Result result;
  ChangeRecord record;
};

// Runs `act` after its backup is made; nullopt, with the reason in
// `refusal`, when no backup could be made and so nothing was done. What `act`
// returns says through change_made() what it changed, and through
// journal_left_for_recovery() whether the board waits for the next start, in
// which case the backup stays. A change made whose record then cannot be
// written is returned all the same, with a record that says so. An action
// that raises leaves its backup in place: the board may be changed without
// the change in the log. With the message directory's index of the
// operation, the board after the change is recorded from it. The newest
// `backups_kept` backups stay.
template <class Action>
std::optional<BackedUp<ActionResult<Action>>> ChangeWithBackup(
    Board& board, BackupRefusal& refusal, Action&& act, host::DirectoryIndex* names = nullptr,
    int backups_kept = kDefaultBackupsKept) {
  using Result = ActionResult<Action>;
  std::optional<PendingChange> change = PendingChange::begin(board, backups_kept, refusal);
  if (!change) return std::nullopt;
  std::optional<BackedUp<Result>> done(
      BackedUp<Result>{run_action(act, change->id()), ChangeRecord{}});
  if (const std::optional<Change> made = change_made(done->result)) {
    done->record = change->complete(board, *made, names);
  } else if (journal_left_for_recovery(done->result)) {
    done->record = change->keep();
  } else {
    change->discard();
  }
  return done;
}

}  // namespace zembra::board
