/*
 * Keeps one process-wide flag, false at start, that failed swaps consult.
 */
#include "list/swap_seam.h"

namespace zembra::list {

namespace {
bool held_back = false;
}  // namespace

void hold_back_undo(bool hold) {
  held_back = hold;
}

bool undo_held_back() {
  return held_back;
}

}  // namespace zembra::list
