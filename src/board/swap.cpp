/*
 * Expresses an exchange as a renumbering of two moves for ApplyRenumbering; the shorter overload
 * only supplies the directory index.
 */
#include "board/swap.h"

#include "board/renumbering.h"

namespace zembra::board {

SwapResult SwapConferences(Board& board, std::int16_t x, std::int16_t y, const Progress& progress,
                           long change) {
  host::DirectoryIndex names(board.message_dir());
  return SwapConferences(board, names, x, y, progress, change);
}

SwapResult SwapConferences(Board& board, host::DirectoryIndex& names, std::int16_t x,
                           std::int16_t y, const Progress& progress, long change) {
  if (progress.swapping) progress.swapping(x, y);
  Renumbering renumbering;
  renumbering.change = change;
  // When x equals y the moves stay empty, since a pair would name the same number twice.
  if (x != y) renumbering.moves = {{x, y}, {y, x}};
  SwapResult result = ApplyRenumbering(board, names, renumbering, progress);
  result.x = x;
  result.y = y;
  return result;
}

}  // namespace zembra::board
