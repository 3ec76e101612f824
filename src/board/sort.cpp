#include "board/sort.h"

#include <string>

#include "board/exchanges.h"
#include "host/text.h"

namespace zembra::board {

std::vector<Exchange> plan_sort_by_name(const Board& board) {
  const std::int16_t n = board.conference_count();
  // One read of the file; the plan swaps the names as the exchanges will swap
  // the conferences, so every comparison sees what reading the file then
  // would. The board's lock keeps anyone else from changing the file.
  std::vector<std::string> names(static_cast<std::size_t>(n) + 1);
  board.for_each_conference(
      [&names](int k, const ConferenceRecord& record, const CircuitNetEntry&) {
        names[static_cast<std::size_t>(k)] = record.description();
      });
  const auto name = [&names](int k) -> std::string& { return names[static_cast<std::size_t>(k)]; };

  std::vector<Exchange> plan;
  // The loop counters are wider than a conference number only so that the
  // last increment cannot overflow; every position passed on fits 16 bits.
  for (int i = 1; i <= n; ++i) {
    int m = i;
    for (int j = i + 1; j <= n; ++j) {
      if (host::compare_bytes(name(j), name(m)) < 0) m = j;
    }
    if (i == m) continue;
    plan.push_back({static_cast<std::int16_t>(i), static_cast<std::int16_t>(m)});
    std::swap(name(i), name(m));
  }
  return plan;
}

SortResult SortConferencesByName(Board& board, const Progress& progress) {
  SortResult result;
  result.conference_count = board.conference_count();
  const std::vector<Exchange> plan = plan_sort_by_name(board);
  ExchangeRun run = run_exchanges(board, plan, progress);
  result.exchanges = std::move(run.made);
  if (result.exchanges.size() == plan.size()) {
    result.positions_done = result.conference_count;
    return result;
  }
  // Every position before the exchange that did not happen holds its final
  // conference.
  result.finished = false;
  result.stop_requested = run.stop_requested;
  result.positions_done = plan[result.exchanges.size()].x - 1;
  result.failed = std::move(run.failed);
  return result;
}

}  // namespace zembra::board
