#pragma once
// Exchanging two conferences: records, CircuitNet entries and the five
// message-base files of each, all or nothing, safe against a crash or a
// power cut at any point.
//
// The protocol, in calling order:
//  1. Checks, before anything is written: no journal (ZEMBRA.JNL) other than
//     the series' own and no unfinished journal (ZEMBRA.JNT) in the message
//     directory; the .DAT, .PTR, .IDX and .LMR of both conferences exist; the
//     temporary names T.DAT ... T.HST are free. Any of these refuses the swap
//     (kRefused).
//  2. The journal (journal.h): both numbers, both records, both CircuitNet
//     entries, the table's length and the serial number of each of the ten
//     files. The first swap of a series writes it as ZEMBRA.JNT, syncs it,
//     renames it to ZEMBRA.JNL (never over a file) and syncs the directory;
//     each later one writes its record over the last swap's and syncs the
//     data. Sync point A.
//  3. The records are written at each other's number, then the entries.
//  4. The renames of the plan (rename_plan.h): y's set parked under the
//     temporary names, x's set moved to y, the parked set moved to x.
//  5. The conference file's and the CircuitNet table's data synced, then the
//     directory (sync point B). The swap is complete on disk.
//  6. The last swap of a series (a lone swap is a series of one) deletes the
//     journal and syncs the directory (C); any other leaves it for the next.
// Six syncs for a lone swap, four for each swap inside a sort.
//
// What a crash leaves, and what the next start does (recovery.h):
//  - before A: at most a ZEMBRA.JNT, which is deleted. Inside a sort the
//    journal holds the last swap's record, and that complete swap is put
//    back (as after B), or this swap's with nothing of it done, and putting
//    it back writes the same records again.
//  - between A and B: the journal, and any part of steps 3 and 4 on disk, in
//    any order the file system chose. The names tell how many renames each
//    extension went through: a name holds x's file, y's file or none, and
//    the journal knows the files by their serial numbers, so no two points
//    of the renames look alike. They are undone, the records and entries
//    written back from the journal, and the journal removed.
//  - after B: everything is in place; recovery still puts the board back as
//    before this swap, consistently, because nothing on disk says it ended
//    (a lone swap's journal is not yet gone; a sort's still names it). A
//    sort cut there keeps every earlier swap.
// A step that fails while the program runs is undone at once the same way
// (roll_back.h) and reported as kPutBack; when the undo fails too, the
// journal stays for the next start (kLeftForRecovery).
//
// This relies on the file system keeping each file's renames in the order
// they were made (ext4, XFS and tmpfs do: a name is taken by a rename only
// after the rename that freed it) and on the journal's one-sector write
// being whole; what it does not rely on is any order between the files' data
// and the names, or among unrelated renames.
#include <cstdint>
#include <memory>
#include <optional>

#include "board/board.h"
#include "board/journal.h"
#include "board/progress.h"
#include "board/results.h"
#include "host/directory_index.h"

namespace zembra::board {

// Writes y's record at x and x's at y, as the file holds them (read once, for
// the journal too), and moves the message-base files. A failure of the final
// directory sync, after the swap is complete, is told as `unconfirmed` of a
// swap done.
SwapResult SwapConferences(Board& board, std::int16_t x, std::int16_t y,
                           const Progress& progress = {});
// The same with the message directory's index of the operation around it.
SwapResult SwapConferences(Board& board, host::DirectoryIndex& names, std::int16_t x,
                           std::int16_t y, const Progress& progress = {});

// Swaps one after another with one journal and one index of the message
// directory: what a sort and an undo of many are made of.
class SwapSeries {
 public:
  // With an index of its own, or the one of the operation around it.
  explicit SwapSeries(Board& board);
  SwapSeries(Board& board, host::DirectoryIndex& names);
  SwapSeries(const SwapSeries&) = delete;
  SwapSeries& operator=(const SwapSeries&) = delete;

  // As SwapConferences; with `more` another swap follows and the journal is
  // kept for it. After a swap that did not complete the series is over.
  SwapResult swap(std::int16_t x, std::int16_t y, const Progress& progress, bool more);
  // Ends a series stopped before its last swap: the journal the last swap
  // made goes, durably. A failure to delete it is raised as the run-time
  // error, and the next start then puts that swap back; a failure of the
  // directory sync after it is returned, as a power cut could then bring the
  // journal back.
  std::optional<host::RuntimeError> end();

 private:
  Board& board_;
  std::unique_ptr<host::DirectoryIndex> own_index_;
  host::DirectoryIndex& names_;
  std::optional<JournalFile> journal_;  // held between the swaps of a series
};

}  // namespace zembra::board
