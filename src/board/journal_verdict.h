#pragma once
// The one judgement of a journal found under its name: what the next start
// does with it (finish the renumbering, put it back, or leave the journal
// and say why). Recovery acts on it; the check reports it; neither judges
// on its own, so the two never disagree.
//
// A journal is acted on only when all of these hold, tested in this order:
// it is a plain file of the running user's or root's, reached without a link
// (JournalFile::open_left); its size is the one its header gives, checked
// before the rest is read; its checksum is right; its numbers make a
// renumbering of this board; its change is newer than every change in the
// log (a journal belongs to one change, and one put back after its change
// was made, or after a later one, is stale); CircuitNet is in use if it
// holds entries; the folder of left files it names is Zembra's; the names
// show one point of its renames; and the records and entries it touches
// are at a point that goes with the names (renumbering.h). On a file system
// where ownership proves nothing (FAT, CIFS) the last two are what keep a
// forged journal from being acted on: it must match the board as one point
// of its own change.
#include <optional>

#include "board/board.h"
#include "board/journal.h"
#include "board/renumber_state.h"
#include "board/results.h"
#include "host/error.h"

namespace zembra::board {

struct JournalVerdict {
  enum class Action { kFinish, kPutBack, kLeave };
  Action action = Action::kLeave;
  JournalDoubt doubt = JournalDoubt::kNone;  // kLeave: why
  std::optional<Journal> journal;            // once it could be read
  std::optional<RenumberState> state;        // kFinish, kPutBack
  long long size = 0;
  std::optional<host::RuntimeError> error;  // behind kUnreadable and the like
};

// `index` is the message directory's.
JournalVerdict judge_journal(const Board& board, host::DirectoryIndex& index,
                             const JournalFile& file);

// The journal at `path` judged: opened (never through a link, only ours),
// then as above.
JournalVerdict judge_journal_at(const Board& board, host::DirectoryIndex& index,
                                const std::string& path);

}  // namespace zembra::board
