#pragma once
// How far a renumbering got, told from what is on disk: the names in the
// message directory (and the change's folder) and the files they hold,
// which the journal knows by their serial numbers, and the records and
// entries, looked up through the message directory's index. The undo of a failed step, the recovery
// after a crash and the check all start from it, so none trusts a state it has not seen on disk.
#include <optional>
#include <vector>

#include "board/board.h"
#include "board/journal.h"
#include "board/renumber_plan.h"
#include "host/directory_index.h"

namespace zembra::board {

struct RenumberState {
  std::vector<bool> done;  // per step of the plan: the rename has been made
  // Steps made as a hard link whose old name was not yet removed (file
  // systems without a rename that refuses to replace, when the program died
  // between the two): both names hold the file.
  std::vector<std::size_t> half_made;
  bool all_done() const;
  // No rename made, not even half.
  bool none_done() const;
};

// nullopt when the names match no point of the renumbering: a file lost or
// under a name of another point, a name holding a file the journal does not
// know, or renames made before the ones they wait for.
std::optional<RenumberState> state_from_names(host::DirectoryIndex& index,
                                              const RenumberNames& names, const Journal& journal,
                                              const RenumberPlan& plan);

// True when the records and entries the renumbering touches, and both
// files' lengths, are at a point that goes with the names: with names not
// yet moved, each one as before or as after; with names moved, every one as
// after (the renumbering has them on disk before its first rename).
bool records_at_a_point(const Board& board, const Journal& journal, bool names_moved);

// The records and entries as they were before (kBefore) or are to be after
// (kAfter), written, the files cut to their length; not synced.
void write_records(Board& board, const Journal& journal, Place point);

// Undoes the renames `state` shows as made (latest first), writes the
// records and entries back and makes all of it durable; the caller then
// removes the journal. A failure is raised as the run-time error; `state`
// then tells which renames are still in place.
void put_back(Board& board, host::DirectoryIndex& index, const Journal& journal,
              const RenumberNames& names, const RenumberPlan& plan, RenumberState& state);

// Makes the renames not yet made, writes the records and entries as they
// are to be after and makes all of it durable.
void finish(Board& board, host::DirectoryIndex& index, const Journal& journal,
            const RenumberNames& names, const RenumberPlan& plan, RenumberState& state);

// Which names hold the files of the two conferences of a journal of two
// slots (of_x the first slot's), for the message about a swap left half
// done; empty for any other.
FilePlaces places_of_two(const RenumberNames& names, const Journal& journal,
                         const RenumberPlan& plan, const RenumberState& state);

// Removes the old names of half-made renames (what the rename would have
// done) and syncs the directories.
void finish_half_made(host::DirectoryIndex& index, const RenumberNames& names,
                      const RenumberPlan& plan, RenumberState& state);

}  // namespace zembra::board
