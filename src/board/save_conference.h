#pragma once
// The editor's Save: one conference's record, and its CircuitNet entry when
// CircuitNet is in use, written in place and on disk before the change is
// logged, so that undo finds what the log describes.
#include <cstdint>
#include <optional>
#include <string>

#include "board/board.h"
#include "board/change.h"
#include "board/circuitnet_entry.h"
#include "board/conference_record.h"
#include "host/error.h"

namespace zembra::board {

struct SaveResult {
  std::int16_t conference = 0;
  // The record or the entry could not be written, and nothing was.
  std::optional<host::RuntimeError> not_written;
  // Another program has this file of the board open (its DOS path), and
  // nothing was written.
  std::optional<std::string> in_use;

  bool done() const { return !not_written && !in_use; }
};

// Writes conference n's record and entry, once no other program holds
// either file (Board::hold_record_files). An entry that cannot be written
// takes the record back, and nothing is written; a failure after both are
// written (their syncs), or while taking the record back, is raised: the
// board is then changed but not logged, and the change's backup stays.
SaveResult SaveConference(Board& board, std::int16_t n, const ConferenceRecord& record,
                          const CircuitNetEntry& entry);

// The change a Save made; nullopt when it wrote nothing.
std::optional<Change> change_made(const SaveResult& save);

// A Save journals nothing.
inline bool journal_left_for_recovery(const SaveResult&) {
  return false;
}

}  // namespace zembra::board
