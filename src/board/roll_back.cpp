#include "board/roll_back.h"

#include <array>

#include "host/dos_path.h"
#include "host/text.h"

namespace zembra::board {

namespace {

void undo_steps(std::string_view dir, const Journal& j, const RenamePlan& plan, SwapState& state,
                host::DirectoryIndex& names) {
  for (std::size_t k = plan.steps.size(); k-- > 0;) {
    if (!state.done[k]) continue;
    const Rename& r = plan.steps[k];
    host::rename_file(names, slot_name(dir, j.x, j.y, r.extension, r.to),
                      slot_name(dir, j.x, j.y, r.extension, r.from));
    state.done[k] = false;
  }
}

}  // namespace

void roll_back(Board& board, const Journal& j, const RenamePlan& plan, SwapState& state,
               JournalFile& file, host::DirectoryIndex& names) {
  const std::string& dir = board.message_dir();
  // The names tell every point of the undo as they tell every point of the
  // swap: an undo cut short is taken up again from them.
  undo_steps(dir, j, plan, state, names);
  host::sync_directory_of(names, file.path());

  board.conferences().write(j.x, j.record_x);
  board.conferences().write(j.y, j.record_y);
  board.conferences().file().sync_data();
  if (j.circuitnet) {
    board.circuitnet().write(j.x, j.entry_x);
    board.circuitnet().write(j.y, j.entry_y);
    // The swap lengthened a short table; it goes back to its old length.
    if (board.circuitnet().count() > j.entry_count) {
      board.circuitnet().file().truncate_to(j.entry_count);
    }
    board.circuitnet().file().sync_data();
  }
  file.remove();
}

FilePlaces file_places(const Journal& j, const RenamePlan& plan, const SwapState& state) {
  // owner[e][slot]: 'x' or 'y' for the conference whose file the name holds.
  std::array<std::array<char, 3>, kExtensions.size()> owner{};
  for (std::size_t e = 0; e < kExtensions.size(); ++e) {
    owner[e] = {j.files_x[e] != 0 ? 'x' : '\0', j.files_y[e] != 0 ? 'y' : '\0', '\0'};
  }
  for (std::size_t k = 0; k < plan.steps.size(); ++k) {
    if (!state.done[k]) continue;
    const Rename& r = plan.steps[k];
    auto& names = owner[r.extension];
    names[static_cast<std::size_t>(r.to)] = names[static_cast<std::size_t>(r.from)];
    names[static_cast<std::size_t>(r.from)] = '\0';
  }
  FilePlaces places;
  for (std::size_t e = 0; e < kExtensions.size(); ++e) {
    for (Slot slot : {Slot::kX, Slot::kY, Slot::kTemporary}) {
      const char who = owner[e][static_cast<std::size_t>(slot)];
      if (who == '\0') continue;
      (who == 'x' ? places.of_x : places.of_y)
          .push_back(host::trim_trailing_blanks(slot_name("", j.x, j.y, e, slot)));
    }
  }
  return places;
}

}  // namespace zembra::board
