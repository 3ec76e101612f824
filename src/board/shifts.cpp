/*
 * Works out which number each conference gets; nothing here touches the board or its files.
 */
#include "board/shifts.h"

namespace zembra::board {

Renumbering move_renumbering(int count, std::int16_t x, std::int16_t n) {
  Renumbering r;
  if (x == n || x < 1 || n < 1 || x > count || n > count) return r;
  const int step = x < n ? -1 : 1;
  const int low = x < n ? x : n;
  const int high = x < n ? n : x;
  for (int p = low; p <= high; ++p) {
    const auto from = static_cast<std::int16_t>(p);
    // For x = 2 and n = 5 the moves are 2 to 5, 3 to 2, 4 to 3 and 5 to 4.
    r.moves.push_back({from, p == x ? n : static_cast<std::int16_t>(p + step)});
  }
  return r;
}

Renumbering delete_renumbering(int count, std::int16_t x, long change) {
  Renumbering r;
  r.leaving.push_back(x);
  r.folder_change = change;
  r.change = change;
  for (int p = x + 1; p <= count; ++p) {
    r.moves.push_back({static_cast<std::int16_t>(p), static_cast<std::int16_t>(p - 1)});
  }
  return r;
}

}  // namespace zembra::board
