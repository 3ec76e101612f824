/*
 * Brings a board whose change was cut short to one of two whole states, the one before the change
 * or the one after it. A leftover unfinished journal is deleted first; the named journal is then
 * opened, judged and used to work out the plan of renames again. The verdict chooses between
 * finish, put_back and leaving everything alone. A RuntimeError from deleting, opening, moving or
 * syncing comes back in the result, and the journal is removed only once names and records are
 * settled.
 */
#include "board/recovery.h"

#include <optional>
#include <string>

#include "board/journal.h"
#include "board/journal_verdict.h"
#include "board/renumber_plan.h"
#include "board/renumber_state.h"
#include "host/dos_path.h"
#include "host/error.h"
#include "host/safe_open.h"

namespace zembra::board {

namespace {

// Which conferences the journal concerns, for the report.
void name_conferences(const Journal& j, RecoveryResult& result) {
  result.change = j.change;
  result.moved = static_cast<int>(j.slots.size());
  if (j.slots.empty()) return;
  result.exchange = is_exchange(j);
  // A slot whose from is 0 had no number before the change, so its new one is reported: 0 to 7
  // gives 7, while 5 to 0 gives 5.
  result.x = j.slots[0].from != 0 ? j.slots[0].from : j.slots[0].to;
  if (result.exchange) result.y = j.slots[1].from;
}

}  // namespace

RecoveryResult RecoverInterruptedSwap(Board& board) {
  host::DirectoryIndex index(board.message_dir());
  return RecoverInterruptedSwap(board, index);
}

RecoveryResult RecoverInterruptedSwap(Board& board, host::DirectoryIndex& index) {
  const std::string& dir = board.message_dir();
  RecoveryResult result;
  const std::string unfinished = unfinished_journal_path(dir);
  if (host::name_taken(index, unfinished)) {
    // Cut short before it had its name: the change had not changed anything.
    try {
      host::delete_file(index, unfinished);
      host::sync_directory_of(index, unfinished);
    } catch (const host::RuntimeError& error) {
      result.status = RecoveryStatus::kUnfinishedNotDeleted;
      result.journal = unfinished;
      result.error = error;
      return result;
    }
  }
  const std::string path = journal_path(dir);
  // Anything under the name counts: a planted link or directory is reported,
  // not passed over while it blocks every change.
  if (!host::name_taken(index, path)) return result;
  result.journal = path;

  // Opened once, never through a link, and only if it is ours; everything
  // after works through this descriptor.
  std::optional<JournalFile> file;
  try {
    file.emplace(JournalFile::open_left(path, &index));
  } catch (const host::UnsafeFile& error) {
    result.status = RecoveryStatus::kLeftAlone;
    result.doubt = JournalDoubt::kNotOurs;
    result.error = error;
    return result;
  } catch (const host::RuntimeError& error) {
    result.status = RecoveryStatus::kLeftAlone;
    result.doubt = JournalDoubt::kUnreadable;
    result.error = error;
    return result;
  }
  JournalVerdict verdict = judge_journal(board, index, *file);
  result.size = static_cast<long>(verdict.size);
  result.error = verdict.error;
  // Done before the action is looked at, so a journal that is left alone still has its conferences
  // named when it could be read.
  if (verdict.journal) name_conferences(*verdict.journal, result);
  if (verdict.action == JournalVerdict::Action::kLeave) {
    result.status = RecoveryStatus::kLeftAlone;
    result.doubt = verdict.doubt;
    return result;
  }
  const Journal& j = *verdict.journal;
  RenumberState& state = *verdict.state;
  const RenumberNames names(dir, j);
  const RenumberPlan plan = plan_file_renames(j);
  const bool finishing = verdict.action == JournalVerdict::Action::kFinish;
  try {
    // Must come first: until the leftover source name is gone, put_back would find the name it
    // renames back to still in use.
    finish_half_made(index, names, plan, state);
    if (finishing) {
      finish(board, index, j, names, plan, state);
    } else {
      put_back(board, index, j, names, plan, state);
    }
    // Last of all, because a failure before this point leaves the journal in place for the next
    // run to start from.
    file->remove();
  } catch (const host::RuntimeError& error) {
    result.status = RecoveryStatus::kFailed;
    result.error = error;
    result.places = places_of_two(names, j, plan, state);
    return result;
  }
  result.status = finishing ? RecoveryStatus::kFinished : RecoveryStatus::kRolledBack;
  try {
    host::sync_directory_of(index, path);
  } catch (const host::RuntimeError& error) {
    // Names and records are settled by now, so a failed sync leaves the status alone and is only
    // passed on beside it.
    result.unconfirmed = error;
  }
  if (j.count_before != j.count_after) board.count_conferences();
  return result;
}

}  // namespace zembra::board
