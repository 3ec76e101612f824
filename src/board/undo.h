#pragma once
// Putting back the newest logged change, or an older one once every change
// after it has been undone, through the same engine that made it: a swap, a
// sort, a move or a delete is put back by the inverse renumbering, one
// transaction (a deleted conference comes back with the record and entry of
// the change's backup and the files of its folder), and a conference an
// editor Save rewrote gets its record and entry back from the change's
// backup. Only while the board
// is exactly as that change left it (records, entries, message-base files);
// the undo is a change itself, backed up and logged, and can be undone. The
// log line and the change's backup folder must agree (the folder holds the
// line, token and all), so neither put back from another time is acted on.
#include <optional>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_state.h"
#include "board/change.h"
#include "board/change_log.h"
#include "board/circuitnet_entry.h"
#include "board/conference_record.h"
#include "board/progress.h"
#include "board/renumbering.h"
#include "host/error.h"
#include "host/unsafe_file.h"

namespace zembra::board {

struct UndoRefusal {
  enum class Reason {
    kNothingLogged,   // no log, or no change in it
    kUnreadableLine,  // the log's last line is not one this program wrote
    kBackupGone,      // the change's backup folder or its record of the board is missing
    kBadState,        // that record cannot be read back
    kBoardDiffers,    // the board is not as the change left it
    kUntrusted,       // `unsafe`: a name in the way where the log or backup should be
    kNotBound,        // the backup folder records another change than the log line
    kNoSuchChange,    // undo N: no change N in the log
    kAlreadyUndone,   // undo N: change N was undone by `other`
    kLaterChange,     // undo N: `other`, made after it, is still in force
    kHostError,
  };
  Reason reason = Reason::kNothingLogged;
  std::optional<LogEntry> entry;  // the change, when the log names one
  std::optional<LogEntry> other;  // kAlreadyUndone, kLaterChange
  long wanted = 0;                // the change asked for; 0 for the newest
  std::vector<StateDifference> differences;
  std::string path;  // the file in question (DOS form)
  std::optional<host::UnsafeFile> unsafe;
  std::optional<host::RuntimeError> error;
};

struct UndoPlan {
  LogEntry entry;  // the change to put back
  // Effect::Kind::kWrite, kDelete: the conference's record and entry as the
  // change's backup holds them.
  ConferenceRecord record;
  CircuitNetEntry circuitnet_entry;
  // The CircuitNet table's length before the change, in entries, when the
  // backup holds it whole.
  std::optional<long> entries_before;
};

// The change to put back, when the board is still as it left it: the newest
// in the log when `wanted` is 0, else change `wanted`, which every change
// after it must have been undone.
std::optional<UndoPlan> plan_undo(const Board& board, UndoRefusal& refusal, long wanted = 0);

// The renumbering the undo makes (empty for a Save); `change` is the undo's
// own number, whose folder takes the files of a conference it takes off.
Renumbering undo_renumbering(const UndoPlan& plan, long change = 0);

struct UndoResult {
  RenumberResult renumbering;  // what the inverse renumbering did
  // What the undo did, to be logged; nullopt when it changed nothing.
  std::optional<Change> change;
  bool complete() const { return change.has_value(); }
};

UndoResult apply_undo(Board& board, const UndoPlan& plan, const Progress& progress = {},
                      long change = 0);

// What an undo changed; nullopt when it changed nothing.
inline std::optional<Change> change_made(const UndoResult& undo) {
  return undo.change;
}

inline bool journal_left_for_recovery(const UndoResult& undo) {
  return journal_left_for_recovery(undo.renumbering);
}

}  // namespace zembra::board
