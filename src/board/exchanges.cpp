#include "board/exchanges.h"

#include <algorithm>
#include <map>
#include <set>

#include "board/journal.h"
#include "board/swap.h"

namespace zembra::board {

ExchangeRun run_exchanges(Board& board, const std::vector<Exchange>& exchanges,
                          const Progress& progress) {
  ExchangeRun run;
  SwapSeries series(board);
  for (std::size_t k = 0; k < exchanges.size(); ++k) {
    const Exchange& e = exchanges[k];
    if (progress.stop_requested && progress.stop_requested()) {
      run.stop_requested = true;
      run.unconfirmed = series.end();
      return run;
    }
    SwapResult swap = series.swap(e.x, e.y, progress, /*more=*/k + 1 < exchanges.size());
    if (!swap.done()) {
      // A journal the series could not delete holds the last swap made, and
      // the next start puts that one back.
      if (swap.status == SwapStatus::kRefused && !run.made.empty() &&
          std::find(swap.leftovers.begin(), swap.leftovers.end(),
                    journal_path(board.message_dir())) != swap.leftovers.end()) {
        run.made.pop_back();
      }
      // A refused swap ended the series and removed the last one's journal.
      if (swap.status == SwapStatus::kRefused) run.unconfirmed = swap.unconfirmed;
      run.failed = std::move(swap);
      return run;
    }
    run.unconfirmed = swap.unconfirmed;
    run.made.push_back(e);
  }
  return run;
}

std::vector<Move> moves_of(const std::vector<Exchange>& exchanges) {
  // held[p]: the number, before the series, of the conference now at p.
  std::map<std::int16_t, std::int16_t> held;
  const auto at = [&held](std::int16_t p) -> std::int16_t& {
    return held.try_emplace(p, p).first->second;
  };
  for (const Exchange& e : exchanges) std::swap(at(e.x), at(e.y));
  std::vector<Move> moves;
  for (const auto& [position, from] : held) {
    if (position != from) moves.push_back({from, position});
  }
  std::sort(moves.begin(), moves.end(),
            [](const Move& a, const Move& b) { return a.from < b.from; });
  return moves;
}

bool is_permutation(const std::vector<Move>& moves) {
  std::set<std::int16_t> from, to;
  for (const Move& m : moves) {
    if (m.from < 1 || m.to < 1 || m.from == m.to) return false;
    if (!from.insert(m.from).second || !to.insert(m.to).second) return false;
  }
  return from == to;
}

std::vector<Exchange> exchanges_undoing(const std::vector<Move>& moves) {
  // held[p]: the conference (by its number before the moves) now at p;
  // where[c]: where conference c now is.
  std::map<std::int16_t, std::int16_t> held, where;
  for (const Move& m : moves) {
    held[m.to] = m.from;
    where[m.from] = m.to;
  }
  std::vector<Exchange> exchanges;
  for (auto& [position, conference] : held) {
    if (conference == position) continue;
    // Bring the conference that belongs here; the one here goes where that
    // one was.
    const std::int16_t from = where[position];
    exchanges.push_back({position, from});
    held[from] = conference;
    where[conference] = from;
    conference = position;
    where[position] = position;
  }
  return exchanges;
}

}  // namespace zembra::board
