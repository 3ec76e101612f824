#include "board/names_on_disk.h"

#include <array>
#include <vector>

#include "host/dos_path.h"

namespace zembra::board {

// Which renames of the plan the names in the directory show as made. Each
// extension's renames depend on one another, so each has gone through a
// prefix of its own; the parked mark says whether all parking renames were
// made, which is the only thing the names cannot tell (before the first rename
// and after the last, x and y both exist and no temporary name does).
std::optional<SwapState> progress_from_names(std::string_view dir, const Journal& j,
                                             const RenamePlan& plan, bool parked) {
  SwapState progress{std::vector<bool>(plan.steps.size()), parked};
  for (std::size_t e = 0; e < kExtensions.size(); ++e) {
    std::vector<std::size_t> steps;
    std::size_t parking = 0;
    for (std::size_t k = 0; k < plan.steps.size(); ++k) {
      if (plan.steps[k].extension != e) continue;
      steps.push_back(k);
      if (k < plan.parked) ++parking;
    }
    const std::array<bool, 3> actual = {
        host::file_exists(slot_name(dir, j.x, j.y, e, Slot::kX)),
        host::file_exists(slot_name(dir, j.x, j.y, e, Slot::kY)),
        host::file_exists(slot_name(dir, j.x, j.y, e, Slot::kTemporary))};
    std::array<bool, 3> expected = {e != kHst || j.hst_x, e != kHst || j.hst_y, false};
    std::optional<std::size_t> match;
    for (std::size_t made = 0; made <= steps.size(); ++made) {
      if (made > 0) {
        const Rename& r = plan.steps[steps[made - 1]];
        expected[static_cast<std::size_t>(r.from)] = false;
        expected[static_cast<std::size_t>(r.to)] = true;
      }
      const bool allowed = parked ? made >= parking : made <= parking;
      if (!allowed || expected != actual) continue;
      if (match) return std::nullopt;
      match = made;
    }
    if (!match) return std::nullopt;
    for (std::size_t i = 0; i < *match; ++i) progress.done[steps[i]] = true;
  }
  return progress;
}

int finish_half_made_renames(std::string_view dir, const Journal& j, const RenamePlan& plan) {
  int finished = 0;
  for (const Rename& r : plan.steps) {
    const std::string from = slot_name(dir, j.x, j.y, r.extension, r.from);
    const std::string to = slot_name(dir, j.x, j.y, r.extension, r.to);
    if (host::same_file(from, to)) {
      host::delete_file(from);
      ++finished;
    }
  }
  return finished;
}

}  // namespace zembra::board
