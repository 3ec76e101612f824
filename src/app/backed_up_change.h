#pragma once
// The change around each action a window takes on the board (a swap, a sort,
// an editor Save): backed up before it starts, logged once it is made
// (board/change_with_backup.h).
#include <string_view>

#include "app/session.h"
#include "board/backup.h"
#include "board/change_with_backup.h"

namespace zembra::app {

// An OK box with the title says why no backup could be made.
void tell_backup_refused(Session& session, const board::BackupRefusal& refusal,
                         std::string_view title);

// An OK box says that a change made could not be recorded, and what that
// means; nothing is shown for a change recorded. The windows stay as they
// are: the board is as the change left it.
void tell_record(Session& session, const board::ChangeRecord& record);

// Runs `act` on the open board inside its change and returns what it
// returned with its record; nullopt, after the box that says why, when no
// backup could be made and nothing was done.
template <class Action>
auto backed_up_change(Session& session, std::string_view title, Action&& act) {
  board::BackupRefusal refusal;
  auto result =
      board::ChangeWithBackup(*session.board, refusal, act, nullptr, session.backups_kept);
  if (!result) tell_backup_refused(session, refusal, title);
  return result;
}

}  // namespace zembra::app
