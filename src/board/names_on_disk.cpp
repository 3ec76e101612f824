#include "board/names_on_disk.h"

#include <array>
#include <vector>

#include "host/dos_path.h"

namespace zembra::board {

namespace {

// Whose file a name holds.
enum class Holds : char { kNothing, kFileOfX, kFileOfY, kAnotherFile };

Holds held_by(host::DirectoryIndex& names, std::string_view name, std::uint64_t file_of_x,
              std::uint64_t file_of_y) {
  const std::uint64_t number = host::file_number(names, name);
  if (number == 0) return host::name_taken(names, name) ? Holds::kAnotherFile : Holds::kNothing;
  if (number == file_of_x) return Holds::kFileOfX;
  if (number == file_of_y) return Holds::kFileOfY;
  return Holds::kAnotherFile;
}

}  // namespace

// Which renames of the plan the names in the directory show as made. Each
// extension's renames depend on one another, so each has gone through a
// prefix of its own. Every point of that prefix puts the two files under
// other names (x's and y's names both hold a file before the first rename and
// after the last, but not the same ones), so the files the names hold tell
// the point exactly.
std::optional<SwapState> progress_from_names(host::DirectoryIndex& names, std::string_view dir,
                                             const Journal& j, const RenamePlan& plan) {
  SwapState progress{std::vector<bool>(plan.steps.size())};
  for (std::size_t e = 0; e < kExtensions.size(); ++e) {
    const std::uint64_t of_x = j.files_x[e];
    const std::uint64_t of_y = j.files_y[e];
    // x's file and y's file one and the same (two links) is no state of a
    // swap.
    if (of_x != 0 && of_x == of_y) return std::nullopt;
    std::array<Holds, 3> actual{};
    for (Slot slot : {Slot::kX, Slot::kY, Slot::kTemporary}) {
      actual[static_cast<std::size_t>(slot)] =
          held_by(names, slot_name(dir, j.x, j.y, e, slot), of_x, of_y);
    }
    std::array<Holds, 3> expected = {of_x != 0 ? Holds::kFileOfX : Holds::kNothing,
                                     of_y != 0 ? Holds::kFileOfY : Holds::kNothing,
                                     Holds::kNothing};
    std::vector<std::size_t> steps;  // this extension's, in the plan's order
    for (std::size_t k = 0; k < plan.steps.size(); ++k) {
      if (plan.steps[k].extension == e) steps.push_back(k);
    }
    std::size_t made = 0;
    while (expected != actual) {
      if (made == steps.size()) return std::nullopt;
      const Rename& r = plan.steps[steps[made++]];
      expected[static_cast<std::size_t>(r.to)] = expected[static_cast<std::size_t>(r.from)];
      expected[static_cast<std::size_t>(r.from)] = Holds::kNothing;
    }
    for (std::size_t i = 0; i < made; ++i) progress.done[steps[i]] = true;
  }
  return progress;
}

int finish_half_made_renames(host::DirectoryIndex& names, std::string_view dir, const Journal& j,
                             const RenamePlan& plan) {
  int finished = 0;
  for (const Rename& r : plan.steps) {
    const std::string from = slot_name(dir, j.x, j.y, r.extension, r.from);
    const std::string to = slot_name(dir, j.x, j.y, r.extension, r.to);
    if (host::same_file(names, from, to)) {
      host::delete_file(names, from);
      ++finished;
    }
  }
  return finished;
}

}  // namespace zembra::board
