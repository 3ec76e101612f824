// The protocol is told in renumbering.h.
#include "board/renumbering.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "board/journal.h"
#include "board/message_base.h"
#include "board/renumber_plan.h"
#include "board/renumber_state.h"
#include "host/dos_path.h"
#include "host/error.h"
#include "host/held_files.h"
#include "host/kept_files.h"
#include "host/text.h"
#include "host/unsafe_file.h"

namespace zembra::board {

namespace {

RenumberResult refused(Obstacle obstacle, std::string name) {
  RenumberResult result;
  result.status = SwapStatus::kRefused;
  result.obstacle = obstacle;
  result.obstacle_name = host::trim_trailing_blanks(name);
  return result;
}

RenumberResult host_failure(const host::RuntimeError& error) {
  RenumberResult result = refused(Obstacle::kHostError, "");
  result.error = error;
  return result;
}

// A slot before its files are looked up: where it comes from and goes.
JournalSlot slot_of(const Board& board, std::int16_t from, std::int16_t to) {
  JournalSlot s;
  s.from = from;
  s.to = to;
  s.record = board.record(from);
  s.entry = board.entry(from);
  return s;
}

Journal take_journal(const Board& board, const Renumbering& r, int after) {
  Journal j;
  j.change = r.change;
  j.folder_change = r.folder_change;
  j.circuitnet = board.circuitnet_in_use();
  j.count_before = board.conference_count();
  j.count_after = static_cast<std::int16_t>(after);
  for (const Move& m : r.moves) j.slots.push_back(slot_of(board, m.from, m.to));
  for (std::int16_t leaving : r.leaving) j.slots.push_back(slot_of(board, leaving, 0));
  for (const Arrival& a : r.arriving) {
    JournalSlot s;
    s.to = a.to;
    s.record = a.record;
    s.entry = a.entry;
    j.slots.push_back(s);
  }
  if (j.circuitnet) {
    const long entries = board.circuitnet().count();
    j.entries_before = static_cast<std::int32_t>(entries);
    if (j.count_before == j.count_after) {
      // Each entry is written at its conference's new number, as a swap
      // writes both of its own: a short table grows to the last of them.
      long last = entries;
      for (const JournalSlot& s : j.slots) last = std::max<long>(last, s.to);
      j.entries_after = static_cast<std::int32_t>(last);
    } else {
      // A table as long as the board stays as long; a shorter one keeps
      // its length.
      j.entries_after =
          static_cast<std::int32_t>(entries == j.count_before ? j.count_after : entries);
    }
  }
  return j;
}

// The files of each slot, looked up where they are now; the four that must
// exist (of a conference with a DOS-named message base) are there, and every name they go to is
// free by the time they go.
std::optional<RenumberResult> look_up_files(host::DirectoryIndex& index, const RenumberNames& names,
                                            Journal& j, host::HeldFiles& held) {
  std::map<std::int16_t, const JournalSlot*> holder;
  for (const JournalSlot& s : j.slots) {
    if (s.from != 0) holder[s.from] = &s;
  }
  for (std::size_t k = 0; k < j.slots.size(); ++k) {
    JournalSlot& s = j.slots[k];
    const int holds_under = s.from != 0 ? s.from : s.to;
    const bool required = holds_under <= kLastDosNamedConference;
    for (std::size_t e = 0; e < kExtensions.size(); ++e) {
      const std::string name = names.name(k, e, Place::kBefore);
      const host::FileLookup found = host::look_up_file(index, name);
      if (!found.exists && e != kHst && required) {
        return refused(Obstacle::kMissingFile, names.bare_name(k, e, Place::kBefore));
      }
      if (found.exists && !held.hold(index, name)) return refused(Obstacle::kInUse, name);
      s.files[e] = found.exists ? found.number : 0;
    }
  }
  for (std::size_t k = 0; k < j.slots.size(); ++k) {
    const JournalSlot& s = j.slots[k];
    const auto h = s.to == 0 ? holder.end() : holder.find(s.to);
    for (std::size_t e = 0; e < kExtensions.size(); ++e) {
      if (s.files[e] == 0) continue;
      // The file there now moves away first; any other there stays.
      if (h != holder.end() && h->second->files[e] != 0) continue;
      const std::string target = names.name(k, e, Place::kAfter);
      if (host::name_taken(index, target)) {
        return refused(Obstacle::kNameTaken, names.bare_name(k, e, Place::kAfter));
      }
    }
  }
  return std::nullopt;
}

std::optional<RenumberResult> check_files_open(const Board& board, host::DirectoryIndex& index,
                                               bool count_changes, host::HeldFiles& held) {
  const std::string& dir = board.message_dir();
  if (host::name_taken(index, journal_path(dir))) {
    return refused(Obstacle::kJournalPresent, std::string(kJournalName));
  }
  if (host::name_taken(index, unfinished_journal_path(dir))) {
    return refused(Obstacle::kUnfinishedJournal, std::string(kUnfinishedJournalName));
  }
  // A file that cannot be written would fail the undo just as it failed the
  // renumbering, and leave a journal behind that blocks every later change.
  if (board.conferences().file().mode() != host::OpenMode::kReadWrite) {
    return refused(Obstacle::kNotWritable, board.conferences().file().dos_path());
  }
  if (board.circuitnet_in_use() && board.circuitnet().file().mode() != host::OpenMode::kReadWrite) {
    return refused(Obstacle::kNotWritable, board.circuitnet().file().dos_path());
  }
  if (std::optional<std::string> in_use = board.hold_record_files(held)) {
    return refused(Obstacle::kInUse, *in_use);
  }
  if (count_changes) {
    // Cutting a file to its new count would lose a partial record at its
    // end for good, and entries past the last conference belong to none.
    const host::RecordFile& conferences = board.conferences().file();
    if (conferences.byte_size() % static_cast<long long>(ConferenceRecord::kSize) != 0) {
      return refused(Obstacle::kPartialRecord, conferences.dos_path());
    }
    if (board.circuitnet_in_use()) {
      const host::RecordFile& table = board.circuitnet().file();
      if (table.byte_size() % static_cast<long long>(CircuitNetEntry::kSize) != 0) {
        return refused(Obstacle::kPartialRecord, table.dos_path());
      }
      if (board.circuitnet().count() > board.conference_count()) {
        return refused(Obstacle::kLongTable, table.dos_path());
      }
    }
  }
  for (std::string_view temporary : kTemporaryNames) {
    if (host::name_taken(index, dir + std::string(temporary))) {
      return refused(Obstacle::kTemporaryNameTaken, std::string(temporary));
    }
  }
  return std::nullopt;
}

// The folder of the change that holds the files of conferences leaving the
// board (made when missing) or coming back to it (which must be there).
// Whether it was made.
bool reach_folder(const Board& board, const Renumbering& r) {
  const host::KeptDirectory messages(board.message_dir());
  const bool make = !r.leaving.empty();
  bool made_parent = false;
  const host::KeptDirectory all = messages.subdirectory(kLeftFilesDirName, make, &made_parent);
  bool made = false;
  const host::KeptDirectory folder =
      all.subdirectory(left_files_folder_name(r.folder_change), make, &made);
  if (made) all.sync();
  if (made_parent) messages.sync();
  return made;
}

// The folder of left files once nothing is left in it (a delete put back,
// or one that never happened), and ZEMBRA.DEL once it holds no folder.
void remove_empty_folder(const Board& board, long change) {
  try {
    const host::KeptDirectory messages(board.message_dir());
    if (!messages.has(kLeftFilesDirName)) return;
    const host::KeptDirectory all = messages.subdirectory(kLeftFilesDirName, false);
    const std::string name = left_files_folder_name(change);
    // Removed only while their names still hold the folders looked at, and
    // only when empty.
    if (all.has(name)) {
      const host::KeptDirectory folder = all.subdirectory(name, false);
      if (folder.names().empty()) {
        all.remove_held(name, folder, {});
        all.sync();
      }
    }
    if (all.names().empty()) {
      messages.remove_held(kLeftFilesDirName, all, {});
      messages.sync();
    }
  } catch (const host::RuntimeError&) {
    // An empty folder left behind loses nothing; nor does one not trusted.
  }
}

// The directory synced once the journal is removed. Its failure is
// returned, not raised: the change (or its undo) stands either way, and only
// a power cut could bring the journal back.
std::optional<host::RuntimeError> sync_after_journal(host::DirectoryIndex& index,
                                                     const std::string& dir) {
  try {
    host::sync_directory_of(index, journal_path(dir));
  } catch (const host::RuntimeError& error) {
    return error;
  }
  return std::nullopt;
}

}  // namespace

int count_after(const Renumbering& r, int count) {
  std::set<int> from, to;
  for (const Move& m : r.moves) {
    if (m.from < 1 || m.from > count || m.to < 1 || m.from == m.to) return -1;
    if (!from.insert(m.from).second || !to.insert(m.to).second) return -1;
  }
  for (std::int16_t leaving : r.leaving) {
    if (leaving < 1 || leaving > count || !from.insert(leaving).second) return -1;
  }
  for (const Arrival& a : r.arriving) {
    if (a.to < 1 || !to.insert(a.to).second) return -1;
  }
  const int after =
      count - static_cast<int>(r.leaving.size()) + static_cast<int>(r.arriving.size());
  if (after > INT16_MAX || (!to.empty() && *to.rbegin() > after)) return -1;
  // Every conference that stays where it is keeps a number of the board
  // after, and no one moves onto it.
  for (int p = 1; p <= count; ++p) {
    if (from.count(p) == 0 && (p > after || to.count(p) != 0)) return -1;
  }
  return after;
}

RenumberResult ApplyRenumbering(Board& board, const Renumbering& r, const Progress& progress) {
  host::DirectoryIndex index(board.message_dir());
  return ApplyRenumbering(board, index, r, progress);
}

RenumberResult ApplyRenumbering(Board& board, host::DirectoryIndex& index, const Renumbering& r,
                                const Progress& progress) {
  const int count = board.conference_count();
  const int after = count_after(r, count);
  if (after < 0) return refused(Obstacle::kNotARenumbering, "");
  if (r.empty()) return {};
  assert((r.leaving.empty() && r.arriving.empty()) || r.folder_change != 0);

  const std::string& dir = board.message_dir();
  // Released once the change is over, whichever way it ends.
  host::HeldFiles held;
  try {
    if (std::optional<RenumberResult> refusal =
            check_files_open(board, index, after != count, held)) {
      return *refusal;
    }
  } catch (const host::RuntimeError& error) {
    return host_failure(error);
  }
  Journal journal;
  bool made_folder = false;
  try {
    journal = take_journal(board, r, after);
    if (!r.leaving.empty() || !r.arriving.empty()) made_folder = reach_folder(board, r);
  } catch (const host::UnsafeFile& untrusted) {
    return refused(Obstacle::kUntrustedFolder, untrusted.dos_path);
  } catch (const host::RuntimeError& error) {
    return host_failure(error);
  }
  const RenumberNames names(dir, journal);
  const auto give_up = [&](RenumberResult result) {
    if (made_folder) remove_empty_folder(board, r.folder_change);
    return result;
  };
  try {
    if (std::optional<RenumberResult> refusal = look_up_files(index, names, journal, held)) {
      return give_up(*refusal);
    }
  } catch (const host::RuntimeError& error) {
    return give_up(host_failure(error));
  }
  const RenumberPlan plan = plan_file_renames(journal);
  std::optional<JournalFile> file;
  try {
    file.emplace(
        JournalFile::publish(index, unfinished_journal_path(dir), journal_path(dir), journal));
  } catch (const host::RuntimeError& error) {
    RenumberResult result = host_failure(error);
    for (const std::string& left : {unfinished_journal_path(dir), journal_path(dir)}) {
      if (host::name_taken(index, left)) result.leftovers.push_back(left);
    }
    return give_up(result);
  }

  RenumberResult result;
  RenumberState state{std::vector<bool>(plan.steps.size()), {}};
  try {
    // The records and entries are on disk before the first rename, so that
    // names moved past their start always go with records as after.
    write_records(board, journal, Place::kAfter);
    board.conferences().file().sync_data();
    if (board.circuitnet_in_use()) board.circuitnet().file().sync_data();
    for (std::size_t k = 0; k < plan.steps.size(); ++k) {
      const FileRename& step = plan.steps[k];
      host::rename_file(index, names.name(step.slot, step.extension, step.from),
                        names.name(step.slot, step.extension, step.to));
      state.done[k] = true;
      if (progress.renamed) progress.renamed(k + 1, plan.steps.size());
    }
    assert(state.all_done());
    // Every rename is durable before the journal goes.
    host::sync_directory_of(index, file->path());
    if (!names.folder().empty()) host::sync_directory_of(index, names.folder() + "x");
    result.journal_taken = !file->remove();
  } catch (const host::RuntimeError& error) {
    result.error = error;
    try {
      // A step reported as failed may have been made all the same (a network
      // share can say so): the names on disk decide what is undone.
      const std::optional<RenumberState> seen = state_from_names(index, names, journal, plan);
      if (!seen || !seen->half_made.empty()) {
        host::raise(host::Err::kDeviceIOError,
                    "undo: the message files match no point of the change in " + dir);
      }
      state = *seen;
      put_back(board, index, journal, names, plan, state);
      file->remove();
    } catch (const host::RuntimeError& undo_error) {
      // The journal stays on disk for the next start.
      result.status = SwapStatus::kLeftForRecovery;
      result.undo_error = undo_error;
      result.places = places_of_two(names, journal, plan, state);
      return result;
    }
    result.status = SwapStatus::kPutBack;
    result.unconfirmed = sync_after_journal(index, dir);
    return give_up(result);
  }
  if (after != count) board.count_conferences();
  // The renumbering is complete. Should this sync fail, a power loss could
  // bring the journal back, and the next start would find the board as the
  // renumbering left it: the renumbering is done, and says so.
  result.unconfirmed = sync_after_journal(index, dir);
  if (result.unconfirmed) return result;
  // Only once no journal can come back, which would want the folder.
  if (!r.arriving.empty()) remove_empty_folder(board, r.folder_change);
  return result;
}

}  // namespace zembra::board
