#pragma once
// What the operations that change a board report: typed values that say what
// was done, what stopped it, what was put back and where the files are. The
// words for the operator are made from these elsewhere.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/error.h"

namespace zembra::board {

// Bare names (no directory) of the files that now hold each conference's
// message base, for a swap left half done.
struct FilePlaces {
  std::vector<std::string> of_x;
  std::vector<std::string> of_y;
};

enum class SwapStatus {
  kDone,             // both conferences exchanged, on disk
  kRefused,          // stopped before anything was written
  kPutBack,          // a step failed; everything done was undone
  kLeftForRecovery,  // a step failed and so did the undo; the journal stays
};

// What refused a swap before it wrote anything.
enum class Obstacle {
  kNone,
  kJournalPresent,     // the journal of a swap not yet put back
  kUnfinishedJournal,  // the journal's unfinished name is taken
  kMissingFile,        // one of the eight message files that must exist
  kTemporaryNameTaken,
  kNotWritable,  // the conference file or CircuitNet table is open read-only
  kHostError,    // reading what the journal needs, or writing the journal, failed
};

struct SwapResult {
  SwapStatus status = SwapStatus::kDone;
  std::int16_t x = 0;
  std::int16_t y = 0;
  Obstacle obstacle = Obstacle::kNone;
  std::string obstacle_name;                // bare name of the file in the way or missing
  std::optional<host::RuntimeError> error;  // what stopped the swap
  std::optional<host::RuntimeError> undo_error;
  // The journal was removed (after the swap, its undo, or the series' last
  // swap before a refusal) but the directory sync after it failed: a power
  // cut could bring the journal back for the next start to put back.
  std::optional<host::RuntimeError> unconfirmed;
  std::vector<std::string> leftovers;  // journal files a failed start left behind
  FilePlaces places;                   // kLeftForRecovery: where the files are now

  bool done() const { return status == SwapStatus::kDone; }
};

// One SwapConferences of a series: conferences x and y trade numbers.
struct Exchange {
  std::int16_t x = 0;
  std::int16_t y = 0;
  bool operator==(const Exchange&) const = default;
};

struct SortResult {
  bool finished = true;
  bool stop_requested = false;  // stopped between two exchanges when asked to
  int positions_done = 0;       // positions 1..positions_done hold their final conference
  int conference_count = 0;
  std::optional<SwapResult> failed;  // the exchange that stopped the sort
  std::vector<Exchange> exchanges;   // the exchanges made, in order
  // The journal of the last exchange made was removed, unconfirmed (see
  // SwapResult::unconfirmed): the next start could put that exchange back.
  std::optional<host::RuntimeError> unconfirmed;
};

enum class RecoveryStatus {
  kNothing,               // no journal
  kRolledBack,            // the interrupted swap was put back
  kLeftAlone,             // the journal is not acted on (see JournalDoubt)
  kFailed,                // putting back failed part-way; the journal stays
  kUnfinishedNotDeleted,  // a journal that never took effect could not be deleted
};

// Why a journal is left alone.
enum class JournalDoubt {
  kNone,
  kUnreadable,
  kSize,
  kNotOurs,
  kChecksum,
  kNumbers,
  kCircuitNetOff,
  kRecordsDiffer,
  kEntriesDiffer,
  kConferenceFileUnreadable,
  kNamesMatchNoPoint,
};

struct RecoveryResult {
  RecoveryStatus status = RecoveryStatus::kNothing;
  std::string journal;  // the journal's path (DOS form)
  std::int16_t x = 0;
  std::int16_t y = 0;
  JournalDoubt doubt = JournalDoubt::kNone;
  long size = 0;                            // kSize: the journal's length
  std::optional<host::RuntimeError> error;  // the failure behind the status
  std::optional<host::RuntimeError> unconfirmed;
  FilePlaces places;  // kFailed
};

}  // namespace zembra::board
