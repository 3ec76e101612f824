#pragma once
// Exchanging two conferences: records, CircuitNet entries and the five
// message-base files of each. A swap is a renumbering of two (x goes to y,
// y to x) and keeps that protocol and its promises (renumbering.h): one
// journal, six syncs, all or nothing; its files go through the temporary
// names T.DAT ... T.HST.
#include <cstdint>

#include "board/board.h"
#include "board/progress.h"
#include "board/results.h"
#include "host/directory_index.h"

namespace zembra::board {

// Writes y's record at x and x's at y, as the file holds them, and moves
// the message-base files; `change` is the change it is, for its journal. A
// failure of the final directory sync, after the swap is complete, is told
// as `unconfirmed` of a swap done.
SwapResult SwapConferences(Board& board, std::int16_t x, std::int16_t y,
                           const Progress& progress = {}, long change = 0);
// The same with the message directory's index of the operation around it.
SwapResult SwapConferences(Board& board, host::DirectoryIndex& names, std::int16_t x,
                           std::int16_t y, const Progress& progress = {}, long change = 0);

}  // namespace zembra::board
