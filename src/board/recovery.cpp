#include "board/recovery.h"

#include <array>
#include <optional>
#include <string>

#include "board/journal.h"
#include "board/message_base.h"
#include "board/names_on_disk.h"
#include "board/rename_plan.h"
#include "board/roll_back.h"
#include "host/dos_path.h"
#include "host/error.h"
#include "host/safe_open.h"

namespace zembra::board {

RecoveryResult RecoverInterruptedSwap(Board& board) {
  host::DirectoryIndex names(board.message_dir());
  return RecoverInterruptedSwap(board, names);
}

RecoveryResult RecoverInterruptedSwap(Board& board, host::DirectoryIndex& names) {
  const std::string& dir = board.message_dir();
  RecoveryResult result;
  const std::string unfinished = unfinished_journal_path(dir);
  if (host::name_taken(names, unfinished)) {
    // Cut short before it had its name: the swap had not changed anything.
    try {
      host::delete_file(names, unfinished);
      host::sync_directory_of(names, unfinished);
    } catch (const host::RuntimeError& error) {
      result.status = RecoveryStatus::kUnfinishedNotDeleted;
      result.journal = unfinished;
      result.error = error;
      return result;
    }
  }
  const std::string path = journal_path(dir);
  // Anything under the name counts: a planted link or directory is reported,
  // not passed over while it blocks every swap.
  if (!host::name_taken(names, path)) return result;
  result.journal = path;

  const auto left_alone = [&result](JournalDoubt doubt) {
    result.status = RecoveryStatus::kLeftAlone;
    result.doubt = doubt;
    return result;
  };
  // Opened once, never through a link, and only if it is ours; everything
  // after works through this descriptor.
  std::optional<JournalFile> file;
  std::optional<Journal> contents;
  try {
    file.emplace(JournalFile::open_left(path, &names));
    result.size = static_cast<long>(file->size());
    // Its length is known before anything is read: a planted giant file is
    // never read into memory.
    if (result.size > static_cast<long>(kJournalRecordSize)) {
      return left_alone(JournalDoubt::kSize);
    }
    contents = decode_journal(file->read_all(), result.doubt);
  } catch (const host::UnsafeFile& error) {
    result.error = error;
    return left_alone(JournalDoubt::kNotOurs);
  } catch (const host::RuntimeError& error) {
    result.error = error;
    return left_alone(JournalDoubt::kUnreadable);
  }
  if (!contents) return left_alone(result.doubt);
  const Journal& j = *contents;
  result.x = j.x;
  result.y = j.y;
  if (j.circuitnet && !board.circuitnet_in_use()) return left_alone(JournalDoubt::kCircuitNetOff);
  // Only a swap this program could have made on this board: two distinct
  // conferences of the file.
  if (j.x == j.y || j.x > board.conferences().count() || j.y > board.conferences().count()) {
    return left_alone(JournalDoubt::kNumbers);
  }

  // Each record holds one of the two the journal saved (both, or the one
  // written first twice) unless the paths now name another board; putting
  // records back there would overwrite conferences that were never swapped.
  const auto saved = [&j](const ConferenceRecord& r) { return r == j.record_x || r == j.record_y; };
  try {
    if (!saved(board.record(j.x)) || !saved(board.record(j.y))) {
      return left_alone(JournalDoubt::kRecordsDiffer);
    }
    const auto saved_entry = [&j](const CircuitNetEntry& e) {
      return e == j.entry_x || e == j.entry_y;
    };
    if (j.circuitnet && (!saved_entry(board.entry(j.x)) || !saved_entry(board.entry(j.y)))) {
      return left_alone(JournalDoubt::kEntriesDiffer);
    }
  } catch (const host::RuntimeError& error) {
    result.error = error;
    return left_alone(JournalDoubt::kConferenceFileUnreadable);
  }

  const RenamePlan plan = plan_renames(j.hst_x(), j.hst_y(), number_text(j.x) == number_text(j.y));
  std::optional<SwapState> progress;
  try {
    if (finish_half_made_renames(names, dir, j, plan) > 0) host::sync_directory_of(names, path);
    progress = progress_from_names(names, dir, j, plan);
  } catch (const host::RuntimeError& error) {
    result.status = RecoveryStatus::kFailed;
    result.error = error;
    return result;
  }
  if (!progress) return left_alone(JournalDoubt::kNamesMatchNoPoint);
  try {
    roll_back(board, j, plan, *progress, *file, names);
  } catch (const host::RuntimeError& error) {
    result.status = RecoveryStatus::kFailed;
    result.error = error;
    result.places = file_places(j, plan, *progress);
    return result;
  }
  result.status = RecoveryStatus::kRolledBack;
  try {
    host::sync_directory_of(names, path);
  } catch (const host::RuntimeError& error) {
    result.unconfirmed = error;
  }
  return result;
}

}  // namespace zembra::board
