#pragma once
// Putting a swap back to where it started, from its journal: used when a step
// of a swap fails and when the next start finds a journal a crash left. The
// whole protocol is told in swap.h.
#include <vector>

#include "board/board.h"
#include "board/journal.h"
#include "board/rename_plan.h"
#include "board/results.h"
#include "host/directory_index.h"

namespace zembra::board {

// How far a swap got.
struct SwapState {
  std::vector<bool> done;  // per step of the plan: the rename has been made
};

// Undoes the renames `state` shows as made (latest first; the caller has
// taken them from the names on disk), writes the journal's records and entries back,
// makes all of it durable and removes the journal; the caller then makes the
// removal durable. A failure is raised as the run-time error; `state` then
// tells which renames are still in place. `names` is the message directory's
// index.
void roll_back(Board& board, const Journal& journal, const RenamePlan& plan, SwapState& state,
               JournalFile& file, host::DirectoryIndex& names);

// Which names now hold each conference's message-base files.
FilePlaces file_places(const Journal& journal, const RenamePlan& plan, const SwapState& state);

}  // namespace zembra::board
