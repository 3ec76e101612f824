#include "board/sort.h"

#include <algorithm>
#include <memory>
#include <string>

#include "board/exchanges.h"
#include "host/text.h"

namespace zembra::board {

namespace {

// The first position holding the least name of a stretch of positions, as a
// selection sort's scan finds it (a later name replaces the one held only
// when it is less), kept in a tree of winners so that each scan costs a
// logarithm rather than the rest of the board.
class LeastNames {
 public:
  explicit LeastNames(std::vector<std::string>& names) : names_(names) {
    while (leaves_ < names.size()) leaves_ *= 2;
    tree_.assign(2 * leaves_, kNone);
    for (std::size_t p = 1; p < names.size(); ++p) tree_[leaves_ + p] = p;
    for (std::size_t node = leaves_; node-- > 1;)
      tree_[node] = better(tree_[2 * node], tree_[2 * node + 1]);
  }

  // The winner among positions from..last.
  std::size_t least(std::size_t from) const {
    std::size_t best = kNone;
    std::size_t lo = leaves_ + from;
    std::size_t hi = leaves_ + names_.size();  // one past the last
    while (lo < hi) {
      if (lo & 1) best = better(best, tree_[lo++]);
      if (hi & 1) best = better(best, tree_[--hi]);
      lo /= 2;
      hi /= 2;
    }
    return best;
  }

  // The name at position p is another now.
  void changed(std::size_t p) {
    for (std::size_t node = (leaves_ + p) / 2; node >= 1; node /= 2) {
      tree_[node] = better(tree_[2 * node], tree_[2 * node + 1]);
    }
  }

 private:
  static constexpr std::size_t kNone = 0;
  std::size_t better(std::size_t a, std::size_t b) const {
    if (a == kNone) return b;
    if (b == kNone) return a;
    const int order = host::compare_bytes(names_[a], names_[b]);
    return order < 0 || (order == 0 && a < b) ? a : b;
  }
  std::vector<std::string>& names_;  // by position, from 1
  std::size_t leaves_ = 1;
  std::vector<std::size_t> tree_;  // 1 the root; leaves_ + p the leaf of position p
};

}  // namespace

std::vector<Exchange> plan_sort_by_name(const Board& board, const SortOptions& options) {
  const std::int16_t last = options.to.value_or(board.conference_count());
  // One read of the file; the plan swaps the names as the exchanges will swap
  // the conferences, so every comparison sees what reading the file then
  // would. The board's lock keeps anyone else from changing the file. Names
  // past the range are not kept; those before it are never compared.
  std::vector<std::string> names(static_cast<std::size_t>(last) + 1);
  board.for_each_conference(
      [&names, &options, last](int k, const ConferenceRecord& record, const CircuitNetEntry&) {
        if (k < options.from || k > last) return;
        names[static_cast<std::size_t>(k)] =
            options.ignore_case ? host::upper_cp437(record.description()) : record.description();
      });
  LeastNames least(names);
  std::vector<Exchange> plan;
  // The loop counter is wider than a conference number only so that the
  // last increment cannot overflow; every position passed on fits 16 bits.
  for (int i = options.from; i <= last; ++i) {
    const std::size_t m = least.least(static_cast<std::size_t>(i));
    if (m == static_cast<std::size_t>(i)) continue;
    plan.push_back({static_cast<std::int16_t>(i), static_cast<std::int16_t>(m)});
    std::swap(names[static_cast<std::size_t>(i)], names[m]);
    least.changed(static_cast<std::size_t>(i));
    least.changed(m);
  }
  return plan;
}

Progress exchanges_as_renames_go(const std::vector<Exchange>& plan, const Progress& progress) {
  Progress told;
  auto shown = std::make_shared<std::size_t>(0);
  told.renamed = [&plan, progress, shown](std::size_t made, std::size_t total) {
    if (progress.renamed) progress.renamed(made, total);
    if (!progress.swapping || plan.empty()) return;
    const std::size_t reached = std::min(plan.size() - 1, made * plan.size() / total);
    while (*shown <= reached) {
      progress.swapping(plan[*shown].x, plan[*shown].y);
      ++*shown;
    }
  };
  return told;
}

SortResult SortConferencesByName(Board& board, const Progress& progress, const SortOptions& options,
                                 long change) {
  SortResult result;
  result.conference_count = board.conference_count();
  const std::vector<Exchange> plan = plan_sort_by_name(board, options);
  if (plan.empty()) return result;
  Renumbering renumbering;
  renumbering.moves = moves_of(plan);
  renumbering.change = change;
  if (progress.swapping) progress.swapping(plan.front().x, plan.front().y);
  std::vector<Exchange> rest(plan.begin() + 1, plan.end());
  const RenumberResult made =
      ApplyRenumbering(board, renumbering, exchanges_as_renames_go(rest, progress));
  if (made.done()) {
    result.exchanges = plan;
    result.journal_taken = made.journal_taken;
    result.unconfirmed = made.unconfirmed;
    return result;
  }
  result.finished = false;
  result.failed = made;
  return result;
}

}  // namespace zembra::board
