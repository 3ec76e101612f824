/*
 * Turns an ordered list of exchanges into the net moves they amount to, checks that a list of
 * moves is a true renumbering, and reverses such a list.
 */
#include "board/exchanges.h"

#include <algorithm>
#include <map>
#include <set>

namespace zembra::board {

namespace {

void sort_by_from(std::vector<Move>& moves) {
  std::sort(moves.begin(), moves.end(),
            [](const Move& a, const Move& b) { return a.from < b.from; });
}

}  // namespace

std::vector<Move> moves_of(const std::vector<Exchange>& exchanges) {
  // held[p]: the number, before the exchanges, of the conference now at p.
  std::map<std::int16_t, std::int16_t> held;
  // A position starts out holding its own number; map references outlast later insertions, so both
  // can be swapped at once.
  const auto at = [&held](std::int16_t p) -> std::int16_t& {
    return held.try_emplace(p, p).first->second;
  };
  // Exchanges 1-3 then 1-2 leave held as 1:2, 2:3, 3:1, which becomes the moves 1->3 2->1 3->2.
  for (const Exchange& e : exchanges) std::swap(at(e.x), at(e.y));
  std::vector<Move> moves;
  for (const auto& [position, from] : held) {
    if (position != from) moves.push_back({from, position});
  }
  sort_by_from(moves);
  return moves;
}

bool is_permutation(const std::vector<Move>& moves) {
  std::set<std::int16_t> from, to;
  for (const Move& m : moves) {
    if (m.from < 1 || m.to < 1 || m.from == m.to) return false;
    if (!from.insert(m.from).second || !to.insert(m.to).second) return false;
  }
  // Equal sets mean each number vacated is filled again: 1->2 2->3 fails, as 1 is left empty. An
  // empty list passes.
  return from == to;
}

std::vector<Move> inverse_of(const std::vector<Move>& moves) {
  std::vector<Move> back;
  back.reserve(moves.size());
  for (const Move& m : moves) back.push_back({m.to, m.from});
  sort_by_from(back);
  return back;
}

}  // namespace zembra::board
