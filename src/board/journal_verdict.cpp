/*
 * Reaches its verdict by a chain of tests: first the journal's own bytes, then its numbers, then
 * the log and the CircuitNet setting, and last the names and records on disk. The first test that
 * fails ends the chain through left() with its doubt, so a later step can rely on what the earlier
 * ones proved. The action is handed back for the caller to carry out.
 */
#include "board/journal_verdict.h"

#include <algorithm>

#include "board/change_log.h"
#include "board/renumber_plan.h"
#include "board/renumbering.h"
#include "host/kept_files.h"
#include "host/safe_open.h"
#include "host/unsafe_file.h"

namespace zembra::board {

namespace {

// Takes the verdict by value, so the size, journal, state and error gathered so far stay in what
// is reported.
JournalVerdict left(JournalVerdict verdict, JournalDoubt doubt) {
  verdict.action = JournalVerdict::Action::kLeave;
  verdict.doubt = doubt;
  return verdict;
}

// The renumbering the journal records, for the test that it is one of this
// board's.
bool makes_a_board(const Journal& j) {
  Renumbering r;
  for (const JournalSlot& s : j.slots) {
    // A slot from 3 to 5 is a move, 3 to 0 leaves, 0 to 5 arrives; 0 to 0 names no conference and
    // refuses the whole journal.
    if (s.from != 0 && s.to != 0) r.moves.push_back({s.from, s.to});
    if (s.from != 0 && s.to == 0) r.leaving.push_back(s.from);
    if (s.from == 0 && s.to != 0) r.arriving.push_back({s.to, s.record, s.entry});
    if (s.from == 0 && s.to == 0) return false;
  }
  // Leaving and arriving files need a folder, so its change must be positive; a journal of moves
  // alone may carry 0. One without slots is refused here too.
  if (r.empty() || ((!r.leaving.empty() || !r.arriving.empty()) && j.folder_change <= 0)) {
    return false;
  }
  return count_after(r, j.count_before) == j.count_after;
}

// The newest change the log holds; 0 when there is no log.
long newest_logged_change(const Board& board) {
  const host::KeptDirectory spitfire(board.paths().spitfire_dir);
  // With 0 for a missing log, a journal with a positive change number counts as newer.
  if (!spitfire.has(kLogName)) return 0;
  long newest = 0;
  for (const std::string& line : log_lines(spitfire.read_file(kLogName))) {
    if (const std::optional<LogEntry> entry = parse_log_line(line)) {
      // The largest id counts, wherever its line stands; lines that do not parse are passed over.
      newest = std::max(newest, entry->id);
    }
  }
  return newest;
}

// The folder of left files, reached as the change reached it.
bool folder_trusted(const Board& board, long change) {
  const host::KeptDirectory messages(board.message_dir());
  if (!messages.has(kLeftFilesDirName)) return false;
  const host::KeptDirectory all = messages.subdirectory(kLeftFilesDirName, false);
  if (!all.has(left_files_folder_name(change))) return false;
  // The opened folder is dropped at once: opening it is the test, and an UnsafeFile thrown on the
  // way becomes kNotOurs in judge_journal.
  all.subdirectory(left_files_folder_name(change), false);
  return true;
}

}  // namespace

JournalVerdict judge_journal(const Board& board, host::DirectoryIndex& index,
                             const JournalFile& file) {
  JournalVerdict verdict;
  try {
    verdict.size = file.size();
    if (verdict.size > static_cast<long long>(kJournalMostBytes)) {
      return left(verdict, JournalDoubt::kSize);
    }
    // The header tells the size; nothing more is read when the file has
    // another.
    JournalDoubt doubt = JournalDoubt::kNone;
    const std::size_t size = journal_size_from_header(file.read(kJournalHeaderSize), doubt);
    if (size == 0) return left(verdict, doubt);
    if (static_cast<long long>(size) != verdict.size) return left(verdict, JournalDoubt::kSize);
    // By now size equals the file's own and is at most kJournalMostBytes, which bounds this read.
    verdict.journal = decode_journal(file.read(size), doubt);
    if (!verdict.journal) return left(verdict, doubt);
  } catch (const host::RuntimeError& error) {
    verdict.error = error;
    return left(verdict, JournalDoubt::kUnreadable);
  }
  const Journal& j = *verdict.journal;
  if (!makes_a_board(j)) return left(verdict, JournalDoubt::kNumbers);
  // A journal of no change (0) has nothing to look up in the log. With 12 the newest there, 12 is
  // already logged, 11 is older, and 13 goes on.
  if (j.change != 0) {
    try {
      const long newest = newest_logged_change(board);
      if (j.change == newest) return left(verdict, JournalDoubt::kChangeLogged);
      if (j.change < newest) return left(verdict, JournalDoubt::kOlderChange);
    } catch (const host::UnsafeFile&) {
      return left(verdict, JournalDoubt::kLogUnreadable);
    } catch (const host::RuntimeError& error) {
      verdict.error = error;
      return left(verdict, JournalDoubt::kLogUnreadable);
    }
  }
  if (j.circuitnet && !board.circuitnet_in_use())
    return left(verdict, JournalDoubt::kCircuitNetOff);
  try {
    if (j.folder_change != 0 && !folder_trusted(board, j.folder_change)) {
      return left(verdict, JournalDoubt::kNotOurs);
    }
    const RenumberNames names(board.message_dir(), j);
    verdict.state = state_from_names(index, names, j, plan_file_renames(j));
    if (!verdict.state) return left(verdict, JournalDoubt::kNamesMatchNoPoint);
    // The last argument is true once a rename has been made: records and entries are written
    // before the renames, so what they may hold depends on it.
    if (!records_at_a_point(board, j, !verdict.state->none_done())) {
      return left(verdict, JournalDoubt::kRecordsDiffer);
    }
  } catch (const host::UnsafeFile&) {
    return left(verdict, JournalDoubt::kNotOurs);
  } catch (const host::RuntimeError& error) {
    verdict.error = error;
    return left(verdict, JournalDoubt::kConferenceFileUnreadable);
  }
  // Of ten renames, ten made means finish; nine or none means put back.
  verdict.action = verdict.state->all_done() ? JournalVerdict::Action::kFinish
                                             : JournalVerdict::Action::kPutBack;
  return verdict;
}

JournalVerdict judge_journal_at(const Board& board, host::DirectoryIndex& index,
                                const std::string& path) {
  try {
    const JournalFile file = JournalFile::open_left(path, &index);
    return judge_journal(board, index, file);
  } catch (const host::UnsafeFile& error) {
    // Caught apart from other errors, so that a file refused as unsafe is reported as not ours
    // rather than as unreadable.
    JournalVerdict verdict;
    verdict.error = error;
    return left(verdict, JournalDoubt::kNotOurs);
  } catch (const host::RuntimeError& error) {
    JournalVerdict verdict;
    verdict.error = error;
    return left(verdict, JournalDoubt::kUnreadable);
  }
}

}  // namespace zembra::board
