/*
 * Opens a board's conference file and, when it is in use, the CircuitNet table, and reads the two
 * side by side by conference number. For a board opened to be changed, the constructor takes the
 * lock before it opens the table. The conference count stays 0 until count_conferences() runs, so
 * for_each_conference() visits nothing before that. Without CircuitNet, reads hand out zeroed
 * entries, so callers need no case of their own.
 */
#include "board/board.h"

#include <algorithm>
#include <vector>

#include "host/number.h"
#include "host/text.h"

namespace zembra::board {

BoardPaths paths_in_force(PathLines lines) {
  const std::string upper = host::upper_cp437(lines.circuitnet);
  // The text is judged before the lines are moved from below. " none " gives NONE and turns
  // CircuitNet off; an empty line is not NONE and leaves it on.
  const bool circuitnet = host::trim_leading_blanks(host::trim_trailing_blanks(upper)) != "NONE";
  return {std::move(lines.spitfire), std::move(lines.message), std::move(lines.circuitnet),
          circuitnet};
}

namespace {

host::Intent intent_of(Access access) {
  return access == Access::kChange ? host::Intent::kChange : host::Intent::kInspect;
}

}  // namespace

Board::Board(BoardPaths paths, Access access)
    : paths_(std::move(paths)),
      access_(access),
      conferences_(paths_.spitfire_dir, intent_of(access)) {
  if (access_ == Access::kChange) {
    // Nothing else of the board is opened, let alone read for writing or
    // recovered, before the lock is ours.
    lock_ = host::BoardLock::beside(conferences_.file());
    host::LockHolder holder;
    // With no lock file beside it, the conference file itself is locked. Either way a failed try
    // ends the constructor, and the members already built are destroyed.
    if (lock_ ? !lock_->try_lock(holder) : !conferences_.file().try_lock(holder)) {
      throw BoardInUse(conferences_.file().dos_path(), holder);
    }
  }
  if (paths_.circuitnet_in_use) {
    circuitnet_.emplace(paths_.circuitnet_dir, intent_of(access));
  }
}

CircuitNetEntry Board::entry(std::int16_t n) const {
  return circuitnet_ ? circuitnet_->read(n) : CircuitNetEntry{};
}

void Board::read_run(std::int16_t first, std::span<ConferenceRecord> records,
                     std::span<CircuitNetEntry> entries) const {
  conferences_.read_run(first, records);
  if (circuitnet_) {
    circuitnet_->read_run(first, entries);
  } else {
    std::fill(entries.begin(), entries.end(), CircuitNetEntry{});
  }
}

void Board::for_each_conference(const std::function<void(int n, const ConferenceRecord&,
                                                         const CircuitNetEntry&)>& visit) const {
  constexpr int kRun = 256;
  std::vector<ConferenceRecord> records(kRun);
  std::vector<CircuitNetEntry> entries(kRun);
  const int count = conference_count_;
  // Wider than a conference number so that the last increment cannot wrap.
  for (int first = 1; first <= count; first += kRun) {
    // With 300 conferences the runs are 256 and then 44 (300 - 257 + 1). The buffers are reused,
    // so a visitor must not keep references to what it is given.
    const auto run = static_cast<std::size_t>(std::min(kRun, count - first + 1));
    read_run(static_cast<std::int16_t>(first), std::span(records).first(run),
             std::span(entries).first(run));
    for (std::size_t k = 0; k < run; ++k)
      visit(first + static_cast<int>(k), records[k], entries[k]);
  }
}

void Board::count_conferences() {
  const long records = conferences_.count();
  conference_count_ = host::round_to_int16(static_cast<double>(records),
                                           "counting conferences: " + std::to_string(records) +
                                               " records in " + conferences_.file().dos_path());
}

std::optional<std::string> Board::hold_record_files(host::HeldFiles& held) const {
  if (!held.hold(conferences_.file())) return conferences_.file().dos_path();
  if (circuitnet_ && !held.hold(circuitnet_->file())) return circuitnet_->file().dos_path();
  return std::nullopt;
}

}  // namespace zembra::board
