#include "board/recovery.h"

#include <array>
#include <optional>
#include <string>

#include "board/journal.h"
#include "board/message_base.h"
#include "board/rename_plan.h"
#include "board/roll_back.h"
#include "host/dos_path.h"
#include "host/error.h"
#include "host/text_file.h"

namespace zembra::board {

namespace {

// Which renames of the plan the names in the directory show as made. Each
// extension's renames depend on one another, so each has gone through a
// prefix of its own; the parked mark says whether all parking renames were
// made, which is the only thing the names cannot tell (before the first rename
// and after the last, x and y both exist and no temporary name does).
std::optional<SwapState> progress_from_names(std::string_view dir, const Journal& j,
                                                const RenamePlan& plan, bool parked) {
  SwapState progress{std::vector<bool>(plan.steps.size()), parked};
  for (std::size_t e = 0; e < kExtensions.size(); ++e) {
    std::vector<std::size_t> steps;
    std::size_t parking = 0;
    for (std::size_t k = 0; k < plan.steps.size(); ++k) {
      if (plan.steps[k].extension != e) continue;
      steps.push_back(k);
      if (k < plan.parked) ++parking;
    }
    const std::array<bool, 3> actual = {
        host::file_exists(slot_name(dir, j.x, j.y, e, Slot::kX)),
        host::file_exists(slot_name(dir, j.x, j.y, e, Slot::kY)),
        host::file_exists(slot_name(dir, j.x, j.y, e, Slot::kTemporary))};
    std::array<bool, 3> expected = {e != kHst || j.hst_x, e != kHst || j.hst_y, false};
    std::optional<std::size_t> match;
    for (std::size_t made = 0; made <= steps.size(); ++made) {
      if (made > 0) {
        const Rename& r = plan.steps[steps[made - 1]];
        expected[static_cast<std::size_t>(r.from)] = false;
        expected[static_cast<std::size_t>(r.to)] = true;
      }
      const bool allowed = parked ? made >= parking : made <= parking;
      if (!allowed || expected != actual) continue;
      if (match) return std::nullopt;
      match = made;
    }
    if (!match) return std::nullopt;
    for (std::size_t i = 0; i < *match; ++i) progress.done[steps[i]] = true;
  }
  return progress;
}

}  // namespace

RecoveryResult RecoverInterruptedSwap(Board& board) {
  const std::string& dir = board.message_dir();
  const host::DirectoryListing listing(dir);
  RecoveryResult result;
  const std::string unfinished = unfinished_journal_path(dir);
  if (host::file_exists(unfinished)) {
    // Cut short before it had its name: the swap had not changed anything.
    try {
      host::delete_file(unfinished);
      host::sync_directory_of(unfinished);
    } catch (const host::RuntimeError& error) {
      result.status = RecoveryStatus::kUnfinishedNotDeleted;
      result.journal = unfinished;
      result.error = error;
      return result;
    }
  }
  const std::string path = journal_path(dir);
  if (!host::file_exists(path)) return result;
  result.journal = path;

  const auto left_alone = [&result](JournalDoubt doubt) {
    result.status = RecoveryStatus::kLeftAlone;
    result.doubt = doubt;
    return result;
  };
  std::optional<JournalContents> contents;
  try {
    const std::string bytes = host::read_file_bytes(path);
    result.size = static_cast<long>(bytes.size());
    contents = decode_journal(bytes, result.doubt);
  } catch (const host::RuntimeError& error) {
    result.error = error;
    return left_alone(JournalDoubt::kUnreadable);
  }
  if (!contents) return left_alone(result.doubt);
  const Journal& j = contents->journal;
  result.x = j.x;
  result.y = j.y;
  if (j.circuitnet && !board.circuitnet_in_use()) return left_alone(JournalDoubt::kCircuitNetOff);

  // Each record holds one of the two the journal saved (both, or the one
  // written first twice) unless the paths now name another board; putting
  // records back there would overwrite conferences that were never swapped.
  const auto saved = [&j](const ConferenceRecord& r) {
    return r == j.record_x || r == j.record_y;
  };
  try {
    if (!saved(board.record(j.x)) || !saved(board.record(j.y))) {
      return left_alone(JournalDoubt::kRecordsDiffer);
    }
  } catch (const host::RuntimeError& error) {
    result.error = error;
    return left_alone(JournalDoubt::kConferenceFileUnreadable);
  }

  const RenamePlan plan = plan_renames(j.hst_x, j.hst_y, number_text(j.x) == number_text(j.y));
  std::optional<SwapState> progress = progress_from_names(dir, j, plan, contents->parked);
  if (!progress) return left_alone(JournalDoubt::kNamesMatchNoPoint);
  try {
    JournalFile file(path);
    roll_back(board, j, plan, *progress, file);
  } catch (const host::RuntimeError& error) {
    result.status = RecoveryStatus::kFailed;
    result.error = error;
    result.places = file_places(j, plan, *progress);
    return result;
  }
  result.status = RecoveryStatus::kRolledBack;
  try {
    host::sync_directory_of(path);
  } catch (const host::RuntimeError& error) {
    result.unconfirmed = error;
  }
  return result;
}

}  // namespace zembra::board
