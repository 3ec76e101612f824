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
  kDone,             // the whole renumbering made, on disk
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
  kNotWritable,      // the conference file or CircuitNet table is open read-only
  kInUse,            // another program has a file of the change open (its DOS path)
  kNameTaken,        // a name a file is to move to holds another file
  kPartialRecord,    // a change of the count, with a partial record at a file's end
  kLongTable,        // a change of the count, with CircuitNet entries past the last conference
  kUntrustedFolder,  // the folder of left files is a link, another's, or missing
  kNotARenumbering,  // numbers that do not make a board of 1..n again
  kHostError,        // reading what the journal needs, or writing the journal, failed
};

// What a renumbering did; for a lone swap x and y are its conferences.
struct RenumberResult {
  SwapStatus status = SwapStatus::kDone;
  std::int16_t x = 0;
  std::int16_t y = 0;
  Obstacle obstacle = Obstacle::kNone;
  std::string obstacle_name;                // bare name of the file in the way or missing
  std::optional<host::RuntimeError> error;  // what stopped the swap
  std::optional<host::RuntimeError> undo_error;
  // The journal was removed (after the renumbering, or after its undo) but
  // the directory sync after it failed: a power cut could bring the journal
  // back. On a renumbering done, the board is as it left it all the same.
  std::optional<host::RuntimeError> unconfirmed;
  std::vector<std::string> leftovers;  // journal files a failed start left behind
  FilePlaces places;                   // kLeftForRecovery of a swap: where the files are now
  // Done, but the journal's name no longer held the journal at the end:
  // somebody moved or replaced it, and what is there now was left.
  bool journal_taken = false;

  bool done() const { return status == SwapStatus::kDone; }
};
using SwapResult = RenumberResult;

// One SwapConferences of a series: conferences x and y trade numbers.
struct Exchange {
  std::int16_t x = 0;
  std::int16_t y = 0;
  bool operator==(const Exchange&) const = default;
};

// A sort is one renumbering: made whole, or not at all.
struct SortResult {
  bool finished = true;
  int conference_count = 0;
  std::optional<RenumberResult> failed;           // why nothing was changed, or what was left
  std::vector<Exchange> exchanges;                // the plan's exchanges, made when finished
  bool journal_taken = false;                     // as RenumberResult's
  std::optional<host::RuntimeError> unconfirmed;  // as RenumberResult's, when finished
};

enum class RecoveryStatus {
  kNothing,               // no journal
  kRolledBack,            // the interrupted renumbering was put back
  kFinished,              // every rename had been made: the renumbering was finished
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
  kChangeLogged,  // the log has its change as done already
  kOlderChange,   // the log has a newer change than its own
  kLogUnreadable,
};

struct RecoveryResult {
  RecoveryStatus status = RecoveryStatus::kNothing;
  std::string journal;  // the journal's path (DOS form)
  // The conferences it moves: for a swap (exchange), the pair; otherwise
  // x the first and moved their number.
  std::int16_t x = 0;
  std::int16_t y = 0;
  int moved = 0;
  bool exchange = false;
  long change = 0;  // the change it belongs to
  JournalDoubt doubt = JournalDoubt::kNone;
  long size = 0;                            // kSize: the journal's length
  std::optional<host::RuntimeError> error;  // the failure behind the status
  std::optional<host::RuntimeError> unconfirmed;
  FilePlaces places;  // kFailed
};

}  // namespace zembra::board
