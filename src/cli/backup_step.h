#pragma once
// The change around each command that changes the board: backed up before it
// starts, logged once it is made (board/change_with_backup.h).
#include "board/backup.h"
#include "board/board.h"
#include "board/change_with_backup.h"
#include "cli/change_output.h"
#include "cli/console.h"
#include "cli/options.h"

namespace zembra::cli {

// Tells why no backup could be made and ends the command as refused.
[[noreturn]] void refuse_without_backup(const Console& console,
                                        const board::BackupRefusal& refusal);

// Runs `act` on the board inside its change and returns what it returned
// with its record; the command is refused, with the reason told, when no
// backup can be made. `names`, when given, is the message directory's index
// of the command.
// What it changed goes to `output` as soon as it returns, before the log
// line is written, so that a failure there still leaves the map told.
template <class Action>
auto backed_up_change(board::Board& board, const Options& options, ChangeOutput& output,
                      Action&& act, host::DirectoryIndex* names = nullptr) {
  board::BackupRefusal refusal;
  auto result = board::ChangeWithBackup(
      board, refusal,
      [&](long change) {
        auto made = board::run_action(act, change);
        output.changed(change_made(made));
        return made;
      },
      names, options.backups_kept);
  if (!result) refuse_without_backup(output.console(), refusal);
  return std::move(*result);
}

// Tells a change made whose record could not be written; the command then
// ends as done, not recorded, where it would have ended as done.
int tell_record(const Console& console, const board::ChangeRecord& record, int code);

}  // namespace zembra::cli
