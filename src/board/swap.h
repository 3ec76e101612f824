#pragma once
// Exchanging two conferences: records, CircuitNet entries and the five
// message-base files of each, all or nothing, safe against a crash or a
// power cut at any point.
//
// The protocol, in calling order:
//  1. Checks, before anything is written: no journal (ZEMBRA.JNL) and no
//     unfinished journal (ZEMBRA.JNT) in the message directory; the .DAT,
//     .PTR, .IDX and .LMR of both conferences exist; the temporary names
//     T.DAT ... T.HST are free. Any of these refuses the swap (kRefused).
//  2. The journal: both numbers, both records, both CircuitNet entries, the
//     table's length and which .HST files exist, written as ZEMBRA.JNT,
//     synced, renamed to ZEMBRA.JNL (never over a file) and the directory
//     synced. Sync point A.
//  3. The records are written at each other's number, then the entries.
//  4. The renames of the plan (rename_plan.h): y's set parked under the
//     temporary names; the directory synced (sync point B) and the
//     journal's parked mark written and synced (sync point C); x's set moved
//     to y; the parked set moved to x.
//  5. The conference file, the CircuitNet table and the directory synced
//     (sync point D); the journal deleted and the directory synced (E).
//
// What a crash leaves, and what the next start does (recovery.h):
//  - before A: at most a ZEMBRA.JNT, which is deleted; nothing else changed.
//  - between A and C: the journal without its mark. The names on disk tell
//    how many renames each extension went through (all of them parking
//    renames); they are undone, the records and entries written back from the
//    journal, and the journal removed.
//  - after C: the journal with its mark; the names tell how far the later
//    renames got; they are undone, then the parking ones, the mark cleared
//    first (so an undo cut short is itself told from the names), then as
//    above.
//  - after D: everything is in place; recovery still puts the board back as
//    before the swap, consistently, because the journal says the swap was
//    not known to be finished.
// A step that fails while the program runs is undone at once the same way
// (roll_back.h) and reported as kPutBack; when the undo fails too, the
// journal stays for the next start (kLeftForRecovery).
#include <cstdint>

#include "board/board.h"
#include "board/conference_record.h"
#include "board/progress.h"
#include "board/results.h"

namespace zembra::board {

// Writes record_y at x and record_x at y (the two records as the caller read
// them) and moves the message-base files. A failure of the final directory
// sync, after the swap is complete, is raised as the run-time error.
SwapResult SwapConferences(Board& board, const ConferenceRecord& record_x,
                           const ConferenceRecord& record_y, std::int16_t x, std::int16_t y,
                           const Progress& progress = {});

}  // namespace zembra::board
