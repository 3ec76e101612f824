/*
 * Collects the faults of an opened board into one list, in a fixed order: the conference count,
 * the two tables, the message directory with its leftover files and journal, the log, then name
 * collisions in the remaining directories. Names are looked up in a directory index by key, under
 * which spellings that differ only in case meet. A finding becomes a Fault and the inspection goes
 * on, whereas a directory that cannot be listed ends it with an error.
 */
#include "board/inspection.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "board/journal.h"
#include "board/journal_verdict.h"
#include "board/log_check.h"
#include "board/message_base.h"
#include "board/message_files.h"
#include "board/record_files.h"
#include "host/directory_index.h"
#include "host/dos_names.h"
#include "host/dos_path.h"
#include "host/file_facts.h"
#include "host/path_util.h"
#include "host/text.h"

namespace zembra::board {
namespace {

Fault make(Fault::Kind kind, std::string dir, std::vector<std::string> names = {},
           int conference = 0, std::int64_t count = 0) {
  Fault f;
  f.kind = kind;
  f.dir = std::move(dir);
  f.names = std::move(names);
  f.conference = conference;
  f.count = count;
  return f;
}

using EntryId = host::DirectoryIndex::EntryId;

// The regular files, dot-files left out, under one key.
std::vector<std::string> files_among(host::DirectoryIndex& names,
                                     const std::vector<EntryId>& entries) {
  std::vector<std::string> files;
  for (EntryId entry : entries) {
    // A directory or other entry may share a key with a file, and is not counted as one.
    if (names.is_file(entry)) files.push_back(names.dos_name(entry));
  }
  return files;
}

// Without this check a directory that failed to list could look empty, and each conference's files
// would be reported missing.
host::DirectoryIndex& listed(host::DirectoryIndex& names, std::string_view dir) {
  if (!names.listed()) names.raise_listing_error("list " + std::string(dir));
  return names;
}

void collisions(std::string_view dir, host::DirectoryIndex& names, std::vector<Fault>& faults) {
  for (const auto& [key, entries] : names.shared_keys()) {
    std::vector<std::string> files = files_among(names, entries);
    // Counted again after filtering: a key shared by one file and one directory is no collision of
    // files.
    if (files.size() >= 2) {
      faults.push_back(make(Fault::Kind::kNamesDifferOnlyInCase, std::string(dir), files));
    }
  }
}

// Every entry, of any kind, under the name.
std::vector<std::string> anything_named(host::DirectoryIndex& names, std::string_view name) {
  // Kind is not filtered here, since a directory takes up a name as much as a file does.
  std::vector<std::string> found;
  for (EntryId entry : names.under_key(host::name_key(name))) {
    found.push_back(names.dos_name(entry));
  }
  return found;
}

// What the next start will make of the journal: the one verdict recovery
// acts on, without acting on it.
Fault journal_fault(const Board& board, host::DirectoryIndex& names, const std::string& name) {
  Fault f = make(Fault::Kind::kJournal, board.message_dir(), {name});
  // Uses the name as the directory spells it, which may differ in case from kJournalName.
  const JournalVerdict verdict = judge_journal_at(board, names, board.message_dir() + name);
  f.doubt = verdict.doubt;
  f.count = verdict.size;
  f.error = verdict.error;
  f.finishes = verdict.action == JournalVerdict::Action::kFinish;
  if (verdict.journal && !verdict.journal->slots.empty()) {
    const std::vector<JournalSlot>& slots = verdict.journal->slots;
    f.moved = static_cast<int>(slots.size());
    f.exchange = is_exchange(*verdict.journal);
    // A slot with from 0 has no number before the change, so its number after it stands in: from
    // 0, to 7 gives x = 7.
    f.x = slots[0].from != 0 ? slots[0].from : slots[0].to;
    if (f.exchange) f.y = slots[1].from;
  }
  return f;
}

void message_directory_faults(const Board& board, std::vector<Fault>& faults) {
  const std::string& dir = board.message_dir();
  host::DirectoryIndex names(dir);
  listed(names, dir);
  const int count = board.conference_count();
  const std::vector<MessageFiles> all = find_message_files_of_all(names, count);
  for (int n = 1; n <= count; ++n) {
    const MessageFiles& files = all[static_cast<std::size_t>(n - 1)];
    // Stops before kHst, so a missing file of that kind is no fault.
    for (std::size_t e = 0; e < kHst; ++e) {
      if (!files[e]) {
        faults.push_back(
            make(Fault::Kind::kMissingMessageFile, dir, {message_file_name(n, kExtensions[e])}, n));
      }
    }
  }
  // The names of conferences past the last, by key and in byte order under
  // each: few, where the directory holds many.
  std::map<std::string, int, std::less<>> past_last;  // key -> conference
  for (EntryId entry : names.all_names()) {
    const std::optional<MessageFileKey> file = parse_message_file_key(names.key_of(entry));
    // Spellings of one name share a key and so make one element here; the loop below then reports
    // each file under it once.
    if (file && file->conference > count) past_last.emplace(names.key_of(entry), file->conference);
  }
  for (const auto& [key, n] : past_last) {
    for (const std::string& name : files_among(names, names.under_key(key))) {
      faults.push_back(make(Fault::Kind::kFilePastLastConference, dir, {name}, n, count));
    }
  }
  collisions(dir, names, faults);
  for (std::string_view temporary : kTemporaryNames) {
    for (const std::string& name : anything_named(names, temporary)) {
      faults.push_back(make(Fault::Kind::kTemporaryName, dir, {name}));
    }
  }
  for (const std::string& name : anything_named(names, kUnfinishedJournalName)) {
    faults.push_back(make(Fault::Kind::kUnfinishedJournal, dir, {name}));
  }
  for (const std::string& name : anything_named(names, kJournalName)) {
    faults.push_back(journal_fault(board, names, name));
  }
}

}  // namespace

std::vector<Fault> inspect_board(const Board& board) {
  std::vector<Fault> faults;
  const BoardPaths& paths = board.paths();
  const int count = board.conference_count();
  if (count > 999) faults.push_back(make(Fault::Kind::kTooManyConferences, "", {}, 0, count));

  const std::string conference_file = std::string(kConferenceFileName);
  const std::optional<std::int64_t> length =
      host::regular_file_size(paths.spitfire_dir + conference_file);
  // A length of 1000 is 7 records of 128 and 104 bytes over; when no size was obtained, this check
  // is passed over.
  if (length && *length % static_cast<std::int64_t>(ConferenceRecord::kSize) != 0) {
    faults.push_back(
        make(Fault::Kind::kPartialRecord, paths.spitfire_dir, {conference_file}, 0, *length));
  }
  // Only a table that is too short is a fault; extra entries are not. In this Fault `conference`
  // carries the number of conferences, not one conference.
  if (board.circuitnet_in_use() && board.circuitnet().count() < count) {
    faults.push_back(make(Fault::Kind::kShortCircuitNetTable, paths.circuitnet_dir,
                          {std::string(kCircuitNetFileName)}, count, board.circuitnet().count()));
  }

  message_directory_faults(board, faults);
  log_faults(board, faults);
  // The other directories' names, each directory once.
  std::vector<std::string> seen = {host::host_directory_of(board.message_dir())};
  std::vector<std::string> dirs = {paths.spitfire_dir};
  if (board.circuitnet_in_use()) dirs.push_back(paths.circuitnet_dir);
  for (const std::string& dir : dirs) {
    const std::string key = host::host_directory_of(dir);
    // Compared as host directories, so a directory configured for two purposes, or already checked
    // as the message directory, is not reported twice.
    if (std::find(seen.begin(), seen.end(), key) != seen.end()) continue;
    seen.push_back(key);
    host::DirectoryIndex names(dir);
    collisions(dir, listed(names, dir), faults);
  }
  return faults;
}

}  // namespace zembra::board
