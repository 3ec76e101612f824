// The protocol is told in swap.h.
#include "board/swap.h"

#include <array>
#include <string>

#include "board/journal.h"
#include "board/message_base.h"
#include "board/names_on_disk.h"
#include "board/rename_plan.h"
#include "board/roll_back.h"
#include "host/dos_path.h"
#include "host/error.h"
#include "host/text.h"

namespace zembra::board {

namespace {

SwapResult refused(std::int16_t x, std::int16_t y, Obstacle obstacle, std::string name) {
  SwapResult result;
  result.status = SwapStatus::kRefused;
  result.x = x;
  result.y = y;
  result.obstacle = obstacle;
  result.obstacle_name = host::trim_trailing_blanks(name);
  return result;
}

// What a swap needs to know of the message files of x and y (Slot::kX and
// Slot::kY), from one lookup each.
using FilesOfBoth = std::array<std::array<host::FileLookup, 2>, kExtensions.size()>;

FilesOfBoth look_up_files(host::DirectoryIndex& index, const SlotNames& names) {
  FilesOfBoth files;
  for (std::size_t e = 0; e < kExtensions.size(); ++e) {
    for (Slot slot : {Slot::kX, Slot::kY}) {
      files[e][static_cast<std::size_t>(slot)] = host::look_up_file(index, names(e, slot));
    }
  }
  return files;
}

// A swap whose renames could not all be made is refused before anything is
// written: a missing message file, a taken temporary name, or the journal of
// a swap that has not been put back yet.
std::optional<SwapResult> check_before_writing(const Board& board, host::DirectoryIndex& index,
                                               const SlotNames& names, const FilesOfBoth& files,
                                               std::int16_t x, std::int16_t y, bool renames,
                                               bool journal_held) {
  const std::string& dir = board.message_dir();
  if (!journal_held && host::name_taken(index, journal_path(dir))) {
    return refused(x, y, Obstacle::kJournalPresent, std::string(kJournalName));
  }
  if (host::name_taken(index, unfinished_journal_path(dir))) {
    return refused(x, y, Obstacle::kUnfinishedJournal, std::string(kUnfinishedJournalName));
  }
  // A file that cannot be written would fail the undo just as it failed the
  // swap, and leave a journal behind that blocks every later swap.
  if (board.conferences().file().mode() != host::OpenMode::kReadWrite) {
    return refused(x, y, Obstacle::kNotWritable, board.conferences().file().dos_path());
  }
  if (board.circuitnet_in_use() && board.circuitnet().file().mode() != host::OpenMode::kReadWrite) {
    return refused(x, y, Obstacle::kNotWritable, board.circuitnet().file().dos_path());
  }
  if (!renames) return std::nullopt;
  for (Slot slot : {Slot::kX, Slot::kY}) {
    for (std::size_t e = 0; e < kHst; ++e) {
      if (!files[e][static_cast<std::size_t>(slot)].exists) {
        const std::int16_t n = slot == Slot::kX ? x : y;
        return refused(x, y, Obstacle::kMissingFile, slot_name("", n, n, e, Slot::kX));
      }
    }
  }
  for (std::size_t e = 0; e < kTemporaryNames.size(); ++e) {
    if (host::name_taken(index, names(e, Slot::kTemporary))) {
      return refused(x, y, Obstacle::kTemporaryNameTaken, std::string(kTemporaryNames[e]));
    }
  }
  return std::nullopt;
}

Journal take_journal(const Board& board, const FilesOfBoth& files, std::int16_t x, std::int16_t y,
                     bool renames) {
  Journal j;
  j.x = x;
  j.y = y;
  j.record_x = board.record(x);
  j.record_y = board.record(y);
  j.circuitnet = board.circuitnet_in_use();
  if (j.circuitnet) {
    j.entry_count = static_cast<std::int32_t>(board.circuitnet().count());
    j.entry_x = board.entry(x);
    j.entry_y = board.entry(y);
  }
  if (renames) {
    for (std::size_t e = 0; e < kExtensions.size(); ++e) {
      j.files_x[e] = files[e][static_cast<std::size_t>(Slot::kX)].number;
      j.files_y[e] = files[e][static_cast<std::size_t>(Slot::kY)].number;
    }
  }
  return j;
}

SwapResult host_failure(std::int16_t x, std::int16_t y, const host::RuntimeError& error) {
  SwapResult result = refused(x, y, Obstacle::kHostError, "");
  result.error = error;
  return result;
}

// The journal on disk under its name, before anything else is written: a
// new one, or the series' own with this swap's record over the last one's.
void write_journal(host::DirectoryIndex& names, std::string_view dir, const Journal& j,
                   std::optional<JournalFile>& file) {
  if (file) {
    file->overwrite(j);
  } else {
    file.emplace(JournalFile::publish(names, unfinished_journal_path(dir), journal_path(dir), j));
  }
}

// The records, each at the other's number, then the CircuitNet entries.
void write_exchange(Board& board, const Journal& j) {
  board.conferences().write(j.x, j.record_y);
  board.conferences().write(j.y, j.record_x);
  if (board.circuitnet_in_use()) {
    board.circuitnet().write(j.x, j.entry_y);
    board.circuitnet().write(j.y, j.entry_x);
  }
}

}  // namespace

SwapResult SwapConferences(Board& board, std::int16_t x, std::int16_t y, const Progress& progress) {
  SwapSeries series(board);
  return series.swap(x, y, progress, /*more=*/false);
}

SwapResult SwapConferences(Board& board, host::DirectoryIndex& names, std::int16_t x,
                           std::int16_t y, const Progress& progress) {
  SwapSeries series(board, names);
  return series.swap(x, y, progress, /*more=*/false);
}

// Every name a swap looks up in the message directory, in any spelling, is
// found through the series' index: one listing for the whole series.
SwapSeries::SwapSeries(Board& board)
    : board_(board),
      own_index_(std::make_unique<host::DirectoryIndex>(board.message_dir())),
      names_(*own_index_) {}

SwapSeries::SwapSeries(Board& board, host::DirectoryIndex& names) : board_(board), names_(names) {}

std::optional<host::RuntimeError> SwapSeries::end() {
  if (!journal_) return std::nullopt;
  const std::string path = journal_->path();
  std::optional<JournalFile> last = std::move(journal_);
  journal_.reset();
  last->remove();
  try {
    host::sync_directory_of(names_, path);
  } catch (const host::RuntimeError& error) {
    return error;
  }
  return std::nullopt;
}

SwapResult SwapSeries::swap(std::int16_t x, std::int16_t y, const Progress& progress, bool more) {
  if (progress.swapping) progress.swapping(x, y);

  Board& board = board_;
  const std::string& dir = board.message_dir();
  const bool renames = number_text(x) != number_text(y);
  const auto stopped = [this](SwapResult result) {
    // The last complete swap's journal is no longer wanted.
    result.unconfirmed = end();
    return result;
  };
  const SlotNames names(dir, x, y);
  const FilesOfBoth files = renames ? look_up_files(names_, names) : FilesOfBoth{};
  if (std::optional<SwapResult> refusal =
          check_before_writing(board, names_, names, files, x, y, renames, journal_.has_value())) {
    return stopped(*refusal);
  }

  Journal journal;
  try {
    journal = take_journal(board, files, x, y, renames);
  } catch (const host::RuntimeError& error) {
    return stopped(host_failure(x, y, error));
  }
  SwapResult result;
  result.x = x;
  result.y = y;
  if (!renames) {
    // One conference onto itself: the same bytes go back, nothing to journal.
    write_exchange(board, journal);
    if (!more) result.unconfirmed = end();
    return result;
  }
  const RenamePlan plan = plan_renames(journal.hst_x(), journal.hst_y(), false);
  try {
    write_journal(names_, dir, journal, journal_);
  } catch (const host::RuntimeError& error) {
    // The series' journal holds the last swap's record or this one's, and
    // neither is wanted: the last swap is complete, this one has not begun.
    // Should it not go, the next start puts the last swap back.
    std::optional<host::RuntimeError> unconfirmed;
    try {
      unconfirmed = end();
    } catch (const host::RuntimeError&) {
      journal_.reset();
    }
    result = host_failure(x, y, error);
    result.unconfirmed = unconfirmed;
    for (const std::string& left : {unfinished_journal_path(dir), journal_path(dir)}) {
      if (host::name_taken(names_, left)) result.leftovers.push_back(left);
    }
    return result;
  }
  JournalFile& file = *journal_;

  SwapState state{std::vector<bool>(plan.steps.size())};
  try {
    write_exchange(board, journal);
    for (std::size_t k = 0; k < plan.steps.size(); ++k) {
      const Rename& r = plan.steps[k];
      host::rename_file(names_, names(r.extension, r.from), names(r.extension, r.to));
      state.done[k] = true;
    }
    // Everything the swap changed is durable before the journal can go or
    // be written over.
    board.conferences().file().sync_data();
    if (board.circuitnet_in_use()) board.circuitnet().file().sync_data();
    host::sync_directory_of(names_, file.path());
    if (!more) file.remove();
  } catch (const host::RuntimeError& error) {
    result.error = error;
    try {
      // A step reported as failed may have been made all the same (a network
      // share can say so): the names on disk decide what is undone.
      const std::optional<SwapState> seen = progress_from_names(names_, dir, journal, plan);
      if (!seen) {
        host::raise(host::Err::kDeviceIOError,
                    "undo: the message files match no point of the swap in " + dir);
      }
      state = *seen;
      roll_back(board, journal, plan, state, file, names_);
    } catch (const host::RuntimeError& undo_error) {
      // The journal stays on disk for the next start; this series lets go
      // of it without deleting it.
      journal_.reset();
      result.status = SwapStatus::kLeftForRecovery;
      result.undo_error = undo_error;
      result.places = file_places(journal, plan, state);
      return result;
    }
    journal_.reset();
    result.status = SwapStatus::kPutBack;
    try {
      host::sync_directory_of(names_, journal_path(dir));
    } catch (const host::RuntimeError& sync_error) {
      result.unconfirmed = sync_error;
    }
    return result;
  }
  if (more) return result;
  journal_.reset();
  // The swap is complete. Should this sync fail, a power loss could bring the
  // journal back, and the next start would put the board back as before this
  // swap, consistently: the swap is done, and says so.
  try {
    host::sync_directory_of(names_, journal_path(dir));
  } catch (const host::RuntimeError& sync_error) {
    result.unconfirmed = sync_error;
  }
  return result;
}

}  // namespace zembra::board
