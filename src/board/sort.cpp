#include "board/sort.h"

#include <string>
#include <vector>

#include "board/swap.h"
#include "host/text.h"

namespace zembra::board {

SortResult SortConferencesByName(Board& board, const Progress& progress) {
  const std::int16_t n = board.conference_count();
  SortResult result;
  result.conference_count = n;
  // One read of the file; each exchange updates the copy as it updates the
  // file, so every comparison sees what reading the file would. The board's
  // lock keeps anyone else from changing the file meanwhile.
  std::vector<ConferenceRecord> records(static_cast<std::size_t>(n) + 1);
  std::vector<std::string> names(records.size());
  for (int k = 1; k <= n; ++k) {
    records[static_cast<std::size_t>(k)] = board.record(static_cast<std::int16_t>(k));
    names[static_cast<std::size_t>(k)] = records[static_cast<std::size_t>(k)].description();
  }
  const auto at = [&records](int k) -> ConferenceRecord& {
    return records[static_cast<std::size_t>(k)];
  };
  const auto name = [&names](int k) -> std::string& { return names[static_cast<std::size_t>(k)]; };

  // The loop counters are wider than a conference number only so that the
  // last increment cannot overflow; every position passed on fits 16 bits.
  for (int i = 1; i <= n; ++i) {
    int m = i;
    for (int j = i + 1; j <= n; ++j) {
      if (host::compare_bytes(name(j), name(m)) < 0) m = j;
    }
    if (i == m) continue;
    if (progress.stop_requested && progress.stop_requested()) {
      result.finished = false;
      result.stop_requested = true;
      result.positions_done = i - 1;
      return result;
    }
    SwapResult swap = SwapConferences(board, at(i), at(m), static_cast<std::int16_t>(i),
                                      static_cast<std::int16_t>(m), progress);
    if (!swap.done()) {
      result.finished = false;
      result.positions_done = i - 1;
      result.failed = std::move(swap);
      return result;
    }
    std::swap(at(i), at(m));
    std::swap(name(i), name(m));
  }
  result.positions_done = n;
  return result;
}

}  // namespace zembra::board
