/*
 * Puts a logged change back in two stages. plan_undo picks the change from the log, checks its
 * backup folder against the log line and the recorded state against the board, and returns a plan
 * or fills in the refusal. apply_undo then carries the plan out, rewriting one record and entry
 * for a Save, or running the inverse renumbering that undo_renumbering builds. It does not compare
 * states again, so the board must stay unchanged between the two calls. The Change it hands back
 * describes the undo itself, in a form a later undo can work from.
 */
#include "board/undo.h"

#include <algorithm>

#include "board/backup.h"
#include "board/record_files.h"
#include "host/held_files.h"
#include "host/kept_files.h"

namespace zembra::board {
namespace {

// Cuts record n, counted from 1, out of a whole file's bytes: n = 3 starts at 2 * kSize. Where the
// bytes end early, as in a table too short to reach n, the rest of the record keeps its default
// value.
template <class Record>
Record record_in(const std::string& bytes, std::int16_t n) {
  Record record;
  const std::size_t at = static_cast<std::size_t>(n - 1) * Record::kSize;
  for (std::size_t i = 0; i < Record::kSize && at + i < bytes.size(); ++i) {
    record.bytes[i] = static_cast<std::uint8_t>(bytes[at + i]);
  }
  return record;
}

struct LoggedChange {
  LogEntry entry;
  std::string line;  // as the log holds it
};

// The change to put back: the log's last line, or change `wanted` when the
// changes after it are all undone. An undo that undid the newest change in
// force cancels it; anything else is a change in force of its own.
std::optional<LoggedChange> change_to_undo(const host::KeptDirectory& spitfire, long wanted,
                                           UndoRefusal& refusal) {
  using Reason = UndoRefusal::Reason;
  // The bare returns here keep kNothingLogged, the reason left by plan_undo's reset of the
  // refusal.
  if (!spitfire.has(kLogName)) return std::nullopt;
  const std::vector<std::string> lines = log_lines(spitfire.read_file(kLogName));
  if (lines.empty()) return std::nullopt;
  const auto unreadable = [&] {
    refusal.reason = Reason::kUnreadableLine;
    refusal.path = spitfire.dos_path() + std::string(kLogName);
    return std::nullopt;
  };
  // Only the last line counts here, even when it is itself an undo, so a second undo, once the
  // first is logged, takes back the first.
  if (wanted == 0) {
    std::optional<LogEntry> last = parse_log_line(lines.back());
    if (!last) return unreadable();
    return LoggedChange{*std::move(last), lines.back()};
  }
  std::vector<LoggedChange> in_force;
  std::optional<LogEntry> undone_by;
  std::optional<LoggedChange> found;
  for (const std::string& line : lines) {
    std::optional<LogEntry> entry = parse_log_line(line);
    if (!entry) {
      // A line not of ours before the change asked for says nothing about
      // it; after it, it might be a change still in force.
      if (found) return unreadable();
      continue;
    }
    if (entry->id == wanted) found = LoggedChange{*entry, line};
    const Change& change = entry->change;
    // in_force works as a stack. Changes 1 and 2, then 3 undoing 2, leave just 1, so 1 may be
    // undone. If 4 then undoes 3, it finds 1 on top, not 3, and is pushed as a change of its own;
    // asking for 1 is now refused as kLaterChange.
    if (change.kind == ChangeKind::kUndo && !change.stopped && !in_force.empty() &&
        in_force.back().entry.id == change.undoes) {
      if (change.undoes == wanted) undone_by = entry;
      in_force.pop_back();
    } else {
      in_force.push_back({*std::move(entry), line});
    }
  }
  if (!found) {
    refusal.reason = Reason::kNoSuchChange;
    return std::nullopt;
  }
  refusal.entry = found->entry;
  // Being in force is not enough: a change deeper in the stack is refused, naming the newest one
  // in force.
  if (!in_force.empty() && in_force.back().entry.id == wanted) return found;
  const bool still_in_force =
      std::any_of(in_force.begin(), in_force.end(),
                  [wanted](const LoggedChange& c) { return c.entry.id == wanted; });
  refusal.reason = still_in_force ? Reason::kLaterChange : Reason::kAlreadyUndone;
  refusal.other = still_in_force ? std::optional<LogEntry>(in_force.back().entry) : undone_by;
  return std::nullopt;
}

// A change that lengthened the CircuitNet table (an entry written past its
// end) left zero entries there; once the change is undone they go again, as
// the undo of a failed swap cuts the table back.
void cut_back_table(Board& board, const UndoPlan& plan) {
  if (!plan.entries_before || !board.circuitnet_in_use()) return;
  CircuitNetTable& table = board.circuitnet();
  const long now = table.count();
  // The table is left alone unless it has grown and its size is a whole number of entries.
  if (now <= *plan.entries_before ||
      table.file().byte_size() !=
          static_cast<long long>(now) * static_cast<long long>(CircuitNetEntry::kSize)) {
    return;
  }
  // With 40 entries before and 43 now, entries 41 to 43 are read; a single nonzero one keeps the
  // table at its length, since cutting would lose data.
  for (long n = *plan.entries_before + 1; n <= now; ++n) {
    if (table.read(n) != CircuitNetEntry{}) return;
  }
  table.file().truncate_to(*plan.entries_before);
  table.file().sync();
}

}  // namespace

std::optional<UndoPlan> plan_undo(const Board& board, UndoRefusal& refusal, long wanted) {
  using Reason = UndoRefusal::Reason;
  refusal = {};
  refusal.wanted = wanted;
  try {
    const host::KeptDirectory spitfire(board.paths().spitfire_dir);
    const std::optional<LoggedChange> logged = change_to_undo(spitfire, wanted, refusal);
    if (!logged) return std::nullopt;
    const std::optional<LogEntry> entry = logged->entry;
    refusal.entry = entry;

    const std::string folder_name = backup_folder_name(entry->id);
    const std::string folder_path =
        spitfire.dos_path() + std::string(kBackupDirName) + "/" + folder_name + "/";
    // The path is set ahead of the steps that use it, so that an exception caught below also names
    // the file being worked on.
    refusal.path = folder_path + std::string(kStateFileName);
    if (!spitfire.has(kBackupDirName)) {
      refusal.reason = Reason::kBackupGone;
      return std::nullopt;
    }
    const host::KeptDirectory backups = spitfire.subdirectory(kBackupDirName, false);
    if (!backups.has(folder_name)) {
      refusal.reason = Reason::kBackupGone;
      return std::nullopt;
    }
    const host::KeptDirectory folder = backups.subdirectory(folder_name, false);
    refusal.path = folder_path + std::string(kChangeFileName);
    if (!folder.has(kChangeFileName)) {
      refusal.reason = Reason::kBackupGone;
      return std::nullopt;
    }
    // The folder's file must hold exactly one line, equal to the log's; an extra line is refused
    // too.
    if (log_lines(folder.read_file(kChangeFileName)) != std::vector<std::string>{logged->line}) {
      refusal.reason = Reason::kNotBound;
      return std::nullopt;
    }
    refusal.path = folder_path + std::string(kStateFileName);
    if (!folder.has(kStateFileName)) {
      refusal.reason = Reason::kBackupGone;
      return std::nullopt;
    }
    const std::optional<BoardState> then = decode_board_state(folder.read_file(kStateFileName));
    if (!then) {
      refusal.reason = Reason::kBadState;
      return std::nullopt;
    }
    refusal.differences = compare_states(*then, read_board_state(board));
    if (!refusal.differences.empty()) {
      refusal.reason = Reason::kBoardDiffers;
      return std::nullopt;
    }

    UndoPlan plan;
    plan.entry = *entry;
    const std::int16_t n = entry->change.effect.conference;
    // Only these two effects need contents from the backup; the others are undone by renumbering
    // alone.
    const bool takes_record = entry->change.effect.kind == Effect::Kind::kWrite ||
                              entry->change.effect.kind == Effect::Kind::kDelete;
    if (takes_record) {
      refusal.path = folder_path + std::string(kConferenceFileName);
      plan.record = record_in<ConferenceRecord>(folder.read_file(kConferenceFileName), n);
    }
    if (board.circuitnet_in_use()) {
      refusal.path = folder_path + std::string(kCircuitNetFileName);
      const std::string table = folder.read_file(kCircuitNetFileName);
      // Bytes beyond a whole number of entries leave entries_before empty, and cut_back_table then
      // does nothing.
      if (table.size() % CircuitNetEntry::kSize == 0) {
        plan.entries_before = static_cast<long>(table.size() / CircuitNetEntry::kSize);
      }
      if (takes_record) {
        plan.circuitnet_entry = record_in<CircuitNetEntry>(table, n);
      }
    }
    return plan;
  } catch (const host::UnsafeFile& unsafe) {
    refusal.reason = Reason::kUntrusted;
    refusal.unsafe = unsafe;
  } catch (const host::RuntimeError& error) {
    refusal.reason = Reason::kHostError;
    refusal.error = error;
  }
  return std::nullopt;
}

Renumbering undo_renumbering(const UndoPlan& plan, long change) {
  const Effect& done = plan.entry.change.effect;
  Renumbering back;
  back.change = change;
  switch (done.kind) {
    case Effect::Kind::kSwap:
      back.moves = {{done.swap.x, done.swap.y}, {done.swap.y, done.swap.x}};
      break;
    case Effect::Kind::kMoves:
      back.moves = inverse_of(done.moves);
      break;
    case Effect::Kind::kDelete:
      // It comes back from the folder of the change that took it off.
      back.moves = inverse_of(done.moves);
      // Deleting 3 of 5 moved 4 to 3 and 5 to 4; the inverse moves 3 to 4 and 4 to 5, which frees
      // 3 for the arrival.
      back.arriving.push_back({done.conference, plan.record, plan.circuitnet_entry});
      back.folder_change = plan.entry.id;
      break;
    // Reached when the undo of a delete is itself undone: the conference leaves again, its files
    // going to this undo's own folder.
    case Effect::Kind::kInsert:
      back.moves = inverse_of(done.moves);
      back.leaving.push_back(done.conference);
      back.folder_change = change;
      break;
    case Effect::Kind::kWrite:
      break;
  }
  return back;
}

UndoResult apply_undo(Board& board, const UndoPlan& plan, const Progress& progress, long id) {
  const Effect& done = plan.entry.change.effect;
  UndoResult result;
  Change change;
  change.kind = ChangeKind::kUndo;
  change.undoes = plan.entry.id;
  if (done.kind == Effect::Kind::kWrite) {
    // As the Save it undoes: kept from nodes, and refused while one has a
    // file open.
    host::HeldFiles held;
    // `held` lives to the end of this block, so it spans both writes, their syncs and the cutting
    // of the table.
    if (std::optional<std::string> in_use = board.hold_record_files(held)) {
      result.renumbering.status = SwapStatus::kRefused;
      result.renumbering.obstacle = Obstacle::kInUse;
      result.renumbering.obstacle_name = *in_use;
      return result;
    }
    board.conferences().write(done.conference, plan.record);
    board.conferences().file().sync();
    if (board.circuitnet_in_use()) {
      board.circuitnet().write(done.conference, plan.circuitnet_entry);
      board.circuitnet().file().sync();
    }
    cut_back_table(board, plan);
    change.effect = done;
    result.change = change;
    return result;
  }
  const Renumbering back = undo_renumbering(plan, id);
  result.renumbering = ApplyRenumbering(board, back, progress);
  // `change` stays empty, so complete() is false and there is nothing to log.
  if (!result.renumbering.done()) return result;
  change.effect = done;
  // The effect records what the undo did, not what it undid, so the moves are turned round and a
  // delete becomes an insert below.
  change.effect.moves = inverse_of(done.moves);
  switch (done.kind) {
    case Effect::Kind::kDelete:
      change.effect.kind = Effect::Kind::kInsert;
      change.effect.folder_change = plan.entry.id;
      break;
    case Effect::Kind::kInsert:
      change.effect.kind = Effect::Kind::kDelete;
      change.effect.folder_change = 0;
      break;
    case Effect::Kind::kSwap:
    case Effect::Kind::kMoves:
      // The cut follows the renumbering, because an entry moved past the old end must go back
      // first; while nonzero it would prevent the cut.
      cut_back_table(board, plan);
      break;
    case Effect::Kind::kWrite:
      break;
  }
  result.change = change;
  return result;
}

}  // namespace zembra::board
