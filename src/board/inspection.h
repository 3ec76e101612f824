#pragma once
// What is wrong with a board, found by reading only: no file is written, no
// lock taken, so it may run while the BBS is up.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/results.h"
#include "host/error.h"

namespace zembra::board {

struct Fault {
  enum class Kind {
    kMissingMessageFile,      // conference, names[0]
    kFilePastLastConference,  // conference (the file's number), names[0], count
    kNamesDifferOnlyInCase,   // names (two or more)
    kTemporaryName,           // names[0]
    kUnfinishedJournal,       // names[0]; the next start deletes it
    kJournal,                 // names[0], x, y, moved, doubt (kNone: the next start acts on it)
    kShortCircuitNetTable,    // names[0], count (entries), conference (conferences)
    kPartialRecord,           // names[0], count (the file's length)
    kTooManyConferences,      // count
    kUnreadableLog,           // names[0]; error, or none for a link or a stranger's file
    kLogLinesNotOurs,         // names[0], count (lines), conference 1 when the last is one
  };
  Kind kind = Kind::kMissingMessageFile;
  std::string dir;                 // the directory text the file is in
  std::vector<std::string> names;  // bare names, as CP437 texts
  int conference = 0;
  std::int64_t count = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  JournalDoubt doubt = JournalDoubt::kNone;
  int moved = 0;          // kJournal: the conferences it moves
  bool exchange = false;  // kJournal: a swap's, of x and y
  bool finishes = false;  // kJournal: the next start finishes it rather than put it back
  std::optional<host::RuntimeError> error;  // kJournal, kUnreadableLog
};

// The board opened (for inspection is enough) with its conferences counted.
std::vector<Fault> inspect_board(const Board& board);

}  // namespace zembra::board
