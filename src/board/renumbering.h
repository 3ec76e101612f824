#pragma once
// Any change to the order of a board is one renumbering: which conference
// goes to which number, which leave the board and which come back. A swap,
// a sort, a move, a delete and the undo of each are renumberings, applied
// all or nothing, safe against a crash or a power cut at any point.
//
// The protocol, in calling order:
//  1. Checks, before anything is written: no journal (ZEMBRA.JNL) and no
//     unfinished one (ZEMBRA.JNT) in the message directory; both BBS files
//     open for writing; the .DAT, .PTR, .IDX and .LMR of every conference
//     that moves exist; the temporary names T.DAT ... T.HST are free, and
//     so is every name a file is to move to that no moving file holds now;
//     no other program has open a file the renumbering renames or writes
//     (each is held against them from here to the end: host/held_files.h).
//     Any of these refuses the renumbering (kRefused) with nothing written.
//     Files of conferences that leave go into (and come back from) a folder
//     of the message directory that belongs to the change, reached only as
//     the backups are (host/kept_files.h).
//  2. The journal (journal.h): every conference that moves with its numbers,
//     record, CircuitNet entry and the serial number of each of its files,
//     and both files' lengths before and after. Written as ZEMBRA.JNT,
//     synced, renamed to ZEMBRA.JNL (never over a file), the directory
//     synced. Sync point A.
//  3. The records and entries written in place at their new numbers; a
//     file whose count shrinks is cut, one that grows lengthens. Both files'
//     data synced (sync point B): no rename is made before the records are
//     on disk as after.
//  4. The renames of the plan (renumber_plan.h): chains from their free end,
//     cycles through the temporary names, each file renamed at most twice.
//  5. The message directory synced (and the change's folder) (sync point
//     C). The renumbering is complete on disk.
//  6. The journal deleted and the directory synced (D).
// Six syncs, whatever the number of conferences that move (seven when a
// folder of left files takes part, a few more the first time it is made).
//
// What a crash leaves, and what the next start does (recovery.h, after the
// one verdict of journal_verdict.h):
//  - before A: at most a ZEMBRA.JNT, which is deleted.
//  - between A and D: the journal, any part of step 3, and, once B is
//     passed, any part of step 4, in any order the file system chose for
//     unrelated renames. Each record holds its bytes before or after; each
//     file is under one name of its way, and the journal knows the files by
//     their serial numbers, so the names tell exactly which renames were
//     made. Records, entries and names must point at one point: names not
//     yet moved with records of either kind (a cut before B), or names moved
//     with every record and entry as after. When every rename was made, the
//     rest is finished; otherwise the renames are undone latest first, the
//     records and entries written back, and the journal removed. The start
//     says which. A journal whose parts point at different points is left
//     and reported: a file system where ownership proves nothing (FAT, CIFS)
//     lets anybody write one.
// A step that fails while the program runs is undone at once the same way
// and reported as kPutBack; when the undo fails too, the journal stays for
// the next start (kLeftForRecovery).
//
// This relies on the file system keeping each name's renames in the order
// they were made (ext4, XFS and tmpfs do: a name is taken by a rename only
// after the rename that freed it) and on nothing else: not on any order
// between the files' data and the names, or among unrelated renames.
#include <cstdint>
#include <vector>

#include "board/board.h"
#include "board/circuitnet_entry.h"
#include "board/conference_record.h"
#include "board/exchanges.h"
#include "board/progress.h"
#include "board/results.h"
#include "host/directory_index.h"

namespace zembra::board {

// A conference put back on the board, with the record and entry it had and
// its files from the folder of the change that took it off.
struct Arrival {
  std::int16_t to = 0;
  ConferenceRecord record;
  CircuitNetEntry entry;
};

struct Renumbering {
  std::vector<Move> moves;            // conferences that stay, by old and new number
  std::vector<std::int16_t> leaving;  // conferences taken off the board
  std::vector<Arrival> arriving;      // conferences put back on it
  long change = 0;                    // the change it is, named in its journal (0 none)
  // The change whose folder of the message directory the files of leaving
  // conferences go into and those of arriving ones come from.
  long folder_change = 0;
  bool empty() const { return moves.empty() && leaving.empty() && arriving.empty(); }
};

// The number of conferences after it, when the renumbering takes the board's
// 1..count onto 1..that number, every number once; -1 otherwise.
int count_after(const Renumbering& renumbering, int count);

// Applies the renumbering by the protocol above. A failure of the final
// directory sync, after the renumbering is complete, is told as
// `unconfirmed` of a renumbering done.
RenumberResult ApplyRenumbering(Board& board, const Renumbering& renumbering,
                                const Progress& progress = {});
// The same with the message directory's index of the operation: every name
// looked up there, in any spelling, is found through it.
RenumberResult ApplyRenumbering(Board& board, host::DirectoryIndex& index,
                                const Renumbering& renumbering, const Progress& progress = {});

}  // namespace zembra::board
